/*
 * Checks a recipient's address and puts the message together as bytes. compose() writes `to`
 * unchanged; isAddress() is what refuses line breaks and commas in it.
 */
#include "store/reminders/MailMessage.h"

namespace ostrel::store {

namespace {

// A control character counts as not plain, so a line break in a subject ends up inside the base64
// and can't begin another header.
QByteArray headerText(const QString& text) {
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) ascii = false;
    if (ascii) return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

}  // namespace

bool MailMessage::isAddress(const QString& address) {
    if (address.isEmpty() || address.startsWith(QLatin1Char('-'))) return false;
    for (QChar c : address)
        if (c.isSpace() || c.unicode() < 0x20 || c == QLatin1Char(',') || c == QLatin1Char('<') ||
            c == QLatin1Char('>'))
            return false;
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    return at > 0 && at + 1 < address.size() && address.count(QLatin1Char('@')) == 1;
}

QByteArray MailMessage::compose(const QString& to, const QString& subject, const QString& body) {
    QByteArray text = body.toUtf8();
    // CRLF is first reduced to LF; otherwise its LF would be expanded again, to CR CR LF.
    text.replace("\r\n", "\n").replace("\n", "\r\n");
    if (!text.endsWith("\r\n")) text += "\r\n";
    return "To: " + to.toUtf8() + "\r\nSubject: " + headerText(subject) +
           "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: 8bit\r\nAuto-Submitted: auto-generated\r\n\r\n" +
           text;
}

}  // namespace ostrel::store
