#pragma once
// Utility -> Language: the windows' language kept in ruz.ini (language), in
// effect from the next start.

#include <QMap>
#include <QObject>

class QAction;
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
    // Ticks the entry of the language kept in ruz.ini.
    void tickKept();

    Settings& m_settings;
    QMap<QString, QAction*> m_entries;  // by code, "" for the system's language
    QWidget& m_window;
};

}  // namespace ruz
