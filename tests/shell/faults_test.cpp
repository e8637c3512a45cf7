// Every leaf against a gateway that fails: each call of an add and of an edit fails in turn, once;
// the operator is told, and pressing OK again (or adding again, where the dialog closed) books one
// record, never two. Text comes back as typed, and the gateway itself refuses an operator without
// the right.

#include "common/base_list_frame.h"
#include "shell/leaves.h"
#include "shell/main_form.h"
#include "support/printers.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

using namespace tdc;
using namespace tdc::test;

namespace {

// Each call of a save by its method and the how-manyth call of that method it is.
struct Occurrence {
    QString method;
    int nth;
};
std::vector<Occurrence> occurrences(const std::vector<Call>& calls) {
    std::vector<Occurrence> found;
    QHash<QString, int> seen;
    for (const Call& call : calls)
        found.push_back({call.method, ++seen[call.method]});
    return found;
}

class LeafFaults : public LeafTest, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override {
        LeafTest::SetUp();
        form_.emplace();
        form_->InitTree();
        form_->show();
        open_ = open(*form_, leaf());
        ASSERT_NE(open_.frame, nullptr);
        for (int row = 0; row < open_.frame->dataSet()->recordCount(); ++row)
            listed_ << open_.frame->nodeIdAt(row);
    }
    void TearDown() override {
        form_.reset();
        LeafTest::TearDown();
    }
    const Leaf& leaf() const { return leaves()[GetParam()]; }

    // One save through a dialog that `start` opens: `fill`, then OK; when OK leaves the dialog
    // open, the failures are lifted and OK is pressed once more, as an operator would. False when
    // OK left the dialog open without a word.
    bool save(void (LeafFaults::*start)(), const std::function<void(QDialog*)>& fill, const char* ok) {
        bool opened = false, told = true;
        QPointer<QTimer> watch = onNextDialog([&](QDialog* dialog) {
            opened = true;
            if (fill) fill(dialog);
            const size_t before = messages().size();
            child<QPushButton>(dialog, ok)->click();
            if (dialog->isVisible()) {
                told = messages().size() > before;
                liftFailures();
                child<QPushButton>(dialog, ok)->click();
            }
            if (dialog->isVisible()) dialog->reject();
        });
        (this->*start)();
        if (!opened) delete watch.data();
        return told;
    }
    bool add(const std::function<void(QDialog*)>& fill) {
        return save(&LeafFaults::pressAdd, fill, leaf().okButton);
    }
    bool editUnchanged() { return save(&LeafFaults::pressEdit, {}, "BBtnOK"); }
    void pressAdd() { startAdd(open_, leaf()); }
    void pressEdit() {
        if (standOn(record_)) open_.edit->click();
    }
    bool standOn(const NodeId& id) {
        return open_.frame->dataSet()->locate(open_.frame->keyFields(), id.values);
    }

    // The records of the list, read afresh, that were not there at the start.
    QList<NodeId> addedRecords() {
        open_.frame->Refresh();
        QList<NodeId> added;
        for (int row = 0; row < open_.frame->dataSet()->recordCount(); ++row)
            if (!listed_.contains(open_.frame->nodeIdAt(row))) added << open_.frame->nodeIdAt(row);
        return added;
    }
    // What one record shows: its fields and, for a project, the number of its rows in the detail list.
    QStringList shown(const NodeId& id) {
        QStringList text = itemText(leaf(), id);
        text << QString::number(detailRows(id));
        return text;
    }
    // The same, less the fields in which two records added alike differ (keys, drawn numbers).
    QStringList shownAlike(const NodeId& id) {
        QStringList text = shown(id);
        for (qsizetype f = 0; f < text.size() && f < drawn_.size(); ++f)
            if (drawn_[f]) text[f].clear();
        return text;
    }
    int detailRows(const NodeId& id) {
        return open_.detail && standOn(id) ? open_.detail->dataSet()->recordCount() : -1;
    }
    void remove(const NodeId& id) {
        ASSERT_TRUE(standOn(id));
        open_.del->click();
        ASSERT_TRUE(itemText(leaf(), id).isEmpty()) << lastMessage();
    }

    std::optional<TTdcpyth> form_;
    OpenLeaf open_;
    QList<NodeId> listed_;
    NodeId record_;     // the record the edits work on
    QList<bool> drawn_; // by field of shown(): differs between two records added alike
};

// A failure either does no harm or is told: a record saved other than one clean save would save it,
// or a dialog that neither saves nor says why, is a fault.
TEST_P(LeafFaults, EachFailingCallOfAnAddOrEditIsToldOrHarmlessAndARetryBooksOnce) {
    SCOPED_TRACE(leaf().caption);
    clearCalls();
    add(leaf().fill);
    const std::vector<Occurrence> adding = occurrences(calls());
    QList<NodeId> added = addedRecords();
    ASSERT_EQ(added.size(), 1) << lastMessage();
    const QStringList first = shown(added[0]);
    remove(added[0]);
    add(leaf().fill);
    added = addedRecords();
    ASSERT_EQ(added.size(), 1) << lastMessage();
    const QStringList second = shown(added[0]);
    ASSERT_EQ(first.size(), second.size());
    for (qsizetype f = 0; f < first.size(); ++f)
        drawn_ << (first[f] != second[f]);
    const QStringList once = shownAlike(added[0]);
    const int rows = detailRows(added[0]);
    remove(added[0]);

    for (const Occurrence& failing : adding) {
        SCOPED_TRACE(failing.method.toStdString() + " #" + std::to_string(failing.nth));
        clearMessages();
        failCall(failing.method, failing.nth);
        EXPECT_TRUE(add(leaf().fill)) << "OK did nothing and said nothing";
        liftFailures();
        const bool told = !messages().empty();
        added = addedRecords();
        ASSERT_LE(added.size(), 1) << "booked twice";
        if (added.empty()) { // the dialog closed on the failure: the operator adds again
            EXPECT_TRUE(told) << "nothing saved, and nothing said";
            add(leaf().fill);
            added = addedRecords();
        } else if (shownAlike(added[0]) != once) {
            EXPECT_TRUE(told) << "saved otherwise, and nothing said: "
                              << shown(added[0]).join(u", ").toStdString();
        }
        ASSERT_EQ(added.size(), 1) << lastMessage();
        EXPECT_EQ(detailRows(added[0]), rows) << "detail rows";
        remove(added[0]);
    }

    add(leaf().fill);
    added = addedRecords();
    ASSERT_EQ(added.size(), 1);
    record_ = added[0];
    const QStringList stored = shown(record_);
    clearCalls();
    editUnchanged();
    const std::vector<Occurrence> editing = occurrences(calls());
    ASSERT_EQ(shown(record_), stored) << lastMessage();
    // An edit saved unchanged leaves the record as it was, whatever failed on the way.
    for (const Occurrence& failing : editing) {
        SCOPED_TRACE("edit: " + failing.method.toStdString() + " #" + std::to_string(failing.nth));
        failCall(failing.method, failing.nth);
        EXPECT_TRUE(editUnchanged()) << "OK did nothing and said nothing";
        liftFailures();
        EXPECT_EQ(addedRecords(), QList<NodeId>{record_});
        EXPECT_EQ(shown(record_), stored);
    }
}

// What the operator types into a free-text field is stored as typed: quotes, markup, a CDATA end,
// a line break where the field holds one, SQL and characters beyond the basic plane.
class LeafText : public LeafFaults {};

TEST_P(LeafText, ComesBackAsTyped) {
    QString typed;
    add([&](QDialog* dialog) {
        leaf().fill(dialog);
        const QString text = QStringLiteral("引号\"和'&<b>]]>\n第二行'); DROP TABLE x;-- 𠮷𡈼");
        if (auto* memo = dialog->findChild<QPlainTextEdit*>(QString::fromLatin1(leaf().text))) {
            memo->setPlainText(text);
            typed = memo->toPlainText();
        } else {
            auto* line = child<QLineEdit>(dialog, leaf().text);
            line->setText(text);
            typed = line->text();
        }
    });
    const QList<NodeId> added = addedRecords();
    ASSERT_EQ(added.size(), 1) << lastMessage();
    ASSERT_TRUE(typed.contains(u"𠮷𡈼")) << typed.toStdString();
    const QStringList stored = itemText(leaf(), added[0]);
    EXPECT_TRUE(std::any_of(stored.begin(), stored.end(), [&](const QString& field) {
        return field.mid(field.indexOf(u'=') + 1) == typed;
    })) << stored.join(u'\n').toStdString();
}

// The methods that add, change or remove records.
bool writes(const QString& method) {
    static const QRegularExpression write(QStringLiteral("add|edit|update|del|copy|verify|import"),
                                          QRegularExpression::CaseInsensitiveOption);
    return write.match(method).hasMatch();
}

class LeafRights : public LeafFaults {
protected:
    // Sends the writes among the calls from `from` on again as 李强, who may only verify in account
    // set 1: the gateway refuses each for want of the right. The number of writes sent.
    int sendWithoutTheRight(size_t from = 0) {
        const std::vector<Call> sent(calls().begin() + qsizetype(from), calls().end());
        useOperator("2");
        int count = 0;
        for (const Call& call : sent) {
            if (!writes(call.method)) continue;
            SCOPED_TRACE(call.method.toStdString() + " " + call.params.toStdString());
            const Reply reply = gateway::call(call.method, call.params);
            EXPECT_TRUE(reply.failed() && reply.error.startsWith(u"无权")) << reply.error.toStdString();
            ++count;
        }
        useOperator("1");
        return count;
    }
};

// The writes the module makes to add, edit and delete a record of account set 1, each caught on its
// way and sent again by an operator without the right there; the record is as one save left it.
TEST_P(LeafRights, TheGatewayRefusesEveryWriteOfAnOperatorWithoutTheRight) {
    SCOPED_TRACE(leaf().caption);
    // The add is sent again before it is stored, while its drawn numbers are still free.
    int adds = 0;
    onNextDialog([&](QDialog* dialog) {
        leaf().fill(dialog);
        const size_t from = calls().size();
        failMethods(writes);
        child<QPushButton>(dialog, leaf().okButton)->click();
        liftFailures();
        adds = sendWithoutTheRight(from);
        if (dialog->isVisible()) child<QPushButton>(dialog, leaf().okButton)->click();
        if (dialog->isVisible()) dialog->reject();
    });
    pressAdd();
    EXPECT_GE(adds, 1);
    QList<NodeId> added = addedRecords();
    if (added.empty()) { // the dialog closed on the failure
        add(leaf().fill);
        added = addedRecords();
    }
    ASSERT_EQ(added.size(), 1) << lastMessage();
    record_ = added[0];
    const QStringList stored = shown(record_);

    clearCalls();
    editUnchanged();
    EXPECT_GE(sendWithoutTheRight(), 1);
    clearCalls();
    failMethods(writes); // the delete is caught on its way, so that the record is there to refuse it on
    ASSERT_TRUE(standOn(record_));
    open_.del->click();
    liftFailures();
    EXPECT_GE(sendWithoutTheRight(), 1);
    EXPECT_EQ(addedRecords(), QList<NodeId>{record_});
    EXPECT_EQ(shown(record_), stored);
}

std::string leafName(const ::testing::TestParamInfo<size_t>& info) {
    return "leaf" + std::to_string(info.param) + "_" + leaves()[info.param].itemMethod;
}

std::vector<size_t> leavesWithText() {
    std::vector<size_t> found;
    for (size_t i = 0; i < leaves().size(); ++i)
        if (leaves()[i].text) found.push_back(i);
    return found;
}

INSTANTIATE_TEST_SUITE_P(Leaves, LeafFaults, ::testing::Range(size_t(0), leaves().size()), leafName);
INSTANTIATE_TEST_SUITE_P(Leaves, LeafRights, ::testing::Range(size_t(0), leaves().size()), leafName);
INSTANTIATE_TEST_SUITE_P(Leaves, LeafText, ::testing::ValuesIn(leavesWithText()), leafName);

} // namespace
