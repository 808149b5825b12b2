#include "tests/support/doubles/StderrCapture.h"

#include <unistd.h>

#include <cstdio>

namespace ostrel::test {

StderrCapture::StderrCapture() {
    if (!file_.open()) return;
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ >= 0 && ::dup2(file_.handle(), STDERR_FILENO) < 0) {
        ::close(saved_);
        saved_ = -1;
    }
}

StderrCapture::~StderrCapture() {
    giveBack();
}

void StderrCapture::giveBack() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
}

QString StderrCapture::text() {
    giveBack();
    file_.seek(0);
    return QString::fromUtf8(file_.readAll());
}

}  // namespace ostrel::test
