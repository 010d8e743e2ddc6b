#pragma once
// The detail window (TForm7): a small borderless grid of the QSOs the log
// dataset lets through, always in the top left corner, above other windows.

#include <QWidget>

namespace ruz {

class Dm;
namespace ui {
class DbGrid;
}

class DetailWindow : public QWidget {
    Q_OBJECT
public:
    explicit DetailWindow(Dm& dm);
    ui::DbGrid* grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::DbGrid* m_grid;
};

}  // namespace ruz
