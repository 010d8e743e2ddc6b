#pragma once
// The status view panel: the RUZ lists, sharing the main window's working
// area with the entry panel.

#include <QFrame>

class QLabel;

namespace ruz {

class StatusViewPanel : public QFrame {
    Q_OBJECT
public:
    explicit StatusViewPanel(QWidget* parent = nullptr);

    QLabel* all;  // how many RUZ rows there are
};

}  // namespace ruz
