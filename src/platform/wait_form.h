#pragma once
// The small window that tells the operator a long operation is running (an import, a large
// list), with the hour-glass cursor while it lasts.

#include <QWidget>

class QLabel;

namespace tdc {

// Wait window (等待窗口). Shown and painted at once on construction, closed and the cursor
// restored on destruction:
//     WaitForm wait(QStringLiteral("正在导入……"));
//     wait.setText(QStringLiteral("正在导入第 2 个文件……"));
class WaitForm : public QWidget {
    Q_OBJECT
public:
    // Centred over `over` (by default the active window). The window is a top-level of its
    // own, so closing the window it covers never takes it away behind its owner's back.
    explicit WaitForm(const QString& text, QWidget* over = nullptr);
    ~WaitForm() override;
    WaitForm(const WaitForm&) = delete;
    WaitForm& operator=(const WaitForm&) = delete;

    QString text() const;
    // Shows the new text at once.
    void setText(const QString& text);

    // While one lives, no wait window is on the screen and the hour-glass is lifted: a message
    // box must be seen whole and take the operator's keys. The windows come back after it.
    class StepAside {
    public:
        StepAside();
        ~StepAside();
        StepAside(const StepAside&) = delete;
        StepAside& operator=(const StepAside&) = delete;
    };

private:
    void paintNow();

    QLabel* label_ = nullptr;
};

// For code that opens the window in one place and closes it in another. Showing it again
// changes the text of the one that is open; closing when none is open does nothing.
void showWaitForm(const QString& text);
void closeWaitForm();
// The open one, if any.
WaitForm* currentWaitForm();

} // namespace tdc
