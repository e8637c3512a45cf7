/*
 * Shows the records of a DataSet as a table with configurable columns, in-place editors and
 * optional frozen left columns. GridModel holds only the row count; cell contents are read through
 * DataGrid from the data set at the moment of painting. DataSet signals update the model and the
 * current row, while operator moves, ticks and edits are written back to the data set. Two flags
 * keep these paths apart: syncing_ stops current-row changes from echoing between view and data
 * set, and laying_ stops widths set by code from counting as the operator's. Column changes end in
 * applyColumnLayout(), which sets widths and visibility in both the grid and the frozen view.
 */
#include "data_grid.h"

#include "platform/number_format.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QValidator>

namespace tdc {

namespace {

// The blank a null date shows in its editor: the earliest date, drawn as nothing.
const QDate NoDate(1900, 1, 1);

// Between a cell's edge and its text.
constexpr int cellMargin = 3;

// What a column must hold whole at its default width: the largest amount the books keep, and a
// date.
const Decimal largestAmount = *Decimal::parse(u"999999999999.99");
constexpr QStringView widestDate = u"0000-00-00";

// Null stands for "no such field", so callers can pass the -1 of a failed lookup straight in.
const Field* fieldOf(const RecordSet* records, int fieldIndex) {
    return records && fieldIndex >= 0 ? &records->field(fieldIndex) : nullptr;
}

// Amounts and whole numbers as typed: digits, one point, a leading minus, thousands commas.
class NumberValidator : public QValidator {
public:
    NumberValidator(bool decimals, QObject* parent) : QValidator(parent), decimals_(decimals) {}
    State validate(QString& input, int&) const override {
        const QString text = input.trimmed();
        // An empty text is acceptable because it stands for null. A lone sign or point is only the
        // start of a number, so typing may go on but the editor cannot be finished with it.
        if (text.isEmpty() || text == u"-" || text == u"." || text == u"-.")
            return text.isEmpty() ? Acceptable : Intermediate;
        bool point = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isDigit() || c == u',') continue;
            // The minus counts only as the first character, so "-12" passes and "1-2" is refused.
            if (c == u'-' && i == 0) continue;
            // A second point falls through to Invalid, as does the first one in a whole-number
            // field.
            if (c == u'.' && decimals_ && !point) {
                point = true;
                continue;
            }
            return Invalid;
        }
        // Characters that are each allowed may still not form a number, so the parser has the last
        // word.
        return Decimal::parse(text) ? Acceptable : Intermediate;
    }

private:
    bool decimals_;
};

} // namespace

// ---- the model ------------------------------------------------------------

// Reads cells from the grid's data set on demand. The row count is the one the views were last
// told about, so a paint while the data set has its controls disabled never reads past the rows.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(DataGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    // A table has no child rows, so a valid parent gets 0, as Qt expects of flat models.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_->columnCount();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rows_) return {};
        const GridColumn* column = grid_->column(index.column());
        switch (role) {
        case Qt::DisplayRole:
            return column->isCheckBox() ? QVariant()
                                        : QVariant(grid_->cellDisplayText(index.row(), index.column()));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column->alignment() | Qt::AlignVCenter);
        case Qt::CheckStateRole:
            // Returning nothing here keeps a tick box out of ordinary columns; any check state at
            // all would count as one.
            if (!column->isCheckBox()) return {};
            return column->checkCell(index.row()).checked ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Vertical) {
            // The vertical header carries no row numbers, only the marker of the current row.
            if (role == Qt::DisplayRole && section == currentRow_) return QStringLiteral("▶");
            if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
            return {};
        }
        const GridColumn* column = grid_->column(section);
        if (!column) return {};
        if (role == Qt::DisplayRole) return column->title();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(column->titleAlignment() | Qt::AlignVCenter);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const GridColumn* column = grid_->column(index.column());
        // Tick-box cells are left out because they change by click or Space through
        // handleCheckClick(), not through an editor. A field the data set lacks cannot be written,
        // so it is not editable either.
        if (grid_->isEditable() && !column->isReadOnly() && !column->isCheckBox() && !column->isSerialNumber()
            && grid_->dataSet() && grid_->dataSet()->hasField(column->fieldName()))
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    // Takes over the data set's present count between the begin and end calls, which makes the
    // views drop their old indexes.
    void resetRows() {
        beginResetModel();
        rows_ = grid_->dataSet() ? grid_->dataSet()->recordCount() : 0;
        endResetModel();
    }
    // The data set has already dropped the record when this runs, while rows_ still holds the old
    // count. Views therefore see the old size until beginRemoveRows() and the new one at
    // endRemoveRows().
    void removeRow(int row) {
        beginRemoveRows({}, row, row);
        rows_ = grid_->dataSet()->recordCount();
        endRemoveRows();
    }
    // The record is already in the data set; row is its index, and rows_ grows only between the
    // two calls so that the views are told properly.
    void appendRow(int row) {
        beginInsertRows({}, row, row);
        rows_ = grid_->dataSet()->recordCount();
        endInsertRows();
    }
    void rowChanged(int row) {
        // Rows the views have not been told about are ignored, since index() would give an invalid
        // index for them.
        if (row >= 0 && row < rows_ && columnCount() > 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    void allChanged() {
        if (rows_ > 0 && columnCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    }
    void columnsReset() {
        beginResetModel();
        endResetModel();
    }
    void titlesChanged() {
        if (columnCount() > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    void setCurrentRow(int row) {
        // The old and new rows are both announced, so the marker is erased from one and drawn at
        // the other. Either may be -1 or beyond the rows, and is then skipped.
        const int old = currentRow_;
        currentRow_ = row;
        if (old >= 0 && old < rows_) Q_EMIT headerDataChanged(Qt::Vertical, old, old);
        if (row >= 0 && row < rows_) Q_EMIT headerDataChanged(Qt::Vertical, row, row);
    }
    int rows() const { return rows_; }

    // Moves a column's place in the model, as the column list already did.
    void beginMove(int from, int to) { beginMoveColumns({}, from, from, {}, to > from ? to + 1 : to); }
    void endMove() { endMoveColumns(); }
    void beginRemove(int column) { beginRemoveColumns({}, column, column); }
    void endRemove() { endRemoveColumns(); }
    void beginAppend(int column) { beginInsertColumns({}, column, column); }
    void endAppend() { endInsertColumns(); }

private:
    DataGrid* grid_;
    int rows_ = 0;
    int currentRow_ = -1;
};

// ---- painting and editing ------------------------------------------------------

// Where a cell's text goes: its rectangle less a small margin.
QRect textArea(const QRect& cell) {
    return cell.adjusted(cellMargin, 1, -cellMargin, -1);
}

// Draws every cell from the grid's own display text and row colours, and opens the editor that
// suits the field: text, amount, whole number, date, or a pick list for a keyed column.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row(), col = index.column();
        const GridColumn* column = grid_->column(col);
        if (!column) return;
        const bool selected = option.state & QStyle::State_Selected;
        const RowColours colours = grid_->rowColours(row, selected);
        const QPalette& palette = option.palette;
        // A colour from the row callback wins even on a selected row; the callback is told about
        // the selection and can choose accordingly.
        const QColor background = colours.background.isValid() ? colours.background
                                  : selected                   ? palette.color(QPalette::Highlight)
                                                               : palette.color(QPalette::Base);
        const QColor text = colours.text.isValid() ? colours.text
                            : selected             ? palette.color(QPalette::HighlightedText)
                                                   : palette.color(QPalette::Text);
        painter->fillRect(option.rect, background);

        if (column->isCheckBox()) {
            const CheckCell cell = column->checkCell(row);
            QStyleOptionViewItem box;
            box.rect = QRect(0, 0, 13, 13);
            // The 13-pixel box sits in the middle of the cell. In a cell narrower or lower than
            // that it is moved to the left or top edge, so the overflow is on one side only.
            box.rect.moveCenter(option.rect.center());
            if (option.rect.width() < 13) box.rect.moveLeft(option.rect.left());
            if (option.rect.height() < 13) box.rect.moveTop(option.rect.top());
            box.state = (cell.checked ? QStyle::State_On : QStyle::State_Off)
                        | (cell.enabled ? QStyle::State_Enabled : QStyle::State_None);
            box.palette = palette;
            QStyle* style = option.widget ? option.widget->style() : QApplication::style();
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
        } else {
            const QRect area = textArea(option.rect);
            QString shown = grid_->cellDisplayText(row, col);
            QFont font = option.font;
            // The bold font is set before the metrics are taken, so the width check measures what
            // is drawn.
            if (column->isSerialNumber() && selected) font.setBold(true);
            painter->setFont(font);
            const QFontMetrics metrics(font);
            int flags = int(column->alignment() | Qt::AlignVCenter);
            if (column->wordWrap()) {
                flags |= Qt::TextWordWrap;
            } else {
                flags |= Qt::TextSingleLine;
                if (metrics.horizontalAdvance(shown) > area.width()) {
                    // A cut amount would read as another amount: show that it does not fit instead.
                    const bool number = grid_->cellValue(row, col).isNumber() && column->keyList().isEmpty();
                    // As many marks as fit, and at least one: with 50 pixels and a mark 8 wide, 50
                    // / 8 gives 6. The inner qMax guards against dividing by a zero width.
                    shown = number ? QString(qMax(1, area.width() / qMax(1, metrics.horizontalAdvance(u'#'))),
                                             u'#')
                                   : metrics.elidedText(shown, Qt::ElideRight, area.width());
                }
            }
            painter->setPen(text);
            painter->drawText(area, flags, shown);
        }
        if ((option.state & QStyle::State_HasFocus) && grid_->isEditable()) {
            // The dotted frame marks the cell that has the keyboard, and is drawn only where cells
            // can be edited.
            painter->setPen(QPen(text, 1, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }

    // A text that its column cuts shows whole in a tooltip; one that fits shows none.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const GridColumn* column = grid_->column(index.column());
        const QString text =
            column && !column->isCheckBox() ? grid_->cellDisplayText(index.row(), index.column()) : QString();
        // A wrapped column is never measured, as its text is laid out over several lines. The
        // width used is textArea(), the same as in paint(), so the tooltip appears exactly when a
        // single-line text is cut.
        if (!text.isEmpty() && !column->wordWrap()
            && QFontMetrics(option.font).horizontalAdvance(text) > textArea(option.rect).width()) {
            QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
        } else {
            QToolTip::hideText();
        }
        // The event counts as handled even when no tooltip is shown, so the default tooltip
        // handling does not run.
        return true;
    }

    // Returns null, and so opens nothing, when the column has no field in the current records. The
    // checks run in order: a key list wins over the field type, so a keyed number gets a pick
    // list.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const GridColumn* column = grid_->column(index.column());
        const RecordSetPtr records = grid_->dataSet() ? grid_->dataSet()->recordSet() : nullptr;
        if (!column || !records) return nullptr;
        const int f = records->fieldIndex(column->fieldName());
        if (f < 0) return nullptr;
        QWidget* editor = nullptr;
        if (!column->keyList().isEmpty()) {
            auto* combo = new QComboBox(parent);
            // Captions beyond the number of keys are left off, since editorValue() uses the picked
            // position as an index into the key list.
            combo->addItems(column->pickList().mid(0, column->keyList().size()));
            editor = combo;
        } else if (records->field(f).type == FieldType::Date) {
            auto* date = new QDateEdit(parent);
            date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            date->setCalendarPopup(true);
            // QDateEdit shows its special text only at its minimum date, so the minimum has to be
            // NoDate for a blank to appear. The text is a single space because Qt takes an empty
            // one as "no special text".
            date->setMinimumDate(NoDate);
            date->setSpecialValueText(QStringLiteral(" "));
            editor = date;
        } else {
            auto* line = new QLineEdit(parent);
            line->setAlignment(column->alignment() | Qt::AlignVCenter);
            const FieldType type = records->field(f).type;
            if (type != FieldType::Text)
                line->setValidator(new NumberValidator(type == FieldType::Decimal, line));
            editor = line;
        }
        editor->setFont(grid_->font());
        // Remembered so that commitEditor() can find the open editor from outside. The pointer
        // clears itself when the editor is deleted, and the persistent index follows its cell when
        // rows or columns move.
        openEditor_ = editor;
        editedIndex_ = index;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const Value value = grid_->cellValue(index.row(), index.column());
        const GridColumn* column = grid_->column(index.column());
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // A value that is not among the keys gives -1, which leaves the pick list with nothing
            // chosen.
            combo->setCurrentIndex(int(column->keyList().indexOf(value.toString())));
        } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
            date->setDate(value.isDate() ? value.toDate() : NoDate);
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // Typed without thousands separators, with every stored decimal.
            line->setText(value.toString());
            line->selectAll();
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        // An editor text that is no value of the field writes nothing, and the stored value stays.
        if (auto parsed = editorValue(editor, index))
            grid_->dataSet()->setValue(index.row(), grid_->column(index.column())->fieldName(), *parsed);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        editor->setGeometry(option.rect);
    }

    // What an editor holds as a value of its field; nothing when its text is not one.
    std::optional<Value> editorValue(QWidget* editor, const QModelIndex& index) const {
        const GridColumn* column = grid_->column(index.column());
        const RecordSetPtr records = grid_->dataSet() ? grid_->dataSet()->recordSet() : nullptr;
        if (!column || !records) return std::nullopt;
        const int f = records->fieldIndex(column->fieldName());
        if (f < 0) return std::nullopt;
        const FieldType type = records->field(f).type;
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const int i = combo->currentIndex();
            if (i < 0 || i >= column->keyList().size()) return Value();
            const QString key = column->keyList()[i];
            if (type == FieldType::Text) return Value(key);
            // Keys are texts, so for a numeric field the key is turned into a number first; a key
            // that is not one cannot be stored.
            if (auto number = Decimal::parse(key))
                return type == FieldType::Integer ? Value(number->toLongLong()) : Value(*number);
            return std::nullopt;
        }
        if (auto* date = qobject_cast<QDateEdit*>(editor))
            return date->date() == NoDate ? Value() : Value(date->date());
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) return std::nullopt;
        const QString text = line->text().trimmed();
        // Text is kept exactly as typed, outer spaces included; only the numeric cases below use
        // the trimmed copy.
        if (type == FieldType::Text) return Value(line->text());
        if (text.isEmpty()) return Value();
        const auto number = Decimal::parse(text);
        if (!number) return std::nullopt;
        if (type == FieldType::Integer) {
            // Normalizing first drops trailing zeros, so 12.00 would pass as 12 while 12.5 is
            // refused rather than cut.
            if (number->normalized().scale() > 0) return std::nullopt;
            return Value(number->toLongLong());
        }
        // What the operator sees is what is kept: rounded half away from zero to the decimals the
        // column shows, and exact when it has no format.
        const QString format = grid_->effectiveFormat(index.column());
        // With a two-decimal format 1.005 is stored as 1.01 and -1.005 as -1.01.
        return Value(format.isEmpty() ? *number : number->rounded(formatDecimals(format)));
    }

    QWidget* openEditor() const { return openEditor_; }
    QModelIndex editedIndex() const { return editedIndex_; }
    // Called once the value is written, so that a second commitEditor() does not store the same
    // editor again.
    void forgetEditor() {
        openEditor_ = nullptr;
        editedIndex_ = QPersistentModelIndex();
    }

private:
    DataGrid* grid_;
    mutable QPointer<QWidget> openEditor_;
    mutable QPersistentModelIndex editedIndex_;
};

// Titles that carry a sort marker each: a list can show the order it was sorted in.
class GridHeader : public QHeaderView {
public:
    GridHeader(DataGrid* grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), grid_(grid) {
        setSectionsClickable(true);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignCenter);
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        // The base class fills the option first; its own indicator, which knows a single sorted
        // section, is then replaced by the column's marker.
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        const GridColumn* column = grid_->column(logicalIndex);
        const SortMarker marker = column ? column->sortMarker() : SortMarker::None;
        option->sortIndicator = marker == SortMarker::Up     ? QStyleOptionHeader::SortUp
                                : marker == SortMarker::Down ? QStyleOptionHeader::SortDown
                                                             : QStyleOptionHeader::None;
    }

private:
    DataGrid* grid_;
};

// The frozen left columns: a second view of the same model laid over the grid's left edge,
// sharing its selection, scrolled vertically in step and never horizontally.
class FrozenView : public QTableView {
public:
    explicit FrozenView(DataGrid* grid) : QTableView(grid), grid_(grid) {
        setHorizontalHeader(new GridHeader(grid, this));
        // The keyboard always stays with the grid. Two focusable views of one table would give Tab
        // an extra stop.
        setFocusPolicy(Qt::NoFocus);
        verticalHeader()->hide();
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollMode(ScrollPerPixel);
        setHorizontalScrollMode(ScrollPerPixel);
    }

    // Makes the protected closeEditor() reachable for commitEditor(), without a hint so no other
    // cell opens.
    void closeOpenEditor(QWidget* editor) { closeEditor(editor, QAbstractItemDelegate::NoHint); }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QTableView::mousePressEvent(event);
        // This view takes no focus itself, so a click hands it to the grid and the arrow keys work
        // from there.
        grid_->setFocus(Qt::MouseFocusReason);
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            grid_->handleCheckClick(index);
            Q_EMIT grid_->cellPressed(index.row(), index.column(), event->button(), event->modifiers());
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QTableView::mouseDoubleClickEvent(event);
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && event->button() == Qt::LeftButton) Q_EMIT grid_->rowDoubleClicked(index.row());
    }
    // Passed to the grid, whose scroll bar is the visible one.
    void wheelEvent(QWheelEvent* event) override { QCoreApplication::sendEvent(grid_->viewport(), event); }
    void scrollTo(const QModelIndex& index, ScrollHint hint) override {
        // Only the vertical position follows; the frozen columns never scroll sideways.
        if (index.isValid()) grid_->scrollTo(index, hint);
    }

private:
    DataGrid* grid_;
};

// ---- columns ------------------------------------------------------------------

void GridColumn::changed(bool layout) {
    // A column without a grid has nobody to tell. Layout is true for changes of width or
    // visibility, which need the columns measured again; other changes only repaint.
    if (grid_) grid_->columnChanged(this, layout);
}

void GridColumn::setTitle(const QString& title) {
    title_ = title;
    changed();
}
void GridColumn::setTitleAlignment(Qt::Alignment alignment) {
    titleAlignment_ = alignment;
    changed();
}
void GridColumn::setWidth(int width) {
    width_ = qMax(0, width);
    // A width set by code is a default again, so shownWidth() may widen it to fit amounts and
    // dates. setWidthLimits() ends here too.
    resized_ = false;
    if (minWidth_ > 0) width_ = qMax(width_, minWidth_);
    // The maximum is applied last and wins if the limits contradict each other: with minimum 50
    // and maximum 40 the width is 40. A limit of 0 means none.
    if (maxWidth_ > 0) width_ = qMin(width_, maxWidth_);
    changed(true);
}
void GridColumn::setWidthLimits(int minimum, int maximum) {
    minWidth_ = qMax(0, minimum);
    maxWidth_ = qMax(0, maximum);
    setWidth(width_);
}
Qt::Alignment GridColumn::alignment() const {
    // An alignment set by code wins over everything. Otherwise ticks and serial numbers are
    // centred, captions of keyed columns go left, and only plain numeric fields go right.
    if (alignment_) return *alignment_;
    if (checkBox_ || serialNumber_) return Qt::AlignHCenter;
    if (!keys_.isEmpty() || !grid_ || !grid_->dataSet()) return Qt::AlignLeft;
    const RecordSetPtr records = grid_->dataSet()->recordSet();
    const Field* field = fieldOf(records.get(), records ? records->fieldIndex(fieldName_) : -1);
    return field && (field->type == FieldType::Decimal || field->type == FieldType::Integer) ? Qt::AlignRight
                                                                                             : Qt::AlignLeft;
}
void GridColumn::setAlignment(Qt::Alignment alignment) {
    // Only the horizontal part is kept, because the model and the painter add vertical centring
    // themselves.
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    changed();
}
void GridColumn::setDisplayFormat(const QString& format) {
    displayFormat_ = format;
    changed();
}
void GridColumn::setKeyList(const QStringList& keys, const QStringList& captions) {
    keys_ = keys;
    captions_ = captions;
    keyIndex_.clear();
    for (int i = 0; i < keys.size(); ++i)
        if (!keyIndex_.contains(keys[i])) keyIndex_.insert(keys[i], i);
    changed();
}
QString GridColumn::captionOf(const QString& key) const {
    // A key that is unknown or has no caption shows as itself: with keys 1 and 2 and the single
    // caption A, key 2 shows "2".
    const int i = keyIndex_.value(key, -1);
    return i >= 0 && i < captions_.size() ? captions_[i] : key;
}
void GridColumn::setVisible(bool visible) {
    visible_ = visible;
    changed(true);
}
void GridColumn::setCheckBox(bool checkBox) {
    checkBox_ = checkBox;
    changed();
}
void GridColumn::setCheckState(std::function<CheckCell(int row)> checkState) {
    checkState_ = std::move(checkState);
    changed();
}
// A callback decides alone, without looking at the field. Otherwise the box is ticked for any
// number but 0, and drawn as enabled only where the operator can change it.
CheckCell GridColumn::checkCell(int row) const {
    if (checkState_) return checkState_(row);
    if (!grid_ || !grid_->dataSet()) return {};
    return {grid_->dataSet()->value(row, fieldName_).toInt() != 0, !readOnly_ && grid_->isEditable()};
}
void GridColumn::setWordWrap(bool wrap) {
    wordWrap_ = wrap;
    changed();
}
void GridColumn::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    changed();
}
void GridColumn::setSerialNumber(bool serialNumber) {
    serialNumber_ = serialNumber;
    changed();
}

// ---- the grid -----------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
    // The header is replaced before the model is set, so it is the custom one that gets attached
    // to the model.
    setHorizontalHeader(new GridHeader(this, this));
    setModel(model_);
    auto* delegate = new GridDelegate(this);
    setItemDelegate(delegate);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);

    // Fixed row heights: the views never measure 100,000 rows.
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Heights follow the font the grid has when it is built.
    rows->setDefaultSectionSize(fontMetrics().height() + 6);
    rows->setMinimumSectionSize(fontMetrics().height() + 2);
    rows->setFixedWidth(14);
    rows->setSectionsClickable(false);
    // The same 4 pixels are the least that applyColumnLayout() gives the last fitted column.
    horizontalHeader()->setMinimumSectionSize(4);
    horizontalHeader()->setFixedHeight(fontMetrics().height() + 8);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Only the operator's resizing changes a column's width: not hiding, moving or fitting.
        if (laying_ || horizontalHeader()->isSectionHidden(section)) return;
        if (GridColumn* c = column(section)) {
            int width = size;
            if (c->minWidth_ > 0) width = qMax(width, c->minWidth_);
            if (c->maxWidth_ > 0) width = qMin(width, c->maxWidth_);
            // Stored directly and not with setWidth(), which would clear the mark that this width
            // is the operator's.
            c->width_ = width;
            c->resized_ = true;
            // Raises sectionResized again, this time with a size within the limits. That nested
            // call finds width equal to size and goes no further.
            if (width != size) setColumnWidth(section, width);
            if (frozenView_) frozenView_->setColumnWidth(section, width);
            updateFrozenGeometry();
        }
    });
}

DataGrid::~DataGrid() {
    // The views and the data set stop reading the columns before the columns go.
    if (dataSet_) disconnect(dataSet_, nullptr, this, nullptr);
    // Left to Qt, this child view would be deleted only after the members, and the columns its
    // header reads would already be gone.
    delete frozenView_;
    frozenView_ = nullptr;
    setModel(nullptr);
}

void DataGrid::setDataSet(DataSet* dataSet) {
    if (dataSet_ == dataSet) return;
    if (dataSet_) disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    if (dataSet_) {
        // While rows come and go the view moves its current cell on its own; the data set's
        // current row, which it announces next, is the one that counts.
        connect(dataSet_, &DataSet::reset, this, [this] {
            const QScopedValueRollback guard(syncing_, true);
            model_->resetRows();
            applyColumnLayout();
        });
        // The other direction, from the view to the data set, is in currentChanged().
        connect(dataSet_, &DataSet::currentChanged, this, &DataGrid::followDataSet);
        connect(dataSet_, &DataSet::rowRemoved, this, [this](int row) {
            const QScopedValueRollback guard(syncing_, true);
            model_->removeRow(row);
        });
        connect(dataSet_, &DataSet::rowAppended, this, [this](int row) {
            const QScopedValueRollback guard(syncing_, true);
            model_->appendRow(row);
        });
        connect(dataSet_, &DataSet::valueChanged, this, [this](int row, int) { model_->rowChanged(row); });
        connect(dataSet_, &DataSet::formatChanged, this, [this] { model_->allChanged(); });
        connect(dataSet_, &QObject::destroyed, this, [this] {
            // By the time destroyed is raised only the QObject part of the data set is left, so it
            // must not be asked anything. With the pointer cleared, resetRows() sets 0 rows
            // without touching it.
            dataSet_ = nullptr;
            model_->resetRows();
        });
    }
    model_->resetRows();
    applyColumnLayout();
    // Comes last, since the row can be selected only after the model knows the rows and a shown
    // column is settled.
    followDataSet(dataSet_ ? dataSet_->currentRow() : -1);
}

// Null for an index out of range, so callers can pass on a missed lookup and test the result.
GridColumn* DataGrid::column(int index) const {
    return index >= 0 && index < columnCount() ? columns_[size_t(index)].get() : nullptr;
}

// Field names match without regard to case. A column made here takes the field name as its title.
GridColumn* DataGrid::findColumn(QStringView fieldName, bool createIfMissing) {
    for (const auto& c : columns_)
        if (c->fieldName_.compare(fieldName, Qt::CaseInsensitive) == 0) return c.get();
    return createIfMissing ? addColumn(fieldName.toString()) : nullptr;
}

int DataGrid::indexOf(const GridColumn* column) const {
    for (int i = 0; i < columnCount(); ++i)
        if (columns_[size_t(i)].get() == column) return i;
    return -1;
}

GridColumn* DataGrid::addColumn(const QString& fieldName, const QString& title, int width) {
    // A new section starts at the header's default size, and the signals this raises must not be
    // taken for the operator's resizing.
    const QScopedValueRollback guard(laying_, true);
    const int at = columnCount();
    model_->beginAppend(at);
    columns_.emplace_back(new GridColumn(this, fieldName));
    // The vector holds pointers, so this address stays good while columns are added or moved,
    // until removeColumn() deletes the column.
    GridColumn* c = columns_.back().get();
    // The fields are set directly, because the setters would report changes to the views while the
    // insertion is still under way.
    c->title_ = title.isEmpty() ? fieldName : title;
    c->width_ = width;
    model_->endAppend();
    applyColumnLayout();
    return c;
}

void DataGrid::moveColumn(int from, int to) {
    const QScopedValueRollback guard(laying_, true);
    if (from < 0 || from >= columnCount() || to < 0 || to >= columnCount() || from == to) return;
    model_->beginMove(from, to);
    auto moved = std::move(columns_[size_t(from)]);
    columns_.erase(columns_.begin() + from);
    // The target is the place after the move. Taking B out of A, B, C, D and inserting it at 3
    // gives A, C, D, B. The frozen part is a count of places, so a move can carry a column into or
    // out of it.
    columns_.insert(columns_.begin() + to, std::move(moved));
    model_->endMove();
    applyColumnLayout();
}

void DataGrid::removeColumn(int index) {
    const QScopedValueRollback guard(laying_, true);
    if (index < 0 || index >= columnCount()) return;
    model_->beginRemove(index);
    // Deletes the column, so pointers to it held elsewhere end here.
    columns_.erase(columns_.begin() + index);
    model_->endRemove();
    applyColumnLayout();
}

QList<int> DataGrid::visibleColumns() const {
    QList<int> shown;
    for (int i = 0; i < columnCount(); ++i)
        if (columns_[size_t(i)]->visible_) shown << i;
    return shown;
}

int DataGrid::rowCount() const {
    // The count the views know, which can differ from the data set's while its controls are
    // disabled.
    return model_->rows();
}

Value DataGrid::cellValue(int row, int col) const {
    const GridColumn* c = column(col);
    // Serial numbers are made from the row and have no stored value.
    if (!c || c->serialNumber_ || !dataSet_) return {};
    return dataSet_->value(row, c->fieldName_);
}

// The column's own format comes first, then the one the data set has for the field; empty means
// the number is shown as it is.
QString DataGrid::effectiveFormat(int col) const {
    const GridColumn* c = column(col);
    if (!c) return {};
    if (!c->displayFormat_.isEmpty() || !dataSet_) return c->displayFormat_;
    return dataSet_->displayFormat(c->fieldName_);
}

// The single source of cell text for painting, tooltips and copying. The order of the cases
// matters: a serial number needs no field, null is blank, and a key list comes before number
// formatting so that a numeric key shows its caption.
QString DataGrid::cellDisplayText(int row, int col) const {
    const GridColumn* c = column(col);
    if (!c || row < 0 || row >= rowCount()) return {};
    if (c->serialNumber_) return QString::number(row + 1);
    if (c->checkBox_ || !dataSet_) return {};
    const RecordSetPtr records = dataSet_->recordSet();
    if (!records) return {};
    const int f = records->fieldIndex(c->fieldName_);
    if (f < 0) return {};
    const Value value = records->value(row, f);
    if (value.isNull()) return {};
    if (!c->keys_.isEmpty()) return c->captionOf(value.toString());
    if (value.isDate()) return value.toDate().toString(u"yyyy-MM-dd");
    if (value.isNumber()) {
        const QString format = effectiveFormat(col);
        if (!format.isEmpty()) return formatNumber(value.toDecimal(), format);
        return value.toString(); // decimals at their scale, whole numbers as they are
    }
    return value.toString();
}

void DataGrid::setFrozenColumns(int count) {
    count = qMax(0, count);
    // The count may exceed the number of columns; frozenWidth() limits it, and columns added later
    // then fall into the frozen part.
    if (count == frozen_) return;
    frozen_ = count;
    // Built on first use and afterwards only shown or hidden, so the connections below are made
    // once.
    if (frozen_ > 0 && !frozenView_) {
        frozenView_ = new FrozenView(this);
        frozenView_->setModel(model_);
        // Has to follow setModel(), which gives the view a selection model of its own. With the
        // shared one, a selection made in either view shows in both.
        frozenView_->setSelectionModel(selectionModel());
        frozenView_->setItemDelegate(itemDelegate());
        frozenView_->setSelectionBehavior(SelectRows);
        frozenView_->setEditTriggers(editTriggers());
        frozenView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        frozenView_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        frozenView_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
        // Frozen columns are not resized from their own header; their widths come from
        // applyColumnLayout().
        frozenView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        connect(frozenView_->horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, frozenView_->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(frozenView_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
                &QScrollBar::setValue);
        // Keeps the overlay above the grid's viewport, which would otherwise cover it.
        viewport()->stackUnder(frozenView_);
    }
    if (frozenView_) frozenView_->setVisible(frozen_ > 0);
    applyColumnLayout();
}

// Hidden columns take no room: three frozen columns of 60, 80 and 40 with the middle one hidden
// give 100.
int DataGrid::frozenWidth() const {
    int width = 0;
    for (int i = 0; i < qMin(frozen_, columnCount()); ++i)
        if (columns_[size_t(i)]->visible_) width += columnWidth(i);
    return width;
}

void DataGrid::updateFrozenGeometry() {
    if (!frozenView_ || frozen_ == 0) return;
    // The overlay starts to the right of the row indicator, or at the frame when the indicator is
    // off.
    const int x = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    frozenView_->setGeometry(x, frameWidth(), frozenWidth(),
                             viewport()->height() + horizontalHeader()->height());
    frozenView_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void DataGrid::setSortMarker(int col, SortMarker marker) {
    if (GridColumn* c = column(col)) {
        c->sortMarker_ = marker;
        // Only the titles need repainting; the rows change when the data set is sorted.
        horizontalHeader()->viewport()->update();
        if (frozenView_) frozenView_->horizontalHeader()->viewport()->update();
    }
}

void DataGrid::sortByTitle(int col) {
    const GridColumn* clicked = column(col);
    if (!clicked || !dataSet_ || !dataSet_->hasField(clicked->fieldName_)) return;
    bool ascending = true;
    for (const auto& c : columns_) {
        if (c->sortMarker_ == SortMarker::None) continue;
        SortMarker marker = c->sortMarker_;
        if (c.get() == clicked) marker = marker == SortMarker::Up ? SortMarker::Down : SortMarker::Up;
        // The direction already on show is carried over to a newly clicked title: with A marked
        // down, a click on B sorts B descending. A click on A itself turns it to ascending.
        // Without any marker the sort is ascending, and with several the last in column order
        // decides.
        ascending = marker == SortMarker::Up;
    }
    dataSet_->setSortText(clicked->fieldName_ + (ascending ? u" ASC" : u" DESC"));
    for (int i = 0; i < columnCount(); ++i)
        setSortMarker(i, i != col ? SortMarker::None : ascending ? SortMarker::Up : SortMarker::Down);
}

void DataGrid::setIndicatorVisible(bool visible) {
    verticalHeader()->setVisible(visible);
    updateFrozenGeometry();
}

bool DataGrid::isIndicatorVisible() const {
    // Asks for hidden rather than visible, since nothing counts as visible before the grid itself
    // is on screen.
    return !verticalHeader()->isHidden();
}

void DataGrid::setRowColours(std::function<RowColours(int, bool)> rowColours) {
    rowColours_ = std::move(rowColours);
    viewport()->update();
    if (frozenView_) frozenView_->viewport()->update();
}

RowColours DataGrid::rowColours(int row, bool selected) const {
    // Without a callback both colours stay unset, and paint() falls back to the palette.
    return rowColours_ ? rowColours_(row, selected) : RowColours{};
}

void DataGrid::setEditable(bool editable) {
    editable_ = editable;
    const EditTriggers triggers =
        editable ? EditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed)
                 : NoEditTriggers;
    setEditTriggers(triggers);
    // In a list of editable cells Tab moves from cell to cell; in a plain list it leaves the list.
    setTabKeyNavigation(editable);
    // The frozen view opens its own editors, so it needs the same triggers.
    if (frozenView_) frozenView_->setEditTriggers(triggers);
    viewport()->update();
}

// True when a Tab step should leave the grid. In a plain list it is false, as the view then does
// not handle Tab and Qt moves on anyway.
bool DataGrid::tabLeaves(bool next) {
    const QModelIndex from = currentIndex();
    if (!tabKeyNavigation() || !from.isValid()) return false;
    // Tab steps from cell to cell; from the last one (Shift+Tab: the first) it goes on to the
    // next control instead of round to the top again, so the keyboard never stays caught here.
    const QModelIndex to = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
    if (!to.isValid()) return true;
    // Compared by place on screen, not by model index. Qt wraps at the ends, so a step from the
    // last row back to row 0 gives a smaller row and counts as leaving; so does a step that stays
    // on the same cell.
    const int fromColumn = horizontalHeader()->visualIndex(from.column());
    const int toColumn = horizontalHeader()->visualIndex(to.column());
    return next ? to.row() < from.row() || (to.row() == from.row() && toColumn <= fromColumn)
                : to.row() > from.row() || (to.row() == from.row() && toColumn >= fromColumn);
}

bool DataGrid::focusNextPrevChild(bool next) {
    // Calling QWidget directly passes over the table's version, which would use Tab to move
    // between cells.
    if (tabLeaves(next)) return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool onward =
        hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    if (onward && tabLeaves(hint == QAbstractItemDelegate::EditNextItem)) {
        // The hint is dropped so that no editor opens at the wrapped-round cell; the focus then
        // goes to the next control.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

// Stores the open editor's value before something else happens to the data. True means nothing is
// left open; false means the text is not a value, and the editor stays open with it.
bool DataGrid::commitEditor() {
    // Relies on the constructor's delegate still being in place; another type set with
    // setItemDelegate() would break this cast.
    auto* delegate = static_cast<GridDelegate*>(itemDelegate());
    QWidget* editor = delegate->openEditor();
    const QModelIndex index = delegate->editedIndex();
    // A closed editor can linger hidden until Qt deletes it, and must not be stored again.
    if (!editor || editor->isHidden() || !index.isValid()) return true;
    if (!delegate->editorValue(editor, index)) return false;
    delegate->setModelData(editor, model_, index);
    delegate->forgetEditor();
    // Closing through the view that opened it keeps its editing state right.
    if (frozenView_ && frozenView_->isAncestorOf(editor))
        frozenView_->closeOpenEditor(editor);
    else
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

int DataGrid::dataRowAt(const QPoint& viewportPos) const {
    const int row = rowAt(viewportPos.y());
    // Clicks below the last row or right of the last column give -1.
    return row >= 0 && columnAt(viewportPos.x()) >= 0 ? row : -1;
}

int DataGrid::currentDataRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void DataGrid::columnChanged(GridColumn* c, bool layout) {
    if (layout) applyColumnLayout();
    const int i = indexOf(c);
    // A column that is no longer in the list has no title to refresh.
    if (i < 0) return;
    model_->titlesChanged();
    viewport()->update();
    if (frozenView_) frozenView_->viewport()->update();
}

// The least width at which a column shows its widest expected value, or 0 when it makes no demand.
// Only dates and amounts ask for room; the field type comes from the record set, so without one
// the answer is 0.
int DataGrid::readableWidth(int col) const {
    const GridColumn& c = *columns_[size_t(col)];
    if (c.checkBox_ || c.serialNumber_ || !c.keys_.isEmpty() || !dataSet_) return 0;
    const RecordSetPtr records = dataSet_->recordSet();
    const Field* field = fieldOf(records.get(), records ? records->fieldIndex(c.fieldName_) : -1);
    if (!field) return 0;
    QString widest;
    if (field->type == FieldType::Date) {
        widest = widestDate.toString();
    } else if (field->type == FieldType::Decimal) {
        // Rates and percentages are small numbers; an amount is what may run to the billions.
        const QString format = effectiveFormat(col);
        if (format.contains(u'%')) return 0;
        widest = format.isEmpty() ? largestAmount.toPlain() : formatNumber(largestAmount, format);
    } else {
        return 0;
    }
    // Both cell margins as used by textArea(), plus 2 spare pixels.
    return fontMetrics().horizontalAdvance(widest) + 2 * cellMargin + 2;
}

int DataGrid::shownWidth(int col) const {
    const GridColumn& c = *columns_[size_t(col)];
    // The operator's own width stands; a default one is widened to show its values whole.
    if (c.resized_) return c.width_;
    int width = qMax(c.width_, readableWidth(col));
    // The maximum also limits the widening: a default of 80, a need of 120 and a maximum of 100
    // give 100.
    if (c.maxWidth_ > 0) width = qMin(width, c.maxWidth_);
    return width;
}

// Works from each column's own width and does not store the fitted result there, so repeated calls
// start from the same proportions and do not drift.
void DataGrid::applyColumnLayout() {
    const QScopedValueRollback guard(laying_, true);
    // Fitted columns share the grid's width in proportion to their own widths.
    std::vector<int> widths(static_cast<size_t>(columnCount()));
    int total = 0, lastShown = -1;
    for (int i = 0; i < columnCount(); ++i)
        if (columns_[size_t(i)]->visible_) {
            widths[size_t(i)] = shownWidth(i);
            total += widths[size_t(i)];
            lastShown = i;
        }
    const int available = viewport()->width();
    const bool fit = fitColumns_ && total > 0 && available > 0;
    int used = 0;
    for (int i = 0; i < columnCount(); ++i) {
        const GridColumn& c = *columns_[size_t(i)];
        int width = c.visible_ ? widths[size_t(i)] : c.width_;
        if (fit && c.visible_)
            width = i == lastShown ? qMax(4, available - used) : int(qint64(width) * available / total);
        if (c.visible_) used += width;
        setColumnHidden(i, !c.visible_);
        // Hidden columns are left alone, and an unchanged width is not set again.
        if (c.visible_ && columnWidth(i) != width) setColumnWidth(i, width);
        if (frozenView_) {
            // The frozen view has every column of the model and hides those beyond the frozen
            // count.
            frozenView_->setColumnHidden(i, !c.visible_ || i >= frozen_);
            frozenView_->setColumnWidth(i, width);
        }
    }
    updateFrozenGeometry();
}

void DataGrid::setFitColumnsToWidth(bool fit) {
    fitColumns_ = fit;
    // Qt's own stretching would widen the last column on top of the shares worked out here.
    horizontalHeader()->setStretchLastSection(false);
    applyColumnLayout();
}

namespace {

// A property value as a Boolean the way the screens write them: TRUE/FALSE or a number.
std::optional<bool> propertyBool(const QString& value) {
    if (value == u"TRUE") return true;
    if (value == u"FALSE") return false;
    bool ok = false;
    const long long number = value.toLongLong(&ok);
    // Anything else gives nothing, and the caller leaves the setting as it was.
    return ok ? std::optional<bool>(number != 0) : std::nullopt;
}

} // namespace

void DataGrid::setColumnProps(GridColumn* column, const QString& props) {
    if (!column || props.isEmpty() || indexOf(column) < 0) return;
    const QString text = props.toUpper();
    // One semicolon anywhere makes it the separator, so values may then hold commas:
    // "WIDTH=80;TITLE=A,B" is two items, and "WIDTH=80,ALIGN=RIGHT" is two as well.
    const QStringList items = text.split(text.contains(u';') ? u';' : u',');
    for (const QString& item : items) {
        const qsizetype equals = item.indexOf(u'=');
        // Items without an equals sign or without a value are skipped, as are unknown keys and
        // numbers that do not parse.
        if (equals < 0) continue;
        const QString key = item.left(equals).trimmed();
        const QString value = item.mid(equals + 1).trimmed();
        if (value.isEmpty()) continue;
        bool ok = false;
        if (key == u"WIDTH") {
            const int width = value.toInt(&ok);
            if (ok) column->setWidth(width);
        } else if (key == u"TITLE") {
            column->setTitle(value);
        } else if (key == u"ALIGNMENT" || key == u"ALIGN") {
            // Looks for the word inside the value, so a longer form such as ALIGNLEFT works too.
            if (value.contains(u"LEFT"))
                column->setAlignment(Qt::AlignLeft);
            else if (value.contains(u"RIGHT"))
                column->setAlignment(Qt::AlignRight);
            else if (value.contains(u"CENTER"))
                column->setAlignment(Qt::AlignHCenter);
        } else if (key == u"WORDWRAP") {
            if (auto wrap = propertyBool(value)) column->setWordWrap(*wrap);
        } else if (key == u"CHECKBOX" || key == u"CHECKBOXS") {
            if (auto box = propertyBool(value)) column->setCheckBox(*box);
        } else if (key == u"AUTOWIDTH") {
            // Applies to the whole grid, although it is given among one column's properties.
            if (auto fit = propertyBool(value)) setFitColumnsToWidth(*fit);
        } else if (key == u"INDEX") {
            const int index = value.toInt(&ok);
            // The place is looked up anew, since the column may have moved through an earlier
            // INDEX item.
            if (ok && index >= 0 && index < columnCount()) moveColumn(indexOf(column), index);
        }
    }
}

// Brings the view to the data set's current row. The flag is raised meanwhile, so the
// currentChanged() this triggers does not report the row back.
void DataGrid::followDataSet(int row) {
    if (syncing_) return;
    syncing_ = true;
    model_->setCurrentRow(row);
    if (row < 0 || row >= rowCount()) {
        selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
    } else {
        // Keeps the operator's column if it is still shown, so that moving through records does
        // not jump sideways; otherwise the first shown column is taken.
        int col = currentIndex().isValid() ? currentIndex().column() : -1;
        if (col < 0 || isColumnHidden(col)) {
            const QList<int> shown = visibleColumns();
            col = shown.isEmpty() ? 0 : shown.first();
        }
        const QModelIndex index = model_->index(row, col);
        selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    }
    syncing_ = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid()) return;
    model_->setCurrentRow(current.row());
    if (dataSet_ && dataSet_->currentRow() != current.row()) {
        // The data set answers with its own currentChanged signal; with the flag set,
        // followDataSet() ignores that echo.
        syncing_ = true;
        dataSet_->setCurrentRow(current.row());
        syncing_ = false;
    }
}

void DataGrid::copyCurrentCell() const {
    const QModelIndex index = currentIndex();
    if (index.isValid()) QGuiApplication::clipboard()->setText(cellDisplayText(index.row(), index.column()));
}

// Flips a field-backed tick and says whether it did. Columns whose state comes from a callback are
// never changed here, so their owner has to react to cellPressed or keyPressed.
bool DataGrid::handleCheckClick(const QModelIndex& index) {
    const GridColumn* c = column(index.column());
    if (!c || !c->checkBox_ || c->checkState_ || c->readOnly_ || !editable_ || !dataSet_
        || !dataSet_->hasField(c->fieldName_))
        return false;
    const bool ticked = dataSet_->value(index.row(), c->fieldName_).toInt() != 0;
    // Any number but 0 counts as ticked, so a stored 5 becomes 0 and the next click makes it 1.
    dataSet_->setValue(index.row(), c->fieldName_, Value(ticked ? 0 : 1));
    return true;
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    // Key events arrive marked as accepted. Clearing the mark first lets a listener claim the key
    // by accepting it, and nothing below then runs.
    event->setAccepted(false);
    Q_EMIT keyPressed(event);
    if (event->isAccepted()) return;
    if (event->matches(QKeySequence::Copy)) {
        copyCurrentCell();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier
        && handleCheckClick(currentIndex())) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter belongs to the frame or the dialog (open a record, move on); it never edits.
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::mousePressEvent(QMouseEvent* event) {
    // Runs first, so the current row has already moved by the time the tick is changed and
    // cellPressed is raised.
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    if (event->button() == Qt::LeftButton) handleCheckClick(index);
    Q_EMIT cellPressed(index.row(), index.column(), event->button(), event->modifiers());
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    // A double click on the empty area beside or below the cells opens nothing.
    if (event->button() == Qt::LeftButton && dataRowAt(event->position().toPoint()) >= 0)
        Q_EMIT rowDoubleClicked(rowAt(event->position().toPoint().y()));
}

void DataGrid::wheelEvent(QWheelEvent* event) {
    // The wheel scrolls the list and nothing else: not the current row, not a form behind it.
    QTableView::wheelEvent(event);
    event->accept();
}

void DataGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // The widths that show an amount or a date whole follow the font.
    if (event->type() == QEvent::FontChange) applyColumnLayout();
}

void DataGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Only fitted columns depend on the grid's width; the overlay's height has to follow in either
    // case.
    if (fitColumns_) applyColumnLayout();
    updateFrozenGeometry();
}

// Qt calls this when headers or scroll bars change the layout, which can move or resize the area
// the overlay must cover.
void DataGrid::updateGeometries() {
    QTableView::updateGeometries();
    updateFrozenGeometry();
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (frozen_ == 0 || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // The base class may scroll sideways to reach the cell, so the old position is kept for
    // putting back.
    const int keep = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() < frozen_) {
        // Frozen cells are always in view sideways; follow the row only.
        horizontalScrollBar()->setValue(keep);
        return;
    }
    // A cell right of the frozen columns must not end up under them.
    const int left = columnViewportPosition(index.column());
    const int covered = frozenWidth();
    // Scrolls back by the hidden part: a cell at 30 under 100 frozen pixels changes the position
    // by -70 and ends at 100, just beside them. This counts in pixels, which the horizontal scroll
    // mode set in the constructor makes true.
    if (left < covered) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - covered);
}

} // namespace tdc
