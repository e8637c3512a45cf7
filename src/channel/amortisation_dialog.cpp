/*
 * Shows, saves and verifies a fee total that is spread over the days of a period. The entry
 * routines at the end build the dialog, set mode, recordKey and accountSetType, load the item
 * where there is one, and only then run the dialog, because loading reads those members. One
 * table, fields(), ties controls to stored columns and call parameters, and loading, saving and
 * view locking all go through it. An account set works either with debit and credit subjects or
 * with fee numbers, and feeNumbers() decides which of the two pairs of inputs counts.
 */
#include "amortisation_dialog.h"

#include "common/dialog_records.h"
#include "common/pub_utils.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"
#include "platform/value_combo.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tdc {

// ---- TYttxsetForm -------------------------------------------------------------------------

TYttxsetForm::TYttxsetForm(QWidget* parent) : FeeDialog(QStringLiteral("Label8"), parent) {
    setObjectName(QStringLiteral("TYttxsetForm"));
    setWindowTitle(QStringLiteral("预提摊销设置_新建"));
    LabelDesc->setText(QStringLiteral("维护预提摊销费用的费率信息"));
    for (QWidget* control : std::initializer_list<QWidget*>{cbZT, edtZy, dtpBegin, dtpEnd, lbl1, lbl2})
        control->setParent(body());
    // Stands in the same row as cbZT and stays hidden until loadAccountSet() swaps the two for an
    // item of accountSetType "2".
    cbZT_FZ = new ValueCombo(body());
    cbZT_FZ->setObjectName(QStringLiteral("cbZT_FZ"));
    cbZT_FZ->hide();
    cbbFylb->addItemValue(QStringLiteral("管理费"), QStringLiteral("3309"));
    cbbFylb->addItemValue(QStringLiteral("托管费"), QStringLiteral("3310"));
    cbbFylb->addItemValue(QStringLiteral("投资顾问费"), QStringLiteral("3311"));
    edtJsts = amount(body(), "edtJsts", QStringLiteral("#,##0"), 0, 4);
    cbbJtpl = valueCombo(body(), "cbbJtpl", {{"每日", "0"}, {"按账套基准日", "5"}});
    edtFy = amount(body(), "edtFy", QStringLiteral("#,##0.00;-#,##0.00"), 2, 15);
    // The range is symmetric, so a negative total can be entered. The parse results are
    // dereferenced unchecked, so both literals must stay well-formed.
    edtFy->setMaxValue(*Decimal::parse(u"999999999999.99"));
    edtFy->setMinValue(*Decimal::parse(u"-999999999999.99"));

    FormGrid grid(body());
    namedRow(grid, "Label10", QStringLiteral("选择账套"), inRow(body(), {cbZT, cbZT_FZ}));
    namedRow(grid, "Label6", QStringLiteral("＊费用摘要"), edtZy);
    namedRow(grid, "lbSgrq", QStringLiteral("开始日期"), dtpBegin);
    namedRow(grid, "Label3", QStringLiteral("结束日期"), dtpEnd);
    // Subjects and fee kind or number share these two rows, because an account set uses one pair
    // or the other; cbZTChange() switches between them.
    grid.addRow(lbl1, inRow(body(), {cbbJFKM, btnjfkm, cbbFylb}));
    grid.addRow(lbl2, inRow(body(), {cbbDfkm, btndfkm, edtFybh}));
    namedRow(grid, "lbl4", QStringLiteral("次数"), edtJsts);
    namedRow(grid, "Label1", QStringLiteral("计提频率"), cbbJtpl);
    namedRow(grid, "lbl3", QStringLiteral("费用总额(元)"), edtFy);
    grid.addStretch();

    SetControlReadOnly(cbZT, true);
    watchDates(false);
    connect(cbZT, &BookCombo::changed, this, &TYttxsetForm::cbZTChange);
    connect(BBtnOK, &QPushButton::clicked, this, &TYttxsetForm::BtnOkClick);
    // Run once by hand so that subjects and visible fields fit the initial account set before any
    // change signal arrives.
    cbZTChange();
}

// accountSetType "2" saves into the group picked in cbZT_FZ, any other type into cbZT. Saving and
// verification both ask here, so they address the same set.
QString TYttxsetForm::saveSet() const {
    return accountSetType == u"2" ? cbZT_FZ->value() : cbZT->value();
}

// Reloads what depends on the account set. With no set chosen, feeNumberMode and the subjects keep
// their earlier state and only the field visibility is refreshed.
void TYttxsetForm::cbZTChange() {
    if (cbZT->hasValue()) {
        feeNumberMode = ReadAccountSysParam(cbZT->value().toInt(), QStringLiteral("ZZPZ_LFZCYSGZJJT"),
                                            QStringLiteral("0"));
        loadSubjects(cbZT->value());
    }
    showFeeNumberFields(feeNumbers());
    if (feeNumbers()) {
        cbbFylb->setCurrentIndex(0);
        // Only a new item draws its number here. A copy goes through cbbFylbChange() in
        // loadFeeKind(), and an edit keeps the number it was loaded with.
        if (mode == FeeMode::New) edtFybh->setText(nextFeeNumber());
    }
}

// Both end days count: 1 January to 31 January is 30 days apart and gives 31, and equal dates give
// 1. An end date before the start gives 0 or less.
void TYttxsetForm::datesChanged() {
    edtJsts->setValue(Decimal(dtpBegin->date().daysTo(dtpEnd->date()) + 1));
}

// Needs mode and accountSetType set beforehand. Returns false when no record comes back, and the
// entry routines then leave without running the dialog.
bool TYttxsetForm::loadItem(const FeeRecord& record, bool allGroups) {
    const RecordSetPtr records =
        queryRecord(QStringLiteral("YTDT_Item_Yth"),
                    Xml(QStringLiteral("Param")).set(u"FundID", record.ztbh).set(u"ItemID", record.id),
                    windowTitle(), QStringLiteral("未找到该预提摊销设置，可能已被删除"));
    if (!records) return false;
    // Must be stored before loadFields(), since the account set row calls loadAccountSet(), which
    // filters the groups by it.
    allGroups_ = allGroups;
    loadFields(fields(), *records);
    if (accountSetType == u"2" && !allGroups) {
        // A group-level item follows its fund-level one: only its total, kind and number change.
        setReadOnly({edtZy, dtpBegin, dtpEnd, cbbJFKM, cbbDfkm, edtJsts, cbbJtpl});
        btnjfkm->hide();
        btndfkm->hide();
        // A copy leaves the group open to choice, while an edit stays in the group it was saved
        // in.
        if (mode == FeeMode::Edit) SetControlReadOnly(cbZT_FZ, true);
    }
    return true;
}

// Setter of the account set row. A plain set goes into cbZT; for type "2" the group list is
// fetched, filled and shown in its place.
void TYttxsetForm::loadAccountSet(const Value& stored) {
    const QString ztbh = stored.toString();
    if (accountSetType != u"2") {
        cbZT->setValue(ztbh);
        return;
    }
    // cbZT is not touched on this path, so its change handler does not load the subjects. They
    // must be in place before the later rows select the stored codes.
    loadSubjects(ztbh);
    cbZT_FZ->clear();
    const CallResult groups =
        invoke(QStringLiteral("Charge_YTDT_FZList"), Xml(QStringLiteral("param")).set(u"FundID", ztbh),
               QStringLiteral("获取分组账套信息"));
    if (groups.ok() && groups.records) {
        // An edit or copy takes only groups whose l_funcid has its lowest bit set: 3 & 1 is 1 and
        // is kept, 2 & 1 is 0 and is left out. A view takes them all.
        for (int i = 0; i < groups.records->rowCount(); ++i)
            if (allGroups_ || (groups.records->value(i, u"l_funcid").toInt() & 1))
                cbZT_FZ->addItemValue(groups.records->value(i, u"VC_NAME").toString(),
                                      groups.records->value(i, u"L_ID").toString());
        // The first group serves as the default until the stored set is selected below.
        if (cbZT_FZ->currentIndex() < 0 && cbZT_FZ->count() > 0) cbZT_FZ->setCurrentIndex(0);
    }
    cbZT_FZ->setValue(ztbh);
    cbZT->hide();
    cbZT_FZ->show();
}

// Relies on the credit subject row having run first: creditCode then holds the stored vc_dfkm,
// which in a set with fee numbers is the number itself.
void TYttxsetForm::loadFeeKind(const Value& kind) {
    if (!feeNumbers()) return;
    cbbFylb->setValue(kind.toString());
    edtFybh->setText(creditCode);
    if (mode == FeeMode::Copy) {
        cbbFylbChange();
    } else {
        // Keeps the kind and number as loaded. A copy does not set them, because it becomes a
        // record of its own.
        loadedFeeKind = cbbFylb->value();
        loadedFeeNumber = creditCode;
    }
}

// Builds the table anew on each call; its lambdas capture this, so it must not outlive the dialog.
// The row order matters when loading: account set, then subjects, then fee kind. A row may name
// different parameters for add and edit, so ItemID goes only with an edit and NEWID only with an
// add.
std::vector<Binding> TYttxsetForm::fields() {
    // Returns a setter that keeps the code in the dialog's own member as well as in the combo,
    // since loadFeeKind() reads the member later. The captured reference points at that member.
    const auto subject = [](QString& code, ValueCombo* combo) {
        return [&code, combo](const Value& stored) {
            code = stored.toString();
            combo->setValue(code);
        };
    };
    // The account set loads first: it fills the subjects and tells whether it keeps fee numbers.
    return {
        {nullptr, nullptr, {.add = "ZTLX", .edit = "ZTLX"}, [this] { return Value(accountSetType); }},
        {nullptr, nullptr, {.edit = "ItemID"}, [this] { return Value(recordKey); }},
        // A group's copy of a fund-level item keeps the fund-level item's number.
        {nullptr,
         nullptr,
         {.add = "NEWID"},
         [this] { return Value(accountSetType == u"2" ? QString::number(recordKey) : QString()); }},
        {cbZT,
         "l_ztbh",
         {.add = "FundID", .edit = "FundID"},
         [this] { return Value(saveSet()); },
         [this](const Value& set) { loadAccountSet(set); }},
        {cbZT_FZ},
        {edtZy, "vc_zy", {.add = "vc_zy", .edit = "vc_zy", .editAt = 10}},
        {dtpBegin, "d_begin", {.add = "d_begin", .edit = "d_begin"}},
        {dtpEnd, "d_end", {.add = "d_end", .edit = "d_end"}},
        {cbbJFKM,
         "vc_jfkm",
         {.add = "vc_jfkm", .edit = "vc_jfkm"},
         [this] { return Value(sentDebit()); },
         subject(debitCode, cbbJFKM)},
        {cbbDfkm,
         "vc_dfkm",
         {.add = "vc_dfkm", .edit = "vc_dfkm"},
         [this] { return Value(sentCredit()); },
         subject(creditCode, cbbDfkm)},
        {nullptr, nullptr, {.add = "l_jtfs"}, fixed(1)},
        {edtFy, "en_je", {.add = "en_je", .edit = "en_je", .editAt = 7}},
        {nullptr, nullptr, {.add = "en_jtfl", .edit = "en_jtfl", .editAt = 6}, fixed(0)},
        {edtJsts, "l_ts", {.add = "l_ts", .edit = "l_ts", .editAt = 5}, wholeNumberOf(edtJsts)},
        {cbbJtpl, "vc_jtzq", {.add = "vc_jtzq", .edit = "vc_jtzq"}},
        {nullptr, nullptr, {.add = "l_day", .edit = "l_day"}, fixed(0)},
        // After the subjects: a set that keeps fee numbers shows the kind and number instead.
        {cbbFylb,
         "l_ywlb",
         {.add = "l_ywlb", .edit = "l_ywlb"},
         [this] { return Value(sentFeeKind(QStringLiteral("3301"))); },
         [this](const Value& kind) { loadFeeKind(kind); }},
        {edtFybh}, // sent as the credit subject
        mainFlowLink(linkId, "lzqkvglbh"),
        {nullptr, nullptr, {.add = "LFZCYSGZJJT"}, [this] { return Value(feeNumberMode); }},
    };
}

bool TYttxsetForm::validate() {
    const QString caption = windowTitle();
    if (accountSetType == u"2") {
        if (!require(cbZT_FZ->hasValue(), QStringLiteral("请选择账套"), cbZT_FZ, caption, MsgWarning))
            return false;
    } else if (!require(cbZT->hasValue(), QStringLiteral("请选中账套"), cbZT, caption, MsgWarning)) {
        return false;
    }
    // The chain stops at the first failed check, so one message appears at a time. Sets with fee
    // numbers skip both subject checks. The day count is tested separately because the dates only
    // propose it.
    return require(!edtZy->text().isEmpty(), QStringLiteral("请录入『费用摘要』。"), edtZy, caption,
                   MsgWarning)
           && require(feeNumbers() || cbbJFKM->hasValue(), QStringLiteral("请录入『借方科目』。"), cbbJFKM,
                      caption, MsgWarning)
           && require(feeNumbers() || cbbDfkm->hasValue(), QStringLiteral("请录入『贷方科目』。"), cbbDfkm,
                      caption, MsgWarning)
           && require(edtJsts->value() > Decimal(), QStringLiteral("『计提天数』应大于0。"), edtJsts, caption,
                      MsgWarning);
}

void TYttxsetForm::BtnOkClick() {
    // Dropping the focus lets a field that is still being typed in finish its focus-out handling
    // before its value is read below.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    if (!require(linkId > 0, QStringLiteral("请选择资金参与主流水"), btnzls, QStringLiteral("提示"),
                 MsgWarning)
        || !require(dtpBegin->date() <= dtpEnd->date(), QStringLiteral("开始日期不能大于结束日期"), dtpBegin,
                    windowTitle(), MsgWarning))
        return;
    // A repeated fee number is only a warning: the operator may confirm and go on, or is put back
    // into the number field.
    if (feeNumbers() && !feeNumberUnique()
        && msgBox(QStringLiteral("费用编号重复,是否继续?"), windowTitle(), MsgOkCancelWarning) != IdOk) {
        edtFybh->setFocus();
        return;
    }
    if (!validate()) return;
    // Verification does not pass on the field parameters, so changes made in the controls are not
    // part of this call.
    if (mode == FeeMode::Verify || mode == FeeMode::CancelVerify) {
        if (verifyCall(mode == FeeMode::Verify, saveSet())) accept();
        return;
    }
    const bool adding = mode == FeeMode::New || mode == FeeMode::Copy;
    Xml params(QStringLiteral("param"));
    setFields(params, fields(), adding ? Saving::Add : Saving::Edit);
    const CallStatus saved = send(adding ? QStringLiteral("YTDT_Add_Yth") : QStringLiteral("YTDT_Update_YTh"),
                                  params, windowTitle());
    if (adding) {
        // The status of an add doubles as the key of the new record, which AddYttx() and
        // CopyYttx() hand back.
        newId = saved.status;
        if (saved.ok()) accept(); // stored, even with no key to stand on (status 0)
    } else if (saved.ok()) {
        accept();
    }
}

// ---- amortisation entry routines ----------------------------------------------------------

bool AddYttx(const QString& ztbh, FeeRecord& key, int flowId) {
    TYttxsetForm form(QApplication::activeWindow());
    // Set before the account set is assigned, because cbZTChange() draws a new fee number only in
    // this mode.
    form.mode = FeeMode::New;
    if (!ztbh.isEmpty()) form.cbZT->setValue(ztbh);
    form.linkId = flowId;
    const QDate start = GetDefaultBizDate();
    form.dtpBegin->setDate(start);
    form.dtpEnd->setDate(start.addYears(1));
    // The same inclusive count as in datesChanged(): 2023-01-01 to 2024-01-01 is 365 days apart
    // and gives 366.
    form.edtJsts->setValue(Decimal(start.daysTo(start.addYears(1)) + 1));
    if (!form.feeNumbers()) form.loadSubjects(form.cbZT->value());
    if (form.exec() != QDialog::Accepted) return false;
    key = {form.newId, form.cbZT->value().toInt()};
    return true;
}

bool CopyYttx(FeeRecord& pair, const QString& ztlx, int flowId) {
    TYttxsetForm form(QApplication::activeWindow());
    form.mode = FeeMode::Copy;
    // The key of the source item. It loads the fields, and for accountSetType "2" it is also sent
    // as NEWID when the copy is saved.
    form.recordKey = pair.id;
    form.linkId = flowId;
    form.setWindowTitle(QStringLiteral("预提摊销设置_复制"));
    form.accountSetType = ztlx;
    if (!form.loadItem(pair, false)) return false;
    if (form.exec() != QDialog::Accepted) return false;
    pair = {form.newId, form.cbZT->value().toInt()};
    return true;
}

bool EditYttx(const FeeRecord& pair, const QString& ztlx) {
    TYttxsetForm form(QApplication::activeWindow());
    form.mode = FeeMode::Edit;
    form.recordKey = pair.id;
    // Set before loading, since loadItem() uses the window title as the caption of its messages.
    form.setWindowTitle(QStringLiteral("预提摊销设置_编辑"));
    form.accountSetType = ztlx;
    form.setReadOnly({form.cbZT, form.cbZT_FZ});
    if (!form.loadItem(pair, false)) return false;
    return form.exec() == QDialog::Accepted;
}

bool OpenYttx(const FeeRecord& pair, const QString& ztlx, const QString& action) {
    TYttxsetForm form(QApplication::activeWindow());
    form.mode = FeeMode::Edit;
    form.recordKey = pair.id;
    form.accountSetType = ztlx;
    form.cbZT->setEntryID(0);
    form.BBtnCancel->setText(QStringLiteral("关闭"));
    // Asks for all groups, so that an item in a group closed to saving still shows its account
    // set.
    if (!form.loadItem(pair, true)) return false;
    form.setWindowTitle(QStringLiteral("预提摊销设置_查看"));
    // Locks after loading and takes the controls from the same table, so a control added to
    // fields() is covered here as well.
    form.setReadOnly(viewedControls(form.fields()));
    return form.showRecord("预提摊销设置", action);
}

} // namespace tdc
