// The wealth-product trade lists and dialogs against the demo database: a buy with rates and a
// sale matched to it, the confirmation that must not be added twice, the clearing amounts, the
// counterparty typed by hand, and the rate list.

#include "lccp_trades/buy_record_pane.h"
#include "lccp_trades/buy_sell_dialog.h"
#include "lccp_trades/confirmation_dialogs.h"
#include "lccp_trades/copy_to_menu.h"
#include "lccp_trades/interest_rates.h"
#include "lccp_trades/payment_dialogs.h"
#include "lccp_trades/redemption_dialog.h"
#include "lccp_trades/security_list.h"
#include "lccp_trades/trade_frames.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/message_box.h"
#include "platform/read_only.h"
#include "platform/value_combo.h"
#include "support/call_check.h"
#include "support/call_table.h"
#include "support/module_fixture.h"
#include "support/printers.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace tdc;
using namespace tdc::test;

namespace {

class TradesTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        owner_ = std::make_unique<QWidget>();
    }
    LccpTradeListFrame* frame(TCreateFrameFunc create, int ywlb) {
        auto* made = static_cast<LccpTradeListFrame*>(create(owner_.get(), ywlb, [ywlb](QString& params) {
            params = Xml(QStringLiteral("param"))
                         .set(u"ztbh", QStringLiteral("1"))
                         .set(u"begin", QStringLiteral("20261201"))
                         .set(u"end", QStringLiteral("20261231"))
                         .set(u"checked", 1)
                         .set(u"ywlb", ywlb)
                         .set(u"lzqkvglbh", 0)
                         .text();
            return true;
        }));
        made->Refresh();
        return made;
    }
    CallResult buyRecords(const char* date) {
        return query(QStringLiteral("LccpMm_Mrjl_List"), Xml(QStringLiteral("param"))
                                                             .set(u"ztbh", 1)
                                                             .set(u"zqnm", 3002)
                                                             .set(u"vc_date", QString::fromLatin1(date)));
    }
    std::unique_ptr<QWidget> owner_;
};

TEST_F(TradesTest, EachLeafListsItsRecordsPublishesItsActionsAndDeletes) {
    const struct {
        TCreateFrameFunc create;
        int ywlb;
        const char* listMethod;
    } leaves[] = {
        {CreateLccpMmFrame, 1911, "LccpMm_List_Yth"},
        {CreateLccpRgsqjkFrame, 1913, "LccpRgsqjk_Rgfk_List_Yth"},
        {CreateLccpRgqrFrame, 1915, "LccpRgqr_List_Yth"},
        {CreateLccpRgfkFrame, 1936, "LccpRgsqjk_Rgfk_List_Yth"},
        {CreateLccpSgsqFrame, 1901, "LccpSgjk_List_Yth"},
        {CreateLccpSgqrFrame, 1902, "LccpSgqr_List_Yth"},
        {CreateLccpSgfkFrame, 1912, "LccpRgsqjk_Rgfk_List_Yth"},
        {CreateLccpShqrFrame, 1903, "LccpShqr_List_Yth"},
    };
    for (const auto& leaf : leaves) {
        clearCalls();
        LccpTradeListFrame* list = frame(leaf.create, leaf.ywlb);
        EXPECT_GT(list->dataSet()->recordCount(), 0) << leaf.ywlb << lastMessage().toStdString();
        // The context goes unchanged: its ywlb tells the shared list which leaf asks.
        const auto listed = callsOf(QString::fromLatin1(leaf.listMethod));
        ASSERT_FALSE(listed.empty()) << leaf.ywlb;
        EXPECT_TRUE(listed.back().params.contains(u"ywlb=\"" + QString::number(leaf.ywlb) + u'"'));
        for (const char* name : {"acExcel", "acPrint", "actCpy"})
            EXPECT_NE(list->property(name).value<QObject*>(), nullptr) << leaf.ywlb << name;
    }

    // Deleting asks first and sends the key as an integer.
    LccpTradeListFrame* refunds = frame(CreateLccpRgfkFrame, 1936);
    const int before = refunds->dataSet()->recordCount();
    answer({IdCancel});
    refunds->acDel->execute();
    EXPECT_EQ(refunds->dataSet()->recordCount(), before);
    refunds->acDel->execute();
    EXPECT_EQ(messages().back().text, QStringLiteral("请确认是否删除所选的认购返款记录"));
    EXPECT_EQ(refunds->dataSet()->recordCount(), before - 1);
    EXPECT_EQ(callsOf(QStringLiteral("LccpRgsqjk_Rgfk_Del_Yth")).back().params,
              QStringLiteral("<Params ItemID=\"7\"/>"));
}

TEST_F(TradesTest, CopyToOffersTheGroupsParentToAMemberAndIsGoneOnAnEmptyList) {
    auto* list = static_cast<TLccpMmForm*>(frame(CreateLccpMmFrame, 1911));
    ASSERT_NE(list->copyTo, nullptr);
    list->copyTo->DBGridEh1MouseDown();
    QMenu* entry = list->copyTo->entry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->title(), QStringLiteral("复制到"));
    ASSERT_EQ(entry->actions().size(), 1);
    EXPECT_EQ(entry->actions()[0]->text(), QStringLiteral("通道产品组合"));
    EXPECT_EQ(entry->actions()[0]->data().toInt(), 4);
    EXPECT_TRUE(list->PopupMenu1->actions().contains(entry->menuAction()));

    // Copying into the parent keeps the source's main flow and reloads the list either way.
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TLccpMmEditForm*>(dialog);
        EXPECT_EQ(form->cbZT->value(), QStringLiteral("4"));
        EXPECT_EQ(form->flowId, 1);
        form->reject();
    });
    clearCalls();
    entry->actions()[0]->trigger();
    EXPECT_FALSE(callsOf(QStringLiteral("LccpMm_List_Yth")).empty());

    list->ADODataSet1->setRecordSet(std::make_shared<RecordSet>(list->ADODataSet1->recordSet()->fields()));
    list->copyTo->DBGridEh1MouseDown();
    EXPECT_EQ(list->copyTo->entry(), nullptr);
}

TEST_F(TradesTest, ABuyWithRatesThenAPartialSaleLeavesTheRightBalance) {
    LccpTradeListFrame* list = frame(CreateLccpMmFrame, 1911);
    int item = 0;
    onNextDialog([&](QDialog* dialog) {
        auto* form = static_cast<TLccpMmEditForm*>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("理财产品交易_新建"));
        form->flowId = 1;
        form->cbStockCode->setValue(QStringLiteral("3002"));
        EXPECT_FALSE(form->Panel_Buy->isHidden());
        form->edtCJSL->setValue(Decimal(400000));
        form->edtCJJE->setValue(Decimal(400000));
        item = form->itemNumber;
        form->BBtnOK->click();
    });
    list->acAdd->execute();
    ASSERT_GT(item, 0) << lastMessage().toStdString();
    // The pending first rate row of the product stays with the saved buy.
    const CallResult rates =
        query(QStringLiteral("Lccp_InterestRateList"), Xml(QStringLiteral("param")).set(u"xmtzbh", item));
    ASSERT_EQ(rates.rowCount(), 1);
    EXPECT_EQ(rates.first(u"en_ll").toDecimal(), *Decimal::parse(u"3.85"));
    const auto adds = callsOf(QStringLiteral("LccpMm_Add_Yth"));
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_TRUE(adds[0].params.startsWith(
        u"<Param ztbh=\"1\" zqnm=\"3002\" zqdm=\"LC2001\" jyrq=\"20261228\" zyj=\"0\""));
    // The counterparty stands before the item number, the link last.
    EXPECT_TRUE(adds[0].params.contains(u" jyds=\"\" xmtzbh=\"")) << adds[0].params.toStdString();
    EXPECT_TRUE(adds[0].params.endsWith(u"lccp_zzms=\"2\" glbh=\"1\"/>")) << adds[0].params.toStdString();

    // The sale takes the first open buy record (the demo's, 700,000 left) and 100,000 of it.
    onNextDialog([&](QDialog* dialog) {
        auto* form = static_cast<TLccpMmEditForm*>(dialog);
        form->flowId = 1;
        form->cbStockCode->setValue(QStringLiteral("3002"));
        form->cbbJYFX->setValue(QStringLiteral("2"));
        EXPECT_FALSE(form->Panel_Sell->isHidden());
        EXPECT_EQ(form->MrjlFrame->ADODataSet1->recordCount(), 3);
        form->edtCJSL->setValue(Decimal(100000));
        form->edtCJJE->setValue(Decimal(100000));
        form->BBtnOK->click();
    });
    list->acAdd->execute();
    ASSERT_TRUE(callsOf(QStringLiteral("LccpMm_Add_Yth")).back().params.contains(u"xmtzglbh=\"1\""))
        << lastMessage().toStdString();
    EXPECT_EQ(buyRecords("20261228").first(u"en_je").toDecimal(), Decimal(600000));

    // A sale dated before a later business on its buy record is refused.
    CallResult later = query(QStringLiteral("LccpMm_Add_Yth"), Xml(QStringLiteral("Param"))
                                                                   .set(u"ztbh", 1)
                                                                   .set(u"zqnm", 3002)
                                                                   .set(u"jyrq", QStringLiteral("20261231"))
                                                                   .set(u"jyfx", 2)
                                                                   .set(u"cjje", 1000)
                                                                   .set(u"sylb", 2)
                                                                   .set(u"xmtzglbh", 1)
                                                                   .set(u"glbh", 1));
    ASSERT_GT(later.status, 0) << later.error.toStdString();
    clearMessages();
    onNextDialog([&](QDialog* dialog) {
        auto* form = static_cast<TLccpMmEditForm*>(dialog);
        form->flowId = 1;
        form->dtpJYRQ->setDate(QDate(2026, 12, 30));
        form->cbStockCode->setValue(QStringLiteral("3002"));
        form->cbbJYFX->setValue(QStringLiteral("2"));
        form->edtCJSL->setValue(Decimal(10));
        form->edtCJJE->setValue(Decimal(10));
        form->BBtnOK->click();
        EXPECT_TRUE(form->isVisible());
        form->reject();
    });
    list->acAdd->execute();
    EXPECT_EQ(lastMessage(),
              QStringLiteral("当前业务日期之后存在其他【理财产品买卖】[20261231]的业务，请先删除该流水"));
}

TEST_F(TradesTest, ConfirmedRatesSurviveADateChangeAndACopySavesTheRatesItShows) {
    Value id;
    int item = 0;
    onNextDialog([&](QDialog* dialog) {
        auto* form = static_cast<TLccpMmEditForm*>(dialog);
        form->flowId = 1;
        form->cbStockCode->setValue(QStringLiteral("3002"));
        // The operator confirmed two rows in the rate list; a later date change keeps them.
        QString rates = form->ratesText;
        rates.replace(QStringLiteral("</RecordSet>"),
                      QStringLiteral("<Row d_ksrq=\"20270601\" en_ll=\"4\"/></RecordSet>"));
        form->ratesText = rates;
        form->ratesEdited = true;
        clearCalls();
        form->dtpJYRQ->setDate(QDate(2026, 12, 29));
        form->dtpJYRQChange();
        EXPECT_TRUE(callsOf(QStringLiteral("Lccpll_update")).empty());
        EXPECT_EQ(form->ratesText, rates);
        form->edtCJSL->setValue(Decimal(10));
        form->edtCJJE->setValue(Decimal(10));
        item = form->itemNumber;
        form->BBtnOK->click();
    });
    ASSERT_TRUE(AddLccpMm(QStringLiteral("1"), id, 0)) << lastMessage().toStdString();
    const auto rowsOf = [this](int number) {
        return query(QStringLiteral("Lccp_InterestRateList"),
                     Xml(QStringLiteral("param")).set(u"xmtzbh", number));
    };
    EXPECT_EQ(rowsOf(item).rowCount(), 2);

    // A copy draws its own item number and saves the rows it shows under it.
    int copied = 0;
    onNextDialog([&](QDialog* dialog) {
        auto* form = static_cast<TLccpMmEditForm*>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("理财产品交易_新建"));
        copied = form->itemNumber;
        form->BBtnOK->click();
    });
    ASSERT_TRUE(CopyLccpMm(id, 0, QString())) << lastMessage().toStdString();
    ASSERT_NE(copied, item);
    EXPECT_EQ(rowsOf(copied).rowCount(), 2);
    EXPECT_EQ(rowsOf(item).rowCount(), 2);
}

TEST_F(TradesTest, CancellingANewBuyDropsItsPendingRatesAndCtrlYKeepsThem) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int rowsLeft;
    } cases[] = {{Qt::Key_Escape, Qt::NoModifier, 0}, {Qt::Key_Y, Qt::ControlModifier, 1}};
    for (const auto& c : cases) {
        Value id;
        int item = 0;
        onNextDialog([&](QDialog* dialog) {
            auto* form = static_cast<TLccpMmEditForm*>(dialog);
            form->cbStockCode->setValue(QStringLiteral("3002"));
            item = form->itemNumber;
            QTest::keyClick(form->dtpJYRQ, c.key, c.modifiers);
            if (form->isVisible()) form->reject();
        });
        EXPECT_FALSE(AddLccpMm(QStringLiteral("1"), id, 0));
        EXPECT_EQ(
            query(QStringLiteral("Lccp_InterestRateList"), Xml(QStringLiteral("param")).set(u"xmtzbh", item))
                .rowCount(),
            c.rowsLeft)
            << c.key;
    }
}

TEST_F(TradesTest, AConfirmationWhoseApplicationFailedIsNotAddedTwice) {
    Value id;
    bool reopened = false;
    onNextDialog([&](QDialog* dialog) {
        auto* form = static_cast<TLccpConfirmationDialog*>(dialog);
        form->flowId = 1;
        form->cbStockCode->setValue(QStringLiteral("3002"));
        form->edtDWJZ->setValue(Decimal(1));
        form->edtQRFE->setValue(Decimal(1000));
        form->edtQSJE->setValue(Decimal(1000));
        failMethod(QStringLiteral("LccpRgsqjk_Rgfk_Add_Yth"), QStringLiteral("申请记录保存失败"));
        form->BBtnOK->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("申请记录保存失败"));
        reopened = form->isVisible();
        failures_.clear();
        form->BBtnOK->click();
    });
    ASSERT_TRUE(AddLccpRgqr(QStringLiteral("1"), id, 1));
    EXPECT_TRUE(reopened);
    EXPECT_EQ(callsOf(QStringLiteral("LccpRgqr_Add_Yth")).size(), 1u);
    ASSERT_EQ(callsOf(QStringLiteral("LccpRgqr_Edit_Yth")).size(), 1u);
    EXPECT_TRUE(
        callsOf(QStringLiteral("LccpRgqr_Edit_Yth"))[0].params.contains(u"id=\"" + id.toString() + u'"'));
    // Its pending rates stayed: the retry did not drop them.
    const int item =
        int(query(QStringLiteral("LccpRgqr_Item_Yth"), Xml(QStringLiteral("Params")).set(u"id", id))
                .first(u"xmtzbh")
                .toInt());
    EXPECT_EQ(
        query(QStringLiteral("Lccp_InterestRateList"), Xml(QStringLiteral("param")).set(u"xmtzbh", item))
            .rowCount(),
        1);
    EXPECT_TRUE(callsOf(QStringLiteral("Lccpll_delete")).size() == 1u); // only when the security was applied
}

TEST_F(TradesTest, ClearingAmountsAndTheZeroAmountMessage) {
    const struct {
        bool (*add)(const QString&, Value&, int);
        const char *amount, *fee, *clearing, *zero;
    } cases[] = {
        {AddLccpRgsqjk, "100", "2.5", "102.5", "『认购金额』的值应大于0"},
        {AddLccpRgfk, "100", "2.5", "97.5", "『返款金额』的值应大于0"},
        {AddLccpSgfk, "1", "2.5", "-1.5", "『返款金额』的值应大于0"},
    };
    for (const auto& c : cases) {
        Value id;
        onNextDialog([&](QDialog* dialog) {
            auto* form = static_cast<TLccpCashDialog*>(dialog);
            form->flowId = 1;
            form->cbStockCode->setValue(QStringLiteral("3001"));
            form->BBtnOK->click();
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.zero));
            for (auto [edit, text] : {std::pair{form->edtJKJE, c.amount}, {form->edtJKFY, c.fee}}) {
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(text));
            }
            EXPECT_EQ(form->edtQSJE->value(), *Decimal::parse(QString::fromLatin1(c.clearing))) << c.clearing;
            form->reject();
        });
        EXPECT_FALSE(c.add(QStringLiteral("1"), id, 0));
    }
}

TEST_F(TradesTest, ACounterpartyTypedByHandIsCreatedOnceAndSavedByItsCode) {
    Value id;
    const QString name = QStringLiteral("新&\"对手<公司>");
    onNextDialog([&](QDialog* dialog) {
        auto* form = static_cast<TLccpCashDialog*>(dialog);
        form->flowId = 1;
        form->cbStockCode->setValue(QStringLiteral("3002"));
        form->edtJKJE->setValue(Decimal(500));
        form->cbJyds->setEditText(name);
        failMethod(QStringLiteral("LccpRgsqjk_Rgfk_Add_Yth"));
        form->BBtnOK->click();
        failures_.clear();
        form->BBtnOK->click();
    });
    ASSERT_TRUE(AddLccpRgsqjk(QStringLiteral("1"), id, 0)) << lastMessage().toStdString();
    const auto created = callsOf(QStringLiteral("TradeOpposite_Add"));
    ASSERT_EQ(created.size(), 1u);
    EXPECT_TRUE(created[0].params.contains(u"VC_NAME=\"" + escapeXml(name) + u'"'))
        << created[0].params.toStdString();
    const QString code =
        query(QStringLiteral("LccpRgsqjk_Rgfk_Item_Yth"), Xml(QStringLiteral("Params")).set(u"id", id))
            .first(u"vc_jyds")
            .toString();
    EXPECT_EQ(code, QStringLiteral("400002"));
}

TEST_F(TradesTest, TheRateListWithoutRatesStartsEmptyAndTakesNewRows) {
    QString rates;
    onNextDialog([](QDialog* dialog) {
        auto* list = static_cast<TInterestRateList*>(dialog);
        EXPECT_EQ(list->rowCount(), 0);
        onNextDialog([](QDialog* row) {
            auto* form = static_cast<TInterestRateSetForm*>(row);
            form->BBtnOK->click();
            EXPECT_EQ(form->isVisible(), true); // a rate of 0 is refused
            form->edtLL->setValue(*Decimal::parse(u"3.5"));
            form->BBtnOK->click();
        });
        list->BitBtn1->click();
        list->BBtnOK->click();
    });
    ASSERT_EQ(EditInterestRates(QStringLiteral("3"), rates, true), 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("请输入利率"));
    const auto rows = RecordSet::fromXml(rates.toUtf8());
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->value(0, u"en_ll").toDecimal(), *Decimal::parse(u"3.5"));
    EXPECT_TRUE(rows->value(0, u"l_mainid").isNull());

    // Read-only: no OK, no row buttons; Cancel gives -1 and leaves the text.
    onNextDialog([](QDialog* dialog) {
        auto* list = static_cast<TInterestRateList*>(dialog);
        EXPECT_TRUE(list->BBtnOK->isHidden());
        EXPECT_FALSE(list->BitBtn1->isEnabled());
        list->reject();
    });
    const QString before = rates;
    EXPECT_EQ(EditInterestRates(QStringLiteral("3"), rates, false), -1);
    EXPECT_EQ(rates, before);
}

TEST_F(TradesTest, LeavingTheSecurityUnchangedAppliesNothingAgain) {
    onNextDialog([&](QDialog* dialog) {
        auto* form = static_cast<TLccpConfirmationDialog*>(dialog);
        form->edtLX->setValue(Decimal(7));
        clearCalls();
        Q_EMIT form->cbStockCode->changed();
        EXPECT_TRUE(callsOf(QStringLiteral("Lccp_GetStock")).empty());
        EXPECT_EQ(form->edtLX->value(), Decimal(7));
        form->reject();
    });
    EXPECT_FALSE(EditLccpRgqr(Value(6)));
}

TEST_F(TradesTest, ARedemptionShowsCarryOverAndBuyRecordsByIncomeType) {
    const struct {
        const char* security;
        bool carryOver, pane;
        const char* message;
    } cases[] = {
        {"3001", false, false, nullptr},          // income type 1
        {"3004", true, false, nullptr},           // income type 3
        {"3003", true, true, "请先输入买入记录"}, // income type 2 without a buy of it
    };
    for (const auto& c : cases) {
        clearMessages();
        Value id;
        onNextDialog([&](QDialog* dialog) {
            auto* form = static_cast<TLccpShqrEditForm*>(dialog);
            form->flowId = 1;
            form->cbStockCode->setValue(QString::fromLatin1(c.security));
            EXPECT_EQ(!form->chkJZSY->isHidden(), c.carryOver) << c.security;
            EXPECT_EQ(form->chkJZSY->isChecked(), c.carryOver) << c.security;
            EXPECT_EQ(!form->Panel_Sell->isHidden(), c.pane) << c.security;
            form->edtQRFE->setValue(Decimal(5));
            form->edtCJJE->setValue(Decimal(5));
            form->BBtnOK->click();
            if (form->isVisible()) form->reject();
        });
        const bool saved = AddLccpShqr(QStringLiteral("1"), id, 0);
        EXPECT_EQ(saved, c.message == nullptr) << c.security << lastMessage().toStdString();
        if (c.message) {
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        } else {
            ASSERT_FALSE(callsOf(QStringLiteral("LccpShqr_Add_Yth")).empty());
            EXPECT_TRUE(callsOf(QStringLiteral("LccpShqr_Add_Yth"))
                            .back()
                            .params.contains(c.carryOver ? u"jzsy=\"1\"" : u"jzsy=\"0\""));
        }
    }
}

// What the security tells and what is computed is pale blue in every trade dialog; the
// subscription confirmation's clearing amount, which operators may type over, is not.
TEST_F(TradesTest, TheTradeDialogsShowWhatOnlyInformsInTheInformationColour) {
    const auto check = [](TLccpTradeDialog& form, bool clearingTyped) {
        int boxes = 0;
        for (const char* name :
             {"edtQSJE", "cbSC", "edtZqmc", "edtJSBZ1", "edtJSBZ2", "edtJSBZ3", "edtJSBZ4"}) {
            auto* box = form.findChild<QWidget*>(QString::fromLatin1(name));
            if (!box) continue;
            ++boxes;
            const bool typed = clearingTyped && qstrcmp(name, "edtQSJE") == 0;
            EXPECT_EQ(box->palette().color(QPalette::Base) == informationColour, !typed)
                << form.objectName().toStdString() << ' ' << name;
        }
        EXPECT_GE(boxes, 4) << form.objectName().toStdString();
    };
    TLccpMmEditForm buySell;
    check(buySell, false);
    TLccpRgsqjkSetForm payment;
    check(payment, false);
    TLccpSgfkSetForm refund;
    check(refund, false);
    TLccpRgqrSetForm subscription;
    check(subscription, true);
    TLccpSgqrEditForm purchase;
    check(purchase, false);
    TLccpShqrEditForm redemption;
    check(redemption, false);
}

TEST_F(TradesTest, TabFollowsTheScreenFromTopToBottom) {
    Value id;
    onNextDialog([](QDialog* dialog) {
        QStringList order;
        QWidget* at = dialog->findChild<QWidget*>(QStringLiteral("dtpJKRQ"));
        for (int step = 0; at && step < 4; ++step, at = at->nextInFocusChain()) {
            while (at
                   && (at->objectName().isEmpty() || at->objectName().startsWith(u"qt_")
                       || !(at->focusPolicy() & Qt::TabFocus)))
                at = at->nextInFocusChain();
            if (at) order << at->objectName();
        }
        EXPECT_EQ(order.join(u' '), QStringLiteral("dtpJKRQ edtJKJE edtJKFY cbBFZH"))
            << order.join(u' ').toStdString();
        dialog->reject();
    });
    AddLccpRgfk(QStringLiteral("1"), id, 0);
}

TEST(TradesCaption, SecurityCaptionsPadTheCodeAndNameTheMarket) {
    EXPECT_EQ(lccpSecurityCaption(QStringLiteral("12345"), QStringLiteral("Fund A"), 2),
              QStringLiteral("12345  Fund A(SZ)"));
    EXPECT_EQ(lccpSecurityCaption(QStringLiteral("LC20019"), QStringLiteral("B"), 3),
              QStringLiteral("LC20019B(YH)"));
    EXPECT_EQ(lccpSecurityCaption(QStringLiteral("A"), QStringLiteral("C"), 7),
              QStringLiteral("A      C(7)"));
    EXPECT_EQ(lccpSecurityCaption(QStringLiteral("A"), QStringLiteral("C"), std::nullopt),
              QStringLiteral("A      C"));
}

} // namespace

// The subscription payment and the two refunds share one item method; a refund has no counterparty,
// so it reads none of the reply, which a site's gateway need not carry for it.
TEST_F(TradesTest, EachPaymentFamilyReadsOnlyItsOwnFieldsOfTheSharedItem) {
    const struct {
        const char* ywlb;
        int id;
        bool (*open)(const Value&, const QString&);
    } records[] = {{"1913", 5, OpenLccpRgsqjk}, {"1936", 7, OpenLccpRgfk}, {"1912", 11, OpenLccpSgfk}};
    const QString method = QStringLiteral("LccpRgsqjk_Rgfk_Item_Yth");
    for (const auto& record : records) {
        const KindReads* kind = nullptr;
        for (const KindReads& row : kindReads())
            if (QString::fromLatin1(row.method) == method && QString::fromLatin1(row.kind) == record.ywlb)
                kind = &row;
        ASSERT_NE(kind, nullptr) << record.ywlb;
        const QStringList allowed =
            QString::fromLatin1(kind->reads).toUpper().split(u' ', Qt::SkipEmptyParts);
        clearFieldsRead();
        onNextDialog([](QDialog* dialog) { dialog->reject(); });
        record.open(Value(record.id), QStringLiteral("CK"));
        const QStringList read = fieldsRead(method);
        EXPECT_FALSE(read.isEmpty()) << record.ywlb;
        for (const QString& field : read)
            EXPECT_TRUE(allowed.contains(field)) << record.ywlb << " reads " << field.toStdString();
    }
}
