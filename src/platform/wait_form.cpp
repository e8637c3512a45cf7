/*
 * Shows a small text window during blocking work and keeps the wait cursor in step with it.
 * Constructor and destructor enter and remove each window in a shared list, which StepAside walks
 * to hide the windows and later show them again. Override cursors form a stack, so each shown
 * window answers for one push and one pop. The free functions at the end keep one shared window on
 * top of this.
 */
#include "wait_form.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

namespace tdc {

namespace {
// The wait windows open now, oldest first, and how many of them a message has put aside.
QList<WaitForm*>& openForms() {
    static QList<WaitForm*> forms;
    return forms;
}
// Counts living StepAside objects, not windows: two nested messages give 2 even with a single
// window open.
int& asideCount() {
    static int count = 0;
    return count;
}
} // namespace

WaitForm::WaitForm(const QString& text, QWidget* over)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    label_ = new QLabel(text, frame);
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    auto* inner = new QVBoxLayout(frame);
    const int margin = fontMetrics().height();
    inner->setContentsMargins(margin * 2, margin, margin * 2, margin);
    inner->addWidget(label_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    adjustSize();
    if (!over) over = QApplication::activeWindow();
    const QRect area = over ? over->window()->frameGeometry()
                       : QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect();
    if (area.isValid()) move(area.center() - rect().center());
    openForms() << this;
    // No cursor is pushed on this path; the last StepAside to end pushes it when it shows the
    // window.
    if (asideCount() > 0) return; // it shows once the message is answered
    QApplication::setOverrideCursor(Qt::WaitCursor);
    show();
    raise();
    paintNow();
}

WaitForm::~WaitForm() {
    openForms().removeOne(this);
    close();
    if (asideCount() == 0) QApplication::restoreOverrideCursor(); // else a message lifted it
}

WaitForm::StepAside::StepAside() {
    if (asideCount()++ > 0) return; // a message over a message: the windows are already away
    for (WaitForm* form : openForms()) {
        form->hide();
        QApplication::restoreOverrideCursor();
    }
}

WaitForm::StepAside::~StepAside() {
    // With two nested, the inner one takes the count from 2 to 1 and leaves; the outer reaches 0
    // and shows the windows.
    if (--asideCount() > 0) return;
    for (WaitForm* form : openForms()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        form->show();
        form->paintNow();
    }
}

QString WaitForm::text() const {
    return label_->text();
}

void WaitForm::setText(const QString& text) {
    label_->setText(text);
    paintNow();
}

void WaitForm::paintNow() {
    // The operation that follows blocks the event loop: paint now or never.
    repaint();
    // Clicks and keys stay queued, so they cannot start another operation from inside this call;
    // other events, such as timers, do run here.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {
std::unique_ptr<WaitForm>& openForm() {
    static std::unique_ptr<WaitForm> form;
    return form;
}
} // namespace

void showWaitForm(const QString& text) {
    if (openForm())
        openForm()->setText(text);
    else
        openForm() = std::make_unique<WaitForm>(text);
}

void closeWaitForm() {
    // The window's destructor takes it off the list and settles its cursor.
    openForm().reset();
}

WaitForm* currentWaitForm() {
    return openForm().get();
}

} // namespace tdc
