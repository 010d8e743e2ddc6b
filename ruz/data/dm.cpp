/*
 * Owns the logbook connection and the eight datasets that work on it. The constructor only sets
 * filters and orders; openConnection must come before openDatasets, since it hands the datasets
 * their database. Closing goes the other way round, datasets first.
 */
#include "dm.h"

#include "logbookfiles.h"
#include "qsostore.h"
#include "schema.h"
#include "vocabulary.h"

namespace ruz {

Dm::Dm(const QString& folder, const QString& password, QObject* parent)
    : QObject(parent), m_folder(folder), m_password(password)
{
    setObjectName(QStringLiteral("Dm"));
    // Filters, orders and switches as the windows expect to find them.
    ruz.setFiltered(true);
    ruz.setOrder(QStringLiteral("SPEC;RUZ"));
    log.setFiltered(true);
    log.setOrder(QStringLiteral("RUZ"));
    logbanda.setFiltered(true);
    logbanda.setOrder(QStringLiteral("SPEC;RUZ"));
    logmodo.setFiltered(true);
    logmodo.setOrder(QStringLiteral("SPEC;RUZ"));
    Dipl.setFiltered(true);
}

Dm::~Dm()
{
    closeConnection();
}

void Dm::openConnection()
{
    // A second call changes nothing. When opening throws, m_database stays empty and the call can
    // be repeated.
    if (m_database)
        return;
    m_database = openCurrentLogbook(logbookPath(m_folder), m_password);  // an earlier version gets the current rules
    for (db::TableDataset* dataset : datasetsInOpeningOrder())
        dataset->setDatabase(m_database.get());
}

void Dm::closeConnection()
{
    // The datasets hold a plain pointer to the database, so they must let go of it before reset()
    // destroys it.
    for (db::TableDataset* dataset : datasetsInOpeningOrder())
        dataset->setDatabase(nullptr);  // closes it
    m_database.reset();
}

db::Database& Dm::database()
{
    if (!m_database)
        throw db::DbError(db::DbError::Kind::WrongState, QStringLiteral("The logbook is not open."));
    return *m_database;
}

void Dm::execute(const QString& sql)
{
    database().exec(sql);
}

QList<db::TableDataset*> Dm::datasetsInOpeningOrder()
{
    return {&log, &logbanda, &logmodo, &info, &dxcc, &riep, &ruz, &Dipl};
}

void Dm::openDatasets()
{
    log.open();
    logbanda.open();
    logmodo.open();
    info.open();
    // An INFO table without rows has no field to read, and sounds are then off.
    soundsOn = !info.isEmpty() && info.field(QStringLiteral("sound")).asBool();
    dxcc.open();
    riep.open();
    ruz.open();
    Dipl.open();
}

void Dm::refreshOpenDatasets()
{
    for (db::TableDataset* dataset : datasetsInOpeningOrder())
        if (dataset->isOpen())
            dataset->refresh();
}

// Brings the views to the QSO just saved: band 14 in SSB switches logbanda to "LOG14" and logmodo
// to "LOGSSB".
void Dm::showSaved(const QsoInput& qso)
{
    ruz.refresh();
    log.setFiltered(true);
    log.refresh();
    logbanda.switchTable(bandTable(qso.bandCode()));
    logbanda.setFiltered(true);
    logmodo.switchTable(modeTable(qso.mode));
}

}  // namespace ruz
