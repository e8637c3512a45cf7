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
};

void replySink(void* context, const char* utf8, size_t size) {
    static_cast<Sinks*>(context)->reply.append(utf8, qsizetype(size));
}
void errorSink(void* context, const char* utf8, size_t size) {
    static_cast<Sinks*>(context)->error.append(utf8, qsizetype(size));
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
    if (watch) watch(method, utf8Params);
    if (hook())
        if (auto answer = hook()(method, QString::fromUtf8(utf8Params))) {
            answer->method = method;
            return *answer;
        }
    QString loadError;
    using Method = decltype(&qvBussinessMethod);
    static Method entry = nullptr;
    if (!entry)
        entry = reinterpret_cast<Method>(
            libraryEntry(QStringLiteral("libqvGateway.so"), "qvBussinessMethod", &loadError));
    if (!entry) return {-1, QStringLiteral("无法加载业务方法库 libqvGateway.so：%1").arg(loadError), {}};
    Sinks sinks;
    const QByteArray name = method.toUtf8();
    const int status = entry(name.constData(), utf8Params.constData(), replySink, errorSink, &sinks);
    return {status, QString::fromUtf8(sinks.error), sinks.reply, method};
}

namespace {

// Sends a call and shows its refusal; the reply is left to the caller.
Reply sendShowingRefusal(const QString& method, const QByteArray& utf8Params, const QString& caption,
                         int flag) {
    Reply reply = gateway::call(method, utf8Params);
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
    const Reply reply = sendShowingRefusal(method, utf8Params, caption, flag);
    return {reply.status, reply.error};
}

CallResult invoke(const QString& method, const QString& params, const QString& caption, int flag) {
    return invoke(method, params.toUtf8(), caption, flag);
}

CallResult invoke(const QString& method, const QByteArray& utf8Params, const QString& caption, int flag) {
    Reply reply = sendShowingRefusal(method, utf8Params, caption, flag);
    CallResult result{{reply.status, reply.error}, nullptr};
    if (reply.failed()) return result;
    QString parseError;
    if (!reply.xml.isEmpty()) result.records = RecordSet::fromXml(std::move(reply.xml), &parseError);
    if (result.records) result.records->setOrigin(method);
    if (!parseError.isEmpty()) {
        // A reply we cannot read is a failure, never an empty success.
        result.status = -1;
        result.error = parseError;
        msgBox(parseError, caption, flag);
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
