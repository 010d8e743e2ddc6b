#pragma once
// "Change password…": the old password, the new one twice, and where it is
// kept: ruz.ini, or the desktop keyring when one answers. Change re-keys the
// logbook and its backups (common/passwordchange.h) through the function the
// main window gives, which closes the logbook around the work.
// Keyboard: Tab through the fields, Return changes, Escape cancels; a field
// found wrong is told and gets the focus again.

#include "passwordstore.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ruz {

class PasswordWindow : public QDialog {
    Q_OBJECT
public:
    // current: the password the logbook has now, kept in place. change: does
    // it, to the place chosen; true when the password was changed (a failure
    // it tells itself). The keyring can be chosen when keyringAnswers.
    using Change = std::function<bool(const QString& oldPassword, const QString& newPassword, PasswordPlace place)>;
    PasswordWindow(const QString& current, PasswordPlace place, bool keyringAnswers, Change change,
                   QWidget* parent = nullptr);
    // The password stays in ruz.ini.
    PasswordWindow(const QString& current,
                   std::function<bool(const QString& oldPassword, const QString& newPassword)> change,
                   QWidget* parent = nullptr);

    void accept() override;

private:
    QLineEdit* oldPassword;  // "oldPassword"
    QLineEdit* newPassword;  // "newPassword"
    QLineEdit* newPasswordAgain;  // "newPasswordAgain"
    QPushButton* changeButton;  // "changeButton"
    QPushButton* cancelButton;  // "cancelButton"
    QCheckBox* inKeyring;  // "inKeyring": "Keep the password in the desktop keyring"
    QLabel* explanation;

    PasswordPlace chosenPlace() const;
    void explain();

    // Tells what is wrong and puts the focus on field, its text selected.
    void refuse(const QString& why, QLineEdit* field);

    QString m_current;
    PasswordPlace m_place;
    Change m_change;
};

}  // namespace ruz
