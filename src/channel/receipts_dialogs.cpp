#include "receipts_dialogs.h"

#include "channel/tick_all.h"
#include "common/column_spec.h"
#include "common/field_binding.h"
#include "common/main_flow_picker.h"
#include "common/pub_utils.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"
#include "platform/value_combo.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tdc {

namespace {

const Decimal AmountCap = *Decimal::parse(u"999999999999.99");

QLineEdit* shownText(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

// ---- TRczjsf_ZjzjsfSetForm ----------------------------------------------------------------

TRczjsf_ZjzjsfSetForm::TRczjsf_ZjzjsfSetForm(QWidget* parent) : TBaseDialogForm(parent) {
    setObjectName(QStringLiteral("TRczjsf_ZjzjsfSetForm"));
    LabelDesc->setText(QStringLiteral("维护日常资金收付信息"));
    auto* flowLabel = new QLabel(QStringLiteral("＊资金参与主流水"), PanelHead);
    btnzls = mainFlowButton(PanelHead);
    PanelHead->layout()->addWidget(flowLabel);
    PanelHead->layout()->addWidget(btnzls);
    cbZT = new BookCombo(body());
    cbZT->setObjectName(QStringLiteral("cbZT"));
    cbZT->setBookType(QStringLiteral("用户账套"));
    dtprq = new DatePicker(body());
    dtprq->setObjectName(QStringLiteral("dtprq"));
    cbbFYLB = new ValueCombo(body());
    cbbFYLB->setObjectName(QStringLiteral("cbbFYLB"));
    edtjfkm = shownText(body(), "edtjfkm");
    edtDfkm = shownText(body(), "edtDfkm");
    edtZY = shownText(body(), "edtZY");
    edtJe = new AmountEdit(body());
    edtJe->setObjectName(QStringLiteral("edtJe"));
    edtJe->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    edtJe->setMaxLength(12);
    edtJe->setValue(Decimal());
    FormGrid grid(body());
    grid.addRow(QStringLiteral("账    套"), cbZT);
    grid.addRow(QStringLiteral("凭证日期"), dtprq);
    grid.addRow(QStringLiteral("收付类别"), cbbFYLB);
    grid.addRow(QStringLiteral("借方科目"), edtjfkm);
    grid.addRow(QStringLiteral("贷方科目"), edtDfkm);
    grid.addRow(QStringLiteral("摘    要"), edtZY);
    grid.addRow(QStringLiteral("金    额"), edtJe);
    grid.addStretch();
    for (QWidget* control : std::initializer_list<QWidget*>{cbZT, dtprq, cbbFYLB, edtjfkm, edtDfkm, edtZY})
        SetControlReadOnly(control, true);
    setMinimumWidth(414);
    connect(btnzls, &QToolButton::clicked, this, &TRczjsf_ZjzjsfSetForm::btnzlsClick);
    connect(BBtnOK, &QPushButton::clicked, this, &TRczjsf_ZjzjsfSetForm::BtnOkClick);
}

void TRczjsf_ZjzjsfSetForm::fillCategories() {
    cbbFYLB->clear();
    const CallResult result = invoke(QStringLiteral("Account_SFLBList_Leaf"),
                                     Xml(QStringLiteral("param")).set(u"LBID", cbZT->value()),
                                     QStringLiteral("获取收付类别信息"), MsgError);
    if (!result.ok() || !result.records) return;
    for (int row = 0; row < result.records->rowCount(); ++row)
        cbbFYLB->addItemValue(result.records->value(row, u"LB").toString(),
                              result.records->value(row, u"LBMX").toString());
}

std::vector<Binding> TRczjsf_ZjzjsfSetForm::fields() {
    // A record without a subject names it "-1_"; the field stays empty.
    const auto subject = [](QLineEdit* edit) {
        return [edit](const Value& name) {
            edit->setText(name.toString() == u"-1_" ? QString() : name.toString());
        };
    };
    return {
        {nullptr, nullptr, {.edit = "FundID"}, [this] { return Value(ztbhText); }},
        {nullptr, nullptr, {.edit = "PZRQ"}, [this] { return Value(dateText); }},
        {nullptr, nullptr, {.edit = "ID"}, [this] { return key.value(0); }},
        // The categories of the account set, known once the record names it.
        {cbZT,
         "l_ztbh",
         {},
         {},
         [this](const Value& set) {
             cbZT->setValue(set.toString());
             fillCategories();
         }},
        {dtprq, "d_date"},
        {cbbFYLB, "l_lbmx"},
        {edtjfkm, "vc_jfkmmc", {}, {}, subject(edtjfkm)},
        {edtDfkm, "vc_dfkmmc", {}, {}, subject(edtDfkm)},
        {edtJe, "EN_WBJZJE", {.edit = "je"}},
        {edtZY, "vc_zy"},
        mainFlowLink(linkId, nullptr),
        {nullptr, nullptr, {.edit = "Ywlb"}, [this] { return Value(recordType); }},
    };
}

bool TRczjsf_ZjzjsfSetForm::load() {
    const RecordSetPtr records =
        queryRecord(QStringLiteral("OtherFee_QSKJZ_Item_Yth"),
                    Xml(QStringLiteral("Param"))
                        .set(u"FundID", ztbhText)
                        .set(u"Bh", key.value(0).toString())
                        .set(u"Ywlb", recordType),
                    windowTitle(), QStringLiteral("未找到该资金收付记录，可能已被删除"));
    if (!records) return false;
    loadFields(fields(), *records);
    return true;
}

void TRczjsf_ZjzjsfSetForm::showEvent(QShowEvent* event) {
    TBaseDialogForm::showEvent(event);
    if (edtJe->isReadOnly()) BBtnCancel->setFocus();
}

void TRczjsf_ZjzjsfSetForm::btnzlsClick() {
    MainFlowChoice choice;
    SelectZjcyzlsxj(cbZT->value(), dateText, choice, linkId, false);
}

void TRczjsf_ZjzjsfSetForm::BtnOkClick() {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    Xml params(QStringLiteral("param"));
    if (!send(QStringLiteral("OtherFee_QSKJZ_Update_Yth"), setFields(params, fields(), Saving::Edit),
              windowTitle())
             .ok())
        return;
    accept();
}

bool OpenRczjsfZjzjsf(const NodeId& nodeId, bool viewOnly, const QString& ywlb) {
    TRczjsf_ZjzjsfSetForm form(QApplication::activeWindow());
    form.key = nodeId;
    form.ztbhText = nodeId.value(1).toString();
    form.recordType = ywlb;
    form.dateText = dateToText(nodeId.value(2).toDate());
    if (viewOnly) {
        form.cbZT->setEntryID(0);
        for (QWidget* control : viewedControls(form.fields()))
            form.SetControlReadOnly(control, true);
        form.BBtnOK->hide();
        form.BBtnCancel->setText(QStringLiteral("关闭"));
        form.setWindowTitle(QStringLiteral("直接资金收付_查看"));
    } else {
        form.cbZT->setEntryID(1);
        form.setWindowTitle(QStringLiteral("直接资金收付_编辑"));
    }
    form.LabelTitle->setText(form.windowTitle());
    if (!form.load()) return false;
    return form.exec() == QDialog::Accepted;
}

// ---- TRczjsf_ZjzjsfAddForm ----------------------------------------------------------------

const ColumnSpec SubjectColumns[] = {
    {"XZ", "选择", 30, Align::Center},
    {"l_ztbh", "账套", 160, Align::Left},
    {"L_LBMX", "收付类别", 120, Align::Left},
    {"VC_JFKMMC", "资金科目", 180},
    {"VC_DFKMMC", "计提科目", 180, Align::Default, "", "", true},
    {"VC_SYKMMC", "损益科目", 180},
    {"VC_ZY", "摘要", 160},
    {"EN_JE", "金额", 100, Align::Default, ",##0.00"},
};

TRczjsf_ZjzjsfAddForm::TRczjsf_ZjzjsfAddForm(QWidget* parent) : TBaseDialogForm(parent) {
    setObjectName(QStringLiteral("TRczjsf_ZjzjsfAddForm"));
    setWindowTitle(QStringLiteral("费用记录选择"));
    LabelTitle->setText(QStringLiteral("直接资金收付选择"));
    LabelTitle->hide();
    LabelDesc->setText(QStringLiteral("从下面的费用列表中勾选本次需要生成的费用"));
    PanelFoot->hide();

    auto* layout = new QVBoxLayout(body());
    auto* bar = new QHBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("全选"), body());
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    cbbPosType = new ValueCombo(body());
    cbbPosType->setObjectName(QStringLiteral("cbbPosType"));
    cbbPosType->addItemValue(QStringLiteral("收付类别"), QStringLiteral("L_LBMX"));
    cbbPosType->addItemValue(QStringLiteral("摘要"), QStringLiteral("VC_ZY"));
    cbSFLB = new ValueCombo(body());
    cbSFLB->setObjectName(QStringLiteral("cbSFLB"));
    edtCodePos = new QLineEdit(body());
    edtCodePos->setObjectName(QStringLiteral("edtCodePos"));
    edtCodePos->setMaxLength(64);
    edtCodePos->hide();
    btnzls = mainFlowButton(body());
    cbzt = new BookCombo(body());
    cbzt->setObjectName(QStringLiteral("cbzt"));
    cbzt->setBookType(QStringLiteral("用户账套"));
    cbzt->setMultiSelect(true);
    cbzt->hide();
    bar->addWidget(CheckBox1);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("过滤"), body()));
    bar->addWidget(cbbPosType);
    bar->addWidget(cbSFLB, 1);
    bar->addWidget(edtCodePos, 1);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("＊资金参与主流水"), body()));
    bar->addWidget(btnzls);
    bar->addStretch();
    layout->addLayout(bar);

    ListFrame1 = new TBaseListFrame(body());
    ListFrame1->setObjectName(QStringLiteral("ListFrame1"));
    ADODS_bjz = new DataSet(this);
    applyColumns(ListFrame1->DBGridEh1, SubjectColumns);
    ListFrame1->DBGridEh1->findColumn(u"XZ")->setCheckBox(true);
    ListFrame1->DBGridEh1->findColumn(u"EN_JE")->setReadOnly(false);
    ListFrame1->DBGridEh1->setEditable(true);
    ListFrame1->fillColumnDictionary(QStringLiteral("l_ztbh"), QStringLiteral("用户账套"));
    ListFrame1->setSortEnabled(true);
    for (QAction* hidden :
         {ListFrame1->NacAdd, ListFrame1->NacEdit, ListFrame1->NacDel, ListFrame1->NacRefresh})
        hidden->setVisible(false);
    ListFrame1->OnRefresh = [this](DataSet*) { return ADODS_bjz; };
    layout->addWidget(ListFrame1, 1);
    ticks_ = std::make_unique<TickAll>(ADODS_bjz, CheckBox1);

    auto* foot = new QHBoxLayout;
    BtnOk = new QPushButton(QStringLiteral("确定"), body());
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    btnClose = new QPushButton(QStringLiteral("取消"), body());
    btnClose->setObjectName(QStringLiteral("btnClose"));
    foot->addStretch();
    foot->addWidget(BtnOk);
    foot->addWidget(btnClose);
    layout->addLayout(foot);
    resize(1003, 591);

    connect(ListFrame1->DBGridEh1, &DataGrid::cellPressed, this,
            [this](int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers) {
                const GridColumn* clicked = ListFrame1->DBGridEh1->column(column);
                if (button == Qt::LeftButton && row >= 0 && clicked
                    && clicked->fieldName().compare(u"XZ", Qt::CaseInsensitive) == 0)
                    ticks_->toggle(row);
            });
    // The title 选择 ticks or clears every row; the other titles sort.
    ListFrame1->OnTitleClick = [this](int column) {
        const GridColumn* clicked = ListFrame1->DBGridEh1->column(column);
        if (!clicked || clicked->fieldName().compare(u"XZ", Qt::CaseInsensitive) != 0) return false;
        if (!ADODS_bjz->isEmpty()) ticks_->setAll(ticks_->count() != ADODS_bjz->recordCount());
        return true;
    };
    connect(ADODS_bjz, &DataSet::valueChanged, this, [this](int row, int field) {
        const RecordSetPtr records = ADODS_bjz->recordSet();
        if (!records || records->field(field).name.compare(u"EN_JE", Qt::CaseInsensitive) != 0) return;
        if (!storing_) amountStored(row);
        keepAmount(row);
    });
    connect(cbbPosType, &ValueCombo::changed, this, &TRczjsf_ZjzjsfAddForm::cbbPosTypeChange);
    connect(cbSFLB, &ValueCombo::changed, this,
            [this] { applyFilter(cbSFLB->value(), cbbPosType->value()); });
    connect(edtCodePos, &QLineEdit::textChanged, this,
            [this](const QString& text) { applyFilter(text, cbbPosType->value()); });
    connect(btnzls, &QToolButton::clicked, this, &TRczjsf_ZjzjsfAddForm::btnzlsClick);
    connect(BtnOk, &QPushButton::clicked, this, &TRczjsf_ZjzjsfAddForm::BtnOkClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TRczjsf_ZjzjsfAddForm::~TRczjsf_ZjzjsfAddForm() = default;

void TRczjsf_ZjzjsfAddForm::loadSubjects() {
    const CallResult result = invoke(QStringLiteral("OtherFee_JZKM_List"),
                                     Xml(QStringLiteral("Param"))
                                         .set(u"FundID", cbzt->value())
                                         .set(u"PZRQ", voucherDate)
                                         .set(u"Ywlb", sourceType),
                                     QStringLiteral("获取结转类型下的未结转科目列表"), MsgWarning);
    if (!result.ok() || !result.records) return;
    all_ = result.records;
    ADODS_bjz->setRecordSet(std::make_shared<RecordSet>(*all_));
    ADODS_bjz->setDisplayFormat(u"EN_JE", QStringLiteral(",##0.00"));
    ListFrame1->DBGridEh1->setEditable(!ADODS_bjz->isEmpty());
    ListFrame1->Refresh();
    ticks_->reset();
}

void TRczjsf_ZjzjsfAddForm::loadCategories() {
    cbSFLB->clear();
    const CallResult result =
        invoke(QStringLiteral("OtherFee_JZKM_SFLBList"),
               Xml(QStringLiteral("Param")).set(u"FundID", cbzt->value()).set(u"Ywlb", sourceType),
               QStringLiteral("结转类型未结转科目收付类别列表"), MsgWarning);
    GridColumn* column = ListFrame1->DBGridEh1->findColumn(u"L_LBMX");
    QStringList keys, captions;
    if (result.ok() && result.rowCount() > 0) {
        cbSFLB->addItemValue(QStringLiteral("全部"), QStringLiteral("-99"));
        for (int row = 0; row < result.records->rowCount(); ++row) {
            const QString code = result.records->value(row, u"l_lbmx").toString();
            const QString caption = code + u'_' + result.records->value(row, u"vc_item_name").toString();
            cbSFLB->addItemValue(caption, code);
            keys << code;
            captions << caption;
        }
    }
    column->setKeyList(keys, captions);
    column->setVisible(!keys.isEmpty());
    cbSFLB->setCurrentIndex(cbSFLB->indexOfValue(QStringLiteral("-99")));
}

void TRczjsf_ZjzjsfAddForm::cbbPosTypeChange() {
    const bool memo = cbbPosType->value() == u"VC_ZY";
    cbSFLB->setVisible(!memo);
    edtCodePos->setVisible(memo);
    if (memo) {
        const QSignalBlocker quiet(edtCodePos);
        edtCodePos->clear();
        applyFilter(QString(), cbbPosType->value());
    } else {
        cbSFLB->setCurrentIndex(cbSFLB->indexOfValue(QStringLiteral("-99")));
        applyFilter(QStringLiteral("-99"), cbbPosType->value());
    }
}

void TRczjsf_ZjzjsfAddForm::applyFilter(const QString& text, const QString& field) {
    if (!all_) return;
    // Every tick goes, also on the rows the filter now hides; the text is matched literally.
    ADODS_bjz->setRecordSet(std::make_shared<RecordSet>(*all_));
    ADODS_bjz->setDisplayFormat(u"EN_JE", QStringLiteral(",##0.00"));
    const QString wanted = text.trimmed();
    if (!wanted.isEmpty() && wanted != u"-99") {
        std::vector<bool> keep;
        const bool category = field == u"L_LBMX";
        for (int row = 0; row < ADODS_bjz->recordCount(); ++row) {
            const QString value = ADODS_bjz->value(row, field).toString();
            keep.push_back(category ? value == wanted : value.contains(wanted, Qt::CaseInsensitive));
        }
        ADODS_bjz->retainRows(keep);
    }
    ListFrame1->Refresh();
    ticks_->reset();
}

void TRczjsf_ZjzjsfAddForm::amountStored(int row) {
    const Value amount = ADODS_bjz->value(row, u"EN_JE");
    if (amount.isNull() || amount.toDecimal().isZero()) {
        msgBox(u"请输入第" + QString::number(row + 1) + u"行的金额值", QStringLiteral("提示"), MsgWarning);
        return;
    }
    if (amount.toDecimal() > AmountCap || -amount.toDecimal() > AmountCap) {
        msgBox(QStringLiteral("输入金额超过了最大值，请重新输入"), QStringLiteral("提示"), MsgWarning);
        const QScopedValueRollback guard(storing_, true);
        ADODS_bjz->setValue(row, u"EN_JE", Value(Decimal()));
    }
    ticks_->tick(row);
}

void TRczjsf_ZjzjsfAddForm::keepAmount(int row) {
    const Value id = ADODS_bjz->value(row, u"l_ID");
    for (int source = 0; all_ && source < all_->rowCount(); ++source)
        if (all_->value(source, u"l_ID") == id) {
            all_->setValue(source, all_->fieldIndex(u"EN_JE"), ADODS_bjz->value(row, u"EN_JE"));
            return;
        }
}

void TRczjsf_ZjzjsfAddForm::btnzlsClick() {
    MainFlowChoice choice;
    if (!SelectZjcyzlsxj(cbzt->value(), dateToText(GetDefaultBizDate()), choice, linkId, true)) return;
    cbzt->setValue(choice.ztbh);
    linkId = choice.flowId;
}

void TRczjsf_ZjzjsfAddForm::BtnOkClick() {
    // The amount still being typed counts.
    if (!ListFrame1->DBGridEh1->commitEditor()) return;
    if (linkId <= 0) {
        msgBox(QStringLiteral("请选择资金参与主流水"), QStringLiteral("提示"), MsgWarning);
        btnzls->setFocus(Qt::OtherFocusReason); // Space opens the picker
        return;
    }
    Xml params(QStringLiteral("Param"));
    params.set(u"PZRQ", voucherDate)
        .set(u"Yerq", QString())
        .set(u"Ywlb", QStringLiteral("3110"))
        .set(u"lzqkvglbh", linkId);
    int ticked = 0;
    for (int row = 0; row < ADODS_bjz->recordCount(); ++row) {
        if (!ticks_->ticked(row)) continue;
        const Value amount = ADODS_bjz->value(row, u"en_je");
        if (amount.isNull() || amount.toDecimal().isZero()) {
            msgBox(u"第" + QString::number(row + 1) + u"行记录请输入金额", QStringLiteral("提示"),
                   MsgInformation);
            return;
        }
        ++ticked;
        params.add(Xml(QStringLiteral("Item"))
                       .set(u"ztbh", ADODS_bjz->value(row, u"L_ZTBH"))
                       .set(u"bh", ADODS_bjz->value(row, u"l_ID"))
                       .set(u"je", amount.toDecimal()));
    }
    if (ticked == 0) {
        msgBox(QStringLiteral("请选择科目"), QStringLiteral("提示"), MsgInformation);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Called raw, as the wait cursor must be gone before a refusal is shown.
    const Reply reply = gateway::call(QStringLiteral("OtherFee_QSKJZ_Add_Yth"), params.text());
    QApplication::restoreOverrideCursor();
    if (reply.failed()) {
        msgBox(reply.error, QStringLiteral("添加科目"), MsgWarning);
        return;
    }
    accept();
}

bool AddRczjsfZjzjsf(const QString& ztbh, const QString& pzrq, NodeId&, const QString& ywlb, int flowId) {
    TRczjsf_ZjzjsfAddForm form(QApplication::activeWindow());
    form.voucherDate = pzrq;
    form.cbzt->setValue(ztbh);
    form.sourceType = ywlb;
    form.linkId = flowId;
    form.loadSubjects();
    form.cbbPosType->setCurrentIndex(0);
    form.loadCategories();
    return form.exec() == QDialog::Accepted;
}

} // namespace tdc
