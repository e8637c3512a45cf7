#pragma once
// A project's interest rates over time: from which adjustment date which rate and which day-count
// basis apply. Every row is stored at once; a contract being added keeps its rows under the id it
// drew before it is saved.

#include "common/base_dialog.h"
#include "common/base_list_frame.h"

class QToolBar;
class QToolButton;

namespace tdc {

class AmountEdit;
class DatePicker;

// TXmlllistForm (项目利率设置): the rate rows of one project record.
class TXmlllistForm : public TBaseDialogForm {
    Q_OBJECT
public:
    explicit TXmlllistForm(QWidget* parent = nullptr);

    int NewID = 0;
    int EditID = 0;
    int Mode = 0; // the caller's: 1 new, 2 edit, 3 copy, other values view
    // The id the rows are kept under: the new id while adding or copying, else the record's.
    int projectId() const { return Mode == 1 || Mode == 3 ? NewID : EditID; }
    // A read-only caller takes 新建, 编辑 and 删除 away, shortcuts and menu included.
    void setEditable(bool editable);
    bool editable() const { return editable_; }

    QToolBar* ToolBar1;
    QToolButton *ToolButton1, *tsAdd, *tsEdit, *tsDel, *tsRefresh, *tsClose;
    TBaseListFrame* frmckll;
    DataSet* adolist;

protected:
    void showEvent(QShowEvent* event) override;

private:
    DataSet* load(DataSet* current);
    bool deleteRow(const NodeId& nodeId);

    bool editable_ = true;
    bool loaded_ = false;
};

// TxmllsetForm (项目利率设置): one rate row.
class TxmllsetForm : public TBaseDialogForm {
    Q_OBJECT
public:
    enum class Mode { Add = 1, Edit = 2 };
    explicit TxmllsetForm(Mode mode, QWidget* parent = nullptr);

    void BtnOkClick();

    DatePicker* dtpksrq;
    AmountEdit* edtjxts;
    AmountEdit* edtLL;
    int projectId = 0;

private:
    Mode mode_;
};

// Adds a row under `projectId`; its key [id, adjustment date] comes back in `nodeId`.
bool AddXmll(NodeId& nodeId, int projectId);
// Edits (or only shows) the row [id, adjustment date]; true when it was saved.
bool OpenXmll(const NodeId& nodeId, bool readOnly);

} // namespace tdc
