/*
 * Checks the wait form both as a scoped object and through the free functions that share one
 * current form, watching Qt's application-wide override cursor for leftovers.
 */
#include "platform/wait_form.h"

#include "support/printers.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {
bool waitCursor() {
    // Null when no override is set, so test it before reading the shape.
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}
} // namespace

TEST(WaitForm, ShowsAtOnceWithTheHourGlassAndTidiesUp) {
    {
        tdc::WaitForm wait(QStringLiteral("正在导入……"));
        EXPECT_TRUE(wait.isVisible());
        EXPECT_TRUE(waitCursor());
        wait.setText(QStringLiteral("正在导入第 2 个文件……"));
        EXPECT_EQ(wait.text(), QStringLiteral("正在导入第 2 个文件……"));
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    tdc::showWaitForm(QStringLiteral("正在查询……"));
    // Qt stacks override cursors: a second push here would survive the close.
    tdc::showWaitForm(QStringLiteral("正在汇总……"));
    ASSERT_NE(tdc::currentWaitForm(), nullptr);
    EXPECT_EQ(tdc::currentWaitForm()->text(), QStringLiteral("正在汇总……"));
    tdc::closeWaitForm();
    // Closing with no form open must do nothing.
    tdc::closeWaitForm();
    EXPECT_EQ(tdc::currentWaitForm(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one form, one cursor to restore";
}

TEST(WaitForm, OutlivesTheWindowItCovers) {
    auto* dialog = new QWidget;
    dialog->show();
    tdc::showWaitForm(QStringLiteral("正在保存……"));
    // A form parented to this widget would be deleted with it.
    delete dialog;
    ASSERT_NE(tdc::currentWaitForm(), nullptr);
    tdc::closeWaitForm();
}
