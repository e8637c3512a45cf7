-- The underlying assets of an equity buy record: each stock movement of a security it holds
-- (1 入库, 2 出库, 3 红股入库), with the unlock date of restricted shares.

CREATE TABLE underlying_asset (
    id         INTEGER PRIMARY KEY,
    glid       INTEGER NOT NULL REFERENCES project_contract(id),
    ztbh       INTEGER NOT NULL REFERENCES account_set(id),
    rq         TEXT NOT NULL,                -- movement date
    xsjjrq     TEXT,                         -- unlock date; null when none
    lb         INTEGER NOT NULL CHECK (lb BETWEEN 1 AND 3),
    zqnm       INTEGER NOT NULL REFERENCES security(zqnm),
    zqdm       TEXT,
    sl         TEXT NOT NULL,                -- quantity
    cb         TEXT NOT NULL,                -- cost
    changed_by INTEGER,
    changed_at TEXT
);
CREATE INDEX underlying_asset_by_buy ON underlying_asset(glid, rq);
