// The list filter and the main-flow pickers, driven as an operator would.

#include "common/base_list_frame.h"
#include "common/filter_dialog.h"
#include "common/main_flow_picker.h"
#include "platform/amount_edit.h"
#include "platform/settings.h"
#include "platform/value_combo.h"
#include "support/module_fixture.h"
#include "support/printers.h"

#include <QLineEdit>
#include <QPushButton>

using namespace tdc;
using namespace tdc::test;

namespace {

// Holds a list of four records and drives its find action through the real filter dialog, so the
// tests check which rows are left and not how a condition is evaluated.
class FilterTest : public ModuleTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before the list is built on it.
        ModuleTest::SetUp();
        auto records =
            std::make_shared<RecordSet>(std::vector<Field>{{QStringLiteral("L_ZTBH"), FieldType::Integer, 0},
                                                           {QStringLiteral("EN_JE"), FieldType::Decimal, 2},
                                                           {QStringLiteral("VC_MC"), FieldType::Text, 0}});
        // The account sets 1, 12 and 112 contain one another as text, and the amounts lie on both
        // sides of 100, so a comparison of the wrong kind picks other rows.
        const std::tuple<int, const char*, const char*> rows[] = {
            {1, "100.00", "甲"}, {12, "250.50", "乙"}, {112, "99.99", "丙"}, {12, "0.00", ""}};
        for (const auto& [ztbh, amount, name] : rows) {
            const int row = records->appendRow();
            records->setValue(row, 0, Value(ztbh));
            records->setValue(row, 1, Value(*Decimal::parse(QString::fromLatin1(amount))));
            records->setValue(row, 2, Value(QString::fromUtf8(name)));
        }
        original = records;
        // The data set gets a copy, so that whatever a filter does to its rows, the original stays
        // whole for reload().
        data.setRecordSet(std::make_shared<RecordSet>(*original));
        // Refreshing hands back the same data set without loading it again; a test that needs all
        // four rows back calls reload().
        frame.OnRefresh = [this](DataSet*) { return &data; };
        frame.DBGridEh1->addColumn(QStringLiteral("L_ZTBH"), QStringLiteral("账套"))
            ->setKeyList(
                {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("112")},
                {QStringLiteral("1_Alpha"), QStringLiteral("12_Beta"), QStringLiteral("112_Alpine")});
        frame.DBGridEh1->addColumn(QStringLiteral("EN_JE"), QStringLiteral("金额"));
        frame.DBGridEh1->addColumn(QStringLiteral("VC_MC"), QStringLiteral("名称"));
        frame.Refresh();
    }
    // Runs the find action with one condition.
    void filter(const char* field, const char* code, std::function<void(TSelectForm*)> value) {
        // The handler has to be registered before the action runs, because execute() opens the
        // dialog and the handler is what fills and closes it. It captures by copy, as it is called
        // later from outside this function.
        onNextDialog([=](QDialog* dialog) {
            auto* form = static_cast<TSelectForm*>(dialog);
            form->row(0).zd->setValue(QString::fromLatin1(field));
            form->row(0).tj->setValue(QString::fromLatin1(code));
            // The caller fills the value itself, since text goes into edit and a number into
            // cEdit.
            value(form);
            form->BBtnOK->click();
        });
        frame.acFind->execute();
    }
    // The four rows again, as a reload brings them.
    void reload() { data.setRecordSet(std::make_shared<RecordSet>(*original)); }
    RecordSetPtr original;
    // Members are destroyed in reverse order, so the frame goes before the data set its refresh
    // handler points to. Keep data declared ahead of frame.
    DataSet data;
    TBaseListFrame frame;
};

TEST_F(FilterTest, APickListColumnMatchesTheCaptionsAndKeepsTheirKeys) {
    // "Alp" is in the captions 1_Alpha and 112_Alpine but in none of the stored numbers. The two
    // records of 12_Beta drop out, and the rows left still hold their keys.
    filter("L_ZTBH", "4", [](TSelectForm* form) { form->row(0).edit->setText(QStringLiteral("Alp")); });
    ASSERT_EQ(data.recordCount(), 2);
    EXPECT_EQ(data.value(0, u"L_ZTBH").toInt(), 1);
    EXPECT_EQ(data.value(1, u"L_ZTBH").toInt(), 112);
}

TEST_F(FilterTest, NumbersCompareAsNumbers) {
    // Greater than 100 leaves 250.50 only; 100.00 itself is out. Compared as text, "99.99" would
    // pass as well.
    filter("EN_JE", "6", [](TSelectForm* form) { form->row(0).cEdit->setValue(Decimal(100)); });
    ASSERT_EQ(data.recordCount(), 1);
    EXPECT_EQ(data.value(0, u"VC_MC").toString(), QStringLiteral("乙"));
}

TEST_F(FilterTest, AnAmountEqualsTheNumberTypedWhateverItsStoredDecimals) {
    // The typed 100 and the stored 100.00 differ as text but are the same number, so the record is
    // found.
    filter("EN_JE", "0", [](TSelectForm* form) { form->row(0).cEdit->setValue(Decimal(100)); });
    ASSERT_EQ(data.recordCount(), 1);
    EXPECT_EQ(data.value(0, u"VC_MC").toString(), QStringLiteral("甲"));
    // The first filter left one row, so the list is filled again before the next condition is
    // tried.
    reload();
    // Not equal to 0 drops the record with 0.00 and keeps the other three.
    filter("EN_JE", "1", [](TSelectForm* form) { form->row(0).cEdit->setValue(Decimal()); });
    EXPECT_EQ(data.recordCount(), 3);
}

TEST_F(FilterTest, EqualsEmptyKeepsEmptyCellsAndTheFilterIsRememberedWhereItsFieldsExist) {
    // An empty value under "equals" is a real condition and not a missing one: it keeps the one
    // record without a name.
    filter("VC_MC", "0", [](TSelectForm* form) { form->row(0).edit->setText(QString()); });
    EXPECT_EQ(data.recordCount(), 1);
    // The stored conditions are numbered from 1, while the rows of the form count from 0.
    EXPECT_EQ(readIniValue(QStringLiteral("LastSelect"), QStringLiteral("FieldName1")).toString(),
              QStringLiteral("VC_MC"));
    // The remembered filter is overwritten with two conditions: the first names a field the new
    // form lacks, the second a known field with a value that is no number.
    writeIniValue(QStringLiteral("LastSelect"), QStringLiteral("iCount"), 2);
    writeIniValue(QStringLiteral("LastSelect"), QStringLiteral("FieldName1"),
                  QStringLiteral("NO_SUCH_FIELD"));
    writeIniValue(QStringLiteral("LastSelect"), QStringLiteral("FieldName2"), QStringLiteral("EN_JE"));
    writeIniValue(QStringLiteral("LastSelect"), QStringLiteral("FieldTJ2"), QStringLiteral("7"));
    writeIniValue(QStringLiteral("LastSelect"), QStringLiteral("FieldValue2"),
                  QStringLiteral("not a number"));
    TSelectForm form;
    form.setFields({{QStringLiteral("EN_JE"), QStringLiteral("金额"), TSelectForm::Kind::Number}});
    form.restore();
    // The first condition is dropped and the second moves up into row 0. Its field and operator
    // are kept, and the unreadable value becomes 0.
    EXPECT_EQ(form.rowsInUse(), 1);
    EXPECT_EQ(form.row(0).zd->value(), QStringLiteral("EN_JE"));
    EXPECT_EQ(form.row(0).tj->value(), QStringLiteral("7"));
    EXPECT_EQ(form.row(0).cEdit->value(), Decimal());
}

TEST_F(FilterTest, TenRowsAtMostAndCancelChangesNothing) {
    TSelectForm form;
    form.setFields({{QStringLiteral("VC_MC"), QStringLiteral("名称"), TSelectForm::Kind::String}});
    // Twelve clicks are more than the limit allows. Once the button is disabled, click() does
    // nothing, so the surplus clicks add no row.
    for (int i = 0; i < 12; ++i)
        form.ToolButton1->click();
    EXPECT_EQ(form.rowsInUse(), TSelectForm::MaxRows);
    EXPECT_FALSE(form.ToolButton1->isEnabled());
    // After a cancelled dialog the list must still hold its four records.
    onNextDialog([](QDialog* dialog) { dialog->reject(); });
    frame.acFind->execute();
    EXPECT_EQ(data.recordCount(), 4);
}

class PickerTest : public ModuleTest {};

// Flow 2 is passed in as the current one. Taking row 0 returns flow 1, so the first result cannot
// be the argument simply handed back, while cancelling has to return that 2.
TEST_F(PickerTest, TheChooserReturnsTheChosenFlowOrTheCurrentOneOnCancel) {
    onNextDialog([](QDialog* dialog) {
        auto* picker = static_cast<MainFlowPicker*>(dialog);
        EXPECT_GT(picker->ds1->recordCount(), 1);
        EXPECT_EQ(picker->ds1->fieldValue(u"L_ID").toInt(), 2); // the current flow is preselected
        // The cursor is moved off the preselected flow before OK, otherwise the result would say
        // nothing about the choice.
        picker->ds1->setCurrentRow(0);
        picker->BtnOk->click();
    });
    const int chosen =
        SelectZjcyzls(QStringLiteral("1"), QStringLiteral("20261201"), QStringLiteral("20261231"), 2);
    EXPECT_EQ(chosen, 1);
    onNextDialog([](QDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(SelectZjcyzls(QStringLiteral("1"), QStringLiteral("20261201"), QStringLiteral("20261231"), 2),
              2);
    // The dialogs' picker writes a blank before the end of its list parameter.
    EXPECT_TRUE(callsOf(QStringLiteral("TASgsh_List")).front().params.endsWith(u"fzms=\"0\"/>"));
}

// The choice is filled through the reference, and the return value tells whether a flow was chosen
// at all.
TEST_F(PickerTest, TheDialogsPickerChoosesAFlowAndItsAccountSet) {
    MainFlowChoice choice;
    onNextDialog([](QDialog* dialog) {
        auto* picker = static_cast<MainFlowPicker*>(dialog);
        ASSERT_GT(picker->ds1->recordCount(), 0);
        picker->BtnOk->click();
    });
    ASSERT_TRUE(SelectZjcyzlsxj(QStringLiteral("1"), QStringLiteral("20261228"), choice, 0, true));
    EXPECT_EQ(choice.ztbh, QStringLiteral("1"));
    EXPECT_GT(choice.flowId, 0);
    EXPECT_TRUE(callsOf(QStringLiteral("TASgsh_List")).back().params.endsWith(u" />"));
}

TEST_F(PickerTest, ViewModeShowsOneFlowAndNeverChooses) {
    // Values that no lookup would give are put in first, so that any write to the choice would
    // show.
    MainFlowChoice choice{QStringLiteral("untouched"), 77};
    onNextDialog([](QDialog* dialog) {
        auto* picker = static_cast<MainFlowPicker*>(dialog);
        // The button is checked for having been hidden itself, which isHidden() tells whatever the
        // state of the window around it.
        EXPECT_TRUE(picker->BtnOk->isHidden());
        EXPECT_EQ(picker->ds1->recordCount(), 1);
        dialog->reject();
    });
    EXPECT_FALSE(SelectZjcyzlsxj(QStringLiteral("1"), QStringLiteral("20261228"), choice, 1, false));
    EXPECT_EQ(choice.flowId, 77);
    // Viewing asks another method for the one flow by its id; neither the account set nor the date
    // is sent.
    EXPECT_EQ(callsOf(QStringLiteral("TASgsh_List_Yth")).back().params,
              QStringLiteral("<Param lb=\"1\" id=\"1\"/>"));
}

} // namespace
