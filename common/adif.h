#pragma once
// ADIF, the amateur data interchange format (version 3), as other loggers and
// the award office's online log write it: the tagged text form ADI and the
// XML form ADX. Reading never guesses: a record that cannot be read whole is
// skipped and named by its line.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace ruz::adif {

struct Field {
    QByteArray name;  // upper case: CALL, QSO_DATE, APP_RUZ_CONF
    QString value;
};

struct Record {
    int line = 0;  // where the record starts
    QList<Field> fields;
    bool lengthsInCharacters = false;  // ADI whose lengths count characters of UTF-8, not bytes
    // The field's value, "" when the record lacks it; name in upper case.
    QString value(const char* name) const;
    bool has(const char* name) const;
};

// A record that was skipped, or the part of a file that could not be read.
struct Problem {
    int line = 0;
    QString message;  // in the reader's language (ruz::AdifReader)
    bool wholeFile = false;  // about the file, not one record: where the reading stopped
};

struct Reading {
    QList<Record> records;
    QList<Problem> problems;
};

enum class Format { Adi, Adx };

// Where a reading goes, record by record, so that a file of a million records
// is never held as records all at once.
struct Sink {
    // A record read whole; position is how far into the bytes the reading is.
    // Returning false stops the reading.
    std::function<bool(Record&& record, qsizetype position)> record;
    // A record skipped, or where the reading had to stop.
    std::function<void(Problem&& problem)> problem;
};

// Reads ADX when the text starts as XML, ADI otherwise.
// Text is UTF-8 where it is UTF-8 and Windows-1252 (which reads Latin-1 right
// too) where it is not.
// ADI: field lengths count bytes of UTF-8, or characters where the file
// counts characters (a length that cuts a character, bytes after a value that
// go on as UTF-8 up to a blank or a tag); names and the tags <EOH> and <EOR>
// in any letter case, the header and type indicators optional, anything
// between fields ignored; LoTW's <APP_LoTW_EOF> ends the records.
// ADX: the records of a well-formed document; APP and USERDEF elements give
// the fields APP_<program>_<name> and <name>. Bytes that are no UTF-8 in a
// document of UTF-8 are Windows-1252, not a break. Where the XML breaks,
// reading stops with a problem naming the line of the break; the records
// before it stand.
void read(const QByteArray& bytes, const Sink& sink);
// The same, every record and problem gathered.
Reading read(const QByteArray& bytes);

// ADX for a file named *.adx (any letter case), ADI otherwise.
Format formatForFile(const QString& path);

// Writing: the header, then each record, then the end. Fields with an empty
// value are left out; names in upper case, application fields as APP_<program>_<name>.
void appendHeader(QByteArray& out, Format format, const QList<Field>& fields);
void appendRecord(QByteArray& out, Format format, const QList<Field>& fields);
void appendEnd(QByteArray& out, Format format);
// A record field by field, its value already UTF-8: for writing many records
// without a conversion per field. A record is its start, its fields, its end.
void appendRecordStart(QByteArray& out, Format format);
void appendField(QByteArray& out, Format format, QByteArrayView name, QByteArrayView utf8Value);
void appendRecordEnd(QByteArray& out, Format format);

// The text of a whole file that is not ADIF (a DOK list): UTF-8 (a byte
// order mark dropped) when all of it is UTF-8, else Windows-1252.
QString textOfFile(const QByteArray& bytes);

}  // namespace ruz::adif
