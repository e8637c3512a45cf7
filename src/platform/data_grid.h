#pragma once
// The grid every list of the module shows its records in: a table view over a data set, with
// columns declared by field name. Operators read amounts, codes and account-set names here all
// day, so a cell shows exactly what the record holds: the caption of a key, an amount in its
// display format, a date as yyyy-mm-dd. Lists of 100,000 rows stay quick: the model reads the
// typed columns of the record set on demand, there is no object per cell, and the row colours are
// asked for only for the rows being painted.

#include "platform/data_set.h"

#include <QColor>
#include <QHash>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tdc {

class DataGrid;
class GridModel;
class FrozenView;

enum class SortMarker { None, Up, Down };

// The tick box of one cell: whether it is ticked and whether the operator may change it.
struct CheckCell {
    bool checked = false;
    bool enabled = true;
};

// Background and text colour of a painted row. An invalid colour keeps the grid's own.
struct RowColours {
    QColor background;
    QColor text;
};

// One column of a grid, bound to a field by name. A field the data set lacks shows empty cells,
// so a list keeps its layout when a reply leaves a field out.
class GridColumn {
public:
    QString fieldName() const { return fieldName_; }

    QString title() const { return title_; }
    void setTitle(const QString& title);
    Qt::Alignment titleAlignment() const { return titleAlignment_; }
    void setTitleAlignment(Qt::Alignment alignment);

    // The width the list declares or the operator dragged. On the screen an amount or date
    // column is never narrower than its largest value until the operator narrows it.
    int width() const { return width_; }
    void setWidth(int width);
    // Limits the operator's resizing too; 0 means no limit.
    void setWidthLimits(int minimum, int maximum);
    int minimumWidth() const { return minWidth_; }
    int maximumWidth() const { return maxWidth_; }

    // Without an alignment of its own a column puts numbers right and everything else left.
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);

    // The column's own number format; empty falls back to the data set's format of the field.
    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format);

    // Stored keys and the captions shown for them, in step.
    const QStringList& keyList() const { return keys_; }
    const QStringList& pickList() const { return captions_; }
    void setKeyList(const QStringList& keys, const QStringList& captions);
    // The caption of a key; the key itself when it has none, so no stored value goes unseen.
    QString captionOf(const QString& key) const;

    bool isVisible() const { return visible_; }
    void setVisible(bool visible);

    // A tick box instead of text. Its state comes from `checkState` when set (a selection tick
    // the frame keeps), otherwise from the field read as 0/1.
    bool isCheckBox() const { return checkBox_; }
    void setCheckBox(bool checkBox);
    void setCheckState(std::function<CheckCell(int row)> checkState);
    CheckCell checkCell(int row) const;

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // The cell shows the row number instead of a field.
    bool isSerialNumber() const { return serialNumber_; }
    void setSerialNumber(bool serialNumber);

    SortMarker sortMarker() const { return sortMarker_; }

private:
    friend class DataGrid;
    GridColumn(DataGrid* grid, QString fieldName) : grid_(grid), fieldName_(std::move(fieldName)) {}
    void changed(bool layout = false);

    DataGrid* grid_;
    QString fieldName_;
    QString title_;
    Qt::Alignment titleAlignment_ = Qt::AlignCenter;
    int width_ = 80;
    bool resized_ = false; // by the operator
    int minWidth_ = 0, maxWidth_ = 0;
    std::optional<Qt::Alignment> alignment_;
    QString displayFormat_;
    QStringList keys_, captions_;
    QHash<QString, int> keyIndex_;
    bool visible_ = true;
    bool checkBox_ = false;
    std::function<CheckCell(int row)> checkState_;
    bool wordWrap_ = false;
    bool readOnly_ = true;
    bool serialNumber_ = false;
    SortMarker sortMarker_ = SortMarker::None;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return dataSet_; }

    // ---- columns, in their shown order ----
    int columnCount() const { return int(columns_.size()); }
    GridColumn* column(int index) const;
    // Case-insensitive; with createIfMissing a new column at the end, its title centred.
    GridColumn* findColumn(QStringView fieldName, bool createIfMissing = false);
    int indexOf(const GridColumn* column) const;
    GridColumn* addColumn(const QString& fieldName, const QString& title = {}, int width = 80);
    void moveColumn(int from, int to);
    void removeColumn(int index);
    // Applies a property text such as "Width=30;Title=选择;Checkbox=true;Index=0". The whole text
    // is upper-cased (titles too); unknown keys, non-numeric widths and indexes out of range are
    // ignored. Keys: WIDTH, TITLE, ALIGN(MENT), WORDWRAP, CHECKBOX(S), AUTOWIDTH, INDEX.
    void setColumnProps(GridColumn* column, const QString& props);
    // Visible columns in their shown order: what export and print take.
    QList<int> visibleColumns() const;

    // What a cell shows: the caption of a key, a formatted number, a date as yyyy-mm-dd.
    QString cellDisplayText(int row, int column) const;
    // The stored value behind a cell (null for a serial-number or a missing field).
    Value cellValue(int row, int column) const;
    // The number format a cell's number is shown with: the column's, else the data set's.
    QString effectiveFormat(int column) const;
    int rowCount() const;

    // Left columns that stay in place while the grid scrolls horizontally.
    void setFrozenColumns(int count);
    int frozenColumns() const { return frozen_; }

    void setSortMarker(int column, SortMarker marker);
    // Sorts the data set by the column's field the way a title click does: the first click in
    // the direction of the marked column (ascending when none is), a second click on the same
    // column reverses it. The current record stays current.
    void sortByTitle(int column);

    // Stretches or shrinks the visible columns, in proportion, to the grid's width.
    void setFitColumnsToWidth(bool fit);
    bool fitsColumnsToWidth() const { return fitColumns_; }

    void setIndicatorVisible(bool visible);
    bool isIndicatorVisible() const;

    // Asked for each painted row only; selected rows default to the palette's highlight.
    void setRowColours(std::function<RowColours(int row, bool selected)> rowColours);
    RowColours rowColours(int row, bool selected) const;

    // Lets the operator type into editable columns.
    void setEditable(bool editable);
    bool isEditable() const { return editable_; }
    // Writes an open editor's text into the data set, so an OK never loses the last cell typed.
    // False when the text is not a valid value (the editor stays open).
    bool commitEditor();

    // The data row under a point of the viewport, -1 outside the rows or the columns.
    int dataRowAt(const QPoint& viewportPos) const;

    int currentDataRow() const;

Q_SIGNALS:
    void titleClicked(int column);
    void rowDoubleClicked(int row);
    // Before the grid's own handling; a receiver that accepts the event stops it there.
    void keyPressed(QKeyEvent* event);
    // After the grid has moved to the pressed row.
    void cellPressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void updateGeometries() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridColumn;
    friend class FrozenView;
    void columnChanged(GridColumn* column, bool layout);
    void applyColumnLayout();
    // Whether Tab (Shift+Tab) from the current cell would go round to the other end of the cells.
    bool tabLeaves(bool next);
    int readableWidth(int column) const;
    int shownWidth(int column) const;
    void followDataSet(int row);
    void copyCurrentCell() const;
    bool handleCheckClick(const QModelIndex& index);
    void updateFrozenGeometry();
    int frozenWidth() const;

    DataSet* dataSet_ = nullptr;
    GridModel* model_;
    FrozenView* frozenView_ = nullptr;
    std::vector<std::unique_ptr<GridColumn>> columns_;
    std::function<RowColours(int, bool)> rowColours_;
    int frozen_ = 0;
    bool editable_ = false;
    bool syncing_ = false;
    bool fitColumns_ = false;
    bool laying_ = false;
};

} // namespace tdc
