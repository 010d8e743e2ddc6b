/*
 * Builds a frameless tool window that stays on top, with a caption label over a grid bound to the
 * session's log source. The constructor binds the columns first and then fixes the window's size
 * from the widths the grid gave them. The caption is kept in the label, which is also where it is
 * read back from. Showing the window puts it in the corner of its screen again.
 */
#include "detailwindow.h"

#include "data/logbooksession.h"
#include "displayformat.h"
#include "kit/dbgrid.h"
#include "kit/designsize.h"
#include "kit/looks.h"

#include <QHeaderView>
#include <QLabel>
#include <algorithm>
#include <QScreen>
#include <QVBoxLayout>

namespace ruz {

DetailWindow::DetailWindow(LogbookSession& session)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("detailWindow"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_caption->setStyleSheet(ui::looks::captionBar());
    m_grid = new ui::DbGrid(this);
    m_grid->setObjectName(QStringLiteral("qsoGrid"));
    m_grid->setFocusPolicy(Qt::NoFocus);
    // Each column is as wide as its title and its widest text need in the
    // grid's fonts, and never narrower than designed.
    const auto column = [](const char* field, const QString& title, int designWidth, const QString& widest) {
        ui::GridColumn shown{QString::fromLatin1(field), title, designWidth};
        shown.widest = widest;
        return shown;
    };
    const QList<ui::GridColumn> columns{column("RUZ", tr("RUZ"), 55, QStringLiteral("W99")),
                                        column("CALL", tr("CALL"), 95, QStringLiteral("DL0WWW/MM")),
                                        column("BANDA", QStringLiteral("MHz"), 35, QStringLiteral("433")),
                                        column("MODO", tr("MODO"), 41, QStringLiteral("RTTY")),
                                        column("DATA", tr("DATA"), 60, display::qsoDate(QStringLiteral("28/08/2028"))),
                                        column("CONF", QStringLiteral("Cf"), 26, QStringLiteral("C")),
                                        column("LOC", QStringLiteral("QTH"), 200, QString())};
    m_grid->bind(session.logSource, columns);
    // The window holds the columns, the grid's frame and its scroll bar (as designed: 551 for 512).
    int width = 551 - 512;
    // The widths are read back after bind, since the fonts may have made columns wider than
    // designed. At the designed widths the sum is 55 + 95 + 35 + 41 + 60 + 26 + 200 = 512, so the
    // window comes to 551.
    for (int shown = 0; shown < columns.size(); ++shown)
        width += m_grid->columnWidth(shown);
    setFixedSize(width, ui::scaled(123, m_grid->font()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_grid);
}

void DetailWindow::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    m_caption->setText(caption);
}

QString DetailWindow::caption() const
{
    return m_caption->text();
}

void DetailWindow::showEvent(QShowEvent* event)
{
    // Without a screen the null rectangle has left and top 0, so the window goes to 10, 10. On a
    // screen that begins at x 1920 it goes to 1930.
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect();
    move(screen.left() + 10, screen.top() + 10);
    QWidget::showEvent(event);
}

}  // namespace ruz
