#pragma once
// What edit dialogs do with their one record: read it (and refuse to go on without it, so that
// defaults are never saved over it), show its amounts as stored, and send it back as attributes
// in the order the server reads them.

#include "platform/gateway_client.h"

#include <functional>
#include <span>

namespace tdc {

class AmountEdit;
class ValueCombo;

// Replaces the combo's items with the account set's fund accounts: value the account number,
// caption number and name. False (the combo left empty) when the call failed.
bool fillFundAccounts(ValueCombo* combo, const QString& ztbh);

// The record a dialog is about to show or edit; null, after telling the operator why (the
// gateway's error, or that the record is gone, under `caption`), when there is none.
RecordSetPtr loadRecordToEdit(const QString& method, const Xml& params, const QString& caption);
// A stored amount keeps every decimal it was saved with, whatever the edit's format.
void loadStoredAmount(AmountEdit* edit, const Value& value);
// One element `Param` with the named attributes in order, each value from `value`, sent to
// `method`; a refusal's text is shown under `caption`. The reply's status and error come back,
// without its records.
Reply sendAttributes(const QString& method, std::span<const char* const> names,
                     const std::function<QString(const QString& name)>& value, const QString& caption);

} // namespace tdc
