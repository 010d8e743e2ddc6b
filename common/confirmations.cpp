/*
 * Turns the confirmation fields of an ADIF record into flags and decides from a QSO's stored flags
 * which letter it takes. confirmationsOfRecord gives the flags of one record, mergedSources joins
 * them to the stored ones, and decidedLetter weighs the result against the sources that count. The
 * text functions share one name table, so a set made of its four sources can be written and read
 * back.
 */
#include "confirmations.h"

#include "adif.h"
#include "vocabulary.h"

#include <QStringList>

namespace ruz {

namespace {

bool saysReceived(const QString& value)
{
    const QString letter = value.trimmed().toUpper();
    return letter == QLatin1String("Y") || letter == QLatin1String("V");
}

struct SourceName {
    ConfirmationSource source;
    const char* name;
};
constexpr SourceName sourceNames[] = {{paperQsl, "qsl"}, {dclQsl, "dcl"}, {lotwQsl, "lotw"}, {eqslAgQsl, "eqsl-ag"}};

}  // namespace

ConfirmationSources confirmationsOfRecord(const adif::Record& record)
{
    ConfirmationSources sources = 0;
    if (saysReceived(record.value("QSL_RCVD")))
        sources |= paperQsl;
    const QString dclStatus = record.value("APP_DCL_STATUS").trimmed().toLower();
    // Without the size test an empty status would count as confirmed, since every string contains
    // the empty one.
    if (saysReceived(record.value("DCL_QSL_RCVD"))
        || (dclStatus.size() == 1 && QStringLiteral("cimno").contains(dclStatus)))
        sources |= dclQsl;
    if (saysReceived(record.value("LOTW_QSL_RCVD")))
        sources |= lotwQsl;
    if (saysReceived(record.value("EQSL_QSL_RCVD")) && record.value("EQSL_AG").trimmed().toUpper() == u'Y')
        sources |= eqslAgQsl;
    return sources;
}

ConfirmationSources mergedSources(ConfirmationSources stored, const QString& storedLetter, ConfirmationSources more)
{
    if (more == 0)
        return stored;
    // With stored 0, letter "C" and more = lotwQsl the result is 4 | 32 = 36, and decidedLetter
    // then leaves the "C" alone.
    if (stored == 0 && storedLetter != status::notConfirmed)
        return more | keptLetter;
    return stored | more;
}

std::optional<QString> decidedLetter(const QString& letter, ConfirmationSources sources, ConfirmationSources counted)
{
    if (sources == 0 || (sources & (byHand | keptLetter))
        || letter.compare(status::accredited, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return (sources & counted) ? status::confirmed : status::notConfirmed;
}

std::optional<ConfirmationSources> confirmationSourcesOf(const QString& text)
{
    ConfirmationSources sources = 0;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed().toLower();
        const auto known = std::find_if(std::begin(sourceNames), std::end(sourceNames),
                                        [&](const SourceName& one) { return name == QLatin1String(one.name); });
        if (known == std::end(sourceNames))
            return std::nullopt;
        sources |= known->source;
    }
    if (sources == 0)
        return std::nullopt;
    return sources;
}

QString confirmationSourcesText(ConfirmationSources sources)
{
    QStringList names;
    // byHand and keptLetter have no name in the table, so they are dropped from the text.
    for (const SourceName& one : sourceNames)
        if (sources & one.source)
            names << QLatin1String(one.name);
    return names.join(u',');
}

}  // namespace ruz
