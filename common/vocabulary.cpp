/*
 * Holds the fixed lists of bands, modes and status letters and forms column, table and counter
 * names from them. Each list is a function-local static, built on the first call and then shared
 * by reference, so a list made from another finds it ready whatever is called first. The band and
 * mode lists feed the lookups and the name-forming functions, and those names fill the lists of
 * status columns and tables.
 */
#include "vocabulary.h"

#include "adifmodes.h"

#include <QSet>
#include <algorithm>

namespace ruz {

const std::vector<Band>& bandsAscending()
{
    static const std::vector<Band> bands{{"1.8", "1"}, {"3.5", "3"}, {"7", "7"},     {"10", "10"},
                                         {"14", "14"}, {"18", "18"}, {"21", "21"},   {"24", "24"},
                                         {"28", "28"}, {"50", "50"}, {"144", "144"}, {"433", "433"}};
    return bands;
}

const QStringList& bandTextsAscending()
{
    static const QStringList texts = [] {
        QStringList all;
        for (const Band& band : bandsAscending())
            all << band.text;
        return all;
    }();
    return texts;
}

const std::vector<Band>& bandsColumnOrder()
{
    // Written out by hand, so it must hold the same twelve pairs as bandsAscending(): the status
    // columns are built from this list, the band tables and lookups from the other.
    static const std::vector<Band> bands{{"50", "50"}, {"28", "28"}, {"24", "24"},   {"21", "21"},
                                         {"18", "18"}, {"14", "14"}, {"10", "10"},   {"7", "7"},
                                         {"3.5", "3"}, {"1.8", "1"}, {"144", "144"}, {"433", "433"}};
    return bands;
}

std::optional<QString> bandCode(const QString& bandText)
{
    for (const Band& band : bandsAscending())
        if (band.text == bandText)
            return band.code;
    return std::nullopt;
}

std::optional<QString> bandTextFromCode(const QString& code)
{
    for (const Band& band : bandsAscending())
        if (band.code == code)
            return band.text;
    return std::nullopt;
}

QString bandCodeForDisplay(const QString& code)
{
    return bandTextFromCode(code).value_or(code);
}

// Works because every code is all digits; the text "1.8" would read as 0.
int storedBandNumber(const Band& band)
{
    return band.code.toInt();
}

const QStringList& modes()
{
    static const QStringList list{"SSB", "CW", "RTTY", "PSK", "FM"};
    return list;
}

bool isMode(const QString& mode)
{
    return modes().contains(mode);
}

bool isBandOnlyMode(const QString& mode)
{
    static const QSet<QString> others(otherLoggedModes().cbegin(), otherLoggedModes().cend());
    return others.contains(mode);
}

bool isLoggedMode(const QString& mode)
{
    return isMode(mode) || isBandOnlyMode(mode);
}

const QStringList& commonBandOnlyModes()
{
    // Each entry must also be in otherLoggedModes(), or the choosers would offer a mode that
    // isLoggedMode() refuses.
    static const QStringList list{"FT8", "FT4", "AM", "SSTV", "JT65", "OLIVIA", "DIGITALVOICE"};
    return list;
}

const QStringList& modeChoices()
{
    static const QStringList list = modes() + commonBandOnlyModes();
    return list;
}

const QStringList& loggedModes()
{
    static const QStringList list = [] {
        QStringList all = modeChoices();
        // Checked against the growing list, so a mode the choosers already have, such as FT8, is
        // not listed twice.
        for (const QString& mode : otherLoggedModes())
            if (!all.contains(mode))
                all << mode;
        return all;
    }();
    return list;
}

QString modeCaption(const QString& mode)
{
    return mode == QLatin1String("RTTY") ? QStringLiteral("TTY") : mode;
}

QString modeSummaryCaption(const QString& mode)
{
    return mode == QLatin1String("SSB") ? QStringLiteral("PHONE") : modeCaption(mode);
}

int statusRank(char letter)
{
    switch (letter) {
    case '*': return 0;
    case 'C':
    case 'c': return 1;
    case 'A':
    case 'a': return 2;
    default: return -1;
    }
}

int statusRank(const QString& letter)
{
    // The size is tested before at(0), so empty text gives -1. The limit of 128 keeps the cast
    // from cutting a wider character down to a letter: U+0143 would become 0x43, which is "C".
    return letter.size() == 1 && letter.at(0).unicode() < 128 ? statusRank(char(letter.at(0).unicode())) : -1;
}

char higherStatus(char a, char b)
{
    static constexpr char byRank[] = {'*', 'C', 'A'};
    // byRank must follow the ranks of statusRank(). The 0 keeps an unknown letter's -1 from
    // indexing before the array: 'c' and '*' give max(1, 0, 0) and so 'C', while two unknown
    // letters give '*'.
    return byRank[std::max({statusRank(a), statusRank(b), 0})];
}

QString bandSummaryColumn(const QString& code)
{
    return "T" + code;
}
QString bandModeColumn(const QString& mode, const QString& code)
{
    return mode + code;
}
QString modeSummaryColumn(const QString& mode)
{
    return mode;
}
QString bandTable(const QString& code)
{
    return "LOG" + code;
}
QString modeTable(const QString& mode)
{
    return "LOG" + mode;
}
QString scoreCounter(const QString& letter, const QString& statusColumn)
{
    return letter + statusColumn;
}
QString awardColumn(const QString& bandCodeOrMode)
{
    return bandCodeOrMode;
}

const QStringList& countedStatusColumns()
{
    // T50 to T433, then the twelve bands of SSB, of CW and so on, then the five modes: 12 + 5 × 12
    // + 5 = 77. Changing a loop's order moves the columns.
    static const QStringList columns = [] {
        QStringList list;
        for (const Band& band : bandsColumnOrder())
            list << bandSummaryColumn(band.code);
        for (const QString& mode : modes())
            for (const Band& band : bandsColumnOrder())
                list << bandModeColumn(mode, band.code);
        for (const QString& mode : modes())
            list << modeSummaryColumn(mode);
        return list;
    }();
    return columns;
}

const QStringList& statusColumns()
{
    static const QStringList columns = countedStatusColumns() + QStringList{confColumn};
    return columns;
}

const QStringList& bandAndModeTables()
{
    static const QStringList tables = [] {
        QStringList list;
        // Named by code, not text: the 1.8 band gives LOG1.
        for (const Band& band : bandsAscending())
            list << bandTable(band.code);
        for (const QString& mode : modes())
            list << modeTable(mode);
        return list;
    }();
    return tables;
}

}  // namespace ruz
