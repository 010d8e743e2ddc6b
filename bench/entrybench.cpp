// ruzbench-entry [N] [SEED]: the QSO entry as the user meets it, on a copy of
// the synthetic logbook of N QSOs, with the real windows offscreen:
//   ruz_keystroke           one keystroke in the RUZ field, handled completely
//   ruz_keystroke_complete  the keystroke that completes a RUZ (locate, labels, QSO check)
//   qso_save                one whole save, from the Save command to the panel ready again
// One figure a line, "name value unit", on stdout; progress on stderr.

#include "benchsupport.h"
#include "windowbench.h"
#include "data/logbooksession.h"
#include "program/program.h"
#include "program/splashwindow.h"
#include "kit/chooser.h"
#include "kit/dialogs.h"
#include "kit/sounds.h"
#include "logbookfiles.h"
#include "mainwindow/entrypanel.h"
#include "views/qsofields.h"
#include "mainwindow/mainwindow.h"
#include "settings.h"
#include "vocabulary.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>
#include <random>

namespace {

using namespace ruzbench;

constexpr int typedDoks = 200;
// Below typedDoks, so the saves go through the first 60 of the typed DOKs and the modulo in
// measureSaves never wraps; it would matter only if saves were raised above 200.
constexpr int saves = 60;

// DOKs of QSOs picked at random: the busy ones come up most, as in real typing.
QStringList doksOfRandomQsos(ruz::LogbookSession& session, std::mt19937& random, int count)
{
    // The smallest and largest id bound the random draw, both included. LOG needs at least one
    // row, because the loop below ends only when enough drawn ids have hit one.
    ruz::db::Statement range = session.database().prepare(QStringLiteral("SELECT min(id), max(id) FROM LOG"));
    range.step();
    std::uniform_int_distribution<qint64> id(range.intAt(0), range.intAt(1));
    ruz::db::Statement qso = session.database().prepare(QStringLiteral("SELECT ruz FROM LOG WHERE id = ?"));
    QStringList doks;
    while (doks.size() < count) {
        qso.bindInt(1, id(random));
        // An id in a gap of the numbering gives no row and is simply drawn again. The same QSO or
        // DOK may come up twice, so the list can hold duplicates.
        if (qso.step())
            doks << qso.textAt(0);
        // The one prepared statement serves every draw, so it is reset before the next id is
        // bound, after a miss as well as after a hit.
        qso.reset();
    }
    return doks;
}

void measureKeystrokes(ruz::EntryPanel& entry, const QStringList& doks)
{
    ruz::QsoFields& fields = *child<ruz::QsoFields>(entry, "qsoFields");
    std::vector<double> every;
    std::vector<double> completing;
    for (const QString& dok : doks) {
        // The previous DOK, once complete, moved the focus on to the band field, so each round
        // takes it back and empties the field before the clock starts.
        child<QLineEdit>(fields, "ruzField")->setFocus();
        child<QLineEdit>(fields, "ruzField")->clear();
        for (int i = 0; i < dok.size(); ++i) {
            const Clock::time_point start = Clock::now();
            QTest::keyClick(child<QLineEdit>(fields, "ruzField"), dok[i].toLatin1());
            // Milliseconds to microseconds: 0.25 ms is recorded as 250 us.
            const double us = millisecondsSince(start) * 1000;
            every.push_back(us);
            // The last character is what completes the DOK: for one of three characters that is i
            // = 2. Its time goes into both lists, so ruz_keystroke covers the completing
            // keystrokes too.
            if (i == dok.size() - 1)
                completing.push_back(us);
        }
        require(child<ruz::ui::Chooser>(fields, "bandField")->hasFocus(), "a whole DOK did not move the focus on");
    }
    print("ruz_keystroke", median(every), "us");
    print("ruz_keystroke_complete", median(completing), "us");
    print("ruz_keystroke_complete_max", *std::max_element(completing.begin(), completing.end()), "us");
}

void measureSaves(ruz::Program& program, const QStringList& doks, std::mt19937& random)
{
    ruz::EntryPanel& entry = *program.mainWindow().entryPanel();
    ruz::QsoFields& fields = *child<ruz::QsoFields>(entry, "qsoFields");
    const auto& bands = ruz::bandsAscending();
    // Both bounds of the distribution are inclusive, hence the size less one.
    std::uniform_int_distribution<size_t> band(0, bands.size() - 1);
    std::uniform_int_distribution<qsizetype> mode(0, ruz::modes().size() - 1);
    std::vector<double> perSave;
    for (int i = 0; i < saves; ++i) {
        // Every field is filled anew for each save, before the clock starts, so only saveQso()
        // itself is timed.
        child<QLineEdit>(fields, "ruzField")->setText(doks[i % doks.size()]);
        child<ruz::ui::Chooser>(fields, "bandField")->setEditText(bands[band(random)].text);
        child<ruz::ui::Chooser>(fields, "modeField")->setEditText(ruz::modes()[mode(random)]);
        child<QLineEdit>(fields, "callField")->setText(QStringLiteral("DL%1BNC").arg(i % 10));
        child<QLineEdit>(fields, "dayField")->setText(QStringLiteral("1"));
        child<QLineEdit>(fields, "monthField")->setText(QStringLiteral("2"));
        child<QLineEdit>(fields, "yearField")->setText(QStringLiteral("2026"));
        child<QLineEdit>(fields, "qthField")->setText(QStringLiteral("BENCH"));
        const Clock::time_point start = Clock::now();
        entry.saveQso();
        perSave.push_back(millisecondsSince(start));
        // An emptied RUZ field is taken as the sign that the panel accepted the QSO and is ready
        // for the next.
        require(child<QLineEdit>(fields, "ruzField")->text().isEmpty(), "a save did not go through");
    }
    // BENCH, entered as the QTH above, marks the rows of this run. The query confirms that saves
    // reached the database, not how many did.
    ruz::db::Statement written = program.session().database().prepare(
        QStringLiteral("SELECT count(*) FROM LOG WHERE loc = 'BENCH'"));
    require(written.step() && written.intAt(0) > 0, "the saves wrote nothing");
    print("qso_save", median(perSave), "ms");
    print("qso_save_max", *std::max_element(perSave.begin(), perSave.end()), "ms");
}

void measure(ruz::Program& program, quint32 seed)
{
    ruz::MainWindow& main = program.mainWindow();
    main.openEntryPanel();
    program.session().soundsOn = true;
    std::mt19937 random(seed);
    // Drawn before anything is saved, so the benchmark's own QSOs cannot be picked. The same
    // generator then goes on to choose bands and modes, so an extra draw here changes those too.
    const QStringList doks = doksOfRandomQsos(program.session(), random, typedDoks);
    progress(QStringLiteral("Typing DOKs"));
    measureKeystrokes(*main.entryPanel(), doks);
    progress(QStringLiteral("Saving QSOs"));
    measureSaves(program, doks, random);
}

}  // namespace

int main(int argc, char** argv)
{
    return ruzbench::windowBenchMain(argc, argv, {"ruzbench-entry", {}, measure});
}
