#pragma once
// Exports what a grid shows to an Excel workbook: its visible columns and rows in their shown
// order, under the list's title. Amounts stay numbers with their display format, dates are real
// dates, codes stay text with their leading zeros, and keys are written as their captions, so the
// sheet reads like the screen and still sums.

#include <QString>

class QWidget;

namespace tdc {

class DataGrid;

struct ExportResult {
    bool ok = false;
    QString error; // a sentence for the operator when not ok
};

// Asks for the file (the file name, or else the title, made safe, as the suggested name) and
// writes it; a failure is shown to the operator. False when nothing was written.
bool exportGrid(const DataGrid& grid, const QString& title, QWidget* parent = nullptr,
                const QString& fileName = {});

// Writes the workbook to a temporary file beside `path` and puts it in place only when complete,
// so a failed export leaves an existing file as it was.
ExportResult writeWorkbook(const DataGrid& grid, const QString& title, const QString& path);

// A list title as a file name: characters no file name may hold become "_", ".xlsx" is added.
QString exportFileName(const QString& title);
// A title as a sheet name: at most 31 characters, none of []:*?/\ (which workbooks refuse).
QString sheetName(const QString& title);
// A display format such as ",0.00;-,0.00" or ",0.0###%" as the number format a spreadsheet
// shows the same way ("#,##0.00;\-#,##0.00", "#,##0.0###\%"): "%" stays a suffix there too.
QString spreadsheetNumberFormat(QStringView format);

} // namespace tdc
