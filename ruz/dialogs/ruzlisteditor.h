#pragma once
// The RUZ list editor (TForm12, "Add new RUZ"): adds a RUZ the RUZ list
// lacks, so that the QSO being typed can be saved against it. Adding it is
// common/ruzlist.h's addDok.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ruz {

class Program;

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
