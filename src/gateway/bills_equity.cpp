// The underlying assets of equity investments: the stock movements of the securities a buy record
// holds. A movement is found by its buy record, date, security and kind; an edit names the row it
// replaces by those values as they were loaded.

#include "records.h"

namespace gw {

namespace {

using enum FieldType;

// Each row pairs the parameter name a caller sends with the stored column, and the code below
// looks values up by column. The two differ in case for XSJJRQ, which is kept as xsjjrq.
const Column assetColumns[] = {
    {"glid", "glid", Kind::Integer, "股权投资", true},
    {"ztbh", "ztbh", Kind::Integer, "账套", true},
    {"rq", "rq", Kind::Date, "日期", true},
    {"XSJJRQ", "xsjjrq", Kind::Date, "限售解禁日期"},
    {"lb", "lb", Kind::Integer, "类别", true},
    {"zqnm", "zqnm", Kind::Integer, "证券", true},
    {"zqdm", "zqdm", Kind::Text, "证券代码"},
    {"sl", "sl", Kind::Amount, "数量", true},
    {"cb", "cb", Kind::Amount, "成本", true},
};
// The condition holds for each row because underlying_asset is not divided into kinds of record,
// and there are no fixed values to go with it.
const Table assets{"underlying_asset", "1 = 1", assetColumns, {}};

const ReplyField assetRow[] = {
    {"L_ZTBH", Integer, "ztbh"}, {"l_mainid", Integer, "glid"}, {"D_RQ", Date, "rq"},
    {"l_lb", Integer, "lb"},     {"l_zqnm", Integer, "zqnm"},   {"vc_zqdm", Text, "zqdm"},
    {"L_SL", Decimal, "sl", 2},  {"en_cb", Decimal, "cb", 2},   {"D_XSJJRQ", Date, "xsjjrq"},
};

// The movement's buy record must be an equity record of the movement's account set, and the
// security and kind real.
void requireMovement(Call& call, const Values& values) {
    const long long ztbh = integerOf(values, "ztbh");
    requireGrant(call, ztbh, GrantEdit);
    // The buy record's account set arrives as text, so it is compared with the text of the
    // movement's number. A buy record that is gone gives no value and is refused before that
    // comparison reads it.
    const auto buy =
        queryValue(call.db, "SELECT ztbh FROM project_contract WHERE id = ?", {integerOf(values, "glid")});
    require(buy.has_value(), "股权投资记录不存在或已被删除");
    require(*buy == std::to_string(ztbh), "标的资产的账套与股权投资的账套不同");
    require(
        queryValue(call.db, "SELECT 1 FROM security WHERE zqnm = ?", {integerOf(values, "zqnm")}).has_value(),
        "请选择股票信息");
    const long long kind = integerOf(values, "lb");
    require(kind >= 1 && kind <= 3, "类别不正确：" + std::to_string(kind));
}

// Without a date the binding is null, and since "rq = NULL" matches nothing in SQL the reply has
// no rows. When several movements share the same values, the one with the lowest id is answered.
int listOne(Call& call) {
    const auto day = dateParam(call.params, "rq", "日期");
    call.reply =
        querySet(call.db, replyFields(assetRow, 2),
                 "SELECT " + selectList(assetRow)
                     + " FROM underlying_asset WHERE glid = ? AND ztbh = ? AND rq = ? AND zqnm = ? "
                       "AND lb = ? ORDER BY id LIMIT 1",
                 {integerParam(call.params, "glid", 0, "股权投资"),
                  integerParam(call.params, "ztbh", 0, "账套"), day ? Value(*day) : Value(),
                  integerParam(call.params, "zqnm", 0, "证券"), integerParam(call.params, "lb", 0, "类别")});
    return 0;
}

int addAsset(Call& call) {
    Values values = readSent(call.params, assets, 2);
    requireComplete(assets, values);
    requireMovement(call, values);
    return int(insertRecord(call, assets, values));
}

// The old date, security and kind come in dqGet, zqnmGet and lbGet, while rq, zqnm and lb carry
// the new ones. Among equal rows the lowest id is edited, in the same order that listOne uses.
int editAsset(Call& call) {
    const auto oldDay = dateParam(call.params, "dqGet", "原日期");
    const auto id = queryValue(
        call.db,
        "SELECT id FROM underlying_asset WHERE glid = ? AND rq = ? AND zqnm = ? AND lb = ? "
        "ORDER BY id LIMIT 1",
        {integerParam(call.params, "glid", 0, "股权投资"), oldDay ? Value(*oldDay) : Value(),
         integerParam(call.params, "zqnmGet", 0, "原证券"), integerParam(call.params, "lbGet", 0, "原类别")});
    require(id.has_value(), "记录不存在或已被删除");
    auto stored = loadRecord(call.db, assets, std::stoll(*id));
    require(stored.has_value(), "记录不存在或已被删除");
    // Edit rights are needed for the stored account set here, and again in requireMovement for the
    // set the record has once the sent values are merged in.
    requireGrant(call, integerOf(*stored, "ztbh"), GrantEdit);
    // The sent values are laid over the stored ones, so a column the caller leaves out keeps what
    // it had.
    Values values = std::move(*stored);
    for (auto& [column, value] : readSent(call.params, assets, 2))
        values[column] = std::move(value);
    // The stored glid is read from the table again because values may already hold the sent one,
    // and the loaded record was moved into values.
    require(integerOf(values, "glid")
                == std::stoll(
                    queryValue(call.db, "SELECT glid FROM underlying_asset WHERE id = ?", {std::stoll(*id)})
                        .value_or("0")),
            "不能把标的资产移到另一股权投资下");
    requireComplete(assets, values);
    requireMovement(call, values);
    updateRecord(call, assets, std::stoll(*id), values);
    return 0;
}

} // namespace

void addBillsEquityMethods(MethodTable& table) {
    table.insert(table.end(), {
                                  {"UnderlyingAssets_ListOne", listOne},
                                  {"UnderlyingAssets_Add", addAsset},
                                  {"UnderlyingAssets_Edit", editAsset},
                              });
}

} // namespace gw
