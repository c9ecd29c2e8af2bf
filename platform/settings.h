// The per-user settings store of application "Plimberstone": text values by section and
// key, in an INI file under the user's configuration folder, written at once.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class Settings {
 public:
  std::string GetSetting(std::string_view section, std::string_view key,
                         std::string_view defaultValue);
  void SaveSetting(std::string_view section, std::string_view key, std::string_view value);
  // Several keys of a section, written in one go.
  void SaveSettings(std::string_view section,
                    std::initializer_list<std::pair<std::string_view, std::string>> values);
};

}  // namespace platform
