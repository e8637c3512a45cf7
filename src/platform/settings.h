#pragma once
// Two settings files: the host's own `<exe>.ini` (section SysInfo), and the module's settings
// file, where lists and dialogs remember the operator's last choices. The module's file is only
// written when it exists: the host makes it.

#include <QString>
#include <QVariant>

namespace tdc {

// The module's settings file: TDCPYTH_SETTINGS when set, else tdcpyth/settings.ini in the user's
// configuration folder.
QString iniFilename();
bool settingsFileExists();
QVariant readIniValue(const QString& section, const QString& key, const QVariant& fallback = {});
// Does nothing when the settings file does not exist.
void writeIniValue(const QString& section, const QString& key, const QVariant& value);

// The host executable's settings: its path with the extension replaced by ".ini".
QString hostIniFilename();

} // namespace tdc
