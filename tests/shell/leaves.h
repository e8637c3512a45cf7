#pragma once
// Every leaf of the tree as the operator meets it: one row per leaf, and one per entry where 新建 is
// a drop-down, with what he types into a new record. A project leaf hides the toolbar, so its
// contract list is driven through the frame's own buttons, the contract opened from its opening row
// in the detail list. The operator's day and the failing-call sweep read this one table.

#include "support/module_fixture.h"

#include <QMap>
#include <QStringList>
#include <span>

class QDialog;
class QToolButton;

namespace tdc {
class TBaseListFrame;
class TTdcpyth;
struct NodeId;
} // namespace tdc

namespace tdc::test {

// A field of the record as its dialog shows it: the control, the field the item method reads it
// back as, the value a new record is given there (as the item reads it: yyyymmdd, a key, 1 for a
// tick, empty for no date) and the one the edit changes it to, alone; nullptr where the edit
// keeps it. A field that others are worked out from names them.
struct DialogField {
    const char* control;
    const char* item;
    const char* stored;
    const char* changed = nullptr;
    const char* follows = ""; // item fields that the change may move too, space-separated
    int scale = 1;            // the control shows the stored value times this (a rate in per cent)
    bool onAdd = true;        // false: the new dialog has no such control, the leaf's fill gives it
};

struct Leaf {
    const char* caption;
    const char* itemMethod;            // reads one record back by its key
    void (*fill)(QDialog* dialog);     // what the operator types into a new record
    const char* text = nullptr;        // a free-text control of the new dialog, where it has one
    bool project = false;              // a contract list with buttons of its own
    const char* editCaption = "_编辑"; // how the edit dialog's caption ends; empty: the form's own
    bool staysOnCurrent = false;       // the list does not locate what was added
    const char* itemKey = "id";        // the item method's key attribute
    const char* okButton = "BBtnOK";   // the new dialog's
    const char* addEntry = nullptr;    // the entry of 新建's drop-down, where it has one
    const char* itemSet = nullptr;     // the item method's account-set attribute, where it asks one
    const char* detailItemMethod = "LoanInterestCome_Item"; // reads a project's follow-up row back
    std::span<const DialogField> fields = {};               // every field that the dialog shows or sends
    // Editable controls of the edit that are no field of their own, space-separated, with the
    // reason in the table.
    const char* notFields = "";
};

std::span<const Leaf> leaves();

// A leaf selected in the main form: its list, and the buttons that add, view, edit and delete in it.
struct OpenLeaf {
    TBaseListFrame* frame = nullptr;
    QToolButton *add = nullptr, *view = nullptr, *edit = nullptr, *del = nullptr;
    TBaseListFrame* detail = nullptr; // a project's detail list
    QToolButton* addDetail = nullptr; // and its 新建
};

class LeafTest : public ModuleTest {
protected:
    // Selects the leaf in a main form on account set 1; a null frame when it could not.
    OpenLeaf open(TTdcpyth& form, const Leaf& leaf);
    // Presses 新建, or the leaf's entry of its drop-down.
    void startAdd(const OpenLeaf& open, const Leaf& leaf);
    // The record as the item method reads it back, one "name=value" a field; empty when it is gone.
    QStringList itemText(const Leaf& leaf, const NodeId& id);
    // The record's fields by lower-case name.
    QMap<QString, QString> itemFields(const Leaf& leaf, const NodeId& id);
};

// Sets a dialog's control to a field's value as code would, through its value property.
void setControl(QDialog* dialog, const DialogField& field, const char* value);
// The named controls of a dialog that the operator can change now.
QStringList editableControls(QDialog* dialog);

} // namespace tdc::test
