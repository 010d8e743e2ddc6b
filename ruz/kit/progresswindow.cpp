#include "progresswindow.h"

#include <QCoreApplication>

namespace ruz::ui {

ProgressWindow::ProgressWindow(const QString& objectName, const QString& caption, QWidget* parent, Cancel cancel)
    : m_dialog(parent)
{
    m_dialog.setObjectName(objectName);
    m_dialog.setWindowTitle(caption);
    m_dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    m_dialog.setAutoReset(false);
    m_dialog.setAutoClose(false);
    m_dialog.setMinimumWidth(360);
    m_dialog.setMaximum(1000);
    m_dialog.setValue(0);
    if (cancel == Cancel::NotOffered)
        m_dialog.setCancelButton(nullptr);
    // Up before the work starts: while it is, no key or click reaches the window below.
    m_dialog.show();
    QCoreApplication::processEvents();
}

bool ProgressWindow::tell(const QString& step, qint64 done, qint64 total)
{
    // The bar counts in thousandths: totals may pass what an int holds.
    m_dialog.setLabelText(step);
    m_dialog.setValue(total > 0 ? int(done * 1000 / total) : 0);
    QCoreApplication::processEvents();
    return !m_dialog.wasCanceled();
}

}  // namespace ruz::ui
