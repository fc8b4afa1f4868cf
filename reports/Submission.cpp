#include "reports/Submission.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace qz {

namespace {

// XML names of the kind the field names of a submission query have: a letter or
// underscore, then letters, digits, underscores, hyphens and dots.
bool isElementName(const QString& name)
{
    static const QRegularExpression xmlName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return xmlName.match(name).hasMatch() && !name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

QString valueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODate);
    case QMetaType::QTime:
        return value.toTime().toString(Qt::ISODate);
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toBase64());
    default:
        return value.toString();
    }
}

} // namespace

void Submission::SetSubmissionData(qint32 kind, const Recordset& rows)
{
    m_kind = kind;
    m_rows = rows;
    m_hasData = true;
}

void Submission::SetOutputFile(const QString& path)
{
    m_path = path;
}

bool Submission::fail(const QString& text)
{
    m_error = text;
    return false;
}

bool Submission::WriteSubmission()
{
    m_error.clear();
    if (!m_hasData || !m_rows.isOpen())
        return fail(QStringLiteral("No submission data has been set."));
    if (m_path.isEmpty())
        return fail(QStringLiteral("No output file has been set."));
    for (int c = 0; c < m_rows.fieldCount(); ++c)
        if (!isElementName(m_rows.fieldName(c)))
            return fail(QStringLiteral("The field name \"%1\" cannot name an element of the submission file.")
                            .arg(m_rows.fieldName(c)));

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("The submission file %1 cannot be written: %2").arg(m_path, file.errorString()));
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Submission"));
    xml.writeAttribute(QStringLiteral("kind"), QString::number(m_kind));
    for (const QVariantList& row : m_rows.rows()) {
        xml.writeStartElement(QStringLiteral("Row"));
        for (int c = 0; c < m_rows.fieldCount(); ++c) {
            const QVariant value = row.value(c);
            xml.writeStartElement(m_rows.fieldName(c));
            if (value.isNull())
                xml.writeAttribute(QStringLiteral("null"), QStringLiteral("true"));
            else
                xml.writeCharacters(valueText(value));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError() || file.error() != QFileDevice::NoError) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                                    : QStringLiteral("a value cannot be written as XML");
        file.cancelWriting();
        return fail(QStringLiteral("The submission file %1 cannot be written: %2").arg(m_path, reason));
    }
    if (!file.commit())
        return fail(QStringLiteral("The submission file %1 cannot be written: %2").arg(m_path, file.errorString()));
    return true;
}

QString SubmissionFileName(const QDateTime& when)
{
    QString name = QLocale(QLocale::English, QLocale::UnitedStates).toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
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
    const QString stem = name.chopped(4);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1_%2.xml").arg(stem, QString::number(n)));
    return path;
}

bool UploadSubmission(UserInterface& ui, const QString& sql, const QVariantList& params)
{
    ui.setBusy(true);
    ui.setStatusText(1, QStringLiteral("Exporting Summary/Analytical..."));
    Recordset rows;
    double count = 0;
    OpenRecordset(ui, sql, rows, count, params);
    bool written = false;
    if (!rows.isOpen()) {
        ui.showMessage(kClosedRecordset, MessageIcon::Exclamation);
    } else {
        Submission component;
        component.SetSubmissionData(2, rows);
        component.SetOutputFile(NewSubmissionPath(G().programFolder, QDateTime::currentDateTime()));
        written = component.WriteSubmission();
        if (written)
            ui.showMessage(QStringLiteral("Export has completed."), MessageIcon::Exclamation,
                           QStringLiteral("Export Summary Analytical."));
        else
            ui.showMessage(QStringLiteral("error: ") + component.ErrorText(), MessageIcon::None);
    }
    ui.restoreIdle();
    return written;
}

} // namespace qz
