// Fees: two-fee accrual rules and pre-accrual and amortisation items, the rules' own benchmark
// dates, and the direct fund receipts and payments generated from an account set's fee subjects.
// Rules and items share one table and so one id space: delete and verify are sent only the id.
// Where verification is on, a verified record is neither edited nor deleted, and nobody
// verifies what they changed last.

#include "dates.h"
#include "decimal.h"
#include "records.h"

#include <algorithm>

namespace gw {

namespace {

using enum FieldType;

// The two values of fee_item's kind column. The table conditions and some queries below spell them
// as the literals 1 and 2, so a change here has to be made there as well.
constexpr long long Rule = 1, Item = 2;

// ---- small rules shared by both halves ----

bool verificationOn(SQLite::Database& db, const char* parameter) {
    // The parameter is read for account set 0, the module-wide value. "2" means verification is
    // on; a parameter that is not set counts as "1", which leaves it off.
    return systemParameter(db, 0, parameter).value_or("1") == "2";
}

// A rule, item or receipt links to a main flow of the account set it belongs to (a group-level
// item keeps the link of the item it was copied from, so its flow lies in another set).
void requireFlow(SQLite::Database& db, long long link, long long ztbh, bool sameSet) {
    // integerParam gives 0 when no flow was sent, so that case gets its own message before the
    // table is asked. The flow must also be of kind 1, or it is refused as not existing.
    require(link > 0, "请选择资金参与主流水");
    const auto flowSet = queryValue(db, "SELECT ztbh FROM ta_flow WHERE id = ? AND kind = 1", {link});
    require(flowSet.has_value(), "资金参与主流水不存在：" + std::to_string(link));
    require(!sameSet || std::stoll(*flowSet) == ztbh, "资金参与主流水不属于该账套");
}

// The stored record's account set, verification mark and last editor; a refusal when it is gone.
struct Stored {
    long long ztbh = 0, checked = 0, changedBy = 0;
};
Stored storedRecord(SQLite::Database& db, const char* table, long long id) {
    // The table name is joined into the SQL text because a name cannot be bound. The callers pass
    // the literals "fee_item" and "receipt", and it must not come from a parameter.
    Statement query(db, std::string("SELECT ztbh, checked, coalesce(changed_by, 0) FROM ") + table
                            + " WHERE id = ?");
    query.bind(1, static_cast<int64_t>(id));
    // An id of 0, which is what a missing parameter gives, is refused with the same message as a
    // deleted record, and the query is then not run.
    require(id > 0 && query.executeStep(), "记录不存在或已被删除");
    return {query.getColumn(0).getInt64(), query.getColumn(1).getInt64(), query.getColumn(2).getInt64()};
}

void requireUnverified(SQLite::Database& db, const Stored& stored, const char* parameter, const char* what) {
    // Both conditions must hold. With verification switched off, a record that still carries its
    // mark can be changed or deleted.
    require(!(stored.checked != 0 && verificationOn(db, parameter)),
            std::string("该记录已复核，不能") + what);
}

// Marks a record verified (or not). Rights come from the record's own account set.
int setVerified(Call& call, const char* table, long long id, bool verify) {
    const Stored stored = storedRecord(call.db, table, id);
    // Verifying and withdrawing are separate rights, so an operator may hold one without the
    // other.
    requireGrant(call, stored.ztbh, verify ? GrantVerify : GrantUnverify);
    if (verify) {
        require(stored.checked == 0, "该记录已复核");
        // Saving a record makes the operator its last editor, so a second person has to verify it.
        // Withdrawing has no such condition.
        require(stored.changedBy != call.operatorId, "当前操作员修改的记录不能由其本人复核");
    } else {
        require(stored.checked != 0, "该记录尚未复核");
    }
    Statement update(call.db,
                     std::string("UPDATE ") + table + " SET checked = ?, checked_by = ? WHERE id = ?");
    // Withdrawing binds null for checked_by, so no verifier's name stays on an unverified record.
    // changed_by is left alone, and the last editor still cannot verify it afterwards.
    bindAll(update, {verify ? 1LL : 0LL, verify ? Value(call.operatorId) : Value(), id});
    update.exec();
    return 0;
}

// The fraction 0.125 as the percentage 12.5, exactly: the point moves two places.
std::string percentOf(const std::string& fraction) {
    // Text that does not read as a decimal is answered as it came, so a list still shows the row.
    const auto value = gw::Decimal::parse(fraction);
    if (!value) return fraction;
    std::string text = value->toText();
    const bool negative = !text.empty() && text[0] == '-';
    // The sign is set aside so that the digit moves below see digits alone, and it is put back in
    // the last line.
    if (negative) text.erase(0, 1);
    const size_t point = text.find('.');
    std::string whole = point == std::string::npos ? text : text.substr(0, point);
    std::string decimals = point == std::string::npos ? "" : text.substr(point + 1);
    // Two zeros make sure there are two digits to move. For 0.5 the decimals "500" give whole
    // "050" and leave "0", and the trimming below makes that 50.
    decimals += "00";
    whole += decimals.substr(0, 2);
    decimals.erase(0, 2);
    // Leading zeros go but one digit stays: for "000" nothing is found, and the minimum with size
    // - 1 leaves "0".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    return (negative ? "-" : "") + whole + (decimals.empty() ? "" : "." + decimals);
}

// ---- rules and items: what is stored ----

const Column ruleColumns[] = {
    {"FundID", "ztbh", Kind::Integer, "账套", true},
    {"lzqkvglbh", "link_id", Kind::Integer, "资金参与主流水"},
    {"l_jsfs", "jsfs", Kind::Integer, "计算方式"},
    {"d_begin", "d_begin", Kind::Date, "开始日期", true},
    {"d_end", "d_end", Kind::Date, "结束日期"},
    {"l_jtfs", "jtfs", Kind::Integer, "计提方式"},
    {"en_je", "je", Kind::Amount, "费用总额"},
    {"en_jtfl", "jtfl", Kind::Rate, "年计提比例"},
    {"l_ts", "ts", Kind::Integer, "年计提次数"},
    {"vc_jfkm", "jfkm", Kind::Text, "借方科目"},
    {"vc_dfkm", "dfkm", Kind::Text, "贷方科目"},
    {"vc_zy", "zy", Kind::Text, "费用摘要", true},
    {"vc_jtzq", "jtzq", Kind::Text, "计提频率"},
    {"l_day", "day", Kind::Integer, "第n天计提"},
    {"l_ywlb", "ywlb", Kind::Integer, "费用类型", true},
    {"blms", "blms", Kind::Integer, "比例模式"},
    {"jtflag", "glfjttj", Kind::Integer, "计提条件"},
    {"ccll", "zfebl", Kind::Rate, "超出基准部分利率"},
    {"l_maxfs", "maxfs", Kind::Integer, "封顶模式"},
    {"en_max", "max_value", Kind::Rate, "封顶值"},
    {"gzrbh", "gzrbh", Kind::Integer, "专用基准日编号"},
    {"LFZCYSGZJJT", "fybh_mode", Kind::Text, "费用编号模式"},
    {"", "expression", Kind::Memo, "公式"},
};

// An item shares many columns with a rule but not their meaning throughout: ts is the number of
// accruals a year for a rule and the number of days for an item. source_id, sent as NEWID, links a
// group-level copy to the item it came from.
const Column itemColumns[] = {
    {"ZTLX", "ztlx", Kind::Text, "账套类型"},
    {"NEWID", "source_id", Kind::Integer, "来源条目"},
    {"FundID", "ztbh", Kind::Integer, "账套", true},
    {"vc_zy", "zy", Kind::Text, "费用摘要", true},
    {"d_begin", "d_begin", Kind::Date, "开始日期", true},
    {"d_end", "d_end", Kind::Date, "结束日期", true},
    {"vc_jfkm", "jfkm", Kind::Text, "借方科目"},
    {"vc_dfkm", "dfkm", Kind::Text, "贷方科目"},
    {"l_jtfs", "jtfs", Kind::Integer, "计提方式"},
    {"en_je", "je", Kind::Amount, "费用总额"},
    {"en_jtfl", "jtfl", Kind::Rate, "计提比例"},
    {"l_ts", "ts", Kind::Integer, "计提天数"},
    {"vc_jtzq", "jtzq", Kind::Text, "计提频率"},
    {"l_day", "day", Kind::Integer, "第n天计提"},
    {"l_ywlb", "ywlb", Kind::Integer, "费用类型", true},
    {"lzqkvglbh", "link_id", Kind::Integer, "资金参与主流水"},
    {"LFZCYSGZJJT", "fybh_mode", Kind::Text, "费用编号模式"},
};

// Both tables lie on fee_item and are told apart by their condition. The fixed values carry the
// kind, which saveFee reads back to know which of the two it is saving, and a checked value of 0,
// the unverified state.
const Table rules{"fee_item", "kind = 1", ruleColumns, {{"kind", Rule}, {"checked", 0LL}}};
const Table items{"fee_item", "kind = 2", itemColumns, {{"kind", Item}, {"checked", 0LL}}};

// The two lists share no type, so a type valid for a rule is refused for an item: 3306 passes for
// a rule and 3301 for an item.
bool validFeeType(long long kind, long long ywlb) {
    static const long long ruleTypes[] = {3300, 3306, 3307, 3308, 3312};
    static const long long itemTypes[] = {3301, 3309, 3310, 3311};
    const auto has = [ywlb](const auto& list) { return std::ranges::find(list, ywlb) != std::end(list); };
    return kind == Rule ? has(ruleTypes) : has(itemTypes);
}

// Add or update of a rule or an item; an update starts from the stored record.
int saveFee(Call& call, const Table& table, bool adding) {
    const long long kind = table.fixed.at("kind").number;
    RecordInHand record = startSave(call, table, adding, "ItemID", "条目编号");
    Values& values = record.values;
    // The mark is read from the stored record and before the sent values are merged, so nothing
    // the caller sends can hide that the record is verified.
    if (!adding)
        requireUnverified(call.db, storedRecord(call.db, "fee_item", record.id), "TDYTH_FYJTSFFH", "修改");
    // An update that sends no FundID stays in the account set it was stored with. Whichever set
    // results has to be one the operator may edit.
    const long long ztbh =
        requireEditableSet(call, integerParam(call.params, "FundID", integerOf(values, "ztbh"), "账套编号"));
    for (auto& [column, value] : readSent(call.params, table, 2))
        values[column] = std::move(value);
    // Written after the merge, so that the set which was checked above is the one stored, whatever
    // the merged parameters held.
    values["ztbh"] = ztbh;
    // A new item without a type becomes "1", an account set's own item. deleteFee looks for that
    // value when it decides whether to take the group-level copies along.
    if (adding && kind == Item && textOf(values, "ztlx").value_or("").empty()) values["ztlx"] = "1";
    // Completeness is judged on the merged record, so an update may send a few columns. It has to
    // come before the date test below, which reads the begin date without asking whether there is
    // one.
    requireComplete(table, values);
    require(validFeeType(kind, integerOf(values, "ywlb")), "费用类型不正确");
    const auto begin = textOf(values, "d_begin"), end = textOf(values, "d_end");
    // Dates are ISO text, whose alphabetical order is also their calendar order. A missing end
    // date passes, and so does an end equal to the beginning.
    require(!end || *end >= *begin, "开始日期不能大于结束日期");
    // A group-level copy, type "2", may link to a flow of another account set, but in return it
    // must name an existing item as its source.
    const bool groupCopy = textOf(values, "ztlx") == "2";
    requireFlow(call.db, integerOf(values, "link_id"), ztbh, !groupCopy);
    if (groupCopy) {
        const long long source = integerOf(values, "source_id");
        require(source > 0
                    && queryValue(call.db, "SELECT 1 FROM fee_item WHERE id = ? AND kind = 2", {source}),
                "分组层面的条目缺少其来源条目");
    }
    const long long id = finishSave(call, table, record);
    // An added record answers its new id as the status and an update answers 0, so a caller cannot
    // learn the id of an updated record from it.
    return adding ? int(id) : 0;
}

int addRule(Call& call) {
    return saveFee(call, rules, true);
}
int updateRule(Call& call) {
    return saveFee(call, rules, false);
}
int addItem(Call& call) {
    return saveFee(call, items, true);
}
int updateItem(Call& call) {
    return saveFee(call, items, false);
}

// Verifying and its withdrawal serve rules and items alike, since both lie in fee_item and
// setVerified looks at the id without the kind.
int verifyFee(Call& call) {
    return setVerified(call, "fee_item", integerParam(call.params, "ItemID", 0, "条目编号"), true);
}
int cancelVerifyFee(Call& call) {
    return setVerified(call, "fee_item", integerParam(call.params, "ItemID", 0, "条目编号"), false);
}

// Deletes a rule or an item. Deleting an account set's own item takes its group-level copies
// with it where the set keeps them so (FZGZ_YTTXFZCFMS 2).
int deleteFee(Call& call) {
    const long long id = integerParam(call.params, "ItemID", 0, "条目编号");
    const Stored stored = storedRecord(call.db, "fee_item", id);
    requireGrant(call, stored.ztbh, GrantDelete);
    requireUnverified(call.db, stored, "TDYTH_FYJTSFFH", "删除");
    // Asked before anything is deleted, since the row itself tells whether it is an account set's
    // own item. Rules and group-level copies give false and take no other row with them.
    const bool fundLevel =
        queryValue(call.db, "SELECT 1 FROM fee_item WHERE id = ? AND kind = 2 AND ztlx = '1'", {id})
            .has_value();
    // The parameter is read for the record's own account set. When it is not set it counts as "1"
    // and the copies stay.
    if (fundLevel && systemParameter(call.db, stored.ztbh, "FZGZ_YTTXFZCFMS").value_or("1") == "2")
        execute(call.db, "DELETE FROM fee_item WHERE source_id = ? AND kind = 2 AND ztlx = '2'", {id});
    execute(call.db, "DELETE FROM fee_item WHERE id = ?", {id});
    return 0;
}

// ---- rules and items: what is answered ----

#define SUBJECT_NAME(code)                                                                                   \
    "CASE WHEN f." code " = '-1' THEN NULL ELSE coalesce((SELECT k.kmdm || ' ' || k.kmmc FROM subject k "    \
    "WHERE k.ztbh = f.ztbh AND k.kmdm = f." code "), f." code ") END"

// feeListMethod finds jtvalue1 by its position, 17 counted from 0, so a field added or removed
// above it must change that number too. A debit code of '-1' means that the credit column holds a
// fee number, which is then answered as vc_fybh. SUBJECT_NAME gives "code name" for a known
// subject, the bare code for an unknown one and null for '-1'.
const ReplyField feeList[] = {
    {"L_BH", Integer, "f.id"},
    {"l_lb", Integer, "f.ywlb"},
    {"l_ztbh", Integer, "f.ztbh"},
    {"vc_ztlx", Text, "f.ztlx"},
    {"L_CHECKED", Integer, "f.checked"},
    {"vc_fybh", Text, "CASE WHEN f.jfkm = '-1' THEN f.dfkm END"},
    {"vc_zy", Text, "f.zy"},
    {"d_begin", Date, "f.d_begin"},
    {"d_end", Date, "f.d_end"},
    {"vc_jfkmmc", Text, SUBJECT_NAME("jfkm")},
    {"vc_dfkmmc", Text, SUBJECT_NAME("dfkm")},
    {"VC_JTZQ", Text, "f.jtzq"},
    {"l_jsfs", Integer, "f.jsfs"},
    {"L_DAY", Integer, "f.day"},
    {"L_JTFS", Text, "CAST(f.jtfs AS TEXT)"},
    {"l_glfjttj", Integer, "f.glfjttj"},
    {"l_blms", Text, "CAST(f.blms AS TEXT)"},
    {"jtvalue1", Decimal, "f.jtfl", 2},
    {"l_ts", Integer, "f.ts"},
    {"en_zfebl", Decimal, "f.zfebl", 2},
    {"l_maxfs", Integer, "f.maxfs"},
    {"en_max", Decimal, "f.max_value", 2},
    {"jtvalue2", Decimal, "f.je", 2},
    {"vc_llr", Text, "CAST(f.changed_by AS TEXT)"},
    {"vc_fhr", Text, "CAST(f.checked_by AS TEXT)"},
    {"L_LZQKVGLBH", Integer, "f.link_id"},
};

// Rows overlapping the period, of one main flow (a positive link), of every flow (0) or of none
// (the filter on with no flow chosen).
int feeListMethod(Call& call) {
    const auto fields = replyFields(feeList, 2);
    // The reply is prepared before the parameters are judged, so the early return below still
    // answers the fields, with no rows.
    call.reply = RecordSet(fields);
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    const long long link = integerParam(call.params, "L_LZQKVGLBH", 0, "资金参与主流水");
    if (!ztbh || link < 0) return 0;
    const auto begin = dateParam(call.params, "begindate", "开始日期");
    const auto end = dateParam(call.params, "enddate", "结束日期");
    // Two periods overlap when each begins no later than the other ends, and a row without an end
    // date runs on. Asked for March 2026, a rule begun on 2026-01-15 with no end is listed, and
    // one that ended on 2026-02-28 is not.
    Statement query(call.db, "SELECT " + selectList(feeList)
                                 + " FROM fee_item f WHERE f.ztbh = ?1 AND (?2 IS NULL OR f.d_begin <= ?2)"
                                   " AND (?3 IS NULL OR f.d_end IS NULL OR f.d_end >= ?3)"
                                   " AND (?4 = 0 OR f.link_id = ?4) ORDER BY f.d_begin, f.id");
    // The order is easy to mistake: ?2 is the end of the period, compared with the row's
    // beginning, and ?3 is its beginning, compared with the row's end.
    bindAll(query, {*ztbh, end ? Value(*end) : Value(), begin ? Value(*begin) : Value(), link});
    const int rate = 17; // jtvalue1: shown as a percentage
    // The rows are copied by hand because one column has to be turned into a percentage on its way
    // into the reply.
    while (query.executeStep()) {
        std::vector<std::optional<std::string>> row;
        for (int i = 0; i < query.getColumnCount(); ++i) {
            const Statement::Column column = query.getColumn(i);
            // A null stays null in the reply and does not reach percentOf, so a missing rate is
            // not shown as a number.
            if (column.isNull())
                row.emplace_back();
            else
                row.emplace_back(i == rate ? percentOf(column.getString()) : column.getString());
        }
        call.reply->addRow(std::move(row));
    }
    return 0;
}

// The rate goes out as the stored fraction here, in en_jxtc, whereas the list shows the same
// column as a percentage. A stored 0.125 is 0.125 in this reply and 12.5 in the list.
const ReplyField ruleItem[] = {
    {"l_id", Integer, "f.id"},
    {"l_ztbh", Integer, "f.ztbh"},
    {"vc_jfkm", Text, "f.jfkm"},
    {"vc_dfkm", Text, "f.dfkm"},
    {"l_ywlb", Integer, "f.ywlb"},
    {"l_maxfs", Integer, "f.maxfs"},
    {"en_max", Decimal, "f.max_value", 2},
    {"vc_zy", Text, "f.zy"},
    {"d_begin", Date, "f.d_begin"},
    {"d_end", Date, "f.d_end"},
    {"l_jsfs", Integer, "f.jsfs"},
    {"l_yjsts", Integer, "f.ts"},
    {"en_jxtc", Decimal, "f.jtfl", 2},
    {"VC_JTZQ", Text, "f.jtzq"},
    {"vc_Expression", Text, "f.expression"},
    {"l_gzrbh", Integer, "f.gzrbh"},
    {"l_day", Integer, "f.day"},
    {"L_JTFS", Text, "CAST(f.jtfs AS TEXT)"},
    {"l_glfjttj", Text, "CAST(f.glfjttj AS TEXT)"},
    {"en_zfebl", Decimal, "f.zfebl", 2},
    {"L_BLMS", Text, "CAST(f.blms AS TEXT)"},
    {"L_LZQKVGLBH", Integer, "f.link_id"},
    {"L_CHECKED", Integer, "f.checked"},
};

const ReplyField itemItem[] = {
    {"l_id", Integer, "f.id"},   {"l_ztbh", Integer, "f.ztbh"},       {"vc_jfkm", Text, "f.jfkm"},
    {"vc_dfkm", Text, "f.dfkm"}, {"l_ywlb", Integer, "f.ywlb"},       {"vc_jtzq", Text, "f.jtzq"},
    {"vc_zy", Text, "f.zy"},     {"d_begin", Date, "f.d_begin"},      {"d_end", Date, "f.d_end"},
    {"l_ts", Integer, "f.ts"},   {"en_je", Decimal, "f.je", 2},       {"L_LZQKVGLBH", Integer, "f.link_id"},
    {"vc_ztlx", Text, "f.ztlx"}, {"L_CHECKED", Integer, "f.checked"},
};

// Rules and items share one id space, so the kind is part of the condition: the id of an item
// asked for as a rule gives no rows. An unknown id is answered the same way and is not refused.
int answerFee(Call& call, std::span<const ReplyField> fields, long long kind, const char* idName) {
    const long long id = integerParam(call.params, idName, 0, "条目编号");
    call.reply = querySet(call.db, replyFields(fields, 2),
                          "SELECT " + selectList(fields) + " FROM fee_item f WHERE f.id = ? AND f.kind = ?",
                          {id, kind});
    return 0;
}
int ruleItemMethod(Call& call) {
    return answerFee(call, ruleItem, Rule, "id");
}
int itemItemMethod(Call& call) {
    return answerFee(call, itemItem, Item, "ItemID");
}

// ---- what the fee dialogs look up ----

int frequencies(Call& call) {
    call.reply = querySet(call.db, {{"BH", Text}, {"MC", Text}},
                          "SELECT key, caption FROM dictionary WHERE name = '10232' ORDER BY seq");
    return 0;
}

// The flag is the name of a column in accrual_method and is joined into the SQL, so it must stay a
// literal, as in the two callers below. Keys are text and are sorted as numbers, which puts 10
// after 9.
int methodsBy(Call& call, const char* flag) {
    call.reply =
        querySet(call.db, {{"BH", Text}, {"MC", Text}},
                 std::string("SELECT d.key, d.caption FROM dictionary d JOIN accrual_method m ON m.code "
                             "= d.key WHERE d.name = '10233' AND m.")
                     + flag + " = 1 ORDER BY CAST(d.key AS INTEGER)");
    return 0;
}
int dailyMethods(Call& call) {
    return methodsBy(call, "daily");
}
int monthlyMethods(Call& call) {
    return methodsBy(call, "monthly");
}

// The label is the code and the name with a space between, and the code is also answered by
// itself. Without a chosen account set the reply has the same fields and no rows.
int leafSubjects(Call& call) {
    const std::vector<Field> fields{{"vc_name", Text}, {"VC_CODE", Text}};
    const auto ztbh = chosenAccountSet(call.params.text("FundID"));
    call.reply =
        ztbh ? querySet(call.db, fields,
                        "SELECT kmdm || ' ' || kmmc, kmdm FROM subject WHERE ztbh = ? ORDER BY kmdm", {*ztbh})
             : RecordSet(fields);
    return 0;
}

// 1 in the status when the account set has a life span to start and end its rules with.
int lifeSpanKind(Call& call) {
    // The answer is the status alone and no reply set is filled. No chosen account set counts as
    // having no life span.
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    if (!ztbh) return 0;
    return queryValue(call.db, "SELECT 1 FROM account_life WHERE ztbh = ?", {*ztbh}) ? 1 : 0;
}

int lifeSpan(Call& call) {
    const std::vector<Field> fields{{"d_create", Date}, {"d_destory", Date}};
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    call.reply = ztbh ? querySet(call.db, fields,
                                 "SELECT d_create, d_destory FROM account_life WHERE ztbh = ?", {*ztbh})
                      : RecordSet(fields);
    return 0;
}

// Fee numbers are six digits; the largest in use is read as a number, and a duplicate may be
// kept on purpose, so both questions always answer one row.
int maxFeeNumber(Call& call) {
    // Numbers are kept as text, so they are compared after a cast; as text "999" would come after
    // "100000". The GLOB condition leaves out entries with other characters, which the cast would
    // otherwise read by their leading digits.
    call.reply = RecordSet({{"fybh", Text}});
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    const long long ywlb = integerParam(call.params, "ywlb", 0, "费用类别");
    call.reply->addRow(
        {ztbh ? queryValue(call.db,
                           "SELECT max(CAST(dfkm AS INTEGER)) FROM fee_item WHERE ztbh = ? AND "
                           "ywlb = ? AND jfkm = '-1' AND dfkm <> '' AND dfkm NOT GLOB '*[^0-9]*'",
                           {*ztbh, ywlb})
              : std::nullopt});
    return 0;
}

int feeNumberUse(Call& call) {
    call.reply = RecordSet({{"C", Integer}});
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    const long long ywlb = integerParam(call.params, "ywlb", 0, "费用类别");
    // The number is compared as text, so "000123" and "123" are different numbers here, although
    // maxFeeNumber reads both as 123. Without an account set the row holds 0.
    call.reply->addRow({ztbh ? queryValue(call.db,
                                          "SELECT count(*) FROM fee_item WHERE ztbh = ? AND ywlb = ? AND "
                                          "jfkm = '-1' AND dfkm = ?",
                                          {*ztbh, ywlb, call.params.text("fybh")})
                             : std::string("0")});
    return 0;
}

int groupSets(Call& call) {
    const std::vector<Field> fields{{"l_funcid", Integer}, {"L_ID", Integer}, {"VC_NAME", Text}};
    const auto ztbh = chosenAccountSet(call.params.text("FundID"));
    // The chosen account set may be a member or the group set itself, hence the two conditions. A
    // group set with several matching rows is answered once, with the highest funcid among them.
    call.reply =
        ztbh ? querySet(call.db, fields,
                        "SELECT max(g.funcid), g.group_ztbh, s.name FROM fee_group_set g JOIN account_set "
                        "s ON s.id = g.group_ztbh WHERE g.ztbh = ?1 OR g.group_ztbh = ?1 "
                        "GROUP BY g.group_ztbh, s.name ORDER BY g.group_ztbh",
                        {*ztbh})
             : RecordSet(fields);
    return 0;
}

// ---- benchmark dates ----

struct DateKey {
    long long ztbh, gzrbh;
};

// The methods name the two parameters differently, "gzrbh" in some and "xtgzr" in another, so the
// names are passed in. A missing number reads as 0 and is refused, which keeps a change from
// running without a definite set.
DateKey dateSet(Call& call, const char* ztbhName, const char* setName) {
    const long long ztbh = integerParam(call.params, ztbhName, 0, "账套编号");
    const long long gzrbh = integerParam(call.params, setName, 0, "专用基准日编号");
    require(ztbh > 0, "请选择账套");
    require(gzrbh > 0, "专用基准日编号不正确");
    return {ztbh, gzrbh};
}

// The accounting flag goes by three names: the column is hsbz, replies call it L_JDHSR, and
// dateValues reads it from l_hsbz. The weekday is worked out from the date by the query and is not
// stored.
const ReplyField trustDateFields[] = {
    {"XZ", Integer, "0"},
    {"L_ZTBH", Integer, "t.ztbh"},
    {"D_DATE", Date, "t.d_date"},
    {"EN_DWJZ", Decimal, "t.dwjz", 4},
    {"L_STATE", Integer, "t.state"},
    {"WEEKDATE", Text,
     "CASE strftime('%w', t.d_date) WHEN '0' THEN '星期日' WHEN '1' THEN '星期一' WHEN '2' THEN '星期二' "
     "WHEN '3' THEN '星期三' WHEN '4' THEN '星期四' WHEN '5' THEN '星期五' ELSE '星期六' END"},
    {"L_JTBZ", Integer, "t.jtbz"},
    {"L_JDHSR", Integer, "t.hsbz"},
    {"L_GZRBH", Integer, "t.gzrbh"},
};

// The accounting flags a question or deletion covers ("0,1,4"), read as a list of numbers.
std::string flagList(const std::string& text) {
    // The list is rebuilt from parsed numbers, so "0, 1.0" becomes "0,1". That matters because the
    // queries look for ",1," inside the list with commas put round it, and a stray blank would
    // spoil the match.
    std::string list;
    size_t start = 0;
    // The comparison includes the end of the text, so an empty text or one that ends in a comma
    // yields an empty last piece, which does not parse and is refused. The loop ends because the
    // last piece sets start to one past the size.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const auto flag = gw::Decimal::parse(text.substr(start, comma - start));
        require(flag && flag->isIntegral(), "核算标志不正确：" + text);
        if (!list.empty()) list += ',';
        list += std::to_string(flag->toLongLong());
        start = comma + 1;
    }
    return list;
}

// Numbers that are not positive give a reply without rows, unlike the methods that go through
// dateSet, which refuse them.
int trustDates(Call& call) {
    const auto fields = replyFields(trustDateFields, 4);
    const long long ztbh = integerParam(call.params, "l_ztbh", 0, "账套编号");
    const long long gzrbh = integerParam(call.params, "trustNo", 0, "专用基准日编号");
    call.reply = ztbh > 0 && gzrbh > 0 ? querySet(call.db, fields,
                                                  "SELECT " + selectList(trustDateFields)
                                                      + " FROM trust_date t WHERE t.ztbh = ? AND t.gzrbh = ? "
                                                        "ORDER BY t.d_date",
                                                  {ztbh, gzrbh})
                                       : RecordSet(fields);
    return 0;
}

int trustDateItem(Call& call) {
    const DateKey key = dateSet(call, "l_ztbh", "gzrbh");
    const auto day = dateParam(call.params, "d_date", "日期");
    require(day.has_value(), "请选择日期");
    call.reply = querySet(call.db,
                          {{"l_ztbh", Integer},
                           {"d_date", Date},
                           {"en_dwjz", Decimal, 4},
                           {"l_state", Integer},
                           {"l_jtbz", Integer},
                           {"L_JDHSR", Integer}},
                          "SELECT ztbh, d_date, dwjz, state, jtbz, hsbz FROM trust_date WHERE ztbh = ? AND "
                          "d_date = ? AND gzrbh = ?",
                          {key.ztbh, *day, key.gzrbh});
    return 0;
}

// The values of one date as sent; the date itself separately.
std::vector<Value> dateValues(Call& call) {
    const auto unitValue = call.params.text("en_dwjz");
    // An empty unit value is stored as 0. Text that is there but does not read as a number is
    // refused.
    const auto nav =
        unitValue.empty() ? std::optional<gw::Decimal>(gw::Decimal()) : gw::Decimal::parse(unitValue);
    require(nav.has_value(), "单位净值不是正确的数值：" + unitValue);
    // A flag that is not sent counts as 0. `most` is the highest value allowed: 1 for the state
    // and the accounting flag, 2 for the accrual flag.
    const auto flag = [&](const char* name, const char* caption, long long most) {
        const long long value = integerParam(call.params, name, 0, caption);
        require(value >= 0 && value <= most, std::string(caption) + "不正确");
        return Value(value);
    };
    // The order is unit value, state, accrual flag, accounting flag. The insert in insertDate and
    // the update in editTrustDate both list their columns in that order, so the three places have
    // to change together.
    return {nav->toText(), flag("l_state", "处理状态", 1), flag("l_jtbz", "计提标志", 2),
            flag("l_hsbz", "核算标志", 1)};
}

// Adds one date unless the set already has it: a generated series never overwrites a date the
// operator corrected.
void insertDate(Call& call, const DateKey& key, const std::string& day, const std::vector<Value>& values) {
    // The key comes first here and the values after it. editTrustDate binds them the other way
    // round, since its WHERE clause follows the SET list.
    std::vector<Value> bindings{key.ztbh, day, key.gzrbh};
    bindings.insert(bindings.end(), values.begin(), values.end());
    execute(call.db,
            "INSERT OR IGNORE INTO trust_date (ztbh, d_date, gzrbh, dwjz, state, jtbz, hsbz) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            bindings);
}

int addTrustDate(Call& call) {
    const DateKey key = dateSet(call, "l_ztbh", "gzrbh");
    requireGrant(call, key.ztbh, GrantEdit);
    const auto day = dateParam(call.params, "d_date", "日期");
    require(day.has_value(), "请选择日期");
    // A date the set already has is left as it is and the status is still 0, so the caller is not
    // told that nothing was added.
    insertDate(call, key, *day, dateValues(call));
    return 0;
}

int editTrustDate(Call& call) {
    const DateKey key = dateSet(call, "l_ztbh", "gzrbh");
    requireGrant(call, key.ztbh, GrantEdit);
    const auto day = dateParam(call.params, "d_date", "日期");
    require(day.has_value(), "请选择日期");
    std::vector<Value> bindings = dateValues(call);
    bindings.insert(bindings.end(), {key.ztbh, *day, key.gzrbh});
    Statement update(call.db, "UPDATE trust_date SET dwjz = ?, state = ?, jtbz = ?, hsbz = ? "
                              "WHERE ztbh = ? AND d_date = ? AND gzrbh = ?");
    bindAll(update, bindings);
    // The number of changed rows tells whether the date was there. Unlike adding, an edit of a
    // missing date is refused.
    require(update.exec() == 1, "该基准日不存在或已被删除");
    return 0;
}

// Saturday and Sunday are 6 and 7 and are ruled out before the table is asked, so the holiday
// query runs for weekdays alone.
bool tradeDay(SQLite::Database& db, const gw::Date& day) {
    return day.weekday() < 6
           && !queryValue(db, "SELECT 1 FROM holiday WHERE d_date = ? AND market = 0", {day.iso()});
}

gw::Date lastDayOfMonth(const gw::Date& day) {
    // Goes to the first of the next month and one day back, so the length of the month need not be
    // known. For December the year moves on too: 2026-12-15 gives 2027-01-01 and then 2026-12-31.
    gw::Date next{day.month == 12 ? day.year + 1 : day.year, day.month == 12 ? 1 : day.month + 1, 1};
    return next.plusDays(-1);
}

// The trading days of the month of `day`, in order.
std::vector<gw::Date> tradeDaysOfMonth(SQLite::Database& db, const gw::Date& day) {
    std::vector<gw::Date> days;
    const gw::Date last = lastDayOfMonth(day);
    // The dates compare by year, then month, then day, the order of the struct's members, and the
    // last day is included.
    for (gw::Date d{day.year, day.month, 1}; d <= last; d = d.plusDays(1))
        if (tradeDay(db, d)) days.push_back(d);
    return days;
}

// Adds a trading day of d_date's month that lies between d_sdate and d_edate: the n-th (31 the
// last) or, for `lastOnly`, the last. Outside the range, or already present, nothing happens.
int addTradeDate(Call& call, bool lastOnly) {
    const DateKey key = dateSet(call, "l_ztbh", "gzrbh");
    requireGrant(call, key.ztbh, GrantEdit);
    const auto month = dateParam(call.params, "d_date", "日期");
    const auto from = dateParam(call.params, "d_sdate", "开始日期");
    const auto to = dateParam(call.params, "d_edate", "结束日期");
    require(month && from && to, "请选择日期");
    // The number 31 stands for the last trading day and not for a position. The two meanings
    // cannot clash, since weekends keep a month from having 31 trading days.
    const long long n = lastOnly ? 31 : integerParam(call.params, "l_day", 0, "第几天");
    require(n >= 1 && n <= 31, "第几天不正确");
    const auto days = tradeDaysOfMonth(call.db, *gw::Date::parse(*month));
    // A month without a trading day ends here, before back() is called on the empty list.
    if (days.empty()) return 0;
    // A position beyond the month's trading days adds nothing: day 25 of a month with 22 is passed
    // over, not moved to the last one.
    if (n != 31 && size_t(n) > days.size()) return 0;
    // Positions count from 1 and the list from 0, so the third trading day is element 2.
    const gw::Date chosen = n == 31 ? days.back() : days[size_t(n - 1)];
    // Both ends of the range count as inside. The comparison is on ISO text, the form in which
    // dateParam's values are held here.
    if (chosen.iso() < *from || chosen.iso() > *to) return 0;
    insertDate(call, key, chosen.iso(), dateValues(call));
    return 0;
}
int addNthTradeDate(Call& call) {
    return addTradeDate(call, false);
}
int addLastTradeDate(Call& call) {
    return addTradeDate(call, true);
}

// Thins a set between two dates to every third month (pl 2) or every twelfth (pl 3), counted
// from the month of the first date, for series generated monthly.
int thinTrustDates(Call& call) {
    const DateKey key = dateSet(call, "l_ztbh", "gzrbh");
    requireGrant(call, key.ztbh, GrantEdit);
    const auto from = dateParam(call.params, "startdate", "开始日期");
    const auto to = dateParam(call.params, "enddate", "结束日期");
    require(from && to, "请选择日期");
    const long long pl = integerParam(call.params, "pl", 0, "频率");
    // For other frequencies the set stays as it is and the status is 0.
    if (pl != 2 && pl != 3) return 0;
    const gw::Date start = *gw::Date::parse(*from);
    // Months are numbered year * 12 + month and kept when their distance from the first divides
    // evenly. From January 2026, number 24313, with pl 2, April at distance 3 stays while February
    // and March, at 1 and 2, go. The test looks at the month alone, so all dates within a kept
    // month stay.
    execute(call.db,
            "DELETE FROM trust_date WHERE ztbh = ?1 AND gzrbh = ?2 AND d_date BETWEEN ?3 AND ?4 AND "
            "((CAST(strftime('%Y', d_date) AS INTEGER) * 12 + CAST(strftime('%m', d_date) AS INTEGER)) - ?5) "
            "% ?6 "
            "<> 0",
            {key.ztbh, key.gzrbh, *from, *to, static_cast<long long>(start.year) * 12 + start.month,
             pl == 2 ? 3LL : 12LL});
    return 0;
}

int trustDateCount(Call& call) {
    call.reply = RecordSet({{"C", Integer}});
    const long long ztbh = integerParam(call.params, "l_ztbh", 0, "账套编号");
    const long long gzrbh = integerParam(call.params, "gzrbh", 0, "专用基准日编号");
    const auto from = dateParam(call.params, "d_startDate", "开始日期");
    const auto to = dateParam(call.params, "d_endDate", "结束日期");
    require(from && to, "请选择日期");
    // Without L_JDHSR the flags 0 and 1 are counted. deleteTrustDates has a different default,
    // "0,1,4", so a count with defaults need not match what a deletion would remove.
    const std::string flags = flagList(call.params.get("L_JDHSR").value_or("0,1"));
    // The count covers both end dates. A flag matches as a whole number because of the commas on
    // both sides: in ",0,14," a search for ",1," finds nothing.
    call.reply->addRow(
        {queryValue(call.db,
                    "SELECT count(*) FROM trust_date WHERE ztbh = ? AND gzrbh = ? AND d_date BETWEEN "
                    "? AND ? AND instr(',' || ? || ',', ',' || hsbz || ',') > 0",
                    {ztbh, gzrbh, *from, *to, flags})});
    return 0;
}

int deleteTrustDates(Call& call) {
    require(call.params.hasItems(), "请勾选要删除的记录");
    Params::Items items(call.params);
    // Each row names its own account set, so the right to edit is checked row by row and not once
    // for the call.
    while (const auto row = items.next()) {
        const Params& item = *row;
        const long long ztbh = integerParam(item, "ztbh", 0, "账套编号");
        const long long gzrbh = integerParam(item, "xtgzr", 0, "专用基准日编号");
        const auto day = dateParam(item, "date", "日期");
        require(ztbh > 0 && gzrbh > 0 && day, "基准日不正确");
        requireGrant(call, ztbh, GrantEdit);
        // The flags work as a further condition: a date whose hsbz is not in the row's list stays,
        // and a row that matches nothing is not refused.
        execute(
            call.db,
            "DELETE FROM trust_date WHERE ztbh = ? AND d_date = ? AND gzrbh = ? AND instr(',' || ? || ',', "
            "',' || hsbz || ',') > 0",
            {ztbh, *day, gzrbh, flagList(item.get("hsbz").value_or("0,1,4"))});
    }
    return 0;
}

// Removes the whole series with no regard to dates or accounting flags, unlike deleteTrustDates. A
// set that has no dates is no error.
int deleteDateSet(Call& call) {
    const DateKey key = dateSet(call, "ztbh", "xtgzr");
    requireGrant(call, key.ztbh, GrantEdit);
    execute(call.db, "DELETE FROM trust_date WHERE ztbh = ? AND gzrbh = ?", {key.ztbh, key.gzrbh});
    return 0;
}

// ---- direct receipts and payments ----

constexpr long long ReceiptType = 3110, FeeSubjectType = 3109;

// A receipt's subject as "code_name"; the item answers "-1_" for none, as its dialog expects, the
// list nothing.
#define RECEIPT_SUBJECT(code)                                                                                \
    "coalesce((SELECT k.kmdm || '_' || k.kmmc FROM subject k WHERE k.ztbh = r.ztbh AND k.kmdm = r." code     \
    "), coalesce(r." code ", '-1') || '_')"
// A code without a subject row comes out bare here, as "1002", where RECEIPT_SUBJECT gives
// "1002_". A null code stays null. The macro needs the receipt table under the alias r.
#define LISTED_SUBJECT(code)                                                                                 \
    "coalesce((SELECT k.kmdm || '_' || k.kmmc FROM subject k WHERE k.ztbh = r.ztbh AND k.kmdm = r." code     \
    "), r." code ")"

// The record id is answered twice, as L_ID and ROW_ID. The category reads "code_name", and one
// without a row in receipt_category keeps the underscore with nothing after it.
const ReplyField receiptList[] = {
    {"L_ID", Integer, "r.id"},
    {"ROW_ID", Integer, "r.id"},
    {"l_ztbh", Integer, "r.ztbh"},
    {"D_DATE", Date, "r.d_date"},
    {"l_lbmx", Text,
     "r.lbmx || '_' || coalesce((SELECT c.name FROM receipt_category c WHERE c.lbmx = r.lbmx), '')"},
    {"VC_JFKMMC", Text, LISTED_SUBJECT("jfkm")},
    {"VC_DFKMMC", Text, LISTED_SUBJECT("dfkm")},
    {"vc_lxsrkmmc", Text, LISTED_SUBJECT("lxsrkm")},
    {"vc_zy", Text, "r.zy"},
    {"EN_WBJZJE", Decimal, "r.je", 2},
    {"L_BH", Integer, "r.subject_id"},
    {"D_YERQ", Date, "r.yerq"},
    {"l_clbz", Integer, "r.clbz"},
    {"vc_llr", Text, "CAST(r.changed_by AS TEXT)"},
    {"vc_fhr", Text, "CAST(r.checked_by AS TEXT)"},
    {"L_CHECKED", Integer, "r.checked"},
    {"L_LZQKVGLBH", Integer, "r.link_id"},
};

int receiptListMethod(Call& call) {
    const auto fields = replyFields(receiptList, 2);
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    const long long link = integerParam(call.params, "lzqkvglbh", 0, "资金参与主流水");
    // As in the fee list, link 0 means every flow and a negative link none, so the latter answers
    // no rows without asking the database.
    if (!ztbh || link < 0) {
        call.reply = RecordSet(fields);
        return 0;
    }
    const auto begin = dateParam(call.params, "begin", "开始日期");
    const auto end = dateParam(call.params, "end", "结束日期");
    // A missing date binds null, and the "IS NULL" test then lifts that bound. Here ?2 is the
    // beginning and ?3 the end, the opposite of feeListMethod, because a receipt has one date and
    // not a period.
    call.reply = querySet(
        call.db, fields,
        "SELECT " + selectList(receiptList)
            + " FROM receipt r WHERE r.ztbh = ?1 AND (?2 IS NULL OR r.d_date >= ?2) AND "
              "(?3 IS NULL OR r.d_date <= ?3) AND (?4 = 0 OR r.link_id = ?4) ORDER BY r.d_date, r.id",
        {*ztbh, begin ? Value(*begin) : Value(), end ? Value(*end) : Value(), link});
    return 0;
}

int receiptItem(Call& call) {
    const long long id = integerParam(call.params, "Bh", 0, "记录编号");
    // The selected columns have to stay in the order of the fields listed above them. An id that
    // is not found gives no rows.
    call.reply = querySet(
        call.db,
        {{"l_ztbh", Integer},
         {"d_date", Date},
         {"l_lbmx", Text},
         {"vc_jfkmmc", Text},
         {"vc_dfkmmc", Text},
         {"EN_WBJZJE", Decimal, 2},
         {"vc_zy", Text},
         {"L_LZQKVGLBH", Integer},
         {"L_CHECKED", Integer}},
        "SELECT r.ztbh, r.d_date, CAST(r.lbmx AS TEXT), " RECEIPT_SUBJECT("jfkm") ", " RECEIPT_SUBJECT(
            "dfkm") ", r.je, r.zy, r.link_id, r.checked FROM receipt r WHERE r.id = ?",
        {id});
    return 0;
}

std::string positiveAmount(const std::string& text) {
    const auto amount = gw::Decimal::parse(text);
    // parse drops trailing zeros, so "12.500" has scale 1 and passes, while "12.345" has scale 3
    // and is refused.
    require(amount && amount->scale() <= 2, "金额不是正确的数值：" + text);
    // Zero is refused, but a negative amount passes, down to the same limit as a positive one.
    // "-12.5" is returned as "-12.50".
    require(amount->sign() != 0, "请输入金额");
    require(*amount <= *gw::Decimal::parse("999999999999.99")
                && *amount >= *gw::Decimal::parse("-999999999999.99"),
            "金额超过了最大值");
    return amount->toText(2);
}

int updateReceipt(Call& call) {
    const long long id = integerParam(call.params, "ID", 0, "记录编号");
    const Stored stored = storedRecord(call.db, "receipt", id);
    requireGrant(call, stored.ztbh, GrantEdit);
    requireUnverified(call.db, stored, "TDYTH_ZJSF", "修改");
    // The amount is the one value of a receipt that can be changed. The operator is recorded as
    // the last editor, so setVerified will then ask for someone else to verify it.
    execute(
        call.db,
        "UPDATE receipt SET je = ?, changed_by = ?, changed_at = datetime('now', 'localtime') WHERE id = ?",
        {positiveAmount(call.params.text("je")), call.operatorId, id});
    return 0;
}

// Marks are kept by table name and record id together, since the same id may occur in more than
// one table.
long long voucherCount(SQLite::Database& db, const std::string& table, long long id) {
    return std::stoll(queryValue(db,
                                 "SELECT count(*) FROM voucher_mark WHERE table_name = ? AND record_id = ?",
                                 {table, id})
                          .value_or("0"));
}

int deleteReceipt(Call& call) {
    const long long id = integerParam(call.params, "l_id", 0, "记录编号");
    const Stored stored = storedRecord(call.db, "receipt", id);
    requireGrant(call, stored.ztbh, GrantDelete);
    requireUnverified(call.db, stored, "TDYTH_ZJSF", "删除");
    // "TQSKJZLS" is the table name under which receipts are looked up in voucher_mark. This test
    // holds whether verification is on or off.
    require(voucherCount(call.db, "TQSKJZLS", id) == 0, "该记录已经生成凭证，不能删除");
    execute(call.db, "DELETE FROM receipt WHERE id = ?", {id});
    return 0;
}

// The table name comes from the caller, but it is bound as a value to compare with and does not
// become part of the SQL. The reply has one row even when the count is 0.
int voucherQuestion(Call& call) {
    call.reply = RecordSet({{"FindCount", Integer}});
    const long long id = integerParam(call.params, "LSID", 0, "流水编号");
    call.reply->addRow({std::to_string(voucherCount(call.db, call.params.text("TABLENAME"), id))});
    return 0;
}

int verifyReceipt(Call& call) {
    return setVerified(call, "receipt", integerParam(call.params, "ID", 0, "记录编号"), true);
}
int unverifyReceipt(Call& call) {
    return setVerified(call, "receipt", integerParam(call.params, "ID", 0, "记录编号"), false);
}

// Creates one receipt per ticked fee subject, all or none.
int addReceipts(Call& call) {
    const auto day = dateParam(call.params, "PZRQ", "凭证日期");
    require(day.has_value(), "请选择凭证日期");
    const auto yerq = dateParam(call.params, "Yerq", "余额日期");
    // A type that is not sent takes the default and passes; a different one is refused.
    require(integerParam(call.params, "Ywlb", ReceiptType, "业务类别") == ReceiptType, "业务类别不正确");
    const long long link = integerParam(call.params, "lzqkvglbh", 0, "资金参与主流水");
    require(call.params.hasItems(), "请选择科目");
    Params::Items items(call.params);
    while (const auto row = items.next()) {
        const Params& item = *row;
        const long long ztbh = integerParam(item, "ztbh", 0, "账套编号");
        const long long subject = integerParam(item, "bh", 0, "科目编号");
        requireGrant(call, ztbh, GrantEdit);
        // One flow serves all ticked rows, yet it is checked against the account set of each, so
        // rows of a set the flow does not belong to are refused.
        requireFlow(call.db, link, ztbh, true);
        // Category, subjects and summary are copied from the stored fee subject and not taken from
        // the caller, who supplies the amount. The subject must belong to the row's account set as
        // well as have the sent id.
        Statement source(call.db,
                         "SELECT lbmx, jfkm, dfkm, sykm, zy FROM fee_subject WHERE id = ? AND ztbh = ?");
        bindAll(source, {subject, ztbh});
        require(source.executeStep(), "费用科目不存在：" + std::to_string(subject));
        // The bindings follow the insert's column list: these four first, then the five copied
        // columns, then amount, flow and operator, twelve in all.
        std::vector<Value> bindings{ztbh, *day, yerq ? Value(*yerq) : Value(), subject};
        // The loop relies on the order of the SELECT, in which sykm is fourth and lands in the
        // receipt's lxsrkm. The values are read as text, which is why the insert casts lbmx back
        // to an integer.
        for (int i = 0; i < 5; ++i) {
            const Statement::Column column = source.getColumn(i);
            bindings.push_back(column.isNull() ? Value() : Value(column.getString()));
        }
        bindings.push_back(positiveAmount(item.text("je")));
        bindings.push_back(link);
        bindings.push_back(call.operatorId);
        execute(
            call.db,
            "INSERT INTO receipt (ztbh, d_date, yerq, subject_id, lbmx, jfkm, dfkm, lxsrkm, zy, je, link_id, "
            "changed_by, changed_at) VALUES (?, ?, ?, ?, CAST(? AS INTEGER), ?, ?, ?, ?, ?, ?, ?, "
            "datetime('now', 'localtime'))",
            bindings);
    }
    return 0;
}

// Fee subjects of an account set not yet carried over on the voucher date.
int openFeeSubjects(Call& call) {
    const std::vector<Field> fields{{"XZ", Integer},     {"l_ztbh", Integer},   {"L_LBMX", Text},
                                    {"VC_JFKMMC", Text}, {"VC_DFKMMC", Text},   {"VC_SYKMMC", Text},
                                    {"VC_ZY", Text},     {"EN_JE", Decimal, 2}, {"l_ID", Integer}};
    const auto ztbh = chosenAccountSet(call.params.text("FundID"));
    const auto day = dateParam(call.params, "PZRQ", "凭证日期");
    const long long ywlb = integerParam(call.params, "Ywlb", FeeSubjectType, "业务类别");
    // Without a date it cannot be told which subjects are still open, so the list then stays
    // empty, as it does without an account set.
    if (!ztbh || !day) {
        call.reply = RecordSet(fields);
        return 0;
    }
// The same form as LISTED_SUBJECT, but for the alias s of fee_subject. It is undefined again
// below, so it is known to this one query.
#define FEE_SUBJECT(code)                                                                                    \
    "coalesce((SELECT k.kmdm || '_' || k.kmmc FROM subject k WHERE k.ztbh = s.ztbh AND k.kmdm = s." code     \
    "), s." code ")"
    // A subject counts as carried over when a receipt with its id exists on that very date. It is
    // therefore listed again for another date, and also once that receipt has been deleted.
    call.reply = querySet(
        call.db, fields,
        "SELECT 0, s.ztbh, CAST(s.lbmx AS TEXT), " FEE_SUBJECT("jfkm") ", " FEE_SUBJECT(
            "dfkm") ", " FEE_SUBJECT("sykm") ", s.zy, s.je, s.id FROM fee_subject s WHERE s.ztbh = ? "
                                             "AND s.ywlb = ? AND NOT EXISTS (SELECT 1 FROM receipt r "
                                             "WHERE r.subject_id = s.id AND r.d_date = ?) ORDER BY s.lbmx, "
                                             "s.id",
        {*ztbh, ywlb, *day});
#undef FEE_SUBJECT
    return 0;
}

// Answers the categories that occur among the account set's fee subjects, each once. No date is
// taken into account, so a category is listed even when its subjects have been carried over.
int openSubjectCategories(Call& call) {
    const std::vector<Field> fields{{"l_lbmx", Text}, {"vc_item_name", Text}};
    const auto ztbh = chosenAccountSet(call.params.text("FundID"));
    const long long ywlb = integerParam(call.params, "Ywlb", FeeSubjectType, "业务类别");
    call.reply = ztbh ? querySet(
                     call.db, fields,
                     "SELECT DISTINCT CAST(c.lbmx AS TEXT), c.name FROM fee_subject s JOIN receipt_category "
                     "c ON c.lbmx = s.lbmx WHERE s.ztbh = ? AND s.ywlb = ? ORDER BY c.lbmx",
                     {*ztbh, ywlb})
                      : RecordSet(fields);
    return 0;
}

// LB holds the name and LBMX the code, the reverse of the order in openSubjectCategories, where
// the code comes first.
int receiptCategories(Call& call) {
    call.reply = querySet(call.db, {{"LB", Text}, {"LBMX", Text}},
                          "SELECT name, CAST(lbmx AS TEXT) FROM receipt_category ORDER BY lbmx");
    return 0;
}

} // namespace

// The names do not show how far a method reaches: Charge_YTDT_Del_Yth, Charge_LF_Verify and
// Charge_LF_CancelVerify act on rules and items alike, as they go by id alone. Adding, updating
// and reading have separate entries for the two kinds.
void addFeeMethods(MethodTable& table) {
    table.insert(table.end(), {
                                  {"FYJT_List_Yth1", feeListMethod},
                                  {"Charge_LFJYTTX_Item", ruleItemMethod},
                                  {"YTDT_Item_Yth", itemItemMethod},
                                  {"Charge_Jtlf_Add_Yth", addRule},
                                  {"Charge_Jtlf_Update_Yth", updateRule},
                                  {"YTDT_Add_Yth", addItem},
                                  {"YTDT_Update_YTh", updateItem},
                                  {"Charge_LF_Verify", verifyFee},
                                  {"Charge_LF_CancelVerify", cancelVerifyFee},
                                  {"Charge_YTDT_Del_Yth", deleteFee},
                                  {"Get_Jtpl", frequencies},
                                  {"Get_Jtfs", dailyMethods},
                                  {"Get_Jtfs_month", monthlyMethods},
                                  {"Account_KMList_Leaf", leafSubjects},
                                  {"Remuneration_Getztlb", lifeSpanKind},
                                  {"Remuneration_GetZtsj", lifeSpan},
                                  {"GetMaxFybh_Lzqkv", maxFeeNumber},
                                  {"CheckFybh_Lzqkv", feeNumberUse},
                                  {"Charge_YTDT_FZList", groupSets},
                                  {"TrustDate_Query", trustDates},
                                  {"TrustDate_Item", trustDateItem},
                                  {"TrustDate_Add", addTrustDate},
                                  {"TrustDate_Edit", editTrustDate},
                                  {"TrustDate_AddJyr", addNthTradeDate},
                                  {"TrustDate_AddJyrYM", addLastTradeDate},
                                  {"TrustDate_DelbyYear", thinTrustDates},
                                  {"TrustDate_Query2", trustDateCount},
                                  {"TrustDate_Del", deleteTrustDates},
                                  {"TrustDate_AllDel", deleteDateSet},
                                  {"OtherFee_QSKJZ_List_Yth", receiptListMethod},
                                  {"OtherFee_QSKJZ_Item_Yth", receiptItem},
                                  {"OtherFee_QSKJZ_Update_Yth", updateReceipt},
                                  {"OtherFee_QSKJZ_Del_Yth", deleteReceipt},
                                  {"OtherFee_QSKJZ_Add_Yth", addReceipts},
                                  {"OtherFee_JZKM_List", openFeeSubjects},
                                  {"OtherFee_JZKM_SFLBList", openSubjectCategories},
                                  {"Account_SFLBList_Leaf", receiptCategories},
                                  {"FindPZByLSID_SDJZ", voucherQuestion},
                                  {"Verify_Zjsf_Yth", verifyReceipt},
                                  {"UnVerify_Zjsf_Yth", unverifyReceipt},
                              });
}

} // namespace gw
