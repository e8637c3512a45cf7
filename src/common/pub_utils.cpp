/*
 * Wraps gateway calls and entry points of shared libraries in plain functions for the dialogs and
 * lists. Most of them have a fixed answer for the case that the service or library gives none: a
 * default value, the local clock, an empty list or false. Library entries are looked up on every
 * call and checked for null before use. The parameter readers build on each other, from
 * QueryAccountSysParam, which also reports the status, to ReadAccountSysParamInt, which yields a
 * number.
 */
#include "pub_utils.h"

#include "common/colour_block.h"
#include "platform/gateway_client.h"
#include "platform/library_loader.h"
#include "platform/message_box.h"
#include "platform/service_entries.h"
#include "platform/settings.h"

#include <QSettings>

namespace tdc {

int QueryAccountSysParam(int fundId, const QString& name, const QString& defaultValue, QString& value) {
    // The default goes in before the call, so `value` is usable whatever the status: a failed call
    // or an empty result leaves it there. Otherwise the first field of the first row replaces it.
    value = defaultValue;
    const auto params = Xml(QStringLiteral("Param"))
                            .set(u"FundID", fundId)
                            .set(u"Param", name.toUpper())
                            .set(u"Default", defaultValue)
                            .set(u"Desc", QString());
    const CallResult result =
        invoke(QStringLiteral("Get_Account_SysParam"), params, QStringLiteral("获取参数"));
    if (!result.ok() || !result.records) return result.status;
    if (result.records->rowCount() > 0 && result.records->fieldCount() > 0)
        value = result.records->value(0, 0).toString();
    return result.status;
}

QString ReadAccountSysParam(int fundId, const QString& name, const QString& defaultValue) {
    QString value;
    QueryAccountSysParam(fundId, name, defaultValue, value);
    return value;
}

// Two defaults act at different points. defaultValue stands in for a missing parameter, while
// fallback is used when the text found is no integer: " 3 " gives 3, "abc" gives fallback.
int ReadAccountSysParamInt(int fundId, const QString& name, const QString& defaultValue, int fallback) {
    bool ok = false;
    const int value = ReadAccountSysParam(fundId, name, defaultValue).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QDateTime DatabaseDate() {
    if (auto entry =
            reinterpret_cast<GetDatabaseDateEntry>(libraryEntry(CommonServicesLibrary, "GetDatabaseDate"))) {
        QDateTime result;
        // A valid date counts only together with a positive return; in every other case the
        // workstation's clock answers.
        if (entry(&result) > 0 && result.isValid()) return result;
    }
    return QDateTime::currentDateTime();
}

QDate GetDefaultBizDate() {
    const QSettings host(hostIniFilename(), QSettings::IniFormat);
    bool ok = false;
    int step = host.value(QStringLiteral("SysInfo/AccountDateStep")).toInt(&ok);
    // A missing or non-numeric setting counts as no shift. A step of -1 makes the default the day
    // before the database's date.
    if (!ok) step = 0;
    return DatabaseDate().date().addDays(step);
}

int FillDictItemsEx(const QString& dictName, QStringList* keys, QStringList* captions,
                    std::optional<bool> prefixKeys, bool addAll) {
    auto entry = reinterpret_cast<FillDictionaryToItemsEntry>(
        libraryEntry(CommonServicesLibrary, "FillDictionaryToItems"));
    // Without the library the output lists are not touched, so they keep what the caller had in
    // them.
    if (!entry) return 0;
    QStringList k, c;
    const int n = entry(&dictName, &k, &c);
    if (n > 0) {
        static const QStringList accountDictionaries{QStringLiteral("用户账套"), QStringLiteral("基金账套"),
                                                     QStringLiteral("管理账套")};
        // When the caller leaves prefixKeys open, only the three account dictionaries get the key
        // in front: key 12 and caption A become 12_A. The loop stops at the shorter list.
        if (prefixKeys.value_or(accountDictionaries.contains(dictName)))
            for (qsizetype i = 0; i < c.size() && i < k.size(); ++i)
                c[i] = k[i] + u'_' + c[i];
        // The entry for all is added after the prefixing, so its caption stays plain, and only
        // when there are at least two items to choose from. The returned n does not count it.
        if (addAll && n > 1) {
            k.prepend(QStringLiteral("0"));
            c.prepend(QStringLiteral("<全部>"));
        }
    }
    if (keys) *keys = k;
    if (captions) *captions = c;
    return n;
}

int FillDictItems(const QString& dictName, QStringList* keys, QStringList* captions) {
    return FillDictItemsEx(dictName, keys, captions, std::nullopt, false);
}

QString stockCaption(const QString& code, const QString& name, const QString& market) {
    // The code is padded to eight characters, so a six-character code is followed by two blanks; a
    // longer one is kept whole.
    return code.leftJustified(8, u' ') + name + market;
}

int FillStockList(const QString& zqlb, const QString& sclb, QStringList* values, QStringList* captions) {
    // Both lists are emptied first, so a failed query leaves them empty. Afterwards entry i of one
    // belongs to entry i of the other.
    if (values) values->clear();
    if (captions) captions->clear();
    const auto records = query(QStringLiteral("Stock_List"),
                               Xml(QStringLiteral("param")).set(u"ZQLB", zqlb).set(u"SCLB", sclb),
                               QStringLiteral("获取证券列表"));
    if (!records) return 0;
    for (int row = 0; row < records->rowCount(); ++row) {
        const QString isin = records->value(row, u"vc_isin").toString();
        // The ISIN is preferred as the code, and vc_zqdm serves when it is empty.
        const QString code = isin.isEmpty() ? records->value(row, u"vc_zqdm").toString() : isin;
        const Value market = records->value(row, u"vc_scbm");
        QString marketText;
        // A market code from the row wins. Only when it is null does l_sclb decide: 1 gives (SH),
        // and a value other than 1 to 3 is shown as it is, in brackets.
        if (!market.isNull()) {
            marketText = u'(' + market.toString() + u')';
        } else {
            const Value sclbValue = records->value(row, u"l_sclb");
            const long long kind = sclbValue.toInt();
            marketText = kind == 1   ? QStringLiteral("(SH)")
                         : kind == 2 ? QStringLiteral("(SZ)")
                         : kind == 3 ? QStringLiteral("(YH)")
                                     : u'(' + sclbValue.toString() + u')';
        }
        if (values) values->append(records->value(row, u"l_zqnm").toString());
        if (captions)
            captions->append(stockCaption(code, records->value(row, u"vc_zqmc").toString(), marketText));
    }
    return records->rowCount();
}

QDate GetTradeDayOffset(const QString& fundId, const QString& marketType, int calcWay, QDate date,
                        int offset) {
    const auto params = Xml(QStringLiteral("Param"))
                            .set(u"FundID", fundId)
                            .set(u"MarketType", marketType)
                            .set(u"Date", daySerial(date))
                            .set(u"CalcWay", calcWay)
                            .set(u"Offset", offset);
    const auto result =
        invoke(QStringLiteral("Get_TradeDays"), params, QStringLiteral("获取指定日期偏移后的交易日"));
    const QDate day = result.ok() ? result.first(u"D_DATE").toDate() : QDate();
    // When no valid day comes back the result is the workstation's current date, not the `date`
    // passed in.
    return day.isValid() ? day : QDate::currentDate();
}

bool SelectCounterparty(QString& id, QString& name, const QString& partyKind, bool allowAdd, int partyType) {
    auto entry = reinterpret_cast<SelectCounterpartyFormEntry>(
        libraryEntry(CommonServicesLibrary, "SelectCounterpartyForm"));
    if (!entry) return false;
    const QString params = Xml(QStringLiteral("Param"))
                               .set(u"ID", id)
                               .set(u"Type", partyKind)
                               .set(u"AllowAdd", allowAdd ? 1 : 0)
                               .set(u"PartyType", partyType)
                               .text();
    QString result, error;
    // A result below 1 means nothing was chosen: id and name stay unchanged, and a message appears
    // only if there is an error text. Its caption turns a kind from 1 to 5 into words, so 3 reads
    // 受益人, and shows other kinds as given.
    if (entry(nullptr, &params, &result, &error) < 1) {
        static const QStringList kinds{QStringLiteral("交易对手"), QStringLiteral("投资客户"),
                                       QStringLiteral("受益人"), QStringLiteral("发行机构"),
                                       QStringLiteral("代持方")};
        bool numeric = false;
        const int kind = partyKind.toInt(&numeric);
        if (!error.isEmpty())
            msgBox(error, u"选择" + (numeric && kind >= 1 && kind <= 5 ? kinds[kind - 1] : partyKind),
                   MsgWarning);
        return false;
    }
    const auto attributes = readAttributes(result);
    if (!attributes) return false;
    id = attributes->value(QStringLiteral("dsbh"));
    name = attributes->value(QStringLiteral("dsmc"));
    return true;
}

// The number is returned even when it is 0 or less, so the caller has to test it before using it
// as a key.
int GetPublicSeq() {
    const QString caption = QStringLiteral("获取公共序列编号");
    const CallResult next = invoke(QStringLiteral("get_publicseq"), QString(), caption);
    const int id = int(next.first(u"nextid").toInt());
    // Without a number the dependent rows would hang under 0 and the record could not be saved; a
    // refusal has told why already.
    if (id <= 0 && (next.ok() || next.error.isEmpty()))
        msgBox(QStringLiteral("未能取得新记录的编号"), caption, MsgWarning);
    return id;
}

void SkinDialog(QWidget* form, int param) {
    auto entry = reinterpret_cast<SkinDialogFormEntry>(libraryEntry(SkinLibrary, "SkinDialogForm"));
    // The form keeps its plain look unless the library is present and the global memory is mapped.
    if (entry && globalMemoryMapped()) entry(form, param);
}

} // namespace tdc
