#pragma once
// What the main form hands to the lists of its tree: the context parameters through a callback
// for the lists that own a leaf, and the context variables that the project-investment frames
// read directly on every load.

#include <QDate>
#include <QString>
#include <functional>

class QWidget;

namespace tdc {

class TBaseListFrame;

// Writes the context parameters (element "param": ztbh, begin, end, checked, ywlb, lzqkvglbh)
// into `params`; always true.
using TGetParamsEvent = std::function<bool(QString& params)>;
// Creates a leaf's list once: owner, the leaf's business code, the parameters callback.
using TCreateFrameFunc = TBaseListFrame* (*)(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
// Shows a project family's one frame for a type code, creating it on first use.
using TShowFrameProc = void (*)(QWidget* owner, const QString& typeCode);

// MainFormContext: written by the main form on every context change, read by the project frames.
struct MainFormContext {
    QString CurZtbh = QStringLiteral("-1");
    QDate CurBeginDate;
    QDate CurEndDate;
    int CurMainFlowID = 0;
    int CurGrantFlags = 0;
};
MainFormContext& mainFormContext();

// Puts a frame into the main form's client area (the owner handed to creators) and shows it.
void showInClientArea(QWidget* owner, QWidget* frame);

// The body of a leaf's creator: the frame made with its owner, unnamed, given the parameters
// callback and put in the client area.
template <typename Frame> Frame* createLeafFrame(QWidget* owner, TGetParamsEvent onGetParams) {
    auto* frame = new Frame(owner);
    frame->setObjectName(QString());
    frame->OnGetParams = std::move(onGetParams);
    showInClientArea(owner, frame);
    return frame;
}

} // namespace tdc
