// The engine's dialogs answered by a dialog service of the platform.
#pragma once

#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "rules/outward.h"

class DialogsPort : public IDialogs {
 public:
  explicit DialogsPort(platform::DialogService& service) : service_(service) {}
  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override;
  std::string InputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultText) override;
  std::string OpenFile(std::string_view initial, std::string_view filter) override;
  bool HaveFileDialog() override { return service_.HaveFileDialog(); }

 private:
  platform::DialogService& service_;
};
