#include "statusviewpanel.h"

#include "data/logbooksession.h"
#include "detailwindow.h"
#include "kit/boundcontrols.h"
#include "kit/dbgrid.h"
#include "kit/dialogs.h"
#include "mainwindow/command.h"
#include "mainwindow/mainwindow.h"
#include "modifywindow.h"
#include "program/program.h"
#include "vocabulary.h"
#include "kit/errorreport.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace ruz {

namespace {

const QString accreditedCaption = QStringLiteral("Accredited");
const QString confirmedCaption = QStringLiteral("Confirmed");
const QString showDetails = QStringLiteral("Show Details");
const QString hideDetails = QStringLiteral("Hide Details");
const QString showDetailsHint = QStringLiteral("Click on the C cells | Show QSO data by band or mode");
const QString hideDetailsHint = QStringLiteral("Reset the window | Stop showing QSO data by band or mode");
constexpr int statusColumnWidth = 26;

QLabel* label(QWidget* parent, const QString& name, const QRect& place, const QString& style = {})
{
    auto* shown = new QLabel(parent);
    shown->setObjectName(name);
    shown->setGeometry(place);
    if (!style.isEmpty())
        shown->setStyleSheet(style);
    return shown;
}

QPushButton* listButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCheckable(true);
    button->setGeometry(place);
    return button;
}

// The band text of a band code shown on the band buttons: "3" -> "3.5".
QString bandTextOf(const QString& code)
{
    return bandTextFromCode(code).value_or(code);
}

}  // namespace

StatusViewPanel::StatusViewPanel(Program& program, QWidget* parent)
    : QFrame(parent), m_program(program), m_views(program.session())
{
    setObjectName(QStringLiteral("Panel2"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    LogbookSession& session = program.session();

    Label2 = label(this, QStringLiteral("Label2"), {10, 6, 250, 20}, QStringLiteral("color: navy; font-weight: bold;"));
    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFrameShape(QFrame::StyledPanel);
    Panel4->setGeometry(265, 3, 220, 24);
    DBText1 = new ui::DbLabel(Panel4);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setGeometry(4, 2, 50, 20);
    DBText1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    DBText1->bind(session.ruzSource, QStringLiteral("RUZ"));
    DBText3 = new ui::DbLabel(Panel4);
    DBText3->setObjectName(QStringLiteral("DBText3"));
    DBText3->setGeometry(56, 2, 160, 20);
    DBText3->bind(session.ruzSource, QStringLiteral("DESCR"));
    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setText(accreditedCaption);
    SpeedButton1->setStyleSheet(QStringLiteral("color: blue;"));
    SpeedButton1->setGeometry(490, 3, 98, 24);
    connect(SpeedButton1, &QPushButton::clicked, this, &StatusViewPanel::SpeedButton1Click);

    DBGBand = new ui::DbGrid(this);
    DBGBand->setObjectName(QStringLiteral("DBGBand"));
    DBGBand->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    DBGBand->setGeometry(10, 31, 578, 232);
    putBandGridOn(false);
    DBGBand->viewport()->installEventFilter(this);

    DBGdok = new ui::DbGrid(this);
    DBGdok->setObjectName(QStringLiteral("DBGdok"));
    DBGdok->setGeometry(DBGBand->geometry());
    // In details mode only the status cells take typing; the RUZ is the key of its row.
    const auto statusCells = [](const QString& field, const QString& title) {
        return ui::GridColumn{field, title, statusColumnWidth, true, ui::CellInput::Status};
    };
    QList<ui::GridColumn> listColumns{{"RUZ", "RUZ", 55, true, ui::CellInput::ReadOnly}, statusCells("CONF", "Cf")};
    for (const Band& band : bandsColumnOrder())
        listColumns.append(statusCells(bandSummaryColumn(band.code), band.text));
    for (const QString& mode : modes())
        listColumns.append(statusCells(modeSummaryColumn(mode), modeCaption(mode)));
    DBGdok->bind(session.ruzSource, listColumns);
    connect(DBGdok, &QAbstractItemView::clicked, this, &StatusViewPanel::DBGdokCellClick);

    auto* Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(10, 266, 578, 84);
    Button1 = listButton(Panel3, QStringLiteral("Button1"), QStringLiteral("&Confirmed all band/mode"), {0, 4, 200, 26});
    Button3 = listButton(Panel3, QStringLiteral("Button3"), QStringLiteral("Not yet confirmed all band/mode"), {204, 4, 210, 26});
    Button2 = listButton(Panel3, QStringLiteral("Button2"), QStringLiteral("All records"), {418, 4, 76, 26});
    Button4 = new QPushButton(showDetails, Panel3);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setFlat(true);
    Button4->setGeometry(498, 4, 80, 26);
    applyHint(Button4, showDetailsHint);
    m_listButtons = {Button1, Button3, Button2};

    DBconf = new ui::DbLabel(Panel3);
    DBconf->setObjectName(QStringLiteral("DBconf"));
    DBconf->setGeometry(60, 34, 50, 20);
    DBconf->bind(session.riepSource, QStringLiteral("CONF"));
    Label8 = label(Panel3, QStringLiteral("Label8"), {112, 34, 80, 20}, QStringLiteral("color: maroon; font-weight: bold;"));
    DBnconf = new ui::DbLabel(Panel3);
    DBnconf->setObjectName(QStringLiteral("DBnconf"));
    DBnconf->setGeometry(280, 34, 60, 20);
    DBnconf->bind(session.riepSource, QStringLiteral("NCONF"));
    all = label(Panel3, QStringLiteral("all"), {430, 34, 60, 20});

    DBEdit1 = new ui::DbEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->bind(session.bandSource, QStringLiteral("RUZ"));
    DBEdit1->hide();
    connect(DBEdit1, &QLineEdit::textChanged, this, &StatusViewPanel::DBEdit1Change);
    // The RUZ line follows the selection whatever moved it: a click, another
    // table, the logbook opened again after Backup or Delete.
    for (db::TableDataset* rows : {&session.bandDataset, &session.modeDataset, &session.ruz}) {
        connect(rows, &db::TableDataset::currentChanged, this, &StatusViewPanel::showSelectedRuz);
        connect(rows, &db::TableDataset::rowsChanged, this, &StatusViewPanel::showSelectedRuz);
        connect(rows, &db::TableDataset::stateChanged, this, &StatusViewPanel::showSelectedRuz);
    }

    Panel5 = new QFrame(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setGeometry(10, 354, 578, 34);
    QStringList names;
    QStringList captions;
    for (const QString code : {"433", "144", "50", "28", "24", "21", "18", "14", "10", "7", "3", "1"}) {
        names << code;
        captions << bandTextOf(code);
    }
    for (const QString& mode : modes()) {
        names << mode;
        captions << modeCaption(mode);
    }
    const int width = 578 / int(names.size());
    for (int i = 0; i < names.size(); ++i) {
        auto* button = new QPushButton(Panel5);
        button->setObjectName(QStringLiteral("B") + names[i]);
        button->setText(captions[i]);
        button->setFlat(true);
        button->setCheckable(true);
        button->setGeometry(i * width, 2, width - 1, 30);
        const bool isBand = i < 12;
        connect(button, &QPushButton::pressed, this, &StatusViewPanel::B433MouseDown);
        connect(button, &QPushButton::clicked, this, [this, button, isBand] {
            buttonClicked(button);
            if (isBand)
                B14Click(button);
            else
                BSSBClick(button);
        });
        m_bandButtons << button;
    }
    for (QPushButton* button : m_listButtons)
        connect(button, &QPushButton::pressed, this, &StatusViewPanel::Button1MouseDown);
    connect(Button1, &QPushButton::clicked, this, [this] {
        buttonClicked(Button1);
        Button1Click(Button1);
    });
    connect(Button3, &QPushButton::clicked, this, [this] {
        buttonClicked(Button3);
        Button3Click();
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        buttonClicked(Button2);
        Button2Click();
    });
    connect(Button4, &QPushButton::clicked, this, &StatusViewPanel::Button4Click);
}

QPushButton* StatusViewPanel::bandButton(const QString& codeOrMode) const
{
    for (QPushButton* button : m_bandButtons)
        if (button->objectName().compare(QStringLiteral("B") + codeOrMode, Qt::CaseInsensitive) == 0)
            return button;
    return nullptr;
}

void StatusViewPanel::report(const db::DbError& error)
{
    ui::reportDbError(error, this);
}

void StatusViewPanel::setCountText(const QString& text)
{
    QLabel* panel = m_program.mainWindow().statusPanel(1);
    panel->setText(text);
    panel->setFrameShadow(text.isEmpty() ? QFrame::Sunken : QFrame::Raised);
}

void StatusViewPanel::listCount(RuzList list, qint64 rows)
{
    setCountText(listCountText(list, rows, m_views.total()));
}

void StatusViewPanel::showSelectedRuz()
{
    if (!m_open || m_showingSelection)
        return;
    // The award window walks the band tables while it prepares an application.
    if (!m_listInFront && followFlag != QStringLiteral("N"))
        return;
    LogbookSession& session = m_program.session();
    m_showingSelection = true;
    bool selected = false;
    ui::reportingDbErrors(this, [&] {
        if (m_listInFront)
            selected = session.ruz.isOpen() && !session.ruz.atEnd();
        else
            selected = m_views.followRow(m_bandGridOnModes ? session.modeDataset : session.bandDataset);
    });
    m_showingSelection = false;
    Panel4->setVisible(selected);
}

void StatusViewPanel::setModifyAndDelete(bool enabled)
{
    m_program.mainWindow().modify.setEnabled(enabled);
    m_program.mainWindow().deleteQso.setEnabled(enabled);
}

void StatusViewPanel::setListRowMode(bool rowMode)
{
    // Row mode selects whole rows; cell mode selects cells and lets the user edit them.
    DBGdok->setRowSelect(rowMode);
    DBGdok->datasetModel()->setEditable(!rowMode);
    DBGdok->setEditTriggers(rowMode ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

void StatusViewPanel::putBandGridOn(bool modeTable)
{
    if (DBGBand->datasetModel() && m_bandGridOnModes == modeTable)
        return;
    m_bandGridOnModes = modeTable;
    LogbookSession& session = m_program.session();
    DBGBand->bind(modeTable ? session.modeSource : session.bandSource, {{"RUZ", "RUZ", 55},
                                                           {"CALL", "CALL", 95},
                                                           {"BANDA", "MHz", 40},
                                                           {"MODO", "MODO", 45},
                                                           {"DATA", "DATE", 82},
                                                           {"CONF", "Cf", 26},
                                                           {"LOC", "QTH", 203}});
}

// ------------------------------------------------------------ opening

bool StatusViewPanel::Management1Click()
{
    for (QPushButton* button : m_listButtons)
        button->setChecked(false);
    for (int column = 1; column < DBGdok->datasetModel()->columnCount(); ++column)
        DBGdok->setColumnWidth(column, statusColumnWidth);
    followFlag = QStringLiteral("N");
    try {
        if (m_views.logIsEmpty()) {
            ui::Dialogs::instance().message(QStringLiteral("No DOKs confirmed in the LOG !"), this);
            return false;
        }
        setListRowMode(true);
        const QString bandText = m_views.startingBandText();
        const QString code = bandCode(bandText).value_or(QStringLiteral("14"));
        for (QPushButton* button : m_listButtons)
            button->setEnabled(true);
        m_program.detail().hide();
        Panel5->show();
        Button4->setEnabled(false);
        applyHint(Button4, showDetailsHint);
        Button4->setText(showDetails);
        m_views.takeTotal();
        Label8->show();
        putBandGridOn(false);
        DBGBand->raise();
        m_listInFront = false;
        m_open = true;
        m_bandCode = code;
        const qint64 rows = m_views.showBand(code);
        pressButton(bandButton(code));
        Label2->setText(QStringLiteral("RUZ on %1 MHz").arg(bandTextOf(code)));
        Label2->show();
        setCountText(bandCountText(rows, m_views.total(), bandTextOf(code)));
        Label8->setText(m_views.confirmedPercent() + QStringLiteral(" %"));
    } catch (const db::DbError& error) {
        report(error);
    }
    m_open = true;
    showSelectedRuz();
    return true;
}

void StatusViewPanel::leave()
{
    m_open = false;
    followFlag = QStringLiteral("N");
    setListRowMode(true);
    applyHint(Button4, showDetailsHint);
    Button4->setText(showDetails);
    m_program.detail().hide();
    Panel5->show();
    hide();
}

// ------------------------------------------------------ band and mode views

void StatusViewPanel::B14Click(QAbstractButton* sender)
{
    showBandView(sender->objectName().mid(1));
}

void StatusViewPanel::showBandView(const QString& code)
{
    SpeedButton1->setText(accreditedCaption);
    SpeedButton1->show();
    putBandGridOn(false);
    Button4->setEnabled(false);
    setModifyAndDelete(true);
    DBGBand->raise();
    m_listInFront = false;
    bandView(code, bandTextOf(code));
    setListRowMode(true);
}

void StatusViewPanel::bandView(const QString& code, const QString& bandText)
{
    m_bandCode = code;
    qint64 rows = 0;
    if (!ui::reportingDbErrors(this, [&] {
        m_views.releaseRuzList();
        rows = m_views.showBand(code);
    }))
        return;
    Label2->setText(QStringLiteral("RUZ on %1 MHz").arg(bandText));
    Label2->show();
    showSelectedRuz();
    if (rows > 0) {
        setCountText(bandCountText(rows, m_views.total(), bandText));
        return;
    }
    setCountText(QString());
    ui::Dialogs::instance().message(QStringLiteral("No DOKs confirmed on this band !"), this);
}

void StatusViewPanel::BSSBClick(QAbstractButton* sender)
{
    SpeedButton1->hide();
    setModifyAndDelete(false);
    putBandGridOn(true);
    DBGBand->raise();
    m_listInFront = false;
    const QString mode = sender->objectName().mid(1);
    qint64 rows = 0;
    if (!ui::reportingDbErrors(this, [&] {
        m_views.releaseRuzList();
        rows = m_views.showMode(mode);
    }))
        return;
    Label2->setText(QStringLiteral("RUZ on %1 mode").arg(mode));
    Label2->show();
    showSelectedRuz();
    if (rows > 0) {
        setCountText(modeCountText(rows, m_views.total(), mode));
        return;
    }
    setCountText(QString());
    ui::Dialogs::instance().message(QStringLiteral("No DOKs confirmed on this mode !"), this);
}

void StatusViewPanel::SpeedButton1Click()
{
    // The caption names the view the toggle switches to.
    const bool toAccredited = SpeedButton1->text() == accreditedCaption;
    ui::reportingDbErrors(this, [&] {
        const qint64 rows = m_views.showBand(m_bandCode, toAccredited);
        SpeedButton1->setText(toAccredited ? confirmedCaption : accreditedCaption);
        setCountText(bandCountText(rows, m_views.total(), bandTextOf(m_bandCode), toAccredited));
    });
    showSelectedRuz();
}

// ----------------------------------------------------------- RUZ list views

void StatusViewPanel::listViewStart()
{
    Label2->hide();
    SpeedButton1->hide();
    setModifyAndDelete(false);
    DBGdok->raise();
    m_listInFront = true;
    setListRowMode(true);
}

void StatusViewPanel::Button1Click(QAbstractButton* sender)
{
    listViewStart();
    Button4->setEnabled(sender == Button1);
    ui::reportingDbErrors(this, [&] {
        listCount(RuzList::Confirmed, m_views.confirmedList());
        Label8->setText(m_views.confirmedPercent() + QStringLiteral(" %"));
        Label8->show();
    });
}

void StatusViewPanel::Button3Click()
{
    listViewStart();
    Button4->setEnabled(false);
    ui::reportingDbErrors(this, [&] {
        listCount(RuzList::NotConfirmed, m_views.unconfirmedList());
    });
}

void StatusViewPanel::Button2Click()
{
    listViewStart();
    Button4->setEnabled(false);
    ui::reportingDbErrors(this, [&] {
        listCount(RuzList::All, m_views.fullList());
    });
}

// ---------------------------------------------------------- details mode

void StatusViewPanel::Button4Click()
{
    setModifyAndDelete(false);
    SpeedButton1->hide();
    const bool entering = Button4->text() == showDetails;
    for (QPushButton* button : m_listButtons)
        button->setEnabled(!entering);
    Panel5->setVisible(!entering);
    followFlag = entering ? QStringLiteral("S") : QStringLiteral("N");
    ui::reportingDbErrors(this, [&] {
        if (entering) {
            Button4->setText(hideDetails);
            applyHint(Button4, hideDetailsHint);
            Label2->hide();
            m_views.orderLogForDetails(true);
            setListRowMode(false);  // the RUZ list keeps its filter
        } else {
            m_program.detail().hide();
            listCount(RuzList::All, m_views.fullList());
            m_views.orderLogForDetails(false);
            setListRowMode(true);
            applyHint(Button4, showDetailsHint);
            Button4->setText(showDetails);
        }
    });
}

void StatusViewPanel::DBGdokCellClick(const QModelIndex& index)
{
    if (DBGdok->selectionBehavior() == QAbstractItemView::SelectRows || !index.isValid())
        return;  // only cells are clicked in cell mode
    DetailWindow& detail = m_program.detail();
    if (index.data().toString() == status::notConfirmed) {
        detail.hide();
        return;
    }
    try {
        const QString ruz = m_program.session().ruz.field(QStringLiteral("RUZ")).asText();
        const QString column = DBGdok->datasetModel()->columns().value(index.column()).field;
        const std::optional<QString> caption = m_views.showDetail(column, ruz);
        if (!caption) {
            detail.hide();
            return;
        }
        detail.setCaption(*caption);
        detail.show();
        detail.raise();
    } catch (const db::DbError& error) {
        report(error);
    }
}

// ---------------------------------------------------------- modification

void StatusViewPanel::Modifica1Click()
{
    LogbookSession& session = m_program.session();
    // Before the first release in the band grid, the band shown is the one meant.
    const QString code = releasedBandCode.isEmpty() ? m_bandCode : releasedBandCode;
    if (!ui::reportingDbErrors(this, [&] {
        session.bandDataset.setFiltered(false);
        session.bandDataset.switchTable(bandTable(code));
        session.bandDataset.setFiltered(true);
        const QString mode = session.bandDataset.atEnd() ? QString() : session.bandDataset.field(QStringLiteral("modo")).asText().left(4);
        if (isMode(mode)) {  // a band without DOKs names no mode table
            session.modeDataset.setFiltered(false);
            session.modeDataset.switchTable(modeTable(mode));
            session.modeDataset.setFiltered(true);
        }
    }))
        return;
    ModifyWindow modification(m_program, window());
    modification.exec();
}

// --------------------------------------------------------- button groups

void StatusViewPanel::Button1MouseDown()
{
    for (QPushButton* button : m_bandButtons)
        button->setChecked(false);
}

void StatusViewPanel::B433MouseDown()
{
    for (QPushButton* button : m_listButtons)
        button->setChecked(false);
}

void StatusViewPanel::buttonClicked(QAbstractButton* button)
{
    // A click presses a released button and releases a pressed one.
    if (button->isChecked())
        pressButton(button);
}

void StatusViewPanel::pressButton(QAbstractButton* button)
{
    for (QPushButton* other : m_bandButtons)
        other->setChecked(other == button);
    for (QPushButton* other : m_listButtons)
        other->setChecked(other == button);
}

// ------------------------------------------------- band row and following

void StatusViewPanel::DBGBandMouseUp()
{
    db::TableDataset& shown = DBGBand->datasetModel()->dataset();
    try {
        if (!shown.isOpen() || shown.atEnd())
            return;
        const QString band = shown.field(QStringLiteral("banda")).asText().left(3);
        releasedBandCode = bandCode(band).value_or(band);
    } catch (const db::DbError& error) {
        report(error);
    }
}

void StatusViewPanel::DBEdit1Change()
{
    showSelectedRuz();
}

bool StatusViewPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGBand->viewport() && event->type() == QEvent::MouseButtonRelease)
        DBGBandMouseUp();
    return QFrame::eventFilter(watched, event);
}

}  // namespace ruz
