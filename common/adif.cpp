#include "adif.h"

#include <QCoreApplication>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>

namespace ruz::adif {

QString Record::value(const char* name) const
{
    for (const Field& field : fields)
        if (field.name == name)
            return field.value;
    return QString();
}

bool Record::has(const char* name) const
{
    for (const Field& field : fields)
        if (field.name == name)
            return true;
    return false;
}

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

// Lines as an editor counts them: LF, CR LF and a lone CR each end one.
// Asked for positions in rising order only.
class LineCounter {
public:
    explicit LineCounter(const QByteArray& bytes) : m_bytes(bytes) {}
    int lineAt(qsizetype position)
    {
        const char* data = m_bytes.constData();
        for (; m_position < position; ++m_position) {
            const char c = data[m_position];
            if (c == '\n' || (c == '\r' && (m_position + 1 >= m_bytes.size() || data[m_position + 1] != '\n')))
                ++m_line;
        }
        return m_line;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_position = 0;
    int m_line = 1;
};

// ------------------------------------------------------------ text encodings

// Windows-1252 at 0x80..0x9F; the five bytes it leaves open stay the control
// characters Latin-1 has there. Above 0x9F it is Latin-1.
constexpr char16_t windows1252Block[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Text that is no UTF-8: older loggers wrote Windows-1252, which reads
// Latin-1 right too.
QString fromWindows1252(const char* data, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        out[i] = byte >= 0x80 && byte < 0xA0 ? windows1252Block[byte - 0x80] : char16_t(byte);
    }
    return text;
}

// The length in bytes (1 to 4) of the UTF-8 character at data, 0 when the
// bytes there are no UTF-8. When the bytes end inside a character that is
// right so far, 0 with incomplete set.
int utf8CharacterLength(const char* data, qsizetype available, bool& incomplete)
{
    incomplete = false;
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80;  // the range of the second byte: no overlong forms, no surrogates, nothing past U+10FFFF
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    for (qsizetype i = 1; i < length; ++i) {
        if (i >= available) {
            incomplete = true;
            return 0;
        }
        if (byte(i) < (i == 1 ? low : 0x80) || byte(i) > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

struct Utf8Check {
    enum State { Ascii, Valid, CutAtEnd, Invalid } state = Ascii;
    qsizetype cut = -1;  // CutAtEnd: where the character that is cut starts
};

Utf8Check checkUtf8(const char* data, qsizetype size)
{
    Utf8Check check;
    for (qsizetype i = 0; i < size;) {
        if (static_cast<unsigned char>(data[i]) < 0x80) {
            ++i;
            continue;
        }
        bool incomplete = false;
        const int length = utf8CharacterLength(data + i, size - i, incomplete);
        if (length == 0) {
            check.state = incomplete ? Utf8Check::CutAtEnd : Utf8Check::Invalid;
            check.cut = i;
            return check;
        }
        check.state = Utf8Check::Valid;
        i += length;
    }
    return check;
}

// Where count UTF-8 characters from start end, none of them reaching limit;
// -1 when the bytes there are not as many characters of UTF-8.
qsizetype endOfCharacters(const char* data, qsizetype start, qint64 count, qsizetype limit)
{
    if (count > limit - start)
        return -1;
    qsizetype at = start;
    for (qint64 i = 0; i < count; ++i) {
        if (at >= limit)
            return -1;
        bool incomplete = false;
        const int length = utf8CharacterLength(data + at, limit - at, incomplete);
        if (length == 0)
            return -1;
        at += length;
    }
    return at;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool onlyBlanks(const char* data, qsizetype from, qsizetype to)
{
    return std::all_of(data + from, data + to, isBlank);
}

// One ADI value as the file has it.
struct AdiValue {
    QString text;
    qsizetype end = 0;  // just after the value
    bool inCharacters = false;  // its length counted characters, not bytes
    QString fault{};  // why it cannot be read; then nothing else holds
};

// The value of length bytes at start, or of length characters where the file
// counts characters: many loggers write UTF-8 with lengths that count
// characters. A length that cuts a character of UTF-8, or a value whose bytes
// after its length (up to the next '<') go on as UTF-8 to a blank or a tag,
// is read as characters. Bytes that are no UTF-8 are Windows-1252.
AdiValue readAdiValue(const QByteArray& bytes, qsizetype start, qsizetype length, const QByteArray& name)
{
    const char* data = bytes.constData();
    const qsizetype end = start + length;
    const Utf8Check check = checkUtf8(data + start, length);
    switch (check.state) {
    case Utf8Check::Ascii: return {QString::fromLatin1(data + start, length), end};
    case Utf8Check::Invalid: return {fromWindows1252(data + start, length), end};
    case Utf8Check::Valid:
    case Utf8Check::CutAtEnd: break;
    }
    qsizetype bound = bytes.indexOf('<', end);
    if (bound < 0)
        bound = bytes.size();
    if (check.state == Utf8Check::Valid && onlyBlanks(data, end, bound))  // the common case: lengths in bytes
        return {QString::fromUtf8(data + start, length), end};
    const qsizetype characters = endOfCharacters(data, start, length, bound);
    if (check.state == Utf8Check::CutAtEnd) {
        if (characters >= 0)
            return {QString::fromUtf8(data + start, characters - start), characters, true};
        bool incomplete = false;
        if (utf8CharacterLength(data + start + check.cut, bytes.size() - start - check.cut, incomplete) > 0)
            return {QString(), end, false,
                    QCoreApplication::translate("ruz::AdifReader", "the length %1 of %2 ends inside a character")
                        .arg(QString::number(length), QString::fromLatin1(name))};
        return {fromWindows1252(data + start, length), end};
    }
    // Bytes that go on past the length as characters, up to a blank or a tag.
    if (characters >= 0 && (characters == bound || isBlank(data[characters])) && !onlyBlanks(data, end, characters))
        return {QString::fromUtf8(data + start, characters - start), characters, true};
    return {QString::fromUtf8(data + start, length), end};
}

bool isNameCharacter(char c)
{
    return c > ' ' && c < 0x7f && !std::strchr(",:<>{}", c);
}

// The field names a file uses, in upper case: a file names the same few
// fields in every record, and each name is kept once and shared.
class Names {
public:
    QByteArray upper(const char* name, qsizetype size)
    {
        for (const QByteArray& known : m_names)
            if (known.size() == size && qstrnicmp(known.constData(), name, size_t(size)) == 0)
                return known;
        QByteArray made = QByteArray(name, size).toUpper();
        if (m_names.size() < 64)
            m_names.append(made);
        return made;
    }

private:
    QList<QByteArray> m_names;
};

struct Tag {
    QByteArray name;  // upper case
    qint64 length = -1;  // -1: the tag gives none
    qsizetype end = 0;  // just after its '>'
};

// No tag is longer: a name, a length and a type. Looking no further keeps a
// header full of stray '<' from being read again and again to its end.
constexpr qsizetype longestTag = 1024;

// The tag that starts with the '<' at start, or why there is none. Read in
// place: a file has a tag for every field, and each costs one name only.
QString readTag(const QByteArray& bytes, qsizetype start, Tag& tag, Names& names)
{
    const char* data = bytes.constData();
    const qsizetype reach = std::min(bytes.size(), start + longestTag);
    const char* found = static_cast<const char*>(std::memchr(data + start + 1, '>', size_t(reach - start - 1)));
    if (!found)
        return QCoreApplication::translate("ruz::AdifReader", "a tag is never closed with \">\"");
    const qsizetype close = found - data;
    const auto shown = [&] {
        return QString::fromLatin1(data + start + 1, std::min<qsizetype>(close - start - 1, 40));
    };

    qsizetype at = start + 1;
    while (at < close && data[at] != ':' && isNameCharacter(data[at]))
        ++at;
    if (at == start + 1 || (at < close && data[at] != ':'))
        return QCoreApplication::translate("ruz::AdifReader", "<%1> is no field").arg(shown());
    tag.name = names.upper(data + start + 1, at - start - 1);
    tag.end = close + 1;
    tag.length = -1;
    if (at == close)
        return QString();

    const qsizetype digits = ++at;
    qint64 length = 0;
    for (; at < close && data[at] != ':'; ++at) {
        if (data[at] < '0' || data[at] > '9' || at - digits >= 15)
            return QCoreApplication::translate("ruz::AdifReader", "<%1> gives no length of the field").arg(shown());
        length = length * 10 + (data[at] - '0');
    }
    if (at == digits)
        return QCoreApplication::translate("ruz::AdifReader", "<%1> gives no length of the field").arg(shown());
    tag.length = length;
    for (++at; at < close; ++at)
        if (!((data[at] >= 'A' && data[at] <= 'Z') || (data[at] >= 'a' && data[at] <= 'z')))
            return QCoreApplication::translate("ruz::AdifReader", "<%1> gives no type of the field").arg(shown());
    return QString();
}

// Just after the next <EOR> from position on, or the end of the bytes.
qsizetype pastNextEndOfRecord(const QByteArray& bytes, qsizetype position)
{
    for (qsizetype open = bytes.indexOf('<', position); open >= 0; open = bytes.indexOf('<', open + 1)) {
        if (open + 5 <= bytes.size() && qstrnicmp(bytes.constData() + open + 1, "eor>", 4) == 0)
            return open + 5;
    }
    return bytes.size();
}

// The fields of one record as they arrive. A name given twice is a fault when
// its values differ and nothing when they agree. Past a few dozen fields the
// names are found by a hash, so that a record of a great many fields costs
// no more than its length.
class RecordFields {
public:
    // Empty when the field is taken; else why the record cannot be read.
    QString add(const QByteArray& name, const QString& value)
    {
        const qsizetype known = indexOf(name);
        if (known >= 0)
            return m_fields[known].value == value ? QString()
                                                  : QCoreApplication::translate("ruz::AdifReader", "%1 is given twice")
                                                        .arg(QString::fromLatin1(name));
        if (!m_index.isEmpty() || m_fields.size() == linearUpTo)
            m_index.insert(name, m_fields.size());
        m_fields.append({name, value});
        if (m_fields.size() == linearUpTo + 1 && m_index.size() == 1)
            for (qsizetype i = 0; i < linearUpTo; ++i)
                m_index.insert(m_fields[i].name, i);
        return QString();
    }
    bool isEmpty() const { return m_fields.isEmpty(); }
    void clear()
    {
        m_fields.clear();
        m_index.clear();
    }
    QList<Field> take()
    {
        QList<Field> fields = std::move(m_fields);
        clear();
        return fields;
    }

private:
    static constexpr qsizetype linearUpTo = 32;
    qsizetype indexOf(const QByteArray& name) const
    {
        if (!m_index.isEmpty())
            return m_index.value(name, -1);
        for (qsizetype i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].name == name)
                return i;
        return -1;
    }
    QList<Field> m_fields;
    QHash<QByteArray, qsizetype> m_index;
};

void readAdi(const QByteArray& bytes, const Sink& sink)
{
    LineCounter lines(bytes);
    qsizetype position = bytes.startsWith(utf8Bom) ? utf8Bom.size() : 0;
    // A header is there when the file does not start with a tag; its text may hold anything.
    bool inHeader = position < bytes.size() && bytes.at(position) != '<';
    RecordFields fields;
    Names names;
    int recordLine = 0;
    bool inCharacters = false;  // a value of the record had its length in characters
    bool anyRecord = false;

    const auto skipRecord = [&](qsizetype at, const QString& why) {
        sink.problem({fields.isEmpty() ? lines.lineAt(at) : recordLine, why});
        fields.clear();
        return pastNextEndOfRecord(bytes, at + 1);
    };

    for (qsizetype open = bytes.indexOf('<', position); open >= 0; open = bytes.indexOf('<', position)) {
        Tag tag;
        const QString fault = readTag(bytes, open, tag, names);
        if (!fault.isEmpty()) {
            if (inHeader) {
                position = open + 1;
                continue;
            }
            position = skipRecord(open, fault);
            continue;
        }
        position = tag.end;
        if (tag.name == "APP_LOTW_EOF")  // LoTW's end of its download: the records end here, and it is none of them
            break;
        if (tag.name == "EOH") {
            // What came before it was the header, also when the file began with a tag.
            if (!anyRecord)
                fields.clear();
            inHeader = false;
            continue;
        }
        if (tag.name == "EOR") {
            inHeader = false;
            if (!fields.isEmpty()) {
                anyRecord = true;
                if (!sink.record({recordLine, fields.take(), inCharacters}, position))
                    return;
            }
            continue;
        }
        if (tag.length < 0) {
            if (inHeader)
                continue;
            position = skipRecord(open,
                                  QCoreApplication::translate("ruz::AdifReader", "<%1> gives no length of the field")
                                      .arg(QString::fromLatin1(tag.name)));
            continue;
        }
        if (tag.length > bytes.size() - tag.end) {
            skipRecord(open, QCoreApplication::translate("ruz::AdifReader",
                                                         "the length %1 of %2 runs past the end of the file")
                                 .arg(QString::number(tag.length), QString::fromLatin1(tag.name)));
            return;
        }
        const AdiValue value = readAdiValue(bytes, tag.end, qsizetype(tag.length), tag.name);
        if (fields.isEmpty()) {
            recordLine = lines.lineAt(open);
            inCharacters = false;
        }
        if (!value.fault.isEmpty()) {
            position = inHeader ? value.end : skipRecord(open, value.fault);
            continue;
        }
        position = value.end;
        inCharacters = inCharacters || value.inCharacters;
        const QString twice = fields.add(tag.name, value.text);
        if (!twice.isEmpty())
            position = skipRecord(open, twice);
    }
    if (!fields.isEmpty())
        sink.problem({recordLine, QCoreApplication::translate("ruz::AdifReader", "the last record has no <EOR>")});
}

// The element's text; false when it holds elements of its own.
bool readFieldText(QXmlStreamReader& xml, QString& text)
{
    bool plain = true;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: text += xml.text(); break;
        case QXmlStreamReader::StartElement:
            plain = false;
            xml.skipCurrentElement();
            break;
        case QXmlStreamReader::EndElement: return plain;
        default: break;
        }
    }
    return false;
}

QByteArray fieldNameOf(const QXmlStreamReader& xml)
{
    const QByteArray element = xml.name().toLatin1().toUpper();
    const QXmlStreamAttributes attributes = xml.attributes();
    const auto attribute = [&](const char* name) {
        for (const QXmlStreamAttribute& one : attributes)
            if (one.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return one.value().toLatin1().toUpper();
        return QByteArray();
    };
    if (element == "APP")
        return "APP_" + attribute("PROGRAMID") + "_" + attribute("FIELDNAME");
    if (element == "USERDEF")
        return attribute("FIELDNAME");
    return element;
}

// False when the sink wants no more.
bool readRecord(QXmlStreamReader& xml, const Sink& sink)
{
    const int line = int(xml.lineNumber());
    RecordFields fields;
    QString fault;
    while (xml.readNextStartElement()) {
        const QByteArray name = fieldNameOf(xml);
        QString value;
        if (!readFieldText(xml, value)) {
            if (fault.isEmpty())
                fault = QCoreApplication::translate("ruz::AdifReader", "%1 holds more than text")
                            .arg(QString::fromLatin1(name));
            continue;
        }
        // The names ADI can write back: XML allows ':' and more in its names.
        if (fault.isEmpty()
            && (name.isEmpty() || name.endsWith('_') || !std::all_of(name.begin(), name.end(), isNameCharacter)))
            fault = QCoreApplication::translate("ruz::AdifReader", "\"%1\" is no field name")
                        .arg(QString::fromLatin1(name.left(40)));
        const QString twice = fields.add(name, value);
        if (fault.isEmpty())
            fault = twice;
    }
    if (xml.hasError())
        return true;
    if (!fault.isEmpty())
        sink.problem({line, fault});
    else if (!fields.isEmpty())
        return sink.record({line, fields.take()}, qsizetype(xml.characterOffset()));
    return true;
}

bool isElement(const QXmlStreamReader& xml, const char* name)
{
    return xml.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

void readAdxDocument(QXmlStreamReader& xml, const Sink& sink)
{
    if (xml.readNextStartElement() && isElement(xml, "ADX")) {
        while (xml.readNextStartElement()) {
            if (!isElement(xml, "RECORDS")) {
                xml.skipCurrentElement();
                continue;
            }
            while (xml.readNextStartElement()) {
                if (isElement(xml, "RECORD")) {
                    if (!readRecord(xml, sink))
                        return;
                } else
                    xml.skipCurrentElement();
            }
        }
    } else if (!xml.hasError()) {
        sink.problem(
            {int(xml.lineNumber()),
             QCoreApplication::translate("ruz::AdifReader", "the XML document is no ADX: it does not start with <ADX>"),
             true});
        return;
    }
    if (xml.hasError())
        sink.problem(
            {int(xml.lineNumber()),
             QCoreApplication::translate("ruz::AdifReader", "the XML breaks here (%1); nothing after it was read")
                 .arg(xml.errorString()),
             true});
}

// The encoding the XML declaration at start names, in lower case; empty when it names none.
QByteArray declaredEncoding(const QByteArray& bytes, qsizetype start)
{
    const qsizetype close = bytes.indexOf("?>", start);
    if (bytes.mid(start, 5).compare("<?xml", Qt::CaseInsensitive) != 0 || close < 0 || close - start > 500)
        return QByteArray();
    const QByteArray declaration = bytes.mid(start, close - start).toLower();
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return QByteArray();
    at += 8;
    const auto skipBlanks = [&] {
        while (at < declaration.size() && isBlank(declaration[at]))
            ++at;
    };
    skipBlanks();
    if (at >= declaration.size() || declaration[at] != '=')
        return QByteArray();
    ++at;
    skipBlanks();
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return QByteArray();
    const qsizetype end = declaration.indexOf(declaration[at], at + 1);
    return end < 0 ? QByteArray() : declaration.mid(at + 1, end - at - 1);
}

// The bytes as UTF-8: each byte that is no UTF-8 taken as Windows-1252.
QByteArray repairedUtf8(const QByteArray& bytes)
{
    const Utf8Check check = checkUtf8(bytes.constData(), bytes.size());
    if (check.state == Utf8Check::Ascii || check.state == Utf8Check::Valid)
        return bytes;
    QByteArray repaired;
    repaired.reserve(bytes.size() + bytes.size() / 8);
    const char* data = bytes.constData();
    qsizetype run = 0;  // the start of the bytes that are UTF-8
    for (qsizetype i = check.cut; i < bytes.size();) {
        bool incomplete = false;
        const int length = utf8CharacterLength(data + i, bytes.size() - i, incomplete);
        if (length > 0) {
            i += length;
            continue;
        }
        repaired.append(data + run, i - run);
        repaired += fromWindows1252(data + i, 1).toUtf8();
        run = ++i;
    }
    repaired.append(data + run, bytes.size() - run);
    return repaired;
}

// The XML parser stops at the first byte that is no character of the
// document's encoding, before it has read a record: the text is made whole
// first, so that only markup can break the reading.
void readAdx(const QByteArray& bytes, qsizetype start, const Sink& sink)
{
    const QByteArray encoding = declaredEncoding(bytes, start);
    static const QByteArrayList windows1252{"windows-1252", "cp1252", "iso-8859-1", "iso_8859-1", "latin1",
                                            "latin-1",      "l1",     "us-ascii",   "ascii"};
    if (windows1252.contains(encoding)) {
        // Read from text, the parser leaves the declaration's encoding aside.
        QXmlStreamReader xml(fromWindows1252(bytes.constData(), bytes.size()));
        readAdxDocument(xml, sink);
    } else if (encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8") {
        QXmlStreamReader xml(repairedUtf8(bytes));
        readAdxDocument(xml, sink);
    } else {
        // Another encoding named by a document that starts in ASCII: its bytes
        // are read as those of UTF-8 are, and the name is left aside.
        QXmlStreamReader xml(QString::fromUtf8(repairedUtf8(bytes)));
        readAdxDocument(xml, sink);
    }
}

}  // namespace

void read(const QByteArray& bytes, const Sink& sink)
{
    qsizetype start = bytes.startsWith(utf8Bom) ? utf8Bom.size() : 0;
    while (start < bytes.size() && QChar::isSpace(uchar(bytes.at(start))))
        ++start;
    // An XML declaration or <ADX> starts a document; <?XML:4> or <ADX_...:4> is a
    // field of ADI without a header.
    const auto startsWithTag = [&](const char* tag, std::initializer_list<char> followers) {
        const qsizetype length = qsizetype(qstrlen(tag));
        if (bytes.mid(start, length).compare(tag, Qt::CaseInsensitive) != 0)
            return false;
        if (start + length >= bytes.size())
            return true;
        const char next = bytes.at(start + length);
        return isBlank(next) || std::find(followers.begin(), followers.end(), next) != followers.end();
    };
    const bool xml = startsWithTag("<?xml", {'?'}) || startsWithTag("<ADX", {'>', '/'});
    if (xml)
        readAdx(bytes, start, sink);
    else
        readAdi(bytes, sink);
}

Reading read(const QByteArray& bytes)
{
    Reading reading;
    read(bytes, {[&](Record&& record, qsizetype) {
                     reading.records.append(std::move(record));
                     return true;
                 },
                 [&](Problem&& problem) { reading.problems.append(std::move(problem)); }});
    return reading;
}

Format formatForFile(const QString& path)
{
    return path.endsWith(QLatin1String(".adx"), Qt::CaseInsensitive) ? Format::Adx : Format::Adi;
}

// ------------------------------------------------------------------ writing

namespace {

// XML text: markup escaped, and what XML 1.0 cannot hold at all (control
// characters but tab, LF and CR; U+FFFE and U+FFFF) given as U+FFFD, so that
// the file always reads back.
void appendEscaped(QByteArray& out, QByteArrayView text)
{
    static const char replacement[] = "\xEF\xBF\xBD";
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\r': out += "&#13;"; break;  // a reader would turn CR LF into LF
        case '\t':
        case '\n': out += c; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += replacement;
            } else if (c == '\xEF' && i + 2 < text.size() && text[i + 1] == '\xBF'
                       && (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
                out += replacement;
                i += 2;
            } else {
                out += c;
            }
        }
    }
}

}  // namespace

void appendField(QByteArray& out, Format format, QByteArrayView name, QByteArrayView value)
{
    if (value.isEmpty())
        return;
    if (format == Format::Adi) {
        out += '<';
        out += name;
        out += ':';
        // The length in digits without a QByteArray for it: a million records write ten each.
        char digits[20];
        qsizetype at = sizeof digits;
        for (qsizetype rest = value.size(); at == sizeof digits || rest > 0; rest /= 10)
            digits[--at] = char('0' + rest % 10);
        out.append(digits + at, qsizetype(sizeof digits) - at);
        out += '>';
        out += value;
        out += ' ';
        return;
    }
    QByteArrayView closing = name;
    out += '<';
    // APP_<program>_<name> is an APP element in ADX.
    const qsizetype split = name.startsWith("APP_") ? name.indexOf('_', 4) : -1;
    if (split > 0) {
        out += "APP PROGRAMID=\"";
        appendEscaped(out, name.sliced(4, split - 4));
        out += "\" FIELDNAME=\"";
        appendEscaped(out, name.sliced(split + 1));
        out += "\" TYPE=\"S\"";
        closing = "APP";
    } else {
        out += name;
    }
    out += '>';
    appendEscaped(out, value);
    out += "</";
    out += closing;
    out += '>';
}

void appendRecordStart(QByteArray& out, Format format)
{
    if (format == Format::Adx)
        out += "<RECORD>";
}

void appendRecordEnd(QByteArray& out, Format format)
{
    out += format == Format::Adi ? "<EOR>\n" : "</RECORD>\n";
}

void appendHeader(QByteArray& out, Format format, const QList<Field>& fields)
{
    if (format == Format::Adi) {
        out += "ADIF export\n";
        for (const Field& field : fields)
            appendField(out, format, field.name, field.value.toUtf8());
        out += "\n<EOH>\n";
        return;
    }
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX>\n<HEADER>";
    for (const Field& field : fields)
        appendField(out, format, field.name, field.value.toUtf8());
    out += "</HEADER>\n<RECORDS>\n";
}

void appendRecord(QByteArray& out, Format format, const QList<Field>& fields)
{
    appendRecordStart(out, format);
    for (const Field& field : fields)
        appendField(out, format, field.name, field.value.toUtf8());
    appendRecordEnd(out, format);
}

void appendEnd(QByteArray& out, Format format)
{
    if (format == Format::Adx)
        out += "</RECORDS>\n</ADX>\n";
}

QString textOfFile(const QByteArray& bytes)
{
    const qsizetype bom = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const char* data = bytes.constData() + bom;
    const qsizetype size = bytes.size() - bom;
    if (checkUtf8(data, size).state <= Utf8Check::Valid)
        return QString::fromUtf8(data, size);
    return fromWindows1252(data, size);
}

}  // namespace ruz::adif
