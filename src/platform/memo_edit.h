#pragma once
// The memo field of the forms: several lines of free text, with a length the operator may not
// type or paste past. Text set from code is shown whole, as a stored memo must be.

#include <QPlainTextEdit>

namespace tdc {

// Memo (备注框, TMemo).
class MemoEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoEdit(QWidget* parent = nullptr);

    int maxLength() const { return maxLength_; }
    // 0: no limit.
    void setMaxLength(int length) { maxLength_ = length; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many characters may still go in, in place of the selection; -1 without a limit.
    qsizetype room() const;

    int maxLength_ = 0;
};

} // namespace tdc
