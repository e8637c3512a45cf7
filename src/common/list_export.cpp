/*
 * Turns a leaf list's context into a title or a page head and passes the grid on to the export or
 * the preview. Each export or print asks the callback afresh and looks up the account set's name
 * again, so nothing is cached between clicks.
 */
#include "list_export.h"

#include "common/base_list_frame.h"
#include "platform/excel_export.h"
#include "platform/gateway_client.h"
#include "platform/print_preview.h"

namespace tdc {

namespace {

struct ListContext {
    QString ztbh, name;
    QDate begin, end;
};

QString accountSetName(const QString& ztbh) {
    const CallResult result =
        invoke(QStringLiteral("GetZtmc"), Xml(QStringLiteral("param")).set(u"ztbh", ztbh),
               QStringLiteral("获取指定账套的账套名称"), MsgError);
    return result.ok() && result.rowCount() > 0 ? result.first(u"vc_name").toString() : QString();
}

// Returns nothing when the callback is absent or declines. Parameters that cannot be read count as
// an empty set of values, so the caller still goes on, with an empty ztbh.
std::optional<ListContext> readContext(const TGetParamsEvent& onGetParams) {
    QString params;
    if (!onGetParams || !onGetParams(params)) return std::nullopt;
    const auto context = readAttributes(params).value_or(QHash<QString, QString>());
    const QString ztbh = context.value(QStringLiteral("ztbh"));
    return ListContext{ztbh, accountSetName(ztbh), textToDate(context.value(QStringLiteral("begin"))),
                       textToDate(context.value(QStringLiteral("end")))};
}

QString dateText(QDate date) {
    return date.toString(u"yyyy-MM-dd");
}

} // namespace

QString listTitle(const QString& stem, const QString& ztbh, const QString& name, QDate begin, QDate end,
                  bool oneDayShort) {
    const QString dates =
        oneDayShort && begin == end ? dateText(begin) : dateText(begin) + u'_' + dateText(end);
    // Without a name the ztbh is left out too: stem S, ztbh 12 and name A give S_12_A_[dates], but
    // an empty name gives S[dates].
    if (name.isEmpty()) return stem + u'[' + dates + u']';
    return stem + u'_' + ztbh + u'_' + name + u"_[" + dates + u']';
}

QString listSubtitle(const QString& ztbh, const QString& name, QDate begin, QDate end) {
    QString set = ztbh;
    if (!name.isEmpty()) set += u'_' + name;
    // The three texts go into one arg call, which replaces all markers in a single pass, so a
    // percent sign and digit inside a name are not taken for a marker.
    return QStringLiteral("账套：%1　　日期：%2 至 %3").arg(set, dateText(begin), dateText(end));
}

void exportLeafList(TBaseListFrame* frame, const TGetParamsEvent& onGetParams, const QString& stem,
                    bool oneDayShort) {
    const auto context = readContext(onGetParams);
    if (!context) return;
    exportGrid(*frame->DBGridEh1,
               listTitle(stem, context->ztbh, context->name, context->begin, context->end, oneDayShort),
               frame->window());
}

void printLeafList(TBaseListFrame* frame, const TGetParamsEvent& onGetParams, const QString& stem) {
    const auto context = readContext(onGetParams);
    if (!context) return;
    printPreview(*frame->DBGridEh1,
                 {stem, listSubtitle(context->ztbh, context->name, context->begin, context->end)},
                 frame->window());
}

void printList(const DataGrid& grid, const QString& stem, const QString& ztbh, QDate begin, QDate end,
               QWidget* parent) {
    printPreview(grid, {stem, listSubtitle(ztbh, accountSetName(ztbh), begin, end)}, parent);
}

} // namespace tdc
