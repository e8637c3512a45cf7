#pragma once
// One sheet of an Excel 97-2003 workbook, read as text: the first columns of every row, each
// cell as the operator sees its value (a number as plain digits, a formula as its stored
// result). Every record is checked against the bytes that are really there, so a damaged
// file is refused instead of read past its end.

#include <QString>
#include <QStringList>
#include <vector>

namespace tdc {

struct WorkbookSheet {
    enum Failure {
        None,
        CannotOpen,    // no Excel 97-2003 workbook, or one that is damaged
        FormatMismatch // no such sheet, or fewer columns than asked for
    };
    Failure failure = None;
    // Rows from the sheet's first, each with exactly the asked number of cells; empty rows at
    // the end are left out. A sheet without any cell has no rows.
    std::vector<QStringList> rows;
};

// Reads the first `columns` columns of the sheet named `sheet` (matched without regard to case).
WorkbookSheet readWorkbookSheet(const QString& path, const QString& sheet, int columns);

// A number as plain text: the shortest digits that read back as the same number, never with an
// exponent (20170221, 1000.23, 0.0000001).
QString plainNumberText(double value);

} // namespace tdc
