#pragma once
// TdythImporter (通道一体化导入): the import of the day's interface files for a host (the main
// form or a project frame). It asks for the directory and date, then for the files, and imports
// the chosen ones in their fixed order; the first file that fails stops the later ones. Each
// file is checked row by row and sent in one call, so it is stored whole or not at all.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace tdc {

struct InterfaceFile;

class TdythImporter : public QObject {
    Q_OBJECT
public:
    // `host` owns the importer and is repainted after the workbook; `refresh` reloads the host's
    // lists after a run (the main form gives none); `investmentTypes` are the investment-type
    // codes the host accepts in the project flows.
    explicit TdythImporter(QWidget* host, std::function<void()> refresh = {},
                           QStringList investmentTypes = {});

    void acImportExecute();
    void zjcytcImport(const QString& fileName);
    void fyxxImport(const QString& fileName);
    void lccpImport(const QString& fileName);
    void xmtzlsImport(const QString& fileName);
    void xmtzllImport(const QString& fileName);
    void zjsfzlsImport(const QString& fileName);

    // Runs the files chosen in `flags` ("1" import, "0" skip, one per file) from `directory`.
    void importFiles(const QString& directory, const QString& dateText, const QString& flags);

    QString FImportDir;
    bool FImportOK = false;

private:
    void importTable(const InterfaceFile& file, const QString& fileName);
    void importWorkbook(const InterfaceFile& file, const QString& fileName);

    QWidget* host_;
    std::function<void()> refresh_;
    QStringList investmentTypes_;
};

} // namespace tdc
