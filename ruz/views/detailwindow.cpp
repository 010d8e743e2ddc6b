/*
 * Builds a frameless tool window whose grid is bound to the session's log source, so its rows are
 * those of the shared log dataset. The caption lives in the label above the grid, which is also
 * where it is read back from. The window goes to its fixed place again whenever it is shown.
 */
#include "detailwindow.h"

#include "data/logbooksession.h"
#include "kit/dbgrid.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace ruz {

DetailWindow::DetailWindow(LogbookSession& session)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("detailWindow"));
    setFixedSize(551, 123);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_caption->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold; padding: 1px 4px;"));
    m_grid = new ui::DbGrid(this);
    m_grid->setObjectName(QStringLiteral("qsoGrid"));
    // A click on a row does not take the keyboard focus into the grid.
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->bind(session.logSource, {{"RUZ", "RUZ", 55},
                              {"CALL", tr("CALL"), 95},
                              {"BANDA", "MHz", 35},
                              {"MODO", tr("MODO"), 41},
                              {"DATA", tr("DATA"), 60},
                              {"CONF", "Cf", 26},
                              {"LOC", "QTH", 200}});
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
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect();
    // A screen's geometry need not begin at 0: on one whose left edge is 1920 the window goes to x
    // 1930. Without a screen the empty rectangle gives 0, and so the place 10, 10.
    move(screen.left() + 10, screen.top() + 10);
    QWidget::showEvent(event);
}

}  // namespace ruz
