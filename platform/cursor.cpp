#include "platform/cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>

#ifdef PLIMBERSTONE_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {

QPointer<QWidget> confined;
bool byDisplay = false;
// Bumped by every release, so that a lifted confinement is not put back after one.
unsigned releases = 0;

#ifdef PLIMBERSTONE_HAVE_XCB
xcb_connection_t* X11Connection() {
  if (QGuiApplication::platformName() != "xcb") return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

bool GrabConfined(QWidget* control) {
  xcb_connection_t* c = X11Connection();
  if (!c) return false;
  // The control needs a window of its own on the X server to be confined to.
  const auto window = static_cast<xcb_window_t>(control->winId());
  const uint16_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                          XCB_EVENT_MASK_POINTER_MOTION;
  const auto cookie = xcb_grab_pointer(c, 1, window, events, XCB_GRAB_MODE_ASYNC,
                                       XCB_GRAB_MODE_ASYNC, window, XCB_NONE, XCB_CURRENT_TIME);
  xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(c, cookie, nullptr);
  const bool ok = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
  free(reply);
  return ok;
}

void UngrabDisplay() {
  if (xcb_connection_t* c = X11Connection()) {
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_flush(c);
  }
}
#else
bool GrabConfined(QWidget*) { return false; }
void UngrabDisplay() {}
#endif

void Grab(QWidget* control) {
  byDisplay = GrabConfined(control);
  if (!byDisplay) control->grabMouse();
  confined = control;
}

void Ungrab() {
  if (!confined) return;
  if (byDisplay) UngrabDisplay();
  else confined->releaseMouse();
  confined = nullptr;
  byDisplay = false;
}

}  // namespace

void ConfineCursor(QWidget* control) {
  if (!control) return ReleaseCursor();
  Ungrab();
  Grab(control);
}

void ReleaseCursor() {
  ++releases;
  Ungrab();
}

QWidget* CursorConfinedTo() { return confined; }
bool CursorConfinedByDisplay() { return confined && byDisplay; }

void SetCursorPos(QPoint screen) { QCursor::setPos(screen); }
QPoint CursorPos() { return QCursor::pos(); }

CursorConfinementLifted::CursorConfinementLifted() : control_(confined), releases_(releases) {
  Ungrab();
}

CursorConfinementLifted::~CursorConfinementLifted() {
  // Put back only what this lifted, and only when no one released it meanwhile.
  if (control_ && releases == releases_ && !confined && control_->isVisible()) Grab(control_);
}

}  // namespace platform
