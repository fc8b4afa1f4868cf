#pragma once

#include "import/ExtractRecord.h"

#include <QString>

namespace qz {

// Why the import rejects a record, as its log line gives it.
struct RecordRejection {
    QString obs;         // the text before the line's first comma, untrimmed
    QString description; // what stopped the record ("Record rejected." for the import's own checks)
    QString message;     // the check's text or the converter's message
};

// Everything the import does to one record before its rows are written: the checks of
// registration date, SSN and OBS, the conversion, the staff-assisted service distance,
// 'NULL' for a missing office or case manager, and population 1's master columns 90 to
// 101. `line` is the file line with its apostrophes removed. Returns true when the record
// is rejected, with `rejection` filled; false with the complete master row and the record
// rows in `record`. `rejection->obs` is set either way.
bool CheckExtractRecord(const QString& line, qint64 randNo, const ExtractLayout& layout, ExtractRecord* record,
                        RecordRejection* rejection);
// The same for a line read as a LongLine: the checks and the conversion run on its text,
// the long texts then take their stand-ins' places and the employer-list flags are those
// of the long lists.
bool CheckExtractRecord(const LongLine& line, qint64 randNo, const ExtractLayout& layout, ExtractRecord* record,
                        RecordRejection* rejection);

} // namespace qz
