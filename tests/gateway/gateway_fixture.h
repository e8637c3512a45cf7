#pragma once
// Calls the real gateway library on a database of its own in a temporary folder.

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct GatewayReply {
    int status = 0;
    std::string xml, error;
    struct FieldInfo {
        std::string name, type;
        std::optional<int> scale;
    };
    std::vector<FieldInfo> fields;
    // Field name in lower case → value; a null is absent.
    std::vector<std::map<std::string, std::string>> rows;

    std::optional<std::string> value(size_t row, const std::string& name) const;
    // The value, or "<null>" when the row has none (or there is no such row).
    std::string at(size_t row, const std::string& name) const;
    const FieldInfo* field(const std::string& name) const;
};

GatewayReply callGateway(const char* method, const std::string& params);

// The statements that the calls since the test began ran on a table of records without an
// index, other than those of the lists, each with the method, the plan's line and the text.
std::vector<std::string> tableScans(const std::string& database);

class GatewayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Points the gateway at another file of the same folder.
    void useDatabase(const std::string& fileName, bool demo);
    void useOperator(const char* id);
    std::string path(const std::string& fileName) const { return folder_ + "/" + fileName; }

    GatewayReply call(const char* method, const std::string& params = "") {
        return callGateway(method, params);
    }
    // Adds a record and returns its id, failing the test on a refusal.
    long long add(const char* method, const std::string& params);

private:
    std::string folder_;
};
