// A host killed at any moment of a long write: on reopening, the batch is all there or none of it
// is, a batch the host was told was stored is there, and the file passes its integrity check.

#include "gateway_fixture.h"

#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The writer on one file, from the moment its batch is built and its database open.
class Writer {
public:
    Writer(const std::string& database, const char* mode, int count) : log_(database + "-wal") {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string countText = std::to_string(count);
        char* argv[] = {const_cast<char*>(TDC_INTERRUPTED_WRITER), const_cast<char*>(mode),
                        const_cast<char*>(countText.c_str()), nullptr};
        // The child reads its database from the environment, as a host does.
        const std::string previous = std::getenv("TDCPYTH_DATABASE");
        setenv("TDCPYTH_DATABASE", database.c_str(), 1);
        if (posix_spawn(&pid_, TDC_INTERRUPTED_WRITER, &actions, nullptr, argv, environ) != 0) pid_ = -1;
        setenv("TDCPYTH_DATABASE", previous.c_str(), 1);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fdopen(fds[0], "r");
        char line[64] = {};
        ready_ = pid_ > 0 && out_ && std::fgets(line, sizeof line, out_) && std::string(line) == "ready\n";
        started_ = Clock::now();
    }
    ~Writer() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_) std::fclose(out_);
    }
    bool ready() const { return ready_; }

    // Kills the writer once `delay` has passed since it was ready, or once its write-ahead log
    // has grown to `logBytes`, whichever comes first; what it answered, empty when it was
    // killed before it could.
    std::string stop(Clock::duration delay = Clock::duration::max(),
                     long long logBytes = std::numeric_limits<long long>::max()) {
        const auto deadline = delay == Clock::duration::max() ? Clock::time_point::max() : started_ + delay;
        while (waitpid(pid_, nullptr, WNOHANG) == 0 && Clock::now() < deadline) {
            const long long size = logSize();
            largestLog_ = std::max(largestLog_, size);
            if (size >= logBytes) break;
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        finished_ = Clock::now();
        logAtKill_ = logSize();
        char line[256] = {};
        return std::fgets(line, sizeof line, out_) ? std::string(line) : std::string();
    }
    Clock::duration elapsed() const { return finished_ - started_; }
    // The largest the log was seen to grow, and what the writer left of it.
    long long largestLog() const { return largestLog_; }
    long long logAtKill() const { return logAtKill_; }

private:
    long long logSize() const {
        std::error_code missing;
        const auto size = std::filesystem::file_size(log_, missing);
        return missing ? 0 : static_cast<long long>(size);
    }

    std::string log_;
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    bool ready_ = false;
    Clock::time_point started_, finished_;
    long long largestLog_ = 0, logAtKill_ = 0;
};

long long count(const std::string& database, const char* sql) {
    SQLite::Database db(database, SQLite::OPEN_READONLY);
    return db.execAndGet(sql).getInt64();
}

std::string integrity(const std::string& database) {
    SQLite::Database db(database, SQLite::OPEN_READWRITE);
    return db.execAndGet("PRAGMA integrity_check").getString();
}

TEST_F(GatewayTest, AHostKilledDuringALongWriteLeavesTheBatchWholeOrAbsent) {
    struct Case {
        const char* mode;
        int count;
        const char* rows; // counts the records the batch adds
        int added;
    };
    const Case cases[] = {
        {"import", 1500, "SELECT (SELECT count(*) FROM import_flow) + (SELECT count(*) FROM ta_flow)", 3000},
        {"receipts", 2000, "SELECT count(*) FROM receipt", 2000},
    };
    // The demo file, whole in its main file, is the start of every round.
    ASSERT_EQ(call("Database_Date").status, 0);
    SQLite::Database(path("demo.db"), SQLite::OPEN_READWRITE).exec("PRAGMA wal_checkpoint(TRUNCATE)");
    const auto fresh = [this](const std::string& name) {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path(name) + suffix);
        std::filesystem::copy_file(path("demo.db"), path(name));
        return path(name);
    };
    std::string leftEmpty;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const long long before = count(path("demo.db"), c.rows);
        const long long whole = before + c.added;

        Writer uncut(fresh("uncut.db"), c.mode, c.count);
        ASSERT_TRUE(uncut.ready());
        ASSERT_EQ(uncut.stop(), "0 \n");
        ASSERT_EQ(count(path("uncut.db"), c.rows), whole);
        const auto span = uncut.elapsed();
        const long long log = uncut.largestLog();
        ASSERT_GT(log, 0);

        // Kills while the rows are checked, then while the commit writes the log, then after it.
        struct Moment {
            double time, log; // shares of the uncut run's time and log; 0 for no limit
        };
        const Moment moments[] = {{0.1, 0}, {0.5, 0},  {0, 1e-9}, {0, 0.25},
                                  {0, 0.5}, {0, 0.75}, {0, 1},    {1.2, 0}};
        int absent = 0, cutLogs = 0;
        const auto round = [&](const Moment& moment, const std::string& name) {
            const std::string file = fresh(name);
            Writer writer(file, c.mode, c.count);
            ASSERT_TRUE(writer.ready());
            const std::string answer =
                moment.time > 0
                    ? writer.stop(std::chrono::duration_cast<Clock::duration>(span * moment.time))
                    : writer.stop(Clock::duration::max(), std::max(1LL, (long long)(log * moment.log)));
            cutLogs += writer.logAtKill() > 0 && writer.logAtKill() < log ? 1 : 0;
            EXPECT_EQ(integrity(file), "ok");
            const long long rows = count(file, c.rows);
            EXPECT_TRUE(rows == before || rows == whole) << rows;
            if (!answer.empty()) {
                EXPECT_EQ(rows, whole) << "answered " << answer;
            }
            if (rows == before) {
                ++absent;
                leftEmpty = file;
            }
        };
        for (size_t m = 0; m < std::size(moments); ++m) {
            SCOPED_TRACE(m);
            round(moments[m], std::string(c.mode) + std::to_string(m) + ".db");
        }
        // The log of a small batch is written within milliseconds, and on a busy machine the kill
        // can land after it every time: a few more rounds at its middle until one lands inside.
        for (int extra = 0; cutLogs == 0 && extra < 20; ++extra) {
            SCOPED_TRACE(extra);
            round({0, 0.5}, std::string(c.mode) + "-again.db");
        }
        EXPECT_GT(absent, 0);
        // At least one writer was stopped with its log half written, or the rounds proved little.
        EXPECT_GT(cutLogs, 0);
    }

    // A file left by a killed write is usable: the gateway opens it and the batch goes in whole.
    ASSERT_FALSE(leftEmpty.empty());
    useDatabase(std::filesystem::path(leftEmpty).filename().string(), false);
    const long long before = count(leftEmpty, cases[1].rows);
    ASSERT_EQ(call("OtherFee_QSKJZ_Add_Yth",
                   R"(<Param PZRQ="20261228" Yerq="" Ywlb="3110" lzqkvglbh="1">)"
                   R"(<Item ztbh="1" bh="3" je="12.34"/><Item ztbh="1" bh="4" je="1"/>)"
                   "</Param>")
                  .status,
              0);
    EXPECT_EQ(count(leftEmpty, cases[1].rows), before + 2);
}

} // namespace
