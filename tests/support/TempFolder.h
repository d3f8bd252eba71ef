#pragma once
#include <string>
#include <string_view>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything in it when
// this goes out of scope.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // path()/relative
    std::string PathOf(std::string_view relative) const;
    // Writes a file (making its folders); relative to the folder.
    void Write(std::string_view relative, std::string_view contents) const;
    std::string Read(std::string_view relative) const;

private:
    std::string path_;
};

} // namespace testsupport
