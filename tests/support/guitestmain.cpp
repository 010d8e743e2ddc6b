// main() of the window tests: an offscreen application around GoogleTest.

#include "kit/application.h"
#include "kit/flatbutton.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Set here rather than by ctest, so that test discovery runs offscreen too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Dates and numbers in the C locale, whatever the machine's: the tests state the texts they expect.
    qputenv("LC_ALL", "C");
    ruz::ui::Application app(argc, argv);  // as the programs have it
    ruz::ui::pressFocusedButtonsWithReturn(app);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
