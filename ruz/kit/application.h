#pragma once
// The application object of ruz and tablemend. An exception that escapes an
// event handler would end the program inside Qt's event loop; here it is the
// last resort: the error is told and the program keeps running.

#include <QApplication>

namespace ruz::ui {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ruz::ui
