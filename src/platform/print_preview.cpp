#include "print_preview.h"

#include "platform/data_grid.h"
#include "platform/module_locale.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextLayout>
#include <cmath>
#include <numeric>

namespace tdc {

namespace {

// Below this a printed list is hard to read; a wider list goes on over more pages instead.
constexpr qreal readablePoints = 7;
// A list that freezes no columns repeats this many leading ones on its continuation pages: in
// the module's lists they are the ones that name a record (account set, code, date).
constexpr int defaultKeyColumns = 3;

QString printedText(const DataGrid& grid, int row, int column) {
    const GridColumn* c = grid.column(column);
    if (c->isCheckBox()) return c->checkCell(row).checked ? QStringLiteral("√") : QString();
    return grid.cellDisplayText(row, column);
}

qreal gridPoints(const DataGrid& grid) {
    const QFont font = grid.font();
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / grid.logicalDpiY();
}

QFont sized(QFont font, qreal points, bool bold = false) {
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QTextOption wrapping(Qt::Alignment alignment) {
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The lines of a text laid out in the given width, and their height, as the painter draws them.
struct Wrapped {
    int lines = 0;
    qreal height = 0;
};
Wrapped wrapped(const QString& text, const QFont& font, QPaintDevice* device, qreal width) {
    QTextLayout layout(text, font, device);
    layout.setTextOption(wrapping(Qt::AlignLeft));
    layout.beginLayout();
    Wrapped result;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++result.lines;
        result.height += line.height();
    }
    layout.endLayout();
    result.height = qMax(result.height, QFontMetricsF(font, device).height());
    return result;
}
qreal wrappedHeight(const QString& text, const QFont& font, QPaintDevice* device, qreal width) {
    return wrapped(text, font, device, width).height;
}

// The narrowest width that keeps a wrapped heading in as many lines as the given width does, so
// that its lines come out even ("基金/代码", not "基金代/码").
qreal balancedWidth(const QString& text, const QFont& font, QPaintDevice* device, qreal width) {
    const int lines = wrapped(text, font, device, width).lines;
    if (lines <= 1) return width;
    const QFontMetricsF metrics(font, device);
    const qreal step = metrics.averageCharWidth() / 4;
    for (qreal narrower = metrics.horizontalAdvance(text) / lines; narrower < width; narrower += step)
        if (wrapped(text, font, device, narrower).lines <= lines) return narrower;
    return width;
}

// The width at which a heading wraps into two lines: its longer half.
qreal twoLineWidth(const QString& title, const QFontMetricsF& metrics) {
    const qsizetype half = (title.size() + 1) / 2;
    return qMax(metrics.horizontalAdvance(title.left(half)), metrics.horizontalAdvance(title.mid(half)));
}

// How a grid goes onto paper: one font for the table, a width per shown column, and the sheets
// across that the columns are spread over.
class TableLayout {
public:
    TableLayout(const DataGrid& grid, QPaintDevice* device, qreal pageWidth)
        : grid_(grid), device_(device), shown_(grid.visibleColumns()) {
        const qreal natural = gridPoints(grid);
        measure(natural);
        const qreal total = totalWidth();
        if (total > pageWidth) {
            // Smaller type before more paper, down to what can still be read.
            const qreal fitted = natural * pageWidth / total * 0.99;
            measure(qMax(fitted, qMin(natural, readablePoints)));
        }
        if (totalWidth() <= pageWidth) {
            const qreal stretch = pageWidth / qMax<qreal>(1, totalWidth());
            for (qreal& w : widths_)
                w *= stretch;
            std::vector<size_t> all(widths_.size());
            std::iota(all.begin(), all.end(), size_t(0));
            bands_.push_back(all);
        } else {
            spreadOverSheets(pageWidth);
        }
        headingHeight_ = 0;
        for (size_t i = 0; i < widths_.size(); ++i)
            headingHeight_ = qMax(headingHeight_, wrappedHeight(grid.column(shown_[qsizetype(i)])->title(),
                                                                head_, device_, textWidth(i)));
        headingHeight_ += lineHeight() / 2;
    }

    const QFont& body() const { return body_; }
    const QFont& head() const { return head_; }
    qreal margin() const { return margin_; }
    qreal lineHeight() const { return QFontMetricsF(body_, device_).height(); }
    qreal headingHeight() const { return headingHeight_; }
    const std::vector<std::vector<size_t>>& bands() const { return bands_; }
    int gridColumn(size_t i) const { return shown_[qsizetype(i)]; }
    qreal width(size_t i) const { return widths_[i]; }
    qreal textWidth(size_t i) const { return widths_[i] - 2 * margin_; }
    bool wraps(size_t i) const { return wraps_[i]; }

    qreal rowHeight(int row) const {
        qreal text = lineHeight();
        for (size_t i = 0; i < widths_.size(); ++i)
            if (wraps_[i])
                text = qMax(text, wrappedHeight(printedText(grid_, row, gridColumn(i)), body_, device_,
                                                textWidth(i)));
        return std::ceil(text + lineHeight() / 2);
    }

private:
    // Every column as wide as its widest value, and its heading in two lines at most.
    void measure(qreal points) {
        body_ = sized(grid_.font(), points);
        head_ = sized(grid_.font(), points, true);
        const QFontMetricsF values(body_, device_), headings(head_, device_);
        margin_ = values.averageCharWidth() / 2;
        widths_.assign(size_t(shown_.size()), 0);
        wraps_.assign(size_t(shown_.size()), false);
        const int rows = grid_.rowCount();
        for (qsizetype i = 0; i < shown_.size(); ++i) {
            qreal widest = twoLineWidth(grid_.column(shown_[i])->title(), headings);
            for (int row = 0; row < rows; ++row)
                widest = qMax(widest, values.horizontalAdvance(printedText(grid_, row, shown_[i])));
            widths_[size_t(i)] = std::ceil(widest + 2 * margin_ + 1);
        }
    }

    qreal totalWidth() const { return std::accumulate(widths_.begin(), widths_.end(), qreal(0)); }

    // The leading key columns open every sheet; the others follow in their order, as many as the
    // paper holds. A value wider than what is left of a sheet wraps within its column.
    void spreadOverSheets(qreal pageWidth) {
        const size_t n = widths_.size();
        int frozenShown = 0;
        for (int c : shown_)
            frozenShown += c < grid_.frozenColumns() ? 1 : 0;
        size_t keys = std::min(size_t(frozenShown > 0 ? frozenShown : defaultKeyColumns), n - 1);
        const auto keysWidth = [&] {
            return std::accumulate(widths_.begin(), widths_.begin() + std::ptrdiff_t(keys), qreal(0));
        };
        while (keys > 0 && keysWidth() > pageWidth / 2)
            --keys;
        const qreal rest = pageWidth - keysWidth();
        for (size_t i = keys; i < n; ++i)
            if (widths_[i] > rest) {
                widths_[i] = std::floor(rest);
                wraps_[i] = true;
            }
        for (size_t i = keys; i < n;) {
            std::vector<size_t> band(keys);
            std::iota(band.begin(), band.end(), size_t(0));
            qreal used = keysWidth();
            do {
                band.push_back(i);
                used += widths_[i++];
            } while (i < n && used + widths_[i] <= pageWidth);
            bands_.push_back(std::move(band));
        }
    }

    const DataGrid& grid_;
    QPaintDevice* device_;
    const QList<int> shown_;
    QFont body_, head_;
    qreal margin_ = 0;
    std::vector<qreal> widths_;
    std::vector<bool> wraps_;
    std::vector<std::vector<size_t>> bands_;
    qreal headingHeight_ = 0;
};

// Rows [first, last) that share a page.
struct RowBlock {
    int first, last;
};

std::vector<RowBlock> rowBlocks(const TableLayout& table, int rows, qreal available) {
    std::vector<RowBlock> blocks;
    int first = 0;
    qreal used = 0;
    for (int row = 0; row < rows; ++row) {
        const qreal height = table.rowHeight(row);
        if (row > first && used + height > available) {
            blocks.push_back({first, row});
            first = row;
            used = 0;
        }
        used += height;
    }
    blocks.push_back({first, rows});
    return blocks;
}

// The text of a cell or heading, centred in the height its lines take.
void drawCentred(QPainter& painter, const QRectF& cell, qreal margin, const QString& text,
                 Qt::Alignment alignment) {
    const QRectF area = cell.adjusted(margin, 0, -margin, 0);
    const qreal height = wrappedHeight(text, painter.font(), painter.device(), area.width());
    painter.drawText(QRectF(area.left(), area.top() + (area.height() - height) / 2, area.width(), height),
                     text, wrapping(alignment));
}

// A heading in even lines, placed in its cell as the column's title is on the screen.
void drawHeading(QPainter& painter, const QRectF& cell, qreal margin, const QString& text,
                 Qt::Alignment alignment) {
    const QRectF area = cell.adjusted(margin, 0, -margin, 0);
    const qreal width = balancedWidth(text, painter.font(), painter.device(), area.width());
    qreal left = area.left();
    if (alignment & Qt::AlignHCenter)
        left += (area.width() - width) / 2;
    else if (alignment & Qt::AlignRight)
        left += area.width() - width;
    drawCentred(painter, QRectF(left, cell.top(), width, cell.height()), 0, text, alignment);
}

} // namespace

int printGrid(const DataGrid& grid, const PrintHeading& heading, QPrinter& printer, QDate printed) {
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const TableLayout table(grid, &printer, page.width());

    // The page's head and foot keep the grid's own size, whatever the table's.
    const QFont font = sized(grid.font(), gridPoints(grid));
    const QFont titleFont = sized(grid.font(), gridPoints(grid) * 1.5, true);
    const qreal line = QFontMetricsF(font, &printer).height();
    const qreal titleHeight = std::ceil(QFontMetricsF(titleFont, &printer).height() * 1.6);
    const qreal subtitleHeight = heading.subtitle.isEmpty() ? 0 : std::ceil(line * 1.8);
    const qreal footHeight = std::ceil(line * 2);
    const qreal top = titleHeight + subtitleHeight;
    const qreal available = page.height() - top - table.headingHeight() - footHeight;

    const std::vector<RowBlock> blocks = rowBlocks(table, grid.rowCount(), available);
    const auto& bands = table.bands();
    const int pages = int(blocks.size() * bands.size());
    const QPen pen(Qt::black, qMax(1.0, printer.resolution() / 150.0));

    int number = 0;
    for (const RowBlock& block : blocks) {
        for (const std::vector<size_t>& band : bands) {
            if (number++ > 0) printer.newPage();
            painter.setPen(pen);
            painter.setFont(titleFont);
            painter.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight), Qt::AlignCenter,
                             heading.title);
            if (!heading.subtitle.isEmpty()) {
                painter.setFont(font);
                painter.drawText(QRectF(page.left(), titleHeight, page.width(), subtitleHeight),
                                 Qt::AlignHCenter | Qt::AlignTop, heading.subtitle);
            }

            qreal y = top;
            painter.setFont(table.head());
            qreal x = page.left();
            for (size_t i : band) {
                const QRectF cell(x, y, table.width(i), table.headingHeight());
                painter.fillRect(cell, QColor(232, 232, 232));
                painter.drawRect(cell);
                const GridColumn* c = grid.column(table.gridColumn(i));
                drawHeading(painter, cell, table.margin(), c->title(), c->titleAlignment());
                x += table.width(i);
            }
            y += table.headingHeight();

            painter.setFont(table.body());
            for (int row = block.first; row < block.last; ++row) {
                const qreal height = table.rowHeight(row);
                x = page.left();
                for (size_t i : band) {
                    const QRectF cell(x, y, table.width(i), height);
                    painter.drawRect(cell);
                    const GridColumn* c = grid.column(table.gridColumn(i));
                    const QString text = printedText(grid, row, table.gridColumn(i));
                    if (table.wraps(i))
                        drawCentred(painter, cell, table.margin(), text, c->alignment());
                    else
                        painter.drawText(cell.adjusted(table.margin(), 0, -table.margin(), 0),
                                         int(c->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter
                                             | Qt::TextSingleLine,
                                         text);
                    x += table.width(i);
                }
                y += height;
            }

            painter.setFont(font);
            const QRectF foot(page.left(), page.bottom() - footHeight, page.width(), footHeight);
            painter.drawText(foot, Qt::AlignCenter,
                             QStringLiteral("第 %1 页，共 %2 页").arg(number).arg(pages));
            painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("打印日期：") + printed.toString(u"yyyy-MM-dd"));
        }
    }
    painter.end();
    return pages;
}

void printPreview(const DataGrid& grid, const PrintHeading& heading, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(heading.title);
    // A list wider than a portrait page is printed across the paper.
    int natural = 0;
    for (int c : grid.visibleColumns())
        natural += grid.column(c)->width();
    printer.setPageOrientation(natural * 25.4 / grid.logicalDpiX() > 190 ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    QPrintPreviewDialog dialog(&printer, parent);
    // Opened over the host's window, it still speaks as the module does.
    dialog.setLocale(moduleLocale());
    dialog.setWindowTitle(QStringLiteral("打印预览 - %1").arg(heading.title));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* target) { printGrid(grid, heading, *target); });
    // Within the screen whatever its scale, title bar and tool bar included.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    dialog.resize(screen ? QSize(1000, 760).boundedTo(screen->availableGeometry().size() * 0.9)
                         : QSize(1000, 760));
    dialog.exec();
}

} // namespace tdc
