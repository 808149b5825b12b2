#pragma once

namespace ostrel::store {

class Connection;

// The register's settings of its audit trail, kept in the register (a table the trail records,
// so every change of a setting is itself in the trail). Corrections: when on, a done action
// (a history row) is never changed or deleted in place (the register refuses it); a correcting
// row takes its place, naming it and the reason. Off unless set.
class AuditSettings {
public:
    static bool correctionsAsked(Connection& db);
    static void askCorrections(Connection& db, bool on);
};

}  // namespace ostrel::store
