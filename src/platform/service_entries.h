#pragma once
// Entry points of the common-services libraries, fetched by name beside the module
// (libqvCommon.so, libFormext.so, and a site's optional libqvSkin.so). A missing library or
// entry silently disables its feature. A site may replace a library by its own with these entries.

#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;

extern "C" {
// Fills both lists in step with a named dictionary's keys and captions; returns their number.
typedef int (*FillDictionaryToItemsEntry)(const QString* dictionaryName, QStringList* keys,
                                          QStringList* captions);
// The database's date and time; returns 1 when `result` was set.
typedef int (*GetDatabaseDateEntry)(QDateTime* result);
// The counterparty picker: status > 0 when one was chosen; `result` then holds <Result dsbh dsmc/>.
typedef int (*SelectCounterpartyFormEntry)(QWidget* owner, const QString* params, QString* result,
                                           QString* error);
// The formula editor: status > 0 when `result` holds the formula.
typedef int (*EditExpressionEntry)(int mode, const QString* params, QString* result, QString* error);
// Named pickers of the extension library ("Select_KM"): status >= 1 when `result` holds the choice.
typedef int (*CustEntryFuncEntry)(const QString* name, const QString* params, QString* result,
                                  QString* error);
// Dresses a dialog in the site's skin.
typedef void (*SkinDialogFormEntry)(QWidget* form, int param);
}

namespace tdc {
inline const QString CommonServicesLibrary = QStringLiteral("libqvCommon.so");
inline const QString ExtensionLibrary = QStringLiteral("libFormext.so");
inline const QString SkinLibrary = QStringLiteral("libqvSkin.so");
} // namespace tdc
