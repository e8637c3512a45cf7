/*
 * Fetches what an edit dialog starts from, a single record or the list of fund accounts, and fits
 * an amount edit to the stored number.
 */
#include "dialog_records.h"

#include "platform/amount_edit.h"
#include "platform/message_box.h"
#include "platform/value_combo.h"

namespace tdc {

RecordSetPtr loadRecordToEdit(const QString& method, const Xml& params, const QString& caption) {
    return queryRecord(method, params, caption, QStringLiteral("未找到该记录，可能已被删除"));
}

bool fillFundAccounts(ValueCombo* combo, const QString& ztbh) {
    combo->clear();
    const CallResult accounts =
        invoke(QStringLiteral("AccountCode_List"), Xml(QStringLiteral("param")).set(u"ztbh", ztbh),
               QStringLiteral("获取资金账号信息"));
    // The combo was cleared before the call, so a failure leaves no accounts of the previous set.
    if (!accounts.ok()) return false;
    for (int row = 0; row < accounts.rowCount(); ++row) {
        const QString account = accounts.records->value(row, u"vc_zh").toString();
        combo->addItemValue(account + u' ' + accounts.records->value(row, u"vc_mc").toString(), account);
    }
    combo->fitToItems();
    return true;
}

void loadStoredAmount(AmountEdit* edit, const Value& value) {
    const Decimal number = value.toDecimal().normalized();
    // A number of scale 4 widens a two-decimal edit to 4; a smaller scale leaves the edit as it
    // is.
    if (number.scale() > edit->decimals()) edit->setDecimals(number.scale());
    edit->setValue(number);
}

} // namespace tdc
