#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
// Only a guard against a hang: an orphaned server would keep the test waiting for ever.
constexpr auto kGuard = std::chrono::seconds(30);

// Gone, or a zombie waiting for its reaper.
bool Ended(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int i = 0; i < 3 && stat >> field; ++i) {
    }
    return !stat || field == "Z";
}

bool EndsBeforeTheGuard(pid_t pid)
{
    const auto deadline = Clock::now() + kGuard;
    while (!Ended(pid) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Ended(pid);
}

// Everything written to 'fd' until its last holder closes it, or until the guard.
std::string ReadToTheEnd(int fd, bool& closed)
{
    std::string text;
    const auto deadline = Clock::now() + kGuard;
    closed = false;
    while (!closed && Clock::now() < deadline) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, 100) <= 0)
            continue;
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof(buffer));
        closed = got <= 0;
        if (got > 0)
            text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

// A test process that aborts with its display open, as a failed window test does: its
// output pipe closes with it and the server goes too.
TEST(VirtualDisplayTest, TheServerEndsWithAnAbortedTestAndLeavesItsPipesAlone)
{
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    const pid_t test = fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        close(output[1]);
        testing_support::VirtualDisplay display;
        const std::string line = display.running() ? std::to_string(display.pid()) + "\n" : "none\n";
        (void)!write(STDOUT_FILENO, line.data(), line.size());
        std::abort();
    }
    close(output[1]);
    bool closed = false;
    const std::string text = ReadToTheEnd(output[0], closed);
    close(output[0]);
    int status = 0;
    waitpid(test, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);
    ASSERT_NE(text, "none\n") << "Xvfb did not start";
    const pid_t server = std::atoi(text.c_str());
    ASSERT_GT(server, 0) << text;
    EXPECT_TRUE(closed) << "the server held the test's output open";
    EXPECT_TRUE(EndsBeforeTheGuard(server)) << "the server outlived the test";
    if (!Ended(server))
        kill(server, SIGKILL);
}

} // namespace
