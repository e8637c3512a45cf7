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

-- The rows of the fee, wealth-product trade and receipts files that are stored, each beside the
-- record it became. Those files carry no number of their own that the gateway is sent, so a row
-- is known by its file's kind and all its values, its day among them; a file holding a row that
-- is stored already is refused, so that a day imported again stores nothing twice. The row goes
-- with its record when that is deleted, so the row may then be imported again.
CREATE TABLE import_row (
    kind       TEXT NOT NULL, -- the file: FYXX fees, LCCPTZLS trades, ZJSF receipts
    content    TEXT NOT NULL, -- the row's values as sent, in the file's order
    fee_id     INTEGER REFERENCES fee_item(id) ON DELETE CASCADE,
    trade_id   INTEGER REFERENCES lccp_trade(id) ON DELETE CASCADE,
    event_id   INTEGER REFERENCES lccp_equity_event(id) ON DELETE CASCADE,
    receipt_id INTEGER REFERENCES receipt(id) ON DELETE CASCADE,
    CHECK ((fee_id IS NOT NULL) + (trade_id IS NOT NULL) + (event_id IS NOT NULL)
           + (receipt_id IS NOT NULL) = 1)
);
CREATE INDEX import_row_by_content ON import_row(kind, content);
CREATE INDEX import_row_of_fee ON import_row(fee_id) WHERE fee_id IS NOT NULL;
CREATE INDEX import_row_of_trade ON import_row(trade_id) WHERE trade_id IS NOT NULL;
CREATE INDEX import_row_of_event ON import_row(event_id) WHERE event_id IS NOT NULL;
CREATE INDEX import_row_of_receipt ON import_row(receipt_id) WHERE receipt_id IS NOT NULL;
