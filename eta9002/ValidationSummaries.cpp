#include "eta9002/ValidationSummaries.h"

namespace qz {

ValidationSummary EtaSummary(const QString& letter, const QString& population)
{
    return {letter, QString(), QStringLiteral("R003") + letter.toLower() + QLatin1Char('-') + population};
}

ValidationSummary VetsSummary(const QString& letter)
{
    QString name;
    if (letter == QLatin1String("A"))
        name = QStringLiteral("R003f-1");
    else if (letter == QLatin1String("B"))
        name = QStringLiteral("R003g-1");
    else if (letter == QLatin1String("C"))
        name = QStringLiteral("R003h-1");
    return {QStringLiteral("V"), letter, name};
}

QVector<ValidationSummary> AllValidationSummaries(const QString& population)
{
    if (population.trimmed().toInt() != 1)
        return {EtaSummary(QStringLiteral("E"), population)};
    return {
        EtaSummary(QStringLiteral("A"), population), EtaSummary(QStringLiteral("B"), population),
        EtaSummary(QStringLiteral("C"), population), EtaSummary(QStringLiteral("D"), population),
        VetsSummary(QStringLiteral("A")),            VetsSummary(QStringLiteral("B")),
        VetsSummary(QStringLiteral("C")),
    };
}

} // namespace qz
