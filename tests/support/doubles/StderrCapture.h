#pragma once

#include <QString>
#include <QTemporaryFile>

namespace ostrel::test {

// What the process writes on its standard error output (file descriptor 2) while it lives,
// kept in a file of its own instead; text() gives the output back and reads what was written.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    QString text();

private:
    void giveBack();

    QTemporaryFile file_;
    int saved_ = -1;
};

}  // namespace ostrel::test
