#pragma once

#include <QString>

namespace qz {

// Why `value` cannot be carried as a key field (the state) of a count export file so that
// the reported-counts import reads the line back: it holds a comma (which would split the
// field), a line break (which would end the line) or a character outside Latin-1 (which
// the file's text cannot hold). Empty when it can be carried. The sign-in asks it before
// it takes a state; the export files (counts/CountExportFile) write the key fields.
QString CountExportKeyFault(const QString& value);

} // namespace qz
