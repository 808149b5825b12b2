/*
 * Points file descriptor 2 at /dev/null for the life of an object and then puts the saved
 * descriptor back, so the whole process is hushed meanwhile.
 */
#include "import/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace ostrel::import {

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    nowhere_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere_ < 0) return;
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0 && ::dup2(nowhere_, STDERR_FILENO) < 0) {
        ::close(saved_);
        saved_ = -1;
    }
}

QuietStderr::~QuietStderr() {
    // What is still buffered goes to /dev/null before the output is put back.
    std::fflush(stderr);
    if (saved_ >= 0) {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    if (nowhere_ >= 0) ::close(nowhere_);
}

void QuietStderr::aside(const std::function<void()>& speak) {
    if (saved_ < 0) {
        speak();
        return;
    }
    // A destructor hushes the output again even when speak throws.
    struct Rehush {
        int nowhere;
        ~Rehush() {
            std::fflush(stderr);
            ::dup2(nowhere, STDERR_FILENO);
        }
    };
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    const Rehush rehush{nowhere_};
    speak();
}

}  // namespace ostrel::import
