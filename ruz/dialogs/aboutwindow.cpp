#include "aboutwindow.h"

#include "data/logbooksession.h"
#include "kit/centring.h"
#include "kit/dialogs.h"
#include "kit/links.h"
#include "kit/looks.h"
#include "kit/pictures.h"
#include "settings.h"

#include <QEvent>
#include <QUrl>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QCoreApplication>

namespace ruz {

namespace {

QLabel* text(QWidget* parent, const QString& shown, const QRect& place)
{
    auto* label = new QLabel(shown, parent);
    label->setGeometry(place);
    return label;
}

const QString mailGreeting = QStringLiteral("Hello, I am writing to you about RUZ.");

}  // namespace

QUrl contactMailLink(const Settings& settings, const QString& callsign)
{
    return ui::mailLink(settings.contactMail(), QStringLiteral("Da ") + callsign, mailGreeting);
}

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

AboutWindow::AboutWindow(LogbookSession& session, const Settings& settings, QWidget* parent)
    : QDialog(parent), m_session(session), m_settings(settings)
{
    setObjectName(QStringLiteral("aboutWindow"));
    setWindowTitle(tr("About"));
    setFixedSize(334, 340);  // taller than the classic box: the data credits stand below the panel

    infoPanel = new QFrame(this);
    infoPanel->setObjectName(QStringLiteral("infoPanel"));
    infoPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    infoPanel->setLineWidth(2);
    infoPanel->setGeometry(8, 8, 318, 182);
    infoPanel->setMouseTracking(true);
    infoPanel->installEventFilter(this);
    auto* panelPicture = new QLabel(infoPanel);
    panelPicture->setPixmap(ui::picture(ui::Picture::Background));
    panelPicture->setScaledContents(true);
    panelPicture->setGeometry(infoPanel->contentsRect());
    panelPicture->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* icon = new QLabel(infoPanel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(
        ui::picture(ui::Picture::ProgramIcon).scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setGeometry(12, 12, 56, 56);
    text(infoPanel, tr("Product Name"), {84, 10, 100, 18});
    QLabel* name = text(infoPanel, QStringLiteral("RUZ"), {84, 26, 200, 34});
    name->setObjectName(QStringLiteral("ProductName"));
    name->setStyleSheet(ui::looks::programName());
    text(infoPanel, tr("Version"), {84, 64, 80, 18});
    QLabel* version = text(infoPanel, QStringLiteral(RUZ_VERSION), {164, 64, 120, 18});
    version->setObjectName(QStringLiteral("Version"));
    text(infoPanel, tr("Comments:"), {12, 96, 90, 18});
    QLabel* comments = text(infoPanel, tr("Program for management of D.O.K. Award"), {12, 114, 294, 18});
    comments->setObjectName(QStringLiteral("Comments"));
    contactLabel = text(infoPanel, settings.contactMail(), {12, 146, 294, 20});
    contactLabel->setObjectName(QStringLiteral("contactLabel"));
    contactLabel->setCursor(Qt::PointingHandCursor);
    contactLabel->setMouseTracking(true);
    contactLabel->installEventFilter(this);
    contactLabel->setVisible(!settings.contactMail().isEmpty());  // no address, no contact line

    credits = text(this,
                   tr("Data shipped with RUZ: the DOK list of DARC e.V., DX-Referat (DOK-Liste of "
                      "26.12.2016); the country list of the ADIF Specification 3.1.6 (adif.org); the "
                      "outline of Germany from Natural Earth (naturalearthdata.com, public domain). "
                      "Maps: © GeoBasis-DE / BKG 2021 (Daten verändert); Place coordinates: GeoNames "
                      "(geonames.org), CC BY 4.0."),
                   {12, 194, 314, 104});
    credits->setObjectName(QStringLiteral("Credits"));
    credits->setWordWrap(true);
    credits->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    QFont small = credits->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    credits->setFont(small);

    okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    okButton->setGeometry(127, 300, 80, 30);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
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

void AboutWindow::infoPanelHovered()
{
    contactLabel->setStyleSheet(ui::looks::resting());
}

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
        if (event->type() == QEvent::Leave)  // also when the pointer leaves the window at once
            infoPanelHovered();
    } else if (watched == infoPanel && event->type() == QEvent::MouseMove) {
        infoPanelHovered();
    }
    return QDialog::eventFilter(watched, event);
}

void AboutWindow::paintEvent(QPaintEvent*)
{
    ui::paintBackground(*this);
}

}  // namespace ruz
