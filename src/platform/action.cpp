/*
 * Ties commands to their handlers, enable rules and buttons. A menu or shortcut reaches the
 * handler through the triggered signal, while a bound button's click goes through execute(), which
 * runs the enable rule first.
 */
#include "action.h"

#include <QAbstractButton>
#include <QHash>
#include <QIcon>

namespace tdc {

Action::Action(const QString& name, const QString& caption, QObject* parent) : QAction(caption, parent) {
    setObjectName(name);
    // The handler is looked up at each trigger, so it may be set or replaced after construction.
    connect(this, &QAction::triggered, this, [this] {
        if (onExecute_) onExecute_();
    });
}

void Action::update() {
    if (onUpdate_) onUpdate_(this);
}

void Action::execute() {
    // The enabled state may be older than the data, so the rule decides anew: a button that still
    // looks enabled does nothing if the rule now says no.
    update();
    if (isEnabled() && onExecute_) onExecute_();
}

void Action::setImageIndex(int index) {
    imageIndex_ = index;
    setIcon(imageIcon(index));
}

namespace {

struct Binding : QObject {
    QPointer<Action> action;
    QMetaObject::Connection changed, clicked;
};

// The changed signal does not say what changed, so all five properties are copied each time.
void follow(QAbstractButton* button, Action* action) {
    button->setText(action->text());
    button->setIcon(action->icon());
    button->setToolTip(action->toolTip());
    button->setEnabled(action->isEnabled());
    button->setVisible(action->isVisible());
}

} // namespace

void bindButton(QAbstractButton* button, Action* action) {
    auto* binding = button->findChild<Binding*>(QString(), Qt::FindDirectChildrenOnly);
    if (!binding) binding = new Binding;
    binding->setParent(button);
    QObject::disconnect(binding->changed);
    QObject::disconnect(binding->clicked);
    binding->action = action;
    // Unbinding leaves the button with its last caption and state.
    if (!action) return;
    follow(button, action);
    binding->changed =
        QObject::connect(action, &QAction::changed, button, [button, action] { follow(button, action); });
    // With the action as context, Qt drops this connection when the action is deleted.
    binding->clicked =
        QObject::connect(button, &QAbstractButton::clicked, action, [action] { action->execute(); });
}

QIcon imageIcon(int index) {
    // Toolbar picture numbers of the forms, mapped to the module's own drawings.
    static const QHash<int, QString> names{
        {0, QStringLiteral("delete")},   {1, QStringLiteral("verify")},  {2, QStringLiteral("unverify")},
        {3, QStringLiteral("close")},    {4, QStringLiteral("copy")},    {8, QStringLiteral("edit")},
        {9, QStringLiteral("export")},   {10, QStringLiteral("import")}, {15, QStringLiteral("add")},
        {17, QStringLiteral("view")},    {18, QStringLiteral("print")},  {19, QStringLiteral("print")},
        {20, QStringLiteral("refresh")},
    };
    const QString name = names.value(index);
    // Number 8 gives :/icons/edit.svg; an unlisted one such as -1 gives an empty icon.
    return name.isEmpty() ? QIcon() : QIcon(u":/icons/" + name + u".svg");
}

} // namespace tdc
