#pragma once
// The module's side of the business-method gateway: a call is a method name and a parameter
// text; back come a status (negative on failure), an error text and a record set.

#include "platform/message_box.h"
#include "platform/record_set.h"
#include "platform/xml.h"

#include <QString>
#include <functional>
#include <optional>

namespace tdc {

struct Reply {
    int status = 0;
    QString error;
    QByteArray xml;
    QString method{}; // the business method answered

    bool failed() const { return status < 0; }
    // The reply as a record set, which knows the method it answers; nothing when it holds none.
    RecordSetPtr records() const;
};

namespace gateway {

// Sends one call to the gateway library found beside the module.
Reply call(const QString& method, const QString& params);
// The same with the parameter text already in UTF-8, as a bulk call builds it.
Reply call(const QString& method, const QByteArray& utf8Params);

// Where the libraries are looked for: the folder of the module itself, unless a host or a test
// names another one.
QString libraryDirectory();
void setLibraryDirectory(const QString& directory);

// Tests watch every call here and may answer one in the library's place.
using Hook = std::function<std::optional<Reply>(const QString& method, const QString& params)>;
void setHook(Hook hook);
// Tests see here every call that leaves the module, before any hook or the library answers it.
using Watch = void (*)(const QString& method, const QByteArray& utf8Params);
void setWatch(Watch watch);

} // namespace gateway

// The pattern of every call site: on a negative status the error text, when there is one, is
// shown with the operation's caption and icon flag, and the caller leaves the form as it was. A
// status of 0 or more is success, whatever the reply holds.
struct CallStatus {
    int status = 0;
    QString error;

    bool ok() const { return status >= 0; }
};

// A call whose caller reads fields of the reply.
struct CallResult : CallStatus {
    RecordSetPtr records; // null on failure or when the reply holds no record set

    int rowCount() const { return records ? records->rowCount() : 0; }
    // First row's field, null when there is no row.
    Value first(QStringView field) const { return records ? records->value(0, field) : Value(); }
};

// A call whose caller reads nothing of the reply: a write, or a method that answers in its
// status. The reply is never looked at, so a gateway may answer such a call with anything (a
// line end, a blank, nothing) and a stored record is never taken for a failure.
CallStatus send(const QString& method, const Xml& params, const QString& caption, int flag = MsgWarning);
CallStatus send(const QString& method, const QString& params, const QString& caption, int flag = MsgWarning);
CallStatus send(const QString& method, const QByteArray& utf8Params, const QString& caption,
                int flag = MsgWarning);

// A call whose caller reads the reply: a reply that is no record set leaves `records` null, and
// one that cannot be read is a failure with its message.
CallResult invoke(const QString& method, const QString& params, const QString& caption,
                  int flag = MsgWarning);
CallResult invoke(const QString& method, const QByteArray& utf8Params, const QString& caption,
                  int flag = MsgWarning);
inline CallResult invoke(const QString& method, const Xml& params, const QString& caption,
                         int flag = MsgWarning) {
    return invoke(method, params.text(), caption, flag);
}
// The records of a successful call, or null.
inline RecordSetPtr query(const QString& method, const Xml& params, const QString& caption,
                          int flag = MsgWarning) {
    auto result = invoke(method, params, caption, flag);
    return result.ok() ? result.records : nullptr;
}

// The one record an edit or view dialog opens on, or null. A dialog whose record did not load
// must not open, or its defaults would be saved over the record: the server's error, or else
// `missing`, is shown with the caption.
RecordSetPtr queryRecord(const QString& method, const Xml& params, const QString& caption,
                         const QString& missing);

} // namespace tdc
