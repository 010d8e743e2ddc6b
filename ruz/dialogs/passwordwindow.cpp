/*
 * Asks for the old password, the new one twice and the place to keep it, and hands them to the
 * caller's function, which does the change. accept checks the fields and stops at the first wrong
 * one through refuse, with the window still open. Once the checks pass, m_change is called, and
 * its result decides whether the dialog ends accepted or rejected. The check box is the one source
 * for the place, read through chosenPlace by both explain and accept.
 */
#include "passwordwindow.h"

#include "kit/dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ruz {

// Wraps the function of two parameters to fit Change and drops the place. Nothing is lost: with
// Ini and no keyring the check box is off and disabled, so the place can only be Ini.
PasswordWindow::PasswordWindow(const QString& current, std::function<bool(const QString&, const QString&)> change,
                               QWidget* parent)
    : PasswordWindow(
        current, PasswordPlace::Ini, false,
        [change = std::move(change)](const QString& oldPassword, const QString& newPassword, PasswordPlace) {
            return change(oldPassword, newPassword);
        },
        parent)
{
}

PasswordWindow::PasswordWindow(const QString& current, PasswordPlace place, bool keyringAnswers, Change change,
                               QWidget* parent)
    : QDialog(parent), m_current(current), m_place(place), m_change(std::move(change))
{
    setObjectName(QStringLiteral("passwordWindow"));
    setWindowTitle(tr("Change password"));
    auto* layout = new QVBoxLayout(this);
    explanation = new QLabel(this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto* form = new QFormLayout;
    const auto field = [&](const char* name, const QString& label) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setEchoMode(QLineEdit::Password);
        form->addRow(label, edit);
        return edit;
    };
    oldPassword = field("oldPassword", tr("&Old password:"));
    newPassword = field("newPassword", tr("&New password:"));
    newPasswordAgain = field("newPasswordAgain", tr("New password &again:"));
    layout->addLayout(form);
    inKeyring = new QCheckBox(tr("&Keep the password in the desktop keyring"), this);
    inKeyring->setObjectName(QStringLiteral("inKeyring"));
    // Follows place even when the keyring does not answer: the box is then checked but disabled,
    // and accept passes on Keyring, not Ini.
    inKeyring->setChecked(place == PasswordPlace::Keyring);
    inKeyring->setEnabled(keyringAnswers);  // never a choice that cannot be kept
    connect(inKeyring, &QCheckBox::toggled, this, &PasswordWindow::explain);
    layout->addWidget(inKeyring);
    // The text has to be set once by hand, because the box got its state before toggled was
    // connected.
    explain();
    auto* buttons = new QDialogButtonBox(this);
    changeButton = buttons->addButton(tr("&Change"), QDialogButtonBox::AcceptRole);
    changeButton->setObjectName(QStringLiteral("changeButton"));
    changeButton->setDefault(true);  // Return in any field changes
    cancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setText(tr("Cance&l"));  // a hot key of its own, as every button has
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &PasswordWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumWidth(380);
    oldPassword->setFocus();
}

PasswordPlace PasswordWindow::chosenPlace() const
{
    // A keyring that stopped answering is not left quietly for ruz.ini.
    return inKeyring->isChecked() ? PasswordPlace::Keyring : PasswordPlace::Ini;
}

void PasswordWindow::explain()
{
    explanation->setText(
        chosenPlace() == PasswordPlace::Keyring
            ? tr("The logbook and its backups get the new password; the desktop keyring keeps it, ruz.ini does not.")
            : tr("The logbook and its backups get the new password; ruz.ini beside the logbook keeps it."));
}

// Returns nothing, so that accept can leave with the call itself in its return statement. The
// focus is set after the error has been shown, ready for typing over the selected text.
void PasswordWindow::refuse(const QString& why, QLineEdit* field)
{
    ui::Dialogs::instance().error(why, this);
    field->setFocus();
    field->selectAll();
}

void PasswordWindow::accept()
{
    // Compared exactly, with no trimming and with case. If m_current is empty, an empty field
    // passes.
    if (oldPassword->text() != m_current)
        return refuse(tr("The old password is not the logbook's."), oldPassword);
    if (newPassword->text().isEmpty())
        return refuse(tr("The new password is empty."), newPassword);
    // Both must be unchanged to be refused. With the password kept in ruz.ini, entering the same
    // one passes if the keyring box is now checked, and is refused if it is not.
    if (newPassword->text() == m_current && chosenPlace() == m_place)  // the same password may move
        return refuse(tr("The new password is the old one."), newPassword);
    // Comes last, so a slip in the repetition is told only when the new password itself is
    // acceptable.
    if (newPasswordAgain->text() != newPassword->text())
        return refuse(tr("The new password and its repetition differ."), newPasswordAgain);
    // On failure the function has told the user already, so the dialog closes without a second
    // message and the caller sees it as rejected.
    if (!m_change(oldPassword->text(), newPassword->text(), chosenPlace())) {
        reject();
        return;
    }
    ui::Dialogs::instance().information(tr("The password was changed; the backups have it too."), this);
    // The class name is needed: a bare accept() would call this override again and start the
    // change once more.
    QDialog::accept();
}

}  // namespace ruz
