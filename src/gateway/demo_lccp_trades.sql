-- Wealth-product trades of the demo: products of each income type (fixed and floating), a
-- group account set with two members, fund accounts, and a record under each of the eight leaves
-- of account set 1 on the demo date. Set 1 keeps the complete rate handling (LCCP_ZZMS 2), set 2
-- the simple one.

INSERT INTO sys_param (ztbh, name, value, description) VALUES
    (0, 'JCSZ_LCCPYWSFFH', '1', '理财产品业务是否复核'),
    (1, 'LCCP_ZZMS', '2', '理财产品增值模式'),
    (2, 'LCCP_ZZMS', '1', '理财产品增值模式'),
    (4, 'LCCP_ZZMS', '2', '理财产品增值模式'),
    (1, 'FYJS_LCCPGSZYJCLFF', '1', '理财产品估值计息方法'),
    (2, 'FYJS_LCCPGSZYJCLFF', '2', '理财产品估值计息方法');

INSERT INTO account_set (id, name, group_id, fund_type) VALUES (4, '通道产品组合', 1, 1);
INSERT INTO user_grant (user_id, ztbh, grant_flags, add_grant) VALUES (1, 4, 15, 1), (2, 4, 4, -1);
INSERT INTO account_set_parent (ztbh, parent) VALUES (1, 4), (2, 4);

INSERT INTO security (zqnm, zqdm, isin, zqmc, zqlb, sclb, scbm) VALUES
    (3001, 'LC1001', NULL, '华信现金宝', 11, 3, NULL),
    (3002, 'LC2001', NULL, '华信稳利365天', 11, 3, NULL),
    (3003, 'LC2002', NULL, '南屏浮动收益180天', 11, 3, NULL),
    (3004, 'LC3001', NULL, '安泰净值增强', 11, 3, NULL);

INSERT INTO lccp_security (zqnm, zqjc, sylb, jxfs, nll, fxfs, dqrq, qxr, lxjsff, jsbz) VALUES
    (3001, '华信现金宝', 1, 1, NULL, 0, NULL, NULL, '1', 'CNY'),
    (3002, '华信稳利365天', 2, 1, '3.85', 1, '2027-12-28', '2026-12-28', '1', 'CNY'),
    (3003, '南屏浮动收益180天', 2, 2, '3.2', 4, '2027-06-26', NULL, '10', NULL),
    (3004, '安泰净值增强', 3, 1, NULL, 0, NULL, NULL, '0', 'CNY');

INSERT INTO lccp_security_rate (zqnm, ksrq, ll) VALUES
    (3003, '2026-12-28', '3.2'), (3003, '2027-03-28', '3.45');

INSERT INTO fund_account (ztbh, vc_zh, vc_mc, seq) VALUES
    (1, '6222020001', '华信银行理财户', 3),
    (1, '6222020002', '南屏证券资金户', 4),
    (2, '6222030001', '华信银行理财户', 2),
    (3, '6222040001', '华信银行理财户', 2),
    (4, '6222050001', '华信银行托管户', 1);

UPDATE lccp_sequence SET next = 100 WHERE name = 'xmtzbh';

-- Set 1: a buy of the fixed-rate product with its rate and a partial sale matched to it, then a
-- subscription, a purchase and a redemption matched to the same buy. Both trades are stored as the
-- dialog keeps them: the buy matched to no buy record (0), the sale with the product's rate terms.
INSERT INTO lccp_trade (id, ywlb, ztbh, zqnm, zqdm, rq, jyfx, sl, je, cjjg, fy, lx, qsje, qssd, jsrq, sclb,
                        jsbz, bfzh, sylb, qxr, dqr, jxff, jxpl, jxfs, jxrq, jyds, xmtzbh, glid, zzms, jzsy,
                        link_id, changed_by, changed_at) VALUES
    (1, 1911, 1, 3002, 'LC2001', '2026-12-28', '1', '1000000', '1000000.00', '1000000', '100.00', '0.00',
     '1000100.00', 0, '2026-12-28', 3, 'CNY', '6222020001', '2', '2026-12-28', '2027-12-28', 1, 1, '1', NULL,
     '100001', 1, 0, '2', 1, 1, 1, '2026-12-28 09:50:00'),
    (2, 1911, 1, 3002, 'LC2001', '2026-12-28', '2', '200000', '200000.00', '200000', '20.00', '0.00',
     '199980.00', 0, '2026-12-28', 3, 'CNY', '6222020001', '2', '2026-12-28', '2027-12-28', 1, 1, '1', NULL,
     '100001', 2, 1, '2', 1, 1, 1, '2026-12-28 10:20:00'),
    (6, 1915, 1, 3002, 'LC2001', '2026-12-28', NULL, '500000', NULL, '1.0000', '0.00', '12.50', '499987.50',
     NULL, NULL, 3, 'CNY', NULL, '2', '2026-12-28', '2027-12-28', 1, 1, '1', NULL, NULL, 3, NULL, '2', NULL,
     1, 1, '2026-12-28 11:10:00'),
    (9, 1902, 1, 3001, 'LC1001', '2026-12-28', NULL, '300000', '300000.00', NULL, '30.00', '0.00',
     '300030.00', NULL, NULL, 3, 'CNY', NULL, '1', '2026-12-28', '2027-12-28', 1, 0, '1', NULL, NULL, 4, NULL,
     '2', NULL, 2, 1, '2026-12-28 13:30:00'),
    (10, 1903, 1, 3002, 'LC2001', '2026-12-28', NULL, '100000', '100000.00', NULL, '10.00', NULL,
     '99990.00', NULL, NULL, 3, 'CNY', NULL, '2', NULL, NULL, NULL, NULL, NULL, NULL, '100002', 5, 1, '2', 1,
     1, 1, '2026-12-28 14:30:00');

-- The cash records of the subscription and purchase applications and their refunds.
INSERT INTO lccp_trade (id, ywlb, ztbh, zqnm, zqdm, rq, je, fy, qsje, sclb, jsbz, bfzh, qsbh, tzlx, jyds,
                        xmtzbh, checked, link_id, changed_by, changed_at) VALUES
    (5, 1913, 1, 3002, 'LC2001', '2026-12-28', '500000.00', '0.00', '500000.00', 3, 'CNY', '6222020001', '',
     0, '100001', 6, 1, 1, 1, '2026-12-28 11:00:00'),
    (7, 1936, 1, 3002, 'LC2001', '2026-12-28', '2000.00', '0.00', '2000.00', 3, 'CNY', '6222020001', '', 0,
     NULL, 7, 0, 1, 1, '2026-12-28 11:30:00'),
    (8, 1901, 1, 3001, 'LC1001', '2026-12-28', '300000.00', '30.00', '300030.00', 3, 'CNY', '6222020002', '',
     0, '100002', 8, 0, 2, 1, '2026-12-28 13:00:00'),
    (11, 1912, 1, 3001, 'LC1001', '2026-12-28', '500.00', '0.00', '500.00', 3, 'CNY', '6222020002', '', 0,
     NULL, 9, 1, 2, 1, '2026-12-28 15:00:00');

INSERT INTO lccp_rate (xmtzbh, ksrq, ll) VALUES (1, '2026-12-28', '3.85'), (3, '2026-12-28', '3.85');
