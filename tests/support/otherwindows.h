#pragma once
// The windows of the program other than the main window and those the
// program keeps for the whole run (splash, user data, detail, what's new in
// the menu): for the tests that look at every window the same way (cut-off
// texts, screen readers, hot keys, English left in German).

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ruz {
class Program;
}

namespace ruz::test {

// Makes each window in turn on the program's session, over the main window,
// hands it to look with its name ("award", "RUZ list editor", ...), and
// closes it before the next is made.
void eachOtherWindow(Program& program, const std::function<void(const QString& name, QWidget& window)>& look);

// Shows window as it opens, active and exposed, brings it to where the user
// has it (asTheUserHasIt, may be empty), hands it to read and hides it again.
QStringList readAsShown(QWidget& window, const std::function<void()>& asTheUserHasIt,
                        const std::function<QStringList(QWidget&)>& read);

}  // namespace ruz::test
