/*
 * Forks a child to run the work and carries its messages back over a pipe, each framed by a kind
 * and a length. The parent passes them on as they arrive, and blocks until the child has ended.
 */
#include "import/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace ostrel::import {

namespace {

// All `size` bytes through `step` (a read or a write of the pipe), however many calls it takes.
template <typename Step>
bool whole(char* data, qsizetype size, Step step) {
    // A pipe may move fewer bytes than asked: 10 bytes can take a call of 4 and one of 6. A
    // signal's interruption is retried; a read of 0 means the writer is gone.
    while (size > 0) {
        const ssize_t n = step(data, std::size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

bool writeAll(int fd, const char* data, qsizetype size) {
    return whole(const_cast<char*>(data), size,
                 [fd](char* at, std::size_t n) { return ::write(fd, at, n); });
}

bool readAll(int fd, char* data, qsizetype size) {
    return whole(data, size, [fd](char* at, std::size_t n) { return ::read(fd, at, n); });
}

// A message on the pipe: its kind (0 told, 1 last), its length, its bytes.
bool send(int fd, char kind, const QByteArray& message) {
    const qint64 size = message.size();
    return writeAll(fd, &kind, 1) && writeAll(fd, reinterpret_cast<const char*>(&size), 8) &&
           writeAll(fd, message.constData(), message.size());
}

}  // namespace

std::optional<QByteArray> ChildProcess::run(const Work& work,
                                            const std::function<void(const QByteArray&)>& heard) {
    int pipeFds[2];
    // Without a pipe, or below without a child, the work runs in the calling process.
    if (::pipe(pipeFds) != 0) return work([&](const QByteArray& m) { heard(m); });
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return work([&](const QByteArray& m) { heard(m); });
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        const int out = pipeFds[1];
        const QByteArray last = work([out](const QByteArray& m) { send(out, 0, m); });
        send(out, 1, last);
        ::close(out);
        ::_exit(0);  // nothing of the parent's (its handles, its exit handlers) runs here
    }
    ::close(pipeFds[1]);
    // With the parent's write end closed, the child's death ends the reads instead of leaving them
    // waiting.
    std::optional<QByteArray> last;
    for (;;) {
        char kind = 0;
        qint64 size = 0;
        if (!readAll(pipeFds[0], &kind, 1) ||
            !readAll(pipeFds[0], reinterpret_cast<char*>(&size), 8) || size < 0)
            break;
        QByteArray message(size, Qt::Uninitialized);
        if (!readAll(pipeFds[0], message.data(), size)) break;
        if (kind == 1) {
            last = message;
            break;
        }
        heard(message);
    }
    ::close(pipeFds[0]);
    // Reaps the child, retrying when a signal interrupts the wait.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return last;
}

}  // namespace ostrel::import
