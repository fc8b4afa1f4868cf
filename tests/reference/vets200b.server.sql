delete from tblRptVets200
  where WSId = 'WS''1';

with g as (select case when rType = 'V' then 1 else 0 end
        + case when ((regdate >= '2004-07-01' and regdate <= '2005-06-30') or (StaffAssistServDateLver >= '2004-07-01' and StaffAssistServDateLver <= '2005-06-30')) then 2 else 0 end
        + case when gender = 1 then 4 else 0 end
        + case when gender = 2 then 8 else 0 end
        + case when ("vet19-44" = 1 or tempoffice = 'Vet19-44') then 16 else 0 end
        + case when ("vet45-54" = 1 or tempoffice = 'Vet45-54') then 32 else 0 end
        + case when (Vet55plus = 1 or tempoffice = 'Vet55plus') then 64 else 0 end
        + case when (StaffAssistServDateLver >= '2004-07-01' and StaffAssistServDateLver <= '2005-06-30') then 128 else 0 end
        + case when (CareerGuidanceDateLver >= '2004-07-01' and CareerGuidanceDateLver <= '2005-06-30') then 256 else 0 end
        + case when (CaseMgmtServDateLver >= '2004-07-01' and CaseMgmtServDateLver <= '2005-06-30') then 512 else 0 end
        + case when (ReffFedTrainDateLver >= '2004-07-01' and ReffFedTrainDateLver <= '2005-06-30') then 1024 else 0 end
        + case when (WIASerReffEndDateLver >= '2004-07-01' and WIASerReffEndDateLver <= '2005-06-30') then 2048 else 0 end
        + case when (ReffSuppServDateLver >= '2004-07-01' and ReffSuppServDateLver <= '2005-06-30') then 4096 else 0 end
        + case when (JobSearchDateLver >= '2004-07-01' and JobSearchDateLver <= '2005-06-30') then 8192 else 0 end
        + case when (ReffEmpDateLver >= '2004-07-01' and ReffEmpDateLver <= '2005-06-30') then 16384 else 0 end
        + case when (ReffFedJobDateLver >= '2004-07-01' and ReffFedJobDateLver <= '2005-06-30') then 32768 else 0 end
        + case when (ReffFCJLJobDateLver >= '2004-07-01' and ReffFCJLJobDateLver <= '2005-06-30') then 65536 else 0 end
        + case when spopnum in (1, 3, 5, 6, 8, 9) then 131072 else 0 end
        + case when (regdate >= '2003-10-01' and regdate <= '2004-09-30') then 262144 else 0 end
        + case when spopnum in (1, 3, 5, 6, 8, 9, 17) then 524288 else 0 end
        + case when spopnum in (1, 2, 3, 4) then 1048576 else 0 end
        + case when (regdate >= '2003-01-01' and regdate <= '2003-03-31') then 2097152 else 0 end
        + case when spopnum in (1, 2, 3, 4, 5, 7, 8, 10) then 4194304 else 0 end
        + case when StaffAssistServDateLver is not null then 8388608 else 0 end
        + case when CaseMgmtServDateLver is not null then 16777216 else 0 end
        + case when rType <> 'N' then 33554432 else 0 end
        + case when (PlacedFedTrainDateLver >= '2004-07-01' and PlacedFedTrainDateLver <= '2005-06-30') then 67108864 else 0 end
        + case when (PlacedFedJobDateLver >= '2004-07-01' and PlacedFedJobDateLver <= '2005-06-30') then 134217728 else 0 end
        + case when (PlacedFCJLJobDateLver >= '2004-07-01' and PlacedFCJLJobDateLver <= '2005-06-30') then 268435456 else 0 end
        + case when VietnamEraVetTot = 0 then 536870912 else 0 end as code,
        sum(VetTot) as s0,
        sum(VietnamEraVetTot) as s1,
        sum(CampaignVetTot) as s2,
        sum(DisabledVetTot) as s3,
        sum(SpecialDisabledVetTot) as s4,
        sum(NewlySepVetTot) as s5,
        sum(female) as s6,
        count(*) as n
      from tblETA9002B
      where (rType is null
            or rType <> 'R')
        and spopnum <> 0
        and (progsrc = 2
            or StaffAssistServDateLver is not null)
        and Office='North'
      group by 1)
select 1,
    'Total Active Job Seekers',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 3) = 3
union all
select 2,
    'Male',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    9999999,
    'WS''1'
  from g
  where (code & 7) = 7
union all
select 3,
    'Female',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    9999999,
    'WS''1'
  from g
  where (code & 11) = 11
union all
select 4,
    '19-44',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 19) = 19
union all
select 5,
    '45-54',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 35) = 35
union all
select 6,
    '55 And Over',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 67) = 67
union all
select 7,
    'Received Staff Assisted Services',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 131) = 131
union all
select 8,
    'Received Career Guidance',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 259) = 259
union all
select 9,
    'Provided Case Mgmt. Services',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 515) = 515
union all
select 10,
    'Referred to Federal Training',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 1027) = 1027
union all
select 11,
    'Referred to WIA Services',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 2051) = 2051
union all
select 12,
    'Referred to Support Services',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 4099) = 4099
union all
select 13,
    'Received Job Search Activities',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 8195) = 8195
union all
select 14,
    'Referred to Employment',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 16387) = 16387
union all
select 15,
    'Referred to Federal Job',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 32771) = 32771
union all
select 16,
    'Referred to FCJL Job',
    0,
    9999999,
    9999999,
    sum(s2),
    9999999,
    sum(s4),
    sum(s5),
    9999999,
    'WS''1'
  from g
  where (code & 65539) = 65539
union all
select 17,
    'Entered Employment',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 393216) = 393216
union all
select 18,
    'Entered Employment Rate Base',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 786432) = 786432
union all
select 20,
    'Employment Retention at Six Months',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 3145728) = 3145728
union all
select 21,
    'Employment Retention at Six Months Base',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 6291456) = 6291456
union all
select 23,
    'Entered Employment Following S-A Services',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 8781824) = 8781824
union all
select 24,
    'Entered Employment Following S-A Services Base',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 9175040) = 9175040
union all
select 26,
    'Entered Employment Following Case Management',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 17170432) = 17170432
union all
select 27,
    'Entered Employment Following Case Management Base',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 17563648) = 17563648
union all
select 29,
    'Federal Training Placements',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 100663298) = 100663298
union all
select 30,
    'Placed in Federal Job',
    0,
    sum(s0),
    sum(s1),
    sum(s2),
    sum(s3),
    sum(s4),
    sum(s5),
    sum(s6),
    'WS''1'
  from g
  where (code & 167772162) = 167772162
union all
select 31,
    'Placed in FCJL Job',
    0,
    9999999,
    0,
    sum(s2),
    9999999,
    sum(s4),
    sum(s5),
    9999999,
    'WS''1'
  from g
  where (code & 301989890) = 301989890
union all
select 29,
    'Federal Training Placements',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 637534210) = 637534210
union all
select 30,
    'Placed in Federal Job',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 704643074) = 704643074;
-- each row into: insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select obs,
    '99',
    srccnt,
    VetTot,
    VietnamEraVetTot,
    CampaignVetTot,
    DisabledVetTot,
    SpecialDisabledVetTot,
    NewlySepVetTot,
    female,
    'WS''1'
  from tblETA9002B
  where rType = 'R'
    and progsrc = 2;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 19,
    'Entered Employment Rate',
    0,
    case when (select B from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99') <> 0 then ((select B from tblRptVets200 where WSId = 'WS''1' and seq = 17 and "desc" <> '99'))::numeric / ((select B from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99')) end * 100,
    case when (select C from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99') <> 0 then ((select C from tblRptVets200 where WSId = 'WS''1' and seq = 17 and "desc" <> '99'))::numeric / ((select C from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99')) end * 100,
    case when (select D from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99') <> 0 then ((select D from tblRptVets200 where WSId = 'WS''1' and seq = 17 and "desc" <> '99'))::numeric / ((select D from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99')) end * 100,
    case when (select E from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99') <> 0 then ((select E from tblRptVets200 where WSId = 'WS''1' and seq = 17 and "desc" <> '99'))::numeric / ((select E from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99')) end * 100,
    case when (select F from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99') <> 0 then ((select F from tblRptVets200 where WSId = 'WS''1' and seq = 17 and "desc" <> '99'))::numeric / ((select F from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99')) end * 100,
    case when (select G from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99') <> 0 then ((select G from tblRptVets200 where WSId = 'WS''1' and seq = 17 and "desc" <> '99'))::numeric / ((select G from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99')) end * 100,
    case when (select H from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99') <> 0 then ((select H from tblRptVets200 where WSId = 'WS''1' and seq = 17 and "desc" <> '99'))::numeric / ((select H from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99')) end * 100,
    'WS''1'
  from tblsystem
  where PopType = 1;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 22,
    'Employment Retention at Six Months Rate',
    9999999,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from tblsystem
  where PopType = 1;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 23,
    'Entered Employment Following S-A Services',
    9999999,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from tblsystem
  where PopType = 1;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 24,
    'Entered Employment Following S-A Services Base',
    9999999,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from tblsystem
  where PopType = 1;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 25,
    'Entered Employment Following S-A Services Rate',
    9999999,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from tblsystem
  where PopType = 1;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 26,
    'Entered Employment Following Case Management',
    9999999,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from tblsystem
  where PopType = 1;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 27,
    'Entered Employment Following Case Management Base',
    9999999,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from tblsystem
  where PopType = 1;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 28,
    'Entered Employment Following Case Management Rate',
    9999999,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from tblsystem
  where PopType = 1;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 31,
    'Placed in FCJL Job',
    9999999,
    0,
    9999999,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from tblsystem
  where PopType = 1;

with g as (select case when tempoffice <> 'N' then 1 else 0 end
        + case when ((rgdate >= '2004-07-01' and rgdate <= '2005-06-30') or (StaffAssistServDateLver >= '2004-07-01' and StaffAssistServDateLver <= '2005-06-30')) then 2 else 0 end
        + case when Gender = 1 then 4 else 0 end
        + case when Gender = 2 then 8 else 0 end
        + case when Age >= 19 then 16 else 0 end
        + case when Age <= 44 then 32 else 0 end
        + case when Age >= 45 then 64 else 0 end
        + case when Age <= 54 then 128 else 0 end
        + case when Age >= 55 then 256 else 0 end
        + case when (StaffAssistServDateLver >= '2004-07-01' and StaffAssistServDateLver <= '2005-06-30') then 512 else 0 end
        + case when (case when (CareerGuidanceDatelver)::text ~ '^(?!0000)([0-9]{4}((0[13578]|1[02])(0[1-9]|[12][0-9]|3[01])|(0[469]|11)(0[1-9]|[12][0-9]|30)|02(0[1-9]|1[0-9]|2[0-8]))|([0-9]{2}(0[48]|[2468][048]|[13579][26])|([02468][048]|[13579][26])00)0229)$' then to_date((CareerGuidanceDatelver)::text, 'YYYYMMDD') end <@ daterange('2004-07-01', '2005-06-30', '[]')) then 1024 else 0 end
        + case when (case when (CaseMgmtServDatelver)::text ~ '^(?!0000)([0-9]{4}((0[13578]|1[02])(0[1-9]|[12][0-9]|3[01])|(0[469]|11)(0[1-9]|[12][0-9]|30)|02(0[1-9]|1[0-9]|2[0-8]))|([0-9]{2}(0[48]|[2468][048]|[13579][26])|([02468][048]|[13579][26])00)0229)$' then to_date((CaseMgmtServDatelver)::text, 'YYYYMMDD') end <@ daterange('2004-07-01', '2005-06-30', '[]')) then 2048 else 0 end
        + case when (case when (RefferedFedTrainDatelver)::text ~ '^(?!0000)([0-9]{4}((0[13578]|1[02])(0[1-9]|[12][0-9]|3[01])|(0[469]|11)(0[1-9]|[12][0-9]|30)|02(0[1-9]|1[0-9]|2[0-8]))|([0-9]{2}(0[48]|[2468][048]|[13579][26])|([02468][048]|[13579][26])00)0229)$' then to_date((RefferedFedTrainDatelver)::text, 'YYYYMMDD') end <@ daterange('2004-07-01', '2005-06-30', '[]')) then 4096 else 0 end
        + case when (case when (WIAServRefferdDatelver)::text ~ '^(?!0000)([0-9]{4}((0[13578]|1[02])(0[1-9]|[12][0-9]|3[01])|(0[469]|11)(0[1-9]|[12][0-9]|30)|02(0[1-9]|1[0-9]|2[0-8]))|([0-9]{2}(0[48]|[2468][048]|[13579][26])|([02468][048]|[13579][26])00)0229)$' then to_date((WIAServRefferdDatelver)::text, 'YYYYMMDD') end <@ daterange('2004-07-01', '2005-06-30', '[]')) then 8192 else 0 end
        + case when (case when (ReferredSuppServDatelver)::text ~ '^(?!0000)([0-9]{4}((0[13578]|1[02])(0[1-9]|[12][0-9]|3[01])|(0[469]|11)(0[1-9]|[12][0-9]|30)|02(0[1-9]|1[0-9]|2[0-8]))|([0-9]{2}(0[48]|[2468][048]|[13579][26])|([02468][048]|[13579][26])00)0229)$' then to_date((ReferredSuppServDatelver)::text, 'YYYYMMDD') end <@ daterange('2004-07-01', '2005-06-30', '[]')) then 16384 else 0 end
        + case when (case when (JobSearchDatelver)::text ~ '^(?!0000)([0-9]{4}((0[13578]|1[02])(0[1-9]|[12][0-9]|3[01])|(0[469]|11)(0[1-9]|[12][0-9]|30)|02(0[1-9]|1[0-9]|2[0-8]))|([0-9]{2}(0[48]|[2468][048]|[13579][26])|([02468][048]|[13579][26])00)0229)$' then to_date((JobSearchDatelver)::text, 'YYYYMMDD') end <@ daterange('2004-07-01', '2005-06-30', '[]')) then 32768 else 0 end
        + case when (case when (ReferredEmpDatelver)::text ~ '^(?!0000)([0-9]{4}((0[13578]|1[02])(0[1-9]|[12][0-9]|3[01])|(0[469]|11)(0[1-9]|[12][0-9]|30)|02(0[1-9]|1[0-9]|2[0-8]))|([0-9]{2}(0[48]|[2468][048]|[13579][26])|([02468][048]|[13579][26])00)0229)$' then to_date((ReferredEmpDatelver)::text, 'YYYYMMDD') end <@ daterange('2004-07-01', '2005-06-30', '[]')) then 65536 else 0 end
        + case when (case when (RefferedFedJobDatelver)::text ~ '^(?!0000)([0-9]{4}((0[13578]|1[02])(0[1-9]|[12][0-9]|3[01])|(0[469]|11)(0[1-9]|[12][0-9]|30)|02(0[1-9]|1[0-9]|2[0-8]))|([0-9]{2}(0[48]|[2468][048]|[13579][26])|([02468][048]|[13579][26])00)0229)$' then to_date((RefferedFedJobDatelver)::text, 'YYYYMMDD') end <@ daterange('2004-07-01', '2005-06-30', '[]')) then 131072 else 0 end
        + case when spopnum in (1, 3, 5, 6, 8, 9) then 262144 else 0 end
        + case when (rgdate >= '2003-10-01' and rgdate <= '2004-09-30') then 524288 else 0 end
        + case when spopnum in (1, 3, 5, 6, 8, 9, 17) then 1048576 else 0 end as code,
        count(*) as n
      from tblQZMaster1
      where "vet/vietnamera" is null
        and spopnum <> 0
        and (progsrc = 2
            or StaffAssistServDateLver is not null)
        and Office='North'
      group by 1)
select 1,
    'Total Active Job Seekers',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 3) = 3
union all
select 2,
    'Male',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 7) = 7
union all
select 3,
    'Female',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 11) = 11
union all
select 4,
    '19-44',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 51) = 51
union all
select 5,
    '45-54',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 195) = 195
union all
select 6,
    '55 And Over',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 259) = 259
union all
select 7,
    'Received Staff Assisted Services',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 515) = 515
union all
select 8,
    'Received Career Guidance',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 1027) = 1027
union all
select 9,
    'Provided Case Mgmt. Services',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 2051) = 2051
union all
select 10,
    'Referred to Federal Training',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 4099) = 4099
union all
select 11,
    'Referred to WIA Services',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 8195) = 8195
union all
select 12,
    'Referred to Support Services',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 16387) = 16387
union all
select 13,
    'Received Job Search Activities',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 32771) = 32771
union all
select 14,
    'Referred to Employment',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 65539) = 65539
union all
select 15,
    'Referred to Federal Job',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 131075) = 131075
union all
select 17,
    'Entered Employment',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 786432) = 786432
union all
select 18,
    'Entered Employment Rate Base',
    coalesce(sum(n), 0),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from g
  where (code & 1572864) = 1572864;
-- each row into: insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 16,
    'Referred to FCJL Job',
    9999999,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from tblsystem
  where PopType = 1;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 19,
    'Entered Employment Rate',
    case when (select sum(A) from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99') <> 0 then ((select sum(A) from tblRptVets200 where WSId = 'WS''1' and seq = 17 and "desc" <> '99'))::numeric / ((select sum(A) from tblRptVets200 where WSId = 'WS''1' and seq = 18 and "desc" <> '99')) end * 100,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from tblsystem
  where PopType = 1;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 20,
    'Employment Retention at Six Months',
    9999999,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from tblsystem
  where PopType = 1;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 21,
    'Employment Retention at Six Months Base',
    9999999,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    'WS''1'
  from tblsystem
  where PopType = 1;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 22,
    'Employment Retention at Six Months Rate',
    0,
    case when (select B from tblRptVets200 where WSId = 'WS''1' and seq = 21 and "desc" <> '99' and A <> 9999999) <> 0 then ((select B from tblRptVets200 where WSId = 'WS''1' and seq = 20 and "desc" <> '99' and A <> 9999999))::numeric / ((select B from tblRptVets200 where WSId = 'WS''1' and seq = 21 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select C from tblRptVets200 where WSId = 'WS''1' and seq = 21 and "desc" <> '99' and A <> 9999999) <> 0 then ((select C from tblRptVets200 where WSId = 'WS''1' and seq = 20 and "desc" <> '99' and A <> 9999999))::numeric / ((select C from tblRptVets200 where WSId = 'WS''1' and seq = 21 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select D from tblRptVets200 where WSId = 'WS''1' and seq = 21 and "desc" <> '99' and A <> 9999999) <> 0 then ((select D from tblRptVets200 where WSId = 'WS''1' and seq = 20 and "desc" <> '99' and A <> 9999999))::numeric / ((select D from tblRptVets200 where WSId = 'WS''1' and seq = 21 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select E from tblRptVets200 where WSId = 'WS''1' and seq = 21 and "desc" <> '99' and A <> 9999999) <> 0 then ((select E from tblRptVets200 where WSId = 'WS''1' and seq = 20 and "desc" <> '99' and A <> 9999999))::numeric / ((select E from tblRptVets200 where WSId = 'WS''1' and seq = 21 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select F from tblRptVets200 where WSId = 'WS''1' and seq = 21 and "desc" <> '99' and A <> 9999999) <> 0 then ((select F from tblRptVets200 where WSId = 'WS''1' and seq = 20 and "desc" <> '99' and A <> 9999999))::numeric / ((select F from tblRptVets200 where WSId = 'WS''1' and seq = 21 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select G from tblRptVets200 where WSId = 'WS''1' and seq = 21 and "desc" <> '99' and A <> 9999999) <> 0 then ((select G from tblRptVets200 where WSId = 'WS''1' and seq = 20 and "desc" <> '99' and A <> 9999999))::numeric / ((select G from tblRptVets200 where WSId = 'WS''1' and seq = 21 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select H from tblRptVets200 where WSId = 'WS''1' and seq = 21 and "desc" <> '99' and A <> 9999999) <> 0 then ((select H from tblRptVets200 where WSId = 'WS''1' and seq = 20 and "desc" <> '99' and A <> 9999999))::numeric / ((select H from tblRptVets200 where WSId = 'WS''1' and seq = 21 and "desc" <> '99' and A <> 9999999)) end * 100,
    'WS''1'
  from tblsystem
  where PopType = 1;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 25,
    'Entered Employment Following S-A Services Rate',
    0,
    case when (select B from tblRptVets200 where WSId = 'WS''1' and seq = 24 and "desc" <> '99' and A <> 9999999) <> 0 then ((select B from tblRptVets200 where WSId = 'WS''1' and seq = 23 and "desc" <> '99' and A <> 9999999))::numeric / ((select B from tblRptVets200 where WSId = 'WS''1' and seq = 24 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select C from tblRptVets200 where WSId = 'WS''1' and seq = 24 and "desc" <> '99' and A <> 9999999) <> 0 then ((select C from tblRptVets200 where WSId = 'WS''1' and seq = 23 and "desc" <> '99' and A <> 9999999))::numeric / ((select C from tblRptVets200 where WSId = 'WS''1' and seq = 24 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select D from tblRptVets200 where WSId = 'WS''1' and seq = 24 and "desc" <> '99' and A <> 9999999) <> 0 then ((select D from tblRptVets200 where WSId = 'WS''1' and seq = 23 and "desc" <> '99' and A <> 9999999))::numeric / ((select D from tblRptVets200 where WSId = 'WS''1' and seq = 24 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select E from tblRptVets200 where WSId = 'WS''1' and seq = 24 and "desc" <> '99' and A <> 9999999) <> 0 then ((select E from tblRptVets200 where WSId = 'WS''1' and seq = 23 and "desc" <> '99' and A <> 9999999))::numeric / ((select E from tblRptVets200 where WSId = 'WS''1' and seq = 24 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select F from tblRptVets200 where WSId = 'WS''1' and seq = 24 and "desc" <> '99' and A <> 9999999) <> 0 then ((select F from tblRptVets200 where WSId = 'WS''1' and seq = 23 and "desc" <> '99' and A <> 9999999))::numeric / ((select F from tblRptVets200 where WSId = 'WS''1' and seq = 24 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select G from tblRptVets200 where WSId = 'WS''1' and seq = 24 and "desc" <> '99' and A <> 9999999) <> 0 then ((select G from tblRptVets200 where WSId = 'WS''1' and seq = 23 and "desc" <> '99' and A <> 9999999))::numeric / ((select G from tblRptVets200 where WSId = 'WS''1' and seq = 24 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select H from tblRptVets200 where WSId = 'WS''1' and seq = 24 and "desc" <> '99' and A <> 9999999) <> 0 then ((select H from tblRptVets200 where WSId = 'WS''1' and seq = 23 and "desc" <> '99' and A <> 9999999))::numeric / ((select H from tblRptVets200 where WSId = 'WS''1' and seq = 24 and "desc" <> '99' and A <> 9999999)) end * 100,
    'WS''1'
  from tblsystem
  where PopType = 1;

insert into tblRptVets200 (seq,
        "desc",
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        WSId)
select 28,
    'Entered Employment Following Case Management Rate',
    0,
    case when (select B from tblRptVets200 where WSId = 'WS''1' and seq = 27 and "desc" <> '99' and A <> 9999999) <> 0 then ((select B from tblRptVets200 where WSId = 'WS''1' and seq = 26 and "desc" <> '99' and A <> 9999999))::numeric / ((select B from tblRptVets200 where WSId = 'WS''1' and seq = 27 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select C from tblRptVets200 where WSId = 'WS''1' and seq = 27 and "desc" <> '99' and A <> 9999999) <> 0 then ((select C from tblRptVets200 where WSId = 'WS''1' and seq = 26 and "desc" <> '99' and A <> 9999999))::numeric / ((select C from tblRptVets200 where WSId = 'WS''1' and seq = 27 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select D from tblRptVets200 where WSId = 'WS''1' and seq = 27 and "desc" <> '99' and A <> 9999999) <> 0 then ((select D from tblRptVets200 where WSId = 'WS''1' and seq = 26 and "desc" <> '99' and A <> 9999999))::numeric / ((select D from tblRptVets200 where WSId = 'WS''1' and seq = 27 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select E from tblRptVets200 where WSId = 'WS''1' and seq = 27 and "desc" <> '99' and A <> 9999999) <> 0 then ((select E from tblRptVets200 where WSId = 'WS''1' and seq = 26 and "desc" <> '99' and A <> 9999999))::numeric / ((select E from tblRptVets200 where WSId = 'WS''1' and seq = 27 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select F from tblRptVets200 where WSId = 'WS''1' and seq = 27 and "desc" <> '99' and A <> 9999999) <> 0 then ((select F from tblRptVets200 where WSId = 'WS''1' and seq = 26 and "desc" <> '99' and A <> 9999999))::numeric / ((select F from tblRptVets200 where WSId = 'WS''1' and seq = 27 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select G from tblRptVets200 where WSId = 'WS''1' and seq = 27 and "desc" <> '99' and A <> 9999999) <> 0 then ((select G from tblRptVets200 where WSId = 'WS''1' and seq = 26 and "desc" <> '99' and A <> 9999999))::numeric / ((select G from tblRptVets200 where WSId = 'WS''1' and seq = 27 and "desc" <> '99' and A <> 9999999)) end * 100,
    case when (select H from tblRptVets200 where WSId = 'WS''1' and seq = 27 and "desc" <> '99' and A <> 9999999) <> 0 then ((select H from tblRptVets200 where WSId = 'WS''1' and seq = 26 and "desc" <> '99' and A <> 9999999))::numeric / ((select H from tblRptVets200 where WSId = 'WS''1' and seq = 27 and "desc" <> '99' and A <> 9999999)) end * 100,
    'WS''1'
  from tblsystem
  where PopType = 1;
