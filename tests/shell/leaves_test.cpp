// Every leaf of the tree through the operator's day: add, view, edit unchanged, delete, driven
// through the main form's toolbar against the gateway. One row of the table per leaf.

#include "channel/ta_dialogs.h"
#include "common/base_list_frame.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "shell/main_form.h"
#include "support/module_fixture.h"
#include "support/printers.h"

#include <QPushButton>
#include <QToolButton>

using namespace tdc;
using namespace tdc::test;

namespace {

struct Leaf {
    const char* caption;
    const char* itemMethod;        // reads one record back by its key
    void (*fill)(QDialog* dialog); // what the operator types into a new record
};

void fillSubscription(QDialog* dialog) {
    child<AmountEdit>(dialog, "edtSGJE")->setValue(Decimal(800000));
    child<AmountEdit>(dialog, "edtSGSL")->setValue(Decimal(780000));
}

void fillRedemption(QDialog* dialog) {
    auto* form = static_cast<TTARedeemForm*>(dialog);
    form->linkId = 2; // a main flow of the demo, picked as the picker would
    form->showDetailCode();
    form->edtSHSL->setValue(Decimal(1000));
    form->edtSHJE->setValue(Decimal(1020));
}

void fillDividend(QDialog* dialog) {
    auto* form = static_cast<TTABonusForm*>(dialog);
    form->linkId = 2;
    form->edtFHJE->setValue(Decimal(300));
    form->edtPXJE->setValue(Decimal(300));
}

const Leaf Leaves[] = {
    {"资金参与主流水", "TASgsh_Item", fillSubscription},
    {"资金参与退出", "TASgsh_Item", fillRedemption},
    {"收益提取", "TAFH_Item", fillDividend},
};

class LeavesTest : public ModuleTest {
protected:
    QStringList itemText(const char* method, const NodeId& id) {
        const CallResult item =
            query(QString::fromLatin1(method), Xml(QStringLiteral("Param")).set(u"id", id.value()));
        QStringList text;
        if (item.rowCount() == 0) return text;
        for (int f = 0; f < item.records->fieldCount(); ++f)
            text << item.records->field(f).name + u'=' + item.records->value(0, f).toString();
        return text;
    }
};

TEST_F(LeavesTest, EveryLeafAddsViewsEditsAndDeletesThroughTheToolbar) {
    TTdcpyth form;
    form.InitTree();
    form.show();
    form.cbZT->setValue(QStringLiteral("1"));
    for (const Leaf& leaf : Leaves) {
        SCOPED_TRACE(leaf.caption);
        clearMessages();
        form.selectNode(form.nodeOf(QString::fromUtf8(leaf.caption)));
        TBaseListFrame* frame = form.selectedNode()->Frame;
        ASSERT_NE(frame, nullptr);
        const int before = frame->dataSet()->recordCount();

        onNextDialog([&leaf](QDialog* dialog) {
            leaf.fill(dialog);
            child<QPushButton>(dialog, "BBtnOK")->click();
            if (dialog->isVisible()) dialog->reject();
        });
        form.btnAdd->click();
        ASSERT_EQ(frame->dataSet()->recordCount(), before + 1) << lastMessage();
        const NodeId added = frame->GetCurrentNodeID();
        const QStringList stored = itemText(leaf.itemMethod, added);
        ASSERT_FALSE(stored.isEmpty());

        onNextDialog([](QDialog* dialog) {
            EXPECT_TRUE(dialog->windowTitle().endsWith(u"_查看")) << dialog->windowTitle();
            EXPECT_TRUE(child<QPushButton>(dialog, "BBtnOK")->isHidden());
            dialog->reject();
        });
        form.btnView->click();

        onNextDialog([](QDialog* dialog) {
            EXPECT_TRUE(dialog->windowTitle().endsWith(u"_编辑")) << dialog->windowTitle();
            child<QPushButton>(dialog, "BBtnOK")->click();
            if (dialog->isVisible()) dialog->reject();
        });
        form.btnEdit->click();
        EXPECT_EQ(itemText(leaf.itemMethod, added), stored); // saved unchanged: the same record

        form.btnDel->click();
        EXPECT_TRUE(itemText(leaf.itemMethod, added).isEmpty()) << lastMessage();
        EXPECT_EQ(frame->dataSet()->recordCount(), before);
    }
}

} // namespace
