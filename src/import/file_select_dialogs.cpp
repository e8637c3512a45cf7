/*
 * Asks in two modal steps what to import: first a directory and business date, then which of that
 * date's files. The first step hands back plain strings, which the caller passes to the second to
 * look for the files on disk. The directory field is filled from the ini setting that the first
 * step writes when it ends. The answer to the second step is a string of flags whose positions
 * follow the order of interfaceFiles().
 */
#include "import/file_select_dialogs.h"

#include "common/pub_utils.h"
#include "import/interface_files.h"
#include "platform/date_picker.h"
#include "platform/message_box.h"
#include "platform/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tdc {

namespace {

const QString section = QStringLiteral("TdythFileImport");
const QString key = QStringLiteral("FileDir");

} // namespace

TTdythFileSelectSetFrm::TTdythFileSelectSetFrm(QWidget* parent) : TBaseDialogForm(parent) {
    setObjectName(QStringLiteral("TdythFileSelectSetFrm"));
    setWindowTitle(QStringLiteral("通道一体化导入路径设置"));
    LabelDesc->setText(QStringLiteral("文件导入目录路径选择"));
    setKeyHandling(KeyHandling::Base);

    edtFileDir = new QLineEdit(body());
    edtFileDir->setObjectName(QStringLiteral("edtFileDir"));
    edtFileDir->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 30);
    btnFileDir = new QToolButton(body());
    btnFileDir->setObjectName(QStringLiteral("btnFileDir"));
    btnFileDir->setText(QStringLiteral("…"));
    dtpDate = new DatePicker(body());
    dtpDate->setObjectName(QStringLiteral("dtpDate"));

    FormGrid grid(body());
    grid.addRow(QStringLiteral("＊文件路径"), edtFileDir, btnFileDir);
    grid.addRow(QStringLiteral("日期"), dtpDate);
    grid.addStretch();

    // Starts from the directory written when this dialog last ended, so repeated imports need no
    // retyping.
    edtFileDir->setText(readIniValue(section, key).toString());
    dtpDate->setDate(GetDefaultBizDate());

    connect(btnFileDir, &QToolButton::clicked, this, &TTdythFileSelectSetFrm::btnFileDirClick);
    connect(BBtnOK, &QPushButton::clicked, this, &TTdythFileSelectSetFrm::BBtnOKClick);
}

void TTdythFileSelectSetFrm::btnFileDirClick() {
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("请选择文件路径"),
                                                             edtFileDir->text().trimmed());
    // A cancelled picker returns an empty string, and the path already in the field must then
    // survive.
    if (!chosen.isEmpty()) edtFileDir->setText(QDir::toNativeSeparators(chosen));
}

void TTdythFileSelectSetFrm::BBtnOKClick() {
    // Only an empty path is refused. Whether the directory exists is not checked, and a wrong one
    // shows in the next dialog as boxes that are all disabled.
    if (edtFileDir->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("请输入文件路径"), QStringLiteral("提示"), MsgWarning);
        edtFileDir->setFocus();
        return;
    }
    // Set only on this path, so date() stays empty after a cancel. 5 March 2024 becomes
    // "20240305".
    FDate = dtpDate->date().toString(QStringLiteral("yyyyMMdd"));
    accept();
}

TTdythFileSelectFrm::TTdythFileSelectFrm(const QString& dir, const QString& dateText, QWidget* parent)
    : TBaseDialogForm(parent) {
    setObjectName(QStringLiteral("TdythFileSelectFrm"));
    setWindowTitle(QStringLiteral("通道一体化导入文件选择"));
    LabelDesc->setText(QStringLiteral("导入文件选择"));
    auto* column = new QVBoxLayout(body());
    for (const InterfaceFile& file : interfaceFiles()) {
        auto* box = new QCheckBox(QString::fromUtf8(file.box), body());
        box->setObjectName(QStringLiteral("cb") + QString::number(file.number));
        // Joined without adding a separator: "/data" and "a.txt" would be looked up as
        // "/dataa.txt".
        const bool present = QFileInfo::exists(dir + file.fileName(dateText));
        box->setChecked(present);
        // A missing file's box is unticked and locked, so its flag can only be "0".
        box->setEnabled(present);
        column->addWidget(box);
        boxes << box;
    }
    column->addStretch();
    // Room beside the longest file name, and for the caption in the title bar.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) * 3 / 2);
    connect(BBtnOK, &QPushButton::clicked, this, &TTdythFileSelectFrm::BBtnOKClick);
}

void TTdythFileSelectFrm::BBtnOKClick() {
    // Rebuilt at each press, since a refused selection leaves the dialog open. With six boxes,
    // ticking the first and third gives "101000".
    FFlags.clear();
    for (const QCheckBox* box : boxes)
        FFlags += box->isChecked() ? u'1' : u'0';
    if (!FFlags.contains(u'1')) {
        msgBox(QStringLiteral("没有可导入的文件"), QStringLiteral("提示"), MsgWarning);
        return;
    }
    accept();
}

bool SelectTdythImportDir(QString& dir, QString& dateText) {
    dir.clear();
    dateText.clear();
    TTdythFileSelectSetFrm form(QApplication::activeWindow());
    const bool chosen = form.exec() == QDialog::Accepted;
    const QString typed = form.edtFileDir->text().trimmed();
    // Runs before the result is looked at, so a cancel stores the text too, even when the field
    // was emptied.
    writeIniValue(section, key, typed);
    dir = typed;
    dateText = form.date();
    return chosen;
}

bool SelectTdythImportFiles(const QString& dir, const QString& dateText, QString& flags) {
    // Cleared first, so a cancel leaves the caller with no flags from an earlier call.
    flags.clear();
    TTdythFileSelectFrm form(dir, dateText, QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted) return false;
    flags = form.flags();
    return true;
}

} // namespace tdc
