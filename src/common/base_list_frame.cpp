/*
 * Builds a list widget around one data grid: a table of actions, a context menu that mirrors them,
 * and the handlers that turn commands into the owner's callbacks. A command picks a record key
 * through actionNodeId, calls the owner's event and, when that returns true, goes through
 * RefreshNode. RefreshNode asks OnRefresh for a data set, attaches it if it is a different one,
 * drops selected keys that are gone and puts the cursor back. Keys are built from the look fields,
 * so until those are set rows have no key; the first reload falls back to the first field. An
 * engaged selection_ means multi-select is on, and it then replaces the cursor row as the source
 * of keys and of row highlighting. Enable rules are run by updateActions after changes of row,
 * data or selection.
 */
#include "base_list_frame.h"

#include "common/colour_block.h"
#include "common/filter_dialog.h"
#include "common/pub_utils.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

namespace tdc {

namespace {

// One row of the constructor's action table; an empty shortcut means none is set.
struct ActionRow {
    const char* name;
    const char* caption;
    int image;
    QKeySequence shortcut;
    bool visible;
    bool enabled;
};

// Fields of the columns the frame adds by itself. StateField is also read from the data set, by
// rowColours.
const QString SelectField = QStringLiteral("_Select");
const QString SerialField = QStringLiteral("_SerialNO");
const QString StateField = QStringLiteral("state");

} // namespace

TBaseListFrame::TBaseListFrame(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("TBaseListFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    layout->addWidget(DBGridEh1);

    // Actions that start hidden are shown later: acOpen by setOnOpenNode, and acVerify, acUndo and
    // acUnVerify by SetVerifyEnabled.
    const ActionRow rows[] = {
        {"acAdd", "新建", 15, QKeySequence(Qt::Key_Insert), true, true},
        {"acOpen", "查看", 17, QKeySequence(Qt::Key_Return), false, true},
        {"acEdit", "编辑", 8, {}, true, true},
        {"acDel", "删除", 0, QKeySequence(Qt::Key_Delete), true, true},
        {"acUndo", "撤销", 0, {}, false, false},
        {"acVerify", "复核", 1, {}, false, false},
        {"acUnVerify", "取消复核", 2, {}, false, false},
        {"acRefresh", "刷新", 20, QKeySequence(Qt::Key_F5), true, true},
        {"acFind", "查找", 17, QKeySequence(Qt::CTRL | Qt::Key_F), true, true},
        {"acClose", "关闭", 3, {}, true, true},
    };
    // Matched to rows by index, so both arrays must keep the same order and length; a row inserted
    // in one alone would put actions into the wrong members.
    Action** slots[] = {&acAdd,    &acOpen,     &acEdit,    &acDel,  &acUndo,
                        &acVerify, &acUnVerify, &acRefresh, &acFind, &acClose};
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto* action =
            new Action(QString::fromLatin1(rows[i].name), QString::fromUtf8(rows[i].caption), this);
        action->setImageIndex(rows[i].image);
        action->setToolTip(action->text());
        if (!rows[i].shortcut.isEmpty()) {
            action->setShortcut(rows[i].shortcut);
            // Limits the shortcut to focus inside this frame, so that several lists in one window
            // can use the same keys without becoming ambiguous.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        action->setVisible(rows[i].visible);
        action->setEnabled(rows[i].enabled);
        addAction(action);
        *slots[i] = action;
    }
    acAdd->setOnExecute([this] { acAddExecute(); });
    acOpen->setOnExecute([this] { acOpenExecute(); });
    acEdit->setOnExecute([this] { acEditExecute(); });
    acDel->setOnExecute([this] { acDelExecute(); });
    acUndo->setOnExecute([this] { acUndoExecute(); });
    acVerify->setOnExecute([this] { acVerifyExecute(); });
    acUnVerify->setOnExecute([this] { acUnVerifyExecute(); });
    acRefresh->setOnExecute([this] { Refresh(); });
    acFind->setOnExecute([this] { acFindExecute(); });
    acClose->setOnExecute([this] { acCloseExecute(); });
    // These three act on a record, so they share a rule that needs an open, non-empty data set
    // and, in multi-select, a chosen row.
    for (Action* action : {acOpen, acEdit, acDel})
        action->setOnUpdate([this](Action* a) { acSelectUpdate(a); });
    acFind->setOnUpdate([this](Action* a) { acFindUpdate(a); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    NacOpen = addMenuItem(QStringLiteral("NacOpen"), acOpen);
    NacVerify = addMenuItem(QStringLiteral("NacVerify"), acVerify);
    Nac_Sep1 = PopupMenu1->addSeparator();
    Nac_Sep1->setVisible(false);
    NacAdd = addMenuItem(QStringLiteral("NacAdd"), acAdd);
    NacEdit = addMenuItem(QStringLiteral("NacEdit"), acEdit);
    NacEdit->setShortcut(QKeySequence(Qt::Key_F2));
    NacEdit->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The menu item must belong to the frame as well, or F2 would not work while the menu is
    // closed. acEdit itself has no shortcut.
    addAction(NacEdit);
    NacDel = addMenuItem(QStringLiteral("NacDel"), acDel);
    // Has its own caption, which addMenuItem keeps in place of the text of acUndo.
    NacUndo = addMenuItem(QStringLiteral("NacUndo"), acUndo, QStringLiteral("撤回"));
    Nac_SepCheck = PopupMenu1->addSeparator();
    NacUnVerify = addMenuItem(QStringLiteral("NacUnVerify"), acUnVerify);
    Nac_Sep2 = PopupMenu1->addSeparator();
    NacRefresh = addMenuItem(QStringLiteral("NacRefresh"), acRefresh);
    NacFind = addMenuItem(QStringLiteral("NacFind"), acFind);
    setDefaultMenuItem(NacOpen);

    DBGridEh1->setRowColours([this](int row, bool selected) { return rowColours(row, selected); });
    // Double-click runs whichever item is the default, through its trigger, so it obeys the same
    // enabled state as the menu.
    connect(DBGridEh1, &DataGrid::rowDoubleClicked, this, [this](int) {
        if (defaultItem_ && defaultItem_->isEnabled()) defaultItem_->trigger();
    });
    connect(DBGridEh1, &DataGrid::titleClicked, this, &TBaseListFrame::titleClicked);
    connect(DBGridEh1, &DataGrid::cellPressed, this, &TBaseListFrame::selectMouseDown);
    // Nothing is attached yet, so this first pass disables the commands that need a record.
    updateActions();
}

// Child widgets and objects are deleted in the base class destructor, when this class's members
// are already gone. A connection left in place would let the destroyed signal of a data set write
// to dataSet_ after its lifetime.
TBaseListFrame::~TBaseListFrame() {
    // The data sets go with the frame's children; the grid must not follow them any more.
    for (const auto& connection : dataConnections_)
        disconnect(connection);
    DBGridEh1->setDataSet(nullptr);
}

// The order here is the standard one, with registered extra actions last. updateActions walks this
// list, so an action left out of it never has its rule run from there.
QList<Action*> TBaseListFrame::actions() const {
    return QList<Action*>{acAdd,    acOpen,     acEdit,    acDel,  acUndo,
                          acVerify, acUnVerify, acRefresh, acFind, acClose}
           + extraActions_;
}

// Creates a menu item that copies its action's text, icon, enabled and visible state now and again
// at each change of the action. An empty caption means the action's own text is used. The item
// triggers the action's execute, so menu and toolbar end in the same handler.
QAction* TBaseListFrame::addMenuItem(const QString& name, Action* source, const QString& caption) {
    auto* item = new QAction(this);
    item->setObjectName(name);
    auto follow = [item, source, caption] {
        item->setText(caption.isEmpty() ? source->text() : caption);
        item->setIcon(source->icon());
        item->setEnabled(source->isEnabled());
        item->setVisible(source->isVisible());
    };
    follow();
    // The item is the context object, so the connection ends with it and the captured pointer is
    // not used afterwards.
    connect(source, &QAction::changed, item, follow);
    connect(item, &QAction::triggered, source, [source] { source->execute(); });
    PopupMenu1->addAction(item);
    return item;
}

// Moves the bold mark from the old default to the new one; item must not be null. Passing the
// current default again leaves it bold.
void TBaseListFrame::setDefaultMenuItem(QAction* item) {
    if (defaultItem_) {
        QFont font = defaultItem_->font();
        font.setBold(false);
        defaultItem_->setFont(font);
    }
    defaultItem_ = item;
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
}

// Rules run before the menu opens, so the copied states are up to date. With column visibility
// off, a column submenu made by an earlier popup is hidden, not deleted; AddMenuPath serves here
// as a plain lookup.
void TBaseListFrame::contextMenuEvent(QContextMenuEvent* event) {
    updateActions();
    if (colVisibility_)
        popupColumnMenu(PopupMenu1);
    else if (QAction* show = AddMenuPath(PopupMenu1, QStringLiteral("显示"), false, {}))
        show->setVisible(false);
    PopupMenu1->exec(event->globalPos());
}

// The handler is stored even when empty, but the view action and separator are shown only for a
// real one.
void TBaseListFrame::setOnOpenNode(EditNodeEvent handler) {
    onOpenNode_ = std::move(handler);
    if (onOpenNode_) {
        acOpen->setVisible(true);
        Nac_Sep1->setVisible(true);
        setDefaultMenuItem(NacOpen);
    }
}

// ---- keys ------------------------------------------------------------------

void TBaseListFrame::setLookField(const QString& fields) {
    if (fields == lookField_) return;
    const QString trimmed = fields.trimmed();
    lookField_ = trimmed;
    if (trimmed.isEmpty()) return;
    QString text = trimmed;
    text.replace(u',', u';').replace(u'|', u';');
    if (text.startsWith(u';')) text.remove(0, 1);
    if (text.endsWith(u';')) text.chop(1);
    keyFields_ = text.split(u';');
}

// Reads the key fields of a 0-based row, in keyFields_ order. A closed set, a row out of range or
// an unset look field gives a null key. With one field a null value also gives a null key; with
// several fields the key holds one value for each, null or not.
NodeId TBaseListFrame::nodeIdAt(int row) const {
    if (!dataSet_ || !dataSet_->isOpen() || row < 0 || row >= dataSet_->recordCount() || lookField_.isEmpty())
        return {};
    QList<Value> values;
    for (const QString& field : keyFields_)
        values << dataSet_->value(row, field);
    if (values.size() == 1) return NodeId(values.first());
    return NodeId(values);
}

NodeId TBaseListFrame::GetCurrentNodeID() const {
    if (!dataSet_ || dataSet_->isEmpty()) return {};
    return nodeIdAt(dataSet_->currentRow());
}

// Values are paired with keyFields_ by position, so a composite key must list them in that order.
// False means there was nothing to look for or no match.
bool TBaseListFrame::locateNode(const NodeId& nodeId) {
    if (!dataSet_ || nodeId.isNull() || keyFields_.isEmpty()) return false;
    if (keyFields_.size() == 1) return dataSet_->locate(keyFields_, {nodeId.value(0)}, true);
    return dataSet_->locate(keyFields_, nodeId.values, true);
}

// ---- reload -----------------------------------------------------------------

void TBaseListFrame::attachDataSet(DataSet* dataSet) {
    // Attaching the same set again would otherwise double its connections.
    if (dataSet == dataSet_) return;
    for (const auto& connection : dataConnections_)
        disconnect(connection);
    dataConnections_.clear();
    dataSet_ = dataSet;
    DBGridEh1->setDataSet(dataSet);
    if (dataSet) {
        // The connections are kept so that the old set can be cut off when another takes its
        // place.
        dataConnections_ << connect(dataSet, &DataSet::currentChanged, this, [this] { updateActions(); })
                         << connect(dataSet, &DataSet::reset, this, [this] { updateActions(); })
                         << connect(dataSet, &QObject::destroyed, this, [this] {
                                // The set may be deleted by its owner while attached; clearing
                                // both pointers keeps later calls from using it.
                                dataSet_ = nullptr;
                                DBGridEh1->setDataSet(nullptr);
                            });
    }
}

// Reloads through OnRefresh and restores the cursor to the requested key, or to the current record
// when that key is null. Without a handler nothing happens and refreshed is not emitted.
void TBaseListFrame::RefreshNode(const NodeId& requested) {
    if (!OnRefresh) return;
    DataSet* current = dataSet_;
    const bool wasOpen = current && current->isOpen();
    if (wasOpen) current->disableControls();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Undoes the wait cursor and, if still due, the disabled controls on leaving the function,
    // also when a handler throws.
    struct Restore {
        DataSet* dataSet;
        bool enable;
        ~Restore() {
            if (enable && dataSet) dataSet->enableControls();
            QApplication::restoreOverrideCursor();
        }
    } restore{current, wasOpen};

    // The key must be read before OnRefresh runs, since the handler may reopen the same data set
    // and lose its current row.
    NodeId nodeId = requested;
    int fallbackRow = -1;
    if (nodeId.isNull())
        nodeId = GetCurrentNodeID();
    else if (wasOpen)
        fallbackRow = current->currentRow() + 1; // record number, 1-based

    DataSet* returned = nullptr;
    if (sortEnabled_ && current) {
        // Sort text is saved ahead of the reload and put back on whichever set comes back, so the
        // operator's order survives a change of set.
        const QString sort = current->sortText();
        returned = OnRefresh(current);
        if (returned && !sort.isEmpty()) returned->setSortText(sort);
    } else {
        returned = OnRefresh(current);
    }
    if (returned != current) {
        // The new data set shows at once; the old one is no longer ours to enable.
        if (restore.enable && current) current->enableControls();
        // Already enabled above, so the destructor must not do it a second time.
        restore.enable = false;
        attachDataSet(returned);
    }
    // Runs after the new set is attached, because the keys are checked against its records.
    if (selection_) pruneSelection();
    if (dataSet_ && dataSet_->isOpen()) {
        // With no look field set by the owner, the first field becomes the key. No key could be
        // read from a row before this, so this pass leaves the cursor alone.
        if (lookField_.isEmpty() && dataSet_->recordSet()->fieldCount() > 0) {
            setLookField(dataSet_->recordSet()->field(0).name);
        } else if (!nodeId.isNull() && !dataSet_->isEmpty()) {
            // A requested record that is gone, as after a delete, leaves the cursor at the same
            // position. Deleting the last of 5 records gives fallbackRow 5 and recordCount 4, so
            // row min(5, 4) - 1 = 3, the new last one. Deleting the third gives row 2, where the
            // next record has moved up.
            if (!locateNode(nodeId) && fallbackRow > 0)
                dataSet_->setCurrentRow(std::min(fallbackRow, dataSet_->recordCount()) - 1);
        }
    }
    updateActions();
    // Emitted last, so listeners see the final cursor, selection and action states.
    Q_EMIT refreshed();
}

// ---- record actions -------------------------------------------------------------

NodeId TBaseListFrame::actionNodeId(bool fallbackToCurrent) const {
    if (selection_) {
        if (!selection_->isEmpty()) return selection_->first();
        return fallbackToCurrent ? GetCurrentNodeID() : NodeId();
    }
    return GetCurrentNodeID();
}

// Shared path of the edit-like commands. A missing handler or a null key ends it quietly; a
// handler that returns false leaves the list as it is.
void TBaseListFrame::runEdit(const EditNodeEvent& event, bool fallbackToCurrent) {
    if (!event) return;
    const NodeId nodeId = actionNodeId(fallbackToCurrent);
    if (nodeId.isNull()) return;
    if (event(nodeId)) RefreshNode(nodeId);
}

void TBaseListFrame::acAddExecute() {
    if (!OnAddNode) return;
    NodeId nodeId;
    // The handler may fill in the new record's key to have the cursor go there. If it leaves the
    // key null, the reload keeps the current record.
    if (OnAddNode(nodeId)) RefreshNode(nodeId);
}

// Viewing changes nothing in the list, so the handler's result is ignored and there is no reload.
void TBaseListFrame::acOpenExecute() {
    if (!onOpenNode_) return;
    const NodeId nodeId = actionNodeId(true);
    if (!nodeId.isNull()) onOpenNode_(nodeId);
}

void TBaseListFrame::acEditExecute() {
    // Editing may fall back to the cursor's record when nothing is chosen. The delete, verify,
    // undo and unverify commands below do not: in multi-select they act on an explicitly chosen
    // key or not at all.
    runEdit(OnEditNode, true);
}
void TBaseListFrame::acDelExecute() {
    runEdit(OnDelNode, false);
}
void TBaseListFrame::acVerifyExecute() {
    runEdit(OnVerifyNode, false);
}
void TBaseListFrame::acUndoExecute() {
    runEdit(OnUndoNode, false);
}
void TBaseListFrame::acUnVerifyExecute() {
    runEdit(OnUnVerifyNode, false);
}

void TBaseListFrame::acFindExecute() {
    if (!dataSet_ || dataSet_->isEmpty()) return;
    runListFilter(DBGridEh1, dataSet_);
    // Filtering can change which records remain, so the enable rules are run again.
    updateActions();
}

// Climbs from the parent and closes the nearest widget marked with the tdcForm property, or else
// the window. The mark lets a form embedded in a larger window close alone.
void TBaseListFrame::acCloseExecute() {
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget())
        if (widget->property("tdcForm").toBool() || widget->isWindow()) {
            widget->close();
            return;
        }
}

// Also the rule for direct callers: an action without an execute handler is disabled whatever the
// data.
void TBaseListFrame::acSelectUpdate(Action* action) {
    bool enabled = dataSet_ && dataSet_->isOpen() && !dataSet_->isEmpty() && action->hasOnExecute();
    if (enabled && selection_) enabled = !selection_->isEmpty();
    action->setEnabled(enabled);
}

// Differs from acSelectUpdate in ignoring the selection, as finding works on the whole list.
void TBaseListFrame::acFindUpdate(Action* action) {
    action->setEnabled(dataSet_ && dataSet_->isOpen() && !dataSet_->isEmpty() && action->hasOnExecute());
}

void TBaseListFrame::updateActions() {
    for (Action* action : actions())
        action->update();
}

// Whether acFind has a handler is itself the flag that FindEnabled reads. Taking the handler away
// makes acFindUpdate disable the action, so no separate member has to be kept in step.
void TBaseListFrame::setFindEnabled(bool enabled) {
    if (enabled == FindEnabled()) return;
    acFind->setOnExecute(enabled ? Action::Handler([this] { acFindExecute(); }) : Action::Handler());
    acFind->update();
}

void TBaseListFrame::BringToFront() {
    raise();
    // A hidden widget cannot hold focus, so the frame takes it instead; the shortcuts need focus
    // within the frame.
    if (DBGridEh1->isVisible())
        DBGridEh1->setFocus();
    else
        setFocus();
}

// ---- row colours ------------------------------------------------------------------

RowColours TBaseListFrame::rowColours(int row, bool selected) const {
    const GridColours colours = gridColours();
    const bool open = dataSet_ && dataSet_->isOpen() && !dataSet_->isEmpty();
    bool isSelected = false;
    if (selection_)
        isSelected = !selection_->isEmpty() && selection_->contains(nodeIdAt(row));
    else
        isSelected = selected && open;
    RowColours result;
    result.background =
        isSelected ? colours.selectedRow : (open && (row + 1) % 2 == 0 ? colours.evenRow : colours.row);
    result.text = Qt::black;
    if (verifyEnabled_ && open && dataSet_->hasField(StateField)) {
        const Value state = dataSet_->value(row, StateField);
        if (state.isNull() || state.toInt() != 1) result.text = colours.uncheckedFont;
    }
    return result;
}

// ---- columns ------------------------------------------------------------------------

GridColumn* TBaseListFrame::FindColumn(const QString& fieldName, bool createIfMissing) {
    return DBGridEh1->findColumn(fieldName, createIfMissing);
}

// An absent column is left absent; this does not create one.
void TBaseListFrame::fillColumnDictionary(const QString& fieldName, const QString& dictName, bool alignLeft) {
    GridColumn* column = FindColumn(fieldName, false);
    if (!column) return;
    QStringList keys, captions;
    FillDictItems(dictName, &keys, &captions);
    column->setKeyList(keys, captions);
    if (alignLeft) column->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TBaseListFrame::SetColumnProps(GridColumn* column, const QString& props) {
    DBGridEh1->setColumnProps(column, props);
}

// A new column also widens the frozen block by one, so the columns frozen before stay frozen. A
// repeated call just applies the props again, and a negative frozen count is left alone.
void TBaseListFrame::addFeatureColumn(const QString& field, const QString& props) {
    const bool existed = DBGridEh1->findColumn(field, false) != nullptr;
    GridColumn* column = DBGridEh1->findColumn(field, true);
    SetColumnProps(column, props);
    if (!existed && DBGridEh1->frozenColumns() >= 0)
        DBGridEh1->setFrozenColumns(DBGridEh1->frozenColumns() + 1);
}

// Counterpart of addFeatureColumn: an existing column is removed and the frozen count goes down by
// one, but not below zero.
void TBaseListFrame::removeFeatureColumn(const QString& field) {
    GridColumn* column = DBGridEh1->findColumn(field, false);
    if (!column) return;
    DBGridEh1->removeColumn(DBGridEh1->indexOf(column));
    if (DBGridEh1->frozenColumns() > 0) DBGridEh1->setFrozenColumns(DBGridEh1->frozenColumns() - 1);
}

// ---- sorting -------------------------------------------------------------------------

void TBaseListFrame::setSortEnabled(bool enabled) {
    if (enabled == sortEnabled_) return;
    sortEnabled_ = enabled;
}

// The owner's handler comes first, then the tick column, then sorting. Sorting is skipped while
// serial numbers are shown and for columns whose field is not in the data set.
void TBaseListFrame::titleClicked(int column) {
    GridColumn* clicked = DBGridEh1->column(column);
    if (!clicked || (OnTitleClick && OnTitleClick(column))) return;
    if (selection_ && clicked->fieldName().compare(SelectField, Qt::CaseInsensitive) == 0) {
        selectAllNone();
        return;
    }
    if (!sortEnabled_ || showSerialNo_ || clicked->isSerialNumber() || !dataSet_
        || !dataSet_->hasField(clicked->fieldName()))
        return;
    // Sorting moves records to other rows, so the key is kept and looked up again to stay on the
    // same record.
    const NodeId nodeId = GetCurrentNodeID();
    DBGridEh1->sortByTitle(column);
    if (!nodeId.isNull()) locateNode(nodeId);
}

// ---- multi-select ------------------------------------------------------------------------

bool TBaseListFrame::canSelect(const NodeId& nodeId) const {
    bool allowed = true;
    if (OnCanSelect) OnCanSelect(nodeId, allowed);
    return allowed;
}

void TBaseListFrame::SetMultiSelect(bool enabled) {
    if (enabled == MultiSelect()) return;
    // Record number, 1-based, from which a Shift press extends the range; -1 means none.
    anchorRecNo_ = -1;
    if (enabled) {
        // Engaging the optional is what turns the mode on, and it has to come before the steps
        // that use the list.
        selection_ = QList<NodeId>();
        const int serial = DBGridEh1->indexOf(DBGridEh1->findColumn(SerialField, false));
        // The tick column goes just right of the serial column: serial at index 0 gives Index=1,
        // and without one it is Index=0.
        addFeatureColumn(
            SelectField,
            QStringLiteral("Width=30;Title=选择;Checkbox=true;Index=%1").arg(serial >= 0 ? serial + 1 : 0));
        if (GridColumn* column = FindColumn(SelectField, false)) {
            column->setTitle(QStringLiteral("选择"));
            column->setCheckState([this](int row) {
                const NodeId nodeId = nodeIdAt(row);
                if (OnCanSelect && !canSelect(nodeId)) return CheckCell{false, false};
                // The grid may ask for a tick after the list is reset and before the column is
                // removed, hence the test of selection_.
                return CheckCell{selection_ && selection_->contains(nodeId), true};
            });
        }
        const NodeId current = GetCurrentNodeID();
        // The mode starts with the current record chosen, so commands that need a selection have
        // one at once.
        if (!current.isNull()) selection_->append(current);
    } else {
        selection_.reset();
        removeFeatureColumn(SelectField);
    }
    DBGridEh1->viewport()->update();
    updateActions();
}

// Drops chosen keys that are no longer in the data or that OnCanSelect now refuses, keeping the
// order of the rest. Call it with multi-select on. Without open data or a look field no key can be
// checked, so the list is emptied.
void TBaseListFrame::pruneSelection() {
    if (!dataSet_ || !dataSet_->isOpen() || lookField_.isEmpty()) {
        selection_->clear();
        return;
    }
    QList<int> indexes;
    for (const QString& field : keyFields_)
        indexes << dataSet_->fieldIndex(field);
    // Goes backwards so that a removal does not shift entries still to be visited. nodeId refers
    // into the list and must not be used after removeAt.
    for (qsizetype i = selection_->size() - 1; i >= 0; --i) {
        const NodeId& nodeId = (*selection_)[i];
        QList<Value> values = keyFields_.size() == 1 ? QList<Value>{nodeId.value(0)} : nodeId.values;
        const bool present = dataSet_->recordSet()->locate(indexes, values, true) >= 0;
        if (!present || !canSelect(nodeId)) selection_->removeAt(i);
    }
}

// Any existing choice is cleared first: with 3 of 10 rows chosen, one click on the title clears
// them and the next chooses each row OnCanSelect allows. Needs multi-select to be on.
void TBaseListFrame::selectAllNone() {
    anchorRecNo_ = -1;
    if (!selection_->isEmpty()) {
        selection_->clear();
    } else if (dataSet_) {
        for (int row = 0; row < dataSet_->recordCount(); ++row) {
            const NodeId nodeId = nodeIdAt(row);
            if (canSelect(nodeId)) selection_->append(nodeId);
        }
    }
    DBGridEh1->viewport()->update();
    updateActions();
}

// Updates the selection from a press in the grid and does nothing outside multi-select or off the
// cells. Each change passes canSelect, so a refused row cannot enter the list.
void TBaseListFrame::selectMouseDown(int row, int column, Qt::MouseButton button,
                                     Qt::KeyboardModifiers modifiers) {
    if (!selection_ || !dataSet_ || dataSet_->isEmpty() || row < 0 || column < 0) return;
    const int recNo = row + 1;
    GridColumn* pressed = DBGridEh1->column(column);
    const bool onSelect = pressed && pressed->fieldName().compare(SelectField, Qt::CaseInsensitive) == 0;
    auto toggle = [this](const NodeId& nodeId) {
        if (!canSelect(nodeId)) return;
        if (selection_->contains(nodeId))
            selection_->removeAll(nodeId);
        else
            selection_->append(nodeId);
    };
    // A press in the tick column toggles the row whatever the button or modifiers, and leaves the
    // anchor alone. Ctrl must be the sole modifier; Ctrl+Shift is handled as Shift below.
    if (onSelect || (button == Qt::LeftButton && modifiers == Qt::ControlModifier)) {
        if (!onSelect) anchorRecNo_ = recNo;
        toggle(nodeIdAt(row));
    } else if (button == Qt::LeftButton && (modifiers & Qt::ShiftModifier)) {
        // The first Shift press without an anchor just sets one and leaves the selection as it
        // was.
        if (anchorRecNo_ < 0) {
            anchorRecNo_ = recNo;
            return;
        }
        selection_->clear();
        // The range replaces the old choice and is added from top to bottom. Anchor 5 and a press
        // on record 2 give records 2 to 5, rows 1 to 4, so the first key is that of the upper row
        // even when dragging upwards. The anchor stays for the next Shift press.
        for (int r = std::min(anchorRecNo_, recNo); r <= std::max(anchorRecNo_, recNo); ++r) {
            const NodeId nodeId = nodeIdAt(r - 1);
            if (canSelect(nodeId)) selection_->append(nodeId);
        }
    } else if (button != Qt::LeftButton) {
        // Another button, such as the one that opens the menu, keeps the selection so that
        // commands can act on it.
        anchorRecNo_ = -1;
    } else {
        anchorRecNo_ = recNo;
        const NodeId nodeId = nodeIdAt(row);
        if (canSelect(nodeId)) {
            // A plain click chooses this row alone, or toggles it when MultiSelectEx is set. A
            // refused row leaves the earlier choice in place.
            if (MultiSelectEx)
                toggle(nodeId);
            else
                *selection_ = {nodeId};
        }
    }
    DBGridEh1->viewport()->update();
    updateActions();
}

// ---- verify columns, serial number, column visibility ---------------------------------------

void TBaseListFrame::SetVerifyEnabled(bool enabled) {
    // Verification cannot be on without at least one mode bit.
    const bool value = enabled && verifyModes_ != 0;
    if (value == verifyEnabled_ && value == enabled) return;
    verifyEnabled_ = value;
    if (verifyEnabled_) {
        // The state column goes right of the tick column if there is one, else right of the serial
        // column, else first. With serial at 0 and tick at 1 it gets index 2.
        int index = 0;
        if (selection_)
            index = DBGridEh1->indexOf(FindColumn(SelectField, false)) + 1;
        else if (showSerialNo_)
            index = DBGridEh1->indexOf(FindColumn(SerialField, false)) + 1;
        addFeatureColumn(StateField, QStringLiteral("Width=30;Title=状态;align=center;Index=%1").arg(index));
        if (GridColumn* state = FindColumn(StateField, false)) {
            state->setTitle(QStringLiteral("状态"));
            // Keys and captions pair up by position, so both lists must stay the same length and
            // order.
            state->setKeyList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                               QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
                              {QStringLiteral("未复核"), QStringLiteral("复核"), QStringLiteral("新增"),
                               QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("作废")});
        }
        QStringList keys, captions;
        // Loaded once for both user columns, whose stored keys are then shown as the dictionary's
        // captions.
        FillDictItems(QStringLiteral("用户列表"), &keys, &captions);
        for (auto [field, title] : {std::pair{QStringLiteral("VC_LLR"), QStringLiteral("修改人")},
                                    std::pair{QStringLiteral("VC_FHR"), QStringLiteral("复核人")}}) {
            addFeatureColumn(field, QStringLiteral("Width=60"));
            if (GridColumn* column = FindColumn(field, false)) {
                column->setTitle(title);
                column->setKeyList(keys, captions);
            }
        }
    } else {
        for (const QString& field : {StateField, QStringLiteral("VC_LLR"), QStringLiteral("VC_FHR")})
            removeFeatureColumn(field);
    }
    acVerify->setVisible(verifyEnabled_);
    // Each mode bit shows its own action: a value of 2 shows acUnVerify alone, 3 shows both.
    acUndo->setVisible(verifyEnabled_ && (verifyModes_ & int(VerifyMode::Undo)));
    acUnVerify->setVisible(verifyEnabled_ && (verifyModes_ & int(VerifyMode::UnVerify)));
}

void TBaseListFrame::SetVerifyModes(VerifyModes modes) {
    // Modes are taken while verification is on; call SetVerifyEnabled(true) first.
    if (!verifyEnabled_) return;
    verifyModes_ = modes;
    if (modes == 0) {
        SetVerifyEnabled(false);
        return;
    }
    acUndo->setVisible(modes & int(VerifyMode::Undo));
    acUnVerify->setVisible(modes & int(VerifyMode::UnVerify));
}

// Besides adding the column, showing serial numbers stops titleClicked from sorting and forgets
// the Shift anchor.
void TBaseListFrame::setShowSerialNO(bool show) {
    if (show == showSerialNo_) return;
    showSerialNo_ = show;
    anchorRecNo_ = -1;
    if (show) {
        addFeatureColumn(SerialField, QStringLiteral("Width=30;Index=0"));
        if (GridColumn* column = FindColumn(SerialField, false)) {
            column->setTitle(QStringLiteral("序号"));
            column->setSerialNumber(true);
            // Equal limits hold the column at a fixed width.
            column->setWidthLimits(30, 30);
            column->setAlignment(Qt::AlignCenter);
        }
        DBGridEh1->setIndicatorVisible(false);
    } else {
        removeFeatureColumn(SerialField);
    }
}

void TBaseListFrame::setColVisibility(bool enabled) {
    colVisibility_ = enabled;
}

// Walks the path level by level, matching trimmed captions exactly. With allowCreate, missing
// inner parts become submenus and the last part a plain item.
QAction* AddMenuPath(QMenu* menu, const QString& path, bool allowCreate, std::function<void(bool)> onClick) {
    const QStringList parts = path.trimmed().split(u'|');
    QMenu* level = menu;
    QAction* item = nullptr;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString caption = parts[i].trimmed();
        if (caption.isEmpty() || !level) return nullptr;
        item = nullptr;
        for (QAction* action : level->actions())
            if (action->text() == caption) item = action;
        const bool last = i == parts.size() - 1;
        if (!item) {
            if (!allowCreate) return nullptr;
            item = last ? level->addAction(caption) : level->addMenu(caption)->menuAction();
        }
        // An item that has no submenu gives null here, and the next round then returns null
        // instead of going deeper.
        if (!last) level = item->menu();
    }
    if (item && onClick) {
        // Old handlers are removed first, so calling this again for the same path replaces the
        // click handler and does not stack a second one. An empty onClick leaves the existing
        // handler in place.
        QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
        QObject::connect(item, &QAction::triggered, item, std::move(onClick));
    }
    return item;
}

// Run before each popup to bring the column submenu in line with the grid, reusing items that
// already exist.
void TBaseListFrame::popupColumnMenu(QMenu* menu) {
    QAction* show = AddMenuPath(menu, QStringLiteral("显示"), false, {});
    if (!show) {
        menu->addSeparator();
        show = menu->addMenu(QStringLiteral("显示"))->menuAction();
    }
    show->setVisible(true);
    for (int i = 0; i < DBGridEh1->columnCount(); ++i) {
        GridColumn* column = DBGridEh1->column(i);
        const QString title = column->title().isEmpty() ? column->fieldName() : column->title();
        // The column is captured by index and looked up again on the click; the index is renewed
        // at each popup because AddMenuPath replaces the handler.
        QAction* item = AddMenuPath(menu, u"显示|" + title, true, [this, i](bool checked) {
            GridColumn* target = DBGridEh1->column(i);
            if (!target) return;
            if (!checked && DBGridEh1->visibleColumns().size() <= 1) return; // the last column stays
            target->setVisible(checked);
        });
        item->setCheckable(true);
        // setChecked does not emit triggered, so this does not run the click handler. It also
        // restores the tick after an attempt to hide the last column.
        item->setChecked(column->isVisible());
    }
}

} // namespace tdc
