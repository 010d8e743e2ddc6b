// The derived data (status columns, CONF, the band and mode tables, the score
// counters with conf and nconf, the award cells) after
// random sequences of every kind of write, compared after each step with what
// a plain reading of LOG, written here and nowhere else, says they must be.

#include "adifimport.h"
#include "awards.h"
#include "bandtables.h"
#include "db/database.h"
#include "derivedrule.h"
#include "qsostore.h"
#include "refresh.h"
#include "testlogbook.h"
#include "qsomodification.h"
#include "ruzlist.h"

#include <gtest/gtest.h>

#include <QMap>
#include <map>
#include <random>

using namespace ruz;

namespace {

// ------------------------------------------------ the rule, read plainly

struct Qso {
    // readLog fills this by position, so the order of the members must stay that of its SELECT.
    qint64 id;
    QString ruz, call, loc, data, band, mode, conf, spec;
};

// A outranks C, and every other letter, "*" included, counts as no confirmation.
int rankOf(const QString& letter)
{
    return letter == "A" ? 2 : letter == "C" ? 1 : 0;
}

// Column and table names carry no decimal point: 3.5 becomes 3, as in T3 and LOG3. Other bands are
// used as they stand.
QString codeOf(const QString& band)
{
    return band == "1.8" ? "1" : band == "3.5" ? "3" : band;
}

// The five modes with columns and tables of their own; a QSO in any other mode counts for its band only.
bool hasModeColumns(const QString& mode)
{
    return QStringList{"SSB", "CW", "RTTY", "PSK", "FM"}.contains(mode);
}

std::vector<Qso> readLog(db::Database& database)
{
    std::vector<Qso> qsos;
    db::Statement rows = database.prepare(
        "SELECT id, ruz, call, loc, data, banda, modo, conf, spec FROM LOG ORDER BY id");
    while (rows.step())
        qsos.push_back({rows.intAt(0), rows.textAt(1), rows.textAt(2), rows.textAt(3), rows.textAt(4), rows.textAt(5),
                        rows.textAt(6), rows.textAt(7), rows.textAt(8)});
    return qsos;
}

// Column name -> letter, for one DOK: every column a QSO reaches takes the highest letter.
QMap<QString, QString> expectedColumns(const std::vector<Qso>& qsos, const QString& ruz)
{
    QMap<QString, QString> columns;
    bool confirmed = false;
    for (const Qso& qso : qsos) {
        if (qso.ruz.compare(ruz, Qt::CaseInsensitive) != 0)
            continue;
        confirmed = confirmed || rankOf(qso.conf) > 0;
        const QString code = codeOf(qso.band);
        const QStringList reached = hasModeColumns(qso.mode) ? QStringList{"T" + code, qso.mode + code, qso.mode}
                                                             : QStringList{"T" + code};
        for (const QString& column : reached)
            if (!columns.contains(column) || rankOf(qso.conf) > rankOf(columns[column]))
                columns[column] = qso.conf;
    }
    columns["CONF"] = confirmed ? "C" : "*";
    return columns;
}

// Table -> (upper-case RUZ -> the row it must hold, as text).
std::map<QString, std::map<QString, QString>> expectedTables(const std::vector<Qso>& qsos)
{
    std::map<QString, std::map<QString, const Qso*>> counting;
    for (const Qso& qso : qsos) {  // in id order: an equal letter later does not count
        const QStringList reached = hasModeColumns(qso.mode) ? QStringList{"LOG" + codeOf(qso.band), "LOG" + qso.mode}
                                                             : QStringList{"LOG" + codeOf(qso.band)};
        for (const QString& table : reached) {
            const Qso*& best = counting[table][qso.ruz.toUpper()];
            if (!best || rankOf(qso.conf) > rankOf(best->conf))
                best = &qso;
        }
    }
    std::map<QString, std::map<QString, QString>> tables;
    for (const auto& [table, doks] : counting)
        for (const auto& [ruz, qso] : doks)
            tables[table][ruz] = QStringList{QString::number(qso->id),
                                             qso->ruz,
                                             qso->call,
                                             qso->loc,
                                             qso->data,
                                             qso->band,
                                             qso->mode,
                                             qso->conf,
                                             qso->spec}
                                     .join('|');
    return tables;
}

// The 78 status columns of RUZ, named here as the file has them.
const QStringList& statusColumnNames()
{
    // 12 columns by band, 60 by mode and band, 5 by mode and CONF make the 78. The list is built
    // on first use and then kept.
    static const QStringList names = [] {
        const QStringList codes{"50", "28", "24", "21", "18", "14", "10", "7", "3", "1", "144", "433"};
        const QStringList modeNames{"SSB", "CW", "RTTY", "PSK", "FM"};
        QStringList list;
        for (const QString& code : codes)
            list << "T" + code;
        for (const QString& mode : modeNames)
            for (const QString& code : codes)
                list << mode + code;
        return list << modeNames << "CONF";
    }();
    return names;
}

const QStringList tableNames{"LOG1",  "LOG3",   "LOG7",   "LOG10",  "LOG14", "LOG18",   "LOG21",  "LOG24", "LOG28",
                             "LOG50", "LOG144", "LOG433", "LOGSSB", "LOGCW", "LOGRTTY", "LOGPSK", "LOGFM"};

// Every difference between the logbook and the plain reading, as text.
QStringList differences(db::Database& database, const QStringList& doks)
{
    QStringList found;
    const std::vector<Qso> qsos = readLog(database);
    for (const QString& dok : doks) {
        const QMap<QString, QString> wanted = expectedColumns(qsos, dok);
        db::Statement row = database.prepare(
            QStringLiteral("SELECT %1 FROM RUZ WHERE RUZ = ?").arg(statusColumnNames().join(", ")));
        row.bindText(1, dok);
        if (!row.step()) {
            found << dok + " is missing from RUZ";
            continue;
        }
        for (int column = 0; column < statusColumnNames().size(); ++column) {
            const QString& name = statusColumnNames()[column];
            const QString want = wanted.value(name, "*");
            if (row.textAt(column) != want)
                found << QStringLiteral("%1 %2: %3, want %4").arg(dok, name, row.textAt(column), want);
        }
    }
    const auto tables = expectedTables(qsos);
    for (const QString& table : tableNames) {
        const auto wantedRows = tables.count(table) ? tables.at(table) : std::map<QString, QString>{};
        std::map<QString, QString> held;
        int placeholders = 0;
        db::Statement rows = database.prepare(
            QStringLiteral("SELECT num, ruz, call, loc, data, banda, modo, conf, spec FROM %1").arg(table));
        int total = 0;
        while (rows.step()) {
            ++total;
            if (rows.textAt(1) == "*") {
                ++placeholders;
                continue;
            }
            QStringList values;
            for (int i = 0; i < 9; ++i)
                values << rows.textAt(i);
            held[rows.textAt(1).toUpper()] = values.join('|');
        }
        if (held != wantedRows) {
            for (const auto& [ruz, text] : wantedRows)
                if (!held.count(ruz) || held.at(ruz) != text)
                    found << QStringLiteral("%1 %2: holds %3, want %4")
                                 .arg(table, ruz, held.count(ruz) ? held.at(ruz) : "nothing", text);
            for (const auto& [ruz, text] : held)
                if (!wantedRows.count(ruz))
                    found << QStringLiteral("%1 %2: holds %3, want nothing").arg(table, ruz, text);
        }
        // A table without DOKs is empty (as in a fresh logbook) or keeps one placeholder.
        if (wantedRows.empty() && total != placeholders)
            found << QStringLiteral("%1: %2 rows, %3 placeholders").arg(table).arg(total).arg(placeholders);
    }
    return found;
}

// Where RIEP's counters and Diplome's award cells differ from a count of the
// RUZ list's letters (whose columns differences() holds to LOG).
QStringList scoreDifferences(db::Database& database)
{
    QStringList found;
    // Each counter beside its count of the RUZ list, in one reading of each table.
    QStringList counters, counts;
    for (const QString& column : statusColumnNames().mid(0, statusColumnNames().size() - 1)) {
        counters << "C" + column << "A" + column;
        counts << "sum(" + column + " IN ('C', 'A'))"
               << "sum(" + column + " = 'A')";
    }
    counters << "conf"
             << "nconf";
    counts << "sum(CONF <> '*')"
           << "sum(CONF = '*')";
    db::Statement held = database.prepare("SELECT " + counters.join(", ") + " FROM RIEP");
    db::Statement wanted = database.prepare("SELECT " + counts.join(", ") + " FROM RUZ");
    held.step();
    wanted.step();
    QMap<QString, qint64> riep;
    for (int i = 0; i < counters.size(); ++i) {
        riep[counters[i]] = held.intAt(i);
        if (held.intAt(i) != wanted.intAt(i))
            found << QStringLiteral("RIEP %1: %2, want %3").arg(counters[i]).arg(held.intAt(i)).arg(wanted.intAt(i));
    }
    const QStringList awards{"50", "28",  "24",  "21",  "18", "14",   "10",  "7", "3",
                             "1",  "144", "433", "SSB", "CW", "RTTY", "PSK", "FM"};
    db::Statement cells = database.prepare("SELECT class, \"" + awards.join("\", \"") + "\" FROM Diplome");
    while (cells.step())
        for (int i = 0; i < awards.size(); ++i) {
            const QString& award = awards[i];
            const qint64 counter = riep.value(award.at(0).isDigit() ? "CT" + award : "C" + award);
            const QString cell = cells.textAt(i + 1);
            const QString want = cell == "Claimed" ? "Claimed" : counter >= cells.intAt(0) ? "To claim" : "*";
            if (cell != want)
                found << QStringLiteral("Diplome %1 %2: %3, want %4").arg(award, cells.textAt(0), cell, want);
        }
    return found;
}

}  // namespace

// ------------------------------------------------------ the random walk

namespace {

class DerivedRuleWalk : public ::testing::Test {
protected:
    test::TestLogbook logbook;
    // A handful of DOKs, one of them special, on a few bands and modes (three of
    // them band-only): QSOs collide often.
    const QStringList doks{"A01", "B02", "C03", "D04", "E05"};
    const QStringList bands{"14", "7", "3.5"};
    const QStringList modes{"SSB", "CW", "FM", "FT8", "FT4", "AM"};
    const QStringList awardModes{"SSB", "CW", "FM"};  // the band-only ones have no award
    const QStringList letters{"*", "C", "A"};
    int m_added = 0;

    void SetUp() override { logbook.db().exec("UPDATE RUZ SET SPEC = 'S' WHERE RUZ = 'E05'"); }
    db::Database& database() { return logbook.db(); }

    template <typename T> const T& pick(std::mt19937& random, const QList<T>& items)
    {
        return items[std::uniform_int_distribution<qsizetype>(0, items.size() - 1)(random)];
    }
    QsoInput randomQso(std::mt19937& random)
    {
        const int day = std::uniform_int_distribution<int>(1, 28)(random);
        return {pick(random, QStringList{"DL1AA", "DK2BB", "DF3CC"}),
                pick(random, doks),
                pick(random, bands),
                pick(random, modes),
                QString::number(day),
                "04",
                "2011",
                pick(random, QStringList{"BONN", "KIEL"})};
    }
    std::optional<qint64> randomQsoId(std::mt19937& random)
    {
        db::Statement ids = database().prepare("SELECT id FROM LOG ORDER BY id");
        QList<qint64> all;
        while (ids.step())
            all << ids.intAt(0);
        if (all.isEmpty())
            return std::nullopt;
        return pick(random, all);
    }

    // One operation a user can do; returns what it did, for the failure message.
    QString step(std::mt19937& random)
    {
        switch (std::uniform_int_distribution<int>(0, 10)(random)) {
        case 0: {  // save from the entry panel: new, or replacing a confirmation
            QsoStore store(database());
            const QsoInput qso = randomQso(random);
            const QString cell = store.cellStatus(qso);
            if (cell == "*")
                return QStringLiteral("save new %1 %2 %3: id %4")
                    .arg(qso.ruz, qso.band, qso.mode)
                    .arg(store.saveNew(qso));
            if (cell == "C")
                return QStringLiteral("save replacing %1 %2 %3: id %4")
                    .arg(qso.ruz, qso.band, qso.mode)
                    .arg(store.replace(qso));
            return "save refused (accredited)";
        }
        case 1: {  // a QSO taken as it is, with its own letter
            const QsoInput qso = randomQso(random);
            const QString letter = pick(random, letters);
            const qint64 id = QsoStore(database()).append(qso, letter);
            return QStringLiteral("append %1 %2 %3 %4: id %5").arg(qso.ruz, qso.band, qso.mode, letter).arg(id);
        }
        case 2:
        case 3: {  // the modification window: any field, the status up or down
            const auto id = randomQsoId(random);
            if (!id)
                return "modify: no QSO";
            QsoModification modification(database());
            StoredQso qso = *StoredQso::read(database(), *id);
            const StoredQso before = qso;
            switch (std::uniform_int_distribution<int>(0, 4)(random)) {
            case 0: qso.ruz = pick(random, doks); break;
            case 1: qso.band = pick(random, bands); break;
            case 2: qso.mode = pick(random, modes); break;
            case 3: qso.status = pick(random, letters); break;
            default: qso.loc = pick(random, QStringList{"ESSEN", "ULM"}); break;
            }
            modification.save(qso);
            return QStringLiteral("modify %1: %2 %3 %4 %5 -> %6 %7 %8 %9")
                .arg(*id)
                .arg(before.ruz, before.band, before.mode, before.status, qso.ruz, qso.band, qso.mode, qso.status);
        }
        case 4: {  // a confirmation arriving for a stored QSO
            const auto id = randomQsoId(random);
            if (!id)
                return "status: no QSO";
            const QString letter = pick(random, letters);
            QsoStore(database()).setStatus(*id, letter);
            return QStringLiteral("status of %1 to %2").arg(*id).arg(letter);
        }
        case 5: {  // Delete, from a band view's row
            const QString table = "LOG" + codeOf(pick(random, bands));
            db::Statement rows = database().prepare(
                QStringLiteral("SELECT id FROM %1 WHERE ruz <> '*' ORDER BY id").arg(table));
            QList<qint64> ids;
            while (rows.step())
                ids << rows.intAt(0);
            if (ids.isEmpty())
                return "delete: " + table + " is empty";
            const qint64 row = pick(random, ids);
            deleteQso(database(), table, row);
            return QStringLiteral("delete row %1 of %2").arg(row).arg(table);
        }
        case 6: {  // an ADIF import of two records, unconfirmed ones too
            QByteArray adif = "<EOH>\n";
            for (int i = 0; i < 2; ++i) {
                const QsoInput qso = randomQso(random);
                const QByteArray band = qso.band == "14" ? "20m" : qso.band == "7" ? "40m" : "80m";
                const QByteArray qsl = std::uniform_int_distribution<int>(0, 1)(random) ? "Y" : "N";
                const QByteArray date = "201104" + qso.day.rightJustified(2, '0').toUtf8();
                for (const auto& [name, value] : {std::pair<QByteArray, QByteArray>{"CALL", qso.call.toUtf8()},
                                                  {"QSO_DATE", date},
                                                  {"BAND", band},
                                                  {"MODE", qso.mode.toUtf8()},
                                                  {"DARC_DOK", qso.ruz.toUtf8()},
                                                  {"QSL_RCVD", qsl}})
                    adif += "<" + name + ":" + QByteArray::number(value.size()) + ">" + value + " ";
                adif += "<EOR>\n";
            }
            const ImportReport report = importAdif(database(), adif, ImportOptions{true});
            return QStringLiteral("import: %1 imported, %2 confirmed now")
                .arg(report.imported)
                .arg(report.confirmedNow);
        }
        case 7: refreshScores(database()); return "refresh";
        case 8: {  // an award marked granted: what its application lists becomes "A"
            const Award award = *awardFromKey(pick(random, bands + awardModes), 100);
            const GrantResult granted = grantAward(database(), award);
            return QStringLiteral("grant %1: %2 accredited").arg(award.heading()).arg(granted.accredited);
        }
        case 9: {  // a DOK added to the RUZ list (the editor, the DOK list update)
            const QString dok = QStringLiteral("Z%1").arg(++m_added);
            addDok(database(), dok, false, "SOMEWHERE");
            return "add DOK " + dok;
        }
        default: rebuildBandAndModeTables(database()); return "rebuild";
        }
    }
};

}  // namespace

TEST_F(DerivedRuleWalk, EveryWriterKeepsTheRule)
{
    unsigned seed = 20261215;
    if (const QByteArray given = qgetenv("RUZ_TEST_SEED"); !given.isEmpty())
        seed = given.toUInt();
    std::mt19937 random(seed);
    QStringList history;
    for (int stepNumber = 1; stepNumber <= 400; ++stepNumber) {
        history << step(random);
        const QStringList wrong = differences(database(), doks) + scoreDifferences(database());
        ASSERT_TRUE(wrong.isEmpty())
            << "seed " << seed << " (RUZ_TEST_SEED), step " << stepNumber << ": "
            << history.mid(std::max<qsizetype>(0, history.size() - 8)).join("\n  ").toStdString() << "\ndiffers:\n  "
            << wrong.mid(0, 12).join("\n  ").toStdString();
    }
    // The walk got somewhere: QSOs of every letter and of band-only modes, and some deleted.
    EXPECT_GT(test::allRows(database(), "SELECT DISTINCT conf FROM LOG").size(), 2);
    EXPECT_EQ(test::allRows(database(), "SELECT DISTINCT modo FROM LOG WHERE modo IN ('FT8', 'FT4', 'AM')").size(), 3);
    EXPECT_GT(history.filter("delete row").size(), 5);
}

// One import over many DOKs at once, into a logbook that holds QSOs of some
// of them already (of every letter, in band-only modes, some deleted): QSOs
// new, confirmed, repeated and moved to another DOK, and every DOK it touched
// follows the plain reading of LOG, its band and mode table rows included.
TEST_F(DerivedRuleWalk, AnImportOverManyDoksKeepsTheRule)
{
    // Four hundred DOKs with a QSO on 14 MHz SSB first: those two tables have more rows than the import has DOKs.
    QByteArray first = "<EOH>\n";
    const QStringList listed = test::allRows(database(), "SELECT RUZ FROM RUZ ORDER BY id DESC LIMIT 400");
    ASSERT_EQ(listed.size(), 400);
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const QByteArray call = "DM" + QByteArray::number(i) + "Z";
        const QByteArray dok = listed[i].toUtf8();
        first += "<CALL:" + QByteArray::number(call.size()) + ">" + call
                 + " <QSO_DATE:8>20110401 <BAND:3>20m "
                   "<MODE:3>SSB <DARC_DOK:"
                 + QByteArray::number(dok.size()) + ">" + dok + " <QSL_RCVD:1>Y <EOR>\n";
    }
    ASSERT_EQ(importAdif(database(), first).imported, 400);
    std::mt19937 random(20270103);
    for (int stepNumber = 0; stepNumber < 150; ++stepNumber)
        step(random);
    const QStringList many = doks
                             + test::allRows(database(), "SELECT RUZ FROM RUZ WHERE RUZ NOT IN "
                                                         "('A01', 'B02', 'C03', 'D04', 'E05') ORDER BY id LIMIT 60");
    ASSERT_EQ(many.size(), 65);
    // Sixty stations, each of one DOK but now and then of another (a correction), the walk's three among them.
    QList<QByteArray> calls{"DL1AA", "DK2BB", "dF3cC"};
    while (calls.size() < 60)
        calls << "DL" + QByteArray::number(calls.size()) + "X";
    const QList<QByteArray> adifBands{"20m", "40m", "80m"};
    const QList<QByteArray> adifModes{"SSB", "CW", "FM", "FT8"};
    QByteArray adif = "<EOH>\n";
    for (int i = 0; i < 400; ++i) {
        const int station = std::uniform_int_distribution<int>(0, 59)(random);
        const QString dok = std::uniform_int_distribution<int>(0, 4)(random) ? many[station] : pick(random, many);
        const QByteArray date = "2011041" + QByteArray::number(std::uniform_int_distribution<int>(0, 2)(random));
        const QByteArray qsl = std::uniform_int_distribution<int>(0, 2)(random) ? "Y" : "N";
        for (const auto& [name, value] : {std::pair<QByteArray, QByteArray>{"CALL", calls[station]},
                                          {"QSO_DATE", date},
                                          {"BAND", pick(random, adifBands)},
                                          {"MODE", pick(random, adifModes)},
                                          {"DARC_DOK", dok.toUtf8()},
                                          {"QSL_RCVD", qsl}})
            adif += "<" + name + ":" + QByteArray::number(value.size()) + ">" + value + " ";
        adif += "<EOR>\n";
    }
    const ImportReport report = importAdif(database(), adif, ImportOptions{true});
    // The import got somewhere: into many DOKs, onto QSOs stored before and ones of its own.
    EXPECT_GT(report.imported, 200);
    EXPECT_GT(report.alreadyThere + report.repeatedInFile, 5);
    EXPECT_GT(report.corrections.size(), 5);
    EXPECT_GT(test::allRows(database(), "SELECT DISTINCT upper(ruz) FROM LOG").size(), 50);
    const QStringList wrong = differences(database(), many) + scoreDifferences(database());
    EXPECT_TRUE(wrong.isEmpty()) << wrong.mid(0, 12).join("\n  ").toStdString();
}

// Checks derivedDifferences itself: it must find nothing in data the store has written, and must
// find damage done behind its back.
TEST_F(DerivedRuleWalk, TheCheckFindsWhatDiffers)
{
    QsoStore store(database());
    store.append({"DL1AA", "A01", "14", "CW", "01", "02", "2010", "BONN"}, "C");
    // A later QSO in the same band without confirmation. The C of the first must remain in T14 and
    // in LOG14, which the zero below confirms.
    store.append({"DL1AA", "A01", "14", "SSB", "02", "02", "2010", "BONN"}, "*");
    EXPECT_EQ(derivedDifferences(database()).count, 0);

    // What an earlier rule left: the last letter stood, and the table held the first QSO.
    database().exec("UPDATE RUZ SET T14 = '*' WHERE RUZ = 'A01'");
    database().exec("UPDATE LOG14 SET conf = '*' WHERE ruz = 'A01'");
    // The second argument limits only how many differences are put into words: both damaged places
    // are counted, but one text is returned.
    const DerivedDifferences found = derivedDifferences(database(), 1);
    EXPECT_EQ(found.count, 2);
    ASSERT_EQ(found.first.size(), 1);
    // The status columns of RUZ are reported before the band tables, so with a limit of one it is
    // T14 that is described.
    EXPECT_EQ(found.first[0], "RUZ A01: T14 holds \"*\" where its QSOs give \"C\".");
}

// The check reads band-only modes by the rule: an FT8 QSO counts for its band
// and no mode; a mode ADIF does not know counts nowhere and is named.
TEST_F(DerivedRuleWalk, TheCheckCountsBandOnlyModesForTheirBandAndNamesStrangeModes)
{
    QsoStore store(database());
    store.append({"DL1AA", "A01", "7", "FT8", "01", "02", "2010", ""}, "C");
    store.append({"DL2BB", "B02", "14", "OLIVIA 8/250", "02", "02", "2010", ""}, "A");
    EXPECT_EQ(derivedDifferences(database()).first, QStringList());
    // A mode column set by hand for a band-only QSO is a difference.
    database().exec("UPDATE RUZ SET SSB7 = 'C' WHERE RUZ = 'A01'");
    EXPECT_EQ(derivedDifferences(database()).first,
              QStringList{"RUZ A01: SSB7 holds \"C\" where its QSOs give \"*\"."});
    refreshScores(database());
    database().exec("INSERT INTO LOG (ruz, call, banda, modo, conf) VALUES ('C03', 'DL3CC', '7', 'LORA', 'C')");
    const DerivedDifferences found = derivedDifferences(database());
    EXPECT_EQ(found.count, 1);
    ASSERT_EQ(found.first.size(), 1);
    EXPECT_EQ(found.first[0], "The QSO 3 with RUZ C03 has the mode \"LORA\", which is no mode; it counts nowhere.");
}

// A QSO typed into LOG by hand in a mode none of ours, before one that
// counts: a save of the DOK takes the one that counts into its band table.
TEST_F(DerivedRuleWalk, AQsoInAModeNoneOfOursStandsInNoBandTable)
{
    database().exec("INSERT INTO LOG (ruz, call, data, banda, modo, conf) "
                    "VALUES ('C03', 'DL3CC', '01/02/2010', '7', 'LORA', 'C')");
    QsoStore store(database());
    store.append({"DL4DD", "C03", "7", "FT8", "02", "02", "2010", ""}, "C");
    db::Statement row = database().prepare("SELECT call FROM LOG7 WHERE ruz = 'C03'");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.textAt(0), "DL4DD");
    const DerivedDifferences found = derivedDifferences(database());
    EXPECT_EQ(found.count, 1) << qPrintable(found.first.join('\n'));  // the LORA QSO itself
}
