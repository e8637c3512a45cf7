#pragma once
// The dialogs of the direct fund receipts and payments: the choice of fee subjects from which
// records are generated, and the record itself, of which only the amount can change.

#include "common/base_dialog.h"
#include "common/base_list_frame.h"
#include "common/field_binding.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tdc {

class AmountEdit;
class BookCombo;
class DatePicker;
class TickAll;
class ValueCombo;

// TRczjsf_ZjzjsfSetForm (直接资金收付): one record.
class TRczjsf_ZjzjsfSetForm : public TBaseDialogForm {
    Q_OBJECT
public:
    explicit TRczjsf_ZjzjsfSetForm(QWidget* parent = nullptr);

    QToolButton* btnzls;
    BookCombo* cbZT;
    DatePicker* dtprq;
    ValueCombo* cbbFYLB;
    QLineEdit* edtjfkm;
    QLineEdit* edtDfkm;
    QLineEdit* edtZY;
    AmountEdit* edtJe;

    NodeId key;
    QString ztbhText, dateText, recordType;
    int linkId = 0;

    // One row per field: what loads, what the edit sends and the view lock.
    std::vector<Binding> fields();
    bool load();
    void btnzlsClick();
    void BtnOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillCategories();
};

// TRczjsf_ZjzjsfAddForm (费用记录选择): fee subjects to generate receipts from.
class TRczjsf_ZjzjsfAddForm : public TBaseDialogForm {
    Q_OBJECT
public:
    explicit TRczjsf_ZjzjsfAddForm(QWidget* parent = nullptr);
    ~TRczjsf_ZjzjsfAddForm() override;

    QCheckBox* CheckBox1;
    ValueCombo* cbbPosType;
    ValueCombo* cbSFLB;
    QLineEdit* edtCodePos;
    QToolButton* btnzls;
    BookCombo* cbzt;
    TBaseListFrame* ListFrame1;
    DataSet* ADODS_bjz;
    QPushButton* BtnOk;
    QPushButton* btnClose;

    QString voucherDate, sourceType;
    int linkId = 0;

    void loadSubjects();
    void loadCategories();
    void cbbPosTypeChange();
    // Shows only the rows whose field holds the text (a category is matched whole); every
    // tick is cleared first.
    void applyFilter(const QString& text, const QString& field);
    void amountStored(int row);
    // A typed amount outlives the filter: it goes back into the full list too.
    void keepAmount(int row);
    void btnzlsClick();
    void BtnOkClick();
    TickAll& ticks() { return *ticks_; }

private:
    RecordSetPtr all_; // every fee subject, whatever the filter shows
    std::unique_ptr<TickAll> ticks_;
    bool storing_ = false;
};

// Entry routines. The add is true when records were created; the record dialog when its amount
// was saved.
bool AddRczjsfZjzjsf(const QString& ztbh, const QString& pzrq, NodeId& nodeId, const QString& ywlb,
                     int flowId);
bool OpenRczjsfZjzjsf(const NodeId& nodeId, bool viewOnly, const QString& ywlb);

} // namespace tdc
