#pragma once
// One open, keyed SQLCipher database file, and the prepared statements run on it.

#include "dberror.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace ruz::db {

class Database;

// A prepared statement. Values are always bound, never pasted into the text.
// An empty text is bound as NULL: the logbook does not tell empty from null.
class Statement {
public:
    Statement() = default;
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const QVariant& value);  // 1-based
    Statement& bindText(int index, const QString& text);
    Statement& bindInt(int index, qint64 value);
    Statement& bindNull(int index);

    bool step();  // true while there is a row
    void run();  // step to the end, for statements without rows
    void reset();  // ready to run again, bindings cleared
    // The first column of the first row, if there is a row; reset afterwards,
    // so that a kept statement holds no read open.
    std::optional<qint64> firstInt();

    int columnCount() const;
    bool isNull(int column) const;
    qint64 intAt(int column) const;
    QString textAt(int column) const;  // "" for NULL
    // The column's UTF-8 bytes without a copy: valid until the next step or reset.
    QByteArray bytesAt(int column) const;
    QVariant valueAt(int column) const;  // null QVariant for NULL
    // The engine's statement, for reads that take each value as SQLite holds
    // it (its kind, its bytes) a million times over.
    sqlite3_stmt* handle() const { return m_stmt; }

private:
    void check(int rc) const;
    Database* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

class Database {
public:
    // What the opener will do with the file. Read: it only reads. Where the
    // file and its folder can be written the file is opened for writing all
    // the same, since only then can a change cut short by a killed writer be
    // undone before the read; on read-only media it is opened read-only.
    // AsItIs: only reads, the file exactly as its bytes are: a journal beside
    // it is never played back (a backup, whose bytes its digest vouches
    // for), and nothing else may write the file meanwhile.
    enum class Access { ReadWrite, Read, AsItIs };
    // Opens an existing logbook file. Throws DbError (MissingFile, ReadOnly,
    // WrongPassword, NotADatabase) and leaves the file untouched when it cannot.
    // Threads::One: the connection is used by one thread at a time, so SQLite
    // takes no mutex on each call (a third of the time of reading an index
    // entry by entry).
    enum class Threads { Any, One };
    static std::unique_ptr<Database> open(const QString& path, const QString& password,
                                          Access access = Access::ReadWrite, Threads threads = Threads::Any);
    // Creates a new, empty encrypted file; the file must not exist yet.
    static std::unique_ptr<Database> create(const QString& path, const QString& password);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return m_path; }

    // Runs one or more statements without parameters.
    void exec(const QString& sql);
    Statement prepare(const QString& sql) { return Statement(*this, sql); }
    // The texts of one column of every row a statement without parameters gives.
    QStringList texts(const QString& sql, int column = 0);
    // A prepared statement kept with the connection, reset and ready. At most
    // statementCacheLimit are kept; the one used longest ago goes first (the
    // texts of filters the user types are many, the statements in use few).
    // The reference holds until statementCacheLimit other texts were asked for.
    Statement& cached(const QString& sql);
    static constexpr size_t statementCacheLimit = 256;
    size_t cachedStatementCount() const { return m_cache.size(); }

    qint64 lastInsertId() const;
    int changes() const;
    // Where the file's writing stands: rows this connection changed and
    // commits of other connections. Two equal stamps mean no row was written
    // in between, so what was read before still holds.
    struct WriteStamp {
        qint64 own = -1;
        qint64 others = -1;
        bool operator==(const WriteStamp&) const = default;
    };
    WriteStamp writeStamp();
    QString lastErrorMessage() const;
    sqlite3* handle() const { return m_handle; }

    // Turns an SQLite result code into a DbError whose message says in words
    // what went wrong; what (the statement) and the engine's message go to
    // the error output only.
    [[noreturn]] void fail(int rc, const QString& what) const;

    // Encrypts every page anew under password, in place: only for a scratch
    // copy, which a kill may leave half done. Throws DbError; the key never
    // appears in its texts.
    void rekey(const QString& password);
    // The schema version the file says it has (PRAGMA user_version).
    int userVersion();
    void setUserVersion(int version);

    // Sets the cipher format of a keyed connection. Kept in one place so that
    // files written here stay readable when a newer SQLCipher is installed.
    // Throws DbError when the engine refuses it (e.g. no such attached schema).
    static void applyCipherFormat(sqlite3* handle, const char* schema = "main");

private:
    Database(sqlite3* handle, const QString& path);
    sqlite3* m_handle;
    QString m_path;
    struct CachedStatement {
        Statement statement;
        quint64 lastUse;
    };
    std::map<QString, CachedStatement> m_cache;
    quint64 m_cacheClock = 0;
    friend class Transaction;
    bool m_partFailed = false;  // a transaction inside the open one ended without commit
};

// BEGIN IMMEDIATE ... COMMIT; rolls back when left without commit(). Inside
// another transaction it is part of that one (no savepoint: those copy every
// page they touch, which an import of many QSOs cannot afford): its commit()
// leaves the writing to the outer one, and when it is left without commit()
// the outer one can no longer commit either: it is written whole or not at all.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    bool m_nested;
    bool m_open = true;
};

// A page cache that holds the logbook a long write grows it into, for as
// long as the object lives; then the connection's own 64 MB again. Past its
// cache every insert reads index pages back from the file (and decrypts
// them): at a million QSOs LOG's indexes alone outgrow 64 MB. At most 1 GB;
// memory is taken only as pages are read or written.
class CacheForWrite {
public:
    CacheForWrite(Database& db, qint64 growthBytes);
    ~CacheForWrite();
    CacheForWrite(const CacheForWrite&) = delete;
    CacheForWrite& operator=(const CacheForWrite&) = delete;

private:
    Database& m_db;
};

}  // namespace ruz::db
