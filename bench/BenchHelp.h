#pragma once

// Every benchmark answers --help (or -h) with its usage and writes nothing: a folder or file
// argument is never taken from an option.

#include <cstdio>
#include <cstring>

namespace ostrel::bench {

inline bool answersHelp(int argc, char** argv, const char* usage) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: %s\n", usage);
            return true;
        }
    return false;
}

}  // namespace ostrel::bench
