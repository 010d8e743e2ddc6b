#pragma once
// The detail window: a small borderless grid of the QSOs the log
// dataset lets through, always in the top left corner, above other windows.
// Having no title bar, it shows its caption above the grid.

#include <QWidget>

class QLabel;

namespace ruz {

class LogbookSession;
namespace ui {
class DbGrid;
}

class DetailWindow : public QWidget {
    Q_OBJECT
public:
    explicit DetailWindow(LogbookSession& session);
    ui::DbGrid* grid() const { return m_grid; }
    // What the list is: the window title and the line above the grid.
    void setCaption(const QString& caption);
    QString caption() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_caption;
    ui::DbGrid* m_grid;
};

}  // namespace ruz
