#pragma once
// "Needed DOKs": for the band or mode chosen, the DOKs not confirmed there
// (common/neededdoks.h), by district with counts: worked (with the QSO) and
// not worked. Read only; the list can be saved as CSV and printed or kept as PDF.

#include "neededdoks.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace ruz {

class LogbookSession;

class NeededDoksWindow : public QDialog {
    Q_OBJECT
public:
    explicit NeededDoksWindow(LogbookSession& session, QWidget* parent = nullptr);

    // Reads the list for the band or mode chosen.
    void showList();
    void saveCsv();
    void print();

private:
    QComboBox* bandOrMode;
    QTreeWidget* list;
    QLabel* totals;
    QPushButton* csvButton;
    QPushButton* printButton;
    QPushButton* closeButton;

    LogbookSession& m_session;
    NeededList m_list;
};

}  // namespace ruz
