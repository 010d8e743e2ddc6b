#pragma once
// The award window: the award states of the last refresh in a grid,
// a list of up to five awards to apply for, each a new application or an
// endorsement, and "Prepare", which shows one printed application per award.

#include "awards.h"

#include <QDialog>
#include <functional>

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
    QPushButton* exitButton;  // "Exit"

    void setButtons(bool enabled);
    void setEntries(const QStringList& entries, int selected);
    void showPreview(const Application& application, const QString& dateText);

    LogbookSession& m_session;
    const Settings& m_settings;
    Preview m_preview;
    bool m_refilling = false;
};

}  // namespace ruz
