/*
 * Turns the band, mode and RUZ tables into filtered views, and each view's row count into a status
 * bar text with its percentage. The percentages and the counts stored in RIEP rest on one shared
 * total, m_total, which starts at 0, so takeTotal() or countTotal() has to run before them. The
 * band and mode views switch their dataset to another table, while the list views only change the
 * filter of the one RUZ dataset. For a status cell, detailQuery() builds a filter and a caption,
 * and showDetail() puts that filter on LOG.
 */
#include "statusviews.h"

#include "data/logbooksession.h"
#include "db/filter.h"
#include "displayformat.h"
#include "vocabulary.h"

#include <QCoreApplication>

namespace ruz {

namespace {

// A band or mode table holds a row for every DOK worked there; the views list
// those confirmed there ("C" or "A"), or only the accredited ones ("A").
const QString confirmedDoks = QStringLiteral("ruz<>'*' and conf<>'*'");
const QString accreditedDoks = QStringLiteral("ruz<>'*' and conf='A'");

QString countText(qint64 rows, qint64 total, const QString& words)
{
    // All three values go into one arg() call, so a % sign inside the words is not taken for a
    // place marker by a later replacement.
    return QStringLiteral("  %1 %2 (%3 %)").arg(QString::number(rows), words, percentText(rows, total));
}

// Shows one band or mode table on a dataset, its DOKs only, and counts them.
qint64 showTable(db::TableDataset& dataset, const QString& table, const QString& filter)
{
    // The filter is off while the table and the filter text change, and goes on once both belong
    // together; the count then covers the filtered rows only.
    dataset.setFiltered(false);
    dataset.switchTable(table);
    dataset.setFilterText(filter);
    dataset.setFiltered(true);
    return dataset.count();
}

}  // namespace

QString percentText(qint64 count, qint64 total)
{
    // An empty RUZ list has nothing to divide by: nothing of it is confirmed.
    const double percent = total > 0 ? double(count) * 100.0 / double(total) : 0.0;
    // 250 of 1000 is 250 * 100 / 1000 = 25, shown with one decimal.
    return display::decimal(percent, 1);
}

QString bandCountText(qint64 rows, qint64 total, const QString& bandText, bool accredited)
{
    const QString how = accredited ? QCoreApplication::translate("ruz::StatusViews", "accredited")
                                   : QCoreApplication::translate("ruz::StatusViews", "confirmed");
    return countText(rows, total,
                     QCoreApplication::translate("ruz::StatusViews", "RUZ %1 on %2 MHz").arg(how, bandText));
}

QString modeCountText(qint64 rows, qint64 total, const QString& mode)
{
    return countText(rows, total,
                     QCoreApplication::translate("ruz::StatusViews", "RUZ confirmed on %1 Mode").arg(mode));
}

QString listCountText(DokList list, qint64 rows, qint64 total)
{
    switch (list) {
    case DokList::Confirmed:
        return countText(rows, total, QCoreApplication::translate("ruz::StatusViews", "RUZ confirmed"));
    case DokList::NotConfirmed:
        return countText(rows, total, QCoreApplication::translate("ruz::StatusViews", "RUZ not yet confirmed"));
    case DokList::All: return countText(rows, total, QCoreApplication::translate("ruz::StatusViews", "RUZ in all"));
    }
    // Each DokList value returns above. A new value needs its own case, because reaching this
    // point is undefined behaviour.
    Q_UNREACHABLE();
}

std::optional<DetailQuery> detailQuery(const QString& column, const QString& dok)
{
    const QString dokFilter = QStringLiteral("ruz=") + db::quotedValue(dok);
    // The DOK is joined with +, and arg() below works on the ending alone, so a % sign in the DOK
    // stays as it is.
    const QString start = QCoreApplication::translate("ruz::StatusViews", "Details for RUZ ") + dok;
    if (column.compare(confColumn, Qt::CaseInsensitive) == 0)
        return DetailQuery{dokFilter, start + QCoreApplication::translate("ruz::StatusViews", " on all Bands/Modes")};
    for (const QString& mode : modes()) {
        if (column.compare(modeSummaryColumn(mode), Qt::CaseInsensitive) == 0)
            return DetailQuery{dokFilter + QStringLiteral(" and modo=") + db::quotedValue(mode),
                               start + QCoreApplication::translate("ruz::StatusViews", " on %1 Mode").arg(mode)};
    }
    // The column is matched by the band's code, but LOG is filtered by the band's text, so the two
    // must not be swapped.
    for (const Band& band : bandsColumnOrder()) {
        if (column.compare(bandSummaryColumn(band.code), Qt::CaseInsensitive) == 0)
            return DetailQuery{dokFilter + QStringLiteral(" and banda=") + db::quotedValue(band.text),
                               start + QCoreApplication::translate("ruz::StatusViews", " on %1 Mhz").arg(band.text)};
    }
    return std::nullopt;
}

bool StatusViews::logIsEmpty()
{
    return m_session.log.isEmpty();
}

QString StatusViews::startingBandText()
{
    // The end of the log is tested before the field is read; a log without a current row then goes
    // the same way as a blank band and gives "14".
    const QString text = m_session.log.atEnd()
                             ? QString()
                             : m_session.log.field(QStringLiteral("banda")).asText().trimmed().left(3);
    return text.isEmpty() ? QStringLiteral("14") : text;
}

qint64 StatusViews::takeTotal()
{
    // A filter text left by confirmedList() would make the total count only the confirmed DOKs, so
    // it goes first. The list on screen loses its filter as well.
    m_session.ruz.setFilterText(QString());
    m_total = m_session.ruz.count();
    return m_total;
}

qint64 StatusViews::countTotal()
{
    // Counts in the database itself, past the dataset, so the list's present filter neither
    // changes the result nor gets lost.
    db::Statement count = m_session.database().prepare(QStringLiteral("SELECT count(*) FROM RUZ"));
    m_total = count.firstInt().value_or(0);
    return m_total;
}

qint64 StatusViews::showBand(const QString& code, bool accreditedOnly)
{
    return showTable(m_session.bandDataset, bandTable(code), accreditedOnly ? accreditedDoks : confirmedDoks);
}

qint64 StatusViews::showMode(const QString& mode)
{
    return showTable(m_session.modeDataset, modeTable(mode), confirmedDoks);
}

qint64 StatusViews::confirmedList()
{
    m_session.ruz.setFilterText(QStringLiteral("conf<>'*'"));
    m_session.ruz.setFiltered(true);
    const qint64 rows = m_session.ruz.count();
    // The other count is the rest of the total: 250 rows of 1000 store 250 and 750. An outdated
    // m_total would store a wrong second number.
    storeCounts(rows, m_total - rows);
    return rows;
}

qint64 StatusViews::unconfirmedList()
{
    m_session.ruz.setFilterText(QStringLiteral("conf='*'"));
    m_session.ruz.setFiltered(true);
    const qint64 rows = m_session.ruz.count();
    // The same pair seen from the other side: 750 rows of 1000 again store 250 confirmed and 750
    // not confirmed.
    storeCounts(m_total - rows, rows);
    return rows;
}

qint64 StatusViews::fullList()
{
    m_session.ruz.setFilterText(QString());
    return m_session.ruz.count();
}

void StatusViews::storeCounts(qint64 confirmed, qint64 notConfirmed)
{
    db::TableDataset& riep = m_session.riep;
    try {
        riep.edit();
        riep.field(QStringLiteral("conf")).setInteger(confirmed);
        riep.field(QStringLiteral("nconf")).setInteger(notConfirmed);
        riep.post();
    } catch (const db::DbError&) {
        // Drops the half-made edit before the error goes on to the caller, so that RIEP does not
        // stay in editing.
        riep.cancel();
        throw;
    }
}

QString StatusViews::confirmedPercent()
{
    // Reads the conf value stored last by either list view, not the rows now in the list, and
    // divides it by the current total.
    return percentText(m_session.riep.field(QStringLiteral("conf")).asInteger(), m_total);
}

bool StatusViews::followRow(db::TableDataset& table)
{
    if (!m_session.ruz.isOpen() || !table.isOpen() || table.atEnd())
        return false;
    // Read only after the checks above have found both datasets open and a current row in the
    // table.
    const QString ruz = table.field(QStringLiteral("ruz")).asText();
    return ruz != status::notConfirmed && m_session.ruz.locate(QStringLiteral("RUZ"), {ruz});
}

void StatusViews::releaseDokList()
{
    if (!m_session.ruz.filterText().isEmpty())
        m_session.ruz.setFilterText(QString());
}

void StatusViews::orderLogForDetails(bool details)
{
    m_session.log.setOrder(details ? QStringLiteral("mhz,modo") : QStringLiteral("ruz"));
}

std::optional<QString> StatusViews::showDetail(const QString& column, const QString& dok)
{
    const std::optional<DetailQuery> query = detailQuery(column, dok);
    // An unknown column returns before LOG is touched, so its earlier filter stays.
    if (!query)
        return std::nullopt;
    m_session.log.setFilterText(query->filter);
    m_session.log.setFiltered(true);
    return query->caption;
}

}  // namespace ruz
