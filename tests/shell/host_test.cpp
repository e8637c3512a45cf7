// The host started on a database it cannot use: it says why, once, and waits for the operator
// instead of crashing or opening an empty window.

#include "support/printers.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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

} // namespace
