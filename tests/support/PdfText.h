#pragma once

// Reading back what a report printed into a PDF file, with the poppler tools.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace qz::test {

// The standard output of a program that must succeed.
inline QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF file, one entry per page.
inline QStringList pdfPages(const QString& path)
{
    QStringList pages = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

inline QString pdfInfo(const QString& path)
{
    return runTool(QStringLiteral("pdfinfo"), {path});
}

inline int pdfPageCount(const QString& path)
{
    const QString info = pdfInfo(path);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Lines of text with their runs of blanks made single, for matching across columns.
inline QString squeezed(const QString& text)
{
    QString s = text;
    s.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return s;
}

// The pages of a PDF file, each with its runs of blanks made single.
inline QStringList squeezedPages(const QString& path)
{
    QStringList pages = pdfPages(path);
    for (QString& page : pages)
        page = squeezed(page);
    return pages;
}

// The text of a PDF file, its pages one after the other, with its runs of blanks made single.
inline QString printedText(const QString& path)
{
    return squeezedPages(path).join(QLatin1Char('\n'));
}

// The first line of `text` that begins with `start` once its blanks are made single (leading
// and trailing ones dropped), in that form; empty when no line does.
inline QString printedLine(const QString& text, const QString& start)
{
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.simplified().startsWith(start))
            return line.simplified();
    return QString();
}

} // namespace qz::test
