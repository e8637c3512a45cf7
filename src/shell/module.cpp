// The library's one export and its start-up: the colour block is mapped when the host loads the
// library and released when the process lets it go.

#include "common/colour_block.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <cstdio>
#include <unistd.h>

namespace {

__attribute__((constructor)) void libraryStart() {
    QString error;
    if (!tdc::OpenGlobalMemory(getpid(), &error))
        std::fprintf(stderr, "tdcpyth: %s\n", error.toLocal8Bit().constData());
}

__attribute__((destructor)) void libraryEnd() {
    tdc::CloseGlobalMemory();
}

void loadTranslations() {
    static bool loaded = false;
    if (loaded || !qApp) return;
    loaded = true;
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

} // namespace

extern "C" __attribute__((visibility("default"))) QWidget* tdcplzqkv(const char16_t* /*text*/, int /*value*/,
                                                                     int* result) {
    if (result) *result = 0;
    loadTranslations();
    auto* form = new tdc::TTdcpyth;
    // The application owns the form: it goes when the host quits, at the latest.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, form,
                     [guard = QPointer<tdc::TTdcpyth>(form)] { delete guard.data(); });
    return form;
}
