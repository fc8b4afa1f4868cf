-- Data element validation content, SQLite: the row of the validation comment.
INSERT INTO tblValSummaryNotes (ID, Comments) VALUES ('1', NULL);
