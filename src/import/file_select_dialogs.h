#pragma once
// The two questions before an import: which directory and business date, then which of that
// date's files.

#include "common/base_dialog.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace tdc {

class DatePicker;

// TTdythFileSelectSetFrm (通道一体化导入路径设置): the directory and the business date.
class TTdythFileSelectSetFrm : public TBaseDialogForm {
    Q_OBJECT
public:
    explicit TTdythFileSelectSetFrm(QWidget* parent = nullptr);
    QString date() const { return FDate; }

    QLineEdit* edtFileDir;
    QToolButton* btnFileDir;
    DatePicker* dtpDate;

private:
    void btnFileDirClick();
    void BBtnOKClick();
    QString FDate;
};

// TTdythFileSelectFrm (通道一体化导入文件选择): one box per file of the date; only files
// that are there can be chosen.
class TTdythFileSelectFrm : public TBaseDialogForm {
    Q_OBJECT
public:
    TTdythFileSelectFrm(const QString& dir, const QString& dateText, QWidget* parent = nullptr);
    QString flags() const { return FFlags; }

    QList<QCheckBox*> boxes; // cb1 … cb6

private:
    void BBtnOKClick();
    QString FFlags;
};

// Asks for the directory and date; false when cancelled. The typed directory is remembered
// either way.
bool SelectTdythImportDir(QString& dir, QString& dateText);
// Asks which of the date's files in `dir` (ending in the path separator) to import; `flags`
// gets one "1" or "0" per file.
bool SelectTdythImportFiles(const QString& dir, const QString& dateText, QString& flags);

} // namespace tdc
