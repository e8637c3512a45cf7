/*
 * Builds a list page from an LccpListKind descriptor, taking texts, columns and server methods
 * from it. A refresh reads the page context, calls the list method, passes the records to
 * received(), puts them in the data set and ends with shown(). Edit and open go to the
 * descriptor's function pointers, while add and copy go to the derived frame's virtual methods.
 */
#include "lccp_list_frame.h"

#include "common/pub_utils.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"

#include <QMenu>

namespace tdc {

// The descriptor is kept by reference and read again by the callbacks below, so it has to outlive
// the frame.
LccpListFrame::LccpListFrame(const LccpListKind& list, QWidget* owner, bool oneDayShortTitle)
    : LeafListFrame(owner, {list.stem, "导出", "打印", 18, oneDayShortTitle}), list_(list) {
    applyColumns(DBGridEh1, list.columns);
    DBGridEh1->setFrozenColumns(3);
    fillColumnDictionary(QStringLiteral("l_ztbh"), QStringLiteral("用户账套"));
    fillColumnDictionary(QStringLiteral("l_sclb"), QStringLiteral("交易市场"), false);
    // A list without this column yields null, and the centring is skipped.
    if (GridColumn* market = FindColumn(QStringLiteral("l_sclb"), false))
        market->setAlignment(Qt::AlignCenter);
    fillColumnDictionary(QStringLiteral("l_tzlx"), QStringLiteral("投资类型"));
    fillColumnDictionary(QStringLiteral("vc_llr"), QStringLiteral("用户列表"));
    setLookField(QString::fromLatin1(list.lookField));
    OnRefresh = [this](DataSet* current) { return load(current); };
    // nodeId is overwritten even when addRecord() returns false, so the returned bool tells
    // whether the key counts.
    OnAddNode = [this](NodeId& nodeId) {
        Value id;
        const bool saved = addRecord(id);
        nodeId = NodeId(id);
        return saved;
    };
    OnEditNode = [this](const NodeId& nodeId) { return list_.edit(nodeId.value()); };
    OnDelNode = [this](const NodeId& nodeId) { return deleteRecord(nodeId); };
    setOnOpenNode([this](const NodeId& nodeId) { return list_.open(nodeId.value(), QStringLiteral("CK")); });
    actCopy = new Action(QStringLiteral("actCopy"), QStringLiteral("复制"), this);
    actCopy->setOnExecute([this] {
        const NodeId nodeId = GetCurrentNodeID();
        if (nodeId.isNull()) return;
        copyRecord(nodeId.value());
        // The list shows what the copy left, saved or not, and stays on the source record.
        Refresh();
    });
    actCopy->setOnUpdate([this](Action* action) { action->setEnabled(!GetCurrentNodeID().isNull()); });
    registerAction(actCopy);
    // Export, print and close sit on the main form's tool bar; hidden menu items would add nothing.
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actCopy);
}

DataSet* LccpListFrame::load(DataSet* current) {
    // Without a context the data set passed in goes back untouched and the server is not called.
    const auto context = readContext();
    if (!context) return current;
    // Empty context values keep the linkId_ of an earlier load.
    if (!context->values.isEmpty()) linkId_ = context->values.value(QStringLiteral("lzqkvglbh")).toInt();
    // The context goes as it came: its ywlb tells apart the leaves that share a list.
    const CallResult result = invoke(QString::fromLatin1(list_.listMethod), context->text,
                                     QString::fromUtf8(list_.listCaption), MsgError);
    if (!result.ok() || !result.records) return ADODataSet1;
    // received() gets the records by reference before the data set takes them, so changes it makes
    // there reach the grid.
    received(*result.records);
    ADODataSet1->setRecordSet(result.records);
    for (const ColumnSpec& column : list_.columns)
        if (*column.format)
            ADODataSet1->setDisplayFormat(QString::fromUtf8(column.field), QString::fromUtf8(column.format));
    shown();
    return ADODataSet1;
}

bool LccpListFrame::deleteRecord(const NodeId& nodeId) {
    if (msgBox(QString::fromUtf8(list_.deleteQuestion), QStringLiteral("确认删除"), MsgQuestionCancelDefault)
        != IdOk)
        return false;
    // Reached only after an explicit OK; another answer returns false with nothing sent.
    return send(QString::fromLatin1(list_.deleteMethod),
                Xml(QStringLiteral("Params")).set(QString::fromLatin1(list_.deleteKey), int(nodeId.toInt())),
                QString::fromUtf8(list_.deleteCaption), MsgError)
        .ok();
}

} // namespace tdc
