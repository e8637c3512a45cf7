#pragma once
// Message boxes with the flag words the forms were written with: 48 warning, 16 error,
// 64 information, 289 OK/Cancel question with Cancel as default, 33 OK/Cancel question,
// 49 OK/Cancel warning, 36 Yes/No question. Plain text only.

#include <QString>
#include <functional>

class QWidget;

namespace tdc {

enum MessageAnswer { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

int msgBox(const QString& text, const QString& caption, int flags);

// Tests answer message boxes here and see their texts; the handler returns the answer.
using MessageHook = std::function<int(const QString& text, const QString& caption, int flags)>;
void setMessageHook(MessageHook hook);

} // namespace tdc
