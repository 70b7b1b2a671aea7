// The windows' statements are written for the Jet engine. A few of its habits mean something
// else, or nothing, to SQLite; this file rewrites exactly those, token by token, and never
// looks inside a string literal: a candidate's typed text may well read "DELETE * from".
#include "runtime/Database.h"

#include <QDate>
#include <QTime>

#include <optional>
#include <vector>

namespace rt {

namespace {

enum class Kind { Space, Word, Number, Literal, Ident, Op, Other };

struct Token {
    Kind kind;
    QString text;
    // A number glued to the word after it ("12and"): Jet reads two tokens, SQLite one bad one.
    bool gluedToWord = false;
};

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Two-digit years follow the engine's window: 00-29 are this century, 30-99 the last.
int fullYear(int year, int digits)
{
    if (digits > 2) return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

std::optional<QDate> parseJetDate(const QString& text)
{
    const QStringList us = text.split(u'/');
    if (us.size() == 3) {
        bool okM = false, okD = false, okY = false;
        const int m = us[0].toInt(&okM), d = us[1].toInt(&okD), y = us[2].toInt(&okY);
        const int yDigits = us[2].size();
        if (!okM || !okD || !okY || (yDigits != 2 && yDigits != 4) || us[0].size() > 2 || us[1].size() > 2)
            return std::nullopt;
        const QDate date(fullYear(y, yDigits), m, d);
        if (date.isValid()) return date;
        return std::nullopt;
    }
    const QDate iso = QDate::fromString(text, Qt::ISODate);
    if (text.size() == 10 && iso.isValid()) return iso;
    return std::nullopt;
}

// "9:07:33", "09:07", "9:07:33 PM" (the suffix may also be glued on: "9:07:33PM").
std::optional<QTime> parseJetTime(QString text)
{
    text = text.trimmed();
    int addHours = -1;  // -1: 24-hour clock
    const QString upper = text.toUpper();
    if (upper.endsWith(u"AM") || upper.endsWith(u"PM")) {
        addHours = upper.endsWith(u"PM") ? 12 : 0;
        text = text.left(text.size() - 2).trimmed();
    }
    const QStringList parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    int values[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok || parts[i].isEmpty() || parts[i].size() > 2) return std::nullopt;
    }
    int h = values[0];
    if (addHours >= 0) {
        if (h < 1 || h > 12) return std::nullopt;
        h = (h % 12) + addHours;
    }
    const QTime time(h, values[1], values[2]);
    if (time.isValid()) return time;
    return std::nullopt;
}

// The text between the two "#" as an SQL text literal in ISO-8601 form.
std::optional<QString> jetDateTimeLiteral(const QString& inner)
{
    const QString body = inner.trimmed();
    if (body.isEmpty()) return std::nullopt;
    if (body.contains(u':') && !body.contains(u'/') && !body.contains(u'-')) {
        if (auto t = parseJetTime(body)) return u'\'' + t->toString(u"HH:mm:ss") + u'\'';
        return std::nullopt;
    }
    const int blank = body.indexOf(u' ');
    const QString datePart = blank < 0 ? body : body.left(blank);
    auto d = parseJetDate(datePart);
    if (!d) return std::nullopt;
    if (blank < 0) return u'\'' + d->toString(u"yyyy-MM-dd") + u'\'';
    auto t = parseJetTime(body.mid(blank + 1));
    if (!t) return std::nullopt;
    return u'\'' + d->toString(u"yyyy-MM-dd") + u' ' + t->toString(u"HH:mm:ss") + u'\'';
}

// One pass over the text; every branch consumes at least one character.
std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace()) ++i;
            out.push_back({Kind::Space, s.mid(start, i - start)});
        } else if (c == u'\'') {
            // A literal runs to the quote that is not doubled; an unclosed one runs to the end
            // and is left for the engine to refuse.
            ++i;
            while (i < n) {
                if (s[i] == u'\'') {
                    if (i + 1 < n && s[i + 1] == u'\'') { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            out.push_back({Kind::Literal, s.mid(start, i - start)});
        } else if (c == u'"') {
            ++i;
            while (i < n) {
                if (s[i] == u'"') {
                    if (i + 1 < n && s[i + 1] == u'"') { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            out.push_back({Kind::Ident, s.mid(start, i - start)});
        } else if (c == u'[') {
            const int close = s.indexOf(u']', i + 1);
            if (close < 0) {
                out.push_back({Kind::Other, s.mid(i)});
                i = n;
            } else {
                QString name = s.mid(i + 1, close - i - 1);
                name.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                out.push_back({Kind::Ident, u'"' + name + u'"'});
                i = close + 1;
            }
        } else if (c == u'#') {
            const int close = s.indexOf(u'#', i + 1);
            const QString inner = close < 0 ? QString() : s.mid(i + 1, close - i - 1);
            auto literal = close < 0 ? std::nullopt : jetDateTimeLiteral(inner);
            if (!literal) {
                const QString shown = close < 0 ? s.mid(i) : s.mid(i, close - i + 1);
                throw RtError(err::BadDateLiteral,
                              QStringLiteral("Syntax error in date in query expression '%1'.").arg(shown));
            }
            out.push_back({Kind::Literal, *literal});
            i = close + 1;
        } else if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(s[i + 1]))) {
            while (i < n && isDigit(s[i])) ++i;
            if (i < n && s[i] == u'.') {
                ++i;
                while (i < n && isDigit(s[i])) ++i;
            }
            if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                int j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
                if (j < n && isDigit(s[j])) {
                    i = j;
                    while (i < n && isDigit(s[i])) ++i;
                }
            }
            Token t{Kind::Number, s.mid(start, i - start)};
            t.gluedToWord = i < n && isWordStart(s[i]);
            out.push_back(t);
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s[i])) ++i;
            out.push_back({Kind::Word, s.mid(start, i - start)});
        } else if ((c == u'<' || c == u'>' || c == u'!') && i + 1 < n &&
                   (s[i + 1] == u'=' || (c == u'<' && s[i + 1] == u'>'))) {
            i += 2;
            out.push_back({Kind::Op, s.mid(start, 2)});
        } else {
            ++i;
            out.push_back({Kind::Op, s.mid(start, 1)});
        }
    }
    return out;
}

bool isWord(const Token& t, const char* word)
{
    return t.kind == Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Index of the next token that is not blank, or tokens.size().
size_t nextSignificant(const std::vector<Token>& tokens, size_t from)
{
    while (from < tokens.size() && tokens[from].kind == Kind::Space) ++from;
    return from;
}

}  // namespace

QString jetToSqlite(const QString& jetSql)
{
    const std::vector<Token> tokens = tokenize(jetSql);
    QString out;
    out.reserve(jetSql.size() + 16);

    // Inside "SET a = Null, b = Null" an "=" assigns; everywhere else (WHERE, ON, HAVING) it
    // compares, and a comparison with Null must be spelled IS [NOT] NULL to select anything.
    bool inSetList = false;
    const Token* prevSignificant = nullptr;

    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        const bool qualified = prevSignificant && prevSignificant->kind == Kind::Op && prevSignificant->text == u".";
        const size_t next = nextSignificant(tokens, i + 1);
        const bool qualifier = next < tokens.size() && tokens[next].kind == Kind::Op && tokens[next].text == u".";

        switch (t.kind) {
        case Kind::Word:
            if (isWord(t, "SET")) inSetList = true;
            else if (isWord(t, "WHERE") || isWord(t, "SELECT") || isWord(t, "FROM") || isWord(t, "ON")) inSetList = false;

            if (isWord(t, "DELETE") && next < tokens.size() && tokens[next].kind == Kind::Op && tokens[next].text == u"*") {
                const size_t afterStar = nextSignificant(tokens, next + 1);
                if (afterStar < tokens.size() && isWord(tokens[afterStar], "FROM")) {
                    out += t.text;
                    out += u' ';
                    prevSignificant = &t;
                    i = afterStar - 1;  // resume at FROM
                    continue;
                }
            }
            if (isWord(t, "Index")) {
                // A keyword to SQLite, a column name to these tables.
                out += u'"' + t.text + u'"';
            } else if (!qualified && !qualifier && (isWord(t, "True") || isWord(t, "Yes"))) {
                out += u'1';
            } else if (!qualified && !qualifier && (isWord(t, "False") || isWord(t, "No"))) {
                out += u'0';
            } else {
                out += t.text;
            }
            break;
        case Kind::Number:
            out += t.text;
            if (t.gluedToWord) out += u' ';
            break;
        case Kind::Op:
            if (!inSetList && (t.text == u"=" || t.text == u"<>" || t.text == u"!=") && next < tokens.size() &&
                isWord(tokens[next], "NULL")) {
                const bool spaceBefore = !out.isEmpty() && out.back().isSpace();
                const bool spaceAfter = i + 1 < tokens.size() && tokens[i + 1].kind == Kind::Space;
                if (!spaceBefore) out += u' ';
                out += t.text == u"=" ? QStringLiteral("IS") : QStringLiteral("IS NOT");
                if (!spaceAfter) out += u' ';
            } else {
                out += t.text;
            }
            break;
        case Kind::Space:
        case Kind::Literal:
        case Kind::Ident:
        case Kind::Other:
            out += t.text;
            break;
        }
        if (t.kind != Kind::Space) prevSignificant = &t;
    }
    return out;
}

}  // namespace rt
