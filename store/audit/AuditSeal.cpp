/*
 * Gives unsealed trail entries their digest and hash, each hash built on the one before.
 * sealPending() finds where the sealed part ends, while sealOwn() goes on from a head the caller
 * has read; both end in sealAfter(), which reads entries in batches, hashes them in order of id
 * and then writes the seals. The five prepared statements are shared by all calls, so each is
 * reset after use.
 */
#include "store/audit/AuditSeal.h"

#include <QVariant>
#include <vector>

#include "store/audit/AuditChain.h"
#include "store/engine/EngineConnection.h"
#include "store/schema/AuditTables.h"

namespace ostrel::store {

namespace {

// The most entries read before their seals are written, which bounds the seals held in memory.
constexpr int Batch = 512;

struct Seal {
    qint64 id;
    bool own;
    QByteArray digest, hash;
};

// A cell that isn't text, NULL included, gives an empty view, so a missing before or after state
// is hashed as empty text. The view points into the statement and lasts only until its next step
// or reset.
QByteArrayView textOf(const EngineStatement& s, int column) {
    const ColumnCell c = s.cell(column);
    return c.type == ColumnCell::Type::Text ? c.bytes : QByteArrayView();
}

QByteArray bytesOf(const EngineStatement& s, int column) {
    return textOf(s, column).toByteArray();
}

// A key the engine hands back as a real is converted, so it is hashed as plain decimal digits.
qint64 integerOf(const EngineStatement& s, int column) {
    const ColumnCell c = s.cell(column);
    return c.type == ColumnCell::Type::Real ? qint64(c.real) : c.integer;
}

}  // namespace

bool AuditSeal::pending(EngineConnection& db) {
    auto last =
        db.prepare(QStringLiteral("SELECT \"hash\" FROM \"%1\" ORDER BY \"id\" DESC LIMIT 1")
                       .arg(AuditTables::trail()));
    // False for an empty trail, where the first step finds no row.
    return last->step() && last->cell(0).bytes.isEmpty();
}

AuditSeal::AuditSeal(EngineConnection& db) {
    const QString trail = AuditTables::trail();
    last_ = db.prepare(QStringLiteral("SELECT \"id\", \"hash\" FROM \"%1\" WHERE \"hash\" <> '' "
                                      "ORDER BY \"id\" DESC LIMIT 1")
                           .arg(trail));
    unsealed_ = db.prepare(
        QStringLiteral("SELECT \"id\", \"at\", \"tablename\", \"rowkey\", \"op\", \"before\", "
                       "\"after\", \"who\", \"through\" FROM \"%1\" WHERE \"id\" > ? ORDER BY "
                       "\"id\" LIMIT %2")
            .arg(trail)
            .arg(Batch));
    write_ =
        db.prepare(QStringLiteral("UPDATE \"%1\" SET \"digest\" = ?, \"hash\" = ? WHERE \"id\" = ?")
                       .arg(trail));
    named_ =
        db.prepare(QStringLiteral("UPDATE \"%1\" SET \"digest\" = ?, \"hash\" = ?, \"who\" = ?, "
                                  "\"through\" = ? WHERE \"id\" = ?")
                       .arg(trail));
    head_ = db.prepare(
        QStringLiteral("SELECT \"id\", \"hash\" FROM \"%1\" ORDER BY \"id\" DESC LIMIT 1")
            .arg(trail));
}

// Defined here because the header only forward-declares EngineStatement, and unique_ptr needs the
// complete type to delete it.
AuditSeal::~AuditSeal() = default;

AuditSeal::Head AuditSeal::head() {
    Head h;
    if (head_->step()) {
        h.id = head_->int64(0);
        h.hash = bytesOf(*head_, 1);
    }
    head_->reset();
    return h;
}

// `from` must be sealed: an unsealed head has an empty hash, and the chain would start afresh in
// the middle of the trail.
int AuditSeal::sealOwn(const Head& from, const QString& who, const QString& through) {
    return sealAfter(from.id, from.hash, from.id, who, through);
}

int AuditSeal::sealPending(qint64 ownFrom, const QString& who, const QString& through) {
    // With nothing sealed yet, these stay 0 and empty, and the chain starts at the first entry.
    qint64 after = 0;
    QByteArray previous;
    if (last_->step()) {
        after = last_->int64(0);
        previous = bytesOf(*last_, 1);
    }
    last_->reset();
    return sealAfter(after, previous, ownFrom, who, through);
}

int AuditSeal::sealAfter(qint64 after, QByteArray previous, qint64 ownFrom, const QString& who,
                         const QString& through) {
    const QByteArray ownWho = who.toUtf8(), ownThrough = through.toUtf8();
    EngineStatement* const unsealed = unsealed_.get();
    EngineStatement* const write = write_.get();
    int sealed = 0;
    for (;;) {
        std::vector<Seal> seals;
        // The query takes whatever follows `after`, sealed or not, so `after` must be the entry
        // whose hash is in `previous`.
        unsealed->bind(1, after);
        while (unsealed->step()) {
            // The entry's fields as the statement holds them, hashed before its next step.
            AuditChain::Entry e;
            e.id = unsealed->int64(0);
            // With sealPending()'s default, the largest qint64, no entry counts as the caller's
            // own.
            const bool own = e.id > ownFrom;
            e.at = textOf(*unsealed, 1);
            e.table = textOf(*unsealed, 2);
            e.rowKey = integerOf(*unsealed, 3);
            e.op = textOf(*unsealed, 4);
            e.before = textOf(*unsealed, 5);
            e.after = textOf(*unsealed, 6);
            // The hash has to cover the names that named_ writes below, not those the trigger
            // left, or the stored entry would not match its own hash.
            e.who = own ? QByteArrayView(ownWho) : textOf(*unsealed, 7);
            e.through = own ? QByteArrayView(ownThrough) : textOf(*unsealed, 8);
            QByteArray digest = AuditChain::digest(e.after);
            previous = AuditChain::hash(previous, e, digest);
            seals.push_back({e.id, own, std::move(digest), previous});
        }
        // The read ends before the updates begin, so the trail isn't changed under an open query
        // on it.
        unsealed->reset();
        for (const Seal& s : seals) {
            EngineStatement* const w = s.own ? named_.get() : write;
            int n = 1;
            w->bind(n++, QString::fromLatin1(s.digest));
            w->bind(n++, QString::fromLatin1(s.hash));
            if (s.own) {
                w->bind(n++, who);
                w->bind(n++, through);
            }
            // The id is the last parameter of both statements: the fifth of named_, the third of
            // write_.
            w->bind(n, s.id);
            while (w->step()) {
            }
            w->reset();
        }
        sealed += int(seals.size());
        // A short batch is the last. 1200 entries go as 512, 512 and 176; exactly 1024 take a
        // third, empty read, which returns here before back() could be called on an empty vector.
        if (seals.size() < std::size_t(Batch)) return sealed;
        after = seals.back().id;
    }
}

}  // namespace ostrel::store
