#pragma once
// Prints what a grid shows, as the operator sees it: the list's title on top of the first page,
// the column titles again on every page, the visible columns in their shown order fitted to the
// page width, and page numbers at the foot.

#include <QString>

class QPrinter;
class QWidget;

namespace tdc {

class DataGrid;

// Opens the print preview, from which the operator prints.
void printPreview(const DataGrid& grid, const QString& title, QWidget* parent = nullptr);

// Renders the table onto the printer's pages; returns the number of pages (0 when the printer
// could not be started).
int printGrid(const DataGrid& grid, const QString& title, QPrinter& printer);

} // namespace tdc
