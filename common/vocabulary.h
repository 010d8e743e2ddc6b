#pragma once
// The words every part of the logbook speaks: bands, modes, status letters,
// the special marker, the QSO date text, and the names formed from them.
// Every table column, table name and counter name that depends on a band or
// a mode is built here and nowhere else.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ruz {

struct Band {
    QString text;  // what the user picks and `banda` stores: "1.8", "14"
    QString code;  // what identifiers use and `mhz` stores as a number: "1", "14"
};

// 1.8, 3.5, 7 ... 433: the order of every band chooser.
const std::vector<Band>& bandsAscending();
// The band texts in that order: the items of every band chooser.
const QStringList& bandTextsAscending();
// 50, 28, 24, 21, 18, 14, 10, 7, 3.5, 1.8, 144, 433: the order of the band
// columns in RUZ, of the reset and of the status grid.
const std::vector<Band>& bandsColumnOrder();

// Band text -> band code ("3.5" -> "3"); nullopt for a text that is no band.
std::optional<QString> bandCode(const QString& bandText);
// Band code -> band text ("1" -> "1.8"); nullopt for a code that is no band.
std::optional<QString> bandTextFromCode(const QString& code);
// How a band code is shown to the user: "1" -> "1.8", "3" -> "3.5", the rest unchanged.
QString bandCodeForDisplay(const QString& code);
// The integer `mhz` of LOG stores: the band code read as a number (1, 3, 433).
int storedBandNumber(const Band& band);

// "SSB", "CW", "RTTY", "PSK", "FM", in list order.
const QStringList& modes();
bool isMode(const QString& mode);
// The modes beyond the five that LOG keeps: ADIF's other modes and submodes
// (adifmodes.h: FT8, FT4, AM, ...). A QSO in one counts for its band only:
// no band-and-mode cell, mode column, mode table or mode award has them.
bool isBandOnlyMode(const QString& mode);
// One of the five or a band-only mode, as LOG stores it (upper case).
bool isLoggedMode(const QString& mode);
// The band-only modes the mode choosers offer after the five.
const QStringList& commonBandOnlyModes();
// What a mode chooser offers: the five, then the common band-only modes.
const QStringList& modeChoices();
// Every mode LOG keeps: the five, the common band-only modes, then the rest in ADIF's order.
const QStringList& loggedModes();
// Caption on buttons, grid titles and award grids: RTTY is shown as "TTY".
QString modeCaption(const QString& mode);
// Caption in the summary by band and mode: SSB is shown as "PHONE".
QString modeSummaryCaption(const QString& mode);

namespace status {
inline const QString notConfirmed = QStringLiteral("*");
inline const QString confirmed = QStringLiteral("C");
inline const QString accredited = QStringLiteral("A");
}  // namespace status

// Whether text is one of the three status letters as they are stored.
inline bool isStatusLetter(const QString& text)
{
    return text == status::notConfirmed || text == status::confirmed || text == status::accredited;
}

// The precedence of the status letters: "A" over "C" over "*". A status
// column holds the highest letter of the QSOs that reach it.
// The rank of a letter ("*" 0, "C" 1, "A" 2, lower case as upper); -1 for
// anything that is no status letter.
int statusRank(char letter);
int statusRank(const QString& letter);
// The higher of two status letters (upper case).
char higherStatus(char a, char b);

inline const QString specialMarker = QStringLiteral("S");
inline constexpr int maxRuzLength = 10;

// Column, table and counter names.
QString bandSummaryColumn(const QString& code);  // "T14"
QString bandModeColumn(const QString& mode, const QString& code);  // "SSB14"
QString modeSummaryColumn(const QString& mode);  // "CW"
QString bandTable(const QString& code);  // "LOG14"
QString modeTable(const QString& mode);  // "LOGSSB"
QString scoreCounter(const QString& letter, const QString& statusColumn);  // "CT14"
QString awardColumn(const QString& bandCodeOrMode);  // "14", "SSB"

// The 77 counted status columns of RUZ in table order (positions 3 to 79):
// band summaries, band-and-mode columns, mode summaries.
const QStringList& countedStatusColumns();
// The 78 status columns (positions 3 to 80): the counted ones and CONF.
const QStringList& statusColumns();
inline const QString confColumn = QStringLiteral("CONF");

// The twelve band tables and five mode tables.
const QStringList& bandAndModeTables();

}  // namespace ruz
