// Every leaf of the tree through the operator's day: add, view, edit unchanged, delete, driven
// through the main form's toolbar (or a project's own buttons) against the gateway; and every
// field of every leaf through an add, an edit saved unchanged and an edit of that field alone.

#include "common/base_list_frame.h"
#include "shell/leaves.h"
#include "shell/main_form.h"
#include "support/printers.h"

#include "platform/date_picker.h"
#include "platform/decimal.h"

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

// The detail 新建 of a project leaf needs a contract under it; the operator sees it ready as soon
// as he chooses the leaf, without a refresh.
TEST_F(LeavesTest, AProjectLeafWithAContractOffersItsDetailNewAtOnce) {
    TTdcpyth form;
    form.InitTree();
    form.dtpBegin->setDate(QDate(2026, 1, 1)); // the demo's contracts of the year
    form.show();
    int withContracts = 0;
    for (const Leaf& leaf : leaves()) {
        if (!leaf.project) continue;
        SCOPED_TRACE(leaf.caption);
        const OpenLeaf leafOpen = open(form, leaf);
        ASSERT_NE(leafOpen.frame, nullptr);
        const bool contracts = !leafOpen.frame->dataSet()->isEmpty();
        withContracts += contracts;
        EXPECT_EQ(leafOpen.addDetail->isEnabled(), contracts);
    }
    EXPECT_GT(withContracts, 0);
}

// Whether a field reads back as the table has it: the same text, or the same amount with other
// decimals. A code with leading zeros must come back as it is.
bool readsAs(const QString& stored, const QString& expected) {
    if (stored == expected) return true;
    if (expected.size() > 1 && expected[0] == u'0' && expected[1].isDigit()) return false;
    const auto a = Decimal::parse(stored), b = Decimal::parse(expected);
    return a && b && *a == *b;
}

class RoundTripTest : public LeafTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(RoundTripTest, EveryFieldReadsBackUnchangedAndChangesAlone) {
    const Leaf& leaf = leaves()[GetParam()];
    TTdcpyth form;
    form.InitTree();
    form.dtpBegin->setDate(QDate(2026, 1, 1)); // every date the table gives is listed
    form.dtpEnd->setDate(QDate(2027, 12, 31));
    form.show();
    const OpenLeaf leafOpen = open(form, leaf);
    TBaseListFrame* frame = leafOpen.frame;
    ASSERT_NE(frame, nullptr);
    QList<NodeId> listed;
    for (int row = 0; row < frame->dataSet()->recordCount(); ++row)
        listed << frame->nodeIdAt(row);

    bool added = false;
    onNextDialog([&](QDialog* dialog) {
        leaf.fill(dialog);
        for (const DialogField& field : leaf.fields)
            if (field.onAdd) setControl(dialog, field, field.stored);
        child<QPushButton>(dialog, leaf.okButton)->click();
        added = !dialog->isVisible();
        if (!added) dialog->reject();
    });
    startAdd(leafOpen, leaf);
    ASSERT_TRUE(added) << lastMessage();
    NodeId id;
    for (int row = 0; row < frame->dataSet()->recordCount(); ++row)
        if (!listed.contains(frame->nodeIdAt(row))) id = frame->nodeIdAt(row);
    ASSERT_FALSE(id.isNull()) << "the new record is not listed";
    QMap<QString, QString> before = itemFields(leaf, id);
    for (const DialogField& field : leaf.fields) {
        const QString name = QString::fromLatin1(field.item).toLower();
        EXPECT_TRUE(before.contains(name)) << field.item;
        EXPECT_PRED2(readsAs, before.value(name), QString::fromUtf8(field.stored)) << field.item;
    }

    // Opens the record for edit, changes one field (or none) and saves; the controls the
    // operator could change are handed back.
    const auto edit = [&](const DialogField* change) {
        QStringList editable;
        EXPECT_TRUE(frame->dataSet()->locate(frame->keyFields(), id.values));
        bool saved = false;
        onNextDialog([&](QDialog* dialog) {
            editable = editableControls(dialog);
            if (change) setControl(dialog, *change, change->changed);
            child<QPushButton>(dialog, "BBtnOK")->click();
            saved = !dialog->isVisible();
            if (!saved) dialog->reject();
        });
        leafOpen.edit->click();
        EXPECT_TRUE(saved) << (change ? change->control : "unchanged") << ": " << lastMessage();
        return editable;
    };

    const QStringList stored = itemText(leaf, id);
    const QStringList editable = edit(nullptr);
    EXPECT_EQ(itemText(leaf, id), stored) << "saved unchanged";
    QStringList known = QString::fromLatin1(leaf.notFields).split(u' ', Qt::SkipEmptyParts);
    for (const DialogField& field : leaf.fields)
        known << QString::fromLatin1(field.control);
    for (const QString& control : editable)
        EXPECT_TRUE(known.contains(control)) << "no field for " << control.toStdString();

    for (const DialogField& field : leaf.fields) {
        if (!field.changed) continue;
        SCOPED_TRACE(field.control);
        edit(&field);
        const QMap<QString, QString> after = itemFields(leaf, id);
        const QString name = QString::fromLatin1(field.item).toLower();
        EXPECT_PRED2(readsAs, after.value(name), QString::fromUtf8(field.changed)) << field.item;
        const QStringList follows = QString::fromLatin1(field.follows).toLower().split(u' ');
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key() == name || follows.contains(it.key())) continue;
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
        }
        before = after;
    }
}

// The keys of the rows a list shows, in their order.
QList<NodeId> nodeIds(const TBaseListFrame* list) {
    QList<NodeId> ids;
    for (int row = 0; row < list->dataSet()->recordCount(); ++row)
        ids << list->nodeIdAt(row);
    return ids;
}

// A new user's first day: every leaf of account set 1 lists records on the demo date, and each of
// them, opened for edit and saved untouched, is stored as it was; so is every follow-up row of a
// project (a repayment, a transfer, a dividend) listed under its contract.
TEST_F(LeafTest, EveryDemoRecordSavesUnchanged) {
    for (const Leaf& leaf : leaves()) {
        SCOPED_TRACE(leaf.caption);
        TTdcpyth form;
        form.InitTree();
        form.show();
        const OpenLeaf leafOpen = open(form, leaf);
        TBaseListFrame* frame = leafOpen.frame;
        ASSERT_NE(frame, nullptr);
        Leaf detailLeaf = leaf;
        detailLeaf.itemMethod = leaf.detailItemMethod;

        // Opens the current row of `list` for edit and saves it untouched.
        const auto saveUnchanged = [&](TBaseListFrame* list, const Leaf& read, const NodeId& id) {
            const std::string key = id.value().toString().toStdString();
            const QStringList stored = itemText(read, id);
            ASSERT_TRUE(list->dataSet()->locate(list->keyFields(), id.values)) << key;
            if (!leafOpen.edit->isEnabled()) return; // verified: not the operator's to edit
            bool saved = false;
            onNextDialog([&](QDialog* dialog) {
                child<QPushButton>(dialog, "BBtnOK")->click();
                saved = !dialog->isVisible();
                if (!saved) dialog->reject();
            });
            leafOpen.edit->click();
            EXPECT_TRUE(saved) << key << ": " << lastMessage().toStdString();
            EXPECT_EQ(itemText(read, id), stored) << key;
        };

        const QList<NodeId> listed = nodeIds(frame);
        EXPECT_FALSE(listed.isEmpty()) << "nothing listed";
        int followUps = 0;
        for (const NodeId& id : listed) {
            saveUnchanged(frame, leaf, id);
            if (!leaf.project) continue;
            ASSERT_TRUE(frame->dataSet()->locate(frame->keyFields(), id.values));
            for (const NodeId& detail : nodeIds(leafOpen.detail)) {
                if (detail.value() == id.value()) continue; // the contract's own opening row
                ++followUps;
                saveUnchanged(leafOpen.detail, detailLeaf, detail);
            }
        }
        if (leaf.project) {
            EXPECT_GT(followUps, 0) << "no follow-up row listed";
        }
    }
}

std::vector<size_t> leavesWithFields() {
    std::vector<size_t> rows;
    for (size_t i = 0; i < leaves().size(); ++i)
        if (!leaves()[i].fields.empty()) rows.push_back(i);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Leaves, RoundTripTest, ::testing::ValuesIn(leavesWithFields()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return "Leaf" + std::to_string(info.param);
                         });

} // namespace
