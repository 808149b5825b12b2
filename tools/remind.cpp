// ostrel-remind [REGISTER] [--days N] [--format text|csv|ics] [--mail ADDRESS]...: the actions
// overdue and due within N days, printed or mailed through sendmail; with --new-only each action
// is reported once for its due date and once more when it is overdue, the marks kept in the
// register. Exit status 3 when anything is overdue.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <map>
#include <set>

#include "store/base/Clock.h"
#include "store/base/EngineError.h"
#include "store/base/ShortDate.h"
#include "store/engine/postgres/ServerRegister.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/RegisterOpener.h"
#include "store/reminders/Digest.h"
#include "store/reminders/DueActions.h"
#include "store/reminders/IcsCalendar.h"
#include "store/reminders/MailMessage.h"
#include "store/reminders/ReminderAddresses.h"
#include "store/reminders/Sendmail.h"
#include "store/reminders/SentMarks.h"
#include "tools/ToolOptions.h"

using namespace ostrel::store;

namespace {

// Exit statuses: done, nothing overdue; a failure; a wrong command line; done, something overdue.
constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;
constexpr int Overdue = 3;

// The parser gets empty descriptions for its options, so this text is the one place where they are
// explained. The defaults and limits it names, such as 7 days and text, must be kept in step by
// hand with Options and the checks in main.
const char* const kHelp =
    "Usage: ostrel-remind [REGISTER] [OPTION]...\n"
    "Prints the scheduled actions that are overdue or fall due within the next days, in two\n"
    "groups (overdue, then due), with the item, action, responsibility, due date and how long\n"
    "each is overdue; or mails them through the system's sendmail. REGISTER is a register file,\n"
    "a folder holding ostrel.mdb, or a register on a PostgreSQL server (postgresql://HOST/DB or\n"
    "a NAME.conn file); without it, the register ostrel opens.\n"
    "\n"
    "Options:\n"
    "      --days N           the days ahead to look (default 7); overdue actions always show\n"
    "      --by ORDER         due (the most overdue first, the default), item or action\n"
    "      --format FORMAT    text (the default), csv, or ics (an iCalendar file, RFC 5545)\n"
    "      --mail ADDRESS     mail the list to ADDRESS (repeat for more; one message each)\n"
    "      --mail-responsible mail each responsibility that has an address its own actions\n"
    "      --new-only         report an action once for each due date, and once more when it\n"
    "                         is overdue, however often and from however many machines this\n"
    "                         runs; what was reported is kept in the register\n"
    "      --today DATE       count from DATE (yyyy-mm-dd) instead of today\n"
    "      --set-address RESPONSIBILITY=ADDRESS\n"
    "                         keep the address of a responsibility (an empty one removes it)\n"
    "      --addresses        list the responsibilities' addresses and exit\n"
    "  -h, --help             show this help and exit\n"
    "  -v, --version          show the version and exit\n"
    "\n"
    "Exit status: 0 when nothing is overdue, 3 when something is (whether or not --new-only\n"
    "left it out), 1 when the register could not be read or a mail could not be sent (then\n"
    "nothing is marked as reported), 2 for a wrong command line.\n"
    "\n"
    "To be reminded every morning at seven, add this line with crontab -e:\n"
    "    0 7 * * * ostrel-remind --new-only --mail you@example.org\n"
    "or, with systemd, write the options into ~/.config/ostrel/remind.conf (OPTIONS=...) and run\n"
    "    systemctl --user enable --now ostrel-remind.timer\n";

// Returns the status so that main can report and leave in one statement. The message goes to
// stderr, which keeps a csv or ics list redirected from stdout free of it.
int usage(const QString& why) {
    std::fprintf(stderr, "ostrel-remind: %s (see ostrel-remind --help)\n", qUtf8Printable(why));
    return Usage;
}

int fail(const QString& why) {
    std::fprintf(stderr, "ostrel-remind: %s\n", qUtf8Printable(why));
    return Failed;
}

// Writes by length and not as a C string, so the bytes go out as they are. The result isn't
// checked here: remind looks at the state of stdout once, after the whole list is written.
void print(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// Turns the optional argument into what RegisterOpener is given. A server name is returned
// untouched, before QFileInfo could treat it as a path; a folder such as /srv/lab becomes
// /srv/lab/ostrel.mdb; any other name is taken as a file, whether or not it exists, since main
// tests that afterwards.
QString registerPath(const QStringList& positional) {
    if (positional.isEmpty()) return ProgramFolder::databasePath();
    const QString name = positional.first();
    if (ServerRegister::isServer(name)) return name;
    const QFileInfo info(name);
    return info.isDir() ? info.filePath() + QDir::separator() + QStringLiteral("ostrel.mdb")
                        : info.filePath();
}

// One message to send: its address and the actions it reports.
struct Message {
    QString address;
    std::vector<DueAction> actions;
};

// Builds the messages in two parts: one with the full list for each address in to, then, when book
// is not null, one for each responsibility address with just its own actions. Responsibilities
// that share an address share one message. With 5 actions, one --mail address and two
// responsibilities at two other addresses owning 2 and 1 of them, three messages come out, holding
// 5, 2 and 1 actions.
std::vector<Message> messages(const std::vector<DueAction>& actions, const QStringList& to,
                              const ReminderAddresses::Book* book) {
    std::vector<Message> out;
    for (const QString& address : to) out.push_back({address, actions});
    if (!book) return out;
    std::map<QString, std::vector<DueAction>> own;
    for (const DueAction& a : actions) {
        const QString address = ReminderAddresses::find(*book, a.operative);
        // An action whose responsibility has no address is left out of this part. An address
        // already in to is skipped because its message lists the action anyway.
        if (!address.isEmpty() && !to.contains(address)) own[address].push_back(a);
    }
    // The map has gathered the actions under their address, so each list can be moved out whole;
    // the binding has to be a non-const reference for that.
    for (auto& [address, list] : own) out.push_back({address, std::move(list)});
    return out;
}

struct Options {
    // Stays 7 unless --days is given; main lets through 0 to 36500 only.
    int days = 7;
    DueActions::Order order = DueActions::Order::DueDate;
    QString format = QStringLiteral("text");
    QStringList mail;
    bool mailResponsible = false;
    bool newOnly = false;
    // A default QDate is invalid, so main must fill this in and check it before remind runs.
    QDate today;
};

// Reads the actions, claims the new ones if asked, delivers them by one of two routes, printing or
// mail, and then settles the claim. Each route that claimed must reach SentMarks::settle with the
// actions split into delivered and undelivered, also when delivery fails.
int remind(Connection& db, const QString& path, const Options& o) {
    const std::vector<DueAction> window = DueActions::read(db, o.today, o.days, o.order);
    // Counted from the whole window and not from the claimed actions, so an overdue action that
    // was reported on an earlier run still gives status 3 although nothing is listed for it.
    const int status = Digest::overdueCount(window) > 0 ? Overdue : Done;
    // With --new-only, what this run reports is claimed first, so that a run on another machine
    // at the same time does not report it too.
    const std::vector<DueAction> actions = o.newOnly ? SentMarks::claim(db, window) : window;

    if (o.mail.isEmpty() && !o.mailResponsible) {
        if (o.format == QLatin1String("csv"))
            print(Digest::csv(actions));
        else if (o.format == QLatin1String("ics"))
            print(IcsCalendar::write(actions, path, o.today));
        else
            print(Digest::text(actions, o.today, o.days).toUtf8());
        // What could not be written was not reported.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            // stdout is buffered, so a full disk or a closed pipe may show only at the flush;
            // ferror catches a write that failed before it. The done list is empty here and all
            // claimed actions go in as undelivered.
            if (o.newOnly) SentMarks::settle(db, {}, actions, o.today);
            return fail(
                QStringLiteral("the list could not be written out; nothing is marked as "
                               "reported"));
        }
        // Comes after the flush, as until then the list may still sit in the buffer and be lost.
        if (o.newOnly) SentMarks::settle(db, actions, {}, o.today);
        return status;
    }

    // The address book is read from the register only when --mail-responsible needs it; otherwise
    // an empty one stands in and messages gets a null pointer.
    const ReminderAddresses::Book book =
        o.mailResponsible ? ReminderAddresses::book(db) : ReminderAddresses::Book();
    const std::vector<Message> mails =
        messages(actions, o.mail, o.mailResponsible ? &book : nullptr);
    // An action is marked only when every message that reports it was taken by sendmail.
    std::set<qint64> failed, reported;
    QStringList faults;
    int sent = 0;
    for (const Message& m : mails) {
        // An address from --mail has a message even when the list is empty, because nothing is due
        // or all of it was reported before. Such a message is not sent and counts neither as sent
        // nor as failed.
        if (m.actions.empty()) continue;
        const QString subject = Digest::heading(m.actions, o.today, o.days);
        // An empty string from send means that the message was taken; any other text is the reason
        // it was not, and the loop goes on with the next address.
        const QString fault = Sendmail::send(
            m.address,
            MailMessage::compose(m.address, subject, Digest::text(m.actions, o.today, o.days)));
        // One action can stand in several messages, so its id can end up in both sets.
        for (const DueAction& a : m.actions) (fault.isEmpty() ? reported : failed).insert(a.id);
        if (fault.isEmpty())
            ++sent;
        else
            faults << fault;
    }
    std::vector<DueAction> done, undone;
    // Failure outweighs success. If action 12 went to two addresses and one message failed, 12 is
    // in both sets and lands in undone. An action that no message carried, as with
    // --mail-responsible and a responsibility without an address, is in neither set and is undone
    // too.
    for (const DueAction& a : actions)
        (reported.count(a.id) && !failed.count(a.id) ? done : undone).push_back(a);
    if (o.newOnly) SentMarks::settle(db, done, undone, o.today);
    // Printed after the marks are settled, so the register is already up to date when the faults
    // are listed.
    for (const QString& f : faults) std::fprintf(stderr, "ostrel-remind: %s\n", qUtf8Printable(f));
    // One failed message is enough for status 1, which then takes the place of 3 even if something
    // is overdue. With two messages sent and one failed, the text says 1 of 3.
    if (!faults.isEmpty()) {
        std::fprintf(stderr,
                     "ostrel-remind: %d of %d messages could not be sent; the actions in them "
                     "are not marked as reported.\n",
                     int(faults.size()), sent + int(faults.size()));
        return Failed;
    }
    std::printf("ostrel-remind: %d message%s sent, %d action%s reported.\n", sent,
                sent == 1 ? "" : "s", int(done.size()), done.size() == 1 ? "" : "s");
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    // Built on the parser before the other options are added, and asked for its answer only once
    // the command line is parsed.
    const ostrel::tools::ToolOptions standard(parser);
    const QCommandLineOption daysOption("days", "", "N"), byOption("by", "", "ORDER"),
        formatOption("format", "", "FORMAT"), mailOption("mail", "", "ADDRESS"),
        responsibleOption("mail-responsible"), newOnlyOption("new-only"),
        todayOption("today", "", "DATE"), setAddressOption("set-address", "", "ENTRY"),
        addressesOption("addresses");
    parser.addOptions({daysOption, byOption, formatOption, mailOption, responsibleOption,
                       newOnlyOption, todayOption, setAddressOption, addressesOption});
    // parse returns false on a bad command line, where process would end the program itself with a
    // status of its own; this way it becomes status 2.
    if (!parser.parse(app.arguments())) return usage(parser.errorText());
    // Answered ahead of the checks below, so a request for help isn't refused because another
    // option has a wrong value.
    if (standard.answered(kHelp, "ostrel-remind")) return Done;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) return usage(QStringLiteral("name one register at most"));

    Options o;
    if (parser.isSet(daysOption)) {
        bool ok = false;
        // toInt gives 0 for text that is not a number, and 0 is a valid choice here, so ok has to
        // be tested as well as the range.
        o.days = parser.value(daysOption).toInt(&ok);
        if (!ok || o.days < 0 || o.days > 36500)
            return usage(QStringLiteral("--days takes a whole number of days from 0 to 36500"));
    }
    // Without --by the value is empty and the order from Options stands; due is accepted and
    // changes nothing.
    const QString by = parser.value(byOption);
    if (by == QLatin1String("item"))
        o.order = DueActions::Order::Item;
    else if (by == QLatin1String("action"))
        o.order = DueActions::Order::Action;
    else if (!by.isEmpty() && by != QLatin1String("due"))
        return usage(QStringLiteral("--by takes due, item or action"));
    if (parser.isSet(formatOption)) o.format = parser.value(formatOption);
    if (!QStringList{"text", "csv", "ics"}.contains(o.format))
        return usage(QStringLiteral("--format takes text, csv or ics"));
    o.mail = parser.values(mailOption);
    for (const QString& address : o.mail)
        if (!MailMessage::isAddress(address))
            return usage(QStringLiteral("%1 is not an e-mail address").arg(address));
    o.mailResponsible = parser.isSet(responsibleOption);
    // Testing the value and not the presence of --format lets an explicit --format text go
    // together with mail.
    if ((!o.mail.isEmpty() || o.mailResponsible) && o.format != QLatin1String("text"))
        return usage(QStringLiteral("mail is sent as text; --format goes with printing only"));
    o.newOnly = parser.isSet(newOnlyOption);
    // The date is worked out once and handed down in Options, so the window, the headings and the
    // marks of a run agree even if it passes midnight. Text that gives no valid date is caught by
    // the check below.
    o.today =
        parser.isSet(todayOption) ? ShortDate::fromIso(parser.value(todayOption)) : Clock::today();
    if (!o.today.isValid()) return usage(QStringLiteral("--today takes a date as yyyy-mm-dd"));

    const QString path = registerPath(positional);
    try {
        // Only a file can be looked for beforehand; a server register goes straight to the opener.
        if (!ServerRegister::isServer(path) && !QFileInfo::exists(path))
            return fail(
                QStringLiteral("there is no register %1").arg(QDir::toNativeSeparators(path)));
        Connection db = RegisterOpener::open(path);
        // Setting addresses ends the run, so no actions are read or reported, and --addresses on
        // the same command line has no effect.
        if (parser.isSet(setAddressOption)) {
            for (const QString& entry : parser.values(setAddressOption)) {
                // The first equals sign divides the entry, so a responsibility can't contain one
                // but the address can. Spaces around both parts are dropped. Without a sign eq is
                // -1, and with nothing before it 0; both are refused. An entry ending in the sign
                // gives the empty address that removes the old one.
                const qsizetype eq = entry.indexOf(QLatin1Char('='));
                const QString operative = entry.left(eq).trimmed();
                const QString address = entry.mid(eq + 1).trimmed();
                if (eq <= 0 || operative.isEmpty() ||
                    (!address.isEmpty() && !MailMessage::isAddress(address)))
                    return usage(
                        QStringLiteral("--set-address takes RESPONSIBILITY=ADDRESS, not %1")
                            .arg(entry));
                ReminderAddresses::set(db, operative, address);
            }
            return Done;
        }
        if (parser.isSet(addressesOption)) {
            // One responsibility a line, with a tab before its address.
            for (const ReminderAddresses::Entry& e : ReminderAddresses::all(db))
                std::printf("%s\t%s\n", qUtf8Printable(e.operative), qUtf8Printable(e.address));
            return Done;
        }
        return remind(db, path, o);
    } catch (const EngineError& e) {
        return fail(e.text());
    }
}
