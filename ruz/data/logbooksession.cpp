/*
 * Holds the logbook connection and lends it to eight shared datasets, so that they connect,
 * refresh and close together. openConnection() has to run first: it gives the datasets their
 * database, after which openDatasets() can read the rows and the sounds flag. Connecting, closing
 * and refreshing all walk datasetsInOpeningOrder(). After a QSO is written, showSaved() brings the
 * datasets it touches back in step.
 */
#include "logbooksession.h"

#include "kit/longwork.h"

#include "logbookfiles.h"
#include "qsostore.h"
#include "schema.h"
#include "vocabulary.h"

namespace ruz {

LogbookSession::LogbookSession(const QString& folder, const QString& password, QObject* parent)
    : QObject(parent), m_folder(folder), m_password(password)
{
    setObjectName(QStringLiteral("LogbookSession"));
    // Filters, orders and switches as the windows expect to find them.
    ruz.setFiltered(true);
    ruz.setOrder(QStringLiteral("SPEC;RUZ"));
    log.setFiltered(true);
    log.setOrder(QStringLiteral("RUZ"));
    bandDataset.setFiltered(true);
    bandDataset.setOrder(QStringLiteral("SPEC;RUZ"));
    modeDataset.setFiltered(true);
    modeDataset.setOrder(QStringLiteral("SPEC;RUZ"));
    awards.setFiltered(true);
}

LogbookSession::~LogbookSession()
{
    // Closing here matters: m_database is declared last and so would be destroyed first, while the
    // datasets still pointed to it.
    closeConnection();
}

void LogbookSession::openConnection()
{
    // A second call keeps the connection in use and leaves the datasets as they are.
    if (m_database)
        return;
    m_database = openCurrentLogbook(logbookPath(m_folder), m_password);  // an earlier version gets the current rules
    for (db::TableDataset* dataset : datasetsInOpeningOrder())
        dataset->setDatabase(m_database.get());
}

void LogbookSession::closeConnection()
{
    for (db::TableDataset* dataset : datasetsInOpeningOrder())
        dataset->setDatabase(nullptr);  // closes it
    m_database.reset();
}

db::Database& LogbookSession::database()
{
    if (!m_database)
        throw db::DbError(db::DbError::Kind::WrongState, tr("The logbook is not open."));
    return *m_database;
}

void LogbookSession::execute(const QString& sql)
{
    database().exec(sql);
}

QList<db::TableDataset*> LogbookSession::datasetsInOpeningOrder()
{
    // openDatasets() spells out the same order by hand, so a new dataset belongs in both places.
    return {&log, &bandDataset, &modeDataset, &info, &dxcc, &riep, &ruz, &awards};
}

void LogbookSession::openDatasets()
{
    log.open();
    bandDataset.open();
    modeDataset.open();
    info.open();
    // An INFO table without rows leaves the sounds off; isEmpty() is asked first so that no field
    // is read then.
    soundsOn = !info.isEmpty() && info.field(QStringLiteral("sound")).asBool();
    dxcc.open();
    riep.open();
    ruz.open();
    awards.open();
}

void LogbookSession::refreshOpenDatasets()
{
    for (db::TableDataset* dataset : datasetsInOpeningOrder())
        if (dataset->isOpen())
            dataset->refresh();
}

void LogbookSession::showSaved(const QsoInput& qso)
{
    ruz.refresh();
    log.setFiltered(true);
    log.refresh();
    bandDataset.switchTable(bandTable(qso.bandCode()));
    bandDataset.setFiltered(true);
    modeDataset.switchTable(modeTable(qso.mode));
}

bool LogbookSession::isBusy() const
{
    return ui::longWorkRunning();
}

}  // namespace ruz
