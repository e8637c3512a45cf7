/*
 * Builds a form from a tree of leaves, a context bar, a toolbar and a stack of list frames, and
 * rebinds the one toolbar to the frame of the leaf that is current. Making a leaf current creates
 * its frame if it has none yet, attaches this form's enable rules to the frame's actions,
 * refreshes it and brings it to the front. Frames fetch their filter values through the
 * GetFrameParams callback, while leaves with business code 0 are shown through ShowFrame and read
 * the shared MainFormContext instead. The constructor leaves the tree empty, so nothing is listed
 * until InitTree fills it and selects the first leaf.
 */
#include "main_form.h"

#include "common/base_list_frame.h"
#include "common/main_flow_picker.h"
#include "common/pub_utils.h"
#include "import/import_help_dialog.h"
#include "import/importer.h"
#include "platform/action.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/module_locale.h"
#include "platform/xml.h"
#include "shell/business_tree.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace tdc {

namespace {

// The parent must already have its layout, because the button is appended to it; the order of the
// calls is therefore the order on the bar.
QToolButton* toolButton(QWidget* parent, const char* name, const char* caption, int image) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(caption));
    button->setIcon(imageIcon(image));
    button->setIconSize(QSize(28, 28));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // Sets a common minimum width, so short captions do not make narrow buttons: with an M 12
    // pixels wide it is 4 * 12 + 8 = 56.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(u'M') * 4 + 8);
    // A click leaves the keyboard focus where it was, in the list or in a context field.
    button->setFocusPolicy(Qt::NoFocus);
    parent->layout()->addWidget(button);
    return button;
}

// Frames offer their optional actions as QObject pointers in dynamic properties. A property that
// was not set yields a null pointer, and the cast passes null on, so callers test the result
// before they use it.
Action* publishedAction(TBaseListFrame* frame, const char* name) {
    return qobject_cast<Action*>(frame->property(name).value<QObject*>());
}

} // namespace

TTdcpyth::TTdcpyth(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TTdcpyth"));
    setProperty("tdcForm", true);
    setWindowTitle(QStringLiteral("Tdcpyth"));
    resize(1008, 500);
    setLocale(moduleLocale());

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setLocale(moduleLocale()); // the host may move it into a window of its own
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(QStringLiteral("导航栏"));
    auto* navLayout = new QVBoxLayout(Panel1);
    navLayout->setContentsMargins(0, 0, 0, 0);
    tvYwlb = new QTreeView(Panel1);
    tvYwlb->setObjectName(QStringLiteral("tvYwlb"));
    treeModel_ = new QStandardItemModel(this);
    tvYwlb->setModel(treeModel_);
    tvYwlb->setHeaderHidden(true);
    tvYwlb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Together with the next setting this keeps the operator from collapsing a branch, so the tree
    // stays as InitTree's expandAll leaves it.
    tvYwlb->setRootIsDecorated(false);
    tvYwlb->setItemsExpandable(false);
    tvYwlb->setIndentation(23);
    tvYwlb->setIconSize(QSize(20, 20));
    tvYwlb->setUniformRowHeights(true);
    // The row grows with the font but not below 27 pixels: a font height of 15 gives 27, a height
    // of 20 gives 30.
    tvYwlb->setStyleSheet(QStringLiteral("QTreeView::item { min-height: %1px; }")
                              .arg(std::max(27, fontMetrics().height() + 10)));
    navLayout->addWidget(tvYwlb);
    Panel1->setMinimumWidth(169);
    outer->addWidget(Panel1);

    auto* main = new QVBoxLayout;
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    outer->addLayout(main, 1);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    btnView = toolButton(ToolBar1, "btnView", "查看", 17);
    btnAdd = toolButton(ToolBar1, "btnAdd", "新建", 15);
    btnEdit = toolButton(ToolBar1, "btnEdit", "编辑", 8);
    btnDel = toolButton(ToolBar1, "btnDel", "删除", 0);
    btnCopy = toolButton(ToolBar1, "btnCopy", "复制", 4);
    // Stays hidden until tvYwlbChange meets a leaf that allows copying and whose frame publishes a
    // copy action.
    btnCopy->hide();
    btnVerify = toolButton(ToolBar1, "btnVerify", "复核", 1);
    btnUnVerify = toolButton(ToolBar1, "btnUnVerify", "取消复核", 2);
    btnRefresh = toolButton(ToolBar1, "btnRefresh", "刷新", 20);
    btnImport = toolButton(ToolBar1, "btnImport", "导入", 10);
    btnExcel = toolButton(ToolBar1, "btnExcel", "导出", 9);
    btnPrint = toolButton(ToolBar1, "btnPrint", "打印", 19);
    btnClose = toolButton(ToolBar1, "btnClose", "关闭", 3);
    bar->addStretch();
    ToolBar1->setStyleSheet(QStringLiteral("#ToolBar1 { border-bottom: 1px solid #c8c8c8; }"));
    main->addWidget(ToolBar1);

    // The menu belongs to no button yet; bindFrame hangs it on btnAdd for leaves with addEntries
    // and takes it off for the others.
    pmFyjtAdd = new QMenu(this);
    pmFyjtAdd->setObjectName(QStringLiteral("pmFyjtAdd"));
    N1 = pmFyjtAdd->addAction(QStringLiteral("新建计提两费"));
    N1->setObjectName(QStringLiteral("N1"));
    N_add_2 = pmFyjtAdd->addAction(QStringLiteral("新建预提摊销"));
    N_add_2->setObjectName(QStringLiteral("N_add_2"));

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* context = new QHBoxLayout(Panel2);
    context->setContentsMargins(8, 4, 8, 4);
    auto* label2 = new QLabel(QStringLiteral("账套"), Panel2);
    cbZT = new BookCombo(Panel2);
    cbZT->setObjectName(QStringLiteral("cbZT"));
    cbZT->setBookType(QStringLiteral("用户账套"));
    cbZT->setEntryID(0);
    cbZT->setMinimumWidth(fontMetrics().horizontalAdvance(u'M') * 14);
    label2->setBuddy(cbZT);
    auto* label3 = new QLabel(QStringLiteral("日期 "), Panel2);
    dtpBegin = new DatePicker(Panel2);
    dtpBegin->setObjectName(QStringLiteral("dtpBegin"));
    label3->setBuddy(dtpBegin);
    dtpEnd = new DatePicker(Panel2);
    dtpEnd->setObjectName(QStringLiteral("dtpEnd"));
    chk1 = new QCheckBox(QStringLiteral("资金参与主流水"), Panel2);
    chk1->setObjectName(QStringLiteral("chk1"));
    chk1->setToolTip(QStringLiteral("未选择资金参与主流水"));
    btnzls = new QToolButton(Panel2);
    btnzls->setObjectName(QStringLiteral("btnzls"));
    btnzls->setIcon(QIcon(QStringLiteral(":/icons/pick.svg")));
    btnzls->setToolTip(QStringLiteral("选择资金参与主流水"));
    btnzls->setFocusPolicy(Qt::NoFocus);
    btnzls->hide();
    Label7 = new QLabel(QStringLiteral("<a href=\"help\">导入说明</a>"), Panel2);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setTextFormat(Qt::RichText);
    Label7->setToolTip(QStringLiteral("通道产品一体化导入说明"));
    Label7->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link's target is only a placeholder: the label does not open links by itself, it emits
    // linkActivated, and the handler ignores the text it gets.
    connect(Label7, &QLabel::linkActivated, this, [] { ShowImportHelp(); });
    context->addWidget(label2);
    context->addWidget(cbZT);
    context->addSpacing(12);
    context->addWidget(label3);
    context->addWidget(dtpBegin);
    context->addWidget(new QLabel(QStringLiteral("～"), Panel2));
    context->addWidget(dtpEnd);
    context->addSpacing(12);
    context->addWidget(chk1);
    context->addWidget(btnzls);
    context->addStretch();
    context->addWidget(Label7);
    main->addWidget(Panel2);

    clientArea = new QStackedWidget(this);
    clientArea->setObjectName(QStringLiteral("clientArea"));
    main->addWidget(clientArea, 1);

    acImport = new Action(QStringLiteral("acImport"), QStringLiteral("导入"), this);
    acImport->setImageIndex(10);
    // The main form reloads nothing after an import: the operator refreshes the list he wants.
    importer_ = new TdythImporter(this);
    acImport->setOnExecute([this] { acImportExecute(); });
    bindButton(btnImport, acImport);

    // Creation: the verification setting of receipts, the default dates, the form's own actions.
    FZjsf = ReadAccountSysParamInt(0, QStringLiteral("TDYTH_ZJSF"), QStringLiteral("1"), 1);
    dtpBegin->setDate(GetDefaultBizDate());
    // The range starts as a single day, the default business date at both ends.
    dtpEnd->setDate(dtpBegin->date());
    actReportPrint = new Action(QStringLiteral("actReportPrint"), QStringLiteral("打印"), this);
    actReportPrint->setToolTip(QStringLiteral("打印预览"));
    actReportPrint->setImageIndex(19);
    actReportPrint->setOnUpdate([this](Action* a) { ExportUpdate(a); });
    bindButton(btnPrint, actReportPrint);
    actExportExcel = new Action(QStringLiteral("actExportExcel"), QStringLiteral("导出"), this);
    actExportExcel->setToolTip(QStringLiteral("导出到Excel文件"));
    actExportExcel->setImageIndex(9);
    actExportExcel->setOnUpdate([this](Action* a) { ExportUpdate(a); });
    bindButton(btnExcel, actExportExcel);
    // No leaf is selected yet, so ExportUpdate finds nothing to print or export and disables both
    // actions.
    actReportPrint->update();
    actExportExcel->update();

    // Connected after the default dates were set, so those assignments do not reach cb_ztbhChange.
    connect(cbZT, &BookCombo::changed, this, &TTdcpyth::cb_ztbhChange);
    connect(dtpBegin, &DatePicker::changed, this, &TTdcpyth::cb_ztbhChange);
    connect(dtpEnd, &DatePicker::changed, this, &TTdcpyth::cb_ztbhChange);
    // clicked, unlike toggled, is emitted for the operator's action only; setting the tick from
    // code would not reload the list.
    connect(chk1, &QCheckBox::clicked, this, &TTdcpyth::cb_ztbhChange);
    connect(btnzls, &QToolButton::clicked, this, &TTdcpyth::btnzlsClick);
    // The selection model exists only once setModel has run. InitTree clears and refills the same
    // model and does not replace it, so this connection lasts.
    connect(tvYwlb->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                tvYwlbChange(static_cast<TYwlbNode*>(treeModel_->itemFromIndex(current)));
            });
}

TTdcpyth::~TTdcpyth() {
    // Set before the child widgets and the model are torn down, so that tvYwlbChange returns at
    // once if the teardown moves the current item.
    destroying_ = true;
}

QWidget* TTdcpyth::GetNavPanel() {
    return Panel1;
}

// Turns the flat table into root, groups and leaves. Selecting the first leaf at the end fires
// currentChanged, so that leaf's frame is created and loaded before this method returns.
void TTdcpyth::InitTree() {
    tvYwlb->setUpdatesEnabled(false);
    treeModel_->clear();
    auto* root =
        new QStandardItem(QIcon(QStringLiteral(":/icons/group.svg")), QStringLiteral("通道产品一体化"));
    root->setSelectable(false);
    treeModel_->appendRow(root);
    TYwlbNode* first = nullptr;
    QStandardItem* group = nullptr;
    QString groupName;
    for (const TreeLeaf& leaf : businessTree()) {
        QStandardItem* parent = root;
        if (*leaf.group) {
            // A group is opened whenever the name differs from the last group's, so rows of one
            // group must stand together: A, A, B gives two groups, A, B, A gives three. A root
            // leaf in between does not close the group, since groupName keeps its value.
            if (groupName != QString::fromUtf8(leaf.group)) {
                groupName = QString::fromUtf8(leaf.group);
                group = new QStandardItem(QIcon(QStringLiteral(":/icons/group.svg")), groupName);
                group->setSelectable(false);
                root->appendRow(group);
            }
            parent = group;
        }
        auto* node = new TYwlbNode;
        node->setText(QString::fromUtf8(leaf.caption));
        QIcon icon;
        icon.addFile(QStringLiteral(":/icons/leaf.svg"), {}, QIcon::Normal);
        icon.addFile(QStringLiteral(":/icons/leaf-open.svg"), {}, QIcon::Selected);
        node->setIcon(icon);
        node->Ywlb = leaf.ywlb;
        node->CreateFrame = leaf.create;
        node->ShowFrame = leaf.show;
        node->TypeCode = QString::fromLatin1(leaf.typeCode);
        // The node keeps a pointer into the table, so the storage behind businessTree() must
        // outlive the tree.
        node->leaf = &leaf;
        // A leaf without a creator stays visible with an explaining tooltip, but cannot be
        // selected.
        node->setSelectable(node->hasCreator());
        if (!node->hasCreator()) node->setToolTip(QStringLiteral("该业务尚未开放"));
        parent->appendRow(node);
        if (!first) first = node;
    }
    tvYwlb->expandAll();
    tvYwlb->setUpdatesEnabled(true);
    // first is the first row of the table even if it has no creator; selectNode then does nothing
    // and no leaf becomes current.
    if (first) selectNode(first);
}

// Only moves the current index; the work follows from the currentChanged signal. Selecting the
// node that is already current emits no signal and so refreshes nothing.
void TTdcpyth::selectNode(TYwlbNode* node) {
    if (!node || !node->hasCreator()) return;
    tvYwlb->setCurrentIndex(node->index());
}

// The root has no parent and counts as no selection, so callers get null for it as well as for an
// empty tree.
TYwlbNode* TTdcpyth::selectedNode() const {
    const QModelIndex current = tvYwlb->currentIndex();
    if (!current.isValid()) return nullptr;
    QStandardItem* item = treeModel_->itemFromIndex(current);
    return item && item->parent() ? static_cast<TYwlbNode*>(item) : nullptr;
}

// Groups are passed over because they have children, so a group and a leaf may share a caption.
// Among leaves with equal captions the first one found wins.
TYwlbNode* TTdcpyth::nodeOf(const QString& caption) const {
    const auto found = treeModel_->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    for (QStandardItem* item : found)
        if (item->parent() && !item->hasChildren()) return static_cast<TYwlbNode*>(item);
    return nullptr;
}

// Frames call this back when they load. Of the incoming text only the element's name survives; the
// attributes are filled from the context bar, the current leaf and the fee setting. It reports
// success in all cases, with -1 standing in for a missing account set or leaf.
bool TTdcpyth::GetFrameParams(QString& params) {
    if (params.isEmpty()) params = QStringLiteral("<param/>");
    const TYwlbNode* node = selectedNode();
    // Unticked or hidden sends 0, ticked with flow 57 chosen sends 57, and ticked with no flow
    // chosen sends -9999.
    QString link = QStringLiteral("0");
    // Visibility is asked relative to the form, so the answer also holds while the form itself is
    // not yet shown, as when InitTree runs before the host shows it.
    if (chk1->isVisibleTo(this) && chk1->isChecked())
        link = FMainFlowID != 0 ? QString::number(FMainFlowID) : QStringLiteral("-9999");
    // The element is built anew: the six attributes are all it carries.
    QString element = params.trimmed().mid(1).section(u' ', 0, 0).section(u'/', 0, 0).section(u'>', 0, 0);
    // "<query a='1'/>" loses its first character and is cut at the blank, then at any slash or
    // closing bracket, which leaves "query". Text that yields no name falls back to "param".
    if (element.isEmpty()) element = QStringLiteral("param");
    params = Xml(element)
                 .set(u"ztbh", cbZT->value().isEmpty() ? QStringLiteral("-1") : cbZT->value())
                 .set(u"begin", dtpBegin->date())
                 .set(u"end", dtpEnd->date())
                 .set(u"checked", FFyjtSffh)
                 .set(u"ywlb", node ? node->Ywlb : -1)
                 .set(u"lzqkvglbh", link)
                 .text();
    return true;
}

void TTdcpyth::tvYwlbChange(TYwlbNode* node) {
    if (destroying_ || !node || !node->parent()) return;
    // Creation runs once per leaf, as Frame then stays set. If the creator returns null, Frame
    // stays null and the next visit to the leaf tries again.
    if (!node->Frame && node->hasCreator()) {
        if (node->Ywlb != 0 && node->CreateFrame) {
            node->Frame = node->CreateFrame(clientArea, node->Ywlb,
                                            [this](QString& params) { return GetFrameParams(params); });
            if (TBaseListFrame* frame = node->Frame) {
                // The creator gets the stack as its first argument and may have added the frame
                // already; the test avoids adding it a second time.
                if (clientArea->indexOf(frame) < 0) clientArea->addWidget(frame);
                // The enable rules live in the form because they need the account set's grants and
                // the verification settings, which the frame's actions do not hold.
                frame->acAdd->setOnUpdate([this](Action* a) { AddUpdate(a); });
                frame->acEdit->setOnUpdate([this](Action* a) { EditUpdate(a); });
                frame->acDel->setOnUpdate([this](Action* a) { DelUpdate(a); });
                frame->acVerify->setOnUpdate([this](Action* a) { VerifyUpdate(a); });
                frame->acUnVerify->setOnUpdate([this](Action* a) { UnVerifyUpdate(a); });
                if (Action* excel = publishedAction(frame, published::Excel)) {
                    excel->setOnUpdate([this](Action* a) { ExportUpdate(a); });
                    excel->setImageIndex(9);
                }
                if (Action* print = publishedAction(frame, published::Print)) {
                    print->setOnUpdate([this](Action* a) { ExportUpdate(a); });
                    print->setImageIndex(19);
                }
                if (Action* import = publishedAction(frame, published::Import)) bindButton(btnImport, import);
            }
        } else if (node->Ywlb == 0 && node->ShowFrame) {
            // Must be set before the call below, which reads FProjectNode to find what to show.
            // Frame is not set on this path, so ShowFrame runs again each time the leaf becomes
            // current.
            FProjectNode = node;
            cb_ztbhChange();
        }
    }
    if (node->Ywlb != 0 && node->Frame) {
        if (Action* copy = publishedAction(node->Frame, published::Copy); copy && node->leaf->copies) {
            copy->setOnUpdate([this](Action* a) { CopyUpdate(a); });
            copy->setText(QStringLiteral("复制"));
            copy->setImageIndex(4);
            bindButton(btnCopy, copy);
        }
    }
    // Lets pending repaints run before the slow loading. User input is held back so that the
    // operator cannot pick another leaf halfway through, but posted events, such as an
    // AccountSetMessage, can still be handled here.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Read again on each change of leaf, and before bindFrame, because the refresh there sends the
    // value as "checked" and the enable rules compare it with 2.
    FFyjtSffh = ReadAccountSysParamInt(0, QStringLiteral("TDYTH_FYJTSFFH"), QStringLiteral("1"), 1);

    // The filter's visibility has to be settled before bindFrame refreshes the frame:
    // GetFrameParams treats a hidden tick as unticked, so a leaf without the filter sends 0 even
    // if the box was ticked on another leaf.
    btnzls->setVisible(node->leaf->mainFlowFilter);
    chk1->setVisible(node->leaf->mainFlowFilter);
    ToolBar1->setVisible(node->Ywlb != 0);
    btnImport->setVisible(true);
    if (!node->leaf->copies) bindButton(btnCopy, nullptr);
    btnCopy->setVisible(node->leaf->copies && node->Frame && publishedAction(node->Frame, published::Copy));
    if (node->Ywlb != 0 && node->Frame) bindFrame(node);
}

// Needs a leaf whose Frame is set. The frame is refreshed before it is raised, and the buttons are
// bound before updateToolbar, which works out their enabled state from the fresh rows.
void TTdcpyth::bindFrame(TYwlbNode* node) {
    TBaseListFrame* frame = node->Frame;
    frame->Refresh();
    clientArea->setCurrentWidget(frame);
    frame->BringToFront();
    if (node->leaf->addEntries) {
        // With this popup mode the button's main part still runs acAdd, bound below, and only the
        // arrow opens the two entries.
        btnAdd->setMenu(pmFyjtAdd);
        btnAdd->setPopupMode(QToolButton::MenuButtonPopup);
        if (Action* add1 = publishedAction(frame, published::Add1))
            connect(N1, &QAction::triggered, add1, &Action::execute, Qt::UniqueConnection);
        // As for the first entry, the connection is unique. Without that, returning to the leaf
        // would add another connection, and one click would run the entry several times.
        if (Action* add2 = publishedAction(frame, published::Add2))
            connect(N_add_2, &QAction::triggered, add2, &Action::execute, Qt::UniqueConnection);
    } else {
        btnAdd->setMenu(nullptr);
        btnAdd->setPopupMode(QToolButton::DelayedPopup);
    }
    bindButton(btnView, frame->acOpen);
    bindButton(btnAdd, frame->acAdd);
    bindButton(btnEdit, frame->acEdit);
    bindButton(btnDel, frame->acDel);
    bindButton(btnRefresh, frame->acRefresh);
    bindButton(btnClose, frame->acClose);
    if (Action* excel = publishedAction(frame, published::Excel)) bindButton(btnExcel, excel);
    if (Action* print = publishedAction(frame, published::Print)) bindButton(btnPrint, print);
    bindButton(btnVerify, frame->acVerify);
    bindButton(btnUnVerify, frame->acUnVerify);
    updateToolbar();
}

// Works out anew which actions are enabled, for use after the rows or the account set changed. The
// published actions are updated by name in addition to the frame's own updateActions.
void TTdcpyth::updateToolbar() {
    TYwlbNode* node = selectedNode();
    if (!node || !node->Frame) return;
    node->Frame->updateActions();
    for (const char* name : {published::Excel, published::Print, published::Copy})
        if (Action* action = publishedAction(node->Frame, name)) action->update();
}

// Shared by the account set, both dates, the tick and the flow picker. A leaf with a frame is
// refreshed and asks for its parameters itself; a project leaf is shown again after the shared
// context was rewritten.
void TTdcpyth::cb_ztbhChange() {
    TYwlbNode* node = selectedNode();
    if (node && node->Frame) {
        node->Frame->Refresh();
        updateToolbar();
    }
    if (node && FProjectNode && FProjectNode->ShowFrame && node->Ywlb == 0) {
        // ShowFrame receives only the stack and the type code, so the remaining values must be in
        // the context before it is called.
        MainFormContext& context = mainFormContext();
        context.CurGrantFlags = cbZT->grantFlags();
        context.CurZtbh = cbZT->value().isEmpty() ? QStringLiteral("-1") : cbZT->value();
        context.CurBeginDate = dtpBegin->date();
        context.CurEndDate = dtpEnd->date();
        context.CurMainFlowID = 0;
        // Same coding as in GetFrameParams: 0 for no filter, the flow's id, or -9999 for a tick
        // without a flow.
        if (chk1->isVisibleTo(this) && chk1->isChecked())
            context.CurMainFlowID = FMainFlowID != 0 ? FMainFlowID : -9999;
        FProjectNode->ShowFrame(clientArea, FProjectNode->TypeCode);
    }
}

void TTdcpyth::btnzlsClick() {
    const int before = FMainFlowID;
    FMainFlowID =
        SelectZjcyzls(cbZT->value(), dateToText(dtpBegin->date()), dateToText(dtpEnd->date()), FMainFlowID);
    // Naming the flow costs a server call, so it is skipped when the choice is unchanged; the list
    // is reloaded either way.
    if (FMainFlowID != before) nameMainFlowFilter();
    cb_ztbhChange();
}

void TTdcpyth::nameMainFlowFilter() {
    // The caption stays "资金参与主流水"; the tick's tooltip says which flow filters the list, by
    // what the operator reads in that list: its instruction number, else its serial, else its
    // sale date; the internal id means nothing to him.
    QString name = QStringLiteral("未选择资金参与主流水");
    if (FMainFlowID != 0) {
        const CallResult flow =
            invoke(QStringLiteral("TASgsh_List_Yth"),
                   Xml(QStringLiteral("Param")).set(u"lb", QStringLiteral("1")).set(u"id", FMainFlowID),
                   QStringLiteral("获取资金参与主流水"));
        // This general text remains if the call fails, returns no row, or the row has neither
        // instruction number, serial nor date.
        name = QStringLiteral("资金参与主流水：已选择");
        if (flow.ok() && flow.rowCount() > 0) {
            const QString order = flow.first(u"VC_ZLBH").toString().trimmed();
            const Value serial = flow.first(u"L_XH");
            const QDate sold = flow.first(u"D_RQ").toDate();
            if (!order.isEmpty())
                name = QStringLiteral("资金参与主流水：指令编号 ") + order;
            else if (!serial.isNull())
                name = QStringLiteral("资金参与主流水：序号 ") + serial.toString();
            else if (sold.isValid())
                name = QStringLiteral("资金参与主流水：销售日期 ") + sold.toString(u"yyyy-MM-dd");
            // The fund code is added to whichever name was found: serial 12 with fund 000123 reads
            // "资金参与主流水：序号 12，基金代码 000123".
            const QString fund = flow.first(u"VC_JJDM").toString();
            if (!fund.isEmpty()) name += QStringLiteral("，基金代码 ") + fund;
        }
    }
    chk1->setToolTip(name);
}

bool TTdcpyth::event(QEvent* event) {
    if (event->type() == AccountSetMessage::MessageType) {
        const auto* message = static_cast<AccountSetMessage*>(event);
        // An lParam of 12 selects the entry whose value is "12". Messages with another wParam
        // change nothing but are still taken as handled.
        if (message->wParam == 9999) cbZT->setValue(QString::number(message->lParam));
        return true;
    }
    return QWidget::event(event);
}

// ---- enable rules --------------------------------------------------------------

bool TTdcpyth::filled(Action* action) const {
    // The common gate of the enable rules: a frame, an open data set with at least one row, and an
    // action that has something to execute. Callers test it first in their && chains, so later
    // terms may use the frame and its row.
    const TYwlbNode* node = selectedNode();
    if (!node || !node->Frame) return false;
    const DataSet* data = node->Frame->dataSet();
    return data && data->isOpen() && !data->isEmpty() && action->hasOnExecute();
}

// Reads the grant of the account set the current row belongs to, which may differ from the one
// chosen in the combo box. It follows node and Frame unchecked, so filled() must have been true.
int TTdcpyth::rowGrant() {
    const TYwlbNode* node = selectedNode();
    return cbZT->getBookGrant(int(node->Frame->dataSet()->fieldValue(u"L_ZTBH").toInt()));
}

// A leaf without verification, or no leaf, gives 0, so the callers' comparison with 2 fails.
int TTdcpyth::verifySetting() const {
    const TYwlbNode* node = selectedNode();
    if (!node) return 0;
    switch (node->leaf->verification) {
    case Verification::FeeSetting:
        return FFyjtSffh;
    case Verification::ReceiptSetting:
        return FZjsf;
    case Verification::None:
        break;
    }
    return 0;
}

void TTdcpyth::AddUpdate(Action* action) {
    const int grant = cbZT->addGrantFlags();
    // The sign is tested apart because a negative value has its low bit set too when odd: -1 & 1
    // is 1, and would pass as a grant.
    action->setEnabled(action->hasOnExecute() && grant >= 0 && (grant & 1));
}

// Copying needs a row to copy from, but the grant for adding, not for editing.
void TTdcpyth::CopyUpdate(Action* action) {
    const int grant = cbZT->addGrantFlags();
    action->setEnabled(filled(action) && grant >= 0 && (grant & 1));
}

void TTdcpyth::EditUpdate(Action* action) {
    const TYwlbNode* node = selectedNode();
    const bool needsVerifying = verifySetting() == 2;
    // Bit 1 must be granted both for the chosen account set and for the row's own. Flags of 5 (1 +
    // 4) allow editing and verifying but not deleting. Where verification is in force, a row
    // already verified is locked.
    action->setEnabled(filled(action) && (cbZT->grantFlags() & 1) && (rowGrant() & 1)
                       && (!needsVerifying || node->Frame->dataSet()->fieldValue(u"L_CHECKED").toInt() == 0));
}

void TTdcpyth::DelUpdate(Action* action) {
    const TYwlbNode* node = selectedNode();
    const bool needsVerifying = verifySetting() == 2;
    // The same rule as for editing, with bit 2.
    action->setEnabled(filled(action) && (cbZT->grantFlags() & 2) && (rowGrant() & 2)
                       && (!needsVerifying || node->Frame->dataSet()->fieldValue(u"L_CHECKED").toInt() == 0));
}

void TTdcpyth::VerifyUpdate(Action* action) {
    const TYwlbNode* node = selectedNode();
    // On a leaf without verification the action's state is left as it was.
    if (!node || node->leaf->verification == Verification::None) return;
    action->setEnabled(verifySetting() == 2 && filled(action) && (cbZT->grantFlags() & 4) && (rowGrant() & 4)
                       && node->Frame->dataSet()->fieldValue(u"L_CHECKED").toInt() == 0);
}

void TTdcpyth::UnVerifyUpdate(Action* action) {
    const TYwlbNode* node = selectedNode();
    if (!node || node->leaf->verification == Verification::None) return;
    // The counterpart of VerifyUpdate, with bit 8 in place of 4, and for rows whose L_CHECKED is
    // exactly 1.
    action->setEnabled(verifySetting() == 2 && filled(action) && (cbZT->grantFlags() & 8) && (rowGrant() & 8)
                       && node->Frame->dataSet()->fieldValue(u"L_CHECKED").toInt() == 1);
}

void TTdcpyth::ExportUpdate(Action* action) {
    // Printing and exporting ask for rows, not for a grant.
    action->setEnabled(filled(action));
}

} // namespace tdc

namespace tdc {

// This and the methods below only pass the call on; importer_ is created in the constructor, so
// they can be used as soon as the form exists.
void TTdcpyth::acImportExecute() {
    importer_->acImportExecute();
}
void TTdcpyth::zjcytcImport(const QString& fileName) {
    importer_->zjcytcImport(fileName);
}
void TTdcpyth::fyxxImport(const QString& fileName) {
    importer_->fyxxImport(fileName);
}
void TTdcpyth::lccpImport(const QString& fileName) {
    importer_->lccpImport(fileName);
}
void TTdcpyth::xmtzlsImport(const QString& fileName) {
    importer_->xmtzlsImport(fileName);
}
void TTdcpyth::xmtzllImport(const QString& fileName) {
    importer_->xmtzllImport(fileName);
}
void TTdcpyth::zjsfzlsImport(const QString& fileName) {
    importer_->zjsfzlsImport(fileName);
}

} // namespace tdc
