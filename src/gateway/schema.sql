-- The records of the channel products and the reference data they stand on.
-- Amounts, shares and rates are exact decimal TEXT ("1000.00"), summed with dsum(), never REAL.
-- Dates are ISO TEXT ("2026-12-28").

PRAGMA user_version = 1;

-- ---- operators and account sets ----

CREATE TABLE app_user (
    id   INTEGER PRIMARY KEY,
    name TEXT NOT NULL
);

CREATE TABLE account_group (
    id   INTEGER PRIMARY KEY,
    name TEXT NOT NULL
);

CREATE TABLE account_set (
    id        INTEGER PRIMARY KEY,
    name      TEXT NOT NULL,
    group_id  INTEGER REFERENCES account_group(id),   -- null: in no group
    fund_type INTEGER NOT NULL DEFAULT 1                -- 账套类型; 5 keeps redemption income
);

-- What an operator may do in an account set: bits 1 add and edit, 2 delete, 4 verify,
-- 8 cancel verification; add_grant negative means the operator may not add there.
CREATE TABLE user_grant (
    user_id     INTEGER NOT NULL REFERENCES app_user(id) ON DELETE CASCADE,
    ztbh        INTEGER NOT NULL REFERENCES account_set(id) ON DELETE CASCADE,
    grant_flags INTEGER NOT NULL DEFAULT 0,
    add_grant   INTEGER NOT NULL DEFAULT -1,
    PRIMARY KEY (user_id, ztbh)
);

-- System parameters per account set; ztbh 0 holds the module-wide value.
CREATE TABLE sys_param (
    ztbh        INTEGER NOT NULL,
    name        TEXT NOT NULL,   -- upper case
    value       TEXT,
    description TEXT,
    PRIMARY KEY (ztbh, name)
);

-- Plain dictionaries by name; account sets and users are served from their own tables.
CREATE TABLE dictionary (
    name    TEXT NOT NULL,
    seq     INTEGER NOT NULL,
    key     TEXT NOT NULL,
    caption TEXT NOT NULL,
    PRIMARY KEY (name, key)
);

-- ---- reference data ----

CREATE TABLE fund_code (
    ztbh INTEGER NOT NULL REFERENCES account_set(id) ON DELETE CASCADE,
    jjdm TEXT NOT NULL,
    jjmc TEXT NOT NULL,
    PRIMARY KEY (ztbh, jjdm)
);

CREATE TABLE fund_nav (
    ztbh     INTEGER NOT NULL,
    jjdm     TEXT NOT NULL,
    d_date   TEXT NOT NULL,
    unit_nav TEXT NOT NULL,
    PRIMARY KEY (ztbh, jjdm, d_date),
    FOREIGN KEY (ztbh, jjdm) REFERENCES fund_code(ztbh, jjdm) ON DELETE CASCADE
);

-- TA sales institutions.
CREATE TABLE ta_institution (
    jgdm TEXT PRIMARY KEY,
    jgmc TEXT NOT NULL
);

CREATE TABLE institution (
    jgdm TEXT PRIMARY KEY,
    jgmc TEXT NOT NULL,
    kind TEXT
);

CREATE TABLE security (
    zqnm INTEGER PRIMARY KEY,       -- internal number
    zqdm TEXT NOT NULL,
    isin TEXT,
    zqmc TEXT NOT NULL,
    zqlb INTEGER NOT NULL,          -- class
    sclb INTEGER NOT NULL,          -- market: 1 上交所, 2 深交所, 3 银行间
    scbm TEXT
);

-- Counterparties of five kinds: 1 交易对手, 2 投资客户, 3 受益人, 4 发行机构, 5 代持方.
CREATE TABLE counterparty (
    dsbh TEXT PRIMARY KEY,
    dsmc TEXT NOT NULL,
    type INTEGER NOT NULL CHECK (type BETWEEN 1 AND 5),
    seq  INTEGER NOT NULL,
    UNIQUE (type, dsmc)
);

CREATE TABLE subject (
    ztbh INTEGER NOT NULL REFERENCES account_set(id) ON DELETE CASCADE,
    kmdm TEXT NOT NULL,
    kmmc TEXT NOT NULL,
    PRIMARY KEY (ztbh, kmdm)
);

-- Weekdays on which a market is closed; market 0 closes every market. Weekends are never trade days.
CREATE TABLE holiday (
    d_date TEXT NOT NULL,
    market INTEGER NOT NULL DEFAULT 0,
    name   TEXT,
    PRIMARY KEY (d_date, market)
);

-- ---- the channel's TA records ----

-- The bank accounts through which an account set's money moves (本方资金账号).
CREATE TABLE fund_account (
    ztbh  INTEGER NOT NULL REFERENCES account_set(id) ON DELETE CASCADE,
    vc_zh TEXT NOT NULL,
    vc_mc TEXT NOT NULL,
    seq   INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (ztbh, vc_zh)
);

-- The accounting templates an account set follows, by template type (9986: the newer
-- classification of financial assets, whose investment types are 8 and 9 in place of 1 and 3).
CREATE TABLE account_template (
    ztbh          INTEGER NOT NULL REFERENCES account_set(id) ON DELETE CASCADE,
    template_type TEXT NOT NULL,
    PRIMARY KEY (ztbh, template_type)
);

-- Subscriptions (kind 1, the capital-participation main flows) and redemptions (kind 2) share
-- one id space: one item method answers both. A redemption's link_id names its main flow.
CREATE TABLE ta_flow (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    kind       INTEGER NOT NULL CHECK (kind IN (1, 2)),
    ztbh       INTEGER NOT NULL REFERENCES account_set(id),
    jjdm       TEXT NOT NULL,
    rq         TEXT,              -- sale date
    qrrq       TEXT,              -- confirmation date
    jgdm       TEXT,
    jgmc       TEXT,
    clbz       INTEGER NOT NULL DEFAULT 1,   -- 1 keyed in, 2 imported
    sglsbh     INTEGER,           -- subscription detail code
    -- subscription
    sgsl       TEXT,
    sgje       TEXT,
    tcrq       TEXT,              -- exit date
    has_aux    INTEGER NOT NULL DEFAULT 0,   -- the fund auxiliary information below counts
    xh         INTEGER,
    zlbh       TEXT,
    xybh       TEXT,
    lx         TEXT,              -- 1 委托, 2 应收账款, 3 理财产品
    stxm       TEXT,
    qxr        TEXT,
    dqr        TEXT,
    yzts       INTEGER,
    xylv       TEXT,
    yqsy       TEXT,
    syjsts     INTEGER,
    bz         TEXT,
    -- redemption
    shsl       TEXT,
    shje       TEXT,
    jgshf      TEXT,
    jjshf      TEXT,
    hdsgf      TEXT,
    yjtcje     TEXT,
    shsy       TEXT,
    link_id    INTEGER REFERENCES ta_flow(id) ON DELETE SET NULL,
    changed_by INTEGER,
    changed_at TEXT,
    FOREIGN KEY (ztbh, jjdm) REFERENCES fund_code(ztbh, jjdm)
);
CREATE INDEX ta_flow_by_date ON ta_flow(ztbh, qrrq);
-- Only a redemption has a link: the main flows, most of the table, are kept out of the index.
CREATE INDEX ta_flow_linked ON ta_flow(link_id) WHERE link_id IS NOT NULL;

CREATE TABLE ta_dividend (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    ztbh       INTEGER NOT NULL REFERENCES account_set(id),
    jjdm       TEXT NOT NULL,
    rq         TEXT,
    qrrq       TEXT,
    fhje       TEXT,
    pxje       TEXT,
    yjbc       TEXT,
    tqdfwfsy   TEXT,
    jgdm       TEXT,
    jgmc       TEXT,
    clbz       INTEGER NOT NULL DEFAULT 1,
    link_id    INTEGER REFERENCES ta_flow(id) ON DELETE SET NULL,
    changed_by INTEGER,
    changed_at TEXT,
    FOREIGN KEY (ztbh, jjdm) REFERENCES fund_code(ztbh, jjdm)
);
CREATE INDEX ta_dividend_by_date ON ta_dividend(ztbh, qrrq);
CREATE INDEX ta_dividend_by_link ON ta_dividend(link_id);

-- Every table whose rows link to a main flow, with its link column. The link check counts over
-- all of them and deleting a main flow unlinks them all; a later family joins with one row here
-- (and declares its link column REFERENCES ta_flow(id) ON DELETE SET NULL).
CREATE TABLE flow_link (
    table_name  TEXT NOT NULL,
    link_column TEXT NOT NULL,
    family      TEXT NOT NULL,
    PRIMARY KEY (table_name, link_column)
);
INSERT INTO flow_link VALUES ('ta_flow', 'link_id', '资金参与退出'), ('ta_dividend', 'link_id', '收益提取');

-- ---- dictionaries and the trade calendar every database needs ----

INSERT INTO dictionary (name, seq, key, caption) VALUES
    ('交易市场', 1, '1', '上交所'),
    ('交易市场', 2, '2', '深交所'),
    ('交易市场', 3, '3', '银行间'),
    ('交易市场', 4, '4', '场外'),
    ('交易市场', 5, '9', '其他'),
    ('债券付息方式', 1, '1', '到期一次还本付息'),
    ('债券付息方式', 2, '2', '按年付息'),
    ('债券付息方式', 3, '3', '按半年付息'),
    ('债券付息方式', 4, '4', '按季付息'),
    ('债券付息方式', 5, '5', '按月付息'),
    ('债券付息方式', 6, '6', '贴现');

INSERT INTO holiday (d_date, name) VALUES
    ('2026-01-01', '元旦'), ('2026-01-02', '元旦'),
    ('2026-02-16', '春节'), ('2026-02-17', '春节'), ('2026-02-18', '春节'), ('2026-02-19', '春节'),
    ('2026-02-20', '春节'), ('2026-02-23', '春节'),
    ('2026-04-06', '清明节'),
    ('2026-05-01', '劳动节'), ('2026-05-04', '劳动节'), ('2026-05-05', '劳动节'),
    ('2026-06-19', '端午节'),
    ('2026-09-25', '中秋节'),
    ('2026-10-01', '国庆节'), ('2026-10-02', '国庆节'), ('2026-10-05', '国庆节'), ('2026-10-06', '国庆节'),
    ('2026-10-07', '国庆节'),
    ('2027-01-01', '元旦'),
    ('2027-02-05', '春节'), ('2027-02-08', '春节'), ('2027-02-09', '春节'), ('2027-02-10', '春节'),
    ('2027-02-11', '春节'),
    ('2027-04-05', '清明节'),
    ('2027-05-03', '劳动节'), ('2027-05-04', '劳动节'), ('2027-05-05', '劳动节'),
    ('2027-06-09', '端午节'),
    ('2027-09-15', '中秋节'),
    ('2027-10-01', '国庆节'), ('2027-10-04', '国庆节'), ('2027-10-05', '国庆节'), ('2027-10-06', '国庆节'),
    ('2027-10-07', '国庆节');
