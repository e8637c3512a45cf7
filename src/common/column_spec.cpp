/*
 * Builds a grid's columns from a table, one per entry in table order; a default alignment, an
 * empty format or empty codes leave that setting as addColumn made it.
 */
#include "column_spec.h"

#include "platform/data_grid.h"

namespace tdc {

void applyColumns(DataGrid* grid, std::span<const ColumnSpec> columns) {
    for (const ColumnSpec& entry : columns) {
        GridColumn* column =
            grid->addColumn(QString::fromUtf8(entry.field), QString::fromUtf8(entry.title), entry.width);
        column->setTitleAlignment(Qt::AlignCenter);
        switch (entry.align) {
        case Align::Left:
            column->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case Align::Center:
            column->setAlignment(Qt::AlignCenter);
            break;
        case Align::Right:
            column->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case Align::Default:
            break;
        }
        if (*entry.format) column->setDisplayFormat(QString::fromUtf8(entry.format));
        if (*entry.codes) {
            QStringList keys, captions;
            // "1=手工;2=自动" gives keys 1, 2 and captions 手工, 自动. A caption is all that follows the
            // first '=', so it may hold another '='.
            for (const QString& pair : QString::fromUtf8(entry.codes).split(u';')) {
                keys << pair.section(u'=', 0, 0);
                captions << pair.section(u'=', 1);
            }
            column->setKeyList(keys, captions);
        }
        column->setVisible(!entry.hidden);
    }
}

// 2 gives "#,##0.00"; zero or a negative count leaves "#,##0." with its point.
QString shareFormat(int decimals) {
    return u"#,##0." + QString(std::max(decimals, 0), u'0');
}

} // namespace tdc
