-- Wealth-product trades: the securities' product terms, the fund accounts they settle through,
-- the trades of the eight leaves in one table, the rate rows under each trade's item number,
-- and which account sets are grouped under a parent.

-- Product terms of a wealth-management security (the security itself is in `security`).
-- sylb: income type, 2 carries annual rates and is matched buy by buy; jxfs: rate kind, 2 floating.
CREATE TABLE lccp_security (
    zqnm   INTEGER PRIMARY KEY REFERENCES security(zqnm) ON DELETE CASCADE,
    zqjc   TEXT NOT NULL,
    sylb   INTEGER,
    jxfs   INTEGER NOT NULL DEFAULT 1,
    nll    TEXT,               -- annual rate in percent
    fxfs   INTEGER,            -- payment frequency (债券付息方式)
    dqrq   TEXT,
    qxr    TEXT,
    lxjsff TEXT,               -- day-count basis (dictionary 10317)
    jsbz   TEXT
);

-- The schedule of a floating-rate product, copied to a trade when it is chosen.
CREATE TABLE lccp_security_rate (
    zqnm INTEGER NOT NULL REFERENCES lccp_security(zqnm) ON DELETE CASCADE,
    ksrq TEXT NOT NULL,
    ll   TEXT NOT NULL,
    PRIMARY KEY (zqnm, ksrq)
);

-- A member account set and the parent account set of its group.
CREATE TABLE account_set_parent (
    ztbh   INTEGER PRIMARY KEY REFERENCES account_set(id) ON DELETE CASCADE,
    parent INTEGER NOT NULL REFERENCES account_set(id) ON DELETE CASCADE
);

-- Numbers drawn by the dialogs: item numbers and counterparty codes.
CREATE TABLE lccp_sequence (
    name TEXT PRIMARY KEY,
    next INTEGER NOT NULL
);
INSERT INTO lccp_sequence VALUES ('xmtzbh', 1);

-- One row per trade. ywlb: 1911 buy and sell, 1913 subscription payment, 1915 subscription
-- confirmation, 1936 subscription refund, 1901 purchase payment, 1902 purchase confirmation,
-- 1912 purchase refund, 1903 redemption confirmation.
CREATE TABLE lccp_trade (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    ywlb       INTEGER NOT NULL,
    ztbh       INTEGER NOT NULL REFERENCES account_set(id),
    zqnm       INTEGER NOT NULL REFERENCES security(zqnm),
    zqdm       TEXT,
    rq         TEXT NOT NULL,     -- trade, payment or confirmation date
    jyfx       TEXT,              -- 1 buy, 2 sell
    sl         TEXT,              -- quantity or confirmed shares
    je         TEXT,              -- trade, paid or confirmed amount
    cjjg       TEXT,              -- unit net value (the buy and sell repeats the amount)
    fy         TEXT,              -- fee
    lx         TEXT,              -- interest bought, or interest on the subscription money
    qsje       TEXT,              -- clearing amount
    qssd       INTEGER,
    jsrq       TEXT,
    sclb       INTEGER,
    jsbz       TEXT,
    bfzh       TEXT,
    qsbh       TEXT,
    tzlx       INTEGER,
    sylb       TEXT,
    qxr        TEXT,
    dqr        TEXT,
    jxff       INTEGER,
    jxpl       INTEGER,
    jxfs       TEXT,
    jxrq       TEXT,
    jyds       TEXT,
    xmtzbh     INTEGER NOT NULL,  -- item number: the key of the rate rows and of buy matching
    glid       INTEGER,           -- the item number of the matched buy record
    zzms       TEXT,
    jzsy       INTEGER,
    checked    INTEGER NOT NULL DEFAULT 0,
    clbz       INTEGER NOT NULL DEFAULT 1,
    link_id    INTEGER REFERENCES ta_flow(id) ON DELETE SET NULL,
    changed_by INTEGER,
    changed_at TEXT
);
CREATE INDEX lccp_trade_by_date ON lccp_trade(ztbh, ywlb, rq);
CREATE INDEX lccp_trade_by_item ON lccp_trade(xmtzbh);
CREATE INDEX lccp_trade_by_match ON lccp_trade(glid);
CREATE INDEX lccp_trade_by_link ON lccp_trade(link_id);
INSERT INTO flow_link VALUES ('lccp_trade', 'link_id', '理财产品交易');

CREATE TABLE lccp_rate (
    id     INTEGER PRIMARY KEY AUTOINCREMENT,
    xmtzbh INTEGER NOT NULL,
    ksrq   TEXT NOT NULL,
    ll     TEXT NOT NULL,
    UNIQUE (xmtzbh, ksrq)
);

INSERT INTO dictionary (name, seq, key, caption) VALUES
    ('10317', 1, '0', '实际/实际'),
    ('10317', 2, '1', '实际/365'),
    ('10317', 3, '10', '实际/360'),
    ('10317', 4, '12', '30/360'),
    ('10317', 5, '13', '实际/365(闰年366)'),
    ('10317', 6, '17', '按年付息(实际/实际)'),
    ('10317', 7, '18', '按月付息(30/360)'),
    ('10317', 8, '20', '不计息');
