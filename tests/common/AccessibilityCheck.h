#pragma once

#include <QList>
#include <QStringList>

class QWidget;

namespace orlavo::test {

// What a screen reader finds in a window, walked through QAccessible as assistive
// technology walks it. Every new window's widget test calls
//     QCOMPARE(orlavo::test::unnamedControls(dialog), QStringList());
// once the window is shown (and once more after a change of language).

// Each showing interactive control (button, box, slider, editor, list, progress bar...,
// and any widget that Tab reaches) that has no accessible name, as "Role objectName/path"; hidden parts are
// not entered. Scroll bars are left out: screen readers do not name them.
QStringList unnamedControls(QWidget *window);

// The widgets the focus visits on Tab from the window's focus widget until it comes back
// (at most maxSteps). An editor that takes Tab as a character is left with Ctrl+Tab.
QList<QWidget *> tabCycle(QWidget *window, int maxSteps = 64);

// The visited widgets that a user cannot see: hidden, or not wholly inside the window.
QStringList tabStopsOutsideWindow(QWidget *window, const QList<QWidget *> &cycle);

} // namespace orlavo::test

// Fails the current QtTest function, listing them, when the window has unnamed controls.
#define ORLAVO_VERIFY_ALL_NAMED(window)                                                                      \
  do {                                                                                                       \
    const QStringList unnamed_ = orlavo::test::unnamedControls(window);                                      \
    QVERIFY2(unnamed_.isEmpty(),                                                                             \
             qPrintable(QStringLiteral("unnamed: ") + unnamed_.join(QStringLiteral("; "))));                 \
  } while (false)
