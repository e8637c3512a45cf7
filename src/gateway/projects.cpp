// Project investments: contracts (loans, credit assets, creditor's rights, entrusted loans,
// leasing, and the bill and equity families that share the tables), their detail rows and their
// interest rates over time.
//
// Contracts and detail rows share one id space. A dialog draws a contract's id before the
// contract exists, so the operator can key in its rates first; the contract is then stored under
// that id. Deleting a contract is refused while it has detail rows and takes its rates with it.

#include "dates.h"
#include "decimal.h"
#include "interest.h"
#include "records.h"

#include <algorithm>
#include <map>

namespace gw {

namespace {

using enum FieldType;

// ---- what is stored ----

const Column contractColumns[] = {
    {"ztbh", "ztbh", Kind::Integer, "账套", true},
    {"ywlb", "ywlb", Kind::Integer, "业务类别", true},
    {"lsbh", "lsbh", Kind::Text, "流水编号"},
    {"ywdm", "ywdm", Kind::Text, "业务代码", true},
    {"ywmc", "ywmc", Kind::Text, "业务名称", true},
    {"rq", "rq", Kind::Date, "放款日期", true},
    {"je", "je", Kind::Amount, "金额", true},
    {"ksrq", "ksrq", Kind::Date, "起息日期"},
    {"dqrq", "dqrq", Kind::Date, "到期日期"},
    {"fxfs", "fxfs", Kind::Integer, "付息方式"},
    {"yhjxr", "yhjxr", Kind::Date, "首次结息日"},
    {"fy", "fy", Kind::Amount, "预扣款"},
    {"jkhth", "jkhth", Kind::Text, "合同号"},
    {"tzyt", "tzyt", Kind::Text, "备注"},
    {"kmxflb", "kmxflb", Kind::Integer, "科目细分类别"},
    {"bfzh", "bfzh", Kind::Text, "资金账号"},
    {"dqrjx", "dqrjx", Kind::Integer, "到期日计息"},
    {"gxcl", "gxcl", Kind::Integer, "挂息处理"},
    {"yhs", "yhs", Kind::Amount, "印花税"},
    {"txhy", "txhy", Kind::Integer, "投向行业"},
    {"lx", "lx", Kind::Amount, "利息"},
    {"lzqkvglbh", "link_id", Kind::Integer, "资金参与主流水"},
    {"SFJTZZS", "sfjtzzs", Kind::Integer, "是否计提增值税"},
    {"lxsrjtbl", "lxsrjtbl", Kind::Rate, "利息收入计提比例"},
    {"jcsrjtbl", "jcsrjtbl", Kind::Rate, "价差收入计提比例"},
    {"tzxz", "tzxz", Kind::Integer, "投资性质"},
    {"tzlx", "tzlx", Kind::Integer, "投资类型"},
    {"fxll", "fxll", Kind::Rate, "罚息利率"},
    {"dqje", "dqje", Kind::Amount, "名义价值"},
    {"jyds", "jyds", Kind::Text, "交易对手"},
    {"jydsbh", "jydsbh", Kind::Text, "交易对手编号"},
    {"xflb", "kmxflb", Kind::Integer, "科目细分类别"},
    {"kmxflbmx", "kmxflbmx", Kind::Integer, "股权类型"},
    {"tzbl", "tzbl", Kind::Rate, "投资比例"},
    {"gqhsff", "gqhsff", Kind::Integer, "股权核算方法"},
    {"sl", "sl", Kind::Amount, "数量"},
};

// A bill or forfaiting purchase is a contract too; its calls name the attributes their own way.
const Column billColumns[] = {
    {"L_ZTBH", "ztbh", Kind::Integer, "账套", true},
    {"lsbh", "lsbh", Kind::Text, "流水编号"},
    {"YWDM", "ywdm", Kind::Text, "业务代码", true},
    {"YWMC", "ywmc", Kind::Text, "业务名称", true},
    {"VC_PJBH", "pjbh", Kind::Text, "票据号"},
    {"VC_JKHTH", "jkhth", Kind::Text, "票据名称"},
    {"D_RQ", "rq", Kind::Date, "买入日期", true},
    {"VC_JYDS", "jyds", Kind::Text, "交易对手"},
    {"EN_JYJE", "je", Kind::Amount, "交易金额", true},
    {"EN_DQJE", "dqje", Kind::Amount, "到期金额", true},
    {"D_KSRQ", "ksrq", Kind::Date, "起息日期"},
    {"D_JSRQ", "dqrq", Kind::Date, "到期日期"},
    {"L_FXFS", "fxfs", Kind::Integer, "付息方式"},
    {"EN_FY", "fy", Kind::Amount, "预扣款"},
    {"TZLX", "tzlx", Kind::Integer, "投资类型"},
    {"JYDSBH", "jydsbh", Kind::Text, "交易对手编号"},
    {"TZYT", "tzyt", Kind::Text, "备注"},
    {"bfzh", "bfzh", Kind::Text, "资金账号"},
    {"tzxz", "tzxz", Kind::Integer, "投资性质", true},
    {"txhy", "txhy", Kind::Integer, "投向行业"},
    {"EN_LX", "lx", Kind::Amount, "利息"},
    {"lzqkvglbh", "link_id", Kind::Integer, "资金参与主流水"},
    {"SFJTZZS", "sfjtzzs", Kind::Integer, "是否计提增值税"},
    {"lxsrjtbl", "lxsrjtbl", Kind::Rate, "利息收入计提比例"},
    {"jcsrjtbl", "jcsrjtbl", Kind::Rate, "价差收入计提比例"},
};

// The add call names the stop date yhjxrq, the edit call yhjxr: both are the one column.
const Column detailColumns[] = {
    {"ztbh", "ztbh", Kind::Integer, "账套", true},
    {"ywlb", "ywlb", Kind::Integer, "业务类别", true},
    {"rq", "rq", Kind::Date, "日期", true},
    {"yhjxrq", "yhjxrq", Kind::Date, "止息日期"},
    {"yhjxr", "yhjxrq", Kind::Date, "止息日期"},
    {"je", "je", Kind::Amount, "本金", true},
    {"lx", "lx", Kind::Amount, "利息"},
    {"yjlx", "yjlx", Kind::Amount, "预计利息"},
    {"en_dqje", "dqje", Kind::Amount, "到期金额"},
    {"glid", "glid", Kind::Integer, "合同", true},
    {"vc_pjbh", "pjbh", Kind::Text, "票据号"},
    {"en_mrje", "mrje", Kind::Amount, "买入金额"},
    {"en_mrdqje", "mrdqje", Kind::Amount, "买入到期金额"},
    {"bfzh", "bfzh", Kind::Text, "资金账号"},
    {"yhs", "yhs", Kind::Amount, "印花税"},
    {"l_bfzqlx", "bfzqlx", Kind::Integer, "按回款利息冲抵应收利息"},
    {"lsbh", "lsbh", Kind::Text, "流水编号"},
    {"jyds", "jyds", Kind::Text, "交易对手"},
    // An equity follow-up names its stop date jxr on add and d_jxr on edit.
    {"jxr", "yhjxrq", Kind::Date, "止息日期"},
    {"d_jxr", "yhjxrq", Kind::Date, "止息日期"},
    {"sl", "sl", Kind::Amount, "数量"},
    {"qtsy", "qtsy", Kind::Amount, "其他损益"},
    {"tzbl", "tzbl", Kind::Rate, "投资比例"},
};

const Table contracts{"project_contract", "1 = 1", contractColumns, {{"clbz", 1LL}}};
const Table bills{"project_contract", "1 = 1", billColumns, {{"clbz", 1LL}}};
const Table details{"project_detail", "1 = 1", detailColumns, {{"clbz", 1LL}}};

// The contract types each save method may write.
struct ContractFamily {
    std::vector<long long> types;
    const Table* table = &contracts;
    const char* idAttribute = "id";
    long long addedType = 0; // the type an add stores when its call sends none
};
const ContractFamily loanFamily{{2110, 2106}};
const ContractFamily entrustedFamily{{2130}};
const ContractFamily creditAssetFamily{{2120}};
const ContractFamily creditorFamily{{2150}};
const ContractFamily leasingFamily{{2280}};
const ContractFamily equityFamily{{2200, 2220, 2240, 2260, 2270, 2300}};
const ContractFamily billFamily{{2140}, &bills, "L_ID", 2140};
const ContractFamily forfaitingFamily{{2160}, &bills, "L_ID", 2160};
// One edit serves both purchases; each keeps its own type.
const ContractFamily purchaseEdits{{2140, 2160}, &bills, "L_ID"};

// Detail rows belong to the contract family of their first three digits (2114 under 2110).
bool sameFamily(long long detailType, long long contractType) {
    return detailType / 10 == contractType / 10 && detailType != contractType;
}

// ---- reading what was sent ----

// "20990101" stands for an open date and "null" for an unchosen dictionary value: both are null.
bool isNullWord(const Column& column, const std::string& text) {
    if (text == "null") return true;
    return column.kind == Kind::Date && (text == "20990101" || text == "2099-01-01");
}

// The columns that a save was sent, each read as its kind: `sent(attribute)` is the text of an
// attribute, or nothing where the call did not send it.
template <typename Sent> Values readSentColumns(const Table& table, const Sent& sent) {
    Values values;
    for (const Column& column : table.columns) {
        const auto text = sent(column.attribute);
        if (!text) continue;
        values[column.column] = isNullWord(column, *text) ? Value() : readColumn(column, *text, 2);
    }
    return values;
}

Values readProjectSent(const Params& params, const Table& table) {
    return readSentColumns(table, [&params](const char* attribute) { return params.get(attribute); });
}

gw::Decimal decimalOf(const std::optional<std::string>& text) {
    return text ? gw::Decimal::parse(*text).value_or(gw::Decimal()) : gw::Decimal();
}

long long lastIssuedId(SQLite::Database& db) {
    return std::stoll(queryValue(db, "SELECT last_id FROM project_seq").value_or("0"));
}

// Draws the next number of the sequence that contracts, their rates and their rows share. Moved,
// then read: with a RETURNING clause SQLite keeps the returned row in a table that it makes and
// drops at each draw, which made every row of a project file four times as slow.
long long drawPublicId(SQLite::Database& db) {
    Statement next(db, "UPDATE project_seq SET last_id = last_id + 1");
    next.exec();
    return lastIssuedId(db);
}

bool isContract(SQLite::Database& db, long long id) {
    return queryValue(db, "SELECT 1 FROM project_contract WHERE id = ?", {id}).has_value();
}
bool isDetail(SQLite::Database& db, long long id) {
    return queryValue(db, "SELECT 1 FROM project_detail WHERE id = ?", {id}).has_value();
}

void requireFundAccount(SQLite::Database& db, long long ztbh, const Values& values) {
    const std::string account = textOf(values, "bfzh").value_or("");
    if (account.empty()) return;
    require(queryValue(db, "SELECT 1 FROM fund_account WHERE ztbh = ? AND vc_zh = ?", {ztbh, account})
                .has_value(),
            "资金账号不属于该账套：" + account);
}

void requireDateOrder(const Values& values, const char* earlier, const char* later,
                      const std::string& message) {
    const auto first = textOf(values, earlier);
    const auto second = textOf(values, later);
    if (first && second && !first->empty() && !second->empty()) require(*first <= *second, message);
}

// ---- contracts ----

long long saveContract(Call& call, const ContractFamily& family, bool adding) {
    const Table& table = *family.table;
    RecordInHand record = startSave(call, contracts, adding, family.idAttribute);
    Values& values = record.values;
    if (adding) {
        // A new contract is saved under the number its dialog drew for its rates.
        record.id = integerParam(call.params, family.idAttribute, 0, "记录编号");
        const long long id = record.id;
        require(id > 0 && id <= lastIssuedId(call.db), "记录编号不是系统分配的编号：" + std::to_string(id));
        require(!isContract(call.db, id) && !isDetail(call.db, id),
                "记录编号已被使用：" + std::to_string(id));
    }
    const long long id = record.id;
    const long long storedType = integerOf(values, "ywlb");
    if (adding && family.addedType != 0) values["ywlb"] = family.addedType;
    // A leasing contract's add sends no subject category; it is leasing's own, 0, as every edit
    // of it sends, so that saving the contract unchanged leaves it unchanged.
    if (adding && &family == &leasingFamily) values["kmxflb"] = Value(0LL);
    Values sent = readProjectSent(call.params, table);
    if (!adding) sent.erase("link_id"); // an edit never moves a contract to another main flow
    for (auto& [column, value] : sent)
        values[column] = std::move(value);

    const long long ztbh = requireEditableSet(call, integerOf(values, "ztbh"));
    const long long type = integerOf(values, "ywlb");
    require(std::find(family.types.begin(), family.types.end(), type) != family.types.end(),
            "业务类别不正确：" + std::to_string(type));
    require(adding || type == storedType, "不能改变记录的业务类别");
    requireComplete(table, values);
    if (adding) requireMainFlow(call.db, integerOf(values, "link_id"), ztbh);
    requireFundAccount(call.db, ztbh, values);
    requireDateOrder(values, "rq", "dqrq", "放款日期不应大于到期日期");
    requireDateOrder(values, "ksrq", "dqrq", "起息日期不应大于到期日期");
    if (!adding) {
        const auto storedSet = queryValue(call.db, "SELECT ztbh FROM project_contract WHERE id = ?", {id});
        const bool hasDetails =
            queryValue(call.db, "SELECT 1 FROM project_detail WHERE glid = ? LIMIT 1", {id}).has_value();
        require(storedSet == std::to_string(ztbh) || !hasDetails, "该记录已有明细记录，不能改换账套");
    }

    if (adding) values["id"] = id;
    finishSave(call, contracts, record);
    return id;
}

Method contractSaver(const ContractFamily& family, bool adding) {
    return [&family, adding](Call& call) {
        const long long id = saveContract(call, family, adding);
        return adding ? int(id) : 0;
    };
}

// The rate in force at the end of the context, or the first one for a contract that starts later.
#define CURRENT_RATE                                                                                         \
    "(SELECT r.ll FROM project_rate r WHERE r.main_id = c.id "                                               \
    "ORDER BY (r.ksrq <= coalesce(?, '9999-12-31')) DESC, "                                                  \
    "CASE WHEN r.ksrq <= coalesce(?, '9999-12-31') THEN r.ksrq END DESC, r.ksrq LIMIT 1)"

const ReplyField contractList[] = {
    {"l_id", Integer, "c.id"},
    {"l_ztbh", Integer, "c.ztbh"},
    {"l_ywlb", Integer, "c.ywlb"},
    {"vc_lsbh", Text, "c.lsbh"},
    {"VC_KMXFBM", Text, "c.ywdm"},
    {"VC_KMXFMC", Text, "c.ywmc"},
    {"d_rq", Date, "c.rq"},
    {"d_ksrq", Date, "c.ksrq"},
    {"d_dqrq", Date, "c.dqrq"},
    {"en_je", Decimal, "c.je", 2},
    {"EN_FY", Decimal, "c.fy", 2},
    {"L_FXFS", Integer, "c.fxfs"},
    {"en_ll", Decimal, CURRENT_RATE, 2},
    {"D_YHJXR", Date, "c.yhjxr"},
    {"D_JXR", Date, "c.yhjxr"},
    {"vc_jkhth", Text, "c.jkhth"},
    {"l_tzxz", Integer, "coalesce(c.tzxz, 0)"},
    {"L_TZLX", Integer, "c.tzlx"},
    {"VC_TZYT", Text, "c.tzyt"},
    {"l_txhy", Integer, "c.txhy"},
    {"l_gxcl", Integer, "c.gxcl"},
    {"vc_bfzh", Text, "c.bfzh"},
    {"en_yhs", Decimal, "c.yhs", 2},
    {"l_dqrjx", Integer, "c.dqrjx"},
    {"en_dqje", Decimal, "c.dqje", 2},
    {"en_lx", Decimal, "c.lx", 2},
    {"en_fxll", Decimal, "c.fxll", 2},
    {"L_LZQKVGLBH", Integer, "c.link_id"},
    {"L_CLBZ", Integer, "c.clbz"},
    {"VC_PJBH", Text, "c.pjbh"},
    {"l_sl", Decimal, "c.sl", 2},
    {"en_tzbl", Decimal, "c.tzbl", 2},
    {"L_KMXFLBMX", Integer, "c.kmxflbmx"},
    {"L_GQHSFF", Integer, "c.gqhsff"},
};

const ReplyField contractItem[] = {
    {"l_id", Integer, "c.id"},
    {"l_ztbh", Integer, "c.ztbh"},
    {"l_ywlb", Integer, "c.ywlb"},
    {"vc_lsbh", Text, "c.lsbh"},
    {"VC_KMXFBM", Text, "c.ywdm"},
    {"VC_KMXFMC", Text, "c.ywmc"},
    {"D_RQ", Date, "c.rq"},
    {"EN_JE", Decimal, "c.je", 2},
    {"D_KSRQ", Date, "c.ksrq"},
    {"D_DQRQ", Date, "c.dqrq"},
    {"L_FXFS", Integer, "c.fxfs"},
    {"D_YHJXR", Date, "c.yhjxr"},
    {"EN_FY", Decimal, "c.fy", 2},
    {"VC_JKHTH", Text, "c.jkhth"},
    {"VC_TZYT", Text, "c.tzyt"},
    {"L_KMXFLB", Integer, "c.kmxflb"},
    {"VC_BFZH", Text, "c.bfzh"},
    {"L_DQRJX", Integer, "c.dqrjx"},
    {"L_GXCL", Integer, "c.gxcl"},
    {"en_yhs", Decimal, "c.yhs", 2},
    {"L_TXHY", Integer, "c.txhy"},
    {"EN_LX", Decimal, "c.lx", 2},
    {"L_LZQKVGLBH", Integer, "c.link_id"},
    {"L_SFJTZZS", Integer, "c.sfjtzzs"},
    {"en_lxsrjtbl", Decimal, "c.lxsrjtbl"},
    {"en_Jcsrjtbl", Decimal, "c.jcsrjtbl"},
    {"l_tzxz", Integer, "coalesce(c.tzxz, 0)"},
    {"L_TZLX", Integer, "c.tzlx"},
    {"en_fxll", Decimal, "c.fxll"},
    {"EN_DQJE", Decimal, "c.dqje", 2},
    {"VC_DSBH", Text, "c.jyds"},
    {"VC_JYDSBH", Text, "c.jydsbh"},
    {"L_CLBZ", Integer, "c.clbz"},
    {"VC_PJBH", Text, "c.pjbh"},
    {"L_SL", Decimal, "c.sl", 2},
    {"EN_TZBL", Decimal, "c.tzbl"},
    {"L_KMXFLBMX", Integer, "c.kmxflbmx"},
    {"L_GQHSFF", Integer, "c.gqhsff"},
};

// Contracts live at some time in the context's dates: lent by its end, not matured before its
// start. The main-flow filter: 0 all, a flow's id its contracts, below 0 (on, none chosen) none.
int listContracts(Call& call, long long fixedType) {
    const std::vector<Field> fields = replyFields(contractList, 2);
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    const long long link = integerParam(call.params, "lzqkvglbh", 0, "资金参与主流水");
    if (!ztbh || link < 0) {
        call.reply = RecordSet(fields);
        return 0;
    }
    const auto begin = dateParam(call.params, "begin", "开始日期");
    const auto end = dateParam(call.params, "end", "结束日期");
    const Value endValue = end ? Value(*end) : Value();
    std::vector<Value> bindings{endValue, endValue, *ztbh};
    std::string where = "c.ztbh = ?";
    const std::string type = call.params.text("ywlb");
    if (fixedType != 0) {
        where += " AND c.ywlb = ?";
        bindings.push_back(fixedType);
    } else if (!type.empty()) {
        where += " AND c.ywlb = ?";
        bindings.push_back(integerParam(call.params, "ywlb", 0, "业务类别"));
    }
    if (link > 0) {
        where += " AND c.link_id = ?";
        bindings.push_back(link);
    }
    if (end) {
        where += " AND c.rq <= ?";
        bindings.push_back(*end);
    }
    if (begin) {
        where += " AND (c.dqrq IS NULL OR c.dqrq >= ?)";
        bindings.push_back(*begin);
    }
    call.reply = querySet(call.db, fields,
                          "SELECT " + selectList(contractList) + " FROM project_contract c WHERE " + where
                              + " ORDER BY c.rq, c.id",
                          bindings);
    return 0;
}

int contractListMethod(Call& call) {
    return listContracts(call, 0);
}
// The bill and forfaiting lists ask for no type: their method names it.
Method purchaseList(long long type) {
    return [type](Call& call) { return listContracts(call, type); };
}

int contractItemMethod(Call& call) {
    const long long id = integerParam(call.params, "id", 0, "记录编号");
    call.reply =
        querySet(call.db, replyFields(contractItem, 2),
                 "SELECT " + selectList(contractItem) + " FROM project_contract c WHERE c.id = ?", {id});
    return 0;
}

// ---- detail rows ----

// A contract's detail list starts with its opening row: the contract itself, under its id.
const ReplyField detailList[] = {
    {"l_id", Integer, "id"},         {"L_ZTBH", Integer, "ztbh"},
    {"L_YWLB", Integer, "ywlb"},     {"d_rq", Date, "rq"},
    {"d_yhjxr", Date, "yhjxr"},      {"en_je", Decimal, "je", 2},
    {"en_lx", Decimal, "lx", 2},     {"en_yjlx", Decimal, "yjlx", 2},
    {"en_dqje", Decimal, "dqje", 2}, {"L_CLBZ", Integer, "clbz"},
    {"vc_pjbh", Text, "pjbh"},       {"L_SL", Decimal, "sl", 2},
    {"EN_QTSY", Decimal, "qtsy", 2}, {"EN_TZBL", Decimal, "tzbl", 2},
};

int detailListMethod(Call& call) {
    const long long glid = integerParam(call.params, "glid", 0, "合同编号");
    call.reply = querySet(
        call.db, replyFields(detailList, 2),
        "SELECT " + selectList(detailList)
            + " FROM (SELECT c.id, c.ztbh, c.ywlb, c.rq, c.yhjxr, c.je, c.lx, NULL AS yjlx, "
              "c.dqje, c.clbz, NULL AS pjbh, c.sl, NULL AS qtsy, c.tzbl, 0 AS opening "
              "FROM project_contract c WHERE c.id = ? "
              "UNION ALL SELECT d.id, d.ztbh, d.ywlb, d.rq, d.yhjxrq, d.je, d.lx, d.yjlx, "
              "d.dqje, d.clbz, d.pjbh, d.sl, d.qtsy, d.tzbl, 1 FROM project_detail d WHERE d.glid = ?) "
              "ORDER BY opening, rq, id",
        {glid, glid});
    return 0;
}

// The row's own values, with its contract's header: d_rq, en_je and en_dqje are the contract's,
// and the row's own are dzrq, lxje and en_ThisDqje.
const ReplyField detailItem[] = {
    {"l_id", Integer, "d.id"},       {"l_glid", Integer, "d.glid"},     {"l_ywlb", Integer, "d.ywlb"},
    {"dzrq", Date, "d.rq"},          {"yhjxrq", Date, "d.yhjxrq"},      {"lxje", Decimal, "d.je", 2},
    {"en_lx", Decimal, "d.lx", 2},   {"en_yjlx", Decimal, "d.yjlx", 2}, {"en_yhs", Decimal, "d.yhs", 2},
    {"vc_bfzh", Text, "d.bfzh"},     {"l_bfzqlx", Integer, "d.bfzqlx"}, {"en_ThisDqje", Decimal, "d.dqje", 2},
    {"vc_ThisPjbh", Text, "d.pjbh"}, {"vc_lsbh", Text, "d.lsbh"},       {"l_ztbh", Integer, "c.ztbh"},
    {"d_rq", Date, "c.rq"},          {"vc_kmxfbm", Text, "c.ywdm"},     {"vc_kmxfmc", Text, "c.ywmc"},
    {"d_dqrq", Date, "c.dqrq"},      {"en_je", Decimal, "c.je", 2},     {"en_dqje", Decimal, "c.dqje", 2},
    {"vc_jkhth", Text, "c.jkhth"},   {"vc_dsbh", Text, "c.jyds"},
};

int detailItemMethod(Call& call) {
    const long long id = integerParam(call.params, "id", 0, "记录编号");
    call.reply =
        querySet(call.db, replyFields(detailItem, 2),
                 "SELECT " + selectList(detailItem)
                     + " FROM project_detail d JOIN project_contract c ON c.id = d.glid WHERE d.id = ?",
                 {id});
    return 0;
}

// An equity record by id: a buy record as the contract item gives it, a follow-up row with its own
// date, amounts and fund account.
const ReplyField followUpItem[] = {
    {"l_id", Integer, "d.id"},         {"l_glid", Integer, "d.glid"},  {"L_YWLB", Integer, "d.ywlb"},
    {"L_ZTBH", Integer, "d.ztbh"},     {"D_RQ", Date, "d.rq"},         {"d_yhjxr", Date, "d.yhjxrq"},
    {"L_SL", Decimal, "d.sl", 2},      {"EN_JE", Decimal, "d.je", 2},  {"EN_LX", Decimal, "d.lx", 2},
    {"EN_QTSY", Decimal, "d.qtsy", 2}, {"EN_TZBL", Decimal, "d.tzbl"}, {"VC_BFZH", Text, "d.bfzh"},
    {"l_bfzqlx", Integer, "d.bfzqlx"}, {"vc_lsbh", Text, "d.lsbh"},
};

int equityItemMethod(Call& call) {
    const long long id = integerParam(call.params, "id", 0, "记录编号");
    if (!isDetail(call.db, id)) return contractItemMethod(call);
    call.reply =
        querySet(call.db, replyFields(followUpItem, 2),
                 "SELECT " + selectList(followUpItem) + " FROM project_detail d WHERE d.id = ?", {id});
    return 0;
}

// The nature of a buy record; a record saved without one counts as a resale (0).
int equityNatureMethod(Call& call) {
    const long long id = integerParam(call.params, "id", 0, "记录编号");
    call.reply = querySet(call.db, {{"l_tzxz", Integer, 0}},
                          "SELECT coalesce(tzxz, 0) FROM project_contract WHERE id = ?", {id});
    return 0;
}

// Stores a detail row from what its call sent, read: the add and the edit keyed in, and a row of
// an imported project file, go this one way.
long long storeDetail(Call& call, RecordInHand record, Values sent, bool inheritsFromContract) {
    const bool adding = record.adding;
    Values& values = record.values;
    const long long storedContract = integerOf(values, "glid");
    for (auto& [column, value] : sent)
        values[column] = std::move(value);
    if (adding && inheritsFromContract) {
        // An equity follow-up sends no account set or flow number: they are its buy record's.
        const long long parent = integerOf(values, "glid");
        values["ztbh"] = std::stoll(
            queryValue(call.db, "SELECT ztbh FROM project_contract WHERE id = ?", {parent}).value_or("0"));
        if (const auto lsbh = queryValue(call.db, "SELECT lsbh FROM project_contract WHERE id = ?", {parent}))
            values["lsbh"] = *lsbh;
    }
    requireComplete(details, values);
    const long long glid = integerOf(values, "glid");
    require(adding || glid == storedContract, "不能把明细记录移到另一合同下");
    const auto contract = queryValue(call.db,
                                     "SELECT ztbh || ',' || ywlb || ',' || rq FROM project_contract "
                                     "WHERE id = ?",
                                     {glid});
    require(contract.has_value(), [&] { return "合同不存在或已被删除：" + std::to_string(glid); });
    const size_t first = contract->find(','), second = contract->find(',', first + 1);
    const long long contractSet = std::stoll(contract->substr(0, first));
    const long long contractType = std::stoll(contract->substr(first + 1, second - first - 1));
    const long long ztbh = integerOf(values, "ztbh");
    require(ztbh == contractSet, "明细记录的账套与合同的账套不同");
    requireEditableSet(call, ztbh);
    const long long type = integerOf(values, "ywlb");
    require(sameFamily(type, contractType), [&] { return "业务类别不属于该合同：" + std::to_string(type); });
    requireFundAccount(call.db, ztbh, values);

    if (adding) {
        // A detail row takes its number from the sequence its contract's rates and rows share.
        record.id = drawPublicId(call.db);
        values["id"] = record.id;
        insertRecord(call, details, values);
        return record.id;
    }
    return finishSave(call, details, record);
}

long long saveDetail(Call& call, bool adding, bool inheritsFromContract = false) {
    RecordInHand record = startSave(call, details, adding);
    return storeDetail(call, std::move(record), readProjectSent(call.params, details), inheritsFromContract);
}

// Deletes a detail row, or a contract without detail rows together with its rates.
int deleteProjectRecord(Call& call) {
    const long long id = integerParam(call.params, "id", 0, "记录编号");
    if (const auto ztbh = queryValue(call.db, "SELECT ztbh FROM project_detail WHERE id = ?", {id})) {
        requireGrant(call, std::stoll(*ztbh), GrantDelete);
        execute(call.db, "DELETE FROM project_detail WHERE id = ?", {id});
        return 0;
    }
    const auto ztbh = queryValue(call.db, "SELECT ztbh FROM project_contract WHERE id = ?", {id});
    require(id > 0 && ztbh.has_value(), "记录不存在或已被删除");
    requireGrant(call, std::stoll(*ztbh), GrantDelete);
    require(!queryValue(call.db, "SELECT 1 FROM project_detail WHERE glid = ? LIMIT 1", {id}).has_value(),
            "存在对应的明细记录，不能删除该记录");
    for (const char* sql :
         {"DELETE FROM project_rate WHERE main_id = ?", "DELETE FROM underlying_asset WHERE glid = ?",
          "DELETE FROM project_contract WHERE id = ?"})
        execute(call.db, sql, {id});
    return 0;
}

// ---- rates ----

// Rates may be written under a saved contract (with the right on its account set) or under an
// id drawn for a contract not saved yet; never under 0 or a detail row's id.
void requireRateOwner(Call& call, long long id) {
    require(id > 0, "项目编号不正确：" + std::to_string(id));
    if (const auto ztbh = queryValue(call.db, "SELECT ztbh FROM project_contract WHERE id = ?", {id})) {
        requireGrant(call, std::stoll(*ztbh), GrantEdit);
        return;
    }
    require(call.operatorId > 0, "当前操作员不存在，不能修改数据");
    require(id <= lastIssuedId(call.db) && !isDetail(call.db, id), "项目不存在：" + std::to_string(id));
}

struct RateRow {
    std::string ksrq, ll, jxts;
};

RateRow readRate(const Params& params) {
    const auto day = dateParam(params, "ksrq", "调整日期");
    require(day.has_value(), "请输入调整日期");
    const auto rate = gw::Decimal::parse(params.text("ll"));
    require(rate && rate->sign() >= 0 && rate->scale() <= 8, "利率不是正确的数值：" + params.text("ll"));
    const auto days = gw::Decimal::parse(params.text("jxts"));
    require(days && days->sign() > 0, "计息天数应大于0：" + params.text("jxts"));
    return {*day, rate->normalized().toText(), days->normalized().toText()};
}

int rateList(Call& call) {
    const long long id = integerParam(call.params, "id", 0, "项目编号");
    call.reply = querySet(call.db,
                          {{"L_MAINID", Integer},
                           {"d_KSRQ", Date},
                           {"EN_LL", Decimal, 6},
                           {"L_JXTS", Decimal},
                           {"L_ID", Integer},
                           {"l_ywlb", Integer}},
                          "SELECT r.main_id, r.ksrq, r.ll, r.jxts, r.id, c.ywlb FROM project_rate r "
                          "LEFT JOIN project_contract c ON c.id = r.main_id WHERE r.main_id = ? AND ? > 0 "
                          "ORDER BY r.ksrq",
                          {id, id});
    return 0;
}

int rateItem(Call& call) {
    const long long id = integerParam(call.params, "id", 0, "项目编号");
    const auto day = dateParam(call.params, "ksrq", "调整日期");
    call.reply = querySet(call.db, {{"d_KSRQ", Date}, {"EN_LL", Decimal, 6}, {"l_jxts", Decimal}},
                          "SELECT ksrq, ll, jxts FROM project_rate WHERE main_id = ? AND ksrq = ?",
                          {id, day ? Value(*day) : Value()});
    return 0;
}

int rateAdd(Call& call) {
    const long long id = integerParam(call.params, "id", 0, "项目编号");
    requireRateOwner(call, id);
    const RateRow row = readRate(call.params);
    require(!queryValue(call.db, "SELECT 1 FROM project_rate WHERE main_id = ? AND ksrq = ?", {id, row.ksrq}),
            "该调整日期的利率已存在");
    Statement insert(call.db, "INSERT INTO project_rate (main_id, ksrq, ll, jxts) VALUES (?, ?, ?, ?)");
    bindAll(insert, {id, row.ksrq, row.ll, row.jxts});
    insert.exec();
    return 0;
}

int rateEdit(Call& call) {
    const long long id = integerParam(call.params, "id", 0, "项目编号");
    requireRateOwner(call, id);
    const RateRow row = readRate(call.params);
    Statement update(call.db, "UPDATE project_rate SET ll = ?, jxts = ? WHERE main_id = ? AND ksrq = ?");
    bindAll(update, {row.ll, row.jxts, id, row.ksrq});
    require(update.exec() == 1, "该利率记录不存在或已被删除");
    return 0;
}

int rateDelete(Call& call) {
    const long long id = integerParam(call.params, "id", 0, "项目编号");
    requireRateOwner(call, id);
    const auto day = dateParam(call.params, "ksrq", "调整日期");
    require(day.has_value(), "请输入调整日期");
    require(execute(call.db, "DELETE FROM project_rate WHERE main_id = ? AND ksrq = ?", {id, *day}) == 1,
            "该利率记录不存在或已被删除");
    return 0;
}

int rateCopy(Call& call) {
    const long long from = integerParam(call.params, "fromid", 0, "项目编号");
    const long long to = integerParam(call.params, "toid", 0, "项目编号");
    requireRateOwner(call, to);
    require(from > 0 && from != to, "项目编号不正确：" + std::to_string(from));
    require(!queryValue(call.db, "SELECT 1 FROM project_rate WHERE main_id = ? LIMIT 1", {to}),
            "该项目已有利率记录");
    execute(call.db,
            "INSERT INTO project_rate (main_id, ksrq, ll, jxts) "
            "SELECT ?, ksrq, ll, jxts FROM project_rate WHERE main_id = ? ORDER BY ksrq",
            {to, from});
    return 0;
}

int rateCount(Call& call) {
    const long long id = integerParam(call.params, "id", 0, "项目编号");
    call.reply = querySet(call.db, {{"C", Integer}},
                          "SELECT count(*) FROM project_rate WHERE main_id = ? AND ? > 0", {id, id});
    return 0;
}

// Removes the rates drawn under a new id when the operator gives the new contract up.
int rateDeleteAll(Call& call) {
    const long long id = integerParam(call.params, "id", 0, "项目编号");
    if (id <= 0) return 0;
    requireRateOwner(call, id);
    execute(call.db, "DELETE FROM project_rate WHERE main_id = ?", {id});
    return 0;
}

// ---- numbers the dialogs draw ----

int nextPublicId(Call& call) {
    // Drawing a number moves the sequence: a write like any other.
    require(call.operatorId > 0, "当前操作员不存在，不能修改数据");
    const long long id = drawPublicId(call.db);
    call.reply = RecordSet({{"nextid", Integer}});
    call.reply->addRow({std::to_string(id)});
    return 0;
}

// Sequence parts run 0-9 then A-Z in each of three places, so text order is their order.
bool isSequencePart(const std::string& text) {
    if (text.size() != 3) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

std::string sequencePart(int number) {
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string part(3, '0');
    for (int i = 2; i >= 0; --i, number /= 36)
        part[size_t(i)] = digits[number % 36];
    return part;
}

int sequenceNumber(const std::string& part) {
    int number = 0;
    for (const char c : part)
        number = number * 36 + (c <= '9' ? c - '0' : c - 'A' + 10);
    return number;
}

// The last sequence part used by a business type's codes ("000" before the first), and the
// first free one, for when the parts have run up to ZZZ. Nothing is reserved: views ask too.
int businessCodeMethod(Call& call) {
    const long long type = integerParam(call.params, "ywlb", 0, "业务类别");
    // Both come from the index of the codes' last three characters, in order, so that the
    // question costs the same however many contracts the type has: the last part is the first
    // well-formed one from the top, the first free one the first gap from the bottom.
    std::string last = "000";
    Statement down(call.db, "SELECT substr(ywdm, -3) FROM project_contract WHERE ywlb = ? "
                            "ORDER BY substr(ywdm, -3) DESC");
    down.bind(1, static_cast<int64_t>(type));
    while (down.executeStep()) {
        const std::string part = down.getColumn(0).getString();
        if (isSequencePart(part)) {
            last = part;
            break;
        }
    }
    int free = 0;
    Statement up(call.db, "SELECT DISTINCT substr(ywdm, -3) FROM project_contract WHERE ywlb = ? "
                          "ORDER BY substr(ywdm, -3)");
    up.bind(1, static_cast<int64_t>(type));
    while (up.executeStep()) {
        const std::string part = up.getColumn(0).getString();
        if (!isSequencePart(part)) continue;
        const int number = sequenceNumber(part);
        if (number > free) break;
        if (number == free) ++free;
    }
    call.reply = RecordSet({{"ywdm", Text}, {"newywdm", Text}});
    call.reply->addRow({last, free < 36 * 36 * 36 ? sequencePart(free) : std::string("000")});
    return 0;
}

// A flow number for a new record of an account set: type, set, investment type and the next
// number among those. Flow numbers are not unique and nothing is reserved.
int flowNumberMethod(Call& call) {
    call.reply = RecordSet({{"lsbh", Text}});
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    const std::string type = call.params.text("ywlb");
    if (!ztbh || type.empty()) return 0;
    const long long ywlb = integerParam(call.params, "ywlb", 0, "业务类别");
    const long long tzlx = integerParam(call.params, "tzlx", 0, "投资类型");
    const std::string prefix =
        "XM" + std::to_string(ywlb) + "-" + std::to_string(*ztbh) + "-" + std::to_string(tzlx) + "-";
    // The numbers are read from the index of the set's flow numbers by length, longest first,
    // so that the question does not read every earlier contract. A number of n digits is below
    // 10^n: once one is found, shorter numbers cannot beat it; and among numbers of one length
    // written in digits the first from the top is the greatest.
    const long long prefixLength = static_cast<long long>(prefix.size());
    const auto longest =
        queryValue(call.db, "SELECT max(length(lsbh)) FROM project_contract WHERE ztbh = ?", {*ztbh});
    long long next = 1;
    for (long long length = longest ? std::stoll(*longest) : 0; length > prefixLength; --length) {
        long long bound = 1; // 10^digits, the least number with more digits
        for (long long digits = length - prefixLength; digits > 0 && bound <= next; --digits)
            bound *= 10;
        if (next > bound) break;
        Statement numbers(call.db, "SELECT lsbh FROM project_contract WHERE ztbh = ?1 AND length(lsbh) = ?2 "
                                   "AND lsbh >= ?3 AND lsbh < ?3 || x'ff' ORDER BY lsbh DESC");
        bindAll(numbers, {*ztbh, length, prefix});
        while (numbers.executeStep()) {
            const std::string rest = numbers.getColumn(0).getString().substr(prefix.size());
            const auto number = gw::Decimal::parse(rest);
            if (!number || !number->isIntegral()) continue;
            next = std::max(next, number->toLongLong() + 1);
            if (std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) break;
        }
    }
    std::string digits = std::to_string(next);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    call.reply->addRow({prefix + digits});
    return 0;
}

// ---- interest ----

gw::Date dayOf(const std::string& iso) {
    return gw::Date::parse(iso).value_or(gw::Date{});
}

// The interest of a project contract through a day: its rate rows, value date, amount and the
// movements of its detail rows but the one being edited, priced by `simpleInterest`. No rate rows:
// nothing.
std::optional<gw::Decimal> projectInterest(SQLite::Database& db, long long contract, long long except,
                                           const gw::Date& through, const gw::Decimal& amount) {
    gw::InterestTerms terms;
    Statement rates(db, "SELECT ksrq, ll, jxts FROM project_rate WHERE main_id = ? ORDER BY ksrq");
    rates.bind(1, static_cast<int64_t>(contract));
    while (rates.executeStep())
        terms.rates.push_back({dayOf(rates.getColumn(0).getString()),
                               decimalOf(rates.getColumn(1).getString()),
                               decimalOf(rates.getColumn(2).getString())});
    if (terms.rates.empty()) return std::nullopt;
    Statement head(db, "SELECT coalesce(ksrq, rq), je FROM project_contract WHERE id = ?");
    head.bind(1, static_cast<int64_t>(contract));
    if (!head.executeStep()) return std::nullopt;
    terms.valueDate = dayOf(head.getColumn(0).getString());
    terms.lent = decimalOf(head.getColumn(1).getString());

    // The last digit of a detail row's type says what it does: 2 adds, 3 sells, 4 repays.
    Statement rows(db, "SELECT ywlb, rq, je, yhjxrq FROM project_detail WHERE glid = ? AND id <> ?");
    bindAll(rows, {contract, except});
    while (rows.executeStep()) {
        const long long kind = rows.getColumn(0).getInt64() % 10;
        gw::Movement movement{kind == 2                ? gw::PrincipalMove::Addition
                              : kind == 3 || kind == 4 ? gw::PrincipalMove::Reduction
                                                       : gw::PrincipalMove::None,
                              dayOf(rows.getColumn(1).getString()), decimalOf(rows.getColumn(2).getString()),
                              std::nullopt};
        if (!rows.getColumn(3).isNull()) movement.stop = dayOf(rows.getColumn(3).getString());
        terms.movements.push_back(movement);
    }
    return gw::simpleInterest(terms, through, amount);
}

// Interest of a bill or forfaiting row where the account set spreads the discount: the maturity
// amount less the price, evenly over the days from the value date to maturity, earned through
// `through`; a sale earns it on the part it sells (its amount over the maturity amount).
std::optional<gw::Decimal> discountInterest(SQLite::Database& db, long long contract, const gw::Date& through,
                                            const gw::Decimal& amount) {
    Statement head(db, "SELECT coalesce(ksrq, rq), dqrq, je, dqje FROM project_contract WHERE id = ?");
    head.bind(1, static_cast<int64_t>(contract));
    if (!head.executeStep() || head.getColumn(1).isNull()) return std::nullopt;
    const gw::Date start = dayOf(head.getColumn(0).getString());
    const gw::Date maturity = dayOf(head.getColumn(1).getString());
    const gw::Decimal price = decimalOf(head.getColumn(2).getString());
    const gw::Decimal due = decimalOf(head.getColumn(3).getString());
    const long long term = maturity.serial() - start.serial();
    if (term <= 0 || due.isZero()) return gw::Decimal();
    const long long earned = std::clamp<long long>(through.serial() - start.serial() + 1, 0, term);
    gw::Decimal discount = (due - price) * gw::Decimal(earned);
    gw::Decimal divisor = gw::Decimal(term);
    if (!amount.isZero()) {
        discount = discount * amount;
        divisor = divisor * due;
    }
    return discount.dividedBy(divisor, 10).value_or(gw::Decimal()).rounded(2);
}

bool spreadsDiscount(SQLite::Database& db, long long ztbh) {
    return queryValue(db, "SELECT value FROM sys_param WHERE ztbh = ? AND name = 'PJLXJSFF'", {ztbh})
           == std::optional<std::string>("1");
}

int interestMethod(Call& call) {
    call.reply = RecordSet({{"lx", Decimal, 2}});
    const long long contract = integerParam(call.params, "a_l_parentid", 0, "合同编号");
    const long long except = integerParam(call.params, "a_l_id", -1, "记录编号");
    const auto day = dateParam(call.params, "a_d_date", "止息日期");
    require(day.has_value(), "请输入止息日期");
    const std::string sent = call.params.text("je");
    const auto amount = sent.empty() ? std::optional<gw::Decimal>(gw::Decimal()) : gw::Decimal::parse(sent);
    require(amount.has_value(), "金额不是正确的数值：" + sent);
    const long long ztbh = integerParam(call.params, "a_l_fundid", 0, "账套");
    const auto type = queryValue(call.db, "SELECT ywlb FROM project_contract WHERE id = ?", {contract});
    const bool discounted =
        (type == std::optional<std::string>("2140") || type == std::optional<std::string>("2160"))
        && spreadsDiscount(call.db, ztbh);
    const auto interest = discounted ? discountInterest(call.db, contract, dayOf(*day), *amount)
                                     : projectInterest(call.db, contract, except, dayOf(*day), *amount);
    call.reply->addRow({interest ? std::optional<std::string>(interest->toText(2)) : std::nullopt});
    return 0;
}

} // namespace

long long addImportedDetail(Call& call, const std::vector<std::pair<std::string, std::string>>& sent,
                            bool inheritsFromContract) {
    const Params none;
    Call row{call.db, none, call.operatorId, std::nullopt, true};
    Values values = readSentColumns(details, [&sent](const char* attribute) -> const std::string* {
        for (const auto& [name, text] : sent)
            if (name == attribute) return &text;
        return nullptr;
    });
    return storeDetail(row, startSave(row, details, true), std::move(values), inheritsFromContract);
}

void addProjectMethods(MethodTable& table) {
    table.insert(table.end(),
                 {
                     {"get_publicseq", nextPublicId},
                     {"XMTZ_GetYWDM", businessCodeMethod},
                     {"Get_lsbh", flowNumberMethod},
                     {"LoansFf_List_Yth", contractListMethod},
                     {"LoansFF_Item", contractItemMethod},
                     {"LoansFF_Del", deleteProjectRecord},
                     {"LoansFFDK_Add_Yth", contractSaver(loanFamily, true)},
                     {"LoansFFDK_Edit_Yth", contractSaver(loanFamily, false)},
                     {"LoansFFWTDK_Add_Yth", contractSaver(entrustedFamily, true)},
                     {"LoansFFWTDK_Edit_Yth", contractSaver(entrustedFamily, false)},
                     {"LoansFFXD_Add_Yth", contractSaver(creditAssetFamily, true)},
                     {"LoansFFXD_Edit_Yth", contractSaver(creditAssetFamily, false)},
                     {"LoansFFZQ_Add_Yth", contractSaver(creditorFamily, true)},
                     {"LoansFFZQ_Edit_Yth", contractSaver(creditorFamily, false)},
                     {"FinancialLeasing_Add_Yth", contractSaver(leasingFamily, true)},
                     {"FinancialLeasing_Edit_Yth", contractSaver(leasingFamily, false)},
                     {"EquityInvestment_list_Yth", contractListMethod},
                     {"EquityInvestment_Item", equityItemMethod},
                     {"EquityInvestment_GetTzxz", equityNatureMethod},
                     {"EquityInvestment_Add_Yth", contractSaver(equityFamily, true)},
                     {"EquityInvestment_Edit_Yth", contractSaver(equityFamily, false)},
                     {"InvestmentBack_list", detailListMethod},
                     {"InvestmentBack_Add", [](Call& call) { return int(saveDetail(call, true, true)); }},
                     {"InvestmentBack_Edit",
                      [](Call& call) {
                          saveDetail(call, false);
                          return 0;
                      }},
                     {"Mdpj_list_yth", purchaseList(2140)},
                     {"Mdfft_list_Yth", purchaseList(2160)},
                     {"Mdpj_Item", contractItemMethod},
                     {"Mdpj_Add_Yth", contractSaver(billFamily, true)},
                     {"Mdfft_Add_Yth", contractSaver(forfaitingFamily, true)},
                     {"Mdpj_Edit_Yth", contractSaver(purchaseEdits, false)},
                     {"LoanInterestCome_List", detailListMethod},
                     {"LoanInterestCome_Item", detailItemMethod},
                     {"LoanInterestCome_Add", [](Call& call) { return int(saveDetail(call, true)); }},
                     {"LoanInterestCome_Edit",
                      [](Call& call) {
                          saveDetail(call, false);
                          return 0;
                      }},
                     {"LoanInterestCome_Del", deleteProjectRecord},
                     {"GET_XMTZ_LX", interestMethod},
                     {"XMRate_list", rateList},
                     {"xmll_item", rateItem},
                     {"xmll_add", rateAdd},
                     {"xmll_edit", rateEdit},
                     {"xmll_del", rateDelete},
                     {"copy_xmll", rateCopy},
                     {"Get_xmllcount", rateCount},
                     {"del_xmll", rateDeleteAll},
                 });
}

} // namespace gw
