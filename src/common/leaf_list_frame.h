#pragma once
// The list of a leaf on the main form: it loads in the main form's context (the account set, the
// dates, the main-flow filter) and publishes its export and print to the main form's tool bar.
// The families' lists add their columns, their calls and their dialogs.

#include "common/base_list_frame.h"
#include "common/frame_context.h"

#include <QHash>
#include <optional>

namespace tdc {

class LeafListFrame : public TBaseListFrame {
    Q_OBJECT
    Q_PROPERTY(QObject* acExcel READ acExcel)
    Q_PROPERTY(QObject* acPrint READ acPrint)
public:
    QObject* acExcel() const { return actExcel; }
    QObject* acPrint() const { return actPrint; }
    TGetParamsEvent OnGetParams;

    // The account set and main-flow link of the last load: the add, edit and view calls use them.
    QString ztbh() const { return ztbh_; }
    int linkId() const { return linkId_; }

    DataSet* ADODataSet1;
    Action* actExcel;
    Action* actPrint;

protected:
    // How the list goes out: the stem of its export and print titles, the captions and the print
    // image of the two actions; `oneDayShortTitle`: an export of one day is titled by that day.
    struct Output {
        const char* stem;
        const char* excelCaption = "导出";
        const char* printCaption = "打印";
        int printImage = 18;
        bool oneDayShortTitle = false;
    };
    LeafListFrame(QWidget* owner, const Output& output);

    // The main form's context for a load: its text and its values; nothing when the main form
    // gives none. The account set of the context is kept; a context that cannot be read keeps the
    // one before.
    struct Context {
        QString text;
        QHash<QString, QString> values;
    };
    std::optional<Context> readContext();

    QString ztbh_;
    int linkId_ = 0;
};

} // namespace tdc
