/*
 * Builds the common part of a leaf's list: its data set, its sorting and the export and print
 * actions, which work in the context that OnGetParams supplies. readContext fetches that context
 * for a load and keeps its account set.
 */
#include "common/leaf_list_frame.h"

#include "common/list_export.h"
#include "platform/action.h"
#include "platform/xml.h"

namespace tdc {

LeafListFrame::LeafListFrame(QWidget* owner, const Output& output) : TBaseListFrame(owner) {
    ADODataSet1 = new DataSet(this);
    ADODataSet1->setObjectName(QStringLiteral("ADODataSet1"));
    // The leaves sort by their column heads; the find of the base list is the pickers' own.
    setFindEnabled(false);
    acFind->setVisible(false);
    setSortEnabled(true);

    const QString stem = QString::fromUtf8(output.stem);
    actExcel = new Action(QStringLiteral("actExcel"), QString::fromUtf8(output.excelCaption), this);
    actExcel->setImageIndex(9);
    // The captures are copies because `output` is only borrowed during construction. OnGetParams
    // is read through `this` at click time, since createLeafFrame assigns it after the constructor
    // has run.
    actExcel->setOnExecute([this, stem, shortTitle = output.oneDayShortTitle] {
        exportLeafList(this, OnGetParams, stem, shortTitle);
    });
    actPrint = new Action(QStringLiteral("actPrint"), QString::fromUtf8(output.printCaption), this);
    actPrint->setImageIndex(output.printImage);
    actPrint->setOnExecute([this, stem] { printLeafList(this, OnGetParams, stem); });
    registerAction(actExcel);
    registerAction(actPrint);
}

std::optional<LeafListFrame::Context> LeafListFrame::readContext() {
    Context context;
    if (!OnGetParams || !OnGetParams(context.text)) return std::nullopt;
    if (const auto values = readAttributes(context.text)) {
        context.values = *values;
        ztbh_ = values->value(QStringLiteral("ztbh"));
    }
    return context;
}

} // namespace tdc
