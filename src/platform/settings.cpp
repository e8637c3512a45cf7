/*
 * Reads and writes single values in an INI file whose path is worked out anew on every call; each
 * access opens its own QSettings, so no state is kept between calls.
 */
#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace tdc {

QString iniFilename() {
    const QString configured = qEnvironmentVariable("TDCPYTH_SETTINGS");
    // A variable set to empty text counts as unset.
    if (!configured.isEmpty()) return configured;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .absoluteFilePath(QStringLiteral("tdcpyth/settings.ini"));
}

bool settingsFileExists() {
    return QFileInfo::exists(iniFilename());
}

QVariant readIniValue(const QString& section, const QString& key, const QVariant& fallback) {
    if (!settingsFileExists()) return fallback;
    QSettings settings(iniFilename(), QSettings::IniFormat);
    return settings.value(section + u'/' + key, fallback);
}

void writeIniValue(const QString& section, const QString& key, const QVariant& value) {
    // QSettings would otherwise create the missing file when it saves.
    if (!settingsFileExists()) return;
    QSettings settings(iniFilename(), QSettings::IniFormat);
    settings.setValue(section + u'/' + key, value);
}

QString hostIniFilename() {
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // Only the last suffix is dropped: "host.v2.exe" gives "host.v2.ini", and "host" gives
    // "host.ini".
    return exe.absolutePath() + u'/' + exe.completeBaseName() + u".ini";
}

} // namespace tdc
