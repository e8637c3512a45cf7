/*
 * Fetches the buy records a sale can be matched to, shows them in a grid and checks a sale's date
 * against later business on the chosen record. Loading and showing are two steps: LoadBuyRecords
 * only stores the reply, and applyViewFilter then puts a copy of it into the grid, so a caller
 * runs them in that order. checkLaterBusiness wraps GetLaterBusinessDate and turns its answer into
 * a yes or no.
 */
#include "buy_record_pane.h"

#include "platform/gateway_client.h"
#include "platform/message_box.h"

namespace tdc {

TMrjlPane::TMrjlPane(QWidget* parent) : TBaseListFrame(parent) {
    setObjectName(QStringLiteral("MrjlFrame"));
    ADODataSet1 = new DataSet(this);
    ADODataSet1->setObjectName(QStringLiteral("ADODataSet1"));
    setLookField(QStringLiteral("l_id"));
    // A plain grid: the dialog loads it, the operator only moves the current row.
    OnRefresh = [this](DataSet*) { return ADODataSet1; };
    acRefresh->setVisible(false);
    acFind->setVisible(false);
}

void TMrjlPane::LoadBuyRecords(const QString& ztbh, const QString& zqnm, QDate businessDate,
                               const QString& caption) {
    fillColumnDictionary(QStringLiteral("l_ztbh"), QStringLiteral("用户账套"));
    const CallResult result = invoke(QStringLiteral("LccpMm_Mrjl_List"),
                                     Xml(QStringLiteral("param"))
                                         .set(u"ztbh", ztbh)
                                         .set(u"zqnm", zqnm)
                                         .set(u"vc_date", dateToText(businessDate)),
                                     caption);
    // A failed call stores null, which the next applyViewFilter passes on to the grid's data set
    // in place of the former rows.
    loaded_ = result.ok() ? result.records : nullptr;
    if (loaded_ && loaded_->rowCount() > 0)
        ADODataSet1->setDisplayFormat(u"en_je", QStringLiteral("#,##0.00###"));
}

void TMrjlPane::applyViewFilter(bool showMatchedOnly, int matched) {
    // The filter works on a copy of the loaded rows, so switching it keeps every record.
    auto rows = loaded_ ? std::make_shared<RecordSet>(*loaded_) : nullptr;
    ADODataSet1->setRecordSet(rows);
    // A match of 0 means none is known yet, so the filter is skipped and the rows all stay
    // visible.
    if (rows && showMatchedOnly && matched != 0) {
        std::vector<bool> keep(size_t(rows->rowCount()));
        for (int row = 0; row < rows->rowCount(); ++row)
            keep[size_t(row)] = rows->value(row, u"l_id").toInt() == matched;
        ADODataSet1->retainRows(keep);
    }
    Refresh();
    if (showAllFields_) {
        addFieldColumns(this);
        fillColumnDictionary(QStringLiteral("l_ztbh"), QStringLiteral("用户账套"));
    }
}

void addFieldColumns(TBaseListFrame* frame) {
    const DataSet* data = frame->dataSet();
    if (!data || !data->recordSet()) return;
    for (const Field& field : data->recordSet()->fields())
        if (!frame->FindColumn(field.name, false)) frame->DBGridEh1->addColumn(field.name, field.name, 100);
}

// Reads the grid as filtered, so with only the matched record shown the result is that record's
// number.
int TMrjlPane::currentBuyRecord() const {
    return ADODataSet1->isEmpty() ? 0 : int(ADODataSet1->fieldValue(u"l_id").toInt());
}

std::optional<LaterBusiness> GetLaterBusinessDate(int itemNumber, int matchedBuyRecord,
                                                  const QString& caption) {
    const CallResult result = invoke(
        QStringLiteral("Lccp_GetZdrq"),
        Xml(QStringLiteral("param")).set(u"xmtzbh", itemNumber).set(u"xmtzglbh", matchedBuyRecord), caption);
    // A reply without rows counts as a check that could not be made, just like a failed call.
    if (!result.ok() || result.rowCount() == 0) return std::nullopt;
    const Value name = result.first(u"vc_ywmc");
    return LaterBusiness{result.first(u"MAXDATE").toDate(),
                         name.isNull() ? result.first(u"l_ywlb").toString() : name.toString()};
}

bool checkLaterBusiness(int itemNumber, int matchedBuyRecord, QDate businessDate, QWidget* datePicker,
                        const QString& caption) {
    const auto later = GetLaterBusinessDate(itemNumber, matchedBuyRecord, caption);
    if (!later) return false;
    // Equal dates pass: with the latest business on 10 March, a sale on 10 March is accepted and
    // one on 9 March is refused.
    if (businessDate >= later->date) return true;
    msgBox(u"当前业务日期之后存在其他【" + later->name + u"】[" + dateToText(later->date)
               + u"]的业务，请先删除该流水",
           QStringLiteral("提示"), MsgWarning);
    if (datePicker) datePicker->setFocus();
    return false;
}

} // namespace tdc
