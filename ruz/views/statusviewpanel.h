#pragma once
// The status view panel: the second face of the main window. It
// shows the band and mode tables, the RUZ list filtered three ways, and in
// details mode the QSOs behind a status cell; every view puts its count and
// percentage into the status bar. What the views read and write is
// StatusViews; this is the widgets around it.

#include "statusviews.h"

#include <QFrame>
#include <functional>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace ruz {

class DetailWindow;
class LogbookSession;
class ModifyWindow;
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
    StatusViewPanel(LogbookSession& session, DetailWindow& detail, QWidget* parent);

    // The band button "B" + band code, the mode button "B" + mode.
    QPushButton* bandButton(const QString& codeOrMode) const;
    QList<QPushButton*> bandAndModeButtons() const { return m_bandButtons; }

    // What the RUZ list does when the band row changes.
    enum class Following {
        BandRow,  // it follows the band row
        Details,  // details mode: it keeps its rows
    };
    Following following = Following::BandRow;
    // The band code of the band-grid row where the mouse was last released; empty until then.
    const QString& releasedBandCode() const { return m_releasedBandCode; }
    // The band code of the band view shown last.
    const QString& shownBandCode() const { return m_bandCode; }
    // How many DOKs there are, shown under the RUZ list.
    void showDokTotal(qint64 doks);
    // After a writer changed the logbook behind the panel (Restore, Backup, a
    // DOK list update): the DOK total, the confirmed percentage and the count
    // of the view in front are read again, and the status bar follows.
    void showCountsAgain();

    // Whether a band view is in front with a QSO selected: what Modify and Delete act on.
    bool qsoSelected() const;
    // Opening the panel (Management); false when the logbook has no QSO and the panel stays closed.
    bool openPanel();
    // Leaving the panel (the main window's Exit while the panel is open).
    void leave();

    // Shows the confirmed list, as its button does (sender: that button, or
    // nullptr when the main window asks for it after Delete).
    void showConfirmedList(QAbstractButton* sender = nullptr);
    // The QSOs behind a status cell of the RUZ list in details mode, in the detail window.
    void dokCellClicked(const QModelIndex& index);
    // Modify: the modification window on the QSO of the released band row.
    void modifyQso();
    // Connects a modification window to the panel.
    void listenTo(ModifyWindow& modification);

signals:
    // The count and percentage of the view in front, for the status bar; empty when none.
    void countTextChanged(const QString& text);
    // Whether a QSO is selected that Modify and Delete can act on.
    void qsoSelectionChanged(bool selected);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bandButtonClicked(QAbstractButton* sender);
    // The band view for a band code, as the modification window asks for it when it closes.
    void showBandView(const QString& code);
    void modeButtonClicked(QAbstractButton* sender);
    void toggleAccredited();
    void showNotConfirmedList();
    void showAllDoks();
    void toggleDetails();
    void releaseBandButtons();
    void releaseListButtons();
    void bandGridReleased();
    void bandRowChanged();
    // Presses one band or mode button and releases every other.
    void pressButton(QAbstractButton* button);
    // The band view a closing modification window asks for: the band of its
    // last QSO, or the band shown before when that names none.
    void showBandViewAfterModification(const QString& bandText);
    void setCountText(const QString& text);
    // The count text of the view in front, read now and again by showCountsAgain().
    void showCount(std::function<QString()> countText);
    void listCount(DokList list, qint64 rows);
    // The DOK line shows the DOK of the row selected in the grid in front, and
    // is hidden when that grid has no row selected.
    void showSelectedDok();
    void setModifyAndDelete(bool enabled);
    void setListRowMode(bool rowMode);
    void putBandGridOn(bool modeTable);
    void bandView(const QString& code, const QString& bandText);
    void listViewStart();
    void buttonClicked(QAbstractButton* button);
    void report(const db::DbError& error);

    // The controls; tests find them by their object names.
    struct Controls {
        QLabel* heading;  // "heading"
        QPushButton* accreditedToggle;  // "accreditedToggle"
        QFrame* dokLine;  // "ruzLine": the DOK of the selected row and its name
        ui::DbLabel* dokLabel;  // "ruzLabel": RUZ
        ui::DbLabel* dokNameLabel;  // "ruzNameLabel": DESCR
        ui::DbGrid* bandGrid;  // "bandGrid": the band or mode table
        ui::DbGrid* dokGrid;  // "ruzGrid": the RUZ list
        QPushButton* confirmedAllButton;  // "confirmedAllButton": "&Confirmed all band/mode"
        QPushButton* notConfirmedAllButton;  // "notConfirmedAllButton": "Not yet confirmed all band/mode"
        QPushButton* allDoksButton;  // "allRecordsButton": "All records"
        QPushButton* detailsButton;  // "detailsButton": "Show Details" / "Hide Details"
        ui::DbLabel* confirmedCount;  // "confirmedCount": conf of RIEP
        QLabel* confirmedPercentage;  // "confirmedPercentage": of the confirmed DOKs
        ui::DbLabel* notConfirmedCount;  // "notConfirmedCount": nconf of RIEP
        QLabel* dokTotal;  // "all": how many DOKs there are
        ui::DbEdit* bandRowDok;  // "bandRowRuz": the band table's DOK, hidden: tells when the band row changes
        QFrame* bandModeButtons;  // "bandModeButtons": the band and mode buttons
    };
    Controls m_ui;
    LogbookSession& m_session;
    DetailWindow& m_detail;
    StatusViews m_views;
    QList<QPushButton*> m_bandButtons;
    QList<QPushButton*> m_listButtons;
    QString m_bandCode;
    QString m_releasedBandCode;
    bool m_bandGridOnModes = false;
    bool m_listInFront = false;  // the RUZ list in front of the band grid
    bool m_qsoView = false;  // a band view: Modify and Delete act on its selected row
    bool m_open = false;  // between Management and Exit
    std::function<QString()> m_countText;  // the view in front's, while it has one
    bool m_showingSelection = false;
};

}  // namespace ruz
