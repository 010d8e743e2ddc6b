/*
 * Has a real ruzdb program create a logbook, then reads and writes it through short-lived
 * connections. Each method opens the file by way of open() and lets the connection go when it
 * returns, so nothing stays open between calls. QSOs go through QsoStore instead of plain INSERTs;
 * only addQsos also refreshes the scores.
 */
#include "ruzdblogbook.h"

#include "logbookfiles.h"
#include "qsostore.h"
#include "refresh.h"
#include "testlogbook.h"

#include <QDir>
#include <QProcess>
#include <stdexcept>

namespace ruz::test {

namespace {

// The date goes in as three texts without leading zeros, as typed into separate fields: 5 March
// 2009 becomes "5", "3", "2009".
QsoInput qsoInput(const QString& ruz, const QString& band, const QString& mode, const QString& call, const QDate& date)
{
    return {call,
            ruz,
            band,
            mode,
            QString::number(date.day()),
            QString::number(date.month()),
            QString::number(date.year()),
            QStringLiteral("Somewhere")};
}

}  // namespace

// m_folder is declared before m_folderPath in the class and so exists when its path is taken here;
// swapping the two members would break this.
RuzdbLogbook::RuzdbLogbook(const QString& ruzdb) : m_folderPath(m_folder.path())
{
    QProcess create;
    create.setProcessChannelMode(QProcess::MergedChannels);
    create.start(ruzdb, {QStringLiteral("create"), m_folderPath});
    // waitForFinished is false both when the program cannot start and when it runs longer than 60
    // seconds. The exit status is checked before the exit code, which means nothing after a crash.
    // With the channels merged, the exception also carries what ruzdb wrote to stderr.
    if (!create.waitForFinished(60000) || create.exitStatus() != QProcess::NormalExit || create.exitCode() != 0)
        throw std::runtime_error("ruzdb create failed: " + create.readAll().toStdString());
}

QString RuzdbLogbook::filePath(const QString& name) const
{
    return QDir(m_folderPath).filePath(name);
}

qint64 RuzdbLogbook::addQso(const QString& ruz, const QString& band, const QString& mode, const QString& conf,
                            const QString& call, const QDate& date)
{
    auto database = open();
    return QsoStore(*database).append(qsoInput(ruz, band, mode, call, date), conf);
}

void RuzdbLogbook::addQsos(int count)
{
    auto database = open();
    {
        // The block ends the store and the transaction before refreshScores uses the same
        // connection. A count of 0 commits nothing, but the scores are still refreshed.
        db::Transaction transaction(*database);
        QsoStore store(*database);
        for (int i = 0; i < count; ++i)
            store.append(qsoInput(QStringLiteral("A01"), QStringLiteral("14"), QStringLiteral("SSB"),
                                  QStringLiteral("DL%1").arg(i), QDate(2009, 3, 5)),
                         QStringLiteral("C"));
        transaction.commit();
    }
    refreshScores(*database);
}

qint64 RuzdbLogbook::qsoCount()
{
    auto database = open();
    db::Statement count = database->prepare(QStringLiteral("SELECT count(*) FROM LOG"));
    count.step();
    return count.intAt(0);
}

void RuzdbLogbook::exec(const QString& sql)
{
    // The temporary connection lives to the end of this statement, so the file is closed again on
    // return.
    open()->exec(sql);
}

std::unique_ptr<db::Database> RuzdbLogbook::open()
{
    return openWithDefaultPassword(logbookPath(m_folderPath));
}

}  // namespace ruz::test
