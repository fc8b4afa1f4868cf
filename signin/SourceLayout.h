#pragma once

#include <QString>

namespace qz {

// Loads gSourceFieldCount and gSourceFields from the signed-in population's master table
// (gPopType): its columns less the computed ones (20 for population 1, 6 for population
// 2), each with its name and type code. Returns false with the database's text in
// `*error` when the table cannot be read.
bool LoadSourceFields(QString* error);

} // namespace qz
