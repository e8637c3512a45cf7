#pragma once
// The 复制到 entry of a trade list's popup menu: a record of a grouped account set can be copied
// to the group's parent set or, from the parent, to one of its members.

#include <QObject>
#include <functional>

class QAction;
class QMenu;

namespace tdc {

class RecordSet;

class TBaseListFrame;

class CopyToMenu : public QObject {
    Q_OBJECT
public:
    // `copy` gets the target account set of the chosen entry.
    CopyToMenu(TBaseListFrame* frame, std::function<void(int targetZtbh)> copy);

    // Rebuilds the entry for the current record, as a right press in the grid does.
    void DBGridEh1MouseDown();
    QMenu* entry() const { return entry_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removeEntry();
    void addEntry(const RecordSet& targets);

    TBaseListFrame* frame_;
    std::function<void(int)> copy_;
    QMenu* entry_ = nullptr;
};

} // namespace tdc
