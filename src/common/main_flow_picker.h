#pragma once
// The main-flow pickers (选择资金参与主流水). Every record of the channel product links to one
// capital-participation main flow; these list the flows of an account set and let the operator
// choose one: the dialogs' picker (which can also just show a record's flow) and the main form's
// chooser over a date range.

#include "common/base_dialog.h"

class QToolButton;

namespace tdc {

class BookCombo;
class DataSet;
class DatePicker;
class TBaseListFrame;

struct MainFlowChoice {
    QString ztbh;
    int flowId = 0;
};

// The capital-participation main flow columns, shared by the main-flow list and the pickers.
void addMainFlowColumns(TBaseListFrame* frame);
// Share columns follow the account set's share decimals.
void setMainFlowFormats(DataSet* dataSet, int shareDecimals);

class MainFlowPicker : public TBaseDialogForm {
    Q_OBJECT
public:
    enum class Mode { Select, View };
    // The two forms differ in what they return and in one blank of their list parameter.
    enum class Variant { DialogPicker, MainFormChooser };

    MainFlowPicker(Variant variant, QWidget* parent = nullptr);

    void LoadList();
    void cbZTChange();
    void BtnOkClick();

    QString ztbhText;
    int chosenFlowId = 0;
    Mode mode = Mode::Select;
    int viewFlowId = 0;

    QWidget* Panel4;
    BookCombo* cbZT;
    DatePicker* dtpBegin;
    DatePicker* dtpEnd;
    TBaseListFrame* frmSelect;
    QPushButton* BtnOk;
    QPushButton* btnClose;
    DataSet* ds1;

private:
    Variant variant_;
};

// The small button of a dialog's header that opens the picker (btnzls); it takes no tab stop.
QToolButton* mainFlowButton(QWidget* parent);

// The dialogs' picker. True only after OK; `selection` then holds the chosen row's account set
// and flow id. In view mode only flow `flowId` is shown and the result is always false.
bool SelectZjcyzlsxj(const QString& ztbh, const QString& dateText, MainFlowChoice& selection, int flowId,
                     bool selectMode);
// The main form's chooser: the chosen flow id after OK, `currentId` after Cancel.
int SelectZjcyzls(const QString& ztbh, const QString& beginDate, const QString& endDate, int currentId);

} // namespace tdc
