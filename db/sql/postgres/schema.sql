-- Quazeni Data Validation System: database schema, PostgreSQL 15.
-- Kept in step with the file of the other back end: both hold the same tables
-- with the same columns in the same order.
-- Names are lower case; those with / - + & or a leading digit, and reserved
-- words, are quoted. No table has a key. The indexes of the master and record
-- tables are dropped and created by the program around every extract import.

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
    Period                   integer,
    PopType                  integer,
    ReportingPeriodStart     date,
    ReportingPeriodEnd       date,
    state                    varchar(20),
    "rpta&bstartdt"          date,
    "rpta&benddt"            date,
    "rptc&dstartdt"          date,
    "rptc&denddt"            date,
    office                   varchar(100),
    CaseMgr                  varchar(100),
    userfield                varchar(100),
    tempoffice               varchar(100),
    TempCaseMgr              varchar(100),
    ImportFlag               integer NOT NULL DEFAULT 0,
    ImportWS                 varchar(255),
    "rptc&dstartdtretention" varchar(20),
    "rptc&denddtretention"   varchar(20),
    showtips                 integer DEFAULT 1
);

-- One row per report quarter (YYYYQQ of a program year) with the default
-- start and end dates of the three report windows offered at sign-in.
-- A Null date means the quarter has no default for it.
CREATE TABLE tblReportingSchedule (
    Period             integer,
    "rpta&bstartdt"    date,
    "rpta&benddt"      date,
    "rptc&deerstartdt" date,
    "rptc&deerenddt"   date,
    "rptc&dretstartdt" date,
    "rptc&dretenddt"   date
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
    DateOfBirth               integer,
    Gender                    integer,
    RegDate                   integer,
    progsrc                   integer,
    PersonsWithDisability     integer,
    "raceai/an"               integer,
    RaceAsian                 integer,
    "raceblack/am"            integer,
    "racehn/pi"               integer,
    RaceWhite                 integer,
    RaceOther                 integer,
    RaceMore                  integer,
    "hispanic/latino"         integer,
    "vet/eligibleperson"      integer,
    "vet/campaignbadge"       integer,
    "vet/disabled"            integer,
    "vet/newlyseparated"      integer,
    "vet/specialdisabled"     integer,
    "vet/vietnamera"          integer,
    "empstat/employed"        integer,
    "empstat/unemployed"      integer,
    EducationInSchool         integer,
    EducationNotHSGrad        integer,
    "educationhsgrad/ged"     integer,
    EducationPostSecondDegree integer,
    EligibleClaimant          integer,
    MSFW                      integer,
    InterState                integer,
    DislocatedWorker          integer,
    StaffAssistedServDate     integer,
    StaffAssistedServDateDvop integer,
    StaffAssistedServDatelver integer,
    CaseMgmtServDate          integer,
    CaseMgmtServDatedvop      integer,
    CaseMgmtServDatelver      integer,
    CareerGuidanceDate        integer,
    CareerGuidanceDatedvop    integer,
    CareerGuidanceDatelver    integer,
    ReferredSuppServDate      integer,
    ReferredSuppServDatedvop  integer,
    ReferredSuppServDatelver  integer,
    JobSearchDate             integer,
    JobSearchDatedvop         integer,
    JobSearchDatelver         integer,
    WIAServRefferdDate        integer,
    WIAServRefferdDatedvop    integer,
    WIAServRefferdDatelver    integer,
    ReferredEmpDate           integer,
    ReferredEmpDatedvop       integer,
    ReferredEmpDatelver       integer,
    RefferedFedTrainDate      integer,
    RefferedFedTrainDatedvop  integer,
    RefferedFedTrainDatelver  integer,
    PlacedFedTrainDate        integer,
    PlacedFedTrainDatedvop    integer,
    PlacedFedTrainDatelver    integer,
    RefferedFedJobDate        integer,
    RefferedFedJobDatedvop    integer,
    RefferedFedJobDatelver    integer,
    PlacedFedJobDate          integer,
    PlacedFedJobDatedvop      integer,
    PlacedFedJobDatelver      integer,
    RefferedFCJLJobDate       integer,
    RefferedFCJLJobDatedvop   integer,
    RefferedFCJLJobDatelver   integer,
    PlacedFCJLJobDate         integer,
    PlacedFCJLJobDatedvop     integer,
    PlacedFCJLJobDatelver     integer,
    "1stqtrpriorregamt"       double precision,
    "1stqtrafterregamt"       double precision,
    "2ndqtrafterregamt"       double precision,
    "3rdqtrafterregamt"       double precision,
    "4thqtrafterregamt"       double precision,
    EmpId1stQTRPriorRegQtr    text,
    EmpId1stQTRAfterRegQtr    text,
    EmpId2ndQTRAfterRegQtr    text,
    Office                    varchar(100),
    CaseMgr                   varchar(100),
    UserField                 varchar(100),
    StateCode                 varchar(20),
    subpop                    varchar(10),
    spopnum                   integer,
    pop                       integer,
    RandNo                    integer,
    maxdatcol                 integer,
    Age                       integer,
    rgdate                    date,
    StaffAssistServDate       date,
    StaffAssistServDateDvop   date,
    StaffAssistServDateLver   date,
    "ein-1in+1"               integer,
    "ein+1in-1"               integer,
    "ein-1in+2"               integer,
    "ein+2in-1"               integer,
    tempoffice                varchar(20),
    tempcasemgr               varchar(100),
    EmpListPrior              integer,
    EmpListAfter1             integer,
    EmpListAfter2             integer
);

-- Master validation table of population 2 (job openings): the nine extract
-- fields in file order, then the state, the sub-population (always '2' / 2
-- after an import), the population, the random number and the number of
-- filled extract fields 2 to 9. Positional like tblQZMaster1.
CREATE TABLE tblQZMaster2 (
    OBS                    bigint,
    JobOpeningReceivedDate integer,
    EmployerType           varchar(20),
    OnetSOCcode            varchar(20),
    NAICScode              varchar(20),
    EmpID                  varchar(50),
    Office                 varchar(100),
    CaseMgr                varchar(100),
    UserField              varchar(100),
    StateCode              varchar(20),
    subpop                 varchar(10),
    spopnum                integer,
    pop                    integer,
    RandNo                 integer,
    maxdatcol              integer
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
-- The columns of the reported counts are double precision: a record row holds
-- 0/1 in them, a reported rate or score keeps its fraction.
CREATE TABLE tblETA9002A (
    OBS                     bigint,
    SSN                     varchar(255),
    gender                  integer,
    regdate                 date,
    age                     integer,
    Disability              double precision,
    NativeAmerican          double precision,
    Asian                   double precision,
    BlackAmerican           double precision,
    PacificNative           double precision,
    White                   double precision,
    OtherRace               double precision,
    HispanicYes             double precision,
    HispanicNo              double precision,
    vet                     integer,
    Emloyed                 double precision,
    Unemployed              double precision,
    InSchool                double precision,
    NotHSGrad               double precision,
    HSGrad                  double precision,
    PostDegree              double precision,
    EligClaimant            double precision,
    MSFW                    double precision,
    interstate              integer,
    Dislocated              double precision,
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
    RacePlus                double precision,
    JobSeeker               double precision,
    rType                   varchar(20),
    office                  varchar(100),
    casemgr                 varchar(100),
    tempoffice              varchar(20),
    tempcasemgr             varchar(100),
    RandNo                  integer,
    UserField               varchar(100),
    spopnum                 integer DEFAULT 0,
    progsrc                 integer
);

-- ETA 9002B/9002D and VETS-200 record of every job seeker who is a veteran or
-- a transitioning service member (TSM), plus reported-count rows (rType 'R',
-- progsrc 1..3 = VETS-200 A..C, 6 = 9002B, 7 = 9002D). Veteran groups are
-- counted by age band (19-44, 45-54, 55plus) and in total; the VietnamEraVet
-- columns count transitioning service members. tempoffice holds a TSM's age
-- band ('Vet19-44', 'Vet45-54', 'Vet55plus'), else ''. progsrc on a record row
-- is the program source (1 DVOP, 2 LVER, 0 none) and srccnt is 1 when it is
-- not 0. spopnum as in tblETA9002A. The columns of the reported counts are
-- double precision, as in tblETA9002A.
CREATE TABLE tblETA9002B (
    OBS                       bigint,
    SSN                       varchar(20),
    gender                    integer,
    regdate                   date,
    "vet19-44"                double precision,
    "vet45-54"                double precision,
    Vet55plus                 double precision,
    VetTot                    double precision,
    "campaignvet19-44"        double precision,
    "campaignvet45-54"        double precision,
    CampaignVet55plus         double precision,
    CampaignVetTot            double precision,
    "disabledvet19-44"        double precision,
    "disabledvet45-54"        double precision,
    DisabledVet55plus         double precision,
    DisabledVetTot            double precision,
    NewlySepVetTot            double precision,
    "specialdisabledvet19-44" double precision,
    "specialdisabledvet45-54" double precision,
    SpecialDisabledVet55plus  double precision,
    SpecialDisabledVetTot     double precision,
    "vietnameravet19-44"      double precision,
    "vietnameravet45-54"      double precision,
    VietnamEraVet55plus       double precision,
    VietnamEraVetTot          double precision,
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
    progsrc                   integer,
    srccnt                    double precision,
    male                      integer,
    female                    double precision,
    office                    varchar(100),
    casemgr                   varchar(100),
    tempoffice                varchar(20),
    tempcasemgr               varchar(100),
    RandNo                    integer,
    UserField                 varchar(100),
    spopnum                   integer DEFAULT 0
);

-- ETA 9002E record of every job opening (positional, 35 columns), plus
-- reported-count rows (rType 'R', EmpId 99). One occupation flag per SOC major
-- group in code order 11, 13, ..., 55; exactly one is 1 on a record row.
-- NeicsCode holds the two-digit NAICS sector as text, '' when none.
CREATE TABLE tblETA9002E (
    OBS              bigint,
    EmpId            varchar(50),
    Etot             integer,
    MOccupations     integer,
    "b&foccupations" integer,
    "c&moccupations" integer,
    "a&eoccupations" integer,
    "l&soccupations" integer,
    "c&soccupations" integer,
    LOccupations     integer,
    "e&loccupations" integer,
    "a&moccupations" integer,
    "h&toccupations" integer,
    HOccupations     integer,
    PSOccupations    integer,
    "f&soccupations" integer,
    "b&moccupations" integer,
    "p&soccupations" integer,
    "s&roccupations" integer,
    "o&aoccupations" integer,
    "f&foccupations" integer,
    "c&eoccupations" integer,
    "i&roccupations" integer,
    POccupations     integer,
    "t&moccupations" integer,
    MPOccupations    integer,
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
    "desc"    varchar(255),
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
    gender                  integer,
    regdate                 date,
    age                     integer,
    Disability              double precision,
    NativeAmerican          double precision,
    Asian                   double precision,
    BlackAmerican           double precision,
    PacificNative           double precision,
    White                   double precision,
    OtherRace               double precision,
    HispanicYes             double precision,
    HispanicNo              double precision,
    vet                     integer,
    Emloyed                 double precision,
    Unemployed              double precision,
    InSchool                double precision,
    NotHSGrad               double precision,
    HSGrad                  double precision,
    PostDegree              double precision,
    EligClaimant            double precision,
    MSFW                    double precision,
    interstate              integer,
    Dislocated              double precision,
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
    RacePlus                double precision,
    JobSeeker               double precision,
    rType                   varchar(20),
    office                  varchar(100),
    casemgr                 varchar(100),
    tempoffice              varchar(20),
    tempcasemgr             varchar(100),
    RandNo                  integer,
    UserField               varchar(100),
    spopnum                 integer DEFAULT 0,
    progsrc                 integer
);

-- Default 9002C customer satisfaction rows, copied into tblETA9002A when it
-- holds none at the start of an extract import. Read only.
CREATE TABLE Eta900CSup (
    obs     bigint,
    ssn     varchar(255),
    spopnum integer,
    rtype   varchar(20)
);

-- Reported count per report cell. Every extract import resets reportedcount
-- to 0; nothing else uses the table.
CREATE TABLE tblRportedCounts (
    rpt           varchar(10),
    cell          varchar(20),
    reportedcount double precision
);

-- The import index set: the secondary indexes of the master and record tables that
-- every extract import drops before it empties the tables and creates again after the
-- load, in this order (population 1, then population 2). They ship with the database so
-- that the first import finds them to drop.
CREATE INDEX ix_tblqzmaster1_rddate ON tblqzmaster1 (rgdate);
CREATE INDEX ix_tblqzmaster1_randno ON tblqzmaster1 (randno);
CREATE INDEX ix_tblqzmaster1_ssn ON tblqzmaster1 (ssn);
CREATE INDEX ix_tblqzmaster1_age ON tblqzmaster1 (age);
CREATE INDEX ix_tblqzmaster1_progsrc ON tblqzmaster1 (progsrc);
CREATE INDEX ix_tblqzmaster1_rgdate ON tblqzmaster1 (rgdate);
CREATE INDEX ix_tblqzmaster1_gender ON tblqzmaster1 (gender);
CREATE INDEX ix_tblqzmaster1_staffassistedservdate ON tblqzmaster1 (staffassistservdate);
CREATE INDEX ix_tblqzmaster1_staffassistedservdatedvop ON tblqzmaster1 (staffassistservdatedvop);
CREATE INDEX ix_tblqzmaster1_staffassistedservdatelver ON tblqzmaster1 (staffassistservdatelver);
CREATE INDEX ix_tblqzmaster1_spopnum ON tblqzmaster1 (spopnum);
CREATE INDEX ix_tblqzmaster1_office ON tblqzmaster1 (office);
CREATE INDEX ix_tblqzmaster1_casemgr ON tblqzmaster1 (casemgr);
CREATE INDEX ix_tblqzmaster1_userfield ON tblqzmaster1 (userfield);
CREATE INDEX ix_tblqzmaster1_4thqtrafterregamt ON tblqzmaster1 ("4thqtrafterregamt");
CREATE INDEX ix_tblqzmaster1_2ndqtrafterregamt ON tblqzmaster1 ("2ndqtrafterregamt");
CREATE INDEX "ix_tblqzmaster1_ein+1in-1" ON tblqzmaster1 ("ein+1in-1");
CREATE INDEX "ix_tblqzmaster1_ein+2in-1" ON tblqzmaster1 ("ein+2in-1");
CREATE INDEX ix_tbleta9002a ON tbleta9002a (rtype);
CREATE INDEX ix_tbleta9002a_regdate ON tbleta9002a (regdate);
CREATE INDEX ix_tbleta9002a_spopnum ON tbleta9002a (spopnum);
CREATE INDEX ix_tbleta9002a_age ON tbleta9002a (age);
CREATE INDEX ix_tbleta9002a_vet ON tbleta9002a (vet);
CREATE INDEX ix_tbleta9002a_randno ON tbleta9002a (randno);
CREATE INDEX ix_tbleta9002a_staffassistservdate ON tbleta9002a (staffassistservdate);
CREATE INDEX ix_tbleta9002a_staffassistservdatedvop ON tbleta9002a (staffassistservdatedvop);
CREATE INDEX ix_tbleta9002a_staffassistservdatelver ON tbleta9002a (staffassistservdatelver);
CREATE INDEX ix_tbleta9002b_randno ON tbleta9002b (randno);
CREATE INDEX ix_tbleta9002b ON tbleta9002b (rtype);
CREATE INDEX ix_tbleta9002b_regdate ON tbleta9002b (regdate);
CREATE INDEX ix_tbleta9002b_spopnum ON tbleta9002b (spopnum);
CREATE INDEX ix_tbleta9002b_gender ON tbleta9002b (gender);
CREATE INDEX ix_tbleta9002b_staffassistservdate ON tbleta9002b (staffassistservdate);
CREATE INDEX ix_tbleta9002b_staffassistservdatedvop ON tbleta9002b (staffassistservdatedvop);
CREATE INDEX ix_tbleta9002b_staffassistservdatelver ON tbleta9002b (staffassistservdatelver);
CREATE INDEX ix_tblqzmaster1_vetvietnamera ON tblqzmaster1 ("vet/vietnamera");
CREATE INDEX ix_tblqzmaster1_3rdqtrafterregamt ON tblqzmaster1 ("3rdqtrafterregamt");
CREATE INDEX ix_tblqzmaster2_randno ON tblqzmaster2 (randno);
CREATE INDEX ix_tblqzmaster2_spopnum ON tblqzmaster2 (spopnum);
CREATE INDEX ix_tblqzmaster2_office ON tblqzmaster2 (office);
CREATE INDEX ix_tblqzmaster2_casemgr ON tblqzmaster2 (casemgr);
CREATE INDEX ix_tblqzmaster2_userfield ON tblqzmaster2 (userfield);
CREATE INDEX ix_tbleta9002e_dtrecjobopen ON tbleta9002e (dtrecjobopen);
CREATE INDEX ix_tbleta9002e_rtype ON tbleta9002e (rtype);
CREATE INDEX ix_tbleta9002e_neicscode ON tbleta9002e (neicscode);
