#pragma once
// One ruzdb command as a record: its usage, what it takes after DIR, what the
// folder must hold, whether it reads or writes the logbook, and what a
// failure leaves. The runner (runner.h) does, from the record, what every
// command does alike: the folder check, the guard of the files it writes, the
// lock, and telling a failure; the command itself makes sense of its
// arguments and does its work.

#include "arguments.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>
#include <variant>

namespace ruz {
class Settings;
namespace db {
class Database;
}
}  // namespace ruz

namespace ruzdb {

// ruzdb's two streams: what a command did on out, why it failed on err.
struct Console {
    QTextStream& out;
    QTextStream& err;
    bool verbose;  // --verbose: also what the database said
};

// What became of the logbook when a command fails, told after the reason.
inline const QString nothingCreated = QStringLiteral("No logbook was created.");
inline const QString logbookAsItWas = QStringLiteral("The logbook is as it was.");
inline const QString backupAsItWas = QStringLiteral("The logbook and its backup are as they were.");
inline const QString nothingWritten = QStringLiteral("Nothing was written; the logbook is as it was.");

// The logbook a command works on, its folder found fine and its lock held
// (a command that writes) or its file opened for reading (one that reads).
class Logbook {
public:
    Logbook(const QString& folder, std::unique_ptr<ruz::db::Database> reading);
    ~Logbook();

    const QString& folder() const { return m_folder; }
    // The settings of ruz.ini, or their defaults: only `create` writes ruz.ini.
    ruz::Settings settings() const;
    // A reading command: the file as opened for reading. A writing one: the
    // logbook opened as ruz opens it (one of an earlier version is upgraded),
    // on first use.
    ruz::db::Database& database();

private:
    QString m_folder;
    std::unique_ptr<ruz::db::Database> m_database;
};

// A file a command is to write, which must not be one the logbook folder owns.
struct OutputFile {
    QString path;
    QString kind;  // "PDF file", for the refusal
};

// What a command's arguments ask for, once they make sense.
struct Job {
    QList<OutputFile> outputs = {};
    std::function<void()> beforeLock = {};  // optional: reading a file the command needs besides the logbook
    std::function<int(Logbook&, Console&)> work = {};
};

// Arguments that do not make sense: exit status 2 with the usage (why says
// what is wrong), or status 1 with why alone.
struct Refusal {
    int exitCode;
    QString why;
};
inline Refusal usageError(const QString& why)
{
    return {2, why};
}
inline Refusal refusal(const QString& why)
{
    return {1, why};
}

using Request = std::variant<Job, Refusal>;

struct Command {
    enum class Folder {
        HoldsLogbook,  // DIR must hold log.mdb
        HoldsLogbookOrBackup,  // a restore puts a lost logbook back: a backup will do
        MadeWhenMissing,  // create
    };
    // Writes: under the logbook's lock, or not at all. Reads: under the lock
    // when it is free, else beside the program that holds it or on read-only media.
    enum class Access { Reads, Writes };

    QString name;
    QString synopsis;  // "ruzdb backup DIR [--keep N]"
    QStringList description;  // the usage's lines beside or below the synopsis
    ArgumentSpec arguments = {};
    Folder folder;
    Access access;
    bool draws;  // fonts for applications and charts: a GUI application, offscreen
    QString afterFailure;  // empty: a failure tells only its reason (the check tells what it found)
    Request (*request)(const Arguments&);
};

}  // namespace ruzdb
