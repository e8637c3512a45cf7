#pragma once
// One home for each field of a dialog: a row binds the control to the item reply's field, to its
// attribute in the add and in the edit, and to the view's read-only state. Loading, saving and
// the view run from the dialog's table, so a field added or renamed is one line.

#include "platform/record_set.h"
#include "platform/xml.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

class QWidget;

namespace tdc {

class AmountEdit;
class ValueCombo;

// Where a field goes in the add's and the edit's parameters; a call that has no name for it does
// not send it. The attributes follow the table's order, except that a row with a place (`addAt`,
// `editAt`, counted from 0) stands at that place of its call and the other rows close up around
// it: that is how a table says that the server reads an edit in another order than an add.
struct Send {
    const char* add = nullptr;
    const char* edit = nullptr;
    int addAt = -1;
    int editAt = -1;
};

// Which of the two saves the attributes are for.
enum class Saving : quint8 { Add, Edit };

struct Binding {
    // The control; null for an attribute that no control holds (a key, a link, a computed value).
    QWidget* control = nullptr;
    // The item reply's field the control loads from; null when it is not loaded.
    const char* field = nullptr;
    Send send = {};
    // What is sent, where it is not the control's own value (see `controlValue`).
    std::function<Value()> value = {};
    // How the control loads, where not as its kind does (see `loadControl`).
    std::function<void(const Value&)> load = {};
    // Whether the view makes the control read-only; false where the dialog sees to it itself.
    bool lockedInView = true;
};

// What a row sends that no control holds: always `value`.
inline std::function<Value()> fixed(Value value) {
    return [value] { return value; };
}
// A combo whose keys are numbers (a security's inner number, a method code) sends its key as
// a number, 0 when nothing is chosen.
std::function<Value()> numberOf(const ValueCombo* combo);
// An amount edit that counts (days, times) sends its whole number.
std::function<Value()> wholeNumberOf(const AmountEdit* edit);

// The main flow a record links to, loaded where the record names one. Only an add sends it, as
// `attribute` (null: never), for an edit never moves a record to another main flow.
Binding mainFlowLink(int& link, const char* attribute, int addAt = -1);

// The load of a combo whose list may lack the stored key (an account of another account set, on
// a record copied here): the key is added under its own text and chosen, so that an edit saves
// the record's own value and not none.
std::function<void(const Value&)> keepingUnlisted(ValueCombo* combo);

// A control's value as the gateway takes it: a combo's key, an amount, a date (an unticked
// optional date as empty text), a check box as 1 or 0, the text of an edit or a memo.
Value controlValue(const QWidget* control);
// Shows a stored value in a control: a combo chooses its key, an amount keeps every decimal it
// was stored with, a date shows a null one as it was (an optional date unticked and blank), a
// check box is ticked by 1.
void loadControl(QWidget* control, const Value& value);

// One table from its parts, in their order: the rows that sibling dialogs share and each one's own.
std::vector<Binding> joined(std::initializer_list<std::span<const Binding>> parts);

// Loads the bound controls from the first row of `record`, in the table's order: the rows whose
// controls fill the lists of later ones (the account set, the security) come first.
void loadFields(std::span<const Binding> rows, const RecordSet& record);
// Appends the attributes of `call` to `params`, each in its place.
Xml& setFields(Xml& params, std::span<const Binding> rows, Saving call);
// The names of the attributes of `call` in the order they are sent.
QStringList fieldOrder(std::span<const Binding> rows, Saving call);
// The controls that the view makes read-only.
QList<QWidget*> viewedControls(std::span<const Binding> rows);

} // namespace tdc
