// The screens as the operator meets them, against the real gateway. Every dialog fits a
// 1600 × 1000 screen at 150 %: 1040 × 640 logical pixels with its title bar, opened in its largest
// state (the choices that show the most fields made). A dialog that asks for its main flow leaves
// the focus on the button that opens the picker.

#include "bills_equity/underlying_assets_dialog.h"
#include "channel/benchmark_calendar.h"
#include "channel/fee_rule_dialog.h"
#include "common/base_dialog.h"
#include "common/base_list_frame.h"
#include "common/filter_dialog.h"
#include "common/main_flow_picker.h"
#include "import/file_select_dialogs.h"
#include "import/import_help_dialog.h"
#include "lccp_events/payout_dialog.h"
#include "lccp_trades/interest_rates.h"
#include "lccp_trades/trade_dialog.h"
#include "loans_leasing/project_frame.h"
#include "loans_leasing/project_rates.h"
#include "platform/action.h"
#include "platform/book_combo.h"
#include "platform/data_set.h"
#include "platform/value_combo.h"
#include "shell/leaves.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace tdc;
using namespace tdc::test;

namespace {

// The screen a dialog must fit, and what the window manager adds around it.
const QSize screen(1040, 640);
// Taken off the screen, this leaves 1040 − 8 = 1032 by 640 − 32 = 608 pixels for the dialog
// itself.
const QSize titleBarAndBorders(8, 32);

// What makes a leaf's new dialog show the most fields, beyond what its operator types.
struct LargestState {
    // Compared with a leaf's caption byte for byte, so it has to be spelled as the leaf table
    // spells it. A row that matches no leaf adds no state and reports nothing.
    const char* leaf;
    const char* state;
    // Runs on the dialog after the leaf's own fill, so its choice is the last one made before the
    // dialog is handed on.
    void (*grow)(QDialog* dialog);
};

// The cast is unchecked: a row of `states` may name this function only for a leaf whose new dialog
// is a TLccpTradeDialog.
void interestBearingBuy(QDialog* dialog) {
    static_cast<TLccpTradeDialog*>(dialog)->cbStockCode->setValue(QStringLiteral("3002")); // LC2001
}
// Changes this one choice and leaves the product as the leaf's fill set it, since each state
// starts from a newly opened dialog.
void sale(QDialog* dialog) {
    child<ValueCombo>(dialog, "cbbJYFX")->setValue(QStringLiteral("2"));
}

// One leaf may have several rows. Each is a further opening beside the plain one, so 买卖 is opened
// three times: as filled in, bought and sold.
const LargestState states[] = {
    {"买卖", "an interest-bearing product bought", interestBearingBuy},
    {"买卖", "an interest-bearing product sold", sale},
};

// Pending events run first, because fields just shown or hidden change the layout only once it has
// been worked through.
QSize needed(QDialog* dialog) {
    QApplication::processEvents();
    // The larger of the two in each direction, so a window smaller than its contents need is not
    // taken as fitting. Shown at 900 × 600 with a minimum hint of 700 × 620, it counts as 900 ×
    // 620, and with the frame as 908 × 652: 12 pixels too tall.
    const QSize shown = dialog->size().expandedTo(dialog->minimumSizeHint());
    return shown + titleBarAndBorders;
}

// Both limits are EXPECTs, so width and height are each reported and the caller goes on to close
// the dialog. A size equal to the screen passes.
void expectFits(const QString& what, QDialog* dialog) {
    const QSize size = needed(dialog);
    const QString context =
        what + u' ' + QString::number(size.width()) + u'×' + QString::number(size.height());
    EXPECT_LE(size.width(), screen.width()) << context.toStdString();
    EXPECT_LE(size.height(), screen.height()) << context.toStdString();
}

// Runs `open` and hands the dialog it shows to `look` before closing it; false when none showed.
bool onDialogOf(const std::function<void()>& open, const std::function<void(QDialog*)>& look) {
    // Set once `look` has returned, even when an ASSERT failed in it: that leaves `look` alone,
    // and the dialog is still rejected. The result therefore says that a dialog came, not that it
    // passed.
    bool looked = false;
    // Armed before `open` runs, because a modal dialog holds `open` until it is closed and nothing
    // after that call could reach it. `look` may call onDialogOf again for a dialog opened from
    // this one; the inner dialog is then closed before the outer.
    QPointer<QTimer> watch = onNextDialog([&](QDialog* dialog) {
        QApplication::processEvents();
        look(dialog);
        looked = true;
        dialog->reject();
    });
    open();
    // The pointer is null if the timer has already gone. One still alive has to be removed here:
    // its callback refers to this call's locals and would otherwise act on some later dialog after
    // they have ended.
    if (watch) delete watch.data();
    return looked;
}

// Measured in the host's font, which is what the operator sees.
class DialogSizes : public LeafTest {
protected:
    void SetUp() override {
        LeafTest::SetUp();
        // Saved before the font is replaced, for TearDown to put back. The new font is set here so
        // that every form and dialog a test builds is laid out in it.
        before_ = QApplication::font();
        // Qt turns to the substitute when the host lacks the family asked for, so the text is
        // still measured with a font that has Chinese characters.
        QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"));
        QApplication::setFont(QFont(QStringLiteral("宋体"), 10));
    }
    void TearDown() override {
        QApplication::setFont(before_);
        LeafTest::TearDown();
    }
    // `state` is only text for failure messages. `look` runs while the dialog is open and need not
    // close it; an ASSERT failing in it ends that one look, and the walk goes on to the next
    // dialog.
    void eachNewDialog(const std::function<void(const Leaf&, const char* state, QDialog*)>& look);
    QFont before_;
};

// Opens every leaf's new dialog in each of its states, filled in as the leaf table fills it, and
// hands it over before closing it.
void DialogSizes::eachNewDialog(const std::function<void(const Leaf&, const char* state, QDialog*)>& look) {
    TTdcpyth form;
    form.InitTree();
    form.show();
    for (const Leaf& leaf : leaves()) {
        // The first entry has no grow function, so a leaf that `states` does not mention is still
        // opened once.
        std::vector<std::pair<const char*, void (*)(QDialog*)>> growths{{"as filled in", nullptr}};
        for (const LargestState& state : states)
            if (QByteArray(state.leaf) == leaf.caption) growths.emplace_back(state.state, state.grow);
        for (const auto& [state, grow] : growths) {
            const OpenLeaf open = this->open(form, leaf);
            // Ends the whole walk, not just this leaf, and returns to the calling test.
            ASSERT_NE(open.frame, nullptr) << leaf.caption;
            bool looked = false;
            // `grow` and `state` are structured bindings, which a C++17 lambda cannot capture by
            // default, hence the explicit copies.
            QPointer<QTimer> watch = onNextDialog([&, grow = grow, state = state](QDialog* dialog) {
                // Fill comes before grow, or the fill could undo the choice that shows the extra
                // fields. The events are then run so that `look` sees the fields already shown or
                // hidden.
                leaf.fill(dialog);
                if (grow) grow(dialog);
                QApplication::processEvents();
                look(leaf, state, dialog);
                looked = true;
                dialog->reject();
            });
            startAdd(open, leaf);
            // As in onDialogOf: a watch left over would meet the next leaf's dialog with
            // references to this round's variables.
            if (watch) delete watch.data();
            EXPECT_TRUE(looked) << leaf.caption << ' ' << state;
        }
    }
}

TEST_F(DialogSizes, EveryNewDialogInItsLargestStateFitsTheScreen) {
    eachNewDialog([](const Leaf& leaf, const char* state, QDialog* dialog) {
        const QSize size = needed(dialog);
        const QString context = QString::fromUtf8(leaf.caption) + u' ' + QString::fromUtf8(state) + u' '
                                + QString::number(size.width()) + u'×' + QString::number(size.height());
        EXPECT_LE(size.width(), screen.width()) << context.toStdString();
        EXPECT_LE(size.height(), screen.height()) << context.toStdString();
    });
}

// Whether Tab going from `a` to `b` reads on: to the right on the same row, down to a later row,
// or across into a group or column that stands to the right of the one left.
bool readsOn(const QWidget* a, const QWidget* b) {
    const QWidget* window = a->window();
    // Both are mapped to the window, since widgets in different groups have positions relative to
    // different parents.
    const QRect ra(a->mapTo(window, QPoint()), a->size()), rb(b->mapTo(window, QPoint()), b->size());
    // The same row means centres closer than half the lower widget's height. With heights 24 and
    // 20 the limit is 10: centres at 100 and 108 share a row, 100 and 110 do not.
    const bool sameRow = std::abs(ra.center().y() - rb.center().y()) < std::min(ra.height(), rb.height()) / 2;
    if (sameRow) return rb.left() > ra.left();
    // Allows a small overlap. A field at top 50 with height 24 has its bottom at 73, as QRect
    // counts it, so a next field starting at 71 or lower on the screen is a later row.
    if (rb.top() >= ra.bottom() - 2) return true;
    // Reached when `b` stands higher than a later row would, as when Tab leaves the last field of
    // a left group for the first of the right one. The loop climbs to the nearest widget holding
    // both, and that level alone decides.
    for (const QWidget* common = a->parentWidget(); common; common = common->parentWidget()) {
        if (!common->isAncestorOf(b)) continue;
        // Finds the direct child of `common` that holds the widget. The climb ends because
        // `common` is an ancestor of both `a` and `b`.
        const auto childOf = [common](const QWidget* w) {
            while (w->parentWidget() != common)
                w = w->parentWidget();
            return w;
        };
        // Both geometries are in the coordinates of `common`, so they compare directly. A left
        // group at 0 with width 300 has its right edge at 299; the other must start at 299 or
        // beyond.
        return childOf(b)->geometry().left() >= childOf(a)->geometry().right();
    }
    return false;
}

TEST_F(DialogSizes, TabGoesThroughEveryNewDialogRowByRowAndLeftToRight) {
    eachNewDialog([](const Leaf& leaf, const char* state, QDialog* dialog) {
        QWidget* ok = child<QPushButton>(dialog, leaf.okButton);
        auto* form = qobject_cast<TBaseDialogForm*>(dialog);
        // Without a TBaseDialogForm the whole dialog counts as fields, the OK button included,
        // which is why the walk below also tests for that button by itself.
        QWidget* fields = form ? form->body() : dialog;
        // Keyboard focus reaches a widget only in the active window, and focusWidget() is what the
        // walk relies on.
        dialog->activateWindow();
        QApplication::processEvents();
        // The focus chain is a ring, so coming back to the dialog means that no visible, enabled
        // field takes Tab; the ASSERT below catches that.
        QWidget* first = dialog->nextInFocusChain();
        while (first != dialog
               && !(fields->isAncestorOf(first) && first->isVisibleTo(dialog) && first->isEnabled()
                    && (first->focusPolicy() & Qt::TabFocus)))
            first = first->nextInFocusChain();
        ASSERT_NE(first, dialog) << leaf.caption;
        first->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QWidget* previous = nullptr;
        int stops = 0;
        // The limit ends a walk whose Tab order circles among the fields; the focus is then not on
        // the OK button and the last check fails.
        for (; stops < 400; ++stops) {
            QWidget* now = QApplication::focusWidget();
            while (now && now->parentWidget() && qobject_cast<QComboBox*>(now->parentWidget()))
                now = now->parentWidget(); // an editable combo's text is the combo
            if (!now || now == ok || !fields->isAncestorOf(now)) break;
            // Tab steps through an editable list's cells before it goes on.
            if (previous && previous != now) {
                EXPECT_TRUE(readsOn(previous, now))
                    << leaf.caption << ' ' << state << ": " << previous->objectName().toStdString() << " → "
                    << now->objectName().toStdString();
            }
            previous = now;
            QTest::keyClick(now, Qt::Key_Tab);
        }
        // `stops` counts the Tab presses made from within the fields. A dialog whose first field
        // leads straight to the button gives 1 and fails, as no order has been compared.
        EXPECT_GT(stops, 1) << leaf.caption;
        // The first stop after the fields must be the button that saves, not another one beside
        // it.
        EXPECT_EQ(QApplication::focusWidget(), ok) << leaf.caption << ' ' << state;
    });
}

TEST_F(DialogSizes, AfterAskingForTheMainFlowSpaceOpensItsPicker) {
    TTdcpyth form;
    form.InitTree();
    form.show();
    int asked = 0;
    for (const Leaf& leaf : leaves()) {
        const OpenLeaf open = this->open(form, leaf);
        ASSERT_NE(open.frame, nullptr) << leaf.caption;
        // The message is compared below; one left from the previous leaf would count this leaf as
        // having asked.
        clearMessages();
        bool pickerOpened = false;
        QPointer<QTimer> watch = onNextDialog([&](QDialog* dialog) {
            dialog->activateWindow();
            QApplication::processEvents();
            // Pressed with nothing filled in, to bring up the dialog's first complaint. A leaf
            // that complains of something else is passed over and not counted.
            child<QPushButton>(dialog, leaf.okButton)->click();
            if (lastMessage() == QStringLiteral("请选择资金参与主流水")) {
                ++asked;
                QWidget* focus = QApplication::focusWidget();
                EXPECT_EQ(focus ? focus->objectName() : QString(), QStringLiteral("btnzls")) << leaf.caption;
                // A second watch, armed while the first dialog is still open, since the key press
                // below may not return until the picker closes.
                QPointer<QTimer> picker = onNextDialog([&](QDialog* picked) {
                    pickerOpened = qobject_cast<MainFlowPicker*>(picked) != nullptr;
                    picked->reject();
                });
                // A push button reacts to Space when the key is released; keyClick sends both
                // press and release.
                if (focus) QTest::keyClick(focus, Qt::Key_Space);
                if (picker) delete picker.data();
                EXPECT_TRUE(pickerOpened) << leaf.caption;
            }
            dialog->reject();
        });
        startAdd(open, leaf);
        if (watch) delete watch.data();
    }
    // Without a minimum the test would pass even if no dialog asked for the main flow.
    EXPECT_GE(asked, 20);
}

TEST_F(DialogSizes, TheMainFlowFiltersTickNamesTheChosenFlowAsTheListShowsIt) {
    TTdcpyth form;
    form.InitTree();
    form.show();
    form.cbZT->setValue(QStringLiteral("1"));
    form.selectNode(form.nodeOf(QStringLiteral("资金参与退出")));
    // Checked before any choice is made, so the texts compared below must come from the choosing.
    EXPECT_EQ(form.chk1->toolTip(), QStringLiteral("未选择资金参与主流水"));
    // By its instruction number where it has one, else by its sale date; never by the inner id.
    const std::pair<int, const char*> flows[] = {
        {1, "资金参与主流水：指令编号 ZL20261228001，基金代码 TD0001"},
        {2, "资金参与主流水：销售日期 2026-12-25，基金代码 TD0002"},
    };
    for (const auto& [id, named] : flows) {
        QPointer<QTimer> watch = onNextDialog([id = id](QDialog* dialog) {
            auto* picker = static_cast<MainFlowPicker*>(dialog);
            // The row has to be current before OK, because the picker takes its choice from there.
            ASSERT_TRUE(picker->ds1->locate({QStringLiteral("L_ID")}, {Value(id)}));
            picker->BtnOkClick();
        });
        form.btnzls->click();
        if (watch) delete watch.data();
        // The same form serves both flows, so the second round also shows that a new choice
        // replaces the old text.
        EXPECT_EQ(form.chk1->toolTip(), QString::fromUtf8(named));
    }
    // Only the hint names the flow; the tick's own label stays the same after both choices.
    EXPECT_EQ(form.chk1->text(), QStringLiteral("资金参与主流水"));
}

// What a project's contract leads to: each follow-up of its detail list (the grid's own 新建, the
// button and every entry of its drop-down) and its rate list with a new rate row.
TEST_F(DialogSizes, EveryProjectDetailAndRateDialogFitsTheScreen) {
    TTdcpyth form;
    form.InitTree();
    form.show();
    int details = 0, rateLists = 0;
    for (const Leaf& leaf : leaves()) {
        if (!leaf.project) continue;
        const QString caption = QString::fromUtf8(leaf.caption);
        // Opens the leaf again on each call and takes the frame then showing, so every entry
        // starts from a newly opened leaf. It gives null when the page is not a project frame.
        const auto project = [&]() -> TProjectFrame* {
            if (!this->open(form, leaf).frame) return nullptr;
            return dynamic_cast<TProjectFrame*>(form.clientArea->currentWidget());
        };
        TProjectFrame* frame = project();
        ASSERT_NE(frame, nullptr) << leaf.caption;
        // Each entry receives its frame as an argument instead of holding one, because the leaf is
        // reopened between collecting the entries and running them.
        std::vector<std::pair<QString, std::function<void(TProjectFrame*)>>> entries{
            {QStringLiteral("明细列表的新建"), [](TProjectFrame* f) { f->ListFrameLX->acAdd->execute(); }},
            {QStringLiteral("新建"), [](TProjectFrame* f) { f->btnAddDetail->click(); }}};
        // Only the entries visible for this project are tried. They are remembered by index, to be
        // looked up again in the frame they run on.
        for (qsizetype i = 0; i < frame->addItems.size(); ++i)
            if (frame->addItems[i]->isVisible())
                entries.emplace_back(frame->addItems[i]->text(),
                                     [i](TProjectFrame* f) { f->addItems[i]->trigger(); });
        for (const auto& [entry, run] : entries) {
            TProjectFrame* each = project();
            ASSERT_NE(each, nullptr) << leaf.caption;
            const bool shown =
                onDialogOf([&, run = run] { run(each); },
                           [&, entry = entry](QDialog* dialog) {
                               expectFits(caption + u' ' + entry + u' ' + dialog->windowTitle(), dialog);
                           });
            EXPECT_TRUE(shown) << leaf.caption << ' ' << entry.toStdString() << ": "
                               << lastMessage().toStdString();
            // Adds 1 for each dialog shown; the minimum at the end keeps the test from passing on
            // too few.
            details += shown;
        }
        TProjectFrame* rates = project();
        ASSERT_NE(rates, nullptr);
        if (!rates->actLL->isEnabled()) continue; // forfaiting's rates wait for a chosen main flow
        const bool listed =
            onDialogOf([&] { rates->actLL->execute(); },
                       [&](QDialog* list) {
                           expectFits(caption + u' ' + list->windowTitle(), list);
                           auto* rateList = qobject_cast<TXmlllistForm*>(list);
                           ASSERT_NE(rateList, nullptr);
                           QTableView* grid = rateList->frmckll->DBGridEh1;
                           // The header's length is the sum of its column widths. At 720 in a
                           // viewport of 700, the last 20 pixels could be reached only by
                           // scrolling.
                           EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width())
                               << leaf.caption << ": the rates' columns are cut";
                           EXPECT_TRUE(onDialogOf(
                               [&] { rateList->tsAdd->click(); },
                               [&](QDialog* row) { expectFits(caption + u' ' + row->windowTitle(), row); }))
                               << leaf.caption;
                       });
        EXPECT_TRUE(listed) << leaf.caption << ": " << lastMessage().toStdString();
        rateLists += listed;
    }
    EXPECT_GE(details, 30);
    EXPECT_GE(rateLists, 8);
}

// The dialogs behind a new record's buttons, and the verification of each leaf's first record.
TEST_F(DialogSizes, EveryDialogBehindTheListsFitsTheScreen) {
    TTdcpyth form;
    form.InitTree();
    form.show();
    // The fee rule's dates of its own: the set's list, and a new batch of dates in it.
    for (const Leaf& leaf : leaves()) {
        // The comparison is by content, and a null entry reads as empty, so leaves without this
        // entry are passed over.
        if (QByteArray(leaf.addEntry) != "新建计提两费") continue;
        const OpenLeaf open = this->open(form, leaf);
        const bool shown =
            onDialogOf([&] { startAdd(open, leaf); },
                       [&](QDialog* dialog) {
                           auto* rule = static_cast<TJtlfSetForm*>(dialog);
                           leaf.fill(dialog);
                           // Set after the fill so that the fill cannot replace it; the dates
                           // button must be enabled once this value is chosen.
                           rule->cbbJtpl->setValue(QStringLiteral("6"));
                           // A disabled button ignores click(), so without this check the failure
                           // would show only as a missing dialog.
                           ASSERT_TRUE(rule->btnJZR->isEnabled());
                           const bool listed = onDialogOf(
                               [&] { rule->btnJZR->click(); },
                               [&](QDialog* list) {
                                   expectFits(list->windowTitle(), list);
                                   auto* dates = static_cast<TTrustDateForm*>(list);
                                   // The third dialog deep: the day dialog is closed first, then
                                   // the list of dates, then the rule, as each nested call
                                   // returns.
                                   EXPECT_TRUE(onDialogOf(
                                       [&] { dates->TrustDateItemsfrm->acAdd->execute(); },
                                       [&](QDialog* day) {
                                           static_cast<TTrustDaySettingForm*>(day)->cbbPlsz->setValue(
                                               QStringLiteral("1"));
                                           expectFits(day->windowTitle() + QStringLiteral(" 批量设置"), day);
                                       }));
                               });
                           EXPECT_TRUE(listed);
                       });
        EXPECT_TRUE(shown);
    }
    EXPECT_TRUE(onDialogOf([] { AddLccpSyfpdxSplit(QStringLiteral("1"), 0); },
                           [](QDialog* split) { expectFits(split->windowTitle(), split); }));
    {
        // Shown without exec(), so no watch is needed; the block destroys the dialog before the
        // next ones open.
        TUnderlyingAssetsSetFrm asset(TUnderlyingAssetsSetFrm::ModeAdd);
        asset.show();
        expectFits(asset.windowTitle(), &asset);
    }
    {
        TInterestRateList rates;
        rates.show();
        expectFits(rates.windowTitle(), &rates);
        TInterestRateSetForm rate;
        rate.show();
        expectFits(rate.windowTitle(), &rate);
    }
    int verified = 0;
    for (const Leaf& leaf : leaves()) {
        if (leaf.project) continue;
        const OpenLeaf open = this->open(form, leaf);
        if (!open.frame) continue;
        // A site switches verification on; the dialog it opens is the same either way.
        auto* verify = open.frame->findChild<Action*>(QStringLiteral("actVerify"));
        // Frames without an action of that name use their own verify action instead.
        if (!verify) verify = open.frame->acVerify;
        // A leaf that opens no dialog here does not fail by itself; only the total below is held
        // to a minimum.
        verified += onDialogOf([&] { verify->execute(); },
                               [&](QDialog* dialog) {
                                   expectFits(QString::fromUtf8(leaf.caption) + QStringLiteral(" 复核 ")
                                                  + dialog->windowTitle(),
                                              dialog);
                               });
    }
    EXPECT_GE(verified, 6);
}

// The dialogs that no leaf's 新建 opens, each made as its caller makes it and grown as far as it goes.
TEST_F(DialogSizes, EveryOtherDialogInItsLargestStateFitsTheScreen) {
    const struct {
        const char* dialog;
        // A function, not a ready dialog, so that each is built only when its turn comes and just
        // one exists at a time.
        std::function<QDialog*()> make;
    } dialogs[] = {
        {"查找, all ten conditions",
         [] {
             auto* filter = new TSelectForm;
             filter->setFields(
                 {{QStringLiteral("vc_jgmc"), QStringLiteral("产品预期收益率"), TSelectForm::Kind::String},
                  {QStringLiteral("en_sgje"), QStringLiteral("申购金额"), TSelectForm::Kind::Number},
                  {QStringLiteral("d_rq"), QStringLiteral("销售日期"), TSelectForm::Kind::Date}});
             // One condition is there from the start, so the loop runs MaxRows − 1 times: nine
             // clicks for ten conditions.
             for (int row = 1; row < TSelectForm::MaxRows; ++row)
                 filter->ToolButton1->click();
             return filter;
         }},
        {"选择资金参与主流水 of a dialog",
         [] {
             auto* picker = new MainFlowPicker(MainFlowPicker::Variant::DialogPicker);
             picker->cbZT->setValue(QStringLiteral("1"));
             return picker;
         }},
        {"选择资金参与主流水 of the main form",
         [] { return new MainFlowPicker(MainFlowPicker::Variant::MainFormChooser); }},
        {"通道一体化导入路径设置", [] { return new TTdythFileSelectSetFrm; }},
        {"通道一体化导入文件选择",
         [] {
             // TDC_EXAMPLES has to expand to a string literal, as it is joined to the slash at
             // compile time.
             return new TTdythFileSelectFrm(QStringLiteral(TDC_EXAMPLES "/"), QStringLiteral("20261228"));
         }},
        {"导入说明", [] { return new TTdlzqkvInterfaceFrm; }},
    };
    for (const auto& d : dialogs) {
        // Takes ownership of what `make` returns and deletes it at the end of the round, even when
        // a check has failed.
        std::unique_ptr<QDialog> dialog(d.make());
        dialog->show();
        const QSize size = needed(dialog.get());
        const QString context = QString::fromUtf8(d.dialog) + u' ' + QString::number(size.width()) + u'×'
                                + QString::number(size.height());
        EXPECT_LE(size.width(), screen.width()) << context.toStdString();
        EXPECT_LE(size.height(), screen.height()) << context.toStdString();
    }
}

} // namespace
