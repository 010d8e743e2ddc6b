#pragma once
// The entry panel: where a new QSO is typed. While the user types it finds
// the RUZ, refuses bands and modes that do not exist, checks day and month,
// moves on by itself when a field is complete and says at once whether the
// RUZ is new on this band or in this mode.

#include <QFrame>

class QLabel;
class QPushButton;

namespace ruz {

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

    // RUZ, band, mode, callsign, date and QTH, in tab order.
    QsoFields* fields;

    QPushButton* saveButton;  // "&Save"
    ui::DbGrid* ruzGrid;      // the RUZ list, following the RUZ field
    ui::DbGrid* qsoGrid;      // the QSOs of the RUZ on this band or in this mode
    QLabel* labelUtc;
    QLabel* labelLocal;
    QLabel* newRuz;       // "NEW RUZ"
    QLabel* confirmed;    // "RUZ Already confirmed"
    QLabel* unknownRuz;   // "This RUZ does not exists or typing error"
    QLabel* pressReturn;  // "(Press 'Return' to add)"

    bool newQsoStarted() const { return m_newQso; }
    QsoInput typedQso() const;
    // Whether a QSO is typed and not saved: a DOK, callsign, date or QTH. The
    // band and mode New presets are no QSO of their own.
    bool hasUnsavedQso() const;

    // The panel's part of New: empty fields, 14 MHz and SSB, an empty QSO list.
    void startNewQso();
    // Saves the QSO typed, asking where the RUZ has it confirmed already; then
    // the next QSO is wanted. True when the QSO was written.
    bool saveQso();
    // Before the entry is left (the window closed, Exit, New): a QSO typed and
    // not saved is saved or dropped as the user says. False: the user stays
    // (Cancel, or a save that wrote nothing), with the QSO as the save left it.
    bool mayLeave();
    // After addRuzWanted: the RUZ is in the RUZ list now, the QSO can be saved.
    void ruzAdded();

signals:
    // Whether the QSO as typed so far can be saved (the RUZ is one of the list, or not yet three characters).
    void saveAllowedChanged(bool allowed);
    // Save is done, the QSO written or not (refused, or not replaced): the panel is ready for the next.
    void qsoSaved();
    // The user wants the unknown RUZ of the RUZ field added to the RUZ list,
    // now. Connected directly: the panel goes on with the QSO once the answer
    // is in (ruzAdded, or the RUZ field emptied by the editor).
    void addRuzWanted(const QString& ruz);

private:
    void ruzChanged();
    void enterRuz();
    void leaveRuz();
    void choiceChanged(QsoField field);
    void checkQso();
    void chooseRuzFromGrid(const QModelIndex& index);
    void editRuzGridRow(const QModelIndex& index);
    void stopEditingRuzGrid();
    void showBandColumn(const QString& bandText);
    void showModeColumn(const QString& mode);
    void focusRefusedField(int refusalField);

    LogbookSession& m_session;
    bool m_newQso = false;
    bool m_leavingRuz = false;
};

}  // namespace ruz
