-- Quazeni Data Validation System: facsimile tables of the printed report forms, SQLite.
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
CREATE TABLE tblRptEta9002A (
    State           varchar(20),
    RptPeriodStart  varchar(20),
    RptPeriodEnd    varchar(20),
    seq             INTEGER,
    [Desc]          varchar(255),
    A1              double,
    B2              double,
    B3              double,
    C4              double,
    D5              double,
    D6              double,
    E7              double,
    E8              double,
    E9              double,
    E10             double,
    E11             double,
    E12             double,
    E13             double,
    F14             double,
    F15             double,
    F16             double,
    F17             double,
    G18             double,
    H19             double,
    I20             double,
    WSId            varchar(100)
);

-- ETA 9002B, copied from tblRptETA9002Btemp.
CREATE TABLE tblRptETA9002B (
    State           varchar(20),
    RptPeriodStart  varchar(20),
    RptPeriodEnd    varchar(20),
    seq             INTEGER,
    [Desc]          varchar(255),
    A1              double,
    A2              double,
    A3              double,
    A4              double,
    B5              double,
    B6              double,
    B7              double,
    B8              double,
    C9              double,
    C10             double,
    C11             double,
    C12             double,
    D13             double,
    D14             double,
    D15             double,
    D16             double,
    E17             double,
    E18             double,
    E19             double,
    E20             double,
    F21             double,
    WSId            varchar(100)
);

-- ETA 9002C, copied from tblRptETA9002Atemp.
CREATE TABLE tblRptEta9002C (
    State           varchar(20),
    RptPeriodStart  varchar(20),
    RptPeriodEnd    varchar(20),
    seq             INTEGER,
    [Desc]          varchar(255),
    A1              double,
    B2              double,
    B3              double,
    C4              double,
    D5              double,
    D6              double,
    E7              double,
    E8              double,
    E9              double,
    E10             double,
    E11             double,
    E12             double,
    E13             double,
    F14             double,
    F15             double,
    F16             double,
    F17             double,
    G18             double,
    H19             double,
    I20             double,
    WSId            varchar(100)
);

-- ETA 9002D, copied from tblRptETA9002Btemp.
CREATE TABLE tblRptETA9002D (
    State           varchar(20),
    RptPeriodStart  varchar(20),
    RptPeriodEnd    varchar(20),
    seq             INTEGER,
    [Desc]          varchar(255),
    A1              double,
    A2              double,
    A3              double,
    A4              double,
    B5              double,
    B6              double,
    B7              double,
    B8              double,
    C9              double,
    C10             double,
    C11             double,
    C12             double,
    D13             double,
    D14             double,
    D15             double,
    D16             double,
    E17             double,
    E18             double,
    E19             double,
    E20             double,
    F21             double,
    WSId            varchar(100)
);

-- ETA 9002E, copied from tblRptETA9002Etemp.
CREATE TABLE tblRptETA9002E (
    State           varchar(20),
    RptPeriodStart  varchar(20),
    RptPeriodEnd    varchar(20),
    seq             INTEGER,
    [Desc]          varchar(255),
    A1              double,
    B11             double,
    C13             double,
    D15             double,
    E17             double,
    F19             double,
    G21             double,
    H23             double,
    I25             double,
    J27             double,
    K29             double,
    L31             double,
    M33             double,
    N35             double,
    O37             double,
    P39             double,
    Q41             double,
    R43             double,
    S45             double,
    T47             double,
    U49             double,
    V51             double,
    W53             double,
    X55             double,
    WSId            varchar(100)
);

-- VETS-200 facsimile: one row per report line (seq 1 to 31) and workstation:
-- the report letter (A DVOP, B LVER, C DVOP/LVER), the state, the reporting
-- period end (yyyymmdd) and the line text, then the sums of the line's cells
-- A to H as texts in a fixed form whatever the locale (digits, a point before
-- a fraction, 9999999 where the line has no such cell, 0 for nothing counted).
-- The templates Vets200A to Vets200C print this workstation's rows.
CREATE TABLE tblrpt200 (
    seq             INTEGER,
    Rpt             varchar(1),
    State           varchar(20),
    RptPeriodEnd    varchar(8),
    [Desc]          varchar(255),
    A               varchar(30),
    B               varchar(30),
    C               varchar(30),
    D               varchar(30),
    E               varchar(30),
    F               varchar(30),
    G               varchar(30),
    H               varchar(30),
    WSId            varchar(100)
);

-- What the facsimile templates print: the rows of a facsimile table with
-- every cell as the text the form shows: empty where the line has no such
-- cell (999999 or 9999999), 0 where nothing was counted, a whole number as
-- its digits and a rate with two decimals.
CREATE VIEW vRptEta9002A AS
    SELECT State, RptPeriodStart, RptPeriodEnd, seq, [Desc],
           case when A1 in (999999, 9999999) then '' when A1 is null then '0' when A1 = round(A1) then printf('%d', A1) else printf('%.2f', A1) end AS A1,
           case when B2 in (999999, 9999999) then '' when B2 is null then '0' when B2 = round(B2) then printf('%d', B2) else printf('%.2f', B2) end AS B2,
           case when B3 in (999999, 9999999) then '' when B3 is null then '0' when B3 = round(B3) then printf('%d', B3) else printf('%.2f', B3) end AS B3,
           case when C4 in (999999, 9999999) then '' when C4 is null then '0' when C4 = round(C4) then printf('%d', C4) else printf('%.2f', C4) end AS C4,
           case when D5 in (999999, 9999999) then '' when D5 is null then '0' when D5 = round(D5) then printf('%d', D5) else printf('%.2f', D5) end AS D5,
           case when D6 in (999999, 9999999) then '' when D6 is null then '0' when D6 = round(D6) then printf('%d', D6) else printf('%.2f', D6) end AS D6,
           case when E7 in (999999, 9999999) then '' when E7 is null then '0' when E7 = round(E7) then printf('%d', E7) else printf('%.2f', E7) end AS E7,
           case when E8 in (999999, 9999999) then '' when E8 is null then '0' when E8 = round(E8) then printf('%d', E8) else printf('%.2f', E8) end AS E8,
           case when E9 in (999999, 9999999) then '' when E9 is null then '0' when E9 = round(E9) then printf('%d', E9) else printf('%.2f', E9) end AS E9,
           case when E10 in (999999, 9999999) then '' when E10 is null then '0' when E10 = round(E10) then printf('%d', E10) else printf('%.2f', E10) end AS E10,
           case when E11 in (999999, 9999999) then '' when E11 is null then '0' when E11 = round(E11) then printf('%d', E11) else printf('%.2f', E11) end AS E11,
           case when E12 in (999999, 9999999) then '' when E12 is null then '0' when E12 = round(E12) then printf('%d', E12) else printf('%.2f', E12) end AS E12,
           case when E13 in (999999, 9999999) then '' when E13 is null then '0' when E13 = round(E13) then printf('%d', E13) else printf('%.2f', E13) end AS E13,
           case when F14 in (999999, 9999999) then '' when F14 is null then '0' when F14 = round(F14) then printf('%d', F14) else printf('%.2f', F14) end AS F14,
           case when F15 in (999999, 9999999) then '' when F15 is null then '0' when F15 = round(F15) then printf('%d', F15) else printf('%.2f', F15) end AS F15,
           case when F16 in (999999, 9999999) then '' when F16 is null then '0' when F16 = round(F16) then printf('%d', F16) else printf('%.2f', F16) end AS F16,
           case when F17 in (999999, 9999999) then '' when F17 is null then '0' when F17 = round(F17) then printf('%d', F17) else printf('%.2f', F17) end AS F17,
           case when G18 in (999999, 9999999) then '' when G18 is null then '0' when G18 = round(G18) then printf('%d', G18) else printf('%.2f', G18) end AS G18,
           case when H19 in (999999, 9999999) then '' when H19 is null then '0' when H19 = round(H19) then printf('%d', H19) else printf('%.2f', H19) end AS H19,
           case when I20 in (999999, 9999999) then '' when I20 is null then '0' when I20 = round(I20) then printf('%d', I20) else printf('%.2f', I20) end AS I20,
           WSId
    FROM tblRptEta9002A;

CREATE VIEW vRptETA9002B AS
    SELECT State, RptPeriodStart, RptPeriodEnd, seq, [Desc],
           case when A1 in (999999, 9999999) then '' when A1 is null then '0' when A1 = round(A1) then printf('%d', A1) else printf('%.2f', A1) end AS A1,
           case when A2 in (999999, 9999999) then '' when A2 is null then '0' when A2 = round(A2) then printf('%d', A2) else printf('%.2f', A2) end AS A2,
           case when A3 in (999999, 9999999) then '' when A3 is null then '0' when A3 = round(A3) then printf('%d', A3) else printf('%.2f', A3) end AS A3,
           case when A4 in (999999, 9999999) then '' when A4 is null then '0' when A4 = round(A4) then printf('%d', A4) else printf('%.2f', A4) end AS A4,
           case when B5 in (999999, 9999999) then '' when B5 is null then '0' when B5 = round(B5) then printf('%d', B5) else printf('%.2f', B5) end AS B5,
           case when B6 in (999999, 9999999) then '' when B6 is null then '0' when B6 = round(B6) then printf('%d', B6) else printf('%.2f', B6) end AS B6,
           case when B7 in (999999, 9999999) then '' when B7 is null then '0' when B7 = round(B7) then printf('%d', B7) else printf('%.2f', B7) end AS B7,
           case when B8 in (999999, 9999999) then '' when B8 is null then '0' when B8 = round(B8) then printf('%d', B8) else printf('%.2f', B8) end AS B8,
           case when C9 in (999999, 9999999) then '' when C9 is null then '0' when C9 = round(C9) then printf('%d', C9) else printf('%.2f', C9) end AS C9,
           case when C10 in (999999, 9999999) then '' when C10 is null then '0' when C10 = round(C10) then printf('%d', C10) else printf('%.2f', C10) end AS C10,
           case when C11 in (999999, 9999999) then '' when C11 is null then '0' when C11 = round(C11) then printf('%d', C11) else printf('%.2f', C11) end AS C11,
           case when C12 in (999999, 9999999) then '' when C12 is null then '0' when C12 = round(C12) then printf('%d', C12) else printf('%.2f', C12) end AS C12,
           case when D13 in (999999, 9999999) then '' when D13 is null then '0' when D13 = round(D13) then printf('%d', D13) else printf('%.2f', D13) end AS D13,
           case when D14 in (999999, 9999999) then '' when D14 is null then '0' when D14 = round(D14) then printf('%d', D14) else printf('%.2f', D14) end AS D14,
           case when D15 in (999999, 9999999) then '' when D15 is null then '0' when D15 = round(D15) then printf('%d', D15) else printf('%.2f', D15) end AS D15,
           case when D16 in (999999, 9999999) then '' when D16 is null then '0' when D16 = round(D16) then printf('%d', D16) else printf('%.2f', D16) end AS D16,
           case when E17 in (999999, 9999999) then '' when E17 is null then '0' when E17 = round(E17) then printf('%d', E17) else printf('%.2f', E17) end AS E17,
           case when E18 in (999999, 9999999) then '' when E18 is null then '0' when E18 = round(E18) then printf('%d', E18) else printf('%.2f', E18) end AS E18,
           case when E19 in (999999, 9999999) then '' when E19 is null then '0' when E19 = round(E19) then printf('%d', E19) else printf('%.2f', E19) end AS E19,
           case when E20 in (999999, 9999999) then '' when E20 is null then '0' when E20 = round(E20) then printf('%d', E20) else printf('%.2f', E20) end AS E20,
           case when F21 in (999999, 9999999) then '' when F21 is null then '0' when F21 = round(F21) then printf('%d', F21) else printf('%.2f', F21) end AS F21,
           WSId
    FROM tblRptETA9002B;

CREATE VIEW vRptEta9002C AS
    SELECT State, RptPeriodStart, RptPeriodEnd, seq, [Desc],
           case when A1 in (999999, 9999999) then '' when A1 is null then '0' when A1 = round(A1) then printf('%d', A1) else printf('%.2f', A1) end AS A1,
           case when B2 in (999999, 9999999) then '' when B2 is null then '0' when B2 = round(B2) then printf('%d', B2) else printf('%.2f', B2) end AS B2,
           case when B3 in (999999, 9999999) then '' when B3 is null then '0' when B3 = round(B3) then printf('%d', B3) else printf('%.2f', B3) end AS B3,
           case when C4 in (999999, 9999999) then '' when C4 is null then '0' when C4 = round(C4) then printf('%d', C4) else printf('%.2f', C4) end AS C4,
           case when D5 in (999999, 9999999) then '' when D5 is null then '0' when D5 = round(D5) then printf('%d', D5) else printf('%.2f', D5) end AS D5,
           case when D6 in (999999, 9999999) then '' when D6 is null then '0' when D6 = round(D6) then printf('%d', D6) else printf('%.2f', D6) end AS D6,
           case when E7 in (999999, 9999999) then '' when E7 is null then '0' when E7 = round(E7) then printf('%d', E7) else printf('%.2f', E7) end AS E7,
           case when E8 in (999999, 9999999) then '' when E8 is null then '0' when E8 = round(E8) then printf('%d', E8) else printf('%.2f', E8) end AS E8,
           case when E9 in (999999, 9999999) then '' when E9 is null then '0' when E9 = round(E9) then printf('%d', E9) else printf('%.2f', E9) end AS E9,
           case when E10 in (999999, 9999999) then '' when E10 is null then '0' when E10 = round(E10) then printf('%d', E10) else printf('%.2f', E10) end AS E10,
           case when E11 in (999999, 9999999) then '' when E11 is null then '0' when E11 = round(E11) then printf('%d', E11) else printf('%.2f', E11) end AS E11,
           case when E12 in (999999, 9999999) then '' when E12 is null then '0' when E12 = round(E12) then printf('%d', E12) else printf('%.2f', E12) end AS E12,
           case when E13 in (999999, 9999999) then '' when E13 is null then '0' when E13 = round(E13) then printf('%d', E13) else printf('%.2f', E13) end AS E13,
           case when F14 in (999999, 9999999) then '' when F14 is null then '0' when F14 = round(F14) then printf('%d', F14) else printf('%.2f', F14) end AS F14,
           case when F15 in (999999, 9999999) then '' when F15 is null then '0' when F15 = round(F15) then printf('%d', F15) else printf('%.2f', F15) end AS F15,
           case when F16 in (999999, 9999999) then '' when F16 is null then '0' when F16 = round(F16) then printf('%d', F16) else printf('%.2f', F16) end AS F16,
           case when F17 in (999999, 9999999) then '' when F17 is null then '0' when F17 = round(F17) then printf('%d', F17) else printf('%.2f', F17) end AS F17,
           case when G18 in (999999, 9999999) then '' when G18 is null then '0' when G18 = round(G18) then printf('%d', G18) else printf('%.2f', G18) end AS G18,
           case when H19 in (999999, 9999999) then '' when H19 is null then '0' when H19 = round(H19) then printf('%d', H19) else printf('%.2f', H19) end AS H19,
           case when I20 in (999999, 9999999) then '' when I20 is null then '0' when I20 = round(I20) then printf('%d', I20) else printf('%.2f', I20) end AS I20,
           WSId
    FROM tblRptEta9002C;

CREATE VIEW vRptETA9002D AS
    SELECT State, RptPeriodStart, RptPeriodEnd, seq, [Desc],
           case when A1 in (999999, 9999999) then '' when A1 is null then '0' when A1 = round(A1) then printf('%d', A1) else printf('%.2f', A1) end AS A1,
           case when A2 in (999999, 9999999) then '' when A2 is null then '0' when A2 = round(A2) then printf('%d', A2) else printf('%.2f', A2) end AS A2,
           case when A3 in (999999, 9999999) then '' when A3 is null then '0' when A3 = round(A3) then printf('%d', A3) else printf('%.2f', A3) end AS A3,
           case when A4 in (999999, 9999999) then '' when A4 is null then '0' when A4 = round(A4) then printf('%d', A4) else printf('%.2f', A4) end AS A4,
           case when B5 in (999999, 9999999) then '' when B5 is null then '0' when B5 = round(B5) then printf('%d', B5) else printf('%.2f', B5) end AS B5,
           case when B6 in (999999, 9999999) then '' when B6 is null then '0' when B6 = round(B6) then printf('%d', B6) else printf('%.2f', B6) end AS B6,
           case when B7 in (999999, 9999999) then '' when B7 is null then '0' when B7 = round(B7) then printf('%d', B7) else printf('%.2f', B7) end AS B7,
           case when B8 in (999999, 9999999) then '' when B8 is null then '0' when B8 = round(B8) then printf('%d', B8) else printf('%.2f', B8) end AS B8,
           case when C9 in (999999, 9999999) then '' when C9 is null then '0' when C9 = round(C9) then printf('%d', C9) else printf('%.2f', C9) end AS C9,
           case when C10 in (999999, 9999999) then '' when C10 is null then '0' when C10 = round(C10) then printf('%d', C10) else printf('%.2f', C10) end AS C10,
           case when C11 in (999999, 9999999) then '' when C11 is null then '0' when C11 = round(C11) then printf('%d', C11) else printf('%.2f', C11) end AS C11,
           case when C12 in (999999, 9999999) then '' when C12 is null then '0' when C12 = round(C12) then printf('%d', C12) else printf('%.2f', C12) end AS C12,
           case when D13 in (999999, 9999999) then '' when D13 is null then '0' when D13 = round(D13) then printf('%d', D13) else printf('%.2f', D13) end AS D13,
           case when D14 in (999999, 9999999) then '' when D14 is null then '0' when D14 = round(D14) then printf('%d', D14) else printf('%.2f', D14) end AS D14,
           case when D15 in (999999, 9999999) then '' when D15 is null then '0' when D15 = round(D15) then printf('%d', D15) else printf('%.2f', D15) end AS D15,
           case when D16 in (999999, 9999999) then '' when D16 is null then '0' when D16 = round(D16) then printf('%d', D16) else printf('%.2f', D16) end AS D16,
           case when E17 in (999999, 9999999) then '' when E17 is null then '0' when E17 = round(E17) then printf('%d', E17) else printf('%.2f', E17) end AS E17,
           case when E18 in (999999, 9999999) then '' when E18 is null then '0' when E18 = round(E18) then printf('%d', E18) else printf('%.2f', E18) end AS E18,
           case when E19 in (999999, 9999999) then '' when E19 is null then '0' when E19 = round(E19) then printf('%d', E19) else printf('%.2f', E19) end AS E19,
           case when E20 in (999999, 9999999) then '' when E20 is null then '0' when E20 = round(E20) then printf('%d', E20) else printf('%.2f', E20) end AS E20,
           case when F21 in (999999, 9999999) then '' when F21 is null then '0' when F21 = round(F21) then printf('%d', F21) else printf('%.2f', F21) end AS F21,
           WSId
    FROM tblRptETA9002D;

CREATE VIEW vRptETA9002E AS
    SELECT State, RptPeriodStart, RptPeriodEnd, seq, [Desc],
           case when A1 in (999999, 9999999) then '' when A1 is null then '0' when A1 = round(A1) then printf('%d', A1) else printf('%.2f', A1) end AS A1,
           case when B11 in (999999, 9999999) then '' when B11 is null then '0' when B11 = round(B11) then printf('%d', B11) else printf('%.2f', B11) end AS B11,
           case when C13 in (999999, 9999999) then '' when C13 is null then '0' when C13 = round(C13) then printf('%d', C13) else printf('%.2f', C13) end AS C13,
           case when D15 in (999999, 9999999) then '' when D15 is null then '0' when D15 = round(D15) then printf('%d', D15) else printf('%.2f', D15) end AS D15,
           case when E17 in (999999, 9999999) then '' when E17 is null then '0' when E17 = round(E17) then printf('%d', E17) else printf('%.2f', E17) end AS E17,
           case when F19 in (999999, 9999999) then '' when F19 is null then '0' when F19 = round(F19) then printf('%d', F19) else printf('%.2f', F19) end AS F19,
           case when G21 in (999999, 9999999) then '' when G21 is null then '0' when G21 = round(G21) then printf('%d', G21) else printf('%.2f', G21) end AS G21,
           case when H23 in (999999, 9999999) then '' when H23 is null then '0' when H23 = round(H23) then printf('%d', H23) else printf('%.2f', H23) end AS H23,
           case when I25 in (999999, 9999999) then '' when I25 is null then '0' when I25 = round(I25) then printf('%d', I25) else printf('%.2f', I25) end AS I25,
           case when J27 in (999999, 9999999) then '' when J27 is null then '0' when J27 = round(J27) then printf('%d', J27) else printf('%.2f', J27) end AS J27,
           case when K29 in (999999, 9999999) then '' when K29 is null then '0' when K29 = round(K29) then printf('%d', K29) else printf('%.2f', K29) end AS K29,
           case when L31 in (999999, 9999999) then '' when L31 is null then '0' when L31 = round(L31) then printf('%d', L31) else printf('%.2f', L31) end AS L31,
           case when M33 in (999999, 9999999) then '' when M33 is null then '0' when M33 = round(M33) then printf('%d', M33) else printf('%.2f', M33) end AS M33,
           case when N35 in (999999, 9999999) then '' when N35 is null then '0' when N35 = round(N35) then printf('%d', N35) else printf('%.2f', N35) end AS N35,
           case when O37 in (999999, 9999999) then '' when O37 is null then '0' when O37 = round(O37) then printf('%d', O37) else printf('%.2f', O37) end AS O37,
           case when P39 in (999999, 9999999) then '' when P39 is null then '0' when P39 = round(P39) then printf('%d', P39) else printf('%.2f', P39) end AS P39,
           case when Q41 in (999999, 9999999) then '' when Q41 is null then '0' when Q41 = round(Q41) then printf('%d', Q41) else printf('%.2f', Q41) end AS Q41,
           case when R43 in (999999, 9999999) then '' when R43 is null then '0' when R43 = round(R43) then printf('%d', R43) else printf('%.2f', R43) end AS R43,
           case when S45 in (999999, 9999999) then '' when S45 is null then '0' when S45 = round(S45) then printf('%d', S45) else printf('%.2f', S45) end AS S45,
           case when T47 in (999999, 9999999) then '' when T47 is null then '0' when T47 = round(T47) then printf('%d', T47) else printf('%.2f', T47) end AS T47,
           case when U49 in (999999, 9999999) then '' when U49 is null then '0' when U49 = round(U49) then printf('%d', U49) else printf('%.2f', U49) end AS U49,
           case when V51 in (999999, 9999999) then '' when V51 is null then '0' when V51 = round(V51) then printf('%d', V51) else printf('%.2f', V51) end AS V51,
           case when W53 in (999999, 9999999) then '' when W53 is null then '0' when W53 = round(W53) then printf('%d', W53) else printf('%.2f', W53) end AS W53,
           case when X55 in (999999, 9999999) then '' when X55 is null then '0' when X55 = round(X55) then printf('%d', X55) else printf('%.2f', X55) end AS X55,
           WSId
    FROM tblRptETA9002E;

-- The VETS-200 facsimile rows as the templates print them: the cells as in
-- the views above, and the period end as month/day/year.
CREATE VIEW vRpt200 AS
    SELECT seq, Rpt, State, RptPeriodEnd, substr(RptPeriodEnd, 5, 2) || '/' || substr(RptPeriodEnd, 7, 2) || '/' || substr(RptPeriodEnd, 1, 4) AS PeriodEnding, [Desc],
           case when A in ('999999', '9999999') then '' when cast(A as real) = round(cast(A as real)) then A else printf('%.2f', cast(A as real)) end AS A,
           case when B in ('999999', '9999999') then '' when cast(B as real) = round(cast(B as real)) then B else printf('%.2f', cast(B as real)) end AS B,
           case when C in ('999999', '9999999') then '' when cast(C as real) = round(cast(C as real)) then C else printf('%.2f', cast(C as real)) end AS C,
           case when D in ('999999', '9999999') then '' when cast(D as real) = round(cast(D as real)) then D else printf('%.2f', cast(D as real)) end AS D,
           case when E in ('999999', '9999999') then '' when cast(E as real) = round(cast(E as real)) then E else printf('%.2f', cast(E as real)) end AS E,
           case when F in ('999999', '9999999') then '' when cast(F as real) = round(cast(F as real)) then F else printf('%.2f', cast(F as real)) end AS F,
           case when G in ('999999', '9999999') then '' when cast(G as real) = round(cast(G as real)) then G else printf('%.2f', cast(G as real)) end AS G,
           case when H in ('999999', '9999999') then '' when cast(H as real) = round(cast(H as real)) then H else printf('%.2f', cast(H as real)) end AS H,
           WSId
    FROM tblrpt200;
