#pragma once

#include <QString>
#include <QtGlobal>
#include <stdexcept>

namespace ostrel::reports {

// A failed step of producing a report: the status the run gives back and the text for the user.
class ReportFailure : public std::runtime_error {
public:
    ReportFailure(quint16 status, const QString& text)
        : std::runtime_error(text.toStdString()), status_(status), text_(text) {}

    quint16 status() const { return status_; }
    const QString& text() const { return text_; }

private:
    quint16 status_;
    QString text_;
};

}  // namespace ostrel::reports
