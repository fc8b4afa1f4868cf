-- Quazeni Data Validation System: result tables of the ETA 9002 count builders, PostgreSQL 15.
-- Kept in step with the file of the other back end: both hold the same tables
-- with the same columns in the same order.
--
-- One row per report line and workstation (WSId): seq is the report line, Desc
-- its label ('99' on a row of the state's reported counts, copied from the record
-- table; the 9002C customer satisfaction rows carry their description). The value
-- columns stand in the report's cell order, which readers rely on: a count, a rate
-- in percent with its fraction, a reported count, 9999999 where the line has no
-- such cell, or Null where no record was counted. Their names are the cell keys of
-- tblsupport.

-- Written by the 9002A and 9002C builders.
CREATE TABLE tblrpteta9002atemp (
    seq   integer,
    "desc" varchar(255),
    a1    double precision,
    b2    double precision,
    b3    double precision,
    c4    double precision,
    d5    double precision,
    d6    double precision,
    e7    double precision,
    e8    double precision,
    e9    double precision,
    e10   double precision,
    e11   double precision,
    e12   double precision,
    e13   double precision,
    f14   double precision,
    f15   double precision,
    f16   double precision,
    f17   double precision,
    g18   double precision,
    h19   double precision,
    i20   double precision,
    wsid  varchar(100)
);

-- Written by the 9002B and 9002D builders.
CREATE TABLE tblrpteta9002btemp (
    seq   integer,
    "desc" varchar(255),
    a1    double precision,
    a2    double precision,
    a3    double precision,
    a4    double precision,
    b5    double precision,
    b6    double precision,
    b7    double precision,
    b8    double precision,
    c9    double precision,
    c10   double precision,
    c11   double precision,
    c12   double precision,
    d13   double precision,
    d14   double precision,
    d15   double precision,
    d16   double precision,
    e17   double precision,
    e18   double precision,
    e19   double precision,
    e20   double precision,
    f21   double precision,
    wsid  varchar(100)
);

-- Written by the 9002E builders.
CREATE TABLE tblrpteta9002etemp (
    seq   integer,
    "desc" varchar(255),
    a1    double precision,
    b11   double precision,
    c13   double precision,
    d15   double precision,
    e17   double precision,
    f19   double precision,
    g21   double precision,
    h23   double precision,
    i25   double precision,
    j27   double precision,
    k29   double precision,
    l31   double precision,
    m33   double precision,
    n35   double precision,
    o37   double precision,
    p39   double precision,
    q41   double precision,
    r43   double precision,
    s45   double precision,
    t47   double precision,
    u49   double precision,
    v51   double precision,
    w53   double precision,
    x55   double precision,
    wsid  varchar(100)
);
