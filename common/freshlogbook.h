#pragma once
// A new, empty logbook built from the shipped DOK and country lists.

#include <QString>
#include <QStringList>
#include <vector>

namespace ruz {

struct DokRecord {
    QString code;
    QString name;
    QString district;
    QString remarks;
    QString replacedBy;
};

// Reads the shipped DOK list (code;name;district;remarks;replaced_by).
std::vector<DokRecord> readDokList(const QString& csvText);
// The shipped list, as compiled into the program.
std::vector<DokRecord> shippedDokList();

// The name a DOK gets in RUZ.DESCR: its name, or for a dissolved DOK without
// one its remark, fitted into maxLength characters.
QString dokDescription(const DokRecord& dok, int maxLength = 30);
// Fits a text into maxLength characters, cutting at a word boundary and
// marking the cut with "…"; a single over-long word is cut and marked.
QString shortenText(const QString& text, int maxLength);

// Current DXCC entities from the shipped country list, by name.
QStringList shippedCountryList();

// One line of a ";"-separated file with double-quote quoting.
QStringList splitCsvLine(const QString& line, QChar separator = ';');

// Writes a new log.mdb into folder: one RUZ row per shipped DOK, INFO with an
// empty callsign and sounds on, RIEP of zeros, the ten Diplome rows of "*",
// the countries, and empty LOG, band and mode tables. The file appears whole
// or not at all. Throws DbError; an existing log.mdb is never touched.
void createFreshLogbook(const QString& folder, const QString& password);

}  // namespace ruz
