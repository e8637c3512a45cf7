-- Fees and direct receipts: two-fee accrual rules and pre-accrual and amortisation items (one id
-- space, since delete and verify name only the id), the rules' own benchmark dates, the fee
-- subjects that direct receipts are generated from, and the receipts themselves.

-- Kind 1: a two-fee rule (l_ywlb 3300, 3306, 3307, 3308, 3312); kind 2: a pre-accrual or
-- amortisation item (3301, 3309, 3310, 3311). In fee-number mode the debit subject is "-1" and the
-- credit subject carries the six-character fee number.
CREATE TABLE fee_item (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    kind       INTEGER NOT NULL CHECK (kind IN (1, 2)),
    ztbh       INTEGER NOT NULL REFERENCES account_set(id),
    ztlx       TEXT NOT NULL DEFAULT '1',     -- 1 an account set's own item, 2 a group-level copy
    source_id  INTEGER,                       -- a group-level copy: the item it was copied from
    ywlb       INTEGER NOT NULL,
    zy         TEXT,
    d_begin    TEXT NOT NULL,
    d_end      TEXT,                          -- null: the rule has no end date
    jfkm       TEXT,
    dfkm       TEXT,
    jtzq       TEXT,                          -- frequency
    jsfs       INTEGER NOT NULL DEFAULT 0,    -- 0 余额法, 1 积数法
    day        INTEGER NOT NULL DEFAULT 0,
    jtfs       INTEGER,                       -- accrual method
    glfjttj    INTEGER NOT NULL DEFAULT 0,
    blms       INTEGER,                       -- ratio mode
    jtfl       TEXT,                          -- annual rate as a fraction
    ts         INTEGER,                       -- accruals per year, or days of an item
    zfebl      TEXT,                          -- excess rate as a fraction
    maxfs      INTEGER NOT NULL DEFAULT 0,
    max_value  TEXT,
    je         TEXT,                          -- an item's fee total
    expression TEXT,                          -- formula (method 99) or fixed base (method 98)
    gzrbh      INTEGER NOT NULL DEFAULT 0,    -- the rule's own benchmark-date set
    fybh_mode  TEXT,
    link_id    INTEGER REFERENCES ta_flow(id) ON DELETE SET NULL,
    clbz       INTEGER NOT NULL DEFAULT 1,    -- 1 keyed in, 2 imported
    checked    INTEGER NOT NULL DEFAULT 0,
    changed_by INTEGER,
    changed_at TEXT,
    checked_by INTEGER
);
CREATE INDEX fee_item_by_set ON fee_item(ztbh, d_begin);
CREATE INDEX fee_item_by_link ON fee_item(link_id);

-- Special benchmark dates of a rule's set; they may exist before the rule that uses them.
CREATE TABLE trust_date (
    ztbh   INTEGER NOT NULL REFERENCES account_set(id),
    d_date TEXT NOT NULL,
    gzrbh  INTEGER NOT NULL,
    dwjz   TEXT,
    state  INTEGER NOT NULL DEFAULT 0,
    jtbz   INTEGER NOT NULL DEFAULT 0,
    hsbz   INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (ztbh, d_date, gzrbh)
);

-- How the accrual methods of dictionary 10233 are offered: by day, by month, or both.
CREATE TABLE accrual_method (
    code    TEXT PRIMARY KEY,
    daily   INTEGER NOT NULL DEFAULT 0,
    monthly INTEGER NOT NULL DEFAULT 0
);

-- An account set's life span, which a new rule starts and ends with.
CREATE TABLE account_life (
    ztbh      INTEGER PRIMARY KEY REFERENCES account_set(id),
    d_create  TEXT,
    d_destory TEXT
);

-- The group account sets in which a group-level item of an account set can be kept; bit 1 of
-- funcid lets an operator copy items into it.
CREATE TABLE fee_group_set (
    ztbh       INTEGER NOT NULL REFERENCES account_set(id),
    group_ztbh INTEGER NOT NULL REFERENCES account_set(id),
    funcid     INTEGER,
    PRIMARY KEY (ztbh, group_ztbh)
);

-- Receipt and payment categories.
CREATE TABLE receipt_category (
    lbmx INTEGER PRIMARY KEY,
    name TEXT NOT NULL
);

-- Fee subjects of an account set (record type 3109) from which direct receipts are generated.
CREATE TABLE fee_subject (
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    ztbh    INTEGER NOT NULL REFERENCES account_set(id),
    ywlb    INTEGER NOT NULL DEFAULT 3109,
    lbmx    INTEGER NOT NULL REFERENCES receipt_category(lbmx),
    jfkm    TEXT,                 -- the fund subject
    dfkm    TEXT,                 -- the accrual subject
    sykm    TEXT,                 -- the profit-and-loss subject
    zy      TEXT,
    je      TEXT
);

-- Direct fund receipts and payments (record type 3110).
CREATE TABLE receipt (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    ztbh       INTEGER NOT NULL REFERENCES account_set(id),
    d_date     TEXT NOT NULL,
    yerq       TEXT,
    subject_id INTEGER REFERENCES fee_subject(id) ON DELETE SET NULL,
    lbmx       INTEGER,
    jfkm       TEXT,
    dfkm       TEXT,
    lxsrkm     TEXT,
    zy         TEXT,
    je         TEXT NOT NULL,
    clbz       INTEGER NOT NULL DEFAULT 1,
    link_id    INTEGER REFERENCES ta_flow(id) ON DELETE SET NULL,
    checked    INTEGER NOT NULL DEFAULT 0,
    changed_by INTEGER,
    changed_at TEXT,
    checked_by INTEGER
);
CREATE INDEX receipt_by_date ON receipt(ztbh, d_date);
CREATE INDEX receipt_by_link ON receipt(link_id);

-- Vouchers already made from a record, kept by the accounting side.
CREATE TABLE voucher_mark (
    table_name TEXT NOT NULL,
    record_id  INTEGER NOT NULL,
    PRIMARY KEY (table_name, record_id)
);

INSERT INTO flow_link VALUES ('fee_item', 'link_id', '费用计提'), ('receipt', 'link_id', '资金收付');

INSERT INTO dictionary (name, seq, key, caption) VALUES
    ('10232', 1, '0', '每日'),
    ('10232', 2, '1', '每月'),
    ('10232', 3, '2', '每季'),
    ('10232', 4, '3', '每半年'),
    ('10232', 5, '4', '每年'),
    ('10232', 6, '6', '按本记录专用基准日'),
    ('10232', 7, '9', '月初'),
    ('10233', 1, '1', '按"前一日资产净值"'),
    ('10233', 2, '2', '按"前一日资产净值"(净值低于面值不计提)'),
    ('10233', 3, '21', '按"累计成交金额"分段计提'),
    ('10233', 4, '55', '按"本期资金剩余本金"'),
    ('10233', 5, '60', '按"资金参与本金"'),
    ('10233', 6, '71', '按"上月末资产净值"'),
    ('10233', 7, '72', '按"本月日均资产净值"'),
    ('10233', 8, '98', '按"固定计提基数"'),
    ('10233', 9, '99', '按"公式"'),
    ('10234', 1, '1', '按"年计提比例/年计提次数"'),
    ('10234', 2, '2', '按"计算日所在月份实际天数×年计提比例/年天数"'),
    ('10234', 3, '3', '按"计算日所在年份实际天数×年计提比例/360"'),
    ('10234', 4, '9', '按"本个计算日距上一计算日的实际天数×年计提比例/年天数"'),
    ('10234', 5, '20', '按"年计提比例/自然年度天数"');

INSERT INTO accrual_method (code, daily, monthly) VALUES
    ('1', 1, 0), ('2', 1, 0), ('21', 1, 0), ('55', 0, 0), ('60', 1, 0), ('71', 0, 1), ('72', 0, 1),
    ('98', 1, 0), ('99', 1, 0);
