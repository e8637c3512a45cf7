// The bills and forfaiting frames and dialogs against the demo database. Set 1 prices bills by
// rate rows (PJLXJSFF 0): bill 121 (980000.00 for 1000000.00 from 2026-12-01 to 2027-05-31) with
// sale 122 of 300000.00, forfaiting 123 with sale 124, both on main flow 2. Set 2 spreads the
// discount (PJLXJSFF 1): bill 125, 495000.00 for 500000.00 to 2027-06-09. The business date is
// 2026-12-28.

#include "bills_equity/bill_dialogs.h"
#include "bills_equity/bill_frames.h"
#include "common/frame_context.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/value_combo.h"
#include "support/printers.h"
#include "support/project_test.h"
#include "support/test_application.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tdc;
using namespace tdc::test;

namespace {

// The helpers read stored rows back through the gateway methods, so a check after a save looks at
// what was kept and not at what a dialog still shows. The calls and messages recorded by the base
// class are the other half of most checks: what was sent, and what the operator was told.
class BillsTest : public ProjectTest {
protected:
    // The frame is found again by its type below owner_, so it belongs to that widget tree and a
    // test must not delete it. Call this again after setContext: the tests take a fresh pointer
    // each time the account set or main flow changes.
    TMdpjFrame* bills() {
        ShowMdpjFrame(owner_.get(), QStringLiteral("PJ"));
        return owner_->findChild<TMdpjFrame*>();
    }
    TMdfftFrame* forfaiting() {
        ShowMdfftFrame(owner_.get(), QStringLiteral("FFT"));
        return owner_->findChild<TMdfftFrame*>();
    }
    // Asks the gateway anew on each call, so the same field can be compared before and after a
    // save. For a bill that has been deleted the value is null, which the deletion test relies on.
    Value purchaseField(long long id, const char* field) {
        return query(QStringLiteral("Mdpj_Item"), Xml(QStringLiteral("Param")).set(u"id", id))
            .first(QString::fromLatin1(field));
    }
    // The counterpart of purchaseField for the rows below a purchase, its sales and repayments,
    // which have an item method of their own.
    Value rowField(long long id, const char* field) {
        return query(QStringLiteral("LoanInterestCome_Item"), Xml(QStringLiteral("Param")).set(u"id", id))
            .first(QString::fromLatin1(field));
    }
};

TEST_F(BillsTest, TheFramesListTheirOwnPurchasesAndAddRepaymentsByDefault) {
    TMdpjFrame* frame = bills();
    EXPECT_EQ(frame->objectName(), QStringLiteral("TMdpjFrame"));
    EXPECT_EQ(frame->masterTitle(), QStringLiteral("项目投资业务－票据"));
    EXPECT_EQ(frame->detailTitle(), QStringLiteral("项目投资业务－票据明细"));
    // Set 1 also holds forfaiting 123, so a count of 1 shows that the bill list leaves the other
    // family out.
    ASSERT_EQ(frame->adolist->recordCount(), 1);
    EXPECT_FALSE(callsOf(QStringLiteral("Mdpj_list_yth")).back().params.contains(u"ywlb"));
    ASSERT_EQ(frame->adoDetail->recordCount(), 2); // the purchase and its sale
    // 2144 is the repayment type of bills and 2143 their sale; forfaiting has 2164 and 2163 in the
    // same roles. The frame's default decides which dialog Insert opens.
    EXPECT_EQ(frame->DetailYwlb, QStringLiteral("2144"));

    // Insert adds a repayment of this family, never a type 0.
    onNextDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("票据回款_新建"));
        dialog->reject();
    });
    // The handler has to be in place before this line, because the dialog opens and closes inside
    // execute().
    frame->ListFrameLX->acAdd->execute();

    TMdfftFrame* claims = forfaiting();
    ASSERT_EQ(claims->adolist->recordCount(), 1);
    EXPECT_EQ(claims->adolist->fieldValue(u"l_id").toInt(), 123);
    EXPECT_EQ(claims->DetailYwlb, QStringLiteral("2164"));
    // The failure is set up after the frame has loaded once, so it hits the refresh and not the
    // opening. The caption then tells the operator which list could not be read.
    failMethod(QStringLiteral("Mdfft_list_Yth"));
    claims->BaseListFrame1->Refresh();
    EXPECT_EQ(messages().back().caption, QStringLiteral("获取福费廷列表"));
}

TEST_F(BillsTest, RatesAreKeptOnlyWhereTheAccountSetPricesByRateRows) {
    TMdpjFrame* frame = bills();
    EXPECT_TRUE(frame->actLL->isEnabled()); // the row's set 1: PJLXJSFF 0
    // The first argument is the account set and the second the main flow, 0 meaning that none is
    // chosen.
    setContext(QStringLiteral("2"), 0, 15);
    frame = bills();
    EXPECT_FALSE(frame->actLL->isEnabled()); // set 2 spreads the discount

    setContext(QStringLiteral("1"), 0, 15);
    TMdfftFrame* claims = forfaiting();
    EXPECT_EQ(claims->Pjlxjsff, QStringLiteral("0"));
    EXPECT_FALSE(claims->actLL->isEnabled()); // no main flow chosen
    // The same set with main flow 2. The interest method is 0 in both forfaiting cases, so the
    // chosen flow alone makes the difference here.
    setContext(QStringLiteral("1"), 2, 15);
    claims = forfaiting();
    EXPECT_TRUE(claims->actLL->isEnabled());
}

TEST_F(BillsTest, APurchaseGoesOnlyWithoutSalesAndTheConfirmationNamesTheBill) {
    TMdpjFrame* frame = bills();
    // Refused because sale 122 still hangs on bill 121. The sale has to go first, which gives the
    // order of the steps below.
    frame->ListFrameLX->acDel->execute(); // the purchase row is current
    EXPECT_EQ(lastMessage(), QStringLiteral("存在对应的卖出或回款记录，不能删除该记录"));
    // Rows count from 0: row 0 is the purchase, row 1 its sale.
    frame->adoDetail->setCurrentRow(1);
    frame->ListFrameLX->acDel->execute();
    EXPECT_EQ(lastMessage(), QStringLiteral("请确认是否删除所选的票据条目"));
    ASSERT_EQ(frame->adoDetail->recordCount(), 1);
    frame->ListFrameLX->acDel->execute();
    // Three attempts but two calls, one for the sale and one for the purchase: the refused attempt
    // sent nothing to the gateway.
    ASSERT_EQ(callsOf(QStringLiteral("LoanInterestCome_Del")).size(), 2u);
    EXPECT_EQ(frame->adolist->recordCount(), 0) << lastMessage();
    EXPECT_TRUE(purchaseField(121, "l_id").isNull());
}

TEST_F(BillsTest, ANewBillIsAnInvestmentOfType4WithItsOwnCodeAndAnOpenMaturity) {
    TMdpjFrame* frame = bills();
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TMdpjSetForm*>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("买入票据_新增"));
        EXPECT_EQ(form->edtYWDM->text(), QStringLiteral("PJ326003"));
        EXPECT_EQ(form->edtYWMC->text(), QStringLiteral("票据"));
        EXPECT_EQ(form->cbTzxz->value(), QStringLiteral("1"));
        EXPECT_EQ(form->cbTZLX->value(), QStringLiteral("4"));
        // The number ends in 0002, one past the 0001 that bill 121 already holds for the same
        // business type and investment type.
        EXPECT_EQ(form->edtLsbh->text(), QStringLiteral("XM2140-1-4-0002"));
        // Unchecked means an open maturity. It is stored as a null D_DQRQ, while the request
        // carries 20990101 as D_JSRQ; both are checked after the save.
        EXPECT_FALSE(form->dtpDQRQ->isChecked());
        EXPECT_TRUE(form->Nllbtn->isEnabled());
        EXPECT_EQ(form->cbbFxfs->value(), QStringLiteral("0")); // 不定期, the first item
        // The ampersand and angle brackets have a meaning in XML, so this number survives only if
        // the parameters are escaped on the way out and decoded on the way in. It is read back
        // unchanged below.
        form->edtPJH->setText(QStringLiteral("2301 & <99>"));
        form->edtJE->setValue(Decimal(99000));
        form->edtDQJE->setValue(Decimal(100000));
        form->FlowID = 2; // as the picker returns it
        form->BBtnOK->click();
    });
    frame->BaseListFrame1->acAdd->execute();
    ASSERT_EQ(frame->adolist->recordCount(), 2) << lastMessage();
    // fieldValue reads the current row, so the list must stand on the new bill after the save. The
    // checks on stored fields below depend on this id.
    const long long id = frame->adolist->fieldValue(u"l_id").toInt();
    EXPECT_EQ(purchaseField(id, "l_ywlb").toInt(), 2140);
    EXPECT_EQ(purchaseField(id, "VC_PJBH").toString(), QStringLiteral("2301 & <99>"));
    EXPECT_TRUE(purchaseField(id, "D_DQRQ").isNull());
    const Call add = callsOf(QStringLiteral("Mdpj_Add_Yth")).back();
    // The request already carries the id of the stored row, so the id is fixed before the add is
    // sent. startsWith also pins the order of the first two attributes.
    EXPECT_TRUE(
        add.params.startsWith(QStringLiteral("<Param L_ID=\"") + QString::number(id) + u"\" L_ZTBH=\"1\""));
    EXPECT_TRUE(sends(add, "D_JSRQ=\"20990101\""));
    // EN_LX and lzqkvglbh are matched as one fragment, so they must stay neighbours in this order.
    // The 2 is the FlowID set in the dialog.
    EXPECT_TRUE(sends(add, "txhy=\"") && sends(add, "EN_LX=\"0\" lzqkvglbh=\"2\""));

    // A forfaiting claim starts with no type and the flow number of type 0.
    TMdfftSetForm claim;
    ASSERT_TRUE(claim.prepareAdd(QStringLiteral("1"), QStringLiteral("2160"), 0));
    EXPECT_EQ(claim.windowTitle(), QStringLiteral("买入福费廷_新增"));
    EXPECT_FALSE(claim.cbTZLX->hasValue());
    EXPECT_EQ(claim.lblTZLX->text(), QStringLiteral("＊投资类型"));
    // The last three digits are the sequence part from the gateway; FF326 before them is put
    // together without it.
    EXPECT_EQ(claim.edtYWDM->text(), QStringLiteral("FF326002"));
    EXPECT_TRUE(sends(callsOf(QStringLiteral("Get_lsbh")).back(), "tzlx=\"0\""));

    // Without a sequence part from the gateway a purchase has no code, not a bare "FF326".
    failMethod(QStringLiteral("XMTZ_GetYWDM"));
    TMdfftSetForm uncoded;
    // Preparation still succeeds when the sequence call fails: the dialog opens with an empty code
    // and a message.
    ASSERT_TRUE(uncoded.prepareAdd(QStringLiteral("1"), QStringLiteral("2160"), 0));
    EXPECT_TRUE(uncoded.edtYWDM->text().isEmpty());
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back().caption, QStringLiteral("获取业务代码流水号出错"));
}

TEST_F(BillsTest, PurchaseChecksComeInTheOrderTheOperatorMeetsThem) {
    // Each case spoils one field of a dialog that is otherwise ready to save, so the message can
    // come from that field alone.
    const struct {
        const char* why;
        std::function<void(TProjectContractDialog&)> setup;
        const char* message;
    } cases[] = {
        {"no amount", [](TProjectContractDialog& d) { d.edtJE->clear(); }, "请输入交易金额"},
        {"no maturity amount", [](TProjectContractDialog& d) { d.edtDQJE->clear(); }, "请输入到期金额"},
        {"an investment without type", [](TProjectContractDialog& d) { d.cbTZLX->setCurrentIndex(-1); },
         "投资类型不能为空"},
        {"matures before it is bought",
         [](TProjectContractDialog& d) {
             // The box must be checked first, since a new bill starts with an open maturity and
             // has no date to compare. 2026-12-01 then lies before the business date 2026-12-28.
             d.dtpDQRQ->setChecked(true);
             d.dtpDQRQ->setDate(QDate(2026, 12, 1));
         },
         "买入日期不应该大于到期日期"},
    };
    for (const auto& c : cases) {
        TMdpjSetForm dialog;
        ASSERT_TRUE(dialog.prepareAdd(QStringLiteral("1"), QStringLiteral("2140"), 2));
        // A valid pair of amounts goes in before the setup, which may clear one of them again.
        dialog.edtJE->setValue(Decimal(1));
        dialog.edtDQJE->setValue(Decimal(2));
        c.setup(dialog);
        // Emptied after the setup so that the message read below comes from this click.
        clearMessages();
        dialog.BBtnOK->click();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.why;
        // 0 is QDialog::Rejected and also the result of a dialog that was not closed, so it shows
        // that the save did not go through.
        EXPECT_EQ(dialog.result(), 0) << c.why;
    }
    // A resale needs no type and is saved with type 0.
    TMdpjSetForm resale;
    ASSERT_TRUE(resale.prepareAdd(QStringLiteral("1"), QStringLiteral("2140"), 2));
    // Switching from investment to resale drops the type 4 that prepareAdd had chosen. The empty
    // type that is refused for an investment in the table above is accepted here.
    resale.cbTzxz->setValue(QStringLiteral("0"));
    EXPECT_FALSE(resale.cbTZLX->hasValue());
    resale.edtJE->setValue(Decimal(1));
    resale.edtDQJE->setValue(Decimal(2));
    resale.BBtnOK->click();
    ASSERT_EQ(resale.result(), QDialog::Accepted) << lastMessage();
    EXPECT_TRUE(sends(callsOf(QStringLiteral("Mdpj_Add_Yth")).back(), "TZLX=\"0\""));
}

TEST_F(BillsTest, AnEditedPurchaseStoresWhatItLoadedItsTypeIncluded) {
    // A type that the bill list does not offer.
    ASSERT_EQ(
        query(QStringLiteral("Mdpj_Edit_Yth"), Xml(QStringLiteral("Param")).set(u"L_ID", 121).set(u"TZLX", 3))
            .status,
        0);
    // Nothing is typed in the dialog below, so a field that it fails to load, or leaves out when
    // it saves, shows up as a difference between the two lists.
    const QStringList fields{"VC_KMXFBM", "VC_KMXFMC", "vc_lsbh", "VC_PJBH", "VC_JKHTH", "EN_JE",
                             "EN_DQJE",   "D_DQRQ",    "L_TZLX",  "l_tzxz",  "VC_BFZH",  "en_lxsrjtbl"};
    QStringList before;
    for (const QString& field : fields)
        before << purchaseField(121, field.toLatin1().constData()).toString();
    Value id(121);
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TMdpjSetForm*>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("买入票据_编辑"));
        // The combo has to give back 3 although its list has no such item; otherwise saving would
        // replace the stored type.
        EXPECT_EQ(form->cbTZLX->value(), QStringLiteral("3"));
        EXPECT_TRUE(form->dtpDQRQ->isChecked());
        form->BBtnOK->click();
    });
    // The second argument is the mode: 1 views, 2 edits and 3 copies, as the window titles in
    // these tests show.
    ASSERT_TRUE(OpenMdpj(id, 2, 0)) << lastMessage();
    QStringList after;
    for (const QString& field : fields)
        after << purchaseField(121, field.toLatin1().constData()).toString();
    EXPECT_EQ(after, before);
    // Unlike an add, an edit does not send the main flow, so the purchase stays on the flow it was
    // bought under.
    EXPECT_FALSE(sends(callsOf(QStringLiteral("Mdpj_Edit_Yth")).back(), "lzqkvglbh"));

    // Where the discount is spread, no rates are kept and interest is paid one way.
    TMdpjSetForm spread;
    ASSERT_TRUE(spread.prepareOpen(QStringLiteral("2140"), Value(125), 1, 0));
    EXPECT_EQ(spread.windowTitle(), QStringLiteral("买入票据_查看"));
    EXPECT_FALSE(spread.Nllbtn->isEnabled());
    EXPECT_EQ(spread.cbbFxfs->value(), QStringLiteral("1"));
    EXPECT_EQ(spread.cbTzxz->value(), QStringLiteral("0"));
    // isHidden tells whether the button itself was hidden. isVisible would be false in any case,
    // as the dialog is not shown.
    EXPECT_TRUE(spread.BBtnOK->isHidden());
}

TEST_F(BillsTest, ACopiedBillKeepsItsFlowNumberAndCarriesItsRates) {
    Value id(121);
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TMdpjSetForm*>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("买入票据_复制"));
        // The code is new, the same one a fresh bill would get, while the flow number below is
        // still that of bill 121.
        EXPECT_EQ(form->edtYWDM->text(), QStringLiteral("PJ326003"));
        EXPECT_EQ(form->edtLsbh->text(), QStringLiteral("XM2140-1-4-0001"));
        form->BBtnOK->click();
    });
    ASSERT_TRUE(OpenMdpj(id, 3, 0)) << lastMessage();
    // OpenMdpj writes the id of the copy into its argument, so from here on id is the new bill.
    EXPECT_NE(id.toInt(), 121);
    EXPECT_EQ(purchaseField(id.toInt(), "L_LZQKVGLBH").toInt(), 2);
    // Counts the rate rows under the new id: one came along with the copy.
    EXPECT_EQ(query(QStringLiteral("Get_xmllcount"), Xml(QStringLiteral("param")).set(u"id", id))
                  .first(u"C")
                  .toInt(),
              1);

    // A cancelled copy leaves its copied rates: nobody receives them, and nothing is deleted.
    Value again(121);
    onNextDialog([](QDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(OpenMdpj(again, 3, 0));
    EXPECT_TRUE(callsOf(QStringLiteral("del_xmll")).empty());

    // A forfaiting copy takes the first fund account and a new flow number.
    TMdfftSetForm claim;
    ASSERT_TRUE(claim.prepareOpen(QStringLiteral("2160"), Value(123), 3, 0));
    EXPECT_EQ(claim.cbBfzh->value(), QStringLiteral("6228480010001"));
    EXPECT_EQ(claim.edtLsbh->text(), QStringLiteral("XM2160-1-4-0002"));
}

TEST_F(BillsTest, ARepaymentStopsTheDayBeforeAndAnEditedSaleKeepsItsAmount) {
    TNoteComeSetForm repayment;
    ASSERT_TRUE(repayment.prepareAdd(121, QStringLiteral("2144"), QStringLiteral("XM2140-1-4-0001")));
    EXPECT_EQ(repayment.windowTitle(), QStringLiteral("票据回款_新建"));
    EXPECT_EQ(repayment.dtpDZRQ->date(), QDate(2026, 12, 28));
    EXPECT_EQ(repayment.dtpJXRQ->date(), QDate(2026, 12, 27));
    EXPECT_EQ(repayment.edtPJH->text(), QStringLiteral("230100001234"));
    EXPECT_FALSE(repayment.chkCdlx->isHidden());
    // Opening the dialog does not ask for interest; the first request comes with the change of
    // date below.
    EXPECT_TRUE(callsOf(QStringLiteral("GET_XMTZ_LX")).empty());
    repayment.dtpDZRQ->setDate(QDate(2026, 12, 29));
    repayment.dtpDZRQChange();
    // A changed repayment date moves the interest date to the same day, the 29th, whereas opening
    // put it one day earlier, the 27th for the 28th.
    EXPECT_EQ(repayment.dtpJXRQ->date(), QDate(2026, 12, 29));
    EXPECT_TRUE(sends(callsOf(QStringLiteral("GET_XMTZ_LX")).back(), "je=\"0\""));
    repayment.edtJE->setValue(Decimal(100000));
    repayment.edtDqje_This->setValue(Decimal(100000));
    repayment.edtLX->setValue(Decimal(80));
    repayment.chkCdlx->setChecked(true);
    repayment.BBtnOK->click();
    ASSERT_EQ(repayment.result(), QDialog::Accepted) << lastMessage();
    const Call add = callsOf(QStringLiteral("LoanInterestCome_Add")).back();
    // en_dqje is the maturity amount typed for this repayment. en_mrje and en_mrdqje are the price
    // and maturity amount of purchase 121, sent along from the loaded bill.
    EXPECT_TRUE(
        sends(add, "vc_pjbh=\"230100001234\" en_dqje=\"100000\" en_mrje=\"980000\" en_mrdqje=\"1000000\""))
        << add.params.toStdString();
    // The state of the check box is kept in the settings, as 1 when checked.
    EXPECT_EQ(readIniValue(QStringLiteral("qvNoteComeSet"), QStringLiteral("hkcdlx_pj")).toString(),
              QStringLiteral("1"));

    // A sale repaid at face value: reopened, the amount is not cut to the price.
    ASSERT_EQ(query(QStringLiteral("LoanInterestCome_Edit"),
                    Xml(QStringLiteral("Param")).set(u"id", 122).set(u"je", 1000000))
                  .status,
              0);
    TNoteComeSetForm sale;
    ASSERT_TRUE(sale.prepareOpen(QStringLiteral("2143"), Value(122), QStringLiteral("XM2140-1-4-0001"), 2));
    EXPECT_EQ(sale.windowTitle(), QStringLiteral("票据卖出_编辑"));
    // 1000000 is above the purchase price of 980000, so a limit applied while loading would show
    // here.
    EXPECT_EQ(sale.edtJE->value(), Decimal(1000000));
    // A different amount followed by the date handler would bring a new interest figure if an edit
    // recalculated it. The amount is put back before the save.
    sale.edtJE->setValue(Decimal(1));
    sale.dtpJXRQChange();
    EXPECT_EQ(sale.edtLX->value(), *Decimal::parse(u"650")); // an edit keeps its interest
    sale.edtJE->setValue(Decimal(1000000));
    sale.BBtnOK->click();
    ASSERT_EQ(sale.result(), QDialog::Accepted) << lastMessage();
    // The amount is sent as je and read back as lxje.
    EXPECT_EQ(rowField(122, "lxje").toDecimal(), Decimal(1000000));
    EXPECT_TRUE(sends(callsOf(QStringLiteral("LoanInterestCome_Edit")).back(), "jyds=\"\""));

    TNoteComeSetForm empty;
    ASSERT_TRUE(empty.prepareAdd(121, QStringLiteral("2143"), QString()));
    // With both fields empty the interest is asked for first; once it is filled in, the next click
    // gets as far as the sale amount.
    empty.BBtnOK->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("请输入利息金额"));
    empty.edtLX->setValue(Decimal(1));
    empty.BBtnOK->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("请输入卖出金额"));
}

TEST_F(BillsTest, TheInterestAskedForFollowsTheBillInterestMethod) {
    // Set 2 spreads the discount: no interest to type, and a repayment after maturity stops the
    // day before it.
    TNoteComeSetForm late;
    ASSERT_TRUE(late.prepareAdd(125, QStringLiteral("2144"), QString()));
    EXPECT_TRUE(late.edtLX->isHidden());
    // Bill 125 matures on 2027-06-09. The date asked for is later, so the request is held at the
    // day before maturity, 20270608.
    late.dtpJXRQ->setDate(QDate(2027, 7, 1));
    late.CalcInterest();
    EXPECT_TRUE(sends(callsOf(QStringLiteral("GET_XMTZ_LX")).back(), "a_d_date=\"20270608\""));
    // The whole discount: 500000 at maturity less the price of 495000. The field is hidden, yet
    // its value is what lets the save pass the interest check.
    EXPECT_EQ(late.edtLX->value(), Decimal(5000));
    late.edtJE->setValue(Decimal(500000));
    late.BBtnOK->click();
    EXPECT_EQ(late.result(), QDialog::Accepted) << lastMessage();

    // A bill sale prices the part it sells; a forfaiting sale asks with no amount.
    TNoteComeSetForm sale;
    ASSERT_TRUE(sale.prepareAdd(121, QStringLiteral("2143"), QString()));
    sale.edtJE->setValue(Decimal(200000));
    sale.CalcInterest();
    EXPECT_TRUE(sends(callsOf(QStringLiteral("GET_XMTZ_LX")).back(), "je=\"200000\""));
    TNoteComeSetForm claimSale;
    ASSERT_TRUE(claimSale.prepareAdd(123, QStringLiteral("2163"), QString()));
    // The same 200000 as for the bill sale above, but the request for a forfaiting sale carries 0.
    claimSale.edtJE->setValue(Decimal(200000));
    claimSale.CalcInterest();
    EXPECT_TRUE(sends(callsOf(QStringLiteral("GET_XMTZ_LX")).back(), "je=\"0\""));
}

TEST_F(BillsTest, TheScreensReadAtAGlance) {
    owner_->resize(1200, 600);
    TMdpjFrame* frame = bills();
    frame->resize(1200, 600);
    // The frame is a child of owner_, so it becomes visible only once owner_ is shown.
    owner_->show();
    shoot(frame, "bills_frame");
    TMdpjSetForm bill;
    ASSERT_TRUE(bill.prepareOpen(QStringLiteral("2140"), Value(121), 2, 0));
    bill.show();
    shoot(&bill, "bills_purchase");
    TNoteComeSetForm sale;
    ASSERT_TRUE(sale.prepareOpen(QStringLiteral("2143"), Value(122), QString(), 2));
    sale.show();
    shoot(&sale, "bills_sale");
    // Opening a frame and two filled dialogs must not bring up a message.
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
}

} // namespace
