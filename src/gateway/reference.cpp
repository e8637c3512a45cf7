// Reference data: system parameters, dictionaries, account sets, securities, the trade calendar,
// TA institutions and fund codes. Read-only: a site keeps these tables with its own tools.

#include "dates.h"
#include "decimal.h"
#include "methods.h"

#include <ctime>

namespace gw {

namespace {

using enum FieldType;

// ---- system parameters ----

int getAccountSysParam(Call& call) {
    // The reply is set up before the early returns, so a caller without an account set or
    // parameter name still gets the field, with no rows.
    call.reply = RecordSet({{"VC_VALUE", Text}});
    const long long fund = integerParam(call.params, "FundID", 0, "账套编号");
    if (fund < 0) return 0; // no account set chosen yet
    const std::string name = call.params.text("Param");
    if (name.empty()) return 0;
    const auto stored = systemParameter(call.db, fund, name);
    // The stored value wins; the sender's Default is used only when nothing is stored.
    call.reply->addRow({stored ? stored : call.params.get("Default")});
    return 0;
}

// ---- database date ----

int databaseDate(Call& call) {
    // Only the date can be pinned, by the parameter DATABASE_DATE of account set 0. The time
    // always comes from the machine's clock, so the two columns need not belong to the same
    // moment.
    call.reply = RecordSet({{"D_DATE", Date}, {"VC_TIME", Text}});
    // The demo pins its date so that its records lie on the day every list starts from.
    const auto pinned = systemParameter(call.db, 0, "DATABASE_DATE");
    // A pinned text that is no date counts as not pinned and today is used. Date is written
    // gw::Date here because FieldType's own Date is brought in by the using above.
    const auto date = pinned ? gw::Date::parse(*pinned) : std::nullopt;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // "%H:%M:%S" yields 8 characters and the end mark, well within 16.
    char time[16];
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    call.reply->addRow({(date ? *date : gw::Date::today()).iso(), std::string(time)});
    return 0;
}

// ---- dictionaries and account sets ----

// Dictionaries drawn from other tables; every other name is a list in the dictionary table.
struct DerivedDictionary {
    const char* name;
    const char* sql; // binds the operator when it has a "?"
};

// The keys are cast to text since VC_KEY is a text field. Of the account set lists only 用户账套 is
// limited to the operator's non-zero grants; the other two share one query.
const DerivedDictionary derivedDictionaries[] = {
    {"用户账套", "SELECT CAST(s.id AS TEXT), s.name FROM account_set s JOIN user_grant g ON g.ztbh = s.id "
                 "WHERE g.user_id = ? AND g.grant_flags <> 0 ORDER BY s.id"},
    {"基金账套", "SELECT CAST(id AS TEXT), name FROM account_set ORDER BY id"},
    {"管理账套", "SELECT CAST(id AS TEXT), name FROM account_set ORDER BY id"},
    {"用户列表", "SELECT CAST(id AS TEXT), name FROM app_user ORDER BY id"},
};

// Derived names are tried first, so a list stored in the dictionary table under one of those names
// would not be reached. A name found in neither place gives an empty list.
int dictionaryList(Call& call) {
    const std::vector<Field> fields{{"VC_KEY", Text}, {"VC_CAPTION", Text}};
    const std::string name = call.params.text("Name");
    for (const DerivedDictionary& derived : derivedDictionaries) {
        if (name != derived.name) continue;
        // The number of bindings must fit the statement, so the operator is passed only to SQL
        // with a "?". A new entry may hold one such mark at most, and none inside a literal.
        const bool byOperator = std::string_view(derived.sql).find('?') != std::string_view::npos;
        call.reply = querySet(call.db, fields, derived.sql,
                              byOperator ? std::vector<Value>{call.operatorId} : std::vector<Value>{});
        return 0;
    }
    call.reply = querySet(call.db, fields,
                          "SELECT key, caption FROM dictionary WHERE name = ? ORDER BY seq, key", {name});
    return 0;
}

// An empty type means the operator's own sets. A type that is none of the three answers the fields
// without rows.
int bookList(Call& call) {
    const std::vector<Field> fields{{"L_ZTBH", Integer},
                                    {"VC_NAME", Text},
                                    {"L_GRANT", Integer},
                                    {"L_ADDGRANT", Integer},
                                    {"L_GROUP", Integer}};
    const std::string type = call.params.text("BookType");
    if (type.empty() || type == "用户账套") {
        call.reply = querySet(call.db, fields,
                              "SELECT s.id, s.name, g.grant_flags, g.add_grant, coalesce(s.group_id, 0) "
                              "FROM account_set s JOIN user_grant g ON g.ztbh = s.id "
                              "WHERE g.user_id = ? AND g.grant_flags <> 0 ORDER BY s.id",
                              {call.operatorId});
    } else if (type == "基金账套" || type == "管理账套") {
        // The operator is matched in the join, not in a WHERE: there it would drop the sets
        // without a grant, which this list must show. Those come back with L_GRANT 0 and
        // L_ADDGRANT -1.
        call.reply = querySet(call.db, fields,
                              "SELECT s.id, s.name, coalesce(g.grant_flags, 0), coalesce(g.add_grant, -1), "
                              "coalesce(s.group_id, 0) FROM account_set s "
                              "LEFT JOIN user_grant g ON g.ztbh = s.id AND g.user_id = ? ORDER BY s.id",
                              {call.operatorId});
    } else {
        call.reply = RecordSet(fields);
    }
    return 0;
}

int accountSetName(Call& call) {
    const std::vector<Field> fields{{"vc_name", Text}};
    // With no account set chosen no query is run, and the reply is the bare field list; an id that
    // isn't stored looks the same to the caller. accountSetType, fundCodes and fundAccounts follow
    // this pattern.
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    call.reply = ztbh ? querySet(call.db, fields, "SELECT name FROM account_set WHERE id = ?", {*ztbh})
                      : RecordSet(fields);
    return 0;
}

int accountSetType(Call& call) {
    const std::vector<Field> fields{{"l_jjtzlx", Integer}};
    const auto ztbh = chosenAccountSet(call.params.text("FundID"));
    call.reply = ztbh ? querySet(call.db, fields, "SELECT fund_type FROM account_set WHERE id = ?", {*ztbh})
                      : RecordSet(fields);
    return 0;
}

// ---- securities ----

int stockList(Call& call) {
    const std::vector<Field> fields{{"l_zqnm", Integer}, {"vc_zqdm", Text}, {"vc_isin", Text},
                                    {"vc_zqmc", Text},   {"vc_scbm", Text}, {"l_sclb", Integer},
                                    {"l_zqlb", Integer}};
    // An empty class or market asks for all of them.
    const std::string zqlb = call.params.text("ZQLB"), sclb = call.params.text("SCLB");
    // Null switches a filter off, so emptiness is tested on the text before it is read as a
    // number. A sent "0" remains a real filter and doesn't mean all.
    const Value classFilter =
        zqlb.empty() ? Value() : Value(integerParam(call.params, "ZQLB", 0, "证券类别"));
    const Value marketFilter =
        sclb.empty() ? Value() : Value(integerParam(call.params, "SCLB", 0, "市场类别"));
    // The numbered marks let one binding serve both places it is used in. With ZQLB empty and SCLB
    // 1, ?1 is null and passes each class, while ?2 keeps market 1. Ordering by zqnm after zqdm
    // settles the order of equal codes.
    call.reply = querySet(call.db, fields,
                          "SELECT zqnm, zqdm, isin, zqmc, scbm, sclb, zqlb FROM security "
                          "WHERE (?1 IS NULL OR zqlb = ?1) AND (?2 IS NULL OR sclb = ?2) ORDER BY zqdm, zqnm",
                          {classFilter, marketFilter});
    return 0;
}

// ---- trade calendar ----

} // namespace

// A day sent as a serial (days since 30 December 1899, maybe with a time of day) or as yyyymmdd.
gw::Date dayParam(const Params& params, const char* name) {
    const std::string text = params.text(name);
    require(!text.empty(), "缺少日期");
    // The date reading is taken only at eight characters, so 20240105 is a date and 45296, the
    // serial of the same day, goes on below. Eight characters that form no date are also tried as
    // a serial.
    if (const auto date = gw::Date::parse(text); date && text.size() == 8) return *date;
    const auto serial = Decimal::parse(text);
    // Six integer digits bound the serial before it is turned into a day; they also refuse a
    // mistyped date such as 20241345, which would otherwise pass for a huge serial.
    require(serial && serial->sign() > 0 && serial->integerDigits() <= 6, "日期不正确：" + text);
    return gw::Date::fromSerial(serial->toLongLong());
}

// Weekdays numbered 6 and up are closed without a query, so the holiday table can close further
// days but never open a weekend. Holidays under market 0 hold for every market; asking with market
// 0 looks at those alone.
bool isTradeDay(SQLite::Database& db, const gw::Date& day, long long market) {
    if (day.weekday() >= 6) return false;
    return !queryValue(db, "SELECT 1 FROM holiday WHERE d_date = ? AND market IN (0, ?)",
                       {day.iso(), market});
}

// The trade day `offset` trade days away; offset 0 is the day itself or, on a closed day, the next one.
gw::Date tradeDayOffset(SQLite::Database& db, gw::Date day, long long offset, long long market) {
    // The limit keeps the walk short, as each day stepped may cost a query, and leaves the
    // negation below free of overflow.
    require(offset >= -1000 && offset <= 1000, "交易日偏移过大：" + std::to_string(offset));
    const int step = offset < 0 ? -1 : 1;
    long long remaining = offset < 0 ? -offset : offset;
    if (remaining == 0) {
        // Always moves forward, and stays put when the day is open. The guard stops the loop when
        // the holiday table closes day after day, 400 of them in a row.
        for (int guard = 0; !isTradeDay(db, day, market); ++guard) {
            require(guard < 400, "一年内没有交易日，请检查节假日设置");
            day = day.plusDays(1);
        }
        return day;
    }
    // The starting day is never counted, only the days stepped onto. With no holidays, Friday with
    // offset 1 passes Saturday and Sunday and ends on Monday; Monday with offset -1 ends on
    // Friday. From a Saturday, offsets 0 and 1 both give Monday.
    for (int guard = 0; remaining > 0; ++guard) {
        // 1000 trade days span about 1400 calendar days at five a week, so 4000 steps leave ample
        // room for holidays before the search is given up.
        require(guard < 4000, "无法计算交易日，请检查节假日设置");
        day = day.plusDays(step);
        if (isTradeDay(db, day, market)) --remaining;
    }
    return day;
}

namespace {

// The date is required, while a missing Offset counts as 0 and gives the day itself or the next
// open one. Without MarketType the market is 0, so only holidays common to all markets count.
int tradeDays(Call& call) {
    call.reply = RecordSet({{"D_DATE", Date}});
    const gw::Date day = dayParam(call.params, "Date");
    const long long offset = integerParam(call.params, "Offset", 0, "偏移");
    const long long market = integerParam(call.params, "MarketType", 0, "市场类别");
    call.reply->addRow({tradeDayOffset(call.db, day, offset, market).iso()});
    return 0;
}

int fundDateOffset(Call& call) {
    call.reply = RecordSet({{"D_DATE", Date}});
    const gw::Date day = dayParam(call.params, "Date");
    const long long offset = integerParam(call.params, "Offset", 0, "偏移");
    // Same walk as tradeDays, but the market is fixed at 0: a holiday of a single market doesn't
    // move the result.
    call.reply->addRow({tradeDayOffset(call.db, day, offset, 0).iso()});
    return 0;
}

// ---- TA institutions and fund codes ----

int taInstitutions(Call& call) {
    // Takes no parameters; the list is the same for every caller.
    call.reply = querySet(call.db, {{"VC_JGDM", Text}, {"VC_JGMC", Text}},
                          "SELECT jgdm, jgmc FROM ta_institution ORDER BY jgdm");
    return 0;
}

int fundCodes(Call& call) {
    const std::vector<Field> fields{{"jjdm", Text}, {"jjmc", Text}};
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    call.reply = ztbh ? querySet(call.db, fields,
                                 "SELECT jjdm, jjmc FROM fund_code WHERE ztbh = ? ORDER BY jjdm", {*ztbh})
                      : RecordSet(fields);
    return 0;
}

// ---- fund accounts and templates ----

int fundAccounts(Call& call) {
    const std::vector<Field> fields{{"vc_zh", Text}, {"vc_mc", Text}};
    const auto ztbh = chosenAccountSet(call.params.text("ztbh"));
    // The accounts come in the order kept in seq, with the account number deciding between equal
    // ones.
    call.reply =
        ztbh ? querySet(call.db, fields,
                        "SELECT vc_zh, vc_mc FROM fund_account WHERE ztbh = ? ORDER BY seq, vc_zh", {*ztbh})
             : RecordSet(fields);
    return 0;
}

// Whether an account set follows a template type: 1 when it does, 0 when not (or none chosen).
int accountTemplate(Call& call) {
    const auto ztbh = chosenAccountSet(call.params.text("FundID"));
    const std::string type = call.params.text("type");
    if (!ztbh || type.empty()) return 0;
    // The query selects a constant, so what counts is whether a row exists, not what it holds.
    return queryValue(call.db, "SELECT 1 FROM account_template WHERE ztbh = ? AND template_type = ?",
                      {*ztbh, type})
               ? 1
               : 0;
}

} // namespace

// The methods sit in an unnamed namespace, so this table is how the rest of the program reaches
// them. The entries are appended, leaving those already in the table in place. The names on the
// left are the public ones and often differ from the functions; renaming a function is harmless,
// renaming an entry is not.
void addReferenceMethods(MethodTable& table) {
    table.insert(table.end(), {
                                  {"Get_Account_SysParam", getAccountSysParam},
                                  {"Database_Date", databaseDate},
                                  {"Dictionary_List", dictionaryList},
                                  {"Book_List", bookList},
                                  {"GetZtmc", accountSetName},
                                  {"TAGet_JJTZLX", accountSetType},
                                  {"Stock_List", stockList},
                                  {"Get_TradeDays", tradeDays},
                                  {"Get_Fund_DateOffset", fundDateOffset},
                                  {"Get_TaXssList", taInstitutions},
                                  {"TASgsh_GetJJDM", fundCodes},
                                  {"AccountCode_List", fundAccounts},
                                  {"Check_Ztmb", accountTemplate},
                              });
}

} // namespace gw
