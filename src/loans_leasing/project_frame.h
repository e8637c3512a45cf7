#pragma once
// The master/detail frame of the project investments: the contracts on the left, the current
// contract's opening row and follow-up rows on the right. One class serves every family; a
// family description holds its columns, its kinds by type code, its add menu and its dialogs.
// The frame keeps no context: it reads the main form's on every load, add and enable test.

#include "common/base_list_frame.h"
#include "common/column_spec.h"
#include "common/frame_context.h"
#include "platform/xml.h"

#include <QPointer>
#include <span>

class QMenu;
class QToolBar;
class QToolButton;

namespace tdc {

// The investment-type codes a forfaiting host accepts in an import's project flows.
QStringList forfaitingImportTypes();

class TProjectFrame;
class TdythImporter;

// A column that a kind shows, hides or retitles.
struct ColumnRule {
    bool master;
    const char* field;
    int visible; // 1 shown, 0 hidden, -1 as it was
    const char* title = nullptr;
    Align align = Align::Default;
    int index = -1; // the place it moves to; -1 where it is
};

// An item of the detail add menu; it sets the business type of the next new row.
struct AddMenuItem {
    const char* name;     // of the drop-down menu item
    const char* gridName; // of the detail grid's 新建 submenu item; nullptr: the grid has none
    const char* caption;
};

// One type code of a family: what its lists show and what its commands make.
struct ProjectKind {
    const char* typeCode;
    const char* masterYwlb;           // the business type its master list is asked for
    const char* name;                 // 贷款; empty: titles, columns and menus stay as they were
    int defaultDetail;                // DetailYwlb after choosing the kind
    int buttonDetail;                 // what the 新建 button adds
    std::span<const int> itemDetails; // per add-menu item; 0 hides it
    bool (*addContract)(const QString& ztbh, Value& id); // nullptr: no new contract
    std::span<const ColumnRule> columns;
    const char* rateCaption = nullptr;    // of 利率 for this kind; nullptr: the family's
    const char* detailFileName = nullptr; // the detail export's suggested name; nullptr: its title
};

// A contract type's dialog: mode 1 view, 2 edit, 3 copy.
struct OpeningRoute {
    int ywlb;
    bool (*open)(const QString& ywlb, Value& id, int mode, int flowId);
};

struct ProjectFamily {
    const char* className;
    std::span<const ColumnSpec> masterColumns;
    std::span<const ColumnSpec> detailColumns;
    const char* detailTypes; // the captions of the detail list's business types
    std::span<const ProjectKind> kinds;
    std::span<const AddMenuItem> addMenu;
    const char* masterListMethod;
    std::span<const char* const> masterFormats; // field, format, field, format …
    std::span<const char* const> detailFormats;
    std::span<const OpeningRoute> openings;
    bool (*addDetail)(int parentId, const QString& ywlb, Value& id, const QString& lsbh);
    bool (*openDetail)(const QString& ywlb, Value& id, const QString& lsbh, int mode);
    const char* deleteRefusal;
    const char* deleteConfirmation;
    const char* deleteMethod;
    const char* deleteCaption;
    const char* rateCaption;
    bool sortable;
    const char* listCaption = nullptr; // of a failed list load; nullptr: 获取 + the title + 列表
    const char* masterCaptionTail = "列表";
    const char* detailCaption = nullptr; // nullptr: listCaption, or 获取 + the title + 明细列表
    const char* detailListMethod = "LoanInterestCome_List";
    // The names of the detail side's copy button and of the grid menu's copy item.
    const char* copyButtonName = "btnCopyDetail";
    const char* copyItemName = "N5";
};

// TProjectFrame (项目投资业务): the base of the loans, leasing, bills and equity frames.
class TProjectFrame : public QFrame {
    Q_OBJECT
public:
    TProjectFrame(const ProjectFamily& family, QWidget* owner);

    // Configures the lists for a type code (titles, columns, menus, DetailYwlb) and reloads.
    void SetTypeCode(const QString& code);
    QString TypeCode;
    QString DetailYwlb = QStringLiteral("0");
    QString masterTitle() const { return masterTitle_; }
    QString detailTitle() const { return detailTitle_; }
    QString detailFileName() const { return detailFileName_; }

    // The detail add menu's items by name; each sets DetailYwlb and runs the detail list's add.
    void addMenuItemClick(int index);
    void MCItemClick();
    void actLLExecute();
    void acCopyExecute();

    // The import of the day's interface files; the importer keeps the run's directory and flag.
    void acImportExecute();
    void zjcytcImport(const QString& fileName);
    void fyxxImport(const QString& fileName);
    void lccpImport(const QString& fileName);
    void xmtzlsImport(const QString& fileName);
    void xmtzllImport(const QString& fileName);
    void zjsfzlsImport(const QString& fileName);
    TdythImporter* importer();

    QWidget* Panel3;
    QWidget* Panel2;
    QToolBar* ToolBar1;
    QToolBar* ToolBar2;
    TBaseListFrame* BaseListFrame1;
    TBaseListFrame* ListFrameLX;
    DataSet* adolist;
    DataSet* adoDetail;
    QToolButton *tbAdd, *tbLL, *tbRefresh, *btnExcelMain, *btnPrintMain;
    // 导入: the day's interface files, whatever the grant; after a run both lists reload.
    QToolButton* btnImport;
    QToolButton *btnOpenDetail, *btnAddDetail, *btnEditDetail, *btnCopyDetail, *btnDeleteDetail,
        *btnExcelDetail, *btnPrintDetail;
    QMenu* AddDropMenu;
    QList<QAction*> addItems;     // AddDropMenu's
    QList<QAction*> gridAddItems; // the detail grid's 新建 submenu
    Action* actLL;
    Action* acAddDetail;
    Action* acCopy;
    Action *actExportExcelMain, *actReportPrintMain, *actExportExcelDetail, *actReportPrintDetail;

protected:
    const ProjectKind* kind() const;
    static int grantFlags();
    // The master list's parameters; a family whose list takes others replaces it.
    virtual Xml masterParams() const;
    // Whether 利率 and the detail 新建 may run now, beyond the grant; families with further
    // conditions (a system parameter, a chosen main flow) add them.
    virtual bool rateActionAllowed() const { return true; }
    virtual bool detailAddAllowed() const { return true; }
    // The investment-type codes the family accepts in the project flows of an import; empty
    // for all of them. Read when the first import starts.
    virtual QStringList importInvestmentTypes() const { return {}; }
    // Runs after every master load, whether it succeeded or not.
    virtual void masterLoaded() {}
    // Runs before every detail load.
    virtual void detailLoading() {}
    static bool hasRows(const TBaseListFrame* list);

private:
    DataSet* loadMaster(DataSet* current);
    DataSet* loadDetail(DataSet* current);
    bool addContract(NodeId& nodeId);
    bool addDetailRow(NodeId& nodeId);
    bool openRow(const NodeId& nodeId, int mode);
    bool deleteRow(const NodeId& nodeId);
    const OpeningRoute* openingOf(const QString& ywlb) const;
    QString masterLsbh() const;
    void applyColumnRules(const ProjectKind& kind);
    void fillColumnKeys(TBaseListFrame* list, const char* field, const QString& dict,
                        const QStringList& extraKeys, const QStringList& extraCaptions);

    const ProjectFamily& family_;
    TdythImporter* importer_ = nullptr;
    QString masterTitle_, detailTitle_, detailFileName_;
};

// TqvLoansFfFrame (贷款): loans, credit assets, creditor's rights and entrusted loans.
class TqvLoansFfFrame : public TProjectFrame {
    Q_OBJECT
public:
    explicit TqvLoansFfFrame(QWidget* owner);
};

// TqvFinancialLeasingFrame (融资租赁): leasing contracts and their collections.
class TqvFinancialLeasingFrame : public TProjectFrame {
    Q_OBJECT
public:
    explicit TqvFinancialLeasingFrame(QWidget* owner);
};

// A family's one frame, made on first use, brought to the front and reloaded for the type code.
template <typename Frame>
void showProjectFrame(QPointer<Frame>& singleton, QWidget* owner, const QString& typeCode) {
    if (!singleton) singleton = new Frame(owner);
    showInClientArea(owner, singleton);
    singleton->raise();
    singleton->SetTypeCode(typeCode);
}

// The frame procedures of the tree's project leaves: the family's one frame, made on first use,
// brought to the front and reloaded for the type code.
void ShowLoansFfFrame(QWidget* owner, const QString& typeCode);
void ShowFinancialLeasingFrame(QWidget* owner, const QString& typeCode);

} // namespace tdc
