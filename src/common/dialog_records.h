#pragma once
// What edit dialogs do with their one record: read it (and refuse to go on without it, so that
// defaults are never saved over it) and show its amounts as stored.

#include "platform/gateway_client.h"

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

} // namespace tdc
