#include "gateway_fixture.h"

#include "gateway/gateway.h"

#include "gateway/statement.h"
#include "gateway/store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <regex>
#include <set>

namespace {

void append(void* context, const char* utf8, size_t size) {
    static_cast<std::string*>(context)->append(utf8, size);
}

struct Sinks {
    std::string reply, error;
};

void toReply(void* context, const char* utf8, size_t size) {
    append(&static_cast<Sinks*>(context)->reply, utf8, size);
}
void toError(void* context, const char* utf8, size_t size) {
    append(&static_cast<Sinks*>(context)->error, utf8, size);
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// Every statement that the calls of a test ran, with the method of its call.
std::set<std::pair<std::string, std::string>>& statementsRun() {
    static std::set<std::pair<std::string, std::string>> run;
    return run;
}

void noteStatement(const std::string& method, const std::string& sql) {
    statementsRun().emplace(method, sql);
}

// The records' tables, which grow with the years; the reference tables stay small.
const std::set<std::string> businessTables = {
    "ta_flow",      "ta_dividend", "underlying_asset", "fee_item",          "receipt",
    "voucher_mark", "import_flow", "import_contract",  "lccp_equity_event", "lccp_payout",
    "lccp_trade",   "lccp_rate",   "project_contract", "project_detail",    "project_rate",
};

// A list answers a period's records and may read them all; whatever a dialog, a row change or
// an import row runs must find its rows through an index, or it slows as the records grow.
bool isList(std::string method) {
    method = lower(method);
    return method.find("list") != std::string::npos || method.find("query") != std::string::npos;
}

} // namespace

std::vector<std::string> tableScans(const std::string& database) {
    std::vector<std::string> scans;
    SQLite::Database db(database, SQLite::OPEN_READONLY);
    gw::registerDecimalFunctions(db);
    for (const auto& [method, sql] : statementsRun()) {
        if (isList(method)) continue;
        // The plan names a table by its alias where the statement gives one.
        std::map<std::string, std::string> names;
        static const std::regex named(R"(\b(\w+)(?:\s+(?:AS\s+)?(\w+))?)", std::regex::icase);
        static const std::set<std::string> keywords = {
            "where",  "join",  "on",    "set",   "left",    "inner",   "cross", "order",   "group",
            "values", "using", "limit", "union", "natural", "indexed", "not",   "default", "select"};
        for (std::sregex_iterator at(sql.begin(), sql.end(), named), end; at != end; ++at) {
            const std::string table = lower((*at)[1]);
            if (!businessTables.count(table)) continue;
            names[table] = table;
            const std::string alias = lower((*at)[2]);
            if (!alias.empty() && !keywords.count(alias)) names[alias] = table;
        }
        SQLite::Statement plan(db, "EXPLAIN QUERY PLAN " + sql);
        while (plan.executeStep()) {
            const std::string detail = plan.getColumn(3).getString();
            // "SCAN t" reads the whole table, and so does building an automatic index on it;
            // "SEARCH t USING INDEX" reads only the rows asked for.
            const bool scan = detail.rfind("SCAN ", 0) == 0,
                       automatic = detail.find("AUTOMATIC") != std::string::npos;
            const bool wholeSet = detail.find("(ztbh=?)") != std::string::npos;
            if (!scan && !automatic && !wholeSet) continue;
            const size_t start = detail.find(' ') + 1;
            const std::string name = lower(detail.substr(start, detail.find(' ', start) - start));
            if (names.count(name)) scans.push_back(method + ": " + detail + "\n    " + sql);
        }
    }
    return scans;
}

std::optional<std::string> GatewayReply::value(size_t row, const std::string& name) const {
    if (row >= rows.size()) return std::nullopt;
    const auto found = rows[row].find(lower(name));
    if (found == rows[row].end()) return std::nullopt;
    return found->second;
}

std::string GatewayReply::at(size_t row, const std::string& name) const {
    return value(row, name).value_or("<null>");
}

const GatewayReply::FieldInfo* GatewayReply::field(const std::string& name) const {
    for (const FieldInfo& info : fields)
        if (lower(info.name) == lower(name)) return &info;
    return nullptr;
}

GatewayReply callGateway(const char* method, const std::string& params) {
    Sinks sinks;
    GatewayReply reply;
    reply.status = qvBussinessMethod(method, params.c_str(), toReply, toError, &sinks);
    reply.xml = sinks.reply;
    reply.error = sinks.error;
    if (reply.xml.empty()) return reply;
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(reply.xml.c_str())) << reply.xml;
    for (const pugi::xml_node node : document.child("RecordSet").children()) {
        if (std::string(node.name()) == "Field") {
            GatewayReply::FieldInfo info{node.attribute("Name").value(), node.attribute("Type").value(), {}};
            if (node.attribute("Scale")) info.scale = node.attribute("Scale").as_int();
            reply.fields.push_back(info);
        } else if (std::string(node.name()) == "Row") {
            EXPECT_FALSE(reply.fields.empty()) << "a Row before the Fields";
            std::map<std::string, std::string> row;
            for (const pugi::xml_attribute attribute : node.attributes())
                row[lower(attribute.name())] = attribute.value();
            reply.rows.push_back(row);
        }
    }
    return reply;
}

void GatewayTest::SetUp() {
    char pattern[] = "/tmp/tdcpyth-gateway-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    statementsRun().clear();
    gw::watchStatements(noteStatement);
    unsetenv("TDCPYTH_OPERATOR");
    useDatabase("demo.db", true);
}

void GatewayTest::TearDown() {
    gw::watchStatements(nullptr);
    // Every test doubles as a check of the query plans of all that its calls ran.
    const char* database = getenv("TDCPYTH_DATABASE");
    if (database && *database && std::filesystem::exists(database))
        for (const std::string& scan : tableScans(database))
            ADD_FAILURE() << "a statement reads a whole table of records: " << scan;
    // Let go of the file before it goes: the next call opens whatever is configured then.
    setenv("TDCPYTH_DATABASE", "", 1);
    callGateway("Database_Date", "");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void GatewayTest::useDatabase(const std::string& fileName, bool demo) {
    setenv("TDCPYTH_DATABASE", path(fileName).c_str(), 1);
    setenv("TDCPYTH_CREATE_DEMO", demo ? "1" : "0", 1);
}

void GatewayTest::useOperator(const char* id) {
    setenv("TDCPYTH_OPERATOR", id, 1);
}

long long GatewayTest::add(const char* method, const std::string& params) {
    const GatewayReply reply = call(method, params);
    EXPECT_GT(reply.status, 0) << method << ": " << reply.error;
    return reply.status;
}
