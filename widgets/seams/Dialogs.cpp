#include "widgets/seams/Dialogs.h"

#include "widgets/seams/QtDialogs.h"

namespace ostrel::widgets {

namespace {
Dialogs*& installed() {
    static Dialogs* dialogs = nullptr;
    return dialogs;
}
}  // namespace

Dialogs& Dialogs::current() {
    static QtDialogs real;
    return installed() ? *installed() : real;
}

void Dialogs::install(Dialogs* dialogs) {
    installed() = dialogs;
}

}  // namespace ostrel::widgets
