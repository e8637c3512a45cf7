#pragma once
// Message boxes with the flag words the forms were written with, by name. Plain text only.

#include <QString>
#include <functional>

class QWidget;

namespace tdc {

enum MessageAnswer { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

// The icon and buttons of a message box; the numbers are the flag words a site's own gateway and
// tests see.
enum MessageFlag : int {
    MsgError = 16,                 // error icon, OK
    MsgQuestion = 33,              // question, OK and Cancel
    MsgYesNo = 36,                 // question, Yes and No
    MsgWarning = 48,               // warning icon, OK
    MsgOkCancelWarning = 49,       // warning, OK and Cancel
    MsgInformation = 64,           // information icon, OK
    MsgQuestionCancelDefault = 289 // question, OK and Cancel, Cancel the default
};

int msgBox(const QString& text, const QString& caption, int flags);

// Tests answer message boxes here and see their texts; the handler returns the answer.
using MessageHook = std::function<int(const QString& text, const QString& caption, int flags)>;
void setMessageHook(MessageHook hook);

} // namespace tdc
