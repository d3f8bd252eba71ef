#include "support/VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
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
    const pid_t parent = getpid();
    server_ = fork();
    if (server_ == 0) {
        close(ready[0]);
        // Xvfb ends with the test process, even one that aborts, and stays off its output:
        // CTest waits for every holder of the test's pipes to close them.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(127);
        const int quiet = open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2; ++fd)
            dup2(quiet, fd);
        if (quiet > 2)
            close(quiet);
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
