#include "splashwindow.h"

#include "data/logbooksession.h"
#include "kit/centring.h"
#include "kit/dialogs.h"
#include "kit/errorreport.h"
#include "kit/flatbutton.h"
#include "kit/pictures.h"
#include "kit/longwork.h"
#include "refresh.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace ruz {

namespace {

QLabel* text(QWidget* parent, const QString& content, int pointSize, const QColor& colour, const QRect& place)
{
    auto* label = new QLabel(content, parent);
    QFont font(QStringLiteral("Serif"), pointSize, QFont::Bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}

QPushButton* bigButton(QWidget* parent, const QString& caption, const QString& name, const QRect& place)
{
    QPushButton* button = ui::flatButton(parent, name, caption, place);
    button->setFont(QFont(QStringLiteral("Sans"), 12, QFont::Bold));
    return button;
}

}  // namespace

SplashWindow::SplashWindow(LogbookSession& session) : m_session(session)
{
    setObjectName(QStringLiteral("splashWindow"));
    setWindowTitle(tr("DLD Award"));
    setFixedSize(581, 447);
    ui::centreOnScreen(*this);

    auto* map = new QLabel(this);
    map->setObjectName(QStringLiteral("mapPicture"));
    map->setPixmap(ui::picture(ui::Picture::SplashMap));
    map->setScaledContents(true);
    map->setGeometry(24, 150, 170, 220);
    auto* antenna = new QLabel(this);
    antenna->setObjectName(QStringLiteral("antennaPicture"));
    antenna->setPixmap(ui::picture(ui::Picture::SplashAntenna));
    antenna->setScaledContents(true);
    antenna->setGeometry(387, 150, 170, 220);

    const QColor red(0xb0, 0x10, 0x10);
    const QColor blue(0x10, 0x30, 0x90);
    text(this, QStringLiteral("D.L.D."), 40, red, {0, 20, 581, 70});
    text(this, tr("Diplome"), 28, red, {0, 88, 581, 50});
    text(this, tr("DeutschLand Diplome"), 11, blue, {194, 215, 193, 26});
    text(this, tr("Distriks-Ortsverbands-Kenner"), 8, blue, {194, 245, 193, 26});

    m_enter = bigButton(this, tr("E&nter"), QStringLiteral("enterButton"), {200, 385, 85, 34});
    m_exit = bigButton(this, tr("&Exit"), QStringLiteral("exitButton"), {296, 385, 85, 34});
    connect(m_enter, &QPushButton::clicked, this, &SplashWindow::enterLogbook);
    connect(m_exit, &QPushButton::clicked, this, &SplashWindow::exitProgram);
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    ui::paintBackground(*this);
}

void SplashWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        prepareToShow();
    }
}

void SplashWindow::prepareToShow()
{
    LogbookSession& session = m_session;
    try {
        session.openConnection();
        session.openDatasets();
        m_opened = true;
    } catch (const db::DbError& error) {
        session.closeConnection();
        ui::reportDbError(error, this);
        m_opened = false;
    }
    if (m_opened)
        offerDerivedDataUpgrade();
}

void SplashWindow::offerDerivedDataUpgrade()
{
    LogbookSession& session = m_session;
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    try {
        if (derivedDataAreCurrent(session.database()))
            return;
        if (dialogs.ask(ui::MessageKind::Confirmation,
                        tr("The figures of this logbook were worked out by an earlier version of RUZ: a later "
                           "unconfirmed QSO could hide a confirmation, and the band and mode lists could leave "
                           "confirmed DOKs out.\nBring them up to date now? The band and mode tables are rebuilt "
                           "and the scores refreshed; no QSO is changed."),
                        ui::Buttons::YesNo, this)
            != ui::Answer::Yes)
            return;
        // On a connection of its own, as every long work on the logbook.
        const QString path = session.database().path();
        const QString password = session.password();
        ui::runLongWork({QStringLiteral("UpgradeProgress"), QStringLiteral("Bringing the logbook up to date"), this},
                        [&](ui::WorkProgress& progress) {
                            const auto database = db::Database::open(path, password);
                            upgradeDerivedData(*database, [&](const QString& step, qint64 done, qint64 total) {
                                progress.tell(step, done, total);
                            });
                        });
        session.refreshOpenDatasets();
    } catch (const db::DbError& error) {
        ui::reportDbError(error, this, tr("The logbook could not be brought up to date; it is as it was."));
    }
}

void SplashWindow::enterLogbook()
{
    hide();
    LogbookSession& session = m_session;
    if (!session.info.isEmpty() && !session.info.field(QStringLiteral("CALL")).asText().isEmpty())
        emit mainWindowWanted();
    else
        emit firstStartWanted();
}

void SplashWindow::exitProgram()
{
    emit endWanted();
}

void SplashWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves as Exit does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        exitProgram();
    else
        QWidget::keyPressEvent(event);
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    // The splash is the application's main window: closing it ends the program.
    event->accept();
    emit endWanted();
}

}  // namespace ruz
