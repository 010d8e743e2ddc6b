#pragma once
// The award window (TForm11): the award states of the last refresh in a grid,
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

class Program;

class AwardWindow : public QDialog {
    Q_OBJECT
public:
    explicit AwardWindow(Program& program, QWidget* parent = nullptr);

    // Shows one application; the real one is Qt's print preview, from which
    // the user prints or saves a PDF. Tests put their own.
    using Preview = std::function<void(const Application& application, const QString& dateText)>;
    void setPreview(Preview preview) { m_preview = std::move(preview); }

    QLabel* legend;
    QTableWidget* Grid;
    QLabel* heading;     // "Awards to claim (max 5)"
    QLabel* Label3;      // the class line
    QListWidget* ListBox1;
    QGroupBox* GroupBox1;
    QComboBox* Appl;     // the application kind
    QPushButton* Choose;
    QPushButton* Butdel;
    QPushButton* Butprep;
    QPushButton* Button2;  // "Exit"

    QStringList entries() const;

    void FormShow();
    void GridSelectCell(int row, int column);
    void ListBox1Click();
    void ApplChange(const QString& kind);
    void ButdelClick();
    void ButprepClick();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void setButtons(bool enabled);
    void setEntries(const QStringList& entries, int selected);
    void showPreview(const Application& application, const QString& dateText);

    Program& m_program;
    Preview m_preview;
    bool m_refilling = false;
};

}  // namespace ruz
