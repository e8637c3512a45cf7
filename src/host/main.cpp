// The stand-alone host: loads the module as any foreign program would, through its one export,
// fills the colour block, embeds the main form beside its navigation panel.

#include "shell/module_form.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The colour block the lists paint their rows with: a calm light palette.
class ColourBlock {
public:
    ColourBlock() : name_(QByteArray("/GlobalMemoryVariantOf") + QByteArray::number(qint64(getpid()))) {
        const int fd = shm_open(name_.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return;
        if (ftruncate(fd, 352) == 0) {
            void* view = mmap(nullptr, 352, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (view != MAP_FAILED) {
                auto* bytes = static_cast<unsigned char*>(view);
                write(bytes, 256, 0xFFFFFF); // rows: white
                write(bytes, 260, 0xFBF7F2); // even rows: a faint blue (red in the low byte)
                write(bytes, 268, 0xF5E0CC); // selected rows: light blue
                write(bytes, 308, 0x2B39C0); // unverified rows: a muted red
                munmap(view, 352);
                created_ = true;
            }
        }
        ::close(fd);
    }
    ~ColourBlock() {
        if (created_) shm_unlink(name_.constData());
    }

private:
    static void write(unsigned char* bytes, int offset, quint32 colour) {
        std::memcpy(bytes + offset, &colour, 4);
    }
    QByteArray name_;
    bool created_ = false;
};

QString settingsFile() {
    const QString configured = qEnvironmentVariable("TDCPYTH_SETTINGS");
    if (!configured.isEmpty()) return configured;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .absoluteFilePath(QStringLiteral("tdcpyth/settings.ini"));
}

int fail(const QString& text) {
    std::fprintf(stderr, "tdcpyth: %s\n", text.toLocal8Bit().constData());
    return 1;
}

// Opens the configured database through the gateway, as the module would; the gateway's sentence
// when it cannot, empty when it can.
QString databaseFailure() {
    QLibrary gateway(QCoreApplication::applicationDirPath() + QStringLiteral("/libqvGateway.so"));
    using Method = int (*)(const char*, const char*, void (*)(void*, const char*, size_t),
                           void (*)(void*, const char*, size_t), void*);
    auto method = reinterpret_cast<Method>(gateway.resolve("qvBussinessMethod"));
    if (!method) return gateway.errorString();
    QByteArray error;
    const int status = method(
        "Database_Date", "", [](void*, const char*, size_t) {},
        [](void* context, const char* text, size_t size) {
            static_cast<QByteArray*>(context)->append(text, qsizetype(size));
        },
        &error);
    if (status >= 0) return {};
    return error.isEmpty() ? QStringLiteral("数据库无法使用") : QString::fromUtf8(error);
}

// Makes the demo database through the gateway, as a site's own server would be asked.
int createDemo(const QString& file) {
    if (QFileInfo::exists(file)) return fail(QStringLiteral("%1 已存在，演示数据只写入新文件。").arg(file));
    qputenv("TDCPYTH_DATABASE", QFile::encodeName(QFileInfo(file).absoluteFilePath()));
    qputenv("TDCPYTH_CREATE_DEMO", "1");
    const QString failure = databaseFailure();
    if (!failure.isEmpty()) return fail(failure);
    std::printf("%s\n", QFileInfo(file).absoluteFilePath().toLocal8Bit().constData());
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Options first: --help and --create-demo need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("通道产品一体化 (tdcpyth): the channel products' records."));
    parser.addHelpOption();
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("The SQLite database FILE."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption operatorId(QStringLiteral("operator"), QStringLiteral("The operator's user ID."),
                                        QStringLiteral("ID"));
    const QCommandLineOption demo(QStringLiteral("create-demo"),
                                  QStringLiteral("Write the demo data to a new FILE and exit."));
    parser.addOptions({database, operatorId, demo});

    const bool headless = arguments.contains(QStringLiteral("--create-demo"))
                          || arguments.contains(QStringLiteral("--help"))
                          || arguments.contains(QStringLiteral("-h"));
    std::unique_ptr<QCoreApplication> app;
    if (headless)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tdcpyth"));
    parser.process(arguments);
    if (parser.isSet(demo)) {
        if (!parser.isSet(database)) return fail(QStringLiteral("--create-demo needs --database FILE."));
        return createDemo(parser.value(database));
    }
    if (parser.isSet(database))
        qputenv("TDCPYTH_DATABASE", QFile::encodeName(QFileInfo(parser.value(database)).absoluteFilePath()));
    if (parser.isSet(operatorId)) qputenv("TDCPYTH_OPERATOR", parser.value(operatorId).toUtf8());

    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"));
    QFont font(QStringLiteral("宋体"), 10);
    QApplication::setFont(font);
    auto* translator = new QTranslator(app.get());
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);

    // The module only remembers the operator's choices in a settings file that exists.
    const QString settings = settingsFile();
    if (!QFileInfo::exists(settings)) {
        QDir().mkpath(QFileInfo(settings).absolutePath());
        QFile file(settings);
        if (file.open(QIODevice::WriteOnly)) file.close();
    }

    // A database that cannot be used is said once, before the module would say it from every
    // list it fills.
    const QString failure = databaseFailure();
    if (!failure.isEmpty()) {
        fail(failure);
        QMessageBox::critical(nullptr, QStringLiteral("通道产品一体化"), failure);
        return 1;
    }

    ColourBlock colours;
    QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/libtdcpyth.so"));
    auto entry = reinterpret_cast<ModuleEntry>(module.resolve("tdcplzqkv"));
    if (!entry) {
        QMessageBox::critical(nullptr, QStringLiteral("通道产品一体化"),
                              QStringLiteral("无法加载模块：%1").arg(module.errorString()));
        return 1;
    }
    int result = -1;
    QWidget* form = entry(u"", 0, &result);
    auto* moduleForm = qobject_cast<IModuleForm*>(form);
    if (!form || !moduleForm) return fail(QStringLiteral("模块未提供 IModuleForm 接口"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("通道产品一体化"));
    auto* splitter = new QSplitter(&window);
    QWidget* navigation = moduleForm->GetNavPanel();
    splitter->addWidget(navigation);
    splitter->addWidget(form);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 1100});
    window.setCentralWidget(splitter);
    moduleForm->InitTree();
    // The window opens inside the screen's free area, whatever the scale: its frame, title bar and
    // close box included.
    QRect area(0, 0, 1290, 720);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    const QSize frame(16, 48); // room for the window manager's borders and title bar
    const QSize size = QSize(1290, 720).boundedTo(area.size() - frame);
    window.resize(size);
    window.move(area.topLeft()
                + QPoint((area.width() - size.width() - frame.width()) / 2,
                         (area.height() - size.height() - frame.height()) / 2));
    window.show();
    return app->exec();
}
