#pragma once
// Every message box, question and file choice of the program goes through
// one Dialogs object, so that tests can answer them and read the texts.

#include <QString>

#include <optional>

class QWidget;

namespace ruz::ui {

enum class MessageKind { Plain, Information, Confirmation, Warning, Error };
// SaveDiscardCancel: for work that would be lost ("The QSO ... is not saved. Save it?");
// YesNoCancel: two ways on, and Cancel to go back ("Replace the QSO ...?").
enum class Buttons { Ok, YesNo, YesCancel, YesNoCancel, SaveDiscardCancel };
// Closed: the box was closed without pressing a button (Escape or its close
// box, where no Cancel button takes them).
enum class Answer { Ok, Yes, No, Cancel, Save, Discard, Closed };
// The button Return presses when the caller names none: Yes for the Yes
// questions, Cancel where work would be saved or dropped and where three ways are offered. A question whose
// Yes destroys or replaces something names No (or Cancel) as its default.
Answer usualDefault(Buttons buttons);
// A file to read, or a file to write (the user confirms replacing one).
enum class FileChoice { Open, Save };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows text modally with the buttons and returns what the user chose;
    // byDefault is the button Return presses (usualDefault when not given).
    virtual Answer ask(MessageKind kind, const QString& text, Buttons buttons, QWidget* parent = nullptr,
                       std::optional<Answer> byDefault = std::nullopt) = 0;
    // The path the user chose, empty when the choice was cancelled; suggested
    // is the file offered first. filter as QFileDialog takes it:
    // "ADIF files (*.adi *.adx);;All files (*)".
    virtual QString chooseFile(FileChoice choice, const QString& caption, const QString& suggested,
                               const QString& filter, QWidget* parent = nullptr) = 0;

    void message(const QString& text, QWidget* parent = nullptr) { ask(MessageKind::Plain, text, Buttons::Ok, parent); }
    void information(const QString& text, QWidget* parent = nullptr)
    {
        ask(MessageKind::Information, text, Buttons::Ok, parent);
    }
    void error(const QString& text, QWidget* parent = nullptr) { ask(MessageKind::Error, text, Buttons::Ok, parent); }

    // The dialogs every window uses; message boxes unless a test put its own.
    static Dialogs& instance();
    static void setInstance(Dialogs* dialogs);  // nullptr: back to message boxes
};

// The real thing: QMessageBox and QFileDialog.
class MessageBoxDialogs : public Dialogs {
public:
    Answer ask(MessageKind kind, const QString& text, Buttons buttons, QWidget* parent = nullptr,
               std::optional<Answer> byDefault = std::nullopt) override;
    QString chooseFile(FileChoice choice, const QString& caption, const QString& suggested, const QString& filter,
                       QWidget* parent = nullptr) override;
};

}  // namespace ruz::ui
