/*
 * Points the module at a temporary database and settings file, and stands between it and its
 * message boxes and gateway. Hooks set in SetUp note each message and call in lists the test reads
 * back, answer boxes from a queue, and turn chosen calls into failures. In a build with
 * TDC_SITE_DIR, a rules file steers the replies and a log file gives the calls back.
 */
#include "support/module_fixture.h"

#include "platform/message_box.h"
#include "support/call_check.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace tdc::test {

void ModuleTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    qputenv("TDCPYTH_DATABASE", QFile::encodeName(dir_.filePath(QStringLiteral("tdcpyth.db"))));
    qputenv("TDCPYTH_CREATE_DEMO", "1");
    qunsetenv("TDCPYTH_OPERATOR");
    const QString settings = dir_.filePath(QStringLiteral("settings.ini"));
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("TDCPYTH_SETTINGS", QFile::encodeName(settings));
#ifdef TDC_SITE_DIR
    gateway::setLibraryDirectory(QStringLiteral(TDC_SITE_DIR));
    qputenv("TDCPYTH_SITE_SCRIPT", QFile::encodeName(dir_.filePath(QStringLiteral("site_script.json"))));
    qputenv("TDCPYTH_SITE_LOG", QFile::encodeName(dir_.filePath(QStringLiteral("site_calls.log"))));
    answerAsSite(R"([{"method": ".*", "pass": true, "replyWhenEmpty": "\n"}])");
#else
    gateway::setLibraryDirectory(QStringLiteral(TDC_BIN_DIR));
#endif
    // Queued answers go first, oldest first; with none left, a box gets Yes when the low four bits
    // of its flags are 4 (0x24 & 0x0F is 4) and OK otherwise.
    setMessageHook([this](const QString& text, const QString& caption, int flags) {
        messages_.push_back({text, caption, flags});
        if (!answers_.empty()) {
            const int answer = answers_.front();
            answers_.erase(answers_.begin());
            return answer;
        }
        return (flags & 0x0F) == 4 ? int(IdYes) : int(IdOk);
    });
    gateway::setHook([this](const QString& method, const QString& params) -> std::optional<Reply> {
        calls_.push_back({method, params});
        const auto fail = [this](const QString& error) {
            ++failed_;
            return Reply{-1, error, {}};
        };
        // The call is already in calls_, so failed ones are listed too. Standing failures come
        // before the countdown, which they therefore don't advance.
        if (failures_.contains(method)) return fail(failures_.value(method));
        // With nth = 2 the method's first call takes the countdown to 1 and passes, the second
        // reaches 0 and fails, and later ones go below zero and pass.
        if (method == once_.method && --once_.countdown == 0) return fail(once_.error);
        if (failWhich_ && failWhich_(method)) return fail(QStringLiteral("模拟的失败"));
        return std::nullopt;
    });
}

void ModuleTest::TearDown() {
    // Both hooks capture this fixture, so they must be gone before it is destroyed.
    setMessageHook({});
    gateway::setHook({});
    qunsetenv("TDCPYTH_OPERATOR");
}

std::vector<Call> ModuleTest::callsOf(const QString& method) const {
    std::vector<Call> found;
    for (const Call& call : calls_)
        if (call.method == method) found.push_back(call);
    return found;
}

void ModuleTest::failMethod(const QString& method, const QString& error) {
    failures_.insert(method, error);
}

// Holds one such failure at a time: a second failCall replaces the first, even for another method.
void ModuleTest::failCall(const QString& method, int nth, const QString& error) {
    once_ = {method, error, nth};
}

void ModuleTest::liftFailures() {
    failures_.clear();
    once_ = {};
    failWhich_ = {};
}

// The test's own call: what it reads of the reply is the test's too.
CallResult ModuleTest::query(const QString& method, const Xml& params) {
    const TestsOwnCall own;
    Reply reply = gateway::call(method, params.text());
    reply.method.clear();
    return {{reply.status, reply.error}, reply.failed() ? nullptr : reply.records()};
}

int ModuleTest::subscriptionCount() {
    return query(QStringLiteral("TASgsh_List"), Xml(QStringLiteral("Param"))
                                                    .set(u"ztbh", QStringLiteral("1"))
                                                    .set(u"begindate", QStringLiteral("20200101"))
                                                    .set(u"enddate", QStringLiteral("20301231"))
                                                    .set(u"lb", 1)
                                                    .set(u"fzms", 0))
        .rowCount();
}

void ModuleTest::useOperator(const char* id) {
    qputenv("TDCPYTH_OPERATOR", id);
}

// Replaces the whole script, so the pass-all rule from SetUp is gone unless the new rules repeat
// it.
void ModuleTest::answerAsSite(const QByteArray& rules) {
    QFile script(dir_.filePath(QStringLiteral("site_script.json")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(rules);
}

std::vector<Call> ModuleTest::siteCalls() const {
    std::vector<Call> logged;
    QFile log(dir_.filePath(QStringLiteral("site_calls.log")));
    // A log that can't be opened, as before any call is logged, counts as no calls.
    if (!log.open(QIODevice::ReadOnly)) return logged;
    while (!log.atEnd()) {
        const QJsonObject line = QJsonDocument::fromJson(log.readLine()).object();
        logged.push_back({line.value(u"method").toString(), line.value(u"params").toString()});
    }
    return logged;
}

// Polls by timer because a modal dialog's own event loop holds up the caller but still runs
// timers. The returned pointer turns null once the timer is deleted after a dialog was handled.
QPointer<QTimer> onNextDialog(std::function<void(QDialog*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        // Stopped before the action runs, so a further dialog opened by the action is not caught
        // by this timer.
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
    return timer;
}

} // namespace tdc::test
