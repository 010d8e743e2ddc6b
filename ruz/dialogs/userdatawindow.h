#pragma once
// The user-data window: the station's own data in the INFO record.

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QLabel;
class QPushButton;

namespace ruz {

class LogbookSession;
class Settings;
namespace ui {
class DbEdit;
class DbComboBox;
}

class UserDataWindow : public QDialog {
    Q_OBJECT
public:
    UserDataWindow(LogbookSession& session, Settings& settings);

    // At the first start: shown without blocking; "Save and exit" leads on to the main window.
    void showFirstStart();
    // From the main window: shown modally.
    void showModally();

    void prepareToShow();
    void countryChanged();
    void saveAndExit();
    // The closing check: true when every input holds something; otherwise the
    // focus goes to the first empty one and the notice shows.
    bool mayClose();

    void done(int result) override;
    void reject() override;

signals:
    // "Save and exit" passed the closing check: the main window may come up.
    void userDataSaved();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ui::DbEdit* addEdit(const QString& name, const QString& label, const QString& field, bool upperCase, int row);
    bool keepAwardManager();
    LogbookSession& m_session;
    Settings& m_settings;
    QList<QWidget*> m_inputs;  // the eleven inputs in tab order
    ui::DbComboBox* m_operatorClass;
    QComboBox* m_countries;
    QPlainTextEdit* m_awardManager;
    QLabel* m_notice;
    QPushButton* m_save;
};

}  // namespace ruz
