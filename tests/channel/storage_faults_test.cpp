// A full, read-only, locked or damaged database under a dialog: the operator is told which, in a
// sentence, and the dialog stays open with what was typed, so that OK saves it, once, when the
// cause is gone.

#include "channel/ta_dialogs.h"
#include "platform/amount_edit.h"
#include "support/disk_faults.h"
#include "support/module_fixture.h"
#include "support/printers.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <SQLiteCpp/Database.h>
#include <functional>
#include <memory>

using namespace tdc;
using namespace tdc::test;

namespace {

// Runs each test with the simulated disk fault cleared before and after it, and offers ways to
// point the gateway at another file, so that one cause can be put under an open dialog and taken
// away again.
class StorageFaults : public ModuleTest {
protected:
    void SetUp() override {
        setDiskFault(DiskFault::None); // before the gateway opens its file
        ModuleTest::SetUp();
    }
    void TearDown() override {
        // The fault is set through a free function, not a member, so it would outlive a test that
        // stopped early and reach the next one.
        setDiskFault(DiskFault::None);
        ModuleTest::TearDown();
    }
    QString database() const { return folder() + QStringLiteral("/tdcpyth.db"); }
    // Points the gateway at a file; it opens it at the next call.
    static void useDatabase(const QString& file) { qputenv("TDCPYTH_DATABASE", QFile::encodeName(file)); }
    // A copy of the database as it stands, whole in its one file.
    QString copy(const QString& name) {
        // Recent records may still sit in the write-ahead log, and the file copy below takes the
        // main file alone. The checkpoint moves them over and empties the log; the temporary
        // connection closes at the end of the statement.
        SQLite::Database(database().toStdString(), SQLite::OPEN_READWRITE)
            .exec("PRAGMA wal_checkpoint(TRUNCATE)");
        const QString file = folder() + u'/' + name;
        // QFile::copy does not overwrite, so each caller needs a name not yet used in the folder.
        QFile::copy(database(), file);
        return file;
    }
};

TEST_F(StorageFaults, TheOperatorIsToldWhatIsWrongWithTheDatabaseAndKeepsWhatWasTyped) {
    // Declared ahead of the cases because two of their lambdas hold a reference to it.
    std::unique_ptr<SQLite::Database> holder;
    // Undoes both kinds of change at once, since the read-only case sets a fault and also switches
    // files.
    const auto backToTheDatabase = [this] {
        setDiskFault(DiskFault::None);
        useDatabase(database());
    };
    struct Case {
        const char* cause;
        std::function<void()> begin, end;
        QString message; // how the message begins
    };
    const Case cases[] = {
        {"full disk", [] { setDiskFault(DiskFault::Full); }, backToTheDatabase,
         QStringLiteral("数据库已满或磁盘空间不足，未能保存")},
        {"failing disk", [] { setDiskFault(DiskFault::Failing); }, backToTheDatabase,
         QStringLiteral("数据库文件读写失败，请检查磁盘空间和磁盘状态：")},
        {"read-only file",
         [this] {
             // The copy comes before the fault because its checkpoint writes to the database.
             const QString file = copy(QStringLiteral("readonly.db"));
             setDiskFault(DiskFault::ReadOnly);
             useDatabase(file);
         },
         backToTheDatabase, QStringLiteral("数据库为只读，无法保存")},
        // Held for longer than the gateway waits and retries.
        {"locked by another program",
         [this, &holder] {
             holder = std::make_unique<SQLite::Database>(database().toStdString(), SQLite::OPEN_READWRITE);
             // The open exclusive transaction keeps other connections from writing. Resetting
             // holder closes its connection, which rolls the transaction back and frees the lock.
             holder->exec("BEGIN EXCLUSIVE");
         },
         [&holder] { holder.reset(); }, QStringLiteral("数据库被其他程序锁定，请稍后重试")},
        {"a file of garbage",
         [this] {
             QFile file(folder() + QStringLiteral("/garbage.db"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // Without SQLite's file header this cannot pass for a database, whatever its size.
             file.write(QByteArray(8192, 'x'));
             file.close();
             useDatabase(file.fileName());
         },
         backToTheDatabase, QStringLiteral("数据库文件已损坏或不是数据库：")},
        {"a cut-off file",
         [this] {
             QFile file(copy(QStringLiteral("truncated.db")));
             // The first half keeps a valid header, but pages the database refers to are gone, so
             // the message expected is the one for damage, not the one that also allows for a file
             // that is no database.
             ASSERT_TRUE(file.resize(file.size() / 2));
             useDatabase(file.fileName());
         },
         backToTheDatabase, QStringLiteral("数据库文件已损坏：")},
    };
    const QString memo = QStringLiteral("渠道补录 第二笔");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        clearMessages();
        // Each round adds a record to the same database, so the count is taken afresh while that
        // database is reachable.
        const int before = subscriptionCount();
        bool keptOpen = false;
        Decimal amountKept;
        QString memoKept;
        onNextDialog([&](QDialog* dialog) {
            auto* amount = child<AmountEdit>(dialog, "edtSGJE");
            auto* text = child<QPlainTextEdit>(dialog, "edtBZ");
            amount->setValue(*Decimal::parse(u"1234.56"));
            child<AmountEdit>(dialog, "edtSGSL")->setValue(Decimal(1200));
            text->setPlainText(memo);
            c.begin();
            child<QPushButton>(dialog, "BBtnOK")->click();
            c.end();
            keptOpen = dialog->isVisible();
            amountKept = amount->value();
            memoKept = text->toPlainText();
            // The second OK is the operator's retry. If that fails too, the reject below closes
            // the dialog so that AddTAAllot can return.
            if (keptOpen) child<QPushButton>(dialog, "BBtnOK")->click();
            if (dialog->isVisible()) dialog->reject();
        });
        Value id;
        EXPECT_TRUE(AddTAAllot(QStringLiteral("1"), id)) << lastMessage().toStdString();
        EXPECT_TRUE(keptOpen);
        EXPECT_EQ(amountKept, *Decimal::parse(u"1234.56"));
        EXPECT_EQ(memoKept, memo);
        // One message in all means that the first OK reported its failure once and the retry
        // reported nothing.
        ASSERT_EQ(messages().size(), 1u) << lastMessage().toStdString();
        EXPECT_TRUE(messages()[0].text.startsWith(c.message)) << messages()[0].text.toStdString();
        // Counted in the original database: the failed attempt left nothing there and the retry
        // stored one record.
        EXPECT_EQ(subscriptionCount(), before + 1);
    }
}

} // namespace
