#include "list_export.h"

#include "common/base_list_frame.h"
#include "platform/excel_export.h"
#include "platform/gateway_client.h"
#include "platform/print_preview.h"

namespace tdc {

QString listTitle(const QString& stem, const QString& ztbh, const QString& name, QDate begin, QDate end,
                  bool oneDayShort) {
    const QString dates = oneDayShort && begin == end
                              ? begin.toString(u"yyyy-MM-dd")
                              : begin.toString(u"yyyy-MM-dd") + u'_' + end.toString(u"yyyy-MM-dd");
    if (name.isEmpty()) return stem + u'[' + dates + u']';
    return stem + u'_' + ztbh + u'_' + name + u"_[" + dates + u']';
}

void exportLeafList(TBaseListFrame* frame, const TGetParamsEvent& onGetParams, const QString& stem,
                    bool oneDayShort) {
    QString params;
    if (!onGetParams || !onGetParams(params)) return;
    const auto context = readAttributes(params).value_or(QHash<QString, QString>());
    const QString ztbh = context.value(QStringLiteral("ztbh"));
    QString name;
    const CallResult result =
        invoke(QStringLiteral("GetZtmc"), Xml(QStringLiteral("param")).set(u"ztbh", ztbh),
               QStringLiteral("获取指定账套的账套名称"), 16);
    if (result.ok() && result.rowCount() > 0) name = result.first(u"vc_name").toString();
    const QString title = listTitle(stem, ztbh, name, textToDate(context.value(QStringLiteral("begin"))),
                                    textToDate(context.value(QStringLiteral("end"))), oneDayShort);
    exportGrid(*frame->DBGridEh1, title, frame->window());
}

void printLeafList(TBaseListFrame* frame, const QString& stem) {
    printPreview(*frame->DBGridEh1, stem, frame->window());
}

} // namespace tdc
