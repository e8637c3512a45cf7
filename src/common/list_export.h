#pragma once
// Export and print of the leaf lists: the workbook's title and the printed page's head name the
// list, the account set and the date range of the context.

#include "common/frame_context.h"

#include <QDate>
#include <QString>

namespace tdc {

class DataGrid;
class TBaseListFrame;

// stem_ztbh_name_[yyyy-mm-dd_yyyy-mm-dd], or stem[yyyy-mm-dd_yyyy-mm-dd] without a name.
// With `oneDayShort`, a range of one day shows that day alone: [yyyy-mm-dd].
QString listTitle(const QString& stem, const QString& ztbh, const QString& name, QDate begin, QDate end,
                  bool oneDayShort = false);
// The line under a printed list's title: "账套：ztbh name　日期：begin 至 end".
QString listSubtitle(const QString& ztbh, const QString& name, QDate begin, QDate end);

// Asks the context, looks up the account set's name ("获取指定账套的账套名称"), exports the grid.
void exportLeafList(TBaseListFrame* frame, const TGetParamsEvent& onGetParams, const QString& stem,
                    bool oneDayShort = false);
// Print preview of the grid under the list's stem, its pages headed by the context's account set
// and dates.
void printLeafList(TBaseListFrame* frame, const TGetParamsEvent& onGetParams, const QString& stem);
// The same for a list that takes its context from the main form directly.
void printList(const DataGrid& grid, const QString& stem, const QString& ztbh, QDate begin, QDate end,
               QWidget* parent);

} // namespace tdc
