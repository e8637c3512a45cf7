// Wealth-product trades: buys and sales, subscription and purchase payments, confirmations and
// refunds, and redemption confirmations, all rows of one table told apart by their business code.
// Buys and confirmations of income type 2 are buy records: their balance is the cost less what
// sales and redemptions matched to them took. Each trade carries an item number, the key of its
// rate rows, which exist (pending) before the trade itself is saved.

#include "dates.h"
#include "decimal.h"
#include "records.h"

#include <algorithm>
#include <cctype>

namespace gw {

namespace {

using enum FieldType;

// The codes appear again as plain numbers in FAMILY and in the SQL of both files, so a change here
// alone would split the rules from the queries.
constexpr long long BuySell = 1911, SubscriptionPayment = 1913, SubscriptionConfirmation = 1915,
                    SubscriptionRefund = 1936, PurchasePayment = 1901, PurchaseConfirmation = 1902,
                    PurchaseRefund = 1912, Redemption = 1903;

// ---- what is stored ----

// Every family's attributes map onto the one table; a later entry of the same column wins, so
// the confirmations' `lx` (the interest itself) wins over their `mrlx`.
const Column tradeColumns[] = {
    {"ztbh", "ztbh", Kind::Integer, "账套", true},
    {"zqnm", "zqnm", Kind::Integer, "证券", true},
    {"zqdm", "zqdm", Kind::Text, "证券代码"},
    {"jyrq", "rq", Kind::Date, "交易日期"},
    {"jkrq", "rq", Kind::Date, "缴款日期"},
    {"qrrq", "rq", Kind::Date, "确认日期", true},
    {"sclb", "sclb", Kind::Integer, "交易市场"},
    {"jyfx", "jyfx", Kind::Text, "交易方向"},
    {"cjjg", "cjjg", Kind::Rate, "成交价格"},
    {"dwjz", "cjjg", Kind::Rate, "单位净值"},
    {"cjsl", "sl", Kind::Rate, "成交数量"},
    {"qrfe", "sl", Kind::Rate, "确认份额"},
    {"jzsy", "jzsy", Kind::Integer, "结转收益"},
    {"cjje", "je", Kind::Amount, "成交金额"},
    {"jkje", "je", Kind::Amount, "金额"},
    {"sxf", "fy", Kind::Amount, "手续费"},
    {"jkfy", "fy", Kind::Amount, "费用"},
    {"fy", "fy", Kind::Amount, "费用"},
    {"qssd", "qssd", Kind::Integer, "清算速度"},
    {"qsje", "qsje", Kind::Amount, "清算金额"},
    {"jsrq", "jsrq", Kind::Date, "结算日期"},
    {"tzlx", "tzlx", Kind::Integer, "投资类型"},
    {"jsbz", "jsbz", Kind::Text, "结算币种"},
    {"bfzh", "bfzh", Kind::Text, "资金账户"},
    {"qsbh", "qsbh", Kind::Text, "券商"},
    {"sylb", "sylb", Kind::Text, "收益类别"},
    {"mrlx", "lx", Kind::Amount, "买入利息"},
    {"lx", "lx", Kind::Amount, "利息"},
    {"qxr", "qxr", Kind::Date, "起息日"},
    {"dqr", "dqr", Kind::Date, "到期日"},
    {"jxff", "jxff", Kind::Integer, "计息方法"},
    {"jxpl", "jxpl", Kind::Integer, "计息频率"},
    {"jxfs", "jxfs", Kind::Text, "计息方式"},
    {"jxrq", "jxrq", Kind::Date, "首次结息日"},
    {"jzrq", "jxrq", Kind::Date, "首次结息日"},
    {"jyds", "jyds", Kind::Text, "交易对手"},
    {"xmtzbh", "xmtzbh", Kind::Integer, "项目编号"},
    {"xmtzglbh", "glid", Kind::Integer, "买入记录"},
    {"lccp_zzms", "zzms", Kind::Text, "增值模式"},
    {"checked", "checked", Kind::Integer, "复核标志"},
    {"glbh", "link_id", Kind::Integer, "资金参与主流水"},
    {"lzqkvglbh", "link_id", Kind::Integer, "资金参与主流水"},
};

// Pairs a business code with a description of lccp_trade whose scope is that code. The families
// share tradeColumns and differ in the code alone.
struct Family {
    long long ywlb;
    Table table;
};

// #code turns the argument into text, so the macro needs the plain number: FAMILY(1911) yields the
// scope ywlb = 1911, whereas FAMILY(BuySell) would put the word BuySell into the SQL. The inner
// braces list values that belong to the family rather than to the request.
#define FAMILY(code)                                                                                         \
    Family {                                                                                                 \
        code, {                                                                                              \
            "lccp_trade", "ywlb = " #code, tradeColumns, {                                                   \
                {"ywlb", code}, {                                                                            \
                    "clbz", 1LL                                                                              \
                }                                                                                            \
            }                                                                                                \
        }                                                                                                    \
    }
// saveTrade keeps a reference into this array and relies on its living as long as the program. A
// new business needs an entry here, or familyOf refuses its code.
const Family families[] = {FAMILY(1911), FAMILY(1913), FAMILY(1915), FAMILY(1936),
                           FAMILY(1901), FAMILY(1902), FAMILY(1912), FAMILY(1903)};
#undef FAMILY

// Either returns an entry of families or throws, so callers need no test for a missing family.
const Family& familyOf(long long ywlb) {
    for (const Family& family : families)
        if (family.ywlb == ywlb) return family;
    throw Refusal("业务类别不正确：" + std::to_string(ywlb));
}

// Names a business in the delete refusal and in latestBusinessDate. Both also read lccp_payout,
// hence the two payout codes at the end. A code not listed is shown as its number.
std::string businessName(long long ywlb) {
    switch (ywlb) {
    case BuySell:
        return "理财产品买卖";
    case SubscriptionPayment:
        return "认购申请缴款";
    case SubscriptionConfirmation:
        return "认购确认";
    case SubscriptionRefund:
        return "认购返款";
    case PurchasePayment:
        return "申购申请缴款";
    case PurchaseConfirmation:
        return "申购确认";
    case PurchaseRefund:
        return "申购返款";
    case Redemption:
        return "赎回确认";
    case 1908:
        return "收益分配(兑息)";
    case 1909:
        return "到期(兑付)";
    default:
        return std::to_string(ywlb);
    }
}

// A buy record's cost: a buy's amount, a subscription confirmation's shares at their net value
// (its clearing amount less the fee, plus the interest it deducted), a purchase's amount.
#define BUY_COST                                                                                             \
    "CASE WHEN b.ywlb = 1915 THEN dadd(dsub(coalesce(b.qsje, '0'), coalesce(b.fy, '0')), "                   \
    "coalesce(b.lx, '0')) ELSE coalesce(b.je, '0') END"
// The SQL twin of isBuyRecord: change both together, and the lookup in requireBuyRecord of the
// events file as well. It expects the trade under the alias b, and its OR is bracketed so that it
// can follow an AND. MATCHED expects b too, and finds the takers by item number and account set,
// not by row id.
#define IS_BUY_RECORD "b.sylb = '2' AND ((b.ywlb = 1911 AND b.jyfx = '1') OR b.ywlb IN (1915, 1902))"
// What businesses matched to a buy record took from it.
// Income distributions and maturity payments take their principal.
#define MATCHED                                                                                              \
    "dadd(coalesce((SELECT dsum(m.je) FROM lccp_trade m WHERE m.glid = b.xmtzbh AND m.ztbh = b.ztbh "        \
    "AND ((m.ywlb = 1911 AND m.jyfx = '2') OR m.ywlb = 1903)), '0'), coalesce((SELECT dsum(p.dzje) FROM "    \
    "lccp_payout p WHERE p.glid = b.xmtzbh AND p.ztbh = b.ztbh), '0'))"

// Works on stored and on merged values alike, but needs ywlb among them; saveTrade puts it in
// before calling tradeRules. A missing sylb compares unequal to "2", so such a record is no buy
// record.
bool isBuyRecord(const Values& values) {
    const long long ywlb = integerOf(values, "ywlb");
    return textOf(values, "sylb") == "2"
           && ((ywlb == BuySell && textOf(values, "jyfx") == "1") || ywlb == SubscriptionConfirmation
               || ywlb == PurchaseConfirmation);
}

// The trades that take from a buy record: a sale or a redemption. For other businesses tradeRules
// does not look at glid.
bool isMatchedBusiness(long long ywlb, const Values& values) {
    return (ywlb == BuySell && textOf(values, "jyfx") == "2") || ywlb == Redemption;
}

// A main flow of the record's own account set, or of another set of its group: a copy to a
// grouped set keeps the link of the record it was copied from.
void requireLinkedFlow(SQLite::Database& db, long long link, long long ztbh) {
    // A trade must have a main flow: 0 is refused here, while requireReferences in the events file
    // accepts it.
    require(link > 0, "请选择资金参与主流水");
    const auto flowSet = queryValue(db, "SELECT ztbh FROM ta_flow WHERE id = ? AND kind = 1", {link});
    require(flowSet.has_value(), "资金参与主流水不存在：" + std::to_string(link));
    const long long owner = std::stoll(*flowSet);
    // ?1 is the trade's set and ?2 the flow's owner. The branches accept an owner that is the
    // set's parent, its child, or under a common parent. With sets 5 and 6 both under 1, a trade
    // of set 5 may link to a flow of 1 or 6, and a trade of set 1 to a flow of 5 or 6.
    const bool grouped =
        queryValue(db,
                   "SELECT 1 FROM account_set_parent WHERE (ztbh = ?1 AND parent = ?2) OR (ztbh = ?2 AND "
                   "parent = ?1) OR (ztbh = ?1 AND parent IN (SELECT parent FROM account_set_parent WHERE "
                   "ztbh = ?2))",
                   {ztbh, owner})
            .has_value();
    require(owner == ztbh || grouped, "资金参与主流水不属于该账套");
}

// The checks that adding and editing share, run on the merged values before the save. Besides
// refusing, it fills in a missing item number, so values is changed here. The last block needs a
// stored record and so runs for a positive id.
void tradeRules(Call& call, long long ywlb, Values& values, long long id) {
    const long long ztbh = integerOf(values, "ztbh");
    require(
        queryValue(call.db, "SELECT 1 FROM security WHERE zqnm = ?", {integerOf(values, "zqnm")}).has_value(),
        "证券不存在：" + std::to_string(integerOf(values, "zqnm")));
    requireLinkedFlow(call.db, integerOf(values, "link_id"), ztbh);
    // Counterparty and fund account are both optional: missing or empty text passes, anything else
    // must exist.
    if (const auto jyds = textOf(values, "jyds"); jyds && !jyds->empty())
        require(queryValue(call.db, "SELECT 1 FROM counterparty WHERE dsbh = ?", {*jyds}).has_value(),
                "交易对手不存在：" + *jyds);
    // The account has to be one of the trade's own set, so moving a trade to another set also
    // means giving it an account of that set.
    if (const auto bfzh = textOf(values, "bfzh"); bfzh && !bfzh->empty())
        require(queryValue(call.db, "SELECT 1 FROM fund_account WHERE ztbh = ? AND vc_zh = ?", {ztbh, *bfzh})
                    .has_value(),
                "资金账户不属于该账套：" + *bfzh);
    // The direction decides whether the row is a buy record or a sale matched to one, so a value
    // other than 1 or 2 would fit neither side of the balance.
    if (ywlb == BuySell) {
        const auto direction = textOf(values, "jyfx").value_or("");
        require(direction == "1" || direction == "2", "交易方向不正确：" + direction);
    }
    // A trade always has its own item number: a redemption's add sends none.
    if (integerOf(values, "xmtzbh") <= 0) values["xmtzbh"] = nextLccpNumber(call.db, "xmtzbh");
    // A sale or redemption with glid 0 stays unmatched. A positive glid is the buy's item number
    // and is looked for in the trade's own set.
    if (isMatchedBusiness(ywlb, values) && integerOf(values, "glid") > 0) {
        const long long buy = integerOf(values, "glid");
        Statement found(
            call.db, "SELECT b.zqnm FROM lccp_trade b WHERE b.xmtzbh = ? AND b.ztbh = ? AND " IS_BUY_RECORD);
        bindAll(found, {buy, ztbh});
        require(found.executeStep(), "买入记录不存在：" + std::to_string(buy));
        // The number and set alone could lead to a buy of another product, whose balance this
        // trade would then reduce.
        require(found.getColumn(0).getInt64() == integerOf(values, "zqnm"), "买入记录不是该证券的买入");
    }
    if (id > 0) {
        // A buy record that others were matched against keeps what they were matched to.
        const auto stored = loadRecord(call.db, familyOf(ywlb).table, id);
        // The stored record is asked, because the new values may already have changed the fields
        // that made it a buy record.
        if (stored && isBuyRecord(*stored)) {
            // Takers refer to the stored item number and set, so those are looked up, not the new
            // ones.
            const bool used = queryValue(call.db, "SELECT 1 FROM lccp_trade WHERE glid = ? AND ztbh = ?",
                                         {integerOf(*stored, "xmtzbh"), integerOf(*stored, "ztbh")})
                                  .has_value();
            // This rule leaves amount, fee and dates of a used buy free to change. If buy 40 were
            // turned into a sale, a sale with glid 40 would point at a trade that is no buy
            // record, and its amount would count against nothing.
            require(!used
                        || (isBuyRecord(values) && integerOf(values, "ztbh") == integerOf(*stored, "ztbh")
                            && integerOf(values, "zqnm") == integerOf(*stored, "zqnm")
                            && integerOf(values, "xmtzbh") == integerOf(*stored, "xmtzbh")),
                    "该买入记录已有卖出或赎回业务，不能改换账套、证券或买卖方向");
        }
    }
}

// Add or edit of one trade; an edit starts from the stored record and keeps what it was not sent.
long long saveTrade(Call& call, long long ywlb, bool adding, const char* idAttribute) {
    // The order below matters: load, settle the set, merge what was sent, put the fixed fields
    // back, check, save. Checks made before the merge would test the old values.
    const Table& table = familyOf(ywlb).table;
    RecordInHand record = startSave(call, table, adding, idAttribute);
    Values& values = record.values;
    // An edit never moves a trade to another main flow.
    const Value link = adding ? Value() : values.at("link_id");
    // A set in the request wins over the stored one, and whichever applies goes through
    // requireEditableSet before anything is merged.
    const long long ztbh =
        requireEditableSet(call, integerParam(call.params, "ztbh", integerOf(values, "ztbh"), "账套编号"));
    for (auto& [column, value] : readSent(call.params, table, 8))
        values[column] = std::move(value);
    // Written after the merge, so that the checked set replaces the raw ztbh from the request.
    // ywlb is added for the rules, as isBuyRecord reads it from the values.
    values["ztbh"] = ztbh;
    values["ywlb"] = ywlb;
    // Put back last, since glbh or lzqkvglbh in the request would have replaced it during the
    // merge.
    if (!adding) values["link_id"] = link;
    // jyrq, jkrq and qrrq all map to the column rq, so the test is on the column, whichever
    // attribute brought the date.
    require(values.count("rq") && !values["rq"].isNull(), "请输入业务日期");
    requireComplete(table, values);
    tradeRules(call, ywlb, values, record.id);
    // The code was added for the rules; the family's table already carries it among its fixed
    // values.
    values.erase("ywlb");
    return finishSave(call, table, record);
}

Method adder(long long ywlb) {
    return [ywlb](Call& call) {
        // A copy, because the captured ywlb is constant inside the lambda while the shared method
        // may settle on another code for each call.
        long long code = ywlb;
        // The shared payment and refund methods take the family from the attribute.
        if (ywlb == SubscriptionPayment) {
            // Without a ywlb the call adds a subscription payment. Admitting just the three cash
            // codes keeps this entry from adding, say, a redemption.
            code = integerParam(call.params, "ywlb", SubscriptionPayment, "业务类别");
            require(code == SubscriptionPayment || code == SubscriptionRefund || code == PurchaseRefund,
                    "业务类别不正确：" + std::to_string(code));
        }
        return int(saveTrade(call, code, true, "id"));
    };
}

// idAttribute is a parameter because requests name the key differently: bh for buys and sales, id
// for the other businesses.
Method editor(long long ywlb, const char* idAttribute) {
    return [ywlb, idAttribute](Call& call) {
        long long code = ywlb;
        if (ywlb == SubscriptionPayment) {
            const long long id = integerParam(call.params, idAttribute, 0, "记录编号");
            // The family is read from the stored row, not from the request, so an edit cannot turn
            // a payment into a refund. A missing row, or one of another family, gives the fallback
            // 0, which the next check refuses.
            code = std::stoll(
                queryValue(call.db, "SELECT ywlb FROM lccp_trade WHERE id = ? AND ywlb IN (1913, 1936, 1912)",
                           {id})
                    .value_or("0"));
            require(code > 0, "记录不存在或已被删除");
        }
        // The status of an edit is the record's key, as the dialogs keep it.
        return int(saveTrade(call, code, false, idAttribute));
    };
}

// ---- what is answered ----

const ReplyField buySellList[] = {
    {"l_bh", Integer, "f.id"},
    {"l_ztbh", Integer, "f.ztbh"},
    {"d_rq", Date, "f.rq"},
    {"vc_zqjc", Text, "s.zqjc"},
    {"vc_zqdm", Text, "f.zqdm"},
    {"jyfx", Text, "CASE f.jyfx WHEN '1' THEN '买入' WHEN '2' THEN '卖出' ELSE f.jyfx END"},
    {"en_sl", Decimal, "f.sl", 2},
    {"en_je", Decimal, "f.je", 2},
    {"en_sxf", Decimal, "f.fy", 2},
    {"en_qsje", Decimal, "f.qsje", 2},
    {"qssd", Text, "'T+' || f.qssd"},
    {"d_jsrq", Date, "f.jsrq"},
    {"vc_jyds", Text, "f.jyds"},
    {"l_clbz", Integer, "f.clbz"},
    {"vc_llr", Text, "f.changed_by"},
    {"L_LZQKVGLBH", Integer, "f.link_id"},
};
// Shared by the three businesses of cashListMethod. No field tells them apart; the caller knows
// the business from the ywlb it asked with.
const ReplyField cashList[] = {
    {"l_id", Integer, "f.id"},       {"l_ztbh", Integer, "f.ztbh"},    {"d_rq", Date, "f.rq"},
    {"vc_zqjc", Text, "s.zqjc"},     {"vc_zqdm", Text, "f.zqdm"},      {"l_sclb", Integer, "f.sclb"},
    {"en_cjje", Decimal, "f.je", 2}, {"en_cjfy", Decimal, "f.fy", 2},  {"en_qsje", Decimal, "f.qsje", 2},
    {"vc_bfzh", Text, "f.bfzh"},     {"vc_jsbz", Text, "f.jsbz"},      {"vc_jyds", Text, "f.jyds"},
    {"l_clbz", Integer, "f.clbz"},   {"vc_llr", Text, "f.changed_by"}, {"L_LZQKVGLBH", Integer, "f.link_id"},
};
// The same columns as cashList, but the row id, amount and fee are answered as l_BH, en_mrje and
// en_mrsxf, so merging the two lists would change a reply.
const ReplyField purchasePaymentList[] = {
    {"l_BH", Integer, "f.id"},       {"l_ztbh", Integer, "f.ztbh"},    {"d_rq", Date, "f.rq"},
    {"vc_zqjc", Text, "s.zqjc"},     {"vc_zqdm", Text, "f.zqdm"},      {"l_sclb", Integer, "f.sclb"},
    {"en_mrje", Decimal, "f.je", 2}, {"en_mrsxf", Decimal, "f.fy", 2}, {"en_qsje", Decimal, "f.qsje", 2},
    {"vc_bfzh", Text, "f.bfzh"},     {"vc_jsbz", Text, "f.jsbz"},      {"vc_jyds", Text, "f.jyds"},
    {"l_clbz", Integer, "f.clbz"},   {"vc_llr", Text, "f.changed_by"}, {"L_LZQKVGLBH", Integer, "f.link_id"},
};
// en_cjje is computed, not stored: qsje less fy plus lx, the formula BUY_COST uses for 1915. With
// 1010, 10 and 5 it is 1005. The row id is answered twice, as l_bh and L_ID.
const ReplyField subscriptionConfirmationList[] = {
    {"l_bh", Integer, "f.id"},
    {"L_ID", Integer, "f.id"},
    {"l_ztbh", Integer, "f.ztbh"},
    {"d_rq", Date, "f.rq"},
    {"vc_zqjc", Text, "s.zqjc"},
    {"vc_zqdm", Text, "f.zqdm"},
    {"l_sclb", Integer, "f.sclb"},
    {"en_cjjg", Decimal, "f.cjjg", 4},
    {"en_cjsl", Decimal, "f.sl", 2},
    {"en_ltlx", Decimal, "f.lx", 2},
    {"en_cjfy", Decimal, "f.fy", 2},
    {"en_qsje", Decimal, "f.qsje", 2},
    {"en_cjje", Decimal, "dadd(dsub(coalesce(f.qsje, '0'), coalesce(f.fy, '0')), coalesce(f.lx, '0'))", 2},
    {"l_clbz", Integer, "f.clbz"},
    {"vc_llr", Text, "f.changed_by"},
    {"L_LZQKVGLBH", Integer, "f.link_id"},
};
// A purchase answers its stored amount je, where the subscription confirmation has to compute one.
const ReplyField purchaseConfirmationList[] = {
    {"l_bh", Integer, "f.id"},
    {"l_ztbh", Integer, "f.ztbh"},
    {"d_rq", Date, "f.rq"},
    {"vc_zqjc", Text, "s.zqjc"},
    {"vc_zqdm", Text, "f.zqdm"},
    {"l_sclb", Integer, "f.sclb"},
    {"l_mrsl", Decimal, "f.sl", 2},
    {"en_mrje", Decimal, "f.je", 2},
    {"en_mrsxf", Decimal, "f.fy", 2},
    {"en_qsje", Decimal, "f.qsje", 2},
    {"l_clbz", Integer, "f.clbz"},
    {"vc_llr", Text, "f.changed_by"},
    {"L_LZQKVGLBH", Integer, "f.link_id"},
};
// l_sfjzsy is an Integer here but Text in buySellItem and redemptionItem, though all three read
// jzsy.
const ReplyField redemptionList[] = {
    {"l_bh", Integer, "f.id"},
    {"l_ztbh", Integer, "f.ztbh"},
    {"d_rq", Date, "f.rq"},
    {"vc_zqjc", Text, "s.zqjc"},
    {"vc_zqdm", Text, "f.zqdm"},
    {"l_mcsl", Decimal, "f.sl", 2},
    {"en_mcje", Decimal, "f.je", 2},
    {"en_mcsxf", Decimal, "f.fy", 2},
    {"en_qsje", Decimal, "f.qsje", 2},
    {"l_sfjzsy", Integer, "f.jzsy"},
    {"vc_jyds", Text, "f.jyds"},
    {"l_clbz", Integer, "f.clbz"},
    {"vc_llr", Text, "f.changed_by"},
    {"L_LZQKVGLBH", Integer, "f.link_id"},
};

// l_bh is the row id, l_id the item number that rate rows and matched trades refer to. Unlike the
// list, jyfx comes back as its stored code, the form tradeRules accepts on a save.
const ReplyField buySellItem[] = {
    {"l_bh", Integer, "f.id"},         {"l_id", Integer, "f.xmtzbh"}, {"l_ztbh", Integer, "f.ztbh"},
    {"l_zqnm", Integer, "f.zqnm"},     {"vc_zqdm", Text, "f.zqdm"},   {"jyfx", Text, "f.jyfx"},
    {"l_jxff", Integer, "f.jxff"},     {"d_rq", Date, "f.rq"},        {"l_sylb", Text, "f.sylb"},
    {"l_glid", Integer, "f.glid"},     {"je", Decimal, "f.je", 2},    {"sl", Decimal, "f.sl", 2},
    {"en_qsje", Decimal, "f.qsje", 2}, {"sxf", Decimal, "f.fy", 2},   {"l_qssd", Integer, "f.qssd"},
    {"d_sjqrrq", Date, "f.jsrq"},      {"vc_bfzh", Text, "f.bfzh"},   {"vc_jsbz", Text, "f.jsbz"},
    {"en_lx", Decimal, "f.lx", 2},     {"d_ksrq", Date, "f.qxr"},     {"d_dqrq", Date, "f.dqr"},
    {"l_fxfs", Integer, "f.jxpl"},     {"vc_jxfs", Text, "f.jxfs"},   {"d_jxr", Date, "f.jxrq"},
    {"vc_jyds", Text, "f.jyds"},       {"l_sfjzsy", Text, "f.jzsy"},  {"L_LZQKVGLBH", Integer, "f.link_id"},
};
// Serves the purchase payment as well as the three businesses of cashList, so date, amount and fee
// are answered under two names each. l_ywlb tells the businesses apart.
const ReplyField cashItem[] = {
    {"l_id", Integer, "f.id"},         {"l_ztbh", Integer, "f.ztbh"},
    {"d_cjrq", Date, "f.rq"},          {"d_rq", Date, "f.rq"},
    {"l_zqnm", Integer, "f.zqnm"},     {"vc_zqdm", Text, "f.zqdm"},
    {"vc_zqjc", Text, "s.zqjc"},       {"l_sclb", Integer, "f.sclb"},
    {"en_cjje", Decimal, "f.je", 2},   {"en_cjfy", Decimal, "f.fy", 2},
    {"en_mrje", Decimal, "f.je", 2},   {"en_mrsxf", Decimal, "f.fy", 2},
    {"en_qsje", Decimal, "f.qsje", 2}, {"vc_bfzh", Text, "f.bfzh"},
    {"vc_jsbz", Text, "f.jsbz"},       {"vc_jyds", Text, "f.jyds"},
    {"l_ywlb", Integer, "f.ywlb"},     {"L_LZQKVGLBH", Integer, "f.link_id"},
};
// One layout for both kinds of confirmation: en_cjsl and l_mrsl are the same column sl, and date,
// fee and interest are likewise answered under two names.
const ReplyField confirmationItem[] = {
    {"l_id", Integer, "f.id"},         {"xmtzbh", Integer, "f.xmtzbh"},
    {"l_ztbh", Integer, "f.ztbh"},     {"l_zqnm", Integer, "f.zqnm"},
    {"vc_zqdm", Text, "f.zqdm"},       {"vc_zqjc", Text, "s.zqjc"},
    {"l_sclb", Integer, "f.sclb"},     {"l_sylb", Text, "f.sylb"},
    {"d_cjrq", Date, "f.rq"},          {"d_rq", Date, "f.rq"},
    {"en_cjjg", Decimal, "f.cjjg", 4}, {"en_cjsl", Decimal, "f.sl", 2},
    {"l_mrsl", Decimal, "f.sl", 2},    {"en_mrje", Decimal, "f.je", 2},
    {"en_cjfy", Decimal, "f.fy", 2},   {"en_mrsxf", Decimal, "f.fy", 2},
    {"en_ltlx", Decimal, "f.lx", 2},   {"en_lx", Decimal, "f.lx", 2},
    {"en_qsje", Decimal, "f.qsje", 2}, {"vc_jsbz", Text, "f.jsbz"},
    {"d_ksrq", Date, "f.qxr"},         {"d_dqrq", Date, "f.dqr"},
    {"l_jxff", Integer, "f.jxff"},     {"l_fxfs", Integer, "f.jxpl"},
    {"vc_jxfs", Text, "f.jxfs"},       {"d_jxr", Date, "f.jxrq"},
    {"vc_jyds", Text, "f.jyds"},       {"L_LZQKVGLBH", Integer, "f.link_id"},
};
// l_glid is the item number of the matched buy, the same value that xmtzglbh brings on a save.
const ReplyField redemptionItem[] = {
    {"l_id", Integer, "f.id"},         {"xmtzbh", Integer, "f.xmtzbh"},
    {"l_ztbh", Integer, "f.ztbh"},     {"l_zqnm", Integer, "f.zqnm"},
    {"vc_zqdm", Text, "f.zqdm"},       {"d_rq", Date, "f.rq"},
    {"l_sylb", Text, "f.sylb"},        {"l_glid", Integer, "f.glid"},
    {"en_mcje", Decimal, "f.je", 2},   {"en_mcsxf", Decimal, "f.fy", 2},
    {"en_qsje", Decimal, "f.qsje", 2}, {"l_mcsl", Decimal, "f.sl", 2},
    {"vc_jsbz", Text, "f.jsbz"},       {"vc_jyds", Text, "f.jyds"},
    {"l_sfjzsy", Text, "f.jzsy"},      {"L_LZQKVGLBH", Integer, "f.link_id"},
};

// Here s stands for lccp_security, whereas fromOf in the events file calls that table l and uses s
// for security. Field lists therefore cannot be moved between the files unchanged. The left join
// keeps trades whose product has no row there.
const char* const TradeFrom = "lccp_trade f LEFT JOIN lccp_security s ON s.zqnm = f.zqnm";

// The context's account sets (one or several, comma separated), dates and main-flow filter.
int listTrades(Call& call, std::span<const ReplyField> fields, std::vector<long long> codes) {
    // Used for the empty reply and for the query alike, so an early return answers with the same
    // columns.
    std::vector<Field> replyAs = replyFields(fields, 2);
    call.reply = RecordSet(replyAs);
    std::string sets, text = call.params.text("ztbh");
    std::vector<Value> bindings;
    // Cuts the text at its commas and skips pieces for which chosenAccountSet returns nothing.
    // Because of the <=, an empty text, or one ending in a comma, also gets a pass over an empty
    // piece; start = comma + 1 then goes past the end and stops the loop.
    for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        if (const auto ztbh = chosenAccountSet(text.substr(start, comma - start))) {
            sets += sets.empty() ? "?" : ", ?";
            bindings.push_back(*ztbh);
        }
        start = comma + 1;
    }
    const long long link = integerParam(call.params, "lzqkvglbh", 0, "资金参与主流水");
    // No usable set, or a negative link, answers no rows, and an empty IN list does not reach the
    // database.
    if (sets.empty() || link < 0) return 0;
    std::string where = "f.ztbh IN (" + sets + ") AND f.ywlb IN (";
    // Codes are written into the SQL as numbers, not bound, since they come from constants or from
    // the choice checked in cashListMethod. The bindings hold sets, begin, end and link, and must
    // keep that order.
    for (size_t i = 0; i < codes.size(); ++i)
        where += (i ? ", " : "") + std::to_string(codes[i]);
    where += ")";
    // Begin and end are both inclusive, and a missing one leaves its side open.
    if (const auto begin = dateParam(call.params, "begin", "开始日期")) {
        where += " AND f.rq >= ?";
        bindings.push_back(*begin);
    }
    if (const auto end = dateParam(call.params, "end", "结束日期")) {
        where += " AND f.rq <= ?";
        bindings.push_back(*end);
    }
    if (link > 0) {
        where += " AND f.link_id = ?";
        bindings.push_back(link);
    }
    // The id settles the order of trades with the same date.
    call.reply = querySet(call.db, replyAs,
                          "SELECT " + selectList(fields) + " FROM " + TradeFrom + " WHERE " + where
                              + " ORDER BY f.rq, f.id",
                          bindings);
    return 0;
}

// The span points into one of the static field arrays. A field list built locally would be gone by
// the time the method runs.
Method lister(std::span<const ReplyField> fields, long long ywlb) {
    return [fields, ywlb](Call& call) { return listTrades(call, fields, {ywlb}); };
}

// The three cash leaves share one list; the context's ywlb says which one asks.
int cashListMethod(Call& call) {
    const long long ywlb = integerParam(call.params, "ywlb", SubscriptionPayment, "业务类别");
    // listTrades takes whatever codes it is given, so the choice is narrowed here.
    require(ywlb == SubscriptionPayment || ywlb == SubscriptionRefund || ywlb == PurchaseRefund,
            "业务类别不正确：" + std::to_string(ywlb));
    return listTrades(call, cashList, {ywlb});
}

// The codes are part of the lookup, so the id of a trade from another family gives an empty reply,
// not a row under unsuitable names.
Method itemer(std::span<const ReplyField> fields, std::vector<long long> codes) {
    return [fields, codes](Call& call) {
        const long long id = integerParam(call.params, "id", 0, "记录编号");
        std::string in;
        for (const long long code : codes)
            in += (in.empty() ? "" : ", ") + std::to_string(code);
        call.reply = querySet(call.db, replyFields(fields, 2),
                              "SELECT " + selectList(fields) + " FROM " + TradeFrom
                                  + " WHERE f.id = ? AND f.ywlb IN (" + in + ")",
                              {id});
        return 0;
    };
}

// The checks come first, in the order existence, family, right and use. The deletions follow, so a
// call that is refused leaves the trade and its rates in place.
Method deleter(std::vector<long long> codes) {
    return [codes](Call& call) {
        const long long id = integerParam(call.params, "ItemID", 0, "记录编号");
        Statement found(call.db, "SELECT ztbh, ywlb, xmtzbh FROM lccp_trade WHERE id = ?");
        found.bind(1, static_cast<int64_t>(id));
        require(id > 0 && found.executeStep(), "记录不存在或已被删除");
        // item, not id, is the key by which matched records and rate rows refer to this trade.
        const long long ztbh = found.getColumn(0).getInt64(), ywlb = found.getColumn(1).getInt64(),
                        item = found.getColumn(2).getInt64();
        // A trade of a family this method does not cover gets the same answer as one that does not
        // exist.
        require(std::find(codes.begin(), codes.end(), ywlb) != codes.end(), "记录不存在或已被删除");
        requireGrant(call, ztbh, GrantDelete);
        // A buy record that sales or redemptions were matched to would leave them pointing nowhere.
        const auto used = queryValue(
            call.db,
            "SELECT m.ywlb FROM lccp_trade m WHERE m.glid = ?1 AND m.ztbh = ?2 AND m.id <> ?3 UNION ALL "
            "SELECT p.ywlb FROM lccp_payout p WHERE p.glid = ?1 AND p.ztbh = ?2",
            {item, ztbh, id});
        // The message is built before require is called, whether or not it is needed. That is why
        // used is tested inside it: reading it without a value would be undefined behaviour.
        require(!used,
                "该买入记录已有" + businessName(used ? std::stoll(*used) : 0) + "业务，请先删除该流水");
        // Rates go first, and they stay when another trade carries the same item number. The
        // subquery leaves this trade out by its id, because its row still exists at this point.
        execute(call.db,
                "DELETE FROM lccp_rate WHERE xmtzbh = ? AND NOT EXISTS "
                "(SELECT 1 FROM lccp_trade WHERE xmtzbh = ? AND id <> ?)",
                {item, item, id});
        execute(call.db, "DELETE FROM lccp_trade WHERE id = ?", {id});
        return 0;
    };
}

// ---- buy records ----

int buyRecordList(Call& call) {
    // l_id answers xmtzbh, the number a sale or redemption stores in glid, not the row id.
    const std::vector<Field> fields{{"l_id", Integer}, {"l_ztbh", Integer}, {"vc_zqdm", Text},
                                    {"vc_zqjc", Text}, {"d_rq", Date},      {"en_je", Decimal, 2}};
    // en_je is the balance: a purchase of 1000 with a matched sale of 300 and a matured principal
    // of 200 shows 500. Once the whole 1000 is taken the balance is 0, and the record is listed
    // just for a day on which a trade matched to it is dated.
    call.reply = RecordSet(fields);
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    const long long zqnm = integerParam(call.params, "zqnm", 0, "证券");
    const auto day = dateParam(call.params, "vc_date", "业务日期");
    // A missing set, product or day answers an empty list rather than a refusal.
    if (!ztbh || zqnm <= 0 || !day) return 0;
    // Open records, and used-up ones that a business of that day points to, so that the
    // business can still be edited.
    call.reply =
        querySet(call.db, fields,
                 "SELECT b.xmtzbh, b.ztbh, b.zqdm, s.zqjc, b.rq, dsub(" BUY_COST ", " MATCHED ") AS balance "
                 "FROM lccp_trade b LEFT JOIN lccp_security s ON s.zqnm = b.zqnm "
                 "WHERE b.ztbh = ?1 AND b.zqnm = ?2 AND b.rq <= ?3 AND " IS_BUY_RECORD " AND "
                 "(dcmp(dsub(" BUY_COST ", " MATCHED "), '0') > 0 OR EXISTS (SELECT 1 FROM lccp_trade u "
                 "WHERE u.glid = b.xmtzbh AND u.ztbh = b.ztbh AND u.rq = ?3)) ORDER BY b.rq, b.id",
                 {*ztbh, zqnm, *day});
    return 0;
}

// The latest business on a buy record (the buy itself included), not counting the caller's own.
int latestBusinessDate(Call& call) {
    const std::vector<Field> fields{{"MAXDATE", Date}, {"vc_ywmc", Text}, {"l_ywlb", Integer}};
    call.reply = RecordSet(fields);
    // The caller's own record, to be left out. For caller 52 on buy 40, rows with item number 40
    // or glid 40 are considered and those of 52 are skipped, so the caller's own date is not the
    // answer.
    const long long item = integerParam(call.params, "xmtzbh", 0, "项目编号");
    const long long buy = integerParam(call.params, "xmtzglbh", 0, "买入记录");
    // Trades and payouts are joined into one list, the trade's rq and the payout's pzrq serving as
    // the same date. On equal dates the higher id decides.
    Statement latest(
        call.db, "SELECT rq, ywlb FROM (SELECT rq, ywlb, id FROM lccp_trade WHERE (xmtzbh = ?1 OR glid = ?1) "
                 "AND xmtzbh <> ?2 UNION ALL SELECT pzrq, ywlb, id FROM lccp_payout WHERE glid = ?1 AND "
                 "xmtzbh <> ?2) ORDER BY rq DESC, id DESC LIMIT 1");
    // Bound by parameter number: ?1 is the buy and ?2 the caller, the reverse of the order they
    // were read in.
    bindAll(latest, {buy, item});
    if (!latest.executeStep()) return 0;
    const long long ywlb = latest.getColumn(1).getInt64();
    call.reply->addRow({latest.getColumn(0).getString(), businessName(ywlb), std::to_string(ywlb)});
    return 0;
}

// ---- rate rows ----

long long itemParam(const Params& params, const char* name) {
    // The item number is the only key between rate rows and their record, so 0 or less is refused:
    // it would not tell one record from another.
    const long long item = integerParam(params, name, 0, "项目编号");
    require(item > 0, "项目编号不正确，不能维护利率");
    return item;
}

// The item whose rate rows a call writes: the rows of a saved trade or payout are written with the
// right on its account set; those of an item number drawn for a record not saved yet by a known
// operator.
long long writableRateItem(Call& call) {
    const long long item = itemParam(call.params, "id");
    // Trades and payouts draw item numbers from the same sequence, so both tables are searched for
    // the owner.
    if (const auto ztbh = queryValue(call.db,
                                     "SELECT ztbh FROM lccp_trade WHERE xmtzbh = ?1 UNION ALL "
                                     "SELECT ztbh FROM lccp_payout WHERE xmtzbh = ?1 LIMIT 1",
                                     {item}))
        requireGrant(call, std::stoll(*ztbh), GrantEdit);
    else
        require(call.operatorId > 0, "当前操作员不存在，不能修改数据");
    return item;
}

// Checks nothing itself; its callers have passed writableRateItem first. As the key is the item
// number, it works before the trade is saved too.
void clearRates(SQLite::Database& db, long long item) {
    Statement clear(db, "DELETE FROM lccp_rate WHERE xmtzbh = ?");
    clear.bind(1, static_cast<int64_t>(item));
    clear.exec();
}

// Stores what it is given: callers check the day and pass the rate through rateValue beforehand.
void insertRate(SQLite::Database& db, long long item, const std::string& day, const std::string& rate) {
    Statement insert(db, "INSERT INTO lccp_rate (xmtzbh, ksrq, ll) VALUES (?, ?, ?)");
    bindAll(insert, {item, day, rate});
    insert.exec();
}

// Zero is allowed, a negative rate is not, and at most 8 decimals are taken: 3.25 passes, -1 and
// 0.123456789 are refused. The result is the parsed number written out again, not the input text.
std::string rateValue(const std::string& text) {
    const auto rate = Decimal::parse(text);
    require(rate.has_value() && rate->sign() >= 0 && rate->scale() <= 8, "利率不正确：" + text);
    return rate->toText();
}

// Reads by item number alone, so it also shows the rows of a trade not saved yet. l_mainid is the
// id of the rate row.
int rateList(Call& call) {
    const std::vector<Field> fields{{"d_ksrq", Date}, {"en_ll", Decimal, 2}, {"l_mainid", Integer}};
    const long long item = integerParam(call.params, "xmtzbh", 0, "项目编号");
    call.reply = querySet(call.db, fields,
                          "SELECT ksrq, ll, id FROM lccp_rate WHERE xmtzbh = ? ORDER BY ksrq", {item});
    return 0;
}

int rateDelete(Call& call) {
    // The argument is evaluated first, so the right to write is settled before any row goes.
    clearRates(call.db, writableRateItem(call));
    return 0;
}

int rateAdd(Call& call) {
    const long long item = writableRateItem(call);
    const auto day = dateParam(call.params, "ksrq", "开始日期");
    require(day.has_value(), "请输入利率开始日期");
    // A fixed rate is a single row: whatever the item had before is replaced by the one starting
    // on ksrq.
    clearRates(call.db, item);
    insertRate(call.db, item, *day, rateValue(call.params.text("ll")));
    return 0;
}

// A floating-rate product: the trade starts with the product's whole schedule.
int floatingRateAdd(Call& call) {
    const long long item = writableRateItem(call);
    const long long zqnm = integerParam(call.params, "zqnm", 0, "证券");
    // Clearing first makes a repeated call end in the same rows instead of doubling them. A
    // product without rows in lccp_security_rate leaves the item with none.
    clearRates(call.db, item);
    Statement copy(call.db, "INSERT INTO lccp_rate (xmtzbh, ksrq, ll) SELECT ?, ksrq, ll FROM "
                            "lccp_security_rate WHERE zqnm = ? ORDER BY ksrq");
    bindAll(copy, {item, zqnm});
    copy.exec();
    return 0;
}

// The first row follows the trade date.
int rateMove(Call& call) {
    const long long item = writableRateItem(call);
    const auto day = dateParam(call.params, "ksrq", "开始日期");
    require(day.has_value(), "请输入利率开始日期");
    // The earliest row moves and later steps keep their dates: rows starting on day 10 and day 20
    // become 12 and 20 when the trade moves to day 12.
    const auto first = queryValue(call.db, "SELECT min(ksrq) FROM lccp_rate WHERE xmtzbh = ?", {item});
    // No rows means nothing to move. A first row already on that day must return here, because the
    // duplicate check below would find that very row and refuse.
    if (!first || *first == *day) return 0;
    require(!queryValue(call.db, "SELECT 1 FROM lccp_rate WHERE xmtzbh = ? AND ksrq = ?", {item, *day}),
            "已经存在该调息日的利率信息");
    // The old date in the WHERE clause picks the row to change.
    Statement move(call.db, "UPDATE lccp_rate SET ksrq = ? WHERE xmtzbh = ? AND ksrq = ?");
    bindAll(move, {*day, item, *first});
    move.exec();
    return 0;
}

// The edited rows come back as a record set whose root names the item: they replace its rows.
int rateReplace(Call& call) {
    const long long item = writableRateItem(call);
    // The old rows go first, so the duplicate check in the loop compares the sent rows with each
    // other alone. An empty record set leaves the item without rates.
    clearRates(call.db, item);
    Params::Items rows(call.params);
    while (const auto row = rows.next()) {
        const std::string day = row->text("d_ksrq"), rate = row->text("en_ll");
        // The day is compared and stored in its iso form, so two spellings of one day count as the
        // same.
        const auto date = gw::Date::parse(day);
        require(date.has_value(), "利率开始日期不正确：" + day);
        // Two rows starting on the same day would leave it open which rate applies from then on.
        require(!queryValue(call.db, "SELECT 1 FROM lccp_rate WHERE xmtzbh = ? AND ksrq = ?",
                            {item, date->iso()}),
                "已经存在该调息日的利率信息");
        insertRate(call.db, item, date->iso(), rateValue(rate));
    }
    return 0;
}

// ---- reference data the dialogs ask for ----

int nextItemNumber(Call& call) {
    // Drawing a number moves the sequence: a write like any other.
    require(call.operatorId > 0, "当前操作员不存在，不能修改数据");
    // Rate rows can be written under this number before the trade is saved. If the trade is then
    // dropped, the sequence does not go back and the number leaves a gap.
    call.reply = RecordSet({{"nextid", Integer}});
    call.reply->addRow({std::to_string(nextLccpNumber(call.db, "xmtzbh"))});
    return 0;
}

int productList(Call& call) {
    const std::vector<Field> fields{
        {"l_zqnm", Integer}, {"vc_zqdm", Text}, {"vc_zqmc", Text}, {"l_sclb", Integer}};
    // Income type 0 asks for every product.
    const long long sylb = integerParam(call.params, "sylb", 0, "收益类别");
    // One statement serves both cases: when ?1 is 0 the first condition already holds for each
    // row. The inner join leaves out securities without a lccp_security row.
    call.reply =
        querySet(call.db, fields,
                 "SELECT s.zqnm, s.zqdm, s.zqmc, s.sclb FROM security s JOIN lccp_security l ON l.zqnm = "
                 "s.zqnm WHERE ?1 = 0 OR l.sylb = ?1 ORDER BY s.zqdm",
                 {sylb});
    return 0;
}

int productTerms(Call& call) {
    const std::vector<Field> fields{{"vc_zqdm", Text},      {"vc_zqjc", Text},   {"D_DQRQ", Date},
                                    {"L_FXFS", Integer},    {"vc_jsbz", Text},   {"L_JXFS", Integer},
                                    {"EN_NLL", Decimal, 2}, {"l_sylb", Integer}, {"l_lxjsff", Text},
                                    {"d_qxr", Date}};
    // The left join still answers a security that has no lccp_security row, with nulls for its
    // terms and zqmc as its name.
    call.reply = querySet(
        call.db, fields,
        "SELECT s.zqdm, coalesce(l.zqjc, s.zqmc), l.dqrq, l.fxfs, l.jsbz, l.jxfs, l.nll, l.sylb, "
        "l.lxjsff, l.qxr FROM security s LEFT JOIN lccp_security l ON l.zqnm = s.zqnm WHERE s.zqnm = ?",
        {integerParam(call.params, "zqnm", 0, "证券")});
    return 0;
}

int tradeCounterparties(Call& call) {
    // Limited to type 1, the type addTradeCounterparty writes; counterpartyLookup returns the
    // other types too.
    call.reply = querySet(call.db, {{"vc_dsbh", Text}, {"vc_name", Text}},
                          "SELECT dsbh, dsmc FROM counterparty WHERE type = 1 ORDER BY dsbh");
    return 0;
}

int counterpartyLookup(Call& call) {
    call.reply = querySet(call.db, {{"VC_JYDSID", Text}, {"VC_JYDSNAME", Text}},
                          "SELECT dsbh, dsmc FROM counterparty ORDER BY type, dsbh");
    return 0;
}

// A code for a counterparty typed by hand: one above the highest numeric code in use.
int newCounterpartyCode(Call& call) {
    call.reply = RecordSet({{"newid", Integer}});
    // The first GLOB asks for a leading digit and the second rules out any non-digit, so together
    // they admit pure numbers. With codes 7, 012 and A9 the highest is 12 and the answer 13; with
    // no numeric code it is 1. Nothing is reserved until addTradeCounterparty stores the code.
    call.reply->addRow(
        {queryValue(call.db, "SELECT coalesce(max(CAST(dsbh AS INTEGER)), 0) + 1 FROM counterparty "
                             "WHERE dsbh GLOB '[0-9]*' AND dsbh NOT GLOB '*[^0-9]*'")
             .value_or("1")});
    return 0;
}

int addTradeCounterparty(Call& call) {
    require(call.operatorId > 0, "当前操作员不存在，不能修改数据");
    const std::string code = call.params.text("VC_DSBH"), name = call.params.text("VC_NAME");
    require(!code.empty(), "请输入交易对手编号");
    require(!name.empty(), "请输入交易对手名称");
    require(isStorableText(code) && isStorableText(name), "交易对手名称含有不能保存的字符");
    // The code must be free among all types, because trades refer to a counterparty by dsbh alone.
    // The name below has to be unique just within type 1.
    require(!queryValue(call.db, "SELECT 1 FROM counterparty WHERE dsbh = ?", {code}),
            "交易对手编号" + code + "已经存在");
    require(!queryValue(call.db, "SELECT 1 FROM counterparty WHERE type = 1 AND dsmc = ?", {name}),
            "交易对手“" + name + "”已经存在");
    // Places the new entry at the end of the type 1 numbering. The aggregate returns a row even
    // when there is no such counterparty yet, and then gives 1.
    const std::string seq =
        queryValue(call.db, "SELECT coalesce(max(seq), 0) + 1 FROM counterparty WHERE type = 1")
            .value_or("1");
    Statement insert(call.db, "INSERT INTO counterparty (dsbh, dsmc, type, seq) VALUES (?, ?, 1, ?)");
    bindAll(insert, {code, name, std::stoll(seq)});
    insert.exec();
    return 0;
}

// ---- grouped account sets ----

Method groupCount(const char* by) {
    // by goes into the SQL text, so it must be a column name from the code and not a request
    // value. With ztbh the count is of the chosen set's parents, with parent of the sets under it.
    return [by](Call& call) {
        const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
        call.reply = querySet(call.db, {{"C", Integer}},
                              std::string("SELECT count(*) FROM account_set_parent WHERE ") + by + " = ?",
                              {ztbh.value_or(0)});
        return 0;
    };
}

Method groupSets(const char* shown, const char* by) {
    // The two names are opposite ends of the relation: by is matched with the chosen set and shown
    // is the side that is listed. groupSets("parent", "ztbh") gives a set's parents, the reverse
    // gives its members.
    return [shown, by](Call& call) {
        const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
        call.reply = querySet(
            call.db, {{"L_ID", Integer}, {"VC_NAME", Text}},
            std::string("SELECT s.id, s.name FROM account_set_parent p JOIN account_set s ON s.id = p.")
                + shown + " WHERE p." + by + " = ? ORDER BY s.id",
            {ztbh.value_or(0)});
        return 0;
    };
}

// The settlement date: `ts` trade days of the market after the trade day (a day serial).
int settlementDate(Call& call) {
    const gw::Date day = dayParam(call.params, "rq");
    const long long market = integerParam(call.params, "scdm", 3, "市场");
    const long long speed = integerParam(call.params, "ts", 0, "清算速度");
    // Speeds 0 to 3 correspond to the T+n shown in the buy and sale list.
    require(speed >= 0 && speed <= 3, "清算速度不正确：" + std::to_string(speed));
    call.reply = RecordSet({{"jsrq", Date}});
    call.reply->addRow({tradeDayOffset(call.db, day, speed, market).iso()});
    return 0;
}

} // namespace

// Hands out the current value and stores the following one: with next at 40 the caller gets 40 and
// 41 is stored. The row for name has to exist beforehand, as the UPDATE creates none. It stands
// outside the unnamed namespace because the events file calls it for payouts.
long long nextLccpNumber(SQLite::Database& db, const char* name) {
    const long long next = std::stoll(
        queryValue(db, "SELECT next FROM lccp_sequence WHERE name = ?", {std::string(name)}).value_or("1"));
    Statement bump(db, "UPDATE lccp_sequence SET next = ? WHERE name = ?");
    bindAll(bump, {next + 1, std::string(name)});
    bump.exec();
    return next;
}

// The names are what clients call, and the entries of one business must be given the same code.
// Some deletes span families: LccpQskAndXmtz_Del_Yth covers buys, sales and redemptions, and
// LccpRgsqjk_Rgfk_Del_Yth the three cash businesses.
void addLccpTradeMethods(MethodTable& table) {
    table.insert(
        table.end(),
        {
            {"LccpMm_List_Yth", lister(buySellList, BuySell)},
            {"LccpRgsqjk_Rgfk_List_Yth", cashListMethod},
            {"LccpRgqr_List_Yth", lister(subscriptionConfirmationList, SubscriptionConfirmation)},
            {"LccpSgjk_List_Yth", lister(purchasePaymentList, PurchasePayment)},
            {"LccpSgqr_List_Yth", lister(purchaseConfirmationList, PurchaseConfirmation)},
            {"LccpShqr_List_Yth", lister(redemptionList, Redemption)},
            {"LccpMm_Item_Yth", itemer(buySellItem, {BuySell})},
            {"LccpRgsqjk_Rgfk_Item_Yth",
             itemer(cashItem, {SubscriptionPayment, SubscriptionRefund, PurchaseRefund})},
            {"LccpRgqr_Item_Yth", itemer(confirmationItem, {SubscriptionConfirmation})},
            {"LccpSgjk_Item_Yth", itemer(cashItem, {PurchasePayment})},
            {"LccpSgqr_Item_Yth", itemer(confirmationItem, {PurchaseConfirmation})},
            {"LccpShqr_Item_Yth", itemer(redemptionItem, {Redemption})},
            {"LccpMm_Add_Yth", adder(BuySell)},
            {"LccpMm_Edit_Yth", editor(BuySell, "bh")},
            {"LccpRgsqjk_Rgfk_Add_Yth", adder(SubscriptionPayment)},
            {"LccpRgsqjk_Rgfk_Edit_Yth", editor(SubscriptionPayment, "id")},
            {"LccpRgqr_Add_Yth", adder(SubscriptionConfirmation)},
            {"LccpRgqr_Edit_Yth", editor(SubscriptionConfirmation, "id")},
            {"LccpSgjk_Add_Yth", adder(PurchasePayment)},
            {"LccpSgjk_Edit_Yth", editor(PurchasePayment, "id")},
            {"LccpSgqr_Add_Yth", adder(PurchaseConfirmation)},
            {"LccpSgqr_Edit_Yth", editor(PurchaseConfirmation, "id")},
            {"LccpShqr_Add_Yth", adder(Redemption)},
            {"LccpShqr_Edit_Yth", editor(Redemption, "id")},
            {"LccpQskAndXmtz_Del_Yth", deleter({BuySell, Redemption})},
            {"LccpRgsqjk_Rgfk_Del_Yth", deleter({SubscriptionPayment, SubscriptionRefund, PurchaseRefund})},
            {"LccpRgqr_Del_Yth", deleter({SubscriptionConfirmation})},
            {"LccpSgjk_Del_Yth", deleter({PurchasePayment})},
            {"LccpSgqr_Del_Yth", deleter({PurchaseConfirmation})},
            {"LccpMm_Mrjl_List", buyRecordList},
            {"Lccp_GetZdrq", latestBusinessDate},
            {"Lccp_publicseq", nextItemNumber},
            {"Lccp_InterestRateList", rateList},
            {"Lccpll_delete", rateDelete},
            {"Lccpll_add", rateAdd},
            {"Lccpfxll_add", floatingRateAdd},
            {"Lccpll_update", rateMove},
            {"Lccp_InterestRateUpdate", rateReplace},
            {"LccpZqxx_CBB", productList},
            {"Lccp_GetStock", productTerms},
            {"GetJyds_List", tradeCounterparties},
            {"BondSale_GetJYDS", counterpartyLookup},
            {"Get_TradeOpposite_ID", newCounterpartyCode},
            {"TradeOpposite_Add", addTradeCounterparty},
            {"BondSale_sffz_count", groupCount("ztbh")},
            {"BondSale_fzzt_count", groupCount("parent")},
            {"BondSale_sffz", groupSets("parent", "ztbh")},
            {"BondSale_fzzt", groupSets("ztbh", "parent")},
            {"TradeDetail_GetJsrq", settlementDate},
        });
}

} // namespace gw
