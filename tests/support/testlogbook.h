#pragma once
// A fresh logbook in a temporary folder, opened, for tests.

#include "db/database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ruz::test {

class TestLogbook {
public:
    TestLogbook();  // a fresh logbook with the default password, alone in its folder, opened

    const QString& folder() const { return m_folderPath; }
    QString path() const;
    db::Database& db() { return *m_database; }
    void closeDatabase() { m_database.reset(); }
    void reopen();

    // Appends a QSO straight into LOG and returns its id.
    qint64 addQso(const QString& ruz, const QString& band, const QString& mode, const QString& call = "DL1ABC",
                  const QString& conf = "C", const QString& loc = "Somewhere");
    // Runs the writes of a fixture in one transaction: many rows then cost one
    // commit and its syncs instead of one each.
    void inOneTransaction(const std::function<void()>& writes);
    // Appends a row straight into a band or mode table ("LOG14", "LOGSSB") and returns its id.
    qint64 addTableRow(const QString& table, const QString& ruz, const QString& call = "DL1ABC",
                       const QString& conf = "C", const QString& spec = {});
    qint64 countRows(const QString& sql);
    // The columns of the first row a query gives, as "value value ...", "-" for no value, "none" for no row.
    QString firstRow(const QString& sql);

private:
    QTemporaryDir m_folder;
    QString m_folderPath;
    std::unique_ptr<db::Database> m_database;
};

// Opens a logbook file of the default password as the code does, but without
// deriving the key anew for a salt this test program has seen: for a test's
// own looks into files the code under test wrote. Throws DbError as open does.
std::unique_ptr<db::Database> openWithDefaultPassword(const QString& path,
                                                      db::Database::Access access = db::Database::Access::ReadWrite);

// Every row a query gives on database, each as firstRow writes one.
QStringList allRows(db::Database& database, const QString& sql);

// Runs writes on a closed database file while SQLite takes the index for
// one of another definition (put into its schema and taken out again): the
// index then holds what that definition gives it. open opens the file.
void writeUnderIndexDefinition(const std::function<std::unique_ptr<db::Database>()>& open, const QString& index,
                               const QString& definition, const QString& writes);

// Damages the index of a closed logbook file the way a damaged leaf page
// does: the row rowid of its table is no longer in it, though the schema says
// every row is, so the integrity check finds "row N missing from index" and
// the quick check finds nothing. (The index is built anew as a partial one
// leaving the row out, then named the full index again.)
void leaveOutOfIndex(const QString& path, const QString& index, qint64 rowid);

// What a writer killed inside a transaction on a logbook file of the default
// password leaves: the file as it was and a hot journal beside it. (A child
// process writes and is killed.)
void leaveJournalOfKilledWriter(const QString& path);

// The whole content of a file, for "left untouched" checks.
QByteArray fileBytes(const QString& path);
// Writes a file whole (a leftover, a damaged copy); fails the test when it cannot.
void writeFileBytes(const QString& path, const QByteArray& bytes);

}  // namespace ruz::test
