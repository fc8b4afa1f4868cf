#pragma once

#include <QString>

namespace qz {

// The one comment on the data element validation of the database: the Comments of the
// row of tblValSummaryNotes whose ID is `id` (the shipped row '1'). The row is never
// inserted or deleted here.

// What a read found.
enum class CommentRead { Read, NoRow, Failed };

// Reads the comment into `*text` (empty for Null). NoRow when there is no such row,
// Failed with the database's text in `*error`.
CommentRead ReadValidationComment(const QString& id, QString* text, QString* error);

// Stores `text` exactly as given (an empty text stays an empty text, not Null). False with
// a message when the database refuses or there is no row to hold it.
bool StoreValidationComment(const QString& id, const QString& text, QString* error);

// The message of a comment that has no row to be read from.
QString NoCommentRowText();

} // namespace qz
