#include "tests/support/doubles/ScriptedFileDialogs.h"

#include "widgets/seams/FileDialogs.h"

namespace ostrel::test {

ScriptedFileDialogs::ScriptedFileDialogs() {
    widgets::FileDialogs::install(
        [this](const QString&, const QString& suggestedName, const QString&) {
            suggested_ << suggestedName;
            if (answers_.empty()) return QString();
            const QString path = answers_.front();
            answers_.pop_front();
            return path;
        });
}

ScriptedFileDialogs::~ScriptedFileDialogs() {
    widgets::FileDialogs::install({});
}

}  // namespace ostrel::test
