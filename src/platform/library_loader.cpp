/*
 * Finds the folder that holds this module's own binary and resolves entry points from libraries
 * there. A folder set beforehand takes precedence over the detected one. Opened libraries are
 * cached by full path, so after a change of folder new lookups get their own entries while the
 * earlier libraries stay loaded.
 */
#include "library_loader.h"

#include "platform/gateway_client.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <dlfcn.h>

namespace tdc {

namespace {

QString& overrideDirectory() {
    static QString directory;
    return directory;
}

} // namespace

QString gateway::libraryDirectory() {
    if (!overrideDirectory().isEmpty()) return overrideDirectory();
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryEntry), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return {};
}

void gateway::setLibraryDirectory(const QString& directory) {
    overrideDirectory() = directory;
}

void* libraryEntry(const QString& libraryName, const char* entryName, QString* error) {
    // Kept for the life of the process, never destroyed: unloading Qt code crashes.
    static auto* loaded = new QHash<QString, QLibrary*>;
    const QString path = QDir(gateway::libraryDirectory()).absoluteFilePath(libraryName);
    QLibrary*& library = (*loaded)[path];
    if (!library) {
        library = new QLibrary(path);
        library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    }
    // A library that failed to load keeps its cache entry, so the next call for it tries the load
    // again.
    if (!library->isLoaded() && !library->load()) {
        if (error) *error = library->errorString();
        return nullptr;
    }
    void* entry = reinterpret_cast<void*>(library->resolve(entryName));
    if (!entry && error) *error = library->errorString();
    return entry;
}

} // namespace tdc
