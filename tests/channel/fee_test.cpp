// Fees and direct receipts against the demo database: what the operator saves is what the list
// shows, a rate goes out as the exact fraction, verification is for another operator, and a
// delete checks the row that actually goes.

#include "channel/amortisation_dialog.h"
#include "channel/benchmark_calendar.h"
#include "channel/fee_frame.h"
#include "channel/fee_rule_dialog.h"
#include "channel/receipts_dialogs.h"
#include "channel/receipts_frame.h"
#include "channel/tick_all.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/data_grid.h"
#include "platform/date_picker.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/value_combo.h"
#include "support/module_fixture.h"
#include "support/printers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace tdc;
using namespace tdc::test;

namespace {

// nextFeeNumberAfter pads only a one-digit result to six places: "8" gives "000009", but "9" gives
// a bare "10". An empty text, with no number in use yet, starts the series at "000001". "999999"
// is the ceiling and stays as it is, and a text that is no number, such as "A12", gets the same
// answer.
TEST(FeeNumbers, FollowTheLargestInUse) {
    const struct {
        const char* largest;
        const char* next;
    } cases[] = {{"", "000001"}, {"5", "000006"}, {"8", "000009"},      {"9", "10"},
                 {"41", "42"},   {"123", "124"},  {"999999", "999999"}, {"A12", "999999"}};
    for (const auto& c : cases)
        EXPECT_EQ(nextFeeNumberAfter(QString::fromLatin1(c.largest)), QString::fromLatin1(c.next))
            << c.largest;
}

// Picks the dates of one kind of call and keeps them in the order the plan makes the calls. The
// tests below compare whole lists, so a plan with the right dates in another order fails as well.
QList<QDate> datesOf(const TrustDatePlan& plan, TrustDateCall::Kind kind) {
    QList<QDate> dates;
    for (const TrustDateCall& call : plan.calls)
        if (call.kind == kind) dates << call.date;
    return dates;
}

// planTrustDates takes the frequency, whether the days are trading days, the chosen days and the
// period. It only returns the calls to be made, so each case can be checked without a server. The
// walk begins one period before the start, so a date shortly before the first day of the period is
// part of the series.
TEST(BatchDates, WalkFromOnePeriodBeforeTheStart) {
    // Monthly, natural day 2: one period back, then the 2nd of every month.
    TrustDatePlan plan =
        planTrustDates(DateFrequency::Monthly, false, {2}, QDate(2015, 1, 1), QDate(2015, 12, 31));
    // One month back from 2015-01-01. With day 2 chosen this adds 2014-12-02 in front of the
    // twelve dates of 2015, thirteen in all.
    EXPECT_EQ(plan.backStart, QDate(2014, 12, 1));
    QList<QDate> expected{QDate(2014, 12, 2)};
    for (int month = 1; month <= 12; ++month)
        expected << QDate(2015, month, 2);
    EXPECT_EQ(datesOf(plan, TrustDateCall::Add), expected);
    EXPECT_EQ(plan.thinning, 0);

    // Weekly on Monday (Sunday counts as 1, so Monday is 2).
    plan = planTrustDates(DateFrequency::Weekly, false, {2}, QDate(2026, 12, 14), QDate(2026, 12, 28));
    // One week back from Monday the 14th gives the 7th. The 28th is the last day of the period and
    // is still included, so both ends count.
    EXPECT_EQ(datesOf(plan, TrustDateCall::Add), (QList<QDate>{QDate(2026, 12, 7), QDate(2026, 12, 14),
                                                               QDate(2026, 12, 21), QDate(2026, 12, 28)}));

    // The 30th and month end: each month's last day once, the 30th of the 31-day months.
    plan = planTrustDates(DateFrequency::Monthly, false, {30, 31}, QDate(2026, 4, 1), QDate(2026, 5, 31));
    // The walk starts in March, one month before the period. The month-end series comes first and
    // the 30ths follow, although 30 is given before 31. 30 April belongs to the month-end series
    // and is left out of the second one, otherwise the same date would be added twice.
    EXPECT_EQ(datesOf(plan, TrustDateCall::Add),
              (QList<QDate>{QDate(2026, 3, 31), QDate(2026, 4, 30), QDate(2026, 5, 31), QDate(2026, 3, 30),
                            QDate(2026, 5, 30)}));

    // Yearly series are generated monthly and thinned by the server.
    plan = planTrustDates(DateFrequency::Yearly, false, {1}, QDate(2026, 1, 1), QDate(2026, 3, 31));
    // For a yearly rule the step back is a whole year, not a month. From 2025-01-01 to 2026-03-31
    // the monthly walk meets the 1st fifteen times (12 + 3), which is the count expected below.
    // Unlike the monthly plan above, whose thinning is 0, this one carries a value for the server
    // to thin by.
    EXPECT_EQ(plan.backStart, QDate(2025, 1, 1));
    EXPECT_EQ(plan.thinning, 3);
    EXPECT_EQ(datesOf(plan, TrustDateCall::Add).size(), 15);

    // Trading days: the server picks them, one month-end call per month.
    plan = planTrustDates(DateFrequency::Monthly, true, {31}, QDate(2026, 2, 1), QDate(2026, 4, 30));
    // The month-end calls carry the first day of a month instead of a finished date. One month
    // back from 1 February gives January, and the series ends with March although the period runs
    // to 30 April. For the AddJyr calls only the number is checked.
    EXPECT_EQ(datesOf(plan, TrustDateCall::AddJyrYM),
              (QList<QDate>{QDate(2026, 1, 1), QDate(2026, 2, 1), QDate(2026, 3, 1)}));
    EXPECT_EQ(datesOf(plan, TrustDateCall::AddJyr).size(), 4);
}

// Shared ground for the dialog and list tests. Frames are created on one plain widget, owner_,
// which the fixture holds for the length of a test, so the tests work with raw frame pointers and
// do not delete them.
class FeeTest : public ModuleTest {
protected:
    // The base set-up has to come first: a QWidget can only be constructed once the application
    // object exists, and the frames need the database that ModuleTest prepares.
    void SetUp() override {
        ModuleTest::SetUp();
        owner_ = std::make_unique<QWidget>();
    }
    // Creates a list frame through the given factory and loads it, so a test can read the records
    // at once. The callback supplies the query parameters: one account set and December 2026. It
    // captures the set number by value, because it may be called again after this function has
    // returned, when a local variable would be gone.
    template <typename Create> TBaseListFrame* frame(Create create, const char* ztbh = "1") {
        const QString set = QString::fromLatin1(ztbh);
        TBaseListFrame* made = create(owner_.get(), 4, [set](QString& params) {
            params = Xml(QStringLiteral("param"))
                         .set(u"ztbh", set)
                         .set(u"begin", QStringLiteral("20261201"))
                         .set(u"end", QStringLiteral("20261231"))
                         .set(u"checked", 2)
                         .set(u"ywlb", 4)
                         .set(u"lzqkvglbh", 0)
                         .text();
            return true;
        });
        // Without this load the data set would have no rows to count or locate when the test
        // receives the frame.
        made->Refresh();
        return made;
    }
    // Makes the row with this id the current one, which is the row a following action works on. It
    // returns false when there is no such row, so tests also use it to ask whether a record is
    // still in the list.
    bool locate(TBaseListFrame* list, const char* field, long long id) {
        return list->dataSet()->locate({QString::fromLatin1(field)}, {Value(id)});
    }
    // As a member of the derived class it is destroyed before the ModuleTest part of the object,
    // though after TearDown has run.
    std::unique_ptr<QWidget> owner_;
};

TEST_F(FeeTest, ARuleAddedThroughItsDialogIsStoredExactlyAndCurrent) {
    TBaseListFrame* list = frame(CreateFyjtFrame);
    const int before = list->dataSet()->recordCount();
    ASSERT_EQ(before, 3);
    // The handler is registered before the action runs, because execute() comes back only when the
    // dialog has closed. Everything the operator would do therefore has to happen inside the
    // handler.
    onNextDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("两费设置_新建"));
        // The account set's life span gives the period.
        auto* form = static_cast<TJtlfSetForm*>(dialog);
        EXPECT_EQ(form->dtpBegin->date(), QDate(2026, 1, 5));
        EXPECT_TRUE(form->dtpEnd->isChecked());
        form->linkId = 1;
        // The angle brackets and the ampersand are there on purpose: they would break the XML
        // request if they were not escaped, and the list must show the very same text afterwards.
        form->edtZy->setText(QStringLiteral("销售服务费 <测试> & 计提"));
        form->cbbJFKM->setValue(QStringLiteral("6403"));
        form->cbbDfkm->setValue(QStringLiteral("2206"));
        // The field holds a percentage. 0.005 percent is sent as the fraction 0.00005, and the
        // list converts it back, which is why the last check of this test expects 0.005 again.
        form->edtJxtc->setValue(*Decimal::parse(u"0.005"));
        form->edtJsts->setValue(Decimal(365));
        child<QPushButton>(dialog, "BBtnOK")->click();
    });
    list->acAdd->execute();
    ASSERT_EQ(list->dataSet()->recordCount(), before + 1) << lastMessage();
    // fieldValue reads the current row, so this also proves that the list has moved to the new
    // rule after reloading.
    EXPECT_EQ(list->dataSet()->fieldValue(u"vc_zy").toString(), QStringLiteral("销售服务费 <测试> & 计提"));
    const auto adds = callsOf(QStringLiteral("Charge_Jtlf_Add_Yth"));
    ASSERT_EQ(adds.size(), 1u);
    // Compared as text, because an exponent or a rounded binary fraction would be a different
    // string even when the number is nearly the same.
    EXPECT_TRUE(adds[0].params.contains(u"en_jtfl=\"0.00005\"")) << adds[0].params.toStdString();
    // The memo part is present but empty for a rule without a fixed base. The next test shows what
    // fills it.
    EXPECT_TRUE(adds[0].params.endsWith(u"<![CDATA[]]></Param>"));
    EXPECT_EQ(list->dataSet()->fieldValue(u"jtvalue1").toDecimal(), *Decimal::parse(u"0.005"));
}

// Each refused OK leaves the dialog open with its input, so one handler can fill in one item after
// another and see the next message. The order of the messages is part of what is checked: main
// flow first, then the memo text, then the fixed base.
TEST_F(FeeTest, ChecksComeInOrderAndTheFixedBaseTravelsInTheMemo) {
    FeeRecord key;
    onNextDialog([this](QDialog* dialog) {
        auto* form = static_cast<TJtlfSetForm*>(dialog);
        form->BBtnOK->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("请选择资金参与主流水"));
        form->linkId = 1;
        form->BBtnOK->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("请输入摘要，必填"));
        form->edtZy->setText(QStringLiteral("固定基数"));
        form->cbbJFKM->setValue(QStringLiteral("6403"));
        form->cbbDfkm->setValue(QStringLiteral("2206"));
        // 99 locks the rate; choosing 98 afterwards gives it back and asks for the base.
        form->cbbJtfs->setValue(QStringLiteral("99"));
        EXPECT_TRUE(form->edtJxtc->isReadOnly());
        form->cbbJtfs->setValue(QStringLiteral("98"));
        EXPECT_FALSE(form->edtJxtc->isReadOnly());
        form->BBtnOK->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("请输入固定计提基数"));
        // The base is an amount, not a percentage, so it is sent unscaled: 1000000.5 arrives as
        // exactly that text inside the CDATA section.
        form->edtGdjtjs->setValue(*Decimal::parse(u"1000000.5"));
        form->BBtnOK->click();
    });
    // AddJtlf fills key with the identity of the new rule, and the EditJtlf call at the end of the
    // test opens the record by it.
    ASSERT_TRUE(AddJtlf(QStringLiteral("1"), key, 0)) << lastMessage();
    const auto adds = callsOf(QStringLiteral("Charge_Jtlf_Add_Yth"));
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_TRUE(adds[0].params.endsWith(u"<![CDATA[1000000.5]]></Param>")) << adds[0].params.toStdString();
    // Loaded again, the method-98 rule keeps its base.
    onNextDialog([](QDialog* dialog) {
        EXPECT_EQ(static_cast<TJtlfSetForm*>(dialog)->edtGdjtjs->value(), *Decimal::parse(u"1000000.5"));
        dialog->reject();
    });
    EXPECT_FALSE(EditJtlf(key));
}

TEST_F(FeeTest, EditingStoresWhatWasLoaded) {
    // Reads the rule straight from the server, so the comparison does not depend on what the
    // dialog believes it has saved.
    const auto rule = [this](long long id) {
        return query(QStringLiteral("Charge_LFJYTTX_Item"), Xml(QStringLiteral("Param")).set(u"id", id));
    };
    // Presses OK without touching a field. If the save is refused the dialog stays visible and has
    // to be rejected here, or the modal call would never return and the test would hang instead of
    // failing.
    const auto saveAsLoaded = [](QDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("BBtnOK"))->click();
        if (dialog->isVisible()) dialog->reject(); // refused: the message tells why
    };
    // Rule 2 accrues on its own set 900; rule 5 daily, without dates of its own, by fee number.
    for (const FeeRecord pair : {FeeRecord{2, 1}, FeeRecord{5, 2}}) {
        const long long id = pair.id;
        // Taken before the dialog opens, as the reference for the comparison after the save.
        const auto before = rule(id);
        onNextDialog(saveAsLoaded);
        ASSERT_TRUE(EditJtlf(pair)) << id << ' ' << lastMessage().toStdString();
        const auto after = rule(id);
        // EXPECT rather than ASSERT inside the loop lets one run report every field that changed,
        // with the rule id and the field name in the output.
        for (const char* field : {"vc_jfkm", "vc_dfkm", "en_jxtc", "VC_JTZQ", "l_gzrbh", "L_BLMS", "en_max",
                                  "l_maxfs", "d_end", "L_JTFS", "l_yjsts", "vc_zy"})
            EXPECT_EQ(after.first(QString::fromLatin1(field)), before.first(QString::fromLatin1(field)))
                << id << ' ' << field;
    }
    const auto item = [this] {
        return query(QStringLiteral("YTDT_Item_Yth"),
                     Xml(QStringLiteral("Param")).set(u"FundID", 1).set(u"ItemID", 3));
    };
    const auto before = item();
    onNextDialog(saveAsLoaded);
    ASSERT_TRUE(EditYttx({3, 1}, QStringLiteral("1"))) << lastMessage().toStdString();
    for (const char* field :
         {"vc_jfkm", "vc_dfkm", "d_begin", "d_end", "l_ts", "en_je", "vc_jtzq", "L_LZQKVGLBH"})
        EXPECT_EQ(item().first(QString::fromLatin1(field)), before.first(QString::fromLatin1(field)))
            << field;
}

// Opening a record whose data could not be fetched has to fail with the server's own message. An
// empty form could otherwise be saved over the real record. No dialog handler is registered here,
// since no dialog is expected.
TEST_F(FeeTest, ARecordThatDidNotLoadIsNeverOpened) {
    const struct {
        const char* method;
        // Held as a function and not as a result, because the opening must happen after failMethod
        // has been set for that row of the table.
        std::function<bool()> open;
    } cases[] = {
        {"Charge_LFJYTTX_Item",
         [] {
             return EditJtlf({2, 1});
         }},
        {"YTDT_Item_Yth",
         [] {
             return EditYttx({3, 1}, QStringLiteral("1"));
         }},
        {"OtherFee_QSKJZ_Item_Yth",
         [] {
             return OpenRczjsfZjzjsf(NodeId(QList<Value>{Value(3), Value(1), Value(QDate(2026, 12, 28))}),
                                     false, QStringLiteral("3110"));
         }},
    };
    for (const auto& c : cases) {
        failMethod(QString::fromLatin1(c.method), QStringLiteral("连接中断"));
        EXPECT_FALSE(c.open()) << c.method;
        EXPECT_EQ(lastMessage(), QStringLiteral("连接中断")) << c.method;
    }
    // The failure set for Charge_LFJYTTX_Item would still apply to the next call and hide the
    // answer being tested, which is a successful query that finds no record.
    failures_.clear();
    // A record that is gone says so; nothing was saved over anything.
    EXPECT_FALSE(EditJtlf({999, 1}));
    EXPECT_EQ(lastMessage(), QStringLiteral("未找到该两费设置，可能已被删除"));
    EXPECT_TRUE(callsOf(QStringLiteral("Charge_Jtlf_Update_Yth")).empty());
    EXPECT_TRUE(callsOf(QStringLiteral("YTDT_Update_YTh")).empty());
    EXPECT_TRUE(callsOf(QStringLiteral("OtherFee_QSKJZ_Update_Yth")).empty());
}

// Set 1 books by subject and set 2 by fee number. Changing the set must swap the two kinds of
// field even though the rule itself was loaded from set 1 and does not accrue daily.
TEST_F(FeeTest, AnotherAccountSetBringsItsFeeNumbersAtAnyFrequency) {
    FeeRecord pair{2, 1}; // accrues on its own dates, not daily
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TJtlfSetForm*>(dialog);
        EXPECT_FALSE(form->feeNumbers());
        form->cbZT->setValue(QStringLiteral("2")); // as the main-flow choice does
        EXPECT_TRUE(form->feeNumbers());
        EXPECT_FALSE(form->cbbFylb->isHidden());
        EXPECT_TRUE(form->cbbJFKM->isHidden());
        dialog->reject();
    });
    EXPECT_FALSE(CopyJtlf(pair, 1));
}

// AddJtlf draws a number from get_publicseq before it does anything else that can be seen here.
// When that fails it returns false with the server's message, and no dialog is opened, so no
// handler is needed.
TEST_F(FeeTest, NoSetNumberNoNewRule) {
    failMethod(QStringLiteral("get_publicseq"), QStringLiteral("序列不可用"));
    FeeRecord key;
    EXPECT_FALSE(AddJtlf(QStringLiteral("1"), key, 0));
    EXPECT_EQ(lastMessage(), QStringLiteral("序列不可用"));
    EXPECT_TRUE(callsOf(QStringLiteral("Charge_LFJYTTX_Item")).empty());
}

TEST_F(FeeTest, OnlyAnotherOperatorVerifies) {
    // Rule 2 was last changed by operator 1.
    answer({IdOk});
    onNextDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("两费设置_复核"));
        static_cast<QPushButton*>(dialog->findChild<QPushButton*>(QStringLiteral("BBtnOK")))->click();
        if (dialog->isVisible()) dialog->reject();
    });
    // "FH" opens the same form for verification instead of editing. The operator is still the one
    // who last changed the rule, so pressing OK is refused and the handler closes the dialog.
    EXPECT_FALSE(OpenJtlf({2, 1}, QStringLiteral("FH")));
    EXPECT_EQ(lastMessage(), QStringLiteral("当前操作员修改的记录不能由其本人复核"));

    // Only the operator changes between the two attempts. The same rule and the same click now
    // succeed, which ties the refusal to the person and not to the record.
    useOperator("2");
    onNextDialog([](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("BBtnOK"))->click(); });
    EXPECT_TRUE(OpenJtlf({2, 1}, QStringLiteral("FH"))) << lastMessage();
    // The flag is read back from the server, because a true result alone would not show that the
    // verification was stored.
    EXPECT_EQ(query(QStringLiteral("Charge_LFJYTTX_Item"),
                    Xml(QStringLiteral("Param")).set(u"id", 2).set(u"ztbh", 1))
                  .first(u"L_CHECKED")
                  .toInt(),
              1);
}

// The form is used directly, without being run as a dialog. Setting a combo value triggers the
// same dependent updates as a choice by the operator, so the order of the settings below matters:
// each block starts from the state the previous one left.
TEST_F(FeeTest, TheRuleFollowsItsFrequencyAndMethod) {
    TJtlfSetForm form;
    form.cbZT->setValue(QStringLiteral("1"));
    ASSERT_EQ(form.cbbJtpl->value(), QStringLiteral("0"));
    // Daily: two ratio modes, and 55 slips in before the first larger method code, once.
    EXPECT_EQ(form.cbbBlms->count(), 2);
    const int remaining = form.cbbJtfs->indexOfValue(QStringLiteral("55"));
    // Also protects the two reads below: with 55 at the front or not found at all, remaining - 1
    // would be no valid position.
    ASSERT_GT(remaining, 0);
    EXPECT_GT(form.cbbJtfs->itemValue(remaining + 1).toInt(), 55);
    EXPECT_LE(form.cbbJtfs->itemValue(remaining - 1).toInt(), 55);
    // This ratio mode does without a number of days, so the field goes to 0 and is locked against
    // typing.
    form.cbbBlms->setValue(QStringLiteral("20"));
    EXPECT_EQ(form.edtJsts->value(), Decimal());
    EXPECT_TRUE(form.edtJsts->isReadOnly());

    // 积数法 opens its calendar; leaving daily accrual and coming back resets it to 余额法, closed.
    form.cbbJsfs->setValue(QStringLiteral("1"));
    EXPECT_TRUE(form.btnJZR2->isEnabled());
    // A frequency with a calendar of its own: the day field is locked, the calendar button opens
    // and four ratio modes are offered instead of two.
    form.cbbJtpl->setValue(QStringLiteral("6"));
    EXPECT_EQ(form.cbbBlms->count(), 4);
    EXPECT_TRUE(form.edtTheDay->isReadOnly());
    EXPECT_TRUE(form.btnJZR->isEnabled());
    form.cbbJtpl->setValue(QStringLiteral("0"));
    EXPECT_EQ(form.cbbJsfs->value(), QStringLiteral("0"));
    EXPECT_FALSE(form.btnJZR2->isEnabled());

    // The formula method fixes the rate at 0; any other method drops the formula.
    form.cbbJtfs->setValue(QStringLiteral("99"));
    // isHidden() tells the button's own state. isVisible() would be false in any case here,
    // because the test never shows the form that contains it.
    EXPECT_FALSE(form.btngs->isHidden());
    EXPECT_TRUE(form.edtJxtc->isReadOnly());
    // Filled in only so that the change of method has something to drop. A formula left behind
    // would otherwise stay with a rule that no longer uses it.
    form.formula = QStringLiteral("jz*0.01");
    form.cbbJtfs->setValue(QStringLiteral("1"));
    EXPECT_TRUE(form.formula.isEmpty());
    EXPECT_TRUE(form.btngs->isHidden());

    // The monthly frequency takes a day of the month, so the day field opens and the calendar
    // button closes. Method 55 must go again, as it belongs to the daily list only.
    form.cbbJtpl->setValue(QStringLiteral("1"));
    EXPECT_EQ(form.cbbBlms->count(), 1);
    EXPECT_FALSE(form.edtTheDay->isReadOnly());
    EXPECT_FALSE(form.btnJZR->isEnabled());
    EXPECT_LT(form.cbbJtfs->indexOfValue(QStringLiteral("55")), 0);
}

TEST_F(FeeTest, ARuleThatGivesUpItsOwnDatesTakesThemAway) {
    const auto datesOfSet = [this] {
        return query(QStringLiteral("TrustDate_Query"),
                     Xml(QStringLiteral("Param")).set(u"l_ztbh", 1).set(u"trustNo", 900))
            .rowCount();
    };
    ASSERT_EQ(datesOfSet(), 4);
    // Rule 2 accrues on set 900. Daily by accumulation it still needs the set.
    const struct {
        const char* method;
        const char* sentSet;
        int datesLeft;
    } cases[] = {{"1", "900", 4}, {"0", "0", 0}};
    for (const auto& c : cases) {
        // Forgets the calls of the previous case, so that exactly one update can be expected in
        // each round.
        clearCalls();
        onNextDialog([&c](QDialog* dialog) {
            auto* form = static_cast<TJtlfSetForm*>(dialog);
            form->cbbJtpl->setValue(QStringLiteral("0"));
            // Has to follow the frequency: a return to daily accrual resets the calculation method
            // to "0", so a value chosen earlier would be lost.
            form->cbbJsfs->setValue(QString::fromLatin1(c.method));
            form->cbbJFKM->setValue(QStringLiteral("6404"));
            form->cbbDfkm->setValue(QStringLiteral("2241"));
            form->BBtnOK->click();
        });
        ASSERT_TRUE(EditJtlf({2, 1})) << c.method << ' ' << lastMessage().toStdString();
        const auto updates = callsOf(QStringLiteral("Charge_Jtlf_Update_Yth"));
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_TRUE(updates[0].params.contains(u"gzrbh=\"" + QString::fromLatin1(c.sentSet) + u'"'))
            << c.method;
        // One deletion call when the rule gives up its dates and none when it keeps them. The
        // query that follows shows that the stored dates agree.
        EXPECT_EQ(callsOf(QStringLiteral("TrustDate_AllDel")).size(), c.datesLeft == 0 ? 1u : 0u);
        EXPECT_EQ(datesOfSet(), c.datesLeft) << c.method;
    }
}

TEST_F(FeeTest, MonthStartNeedsADayAndAnOpenEndIsSentEmpty) {
    FeeRecord key;
    onNextDialog([this](QDialog* dialog) {
        auto* form = static_cast<TJtlfSetForm*>(dialog);
        form->linkId = 1;
        form->edtZy->setText(QStringLiteral("月初计提"));
        form->dtpEnd->setChecked(false);
        form->cbbJtpl->setValue(QStringLiteral("9"));
        form->cbbJFKM->setValue(QStringLiteral("6403"));
        form->cbbDfkm->setValue(QStringLiteral("2206"));
        // The day has not been filled in yet, so the save is refused and the focus goes to the
        // field that needs input. focusWidget() reports the form's focus child even when the
        // window itself is not the active one.
        form->BBtnOK->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("计提频率选月初时天数必须大于等于1"));
        EXPECT_EQ(form->focusWidget(), form->edtTheDay);
        form->edtTheDay->setValue(Decimal(1));
        form->BBtnOK->click();
    });
    ASSERT_TRUE(AddJtlf(QStringLiteral("1"), key, 0)) << lastMessage();
    const auto adds = callsOf(QStringLiteral("Charge_Jtlf_Add_Yth"));
    ASSERT_EQ(adds.size(), 1u);
    // An end date that is switched off is sent as an empty attribute, not left out, since the
    // server goes by the place of the attributes. The rule needs no calendar of its own, so the
    // set number is sent as 0.
    EXPECT_TRUE(adds[0].params.contains(u"d_end=\"\"")) << adds[0].params.toStdString();
    EXPECT_TRUE(adds[0].params.contains(u"l_day=\"1\""));
    EXPECT_TRUE(adds[0].params.contains(u"gzrbh=\"0\""));
}

// CheckFybh_Lzqkv is skipped when the fee number is the one already stored; verification then
// takes a single Charge_LF_Verify call. Operator 2 is used because the one who changed a rule may
// not verify it.
TEST_F(FeeTest, AnUnchangedFeeNumberIsVerifiedWithoutACheck) {
    useOperator("2");
    onNextDialog([](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("BBtnOK"))->click(); });
    EXPECT_TRUE(OpenJtlf({5, 2}, QStringLiteral("FH"))) << lastMessage();
    EXPECT_TRUE(callsOf(QStringLiteral("CheckFybh_Lzqkv")).empty());
    EXPECT_EQ(callsOf(QStringLiteral("Charge_LF_Verify")).size(), 1u);
}

TEST_F(FeeTest, AnAmortisationItemRunsAYearAndAFeeNumberFollowsTheLargest) {
    FeeRecord key;
    onNextDialog([this](QDialog* dialog) {
        auto* form = static_cast<TYttxsetForm*>(dialog);
        // Both ends count: 2026-12-28 to 2027-12-28 is 365 days apart and gives 366 accrual days.
        EXPECT_EQ(form->edtJsts->value(), Decimal(366));
        // Set 2 keeps fee numbers: 3309 has 000001 in use.
        EXPECT_TRUE(form->feeNumbers());
        EXPECT_EQ(form->edtFybh->text(), QStringLiteral("000002"));
        form->linkId = 4;
        form->edtZy->setText(QStringLiteral("托管费预提"));
        form->edtFy->setValue(*Decimal::parse(u"1234.56"));
        form->BBtnOK->click();
    });
    ASSERT_TRUE(AddYttx(QStringLiteral("2"), key, 0)) << lastMessage();
    const auto item = query(QStringLiteral("YTDT_Item_Yth"),
                            Xml(QStringLiteral("Param")).set(u"FundID", 2).set(u"ItemID", key.id));
    // For a set that keeps fee numbers, the number is stored in the field that holds the credit
    // subject in other sets.
    EXPECT_EQ(item.first(u"vc_dfkm").toString(), QStringLiteral("000002"));
    EXPECT_EQ(item.first(u"en_je").toDecimal(), *Decimal::parse(u"1234.56"));
}

TEST_F(FeeTest, ATypedEndBeforeTheStartIsRefusedAtOnce) {
    FeeRecord key;
    onNextDialog([this](QDialog* dialog) {
        auto* form = static_cast<TYttxsetForm*>(dialog);
        // Remembered because a refused end date must go back to this value and not stay on the
        // wrong day.
        const QDate end = form->dtpEnd->date();
        form->dtpEnd->setFocus();
        QCoreApplication::processEvents();
        form->dtpEnd->setDate(form->dtpBegin->date().addDays(-1));
        // Setting the date from code is not the same as typing it, so the signal is fired by hand.
        // invokeMethod looks the signal up by name at run time, which means that a renamed signal
        // shows up as a failing check here and not as a build error.
        QMetaObject::invokeMethod(form->dtpEnd, "changed"); // as typing does
        EXPECT_EQ(lastMessage(), QStringLiteral("结束日期不能小于开始日期！"));
        EXPECT_EQ(form->dtpEnd->date(), end);
        // The same day at both ends is one accrual day and passes.
        form->dtpEnd->setDate(form->dtpBegin->date());
        QMetaObject::invokeMethod(form->dtpEnd, "changed");
        EXPECT_EQ(form->edtJsts->value(), Decimal(1));
        dialog->reject();
    });
    EXPECT_FALSE(AddYttx(QStringLiteral("1"), key, 0));
}

TEST_F(FeeTest, DeletingAFundLevelItemWarnsOfItsGroupCopies) {
    TBaseListFrame* list = frame(CreateFyjtFrame);
    ASSERT_TRUE(locate(list, "L_BH", 3));
    // The answer is queued before the action, because the question is asked while execute() is
    // running. After Cancel no deletion may reach the server.
    answer({IdCancel});
    list->acDel->execute();
    EXPECT_EQ(lastMessage(), QStringLiteral("您删除的是基金层面的条目，分组层面也将删除！"));
    EXPECT_TRUE(callsOf(QStringLiteral("Charge_YTDT_Del_Yth")).empty());
}

TEST_F(FeeTest, ReceiptsAreGeneratedFromTickedSubjectsInOneCall) {
    TBaseListFrame* list = frame(CreateRczjsfZjzjsfFrame);
    const int before = list->dataSet()->recordCount();
    onNextDialog([this](QDialog* dialog) {
        auto* form = static_cast<TRczjsf_ZjzjsfAddForm*>(dialog);
        // The handler writes to rows 0 and 1, so at least two must have been loaded.
        ASSERT_GE(form->ADODS_bjz->recordCount(), 2);
        form->ADODS_bjz->setValue(0, u"EN_JE", Value(Decimal(10)));
        form->ADODS_bjz->setValue(1, u"EN_JE", Value(*Decimal::parse(u"20.5")));
        EXPECT_EQ(form->ticks().count(), 2); // typing an amount ticks the row
        // Refused because no main flow is chosen yet. The amounts and ticks must survive the
        // refusal, as the second click sends them without entering them again.
        form->BtnOk->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("请选择资金参与主流水"));
        form->linkId = 1;
        form->BtnOk->click();
    });
    list->acAdd->execute();
    EXPECT_EQ(list->dataSet()->recordCount(), before + 2) << lastMessage();
    const auto adds = callsOf(QStringLiteral("OtherFee_QSKJZ_Add_Yth"));
    ASSERT_EQ(adds.size(), 1u);
    // Both receipts travel as items of one request, so two new rows in the list stand against a
    // single call.
    EXPECT_EQ(adds[0].params.count(u"<Item "), 2);
    EXPECT_TRUE(adds[0].params.contains(u"je=\"20.5\""));
}

TEST_F(FeeTest, TheTickTitleTicksEveryRowAndOtherTitlesSort) {
    NodeId none;
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TRczjsf_ZjzjsfAddForm*>(dialog);
        // The ids in row order serve as a fingerprint of the current sorting.
        const auto ids = [form] {
            QStringList list;
            for (int row = 0; row < form->ADODS_bjz->recordCount(); ++row)
                list << form->ADODS_bjz->value(row, u"l_ID").toString();
            return list;
        };
        ASSERT_GE(form->ADODS_bjz->recordCount(), 2);
        // One ticked row gives a mixed starting state, so the title click has to tick the
        // remaining rows and not simply invert each one.
        form->ticks().toggle(1);
        const QStringList before = ids();
        DataGrid* grid = form->ListFrame1->DBGridEh1;
        // The signal carries a column position. Looking it up by field name keeps the test
        // independent of the order of the grid's columns.
        Q_EMIT grid->titleClicked(grid->indexOf(grid->findColumn(u"XZ")));
        EXPECT_EQ(ids(), before);
        EXPECT_EQ(form->ticks().count(), form->ADODS_bjz->recordCount());
        EXPECT_EQ(form->CheckBox1->checkState(), Qt::Checked);
        Q_EMIT grid->titleClicked(grid->indexOf(grid->findColumn(u"XZ")));
        EXPECT_EQ(form->ticks().count(), 0);
        Q_EMIT grid->titleClicked(grid->indexOf(grid->findColumn(u"VC_ZY")));
        const QStringList ascending = ids();
        Q_EMIT grid->titleClicked(grid->indexOf(grid->findColumn(u"VC_ZY")));
        // A second click on the same title reverses the order, so the list of ids must differ from
        // the one after the first click.
        EXPECT_NE(ids(), ascending);
        dialog->reject();
    });
    EXPECT_FALSE(
        AddRczjsfZjzjsf(QStringLiteral("1"), QStringLiteral("20261228"), none, QStringLiteral("3109"), 0));
}

TEST_F(FeeTest, AFilterClearsTheTicksButKeepsTypedAmounts) {
    NodeId none;
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TRczjsf_ZjzjsfAddForm*>(dialog);
        const int all = form->ADODS_bjz->recordCount();
        ASSERT_GE(all, 2);
        // Rows change their positions when a filter is applied and removed, so the row is
        // remembered by its id and located again later.
        const Value id = form->ADODS_bjz->value(0, u"l_ID");
        const QString category = form->ADODS_bjz->value(0, u"L_LBMX").toString();
        // Typing the amount already ticks this row. The click on the box then completes the
        // selection to all rows.
        form->ADODS_bjz->setValue(0, u"EN_JE", Value(*Decimal::parse(u"77.7")));
        form->CheckBox1->click();
        EXPECT_EQ(form->ticks().count(), all);

        form->cbSFLB->setValue(category);
        // A row hidden by the filter must not stay ticked, or it would be included without being
        // seen. The amounts are a different matter and are checked further down.
        EXPECT_EQ(form->ticks().count(), 0);
        EXPECT_EQ(form->CheckBox1->checkState(), Qt::Unchecked);
        for (int row = 0; row < form->ADODS_bjz->recordCount(); ++row)
            EXPECT_EQ(form->ADODS_bjz->value(row, u"L_LBMX").toString(), category);
        // The value that stands for no category filter: all rows come back.
        form->cbSFLB->setValue(QStringLiteral("-99"));
        EXPECT_EQ(form->ADODS_bjz->recordCount(), all);
        ASSERT_TRUE(form->ADODS_bjz->locate({QStringLiteral("l_ID")}, {id}));
        EXPECT_EQ(form->ADODS_bjz->fieldValue(u"EN_JE").toDecimal(), *Decimal::parse(u"77.7"));

        // By memo, literally and in part; an empty text shows every row.
        form->cbbPosType->setValue(QStringLiteral("VC_ZY"));
        form->edtCodePos->setText(QStringLiteral("利息"));
        EXPECT_EQ(form->ADODS_bjz->recordCount(), 1);
        form->edtCodePos->clear();
        EXPECT_EQ(form->ADODS_bjz->recordCount(), all);
        dialog->reject();
    });
    EXPECT_FALSE(
        AddRczjsfZjzjsf(QStringLiteral("1"), QStringLiteral("20261228"), none, QStringLiteral("3109"), 0));
}

TEST_F(FeeTest, AReceiptShowsItsRecordAndChangesOnlyItsAmount) {
    // Identity of a receipt: its id, the account set and the booking date, in this order. The same
    // three values reappear in the update request as ID, FundID and PZRQ.
    const auto key = [](int id) {
        return NodeId(QList<Value>{Value(id), Value(1), Value(QDate(2026, 12, 28))});
    };
    // Receipt 2 books no credit subject: the field stays empty. A view offers only 关闭.
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TRczjsf_ZjzjsfSetForm*>(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("直接资金收付_查看"));
        EXPECT_TRUE(form->edtDfkm->text().isEmpty());
        EXPECT_FALSE(form->edtjfkm->text().isEmpty());
        EXPECT_TRUE(form->BBtnOK->isHidden());
        EXPECT_EQ(form->BBtnCancel->text(), QStringLiteral("关闭"));
        EXPECT_EQ(form->focusWidget(), form->BBtnCancel);
        EXPECT_TRUE(form->edtJe->isReadOnly());
        dialog->reject();
    });
    // The second argument opens the receipt for viewing only. The edit further down passes false,
    // and even then nothing but the amount can be typed.
    EXPECT_FALSE(OpenRczjsfZjzjsf(key(2), true, QStringLiteral("3110")));

    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TRczjsf_ZjzjsfSetForm*>(dialog);
        EXPECT_FALSE(form->edtJe->isReadOnly());
        EXPECT_TRUE(form->edtZY->isReadOnly());
        form->edtJe->setValue(*Decimal::parse(u"1300.25"));
        form->BBtnOK->click();
    });
    EXPECT_TRUE(OpenRczjsfZjzjsf(key(3), false, QStringLiteral("3110"))) << lastMessage();
    const auto updates = callsOf(QStringLiteral("OtherFee_QSKJZ_Update_Yth"));
    ASSERT_EQ(updates.size(), 1u);
    // The whole request is compared, so an additional attribute would fail the test. Apart from
    // the receipt's identity and the type passed in, the new amount is all that is sent.
    EXPECT_EQ(
        updates[0].params,
        QStringLiteral("<param FundID=\"1\" PZRQ=\"20261228\" ID=\"3\" je=\"1300.25\" Ywlb=\"3110\"/>"));
}

TEST_F(FeeTest, ADeleteAlwaysChecksTheRowThatGoes) {
    auto* list = static_cast<TRczjsf_ZjzjsfForm*>(frame(CreateRczjsfZjzjsfFrame));
    // Receipt 2 has a voucher; nothing was clicked, yet its check still runs.
    ASSERT_TRUE(locate(list, "L_ID", 2));
    list->acDel->execute();
    EXPECT_EQ(lastMessage(),
              QStringLiteral("选择的记录中有1条记录已经生成凭证，不能删除，是否对这些记录忽略操作?"));
    EXPECT_TRUE(callsOf(QStringLiteral("OtherFee_QSKJZ_Del_Yth")).empty());
    // The receipt is still in the list, which confirms on the screen what the empty call list says
    // about the server.
    EXPECT_TRUE(locate(list, "L_ID", 2));
}

// The counts are collected in local variables and checked after the dialog has closed. Capturing
// them by reference works because ShowTrustDates returns only then, while the variables are still
// alive.
TEST_F(FeeTest, ARulesDatesAreGeneratedTickedAndDeletedInItsCalendar) {
    int shown = 0, afterBatch = 0, afterDelete = 0;
    onNextDialog([&](QDialog* dialog) {
        auto* list = static_cast<TTrustDateForm*>(dialog);
        shown = list->FTrustItem->recordCount();
        // Registered from inside the outer handler, since the inner dialog appears only when acAdd
        // runs. It then applies to that dialog and not to the calendar itself.
        onNextDialog([](QDialog* inner) {
            auto* day = static_cast<TTrustDaySettingForm*>(inner);
            day->cbbPlsz->setValue(QStringLiteral("1"));
            day->startDate->setDate(QDate(2027, 1, 1));
            day->endDate->setDate(QDate(2027, 3, 31));
            day->BBtnOK->click();
            EXPECT_TRUE(inner->isVisible()); // no day ticked yet
            // One month back from 2027-01-01 plus the three months of the period gives four dates
            // on the 2nd: December, January, February and March. Added to the four already there,
            // that makes eight.
            day->cbbDay->setTicked(2, true);
            day->BBtnOK->click();
        });
        list->TrustDateItemsfrm->acAdd->execute();
        afterBatch = list->FTrustItem->recordCount();
        // Ticks the first row. With one of eight ticked the box shows the mixed state, and the
        // deletion removes just that one, leaving seven.
        list->cellClicked(0, 0);
        EXPECT_EQ(list->CheckBox1->checkState(), Qt::PartiallyChecked);
        list->TrustDateItemsfrm->acDel->execute();
        afterDelete = list->FTrustItem->recordCount();
        dialog->reject();
    });
    ShowTrustDates(QStringLiteral("1"), 900);
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(afterBatch, 8) << lastMessage().toStdString(); // 2026-12-02 and the 2nd of each month
    EXPECT_EQ(afterDelete, 7);
    EXPECT_EQ(messages().back().text, QStringLiteral("请确认是否删除所勾选的基准日条目"));

    // Handed over read-only, the calendar adds, edits and deletes nothing.
    writeIniValue(QStringLiteral("Zssyf_SZFlag"), QStringLiteral("Flag_SZ"), 9);
    // Starts as true, so the check below would also fail if the dialog never opened and the
    // handler never ran.
    bool addEnabled = true;
    onNextDialog([&](QDialog* dialog) {
        auto* list = static_cast<TTrustDateForm*>(dialog);
        addEnabled =
            list->TrustDateItemsfrm->acAdd->isEnabled() || list->TrustDateItemsfrm->acDel->isEnabled();
        dialog->reject();
    });
    ShowTrustDates(QStringLiteral("1"), 900);
    EXPECT_FALSE(addEnabled);
    // The flag counts for one opening only: it is back at 0 afterwards, so the next calendar is
    // not locked by it.
    EXPECT_EQ(readIniValue(QStringLiteral("Zssyf_SZFlag"), QStringLiteral("Flag_SZ")).toInt(), 0);
}

// Exercises TickAll without any dialog, on a data set with nothing but the tick column. The box
// follows the rows, and a click on the box changes the rows.
TEST_F(FeeTest, TickAllFollowsTheTicks) {
    DataSet data;
    auto records =
        std::make_shared<RecordSet>(std::vector<Field>{{QStringLiteral("XZ"), FieldType::Integer}});
    for (int i = 0; i < 3; ++i)
        records->setValue(records->appendRow(), 0, Value(0));
    data.setRecordSet(records);
    QCheckBox box;
    TickAll ticks(&data, &box);
    for (int row = 0; row < 3; ++row)
        ticks.toggle(row);
    EXPECT_EQ(box.checkState(), Qt::Checked);
    ticks.toggle(1);
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
    // From the mixed state a click ticks everything; it takes the second click to clear all rows.
    box.click();
    EXPECT_EQ(ticks.count(), 3);
    box.click();
    EXPECT_EQ(ticks.count(), 0);
    EXPECT_EQ(box.checkState(), Qt::Unchecked);
}

} // namespace

namespace {

// The form resets the calculation method when the operator changes the frequency. Loading a record
// also sets the frequency, so this guards against a reset during loading, which would alter a rule
// that nobody touched and cost it its dates.
TEST_F(FeeTest, AnUnchangedEditKeepsTheCalculationMethodAndTheOwnDatesOfAnyFrequency) {
    // Rule 2, quarterly by accumulation on its own set 900 (as a file may bring it).
    const auto rule = [this] {
        return query(QStringLiteral("Charge_LFJYTTX_Item"), Xml(QStringLiteral("Param")).set(u"id", 2));
    };
    // Stores the combination directly on the server, with the attributes in the order of a normal
    // update.
    ASSERT_TRUE(
        query(QStringLiteral("Charge_Jtlf_Update_Yth"), Xml(QStringLiteral("Param"))
                                                            .set(u"ItemID", 2)
                                                            .set(u"FundID", 1)
                                                            .set(u"l_jsfs", 1)
                                                            .set(u"d_begin", QStringLiteral("20260105"))
                                                            .set(u"d_end", QStringLiteral("20271231"))
                                                            .set(u"l_ts", 4)
                                                            .set(u"en_jtfl", QStringLiteral("0.0005"))
                                                            .set(u"en_je", 0)
                                                            .set(u"vc_jfkm", QStringLiteral("6404"))
                                                            .set(u"vc_dfkm", QStringLiteral("2207"))
                                                            .set(u"vc_zy", QStringLiteral("托管费按季"))
                                                            .set(u"vc_jtzq", QStringLiteral("2"))
                                                            .set(u"l_day", 15)
                                                            .set(u"l_jtfs", QStringLiteral("71"))
                                                            .set(u"blms", 1)
                                                            .set(u"jtflag", 0)
                                                            .set(u"ccll", 0)
                                                            .set(u"l_maxfs", 0)
                                                            .set(u"en_max", 0)
                                                            .set(u"gzrbh", 900)
                                                            .set(u"l_ywlb", 3300)
                                                            .cdata(QString()))
            .ok());
    const CallResult before = rule();
    // Makes sure that accumulation was really stored; otherwise the comparison below would pass
    // without testing anything.
    ASSERT_EQ(before.first(u"l_jsfs").toInt(), 1);
    // Drops the preparing update from the record, so the calls checked later come from the dialog
    // alone.
    clearCalls();
    onNextDialog([](QDialog* dialog) {
        static_cast<TJtlfSetForm*>(dialog)->BBtnOK->click();
        if (dialog->isVisible()) dialog->reject();
    });
    ASSERT_TRUE(EditJtlf({2, 1})) << lastMessage().toStdString();
    const CallResult after = rule();
    // Walks over the columns the server returns instead of a fixed list, so a column added later
    // is compared too.
    for (int f = 0; f < before.records->fieldCount(); ++f)
        EXPECT_EQ(after.records->value(0, f).toString(), before.records->value(0, f).toString())
            << before.records->field(f).name.toStdString();
    EXPECT_TRUE(callsOf(QStringLiteral("TrustDate_AllDel")).empty());
    EXPECT_EQ(query(QStringLiteral("TrustDate_Query"),
                    Xml(QStringLiteral("Param")).set(u"l_ztbh", 1).set(u"trustNo", 900))
                  .rowCount(),
              4);
}

TEST_F(FeeTest, ARuleIsNotSavedWithoutAMethodOrARatioMode) {
    // A method code the monthly list lacks leaves 计提方式 with nothing chosen, as does a ratio
    // mode of the daily list; so does a method list that failed to load.
    const struct {
        const char* jtfs;
        const char* blms;
        const char* message;
    } cases[] = {{"2", "1", "请选择计提方式"}, {"71", "20", "请选择比例模式"}};
    // In the first case method 2 is not in the monthly list; in the second, method 71 is accepted
    // but ratio mode 20 belongs to daily accrual. The remaining fields are filled in, so the
    // refusal comes from the combo being tested.
    for (const auto& c : cases) {
        FeeRecord key;
        onNextDialog([&c](QDialog* dialog) {
            auto* form = static_cast<TJtlfSetForm*>(dialog);
            form->linkId = 1;
            form->edtZy->setText(QStringLiteral("按月计提"));
            form->cbbJFKM->setValue(QStringLiteral("6403"));
            form->cbbDfkm->setValue(QStringLiteral("2206"));
            // Chosen before the method and the ratio mode, because the frequency decides which
            // entries these two lists contain.
            form->cbbJtpl->setValue(QStringLiteral("1"));
            form->edtTheDay->setValue(Decimal(5));
            form->cbbJtfs->setValue(QString::fromLatin1(c.jtfs));
            form->cbbBlms->setValue(QString::fromLatin1(c.blms));
            form->BBtnOK->click();
            EXPECT_TRUE(dialog->isVisible()) << c.message;
            dialog->reject();
        });
        EXPECT_FALSE(AddJtlf(QStringLiteral("1"), key, 1));
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
    }
    // Covers both cases together: no add request was sent by either of them.
    EXPECT_TRUE(callsOf(QStringLiteral("Charge_Jtlf_Add_Yth")).empty());
}

} // namespace

namespace {

// The server reads each save's attributes by place: an add and an edit of each kind, in full.
TEST_F(FeeTest, EachSaveSendsItsAttributesInTheOrderTheServerReadsThem) {
    // FeeDialog is the common base of both forms, so one handler can confirm the edit of a rule
    // and of an amortisation item.
    const auto ok = [](QDialog* dialog) { static_cast<FeeDialog*>(dialog)->BBtnOK->click(); };
    FeeRecord rule;
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TJtlfSetForm*>(dialog);
        form->linkId = 1;
        form->edtZy->setText(QStringLiteral("销售服务费"));
        form->cbbJFKM->setValue(QStringLiteral("6403"));
        form->cbbDfkm->setValue(QStringLiteral("2206"));
        form->edtJxtc->setValue(*Decimal::parse(u"0.25"));
        form->edtJsts->setValue(Decimal(365));
        // The mode and its limit are given values other than 0, so that l_maxfs and en_max can be
        // recognised in the request and an exchange of the two would show.
        form->cmbfdms->setValue(QStringLiteral("9"));
        form->edtfdz->setValue(*Decimal::parse(u"88.5"));
        form->BBtnOK->click();
    });
    ASSERT_TRUE(AddJtlf(QStringLiteral("1"), rule, 0)) << lastMessage();
    onNextDialog(ok);
    // Opened by the identity the add has just filled in and saved unchanged, so the update must
    // carry the same values as the add.
    ASSERT_TRUE(EditJtlf(rule)) << lastMessage();
    FeeRecord item;
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TYttxsetForm*>(dialog);
        form->linkId = 4;
        form->edtZy->setText(QStringLiteral("托管费预提"));
        form->edtFy->setValue(*Decimal::parse(u"1234.56"));
        form->BBtnOK->click();
    });
    ASSERT_TRUE(AddYttx(QStringLiteral("2"), item, 0)) << lastMessage();
    onNextDialog(ok);
    ASSERT_TRUE(EditYttx(item, QStringLiteral("1"))) << lastMessage();
    const struct {
        const char* method;
        const char* params;
    } saves[] = {
        {"Charge_Jtlf_Add_Yth",
         "<Param FundID=\"1\" lzqkvglbh=\"1\" l_jsfs=\"0\" d_begin=\"20260105\" d_end=\"20290104\" "
         "l_jtfs=\"1\" "
         "en_je=\"0\" en_jtfl=\"0.0025\" l_ts=\"365\" vc_jfkm=\"6403\" vc_dfkm=\"2206\" vc_zy=\"销售服务费\" "
         "vc_jtzq=\"0\" l_day=\"0\" l_ywlb=\"3300\" blms=\"1\" jtflag=\"0\" ccll=\"0\" l_maxfs=\"9\" "
         "en_max=\"88.5\" gzrbh=\"0\" LFZCYSGZJJT=\"0\"><![CDATA[]]></Param>"},
        {"Charge_Jtlf_Update_Yth",
         "<Param ItemID=\"7\" FundID=\"1\" l_jsfs=\"0\" d_begin=\"20260105\" d_end=\"20290104\" l_ts=\"365\" "
         "en_jtfl=\"0.0025\" en_je=\"0\" vc_jfkm=\"6403\" vc_dfkm=\"2206\" vc_zy=\"销售服务费\" "
         "vc_jtzq=\"0\" "
         "l_day=\"0\" l_jtfs=\"1\" blms=\"1\" jtflag=\"0\" ccll=\"0\" l_maxfs=\"9\" en_max=\"88.5\" "
         "gzrbh=\"0\" l_ywlb=\"3300\"><![CDATA[]]></Param>"},
        {"YTDT_Add_Yth",
         "<param ZTLX=\"1\" NEWID=\"\" FundID=\"2\" vc_zy=\"托管费预提\" d_begin=\"20261228\" "
         "d_end=\"20271228\" "
         "vc_jfkm=\"-1\" vc_dfkm=\"000002\" l_jtfs=\"1\" en_je=\"1234.56\" en_jtfl=\"0\" l_ts=\"366\" "
         "vc_jtzq=\"0\" l_day=\"0\" l_ywlb=\"3309\" lzqkvglbh=\"4\" LFZCYSGZJJT=\"1\"/>"},
        {"YTDT_Update_YTh",
         "<param ZTLX=\"1\" ItemID=\"8\" FundID=\"2\" d_begin=\"20261228\" d_end=\"20271228\" l_ts=\"366\" "
         "en_jtfl=\"0\" en_je=\"1234.56\" vc_jfkm=\"-1\" vc_dfkm=\"000002\" vc_zy=\"托管费预提\" "
         "vc_jtzq=\"0\" "
         "l_day=\"0\" l_ywlb=\"3309\"/>"},
    };
    for (const auto& save : saves) {
        const auto calls = callsOf(QString::fromLatin1(save.method));
        ASSERT_EQ(calls.size(), 1u) << save.method;
        // Comparing the complete text fixes names, values and order at once. The expected strings
        // contain Chinese text and are read as UTF-8, while the plain method names manage with
        // Latin-1.
        EXPECT_EQ(calls[0].params, QString::fromUtf8(save.params)) << save.method;
    }
}

} // namespace
