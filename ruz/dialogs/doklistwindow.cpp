/*
 * Lets the user pick a file of DOKs, shows what it would change in the RUZ list and writes those
 * changes on request. Control runs from chooseFile to showPlan to update, with m_plan as the link:
 * showPlan fills it, and update applies that same object without reading the file again. The
 * enabled state of updateButton tells whether the plan on show may be written, so a step that
 * makes the plan old or uses it up disables the button. Database errors are told in a dialog and
 * leave the window open.
 */
#include "doklistwindow.h"

#include "data/logbooksession.h"
#include "db/dberror.h"
#include "kit/designsize.h"
#include "kit/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCoreApplication>

namespace ruz {

namespace {
// QT_TRANSLATE_NOOP only marks the text; chooseFile translates it with tr() at the time of use.
// The context named here must stay that of the class, or tr() would not find the translation.
const char* const listFilter = QT_TRANSLATE_NOOP("ruz::DokListWindow",
                                                 "DOK lists (*.csv *.txt *.CSV *.TXT);;All files (*)");
}

DokListWindow::DokListWindow(LogbookSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_session(session)
{
    setObjectName(QStringLiteral("dokListWindow"));
    setWindowTitle(tr("Update DOK list"));
    resize(ui::scaled(QSize(620, 440), font()));  // as designed at the default font, larger with a larger one

    auto* layout = new QGridLayout(this);
    auto* fileLabel = new QLabel(tr("&File:"), this);
    fileField = new QLineEdit(this);
    fileField->setObjectName(QStringLiteral("fileField"));
    fileLabel->setBuddy(fileField);
    browseButton = new QPushButton(tr("&Browse..."), this);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    showButton = new QPushButton(tr("&Show the changes"), this);
    showButton->setObjectName(QStringLiteral("showButton"));
    showButton->setDefault(true);
    auto* kindLabel = new QLabel(tr("&Kind of list:"), this);
    kindChooser = new QComboBox(this);
    kindChooser->setObjectName(QStringLiteral("kindChooser"));
    // The kind travels as item data and showPlan casts it back, so the rows can be reordered or
    // reworded without changing what is read.
    kindChooser->addItem(tr("Found by its shape"), int(DokListKind::FoundByShape));
    kindChooser->addItem(tr("Regular DOK list"), int(DokListKind::Regular));
    kindChooser->addItem(tr("Special-DOK list"), int(DokListKind::Special));
    kindLabel->setBuddy(kindChooser);
    planText = new QPlainTextEdit(this);
    planText->setObjectName(QStringLiteral("planText"));
    planText->setReadOnly(true);
    planText->setTabChangesFocus(true);
    planText->setPlaceholderText(tr("A text file with one DOK a line, CSV with ; , or tab, or the DARC's "
                                    "special-DOK list: what it changes in the RUZ list is shown here before "
                                    "anything is written."));
    planText->setAccessibleName(tr("Changes to the RUZ list"));
    updateButton = new QPushButton(tr("&Update the RUZ list"), this);
    updateButton->setObjectName(QStringLiteral("updateButton"));
    updateButton->setEnabled(false);
    closeButton = new QPushButton(tr("&Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));

    layout->addWidget(fileLabel, 0, 0);
    layout->addWidget(fileField, 0, 1);
    layout->addWidget(browseButton, 0, 2);
    layout->addWidget(showButton, 0, 3);
    layout->addWidget(kindLabel, 1, 0);
    layout->addWidget(kindChooser, 1, 1);
    layout->addWidget(planText, 2, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(updateButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons, 3, 0, 1, 4);
    setTabOrder(fileField, browseButton);
    setTabOrder(browseButton, showButton);
    setTabOrder(showButton, kindChooser);
    setTabOrder(kindChooser, planText);
    setTabOrder(planText, updateButton);
    setTabOrder(updateButton, closeButton);

    connect(browseButton, &QPushButton::clicked, this, &DokListWindow::chooseFile);
    connect(showButton, &QPushButton::clicked, this, &DokListWindow::showPlan);
    connect(updateButton, &QPushButton::clicked, this, &DokListWindow::update);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // A changed file name or kind needs its plan shown again before anything is written.
    const auto planIsOld = [this] {
        updateButton->setEnabled(false);
        // showPlan may have made another button the default; after a change Return must show the
        // plan anew. The old plan's text stays in view meanwhile.
        showButton->setDefault(true);
    };
    // textEdited reports typing but not setText, so chooseFile, which sets the text itself, has to
    // call showPlan on its own.
    connect(fileField, &QLineEdit::textEdited, this, planIsOld);
    // activated comes with a choice by the user, even of the row already chosen, so picking the
    // same kind again also asks for a new plan.
    connect(kindChooser, &QComboBox::activated, this, planIsOld);
    fileField->setFocus();
}

void DokListWindow::chooseFile()
{
    const QString path = ui::Dialogs::instance().chooseFile(ui::FileChoice::Open, tr("Update DOK list"),
                                                            fileField->text(), tr(listFilter), this);
    // With no path, the field, the plan and the buttons stay as they were.
    if (path.isEmpty())
        return;
    // Native separators are for the eye only; showPlan turns them back. On Windows
    // C:/lists/dok.csv is shown with backslashes.
    fileField->setText(QDir::toNativeSeparators(path));
    showPlan();
}

void DokListWindow::showPlan()
{
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    // Disabled before any check, so that each early return below leaves nothing to write. m_plan
    // and planText may then still hold the former plan, and the disabled button is what keeps it
    // from being written.
    updateButton->setEnabled(false);
    const QString path = QDir::fromNativeSeparators(fileField->text().trimmed());
    // isFile is false for a folder as well as for a missing name, so both end here. The path was
    // trimmed, so a field of blanks counts as empty.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        dialogs.message(path.isEmpty() ? tr("Choose the DOK list file.")
                                       : tr("There is no file %1.").arg(QDir::toNativeSeparators(path)),
                        this);
        fileField->setFocus();
        return;
    }
    try {
        // The file is read first, as an argument to the planning. A DbError from either step
        // leaves before the assignment, so m_plan is replaced only when both succeeded.
        m_plan = planDokListUpdate(m_session.database(),
                                   readDokListFileAt(path, DokListKind(kindChooser->currentData().toInt())));
    } catch (const db::DbError& error) {
        dialogs.error(error.message(), this);
        fileField->setFocus();
        return;
    }
    planText->setPlainText(m_plan.text());
    // A plan that changes nothing leaves the button off, and Return closes the window instead.
    updateButton->setEnabled(!m_plan.changesNothing());
    if (updateButton->isEnabled()) {
        updateButton->setDefault(true);
        updateButton->setFocus();
    } else {
        closeButton->setDefault(true);
        closeButton->setFocus();
    }
}

void DokListWindow::update()
{
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    // The question comes only when the plan retires DOKs; otherwise the test stops at isEmpty and
    // the writing starts at once. Any answer but Yes keeps the plan and the enabled button, so the
    // user can still update later.
    if (!m_plan.retired.isEmpty()
        && dialogs.ask(m_plan.retiresMany() ? ui::MessageKind::Warning : ui::MessageKind::Confirmation,
                       m_plan.retireQuestion(), ui::Buttons::YesNo, this, ui::Answer::No)
               != ui::Answer::Yes) {
        updateButton->setFocus();
        return;
    }
    QString report;
    try {
        // On an error m_plan and the button stay as they are, so the same plan can be tried again.
        report = applyDokListUpdate(m_session.database(), m_plan);
    } catch (const db::DbError& error) {
        dialogs.error(tr("The RUZ list was not changed.\n%1").arg(error.message()), this);
        return;
    }
    // The plan is used up: it was worked out against the list as it stood before the writing.
    // Another update needs showPlan first.
    updateButton->setEnabled(false);
    planText->setPlainText(report);
    // A try block of its own, because the changes are already written here: a failed refresh must
    // not be told as an unchanged RUZ list.
    try {
        m_session.refreshOpenDatasets();
    } catch (const db::DbError& error) {
        dialogs.error(tr("The RUZ list was updated, but the lists could not be read again.\n%1").arg(error.message()),
                      this);
    }
    closeButton->setDefault(true);
    closeButton->setFocus();
}

}  // namespace ruz
