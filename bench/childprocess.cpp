/*
 * Spawns a program with posix_spawnp, its standard output sent into a pipe, and reads that pipe to
 * end of file, splitting it into lines. The child's environment is the current one with the named
 * variables replaced or added. Both times start just before the spawn; the child is reaped only
 * after its output has ended.
 */
#include "bench/childprocess.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process's environment with `changes` applied.
std::vector<std::string> environmentWith(const std::map<std::string, std::string> &changes)
{
    std::vector<std::string> entries;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        // Entries whose name is in changes are dropped here and added back with the new value
        // below, so no name appears twice.
        if (!changes.count(text.substr(0, text.find('='))))
            entries.push_back(text);
    }
    for (const auto &[name, value] : changes)
        entries.push_back(name + '=' + value);
    return entries;
}

// Builds a null-terminated argv or envp array pointing into texts, which must outlive it and stay
// unchanged while it is used.
std::vector<char *> pointers(std::vector<std::string> &texts)
{
    std::vector<char *> result;
    for (std::string &text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

std::vector<double> ChildProcess::Result::values(const std::string &key) const
{
    std::vector<double> found;
    for (const std::string &line : lines) {
        // The key must be followed by one space, so key rows reads 1200 from "rows 1200" but skips
        // "rowsX 5".
        if (line.compare(0, key.size() + 1, key + ' ') == 0)
            found.push_back(std::strtod(line.c_str() + key.size() + 1, nullptr));
    }
    return found;
}

ChildProcess::Result ChildProcess::run(const std::vector<std::string> &arguments,
                                       const std::map<std::string, std::string> &environment)
{
    Result result;
    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environmentTexts = environmentWith(environment);
    std::vector<char *> argv = pointers(argumentTexts);
    std::vector<char *> envp = pointers(environmentTexts);
    int output[2];
    // With O_CLOEXEC neither pipe end leaks into the child except the write end that the file
    // action duplicates onto its stdout.
    if (::pipe2(output, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return result;
    }

    std::string pending;
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(output[0], buffer, sizeof buffer)) != 0) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        pending.append(buffer, size_t(got));
        // A line is timed when its newline arrives; trailing text without a newline is never
        // collected.
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            if (result.lines.empty())
                result.firstLineSeconds = secondsSince(start);
            result.lines.push_back(pending.substr(0, end));
        }
    }
    ::close(output[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitSeconds = secondsSince(start);
    // A child killed by a signal or exiting with a nonzero status counts as unclean.
    result.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}
