/*
 * Qt delivers events through `notify`, which turns an exception escaping a handler into a message
 * and a false result, so that the event loop goes on. A static flag, shared by all calls, marks
 * that a message is being told.
 */
#include "application.h"

#include "accessibility.h"
#include "errorreport.h"
#include "dialogs.h"

#include <QtGlobal>
#include <exception>
#include <QCoreApplication>

namespace ruz::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    describeWindowsForScreenReaders(*this);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // A failure while one is being told is not told again (the box itself
    // runs through here); it goes to the error output.
    static bool telling = false;
    QString failure;
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::DbError& error) {
        if (!telling) {
            telling = true;
            reportDbError(error, nullptr);
            telling = false;
            return false;
        }
        // Reached only when a database error escapes while another failure is being told: the text
        // is kept for the warning below, because a second box could fail the same way.
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    } catch (...) {
        failure = QCoreApplication::translate("ruz::ui::Application", "an unknown failure");
    }
    if (telling) {
        qWarning("%s", qPrintable(failure));
        return false;
    }
    telling = true;
    Dialogs::instance().error(
        QCoreApplication::translate("ruz::ui::Application", "Something went wrong: %1\nThe program keeps running.")
            .arg(failure));
    telling = false;
    return false;
}

}  // namespace ruz::ui
