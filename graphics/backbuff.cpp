#include "graphics/backbuff.h"

#include <set>
#include <string>

#include "graphics/direct_draw.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "table/numeric.h"

std::function<int32_t(int step)> Backbuff::Draw2Fault;

namespace {

std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}

// A failed copy is reported once per kind of failure: the copies run inside the shot
// loop, where a box on every tile of every step would stop the game.
void ReportDraw2Failure(int32_t code) {
  const std::string text =
      "Sorry - a drawing surface could not be copied to the window: please restart the program - "
      "technical information: " +
      DDErrName(code) + " in Draw2";
  if (!Reported().insert(text).second) return;
  platform::Dialogs().MsgBox(text, "Drawing surfaces error", platform::Box::Ok);
}

int32_t Fault(int step) { return Backbuff::Draw2Fault ? Backbuff::Draw2Fault(step) : 0; }

}  // namespace

void Backbuff::ResetFailureReports() { Reported().clear(); }

Backbuff::~Backbuff() {
  BackBuffer.reset();
  dixuClipper.reset();
}

void Backbuff::CreatebackBuffer(platform::PictureBox& pic) {
  const int32_t w = numeric::RoundI32(pic.ScaleWidth());
  const int32_t h = numeric::RoundI32(pic.ScaleHeight());
  BackBuffer.reset();
  BackBuffer = std::make_unique<platform::Surface>(w, h);
  dixuClipper.reset();
  dixuClipper = std::make_unique<Clipper>(&pic);
  if (PrimarySurface* primary = DirectXObjects().dixuPrimary.get())
    primary->AttachedClipper = dixuClipper.get();
  // The surface's own size: a picture box of no size still gets a surface of one pixel.
  width = BackBuffer->Width();
  height = BackBuffer->Height();
}

void Backbuff::Draw2(platform::PictureBox& target, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (w <= 0 || h <= 0) return;
  // 1: the surface's device context.
  int32_t code = BackBuffer ? Fault(1) : DDERR_INVALIDOBJECT;
  const bool haveSource = code == 0;
  if (!haveSource) ReportDraw2Failure(code);
  // 2: the target's device context, and the copy.
  const QSize dcSize = target.DcSize();
  code = dcSize.isEmpty() ? DDERR_NODC : Fault(2);
  if (code == 0 && haveSource && x <= 0 && y <= 0 && x + w >= dcSize.width() &&
      y + h >= dcSize.height() && BackBuffer->Image().size() == dcSize) {
    // The whole picture: the window shows the back buffer's pixels without a copy (one is
    // made when either is next drawn on).
    target.DcReplace(BackBuffer->Image());
  } else {
    QImage& dc = target.Dc();
    if (code != 0) {
      ReportDraw2Failure(code);
    } else if (haveSource) {
      platform::BitBlt(dc, x, y, w, h, BackBuffer->Image(), x, y);
      target.DcChanged(QRect(x, y, w, h));
    }
  }
  // 3: giving the surface's device context back.
  code = BackBuffer ? Fault(3) : DDERR_INVALIDOBJECT;
  if (code != 0) ReportDraw2Failure(code);
}
