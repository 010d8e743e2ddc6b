/*
 * Shows and edits the station's record through controls bound to the session's info data source,
 * plus a country list and a postal address that are handled by hand. Each time the program shows
 * the window, prepareToShow opens the record and fills those two. The country is stored as it
 * changes, the other inputs at the latest on leaving. Escape and the window manager's close lead
 * to saveAndExit, which posts the record, keeps the address in the settings and lets the window go
 * only if mayClose finds every input filled.
 */
#include "userdatawindow.h"

#include "data/logbooksession.h"
#include "kit/accessibility.h"
#include "kit/bordericons.h"
#include "kit/boundcontrols.h"
#include "kit/designsize.h"
#include "kit/dialogs.h"
#include "kit/errorreport.h"
#include "kit/flatbutton.h"
#include "kit/looks.h"
#include "kit/pictures.h"
#include "settings.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ruz {

namespace {

// Passed through ui::scaled wherever it is used, so the inputs and their column stay in proportion
// to the font.
constexpr int inputWidth = 300;  // at the default font

// The window's grid: captions in the first column, inputs in the second, Save in the third.
QGridLayout* gridOf(QWidget* window)
{
    // Holds only once the constructor has given the window its QGridLayout, so caption and addEdit
    // must not be called before that.
    return static_cast<QGridLayout*>(window->layout());
}

// With a buddy, Qt itself underlines the hot key and moves the focus. Without one the text must
// contain an "&", and the underline is drawn as HTML: "&State" becomes "<u>S</u>tate". The pieces
// are escaped because the label then reads its text as rich text. A caption spanning several rows
// is aligned to the top, a single one to the middle.
QLabel* caption(QWidget* parent, const QString& text, int row, QWidget* buddy, int rows = 1)
{
    auto* label = new QLabel(parent);
    if (buddy) {
        label->setText(text);
        label->setBuddy(buddy);
    } else {
        // An accelerator without a control of its own: shown, but it moves nothing.
        const qsizetype mark = text.indexOf('&');
        label->setText(text.left(mark).toHtmlEscaped() + "<u>" + text.mid(mark + 1, 1).toHtmlEscaped() + "</u>"
                       + text.mid(mark + 2).toHtmlEscaped());
    }
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    gridOf(parent)->addWidget(label, row, 0, rows, 1, Qt::AlignLeft | (rows > 1 ? Qt::AlignTop : Qt::AlignVCenter));
    return label;
}

}  // namespace

// The window has no parent, so it stands on its own and can be shown before a main window is up.
// It keeps references to the session and the settings, and both must outlive it.
UserDataWindow::UserDataWindow(LogbookSession& session, Settings& settings)
    : QDialog(nullptr), m_session(session), m_settings(settings)
{
    setObjectName(QStringLiteral("userDataWindow"));
    ui::setBorderIcons(*this, ui::BorderIcons::None);
    setWindowTitle(tr("User data"));
    ui::DataSource& info = session.infoSource;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 16, 19, 16);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    grid->setColumnMinimumWidth(0, ui::scaled(108, font()));
    grid->setColumnMinimumWidth(1, ui::scaled(inputWidth, font()) + 12);

    m_inputs << addEdit("callEdit", tr("&CALL"), "CALL", true, 0);
    m_operatorClass = new ui::DbComboBox(this);
    m_operatorClass->setObjectName(QStringLiteral("operatorClass"));
    m_operatorClass->addItems({"OM", "YL", "SWL"});
    m_operatorClass->bind(info, QStringLiteral("OM"));
    // The size hint wins when the scaled 90 would be too narrow for the entries.
    m_operatorClass->setFixedWidth(std::max(ui::scaled(90, font()), m_operatorClass->minimumSizeHint().width()));
    grid->addWidget(m_operatorClass, 1, 1, Qt::AlignLeft);
    caption(this, tr("&OM/YL/SWL"), 1, m_operatorClass);
    m_inputs << m_operatorClass;
    m_inputs << addEdit("nameEdit", tr("&Name"), "NOME", true, 2);
    m_inputs << addEdit("surnameEdit", tr("Surna&me"), "COGN", true, 3);
    m_inputs << addEdit("addressEdit", tr("&Address"), "INDIR", true, 4);
    m_inputs << addEdit("cityEdit", tr("Cit&y"), "CITTA", true, 5);
    m_inputs << addEdit("zipEdit", tr("&ZIP"), "ZIP", true, 6);
    m_inputs << addEdit("provinceEdit", tr("&Prov."), "PROV", true, 7);

    m_countries = new QComboBox(this);
    m_countries->setObjectName(QStringLiteral("countryChoice"));
    m_countries->setEditable(true);
    m_countries->setInsertPolicy(QComboBox::NoInsert);
    m_countries->lineEdit()->setMaxLength(40);
    m_countries->setFixedWidth(ui::scaled(inputWidth, font()));
    grid->addWidget(m_countries, 8, 1, Qt::AlignLeft);
    caption(this, tr("&State"), 8, nullptr);
    // This caption has no buddy from which a name could be taken, so the accessible name is set by
    // hand. The e-mail input below is treated the same way.
    m_countries->setAccessibleName(ui::spokenText(tr("&State")));
    // Fires on each change of the text, by typing or by choosing, so the record follows the field
    // without waiting for "Save and exit".
    connect(m_countries, &QComboBox::editTextChanged, this, &UserDataWindow::countryChanged);
    m_inputs << m_countries;

    m_inputs << addEdit("locatorEdit", tr("&Locator"), "LOCATOR", true, 9);
    ui::DbEdit* email = addEdit("emailEdit", tr("&E-mail"), "EMAIL", false, 10);
    m_inputs << email;
    email->setAccessibleName(ui::spokenText(tr("&E-mail")));

    // m_inputs was filled from the top of the form to the bottom, and that order serves both Tab
    // here and Enter in eventFilter.
    for (int i = 0; i + 1 < m_inputs.size(); ++i)
        setTabOrder(m_inputs[i], m_inputs[i + 1]);
    for (QWidget* input : m_inputs)
        input->installEventFilter(this);

    // Not one of the station's data: Return starts a new line here, Tab moves on.
    m_awardManager = new QPlainTextEdit(this);
    m_awardManager->setObjectName(QStringLiteral("AwardManager"));
    m_awardManager->setTabChangesFocus(true);
    // At least three lines of text must fit: with a line spacing of 30, 3 * 30 + 10 asks for 100
    // pixels, and a scaled height of 74 would give way to it. The width is left alone, as the
    // minimum for it is 0.
    m_awardManager->setFixedSize(ui::scaled(QSize(inputWidth, 74), font())
                                     .expandedTo({0, 3 * m_awardManager->fontMetrics().lineSpacing() + 10}));
    grid->addWidget(m_awardManager, 11, 1, 3, 1, Qt::AlignLeft | Qt::AlignTop);
    m_awardManager->setToolTip(tr("Printed on the head of every award application; "
                                  "left empty, its lines stay blank to be written by hand."));
    caption(this, tr("Awar&d\nmanager's\npostal address"), 11, m_awardManager, 3);
    setTabOrder(m_inputs.last(), m_awardManager);

    m_notice = new QLabel(tr("  You must fill all fields !   "), this);
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setStyleSheet(ui::looks::notice());
    // On one line below the inputs, as wide as its text; its room stays while hidden.
    grid->addWidget(m_notice, 14, 1, Qt::AlignLeft);
    ui::keepRoomWhenHidden(m_notice);
    m_notice->hide();

    m_save = ui::flatButton(this, QStringLiteral("saveButton"), tr("Sa&ve and exit"), QSize(130, 30));
    grid->addWidget(m_save, 8, 2, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    // An empty row and an empty column take up the spare space, so the inputs stay together at the
    // top left.
    grid->setRowStretch(15, 1);
    grid->setColumnStretch(3, 1);
    // Taller than the classic window: the award manager's address stands below.
    ui::openAtDesignSize(*this, {609, 446});
    setFixedSize(size());
    setTabOrder(m_awardManager, m_save);  // Tab reaches it; Enter in the last input still wraps to the first
    connect(m_save, &QPushButton::clicked, this, &UserDataWindow::saveAndExit);
}

// Makes an input bound to one field of the record and puts it with its caption in the given row.
// The caller adds it to m_inputs, and that decides its place in the tab order and in the closing
// check.
ui::DbEdit* UserDataWindow::addEdit(const QString& name, const QString& label, const QString& field, bool upperCase,
                                    int row)
{
    auto* edit = new ui::DbEdit(this);
    edit->setObjectName(name);
    edit->setUpperCase(upperCase);
    edit->bind(m_session.infoSource, field);
    edit->setFixedWidth(ui::scaled(inputWidth, font()));
    gridOf(this)->addWidget(edit, row, 1, Qt::AlignLeft);
    caption(this, label, row, label.contains(QLatin1String("E-mail")) ? nullptr : edit);
    return edit;
}

void UserDataWindow::paintEvent(QPaintEvent*)
{
    ui::paintBackground(*this);
}

// Returns at once, so the caller learns of the end through userDataSaved.
void UserDataWindow::showFirstStart()
{
    setModal(false);
    show();
}

// Returns only when the window has closed. As in showFirstStart, the filling is left to showEvent.
void UserDataWindow::showModally()
{
    exec();
}

void UserDataWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored by the window system is not filled again, so an award manager's address
    // still being typed survives.
    if (!event->spontaneous())
        prepareToShow();
}

void UserDataWindow::prepareToShow()
{
    LogbookSession& session = m_session;
    ui::reportingDbErrors(this, [&] {
        session.info.open();
        m_notice->hide();
        // Read before the list is rebuilt, because clearing and filling the list changes the edit
        // text.
        const QString stored = session.info.field(QStringLiteral("stato")).asText();
        // Without this, adding the first country to the empty list would put it in the edit field,
        // and countryChanged would store it over the station's own.
        const QSignalBlocker quiet(m_countries);
        m_countries->setEditText(stored);
        m_countries->clear();
        // The walk leaves the shared country dataset at its end.
        for (session.dxcc.first(); !session.dxcc.atEnd(); session.dxcc.next())
            m_countries->addItem(session.dxcc.field(QStringLiteral("coun")).asText());
        m_countries->model()->sort(0);
        // Put back last, so the field shows the stored country even if the list does not contain
        // it.
        m_countries->setEditText(stored);
        m_awardManager->setPlainText(m_settings.awardManagerAddress());
    });
    // Called by hand because the change signal was blocked during the filling.
    countryChanged();
    m_inputs.first()->setFocus();
}

void UserDataWindow::countryChanged()
{
    const QString text = m_countries->currentText();
    // An emptied field is not stored: the record keeps its last country, and mayClose refuses to
    // close until there is one again.
    if (text.trimmed().isEmpty())
        return;
    db::TableDataset& info = m_session.info;
    try {
        info.edit();
        info.field(QStringLiteral("stato")).setText(text);
        info.post();  // stores what was typed in the other fields too
        info.refresh();
    } catch (const db::DbError& error) {
        // Ends the edit begun above, so the dataset does not stay in edit mode after a failure.
        info.cancel();
        ui::reportDbError(error, this);
    }
}

// The order matters. The record is posted first, so what was typed is stored even if a later step
// keeps the window open. A database error, an address that cannot be kept or an empty input each
// end the attempt with the window still showing.
void UserDataWindow::saveAndExit()
{
    db::TableDataset& info = m_session.info;
    try {
        info.edit();
        info.post();
    } catch (const db::DbError& error) {
        info.cancel();
        ui::reportDbError(error, this);
        return;
    }
    if (!keepAwardManager())
        return;
    // The main window comes up only once the closing check lets this window go:
    // at the first start it must not open over a window still asking for data.
    if (!mayClose())
        return;
    emit userDataSaved();  // the main window shows; nothing happens when it is up already
    // Calls the base class because mayClose has just agreed; the class's own done would run the
    // check again.
    QDialog::done(QDialog::Accepted);
}

bool UserDataWindow::keepAwardManager()
{
    Settings& settings = m_settings;
    // Blank lines and spaces around the address are dropped, so an address of spaces only is kept
    // as an empty one.
    const QString address = m_awardManager->toPlainText().trimmed();
    // An unchanged address ends the test at its first half, so the settings need not be written
    // and no error can arise from them.
    if (address == settings.awardManagerAddress() || settings.setAwardManagerAddress(address))
        return true;
    ui::Dialogs::instance().error(
        tr("The award manager's address cannot be kept: the settings file beside the logbook cannot be written."),
        this);
    return false;
}

// The award manager's address is not among m_inputs and may stay empty. In a text input a single
// space counts as content, while the two lists are trimmed before the test. A notice once shown
// stays until prepareToShow hides it.
bool UserDataWindow::mayClose()
{
    QWidget* empty = nullptr;
    // The nine text inputs first, in their order on the form, then the two lists.
    for (QWidget* input : m_inputs) {
        // The cast gives null for the two lists, so this loop passes over them.
        auto* edit = qobject_cast<QLineEdit*>(input);
        if (edit && edit->text().isEmpty()) {
            empty = edit;
            break;
        }
    }
    if (!empty && m_operatorClass->currentText().trimmed().isEmpty())
        empty = m_operatorClass;
    if (!empty && m_countries->currentText().trimmed().isEmpty())
        empty = m_countries;
    if (!empty)
        return true;
    empty->setFocus();
    m_notice->show();
    return false;
}

void UserDataWindow::reject()
{
    // Escape leaves as the close box does: the window's one way out is "Save and exit".
    saveAndExit();
}

void UserDataWindow::closeEvent(QCloseEvent* event)
{
    // The window manager's close works as "Save and exit": the data are
    // stored and the closing check decides.
    event->ignore();
    saveAndExit();
}

// Catches the ways of closing that do not come through saveAndExit, such as QDialog's accept, so
// none of them gets past the closing check.
void UserDataWindow::done(int result)
{
    if (mayClose())
        QDialog::done(result);
}

bool UserDataWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int at = int(m_inputs.indexOf(qobject_cast<QWidget*>(watched)));
            if (at >= 0) {
                // From the e-mail input at 10, (10 + 1) % 11 gives 0, the call. The award
                // manager's box has no such filter, so Return keeps its usual meaning there.
                m_inputs[(at + 1) % m_inputs.size()]->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ruz
