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
        : QObject(control), entered_(std::move(entered)), left_(std::move(left)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && isOwnMove(static_cast<QFocusEvent*>(event)->reason())) {
            if (entered_) entered_();
        } else if (event->type() == QEvent::FocusOut
                   && isOwnMove(static_cast<QFocusEvent*>(event)->reason())) {
            if (left_) left_();
        }
        return false;
    }

private:
    std::function<void()> entered_, left_;
};

} // namespace

void watchEnterLeave(QWidget* control, std::function<void()> entered, std::function<void()> left) {
    new EnterLeaveWatch(control, std::move(entered), std::move(left));
}

} // namespace tdc
