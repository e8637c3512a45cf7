#include "base_dialog.h"

#include "common/pub_utils.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"
#include "platform/module_locale.h"
#include "platform/read_only.h"
#include "platform/value_combo.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace tdc {

// ---- FormGrid -------------------------------------------------------------

FormGrid::FormGrid(QWidget* parent) : grid_(new QGridLayout(parent)) {
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(6);
}

namespace {

// Input fields are wide enough for a fund's name or an amount in the billions.
void widen(QWidget* field) {
    if (!field || qobject_cast<QAbstractButton*>(field) || qobject_cast<QLabel*>(field)) return;
    const int width = field->fontMetrics().horizontalAdvance(u'M') * 13;
    if (field->minimumWidth() < width) field->setMinimumWidth(width);
}

} // namespace

QLabel* FormGrid::addRow(const QString& label, QWidget* field, QWidget* extra) {
    return addRow(new QLabel(label, grid_->parentWidget()), field, extra);
}

QLabel* FormGrid::addRow(QLabel* label, QWidget* field, QWidget* extra) {
    label->setBuddy(field);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    widen(field);
    grid_->addWidget(label, row_, 0);
    grid_->addWidget(field, row_, 1, 1, extra ? 1 : 3);
    if (extra) grid_->addWidget(extra, row_, 2, 1, 2);
    ++row_;
    return label;
}

std::pair<QLabel*, QLabel*> FormGrid::addPair(const QString& label1, QWidget* field1, const QString& label2,
                                              QWidget* field2) {
    return addPair(new QLabel(label1, grid_->parentWidget()), field1,
                   new QLabel(label2, grid_->parentWidget()), field2);
}

std::pair<QLabel*, QLabel*> FormGrid::addPair(QLabel* label1, QWidget* field1, QLabel* label2,
                                              QWidget* field2) {
    for (auto [label, field, column] : {std::tuple{label1, field1, 0}, std::tuple{label2, field2, 2}}) {
        if (!label || !field) continue;
        label->setBuddy(field);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        widen(field);
        grid_->addWidget(label, row_, column);
        grid_->addWidget(field, row_, column + 1);
    }
    ++row_;
    return {label1, label2};
}

void FormGrid::addWide(QWidget* widget) {
    grid_->addWidget(widget, row_++, 0, 1, 4);
}

void FormGrid::addStretch() {
    grid_->setRowStretch(row_++, 1);
}

// ---- TBaseDialogForm ------------------------------------------------------

namespace {

// The text field inside a combo, a date or a number box: focus moves to and from the control
// that holds it, never into it.
bool isInnerPart(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return qobject_cast<const QLineEdit*>(parent) || qobject_cast<const QComboBox*>(parent)
           || qobject_cast<const QAbstractSpinBox*>(parent);
}

} // namespace

TBaseDialogForm::TBaseDialogForm(QWidget* parent) : QDialog(parent) {
    setLocale(moduleLocale());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    PanelHead = new QFrame(this);
    PanelHead->setObjectName(QStringLiteral("PanelHead"));
    PanelHead->setAutoFillBackground(true);
    PanelHead->setStyleSheet(
        QStringLiteral("#PanelHead { background: #ffffff; border-bottom: 1px solid #a0a0a0; }"));
    auto* head = new QHBoxLayout(PanelHead);
    head->setContentsMargins(12, 6, 12, 6);
    LabelTitle = new QLabel(PanelHead);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->hide(); // titles that dialogs put here never appear
    LabelDesc = new QLabel(PanelHead);
    LabelDesc->setObjectName(QStringLiteral("LabelDesc"));
    head->addWidget(LabelTitle);
    head->addWidget(LabelDesc, 1);
    outer->addWidget(PanelHead);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("body"));
    outer->addWidget(body_, 1);

    PanelFoot = new QFrame(this);
    PanelFoot->setObjectName(QStringLiteral("PanelFoot"));
    auto* foot = new QHBoxLayout(PanelFoot);
    foot->setContentsMargins(12, 8, 12, 8);
    foot->addStretch();
    BBtnOK = new QPushButton(QStringLiteral("确定"), PanelFoot);
    BBtnOK->setObjectName(QStringLiteral("BBtnOK"));
    BBtnCancel = new QPushButton(QStringLiteral("取消"), PanelFoot);
    BBtnCancel->setObjectName(QStringLiteral("BBtnCancel"));
    for (QPushButton* button : {BBtnOK, BBtnCancel}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(u'M') * 7);
        foot->addWidget(button);
    }
    connect(BBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    outer->addWidget(PanelFoot);
}

void TBaseDialogForm::setKeyHandling(KeyHandling handling, bool ctrlYCancels) {
    keyHandling_ = handling;
    ctrlYCancels_ = ctrlYCancels;
}

void TBaseDialogForm::showEvent(QShowEvent* event) {
    if (!shownOnce_) {
        shownOnce_ = true;
        applyTabOrderByPosition();
        SkinDialog(this, 0);
        watchKeys(this);
        // Enter never presses a button that does not have the focus.
        for (QPushButton* button : findChildren<QPushButton*>()) {
            button->setAutoDefault(false);
            button->setDefault(false);
        }
        // Unless the dialog chose where to start, the operator starts typing in the first control
        // he can fill in, not on OK: an Enter there would send an empty record.
        if (!focusWidget() && startsOnFooter()) {
            if (QWidget* first = firstEditable()) first->setFocus(Qt::TabFocusReason);
        }
    }
    LabelTitle->hide();
    QDialog::showEvent(event);
}

void TBaseDialogForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A dialog that grows as the operator opens a group (辅助信息, an interest panel) grows
    // where it stands; on a scaled screen its OK would then sit below the edge, out of reach.
    // The window manager frames the new size first, so the check waits for the next turn.
    if (isVisible()) QTimer::singleShot(0, this, &TBaseDialogForm::keepOnScreen);
}

void TBaseDialogForm::keepOnScreen() {
    const QScreen* shown = screen();
    if (!shown || !isVisible() || isMaximized() || isFullScreen()) return;
    const QRect room = shown->availableGeometry();
    const QRect frame = frameGeometry();
    if (room.contains(frame)) return;
    QPoint at = frame.topLeft();
    if (frame.right() > room.right()) at.setX(room.right() + 1 - frame.width());
    if (frame.bottom() > room.bottom()) at.setY(room.bottom() + 1 - frame.height());
    at.setX(std::max(at.x(), room.left()));
    at.setY(std::max(at.y(), room.top())); // the title bar stays on the screen before all else
    if (at != frame.topLeft()) move(at);
}

void TBaseDialogForm::watchKeys(QWidget* root) {
    for (QWidget* child : root->findChildren<QWidget*>())
        child->installEventFilter(this);
}

namespace {

// Areas of a form that only place controls: Tab goes into them in reading order. Any other
// widget is a control, and a composite control keeps the order of its own parts.
bool isArea(const QWidget* widget) {
    const QMetaObject* type = widget->metaObject();
    return type == &QWidget::staticMetaObject || type == &QFrame::staticMetaObject
           || type == &QGroupBox::staticMetaObject;
}

// The widgets a layout places, as the operator reads them: a grid row by row and left to right,
// a box in its own order (so a column beside another is read to its end first), whether shown
// now or not. Hidden rows keep their place for when they are shown.
void placedInReadingOrder(QLayout* layout, QList<QWidget*>& placed) {
    struct Cell {
        int row, column, index;
        QLayoutItem* item;
    };
    std::vector<Cell> cells;
    auto* grid = qobject_cast<QGridLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        int row = 0, column = i, rows = 0, columns = 0;
        if (grid) grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (auto* box = qobject_cast<QBoxLayout*>(layout); box && box->direction() == QBoxLayout::RightToLeft)
            column = -i;
        cells.push_back({row, column, i, layout->itemAt(i)});
    }
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    for (const Cell& cell : cells) {
        if (QWidget* widget = cell.item->widget())
            placed << widget;
        else if (QLayout* inner = cell.item->layout())
            placedInReadingOrder(inner, placed);
    }
}

// The tab stops inside an area, in reading order; what no layout places follows by position.
void tabStopsOf(QWidget* area, QList<QWidget*>& chain) {
    QList<QWidget*> placed;
    if (area->layout()) placedInReadingOrder(area->layout(), placed);
    QList<QWidget*> loose;
    for (QObject* object : area->children())
        if (auto* widget = qobject_cast<QWidget*>(object);
            widget && !widget->isWindow() && !placed.contains(widget))
            loose << widget;
    std::stable_sort(loose.begin(), loose.end(), [](QWidget* a, QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    for (QWidget* widget : placed + loose) {
        if (widget->parentWidget() != area) continue;
        if (widget->focusPolicy() & Qt::TabFocus) chain << widget;
        if (isArea(widget)) {
            tabStopsOf(widget, chain);
            continue;
        }
        for (QWidget* inner : widget->findChildren<QWidget*>())
            // A calendar popup is a window of its own and keeps its own order.
            if ((inner->focusPolicy() & Qt::TabFocus) && inner->window() == widget->window()
                && !isInnerPart(inner))
                chain << inner;
    }
}

} // namespace

void TBaseDialogForm::applyTabOrderByPosition() {
    QList<QWidget*> chain;
    tabStopsOf(body_, chain);
    chain << BBtnOK << BBtnCancel;
    // The head's picker (the main flow) follows Cancel, so that Shift+Tab from the first field
    // reaches it and the dialog still opens on its first field.
    for (QWidget* inner : PanelHead->findChildren<QWidget*>())
        if (inner->focusPolicy() & Qt::TabFocus) chain << inner;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

bool TBaseDialogForm::startsOnFooter() {
    // Where Qt puts the focus when the window opens: the first control in the tab order.
    QWidget* next = this;
    for (int guard = 0; guard < 500; ++guard) {
        next = next->nextInFocusChain();
        if (!next || next == this) return false;
        if (next->window() == this && next->isVisibleTo(this) && next->isEnabled()
            && (next->focusPolicy() & Qt::TabFocus))
            return !body_->isAncestorOf(next);
    }
    return false;
}

QWidget* TBaseDialogForm::firstEditable() {
    QWidget* next = this;
    for (int guard = 0; guard < 500; ++guard) {
        next = next->nextInFocusChain();
        if (!next || next == this) return nullptr;
        if (next->window() != this || !body_->isAncestorOf(next) || !next->isVisibleTo(this)
            || !(next->focusPolicy() & Qt::TabFocus))
            continue;
        // A composite control (a combo with its button) is read-only as a whole.
        bool readOnly = false;
        for (QWidget* part = next; part && part != body_; part = part->parentWidget())
            readOnly = readOnly || isReadOnlyControl(part);
        if (!readOnly) return next;
    }
    return nullptr;
}

bool isReadOnlyControl(const QWidget* widget) {
    if (!widget->isEnabled()) return true;
    const QVariant readOnly = widget->property("readOnly");
    return readOnly.isValid() && readOnly.toBool();
}

bool TBaseDialogForm::moveToNext(QWidget* from, bool skipReadOnly) {
    QWidget* next = from;
    for (int guard = 0; guard < 200; ++guard) {
        next = next->nextInFocusChain();
        if (!next || next == from) return false;
        if (!next->isVisibleTo(this) || !(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled()
            || isInnerPart(next))
            continue;
        if (next->window() != this) continue;
        if (skipReadOnly && isReadOnlyControl(next) && !qobject_cast<QAbstractButton*>(next)) continue;
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

bool TBaseDialogForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return QDialog::eventFilter(watched, event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;

    if (ctrlYCancels_ && keyHandling_ == KeyHandling::OwnHandler && key->key() == Qt::Key_Y
        && key->modifiers() == Qt::ControlModifier) {
        done(QDialog::Rejected); // closes as Cancel does, but without what a dialog's Cancel undoes
        return true;
    }
    if (enter) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && !qobject_cast<QCheckBox*>(button)) {
            button->click(); // a focused button answers Enter
            return true;
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget); memo && !memo->isReadOnly()) return false;
        if (auto* memo = qobject_cast<QTextEdit*>(widget); memo && !memo->isReadOnly()) return false;
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->view()->isVisible()) return false;
        if (qobject_cast<QTableView*>(widget)) return false;
        if (keyHandling_ == KeyHandling::None) {
            // Qt would press the default button; nothing is the default here.
            return true;
        }
        QWidget* focus = widget->focusProxy() ? widget->focusProxy() : widget;
        if (isInnerPart(focus)) focus = focus->parentWidget();
        moveToNext(focus, keyHandling_ == KeyHandling::OwnHandler);
        return true;
    }
    if (keyHandling_ == KeyHandling::Base && !key->text().isEmpty()) {
        static const QString refused = QStringLiteral("\"&'<>");
        auto* edit = qobject_cast<QLineEdit*>(widget);
        const bool plainEdit =
            edit && !qobject_cast<AmountEdit*>(edit) && !qobject_cast<QComboBox*>(edit->parentWidget());
        if (plainEdit && refused.contains(key->text().at(0))) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TBaseDialogForm::SetControlReadOnly(QWidget* control, bool readOnly) {
    if (!control) return;
    control->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
    if (auto* button = qobject_cast<QAbstractButton*>(control); button && !qobject_cast<QCheckBox*>(button)) {
        button->setEnabled(!readOnly);
        return;
    }
    if (control->metaObject()->indexOfProperty("readOnly") >= 0)
        control->setProperty("readOnly", readOnly);
    else if (auto* view = qobject_cast<QAbstractItemView*>(control))
        view->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                       : QAbstractItemView::DoubleClicked);
    if (!qobject_cast<QFrame*>(control) || qobject_cast<QAbstractScrollArea*>(control))
        setReadOnlyLook(control, readOnly);
}

void TBaseDialogForm::SetReadOnlyMode() {
    std::function<void(QWidget*)> walk = [&](QWidget* container) {
        for (QObject* object : container->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child || child->isWindow()) continue;
            if (child == PanelHead || child == PanelFoot) {
                child->setFocusPolicy(Qt::NoFocus);
                continue;
            }
            const bool container =
                qobject_cast<QGroupBox*>(child) || child->metaObject() == &QWidget::staticMetaObject
                || (qobject_cast<QFrame*>(child) && !qobject_cast<QAbstractScrollArea*>(child)
                    && !qobject_cast<QLabel*>(child));
            if (qobject_cast<QLabel*>(child)) continue;
            if (!container) SetControlReadOnly(child, true);
            // Composite controls (combos, pickers) manage their own inner widgets.
            if (container) walk(child);
        }
    };
    walk(body_);
}

bool TBaseDialogForm::sendRecord(const QString& method, const Xml& params, bool adding, Value* newKey) {
    const CallStatus saved = send(method, params, windowTitle());
    if (!saved.ok()) return false;
    // An add's status is its new key; a gateway that answers 0 has stored the record all the
    // same, and keeping the dialog open would let a second OK store it twice.
    if (adding && newKey) *newKey = Value(saved.status);
    return true;
}

bool TBaseDialogForm::require(bool condition, const QString& message, QWidget* focus, const QString& caption,
                              int flag) {
    if (condition) return true;
    msgBox(message, caption, flag);
    // A hidden or disabled control would take the focus away from every field.
    if (focus && focus->isEnabled() && focus->isVisibleTo(this)) focus->setFocus();
    return false;
}

void TBaseDialogForm::FillControlsFromRecordset(const RecordSet& records, int row,
                                                const QList<QWidget*>& controls,
                                                const QStringList& fieldNames) {
    const qsizetype pairs = std::min(controls.size(), fieldNames.size());
    for (qsizetype i = 0; i < pairs; ++i) {
        QWidget* control = controls[i];
        if (!control || qobject_cast<QLabel*>(control)) continue;
        const int field = records.fieldIndex(fieldNames[i]);
        if (field < 0) {
            msgBox(u"未找到字段『" + fieldNames[i] + u"』", QStringLiteral("错误"), MsgError);
            continue;
        }
        const Value value = records.value(row, field);
        if (auto* combo = qobject_cast<ValueCombo*>(control))
            combo->setValue(value.toString());
        else if (auto* book = qobject_cast<BookCombo*>(control))
            book->setValue(value.toString());
        else if (auto* amount = qobject_cast<AmountEdit*>(control))
            amount->setValue(value.isNumber() ? value.toDecimal() : Decimal());
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(value.toString());
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            memo->setPlainText(value.toString());
        else if (auto* date = qobject_cast<DatePicker*>(control)) {
            if (!value.isNull()) date->setDate(value.toDate());
            if (date->showCheckbox()) date->setChecked(!value.isNull());
            date->setFormat(value.isNull() ? QStringLiteral("'") : QString());
            if (!date->property("ownChangeHandler").toBool()
                && !date->property("blankFollowsTick").toBool()) {
                // Ticking shows the date again, unticking blanks the field.
                date->setProperty("blankFollowsTick", true);
                connect(date, &DatePicker::changed, date,
                        [date] { date->setFormat(date->isChecked() ? QString() : QStringLiteral("'")); });
            }
        }
    }
}

} // namespace tdc
