#pragma once
// The module speaks Chinese whatever the system's language: month and day names, the first day of
// the week, number text. Set on the module's own windows only, so a host's widgets speak as before.

#include <QLocale>

namespace tdc {

inline QLocale moduleLocale() {
    return QLocale(QLocale::Chinese, QLocale::China);
}

} // namespace tdc
