-- Sub-population rules of population 1 and the duplicate list, PostgreSQL 15.
-- Kept in step with the file of the other back end: the same views with the
-- same columns in the same order. The group views are named with a leading
-- digit and so are always quoted: "1sub1".
--
-- Every job-seeker record of tblQZMaster1 is placed in the first of the groups
-- 1sub1 to 1sub21 whose view selects it (AssignSubPopulations runs them in
-- order and only takes rows still at spopnum 0). Each view returns obs and the
-- row's current spopnum.
--
-- Terms used by the rules, all taken from vSubPopBasis:
-- * age: Age, whole years at registration.
-- * registered: the record has a registration date (rgdate); its quarter is the
--   registration quarter (RQ).
-- * new employer in RQ+1 / RQ+2: an employer id of the first / second quarter
--   after RQ that is not among the ids of the quarter before RQ, as the import
--   flagged it in "ein+1in-1" / "ein+2in-1" (also when RQ-1 has no ids).
-- * wages of a quarter: above 0; no wages (reported, 0 or less); pending (not
--   reported yet, Null).
-- * registered 8 or 9 quarters before the report quarter: the calendar quarter
--   of rgdate lies 8 or 9 quarters before the report quarter signed in for
--   population 1 (tblsystem.Period, YYYYQQ of the program year: 01 is July to
--   September of YYYY). Such records are the retention cohort and do not count
--   in entered employment. Without a signed-in period no record is.

-- Per record, the facts the group rules test.
CREATE VIEW vSubPopBasis AS
SELECT obs AS obs,
       spopnum AS spopnum,
       age AS age,
       rgdate AS rgdate,
       CASE WHEN (SELECT max(4 * (period / 100) + period % 100 + 1) FROM tblsystem WHERE poptype = 1)
                 - (CAST(extract(year FROM rgdate) AS integer) * 4
                    + (CAST(extract(month FROM rgdate) AS integer) - 1) / 3) IN (8, 9)
            THEN 1 ELSE 0 END AS regq89,
       coalesce("ein+1in-1", 0) AS newein1,
       coalesce("ein+2in-1", 0) AS newein2,
       "1stqtrafterregamt" AS wage1,
       "2ndqtrafterregamt" AS wage2,
       "3rdqtrafterregamt" AS wage3,
       "4thqtrafterregamt" AS wage4
FROM tblQZMaster1;

-- Group 1: aged 19 or more; a new employer in the first quarter after registration;
-- wages above 0 in the third quarter after; registered in any quarter but the
-- 8th and 9th before the report quarter. Counts in entered employment and in
-- employment retention, numerators and bases.
CREATE VIEW "1sub1" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age >= 19
  AND rgdate IS NOT NULL
  AND newein1 = 1
  AND wage3 > 0
  AND regq89 = 0;

-- Group 2: as group 1, but registered 8 or 9 quarters before the report quarter:
-- counts in employment retention only.
CREATE VIEW "1sub2" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age >= 19
  AND rgdate IS NOT NULL
  AND newein1 = 1
  AND wage3 > 0
  AND regq89 = 1;

-- Group 3: aged 19 or more; no new employer in the first quarter after registration
-- but one in the second; wages above 0 in the fourth quarter after (the
-- third is not looked at); not registered 8 or 9 quarters before the report
-- quarter. Counts in entered employment and employment retention.
CREATE VIEW "1sub3" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age >= 19
  AND rgdate IS NOT NULL
  AND newein1 = 0
  AND newein2 = 1
  AND wage4 > 0
  AND regq89 = 0;

-- Group 4: as group 3, but registered 8 or 9 quarters before the report quarter:
-- counts in employment retention only.
CREATE VIEW "1sub4" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age >= 19
  AND rgdate IS NOT NULL
  AND newein1 = 0
  AND newein2 = 1
  AND wage4 > 0
  AND regq89 = 1;

-- Group 5: aged 19 or more; a new employer in the first quarter after registration;
-- no wages (reported as 0) in the third quarter after; not registered 8 or 9
-- quarters before the report quarter. Entered employment, and the retention
-- base without its numerator.
CREATE VIEW "1sub5" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age >= 19
  AND rgdate IS NOT NULL
  AND newein1 = 1
  AND wage3 <= 0
  AND regq89 = 0;

-- Group 6: aged 19 or more; a new employer in the first quarter after registration;
-- wages of the third quarter after still pending (not reported); not
-- registered 8 or 9 quarters before the report quarter. Entered employment
-- only: retention cannot be told yet.
CREATE VIEW "1sub6" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age >= 19
  AND rgdate IS NOT NULL
  AND newein1 = 1
  AND wage3 IS NULL
  AND regq89 = 0;

-- Group 7: as group 5, but registered 8 or 9 quarters before the report quarter:
-- the retention base only.
CREATE VIEW "1sub7" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age >= 19
  AND rgdate IS NOT NULL
  AND newein1 = 1
  AND wage3 <= 0
  AND regq89 = 1;

-- Group 8: aged 19 or more; no new employer in the first quarter after registration
-- but one in the second; no wages (reported as 0) in the fourth quarter
-- after; not registered 8 or 9 quarters before the report quarter. Entered
-- employment, and the retention base without its numerator.
CREATE VIEW "1sub8" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age >= 19
  AND rgdate IS NOT NULL
  AND newein1 = 0
  AND newein2 = 1
  AND wage4 <= 0
  AND regq89 = 0;

-- Group 9: aged 19 or more; no new employer in the first quarter after registration
-- but one in the second; wages of the fourth quarter after still pending;
-- not registered 8 or 9 quarters before the report quarter. Entered
-- employment only.
CREATE VIEW "1sub9" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age >= 19
  AND rgdate IS NOT NULL
  AND newein1 = 0
  AND newein2 = 1
  AND wage4 IS NULL
  AND regq89 = 0;

-- Group 10: as group 8, but registered 8 or 9 quarters before the report quarter:
-- the retention base only.
CREATE VIEW "1sub10" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age >= 19
  AND rgdate IS NOT NULL
  AND newein1 = 0
  AND newein2 = 1
  AND wage4 <= 0
  AND regq89 = 1;

-- Group 11: under 19; a new employer in the first quarter after registration; not
-- registered 8 or 9 quarters before the report quarter. Entered employment.
CREATE VIEW "1sub11" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age < 19
  AND rgdate IS NOT NULL
  AND newein1 = 1
  AND regq89 = 0;

-- Group 12: as group 11, but registered 8 or 9 quarters before the report quarter:
-- no measure.
CREATE VIEW "1sub12" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age < 19
  AND rgdate IS NOT NULL
  AND newein1 = 1
  AND regq89 = 1;

-- Group 13: under 19; no new employer in the first quarter after registration but one
-- in the second; not registered 8 or 9 quarters before the report quarter.
-- Entered employment.
CREATE VIEW "1sub13" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age < 19
  AND rgdate IS NOT NULL
  AND newein1 = 0
  AND newein2 = 1
  AND regq89 = 0;

-- Group 14: as group 13, but registered 8 or 9 quarters before the report quarter:
-- no measure.
CREATE VIEW "1sub14" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age < 19
  AND rgdate IS NOT NULL
  AND newein1 = 0
  AND newein2 = 1
  AND regq89 = 1;

-- Group 15: any age; wages above 0 in the first quarter after registration but from
-- employers of the quarter before it only, and no new employer in the second
-- quarter after: kept employment, no measure.
CREATE VIEW "1sub15" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE rgdate IS NOT NULL
  AND wage1 > 0
  AND newein1 = 0
  AND newein2 = 0;

-- Group 16: any age; no wages (reported as 0) in the first quarter after registration;
-- wages above 0 in the second but from employers of the quarter before
-- registration only: no measure.
CREATE VIEW "1sub16" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE rgdate IS NOT NULL
  AND wage1 <= 0
  AND wage2 > 0
  AND newein2 = 0;

-- Group 17: aged 19 or more; no wages (reported as 0) in the first and second quarter
-- after registration; not registered 8 or 9 quarters before the report
-- quarter. The entered employment base without its numerator.
CREATE VIEW "1sub17" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age >= 19
  AND rgdate IS NOT NULL
  AND wage1 <= 0
  AND wage2 <= 0
  AND regq89 = 0;

-- Group 18: as group 17 for those under 19.
CREATE VIEW "1sub18" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age < 19
  AND rgdate IS NOT NULL
  AND wage1 <= 0
  AND wage2 <= 0
  AND regq89 = 0;

-- Group 19: as group 17, but registered 8 or 9 quarters before the report quarter:
-- no measure.
CREATE VIEW "1sub19" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age >= 19
  AND rgdate IS NOT NULL
  AND wage1 <= 0
  AND wage2 <= 0
  AND regq89 = 1;

-- Group 20: as group 18, but registered 8 or 9 quarters before the report quarter:
-- no measure.
CREATE VIEW "1sub20" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age < 19
  AND rgdate IS NOT NULL
  AND wage1 <= 0
  AND wage2 <= 0
  AND regq89 = 1;

-- Group 21: aged 19 or more; no wages or wages still pending in the first quarter
-- after registration, and wages of the second quarter after still pending:
-- no measure yet.
CREATE VIEW "1sub21" AS
SELECT obs, spopnum FROM vSubPopBasis
WHERE age >= 19
  AND rgdate IS NOT NULL
  AND (wage1 IS NULL OR wage1 <= 0)
  AND wage2 IS NULL;

-- One row per SSN with more than one master row of population 1: the SSN and
-- the number of its rows. The duplicate passes of the import and the
-- duplicates report read it.
CREATE VIEW vRptValDups AS
SELECT ssn AS ssn, count(*) AS dupcnt
FROM tblQZMaster1
GROUP BY ssn
HAVING count(*) > 1;
