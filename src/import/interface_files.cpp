/*
 * Describes the six interface files as constant tables and holds the functions that interpret
 * them. A row travels as a map from column name to text: checkRow runs the file's steps over it,
 * addItem turns it into an Item element, and methodOf picks the gateway method once the rows are
 * through. importHelpText builds the operator's help from the same column tables, so a column
 * added there shows up in both reading and help. The functions keep no state between calls;
 * whatever depends on the host or on the first row comes in as an argument.
 */
#include "import/interface_files.h"

#include <cmath>

namespace tdc {

namespace {

using enum RowCheck::Kind;

// These flags feed only the help text. checkRow does not read them, so what a row must really hold
// is decided by the check tables, and changing a flag changes no check.
const char* const Required_ = "必填";
const char* const Optional_ = "非必填";
// Shared by the Required steps. Like the other messages it starts with 行, because the caller puts
// 第 and the row number before it.
const char* const MissingValue = "行数据必填项为空！";

// ---- file 1: capital participation, exits and income extraction ----

const FileColumn flowColumns[] = {
    {"LSBH", "流水编号", "12345", Required_},
    {"CPDM", "产品代码", "123456", Required_},
    {"FSRQ", "发生日期", "YYYYMMDD", Required_},
    {"LSLB", "流水类别", "SG", Required_},
    {"FSJE", "发生金额", "1234567.31", Required_},
    {"FSFE", "发生份额", "1234567.31", Required_},
    {"YJBCJE", "业绩报酬金额", "1234567.31", Required_},
    {"GLLSBH", "关联流水编号", "12346", Required_},
};

// LSLB is tested first, so the conditional steps below meet only SG, SH or FH. An empty number
// fails its Number step as a format error before Required is reached: an SG row without FSFE is
// reported as badly formatted, while one without CPDM gets the missing-value text. FSFE is tested
// for SG and SH but not for FH.
const RowCheck flowChecks[] = {
    {Code, {"LSLB"}, {"SG", "SH", "FH"}, "行流水类别格式非法！"},
    {Number, {"LSBH", "FSJE"}},
    {Whole, {"FSRQ"}},
    {Length8, {"FSRQ"}, {}, "行日期格式非法！"},
    {Number, {"FSFE"}, {}, "", "LSLB", "SG"},
    {Required, {"LSBH", "CPDM", "FSRQ", "LSLB", "FSJE", "FSFE"}, {}, MissingValue, "LSLB", "SG"},
    {Number, {"YJBCJE", "FSFE", "GLLSBH"}, {}, "", "LSLB", "SH"},
    {Required,
     {"LSBH", "CPDM", "FSRQ", "LSLB", "FSJE", "FSFE", "YJBCJE", "GLLSBH"},
     {},
     MissingValue,
     "LSLB",
     "SH"},
    {Number, {"YJBCJE", "GLLSBH"}, {}, "", "LSLB", "FH"},
    {Required, {"LSBH", "CPDM", "FSRQ", "LSLB", "FSJE", "YJBCJE", "GLLSBH"}, {}, MissingValue, "LSLB", "FH"},
};

// The left name is the attribute sent, the right one the column read. All eight columns go out for
// every kind of flow, so an SG row also sends its YJBCJE and GLLSBH, which no step has tested for
// that kind.
const ItemAttribute flowItem[] = {
    {"lsbh", "LSBH"}, {"cpdm", "CPDM"}, {"fsrq", "FSRQ"},     {"fsje", "FSJE"},
    {"fsfe", "FSFE"}, {"lslb", "LSLB"}, {"yjbcje", "YJBCJE"}, {"gllsbh", "GLLSBH"},
};

// ---- file 2: fee information ----

const FileColumn feeColumns[] = {
    {"LSBH", "流水编号", "12345", Required_},
    {"CPDM", "产品代码", "123456", Required_},
    {"FYLB", "费用类别", "GLF", Required_},
    {"KSRQ", "费用提取开始日期", "YYYYMMDD", Required_},
    {"JSRQ", "费用提取结束日期", "YYYYMMDD", Optional_},
    {"JFYJ", "计费依据", "1", Required_},
    {"FL", "费率", "0.05", Required_},
    {"NJXTS", "年计息天数", "360", Required_},
    {"GLLSBH", "关联流水编号", "12346", Required_},
    {"SFJT", "是否计提", "1", Required_},
};

// The date steps have to stay ahead of NotAfter, which compares the texts as whole numbers and
// relies on both being readable. KSRQ 20170221 with JSRQ 20170220 is refused, equal dates pass,
// and an empty JSRQ passes as an open end.
const RowCheck feeChecks[] = {
    {Whole, {"KSRQ"}},
    {Number, {"GLLSBH"}},
    {Whole, {"NJXTS"}},
    {Number, {"FL"}},
    {Length8, {"KSRQ"}, {}, "行开始日期格式非法！"},
    {OptionalDate, {"JSRQ"}, {}, "行结束日期格式非法！"},
    {NotAfter, {"KSRQ", "JSRQ"}, {}, "行开始日期大于结束日期！"},
    {Code, {"FYLB"}, {"GLF", "TGF", "TZGWF", "XSFWF"}, "行费用类别格式非法！"},
    {Required, {"LSBH", "CPDM", "FYLB", "KSRQ", "JFYJ", "FL", "NJXTS", "GLLSBH", "SFJT"}, {}, MissingValue},
    // The whole file goes to one method, accruals or not: a file that mixes them is refused
    // rather than stored as one kind.
    {SameAsFirst, {"SFJT"}, {}, "行是否计提与前面各行不一致！"},
};

// SFJT is not sent as an attribute: it takes effect through methodOf, which chooses the gateway
// method from it.
const ItemAttribute feeItem[] = {
    {"cpdm", "CPDM"}, {"fylb", "FYLB"}, {"ksrq", "KSRQ"},   {"jsrq", "JSRQ"},
    {"jfyj", "JFYJ"}, {"fl", "FL"},     {"njxts", "NJXTS"}, {"gllsbh", "GLLSBH"},
};

// ---- file 3: wealth-product trades ----

const FileColumn tradeColumns[] = {
    {"LSBH", "流水编号", "12345", Required_},      {"GLLSBH", "关联流水编号", "12346", Required_},
    {"CPDM", "产品代码", "123456", Required_},     {"JYRQ", "交易日期", "YYYYMMDD", Required_},
    {"YWLB", "业务类别", "1901", Required_},       {"ZQDM", "证券代码", "080024", Required_},
    {"CJJE", "成交金额", "1234567.31", Required_}, {"CJSL", "成交数量", "1234567.31", Required_},
    {"JYFY", "交易费用", "123.11", Required_},
};

// YWLB is compared as text, so 01901 is refused although it is the same number as 1901. The four
// Number columns must be filled as well, since an empty text is no number.
const RowCheck tradeChecks[] = {
    {Code,
     {"YWLB"},
     {"1901", "1902", "1903", "1904", "1907", "1912", "1913", "1915", "1936"},
     "行业务类别格式非法！"},
    {Number, {"GLLSBH", "CJJE", "CJSL", "JYFY"}},
    {Whole, {"JYRQ"}},
    {Length8, {"JYRQ"}, {}, "行交易日期格式非法！"},
    {Required, {"GLLSBH", "CPDM", "JYRQ", "YWLB", "ZQDM", "CJJE", "CJSL", "JYFY"}, {}, MissingValue},
};

const ItemAttribute tradeItem[] = {
    {"GLLSBH", "GLLSBH"}, {"CPDM", "CPDM"}, {"JYRQ", "JYRQ"}, {"YWLB", "YWLB"},
    {"ZQDM", "ZQDM"},     {"CJJE", "CJJE"}, {"CJSL", "CJSL"}, {"JYFY", "JYFY"},
};

// ---- file 4: project contracts and their flows ----

const FileColumn projectColumns[] = {
    {"GLLSBH", "关联流水编号", "12346", Required_},
    {"CPDM", "产品代码", "123456", Required_},
    {"HTID", "合同ID", "123", Required_},
    {"HTBH", "合同编号", "12376", Required_},
    {"HTMC", "合同名称", "文本", Required_},
    {"JYRQ", "交易日期", "YYYYMMDD", Required_},
    {"HTLB", "合同类别", "1", Required_},
    {"YWLB", "业务类别", "CJQR", Required_},
    {"QXR", "起息日", "YYYYMMDD", Required_},
    {"DQR", "到期日", "YYYYMMDD", Optional_},
    {"SCJXR", "首次结息日", "YYYYMMDD", Required_},
    {"CKJE", "出款金额", "1234567.31", Required_},
    {"DQFKJE", "到期返款金额", "1234567.31", Required_},
    {"FY", "费用", "123.11", Required_},
    {"FXFS", "付息方式", "5", Required_},
    {"TZXZ", "投资性质", "0", Required_},
    {"TZLX", "投资类型", "4", Required_},
    {"GQLB", "股权类别", "1", Required_},
    {"QTSYQ", "其他收益权", "1", Required_},
    {"HKBJ", "回款本金", "1234567.31", Required_},
    {"HKLX", "回款利息", "1234567.31", Required_},
    {"JXR", "结息日", "YYYYMMDD", Required_},
    {"TXHY", "投向行业", "1", Required_},
};

// An optional step does not by itself make a column optional. An empty TZXZ passes its
// OptionalCode step and is then refused by Required at the end, whereas an empty GQLB, TZLX or QXR
// passes altogether. HKBJ, HKLX, QTSYQ and TXHY are not in the Required list, yet an empty one
// fails its Number or Code step.
const RowCheck projectChecks[] = {
    {Number, {"GLLSBH", "HTID"}},
    {Whole, {"JYRQ"}},
    {Length8, {"JYRQ"}, {}, "行交易日期格式非法！"},
    {Code, {"HTLB"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A"}, "行合同类别格式非法！"},
    {Code, {"YWLB"}, {"CJQR", "DF", "TQDF", "JY", "DX", "FBFX"}, "行业务类别格式非法！"},
    {OptionalDate, {"QXR"}, {}, "行起息日格式非法！"},
    {OptionalDate, {"DQR"}, {}, "行到期日格式非法！"},
    {OptionalDate, {"SCJXR"}, {}, "行首次结息日格式非法！"},
    {Number, {"CKJE", "DQFKJE", "FY"}},
    {Code, {"FXFS"}, {"0", "1", "2", "3", "4", "5"}, "行付息方式格式非法！"},
    {OptionalCode, {"TZXZ"}, {"0", "1"}, "行投资性质格式非法！"},
    {HostCode, {"TZLX"}, {}, "行投资类型格式非法！"},
    {OptionalCode, {"GQLB"}, {"1", "2"}, "行股权类别格式非法！"},
    {Code, {"QTSYQ"}, {"0", "1", "2", "3", "9"}, "行其他收益权类别格式非法！"},
    {Number, {"HKBJ", "HKLX"}},
    {OptionalDate, {"JXR"}, {}, "行结息日格式非法！"},
    {Code, {"TXHY"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "行投向行业格式非法！"},
    {Required,
     {"GLLSBH", "CPDM", "HTID", "HTBH", "HTMC", "JYRQ", "HTLB", "YWLB", "CKJE", "DQFKJE", "FY", "FXFS",
      "TZXZ"},
     {},
     MissingValue},
};

// TZLX is the one mapped column. Its check runs on the code as read, and addItem translates it
// only afterwards, so the host's accepted codes must be given in the channel's numbering.
const ItemAttribute projectItem[] = {
    {"GLLSBH", "GLLSBH"},
    {"CPDM", "CPDM"},
    {"HTID", "HTID"},
    {"HTBH", "HTBH"},
    {"HTMC", "HTMC"},
    {"JYRQ", "JYRQ"},
    {"HTLB", "HTLB"},
    {"YWLB", "YWLB"},
    {"QXR", "QXR"},
    {"DQR", "DQR"},
    {"SCJXR", "SCJXR"},
    {"CKJE", "CKJE"},
    {"DQFKJE", "DQFKJE"},
    {"FY", "FY"},
    {"FXFS", "FXFS"},
    {"TZXZ", "TZXZ"},
    {"TZLX", "TZLX", nullptr, true},
    {"GQLB", "GQLB"},
    {"QTSYQ", "QTSYQ"},
    {"HKBJ", "HKBJ"},
    {"HKLX", "HKLX"},
    {"JXR", "JXR"},
    {"TXHY", "TXHY"},
};

// ---- file 5: project interest rates ----

const FileColumn rateColumns[] = {
    {"RQ", "日期", "YYYYMMDD", Required_},     {"CPDM", "产品代码", "123456", Required_},
    {"HTBH", "合同编号", "文本", Required_},   {"QXR", "起息日", "YYYYMMDD", Required_},
    {"DQR", "到期日", "YYYYMMDD", Optional_},  {"LL", "利率", "0.05", Required_},
    {"NJXTS", "年计息天数", "360", Required_},
};

// Whole alone would accept a short text such as 2017 as a date, so Length8 follows for RQ and QXR.
// NJXTS is a count of days and gets no length test. NotAfter comes once both of its dates are
// known to be readable.
const RowCheck rateChecks[] = {
    {Number, {"LL"}},
    {Whole, {"NJXTS", "RQ", "QXR"}},
    {Length8, {"RQ", "QXR"}, {}, "行日期格式非法！"},
    {OptionalDate, {"DQR"}, {}, "行到期日期格式非法！"},
    {NotAfter, {"QXR", "DQR"}, {}, "行起息日大于到期日！"},
    {Required, {"RQ", "CPDM", "HTBH", "QXR", "LL", "NJXTS"}, {}, MissingValue},
};

const ItemAttribute rateItem[] = {
    {"RQ", "RQ"},   {"CPDM", "CPDM"}, {"HTBH", "HTBH"},   {"QXR", "QXR"},
    {"DQR", "DQR"}, {"LL", "LL"},     {"NJXTS", "NJXTS"},
};

// ---- file 6: direct receipts and payments, a workbook ----

const FileColumn cashColumns[] = {
    {"ZTBH", "账套编号", "2031", ""},       {"PZRQ", "凭证日期", "20170221", Required_},
    {"SFLB", "收付类别", "140", Required_}, {"JE", "金额", "1000.23", Required_},
    {"CPDM", "产品代码", "123456", ""},     {"GLLSBH", "关联流水编号", "186330", Required_},
};

// Serves both an empty date and one of the wrong length, which is why the wording names both
// cases.
const char* const cashDate = "行日期为空或格式非法！";
// Required for PZRQ stands before Whole on purpose: an empty date would otherwise fail as a whole
// number and show the general format error instead of the date message. ZTBH and CPDM may each be
// empty, but not both in one row.
const RowCheck cashChecks[] = {
    {Required, {"PZRQ"}, {}, cashDate},
    {Whole, {"PZRQ"}},
    {Length8, {"PZRQ"}, {}, cashDate},
    {AnyOf, {"ZTBH", "CPDM"}, {}, "行数据账套编号和产品代码不可都为空！"},
    {Required, {"PZRQ", "SFLB", "JE", "GLLSBH"}, {}, MissingValue},
};

// Every row is a direct fund receipt or payment (business type 3110).
const ItemAttribute cashItem[] = {
    {"fundid", "ZTBH"}, {"date", "PZRQ"},     {"fylb", "SFLB"},
    {"je", "JE"},       {"ywlb", {}, "3110"}, {"lzqkvglbh", "GLLSBH"},
};

// The position must equal number - 1, because interfaceFile indexes with it and importFiles runs
// the files in this order. The values are matched to the struct's fields by position, and
// neighbouring texts have the same type, so the compiler would not notice two of them swapped. The
// three tables of each entry are held as spans and have to outlive it, which the static arrays
// above do.
const InterfaceFile files[] = {
    {1, "资金参与退出收益提取接口", "ZJCYTCSYTQLS_", ".DBF", "资金参与退出收益提取流水", InterfaceFile::Dbf,
     flowColumns, flowChecks, flowItem, InterfaceFile::StoredSubscription,
     "资金参与退出收益提取接口文件不存在！", "读取资金参与退出收益提取接口数据开始，请稍候...",
     "导入资金参与退出收益提取接口数据", "导入资金参与退出收益提取接口数据",
     "导入资金参与退出收益提取接口数据成功", "imp_Tdyth_ZJCYTCSYTQLS"},
    {2, "费用信息接口", "FYXXB_", ".DBF", "费用信息", InterfaceFile::Dbf, feeColumns, feeChecks, feeItem,
     InterfaceFile::NoExtra, "两费费用信息接口文件不存在！", "读取两费费用信息接口数据开始，请稍候...",
     "导入两费费用信息接口数据", "导入两费及预提摊销费用信息接口数据",
     "导入两费及预提摊销费用信息接口数据成功", "imp_Tdyth_YTTX"},
    {3, "理财产品投资流水接口", "LCCPTZLS_", ".DBF", "理财产品投资流水", InterfaceFile::Dbf, tradeColumns,
     tradeChecks, tradeItem, InterfaceFile::NoExtra, "理财产品投资流水接口文件不存在！",
     "读取理财产品投资流水接口数据开始，请稍候...", "导入理财产品投资流水接口数据",
     "导入理财产品投资流水接口数据", "导入理财产品投资流水接口数据成功", "imp_Tdyth_LCCPTZLS"},
    {4, "项目投资流水接口", "XMTZLS_", ".DBF", "项目投资流水", InterfaceFile::Dbf, projectColumns,
     projectChecks, projectItem, InterfaceFile::NoExtra, "项目投资流水接口文件不存在！",
     "读取项目投资流水接口数据开始，请稍候...", "导入项目投资流水接口数据", "导入项目投资流水接口数据",
     "导入项目投资流水接口数据成功", "imp_Tdyth_XMTZLS"},
    {5, "项目投资利率接口", "XMTZLL_", ".DBF", "项目投资利率", InterfaceFile::Dbf, rateColumns, rateChecks,
     rateItem, InterfaceFile::NoExtra, "项目投资利率接口文件不存在！",
     "读取项目投资利率接口数据开始，请稍候...", "导入项目投资利率接口数据", "导入项目投资利率接口数据",
     "导入项目投资利率接口数据成功", "imp_Tdyth_XMTZLL"},
    {6, "资金收付流水接口", "ZJSF_", ".xls", "资金收付", InterfaceFile::Workbook, cashColumns, cashChecks,
     cashItem, InterfaceFile::AccountSetLookup, "资金收付流水接口数据文件不存在！",
     "读取资金收付流水接口数据开始，请稍候...", "导入资金收付数据", "导入资金收付数据",
     "导入资金收付数据成功", "OtherFee_QSKJZ_Import_Yth"},
};

// The channel side numbers investment types its own way; 1 and 8 are our 2, 2 is our 1.
QString mappedInvestmentType(const QString& code) {
    // Must be applied just once to a value, since the results are codes too: 8 becomes 2, and a
    // second pass would turn that into 1. Other texts, the empty one included, go through
    // unchanged.
    if (code == u"1" || code == u"8") return QStringLiteral("2");
    if (code == u"2") return QStringLiteral("1");
    return code;
}

// A column that is not in the row reads as an empty text, so the checks treat it like an empty
// cell, and looking it up does not add it to the row.
QString field(const FileRow& row, const QString& column) {
    return row.value(column);
}

// The message carries no row number, because checkRow does not know it; the importer adds it.
RowVerdict refused(const char* message) {
    return {RowVerdict::Refused, QString::fromUtf8(message)};
}

// Width on a fixed-pitch screen: Chinese characters take two places.
int cellWidth(const QString& text) {
    // The limit lies just below the CJK blocks, so full-width punctuation counts two places as
    // well: 列名：CPDM is 6 + 4 = 10 wide.
    int width = 0;
    for (const QChar c : text)
        width += c.unicode() < 0x2e80 ? 1 : 2;
    return width;
}

// Blanks after the text until it is as wide as `width`.
QString padded(const QString& text, int width, const TextWidth& widthOf) {
    // Adds one blank at a time and measures the whole text again, which also works for
    // proportional fonts, where the result may end slightly past `width`. A text that is already
    // wide enough comes back unchanged. The loop ends only if `widthOf` grows with each blank.
    QString result = text;
    while (widthOf(result) < width)
        result += u' ';
    return result;
}

// Takes off plain blanks only, the character that padded adds.
QString trimmedEnd(QString text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString chineseOrdinal(int n) {
    static const char16_t digits[] = u"零一二三四五六七八九";
    // Works for 0 to 99, as the tens digit is looked up directly. 7 gives 七, 10 gives 十 without a
    // leading 一, 20 gives 二十 without a trailing 零, and 23, the last column of the project file,
    // gives 二十三.
    if (n < 10) return QString(QChar(digits[n]));
    QString text = n >= 20 ? QString(QChar(digits[n / 10])) + u'十' : QStringLiteral("十");
    if (n % 10) text += QChar(digits[n % 10]);
    return text;
}

} // namespace

// The span refers to a static table, so callers may keep it and the references taken from it.
std::span<const InterfaceFile> interfaceFiles() {
    return files;
}

// The number must be 1 to 6; it is not tested here.
const InterfaceFile& interfaceFile(int number) {
    return files[number - 1];
}

// These are codes as they stand in the file, before translation: 8 is accepted here and sent as 2.
QStringList investmentTypeCodes() {
    return {"1", "2", "3", "4", "8", "9"};
}

QStringList forfaitingInvestmentTypeCodes() {
    return {"1", "2", "3", "4"};
}

// An empty text and 360.0 both fail. The range matters for numbers with many digits: 2147483647
// passes and 2147483648 does not, while any date of eight digits fits.
bool isWholeNumber(const QString& text) {
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

bool isDecimalNumber(const QString& text) {
    // Plain decimals, what the files nearly always hold, are told at a glance; anything else is
    // read as a number would be.
    qsizetype i = !text.isEmpty() && (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
    qsizetype digits = 0, points = 0;
    for (qsizetype k = i; k < text.size() && text.size() <= 300; ++k) {
        const char16_t c = text[k].unicode();
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.')
            ++points;
        else
            break;
        if (k == text.size() - 1 && digits > 0 && points <= 1) return true;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

// The steps run in table order and the first one that fails decides the verdict, so moving a step
// changes which message the operator sees for a row with several faults. A row that gets through
// all of them returns the default verdict, Pass.
RowVerdict checkRow(const InterfaceFile& file, const FileRow& row, const CheckContext& context) {
    for (const RowCheck& check : file.checks) {
        // A null `whenColumn` means the step applies to every row. A step with LSLB and SH is
        // skipped for an SG row.
        if (!check.whenColumn.isNull() && field(row, check.whenColumn) != check.whenValue) continue;
        // Code, OptionalCode, HostCode, OptionalDate and SameAsFirst look only at this first
        // column; a further column listed in such a step would go untested. Whole, Number,
        // Length8, Required and AnyOf go through the whole list.
        const QString first = field(row, check.columns.value(0));
        switch (check.kind) {
        case Code:
            // The comparison is exact and case-sensitive: sg is refused where SG is allowed. An
            // empty text is refused too, as no code list holds one.
            if (!check.codes.contains(first)) return refused(check.message);
            break;
        case OptionalCode:
            if (!first.isEmpty() && !check.codes.contains(first)) return refused(check.message);
            break;
        case HostCode:
            if (!first.isEmpty() && !context.hostCodes.contains(first)) return refused(check.message);
            break;
        case Whole:
            // Format errors carry no text of their own; the importer words them with formatError
            // and the row number.
            for (const QString& column : check.columns)
                if (!isWholeNumber(field(row, column))) return {RowVerdict::FormatError, {}};
            break;
        case Number:
            for (const QString& column : check.columns)
                if (!isDecimalNumber(field(row, column))) return {RowVerdict::FormatError, {}};
            break;
        case Length8:
            for (const QString& column : check.columns)
                if (field(row, column).size() != 8) return refused(check.message);
            break;
        case OptionalDate:
            // Leaves the switch only, so the row goes on to its next step.
            if (first.isEmpty()) break;
            if (!isWholeNumber(first)) return {RowVerdict::FormatError, {}};
            if (first.size() != 8) return refused(check.message);
            break;
        case NotAfter: {
            const QString second = field(row, check.columns.value(1));
            // Dates written as yyyymmdd sort like whole numbers, so no calendar is needed. An
            // unreadable text would count as 0 here, hence the format steps earlier in the tables.
            if (!second.isEmpty() && first.toInt() > second.toInt()) return refused(check.message);
            break;
        }
        case Required:
            for (const QString& column : check.columns)
                if (field(row, column).isEmpty()) return refused(check.message);
            break;
        case AnyOf: {
            bool any = false;
            for (const QString& column : check.columns)
                any = any || !field(row, column).isEmpty();
            if (!any) return refused(check.message);
            break;
        }
        case SameAsFirst:
            // Without a first row the step passes, which is the case for row 1. Comparing each
            // later row with row 1 is enough to make all rows equal: if row 1 holds 1 and row 5
            // holds 0, the file ends at row 5.
            if (context.firstRow && field(*context.firstRow, check.columns.value(0)) != first)
                return refused(check.message);
            break;
        }
    }
    return {};
}

void addItem(ItemsXml& items, const InterfaceFile& file, const FileRow& row) {
    // Opens the element that the set calls below fill, so it has to come first.
    items.item();
    for (const ItemAttribute& attribute : file.item) {
        // Tests for null, not for empty: cashItem leaves the column of ywlb null, and each row
        // then sends the constant 3110.
        if (attribute.column.isNull()) {
            items.set(attribute.attribute, QString::fromUtf8(attribute.constant));
            continue;
        }
        const QString value = field(row, attribute.column);
        items.set(attribute.attribute, attribute.mapped ? mappedInvestmentType(value) : value);
    }
}

QString methodOf(const InterfaceFile& file, const FileRow* firstRow) {
    // One row can speak for the file because the SameAsFirst step has made SFJT equal in all rows.
    // A fee file whose first row holds 1 goes to imp_Tdyth_FYXX; any other value, or a file
    // without rows, takes the method in the table.
    if (file.number == 2 && firstRow && firstRow->value(QStringLiteral("SFJT")) == u"1")
        return QStringLiteral("imp_Tdyth_FYXX");
    return QString::fromUtf8(file.method);
}

// Each file's section is built in two passes: the first finds the widest text of every part, the
// second pads the parts to those widths. An empty `measured` falls back to cellWidth.
QString importHelpText(const TextWidth& measured) {
    const TextWidth widthOf = measured ? measured : TextWidth(cellWidth);
    const int gap = 2 * widthOf(QStringLiteral(" "));
    QStringList lines;
    for (const InterfaceFile& file : files) {
        const bool workbook = file.reader == InterfaceFile::Workbook;
        if (!lines.isEmpty()) lines << (file.number == 4 ? QStringLiteral(" ") : QString());
        lines << QString::number(file.number) + (workbook ? QStringLiteral(".") : QStringLiteral(". "))
                     + QString::fromUtf8(file.helpTitle);
        lines << (workbook ? QStringLiteral("  落地文件格式：Excel")
                           : QStringLiteral("  落地文件格式： DBF"));
        // Uses the same fileName as the import, so the help shows the very name that is looked
        // for, such as ZJSF_YYYYMMDD.xls.
        lines << (workbook ? QStringLiteral("  文件名称规范：") : QStringLiteral("  文件名称规范： "))
                     + file.fileName(QStringLiteral("YYYYMMDD"));
        lines << QStringLiteral("  文件列名说明");
        // The project file's labels stand four blanks further in.
        const QString indent = file.number == 4 ? QStringLiteral("    ") : QString();
        // Started afresh for each file, so a long label in one section does not widen the others.
        int labelWidth = 0, nameWidth = 0, exampleWidth = 0, ordinalWidth = 0;
        // The ordinals differ in length and need a width of their own. By cellWidth the first
        // column's part takes 13 places and the twenty-third's 17, so in the project file the
        // first gets four blanks more.
        for (int i = 1; i <= int(file.columns.size()); ++i)
            ordinalWidth = std::max(ordinalWidth, widthOf(QStringLiteral("   第") + chineseOrdinal(i)
                                                          + QStringLiteral("字段：")));
        for (const FileColumn& column : file.columns) {
            labelWidth = std::max(labelWidth, widthOf(indent + QString::fromUtf8(column.label)));
            nameWidth =
                std::max(nameWidth, widthOf(QStringLiteral("列名：") + QString::fromUtf8(column.name)));
            exampleWidth = std::max(exampleWidth,
                                    widthOf(QStringLiteral("格式：  ") + QString::fromUtf8(column.example)));
        }
        int ordinal = 0;
        for (const FileColumn& column : file.columns) {
            // Each part padded on its own, so a measured width never adds up rounding.
            const QString line =
                padded(QStringLiteral("   第") + chineseOrdinal(++ordinal) + QStringLiteral("字段："),
                       ordinalWidth, widthOf)
                + padded(indent + QString::fromUtf8(column.label), labelWidth + gap, widthOf)
                + padded(QStringLiteral("列名：") + QString::fromUtf8(column.name), nameWidth + gap, widthOf)
                + padded(QStringLiteral("格式：  ") + QString::fromUtf8(column.example), exampleWidth + gap,
                         widthOf)
                + QString::fromUtf8(column.flag);
            // Columns with an empty flag, such as ZTBH, would otherwise end in the blanks of the
            // padded example. The three leading blanks are cut off and put back, so the indent
            // stays as it was.
            lines << QStringLiteral("   ") + trimmedEnd(line.mid(3));
        }
        // States for the operator the rule that the AnyOf step in cashChecks enforces; the two
        // have to change together.
        if (workbook) lines << QStringLiteral("   账套编号和产品代码必须有一个不能为空");
    }
    return lines.join(u'\n');
}

} // namespace tdc
