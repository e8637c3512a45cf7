#pragma once
// Widget tests run inside one offscreen QApplication, made before the first test of the program
// and destroyed after the last. Link test_application.cpp into the test program.

class QString;
class QWidget;

namespace tdc::test {

// Shows the window, makes it active and waits until it is, so that focus moves as for a user.
bool showActive(QWidget* window);
// Gives the widget the keyboard focus as Tab would, and lets the focus events arrive.
void focus(QWidget* widget);
// Types the text key by key, Chinese characters included (as an input method delivers them).
void type(QWidget* widget, const QString& text);
// Saves a picture of the widget as NAME.png into the folder that TDCPYTH_SHOTS names, for a person
// to look at; without it, nothing is written.
void shoot(QWidget* widget, const char* name);

} // namespace tdc::test
