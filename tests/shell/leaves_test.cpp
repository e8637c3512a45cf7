// Every leaf of the tree through the operator's day: add, view, edit unchanged, delete, driven
// through the main form's toolbar (or a project's own buttons) against the gateway.

#include "common/base_list_frame.h"
#include "shell/leaves.h"
#include "shell/main_form.h"
#include "support/printers.h"

#include <QPushButton>
#include <QToolButton>

using namespace tdc;
using namespace tdc::test;

namespace {

class LeavesTest : public LeafTest {};

TEST_F(LeavesTest, EveryLeafAddsViewsEditsAndDeletesThroughTheToolbar) {
    TTdcpyth form;
    form.InitTree();
    form.show();
    for (const Leaf& leaf : leaves()) {
        SCOPED_TRACE(leaf.caption);
        clearMessages();
        const OpenLeaf leafOpen = open(form, leaf);
        TBaseListFrame* frame = leafOpen.frame;
        ASSERT_NE(frame, nullptr);
        const int before = frame->dataSet()->recordCount();
        QList<NodeId> listed;
        for (int row = 0; row < before; ++row)
            listed << frame->nodeIdAt(row);

        onNextDialog([&leaf](QDialog* dialog) {
            leaf.fill(dialog);
            child<QPushButton>(dialog, leaf.okButton)->click();
            if (dialog->isVisible()) dialog->reject();
        });
        startAdd(leafOpen, leaf);
        ASSERT_EQ(frame->dataSet()->recordCount(), before + 1) << lastMessage();
        NodeId added;
        for (int row = 0; row <= before; ++row)
            if (!listed.contains(frame->nodeIdAt(row))) added = frame->nodeIdAt(row);
        ASSERT_FALSE(added.isNull());
        if (leaf.staysOnCurrent) { // the operator moves to it himself
            ASSERT_TRUE(frame->dataSet()->locate(frame->keyFields(), added.values));
        }
        EXPECT_EQ(frame->GetCurrentNodeID(), added);
        const QStringList stored = itemText(leaf, added);
        ASSERT_FALSE(stored.isEmpty());

        onNextDialog([](QDialog* dialog) {
            EXPECT_TRUE(dialog->windowTitle().endsWith(u"_查看")) << dialog->windowTitle();
            EXPECT_TRUE(child<QPushButton>(dialog, "BBtnOK")->isHidden());
            dialog->reject();
        });
        leafOpen.view->click();

        onNextDialog([&leaf](QDialog* dialog) {
            EXPECT_TRUE(dialog->windowTitle().endsWith(QString::fromUtf8(leaf.editCaption)))
                << dialog->windowTitle();
            child<QPushButton>(dialog, "BBtnOK")->click();
            if (dialog->isVisible()) dialog->reject();
        });
        leafOpen.edit->click();
        EXPECT_EQ(itemText(leaf, added), stored); // saved unchanged: the same record

        leafOpen.del->click();
        EXPECT_TRUE(itemText(leaf, added).isEmpty()) << lastMessage();
        EXPECT_EQ(frame->dataSet()->recordCount(), before);
    }
}

} // namespace
