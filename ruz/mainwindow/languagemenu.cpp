/*
 * Builds the submenu of languages and keeps its tick in line with the setting. The constructor
 * fills a map from language code to menu entry, which tickKept reads, and a click leads to choose,
 * which writes the setting and tells the result.
 */
#include "languagemenu.h"

#include "kit/dialogs.h"
#include "settings.h"

#include <QActionGroup>
#include <QMenu>

namespace ruz {

LanguageMenu::LanguageMenu(QMenu& menu, Settings& settings, QWidget& window)
    : QObject(&menu), m_settings(settings), m_window(window)
{
    QMenu* languages = menu.addMenu(tr("&Language"));
    languages->setObjectName(QStringLiteral("languageMenu"));
    auto* group = new QActionGroup(languages);
    // Each language is named in its own words, so that a user who cannot read
    // the other one still finds it.
    const std::pair<QString, QString> choices[] = {{QString(), tr("&System's language")},
                                                   {QStringLiteral("en"), QStringLiteral("&English")},
                                                   {QStringLiteral("de"), QStringLiteral("&Deutsch")}};
    for (const auto& [code, caption] : choices) {
        QAction* action = languages->addAction(caption);
        action->setObjectName(QStringLiteral("languageItem_") + (code.isEmpty() ? QStringLiteral("system") : code));
        action->setCheckable(true);
        group->addAction(action);
        m_entries.insert(code, action);
        // The code is copied into the lambda, since the loop variable is gone by the time of a
        // click. setChecked does not emit triggered, so tickKept never ends up in choose.
        connect(action, &QAction::triggered, this, [this, code = code] { choose(code); });
    }
    tickKept();
}

void LanguageMenu::tickKept()
{
    // Anything but "en" and "de" follows the system.
    m_entries.value(m_entries.contains(m_settings.language()) ? m_settings.language() : QString())->setChecked(true);
}

void LanguageMenu::choose(const QString& code)
{
    if (code == m_settings.language())
        return;
    if (!m_settings.setLanguage(code)) {
        ui::Dialogs::instance().error(tr("The setting could not be written to ruz.ini."), &m_window);
        // The click has already moved the tick within the exclusive group, so it is put back on
        // the language still kept.
        tickKept();
        return;
    }
    ui::Dialogs::instance().message(tr("The language changes when RUZ starts the next time."), &m_window);
}

}  // namespace ruz
