/*
 * Runs the ADIF import, the ADIF export and the choice of confirmations that count, each as a
 * dialog around one long piece of database work. All three return at once while the session is
 * busy, gather their input, copy the logbook's path and password, and open a second connection
 * inside ui::runLongWork. A DbError from that work is caught around the call, and the outcome is
 * told after it. When stored QSOs changed, the session's open datasets are refreshed so that the
 * lists show it. An import can be followed by a second run of the same file through
 * importAddingDoks.
 */
#include "adifwindows.h"

#include "adifexport.h"
#include "adifimport.h"
#include "data/logbooksession.h"
#include "db/dberror.h"
#include "kit/designsize.h"
#include "kit/dialogs.h"
#include "kit/errorreport.h"
#include "kit/longwork.h"
#include "qsostore.h"
#include "settings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <tuple>

namespace ruz {

namespace {

// Only marked for translation here; each use passes it through AdifImportWindow's tr, whose
// context must match the one named in the macro. The patterns stand in both letter cases because
// some file dialogs match them case-sensitively.
const char* const adifFilter = QT_TRANSLATE_NOOP("ruz::AdifImportWindow",
                                                 "ADIF files (*.adi *.adif *.adx *.ADI *.ADIF *.ADX);;All files (*)");

// The check boxes of the confirmations that count, ticked as counted, in a row.
QList<std::pair<QCheckBox*, ConfirmationSource>> countedConfirmationBoxes(QWidget* parent, QHBoxLayout* row,
                                                                          ConfirmationSources counted)
{
    QList<std::pair<QCheckBox*, ConfirmationSource>> boxes;
    // One tuple makes one box, and the order here is the order on screen, in the returned list and
    // in the Tab chain. A further source needs only a further tuple, since the callers walk the
    // list.
    for (const auto& [source, name, caption, hint] :
         {std::tuple{paperQsl, "countsPaperQsl", AdifImportWindow::tr("Paper &QSL"),
                     AdifImportWindow::tr("QSL_RCVD Y or V")},
          std::tuple{dclQsl, "countsDcl", AdifImportWindow::tr("&DCL"),
                     AdifImportWindow::tr("DCL_QSL_RCVD Y or V, or the DCL's status c, i, m, n or o")},
          std::tuple{lotwQsl, "countsLotw", AdifImportWindow::tr("&LoTW"),
                     AdifImportWindow::tr("LOTW_QSL_RCVD Y or V")},
          std::tuple{eqslAgQsl, "countsEqslAg", AdifImportWindow::tr("&eQSL with AG"),
                     AdifImportWindow::tr("EQSL_QSL_RCVD Y or V with EQSL_AG Y (authenticity guaranteed)")}}) {
        auto* box = new QCheckBox(caption, parent);
        box->setObjectName(QLatin1String(name));
        box->setToolTip(hint);
        // The sources are bits of one value: with paperQsl | lotwQsl counted, the first and third
        // boxes start ticked and the other two do not.
        box->setChecked((counted & source) != 0);
        row->addWidget(box);
        boxes.append({box, source});
    }
    row->addStretch();
    return boxes;
}

// The reverse of the ticking above: the bits of the ticked boxes are joined again. No tick at all
// gives 0, which both callers refuse before they store or use the value.
ConfirmationSources tickedSources(const QList<std::pair<QCheckBox*, ConfirmationSource>>& boxes)
{
    ConfirmationSources sources = 0;
    for (const auto& [box, source] : boxes)
        if (box->isChecked())
            sources |= source;
    return sources;
}

}  // namespace

// The settings pointer may be null, so every use of m_settings in this class tests it first. The
// session is held by reference and must outlive the window.
AdifImportWindow::AdifImportWindow(LogbookSession& session, QWidget* parent, Settings* settings)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_session(session),
      m_settings(settings)
{
    setObjectName(QStringLiteral("AdifImportWindow"));
    setWindowTitle(tr("Import ADIF"));
    resize(ui::scaled(QSize(620, 420), font()));  // as designed at the default font, larger with a larger one

    auto* layout = new QGridLayout(this);
    auto* fileLabel = new QLabel(tr("&File:"), this);
    fileField = new QLineEdit(this);
    fileField->setObjectName(QStringLiteral("FileEdit"));
    fileLabel->setBuddy(fileField);
    browseButton = new QPushButton(tr("&Browse..."), this);
    browseButton->setObjectName(QStringLiteral("BrowseButton"));
    unconfirmedToo = new QCheckBox(tr("Import &unconfirmed QSOs too"), this);
    unconfirmedToo->setObjectName(QStringLiteral("AllRecords"));
    unconfirmedToo->setToolTip(tr("Without this, only QSOs with a confirmation that counts are imported."));
    auto* countedLabel = new QLabel(tr("Confirmations that count:"), this);
    auto* countedRow = new QHBoxLayout;
    countedBoxes = countedConfirmationBoxes(this, countedRow,
                                            m_settings ? m_settings->countedConfirmations()
                                                       : defaultCountedConfirmations);
    reportText = new QPlainTextEdit(this);
    reportText->setObjectName(QStringLiteral("ReportText"));
    reportText->setReadOnly(true);
    // A long report is read and copied from the keyboard too.
    reportText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    reportText->setTabChangesFocus(true);
    reportText->setPlaceholderText(tr("What the import did is shown here."));
    reportText->setAccessibleName(tr("Import report"));
    importButton = new QPushButton(tr("&Import"), this);
    importButton->setObjectName(QStringLiteral("ImportButton"));
    importButton->setDefault(true);
    closeButton = new QPushButton(tr("&Close"), this);
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    addDoksButton = new QPushButton(tr("&Add the unknown DOKs and import their QSOs"), this);
    addDoksButton->setObjectName(QStringLiteral("addDoksButton"));
    // Hidden until importFile has a report that names DOKs which can be added.
    addDoksButton->setVisible(false);

    layout->addWidget(fileLabel, 0, 0);
    layout->addWidget(fileField, 0, 1);
    layout->addWidget(browseButton, 0, 2);
    layout->addWidget(countedLabel, 1, 0);
    layout->addLayout(countedRow, 1, 1, 1, 2);
    layout->addWidget(unconfirmedToo, 2, 1, 1, 2);
    layout->addWidget(reportText, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addDoksButton);
    buttons->addStretch();
    buttons->addWidget(importButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons, 4, 0, 1, 3);
    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back. Left to the order of creation, Tab would reach unconfirmedToo before the
    // confirmation boxes that stand above it.
    setTabOrder(fileField, browseButton);
    QWidget* before = browseButton;
    for (const auto& [box, source] : std::as_const(countedBoxes)) {
        setTabOrder(before, box);
        before = box;
    }
    setTabOrder(before, unconfirmedToo);
    setTabOrder(unconfirmedToo, importButton);
    setTabOrder(importButton, closeButton);
    setTabOrder(closeButton, reportText);
    setTabOrder(reportText, addDoksButton);

    connect(browseButton, &QPushButton::clicked, this, &AdifImportWindow::chooseFile);
    connect(importButton, &QPushButton::clicked, this, &AdifImportWindow::importFile);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(addDoksButton, &QPushButton::clicked, this, &AdifImportWindow::importAddingDoks);
    // The DOKs the report names are those of its file and its choice of QSOs.
    const auto reportOutdated = [this] { addDoksButton->setVisible(false); };
    connect(fileField, &QLineEdit::textChanged, this, reportOutdated);
    connect(unconfirmedToo, &QCheckBox::toggled, this, reportOutdated);
    for (const auto& [box, source] : std::as_const(countedBoxes))
        connect(box, &QCheckBox::toggled, this, reportOutdated);
    fileField->setFocus();
}

// Escape and the title bar's close button both arrive here. When QDialog::reject is not called the
// window stays visible, and the close is refused.
void AdifImportWindow::reject()
{
    if (!m_session.isBusy())  // an import is left only once it has ended or been cancelled
        QDialog::reject();
}

void AdifImportWindow::chooseFile()
{
    if (m_session.isBusy())
        return;
    const QString path = ui::Dialogs::instance().chooseFile(ui::FileChoice::Open, tr("Import ADIF"), fileField->text(),
                                                            tr(adifFilter), this);
    // An empty path means that nothing was chosen; the field then keeps its text.
    if (path.isEmpty())
        return;
    // A changed text also fires textChanged, which hides addDoksButton, because the last report
    // belongs to another file. importFile turns the separators back.
    fileField->setText(QDir::toNativeSeparators(path));
    importButton->setFocus();
}

void AdifImportWindow::importFile()
{
    if (m_session.isBusy())  // a key that reached the window while an import ran
        return;
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    const QString path = QDir::fromNativeSeparators(fileField->text().trimmed());
    if (path.isEmpty()) {
        dialogs.message(tr("Choose the ADIF file to import."), this);
        fileField->setFocus();
        return;
    }
    // A folder fails this test as well as a name that does not exist.
    if (!QFileInfo(path).isFile()) {
        dialogs.message(tr("There is no file %1.").arg(QDir::toNativeSeparators(path)), this);
        fileField->setFocus();
        return;
    }

    // m_addDoks is false here except during the call made by importAddingDoks.
    ImportOptions options{unconfirmedToo->isChecked(), m_addDoks};
    options.countedConfirmations = tickedSources(countedBoxes);
    if (options.countedConfirmations == 0) {
        dialogs.message(tr("Choose at least one confirmation that counts."), this);
        // The list holds pairs, so this is the box of the first pair; the list is filled in the
        // constructor and is not empty.
        countedBoxes.first().first->setFocus();
        return;
    }
    // The choice is kept for the next import and ruzdb's, and the stored QSOs follow it.
    const bool choiceChanged = m_settings && m_settings->countedConfirmations() != options.countedConfirmations;
    // The choice is written before the logbook is touched, so a failed write ends the import with
    // no QSO changed. Without settings choiceChanged is false, and the null pointer is not
    // followed.
    if (choiceChanged && !m_settings->setCountedConfirmations(options.countedConfirmations)) {
        dialogs.error(tr("The setting could not be written to ruz.ini."), this);
        return;
    }
    qint64 decidedAgain = 0;

    ImportReport report;
    QString failure;
    // The work gets its own copies of path and password and does not reach into m_session.
    const QString logbook = m_session.database().path();
    const QString password = m_session.password();
    try {
        // On a connection of its own: the windows behind the progress keep
        // reading theirs as they repaint, and see the QSOs once it commits.
        ui::runLongWork(
            {QStringLiteral("AdifProgress"), tr("Import ADIF"), this, true}, [&](ui::WorkProgress& progress) {
                const auto database = db::Database::open(logbook, password);
                // Decided before the import, so that the stored QSOs already follow the new choice
                // when the file's records are compared with them. An unchanged choice skips this
                // and leaves decidedAgain at 0.
                if (choiceChanged)
                    decidedAgain = decideLettersAgain(*database, options.countedConfirmations);
                report = importAdifFile(*database, path, options, [&](ImportStep step, qint64 done, qint64 total) {
                    // The answer of tell goes back to importAdifFile, which is how the import
                    // learns whether to go on; report.cancelled says afterwards how it ended.
                    return progress.tell(step == ImportStep::Importing ? tr("Importing the QSOs...")
                                                                       : tr("Bringing the scores up to date..."),
                                         done, total);
                });
            });
    } catch (const db::DbError& error) {
        // Only the text is kept here, so that the window is activated first and the error box
        // opens over it.
        failure = error.message();
    }
    activateWindow();  // back from the progress window
    if (!failure.isEmpty()) {
        dialogs.error(tr("Nothing was imported.\n%1").arg(failure), this);
        fileField->setFocus();
        return;
    }
    QString shown = report.text();
    if (decidedAgain > 0)
        shown = tr("Letters decided again by the confirmations that count: %1 QSOs").arg(decidedAgain) + '\n' + shown;
    // Both values go into one arg call, which fills the places together. With two calls in a row,
    // a path that contains "%2" would have the report put into it.
    reportText->setPlainText(tr("%1\n%2").arg(QDir::toNativeSeparators(path), shown));
    // Letters decided again count even if the import was then cancelled: decidedAgain 5 with a
    // cancelled report refreshes, while 0 with a cancelled report does not. An import that ran to
    // its end refreshes if it added, confirmed or corrected something; a file with nothing new
    // leaves the lists as they are.
    if (decidedAgain > 0
        || (!report.cancelled
            && (report.imported > 0 || report.confirmedNow > 0 || report.confirmedByRepeat > 0
                || !report.corrections.isEmpty()))) {
        // A catch of its own, because by now the logbook has been changed and "Nothing was
        // imported" would be untrue.
        try {
            m_session.refreshOpenDatasets();
        } catch (const db::DbError& error) {
            ui::reportDbError(error, this, tr("The QSOs were imported, but the lists could not be read again."));
        }
    }
    // Kept for importAddingDoks, which takes the DOKs for its question from it.
    m_report = report;
    addDoksButton->setVisible(!report.cancelled && !report.addableDoks.isEmpty());
    if (addDoksButton->isVisible())
        addDoksButton->setFocus();
    else
        closeButton->setFocus();
}

void AdifImportWindow::importAddingDoks()
{
    if (m_session.isBusy())
        return;
    // Collected before importFile runs, which replaces m_report with the report of the second
    // import.
    QStringList doks;
    for (const AddedDok& dok : m_report.addableDoks)
        doks << dok.dok;
    QString question =
        tr("Add these DOKs to the RUZ list, named by the QTH of their first QSO, and import their QSOs?\n%1")
            .arg(doks.join(QStringLiteral(", ")));
    // DOKs that cannot be added are listed with their reasons, so that a Yes is not taken to cover
    // them.
    if (!m_report.doksLeftOut.isEmpty())
        question += tr("\n\nThese unknown DOKs cannot be added:\n%1").arg(m_report.doksLeftOutByWhy().join('\n'));
    const ui::Answer answer = ui::Dialogs::instance().ask(ui::MessageKind::Confirmation, question, ui::Buttons::YesNo,
                                                          this);
    if (answer != ui::Answer::Yes)
        return;
    // Raised for this one call: importFile copies the flag into its options and returns only when
    // the import is over or was refused. If it stayed set, the next plain import would add DOKs
    // without asking.
    m_addDoks = true;
    importFile();
    m_addDoks = false;
}

// The dialog lives on the stack and is read after exec returns. Then the choice is stored, the
// letters are decided again as long work, and the number of QSOs is told. An unchanged choice ends
// early without a message.
void chooseCountedConfirmations(LogbookSession& session, Settings& settings, QWidget* parent)
{
    if (session.isBusy())
        return;
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    QDialog window(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setObjectName(QStringLiteral("confirmationsWindow"));
    window.setWindowTitle(AdifImportWindow::tr("Confirmations that count"));
    auto* layout = new QVBoxLayout(&window);
    auto* text = new QLabel(AdifImportWindow::tr("A QSO counts as confirmed by these. The QSOs whose confirmations "
                                                 "are known are counted again; QSOs stored before, set by hand or "
                                                 "accredited keep their letters."),
                            &window);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* row = new QHBoxLayout;
    const auto boxes = countedConfirmationBoxes(&window, row, settings.countedConfirmations());
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(AdifImportWindow::tr("&Save"), &window);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setDefault(true);
    auto* cancel = new QPushButton(AdifImportWindow::tr("&Cancel"), &window);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Save is not tied straight to accept: with no box ticked the window stays open, so an
    // accepted dialog always carries at least one source. The lambda holds its locals by
    // reference, which works because exec runs inside this function.
    QObject::connect(save, &QPushButton::clicked, &window, [&] {
        if (tickedSources(boxes) != 0) {
            window.accept();
            return;
        }
        dialogs.message(AdifImportWindow::tr("Choose at least one confirmation that counts."), &window);
        boxes.first().first->setFocus();
    });
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    boxes.first().first->setFocus();
    if (window.exec() != QDialog::Accepted)
        return;
    // The boxes are children of window, which still exists here, so their ticks can be read after
    // it has closed.
    const ConfirmationSources counted = tickedSources(boxes);
    if (counted == settings.countedConfirmations())
        return;
    // Stored first; if ruz.ini cannot be written, the letters stay as they were and still agree
    // with the old choice.
    if (!settings.setCountedConfirmations(counted)) {
        dialogs.error(AdifImportWindow::tr("The setting could not be written to ruz.ini."), parent);
        return;
    }
    qint64 decided = 0;
    const QString logbook = session.database().path();
    const QString password = session.password();
    try {
        ui::runLongWork({QStringLiteral("confirmationsProgress"), AdifImportWindow::tr("Confirmations that count"),
                         parent, false},
                        [&](ui::WorkProgress&) {
                            // A connection of its own, as in the import. The progress argument
                            // goes unused, since this work reports no steps.
                            const auto database = db::Database::open(logbook, password);
                            decided = decideLettersAgain(*database, counted);
                        });
        // With 0 QSOs decided again the lists already show the right letters and are not read
        // anew.
        if (decided > 0)
            session.refreshOpenDatasets();
    } catch (const db::DbError& error) {
        dialogs.error(AdifImportWindow::tr("The letters of the QSOs were not decided again.\n%1").arg(error.message()),
                      parent);
        return;
    }
    dialogs.information(AdifImportWindow::tr("The letters of %1 QSOs were decided again.").arg(decided), parent);
}

// Only reads the logbook, so no dataset is refreshed afterwards. Nothing is asked beyond the file.
void exportToAdif(LogbookSession& session, QWidget* parent)
{
    if (session.isBusy())
        return;
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    // Proposes ruz.adi in the user's home folder; an empty answer ends the export without a
    // message.
    const QString path = dialogs.chooseFile(ui::FileChoice::Save, AdifImportWindow::tr("Export ADIF"),
                                            QDir::home().filePath(QStringLiteral("ruz.adi")),
                                            AdifImportWindow::tr(adifFilter), parent);
    if (path.isEmpty())
        return;
    ExportReport report;
    QString failure;
    const QString logbook = session.database().path();
    const QString password = session.password();
    try {
        ui::runLongWork({QStringLiteral("AdifProgress"), AdifImportWindow::tr("Export ADIF"), parent, true},
                        [&](ui::WorkProgress& progress) {
                            const auto database = db::Database::open(logbook, password);
                            report = exportAdifFile(*database, path, [&](qint64 done, qint64 total) {
                                // As in the import, the answer of tell is passed on to the writer
                                // of the file.
                                return progress.tell(AdifImportWindow::tr("Writing the QSOs..."), done, total);
                            });
                        });
    } catch (const db::DbError& error) {
        // Kept until the progress is gone; a failure is then told in place of the report, which
        // would be empty.
        failure = error.message();
    }
    if (!failure.isEmpty()) {
        dialogs.error(AdifImportWindow::tr("The QSOs were not exported.\n%1").arg(failure), parent);
        return;
    }
    dialogs.information(AdifImportWindow::tr("%1\n%2").arg(QDir::toNativeSeparators(path), report.text()), parent);
}

}  // namespace ruz
