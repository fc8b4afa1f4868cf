-- Quazeni Data Validation System: database schema, SQLite.
-- Kept in step with the file of the other back end: both hold the same tables
-- with the same columns in the same order.
-- Dates are declared date and stored as text 'yyyy-mm-dd'. No table has a key.
-- Whole-number columns carry the server's type names: bigint for OBS, integer
-- for the others. SQLite stores both alike; the extract import reads the names
-- to check a value from the file against the range the column has on the
-- server, so that both back ends take and refuse the same records.

-- One row per population (PopType 1 = job seekers, 2 = job openings): the
-- parameters of the last sign-in for that population, the state code, the
-- record-filter choices, the tip-of-the-day switch and the import mark.
-- The sign-in window reads this row with select * and takes Period, PopType
-- and the six window dates by position (0, 1, 5 to 8, 16, 17), so the column
-- order below is fixed; all other columns are used by name.
-- The retention pair is kept as text: it holds the window texts as the user
-- typed them at sign-in, or Null when no retention window was given.
-- ImportFlag is -1 while an extract import of the population runs and 0
-- otherwise; it is never Null. ImportWS names the workstation running it.
CREATE TABLE tblsystem (
    Period                   INTEGER,
    PopType                  INTEGER,
    ReportingPeriodStart     date,
    ReportingPeriodEnd       date,
    state                    varchar(20),
    [rptA&BStartDt]          date,
    [rptA&BEndDt]            date,
    [rptC&DStartDt]          date,
    [rptC&DendDt]            date,
    office                   varchar(100),
    CaseMgr                  varchar(100),
    userfield                varchar(100),
    tempoffice               varchar(100),
    TempCaseMgr              varchar(100),
    ImportFlag               INTEGER NOT NULL DEFAULT 0,
    ImportWS                 varchar(255),
    [RptC&DStartDtRetention] varchar(20),
    [RptC&DEndDtRetention]   varchar(20),
    showtips                 INTEGER DEFAULT 1
);

-- One row per report quarter (YYYYQQ of a program year) with the default
-- start and end dates of the three report windows offered at sign-in.
-- A Null date means the quarter has no default for it.
CREATE TABLE tblReportingSchedule (
    Period             INTEGER,
    [RptA&BStartDt]    date,
    [RptA&BEndDt]      date,
    [RptC&DEERStartDt] date,
    [RptC&DEERendDt]   date,
    [RptC&DRETStartDt] date,
    [RptC&DRETendDt]   date
);

-- Master validation table of population 1 (job seekers), one row per imported
-- extract record. The import inserts whole rows without a column list, so the
-- order is fixed: columns 1 to 81 are the extract fields in file order, 82 to
-- 101 are computed by the import.
-- Extract dates stay eight-digit yyyymmdd numbers (0 or Null for none); wages
-- are amounts; employer ids are semicolon-separated lists.
-- Computed columns: StateCode the signed-in state; subpop/spopnum/pop the
-- sub-population ('1.1'..'1.21', 1..21, 0 = none or duplicate); RandNo the
-- random number of the record (1..99,999,999; with OBS and SSN it identifies
-- the registration); maxdatcol the number of extract fields 2 to 77 that were
-- filled, overwritten with 99999 on a duplicate; Age in whole years at
-- registration; rgdate the registration date; the three staff-assisted
-- service dates as dates; four employer-list flags, each 1 when some employer
-- id of one quarter is missing from another (EIN-1in+1: an id of the quarter
-- before registration missing from the first quarter after it; EIN+1in-1: an
-- id of the first quarter after missing from the quarter before; EIN-1in+2 and
-- EIN+2in-1 the same with the second quarter after); tempoffice ('', or 'N'
-- for a registration kept out of the counts) and tempcasemgr (''); and three
-- flags telling whether the employer lists of the quarter before, the first
-- and the second quarter after were given.
CREATE TABLE tblQZMaster1 (
    OBS                       bigint,
    SSN                       varchar(20),
    DateOfBirth               INTEGER,
    Gender                    INTEGER,
    RegDate                   INTEGER,
    progsrc                   INTEGER,
    PersonsWithDisability     INTEGER,
    [RaceAI/AN]               INTEGER,
    RaceAsian                 INTEGER,
    [RaceBlack/AM]            INTEGER,
    [RaceHN/PI]               INTEGER,
    RaceWhite                 INTEGER,
    RaceOther                 INTEGER,
    RaceMore                  INTEGER,
    [Hispanic/Latino]         INTEGER,
    [Vet/EligiblePerson]      INTEGER,
    [Vet/CampaignBadge]       INTEGER,
    [Vet/Disabled]            INTEGER,
    [Vet/NewlySeparated]      INTEGER,
    [Vet/SpecialDisabled]     INTEGER,
    [Vet/VietnamEra]          INTEGER,
    [EmpStat/Employed]        INTEGER,
    [EmpStat/Unemployed]      INTEGER,
    EducationInSchool         INTEGER,
    EducationNotHSGrad        INTEGER,
    [EducationHSGrad/GED]     INTEGER,
    EducationPostSecondDegree INTEGER,
    EligibleClaimant          INTEGER,
    MSFW                      INTEGER,
    InterState                INTEGER,
    DislocatedWorker          INTEGER,
    StaffAssistedServDate     INTEGER,
    StaffAssistedServDateDvop INTEGER,
    StaffAssistedServDatelver INTEGER,
    CaseMgmtServDate          INTEGER,
    CaseMgmtServDatedvop      INTEGER,
    CaseMgmtServDatelver      INTEGER,
    CareerGuidanceDate        INTEGER,
    CareerGuidanceDatedvop    INTEGER,
    CareerGuidanceDatelver    INTEGER,
    ReferredSuppServDate      INTEGER,
    ReferredSuppServDatedvop  INTEGER,
    ReferredSuppServDatelver  INTEGER,
    JobSearchDate             INTEGER,
    JobSearchDatedvop         INTEGER,
    JobSearchDatelver         INTEGER,
    WIAServRefferdDate        INTEGER,
    WIAServRefferdDatedvop    INTEGER,
    WIAServRefferdDatelver    INTEGER,
    ReferredEmpDate           INTEGER,
    ReferredEmpDatedvop       INTEGER,
    ReferredEmpDatelver       INTEGER,
    RefferedFedTrainDate      INTEGER,
    RefferedFedTrainDatedvop  INTEGER,
    RefferedFedTrainDatelver  INTEGER,
    PlacedFedTrainDate        INTEGER,
    PlacedFedTrainDatedvop    INTEGER,
    PlacedFedTrainDatelver    INTEGER,
    RefferedFedJobDate        INTEGER,
    RefferedFedJobDatedvop    INTEGER,
    RefferedFedJobDatelver    INTEGER,
    PlacedFedJobDate          INTEGER,
    PlacedFedJobDatedvop      INTEGER,
    PlacedFedJobDatelver      INTEGER,
    RefferedFCJLJobDate       INTEGER,
    RefferedFCJLJobDatedvop   INTEGER,
    RefferedFCJLJobDatelver   INTEGER,
    PlacedFCJLJobDate         INTEGER,
    PlacedFCJLJobDatedvop     INTEGER,
    PlacedFCJLJobDatelver     INTEGER,
    [1stQTRPriorRegAmt]       REAL,
    [1stQTRAfterRegAmt]       REAL,
    [2ndQTRAfterRegAmt]       REAL,
    [3rdQTRAfterRegAmt]       REAL,
    [4thQTRAfterRegAmt]       REAL,
    EmpId1stQTRPriorRegQtr    text,
    EmpId1stQTRAfterRegQtr    text,
    EmpId2ndQTRAfterRegQtr    text,
    Office                    varchar(100),
    CaseMgr                   varchar(100),
    UserField                 varchar(100),
    StateCode                 varchar(20),
    subpop                    varchar(10),
    spopnum                   INTEGER,
    pop                       INTEGER,
    RandNo                    INTEGER,
    maxdatcol                 INTEGER,
    Age                       INTEGER,
    rgdate                    date,
    StaffAssistServDate       date,
    StaffAssistServDateDvop   date,
    StaffAssistServDateLver   date,
    [EIN-1in+1]               INTEGER,
    [EIN+1in-1]               INTEGER,
    [EIN-1in+2]               INTEGER,
    [EIN+2in-1]               INTEGER,
    tempoffice                varchar(20),
    tempcasemgr               varchar(100),
    EmpListPrior              INTEGER,
    EmpListAfter1             INTEGER,
    EmpListAfter2             INTEGER
);

-- Master validation table of population 2 (job openings): the nine extract
-- fields in file order, then the state, the sub-population (always '2' / 2
-- after an import), the population, the random number and the number of
-- filled extract fields 2 to 9. Positional like tblQZMaster1.
CREATE TABLE tblQZMaster2 (
    OBS                    bigint,
    JobOpeningReceivedDate INTEGER,
    EmployerType           varchar(20),
    OnetSOCcode            varchar(20),
    NAICScode              varchar(20),
    EmpID                  varchar(50),
    Office                 varchar(100),
    CaseMgr                varchar(100),
    UserField              varchar(100),
    StateCode              varchar(20),
    subpop                 varchar(10),
    spopnum                INTEGER,
    pop                    INTEGER,
    RandNo                 INTEGER,
    maxdatcol              INTEGER
);

-- ETA 9002A/9002C record of every job seeker, plus reported-count rows
-- (rType 'R', OBS = report line, SSN 99, progsrc 4 = 9002A, 5 = 9002C) and the
-- 9002C customer satisfaction rows (spopnum 99: OBS numbers them, SSN holds
-- the description, JobSeeker the score or count, rType the report cell).
-- rType of a record row: 'V' counted, 'T' transitioning service member,
-- 'N' older registration left out of the counts. 0/1 columns are flags the
-- counts sum. spopnum is copied from the master after an import; rows whose
-- master cannot be matched keep the default 0 and are removed. progsrc is set
-- on reported-count rows only. The columns up to UserField are written in
-- this order by the import; tempTblEta900A must keep exactly the same layout.
CREATE TABLE tblETA9002A (
    OBS                     bigint,
    SSN                     varchar(255),
    gender                  INTEGER,
    regdate                 date,
    age                     INTEGER,
    Disability              INTEGER,
    NativeAmerican          INTEGER,
    Asian                   INTEGER,
    BlackAmerican           INTEGER,
    PacificNative           INTEGER,
    White                   INTEGER,
    OtherRace               INTEGER,
    HispanicYes             INTEGER,
    HispanicNo              INTEGER,
    vet                     INTEGER,
    Emloyed                 INTEGER,
    Unemployed              INTEGER,
    InSchool                INTEGER,
    NotHSGrad               INTEGER,
    HSGrad                  INTEGER,
    PostDegree              INTEGER,
    EligClaimant            INTEGER,
    MSFW                    INTEGER,
    interstate              INTEGER,
    Dislocated              INTEGER,
    StaffAssistServDate     date,
    StaffAssistServDateDvop date,
    StaffAssistServDateLver date,
    CareerGuidanceDate      date,
    CareerGuidanceDateDvop  date,
    CareerGuidanceDateLver  date,
    ReffSuppServDate        date,
    ReffSuppServDateDvop    date,
    ReffSuppServDateLver    date,
    JobSearchDate           date,
    JobSearchDateDvop       date,
    JobSearchDateLver       date,
    WIAServRefferdDate      date,
    WIAServRefferdDateDvop  date,
    WIAServRefferdDateLver  date,
    ReffEmpDate             date,
    ReffEmpDateDvop         date,
    ReffEmpDateLver         date,
    RacePlus                INTEGER,
    JobSeeker               NUMERIC,
    rType                   varchar(20),
    office                  varchar(100),
    casemgr                 varchar(100),
    tempoffice              varchar(20),
    tempcasemgr             varchar(100),
    RandNo                  INTEGER,
    UserField               varchar(100),
    spopnum                 INTEGER DEFAULT 0,
    progsrc                 INTEGER
);

-- ETA 9002B/9002D and VETS-200 record of every job seeker who is a veteran or
-- a transitioning service member (TSM), plus reported-count rows (rType 'R',
-- progsrc 1..3 = VETS-200 A..C, 6 = 9002B, 7 = 9002D). Veteran groups are
-- counted by age band (19-44, 45-54, 55plus) and in total; the VietnamEraVet
-- columns count transitioning service members. tempoffice holds a TSM's age
-- band ('Vet19-44', 'Vet45-54', 'Vet55plus'), else ''. progsrc on a record row
-- is the program source (1 DVOP, 2 LVER, 0 none) and srccnt is 1 when it is
-- not 0. spopnum as in tblETA9002A.
CREATE TABLE tblETA9002B (
    OBS                       bigint,
    SSN                       varchar(20),
    gender                    INTEGER,
    regdate                   date,
    [Vet19-44]                INTEGER,
    [Vet45-54]                INTEGER,
    Vet55plus                 INTEGER,
    VetTot                    INTEGER,
    [CampaignVet19-44]        INTEGER,
    [CampaignVet45-54]        INTEGER,
    CampaignVet55plus         INTEGER,
    CampaignVetTot            INTEGER,
    [DisabledVet19-44]        INTEGER,
    [DisabledVet45-54]        INTEGER,
    DisabledVet55plus         INTEGER,
    DisabledVetTot            INTEGER,
    NewlySepVetTot            INTEGER,
    [SpecialDisabledVet19-44] INTEGER,
    [SpecialDisabledVet45-54] INTEGER,
    SpecialDisabledVet55plus  INTEGER,
    SpecialDisabledVetTot     INTEGER,
    [VietnamEraVet19-44]      INTEGER,
    [VietnamEraVet45-54]      INTEGER,
    VietnamEraVet55plus       INTEGER,
    VietnamEraVetTot          INTEGER,
    StaffAssistServDate       date,
    StaffAssistServDateDvop   date,
    StaffAssistServDateLver   date,
    CaseMgmtServDate          date,
    CaseMgmtServDateDvop      date,
    CaseMgmtServDateLver      date,
    CareerGuidanceDate        date,
    CareerGuidanceDateDvop    date,
    CareerGuidanceDateLver    date,
    ReffSuppServDate          date,
    ReffSuppServDateDvop      date,
    ReffSuppServDateLver      date,
    JobSearchDate             date,
    JobSearchDateDvop         date,
    JobSearchDateLver         date,
    WIASerReffEndDate         date,
    WIASerReffEndDateDvop     date,
    WIASerReffEndDateLver     date,
    ReffEmpDate               date,
    ReffEmpDateDvop           date,
    ReffEmpDateLver           date,
    ReffFedTrainDate          date,
    ReffFedTrainDateDvop      date,
    ReffFedTrainDateLver      date,
    PlacedFedTrainDate        date,
    PlacedFedTrainDateDvop    date,
    PlacedFedTrainDateLver    date,
    ReffFedJobDate            date,
    ReffFedJobDateDvop        date,
    ReffFedJobDateLver        date,
    PlacedFedJobDate          date,
    PlacedFedJobDateDvop      date,
    PlacedFedJobDateLver      date,
    ReffFCJLJobDate           date,
    ReffFCJLJobDateDvop       date,
    ReffFCJLJobDateLver       date,
    PlacedFCJLJobDate         date,
    PlacedFCJLJobDateDvop     date,
    PlacedFCJLJobDateLver     date,
    rType                     varchar(20),
    progsrc                   INTEGER,
    srccnt                    INTEGER,
    male                      INTEGER,
    female                    INTEGER,
    office                    varchar(100),
    casemgr                   varchar(100),
    tempoffice                varchar(20),
    tempcasemgr               varchar(100),
    RandNo                    INTEGER,
    UserField                 varchar(100),
    spopnum                   INTEGER DEFAULT 0
);

-- ETA 9002E record of every job opening (positional, 35 columns), plus
-- reported-count rows (rType 'R', EmpId 99). One occupation flag per SOC major
-- group in code order 11, 13, ..., 55; exactly one is 1 on a record row.
-- NeicsCode holds the two-digit NAICS sector as text, '' when none.
CREATE TABLE tblETA9002E (
    OBS              bigint,
    EmpId            varchar(50),
    Etot             INTEGER,
    MOccupations     INTEGER,
    [B&FOccupations] INTEGER,
    [C&MOccupations] INTEGER,
    [A&EOccupations] INTEGER,
    [L&SOccupations] INTEGER,
    [C&SOccupations] INTEGER,
    LOccupations     INTEGER,
    [E&LOccupations] INTEGER,
    [A&MOccupations] INTEGER,
    [H&TOccupations] INTEGER,
    HOccupations     INTEGER,
    PSOccupations    INTEGER,
    [F&SOccupations] INTEGER,
    [B&MOccupations] INTEGER,
    [P&SOccupations] INTEGER,
    [S&ROccupations] INTEGER,
    [O&AOccupations] INTEGER,
    [F&FOccupations] INTEGER,
    [C&EOccupations] INTEGER,
    [I&ROccupations] INTEGER,
    POccupations     INTEGER,
    [T&MOccupations] INTEGER,
    MPOccupations    INTEGER,
    rType            varchar(20),
    dtRecJobOpen     date,
    emptype          varchar(20),
    NeicsCode        varchar(10),
    office           varchar(100),
    casemgr          varchar(100),
    tempoffice       varchar(20),
    tempcasemgr      varchar(100),
    UserField        varchar(100)
);

-- Two kinds of rows. Description rows (shipped, sType 'D'): rpt '9002A' to
-- '9002E' or 'Vets200' with cell = a value column gives the column's text;
-- rpt 'A' to 'E' or 'V' with cell = a line number gives the text of that
-- report line, equal to the line label the counts write. Pick-list rows
-- (written by every extract import): rpt '', one of Office, CaseMgr,
-- userfield set, sType 'S' followed by the population.
CREATE TABLE tblsupport (
    rpt       varchar(10),
    cell      varchar(10),
    [desc]    varchar(255),
    Office    varchar(100),
    CaseMgr   varchar(100),
    userfield varchar(100),
    sType     varchar(5)
);

-- Holds the 9002C customer satisfaction rows of tblETA9002A while an extract
-- import empties and refills it (copied both ways with select *): same
-- columns in the same order as tblETA9002A.
CREATE TABLE tempTblEta900A (
    OBS                     bigint,
    SSN                     varchar(255),
    gender                  INTEGER,
    regdate                 date,
    age                     INTEGER,
    Disability              INTEGER,
    NativeAmerican          INTEGER,
    Asian                   INTEGER,
    BlackAmerican           INTEGER,
    PacificNative           INTEGER,
    White                   INTEGER,
    OtherRace               INTEGER,
    HispanicYes             INTEGER,
    HispanicNo              INTEGER,
    vet                     INTEGER,
    Emloyed                 INTEGER,
    Unemployed              INTEGER,
    InSchool                INTEGER,
    NotHSGrad               INTEGER,
    HSGrad                  INTEGER,
    PostDegree              INTEGER,
    EligClaimant            INTEGER,
    MSFW                    INTEGER,
    interstate              INTEGER,
    Dislocated              INTEGER,
    StaffAssistServDate     date,
    StaffAssistServDateDvop date,
    StaffAssistServDateLver date,
    CareerGuidanceDate      date,
    CareerGuidanceDateDvop  date,
    CareerGuidanceDateLver  date,
    ReffSuppServDate        date,
    ReffSuppServDateDvop    date,
    ReffSuppServDateLver    date,
    JobSearchDate           date,
    JobSearchDateDvop       date,
    JobSearchDateLver       date,
    WIAServRefferdDate      date,
    WIAServRefferdDateDvop  date,
    WIAServRefferdDateLver  date,
    ReffEmpDate             date,
    ReffEmpDateDvop         date,
    ReffEmpDateLver         date,
    RacePlus                INTEGER,
    JobSeeker               NUMERIC,
    rType                   varchar(20),
    office                  varchar(100),
    casemgr                 varchar(100),
    tempoffice              varchar(20),
    tempcasemgr             varchar(100),
    RandNo                  INTEGER,
    UserField               varchar(100),
    spopnum                 INTEGER DEFAULT 0,
    progsrc                 INTEGER
);

-- Default 9002C customer satisfaction rows, copied into tblETA9002A when it
-- holds none at the start of an extract import. Read only.
CREATE TABLE Eta900CSup (
    obs     bigint,
    ssn     varchar(255),
    spopnum INTEGER,
    rtype   varchar(20)
);

-- Reported count per report cell. Every extract import resets reportedcount
-- to 0; nothing else uses the table.
CREATE TABLE tblRportedCounts (
    rpt           varchar(10),
    cell          varchar(20),
    reportedcount REAL
);

-- Indexes of the desktop database: the duplicate and exclusion passes read the
-- master by SSN and registration date, the sub-population and record-table
-- updates match master rows on OBS, SSN and RandNo and select by spopnum, and
-- a rejected extract record is removed from the record tables by OBS.
CREATE INDEX IX_tblQZMaster1_OBS ON tblQZMaster1 (OBS);
CREATE INDEX IX_tblQZMaster1_SSN ON tblQZMaster1 (SSN);
CREATE INDEX IX_tblQZMaster1_rgdate ON tblQZMaster1 (rgdate);
CREATE INDEX IX_tblQZMaster1_RandNo ON tblQZMaster1 (RandNo);
CREATE INDEX IX_tblQZMaster1_spopnum ON tblQZMaster1 (spopnum);
CREATE INDEX IX_tblQZMaster2_OBS ON tblQZMaster2 (OBS);
CREATE INDEX IX_tblQZMaster2_RandNo ON tblQZMaster2 (RandNo);
CREATE INDEX IX_tblQZMaster2_spopnum ON tblQZMaster2 (spopnum);
CREATE INDEX IX_tblETA9002A_OBS ON tblETA9002A (OBS);
CREATE INDEX IX_tblETA9002B_OBS ON tblETA9002B (OBS);
CREATE INDEX IX_tblETA9002E_OBS ON tblETA9002E (OBS);
