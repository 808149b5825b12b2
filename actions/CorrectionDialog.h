#pragma once

#include <QDialog>
#include <functional>

#include "store/audit/AuditCorrections.h"

class QLineEdit;

namespace ostrel::widgets {
class DatePicker;
}

namespace ostrel::actions {

// Correct...: a done action's date, who did it, results and notes as stored, to be corrected,
// and the reason for the correction, which is asked for. OK hands the fields changed and the
// reason to the store given; a refusal (no reason, nothing changed, a date that can't be read,
// a value the register refuses) is told in one message and the dialog stays open, nothing
// stored.
class CorrectionDialog : public QDialog {
    Q_OBJECT

public:
    using Values = store::AuditCorrections::Values;
    // Throws EngineError when the register refuses the correction.
    using Store = std::function<void(const Values& corrected, const QString& reason)>;

    // original: the done action's correctable fields as stored (dates as yyyy-MM-dd).
    CorrectionDialog(const QString& title, const Values& original, Store store,
                     QWidget* parent = nullptr);

    void accept() override;

private:
    QLineEdit* line(int row, const char* name, const char* caption, const QString& field);
    // The fields the user changed, as they are to be stored; false when the date can't be read.
    bool changed(Values* corrected) const;
    QString original(const QString& field) const;

    Values original_;
    Store store_;
    widgets::DatePicker* date_;
    QLineEdit* operative_;
    QLineEdit* results_;
    QLineEdit* notes_;
    QLineEdit* reason_;
};

}  // namespace ostrel::actions
