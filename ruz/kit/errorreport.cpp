/*
 * Shows a database error through Dialogs, either at once or from a zero-delay timer that fires
 * when control is back in the event loop.
 */
#include "errorreport.h"

#include "dialogs.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ruz::ui {

void reportDbError(const db::DbError& error, QWidget* parent, const QString& whatFailed)
{
    Dialogs::instance().error(whatFailed.isEmpty() ? error.message() : whatFailed + QLatin1Char('\n') + error.message(),
                              parent);
}

void reportDbErrorLater(const db::DbError& error, QWidget* parent)
{
    // The caller's error and window may be gone when the timer fires, hence the copy and the
    // guarded pointer.
    const QPointer<QWidget> window(parent);
    const db::DbError kept = error;
    QTimer::singleShot(0, [window, kept] { reportDbError(kept, window.data()); });
}

}  // namespace ruz::ui
