/*
 * Keeps the shared main-form context and puts frames into the client area.
 */
#include "frame_context.h"

#include <QStackedWidget>

namespace tdc {

MainFormContext& mainFormContext() {
    static MainFormContext context;
    return context;
}

void showInClientArea(QWidget* owner, QWidget* frame) {
    if (auto* stack = qobject_cast<QStackedWidget*>(owner)) {
        // Showing the same frame twice adds one page, as indexOf finds it.
        if (stack->indexOf(frame) < 0) stack->addWidget(frame);
        stack->setCurrentWidget(frame);
    } else {
        frame->setParent(owner);
        frame->show();
        frame->raise();
    }
}

} // namespace tdc
