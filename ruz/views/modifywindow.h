#pragma once
// The modification window: find a stored QSO by callsign or DOK, by typing
// or by picking it in the grid, and change its fields. A field that is left
// changed is written at once: a band or mode change moves the QSO to its new
// tables, any other change is saved in place. What is written is
// QsoModification's; this is the widgets around it.

#include "qsomodification.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ruz {

class LogbookSession;
class QsoFields;
enum class QsoField;
namespace ui {
class DbGrid;
}

class ModifyWindow : public QDialog {
    Q_OBJECT
public:
    ModifyWindow(LogbookSession& session, QWidget* parent = nullptr);

    // The QSO the fields show; id 0 before one is found.
    const StoredQso& shownQso() const { return m_qso; }

signals:
    // Exit: the logbook is to show the view of the band the fields show (a text
    // that names no band: the band view shown). Emitted before the window closes.
    void bandViewWanted(const QString& bandText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;  // Escape and the close box: Exit

private:
    void resetForShowing();
    void chooseSearch(bool byCall);
    void enterSearchBox(QLineEdit* box);
    void search(QLineEdit* box);
    void pickFromGrid(const QModelIndex& index);
    void showCurrentQso();
    void showGridRow();
    void fillFields(const StoredQso& qso);
    StoredQso typedQso() const;
    void fieldLeft(QsoField field, QWidget* from);
    // Writes the QSO as the fields show it; false when it was refused or failed.
    bool write(QsoField field, QWidget* from);
    void showSavedNotice();
    void hideSavedNotice();
    // The date boxes hold the focus while a date is being typed or mended.
    bool dateEditing() const;
    void exitWindow();

    // The controls; tests find them by their object names.
    struct Controls {
        QPushButton* searchByCallButton;  // "searchByCallButton": "Modify by &Call"
        QPushButton* searchByDokButton;  // "searchByRuzButton": "Modify by &RUZ"
        QLineEdit* callSearchBox;  // "callSearchBox"
        QLineEdit* dokSearchBox;  // "ruzSearchBox"
        QLabel* callSearchHint;  // "callSearchHint"
        QLabel* dokSearchHint;  // "ruzSearchHint"
        ui::DbGrid* qsoGrid;  // "qsoGrid": the QSOs of LOG
        QsoFields* fields;  // "qsoFields": callsign, DOK, band, mode, date, QTH and status of the QSO found
        QLabel* savedLabel;  // "savedLabel": "Data have been saved"
        QTimer* savedNoticeTimer;  // "savedNoticeTimer"
        QPushButton* exitButton;  // "exitButton": "E&xit"
    };
    Controls m_ui;
    LogbookSession& m_session;
    StoredQso m_qso;
    QLineEdit* m_searchBoxEntered = nullptr;
};

}  // namespace ruz
