/*
 * Shows the attachments of one item or of one history row and lets the user add, open or save
 * them. The dialog opens its own connection to the register, and refill rebuilds the list from it
 * at the start and after each file added. Every row carries the id of its attachment, which chosen
 * hands to the open and save handlers, so these read the name and content from the store and not
 * from the list. Exceptions from the store end in a message box.
 */
#include "traceability/AttachmentsDialog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "store/attachments/AttachmentStore.h"
#include "store/base/Clock.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "traceability/AttachmentFiles.h"
#include "traceability/NamedControls.h"
#include "traceability/TraceabilityObjectNames.h"
#include "traceability/TraceabilityText.h"
#include "widgets/form/ReadOnlyLock.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FileDialogs.h"
#include "widgets/seams/Handlers.h"
#include "widgets/seams/Pointer.h"

namespace ostrel::traceability {

namespace {
using Names = AttachmentsNames;
using store::AttachmentStore;

// The hourglass while a file is streamed, the arrow again after.
struct Hourglass {
    // The destructor brings the arrow back on every way out of the block. When an exception leaves
    // a try block, that happens before the catch runs, so the message box appears with the normal
    // pointer.
    Hourglass() { widgets::Pointer::set(widgets::Pointer::Shape::Hourglass); }
    ~Hourglass() { widgets::Pointer::set(widgets::Pointer::Shape::Default); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

void tell(const std::exception& e) {
    widgets::Dialogs::inform(TraceabilityText::failure(e));
}
}  // namespace

AttachmentsDialog::AttachmentsDialog(const QString& registerPath, qint64 itemId, qint64 historyId,
                                     const QString& caption, QWidget* parent)
    : QDialog(parent),
      db_(std::make_unique<store::Connection>(store::RegisterOpener::open(registerPath))),
      itemId_(itemId),
      historyId_(historyId) {
    setObjectName(Names::Dialog);
    setWindowTitle(QStringLiteral("Attachments"));
    // The dialog deletes itself when closed, so it must be created with new and not used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(caption, this);
    title->setObjectName(Names::Caption);
    layout->addWidget(title);
    list_ = NamedControls::list(this, Names::List,
                                {"Name", "Size", "Type", "Added", "By", "SHA-256"}, caption);
    layout->addWidget(list_, 1);
    auto* row = new QHBoxLayout;
    auto* attach = NamedControls::button(this, Names::Attach, QStringLiteral("&Attach File..."));
    open_ = NamedControls::button(this, Names::Open, QStringLiteral("&Open"));
    save_ = NamedControls::button(this, Names::Save, QStringLiteral("&Save As..."));
    auto* close = NamedControls::button(this, Names::Close, QStringLiteral("&Close"));
    for (QPushButton* b : {attach, open_, save_}) row->addWidget(b);
    row->addStretch(1);
    row->addWidget(close);
    layout->addLayout(row);
    widgets::Handlers::onClick(attach, this, [this] { attachClicked(); });
    widgets::Handlers::onClick(open_, this, [this] { openClicked(); });
    widgets::Handlers::onClick(save_, this, [this] { saveClicked(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this] { widgets::Handlers::run([this] { openClicked(); }); });
    // Needs list_, open_ and save_ to exist, so it comes after the controls are made.
    refill();
    resize(900, 360);
    widgets::ReadOnlyLock::follow(this, *db_);
}

// Defined here, where Connection is a complete type; the header only declares it, and unique_ptr
// could not delete it there.
AttachmentsDialog::~AttachmentsDialog() = default;

void AttachmentsDialog::refill() {
    list_->clear();
    // A history id of 0 means the dialog is for the item itself.
    const auto attachments = historyId_ != 0 ? AttachmentStore::ofHistory(*db_, historyId_)
                                             : AttachmentStore::ofItem(*db_, itemId_);
    for (const store::AttachmentInfo& a : attachments) {
        // The date part is formatted for display and the rest of the stored text, from the
        // eleventh character, is put after it: T14:05:00 becomes a space and 14:05:00.
        auto* row = new QTreeWidgetItem(
            list_, {a.name, TraceabilityText::size(a.size), a.type,
                    TraceabilityText::date(a.addedAt) + a.addedAt.mid(10).replace('T', ' '),
                    a.addedBy, a.sha256});
        row->setData(0, Qt::UserRole, a.id);
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The sixth column, with the long SHA-256, is left out of the fitting.
    for (int c = 0; c < 5; ++c) list_->resizeColumnToContents(c);
    // The last row becomes current, so Open and Save have a target whenever the list isn't empty.
    if (list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(list_->topLevelItemCount() - 1));
    open_->setEnabled(list_->topLevelItemCount() > 0);
    save_->setEnabled(list_->topLevelItemCount() > 0);
}

qint64 AttachmentsDialog::chosen() const {
    const QTreeWidgetItem* row = list_->currentItem();
    return row ? row->data(0, Qt::UserRole).toLongLong() : 0;
}

void AttachmentsDialog::attachClicked() {
    const QString file = AttachmentFiles::chooseFile(this);
    if (file.isEmpty()) return;
    try {
        const Hourglass wait;
        // The day comes from the program's Clock, as elsewhere in the store, and the time of day
        // from the system.
        AttachmentStore::add(*db_, itemId_, historyId_, file, AttachmentFiles::userName(),
                             QDateTime(store::Clock::today(), QTime::currentTime()));
    } catch (const std::exception& e) {
        tell(e);
        return;
    }
    refill();
}

void AttachmentsDialog::openClicked() {
    const qint64 id = chosen();
    if (id == 0) return;
    try {
        const store::AttachmentInfo info = AttachmentStore::info(*db_, id);
        // Each copy in a folder of its own, so that two attachments of one name both open.
        const QString folder =
            AttachmentFiles::openedCopiesFolder() + QStringLiteral("/%1").arg(id);
        QDir().mkpath(folder);
        const QString copy = folder + QLatin1Char('/') + info.name;
        // A copy from an earlier opening was left read-only and has to be writable to be replaced.
        // The first time there is no file yet, and the failed call is ignored.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        AttachmentStore::saveAs(*db_, id, copy);
        // Read-only because edits made in the viewer would stay in the copy and never reach the
        // register.
        QFile::setPermissions(copy, QFile::ReadOwner);
        if (!AttachmentFiles::open(copy))
            widgets::Dialogs::inform(
                QString("No viewer for %1 files is set up on this desktop.").arg(info.type));
    } catch (const std::exception& e) {
        tell(e);
    }
}

void AttachmentsDialog::saveClicked() {
    const qint64 id = chosen();
    if (id == 0) return;
    try {
        const store::AttachmentInfo info = AttachmentStore::info(*db_, id);
        const QString file = widgets::FileDialogs::saveFileName(QStringLiteral("Save Attachment"),
                                                                info.name, QString());
        if (file.isEmpty()) return;
        // Set only after the file dialog has closed, so the hourglass covers just the writing.
        const Hourglass wait;
        AttachmentStore::saveAs(*db_, id, file);
    } catch (const std::exception& e) {
        tell(e);
    }
}

}  // namespace ostrel::traceability
