#pragma once
// A command of a list or form: a QAction with an execute handler and an enable rule. The rule
// runs when the row, the data or the context changes (never while painting or on a timer), and
// buttons bound to the action follow its caption, icon, enabled and visible state.

#include <QAction>
#include <QPointer>
#include <functional>

class QAbstractButton;

namespace tdc {

class Action : public QAction {
    Q_OBJECT
public:
    explicit Action(const QString& name, const QString& caption, QObject* parent);

    using Handler = std::function<void()>;
    using Rule = std::function<void(Action*)>;

    void setOnExecute(Handler handler) { onExecute_ = std::move(handler); }
    bool hasOnExecute() const { return bool(onExecute_); }
    void setOnUpdate(Rule rule) { onUpdate_ = std::move(rule); }
    // Runs the enable rule, when there is one.
    void update();
    // Runs the execute handler when the action is enabled (as a click or shortcut would).
    void execute();

    int imageIndex() const { return imageIndex_; }
    void setImageIndex(int index);

private:
    Handler onExecute_;
    Rule onUpdate_;
    int imageIndex_ = -1;
};

// Binds a button to an action: caption, icon, hint, enabled and visible follow the action, and a
// click executes it. Null unbinds.
void bindButton(QAbstractButton* button, Action* action);

// The module's own toolbar and tree pictures, by image number.
QIcon imageIcon(int index);

} // namespace tdc
