-- Quazeni Data Validation System: tables read by the report templates, PostgreSQL 15.
-- Kept in step with the file of the other back end: both hold the same tables
-- with the same columns in the same order.

-- Record layouts of the files the import reads, printed from the Import Data
-- menu: one row per field. layout 1 = extract file of population 1, 2 =
-- extract file of population 2, 3 = reported-counts file; grp and grpname
-- gather the fields under a heading (in grp order); colno is the field's
-- number in a line, colname its name, content what it holds and coltype how
-- it is written.
CREATE TABLE tblRecordLayout (
    layout   integer,
    grp      integer,
    grpname  varchar(100),
    colno    integer,
    colname  varchar(100),
    content  varchar(255),
    coltype  varchar(50)
);
