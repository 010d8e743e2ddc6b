#pragma once
// ADIF's modes and submodes (the MODE and SUBMODE enumerations of ADIF 3.1,
// public data), and what the logbook stores for a QSO made in one of them:
// the submode where ADIF gives one, else the mode, except that a mode or
// submode of SSB, CW, RTTY, PSK or FM is stored as that mode (USB and LSB as
// SSB, PSK31 and its kin as PSK).

#include <QString>
#include <QStringList>
#include <optional>

namespace ruz {

// ADIF's MODE for a mode or submode as the logbook stores it, and the SUBMODE
// where the stored text is one ("FT4" -> MFSK and FT4, "FT8" -> FT8 alone).
struct AdifModeFields {
    QString mode;
    QString submode;
};
// Nullopt for a text ADIF knows neither as a mode nor as a submode.
std::optional<AdifModeFields> adifModeFields(const QString& stored);

// What LOG stores for an ADIF MODE and SUBMODE (any letter case, blanks
// around ignored): one of the five modes, or ADIF's own text of another.
// Nullopt when ADIF knows neither (a SUBMODE ADIF does not know is left
// aside and the MODE taken).
std::optional<QString> loggedModeOf(const QString& adifMode, const QString& adifSubmode = QString());

// Every text LOG may store as a mode besides the five, in ADIF's order.
const QStringList& otherLoggedModes();

}  // namespace ruz
