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
    (123, 1, 2160, 'XM2160-1-0-0001', 'FF326001', '福费廷', '2026-12-05', '1960000.00', '2026-12-05',
     '2027-06-04', 0, '0.00', '信用证项下福费廷', '出口应收', '6228480010002', 1, '0.00', 2, 1, '6', '6', 1,
     NULL, '2000000.00', 'FFT-2026-0001', 1, 1, '2026-12-05 10:00:00'),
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
     '1960000.00', '2000000.00', '6228480010002', '0', 0, 'XM2160-1-0-0001', 1, 1, '2026-12-22 10:00:00');

UPDATE project_seq SET last_id = max(last_id, 125);
