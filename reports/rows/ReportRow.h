#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace ostrel::reports {

// One row read for a report, its values already in the form they are printed in (dates in the
// user's short date form, an empty field as the empty text). Fields are found by name without
// regard to case.
class ReportRow {
public:
    ReportRow() = default;
    explicit ReportRow(std::shared_ptr<const QStringList> names) : names_(std::move(names)) {
        values_.resize(names_->size());
    }

    void set(int column, const QString& value) { values_[column] = value; }
    void set(const QString& field, const QString& value) {
        for (int i = 0; i < names_->size(); ++i)
            if (names_->at(i).compare(field, Qt::CaseInsensitive) == 0) values_[i] = value;
    }

    // A main row made up for detail rows that no main row links to: it holds the link value
    // alone.
    bool unmatched() const { return unmatched_; }
    void setUnmatched() { unmatched_ = true; }

    QString text(const QString& field) const {
        const int i = indexOf(field);
        return i < 0 ? QString() : values_[i];
    }

    // The same by position, for callers that find the positions once for many rows: the rows
    // of one statement share one list of names.
    const QStringList* names() const { return names_.get(); }
    int indexOf(const QString& field) const {
        if (!names_) return -1;
        for (int i = 0; i < names_->size(); ++i)
            if (names_->at(i).compare(field, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    QString at(int column) const { return column < 0 ? QString() : values_[column]; }

private:
    std::shared_ptr<const QStringList> names_;  // in the statement's column order
    QStringList values_;
    bool unmatched_ = false;
};

}  // namespace ostrel::reports
