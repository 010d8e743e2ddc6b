/*
 * Adds an entry to the RUZ list or removes one, starting from the text in the QSO's own field.
 * Showing the window copies that text into dokField; addDok and removeDok then do the work and
 * answer with an empty text on success or with the reason for a refusal. After a change the
 * session's shared ruz dataset is refreshed. Saving closes the window, removing leaves it open,
 * and leaving without saving empties the QSO's field.
 */
#include "doklisteditor.h"

#include "data/logbooksession.h"
#include "kit/bordericons.h"
#include "kit/centring.h"
#include "kit/designsize.h"
#include "kit/dialogs.h"
#include "kit/flatbutton.h"
#include "kit/pictures.h"
#include "kit/uppercase.h"
#include "ruzlist.h"
#include "vocabulary.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ruz {

// qsoDokField belongs to the caller and is only pointed to. It must not be null and has to outlive
// this window, which reads it when shown and clears it on leaving.
DokListEditor::DokListEditor(LogbookSession& session, QLineEdit* qsoDokField, QWidget* parent)
    : QDialog(parent), m_session(session), m_qsoDokField(qsoDokField)
{
    setObjectName(QStringLiteral("ruzListEditor"));
    ui::setBorderIcons(*this, ui::BorderIcons::None);
    setWindowTitle(tr("Add new RUZ"));

    dokField = new QLineEdit(this);
    dokField->setObjectName(QStringLiteral("ruz"));
    dokField->setMaxLength(maxRuzLength);
    dokField->setValidator(new ui::UpperCaseValidator(dokField));
    dokField->setFixedWidth(ui::scaled(110, font()));
    auto* dok = new QLabel(QStringLiteral("RUZ"), this);

    specialChoice = new QComboBox(this);
    specialChoice->setObjectName(QStringLiteral("specialChoice"));
    specialChoice->setEditable(true);
    // Text can be typed freely but does not join the list. saveAndExit reads what is typed, so "S"
    // works although only N and Y are offered.
    specialChoice->setInsertPolicy(QComboBox::NoInsert);
    specialChoice->addItems({QStringLiteral("N"), QStringLiteral("Y")});
    specialChoice->setEditText(QStringLiteral("N"));
    // The scaled width is a lower limit: if the style needs more room for text and arrow, say 74
    // against 60, the larger value wins and the letter is not cut off.
    specialChoice->setFixedWidth(std::max(ui::scaled(60, font()), specialChoice->minimumSizeHint().width()));
    auto* special = new QLabel(tr("Special RUZ"), this);

    qthEdit = new QLineEdit(this);
    qthEdit->setObjectName(QStringLiteral("qthEdit"));
    qthEdit->setMaxLength(30);
    qthEdit->setValidator(new ui::UpperCaseValidator(qthEdit));
    qthEdit->setFixedWidth(ui::scaled(220, font()));
    auto* qth = new QLabel(tr("QT&H"), this);
    qth->setBuddy(qthEdit);

    saveButton = ui::flatButton(this, QStringLiteral("saveButton"), tr("&Save and Exit"), QSize(130, 30));
    exitButton = ui::flatButton(this, QStringLiteral("exitButton"), tr("E&xit without saving"), QSize(150, 30));
    removeButton = ui::flatButton(this, QStringLiteral("removeButton"), tr("&Remove"), QSize(100, 24));
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(8);
    fields->setColumnMinimumWidth(0, ui::scaled(100, font()));
    fields->addWidget(dok, 0, 0);
    // Remove stands beside the DOK it removes.
    auto* dokRow = new QHBoxLayout;
    dokRow->setSpacing(10);
    dokRow->addWidget(dokField, 0, Qt::AlignTop);
    dokRow->addWidget(removeButton, 0, Qt::AlignTop);
    dokRow->addStretch();
    fields->addLayout(dokRow, 0, 1);
    fields->addWidget(special, 1, 0);
    fields->addWidget(specialChoice, 1, 1, Qt::AlignLeft);
    fields->addWidget(qth, 2, 0);
    fields->addWidget(qthEdit, 2, 1, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(exitButton);
    buttons->addStretch();
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(20, 16, 20, 20);
    window->addLayout(fields);
    window->addStretch();
    window->addLayout(buttons);
    ui::openAtDesignSize(*this, {372, 188});
    // Freezes the size that openAtDesignSize has just given, so it has to follow that call.
    setFixedSize(size());
    connect(saveButton, &QPushButton::clicked, this, &DokListEditor::saveAndExit);
    connect(removeButton, &QPushButton::clicked, this, &DokListEditor::removeDokOfField);
    connect(exitButton, &QPushButton::clicked, this, &DokListEditor::exitWithoutSaving);

    // The order in which Enter moves on. eventFilter looks the widgets up here, so the list is
    // filled before the filter is installed on them.
    m_inputs = {dokField, specialChoice, qthEdit};
    // Named as the labels in front of them read.
    dokField->setAccessibleName(QStringLiteral("RUZ"));
    specialChoice->setAccessibleName(tr("Special RUZ"));
    setTabOrder(dokField, removeButton);  // in reading order: Remove stands beside the RUZ
    setTabOrder(removeButton, specialChoice);
    setTabOrder(specialChoice, qthEdit);
    setTabOrder(qthEdit, saveButton);  // Tab reaches the buttons; Enter in the QTH still wraps to the RUZ
    setTabOrder(saveButton, exitButton);
    for (QWidget* input : m_inputs)
        input->installEventFilter(this);
    ui::centreOnScreen(*this);  // on the screen, not over the main window
}

void DokListEditor::paintEvent(QPaintEvent*)
{
    ui::paintBackground(*this);
}

void DokListEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window
    // returns. Filling the field again then would overwrite what the user has typed.
    if (!event->spontaneous())
        prepareToShow();
}

void DokListEditor::prepareToShow()
{
    dokField->setText(m_qsoDokField->text());
    dokField->setFocus();
}

void DokListEditor::saveAndExit()
{
    // Blanks before or after, typed or pasted, are no part of the RUZ or its name.
    for (QLineEdit* edit : {dokField, qthEdit})
        edit->setText(edit->text().trimmed());
    // Exactly "Y" or "S" makes a special RUZ; letter case counts.
    const QString special = specialChoice->currentText();
    // A refusal from addDok and a database error end up in the same text, so both are shown below
    // and leave the window open with the entries kept.
    QString refusal;
    try {
        refusal = addDok(m_session.database(), dokField->text(),
                         special == QLatin1String("Y") || special == QLatin1String("S"), qthEdit->text());
        if (refusal.isEmpty()) {
            // The shared RUZ dataset stands on the new row, and its grid shows it.
            m_session.ruz.refresh();
            m_session.ruz.locate(QStringLiteral("RUZ"), {dokField->text()});
        }
    } catch (const db::DbError& error) {
        refusal = error.message();
    }
    if (!refusal.isEmpty()) {
        ui::Dialogs::instance().message(refusal, this);
        dokField->setFocus();
        return;
    }
    // Sent only after the row is stored and the dataset stands on it, and before the window
    // closes.
    emit dokAdded();
    accept();
}

void DokListEditor::removeDokOfField()
{
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    const QString dok = dokField->text().trimmed();
    if (dok.isEmpty()) {
        dialogs.message(tr("Please write the RUZ you want to remove."), this);
        dokField->setFocus();
        return;
    }
    // No is the preselected answer, so a hasty Enter removes nothing.
    if (dialogs.ask(ui::MessageKind::Confirmation, tr("Remove the RUZ %1 from the RUZ list?").arg(dok),
                    ui::Buttons::YesNo, this, ui::Answer::No)
        != ui::Answer::Yes) {
        dokField->setFocus();
        return;
    }
    QString refusal;
    // removeDok has a try of its own, apart from the refresh below, so that a list that cannot be
    // read again is not reported as a failed removal.
    try {
        refusal = removeDok(m_session.database(), dok);
    } catch (const db::DbError& error) {
        refusal = error.message();
    }
    if (!refusal.isEmpty()) {
        dialogs.message(refusal, this);
        dokField->setFocus();
        return;
    }
    QString told = tr("The RUZ %1 was removed from the RUZ list.").arg(dok);
    try {
        m_session.ruz.refresh();
    } catch (const db::DbError&) {
        // Removed all the same: the list shows it when it is read next.
        told += QLatin1Char(' ') + tr("The RUZ list could not be read again.");
    }
    // The window stays open with the RUZ still in its field, ready for another removal or for
    // adding it anew.
    dialogs.message(told, this);
    dokField->setFocus();
}

// The QSO's field is emptied because its RUZ was not added to the list. The base class is called
// by name: a plain reject() would lead back here through the override below and never end.
void DokListEditor::exitWithoutSaving()
{
    m_qsoDokField->clear();
    m_qsoDokField->setFocus();
    QDialog::reject();
}

void DokListEditor::reject()
{
    exitWithoutSaving();  // Escape leaves as "Exit without saving" does
}

bool DokListEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter steps through the three inputs and wraps: from qthEdit at 2, (2 + 1) % 3 gives
            // 0, the RUZ. A widget not in the list would give -1 and so land on the first as well.
            const qsizetype at = m_inputs.indexOf(qobject_cast<QWidget*>(watched));
            m_inputs[(at + 1) % m_inputs.size()]->setFocus(Qt::TabFocusReason);
            // Swallows the key; if it travelled on, QDialog would take Enter as a press of its
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ruz
