-- Data element validation content, PostgreSQL 15: the row of the validation comment.
INSERT INTO tblValSummaryNotes (ID, Comments) VALUES ('1', NULL);
