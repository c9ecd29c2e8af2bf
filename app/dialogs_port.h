// The engine's dialogs answered by a dialog service of the platform.
#pragma once

#include <QRect>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "rules/outward.h"

class DialogsPort : public IDialogs {
 public:
  explicit DialogsPort(platform::DialogService& service) : service_(service) {}
  // The table on the screen, which a question about its balls keeps clear of.
  std::function<QRect()> TableArea;
  Answer AskAboutTable(std::string_view text, std::string_view title) override;
  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override;
  void Notice(std::string_view text, std::string_view title) override { service_.Notice(text, title); }
  std::string InputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultText) override;
  std::string OpenFile(std::string_view initial, std::string_view filter) override;
  bool HaveFileDialog() override { return service_.HaveFileDialog(); }

 private:
  platform::DialogService& service_;
};
