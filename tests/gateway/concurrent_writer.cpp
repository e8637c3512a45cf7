// A second host writing at the same time: redeems one share at a time from a main flow and
// tells how many redemptions were stored, refused, or failed otherwise.
//   concurrent_writer FLOW COUNT      (the database comes from TDCPYTH_DATABASE)

#include "gateway/gateway.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    const std::string flow = argv[1];
    const int count = std::atoi(argv[2]);
    int stored = 0, refused = 0, failed = 0;
    for (int i = 0; i < count; ++i) {
        const std::string params =
            "<param ztbh=\"1\" jjdm=\"TD0002\" rq=\"20261225\" qrrq=\"20261228\" shsl=\"1\" "
            "shje=\"1\" l_lzqkvglbh=\""
            + flow + "\" sglsbh=\"2\"/>";
        std::string error;
        const int status = qvBussinessMethod(
            "TAsh_Add_Yth", params.c_str(), [](void*, const char*, size_t) {},
            [](void* context, const char* text, size_t size) {
                static_cast<std::string*>(context)->assign(text, size);
            },
            &error);
        if (status > 0)
            ++stored;
        else if (error == "可赎回份额不足")
            ++refused;
        else {
            ++failed;
            std::fprintf(stderr, "%d %s\n", status, error.c_str());
        }
    }
    std::printf("%d %d %d\n", stored, refused, failed);
    return 0;
}
