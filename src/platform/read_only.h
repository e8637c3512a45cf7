#pragma once
// The look of a control that shows a value the operator may not change: a light grey field that
// can still be focused, selected and copied. Read-only is never the same as disabled.

#include <QColor>

class QWidget;

namespace tdc {

inline const QColor readOnlyColour{0xF0, 0xF0, 0xF0};
// Boxes that only inform (a security's name, its currency) and are never editable: a pale blue.
inline const QColor informationColour{0xD8, 0xE4, 0xF8};

// Grey when read-only; the window colour of an edit when editable again, whatever the field's
// colour was before.
void setReadOnlyLook(QWidget* control, bool readOnly);
// Gives the field a background colour of its own (the information colour, say).
void setFieldColour(QWidget* control, const QColor& colour);

} // namespace tdc
