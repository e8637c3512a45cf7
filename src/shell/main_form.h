#pragma once
// TTdcpyth (通道产品一体化主窗体): the business tree, the context bar (account set, date range,
// main-flow filter) and the toolbar that drives whichever list the selected leaf shows.

#include "common/frame_context.h"
#include "shell/module_form.h"

#include <QStandardItem>
#include <QWidget>

class QCheckBox;
class QLabel;
class QMenu;
class QStackedWidget;
class QStandardItemModel;
class QToolButton;
class QTreeView;
class QPushButton;

namespace tdc {

class Action;
class BookCombo;
class DatePicker;
class TBaseListFrame;
class TdythImporter;

struct TreeLeaf;

// TYwlbNode (业务节点): a node of the business tree; only leaves fill the fields.
class TYwlbNode : public QStandardItem {
public:
    int Ywlb = 0;
    TCreateFrameFunc CreateFrame = nullptr;
    TShowFrameProc ShowFrame = nullptr;
    TBaseListFrame* Frame = nullptr;
    QString TypeCode;
    const TreeLeaf* leaf = nullptr; // the row of the tree's table, with what differs for the leaf
    bool hasCreator() const { return CreateFrame || ShowFrame; }
};

class TTdcpyth : public QWidget, public IModuleForm {
    Q_OBJECT
    Q_INTERFACES(IModuleForm)
public:
    explicit TTdcpyth(QWidget* parent = nullptr);
    ~TTdcpyth() override;

    Q_INVOKABLE QWidget* GetNavPanel() override;
    Q_INVOKABLE void InitTree() override;

    // The context parameters every list asks for before it loads.
    bool GetFrameParams(QString& params);
    void cb_ztbhChange();
    void btnzlsClick();
    // The main-flow filter's tick names the flow chosen, or says none is.
    void nameMainFlowFilter();
    TYwlbNode* selectedNode() const;
    TYwlbNode* nodeOf(const QString& caption) const;
    void selectNode(TYwlbNode* node);

    // The import of the day's interface files; the importer keeps the run's directory and
    // continue flag.
    void acImportExecute();
    void zjcytcImport(const QString& fileName);
    void fyxxImport(const QString& fileName);
    void lccpImport(const QString& fileName);
    void xmtzlsImport(const QString& fileName);
    void xmtzllImport(const QString& fileName);
    void zjsfzlsImport(const QString& fileName);
    TdythImporter* importer() const { return importer_; }

    // ---- components ----
    QWidget* ToolBar1;
    QToolButton *btnView, *btnAdd, *btnEdit, *btnDel, *btnCopy, *btnVerify, *btnUnVerify, *btnRefresh,
        *btnImport, *btnExcel, *btnPrint, *btnClose;
    QWidget* Panel1;
    QTreeView* tvYwlb;
    QWidget* Panel2;
    BookCombo* cbZT;
    DatePicker* dtpBegin;
    DatePicker* dtpEnd;
    QCheckBox* chk1;
    QToolButton* btnzls;
    QLabel* Label7;
    QMenu* pmFyjtAdd;
    QAction* N1;
    QAction* N_add_2;
    Action* acImport;
    QStackedWidget* clientArea;

protected:
    bool event(QEvent* event) override;

private:
    void tvYwlbChange(TYwlbNode* node);
    void bindFrame(TYwlbNode* node);
    void AddUpdate(Action* action);
    void CopyUpdate(Action* action);
    void EditUpdate(Action* action);
    void DelUpdate(Action* action);
    void VerifyUpdate(Action* action);
    void UnVerifyUpdate(Action* action);
    void ExportUpdate(Action* action);
    bool filled(Action* action) const;
    int rowGrant();
    int verifySetting() const;
    void updateToolbar();

    int FFyjtSffh = 1;
    int FZjsf = 1;
    Action* actReportPrint;
    Action* actExportExcel;
    int FMainFlowID = 0;
    TYwlbNode* FProjectNode = nullptr;
    TdythImporter* importer_ = nullptr;

    QStandardItemModel* treeModel_;
    bool destroying_ = false;
};

} // namespace tdc
