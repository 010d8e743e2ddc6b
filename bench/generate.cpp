// ruzbench-generate DIR N [SEED [OTHER]]: writes a synthetic logbook of N QSOs
// into DIR for the benchmarks. The same N and seed always give the same
// logbook, so a logbook already in DIR that was made from them is kept as it
// is. OTHER percent of the QSOs are then in band-only modes (FT8, FT4, AM, ...)
// instead of the mode they had: otherwise the same QSOs.
//
// The QSOs follow a real operator's habits roughly: most on the big HF bands
// in SSB and CW, most confirmed, and a few DOKs worked very often while most
// were worked only a handful of times. Progress goes to stderr; stdout stays empty.

#include "db/database.h"
#include "freshlogbook.h"
#include "logbookfiles.h"
#include "schema.h"
#include "settings.h"
#include "synthetic.h"
#include "qsodate.h"
#include "vocabulary.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// Raise when the generated logbooks change (the schema or the mix), so that
// cached ones are rebuilt.
constexpr int generatorVersion = 2;
const QString stampFileName = QStringLiteral("generated.txt");

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// How often each band, mode and status letter is picked, relative to the others.
struct Weighted {
    QString value;
    double weight;
};

const std::vector<Weighted> bandWeights{{"14", 30}, {"7", 20}, {"3.5", 15}, {"21", 12}, {"28", 8},    {"10", 4},
                                        {"18", 3},  {"24", 2}, {"1.8", 2},  {"50", 2},  {"144", 1.5}, {"433", 0.5}};
const std::vector<Weighted> modeWeights{{"SSB", 45}, {"CW", 40}, {"RTTY", 7}, {"PSK", 5}, {"FM", 3}};
// Band-only modes, for the share of QSOs in them.
const std::vector<Weighted> otherModeWeights{{"FT8", 60}, {"FT4", 25},   {"AM", 4},          {"SSTV", 4},
                                             {"JT65", 3}, {"OLIVIA", 2}, {"DIGITALVOICE", 2}};
const std::vector<Weighted> confWeights{{ruz::status::confirmed, 70},
                                        {ruz::status::notConfirmed, 25},
                                        {ruz::status::accredited, 5}};

const QStringList callPrefixes{"DL", "DK", "DJ", "DF", "DG", "DH", "DB", "DC", "DD", "DM", "DO"};

// A choice among values by weight.
class Picker {
public:
    explicit Picker(const std::vector<Weighted>& table)
    {
        std::vector<double> weights;
        for (const Weighted& entry : table) {
            m_values << entry.value;
            weights.push_back(entry.weight);
        }
        m_distribution = std::discrete_distribution<int>(weights.begin(), weights.end());
    }
    const QString& operator()(std::mt19937& random) { return m_values[m_distribution(random)]; }

private:
    QStringList m_values;
    std::discrete_distribution<int> m_distribution;
};

QString randomCall(std::mt19937& random)
{
    std::uniform_int_distribution<int> prefix(0, int(callPrefixes.size()) - 1);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> suffixLength(2, 3);
    QString call = callPrefixes[prefix(random)] + QChar('0' + digit(random));
    for (int i = suffixLength(random); i > 0; --i)
        call += QChar('A' + letter(random));
    return call;
}

const ruz::Band& bandOf(const QString& text)
{
    for (const ruz::Band& band : ruz::bandsAscending())
        if (band.text == text)
            return band;
    fail(QStringLiteral("%1 is no band.").arg(text));
}

void insertQsos(ruz::db::Database& database, qint64 count, quint32 seed, int otherModesPercent)
{
    std::mt19937 random(seed);
    for (const Weighted& mode : modeWeights)
        if (!ruz::isMode(mode.value))
            fail(QStringLiteral("%1 is no mode.").arg(mode.value));
    for (const Weighted& mode : otherModeWeights)
        if (!ruz::isBandOnlyMode(mode.value))
            fail(QStringLiteral("%1 is no band-only mode.").arg(mode.value));
    Picker band(bandWeights);
    Picker mode(modeWeights);
    Picker conf(confWeights);
    // A stream of its own, so that the QSOs are otherwise the same as without the share.
    std::mt19937 otherRandom(seed + 1);
    std::uniform_int_distribution<int> percent(0, 99);
    Picker otherMode(otherModeWeights);

    // Zipf-like popularity over a shuffled DOK list: the k-th DOK in it is
    // worked about 1/k as often as the first.
    std::vector<ruz::DokRecord> doks = ruz::shippedDokList();
    std::shuffle(doks.begin(), doks.end(), random);
    std::vector<double> popularity(doks.size());
    for (size_t k = 0; k < doks.size(); ++k)
        popularity[k] = 1.0 / double(k + 1);
    std::discrete_distribution<int> dok(popularity.begin(), popularity.end());
    std::vector<QString> towns;
    for (const ruz::DokRecord& record : doks)
        towns.push_back(ruz::dokDescription(record));

    // QSOs in the order they were made, spread over thirty years.
    const qint64 firstDay = QDate(1995, 1, 1).toJulianDay();
    const qint64 days = QDate(2024, 12, 31).toJulianDay() - firstDay;

    ruz::db::Statement insert = database.prepare(QStringLiteral(
        "INSERT INTO LOG (ruz, call, loc, data, banda, modo, conf, spec, mhz) VALUES (?, ?, ?, ?, ?, ?, ?, NULL, ?)"));
    for (qint64 i = 0; i < count; ++i) {
        const int which = dok(random);
        const ruz::Band& qsoBand = bandOf(band(random));
        const QDate date = QDate::fromJulianDay(firstDay + i * days / std::max<qint64>(count, 1));
        insert.bindText(1, doks[size_t(which)].code)
            .bindText(2, randomCall(random))
            .bindText(3, towns[size_t(which)])
            .bindText(4, ruz::qsoDateText(date.day(), date.month(), QString::number(date.year())))
            .bindText(5, qsoBand.text)
            .bindText(6,
                      [&] {
                          const QString& ofTheFive = mode(random);
                          return percent(otherRandom) < otherModesPercent ? otherMode(otherRandom) : ofTheFive;
                      }())
            .bindText(7, conf(random))
            .bindInt(8, ruz::storedBandNumber(qsoBand));
        insert.run();
        insert.reset();
        if (count >= 10 && (i + 1) % (count / 10) == 0)
            err() << "  " << (i + 1) << " QSOs\n" << Qt::flush;
    }
}

// One row per DOK in each band and mode table: a copy of its first QSO there.
void fillBandAndModeTables(ruz::db::Database& database)
{
    const QString copy = QStringLiteral("INSERT INTO %1 (ruz, call, loc, data, banda, modo, conf, num, spec) "
                                        "SELECT ruz, call, loc, data, banda, modo, conf, id, spec FROM LOG "
                                        "WHERE id IN (SELECT min(id) FROM LOG WHERE %2 = ? GROUP BY ruz)");
    for (const ruz::Band& band : ruz::bandsAscending())
        database.prepare(copy.arg(ruz::quoteName(ruz::bandTable(band.code)), QStringLiteral("banda")))
            .bindText(1, band.text)
            .run();
    for (const QString& mode : ruz::modes())
        database.prepare(copy.arg(ruz::quoteName(ruz::modeTable(mode)), QStringLiteral("modo")))
            .bindText(1, mode)
            .run();
}

QString stampText(qint64 count, quint32 seed, int otherModesPercent)
{
    const QString others = otherModesPercent > 0 ? QStringLiteral(" other %1").arg(otherModesPercent) : QString();
    return QStringLiteral("version %1 qsos %2 seed %3%4\n").arg(generatorVersion).arg(count).arg(seed).arg(others);
}

bool alreadyGenerated(const QString& folder, const QString& stamp)
{
    QFile file(QDir(folder).filePath(stampFileName));
    return QFile::exists(ruz::logbookPath(folder)) && file.open(QIODevice::ReadOnly)
           && QString::fromUtf8(file.readAll()) == stamp;
}

void generate(const QString& folder, qint64 count, quint32 seed, int otherModesPercent)
{
    const QString stamp = stampText(count, seed, otherModesPercent);
    if (alreadyGenerated(folder, stamp)) {
        err() << "Using the logbook of " << count << " QSOs in " << folder << "\n";
        return;
    }
    err() << "Generating " << count << " QSOs into " << folder << "\n";
    QElapsedTimer timer;
    timer.start();

    // Built beside its place and renamed at the end: an interrupted run leaves no half logbook.
    const QString partial = folder + QStringLiteral(".partial");
    QDir(partial).removeRecursively();
    if (!QDir().mkpath(partial))
        fail(QStringLiteral("%1 cannot be created.").arg(partial));
    const ruz::Settings settings(partial);
    ruz::createFreshLogbook(partial, settings.password());
    {
        auto database = ruz::db::Database::open(ruz::logbookPath(partial), settings.password());
        // QSOs arrive in random DOK order: keep the LOG indexes in memory while they grow.
        database->exec(QStringLiteral("PRAGMA cache_size = -524288"));
        ruz::db::Transaction transaction(*database);
        insertQsos(*database, count, seed, otherModesPercent);
        fillBandAndModeTables(*database);
        transaction.commit();
    }
    QFile stampFile(QDir(partial).filePath(stampFileName));
    if (!stampFile.open(QIODevice::WriteOnly) || stampFile.write(stamp.toUtf8()) < 0)
        fail(QStringLiteral("%1 cannot be written.").arg(stampFile.fileName()));
    stampFile.close();
    QDir(folder).removeRecursively();
    if (!QDir().rename(partial, folder))
        fail(QStringLiteral("%1 cannot be renamed to %2.").arg(partial, folder));
    err() << "Generated " << count << " QSOs in " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s\n";
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool countOk = false;
    bool seedOk = true;
    const qint64 count = args.size() > 2 ? args[2].toLongLong(&countOk) : 0;
    const quint32 seed = args.size() > 3 ? args[3].toUInt(&seedOk) : ruzbench::defaultSeed;
    bool otherOk = true;
    const int others = args.size() > 4 ? args[4].toInt(&otherOk) : 0;
    if (args.size() < 3 || args.size() > 5 || !countOk || count < 0 || !seedOk || !otherOk || others < 0
        || others > 100) {
        err() << "usage: ruzbench-generate DIR N [SEED [OTHER]]   a logbook of N synthetic QSOs in DIR, OTHER "
                 "percent of them in band-only modes\n";
        return 2;
    }
    try {
        generate(QDir(args[1]).absolutePath(), count, seed, others);
    } catch (const std::exception& error) {
        err() << error.what() << "\n";
        return 1;
    }
    return 0;
}
