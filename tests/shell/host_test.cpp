// The host as built, with the libraries built beside it: on a database it cannot use it says why,
// once, and waits for the operator instead of crashing or opening an empty window; on a good one
// it loads the module and reads the records.

#include "support/printers.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(Host, ADamagedOrUnreachableDatabaseIsNamedAtStartUp) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile garbage(dir.filePath(QStringLiteral("garbage.db")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    const struct {
        QString database, says;
    } cases[] = {
        {garbage.fileName(), QStringLiteral("数据库文件已损坏或不是数据库：") + garbage.fileName()},
        {dir.filePath(QStringLiteral("no-such-folder/tdcpyth.db")),
         QStringLiteral("无法创建数据库文件，请检查所在文件夹是否存在并可写入：")
             + dir.filePath(QStringLiteral("no-such-folder/tdcpyth.db"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database.toStdString());
        QProcess host;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TDCPYTH_SETTINGS"), dir.filePath(QStringLiteral("settings.ini")));
        host.setProcessEnvironment(environment);
        host.setReadChannel(QProcess::StandardError);
        host.start(QStringLiteral(TDC_BIN_DIR "/tdcpyth"), {QStringLiteral("--database"), c.database});
        ASSERT_TRUE(host.waitForStarted());
        QString said;
        while (!said.contains(u'\n') && host.waitForReadyRead(10000)) {
            for (const QString& line : QString::fromUtf8(host.readAllStandardError()).split(u'\n'))
                if (line.startsWith(u"tdcpyth: ")) said += line.mid(9) + u'\n';
        }
        EXPECT_EQ(said, c.says + u'\n');
        // Its message box waits for the operator: it has neither crashed nor gone on.
        EXPECT_EQ(host.state(), QProcess::Running);
        host.kill();
        host.waitForFinished();
    }
}

// The host as built, with the libraries as built beside it: it makes a demo database, then starts
// on it, loads the module, and the module's first lists read the database through the gateway.
TEST(HostTest, TheBuiltHostStartsOnADemoDatabaseAndReadsIt) {
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("host.db"));
    const QString host = QStringLiteral(TDC_BIN_DIR "/tdcpyth");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TDCPYTH_SETTINGS"), folder.filePath(QStringLiteral("settings.ini")));

    QProcess demo;
    demo.setProcessEnvironment(environment);
    demo.start(host, {QStringLiteral("--database"), database, QStringLiteral("--create-demo")});
    ASSERT_TRUE(demo.waitForFinished(30000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(database));
    ASSERT_FALSE(QFile::exists(database + QStringLiteral("-wal"))); // closed: nobody reads it now

    QProcess running;
    running.setProcessEnvironment(environment);
    running.start(host, {QStringLiteral("--database"), database});
    ASSERT_TRUE(running.waitForStarted(10000));
    // A connection that reads the database keeps its write-ahead log beside it.
    for (int waited = 0; waited < 200 && !QFile::exists(database + QStringLiteral("-wal")); ++waited)
        QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(database + QStringLiteral("-wal")));
    EXPECT_EQ(running.state(), QProcess::Running) << running.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("settings.ini"))));
    running.kill();
    running.waitForFinished(10000);
}

} // namespace
