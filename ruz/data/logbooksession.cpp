#include "logbooksession.h"

#include "kit/longwork.h"

#include "logbookfiles.h"
#include "qsomodification.h"
#include "qsostore.h"
#include "schema.h"
#include "vocabulary.h"

#include <QRegularExpression>

namespace ruz {

namespace {

// A LOG column's value in a QSO as the window shows it; nullopt for a column it does not change.
std::optional<QString> logValue(const StoredQso& qso, const QString& column)
{
    const QString name = column.trimmed().toLower();
    if (name == QLatin1String("call"))
        return qso.call;
    if (name == QLatin1String("ruz"))
        return qso.ruz;
    if (name == QLatin1String("banda"))
        return qso.band;
    if (name == QLatin1String("mhz"))
        return qso.bandCode();
    if (name == QLatin1String("modo"))
        return qso.mode;
    if (name == QLatin1String("data"))
        return qso.date();
    if (name == QLatin1String("loc"))
        return qso.loc;
    if (name == QLatin1String("conf"))
        return qso.status;
    return std::nullopt;
}

// Whether LOG keeps the changed row in the same place: no column of its
// order changed (text compares without letter case, as the logbook orders),
// and no filter can have let it in or out.
bool keepsItsPlace(const db::TableDataset& log, const StoredQso& before, const StoredQso& after)
{
    if (log.isFiltered() && !log.filterText().trimmed().isEmpty())
        return false;
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString& column : log.order().split(separators, Qt::SkipEmptyParts)) {
        const auto old = logValue(before, column);
        const auto now = logValue(after, column);
        if (old && now && old->compare(*now, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

}  // namespace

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

QList<db::TableDataset*> LogbookSession::datasetsInOpeningOrder()
{
    // openDatasets() spells out the same order by hand, so a new dataset belongs in both places.
    return {&log, &bandDataset, &modeDataset, &info, &dxcc, &riep, &ruz, &awards};
}

void LogbookSession::openDatasets()
{
    for (db::TableDataset* dataset : datasetsInOpeningOrder()) {
        dataset->open();
        if (dataset == &info)
            soundsOn = !info.isEmpty() && info.field(QStringLiteral("sound")).asBool();
    }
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
    if (isMode(qso.mode))  // a band-only mode has no table of its own
        modeDataset.switchTable(modeTable(qso.mode));
}

void LogbookSession::showModified(const StoredQso& before, const StoredQso& after)
{
    if (log.isOpen()) {
        if (keepsItsPlace(log, before, after))
            log.reloadRow(after.id);
        else
            log.refresh();
    }
    for (db::TableDataset* dataset : {&bandDataset, &modeDataset, &ruz}) {
        if (dataset->isOpen())
            dataset->refresh();
    }
}

bool LogbookSession::isBusy() const
{
    return ui::longWorkRunning();
}

}  // namespace ruz
