#pragma once
// The status view panel (Panel2): the second face of the main window. It
// shows the band and mode tables, the RUZ list filtered three ways, and in
// details mode the QSOs behind a status cell; every view puts its count and
// percentage into the status bar. What the views read and write is
// StatusViews; this is the widgets around it.

#include "statusviews.h"

#include <QFrame>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace ruz {

class Program;
namespace db {
class DbError;
}
namespace ui {
class DbEdit;
class DbGrid;
class DbLabel;
}

class StatusViewPanel : public QFrame {
    Q_OBJECT
public:
    StatusViewPanel(Program& program, QWidget* parent);

    QLabel* Label2;              // the heading
    QPushButton* SpeedButton1;   // the accredited toggle
    QFrame* Panel4;              // the RUZ line
    ui::DbLabel* DBText1;        // RUZ
    ui::DbLabel* DBText3;        // DESCR
    ui::DbGrid* DBGBand;         // the band or mode table
    ui::DbGrid* DBGdok;          // the RUZ list
    QPushButton* Button1;        // "&Confirmed all band/mode"
    QPushButton* Button3;        // "Not yet confirmed all band/mode"
    QPushButton* Button2;        // "All records"
    QPushButton* Button4;        // "Show Details" / "Hide Details"
    ui::DbLabel* DBconf;         // conf of RIEP
    QLabel* Label8;              // percentage of the confirmed DOKs
    ui::DbLabel* DBnconf;        // nconf of RIEP
    QLabel* all;                 // how many DOKs there are
    ui::DbEdit* DBEdit1;         // the band table's RUZ, hidden: tells when the band row changes
    QFrame* Panel5;              // the band and mode buttons

    // The band button "B" + band code, the mode button "B" + mode.
    QPushButton* bandButton(const QString& codeOrMode) const;
    QList<QPushButton*> bandAndModeButtons() const { return m_bandButtons; }

    // "N": the RUZ list follows the band row; "S": details mode; "D": an award application is prepared.
    QString followFlag = QStringLiteral("N");
    // The band code of the band-grid row where the mouse was last released; empty until then.
    QString releasedBandCode;
    // The band code of the band view shown last.
    const QString& shownBandCode() const { return m_bandCode; }
    StatusViews& views() { return m_views; }

    // Opening the panel (Management); false when the logbook has no QSO and the panel stays closed.
    bool Management1Click();
    // Leaving the panel (the main window's Exit while the panel is open).
    void leave();

    // Handlers.
    void B14Click(QAbstractButton* sender);
    // The band view for a band code, as the modification window asks for it when it closes.
    void showBandView(const QString& code);
    // What the modification window asks for as it closes (bandViewWanted): that band's view with its
    // button pressed; an empty code, the band shown.
    void showModifiedBand(const QString& code);
    void BSSBClick(QAbstractButton* sender);
    void SpeedButton1Click();
    void Button1Click(QAbstractButton* sender = nullptr);
    void Button3Click();
    void Button2Click();
    void Button4Click();
    void DBGdokCellClick(const QModelIndex& index);
    void Button1MouseDown();
    void B433MouseDown();
    void DBGBandMouseUp();
    void DBEdit1Change();
    // Modify: the modification window on the QSO of the released band row.
    void Modifica1Click();
    // Presses one band or mode button and releases every other.
    void pressButton(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCountText(const QString& text);
    void listCount(RuzList list, qint64 rows);
    // The RUZ line shows the DOK of the row selected in the grid in front, and
    // is hidden when that grid has no row selected.
    void showSelectedRuz();
    void setModifyAndDelete(bool enabled);
    void setListRowMode(bool rowMode);
    void putBandGridOn(bool modeTable);
    void bandView(const QString& code, const QString& bandText);
    void listViewStart();
    void buttonClicked(QAbstractButton* button);
    void report(const db::DbError& error);

    Program& m_program;
    StatusViews m_views;
    QList<QPushButton*> m_bandButtons;
    QList<QPushButton*> m_listButtons;
    QString m_bandCode;
    bool m_bandGridOnModes = false;
    bool m_listInFront = false;   // DBGdok in front of DBGBand
    bool m_open = false;          // between Management and Exit
    bool m_showingSelection = false;
};

}  // namespace ruz
