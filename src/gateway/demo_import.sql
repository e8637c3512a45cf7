-- The demo's receipt category of the example workbook, with its fee subject in the set of the
-- example product, so the day's files of 2026-12-28 import as they stand.
INSERT INTO receipt_category (lbmx, name) VALUES (140, '账户利息收入');
INSERT INTO fee_subject (ztbh, lbmx, jfkm, dfkm, sykm, zy, je) VALUES
    (2, 140, '1002', NULL, '6011', '托管户利息收入', NULL);
