/*
 * Builds the About dialog: a raised panel with texts over a picture, the data credits and an OK
 * button. The constructor lays everything out and then fixes the size, which depends on the font
 * and on the wrapped credits. An event filter on the panel and the contact label makes that label
 * act as a link, changing its look under the pointer and opening a mail to the makers when
 * clicked.
 */
#include "aboutwindow.h"

#include "data/logbooksession.h"
#include "kit/centring.h"
#include "kit/designsize.h"
#include "kit/dialogs.h"
#include "kit/links.h"
#include "kit/looks.h"
#include "kit/pictures.h"
#include "settings.h"

#include <QEvent>
#include <QUrl>
#include <QFrame>
#include <QLabel>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace ruz {

namespace {

QLabel* text(QWidget* parent, const QString& shown)
{
    return new QLabel(shown, parent);
}

const QString mailGreeting = QStringLiteral("Hello, I am writing to you about RUZ.");

}  // namespace

QUrl contactMailLink(const Settings& settings, const QString& callsign)
{
    return ui::mailLink(settings.contactMail(), QStringLiteral("Da ") + callsign, mailGreeting);
}

// The callsign is read from INFO at each call, not when the window opens, so the subject follows
// the user data as it is then. A failed read still lets the mail open.
void writeToTheMakers(LogbookSession& session, const Settings& settings, QWidget* parent)
{
    QString callsign;
    try {
        callsign = session.info.field(QStringLiteral("CALL")).asText();
    } catch (const db::DbError&) {
        callsign.clear();  // no user data yet: the subject is "Da " alone
    }
    ui::openLink(contactMailLink(settings, callsign), settings.contactMail(), parent);
}

// The session is kept by reference, so it must outlive the window. The widgets made here have a
// parent, which deletes them.
AboutWindow::AboutWindow(LogbookSession& session, const Settings& settings, QWidget* parent)
    : QDialog(parent), m_session(session), m_settings(settings)
{
    setObjectName(QStringLiteral("aboutWindow"));
    setWindowTitle(tr("About"));

    infoPanel = new QFrame(this);
    infoPanel->setObjectName(QStringLiteral("infoPanel"));
    infoPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    infoPanel->setLineWidth(2);
    // Without tracking, Qt sends mouse moves only while a button is held, and the event filter
    // would not see the pointer pass over the panel.
    infoPanel->setMouseTracking(true);
    infoPanel->installEventFilter(this);
    // Created before the other labels, because later siblings are stacked on top and the texts
    // must lie over the picture.
    auto* panelPicture = new QLabel(infoPanel);
    panelPicture->setPixmap(ui::picture(ui::Picture::Background));
    panelPicture->setScaledContents(true);
    panelPicture->setSizePolicy(QSizePolicy::Ignored,
                                QSizePolicy::Ignored);  // as large as the panel, whatever its own size
    // The picture covers the whole panel, so mouse events must go through it to reach the panel
    // and its event filter.
    panelPicture->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* icon = new QLabel(infoPanel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(
        ui::picture(ui::Picture::ProgramIcon).scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setFixedSize(56, 56);
    QLabel* productName = text(infoPanel, tr("Product Name"));
    QLabel* name = text(infoPanel, QStringLiteral("RUZ"));
    name->setObjectName(QStringLiteral("ProductName"));
    name->setStyleSheet(ui::looks::programName());
    QLabel* versionCaption = text(infoPanel, tr("Version"));
    versionCaption->setMinimumWidth(ui::scaled(80, font()));
    QLabel* version = text(infoPanel, QStringLiteral(RUZ_VERSION));
    version->setObjectName(QStringLiteral("Version"));
    QLabel* commentsCaption = text(infoPanel, tr("Comments:"));
    QLabel* comments = text(infoPanel, tr("Program for management of D.O.K. Award"));
    comments->setObjectName(QStringLiteral("Comments"));
    contactLabel = text(infoPanel, settings.contactMail());
    contactLabel->setObjectName(QStringLiteral("contactLabel"));
    contactLabel->setCursor(Qt::PointingHandCursor);
    contactLabel->setMouseTracking(true);
    contactLabel->installEventFilter(this);
    contactLabel->setVisible(!settings.contactMail().isEmpty());  // no address, no contact line
    ui::keepRoomWhenHidden(contactLabel);
    // The texts over the picture, which fills the panel.
    auto* texts = new QGridLayout;
    texts->setContentsMargins(12, 10, 12, 12);
    texts->setHorizontalSpacing(16);
    texts->setVerticalSpacing(2);
    // The icon spans rows 0 to 2 beside the name and version lines. Rows 3 and 6 stay empty as
    // gaps of 10 pixels, while column 2 and row 8 take the spare room.
    texts->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    texts->addWidget(productName, 0, 1, 1, 2);
    texts->addWidget(name, 1, 1, 1, 2);
    texts->addWidget(versionCaption, 2, 1);
    texts->addWidget(version, 2, 2);
    texts->setRowMinimumHeight(3, 10);
    texts->addWidget(commentsCaption, 4, 0, 1, 3);
    texts->addWidget(comments, 5, 0, 1, 3);
    texts->setRowMinimumHeight(6, 10);
    texts->addWidget(contactLabel, 7, 0, 1, 3);
    texts->setColumnStretch(2, 1);
    texts->setRowStretch(8, 1);
    auto* panel = new QGridLayout(infoPanel);
    // The margins equal the frame's width, so the picture does not cover the raised edge. Picture
    // and texts then share cell 0, 0, which is what lays one over the other.
    panel->setContentsMargins(infoPanel->frameWidth(), infoPanel->frameWidth(), infoPanel->frameWidth(),
                              infoPanel->frameWidth());
    panel->addWidget(panelPicture, 0, 0);
    panel->addLayout(texts, 0, 0);
    // As high as designed, or as its texts need.
    infoPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    infoPanel->setMinimumHeight(ui::scaled(182, font()));

    credits = text(this, tr("Data shipped with RUZ: the DOK list of DARC e.V., DX-Referat (DOK-Liste of "
                            "26.12.2016); the country list of the ADIF Specification 3.1.6 (adif.org); the "
                            "outline of Germany from Natural Earth (naturalearthdata.com, public domain). "
                            "Maps: © GeoBasis-DE / BKG 2021 (Daten verändert); Place coordinates: GeoNames "
                            "(geonames.org), CC BY 4.0."));
    credits->setObjectName(QStringLiteral("Credits"));
    credits->setWordWrap(true);
    credits->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    QFont small = credits->font();
    // Has to come before heightForWidth() below, since the wrapped height depends on this font; 10
    // points become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    credits->setFont(small);

    okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    okButton->setMinimumSize(ui::scaled(QSize(80, 30), font()));
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 10);
    window->setSpacing(4);
    window->addWidget(infoPanel);
    window->addWidget(credits);
    window->addStretch(1);  // what the panel and the credits leave goes below them
    window->addWidget(okButton, 0, Qt::AlignHCenter);
    // Taller than the classic box: the data credits stand below the panel. As
    // wide as designed at the window's font, and as tall as the credits need then.
    const int width = std::max(ui::scaled(334, font()), infoPanel->minimumSizeHint().width() + 16);
    // A wrapping label's height depends on its width, so it is worked out here. The window's side
    // margins take 16 pixels and 20 are subtracted: at a width of 334 the text is measured at 314
    // but gets 318, which leaves a little slack.
    credits->setMinimumHeight(credits->heightForWidth(width - 20));
    ui::openAtDesignSize(*this, {334, 340});
    // The local width hides the method of that name, hence this->width(). The larger of the two is
    // kept, and from here on the user cannot resize the dialog.
    setFixedSize(std::max(width, this->width()), height());
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    // Comes last, because centring needs the final size.
    ui::centreOnScreen(*this);
}

void AboutWindow::contactClicked()
{
    writeToTheMakers(m_session, m_settings, this);  // the same message to the makers as the Help menu's
}

void AboutWindow::contactHovered()
{
    contactLabel->setStyleSheet(ui::looks::clickable());
}

// Also runs when the pointer leaves the contact label, not only when it moves over the panel.
void AboutWindow::infoPanelHovered()
{
    contactLabel->setStyleSheet(ui::looks::resting());
}

// Sees the events of both watched widgets before they do; returning true ends an event here.
// Moving onto the label gives Enter and the clickable look; moving off gives Leave and the resting
// look, which further moves over the panel set again.
bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == contactLabel) {
        // Taken here: the label would pass them on to the panel, which turns the text black again.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            contactHovered();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            contactClicked();
            return true;
        }
        // Not taken, unlike the events above: it runs on to the base class and the label still
        // gets its Leave.
        if (event->type() == QEvent::Leave)  // also when the pointer leaves the window at once
            infoPanelHovered();
    } else if (watched == infoPanel && event->type() == QEvent::MouseMove) {
        infoPanelHovered();
    }
    return QDialog::eventFilter(watched, event);
}

// Draws only the dialog's own background; the child widgets paint themselves on top of it
// afterwards.
void AboutWindow::paintEvent(QPaintEvent*)
{
    ui::paintBackground(*this);
}

}  // namespace ruz
