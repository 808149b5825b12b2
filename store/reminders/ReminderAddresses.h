#pragma once

#include <QString>
#include <map>
#include <vector>

namespace ostrel::store {

class Connection;

// The e-mail addresses of responsibilities (table reminderaddresses): a responsibility with an
// address gets the reminders of its own actions.
class ReminderAddresses {
public:
    // Responsibility (folded to compare without regard to case) to address.
    using Book = std::map<QString, QString>;
    struct Entry {
        QString operative;
        QString address;
    };

    static std::vector<Entry> all(Connection& db);  // in the order of the responsibilities
    static QString find(const Book& book, const QString& operative);
    static Book book(Connection& db);
    // Sets the address of a responsibility, or removes it when `address` is empty.
    static void set(Connection& db, const QString& operative, const QString& address);
};

}  // namespace ostrel::store
