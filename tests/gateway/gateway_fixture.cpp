#include "gateway_fixture.h"

#include "gateway/gateway.h"

#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>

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

} // namespace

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
    unsetenv("TDCPYTH_OPERATOR");
    useDatabase("demo.db", true);
}

void GatewayTest::TearDown() {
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
