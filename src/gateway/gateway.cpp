// The export: finds the method, runs it in one transaction and turns every failure into a status
// with a Chinese sentence, so that nothing the records do can bring the operator's window down.

#include "gateway/gateway.h"

#include "methods.h"
#include "store.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace gw {

namespace {

// Method names are matched without regard to case: callers spell the same one several ways. The
// name a call sends is compared as it stands, so that finding the method copies nothing.
struct IgnoringCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [&](char x, char y) { return lower(x) < lower(y); });
    }
};

using Methods = std::map<std::string, Method, IgnoringCase>;

const Methods& methods() {
    static const Methods table = [] {
        MethodTable list;
        addReferenceMethods(list);
        addCounterpartyMethods(list);
        addTaFlowMethods(list);
        addFeeMethods(list);
        addProjectMethods(list);
        addLccpTradeMethods(list);
        addImportMethods(list);
        addBillsEquityMethods(list);
        addLccpEventMethods(list);
        Methods byName;
        // Two families answering one name would silently split a table or an id space.
        for (auto& [name, method] : list)
            if (!byName.emplace(name, std::move(method)).second)
                throw std::logic_error("业务方法重复注册：" + name);
        return byName;
    }();
    return table;
}

const Method& methodNamed(std::string_view name) {
    const auto found = methods().find(name);
    require(found != methods().end(), [&] { return "未知的业务方法：" + std::string(name); });
    return found->second;
}

} // namespace

int runMethod(Call& call, const std::string& name, const Params& params) {
    Call inner{call.db, params, call.operatorId, std::nullopt};
    return methodNamed(name)(inner);
}

int runImportedAdd(Call& call, const std::string& name, const Params& params) {
    Call inner{call.db, params, call.operatorId, std::nullopt, true};
    return methodNamed(name)(inner);
}

RecordSet runQuery(Call& call, const std::string& name, const Params& params) {
    Call inner{call.db, params, call.operatorId, std::nullopt};
    methodNamed(name)(inner);
    return inner.reply ? std::move(*inner.reply) : RecordSet({});
}

namespace {

struct Outcome {
    int status = 0;
    ReplyText reply;
    std::string error;
};

Outcome run(Store& store, const char* method, const char* params) {
    const std::string name = method ? method : "";
    const auto found = methods().find(name);
    if (found == methods().end()) return {-1, {}, "未知的业务方法：" + name};

    const Params parsed = Params::parse(params);
    SQLite::Database& db = store.database();
    const MethodScope scope(name);
    // Another host may hold the write lock, or have written since this call began to read: the
    // call is then run again from the start, so its checks see what the other one stored.
    for (int attempt = 1;; ++attempt) {
        try {
            Store::Transaction transaction(store);
            const ReferenceMemo memo;
            const Operator user(db);
            Call call{db, parsed, user, std::nullopt};
            Outcome outcome;
            outcome.status = found->second(call);
            // Text that is not well-formed is refused even where the method left it unread.
            parsed.finish();
            if (call.reply) outcome.reply = std::move(*call.reply).toXml();
            if (outcome.status >= 0) transaction.commit(); // a refusal or failure stores nothing
            return outcome;
        } catch (const SQLite::Exception& failure) {
            if ((failure.getErrorCode() & 0xFF) != SQLITE_BUSY || attempt >= 200) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(5 + attempt % 20));
        }
    }
}

} // namespace

} // namespace gw

extern "C" int qvBussinessMethod(const char* method, const char* params, qvTextSink reply, qvTextSink error,
                                 void* context) {
    // One caller at a time: the connection is shared by every call of the process.
    static std::mutex guard;
    static gw::Store store;
    gw::Outcome outcome;
    try {
        std::lock_guard lock(guard);
        outcome = gw::run(store, method, params);
    } catch (const gw::Refusal& refusal) {
        outcome = {-1, {}, refusal.what()};
    } catch (const SQLite::Exception& failure) {
        outcome = {-2, {}, gw::databaseFailure(failure, store.path())};
    } catch (const std::bad_alloc&) {
        outcome = {-3, {}, "内存不足"};
    } catch (const std::exception& failure) {
        outcome = {-3, {}, std::string("内部错误：") + failure.what()};
    } catch (...) {
        outcome = {-3, {}, "内部错误"};
    }
    try {
        if (outcome.status < 0) {
            // A refusal may quote what was sent; the caller still gets well-formed text.
            outcome.error = gw::wellFormedUtf8(outcome.error);
            if (error) error(context, outcome.error.data(), outcome.error.size());
        } else if (reply && !outcome.reply.empty()) {
            reply(context, outcome.reply.data(), outcome.reply.size());
        }
    } catch (...) {
        // A sink that throws is the caller's fault; the boundary still holds.
    }
    return outcome.status;
}
