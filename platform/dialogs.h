// Message boxes, input boxes and the file-open dialog behind one replaceable service, so
// tests answer them from a script and never block on a real dialog.
#pragma once

#include "table/outward.h"

namespace platform {

// The title of every box shown without one of its own.
inline constexpr const char* AppTitle = "Plimberstone";

// The dialog service in use: the Qt dialogs unless a test installed its own.
IDialogs& Dialogs();
// Installs a service; nullptr goes back to the Qt dialogs. The caller keeps ownership.
void SetDialogs(IDialogs* service);

// Modal Qt dialogs; events keep running while one is open.
class QtDialogs : public IDialogs {
 public:
  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override;
  std::string InputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultText) override;
  std::string OpenFile(std::string_view initial, std::string_view filter) override;
};

}  // namespace platform
