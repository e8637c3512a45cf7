#include "gateway_client.h"

#include "gateway/gateway.h"
#include "platform/library_loader.h"
#include "platform/message_box.h"

namespace tdc {

RecordSetPtr Reply::records() const {
    if (xml.isEmpty()) return nullptr;
    RecordSetPtr records = RecordSet::fromXml(xml);
    if (records) records->setOrigin(method);
    return records;
}

namespace {

gateway::Hook& hook() {
    static gateway::Hook instance;
    return instance;
}

gateway::Watch watch = nullptr;

struct Sinks {
    QByteArray reply;
    QByteArray error;
    // For a call whose caller reads the reply: it is read where the gateway holds it, inside the
    // one call of the sink, so that a list of many rows is never copied before it is read.
    bool readReply = false;
    int replies = 0;
    RecordSetPtr records;
    QString unreadable;
};

// Reads a reply's text into records, or says why it cannot be read; a reply of no text holds
// no record set.
void readInto(Sinks& sinks, const QByteArray& text) {
    if (!text.isEmpty()) sinks.records = RecordSet::fromXml(text, &sinks.unreadable);
}

void replySink(void* context, const char* utf8, size_t size) {
    auto* sinks = static_cast<Sinks*>(context);
    if (!sinks->readReply) {
        sinks->reply.append(utf8, qsizetype(size));
    } else if (++sinks->replies == 1) {
        // The text is only lent for this call; the records keep nothing of it.
        readInto(*sinks, QByteArray::fromRawData(utf8, qsizetype(size)));
    } else {
        // A reply comes in one piece (the sink is called at most once); two cannot be read as one.
        sinks->records.reset();
        sinks->unreadable = QStringLiteral("返回的数据格式错误：回复分成了多段");
    }
}
void errorSink(void* context, const char* utf8, size_t size) {
    static_cast<Sinks*>(context)->error.append(utf8, qsizetype(size));
}

// One call to the gateway, or to the hook in its place; with `sinks.readReply` the reply comes
// back read, in `sinks`, and not as text.
Reply exchange(const QString& method, const QByteArray& utf8Params, Sinks& sinks) {
    if (watch) watch(method, utf8Params);
    if (hook())
        if (auto answer = hook()(method, QString::fromUtf8(utf8Params))) {
            answer->method = method;
            if (sinks.readReply) readInto(sinks, answer->xml);
            return *answer;
        }
    QString loadError;
    using Method = decltype(&qvBussinessMethod);
    static Method entry = nullptr;
    if (!entry)
        entry = reinterpret_cast<Method>(
            libraryEntry(QStringLiteral("libqvGateway.so"), "qvBussinessMethod", &loadError));
    if (!entry) return {-1, QStringLiteral("无法加载业务方法库 libqvGateway.so：%1").arg(loadError), {}};
    const QByteArray name = method.toUtf8();
    const int status = entry(name.constData(), utf8Params.constData(), replySink, errorSink, &sinks);
    return {status, QString::fromUtf8(sinks.error), sinks.reply, method};
}

} // namespace

void gateway::setHook(Hook h) {
    hook() = std::move(h);
}

void gateway::setWatch(Watch w) {
    watch = w;
}

Reply gateway::call(const QString& method, const QString& params) {
    return call(method, params.toUtf8());
}

Reply gateway::call(const QString& method, const QByteArray& utf8Params) {
    Sinks sinks;
    return exchange(method, utf8Params, sinks);
}

namespace {

// Sends a call and shows its refusal; the reply is left to the caller.
Reply sendShowingRefusal(const QString& method, const QByteArray& utf8Params, const QString& caption,
                         int flag, Sinks& sinks) {
    Reply reply = exchange(method, utf8Params, sinks);
    if (reply.failed() && !reply.error.isEmpty()) msgBox(reply.error, caption, flag);
    return reply;
}

} // namespace

CallStatus send(const QString& method, const Xml& params, const QString& caption, int flag) {
    return send(method, params.text(), caption, flag);
}

CallStatus send(const QString& method, const QString& params, const QString& caption, int flag) {
    return send(method, params.toUtf8(), caption, flag);
}

CallStatus send(const QString& method, const QByteArray& utf8Params, const QString& caption, int flag) {
    Sinks sinks;
    const Reply reply = sendShowingRefusal(method, utf8Params, caption, flag, sinks);
    return {reply.status, reply.error};
}

CallResult invoke(const QString& method, const QString& params, const QString& caption, int flag) {
    return invoke(method, params.toUtf8(), caption, flag);
}

CallResult invoke(const QString& method, const QByteArray& utf8Params, const QString& caption, int flag) {
    Sinks sinks;
    sinks.readReply = true;
    const Reply reply = sendShowingRefusal(method, utf8Params, caption, flag, sinks);
    CallResult result{{reply.status, reply.error}, nullptr};
    if (reply.failed()) return result;
    result.records = std::move(sinks.records);
    if (result.records) result.records->setOrigin(method);
    if (!sinks.unreadable.isEmpty()) {
        // A reply we cannot read is a failure, never an empty success.
        result.status = -1;
        result.error = sinks.unreadable;
        msgBox(sinks.unreadable, caption, flag);
    }
    return result;
}

RecordSetPtr queryRecord(const QString& method, const Xml& params, const QString& caption,
                         const QString& missing) {
    const CallResult result = invoke(method, params, caption, MsgWarning);
    if (result.rowCount() > 0) return result.records;
    // A refusal or an unreadable reply has told why already.
    if (result.ok() || result.error.isEmpty()) msgBox(missing, caption, MsgWarning);
    return nullptr;
}

} // namespace tdc
