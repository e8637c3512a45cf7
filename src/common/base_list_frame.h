#pragma once
// TBaseListFrame (基础列表): every list of the module, behind each tree leaf and inside dialogs
// and project frames. It shows one data set and turns the operator's commands into events that
// carry the current record's key; the owner's handlers do the work and say whether to reload.
// After a reload the cursor goes back to the record that was current, or the one an event named.

#include "platform/action.h"
#include "platform/data_grid.h"
#include "platform/data_set.h"

#include <QFrame>
#include <functional>

class QMenu;

namespace tdc {

// The key of a record: empty (null), one value, or the values of several key fields in order.
struct NodeId {
    QList<Value> values;

    NodeId() = default;
    NodeId(Value value) {
        if (!value.isNull()) values << value;
    }
    explicit NodeId(QList<Value> list) : values(std::move(list)) {}
    bool isNull() const { return values.isEmpty(); }
    Value value(int index = 0) const { return values.value(index); }
    long long toInt() const { return value().toInt(); }
    QString toString() const { return value().toString(); }
    bool operator==(const NodeId& other) const = default;
};

// Finds (or, with allowCreate, makes) the menu item at a "|"-separated caption path, and gives
// the last item the click handler. Null for an empty part or a missing item not to be made.
QAction* AddMenuPath(QMenu* menu, const QString& path, bool allowCreate, std::function<void(bool)> onClick);

// The optional actions a frame publishes for the main form's toolbar, by the names of the
// properties that hold them. A frame declares each with Q_PROPERTY under the name written here;
// the main form finds them by these constants, and a test holds every frame of the tree to them.
namespace published {
inline constexpr const char* Excel = "acExcel";
inline constexpr const char* Print = "acPrint";
inline constexpr const char* Copy = "actCpy";
inline constexpr const char* Add1 = "acAdd1";
inline constexpr const char* Add2 = "acAdd2";
inline constexpr const char* Import = "acImport";
inline constexpr const char* all[] = {Excel, Print, Copy, Add1, Add2, Import};
} // namespace published

enum class VerifyMode { Undo = 1, UnVerify = 2 };
using VerifyModes = int; // VerifyMode bits

class TBaseListFrame : public QFrame {
    Q_OBJECT
public:
    explicit TBaseListFrame(QWidget* parent = nullptr);
    ~TBaseListFrame() override;

    using RefreshEvent = std::function<DataSet*(DataSet* current)>;
    using AddNodeEvent = std::function<bool(NodeId& nodeId)>;
    using EditNodeEvent = std::function<bool(const NodeId& nodeId)>;
    using CanSelectEvent = std::function<void(const NodeId& nodeId, bool& canSelect)>;

    // ---- the owner's events ----
    RefreshEvent OnRefresh;
    AddNodeEvent OnAddNode;
    EditNodeEvent OnEditNode;
    EditNodeEvent OnDelNode;
    EditNodeEvent OnVerifyNode;
    EditNodeEvent OnUndoNode;
    EditNodeEvent OnUnVerifyNode;
    CanSelectEvent OnCanSelect;
    // A title click the owner answers itself (true): the list then does not sort by it.
    std::function<bool(int column)> OnTitleClick;
    // Assigning the view handler shows the view action and makes it the double-click item.
    void setOnOpenNode(EditNodeEvent handler);

    // ---- properties ----
    QString ID;
    QString LookField() const { return lookField_; }
    void setLookField(const QString& fields);
    QStringList keyFields() const { return keyFields_; }
    bool SortEnabled() const { return sortEnabled_; }
    void setSortEnabled(bool enabled);
    bool FindEnabled() const { return acFind->hasOnExecute(); }
    void setFindEnabled(bool enabled);
    bool ColVisibility() const { return colVisibility_; }
    void setColVisibility(bool enabled);
    bool MultiSelect() const { return selection_.has_value(); }
    virtual void SetMultiSelect(bool enabled);
    bool MultiSelectEx = false;
    bool VerifyEnabled() const { return verifyEnabled_; }
    virtual void SetVerifyEnabled(bool enabled);
    VerifyModes verifyModes() const { return verifyModes_; }
    virtual void SetVerifyModes(VerifyModes modes);
    bool bShowSerialNO() const { return showSerialNo_; }
    void setShowSerialNO(bool show);

    // ---- operations ----
    NodeId GetCurrentNodeID() const;
    NodeId nodeIdAt(int row) const;
    virtual void RefreshNode(const NodeId& nodeId);
    void Refresh() { RefreshNode({}); }
    // The selected keys in multi-select mode, in the order they were chosen.
    QList<NodeId> selection() const { return selection_.value_or(QList<NodeId>()); }
    // Brings the frame to the front of its form: it takes the focus, so its shortcuts win.
    void BringToFront();
    // Runs every action's enable rule (after a change of row, data or context).
    void updateActions();

    GridColumn* FindColumn(const QString& fieldName, bool createIfMissing);
    void SetColumnProps(GridColumn* column, const QString& props);
    DataSet* dataSet() const { return dataSet_; }
    // Fills a column's key and pick lists from a dictionary (codes shown as their captions).
    void fillColumnDictionary(const QString& fieldName, const QString& dictName, bool alignLeft = true);

    // The standard actions, in their order.
    Action* acAdd;
    Action* acOpen;
    Action* acEdit;
    Action* acDel;
    Action* acUndo;
    Action* acVerify;
    Action* acUnVerify;
    Action* acRefresh;
    Action* acFind;
    Action* acClose;
    QList<Action*> actions() const;
    // A descendant's own action (export, print, copy …): its enable rule runs with the others.
    void registerAction(Action* action) { extraActions_ << action; }

    DataGrid* DBGridEh1;
    QMenu* PopupMenu1;
    // Context-menu items that follow their actions.
    QAction *NacOpen, *NacVerify, *Nac_Sep1, *NacAdd, *NacEdit, *NacDel, *NacUndo, *Nac_SepCheck,
        *NacUnVerify, *Nac_Sep2, *NacRefresh, *NacFind;

    // The action handlers, for descendants that bind their own buttons to them.
    void acAddExecute();
    void acOpenExecute();
    void acEditExecute();
    void acDelExecute();
    void acVerifyExecute();
    void acUndoExecute();
    void acUnVerifyExecute();
    void acFindExecute();
    void acCloseExecute();
    void acSelectUpdate(Action* action);
    void acFindUpdate(Action* action);

    // Row colours from the shared colour block; descendants may call it from their own rule.
    RowColours rowColours(int row, bool selected) const;

Q_SIGNALS:
    void refreshed();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* addMenuItem(const QString& name, Action* source, const QString& caption = {});
    void setDefaultMenuItem(QAction* item);
    NodeId actionNodeId(bool fallbackToCurrent) const;
    void runEdit(const EditNodeEvent& event, bool fallbackToCurrent);
    void attachDataSet(DataSet* dataSet);
    bool locateNode(const NodeId& nodeId);
    bool canSelect(const NodeId& nodeId) const;
    void pruneSelection();
    void selectAllNone();
    void selectMouseDown(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void titleClicked(int column);
    void addFeatureColumn(const QString& field, const QString& props);
    void removeFeatureColumn(const QString& field);
    void popupColumnMenu(QMenu* menu);

    DataSet* dataSet_ = nullptr;
    QString lookField_;
    QStringList keyFields_;
    bool sortEnabled_ = false;
    bool colVisibility_ = false;
    bool verifyEnabled_ = false;
    VerifyModes verifyModes_ = int(VerifyMode::UnVerify);
    bool showSerialNo_ = false;
    std::optional<QList<NodeId>> selection_;
    int anchorRecNo_ = -1;
    EditNodeEvent onOpenNode_;
    QAction* defaultItem_ = nullptr;
    QList<QMetaObject::Connection> dataConnections_;
    QList<Action*> extraActions_;
};

} // namespace tdc
