delete from tblRptETA9002Btemp
  where WSId = 'WS''1';

with g as (select case when gender = 1 then 1 else 0 end
        + case when gender = 2 then 2 else 0 end
        + case when (StaffAssistServDate >= '2004-07-01' and StaffAssistServDate <= '2005-06-30') then 4 else 0 end
        + case when (CareerGuidanceDate >= '2004-07-01' and CareerGuidanceDate <= '2005-06-30') then 8 else 0 end
        + case when (JobSearchDate >= '2004-07-01' and JobSearchDate <= '2005-06-30') then 16 else 0 end
        + case when (ReffEmpDate >= '2004-07-01' and ReffEmpDate <= '2005-06-30') then 32 else 0 end
        + case when (WIASerReffEndDate >= '2004-07-01' and WIASerReffEndDate <= '2005-06-30') then 64 else 0 end
        + case when (ReffSuppServDate >= '2004-07-01' and ReffSuppServDate <= '2005-06-30') then 128 else 0 end
        + case when (CaseMgmtServDate >= '2004-07-01' and CaseMgmtServDate <= '2005-06-30') then 256 else 0 end
        + case when (ReffFedTrainDate >= '2004-07-01' and ReffFedTrainDate <= '2005-06-30') then 512 else 0 end
        + case when (PlacedFedTrainDate >= '2004-07-01' and PlacedFedTrainDate <= '2005-06-30') then 1024 else 0 end
        + case when (ReffFedJobDate >= '2004-07-01' and ReffFedJobDate <= '2005-06-30') then 2048 else 0 end
        + case when (PlacedFedJobDate >= '2004-07-01' and PlacedFedJobDate <= '2005-06-30') then 4096 else 0 end
        + case when (ReffFCJLJobDate >= '2004-07-01' and ReffFCJLJobDate <= '2005-06-30') then 8192 else 0 end
        + case when (PlacedFCJLJobDate >= '2004-07-01' and PlacedFCJLJobDate <= '2005-06-30') then 16384 else 0 end as code,
        sum("vet19-44") as s0,
        sum("vietnameravet19-44") as s1,
        sum("vet45-54") as s2,
        sum("vietnameravet45-54") as s3,
        sum(Vet55plus) as s4,
        sum(VietnamEraVet55plus) as s5,
        sum(VetTot) as s6,
        sum(VietnamEraVetTot) as s7,
        sum("campaignvet19-44") as s8,
        sum("campaignvet45-54") as s9,
        sum(CampaignVet55plus) as s10,
        sum(CampaignVetTot) as s11,
        sum("disabledvet19-44") as s12,
        sum("disabledvet45-54") as s13,
        sum(DisabledVet55plus) as s14,
        sum(DisabledVetTot) as s15,
        sum("specialdisabledvet19-44") as s16,
        sum("specialdisabledvet45-54") as s17,
        sum(SpecialDisabledVet55plus) as s18,
        sum(SpecialDisabledVetTot) as s19,
        sum(NewlySepVetTot) as s20,
        count(*) as n
      from tblETA9002B
      where rType = 'V'
        and spopnum <> 0
        and ((regdate >= '2004-07-01'
                and regdate <= '2005-06-30')
            or (StaffAssistServDate >= '2004-07-01'
                and StaffAssistServDate <= '2005-06-30')
            or (StaffAssistServDateDvop >= '2004-07-01'
                and StaffAssistServDateDvop <= '2005-06-30')
            or (StaffAssistServDateLver >= '2004-07-01'
                and StaffAssistServDateLver <= '2005-06-30'))
        and Office='North'
      group by 1)
select 1,
    'Total Active Veteran and TSM Job Seekers',
    sum(s0)
    + sum(s1),
    sum(s2)
    + sum(s3),
    sum(s4)
    + sum(s5),
    sum(s6)
    + sum(s7),
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    sum(s1),
    sum(s3),
    sum(s5),
    sum(s7),
    sum(s12),
    sum(s13),
    sum(s14),
    sum(s15),
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
union all
select 2,
    'Male',
    sum(s0)
    + sum(s1),
    sum(s2)
    + sum(s3),
    sum(s4)
    + sum(s5),
    sum(s6)
    + sum(s7),
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    sum(s1),
    sum(s3),
    sum(s5),
    sum(s7),
    sum(s12),
    sum(s13),
    sum(s14),
    sum(s15),
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 1) <> 0
union all
select 3,
    'Female',
    sum(s0)
    + sum(s1),
    sum(s2)
    + sum(s3),
    sum(s4)
    + sum(s5),
    sum(s6)
    + sum(s7),
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    sum(s1),
    sum(s3),
    sum(s5),
    sum(s7),
    sum(s12),
    sum(s13),
    sum(s14),
    sum(s15),
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 2) <> 0
union all
select 4,
    'Received Staff-Assisted Services',
    sum(s0)
    + sum(s1),
    sum(s2)
    + sum(s3),
    sum(s4)
    + sum(s5),
    sum(s6)
    + sum(s7),
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    sum(s1),
    sum(s3),
    sum(s5),
    sum(s7),
    sum(s12),
    sum(s13),
    sum(s14),
    sum(s15),
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 4) <> 0
union all
select 5,
    'Career Guidance',
    sum(s0)
    + sum(s1),
    sum(s2)
    + sum(s3),
    sum(s4)
    + sum(s5),
    sum(s6)
    + sum(s7),
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    sum(s1),
    sum(s3),
    sum(s5),
    sum(s7),
    sum(s12),
    sum(s13),
    sum(s14),
    sum(s15),
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 8) <> 0
union all
select 6,
    'Job Search Activities',
    sum(s0)
    + sum(s1),
    sum(s2)
    + sum(s3),
    sum(s4)
    + sum(s5),
    sum(s6)
    + sum(s7),
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    sum(s1),
    sum(s3),
    sum(s5),
    sum(s7),
    sum(s12),
    sum(s13),
    sum(s14),
    sum(s15),
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 16) <> 0
union all
select 7,
    'Referred to Employment',
    sum(s0)
    + sum(s1),
    sum(s2)
    + sum(s3),
    sum(s4)
    + sum(s5),
    sum(s6)
    + sum(s7),
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    sum(s1),
    sum(s3),
    sum(s5),
    sum(s7),
    sum(s12),
    sum(s13),
    sum(s14),
    sum(s15),
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 32) <> 0
union all
select 8,
    'Referred to WIA Services',
    sum(s0)
    + sum(s1),
    sum(s2)
    + sum(s3),
    sum(s4)
    + sum(s5),
    sum(s6)
    + sum(s7),
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    sum(s1),
    sum(s3),
    sum(s5),
    sum(s7),
    sum(s12),
    sum(s13),
    sum(s14),
    sum(s15),
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 64) <> 0
union all
select 9,
    'Referred to Support Services',
    sum(s0)
    + sum(s1),
    sum(s2)
    + sum(s3),
    sum(s4)
    + sum(s5),
    sum(s6)
    + sum(s7),
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    sum(s1),
    sum(s3),
    sum(s5),
    sum(s7),
    sum(s12),
    sum(s13),
    sum(s14),
    sum(s15),
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 128) <> 0
union all
select 10,
    'Provided Case Management Services',
    sum(s0)
    + sum(s1),
    sum(s2)
    + sum(s3),
    sum(s4)
    + sum(s5),
    sum(s6)
    + sum(s7),
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    sum(s1),
    sum(s3),
    sum(s5),
    sum(s7),
    sum(s12),
    sum(s13),
    sum(s14),
    sum(s15),
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 256) <> 0
union all
select 11,
    'Referred to Federal Training',
    sum(s0)
    + sum(s1),
    sum(s2)
    + sum(s3),
    sum(s4)
    + sum(s5),
    sum(s6)
    + sum(s7),
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    sum(s1),
    sum(s3),
    sum(s5),
    sum(s7),
    sum(s12),
    sum(s13),
    sum(s14),
    sum(s15),
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 512) <> 0
union all
select 12,
    'Placed in Federal Training',
    sum(s0)
    + sum(s1),
    sum(s2)
    + sum(s3),
    sum(s4)
    + sum(s5),
    sum(s6)
    + sum(s7),
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    sum(s1),
    sum(s3),
    sum(s5),
    sum(s7),
    sum(s12),
    sum(s13),
    sum(s14),
    sum(s15),
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 1024) <> 0
union all
select 13,
    'Referred to Federal Job',
    sum(s0)
    + sum(s1),
    sum(s2)
    + sum(s3),
    sum(s4)
    + sum(s5),
    sum(s6)
    + sum(s7),
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    sum(s1),
    sum(s3),
    sum(s5),
    sum(s7),
    sum(s12),
    sum(s13),
    sum(s14),
    sum(s15),
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 2048) <> 0
union all
select 14,
    'Placed in Federal Job',
    sum(s0)
    + sum(s1),
    sum(s2)
    + sum(s3),
    sum(s4)
    + sum(s5),
    sum(s6)
    + sum(s7),
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    sum(s1),
    sum(s3),
    sum(s5),
    sum(s7),
    sum(s12),
    sum(s13),
    sum(s14),
    sum(s15),
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 4096) <> 0
union all
select 15,
    'Referred to FCJL Jobs',
    9999999,
    9999999,
    9999999,
    9999999,
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    9999999,
    9999999,
    9999999,
    9999999,
    9999999,
    9999999,
    9999999,
    9999999,
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 8192) <> 0
union all
select 16,
    'Placed in FCJL Jobs',
    9999999,
    9999999,
    9999999,
    9999999,
    sum(s8),
    sum(s9),
    sum(s10),
    sum(s11),
    9999999,
    9999999,
    9999999,
    9999999,
    9999999,
    9999999,
    9999999,
    9999999,
    sum(s16),
    sum(s17),
    sum(s18),
    sum(s19),
    sum(s20),
    'WS''1'
  from g
  where (code & 16384) <> 0;
-- each row into: insert into tblRptETA9002Btemp (seq,
        "desc",
        A1,
        A2,
        A3,
        A4,
        B5,
        B6,
        B7,
        B8,
        C9,
        C10,
        C11,
        C12,
        D13,
        D14,
        D15,
        D16,
        E17,
        E18,
        E19,
        E20,
        F21,
        WSId) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)

insert into tblRptETA9002Btemp (seq,
        "desc",
        A1,
        A2,
        A3,
        A4,
        B5,
        B6,
        B7,
        B8,
        C9,
        C10,
        C11,
        C12,
        D13,
        D14,
        D15,
        D16,
        E17,
        E18,
        E19,
        E20,
        F21,
        WSId)
select obs,
    '99',
    "vet19-44",
    "vet45-54",
    Vet55plus,
    VetTot,
    "campaignvet19-44",
    "campaignvet45-54",
    CampaignVet55plus,
    CampaignVetTot,
    "vietnameravet19-44",
    "vietnameravet45-54",
    VietnamEraVet55plus,
    VietnamEraVetTot,
    "disabledvet19-44",
    "disabledvet45-54",
    DisabledVet55plus,
    DisabledVetTot,
    "specialdisabledvet19-44",
    "specialdisabledvet45-54",
    SpecialDisabledVet55plus,
    SpecialDisabledVetTot,
    NewlySepVetTot,
    'WS''1'
  from tblETA9002B
  where rType = 'R'
    and progsrc = 6;
