#pragma once

#include <QPointer>
#include <QString>
#include <functional>

namespace ostrel::widgets {

// The one seam through which every message box and input box of the system is shown. The real
// one (QtDialogs) uses Qt's boxes; tests install a double that answers and records.
class Dialogs {
public:
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Dialogs() = default;

    // defaultButton is 1 or 2: the first or second button of `buttons`.
    virtual Answer message(const QString& text, const QString& title, Buttons buttons,
                           int defaultButton) = 0;
    // Cancel gives the empty text.
    virtual QString input(const QString& prompt, const QString& title,
                          const QString& defaultText) = 0;

    static Dialogs& current();
    static void install(Dialogs* dialogs);  // nullptr goes back to the real boxes

    static QString applicationTitle() { return QStringLiteral("Ostrel Database"); }

    // Shorthands with the application title.
    static void inform(const QString& text) {
        current().message(text, applicationTitle(), Buttons::Ok, 1);
    }
    static QString ask(const QString& prompt = QString()) {
        return current().input(prompt, applicationTitle(), QString());
    }

    // A box runs an event loop of its own while it waits. Work left for later (a list that reads
    // itself again after another control wrote) does not run there: it is given to afterBoxes,
    // which runs it at once when no box is up, else once every box is answered, after the
    // handler that showed the box is done. Each seam marks its boxes with a Showing.
    class Showing {
    public:
        Showing();
        ~Showing();
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;
    };
    static bool boxShown();
    static void afterBoxes(QObject* context, std::function<void()> work);
};

}  // namespace ostrel::widgets
