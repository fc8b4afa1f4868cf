#pragma once

#include <QString>

namespace qz {

// Takes older registrations out of the ETA counts (kind "T"). Errors are passed on:
// false with the database's text in `*error`.
bool ExcludeOldRegistrationsFromEta(const QString& kind, QString* error);

// Marks duplicate registrations of population 1; `*duplicates` receives their number.
// Errors are passed on: false with the database's text in `*error`.
bool MarkDuplicateRegistrations(double* duplicates, QString* error);

} // namespace qz
