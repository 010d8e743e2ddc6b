#pragma once
// The progress of long work, in a window of its own: a step text and a bar,
// with a Cancel button (Escape cancels too) when the work can stop half-way.
// The work runs on the caller's side, between repaints.

#include <QProgressDialog>
#include <QString>

namespace ruz::ui {

class ProgressWindow {
public:
    enum class Cancel { Offered, NotOffered };
    ProgressWindow(const QString& objectName, const QString& caption, QWidget* parent, Cancel cancel = Cancel::Offered);
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;
    // False once the user has cancelled.
    bool tell(const QString& step, qint64 done, qint64 total);

private:
    QProgressDialog m_dialog;
};

}  // namespace ruz::ui
