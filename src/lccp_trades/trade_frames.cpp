/*
 * Builds the eight wealth-product trade lists from data instead of eight sets of logic. A column
 * table and a kind record describe each list: its server methods, wording, and the routines that
 * add, edit, open and copy a trade. One frame class does the work: its base gets the list part of
 * the record, while addRecord, copyRecord and shown go through the record's callbacks and flags.
 * The callbacks receive the frame itself, so they read its account set and main flow when the
 * operator acts. The small form classes choose a record, and the factory functions at the end
 * create those forms and hand on the parameter callback.
 */
#include "trade_frames.h"

#include "lccp_trades/buy_sell_dialog.h"
#include "lccp_trades/confirmation_dialogs.h"
#include "lccp_trades/copy_to_menu.h"
#include "lccp_trades/payment_dialogs.h"
#include "lccp_trades/redemption_dialog.h"
#include "platform/gateway_client.h"

namespace tdc {

namespace {

// Groups thousands and keeps two decimals, so 1234.5 reads 1,234.50.
constexpr const char* Money = "#,##0.00";
// Code and caption pairs split by semicolons: a stored 1 reads 手动 and a stored 2 reads 自动.
constexpr const char* Handling = "1=手动;2=自动";

// The first entry has no caption and zero width: it brings the record's key into the row without
// showing it, and it is the field that BuySellList names as its lookField. The counterparty column
// must keep the name vc_jyds, because fillCounterpartyLookup finds it by that name.
const ColumnSpec BuySellColumns[] = {
    {"l_bh", "", 0, Align::Default, "", "", true},
    {"l_ztbh", "账套", 200, Align::Left},
    {"d_rq", "交易日期", 80, Align::Center},
    {"vc_zqjc", "证券名称", 120},
    {"vc_zqdm", "证券代码", 80},
    {"jyfx", "交易方向", 60},
    {"en_sl", "成交数量", 120, Align::Default, Money},
    {"en_je", "成交金额", 120, Align::Default, Money},
    {"en_sxf", "手续费", 120, Align::Default, Money},
    {"en_qsje", "清算金额", 120, Align::Default, Money},
    {"qssd", "清算速度", 80, Align::Center},
    {"d_jsrq", "结算日期", 80},
    {"vc_jyds", "交易对手", 80},
    {"l_clbz", "处理标志", 80, Align::Center, "", Handling},
    {"vc_llr", "修改人", 80, Align::Left},
};

// Expands to five whole entries, so it stands in a table without braces of its own. The key field
// and the caption of d_rq are what vary: LEAD("l_id", "认购日期") gives a captionless l_id column and
// heads d_rq with 认购日期. A change here reaches each table below that starts with it.
#define LEAD(key, date)                                                                                      \
    {key, "", 0, Align::Default, "", "", true}, {"l_ztbh", "账套", 200, Align::Left},                        \
        {"d_rq", date, 80, Align::Center}, {"vc_zqjc", "证券名称", 120}, {                                   \
        "vc_zqdm", "证券代码", 80                                                                            \
    }
// A single entry, kept apart from LEAD because the redemption table goes without the market
// column.
#define MARKET                                                                                               \
    { "l_sclb", "交易市场", 80, Align::Center }
// Two entries that close a table. The text refers to Handling, so that constant must be visible
// wherever the macro is used.
#define TAIL                                                                                                 \
    {"l_clbz", "处理标志", 80, Align::Center, "", Handling}, {                                               \
        "vc_llr", "修改人", 80, Align::Left                                                                  \
    }

// This table shows vc_jyds, so its list record switches counterpartyLookup on; without that the
// column would show bare codes.
const ColumnSpec SubscriptionPaymentColumns[] = {LEAD("l_id", "认购日期"),
                                                 MARKET,
                                                 {"en_cjje", "认购金额", 120, Align::Default, Money},
                                                 {"en_cjfy", "认购费用", 120, Align::Default, Money},
                                                 {"en_qsje", "清算金额", 120, Align::Default, Money},
                                                 {"vc_bfzh", "资金账户", 120},
                                                 {"vc_jsbz", "结算币种", 80, Align::Center},
                                                 {"vc_jyds", "交易对手", 80},
                                                 TAIL};
// The unit value has four decimals where the amounts have two: 1.0235 must not read as 1.02. The
// amount en_cjje is not among these columns, so its format is set on the data set through
// extraFormats.
const ColumnSpec SubscriptionConfirmationColumns[] = {
    LEAD("l_bh", "确认日期"),
    MARKET,
    {"en_cjjg", "单位净值", 120, Align::Default, ",##0.0000"},
    {"en_cjsl", "确认份额", 120, Align::Default, ",##0.00"},
    {"en_ltlx", "认购款利息", 120, Align::Default, ",##0.00"},
    {"en_cjfy", "费用", 120, Align::Default, ",##0.00"},
    {"en_qsje", "清算金额", 120, Align::Default, ",##0.00"},
    TAIL};
// Both refund lists, subscription and purchase, use this table, so a column changed here changes
// in both. It has no counterparty column, and neither list asks for the lookup.
const ColumnSpec RefundColumns[] = {LEAD("l_id", "返款日期"),
                                    MARKET,
                                    {"en_cjje", "返款金额", 120, Align::Default, Money},
                                    {"en_cjfy", "返款费用", 120, Align::Default, Money},
                                    {"en_qsje", "清算金额", 120, Align::Default, Money},
                                    {"vc_bfzh", "资金账户", 120},
                                    {"vc_jsbz", "结算币种", 80, Align::Center},
                                    TAIL};
// Amount and fee arrive as en_mrje and en_mrsxf here, but as en_cjje and en_cjfy in the
// subscription payments. The two tables look alike on screen, yet one cannot stand in for the
// other.
const ColumnSpec PurchasePaymentColumns[] = {LEAD("l_BH", "申购日期"),
                                             MARKET,
                                             {"en_mrje", "申购金额", 120, Align::Default, Money},
                                             {"en_mrsxf", "申购费用", 120, Align::Default, Money},
                                             {"en_qsje", "清算金额", 120, Align::Default, Money},
                                             {"vc_bfzh", "资金账户", 120},
                                             {"vc_jsbz", "结算币种", 80, Align::Center},
                                             {"vc_jyds", "交易对手", 80},
                                             TAIL};
// The confirmed units are read from l_mrsl, while the subscription confirmation reads them from
// en_cjsl; there is no unit value column here.
const ColumnSpec PurchaseConfirmationColumns[] = {LEAD("l_bh", "确认日期"),
                                                  MARKET,
                                                  {"l_mrsl", "确认份额", 120, Align::Default, ",##0.00"},
                                                  {"en_mrje", "成交金额", 120, Align::Default, ",##0.00"},
                                                  {"en_mrsxf", "费用", 120, Align::Default, ",##0.00"},
                                                  {"en_qsje", "清算金额", 120, Align::Default, ",##0.00"},
                                                  TAIL};
// The sale side of the trade: units, amount and fee come from the l_mcsl, en_mcje and en_mcsxf
// fields. In l_sfjzsy a 1 reads 是 and a 0 reads 否.
const ColumnSpec RedemptionColumns[] = {LEAD("l_bh", "确认日期"),
                                        {"l_mcsl", "确认份额", 120, Align::Default, Money},
                                        {"en_mcje", "确认金额", 120, Align::Default, Money},
                                        {"en_mcsxf", "费用", 120, Align::Default, Money},
                                        {"en_qsje", "清算金额", 120, Align::Default, Money},
                                        {"l_sfjzsy", "是否结转收益", 80, Align::Default, "", "1=是;0=否"},
                                        {"vc_jyds", "交易对手", 80},
                                        TAIL};

#undef LEAD
#undef MARKET
#undef TAIL

} // namespace

// What tells the eight trade lists apart.
struct TradeListKind {
    // The part handed to the base frame. The records below use designated initialisers, which must
    // follow the order of declaration, so moving a field here means moving it in them too.
    LccpListKind list;
    // A plain function pointer, so a lambda assigned to it can capture nothing; whatever it needs
    // must come through the frame argument. The id is a writable reference through which the
    // routine can hand back a key, whereas copy only reads the key of its source.
    bool (*add)(const LccpTradeListFrame& frame, Value& id);
    bool (*copy)(const LccpTradeListFrame& frame, const Value& id);
    // Set for the four lists whose tables have a vc_jyds column. A list that gains or loses that
    // column needs this flag changed with it.
    bool counterpartyLookup = false;
    // May stay null, which is why shown() tests it before calling.
    void (*extraFormats)(DataSet* dataSet) = nullptr; // the confirmation's amount outside the grid
};

namespace {

// The first account set of a context that may hold several, separated by commas.
QString firstAccountSet(const QString& ztbh) {
    // "12,15" gives "12", and a text without a comma comes back whole, an empty one included.
    // Nothing is trimmed, so a leading comma gives an empty result.
    const qsizetype comma = ztbh.indexOf(u',');
    return comma < 0 ? ztbh : ztbh.left(comma);
}

// The copy passes the list's main flow and an empty third argument; the copy-to menu in
// TLccpMmForm calls the same routine the other way round, with flow 0 and a target. The delete
// method is also the one RedemptionList uses.
const TradeListKind BuySellList{
    .list = {.stem = "理财产品买卖",
             .listMethod = "LccpMm_List_Yth",
             .listCaption = "理财产品买卖",
             .deleteMethod = "LccpQskAndXmtz_Del_Yth",
             .deleteKey = "ItemID",
             .lookField = "L_BH",
             .columns = BuySellColumns,
             .deleteQuestion = "请确认是否删除所选的理财产品买卖记录",
             .deleteCaption = "删除理财产品买卖记录",
             .edit = EditLccpMm,
             .open = OpenLccpMm},
    .add = [](const LccpTradeListFrame& f, Value& id) { return AddLccpMm(f.ztbh(), id, 0); },
    .copy = [](const LccpTradeListFrame& f,
               const Value& id) { return CopyLccpMm(id, f.linkId(), QString()); },
    .counterpartyLookup = true};
// The list and delete methods are shared with both refund lists, so a renamed server method has to
// be changed in all three records.
const TradeListKind SubscriptionPaymentList{
    .list = {.stem = "认购申请缴款",
             .listMethod = "LccpRgsqjk_Rgfk_List_Yth",
             .listCaption = "获取认购申请缴款数据错误",
             .deleteMethod = "LccpRgsqjk_Rgfk_Del_Yth",
             .deleteKey = "ItemID",
             .lookField = "L_ID",
             .columns = SubscriptionPaymentColumns,
             .deleteQuestion = "请确认是否删除所选的认购申请缴款记录",
             .deleteCaption = "删除认购申请缴款记录",
             .edit = EditLccpRgsqjk,
             .open = OpenLccpRgsqjk},
    .add = [](const LccpTradeListFrame& f, Value& id) { return AddLccpRgsqjk(f.ztbh(), id, 0); },
    .copy = [](const LccpTradeListFrame& f, const Value& id) { return CopyLccpRgsqjk(id, f.linkId()); },
    .counterpartyLookup = true};
// The format for en_cjje goes straight to the data set, since a column entry can format only a
// field that the table lists.
const TradeListKind SubscriptionConfirmationList{
    .list = {.stem = "认购确认",
             .listMethod = "LccpRgqr_List_Yth",
             .listCaption = "获取数据错误",
             .deleteMethod = "LccpRgqr_Del_Yth",
             .deleteKey = "ItemID",
             .lookField = "L_ID",
             .columns = SubscriptionConfirmationColumns,
             .deleteQuestion = "是否删除所选的认购确认记录",
             .deleteCaption = "删除认购确认记录",
             .edit = EditLccpRgqr,
             .open = OpenLccpRgqr}, // The subscription confirmation starts on the list's own main flow.
    .add = [](const LccpTradeListFrame& f, Value& id) { return AddLccpRgqr(f.ztbh(), id, f.linkId()); },
    .copy = [](const LccpTradeListFrame& f, const Value& id) { return CopyLccpRgqr(id, f.linkId()); },
    .extraFormats = [](DataSet* data) { data->setDisplayFormat(u"en_cjje", QStringLiteral(",##0.00")); }};
// Differs from PurchaseRefundList in wording and in the four dialog routines; methods, key names
// and columns are the same. Check both records when changing either.
const TradeListKind SubscriptionRefundList{
    .list = {.stem = "认购返款",
             .listMethod = "LccpRgsqjk_Rgfk_List_Yth",
             .listCaption = "获取认购返款错误",
             .deleteMethod = "LccpRgsqjk_Rgfk_Del_Yth",
             .deleteKey = "ItemID",
             .lookField = "L_ID",
             .columns = RefundColumns,
             .deleteQuestion = "请确认是否删除所选的认购返款记录",
             .deleteCaption = "删除认购返款记录",
             .edit = EditLccpRgfk,
             .open = OpenLccpRgfk},
    .add = [](const LccpTradeListFrame& f, Value& id) { return AddLccpRgfk(f.ztbh(), id, 0); },
    .copy = [](const LccpTradeListFrame& f, const Value& id) { return CopyLccpRgfk(id, f.linkId()); }};
// Unlike the subscription payments, this list has list and delete methods of its own.
const TradeListKind PurchasePaymentList{
    .list = {.stem = "申购缴款",
             .listMethod = "LccpSgjk_List_Yth",
             .listCaption = "获取申购申请缴款错误",
             .deleteMethod = "LccpSgjk_Del_Yth",
             .deleteKey = "ItemID",
             .lookField = "L_BH",
             .columns = PurchasePaymentColumns,
             .deleteQuestion = "请确认是否删除所选的申购缴款记录",
             .deleteCaption = "删除申购缴款记录",
             .edit = EditLccpSgsq,
             .open = OpenLccpSgsq},
    .add = [](const LccpTradeListFrame& f, Value& id) { return AddLccpSgsq(f.ztbh(), id, 0); },
    .copy = [](const LccpTradeListFrame& f, const Value& id) { return CopyLccpSgsq(id, f.linkId()); },
    .counterpartyLookup = true};
// Adding uses one account set only: on a list opened for "3,7" the dialog starts with "3". The
// other seven lists pass the text on unchanged.
const TradeListKind PurchaseConfirmationList{
    .list = {.stem = "申购确认",
             .listMethod = "LccpSgqr_List_Yth",
             .listCaption = "获取数据错误",
             .deleteMethod = "LccpSgqr_Del_Yth",
             .deleteKey = "ItemID",
             .lookField = "L_BH",
             .columns = PurchaseConfirmationColumns,
             .deleteQuestion = "是否删除所选的申购确认记录",
             .deleteCaption = "删除申购确认记录",
             .edit = EditLccpSgqr,
             .open = OpenLccpSgqr},
    .add = [](const LccpTradeListFrame& f,
              Value& id) { return AddLccpSgqr(firstAccountSet(f.ztbh()), id, 0); },
    .copy = [](const LccpTradeListFrame& f, const Value& id) { return CopyLccpSgqr(id, f.linkId()); }};
// The routines must stay those of the purchase refund: the signatures match the subscription
// refund's, so the compiler would accept the wrong dialog.
const TradeListKind PurchaseRefundList{
    .list = {.stem = "申购返款",
             .listMethod = "LccpRgsqjk_Rgfk_List_Yth",
             .listCaption = "获取申购返款数据错误",
             .deleteMethod = "LccpRgsqjk_Rgfk_Del_Yth",
             .deleteKey = "ItemID",
             .lookField = "L_ID",
             .columns = RefundColumns,
             .deleteQuestion = "请确认是否删除所选的申购返款记录",
             .deleteCaption = "删除申购返款记录",
             .edit = EditLccpSgfk,
             .open = OpenLccpSgfk},
    .add = [](const LccpTradeListFrame& f, Value& id) { return AddLccpSgfk(f.ztbh(), id, 0); },
    .copy = [](const LccpTradeListFrame& f, const Value& id) { return CopyLccpSgfk(id, f.linkId()); }};
// Adding passes flow 0 and copying passes the list's own main flow, as in most of the records
// above.
const TradeListKind RedemptionList{
    .list = {.stem = "赎回确认",
             .listMethod = "LccpShqr_List_Yth",
             .listCaption = "赎回确认",
             .deleteMethod = "LccpQskAndXmtz_Del_Yth",
             .deleteKey = "ItemID",
             .lookField = "L_BH",
             .columns = RedemptionColumns,
             .deleteQuestion = "请确认是否删除所选的赎回确认记录",
             .deleteCaption = "删除赎回确认记录",
             .edit = EditLccpShqr,
             .open = OpenLccpShqr},
    .add = [](const LccpTradeListFrame& f, Value& id) { return AddLccpShqr(f.ztbh(), id, 0); },
    .copy = [](const LccpTradeListFrame& f, const Value& id) { return CopyLccpShqr(id, f.linkId()); },
    .counterpartyLookup = true};

} // namespace

// The frame keeps a reference to the kind, since the header cannot hold a type that is defined
// only here. A kind must therefore outlive its frame, which the namespace-level constants do. The
// base is built first, so actCopy exists by the time the body touches it.
LccpTradeListFrame::LccpTradeListFrame(const TradeListKind& kind, QWidget* owner)
    : LccpListFrame(kind.list, owner), kind_(kind) {
    actCopy->setImageIndex(18);
}

// The routine's result goes back to the base unchanged, along with whatever it wrote into id.
bool LccpTradeListFrame::addRecord(Value& id) {
    return kind_.add(*this, id);
}

// The routine's bool is dropped, so the caller cannot learn from this method whether a copy was
// made.
void LccpTradeListFrame::copyRecord(const Value& id) {
    kind_.copy(*this, id);
}

void LccpTradeListFrame::shown() {
    // The two steps are independent: names that could not be fetched do not keep the extra formats
    // from being set.
    if (kind_.counterpartyLookup) fillCounterpartyLookup();
    if (kind_.extraFormats) kind_.extraFormats(ADODataSet1);
}

void LccpTradeListFrame::fillCounterpartyLookup() {
    // A grid without this column ends the work here, before the server is asked for anything.
    GridColumn* column = FindColumn(QStringLiteral("vc_jyds"), false);
    if (!column) return;
    // Without the names the column shows the codes; a failure must not stop the list opening.
    const Reply reply = gateway::call(QStringLiteral("BondSale_GetJYDS"), Xml(QStringLiteral("param"))
                                                                              .set(u"jydsid", QString())
                                                                              .set(u"jydsname", QString())
                                                                              .set(u"lx", "#")
                                                                              .text());
    // A failed call is turned into a null record set, so failure and an empty answer take the same
    // quiet way out, leaving the column as its table declared it.
    const auto records = reply.failed() ? nullptr : reply.records();
    if (!records || records->rowCount() == 0) return;
    QStringList keys, names;
    // The two lists are matched by position, so each row must add to both, even when its name is
    // empty. A row with id "A1" and name "B" makes a cell holding A1 read B.
    for (int row = 0; row < records->rowCount(); ++row) {
        keys << records->value(row, u"VC_JYDSID").toString();
        names << records->value(row, u"VC_JYDSNAME").toString();
    }
    column->setKeyList(keys, names);
    // Reached only when names were set; a column still showing codes keeps its declared alignment.
    column->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

TLccpMmForm::TLccpMmForm(QWidget* owner) : LccpTradeListFrame(BuySellList, owner) {
    // The callback captures this frame, so it must not run once the frame is gone.
    copyTo = new CopyToMenu(this, [this](int target) {
        // Read when the menu is used, not when it is built, so the copy takes the row that is
        // current then. With no current row, nothing is copied or refreshed.
        const NodeId nodeId = GetCurrentNodeID();
        if (nodeId.isNull()) return;
        // The target travels as text, 42 as "42", in the argument that the ordinary copy leaves
        // empty.
        CopyLccpMm(nodeId.value(), 0, QString::number(target));
        // Runs whatever the copy returned, so the list is read again even after a cancelled
        // dialog.
        Refresh();
    });
}
// This class and the six after it add no behaviour. Each fixes its kind record, so that a form can
// be built from its owner alone.
TLccpRgsqjkForm::TLccpRgsqjkForm(QWidget* owner) : LccpTradeListFrame(SubscriptionPaymentList, owner) {}
TLccpRgqrForm::TLccpRgqrForm(QWidget* owner) : LccpTradeListFrame(SubscriptionConfirmationList, owner) {}
TLccpRgfkForm::TLccpRgfkForm(QWidget* owner) : LccpTradeListFrame(SubscriptionRefundList, owner) {}
TLccpSgsqForm::TLccpSgsqForm(QWidget* owner) : LccpTradeListFrame(PurchasePaymentList, owner) {}
TLccpSgqrForm::TLccpSgqrForm(QWidget* owner) : LccpTradeListFrame(PurchaseConfirmationList, owner) {}
TLccpSgfkForm::TLccpSgfkForm(QWidget* owner) : LccpTradeListFrame(PurchaseRefundList, owner) {}
TLccpShqrForm::TLccpShqrForm(QWidget* owner) : LccpTradeListFrame(RedemptionList, owner) {}

// The int is unnamed because it is not used; the eight factories share one signature. The callback
// arrives by value and is moved on, so it must not be used after the call.
TBaseListFrame* CreateLccpMmFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TLccpMmForm>(owner, std::move(onGetParams));
}
// All the factories return the base type, so naming the wrong form in one would still compile and
// open a different list.
TBaseListFrame* CreateLccpRgsqjkFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TLccpRgsqjkForm>(owner, std::move(onGetParams));
}
TBaseListFrame* CreateLccpRgqrFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TLccpRgqrForm>(owner, std::move(onGetParams));
}
TBaseListFrame* CreateLccpRgfkFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TLccpRgfkForm>(owner, std::move(onGetParams));
}
TBaseListFrame* CreateLccpSgsqFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TLccpSgsqForm>(owner, std::move(onGetParams));
}
TBaseListFrame* CreateLccpSgqrFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TLccpSgqrForm>(owner, std::move(onGetParams));
}
TBaseListFrame* CreateLccpSgfkFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TLccpSgfkForm>(owner, std::move(onGetParams));
}
TBaseListFrame* CreateLccpShqrFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TLccpShqrForm>(owner, std::move(onGetParams));
}

} // namespace tdc
