#include "platform/events.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "platform/picture_box.h"

namespace platform {

void DoEvents() {
  FlushScreens();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool PumpUntil(const std::function<bool()>& done, double timeoutSeconds) {
  QElapsedTimer elapsed;
  elapsed.start();
  // A wake-up timer, so that waiting for more events never outlasts a pass.
  QTimer wake;
  wake.start(10);
  do {
    FlushScreens();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (done()) return true;
  } while (timeoutSeconds <= 0 || elapsed.elapsed() < timeoutSeconds * 1000.0);
  return false;
}

}  // namespace platform
