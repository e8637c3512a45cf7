// What each project dialog reads of the item replies: a site's gateway answers an item method with
// the fields of the record's own kind, so a dialog that read another kind's field would load what
// such a gateway never sends. Every demo contract is opened for viewing, and every detail dialog
// new under one, with the reads of the replies watched.

#include "bills_equity/bill_dialogs.h"
#include "bills_equity/equity_dialogs.h"
#include "loans_leasing/detail_dialog.h"
#include "loans_leasing/leasing_dialogs.h"
#include "loans_leasing/loan_dialogs.h"
#include "support/call_check.h"
#include "support/call_table.h"
#include "support/project_test.h"
#include "support/test_application.h"

#include <cstring>
#include <functional>

using namespace tdc;
using namespace tdc::test;

namespace {

// Adds nothing to ProjectTest; it only groups the two tests. Both run the same cycle: empty the
// record of fields read, queue the closing of the next dialog, open the dialog, then compare what
// was read with an allowed list.
class ContractLoadsTest : public ProjectTest {};

// Both the method and the kind must match, since several kinds share one method, as 2110 and 2120
// share LoansFF_Item. An unlisted pair gives null, which the caller has to check.
const char* kindReadsOf(const char* method, const char* kind) {
    for (const KindReads& row : kindReads())
        if (std::strcmp(row.method, method) == 0 && std::strcmp(row.kind, kind) == 0) return row.reads;
    return nullptr;
}

// What a detail dialog reads of its contract when a new row is added under it.
struct HeaderReads {
    // The key that ties a row to the second test's table, compared as text, so both spellings must
    // agree exactly.
    const char* family;
    const char* method;
    // Names separated by spaces. Their case is free, because expectReadsWithin upper-cases the
    // list before it compares.
    const char* reads;
};
// The lists grow by family: leasing allows what loan does plus en_dqje and vc_dsbh, and bill adds
// vc_pjbh to that.
const HeaderReads headers[] = {
    {"loan", "LoansFF_Item", "l_ztbh d_rq vc_kmxfbm vc_kmxfmc d_dqrq en_je vc_jkhth VC_BFZH"},
    {"leasing", "LoansFF_Item",
     "l_ztbh d_rq vc_kmxfbm vc_kmxfmc d_dqrq en_je en_dqje vc_jkhth vc_dsbh VC_BFZH"},
    {"bill", "LoansFF_Item",
     "l_ztbh vc_dsbh VC_KMXFBM VC_KMXFMC d_rq D_DQRQ en_je en_dqje vc_jkhth vc_pjbh VC_BFZH"},
    {"equity", "EquityInvestment_Item",
     "L_ZTBH VC_DSBH VC_KMXFBM VC_KMXFMC D_RQ D_DQRQ EN_JE L_GQHSFF L_KMXFLBMX VC_BFZH"},
};

// Checks one direction only: each field read must be allowed, while an allowed field that goes
// unread passes.
void expectReadsWithin(const char* method, const char* allowed, const char* what) {
    // Only the allowed names are upper-cased here, and contains() respects case, so fieldsRead has
    // to supply its names in upper case.
    const QStringList may = QString::fromLatin1(allowed).toUpper().split(u' ', Qt::SkipEmptyParts);
    const QStringList read = fieldsRead(QString::fromLatin1(method));
    // Without this, a dialog that never opened or never asked for the item would pass, since the
    // loop below would have nothing to check.
    EXPECT_FALSE(read.isEmpty()) << what << ": nothing was read of " << method;
    for (const QString& field : read)
        EXPECT_TRUE(may.contains(field)) << what << " reads " << field.toStdString() << " of " << method;
}

// Has to be called before the dialog is opened, as it acts on the next one to appear. Rejecting it
// means nothing is saved.
void closeWhenShown() {
    onNextDialog([](QDialog* dialog) { dialog->done(QDialog::Rejected); });
}

} // namespace

TEST_F(ContractLoadsTest, EachContractKindLoadsOnlyTheFieldsOfItsOwnKind) {
    using Open = std::function<bool(Value&)>;
    // One signature lets openers with different parameters sit in the same table.
    const struct {
        const char* ywlb;
        int id;
        const char* method;
        Open open;
    } contracts[] = {
        {"2110", 101, "LoansFF_Item",
         [](Value& id) { return OpenLoansDK(QStringLiteral("2110"), id, 1, 0); }},
        {"2130", 103, "LoansFF_Item",
         [](Value& id) { return OpenLoansWTDK(QStringLiteral("2130"), id, 1, 0); }},
        {"2120", 104, "LoansFF_Item",
         [](Value& id) { return OpenLoansXD(QStringLiteral("2120"), id, 1, 0); }},
        {"2150", 105, "LoansFF_Item",
         [](Value& id) { return OpenLoansZQ(QStringLiteral("2150"), id, 1, 0); }},
        {"2280", 107, "LoansFF_Item",
         [](Value& id) { return OpenFinancialLeasing(QStringLiteral("2280"), id, 1, 0); }},
        {"2140", 121, "Mdpj_Item", [](Value& id) { return OpenMdpj(id, 1, 0); }},
        {"2160", 123, "Mdpj_Item", [](Value& id) { return OpenMdfft(id, 1, 0); }},
        {"2200", 131, "EquityInvestment_Item",
         [](Value& id) { return OpenStockEquityInvestment(QStringLiteral("2200"), id, 0, 0); }},
        {"2220", 133, "EquityInvestment_Item",
         [](Value& id) { return OpenStockEquityInvestment(QStringLiteral("2220"), id, 0, 0); }},
        {"2240", 135, "EquityInvestment_Item",
         [](Value& id) { return OpenStockEquityInvestment(QStringLiteral("2240"), id, 0, 0); }},
        {"2270", 137, "EquityInvestment_Item",
         [](Value& id) { return OpenStockEquityInvestment(QStringLiteral("2270"), id, 0, 0); }},
    };
    for (const auto& contract : contracts) {
        const char* allowed = kindReadsOf(contract.method, contract.ywlb);
        // Stops here because a null list would turn into an empty one, and each field read would
        // then be reported as wrong.
        ASSERT_NE(allowed, nullptr) << contract.ywlb;
        // Clearing inside the loop keeps kinds apart. Contracts 101 and 104 both go through
        // LoansFF_Item, so fields left over from the first would count against the second.
        clearFieldsRead();
        closeWhenShown();
        Value id(contract.id);
        // The result is ignored, because the dialog is closed at once and only the reads matter.
        contract.open(id);
        expectReadsWithin(contract.method, allowed, contract.ywlb);
    }
}

TEST_F(ContractLoadsTest, EachDetailDialogReadsOnlyWhatItsFamilyShowsOfTheContract) {
    // The number in each call is the contract the new row goes under; the id passed beside it
    // starts empty.
    const struct {
        const char* family;
        std::function<bool(Value&)> add;
    } details[] = {
        {"loan", [](Value& id) { return AddLoanInterestCome(101, QStringLiteral("2112"), id, QString()); }},
        {"leasing",
         [](Value& id) { return AddFinancialLeasingBack(107, QStringLiteral("2283"), id, QString()); }},
        {"bill", [](Value& id) { return AddNoteCome(121, QStringLiteral("2143"), id, QString()); }},
        {"equity",
         [](Value& id) { return AddInvestmentBack(131, QStringLiteral("2202"), id, 1, QString()); }},
    };
    for (const auto& detail : details) {
        const HeaderReads* header = nullptr;
        // There is no break, so a repeated family would take its last row; each family is listed
        // once.
        for (const HeaderReads& row : headers)
            if (std::strcmp(row.family, detail.family) == 0) header = &row;
        ASSERT_NE(header, nullptr);
        clearFieldsRead();
        closeWhenShown();
        Value id;
        detail.add(id);
        // The method is the one named in headers, not the one the first test uses. Bill contract
        // 121 opens through Mdpj_Item there, yet its detail dialog is checked on LoansFF_Item.
        expectReadsWithin(header->method, header->reads, detail.family);
    }
}
