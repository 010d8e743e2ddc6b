#pragma once
// A logbook made by `ruzdb create` in a temporary folder, for the tests of
// ruzdb, with its QSOs stored as the program stores them (QsoStore): their
// DOKs settled, so that the derived data are true. Every call opens the
// logbook and closes it again, so that the commands under test find it alone.

#include "db/database.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace ruz::test {

class RuzdbLogbook {
public:
    // Runs `ruzdb create` of the program ruzdb; throws when it fails.
    explicit RuzdbLogbook(const QString& ruzdb);

    const QString& folder() const { return m_folderPath; }
    QString filePath(const QString& name) const;

    // One QSO with its status letter ("*", "C", "A"), stored and its DOK settled.
    qint64 addQso(const QString& ruz, const QString& band, const QString& mode, const QString& conf = "C",
                  const QString& call = "DL1ABC", const QDate& date = QDate(2009, 3, 5));
    // count confirmed QSOs of A01 on 14 MHz SSB (calls DL0, DL1 ...) in one
    // transaction, then the scores refreshed, as `ruzdb refresh` leaves them.
    void addQsos(int count);
    qint64 qsoCount();
    // SQL of the test's own: a damaged table, an award's state, what no
    // writer of the logbook writes.
    void exec(const QString& sql);
    // A connection for the test's own looks; close it before ruzdb runs.
    std::unique_ptr<db::Database> open();

private:
    QTemporaryDir m_folder;
    QString m_folderPath;
};

}  // namespace ruz::test
