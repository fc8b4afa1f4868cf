#pragma once

// Reading back what a report printed into a PDF file, through the poppler tools.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace qz::test {

// The standard output of a tool; a failing tool fails the calling test.
inline QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF file, one entry per page, laid out as on the page.
inline QStringList PdfPages(const QString& path)
{
    QStringList pages = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

inline QString PdfInfo(const QString& path)
{
    return RunTool(QStringLiteral("pdfinfo"), {path});
}

inline int PdfPageCount(const QString& path)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PdfInfo(path));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Lines of text with their runs of blanks made single, for matching across columns.
inline QString Squeezed(const QString& text)
{
    QString s = text;
    s.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return s;
}

} // namespace qz::test
