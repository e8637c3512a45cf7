/*
 * Holds the fixed table that ties each leaf of the business tree to the function that opens its
 * frame. A leaf is identified either by a number or by a type code, and that choice goes together
 * with which of the two function columns is filled.
 */
#include "business_tree.h"

#include "bills_equity/bill_frames.h"
#include "bills_equity/equity_frame.h"
#include "channel/fee_frame.h"
#include "channel/receipts_frame.h"
#include "channel/ta_frames.h"
#include "lccp_events/event_frames.h"
#include "lccp_trades/trade_frames.h"
#include "loans_leasing/project_frame.h"

namespace tdc {

// Every row fills exactly one of its last two columns. Rows with a nonzero number have an empty
// code and a Create function; rows with number 0 have a code and a Show function. Several codes
// can share one Show function: "DK", "XD", "ZQ" and "WTDK" all use ShowLoansFfFrame, so the code
// is what tells them apart.
std::span<const TreeLeaf> businessTree() {
    // A channel or wealth-product leaf makes its own frame; a project leaf shows the frame of its
    // family, set up by its type code.
    static const TreeLeaf leaves[] = {
        {"", "资金参与主流水", 1, "", CreateTdcpythTAFrame, nullptr},
        {"", "资金参与退出", 2, "", CreateZjcytcFrame, nullptr},
        {"", "收益提取", 3, "", CreateSytqFrame, nullptr},
        {"", "费用计提", 4, "", CreateFyjtFrame, nullptr},
        {"", "资金收付", 5, "", CreateRczjsfZjzjsfFrame, nullptr},
        {"理财产品交易", "买卖", 1911, "", CreateLccpMmFrame, nullptr},
        {"理财产品认购", "认购申请(缴款)", 1913, "", CreateLccpRgsqjkFrame, nullptr},
        {"理财产品认购", "认购确认", 1915, "", CreateLccpRgqrFrame, nullptr},
        {"理财产品认购", "认购返款", 1936, "", CreateLccpRgfkFrame, nullptr},
        {"理财产品申购", "申购申请(缴款)", 1901, "", CreateLccpSgsqFrame, nullptr},
        {"理财产品申购", "申购确认", 1902, "", CreateLccpSgqrFrame, nullptr},
        {"理财产品申购", "申购返款", 1912, "", CreateLccpSgfkFrame, nullptr},
        {"理财产品赎回", "赎回确认", 1903, "", CreateLccpShqrFrame, nullptr},
        {"理财产品赎回", "赎回到账", 1904, "", CreateLccpShdzFrame, nullptr},
        {"理财产品权益业务", "红利除权", 1905, "", CreateLccpHlcqFrame, nullptr},
        {"理财产品权益业务", "红利到账", 1906, "", CreateLccpHldzFrame, nullptr},
        {"理财产品权益业务", "红利再投", 1907, "", CreateLccpHlztFrame, nullptr},
        {"理财产品权益业务", "收益分配(兑息)", 1908, "", CreateLccpSyfpdxFrame, nullptr},
        {"理财产品权益业务", "到期(兑付)", 1909, "", CreateLccpDqdfFrame, nullptr},
        {"项目投资业务", "贷款", 0, "DK", nullptr, ShowLoansFfFrame},
        {"项目投资业务", "信贷资产", 0, "XD", nullptr, ShowLoansFfFrame},
        {"项目投资业务", "票据", 0, "PJ", nullptr, ShowMdpjFrame},
        {"项目投资业务", "债权", 0, "ZQ", nullptr, ShowLoansFfFrame},
        {"项目投资业务", "股权", 0, "GQ", nullptr, ShowStockEquityInvestmentFrame},
        {"项目投资业务", "股权收益权", 0, "GS", nullptr, ShowStockEquityInvestmentFrame},
        {"项目投资业务", "其他收益权", 0, "QS", nullptr, ShowStockEquityInvestmentFrame},
        {"项目投资业务", "其他投资", 0, "QT", nullptr, ShowStockEquityInvestmentFrame},
        {"项目投资业务", "融资租赁", 0, "RZ", nullptr, ShowFinancialLeasingFrame},
        {"项目投资业务", "委托贷款", 0, "WTDK", nullptr, ShowLoansFfFrame},
        {"项目投资业务", "福费廷", 0, "FFT", nullptr, ShowMdfftFrame},
    };
    // The span only points at the array and takes its length from it. The array must therefore
    // stay static, or callers would hold a view of dead storage; an added row is counted without
    // further changes here.
    return leaves;
}

} // namespace tdc
