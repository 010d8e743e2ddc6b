/*
 * Takes a RUZ, a special mark and a QTH from the user and hands them to addDok, which stores them
 * or answers with a refusal. Each time the program shows the dialog, the RUZ is copied in from the
 * main window's entry panel. Saving leaves that panel's RUZ in place and closes the dialog, while
 * leaving without saving clears it, so the two exits differ in more than the stored row. Within
 * the three inputs Enter only moves the focus round.
 */
#include "ruzlisteditor.h"

#include "data/logbooksession.h"
#include "program/program.h"
#include "kit/bordericons.h"
#include "kit/desktop.h"
#include "kit/dialogs.h"
#include "kit/flatbutton.h"
#include "kit/pictures.h"
#include "kit/uppercase.h"
#include "mainwindow/entrypanel.h"
#include "mainwindow/mainwindow.h"
#include "ruzlist.h"
#include "vocabulary.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ruz {

RuzListEditor::RuzListEditor(Program& program, QWidget* parent)
    : QDialog(parent), m_program(program)
{
    setObjectName(QStringLiteral("TForm12"));
    ui::setBorderIcons(*this, ui::BorderIcons::None);
    setWindowTitle(QStringLiteral("Add new RUZ"));
    setFixedSize(372, 188);

    ruz = new QLineEdit(this);
    ruz->setObjectName(QStringLiteral("ruz"));
    ruz->setMaxLength(maxRuzLength);
    ruz->setValidator(new ui::UpperCaseValidator(ruz));
    ruz->setGeometry(130, 16, 110, 24);
    (new QLabel(QStringLiteral("RUZ"), this))->setGeometry(20, 19, 100, 18);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Editable, so currentText may be something other than the two offered letters; NoInsert keeps
    // typed text out of the drop-down list.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({QStringLiteral("N"), QStringLiteral("Y")});
    ComboBox1->setEditText(QStringLiteral("N"));
    ComboBox1->setGeometry(130, 48, 60, 24);
    (new QLabel(QStringLiteral("Special RUZ"), this))->setGeometry(20, 51, 100, 18);

    LOC = new QLineEdit(this);
    LOC->setObjectName(QStringLiteral("LOC"));
    LOC->setMaxLength(30);
    LOC->setValidator(new ui::UpperCaseValidator(LOC));
    LOC->setGeometry(130, 80, 220, 24);
    auto* qth = new QLabel(QStringLiteral("QT&H"), this);
    // With the buddy set, Alt+H puts the focus in LOC.
    qth->setBuddy(LOC);
    qth->setGeometry(20, 83, 100, 18);

    Button1 = ui::flatButton(this, QStringLiteral("Button1"), QStringLiteral("Save and Exit"), {40, 130, 130, 30});
    Button2 = ui::flatButton(this, QStringLiteral("Button2"), QStringLiteral("Exit without saving"), {190, 130, 150, 30});
    connect(Button1, &QPushButton::clicked, this, &RuzListEditor::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &RuzListEditor::Button2Click);

    // The order here is the order in which Enter walks the inputs, kept in step with the tab order
    // set below.
    m_inputs = {ruz, ComboBox1, LOC};
    setTabOrder(ruz, ComboBox1);
    setTabOrder(ComboBox1, LOC);
    setTabOrder(LOC, Button1);  // Tab reaches the buttons; Enter in the QTH still wraps to the RUZ
    setTabOrder(Button1, Button2);
    for (QWidget* input : m_inputs)
        input->installEventFilter(this);
    ui::centreOnScreen(*this);  // on the screen, not over the main window
}

void RuzListEditor::paintEvent(QPaintEvent*)
{
    ui::paintBackground(*this);
}

void RuzListEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Only the RUZ is filled in; ComboBox1 and LOC keep whatever they held before.
void RuzListEditor::FormShow()
{
    ruz->setText(m_program.mainWindow().entryPanel()->ruz->text());
    ruz->setFocus();
}

void RuzListEditor::Button1Click()
{
    // Exactly "Y" or "S" makes a special RUZ; letter case counts.
    const QString special = ComboBox1->currentText();
    // Stays empty on success. A refusal from addDok and a database error both end up here, so one
    // path below reports either.
    QString refusal;
    try {
        LogbookSession& session = m_program.session();
        refusal = addDok(session.database(), ruz->text(), special == QLatin1String("Y") || special == QLatin1String("S"),
                         LOC->text());
        // The refresh comes first, as the dataset has to hold the new row before locate can find
        // it.
        if (refusal.isEmpty()) {
            // The shared RUZ dataset stands on the new row, and its grid shows it.
            session.ruz.refresh();
            session.ruz.locate(QStringLiteral("RUZ"), {ruz->text()});
        }
    } catch (const db::DbError& error) {
        refusal = error.message();
    }
    if (!refusal.isEmpty()) {
        ui::Dialogs::instance().message(refusal, this);
        // After a refusal the dialog stays open with everything typed still there, and the focus
        // returns to the RUZ for another try.
        ruz->setFocus();
        return;
    }
    // Reached only when the row was added and found without an error, so a refusal leaves the main
    // window's save control as it was.
    m_program.mainWindow().save.setEnabled(true);
    accept();
}

// The entry panel's RUZ is emptied and focused, so the user goes back to typing it there.
void RuzListEditor::Button2Click()
{
    EntryPanel* entry = m_program.mainWindow().entryPanel();
    entry->ruz->clear();
    entry->ruz->setFocus();
    // The base class is named on purpose: the class's own reject calls Button2Click, and a plain
    // reject() would make the two call each other without end.
    QDialog::reject();
}

void RuzListEditor::reject()
{
    Button2Click();  // Escape leaves as "Exit without saving" does
}

bool RuzListEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const qsizetype at = m_inputs.indexOf(qobject_cast<QWidget*>(watched));
            // The remainder wraps the walk: from LOC at 2, (2 + 1) % 3 gives 0, the RUZ.
            m_inputs[(at + 1) % m_inputs.size()]->setFocus(Qt::TabFocusReason);
            // The key is used up here; passed on, it could make QDialog press a default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ruz
