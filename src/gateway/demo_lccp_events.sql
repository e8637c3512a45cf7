-- Wealth-product equity events of the demo: a record under each of the six leaves of account
-- set 1 on the demo date, the cash product as the money-market product whose dividends are
-- reinvested.
-- The income distribution is matched to the demo's buy of the fixed-rate product and carries no
-- principal, so the buy's balance stays as the trades left it; the maturity payout is matched, as
-- its dialog matches every payout, to the subscription confirmation, whose shares it pays back.
-- Set 1 records the investment type of reinvested dividends; set 2 follows template 9986.

UPDATE lccp_security SET zqlbmx3 = 1 WHERE zqnm = 3001;

INSERT INTO sys_param (ztbh, name, value, description) VALUES
    (1, 'JYQS_SFHSTZLX', '1', '红利再投是否核算投资类型'),
    (2, 'JYQS_SFHSTZLX', '1', '红利再投是否核算投资类型');

-- Equal holdings of the floating product in sets 2 to 4 before the default interest cut-off date:
-- an income distribution split over them.
INSERT INTO lccp_trade (id, ywlb, ztbh, zqnm, zqdm, rq, sl, je, fy, qsje, sclb, jsbz, sylb, xmtzbh, zzms,
                        link_id, changed_by, changed_at) VALUES
    (12, 1902, 4, 3003, 'LC2002', '2026-12-24', '300000', '300000.00', '0.00', '300000.00', 3, 'CNY', '2',
     20, '2', NULL, 1, '2026-12-28 13:40:00'),
    (13, 1902, 2, 3003, 'LC2002', '2026-12-24', '300000', '300000.00', '0.00', '300000.00', 3, 'CNY', '2',
     21, '1', NULL, 1, '2026-12-28 13:45:00'),
    (14, 1902, 3, 3003, 'LC2002', '2026-12-24', '300000', '300000.00', '0.00', '300000.00', 3, 'CNY', '2',
     24, '1', NULL, 1, '2026-12-28 13:50:00');

INSERT INTO lccp_equity_event (id, ywlb, ztbh, zqnm, zqdm, sclb, rq, jg, jsbz, bfzh, yerq, ghsl, tzlx, clbz,
                               link_id, changed_by, changed_at) VALUES
    (1, 1904, 1, 3002, 'LC2001', 3, '2026-12-28', '100010.00', 'CNY', '6222020001', '2026-12-28', NULL, NULL,
     1, 1, 1, '2026-12-28 15:10:00'),
    (2, 1905, 1, 3001, 'LC1001', 3, '2026-12-28', '1250.00', 'CNY', '6222020002', NULL, NULL, NULL, 1, 1, 1,
     '2026-12-28 15:20:00'),
    (3, 1906, 1, 3001, 'LC1001', 3, '2026-12-28', '1250.00', 'CNY', '6222020002', '2026-12-29', NULL, NULL,
     1, 1, 1, '2026-12-28 15:30:00'),
    (4, 1907, 1, 3001, 'LC1001', 3, '2026-12-28', '860.25', 'CNY', NULL, '2026-12-29', '860.25', 2, 1, 1, 1,
     '2026-12-28 15:40:00');

INSERT INTO lccp_payout (id, ywlb, ztbh, zqnm, zqdm, pzrq, sclb, tzlx, bfzh, dzje, jsbz, lx, jzrq, dzrq, sl,
                         xmtzbh, glid, clbz, link_id, changed_by, changed_at) VALUES
    (1, 1908, 1, 3002, 'LC2001', '2026-12-28', 3, 0, '6222020001', '0.00', 'CNY', '3208.33', '2026-12-27',
     '2026-12-28', '0', 22, 1, 1, 1, 1, '2026-12-28 16:00:00'),
    (2, 1909, 1, 3002, 'LC2001', '2026-12-28', 3, 0, '6222020001', '100000.00', 'CNY', '320.83',
     '2026-12-27', '2026-12-28', '100000', 23, 3, 1, 1, 1, '2026-12-28 16:10:00');
