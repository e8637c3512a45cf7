// Speed beside stock Qt or a bare library on the same rows: the refresh of 资金参与主流水 from
// the call to the painted grid and its memory, sorting by an amount and by a Chinese text, the
// Excel export, the dialogs with the records stored, and the import of the interface files with
// its memory. Each figure is measured in the same run as its reference and printed with its limit.
//
//   bench [--rows N] [--only PARTS]    N rows (100,000 by default); every figure is also taken at
//                                      N/10, and the growth between the two is a figure of its own
//
// To profile one measuring process alone (under callgrind, say), make its database first and run
// it by hand, as the driver does:
//   bench --measure database --rows N --file FILE
//   valgrind --tool=callgrind bench --measure response --file FILE --folder DIR
// and for the imports (the project file after the capital-flow file, as the driver runs them):
//   bench --measure import-folder --rows N --folder DIR
//   bench --measure import-flows --file DIR/tdcpyth.db --folder DIR

#include "channel/ta_dialogs.h"
#include "channel/ta_frames.h"
#include "common/filter_dialog.h"
#include "import/importer.h"
#include "loans_leasing/project_frame.h"
#include "platform/book_combo.h"
#include "platform/data_grid.h"
#include "platform/excel_export.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"
#include "platform/value_combo.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QStringEncoder>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <shapefil.h>
#include <span>
#include <sys/resource.h>
#include <xlsxwriter.h>

namespace {

using Clock = QElapsedTimer;

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

const char* const Institutions[] = {"华信银行股份有限公司", "南屏证券有限责任公司", "东方信托投资有限公司",
                                    "安和基金销售有限公司", "瑞丰资产管理有限公司", "长江财富管理有限公司",
                                    "国泰民安保险资产管理", "中原期货经纪有限公司"};

// A demo database with `rows` main flows of account set 1 on the demo date.
void makeDatabase(const QString& file, int rows) {
    qputenv("TDCPYTH_DATABASE", QFile::encodeName(file));
    qputenv("TDCPYTH_CREATE_DEMO", "1");
    if (tdc::gateway::call(QStringLiteral("Database_Date"), QString()).failed())
        qFatal("the gateway did not make the database");
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE);
    const std::string fund =
        db.execAndGet("SELECT jjdm FROM fund_code WHERE ztbh = 1 ORDER BY jjdm LIMIT 1").getString();
    SQLite::Transaction transaction(db);
    // Every column of the list filled, as in a set whose main flows carry their auxiliary
    // information (agreement, project, term and rates).
    SQLite::Statement insert(
        db,
        "INSERT INTO ta_flow (kind, ztbh, jjdm, rq, qrrq, jgdm, jgmc, clbz, sglsbh, sgsl, sgje, "
        "zlbh, bz, tcrq, has_aux, xh, xybh, lx, stxm, qxr, dqr, yzts, xylv, yqsy, syjsts) VALUES (1, 1, ?, "
        "'2026-12-25', '2026-12-28', ?, ?, 1, ?, ?, ?, ?, ?, '2027-12-28', 1, ?, ?, ?, ?, '2026-12-28', "
        "'2027-12-28', 365, ?, ?, 365)");
    for (int i = 0; i < rows; ++i) {
        const int who = (i * 7919) % 8;
        const long long cents = 100000 + (static_cast<long long>(i) * 104729) % 99999999;
        const std::string amount =
            std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
        insert.bind(1, fund);
        insert.bind(2, "JG" + std::to_string(who));
        insert.bind(3, Institutions[who]);
        insert.bind(4, i + 1);
        insert.bind(5, amount);
        insert.bind(6, amount);
        insert.bind(7, "ZL" + std::to_string(i));
        insert.bind(8, "第" + std::to_string(i) + "笔");
        insert.bind(9, i % 50 + 1);
        insert.bind(10, "XY2026-" + std::to_string(100000 + i));
        insert.bind(11, i % 3 == 0 ? "信托计划" : "资产管理计划");
        insert.bind(12, std::string("供应链金融项目") + std::to_string(i % 400) + "期");
        insert.bind(13, "4.5" + std::to_string(i % 10)); // per cent
        insert.bind(14, "4.2" + std::to_string(i % 10));
        insert.exec();
        insert.reset();
    }
    // As many loan contracts of set 1, each with a repayment, for the project master list.
    SQLite::Statement contract(
        db,
        "INSERT INTO project_contract (id, ztbh, ywlb, lsbh, ywdm, ywmc, rq, je, ksrq, dqrq, fxfs, jkhth, "
        "changed_by, changed_at) VALUES (?, 1, 2110, ?, ?, ?, '2026-07-01', ?, '2026-07-01', '2027-07-01', "
        "4, ?, 1, '2026-07-01 09:00:00')");
    SQLite::Statement repayment(
        db,
        "INSERT INTO project_detail (id, glid, ztbh, ywlb, rq, yhjxrq, je, lx, lsbh, changed_by, changed_at) "
        "VALUES (?, ?, 1, 2114, '2026-09-20', '2026-09-20', '1000.00', '52.10', ?, 1, '2026-09-20 "
        "10:00:00')");
    for (int i = 0; i < rows; ++i) {
        const long long id = 1000000 + 2LL * i;
        const std::string number = "XM2110-1-0-" + std::to_string(100000 + i);
        contract.bind(1, static_cast<int64_t>(id));
        contract.bind(2, number);
        contract.bind(3, "DK" + std::to_string(100000 + i));
        contract.bind(4, "供应链贷款第" + std::to_string(i) + "号");
        contract.bind(5, std::to_string(100000 + i % 9000) + ".00");
        contract.bind(6, "HT-" + std::to_string(i));
        contract.exec();
        contract.reset();
        repayment.bind(1, static_cast<int64_t>(id + 1));
        repayment.bind(2, static_cast<int64_t>(id));
        repayment.bind(3, number);
        repayment.exec();
        repayment.reset();
    }
    transaction.commit();
}

tdc::TGetParamsEvent context() {
    return [](QString& params) {
        params = QStringLiteral("<param ztbh=\"1\" begin=\"20261228\" end=\"20261228\" checked=\"1\" "
                                "ywlb=\"1\" lzqkvglbh=\"0\"/>");
        return true;
    };
}

struct Figure {
    double ms = 0;
    long kb = 0;
};

// ---- what one measuring process does -------------------------------------------------------

Figure measureRefresh() {
    QWidget owner;
    owner.resize(1200, 700);
    tdc::TBaseListFrame* frame = tdc::CreateTdcpythTAFrame(&owner, 1, context());
    owner.show();
    QApplication::processEvents();
    Clock clock;
    clock.start();
    frame->Refresh();
    frame->DBGridEh1->viewport()->repaint();
    return {double(clock.nsecsElapsed()) / 1e6, peakKilobytes()};
}

const char* const ReferenceQuery = "SELECT f.id AS L_ID, f.ztbh AS L_ZTBH, f.jjdm AS VC_JJDM, f.rq AS D_RQ, "
                                   "f.qrrq AS D_QRRQ, f.jgmc AS VC_JGMC, "
                                   "CAST(f.sgsl AS REAL) AS L_SGSL, CAST(f.sgje AS REAL) AS EN_SGJE, f.clbz "
                                   "AS L_CLBZ, f.tcrq AS D_TCRQ, f.jgdm AS VC_JGDM, "
                                   "f.xh AS L_XH, f.zlbh AS VC_ZLBH, f.xybh AS VC_XYBH, f.lx AS VC_LX, "
                                   "f.stxm AS VC_STXM, f.qxr AS D_QXR, f.dqr AS D_DQR, "
                                   "f.yzts AS L_YZTS, f.xylv AS EN_XYLV, f.yqsy AS EN_YQSY, f.syjsts AS "
                                   "L_SYJSTS, CAST(f.sgsl AS REAL) AS EN_SYGM, f.bz AS VC_BZ "
                                   "FROM ta_flow f WHERE f.kind = 1 AND f.ztbh = 1 AND f.qrrq BETWEEN "
                                   "'2026-12-28' AND '2026-12-28' ORDER BY f.id";

Figure measureReference(const QString& file) {
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(file);
    if (!db.open()) qFatal("cannot open the database");
    QWidget owner;
    owner.resize(1200, 700);
    auto* view = new QTableView(&owner);
    view->resize(owner.size());
    owner.show();
    QApplication::processEvents();
    Clock clock;
    clock.start();
    auto* model = new QSqlQueryModel(&owner);
    model->setQuery(QString::fromLatin1(ReferenceQuery), db);
    while (model->canFetchMore())
        model->fetchMore();
    view->setModel(model);
    view->viewport()->repaint();
    return {double(clock.nsecsElapsed()) / 1e6, peakKilobytes()};
}

// The two sorts, and the filter of the find action: the institution's name contains 证券 (OK
// pressed to the list filtered).
std::array<double, 3> measureSort() {
    QWidget owner;
    tdc::TBaseListFrame* frame = tdc::CreateTdcpythTAFrame(&owner, 1, context());
    frame->Refresh();
    std::array<double, 3> figures{};
    Clock clock;
    clock.start();
    frame->dataSet()->setSortText(QStringLiteral("EN_SGJE DESC"));
    figures[0] = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    frame->dataSet()->setSortText(QStringLiteral("VC_JGMC ASC"));
    figures[1] = double(clock.nsecsElapsed()) / 1e6;

    // The condition is typed once the dialog is up, as an operator would.
    QTimer typing;
    typing.setInterval(1);
    QObject::connect(&typing, &QTimer::timeout, [&typing, &clock] {
        auto* form = qobject_cast<tdc::TSelectForm*>(QApplication::activeModalWidget());
        if (form == nullptr || !form->isVisible()) return;
        typing.stop();
        form->row(0).zd->setValue(QStringLiteral("VC_JGMC"));
        form->row(0).tj->setValue(QStringLiteral("4"));
        form->row(0).edit->setText(QStringLiteral("证券"));
        clock.restart();
        form->BBtnOK->click();
    });
    typing.start();
    const int before = frame->dataSet()->recordCount();
    // The TA list offers no find of its own; the main-flow picker's find runs the same filter.
    frame->setFindEnabled(true);
    frame->acFind->setVisible(true);
    frame->acFind->execute();
    figures[2] = double(clock.nsecsElapsed()) / 1e6;
    if (frame->dataSet()->recordCount() >= before || frame->dataSet()->recordCount() == 0)
        qFatal("the filter kept every row or none: %d of %d", frame->dataSet()->recordCount(), before);
    return figures;
}

std::pair<double, double> measureReferenceSort(const QString& file) {
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(file);
    if (!db.open()) qFatal("cannot open the database");
    QSqlQueryModel model;
    model.setQuery(QString::fromLatin1(ReferenceQuery), db);
    while (model.canFetchMore())
        model.fetchMore();
    QSortFilterProxyModel proxy;
    proxy.setSortLocaleAware(true);
    proxy.setSourceModel(&model);
    Clock clock;
    clock.start();
    proxy.sort(7, Qt::DescendingOrder);
    const double amount = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    proxy.sort(5, Qt::AscendingOrder);
    return {amount, double(clock.nsecsElapsed()) / 1e6};
}

std::pair<double, double> measureExport(const QString& folder) {
    QWidget owner;
    tdc::TBaseListFrame* frame = tdc::CreateTdcpythTAFrame(&owner, 1, context());
    frame->Refresh();
    const tdc::DataGrid& grid = *frame->DBGridEh1;
    Clock clock;
    clock.start();
    if (!tdc::writeWorkbook(grid, QStringLiteral("资金参与主流水"), folder + QStringLiteral("/ours.xlsx")).ok)
        qFatal("export failed");
    const double ours = double(clock.nsecsElapsed()) / 1e6;

    // The same cells, prepared beforehand, written by libxlsxwriter alone.
    const QList<int> columns = grid.visibleColumns();
    std::vector<std::vector<std::string>> texts(size_t(grid.rowCount()));
    std::vector<std::vector<double>> numbers(size_t(grid.rowCount()));
    std::vector<bool> numeric;
    for (int c : columns) {
        const tdc::Value sample = grid.cellValue(0, c);
        numeric.push_back(sample.isNumber() && grid.column(c)->keyList().isEmpty());
    }
    for (int r = 0; r < grid.rowCount(); ++r)
        for (qsizetype k = 0; k < columns.size(); ++k) {
            if (numeric[size_t(k)])
                numbers[size_t(r)].push_back(grid.cellValue(r, columns[k]).toDecimal().toDouble());
            else
                texts[size_t(r)].push_back(grid.cellDisplayText(r, columns[k]).toStdString());
        }
    clock.restart();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const std::string path = QString(folder + QStringLiteral("/bare.xlsx")).toStdString();
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "sheet");
    lxw_format* money = workbook_add_format(workbook);
    format_set_num_format(money, "#,##0.00");
    for (int r = 0; r < grid.rowCount(); ++r) {
        size_t t = 0, n = 0;
        for (qsizetype k = 0; k < columns.size(); ++k) {
            if (numeric[size_t(k)])
                worksheet_write_number(sheet, lxw_row_t(r + 2), lxw_col_t(k), numbers[size_t(r)][n++], money);
            else
                worksheet_write_string(sheet, lxw_row_t(r + 2), lxw_col_t(k), texts[size_t(r)][t++].c_str(),
                                       nullptr);
        }
    }
    workbook_close(workbook);
    return {ours, double(clock.nsecsElapsed()) / 1e6};
}

// A dBase table written as the channel side does: GBK text, every field a string.
void writeDbf(const QString& path, std::span<const std::pair<const char*, int>> fields, int rows,
              const std::function<std::string(int row, int field)>& valueOf) {
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(path).constData(), "CP936");
    if (!dbf) qFatal("cannot write the interface file");
    for (const auto& [name, width] : fields)
        DBFAddField(dbf, name, FTString, width, 0);
    QStringEncoder gbk("GB18030");
    for (int i = 0; i < rows; ++i)
        for (int f = 0; f < int(fields.size()); ++f) {
            const QByteArray text = gbk.encode(QString::fromStdString(valueOf(i, f)));
            DBFWriteStringAttribute(dbf, i, f, text.constData());
        }
    DBFClose(dbf);
    // shapelib names what it writes in lower case; the channel's files end in .DBF.
    const QString written = path.left(path.size() - 4) + QStringLiteral(".dbf");
    if (written != path && QFile::exists(written)) QFile::rename(written, path);
}

// The day's capital-participation file with `rows` main flows, numbered from 700000.
void makeFlowFile(const QString& path, int rows) {
    const std::pair<const char*, int> fields[] = {{"LSBH", 20}, {"CPDM", 10}, {"FSRQ", 8},    {"LSLB", 2},
                                                  {"FSJE", 20}, {"FSFE", 20}, {"YJBCJE", 20}, {"GLLSBH", 20}};
    writeDbf(path, fields, rows, [](int i, int f) -> std::string {
        const std::string amount = std::to_string(1000 + i % 900) + ".00";
        const std::string values[] = {
            std::to_string(700000 + i), "TD0201", "20261228", "SG", amount, amount, "", ""};
        return values[f];
    });
}

// The day's project file: a loan contract opened for every hundred rows, each on a main flow of
// the capital-participation file, and interest received on them in the other rows.
void makeProjectFile(const QString& path, int rows) {
    const std::pair<const char*, int> fields[] = {
        {"GLLSBH", 20}, {"CPDM", 10}, {"HTID", 20}, {"HTBH", 30}, {"HTMC", 60}, {"JYRQ", 8},
        {"HTLB", 2},    {"YWLB", 4},  {"QXR", 8},   {"DQR", 8},   {"SCJXR", 8}, {"CKJE", 20},
        {"DQFKJE", 20}, {"FY", 20},   {"FXFS", 2},  {"TZXZ", 2},  {"TZLX", 4},  {"GQLB", 2},
        {"QTSYQ", 2},   {"HKBJ", 20}, {"HKLX", 20}, {"JXR", 8},   {"TXHY", 2}};
    const int contracts = std::max(1, rows / 100);
    writeDbf(path, fields, rows, [contracts](int i, int f) -> std::string {
        const bool opening = i < contracts;
        const int contract = opening ? i : i % contracts;
        const std::string values[] = {std::to_string(700000 + contract),
                                      "TD0201",
                                      std::to_string(8000 + contract),
                                      "HT-" + std::to_string(8000 + contract),
                                      "供应链应收账款项目" + std::to_string(contract),
                                      "20261228",
                                      "1",
                                      opening ? "CJQR" : "DX",
                                      "20261228",
                                      "20271228",
                                      "20270328",
                                      "1000000.00",
                                      "1042000.00",
                                      "0",
                                      "4",
                                      "0",
                                      "1",
                                      "",
                                      "0",
                                      "0",
                                      opening ? "0" : std::to_string(100 + i % 900) + ".25",
                                      "",
                                      "3"};
        return values[f];
    });
}

// A folder with the day's two files of `rows` rows each and an empty demo database to import
// them into; answers the database.
QString makeImportFolder(const QString& folder, int rows) {
    QDir().mkpath(folder);
    makeFlowFile(folder + QStringLiteral("/ZJCYTCSYTQLS_20261228.DBF"), rows);
    makeProjectFile(folder + QStringLiteral("/XMTZLS_20261228.DBF"), rows);
    const QString database = folder + QStringLiteral("/tdcpyth.db");
    makeDatabase(database, 0);
    return database;
}

// The reference: the same file read with shapelib and inserted into one table of text columns.
double referenceImport(const QString& file, const QString& database) {
    Clock clock;
    clock.start();
    SQLite::Database db(database.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("PRAGMA journal_mode=WAL");
    DBFHandle dbf = DBFOpen(QFile::encodeName(file).constData(), "rb");
    const int fields = DBFGetFieldCount(dbf);
    std::string columns, marks;
    for (int f = 0; f < fields; ++f) {
        char name[12];
        DBFGetFieldInfo(dbf, f, name, nullptr, nullptr);
        columns += std::string(f ? ", " : "") + name + " TEXT";
        marks += f ? ", ?" : "?";
    }
    db.exec("CREATE TABLE rows_of_file (" + columns + ")");
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db, "INSERT INTO rows_of_file VALUES (" + marks + ")");
    for (int r = 0; r < DBFGetRecordCount(dbf); ++r) {
        for (int f = 0; f < fields; ++f)
            insert.bind(f + 1, DBFReadStringAttribute(dbf, r, f));
        insert.exec();
        insert.reset();
    }
    transaction.commit();
    DBFClose(dbf);
    return double(clock.nsecsElapsed()) / 1e6;
}

// Imports one interface file, from file to committed rows, then its reference on the same file.
// Each file is imported in a process of its own, so that its peak memory is its own; the project
// file builds on the flows that the capital-flow file stored before it.
struct ImportFigure {
    double ms = 0, referenceMs = 0;
    long kb = 0;
};

ImportFigure measureImport(const QString& folder, bool projects) {
    QWidget host;
    // A refusal is printed, not shown: nobody is there to close a message box.
    tdc::setMessageHook([](const QString& text, const QString& caption, int) {
        std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
        return int(tdc::IdOk);
    });
    tdc::TdythImporter importer(&host);
    const QString file =
        folder
        + (projects ? QStringLiteral("/XMTZLS_20261228.DBF") : QStringLiteral("/ZJCYTCSYTQLS_20261228.DBF"));
    ImportFigure figure;
    Clock clock;
    clock.start();
    if (projects)
        importer.xmtzlsImport(file);
    else
        importer.zjcytcImport(file);
    if (!importer.FImportOK) qFatal("the import failed");
    figure.ms = double(clock.nsecsElapsed()) / 1e6;
    figure.kb = peakKilobytes();
    figure.referenceMs = referenceImport(file, folder
                                                   + (projects ? QStringLiteral("/reference-projects.db")
                                                               : QStringLiteral("/reference-flows.db")));
    return figure;
}

// With the records stored: opening a main flow's edit dialog (call to shown) and saving it (OK to
// closed), each time in order on flows spread over the table, and moving in the loans master list
// (the row change to the painted detail list), the slowest of several tries.
struct Response {
    std::vector<double> opens, saves;
    double moving = 0;
};

Response measureResponse() {
    Response response;
    // The operator opens the dialog from the module's main form, which the host has shown: its
    // window, its fonts and its gateway are up before the first dialog, as in a session.
    tdc::TTdcpyth form;
    form.resize(1400, 900);
    form.InitTree();
    form.show();
    form.cbZT->setValue(QStringLiteral("1"));
    QCoreApplication::processEvents();
    Clock clock;
    // The dialog is shown inside the call that opens it; OK is pressed from there, at once.
    QTimer pressing;
    pressing.setInterval(0);
    QObject::connect(&pressing, &QTimer::timeout, [&response, &clock] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* ok = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("BBtnOK")) : nullptr;
        if (dialog != nullptr && ok == nullptr) { // a message instead of the dialog
            for (const auto* label : dialog->findChildren<QLabel*>())
                if (!label->text().isEmpty()) qFatal("%s", qPrintable(label->text()));
        }
        if (ok == nullptr || !dialog->isVisible() || dialog->property("pressed").toBool()) return;
        response.opens.push_back(double(clock.nsecsElapsed()) / 1e6);
        dialog->setProperty("pressed", true);
        clock.restart();
        ok->click();
    });
    pressing.start();
    std::vector<long long> ids;
    {
        SQLite::Database db(qEnvironmentVariable("TDCPYTH_DATABASE").toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement query(db, "SELECT id FROM ta_flow WHERE kind = 1 AND ztbh = 1 ORDER BY id");
        std::vector<long long> all;
        while (query.executeStep())
            all.push_back(query.getColumn(0).getInt64());
        if (all.empty()) qFatal("no main flow stored");
        ids = {all.front(), all[all.size() / 3], all[all.size() / 2], all.back()};
    }
    for (const long long id : ids) {
        // Each try starts with the form at rest: painted again once the dialog before closed.
        QCoreApplication::processEvents();
        clock.start();
        if (!tdc::OpenTAAllot(tdc::Value(static_cast<qint64>(id)), false))
            qFatal("the main flow was not saved");
        response.saves.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    pressing.stop();

    form.selectNode(form.nodeOf(QStringLiteral("贷款")));
    auto* project = dynamic_cast<tdc::TProjectFrame*>(form.clientArea->currentWidget());
    if (project == nullptr || project->adolist->recordCount() < 2) qFatal("the loans master list is empty");
    QCoreApplication::processEvents();
    for (const int row : {1, 2, 500, project->adolist->recordCount() - 1}) {
        clock.restart();
        project->adolist->setCurrentRow(row);
        project->ListFrameLX->repaint();
        response.moving = std::max(response.moving, double(clock.nsecsElapsed()) / 1e6);
    }
    return response;
}

QString joinedFigures(const std::vector<double>& figures) {
    QStringList texts;
    for (const double figure : figures)
        texts << QString::number(figure, 'f', 3);
    return texts.join(u',');
}

std::vector<double> splitFigures(const QString& text) {
    std::vector<double> figures;
    for (const QString& part : text.split(u','))
        figures.push_back(part.toDouble());
    return figures;
}

double median(std::vector<double> figures) {
    std::sort(figures.begin(), figures.end());
    const size_t half = figures.size() / 2;
    return figures.size() % 2 ? figures[half] : (figures[half - 1] + figures[half]) / 2;
}

// ---- the driver ---------------------------------------------------------------------------------

QStringList runChild(const QString& measure, const QString& file, const QString& folder) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--measure"), measure, QStringLiteral("--file"), file,
                 QStringLiteral("--folder"), folder});
    child.waitForFinished(-1);
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u' ');
}

void line(const char* work, int rows, double ours, double reference, double limit, const char* unit) {
    std::printf("%-38s %8d rows  %10.1f %s  reference %10.1f %s  ratio %5.2f  (at most %.1f)  %s\n", work,
                rows, ours, unit, reference, unit, ours / reference, limit,
                ours / reference <= limit ? "met" : "MISSED");
}

void bound(const char* work, int rows, double figure, double limit, const char* unit) {
    std::printf("%-38s %8d rows  %10.1f %s  (at most %.0f %s)  %s\n", work, rows, figure, unit, limit, unit,
                figure <= limit ? "met" : "MISSED");
}

void scaling(const char* work, double small, double large, double limit) {
    std::printf("%-38s ten times the rows cost %5.2f times the time  (at most %.0f)  %s\n", work,
                large / small, limit, large / small <= limit ? "met" : "MISSED");
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption rowsOption(QStringLiteral("rows"), QStringLiteral("Rows to measure."),
                                        QStringLiteral("N"), QStringLiteral("100000"));
    const QCommandLineOption measure(QStringLiteral("measure"), QString(), QStringLiteral("WHAT"));
    const QCommandLineOption fileOption(QStringLiteral("file"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption folderOption(QStringLiteral("folder"), QString(), QStringLiteral("DIR"));
    parser.addHelpOption();
    const QCommandLineOption onlyOption(
        QStringLiteral("only"),
        QStringLiteral("Measure only these, separated by commas: refresh, sort, "
                       "export, response, import."),
        QStringLiteral("PARTS"));
    parser.addOptions({rowsOption, measure, fileOption, folderOption, onlyOption});
    parser.process(app);
    tdc::gateway::setLibraryDirectory(QCoreApplication::applicationDirPath());

    if (parser.isSet(measure)) {
        const QString file = parser.value(fileOption), what = parser.value(measure);
        qputenv("TDCPYTH_DATABASE", QFile::encodeName(file));
        Figure figure;
        std::pair<double, double> pair;
        if (what == u"refresh")
            figure = measureRefresh();
        else if (what == u"reference")
            figure = measureReference(file);
        else if (what == u"sort") {
            const auto figures = measureSort();
            std::printf("%.3f %.3f %.3f\n", figures[0], figures[1], figures[2]);
            return 0;
        } else if (what == u"reference-sort")
            pair = measureReferenceSort(file);
        else if (what == u"export")
            pair = measureExport(parser.value(folderOption));
        else if (what == u"response") {
            const Response response = measureResponse();
            std::printf("%s %s %.3f\n", qPrintable(joinedFigures(response.opens)),
                        qPrintable(joinedFigures(response.saves)), response.moving);
            return 0;
        } else if (what == u"database") {
            makeDatabase(file, parser.value(rowsOption).toInt());
            return 0;
        } else if (what == u"import-folder") {
            makeImportFolder(parser.value(folderOption), parser.value(rowsOption).toInt());
            return 0;
        } else if (what == u"import-flows" || what == u"import-projects") {
            const ImportFigure figure = measureImport(parser.value(folderOption), what == u"import-projects");
            std::printf("%.3f %.3f %ld\n", figure.ms, figure.referenceMs, figure.kb);
            return 0;
        }
        if (what.contains(u"refresh") || what == u"reference")
            std::printf("%.3f %ld\n", figure.ms, figure.kb);
        else
            std::printf("%.3f %.3f\n", pair.first, pair.second);
        return 0;
    }

    const int rows = parser.value(rowsOption).toInt();
    const QStringList only = parser.value(onlyOption).split(u',', Qt::SkipEmptyParts);
    const auto measuring = [&only](const char* part) {
        return only.isEmpty() || only.contains(QLatin1String(part));
    };
    QTemporaryDir folder;
    std::map<int, std::map<std::string, double>> seen;
    for (const int n : {rows / 10, rows}) {
        auto& at = seen[n];
        const QString file = folder.filePath(QStringLiteral("bench%1.db").arg(n));
        if (measuring("refresh") || measuring("sort") || measuring("export") || measuring("response"))
            makeDatabase(file, n);
        if (measuring("refresh")) {
            const QStringList ours = runChild(QStringLiteral("refresh"), file, folder.path());
            const QStringList reference = runChild(QStringLiteral("reference"), file, folder.path());
            line("refresh of 资金参与主流水 (time)", n, ours[0].toDouble(), reference[0].toDouble(), 1.2,
                 "ms");
            line("refresh of 资金参与主流水 (peak memory)", n, ours[1].toDouble() / 1024,
                 reference[1].toDouble() / 1024, 1.3, "MB");
            at["refresh"] = ours[0].toDouble();
        }
        if (measuring("sort")) {
            const QStringList sort = runChild(QStringLiteral("sort"), file, folder.path());
            const QStringList referenceSort = runChild(QStringLiteral("reference-sort"), file, folder.path());
            line("sort by an amount", n, sort[0].toDouble(), referenceSort[0].toDouble(), 0.5, "ms");
            line("sort by a Chinese text", n, sort[1].toDouble(), referenceSort[1].toDouble(), 0.5, "ms");
            std::printf("%-38s %8d rows  %10.1f ms\n", "filter (name contains 证券)", n, sort[2].toDouble());
            at["amount"] = sort[0].toDouble();
            at["text"] = sort[1].toDouble();
            at["filter"] = sort[2].toDouble();
        }
        if (measuring("export")) {
            const QStringList exported = runChild(QStringLiteral("export"), file, folder.path());
            line("Excel export", n, exported[0].toDouble(), exported[1].toDouble(), 1.2, "ms");
            at["export"] = exported[0].toDouble();
        }
        if (measuring("response")) {
            const QStringList response = runChild(QStringLiteral("response"), file, folder.path());
            const std::vector<double> opens = splitFigures(response[0]), saves = splitFigures(response[1]);
            const double open = *std::max_element(opens.begin(), opens.end());
            const double save = *std::max_element(saves.begin(), saves.end());
            bound("opening a dialog (slowest)", n, open, 20, "ms");
            bound("saving a dialog (slowest)", n, save, 50, "ms");
            // Each try in order: whether the slowest is the first, which meets pages no save read.
            std::printf("%-38s %8d rows  opens %s ms, saves %s ms, median save %.1f ms\n", "  each try", n,
                        qPrintable(response[0]), qPrintable(response[1]), median(saves));
            bound("moving in the loans master list", n, response[2].toDouble(), 100, "ms");
            at["open"] = open;
            at["save"] = save;
        }
        QFile::remove(file);
        if (measuring("import")) {
            // The imports into a demo database of their own, from files of n rows each.
            const QString importFolder = folder.filePath(QStringLiteral("import%1").arg(n));
            const QString importFile = makeImportFolder(importFolder, n);
            const QStringList flows = runChild(QStringLiteral("import-flows"), importFile, importFolder);
            line("import of the capital-flow file", n, flows[0].toDouble(), flows[1].toDouble(), 10.0, "ms");
            bound("its peak memory", n, flows[2].toDouble() / 1024, 1024, "MB");
            const QStringList projects =
                runChild(QStringLiteral("import-projects"), importFile, importFolder);
            line("import of the project file", n, projects[0].toDouble(), projects[1].toDouble(), 5.0, "ms");
            bound("its peak memory", n, projects[2].toDouble() / 1024, 1024, "MB");
            at["import"] = flows[0].toDouble();
            at["projects"] = projects[0].toDouble();
            QDir(importFolder).removeRecursively();
        }
    }
    // Opening and saving a dialog do not grow with the records stored: the same within noise,
    // which on a shared machine is a few milliseconds.
    const auto same = [&seen, rows](const char* work, const char* key) {
        const double small = seen[rows / 10][key], large = seen[rows][key];
        const bool met = large <= small * 1.5 || large - small <= 5;
        std::printf("%-38s %d rows %6.1f ms, %d rows %6.1f ms  (the same within 5 ms or 1.5 times)  %s\n",
                    work, rows / 10, small, rows, large, met ? "met" : "MISSED");
    };
    const auto grown = [&seen, rows](const char* work, const char* key, double limit) {
        if (seen[rows].count(key)) scaling(work, seen[rows / 10][key], seen[rows][key], limit);
    };
    if (measuring("response")) {
        same("opening a dialog", "open");
        same("saving a dialog", "save");
    }
    grown("refresh", "refresh", 12);
    grown("sort by an amount", "amount", 13);
    grown("sort by a Chinese text", "text", 13);
    grown("filter", "filter", 12);
    grown("Excel export", "export", 12);
    grown("import of the capital-flow file", "import", 12);
    grown("import of the project file", "projects", 11);
    return 0;
}
