// libFuzzer target for the two interface-file readers: every input must end in rows or in an
// error, never in a crash, a hang or a huge allocation. Build and run with build.sh here.
#include "platform/dbf_reader.h"
#include "platform/xls_reader.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path = QStringLiteral("/tmp/tdc_fuzz_%1.bin").arg(getpid());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
#ifdef FUZZ_DBF
    try {
        tdc::DbfTable table;
        table.open(path);
        for (int rows = 0; !table.atEnd() && rows < 100000; table.next(), ++rows)
            for (const char* column : {"LSBH", "CPDM", "FSRQ", "LSLB", "FSJE", "LL", "NJXTS"})
                try {
                    (void)table.text(QString::fromLatin1(column));
                } catch (const tdc::FileReadError&) {
                }
    } catch (const tdc::FileReadError&) {
    }
#else
    (void)tdc::readWorkbookSheet(path, QStringLiteral("Sheet1"), 7);
#endif
    return 0;
}
