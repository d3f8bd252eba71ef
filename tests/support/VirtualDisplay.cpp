#include "support/VirtualDisplay.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace testing_support {

VirtualDisplay::VirtualDisplay()
{
    int ready[2];
    if (pipe(ready) != 0) {
        error_ = "no pipe";
        return;
    }
    server_ = fork();
    if (server_ == 0) {
        close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1920x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    // Xvfb writes the display number and a newline once it accepts clients.
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    if (number.empty()) {
        error_ = "Xvfb did not start (install it with scripts/install-deps.sh)";
        return;
    }
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    if (server_ <= 0)
        return;
    kill(server_, SIGTERM);
    int status = 0;
    waitpid(server_, &status, 0);
}

} // namespace testing_support
