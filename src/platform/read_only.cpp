#include "read_only.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace tdc {

void setFieldColour(QWidget* control, const QColor& colour) {
    if (!control) return;
    // The style paints a drop-down list like a button, lightened until grey looks white:
    // the read-only grey has to be said outright.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && !combo->isEditable()) {
        const bool standard = colour == QApplication::palette(control).color(QPalette::Base);
        combo->setStyleSheet(
            standard ? QString()
                     : QStringLiteral("QComboBox { background-color: %1; border: 1px solid #a0a0a0; "
                                      "border-radius: 2px; padding: 1px 4px; }")
                           .arg(colour.name()));
    }
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    // A combo that is not editable paints its field with the button colour.
    if (qobject_cast<QComboBox*>(control)) palette.setColor(QPalette::Button, colour);
    control->setPalette(palette);
}

void setReadOnlyLook(QWidget* control, bool readOnly) {
    if (!control) return;
    // An editable combo shows its value in its own line edit.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        setReadOnlyLook(combo->lineEdit(), readOnly);
    if (readOnly) {
        setFieldColour(control, readOnlyColour);
        return;
    }
    const QPalette standard = QApplication::palette(control);
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && !combo->isEditable())
        combo->setStyleSheet(QString());
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, standard.color(QPalette::Base));
    if (qobject_cast<QComboBox*>(control))
        palette.setColor(QPalette::Button, standard.color(QPalette::Button));
    control->setPalette(palette);
}

} // namespace tdc
