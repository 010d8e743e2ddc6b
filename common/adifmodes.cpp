#include "adifmodes.h"

#include "vocabulary.h"

#include <QHash>
#include <QRegularExpression>

namespace ruz {

namespace {

// ADIF 3.1.6's MODE enumeration with each mode's SUBMODEs, in ADIF's order
// (public data of the ADIF specification). The submodes that older files wrote
// as MODE (USB, PSK31, JT65B, ...) are read as MODE too.
struct AdifMode {
    const char* mode;
    QStringList submodes;
};

const std::vector<AdifMode>& adifModeTable()
{
    static const std::vector<AdifMode> table{
        {"AM", {}},
        {"ARDOP", {}},
        {"ATV", {}},
        {"CHIP", {"CHIP64", "CHIP128"}},
        {"CLO", {}},
        {"CONTESTI", {}},
        {"CW", {"PCW"}},
        {"DIGITALVOICE", {"C4FM", "DMR", "DSTAR", "FREEDV", "M17"}},
        {"DOMINO",
         {"DOM-M", "DOM4", "DOM5", "DOM8", "DOM11", "DOM16", "DOM22", "DOM44", "DOM88", "DOMINOEX", "DOMINOF"}},
        {"DYNAMIC", {"VARA HF", "VARA SATELLITE", "VARA FM 1200", "VARA FM 9600"}},
        {"FAX", {}},
        {"FM", {}},
        {"FSK", {"SCAMP_FAST", "SCAMP_SLOW", "SCAMP_VSLOW"}},
        {"FSK441", {}},
        {"FT8", {}},
        {"HELL",
         {"FMHELL", "FSKH105", "FSKH245", "FSKHELL", "HELL80", "HELLX5", "HELLX9", "HFSK", "PSKHELL", "SLOWHELL"}},
        {"ISCAT", {"ISCAT-A", "ISCAT-B"}},
        {"JT4", {"JT4A", "JT4B", "JT4C", "JT4D", "JT4E", "JT4F", "JT4G"}},
        {"JT6M", {}},
        {"JT9",
         {"JT9-1", "JT9-2", "JT9-5", "JT9-10", "JT9-30", "JT9A", "JT9B", "JT9C", "JT9D", "JT9E", "JT9E FAST", "JT9F",
          "JT9F FAST", "JT9G", "JT9G FAST", "JT9H", "JT9H FAST"}},
        {"JT44", {}},
        {"JT65", {"JT65A", "JT65B", "JT65B2", "JT65C", "JT65C2"}},
        {"MFSK",
         {"FSQCALL", "FST4", "FST4W", "FT4", "JS8", "JTMS", "MFSK4", "MFSK8", "MFSK11", "MFSK16", "MFSK22", "MFSK31",
          "MFSK32", "MFSK64", "MFSK64L", "MFSK128", "MFSK128L", "Q65"}},
        {"MSK144", {}},
        {"MTONE", {"SCAMP_OO", "SCAMP_OO_SLW"}},
        {"MT63", {}},
        {"OLIVIA",
         {"OLIVIA 4/125", "OLIVIA 4/250", "OLIVIA 8/250", "OLIVIA 8/500", "OLIVIA 16/500", "OLIVIA 16/1000",
          "OLIVIA 32/1000"}},
        {"OPERA", {"OPERA-BEACON", "OPERA-QSO"}},
        {"PAC", {"PAC2", "PAC3", "PAC4"}},
        {"PAX", {"PAX2"}},
        {"PKT", {}},
        {"PSK",
         {"8PSK125",    "8PSK125F",   "8PSK125FL",  "8PSK250",   "8PSK250F",  "8PSK250FL", "8PSK500",   "8PSK500F",
          "8PSK1000",   "8PSK1000F",  "8PSK1200F",  "FSK31",     "PSK10",     "PSK31",     "PSK63",     "PSK63F",
          "PSK63RC4",   "PSK63RC5",   "PSK63RC10",  "PSK63RC20", "PSK63RC32", "PSK125",    "PSK125RC4", "PSK125RC5",
          "PSK125RC10", "PSK125RC12", "PSK125RC16", "PSK250",    "PSK250RC2", "PSK250RC3", "PSK250RC5", "PSK250RC6",
          "PSK250RC7",  "PSK500",     "PSK500RC2",  "PSK500RC3", "PSK500RC4", "PSK800RC2", "PSK1000",   "PSK1000RC2",
          "PSKAM10",    "PSKAM31",    "PSKAM50",    "PSKFEC31",  "QPSK31",    "QPSK63",    "QPSK125",   "QPSK250",
          "QPSK500",    "SIM31"}},
        {"PSK2K", {}},
        {"Q15", {}},
        {"QRA64", {"QRA64A", "QRA64B", "QRA64C", "QRA64D", "QRA64E"}},
        {"ROS", {"ROS-EME", "ROS-HF", "ROS-MF"}},
        {"RTTY", {"ASCI"}},
        {"RTTYM", {}},
        {"SSB", {"LSB", "USB"}},
        {"SSTV", {}},
        {"T10", {}},
        {"THOR",
         {"THOR-M", "THOR4", "THOR5", "THOR8", "THOR11", "THOR16", "THOR22", "THOR25X4", "THOR50X1", "THOR50X2",
          "THOR100"}},
        {"THRB", {"THRBX", "THRBX1", "THRBX2", "THRBX4", "THROB1", "THROB2", "THROB4"}},
        {"TOR", {"AMTORFEC", "GTOR", "NAVTEX", "SITORB"}},
        {"V4", {}},
        {"VOI", {}},
        {"WINMOR", {}},
        {"WSPR", {}},
    };
    return table;
}

// Every mode and submode with the mode it belongs to ("FT4" -> "MFSK", "FT8" -> "FT8").
const QHash<QString, QString>& adifModeOfText()
{
    static const QHash<QString, QString> byText = [] {
        QHash<QString, QString> all;
        for (const AdifMode& mode : adifModeTable()) {
            all.insert(QString::fromLatin1(mode.mode), QString::fromLatin1(mode.mode));
            for (const QString& submode : mode.submodes)
                all.insert(submode, QString::fromLatin1(mode.mode));
        }
        return all;
    }();
    return byText;
}

// A mode or submode as LOG keeps it: one of the five where ADIF counts it
// under one of them, else the text itself.
QString logged(const QString& text)
{
    const QString adifMode = adifModeOfText().value(text);
    return isMode(adifMode) ? adifMode : text;
}

}  // namespace

std::optional<AdifModeFields> adifModeFields(const QString& stored)
{
    const QString text = stored.trimmed().toUpper();
    const auto found = adifModeOfText().constFind(text);
    if (found == adifModeOfText().cend())
        return std::nullopt;
    return *found == text ? AdifModeFields{text, {}} : AdifModeFields{*found, text};
}

std::optional<QString> loggedModeOf(const QString& adifMode, const QString& adifSubmode)
{
    const QString mode = adifMode.trimmed().toUpper();
    const QString submode = adifSubmode.trimmed().toUpper();
    // One of the five keeps its name whatever the submode says; a text ADIF
    // knows counts as ADIF files it (PSKHELL under HELL, PSK2K on its own);
    // PSK31 and its kin written as MODE before ADIF 3 (BPSK31 too, which ADIF
    // never listed) are PSK.
    static const QRegularExpression pskFamily(QStringLiteral("^(PSK|BPSK|QPSK|8PSK)[0-9A-Z]*$"));
    if (isMode(mode))
        return mode;
    if (adifModeOfText().contains(submode))
        return logged(submode);
    if (adifModeOfText().contains(mode))
        return logged(mode);
    if (pskFamily.match(mode).hasMatch())
        return QStringLiteral("PSK");
    return std::nullopt;
}

const QStringList& otherLoggedModes()
{
    static const QStringList others = [] {
        QStringList all;
        for (const AdifMode& mode : adifModeTable())
            for (const QString& text : QStringList{QString::fromLatin1(mode.mode)} + mode.submodes)
                if (loggedModeOf(text) == text && !isMode(text))
                    all << text;
        return all;
    }();
    return others;
}

}  // namespace ruz
