#pragma once
// The entry panel: where a new QSO is typed. While the user types it finds
// the RUZ, refuses bands and modes that do not exist, checks day and month,
// moves on by itself when a field is complete and says at once whether the
// RUZ is new on this band or in this mode.

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ruz {

class LogbookSession;
struct QsoInput;
namespace ui {
class Chooser;
class DbGrid;
}

class EntryPanel : public QFrame {
    Q_OBJECT
public:
    EntryPanel(LogbookSession& session, QWidget* parent);

    // The fields, in tab order.
    QLineEdit* ruz;
    ui::Chooser* mhz;
    ui::Chooser* modo;
    QLineEdit* call;
    QLineEdit* Ged;
    QLineEdit* Med;
    QLineEdit* Aed;
    QLineEdit* LOC;

    QPushButton* registra2;  // "&Save"
    ui::DbGrid* DOKDBG;      // the RUZ list, following the RUZ field
    ui::DbGrid* callDBG;     // the QSOs of the RUZ on this band or in this mode
    QLabel* labelUtc;        // LabelUTC
    QLabel* labelLocal;      // LabelLOC
    QLabel* newRuz;          // "NEW RUZ"
    QLabel* confirmed;       // "RUZ Already confirmed"
    QLabel* unknownRuz;      // "This RUZ does not exists or typing error"
    QLabel* pressReturn;     // "(Press 'Return' to add)"

    // The panel's part of New: empty fields, 14 MHz and SSB, an empty QSO list.
    void startNewQso();
    bool newQsoStarted() const { return m_newQso; }
    QsoInput typedQso() const;

    // Handlers.
    void ruzChange();
    void ruzEnter();
    void ruzExit();
    void chooserEnter();
    void mhzChange();
    void modoChange();
    void GedChange();
    void MedChange();
    void AedChange();
    void qsoCheck();
    void DOKDBGCellClick(const QModelIndex& index);
    void DOKDBGDblClick(const QModelIndex& index);
    void DOKDBGExit();
    void Registra1Click();

signals:
    // Whether the QSO typed may be saved now.
    void saveAllowedChanged(bool allowed);
    // A QSO was saved (or refused): the panel is ready for the next.
    void qsoSaved();

public:

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setSaveEnabled(bool enabled);
    void showBandColumn(const QString& bandText);
    void showModeColumn(const QString& mode);
    // A refused band or mode: the message, and the chooser gets back what it had when entered.
    bool chooserAllows(QComboBox* chooser, const QStringList& items, const QString remembered);
    void dateFieldChange(QLineEdit* field, int highest, const QString& message);
    void focusField(int refusalField);
    void focusNextField(QWidget* from);

    LogbookSession& m_session;
    QList<QWidget*> m_tabOrder;
    bool m_newQso = false;
    bool m_leavingRuz = false;
    bool m_programMovesFocus = false;
    QString m_rememberedBand;
    QString m_rememberedMode;
};

}  // namespace ruz
