#include "print_preview.h"

#include "platform/data_grid.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <cmath>

namespace tdc {

namespace {

// The grid's font at the printer's resolution, shrunk with the columns when the table is
// wider than the page, so that what fits on the screen fits on paper.
QFont printFont(const DataGrid& grid, qreal shrink) {
    QFont font = grid.font();
    if (font.pointSizeF() <= 0) font.setPointSizeF(font.pixelSize() * 72.0 / grid.logicalDpiY());
    if (shrink < 1) font.setPointSizeF(qMax(5.0, font.pointSizeF() * shrink));
    return font;
}

int naturalWidth(const DataGrid& grid, const QList<int>& shown) {
    int width = 0;
    for (int c : shown)
        width += grid.column(c)->width();
    return width;
}

QString printedText(const DataGrid& grid, int row, int column) {
    const GridColumn* c = grid.column(column);
    if (c->isCheckBox()) return c->checkCell(row).checked ? QStringLiteral("√") : QString();
    return grid.cellDisplayText(row, column);
}

} // namespace

int printGrid(const DataGrid& grid, const QString& title, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const QList<int> shown = grid.visibleColumns();
    const int rows = grid.rowCount();

    // Columns keep their proportions and together take the page's width.
    const qreal toPrinter = qreal(printer.resolution()) / grid.logicalDpiX();
    const qreal natural = qMax(1, naturalWidth(grid, shown)) * toPrinter;
    const qreal fit = page.width() / natural;
    std::vector<qreal> left, width;
    qreal x = page.left();
    for (int c : shown) {
        left.push_back(x);
        width.push_back(grid.column(c)->width() * toPrinter * fit);
        x += width.back();
    }

    const QFont font = printFont(grid, fit);
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPointSizeF(font.pointSizeF() * 1.5);
    QFont headerFont = font;
    headerFont.setBold(true);
    const QFontMetricsF metrics(font, &printer);
    const qreal rowHeight = std::ceil(metrics.height() * 1.5);
    const qreal titleHeight = std::ceil(QFontMetricsF(titleFont, &printer).height() * 2);
    const qreal footerHeight = std::ceil(metrics.height() * 2);
    const qreal margin = metrics.averageCharWidth() / 2;

    const int firstRows = qMax(1, int((page.height() - titleHeight - rowHeight - footerHeight) / rowHeight));
    const int otherRows = qMax(1, int((page.height() - rowHeight - footerHeight) / rowHeight));
    const int pages = rows <= firstRows ? 1 : 1 + (rows - firstRows + otherRows - 1) / otherRows;
    const QPen line(Qt::black, qMax(1.0, printer.resolution() / 150.0));

    int row = 0;
    for (int p = 0; p < pages; ++p) {
        if (p > 0) printer.newPage();
        qreal y = page.top();
        if (p == 0) {
            painter.setFont(titleFont);
            painter.drawText(QRectF(page.left(), y, page.width(), titleHeight), Qt::AlignCenter, title);
            y += titleHeight;
        }
        painter.setPen(line);
        painter.setFont(headerFont);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QRectF cell(left[size_t(i)], y, width[size_t(i)], rowHeight);
            painter.fillRect(cell, QColor(232, 232, 232));
            painter.drawRect(cell);
            const GridColumn* c = grid.column(shown[i]);
            painter.drawText(cell.adjusted(margin, 0, -margin, 0),
                             int(c->titleAlignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                             QFontMetricsF(headerFont, &printer)
                                 .elidedText(c->title(), Qt::ElideRight, cell.width() - 2 * margin));
        }
        y += rowHeight;
        painter.setFont(font);
        const int last = qMin(rows, row + (p == 0 ? firstRows : otherRows));
        for (; row < last; ++row, y += rowHeight) {
            for (qsizetype i = 0; i < shown.size(); ++i) {
                const QRectF cell(left[size_t(i)], y, width[size_t(i)], rowHeight);
                painter.drawRect(cell);
                const GridColumn* c = grid.column(shown[i]);
                const QRectF area = cell.adjusted(margin, 0, -margin, 0);
                const QString text = printedText(grid, row, shown[i]);
                const int flags = int(c->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter
                                  | (c->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine);
                painter.drawText(area, flags,
                                 c->wordWrap() ? text
                                               : metrics.elidedText(text, Qt::ElideRight, area.width()));
            }
        }
        painter.drawText(QRectF(page.left(), page.bottom() - footerHeight, page.width(), footerHeight),
                         Qt::AlignCenter, QStringLiteral("第 %1 页，共 %2 页").arg(p + 1).arg(pages));
    }
    painter.end();
    return pages;
}

void printPreview(const DataGrid& grid, const QString& title, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // A list wider than a portrait page is printed across the paper.
    const qreal widthMm = naturalWidth(grid, grid.visibleColumns()) * 25.4 / grid.logicalDpiX();
    printer.setPageOrientation(widthMm > 190 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印预览 - %1").arg(title));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* target) { printGrid(grid, title, *target); });
    dialog.resize(1000, 760);
    dialog.exec();
}

} // namespace tdc
