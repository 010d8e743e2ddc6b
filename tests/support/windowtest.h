#pragma once
// Reaching a window's controls as a test does: by the object names the
// windows give them, and answering the next modal window once it shows.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace ruz::test {

// The control of that type and object name inside window; a test that asks
// for one the window does not have fails there, naming it.
template <typename T> T* child(const QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << window.objectName().toStdString() << " has no " << name;
    return found;
}

// Runs act on the next modal window of type T once the event loop shows it
// (call it before the step that opens the window). A modal window of
// another type, or none, fails the test; the window is left to act to close.
template <typename T = QWidget> void whenModal(std::function<void(T&)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no modal window showed";
        T* window = qobject_cast<T*>(modal);
        ASSERT_NE(window, nullptr) << "the modal window is " << modal->metaObject()->className();
        act(*window);
    });
}

}  // namespace ruz::test
