#include "aboutwindow.h"

#include "kit/desktop.h"
#include "kit/pictures.h"
#include "mainwindow/mainwindow.h"
#include "program/program.h"
#include "settings.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace ruz {

namespace {

QLabel* text(QWidget* parent, const QString& shown, const QRect& place)
{
    auto* label = new QLabel(shown, parent);
    label->setGeometry(place);
    return label;
}

}  // namespace

AboutWindow::AboutWindow(Program& program, QWidget* parent) : QDialog(parent), m_program(program)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(334, 340);  // taller than the classic box: the data credits stand below the panel

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(8, 8, 318, 182);
    Panel1->setMouseTracking(true);
    Panel1->installEventFilter(this);
    auto* panelPicture = new QLabel(Panel1);
    panelPicture->setPixmap(ui::picture(ui::Picture::Background));
    panelPicture->setScaledContents(true);
    panelPicture->setGeometry(Panel1->contentsRect());
    panelPicture->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* icon = new QLabel(Panel1);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(ui::picture(ui::Picture::ProgramIcon).scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setGeometry(12, 12, 56, 56);
    text(Panel1, QStringLiteral("Product Name"), {84, 10, 100, 18});
    QLabel* name = text(Panel1, QStringLiteral("RUZ"), {84, 26, 200, 34});
    name->setObjectName(QStringLiteral("ProductName"));
    name->setStyleSheet(QStringLiteral("color: blue; font-size: 22pt; font-weight: bold;"));
    text(Panel1, QStringLiteral("Version"), {84, 64, 80, 18});
    QLabel* version = text(Panel1, QStringLiteral(RUZ_VERSION), {164, 64, 120, 18});
    version->setObjectName(QStringLiteral("Version"));
    text(Panel1, QStringLiteral("Comments:"), {12, 96, 90, 18});
    QLabel* comments = text(Panel1, QStringLiteral("Program for management of D.O.K. Award"), {12, 114, 294, 18});
    comments->setObjectName(QStringLiteral("Comments"));
    Label7 = text(Panel1, program.settings().contactMail(), {12, 146, 294, 20});
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setCursor(Qt::PointingHandCursor);
    Label7->setMouseTracking(true);
    Label7->installEventFilter(this);
    Label7->setVisible(!program.settings().contactMail().isEmpty());  // no address, no contact line

    credits = text(this,
                   QStringLiteral("Data shipped with RUZ: the DOK list of DARC e.V., DX-Referat (DOK-Liste of "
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

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry(127, 300, 80, 30);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    ui::centreOnScreen(*this);
}

void AboutWindow::Label7Click()
{
    m_program.mainWindow().EmailClick();  // the same message to the makers as the Help menu's
}

void AboutWindow::Label7MouseMove()
{
    Label7->setStyleSheet(QStringLiteral("color: blue;"));
}

void AboutWindow::Panel1MouseMove()
{
    Label7->setStyleSheet(QStringLiteral("color: black;"));
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label7) {
        // Taken here: the label would pass them on to the panel, which turns the text black again.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            Label7MouseMove();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            Label7Click();
            return true;
        }
        if (event->type() == QEvent::Leave)  // also when the pointer leaves the window at once
            Panel1MouseMove();
    } else if (watched == Panel1 && event->type() == QEvent::MouseMove) {
        Panel1MouseMove();
    }
    return QDialog::eventFilter(watched, event);
}

void AboutWindow::paintEvent(QPaintEvent*)
{
    ui::paintBackground(*this);
}

}  // namespace ruz
