-- Demo fees and receipts: verification on for both leaves, with unverified rows of each operator
-- and verified ones; set 2 keeps fee numbers; set 1 has a life span and a group-level item.

UPDATE sys_param SET value = '2' WHERE ztbh = 0 AND name IN ('TDYTH_FYJTSFFH', 'TDYTH_ZJSF');
INSERT INTO sys_param (ztbh, name, value, description) VALUES
    (2, 'ZZPZ_LFZCYSGZJJT', '1', '两费按费用编号核算'),
    (1, 'FZGZ_YTTXFZCFMS', '2', '预提摊销分组层面随基金层面删除');

INSERT INTO account_life (ztbh, d_create, d_destory) VALUES (1, '2026-01-05', '2029-01-04');

INSERT INTO fee_group_set (ztbh, group_ztbh, funcid) VALUES (1, 3, 1), (1, 2, 0);

INSERT INTO subject (ztbh, kmdm, kmmc) VALUES
    (1, '1002', '银行存款'), (1, '2206', '应付管理人报酬'), (1, '2207', '应付托管费'),
    (1, '2241', '其他应付款'), (1, '6403', '管理人报酬'), (1, '6404', '托管费'), (1, '6605', '其他费用'),
    (2, '1002', '银行存款'), (2, '2206', '应付管理人报酬'), (2, '6403', '管理人报酬'),
    (3, '1002', '银行存款'), (3, '2241', '其他应付款'), (3, '6605', '其他费用');

-- Rules and items of set 1 (main flow 1) and of set 2 (main flow 4, fee numbers).
INSERT INTO fee_item (id, kind, ztbh, ztlx, source_id, ywlb, zy, d_begin, d_end, jfkm, dfkm, jtzq, jsfs, day, jtfs,
                      glfjttj, blms, jtfl, ts, zfebl, maxfs, max_value, je, expression, gzrbh, fybh_mode, link_id,
                      checked, changed_by, changed_at, checked_by) VALUES
    (1, 1, 1, '1', NULL, 3300, '管理费按前一日资产净值计提', '2026-01-05', NULL, '6403', '2206', '0', 0, 0, 1, 0, 1,
     '0.005', 365, '0', 0, '0', '0', '', 0, '0', 1, 1, 1, '2026-12-20 10:00:00', 2),
    (2, 1, 1, '1', NULL, 3300, '托管费按专用基准日计提', '2026-01-05', '2027-12-31', '6404', '2207', '6', 0, 0, 1, 0, 2,
     '0.0005', 4, '0', 9, '50000.00', '0', '', 900, '0', 1, 0, 1, '2026-12-28 09:00:00', NULL),
    (3, 2, 1, '1', NULL, 3301, '审计费预提', '2026-12-01', '2027-11-30', '6605', '2241', '0', 0, 0, 1, 0, NULL,
     '0', 365, NULL, 0, NULL, '36500.00', NULL, 0, '0', 1, 0, 2, '2026-12-28 11:00:00', NULL),
    (4, 2, 3, '2', 3, 3301, '审计费预提（分组）', '2026-12-01', '2027-11-30', '6605', '2241', '0', 0, 0, 1, 0, NULL,
     '0', 365, NULL, 0, NULL, '12000.00', NULL, 0, '0', 1, 0, 1, '2026-12-28 11:05:00', NULL),
    (5, 1, 2, '1', NULL, 3306, '管理费', '2026-06-01', NULL, '-1', '000003', '0', 0, 0, 1, 0, 1,
     '0.008', 365, '0', 0, '0', '0', '', 0, '1', 4, 0, 1, '2026-12-28 09:30:00', NULL),
    (6, 2, 2, '1', NULL, 3309, '管理费预提', '2026-12-01', '2027-11-30', '-1', '000001', '0', 0, 0, 1, 0, NULL,
     '0', 365, NULL, 0, NULL, '10000.00', NULL, 0, '1', 4, 1, 1, '2026-12-21 09:30:00', 2);

INSERT INTO trust_date (ztbh, d_date, gzrbh, dwjz, state, jtbz, hsbz) VALUES
    (1, '2026-03-31', 900, '0', 0, 0, 1), (1, '2026-06-30', 900, '0', 0, 0, 1),
    (1, '2026-09-30', 900, '0', 0, 0, 1), (1, '2026-12-31', 900, '0', 0, 0, 1);

INSERT INTO receipt_category (lbmx, name) VALUES
    (11, '银行手续费'), (12, '管理费支付'), (13, '托管费支付'), (21, '利息收入');

INSERT INTO fee_subject (id, ztbh, lbmx, jfkm, dfkm, sykm, zy, je) VALUES
    (1, 1, 12, '1002', '2206', '6403', '支付管理人报酬', '12500.00'),
    (2, 1, 13, '1002', '2207', '6404', '支付托管费', '1250.00'),
    (3, 1, 11, '1002', NULL, '6605', '银行划款手续费', '15.00'),
    (4, 1, 21, '1002', NULL, NULL, '活期存款利息', NULL),
    (5, 2, 12, '1002', '2206', '6403', '支付管理人报酬', '8000.00');

INSERT INTO receipt (id, ztbh, d_date, subject_id, lbmx, jfkm, dfkm, lxsrkm, zy, je, clbz, link_id, checked,
                     changed_by, changed_at, checked_by) VALUES
    (1, 1, '2026-12-25', 1, 12, '1002', '2206', '6403', '支付管理人报酬', '12500.00', 1, 1, 1, 1,
     '2026-12-25 15:00:00', 2),
    (2, 1, '2026-12-28', 3, 11, '1002', NULL, '6605', '银行划款手续费', '15.00', 1, 1, 0, 1,
     '2026-12-28 10:00:00', NULL),
    (3, 1, '2026-12-28', 2, 13, '1002', '2207', '6404', '支付托管费', '1250.00', 2, 1, 0, 2,
     '2026-12-28 10:30:00', NULL);

INSERT INTO voucher_mark (table_name, record_id) VALUES ('TQSKJZLS', 2);
