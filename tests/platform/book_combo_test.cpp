/*
 * Drives the account set combo and its chooser dialog against a canned gateway reply. The Gateway
 * fixture installs hooks that answer every call and record what was asked and which messages were
 * raised, so each combo test creates it before the combo. The tests then set values from code and
 * compare the shown text, the rights, the change signals and the number of calls. The chooser
 * needs no hooks because it is handed its list directly.
 */
#include "platform/book_combo.h"

#include "platform/gateway_client.h"
#include "platform/message_box.h"
#include "platform/value_combo.h"

#include "support/printers.h"
#include "support/test_application.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using tdc::BookCombo;

namespace {

// The rights tell the cases apart: 2 has none, 1 has a negative add right, and the bits that 1 and
// 3 have in common are 15 & 3 = 3.
const QByteArray books = R"(<RecordSet>
  <Field Name="L_ZTBH" Type="integer"/>
  <Field Name="VC_NAME" Type="text"/>
  <Field Name="L_GRANT" Type="integer"/>
  <Field Name="L_ADDGRANT" Type="integer"/>
  <Field Name="L_GROUP" Type="integer"/>
  <Row L_ZTBH="1" VC_NAME="通道一号" L_GRANT="15" L_ADDGRANT="-1" L_GROUP="1"/>
  <Row L_ZTBH="2" VC_NAME="只读账套" L_GRANT="0" L_ADDGRANT="0" L_GROUP="1"/>
  <Row L_ZTBH="3" VC_NAME="通道.三号" L_GRANT="3" L_ADDGRANT="6" L_GROUP="2"/>
</RecordSet>)";

// Answers Book_List in the gateway's place and counts the calls; messages are recorded.
struct Gateway {
    QStringList calls;
    QStringList messages;
    // The hook reads this at each call, so a test can turn a failure into a success before a
    // reload.
    int status = 0;
    Gateway() {
        tdc::gateway::setHook(
            [this](const QString& method, const QString& params) -> std::optional<tdc::Reply> {
                calls.append(method + u' ' + params);
                if (status < 0) return tdc::Reply{status, QStringLiteral("账套服务不可用"), {}};
                return tdc::Reply{0, {}, books};
            });
        tdc::setMessageHook([this](const QString& text, const QString& caption, int flags) {
            messages.append(caption + u'|' + text + u'|' + QString::number(flags));
            return int(tdc::IdOk);
        });
    }
    // Both hooks hold a pointer to this object, so they are emptied before it goes; a later call
    // would otherwise reach a dead fixture.
    ~Gateway() {
        tdc::gateway::setHook({});
        tdc::setMessageHook({});
    }
};

} // namespace

TEST(BookCombo, LoadsOnceAndSetsByIdFromCode) {
    Gateway gateway;
    BookCombo combo;
    EXPECT_TRUE(gateway.calls.isEmpty()) << "nothing is asked before it is needed";
    EXPECT_EQ(combo.grantFlags(), 0);
    EXPECT_EQ(combo.addGrantFlags(), -1);
    QSignalSpy changed(&combo, &BookCombo::changed);

    combo.setValue("3");
    ASSERT_EQ(gateway.calls.size(), 1);
    EXPECT_TRUE(gateway.calls[0].startsWith("Book_List ")) << gateway.calls[0].toStdString();
    EXPECT_TRUE(gateway.calls[0].contains(R"(BookType="用户账套")")) << gateway.calls[0].toStdString();
    EXPECT_EQ(combo.combo()->text(), "3_通道.三号");
    EXPECT_EQ(combo.value(), "3");
    EXPECT_TRUE(combo.hasValue());
    EXPECT_EQ(combo.grantFlags(), 3);
    EXPECT_EQ(combo.addGrantFlags(), 6);
    EXPECT_EQ(changed.count(), 1);

    combo.setValue("3");
    EXPECT_EQ(changed.count(), 1) << "the same value is no change";
    combo.setValue("1");
    EXPECT_EQ(combo.addGrantFlags(), -1) << "the signed add rights come as they are";
    EXPECT_EQ(changed.count(), 2);
    // Rights are looked up by id, whatever is selected. An unknown id gives 0, the same as account
    // set 2, which is known but has no rights.
    EXPECT_EQ(combo.getBookGrant(2), 0);
    EXPECT_EQ(combo.getBookGrant(1), 15);
    EXPECT_EQ(combo.getBookGrant(99), 0);

    combo.setValue("99");
    EXPECT_FALSE(combo.hasValue()) << "an unknown id clears";
    EXPECT_EQ(combo.combo()->currentIndex(), -1);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(gateway.calls.size(), 1);

    combo.reload();
    EXPECT_EQ(gateway.calls.size(), 2);
}

TEST(BookCombo, SeveralAccountSetsShareTheirCommonRights) {
    Gateway gateway;
    BookCombo combo;
    combo.setMultiSelect(true);
    // The blank is trimmed, the unknown 99 is dropped and the given order is kept. The rights are
    // the bits both sets have: 3 & 15 = 3.
    combo.setValue("3, 1,99");
    EXPECT_EQ(combo.value(), "3,1");
    EXPECT_EQ(combo.grantFlags(), 3);
    EXPECT_EQ(combo.combo()->text(), "3_通道.三号,1_通道一号");
    combo.setReadOnly(true);
    combo.setReadOnly(false);
    EXPECT_TRUE(combo.combo()->lineEdit()->isReadOnly()) << "the list of names is never typed";
}

TEST(BookCombo, EditingDialogsOfferOnlyAccountSetsTheOperatorMayEdit) {
    Gateway gateway;
    BookCombo combo;
    combo.setEntryID(1);
    combo.setValue("2");
    EXPECT_EQ(combo.value(), "2") << "a stored record still shows its account set";
    auto* items = qobject_cast<QStandardItemModel*>(combo.combo()->model());
    ASSERT_TRUE(items);
    EXPECT_TRUE(items->item(0)->isEnabled());
    EXPECT_FALSE(items->item(1)->isEnabled());
    // The items pointer taken earlier is read again below, so the switch has to act on the same
    // model.
    combo.setEntryID(0);
    EXPECT_TRUE(items->item(1)->isEnabled());
}

TEST(BookCombo, AFailedListIsToldOnceAndLeavesTheComboEmpty) {
    Gateway gateway;
    gateway.status = -1;
    BookCombo combo;
    // Each of these three calls needs the list, yet the comparison of the whole message list
    // allows one message.
    combo.setValue("1");
    combo.setValue("2");
    EXPECT_EQ(combo.getBookGrant(1), 0);
    EXPECT_EQ(gateway.messages, QStringList{"获取账套|账套服务不可用|48"});
    EXPECT_EQ(combo.combo()->count(), 0);
    EXPECT_FALSE(combo.hasValue());

    gateway.status = 0;
    combo.reload();
    EXPECT_EQ(combo.combo()->count(), 3);
}

TEST(BookCombo, ReadOnlyKeepsItsValue) {
    Gateway gateway;
    QWidget window;
    auto* combo = new BookCombo(&window);
    combo->setEditButtonVisible(true);
    combo->setValue("1");
    combo->setReadOnly(true);
    ASSERT_TRUE(tdc::test::showActive(&window));
    tdc::test::focus(combo);
    // Attached after setValue, whose own signal must not count.
    QSignalSpy changed(combo, &BookCombo::changed);
    QTest::keyClick(combo->combo(), Qt::Key_Down);
    QTest::keyClick(combo->combo(), Qt::Key_End);
    EXPECT_EQ(combo->value(), "1");
    EXPECT_FALSE(combo->editButton()->isEnabled());
    EXPECT_EQ(changed.count(), 0);
}

TEST(BookChooser, SearchesLiterallyAndTicksSeveral) {
    const std::vector<tdc::Book> list = {{.ztbh = 1, .name = "通道一号", .grant = 1},
                                         {.ztbh = 2, .name = "只读", .grant = 0},
                                         {.ztbh = 3, .name = "通道.三号", .grant = 1},
                                         {.ztbh = 4, .name = "通道X四号", .grant = 1}};
    tdc::BookChooser chooser(list, {1}, true, false);
    // As a pattern the dot would also match 通道一号 and 通道X四号; as plain text it fits 3.
    tdc::test::type(chooser.searchBox(), "道.");
    QStringList shown;
    for (int i = 0; i < chooser.list()->count(); ++i)
        if (!chooser.list()->item(i)->isHidden()) shown.append(chooser.list()->item(i)->text());
    EXPECT_EQ(shown, QStringList{"3_通道.三号"});
    // Hidden rows keep their place, so index 2 is still id 3, and the tick on the hidden id 1
    // still counts.
    chooser.list()->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(chooser.chosenIds(), (QList<int>{1, 3}));

    tdc::BookChooser editing(list, {}, false, true);
    EXPECT_EQ(editing.list()->count(), 3) << "editing dialogs offer no read-only account set";
}
