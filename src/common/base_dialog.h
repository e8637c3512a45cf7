#pragma once
// TBaseDialogForm (基础对话框): the frame of every modal dialog: a header strip with a one-line
// description, the body, and a footer with OK and Cancel. OK never closes by itself: each
// dialog validates and closes in its own handler. Enter moves on instead of pressing OK.

#include "platform/message_box.h"
#include "platform/record_set.h"
#include "platform/xml.h"

#include <QDialog>
#include <QList>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tdc {

// Rows of labelled controls, laid out as the screen reads: label, control, and optionally a
// second label and control on the same row. Sizes follow the font.
class FormGrid {
public:
    explicit FormGrid(QWidget* parent);
    QGridLayout* layout() const { return grid_; }

    QLabel* addRow(const QString& label, QWidget* field, QWidget* extra = nullptr);
    QLabel* addRow(QLabel* label, QWidget* field, QWidget* extra = nullptr);
    // Two label-control pairs side by side.
    std::pair<QLabel*, QLabel*> addPair(const QString& label1, QWidget* field1, const QString& label2,
                                        QWidget* field2);
    std::pair<QLabel*, QLabel*> addPair(QLabel* label1, QWidget* field1, QLabel* label2, QWidget* field2);
    // A control that spans the whole row.
    void addWide(QWidget* widget);
    void addStretch();

private:
    QGridLayout* grid_;
    int row_ = 0;
};

class TBaseDialogForm : public QDialog {
    Q_OBJECT
public:
    explicit TBaseDialogForm(QWidget* parent = nullptr);

    // How the dialog treats keys. Base: Enter moves to the next control and plain edit boxes
    // refuse the characters " & ' < >. OwnHandler: Enter moves on past read-only controls and no
    // character is refused; Ctrl+Y closes with the Cancel result when `ctrlYCancels`, without
    // running reject(). None: Qt's own behaviour, except that Enter still never presses OK unless
    // OK has the focus.
    enum class KeyHandling { Base, OwnHandler, None };
    void setKeyHandling(KeyHandling handling, bool ctrlYCancels = false);

    // Makes one control read-only (or editable again): no tab stop, grey #F0F0F0 (or the window
    // colour), buttons disabled.
    void SetControlReadOnly(QWidget* control, bool readOnly);
    // View mode for the whole dialog: every control of the body read-only; OK and Cancel stay.
    void SetReadOnlyMode();
    // Sets control i from field i of the record set's row; a missing field shows
    // "未找到字段『name』" and the pass goes on.
    void FillControlsFromRecordset(const RecordSet& records, int row, const QList<QWidget*>& controls,
                                   const QStringList& fieldNames);

    // Sends the record to its add or edit method. An add succeeds with a status above 0, which is
    // the new record's key (put in `newKey`); an edit with 0 or more. A refusal's text is shown
    // with the dialog's caption and the dialog stays open.
    bool sendRecord(const QString& method, const Xml& params, bool adding, Value* newKey = nullptr);

    // One check of OK: true when `condition` holds; otherwise the message under `caption` with the
    // icon of `flag`, and the focus on the control to mend (one the operator can reach), false.
    bool require(bool condition, const QString& message, QWidget* focus = nullptr,
                 const QString& caption = QStringLiteral("提示"), int flag = MsgWarning);

    QFrame* PanelHead = nullptr;
    QLabel* LabelTitle = nullptr;
    QLabel* LabelDesc = nullptr;
    QWidget* body() const { return body_; }
    QFrame* PanelFoot = nullptr;
    QPushButton* BBtnOK = nullptr;
    QPushButton* BBtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Sets the tab order as the form reads: row by row and left to right, each group and each
    // column beside another to its end before the next; then OK, Cancel and the head's picker.
    void applyTabOrderByPosition();

private:
    // Moves the window back onto its screen where growing took it past an edge.
    void keepOnScreen();
    bool moveToNext(QWidget* from, bool skipReadOnly);
    // The first control of the body in the tab order that takes input, or null.
    QWidget* firstEditable();
    // Whether the window would open with the focus outside the body (on OK or Cancel).
    bool startsOnFooter();
    void watchKeys(QWidget* root);

    QWidget* body_ = nullptr;
    KeyHandling keyHandling_ = KeyHandling::None;
    bool ctrlYCancels_ = false;
    bool shownOnce_ = false;
};

// Whether a control is read-only (or disabled), for Enter-to-next that skips such controls.
bool isReadOnlyControl(const QWidget* widget);

} // namespace tdc
