#pragma once
// A project leaf under the main form's context: account set 1 of the demo, no main-flow filter,
// every right, the dates from the first of a month to the year's end; the frames live in an
// owner of their own.

#include "common/frame_context.h"
#include "support/module_fixture.h"

#include <QWidget>
#include <memory>

namespace tdc::test {

class ProjectTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        setContext(QStringLiteral("1"), 0, 15);
        owner_ = std::make_unique<QWidget>();
    }
    void TearDown() override {
        owner_.reset();
        ModuleTest::TearDown();
    }
    static void setContext(const QString& ztbh, int flow, int grants, QDate begin = QDate(2026, 11, 1)) {
        MainFormContext& context = mainFormContext();
        context.CurZtbh = ztbh;
        context.CurBeginDate = begin;
        context.CurEndDate = QDate(2026, 12, 31);
        context.CurMainFlowID = flow;
        context.CurGrantFlags = grants;
    }
    static bool sends(const Call& call, const char* attribute) {
        return call.params.contains(QString::fromUtf8(attribute));
    }
    std::unique_ptr<QWidget> owner_;
};

} // namespace tdc::test
