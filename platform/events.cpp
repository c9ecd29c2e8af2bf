#include "platform/events.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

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

namespace {

// Watches its parent for a paint event; a zero timer set then fires once the paint is done.
class PaintWatcher : public QObject {
 public:
  PaintWatcher(QWidget* w, std::function<void()> fn) : QObject(w), fn_(std::move(fn)) {
    w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint && fn_) {
      QTimer::singleShot(0, watched, std::move(fn_));
      fn_ = nullptr;
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> fn_;
};

}  // namespace

void AfterNextPaint(QWidget* w, std::function<void()> fn) {
  if (w && fn) new PaintWatcher(w, std::move(fn));
}

}  // namespace platform
