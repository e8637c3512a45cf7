#pragma once
// Combos whose items carry keys: the forms set and read the choice by key (a fund code, a
// security's inner number), never by position or caption.

#include "platform/record_set.h"

#include <QComboBox>
#include <QStringList>
#include <functional>

class QCompleter;

namespace tdc {

// Value combo (值下拉框, TqvComboBoxValue): captions with a parallel list of keys.
//
// Changes: `changed()` runs the form's change handler exactly when the operator chooses another
// item or edits the text, and when code sets a value that changes the selection. Filling,
// clearing and selecting by index from code stay silent, so load steps can rebuild lists freely.
//
// Search mode, for long security and counterparty lists: a master list of keys and captions
// from which the shown items are rebuilt; typing shows only the captions that contain the
// typed text, matched literally and without regard to case.
class ValueCombo : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY changed USER true)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool dropDownAutoWidth READ dropDownAutoWidth WRITE setDropDownAutoWidth)
public:
    explicit ValueCombo(QWidget* parent = nullptr);

    void addItemValue(const QString& caption, const QString& value);
    // Removes all shown items and their keys; the master list stays.
    void clear();
    // The key of item `index`; an item without a key answers with its caption.
    QString itemValue(int index) const;
    // First item carrying `value`, -1 when none.
    int indexOfValue(const QString& value) const;

    // The key of the chosen item; empty when nothing is chosen. In an editable combo the item
    // chosen from code or from the list stays chosen, whatever its caption, until the operator
    // types another text; a typed text chooses the item whose caption it is.
    QString value() const;
    bool hasValue() const { return !value().isEmpty(); }
    // Chooses the first item with `value` (keeps the current one when it carries it already); an
    // unknown key clears the choice. Raises `changed()` when the choice changes.
    virtual void setValue(const QString& value);
    // Selecting by position from code raises nothing.
    void setCurrentIndex(int index);
    // An editable combo takes typed names (a new counterparty); typing raises `changed()`.
    void setEditable(bool editable);
    // The caption shown (the typed text in an editable combo).
    QString text() const { return currentText(); }

    bool isReadOnly() const { return readOnly_; }
    // Read-only: focusable and copyable, grey, the list cannot be opened, nothing can be typed.
    void setReadOnly(bool readOnly);

    bool dropDownAutoWidth() const { return dropDownAutoWidth_; }
    // The open list becomes as wide as its widest caption (plus a margin), never narrower
    // than the combo.
    void setDropDownAutoWidth(bool on) { dropDownAutoWidth_ = on; }

    // The master list for search mode; the shown items are rebuilt from it, all of them, and
    // the current key stays chosen when it is among them. Raises nothing.
    void setMasterItems(const QStringList& keys, const QStringList& captions);
    const QStringList& masterKeys() const { return masterKeys_; }
    const QStringList& masterCaptions() const { return masterCaptions_; }
    bool searchMode() const { return searchMode_; }
    // Makes the combo editable; typing then filters the shown items.
    void setSearchMode(bool on);

    // Widens the combo (never narrows it) so that its longest caption shows whole, for lists
    // such as fund accounts where the end of the caption (the bank) tells the items apart.
    void fitToItems();

    void showPopup() override;
    // Wide enough for its longest caption, up to the width of `widestCaptionChars` characters,
    // so that a form opens with its names whole; the row gives it what room it has.
    QSize sizeHint() const override;
    static constexpr int widestCaptionChars = 22;

Q_SIGNALS:
    void changed();

protected:
    // Rebuilds the shown items for the text the operator typed. The base keeps the master
    // items whose caption contains the text; a combo with another source of rows replaces it.
    virtual void refill(const QString& typed);
    // Replaces the shown items without raising anything; keeps the typed text in an
    // editable combo and chooses nothing.
    void replaceItems(const QStringList& captions, const QStringList& values);
    void insertItemValue(int index, const QString& caption, const QString& value);
    // The edit text and caret survive a refill.
    void keepTypedText(const std::function<void()>& rebuild);

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int valueIndex() const;
    void choose(int index);
    void userChose(int index);
    void userTyped(const QString& text);
    void takeTypeAheadRow(const QModelIndex& index);
    void noteShown();
    void connectLineEdit();
    void showTypeAheadList();

    QStringList masterKeys_, masterCaptions_;
    QCompleter* typeAheadList_ = nullptr;
    int shownIndex_ = -1;
    QString shownText_;
    bool readOnly_ = false;
    bool dropDownAutoWidth_ = false;
    bool searchMode_ = false;
    bool refilling_ = false;
    bool wasEmpty_ = false;
    mutable int captionWidth_ = -1; // the widest caption, measured when asked
};

// The forms' other names for the same control (值下拉框, TqvComboBoxValueW).
using ValueComboW = ValueCombo;
using TqvComboBoxValue = ValueCombo;
using TqvComboBoxValueW = ValueCombo;

// Type-ahead combo over rows of its own (TqvComboBoxValueEn): a key field gives each item's
// key, display fields joined by blanks its caption. Rows come from a callback asked with the
// typed text, or, without it, from rows given once and filtered here.
class ValueComboEn : public ValueCombo {
    Q_OBJECT
public:
    // Mode of a question for rows: the operator typed `text`, or code sets the key `text`.
    enum QueryMode { Typing = 0, Locating = 1 };
    using QueryRecords = std::function<RecordSetPtr(const QString& text, int mode)>;

    explicit ValueComboEn(QWidget* parent = nullptr);

    void setKeyFieldName(const QString& name) { keyField_ = name; }
    QString keyFieldName() const { return keyField_; }
    void setDisplayFieldNames(const QStringList& names) { displayFields_ = names; }
    QStringList displayFieldNames() const { return displayFields_; }
    void setOnQueryRecords(QueryRecords query) { query_ = std::move(query); }
    // True: rows come from the callback; false: the rows given with setRecords are filtered here.
    void setConnectDbQuery(bool on) { connectDbQuery_ = on; }
    bool connectDbQuery() const { return connectDbQuery_; }
    // At most this many rows become items.
    void setViewRecordCount(int count) { viewRecordCount_ = count; }
    int viewRecordCount() const { return viewRecordCount_; }
    void setRecords(RecordSetPtr rows) { rows_ = std::move(rows); }
    RecordSetPtr records() const { return rows_; }

    // Finds the key among the rows (asking the callback first) and puts a row that is not yet
    // an item at the top of the list before choosing it.
    void setValue(const QString& value) override;

protected:
    void refill(const QString& typed) override;

private:
    QString caption(int row) const;
    bool queries() const { return connectDbQuery_ && query_; }

    QString keyField_;
    QStringList displayFields_;
    QueryRecords query_;
    RecordSetPtr rows_;
    bool connectDbQuery_ = true;
    int viewRecordCount_ = 100;
};

using TqvComboBoxValueEn = ValueComboEn;

} // namespace tdc
