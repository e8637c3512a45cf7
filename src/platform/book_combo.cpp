/*
 * Shows the account sets of one book type in a combo and keeps the chosen ids in ids_, which the
 * combo merely displays. ensureLoaded() fetches the list into books_ on first need: when the
 * widget is shown, its list is opened or a value is set. Operator picks arrive through the combo's
 * signal or through BookChooser. Picks from the chooser and values from code pass through
 * setIds(), which redraws and raises changed() only on a real difference. Redrawing blocks the
 * combo's signals, so display updates never come back as picks.
 */
#include "book_combo.h"

#include "platform/gateway_client.h"
#include "platform/read_only.h"
#include "platform/value_combo.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tdc {

namespace {

// The combo asks for the list before it opens.
class LoadingCombo : public ValueCombo {
public:
    LoadingCombo(std::function<bool()> beforeOpen, QWidget* parent)
        : ValueCombo(parent), beforeOpen_(std::move(beforeOpen)) {}
    // A false answer keeps the drop-down shut, because the callback has already opened the chooser
    // in its place.
    void showPopup() override {
        if (beforeOpen_()) ValueCombo::showPopup();
    }

private:
    std::function<bool()> beforeOpen_;
};

// Pieces that are not whole numbers are skipped and repeats keep their first place: "3, 5,x,3"
// gives 3 and 5.
QList<int> readIds(const QString& text) {
    QList<int> ids;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok && !ids.contains(id)) ids.append(id);
    }
    return ids;
}

} // namespace

BookCombo::BookCombo(QWidget* parent) : QWidget(parent), bookType_(QStringLiteral("用户账套")) {
    combo_ = new LoadingCombo(
        [this] {
            ensureLoaded();
            if (!multiSelect_) return true;
            // Several account sets are chosen with tick boxes, not from the drop-down list.
            openChooser();
            return false;
        },
        this);
    // Account-set names are short enough to be shown whole.
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    editButton_ = new QToolButton(this);
    editButton_->setText(QStringLiteral("…"));
    editButton_->setToolTip(QStringLiteral("选择账套"));
    editButton_->setFocusPolicy(Qt::NoFocus);
    editButton_->hide();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(combo_, 1);
    layout->addWidget(editButton_);
    // Focus given to this widget goes on to the inner combo, so forms can treat the pair as one
    // control.
    setFocusProxy(combo_);
    setSizePolicy(combo_->sizePolicy());
    connect(editButton_, &QToolButton::clicked, this, &BookCombo::openChooser);
    connect(combo_, &ValueCombo::changed, this, [this] {
        // In multiple selection the combo only displays captions; the ids then change through
        // setIds() alone.
        if (multiSelect_) return;
        const QList<int> now = readIds(combo_->value());
        if (now == ids_) return;
        ids_ = now;
        Q_EMIT changed();
    });
}

void BookCombo::setBookType(const QString& type) {
    if (type == bookType_) return;
    bookType_ = type;
    books_.clear();
    ids_.clear();
    // Nothing is fetched here. The emptied list is asked for again by the next ensureLoaded(),
    // with the new type.
    loaded_ = false;
    fill();
}

void BookCombo::setEntryID(int entryId) {
    entryId_ = entryId;
    applyEntryRule();
}

void BookCombo::setMultiSelect(bool on) {
    if (on == multiSelect_) return;
    multiSelect_ = on;
    // Only an editable combo can show text that is not one of its items, which the joined captions
    // are. Its line edit exists only while the combo is editable, hence the checks of multiSelect_
    // before lineEdit() is used.
    combo_->setEditable(on);
    if (on) combo_->lineEdit()->setReadOnly(true);
    if (!on && ids_.size() > 1) ids_ = ids_.mid(0, 1);
    showIds();
}

void BookCombo::setEditButtonVisible(bool visible) {
    editButton_->setVisible(visible);
}

QString BookCombo::value() const {
    QStringList parts;
    for (int id : ids_)
        parts.append(QString::number(id));
    return parts.join(u',');
}

void BookCombo::setValue(const QString& value) {
    // The list must be there first, since ids are checked against it and all would be dropped as
    // unlisted.
    ensureLoaded();
    QList<int> ids;
    for (int id : readIds(value))
        if (book(id)) ids.append(id);
    if (!multiSelect_ && ids.size() > 1) ids = ids.mid(0, 1);
    setIds(ids);
}

void BookCombo::setIds(QList<int> ids) {
    if (ids == ids_) return;
    // The ids are stored and shown before changed() is raised, so a listener that reads value()
    // gets the new one.
    ids_ = std::move(ids);
    showIds();
    Q_EMIT changed();
}

void BookCombo::showIds() {
    const QSignalBlocker quiet(combo_);
    if (multiSelect_) {
        QStringList captions;
        for (int id : ids_)
            if (const Book* b = book(id)) captions.append(b->caption());
        // Clearing the index also clears the edit text, so it has to come before the captions are
        // written.
        combo_->setCurrentIndex(-1);
        combo_->setEditText(captions.join(u','));
    } else {
        combo_->setCurrentIndex(ids_.isEmpty() ? -1 : combo_->indexOfValue(QString::number(ids_.first())));
    }
}

// The pointer leads into books_ and is good only until the list is cleared or loaded again.
const Book* BookCombo::book(int ztbh) const {
    for (const Book& b : books_)
        if (b.ztbh == ztbh) return &b;
    return nullptr;
}

int BookCombo::grantFlags() const {
    if (ids_.isEmpty()) return 0;
    // Starts with every bit set and keeps those that all chosen sets have: rights 7 and 5 give 5.
    // An id missing from the list counts as 0 and so removes every right.
    int flags = ~0;
    for (int id : ids_) {
        const Book* b = book(id);
        flags &= b ? b->grant : 0;
    }
    return flags;
}

int BookCombo::addGrantFlags() const {
    // -1 tells "none chosen" apart from 0, which means chosen but without add rights.
    if (ids_.isEmpty()) return -1;
    int flags = ~0;
    for (int id : ids_) {
        const Book* b = book(id);
        flags &= b ? b->addGrant : 0;
    }
    return flags;
}

int BookCombo::getBookGrant(int ztbh) {
    ensureLoaded();
    const Book* b = book(ztbh);
    return b ? b->grant : 0;
}

void BookCombo::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    combo_->setReadOnly(readOnly);
    // Several account sets are only ever chosen with the chooser, never typed.
    if (multiSelect_) combo_->lineEdit()->setReadOnly(true);
    editButton_->setEnabled(!readOnly);
}

const std::vector<Book>& BookCombo::books() {
    ensureLoaded();
    return books_;
}

void BookCombo::reload() {
    // The old ids are held aside and compared at the end, so changed() is raised only if some set
    // is no longer listed. If the request fails the list is empty and every id goes.
    const QList<int> before = ids_;
    loaded_ = false;
    ensureLoaded();
    QList<int> kept;
    for (int id : before)
        if (book(id)) kept.append(id);
    ids_ = kept;
    showIds();
    if (kept != before) Q_EMIT changed();
}

void BookCombo::ensureLoaded() {
    if (loaded_) return;
    // A failure is told once; the combo stays empty until reload().
    loaded_ = true;
    books_.clear();
    const CallResult result =
        invoke(QStringLiteral("Book_List"), Xml(QStringLiteral("Param")).set(u"BookType", bookType_),
               QStringLiteral("获取账套"), MsgWarning);
    if (result.ok() && result.records) {
        const RecordSet& rows = *result.records;
        const int ztbh = rows.fieldIndex(u"L_ZTBH"), name = rows.fieldIndex(u"VC_NAME"),
                  grant = rows.fieldIndex(u"L_GRANT"), addGrant = rows.fieldIndex(u"L_ADDGRANT"),
                  group = rows.fieldIndex(u"L_GROUP");
        // Without an id column no row is taken. Other missing columns leave an empty name or 0,
        // which grants nothing.
        for (int row = 0; ztbh >= 0 && row < rows.rowCount(); ++row) {
            if (rows.isNull(row, ztbh)) continue;
            books_.push_back({.ztbh = int(rows.value(row, ztbh).toInt()),
                              .name = name >= 0 ? rows.value(row, name).toString() : QString(),
                              .grant = grant >= 0 ? int(rows.value(row, grant).toInt()) : 0,
                              .addGrant = addGrant >= 0 ? int(rows.value(row, addGrant).toInt()) : 0,
                              .group = group >= 0 ? int(rows.value(row, group).toInt()) : 0});
        }
    }
    fill();
}

void BookCombo::fill() {
    const QSignalBlocker quiet(combo_);
    combo_->clear();
    for (const Book& b : books_)
        combo_->addItemValue(b.caption(), QString::number(b.ztbh));
    applyEntryRule();
    // Clearing and refilling the combo disturbs its current item, so the display is rebuilt from
    // ids_.
    showIds();
}

void BookCombo::applyEntryRule() {
    auto* items = qobject_cast<QStandardItemModel*>(combo_->model());
    auto* list = qobject_cast<QListView*>(combo_->view());
    for (int i = 0; items && i < combo_->count(); ++i) {
        const Book* b = book(combo_->itemValue(i).toInt());
        // The rule applies only for entry id 1. It limits what the operator can pick; ids_ is not
        // touched.
        const bool offered = entryId_ != 1 || (b && (b->grant & GrantEdit));
        items->item(i)->setEnabled(offered);
        // Disabling keeps the keyboard from landing on the item, hiding takes it out of the
        // drop-down list.
        if (list) list->setRowHidden(i, !offered);
    }
}

void BookCombo::openChooser() {
    if (readOnly_) return;
    ensureLoaded();
    BookChooser chooser(books_, ids_, multiSelect_, entryId_ == 1, this);
    if (chooser.exec() != QDialog::Accepted) return;
    // Accepting with nothing picked clears the value.
    setIds(chooser.chosenIds());
}

void BookCombo::showEvent(QShowEvent* event) {
    ensureLoaded();
    QWidget::showEvent(event);
}

// ---------------------------------------------------------------------------------------------

BookChooser::BookChooser(const std::vector<Book>& books, const QList<int>& chosen, bool multiSelect,
                         bool editableOnly, QWidget* parent)
    : QDialog(parent), multiSelect_(multiSelect) {
    setWindowTitle(QStringLiteral("选择账套"));
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(QStringLiteral("输入编号或名称查找"));
    search_->setClearButtonEnabled(true);
    list_ = new QListWidget(this);
    for (const Book& b : books) {
        // The same rule as applyEntryRule(), so the chooser offers what the drop-down would.
        if (editableOnly && !(b.grant & BookCombo::GrantEdit)) continue;
        auto* item = new QListWidgetItem(b.caption(), list_);
        // The id travels with the item, because the caption is only text for display and
        // searching.
        item->setData(Qt::UserRole, b.ztbh);
        if (multiSelect) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(chosen.contains(b.ztbh) ? Qt::Checked : Qt::Unchecked);
        } else if (chosen.contains(b.ztbh)) {
            list_->setCurrentItem(item);
        }
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    connect(search_, &QLineEdit::textChanged, this, &BookChooser::filter);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (!multiSelect) connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void BookChooser::filter(const QString& text) {
    // The typed text is matched as it is, never read as a pattern.
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setHidden(!list_->item(i)->text().contains(text, Qt::CaseInsensitive));
}

// Walks all items, including those the search has hidden, so a tick survives a later search for
// something else.
QList<int> BookChooser::chosenIds() const {
    QList<int> ids;
    for (int i = 0; i < list_->count(); ++i) {
        const QListWidgetItem* item = list_->item(i);
        const bool chosen = multiSelect_ ? item->checkState() == Qt::Checked : item == list_->currentItem();
        if (chosen) ids.append(item->data(Qt::UserRole).toInt());
    }
    return ids;
}

} // namespace tdc
