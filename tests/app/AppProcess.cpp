/*
 * Runs the executable as a child process and collects its exit code and both output streams.
 * RunSlowfire hands its fixed path to RunInstalledSlowfire, which prepares arguments and
 * environment, forks, and has Drain empty the pipes before it waits for the child. Waiting first
 * could hang, since a child that fills a pipe blocks until someone reads it.
 */
#include "AppProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

extern char** environ;

namespace app_testing {
namespace {

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& changes)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry)
        result.emplace_back(*entry);
    for (const std::string& change : changes) {
        // The key keeps its '=', so "HOME=/x" replaces HOME but leaves HOMEPATH alone. Each change
        // must contain a '='.
        const std::string key = change.substr(0, change.find('=') + 1);
        std::erase_if(result, [&](const std::string& e) { return e.rfind(key, 0) == 0; });
        if (change.size() > key.size())
            result.push_back(change);
    }
    return result;
}

// A run that takes longer than this is stuck: it is stopped and reported as failed.
constexpr int kLongestRunMilliseconds = 180000;

// Reads both pipes to their end without letting either fill up; false when time ran out.
bool Drain(int out, int err, AppRun& run)
{
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* sinks[2] = {&run.output, &run.errors};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        if (poll(fds, 2, kLongestRunMilliseconds) <= 0) {
            // A stream that has already ended is marked -1 and was closed then, so only the others
            // are closed here.
            for (pollfd& fd : fds)
                if (fd.fd >= 0)
                    close(fd.fd);
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up counts as readable: data may still be waiting, and once it is gone read
            // returns 0, which ends the stream.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so the finished stream no longer wakes the
                // loop.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return true;
}

} // namespace

std::string AppRun::JsonLine() const
{
    std::istringstream lines(output);
    std::string line;
    std::string last;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{')
            last = line;
    return last;
}

AppRun RunSlowfire(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   const std::string& workingFolder)
{
    return RunInstalledSlowfire(SLOWFIRE_EXECUTABLE, arguments, environment, workingFolder);
}

AppRun RunInstalledSlowfire(const std::string& executable, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment, const std::string& workingFolder)
{
    // The pointer arrays refer into these strings, so argv and envp must stay unchanged until
    // execve. All of it is prepared before the fork, leaving the child only plain system calls to
    // make.
    std::vector<std::string> argv{executable};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::vector<std::string> envp = ChildEnvironment(environment);
    std::vector<char*> argPointers;
    for (const std::string& a : argv)
        argPointers.push_back(const_cast<char*>(a.c_str()));
    argPointers.push_back(nullptr);
    std::vector<char*> envPointers;
    for (const std::string& e : envp)
        envPointers.push_back(const_cast<char*>(e.c_str()));
    envPointers.push_back(nullptr);

    int out[2];
    int err[2];
    AppRun run;
    if (pipe(out) != 0 || pipe(err) != 0)
        return run;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0)
            _exit(126);
        execve(argPointers[0], argPointers.data(), envPointers.data());
        // execve returns only on failure. Code 127 then means the program could not be started and
        // 126 that the folder could not be entered; _exit avoids flushing buffers copied from the
        // parent.
        _exit(127);
    }
    // The parent must give up its write ends, or the pipes would never report their end to Drain.
    close(out[1]);
    close(err[1]);
    if (!Drain(out[0], err[0], run)) {
        kill(child, SIGKILL);
        run.errors += "\n(stopped: the run did not finish in time)";
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal, such as the SIGKILL above, has no exit code and is given -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace app_testing
