-- Demo bills and forfaiting: set 1 prices its bills by rate rows (PJLXJSFF 0), set 2 spreads the
-- discount over the term (PJLXJSFF 1). Each set has a purchase with a sale under it.

INSERT INTO sys_param (ztbh, name, value, description) VALUES
    (1, 'PJLXJSFF', '0', '票据利息计算方法'),
    (2, 'PJLXJSFF', '1', '票据利息计算方法');

INSERT INTO project_contract (id, ztbh, ywlb, lsbh, ywdm, ywmc, rq, je, ksrq, dqrq, fxfs, fy, jkhth, tzyt, bfzh,
                              txhy, lx, link_id, sfjtzzs, lxsrjtbl, jcsrjtbl, tzxz, tzlx, dqje, pjbh, clbz,
                              changed_by, changed_at) VALUES
    (121, 1, 2140, 'XM2140-1-4-0001', 'PJ326001', '票据', '2026-12-01', '980000.00', '2026-12-01', '2027-05-31',
     0, '0.00', '华信商业承兑汇票', '供应链票据', '6228480010001', 1, '0.00', 2, 1, '6', '6', 1, 4,
     '1000000.00', '230100001234', 1, 1, '2026-12-01 10:00:00'),
    (123, 1, 2160, 'XM2160-1-4-0001', 'FF326001', '福费廷', '2026-12-05', '1960000.00', '2026-12-05',
     '2027-06-04', 0, '0.00', '信用证项下福费廷', '出口应收', '6228480010002', 1, '0.00', 2, 1, '6', '6', 1,
     4, '2000000.00', 'FFT-2026-0001', 1, 1, '2026-12-05 10:00:00'),
    (125, 2, 2140, 'XM2140-2-4-0001', 'PJ326002', '票据', '2026-12-10', '495000.00', '2026-12-10', '2027-06-09',
     1, '0.00', '南屏银行承兑汇票', '', '6217001020001', 1, '0.00', 4, 0, '0', '0', 0, NULL, '500000.00',
     '230100005678', 1, 1, '2026-12-10 10:00:00');

INSERT INTO project_rate (main_id, ksrq, ll, jxts) VALUES
    (121, '2026-12-01', '4', '360'),
    (123, '2026-12-05', '4.1', '360');

INSERT INTO project_detail (id, glid, ztbh, ywlb, rq, yhjxrq, je, lx, yjlx, dqje, pjbh, mrje, mrdqje, bfzh, yhs,
                            bfzqlx, lsbh, clbz, changed_by, changed_at) VALUES
    (122, 121, 1, 2143, '2026-12-20', '2026-12-20', '300000.00', '650.00', '0', '300000.00', '230100001234',
     '980000.00', '1000000.00', '6228480010001', '0', 0, 'XM2140-1-4-0001', 1, 1, '2026-12-20 10:00:00'),
    (124, 123, 1, 2163, '2026-12-22', '2026-12-22', '500000.00', '970.00', '0', '500000.00', 'FFT-2026-0001',
     '1960000.00', '2000000.00', '6228480010002', '0', 0, 'XM2160-1-4-0001', 1, 1, '2026-12-22 10:00:00');

-- Equity: a stake held as an investment (nature 1) with a dividend, an income right, another
-- income right (a rent) and another investment, each with a repayment, all in set 1 on main flow 2.
INSERT INTO project_contract (id, ztbh, ywlb, lsbh, ywdm, ywmc, rq, je, ksrq, dqrq, fxfs, yhjxr, fy, tzyt, kmxflb,
                              bfzh, txhy, lx, link_id, sfjtzzs, lxsrjtbl, jcsrjtbl, tzxz, tzlx, kmxflbmx, tzbl,
                              gqhsff, sl, clbz, changed_by, changed_at) VALUES
    (131, 1, 2200, 'XM2200-1-0-0001', 'GQ526001', '股权投资', '2026-11-15', '5000000.00', '2026-11-15', NULL, 0,
     NULL, '0.00', '华信科技股权', 31, '6228480010001', 1, '0.00', 2, 1, '6', '6', 1, 0, 2, '12.5', 1, '0',
     1, 1, '2026-11-15 10:00:00'),
    (133, 1, 2220, 'XM2220-1-3-0001', 'GS626001', '股权收益权', '2026-11-20', '2000000.00', '2026-11-20',
     '2027-11-19', 4, '2027-02-20', '0.00', '限售股收益权', 32, '6228480010002', 1, '0.00', 2, 1, '6', '6', 1, 3,
     1, '0', 0, '0', 1, 1, '2026-11-20 10:00:00'),
    (135, 1, 2240, 'XM2240-1-3-0001', 'QS726001', '其他收益权', '2026-12-01', '1500000.00', '2026-12-01',
     '2027-11-30', 4, '2027-03-01', '0.00', '设备租金收益权', 33, '6228480010001', 1, '0.00', 2, 1, '6', '6', 1,
     3, 1, '0', 0, '0', 1, 1, '2026-12-01 10:00:00'),
    (137, 1, 2270, 'XM2270-1-3-0001', 'QT926001', '其他投资', '2026-12-08', '800000.00', '2026-12-08',
     '2027-12-07', 4, '2027-03-08', '0.00', '信托受益权', 35, '6228480010002', 1, '0.00', 2, 1, '6', '6', 1, 3,
     0, '0', 0, '0', 1, 1, '2026-12-08 10:00:00');

INSERT INTO project_rate (main_id, ksrq, ll, jxts) VALUES
    (133, '2026-11-20', '7.5', '365'),
    (135, '2026-12-01', '6.8', '365'),
    (137, '2026-12-08', '6.2', '365');

INSERT INTO project_detail (id, glid, ztbh, ywlb, rq, yhjxrq, je, lx, yjlx, dqje, bfzh, yhs, bfzqlx, lsbh, sl,
                            qtsy, tzbl, clbz, changed_by, changed_at) VALUES
    (132, 131, 1, 2203, '2026-12-15', '2026-12-15', '100000.00', '100000.00', '0', NULL, NULL, '0', 0, 'XM2200-1-0-0001',
     '0', '0', '100', 1, 1, '2026-12-15 10:00:00'),
    (134, 133, 1, 2224, '2026-12-20', '2026-12-20', '0.00', '12328.77', '0', NULL, '6228480010002', '0', 0,
     'XM2220-1-3-0001', '0', '0', '0', 1, 1, '2026-12-20 10:00:00'),
    (136, 135, 1, 2244, '2026-12-21', '2026-12-21', '0.00', '5589.04', '0', NULL, '6228480010001', '0', 0,
     'XM2240-1-3-0001', '0', '0', '0', 1, 1, '2026-12-21 10:00:00'),
    (138, 137, 1, 2274, '2026-12-22', '2026-12-22', '0.00', '1901.37', '0', NULL, '6228480010002', '0', 0,
     'XM2270-1-3-0001', '0', '0', '0', 1, 1, '2026-12-22 10:00:00');

-- The stake's listed shares, restricted for a year.
INSERT INTO security (zqnm, zqdm, isin, zqmc, zqlb, sclb, scbm) VALUES
    (3101, '600888', NULL, '华信科技', 2, 1, 'SH');
INSERT INTO underlying_asset (glid, ztbh, rq, xsjjrq, lb, zqnm, zqdm, sl, cb, changed_by, changed_at) VALUES
    (131, 1, '2026-11-15', '2027-11-15', 1, 3101, '600888', '1000000.00', '5000000.00', 1, '2026-11-15 10:00:00');

UPDATE project_seq SET last_id = max(last_id, 138);
