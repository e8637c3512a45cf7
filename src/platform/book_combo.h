#pragma once
// The account-set combo: which account set (账套) a record belongs to, and what the operator
// may do in it.

#include <QDialog>
#include <QList>
#include <QWidget>
#include <vector>

class QLineEdit;
class QListWidget;
class QToolButton;

namespace tdc {

class ValueCombo;

// One account set as the gateway lists it.
struct Book {
    int ztbh = 0;
    QString name;
    int grant = 0;    // rights: 1 add and edit, 2 delete, 4 verify, 8 cancel verification
    int addGrant = 0; // signed
    int group = 0;

    QString caption() const { return QString::number(ztbh) + u'_' + name; }
};

// Account-set combo (账套下拉框, TqvComboBook). The list comes from the gateway the first time
// it is needed and stays until reload(). The value is the account-set id as text, several ids
// separated by commas in multiple selection.
class BookCombo : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY changed USER true)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    enum GrantBit { GrantEdit = 1, GrantDelete = 2, GrantVerify = 4, GrantCancelVerify = 8 };

    explicit BookCombo(QWidget* parent = nullptr);

    // "用户账套" (the operator's account sets, the default) or "基金账套".
    void setBookType(const QString& type);
    QString bookType() const { return bookType_; }
    // 1 in dialogs that edit: the operator can only choose account sets he may add to and
    // edit in. 0 in dialogs that only show: every account set can be chosen. Code may set any
    // listed account set either way, so a stored record always shows its own.
    void setEntryID(int entryId);
    int entryID() const { return entryId_; }
    void setMultiSelect(bool on);
    bool multiSelect() const { return multiSelect_; }
    // The small "…" button that opens the chooser.
    void setEditButtonVisible(bool visible);

    QString value() const;
    // Ids that are not listed are dropped; none left clears the combo. Raises `changed()`
    // when the value changes.
    void setValue(const QString& value);
    bool hasValue() const { return !ids_.isEmpty(); }
    QList<int> ids() const { return ids_; }

    // The current account set's rights (with several chosen, the rights they share); 0 when
    // none is chosen.
    int grantFlags() const;
    // The current account set's add rights; -1 when none is chosen.
    int addGrantFlags() const;
    // The rights in one account set; 0 for one that is not listed.
    int getBookGrant(int ztbh);

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // Asks the gateway again; the value stays where its account sets are still listed.
    void reload();
    const std::vector<Book>& books();

    ValueCombo* combo() const { return combo_; }
    QToolButton* editButton() const { return editButton_; }
    // The modal chooser of the "…" button.
    void openChooser();

Q_SIGNALS:
    void changed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ensureLoaded();
    void fill();
    void applyEntryRule();
    void setIds(QList<int> ids);
    void showIds();
    const Book* book(int ztbh) const;

    ValueCombo* combo_ = nullptr;
    QToolButton* editButton_ = nullptr;
    std::vector<Book> books_;
    QList<int> ids_;
    QString bookType_;
    int entryId_ = 0;
    bool multiSelect_ = false;
    bool readOnly_ = false;
    bool loaded_ = false;
};

using TqvComboBook = BookCombo;

// The chooser behind the "…" button: a search box over the account sets, with tick boxes
// when several may be chosen.
class BookChooser : public QDialog {
    Q_OBJECT
public:
    BookChooser(const std::vector<Book>& books, const QList<int>& chosen, bool multiSelect, bool editableOnly,
                QWidget* parent = nullptr);

    QLineEdit* searchBox() const { return search_; }
    QListWidget* list() const { return list_; }
    // The ids chosen, in list order (ticked ones, or the selected one).
    QList<int> chosenIds() const;

private:
    void filter(const QString& text);

    QLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
    bool multiSelect_ = false;
};

} // namespace tdc
