#pragma once

#include <QString>

namespace ostrel::shell {

// What the program says about itself in --version and the About box.
struct ProgramInfo {
    static QString version() { return QStringLiteral(OSTREL_VERSION); }
    static QString copyright() {
        return QStringLiteral("Copyright (C) 2026 The Ostrel developers");
    }
    static QString licence() {
        return QStringLiteral(
            "MIT licence (Expat): free to use, copy, change and pass on, "
            "without warranty of any kind.");
    }
};

}  // namespace ostrel::shell
