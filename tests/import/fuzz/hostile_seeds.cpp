// Writes the hostile workbooks of the readers' tests, at sizes the fuzzer takes, into the
// folder given, so that they join the seeds without being kept as files.
#include "../hostile_workbooks.h"

#include <QDir>

int main(int argc, char** argv) {
    using namespace tdc::hostile;
    if (argc != 2) return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QString sheet = QStringLiteral("Sheet1");
    const bool written =
        write(dir.filePath(QStringLiteral("hostile_chain.xls")),
              compoundFile(directory(600, Shape::Chain), workbookStream(30, sheet, 2)))
        && write(dir.filePath(QStringLiteral("hostile_loop.xls")),
                 compoundFile(directory(5, Shape::Loop), workbookStream(30, sheet, 2)))
        && write(dir.filePath(QStringLiteral("hostile_strings.xls")),
                 compoundFile(directory(3, Shape::Balanced), workbookStream(50000, sheet, 2)));
    return written ? 0 : 1;
}
