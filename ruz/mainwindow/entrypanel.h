#pragma once
// The entry panel: where a new QSO is typed. While the user types it finds
// the DOK, refuses bands and modes that do not exist, checks day and month,
// moves on by itself when a field is complete and says at once whether the
// DOK is new on this band or in this mode.

#include <QFrame>

class QDateTime;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ruz {

struct Command;
class LogbookSession;
class QsoFields;
enum class QsoField;
struct QsoInput;
namespace ui {
class DbGrid;
}

class EntryPanel : public QFrame {
    Q_OBJECT
public:
    EntryPanel(LogbookSession& session, QWidget* parent);

    // Joins the main window's Save command (menu item and tool button) to the
    // panel, once: the panel's Save button is enabled and disabled with it,
    // the command saves the QSO typed, and the panel says when it may.
    void bindSave(Command& save);
    // The clock: now, in UTC and in local time.
    void showTime(const QDateTime& now);

    bool newQsoStarted() const { return m_newQso; }
    QsoInput typedQso() const;
    // Whether a QSO is typed and not saved: a DOK, callsign, date or QTH. The
    // band and mode New presets are no QSO of their own.
    bool hasUnsavedQso() const;

    // The panel's part of New: empty fields, 14 MHz and SSB, an empty QSO list.
    void startNewQso();
    // Saves the QSO typed, asking where the DOK has it confirmed already; then
    // the next QSO is wanted. True when the QSO was written.
    bool saveQso();
    // Before the entry is left (the window closed, Exit, New): a QSO typed and
    // not saved is saved or dropped as the user says. False: the user stays
    // (Cancel, or a save that wrote nothing), with the QSO still in the fields.
    bool mayLeave();
    // The panel as the program shows it first: no unknown-DOK message.
    void hideUnknownDokMessage();
    // Leaving the entry (the main window's Exit): the DOK field emptied, no unknown-DOK message.
    void leave();
    // The DOK field's box: the RUZ list editor takes the DOK from it, and empties it when left without saving.
    QLineEdit* dokBox() const;
    // After addDokWanted: the DOK is in the RUZ list now, the QSO can be saved.
    void dokAdded();

signals:
    // Whether the QSO as typed so far can be saved (the DOK is one of the list, or not yet three characters).
    void saveAllowedChanged(bool allowed);
    // Save is done, the QSO written or not (refused, or not replaced): the panel is ready for the next.
    void qsoSaved();
    // The user wants the unknown DOK of the DOK field added to the RUZ list,
    // now. Connected directly: the panel goes on with the QSO once the answer
    // is in (dokAdded, or the DOK field emptied by the editor).
    void addDokWanted(const QString& dok);

private:
    // What a save that wrote nothing (the DOK accredited there, "save anyway"
    // answered Cancel) does with the fields: cleared for the next QSO, as the
    // Save command does, or kept, when the save was asked for on the way out.
    enum class WhenNothingWritten { ClearFields, KeepFields };
    bool saveTypedQso(WhenNothingWritten whenNothingWritten);

    void dokChanged();
    void enterDok();
    void leaveDok();
    void choiceChanged(QsoField field);
    void checkQso();
    void chooseDokFromGrid(const QModelIndex& index);
    void editDokGridRow(const QModelIndex& index);
    void stopEditingDokGrid();
    void showBandColumn(const QString& bandText);
    void showModeColumn(const QString& mode);
    void focusRefusedField(int refusalField);

    // The controls; tests find them by their object names.
    struct Controls {
        QsoFields* fields;  // "qsoFields": DOK, band, mode, callsign, date and QTH, in tab order
        QPushButton* saveButton;  // "saveButton": "&Save"
        ui::DbGrid* dokGrid;  // "ruzGrid": the RUZ list, following the DOK field
        ui::DbGrid* qsoGrid;  // "qsoGrid": the QSOs of the DOK on this band or in this mode
        QLabel* utcTime;  // "utcTimeLabel"
        QLabel* localTime;  // "localTimeLabel"
        QLabel* newDok;  // "newRuzLabel": "NEW RUZ"
        QLabel* confirmed;  // "confirmedLabel": "RUZ Already confirmed"
        QLabel* unknownDok;  // "unknownRuzLabel": "This RUZ does not exists or typing error"
        QLabel* pressReturn;  // "pressReturnLabel": "(Press 'Return' to add)"
    };
    Controls m_ui;
    LogbookSession& m_session;
    bool m_newQso = false;
    bool m_leavingDok = false;
};

}  // namespace ruz
