/*
 * Turns a control's focus events into enter and leave calls through an event filter. The watcher
 * is a child of the control, so Qt deletes it along with the control and nobody else has to hold
 * it.
 */
#include "focus_watch.h"

#include <QFocusEvent>
#include <QWidget>

namespace tdc {

namespace {

bool isOwnMove(Qt::FocusReason reason) {
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

class EnterLeaveWatch : public QObject {
public:
    EnterLeaveWatch(QWidget* control, std::function<void()> entered, std::function<void()> left)
        : QObject(control), control_(control), entered_(std::move(entered)), left_(std::move(left)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // A form that closes or is being destroyed moves the focus too: its handlers must not run.
        if (!control_->isVisible()) return false;
        if (event->type() == QEvent::FocusIn && isOwnMove(static_cast<QFocusEvent*>(event)->reason())) {
            // Either callback may be empty, and calling an empty std::function would throw.
            if (entered_) entered_();
        } else if (event->type() == QEvent::FocusOut
                   && isOwnMove(static_cast<QFocusEvent*>(event)->reason())) {
            if (left_) left_();
        }
        // Returning false lets the event go on to the control, which still needs it for its own
        // focus handling.
        return false;
    }

private:
    QWidget* control_;
    std::function<void()> entered_, left_;
};

} // namespace

void watchEnterLeave(QWidget* control, std::function<void()> entered, std::function<void()> left) {
    new EnterLeaveWatch(control, std::move(entered), std::move(left));
}

} // namespace tdc
