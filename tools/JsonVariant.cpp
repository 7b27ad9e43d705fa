#include "JsonVariant.h"

#include "platform/text/NumberFormat.h"

#include <QScopedValueRollback>

#include <cmath>
#include <limits>
#include <vector>

namespace jsonvariant {

using automation::Variant;
using automation::VarType;

namespace {

[[noreturn]] void fail(const QString& why)
{
    throw automation::Error(automation::ErrorNumber::TypeMismatch, QStringLiteral("tesmarn-call"),
                            QStringLiteral("Malformed JSON value: ") + why);
}

// A small recursive-descent reader: unlike a generic JSON library it keeps
// "1" (a Long) apart from "1.0" (a Double).
class Reader
{
public:
    explicit Reader(const QString& text) : m_text(text) {}

    Variant document()
    {
        Variant v = value();
        skipBlanks();
        if (m_pos != m_text.size())
            fail(QStringLiteral("text after the value"));
        return v;
    }

private:
    // An object's member names and values lie at the same positions: a
    // vector may hold the type it is part of, a pair may not.
    struct Node
    {
        enum Kind { Scalar, List, Object } kind = Scalar;
        Variant scalar;
        std::vector<Node> items;
        std::vector<QString> keys;
        std::vector<Node> values;
    };

    // Far deeper than any value of the library (an array of arrays at most),
    // far shallower than what would exhaust the stack.
    static constexpr int kMaxDepth = 64;

    Variant value() { return toVariant(node()); }

    Node node()
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            fail(QStringLiteral("unexpected end"));
        const QChar c = m_text.at(m_pos);
        if ((c == QLatin1Char('[') || c == QLatin1Char('{')) && m_depth == kMaxDepth)
            fail(QStringLiteral("nested deeper than %1 levels").arg(kMaxDepth));
        const QScopedValueRollback<int> nested(m_depth, m_depth + 1);
        Node n;
        if (c == QLatin1Char('"')) {
            n.scalar = Variant(string());
        } else if (c == QLatin1Char('[')) {
            n.kind = Node::List;
            ++m_pos;
            skipBlanks();
            if (peek(']')) {
                ++m_pos;
                return n;
            }
            for (;;) {
                n.items.push_back(node());
                skipBlanks();
                if (peek(',')) {
                    ++m_pos;
                    continue;
                }
                expect(']');
                break;
            }
        } else if (c == QLatin1Char('{')) {
            n.kind = Node::Object;
            ++m_pos;
            skipBlanks();
            if (peek('}')) {
                ++m_pos;
                return n;
            }
            for (;;) {
                skipBlanks();
                const QString key = string();
                skipBlanks();
                expect(':');
                n.keys.push_back(key);
                n.values.push_back(node());
                skipBlanks();
                if (peek(',')) {
                    ++m_pos;
                    continue;
                }
                expect('}');
                break;
            }
        } else if (m_text.mid(m_pos, 4) == QLatin1String("true")) {
            m_pos += 4;
            n.scalar = Variant(true);
        } else if (m_text.mid(m_pos, 5) == QLatin1String("false")) {
            m_pos += 5;
            n.scalar = Variant(false);
        } else if (m_text.mid(m_pos, 4) == QLatin1String("null")) {
            m_pos += 4;
            n.scalar = Variant::null();
        } else {
            n.scalar = number();
        }
        return n;
    }

    Variant number()
    {
        const qsizetype start = m_pos;
        bool fraction = false;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+')) {
                ++m_pos;
            } else if (c == QLatin1Char('.') || c == QLatin1Char('e') || c == QLatin1Char('E')) {
                fraction = true;
                ++m_pos;
            } else {
                break;
            }
        }
        const QString digits = m_text.mid(start, m_pos - start);
        bool ok = false;
        const double d = digits.toDouble(&ok);
        if (!ok || digits.isEmpty())
            fail(QStringLiteral("bad number '%1'").arg(digits));
        if (!fraction && d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max())
            return Variant(std::int32_t(d));
        return Variant(d);
    }

    QString string()
    {
        expect('"');
        QString out;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            if (c == QLatin1Char('"'))
                return out;
            if (c != QLatin1Char('\\')) {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size())
                break;
            const QChar e = m_text.at(m_pos++);
            switch (e.unicode()) {
            case 'n': out += QLatin1Char('\n'); break;
            case 'r': out += QLatin1Char('\r'); break;
            case 't': out += QLatin1Char('\t'); break;
            case 'b': out += QLatin1Char('\b'); break;
            case 'f': out += QLatin1Char('\f'); break;
            case 'u': {
                bool ok = false;
                const ushort code = m_text.mid(m_pos, 4).toUShort(&ok, 16);
                if (!ok)
                    fail(QStringLiteral("bad \\u escape"));
                out += QChar(code);
                m_pos += 4;
                break;
            }
            default: out += e; break;
            }
        }
        fail(QStringLiteral("unterminated string"));
    }

    Variant toVariant(const Node& n)
    {
        switch (n.kind) {
        case Node::Scalar:
            return n.scalar;
        case Node::List: {
            Variant array = Variant::array(0, int(n.items.size()) - 1);
            for (std::size_t i = 0; i < n.items.size(); ++i)
                array.at(int(i)) = toVariant(n.items[i]);
            return array;
        }
        case Node::Object:
            return fromObject(n);
        }
        return Variant();
    }

    const Node* member(const Node& n, const char* name)
    {
        for (std::size_t i = 0; i < n.keys.size(); ++i) {
            if (n.keys[i] == QLatin1String(name))
                return &n.values[i];
        }
        return nullptr;
    }

    qint64 whole(const Node* n, double low, double high)
    {
        if (!n || n->kind != Node::Scalar || !n->scalar.isNumeric())
            fail(QStringLiteral("a number was expected"));
        const double d = n->scalar.toDouble();
        if (d != std::trunc(d) || d < low || d > high)
            fail(QStringLiteral("number out of range"));
        return qint64(d);
    }

    Variant fromObject(const Node& n)
    {
        if (member(n, "empty"))
            return Variant();
        if (const Node* v = member(n, "int"))
            return Variant(std::int16_t(whole(v, -32768, 32767)));
        if (const Node* v = member(n, "long"))
            return Variant(std::int32_t(whole(v, -2147483648.0, 2147483647.0)));
        if (const Node* v = member(n, "byte"))
            return Variant::fromByte(std::uint8_t(whole(v, 0, 255)));
        if (const Node* v = member(n, "double")) {
            if (v->kind != Node::Scalar || !v->scalar.isNumeric())
                fail(QStringLiteral("a number was expected"));
            return Variant(v->scalar.toDouble());
        }
        const Node* lbounds = member(n, "lbounds");
        const Node* cells = member(n, "cells");
        if (!lbounds || !cells || lbounds->kind != Node::List || cells->kind != Node::List)
            fail(QStringLiteral("unknown object form"));
        if (lbounds->items.size() == 1) {
            const int lb = int(whole(&lbounds->items[0], -1e9, 1e9));
            Variant array = Variant::array(lb, lb + int(cells->items.size()) - 1);
            for (std::size_t i = 0; i < cells->items.size(); ++i)
                array.at(lb + int(i)) = toVariant(cells->items[i]);
            return array;
        }
        if (lbounds->items.size() != 2)
            fail(QStringLiteral("lbounds takes one or two numbers"));
        const int lb1 = int(whole(&lbounds->items[0], -1e9, 1e9));
        const int lb2 = int(whole(&lbounds->items[1], -1e9, 1e9));
        const std::size_t outer = cells->items.size();
        const std::size_t inner = outer ? cells->items[0].items.size() : 0;
        Variant array = Variant::array(lb1, lb1 + int(outer) - 1, lb2, lb2 + int(inner) - 1);
        for (std::size_t i = 0; i < outer; ++i) {
            const Node& row = cells->items[i];
            if (row.kind != Node::List || row.items.size() != inner)
                fail(QStringLiteral("cells must be a rectangle"));
            for (std::size_t j = 0; j < inner; ++j)
                array.at(lb1 + int(i), lb2 + int(j)) = toVariant(row.items[j]);
        }
        return array;
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    bool peek(char c) const { return m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(c); }
    void expect(char c)
    {
        if (!peek(c))
            fail(QStringLiteral("'%1' expected").arg(QLatin1Char(c)));
        ++m_pos;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

QString bounds(const Variant& array, bool upper)
{
    QStringList parts;
    for (int d = 1; d <= array.dimensions(); ++d)
        parts << QString::number(upper ? array.ubound(d) : array.lbound(d));
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

Variant parse(const QString& text)
{
    return Reader(text).document();
}

QString quote(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

QString print(const Variant& value)
{
    switch (value.type()) {
    case VarType::Empty: return QStringLiteral("{\"empty\":true}");
    case VarType::Null: return QStringLiteral("null");
    case VarType::Boolean: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return QString::number(value.toLong());
    case VarType::Double: return text::numberText(value.toDouble());
    case VarType::Date:
    case VarType::String: return quote(value.toString());
    case VarType::Array: break;
    }
    if (value.dimensions() == 1) {
        QStringList cells;
        for (int i = value.lbound(1); i <= value.ubound(1); ++i)
            cells << print(value.at(i));
        const QString list = QLatin1Char('[') + cells.join(QLatin1Char(',')) + QLatin1Char(']');
        if (value.lbound(1) == 0)
            return list;
        return QStringLiteral("{\"lbounds\":%1,\"ubounds\":%2,\"cells\":%3}")
            .arg(bounds(value, false), bounds(value, true), list);
    }
    QStringList rows;
    for (int i = value.lbound(1); i <= value.ubound(1); ++i) {
        QStringList cells;
        for (int j = value.lbound(2); j <= value.ubound(2); ++j)
            cells << print(value.at(i, j));
        rows << QLatin1Char('[') + cells.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return QStringLiteral("{\"lbounds\":%1,\"ubounds\":%2,\"cells\":[%3]}")
        .arg(bounds(value, false), bounds(value, true), rows.join(QLatin1Char(',')));
}

} // namespace jsonvariant
