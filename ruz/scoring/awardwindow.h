#pragma once
// The award window: the award states in a grid,
// a list of up to five awards to apply for, each a new application or an
// endorsement, "Prepare", which shows one printed application per award,
// and "Granted", which marks an award the award manager granted (awards.h).

#include "awards.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace ruz {

class LogbookSession;
class Settings;

class AwardWindow : public QDialog {
    Q_OBJECT
public:
    AwardWindow(LogbookSession& session, const Settings& settings, QWidget* parent = nullptr);

    // Shows one application; the real one is Qt's print preview, from which
    // the user prints or saves a PDF. Tests put their own.
    using Preview = std::function<void(const Application& application, const QString& dateText)>;
    void setPreview(Preview preview) { m_preview = std::move(preview); }

    QStringList entries() const;

    void prepareToShow();
    void pickGridCell(int row, int column);
    void awardListClicked();
    void kindChanged(const QString& kind);
    void deleteEntry();
    void prepareApplications();
    // The award of the selected entry, else of the grid's current cell, after
    // the question: a dated backup, then the award marked granted.
    void markGranted();
    void leave();

signals:
    // Prepare reads the logbook: the clock waits until the window is left.
    void preparationStarted();
    // Exit: the tables are back to their unfiltered rows.
    void left();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    QLabel* legend;
    QTableWidget* awardGrid;
    QLabel* heading;  // "Awards to claim (max 5)"
    QLabel* classLineLabel;  // the class line
    QListWidget* awardList;
    QGroupBox* awardListBox;
    QComboBox* kindChoice;  // the application kind
    QPushButton* chooseButton;
    QPushButton* deleteButton;
    QPushButton* prepareButton;
    QPushButton* grantButton;  // "Granted"
    QPushButton* exitButton;  // "Exit"

    void setButtons(bool enabled);
    void showAwardStates();
    std::optional<Award> chosenAward() const;
    void setEntries(const QStringList& entries, int selected);
    void showPreview(const Application& application, const QString& dateText);

    LogbookSession& m_session;
    const Settings& m_settings;
    Preview m_preview;
    bool m_refilling = false;
};

}  // namespace ruz
