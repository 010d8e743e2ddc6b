#pragma once
// Bringing the RUZ list up to date from a published DOK list: a text file
// with one DOK a line, or CSV with ";", "," or tab, with or without a header,
// in UTF-8 or Windows-1252. New DOKs are added (a code that is no district
// DOK as a special one), names are brought up to date, and DOKs the file
// lacks are noted as no longer issued in their name, never removed: QSOs
// refer to them. First a plan to show, then the update in one transaction.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace ruz {

namespace db {
class Database;
}

// What a DOK that is no longer issued carries at the end of its name.
inline const QString noLongerIssuedMark = QStringLiteral("(no longer issued)");

struct DokListLine {
    int line = 0;  // in the file, from 1
    QString code;  // upper case
    QString name;  // empty when the file gives none
};

struct DokListFile {
    std::vector<DokListLine> doks;
    QStringList malformed;  // "line 7: ...", every one
};

// The longest line a DOK list may have (in UTF-16 units); a longer one is malformed.
inline constexpr qsizetype maxDokListLineLength = 64 * 1024;

// Reads a DOK list file's bytes. Malformed lines (no code, a code that is not
// letters and digits or longer than a RUZ, a code given twice) are named by
// their line and left out.
DokListFile readDokListFile(const QByteArray& bytes);

struct DokChange {
    QString code;
    QString name;  // what the RUZ list will hold
    QString oldName;  // what it holds now (empty for a new DOK)
    bool special = false;
};

// What an update will change, worked out without writing.
struct DokListPlan {
    QList<DokChange> added;
    QList<DokChange> renamed;
    QList<DokChange> retired;  // now noted as no longer issued
    qint64 unchanged = 0;  // DOKs of the file the RUZ list holds as they are
    qint64 doksInFile = 0;
    QStringList malformed;

    bool changesNothing() const { return added.isEmpty() && renamed.isEmpty() && retired.isEmpty(); }
    // Counts and the first `shown` lines of each kind, for the user to decide on.
    QString text(int shown = 5) const;
};

// The plan for the file against the logbook's RUZ list. A file that holds no
// DOK at all plans nothing (no DOK is retired by an empty or foreign file).
DokListPlan planDokListUpdate(db::Database& database, const DokListFile& file);

// Writes the plan in one transaction (each new DOK through addDok, so QSOs
// LOG holds for it count at once). Returns the report for the user. Throws
// DbError; then nothing was changed.
QString applyDokListUpdate(db::Database& database, const DokListPlan& plan);

// Reads the file at path, a regular file of at most maxDokListBytes
// (wholefile.h); DbError Io when it cannot be read.
DokListFile readDokListFileAt(const QString& path);

}  // namespace ruz
