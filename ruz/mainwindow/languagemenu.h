#pragma once
// Utility -> Language: the windows' language kept in ruz.ini (language), in
// effect from the next start.

#include <QObject>

class QMenu;
class QWidget;

namespace ruz {

class Settings;

class LanguageMenu : public QObject {
    Q_OBJECT
public:
    // Adds the submenu to menu; window is the parent of the messages.
    LanguageMenu(QMenu& menu, Settings& settings, QWidget& window);

private:
    void choose(const QString& code);

    Settings& m_settings;
    QWidget& m_window;
};

}  // namespace ruz
