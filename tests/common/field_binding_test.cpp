// A dialog's binding table: the order each save sends its attributes in, and every kind of
// control reading back what it loaded.

#include "common/field_binding.h"
#include "platform/amount_edit.h"
#include "platform/date_picker.h"
#include "platform/value_combo.h"
#include "support/test_application.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace tdc;

namespace {

// A row takes part in a save only if it has a name for it: "id" is sent on Edit alone, "link" on
// Add alone.
TEST(FieldBinding, PlacedRowsStandAtTheirPlaceAndTheOthersCloseUpInTableOrder) {
    // Places count from 0. On Edit the rows without a place close up as id, a, d; then c goes in
    // at 3 and b at 4, although b comes first in the table. The place 99 is clipped to the end.
    const std::vector<Binding> rows = {
        {nullptr, nullptr, {.edit = "id"}},
        {nullptr, nullptr, {.add = "a", .edit = "a"}},
        {nullptr, nullptr, {.add = "b", .edit = "b", .editAt = 4}},
        {nullptr, nullptr, {.add = "c", .edit = "c", .editAt = 3}},
        {nullptr, nullptr, {.add = "d", .edit = "d"}},
        {nullptr, nullptr, {.add = "link", .addAt = 0}},
        {nullptr, nullptr, {.add = "e", .edit = "e", .editAt = 99}}, // past the end: last
    };
    // The places given for Edit have no effect here: b and c keep their table order, and only
    // link, placed at 0, moves to the front.
    EXPECT_EQ(fieldOrder(rows, Saving::Add), QStringList({"link", "a", "b", "c", "d", "e"}));
    EXPECT_EQ(fieldOrder(rows, Saving::Edit), QStringList({"id", "a", "d", "c", "b", "e"}));
}

TEST(FieldBinding, EachKindOfControlSendsWhatItLoaded) {
    ValueCombo combo;
    combo.addItemValue(QStringLiteral("委托"), QStringLiteral("1"));
    combo.addItemValue(QStringLiteral("理财产品"), QStringLiteral("3"));
    AmountEdit amount;
    // Two decimals are set here against four in the stored value, to show that the display setting
    // does not round what is sent.
    amount.setDecimals(2);
    DatePicker date, open, closed;
    // Both dates can be left out by their check box; one is loaded with a date and the other with
    // null, so both states are covered.
    open.setShowCheckbox(true);
    closed.setShowCheckbox(true);
    QCheckBox box;
    QLineEdit edit;
    QPlainTextEdit memo;
    const std::vector<Binding> rows = {
        {&combo, "lx", {.add = "lx"}},
        {&amount, "je", {.add = "je"}},
        {&date, "rq", {.add = "rq"}},
        {&open, "tcrq", {.add = "tcrq"}},
        {&closed, "jzrq", {.add = "jzrq"}},
        {&box, "sf", {.add = "sf"}},
        {&edit, "mc", {.add = "mc"}},
        {&memo, "bz", {.add = "bz"}},
        {nullptr, nullptr, {.add = "glbh"}, [] { return Value(7); }},
    };
    RecordSet record({{"lx", FieldType::Text},
                      {"je", FieldType::Decimal, 4},
                      {"rq", FieldType::Date},
                      {"tcrq", FieldType::Date},
                      {"jzrq", FieldType::Date},
                      {"sf", FieldType::Integer},
                      {"mc", FieldType::Text},
                      {"bz", FieldType::Text}});
    record.appendRow();
    // The values stand in the order of the record's fields, because the loop below stores them by
    // index.
    const QList<Value> stored = {Value("3"),
                                 Value(*Decimal::parse(u"1234.5678")),
                                 Value(QDate(2026, 12, 28)),
                                 Value(QDate(2027, 1, 4)),
                                 Value(),
                                 Value(1),
                                 Value("A&B <项目>"),
                                 Value("第一行\n第二行")};
    for (int field = 0; field < stored.size(); ++field)
        record.setValue(0, field, stored[field]);

    loadFields(rows, record);
    Xml params(QStringLiteral("p"));
    setFields(params, rows, Saving::Add);
    // The combo sends its key and not its caption, dates go out as eight digits, and the null date
    // as an empty attribute. The line break must be written as a character reference, since an XML
    // parser turns a plain one inside an attribute into a blank.
    EXPECT_EQ(params.text(),
              QStringLiteral(R"(<p lx="3" je="1234.5678" rq="20261228" tcrq="20270104" jzrq="")"
                             R"( sf="1" mc="A&amp;B &lt;项目&gt;" bz="第一行&#10;第二行")"
                             R"( glbh="7"/>)"));
    EXPECT_TRUE(closed.isBlank());
    // Nine rows but eight controls: glbh takes its value from a function and has no control to
    // show.
    EXPECT_EQ(viewedControls(rows).size(), 8);
}

// A stored key that the list lacks (an account of another account set) is kept and sent back;
// a listed one is chosen without a second item, and none stored clears the combo.
TEST(FieldBinding, AStoredKeyTheListLacksIsKeptAndSentBack) {
    ValueCombo account;
    account.addItemValue(QStringLiteral("6228480010001 基本户"), QStringLiteral("6228480010001"));
    // The empty braces leave the value function unset, so the combo itself is still read on
    // saving; only the loading is replaced by keepingUnlisted.
    const std::vector<Binding> rows = {{&account, "vc_bfzh", {.add = "bfzh"}, {}, keepingUnlisted(&account)}};
    RecordSet record({{"vc_bfzh", FieldType::Text}});
    record.appendRow();
    // The cases share one combo and depend on their order. The first adds the unlisted key, taking
    // the count from 1 to 2; the second finds its key in the list; the third clears the choice but
    // leaves the added item in place.
    const struct {
        Value stored;
        const char* sent;
        int items;
    } cases[] = {
        {Value("6222020001"), R"(<p bfzh="6222020001"/>)", 2},
        {Value("6228480010001"), R"(<p bfzh="6228480010001"/>)", 2},
        {Value(), R"(<p bfzh=""/>)", 2},
    };
    for (const auto& c : cases) {
        record.setValue(0, 0, c.stored);
        loadFields(rows, record);
        Xml params(QStringLiteral("p"));
        // setFields returns the parameter it filled, so its text can be read in the same
        // expression.
        EXPECT_EQ(setFields(params, rows, Saving::Add).text(), QString::fromUtf8(c.sent));
        EXPECT_EQ(account.count(), c.items) << c.sent;
    }
}

} // namespace
