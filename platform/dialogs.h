// Message boxes, input boxes and the file-open dialog behind one replaceable service, so
// tests answer them from a script and never block on a real dialog.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The title of every box shown without one of its own.
inline constexpr const char* AppTitle = "Plimberstone";

enum class Box { Ok, OkExclamation, YesNoQuestion };
enum class Answer { Ok, Yes, No };

// Message boxes, input boxes and the file-open dialog.
class DialogService {
 public:
  virtual ~DialogService() = default;
  virtual Answer MsgBox(std::string_view text, std::string_view title, Box kind) = 0;
  // A box that says what happened and waits for nobody: it returns at once and closes itself.
  virtual void Notice(std::string_view text, std::string_view title) { MsgBox(text, title, Box::Ok); }
  // A message box placed clear of `keepClear` (screen coordinates) where the screen has room.
  virtual Answer MsgBoxClearOf(std::string_view text, std::string_view title, Box kind, const QRect& keepClear) {
    (void)keepClear;
    return MsgBox(text, title, kind);
  }
  virtual std::string InputBox(std::string_view prompt, std::string_view title,
                               std::string_view defaultText) = 0;
  // The file-open dialog; returns the initial name when the user cancels.
  virtual std::string OpenFile(std::string_view initial, std::string_view filter) = 0;
  // Whether the file-open dialog can be shown.
  virtual bool HaveFileDialog() { return true; }
};

// The dialog service in use: the Qt dialogs unless a test installed its own.
DialogService& Dialogs();
// Installs a service; nullptr goes back to the Qt dialogs. The caller keeps ownership.
void SetDialogs(DialogService* service);

// Modal Qt dialogs; events keep running while one is open. Each is owned by the window of
// `owner` (when it has one that is shown) and opens over it.
class QtDialogs : public DialogService {
 public:
  explicit QtDialogs(QWidget* owner = nullptr) : owner_(owner) {}
  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override;
  // Shown over the window, not modal, for a few seconds; a new notice replaces the last.
  void Notice(std::string_view text, std::string_view title) override;
  static constexpr int kNoticeMilliseconds = 4000;
  Answer MsgBoxClearOf(std::string_view text, std::string_view title, Box kind, const QRect& keepClear) override;
  std::string InputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultText) override;
  std::string OpenFile(std::string_view initial, std::string_view filter) override;

 private:
  Answer ShowMsgBox(std::string_view text, std::string_view title, Box kind, const QRect* keepClear);
  QPointer<QWidget> owner_;
  QPointer<QWidget> notice_;
};

// The dialogs of one window: the service in use answers, and the Qt dialogs open over the
// window. `before` runs ahead of every dialog.
class WindowDialogs : public DialogService {
 public:
  explicit WindowDialogs(QWidget* window, std::function<void()> before = {})
      : window_(window), before_(std::move(before)) {}
  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override;
  void Notice(std::string_view text, std::string_view title) override;
  Answer MsgBoxClearOf(std::string_view text, std::string_view title, Box kind, const QRect& keepClear) override;
  std::string InputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultText) override;
  std::string OpenFile(std::string_view initial, std::string_view filter) override;
  bool HaveFileDialog() override { return Service().HaveFileDialog(); }

 private:
  DialogService& Service();
  QWidget* window_;
  std::function<void()> before_;
  QtDialogs qt_{window_};
};

}  // namespace platform
