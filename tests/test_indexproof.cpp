/*
 * Checks that IndexProof calls an index proven only when its entries are what a fresh build would
 * hold, and that ReaderPool runs its jobs on several connections and reports a failure. Small
 * encrypted databases are built, and their indexes are damaged by writing while SQLite believes in
 * a different definition. An IndexProof is then made on the reopened database, its reads are
 * handed to a ReaderPool on the same file, and its verdicts are looked at only after that run. The
 * exact counts are compared after a second run with the counting reads.
 */
#include "db/database.h"
#include "db/readerpool.h"
#include "indexproof.h"
#include "settings.h"
#include "testlogbook.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <latch>
#include <functional>
#include <stdexcept>

using namespace ruz;
using ruz::db::Database;
using ruz::db::DbError;

namespace {

// A raw key: these small files need no key derived for them.
const QString key = QStringLiteral("x'00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff'");

// A small database of its own, with a table called LOG so that it opens
// as a logbook file does.
class ProofFile {
public:
    // The table, its rows and its indexes are written through a connection used for this alone;
    // reopen() then opens the one the tests use.
    explicit ProofFile(const QString& schema)
    {
        m_path = QDir(m_folder.path()).filePath(QStringLiteral("proof.db"));
        Database::create(m_path, key)->exec(schema);
        reopen();
    }
    Database& db() { return *m_database; }
    const QString& path() const { return m_path; }
    // The old connection is closed before the new one opens. References taken from db() end here,
    // so an IndexProof has to be made after the damage, not before it.
    void reopen()
    {
        m_database.reset();
        m_database = Database::open(m_path, key);
    }
    // Runs writes while SQLite takes the index for one of another definition.
    void underDefinition(const QString& index, const QString& definition, const QString& writes)
    {
        // No connection with the true definition stays open during the writes. Reopening
        // afterwards reads the schema afresh, so the index is again taken for what it was declared
        // to be.
        m_database.reset();
        test::writeUnderIndexDefinition([&] { return Database::open(m_path, key); }, index, definition, writes);
        reopen();
    }

private:
    // Declared before the database and therefore destroyed after it: the connection is closed by
    // the time the folder is removed.
    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<Database> m_database;
};

// The values of an index for which no verdict was found: not proven, with -1 where a count would
// stand, so that it cannot be mistaken for an empty index.
struct Verdict {
    bool provable = false;
    bool proven = false;
    qint64 entries = -1;
    qint64 rows = -1;
};

Verdict proofOf(ProofFile& file, const QString& index)
{
    IndexProof proof(file.db());
    db::ReaderPool pool(file.path(), key, 2);
    // The proof splits its work into reads for as many connections as the pool has. The verdicts
    // below are meaningful only once this run has returned.
    pool.run(proof.proofReads(pool.size()));
    Verdict verdict;
    verdict.provable = proof.provableIndexes().contains(index);
    for (const IndexVerdict& found : proof.verdicts())
        if (found.index == index) {
            verdict.proven = found.proven;
            verdict.entries = found.entries;
            verdict.rows = found.rows;
        }
    return verdict;
}

// Wide enough that SQLite reads an index alone rather than the table.
const char* const table =
    "CREATE TABLE LOG (id INTEGER PRIMARY KEY, a TEXT COLLATE NOCASE, b, c TEXT, d TEXT, e TEXT, f TEXT);";
// Eight rows with the ids 1 to 8, chosen for the order of keys: letters in both cases, an empty
// text and a NULL. NOCASE folds only ASCII letters, so ä and Ä stay different keys. Column b has
// no declared type and keeps integers, text, a blob and NULL side by side.
const char* const rows = "INSERT INTO LOG (a, b) VALUES ('b', 1), ('A', 2), ('a', 3), (NULL, NULL), ('ä', 'x'),"
                         " ('Ä', X'00'), ('B', -7), ('', 9);";

}  // namespace

TEST(IndexProof, ProvesWhatAFreshBuildWouldHoldAndNothingElse)
{
    struct Case {
        const char* what;
        const char* index;  // the index ix, and what is done to it
        // Empty for an index left as it was built.
        std::function<void(ProofFile&)> damage;
        // Whether the index is of a kind the proof takes on at all. With proven false beside it,
        // the index was examined and not confirmed, as happens with the damaged ones and also with
        // the sound index over mixed integers and reals.
        bool provable;
        bool proven;
    };
    const std::vector<Case> cases{
        {"texts in the case-blind order, NULL first", "CREATE INDEX ix ON LOG (a, b)", {}, true, true},
        {"descending, then NULL, numbers, texts, blobs", "CREATE INDEX ix ON LOG (a DESC, b)", {}, true, true},
        {"a unique index may hold NULL keys twice", "CREATE UNIQUE INDEX ix ON LOG (a, b)",
         [](ProofFile& file) { file.db().exec("INSERT INTO LOG (a, b) VALUES (NULL, NULL)"); }, true, true},
        {"integers and reals in one column", "CREATE INDEX ix ON LOG (b)",
         [](ProofFile& file) { file.db().exec("INSERT INTO LOG (a, b) VALUES ('r', 2.5)"); }, true, false},
        {"a partial index", "CREATE INDEX ix ON LOG (a) WHERE b > 0", {}, false, false},
        {"an index on an expression", "CREATE INDEX ix ON LOG (lower(a))", {}, false, false},
        {"an entry missing", "CREATE INDEX ix ON LOG (a, b)",
         [](ProofFile& file) {
             // The rebuild skips row 3, so the index has seven entries for eight rows while the
             // table is untouched.
             file.underDefinition("ix", "CREATE INDEX ix ON LOG (a, b) WHERE rowid <> 3", "REINDEX ix");
         },
         true, false},
        {"a row's entry with the values it had before", "CREATE INDEX ix ON LOG (a, b)",
         [](ProofFile& file) {
             // Under this definition row 3 is not in the index, so the update leaves its entry
             // alone: it still says 3 where the table says 4. The counts agree at eight, and only
             // the values give it away.
             file.underDefinition("ix", "CREATE INDEX ix ON LOG (a, b) WHERE rowid <> 3",
                                  "UPDATE LOG SET b = 4 WHERE id = 3");
         },
         true, false},
        {"the entry of a row deleted", "CREATE INDEX ix ON LOG (a, b)",
         [](ProofFile& file) {
             // The reverse of a missing entry: the row goes, its entry stays, and eight entries
             // face seven rows.
             file.underDefinition("ix", "CREATE INDEX ix ON LOG (a, b) WHERE rowid <> 3",
                                  "DELETE FROM LOG WHERE id = 3");
         },
         true, false},
        {"the entries in another order than the index's", "CREATE INDEX ix ON LOG (a, b)",
         [](ProofFile& file) {
             // The same entries, but sorted by byte value: 'B' now comes before 'a', where the
             // case-blind order wants 'a' first. Counts and contents are right, only the order is
             // wrong.
             file.underDefinition("ix", "CREATE INDEX ix ON LOG (a COLLATE BINARY, b)", "REINDEX ix");
         },
         true, false},
        {"the rowid's own column in the key", "CREATE INDEX ix ON LOG (a, id)", {}, true, true},
        {"the rowid's column stored with other values than the rowids", "CREATE INDEX ix ON LOG (a, id)",
         [](ProofFile& file) { file.underDefinition("ix", "CREATE INDEX ix ON LOG (a, id + 1000000)", "REINDEX ix"); },
         true, false},
        {"rowids far apart, in parts of a span of 64 bits", "CREATE INDEX ix ON LOG (a, b)",
         [](ProofFile& file) {
             // From the lowest to the highest of these ids is 2^64 - 3, more than a signed 64-bit
             // number holds, so the table cannot be divided by a plain subtraction of the two.
             file.db().exec("INSERT INTO LOG (id, a, b) VALUES (-9223372036854775807, 'low', 1),"
                            " (9223372036854775806, 'high', 2), (4611686018427387904, 'mid', 3)");
         },
         true, true},
        {"a column twice in the key", "CREATE INDEX ix ON LOG (a, b, a)", {}, false, false},
        {"an index alike another, either of which SQLite may copy",
         "CREATE INDEX ix ON LOG (a, b); CREATE INDEX ix2 ON LOG (a, b)",
         {},
         false,
         false},
        {"a damaged descending column with NULLs", "CREATE INDEX ix ON LOG (b DESC, a)",
         [](ProofFile& file) { file.underDefinition("ix", "CREATE INDEX ix ON LOG (b ASC, a)", "REINDEX ix"); }, true,
         false},
        {"two equal keys in a unique index", "CREATE UNIQUE INDEX ix ON LOG (b)",
         [](ProofFile& file) {
             // Without UNIQUE in force, a second row with b = 1 gets in beside ('b', 1).
             file.underDefinition("ix", "CREATE INDEX ix ON LOG (b)", "INSERT INTO LOG (a, b) VALUES ('z', 1)");
         },
         true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Verdict verdict;
        try {
            // The index is created after the rows are in, so it starts as a fresh build, and only
            // the damage function makes it differ.
            ProofFile file(QString::fromLatin1(table) + rows + test.index + ';');
            if (test.damage)
                test.damage(file);
            verdict = proofOf(file, QStringLiteral("ix"));
        } catch (const DbError& error) {
            // A database error fails this case alone; the remaining ones still run.
            ADD_FAILURE() << qPrintable(error.message()) << ' ' << qPrintable(error.detail());
            continue;
        }
        EXPECT_EQ(verdict.provable, test.provable);
        EXPECT_EQ(verdict.proven, test.proven) << verdict.entries << " entries, " << verdict.rows << " rows";
    }
}

TEST(IndexProof, CountsEntriesAndRowsInEveryPartOfALargeTable)
{
    ProofFile file(QString::fromLatin1(table) + "CREATE INDEX ix ON LOG (a);");
    // Every rowid taken: a row on each boundary between parts.
    file.db().exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120000)"
                   " INSERT INTO LOG (id, a) SELECT i, 'DL' || (i % 977) FROM n");
    // One entry in 120,000 is left out, so the parts that do not contain row 100000 find nothing
    // wrong.
    file.underDefinition("ix", "CREATE INDEX ix ON LOG (a) WHERE rowid <> 100000", "REINDEX ix");
    IndexProof proof(file.db());
    EXPECT_EQ(proof.connectionsWorthwhile(8), 3);  // 120,000 rowids
    // The argument is an upper limit: the same table that is worth three connections gets two when
    // no more are on offer.
    EXPECT_EQ(proof.connectionsWorthwhile(2), 2);
    db::ReaderPool pool(file.path(), key, 4);
    pool.run(proof.proofReads(pool.size()));
    EXPECT_EQ(proof.tableRows().at("LOG"), 120000);
    ASSERT_EQ(proof.verdicts().size(), 1u);
    EXPECT_FALSE(proof.verdicts()[0].proven);
    // A second set of reads, run after the proof, for the exact numbers checked below.
    pool.run(proof.countReads(pool.size()));
    EXPECT_EQ(proof.verdicts()[0].entries, 119999);
    EXPECT_EQ(proof.verdicts()[0].rows, 120000);
    // Still the same number: the second run must not add its rows to those found by the first.
    EXPECT_EQ(proof.tableRows().at("LOG"), 120000);
}

TEST(ReaderPool, ToldTheFirstFailureAfterTheOtherJobsEnded)
{
    ProofFile file(QString::fromLatin1(table) + rows);
    db::ReaderPool pool(file.path(), key, 3);
    // Puts the two jobs in a fixed order. They must run on different connections at the same time;
    // one connection taking them in turn would wait in the first job for ever.
    std::latch failed(1);
    std::atomic<bool> finished = false;
    std::vector<db::ReaderPool::Job> jobs;
    // The first job ends only after the second failed: the run must wait for it.
    jobs.push_back([&](Database& database) {
        failed.wait();
        finished = database.prepare("SELECT count(*) FROM LOG").firstInt() == 8;
    });
    jobs.push_back([&](Database&) {
        // Released before the throw, since nothing after the throw runs and the first job would
        // never wake.
        failed.count_down();
        throw DbError(DbError::Kind::Io, QStringLiteral("the first failure"));
    });
    bool meanwhile = false;
    try {
        pool.run(std::move(jobs), [&] { meanwhile = true; });
        // Reached only if run() returned normally, that is, if the failure was swallowed.
        ADD_FAILURE() << "no failure told";
    } catch (const DbError& error) {
        EXPECT_EQ(error.message(), "the first failure");
    }
    EXPECT_TRUE(meanwhile);
    EXPECT_TRUE(finished);

    db::ReaderPool wrongKey(file.path(), QStringLiteral("not the key"), 2);
    // The pool is built outside the check, so the error of the wrong key has to come from run()
    // and not from the constructor.
    EXPECT_THROW(wrongKey.run({[](Database&) {}}), DbError);
}

// The compaction copies what is proven instead of sorting it again: a
// healthy logbook's QSO indexes must all be proven, or it is five times slower.
TEST(IndexProof, ProvesEveryIndexOfTheQsosOfAHealthyLogbook)
{
    test::TestLogbook logbook;
    logbook.inOneTransaction([&] {
        // The different moduli make the fields repeat in different rhythms, so the indexes get
        // many equal leading keys in varying combinations.
        for (int i = 0; i < 40; ++i)
            logbook.addQso(i % 3 ? "A01" : "b02", i % 2 ? "14" : "7", i % 5 ? "SSB" : "FT8",
                           QStringLiteral("dl%1ab").arg(i % 7), i % 4 ? "C" : QString());
    });
    // Puts NULL into two columns of one row in nine, so that NULL keys are part of what has to be
    // proven.
    logbook.db().exec("UPDATE LOG SET mhz = NULL, modo = NULL WHERE id % 9 = 0");
    IndexProof proof(logbook.db());
    db::ReaderPool pool(logbook.path(), Settings::defaultPassword, 2);
    pool.run(proof.proofReads(pool.size()));
    QStringList proven;
    for (const IndexVerdict& verdict : proof.verdicts())
        if (verdict.table == "LOG" && verdict.proven)
            proven << verdict.index;
    // Sorted because the order in which the verdicts come is not what is tested.
    proven.sort();
    EXPECT_EQ(proven, QStringList({"ix_log_call", "ix_log_ruz", "ix_log_ruz_cell_conf", "ix_log_ruz_mhz",
                                   "ix_log_ruz_modo_conf"}));
}
