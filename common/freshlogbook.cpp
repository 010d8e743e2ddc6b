/*
 * Builds a new logbook database from CSV lists compiled into the program, and holds the CSV and
 * text helpers for that. The lists are read as resources, cut into lines and fields, and inserted
 * with the fixed starting rows in one transaction. The database is made under a staging name, and
 * only after it is closed and synced does it get its final name. A failure on the way removes the
 * staging file and passes the exception on.
 */
#include "freshlogbook.h"

#include "db/database.h"
#include "db/filesync.h"
#include "logbookfiles.h"
#include "ownfiles.h"
#include "schema.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>

namespace ruz {

namespace {

QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(
            db::DbError::Kind::Io,
            QCoreApplication::translate("ruz::FreshLogbook", "The built-in list %1 cannot be read.").arg(path));
    return QString::fromUtf8(file.readAll());
}

// Lines are cut before quotes are looked at, so a quoted field cannot span two lines. Empty lines
// go first, which makes the first line with content the header.
QStringList dataLines(const QString& csvText)
{
    QStringList lines = csvText.split('\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();  // column names
    return lines;
}

// RUZ has to be filled before RIEP, whose nconf is counted from it. The caller holds the
// transaction, so an exception here leaves nothing committed.
void fillTables(db::Database& database)
{
    db::Statement addDok = database.prepare(QStringLiteral("INSERT INTO RUZ (RUZ, DESCR) VALUES (?, ?)"));
    for (const DokRecord& dok : shippedDokList()) {
        addDok.bindText(1, dok.code).bindText(2, dokDescription(dok)).run();
        addDok.reset();
    }
    // No DOK is confirmed yet: nconf counts them all (refresh.h).
    database.exec(QStringLiteral("INSERT INTO INFO (sound) VALUES (1); "
                                 "INSERT INTO RIEP (nconf) SELECT count(*) FROM RUZ;"));
    db::Statement addClass = database.prepare(QStringLiteral("INSERT INTO Diplome (class) VALUES (?)"));
    for (int row = 1; row <= awardClassCount; ++row) {
        addClass.bindInt(1, row * awardClassStep).run();
        addClass.reset();
    }
    db::Statement addCountry = database.prepare(QStringLiteral("INSERT INTO DXCC (coun) VALUES (?)"));
    for (const QString& country : shippedCountryList()) {
        addCountry.bindText(1, country).run();
        addCountry.reset();
    }
}

}  // namespace

// Walks the line once, with quoted telling whether a separator is text or ends a field.
// A01;"x;""y"""; gives three fields: A01, then x;"y", then an empty one.
QStringList splitCsvLine(const QString& line, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // The doubled quote must be tested before the single one, which would otherwise close
            // the field in its middle.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            fields << field;
            field.clear();
        } else if (c != '\r') {
            field += c;
        }
    }
    // No separator follows the last field, so it is added here; an empty line thus gives one empty
    // field.
    fields << field;
    return fields;
}

std::vector<DokRecord> readDokList(const QString& csvText)
{
    std::vector<DokRecord> doks;
    for (const QString& line : dataLines(csvText)) {
        QStringList fields = splitCsvLine(line);
        // Short lines are padded so that fields[4] exists; fields past the fifth are ignored.
        while (fields.size() < 5)
            fields << QString();
        doks.push_back(
            {fields[0].trimmed(), fields[1].trimmed(), fields[2].trimmed(), fields[3].trimmed(), fields[4].trimmed()});
    }
    return doks;
}

std::vector<DokRecord> shippedDokList()
{
    return readDokList(readResource(QStringLiteral(":/data/dok-list.csv")));
}

// maxLength must be at least 1, the room the mark takes. With 14, "Bad Neustadt-Saale" has room
// for 13 characters, is cut after the hyphen, loses it below and becomes "Bad Neustadt…".
QString shortenText(const QString& text, int maxLength)
{
    const QString simplified = text.simplified();
    if (simplified.size() <= maxLength)
        return simplified;
    const QString mark = QStringLiteral("…");
    const int room = maxLength - int(mark.size());
    // The last place within room where a word ends: before a space, or after a hyphen or slash.
    int cut = -1;
    for (int i = 1; i <= room; ++i) {
        const QChar c = simplified[i - 1];
        const bool endsWord = (i < simplified.size() && simplified[i] == ' ') || c == '-' || c == '/';
        if (endsWord)
            cut = i;
    }
    QString kept = simplified.left(cut > 0 ? cut : room);
    if (!kept.isEmpty() && kept.back().isHighSurrogate())  // never half a character
        kept.chop(1);
    // Runs after the cut, so that no separator or opened bracket stands before the mark.
    while (
        !kept.isEmpty()
        && (kept.back() == ' ' || kept.back() == ',' || kept.back() == '(' || kept.back() == '-' || kept.back() == '/'))
        kept.chop(1);
    return kept + mark;
}

QString dokDescription(const DokRecord& dok, int maxLength)
{
    return shortenText(dok.name.isEmpty() ? dok.remarks : dok.name, maxLength);
}

QStringList shippedCountryList()
{
    QStringList countries;
    for (const QString& line : dataLines(readResource(QStringLiteral(":/data/dxcc-countries.csv")))) {
        const QStringList fields = splitCsvLine(line);
        if (fields.size() >= 3 && fields[0].trimmed() != QLatin1String("0")
            && fields[2].trimmed() == QLatin1String("false"))
            countries << fields[1].trimmed();
    }
    // Sorts by character code, not by the user's language, so the order is the same on every
    // system.
    std::sort(countries.begin(), countries.end());
    return countries;
}

void createFreshLogbook(const QString& folder, const QString& password)
{
    const QString target = logbookPath(folder);
    if (QFileInfo::exists(target))
        throw db::DbError(
            db::DbError::Kind::Io,
            QCoreApplication::translate("ruz::FreshLogbook", "%1 exists already; it is left as it is.").arg(target));
    // Built under another name and renamed at the end, so that a crash never
    // leaves a half-built log.mdb behind.
    const QString partial = freshLogbookStagingPath(folder);
    QFile::remove(partial);
    try {
        {
            // This block ends before the sync and the rename, so that the transaction and then the
            // database are gone by the time the file is moved.
            auto database = db::Database::create(partial, password);
            createSchema(*database);
            db::Transaction transaction(*database);
            fillTables(*database);
            transaction.commit();
        }
        // The contents must reach the disk before the final name does, or a power cut could leave
        // that name on an incomplete file.
        db::syncFile(partial);
        // Never replaces a log.mdb that appeared meanwhile; file systems without
        // that kind of rename (some USB sticks) get a hard link instead.
        const QByteArray from = QFile::encodeName(partial);
        const QByteArray to = QFile::encodeName(target);
        const bool renamed = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
        // EEXIST means another log.mdb took the name, so no link is tried. link() also fails on an
        // existing target, so neither way overwrites one. errno must be read before any other call
        // can change it.
        if (!renamed && (errno == EEXIST || ::link(from.constData(), to.constData()) != 0))
            throw db::DbError(db::DbError::Kind::Io,
                              QCoreApplication::translate("ruz::FreshLogbook", "%1 cannot be written.").arg(target));
        db::syncFolder(folder);
        // After a link the file has both names, and the staging one goes only once the folder with
        // the new name is synced.
        if (!renamed)
            QFile::remove(partial);
        keepOwnFilesForOwner(folder);  // a folder that was there before the logbook becomes its owner's too
    } catch (...) {
        // Once renamed, the file no longer has this name, so a later failure leaves the finished
        // log.mdb in place.
        QFile::remove(partial);
        throw;
    }
}

}  // namespace ruz
