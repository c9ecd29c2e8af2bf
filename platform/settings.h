// The per-user settings store of application "Plimberstone": text values by section and
// key, in an INI file under the user's configuration folder, written at once.
#pragma once

#include "table/outward.h"

namespace platform {

class Settings : public ISettings {
 public:
  std::string GetSetting(std::string_view section, std::string_view key,
                         std::string_view defaultValue) override;
  void SaveSetting(std::string_view section, std::string_view key, std::string_view value) override;
};

}  // namespace platform
