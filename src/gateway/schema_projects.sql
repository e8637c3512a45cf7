-- Project investments: loans, credit assets, creditor's rights, entrusted loans, leasing, and
-- the bills and equity investments that follow the same shape. A contract has detail rows
-- (sales, repayments, additions …) and a table of interest rates over time.
--
-- Contracts and detail rows share one id space, drawn from project_seq before a contract is
-- saved: its rate rows are stored under the new id while the operator is still typing. It is the
-- one public sequence of get_publicseq: fee rules and amortisation items draw from it too.

CREATE TABLE project_seq (
    last_id INTEGER NOT NULL
);
INSERT INTO project_seq (last_id) VALUES (0);

CREATE TABLE project_contract (
    id         INTEGER PRIMARY KEY,          -- from project_seq, given by the dialog
    ztbh       INTEGER NOT NULL REFERENCES account_set(id),
    ywlb       INTEGER NOT NULL,             -- 2110 loan, 2120 credit asset, 2130 entrusted loan, …
    lsbh       TEXT,                         -- flow number; not unique
    ywdm       TEXT NOT NULL,                -- business code
    ywmc       TEXT NOT NULL,                -- business name
    rq         TEXT,                         -- lending or purchase date
    je         TEXT NOT NULL,                -- principal or contract amount
    ksrq       TEXT,                         -- value date
    dqrq       TEXT,                         -- maturity; null while open
    fxfs       INTEGER,                      -- payment method (债券付息方式, 0 不定期)
    yhjxr      TEXT,                         -- first settlement date
    fy         TEXT,                         -- amount withheld
    jkhth      TEXT,                         -- loan-agreement or contract number
    tzyt       TEXT,                         -- remark or use of funds
    kmxflb     INTEGER,
    bfzh       TEXT,                         -- fund account
    dqrjx      INTEGER,                      -- interest on the maturity day
    gxcl       INTEGER,                      -- interest put on hold
    yhs        TEXT,                         -- stamp duty
    txhy       INTEGER,                      -- industry invested in
    lx         TEXT,                         -- interest
    link_id    INTEGER REFERENCES ta_flow(id) ON DELETE SET NULL,
    sfjtzzs    INTEGER,                      -- VAT accrued
    lxsrjtbl   TEXT,                         -- VAT ratio on interest income (%)
    jcsrjtbl   TEXT,                         -- VAT ratio on price-difference income (%)
    tzxz       INTEGER,                      -- investment nature: 0 回售, 1 投资
    tzlx       INTEGER,                      -- investment type
    fxll       TEXT,                         -- penalty rate (%)
    dqje       TEXT,                         -- nominal value or amount due
    jyds       TEXT,                         -- counterparty codes, kept as sent
    jydsbh     TEXT,
    pjbh       TEXT,                         -- bill or forfaiting number
    kmxflbmx   INTEGER,                      -- equity: the investment's sub-category
    tzbl       TEXT,                         -- equity: share held (%)
    gqhsff     INTEGER,                      -- equity: 1 cost method, 2 equity method
    sl         TEXT,                         -- equity: quantity carried
    clbz       INTEGER NOT NULL DEFAULT 1,   -- 1 keyed in, 2 imported, 3 internal
    changed_by INTEGER,
    changed_at TEXT
);
CREATE INDEX project_contract_by_set ON project_contract(ztbh, ywlb, rq);
CREATE INDEX project_contract_by_link ON project_contract(link_id);

CREATE TABLE project_detail (
    id         INTEGER PRIMARY KEY,          -- from project_seq
    glid       INTEGER NOT NULL REFERENCES project_contract(id),
    ztbh       INTEGER NOT NULL REFERENCES account_set(id),
    ywlb       INTEGER NOT NULL,             -- the contract's family: 2112 addition, 2113 sale, 2114 repayment …
    rq         TEXT NOT NULL,                -- event date
    yhjxrq     TEXT,                         -- interest stop date
    je         TEXT NOT NULL,                -- principal
    lx         TEXT,                         -- interest
    yjlx       TEXT,                         -- expected interest
    dqje       TEXT,                         -- amount due
    pjbh       TEXT,                         -- bill number
    mrje       TEXT,
    mrdqje     TEXT,
    bfzh       TEXT,
    yhs        TEXT,                         -- stamp duty
    bfzqlx     INTEGER,                      -- the interest offsets the receivable interest
    sl         TEXT,                         -- equity: quantity
    qtsy       TEXT,                         -- equity: other profit or loss
    tzbl       TEXT,                         -- equity: ratio of the income (%)
    lsbh       TEXT,
    jyds       TEXT,
    clbz       INTEGER NOT NULL DEFAULT 1,
    changed_by INTEGER,
    changed_at TEXT
);
CREATE INDEX project_detail_by_contract ON project_detail(glid, rq);

-- Rates over time, under a contract's id (or a new id whose contract is not saved yet).
CREATE TABLE project_rate (
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    main_id INTEGER NOT NULL,
    ksrq    TEXT NOT NULL,                   -- adjustment date
    ll      TEXT NOT NULL,                   -- rate in per cent
    jxts    TEXT NOT NULL,                   -- day-count basis in days
    UNIQUE (main_id, ksrq)
);

INSERT INTO flow_link VALUES ('project_contract', 'link_id', '项目投资业务');

-- The dictionaries of the project lists and dialogs: industries invested in, investment types.
INSERT INTO dictionary (name, seq, key, caption) VALUES
    ('10257', 1, '1', '制造业'),
    ('10257', 2, '2', '批发和零售业'),
    ('10257', 3, '3', '建筑业'),
    ('10257', 4, '4', '房地产业'),
    ('10257', 5, '5', '租赁和商务服务业'),
    ('10257', 6, '9', '其他'),
    ('10223', 1, '1', '持有至到期投资'),
    ('10223', 2, '2', '交易性金融资产'),
    ('10223', 3, '3', '可供出售金融资产'),
    ('10223', 4, '4', '贷款及应收款项'),
    ('10223', 5, '8', '持有金融资产'),
    ('10223', 6, '9', '持有待售金融资产');
