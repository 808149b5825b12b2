#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

namespace ostrel::import {

// Runs work in a child process of its own (a fork), so that a crash inside a library it calls
// takes down the child alone. The child tells the parent what it likes as it goes (told in the
// parent by `heard`, in order) and ends with a last message; the parent waits for it.
class ChildProcess {
public:
    using Tell = std::function<void(const QByteArray& message)>;
    using Work = std::function<QByteArray(const Tell& tell)>;

    // The child's last message; nothing when it died before giving one (killed, or crashed).
    static std::optional<QByteArray> run(const Work& work,
                                         const std::function<void(const QByteArray&)>& heard);
};

}  // namespace ostrel::import
