-- Quazeni Data Validation System: facsimile tables of the printed report forms, PostgreSQL 15.
-- Kept in step with the file of the other back end: both hold the same tables
-- with the same columns in the same order.

-- ETA 9002 facsimiles: one row per computed report line and workstation
-- (WSId), copied from the report's result table with the state and the
-- reporting quarter's start and end as the sign-in shows them (short-date
-- texts). The columns from seq to WSId stand in the order of the result
-- table they are copied from, which the copy relies on: value columns hold
-- the counts and rates as the builder wrote them, 9999999 where the line has
-- no such cell and Null where no record was counted. The templates eta9002A
-- to eta9002E print this workstation's rows.

-- ETA 9002A, copied from tblRptETA9002Atemp.
CREATE TABLE tblrpteta9002a (
    state           varchar(20),
    rptperiodstart  varchar(20),
    rptperiodend    varchar(20),
    seq             integer,
    "desc"          varchar(255),
    a1              double precision,
    b2              double precision,
    b3              double precision,
    c4              double precision,
    d5              double precision,
    d6              double precision,
    e7              double precision,
    e8              double precision,
    e9              double precision,
    e10             double precision,
    e11             double precision,
    e12             double precision,
    e13             double precision,
    f14             double precision,
    f15             double precision,
    f16             double precision,
    f17             double precision,
    g18             double precision,
    h19             double precision,
    i20             double precision,
    wsid            varchar(100)
);

-- ETA 9002B, copied from tblRptETA9002Btemp.
CREATE TABLE tblrpteta9002b (
    state           varchar(20),
    rptperiodstart  varchar(20),
    rptperiodend    varchar(20),
    seq             integer,
    "desc"          varchar(255),
    a1              double precision,
    a2              double precision,
    a3              double precision,
    a4              double precision,
    b5              double precision,
    b6              double precision,
    b7              double precision,
    b8              double precision,
    c9              double precision,
    c10             double precision,
    c11             double precision,
    c12             double precision,
    d13             double precision,
    d14             double precision,
    d15             double precision,
    d16             double precision,
    e17             double precision,
    e18             double precision,
    e19             double precision,
    e20             double precision,
    f21             double precision,
    wsid            varchar(100)
);

-- ETA 9002C, copied from tblRptETA9002Atemp.
CREATE TABLE tblrpteta9002c (
    state           varchar(20),
    rptperiodstart  varchar(20),
    rptperiodend    varchar(20),
    seq             integer,
    "desc"          varchar(255),
    a1              double precision,
    b2              double precision,
    b3              double precision,
    c4              double precision,
    d5              double precision,
    d6              double precision,
    e7              double precision,
    e8              double precision,
    e9              double precision,
    e10             double precision,
    e11             double precision,
    e12             double precision,
    e13             double precision,
    f14             double precision,
    f15             double precision,
    f16             double precision,
    f17             double precision,
    g18             double precision,
    h19             double precision,
    i20             double precision,
    wsid            varchar(100)
);

-- ETA 9002D, copied from tblRptETA9002Btemp.
CREATE TABLE tblrpteta9002d (
    state           varchar(20),
    rptperiodstart  varchar(20),
    rptperiodend    varchar(20),
    seq             integer,
    "desc"          varchar(255),
    a1              double precision,
    a2              double precision,
    a3              double precision,
    a4              double precision,
    b5              double precision,
    b6              double precision,
    b7              double precision,
    b8              double precision,
    c9              double precision,
    c10             double precision,
    c11             double precision,
    c12             double precision,
    d13             double precision,
    d14             double precision,
    d15             double precision,
    d16             double precision,
    e17             double precision,
    e18             double precision,
    e19             double precision,
    e20             double precision,
    f21             double precision,
    wsid            varchar(100)
);

-- ETA 9002E, copied from tblRptETA9002Etemp.
CREATE TABLE tblrpteta9002e (
    state           varchar(20),
    rptperiodstart  varchar(20),
    rptperiodend    varchar(20),
    seq             integer,
    "desc"          varchar(255),
    a1              double precision,
    b11             double precision,
    c13             double precision,
    d15             double precision,
    e17             double precision,
    f19             double precision,
    g21             double precision,
    h23             double precision,
    i25             double precision,
    j27             double precision,
    k29             double precision,
    l31             double precision,
    m33             double precision,
    n35             double precision,
    o37             double precision,
    p39             double precision,
    q41             double precision,
    r43             double precision,
    s45             double precision,
    t47             double precision,
    u49             double precision,
    v51             double precision,
    w53             double precision,
    x55             double precision,
    wsid            varchar(100)
);

-- VETS-200 facsimile: one row per report line (seq 1 to 31) and workstation:
-- the report letter (A DVOP, B LVER, C DVOP/LVER), the state, the reporting
-- period end (yyyymmdd) and the line text, then the sums of the line's cells
-- A to H as texts in a fixed form whatever the locale (digits, a point before
-- a fraction, 9999999 where the line has no such cell, 0 for nothing counted).
-- The templates Vets200A to Vets200C print this workstation's rows.
CREATE TABLE tblrpt200 (
    seq             integer,
    rpt             varchar(1),
    state           varchar(20),
    rptperiodend    varchar(8),
    "desc"          varchar(255),
    a               varchar(30),
    b               varchar(30),
    c               varchar(30),
    d               varchar(30),
    e               varchar(30),
    f               varchar(30),
    g               varchar(30),
    h               varchar(30),
    wsid            varchar(100)
);

-- What the facsimile templates print: the rows of a facsimile table with
-- every cell as the text the form shows: empty where the line has no such
-- cell (999999 or 9999999), 0 where nothing was counted, a whole number as
-- its digits and a rate with two decimals.
CREATE VIEW vrpteta9002a AS
    SELECT state, rptperiodstart, rptperiodend, seq, "desc",
           case when a1 in (999999, 9999999) then '' when a1 is null then '0' when a1 = round(a1) then to_char(a1, 'FM999999999999990') else to_char(a1, 'FM999999999999990.00') end AS a1,
           case when b2 in (999999, 9999999) then '' when b2 is null then '0' when b2 = round(b2) then to_char(b2, 'FM999999999999990') else to_char(b2, 'FM999999999999990.00') end AS b2,
           case when b3 in (999999, 9999999) then '' when b3 is null then '0' when b3 = round(b3) then to_char(b3, 'FM999999999999990') else to_char(b3, 'FM999999999999990.00') end AS b3,
           case when c4 in (999999, 9999999) then '' when c4 is null then '0' when c4 = round(c4) then to_char(c4, 'FM999999999999990') else to_char(c4, 'FM999999999999990.00') end AS c4,
           case when d5 in (999999, 9999999) then '' when d5 is null then '0' when d5 = round(d5) then to_char(d5, 'FM999999999999990') else to_char(d5, 'FM999999999999990.00') end AS d5,
           case when d6 in (999999, 9999999) then '' when d6 is null then '0' when d6 = round(d6) then to_char(d6, 'FM999999999999990') else to_char(d6, 'FM999999999999990.00') end AS d6,
           case when e7 in (999999, 9999999) then '' when e7 is null then '0' when e7 = round(e7) then to_char(e7, 'FM999999999999990') else to_char(e7, 'FM999999999999990.00') end AS e7,
           case when e8 in (999999, 9999999) then '' when e8 is null then '0' when e8 = round(e8) then to_char(e8, 'FM999999999999990') else to_char(e8, 'FM999999999999990.00') end AS e8,
           case when e9 in (999999, 9999999) then '' when e9 is null then '0' when e9 = round(e9) then to_char(e9, 'FM999999999999990') else to_char(e9, 'FM999999999999990.00') end AS e9,
           case when e10 in (999999, 9999999) then '' when e10 is null then '0' when e10 = round(e10) then to_char(e10, 'FM999999999999990') else to_char(e10, 'FM999999999999990.00') end AS e10,
           case when e11 in (999999, 9999999) then '' when e11 is null then '0' when e11 = round(e11) then to_char(e11, 'FM999999999999990') else to_char(e11, 'FM999999999999990.00') end AS e11,
           case when e12 in (999999, 9999999) then '' when e12 is null then '0' when e12 = round(e12) then to_char(e12, 'FM999999999999990') else to_char(e12, 'FM999999999999990.00') end AS e12,
           case when e13 in (999999, 9999999) then '' when e13 is null then '0' when e13 = round(e13) then to_char(e13, 'FM999999999999990') else to_char(e13, 'FM999999999999990.00') end AS e13,
           case when f14 in (999999, 9999999) then '' when f14 is null then '0' when f14 = round(f14) then to_char(f14, 'FM999999999999990') else to_char(f14, 'FM999999999999990.00') end AS f14,
           case when f15 in (999999, 9999999) then '' when f15 is null then '0' when f15 = round(f15) then to_char(f15, 'FM999999999999990') else to_char(f15, 'FM999999999999990.00') end AS f15,
           case when f16 in (999999, 9999999) then '' when f16 is null then '0' when f16 = round(f16) then to_char(f16, 'FM999999999999990') else to_char(f16, 'FM999999999999990.00') end AS f16,
           case when f17 in (999999, 9999999) then '' when f17 is null then '0' when f17 = round(f17) then to_char(f17, 'FM999999999999990') else to_char(f17, 'FM999999999999990.00') end AS f17,
           case when g18 in (999999, 9999999) then '' when g18 is null then '0' when g18 = round(g18) then to_char(g18, 'FM999999999999990') else to_char(g18, 'FM999999999999990.00') end AS g18,
           case when h19 in (999999, 9999999) then '' when h19 is null then '0' when h19 = round(h19) then to_char(h19, 'FM999999999999990') else to_char(h19, 'FM999999999999990.00') end AS h19,
           case when i20 in (999999, 9999999) then '' when i20 is null then '0' when i20 = round(i20) then to_char(i20, 'FM999999999999990') else to_char(i20, 'FM999999999999990.00') end AS i20,
           wsid
    FROM tblrpteta9002a;

CREATE VIEW vrpteta9002b AS
    SELECT state, rptperiodstart, rptperiodend, seq, "desc",
           case when a1 in (999999, 9999999) then '' when a1 is null then '0' when a1 = round(a1) then to_char(a1, 'FM999999999999990') else to_char(a1, 'FM999999999999990.00') end AS a1,
           case when a2 in (999999, 9999999) then '' when a2 is null then '0' when a2 = round(a2) then to_char(a2, 'FM999999999999990') else to_char(a2, 'FM999999999999990.00') end AS a2,
           case when a3 in (999999, 9999999) then '' when a3 is null then '0' when a3 = round(a3) then to_char(a3, 'FM999999999999990') else to_char(a3, 'FM999999999999990.00') end AS a3,
           case when a4 in (999999, 9999999) then '' when a4 is null then '0' when a4 = round(a4) then to_char(a4, 'FM999999999999990') else to_char(a4, 'FM999999999999990.00') end AS a4,
           case when b5 in (999999, 9999999) then '' when b5 is null then '0' when b5 = round(b5) then to_char(b5, 'FM999999999999990') else to_char(b5, 'FM999999999999990.00') end AS b5,
           case when b6 in (999999, 9999999) then '' when b6 is null then '0' when b6 = round(b6) then to_char(b6, 'FM999999999999990') else to_char(b6, 'FM999999999999990.00') end AS b6,
           case when b7 in (999999, 9999999) then '' when b7 is null then '0' when b7 = round(b7) then to_char(b7, 'FM999999999999990') else to_char(b7, 'FM999999999999990.00') end AS b7,
           case when b8 in (999999, 9999999) then '' when b8 is null then '0' when b8 = round(b8) then to_char(b8, 'FM999999999999990') else to_char(b8, 'FM999999999999990.00') end AS b8,
           case when c9 in (999999, 9999999) then '' when c9 is null then '0' when c9 = round(c9) then to_char(c9, 'FM999999999999990') else to_char(c9, 'FM999999999999990.00') end AS c9,
           case when c10 in (999999, 9999999) then '' when c10 is null then '0' when c10 = round(c10) then to_char(c10, 'FM999999999999990') else to_char(c10, 'FM999999999999990.00') end AS c10,
           case when c11 in (999999, 9999999) then '' when c11 is null then '0' when c11 = round(c11) then to_char(c11, 'FM999999999999990') else to_char(c11, 'FM999999999999990.00') end AS c11,
           case when c12 in (999999, 9999999) then '' when c12 is null then '0' when c12 = round(c12) then to_char(c12, 'FM999999999999990') else to_char(c12, 'FM999999999999990.00') end AS c12,
           case when d13 in (999999, 9999999) then '' when d13 is null then '0' when d13 = round(d13) then to_char(d13, 'FM999999999999990') else to_char(d13, 'FM999999999999990.00') end AS d13,
           case when d14 in (999999, 9999999) then '' when d14 is null then '0' when d14 = round(d14) then to_char(d14, 'FM999999999999990') else to_char(d14, 'FM999999999999990.00') end AS d14,
           case when d15 in (999999, 9999999) then '' when d15 is null then '0' when d15 = round(d15) then to_char(d15, 'FM999999999999990') else to_char(d15, 'FM999999999999990.00') end AS d15,
           case when d16 in (999999, 9999999) then '' when d16 is null then '0' when d16 = round(d16) then to_char(d16, 'FM999999999999990') else to_char(d16, 'FM999999999999990.00') end AS d16,
           case when e17 in (999999, 9999999) then '' when e17 is null then '0' when e17 = round(e17) then to_char(e17, 'FM999999999999990') else to_char(e17, 'FM999999999999990.00') end AS e17,
           case when e18 in (999999, 9999999) then '' when e18 is null then '0' when e18 = round(e18) then to_char(e18, 'FM999999999999990') else to_char(e18, 'FM999999999999990.00') end AS e18,
           case when e19 in (999999, 9999999) then '' when e19 is null then '0' when e19 = round(e19) then to_char(e19, 'FM999999999999990') else to_char(e19, 'FM999999999999990.00') end AS e19,
           case when e20 in (999999, 9999999) then '' when e20 is null then '0' when e20 = round(e20) then to_char(e20, 'FM999999999999990') else to_char(e20, 'FM999999999999990.00') end AS e20,
           case when f21 in (999999, 9999999) then '' when f21 is null then '0' when f21 = round(f21) then to_char(f21, 'FM999999999999990') else to_char(f21, 'FM999999999999990.00') end AS f21,
           wsid
    FROM tblrpteta9002b;

CREATE VIEW vrpteta9002c AS
    SELECT state, rptperiodstart, rptperiodend, seq, "desc",
           case when a1 in (999999, 9999999) then '' when a1 is null then '0' when a1 = round(a1) then to_char(a1, 'FM999999999999990') else to_char(a1, 'FM999999999999990.00') end AS a1,
           case when b2 in (999999, 9999999) then '' when b2 is null then '0' when b2 = round(b2) then to_char(b2, 'FM999999999999990') else to_char(b2, 'FM999999999999990.00') end AS b2,
           case when b3 in (999999, 9999999) then '' when b3 is null then '0' when b3 = round(b3) then to_char(b3, 'FM999999999999990') else to_char(b3, 'FM999999999999990.00') end AS b3,
           case when c4 in (999999, 9999999) then '' when c4 is null then '0' when c4 = round(c4) then to_char(c4, 'FM999999999999990') else to_char(c4, 'FM999999999999990.00') end AS c4,
           case when d5 in (999999, 9999999) then '' when d5 is null then '0' when d5 = round(d5) then to_char(d5, 'FM999999999999990') else to_char(d5, 'FM999999999999990.00') end AS d5,
           case when d6 in (999999, 9999999) then '' when d6 is null then '0' when d6 = round(d6) then to_char(d6, 'FM999999999999990') else to_char(d6, 'FM999999999999990.00') end AS d6,
           case when e7 in (999999, 9999999) then '' when e7 is null then '0' when e7 = round(e7) then to_char(e7, 'FM999999999999990') else to_char(e7, 'FM999999999999990.00') end AS e7,
           case when e8 in (999999, 9999999) then '' when e8 is null then '0' when e8 = round(e8) then to_char(e8, 'FM999999999999990') else to_char(e8, 'FM999999999999990.00') end AS e8,
           case when e9 in (999999, 9999999) then '' when e9 is null then '0' when e9 = round(e9) then to_char(e9, 'FM999999999999990') else to_char(e9, 'FM999999999999990.00') end AS e9,
           case when e10 in (999999, 9999999) then '' when e10 is null then '0' when e10 = round(e10) then to_char(e10, 'FM999999999999990') else to_char(e10, 'FM999999999999990.00') end AS e10,
           case when e11 in (999999, 9999999) then '' when e11 is null then '0' when e11 = round(e11) then to_char(e11, 'FM999999999999990') else to_char(e11, 'FM999999999999990.00') end AS e11,
           case when e12 in (999999, 9999999) then '' when e12 is null then '0' when e12 = round(e12) then to_char(e12, 'FM999999999999990') else to_char(e12, 'FM999999999999990.00') end AS e12,
           case when e13 in (999999, 9999999) then '' when e13 is null then '0' when e13 = round(e13) then to_char(e13, 'FM999999999999990') else to_char(e13, 'FM999999999999990.00') end AS e13,
           case when f14 in (999999, 9999999) then '' when f14 is null then '0' when f14 = round(f14) then to_char(f14, 'FM999999999999990') else to_char(f14, 'FM999999999999990.00') end AS f14,
           case when f15 in (999999, 9999999) then '' when f15 is null then '0' when f15 = round(f15) then to_char(f15, 'FM999999999999990') else to_char(f15, 'FM999999999999990.00') end AS f15,
           case when f16 in (999999, 9999999) then '' when f16 is null then '0' when f16 = round(f16) then to_char(f16, 'FM999999999999990') else to_char(f16, 'FM999999999999990.00') end AS f16,
           case when f17 in (999999, 9999999) then '' when f17 is null then '0' when f17 = round(f17) then to_char(f17, 'FM999999999999990') else to_char(f17, 'FM999999999999990.00') end AS f17,
           case when g18 in (999999, 9999999) then '' when g18 is null then '0' when g18 = round(g18) then to_char(g18, 'FM999999999999990') else to_char(g18, 'FM999999999999990.00') end AS g18,
           case when h19 in (999999, 9999999) then '' when h19 is null then '0' when h19 = round(h19) then to_char(h19, 'FM999999999999990') else to_char(h19, 'FM999999999999990.00') end AS h19,
           case when i20 in (999999, 9999999) then '' when i20 is null then '0' when i20 = round(i20) then to_char(i20, 'FM999999999999990') else to_char(i20, 'FM999999999999990.00') end AS i20,
           wsid
    FROM tblrpteta9002c;

CREATE VIEW vrpteta9002d AS
    SELECT state, rptperiodstart, rptperiodend, seq, "desc",
           case when a1 in (999999, 9999999) then '' when a1 is null then '0' when a1 = round(a1) then to_char(a1, 'FM999999999999990') else to_char(a1, 'FM999999999999990.00') end AS a1,
           case when a2 in (999999, 9999999) then '' when a2 is null then '0' when a2 = round(a2) then to_char(a2, 'FM999999999999990') else to_char(a2, 'FM999999999999990.00') end AS a2,
           case when a3 in (999999, 9999999) then '' when a3 is null then '0' when a3 = round(a3) then to_char(a3, 'FM999999999999990') else to_char(a3, 'FM999999999999990.00') end AS a3,
           case when a4 in (999999, 9999999) then '' when a4 is null then '0' when a4 = round(a4) then to_char(a4, 'FM999999999999990') else to_char(a4, 'FM999999999999990.00') end AS a4,
           case when b5 in (999999, 9999999) then '' when b5 is null then '0' when b5 = round(b5) then to_char(b5, 'FM999999999999990') else to_char(b5, 'FM999999999999990.00') end AS b5,
           case when b6 in (999999, 9999999) then '' when b6 is null then '0' when b6 = round(b6) then to_char(b6, 'FM999999999999990') else to_char(b6, 'FM999999999999990.00') end AS b6,
           case when b7 in (999999, 9999999) then '' when b7 is null then '0' when b7 = round(b7) then to_char(b7, 'FM999999999999990') else to_char(b7, 'FM999999999999990.00') end AS b7,
           case when b8 in (999999, 9999999) then '' when b8 is null then '0' when b8 = round(b8) then to_char(b8, 'FM999999999999990') else to_char(b8, 'FM999999999999990.00') end AS b8,
           case when c9 in (999999, 9999999) then '' when c9 is null then '0' when c9 = round(c9) then to_char(c9, 'FM999999999999990') else to_char(c9, 'FM999999999999990.00') end AS c9,
           case when c10 in (999999, 9999999) then '' when c10 is null then '0' when c10 = round(c10) then to_char(c10, 'FM999999999999990') else to_char(c10, 'FM999999999999990.00') end AS c10,
           case when c11 in (999999, 9999999) then '' when c11 is null then '0' when c11 = round(c11) then to_char(c11, 'FM999999999999990') else to_char(c11, 'FM999999999999990.00') end AS c11,
           case when c12 in (999999, 9999999) then '' when c12 is null then '0' when c12 = round(c12) then to_char(c12, 'FM999999999999990') else to_char(c12, 'FM999999999999990.00') end AS c12,
           case when d13 in (999999, 9999999) then '' when d13 is null then '0' when d13 = round(d13) then to_char(d13, 'FM999999999999990') else to_char(d13, 'FM999999999999990.00') end AS d13,
           case when d14 in (999999, 9999999) then '' when d14 is null then '0' when d14 = round(d14) then to_char(d14, 'FM999999999999990') else to_char(d14, 'FM999999999999990.00') end AS d14,
           case when d15 in (999999, 9999999) then '' when d15 is null then '0' when d15 = round(d15) then to_char(d15, 'FM999999999999990') else to_char(d15, 'FM999999999999990.00') end AS d15,
           case when d16 in (999999, 9999999) then '' when d16 is null then '0' when d16 = round(d16) then to_char(d16, 'FM999999999999990') else to_char(d16, 'FM999999999999990.00') end AS d16,
           case when e17 in (999999, 9999999) then '' when e17 is null then '0' when e17 = round(e17) then to_char(e17, 'FM999999999999990') else to_char(e17, 'FM999999999999990.00') end AS e17,
           case when e18 in (999999, 9999999) then '' when e18 is null then '0' when e18 = round(e18) then to_char(e18, 'FM999999999999990') else to_char(e18, 'FM999999999999990.00') end AS e18,
           case when e19 in (999999, 9999999) then '' when e19 is null then '0' when e19 = round(e19) then to_char(e19, 'FM999999999999990') else to_char(e19, 'FM999999999999990.00') end AS e19,
           case when e20 in (999999, 9999999) then '' when e20 is null then '0' when e20 = round(e20) then to_char(e20, 'FM999999999999990') else to_char(e20, 'FM999999999999990.00') end AS e20,
           case when f21 in (999999, 9999999) then '' when f21 is null then '0' when f21 = round(f21) then to_char(f21, 'FM999999999999990') else to_char(f21, 'FM999999999999990.00') end AS f21,
           wsid
    FROM tblrpteta9002d;

CREATE VIEW vrpteta9002e AS
    SELECT state, rptperiodstart, rptperiodend, seq, "desc",
           case when a1 in (999999, 9999999) then '' when a1 is null then '0' when a1 = round(a1) then to_char(a1, 'FM999999999999990') else to_char(a1, 'FM999999999999990.00') end AS a1,
           case when b11 in (999999, 9999999) then '' when b11 is null then '0' when b11 = round(b11) then to_char(b11, 'FM999999999999990') else to_char(b11, 'FM999999999999990.00') end AS b11,
           case when c13 in (999999, 9999999) then '' when c13 is null then '0' when c13 = round(c13) then to_char(c13, 'FM999999999999990') else to_char(c13, 'FM999999999999990.00') end AS c13,
           case when d15 in (999999, 9999999) then '' when d15 is null then '0' when d15 = round(d15) then to_char(d15, 'FM999999999999990') else to_char(d15, 'FM999999999999990.00') end AS d15,
           case when e17 in (999999, 9999999) then '' when e17 is null then '0' when e17 = round(e17) then to_char(e17, 'FM999999999999990') else to_char(e17, 'FM999999999999990.00') end AS e17,
           case when f19 in (999999, 9999999) then '' when f19 is null then '0' when f19 = round(f19) then to_char(f19, 'FM999999999999990') else to_char(f19, 'FM999999999999990.00') end AS f19,
           case when g21 in (999999, 9999999) then '' when g21 is null then '0' when g21 = round(g21) then to_char(g21, 'FM999999999999990') else to_char(g21, 'FM999999999999990.00') end AS g21,
           case when h23 in (999999, 9999999) then '' when h23 is null then '0' when h23 = round(h23) then to_char(h23, 'FM999999999999990') else to_char(h23, 'FM999999999999990.00') end AS h23,
           case when i25 in (999999, 9999999) then '' when i25 is null then '0' when i25 = round(i25) then to_char(i25, 'FM999999999999990') else to_char(i25, 'FM999999999999990.00') end AS i25,
           case when j27 in (999999, 9999999) then '' when j27 is null then '0' when j27 = round(j27) then to_char(j27, 'FM999999999999990') else to_char(j27, 'FM999999999999990.00') end AS j27,
           case when k29 in (999999, 9999999) then '' when k29 is null then '0' when k29 = round(k29) then to_char(k29, 'FM999999999999990') else to_char(k29, 'FM999999999999990.00') end AS k29,
           case when l31 in (999999, 9999999) then '' when l31 is null then '0' when l31 = round(l31) then to_char(l31, 'FM999999999999990') else to_char(l31, 'FM999999999999990.00') end AS l31,
           case when m33 in (999999, 9999999) then '' when m33 is null then '0' when m33 = round(m33) then to_char(m33, 'FM999999999999990') else to_char(m33, 'FM999999999999990.00') end AS m33,
           case when n35 in (999999, 9999999) then '' when n35 is null then '0' when n35 = round(n35) then to_char(n35, 'FM999999999999990') else to_char(n35, 'FM999999999999990.00') end AS n35,
           case when o37 in (999999, 9999999) then '' when o37 is null then '0' when o37 = round(o37) then to_char(o37, 'FM999999999999990') else to_char(o37, 'FM999999999999990.00') end AS o37,
           case when p39 in (999999, 9999999) then '' when p39 is null then '0' when p39 = round(p39) then to_char(p39, 'FM999999999999990') else to_char(p39, 'FM999999999999990.00') end AS p39,
           case when q41 in (999999, 9999999) then '' when q41 is null then '0' when q41 = round(q41) then to_char(q41, 'FM999999999999990') else to_char(q41, 'FM999999999999990.00') end AS q41,
           case when r43 in (999999, 9999999) then '' when r43 is null then '0' when r43 = round(r43) then to_char(r43, 'FM999999999999990') else to_char(r43, 'FM999999999999990.00') end AS r43,
           case when s45 in (999999, 9999999) then '' when s45 is null then '0' when s45 = round(s45) then to_char(s45, 'FM999999999999990') else to_char(s45, 'FM999999999999990.00') end AS s45,
           case when t47 in (999999, 9999999) then '' when t47 is null then '0' when t47 = round(t47) then to_char(t47, 'FM999999999999990') else to_char(t47, 'FM999999999999990.00') end AS t47,
           case when u49 in (999999, 9999999) then '' when u49 is null then '0' when u49 = round(u49) then to_char(u49, 'FM999999999999990') else to_char(u49, 'FM999999999999990.00') end AS u49,
           case when v51 in (999999, 9999999) then '' when v51 is null then '0' when v51 = round(v51) then to_char(v51, 'FM999999999999990') else to_char(v51, 'FM999999999999990.00') end AS v51,
           case when w53 in (999999, 9999999) then '' when w53 is null then '0' when w53 = round(w53) then to_char(w53, 'FM999999999999990') else to_char(w53, 'FM999999999999990.00') end AS w53,
           case when x55 in (999999, 9999999) then '' when x55 is null then '0' when x55 = round(x55) then to_char(x55, 'FM999999999999990') else to_char(x55, 'FM999999999999990.00') end AS x55,
           wsid
    FROM tblrpteta9002e;

-- The VETS-200 facsimile rows as the templates print them: the cells as in
-- the views above, and the period end as month/day/year.
CREATE VIEW vrpt200 AS
    SELECT seq, rpt, state, rptperiodend, substr(rptperiodend, 5, 2) || '/' || substr(rptperiodend, 7, 2) || '/' || substr(rptperiodend, 1, 4) AS periodending, "desc",
           case when a in ('999999', '9999999') then '' when cast(a as double precision) = round(cast(a as double precision)) then a else to_char(cast(a as double precision), 'FM999999999999990.00') end AS a,
           case when b in ('999999', '9999999') then '' when cast(b as double precision) = round(cast(b as double precision)) then b else to_char(cast(b as double precision), 'FM999999999999990.00') end AS b,
           case when c in ('999999', '9999999') then '' when cast(c as double precision) = round(cast(c as double precision)) then c else to_char(cast(c as double precision), 'FM999999999999990.00') end AS c,
           case when d in ('999999', '9999999') then '' when cast(d as double precision) = round(cast(d as double precision)) then d else to_char(cast(d as double precision), 'FM999999999999990.00') end AS d,
           case when e in ('999999', '9999999') then '' when cast(e as double precision) = round(cast(e as double precision)) then e else to_char(cast(e as double precision), 'FM999999999999990.00') end AS e,
           case when f in ('999999', '9999999') then '' when cast(f as double precision) = round(cast(f as double precision)) then f else to_char(cast(f as double precision), 'FM999999999999990.00') end AS f,
           case when g in ('999999', '9999999') then '' when cast(g as double precision) = round(cast(g as double precision)) then g else to_char(cast(g as double precision), 'FM999999999999990.00') end AS g,
           case when h in ('999999', '9999999') then '' when cast(h as double precision) = round(cast(h as double precision)) then h else to_char(cast(h as double precision), 'FM999999999999990.00') end AS h,
           wsid
    FROM tblrpt200;
