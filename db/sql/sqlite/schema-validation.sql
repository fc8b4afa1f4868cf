-- Quazeni Data Validation System: the report validation table, SQLite.
-- Kept in step with the file of the other back end: both hold the same tables
-- with the same columns in the same order.
--
-- For each workstation (wsid) the cells of the last report it validated, two
-- kinds of row per cell: a validation row with the recomputed count in vcount
-- (Rcount 0) and, for every line the state reported, a reported row with the
-- state's count in Rcount (vcount 0). Readers sum the rows of one cell.
-- RptCell is the cell key ("9002A/B2-3", "Vets-200(C)/A-1"), Description the
-- column text, " - " and the row text (up to 255 characters each), position the
-- 0-based value column of the cell within its result row, seq the report line,
-- poptype the signed-in population. Counts go up to the marker 9999999; rates
-- keep their fractions. The driver inserts whole rows without a column list, so
-- the order is fixed.
CREATE TABLE tblvalidation (
    RptCell     varchar(50),
    Description varchar(513),
    vcount      double,
    Rcount      double,
    position    INTEGER,
    seq         INTEGER,
    poptype     INTEGER,
    wsid        varchar(100)
);
