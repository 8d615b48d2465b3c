// Runs a program as a child process with a changed environment, collects its
// standard output line by line and times it from just before the spawn: to its
// first line and to its exit.
#pragma once

#include <map>
#include <string>
#include <vector>

class ChildProcess
{
public:
    struct Result
    {
        bool exitedCleanly = false; // ran and exited with status 0
        double firstLineSeconds = -1;
        double exitSeconds = -1;
        std::vector<std::string> lines;

        // The number after `key` on the first line that starts with it; -1 when none.
        double value(const std::string &key) const;
    };

    static Result run(const std::vector<std::string> &arguments,
                      const std::map<std::string, std::string> &environment = {});
};
