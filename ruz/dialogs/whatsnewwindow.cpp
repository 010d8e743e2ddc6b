/*
 * Lays an editable text box and a Close button over a picture that fills a fixed-size dialog.
 * Everything is set up once in the constructor, and showing the window again changes nothing, so
 * typed text remains as long as the object does.
 */
#include "whatsnewwindow.h"

#include "kit/designsize.h"
#include "kit/flatbutton.h"
#include "kit/pictures.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ruz {

WhatsNewWindow::WhatsNewWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("whatsNewWindow"));
    setWindowTitle(tr("What's new"));
    auto* background = new QLabel(this);
    background->setPixmap(ui::picture(ui::Picture::Background));
    background->setScaledContents(true);
    background->setSizePolicy(QSizePolicy::Ignored,
                              QSizePolicy::Ignored);  // as large as the window, whatever its own size

    // Not set read-only, so that the user can type into it.
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setAccessibleName(tr("What's new"));
    m_notes->setTabChangesFocus(true);  // Tab goes on to Close
    // The text is loaded here only, with each {version} in it replaced by the program's version.
    // RUZ_VERSION has to be a string literal for QStringLiteral to accept it.
    m_notes->setPlainText(
        ui::shippedText(QStringLiteral("whatsnew")).replace(QStringLiteral("{version}"), QStringLiteral(RUZ_VERSION)));
    QPushButton* close = ui::flatButton(this, QStringLiteral("closeButton"), tr("&Close"), QSize(84, 30));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The notes and Close over the background picture, which fills the window.
    auto* content = new QVBoxLayout;
    content->setContentsMargins(13, 16, 14, 32);
    content->setSpacing(22);
    content->addWidget(m_notes, 1);
    content->addWidget(close, 0, Qt::AlignHCenter);
    auto* window = new QGridLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    // Picture and content share cell 0, 0 and overlap. The picture was created first and therefore
    // lies beneath the notes and the button.
    window->addWidget(background, 0, 0);
    window->addLayout(content, 0, 0);
    ui::openAtDesignSize(*this, {284, 237});
    setFixedSize(size());
}

}  // namespace ruz
