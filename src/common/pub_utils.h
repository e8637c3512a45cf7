#pragma once
// The shared utility routines of the forms: system parameters, the business date, dictionaries,
// securities, trade days and the counterparty picker. Each failure is shown once, with the
// operation's caption, and ends in a neutral result.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace tdc {

// An account set's system parameter (0 for the module-wide value); the default stands when the
// server has none or the read fails (whose error is shown with caption "获取参数").
int QueryAccountSysParam(int fundId, const QString& name, const QString& defaultValue, QString& value);
QString ReadAccountSysParam(int fundId, const QString& name, const QString& defaultValue);
// The parameter as an integer, `fallback` when it does not read as one.
int ReadAccountSysParamInt(int fundId, const QString& name, const QString& defaultValue, int fallback);

// The database's date and time, or the local clock when the services library does not tell.
QDateTime DatabaseDate();
// The day every date picker starts from: the database date plus the host's AccountDateStep.
QDate GetDefaultBizDate();

// Fills the two lists from a named dictionary; account-set dictionaries get "key_caption"
// captions. Returns the number of entries ("<全部>" not counted).
int FillDictItemsEx(const QString& dictName, QStringList* keys, QStringList* captions,
                    std::optional<bool> prefixKeys, bool addAll);
int FillDictItems(const QString& dictName, QStringList* keys, QStringList* captions);

// Securities of a class and market: values are internal numbers, captions "code    name(SH)".
int FillStockList(const QString& zqlb, const QString& sclb, QStringList* values, QStringList* captions);
QString stockCaption(const QString& code, const QString& name, const QString& market);

// The trade day `offset` trade days from `date`; today's date when the server cannot say.
QDate GetTradeDayOffset(const QString& fundId, const QString& marketType, int calcWay, QDate date,
                        int offset);

// The counterparty picker: true when one was chosen; id and name then hold it.
bool SelectCounterparty(QString& id, QString& name, const QString& partyKind, bool allowAdd, int partyType);

// A new number from the gateway's shared sequence, for a record whose id its dependent rows need
// before it is saved; 0, after telling the operator why, when none could be drawn.
int GetPublicSeq();

// Lets a site's skin library dress a dialog; nothing without one.
void SkinDialog(QWidget* form, int param);

} // namespace tdc
