#pragma once

// Report templates in a test's program folder, as the program finds them in its own.
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace qz::test {

// Copies the shipped template resources/program/<name>.rpt into `folder`, replacing one
// already there.
inline void CopyReportTemplate(const QString& folder, const QString& name)
{
    const QString from = QStringLiteral(QZ_SOURCE_DIR "/resources/program/") + name + QStringLiteral(".rpt");
    const QString to = QDir(folder).filePath(name + QStringLiteral(".rpt"));
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
}

} // namespace qz::test
