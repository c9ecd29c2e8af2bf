// Letting events run: the only places where the program handles events besides the
// dialogs. Each flushes the screens first, so what was drawn is seen.
#pragma once

#include <functional>

class QWidget;

namespace platform {

// Handles every pending event once.
void DoEvents();
// Lets events run until done() holds, at least once; without a busy loop. A positive
// timeout (seconds) ends the wait early; returns whether done() held.
bool PumpUntil(const std::function<bool()>& done, double timeoutSeconds = 0);

// Runs fn once from the event loop, just after the next paint of w has gone to the screen:
// for work that the first picture of a window need not wait for. Nothing runs if w goes
// first.
void AfterNextPaint(QWidget* w, std::function<void()> fn);

}  // namespace platform
