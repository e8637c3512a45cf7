#pragma once
// Export and print of the leaf lists: the workbook's title names the list, the account set and
// the date range of the context.

#include "common/frame_context.h"

#include <QDate>
#include <QString>

namespace tdc {

class TBaseListFrame;

// stem_ztbh_name_[yyyy-mm-dd_yyyy-mm-dd], or stem[yyyy-mm-dd_yyyy-mm-dd] without a name.
// With `oneDayShort`, a range of one day shows that day alone: [yyyy-mm-dd].
QString listTitle(const QString& stem, const QString& ztbh, const QString& name, QDate begin, QDate end,
                  bool oneDayShort = false);
// Asks the context, looks up the account set's name ("获取指定账套的账套名称"), exports the grid.
void exportLeafList(TBaseListFrame* frame, const TGetParamsEvent& onGetParams, const QString& stem,
                    bool oneDayShort = false);
// Print preview of the grid under the list's stem.
void printLeafList(TBaseListFrame* frame, const QString& stem);

} // namespace tdc
