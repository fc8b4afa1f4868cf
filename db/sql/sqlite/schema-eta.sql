-- Quazeni Data Validation System: result tables of the ETA 9002 count builders, SQLite.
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
CREATE TABLE tblRptETA9002Atemp (
    seq   INTEGER,
    [Desc] varchar(255),
    A1    double,
    B2    double,
    B3    double,
    C4    double,
    D5    double,
    D6    double,
    E7    double,
    E8    double,
    E9    double,
    E10   double,
    E11   double,
    E12   double,
    E13   double,
    F14   double,
    F15   double,
    F16   double,
    F17   double,
    G18   double,
    H19   double,
    I20   double,
    WSId  varchar(100)
);

-- Written by the 9002B and 9002D builders.
CREATE TABLE tblRptETA9002Btemp (
    seq   INTEGER,
    [Desc] varchar(255),
    A1    double,
    A2    double,
    A3    double,
    A4    double,
    B5    double,
    B6    double,
    B7    double,
    B8    double,
    C9    double,
    C10   double,
    C11   double,
    C12   double,
    D13   double,
    D14   double,
    D15   double,
    D16   double,
    E17   double,
    E18   double,
    E19   double,
    E20   double,
    F21   double,
    WSId  varchar(100)
);

-- Written by the 9002E builders.
CREATE TABLE tblRptETA9002Etemp (
    seq   INTEGER,
    [Desc] varchar(255),
    A1    double,
    B11   double,
    C13   double,
    D15   double,
    E17   double,
    F19   double,
    G21   double,
    H23   double,
    I25   double,
    J27   double,
    K29   double,
    L31   double,
    M33   double,
    N35   double,
    O37   double,
    P39   double,
    Q41   double,
    R43   double,
    S45   double,
    T47   double,
    U49   double,
    V51   double,
    W53   double,
    X55   double,
    WSId  varchar(100)
);
