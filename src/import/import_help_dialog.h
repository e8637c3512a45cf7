#pragma once
// The import help: what each interface file looks like, for the operator and the channel side.

#include "common/base_dialog.h"

class QTextEdit;

namespace tdc {

// TTdlzqkvInterfaceFrm (通道产品一体化导入说明): read-only, selectable text; 关闭 closes it.
class TTdlzqkvInterfaceFrm : public TBaseDialogForm {
    Q_OBJECT
public:
    explicit TTdlzqkvInterfaceFrm(QWidget* parent = nullptr);
    QTextEdit* RichEdit1;
};

// Shows the help modally; true only when closed with OK, which it does not offer.
bool ShowImportHelp();

} // namespace tdc
