#pragma once
// Prints what a grid shows, as the operator sees it, and never cuts a value: every column is as
// wide as its widest value, headings wrap, and a list too wide for the paper at a readable size
// continues on following pages with its leading key columns repeated, so that each sheet can be
// read on its own. Every page's head names the list and what it was taken from (account set,
// dates); its foot carries the page number and the print date.

#include <QDate>
#include <QString>

class QPrinter;
class QWidget;

namespace tdc {

class DataGrid;

struct PrintHeading {
    QString title;    // the list
    QString subtitle; // what the list was taken from; empty leaves the line out
};

// Opens the print preview, from which the operator prints.
void printPreview(const DataGrid& grid, const PrintHeading& heading, QWidget* parent = nullptr);

// Renders the table onto the printer's pages; returns the number of pages (0 when the printer
// could not be started).
int printGrid(const DataGrid& grid, const PrintHeading& heading, QPrinter& printer,
              QDate printed = QDate::currentDate());

} // namespace tdc
