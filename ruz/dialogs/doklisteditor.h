#pragma once
// The RUZ list editor ("Add new RUZ"): adds a RUZ the RUZ list lacks, so
// that the QSO being typed can be saved against it, and removes one no QSO
// refers to (added by mistake). Adding and removing are common/ruzlist.h's.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ruz {

class LogbookSession;

class DokListEditor : public QDialog {
    Q_OBJECT
public:
    // qsoDokField: the field of the QSO being typed, whose DOK the editor
    // starts from and which it clears when the user leaves without saving.
    DokListEditor(LogbookSession& session, QLineEdit* qsoDokField, QWidget* parent = nullptr);

    void prepareToShow();
    void saveAndExit();
    void exitWithoutSaving();
    // Removes the RUZ of the RUZ input, after a question.
    void removeDokOfField();
    void reject() override;

signals:
    // The DOK is in the list now: the QSO may be saved against it.
    void dokAdded();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* dokField;
    QComboBox* specialChoice;  // special RUZ: "N" or "Y"
    QLineEdit* qthEdit;
    QPushButton* saveButton;  // "Save and Exit"
    QPushButton* exitButton;  // "Exit without saving"
    QPushButton* removeButton;  // "Remove"

    LogbookSession& m_session;
    QLineEdit* m_qsoDokField;
    QList<QWidget*> m_inputs;
};

}  // namespace ruz
