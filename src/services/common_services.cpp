// The common-services library: dictionaries, the database date and the counterparty picker,
// all answered through the business-method gateway beside it.

#include "platform/gateway_client.h"
#include "platform/service_entries.h"
#include "services/counterparty_picker.h"

#include <QTime>

// Each entry point reports its outcome through its int result and writes to the caller's pointers.
// The two lookups make one gateway call and return 0 when nothing usable comes back. The picker
// entry parses its parameter XML, loads a dialog, runs it modally and returns the choice as XML:
// -1 is an error, 0 a cancel, 1 a choice.
#define TDC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Kind numbers 1 to 5 map to entries 0 to 4, so order and length must agree with the range check
// in SelectCounterpartyForm.
const QStringList& kindNames() {
    static const QStringList names{QStringLiteral("交易对手"), QStringLiteral("投资客户"),
                                   QStringLiteral("受益人"), QStringLiteral("发行机构"),
                                   QStringLiteral("代持方")};
    return names;
}

} // namespace

// Both lists stay parallel, one entry per record, and either may be null. A failed call returns 0
// and leaves them untouched; an empty dictionary also returns 0 but clears them.
TDC_EXPORT int FillDictionaryToItems(const QString* dictionaryName, QStringList* keys,
                                     QStringList* captions) {
    if (!dictionaryName) return 0;
    const tdc::Reply reply =
        tdc::gateway::call(QStringLiteral("Dictionary_List"),
                           tdc::Xml(QStringLiteral("Param")).set(u"Name", *dictionaryName).text());
    const auto records = reply.failed() ? nullptr : reply.records();
    if (!records) return 0;
    if (keys) keys->clear();
    if (captions) captions->clear();
    for (int row = 0; row < records->rowCount(); ++row) {
        if (keys) keys->append(records->value(row, u"VC_KEY").toString());
        if (captions) captions->append(records->value(row, u"VC_CAPTION").toString());
    }
    return records->rowCount();
}

TDC_EXPORT int GetDatabaseDate(QDateTime* result) {
    const tdc::Reply reply = tdc::gateway::call(QStringLiteral("Database_Date"), QString());
    const auto records = reply.failed() ? nullptr : reply.records();
    if (!records || records->rowCount() == 0 || !result) return 0;
    const QDate date = records->value(0, u"D_DATE").toDate();
    if (!date.isValid()) return 0;
    // Time text that does not parse becomes midnight; an invalid date has already ended the call
    // with 0.
    const QTime time = QTime::fromString(records->value(0, u"VC_TIME").toString(), u"HH:mm:ss");
    *result = QDateTime(date, time.isValid() ? time : QTime(0, 0));
    return 1;
}

TDC_EXPORT int SelectCounterpartyForm(QWidget* owner, const QString* params, QString* result,
                                      QString* error) {
    const auto attributes = params ? tdc::readAttributes(*params) : std::nullopt;
    if (!attributes) {
        if (error) *error = QStringLiteral("选择对手方的参数格式错误");
        return -1;
    }
    // readAttributes lower-cases attribute names, so the keys looked up here must be lower case.
    const QString kind = attributes->value(QStringLiteral("type"));
    bool numeric = false;
    const int kindNumber = kind.toInt(&numeric);
    // "3" picks entry 2 of the names, while "7" or text that is no number becomes the title as
    // sent. The picker still gets the raw kind for its gateway calls.
    const QString kindName =
        numeric && kindNumber >= 1 && kindNumber <= 5 ? kindNames()[kindNumber - 1] : kind;
    tdc::CounterpartyPicker picker(kind, kindName, attributes->value(QStringLiteral("allowadd")) == u"1",
                                   owner);
    QString loadError;
    if (!picker.load(QString(), &loadError)) {
        if (error) *error = loadError;
        return -1;
    }
    // Must follow load(), because it searches the rows already in the model.
    picker.preselect(attributes->value(QStringLiteral("id")));
    if (picker.exec() != QDialog::Accepted) return 0;
    if (result)
        *result = tdc::Xml(QStringLiteral("Result"))
                      .set(u"dsbh", picker.chosenId())
                      .set(u"dsmc", picker.chosenName())
                      .text();
    return 1;
}
