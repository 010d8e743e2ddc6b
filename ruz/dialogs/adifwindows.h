#pragma once
// Bringing QSOs in from an ADIF file and taking them out to one, from the
// Utility menu. The work itself is in common/ (adifimport, adifexport); here are the
// file choice, the progress that can be cancelled, and the report.

#include "adifimport.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ruz {

class LogbookSession;
class Settings;

// "Import ADIF": the file, whether unconfirmed QSOs come too, which
// confirmations count, and after the import the report in the window. The
// logbook's lists are read anew after an import that changed anything.
class AdifImportWindow : public QDialog {
    Q_OBJECT
public:
    // settings: where the choice of confirmations that count is kept (ruz.ini);
    // without it the window shows the default and keeps nothing.
    explicit AdifImportWindow(LogbookSession& session, QWidget* parent = nullptr, Settings* settings = nullptr);

    void chooseFile();
    void importFile();
    // Imports the file again, adding the DOKs the RUZ list lacks, after a
    // question that names them: offered when the report names DOKs it can
    // add, until the file or the choice of QSOs changes.
    void importAddingDoks();
    void reject() override;

private:
    QLineEdit* fileField;
    QPushButton* browseButton;
    QCheckBox* unconfirmedToo;  // "Import unconfirmed QSOs too"
    // The confirmations that count, in the order of ConfirmationSource.
    QList<std::pair<QCheckBox*, ConfirmationSource>> countedBoxes;
    QPushButton* importButton;
    QPushButton* closeButton;
    QPlainTextEdit* reportText;
    QPushButton* addDoksButton;

    LogbookSession& m_session;
    Settings* m_settings;
    bool m_addDoks = false;
    ImportReport m_report;  // of the import shown
};

// "Confirmations that count" (Utility): the choice kept in ruz.ini; when it
// changes, the letters of the stored QSOs whose confirmations are known are
// decided again (decideLettersAgain) and the lists read anew.
void chooseCountedConfirmations(LogbookSession& session, Settings& settings, QWidget* parent);

// "Export ADIF": asks for the file, writes every QSO and tells how it went.
void exportToAdif(LogbookSession& session, QWidget* parent);

}  // namespace ruz
