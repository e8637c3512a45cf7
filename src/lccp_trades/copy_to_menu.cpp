/*
 * Keeps a submenu of a list's popup menu in step with the record's account set. An event filter
 * catches the right press in the grid, before the popup opens, and asks the server whether the set
 * is a group member or has subordinates. The answer decides between one target, several targets or
 * no submenu at all. A chosen target goes to the callback given at construction, which does the
 * copying.
 */
#include "copy_to_menu.h"

#include "common/base_list_frame.h"
#include "platform/gateway_client.h"

#include <QMenu>
#include <QMouseEvent>

namespace tdc {

namespace {

// The count in field C of a successful reply; a failure shows why and counts as none.
int groupCount(const QString& method, const Xml& params, const QString& caption) {
    const CallResult result = invoke(method, params, caption, MsgError);
    return result.ok() ? int(result.first(u"C").toInt()) : 0;
}

} // namespace

CopyToMenu::CopyToMenu(TBaseListFrame* frame, std::function<void(int)> copy)
    : QObject(frame), frame_(frame), copy_(std::move(copy)) {
    // Qt delivers a scroll area's mouse events to its viewport, so a filter on the grid itself
    // would miss the press.
    frame->DBGridEh1->viewport()->installEventFilter(this);
}

bool CopyToMenu::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        DBGridEh1MouseDown();
    return false; // the grid's own popup menu follows the press
}

void CopyToMenu::removeEntry() {
    // Safe to call with no entry present. The action leaves the menu at once, while the QMenu
    // itself is deleted later from the event loop.
    if (!entry_) return;
    frame_->PopupMenu1->removeAction(entry_->menuAction());
    entry_->deleteLater();
    entry_ = nullptr;
}

void CopyToMenu::addEntry(const RecordSet& targets) {
    entry_ = new QMenu(QStringLiteral("复制到"), frame_->PopupMenu1);
    entry_->setObjectName(QStringLiteral("NacCopy2"));
    entry_->setIcon(QIcon(QStringLiteral(":/icons/copy.svg")));
    for (int row = 0; row < targets.rowCount(); ++row) {
        const QString name = targets.value(row, u"VC_NAME").toString();
        const int target = int(targets.value(row, u"L_ID").toInt());
        QAction* item = entry_->addAction(name);
        item->setToolTip(name);
        item->setData(target);
        // target is captured by value, since the loop variable is gone when the user clicks.
        connect(item, &QAction::triggered, this, [this, target] { copy_(target); });
    }
    // Right after 查找, or at the end.
    const QList<QAction*> items = frame_->PopupMenu1->actions();
    const qsizetype find = items.indexOf(frame_->NacFind);
    // A null before makes insertMenu append, which covers both a missing NacFind and one in last
    // place.
    QAction* before = find >= 0 && find + 1 < items.size() ? items[find + 1] : nullptr;
    frame_->PopupMenu1->insertMenu(before, entry_);
}

void CopyToMenu::DBGridEh1MouseDown() {
    DataSet* data = frame_->dataSet();
    if (!data || data->isEmpty()) {
        removeEntry();
        return;
    }
    const Xml params = Xml(QStringLiteral("param")).set(u"ztbh", int(data->fieldValue(u"l_ztbh").toInt()));
    const int members =
        groupCount(QStringLiteral("BondSale_sffz_count"), params, QStringLiteral("查询账套是否为分组账套"));
    // Membership wins: subordinates are counted only when the set is no member. A failed count
    // reads as 0, so two failures end in the last branch and remove the entry.
    const int subordinates = members > 0 ? 0
                                         : groupCount(QStringLiteral("BondSale_fzzt_count"), params,
                                                      QStringLiteral("查询账套是否有分组下级账套"));
    if (members > 0) {
        const CallResult parent =
            invoke(QStringLiteral("BondSale_sffz"), params, QStringLiteral("获取父账套信息"), MsgWarning);
        // Returns before removeEntry, so a failed call leaves the previous entry standing.
        if (!parent.ok()) return;
        removeEntry();
        if (parent.rowCount() > 0) {
            // A member copies to its parent only: the first row.
            RecordSet first(parent.records->fields());
            first.appendRow();
            for (int field = 0; field < first.fieldCount(); ++field)
                first.setValue(0, field, parent.records->value(0, field));
            addEntry(first);
        }
    } else if (subordinates > 0) {
        // Silent on failure: the menu keeps what it offered, and nothing has been changed.
        const Reply reply = gateway::call(QStringLiteral("BondSale_fzzt"), params.text());
        const auto children = reply.failed() ? nullptr : reply.records();
        if (!children) return;
        removeEntry();
        if (children->rowCount() > 0) addEntry(*children);
    } else {
        removeEntry();
    }
}

} // namespace tdc
