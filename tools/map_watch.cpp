// map_watch: waits on an X display for a top-level window of a given title to be mapped and
// prints the wall-clock time of its MapNotify, in milliseconds since the epoch. It prints
// "ready" once it is listening, so that a script starts the program only after that.
//
//   map_watch TITLE [TIMEOUT_SECONDS]   (exit code 1 on a timeout, 2 on a bad display)
//
// The event comes the moment the server maps the window: no polling latency is added to the
// time measured, however long a look-up by another tool would take on a busy machine.
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string WindowName(xcb_connection_t* c, xcb_window_t w) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(c, cookie, nullptr), &std::free);
  if (!reply) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: map_watch TITLE [TIMEOUT_SECONDS]\n");
    return 2;
  }
  const std::string title = argv[1];
  const long long deadline = NowMs() + (argc == 3 ? std::atoll(argv[2]) : 30) * 1000;

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "map_watch: cannot open the display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask));
  std::printf("ready\n");
  std::fflush(stdout);

  pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
  while (NowMs() < deadline) {
    xcb_generic_event_t* e = xcb_poll_for_event(c);
    if (!e) {
      if (xcb_connection_has_error(c)) return 2;
      poll(&fd, 1, static_cast<int>(deadline - NowMs()));
      continue;
    }
    const long long at = NowMs();
    if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(e);
      if (!map->override_redirect && WindowName(c, map->window) == title) {
        std::printf("%lld\n", at);
        std::free(e);
        xcb_disconnect(c);
        return 0;
      }
    }
    std::free(e);
  }
  xcb_disconnect(c);
  return 1;
}
