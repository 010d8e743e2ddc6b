/*
 * Turns list entries into award applications, and marks an award as granted. Entry text is built
 * by awardEntry and parsed back by awardOfEntry into an Award, whose code or mode then picks the
 * table of QSOs to read and the Diplome column that holds its state. For a batch, readApplications
 * parses every entry, reads the rows of each award once and derives both the QSO lists and the
 * cover from them. Granting works on the same "C" rows: it turns them into "A" and sets Diplome
 * cells to "Claimed", so later applications no longer list them. Through grantAfterDatedBackup,
 * the backup must succeed before anything is marked.
 */
#include "awards.h"

#include "db/database.h"
#include "logbookfiles.h"
#include "refresh.h"
#include "schema.h"
#include "vocabulary.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <vector>

namespace ruz {

namespace {

const QString entryPrefix = QStringLiteral("DLD_");
// Both marks start with the blank that ends the key and hold the "-" that entryKind and
// entryWithKind cut at; awardOfEntry relies on the blank, so new wording must keep both.
const QString bandMark = QStringLiteral(" mhz - ");
const QString modeMark = QStringLiteral(" mod - ");
// The mode the award grid and the entries show as "TTY".
const QString ttyHeading = QStringLiteral("TTY");

bool isAwardClass(int value)
{
    // The lower bound also keeps out 0, which the remainder test alone would let through.
    return value >= awardClassStep && value <= awardClassCount * awardClassStep && value % awardClassStep == 0;
}

}  // namespace

QString Award::heading() const
{
    return band ? bandCodeForDisplay(codeOrMode) : modeCaption(codeOrMode);
}

QString Award::table() const
{
    return band ? bandTable(codeOrMode) : modeTable(codeOrMode);
}

QString Award::coverLabel() const
{
    return band ? heading() + QStringLiteral(" MHz") : heading();
}

QString Award::awardColumn() const
{
    // The qualified name reaches the free function; a bare awardColumn would find this member
    // instead.
    return ruz::awardColumn(codeOrMode);
}

std::optional<Award> awardFromKey(const QString& key, int awardClass)
{
    if (!isAwardClass(awardClass))
        return std::nullopt;
    // Bands are tried first, and the award stores the code rather than the text given: "3.5" is
    // kept as "3", which names the table and the column.
    if (const auto code = bandCode(key))
        return Award{awardClass, true, *code};
    // Upper case makes "tty" and "TTY" alike; both become "RTTY", the name used for storage, and
    // "rtty" arrives there without the mapping.
    const QString mode = key.toUpper() == ttyHeading ? QStringLiteral("RTTY") : key.toUpper();
    if (isMode(mode))
        return Award{awardClass, false, mode};
    return std::nullopt;
}

QString awardEntry(const Award& award, const QString& kind)
{
    return entryPrefix + QString::number(award.awardClass) + QStringLiteral(" , ") + award.heading()
           + (award.band ? bandMark : modeMark) + kind;
}

std::optional<Award> awardOfEntry(const QString& entry)
{
    // DLD_<class> , <key> mhz - <kind>
    if (!entry.startsWith(entryPrefix))
        return std::nullopt;
    // In "DLD_300 , 14 mhz - New Application" classEnd is 7 and keyStart is 8; the key begins two
    // further on, at 10, and keyEnd is 12. The class is then the three characters from 4, "300",
    // and the key is "14".
    const qsizetype classEnd = entry.indexOf(' ');
    const qsizetype keyStart = entry.indexOf(QStringLiteral(", "));
    if (classEnd < 0 || keyStart < 0)
        return std::nullopt;
    const qsizetype keyEnd = entry.indexOf(' ', keyStart + 2);
    if (keyEnd < 0)
        return std::nullopt;
    // keyEnd stays on the blank, because the marks begin with one.
    const bool band = entry.mid(keyEnd).startsWith(bandMark);
    if (!band && !entry.mid(keyEnd).startsWith(modeMark))
        return std::nullopt;
    bool isNumber = false;
    const int awardClass = entry.mid(entryPrefix.size(), classEnd - entryPrefix.size()).toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    const auto award = awardFromKey(entry.mid(keyStart + 2, keyEnd - keyStart - 2), awardClass);
    // The mark has to agree with what the key turned out to be: "DLD_100 , SSB mhz - Endorsement"
    // is refused, since SSB is a mode.
    if (!award || award->band != band)
        return std::nullopt;
    return award;
}

QString entryKind(const QString& entry)
{
    // Cuts at the first "-", so a kind may itself contain one; an entry without any gives an empty
    // kind.
    const qsizetype dash = entry.indexOf('-');
    return dash < 0 ? QString() : entry.mid(dash + 1).trimmed();
}

QString entryWithKind(const QString& entry, const QString& kind)
{
    const qsizetype dash = entry.indexOf('-');
    if (dash < 0)
        return entry;
    return entry.left(dash + 1) + ' ' + kind;
}

QString classLine(const QStringList& entries)
{
    QStringList classes;
    for (const QString& entry : entries) {
        const qsizetype classEnd = entry.indexOf(' ');
        // A length of -1 takes all the text after the prefix when the entry has no blank. The
        // prefix is skipped by length and not checked, so entries should come from awardEntry or
        // have passed awardOfEntry.
        const QString awardClass = entry.mid(entryPrefix.size(), classEnd < 0 ? -1 : classEnd - entryPrefix.size());
        if (!classes.contains(awardClass))
            classes << awardClass;
    }
    if (classes.isEmpty())
        return QStringLiteral("DLD");
    return entryPrefix + classes.join('_');
}

QList<QStringList> readAwardStates(db::Database& database)
{
    QStringList columns;
    // Quoting matters for columns named like numbers: an unquoted 3 in the SELECT would be the
    // number 3, not the column.
    for (const QString& column : awardColumns())
        columns << quoteName(column);
    db::Statement select = database.prepare(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(columns.join(", "), quoteName(table::diplome)));
    QList<QStringList> states;
    while (select.step()) {
        QStringList row;
        for (int i = 0; i < select.columnCount(); ++i)
            row << select.textAt(i);
        states << row;
    }
    return states;
}

QString awardRefusal(int entriesSoFar, const QString& state)
{
    // The batch limit comes before the state, so a full list gives this message even for a claimed
    // award. The 5 is written into the text and does not follow maxAwardsPerBatch.
    if (entriesSoFar >= maxAwardsPerBatch)
        return QCoreApplication::translate("ruz::Awards", "You can claim 5 awards max each time!");
    // Only the first character is compared, so "Claimed" and "C" are treated alike.
    if (state.startsWith('C'))
        return QCoreApplication::translate("ruz::Awards", "This Award has been already claimed");
    if (state.startsWith('*'))
        return QCoreApplication::translate("ruz::Awards",
                                           "You have not enough DOKs confirmed in order to claim this Award");
    return {};
}

Applicant readApplicant(db::Database& database)
{
    // The columns are listed in the order of Applicant's members, which are filled by position
    // below; change both together. With no row in INFO every member stays empty.
    db::Statement select = database.prepare(
        QStringLiteral("SELECT CALL, NOME, COGN, INDIR, ZIP, CITTA, PROV, stato, EMAIL FROM INFO ORDER BY id LIMIT 1"));
    Applicant applicant;
    if (select.step())
        applicant = {select.textAt(0), select.textAt(1), select.textAt(2), select.textAt(3), select.textAt(4),
                     select.textAt(5), select.textAt(6), select.textAt(7), select.textAt(8)};
    return applicant;
}

AwardCounts AwardRows::counts() const
{
    const qint64 newly = listed.size();
    return {accredited, newly, accredited + newly};
}

AwardRows readAwardRows(db::Database& database, const Award& award)
{
    // One pass over the table, in the order of the band and mode datasets:
    // special marker, RUZ, then as stored.
    db::Statement select = database.prepare(
        QStringLiteral(
            "SELECT conf, call, ruz, data, modo, banda, loc FROM %1 WHERE conf IN (?, ?) ORDER BY spec, ruz, id")
            .arg(quoteName(award.table())));
    select.bindText(1, status::confirmed).bindText(2, status::accredited);
    AwardRows rows;
    while (select.step()) {
        // Accredited rows are only counted, for the cover's "previously" figure. The other rows go
        // into the list, whose size is the "newly" figure: 40 accredited and 60 listed give a
        // total of 100.
        if (select.textAt(0).compare(status::accredited, Qt::CaseInsensitive) == 0) {
            ++rows.accredited;
            continue;
        }
        // Filled by position: the selected columns after conf must stay in the order of
        // ApplicationQso's members.
        rows.listed.append({select.textAt(1), select.textAt(2), select.textAt(3), select.textAt(4), select.textAt(5),
                            select.textAt(6)});
    }
    return rows;
}

QString awardState(db::Database& database, const Award& award)
{
    db::Statement& cell = database.cached(QStringLiteral("SELECT %1 FROM %2 WHERE class = ?")
                                              .arg(quoteName(award.awardColumn()), quoteName(table::diplome)));
    cell.bindInt(1, award.awardClass);
    const QString state = cell.step() ? cell.textAt(0) : QString();
    // The statement is kept by the database for reuse, so it is reset here to end the read; the
    // text is taken out before that. A class without a row yields an empty state.
    cell.reset();
    return state;
}

QString grantRefusal(db::Database& database, const Award& award)
{
    // With a count of 0 the batch limit cannot apply, which leaves only the refusals that depend
    // on the state.
    return awardRefusal(0, awardState(database, award));
}

QString awardName(const Award& award)
{
    return award.band
               ? QCoreApplication::translate("ruz::Awards", "DLD %1 on %2 MHz")
                     .arg(award.awardClass)
                     .arg(award.heading())
               : QCoreApplication::translate("ruz::Awards", "DLD %1 in %2").arg(award.awardClass).arg(award.heading());
}

QString grantQuestion(const Award& award, qint64 listed)
{
    return QCoreApplication::translate("ruz::Awards", "Mark %1 as claimed and accredit its %2 listed QSOs?")
               .arg(awardName(award))
               .arg(listed)
           + QStringLiteral("\n\n")
           + QCoreApplication::translate("ruz::Awards", "A dated backup is made first: restoring it undoes the mark.");
}

GrantResult grantAward(db::Database& database, const Award& award)
{
    // Covers reading the rows, both updates and settling the DOKs; an exception on the way leaves
    // before the commit.
    db::Transaction transaction(database);
    GrantResult result;
    // The QSOs the application lists now: each DOK's counting QSO of letter "C" there.
    QSet<QString> doks;
    std::vector<qint64> qsos;
    {
        // The ids and DOKs are gathered first, and the inner block ends this SELECT before any QSO
        // is changed. Once the letters are "A", the query would no longer find these rows. num is
        // the QSO's id in LOG.
        db::Statement listed = database.prepare(
            QStringLiteral("SELECT num, ruz FROM %1 WHERE conf = ?").arg(quoteName(award.table())));
        listed.bindText(1, status::confirmed);
        while (listed.step()) {
            qsos.push_back(listed.intAt(0));
            doks << listed.textAt(1);
        }
    }
    db::Statement accredit = database.prepare(QStringLiteral("UPDATE LOG SET conf = ? WHERE id = ?"));
    for (const qint64 id : qsos) {
        accredit.bindText(1, status::accredited).bindInt(2, id).run();
        accredit.reset();
    }
    result.accredited = qint64(qsos.size());
    // Lower classes are claimed along with this one: for class 300 the rows 100, 200 and 300 are
    // set, in this award's column alone.
    db::Statement claim = database.prepare(QStringLiteral("UPDATE %1 SET %2 = 'Claimed' WHERE class <= ?")
                                               .arg(quoteName(table::diplome), quoteName(award.awardColumn())));
    claim.bindInt(1, award.awardClass).run();
    result.classesClaimed = award.awardClass / awardClassStep;
    // Runs after the letters and cells are written, so it sees their new values, and before the
    // commit, so its own changes stand or fall with them. The set passes each DOK once.
    settleDoks(database, doks);
    transaction.commit();
    return result;
}

QList<Application> readApplications(db::Database& database, const QStringList& entries)
{
    QList<Award> awards;
    for (const QString& entry : entries) {
        const auto award = awardOfEntry(entry);
        // All entries are parsed before the database is read, so one bad text stops the whole
        // batch at the start.
        if (!award)
            throw db::DbError(db::DbError::Kind::BadValue, QStringLiteral("\"%1\" names no award.").arg(entry));
        awards << *award;
    }
    QList<AwardRows> rows;
    QList<CoverRow> cover;
    for (const Award& award : awards) {
        rows << readAwardRows(database, award);
        // Uses the rows just read instead of a second query; awards, rows and entries share one
        // index, which the loop below depends on.
        cover.append({award.coverLabel(), award.awardClass, rows.last().counts()});
    }
    const Applicant applicant = readApplicant(database);
    const QString line = classLine(entries);
    QList<Application> applications;
    for (qsizetype i = 0; i < awards.size(); ++i) {
        const bool first = i == 0;
        // The class line and the applicant are the same in each application; the manager's address
        // is left empty here.
        applications.append({awards[i], entryKind(entries[i]), line, applicant, first,
                             first ? cover : QList<CoverRow>(), rows[i].listed, QString()});
    }
    return applications;
}

Grant grantAfterDatedBackup(const QString& folder, const QString& password, int backupKeep, const Award& award,
                            const std::function<void(GrantStep)>& before)
{
    const auto tell = [&](GrantStep step) {
        if (before)
            before(step);
    };
    Grant grant;
    tell(GrantStep::BackingUp);
    // backupLogbook makes a dated copy only when keep is above 0, hence the minimum of 1. If it
    // throws, for example because the logbook has too few QSOs, the marking is not reached.
    backupLogbook(folder, password, std::max(backupKeep, 1), QDateTime::currentDateTime(), &grant.dated);
    tell(GrantStep::Marking);
    // Opened only after the backup is finished; the connection lasts until the end of this
    // statement.
    grant.result = grantAward(*db::Database::open(logbookPath(folder), password), award);
    return grant;
}

}  // namespace ruz
