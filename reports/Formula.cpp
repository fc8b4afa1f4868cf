/*
 * Turns the text of a report formula into a tree and works that tree out against a scope that
 * supplies field values and other formulas. Formula::parse hands the text to a Parser, which first
 * cuts it into tokens and then descends one method per precedence level, from parseIf down to
 * parsePrimary, building FormulaNode objects. Formula::evaluate walks the tree with eval, which
 * picks a helper by node kind and passes FormulaValue results upwards. The first fault ends either
 * stage: a false or null result travels up, with the message already written. A null operand is no
 * fault: conditions and comparisons take it as false, and + gives Null.
 */
#include "reports/Formula.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace qz {

// ---------------------------------------------------------------------------------------
// Values

FormulaValue FormulaValue::boolean(bool value)
{
    FormulaValue v;
    v.m_type = Type::Boolean;
    // A Boolean shares m_number with the numbers as 1 or 0. The type decides which reading is
    // allowed: toNumber gives 0 for a Boolean, even a true one.
    v.m_number = value ? 1 : 0;
    return v;
}

FormulaValue FormulaValue::number(double value)
{
    FormulaValue v;
    v.m_type = Type::Number;
    v.m_number = value;
    return v;
}

// An empty text stays a Text and is not Null, so '' = '' is true while a comparison with a null
// field is false.
FormulaValue FormulaValue::text(const QString& value)
{
    FormulaValue v;
    v.m_type = Type::Text;
    v.m_text = value;
    return v;
}

FormulaValue FormulaValue::date(const QDate& value)
{
    // An invalid date becomes Null here, so a value of type Date holds a valid date and display
    // and compareValues need not test for it.
    if (!value.isValid())
        return FormulaValue();
    FormulaValue v;
    v.m_type = Type::Date;
    v.m_date = value;
    return v;
}

FormulaValue FormulaValue::fromVariant(const QVariant& value)
{
    // A null database value may still carry a column type. It has to be caught before the switch,
    // or a null number would become 0 and a null text an empty Text.
    if (!value.isValid() || value.isNull())
        return FormulaValue();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return boolean(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        // All numeric types become double, so whole numbers beyond 2^53 may lose their last
        // digits.
        return number(value.toDouble());
    case QMetaType::QDate:
        return date(value.toDate());
    case QMetaType::QDateTime:
        // The time of day is dropped, so two moments of the same day compare as equal. An invalid
        // date and time ends as Null through date().
        return date(value.toDateTime().date());
    default:
        return text(value.toString());
    }
}

QString FormulaValue::display(const QString& format) const
{
    // The locale is fixed so that a report prints the same separators and date forms whatever the
    // regional settings of the machine.
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    switch (m_type) {
    case Type::Null:
        return QString();
    case Type::Boolean:
        return m_number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Text: {
        // A number picture also sets a text that is a plain decimal number, as the views
        // that hand out report cells as texts write them; any other text prints as it is.
        static const QRegularExpression numberPicture(QStringLiteral("^[0#,]+(\\.0+)?$"));
        bool isNumber = false;
        const double n = numberPicture.match(format).hasMatch() ? QLocale::c().toDouble(m_text, &isNumber) : 0;
        // The second call goes to the Number branch, so the recursion is one level deep: "1234.5"
        // with "#,##0.0" prints as 1,234.5. An empty format does not match the picture, so without
        // one the text stays as it is.
        return isNumber ? number(n).display(format) : m_text;
    }
    case Type::Date:
        return us.toString(m_date, format.isEmpty() ? QStringLiteral("M/d/yyyy") : format);
    case Type::Number:
        break;
    }
    int decimals;
    bool grouped = false;
    if (format.isEmpty()) {
        // Without a picture, 3 prints as 3 and 2.5 as 2.50.
        decimals = std::floor(m_number) == m_number ? 0 : 2;
    } else {
        grouped = format.contains(QLatin1Char(','));
        const qsizetype dot = format.indexOf(QLatin1Char('.'));
        // The decimals are the characters after the dot: "#,##0.0" has 7 characters with the dot
        // at index 5, so 7 - 5 - 1 = 1. A picture without a dot rounds to a whole number. The
        // count of 0 and # before the dot has no effect, so there is no padding with leading
        // zeros.
        decimals = dot < 0 ? 0 : int(format.size() - dot - 1);
    }
    QLocale locale = us;
    // The US locale groups thousands by default, so grouping has to be switched off for a picture
    // without a comma: 1234.5 gives 1234.50 with "0.00" and 1,234.50 with "#,##0.00".
    locale.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return locale.toString(m_number, 'f', decimals);
}

QString FormulaTextLiteral(const QString& value)
{
    QString doubled = value;
    // Doubling is what readText undoes: O'Neil becomes 'O''Neil' and is read back as O'Neil.
    // Undoubled, the inner apostrophe would end the literal early.
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// ---------------------------------------------------------------------------------------
// Syntax tree

struct FormulaNode {
    enum class Kind { Literal, Field, FormulaRef, Not, And, Or, Compare, Plus, If };
    Kind kind = Kind::Literal;
    FormulaValue value;
    QString table;  // Field: table; FormulaRef: formula name
    QString column; // Field: column
    QString op;     // Compare: = <> < > <= >=
    // Not keeps its single operand here and leaves right empty. Literal, Field and FormulaRef
    // leave all three links empty, which is why collectFields accepts a null node.
    std::shared_ptr<const FormulaNode> left;
    std::shared_ptr<const FormulaNode> right;
    std::shared_ptr<const FormulaNode> condition; // If: left when it holds, else right
};

namespace {

using NodePtr = std::shared_ptr<const FormulaNode>;

struct Token {
    enum class Kind { End, Literal, Field, FormulaRef, Op, LParen, RParen, And, Or, Not, If, Then, Else };
    Kind kind = Kind::End;
    QString text;
    // Besides a literal's value this carries the column of a Field token, whose table is in text;
    // parsePrimary moves both into the node.
    FormulaValue value;
    int position = 0; // 1-based
};

// Good for one run: the tokens and the position in them are never reset. A parse method that
// returns a null node has already put the reason in m_error, so its callers just pass the null on.
class Parser {
public:
    explicit Parser(const QString& text) : m_text(text) {}

    bool run(NodePtr* root, QString* error)
    {
        if (!tokenize())
            return fail(error);
        // Blanks make no tokens, so a blank text leaves the End token alone. A null root with a
        // true result is the empty formula, which evaluates to Null.
        if (m_tokens.size() == 1) { // only the end
            root->reset();
            return true;
        }
        NodePtr node = parseIf();
        if (!node)
            return fail(error);
        // The descent stops at the first token it cannot use, so leftovers must be refused here:
        // "1 2" parses the 1 and is then reported at position 3.
        if (current().kind != Token::Kind::End) {
            m_error = QStringLiteral("an operator or the end of the formula is expected at position %1")
                          .arg(current().position);
            return fail(error);
        }
        *root = node;
        return true;
    }

private:
    bool fail(QString* error)
    {
        if (error)
            *error = m_error;
        return false;
    }

    // The text's tokens, ended by an End token one place past its last character.
    bool tokenize()
    {
        int i = 0;
        const int n = int(m_text.size());
        while (i < n) {
            const QChar c = m_text[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Token t;
            t.position = i + 1;
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                i = readText(i, &t);
            } else if (c.isDigit()) {
                i = readNumber(i, &t);
            } else if (c == QLatin1Char('{')) {
                i = readReference(i, &t);
            } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
                t.kind = c == QLatin1Char('(') ? Token::Kind::LParen : Token::Kind::RParen;
                ++i;
            } else if (c == QLatin1Char('+') || c == QLatin1Char('=') || c == QLatin1Char('<')
                       || c == QLatin1Char('>')) {
                i = readOperator(i, &t);
            } else if (c.isLetter()) {
                i = readWord(i, &t);
            } else {
                m_error =
                    QStringLiteral("the character '%1' at position %2 is not allowed").arg(c, QString::number(i + 1));
                return false;
            }
            if (i < 0)
                return false;
            m_tokens.push_back(t);
        }
        // The End token lets current() be read without a bounds check. No parse method steps past
        // it, and that must stay so, since m_pos is not checked against the size.
        Token end;
        end.position = n + 1;
        m_tokens.push_back(end);
        return true;
    }

    // Each reader takes the token that begins at `i` into `t` and returns the place after
    // it, or -1 with the fault in m_error.

    // A text literal in the quote it begins with, which it holds doubled.
    int readText(int i, Token* t)
    {
        const int n = int(m_text.size());
        const QChar quote = m_text[i];
        QString value;
        int j = i + 1;
        bool closed = false;
        while (j < n) {
            if (m_text[j] == quote) {
                // A doubled quote is tested before a closing one. In '''' the second and third
                // characters give one apostrophe and the fourth closes the literal. The other kind
                // of quote needs no doubling.
                if (j + 1 < n && m_text[j + 1] == quote) {
                    value += quote;
                    j += 2;
                    continue;
                }
                closed = true;
                break;
            }
            value += m_text[j++];
        }
        if (!closed) {
            m_error = QStringLiteral("the text literal that begins at position %1 is not closed").arg(i + 1);
            return -1;
        }
        t->kind = Token::Kind::Literal;
        t->value = FormulaValue::text(value);
        return j + 1;
    }

    // A number has to begin with a digit and carries no sign: .5 and -5 are refused in tokenize,
    // at the dot and at the minus.
    int readNumber(int i, Token* t) const
    {
        const int n = int(m_text.size());
        int j = i;
        while (j < n && m_text[j].isDigit())
            ++j;
        if (j < n && m_text[j] == QLatin1Char('.')) {
            ++j;
            while (j < n && m_text[j].isDigit())
                ++j;
        }
        t->kind = Token::Kind::Literal;
        t->value = FormulaValue::number(m_text.mid(i, j - i).toDouble());
        return j;
    }

    // {table.column} or {@formula}.
    int readReference(int i, Token* t)
    {
        // The first closing brace ends the reference, so a name cannot contain one. Blanks and
        // other characters inside the braces are kept as part of the name.
        const int close = int(m_text.indexOf(QLatin1Char('}'), i));
        if (close < 0) {
            m_error = QStringLiteral("the field reference that begins at position %1 is not closed").arg(i + 1);
            return -1;
        }
        const QString inner = m_text.mid(i + 1, close - i - 1).trimmed();
        if (inner.startsWith(QLatin1Char('@'))) {
            t->kind = Token::Kind::FormulaRef;
            t->text = inner.mid(1).trimmed();
            if (t->text.isEmpty()) {
                m_error = QStringLiteral("a formula name is missing at position %1").arg(i + 1);
                return -1;
            }
        } else {
            // The first dot divides the two names, so {a.b.c} means table a and column b.c. A dot
            // at either end, or none at all, leaves a name missing and is refused.
            const qsizetype dot = inner.indexOf(QLatin1Char('.'));
            if (dot <= 0 || dot == inner.size() - 1) {
                // Both arguments go into one arg call, so that a %2 within the user's own text is
                // not taken for the second placeholder.
                m_error = QStringLiteral("the field reference {%1} at position %2 is not of the form {table.column}")
                              .arg(inner, QString::number(i + 1));
                return -1;
            }
            t->kind = Token::Kind::Field;
            t->text = inner.left(dot).trimmed();
            t->value = FormulaValue::text(inner.mid(dot + 1).trimmed());
        }
        return close + 1;
    }

    // + and =; < and > alone or before =, and < before >.
    int readOperator(int i, Token* t) const
    {
        const QChar c = m_text[i];
        t->kind = Token::Kind::Op;
        t->text = c;
        ++i;
        // The longer operator wins, so <= is one token. Other pairs fall apart: >< gives > and
        // then <, and parsePrimary then refuses the < because a value is expected there.
        if ((c == QLatin1Char('<') || c == QLatin1Char('>')) && i < m_text.size()
            && (m_text[i] == QLatin1Char('=') || (c == QLatin1Char('<') && m_text[i] == QLatin1Char('>')))) {
            t->text += m_text[i];
            ++i;
        }
        return i;
    }

    // The words of the language, in any case.
    int readWord(int i, Token* t)
    {
        const int n = int(m_text.size());
        int j = i;
        // The whole word is taken before it is compared, so "order" is reported as unknown and not
        // read as "or" followed by a rest.
        while (j < n && (m_text[j].isLetterOrNumber() || m_text[j] == QLatin1Char('_')))
            ++j;
        const QString word = m_text.mid(i, j - i).toLower();
        if (word == QLatin1String("and"))
            t->kind = Token::Kind::And;
        else if (word == QLatin1String("or"))
            t->kind = Token::Kind::Or;
        else if (word == QLatin1String("not"))
            t->kind = Token::Kind::Not;
        else if (word == QLatin1String("if"))
            t->kind = Token::Kind::If;
        else if (word == QLatin1String("then"))
            t->kind = Token::Kind::Then;
        else if (word == QLatin1String("else"))
            t->kind = Token::Kind::Else;
        else {
            // The message quotes the word as it was typed, not the lower-case copy used for
            // comparing.
            m_error = QStringLiteral("the word '%1' at position %2 is not known")
                          .arg(m_text.mid(i, j - i), QString::number(i + 1));
            return -1;
        }
        return j;
    }

    const Token& current() const { return m_tokens[m_pos]; }

    NodePtr binary(FormulaNode::Kind kind, NodePtr left, NodePtr right, const QString& op = {})
    {
        auto node = std::make_shared<FormulaNode>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        node->op = op;
        return node;
    }

    // A chain of one left-associative operator over the operands one level down.
    template <typename Operand, typename IsOperator>
    NodePtr chain(Operand operand, IsOperator isOperator, FormulaNode::Kind kind)
    {
        // The loop makes the tree lean to the left: 1 + 2 + 3 becomes (1 + 2) + 3. Operands come
        // from the next tighter level, and that is what gives the operators their precedence.
        NodePtr left = operand();
        while (left && isOperator()) {
            ++m_pos;
            NodePtr right = operand();
            if (!right)
                return nullptr;
            left = binary(kind, left, right);
        }
        return left;
    }

    // if condition then value else value; the lowest level of the language.
    NodePtr parseIf()
    {
        if (current().kind != Token::Kind::If)
            return parseOr();
        ++m_pos;
        // The condition is read one level up from if, so an if used as a condition needs
        // parentheses.
        NodePtr condition = parseOr();
        if (!condition || !expect(Token::Kind::Then, "then"))
            return nullptr;
        NodePtr ifTrue = parseIf();
        if (!ifTrue || !expect(Token::Kind::Else, "else"))
            return nullptr;
        // Calling parseIf again allows "else if" chains. The else part also takes everything to
        // its right: in "if c then 1 else 2 + 3" it is 2 + 3, not 2.
        NodePtr ifFalse = parseIf();
        if (!ifFalse)
            return nullptr;
        auto node = std::make_shared<FormulaNode>();
        node->kind = FormulaNode::Kind::If;
        node->condition = std::move(condition);
        node->left = std::move(ifTrue);
        node->right = std::move(ifFalse);
        return node;
    }

    bool expect(Token::Kind kind, const char* word)
    {
        if (current().kind != kind) {
            m_error =
                QStringLiteral("'%1' is expected at position %2").arg(QLatin1String(word)).arg(current().position);
            return false;
        }
        ++m_pos;
        return true;
    }

    NodePtr parseOr()
    {
        return chain([this] { return parseAnd(); }, [this] { return current().kind == Token::Kind::Or; },
                     FormulaNode::Kind::Or);
    }

    NodePtr parseAnd()
    {
        return chain([this] { return parseNot(); }, [this] { return current().kind == Token::Kind::And; },
                     FormulaNode::Kind::And);
    }

    NodePtr parseNot()
    {
        if (current().kind == Token::Kind::Not) {
            ++m_pos;
            // Not binds looser than a comparison and tighter than and: "not a = b and c" is read
            // as (not (a = b)) and c. The recursion allows not to be repeated.
            NodePtr operand = parseNot();
            if (!operand)
                return nullptr;
            return binary(FormulaNode::Kind::Not, operand, nullptr);
        }
        return parseCompare();
    }

    NodePtr parseCompare()
    {
        NodePtr left = parsePlus();
        // One comparison at most, with no loop: in "1 < 2 < 3" the second < is left over and run
        // reports it at position 7.
        if (left && current().kind == Token::Kind::Op && current().text != QLatin1String("+")) {
            const QString op = current().text;
            ++m_pos;
            NodePtr right = parsePlus();
            if (!right)
                return nullptr;
            return binary(FormulaNode::Kind::Compare, left, right, op);
        }
        return left;
    }

    NodePtr parsePlus()
    {
        return chain([this] { return parsePrimary(); },
                     [this] { return current().kind == Token::Kind::Op && current().text == QLatin1String("+"); },
                     FormulaNode::Kind::Plus);
    }

    NodePtr parsePrimary()
    {
        const Token t = current();
        auto node = std::make_shared<FormulaNode>();
        switch (t.kind) {
        case Token::Kind::Literal:
            ++m_pos;
            node->kind = FormulaNode::Kind::Literal;
            node->value = t.value;
            return node;
        case Token::Kind::Field:
            ++m_pos;
            node->kind = FormulaNode::Kind::Field;
            node->table = t.text;
            node->column = t.value.toText();
            return node;
        case Token::Kind::FormulaRef:
            ++m_pos;
            node->kind = FormulaNode::Kind::FormulaRef;
            node->table = t.text;
            return node;
        case Token::Kind::LParen: {
            ++m_pos;
            // Parentheses start again at the lowest level, so a whole if may stand inside them as
            // an operand. They leave no node of their own, as the shape of the tree already holds
            // the grouping.
            NodePtr inner = parseIf();
            if (!inner)
                return nullptr;
            if (current().kind != Token::Kind::RParen) {
                m_error = QStringLiteral("the ) is missing at position %1").arg(current().position);
                return nullptr;
            }
            ++m_pos;
            return inner;
        }
        case Token::Kind::End:
            m_error = QStringLiteral("the formula ends where a value is expected");
            return nullptr;
        default:
            m_error = QStringLiteral("a value is expected at position %1").arg(t.position);
            return nullptr;
        }
    }

    QString m_text;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    QString m_error;
};

// Adds the fields in the order condition, left, right, and keeps duplicates. A {@name} reference
// is not followed, so the fields that formula uses are not in the list.
void collectFields(const FormulaNode* node, QList<QPair<QString, QString>>& out)
{
    if (!node)
        return;
    if (node->kind == FormulaNode::Kind::Field)
        out.append({node->table, node->column});
    collectFields(node->condition.get(), out);
    collectFields(node->left.get(), out);
    collectFields(node->right.get(), out);
}

// The names carry their article because they are set straight into messages such as "not needs a
// Boolean, not a text".
const char* typeName(FormulaValue::Type type)
{
    switch (type) {
    case FormulaValue::Type::Null:
        return "nothing";
    case FormulaValue::Type::Boolean:
        return "a Boolean";
    case FormulaValue::Type::Number:
        return "a number";
    case FormulaValue::Type::Text:
        return "a text";
    case FormulaValue::Type::Date:
        return "a date";
    }
    return "a value";
}

bool textAsNumber(const QString& text, double* out)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (ok)
        *out = d;
    return ok;
}

bool textAsDate(const QString& text, QDate* out)
{
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QString t = text.trimmed();
    // The ISO form is tried first, then month before day, so 2024-03-05 and 3/5/2024 both give 5
    // March 2024.
    QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = us.toDate(t, QStringLiteral("M/d/yyyy"));
    if (d.isValid())
        *out = d;
    return d.isValid();
}

// -1, 0, 1, or 2 when the two values cannot be ordered (different kinds that do not
// convert); `error` is set only for kinds that can never meet.
int compareValues(const FormulaValue& a, const FormulaValue& b, QString* error)
{
    using T = FormulaValue::Type;
    auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (a.type() == b.type()) {
        switch (a.type()) {
        case T::Number:
        case T::Boolean:
            // Booleans have to go through toBool, because toNumber gives 0 for both of them and
            // would make true equal to false. False orders before true.
            return order(a.type() == T::Boolean ? double(a.toBool()) : a.toNumber(),
                         b.type() == T::Boolean ? double(b.toBool()) : b.toNumber());
        case T::Text:
            // Two texts are compared character by character and by case, even when both look like
            // numbers: '10' comes before '9', and 'a' differs from 'A'.
            return order(a.toText(), b.toText());
        case T::Date:
            return order(a.toDate(), b.toDate());
        case T::Null:
            return 0;
        }
    }
    // A number or a date against a text: the text is read as a number or a date; a text
    // that is no such value is simply unequal.
    if (a.type() == T::Text || b.type() == T::Text) {
        const FormulaValue& text = a.type() == T::Text ? a : b;
        const FormulaValue& other = a.type() == T::Text ? b : a;
        // The order below is taken with the non-text value first, so it is turned round when the
        // text is on the left. For '5' against 7, order(7, 5) is 1 and the sign makes it -1,
        // meaning less.
        const int sign = a.type() == T::Text ? -1 : 1;
        if (other.type() == T::Number) {
            double d;
            if (!textAsNumber(text.toText(), &d))
                return 2;
            return sign * order(other.toNumber(), d);
        }
        if (other.type() == T::Date) {
            QDate d;
            if (!textAsDate(text.toText(), &d))
                return 2;
            return sign * order(other.toDate(), d);
        }
    }
    if (error)
        *error = QStringLiteral("%1 cannot be compared with %2")
                     .arg(QLatin1String(typeName(a.type())), QLatin1String(typeName(b.type())));
    // Unlike 2, which still lets = and <> be answered, 3 makes evalCompare fail with the message
    // set above. A Boolean against a text ends here too, as no text is read as a Boolean.
    return 3;
}

// Declared ahead because the helpers and eval call each other. The helpers write to error without
// testing it, so it must not be null; Formula::evaluate passes its own string for that reason.
bool eval(const FormulaNode* node, const FormulaScope& scope, FormulaValue* out, QString* error);

// The two operands of a binary node, left first.
bool evalOperands(const FormulaNode* node, const FormulaScope& scope, FormulaValue* left, FormulaValue* right,
                  QString* error)
{
    // A failure on the left skips the right operand, so the message of the first fault is kept.
    return eval(node->left.get(), scope, left, error) && eval(node->right.get(), scope, right, error);
}

bool evalNot(const FormulaNode* node, const FormulaScope& scope, FormulaValue* out, QString* error)
{
    FormulaValue v;
    if (!eval(node->left.get(), scope, &v, error))
        return false;
    // Not of nothing is false, so a null flag fails both "f" and "not f". A comparison with a null
    // field is already a plain false, however: for a null c, "not c = 'x'" is true while "c <>
    // 'x'" is false.
    if (v.isNull()) {
        *out = FormulaValue::boolean(false);
        return true;
    }
    if (v.type() != FormulaValue::Type::Boolean) {
        *error = QStringLiteral("not needs a Boolean, not %1").arg(QLatin1String(typeName(v.type())));
        return false;
    }
    *out = FormulaValue::boolean(!v.toBool());
    return true;
}

// "and" and "or": both operands are worked out, and nothing counts as false.
bool evalAndOr(const FormulaNode* node, const FormulaScope& scope, FormulaValue* out, QString* error)
{
    const bool isAnd = node->kind == FormulaNode::Kind::And;
    FormulaValue l, r;
    if (!evalOperands(node, scope, &l, &r, error))
        return false;
    // Both types are checked before the values are combined, so a wrong type on the right fails
    // even where the left operand alone would settle the result. A null passes and counts as false
    // through toBool.
    for (const FormulaValue* v : {&l, &r}) {
        if (!v->isNull() && v->type() != FormulaValue::Type::Boolean) {
            *error = QStringLiteral("%1 needs Booleans, not %2")
                         .arg(isAnd ? QStringLiteral("and") : QStringLiteral("or"), QLatin1String(typeName(v->type())));
            return false;
        }
    }
    *out = FormulaValue::boolean(isAnd ? (l.toBool() && r.toBool()) : (l.toBool() || r.toBool()));
    return true;
}

// Whether the comparison `op` holds of two values that compareValues ordered as `c`.
bool holds(const QString& op, int c)
{
    // Takes only -1, 0 or 1; evalCompare deals with 2 and 3 beforehand, as either would pass here
    // for "greater".
    if (op == QLatin1String("="))
        return c == 0;
    if (op == QLatin1String("<>"))
        return c != 0;
    if (op == QLatin1String("<"))
        return c < 0;
    if (op == QLatin1String(">"))
        return c > 0;
    if (op == QLatin1String("<="))
        return c <= 0;
    return c >= 0;
}

bool evalCompare(const FormulaNode* node, const FormulaScope& scope, FormulaValue* out, QString* error)
{
    FormulaValue l, r;
    if (!evalOperands(node, scope, &l, &r, error))
        return false;
    // A comparison with nothing (a null field) is never true.
    if (l.isNull() || r.isNull()) {
        *out = FormulaValue::boolean(false);
        return true;
    }
    const int c = compareValues(l, r, error);
    if (c == 3)
        return false;
    const QString& op = node->op;
    // A text that does not read as the other side's number or date: 'abc' = 5 is false and 'abc'
    // <> 5 is true, but 'abc' < 5 is an error.
    if (c == 2) {
        if (op != QLatin1String("=") && op != QLatin1String("<>")) {
            *error = QStringLiteral("%1 and %2 cannot be ordered")
                         .arg(QLatin1String(typeName(l.type())), QLatin1String(typeName(r.type())));
            return false;
        }
        *out = FormulaValue::boolean(op == QLatin1String("<>"));
        return true;
    }
    *out = FormulaValue::boolean(holds(op, c));
    return true;
}

bool evalIf(const FormulaNode* node, const FormulaScope& scope, FormulaValue* out, QString* error)
{
    FormulaValue c;
    if (!eval(node->condition.get(), scope, &c, error))
        return false;
    if (!c.isNull() && c.type() != FormulaValue::Type::Boolean) {
        *error = QStringLiteral("if needs a Boolean, not %1").arg(QLatin1String(typeName(c.type())));
        return false;
    }
    // Only the chosen branch is evaluated, so a wrong type or an unresolved reference in the other
    // one goes unnoticed until the condition changes. A null condition takes the else branch.
    return eval(c.toBool() ? node->left.get() : node->right.get(), scope, out, error);
}

// Two texts joined or two numbers added; nothing when either is nothing.
bool evalPlus(const FormulaNode* node, const FormulaScope& scope, FormulaValue* out, QString* error)
{
    using T = FormulaValue::Type;
    FormulaValue l, r;
    if (!evalOperands(node, scope, &l, &r, error))
        return false;
    // Tested ahead of the types, so a null beside any operand gives Null and no type message, even
    // beside a Boolean or a date, which + otherwise refuses.
    if (l.isNull() || r.isNull()) {
        *out = FormulaValue();
        return true;
    }
    if (l.type() == T::Text && r.type() == T::Text) {
        *out = FormulaValue::text(l.toText() + r.toText());
        return true;
    }
    // Nothing is converted here, unlike in comparisons: '5' + 1 is an error although '5' = 5 is
    // true.
    if (l.type() == T::Number && r.type() == T::Number) {
        *out = FormulaValue::number(l.toNumber() + r.toNumber());
        return true;
    }
    *error = QStringLiteral("+ joins two texts or adds two numbers, not %1 and %2")
                 .arg(QLatin1String(typeName(l.type())), QLatin1String(typeName(r.type())));
    return false;
}

bool eval(const FormulaNode* node, const FormulaScope& scope, FormulaValue* out, QString* error)
{
    using K = FormulaNode::Kind;
    switch (node->kind) {
    case K::Literal:
        *out = node->value;
        return true;
    case K::Field:
        // Names are looked up here and not while parsing, so a misspelt field parses well and
        // fails only when the formula is evaluated.
        return scope.field(node->table, node->column, out, error);
    case K::FormulaRef:
        return scope.formula(node->table, out, error);
    case K::Not:
        return evalNot(node, scope, out, error);
    case K::And:
    case K::Or:
        return evalAndOr(node, scope, out, error);
    case K::Compare:
        return evalCompare(node, scope, out, error);
    case K::If:
        return evalIf(node, scope, out, error);
    case K::Plus:
        return evalPlus(node, scope, out, error);
    }
    return false;
}

} // namespace

bool Formula::parse(const QString& text, Formula* out, QString* error)
{
    // The tree is built in a local root and stored only on success, so a failed parse leaves the
    // formula in out as it was.
    Parser parser(text);
    NodePtr root;
    if (!parser.run(&root, error))
        return false;
    out->m_root = root;
    return true;
}

QList<QPair<QString, QString>> Formula::fieldReferences() const
{
    QList<QPair<QString, QString>> list;
    collectFields(m_root.get(), list);
    return list;
}

bool Formula::evaluate(const FormulaScope& scope, FormulaValue* value, QString* error) const
{
    if (!m_root) {
        *value = FormulaValue();
        return true;
    }
    // Collecting the message locally lets callers pass a null error, and leaves their string
    // untouched when the evaluation succeeds.
    QString message;
    if (!eval(m_root.get(), scope, value, &message)) {
        if (error)
            *error = message;
        return false;
    }
    return true;
}

} // namespace qz
