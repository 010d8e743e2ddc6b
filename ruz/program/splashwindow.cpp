/*
 * Shows the first window and opens the logbook behind it. The first show event runs prepareToShow,
 * which opens the connection and then the datasets, keeps the outcome in m_opened, and on success
 * may offer to rebuild outdated figures. Enter hides the window and emits one of two signals,
 * depending on whether the logbook already holds a callsign. Exit, a bare Escape and closing the
 * window all end in endWanted. The window only reports these wishes; it opens no other window of
 * the program itself.
 */
#include "splashwindow.h"

#include "data/logbooksession.h"
#include "kit/centring.h"
#include "kit/designsize.h"
#include "kit/dialogs.h"
#include "kit/errorreport.h"
#include "kit/flatbutton.h"
#include "kit/pictures.h"
#include "kit/longwork.h"
#include "refresh.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ruz {

namespace {

// The label belongs to the parent it is given, so callers need not delete it. The colour goes in
// through the palette's WindowText role, which is the one a label draws its text with.
QLabel* text(QWidget* parent, const QString& content, int pointSize, const QColor& colour)
{
    auto* label = new QLabel(content, parent);
    QFont font(QStringLiteral("Serif"), pointSize, QFont::Bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Mind the order of the arguments: here the caption comes before the object name, while
// ui::flatButton takes the name first.
QPushButton* bigButton(QWidget* parent, const QString& caption, const QString& name)
{
    QPushButton* button = ui::flatButton(parent, name, caption, QSize(85, 34));
    button->setFont(QFont(QStringLiteral("Sans"), 12, QFont::Bold));
    return button;
}

}  // namespace

// The session is kept as a reference, so it must outlive this window.
SplashWindow::SplashWindow(LogbookSession& session) : m_session(session)
{
    setObjectName(QStringLiteral("splashWindow"));
    setWindowTitle(tr("DLD Award"));

    // The pictures keep their size; the texts between and above them take what their fonts need.
    auto* map = new QLabel(this);
    map->setObjectName(QStringLiteral("mapPicture"));
    map->setPixmap(ui::picture(ui::Picture::SplashMap));
    // Scaled contents stretch the picture to the label's fixed size, whatever the size of the
    // picture itself.
    map->setScaledContents(true);
    map->setFixedSize(170, 220);
    auto* antenna = new QLabel(this);
    antenna->setObjectName(QStringLiteral("antennaPicture"));
    antenna->setPixmap(ui::picture(ui::Picture::SplashAntenna));
    antenna->setScaledContents(true);
    antenna->setFixedSize(170, 220);

    const QColor red(0xb0, 0x10, 0x10);
    const QColor blue(0x10, 0x30, 0x90);
    QLabel* title = text(this, QStringLiteral("D.L.D."), 40, red);
    QLabel* diplome = text(this, tr("Diplome"), 28, red);
    QLabel* name = text(this, tr("DeutschLand Diplome"), 11, blue);
    QLabel* longName = text(this, tr("Distriks-Ortsverbands-Kenner"), 8, blue);

    m_enter = bigButton(this, tr("E&nter"), QStringLiteral("enterButton"));
    m_exit = bigButton(this, tr("&Exit"), QStringLiteral("exitButton"));

    // The stretches above and below keep the two names at mid-height beside the pictures. Added
    // with a stretch factor of 1, this column takes the width left over: of 581, the margins take
    // 48 and the pictures 340, which leaves 193 less the layout's spacing.
    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    names->addStretch();
    names->addWidget(name);
    names->addWidget(longName);
    names->addStretch();
    auto* pictures = new QHBoxLayout;
    pictures->setContentsMargins(24, 0, 24, 0);
    pictures->addWidget(map);
    pictures->addLayout(names, 1);
    pictures->addWidget(antenna);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(11);
    buttons->addStretch();
    buttons->addWidget(m_enter);
    buttons->addWidget(m_exit);
    buttons->addStretch();
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 20, 0, 28);
    window->setSpacing(0);
    window->addWidget(title);
    window->addWidget(diplome);
    window->addSpacing(12);
    window->addLayout(pictures);
    window->addSpacing(15);
    window->addLayout(buttons);
    window->addStretch();
    // This comes after the layout is complete. The size reached here is then frozen by
    // setFixedSize, and centring comes last because it needs the final size.
    ui::openAtDesignSize(*this, {581, 447});
    setFixedSize(size());
    ui::centreOnScreen(*this);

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
    // A window that is hidden and shown again gets another show event, but the logbook must be
    // opened only once. The flag is set before the call because prepareToShow may put up dialogs,
    // during which a further show event could arrive.
    if (!m_shownOnce) {
        m_shownOnce = true;
        prepareToShow();
    }
}

void SplashWindow::prepareToShow()
{
    LogbookSession& session = m_session;
    try {
        // Both steps stand in one try block: if the datasets fail after the connection has opened,
        // the handler closes the connection again before the user is told, and m_opened stays
        // false.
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
        // Any answer but Yes leaves the logbook alone. The refusal is not recorded here, so the
        // question returns the next time the check finds the figures outdated.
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
        // The work captures path and password by reference and the refresh below expects it to be
        // finished, so this relies on runLongWork returning only when the work has ended.
        ui::runLongWork({QStringLiteral("UpgradeProgress"), QStringLiteral("Bringing the logbook up to date"), this},
                        [&](ui::WorkProgress& progress) {
                            const auto database = db::Database::open(path, password);
                            upgradeDerivedData(*database, [&](const QString& step, qint64 done, qint64 total) {
                                progress.tell(step, done, total);
                            });
                        });
        // The session's datasets were opened before the rebuild, so they are refreshed to show the
        // new figures. An exception from the work skips this.
        session.refreshOpenDatasets();
    } catch (const db::DbError& error) {
        ui::reportDbError(error, this, tr("The logbook could not be brought up to date; it is as it was."));
    }
}

void SplashWindow::enterLogbook()
{
    // The window is hidden, not closed, because closeEvent would emit endWanted.
    hide();
    LogbookSession& session = m_session;
    // The emptiness test comes first so that no field is read when there is no record. A record
    // with a blank CALL counts as a first start too.
    if (!session.info.isEmpty() && !session.info.field(QStringLiteral("CALL")).asText().isEmpty())
        emit mainWindowWanted();
    else
        emit firstStartWanted();
}

void SplashWindow::exitProgram()
{
    emit endWanted();
}

// Only Escape without modifiers exits; Shift+Escape, for example, goes to the base class like
// other keys.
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
