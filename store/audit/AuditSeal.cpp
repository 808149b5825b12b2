#include "store/audit/AuditSeal.h"

#include <QVariant>
#include <vector>

#include "store/audit/AuditChain.h"
#include "store/engine/EngineConnection.h"
#include "store/schema/AuditTables.h"

namespace ostrel::store {

namespace {

constexpr int Batch = 512;

struct Seal {
    qint64 id;
    bool own;
    QByteArray digest, hash;
};

QByteArray bytesOf(const EngineStatement& s, int column) {
    const ColumnCell c = s.cell(column);
    return c.type == ColumnCell::Type::Text ? c.bytes.toByteArray() : QByteArray();
}

qint64 integerOf(const EngineStatement& s, int column) {
    const ColumnCell c = s.cell(column);
    return c.type == ColumnCell::Type::Real ? qint64(c.real) : c.integer;
}

}  // namespace

bool AuditSeal::pending(EngineConnection& db) {
    auto last =
        db.prepare(QStringLiteral("SELECT \"hash\" FROM \"%1\" ORDER BY \"id\" DESC LIMIT 1")
                       .arg(AuditTables::trail()));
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
    end_ = db.prepare(QStringLiteral("SELECT max(\"id\") FROM \"%1\"").arg(trail));
}

AuditSeal::~AuditSeal() = default;

qint64 AuditSeal::lastEntry() {
    const qint64 last = end_->step() ? end_->int64(0) : 0;
    end_->reset();
    return last;
}

int AuditSeal::sealPending(qint64 ownFrom, const QString& who, const QString& through) {
    const QByteArray ownWho = who.toUtf8(), ownThrough = through.toUtf8();
    qint64 after = 0;
    QByteArray previous;
    if (last_->step()) {
        after = last_->int64(0);
        previous = bytesOf(*last_, 1);
    }
    last_->reset();
    EngineStatement* const unsealed = unsealed_.get();
    EngineStatement* const write = write_.get();
    int sealed = 0;
    for (;;) {
        std::vector<Seal> seals;
        unsealed->bind(1, after);
        while (unsealed->step()) {
            AuditChain::Entry e;
            e.id = unsealed->int64(0);
            const bool own = e.id > ownFrom;
            const QByteArray at = bytesOf(*unsealed, 1), table = bytesOf(*unsealed, 2),
                             op = bytesOf(*unsealed, 4), before = bytesOf(*unsealed, 5),
                             state = bytesOf(*unsealed, 6),
                             who = own ? ownWho : bytesOf(*unsealed, 7),
                             through = own ? ownThrough : bytesOf(*unsealed, 8);
            e.at = at;
            e.table = table;
            e.rowKey = integerOf(*unsealed, 3);
            e.op = op;
            e.before = before;
            e.after = state;
            e.who = who;
            e.through = through;
            const QByteArray digest = AuditChain::digest(state);
            previous = AuditChain::hash(previous, e, digest);
            seals.push_back({e.id, own, digest, previous});
        }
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
            w->bind(n, s.id);
            while (w->step()) {
            }
            w->reset();
        }
        sealed += int(seals.size());
        if (seals.size() < std::size_t(Batch)) return sealed;
        after = seals.back().id;
    }
}

}  // namespace ostrel::store
