#pragma once
// The RUZ list editor (TForm12, "Add new RUZ"): adds a RUZ the RUZ list
// lacks, so that the QSO being typed can be saved against it.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ruz {

class Program;

// Appends a RUZ to the shared RUZ dataset, which then stands on it: every
// status column "*", SPEC "S" for a special RUZ, DESCR when a name is given.
// Returns the message that refuses it (an empty RUZ, one already in the list),
// or an empty text when it was added. Throws DbError.
QString addRuz(Program& program, const QString& ruz, bool special, const QString& description);

class RuzListEditor : public QDialog {
    Q_OBJECT
public:
    RuzListEditor(Program& program, QWidget* parent = nullptr);

    QLineEdit* ruz;
    QComboBox* ComboBox1;  // special RUZ: "N" or "Y"
    QLineEdit* LOC;
    QPushButton* Button1;  // "Save and Exit"
    QPushButton* Button2;  // "Exit without saving"

    void FormShow();
    void Button1Click();
    void Button2Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Program& m_program;
    QList<QWidget*> m_inputs;
};

}  // namespace ruz
