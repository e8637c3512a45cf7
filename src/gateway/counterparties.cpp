// Counterparties (交易对手 and the other kinds): the picker's list and the one way to add one.

#include "methods.h"

#include <cstdio>

namespace gw {

namespace {

using enum FieldType;

// Kinds of counterparty; a new code starts with the kind's digit.
const char* const kindNames[] = {"交易对手", "投资客户", "受益人", "发行机构", "代持方"};

// Without a kind the list gets 0, which its query takes as every kind. With `required` set, 0 is
// refused like any number outside 1 to 5, so counterpartyAdd can index kindNames with kind - 1.
long long kindParam(const Params& params, bool required) {
    const long long kind = integerParam(params, "Type", 0, "对手类型");
    if (kind == 0 && !required) return 0;
    require(kind >= 1 && kind <= 5, "对手类型不正确：" + params.text("Type"));
    return kind;
}

// Text of blanks alone becomes empty. Otherwise the length is last - first + 1: in "  ab " the
// first is 2 and the last 3, which keeps 2 characters.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

int counterpartyList(Call& call) {
    const long long kind = kindParam(call.params, false);
    const std::string search = trimmed(call.params.text("Search"));
    // instr matches the typed text literally: no character of it acts as a wildcard.
    call.reply =
        querySet(call.db, {{"VC_DSBH", Text}, {"VC_DSMC", Text}, {"L_TYPE", Integer}},
                 "SELECT dsbh, dsmc, type FROM counterparty "
                 "WHERE (?1 = 0 OR type = ?1) "
                 "AND (?2 = '' OR instr(lower(dsbh), lower(?2)) > 0 OR instr(lower(dsmc), lower(?2)) > 0) "
                 "ORDER BY type, dsbh",
                 {kind, search});
    return 0;
}

int counterpartyAdd(Call& call) {
    require(call.operatorId > 0, "当前操作员不存在，不能修改数据");
    const long long kind = kindParam(call.params, true);
    const std::string name = trimmed(call.params.text("dsmc"));
    const std::string kindName = kindNames[kind - 1];
    require(!name.empty(), "请输入" + kindName + "名称");
    require(isStorableText(name), kindName + "名称含有不能保存的字符");
    // Names are unique within a kind, so the same name may stand under two kinds. The name was
    // trimmed before this, so surrounding blanks do not make it a new one.
    require(!queryValue(call.db, "SELECT 1 FROM counterparty WHERE type = ? AND dsmc = ?", {kind, name}),
            kindName + "“" + name + "”已经存在");

    // Numbers run separately for each kind. For a kind with no rows max is null, coalesce makes it
    // 0, and the first number is 1.
    const long long seq = std::stoll(
        queryValue(call.db, "SELECT coalesce(max(seq), 0) + 1 FROM counterparty WHERE type = ?", {kind})
            .value_or("1"));
    char code[32];
    // Kind 2 with number 37 gives "200037". The five digits are a minimum width, so number 100000
    // gives the longer "2100000" and nothing is cut.
    std::snprintf(code, sizeof code, "%lld%05lld", kind, seq);
    Statement insert(call.db, "INSERT INTO counterparty (dsbh, dsmc, type, seq) VALUES (?, ?, ?, ?)");
    bindAll(insert, {std::string(code), name, kind, seq});
    insert.exec();

    // The reply hands back the generated code and the trimmed name, while the status carries the
    // new row's id.
    call.reply = RecordSet({{"VC_DSBH", Text}, {"VC_DSMC", Text}});
    call.reply->addRow({std::string(code), name});
    return int(call.db.getLastInsertRowid());
}

} // namespace

void addCounterpartyMethods(MethodTable& table) {
    table.insert(table.end(), {
                                  {"Counterparty_List", counterpartyList},
                                  {"Counterparty_Add", counterpartyAdd},
                              });
}

} // namespace gw
