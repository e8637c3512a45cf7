-- The channel side's flow numbers of imported TA records: a later row or file names the main
-- flow it belongs to by this number, and a number is never imported twice. The row goes with
-- its record when that is deleted, so the flow may then be imported again.
CREATE TABLE import_flow (
    lsbh        TEXT PRIMARY KEY,
    -- Spelt out: a list after IN built a table of its own for every row stored.
    lslb        TEXT NOT NULL CHECK (lslb = 'SG' OR lslb = 'SH' OR lslb = 'FH'),
    flow_id     INTEGER REFERENCES ta_flow(id) ON DELETE CASCADE,
    dividend_id INTEGER REFERENCES ta_dividend(id) ON DELETE CASCADE,
    CHECK ((flow_id IS NULL) <> (dividend_id IS NULL))
);
CREATE INDEX import_flow_by_flow ON import_flow(flow_id);
CREATE INDEX import_flow_of_dividend ON import_flow(dividend_id) WHERE dividend_id IS NOT NULL;

-- The channel's contract ids of imported project contracts, per product: a contract is never
-- imported twice, the flows of later rows and files find their contract by its id, and the
-- rate file by its contract number. The row goes with its contract.
CREATE TABLE import_contract (
    cpdm        TEXT NOT NULL,
    htid        TEXT NOT NULL,
    htbh        TEXT NOT NULL,
    contract_id INTEGER NOT NULL REFERENCES project_contract(id) ON DELETE CASCADE,
    PRIMARY KEY (cpdm, htid)
);
CREATE INDEX import_contract_by_number ON import_contract(cpdm, htbh);
CREATE INDEX import_contract_by_contract ON import_contract(contract_id);
