// The project frames and dialogs against the demo database. Set 1 holds loan 101 (3000000.00 from
// 2026-07-01, 4.35% then 4.1% on a 360-day basis) with repayment 102 of 500000.00 on 2026-09-20,
// entrusted loan 103, credit asset 104, creditor's right 105 and leasing contract 107 with its
// collection 108, all on main flow 6; the database date is 2026-12-28.

#include "common/frame_context.h"
#include "loans_leasing/detail_dialog.h"
#include "loans_leasing/leasing_dialogs.h"
#include "loans_leasing/loan_dialogs.h"
#include "loans_leasing/project_frame.h"
#include "loans_leasing/project_rates.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/value_combo.h"
#include "support/module_fixture.h"
#include "support/printers.h"
#include "support/project_test.h"
#include "support/test_application.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace tdc;
using namespace tdc::test;

namespace {

// The loans' context begins on the first of December.
class LoansTest : public ProjectTest {
protected:
    // The base fixture goes first, as the context is laid over what it prepares. Grants 15 sets
    // the four low bits, so a test that wants fewer commands lowers CurGrantFlags itself. Flow 0
    // does not narrow the lists: contract 101 on main flow 6 still shows, while -9999 shows
    // nothing.
    void SetUp() override {
        ProjectTest::SetUp();
        setContext(QStringLiteral("1"), 0, 15);
    }
    // Hides the base version and fixes its fourth argument, so a test can change the account set,
    // flow or grants without moving the start date.
    static void setContext(const QString& ztbh, int flow, int grants) {
        ProjectTest::setContext(ztbh, flow, grants, QDate(2026, 12, 1));
    }
    // The pointer belongs to owner_. Calling this again configures and reloads the same frame, so
    // earlier pointers stay usable but show the newly chosen leaf.
    TqvLoansFfFrame* loans(const char* code = "DK") {
        ShowLoansFfFrame(owner_.get(), QString::fromLatin1(code));
        return owner_->findChild<TqvLoansFfFrame*>();
    }
    TqvFinancialLeasingFrame* leasing() {
        ShowFinancialLeasingFrame(owner_.get(), QStringLiteral("RZ"));
        return owner_->findChild<TqvFinancialLeasingFrame*>();
    }
    // Reads the stored contract back through the service, so an assertion on it proves what was
    // saved and not what a dialog holds. A deleted contract gives a null value.
    Value contractField(long long id, const char* field) {
        return query(QStringLiteral("LoansFF_Item"), Xml(QStringLiteral("Param")).set(u"id", id))
            .first(QString::fromLatin1(field));
    }
    // Counts the rate rows stored under an id, which may be a new id that no contract has been
    // saved under yet.
    int rateCount(int id) {
        return int(query(QStringLiteral("Get_xmllcount"), Xml(QStringLiteral("param")).set(u"id", id))
                       .first(u"C")
                       .toInt());
    }
    // A column that is not found counts as not shown, so a false result means either hidden or
    // absent.
    static bool shown(TBaseListFrame* list, const char* field) {
        GridColumn* column = list->FindColumn(QString::fromLatin1(field), false);
        return column && column->isVisible();
    }
};

// Digits come before letters, so 009 goes on to 00A and not to 010. A Z wraps to 0 and carries to
// the left: 0ZZ becomes 100. The width never grows, so a lone Z wraps to 0 with the carry dropped.
// Lower case or a blank gives an empty result.
TEST(BusinessCode, TheSequencePartCountsInBase36DigitsFirst) {
    const struct {
        const char* from;
        const char* to;
    } cases[] = {{"000", "001"}, {"009", "00A"}, {"0Z9", "0ZA"}, {"0ZZ", "100"}, {"A9Z", "AA0"},
                 {"Z", "0"},     {"", ""},       {"00a", ""},    {"0 ", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(IncBusinessCode(QString::fromLatin1(c.from)), QString::fromLatin1(c.to)) << c.from;
    EXPECT_EQ(yearDigits(QDate(2024, 3, 1)), QStringLiteral("24"));
}

// One frame serves four business codes, told apart by titles, the detail type and the columns
// shown. The rows run on the same frame, so each one also checks that the leaf before it left
// nothing behind: vc_jkhth is hidden for ZQ and has to come back for XD.
TEST_F(LoansTest, EachLeafConfiguresTheOneFrameAndReloadsBothLists) {
    const struct {
        const char* code;
        const char* title;
        const char* detailYwlb;
        const char* amountTitle;
        bool yhs, dqrjx, jkhth, tzlx;
        const char* contract;
    } cases[] = {
        {"DK", "项目投资业务－贷款", "2113", "贷款金额", true, true, true, false, "101"},
        {"WTDK", "项目投资业务－委托贷款", "2134", "贷款金额", false, true, true, false, "103"},
        {"ZQ", "项目投资业务－债权", "2153", "债权金额", false, false, false, true, "105"},
        {"XD", "项目投资业务－信贷资产", "2123", "贷款金额", false, false, true, true, "104"},
    };
    for (const auto& c : cases) {
        // Without this, back() below could find a detail query made for an earlier leaf.
        clearCalls();
        TqvLoansFfFrame* frame = loans(c.code);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->masterTitle(), QString::fromUtf8(c.title)) << c.code;
        EXPECT_EQ(frame->detailTitle(), QString::fromUtf8(c.title) + QStringLiteral("明细"));
        EXPECT_EQ(frame->DetailYwlb, QString::fromLatin1(c.detailYwlb)) << c.code;
        EXPECT_EQ(frame->BaseListFrame1->FindColumn(QStringLiteral("en_je"), false)->title(),
                  QString::fromUtf8(c.amountTitle));
        EXPECT_EQ(shown(frame->BaseListFrame1, "en_yhs"), c.yhs) << c.code;
        EXPECT_EQ(shown(frame->BaseListFrame1, "l_dqrjx"), c.dqrjx) << c.code;
        EXPECT_EQ(shown(frame->BaseListFrame1, "vc_jkhth"), c.jkhth) << c.code;
        EXPECT_EQ(shown(frame->BaseListFrame1, "L_TZLX"), c.tzlx) << c.code;
        EXPECT_FALSE(frame->addItems[1]->isVisible()); // 还款 is for sold loans only
        ASSERT_EQ(frame->adolist->recordCount(), 1) << c.code << lastMessage();
        EXPECT_EQ(frame->adolist->fieldValue(u"l_id").toString(), QString::fromLatin1(c.contract));
        // The detail list follows the current master row: its glid is the id of the one contract
        // just listed.
        EXPECT_EQ(callsOf(QStringLiteral("LoanInterestCome_List")).back().params,
                  QStringLiteral("<Param glid=\"") + QString::fromLatin1(c.contract) + u"\"/>");
    }
    EXPECT_EQ(owner_->findChildren<TqvLoansFfFrame*>().size(), 1);
}

// With -9999 as the flow, both lists are still queried but come back empty. The detail query
// carries -9999 too, as there is no contract id to give it.
TEST_F(LoansTest, TheMainFlowFilterWithoutAFlowShowsNothing) {
    setContext(QStringLiteral("1"), -9999, 15);
    TqvLoansFfFrame* frame = loans();
    EXPECT_TRUE(callsOf(QStringLiteral("LoansFf_List_Yth")).back().params.contains(u"lzqkvglbh=\"-9999\""));
    EXPECT_EQ(frame->adolist->recordCount(), 0);
    EXPECT_EQ(callsOf(QStringLiteral("LoanInterestCome_List")).back().params,
              QStringLiteral("<Param glid=\"-9999\"/>"));
    // The calls made by the loading are dropped, so the empty list below speaks for the click
    // alone.
    clearCalls();
    frame->MCItemClick(); // no contract: nothing to add under
    EXPECT_TRUE(callsOf(QStringLiteral("LoansFF_Item")).empty());
}

// Bit 1 of the grants opens adding, editing, copying and the rates, bit 2 opens deleting. With 1
// only the last entry of the vector is false, with 2 only the last is true.
TEST_F(LoansTest, GrantsEnableTheCommands) {
    TqvLoansFfFrame* frame = loans();
    const auto enabled = [&] {
        // The command states are worked out when the frame is shown again, so a changed
        // CurGrantFlags has to be followed by this call before the actions are read.
        frame = loans(); // the grant comes with the account set, which reloads the lists
        return std::vector<bool>{
            frame->BaseListFrame1->acAdd->isEnabled(), frame->actLL->isEnabled(),
            frame->ListFrameLX->acEdit->isEnabled(),   frame->acCopy->isEnabled(),
            frame->acAddDetail->isEnabled(),           frame->ListFrameLX->acDel->isEnabled()};
    };
    EXPECT_EQ(enabled(), std::vector<bool>({true, true, true, true, true, true}));
    mainFormContext().CurGrantFlags = 1;
    EXPECT_EQ(enabled(), std::vector<bool>({true, true, true, true, true, false}));
    mainFormContext().CurGrantFlags = 2;
    EXPECT_EQ(enabled(), std::vector<bool>({false, false, false, false, false, true}));
}

// Contract 101 has two detail rows, the opening row and repayment 102. The test tries the opening
// row first, then removes the repayment, and then the opening row again, which now takes the
// contract and its rates with it. Each step depends on the rows the one before it left.
TEST_F(LoansTest, AnOpeningRowGoesOnlyWithoutFollowUpRowsAndTakesTheContract) {
    TqvLoansFfFrame* frame = loans();
    ASSERT_EQ(frame->adoDetail->recordCount(), 2);
    frame->ListFrameLX->acDel->execute(); // the opening row is current
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage(), QStringLiteral("存在对应的卖出、回款或还款记录，不能删除该记录"));
    // The refusal comes before the service is called, so no delete request may have been recorded.
    EXPECT_TRUE(callsOf(QStringLiteral("LoansFF_Del")).empty());

    // Only one answer is queued. It cancels the first confirmation, and the second attempt further
    // down gets the fixture's usual answer, which lets the deletion through.
    answer({IdCancel});
    frame->adoDetail->setCurrentRow(1);
    frame->ListFrameLX->acDel->execute();
    EXPECT_EQ(lastMessage(), QStringLiteral("请确认是否删除所选记录"));
    EXPECT_TRUE(callsOf(QStringLiteral("LoansFF_Del")).empty());
    // The row is chosen again so that the second attempt does not depend on where the cancelled
    // one left the current row.
    frame->adoDetail->setCurrentRow(1);
    frame->ListFrameLX->acDel->execute();
    ASSERT_EQ(callsOf(QStringLiteral("LoansFF_Del")).size(), 1u);
    ASSERT_EQ(frame->adoDetail->recordCount(), 1);

    // The opening row is the only one left, so it is current without being chosen and no longer
    // has follow-up rows to protect it.
    frame->ListFrameLX->acDel->execute();
    EXPECT_EQ(frame->adolist->recordCount(), 0) << lastMessage();
    EXPECT_TRUE(contractField(101, "l_id").isNull());
    // The rates are stored apart from the contract under the same id, so their removal is checked
    // separately.
    EXPECT_EQ(rateCount(101), 0);
}

// Runs the whole path of an addition: the command opens the dialog, the dialog saves, and the
// frame reloads and moves to the new row. The stored record and the request are then checked
// apart, because some values differ between the two.
TEST_F(LoansTest, ALoanAddedThroughTheFrameShowsWithItsCodeAndFlowNumber) {
    TqvLoansFfFrame* frame = loans();
    // The handler has to be set before the command runs, as execute() returns only when the dialog
    // has closed. The cast relies on the DK leaf opening this dialog type.
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TfrmLoansSetDK*>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("贷款发放_新建"));
        EXPECT_EQ(form->edtYWDM->text(), QStringLiteral("DK126002"));
        // Contract 101 holds the flow number ending in 0001, so the proposal ends in 0002.
        EXPECT_EQ(form->edtLsbh->text(), QStringLiteral("XM2110-1-0-0002"));
        EXPECT_EQ(form->cbBfzh->value(), QStringLiteral("6228480010001"));
        form->edtJE->setValue(Decimal(200000));
        // The first click is refused for want of a main flow and leaves the dialog open, so the
        // same form can be completed and confirmed with the second click.
        form->BBtnOK->click(); // no main flow yet
        form->FlowID = 6;      // as the picker returns it
        form->BBtnOK->click();
    });
    frame->BaseListFrame1->acAdd->execute();
    ASSERT_GE(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("请选择资金参与主流水"));
    EXPECT_EQ(messages()[0].caption, QStringLiteral("提示"));
    ASSERT_EQ(frame->adolist->recordCount(), 2) << lastMessage();
    const long long id = frame->adolist->fieldValue(u"l_id").toInt(); // the new contract is current
    EXPECT_EQ(contractField(id, "EN_JE").toDecimal(), Decimal(200000));
    EXPECT_TRUE(contractField(id, "D_DQRQ").isNull());                         // unticked maturity: open
    EXPECT_EQ(contractField(id, "en_yhs").toString(), QStringLiteral("0.00")); // nothing typed: no duty
    const auto adds = callsOf(QStringLiteral("LoansFFDK_Add_Yth"));
    // The refused first click must not have reached the service, so one request stands for two
    // clicks.
    ASSERT_EQ(adds.size(), 1u);
    // The match from the start of the text also fixes the order of the parameters: the id comes
    // first, then ywlb.
    EXPECT_TRUE(adds[0].params.startsWith(QStringLiteral("<Param id=\"") + QString::number(id)
                                          + u"\" ywlb=\"2110\""));
    // An open maturity travels as 20990101 although the stored field reads back as null, as
    // checked above.
    EXPECT_TRUE(adds[0].params.contains(u"dqrq=\"20990101\""));
    EXPECT_TRUE(adds[0].params.contains(u"kmxflb=\"21\""));
}

// Follows the tab chain around the dialog: from Cancel to the main flow button and from there to
// the body. Key focus needs an active window, so showing the dialog is asserted before anything is
// pressed.
TEST_F(LoansTest, TheMainFlowIsPickedFromTheKeyboard) {
    TfrmLoansSetDK dialog;
    ASSERT_TRUE(dialog.prepareAdd(QStringLiteral("1"), QStringLiteral("2110"), 0));
    ASSERT_TRUE(showActive(&dialog));
    EXPECT_TRUE(dialog.body()->isAncestorOf(QApplication::focusWidget())) << "it opens on its fields";

    focus(dialog.BBtnCancel);
    QTest::keyClick(dialog.BBtnCancel, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.btnzls) << "Tab goes on from Cancel to the main flow";
    QTest::keyClick(dialog.btnzls, Qt::Key_Tab);
    EXPECT_TRUE(dialog.body()->isAncestorOf(QApplication::focusWidget())) << "and on to the first field";

    focus(dialog.btnzls);
    QString picker;
    // The picker is modal and runs inside the key press below. Its title is copied out here, and
    // rejecting it lets the key press return.
    onNextDialog([&](QDialog* shown) {
        picker = shown->windowTitle();
        shown->reject();
    });
    QTest::keyClick(dialog.btnzls, Qt::Key_Space);
    EXPECT_EQ(picker, QStringLiteral("选择资金参与主流水"));
}

// Each row spoils one thing in a freshly prepared dialog and expects the message for it. Main flow
// 6 is passed in, so the missing flow cannot answer first. The name is cleared in one row and not
// typed in the others, which relies on the preparation proposing one.
TEST_F(LoansTest, ContractChecksComeInTheOrderTheOperatorMeetsThem) {
    const struct {
        const char* why;
        std::function<void(TProjectContractDialog&)> setup;
        const char* message;
    } cases[] = {
        {"no flow number", [](TProjectContractDialog& d) { d.edtLsbh->clear(); }, "请输入流水编号"},
        {"no code", [](TProjectContractDialog& d) { d.edtYWDM->clear(); }, "请输入业务代码"},
        {"no name", [](TProjectContractDialog& d) { d.edtYWMC->clear(); }, "请输入业务名称"},
        {"no amount", [](TProjectContractDialog& d) { d.edtJE->clear(); }, "请输入贷款金额"},
        {"matures before lending",
         [](TProjectContractDialog& d) {
             // The maturity counts only when its box is ticked, so the box is set along with the
             // date. The first of December lies before the lending date that the preparation
             // proposes.
             d.dtpDQRQ->setChecked(true);
             d.dtpDQRQ->setDate(QDate(2026, 12, 1));
         },
         "放款日期不应大于到期日期"},
    };
    for (const auto& c : cases) {
        TfrmLoansSetDK dialog;
        ASSERT_TRUE(dialog.prepareAdd(QStringLiteral("1"), QStringLiteral("2110"), 6));
        c.setup(dialog);
        // Cleared after the setup, so the message read below can only come from the click.
        clearMessages();
        dialog.BBtnOK->click();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.why;
        // A result of 0 here means that the click did not accept the dialog.
        EXPECT_EQ(dialog.result(), 0) << c.why;
    }
    EXPECT_TRUE(callsOf(QStringLiteral("LoansFFDK_Add_Yth")).empty());
}

// Opens two stored contracts for editing, confirms them untouched and compares the records before
// and after. Both carry a value that the dialog could easily replace with its own: a stamp duty of
// 1234.56 on the loan and type 4 on the credit asset.
TEST_F(LoansTest, AnEditedLoanStoresWhatItLoadedStampDutyAndTypeIncluded) {
    // A stamp duty that the rate would not give, and a credit asset in a set of the newer template,
    // whose type list lacks the stored type.
    ASSERT_EQ(query(QStringLiteral("LoansFFDK_Edit_Yth"), Xml(QStringLiteral("Param"))
                                                              .set(u"id", 101)
                                                              .set(u"ywlb", 2110)
                                                              .set(u"yhs", QStringLiteral("1234.56")))
                  .status,
              0);
    // The id is drawn first because the addition below takes it as a parameter and returns it as
    // its status. The edit above returns 0 instead, so the two success checks differ.
    const int xd = int(query(QStringLiteral("get_publicseq"), Xml()).first(u"nextid").toInt());
    ASSERT_EQ(query(QStringLiteral("LoansFFXD_Add_Yth"), Xml(QStringLiteral("Param"))
                                                             .set(u"id", xd)
                                                             .set(u"ywlb", 2120)
                                                             .set(u"ztbh", 2)
                                                             .set(u"ywdm", QStringLiteral("XD226009"))
                                                             .set(u"lsbh", QStringLiteral("XM2120-2-4-0001"))
                                                             .set(u"ywmc", QStringLiteral("信贷转让"))
                                                             .set(u"rq", QStringLiteral("20261201"))
                                                             .set(u"je", QStringLiteral("100"))
                                                             .set(u"ksrq", QStringLiteral("20261201"))
                                                             .set(u"dqrq", QStringLiteral("20990101"))
                                                             .set(u"fxfs", 1)
                                                             .set(u"yhjxr", QString())
                                                             .set(u"fy", 0)
                                                             .set(u"jkhth", QString())
                                                             .set(u"tzyt", QString())
                                                             .set(u"kmxflb", 22)
                                                             .set(u"txhy", 1)
                                                             .set(u"lx", 0)
                                                             .set(u"SFJTZZS", 1)
                                                             .set(u"lxsrjtbl", 6)
                                                             .set(u"jcsrjtbl", 6)
                                                             .set(u"bfzh", QStringLiteral("6217001020001"))
                                                             .set(u"tzxz", 1)
                                                             .set(u"tzlx", 4)
                                                             .set(u"lzqkvglbh", 4))
                  .status,
              xd);
    const struct {
        int id;
        bool (*open)(const QString&, Value&, int, int);
        const char* ywlb;
        const char* editMethod;
    } cases[] = {{101, OpenLoansDK, "2110", "LoansFFDK_Edit_Yth"},
                 {xd, OpenLoansXD, "2120", "LoansFFXD_Edit_Yth"}};
    for (const auto& c : cases) {
        const auto before =
            query(QStringLiteral("LoansFF_Item"), Xml(QStringLiteral("Param")).set(u"id", c.id));
        // The handler presses OK as an operator would who changed nothing.
        onNextDialog([](QDialog* dialog) {
            dialog->findChild<QPushButton*>(QStringLiteral("BBtnOK"))->click();
            // A refused OK leaves the modal dialog open, and the call that opened it would never
            // return. Closing it here turns that into a failed assertion with the message.
            if (dialog->isVisible()) dialog->done(QDialog::Rejected); // refused: the message tells why
        });
        // The opening function takes the id by non-const reference, so it needs a variable of its
        // own and cannot be given a temporary.
        Value id(c.id);
        ASSERT_TRUE(c.open(QString::fromLatin1(c.ywlb), id, 2, 0)) << c.ywlb << lastMessage().toStdString();
        const auto after =
            query(QStringLiteral("LoansFF_Item"), Xml(QStringLiteral("Param")).set(u"id", c.id));
        // Every field of the record is compared, so a value lost by the dialog is reported under
        // its field name without being listed here.
        for (int field = 0; field < before.records->fieldCount(); ++field)
            EXPECT_EQ(after.records->value(0, field), before.records->value(0, field))
                << c.ywlb << " " << before.records->field(field).name.toStdString();
        // The main flow is not part of an edit request. The field comparison above shows that the
        // stored record is unchanged all the same.
        EXPECT_FALSE(callsOf(QString::fromLatin1(c.editMethod)).back().params.contains(u"lzqkvglbh"));
    }
    // The comparison alone would also pass if both values had been lost before the first read, so
    // they are checked against their literals too.
    EXPECT_EQ(contractField(xd, "L_TZLX").toString(), QStringLiteral("4"));
    EXPECT_EQ(contractField(101, "en_yhs").toString(), QStringLiteral("1234.56"));
}

// Rates can be stored under a new contract's id before the contract itself is saved. Cancel
// removes them again, while closing the window leaves them: one rate is added under NewID in each
// round, and the count afterwards is 0 for Cancel and 1 for the close box.
TEST_F(LoansTest, CancelGivesUpTheNewIdsRatesAndTheCloseBoxKeepsThem) {
    for (const bool closeBox : {false, true}) {
        TfrmLoansSetDK dialog;
        ASSERT_TRUE(dialog.prepareAdd(QStringLiteral("1"), QStringLiteral("2110"), 0));
        ASSERT_EQ(query(QStringLiteral("xmll_add"), Xml(QStringLiteral("Param"))
                                                        .set(u"ksrq", QStringLiteral("20261228"))
                                                        .set(u"ll", QStringLiteral("4"))
                                                        .set(u"id", dialog.NewID)
                                                        .set(u"jxts", 365))
                      .status,
                  0);
        dialog.show();
        if (closeBox)
            dialog.close();
        else
            dialog.BBtnCancel->click();
        EXPECT_EQ(rateCount(dialog.NewID), closeBox ? 1 : 0) << closeBox;
    }
    // Editing has no new id: nothing is asked about id 0.
    clearCalls();
    // An edit works on the stored id 101. Its Cancel must not even count rates, so the contract's
    // own rates are out of reach of the cleanup.
    TfrmLoansSetDK edit;
    ASSERT_TRUE(edit.prepareOpen(QStringLiteral("2110"), Value(101), 2, 0));
    edit.BBtnCancel->click();
    EXPECT_TRUE(callsOf(QStringLiteral("Get_xmllcount")).empty());
}

// Mode 3 opens a contract as a copy. The business code and id are new, while the flow number and
// main flow 6 are taken over from contract 101.
TEST_F(LoansTest, ACopyGetsANewCodeAndIdKeepsTheFlowNumberAndCarriesTheRates) {
    TfrmLoansSetDK dialog;
    ASSERT_TRUE(dialog.prepareOpen(QStringLiteral("2110"), Value(101), 3, 0));
    // The demo set uses ids up to 108, so a larger one must have come from the sequence.
    EXPECT_GT(dialog.NewID, 108);
    // Both rates are already copied when the dialog opens, before OK is pressed.
    EXPECT_EQ(rateCount(dialog.NewID), 2);
    EXPECT_EQ(dialog.edtYWDM->text(), QStringLiteral("DK126002"));
    EXPECT_EQ(dialog.edtLsbh->text(), QStringLiteral("XM2110-1-0-0001"));
    EXPECT_EQ(dialog.FlowID, 6);
    dialog.BBtnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << lastMessage();
    EXPECT_EQ(contractField(dialog.NewID, "VC_KMXFBM").toString(), QStringLiteral("DK126002"));

    // A failed sequence call ends the copy before anything is copied under id 0.
    failMethod(QStringLiteral("get_publicseq"), QStringLiteral("序列不可用"));
    TfrmLoansSetDK failed;
    EXPECT_FALSE(failed.prepareOpen(QStringLiteral("2110"), Value(101), 3, 0));
    EXPECT_EQ(lastMessage(), QStringLiteral("序列不可用"));
    // The calls were not cleared since the first copy, so the one recorded copy_xmll is that
    // copy's and the failed attempt added none.
    EXPECT_TRUE(callsOf(QStringLiteral("copy_xmll")).size() == 1u);
}

// A dialog whose record fails to load must refuse to open, since confirming it would write blank
// fields over the stored ones. The same is checked for a contract, a repayment and a rate.
TEST_F(LoansTest, ARecordThatDidNotLoadIsNeverSavedOver) {
    // The failure carries no text, so the message expected below is the dialog's own.
    failMethod(QStringLiteral("LoansFF_Item"), QString());
    TfrmLoansSetDK dialog;
    EXPECT_FALSE(dialog.prepareOpen(QStringLiteral("2110"), Value(101), 2, 0));
    EXPECT_EQ(lastMessage(), QStringLiteral("未找到该记录，可能已被删除"));

    failMethod(QStringLiteral("LoanInterestCome_Item"), QString());
    TLoanInterestComeSetForm detail;
    EXPECT_FALSE(detail.prepareOpen(QStringLiteral("2114"), Value(102), QString(), 2));

    failMethod(QStringLiteral("xmll_item"), QString());
    // A rate is addressed by its contract id together with its first day, so the node holds both
    // parts.
    EXPECT_FALSE(OpenXmll(NodeId(QList<Value>{Value(101), Value(QDate(2026, 7, 1))}), false));
    EXPECT_TRUE(callsOf(QStringLiteral("xmll_edit")).empty());
}

// Follows one repayment from its proposal through saving to a later edit. The addition works out
// interest and stamp duty and stores the state of the offset box. The edit leaves both the
// interest and the stored box as they are.
TEST_F(LoansTest, ARepaymentProposesItsInterestAndRemembersTheOffsetBoxOnAdd) {
    // Written before the dialog is prepared, as the preparation reads it to tick the box.
    writeIniValue(QStringLiteral("qvLoanInterestComeSet"), QStringLiteral("hkcdlx_dk"), QStringLiteral("1"));
    TLoanInterestComeSetForm dialog;
    ASSERT_TRUE(dialog.prepareAdd(101, QStringLiteral("2114"), QStringLiteral("XM2110-1-0-0001")));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("贷款回款_新建"));
    EXPECT_TRUE(dialog.chkCdlx->isChecked());
    EXPECT_TRUE(callsOf(QStringLiteral("GET_XMTZ_LX")).empty()); // nothing computed while loading
    EXPECT_EQ(dialog.dtpDZRQ->date(), QDate(2026, 12, 28));
    // 2500000 × (4.35 × 10 + 4.1 × 89) / 36000: 21 Sep – 28 Dec after the September repayment.
    dialog.dtpJXRQChange();
    // The sum in brackets is 43.5 + 364.9 = 408.4, and 2500000 × 408.4 / 36000 = 28361.111,
    // rounded to cents. The divisor is the 360-day year times 100 for the percent.
    EXPECT_EQ(dialog.edtLX->value(), *Decimal::parse(u"28361.11"));
    // The principal entered is what is paid back now. Interest still runs on the 2500000
    // outstanding, so it stays at 28361.11 while the duty becomes 100000 × 0.0005 = 50.
    dialog.edtJE->setValue(Decimal(100000));
    dialog.dtpJXRQChange();
    EXPECT_EQ(dialog.edtyhs->value(), Decimal(50)); // 0.05% stamp duty follows the principal
    // The stored setting was 1, so unticking the box makes the saved 0 below a real change.
    dialog.chkCdlx->setChecked(false);
    dialog.BBtnOK->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << lastMessage();
    const auto add = callsOf(QStringLiteral("LoanInterestCome_Add")).back().params;
    // The total is principal plus interest: 100000 + 28361.11.
    EXPECT_TRUE(add.contains(u"en_dqje=\"128361.11\"")) << add.toStdString();
    EXPECT_TRUE(add.contains(u"yhs=\"0\"")); // sent for additions only
    // The addition names this date yhjxrq, the edit further down names it yhjxr. Both spellings
    // are part of the requests.
    EXPECT_TRUE(add.contains(u"yhjxrq=\"20261228\""));
    EXPECT_EQ(readIniValue(QStringLiteral("qvLoanInterestComeSet"), QStringLiteral("hkcdlx_dk")).toString(),
              QStringLiteral("0"));

    // An edit keeps its interest when the principal changes, and does not touch the remembered box.
    TLoanInterestComeSetForm edit;
    // SavedID is the id under which the first dialog stored its row, so this opens the repayment
    // just added.
    ASSERT_TRUE(edit.prepareOpen(QStringLiteral("2114"), dialog.SavedID, QString(), 2));
    // Ticked against the stored 0, so that a setting still at 0 after the save proves that the
    // edit wrote nothing.
    edit.chkCdlx->setChecked(true);
    edit.edtJE->setValue(Decimal(90000));
    edit.dtpJXRQChange();
    EXPECT_EQ(edit.edtLX->value(), *Decimal::parse(u"28361.11"));
    edit.BBtnOK->click();
    ASSERT_EQ(edit.result(), QDialog::Accepted) << lastMessage();
    EXPECT_TRUE(
        callsOf(QStringLiteral("LoanInterestCome_Edit")).back().params.contains(u"yhjxr=\"20261228\""));
    EXPECT_EQ(readIniValue(QStringLiteral("qvLoanInterestComeSet"), QStringLiteral("hkcdlx_dk")).toString(),
              QStringLiteral("0"));
}

// The type code decides which amounts are required and whether the principal is limited. A 2114
// row needs principal or interest, 2112 and 2283 need principal and 2285 needs interest. The limit
// is tested with 1380000.01 on leasing contract 107, which is refused, and with 99999999 on the
// 3000000 loan, which is saved.
TEST_F(LoansTest, DetailChecksFollowTheType) {
    const struct {
        bool leasing;
        const char* ywlb;
        const char* principal;
        const char* interest;
        const char* message; // empty: saved
    } cases[] = {
        {false, "2114", "0", "0", "请输入本金和利息金额"},
        {false, "2114", "0", "5", ""},
        {false, "2112", "0", "0", "请输入本金金额"},
        {false, "2114", "99999999", "0", ""}, // no loan type is held to the contract amount
        {true, "2285", "0", "0", "请输入利息金额"},
        {true, "2283", "0", "0", "请输入本金金额"},
        {true, "2284", "0", "12.5", ""},
        {true, "2285", "1380000.01", "1", "本金不应该大于贷款金额"},
    };
    for (const auto& c : cases) {
        // Both dialogs are driven through their common base, so one loop covers loans and leasing.
        // A new dialog is made for each row, and a result from the row before cannot carry over.
        std::unique_ptr<TProjectDetailDialog> dialog;
        if (c.leasing)
            dialog = std::make_unique<TFinancialLeasingBackSetForm>();
        else
            dialog = std::make_unique<TLoanInterestComeSetForm>();
        ASSERT_TRUE(dialog->prepareAdd(c.leasing ? 107 : 101, QString::fromLatin1(c.ywlb), QString()));
        dialog->edtJE->setValue(*Decimal::parse(QString::fromLatin1(c.principal)));
        dialog->edtLX->setValue(*Decimal::parse(QString::fromLatin1(c.interest)));
        clearMessages();
        dialog->BBtnOK->click();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.ywlb << " " << c.principal;
        // An empty message marks a row that has to be saved, so its first character picks the
        // expected result.
        EXPECT_EQ(dialog->result(), *c.message ? 0 : int(QDialog::Accepted)) << c.ywlb;
    }
    // An event before the contract date is refused and put back to it.
    TLoanInterestComeSetForm early;
    ASSERT_TRUE(early.prepareAdd(101, QStringLiteral("2114"), QString()));
    // One day before the contract begins on 1 July. The interest of 1 set next satisfies the
    // amount check, which leaves the date as the reason for the refusal.
    early.dtpDZRQ->setDate(QDate(2026, 6, 30));
    early.edtLX->setValue(Decimal(1));
    early.BBtnOK->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("回款日期应该大于放款日期"));
    EXPECT_EQ(early.dtpDZRQ->date(), QDate(2026, 7, 1));
}

// Copies collection 108 and then switches the layout to type 2285, which hides the principal.
// Hiding changes only what is shown: the field still takes part in the check and in the request.
TEST_F(LoansTest, AGraceReceiptsHiddenPrincipalKeepsItsValueAndCheck) {
    TFinancialLeasingBackSetForm dialog;
    ASSERT_TRUE(dialog.prepareOpen(QStringLiteral("2284"), Value(108), QString(), 3));
    // Called after loading, so the principal already holds a value when its field is hidden.
    dialog.ApplyTypeLayout(QStringLiteral("2285"), 3, false);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("融资租赁宽限期利息到账_复制"));
    // Not shown, so nothing is typed into it unseen; what it holds is still checked and sent.
    EXPECT_TRUE(dialog.edtJE->isHidden());
    // The dialog has not been shown, so isVisible() would be false for both fields. isHidden()
    // tells apart the one that was hidden on purpose.
    EXPECT_FALSE(dialog.edtLX->isHidden());
    dialog.edtJE->setValue(*Decimal::parse(u"1380000.01"));
    dialog.BBtnOK->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("本金不应该大于贷款金额"));
    dialog.edtJE->setValue(Decimal(100));
    dialog.BBtnOK->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << lastMessage();
    EXPECT_TRUE(callsOf(QStringLiteral("LoanInterestCome_Add")).back().params.contains(u"je=\"100\""));
}

// Modes 1 and 3 list the rates under NewID, modes 2 and 0 under EditID. With 999 and 101 set side
// by side, a mix-up shows at once.
TEST_F(LoansTest, TheRateListKeepsRowsUnderTheIdItsCallerNames) {
    const struct {
        int mode;
        int listed;
    } cases[] = {{1, 999}, {3, 999}, {2, 101}, {0, 101}};
    for (const auto& c : cases) {
        TXmlllistForm form;
        form.NewID = 999;
        form.EditID = 101;
        form.Mode = c.mode;
        EXPECT_EQ(form.projectId(), c.listed) << c.mode;
    }
    TXmlllistForm form;
    form.EditID = 101;
    form.Mode = 2;
    // The ids, the mode and the editable state are set before show(), which loads the list. A
    // read-only list blocks adding and deleting but keeps refreshing available.
    form.setEditable(false);
    form.show();
    EXPECT_EQ(form.adolist->recordCount(), 2);
    EXPECT_FALSE(form.tsAdd->isEnabled());
    EXPECT_FALSE(form.frmckll->acDel->isEnabled());
    EXPECT_TRUE(form.ToolButton1->isEnabled());
    EXPECT_TRUE(form.tsRefresh->isEnabled());

    clearCalls();
    // Neither id is set, so there is nothing to list rates for. The form then has to hold back
    // both the query and the add command.
    TXmlllistForm none; // a master row whose id is no number
    none.Mode = 2;
    none.show();
    EXPECT_FALSE(none.tsAdd->isEnabled());
    EXPECT_TRUE(callsOf(QStringLiteral("XMRate_list")).empty());
}

// Covers the leasing frame's menu first and then the contract dialog on its own, from an addition
// to an edit of the same contract.
TEST_F(LoansTest, ALeasingContractIsAddedUnderItsOwnFrame) {
    TqvFinancialLeasingFrame* frame = leasing();
    ASSERT_EQ(frame->adolist->recordCount(), 1);
    EXPECT_EQ(frame->masterTitle(), QStringLiteral("项目投资业务－融资租赁"));
    EXPECT_EQ(frame->adoDetail->recordCount(), 2);
    onNextDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("融资租赁物转让_新建"));
        dialog->reject();
    });
    // Menu item 1 switches the detail type to 2283 and opens the dialog that the handler above
    // rejects. The chosen type stays after the rejection.
    frame->addMenuItemClick(1);
    EXPECT_EQ(frame->DetailYwlb, QStringLiteral("2283")); // until another item is chosen
    EXPECT_FALSE(frame->BaseListFrame1->SortEnabled());

    TFinancialLeasingSetForm dialog;
    ASSERT_TRUE(dialog.prepareAdd(QStringLiteral("1"), QStringLiteral("2280"), 6));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("融资租赁"));
    EXPECT_EQ(dialog.edtYWDM->text(), QStringLiteral("RZA26002"));
    dialog.edtYWMC->setText(QStringLiteral("新租赁"));
    dialog.edtJE->setValue(Decimal(500000));
    dialog.BBtnOK->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << lastMessage();
    const auto add = callsOf(QStringLiteral("FinancialLeasing_Add_Yth")).back().params;
    // An addition leaves kmxflb out, while the edit below sends it as 0. An empty jyds is still
    // sent as a parameter.
    EXPECT_FALSE(add.contains(u"kmxflb"));
    EXPECT_TRUE(add.contains(u"jyds=\"\""));

    TFinancialLeasingSetForm edit;
    // The new contract is stored under the id drawn when the first dialog was prepared, so NewID
    // opens it here.
    ASSERT_TRUE(edit.prepareOpen(QStringLiteral("2280"), Value(dialog.NewID), 2, 0));
    EXPECT_EQ(edit.windowTitle(), QStringLiteral("融资租赁发放_修改"));
    edit.BBtnOK->click();
    ASSERT_EQ(edit.result(), QDialog::Accepted) << lastMessage();
    EXPECT_TRUE(callsOf(QStringLiteral("FinancialLeasing_Edit_Yth")).back().params.contains(u"kmxflb=\"0\""));
}

// Takes pictures of the screens, filled from the demo contracts, for a person to look at. The only
// thing judged by the test itself is the last line.
TEST_F(LoansTest, TheScreensReadAtAGlance) {
    owner_->resize(1200, 600);
    TqvLoansFfFrame* frame = loans();
    frame->resize(1200, 600);
    // The owner has to be visible before the shot, as a child frame shows only inside a visible
    // parent.
    owner_->show();
    shoot(frame, "loans_frame");
    TfrmLoansSetDK dk;
    ASSERT_TRUE(dk.prepareOpen(QStringLiteral("2110"), Value(101), 2, 0));
    dk.show();
    shoot(&dk, "loans_dk");
    TfrmLoansSetXD xd;
    ASSERT_TRUE(xd.prepareOpen(QStringLiteral("2120"), Value(104), 1, 0));
    xd.show();
    shoot(&xd, "loans_xd");
    TLoanInterestComeSetForm detail;
    ASSERT_TRUE(detail.prepareOpen(QStringLiteral("2114"), Value(102), QString(), 2));
    detail.show();
    shoot(&detail, "loans_detail");
    TFinancialLeasingSetForm rz;
    ASSERT_TRUE(rz.prepareOpen(QStringLiteral("2280"), Value(107), 2, 0));
    rz.show();
    shoot(&rz, "loans_rz");
    TXmlllistForm rates;
    rates.EditID = 101;
    rates.Mode = 2;
    rates.show();
    shoot(&rates, "loans_rates");
    TqvFinancialLeasingFrame* lease = leasing();
    lease->resize(1200, 600);
    shoot(lease, "loans_leasing_frame");
    // A record that failed to load would announce itself in a message box, so an empty list means
    // the pictures show loaded data.
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
}

} // namespace
