#pragma once
// A list's columns as a table: field, title, width, alignment, display format, and the captions
// of coded values ("1=手工;2=自动"). Every list declares its columns this way.

#include <QString>
#include <span>

namespace tdc {

class DataGrid;

enum class Align { Default, Left, Center, Right };

struct ColumnSpec {
    const char* field;
    const char* title = "";
    int width = 80;
    Align align = Align::Default;
    const char* format = "";
    const char* codes = "";
    bool hidden = false;
};

// Adds the columns in order; returns nothing, the grid owns them.
void applyColumns(DataGrid* grid, std::span<const ColumnSpec> columns);

// "#,##0." followed by `decimals` zeros: the share format of an account set.
QString shareFormat(int decimals);

} // namespace tdc
