/*
 * Pins down how ADIF logs are read and written: byte strings go through read(), and the calls,
 * lines and problems that come back are compared with expected lists. The reader is told no
 * format, so it has to tell ADI from ADX by the bytes themselves. A record it cannot read whole is
 * left out and reported with a line number in Reading::problems, and reading goes on where it can.
 * The writing half builds a file in one buffer, header first, then records, then the end, compares
 * the bytes, and finally sends awkward texts through the writer and back through the reader.
 */
#include "adif.h"
#include "testlogbook.h"

#include <gtest/gtest.h>

using namespace ruz;
using namespace ruz::adif;

namespace {

// The records as "line:CALL" for a compact comparison.
QStringList callsWithLines(const Reading& reading)
{
    QStringList list;
    for (const Record& record : reading.records)
        list << QStringLiteral("%1:%2").arg(record.line).arg(record.value("CALL"));
    return list;
}

// Problems as "line: message", so that a comparison with an empty list both proves that nothing
// was reported and prints what was when it fails.
QStringList problems(const Reading& reading)
{
    QStringList list;
    for (const Problem& problem : reading.problems)
        list << QStringLiteral("%1: %2").arg(problem.line).arg(problem.message);
    return list;
}

}  // namespace

// What loggers write differs in header, letter case, type indicators, field
// order, line ends and what stands between the fields.
TEST(AdifReader, ReadsWhatDifferentLoggersWrite)
{
    struct Case {
        const char* what;
        QByteArray file;
        QStringList calls;
    };
    const Case cases[] = {
        {"header text, fields in it, upper case, LF",
         "Log export\n<ADIF_VER:5>3.1.4 <PROGRAMID:4>LOGX\n<EOH>\n"
         "<CALL:6>DL1ABC <QSO_DATE:8>20090305 <EOR>\n<CALL:6>DL2XYZ <QSO_DATE:8>20090306 <EOR>\n",
         {"4:DL1ABC", "5:DL2XYZ"}},
        {"lower case names and tags, type indicators, CR LF",
         "exported\r\n<eoh>\r\n<call:6:s>dl1abc<qso_date:8:d>20090305<eor>\r\n<Call:6>DL2XYZ<Eor>\r\n",
         {"3:dl1abc", "4:DL2XYZ"}},
        {"no header at all, one field per line, CR only",
         "<CALL:6>DL1ABC\r<BAND:3>20m\r<EOR>\r\r<BAND:3>40m\r<CALL:6>DL2XYZ\r<EOR>\r",
         {"1:DL1ABC", "5:DL2XYZ"}},
        {"a header that starts with a tag", "<ADIF_VER:5>3.1.0 <EOH> <CALL:6>DL1ABC <EOR>", {"1:DL1ABC"}},
        {"a byte order mark and comments between the fields",
         "\xEF\xBB\xBFmy log\n<EOH>\nQSO one: <CALL:6>DL1ABC and a remark <MODE:2>CW done <EOR>",
         {"3:DL1ABC"}},
        {"a header without fields, empty records and a blank end",
         "ADIF\n<EOH><EOR>\n<CALL:6>DL1ABC<EOR><EOR>\n\n",
         {"3:DL1ABC"}},
        {"a header holding '<' in a field and in its text",
         "Export from <my logger>\n<PROGRAMID:9>A<B>C<EOR>\n<EOH>\n<CALL:6>DL1ABC<EOR>",
         {"4:DL1ABC"}},
        {"a field length of zero", "<CALL:6>DL1ABC<QTH:0><EOR>", {"1:DL1ABC"}},
        {"no header and a first field whose name starts as ADX's element",
         "<ADXX:1>1<CALL:6>DL1ABC<EOR>",
         {"1:DL1ABC"}},
        {"no header and a first field whose name starts as XML's declaration",
         "<?xml:1>1<CALL:6>DL1ABC<EOR>",
         {"1:DL1ABC"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Reading reading = read(test.file);
        EXPECT_EQ(callsWithLines(reading), test.calls);
        // Remarks between fields, empty records and blank ends must not be reported either, so the
        // list stays empty for every case.
        EXPECT_EQ(problems(reading), QStringList());
    }
    // Field names are looked up in capitals, however the file spells them: Mode is found as MODE.
    const Reading mixed = read("<call:6>DL1ABC <Mode:2>CW <EOR>");
    // Stops the test here if the count is wrong, since records[0] of an empty list would be out of
    // range.
    ASSERT_EQ(mixed.records.size(), 1);
    EXPECT_EQ(mixed.records[0].value("MODE"), "CW");
    EXPECT_TRUE(mixed.records[0].has("MODE"));
    EXPECT_FALSE(mixed.records[0].has("BAND"));
}

// The number in a tag decides where a value ends, whatever stands inside it. "a<EOR>b<c>" is ten
// bytes, so the <EOR> in it ends no record and the d after it is mere text between fields.
TEST(AdifReader, LengthsCountBytesOfUtf8AndOtherBytesAreLatin1)
{
    const Reading reading = read("<QTH:8>München<CALL:2>DL<EOR>"  // ü is two bytes
                                 "<QTH:7>M\xFCnchen<EOR>"  // one byte in Latin-1
                                 "<QTH:10>a<EOR>b<c>d<EOR>"  // markup inside a value is the value
                                 "<QTH:4>\xF0\x9F\x93\xBB<EOR>");  // a character beyond the BMP
    ASSERT_EQ(reading.records.size(), 4);
    EXPECT_EQ(reading.records[0].value("QTH"), QString::fromUtf8("München"));
    // Found only if reading resumes right after the eighth byte of München; counting seven
    // characters would leave the n over.
    EXPECT_EQ(reading.records[0].value("CALL"), "DL");
    // The encoding is settled value by value: this one is Latin-1 in a file whose first value is
    // UTF-8, and both give the same text.
    EXPECT_EQ(reading.records[1].value("QTH"), QString::fromUtf8("München"));
    EXPECT_EQ(reading.records[2].value("QTH"), "a<EOR>b<c>");
    EXPECT_EQ(reading.records[3].value("QTH"), QString::fromUtf8("\xF0\x9F\x93\xBB"));
}

// Many loggers write UTF-8 with lengths that count characters. A length that
// cuts a character, or bytes after the length that go on as UTF-8 up to a
// blank or a tag, make the value one of characters; a value that ends where
// its length in bytes says stays as it is.
TEST(AdifReader, ReadsLengthsThatCountCharacters)
{
    struct Case {
        const char* what;
        QByteArray file;
        // The value expected after the choice between bytes and characters. "Köln Süd" has 8
        // characters in 10 bytes, so byte 8 falls inside the ü and the 8 must count characters.
        // "Bad Dürkheim" has 12 characters in 13 bytes: byte 12 cuts nothing, but the m goes on to
        // the tag.
        QString qth;
        // Expected Record::lengthsInCharacters. It stays false where bytes and characters agree:
        // for Bonn-Beuel with length 4 the value is Bonn, and the rest is left as text between the
        // fields.
        bool inCharacters;
    };
    // Some literals are split after an escape because a following a, b or d is a hex digit and
    // would be taken into it. Characters are whole code points, not UTF-16 units: the one beyond
    // the BMP plus "ab" counts 3, though QString holds 4 units.
    const Case cases[] = {
        {"a length that cuts ü",
         "<QTH:8>K\xC3\xB6ln S\xC3\xBC"
         "d <EOR>",
         QString::fromUtf8("Köln Süd"), true},
        {"bytes that go on to the tag", "<QTH:12>Bad D\xC3\xBCrkheim<EOR>", QString::fromUtf8("Bad Dürkheim"), true},
        {"bytes that go on to a line end", "<QTH:7>M\xC3\xBCnchen\r\n<EOR>", QString::fromUtf8("München"), true},
        {"a length that cuts a character beyond the BMP",
         "<QTH:3>\xF0\x9F\x93\xBB"
         "ab <EOR>",
         QString::fromUtf8("\xF0\x9F\x93\xBB"
                           "ab"),
         true},
        {"lengths in bytes, a blank after", "<QTH:8>M\xC3\xBCnchen <EOR>", QString::fromUtf8("München"), false},
        {"lengths in bytes, the tag after", "<QTH:8>M\xC3\xBCnchen<EOR>", QString::fromUtf8("München"), false},
        {"lengths in bytes, a remark after a blank", "<QTH:8>M\xC3\xBCnchen first QSO<EOR>",
         QString::fromUtf8("München"), false},
        {"lengths in bytes, blanks after", "<QTH:8>M\xC3\xBCnchen   \n<EOR>", QString::fromUtf8("München"), false},
        {"characters that end in a blank", "<QTH:4>\xC3\xA4\xC3\xB6\xC3\xBC   <EOR>", QString::fromUtf8("äöü "), true},
        {"only ASCII", "<QTH:4>Bonn-Beuel<EOR>", "Bonn", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A sound record follows each value, so a wrong end of the value would show in the next
        // call as well.
        const Reading reading = read("<CALL:6>DL1ABC " + test.file + "<CALL:6>DL2XYZ <EOR>");
        EXPECT_EQ(problems(reading), QStringList());
        ASSERT_EQ(reading.records.size(), 2);
        EXPECT_EQ(reading.records[0].value("QTH"), test.qth);
        EXPECT_EQ(reading.records[0].lengthsInCharacters, test.inCharacters);
        EXPECT_EQ(reading.records[1].value("CALL"), "DL2XYZ");
        // The flag belongs to one record and must not carry over to the next.
        EXPECT_FALSE(reading.records[1].lengthsInCharacters);
    }
    // A length that cuts a character and is no count of characters either: the record is not guessed at.
    const Reading neither = read("<CALL:6>DL1ABC <QTH:3>\xC3\xB6\xC3\xA4<EOR>\n<CALL:6>DL2XYZ <EOR>");
    // The value öä is four bytes but two characters, so 3 cuts the ä as bytes and asks for more
    // characters than stand before the tag. Only that record is lost.
    EXPECT_EQ(callsWithLines(neither), QStringList{"2:DL2XYZ"});
    EXPECT_EQ(problems(neither), QStringList{"1: the length 3 of QTH ends inside a character"});
}

// Text that is no UTF-8 is Windows-1252, which reads Latin-1 right too.
TEST(AdifReader, TextThatIsNoUtf8IsWindows1252)
{
    // Latin-1 and Windows-1252 differ only in the bytes 80 to 9F, so the dash 96 and the euro sign
    // 80 tell which of the two is used.
    const Reading reading = read("<QTH:16>Bad Soden \x96 Nord <EOR>"
                                 "<QTH:7>M\xFCnchen <EOR>"  // Latin-1
                                 "<QTH:6>\x80 \x84\x93\x94\x9F <EOR>"
                                 "<QTH:3>\x81\x8D\x9D <EOR>"  // left open by Windows-1252
                                 "<QTH:4>\xC3\xB6\xE9x <EOR>");  // UTF-8 in part: the whole value is not
    ASSERT_EQ(reading.records.size(), 5);
    EXPECT_EQ(reading.records[0].value("QTH"), QString::fromUtf8("Bad Soden – Nord"));
    EXPECT_EQ(reading.records[1].value("QTH"), QString::fromUtf8("München"));
    EXPECT_EQ(reading.records[2].value("QTH"), QString::fromUtf8("€ „“”Ÿ"));
    // Bytes to which Windows-1252 gives no character keep their number as code point, so they are
    // neither dropped nor turned into a replacement character.
    EXPECT_EQ(reading.records[3].value("QTH"), QString::fromUtf16(u"\u0081\u008D\u009D"));
    // C3 B6 alone would be ö, but E9 before an x is no UTF-8, so both of the first bytes become
    // characters of their own.
    EXPECT_EQ(reading.records[4].value("QTH"), QString::fromUtf8("Ã¶éx"));
    EXPECT_EQ(problems(reading), QStringList());
}

// A record that cannot be read whole is skipped with its line; the records
// around it stand, and nothing is guessed.
TEST(AdifReader, SkipsMalformedRecordsNamingTheirLines)
{
    struct Case {
        const char* what;
        QByteArray file;
        QStringList calls;
        QStringList problems;
    };
    // The two overlong numbers take different paths. 999999999999999 fits a signed 64-bit integer
    // and is found to run past the end; 9999999999999999999 does not fit and counts as no length
    // at all.
    const Case cases[] = {
        {"a tag without a length",
         "<CALL:6>DL1ABC<EOR>\n<CALL:6>DL2XYZ <QTH>Bonn <EOR>\n<CALL:6>DL3JKL<EOR>",
         {"1:DL1ABC", "3:DL3JKL"},
         {"2: <QTH> gives no length of the field"}},
        {"a length that is no number",
         "<CALL:6>DL1ABC<EOR>\n<CALL:x6>DL2XYZ<EOR>\n<CALL:6>DL3JKL<EOR>",
         {"1:DL1ABC", "3:DL3JKL"},
         {"2: <CALL:x6> gives no length of the field"}},
        {"a blank inside the tag",
         "<CALL:6>DL1ABC<EOR>\n<CALL 6>DL2XYZ<EOR>",
         {"1:DL1ABC"},
         {"2: <CALL 6> is no field"}},
        {"a length running past the end of the file",
         "<CALL:6>DL1ABC<EOR>\n<CALL:6>DL2XYZ\n<QTH:400>Bonn<EOR>\n",
         {"1:DL1ABC"},
         {"2: the length 400 of QTH runs past the end of the file"}},
        {"a huge length",
         "<CALL:999999999999999>DL1ABC<EOR>",
         {},
         {"1: the length 999999999999999 of CALL runs past the end of the file"}},
        {"a length with too many digits",
         "<CALL:9999999999999999999>DL1ABC<EOR>",
         {},
         {"1: <CALL:9999999999999999999> gives no length of the field"}},
        {"a tag never closed",
         "<CALL:6>DL1ABC<EOR>\n<CALL:6>DL2XYZ <QTH:4",
         {"1:DL1ABC"},
         {"2: a tag is never closed with \">\""}},
        {"a field given twice with two values",
         "<CALL:6>DL1ABC<BAND:3>20m\n<BAND:3>40m<EOR><CALL:6>DL3JKL<EOR>",
         {"2:DL3JKL"},
         {"1: BAND is given twice"}},
        {"the last record without <EOR>",
         "<CALL:6>DL1ABC<EOR>\n\n<CALL:6>DL2XYZ<MODE:2>CW\n",
         {"1:DL1ABC"},
         {"3: the last record has no <EOR>"}},

        // LoTW ends its downloads with a tag of its own, in any letter case, as ADIF names are.
        {"LoTW's end of the records", "<CALL:6>DL1ABC<EOR>\n\n<APP_LoTW_EOF>\n", {"1:DL1ABC"}, {}},
        {"LoTW's end in capitals", "<CALL:6>DL1ABC<EOR>\n<APP_LOTW_EOF>", {"1:DL1ABC"}, {}},
        {"LoTW's end in small letters, nothing read after it",
         "<CALL:6>DL1ABC<EOR>\n<app_lotw_eof>\n<CALL 6>DL2XYZ<EOR>",
         {"1:DL1ABC"},
         {}},
        {"LoTW's end cutting a record",
         "<CALL:6>DL1ABC<EOR>\n<CALL:6>DL2XYZ\n<APP_LoTW_EOF>\n",
         {"1:DL1ABC"},
         {"2: the last record has no <EOR>"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Reading reading = read(test.file);
        EXPECT_EQ(callsWithLines(reading), test.calls);
        EXPECT_EQ(problems(reading), test.problems);
    }
    // A tag runs to its '>' within reach: a stray '<' far from any '>' is no tag.
    const Reading stray = read("header " + QByteArray(2000, '<')
                               + "\n<EOH>\n<CALL:6>DL1ABC<QTH:" + QByteArray(1100, '9') + ">x<EOR><CALL:6>DL2XYZ<EOR>");
    EXPECT_EQ(callsWithLines(stray), QStringList{"3:DL2XYZ"});
    EXPECT_EQ(problems(stray), QStringList{"3: a tag is never closed with \">\""});
    // The same field twice with the same value is no fault; a record of a great many fields reads in one go.
    EXPECT_EQ(read("<CALL:6>DL1ABC<CALL:6>DL1ABC<EOR>").records.size(), 1);
    // Names run from F0 to F49999, each given four times with the value x, which is allowed.
    // Looking for repeats by comparing each field with all earlier names would take billions of
    // steps here.
    QByteArray wide;
    for (int i = 0; i < 200000; ++i)
        wide += "<F" + QByteArray::number(i % 50000) + ":1>x";
    const Reading many = read(wide + "<F7:1>y<EOR><CALL:6>DL2XYZ<EOR>");
    EXPECT_EQ(callsWithLines(many), QStringList{"1:DL2XYZ"});
    // F7 was x four times and is now y, so the whole record goes, however many fields were fine.
    EXPECT_EQ(problems(many), QStringList{"1: F7 is given twice"});
}

TEST(AdifReader, ReadsAdxWithApplicationAndUserFields)
{
    const QByteArray file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<ADX>\n"
        "  <HEADER><ADIF_VER>3.1.6</ADIF_VER><USERDEF FIELDNO=\"1\" TYPE=\"N\">EPC</USERDEF></HEADER>\n"
        "  <RECORDS>\n"
        "    <RECORD>\n"
        "      <call>DL1ABC</call><QTH>M&#252;nchen &amp; &lt;Bonn&gt;</QTH>\n"
        "      <APP PROGRAMID=\"RUZ\" FIELDNAME=\"conf\" TYPE=\"S\">A</APP><USERDEF FIELDNAME=\"epc\">7</USERDEF>\n"
        "    </RECORD>\n"
        "    <RECORD><CALL>DL2XYZ</CALL><QTH><B>bold</B></QTH></RECORD>\n"
        "    <RECORD><CALL>DL3JKL</CALL></RECORD>\n"
        "  </RECORDS>\n"
        "</ADX>\n";
    const Reading reading = read(file);
    EXPECT_EQ(callsWithLines(reading), (QStringList{"5:DL1ABC", "10:DL3JKL"}));
    EXPECT_EQ(problems(reading), QStringList{"9: QTH holds more than text"});
    ASSERT_FALSE(reading.records.isEmpty());
    EXPECT_EQ(reading.records[0].value("QTH"), QString::fromUtf8("München & <Bonn>"));
    // PROGRAMID and FIELDNAME are joined into the name ADI uses and put in capitals, so callers
    // look up one name for both formats.
    EXPECT_EQ(reading.records[0].value("APP_RUZ_CONF"), "A");
    EXPECT_EQ(reading.records[0].value("EPC"), "7");

    // Names ADI could not write back make the record unreadable.
    const Reading badNames = read(
        "<ADX><RECORDS><RECORD><CALL>DL1ABC</CALL><APP PROGRAMID=\"RUZ\" FIELDNAME=\"C:ONF\">A</APP>"
        "</RECORD>\n<RECORD><USERDEF>7</USERDEF></RECORD></RECORDS></ADX>");
    // A colon separates name and length in an ADI tag, so it cannot be part of a name; a USERDEF
    // without FIELDNAME has an empty one.
    EXPECT_EQ(callsWithLines(badNames), QStringList());
    EXPECT_EQ(problems(badNames), (QStringList{"1: \"APP_RUZ_C:ONF\" is no field name", "2: \"\" is no field name"}));
}

TEST(AdifReader, BrokenAdxKeepsTheRecordsBeforeTheBreak)
{
    const Reading cut = read("<?xml version=\"1.0\"?>\n<ADX><RECORDS>\n<RECORD><CALL>DL1ABC</CALL></RECORD>\n"
                             "<RECORD><CALL>DL2XYZ</CA");
    EXPECT_EQ(callsWithLines(cut), QStringList{"3:DL1ABC"});
    ASSERT_EQ(cut.problems.size(), 1);
    EXPECT_EQ(cut.problems[0].line, 4);
    // The words in brackets are the XML parser's own, so only the fixed text around them is
    // compared.
    EXPECT_TRUE(cut.problems[0].message.startsWith("the XML breaks here (")) << cut.problems[0].message.toStdString();
    EXPECT_TRUE(cut.problems[0].message.endsWith("); nothing after it was read"));

    const Reading other = read("<?xml version=\"1.0\"?>\n<html><body/></html>");
    // Well-formed XML is not enough: the root element decides, and the line is the root's, not the
    // declaration's.
    EXPECT_EQ(problems(other), QStringList{"2: the XML document is no ADX: it does not start with <ADX>"});
}

// The XML parser gives up at the first byte that is no character of the
// document: such bytes are read as Windows-1252 instead, and only markup
// breaks the reading, at the line where it breaks.
TEST(AdifReader, AdxBytesThatAreNoUtf8AreNoBreak)
{
    // The same bytes serve every case: the first QTH is valid UTF-8, the second is not.
    const QByteArray records = "<ADX><RECORDS>\n<RECORD><CALL>DL1ABC</CALL><QTH>D\xC3\xBCsseldorf</QTH></RECORD>\n"
                               "<RECORD><CALL>DL2XYZ</CALL><QTH>K\xF6ln \x96 S\xFC"
                               "d</QTH></RECORD>\n</RECORDS></ADX>\n";
    const QString second = QString::fromUtf8("Köln – Süd");
    struct Case {
        const char* what;
        QByteArray declaration;
        // Only this value depends on the declaration. C3 BC is ü when UTF-8 is declared or nothing
        // is, and Ã¼ when a one-byte encoding is declared.
        QString first;
    };
    const Case cases[] = {
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", QString::fromUtf8("Düsseldorf")},
        {"nothing declared", "<?xml version='1.0'?>\n", QString::fromUtf8("Düsseldorf")},
        {"Latin-1 declared", "<?xml version=\"1.0\" encoding = 'ISO-8859-1' ?>\n", QString::fromUtf8("DÃ¼sseldorf")},
        {"Windows-1252 declared", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n",
         QString::fromUtf8("DÃ¼sseldorf")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Reading reading = read(test.declaration + records);
        EXPECT_EQ(callsWithLines(reading), (QStringList{"3:DL1ABC", "4:DL2XYZ"}));
        EXPECT_EQ(problems(reading), QStringList());
        ASSERT_EQ(reading.records.size(), 2);
        EXPECT_EQ(reading.records[0].value("QTH"), test.first);
        // Byte 96 becomes the dash even where ISO-8859-1 is declared, so that declaration too is
        // read as Windows-1252.
        EXPECT_EQ(reading.records[1].value("QTH"), second);
    }
    // Markup that breaks: the records before stand, the line is the break's.
    QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX><RECORDS>\n";
    // Each record carries a byte that is no UTF-8, so a thousand of them must be got over before
    // the markup breaks.
    for (int i = 0; i < 1000; ++i)
        file += "<RECORD><CALL>DL" + QByteArray::number(i) + "A</CALL><QTH>K\xF6ln</QTH></RECORD>\n";
    const Reading broken = read(file
                                + "<RECORD><CALL>DL1ABC</CALL><QTH>Bonn</QHT></RECORD>\n"
                                  "<RECORD><CALL>DL2XYZ</CALL></RECORD>\n</RECORDS></ADX>\n");
    EXPECT_EQ(broken.records.size(), 1000);
    ASSERT_EQ(broken.problems.size(), 1);
    EXPECT_EQ(broken.problems[0].line, 1003);
    EXPECT_EQ(broken.problems[0].message,
              "the XML breaks here (Opening and ending tag mismatch.); nothing after it was read");
}

TEST(AdifWriter, WritesAdiAndAdxAsTheFormatsHaveThem)
{
    const QList<Field> header{{"ADIF_VER", "3.1.6"}, {"PROGRAMID", "RUZ"}};
    const QList<Field> record{{"CALL", "DL1ABC"},
                              {"QTH", QString::fromUtf8("Köln <\"&\">")},
                              {"BAND", ""},
                              {"APP_RUZ_CONF", "A"}};
    // The three calls append to one buffer and must come in this order.
    QByteArray adi;
    appendHeader(adi, Format::Adi, header);
    appendRecord(adi, Format::Adi, record);
    appendEnd(adi, Format::Adi);
    // The length of QTH is in bytes: "Köln" takes 5, the blank 1 and the marks 5, which makes 11.
    // BAND is empty and is left out, and the end adds nothing in ADI.
    EXPECT_EQ(adi, QByteArray("ADIF export\n<ADIF_VER:5>3.1.6 <PROGRAMID:3>RUZ \n<EOH>\n"
                              "<CALL:6>DL1ABC <QTH:11>K\xC3\xB6ln <\"&\"> <APP_RUZ_CONF:1>A <EOR>\n"));
    QByteArray adx;
    appendHeader(adx, Format::Adx, header);
    appendRecord(adx, Format::Adx, record);
    appendEnd(adx, Format::Adx);
    // APP_RUZ_CONF is taken apart into PROGRAMID and FIELDNAME, the reverse of what the reader
    // does, and here the end closes RECORDS and ADX.
    EXPECT_EQ(adx, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX>\n<HEADER><ADIF_VER>3.1.6</ADIF_VER>"
                              "<PROGRAMID>RUZ</PROGRAMID></HEADER>\n<RECORDS>\n"
                              "<RECORD><CALL>DL1ABC</CALL><QTH>K\xC3\xB6ln &lt;&quot;&amp;&quot;&gt;</QTH>"
                              "<APP PROGRAMID=\"RUZ\" FIELDNAME=\"CONF\" TYPE=\"S\">A</APP></RECORD>\n"
                              "</RECORDS>\n</ADX>\n"));
    // The extension decides, in any letter case; a file merely called adx has none and gets ADI.
    EXPECT_EQ(formatForFile("/tmp/log.ADX"), Format::Adx);
    EXPECT_EQ(formatForFile("/tmp/log.adi"), Format::Adi);
    EXPECT_EQ(formatForFile("/tmp/adx"), Format::Adi);
}

TEST(AdifWriter, WhatIsWrittenReadsBackTheSame)
{
    // Texts that look like markup, or that a format would alter. An XML parser turns a plain CR LF
    // into LF, so the CR has to be written in a form that survives; "&amp;" must not come back as
    // "&".
    const QString hostile[] = {
        "'; DROP TABLE LOG; --",
        "<EOR>",
        "<CALL:3>XYZ",
        "a\nb\r\nc",
        QString::fromUtf8("Düsseldorf Straße"),
        QString(10000, 'x'),
        "&amp; \"quoted\" 'single'",
        QString::fromUtf8("\xF0\x9F\x93\xBB antenna"),
    };
    for (const Format format : {Format::Adi, Format::Adx}) {
        QByteArray out;
        appendHeader(out, format, {{"PROGRAMID", "RUZ"}});
        for (const QString& text : hostile)
            appendRecord(out, format, {{"CALL", "DL1ABC"}, {"QTH", text}});
        appendEnd(out, format);
        const Reading back = read(out);
        EXPECT_EQ(problems(back), QStringList());
        // One record per text: a value taken for markup would change the count, and the loop below
        // indexes by it.
        ASSERT_EQ(back.records.size(), std::size(hostile));
        for (size_t i = 0; i < std::size(hostile); ++i)
            EXPECT_EQ(back.records[qsizetype(i)].value("QTH"), hostile[i])
                << "format " << int(format) << ", text " << i;
    }
}
