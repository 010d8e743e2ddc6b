#pragma once
// The words after `ruzdb COMMAND DIR`: the names a command takes right after
// DIR, then its options (`--keep N`) and flags (`--all`). One parser for every
// command, from the command's own list of what it takes.

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <utility>

namespace ruzdb {

struct Option {
    enum class Takes { Nothing, Value, Values };  // a flag, one value, a value each time it is given
    QString name;  // "--keep"
    Takes takes;
};

inline Option flag(const QString& name)
{
    return {name, Option::Takes::Nothing};
}
inline Option value(const QString& name)
{
    return {name, Option::Takes::Value};
}
inline Option values(const QString& name)
{
    return {name, Option::Takes::Values};
}

// What a command takes after DIR, in this order: the names it needs, the
// names it may be given, the options.
struct ArgumentSpec {
    QStringList needed = {};  // {"FILE"}
    QStringList optional = {};  // {"COPY"}
    QList<Option> options = {};
};

class Arguments {
public:
    // The words of command as spec reads them, or the sentence that says what
    // is wrong with them.
    static std::pair<std::optional<Arguments>, QString> parse(const QString& command, const ArgumentSpec& spec,
                                                              const QStringList& words);

    // The name given at position index after DIR; empty when it was not given.
    QString positional(qsizetype index) const { return m_positionals.value(index); }
    bool has(const QString& flagOrOption) const;
    // The value of an option given once; empty when it was not given.
    QString valueOf(const QString& option) const;
    // The values of the options named, in the order they were given.
    QStringList valuesOf(std::initializer_list<QString> options) const;

private:
    QStringList m_positionals;
    QList<std::pair<QString, QString>> m_options;  // name and value (empty for a flag), as given
};

}  // namespace ruzdb
