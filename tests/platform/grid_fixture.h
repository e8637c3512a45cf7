#pragma once
// A small channel-product list for the grid, export and print tests: codes with leading zeros,
// account sets shown through their captions, amounts, rates and dates.

#include "platform/data_grid.h"

#include "support/printers.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace grid_test {

inline tdc::Decimal dec(const char* text) {
    return *tdc::Decimal::parse(QString::fromUtf8(text));
}

struct Row {
    const char* code;
    int account;
    const char* amount; // nullptr for an empty amount
    QDate date;
};

inline tdc::RecordSetPtr productRecords(const std::vector<Row>& rows) {
    using tdc::FieldType;
    auto records = std::make_shared<tdc::RecordSet>(std::vector<tdc::Field>{
        {"VC_JJDM", FieldType::Text, 0},
        {"L_ZTBH", FieldType::Integer, 0},
        {"EN_SGJE", FieldType::Decimal, 2},
        {"D_RQ", FieldType::Date, 0},
        {"EN_LL", FieldType::Decimal, 6},
        {"L_ID", FieldType::Integer, 0},
    });
    int id = 1;
    for (const Row& row : rows) {
        const int r = records->appendRow();
        records->setValue(r, 0, tdc::Value(row.code));
        records->setValue(r, 1, tdc::Value(row.account));
        if (row.amount) records->setValue(r, 2, tdc::Value(dec(row.amount)));
        records->setValue(r, 3, tdc::Value(row.date));
        records->setValue(r, 4, tdc::Value(dec("3.25")));
        records->setValue(r, 5, tdc::Value(id++));
    }
    return records;
}

inline std::vector<Row> sampleRows() {
    return {
        {"000123", 1, "1234567.89", QDate(2026, 3, 31)},
        {"010001", 2, "-500.5", QDate(2025, 12, 1)},
        {"A0007", 9, nullptr, QDate(2026, 1, 15)},
        {"000002", 1, "0.01", QDate(2024, 2, 29)},
    };
}

// The grid as a TA list frame sets it up: key captions for the account set, amounts with the
// data set's format, a hidden id.
class GridTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!qApp) {
            static int argc = 1;
            static char name[] = "platform_tests";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }

    void SetUp() override {
        dataSet.setRecordSet(productRecords(sampleRows()));
        dataSet.setDisplayFormat(u"EN_SGJE", QStringLiteral("#,##0.00"));
        grid.addColumn("L_ID", "ID", 40)->setVisible(false);
        grid.addColumn("VC_JJDM", "基金代码", 77);
        tdc::GridColumn* account = grid.addColumn("L_ZTBH", "账套", 112);
        account->setKeyList({"1", "2"}, {"一号账套", "二号账套"});
        grid.addColumn("EN_SGJE", "申购金额", 119);
        grid.addColumn("D_RQ", "销售日期", 87)->setAlignment(Qt::AlignHCenter);
        grid.addColumn("EN_LL", "利率", 80)->setDisplayFormat(QStringLiteral(",0.0###%;-,0.0###%"));
        grid.setDataSet(&dataSet);
        grid.resize(700, 300);
    }

    int columnOf(const char* field) { return grid.indexOf(grid.findColumn(QString::fromUtf8(field))); }

    tdc::DataSet dataSet;
    tdc::DataGrid grid;
};

} // namespace grid_test
