// The equity frame and dialogs against the demo database. Set 1 holds equity stake 131 (5000000.00
// from 2026-11-15, nature 1, 12.5% held, cost method) with dividend 132 of 100000.00, and income
// right 133 (2000000.00, type 3) with repayment 134, both on main flow 2.

#include "bills_equity/equity_dialogs.h"
#include "bills_equity/equity_frame.h"
#include "bills_equity/underlying_assets_dialog.h"
#include "common/frame_context.h"
#include "platform/action.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/data_set.h"
#include "platform/date_picker.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/value_combo.h"
#include "support/printers.h"
#include "support/project_test.h"
#include "support/test_application.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace tdc;
using namespace tdc::test;

namespace {

// Shared helpers for the tests below. Some tests drive the frame's actions and answer the dialog
// through onNextDialog, while others build a form directly and click its buttons. What was saved
// is then checked by querying the item again or by looking at the recorded calls.
class EquityTest : public ProjectTest {
protected:
    // Shows the family with the given code and looks the frame up again under owner_. The result
    // is null if no such frame is there, so tests should take the pointer afresh after each
    // switch.
    TStockEquityInvestmentFrame* equity(const char* code) {
        ShowStockEquityInvestmentFrame(owner_.get(), QString::fromLatin1(code));
        return owner_->findChild<TStockEquityInvestmentFrame*>();
    }
    // Reads the stored value through a new query, so a check sees what was saved and not what a
    // form still holds. Buys such as 131 and follow-ups such as 132 are both read through this
    // method.
    Value field(long long id, const char* name) {
        return query(QStringLiteral("EquityInvestment_Item"), Xml(QStringLiteral("Param")).set(u"id", id))
            .first(QString::fromLatin1(name));
    }
    // Finds the menu entry by object name, not by its caption, which differs between families. An
    // unknown name gives null, and callers use the result without checking.
    static QAction* item(TStockEquityInvestmentFrame* frame, const char* name) {
        return frame->AddDropMenu->findChild<QAction*>(QString::fromLatin1(name));
    }
    // False for a column that is missing as well as for one that is hidden.
    static bool shown(TBaseListFrame* list, const char* name) {
        GridColumn* column = list->FindColumn(QString::fromLatin1(name), false);
        return column && column->isVisible();
    }
};

TEST_F(EquityTest, EachFamilyListsItsBuysAndAHeldStakeIsDisposedAndAdjusted) {
    TStockEquityInvestmentFrame* frame = equity("GQ");
    // An assertion that stops the test, because the later checks depend on stake 131 being the
    // current record.
    ASSERT_EQ(frame->adolist->recordCount(), 1);
    // The buy itself is listed with dividend 132, which is how the delete further down can land on
    // the buy row.
    EXPECT_EQ(frame->adoDetail->recordCount(), 2);
    EXPECT_EQ(frame->CurTzxz, 1);
    EXPECT_EQ(frame->DetailYwlb, QStringLiteral("2204"));
    EXPECT_EQ(item(frame, "HKItem")->text(), QStringLiteral("处置"));
    // An action keeps its own visible flag, so this works without the menu being open.
    for (const char* name : {"SYTZItem", "QTSYTZItem", "FHSGItem"})
        EXPECT_TRUE(item(frame, name)->isVisible()) << name;
    EXPECT_EQ(item(frame, "QTSYTZItem")->text(), QStringLiteral("其他权益变动"));
    EXPECT_FALSE(shown(frame->BaseListFrame1, "l_tzxz"));
    EXPECT_EQ(frame->BaseListFrame1->FindColumn(QStringLiteral("EN_TZBL"), false)->title(),
              QStringLiteral("持股比例"));
    EXPECT_EQ(frame->actLL->text(), QStringLiteral("年溢价回购率"));
    EXPECT_TRUE(frame->acAddDetail->isEnabled());

    // Dividend 132 still hangs on this buy, so the delete has to be refused with a message.
    frame->ListFrameLX->acDel->execute(); // the buy row is current
    EXPECT_EQ(lastMessage(), QStringLiteral("存在对应的回款或损益调整记录，不能删除该记录"));

    frame = equity("GS");
    ASSERT_EQ(frame->adolist->recordCount(), 1);
    EXPECT_EQ(frame->DetailYwlb, QStringLiteral("2224"));
    EXPECT_TRUE(shown(frame->BaseListFrame1, "l_tzxz"));
    EXPECT_EQ(frame->BaseListFrame1->FindColumn(QStringLiteral("L_KMXFLBMX"), false)->title(),
              QStringLiteral("股权收益权类别"));
    EXPECT_FALSE(item(frame, "SYTZItem")->isVisible());
    // The last list call is the one made by the switch to GS, so it must carry that family's code
    // and not 2200.
    EXPECT_TRUE(sends(callsOf(QStringLiteral("EquityInvestment_list_Yth")).back(), "ywlb=\"2220\""));
}

// Each family moves the date columns from where the last one left them, as the screen always has.
TEST_F(EquityTest, TheDateColumnsMoveByFamilyAndTheOtherInvestmentsDetailExportHasItsOwnName) {
    // Reads the field names by grid position, columns 4 to 6, so it reports the order on screen.
    const auto dates = [](TStockEquityInvestmentFrame* frame) {
        QStringList names;
        for (int index = 4; index <= 6; ++index)
            names << frame->BaseListFrame1->DBGridEh1->column(index)->fieldName();
        return names.join(u',');
    };
    // The order of these three calls is part of the test. Another equity() call before or between
    // them could change what is expected.
    EXPECT_EQ(dates(equity("GQ")), QStringLiteral("D_DQRQ,D_RQ,D_KSRQ"));
    EXPECT_EQ(dates(equity("GS")), QStringLiteral("D_KSRQ,D_RQ,D_DQRQ"));
    // Differs from the first visit to GQ: this is the GS order with D_DQRQ taken from the end to
    // the front, so D_KSRQ now comes before D_RQ.
    EXPECT_EQ(dates(equity("GQ")), QStringLiteral("D_DQRQ,D_KSRQ,D_RQ"));

    TStockEquityInvestmentFrame* frame = equity("QT");
    EXPECT_EQ(frame->detailTitle(), QStringLiteral("项目投资业务－其他投资明细"));
    // The file name has a hyphen before the last word that the title lacks. The QS family below
    // uses one text for both.
    EXPECT_EQ(frame->detailFileName(), QStringLiteral("项目投资业务－其他投资-明细"));
    frame = equity("QS");
    EXPECT_EQ(frame->detailFileName(), frame->detailTitle());
}

TEST_F(EquityTest, ANewIncomeRightIsAvailableForSaleAndItsClassGoesWithIt) {
    TStockEquityInvestmentFrame* frame = equity("GS");
    // Queued before acAdd runs, since the dialog opens inside that action. The cast is unchecked,
    // so the next dialog must be this form.
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TStockEquityInvestmentSetForm*>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("股权收益权买入_新建"));
        EXPECT_EQ(form->edtYWDM->text(), QStringLiteral("GS626002"));
        EXPECT_EQ(form->edtYWMC->text(), QStringLiteral("股权收益权"));
        EXPECT_EQ(form->cbTZLX->value(), QStringLiteral("3"));
        EXPECT_EQ(form->cbTzxz->value(), QStringLiteral("1"));
        EXPECT_EQ(form->edtLsbh->text(), QStringLiteral("XM2220-1-3-0002"));
        EXPECT_TRUE(form->edtTZBL->isHidden());
        EXPECT_EQ(form->Nllbtn->text(), QStringLiteral("收益率维护"));
        EXPECT_EQ(form->cbbFxfs->currentIndex(), 1); // the dictionary's first, after 不定期
        form->BBtnOK->click();                       // no main flow yet
        // A refused OK leaves the form open, so one handler can mend a field and click again. The
        // main flow is checked before the cost, which fixes the order of the two messages below.
        form->FlowID = 2;
        form->edtJE->clear();
        form->BBtnOK->click();
        form->edtJE->setValue(Decimal(800000));
        form->BBtnOK->click();
    });
    frame->BaseListFrame1->acAdd->execute();
    // Guards the two indexed reads that follow.
    ASSERT_GE(messages().size(), 2u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("请选择资金参与主流水"));
    EXPECT_EQ(messages()[1].text, QStringLiteral("请输入投资成本"));
    // The second record shows that the list was loaded again after the save.
    ASSERT_EQ(frame->adolist->recordCount(), 2) << lastMessage();
    const Call add = callsOf(QStringLiteral("EquityInvestment_Add_Yth")).back();
    EXPECT_TRUE(sends(add, "ywlb=\"2220\" xflb=\"32\"")) << add.params.toStdString();
    EXPECT_TRUE(sends(add, "sl=\"0\""));
    // The handler never touches a date, yet dqrq goes out as 20990101 while yhjxr goes out empty.
    EXPECT_TRUE(sends(add, "dqrq=\"20990101\" yhjxr=\"\""));

    // An equity stake has no nature or type to choose, and saves none.
    TStockEquityInvestmentSetForm stake(QStringLiteral("2200"));
    // Preparing the form directly opens no modal dialog, so no handler is needed and result() can
    // be read after the click.
    ASSERT_TRUE(stake.prepareAdd(QStringLiteral("1"), QStringLiteral("2200"), 2));
    // isHidden() is used because the form is never shown: isVisible() would be false for each of
    // its fields, hidden on purpose or not.
    EXPECT_TRUE(stake.cbTzxz->isHidden());
    EXPECT_TRUE(stake.cbTZLX->isHidden());
    EXPECT_EQ(stake.cbGqhsff->value(), QStringLiteral("1"));
    stake.edtJE->setValue(Decimal(100));
    stake.BBtnOK->click();
    ASSERT_EQ(stake.result(), QDialog::Accepted) << lastMessage();
    const Call stakeAdd = callsOf(QStringLiteral("EquityInvestment_Add_Yth")).back();
    // The hidden choices are sent as 0, not left out or empty.
    EXPECT_TRUE(sends(stakeAdd, "tzlx=\"0\"") && sends(stakeAdd, "tzxz=\"0\""));
}

// Esc gives a new buy record up with the rates keyed under its id; Ctrl+Y leaves them, as the close
// box does.
TEST_F(EquityTest, EscapeDropsANewBuysRatesAndCtrlYKeepsThem) {
    // Each case pairs a key with the number of rates expected under the abandoned id afterwards.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int ratesLeft;
    } cases[] = {{Qt::Key_Escape, Qt::NoModifier, 0}, {Qt::Key_Y, Qt::ControlModifier, 1}};
    for (const auto& c : cases) {
        // Filled by the handler, because the form is out of reach once the add call returns.
        // Staying at 0 means that the handler never ran.
        int newId = 0;
        onNextDialog([&](QDialog* dialog) {
            auto* form = static_cast<TStockEquityInvestmentSetForm*>(dialog);
            // The form has its id before anything is saved, which is what lets rates be stored for
            // a record that doesn't exist yet.
            newId = form->NewID;
            query(QStringLiteral("xmll_add"), Xml(QStringLiteral("Param"))
                                                  .set(u"ksrq", QDate(2026, 12, 1))
                                                  .set(u"ll", QStringLiteral("5"))
                                                  .set(u"id", newId)
                                                  .set(u"jxts", QStringLiteral("365")));
            // The key goes to a text field, not to the form, so it also shows that typing in a
            // field doesn't swallow it.
            QTest::keyClick(form->edtYWMC, c.key, c.modifiers);
            // Ends the dialog if the key did nothing, so the test can't hang. Accepted keeps that
            // outcome distinct from a cancel.
            if (form->isVisible()) form->done(QDialog::Accepted);
        });
        Value id;
        EXPECT_FALSE(AddStockEquityInvestment(QStringLiteral("1"), QStringLiteral("2220"), id, 0));
        ASSERT_GT(newId, 0);
        // Counts the rates left under the id: 0 after Esc, 1 after Ctrl+Y.
        EXPECT_EQ(query(QStringLiteral("Get_xmllcount"), Xml(QStringLiteral("param")).set(u"id", newId))
                      .first(u"C")
                      .toInt(),
                  c.ratesLeft)
            << c.key;
    }
}

// A copied buy record never repeats its source's business code, even when no sequence part comes.
TEST_F(EquityTest, ACopiedBuyRecordGetsACodeOfItsOwn) {
    TStockEquityInvestmentSetForm copy(QStringLiteral("2200"));
    ASSERT_TRUE(copy.prepareOpen(QStringLiteral("2200"), Value(131), 3, 0));
    // The source's code is GQ526001, so the copy takes the next number.
    EXPECT_EQ(copy.edtYWDM->text(), QStringLiteral("GQ526002"));

    // Has to come after the first copy, which needs this method to answer.
    failMethod(QStringLiteral("XMTZ_GetYWDM"));
    TStockEquityInvestmentSetForm uncoded(QStringLiteral("2200"));
    ASSERT_TRUE(uncoded.prepareOpen(QStringLiteral("2200"), Value(131), 3, 0));
    // Only the prefix is left. The source's 001 must not come back as a fallback.
    EXPECT_EQ(uncoded.edtYWDM->text(), QStringLiteral("GQ526"));
}

TEST_F(EquityTest, AnEditedBuyRecordStoresWhatItLoaded) {
    const QStringList names{"VC_KMXFBM", "vc_lsbh", "EN_JE",  "L_KMXFLBMX", "EN_TZBL",
                            "L_GQHSFF",  "l_tzxz",  "L_TZLX", "D_DQRQ",     "VC_BFZH"};
    // One record of each sort, because the form hides different fields for a stake and for an
    // income right.
    for (long long id : {131, 133}) {
        QStringList before, after;
        for (const QString& name : names)
            before << field(id, name.toLatin1().constData()).toString();
        Value key(id);
        // Clicks OK with nothing changed, so a difference can come only from loading or saving.
        onNextDialog(
            [](QDialog* dialog) { static_cast<TStockEquityInvestmentSetForm*>(dialog)->BBtnOK->click(); });
        ASSERT_TRUE(
            OpenStockEquityInvestment(id == 131 ? QStringLiteral("2200") : QStringLiteral("2220"), key, 2, 0))
            << lastMessage();
        for (const QString& name : names)
            after << field(id, name.toLatin1().constData()).toString();
        // Catches a save that puts a new record's default over a stored value. Stake 131 has
        // nature 1, for instance, while a new stake sends tzxz as 0.
        EXPECT_EQ(after, before) << id;
    }
}

TEST_F(EquityTest, AFollowUpTakesItsIncomeFromTheRatioAndItsSetFromTheBuy) {
    TInvestmentBackSetFrm dividend;
    // Set before prepareAdd, as in the other cases that depend on the nature.
    dividend.Nature = 1;
    ASSERT_TRUE(dividend.prepareAdd(131, QStringLiteral("2203"), QString()));
    EXPECT_EQ(dividend.windowTitle(), QStringLiteral("股权投资分红送股_新建"));
    EXPECT_FALSE(dividend.edtSl->isHidden());
    EXPECT_TRUE(dividend.dtpJXRQ->isHidden());
    dividend.BBtnOK->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("请输入金额"));
    dividend.edtTZBL->setValue(Decimal(10));
    dividend.edtJE->setValue(Decimal(500));
    // Called by hand to run the calculation on the two values just set: 500 at 10 percent gives
    // 50.
    dividend.ratioChange();
    EXPECT_EQ(dividend.edtLX->value(), Decimal(50));
    dividend.BBtnOK->click();
    ASSERT_EQ(dividend.result(), QDialog::Accepted) << lastMessage();
    const long long id = dividend.SavedID.toInt();
    // The set was never entered in the form; it comes from buy 131, and so does the number checked
    // next.
    EXPECT_EQ(field(id, "L_ZTBH").toInt(), 1);
    EXPECT_EQ(field(id, "vc_lsbh").toString(), QStringLiteral("XM2200-1-0-0001"));
    EXPECT_EQ(field(id, "EN_LX").toDecimal(), Decimal(50));

    // Other equity changes fill the other profit or loss and may be negative.
    TInvestmentBackSetFrm change;
    ASSERT_TRUE(change.prepareAdd(131, QStringLiteral("2206"), QString()));
    change.edtTZBL->setValue(Decimal(50));
    change.edtJE->setValue(Decimal(-300));
    change.ratioChange();
    // The same formula with another target: -300 at 50 percent gives -150, here in edtQTSYJE and
    // not in edtLX.
    EXPECT_EQ(change.edtQTSYJE->value(), Decimal(-150));
    change.BBtnOK->click();
    EXPECT_EQ(change.result(), QDialog::Accepted) << lastMessage();

    // A repayment of a stake held for resale shows no cost side and needs an amount or income.
    TInvestmentBackSetFrm repayment;
    repayment.Nature = 0;
    ASSERT_TRUE(repayment.prepareAdd(131, QStringLiteral("2204"), QString()));
    EXPECT_TRUE(repayment.edtDKJE->isHidden());
    EXPECT_TRUE(repayment.edtSl->isHidden());
    repayment.BBtnOK->click();
    // With both fields empty the message names both. Filling in the income alone, as below, is
    // enough to save.
    EXPECT_EQ(lastMessage(), QStringLiteral("请输入回款金额和收益金额"));
    repayment.edtLX->setValue(Decimal(100));
    repayment.chkCdlx->setChecked(true);
    // An unticked date counts as no date and is sent as an empty text, which the call check below
    // relies on.
    repayment.dtpJXRQ->setChecked(false);
    repayment.BBtnOK->click();
    ASSERT_EQ(repayment.result(), QDialog::Accepted) << lastMessage();
    EXPECT_TRUE(sends(callsOf(QStringLiteral("InvestmentBack_Add")).back(), "jxr=\"\"")); // no stop date
    // The ticked box is written to the settings as 1 along with the save.
    EXPECT_EQ(readIniValue(QStringLiteral("InvestmentBackSet"), QStringLiteral("hkcdlx_gq")).toString(),
              QStringLiteral("1"));
}

// The follow-up keeps what is typed on Ctrl+Y, and opens even when its buy record can't be read.
TEST_F(EquityTest, AFollowUpHasNoCloseKeyAndOpensWithoutItsBuy) {
    // Starts as false so that a handler that never ran also fails the check below.
    bool open = false;
    onNextDialog([&](QDialog* dialog) {
        QTest::keyClick(static_cast<TInvestmentBackSetFrm*>(dialog)->edtJE, Qt::Key_Y, Qt::ControlModifier);
        // Must be read before reject(), which hides the dialog.
        open = dialog->isVisible();
        dialog->reject();
    });
    Value id;
    EXPECT_FALSE(AddInvestmentBack(131, QStringLiteral("2202"), id, 1, QString()));
    EXPECT_TRUE(open);

    // Comes after the first half, which opens its dialog with the buy still readable.
    failMethod(QStringLiteral("EquityInvestment_Item"));
    TInvestmentBackSetFrm unread;
    // The failed read is reported through a message, but the form still counts as prepared.
    EXPECT_TRUE(unread.prepareAdd(131, QStringLiteral("2202"), QString()));
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back().caption, QStringLiteral("获取投资明细"));
}

TEST_F(EquityTest, AReopenedFollowUpShowsItsOwnDateAndAmountAndSavesThemBack) {
    TInvestmentBackSetFrm dialog;
    dialog.Nature = 1;
    ASSERT_TRUE(dialog.prepareOpen(QStringLiteral("2203"), Value(132), QStringLiteral("XM2200-1-0-0001"), 2));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("股权投资分红送股_编辑"));
    // Two dates are in play: this one belongs to the dividend, while dtpRQ shows that of buy 131.
    EXPECT_EQ(dialog.dtpDZRQ->date(), QDate(2026, 12, 15));
    EXPECT_EQ(dialog.dtpRQ->date(), QDate(2026, 11, 15)); // the buy date
    EXPECT_EQ(dialog.edtJE->value(), Decimal(100000));
    EXPECT_EQ(dialog.edtLX->value(), Decimal(100000)); // loading recomputes nothing
    dialog.BBtnOK->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << lastMessage();
    EXPECT_EQ(field(132, "EN_LX").toDecimal(), Decimal(100000));
    // The stored ratio is 100 percent, so amount and income are equal here, and all must survive
    // the save.
    EXPECT_EQ(field(132, "EN_TZBL").toDecimal(), Decimal(100));
}

// A dividend whose stop date another system left empty: saved untouched, it takes its own date,
// as a new dividend does, and no day the operator never saw.
TEST_F(EquityTest, AFollowUpStoredWithoutAStopDateSavesItsEventDate) {
    // Cleared by a direct call, not through a dialog. The date is written as d_jxr but read back
    // as d_yhjxr.
    const CallResult cleared = query(QStringLiteral("InvestmentBack_Edit"),
                                     Xml(QStringLiteral("Param")).set(u"id", 132).set(u"d_jxr", QString()));
    ASSERT_TRUE(cleared.ok()) << cleared.error;
    // Proves the starting state. With a date still stored, the last check could pass without the
    // rule being tested.
    ASSERT_TRUE(field(132, "d_yhjxr").isNull());
    TInvestmentBackSetFrm dialog;
    dialog.Nature = 1;
    ASSERT_TRUE(dialog.prepareOpen(QStringLiteral("2203"), Value(132), QStringLiteral("XM2200-1-0-0001"), 2));
    dialog.BBtnOK->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << lastMessage();
    // 2026-12-15 is the dividend's own date. The dialog hides the stop date for a dividend, so the
    // operator could not have seen or corrected another day.
    EXPECT_EQ(field(132, "d_yhjxr").toDate(), QDate(2026, 12, 15));
}

TEST_F(EquityTest, AnUnderlyingAssetIsCopiedThroughItsActionAndABlankUnlockStaysBlank) {
    // Five values together identify a movement, and the same five are passed to the dialog below.
    // Each call queries again, so it shows the state stored at that moment.
    const auto movement = [this] {
        return query(QStringLiteral("UnderlyingAssets_ListOne"), Xml(QStringLiteral("Param"))
                                                                     .set(u"glid", 131)
                                                                     .set(u"ztbh", 1)
                                                                     .set(u"rq", QStringLiteral("20261115"))
                                                                     .set(u"zqnm", 3101)
                                                                     .set(u"lb", 1));
    };
    // The stored movement loses its unlock date through an edit of the dialog.
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TUnderlyingAssetsSetFrm*>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("入库_编辑"));
        EXPECT_EQ(form->edtYWDM->text(), QStringLiteral("GQ526001"));
        EXPECT_EQ(form->dtpXSJJRQ->date(), QDate(2027, 11, 15));
        // The picker is emptied through its format, not by setting a date value.
        form->dtpXSJJRQ->setFormat(DatePicker::blankFormat);
        form->edtSl->setValue(Decimal(900000));
        form->BBtnOK->click();
    });
    ASSERT_TRUE(OpenUnderlyingAssets(131, 1, QStringLiteral("20261115"), 3101, 1, 2)) << lastMessage();
    EXPECT_TRUE(movement().first(u"D_XSJJRQ").isNull());
    EXPECT_EQ(movement().first(u"L_SL").toDecimal(), Decimal(900000));

    TStockEquityInvestmentFrame* frame = equity("GQ");
    // The record set is handed over directly, so the copy works from the row as just stored, with
    // 900000 pieces and no unlock date.
    frame->adoBdzc->setRecordSet(movement().records);
    // An action's enabled state is worked out in its update, so this must follow the new record
    // set and come before the check.
    frame->AcCopyBdzc->update();
    ASSERT_TRUE(frame->AcCopyBdzc->isEnabled());
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TUnderlyingAssetsSetFrm*>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("入库_复制"));
        // One day before the buy of 2026-11-15, so the first OK is refused and the dialog stays
        // open for the second.
        form->dtpRQ->setDate(QDate(2026, 11, 14));
        form->BBtnOK->click();
        form->dtpRQ->setDate(QDate(2026, 11, 15)); // the buy date itself passes
        form->BBtnOK->click();
    });
    frame->AcCopyBdzc->execute();
    EXPECT_EQ(messages().front().text, QStringLiteral("日期应该大于买入日期"));
    const auto adds = callsOf(QStringLiteral("UnderlyingAssets_Add"));
    // Exactly one call: the refused OK sent nothing.
    ASSERT_EQ(adds.size(), 1u);
    // The blank date has to travel as an empty text. A date here would mean that the copy had
    // filled in a day of its own.
    EXPECT_TRUE(sends(adds[0], "XSJJRQ=\"\"")) << adds[0].params.toStdString();
    EXPECT_TRUE(sends(adds[0], "zqdm=\"600888\""));
}

TEST_F(EquityTest, TheScreensReadAtAGlance) {
    // Sizes are fixed before anything is shown, so the layout doesn't depend on the platform's
    // default.
    owner_->resize(1200, 600);
    TStockEquityInvestmentFrame* frame = equity("GQ");
    frame->resize(1200, 600);
    // The frame is a child of owner_ and becomes visible only when its owner is shown.
    owner_->show();
    shoot(frame, "equity_frame");
    TStockEquityInvestmentSetForm buy(QStringLiteral("2200"));
    // Each form is loaded before it is shown, so the picture has the record's values in it.
    ASSERT_TRUE(buy.prepareOpen(QStringLiteral("2200"), Value(131), 2, 0));
    buy.show();
    shoot(&buy, "equity_buy");
    TInvestmentBackSetFrm back;
    back.Nature = 1;
    ASSERT_TRUE(back.prepareOpen(QStringLiteral("2203"), Value(132), QString(), 2));
    back.show();
    shoot(&back, "equity_back");
    TUnderlyingAssetsSetFrm asset(2);
    ASSERT_TRUE(asset.load(131, 1, QStringLiteral("20261115"), 3101, 1));
    asset.show();
    shoot(&asset, "equity_asset");
    // Any message would mean that one of the four screens met a problem while it loaded.
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
}

} // namespace
