#pragma once

#include <QByteArray>
#include <QString>

namespace ostrel::store {

// A plain-text e-mail as a mail transfer agent's sendmail reads it: the headers (To, Subject,
// MIME-Version, a UTF-8 text body), a blank line and the body with CRLF line ends. A subject
// that is not plain ASCII is written as an RFC 2047 encoded word.
class MailMessage {
public:
    static QByteArray compose(const QString& to, const QString& subject, const QString& body);
    // An address fit to hand to sendmail: no blanks, no control characters, one "@" with text on
    // both sides, not beginning with "-" (so that it can't be read as an option).
    static bool isAddress(const QString& address);
};

}  // namespace ostrel::store
