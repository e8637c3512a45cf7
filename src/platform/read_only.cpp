#include "read_only.h"

#include <QApplication>
#include <QComboBox>
#include <QWidget>

namespace tdc {

void setFieldColour(QWidget* control, const QColor& colour) {
    if (!control) return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    // A combo that is not editable paints its field with the button colour.
    if (qobject_cast<QComboBox*>(control)) palette.setColor(QPalette::Button, colour);
    control->setPalette(palette);
}

void setReadOnlyLook(QWidget* control, bool readOnly) {
    if (!control) return;
    if (readOnly) {
        setFieldColour(control, readOnlyColour);
        return;
    }
    const QPalette standard = QApplication::palette(control);
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, standard.color(QPalette::Base));
    if (qobject_cast<QComboBox*>(control))
        palette.setColor(QPalette::Button, standard.color(QPalette::Button));
    control->setPalette(palette);
}

} // namespace tdc
