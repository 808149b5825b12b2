#pragma once

#include <functional>

namespace ostrel::import {

// While it lives, what is written on the standard error output goes nowhere. The Jet library
// writes what it meets in a file it can't read there, in its own words; the import says what
// went wrong once, in its own. Instances nest; the output is as it was once the outermost ends.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

    // Runs `speak` with the standard error output as it was before this instance hushed it.
    void aside(const std::function<void()>& speak);

private:
    int saved_ = -1;  // the output as it was; -1 when it couldn't be hushed
    int nowhere_ = -1;
};

}  // namespace ostrel::import
