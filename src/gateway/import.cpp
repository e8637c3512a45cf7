// The day's interface files, stored whole or not at all: every row goes through the method that
// keys the same record in, with the same rights and rules, and is then marked as imported.
// A refusal names the file's row.

#include "dates.h"
#include "decimal.h"
#include "methods.h"
#include "records.h"

#include <algorithm>
#include <set>
#include <span>
#include <unordered_map>

namespace gw {

namespace {

std::string rowPrefix(size_t index) {
    return "第" + std::to_string(index + 1) + "行";
}

// Whether a subscription's flow number is stored already: the importer asks it for each of a
// file's capital participations as it reads them.
int storedSubscription(Call& call) {
    call.reply = querySet(call.db, {{"CNT", FieldType::Integer}},
                          "SELECT count(*) FROM import_flow WHERE lsbh = ? AND lslb = 'SG'",
                          {call.params.text("lsbh")});
    return 0;
}

// The account set of a product code; no rows for an empty or unknown one.
int productAccountSet(Call& call) {
    call.reply = querySet(call.db, {{"l_fundid", FieldType::Integer}, {"vc_jjdm", FieldType::Text}},
                          "SELECT ztbh, jjdm FROM fund_code WHERE jjdm = ? AND jjdm <> '' ORDER BY ztbh",
                          {call.params.text("cpdm")});
    return 0;
}

struct FlowRow {
    std::string lsbh, cpdm, date, kind, amount, shares, fee, link;
};

// The main flow that a flow number names, with its account set.
std::pair<long long, long long> mainFlowOf(SQLite::Database& db, const std::string& lsbh) {
    Statement query(db, "SELECT f.id, f.ztbh FROM import_flow i JOIN ta_flow f ON f.id = i.flow_id "
                        "WHERE i.lsbh = ? AND i.lslb = 'SG' AND f.kind = 1");
    query.bind(1, lsbh);
    require(query.executeStep(), [&] { return "关联流水编号" + lsbh + "不是已导入的资金参与流水"; });
    return {query.getColumn(0).getInt64(), query.getColumn(1).getInt64()};
}

// The one account set that keeps a product code.
long long accountSetOf(SQLite::Database& db, const std::string& cpdm) {
    const long long sets =
        std::stoll(referenceValue(db, "SELECT count(*) FROM fund_code WHERE jjdm = ?", {cpdm}).value_or("0"));
    require(sets > 0, [&] { return "产品代码" + cpdm + "不存在"; });
    require(sets == 1, [&] { return "产品代码" + cpdm + "属于多个账套，无法确定账套"; });
    return std::stoll(*referenceValue(db, "SELECT min(ztbh) FROM fund_code WHERE jjdm = ?", {cpdm}));
}

// The channel's flow number of a stored record is kept beside it.
void keepFlowNumber(Call& call, const std::string& kind, long long id, const std::string& lsbh) {
    const bool dividend = kind == "FH";
    Statement mark(call.db, dividend ? "INSERT INTO import_flow (lsbh, lslb, dividend_id) VALUES (?, ?, ?)"
                                     : "INSERT INTO import_flow (lsbh, lslb, flow_id) VALUES (?, ?, ?)");
    bindAll(mark, {lsbh, kind, id});
    mark.exec();
}

// One row of the TA file: a capital participation (SG) becomes a main flow, an exit (SH) a
// redemption out of it, an income extraction (FH) a dividend of it.
void importFlow(Call& call, const FlowRow& row) {
    require(!row.lsbh.empty(), "流水编号为空");
    require(!queryValue(call.db, "SELECT 1 FROM import_flow WHERE lsbh = ?", {row.lsbh}).has_value(),
            [&] { return "流水编号" + row.lsbh + "已存在"; });
    const auto day = Date::parse(row.date);
    require(day.has_value(), [&] { return "发生日期不是正确的日期：" + row.date; });
    const std::string date = day->compact();

    if (row.kind == "SG") {
        const long long ztbh = accountSetOf(call.db, row.cpdm);
        const int id = runImportedAdd(call, "TASgsh_Add_Yth_mxdm",
                                      Params::of({{"ztbh", std::to_string(ztbh)},
                                                  {"jjdm", row.cpdm},
                                                  {"rq", date},
                                                  {"qrrq", date},
                                                  {"sgje", row.amount},
                                                  {"sgsl", row.shares}}));
        keepFlowNumber(call, "SG", id, row.lsbh);
        return;
    }

    const auto [link, ztbh] = mainFlowOf(call.db, row.link);
    const bool exit = row.kind == "SH";
    require(exit || row.kind == "FH", [&] { return "流水类别不正确：" + row.kind; });
    const int id = exit ? runImportedAdd(call, "TAsh_Add_Yth",
                                         Params::of({{"ztbh", std::to_string(ztbh)},
                                                     {"jjdm", row.cpdm},
                                                     {"rq", date},
                                                     {"qrrq", date},
                                                     {"shje", row.amount},
                                                     {"shsl", row.shares},
                                                     {"yjtcje", row.fee},
                                                     {"l_lzqkvglbh", std::to_string(link)}}))
                        : runImportedAdd(call, "TAFH_Add_YTH",
                                         Params::of({{"ztbh", std::to_string(ztbh)},
                                                     {"jjdm", row.cpdm},
                                                     {"rq", date},
                                                     {"qrrq", date},
                                                     {"fhje", row.amount},
                                                     {"yjbc", row.fee},
                                                     {"glbh", std::to_string(link)}}));
    keepFlowNumber(call, row.kind, id, row.lsbh);
}

// Stores a file's rows one by one; a refusal of any row refuses the file, naming the row as the
// operator counts it in the file (a workbook's header row comes first). A fault in the text
// itself is refused as it is, since it may lie between rows.
template <typename Store> int eachRow(Call& call, Store store, size_t headerRows = 0) {
    Params::Items items(call.params);
    for (size_t i = 0; const auto item = items.next(); ++i) {
        try {
            store(*item);
        } catch (const Refusal& refusal) {
            throw Refusal(rowPrefix(headerRows + i) + "：" + refusal.what());
        }
    }
    return 0;
}

int importFlows(Call& call) {
    return eachRow(call, [&call](const Params& item) {
        importFlow(call, {item.text("lsbh"), item.text("cpdm"), item.text("fsrq"), item.text("lslb"),
                          item.text("fsje"), item.text("fsfe"), item.text("yjbcje"), item.text("gllsbh")});
    });
}

// ---- what the other files share ----

// A day of the file (yyyymmdd) as the methods take it; empty stays empty when it may.
std::string fileDate(const std::string& text, const char* caption, bool optional = false) {
    if (optional && text.empty()) return text;
    const auto day = Date::parse(text);
    require(text.size() == 8 && day.has_value(),
            [&] { return std::string(caption) + "不是正确的日期：" + text; });
    return day->compact();
}

// The main flow a later file names by the channel's flow number of its capital participation.
long long linkedFlow(SQLite::Database& db, const std::string& lsbh) {
    require(!lsbh.empty(), "关联流水编号为空");
    return mainFlowOf(db, lsbh).first;
}

// Marks a record as imported whose table does not write the mark with the record.
void markRecord(SQLite::Database& db, const char* table, long long id) {
    Statement mark(db, std::string("UPDATE ") + table + " SET clbz = ? WHERE id = ?");
    bindAll(mark, {ImportedMark, id});
    mark.exec();
}

// ---- rows of the fee, trade and receipts files stored before ----

// A value of a row that tells it from others; `caption` names it to the operator in a refusal.
struct RowValue {
    const char* attribute;
    const char* caption = nullptr; // not named in the refusal
};

// A file whose rows carry no number of their own that the gateway is sent: a row is known by
// its file's kind and every value it is sent with, its day among them.
struct RowKind {
    const char* kind; // as kept in import_row
    const char* name; // what a row of the file is to the operator
    std::span<const RowValue> values;
};

constexpr RowValue feeValues[] = {
    {"cpdm", "产品代码"},
    {"fylb", "费用类别"},
    {"ksrq", "费用提取开始日期"},
    {"jsrq"},
    {"jfyj"},
    {"fl"},
    {"njxts"},
    {"gllsbh"},
};
constexpr RowValue tradeValues[] = {
    {"GLLSBH"},
    {"CPDM", "产品代码"},
    {"JYRQ", "交易日期"},
    {"YWLB", "业务类别"},
    {"ZQDM", "证券代码"},
    {"CJJE", "成交金额"},
    {"CJSL"},
    {"JYFY"},
};
constexpr RowValue receiptValues[] = {
    {"fundid", "账套编号"}, {"date", "凭证日期"}, {"fylb", "收付类别"}, {"je", "金额"}, {"ywlb"},
    {"lzqkvglbh"},
};
// Accruals and pre-accruals come in the one fee file: a row stored as either is the same row.
constexpr RowKind feeRows{"FYXX", "费用信息", feeValues};
constexpr RowKind tradeRows{"LCCPTZLS", "理财产品投资流水", tradeValues};
constexpr RowKind receiptRows{"ZJSF", "资金收付流水", receiptValues};

// The record that a row became, by its column in import_row.
struct StoredRecord {
    const char* column;
    long long id;
};

// The row's values as sent, in the file's order, each written as in the file's Item.
std::string rowContent(const RowKind& kind, const Params& item) {
    std::string content;
    for (const RowValue& value : kind.values)
        content += std::string(value.attribute) + "=\"" + escapeAttribute(item.text(value.attribute)) + "\" ";
    return content;
}

std::string alreadyImported(const RowKind& kind, const Params& item) {
    std::string named;
    for (const RowValue& value : kind.values)
        if (value.caption)
            named += (named.empty() ? "" : "，") + std::string(value.caption) + item.text(value.attribute);
    return std::string(kind.name) + "（" + named + "）已导入";
}

// Stores a file's rows as eachRow does, refusing the file at a row that a file of its kind has
// stored before, so that a day imported again stores nothing twice; equal rows of this one file
// are each a record, all stored. `store` answers the record that the row became.
template <typename Store>
int eachNewRow(Call& call, const RowKind& kind, Store store, size_t headerRows = 0) {
    std::set<std::string> thisFile; // what this file has stored so far
    return eachRow(
        call,
        [&](const Params& item) {
            std::string content = rowContent(kind, item);
            require(thisFile.count(content)
                        || !queryValue(call.db, "SELECT 1 FROM import_row WHERE kind = ? AND content = ?",
                                       {kind.kind, content})
                                .has_value(),
                    [&] { return alreadyImported(kind, item); });
            const StoredRecord record = store(item);
            execute(call.db,
                    std::string("INSERT INTO import_row (kind, content, ") + record.column
                        + ") VALUES (?, ?, ?)",
                    {kind.kind, content, record.id});
            thisFile.insert(std::move(content));
        },
        headerRows);
}

// ---- file 2: fee accruals and pre-accruals with amortisation ----

// The channel's fee kinds and the fee types they are kept under: an accrual rule, or a
// pre-accrual and amortisation item (the sales-service fee has no item type).
struct FeeKind {
    const char* code;
    long long rule, item;
    const char* name;
};
constexpr FeeKind feeKinds[] = {
    {"GLF", 3306, 3309, "管理费"},
    {"TGF", 3307, 3310, "托管费"},
    {"TZGWF", 3308, 3311, "投资顾问费"},
    {"XSFWF", 3312, 0, "销售服务费"},
};

const FeeKind& feeKindOf(const std::string& code) {
    for (const FeeKind& kind : feeKinds)
        if (code == kind.code) return kind;
    throw Refusal("费用类别不正确：" + code);
}

// A row becomes a rule or an item of the product's account set, accrued daily on the basis
// (the accrual method's code) at the annual rate as a fraction over the days of the year.
StoredRecord importFee(Call& call, const Params& item, bool accrual) {
    const FeeKind& kind = feeKindOf(item.text("fylb"));
    require(accrual || kind.item != 0, std::string(kind.name) + "不能预提摊销");
    const std::string begin = fileDate(item.text("ksrq"), "费用提取开始日期");
    const std::string end = fileDate(item.text("jsrq"), "费用提取结束日期", true);
    const std::string basis = item.text("jfyj");
    require(
        queryValue(call.db, "SELECT 1 FROM dictionary WHERE name = '10233' AND key = ?", {basis}).has_value(),
        "计费依据不正确：" + basis);
    const long long ztbh = accountSetOf(call.db, item.text("cpdm"));
    const long long link = linkedFlow(call.db, item.text("gllsbh"));
    std::vector<std::pair<std::string, std::string>> params{
        {"FundID", std::to_string(ztbh)},
        {"lzqkvglbh", std::to_string(link)},
        {"d_begin", begin},
        {"l_jtfs", basis},
        {"en_jtfl", item.text("fl")},
        {"l_ts", item.text("njxts")},
        {"vc_jtzq", "0"},
        {"l_day", "0"},
        {"vc_zy", kind.name},
        {"l_ywlb", std::to_string(accrual ? kind.rule : kind.item)},
    };
    if (!end.empty()) params.emplace_back("d_end", end);
    if (accrual)
        params.emplace_back("blms", "1");
    else
        params.emplace_back("ZTLX", "1");
    const int id = runMethod(call, accrual ? "Charge_Jtlf_Add_Yth" : "YTDT_Add_Yth", Params::of(params));
    markRecord(call.db, "fee_item", id);
    return {"fee_id", id};
}

int importFeeRules(Call& call) {
    return eachNewRow(call, feeRows, [&call](const Params& item) { return importFee(call, item, true); });
}
int importFeeItems(Call& call) {
    return eachNewRow(call, feeRows, [&call](const Params& item) { return importFee(call, item, false); });
}

// ---- file 3: wealth-product trades ----

// The trade businesses and the methods that key them in; the shared payment and refund method
// takes the business from its attribute.
struct TradeKind {
    long long ywlb;
    const char* method;
};
constexpr TradeKind tradeKinds[] = {
    {1901, "LccpSgjk_Add_Yth"},        {1902, "LccpSgqr_Add_Yth"},        {1903, "LccpShqr_Add_Yth"},
    {1912, "LccpRgsqjk_Rgfk_Add_Yth"}, {1913, "LccpRgsqjk_Rgfk_Add_Yth"}, {1915, "LccpRgqr_Add_Yth"},
    {1936, "LccpRgsqjk_Rgfk_Add_Yth"},
};

StoredRecord importTrade(Call& call, const Params& item) {
    const std::string code = item.text("YWLB");
    const bool equityEvent = code == "1904" || code == "1907";
    const auto kind =
        std::ranges::find_if(tradeKinds, [&](const TradeKind& k) { return std::to_string(k.ywlb) == code; });
    require(equityEvent || kind != std::end(tradeKinds), "业务类别不正确：" + code);
    const std::string zqdm = item.text("ZQDM");
    // Only wealth-management products are traded here, as in the trade dialogs.
    Statement security(call.db, "SELECT s.zqnm, s.sclb, l.sylb FROM security s "
                                "JOIN lccp_security l ON l.zqnm = s.zqnm WHERE s.zqdm = ?");
    security.bind(1, zqdm);
    require(security.executeStep(), "证券代码" + zqdm + "不是已登记的理财产品");
    const std::string zqnm = security.getColumn(0).getString(), sclb = security.getColumn(1).getString(),
                      sylb = security.getColumn(2).getString();
    require(!security.executeStep(), "证券代码" + zqdm + "对应多个证券，无法确定证券");
    const long long ztbh = accountSetOf(call.db, item.text("CPDM"));
    if (equityEvent) {
        // Redemption money received and dividends reinvested are equity events of the product.
        const int id =
            runMethod(call, "Lccpqyyw_Add_Yth",
                      Params::of({{"ztbh", std::to_string(ztbh)},
                                  {"ywlb", code},
                                  {"zqnm", zqnm},
                                  {"zqdm", zqdm},
                                  {"sclb", sclb},
                                  {"rq", fileDate(item.text("JYRQ"), "交易日期")},
                                  {"jg", item.text("CJJE")},
                                  {"l_ghsl", item.text("CJSL")},
                                  {"lzqkvglbh", std::to_string(linkedFlow(call.db, item.text("GLLSBH")))}}));
        markRecord(call.db, "lccp_equity_event", id);
        return {"event_id", id};
    }
    const int id =
        runImportedAdd(call, kind->method,
                       Params::of({{"ztbh", std::to_string(ztbh)},
                                   {"ywlb", code},
                                   {"zqnm", zqnm},
                                   {"zqdm", zqdm},
                                   {"sclb", sclb},
                                   {"sylb", sylb},
                                   {"jyrq", fileDate(item.text("JYRQ"), "交易日期")},
                                   {"cjje", item.text("CJJE")},
                                   {"cjsl", item.text("CJSL")},
                                   {"fy", item.text("JYFY")},
                                   {"lzqkvglbh", std::to_string(linkedFlow(call.db, item.text("GLLSBH")))}}));
    return {"trade_id", id};
}

int importTrades(Call& call) {
    return eachNewRow(call, tradeRows, [&call](const Params& item) { return importTrade(call, item); });
}

// ---- file 4: project contracts and their flows ----

// The channel's contract kinds (HTLB) and the project families that keep them: the contract
// type, the method that keys a contract in with its business-code prefix, and the detail types
// of a further tranche paid out and of money coming back. GQLB 2 makes an equity contract an
// equity income right. A family without a method here is kept by frames of its own and cannot
// be imported yet.
struct ContractKind {
    const char* htlb;
    long long ywlb;
    const char* name;
    const char* addMethod; // nullptr: not importable
    const char* codePrefix;
    long long addition, repayment; // 0: the family has none
    // A detail row of the family is keyed in as an equity follow-up, which takes its account
    // set and flow number from its buy (InvestmentBack_Add), not as a repayment
    // (LoanInterestCome_Add).
    bool equityFollowUp = false;
    // The purchases of bills and forfaiting name several attributes their own way.
    bool purchaseNames = false;
};

// The purchase dialogs' names of the contract attributes that differ from the loans'.
const std::pair<const char*, const char*> purchaseNames[] = {
    {"ztbh", "L_ZTBH"}, {"jkhth", "VC_JKHTH"}, {"rq", "D_RQ"},     {"je", "EN_JYJE"}, {"dqje", "EN_DQJE"},
    {"ksrq", "D_KSRQ"}, {"dqrq", "D_JSRQ"},    {"fxfs", "L_FXFS"}, {"fy", "EN_FY"},
};
constexpr ContractKind contractKinds[] = {
    {"1", 2110, "贷款", "LoansFFDK_Add_Yth", "DK1", 2112, 2114},
    {"2", 2120, "信贷资产", "LoansFFXD_Add_Yth", "XD2", 2122, 2124},
    {"3", 2130, "委托贷款", "LoansFFWTDK_Add_Yth", "WTDK1", 2132, 2134},
    {"4", 2150, "债权", "LoansFFZQ_Add_Yth", "ZQC", 2152, 2154},
    {"5", 2280, "融资租赁", "FinancialLeasing_Add_Yth", "RZA", 0, 2284},
    {"6", 2140, "票据", "Mdpj_Add_Yth", "PJ3", 0, 2144, false, true},
    {"7", 2160, "福费廷", "Mdfft_Add_Yth", "FF3", 0, 2164, false, true},
    {"8", 2200, "股权投资", "EquityInvestment_Add_Yth", "GQ5", 0, 2204, true},
    {"9", 2240, "其他收益权", "EquityInvestment_Add_Yth", "QS7", 0, 2244, true},
    {"A", 2270, "其他投资", "EquityInvestment_Add_Yth", "QT9", 0, 2274, true},
};
constexpr ContractKind equityIncomeRight{"8",   2220, "股权收益权", "EquityInvestment_Add_Yth",
                                         "GS6", 0,    2224,         true};

// The channel's business kinds (YWLB): CJQR, the deal's confirmation, opens the contract; FBFX,
// a further tranche, adds principal; DF (repayment at maturity), TQDF (early repayment), JY
// (interest settlement) and DX (interest received) bring principal and interest back.
enum class ProjectFlow { Opening, Addition, Repayment };
ProjectFlow projectFlowOf(const std::string& ywlb) {
    if (ywlb == "CJQR") return ProjectFlow::Opening;
    if (ywlb == "FBFX") return ProjectFlow::Addition;
    require(ywlb == "DF" || ywlb == "TQDF" || ywlb == "JY" || ywlb == "DX",
            [&] { return "业务类别不正确：" + ywlb; });
    return ProjectFlow::Repayment;
}

const ContractKind& contractKindOf(const std::string& htlb) {
    for (const ContractKind& kind : contractKinds)
        if (htlb == kind.htlb) return kind;
    throw Refusal("合同类别不正确：" + htlb);
}

// The next business code of a contract type: its prefix, the year's last two digits and the
// sequence part after the last one used, or the first free one once they have run out.
std::string nextBusinessCode(Call& call, const ContractKind& kind, const std::string& date) {
    const RecordSet codes = runQuery(call, "XMTZ_GetYWDM", Params::of({{"ywlb", std::to_string(kind.ywlb)}}));
    std::string part = codes.value(0, "ywdm").value_or("000");
    if (part == "ZZZ") {
        part = codes.value(0, "newywdm").value_or("000");
    } else {
        static const std::string digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (size_t i = part.size(); i-- > 0;) {
            const size_t digit = digits.find(part[i]);
            if (digit + 1 < digits.size()) {
                part[i] = digits[digit + 1];
                break;
            }
            part[i] = '0';
        }
    }
    return kind.codePrefix + date.substr(2, 2) + part;
}

std::optional<long long> importedContract(SQLite::Database& db, const std::string& cpdm,
                                          const std::string& htid) {
    const auto id =
        queryValue(db, "SELECT contract_id FROM import_contract WHERE cpdm = ? AND htid = ?", {cpdm, htid});
    return id ? std::optional<long long>(std::stoll(*id)) : std::nullopt;
}

// The contracts that rows of the file have found stored, by product and contract id, with their
// flow numbers: the flows of a contract follow it by the hundred, and neither changes while the
// file is stored. Only what is stored is kept, so a contract the file imports is found anew.
// Every flow row asks for its contract, so the question costs one hash of its two texts however
// many contracts the file names, not a walk down a tree of them that grows with the file.
struct FoundContract {
    long long id;
    std::string lsbh;
};
using FoundContracts = std::unordered_map<std::string, FoundContract>;

// The key of a contract: its product code and contract id, parted by a character that no XML
// text can hold, so that no two pairs of texts share a key.
std::string contractKey(const std::string& cpdm, const std::string& htid) {
    std::string key;
    key.reserve(cpdm.size() + 1 + htid.size());
    return key.append(cpdm).append(1, '\0').append(htid);
}

void importContract(Call& call, const Params& item, const ContractKind& kind, long long ztbh,
                    const FoundContracts& found) {
    const std::string cpdm = item.text("CPDM"), htid = item.text("HTID");
    require(!found.count(contractKey(cpdm, htid)) && !importedContract(call.db, cpdm, htid).has_value(),
            [&] { return "合同ID" + htid + "已存在"; });
    const std::string date = fileDate(item.text("JYRQ"), "交易日期");
    const std::string tzlx = item.text("TZLX");
    const RecordSet drawn = runQuery(call, "get_publicseq", Params::of({}));
    const std::string id = drawn.value(0, "nextid").value_or("0");
    const RecordSet number = runQuery(call, "Get_lsbh",
                                      Params::of({{"ztbh", std::to_string(ztbh)},
                                                  {"ywlb", std::to_string(kind.ywlb)},
                                                  {"tzlx", tzlx.empty() ? "0" : tzlx}}));
    std::vector<std::pair<std::string, std::string>> params{
        {"id", id},
        {"L_ID", id}, // the purchases name their drawn id so
        {"ztbh", std::to_string(ztbh)},
        {"ywlb", std::to_string(kind.ywlb)},
        {"lsbh", number.value(0, "lsbh").value_or("")},
        {"ywdm", nextBusinessCode(call, kind, date)},
        {"ywmc", item.text("HTMC")},
        {"jkhth", item.text("HTBH")},
        {"rq", date},
        {"je", item.text("CKJE")},
        {"dqje", item.text("DQFKJE")},
        {"fy", item.text("FY")},
        {"fxfs", item.text("FXFS")},
        {"tzxz", item.text("TZXZ")},
        {"lzqkvglbh", std::to_string(linkedFlow(call.db, item.text("GLLSBH")))},
    };
    // Empty optional columns are not sent, so the contract keeps them open.
    const std::pair<const char*, std::string> optional[] = {
        {"ksrq", fileDate(item.text("QXR"), "起息日", true)},
        {"dqrq", fileDate(item.text("DQR"), "到期日", true)},
        {"yhjxr", fileDate(item.text("SCJXR"), "首次结息日", true)},
        {"tzlx", tzlx},
        {"txhy", item.text("TXHY")},
    };
    for (const auto& [name, value] : optional)
        if (!value.empty()) params.emplace_back(name, value);
    // The file names no fund account: the contract takes the set's first, as a new one keyed in
    // does, and the operator may change it in the dialog.
    if (const auto account = queryValue(
            call.db, "SELECT vc_zh FROM fund_account WHERE ztbh = ? ORDER BY seq, vc_zh LIMIT 1", {ztbh}))
        params.emplace_back("bfzh", *account);
    if (kind.purchaseNames)
        for (auto& [name, value] : params)
            for (const auto& [loan, purchase] : purchaseNames)
                if (name == loan) name = purchase;
    const int stored = runImportedAdd(call, kind.addMethod, Params::of(params));
    require(stored > 0, [&] { return "合同ID" + htid + "未能保存"; });
    Statement keep(call.db,
                   "INSERT INTO import_contract (cpdm, htid, htbh, contract_id) VALUES (?, ?, ?, ?)");
    bindAll(keep, {cpdm, htid, item.text("HTBH"), static_cast<long long>(stored)});
    keep.exec();
}

void importProjectFlow(Call& call, const Params& item, const ContractKind& kind, ProjectFlow flow,
                       long long ztbh, FoundContracts& found) {
    const std::string cpdm = item.text("CPDM"), htid = item.text("HTID");
    std::string key = contractKey(cpdm, htid);
    auto known = found.find(key);
    if (known == found.end()) {
        const auto contract = importedContract(call.db, cpdm, htid);
        require(contract.has_value(), [&] { return "合同ID" + htid + "不是已导入的合同"; });
        const std::string lsbh =
            queryValue(call.db, "SELECT lsbh FROM project_contract WHERE id = ?", {*contract}).value_or("");
        known = found.emplace(std::move(key), FoundContract{*contract, lsbh}).first;
    }
    const long long contract = known->second.id;
    const long long type = flow == ProjectFlow::Addition ? kind.addition : kind.repayment;
    require(type != 0, [&] { return std::string(kind.name) + "没有追加业务"; });
    std::vector<std::pair<std::string, std::string>> params{
        {"ztbh", std::to_string(ztbh)},
        {"ywlb", std::to_string(type)},
        {"glid", std::to_string(contract)},
        {"rq", fileDate(item.text("JYRQ"), "交易日期")},
        {"je", flow == ProjectFlow::Addition ? item.text("CKJE") : item.text("HKBJ")},
        {"lx", flow == ProjectFlow::Addition ? "0" : item.text("HKLX")},
        {"lsbh", known->second.lsbh},
    };
    if (const std::string stop = fileDate(item.text("JXR"), "结息日", true); !stop.empty())
        params.emplace_back("yhjxrq", stop);
    addImportedDetail(call, params, kind.equityFollowUp);
}

void importProject(Call& call, const Params& item, FoundContracts& found) {
    const ContractKind* kind = &contractKindOf(item.text("HTLB"));
    if (kind->ywlb == 2200 && item.text("GQLB") == "2") kind = &equityIncomeRight;
    const ProjectFlow flow = projectFlowOf(item.text("YWLB"));
    require(kind->addMethod != nullptr,
            [&] { return std::string("合同类别") + kind->htlb + "（" + kind->name + "）暂不能导入"; });
    const long long ztbh = accountSetOf(call.db, item.text("CPDM"));
    if (flow == ProjectFlow::Opening)
        importContract(call, item, *kind, ztbh, found);
    else
        importProjectFlow(call, item, *kind, flow, ztbh, found);
}

int importProjects(Call& call) {
    FoundContracts found;
    return eachRow(call, [&call, &found](const Params& item) { importProject(call, item, found); });
}

// ---- file 5: project rates ----

// The contract a rate row names by its number: an imported one of the product, else one keyed
// in under the product's account set.
long long rateContract(SQLite::Database& db, const std::string& cpdm, const std::string& htbh) {
    require(!htbh.empty(), "合同编号为空");
    if (const auto id = queryValue(db, "SELECT contract_id FROM import_contract WHERE cpdm = ? AND htbh = ?",
                                   {cpdm, htbh}))
        return std::stoll(*id);
    const long long ztbh = accountSetOf(db, cpdm);
    Statement keyed(db, "SELECT id FROM project_contract WHERE ztbh = ? AND jkhth = ?");
    bindAll(keyed, {ztbh, htbh});
    require(keyed.executeStep(), "合同编号" + htbh + "不存在");
    const long long id = keyed.getColumn(0).getInt64();
    require(!keyed.executeStep(), "合同编号" + htbh + "对应多个合同，无法确定合同");
    return id;
}

// The file gives the rate as a fraction (0.042); the project rates keep it in per cent.
std::string ratePercent(const std::string& text) {
    const auto rate = gw::Decimal::parse(text);
    require(rate.has_value(), "利率不是正确的数值：" + text);
    return (*rate * *gw::Decimal::parse("100")).normalized().toText();
}

void importRate(Call& call, const Params& item) {
    fileDate(item.text("RQ"), "日期");
    const std::string from = fileDate(item.text("QXR"), "起息日");
    const std::string to = fileDate(item.text("DQR"), "到期日", true);
    require(to.empty() || from <= to, "起息日大于到期日");
    const long long contract = rateContract(call.db, item.text("CPDM"), item.text("HTBH"));
    runMethod(call, "xmll_add",
              Params::of({{"id", std::to_string(contract)},
                          {"ksrq", from},
                          {"ll", ratePercent(item.text("LL"))},
                          {"jxts", item.text("NJXTS")}}));
}

int importRates(Call& call) {
    return eachRow(call, [&call](const Params& item) { importRate(call, item); });
}

// ---- file 6: direct receipts and payments ----

// A row is a direct receipt or payment of its account set, generated from the set's fee
// subject of the row's category, and linked to the main flow the channel's number names.
StoredRecord importReceipt(Call& call, const Params& item) {
    require(item.text("ywlb") == "3110", "业务类别不正确：" + item.text("ywlb"));
    const long long ztbh = integerParam(item, "fundid", 0, "账套编号");
    require(ztbh > 0, "账套编号为空");
    require(accountSetExists(call.db, ztbh), "账套" + std::to_string(ztbh) + "不存在");
    const long long category = integerParam(item, "fylb", 0, "收付类别");
    Statement subject(call.db, "SELECT id FROM fee_subject WHERE ztbh = ? AND lbmx = ?");
    bindAll(subject, {ztbh, category});
    require(subject.executeStep(),
            "账套" + std::to_string(ztbh) + "没有收付类别" + std::to_string(category) + "的费用科目");
    const long long bh = subject.getColumn(0).getInt64();
    require(!subject.executeStep(), "账套" + std::to_string(ztbh) + "的收付类别" + std::to_string(category)
                                        + "有多个费用科目，无法确定科目");
    const std::string text = "<Param PZRQ=\"" + escapeAttribute(fileDate(item.text("date"), "凭证日期"))
                             + "\" Ywlb=\"3110\" lzqkvglbh=\""
                             + std::to_string(linkedFlow(call.db, item.text("lzqkvglbh")))
                             + "\"><Item ztbh=\"" + std::to_string(ztbh) + "\" bh=\"" + std::to_string(bh)
                             + "\" je=\"" + escapeAttribute(item.text("je")) + "\"/></Param>";
    runMethod(call, "OtherFee_QSKJZ_Add_Yth", Params::parse(text.c_str()));
    const long long id = call.db.getLastInsertRowid(); // the one receipt of its one Item
    markRecord(call.db, "receipt", id);
    return {"receipt_id", id};
}

// The workbook's first row is its header, so its rows are named as the sheet numbers them.
int importReceipts(Call& call) {
    return eachNewRow(
        call, receiptRows, [&call](const Params& item) { return importReceipt(call, item); }, 1);
}

} // namespace

void addImportMethods(MethodTable& table) {
    table.insert(table.end(), {
                                  {"Tdyth_Check_SGlsbh", storedSubscription},
                                  {"GetFundInfo_ztbh", productAccountSet},
                                  {"imp_Tdyth_ZJCYTCSYTQLS", importFlows},
                                  {"imp_Tdyth_FYXX", importFeeRules},
                                  {"imp_Tdyth_YTTX", importFeeItems},
                                  {"imp_Tdyth_LCCPTZLS", importTrades},
                                  {"imp_Tdyth_XMTZLS", importProjects},
                                  {"imp_Tdyth_XMTZLL", importRates},
                                  {"OtherFee_QSKJZ_Import_Yth", importReceipts},
                              });
}

} // namespace gw
