#include "ruzlisteditor.h"

#include "data/logbooksession.h"
#include "derivedrule.h"
#include "kit/bordericons.h"
#include "kit/desktop.h"
#include "kit/dialogs.h"
#include "kit/flatbutton.h"
#include "kit/pictures.h"
#include "kit/uppercase.h"
#include "vocabulary.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ruz {

QString addRuz(LogbookSession& session, const QString& ruz, bool special, const QString& description)
{
    if (ruz.trimmed().isEmpty())
        return QStringLiteral("Please write the RUZ you want to add.");
    db::Statement known = session.database().prepare(QStringLiteral("SELECT RUZ FROM RUZ WHERE RUZ = ? COLLATE NOCASE"));
    known.bindText(1, ruz);
    if (known.step())
        return QStringLiteral("The RUZ %1 is already in the RUZ list.").arg(known.textAt(0));

    db::TableDataset& doks = session.ruz;
    db::Transaction transaction(session.database());
    doks.append();
    try {
        doks.field(QStringLiteral("RUZ")).setText(ruz);
        if (special)
            doks.field(QStringLiteral("SPEC")).setText(specialMarker);
        if (!description.isEmpty())
            doks.field(QStringLiteral("DESCR")).setText(description);
        // The status columns by position: the third to the third-from-last.
        const int columns = doks.columnCount();
        for (int column = 2; column <= columns - 3; ++column)
            doks.field(doks.table().columns[size_t(column)].name).setText(status::notConfirmed);
        const qint64 id = doks.post();
        // QSOs LOG already holds for the RUZ count from now on.
        settleDok(session.database(), ruz);
        transaction.commit();
        doks.reloadRow(id);
    } catch (...) {
        doks.cancel();
        throw;
    }
    return {};
}

RuzListEditor::RuzListEditor(LogbookSession& session, QLineEdit* ruzField, QWidget* parent)
    : QDialog(parent), m_session(session), m_ruzField(ruzField)
{
    setObjectName(QStringLiteral("ruzListEditor"));
    ui::setBorderIcons(*this, ui::BorderIcons::None);
    setWindowTitle(QStringLiteral("Add new RUZ"));
    setFixedSize(372, 188);

    ruz = new QLineEdit(this);
    ruz->setObjectName(QStringLiteral("ruz"));
    ruz->setMaxLength(maxRuzLength);
    ruz->setValidator(new ui::UpperCaseValidator(ruz));
    ruz->setGeometry(130, 16, 110, 24);
    (new QLabel(QStringLiteral("RUZ"), this))->setGeometry(20, 19, 100, 18);

    specialChoice = new QComboBox(this);
    specialChoice->setObjectName(QStringLiteral("specialChoice"));
    specialChoice->setEditable(true);
    specialChoice->setInsertPolicy(QComboBox::NoInsert);
    specialChoice->addItems({QStringLiteral("N"), QStringLiteral("Y")});
    specialChoice->setEditText(QStringLiteral("N"));
    specialChoice->setGeometry(130, 48, 60, 24);
    (new QLabel(QStringLiteral("Special RUZ"), this))->setGeometry(20, 51, 100, 18);

    LOC = new QLineEdit(this);
    LOC->setObjectName(QStringLiteral("LOC"));
    LOC->setMaxLength(30);
    LOC->setValidator(new ui::UpperCaseValidator(LOC));
    LOC->setGeometry(130, 80, 220, 24);
    auto* qth = new QLabel(QStringLiteral("QT&H"), this);
    qth->setBuddy(LOC);
    qth->setGeometry(20, 83, 100, 18);

    saveButton = ui::flatButton(this, QStringLiteral("saveButton"), QStringLiteral("Save and Exit"), {40, 130, 130, 30});
    exitButton = ui::flatButton(this, QStringLiteral("exitButton"), QStringLiteral("Exit without saving"), {190, 130, 150, 30});
    connect(saveButton, &QPushButton::clicked, this, &RuzListEditor::saveAndExit);
    connect(exitButton, &QPushButton::clicked, this, &RuzListEditor::exitWithoutSaving);

    m_inputs = {ruz, specialChoice, LOC};
    setTabOrder(ruz, specialChoice);
    setTabOrder(specialChoice, LOC);
    setTabOrder(LOC, saveButton);  // Tab reaches the buttons; Enter in the QTH still wraps to the RUZ
    setTabOrder(saveButton, exitButton);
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

void RuzListEditor::FormShow()
{
    ruz->setText(m_ruzField->text());
    ruz->setFocus();
}

void RuzListEditor::saveAndExit()
{
    // Exactly "Y" or "S" makes a special RUZ; letter case counts.
    const QString special = specialChoice->currentText();
    QString refusal;
    try {
        refusal = addRuz(m_session, ruz->text(), special == QLatin1String("Y") || special == QLatin1String("S"),
                         LOC->text());
    } catch (const db::DbError& error) {
        refusal = error.message();
    }
    if (!refusal.isEmpty()) {
        ui::Dialogs::instance().message(refusal, this);
        ruz->setFocus();
        return;
    }
    emit ruzAdded();
    accept();
}

void RuzListEditor::exitWithoutSaving()
{
    m_ruzField->clear();
    m_ruzField->setFocus();
    QDialog::reject();
}

void RuzListEditor::reject()
{
    exitWithoutSaving();  // Escape leaves as "Exit without saving" does
}

bool RuzListEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const qsizetype at = m_inputs.indexOf(qobject_cast<QWidget*>(watched));
            m_inputs[(at + 1) % m_inputs.size()]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ruz
