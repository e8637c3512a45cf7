#pragma once
// Screen tests drive the real forms against the real gateway, on a demo database of their own in
// a temporary folder. Message boxes are answered here and their texts kept; every gateway call is
// recorded, and one method can be made to fail.

#include "platform/gateway_client.h"

#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace tdc::test {

struct Message {
    QString text, caption;
    int flags;
};

struct Call {
    QString method, params;
};

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The answers the next message boxes get, in order; then OK (or Yes).
    void answer(std::initializer_list<int> answers) { answers_.insert(answers_.end(), answers); }
    const std::vector<Message>& messages() const { return messages_; }
    QString lastMessage() const { return messages_.empty() ? QString() : messages_.back().text; }
    void clearMessages() { messages_.clear(); }

    const std::vector<Call>& calls() const { return calls_; }
    // The calls of one method, in order.
    std::vector<Call> callsOf(const QString& method) const;
    void clearCalls() { calls_.clear(); }
    // The next calls of `method` fail with `error` (status -1) instead of reaching the gateway.
    void failMethod(const QString& method, const QString& error = QStringLiteral("模拟的失败"));
    // Only the `nth` next call of `method` (from 1) fails, as one lost answer would.
    void failCall(const QString& method, int nth, const QString& error = QStringLiteral("模拟的失败"));
    // Every call of a method that `which` names fails, until the failures are lifted.
    void failMethods(std::function<bool(const QString& method)> which) { failWhich_ = std::move(which); }
    // The calls made to fail so far.
    int failedCalls() const { return failed_; }
    void liftFailures();
    // Runs a call directly, for checking what the gateway stored.
    CallResult query(const QString& method, const Xml& params);
    // The main flows (subscriptions) stored in account set 1, at any date.
    int subscriptionCount();

    void useOperator(const char* id);

    // A test program built with a site's gateway in our own's place (tests/support/site_gateway.cpp)
    // sets the rules it answers by, a JSON array; by default it answers a line end wherever ours
    // gives no record set, as a site's gateway may.
    void answerAsSite(const QByteArray& rules);
    // The calls the site's gateway logged, in order, the common-services library's among them.
    std::vector<Call> siteCalls() const;
    QString folder() const { return dir_.path(); }

    std::vector<Message> messages_;
    std::vector<int> answers_;
    std::vector<Call> calls_;
    QHash<QString, QString> failures_;
    struct {
        QString method, error;
        int countdown = 0;
    } once_;
    std::function<bool(const QString&)> failWhich_;
    int failed_ = 0;
    QTemporaryDir dir_;
};

// Runs `action` on the next modal dialog once it is shown (from inside its exec()). The watch it
// returns is gone once the action ran; a caller whose dialog never opened deletes it.
QPointer<QTimer> onNextDialog(std::function<void(QDialog*)> action);

// Finds a named child or fails the test.
template <typename T> T* child(QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace tdc::test
