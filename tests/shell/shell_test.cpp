// The module as a host sees it, and the main form's context, tree and toolbar rules.

#include "channel/ta_frames.h"
#include "loans_leasing/project_frame.h"
#include "platform/action.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "shell/business_tree.h"
#include "shell/main_form.h"
#include "support/module_fixture.h"
#include "support/printers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLibrary>
#include <QToolButton>
#include <QTreeView>

using namespace tdc;
using namespace tdc::test;

namespace {

// Drives the module's main form as its host and its user would, through the exported entry, the
// tree, the account-set box and the toolbar. A test gets a form, calls InitTree, picks an account
// set or a leaf where its case needs one, then reads the buttons, the selected node's frame and
// the calls the fixture recorded. The order matters: the tree is empty until InitTree, and a
// leaf's frame is reached by selecting its node. Where clearCalls is used, the calls found
// afterwards come from the step under test alone.
class ShellTest : public ModuleTest {};

TEST_F(ShellTest, TheExportGivesAFormWhoseTreeOnlyInitTreeBuilds) {
    QLibrary module(QStringLiteral(TDC_BIN_DIR "/libtdcpyth.so"));
    // Nothing checks this cast, so ModuleEntry has to agree with the exported function's real
    // signature; the symbol is looked up by its exact name.
    auto entry = reinterpret_cast<ModuleEntry>(module.resolve("tdcplzqkv"));
    ASSERT_NE(entry, nullptr) << module.errorString().toStdString();
    // Starts at a value other than 0, so that the 0 expected below proves the entry wrote its
    // result.
    int result = 42;
    std::unique_ptr<QWidget> form(entry(u"ignored", 7, &result));
    EXPECT_EQ(result, 0);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isVisible());
    // The cast gives null unless the form's class declares the interface to Qt's meta-object
    // system, so this also tests that declaration.
    auto* moduleForm = qobject_cast<IModuleForm*>(form.get());
    ASSERT_NE(moduleForm, nullptr);
    auto* tree = form->findChild<QTreeView*>(QStringLiteral("tvYwlb"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->model()->rowCount(), 0);
    EXPECT_EQ(moduleForm->GetNavPanel()->objectName(), QStringLiteral("Panel1"));
    moduleForm->InitTree();
    EXPECT_EQ(tree->currentIndex().data().toString(), QStringLiteral("资金参与主流水"));
    EXPECT_EQ(entry(u"", 0, nullptr) != nullptr, true); // a null result pointer is allowed
}

TEST_F(ShellTest, InitTreeSelectsTheMainFlowsAndLoadsThemOnce) {
    TTdcpyth form;
    form.InitTree();
    TYwlbNode* node = form.selectedNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(), QStringLiteral("资金参与主流水"));
    ASSERT_NE(node->Frame, nullptr);
    // Building the tree and selecting its first node must load the list once between them; a
    // second load would make this 2.
    EXPECT_EQ(callsOf(QStringLiteral("TASgsh_List")).size(), 1u);
    // This form is never shown, so isVisible would be false for every button; isHidden tells
    // whether the button itself was hidden.
    EXPECT_TRUE(form.btnzls->isHidden());
    EXPECT_TRUE(form.btnCopy->isHidden());
}

TEST_F(ShellTest, ContextParametersFollowTheAccountSetAndTheMainFlowFilter) {
    TTdcpyth form;
    form.InitTree();
    QString params;
    ASSERT_TRUE(form.GetFrameParams(params));
    // No account set has been chosen yet, and the context then carries -1 rather than an empty
    // value.
    EXPECT_TRUE(params.contains(u"ztbh=\"-1\"")) << params.toStdString();
    EXPECT_TRUE(params.contains(u"lzqkvglbh=\"0\"")) << params.toStdString();
    EXPECT_TRUE(params.contains(u"begin=\"20261228\""));

    form.selectNode(form.nodeOf(QStringLiteral("资金参与退出")));
    form.show();
    form.chk1->setChecked(true);
    // Emptied so that whatever is found below was written by the second call and not left from the
    // first.
    params.clear();
    form.GetFrameParams(params);
    // With the box ticked the filter becomes -9999, where the main-flow node above gave 0.
    EXPECT_TRUE(params.contains(u"lzqkvglbh=\"-9999\"")) << params.toStdString();
    EXPECT_TRUE(params.contains(u"ywlb=\"2\""));
}

TEST_F(ShellTest, TheAccountSetMessageSelectsASetAndReloads) {
    TTdcpyth form;
    form.InitTree();
    clearCalls();
    // The first number decides whether the form listens: 1 is ignored although a set number
    // follows it, while 9999 below selects the set.
    AccountSetMessage other(1, 2);
    // sendEvent delivers before it returns and leaves the event with its sender, so a local object
    // will do and the effect can be checked on the next line.
    QApplication::sendEvent(&form, &other);
    EXPECT_EQ(form.cbZT->value(), QString());
    AccountSetMessage message(9999, 1);
    QApplication::sendEvent(&form, &message);
    EXPECT_EQ(form.cbZT->value(), QStringLiteral("1"));
    ASSERT_FALSE(callsOf(QStringLiteral("TASgsh_List")).empty());
    EXPECT_TRUE(callsOf(QStringLiteral("TASgsh_List")).back().params.contains(u"ztbh=\"1\""));
    TYwlbNode* node = form.selectedNode();
    EXPECT_GT(node->Frame->dataSet()->recordCount(), 0);
    EXPECT_TRUE(form.btnEdit->isEnabled());
    EXPECT_TRUE(form.btnExcel->isEnabled());
}

TEST_F(ShellTest, AnOperatorWithoutRightsCannotAddOrEdit) {
    // The operator is switched before the form is built, so that the form and its tree come up
    // under these rights.
    useOperator("2");
    TTdcpyth form;
    form.InitTree();
    form.cbZT->setValue(QStringLiteral("1")); // set 1: verify only
    EXPECT_FALSE(form.btnAdd->isEnabled());
    EXPECT_FALSE(form.btnEdit->isEnabled());
    EXPECT_FALSE(form.btnDel->isEnabled());
}

TEST_F(ShellTest, TheFeeLeavesBindCopyTheNewMenuAndVerification) {
    TTdcpyth form;
    form.InitTree();
    form.cbZT->setValue(QStringLiteral("1"));
    form.selectNode(form.nodeOf(QStringLiteral("费用计提")));
    form.show();
    TBaseListFrame* fees = form.selectedNode()->Frame;
    ASSERT_NE(fees, nullptr);
    EXPECT_FALSE(form.btnCopy->isHidden());
    EXPECT_NE(form.btnAdd->menu(), nullptr);
    // Moving the dataset's current record is enough to switch the buttons; no click or reload
    // comes between this and the checks.
    ASSERT_TRUE(fees->dataSet()->locate({QStringLiteral("L_BH")}, {Value(2)})); // unverified
    EXPECT_TRUE(form.btnVerify->isEnabled());
    EXPECT_FALSE(form.btnUnVerify->isEnabled());
    EXPECT_TRUE(form.btnEdit->isEnabled());
    ASSERT_TRUE(fees->dataSet()->locate({QStringLiteral("L_BH")}, {Value(1)})); // verified
    EXPECT_FALSE(form.btnVerify->isEnabled());
    EXPECT_TRUE(form.btnUnVerify->isEnabled());
    EXPECT_FALSE(form.btnEdit->isEnabled());

    // Leaving the fee leaf has to take its copy button away again.
    form.selectNode(form.nodeOf(QStringLiteral("资金收付")));
    ASSERT_NE(form.selectedNode()->Frame, nullptr);
    EXPECT_TRUE(form.btnCopy->isHidden());
    EXPECT_GT(form.selectedNode()->Frame->dataSet()->recordCount(), 0);
}

// The toolbar finds a frame's optional actions by name: a name misspelt on either side would leave
// a button silently unbound. Every list frame of the tree publishes its export and print; the
// wealth-product and fee frames their copy; only the fee frame the two entries of 新建; none an
// import of its own.
TEST_F(ShellTest, EveryFramePublishesTheActionsTheToolbarLooksFor) {
    TTdcpyth form;
    form.InitTree();
    form.cbZT->setValue(QStringLiteral("1"));
    int frames = 0;
    for (const TreeLeaf& leaf : businessTree()) {
        // A leaf that creates no frame has no actions to publish and is not counted.
        if (!leaf.create) continue;
        form.selectNode(form.nodeOf(QString::fromUtf8(leaf.caption)));
        TBaseListFrame* frame = form.selectedNode()->Frame;
        ASSERT_NE(frame, nullptr) << leaf.caption;
        ++frames;
        // A leaf numbered 1908 is expected to publish a copy but neither add entry; leaf 4
        // publishes all three.
        const bool wealthProduct = leaf.ywlb >= 1900, fees = leaf.ywlb == 4;
        for (const char* name : published::all) {
            const bool expected = name == published::Excel || name == published::Print
                                  || (name == published::Copy && (wealthProduct || fees))
                                  || ((name == published::Add1 || name == published::Add2) && fees);
            // A property the frame does not have reads as an invalid variant, which turns into a
            // null pointer here, so an absent action is compared and not dereferenced.
            auto* action = qobject_cast<Action*>(frame->property(name).value<QObject*>());
            EXPECT_EQ(action != nullptr, expected) << leaf.caption << " " << name;
        }
    }
    // The exact number catches a leaf that loses its frame, which the loop would otherwise skip
    // without a word.
    EXPECT_EQ(frames, 19);
}

TEST_F(ShellTest, ProjectLeavesShareTheirFamilysFrameAndFollowTheContext) {
    TTdcpyth form;
    form.InitTree();
    form.cbZT->setValue(QStringLiteral("1"));
    form.selectNode(form.nodeOf(QStringLiteral("贷款")));
    auto* loans = form.findChild<TqvLoansFfFrame*>();
    ASSERT_NE(loans, nullptr);
    EXPECT_EQ(loans->adolist->recordCount(), 1);
    form.selectNode(form.nodeOf(QStringLiteral("委托贷款")));
    // The second leaf must reuse the frame of the first, which is also why the pointer taken above
    // is still read below.
    EXPECT_EQ(form.findChildren<TqvLoansFfFrame*>().size(), 1);
    EXPECT_EQ(loans->masterTitle(), QStringLiteral("项目投资业务－委托贷款"));
    EXPECT_EQ(loans->adolist->fieldValue(u"l_id").toString(), QStringLiteral("103"));
    clearCalls();
    form.cbZT->setValue(QStringLiteral("2")); // a context change reloads both lists
    ASSERT_FALSE(callsOf(QStringLiteral("LoansFf_List_Yth")).empty());
    EXPECT_TRUE(callsOf(QStringLiteral("LoansFf_List_Yth")).back().params.contains(u"ztbh=\"2\""));
    // The second set holds no loans, yet the detail list must be asked for again, or it would go
    // on showing rows of the former contract.
    EXPECT_EQ(loans->adolist->recordCount(), 0);
    EXPECT_FALSE(callsOf(QStringLiteral("LoanInterestCome_List")).empty());
    form.selectNode(form.nodeOf(QStringLiteral("融资租赁")));
    EXPECT_NE(form.findChild<TqvFinancialLeasingFrame*>(), nullptr);
}

} // namespace
