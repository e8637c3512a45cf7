/*
 * Holds, as constant data, what the module may send to each gateway method and which reply fields
 * it may read by name. The call check looks a method up here, compares the element and attributes
 * sent with the row's forms, and fails the test if none fits. Macros carry the runs of names that
 * several rows share; the compiler joins them with the literals beside them into one text, which
 * is split at its spaces only later. A second table narrows the reply fields to one business kind
 * where a method serves several. Both tables are handed out as read-only views.
 */
#include "support/call_table.h"

#include <cstring>

namespace tdc::test {

namespace {

// The context a list frame is given by the main form, sent on unchanged by the lists it feeds.
#define CONTEXT "param ztbh begin end checked ywlb lzqkvglbh"
// The wealth-product item methods: the record's key and, where the records are verified, what the
// dialog opens it for.
#define TRADE_ITEM "Params id action?"
// A list's fields are what its grid's column table shows.
#define LIST "*"

// Attribute orders too long for one line, in the order of the save tables.
#define MM_FIELDS                                                                                            \
    "ztbh zqnm zqdm jyrq zyj sclb jyfx cjjg cjsl jzsy cjje yhs jsf ghf zgf sxf qssd qsje jsrq ywlb "         \
    "jsbz bfzh sylb mrlx qxr dqr jxff jxpl jxfs jxrq jyds xmtzbh xmtzglbh lccp_zzms"
// Shared by the add and the edit of a subscription, which put "param" or "param id" in front. The
// closing word is no attribute: it sets the form's text flag, without which any text inside the
// element would make the call a departure.
#define TA_SUBSCRIPTION                                                                                      \
    "ztbh rq qrrq sgsl sgje jgdm jgmc jjdm tcrq l_xh vc_zlbh vc_xybh vc_lx vc_stxm d_qxr d_dqr "             \
    "l_yzts en_xylv en_yqsy l_syjsts sflrfzxx sglsbh +text"
// Begins with the element name, so it has to open a form. The adds and edits of the four LoansFF
// save pairs start with these twelve attributes in this order, id included even for an add. What
// follows differs: the LoansFFZQ rows have no jkhth, and the LoansFFDK add sends bfzh dqrjx gxcl
// where its edit sends gxcl bfzh dqrjx, so those names are written out in the rows.
#define LOAN_HEAD "Param id ywlb ztbh ywdm ywmc rq je ksrq dqrq fxfs yhjxr fy"
// These three close the forms they appear in, after lzqkvglbh where an add sends it. Sent names
// are compared letter for letter, so the capitals of the first and the small letters of the others
// are part of the rule; a name sent as sfjtzzs would not match. The reply fields of the same group
// are spelt differently and stand in SHARES_READS.
#define LOAN_SHARES "SFJTZZS lxsrjtbl jcsrjtbl"
// Stops before the point where the bill forms part: one order goes on with TZLX and has EN_LX
// after the tail, the other puts EN_LX directly in front of TZLX. Mdpj_Edit_Yth accepts both
// orders as alternatives, whereas Mdpj_Add_Yth accepts only the first and Mdfft_Add_Yth only the
// second. Adding either name here would break one of them.
#define BILL_HEAD                                                                                            \
    "Param L_ID L_ZTBH YWDM YWMC VC_PJBH VC_JKHTH D_RQ VC_JYDS EN_JYJE EN_DQJE D_KSRQ D_JSRQ L_FXFS EN_FY"
// Follows TZLX in each bill form. An add then has lzqkvglbh before the share names and an edit
// does not, so that name stays out of this run. Upper and lower case are mixed as the calls send
// them and must be kept, since attribute names are matched exactly.
#define BILL_TAIL "JYDSBH TZYT bfzh lsbh tzxz txhy"
// The add continues straight into LEASING_TAIL, while the edit has kmxflb in between; this is why
// the leasing attributes are cut into two pieces here. The piece begins with the element name, so
// nothing may stand before it in a form.
#define LEASING_HEAD "Param id ywlb ztbh jyds ywdm ywmc rq je ksrq dqrq fxfs fxll yhjxr jkhth tzyt jydsbh"
// The rows write a literal space between the head and this tail. Without it the joined text would
// run jydsbh and dqje together into the single word jydsbhdqje, and a correct call would be
// reported as a departure. The same holds wherever two of these macros meet. The add sends
// lzqkvglbh after the tail, the edit goes on to the share names at once.
#define LEASING_TAIL "dqje bfzh lsbh lx txhy"
// Carries no element name, because the edit needs id between "param" and these names. Add and edit
// each have two alternatives, with and without the pair l_ghsl l_tzlx. They are spelt out because
// marking both names with a question mark would also let one be sent without the other.
#define EVENT_FIELDS "ztbh zqnm zqdm sclb clbz ywlb rq jg jsbz bfzh yerq"
// Includes the element name, so the edits put id behind these eight attributes, as the ninth, and
// not at the front as most other edits do. Both the LccpSyfpdx and the LccpDqdf rows build on it;
// the second pair sends sl after jzrq, which the first never does.
#define PAYOUT_HEAD "Param ztbh zqnm zqdm pzrq sclb tzlx bfzh dzje"
// The element name is left to the rows. The four add alternatives cover the names checked and jyds
// sent together, singly and not at all, each time before lzqkvglbh. The three edit alternatives
// allow one of the two or neither after id, so an edit that sends both is a departure. A change
// here reaches all seven forms.
#define APPLICATION "ztbh zqnm zqdm jkrq jkje jkfy tzlx sclb ywlb jsbz bfzh qsje qsbh"
// Not interchangeable with APPLICATION although both have thirteen names: here sclb comes fifth,
// before jkje, and the seventh name is fy and not jkfy. A purchase call held against APPLICATION
// would already fail at its fifth attribute, where jkje is expected and sclb is found.
#define PURCHASE_APPLICATION "ztbh zqnm zqdm jkrq sclb jkje fy tzlx ywlb jsbz bfzh qsje qsbh"
// Opens the four calls that write calendar days. TRUST_TAIL follows at once in TrustDate_Add and
// TrustDate_Edit; TrustDate_AddJyrYM has d_sdate d_edate in between, and TrustDate_AddJyr has
// l_day before those two.
#define TRUST_DATE "l_ztbh d_date en_dwjz l_state"
// Both l_hsbz and hsbz are required, as two separate attributes. They are easily taken for a
// repetition, but dropping either from this list would make each of the four calls a departure.
#define TRUST_TAIL "l_jtbz l_hsbz gzrbh hsbz"
// The accrual rule is cut into three runs because add and update send different names between
// them. After this run the add sends l_jtfs en_je en_jtfl l_ts, and the update sends l_ts en_jtfl
// en_je, with its l_jtfs coming later.
#define FEE_RULE_A "l_jsfs d_begin d_end"
// The add goes on with l_ywlb and the update with l_jtfs, so neither name can be drawn into this
// run or into the next one.
#define FEE_RULE_B "vc_jfkm vc_dfkm vc_zy vc_jtzq l_day"
// Last of the three runs. The add closes with LFZCYSGZJJT, the update with l_ywlb, and both allow
// text inside the element after their attributes.
#define FEE_RULE_C "blms jtflag ccll l_maxfs en_max gzrbh"
// The part of the LoansFF_Item fields that the row completes with names only some kinds load, such
// as L_GXCL or en_fxll. The row has to cover the fields of every kind listed for that method
// further down, because the lookup check knows only the method and not the kind. Unlike the
// attributes sent, these names may stand in any order and any case: the check upper-cases both
// sides and keeps them as a set.
#define PROJECT_ITEM_READS                                                                                   \
    "l_ztbh VC_KMXFBM VC_KMXFMC D_RQ EN_JE D_KSRQ EN_LX D_DQRQ L_FXFS D_YHJXR EN_FY VC_JKHTH VC_TZYT "       \
    "VC_BFZH L_TXHY vc_lsbh L_LZQKVGLBH L_SFJTZZS en_lxsrjtbl en_Jcsrjtbl"

// Each row gives the method, the forms it may be sent in and the reply fields read by name. In a
// form the first word is the element and the rest are attributes in order; "?" marks an optional
// one, ">" starts the element of bulk rows, "|" separates alternatives and a lone "-" means no
// text. So "Params id action?" admits id, or id then action, but not action first. An empty field
// text means that no lookup by name is expected. Method names match exactly and must be unique;
// the order of rows has no effect.
const CallRow calls[] = {
    // ---- the account sets, system parameters, dictionaries and pick lists ----
    {"Book_List", "Param BookType", "L_ZTBH VC_NAME L_GRANT L_ADDGRANT L_GROUP", true},
    {"Dictionary_List", "Param Name", "VC_KEY VC_CAPTION", true},
    {"Database_Date", "-", "D_DATE VC_TIME", true},
    {"Get_Account_SysParam", "Param FundID Param Default Desc", ""}, // the first field, by position
    {"Get_TradeDays", "Param FundID MarketType Date CalcWay Offset", "D_DATE"},
    {"Stock_List", "param ZQLB SCLB", "l_zqnm vc_isin vc_zqdm vc_zqmc vc_scbm l_sclb"},
    {"AccountCode_List", "param ztbh", "vc_zh vc_mc"},
    {"GetJyds_List", "Param lb", "vc_dsbh vc_name"},
    {"Get_TradeOpposite_ID", "-", "newid"},
    {"TradeOpposite_Add", "param VC_DSBH VC_NAME", ""},
    {"LccpZqxx_CBB", "Param sylb", "l_zqnm vc_zqdm vc_zqmc l_sclb"},
    {"GetZtmc", "param ztbh", "vc_name"},
    {"getztname", "param L_ZTBH", "vc_name"},
    {"Account_KMList_Leaf", "param FundID", "vc_name VC_CODE"},

    // ---- the main-flow pickers ----
    {"TASgsh_List", "Param ztbh begindate enddate lb fzms", LIST},
    {"TASgsh_List_Yth", "Param lb id", LIST},

    // ---- wealth-product trades ----
    {"LccpMm_List_Yth", CONTEXT, LIST},
    {"LccpRgsqjk_Rgfk_List_Yth", CONTEXT, LIST},
    {"LccpRgqr_List_Yth", CONTEXT, LIST},
    {"LccpSgjk_List_Yth", CONTEXT, LIST},
    {"LccpSgqr_List_Yth", CONTEXT, LIST},
    {"LccpShqr_List_Yth", CONTEXT, LIST},
    {"LccpQskAndXmtz_Del_Yth", "Params ItemID", ""},
    {"LccpRgsqjk_Rgfk_Del_Yth", "Params ItemID", ""},
    {"LccpRgqr_Del_Yth", "Params ItemID", ""},
    {"LccpSgjk_Del_Yth", "Params ItemID", ""},
    {"LccpSgqr_Del_Yth", "Params ItemID", ""},
    {"BondSale_GetJYDS", "param jydsid jydsname lx", "VC_JYDSID VC_JYDSNAME"},
    {"BondSale_sffz_count", "param ztbh", "C"},
    {"BondSale_fzzt_count", "param ztbh", "C"},
    {"BondSale_sffz", "param ztbh", "VC_NAME L_ID"},
    {"BondSale_fzzt", "param ztbh", "VC_NAME L_ID"},
    {"Lccp_publicseq", "-", "nextid"},
    {"Lccp_GetStock", "param zqnm",
     "vc_zqdm D_DQRQ L_FXFS vc_jsbz L_JXFS EN_NLL l_sylb vc_zqjc l_lxjsff d_qxr"},
    {"TradeDetail_GetJsrq", "param scdm rq ts", "jsrq"},
    {"LccpMm_Item_Yth", "Params id checked action?",
     "l_ztbh l_zqnm vc_zqdm d_rq jyfx je sl sxf en_qsje l_qssd d_sjqrrq vc_bfzh vc_jsbz l_sylb "
     "en_lx d_ksrq d_dqrq l_jxff l_fxfs vc_jxfs d_jxr vc_jyds l_sfjzsy l_glid l_id L_LZQKVGLBH"},
    {"LccpMm_Add_Yth", "Param " MM_FIELDS " glbh", ""},
    {"LccpMm_Edit_Yth", "Param bh " MM_FIELDS, ""},
    {"Lccp_InterestRateList", "param xmtzbh", LIST},       // kept whole as the rate rows
    {"Lccp_InterestRateUpdate", "RecordSet id +rows", ""}, // the rate rows, with the item number
    {"Lccpll_delete", "param id", ""},
    {"Lccpll_add", "param id ksrq ll", ""},
    {"Lccpfxll_add", "param id zqnm", ""},
    {"Lccpll_update", "param id ksrq", ""},
    {"LccpMm_Mrjl_List", "param ztbh zqnm vc_date", LIST}, // the buy-record pane
    {"Lccp_GetZdrq", "param xmtzbh xmtzglbh", "MAXDATE vc_ywmc l_ywlb"},
    // The subscription payment's add sends the verify switch and the counterparty; its refund
    // neither; the purchase refund the switch alone; a confirmation's application record the
    // counterparty alone.
    {"LccpRgsqjk_Rgfk_Add_Yth",
     "Param " APPLICATION " checked jyds lzqkvglbh | Param " APPLICATION " lzqkvglbh | Param " APPLICATION
     " checked lzqkvglbh | Param " APPLICATION " jyds lzqkvglbh",
     ""},
    {"LccpRgsqjk_Rgfk_Edit_Yth",
     "Param " APPLICATION " id jyds | Param " APPLICATION " id | Param " APPLICATION " id checked", ""},
    {"LccpRgsqjk_Rgfk_Item_Yth", TRADE_ITEM,
     "l_ztbh d_cjrq l_zqnm en_cjje en_cjfy en_qsje vc_bfzh vc_jsbz vc_zqjc vc_jyds vc_zqdm L_LZQKVGLBH"},
    {"LccpSgjk_Add_Yth", "Param " PURCHASE_APPLICATION " jyds lzqkvglbh", ""},
    {"LccpSgjk_Edit_Yth", "Param " PURCHASE_APPLICATION " id jyds", ""},
    {"LccpSgjk_Item_Yth", TRADE_ITEM,
     "l_ztbh d_rq l_zqnm en_mrje en_mrsxf en_qsje vc_bfzh vc_jsbz vc_zqjc l_sclb vc_jyds vc_zqdm "
     "L_LZQKVGLBH"},
    {"LccpRgqr_Add_Yth",
     "Param ztbh zqnm zqdm qrrq fy dwjz sclb tzlx ywlb jsbz qsje qrfe lx sylb mrlx qxr dqr jxff jxpl "
     "jxfs jzrq xmtzbh lccp_zzms lzqkvglbh",
     ""},
    {"LccpRgqr_Edit_Yth",
     "Param ztbh zqnm zqdm qrrq fy dwjz sclb tzlx ywlb jsbz qsje qrfe lx id sylb mrlx qxr dqr jxff "
     "jxpl jxfs jzrq xmtzbh lccp_zzms",
     ""},
    {"LccpRgqr_Item_Yth", TRADE_ITEM,
     "l_ztbh d_cjrq l_zqnm vc_zqdm en_cjjg en_cjsl en_cjfy en_ltlx en_qsje vc_jsbz l_sylb d_ksrq "
     "d_dqrq l_jxff l_fxfs vc_jxfs d_jxr vc_jyds xmtzbh L_LZQKVGLBH"},
    {"LccpSgqr_Add_Yth",
     "Param ztbh zqnm zqdm sclb fy tzlx cjje ywlb jsbz qsje qrfe lx qrrq sylb mrlx qxr dqr jxff jxpl "
     "jxfs jzrq xmtzbh lccp_zzms lzqkvglbh",
     ""},
    {"LccpSgqr_Edit_Yth",
     "Param ztbh zqnm zqdm id sclb fy tzlx cjje ywlb jsbz qsje qrfe lx qrrq sylb mrlx qxr dqr jxff "
     "jxpl jxfs jzrq xmtzbh checked lccp_zzms",
     ""},
    {"LccpSgqr_Item_Yth", TRADE_ITEM,
     "l_ztbh d_rq l_zqnm vc_zqdm vc_zqjc en_mrje l_mrsl en_mrsxf en_lx en_qsje vc_jsbz l_sclb l_sylb "
     "d_ksrq d_dqrq l_jxff l_fxfs vc_jxfs d_jxr xmtzbh L_LZQKVGLBH"},
    {"LccpShqr_Add_Yth",
     "Param ztbh zqnm zqdm qrrq sclb fy tzlx cjje ywlb jsbz qsje qrfe jzsy xmtzglbh sylb lccp_zzms jyds "
     "lzqkvglbh",
     ""},
    {"LccpShqr_Edit_Yth",
     "Param ztbh zqnm zqdm qrrq sclb fy tzlx cjje id xmtzbh ywlb jsbz qsje qrfe jzsy xmtzglbh sylb "
     "checked lccp_zzms jyds",
     ""},
    {"LccpShqr_Item_Yth", TRADE_ITEM,
     "l_ztbh d_rq l_zqnm vc_zqdm en_mcje l_mcsl en_mcsxf en_qsje vc_jsbz l_sylb l_sfjzsy l_glid "
     "vc_jyds xmtzbh L_LZQKVGLBH"},

    // ---- channel TA flows ----
    {"TAsh_List_Yth", "Param l_lzqkvglbh fzms ztbh begindate enddate", LIST},
    {"TAFH_List_Yth", "Param l_lzqkvglbh fzms ztbh begindate enddate", LIST},
    {"TASgGlLzqkv", "Param lzqkvglbh ztbh", ""},
    {"TASgsh_Del_Yth", "Param id ztbh", ""},
    {"TASgsh_Del", "Param id", ""},
    {"TAFH_Del", "Param id", ""},
    {"Get_TaXssList", "-", "VC_JGDM VC_JGMC"},
    {"TASgsh_GetJJDM", "Param ztbh flag", "jjdm jjmc"},
    {"Get_Fund_DateOffset", "Param FundID Date Offset", "D_DATE"},
    {"GET_MAX_TAYW_SGMXDM", "Param ztbh", ""},
    {"GetXH_Zjfzxx", "Param ztbh", "XH"},
    {"ExistXH_Zjfzxx", "Param ztbh xh", "sl"},
    {"TASgsh_CalFE", "Param rq ztbh jjdm sgje", ""}, // the first field, by position
    {"TASgsh_Item", "Param id",
     "l_ztbh VC_JJDM D_RQ D_QRRQ L_SGSL EN_SGJE VC_JGDM vc_sglsbh D_TCRQ checked L_XH VC_ZLBH VC_XYBH "
     "VC_LX VC_STXM D_QXR D_DQR L_YZTS EN_XYLV EN_YQSY L_SYJSTS VC_BZ L_SHSL EN_SHJE EN_JGSHF EN_JJSHF "
     "EN_HDSGF EN_YJTCJE EN_SHSY L_LZQKVGLBH"},
    {"TASgsh_Add_Yth_mxdm", "param " TA_SUBSCRIPTION, ""},
    {"TASgsh_Edit_Yth", "param id " TA_SUBSCRIPTION, ""},
    {"TAGet_JJTZLX", "Param FundID", "l_jjtzlx"},
    {"Get_Sgls_Sgmxdm", "Param l_id", "vc_sglsbh"},
    {"TAGet_Sykshfe", "Param GLBH L_ID", "Sykshfe"},
    {"TAsh_Add_Yth",
     "param ztbh jjdm rq qrrq shsl shje jgshf jjshf hdsgf yjtcje shsy jgdm jgmc l_lzqkvglbh sglsbh", ""},
    {"TAsh_Edit_Yth", "param id ztbh rq qrrq shsl shje jgshf jjshf jgdm jgmc yjtcje jjdm hdsgf shsy sglsbh",
     ""},
    {"TAFH_Item", "Param id",
     "l_ztbh VC_JJDM D_RQ D_QRRQ EN_FHJE EN_PXJE EN_TQDFWFSY VC_JGDM EN_YJBC L_LZQKVGLBH"},
    {"TAFH_Add_YTH", "param ztbh rq qrrq fhje pxje jgdm jgmc jjdm yjbc tqdfwfsy glbh", ""},
    {"TAFH_Edit_Yth", "param id ztbh rq qrrq fhje pxje jgdm jgmc jjdm yjbc tqdfwfsy", ""},

    // ---- fee accruals, the benchmark-date calendar, amortisation ----
    {"FYJT_List_Yth1", "Param L_LZQKVGLBH LFZCYSGZJJT ztbh begindate enddate", LIST},
    {"Charge_YTDT_Del_Yth", "Param FundID ItemID", ""},
    {"Charge_LFJYTTX_Item", "Param id ztbh",
     "l_ztbh vc_jfkm vc_dfkm l_ywlb l_maxfs en_max vc_zy d_begin d_end l_jsfs l_yjsts en_jxtc VC_JTZQ "
     "vc_Expression l_gzrbh l_day L_JTFS l_glfjttj en_zfebl L_BLMS L_LZQKVGLBH"},
    {"Get_Jtpl", "-", "BH MC"},
    {"Get_Jtfs", "param ztbh", "BH MC"},
    {"Get_Jtfs_month", "-", "BH MC"},
    {"GetMaxFybh_Lzqkv", "Param ztbh ywlb", "fybh"},
    {"get_publicseq", "-", "nextid"},
    {"Remuneration_Getztlb", "Param ztbh", ""},
    {"Remuneration_GetZtsj", "Param ztbh", "d_create d_destory"},
    {"Charge_Jtlf_Add_Yth",
     "Param FundID lzqkvglbh " FEE_RULE_A " l_jtfs en_je en_jtfl l_ts " FEE_RULE_B " l_ywlb " FEE_RULE_C
     " LFZCYSGZJJT +text",
     ""},
    {"Charge_Jtlf_Update_Yth",
     "Param ItemID FundID " FEE_RULE_A " l_ts en_jtfl en_je " FEE_RULE_B " l_jtfs " FEE_RULE_C
     " l_ywlb +text",
     ""},
    {"Charge_LF_Verify", "param ItemID ztbh", ""},
    {"Charge_LF_CancelVerify", "param ItemID ztbh", ""},
    {"CheckFybh_Lzqkv", "Param ztbh ywlb fybh", "C"},
    {"TrustDate_AllDel", "param ztbh xtgzr", ""},
    {"TrustDate_Query", "Param l_ztbh trustNo", LIST},
    {"TrustDate_Item", "Param l_ztbh d_date gzrbh hsbz", "l_ztbh d_date en_dwjz l_state l_jtbz L_JDHSR"},
    {"TrustDate_Add", "param " TRUST_DATE " " TRUST_TAIL, ""},
    {"TrustDate_Edit", "param " TRUST_DATE " " TRUST_TAIL, ""},
    {"TrustDate_AddJyr", "param " TRUST_DATE " l_day d_sdate d_edate " TRUST_TAIL, ""},
    {"TrustDate_AddJyrYM", "param " TRUST_DATE " d_sdate d_edate " TRUST_TAIL, ""},
    {"TrustDate_DelbyYear", "param l_ztbh startdate enddate gzrbh pl", ""},
    {"TrustDate_Query2", "Param l_ztbh d_startDate d_endDate gzrbh L_JDHSR", "C"},
    {"TrustDate_Del", "Param > Item ztbh date xtgzr hsbz", ""},
    {"YTDT_Item_Yth", "Param FundID ItemID",
     "l_ztbh vc_jfkm vc_dfkm l_ywlb vc_jtzq vc_zy d_begin d_end l_ts en_je L_LZQKVGLBH"},
    {"Charge_YTDT_FZList", "param FundID", "l_funcid L_ID VC_NAME"},
    {"YTDT_Add_Yth",
     "param ZTLX NEWID FundID vc_zy d_begin d_end vc_jfkm vc_dfkm l_jtfs en_je en_jtfl l_ts vc_jtzq l_day "
     "l_ywlb lzqkvglbh LFZCYSGZJJT",
     ""},
    {"YTDT_Update_YTh",
     "param ZTLX ItemID FundID d_begin d_end l_ts en_jtfl en_je vc_jfkm vc_dfkm vc_zy vc_jtzq l_day l_ywlb",
     ""},

    // ---- direct fund receipts and payments ----
    {"OtherFee_QSKJZ_List_Yth", CONTEXT, LIST},
    {"FindPZByLSID_SDJZ", "Param LSID TABLENAME FIELDNAME", "FindCount"},
    {"OtherFee_QSKJZ_Del_Yth", "Param l_id", ""},
    {"Verify_Zjsf_Yth", "param ID", ""},
    {"UnVerify_Zjsf_Yth", "param ID", ""},
    {"Account_SFLBList_Leaf", "param LBID", "LB LBMX"},
    {"OtherFee_QSKJZ_Item_Yth", "Param FundID Bh Ywlb",
     "l_ztbh d_date l_lbmx vc_jfkmmc vc_dfkmmc EN_WBJZJE vc_zy L_LZQKVGLBH"},
    {"OtherFee_QSKJZ_Update_Yth", "param FundID PZRQ ID je Ywlb", ""},
    {"OtherFee_JZKM_List", "Param FundID PZRQ Ywlb", LIST},
    {"OtherFee_JZKM_SFLBList", "Param FundID Ywlb", "l_lbmx vc_item_name"},
    {"OtherFee_QSKJZ_Add_Yth", "Param PZRQ Yerq Ywlb lzqkvglbh > Item ztbh bh je", ""},

    // ---- interface-file import ----
    // One call per subscription row, reading the count of its stored flow number.
    {"Tdyth_Check_SGlsbh", "Param lsbh", "CNT"},
    {"imp_Tdyth_ZJCYTCSYTQLS", "Param > Item lsbh cpdm fsrq fsje fsfe lslb yjbcje gllsbh", ""},
    {"imp_Tdyth_FYXX", "Param > Item cpdm fylb ksrq jsrq jfyj fl njxts gllsbh", ""},
    {"imp_Tdyth_YTTX", "Param > Item cpdm fylb ksrq jsrq jfyj fl njxts gllsbh", ""},
    {"imp_Tdyth_LCCPTZLS", "Param > Item GLLSBH CPDM JYRQ YWLB ZQDM CJJE CJSL JYFY", ""},
    {"imp_Tdyth_XMTZLS",
     "Param > Item GLLSBH CPDM HTID HTBH HTMC JYRQ HTLB YWLB QXR DQR SCJXR CKJE DQFKJE FY FXFS TZXZ TZLX "
     "GQLB QTSYQ HKBJ HKLX JXR TXHY",
     ""},
    {"imp_Tdyth_XMTZLL", "Param > Item RQ CPDM HTBH QXR DQR LL NJXTS", ""},
    {"GetFundInfo_ztbh", "Param CPDM", "l_fundid"},
    {"OtherFee_QSKJZ_Import_Yth", "Param > Item fundid date fylb je ywlb lzqkvglbh", ""},

    // ---- wealth-product equity events, income distribution and maturity ----
    {"Lccpqyyw_List_Yth", CONTEXT, LIST},
    {"Lccpqyyw_Del_Yth", "Params id", ""},
    {"Lccpqyyw_Item", "Param id",
     "l_ztbh l_zqnm vc_zqdm vc_zqjc l_sclb d_rq en_jg vc_jsbz vc_bfzh d_yerq L_GHSL l_tzlx L_LZQKVGLBH"},
    {"Lccpqyyw_Add_Yth", "param " EVENT_FIELDS " lzqkvglbh | param " EVENT_FIELDS " l_ghsl l_tzlx lzqkvglbh",
     ""},
    {"Lccpqyyw_Edit_Yth", "param id " EVENT_FIELDS " | param id " EVENT_FIELDS " l_ghsl l_tzlx", ""},
    {"Stock_Info_Item", "param ItemID | Param ItemID", "vc_zqdm vc_zqjc vc_jsbz l_sclb"},
    {"GetHblccp", "Param zqlb zqlbmx3", "l_zqnm vc_zqmc"},
    {"Check_Ztmb", "param FundID type", ""},
    {"LccpSyfpdx_List_Yth", CONTEXT, LIST},
    {"LccpDqdf_List_Yth", CONTEXT, LIST},
    {"LccpDxDf_Del_Yth", "Params ItemID", ""},
    {"LccpSyfpdx_Item_Yth", TRADE_ITEM,
     "l_ztbh l_zqnm vc_zqdm vc_zqjc d_dzrq d_jsrq d_yerq en_zccb en_zclx l_ghsl vc_bfzh vc_jsbz l_glid "
     "l_id L_LZQKVGLBH"},
    {"LccpDqdf_Item_Yth", TRADE_ITEM,
     "l_ztbh l_zqnm vc_zqdm vc_zqjc d_dzrq d_jsrq d_yerq en_zccb en_zclx l_ghsl vc_bfzh vc_jsbz l_glid "
     "l_id L_LZQKVGLBH"},
    // The split over several account sets sends no shares.
    {"LccpSyfpdx_Add_Yth",
     PAYOUT_HEAD " ywlb jsbz lx jzrq xmtzglbh lzqkvglbh dzrq ghsl | " PAYOUT_HEAD
                 " ywlb jsbz lx jzrq xmtzglbh lzqkvglbh dzrq",
     ""},
    {"LccpSyfpdx_Edit_Yth", PAYOUT_HEAD " id ywlb jsbz lx jzrq xmtzbh xmtzglbh dzrq ghsl", ""},
    {"LccpDqdf_Add_Yth", PAYOUT_HEAD " ywlb jsbz lx jzrq sl xmtzglbh lzqkvglbh dzrq", ""},
    {"LccpDqdf_Edit_Yth", PAYOUT_HEAD " id ywlb jsbz lx jzrq sl xmtzbh xmtzglbh dzrq", ""},
    {"LccpDxDf_zqcc", "Param ztbh rq l_zqnm d_dzje d_lx", "l_ztbh dzje lx"},
    {"LccpDxDf_zqcc_Check", "Param ztbh rq l_zqnm", "vc_name"},

    // ---- project interest rates, loans, leasing ----
    {"XMRate_list", "param id", LIST},
    {"xmll_item", "Param id ksrq", "d_KSRQ EN_LL l_jxts"},
    {"xmll_add", "Param ksrq ll id jxts", ""},
    {"xmll_edit", "Param ksrq ll id jxts", ""},
    {"xmll_del", "param id ksrq", ""},
    {"LoansFf_List_Yth", "Param ztbh lzqkvglbh ywlb begin end", LIST},
    {"LoanInterestCome_List", "Param glid", LIST},
    {"LoansFF_Del", "Param id", ""},
    {"XMTZ_GetYWDM", "Param ywlb", "ywdm newywdm"},
    {"Get_lsbh", "Param ztbh ywlb tzlx", "lsbh"},
    {"copy_xmll", "param fromid toid", ""},
    {"Get_xmllcount", "param id", "C"},
    {"del_xmll", "param id", ""},
    // Every kind's load (kindReads), and the header a detail row shows of its contract.
    {"LoansFF_Item", "Param id",
     PROJECT_ITEM_READS " L_GXCL L_DQRJX en_yhs l_tzxz L_TZLX VC_DSBH en_fxll VC_JYDSBH EN_DQJE VC_PJBH"},
    {"LoansFFDK_Add_Yth",
     LOAN_HEAD " jkhth tzyt kmxflb bfzh dqrjx gxcl yhs lsbh txhy lx lzqkvglbh " LOAN_SHARES, ""},
    {"LoansFFDK_Edit_Yth", LOAN_HEAD " jkhth tzyt kmxflb gxcl bfzh dqrjx yhs lsbh txhy lx " LOAN_SHARES, ""},
    {"LoansFFWTDK_Add_Yth",
     LOAN_HEAD " jkhth tzyt kmxflb bfzh dqrjx gxcl lsbh txhy lx lzqkvglbh " LOAN_SHARES, ""},
    {"LoansFFWTDK_Edit_Yth", LOAN_HEAD " jkhth tzyt kmxflb bfzh dqrjx gxcl lsbh txhy lx " LOAN_SHARES, ""},
    {"LoansFFXD_Add_Yth", LOAN_HEAD " jkhth tzyt kmxflb bfzh lsbh tzxz tzlx txhy lx lzqkvglbh " LOAN_SHARES,
     ""},
    {"LoansFFXD_Edit_Yth", LOAN_HEAD " jkhth tzyt kmxflb bfzh lsbh tzxz tzlx txhy lx " LOAN_SHARES, ""},
    {"LoansFFZQ_Add_Yth", LOAN_HEAD " tzyt kmxflb bfzh lsbh tzxz tzlx txhy lx lzqkvglbh " LOAN_SHARES, ""},
    {"LoansFFZQ_Edit_Yth", LOAN_HEAD " tzyt kmxflb bfzh lsbh tzxz tzlx txhy lx " LOAN_SHARES, ""},
    {"FinancialLeasing_Add_Yth", LEASING_HEAD " " LEASING_TAIL " lzqkvglbh " LOAN_SHARES, ""},
    {"FinancialLeasing_Edit_Yth", LEASING_HEAD " kmxflb " LEASING_TAIL " " LOAN_SHARES, ""},
    {"LoanInterestCome_Item", "Param id",
     "dzrq yhjxrq lxje en_lx en_yjlx en_yhs vc_bfzh l_bfzqlx l_glid l_ztbh d_rq vc_kmxfbm vc_kmxfmc "
     "d_dqrq en_je vc_jkhth vc_dsbh en_dqje vc_ThisPjbh en_ThisDqje"},
    {"GET_XMTZ_LX", "Param a_l_fundid a_l_parentid a_l_id a_l_ywlb a_d_date je", "lx"},
    // A loan's detail row; a leasing detail row; a bill or forfaiting sale or repayment.
    {"LoanInterestCome_Add",
     "Param ztbh rq ywlb je yjlx en_dqje yhjxrq lx yhs glid vc_pjbh en_mrje en_mrdqje bfzh l_bfzqlx | "
     "Param ztbh rq ywlb je en_dqje yhjxrq lx yjlx glid vc_pjbh en_mrje en_mrdqje bfzh yhs | "
     "Param ztbh ywlb rq je lx yjlx yhjxrq glid vc_pjbh en_dqje en_mrje en_mrdqje bfzh yhs l_bfzqlx",
     ""},
    {"LoanInterestCome_Edit",
     "Param id ztbh rq ywlb je en_dqje yhjxr lx yjlx yhs glid vc_pjbh en_mrje en_mrdqje bfzh lsbh l_bfzqlx | "
     "Param id ztbh rq ywlb je en_dqje yhjxr lx yjlx glid vc_pjbh en_mrje en_mrdqje bfzh lsbh yhs | "
     "Param id ztbh ywlb rq yhjxr je lx yjlx jyds glid vc_pjbh en_dqje en_mrje en_mrdqje bfzh lsbh yhs "
     "l_bfzqlx",
     ""},
    {"LoanInterestCome_Del", "Param id", ""},

    // ---- bills, forfaiting, equity investments ----
    {"Mdpj_list_yth", "Param ztbh lzqkvglbh begin end", LIST},
    {"Mdfft_list_Yth", "Param ztbh lzqkvglbh begin end", LIST},
    {"Mdpj_Item", "Param id",
     "L_ZTBH VC_KMXFBM VC_KMXFMC VC_PJBH VC_JKHTH D_RQ VC_DSBH EN_JE EN_DQJE D_KSRQ D_DQRQ L_FXFS EN_FY "
     "L_TXHY l_tzxz L_TZLX VC_JYDSBH VC_TZYT VC_BFZH vc_lsbh EN_LX L_LZQKVGLBH L_SFJTZZS en_lxsrjtbl "
     "en_Jcsrjtbl"},
    {"Mdpj_Add_Yth", BILL_HEAD " TZLX " BILL_TAIL " EN_LX lzqkvglbh " LOAN_SHARES, ""},
    {"Mdfft_Add_Yth", BILL_HEAD " EN_LX TZLX " BILL_TAIL " lzqkvglbh " LOAN_SHARES, ""},
    // A bill's edit, and a forfaiting claim's with its interest moved up.
    {"Mdpj_Edit_Yth",
     BILL_HEAD " TZLX " BILL_TAIL " EN_LX " LOAN_SHARES " | " BILL_HEAD " EN_LX TZLX " BILL_TAIL
               " " LOAN_SHARES,
     ""},
    {"EquityInvestment_list_Yth", "Param ztbh lzqkvglbh ywlb begin end", LIST},
    {"InvestmentBack_list", "Param glid", LIST},
    {"EquityInvestment_GetTzxz", "Param id", "l_tzxz"},
    // The buy's load, the master a follow-up shows, the follow-up row itself, and the buy record a
    // movement of its underlying assets shows.
    {"EquityInvestment_Item", "Param id",
     "L_ZTBH VC_KMXFBM VC_KMXFMC D_RQ L_SL EN_JE EN_FY D_KSRQ L_FXFS D_YHJXR D_DQRQ L_TXHY L_KMXFLBMX "
     "VC_TZYT EN_TZBL l_gqhsff L_TZXZ L_TZLX VC_BFZH vc_lsbh L_LZQKVGLBH L_SFJTZZS en_lxsrjtbl en_Jcsrjtbl "
     "VC_DSBH l_glid EN_LX EN_QTSY l_bfzqlx"},
    {"EquityInvestment_Add_Yth",
     "Param id ywlb xflb ztbh ywdm ywmc rq sl je fy ksrq dqrq yhjxr fxfs kmxflbmx tzyt tzbl gqhsff tzlx "
     "txhy tzxz bfzh lsbh lzqkvglbh " LOAN_SHARES,
     ""},
    {"EquityInvestment_Edit_Yth",
     "Param id ztbh ywdm ywmc rq sl je fy ksrq dqrq yhjxr fxfs kmxflbmx tzyt tzbl gqhsff tzlx txhy tzxz "
     "bfzh lsbh " LOAN_SHARES,
     ""},
    {"InvestmentBack_Add", "Param glid ywlb rq jxr sl je lx qtsy tzbl bfzh l_bfzqlx", ""},
    {"InvestmentBack_Edit", "Param id rq d_jxr sl je lx qtsy tzbl bfzh lsbh l_bfzqlx", ""},
    {"UnderlyingAssets_ListOne", "Param glid ztbh rq zqnm lb",
     "l_ztbh l_mainid d_rq D_XSJJRQ L_SL l_lb l_zqnm en_cb"},
    {"UnderlyingAssets_Add", "Param glid rq XSJJRQ sl lb zqnm zqdm cb ztbh", ""},
    {"UnderlyingAssets_Edit",
     "Param glid dqGet XSJJRQGet slGet lbGet zqnmGet zqdmGet cbGet ztbh rq XSJJRQ sl lb zqnm zqdm cb", ""},
};

// What each contract kind's dialog loads from its item method, in the order its form reads them.
#define LOAN_READS                                                                                           \
    "l_ztbh VC_KMXFBM VC_KMXFMC D_RQ EN_JE D_KSRQ EN_LX D_DQRQ L_FXFS D_YHJXR EN_FY VC_JKHTH VC_TZYT "       \
    "L_GXCL VC_BFZH L_DQRJX L_TXHY"
// The argument must be a string literal, since it is joined with the literals on either side. Kind
// 2120 passes VC_JKHTH; kind 2150 passes an empty one, which leaves two spaces in a row between
// EN_FY and VC_TZYT. Whoever splits the text must therefore skip empty words.
#define PURCHASE_READS(agreement)                                                                            \
    "l_ztbh VC_KMXFBM VC_KMXFMC D_RQ EN_JE D_KSRQ D_DQRQ L_FXFS D_YHJXR EN_FY " agreement                    \
    " VC_TZYT l_tzxz L_TZLX"
// Closes the fields of every kind below except the three subscription payment kinds. LoansFF_Item,
// Mdpj_Item and EquityInvestment_Item spell the same three names out in their rows above, so a
// change here has to be made there as well, or the new field would be reported when a dialog reads
// it.
#define SHARES_READS "L_SFJTZZS en_lxsrjtbl en_Jcsrjtbl"
// Serves kinds 2140 and 2160, which load through the same method. The names are exactly those of
// the Mdpj_Item row above, where they are written out a second time; a field added to one place
// only would leave the two tables in disagreement.
#define BILL_READS                                                                                           \
    "L_ZTBH VC_KMXFBM VC_KMXFMC VC_PJBH VC_JKHTH D_RQ VC_DSBH EN_JE EN_DQJE D_KSRQ D_DQRQ L_FXFS EN_FY "     \
    "L_TXHY l_tzxz L_TZLX VC_JYDSBH VC_TZYT VC_BFZH vc_lsbh EN_LX L_LZQKVGLBH " SHARES_READS
// Shared by the six equity kinds. The EquityInvestment_Item row names these fields and five more,
// VC_DSBH, l_glid, EN_LX, EN_QTSY and l_bfzqlx, because follow-up rows are loaded through the same
// method and read those too. The five are left out here, as this table describes only the
// contract's own dialog.
#define EQUITY_READS                                                                                         \
    "L_ZTBH VC_KMXFBM VC_KMXFMC D_RQ L_SL EN_JE EN_FY D_KSRQ L_FXFS D_YHJXR D_DQRQ L_TXHY L_KMXFLBMX "       \
    "VC_TZYT EN_TZBL l_gqhsff L_TZXZ L_TZLX VC_BFZH vc_lsbh L_LZQKVGLBH " SHARES_READS

// The eleven fields that the payment and both refunds have in common. Kind 1913 adds vc_jyds,
// which brings it to the twelve of the method's row. The lookup check would let a refund read
// vc_jyds as well, since it goes by the row; only this table tells the kinds apart.
#define PAYMENT_READS                                                                                        \
    "l_ztbh d_cjrq l_zqnm en_cjje en_cjfy en_qsje vc_bfzh vc_jsbz vc_zqjc vc_zqdm L_LZQKVGLBH"

// What each kind's dialog loads from its item method when it opens a record, where one method
// serves several kinds: the subscription payment and the two refunds, the project contracts.
const KindReads kinds[] = {
    {"LccpRgsqjk_Rgfk_Item_Yth", "1913", PAYMENT_READS " vc_jyds"},
    {"LccpRgsqjk_Rgfk_Item_Yth", "1936", PAYMENT_READS}, // a refund names no counterparty
    {"LccpRgsqjk_Rgfk_Item_Yth", "1912", PAYMENT_READS},
    {"LoansFF_Item", "2110", LOAN_READS " en_yhs vc_lsbh L_LZQKVGLBH " SHARES_READS},
    {"LoansFF_Item", "2130", LOAN_READS " vc_lsbh L_LZQKVGLBH " SHARES_READS},
    {"LoansFF_Item", "2120",
     PURCHASE_READS("VC_JKHTH") " VC_BFZH vc_lsbh L_TXHY EN_LX L_LZQKVGLBH " SHARES_READS},
    {"LoansFF_Item", "2150", PURCHASE_READS("") " VC_BFZH vc_lsbh L_TXHY EN_LX L_LZQKVGLBH " SHARES_READS},
    {"LoansFF_Item", "2280",
     "l_ztbh VC_DSBH VC_KMXFBM VC_KMXFMC D_RQ EN_JE D_KSRQ D_DQRQ L_FXFS en_fxll D_YHJXR L_TXHY VC_JKHTH "
     "VC_TZYT VC_JYDSBH EN_DQJE VC_BFZH vc_lsbh EN_LX L_LZQKVGLBH " SHARES_READS},
    {"Mdpj_Item", "2140", BILL_READS},
    {"Mdpj_Item", "2160", BILL_READS},
    {"EquityInvestment_Item", "2200", EQUITY_READS},
    {"EquityInvestment_Item", "2220", EQUITY_READS},
    {"EquityInvestment_Item", "2240", EQUITY_READS},
    {"EquityInvestment_Item", "2260", EQUITY_READS},
    {"EquityInvestment_Item", "2270", EQUITY_READS},
    {"EquityInvestment_Item", "2300", EQUITY_READS},
};

} // namespace

// The view points into a constant array that lives as long as the program, so callers may keep it,
// or the address of a row, without copying. The parsed table of the call check relies on this.
std::span<const CallRow> callTable() {
    return calls;
}

// Finds a row by comparing names from the top, which is enough for a table of this size. The
// comparison is exact and sensitive to case, so TASgsh_Del does not find TASgsh_Del_Yth. The
// argument must be a real string and not null, because strcmp reads it at once.
const CallRow* callRow(const char* method) {
    for (const CallRow& row : calls)
        if (std::strcmp(row.method, method) == 0) return &row;
    // An unknown method is an ordinary answer, so the caller has to test for null before using the
    // row.
    return nullptr;
}

// A method can stand in several entries, five for LoansFF_Item alone, so a caller has to match
// both the method and the kind; the method by itself would give the first kind's fields. Methods
// that serve a single kind are not listed, and for them the row of the table of calls says what is
// read.
std::span<const KindReads> kindReads() {
    return kinds;
}

} // namespace tdc::test
