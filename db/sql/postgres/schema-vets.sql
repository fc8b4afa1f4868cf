-- Quazeni Data Validation System: work table of the VETS-200 count builders, PostgreSQL 15.
-- Kept in step with the file of the other back end: both hold the same tables
-- with the same columns in the same order.
--
-- Rows per workstation (WSId) of the VETS-200 report it built last. Every report
-- line 1 to 31 (seq) is written as two rows with the same seq and Desc, each cell
-- filled by one of them and 0 in the other, so readers add the rows per seq and
-- Desc; a row of the state's reported counts carries the line in seq and '99' in
-- Desc. The cells A to H hold counts, sums, rates in percent with their fraction,
-- 9999999 where the line has no such cell, or Null for a sum over no record. No
-- key: several rows share seq, Desc and WSId.
CREATE TABLE tblrptvets200 (
    seq   integer,
    "desc" varchar(255),
    a     double precision,
    b     double precision,
    c     double precision,
    d     double precision,
    e     double precision,
    f     double precision,
    g     double precision,
    h     double precision,
    wsid  varchar(100)
);
