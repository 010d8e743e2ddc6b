#pragma once
// The modification window (TForm8): find a stored QSO by callsign or RUZ,
// by typing or by picking it in the grid, and change its fields. A field
// that is left changed is written at once: a band or mode change moves the
// QSO to its new tables, any other change is saved in place. What is written
// is QsoModification's; this is the widgets around it.

#include "qsomodification.h"

#include <QDialog>

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ruz {

class LogbookSession;
namespace ui {
class Chooser;
class DbGrid;
}

class ModifyWindow : public QDialog {
    Q_OBJECT
public:
    ModifyWindow(LogbookSession& session, QWidget* parent = nullptr);

    QPushButton* modCall;   // "Modify by &Call"
    QPushButton* ModRUZ;    // "Modify by &RUZ"
    QLineEdit* Edicall;
    QLineEdit* Edidok;
    QLabel* Labcall;
    QLabel* Labdok;
    ui::DbGrid* DBGBand;    // the QSOs of LOG
    QFrame* Panel6;         // the edit panel
    QLineEdit* call;
    QLineEdit* ruz;
    ui::Chooser* mhz;
    ui::Chooser* modo;
    QLineEdit* Ged;
    QLineEdit* Med;
    QLineEdit* Aed;
    QLineEdit* loc;
    ui::Chooser* status;
    QLabel* Labsaved;       // "Data have been saved"
    QTimer* Timer1;         // hides Labsaved
    QPushButton* SpeedButton1;  // "E&xit"

    // The QSO the fields show; id 0 before one is found.
    const StoredQso& shownQso() const { return m_qso; }

    // Handlers.
    void FormShow();
    void modCallClick(QAbstractButton* sender);
    void EdicallEnter();
    void EdidokEnter();
    void EdicallChange();
    void EdidokChange();
    void DBGBandCellClick(const QModelIndex& index);
    void callEnter(QWidget* field);
    void callExit(QWidget* field);
    void mhzExit();
    void mhzChange();
    void modoChange();
    void statusChange();
    void GedChange();
    void MedChange();
    void AedChange();
    void Timer1Timer();
    void SpeedButton1Click();

signals:
    // Exit: the status view panel is to show the band of the QSO modified last.
    void bandViewWanted(const QString& bandText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;  // only Exit closes the window

private:
    void search(QLineEdit* box, const QString& column);
    void searchBoxEnter(const QString& order);
    void showCurrentQso();
    void showGridRow();
    void fillFields(const StoredQso& qso);
    StoredQso typedQso() const;
    QString typedDate() const;
    // Writes the QSO as the fields show it; false when it was refused or failed.
    bool write(QWidget* field);
    void restoreEntryValue(QWidget* field);
    bool chooserAllows(ui::Chooser* chooser, const QStringList& items, QWidget* next, const QString& entryValue);
    void dateBoxChange(QLineEdit* box, int highest, const QString& message);
    void focusNext(QWidget* from);
    void savedNotice();
    bool keyPress(QWidget* field, QKeyEvent* key);
    // Entering and leaving a field, whatever moved the focus; the three date boxes are one field.
    void enterField(QWidget* widget);
    void leaveField(QWidget* widget);
    QWidget* fieldOf(QWidget* widget) const;
    bool isDateBox(const QWidget* widget) const;
    // The date boxes check what is typed only while one of them has the focus.
    bool dateEditing() const;

    LogbookSession& m_session;
    QsoModification m_modification;
    StoredQso m_qso;
    QList<QWidget*> m_tabOrder;
    QWidget* m_enteredField = nullptr;  // the field whose entry value is held
    bool m_dateEntryHeld = false;       // from entering the date until it is written or left unchanged
    bool m_filling = false;
    bool m_closing = false;
};

}  // namespace ruz
