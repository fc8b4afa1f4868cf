#pragma once

#include <QString>

namespace qz {

class UserInterface;

// The record filter of the sign-in's office, case-manager and user-field choices.
struct RecordFilter {
    // SQL condition on the filter columns of the record and master tables, each value a
    // literal with its apostrophes doubled, conditions joined by "and", ending in one blank
    // ("Office='X' and CaseMgr='Y' and USERFIELD='Z' "); empty when nothing is chosen.
    QString condition;
    // The same in words for report footers ("Office = X and USERFIELD = Z "); values as
    // chosen, unquoted.
    QString text;
};

// The filter of three choices; an empty choice adds nothing.
RecordFilter BuildRecordFilter(const QString& office, const QString& caseMgr, const QString& userField);

// Rebuilds gRecFilter and gRecFilterText from the office, case-manager and user-field
// choices this workstation committed, keeps the choices in gFilterOffice, gFilterCaseMgr
// and gFilterUserField, and writes status panel 5 ("Filter (ON)" / "Filter (OFF)").
void RebuildRecordFilter(UserInterface& ui, const QString& office, const QString& caseMgr, const QString& userField);

} // namespace qz
