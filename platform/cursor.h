// The mouse pointer: putting it at a point of the screen, and confining it to a control's
// rectangle while the player aims.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace platform {

// Confines the pointer to the control's rectangle on the screen until ReleaseCursor. On
// X11 this is a pointer grab confined to the control's window; elsewhere a mouse grab, with
// the positions of the control's mouse events kept inside it.
void ConfineCursor(QWidget* control);
void ReleaseCursor();
// The control the pointer is confined to; nullptr when it is free.
QWidget* CursorConfinedTo();
// Whether the confinement is the X11 pointer grab (not the mouse-grab fallback).
bool CursorConfinedByDisplay();

// Puts the pointer at a point of the screen, in pixels.
void SetCursorPos(QPoint screen);
QPoint CursorPos();

// For as long as it lives, the pointer is free, so that a dialog can be used; the
// confinement comes back afterwards if nothing released it meanwhile.
class CursorConfinementLifted {
 public:
  CursorConfinementLifted();
  ~CursorConfinementLifted();
  CursorConfinementLifted(const CursorConfinementLifted&) = delete;
  CursorConfinementLifted& operator=(const CursorConfinementLifted&) = delete;

 private:
  QPointer<QWidget> control_;
  unsigned releases_;
};

}  // namespace platform
