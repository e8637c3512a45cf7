#pragma once
// The list frame that every wealth-product leaf stands on, trades and equity events alike: the
// columns, the context of the last load, export, print, copy and delete. The families' frames
// add what differs (the add routine, the copy's main flow, what a load shows).

#include "common/column_spec.h"
#include "common/leaf_list_frame.h"

#include <span>

namespace tdc {

class CopyToMenu;

// What a wealth-product list is described by.
struct LccpListKind {
    const char* stem; // export and print titles
    const char* listMethod;
    const char* listCaption; // the caption of a failed load
    const char* deleteMethod;
    const char* deleteKey; // the attribute that carries the key to the delete method
    const char* lookField;
    std::span<const ColumnSpec> columns;
    const char* deleteQuestion;
    const char* deleteCaption;
    bool (*edit)(const Value& id);
    bool (*open)(const Value& id, const QString& action);
};

class LccpListFrame : public LeafListFrame {
    Q_OBJECT
    Q_PROPERTY(QObject* actCpy READ actCpy)
public:
    QObject* actCpy() const { return actCopy; }

    Action* actCopy;
    // The 复制到 entry of the lists that copy to a grouped account set; null elsewhere.
    CopyToMenu* copyTo = nullptr;

protected:
    // `oneDayShortTitle`: an export of a one-day range is titled by that day alone.
    LccpListFrame(const LccpListKind& list, QWidget* owner, bool oneDayShortTitle = false);

    virtual bool addRecord(Value& id) = 0;
    virtual void copyRecord(const Value& id) = 0;
    // The records of a load, before the grid shows them.
    virtual void received(RecordSet&) {}
    // After the grid shows a load.
    virtual void shown() {}

private:
    DataSet* load(DataSet* current);
    bool deleteRecord(const NodeId& nodeId);

    const LccpListKind& list_;
};

} // namespace tdc
