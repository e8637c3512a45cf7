// The wealth-product equity events against the demo database: the six lists, the event and
// payout dialogs with their checks and their saves, the copy to a grouped account set, and the
// split of an income distribution over several fund account sets.

#include "common/list_export.h"
#include "lccp_events/equity_event_dialog.h"
#include "lccp_events/event_frames.h"
#include "lccp_events/payout_dialog.h"
#include "lccp_events/split.h"
#include "lccp_trades/buy_record_pane.h"
#include "lccp_trades/copy_to_menu.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/message_box.h"
#include "platform/value_combo.h"
#include "support/module_fixture.h"
#include "support/printers.h"

#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <SQLiteCpp/Database.h>

using namespace tdc;
using namespace tdc::test;

namespace {

// Turns a literal of the tests into a decimal. The parse result is dereferenced without a check,
// so the text has to be a valid number.
Decimal money(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

// Shares rounded one by one need not add up to the whole. placeRemainders corrects one share in
// place and returns its index, or -1 when there are no shares.
TEST(SplitTest, TheRemaindersGoToTheLargestPrincipal) {
    // In the first case 3 x 33.33 = 99.99, so the missing 0.01 goes to the first share, making
    // 33.34; the interest goes from 3.33 to 3.34 likewise. In the second the principals add up to
    // 30.01, so the larger one drops to 20.00, while the interest already adds up to 10 and stays.
    // The third compares sizes without the sign: -99.99 lacks -0.01, which gives -33.34.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> shares; // principal, interest
        const char *principal, *interest;
        int largest;
        std::vector<std::pair<const char*, const char*>> booked;
    } cases[] = {
        {"equal shares: the first",
         {{"33.33", "3.33"}, {"33.33", "3.33"}, {"33.33", "3.33"}},
         "100",
         "10",
         0,
         {{"33.34", "3.34"}, {"33.33", "3.33"}, {"33.33", "3.33"}}},
        {"the interest follows the principal",
         {{"10.00", "6.67"}, {"20.01", "3.33"}},
         "30",
         "10",
         1,
         {{"10.00", "6.67"}, {"20.00", "3.33"}}},
        {"all negative: the largest by size",
         {{"-33.33", "0"}, {"-33.33", "0"}, {"-33.33", "0"}},
         "-100",
         "0",
         0,
         {{"-33.34", "0"}, {"-33.33", "0"}, {"-33.33", "0"}}},
        {"none", {}, "100", "10", -1, {}},
    };
    for (const auto& c : cases) {
        QList<SplitShare> shares;
        for (const auto& [principal, interest] : c.shares)
            shares << SplitShare{1, money(principal), money(interest), {}};
        EXPECT_EQ(placeRemainders(shares, money(c.principal), money(c.interest)), c.largest) << c.name;
        // Stops the test on a wrong count, since the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(size_t(shares.size()), c.booked.size()) << c.name;
        for (size_t i = 0; i < c.booked.size(); ++i) {
            EXPECT_EQ(shares[qsizetype(i)].principal, money(c.booked[i].first)) << c.name << i;
            EXPECT_EQ(shares[qsizetype(i)].interest, money(c.booked[i].second)) << c.name << i;
        }
    }
}

// Runs the lists and dialogs on top of the module fixture, which records gateway calls and
// messages and lets a test act inside the next dialog. The helpers open a list frame for one
// record type and read a stored record back past the user interface.
class EventsTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        owner_ = std::make_unique<QWidget>();
    }
    // Creates the list of one record type for the given account sets and loads it. The period is
    // the single day 2026-12-28, and a link of 0 stands for no main flow. Several sets go in as
    // one text, such as "2,3,4".
    LccpEventListFrame* frame(TCreateFrameFunc create, int ywlb, const QString& ztbh = QStringLiteral("1"),
                              int link = 0) {
        // The callback supplies the query parameters when the frame asks for them. It captures by
        // value, so it stays valid after this helper has returned and the list is refreshed again.
        auto* made =
            static_cast<LccpEventListFrame*>(create(owner_.get(), ywlb, [ywlb, ztbh, link](QString& params) {
                params = Xml(QStringLiteral("param"))
                             .set(u"ztbh", ztbh)
                             .set(u"begin", QStringLiteral("20261228"))
                             .set(u"end", QStringLiteral("20261228"))
                             .set(u"checked", 1)
                             .set(u"ywlb", ywlb)
                             .set(u"lzqkvglbh", link)
                             .text();
                return true;
            }));
        made->Refresh();
        return made;
    }
    // Asks the gateway for the stored record, so a test can tell what the database holds from what
    // a list makes of it.
    CallResult item(const char* method, long long id) {
        return query(QString::fromLatin1(method), Xml(QStringLiteral("Param")).set(u"id", id));
    }
    // Handed to the create functions as the owner of the frames; tests keep plain pointers to
    // those, so it has to live as long as the test does.
    std::unique_ptr<QWidget> owner_;
};

TEST_F(EventsTest, EachLeafListsItsRecordsPublishesItsActionsAndDeletes) {
    // The first four types share one list method and one delete method and name the record by
    // "id". The last two have list methods of their own, share another delete method and name the
    // record by "ItemID".
    const struct {
        TCreateFrameFunc create;
        int ywlb;
        const char* listMethod;
        const char* deleteMethod;
        const char* question;
        const char* deleteParams;
    } leaves[] = {
        {CreateLccpShdzFrame, 1904, "Lccpqyyw_List_Yth", "Lccpqyyw_Del_Yth",
         "请确认是否删除所选的理财产品赎回到账交易记录", "<Params id=\"1\"/>"},
        {CreateLccpHlcqFrame, 1905, "Lccpqyyw_List_Yth", "Lccpqyyw_Del_Yth",
         "请确认是否删除所选的理财产品红利除权交易记录", "<Params id=\"2\"/>"},
        {CreateLccpHldzFrame, 1906, "Lccpqyyw_List_Yth", "Lccpqyyw_Del_Yth",
         "请确认是否删除所选的理财产品红利到账交易记录", "<Params id=\"3\"/>"},
        {CreateLccpHlztFrame, 1907, "Lccpqyyw_List_Yth", "Lccpqyyw_Del_Yth",
         "请确认是否删除所选的理财产品红利再投交易记录", "<Params id=\"4\"/>"},
        {CreateLccpSyfpdxFrame, 1908, "LccpSyfpdx_List_Yth", "LccpDxDf_Del_Yth", "请确认是否删除所选的记录",
         "<Params ItemID=\"1\"/>"},
        {CreateLccpDqdfFrame, 1909, "LccpDqdf_List_Yth", "LccpDxDf_Del_Yth",
         "请确认是否删除所选的到期兑付记录", "<Params ItemID=\"2\"/>"},
    };
    for (const auto& leaf : leaves) {
        // Drops the calls of the previous leaf, several of which go to the same methods and would
        // otherwise count for this one.
        clearCalls();
        LccpEventListFrame* list = frame(leaf.create, leaf.ywlb);
        ASSERT_EQ(list->dataSet()->recordCount(), 1) << leaf.ywlb << lastMessage().toStdString();
        const auto listed = callsOf(QString::fromLatin1(leaf.listMethod));
        ASSERT_FALSE(listed.empty()) << leaf.ywlb;
        EXPECT_TRUE(listed.back().params.contains(u"ywlb=\"" + QString::number(leaf.ywlb) + u'"'));
        // The frame publishes its actions as dynamic properties under these names. An unpublished
        // name gives an invalid variant, which converts to a null pointer.
        for (const char* name : {"acVerify", "acUnVerify", "acExcel", "acPrint", "actCpy"})
            EXPECT_NE(list->property(name).value<QObject*>(), nullptr) << leaf.ywlb << name;
        // The split is the income distribution's alone.
        EXPECT_EQ(list->property("accfmsadd").value<QObject*>() != nullptr, leaf.ywlb == 1908);

        // The scripted answer serves the first question only: that deletion is cancelled and the
        // record stays. The second run meets the fixture's default answer, which lets the deletion
        // go through.
        answer({IdCancel});
        list->acDel->execute();
        EXPECT_EQ(list->dataSet()->recordCount(), 1) << leaf.ywlb;
        list->acDel->execute();
        EXPECT_EQ(messages().back().text, QString::fromUtf8(leaf.question));
        EXPECT_EQ(callsOf(QString::fromLatin1(leaf.deleteMethod)).back().params,
                  QString::fromLatin1(leaf.deleteParams));
        EXPECT_EQ(list->dataSet()->recordCount(), 0) << leaf.ywlb << lastMessage().toStdString();
    }
}

TEST_F(EventsTest, TheExRightsListShowsTheVoucherDateForAnEmptyRegistrationDateOnly) {
    // The date is filled in for display only. Comparing the list with the stored record guards
    // against the substitute finding its way into the database.
    LccpEventListFrame* list = frame(CreateLccpHlcqFrame, 1905);
    EXPECT_EQ(list->ADODataSet1->fieldValue(u"d_yerq").toDate(), QDate(2026, 12, 28));
    // The stored record keeps its empty date.
    EXPECT_TRUE(item("Lccpqyyw_Item", 2).first(u"d_yerq").isNull());
}

TEST_F(EventsTest, ARedemptionMoneyRecordIsAddedAndAnEditStoresTheSameRecord) {
    LccpEventListFrame* list = frame(CreateLccpShdzFrame, 1904);
    // The handler has to be set before the action runs, because execute() returns only after the
    // dialog has closed. All steps inside the dialog therefore happen in the callback.
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TLccpEquityEventDialog*>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("理财产品_赎回到账_新建"));
        EXPECT_EQ(form->dtpDz->date(), QDate(2026, 12, 28));
        // The checks in the order the operator meets them.
        form->BBtnOK->click();
        // Each step repairs just the fault reported last, so the next press of OK reaches the next
        // check: first the main flow, then the amount, where zero counts as not entered.
        form->flowId = 1;
        form->cbStockCode->setValue(QStringLiteral("3002"));
        form->edtJE->setValue(Decimal());
        form->BBtnOK->click();
        form->edtJE->setValue(money("1234.56"));
        form->BBtnOK->click();
    });
    list->acAdd->execute();
    ASSERT_GE(messages().size(), 2u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("请选择资金参与主流水"));
    EXPECT_EQ(messages()[1].text, QStringLiteral("请输入到账金额"));
    const auto adds = callsOf(QStringLiteral("Lccpqyyw_Add_Yth"));
    ASSERT_EQ(adds.size(), 1u) << lastMessage().toStdString();
    // The test enters only the flow, the security and the amount. The security's code, its market
    // and the fund account are filled in by the dialog, and both dates are the voucher day. The
    // chosen flow goes out as lzqkvglbh.
    EXPECT_EQ(
        adds[0].params,
        QStringLiteral("<param ztbh=\"1\" zqnm=\"3002\" zqdm=\"LC2001\" sclb=\"3\" clbz=\"1\" ywlb=\"1904\" "
                       "rq=\"20261228\" jg=\"1234.56\" jsbz=\"CNY\" bfzh=\"6228480010001\" "
                       "yerq=\"20261228\" lzqkvglbh=\"1\"/>"));
    // The list moves to the new record.
    EXPECT_EQ(list->dataSet()->recordCount(), 2);
    // The id comes from the list's current row, so the edit below also proves that the list stands
    // on the record just added and not on the older one.
    const long long id = list->GetCurrentNodeID().toInt();
    EXPECT_EQ(list->ADODataSet1->fieldValue(u"en_jg").toDecimal(), money("1234.56"));

    // Opening it for edit and pressing OK sends what was stored, and never the main flow.
    onNextDialog([](QDialog* dialog) { static_cast<TLccpEquityEventDialog*>(dialog)->BBtnOK->click(); });
    list->acEdit->execute();
    const auto edits = callsOf(QStringLiteral("Lccpqyyw_Edit_Yth"));
    ASSERT_EQ(edits.size(), 1u) << lastMessage().toStdString();
    // Apart from the added id and the absent lzqkvglbh, the parameters equal those of the add:
    // opening and saving changes no value on the way.
    EXPECT_EQ(edits[0].params, u"<param id=\"" + QString::number(id)
                                   + u"\" ztbh=\"1\" zqnm=\"3002\" zqdm=\"LC2001\" sclb=\"3\" clbz=\"1\" "
                                     u"ywlb=\"1904\" rq=\"20261228\" jg=\"1234.56\" jsbz=\"CNY\" "
                                     u"bfzh=\"6228480010001\" yerq=\"20261228\"/>");
}

TEST_F(EventsTest, EnteringTheSecurityComboForgetsItsNumberUntilItIsLeft) {
    // The form is driven directly, without the function that normally opens it, so the mode of the
    // unit and the mode of the form both have to be set here.
    TLccpShdzEditForm form;
    form.unit().mode = UnitMode::Add;
    form.SetMode(FormMode::New);
    form.cbZT->setValue(QStringLiteral("1"));
    form.cbStockCode->setValue(QStringLiteral("3002"));
    form.show();
    EXPECT_EQ(form.Zqnm, 3002);
    // Sends focus events straight to the combo, because the reason of the event decides what the
    // combo does and a test can't rely on the window system to deliver a given one. sendEvent
    // returns after delivery, so the event may live on the stack.
    const auto focus = [&](QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent event(type, reason);
        QApplication::sendEvent(form.cbStockCode, &event);
    };
    focus(QEvent::FocusIn, Qt::TabFocusReason);
    EXPECT_EQ(form.Zqnm, 0);
    // Its popup or a message box is not leaving the combo …
    focus(QEvent::FocusOut, Qt::PopupFocusReason);
    focus(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // Had one of the two departures counted as leaving, the number would be back at 3002.
    // Returning with the window's activation must not look it up either.
    EXPECT_EQ(form.Zqnm, 0);
    // … a click on OK is.
    focus(QEvent::FocusOut, Qt::MouseFocusReason);
    // The combo still shows 3002, so leaving it restores the number from the value, in time for
    // the click on OK that took the focus.
    EXPECT_EQ(form.Zqnm, 3002);
}

TEST_F(EventsTest, AFailedSecurityLookupIsNeverSavedWithTheOldCode) {
    onNextDialog([this](QDialog* dialog) {
        auto* form = static_cast<TLccpEquityEventDialog*>(dialog);
        form->flowId = 1;
        form->cbStockCode->setValue(QStringLiteral("3002"));
        // The failure starts after 3002 has loaded. The form thus holds a complete security when
        // the lookup of 3001 fails, and saving would pair the new choice with the old code.
        failMethod(QStringLiteral("Stock_Info_Item"));
        form->cbStockCode->setValue(QStringLiteral("3001"));
        form->edtJE->setValue(Decimal(10));
        form->BBtnOK->click();
        // The refused save keeps the dialog open. Rejecting it ends the modal call, so that the
        // add function returns false.
        EXPECT_TRUE(form->isVisible());
        form->reject();
    });
    Value id;
    EXPECT_FALSE(AddLccpHldz(QStringLiteral("1"), id, 0));
    EXPECT_EQ(lastMessage(), QStringLiteral("市场代码不存在,请重新选择"));
    EXPECT_TRUE(callsOf(QStringLiteral("Lccpqyyw_Add_Yth")).empty());
}

// A dialog opened without its record would save defaults over it, or copy them: it never opens.
TEST_F(EventsTest, ARecordThatDidNotLoadIsNeverOpened) {
    // An empty error stands for a failure without any text. The dialog must stay closed then too,
    // though there is no message to compare.
    const struct {
        const char* name;
        std::function<bool()> open;
        const char* itemMethod;
        const char* error;
    } cases[] = {
        {"event edit, refused", [] { return EditLccpHldz(Value(3LL)); }, "Lccpqyyw_Item", "记录已锁定"},
        {"event edit, unexplained", [] { return EditLccpHldz(Value(3LL)); }, "Lccpqyyw_Item", ""},
        {"event copy, unexplained", [] { return CopyLccpShdz(Value(1LL), 1); }, "Lccpqyyw_Item", ""},
        {"payout edit, refused", [] { return EditLccpSyfpdx(Value(1LL)); }, "LccpSyfpdx_Item_Yth",
         "记录已锁定"},
        {"payout view, refused", [] { return OpenLccpDqdf(Value(2LL), QStringLiteral("CK")); },
         "LccpDqdf_Item_Yth", "记录已锁定"},
    };
    for (const auto& c : cases) {
        clearCalls();
        clearMessages();
        failMethod(QString::fromLatin1(c.itemMethod), QString::fromUtf8(c.error));
        bool shown = false;
        // No dialog is expected, so this handler should stay unused. It records an opened dialog
        // and closes it, which keeps a failing case from hanging in a modal loop.
        QPointer<QTimer> watch = onNextDialog([&](QDialog* dialog) {
            shown = true;
            auto* form = static_cast<TLccpTradeDialog*>(dialog);
            EXPECT_FALSE(form->cbZT->hasValue()) << c.name;
            // Nothing of the record can be saved over it or as a copy.
            form->flowId = 1;
            if (form->BBtnOK->isVisible()) form->BBtnOK->click();
            form->reject();
        });
        EXPECT_FALSE(c.open()) << c.name;
        // An unused handler would wait on and catch the dialog of a later case. If the timer has
        // already gone, the QPointer is null and deleting it does nothing.
        delete watch.data();
        liftFailures();
        EXPECT_FALSE(shown) << c.name;
        if (*c.error) {
            EXPECT_EQ(messages().front().text, QString::fromUtf8(c.error)) << c.name;
        }
        // Neither an add nor an edit may have gone out, whichever way the case tried to open the
        // record.
        for (const char* method : {"Lccpqyyw_Add_Yth", "Lccpqyyw_Edit_Yth", "LccpSyfpdx_Edit_Yth"})
            EXPECT_TRUE(callsOf(QString::fromLatin1(method)).empty()) << c.name << method;
    }
}

TEST_F(EventsTest, LeavingThePayoutsSecurityComboAfterAFailedLookupAsksAgain) {
    onNextDialog([this](QDialog* dialog) {
        auto* form = static_cast<TLccpPayoutDialog*>(dialog);
        form->flowId = 1;
        // The lookup fails while the value is set, and works again from liftFailures on. The combo
        // then shows a security of which the form knows nothing.
        failMethod(QStringLiteral("Lccp_GetStock"));
        form->cbStockCode->setValue(QStringLiteral("3002"));
        liftFailures();
        // The amounts are filled in so that the security is the one thing OK can still object to.
        form->edtLX->setValue(Decimal(7));
        form->quantity->setValue(Decimal(7));
        form->edtDZJE->setValue(Decimal(7));
        form->BBtnOK->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("请选择证券代码"));
        form->cbStockCode->setFocus();
        // Leaving the combo repeats the lookup, although its value hasn't changed. The name field
        // shows that the answer arrived, and the second press of OK can save.
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(form->cbStockCode, &left);
        EXPECT_EQ(form->edtZqmc->text().isEmpty(), false);
        form->BBtnOK->click();
        // If the save was refused, this closes the dialog so that the test fails on the checks
        // below and does not wait forever.
        if (form->isVisible()) form->reject();
    });
    Value id;
    EXPECT_TRUE(AddLccpDqdf(QStringLiteral("3"), id, 0)) << lastMessage().toStdString();
    const auto adds = callsOf(QStringLiteral("LccpDqdf_Add_Yth"));
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_TRUE(adds[0].params.contains(u"zqdm=\"LC2001\"")) << adds[0].params.toStdString();
}

TEST_F(EventsTest, AReinvestmentOfAProductListedWithoutANameSavesUnchanged) {
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TLccpHlztEditForm*>(dialog);
        form->flowId = 1;
        form->cbStockCode->setValue(QStringLiteral("3001"));
        form->edtJE->setValue(Decimal(5));
        form->edtFE->setValue(Decimal(5));
        form->BBtnOK->click();
        if (form->isVisible()) form->reject();
    });
    Value id;
    // An assertion rather than an expectation, because the id it fills in is the record that the
    // rest of the test edits.
    ASSERT_TRUE(AddLccpHlzt(QStringLiteral("1"), id, 0)) << lastMessage().toStdString();
    // The product's name is gone from the list since.
    SQLite::Database(QFile::encodeName(folder() + QStringLiteral("/tdcpyth.db")).toStdString(),
                     SQLite::OPEN_READWRITE)
        .exec("UPDATE security SET zqmc = '' WHERE zqnm = 3001");
    clearCalls();
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TLccpHlztEditForm*>(dialog);
        // The combo has to find the product by its number, as the entry now has an empty name.
        // Losing the selection here would send the edit without its security.
        EXPECT_EQ(form->cbStockCode->value(), QStringLiteral("3001"));
        form->BBtnOK->click();
        if (form->isVisible()) form->reject();
    });
    EXPECT_TRUE(EditLccpHlzt(id)) << lastMessage().toStdString();
    const auto edits = callsOf(QStringLiteral("Lccpqyyw_Edit_Yth"));
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_TRUE(edits[0].params.contains(u"3001")) << edits[0].params.toStdString();
}

TEST_F(EventsTest, ReinvestedDividendsOfferTheAccountSetsInvestmentTypes) {
    // The preselected type is "2" even where "1" comes first in the list, as in set 1. Set 3
    // offers no types, so its combo is read-only and "0" is sent.
    const struct {
        const char* ztbh;
        QStringList types;
        bool editable;
        const char* sent;
    } sets[] = {
        {"1", {"1", "2", "3", "4"}, true, "l_tzlx=\"2\""},
        {"2", {"2", "8", "9"}, true, "l_tzlx=\"2\""},
        {"3", {}, false, "l_tzlx=\"0\""}, // the parameter is absent: no investment type
    };
    for (const auto& set : sets) {
        clearCalls();
        onNextDialog([&](QDialog* dialog) {
            auto* form = static_cast<TLccpHlztEditForm*>(dialog);
            QStringList types;
            for (int i = 0; i < form->cbTZLX->count(); ++i)
                types << form->cbTZLX->itemValue(i);
            EXPECT_EQ(types, set.types) << set.ztbh;
            EXPECT_EQ(!form->cbTZLX->isReadOnly(), set.editable) << set.ztbh;
            // The products are found by typing, as in the other event dialogs.
            EXPECT_TRUE(form->cbStockCode->isEditable());
            // The cut-off date is the next trade day after the voucher date.
            EXPECT_EQ(form->dtpQr->date(), QDate(2026, 12, 29)) << set.ztbh;
            form->flowId = 1;
            form->cbStockCode->setValue(QStringLiteral("3001"));
            form->edtJE->setValue(Decimal(5));
            // The amount is filled in but not the shares, so this press of OK must stop with the
            // message about the shares.
            form->BBtnOK->click();
            EXPECT_EQ(lastMessage(), QStringLiteral("请输入派送份额"));
            form->edtFE->setValue(Decimal(5));
            form->BBtnOK->click();
        });
        Value id;
        EXPECT_TRUE(AddLccpHlzt(QString::fromLatin1(set.ztbh), id, 0)) << lastMessage().toStdString();
        const auto adds = callsOf(QStringLiteral("Lccpqyyw_Add_Yth"));
        ASSERT_EQ(adds.size(), 1u);
        EXPECT_TRUE(adds[0].params.contains(QString::fromLatin1(set.sent))) << adds[0].params.toStdString();
        // A reinvestment pays no money into a fund account, so bfzh stays empty. The date sent is
        // the cut-off date checked above, and l_ghsl carries the 5 shares.
        EXPECT_TRUE(adds[0].params.contains(u"bfzh=\"\" yerq=\"20261229\" l_ghsl=\"5\""));
    }
}

TEST_F(EventsTest, AViewNeverInheritsTheModeOfTheDialogBefore) {
    // The edit is closed without saving; it is here just to run before the view, which must start
    // from its own mode and not from the one the edit had set.
    onNextDialog([](QDialog* dialog) { dialog->reject(); });
    EditLccpHldz(Value(3LL));
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TLccpEquityEventDialog*>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("理财产品_红利到账_查看"));
        EXPECT_TRUE(form->BBtnOK->isHidden());
        // The press below relies on this: hiding the button does not stop a click from code, so it
        // is the mode that must keep a view from saving.
        EXPECT_EQ(form->unit().mode, UnitMode::None);
        EXPECT_EQ(form->edtJE->value(), money("1250"));
        form->BBtnOK->click(); // even a press from code saves nothing
        form->reject();
    });
    OpenLccpHldz(Value(3LL), QStringLiteral("CK"));
    EXPECT_TRUE(callsOf(QStringLiteral("Lccpqyyw_Edit_Yth")).empty());

    // The payouts too: a view after an edit sends no edit.
    onNextDialog([](QDialog* dialog) { dialog->reject(); });
    // The same sequence for the payout dialogs, which have edit and view functions and an edit
    // method of their own.
    EditLccpSyfpdx(Value(1LL));
    onNextDialog([](QDialog* dialog) {
        static_cast<TLccpPayoutDialog*>(dialog)->BBtnOK->click();
        dialog->reject();
    });
    OpenLccpSyfpdx(Value(1LL), QStringLiteral("CK"));
    EXPECT_TRUE(callsOf(QStringLiteral("LccpSyfpdx_Edit_Yth")).empty());
}

TEST_F(EventsTest, CopyToAGroupedSetSendsNoMainFlowAndKeepsTheFundAccount) {
    LccpEventListFrame* list = frame(CreateLccpShdzFrame, 1904);
    ASSERT_NE(list->copyTo, nullptr);
    // Called in place of a mouse press on the grid. Afterwards the entry offers the sets the
    // record can be copied to, which is a single one for set 1.
    list->copyTo->DBGridEh1MouseDown();
    QMenu* entry = list->copyTo->entry();
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->actions().size(), 1);
    clearCalls();
    // The question is met by the default answer, so the copy goes straight to the gateway without
    // opening a dialog.
    entry->actions()[0]->trigger();
    EXPECT_EQ(messages().back().text, QStringLiteral("将当前记录复制到通道产品组合？"));
    EXPECT_EQ(messages().back().caption, QStringLiteral("理财产品赎回到账复制"));
    const auto adds = callsOf(QStringLiteral("Lccpqyyw_Add_Yth"));
    ASSERT_EQ(adds.size(), 1u);
    // The target set 4 replaces the set, and the main flow is sent as 0, since the flow belongs to
    // the set the record came from. The other values, the fund account included, are the source
    // record's.
    EXPECT_EQ(
        adds[0].params,
        QStringLiteral("<param ztbh=\"4\" zqnm=\"3002\" zqdm=\"LC2001\" sclb=\"3\" clbz=\"1\" ywlb=\"1904\" "
                       "rq=\"20261228\" jg=\"100010\" jsbz=\"CNY\" bfzh=\"6222020001\" yerq=\"20261228\" "
                       "lzqkvglbh=\"0\"/>"));
    // The gateway took it: set 4 now has the copy, unlinked.
    const CallResult copied =
        query(QStringLiteral("Lccpqyyw_List_Yth"),
              Xml(QStringLiteral("param")).set(u"ztbh", 4).set(u"ywlb", 1904).set(u"lzqkvglbh", 0));
    ASSERT_EQ(copied.rowCount(), 1) << copied.error.toStdString() << lastMessage().toStdString();
    // The 0 sent for the main flow is stored as null, and the query for flow 0 above finds the
    // record all the same.
    EXPECT_TRUE(copied.first(u"L_LZQKVGLBH").isNull());
}

TEST_F(EventsTest, AnIncomeDistributionIsMatchedToABuyRecordAndTakesItsPrincipal) {
    LccpEventListFrame* list = frame(CreateLccpSyfpdxFrame, 1908);
    onNextDialog([this](QDialog* dialog) {
        auto* form = static_cast<TLccpPayoutDialog*>(dialog);
        EXPECT_FALSE(form->Panel_Sell->isHidden()); // set 1 matches buy by buy
        form->flowId = 1;
        form->cbStockCode->setValue(QStringLiteral("3002"));
        ASSERT_EQ(form->MrjlFrame->ADODataSet1->recordCount(), 2);
        // The amount alone is not enough for an income distribution: the first press of OK asks
        // for the interest, the second saves.
        form->edtDZJE->setValue(Decimal(50000));
        form->BBtnOK->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("请输入到账利息"));
        form->edtLX->setValue(money("120.5"));
        form->BBtnOK->click();
    });
    list->acAdd->execute();
    const auto adds = callsOf(QStringLiteral("LccpSyfpdx_Add_Yth"));
    ASSERT_EQ(adds.size(), 1u) << lastMessage().toStdString();
    // Besides the entered amounts, the record carries the buy record it was matched to, in
    // xmtzglbh, and the main flow, in lzqkvglbh. No quantity was entered, so ghsl is 0.
    EXPECT_EQ(
        adds[0].params,
        QStringLiteral("<Param ztbh=\"1\" zqnm=\"3002\" zqdm=\"LC2001\" pzrq=\"20261228\" sclb=\"3\" "
                       "tzlx=\"0\" bfzh=\"6228480010001\" dzje=\"50000\" ywlb=\"1908\" jsbz=\"CNY\" "
                       "lx=\"120.5\" jzrq=\"20261227\" xmtzglbh=\"1\" lzqkvglbh=\"1\" dzrq=\"20261228\" "
                       "ghsl=\"0\"/>"));
    EXPECT_EQ(list->dataSet()->recordCount(), 2);
    const CallResult buys =
        query(QStringLiteral("LccpMm_Mrjl_List"), Xml(QStringLiteral("param"))
                                                      .set(u"ztbh", 1)
                                                      .set(u"zqnm", 3002)
                                                      .set(u"vc_date", QStringLiteral("20261228")));
    // Read back after the save, this is what remains of the buy record's amount once the 50000 has
    // been taken from it.
    EXPECT_EQ(buys.first(u"en_je").toDecimal(), Decimal(650000));

    // A maturity dated before it on the same buy record is refused.
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TLccpPayoutDialog*>(dialog);
        form->flowId = 1;
        // Three days before the distribution just saved on 2026-12-28. Everything else is filled
        // in, so the date is what the save trips over.
        form->dtpPZRQ->setDate(QDate(2026, 12, 25));
        form->cbStockCode->setValue(QStringLiteral("3002"));
        form->edtDZJE->setValue(Decimal(10));
        form->quantity->setValue(Decimal(10));
        form->BBtnOK->click();
        EXPECT_TRUE(form->isVisible());
        form->reject();
    });
    Value id;
    // The outcome is judged by the gateway calls: no add may have been sent.
    AddLccpDqdf(QStringLiteral("1"), id, 0);
    EXPECT_TRUE(callsOf(QStringLiteral("LccpDqdf_Add_Yth")).empty());
}

TEST_F(EventsTest, TheSplitBooksEachSetOnceEvenWhenAnAddFailsAtFirst) {
    // Opens the list over three account sets at once and linked to flow 1, which is the view the
    // split starts from.
    LccpEventListFrame* list = frame(CreateLccpSyfpdxFrame, 1908, QStringLiteral("2,3,4"), 1);
    auto* split = qobject_cast<Action*>(list->property("accfmsadd").value<QObject*>());
    ASSERT_NE(split, nullptr);
    // The second add fails once.
    int adds = 0;
    gateway::setHook([this, &adds](const QString& method, const QString& params) -> std::optional<Reply> {
        calls_.push_back({method, params});
        // The counter moves only for adds, because the method is compared first. The second add
        // gets an error reply without reaching the gateway; an empty optional lets a call go
        // through. The hook records the calls itself, since callsOf() below reads them.
        if (method == u"LccpSyfpdx_Add_Yth" && ++adds == 2)
            return Reply{-1, QStringLiteral("模拟的失败"), {}};
        return std::nullopt;
    });
    onNextDialog([this](QDialog* dialog) {
        auto* form = static_cast<TLccpPayoutDialog*>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("收益分配兑息_拆分模式新建"));
        EXPECT_TRUE(form->Panel_Sell->isHidden());
        EXPECT_TRUE(form->cbBFZH->isHidden());
        EXPECT_EQ(form->cbZT->value(), QStringLiteral("2,3,4"));
        form->cbStockCode->setValue(QStringLiteral("3003"));
        // Three sets share 100 and 10, which don't divide evenly: each gets 33.33 and 3.33, and
        // 0.01 of both is left over to be placed.
        form->edtDZJE->setValue(Decimal(100));
        form->edtLX->setValue(Decimal(10));
        form->BBtnOK->click();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(lastMessage(), QStringLiteral("模拟的失败"));
        // The second press must send just the set that failed. Starting over would book the other
        // two twice.
        form->BBtnOK->click();
        if (form->isVisible()) form->reject();
    });
    split->execute();
    std::vector<QString> booked;
    for (const Call& call : callsOf(QStringLiteral("LccpSyfpdx_Add_Yth")))
        booked.push_back(call.params);
    // Three adds from the first press and one from the second. The failure does not stop the first
    // round, which is why the last call is for set 3 and not for set 4.
    ASSERT_EQ(booked.size(), 4u) << lastMessage().toStdString();
    EXPECT_TRUE(booked[3].contains(u"ztbh=\"3\"")) << booked[3].toStdString();
    const CallResult records =
        query(QStringLiteral("LccpSyfpdx_List_Yth"),
              Xml(QStringLiteral("param")).set(u"ztbh", QStringLiteral("2,3,4")).set(u"lzqkvglbh", 1));
    // Gathers the stored principal and interest by set, leaving out records of other securities. A
    // second record of a set would overwrite the first here, so it is the count of four calls
    // above that rules out a double booking.
    std::map<int, std::pair<Decimal, Decimal>> bySet;
    for (int row = 0; row < records.rowCount(); ++row)
        if (records.records->value(row, u"l_zqnm").toInt() == 3003)
            bySet[int(records.records->value(row, u"l_ztbh").toInt())] = {
                records.records->value(row, u"en_zccb").toDecimal(),
                records.records->value(row, u"en_zclx").toDecimal()};
    ASSERT_EQ(bySet.size(), 3u);
    // The remainders went to set 2, the first of three equal shares: 33.34 + 33.33 + 33.33 = 100
    // and 3.34 + 3.33 + 3.33 = 10. The retry changed none of the shares.
    EXPECT_EQ(bySet[2], std::pair(money("33.34"), money("3.34")));
    EXPECT_EQ(bySet[3], std::pair(money("33.33"), money("3.33")));
    EXPECT_EQ(bySet[4], std::pair(money("33.33"), money("3.33")));
    // Sets without holdings were asked for, to be told.
    EXPECT_FALSE(callsOf(QStringLiteral("LccpDxDf_zqcc_Check")).empty());
}

TEST_F(EventsTest, TheExRightsExportOfOneDayNamesThatDayAlone) {
    // Title forms of the export, by the shared title routine.
    EXPECT_EQ(listTitle(QStringLiteral("理财产品红利除权"), QStringLiteral("1"),
                        QStringLiteral("稳健增利一号"), QDate(2026, 12, 28), QDate(2026, 12, 28), true),
              QStringLiteral("理财产品红利除权_1_稳健增利一号_[2026-12-28]"));
    // Without the last argument the title leaves out the set's number and spells out both ends of
    // the period, even when they are the same day.
    EXPECT_EQ(listTitle(QStringLiteral("理财产品红利到账"), QStringLiteral("1"), QString(),
                        QDate(2026, 12, 28), QDate(2026, 12, 28)),
              QStringLiteral("理财产品红利到账[2026-12-28_2026-12-28]"));
}

} // namespace
