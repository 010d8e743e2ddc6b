/*
 * Builds a fixed-size dialog with a row of flag buttons above a stack of read-only texts, one page
 * for each language. A single table drives the constructor, which makes a button and a text from
 * each row, so one index means the same language in the table, in flags, in texts and in the
 * stack. Flag clicks and the header's inline show functions end in showLanguage, which turns the
 * page. Each time the program shows the dialog, showEvent calls prepareToShow, which chooses the
 * starting language afresh.
 */
#include "ruleswindow.h"

#include "kit/bordericons.h"
#include "kit/centring.h"
#include "kit/designsize.h"
#include "kit/flatbutton.h"
#include "kit/language.h"
#include "kit/pictures.h"
#include "settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocument>
#include <algorithm>
#include <iterator>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ruz {

namespace {

// The first three strings are read as Latin-1, the hint as UTF-8, since it may hold letters such
// as the ç in "Français".
struct Language {
    const char* code;  // of the flag picture and the text
    const char* flagName;  // object names
    const char* textName;
    const char* hint;
};

// The row order is fixed by the header: showItalian passes 0, showEnglish 1, showGerman 2,
// showFrench 3 and showSpanish 4. Moving a row here without changing those numbers would bring up
// the wrong text.
const Language languages[] = {
    {"it", "ITim", "ITm", "Italiano"}, {"en", "ENim", "ENm", "English"}, {"de", "DAim", "DAm", "Deutsch"},
    {"fr", "FRim", "FRm", "Français"}, {"es", "EAim", "eam", "Español"},
};

}  // namespace

RulesWindow::RulesWindow(const Settings& settings, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("rulesWindow"));
    ui::setBorderIcons(*this, ui::BorderIcons::None);
    setWindowTitle(tr("DLD Rules"));

    m_texts = new QStackedWidget(this);
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    for (const Language& language : languages) {
        auto* flag = new QToolButton(this);
        flag->setObjectName(QString::fromLatin1(language.flagName));
        const QPixmap picture = ui::flagPicture(QString::fromLatin1(language.code));
        flag->setIcon(picture);
        // The icon size follows the picture, or the button would shrink it to the style's default
        // icon size.
        flag->setIconSize(picture.size());
        flag->setAutoRaise(true);
        flag->setToolTip(QString::fromUtf8(language.hint));
        flag->setAccessibleName(QString::fromUtf8(language.hint));
        flag->setFixedSize(66, 47);
        top->addWidget(flag);
        // Taken before the flag is appended, so the first button gets 0 and the last 4. The lambda
        // keeps its own copy, as this variable is gone by the time of a click.
        const int index = int(flags.size());
        connect(flag, &QToolButton::clicked, this, [this, index] { showLanguage(index); });
        flags << flag;

        auto* text = new QPlainTextEdit(m_texts);
        text->setObjectName(QString::fromLatin1(language.textName));
        text->setReadOnly(true);
        text->setAccessibleName(QStringLiteral("%1: %2").arg(tr("DLD Rules"), QString::fromUtf8(language.hint)));
        // Must follow setReadOnly, which resets these flags and would take keyboard selection away
        // again.
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The rules name the award office's page, which is a setting.
        text->setPlainText(ui::shippedText(QStringLiteral("rules-") + QString::fromLatin1(language.code))
                               .replace(QStringLiteral("{award-page}"), settings.awardWebPage()));
        m_texts->addWidget(text);
        texts << text;
    }

    auto* title = new QLabel(QStringLiteral("Deutschland-Diplom (DLD)"), this);
    title->setObjectName(QStringLiteral("title"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(27);
    font.setBold(true);
    title->setFont(font);
    title->setMinimumHeight(44);

    closeButton = ui::flatButton(this, QStringLiteral("closeButton"), tr("&Close"), QSize(84, 30));
    top->addStretch();
    top->addWidget(closeButton, 0, Qt::AlignTop);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(14, 10, 15, 15);
    window->setSpacing(9);
    window->addLayout(top);
    window->addWidget(title);
    window->addWidget(m_texts, 1);
    ui::openAtDesignSize(*this, {638, 420});
    setFixedSize(size());
    // Tab as the window is read: the flags and Close along the top, then the rules.
    QList<QWidget*> order(flags.begin(), flags.end());
    order << closeButton;
    order.append(QList<QWidget*>(texts.begin(), texts.end()));
    // Links neighbours pairwise, so the loop stops one short of the end: eleven widgets need ten
    // links.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    ui::centreOnScreen(*this);
}

// The cast holds as long as the constructor adds nothing but QPlainTextEdit pages to the stack.
QPlainTextEdit* RulesWindow::frontText() const
{
    return static_cast<QPlainTextEdit*>(m_texts->currentWidget());
}

void RulesWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. The language the user picked then stays in front.
    if (!event->spontaneous())
        prepareToShow();
}

void RulesWindow::prepareToShow()
{
    // Whatever was in front before: the German text in a German interface (the
    // English one if none is shipped), else the Italian text, the rules' first.
    int index = 0;
    if (ui::currentLanguage() == ui::Language::German) {
        // Gives the row of a language code, or -1 when the code is not in the table or its text
        // came out empty.
        const auto shipped = [this](const char* code) {
            for (int i = 0; i < int(std::size(languages)); ++i)
                if (qstrcmp(languages[i].code, code) == 0 && !texts[i]->document()->isEmpty())
                    return i;
            return -1;
        };
        const int german = shipped("de");
        // With a German text this gives 2. Without one it gives 1 for English, and if that is
        // empty too, max(-1, 0) falls back to 0, the Italian text.
        index = german >= 0 ? german : std::max(shipped("en"), 0);
    }
    showLanguage(index);
}

// The index must be a valid row, 0 to 4, because texts[index] has no fallback. Moving the cursor
// to the start also scrolls back to the top a text that was left further down.
void RulesWindow::showLanguage(int index)
{
    m_texts->setCurrentIndex(index);
    texts[index]->moveCursor(QTextCursor::Start);
}

void RulesWindow::paintEvent(QPaintEvent*)
{
    ui::paintBackground(*this);
}

}  // namespace ruz
