// Wealth-product equity events: redemption money, dividends ex-rights, received and reinvested
// in one table; income distributions and maturity payments in another, matched to a buy record
// whose balance their principal reduces. An income distribution received for several account
// sets is shared out by their holdings of the product on the interest cut-off date.

#include "dates.h"
#include "decimal.h"
#include "records.h"

#include <algorithm>

namespace gw {

namespace {

// Exact amounts; the name Decimal below is the reply's field type.
using Exact = gw::Decimal;
using enum FieldType;

// These codes also stand as plain numbers in the table scopes and the SQL below, so a code changed
// here must be changed there too.
constexpr long long DividendReinvested = 1907, IncomeDistribution = 1908, Maturity = 1909;

// ---- what is stored ----

const Column eventColumns[] = {
    {"ztbh", "ztbh", Kind::Integer, "账套", true},
    {"zqnm", "zqnm", Kind::Integer, "证券", true},
    {"zqdm", "zqdm", Kind::Text, "证券代码"},
    {"sclb", "sclb", Kind::Integer, "交易市场"},
    {"clbz", "clbz", Kind::Integer, "处理标志"},
    {"rq", "rq", Kind::Date, "日期", true},
    {"jg", "jg", Kind::Amount, "金额", true},
    {"jsbz", "jsbz", Kind::Text, "结算币种"},
    {"bfzh", "bfzh", Kind::Text, "资金账户"},
    {"yerq", "yerq", Kind::Date, "日期"},
    {"l_ghsl", "ghsl", Kind::Amount, "派送份额"},
    {"l_tzlx", "tzlx", Kind::Integer, "投资类型"},
    {"lzqkvglbh", "link_id", Kind::Integer, "资金参与主流水"},
};
// Two sent attributes, ghsl and sl, feed the one stored column sl, which holdings() subtracts for
// maturities. xmtzbh is the payout's own item number, while xmtzglbh goes to glid, the item number
// of the buy it draws on.
const Column payoutColumns[] = {
    {"ztbh", "ztbh", Kind::Integer, "账套", true},
    {"zqnm", "zqnm", Kind::Integer, "证券", true},
    {"zqdm", "zqdm", Kind::Text, "证券代码"},
    {"pzrq", "pzrq", Kind::Date, "凭证日期", true},
    {"sclb", "sclb", Kind::Integer, "交易市场"},
    {"tzlx", "tzlx", Kind::Integer, "投资类型"},
    {"bfzh", "bfzh", Kind::Text, "本方账号"},
    {"dzje", "dzje", Kind::Amount, "本金"},
    {"jsbz", "jsbz", Kind::Text, "结算币种"},
    {"lx", "lx", Kind::Amount, "利息"},
    {"jzrq", "jzrq", Kind::Date, "利息截止日期"},
    {"dzrq", "dzrq", Kind::Date, "到账日期"},
    {"ghsl", "sl", Kind::Rate, "到账数量"},
    {"sl", "sl", Kind::Amount, "转出数量"},
    {"xmtzbh", "xmtzbh", Kind::Integer, "项目编号"},
    {"xmtzglbh", "glid", Kind::Integer, "买入记录"},
    {"lzqkvglbh", "link_id", Kind::Integer, "资金参与主流水"},
};

const Table eventTable{"lccp_equity_event", "ywlb BETWEEN 1904 AND 1907", eventColumns, {}};
// Both payout kinds share this one object, and saveRecord recognises a payout by its address. The
// scope is added bare after an AND in itemer, so a scope with a top-level OR would need its own
// brackets.
const Table payoutTable{"lccp_payout", "ywlb IN (1908, 1909)", payoutColumns, {}};

// What a copy to another account set and a split send is accepted: no main flow, or a main flow
// of another set; a fund account of another set, or none.
void requireReferences(Call& call, Values& values) {
    require(
        queryValue(call.db, "SELECT 1 FROM security WHERE zqnm = ?", {integerOf(values, "zqnm")}).has_value(),
        "证券不存在：" + std::to_string(integerOf(values, "zqnm")));
    // A negative link is refused, 0 means no main flow and is stored as NULL, and a positive one
    // must name a ta_flow row of kind 1. Trades are stricter: requireLinkedFlow refuses 0 as well.
    const long long link = integerOf(values, "link_id");
    require(link >= 0, "请选择资金参与主流水");
    if (link == 0)
        values["link_id"] = Value();
    else
        require(queryValue(call.db, "SELECT 1 FROM ta_flow WHERE id = ? AND kind = 1", {link}).has_value(),
                "资金参与主流水不存在：" + std::to_string(link));
    // A missing or empty account passes. The lookup does not compare ztbh, which lets a copied or
    // split record keep another set's account; tradeRules does compare it.
    if (const auto bfzh = textOf(values, "bfzh"); bfzh && !bfzh->empty())
        require(queryValue(call.db, "SELECT 1 FROM fund_account WHERE vc_zh = ?", {*bfzh}).has_value(),
                "资金账户不存在：" + *bfzh);
}

// A payout matched to a buy record: the buy of the same account set and product.
void requireBuyRecord(Call& call, const Values& values) {
    // The match is optional: with 0 or less the payout stays unmatched.
    const long long buy = integerOf(values, "glid");
    if (buy <= 0) return;
    // glid holds the buy's item number, not its row id, and is looked up within the same account
    // set. The conditions repeat IS_BUY_RECORD of the trades file; if the two drift apart, a
    // payout could be matched to a trade that buyRecordList does not offer.
    const auto product =
        queryValue(call.db,
                   "SELECT zqnm FROM lccp_trade WHERE xmtzbh = ? AND ztbh = ? AND sylb = '2' "
                   "AND ((ywlb = 1911 AND jyfx = '1') OR ywlb IN (1915, 1902))",
                   {buy, integerOf(values, "ztbh")});
    require(product.has_value(), "买入记录不存在：" + std::to_string(buy));
    require(std::stoll(*product) == integerOf(values, "zqnm"), "买入记录不是该证券的买入");
}

// Add or edit of one record; an edit keeps what it was not sent, its main flow included.
long long saveRecord(Call& call, const Table& table, long long ywlb, bool adding) {
    RecordInHand record = startSave(call, table, adding);
    Values& values = record.values;
    // Copied before the merge, because a sent lzqkvglbh would overwrite it. An add ignores the
    // copy and takes the link as sent.
    const Value link = values.count("link_id") ? values["link_id"] : Value();
    for (auto& [column, value] : readSent(call.params, table, 8))
        values[column] = std::move(value);
    if (!adding) values["link_id"] = link;
    // The checks from here on come after the merge because they must see the account set, product
    // and links the saved record will have, not just the attributes that came with the call.
    requireEditableSet(call, integerOf(values, "ztbh"));
    requireComplete(table, values);
    requireReferences(call, values);
    // Compared by address, so callers must pass payoutTable itself; an equal copy would skip the
    // buy check and the item number.
    if (&table == &payoutTable) {
        requireBuyRecord(call, values);
        // Drawn after the checks above, so a payout they refuse uses up no number.
        if (integerOf(values, "xmtzbh") <= 0) values["xmtzbh"] = nextLccpNumber(call.db, "xmtzbh");
    }
    // An edit leaves the stored code alone. That is why editEvent can pass 0, and why the code
    // given to an editing payoutSaver has no effect.
    if (adding) values["ywlb"] = ywlb;
    return finishSave(call, table, record);
}

// The equity events take their family from the record's ywlb.
int addEvent(Call& call) {
    const long long ywlb = integerParam(call.params, "ywlb", 0, "业务类别");
    require(ywlb >= 1904 && ywlb <= DividendReinvested, "业务类别不正确：" + std::to_string(ywlb));
    return int(saveRecord(call, eventTable, ywlb, true));
}
int editEvent(Call& call) {
    return int(saveRecord(call, eventTable, 0, false));
}
Method payoutSaver(long long ywlb, bool adding) {
    return [ywlb, adding](Call& call) { return int(saveRecord(call, payoutTable, ywlb, adding)); };
}

// The closure outlives this call but keeps the table by reference and the attribute name as a bare
// pointer. Both must live as long as the program, as the namespace-level tables and string
// literals do.
Method deleter(const Table& table, const char* idAttribute) {
    return [&table, idAttribute](Call& call) {
        deleteRecord(call, table, integerParam(call.params, idAttribute, 0, "记录编号"));
        return 0;
    };
}

// ---- what is answered ----

#define SECURITY_NAME "coalesce(l.zqjc, s.zqmc)"

// Each entry pairs a reply name with an SQL expression over the aliases of fromOf. SECURITY_NAME
// prefers zqjc of lccp_security and falls back to zqmc of security.
const ReplyField eventFields[] = {
    {"L_BH", Integer, "f.id"},        {"l_ztbh", Integer, "f.ztbh"},         {"d_rq", Date, "f.rq"},
    {"vc_zqjc", Text, SECURITY_NAME}, {"vc_zqdm", Text, "f.zqdm"},           {"vc_isin", Text, "s.isin"},
    {"l_sclb", Integer, "f.sclb"},    {"L_GHSL", Decimal, "f.ghsl", 2},      {"en_jg", Decimal, "f.jg", 2},
    {"vc_jsbz", Text, "f.jsbz"},      {"L_TZLX", Integer, "f.tzlx"},         {"d_yerq", Date, "f.yerq"},
    {"vc_bfzh", Text, "f.bfzh"},      {"l_clbz", Integer, "f.clbz"},         {"vc_llr", Text, "f.changed_by"},
    {"l_zqnm", Integer, "f.zqnm"},    {"L_LZQKVGLBH", Integer, "f.link_id"},
};
// Reply names do not mirror the sent ones: d_jsrq answers pzrq, d_yerq answers jzrq and l_ghsl
// answers sl. L_BH is the row id, l_id the item number.
const ReplyField payoutFields[] = {
    {"L_BH", Integer, "f.id"},        {"l_id", Integer, "f.xmtzbh"},    {"l_glid", Integer, "f.glid"},
    {"l_ztbh", Integer, "f.ztbh"},    {"l_zqnm", Integer, "f.zqnm"},    {"d_jsrq", Date, "f.pzrq"},
    {"vc_zqjc", Text, SECURITY_NAME}, {"vc_zqdm", Text, "f.zqdm"},      {"d_yerq", Date, "f.jzrq"},
    {"d_dzrq", Date, "f.dzrq"},       {"l_ghsl", Decimal, "f.sl", 2},   {"en_zccb", Decimal, "f.dzje", 2},
    {"en_zclx", Decimal, "f.lx", 2},  {"vc_bfzh", Text, "f.bfzh"},      {"vc_jsbz", Text, "f.jsbz"},
    {"l_clbz", Integer, "f.clbz"},    {"vc_llr", Text, "f.changed_by"}, {"L_LZQKVGLBH", Integer, "f.link_id"},
};

// Left joins keep a record in the answer even when its product is missing from security or
// lccp_security.
std::string fromOf(const Table& table) {
    return std::string(table.name)
           + " f LEFT JOIN security s ON s.zqnm = f.zqnm LEFT JOIN lccp_security l ON l.zqnm = f.zqnm";
}

// The context's account sets, dates and main-flow filter; `ywlb` null takes it from the context.
int listRecords(Call& call, const Table& table, std::span<const ReplyField> fields, const char* dateColumn,
                std::optional<long long> ywlb) {
    const std::vector<Field> replyAs = replyFields(fields, 2);
    call.reply = RecordSet(replyAs);
    const std::vector<long long> sets = chosenAccountSets(call.params.text("ztbh"));
    const long long link = integerParam(call.params, "lzqkvglbh", 0, "资金参与主流水");
    const long long code = ywlb.value_or(integerParam(call.params, "ywlb", 0, "业务类别"));
    // The reply already has its columns here, so a call without sets, or with a negative link,
    // gets an empty table.
    if (sets.empty() || link < 0) return 0;
    // Bindings must be pushed in the order of their placeholders: code, sets, begin, end, link.
    // Sets 3 and 5 give f.ztbh IN (?, ?) with the code, 3 and 5 bound.
    std::vector<Value> bindings{code};
    std::string where = "f.ywlb = ? AND f.ztbh IN (";
    for (size_t i = 0; i < sets.size(); ++i) {
        where += i ? ", ?" : "?";
        bindings.push_back(sets[i]);
    }
    where += ")";
    // The column name goes straight into the SQL text, so it has to be a constant of the code, as
    // rq and pzrq are in the method table.
    const std::string date = std::string("f.") + dateColumn;
    if (const auto begin = dateParam(call.params, "begin", "开始日期")) {
        where += " AND " + date + " >= ?";
        bindings.push_back(*begin);
    }
    if (const auto end = dateParam(call.params, "end", "结束日期")) {
        where += " AND " + date + " <= ?";
        bindings.push_back(*end);
    }
    if (link > 0) {
        where += " AND f.link_id = ?";
        bindings.push_back(link);
    }
    call.reply = querySet(call.db, replyAs,
                          "SELECT " + selectList(fields) + " FROM " + fromOf(table) + " WHERE " + where
                              + " ORDER BY " + date + ", f.id",
                          bindings);
    return 0;
}

// An id that is unknown or outside the table's scope gives an empty record set, not a refusal.
Method itemer(const Table& table, std::span<const ReplyField> fields) {
    return [&table, fields](Call& call) {
        const long long id = integerParam(call.params, "id", 0, "记录编号");
        call.reply = querySet(call.db, replyFields(fields, 2),
                              "SELECT " + selectList(fields) + " FROM " + fromOf(table)
                                  + " WHERE f.id = ? AND " + table.scope,
                              {id});
        return 0;
    };
}

// ---- holdings and the split ----

// Shares held on a day by each account set: buys, confirmations and reinvested shares, less
// sales, redemptions and maturities.
std::map<long long, Exact> holdings(Call& call, const std::vector<long long>& sets, long long zqnm,
                                    const std::string& day) {
    std::map<long long, Exact> held;
    if (sets.empty()) return held;
    std::string in;
    // The SQL uses ?1 and ?2 for these two. SQLite numbers a plain ? one above the highest number
    // so far, so the account sets start at ?3; keep the IN list after the numbered parameters.
    std::vector<Value> bindings{zqnm, day};
    for (const long long ztbh : sets) {
        in += in.empty() ? "?" : ", ?";
        bindings.push_back(ztbh);
    }
    // Outflows are turned negative with dsub, then everything is summed by set. For example 1000
    // bought, 20 reinvested, 300 redeemed and 200 matured give 520. Rows dated on the day itself
    // count, and a missing quantity counts as 0.
    Statement query(
        call.db,
        "SELECT ztbh, dsum(q) FROM ("
        "SELECT ztbh, CASE WHEN (ywlb = 1911 AND jyfx = '2') OR ywlb = 1903 THEN dsub('0', coalesce(sl, "
        "'0')) "
        "ELSE coalesce(sl, '0') END AS q FROM lccp_trade WHERE zqnm = ?1 AND rq <= ?2 AND ywlb IN (1911, "
        "1915, 1902, 1903) "
        "UNION ALL SELECT ztbh, coalesce(ghsl, '0') FROM lccp_equity_event WHERE ywlb = 1907 AND zqnm = ?1 "
        "AND rq <= ?2 "
        "UNION ALL SELECT ztbh, dsub('0', coalesce(sl, '0')) FROM lccp_payout WHERE ywlb = 1909 AND zqnm = "
        "?1 AND pzrq <= ?2) WHERE ztbh IN ("
            + in + ") GROUP BY ztbh");
    bindAll(query, bindings);
    while (query.executeStep()) {
        // A zero or negative sum gets no entry. Both callers take presence in the map as a
        // positive holding, and the total in shareByHoldings cannot be zero once one set is found.
        const auto amount = Decimal::parse(query.getColumn(1).getString());
        if (amount && amount->sign() > 0) held[query.getColumn(0).getInt64()] = *amount;
    }
    return held;
}

// What shareByHoldings and setsWithoutHoldings both ask, so that the split and its check speak of
// the same sets, product and day. holdingQuestion fills it by position, so the member order
// matters.
struct HoldingQuestion {
    std::vector<long long> sets;
    long long zqnm;
    std::string day;
};

HoldingQuestion holdingQuestion(const Params& params) {
    const auto day = dateParam(params, "rq", "利息截止日期");
    require(day.has_value(), "请输入利息截止日期");
    return {chosenAccountSets(params.text("ztbh")), integerParam(params, "l_zqnm", 0, "证券"), *day};
}

// An empty text counts as zero, so a payout of interest alone can leave the principal out. Text
// that is not a number is refused under the field's caption.
Exact amountParam(const Params& params, const char* name, const char* caption) {
    const std::string text = params.text(name);
    if (text.empty()) return Exact();
    const auto amount = Decimal::parse(text);
    require(amount.has_value(), std::string(caption) + "不是正确的数值：" + text);
    return *amount;
}

// Each holding set's part of the totals, rounded to the cent: the caller places the remainder.
int shareByHoldings(Call& call) {
    call.reply = RecordSet({{"l_ztbh", Integer}, {"dzje", Decimal, 2}, {"lx", Decimal, 2}});
    const HoldingQuestion question = holdingQuestion(call.params);
    const Exact principal = amountParam(call.params, "d_dzje", "到账本金");
    const Exact interest = amountParam(call.params, "d_lx", "到账利息");
    const auto held = holdings(call, question.sets, question.zqnm, question.day);
    Exact total;
    for (const auto& [ztbh, amount] : held)
        total = total + amount;
    for (const long long ztbh : question.sets) {
        const auto found = held.find(ztbh);
        if (found == held.end()) continue;
        // Multiplying before dividing leaves a single rounding at the end. For 100.00 over three
        // equal holdings of 50, each part is 100 * 50 / 150 = 33.33; together they make 99.99, and
        // the 0.01 is the remainder left to the caller.
        const auto part = (principal * found->second).dividedBy(total, 2);
        const auto interestPart = (interest * found->second).dividedBy(total, 2);
        require(part && interestPart, "拆分金额超出范围");
        call.reply->addRow({std::to_string(ztbh), part->toText(2), interestPart->toText(2)});
    }
    return 0;
}

// The chosen sets that hold none of the product on the day.
int setsWithoutHoldings(Call& call) {
    // Lists the sets shareByHoldings passes over, including those whose sum is zero or negative. A
    // set without a stored name is shown by its number.
    call.reply = RecordSet({{"l_ztbh", Integer}, {"vc_name", Text}});
    const HoldingQuestion question = holdingQuestion(call.params);
    const auto held = holdings(call, question.sets, question.zqnm, question.day);
    for (const long long ztbh : question.sets)
        if (!held.count(ztbh))
            call.reply->addRow({std::to_string(ztbh),
                                queryValue(call.db, "SELECT name FROM account_set WHERE id = ?", {ztbh})
                                    .value_or(std::to_string(ztbh))});
    return 0;
}

// ---- reference data the dialogs ask for ----

// One security by its internal number: what the equity events and the underlying assets show.
int securityDetails(Call& call) {
    // The left join also finds securities that have no lccp_security row; their jsbz is then null.
    call.reply =
        querySet(call.db,
                 {{"l_zqnm", Integer},
                  {"vc_zqdm", Text},
                  {"vc_zqmc", Text},
                  {"vc_zqjc", Text},
                  {"vc_jsbz", Text},
                  {"l_sclb", Integer}},
                 "SELECT s.zqnm, s.zqdm, s.zqmc, " SECURITY_NAME ", l.jsbz, s.sclb FROM security s LEFT JOIN "
                 "lccp_security l ON l.zqnm = s.zqnm WHERE s.zqnm = ?",
                 {integerParam(call.params, "ItemID", 0, "证券")});
    return 0;
}

int accountSetNameById(Call& call) {
    const auto ztbh = chosenAccountSet(call.params.text("L_ZTBH"));
    call.reply = querySet(call.db, {{"vc_name", Text}}, "SELECT name FROM account_set WHERE id = ?",
                          {ztbh.value_or(0)});
    return 0;
}

// Money-market products of a class, by their sub-classes ("1,2,3").
int moneyMarketProducts(Call& call) {
    const long long zqlb = integerParam(call.params, "zqlb", 0, "证券类别");
    std::string in;
    std::vector<Value> bindings{zqlb};
    const std::string kinds = call.params.text("zqlbmx3");
    // Cuts the list at its commas: "1,2,3" gives three placeholders, with the class, 1, 2 and 3
    // bound. A trailing comma adds nothing, since start has then reached the end.
    for (size_t start = 0; start < kinds.size();) {
        const size_t comma = std::min(kinds.find(',', start), kinds.size());
        const auto kind = Decimal::parse(kinds.substr(start, comma - start));
        require(kind && kind->isIntegral(), "证券明细类别不正确：" + kinds);
        in += in.empty() ? "?" : ", ?";
        bindings.push_back(kind->toLongLong());
        start = comma + 1;
    }
    const std::vector<Field> fields{{"l_zqnm", Integer}, {"vc_zqdm", Text}, {"vc_zqmc", Text}};
    call.reply = RecordSet(fields);
    // Without sub-classes there is nothing to ask for, and an empty IN list is not sent.
    if (in.empty()) return 0;
    call.reply = querySet(call.db, fields,
                          "SELECT s.zqnm, s.zqdm, s.zqmc FROM security s JOIN lccp_security l ON l.zqnm = "
                          "s.zqnm WHERE s.zqlb = ? AND l.zqlbmx3 IN ("
                              + in + ") ORDER BY s.zqdm",
                          bindings);
    return 0;
}

} // namespace

// The names are what clients call, so renaming an entry breaks them. Equity events share one list
// whose code comes from the request, while each payout kind has a list bound to its code. One
// delete method serves both payout kinds.
void addLccpEventMethods(MethodTable& table) {
    table.insert(
        table.end(),
        {
            {"Lccpqyyw_List_Yth",
             [](Call& call) { return listRecords(call, eventTable, eventFields, "rq", std::nullopt); }},
            {"Lccpqyyw_Item", itemer(eventTable, eventFields)},
            {"Lccpqyyw_Add_Yth", addEvent},
            {"Lccpqyyw_Edit_Yth", editEvent},
            {"Lccpqyyw_Del_Yth", deleter(eventTable, "id")},
            {"LccpSyfpdx_List_Yth",
             [](Call& call) {
                 return listRecords(call, payoutTable, payoutFields, "pzrq", IncomeDistribution);
             }},
            {"LccpDqdf_List_Yth",
             [](Call& call) { return listRecords(call, payoutTable, payoutFields, "pzrq", Maturity); }},
            {"LccpSyfpdx_Item_Yth", itemer(payoutTable, payoutFields)},
            {"LccpDqdf_Item_Yth", itemer(payoutTable, payoutFields)},
            {"LccpSyfpdx_Add_Yth", payoutSaver(IncomeDistribution, true)},
            {"LccpDqdf_Add_Yth", payoutSaver(Maturity, true)},
            {"LccpSyfpdx_Edit_Yth", payoutSaver(IncomeDistribution, false)},
            {"LccpDqdf_Edit_Yth", payoutSaver(Maturity, false)},
            {"LccpDxDf_Del_Yth", deleter(payoutTable, "ItemID")},
            {"LccpDxDf_zqcc", shareByHoldings},
            {"LccpDxDf_zqcc_Check", setsWithoutHoldings},
            {"Stock_Info_Item", securityDetails},
            {"getztname", accountSetNameById},
            {"GetHblccp", moneyMarketProducts},
        });
}

} // namespace gw
