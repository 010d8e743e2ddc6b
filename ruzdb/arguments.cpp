/*
 * Sorts a command's words into names and options, and stops at the first word that does not fit,
 * with a sentence saying why. parse() fills both lists in the order given, and the other methods
 * only search the list of options. Option names must match exactly.
 */
#include "arguments.h"

#include <algorithm>

namespace ruzdb {

std::pair<std::optional<Arguments>, QString> Arguments::parse(const QString& command, const ArgumentSpec& spec,
                                                              const QStringList& words)
{
    const auto optionNamed = [&](const QString& word) {
        return std::find_if(spec.options.begin(), spec.options.end(),
                            [&](const Option& one) { return one.name == word; });
    };
    const auto refused = [](const QString& why) {
        return std::pair<std::optional<Arguments>, QString>{std::nullopt, why};
    };
    Arguments arguments;
    qsizetype i = 0;
    // The names come first: a word where a name goes is the name, even when it starts with --.
    const qsizetype names = spec.needed.size() + spec.optional.size();
    for (; i < words.size() && arguments.m_positionals.size() < names; ++i) {
        // With FILE needed and COPY optional, "x --keep 5" ends the names at a known --keep and
        // leaves COPY out. While FILE is still missing, --keep itself would become FILE.
        if (arguments.m_positionals.size() >= spec.needed.size() && optionNamed(words[i]) != spec.options.end())
            break;  // an option in place of a name that may be left out
        arguments.m_positionals << words[i];
    }
    // Names fill up from the left, so mid() gives just those still missing.
    if (arguments.m_positionals.size() < spec.needed.size())
        return refused(QStringLiteral("The command %1 needs %2 after DIR.")
                           .arg(command, spec.needed.mid(arguments.m_positionals.size()).join(' ')));
    for (; i < words.size(); ++i) {
        const QString& word = words[i];
        const auto option = optionNamed(word);
        if (option == spec.options.end()) {
            if (word.startsWith(QLatin1String("--")))
                return refused(QStringLiteral("The command %1 has no option %2.").arg(command, word));
            return refused(QStringLiteral("The command %1 does not know what to do with \"%2\".").arg(command, word));
        }
        // Flags and single values may not repeat; only Takes::Values may.
        if (option->takes != Option::Takes::Values && arguments.has(word))
            return refused(QStringLiteral("The option %1 can be given only once.").arg(word));
        QString given;
        if (option->takes != Option::Takes::Nothing) {
            // Moves on to the value, which is taken as it stands, even when it looks like an
            // option.
            if (++i >= words.size())
                return refused(QStringLiteral("The option %1 needs a value.").arg(word));
            given = words[i];
        }
        arguments.m_options.append({word, given});
    }
    return {arguments, {}};
}

bool Arguments::has(const QString& flagOrOption) const
{
    return std::any_of(m_options.begin(), m_options.end(), [&](const auto& one) { return one.first == flagOrOption; });
}

QString Arguments::valueOf(const QString& option) const
{
    // An option given with an empty value looks the same here as one not given; has() tells them
    // apart.
    const QStringList given = valuesOf({option});
    return given.isEmpty() ? QString() : given.first();
}

QStringList Arguments::valuesOf(std::initializer_list<QString> options) const
{
    QStringList given;
    // The outer loop runs over the words given, so their order decides, not the order of the names
    // asked for.
    for (const auto& [name, value] : m_options)
        if (std::find(options.begin(), options.end(), name) != options.end())
            given << value;
    return given;
}

}  // namespace ruzdb
