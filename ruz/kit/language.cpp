/*
 * Picks English or German for the windows and puts the choice into effect. chooseLanguage weighs
 * arguments, setting and environment in that order, useLanguage swaps the translators and the
 * display style, and languageArguments turns a command-line choice back into arguments. The choice
 * lives in file-level variables without a lock. Translators are installed on the application, so
 * the QCoreApplication object must exist before German is chosen.
 */
#include "language.h"

#include "displayformat.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace ruz::ui {

namespace {
Language current = Language::English;
bool chosenOnCommandLine = false;
std::unique_ptr<QTranslator> ours;
std::unique_ptr<QTranslator> qts;

// Takes "de", "de_DE.UTF-8" and "DE-at" but not "del": a third character, if there is one, must
// not be a letter.
bool isGerman(const QString& name)
{
    return name.startsWith(QLatin1String("de"), Qt::CaseInsensitive) && (name.size() == 2 || !name.at(2).isLetter());
}

// Writes *language only on a match, so the caller's value survives a false. " DE " matches;
// "de_DE" does not.
bool code(const QString& text, Language* language)
{
    const QString code = text.trimmed().toLower();
    if (code == QLatin1String("de"))
        *language = Language::German;
    else if (code == QLatin1String("en"))
        *language = Language::English;
    else
        return false;
    return true;
}
}

LanguageEnvironment LanguageEnvironment::current()
{
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"),
            qEnvironmentVariable("LANG")};
}

// The first --lang with a value decides, even when that value is unknown: "--lang fr --lang de"
// gives false, not German. Element 0, the program's name, is skipped.
bool languageFromArguments(const QStringList& arguments, Language* language)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--lang") && i + 1 < arguments.size())
            return code(arguments.at(i + 1), language);
        if (argument.startsWith(QLatin1String("--lang=")))
            return code(argument.mid(7), language);
    }
    return false;
}

Language chooseLanguage(const QStringList& arguments, const QString& setting, const LanguageEnvironment& environment)
{
    Language language = Language::English;
    if (languageFromArguments(arguments, &language) || code(setting, &language))
        return language;
    // gettext's order: LC_ALL, then LC_MESSAGES, then LANG name the locale;
    // LANGUAGE lists the preferred languages, except in the C locale.
    QString locale = environment.lcAll;
    if (locale.isEmpty())
        locale = environment.lcMessages;
    if (locale.isEmpty())
        locale = environment.lang;
    if (locale.isEmpty() || locale == QLatin1String("C") || locale.startsWith(QLatin1String("C."))
        || locale == QLatin1String("POSIX"))
        return Language::English;
    // Only the first entry counts: LANG=en_US.UTF-8 with LANGUAGE=de:en gives German, while
    // LANGUAGE=fr:de gives English. An empty first entry falls back to the locale.
    const QString preferred = environment.language.section(':', 0, 0);
    return isGerman(preferred.isEmpty() ? locale : preferred) ? Language::German : Language::English;
}

QString languageCode(Language language)
{
    return language == Language::German ? QStringLiteral("de") : QStringLiteral("en");
}

void useLanguage(Language language, bool fromCommandLine)
{
    // Stored before the early return, so that "--lang en" is remembered although English is
    // already current.
    chosenOnCommandLine = fromCommandLine;
    if (language == current)
        return;
    current = language;
    display::setStyle(language == Language::German ? display::Style::German : display::Style::English);
    if (ours) {
        QCoreApplication::removeTranslator(ours.get());
        ours.reset();
    }
    if (qts) {
        QCoreApplication::removeTranslator(qts.get());
        qts.reset();
    }
    if (language == Language::English)
        return;
    ours = std::make_unique<QTranslator>();
    if (ours->load(QStringLiteral(":/i18n/ruz_de.qm")))
        QCoreApplication::installTranslator(ours.get());
    // Qt asks the translator installed last first, so its own catalogue comes before ours. One
    // that fails to load stays allocated but is not installed.
    qts = std::make_unique<QTranslator>();
    if (qts->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qts.get());
}

Language currentLanguage()
{
    return current;
}

void useChosenLanguage(const QStringList& arguments, const QString& setting)
{
    // Only the returned bool matters here: it tells whether --lang made the choice.
    Language ignored;
    useLanguage(chooseLanguage(arguments, setting, LanguageEnvironment::current()),
                languageFromArguments(arguments, &ignored));
}

QStringList languageArguments()
{
    if (!chosenOnCommandLine)
        return {};
    return {QStringLiteral("--lang"), languageCode(current)};
}

}  // namespace ruz::ui
