-- Demo records: invented, small, and dated on the pinned database date (Monday 2026-12-28), so
-- that every list of account set 1 shows something the first operator may edit.
-- Amounts are quoted: they are exact decimal text.

INSERT INTO sys_param (ztbh, name, value, description) VALUES
    (0, 'DATABASE_DATE', '20261228', '演示数据库日期'),
    (0, 'YWTX_SGZJTCTX', '2', '申购资金退出日期：2 录入'),
    (0, 'TDYTH_FYJTSFFH', '1', '费用计提是否复核'),
    (0, 'TDYTH_ZJSF', '1', '资金收付是否复核'),
    (1, 'SSJJASGMX', '1', '赎回按申购明细'),
    (1, 'FZQS_FZMS', '0', '分支清算模式'),
    (2, 'SSJJASGMX', '0', '赎回按申购明细'),
    (2, 'TAQS_SFAGZRQS', '2', '按估值日期清算'),
    (2, 'PTSZ_HBJJHSJDNHSYL', '2', '提前兑付未付收益可录入'),
    (3, 'JCSZ_ZCFEXSWS', '4', '资产份额小数位数');

INSERT INTO app_user (id, name) VALUES (1, '张敏'), (2, '李强');

INSERT INTO account_group (id, name) VALUES (1, '通道产品组');

INSERT INTO account_set (id, name, group_id, fund_type) VALUES
    (1, '稳健增利一号', 1, 1),
    (2, '通道优选二号', 1, 5),
    (3, '盈泰专户三号', NULL, 1);

-- 张敏 may do everything everywhere; 李强 verifies, and adds and edits in set 2 only.
INSERT INTO user_grant (user_id, ztbh, grant_flags, add_grant) VALUES
    (1, 1, 15, 1), (1, 2, 15, 1), (1, 3, 15, 1),
    (2, 1, 4, -1), (2, 2, 5, 1), (2, 3, 12, -1);

INSERT INTO fund_code (ztbh, jjdm, jjmc) VALUES
    (1, 'TD0001', '稳健增利一号A'),
    (1, 'TD0002', '稳健增利一号B'),
    (2, 'TD0201', '通道优选二号'),
    (3, 'TD0301', '盈泰专户三号');

INSERT INTO fund_nav (ztbh, jjdm, d_date, unit_nav) VALUES
    (1, 'TD0001', '2026-12-24', '1.0231'),
    (1, 'TD0001', '2026-12-25', '1.0235'),
    (1, 'TD0002', '2026-12-25', '1.0000'),
    (2, 'TD0201', '2026-12-25', '1.0150'),
    (3, 'TD0301', '2026-12-25', '1.1172');

INSERT INTO ta_institution (jgdm, jgmc) VALUES
    ('101', '华信银行股份有限公司'),
    ('102', '南屏证券有限责任公司'),
    ('103', '安泰基金销售有限公司');

INSERT INTO institution (jgdm, jgmc, kind) VALUES
    ('101', '华信银行股份有限公司', '银行'),
    ('102', '南屏证券有限责任公司', '证券'),
    ('201', '东江信托有限责任公司', '信托');

INSERT INTO security (zqnm, zqdm, isin, zqmc, zqlb, sclb, scbm) VALUES
    (1001, '019701', NULL, '26国债07', 1, 1, 'SH'),
    (1002, '102680', NULL, '26东江城投MTN001', 1, 3, NULL),
    (1003, '128', NULL, '南屏转债', 1, 2, 'SZ'),
    (2001, 'LC0001', 'CNLC20260001', '华信稳盈理财30天', 7, 9, NULL);

INSERT INTO counterparty (dsbh, dsmc, type, seq) VALUES
    ('100001', '华信银行股份有限公司', 1, 1),
    ('100002', '南屏证券有限责任公司', 1, 2),
    ('200001', '安泰投资管理有限公司', 2, 1),
    ('400001', '东江城投集团有限公司', 4, 1);

INSERT INTO subject (ztbh, kmdm, kmmc) VALUES
    (1, '1102', '交易性金融资产'), (1, '1203', '应收股利'), (1, '6111', '投资收益'),
    (2, '1102', '交易性金融资产'), (3, '1102', '交易性金融资产');

-- Two main flows and a redemption of the first in set 1, one main flow each in sets 2 and 3.
INSERT INTO ta_flow (id, kind, ztbh, jjdm, rq, qrrq, jgdm, jgmc, sglsbh, sgsl, sgje, has_aux, xh, zlbh, xybh, lx,
                     stxm, qxr, dqr, yzts, xylv, yqsy, syjsts, bz, changed_by, changed_at) VALUES
    (1, 1, 1, 'TD0001', '2026-12-25', '2026-12-28', '101', '华信银行股份有限公司', 1, '4885197.85', '5000000.00',
     1, 1, 'ZL20261228001', 'XY-2026-018', '1', '华信供应链应收账款项目', '2026-12-28', '2027-12-28', 365,
     '4.2', '3.85', 365, '首期资金参与', 1, '2026-12-28 09:30:00'),
    (2, 1, 1, 'TD0002', '2026-12-25', '2026-12-28', '102', '南屏证券有限责任公司', 2, '2000000.00', '2000000.00',
     0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, '2026-12-28 09:40:00'),
    (4, 1, 2, 'TD0201', '2026-12-25', '2026-12-28', '103', '安泰基金销售有限公司', 1, '2955665.02', '3000000.00',
     0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, '2026-12-28 10:00:00'),
    (5, 1, 3, 'TD0301', '2026-12-25', '2026-12-28', '101', '华信银行股份有限公司', 1, '895094.8801', '1000000.00',
     0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, '2026-12-28 10:10:00');

INSERT INTO ta_flow (id, kind, ztbh, jjdm, rq, qrrq, jgdm, jgmc, sglsbh, shsl, shje, jgshf, jjshf, hdsgf, yjtcje,
                     shsy, link_id, changed_by, changed_at) VALUES
    (3, 2, 1, 'TD0001', '2026-12-25', '2026-12-28', '101', '华信银行股份有限公司', 1, '1000000.00', '1023500.00',
     '500.00', '1500.00', '0.00', '0.00', '0.00', 1, 1, '2026-12-28 11:00:00');

INSERT INTO ta_dividend (id, ztbh, jjdm, rq, qrrq, fhje, pxje, yjbc, tqdfwfsy, jgdm, jgmc, link_id, changed_by,
                         changed_at) VALUES
    (1, 1, 'TD0001', '2026-12-25', '2026-12-28', '52000.00', '52000.00', '1500.00', '0.00', '101',
     '华信银行股份有限公司', 1, 1, '2026-12-28 14:00:00');

INSERT INTO fund_account (ztbh, vc_zh, vc_mc, seq) VALUES
    (1, '6228480010001', '华信银行托管户', 1),
    (1, '6228480010002', '华信银行募集户', 2),
    (2, '6217001020001', '南屏银行托管户', 1),
    (3, '6222021030001', '安泰银行托管户', 1);

-- Set 2 follows the newer classification of financial assets.
INSERT INTO account_template (ztbh, template_type) VALUES (2, '9986');
