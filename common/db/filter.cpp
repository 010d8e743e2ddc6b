#include "filter.h"

#include "schema.h"

#include <algorithm>

namespace ruz::db {

namespace {

// A filter accepted here must run, within SQLite's limits and with room for
// the conditions the dataset puts around it (" AND (...)").
// Filters written by the windows nest two or three levels deep. Each group
// that stays in the SQL holds up to five entries of SQLite's parser stack
// ("a OR b AND (") of 100 in all: 19 such groups no longer prepare. The limit
// also keeps the recursive parser here off the end of its own stack.
constexpr int maxNestingDepth = 10;
// Each comparison is a level of the AND/OR chain SQLite builds and a bound
// value: SQLite refuses expressions deeper than 1000 and more than 999 values.
constexpr int maxComparisons = 200;

struct Token {
    enum Kind { Name, Text, Number, Operator, Open, Close, End } kind;
    QString text;
    int position;  // 1-based character position, for messages
};

class Parser {
public:
    Parser(const QString& text, const TableDef& table) : m_text(text), m_table(table) { advance(); }

    SqlCondition parse()
    {
        Part whole = expression();
        if (m_token.kind != Token::End)
            fail(QStringLiteral("unexpected \"%1\"").arg(m_token.text));
        return {whole.sql, whole.values};
    }

private:
    // A piece of the condition: its SQL and the values its ? stand for.
    struct Part {
        QString sql;
        QVariantList values;
        bool operator==(const Part& other) const { return sql == other.sql && values == other.values; }
    };
    using Term = QList<Part>;  // factors joined by AND

    [[noreturn]] void fail(const QString& what) const
    {
        // One arg() for all: a "%1" typed into the filter stays text.
        throw DbError(DbError::Kind::BadFilter, QStringLiteral("The filter \"%1\" cannot be read: %2 at character %3.")
                                                    .arg(m_text, what, QString::number(m_token.position)));
    }

    bool atKeyword(const char* word) const
    {
        return m_token.kind == Token::Name && m_token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    static Part joined(const Term& factors, const QString& glue)
    {
        Part part;
        QStringList sql;
        for (const Part& factor : factors) {
            sql << factor.sql;
            part.values << factor.values;
        }
        part.sql = sql.join(glue);
        return part;
    }

    QList<Term> alternatives()
    {
        QList<Term> terms{term()};
        while (atKeyword("or")) {
            advance();
            terms << term();
        }
        return terms;
    }

    Part expression() { return combined(alternatives()); }

    // "(a and b) or (a and c)" is read as "a and (b or c)": the same rows,
    // but the database can then walk the index of a in its order instead of
    // gathering and sorting.
    static Part combined(const QList<Term>& terms)
    {
        if (terms.size() == 1)
            return joined(terms.first(), " AND ");
        Term common;
        for (const Part& factor : terms.first())
            if (std::all_of(terms.begin(), terms.end(), [&](const Term& t) { return t.contains(factor); }))
                common << factor;
        QList<Part> rests;
        for (const Term& t : terms) {
            Term rest;
            for (const Part& factor : t)
                if (!common.contains(factor))
                    rest << factor;
            if (rest.isEmpty())  // a or (a and b) is a
                return joined(common, " AND ");
            rests << joined(rest, " AND ");
        }
        Part either = joined(rests, " OR ");
        if (common.isEmpty())
            return either;
        either.sql = '(' + either.sql + ')';
        common << either;
        return joined(common, " AND ");
    }

    Term term()
    {
        Term factors = factor();
        while (atKeyword("and")) {
            advance();
            factors << factor();
        }
        return factors;
    }

    // A comparison, or an expression in parentheses; an AND list in
    // parentheses joins the AND list around it.
    Term factor()
    {
        if (m_token.kind != Token::Open)
            return {comparison()};
        if (m_depth == maxNestingDepth)
            fail(QStringLiteral("parentheses nest more than %1 deep").arg(maxNestingDepth));
        advance();
        ++m_depth;
        const QList<Term> inner = alternatives();
        --m_depth;
        if (m_token.kind != Token::Close)
            fail(QStringLiteral("a closing parenthesis is missing"));
        advance();
        if (inner.size() == 1)
            return inner.first();
        Part grouped = combined(inner);
        grouped.sql = '(' + grouped.sql + ')';
        return {grouped};
    }

    Part comparison()
    {
        if (++m_comparisons > maxComparisons)
            fail(QStringLiteral("more than %1 comparisons").arg(maxComparisons));
        if (m_token.kind != Token::Name || atKeyword("and") || atKeyword("or") || atKeyword("null"))
            fail(m_token.kind == Token::End
                     ? QStringLiteral("a column name is missing")
                     : QStringLiteral("a column name is expected instead of \"%1\"").arg(m_token.text));
        const int index = m_table.columnIndex(m_token.text);
        if (index < 0)
            throw DbError(DbError::Kind::UnknownColumn,
                          QStringLiteral("The filter \"%1\" names the column %2, which table %3 does not have.")
                              .arg(m_text, m_token.text, m_table.name));
        const Column& def = m_table.columns[size_t(index)];
        const QString column = quoteName(def.name);
        advance();

        if (m_token.kind != Token::Operator)
            fail(QStringLiteral("a comparison (=, <>, <, >) is expected"));
        const QString op = m_token.text;
        advance();

        // A column without value is stored as NULL; empty text and null mean the same.
        const bool noValue = atKeyword("null") || (m_token.kind == Token::Text && m_token.text.isEmpty());
        if (noValue) {
            if (op != QLatin1String("=") && op != QLatin1String("<>"))
                fail(QStringLiteral("an empty value can only be compared with = or <>"));
            advance();
            return {column + (op == QLatin1String("=") ? " IS NULL" : " IS NOT NULL"), {}};
        }
        QVariant value;
        if (m_token.kind == Token::Text)
            value = m_token.text;
        else if (m_token.kind == Token::Number)
            value = number();
        else
            fail(m_token.kind == Token::End ? QStringLiteral("a value is missing")
                                            : QStringLiteral("a value in single quotes is expected"));
        advance();
        return {column + ' ' + op + " ?" + comparisonCollation(def), {value}};
    }

    qint64 number() const
    {
        bool ok = false;
        const qint64 value = m_token.text.toLongLong(&ok);
        if (!ok)
            fail(QStringLiteral("the number %1 is too large").arg(m_token.text));
        return value;
    }

    // Digits of the filter syntax: 0 to 9 only, not the digits of other scripts.
    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

    void advance()
    {
        const int length = int(m_text.size());
        while (m_at < length && m_text[m_at].isSpace())
            ++m_at;
        m_token = {Token::End, QString(), m_at + 1};
        if (m_at >= length)
            return;
        const QChar c = m_text[m_at];
        if (c == '(' || c == ')') {
            m_token.kind = c == '(' ? Token::Open : Token::Close;
            m_token.text = c;
            ++m_at;
        } else if (c == '=' || c == '<' || c == '>') {
            m_token.kind = Token::Operator;
            m_token.text = c;
            ++m_at;
            if (m_at < length && c == '<' && (m_text[m_at] == '>' || m_text[m_at] == '='))
                m_token.text += m_text[m_at++];
            else if (m_at < length && c == '>' && m_text[m_at] == '=')
                m_token.text += m_text[m_at++];
        } else if (c == '\'') {
            m_token.kind = Token::Text;
            ++m_at;
            for (;;) {
                if (m_at >= length)
                    fail(QStringLiteral("a closing quote is missing"));
                if (m_text[m_at] == '\'') {
                    if (m_at + 1 < length && m_text[m_at + 1] == '\'') {
                        m_token.text += '\'';
                        m_at += 2;
                        continue;
                    }
                    ++m_at;
                    break;
                }
                m_token.text += m_text[m_at++];
            }
        } else if (isDigit(c) || (c == '-' && m_at + 1 < length && isDigit(m_text[m_at + 1]))) {
            m_token.kind = Token::Number;
            m_token.text = c;
            ++m_at;
            while (m_at < length && isDigit(m_text[m_at]))
                m_token.text += m_text[m_at++];
        } else if (c.isLetter() || c == '_') {
            m_token.kind = Token::Name;
            while (m_at < length && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == '_'))
                m_token.text += m_text[m_at++];
        } else {
            m_token.text = c;
            fail(QStringLiteral("the character \"%1\" is not understood").arg(c));
        }
    }

    const QString& m_text;
    const TableDef& m_table;
    int m_at = 0;
    int m_depth = 0;  // parentheses open around the current token
    int m_comparisons = 0;
    Token m_token{Token::End, QString(), 1};
};

}  // namespace

QString quotedValue(const QString& value)
{
    QString quoted = value;
    quoted.replace('\'', QLatin1String("''"));
    return '\'' + quoted + '\'';
}

SqlCondition compileFilter(const QString& text, const TableDef& table)
{
    if (text.trimmed().isEmpty())
        return {};
    return Parser(text, table).parse();
}

}  // namespace ruz::db
