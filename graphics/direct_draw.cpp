/*
 * Sets up the once-per-run drawing objects, all held in one static DirectX record, and releases
 * them. Start-up runs six numbered steps, and each object that needs an earlier one is made only
 * if that one exists. A test seam can fail any step, which shows a box and skips that step's body.
 * The file also loads picture files into surfaces, refusing any picture wider or taller than the
 * platform's largest side, and fills polygons from the second point onward.
 */
#include "graphics/direct_draw.h"

#include <cstring>

#include "platform/dialogs.h"
#include "platform/files.h"

std::function<int32_t(int step)> DixuinitFault;

Guid MakeGuid(uint32_t d1, uint16_t d2, uint16_t d3, const uint8_t (&d4)[8]) {
  Guid g;
  g.Data1 = d1;
  g.Data2 = d2;
  g.Data3 = d3;
  std::memcpy(g.Data4, d4, sizeof g.Data4);
  return g;
}

// A function-local static: made on first use and shared by every caller, so Dixuinit,
// DixuTerminate and Backbuff all see the same objects.
DirectX& DirectXObjects() {
  static DirectX dx;
  return dx;
}

void InitDirectDrawGuids() {
  static constexpr uint8_t tail[8] = {0x8F, 0xCA, 0x00, 0xC0, 0x4F, 0xD9, 0x18, 0x9D};
  DirectXObjects().FactoryClsid = MakeGuid(0x4FD2A832, 0x86C8, 0x11D0, tail);
  DirectXObjects().FactoryIid = MakeGuid(0x4FD2A833, 0x86C8, 0x11D0, tail);
}

namespace {

// Runs one start-up step; a failure is reported and the caller goes on.
bool Step(int n, const std::function<void()>& body) {
  // The body runs only when the seam gives 0. Dixuinit ignores the result, so if step 2 fails the
  // factory stays null and the null checks in steps 3, 5 and 6 then make nothing.
  const int32_t code = DixuinitFault ? DixuinitFault(n) : 0;
  if (code == 0) {
    body();
    return true;
  }
  platform::Dialogs().MsgBox(
      "Sorry - the drawing surfaces could not be set up - the table may not be shown correctly - "
      "technical information: dixuinit error " +
          std::to_string(code) + " " + DDErrName(code) + " at " + std::to_string(n),
      "Drawing surfaces error", platform::Box::Ok);
  return false;
}

}  // namespace

void Dixuinit() {
  DirectX& dx = DirectXObjects();
  Step(1, [] { InitDirectDrawGuids(); });
  Step(2, [&] { dx.dixuFactory = std::make_unique<DirectDrawFactory>(); });
  Step(3, [&] {
    if (dx.dixuFactory) dx.dixuDirectDraw = std::make_unique<DirectDrawObject>();
  });
  // No display mode is ever changed, so there is none to restore.
  Step(4, [] {});
  Step(5, [&] {
    if (dx.dixuDirectDraw) dx.dixuDirectDraw->NormalCooperation = true;
  });
  Step(6, [&] {
    if (dx.dixuDirectDraw) dx.dixuPrimary = std::make_unique<PrimarySurface>();
  });
}

void DixuTerminate() {
  DirectX& dx = DirectXObjects();
  // The primary surface is released before the drawing object it was made under.
  dx.dixuPrimary.reset();
  dx.dixuDirectDraw.reset();
}

void GetBitmapSize(const QImage& picture, int32_t& width, int32_t& height) {
  width = picture.width();
  height = picture.height();
}

std::unique_ptr<platform::Surface> DixuCreateSurface(const std::string& FullName, int32_t& width,
                                                     int32_t& height) {
  const QImage picture = platform::LoadPictureOnce(FullName);
  // An unreadable picture returns before width and height are written, so they keep whatever the
  // caller passed in.
  if (picture.isNull()) return nullptr;
  GetBitmapSize(picture, width, height);
  // An oversized picture still reports its size, but no surface is made.
  if (width > platform::MaxSurfaceSide || height > platform::MaxSurfaceSide) return nullptr;
  return std::make_unique<platform::Surface>(picture);
}

void DrawPolygon(QImage& hdc, const std::vector<QPoint>& points, const platform::Pen& pen,
                 const platform::Brush& brush) {
  if (points.size() < 2) return;
  // Element 0 is dropped, so the polygon runs through points 1 to the end; fewer than two points
  // draws nothing.
  platform::Polygon(hdc, std::vector<QPoint>(points.begin() + 1, points.end()), pen, brush);
}
