#pragma once
// Holds every call a module test makes to the table of the module's calls (call_table.h): an
// unknown method, another element, other attributes or another order, or a reply field read that
// the method's row does not name fails the test that made it. Link call_check.cpp into the test
// program; it installs itself before the first test.

#include <QString>
#include <QStringList>

namespace tdc::test {

// The check of one call's parameter text against the method's row: empty when it agrees, else
// what differs.
QString callDeparture(const QString& method, const QByteArray& utf8Params);

// While one lives, the calls made are the test's own (reading what a screen stored, seeding a
// record), not the module's, and are not held to the table.
class TestsOwnCall {
public:
    TestsOwnCall();
    ~TestsOwnCall();
    TestsOwnCall(const TestsOwnCall&) = delete;
    TestsOwnCall& operator=(const TestsOwnCall&) = delete;
};

// The reply fields read by name from the replies of `method` since the last `clearFieldsRead`,
// upper-cased, in the order first read.
QStringList fieldsRead(const QString& method);
void clearFieldsRead();

} // namespace tdc::test
