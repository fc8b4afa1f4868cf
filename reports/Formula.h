#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace qz {

// A value of the report formula language: nothing (a database null), a Boolean, a number,
// a text or a date.
class FormulaValue {
public:
    enum class Type { Null, Boolean, Number, Text, Date };

    FormulaValue() = default;
    static FormulaValue boolean(bool value);
    static FormulaValue number(double value);
    static FormulaValue text(const QString& value);
    static FormulaValue date(const QDate& value);
    // A database value; a null or invalid variant gives Null.
    static FormulaValue fromVariant(const QVariant& value);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool toBool() const { return m_type == Type::Boolean && m_number != 0; }
    double toNumber() const { return m_type == Type::Number ? m_number : 0; }
    QString toText() const { return m_text; }
    QDate toDate() const { return m_date; }

    // The value as printed. `format` is a number picture ("0", "0.00", "#,##0", "#,##0.0")
    // or a date picture in Qt's notation ("M/d/yyyy"); empty gives the default form
    // (whole numbers without decimals, other numbers with two, dates as M/d/yyyy). A text
    // that is a plain decimal number takes a number picture as that number would.
    QString display(const QString& format = QString()) const;

private:
    Type m_type = Type::Null;
    double m_number = 0;
    QString m_text;
    QDate m_date;
};

// What a formula refers to while it is evaluated: the fields of the record being printed
// and the other formula fields of its report.
class FormulaScope {
public:
    virtual ~FormulaScope() = default;
    // Value of {table.column}; false with a message when the report has no such field.
    virtual bool field(const QString& table, const QString& column, FormulaValue* value, QString* error) const = 0;
    // Value of {@name}; false with a message when there is no such formula or it fails.
    virtual bool formula(const QString& name, FormulaValue* value, QString* error) const = 0;
};

struct FormulaNode;

// A parsed formula of the report language: field references {table.column}, formula
// references {@name}, text literals between apostrophes or double quotes (the quote
// doubled inside), number literals, the comparisons = <> < > <= >=, and, or, not, + (joins
// texts, adds numbers), if c then a else b (b when c is false or nothing) and parentheses.
// Copies share the parsed tree.
class Formula {
public:
    // Parses `text`. A text of blanks only gives the empty formula. False with a message
    // that names the position when the text does not parse.
    static bool parse(const QString& text, Formula* out, QString* error);

    bool isEmpty() const { return !m_root; }

    // Every {table.column} of the formula, as pairs "table" and "column".
    QList<QPair<QString, QString>> fieldReferences() const;

    // Evaluates the formula; the empty formula gives Null. False with a message when an
    // operand has the wrong type or a reference cannot be resolved.
    bool evaluate(const FormulaScope& scope, FormulaValue* value, QString* error) const;

private:
    std::shared_ptr<const FormulaNode> m_root;
};

// A text literal of the formula language that holds `value` as it is: between apostrophes,
// every apostrophe inside doubled.
QString FormulaTextLiteral(const QString& value);

} // namespace qz
