#pragma once
// The entry routines of the event dialogs: each makes the dialog for one modal call, lets it do
// the routine's steps and frees it before returning.

#include <QApplication>
#include <QString>

namespace tdc {

class Value;

template <typename Form> bool addEventRecord(const QString& ztbh, Value& id, int flowId) {
    Form form(QApplication::activeWindow());
    return form.add(ztbh, id, flowId);
}
template <typename Form> bool copyEventRecord(const Value& id, int flowId) {
    Form form(QApplication::activeWindow());
    return form.copy(id, flowId);
}
template <typename Form> bool editEventRecord(const Value& id) {
    Form form(QApplication::activeWindow());
    return form.edit(id);
}
template <typename Form> bool openEventRecord(const Value& id, const QString& action) {
    Form form(QApplication::activeWindow());
    return form.open(id, action);
}

} // namespace tdc
