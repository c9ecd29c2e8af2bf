// The drawing layer's start-up and module procedures: the drawing objects made once per
// run, surfaces from picture files, filled polygons and the names of error codes.
#pragma once

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/surface.h"

class Clipper;

// Error codes of the drawing layer that this program raises itself.
inline constexpr int32_t DDERR_INVALIDOBJECT = static_cast<int32_t>(0x88760082u);
inline constexpr int32_t DDERR_SURFACELOST = static_cast<int32_t>(0x887601C2u);
inline constexpr int32_t DDERR_NODC = static_cast<int32_t>(0x8876024Au);

// The name of a drawing-layer error code; any other code in upper-case hexadecimal.
std::string DDErrName(int32_t code);

// A class or interface identifier in the system's 16-byte layout.
struct Guid {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0, Data3 = 0;
  uint8_t Data4[8] = {};
};
Guid MakeGuid(uint32_t d1, uint16_t d2, uint16_t d3, const uint8_t (&d4)[8]);

// The objects made once at start-up. They have no work of their own here: every surface
// lives in system memory and what the user sees is copied from the back buffers.
struct DirectDrawFactory {};
struct DirectDrawObject {
  bool NormalCooperation = false;
};
struct PrimarySurface {
  const Clipper* AttachedClipper = nullptr;   // the clipper of the back buffer made last
};
struct DirectX {
  Guid FactoryClsid, FactoryIid;
  std::unique_ptr<DirectDrawFactory> dixuFactory;
  std::unique_ptr<DirectDrawObject> dixuDirectDraw;
  std::unique_ptr<PrimarySurface> dixuPrimary;
};
DirectX& DirectXObjects();
void InitDirectDrawGuids();

// Start-up and release of the drawing objects. A failing start-up step shows its box and
// start-up goes on; release ignores failures.
void Dixuinit();
void DixuTerminate();
// Test seam: an error code for a start-up step (1 to 6), or 0 to let it succeed.
extern std::function<int32_t(int step)> DixuinitFault;

// The size in pixels of a loaded picture.
void GetBitmapSize(const QImage& picture, int32_t& width, int32_t& height);
// A surface holding the picture file FullName (decoded once for the run while the file stays
// as it was); none when it cannot be read. width and height receive the picture's size (0
// when it could not be loaded).
std::unique_ptr<platform::Surface> DixuCreateSurface(const std::string& FullName, int32_t& width,
                                                     int32_t& height);
// Fills and outlines the polygon through points 1 to the upper bound of points.
void DrawPolygon(QImage& hdc, const std::vector<QPoint>& points, const platform::Pen& pen,
                 const platform::Brush& brush);
