#pragma once

// Reading back a submission file as the uploads write it: a root element with the kind of
// the submission, one element per row and in it one element per field.
#include <QFile>
#include <QString>
#include <QVector>
#include <QXmlStreamReader>

#include <tuple>

namespace qz::test {

// One field of a row: its element name, its text and whether it is marked null.
using SubmissionField = std::tuple<QString, QString, bool>;

// A parsed submission file: the root's name and kind, its rows, and what went wrong in
// reading it (empty when nothing did).
struct ParsedSubmission {
    QString root;
    QString kind;
    QVector<QVector<SubmissionField>> rows;
    QString error;
};

inline ParsedSubmission ParseSubmission(const QString& path)
{
    ParsedSubmission p;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        p.error = f.errorString();
        return p;
    }
    QXmlStreamReader xml(&f);
    if (xml.readNextStartElement()) {
        p.root = xml.name().toString();
        p.kind = xml.attributes().value(QLatin1String("kind")).toString();
        while (xml.readNextStartElement()) {
            QVector<SubmissionField> row;
            while (xml.readNextStartElement()) {
                const QString name = xml.name().toString();
                const bool null = xml.attributes().value(QLatin1String("null")) == QLatin1String("true");
                row.append({name, xml.readElementText(), null});
            }
            p.rows.append(row);
        }
    }
    if (xml.hasError())
        p.error = xml.errorString();
    return p;
}

} // namespace qz::test
