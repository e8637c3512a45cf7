// The day's interface files, stored whole or not at all: every row goes through the method that
// keys the same record in, with the same rights and rules, and is then marked as imported.
// A refusal names the file's row.

#include "dates.h"
#include "methods.h"

namespace gw {

namespace {

constexpr long long Imported = 2; // l_clbz: 1 keyed in, 2 imported

std::string rowPrefix(size_t index) {
    return "第" + std::to_string(index + 1) + "行";
}

// The account sets that keep a product code.
std::vector<long long> setsOfProduct(SQLite::Database& db, const std::string& cpdm) {
    std::vector<long long> sets;
    SQLite::Statement query(db, "SELECT ztbh FROM fund_code WHERE jjdm = ? ORDER BY ztbh");
    query.bind(1, cpdm);
    while (query.executeStep())
        sets.push_back(query.getColumn(0).getInt64());
    return sets;
}

// Whether a subscription flow number is stored already.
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
    SQLite::Statement query(db, "SELECT f.id, f.ztbh FROM import_flow i JOIN ta_flow f ON f.id = i.flow_id "
                                "WHERE i.lsbh = ? AND i.lslb = 'SG' AND f.kind = 1");
    query.bind(1, lsbh);
    require(query.executeStep(), "关联流水编号" + lsbh + "不是已导入的资金参与流水");
    return {query.getColumn(0).getInt64(), query.getColumn(1).getInt64()};
}

long long accountSetOf(SQLite::Database& db, const std::string& cpdm) {
    const auto sets = setsOfProduct(db, cpdm);
    require(!sets.empty(), "产品代码" + cpdm + "不存在");
    require(sets.size() == 1, "产品代码" + cpdm + "属于多个账套，无法确定账套");
    return sets.front();
}

// The stored record is marked as imported and its flow number kept.
void markImported(Call& call, const std::string& kind, long long id, const std::string& lsbh) {
    const bool dividend = kind == "FH";
    SQLite::Statement imported(call.db, dividend ? "UPDATE ta_dividend SET clbz = ? WHERE id = ?"
                                                 : "UPDATE ta_flow SET clbz = ? WHERE id = ?");
    bindAll(imported, {Imported, id});
    imported.exec();
    SQLite::Statement mark(call.db, dividend
                                        ? "INSERT INTO import_flow (lsbh, lslb, dividend_id) VALUES (?, ?, ?)"
                                        : "INSERT INTO import_flow (lsbh, lslb, flow_id) VALUES (?, ?, ?)");
    bindAll(mark, {lsbh, kind, id});
    mark.exec();
}

// One row of the TA file: a capital participation (SG) becomes a main flow, an exit (SH) a
// redemption out of it, an income extraction (FH) a dividend of it.
void importFlow(Call& call, const FlowRow& row) {
    require(!row.lsbh.empty(), "流水编号为空");
    require(!queryValue(call.db, "SELECT 1 FROM import_flow WHERE lsbh = ?", {row.lsbh}).has_value(),
            "流水编号" + row.lsbh + "已存在");
    const auto day = Date::parse(row.date);
    require(day.has_value(), "发生日期不是正确的日期：" + row.date);
    const std::string date = day->compact();

    if (row.kind == "SG") {
        const long long ztbh = accountSetOf(call.db, row.cpdm);
        const int id = runMethod(call, "TASgsh_Add_Yth_mxdm",
                                 Params::of({{"ztbh", std::to_string(ztbh)},
                                             {"jjdm", row.cpdm},
                                             {"rq", date},
                                             {"qrrq", date},
                                             {"sgje", row.amount},
                                             {"sgsl", row.shares}}));
        markImported(call, "SG", id, row.lsbh);
        return;
    }

    const auto [link, ztbh] = mainFlowOf(call.db, row.link);
    const bool exit = row.kind == "SH";
    require(exit || row.kind == "FH", "流水类别不正确：" + row.kind);
    const int id = exit ? runMethod(call, "TAsh_Add_Yth",
                                    Params::of({{"ztbh", std::to_string(ztbh)},
                                                {"jjdm", row.cpdm},
                                                {"rq", date},
                                                {"qrrq", date},
                                                {"shje", row.amount},
                                                {"shsl", row.shares},
                                                {"yjtcje", row.fee},
                                                {"l_lzqkvglbh", std::to_string(link)}}))
                        : runMethod(call, "TAFH_Add_YTH",
                                    Params::of({{"ztbh", std::to_string(ztbh)},
                                                {"jjdm", row.cpdm},
                                                {"rq", date},
                                                {"qrrq", date},
                                                {"fhje", row.amount},
                                                {"yjbc", row.fee},
                                                {"glbh", std::to_string(link)}}));
    markImported(call, row.kind, id, row.lsbh);
}

int importFlows(Call& call) {
    const auto& items = call.params.items();
    for (size_t i = 0; i < items.size(); ++i) {
        const Params& item = items[i];
        const FlowRow row{item.text("lsbh"), item.text("cpdm"), item.text("fsrq"),   item.text("lslb"),
                          item.text("fsje"), item.text("fsfe"), item.text("yjbcje"), item.text("gllsbh")};
        try {
            importFlow(call, row);
        } catch (const Refusal& refusal) {
            throw Refusal(rowPrefix(i) + "：" + refusal.what());
        }
    }
    return 0;
}

} // namespace

void addImportMethods(MethodTable& table) {
    table.insert(table.end(), {
                                  {"Tdyth_Check_SGlsbh", storedSubscription},
                                  {"GetFundInfo_ztbh", productAccountSet},
                                  {"imp_Tdyth_ZJCYTCSYTQLS", importFlows},
                              });
}

} // namespace gw
