// The program's version: major, minor and revision, as shown in the About window and sent
// to peers and servers.
#pragma once

namespace version {

inline constexpr int Major = 6;
inline constexpr int Minor = 1;
inline constexpr int Revision = 10;

}  // namespace version
