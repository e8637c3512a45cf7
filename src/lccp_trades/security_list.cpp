/*
 * Asks the gateway for the securities of an income type and splits each row into an inner number
 * and a caption, so that entry i of one list belongs to entry i of the other.
 */
#include "security_list.h"

#include "platform/gateway_client.h"

namespace tdc {

QString lccpSecurityCaption(const QString& code, const QString& name, std::optional<long long> market) {
    // Pads but never cuts: a five-character code gets two spaces, while one of seven or more runs
    // straight into the name.
    QString caption = code.leftJustified(7, u' ') + name;
    if (!market) return caption;
    switch (*market) {
    case 1:
        return caption + u"(SH)";
    case 2:
        return caption + u"(SZ)";
    case 3:
        return caption + u"(YH)";
    default:
        return caption + u'(' + QString::number(*market) + u')';
    }
}

int FillLccpSecurityItems(QStringList* values, QStringList* captions, const QString& sylb) {
    // Cleared before the call, so a failed read leaves empty lists and not the previous type's
    // products.
    if (values) values->clear();
    if (captions) captions->clear();
    // The list's caption is the one operators know from the payment dialogs, whoever asks.
    const CallResult result =
        invoke(QStringLiteral("LccpZqxx_CBB"), Xml(QStringLiteral("Param")).set(u"sylb", sylb),
               QStringLiteral("获取认购申请缴款列表"));
    if (!result.ok() || !result.records) return 0;
    const RecordSet& rows = *result.records;
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (values) *values << rows.value(row, u"l_zqnm").toString();
        const Value market = rows.value(row, u"l_sclb");
        if (captions)
            *captions << lccpSecurityCaption(rows.value(row, u"vc_zqdm").toString(),
                                             rows.value(row, u"vc_zqmc").toString(),
                                             market.isNull() ? std::nullopt : std::optional(market.toInt()));
    }
    return rows.rowCount();
}

} // namespace tdc
