#pragma once

#include <QString>
#include <QStringList>

namespace ostrel::store {

class Connection;

// Checks a register against its audit trail: the chain of the entries' hashes from the first to
// the last (naming the first entry altered, removed or put out of order), and a replay of the
// entries of every row against the tables, which names every row whose present content the
// trail does not explain (a change made with the rules switched off or the triggers dropped). It
// reads the trail once in order and once row by row beside one read of each table; what it holds
// in memory does not grow with the trail.
class AuditVerify {
public:
    struct Findings {
        qint64 entries = 0;
        qint64 unsealed = 0;  // entries at the end not sealed yet (a read-only file)
        QString lastHash;     // the hash of the last sealed entry: the trail's fingerprint
        QStringList problems;
        qint64 problemCount = 0;  // all of them; `problems` holds the first few
        bool sound() const { return problemCount == 0; }
    };
    static Findings run(Connection& db);
    static constexpr int ProblemsListed = 50;
};

}  // namespace ostrel::store
