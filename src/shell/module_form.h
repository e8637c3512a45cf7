#pragma once
// The module's public face, the one header a host includes.
//
//   extern "C" QWidget* tdcplzqkv(const char16_t* text, int value, int* result);
//
// returns the main form, neither shown nor parented, with an empty business tree. The host then
// asks the form for IModuleForm, takes the navigation panel with GetNavPanel, calls InitTree, and
// shows and embeds the form as it likes. Releasing the interface never frees the form; the
// application frees it when it quits, at the latest.
//
// The host selects an account set by posting an AccountSetMessage with wParam 9999 and the
// account set's id in lParam. Before loading the module it fills the colour block, the POSIX
// shared memory "/GlobalMemoryVariantOf<process id>" (352 bytes, mode 0600).

#include <QEvent>
#include <QWidget>
#include <QtPlugin>

class IModuleForm {
public:
    virtual ~IModuleForm() = default;
    virtual QWidget* GetNavPanel() = 0;
    virtual void InitTree() = 0;
};

#define IModuleForm_iid "{49ABFB68-728E-467A-95FF-FA0C042DD4B4}"
Q_DECLARE_INTERFACE(IModuleForm, IModuleForm_iid)

// The account-set message: with wParam 9999 the form selects account set lParam.
struct AccountSetMessage : QEvent {
    static constexpr QEvent::Type MessageType = QEvent::Type(QEvent::User + 570);
    AccountSetMessage(qintptr w, qintptr l) : QEvent(MessageType), wParam(w), lParam(l) {}
    qintptr wParam;
    qintptr lParam;
};

extern "C" {
typedef QWidget* (*ModuleEntry)(const char16_t* text, int value, int* result);
}
