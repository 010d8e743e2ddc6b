#pragma once
// "Update DOK list": brings the RUZ list up to date from a DOK list file
// (common/doklist.h). The file is read and the changes shown first; only
// "Update the RUZ list" writes them, in one transaction (after a question
// when DOKs would be noted as no longer issued), and the report takes the
// place of the plan.

#include "doklist.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ruz {

class LogbookSession;

class DokListWindow : public QDialog {
    Q_OBJECT
public:
    explicit DokListWindow(LogbookSession& session, QWidget* parent = nullptr);

    void chooseFile();
    // Reads the file and shows what the update would change.
    void showPlan();
    // Writes the plan shown, then the report.
    void update();

private:
    QLineEdit* fileField;
    QPushButton* browseButton;
    QPushButton* showButton;
    QComboBox* kindChooser;
    QPlainTextEdit* planText;
    QPushButton* updateButton;
    QPushButton* closeButton;

    LogbookSession& m_session;
    DokListPlan m_plan;
};

}  // namespace ruz
