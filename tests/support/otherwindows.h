#pragma once
// The windows of the program other than the main window and those the
// program keeps for the whole run (splash, user data, detail, what's new in
// the menu): for the tests that look at every window the same way (cut-off
// texts, screen readers, hot keys, English left in German).

#include <QString>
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

}  // namespace ruz::test
