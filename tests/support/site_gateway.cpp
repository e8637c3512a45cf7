// A site's gateway, as the tests meet it: a library in libqvGateway.so's place that answers the
// business methods from a script, the way another server's client may answer them. What the script
// leaves alone goes through to our own gateway, so that what it stores is really stored; every
// call is logged.
//
// TDCPYTH_SITE_SCRIPT names a JSON file: an array of rules, the first that matches a call answers
// it, and a call no rule matches goes through unchanged.
//   method          regular expression that the whole method name matches
//   params          regular expression found in the parameter text (optional)
//   pass            true: the call goes to our gateway first, and what the rule gives replaces
//                   what that answered
//   status, error, reply
//                   the answer; where a passing rule leaves one out, our gateway's stands
//   replyWhenEmpty  passing rules only: the reply given where our gateway answered none
// The script is read again at every call, so a test changes it between two steps.
// TDCPYTH_SITE_LOG names a file that each call is appended to, one JSON object a line: method,
// params, status.

#include "gateway/gateway.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <dlfcn.h>

namespace {

struct Answer {
    int status = 0;
    QByteArray reply, error;
    bool replied = false, failed = false; // whether each sink is called
};

void collectReply(void* context, const char* utf8, size_t size) {
    auto* answer = static_cast<Answer*>(context);
    answer->reply.append(utf8, qsizetype(size));
    answer->replied = true;
}
void collectError(void* context, const char* utf8, size_t size) {
    auto* answer = static_cast<Answer*>(context);
    answer->error.append(utf8, qsizetype(size));
    answer->failed = true;
}

Answer passThrough(const char* method, const char* params) {
    using Entry = decltype(&qvBussinessMethod);
    // Our own gateway, by its path in the build; kept loaded for the life of the process.
    static const Entry real = [] {
        void* library = dlopen(TDC_REAL_GATEWAY, RTLD_NOW | RTLD_LOCAL);
        return library ? reinterpret_cast<Entry>(dlsym(library, "qvBussinessMethod")) : nullptr;
    }();
    Answer answer;
    if (!real) {
        answer = {-1, {}, QByteArray("无法加载业务方法库：") + dlerror(), false, true};
        return answer;
    }
    answer.status = real(method, params, collectReply, collectError, &answer);
    return answer;
}

QJsonArray script() {
    QFile file(QString::fromLocal8Bit(qgetenv("TDCPYTH_SITE_SCRIPT")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

bool matches(const QJsonObject& rule, const QString& method, const QString& params) {
    const QRegularExpression name(QRegularExpression::anchoredPattern(rule.value(u"method").toString()));
    if (!name.match(method).hasMatch()) return false;
    return !rule.contains(u"params")
           || QRegularExpression(rule.value(u"params").toString()).match(params).hasMatch();
}

Answer answer(const char* method, const char* params) {
    const QString name = QString::fromUtf8(method), text = QString::fromUtf8(params ? params : "");
    for (const QJsonValue& value : script()) {
        const QJsonObject rule = value.toObject();
        if (!matches(rule, name, text)) continue;
        Answer answer;
        if (rule.value(u"pass").toBool()) {
            answer = passThrough(method, params);
            if (!answer.replied && rule.contains(u"replyWhenEmpty")) {
                answer.reply = rule.value(u"replyWhenEmpty").toString().toUtf8();
                answer.replied = true;
            }
        }
        if (rule.contains(u"status")) answer.status = rule.value(u"status").toInt();
        if (rule.contains(u"error")) {
            answer.error = rule.value(u"error").toString().toUtf8();
            answer.failed = true;
        }
        if (rule.contains(u"reply")) {
            answer.reply = rule.value(u"reply").toString().toUtf8();
            answer.replied = true;
        }
        return answer;
    }
    return passThrough(method, params);
}

void log(const char* method, const char* params, int status) {
    QFile file(QString::fromLocal8Bit(qgetenv("TDCPYTH_SITE_LOG")));
    if (file.fileName().isEmpty() || !file.open(QIODevice::Append)) return;
    const QJsonObject line{{QStringLiteral("method"), QString::fromUtf8(method)},
                           {QStringLiteral("params"), QString::fromUtf8(params ? params : "")},
                           {QStringLiteral("status"), status}};
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
qvBussinessMethod(const char* method, const char* params, qvTextSink reply, qvTextSink error, void* context) {
    const Answer given = answer(method ? method : "", params);
    log(method ? method : "", params, given.status);
    if (given.replied && reply) reply(context, given.reply.constData(), size_t(given.reply.size()));
    if (given.failed && error) error(context, given.error.constData(), size_t(given.error.size()));
    return given.status;
}
