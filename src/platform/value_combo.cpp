#include "value_combo.h"

#include "platform/read_only.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QClipboard>
#include <QCompleter>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

namespace tdc {

ValueCombo::ValueCombo(QWidget* parent) : QComboBox(parent) {
    setMaxVisibleItems(16);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    setReadOnlyLook(this, false);
    // Qt chooses the first item put into an empty combo; the forms expect nothing chosen
    // until they or the operator choose.
    connect(model(), &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this] { wasEmpty_ = count() == 0 && currentIndex() < 0; });
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (wasEmpty_ && currentIndex() >= 0) QComboBox::setCurrentIndex(-1);
        wasEmpty_ = false;
        if (!refilling_) noteShown();
    });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] {
        if (!refilling_) noteShown();
    });
    connect(this, &QComboBox::activated, this, &ValueCombo::userChose);
    // The width that shows the captions whole follows the items and the text shown.
    const auto captionsChanged = [this] {
        captionWidth_ = -1;
        updateGeometry();
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, captionsChanged);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, captionsChanged);
    connect(model(), &QAbstractItemModel::modelReset, this, captionsChanged);
    connect(model(), &QAbstractItemModel::dataChanged, this, captionsChanged);
    connect(this, &QComboBox::currentTextChanged, this, captionsChanged);
}

QSize ValueCombo::sizeHint() const {
    QSize hint = QComboBox::sizeHint();
    if (captionWidth_ < 0) {
        captionWidth_ = fontMetrics().horizontalAdvance(currentText());
        for (int i = 0; i < count(); ++i)
            captionWidth_ = std::max(captionWidth_, fontMetrics().horizontalAdvance(itemText(i)));
    }
    // A bank's or an institution's full name, but no list of thousands pushes the form off the
    // screen: beyond this the caption shows whole in the tooltip.
    const int widest = std::min(captionWidth_, fontMetrics().horizontalAdvance(u'中') * widestCaptionChars);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize content(widest, fontMetrics().height());
    hint.setWidth(std::max(hint.width(),
                           style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, this).width()));
    return hint;
}

bool ValueCombo::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // What the box cuts shows whole where the pointer is.
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        const QString text = currentText();
        if (!text.isEmpty() && fontMetrics().horizontalAdvance(text) > field.width())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QComboBox::event(event);
}

void ValueCombo::addItemValue(const QString& caption, const QString& value) {
    addItem(caption, value);
}

void ValueCombo::insertItemValue(int index, const QString& caption, const QString& value) {
    insertItem(index, caption, value);
}

void ValueCombo::clear() {
    QComboBox::clear();
    noteShown();
}

QString ValueCombo::itemValue(int index) const {
    if (index < 0 || index >= count()) return {};
    const QString key = itemData(index).toString();
    return key.isEmpty() ? itemText(index) : key;
}

int ValueCombo::indexOfValue(const QString& value) const {
    for (int i = 0; i < count(); ++i)
        if (itemValue(i) == value) return i;
    return -1;
}

int ValueCombo::valueIndex() const {
    if (!isEditable()) return currentIndex();
    // The item that code set, a load chose or the operator picked stays the value whatever its
    // caption (a product listed without a name has none) until another text is typed.
    const QString shown = currentText();
    if (currentIndex() >= 0 && itemText(currentIndex()) == shown) return currentIndex();
    if (shown.isEmpty()) return -1;
    return findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QString ValueCombo::value() const {
    return itemValue(valueIndex());
}

void ValueCombo::choose(int index) {
    QComboBox::setCurrentIndex(index);
    // Choosing the item that is current already leaves a typed text in place.
    if (isEditable() && currentText() != itemText(index))
        setEditText(index >= 0 ? itemText(index) : QString());
    noteShown();
}

void ValueCombo::setEditable(bool editable) {
    QComboBox::setEditable(editable);
    connectLineEdit();
}

void ValueCombo::setValue(const QString& value) {
    // A search may have hidden the item that code now chooses.
    if (searchMode_ && indexOfValue(value) < 0 && masterKeys_.contains(value)) {
        const QString typed = currentText();
        replaceItems(masterCaptions_, masterKeys_);
        if (lineEdit()) lineEdit()->setText(typed);
    }
    const int before = valueIndex();
    const int target = before >= 0 && itemValue(before) == value ? before : indexOfValue(value);
    choose(target);
    if (target != before) Q_EMIT changed();
}

void ValueCombo::setCurrentIndex(int index) {
    choose(index);
}

void ValueCombo::noteShown() {
    shownIndex_ = currentIndex();
    shownText_ = currentText();
}

void ValueCombo::userChose(int index) {
    // Two items with the same key are one choice: the first of them is shown.
    const int first = indexOfValue(itemValue(index));
    if (first >= 0 && first != index) QComboBox::setCurrentIndex(first);
    if (currentIndex() == shownIndex_ && currentText() == shownText_) return;
    noteShown();
    Q_EMIT changed();
}

void ValueCombo::userTyped(const QString& text) {
    if (searchMode_) {
        refill(text);
        showTypeAheadList();
    }
    noteShown();
    Q_EMIT changed();
}

void ValueCombo::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (lineEdit()) lineEdit()->setReadOnly(readOnly);
    if (readOnly) hidePopup();
    setReadOnlyLook(this, readOnly);
}

void ValueCombo::connectLineEdit() {
    if (!lineEdit()) return;
    lineEdit()->setReadOnly(readOnly_);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ValueCombo::userTyped, Qt::UniqueConnection);
}

void ValueCombo::setSearchMode(bool on) {
    if (on == searchMode_) return;
    searchMode_ = on;
    const QString key = value();
    setEditable(on);
    if (on) {
        // The list is filtered here; Qt's own completion would fight over the text.
        setCompleter(nullptr);
        typeAheadList_ = new QCompleter(model(), this);
        typeAheadList_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        typeAheadList_->setWidget(lineEdit());
        typeAheadList_->setMaxVisibleItems(maxVisibleItems());
        connect(typeAheadList_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
                &ValueCombo::takeTypeAheadRow);
        typeAheadList_->popup()->installEventFilter(this);
    } else {
        delete typeAheadList_;
        typeAheadList_ = nullptr;
    }
    refilling_ = true;
    replaceItems(masterCaptions_, masterKeys_);
    choose(indexOfValue(key));
    refilling_ = false;
    noteShown();
}

void ValueCombo::takeTypeAheadRow(const QModelIndex& index) {
    auto* proxy = qobject_cast<QAbstractProxyModel*>(typeAheadList_->completionModel());
    const int row = proxy ? proxy->mapToSource(index).row() : index.row();
    if (row < 0) return;
    QComboBox::setCurrentIndex(row);
    setEditText(itemText(row));
    userChose(row);
}

bool ValueCombo::eventFilter(QObject* watched, QEvent* event) {
    // Tab out of a search that found exactly one item takes that item: the operator typed a code
    // and moves on, and a box that only looks filled would leave the record without its security.
    if (typeAheadList_ && watched == typeAheadList_->popup() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QAbstractItemModel* found = typeAheadList_->completionModel();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && typeAheadList_->popup()->isVisible()
            && found->rowCount() == 1 && valueIndex() < 0)
            takeTypeAheadRow(found->index(0, 0));
    }
    return QComboBox::eventFilter(watched, event);
}

void ValueCombo::setMasterItems(const QStringList& keys, const QStringList& captions) {
    masterKeys_ = keys;
    masterCaptions_ = captions;
    while (masterKeys_.size() < masterCaptions_.size())
        masterKeys_.append(QString());
    masterKeys_.resize(masterCaptions_.size());
    const QString key = value();
    refilling_ = true;
    replaceItems(masterCaptions_, masterKeys_);
    choose(key.isEmpty() ? -1 : indexOfValue(key));
    refilling_ = false;
    noteShown();
}

void ValueCombo::keepTypedText(const std::function<void()>& rebuild) {
    const bool editable = lineEdit() != nullptr;
    const QString text = editable ? lineEdit()->text() : QString();
    const int caret = editable ? lineEdit()->cursorPosition() : 0;
    refilling_ = true;
    rebuild();
    QComboBox::setCurrentIndex(-1);
    if (editable) {
        lineEdit()->setText(text);
        lineEdit()->setCursorPosition(caret);
    }
    refilling_ = false;
}

void ValueCombo::replaceItems(const QStringList& captions, const QStringList& values) {
    keepTypedText([&] {
        auto* items = qobject_cast<QStandardItemModel*>(model());
        if (!items) {
            QComboBox::clear();
            for (qsizetype i = 0; i < captions.size(); ++i)
                addItem(captions[i], values.value(i));
            return;
        }
        items->removeRows(0, items->rowCount());
        QList<QStandardItem*> rows;
        rows.reserve(captions.size());
        for (qsizetype i = 0; i < captions.size(); ++i) {
            auto* item = new QStandardItem(captions[i]);
            item->setData(values.value(i), Qt::UserRole);
            rows.append(item);
        }
        // One insertion for the whole list keeps typing quick in lists of thousands.
        items->invisibleRootItem()->appendRows(rows);
    });
}

void ValueCombo::refill(const QString& typed) {
    QStringList captions, keys;
    for (qsizetype i = 0; i < masterCaptions_.size(); ++i)
        if (masterCaptions_[i].contains(typed, Qt::CaseInsensitive)) {
            captions.append(masterCaptions_[i]);
            keys.append(masterKeys_[i]);
        }
    replaceItems(captions, keys);
}

void ValueCombo::showTypeAheadList() {
    if (!typeAheadList_ || !lineEdit()->hasFocus()) return;
    if (count() == 0 || currentText().isEmpty()) {
        typeAheadList_->popup()->hide();
        return;
    }
    typeAheadList_->popup()->setMinimumWidth(width());
    typeAheadList_->complete();
    typeAheadList_->popup()->setCurrentIndex(typeAheadList_->completionModel()->index(0, 0));
}

void ValueCombo::fitToItems() {
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
    if (widest == 0) return;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize content(widest, fontMetrics().height());
    const int width = style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, this).width();
    if (width > minimumWidth()) setMinimumWidth(width);
}

void ValueCombo::showPopup() {
    if (readOnly_) return;
    // A search that matched nothing would leave an empty list: offer everything again.
    if (searchMode_ && count() == 0) refill(QString());
    QComboBox::showPopup();
    if (!dropDownAutoWidth_) return;
    int widest = width();
    for (int i = 0; i < count(); ++i)
        widest = qMax(widest, view()->fontMetrics().horizontalAdvance(itemText(i)) + 10);
    QWidget* popup = view()->window();
    if (popup->width() < widest) popup->resize(widest, popup->height());
}

void ValueCombo::keyPressEvent(QKeyEvent* event) {
    // A read-only combo still gives its text away: the selection of an editable one, or all of it.
    if (event->matches(QKeySequence::Copy) && (!lineEdit() || readOnly_)) {
        if (lineEdit() && lineEdit()->hasSelectedText())
            lineEdit()->copy();
        else
            QGuiApplication::clipboard()->setText(currentText());
        return;
    }
    if (readOnly_) {
        // Enter, Esc and the like still reach the dialog.
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ValueCombo::mousePressEvent(QMouseEvent* event) {
    if (readOnly_) return;
    QComboBox::mousePressEvent(event);
}

void ValueCombo::mouseDoubleClickEvent(QMouseEvent* event) {
    if (readOnly_) return;
    QComboBox::mouseDoubleClickEvent(event);
}

void ValueCombo::wheelEvent(QWheelEvent* event) {
    // A closed combo under a scrolling hand must not change an amount's account or security.
    event->ignore();
}

void ValueCombo::paintEvent(QPaintEvent* event) {
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    // The style paints a drop-down list like a button, the same grey whether it can be changed
    // or not; its field gets the field colour here, white or the read-only grey.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(field, palette().color(QPalette::Base));
    option.palette.setColor(QPalette::ButtonText, palette().color(QPalette::Text));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

// ---------------------------------------------------------------------------------------------

ValueComboEn::ValueComboEn(QWidget* parent) : ValueCombo(parent) {
    setSearchMode(true);
    // Quotes are refused while typing, whatever arrives by paste or input method too.
    lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"']*")), this));
}

QString ValueComboEn::caption(int row) const {
    QStringList parts;
    for (const QString& field : displayFields_)
        if (!field.isEmpty()) parts.append(rows_->value(row, field).toString());
    return parts.join(u' ');
}

void ValueComboEn::refill(const QString& typed) {
    if (queries()) rows_ = query_(typed, Typing);
    QStringList captions, keys;
    const int rows = rows_ ? rows_->rowCount() : 0;
    for (int row = 0; row < rows && captions.size() < viewRecordCount_; ++row) {
        // Local rows are matched literally against each display field: the typed text is data,
        // never part of a filter expression.
        if (!queries() && !typed.isEmpty()) {
            bool match = false;
            for (const QString& field : displayFields_)
                if (!field.isEmpty()
                    && rows_->value(row, field).toString().contains(typed, Qt::CaseInsensitive))
                    match = true;
            if (!match) continue;
        }
        captions.append(caption(row));
        keys.append(rows_->value(row, keyField_).toString());
    }
    replaceItems(captions, keys);
}

void ValueComboEn::setValue(const QString& value) {
    if (!value.isEmpty()) {
        if (queries()) rows_ = query_(value, Locating);
        const int keyIndex = rows_ ? rows_->fieldIndex(keyField_) : -1;
        if (keyIndex >= 0 && indexOfValue(value) < 0)
            for (int row = 0; row < rows_->rowCount(); ++row)
                if (rows_->value(row, keyIndex).toString() == value) {
                    // Not shown yet (the list holds only the first rows, or those of another
                    // search): the row goes to the top.
                    insertItemValue(0, caption(row), value);
                    break;
                }
    }
    ValueCombo::setValue(value);
}

} // namespace tdc
