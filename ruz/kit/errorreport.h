#pragma once
// The one policy for errors at the event-loop boundary. A handler that works
// on the logbook runs its work through reportingDbErrors: a database error is
// told in plain words in one form ("what failed" on the first line, then why)
// and the handler goes on as the result says. What escapes every handler is
// caught by Application::notify (application.h), told, and the program keeps running.

#include "db/dberror.h"

#include <QString>

class QWidget;

namespace ruz::ui {

// Tells the user what failed (optional, a sentence of its own) and the error's message.
void reportDbError(const db::DbError& error, QWidget* parent = nullptr, const QString& whatFailed = {});

// The same, once the event loop is back: for code that may not open a window
// where it runs (painting, a model's data()).
void reportDbErrorLater(const db::DbError& error, QWidget* parent = nullptr);

// Runs work; a DbError it throws is reported and false returned.
template <typename Work> bool reportingDbErrors(QWidget* parent, Work&& work, const QString& whatFailed = {})
{
    try {
        work();
        return true;
    } catch (const db::DbError& error) {
        reportDbError(error, parent, whatFailed);
        return false;
    }
}

}  // namespace ruz::ui
