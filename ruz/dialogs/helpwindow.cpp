/*
 * Shows three help texts in a stack, one in front, chosen by three checkable buttons. The topic
 * methods all go through showPage, which sets the button and the page together so that the two
 * cannot disagree. showEvent leads through prepareToShow to the first topic, so the constructor
 * itself need not choose a page.
 */
#include "helpwindow.h"

#include "kit/bordericons.h"
#include "kit/centring.h"
#include "kit/designsize.h"
#include "kit/flatbutton.h"
#include "kit/pictures.h"

#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ruz {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("helpWindow"));
    ui::setBorderIcons(*this, ui::BorderIcons::None);
    setWindowTitle(tr("RUZ Help"));

    m_pages = new QStackedWidget(this);
    auto page = [this](const char* name, const QString& text) {
        auto* edit = new QPlainTextEdit(m_pages);
        edit->setObjectName(QString::fromLatin1(name));
        // A tab stop is four blanks wide in the page's font as it is now: with a blank of 4
        // pixels, 16 pixels. A font set later would need the distance set again.
        edit->setTabStopDistance(edit->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
        // The parameter holds the name of a text, such as help-ruz, not the help itself.
        edit->setPlainText(ui::shippedText(text));
        m_pages->addWidget(edit);
        return edit;
    };
    ruzPage = page("ruz", QStringLiteral("help-ruz"));
    ruzPage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    qsoPage = page("qso", QStringLiteral("help-qso"));
    utilityPage = page("util", QStringLiteral("help-utility"));
    ruzPage->setAccessibleName(tr("Help on the RUZ lists"));
    qsoPage->setAccessibleName(tr("Help on entering QSOs"));
    utilityPage->setAccessibleName(tr("Help on the utilities"));
    // Tab goes on to the buttons: the pages are read, not written.
    for (QPlainTextEdit* shown : {ruzPage, qsoPage, utilityPage})
        shown->setTabChangesFocus(true);

    m_pageButtons = new QButtonGroup(this);  // exactly one page button is down
    // Pointers to the members let one loop create and store all three buttons. The captions are
    // plain strings here and go through tr() in the loop.
    const std::pair<QPushButton**, const char*> pageButtons[] = {{&ruzTopicButton, "&RUZ"},
                                                                 {&qsoTopicButton, "&QSO"},
                                                                 {&utilityTopicButton, QT_TR_NOOP("&UTILITY")}};
    for (int i = 0; i < 3; ++i) {
        QPushButton*& button = *pageButtons[i].first;
        // The object names count from one: i = 0 gives Button1, i = 2 gives Button3.
        button = ui::flatButton(this, QStringLiteral("Button%1").arg(i + 1), tr(pageButtons[i].second), QSize(90, 30));
        button->setCheckable(true);
        // A QButtonGroup is exclusive by default: checking one button releases the other, and a
        // click on the button that is down does not lift it.
        m_pageButtons->addButton(button);
    }
    connect(ruzTopicButton, &QPushButton::clicked, this, &HelpWindow::showRuzTopic);
    connect(qsoTopicButton, &QPushButton::clicked, this, &HelpWindow::showQsoTopic);
    connect(utilityTopicButton, &QPushButton::clicked, this, &HelpWindow::showUtilityTopic);

    closeButton = ui::flatButton(this, QStringLiteral("closeButton"), tr("&Close"), QSize(90, 30));
    // Tab as the window is read: the topics, the page in front, Close.
    setTabOrder(utilityTopicButton, ruzPage);
    // The chain names all three pages, but Tab passes over hidden widgets and the stack shows only
    // its current one, so the user meets a single page between the topics and Close.
    setTabOrder(ruzPage, qsoPage);
    setTabOrder(qsoPage, utilityPage);
    setTabOrder(utilityPage, closeButton);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* topics = new QHBoxLayout;
    topics->setSpacing(6);
    for (QPushButton* button : {ruzTopicButton, qsoTopicButton, utilityTopicButton})
        topics->addWidget(button);
    topics->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(closeButton);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(20, 14, 21, 6);
    window->setSpacing(7);
    window->addLayout(topics);
    window->addSpacing(5);
    window->addWidget(m_pages, 1);
    window->addLayout(bottom);
    ui::openAtDesignSize(*this, {522, 300});
    // Fixes the size that the call above has set, so it must follow it; centring comes last
    // because it depends on the final size.
    setFixedSize(size());
    ui::centreOnScreen(*this);
}

QPlainTextEdit* HelpWindow::frontPage() const
{
    // The cast holds because the constructor puts nothing but QPlainTextEdit pages into the stack.
    // A page of another type would break it.
    return static_cast<QPlainTextEdit*>(m_pages->currentWidget());
}

void HelpWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. They must not throw the reader back to the first page.
    if (!event->spontaneous())
        prepareToShow();
}

void HelpWindow::prepareToShow()
{
    showRuzTopic();
}

void HelpWindow::showRuzTopic()
{
    showPage(ruzTopicButton, ruzPage);
}

void HelpWindow::showQsoTopic()
{
    showPage(qsoTopicButton, qsoPage);
}

void HelpWindow::showUtilityTopic()
{
    showPage(utilityTopicButton, utilityPage);
}

void HelpWindow::showPage(QPushButton* button, QPlainTextEdit* page)
{
    // Needed when no click led here, as from prepareToShow. setChecked does not emit clicked, so
    // the topic methods are not called again.
    button->setChecked(true);
    m_pages->setCurrentWidget(page);
}

void HelpWindow::paintEvent(QPaintEvent*)
{
    ui::paintBackground(*this);
}

}  // namespace ruz
