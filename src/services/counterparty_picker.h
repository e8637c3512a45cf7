#pragma once
// The counterparty picker: a searchable list of one kind of counterparty, with an optional
// "新增" that books a new one on the spot.

#include <QDialog>

class QLineEdit;
class QTableView;
class QStandardItemModel;
class QPushButton;

namespace tdc {

class CounterpartyPicker : public QDialog {
    Q_OBJECT
public:
    CounterpartyPicker(const QString& kind, const QString& kindName, bool allowAdd,
                       QWidget* parent = nullptr);

    // Loads the list; false with the error text when the gateway refused.
    bool load(const QString& search, QString* error);
    void preselect(const QString& id);
    QString chosenId() const { return chosenId_; }
    QString chosenName() const { return chosenName_; }

private:
    void accept() override;
    void addCounterparty();

    QString kind_;
    QLineEdit* search_;
    QTableView* list_;
    QStandardItemModel* model_;
    QPushButton* add_;
    QString chosenId_, chosenName_;
};

} // namespace tdc
