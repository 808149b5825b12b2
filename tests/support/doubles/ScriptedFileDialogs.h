#pragma once

#include <QStringList>
#include <deque>

namespace ostrel::test {

// The file-dialog seam's test double: installs itself while it lives, records the suggested
// names asked with and answers from a queue (an empty queue answers as Cancel does).
class ScriptedFileDialogs {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs();
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    void answer(const QString& path) { answers_.push_back(path); }
    const QStringList& suggested() const { return suggested_; }

private:
    std::deque<QString> answers_;
    QStringList suggested_;
};

}  // namespace ostrel::test
