#pragma once
// The language the windows speak: English (the texts as written in the code)
// or German (translations/ruz_de.ts, built into the program), with Qt's own
// catalogue for its dialog buttons.

#include <QString>
#include <QStringList>

namespace ruz::ui {

enum class Language { English, German };

// What the process environment says about the user's language (the POSIX
// variables, in gettext's order of precedence); tests give their own.
struct LanguageEnvironment {
    QString language;  // LANGUAGE: a list such as "de_DE:en", read only when a locale is set
    QString lcAll;  // LC_ALL
    QString lcMessages;  // LC_MESSAGES
    QString lang;  // LANG

    static LanguageEnvironment current();
};

// The first of: --lang de|en (also --lang=de); the setting ("de" or "en",
// empty or anything else: follow the system); the system's language. German
// when the system's language is German, English otherwise.
Language chooseLanguage(const QStringList& arguments, const QString& setting, const LanguageEnvironment& environment);
// The language --lang names, if it names one.
bool languageFromArguments(const QStringList& arguments, Language* language);

// "de" or "en": what --lang and the setting take.
QString languageCode(Language language);

// Puts the language into effect for the application (before the first window):
// German installs our catalogue and Qt's own (a missing Qt catalogue only
// leaves Qt's buttons in English). `fromCommandLine` tells whether it was
// chosen by --lang, which programs we start then get as well.
void useLanguage(Language language, bool fromCommandLine = false);
Language currentLanguage();
// The language chosen from the process's arguments and environment and the
// setting, put into effect.
void useChosenLanguage(const QStringList& arguments, const QString& setting);

// The arguments that carry the language chosen on the command line to another
// program of ours (ruz to tablemend and back); empty when the language came
// from the setting or the system, which the other program reads the same way.
QStringList languageArguments();

}  // namespace ruz::ui
