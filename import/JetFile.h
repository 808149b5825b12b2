#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace ostrel::import {

class JetTable;

// An old Jet 3 or Jet 4 database file, read through the mdbtools library. Opening a file that is
// no Jet file throws store::EngineError (NotADatabase). What the library writes on the standard
// error output while it opens the file or a table is kept out of sight: the error says it once.
class JetFile {
public:
    explicit JetFile(const QString& path);
    ~JetFile();
    JetFile(const JetFile&) = delete;
    JetFile& operator=(const JetFile&) = delete;

    // By the first bytes of the file: the library is never handed a file that lacks them.
    static bool hasJetHeader(const QString& path);

    const QString& path() const { return path_; }
    QStringList tableNames() const;  // the user tables, as the file spells them
    // The table whose name matches without regard to case; nullptr when there is none.
    std::unique_ptr<JetTable> table(const QString& name) const;

private:
    QString path_;
    void* mdb_ = nullptr;  // MdbHandle
};

}  // namespace ostrel::import
