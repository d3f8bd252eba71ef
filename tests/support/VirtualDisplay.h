#pragma once
#include <string>
#include <sys/types.h>

namespace testing_support {

// An Xvfb server on a free display number, for as long as this lives. Xvfb picks the
// number itself (-displayfd), so tests running side by side never share one. The server ends
// with the process that started it, however that process ends.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool running() const { return !name_.empty(); }
    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }
    // The server's process.
    pid_t pid() const { return server_; }
    // Why it did not start.
    const std::string& error() const { return error_; }

private:
    pid_t server_ = -1;
    std::string name_;
    std::string error_;
};

} // namespace testing_support
