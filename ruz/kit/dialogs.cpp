#include "dialogs.h"

#include "accessibility.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace ruz::ui {

namespace {
Dialogs* current = nullptr;
constexpr int minimumWidth = 260;  // pixels: room for the title and the window manager's buttons
}

Dialogs& Dialogs::instance()
{
    static MessageBoxDialogs messageBoxes;
    return current ? *current : messageBoxes;
}

Answer usualDefault(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesCancel: return Answer::Yes;
    case Buttons::YesNoCancel:
    case Buttons::SaveDiscardCancel: return Answer::Cancel;
    }
    return Answer::Ok;
}

void Dialogs::setInstance(Dialogs* dialogs)
{
    current = dialogs;
}

QString MessageBoxDialogs::chooseFile(FileChoice choice, const QString& caption, const QString& suggested,
                                      const QString& filter, QWidget* parent)
{
    QWidget* owner = parent ? parent : QApplication::activeWindow();
    return choice == FileChoice::Open ? QFileDialog::getOpenFileName(owner, caption, suggested, filter)
                                      : QFileDialog::getSaveFileName(owner, caption, suggested, filter);
}

namespace {
QMessageBox::StandardButton buttonOf(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Save: return QMessageBox::Save;
    case Answer::Discard: return QMessageBox::Discard;
    case Answer::Closed: break;
    }
    return QMessageBox::NoButton;
}
}  // namespace

Answer MessageBoxDialogs::ask(MessageKind kind, const QString& text, Buttons buttons, QWidget* parent,
                              std::optional<Answer> byDefault)
{
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("RUZ"));
    // Typed text ("<B>") is shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // Told as an alert, its text with it, as the box shows.
    setAccessibleRole(box, QAccessible::AlertMessage);
    box.setAccessibleDescription(text);
    box.setTextInteractionFlags(
        Qt::TextSelectableByMouse);  // a name or an address in it can be copied (Ctrl+C copies all)
    switch (kind) {
    case MessageKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    }
    QAbstractButton* closed = nullptr;  // what Escape and the close box press
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Left alone, the box takes Escape and its close box for No; here
        // they answer nothing. An invisible button receives them instead.
        closed = box.addButton(QString(), QMessageBox::RejectRole);
        closed->hide();
        box.setEscapeButton(closed);
        break;
    case Buttons::YesCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case Buttons::SaveDiscardCancel:
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    box.setDefaultButton(buttonOf(byDefault.value_or(usualDefault(buttons))));
    // A short message ("Invalid Day!") would make the box too narrow for its title.
    // Added last: setting the icon or the buttons lays the box out anew.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(minimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    const int pressed = box.exec();
    if (closed && box.clickedButton() == closed)
        return Answer::Closed;
    switch (pressed) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    default: return Answer::Closed;
    }
}

}  // namespace ruz::ui
