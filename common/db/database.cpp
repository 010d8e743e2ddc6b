/*
 * Opens, keys and drives an encrypted SQLite logbook, and turns the engine's refusals into DbError
 * with words for the user and the technical detail beside them. A connection comes from
 * Database::open or Database::create, which give it the key and the cipher format before anything
 * else is done with it. Statements are then prepared on it, bound, stepped and read by column;
 * their failures go through Database::fail to refusal. Transactions nest: only the outermost
 * begins and commits, and a part that ends uncommitted sets a flag on the shared Database that
 * makes the outer commit fail.
 */
#include "database.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>
#include <QCoreApplication>

namespace ruz::db {

namespace {

QString sqliteMessage(sqlite3* handle, int rc)
{
    // Without a handle, as when the engine had no memory for one, only the general text of the
    // code can be told.
    if (handle)
        return QString::fromUtf8(sqlite3_errmsg(handle));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

DbError::Kind kindOf(int rc)
{
    // The low byte is the primary code, so plain and extended codes reach the same case:
    // SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xff = 19, SQLITE_CONSTRAINT.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT: return DbError::Kind::Constraint;
    case SQLITE_NOTADB: return DbError::Kind::NotADatabase;
    case SQLITE_CORRUPT: return DbError::Kind::NotADatabase;
    case SQLITE_READONLY: return DbError::Kind::ReadOnly;
    case SQLITE_IOERR: return DbError::Kind::Io;
    // Busy, locked, full and out-of-memory errors end here too; refusal() tells them apart in the
    // message, not in the kind.
    default: return DbError::Kind::Sql;
    }
}

// The part of an engine message after "...constraint failed: ", the table
// and column ("RUZ.RUZ") or the rule's name (a CHECK constraint's).
QString constraintSubject(const QString& detail)
{
    // colon is where "failed: " begins, and its 8 characters are skipped: "UNIQUE constraint
    // failed: LOG.nr" leaves "LOG.nr". A text without these words gives an empty subject.
    const qsizetype colon = detail.indexOf(QLatin1String("failed: "));
    return colon < 0 ? QString() : detail.mid(colon + 8).trimmed();
}

// What the user is told when the database refuses some work: what went wrong,
// in words. The statement and the engine's own words are kept as the error's
// detail for whoever looks into it; a user cannot act on them.
// systemError: the errno of the failed read or write, which tells a full
// disk (or a file grown past its limit) from a failing one.
DbError refusal(int rc, const QString& what, const QString& detail, const QString& path, int systemError)
{
    // arg() with several texts fills all places in one pass, so a %1 inside the SQL or the path
    // stays as it is.
    const QString technical = QStringLiteral("%1 in %2: %3").arg(what, path, detail);
    const QString subject = constraintSubject(detail);
    QString message;
    const QString diskFull =
        QCoreApplication::translate("ruz::db::Database",
                                    "The disk of the logbook %1 is full; nothing more could be written.")
            .arg(path);
    // The whole code is looked at first, because the kinds of constraint differ only in their
    // extended codes. What is not listed there goes to the inner switch, which knows the primary
    // codes.
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        // The subject "LOG.nr" is told as table LOG and column nr; a subject without a dot names
        // no column and gets the general words.
        message = subject.contains(QLatin1Char('.'))
                      ? QCoreApplication::translate(
                            "ruz::db::Database",
                            "The table %1 already has a row with this %2, and each row needs its own; "
                            "nothing was written.")
                            .arg(subject.section(QLatin1Char('.'), 0, 0), subject.section(QLatin1Char('.'), 1))
                      : QCoreApplication::translate(
                          "ruz::db::Database",
                          "The logbook already has a row with this value, and each row needs its own; "
                          "nothing was written.");
        break;
    case SQLITE_CONSTRAINT_NOTNULL:
        message =
            QCoreApplication::translate("ruz::db::Database", "%1 cannot be empty; nothing was written.").arg(subject);
        break;
    case SQLITE_CONSTRAINT_TRIGGER:  // a trigger's own words, RAISE(ABORT, '...')
        // The text of a RAISE comes without "failed: " before it, so subject is empty here and the
        // whole detail is shown.
        message = QCoreApplication::translate("ruz::db::Database",
                                              "The logbook refused the change: %1; nothing was written.")
                      .arg(detail);
        break;
    case SQLITE_CONSTRAINT_CHECK:
        // The logbook's rules are named in words ("LOG.loc takes at most 30 characters").
        message = subject.isEmpty()
                      ? QCoreApplication::translate("ruz::db::Database",
                                                    "The logbook refused a value; nothing was written.")
                      : QCoreApplication::translate("ruz::db::Database",
                                                    "The logbook refused a value: %1; nothing was written.")
                            .arg(subject);
        break;
    default:
        switch (rc & 0xff) {
        case SQLITE_CONSTRAINT:
            message = QCoreApplication::translate("ruz::db::Database",
                                                  "The logbook refused the change; nothing was written.");
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            message = QCoreApplication::translate("ruz::db::Database",
                                                  "The logbook %1 is in use by another program; try again in a moment.")
                          .arg(path);
            break;
        case SQLITE_READONLY:
            message = QCoreApplication::translate(
                          "ruz::db::Database", "The logbook %1 cannot be written: the file or its folder is read-only.")
                          .arg(path);
            break;
        case SQLITE_FULL: message = diskFull; break;
        case SQLITE_IOERR:
            message = systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG
                          ? diskFull
                          : QCoreApplication::translate(
                                "ruz::db::Database",
                                "The logbook %1 could not be read or written: the disk reported an error.")
                                .arg(path);
            break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            message = QCoreApplication::translate("ruz::db::Database", "The logbook %1 is damaged.").arg(path);
            break;
        case SQLITE_NOMEM:
            message = QCoreApplication::translate("ruz::db::Database",
                                                  "There was not enough memory for the work on the logbook %1.")
                          .arg(path);
            break;
        case SQLITE_ERROR:
            // The few engine messages that name no statement are said in words too.
            if (detail.startsWith(QLatin1String("no such table: "))) {
                // "no such table: " is 15 characters long, so mid(15) leaves the bare table name;
                // for columns it is 16.
                message = QCoreApplication::translate("ruz::db::Database", "The logbook %1 has no table %2.")
                              .arg(path, detail.mid(15));
                break;
            }
            if (detail.startsWith(QLatin1String("no such column: "))) {
                message = QCoreApplication::translate("ruz::db::Database", "The logbook %1 has no column %2.")
                              .arg(path, detail.mid(16));
                break;
            }
            // The general error code says nothing of space, so the engine's words decide.
            if (detail.contains(QLatin1String("disk is full"))) {
                message = QCoreApplication::translate(
                              "ruz::db::Database", "The disk of the logbook %1 is full; nothing more could be written.")
                              .arg(path);
                break;
            }
            // Other SQL errors, a syntax error for one, get the general message with its number;
            // the statement itself is in the technical detail.
            [[fallthrough]];
        default:
            message = QCoreApplication::translate(
                          "ruz::db::Database", "The logbook %1 could not do the work asked of it (database error %2).")
                          .arg(path)
                          .arg(rc);
        }
    }
    return DbError(kindOf(rc), message, technical);
}

// The name of the file a connection has open, for messages that have no Database yet.
QString fileOf(sqlite3* handle)
{
    const char* name = sqlite3_db_filename(handle, "main");
    return name ? QString::fromUtf8(name) : QString();
}

// A connection that could not be made ready: closed, and the cause told.
[[noreturn]] void failOpening(sqlite3* handle, int rc, const QString& what, const QString& path)
{
    // The error is built before the close, since both the message and the errno are read from the
    // handle.
    const DbError error = refusal(rc, what, sqliteMessage(handle, rc), path, sqlite3_system_errno(handle));
    sqlite3_close(handle);
    throw error;
}

// Gives the connection its key and the cipher format; closes it and throws when either is refused.
void keyConnection(sqlite3* handle, const QString& password, const QString& path)
{
    // SQLCipher refuses an empty key and would leave the file unencrypted.
    if (password.isEmpty()) {
        // Every failure in this function closes the handle before it throws, so a caller must not
        // close it again.
        sqlite3_close(handle);
        throw DbError(DbError::Kind::WrongPassword,
                      QCoreApplication::translate("ruz::db::Database",
                                                  "The logbook %1 cannot be opened: the password is empty.")
                          .arg(path));
    }
    const QByteArray key = password.toUtf8();
    // SQLITE_OK does not mean that the password is right: the key is only tried when the first
    // page is read.
    const int rc = sqlite3_key(handle, key.constData(), int(key.size()));
    if (rc != SQLITE_OK)
        failOpening(handle, rc, QStringLiteral("Cannot set the key"), path);
    // The format has its place between the key and the first read, because it settles how the
    // pages are decrypted.
    try {
        Database::applyCipherFormat(handle);
    } catch (...) {
        sqlite3_close(handle);
        throw;
    }
}

}  // namespace

// ---------------------------------------------------------------- Statement

Statement::Statement(Database& db, const QString& sql) : m_db(&db)
{
    const QByteArray text = sql.toUtf8();
    // Only the first statement of the text is compiled, as no tail is asked for; several
    // statements in one text belong in Database::exec.
    const int rc = sqlite3_prepare_v2(db.handle(), text.constData(), text.size(), &m_stmt, nullptr);
    // When preparing fails the engine leaves m_stmt null, so nothing has to be released although
    // the destructor of a half-built object does not run.
    if (rc != SQLITE_OK)
        db.fail(rc, QStringLiteral("Cannot prepare \"%1\"").arg(sql));
}

Statement::~Statement()
{
    // Finalizing null does nothing, so a moved-from Statement can be destroyed like any other.
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt)
{
    // Emptied so that only one of the two objects finalizes the statement.
    other.m_stmt = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    // Assigning an object to itself would otherwise finalize the statement and then go on using
    // it.
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        other.m_stmt = nullptr;
    }
    return *this;
}

// A bind is refused when the index lies outside the statement's parameters, which count from 1, or
// when the statement was stepped and not reset since. Both become a DbError here.
void Statement::check(int rc) const
{
    if (rc != SQLITE_OK)
        m_db->fail(rc, QStringLiteral("Cannot bind a value"));
}

Statement& Statement::bind(int index, const QVariant& value)
{
    if (value.isNull())
        return bindNull(index);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return bindInt(index, value.toLongLong());
    case QMetaType::Double: check(sqlite3_bind_double(m_stmt, index, value.toDouble())); return *this;
    // Other types are stored as the text QVariant makes of them; where that is empty, NULL is
    // stored.
    default: return bindText(index, value.toString());
    }
}

Statement& Statement::bindText(int index, const QString& text)
{
    // An empty text is stored as NULL: such columns must be looked for with IS NULL, because "= ?"
    // bound to an empty text matches no row. textAt() gives an empty text back.
    if (text.isEmpty())
        return bindNull(index);
    // Most texts are short and ASCII: those go through a buffer on the stack,
    // the engine copying them (an import binds millions).
    constexpr qsizetype shortText = 64;
    if (text.size() <= shortText) {
        char ascii[shortText];
        qsizetype length = 0;
        for (const QChar c : text) {
            if (c.unicode() >= 0x80)
                break;
            ascii[length++] = char(c.unicode());
        }
        // Equal only when no character stopped the loop. For "Zoë" it stops at length 2 of 3, and
        // the whole text goes through the UTF-8 conversion below.
        if (length == text.size()) {
            check(sqlite3_bind_text(m_stmt, index, ascii, int(length), SQLITE_TRANSIENT));
            return *this;
        }
    }
    const QByteArray utf8 = text.toUtf8();
    // utf8 is gone when this method returns, so the engine must take its own copy.
    check(sqlite3_bind_text(m_stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bindInt(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_stmt, index, value));
    return *this;
}

Statement& Statement::bindNull(int index)
{
    check(sqlite3_bind_null(m_stmt, index));
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString sql = QString::fromUtf8(sqlite3_sql(m_stmt));
    // Ends the failed run so that the statement holds no lock. The connection keeps telling the
    // same failure, which fail() reads next.
    sqlite3_reset(m_stmt);
    // fail() always throws, so no value is returned on this path.
    m_db->fail(rc, QStringLiteral("Cannot run \"%1\"").arg(sql));
}

void Statement::run()
{
    // Rows are thrown away; a statement has done its work only when it was stepped to the end.
    while (step()) {}
}

void Statement::reset()
{
    // sqlite3_reset repeats the failure of the last step, which step() has told already.
    sqlite3_reset(m_stmt);
    // The engine's reset keeps the bound values. Clearing them makes a parameter that is not bound
    // the next time NULL instead of the value of the run before.
    sqlite3_clear_bindings(m_stmt);
}

// Nullopt means that there was no row; an SQL NULL in the first row comes back as 0. The reset
// also clears the bindings, so parameters must be bound again before the next call.
std::optional<qint64> Statement::firstInt()
{
    std::optional<qint64> value;
    if (step())
        value = intAt(0);
    reset();
    return value;
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

bool Statement::isNull(int column) const
{
    // Ask this before the column is read as another type: the engine may convert the value in
    // place, and its type is undefined afterwards.
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 Statement::intAt(int column) const
{
    // NULL reads as 0 and a text as its leading number, "12a" as 12; isNull() tells a NULL from a
    // stored 0.
    return sqlite3_column_int64(m_stmt, column);
}

QString Statement::textAt(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // The length is asked after the text, because the conversion to UTF-8 settles it. Passing it
    // on keeps a text with a zero byte in it whole; NULL gives a null QString.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)) : QString();
}

QByteArray Statement::bytesAt(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // Nothing is copied: the bytes belong to the engine and last only until the next step, the
    // reset or the end of the statement. Whoever keeps them longer must make a deep copy.
    return text ? QByteArray::fromRawData(text, sqlite3_column_bytes(m_stmt, column)) : QByteArray();
}

QVariant Statement::valueAt(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(intAt(column));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, column));
    // Blobs come this way too and are read as UTF-8 text.
    default: return QVariant(textAt(column));
    }
}

// ----------------------------------------------------------------- Database

Database::Database(sqlite3* handle, const QString& path) : m_handle(handle), m_path(path) {}

Database::~Database()
{
    // The cached statements go first, as each of them would keep the connection alive beyond the
    // close below.
    m_cache.clear();
    // A dataset still holding a statement keeps the connection until it lets go.
    sqlite3_close_v2(m_handle);
}

// schema names the database within the connection, so an attached file can get the same format, as
// the compaction does with "compacted". The name is put into the SQL as it is and must be a plain
// identifier.
void Database::applyCipherFormat(sqlite3* handle, const char* schema)
{
    // SQLCipher 3 ignores cipher_compatibility; SQLCipher 4 needs it to keep
    // reading and writing the version-3 format of existing logbooks. The
    // larger page makes a full scan of LOG about twice as fast.
    const QString sql = QStringLiteral("PRAGMA %1.cipher_compatibility = 3; PRAGMA %1.cipher_page_size = 4096;")
                            .arg(QLatin1String(schema));
    char* error = nullptr;
    const int rc = sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // Copied before sqlite3_free, since the engine allocated the message.
        const QString detail = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(error);
        // The handle stays open here; whoever owns it closes it, as keyConnection does.
        throw refusal(rc, QStringLiteral("Cannot set the cipher format \"%1\"").arg(sql), detail, fileOf(handle),
                      sqlite3_system_errno(handle));
    }
}

// ReadWrite insists on a writable file and folder, AsItIs opens the file as immutable even when it
// could be written, and any other access writes where it may and else only reads. Once the engine
// has opened the file, each failure closes the handle before the throw; on success the returned
// Database owns it.
std::unique_ptr<Database> Database::open(const QString& path, const QString& password, Access access, Threads threads)
{
    const QFileInfo file(path);
    if (!file.exists())
        throw DbError(DbError::Kind::MissingFile,
                      QCoreApplication::translate("ruz::db::Database", "The logbook %1 does not exist.").arg(path));
    if (!file.isFile())
        throw DbError(DbError::Kind::NotADatabase,
                      QCoreApplication::translate("ruz::db::Database", "%1 is not a logbook file.").arg(path));
    // SQLite writes a journal beside the file: the folder must be writable too.
    const QString folder = file.absolutePath();
    const bool writable = ::access(QFile::encodeName(path).constData(), R_OK | W_OK) == 0
                          && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
    const bool opensForWriting = writable && access != Access::AsItIs;
    if (!writable && access == Access::ReadWrite)
        throw DbError(DbError::Kind::ReadOnly,
                      QCoreApplication::translate(
                          "ruz::db::Database", "The logbook %1 cannot be written: the file or its folder is read-only.")
                          .arg(path));
    // A writable file has passed the read test above and ReadWrite has thrown already, so this
    // stops only openings for reading.
    if (::access(QFile::encodeName(path).constData(), R_OK) != 0)
        throw DbError(DbError::Kind::ReadOnly,
                      QCoreApplication::translate("ruz::db::Database",
                                                  "The logbook %1 cannot be read: you may not read it.")
                          .arg(path));

    sqlite3* handle = nullptr;
    // immutable: no journal is looked for, no lock taken.
    const QByteArray name = access == Access::AsItIs
                                ? QUrl::fromLocalFile(file.absoluteFilePath()).toEncoded() + "?immutable=1"
                                : QFile::encodeName(path);
    // SQLITE_OPEN_URI makes the engine read name as a URL. toEncoded() has escaped any ? or # in
    // the path, so only immutable=1 is taken as a parameter. With Threads::One the engine does no
    // locking between threads: the connection must not be used by two at once.
    const int flags = (opensForWriting            ? SQLITE_OPEN_READWRITE
                       : access == Access::AsItIs ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                                                  : SQLITE_OPEN_READONLY)
                      | (threads == Threads::One ? SQLITE_OPEN_NOMUTEX : 0);
    const int rc = sqlite3_open_v2(name.constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = sqliteMessage(handle, rc);
        // The engine may give a handle even when opening fails, so it is closed here; closing null
        // does nothing.
        sqlite3_close(handle);
        throw DbError(
            kindOf(rc),
            QCoreApplication::translate("ruz::db::Database", "The logbook %1 cannot be opened: %2").arg(path, message));
    }
    keyConnection(handle, password, path);
    // A reader such as "ruzdb check", or a connection playing back a killed
    // writer's journal, may hold the file for a moment: wait rather than fail,
    // from the first read on.
    if (const int timeout = sqlite3_busy_timeout(handle, 5000); timeout != SQLITE_OK)
        failOpening(handle, timeout, QStringLiteral("Cannot set the busy timeout"), path);

    // One read checks the key now rather than half-way through some later
    // command, and an empty file (which opens as an empty database) is no
    // logbook either: it has no QSO table. Preparing reads the schema, so
    // the key is tried there already; whatever fails is told as what it is.
    sqlite3_stmt* logTable = nullptr;
    int step = sqlite3_prepare_v2(handle, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'LOG'", -1,
                                  &logTable, nullptr);
    // After a good prepare, step becomes SQLITE_ROW when the table is there and SQLITE_DONE when
    // it is not. After a failed one it keeps the error, so one test below serves both.
    if (step == SQLITE_OK) {
        step = sqlite3_step(logTable);
        // Needed before any of the closes below, since sqlite3_close refuses a connection that
        // still has statements.
        sqlite3_finalize(logTable);
    }
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        // Extended codes are switched on only further down, so step holds just the primary code;
        // this call gives the full one regardless.
        const int extended = sqlite3_extended_errcode(handle);
        if (extended == SQLITE_READONLY_ROLLBACK) {
            sqlite3_close(handle);
            throw DbError(DbError::Kind::ReadOnly,
                          QCoreApplication::translate(
                              "ruz::db::Database",
                              "The logbook %1 holds a change that was cut short and must be undone before it "
                              "can be read, but the file or its folder is read-only.")
                              .arg(path));
        }
        // A page decrypted with the wrong key looks like damage, so the two cannot be told apart
        // and the message names both.
        if ((step & 0xff) == SQLITE_NOTADB) {
            sqlite3_close(handle);
            throw DbError(DbError::Kind::WrongPassword,
                          QCoreApplication::translate("ruz::db::Database",
                                                      "The logbook %1 cannot be opened: the password is wrong, "
                                                      "or the file is not a logbook or is damaged.")
                              .arg(path));
        }
        failOpening(handle, extended, QStringLiteral("Cannot read the tables"), path);
    }
    if (step == SQLITE_DONE) {
        sqlite3_close(handle);
        throw DbError(
            DbError::Kind::NotADatabase,
            QCoreApplication::translate("ruz::db::Database", "%1 is not a logbook: it has no QSO table.").arg(path));
    }
    // From here on calls return extended codes, which refusal() needs to tell a unique rule from a
    // CHECK or a trigger.
    sqlite3_extended_result_codes(handle, 1);
    // Every page read is decrypted; keeping more of them decrypted makes the
    // QSO lists of busy DOKs come back at once. Memory is taken only as pages are read.
    if (sqlite3_exec(handle, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr) != SQLITE_OK)
        failOpening(handle, sqlite3_extended_errcode(handle), QStringLiteral("Cannot run \"PRAGMA cache_size\""), path);
    return std::unique_ptr<Database>(new Database(handle, path));
}

std::unique_ptr<Database> Database::create(const QString& path, const QString& password)
{
    // SQLITE_OPEN_CREATE would open an existing file without complaint, so this is asked first.
    if (QFileInfo::exists(path))
        throw DbError(DbError::Kind::Io,
                      QCoreApplication::translate("ruz::db::Database", "%1 exists already.").arg(path));
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = sqliteMessage(handle, rc);
        sqlite3_close(handle);
        throw DbError(kindOf(rc),
                      QCoreApplication::translate("ruz::db::Database", "%1 cannot be created: %2").arg(path, message));
    }
    // A logbook file is for its owner alone, whatever the umask; SQLite
    // gives its journals the same rights.
    if (::chmod(QFile::encodeName(path).constData(), 0600) != 0) {
        // errno is read before the close and the removal, either of which may change it.
        const QString why = QString::fromLocal8Bit(::strerror(errno));
        sqlite3_close(handle);
        QFile::remove(path);
        throw DbError(DbError::Kind::Io,
                      QCoreApplication::translate("ruz::db::Database", "%1 cannot be created: %2").arg(path, why));
    }
    // keyConnection has closed the handle when it throws, so only the file is left to remove.
    try {
        keyConnection(handle, password, path);
    } catch (const DbError&) {
        QFile::remove(path);  // created empty by the open, and ours alone: it did not exist
        throw;
    }
    sqlite3_extended_result_codes(handle, 1);
    // The file has a key but no tables yet; open() refuses it until a LOG table has been written.
    return std::unique_ptr<Database>(new Database(handle, path));
}

// Takes several statements parted by semicolons and stops at the first that fails. Those before it
// stay done unless a transaction surrounds them. Rows are not handed back.
void Database::exec(const QString& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(error);
        throw refusal(sqlite3_extended_errcode(m_handle), QStringLiteral("Cannot run \"%1\"").arg(sql), message, m_path,
                      sqlite3_system_errno(m_handle));
    }
}

// All callers with the same SQL share one statement: asking for it again resets it and clears its
// bindings, even in the middle of its rows. The reference must not be kept for later, because a
// call with other SQL may remove the entry.
Statement& Database::cached(const QString& sql)
{
    // Counts calls, not time; a higher number means used more recently.
    ++m_cacheClock;
    auto found = m_cache.find(sql);
    if (found != m_cache.end()) {
        found->second.lastUse = m_cacheClock;
        found->second.statement.reset();
        return found->second.statement;
    }
    // Makes room before the new entry goes in, so the cache does not grow beyond its limit.
    if (m_cache.size() >= statementCacheLimit) {
        // The statement used longest ago goes. Callers use a few statements
        // at once, each just asked for, so none of those is the one.
        auto oldest = m_cache.begin();
        for (auto entry = m_cache.begin(); entry != m_cache.end(); ++entry)
            if (entry->second.lastUse < oldest->second.lastUse)
                oldest = entry;
        m_cache.erase(oldest);
    }
    // Prepared before it enters the map: when the SQL is refused the constructor throws, and no
    // broken entry is left behind.
    Statement statement(*this, sql);
    return m_cache.emplace(sql, CachedStatement{std::move(statement), m_cacheClock}).first->second.statement;
}

qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_handle);
}

int Database::changes() const
{
    // Counts the rows of the last INSERT, UPDATE or DELETE, without those its triggers changed; a
    // SELECT in between leaves the number as it was.
    return sqlite3_changes(m_handle);
}

Database::WriteStamp Database::writeStamp()
{
    // Two counters are needed: the first grows with rows changed through this connection, the
    // second changes when another connection commits. Only stamps of the same connection can be
    // compared.
    return {qint64(sqlite3_total_changes(m_handle)),
            cached(QStringLiteral("PRAGMA data_version")).firstInt().value_or(-1)};
}

QString Database::lastErrorMessage() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_handle));
}

QStringList Database::texts(const QString& sql, int column)
{
    QStringList values;
    // A statement of its own rather than a cached one, so it cannot disturb rows a caller is still
    // reading with the same SQL.
    Statement statement = prepare(sql);
    while (statement.step())
        values << statement.textAt(column);
    return values;
}

// To be called right after the failure: the message and the errno are read from the connection,
// where the next engine call may replace them.
void Database::fail(int rc, const QString& what) const
{
    throw refusal(rc, what, lastErrorMessage(), m_path, sqlite3_system_errno(m_handle));
}

void Database::rekey(const QString& password)
{
    if (password.isEmpty())
        throw DbError(DbError::Kind::BadValue, QStringLiteral("An empty key would leave %1 unencrypted.").arg(m_path));
    const QByteArray key = password.toUtf8();
    // SQLCipher writes every page anew under the new key, so the time grows with the file and the
    // connection must be able to write.
    if (const int rc = sqlite3_rekey(m_handle, key.constData(), int(key.size())); rc != SQLITE_OK)
        fail(rc, QStringLiteral("Cannot change the key of %1").arg(m_path));
}

int Database::userVersion()
{
    Statement& statement = cached(QStringLiteral("PRAGMA user_version"));
    statement.step();
    const int version = int(statement.intAt(0));
    // Ends the read, as a statement left in the middle of its rows would keep a lock on the file.
    statement.reset();
    return version;
}

void Database::setUserVersion(int version)
{
    exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

// -------------------------------------------------------------- Transaction

CacheForWrite::CacheForWrite(Database& db, qint64 growthBytes) : m_db(db)
{
    const qint64 pages = db.prepare(QStringLiteral("PRAGMA page_count")).firstInt().value_or(0);
    const qint64 pageSize = db.prepare(QStringLiteral("PRAGMA page_size")).firstInt().value_or(0);
    // The size in KiB, kept between 64 MiB and 1 GiB. 50000 pages of 4096 bytes and a growth of
    // 10485760 bytes give (204800000 + 10485760) / 1024 = 210240.
    const qint64 kib = std::clamp<qint64>((pages * pageSize + growthBytes) / 1024, 65536, 1048576);
    // The minus sign makes SQLite read the number as KiB; without it, it would count pages.
    db.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kib));
}

CacheForWrite::~CacheForWrite()
{
    // Called directly and its result ignored, because exec() may throw and a destructor must not.
    sqlite3_exec(m_db.handle(), "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
}

// Autocommit is off exactly while a transaction is open, so 0 means that this one is a part of
// another.
Transaction::Transaction(Database& db) : m_db(db), m_nested(sqlite3_get_autocommit(db.handle()) == 0)
{
    if (m_nested)
        return;
    // Takes the write lock at once, so another writer is met here, after the busy timeout, and not
    // half-way through the work.
    m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    // Only the outermost transaction clears the flag, so a part that failed earlier within the
    // same work is not forgotten.
    m_db.m_partFailed = false;
}

Transaction::~Transaction()
{
    // Still open means that commit() was not reached or has thrown.
    if (!m_open)
        return;
    // A part cannot be rolled back alone, so it leaves a mark: the outer commit() then throws, and
    // the outer destructor rolls everything back. The ROLLBACK's result is ignored, since SQLite
    // may have rolled back by itself after an error such as a full disk.
    if (m_nested)
        m_db.m_partFailed = true;
    else
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    if (!m_nested) {
        // Thrown while m_open is still true, so the destructor rolls back the parts that did
        // succeed as well.
        if (m_db.m_partFailed)
            throw DbError(DbError::Kind::WrongState,
                          QCoreApplication::translate("ruz::db::Database",
                                                      "A part of the work on %1 failed; nothing of it was written.")
                              .arg(m_db.path()));
        // When COMMIT fails, exec() throws past the last line and the destructor rolls back.
        m_db.exec(QStringLiteral("COMMIT"));
    }
    // For a nested part this is all that happens: its changes reach the file only with the
    // outermost commit.
    m_open = false;
}

}  // namespace ruz::db
