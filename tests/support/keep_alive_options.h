// What a socket's keep-alive is set to, read back from the system: on (1 or 0), the idle
// seconds before the first probe, the seconds between probes, and the probes before it fails.
#pragma once

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <utility>
#include <vector>

inline std::vector<int> KeepAliveOptions(int fd) {
  std::vector<int> v;
  for (auto [level, name] : {std::pair{SOL_SOCKET, SO_KEEPALIVE}, std::pair{int(IPPROTO_TCP), TCP_KEEPIDLE},
                             std::pair{int(IPPROTO_TCP), TCP_KEEPINTVL}, std::pair{int(IPPROTO_TCP), TCP_KEEPCNT}}) {
    int value = -1;
    socklen_t len = sizeof value;
    getsockopt(fd, level, name, &value, &len);
    v.push_back(value);
  }
  return v;
}
