#pragma once
// Entering and leaving a control as an operator means it: the focus coming from or going to the
// control's own popup, a message box or another window is neither.

#include <functional>

class QWidget;

namespace tdc {

// Calls `entered` when the control takes the focus and `left` when it gives it away, each only
// for a move by the operator (Tab, a click, a shortcut) or by code within the dialog, and only
// while the control is on screen.
void watchEnterLeave(QWidget* control, std::function<void()> entered, std::function<void()> left);

} // namespace tdc
