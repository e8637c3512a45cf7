-- Wealth-product equity events: what a product pays or distributes to the account sets that
-- hold it (redemption money, dividends ex-rights, received and reinvested), and the income
-- distributions and maturity payments that close a holding.

-- Money-market products (sub-classes 1 to 3) are the only ones whose dividends are reinvested.
ALTER TABLE lccp_security ADD COLUMN zqlbmx3 INTEGER;

-- ywlb: 1904 redemption money received, 1905 dividend ex-rights, 1906 dividend received,
-- 1907 dividend reinvested (ghsl: the shares distributed, tzlx: their investment type).
CREATE TABLE lccp_equity_event (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    ywlb       INTEGER NOT NULL,
    ztbh       INTEGER NOT NULL REFERENCES account_set(id),
    zqnm       INTEGER NOT NULL REFERENCES security(zqnm),
    zqdm       TEXT,
    sclb       INTEGER,
    rq         TEXT NOT NULL,     -- received or voucher date
    jg         TEXT NOT NULL,     -- amount received or distributed
    jsbz       TEXT,
    bfzh       TEXT,
    yerq       TEXT,              -- confirmation, registration, carry-over or cut-off date
    ghsl       TEXT,
    tzlx       INTEGER,
    clbz       INTEGER NOT NULL DEFAULT 1,
    link_id    INTEGER REFERENCES ta_flow(id) ON DELETE SET NULL,
    changed_by INTEGER,
    changed_at TEXT
);
CREATE INDEX lccp_equity_event_by_date ON lccp_equity_event(ztbh, ywlb, rq);
CREATE INDEX lccp_equity_event_by_link ON lccp_equity_event(link_id);
INSERT INTO flow_link VALUES ('lccp_equity_event', 'link_id', '理财产品权益业务');

-- ywlb: 1908 income distribution, 1909 maturity payment. The principal (dzje) of a record
-- matched to a buy record (glid, the buy's item number) comes off that buy's balance.
CREATE TABLE lccp_payout (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    ywlb       INTEGER NOT NULL,
    ztbh       INTEGER NOT NULL REFERENCES account_set(id),
    zqnm       INTEGER NOT NULL REFERENCES security(zqnm),
    zqdm       TEXT,
    pzrq       TEXT NOT NULL,     -- voucher date
    sclb       INTEGER,
    tzlx       INTEGER,
    bfzh       TEXT,
    dzje       TEXT,              -- principal received, or cost transferred out
    jsbz       TEXT,
    lx         TEXT,              -- interest received or transferred out
    jzrq       TEXT,              -- interest cut-off date
    dzrq       TEXT,              -- date the money arrived
    sl         TEXT,              -- quantity received or transferred out
    xmtzbh     INTEGER NOT NULL,  -- item number
    glid       INTEGER,
    clbz       INTEGER NOT NULL DEFAULT 1,
    link_id    INTEGER REFERENCES ta_flow(id) ON DELETE SET NULL,
    changed_by INTEGER,
    changed_at TEXT
);
CREATE INDEX lccp_payout_by_date ON lccp_payout(ztbh, ywlb, pzrq);
CREATE INDEX lccp_payout_by_match ON lccp_payout(glid);
CREATE INDEX lccp_payout_by_link ON lccp_payout(link_id);
INSERT INTO flow_link VALUES ('lccp_payout', 'link_id', '理财产品兑息兑付');

-- The investment types a reinvested dividend's shares are booked under.
INSERT INTO dictionary (name, seq, key, caption) VALUES
    ('投资类型', 1, '1', '持有到期'),
    ('投资类型', 2, '2', '交易性金融资产'),
    ('投资类型', 3, '3', '可供出售'),
    ('投资类型', 4, '4', '贷款及应收账款'),
    ('投资类型', 5, '8', '持有金融资产'),
    ('投资类型', 6, '9', '持有待售金融资产');
