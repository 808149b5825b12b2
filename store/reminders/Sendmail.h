#pragma once

#include <QByteArray>
#include <QString>

namespace ostrel::store {

// The system's sendmail interface, which every mail transfer agent installs: `sendmail` found on
// the PATH, else /usr/sbin/sendmail or /usr/lib/sendmail. One message, one recipient a call.
class Sendmail {
public:
    // The program that will be run; empty when there is none.
    static QString program();
    // Hands `message` to sendmail for `recipient` ("sendmail -i -- RECIPIENT", the message on its
    // standard input). Empty when sendmail took it (exit status 0); otherwise a sentence saying
    // what went wrong, with what sendmail said on its standard error.
    static QString send(const QString& recipient, const QByteArray& message);
};

}  // namespace ostrel::store
