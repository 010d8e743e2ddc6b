#pragma once
// What the status views show and count, apart from the widgets: the band and
// mode tables filtered to their DOKs, the accredited DOKs of a band, the RUZ
// list filtered to the confirmed DOKs, to the others or not at all (the first
// two storing their counts in RIEP), the QSOs behind one status cell, and the
// count texts with their percentages of all DOKs.

#include <QString>
#include <optional>

namespace ruz {

class LogbookSession;
namespace db {
class TableDataset;
}

// count of total in percent, one decimal, the system's decimal separator:
// 250 of 1000 gives "25.0". No DOKs at all give "0.0".
QString percentText(qint64 count, qint64 total);

// "  250 RUZ confirmed on 14 MHz (25.0 %)" and its accredited form.
QString bandCountText(qint64 rows, qint64 total, const QString& bandText, bool accredited = false);
// "  12 RUZ confirmed on CW Mode (1.2 %)"
QString modeCountText(qint64 rows, qint64 total, const QString& mode);
// The RUZ list views and their count texts, short enough for the status
// panel: "  250 RUZ confirmed (25.0 %)", "  750 RUZ not yet confirmed (75.0 %)",
// "  1000 RUZ in all (100.0 %)".
enum class DokList { Confirmed, NotConfirmed, All };
QString listCountText(DokList list, qint64 rows, qint64 total);

// The LOG filter and the detail window's caption behind one status cell of
// the RUZ list: CONF gives all QSOs of the DOK, a mode summary column those in
// that mode, a band summary column those on that band. Nullopt for a column
// that is none of these.
struct DetailQuery {
    QString filter;
    QString caption;
};
std::optional<DetailQuery> detailQuery(const QString& column, const QString& dok);

class StatusViews {
public:
    explicit StatusViews(LogbookSession& session) : m_session(session) {}

    bool logIsEmpty();
    // The band text of the current LOG row, trimmed, at most 3 characters; "14" when empty.
    QString startingBandText();
    // Empties the RUZ list's filter and takes its rows as the total of every percentage.
    qint64 takeTotal();
    qint64 total() const { return m_total; }
    // The total counted again, the RUZ list's filter left as it is (after a
    // writer added DOKs, or the logbook was put back from a backup).
    qint64 countTotal();

    // The band table of the band code on bandDataset, the DOKs confirmed on the
    // band (or the accredited ones only); returns how many.
    qint64 showBand(const QString& code, bool accreditedOnly = false);
    // The mode table on modeDataset, the DOKs confirmed in the mode; returns how many.
    qint64 showMode(const QString& mode);

    // The RUZ list views. The first two store conf and nconf in RIEP; all
    // return how many DOKs the list shows.
    qint64 confirmedList();
    qint64 unconfirmedList();
    qint64 fullList();
    // conf of RIEP as a percentage of the total.
    QString confirmedPercent();

    // The RUZ list moves to the DOK of a band or mode table's current row
    // (whole value); false when that table has no current DOK or the list lacks it.
    bool followRow(db::TableDataset& table);
    // Every DOK in the RUZ list again, so that it can follow any row.
    void releaseDokList();
    // LOG is ordered for the detail window ("mhz,modo") or back by DOK.
    void orderLogForDetails(bool details);
    // Filters LOG on the QSOs behind the cell; the caption for the detail
    // window, or nullopt when the column is no status column.
    std::optional<QString> showDetail(const QString& column, const QString& dok);

private:
    void storeCounts(qint64 confirmed, qint64 notConfirmed);
    LogbookSession& m_session;
    qint64 m_total = 0;
};

}  // namespace ruz
