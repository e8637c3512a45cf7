// The channel's TA records: subscriptions (the capital-participation main flows to which every
// other record links), redemptions out of a main flow, and dividends paid out of one.
// Subscriptions and redemptions are rows of one table, so they share one id space and one item
// method; a redemption's link names its main flow.

#include "decimal.h"
#include "records.h"

namespace gw {

namespace {

using enum FieldType;

// These numbers are stored in ta_flow.kind. The SQL texts below spell them out as "kind = 1" and
// "kind = 2", so the constants and those texts have to change together.
constexpr long long Subscription = 1, Redemption = 2;

// ---- what is stored ----

const Column subscriptionColumns[] = {
    {"ztbh", "ztbh", Kind::Integer, "账套", true},
    {"rq", "rq", Kind::Date, "销售日期", true},
    {"qrrq", "qrrq", Kind::Date, "确认日期", true},
    {"sgsl", "sgsl", Kind::Shares, "申购份额", true},
    {"sgje", "sgje", Kind::Amount, "申购金额", true},
    {"jgdm", "jgdm", Kind::Text, "机构代码"},
    {"jgmc", "jgmc", Kind::Text, "机构名称"},
    {"jjdm", "jjdm", Kind::Text, "基金代码", true},
    {"tcrq", "tcrq", Kind::Date, "退出日期"},
    {"l_xh", "xh", Kind::Integer, "序号"},
    {"vc_zlbh", "zlbh", Kind::Text, "指令编号"},
    {"vc_xybh", "xybh", Kind::Text, "协议编号"},
    {"vc_lx", "lx", Kind::Text, "类型"},
    {"vc_stxm", "stxm", Kind::Text, "所投项目名称"},
    {"d_qxr", "qxr", Kind::Date, "起息日"},
    {"d_dqr", "dqr", Kind::Date, "到期日"},
    {"l_yzts", "yzts", Kind::Integer, "运作天数"},
    {"en_xylv", "xylv", Kind::Rate, "项目协议利率"},
    {"en_yqsy", "yqsy", Kind::Rate, "产品预期收益率"},
    {"l_syjsts", "syjsts", Kind::Integer, "收益年计算天数"},
    {"sflrfzxx", "has_aux", Kind::Integer, "录入资金辅助信息标志"},
    {"sglsbh", "sglsbh", Kind::Integer, "申购明细代码"},
    {"", "bz", Kind::Memo, "备注"},
};

// The fund auxiliary information counts only while the subscription says it has some.
const char* const auxiliaryColumns[] = {"xh",  "zlbh", "xybh", "lx",   "stxm",   "qxr",
                                        "dqr", "yzts", "xylv", "yqsy", "syjsts", "bz"};

// The first name of a row is the one the call sends, the second the stored column. The main flow
// arrives as l_lzqkvglbh and is kept as link_id, the name under which redemptionRules looks it up.
const Column redemptionColumns[] = {
    {"ztbh", "ztbh", Kind::Integer, "账套", true},
    {"jjdm", "jjdm", Kind::Text, "基金代码", true},
    {"rq", "rq", Kind::Date, "销售日期", true},
    {"qrrq", "qrrq", Kind::Date, "确认日期", true},
    {"shsl", "shsl", Kind::Shares, "赎回份额", true},
    {"shje", "shje", Kind::Amount, "赎回金额", true},
    {"jgshf", "jgshf", Kind::Amount, "机构赎回费"},
    {"jjshf", "jjshf", Kind::Amount, "归基金赎回费"},
    {"hdsgf", "hdsgf", Kind::Amount, "后端申购费"},
    {"yjtcje", "yjtcje", Kind::Amount, "业绩提成金额"},
    {"shsy", "shsy", Kind::Amount, "赎回收益"},
    {"jgdm", "jgdm", Kind::Text, "机构代码"},
    {"jgmc", "jgmc", Kind::Text, "机构名称"},
    {"l_lzqkvglbh", "link_id", Kind::Integer, "资金参与主流水", true},
    {"sglsbh", "sglsbh", Kind::Integer, "申购明细代码"},
};

// A dividend's main flow is sent as glbh, yet it is stored as link_id like a redemption's, so
// contextFilter can filter both families by the same column.
const Column dividendColumns[] = {
    {"ztbh", "ztbh", Kind::Integer, "账套", true},
    {"rq", "rq", Kind::Date, "销售日期", true},
    {"qrrq", "qrrq", Kind::Date, "确认日期", true},
    {"fhje", "fhje", Kind::Amount, "分红金额", true},
    {"pxje", "pxje", Kind::Amount, "派现金额"},
    {"jgdm", "jgdm", Kind::Text, "机构代码"},
    {"jgmc", "jgmc", Kind::Text, "机构名称"},
    {"jjdm", "jjdm", Kind::Text, "基金代码", true},
    {"yjbc", "yjbc", Kind::Amount, "业绩报酬"},
    {"tqdfwfsy", "tqdfwfsy", Kind::Amount, "提前兑付未付收益"},
    {"glbh", "link_id", Kind::Integer, "资金参与主流水", true},
};

// Subscriptions and redemptions lie in one table, so the scope and the fixed kind have to name the
// same number: a row written with another kind would fall outside its own family's scope.
const Table subscriptions{
    "ta_flow", "kind = 1", subscriptionColumns, {{"kind", Subscription}, {"clbz", 1LL}}};
const Table redemptions{"ta_flow", "kind = 2", redemptionColumns, {{"kind", Redemption}, {"clbz", 1LL}}};
// Dividends have a table to themselves and no kind. "1 = 1" holds for every row and stands where
// the other families have a real condition.
const Table dividends{"ta_dividend", "1 = 1", dividendColumns, {{"clbz", 1LL}}};

// ---- what is answered ----

#define REMAINING_SIZE                                                                                       \
    "dsub(f.sgsl, (SELECT dsum(r.shsl) FROM ta_flow r WHERE r.kind = 2 AND r.link_id = f.id))"
// Pads to at least six digits: 42 becomes 000042, while 1234567 keeps its seven. The CASE is
// needed because printf would write a null as 000000, which looks like a real code. The text
// expects the flow's table under the alias f.
#define DETAIL_CODE "CASE WHEN f.sglsbh IS NULL THEN NULL ELSE printf('%06d', f.sglsbh) END"

// EN_SYGM is worked out for each row, not stored: 1000 shares with redemptions of 300 and 200 give
// 500. With no redemptions dsum answers "0" and not null, so dsub gives the full 1000; a null
// there would make the whole cell null. Fields marked ShareScale take their decimals from the
// account set.
const ReplyField subscriptionList[] = {
    {"L_ID", Integer, "f.id"},
    {"L_ZTBH", Integer, "f.ztbh"},
    {"VC_JJDM", Text, "f.jjdm"},
    {"D_RQ", Date, "f.rq"},
    {"D_QRRQ", Date, "f.qrrq"},
    {"VC_JGMC", Text, "f.jgmc"},
    {"L_SGSL", Decimal, "f.sgsl", ShareScale},
    {"EN_SGJE", Decimal, "f.sgje", 2},
    {"L_CLBZ", Integer, "f.clbz"},
    {"D_TCRQ", Date, "f.tcrq"},
    {"VC_JGDM", Text, "f.jgdm"},
    {"L_XH", Integer, "f.xh"},
    {"VC_ZLBH", Text, "f.zlbh"},
    {"VC_XYBH", Text, "f.xybh"},
    {"VC_LX", Text, "f.lx"},
    {"VC_STXM", Text, "f.stxm"},
    {"D_QXR", Date, "f.qxr"},
    {"D_DQR", Date, "f.dqr"},
    {"L_YZTS", Integer, "f.yzts"},
    {"EN_XYLV", Decimal, "f.xylv", 4},
    {"EN_YQSY", Decimal, "f.yqsy", 4},
    {"L_SYJSTS", Integer, "f.syjsts"},
    {"EN_SYGM", Decimal, REMAINING_SIZE, ShareScale},
    {"VC_BZ", Text, "f.bz"},
    {"VC_SGLSBH", Text, DETAIL_CODE},
};

// Some names differ from the list's in case alone (l_ztbh, vc_sglsbh), and has_aux is answered as
// "checked". Keep each spelling as it is when a field is copied between the two.
const ReplyField subscriptionItem[] = {
    {"L_ID", Integer, "f.id"},
    {"L_LB", Integer, "f.kind"},
    {"l_ztbh", Integer, "f.ztbh"},
    {"VC_JJDM", Text, "f.jjdm"},
    {"D_RQ", Date, "f.rq"},
    {"D_QRRQ", Date, "f.qrrq"},
    {"L_SGSL", Decimal, "f.sgsl", ShareScale},
    {"EN_SGJE", Decimal, "f.sgje", 2},
    {"VC_JGDM", Text, "f.jgdm"},
    {"VC_JGMC", Text, "f.jgmc"},
    {"vc_sglsbh", Text, DETAIL_CODE},
    {"D_TCRQ", Date, "f.tcrq"},
    {"checked", Integer, "f.has_aux"},
    {"L_XH", Integer, "f.xh"},
    {"VC_ZLBH", Text, "f.zlbh"},
    {"VC_XYBH", Text, "f.xybh"},
    {"VC_LX", Text, "f.lx"},
    {"VC_STXM", Text, "f.stxm"},
    {"D_QXR", Date, "f.qxr"},
    {"D_DQR", Date, "f.dqr"},
    {"L_YZTS", Integer, "f.yzts"},
    {"EN_XYLV", Decimal, "f.xylv", 4},
    {"EN_YQSY", Decimal, "f.yqsy", 4},
    {"L_SYJSTS", Integer, "f.syjsts"},
    {"VC_BZ", Text, "f.bz"},
    {"EN_SYGM", Decimal, REMAINING_SIZE, ShareScale},
    {"L_CLBZ", Integer, "f.clbz"},
};

// VC_SGLSBH is the code stored on the redemption itself, not one looked up in its main flow.
// L_LZQKVGLBH is null once deleteFlow has removed the main flow.
const ReplyField redemptionList[] = {
    {"L_ID", Integer, "f.id"},
    {"L_ZTBH", Integer, "f.ztbh"},
    {"VC_JJDM", Text, "f.jjdm"},
    {"D_RQ", Date, "f.rq"},
    {"D_QRRQ", Date, "f.qrrq"},
    {"VC_JGMC", Text, "f.jgmc"},
    {"L_SHSL", Decimal, "f.shsl", ShareScale},
    {"EN_SHJE", Decimal, "f.shje", 2},
    {"EN_JGSHF", Decimal, "f.jgshf", 2},
    {"EN_JJSHF", Decimal, "f.jjshf", 2},
    {"EN_HDSGF", Decimal, "f.hdsgf", 2},
    {"EN_YJTCJE", Decimal, "f.yjtcje", 2},
    {"EN_SHSY", Decimal, "f.shsy", 2},
    {"L_CLBZ", Integer, "f.clbz"},
    {"VC_JGDM", Text, "f.jgdm"},
    {"L_LZQKVGLBH", Integer, "f.link_id"},
    {"VC_SGLSBH", Text, DETAIL_CODE},
};

// Chosen by flowItem when the stored kind is 2; L_LB gives the caller that kind, since both
// families are answered by the same method.
const ReplyField redemptionItem[] = {
    {"L_ID", Integer, "f.id"},
    {"L_LB", Integer, "f.kind"},
    {"l_ztbh", Integer, "f.ztbh"},
    {"VC_JJDM", Text, "f.jjdm"},
    {"D_RQ", Date, "f.rq"},
    {"D_QRRQ", Date, "f.qrrq"},
    {"L_SHSL", Decimal, "f.shsl", ShareScale},
    {"EN_SHJE", Decimal, "f.shje", 2},
    {"EN_JGSHF", Decimal, "f.jgshf", 2},
    {"EN_JJSHF", Decimal, "f.jjshf", 2},
    {"EN_HDSGF", Decimal, "f.hdsgf", 2},
    {"EN_YJTCJE", Decimal, "f.yjtcje", 2},
    {"VC_JGDM", Text, "f.jgdm"},
    {"VC_JGMC", Text, "f.jgmc"},
    {"EN_SHSY", Decimal, "f.shsy", 2},
    {"L_LZQKVGLBH", Integer, "f.link_id"},
    {"vc_sglsbh", Text, DETAIL_CODE},
    {"L_CLBZ", Integer, "f.clbz"},
};

// Every decimal here is money with two places, so the account set's share decimals change nothing
// in a dividend's answer.
const ReplyField dividendList[] = {
    {"L_ID", Integer, "f.id"},
    {"L_ZTBH", Integer, "f.ztbh"},
    {"VC_JJDM", Text, "f.jjdm"},
    {"D_RQ", Date, "f.rq"},
    {"D_QRRQ", Date, "f.qrrq"},
    {"VC_JGMC", Text, "f.jgmc"},
    {"EN_FHJE", Decimal, "f.fhje", 2},
    {"EN_PXJE", Decimal, "f.pxje", 2},
    {"en_yjbc", Decimal, "f.yjbc", 2},
    {"en_tqdfwfsy", Decimal, "f.tqdfwfsy", 2},
    {"L_CLBZ", Integer, "f.clbz"},
    {"VC_JGDM", Text, "f.jgdm"},
    {"L_LZQKVGLBH", Integer, "f.link_id"},
};

// The list's en_yjbc and en_tqdfwfsy are answered here in capitals.
const ReplyField dividendItem[] = {
    {"L_ID", Integer, "f.id"},         {"l_ztbh", Integer, "f.ztbh"},
    {"VC_JJDM", Text, "f.jjdm"},       {"D_RQ", Date, "f.rq"},
    {"D_QRRQ", Date, "f.qrrq"},        {"EN_FHJE", Decimal, "f.fhje", 2},
    {"EN_PXJE", Decimal, "f.pxje", 2}, {"EN_TQDFWFSY", Decimal, "f.tqdfwfsy", 2},
    {"VC_JGDM", Text, "f.jgdm"},       {"VC_JGMC", Text, "f.jgmc"},
    {"EN_YJBC", Decimal, "f.yjbc", 2}, {"L_LZQKVGLBH", Integer, "f.link_id"},
    {"L_CLBZ", Integer, "f.clbz"},
};

// ---- shared rules ----

gw::Decimal decimalOf(const std::optional<std::string>& text) {
    // A missing text and one that does not parse both count as zero. A caller for which absence
    // means something else has to test for it first, as dividendRules does. The type is written
    // gw::Decimal throughout because the using enum above makes plain Decimal the field type.
    return text ? gw::Decimal::parse(*text).value_or(gw::Decimal()) : gw::Decimal();
}

// Shares redeemed out of a main flow, leaving one redemption out (0 for none).
gw::Decimal redeemedShares(SQLite::Database& db, long long flow, long long except) {
    // The total is made by dsum, so it is exact, and it is "0" where nothing was redeemed. With
    // redemptions 7 of 300 shares and 8 of 200, leaving out 7 gives 200 and leaving out 0 gives
    // 500, as no record has the id 0.
    return decimalOf(queryValue(
        db, "SELECT dsum(shsl) FROM ta_flow WHERE kind = 2 AND link_id = ? AND id <> ?", {flow, except}));
}

using Rules = void (*)(Call& call, Values& values, long long id);

// Declared ahead for subscriptionRules; it is defined with the other link functions below.
long long linkedCount(SQLite::Database& db, long long flow);

// Add or edit of one record: rights, references and real values, then the family's rules.
// An edit starts from the stored record, so whatever it does not send stays as it was.
long long saveRecord(Call& call, const Table& table, bool adding, const Rules& rules) {
    // The id in this record also tells the rules what is being done: above 0 it is an edit of that
    // row.
    RecordInHand record = startSave(call, table, adding);
    Values& values = record.values;
    // An edit that sends no set falls back on the stored one. The set has to be settled before the
    // other values are read, since its share decimals are needed to read them.
    const long long ztbh =
        requireEditableSet(call, integerParam(call.params, "ztbh", integerOf(values, "ztbh"), "账套编号"));
    // Only the columns that were sent are overwritten; the rest keep what the record started with.
    for (auto& [column, value] : readSent(call.params, table, shareDecimals(call.db, ztbh)))
        values[column] = std::move(value);
    // The loop may have written ztbh as it was sent. The set that passed the check is put back, so
    // that the rules and the save work with the same one.
    values["ztbh"] = ztbh;
    // Checked after merging, so an edit may leave out a required field that is already stored.
    requireComplete(table, values);
    // The code is checked on every save, sent or not: an edit that only changes the set must still
    // have a fund of the new set.
    const std::string jjdm = textOf(values, "jjdm").value_or("");
    require(referenceValue(call.db, "SELECT 1 FROM fund_code WHERE ztbh = ? AND jjdm = ?", {ztbh, jjdm})
                .has_value(),
            "基金代码不属于该账套：" + jjdm);
    // The rules come last, when the values are complete, and may still change them:
    // subscriptionRules clears columns here.
    rules(call, values, record.id);
    return finishSave(call, table, record);
}

// Called for adds and edits alike. It settles the auxiliary columns first and then, for an edit,
// guards the records that already link to the flow.
void subscriptionRules(Call& call, Values& values, long long id) {
    if (integerOf(values, "has_aux") == 0) {
        values["has_aux"] = 0LL;
        // None of it counts: an edit clears what was stored, an add stores none of what was sent.
        for (const char* column : auxiliaryColumns)
            if (id > 0)
                values[column] = Value();
            else
                values.erase(column);
    } else {
        // Whatever nonzero flag was sent is stored as 1, because the serial queries below look for
        // has_aux = 1 exactly. A flag stored as 5 would be missed by them.
        values["has_aux"] = 1LL;
    }
    // A flow being added has no id yet, so nothing can have been redeemed from it or linked to it.
    if (id > 0) {
        // Counts every redemption. With 300 and 200 redeemed, an edit down to 500 shares passes
        // and one to 499 is refused.
        const gw::Decimal redeemed = redeemedShares(call.db, id, 0);
        require(decimalOf(textOf(values, "sgsl")) >= redeemed,
                "申购份额不能小于该笔申购已赎回的份额（" + redeemed.toText() + "）");
        // Its redemptions and dividends stay in the set they were booked in.
        const auto storedSet = queryValue(call.db, "SELECT ztbh FROM ta_flow WHERE id = ?", {id});
        // The links are counted only when the set really changes; an edit within the same set
        // passes without looking at them.
        require(storedSet == std::to_string(integerOf(values, "ztbh")) || linkedCount(call.db, id) == 0,
                "该笔申购已经关联了子流水，不能改换账套");
    }
}

// Keeps the redemptions of one main flow from adding up to more than its subscribed shares, on an
// edit as well as on an add.
void redemptionRules(Call& call, Values& values, long long id) {
    const long long link = integerOf(values, "link_id");
    // Has to come before the share sums: decimalOf would turn a missing main flow into zero
    // subscribed shares, and the operator would be told of too few shares, not of a wrong link.
    requireMainFlow(call.db, link, integerOf(values, "ztbh"));
    const gw::Decimal subscribed =
        decimalOf(queryValue(call.db, "SELECT sgsl FROM ta_flow WHERE id = ? AND kind = 1", {link}));
    // The record's own stored shares are left out, so an edit does not count them twice. Of 1000
    // subscribed, with this redemption at 300 and another at 200, 800 are redeemable and not 500.
    // On an add nothing is left out.
    const gw::Decimal redeemable = subscribed - redeemedShares(call.db, link, id);
    const gw::Decimal shares = decimalOf(textOf(values, "shsl"));
    // A negative redemption would give the flow back more shares than were subscribed.
    require(!(shares < gw::Decimal()), "赎回份额不能为负数");
    // Equal is allowed, so a flow can be redeemed down to zero.
    require(shares <= redeemable, "可赎回份额不足");
}

// The id is not needed: a dividend takes no shares from its main flow, so there is no sum from
// which to leave it out.
void dividendRules(Call& call, Values& values, long long) {
    requireMainFlow(call.db, integerOf(values, "link_id"), integerOf(values, "ztbh"));
    const auto cash = textOf(values, "pxje");
    // The cash part is optional, and without it there is nothing to compare. For a dividend of
    // 100.00, cash of 100.00 passes and 100.01 is refused.
    require(!cash || decimalOf(cash) <= decimalOf(textOf(values, "fhje")), "派现金额不能大于分红金额");
}

// An add answers the new record's id in its status, an edit 0.
Method saver(const Table& table, bool adding, Rules rules) {
    // The table is captured by reference and used long after saver has returned, so it must be one
    // of the constants above and never a temporary. The rules are a plain function pointer and are
    // copied.
    return [&table, adding, rules](Call& call) {
        const long long id = saveRecord(call, table, adding, rules);
        return adding ? int(id) : 0;
    };
}

// ---- lists ----

struct ListQuery {
    // Begins with a condition that is always true, so that callers can append " AND ..." without
    // asking whether it is the first.
    std::string where = "1 = 1";
    // In the order of the question marks in where: a condition and its value have to be added
    // together.
    std::vector<Value> bindings;
    bool none = false; // a question asked before anything is chosen
};

// The context's account set and dates, and for linked families the main-flow filter.
ListQuery contextFilter(const Params& params, bool linked) {
    // Without a chosen set it returns early with no bindings at all, which answerList has to allow
    // for.
    ListQuery query;
    const auto ztbh = chosenAccountSet(params.text("ztbh"));
    if (!ztbh) {
        query.none = true;
        return query;
    }
    query.where = "f.ztbh = ?";
    // The set must stay the first binding, since answerList reads it from there to find the share
    // decimals.
    query.bindings.push_back(*ztbh);
    // Both dates are optional and both ends are included. They apply to qrrq, the column by which
    // answerList also sorts, and not to the sale date rq.
    if (const auto begin = dateParam(params, "begindate", "开始日期")) {
        query.where += " AND f.qrrq >= ?";
        query.bindings.push_back(*begin);
    }
    if (const auto end = dateParam(params, "enddate", "结束日期")) {
        query.where += " AND f.qrrq <= ?";
        query.bindings.push_back(*end);
    }
    if (linked) {
        // 0: every record; a flow's id: its records; -9999 (filter on, nothing chosen): none.
        const long long link = integerParam(params, "l_lzqkvglbh", 0, "资金参与主流水");
        // The set is already bound at this point, so the empty answer still carries that set's
        // share decimals.
        if (link < 0) query.none = true;
        if (link > 0) {
            query.where += " AND f.link_id = ?";
            query.bindings.push_back(link);
        }
    }
    return query;
}

// Runs the list query, or answers the same fields with no rows when nothing was chosen, so the
// caller finds the same columns either way.
int answerList(Call& call, std::span<const ReplyField> fields, const char* from, const ListQuery& query) {
    // The bindings are empty only when no set was chosen; the decimals are then asked for set 0.
    const long long ztbh = query.bindings.empty() ? 0 : query.bindings.front().number;
    const auto replyAs = replyFields(fields, shareDecimals(call.db, ztbh));
    // Records confirmed on the same day are ordered by id, which keeps their order the same from
    // one call to the next.
    call.reply = query.none ? RecordSet(replyAs)
                            : querySet(call.db, replyAs,
                                       "SELECT " + selectList(fields) + " FROM " + from + " WHERE "
                                           + query.where + " ORDER BY f.qrrq, f.id",
                                       query.bindings);
    return 0;
}

int subscriptionListMethod(Call& call) {
    // Subscriptions are the main flows themselves, so the link parameter is not read for them.
    ListQuery query = contextFilter(call.params, false);
    query.where += " AND f.kind = 1";
    return answerList(call, subscriptionList, "ta_flow f", query);
}

int redemptionListMethod(Call& call) {
    ListQuery query = contextFilter(call.params, true);
    // Added even when the filter answers none; answerList then never runs the text.
    query.where += " AND f.kind = 2";
    return answerList(call, redemptionList, "ta_flow f", query);
}

int dividendListMethod(Call& call) {
    // Dividends need no kind condition, having their own table, but are filtered by main flow as
    // redemptions are.
    return answerList(call, dividendList, "ta_dividend f", contextFilter(call.params, true));
}

// One record by id, answered under the fields of its family (its account set's share decimals).
int answerOne(Call& call, std::span<const ReplyField> fields, const char* from, const char* scope,
              long long id) {
    // The set is read first, because the share decimals are part of the fields. For an unknown id,
    // or one outside the scope, it becomes 0 and the query below finds no row. The alias f in from
    // also serves this query, since scope may name f.kind.
    const long long ztbh = std::stoll(
        queryValue(call.db, std::string("SELECT ztbh FROM ") + from + " WHERE id = ? AND " + scope, {id})
            .value_or("0"));
    call.reply =
        querySet(call.db, replyFields(fields, shareDecimals(call.db, ztbh)),
                 "SELECT " + selectList(fields) + " FROM " + from + " WHERE f.id = ? AND " + scope, {id});
    return 0;
}

// The main-flow picker's view of one flow.
int oneSubscriptionListMethod(Call& call) {
    // Answers the list's fields and not the item's, so the caller can treat the row like one of
    // the list.
    return answerOne(call, subscriptionList, "ta_flow f", "f.kind = 1",
                     integerParam(call.params, "id", 0, "记录编号"));
}

// The id alone does not say which family is meant, so the stored kind decides which fields are
// answered. An unknown id matches no kind, falls through to the subscription fields and finds no
// row there.
int flowItem(Call& call) {
    const long long id = integerParam(call.params, "id", 0, "记录编号");
    const auto kind = queryValue(call.db, "SELECT kind FROM ta_flow WHERE id = ?", {id});
    if (kind == std::to_string(Redemption))
        return answerOne(call, redemptionItem, "ta_flow f", "f.kind = 2", id);
    return answerOne(call, subscriptionItem, "ta_flow f", "f.kind = 1", id);
}

// Dividends have an id space of their own: the same number may also be a flow, which is why
// flowItem cannot serve both.
int dividendItemMethod(Call& call) {
    return answerOne(call, dividendItem, "ta_dividend f", "1 = 1",
                     integerParam(call.params, "id", 0, "记录编号"));
}

// ---- links to a main flow ----

// Every table whose rows link to a main flow is listed in flow_link; later families add a row
// there, and the count and the unlinking below take them in without a change here.
struct LinkedTable {
    // Both names come from the database and are put into SQL text, so linkedTables checks them
    // first.
    std::string table, column;
};

// SQL can bind values but not the names of tables and columns, so those are joined into the text.
// Only ASCII letters, digits and underscores pass: ta_dividend does, while an empty name or one
// with a space or a quote does not.
bool isIdentifier(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// Reads the whole register into memory, so its statement is finished before a caller runs queries
// or updates on the tables named. One malformed entry refuses the call, whether it was to count or
// to delete.
std::vector<LinkedTable> linkedTables(SQLite::Database& db) {
    std::vector<LinkedTable> tables;
    Statement query(db, "SELECT table_name, link_column FROM flow_link ORDER BY table_name, link_column");
    while (query.executeStep()) {
        LinkedTable linked{query.getColumn(0).getString(), query.getColumn(1).getString()};
        require(isIdentifier(linked.table) && isIdentifier(linked.column),
                "关联表登记不正确：" + linked.table + "." + linked.column);
        tables.push_back(std::move(linked));
    }
    return tables;
}

// Adds up one count for each registered column. A table registered with two link columns is asked
// twice, and a row pointing at the flow through both counts as two.
long long linkedCount(SQLite::Database& db, long long flow) {
    long long count = 0;
    for (const LinkedTable& linked : linkedTables(db))
        count += std::stoll(
            queryValue(db, "SELECT count(*) FROM " + linked.table + " WHERE " + linked.column + " = ?",
                       {flow})
                .value_or("0"));
    return count;
}

int linkCheck(Call& call) {
    const long long flow = integerParam(call.params, "lzqkvglbh", 0, "资金参与主流水");
    // The count is the call's status. Zero or a negative number means that no flow is chosen, and
    // is answered with 0 without a query.
    return flow > 0 ? int(linkedCount(call.db, flow)) : 0;
}

// Deletes a subscription or a redemption. The operator has confirmed deleting a main flow with
// linked records: those stay, unlinked, and none is deleted with it.
int deleteFlow(Call& call) {
    const long long id = integerParam(call.params, "id", 0, "记录编号");
    // The set is taken from the stored record; the one sent serves only as a cross-check below,
    // and may be missing.
    const auto ztbh = queryValue(call.db, "SELECT ztbh FROM ta_flow WHERE id = ?", {id});
    require(id > 0 && ztbh.has_value(), "记录不存在或已被删除");
    const std::string sentSet = call.params.text("ztbh");
    if (const auto chosen = sentSet.empty() ? std::nullopt : chosenAccountSet(sentSet))
        require(std::to_string(*chosen) == *ztbh, "该记录不属于所选账套");
    // The right is asked for the set that owns the record, and before the first write.
    requireGrant(call, std::stoll(*ztbh), GrantDelete);
    // Unlinks before the delete, so that no row still points at the flow when it goes. A
    // redemption left without a link keeps its data, but its next edit has to name a main flow
    // again.
    for (const LinkedTable& linked : linkedTables(call.db))
        execute(call.db,
                "UPDATE " + linked.table + " SET " + linked.column + " = NULL WHERE " + linked.column
                    + " = ?",
                {id});
    // An imported flow's row in import_flow goes with it through ON DELETE CASCADE, which works
    // only because configure turns foreign_keys on. Its flow number can then be imported again.
    execute(call.db, "DELETE FROM ta_flow WHERE id = ?", {id});
    return 0;
}

int deleteDividend(Call& call) {
    deleteRecord(call, dividends, integerParam(call.params, "id", 0, "记录编号"));
    return 0;
}

// ---- numbers the dialogs draw ----

// The next free subscription detail code of an account set, answered in the status.
int nextDetailCode(Call& call) {
    // One above the highest code in use: 1, 2 and 5 give 6, so gaps are not filled, and a set
    // without codes starts at 1. Nothing is reserved, so two dialogs opened together draw the same
    // number. The IS NOT NULL does not change the maximum; it matches the condition of the index
    // ta_flow_by_given_code so that SQLite can use it.
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    if (!ztbh) return 1;
    return std::stoi(
        queryValue(call.db,
                   "SELECT coalesce(max(sglsbh), 0) + 1 FROM ta_flow WHERE kind = 1 AND ztbh = ? "
                   "AND sglsbh IS NOT NULL",
                   {*ztbh})
            .value_or("1"));
}

// The next serial is answered as a row and not in the status; without a chosen set there is no
// row. The conditions on kind and has_aux repeat those of the index ta_flow_by_aux_serial.
int nextAuxiliarySerial(Call& call) {
    const std::vector<Field> fields{{"XH", Integer}};
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    call.reply = ztbh
                     ? querySet(call.db, fields,
                                "SELECT coalesce(max(xh), 0) + 1 FROM ta_flow WHERE kind = 1 AND has_aux = 1 "
                                "AND ztbh = ?",
                                {*ztbh})
                     : RecordSet(fields);
    return 0;
}

// Tells how many subscriptions of the set already carry the serial. No record is left out, so a
// flow being edited counts itself when its stored serial is the one asked about.
int auxiliarySerialUse(Call& call) {
    const std::vector<Field> fields{{"sl", Integer}};
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    const long long serial = integerParam(call.params, "xh", 0, "序号");
    call.reply =
        ztbh ? querySet(call.db, fields,
                        "SELECT count(*) FROM ta_flow WHERE kind = 1 AND has_aux = 1 AND ztbh = ? AND xh = ?",
                        {*ztbh, serial})
             : RecordSet(fields);
    return 0;
}

int flowDetailCode(Call& call) {
    const long long flow = integerParam(call.params, "l_id", 0, "资金参与主流水");
    // A subscription without a code gives one row holding null, while a redemption's id or an
    // unknown one gives no row.
    call.reply = querySet(call.db, {{"vc_sglsbh", Text}},
                          "SELECT " DETAIL_CODE " FROM ta_flow f WHERE f.id = ? AND f.kind = 1", {flow});
    return 0;
}

// Shares still redeemable in a main flow, for an edit not counting the edited redemption.
int redeemableShares(Call& call) {
    const long long flow = integerParam(call.params, "GLBH", 0, "资金参与主流水");
    // The default of -1 is no record's id, so an add leaves nothing out.
    const long long except = integerParam(call.params, "L_ID", -1, "记录编号");
    const auto ztbh = queryValue(call.db, "SELECT ztbh FROM ta_flow WHERE id = ? AND kind = 1", {flow});
    // The field is answered even for an unknown flow, then with two decimals and no row.
    call.reply = RecordSet({{"Sykshfe", Decimal, ztbh ? shareDecimals(call.db, std::stoll(*ztbh)) : 2}});
    if (!ztbh) return 0;
    const gw::Decimal subscribed =
        decimalOf(queryValue(call.db, "SELECT sgsl FROM ta_flow WHERE id = ?", {flow}));
    // The same sum as in redemptionRules, so the dialog shows the limit that the save will apply.
    // Of 1000 shares with redemptions of 300 and 200, an add sees 500 and an edit of the first
    // sees 800.
    call.reply->addRow({(subscribed - redeemedShares(call.db, flow, except)).toText()});
    return 0;
}

// Shares bought by an amount: the amount over the fund's unit net value in force on the sale
// date, rounded to the account set's share decimals.
int sharesForAmount(Call& call) {
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    const int decimals = ztbh ? shareDecimals(call.db, *ztbh) : 2;
    // Set before the inputs are checked: while no set or fund is chosen the dialog gets an empty
    // answer, whereas a missing date or a wrong amount after that is refused with a message.
    call.reply = RecordSet({{"EN_SGFE", Decimal, decimals}, {"EN_DWJZ", Decimal, 4}, {"D_JZRQ", Date}});
    const std::string jjdm = call.params.text("jjdm");
    if (!ztbh || jjdm.empty()) return 0;
    const auto day = dateParam(call.params, "rq", "销售日期");
    require(day.has_value(), "请输入销售日期");
    const auto amount = gw::Decimal::parse(call.params.text("sgje"));
    require(amount.has_value(), "申购金额不是正确的数值：" + call.params.text("sgje"));

    // The latest value on or before the sale date: with values for the 3rd and the 5th, a sale on
    // the 4th takes the one of the 3rd.
    Statement nav(call.db,
                  "SELECT unit_nav, d_date FROM fund_nav WHERE ztbh = ? AND jjdm = ? AND d_date <= ? "
                  "ORDER BY d_date DESC LIMIT 1");
    bindAll(nav, {*ztbh, jjdm, *day});
    require(nav.executeStep(), "未找到基金" + jjdm + "在" + *day + "及以前的单位净值");
    const std::string unitNav = nav.getColumn(0).getString();
    // 10000 at a unit value of 1.25 gives 8000 shares. A unit value of zero yields no result and
    // is refused; a text that does not parse counts as zero in decimalOf and ends in the same
    // refusal.
    const auto shares = amount->dividedBy(decimalOf(unitNav), decimals);
    require(shares.has_value(), "基金" + jjdm + "的单位净值为零，不能计算份额");
    // The date answered is that of the unit value used, which may lie before the sale date.
    call.reply->addRow({shares->toText(), unitNav, nav.getColumn(1).getString()});
    return 0;
}

} // namespace

// The list filter's -9999 ("filter on, no flow chosen") and 0 ("none") are never stored.
void requireMainFlow(SQLite::Database& db, long long link, long long ztbh) {
    // Asks three things in turn: that a flow is chosen, that it exists as a subscription, and that
    // it belongs to the given set. A redemption's id is refused as not existing, so a link never
    // leads to another redemption.
    require(link > 0, "请选择资金参与主流水");
    const auto flowSet = queryValue(db, "SELECT ztbh FROM ta_flow WHERE id = ? AND kind = 1", {link});
    require(flowSet.has_value(), "资金参与主流水不存在：" + std::to_string(link));
    require(std::stoll(*flowSet) == ztbh, "资金参与主流水不属于该账套");
}

void addTaFlowMethods(MethodTable& table) {
    // The names are what callers send, so they have to stay as spelt. TASgsh_Item and both
    // TASgsh_Del names serve subscriptions and redemptions alike, while each add and edit is bound
    // to its own table and rules.
    table.insert(table.end(), {
                                  {"TASgsh_List", subscriptionListMethod},
                                  {"TASgsh_List_Yth", oneSubscriptionListMethod},
                                  {"TAsh_List_Yth", redemptionListMethod},
                                  {"TAFH_List_Yth", dividendListMethod},
                                  {"TASgsh_Item", flowItem},
                                  {"TAFH_Item", dividendItemMethod},
                                  {"TASgsh_Add_Yth_mxdm", saver(subscriptions, true, subscriptionRules)},
                                  {"TASgsh_Edit_Yth", saver(subscriptions, false, subscriptionRules)},
                                  {"TAsh_Add_Yth", saver(redemptions, true, redemptionRules)},
                                  {"TAsh_Edit_Yth", saver(redemptions, false, redemptionRules)},
                                  {"TAFH_Add_YTH", saver(dividends, true, dividendRules)},
                                  {"TAFH_Edit_Yth", saver(dividends, false, dividendRules)},
                                  {"TASgGlLzqkv", linkCheck},
                                  {"TASgsh_Del_Yth", deleteFlow},
                                  {"TASgsh_Del", deleteFlow},
                                  {"TAFH_Del", deleteDividend},
                                  {"GET_MAX_TAYW_SGMXDM", nextDetailCode},
                                  {"GetXH_Zjfzxx", nextAuxiliarySerial},
                                  {"ExistXH_Zjfzxx", auxiliarySerialUse},
                                  {"Get_Sgls_Sgmxdm", flowDetailCode},
                                  {"TAGet_Sykshfe", redeemableShares},
                                  {"TASgsh_CalFE", sharesForAmount},
                              });
}

} // namespace gw
