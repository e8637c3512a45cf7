/*
 * Writes test rows to a DBF file through shapelib: a fixed set of text columns is declared first,
 * then each cell, re-encoded from UTF-8 to GBK bytes, goes into the column of the same index.
 */
#include "support/flow_file.h"

#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <shapefil.h>

namespace tdc::test {

void writeFlowFile(const QString& path, const std::vector<FlowRow>& rows) {
    const std::pair<const char*, int> columns[] = {{"LSBH", 20},   {"CPDM", 10},  {"FSRQ", 8},
                                                   {"LSLB", 2},    {"FSJE", 20},  {"FSFE", 20},
                                                   {"YJBCJE", 20}, {"GLLSBH", 20}};
    // shapelib names what it writes in lower case; the channel's files end in .DBF.
    const QString written = path.left(path.size() - 4) + QStringLiteral(".dbf");
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(written).constData(), "CP936");
    ASSERT_NE(dbf, nullptr) << path.toStdString();
    for (const auto& [name, width] : columns)
        DBFAddField(dbf, name, FTString, width, 0);
    QStringEncoder gbk("GB18030");
    // Widths count encoded bytes, not characters: a common Chinese character takes two, so LSLB
    // (width 2) holds one, and shapelib cuts longer text.
    for (int row = 0; row < int(rows.size()); ++row)
        for (int column = 0; column < int(rows[size_t(row)].size()); ++column)
            DBFWriteStringAttribute(
                dbf, row, column,
                QByteArray(gbk.encode(QString::fromUtf8(rows[size_t(row)][size_t(column)]))).constData());
    // Closing flushes the header and the last record, so it must come before the rename.
    DBFClose(dbf);
    if (written != path) {
        QFile::remove(path);
        ASSERT_TRUE(QFile::rename(written, path));
    }
}

} // namespace tdc::test
