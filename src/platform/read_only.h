#pragma once
// The look of a control that shows a value the operator may not change: a light grey field that
// can still be focused, selected and copied. Read-only is never the same as disabled.

#include <QColor>

class QWidget;

namespace tdc {

inline const QColor readOnlyColour{0xF0, 0xF0, 0xF0};
// Boxes that only inform (derived amounts) and are never editable.
inline const QColor informationColour{0xF8, 0xE4, 0xD8};

// Grey when read-only; the window colour of an edit when editable again, whatever the field's
// colour was before.
void setReadOnlyLook(QWidget* control, bool readOnly);
// Gives the field a background colour of its own (the information colour, say).
void setFieldColour(QWidget* control, const QColor& colour);

} // namespace tdc
