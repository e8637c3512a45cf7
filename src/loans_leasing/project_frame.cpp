/*
 * Shows project contracts in a master list on the left and the events of the selected contract on
 * the right, for two families: loans and financial leasing. A ProjectFamily table supplies
 * columns, menus, server method names and dialogs, and SetTypeCode picks the kind inside it.
 * Refreshing the master fills adolist and then reloads the detail from its current l_id. Add
 * commands first store a business type in DetailYwlb and then run the detail list's add action,
 * which works from that stored value. Opening, copying and deleting look at the row's business
 * type to tell a contract's opening row from its later events.
 */
#include "project_frame.h"

#include "common/frame_context.h"
#include "common/list_export.h"
#include "common/pub_utils.h"
#include "import/importer.h"
#include "import/interface_files.h"
#include "loans_leasing/contract_dialog.h"
#include "loans_leasing/detail_dialog.h"
#include "loans_leasing/leasing_dialogs.h"
#include "loans_leasing/loan_dialogs.h"
#include "platform/excel_export.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tdc {

QStringList forfaitingImportTypes() {
    return forfaitingInvestmentTypeCodes();
}

namespace {

// Passing a null action gives a bare button; the caller then sets text, icon and click handler
// itself, as btnImport does.
QToolButton* toolButton(QToolBar* bar, const char* name, Action* action) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    if (action) bindButton(button, action);
    bar->addWidget(button);
    return button;
}

// The owner becomes the Qt parent, so the action lives as long as the frame that created it. The
// caption goes through UTF-8 because it holds Chinese text, while the object name is plain
// Latin-1.
Action* action(QObject* owner, const char* name, const char* caption, int image) {
    auto* made = new Action(QString::fromLatin1(name), QString::fromUtf8(caption), owner);
    made->setImageIndex(image);
    return made;
}

} // namespace

// The order of the tests matters: the list may have no data set yet, and an unopened one is ruled
// out before it is asked whether it is empty.
bool TProjectFrame::hasRows(const TBaseListFrame* list) {
    return list->dataSet() && list->dataSet()->isOpen() && !list->dataSet()->isEmpty();
}

// Builds the widgets first, then the list callbacks, then the actions, and last the buttons and
// menus that bind to those actions. No list is loaded for a kind here; that starts with
// SetTypeCode, which also sets the titles.
TProjectFrame::TProjectFrame(const ProjectFamily& family, QWidget* owner) : QFrame(owner), family_(family) {
    setObjectName(QString::fromLatin1(family.className));
    adolist = new DataSet(this);
    adolist->setObjectName(QStringLiteral("adolist"));
    adoDetail = new DataSet(this);
    adoDetail->setObjectName(QStringLiteral("adoDetail"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    layout->addWidget(Panel3, 6);
    layout->addWidget(Panel2, 5);
    auto* left = new QVBoxLayout(Panel3);
    auto* right = new QVBoxLayout(Panel2);
    for (QVBoxLayout* side : {left, right}) {
        side->setContentsMargins(0, 0, 0, 0);
        side->setSpacing(0);
    }
    ToolBar1 = new QToolBar(Panel3);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    BaseListFrame1 = new TBaseListFrame(Panel3);
    BaseListFrame1->setObjectName(QStringLiteral("BaseListFrame1"));
    ToolBar2 = new QToolBar(Panel2);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ListFrameLX = new TBaseListFrame(Panel2);
    ListFrameLX->setObjectName(QStringLiteral("ListFrameLX"));
    left->addWidget(ToolBar1);
    left->addWidget(BaseListFrame1, 1);
    right->addWidget(ToolBar2);
    right->addWidget(ListFrameLX, 1);

    applyColumns(BaseListFrame1->DBGridEh1, family.masterColumns);
    applyColumns(ListFrameLX->DBGridEh1, family.detailColumns);
    for (TBaseListFrame* list : {BaseListFrame1, ListFrameLX}) {
        list->setLookField(QStringLiteral("L_ID"));
        list->setSortEnabled(family.sortable);
        list->setFindEnabled(false);
        list->acFind->setVisible(false);
        list->fillColumnDictionary(QStringLiteral("L_ZTBH"), QStringLiteral("用户账套"));
    }
    // The dictionary does not supply every key the column can hold, so a caption is added by hand:
    // a stored 0 shows as 不定期. The next call does the same for key 10.
    fillColumnKeys(BaseListFrame1, "L_FXFS", QStringLiteral("债券付息方式"), {QStringLiteral("0")},
                   {QStringLiteral("不定期")});
    fillColumnKeys(BaseListFrame1, "L_TZLX", QStringLiteral("10223"), {QStringLiteral("10")},
                   {QStringLiteral("买入返售资产")});
    fillColumnKeys(BaseListFrame1, "L_TXHY", QStringLiteral("10257"), {}, {});
    QStringList typeKeys, typeCaptions;
    // Each pair splits at its first equals sign, so "2110=贷款放款" yields key 2110 and caption 贷款放款.
    // Anything after that sign, even another one, stays in the caption.
    for (const QString& pair : QString::fromUtf8(family.detailTypes).split(u';')) {
        typeKeys << pair.section(u'=', 0, 0);
        typeCaptions << pair.section(u'=', 1);
    }
    if (GridColumn* column = ListFrameLX->FindColumn(QStringLiteral("L_YWLB"), false)) {
        column->setKeyList(typeKeys, typeCaptions);
        column->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The refresh callbacks receive the data set now shown and return the one to show. The other
    // callbacks return whether something was saved or deleted.
    BaseListFrame1->OnRefresh = [this](DataSet* current) { return loadMaster(current); };
    BaseListFrame1->OnAddNode = [this](NodeId& nodeId) { return addContract(nodeId); };
    ListFrameLX->OnRefresh = [this](DataSet* current) { return loadDetail(current); };
    ListFrameLX->OnAddNode = [this](NodeId& nodeId) { return addDetailRow(nodeId); };
    ListFrameLX->OnEditNode = [this](const NodeId& nodeId) { return openRow(nodeId, 2); };
    ListFrameLX->setOnOpenNode([this](const NodeId& nodeId) { return openRow(nodeId, 1); });
    ListFrameLX->OnDelNode = [this](const NodeId& nodeId) { return deleteRow(nodeId); };
    // A contract is viewed, edited and deleted through its opening row.
    BaseListFrame1->NacEdit->setVisible(false);
    BaseListFrame1->NacDel->setVisible(false);
    // Moving to another master row reloads the detail list, which keeps the right side in step
    // with the selected contract.
    connect(adolist, &DataSet::currentChanged, this, [this] { ListFrameLX->Refresh(); });
    // The detail list loads while the master's new rows are not yet its own; the detail
    // commands that read the master are settled again once the master stands.
    connect(BaseListFrame1, &TBaseListFrame::refreshed, ListFrameLX, &TBaseListFrame::updateActions);

    // Enabling follows the grant word of the context's account set.
    BaseListFrame1->acAdd->setOnUpdate([](Action* a) { a->setEnabled(grantFlags() & 1); });
    ListFrameLX->acAdd->setOnUpdate([](Action* a) { a->setEnabled(grantFlags() & 1); });
    // Editing needs a current row as well as the grant bit, whereas adding above needs only the
    // bit.
    ListFrameLX->acEdit->setOnUpdate(
        [this](Action* a) { a->setEnabled(hasRows(ListFrameLX) && (grantFlags() & 1)); });
    ListFrameLX->acDel->setOnUpdate(
        [this](Action* a) { a->setEnabled(hasRows(ListFrameLX) && (grantFlags() & 2)); });

    actLL = action(this, "actLL", family.rateCaption, 8);
    actLL->setOnExecute([this] { actLLExecute(); });
    actLL->setOnUpdate([this](Action* a) {
        a->setEnabled(hasRows(BaseListFrame1) && (grantFlags() & 1) && rateActionAllowed());
    });
    BaseListFrame1->registerAction(actLL);
    acAddDetail = action(this, "acAddDetail", "新建", 15);
    acAddDetail->setOnExecute([this] { MCItemClick(); });
    acAddDetail->setOnUpdate([this](Action* a) { a->setEnabled((grantFlags() & 1) && detailAddAllowed()); });
    ListFrameLX->registerAction(acAddDetail);
    acCopy = action(this, "acCopy", "复制", 4);
    acCopy->setOnExecute([this] { acCopyExecute(); });
    acCopy->setOnUpdate([this](Action* a) { a->setEnabled(hasRows(ListFrameLX) && (grantFlags() & 1)); });
    ListFrameLX->registerAction(acCopy);
    // Makes an export or a print action for either list. The inner lambda copies list and print
    // because it runs long after the constructor has returned. It reads the titles only when
    // executed, since SetTypeCode changes them with each kind. The master export passes an empty
    // file name, the detail export passes detailFileName_.
    const auto report = [this](TBaseListFrame* list, const char* name, bool print) {
        Action* made = action(this, name, print ? "打印" : "导出", print ? 18 : 9);
        made->setOnExecute([this, list, print] {
            const bool master = list == BaseListFrame1;
            const QString title = master ? masterTitle_ : detailTitle_;
            const MainFormContext& context = mainFormContext();
            if (print)
                printList(*list->DBGridEh1, title, context.CurZtbh, context.CurBeginDate, context.CurEndDate,
                          window());
            else
                exportGrid(*list->DBGridEh1, title, window(), master ? QString() : detailFileName_);
        });
        made->setOnUpdate([list](Action* a) { a->setEnabled(hasRows(list)); });
        list->registerAction(made);
        return made;
    };
    actExportExcelMain = report(BaseListFrame1, "actExportExcelMain", false);
    actReportPrintMain = report(BaseListFrame1, "actReportPrintMain", true);
    actExportExcelDetail = report(ListFrameLX, "actExportExcelDetail", false);
    actReportPrintDetail = report(ListFrameLX, "actReportPrintDetail", true);

    tbAdd = toolButton(ToolBar1, "tbAdd", BaseListFrame1->acAdd);
    tbLL = toolButton(ToolBar1, "tbLL", actLL);
    tbRefresh = toolButton(ToolBar1, "tbRefresh", BaseListFrame1->acRefresh);
    btnImport = toolButton(ToolBar1, "btnImport", nullptr);
    btnImport->setText(QStringLiteral("导入"));
    btnImport->setIcon(imageIcon(10));
    connect(btnImport, &QToolButton::clicked, this, [this] { acImportExecute(); });
    btnExcelMain = toolButton(ToolBar1, "btnExcelMain", actExportExcelMain);
    btnPrintMain = toolButton(ToolBar1, "btnPrintMain", actReportPrintMain);

    AddDropMenu = new QMenu(this);
    AddDropMenu->setObjectName(QStringLiteral("AddDropMenu"));
    auto* gridAdd = new QMenu(this);
    // The position in family.addMenu is the link to a kind's itemDetails: entry i of the menu adds
    // the business type found at itemDetails[i]. Both tables must therefore keep the same order.
    for (qsizetype i = 0; i < qsizetype(family.addMenu.size()); ++i) {
        const AddMenuItem& item = family.addMenu[size_t(i)];
        QAction* menuItem = AddDropMenu->addAction(QString::fromUtf8(item.caption));
        menuItem->setObjectName(QString::fromLatin1(item.name));
        QAction* gridItem = nullptr;
        // Not every entry needs a twin in the grid's popup menu. A missing one is still stored as
        // a null in gridAddItems, which keeps that list's indexes equal to those of addItems.
        if (item.gridName) {
            gridItem = gridAdd->addAction(QString::fromUtf8(item.caption));
            gridItem->setObjectName(QString::fromLatin1(item.gridName));
        }
        for (QAction* each : {menuItem, gridItem})
            if (each) connect(each, &QAction::triggered, this, [this, i] { addMenuItemClick(int(i)); });
        addItems << menuItem;
        gridAddItems << gridItem;
    }
    btnOpenDetail = toolButton(ToolBar2, "btnOpenDetail", ListFrameLX->acOpen);
    btnAddDetail = toolButton(ToolBar2, "btnAddDetail", acAddDetail);
    btnAddDetail->setMenu(AddDropMenu);
    // The main part of the button runs acAddDetail, which uses the kind's own button type; the
    // arrow part opens the menu to choose another.
    btnAddDetail->setPopupMode(QToolButton::MenuButtonPopup);
    btnEditDetail = toolButton(ToolBar2, "btnEditDetail", ListFrameLX->acEdit);
    btnCopyDetail = toolButton(ToolBar2, family.copyButtonName, acCopy);
    btnDeleteDetail = toolButton(ToolBar2, "btnDeleteDetail", ListFrameLX->acDel);
    btnExcelDetail = toolButton(ToolBar2, "btnExcelDetail", actExportExcelDetail);
    btnPrintDetail = toolButton(ToolBar2, "btnPrintDetail", actReportPrintDetail);
    // The detail grid's 新建 holds the add menu; 复制 follows it.
    ListFrameLX->NacAdd->setMenu(gridAdd);
    // The popup needs an item with its own object name, so this is a second QAction that forwards
    // to acCopy and follows its enabled state through the changed signal. Inserting it before the
    // edit item puts it between 新建 and the edit command.
    auto* copyItem = new QAction(acCopy->text(), this);
    copyItem->setObjectName(QString::fromLatin1(family.copyItemName));
    connect(copyItem, &QAction::triggered, acCopy, [this] { acCopy->execute(); });
    connect(acCopy, &QAction::changed, copyItem,
            [this, copyItem] { copyItem->setEnabled(acCopy->isEnabled()); });
    ListFrameLX->PopupMenu1->insertAction(ListFrameLX->NacEdit, copyItem);
    // Settles the enabled states before anything is loaded. With no rows, commands that need one,
    // such as edit, copy, delete, export and print, start disabled.
    BaseListFrame1->updateActions();
    ListFrameLX->updateActions();
}

// Read afresh at each action update, so a change of grants takes effect without rebuilding the
// frame. The bit of value 1 allows add, edit, copy and rates; the bit of value 2 allows delete. A
// word of 1 thus enables edit but not delete, and 3 enables both.
int TProjectFrame::grantFlags() {
    return mainFormContext().CurGrantFlags;
}

// Sets a column's key-to-caption list from a dictionary plus extras. The two extra lists must be
// equally long, as keys and captions pair up by position. A family without the column is skipped
// quietly, which lets the constructor make the same calls for loans and leasing. Left alignment
// suits the captions that replace the numeric keys.
void TProjectFrame::fillColumnKeys(TBaseListFrame* list, const char* field, const QString& dict,
                                   const QStringList& extraKeys, const QStringList& extraCaptions) {
    GridColumn* column = list->FindColumn(QString::fromLatin1(field), false);
    if (!column) return;
    QStringList keys, captions;
    FillDictItems(dict, &keys, &captions);
    column->setKeyList(keys + extraKeys, captions + extraCaptions);
    column->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Exact, case-sensitive lookup of TypeCode in the family's kinds. It returns null for a code the
// family does not list, so callers must test the result before using it.
const ProjectKind* TProjectFrame::kind() const {
    for (const ProjectKind& candidate : family_.kinds)
        if (TypeCode == QString::fromLatin1(candidate.typeCode)) return &candidate;
    return nullptr;
}

// Applies one kind's changes on top of the columns the constructor set up. Fields left negative or
// null in a rule leave that aspect of the column alone, and a rule for a column the grid lacks is
// passed over. Rules are not undone when the kind changes, so kinds that share a frame must each
// set every column in which they differ.
void TProjectFrame::applyColumnRules(const ProjectKind& kind) {
    for (const ColumnRule& rule : kind.columns) {
        TBaseListFrame* list = rule.master ? BaseListFrame1 : ListFrameLX;
        GridColumn* column = list->FindColumn(QString::fromLatin1(rule.field), false);
        if (!column) continue;
        // The current position is looked up for each rule because an earlier move may have shifted
        // the columns.
        if (rule.index >= 0) list->DBGridEh1->moveColumn(list->DBGridEh1->indexOf(column), rule.index);
        if (rule.visible >= 0) column->setVisible(rule.visible == 1);
        if (rule.title) column->setTitle(QString::fromUtf8(rule.title));
        if (rule.align == Align::Left) column->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Switches the frame to another kind and reloads it. TypeCode, the titles and the column rules
// must be set before the final refresh, since loadMaster builds its request and caption from them.
// For the kind named 债权 the master title is 项目投资业务－债权 and the detail title adds 明细.
void TProjectFrame::SetTypeCode(const QString& code) {
    TypeCode = code;
    // A kind with an empty name, such as the sold loans, keeps the present titles, column rules,
    // menu and DetailYwlb; only the list is reloaded, for the new code.
    if (const ProjectKind* chosen = kind(); chosen && *chosen->name) {
        DetailYwlb = QString::number(chosen->defaultDetail);
        masterTitle_ = QStringLiteral("项目投资业务－") + QString::fromUtf8(chosen->name);
        detailTitle_ = masterTitle_ + QStringLiteral("明细");
        detailFileName_ = chosen->detailFileName ? QString::fromUtf8(chosen->detailFileName) : detailTitle_;
        applyColumnRules(*chosen);
        // An entry is shown only if the kind has a non-zero type at its position; a short
        // itemDetails hides the rest. With {2114, 0, 2112} the menu offers 回款 and 追加 and hides 还款.
        for (qsizetype i = 0; i < addItems.size(); ++i) {
            const bool shown =
                i < qsizetype(chosen->itemDetails.size()) && chosen->itemDetails[size_t(i)] != 0;
            addItems[i]->setVisible(shown);
            if (gridAddItems[i]) gridAddItems[i]->setVisible(shown);
        }
        actLL->setText(QString::fromUtf8(chosen->rateCaption ? chosen->rateCaption : family_.rateCaption));
    }
    BaseListFrame1->Refresh();
}

// ---- lists ----

Xml TProjectFrame::masterParams() const {
    const MainFormContext& context = mainFormContext();
    const ProjectKind* chosen = kind();
    // The business type is sent empty when TypeCode matches no kind; account set, flow id and
    // period come from the main form's context at the time of the call.
    return Xml(QStringLiteral("Param"))
        .set(u"ztbh", context.CurZtbh)
        .set(u"lzqkvglbh", context.CurMainFlowID)
        .set(u"ywlb", chosen ? QString::fromLatin1(chosen->masterYwlb) : QString())
        .set(u"begin", context.CurBeginDate)
        .set(u"end", context.CurEndDate);
}

// On failure the list keeps the data set it had, or the untouched adolist if it had none, and the
// detail is not reloaded. masterLoaded runs on both paths, so whatever it does must not assume
// fresh rows.
DataSet* TProjectFrame::loadMaster(DataSet* current) {
    const CallResult result =
        invoke(QString::fromLatin1(family_.masterListMethod), masterParams(),
               family_.listCaption
                   ? QString::fromUtf8(family_.listCaption)
                   : QStringLiteral("获取") + masterTitle_ + QString::fromUtf8(family_.masterCaptionTail));
    if (!result.ok() || !result.records) {
        masterLoaded();
        return current ? current : adolist;
    }
    adolist->setRecordSet(result.records);
    // Field names and formats alternate, hence the step of two; the i + 1 test stops before an
    // unpaired last entry.
    for (qsizetype i = 0; i + 1 < qsizetype(family_.masterFormats.size()); i += 2)
        adolist->setDisplayFormat(QString::fromLatin1(family_.masterFormats[size_t(i)]),
                                  QString::fromLatin1(family_.masterFormats[size_t(i) + 1]));
    masterLoaded();
    // loadDetail reads adolist directly, so it already sees the new current row although this
    // method has not yet handed the set back to the list.
    ListFrameLX->Refresh();
    return adolist;
}

// Loads the events of the current master row. The request caption is the first available of the
// family's detail caption, its list caption, and one built from the master title. A failed call
// leaves the rows already shown in place.
DataSet* TProjectFrame::loadDetail(DataSet* current) {
    detailLoading();
    const int glid = adolist->isEmpty() ? -9999 : int(adolist->fieldValue(u"l_id").toInt());
    const QString caption = family_.detailCaption ? QString::fromUtf8(family_.detailCaption)
                            : family_.listCaption
                                ? QString::fromUtf8(family_.listCaption)
                                : QStringLiteral("获取") + masterTitle_ + QStringLiteral("明细列表");
    const CallResult result = invoke(QString::fromLatin1(family_.detailListMethod),
                                     Xml(QStringLiteral("Param")).set(u"glid", glid), caption);
    if (!result.ok() || !result.records) return current ? current : adoDetail;
    adoDetail->setRecordSet(result.records);
    for (qsizetype i = 0; i + 1 < qsizetype(family_.detailFormats.size()); i += 2)
        adoDetail->setDisplayFormat(QString::fromLatin1(family_.detailFormats[size_t(i)]),
                                    QString::fromLatin1(family_.detailFormats[size_t(i) + 1]));
    return adoDetail;
}

// Reads the current master row, so callers depend on the master selection still being the contract
// whose detail they handle.
QString TProjectFrame::masterLsbh() const {
    return adolist->fieldValue(u"vc_lsbh").toString();
}

// ---- commands ----

bool TProjectFrame::addContract(NodeId& nodeId) {
    const ProjectKind* chosen = kind();
    // A kind may have no add routine, as with the sold loans; the command then ends without
    // opening a dialog.
    if (!chosen || !chosen->addContract) return false;
    Value id;
    const bool saved = chosen->addContract(mainFormContext().CurZtbh, id);
    // nodeId is written even when the dialog was cancelled, so the return value decides whether it
    // counts.
    nodeId = NodeId(id);
    return saved;
}

// Stores the chosen entry's type in DetailYwlb and then runs the common add action; the order
// matters because addDetailRow reads the field. For the loan items, index 2 stores "2112", an
// additional disbursement. A zero or out-of-range entry leaves the previous type in force.
void TProjectFrame::addMenuItemClick(int index) {
    if (const ProjectKind* chosen = kind();
        chosen && index < int(chosen->itemDetails.size()) && chosen->itemDetails[size_t(index)] != 0)
        DetailYwlb = QString::number(chosen->itemDetails[size_t(index)]);
    ListFrameLX->acAdd->execute();
}

// Handles the main part of the add button. It resets DetailYwlb to the kind's button type, so an
// earlier menu choice does not carry over; a kind whose button type is 0 keeps the stored one.
void TProjectFrame::MCItemClick() {
    if (const ProjectKind* chosen = kind(); chosen && chosen->buttonDetail != 0)
        DetailYwlb = QString::number(chosen->buttonDetail);
    ListFrameLX->acAdd->execute();
}

// An event belongs to a contract, so nothing is added while the master list is empty. The current
// l_id and serial number tie the new row to its contract.
bool TProjectFrame::addDetailRow(NodeId& nodeId) {
    if (adolist->isEmpty()) return false;
    Value id;
    const bool saved =
        family_.addDetail(int(adolist->fieldValue(u"l_id").toInt()), DetailYwlb, id, masterLsbh());
    nodeId = NodeId(id);
    return saved;
}

// Tells a contract's opening row from its later events. In the loans family "2110" finds
// OpenLoansDK, while "2114" finds nothing and the caller falls back to the family's openDetail.
// Surrounding blanks in the field are ignored.
const OpeningRoute* TProjectFrame::openingOf(const QString& ywlb) const {
    for (const OpeningRoute& route : family_.openings)
        if (QString::number(route.ywlb) == ywlb.trimmed()) return &route;
    return nullptr;
}

// The business type comes from the current detail row but the id from nodeId, so both must refer
// to the same row; otherwise the wrong dialog would be chosen. The master is refreshed after a
// contract dialog whatever it returned, and not after an event dialog.
bool TProjectFrame::openRow(const NodeId& nodeId, int mode) {
    if (adoDetail->isEmpty() || nodeId.isNull()) return false;
    const QString ywlb = adoDetail->fieldValue(u"L_YWLB").toString();
    Value id = nodeId.value();
    if (const OpeningRoute* route = openingOf(ywlb)) {
        const bool saved = route->open(ywlb, id, mode, mainFormContext().CurMainFlowID);
        BaseListFrame1->Refresh(); // the contract's figures show in the master row
        return saved;
    }
    return family_.openDetail(ywlb, id, masterLsbh(), mode);
}

void TProjectFrame::acCopyExecute() {
    if (adoDetail->isEmpty()) return;
    const QString ywlb = adoDetail->fieldValue(u"L_YWLB").toString();
    // Goes in as the id of the row to copy; after a successful save it holds the new id, which the
    // refresh below uses to select the copy.
    Value id = Value(adoDetail->fieldValue(u"L_ID").toInt());
    if (const OpeningRoute* route = openingOf(ywlb)) {
        // A copied contract becomes the current master row, its opening row the current detail.
        if (route->open(ywlb, id, 3, mainFormContext().CurMainFlowID))
            BaseListFrame1->RefreshNode(NodeId(id));
        else
            BaseListFrame1->Refresh();
        return;
    }
    // Copying an event leaves the contract in place, so only the detail list is reloaded,
    // positioned on the new row when one was saved.
    if (family_.openDetail(ywlb, id, masterLsbh(), 3))
        ListFrameLX->RefreshNode(NodeId(id));
    else
        ListFrameLX->Refresh();
}

// Created on first use and then kept, so the 导入 button and the file-name entry points below share
// one importer and its reload callback.
TdythImporter* TProjectFrame::importer() {
    // After a run, also one that imported nothing, the master list reloads and then the
    // detail list, so both show what the files brought.
    if (!importer_)
        importer_ = new TdythImporter(
            this,
            [this] {
                BaseListFrame1->Refresh();
                ListFrameLX->Refresh();
            },
            importInvestmentTypes());
    return importer_;
}

void TProjectFrame::acImportExecute() {
    importer()->acImportExecute();
}
// This and the methods after it import a named file directly, each through the importer method of
// the same name.
void TProjectFrame::zjcytcImport(const QString& fileName) {
    importer()->zjcytcImport(fileName);
}
void TProjectFrame::fyxxImport(const QString& fileName) {
    importer()->fyxxImport(fileName);
}
void TProjectFrame::lccpImport(const QString& fileName) {
    importer()->lccpImport(fileName);
}
void TProjectFrame::xmtzlsImport(const QString& fileName) {
    importer()->xmtzlsImport(fileName);
}
void TProjectFrame::xmtzllImport(const QString& fileName) {
    importer()->xmtzllImport(fileName);
}
void TProjectFrame::zjsfzlsImport(const QString& fileName) {
    importer()->zjsfzlsImport(fileName);
}

// Deletes an event, or a contract through its opening row. As openRow does, it takes the type from
// the current detail row, so nodeId must be that row.
bool TProjectFrame::deleteRow(const NodeId& nodeId) {
    if (adoDetail->isEmpty() || nodeId.isNull()) return false;
    // An opening row may go only when it is the last one left. A contract with a 2110 row and one
    // 2114 repayment has two rows and is refused; once the repayment is deleted the count is 1 and
    // the contract can be removed.
    if (openingOf(adoDetail->fieldValue(u"L_YWLB").toString()) && adoDetail->recordCount() > 1) {
        msgBox(QString::fromUtf8(family_.deleteRefusal), QStringLiteral("删除数据"), MsgWarning);
        return false;
    }
    // Cancel is the preset answer, and any reply other than OK leaves the data untouched.
    if (msgBox(QString::fromUtf8(family_.deleteConfirmation), QStringLiteral("确认删除"),
               MsgQuestionCancelDefault)
        != IdOk)
        return false;
    if (!send(QString::fromLatin1(family_.deleteMethod),
              Xml(QStringLiteral("Param")).set(u"id", nodeId.toInt()),
              QString::fromUtf8(family_.deleteCaption))
             .ok())
        return false;
    // Reloading the master also reloads the detail through loadMaster, so a deleted contract
    // disappears from both sides and a deleted event updates the contract's figures.
    BaseListFrame1->Refresh();
    return true;
}

// The master reloads whatever happened in the rates window, because its current-rate column may
// have changed.
void TProjectFrame::actLLExecute() {
    const int id = int(adolist->fieldValue(u"l_id").toInt(0));
    showProjectRates(0, id, 2, false);
    BaseListFrame1->Refresh();
}

// ---- the loans family -----------------------------------------------------------------------

namespace {

// Initial order and captions for the whole family; the kind's column rules then retitle, show or
// hide some of them. D_YHJXR and D_JXR carry the same caption, and the rules show the first and
// keep the second hidden.
const ColumnSpec LoanMasterColumns[] = {
    {"l_ztbh", "账套", 112, Align::Left},
    {"vc_lsbh", "流水编号", 110},
    {"VC_KMXFBM", "业务代码", 90},
    {"VC_KMXFMC", "业务名称", 120},
    {"d_rq", "放款日期", 84, Align::Center},
    {"d_ksrq", "起息日期", 84, Align::Center},
    {"d_dqrq", "到期日期", 84, Align::Center},
    {"en_je", "贷款金额", 110, Align::Right},
    {"EN_FY", "预扣款", 90, Align::Right},
    {"L_FXFS", "付息方式", 90},
    {"en_ll", "当前利率", 70, Align::Right},
    {"D_YHJXR", "首次结息日", 84, Align::Center},
    {"D_JXR", "首次结息日", 84, Align::Center, "", "", true},
    {"vc_jkhth", "借款合同号", 100},
    {"l_tzxz", "投资性质", 70, Align::Default, "", "0=回售;1=投资"},
    {"L_TZLX", "投资类型", 100},
    {"VC_TZYT", "备注", 120},
    {"l_txhy", "投向行业", 90},
    {"l_id", "", 0, Align::Default, "", "", true},
    {"l_gxcl", "挂息处理", 70, Align::Left, "", "0=否;1=是"},
    {"vc_bfzh", "资金账号", 120, Align::Left},
    {"en_yhs", "印花税", 90, Align::Right},
    {"l_dqrjx", "到期日计息", 80, Align::Left, "", "1=是;0=否"},
};

// The expected-interest column en_yjlx is the one column here that the kinds switch on and off.
const ColumnSpec LoanDetailColumns[] = {
    {"L_ZTBH", "账套编号", 100, Align::Left},
    {"L_YWLB", "业务类别", 96},
    {"d_rq", "日期", 84, Align::Center},
    {"d_yhjxr", "止息日期", 84, Align::Center},
    {"en_je", "本金", 100, Align::Right},
    {"en_lx", "利息", 90, Align::Right},
    {"en_yjlx", "预计利息", 90, Align::Right},
    {"L_CLBZ", "处理标志", 60, Align::Center, "", "1=手工;2=自动;3=内部交易"},
    {"l_id", "", 0, Align::Default, "", "", true},
};

// The order is fixed by the item arrays below, which match these entries by position. Each row
// gives the toolbar menu's object name, the grid menu's object name and the shared caption.
const AddMenuItem LoanAddMenu[] = {
    {"HKItem", "N2", "回款"},
    {"HCItem", "N3", "还款"},
    {"ZJItem", "N4", "追加"},
};

// What each leaf shows: its captions, and which columns are its own.
#define LOAN_COLUMNS(lendDate, amount, gxcl, jkhth, types, yhs, dqrjx, expected)                             \
    {                                                                                                        \
        {true, "d_rq", 1, lendDate}, {true, "en_je", 1, amount}, {true, "l_gxcl", gxcl},                     \
            {true, "vc_jkhth", jkhth}, {true, "D_YHJXR", 1}, {true, "en_ll", 1}, {true, "D_JXR", 0},         \
            {true, "L_TZLX", types}, {true, "l_tzxz", types, nullptr, Align::Left}, {true, "en_yhs", yhs},   \
            {true, "l_dqrjx", dqrjx}, {                                                                      \
            false, "en_yjlx", expected                                                                       \
        }                                                                                                    \
    }

// In the macro's arguments 1 shows a column and 0 hides it. All four tables list the same columns,
// so switching kinds in one frame overrides each setting of the previous kind. Plain loans hide
// investment type and nature and show stamp tax, interest on the due day and expected interest.
const ColumnRule LoanRules[] = LOAN_COLUMNS("放款日期", "贷款金额", 1, 1, 0, 1, 1, 1);
// Differs from plain loans only in hiding the stamp tax column.
const ColumnRule EntrustedRules[] = LOAN_COLUMNS("放款日期", "贷款金额", 1, 1, 0, 0, 1, 1);
// Purchases show investment type and nature instead, and retitle the lending date as 买入日期;
// overdue-interest handling, stamp tax, due-day interest and expected interest are hidden.
const ColumnRule CreditAssetRules[] = LOAN_COLUMNS("买入日期", "贷款金额", 0, 1, 1, 0, 0, 0);
// Like credit assets, but the amount is titled 债权金额 and the loan contract number is hidden.
const ColumnRule CreditorRules[] = LOAN_COLUMNS("买入日期", "债权金额", 0, 0, 1, 0, 0, 0);

// 回款, 还款, 追加
const int LoanItems[] = {2114, 0, 2112};
// A zero marks an entry the kind does not offer; it must stay in the array so that 追加 keeps its
// position.
const int EntrustedItems[] = {2134, 0, 2132};
const int CreditAssetItems[] = {2124, 0, 2122};
const int CreditorItems[] = {2154, 0, 2152};
// Sold loans reverse the pattern: only 还款 has a type, 2109.
const int SoldLoanItems[] = {0, 2109, 0};

// Each add lambda fixes its own business type, so it must agree with the code in the same row, by
// which the list is requested. The trailing 0 is the flow id, whereas opening an existing contract
// passes the current one.
const ProjectKind LoanKinds[] = {
    {"DK", "2110", "贷款", 2113, 2114, LoanItems,
     [](const QString& ztbh, Value& id) { return AddLoansDK(ztbh, QStringLiteral("2110"), id, 0); },
     LoanRules},
    {"WTDK", "2130", "委托贷款", 2134, 2134, EntrustedItems,
     [](const QString& ztbh, Value& id) { return AddLoansWTDK(ztbh, QStringLiteral("2130"), id, 0); },
     EntrustedRules},
    {"XD", "2120", "信贷资产", 2123, 2124, CreditAssetItems,
     [](const QString& ztbh, Value& id) { return AddLoansXD(ztbh, QStringLiteral("2120"), id, 0); },
     CreditAssetRules},
    {"ZQ", "2150", "债权", 2153, 2154, CreditorItems,
     [](const QString& ztbh, Value& id) { return AddLoansZQ(ztbh, QStringLiteral("2150"), id, 0); },
     CreditorRules},
    // Sold loans: listed and repaid, never added; no leaf passes the code.
    {"MCDK", "2106", "", 0, 0, SoldLoanItems, nullptr, {}},
};

// Pairs of field name and display format, read two at a time by loadMaster; the detail table works
// the same way in loadDetail.
const char* const LoanMasterFormats[] = {"en_je", ",##0.00", "en_fy", ",##0.00", "en_yhs", ",##0.00"};
const char* const LoanDetailFormats[] = {"en_je", "#,##0.00", "en_yjlx", "#,##0.00", "en_lx", "#,##0.00"};

// Types listed here open a contract dialog and are guarded against deletion while other rows
// exist. Any other type, including 2106, is opened through OpenLoanInterestCome.
const OpeningRoute LoanOpenings[] = {
    {2110, OpenLoansDK}, {2120, OpenLoansXD}, {2150, OpenLoansZQ}, {2130, OpenLoansWTDK}};

// detailTypes only turns codes into captions in the detail grid; what can be added comes from the
// kinds' item arrays. A code missing from the string would have no caption of its own there.
const ProjectFamily Loans{
    .className = "TqvLoansFfFrame",
    .masterColumns = LoanMasterColumns,
    .detailColumns = LoanDetailColumns,
    .detailTypes =
        "2110=贷款放款;2113=贷款卖出;2114=贷款回款;2106=卖出贷款放款;2109=卖出贷款还款;2120=信贷资产买入;"
        "2122=信贷资产追加;2123=信贷资产卖出;2124=信贷资产回款;2150=债权买入;2153=债权卖出;2154=债权回款;"
        "2112=贷款追加;2152=债权追加;2130=委托贷款放款;2132=委托贷款追加;2134=委托贷款回款",
    .kinds = LoanKinds,
    .addMenu = LoanAddMenu,
    .masterListMethod = "LoansFf_List_Yth",
    .masterFormats = LoanMasterFormats,
    .detailFormats = LoanDetailFormats,
    .openings = LoanOpenings,
    .addDetail = AddLoanInterestCome,
    .openDetail = OpenLoanInterestCome,
    .deleteRefusal = "存在对应的卖出、回款或还款记录，不能删除该记录",
    .deleteConfirmation = "请确认是否删除所选记录",
    .deleteMethod = "LoansFF_Del",
    .deleteCaption = "删除数据",
    .rateCaption = "利率",
    .sortable = true,
    .copyButtonName = "ToolButton2",
};

// ---- the leasing family ----

const ColumnSpec LeasingMasterColumns[] = {
    {"l_ztbh", "账套", 112, Align::Left},
    {"vc_lsbh", "流水编号", 110},
    {"VC_KMXFBM", "业务代码", 90},
    {"VC_KMXFMC", "业务名称", 120},
    {"vc_jkhth", "合同号", 100},
    {"en_je", "合同金额", 110, Align::Right},
    {"d_rq", "放款日期", 84, Align::Center},
    {"d_ksrq", "起息日期", 84, Align::Center},
    {"d_dqrq", "到期日期", 84, Align::Center},
    {"en_dqje", "名义价值", 110, Align::Right},
    {"VC_TZYT", "投资用途", 120},
    {"l_txhy", "投向行业", 90},
    {"en_ll", "年利率", 70, Align::Right},
    {"en_lx", "利息", 90, Align::Right},
    {"en_fxll", "罚息利率", 70, Align::Right},
    {"L_FXFS", "还款周期", 90},
    {"d_jxr", "首次结算日", 84, Align::Center},
    {"vc_bfzh", "资金账号", 120, Align::Left},
    {"l_id", "", 0, Align::Default, "", "", true},
};

// The kind below has no column rules, so visibility and captions stay as these tables give them;
// d_yhjxr remains hidden.
const ColumnSpec LeasingDetailColumns[] = {
    {"L_ZTBH", "账套编号", 100, Align::Left},
    {"L_YWLB", "业务类别", 130},
    {"d_rq", "日期", 84, Align::Center},
    {"d_yhjxr", "首次结算日", 84, Align::Center, "", "", true},
    {"en_je", "本金", 100, Align::Right},
    {"en_lx", "利息", 90, Align::Right},
    {"L_CLBZ", "处理标志", 60, Align::Center, "", "1=手工;2=自动;3=内部交易"},
    {"l_id", "", 0, Align::Default, "", "", true},
};

const AddMenuItem LeasingAddMenu[] = {
    {"HKItem", "N2", "回款"},
    {"ZlwzrItem", "N3", "租赁物转让"},
    {"KxqlxdzItem", "N1", "宽限期利息到账"},
};
// All three positions are filled, so the whole leasing menu is shown: 回款 adds 2284, 租赁物转让 2283 and
// 宽限期利息到账 2285.
const int LeasingItems[] = {2284, 2283, 2285};

// The button type and the default type are both 2284, so a plain click on the add button records a
// repayment.
const ProjectKind LeasingKinds[] = {
    {"RZ",
     "2280",
     "融资租赁",
     2284,
     2284,
     LeasingItems,
     [](const QString& ztbh, Value& id) { return AddFinancialLeasing(ztbh, QStringLiteral("2280"), id, 0); },
     {}},
};

const char* const LeasingMasterFormats[] = {"en_je", ",##0.00", "en_dqje", ",##0.00",
                                            "en_ll", "0.00%",   "en_fxll", "0.00%"};
const char* const LeasingDetailFormats[] = {"en_je", "#,##0.00", "en_lx", "#,##0.00"};

// Only 2280 opens the lease contract; the other leasing types go to OpenFinancialLeasingBack.
const OpeningRoute LeasingOpenings[] = {{2280, OpenFinancialLeasing}};

// Uses the same list and delete methods as the loans family; the business type sent by
// masterParams, here 2280, is what sets the list request apart. Sorting is off for both grids.
const ProjectFamily Leasing{
    .className = "TqvFinancialLeasingFrame",
    .masterColumns = LeasingMasterColumns,
    .detailColumns = LeasingDetailColumns,
    .detailTypes = "2280=融资租赁发放;2283=融资租赁物转让;2284=融资租赁回款;2285=融资租赁宽限期利息到账",
    .kinds = LeasingKinds,
    .addMenu = LeasingAddMenu,
    .masterListMethod = "LoansFf_List_Yth",
    .masterFormats = LeasingMasterFormats,
    .detailFormats = LeasingDetailFormats,
    .openings = LeasingOpenings,
    .addDetail = AddFinancialLeasingBack,
    .openDetail = OpenFinancialLeasingBack,
    .deleteRefusal = "存在对应的租赁物转让、回款或宽限期利息到账，不能删除该记录",
    .deleteConfirmation = "请确认是否删除所选记录",
    .deleteMethod = "LoansFF_Del",
    .deleteCaption = "删除数据",
    .rateCaption = "利率",
    .sortable = false,
    .copyItemName = "N4",
};

// One slot per family. QPointer turns null when its frame is destroyed, so a closed frame cannot
// leave a dangling pointer behind.
QPointer<TqvLoansFfFrame> loansFrame;
QPointer<TqvFinancialLeasingFrame> leasingFrame;

} // namespace

TqvLoansFfFrame::TqvLoansFfFrame(QWidget* owner) : TProjectFrame(Loans, owner) {}
TqvFinancialLeasingFrame::TqvFinancialLeasingFrame(QWidget* owner) : TProjectFrame(Leasing, owner) {}

// The type code selects the kind within the family, so the loan kinds go through this one entry
// and share the loansFrame slot.
void ShowLoansFfFrame(QWidget* owner, const QString& typeCode) {
    showProjectFrame(loansFrame, owner, typeCode);
}
void ShowFinancialLeasingFrame(QWidget* owner, const QString& typeCode) {
    showProjectFrame(leasingFrame, owner, typeCode);
}

} // namespace tdc
