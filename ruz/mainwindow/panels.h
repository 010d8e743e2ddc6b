#pragma once
// The two panels that share the main window's working area: the entry panel
// for new QSOs and the status view panel for the RUZ lists.

#include <QFrame>

class QLabel;

namespace ruz {

class EntryPanel : public QFrame {
    Q_OBJECT
public:
    explicit EntryPanel(QWidget* parent = nullptr);

    QLabel* labelUtc;     // LabelUTC
    QLabel* labelLocal;   // LabelLOC
    QLabel* newRuz;       // "NEW RUZ"
    QLabel* confirmed;    // "RUZ Already confirmed"
    QLabel* unknownRuz;   // "This RUZ does not exists or typing error"
    QLabel* pressReturn;  // "(Press 'Return' to add)"
};

class StatusViewPanel : public QFrame {
    Q_OBJECT
public:
    explicit StatusViewPanel(QWidget* parent = nullptr);

    QLabel* all;  // how many RUZ rows there are
};

}  // namespace ruz
