#pragma once

#include <QString>

namespace qz {

// Loads gSourceFieldCount and gSourceFields from the signed-in population's master table
// (gPopType): its columns less the computed ones (20 for population 1, 6 for population
// 2), each with its name and type code. Returns false with the database's text in
// `*error` when the table cannot be read.
bool LoadSourceFields(QString* error);

// The number of extract columns of population `population`'s master table ("1" or "2"),
// counted as LoadSourceFields counts them, whoever is signed in. False with the database's
// text when the table cannot be read.
bool SourceFieldCount(const QString& population, int* count, QString* error);

} // namespace qz
