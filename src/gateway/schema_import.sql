-- The channel side's flow numbers of imported TA records: a later row or file names the main
-- flow it belongs to by this number, and a number is never imported twice. The row goes with
-- its record when that is deleted, so the flow may then be imported again.
CREATE TABLE import_flow (
    lsbh        TEXT PRIMARY KEY,
    lslb        TEXT NOT NULL CHECK (lslb IN ('SG', 'SH', 'FH')),
    flow_id     INTEGER REFERENCES ta_flow(id) ON DELETE CASCADE,
    dividend_id INTEGER REFERENCES ta_dividend(id) ON DELETE CASCADE,
    CHECK ((flow_id IS NULL) <> (dividend_id IS NULL))
);
CREATE INDEX import_flow_by_flow ON import_flow(flow_id);
CREATE INDEX import_flow_by_dividend ON import_flow(dividend_id);
