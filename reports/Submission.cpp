/*
 * Exports the rows of a query as an XML file. UploadSubmission opens the rows, hands them to a
 * Submission together with a target path, and tells the user how it went. WriteSubmission first
 * checks its inputs, the field names and every value, and only then opens the file, streams the
 * rows and commits. Checking and writing both turn values into text through valueText, so the text
 * that was checked is the text that is written. A failure leaves its message in the Submission,
 * where ErrorText finds it.
 */
#include "reports/Submission.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace qz {

namespace {

// XML names of the kind the field names of a submission query have: a letter or
// underscore, then letters, digits, underscores, hyphens and dots.
bool isElementName(const QString& name)
{
    static const QRegularExpression xmlName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    // XML reserves names that begin with "xml" in any case, so XmlId is refused while MyXml
    // passes.
    return xmlName.match(name).hasMatch() && !name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

// Gives the text of one value that is not Null; both callers deal with Null before they come here.
QString valueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // ISODate leaves out milliseconds.
        return value.toDateTime().toString(Qt::ISODate);
    case QMetaType::QTime:
        return value.toTime().toString(Qt::ISODate);
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: a double holding 0.1 + 0.2 gives 0.3
        // and not 0.30000000000000004. From 1e15 upwards the 'g' format changes to an exponent.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QByteArray:
        // Base64 is plain ASCII, so bytes of any value pass the XML character check.
        return QString::fromLatin1(value.toByteArray().toBase64());
    default:
        return value.toString();
    }
}

// The position of the first character of `text` that an XML 1.0 document cannot hold
// (a control character other than tab, line feed and carriage return, U+FFFE, U+FFFF or
// half of a surrogate pair), or -1 when there is none.
qsizetype firstCharacterXmlCannotCarry(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
            return i;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                // Steps over the low half as well; otherwise the next round would take it for a
                // lone surrogate and refuse a valid character.
                ++i;
                continue;
            }
            return i;
        }
        if (QChar::isLowSurrogate(c))
            return i;
    }
    return -1;
}

// Writes `text` as an element's content so that a reader gets it back unchanged: every
// reader turns a carriage return written as it is into a line feed, so it goes out as a
// character reference.
void writeText(QXmlStreamWriter& xml, const QString& text)
{
    // Empty pieces are kept, so there is one more piece than there are carriage returns: "a\r\rb"
    // splits into "a", "" and "b" and comes out as a&#13;&#13;b.
    const QStringList pieces = text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        if (!pieces[i].isEmpty())
            xml.writeCharacters(pieces[i]);
    }
}

} // namespace

void Submission::SetSubmissionData(qint32 kind, const Recordset& rows)
{
    m_kind = kind;
    m_rows = rows;
    // Tells a submission that was never given rows from one given a recordset; WriteSubmission
    // asks for both this and an open recordset.
    m_hasData = true;
}

void Submission::SetOutputFile(const QString& path)
{
    m_path = path;
}

void Submission::SetSourceTable(const QString& table)
{
    m_sourceTable = table;
}

// Returns false so that a check can store its message and leave in one statement.
bool Submission::fail(const QString& text)
{
    m_error = text;
    return false;
}

QString Submission::valueXmlCannotCarry() const
{
    const QVector<QVariantList>& rows = m_rows.rows();
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < m_rows.fieldCount(); ++c) {
            // value(c) gives an invalid QVariant when a row is shorter than the field list, which
            // then counts as Null here and in the write.
            const QVariant value = rows[r].value(c);
            if (value.isNull())
                continue;
            const QString text = valueText(value);
            const qsizetype bad = firstCharacterXmlCannotCarry(text);
            // Row and position are counted from 1 for the user, and the code has at least four hex
            // digits: a form feed as third character is reported as U+000C at position 3. One arg
            // call fills all five places, so a %1 inside a field or table name is left alone.
            if (bad >= 0)
                return QStringLiteral("the value of column %1 in row %2 of the rows read from %3 holds the character "
                                      "U+%4 at position %5, which XML cannot carry")
                    .arg(m_rows.fieldName(c), QString::number(r + 1),
                         m_sourceTable.isEmpty() ? QStringLiteral("the database") : m_sourceTable,
                         QStringLiteral("%1").arg(uint(text.at(bad).unicode()), 4, 16, QLatin1Char('0')).toUpper(),
                         QString::number(bad + 1));
        }
    return QString();
}

bool Submission::WriteSubmission()
{
    m_error.clear();
    if (!m_hasData || !m_rows.isOpen())
        return fail(QStringLiteral("No submission data has been set."));
    if (m_path.isEmpty())
        return fail(QStringLiteral("No output file has been set."));
    // Every row uses the same element names, so one pass over the fields is enough, even when
    // there are no rows.
    for (int c = 0; c < m_rows.fieldCount(); ++c)
        if (!isElementName(m_rows.fieldName(c)))
            return fail(QStringLiteral("The field name \"%1\" cannot name an element of the submission file.")
                            .arg(m_rows.fieldName(c)));

    // Looking through all values beforehand lets the message name the row and column, and the file
    // is not yet opened when a value is refused.
    const QString unwritable = valueXmlCannotCarry();
    if (!unwritable.isEmpty())
        return fail(QStringLiteral("The submission file %1 was not written: %2").arg(m_path, unwritable));

    WholeFile file(m_path);
    QString reason;
    if (!file.open(&reason))
        return fail(QStringLiteral("The submission file %1 was not written: %2").arg(m_path, reason));
    QXmlStreamWriter xml(file.device());
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Submission"));
    xml.writeAttribute(QStringLiteral("kind"), QString::number(m_kind));
    for (const QVariantList& row : m_rows.rows()) {
        xml.writeStartElement(QStringLiteral("Row"));
        for (int c = 0; c < m_rows.fieldCount(); ++c) {
            const QVariant value = row.value(c);
            xml.writeStartElement(m_rows.fieldName(c));
            // The attribute keeps Null apart from an empty text, which gives an empty element
            // without it.
            if (value.isNull())
                xml.writeAttribute(QStringLiteral("null"), QStringLiteral("true"));
            else
                writeText(xml, valueText(value));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError()) {
        // The file's own reason is fetched before the file is given up. When it has none, the
        // writer's error is put down to a value.
        const QString failed = file.writeError();
        file.cancel();
        return fail(QStringLiteral("The submission file %1 was not written: %2")
                        .arg(m_path, failed.isEmpty() ? QStringLiteral("a value cannot be written as XML") : failed));
    }
    // Nothing counts as written until the commit succeeds, so this is the last step that can fail.
    if (!file.commit(&reason))
        return fail(QStringLiteral("The submission file %1 was not written: %2").arg(m_path, reason));
    return true;
}

QString SubmissionFileName(const QDateTime& when)
{
    // A fixed locale keeps the name the same whatever the regional settings of the machine are.
    QString name =
        QLocale(QLocale::English, QLocale::UnitedStates).toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
    // Slashes would be read as folder separators, and Windows allows no colons in a file name.
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name.replace(QLatin1Char(':'), QLatin1Char('_'));
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name + QStringLiteral(".xml");
}

QString NewSubmissionPath(const QString& folder, const QDateTime& when)
{
    const QDir dir(folder);
    const QString name = SubmissionFileName(when);
    QString path = dir.filePath(name);
    // Takes off ".xml" so that the number goes before it: a second file in the same second becomes
    // 3-7-2005_2_05_09_PM_2.xml.
    const QString stem = name.chopped(4);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1_%2.xml").arg(stem, QString::number(n)));
    return path;
}

bool UploadSubmission(UserInterface& ui, const QString& sql, const QVariantList& params, const QString& sourceTable)
{
    ui.setBusy(true);
    ui.setStatusText(1, QStringLiteral("Exporting Summary/Analytical..."));
    Recordset rows;
    double count = 0;
    OpenRecordset(ui, sql, rows, count, params);
    bool written = false;
    // A failed open shows itself only by the recordset staying closed; the count is not looked at.
    if (!rows.isOpen()) {
        ui.showMessage(G().gConn.closedText(), MessageIcon::Exclamation);
    } else {
        Submission component;
        component.SetSubmissionData(2, rows);
        component.SetSourceTable(sourceTable);
        component.SetOutputFile(NewSubmissionPath(G().programFolder, QDateTime::currentDateTime()));
        written = component.WriteSubmission();
        if (written)
            ui.showMessage(QStringLiteral("Export has completed."), MessageIcon::Exclamation,
                           QStringLiteral("Export Summary Analytical."));
        else
            ui.showMessage(QStringLiteral("error: ") + component.ErrorText(), MessageIcon::None);
    }
    // Both branches come through here, so the busy pointer and status text are cleared after a
    // failure too.
    ui.restoreIdle();
    return written;
}

} // namespace qz
