// A host that is cut off in the middle of a long write: stores one large batch through the
// gateway and is killed by the test at some moment of it.
//   interrupted_writer import COUNT      a TA file of COUNT capital participations
//   interrupted_writer receipts COUNT    one receipt add of COUNT items
// The database comes from TDCPYTH_DATABASE. Prints "ready" once the database is open and the
// batch is built, then the call's status.

#include "gateway/gateway.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void ignore(void*, const char*, size_t) {}

void keep(void* context, const char* text, size_t size) {
    static_cast<std::string*>(context)->assign(text, size);
}

std::string importFile(int count) {
    std::string file = "<Param>";
    for (int i = 0; i < count; ++i)
        file += "<Item lsbh=\"" + std::to_string(700000 + i)
                + "\" cpdm=\"TD0201\" fsrq=\"20261228\" fsje=\"1000.01\" fsfe=\"1000\" lslb=\"SG\" "
                  "yjbcje=\"\" gllsbh=\"\"/>";
    return file + "</Param>";
}

std::string receipts(int count) {
    std::string add = R"(<Param PZRQ="20261228" Yerq="" Ywlb="3110" lzqkvglbh="1">)";
    for (int i = 0; i < count; ++i)
        add += R"(<Item ztbh="1" bh="3" je="12.34"/>)";
    return add + "</Param>";
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    const std::string mode = argv[1];
    const int count = std::atoi(argv[2]);
    const bool import = mode == "import";
    if (!import && mode != "receipts") return 2;
    const std::string params = import ? importFile(count) : receipts(count);
    std::string error;
    if (qvBussinessMethod("Database_Date", "", ignore, keep, &error) < 0) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const int status = qvBussinessMethod(import ? "imp_Tdyth_ZJCYTCSYTQLS" : "OtherFee_QSKJZ_Add_Yth",
                                         params.c_str(), ignore, keep, &error);
    std::printf("%d %s\n", status, error.c_str());
    return 0;
}
