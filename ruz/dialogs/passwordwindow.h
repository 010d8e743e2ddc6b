#pragma once
// "Change password…": the old password, the new one twice. Change re-keys the
// logbook and its backups (common/passwordchange.h) through the function the
// main window gives, which closes the logbook around the work.
// Keyboard: Tab through the fields, Return changes, Escape cancels; a field
// found wrong is told and gets the focus again.

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace ruz {

class PasswordWindow : public QDialog {
    Q_OBJECT
public:
    // current: the password the logbook has now. change: does it; true when
    // the password was changed (a failure it tells itself).
    PasswordWindow(const QString& current, std::function<bool(const QString& oldPassword, const QString& newPassword)> change,
                   QWidget* parent = nullptr);

    void accept() override;

private:
    QLineEdit* oldPassword;       // "oldPassword"
    QLineEdit* newPassword;       // "newPassword"
    QLineEdit* newPasswordAgain;  // "newPasswordAgain"
    QPushButton* changeButton;    // "changeButton"
    QPushButton* cancelButton;    // "cancelButton"

    // Tells what is wrong and puts the focus on field, its text selected.
    void refuse(const QString& why, QLineEdit* field);

    QString m_current;
    std::function<bool(const QString&, const QString&)> m_change;
};

}  // namespace ruz
