#include "whatsnewwindow.h"

#include "kit/flatbutton.h"
#include "kit/pictures.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ruz {

WhatsNewWindow::WhatsNewWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("whatsNewWindow"));
    setWindowTitle(tr("What's new"));
    setFixedSize(284, 237);
    auto* background = new QLabel(this);
    background->setPixmap(ui::picture(ui::Picture::Background));
    background->setScaledContents(true);
    background->setGeometry(rect());

    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setAccessibleName(tr("What's new"));
    m_notes->setTabChangesFocus(true);  // Tab goes on to Close
    m_notes->setGeometry(13, 16, 257, 137);
    m_notes->setPlainText(
        ui::shippedText(QStringLiteral("whatsnew")).replace(QStringLiteral("{version}"), QStringLiteral(RUZ_VERSION)));
    QPushButton* close = ui::flatButton(this, QStringLiteral("closeButton"), tr("&Close"), {100, 175, 84, 30});
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace ruz
