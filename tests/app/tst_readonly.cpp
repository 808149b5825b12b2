// A user who may only read the register (a server login of the readers' group role, or a file
// the user can't write) opens every form and finds nothing that writes: no Add, Edit, Delete,
// Update, Save or Do Action on, no grid cell and no bound field that takes typing. What such a
// user still tries leaves the register as it was and asks no question. A user who may write
// finds the same buttons on.

#include <QAbstractItemModel>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <optional>

#include "store/files/ProgramFolder.h"
#include "store/layout/PostgresGrants.h"
#include "store/layout/PostgresLayout.h"
#include "store/records/FieldBinding.h"
#include "tests/app/EveryForm.h"
#include "tests/app/ProgramDriver.h"
#include "tests/support/registers/ReadOnlyPath.h"
#include "tests/support/registers/ServerRole.h"
#include "traceability/AttachmentsDialog.h"

using namespace ostrel;
using test::ProgramDriver;

namespace {

const QString kMenu = QStringLiteral("startup");

// The controls of each form that write to the register (buttons, and a choice stored as it is
// made), and of those the ones a user who may write finds on as the form opens (the rest wait
// for an Add, Edit or Do Action).
struct Writing {
    QStringList controls, onAtOpening;
};
Writing writingControls(const QString& form) {
    if (form == "itemform")
        return {{"cmdAdd", "editc", "cmdDelete", "cmdUpdate", "standardKind"},
                {"cmdAdd", "editc", "cmdDelete", "standardKind"}};
    if (form == "ostform")
        return {{"newc", "editc", "savec", "upd", "deletec", "addhis", "updatec"},
                {"newc", "editc", "deletec", "addhis"}};
    if (form != "schedulesform" && form != "reportsform")
        return {{"cmdAdd", "cmdDelete", "cmdUpdate"}, {"cmdAdd", "cmdDelete", "cmdUpdate"}};
    return {};
}

// The register made read-only for the program's user: on a server, a login that is a member
// of the readers' group role; on a file, the file made read-only.
class Reader {
public:
    explicit Reader(ProgramDriver& p) : path_(p.folder->databasePath()) {
        p.folder->closeDb();
        if (test::TestServer::inUse()) {
            store::PostgresLayout::grant(path_);
            role_.emplace(
                path_, QStringList{
                           QStringLiteral("GRANT %1 TO ROLE").arg(store::PostgresGrants::Readers)});
            store::ProgramFolder::setRegister(role_->registerName());
        } else {
            made_ = test::setReadOnly(path_, true);
        }
    }
    ~Reader() {
        if (made_) test::setReadOnly(path_, false);
        if (role_) store::ProgramFolder::setRegister(path_);
    }
    bool made() const { return made_ || role_.has_value(); }
    QString registerName() const { return role_ ? role_->registerName() : path_; }

private:
    QString path_;
    std::optional<test::ServerRole> role_;
    bool made_ = false;
};

QStringList shownRows(ProgramDriver& p) {
    QStringList counts;
    for (const char* table : {"itemtable", "ostreltable", "historytable", "grouptable"})
        counts << QStringLiteral("%1 %2").arg(table).arg(p.folder->count(table));
    return counts;
}

}  // namespace

class TestReadOnly : public QObject {
    Q_OBJECT

private slots:
    void everyFormOffersNoWrites_data();
    void everyFormOffersNoWrites();
    void whatAReaderTriesWritesNothing();
    void aDialogOpenedFromALockedFormStoresNothing();
};

void TestReadOnly::everyFormOffersNoWrites_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("reader");
    for (const test::FormOpener& f : test::everyForm()) {
        if (QString(f.opener).isEmpty()) continue;
        QTest::newRow(qPrintable(QStringLiteral("%1 reader").arg(f.form)))
            << f.opener << f.form << true;
        if (!writingControls(f.form).controls.isEmpty())
            QTest::newRow(qPrintable(QStringLiteral("%1 writer").arg(f.form)))
                << f.opener << f.form << false;
    }
}

void TestReadOnly::everyFormOffersNoWrites() {
    QFETCH(QString, opener);
    QFETCH(QString, form);
    QFETCH(bool, reader);
    ProgramDriver p;
    std::optional<Reader> readOnly;
    if (reader) {
        readOnly.emplace(p);
        if (!readOnly->made()) QSKIP("this file system can't make a file read-only");
    }
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, opener));
    widgets::Form* f = p.form(form);
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(p.dialogs.messages(), QStringList());

    const Writing writing = writingControls(form);
    for (const QString& name : writing.controls) {
        auto* b = p.child<QWidget>(form, name);
        QVERIFY2(b, qPrintable(name));
        if (reader || writing.onAtOpening.contains(name))
            QVERIFY2(b->isEnabled() == !reader, qPrintable(name));
        if (reader) QCOMPARE(b->toolTip(), QString("This register is open read-only for you."));
    }
    if (!reader) return;
    QStringList typable;
    for (QWidget* w : f->findChildren<QWidget*>()) {
        if (!dynamic_cast<store::FieldBinding*>(w) || !w->isEnabled()) continue;
        auto* line = qobject_cast<QLineEdit*>(w);
        auto* memo = qobject_cast<QPlainTextEdit*>(w);
        if ((line && line->isReadOnly()) || (memo && memo->isReadOnly())) continue;
        typable << w->objectName();
    }
    QVERIFY2(typable.isEmpty(), qPrintable(typable.join(", ")));
    QStringList editable;
    for (auto* grid : f->findChildren<widgets::DataGrid*>()) {
        QAbstractItemModel* m = grid->model();
        for (int c = 0; m->rowCount() > 0 && c < m->columnCount(); ++c)
            if (m->flags(m->index(0, c)) & Qt::ItemIsEditable) editable << grid->objectName();
    }
    QVERIFY2(editable.isEmpty(), qPrintable(editable.join(", ")));
}

// On the action form a reader types into the fields, deletes a history row with the Delete key
// and edits a cell: nothing is taken, nothing is asked, and the register holds what it held.
// The attachments of an item, a window with a handle of its own, offer no Attach File.
void TestReadOnly::whatAReaderTriesWritesNothing() {
    ProgramDriver p;
    const QStringList before = shownRows(p);
    Reader readOnly(p);
    if (!readOnly.made()) QSKIP("this file system can't make a file read-only");
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, "menuostrel"));
    widgets::Form* f = p.form("ostform");
    QVERIFY(f);
    auto* date = p.child<widgets::DatePicker>("ostform", "text2");
    QVERIFY(date);
    const QString shown = date->text();
    date->lineEdit()->setFocus();
    QTest::keyClicks(date->lineEdit(), "01/01/2031");
    QCOMPARE(date->text(), shown);
    p.move("ostform", "Data1", "next");
    QVERIFY(p.showList("ostform", "History Details"));
    auto* history = p.child<widgets::DataGrid>("ostform", "DBGrid3");
    QVERIFY(history && history->model()->rowCount() > 0);
    auto* correct = p.child<QAbstractButton>("ostform", "hiscorrectc");
    QVERIFY(correct && !correct->isEnabled());
    history->setFocus();
    history->setCurrentIndex(history->model()->index(0, 0));
    QTest::keyClick(history, Qt::Key_Delete);
    QVERIFY(!history->model()->setData(history->model()->index(0, 0), "Changed", Qt::EditRole));
    QCOMPARE(p.dialogs.messages(), QStringList());

    traceability::AttachmentsDialog attachments(readOnly.registerName(), 1, 0, "Item");
    attachments.show();
    auto* attach = attachments.findChild<QAbstractButton*>("attachFileButton");
    QVERIFY(attach);
    QVERIFY(!attach->isEnabled());

    p.registry().closeAll();
    QCOMPARE(p.dialogs.messages(), QStringList());
    QCOMPARE(shownRows(p), before);
}

// A method's test points open for a reader to see: no point is added, removed or edited, and the
// dialog's OK is off.
void TestReadOnly::aDialogOpenedFromALockedFormStoresNothing() {
    ProgramDriver p;
    Reader readOnly(p);
    if (!readOnly.made()) QSKIP("this file system can't make a file read-only");
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, "menumethods"));
    QVERIFY(p.press("methodsform", "methodTestPointsButton"));
    auto* dialog = p.form("methodsform")->findChild<QDialog*>("testPointsDialog");
    QVERIFY(dialog && dialog->isVisible());
    for (const char* name : {"addTestPointButton", "removeTestPointButton", "decisionRule"}) {
        auto* control = dialog->findChild<QWidget*>(name);
        QVERIFY2(control && !control->isEnabled(), name);
    }
    auto* box = dialog->findChild<QDialogButtonBox*>("dialogButtons");
    QVERIFY(box);
    QVERIFY(!box->button(QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(box->button(QDialogButtonBox::Cancel)->isEnabled());
    auto* points = dialog->findChild<QAbstractItemView*>("testPointsTable");
    QVERIFY(points);
    QCOMPARE(points->editTriggers(), QAbstractItemView::NoEditTriggers);
    dialog->reject();
    QCOMPARE(p.dialogs.messages(), QStringList());
}

QTEST_MAIN(TestReadOnly)
#include "tst_readonly.moc"
