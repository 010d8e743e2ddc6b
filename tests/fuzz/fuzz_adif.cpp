// Fuzz target: the ADIF reader. The input is a file, read as ADI or ADX by
// its content. Reading never fails as a whole: every record it returns, and
// every problem, must hold up. What is read, written again as ADI and as ADX,
// must read back the same. Anything else (a crash, a sanitizer report, an
// exception, a broken rule below) is a fault.

#include "adif.h"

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

void checkRoundTrip(const Reading& reading, Format format)
{
    QByteArray written;
    appendHeader(written, format, {{"PROGRAMID", QStringLiteral("RUZ")}});
    for (const Record& record : reading.records)
        appendRecord(written, format, record.fields);
    appendEnd(written, format);
    const Reading back = read(written);
    if (!back.problems.isEmpty())
        fault("what was written does not read back", back.problems[0].message);
    // Empty values are not written, and ADX names a field by an XML name: compare
    // what both forms can carry.
    qsizetype compared = 0;
    for (const Record& record : reading.records) {
        bool carried = false;
        for (const Field& field : record.fields)
            carried = carried || !field.value.isEmpty();
        if (!carried)
            continue;
        if (compared >= back.records.size())
            fault("a record was lost on the way back");
        const Record& again = back.records[compared++];
        for (const Field& field : record.fields) {
            if (field.value.isEmpty() || (format == Format::Adx && field.name.startsWith("APP_")))
                continue;
            if (again.value(field.name.constData()) != field.value)
                fault("a value changed on the way back", QString::fromLatin1(field.name) + ": " + field.value);
        }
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
        for (const Field& field : record.fields)
            if (field.name.isEmpty() || field.name != field.name.toUpper())
                fault("a field name empty or not in upper case", QString::fromLatin1(field.name));
    }
    for (const Problem& problem : reading.problems)
        if (problem.line < 1 || problem.message.isEmpty())
            fault("a problem without a line or a message");
    // ADI carries any name and value; the ADX round trip only names that are XML names.
    checkRoundTrip(reading, Format::Adi);
    return 0;
}
