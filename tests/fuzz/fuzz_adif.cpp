// Fuzz target: the ADIF reader. The input is a file, read as ADI or ADX by
// its content. Reading never fails as a whole: every record it returns, and
// every problem, must hold up. What is read must read back the same when
// written again
//  - as ADI and as ADX (the records ADX can name),
//  - as ADI whose lengths count characters, as many loggers write it,
//  - as ADI and as ADX with a byte that is no UTF-8 in one more field, as
//    files of Windows-1252 have it: the byte is that character, and nothing
//    else of the file is lost.
// Anything else (a crash, a sanitizer report, an exception, a broken rule
// below) is a fault.

#include "adif.h"

#include <QStringDecoder>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "adif fault: %s\n  %s\n", what, qUtf8Printable(detail.left(300)));
    std::abort();
}

using namespace ruz::adif;

// Windows-1252 at 0x80..0x9F, written out here as the code pages list it.
const char16_t windows1252Block[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar windows1252(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? QChar(windows1252Block[byte - 0x80]) : QChar(byte);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// A value as ADX carries it: what XML 1.0 cannot hold is U+FFFD.
QString asAdxCarriesIt(const QString& value)
{
    QString carried = value;
    for (QChar& c : carried)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0xFFFE
            || c.unicode() == 0xFFFF)
            c = QChar(0xFFFD);
    return carried;
}

bool isXmlName(const QByteArray& name)
{
    if (name.isEmpty() || !(std::isalpha(uchar(name[0])) || name[0] == '_'))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(uchar(c)) || c == '_' || c == '.' || c == '-'; });
}

// Whether ADX writes the field so that it reads back under its own name.
bool adxNames(const QByteArray& name)
{
    if (name.endsWith('_') || name == "APP" || name == "USERDEF")
        return false;
    if (name.startsWith("APP_"))
        return name.indexOf('_', 4) > 4 || isXmlName(name);
    return isXmlName(name);
}

// The records with a value to write: empty values are not written, and a
// record of empty values is none.
QList<Record> carried(const QList<Record>& records, bool adx)
{
    QList<Record> kept;
    for (const Record& record : records) {
        Record written{record.line, {}};
        bool nameable = true;
        for (const Field& field : record.fields) {
            if (field.value.isEmpty())
                continue;
            nameable = nameable && (!adx || adxNames(field.name));
            written.fields.append(field);
        }
        if (nameable && !written.fields.isEmpty())
            kept.append(written);
    }
    return kept;
}

// An extra field holding one byte that is no UTF-8, and what it reads as.
const QByteArray strayName = "FUZZ_STRAY_BYTE";

QByteArray written(const QList<Record>& records, Format format, char stray = 0)
{
    QByteArray out;
    appendHeader(out, format, {{"PROGRAMID", QStringLiteral("RUZ")}});
    for (const Record& record : records) {
        appendRecordStart(out, format);
        for (const Field& field : record.fields)
            appendField(out, format, field.name, field.value.toUtf8());
        if (stray)
            appendField(out, format, strayName, QByteArrayView(&stray, 1));
        appendRecordEnd(out, format);
    }
    appendEnd(out, format);
    return out;
}

// ADI as loggers write it that count characters: each length the number of
// characters of the value. A value holding '<' keeps its length in bytes, as
// only a length in bytes tells it from the tag after it.
QByteArray writtenInCharacters(const QList<Record>& records)
{
    QByteArray out;
    for (const Record& record : records) {
        for (const Field& field : record.fields) {
            const QByteArray utf8 = field.value.toUtf8();
            const qsizetype length = field.value.contains(u'<') ? utf8.size() : field.value.toUcs4().size();
            out += '<' + field.name + ':' + QByteArray::number(length) + '>' + utf8 + ' ';
        }
        out += "<EOR>\n";
    }
    return out;
}

// Each record back with its values; expected(original value) says what may
// come back for it.
template <typename Expected>
void checkReadsBack(const char* how, const QList<Record>& records, const QByteArray& file, Expected expected,
                    bool withStray = false, QChar strayCharacter = {})
{
    const Reading back = read(file);
    if (!back.problems.isEmpty())
        fault(how, "does not read back: " + back.problems[0].message);
    if (back.records.size() != records.size())
        fault(how, QStringLiteral("%1 records back of %2").arg(back.records.size()).arg(records.size()));
    for (qsizetype i = 0; i < records.size(); ++i) {
        const Record& again = back.records[i];
        for (const Field& field : records[i].fields)
            if (!expected(field.value, again.value(field.name.constData())))
                fault(how, "a value changed on the way back: " + QString::fromLatin1(field.name) + ": " + field.value
                               + " -> " + again.value(field.name.constData()));
        if (withStray && again.value(strayName.constData()) != QString(strayCharacter))
            fault(how, "the stray byte reads as " + again.value(strayName.constData()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Reading reading = read(bytes);
    int lastLine = 0;
    for (const Record& record : reading.records) {
        if (record.line < 1 || record.fields.isEmpty())
            fault("a record without a line or without fields");
        if (record.line < lastLine)
            fault("records out of the order of their lines");
        lastLine = record.line;
        for (const Field& field : record.fields) {
            if (field.name.isEmpty() || field.name != field.name.toUpper())
                fault("a field name empty or not in upper case", QString::fromLatin1(field.name));
            if (field.value.contains(QChar(0xFFFD)) && !bytes.contains("\xEF\xBF\xBD") && !bytes.contains("&#"))
                fault("a broken sequence was stored", field.value);
        }
    }
    for (const Problem& problem : reading.problems)
        if (problem.line < 1 || problem.message.isEmpty())
            fault("a problem without a line or a message");

    const auto same = [](const QString& value, const QString& back) { return back == value; };
    const QList<Record> adi = carried(reading.records, false);
    checkReadsBack("ADI", adi, written(adi, Format::Adi), same);
    const QList<Record> adx = carried(reading.records, true);
    const auto sameInXml = [](const QString& value, const QString& back) { return back == asAdxCarriesIt(value); };
    checkReadsBack("ADX", adx, written(adx, Format::Adx), sameInXml);

    // Lengths in characters: the value, or where it ends in blanks, it without some of them.
    checkReadsBack("ADI in characters", adi, writtenInCharacters(adi), [](const QString& value, const QString& back) {
        return back == value
               || (value.startsWith(back) && std::all_of(value.begin() + back.size(), value.end(), isBlank));
    });

    // A byte of Windows-1252 in a file of UTF-8.
    if (std::any_of(adi.begin(), adi.end(), [](const Record& record) { return record.has(strayName.constData()); }))
        return 0;
    const char stray = char(0x80 | (size > 0 ? data[size - 1] : 0));
    const QChar strayCharacter = windows1252(uchar(stray));
    checkReadsBack("ADI with a stray byte", adi, written(adi, Format::Adi, stray), same, true, strayCharacter);
    checkReadsBack("ADX with a stray byte", adx, written(adx, Format::Adx, stray), sameInXml, true, strayCharacter);
    return 0;
}
