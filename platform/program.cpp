/*
 * Holds three replaceable hooks, each empty until a test sets it: ending the program, opening a
 * web address and opening a local file. Each public call checks its hook first and, when one is
 * set, hands the work to it instead of the process exit or the desktop. The account name comes
 * from the system's user database, else from the login environment variables, trimmed to the full
 * name or the login.
 */
#include "platform/program.h"

#include <QDesktopServices>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace {

// A function-local static is built on first use, so a hook can be set before other statics exist;
// an empty function means the real behaviour.
std::function<void()>& EndHandler() {
  static std::function<void()> handler;
  return handler;
}

std::function<void(const std::string&)>& Opener() {
  static std::function<void(const std::string&)> opener;
  return opener;
}

std::function<bool(const std::string&)>& FileOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

}  // namespace

void EndProgram() {
  // A set handler replaces the exit entirely, and control comes back to the caller.
  if (EndHandler()) return EndHandler()();
  // Flushes every C stream first, since _Exit skips stream flushing and atexit handlers.
  std::fflush(nullptr);
  // No destructors: the windows, sockets and audio thread go with the process.
  std::_Exit(0);
}

void SetProgramEnd(std::function<void()> handler) { EndHandler() = std::move(handler); }

bool OpenUrl(std::string_view address) {
  const std::string text(address);
  // StrictMode marks a malformed address invalid rather than repairing it, so the check below
  // refuses it.
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // The scheme is compared lowered, so "HTTPS:" passes; an address with no host, such as
  // "http:/x", is refused.
  if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty())
    return false;
  if (Opener()) {
    // The hook gets the address as QUrl writes it back, which may differ in form from the text
    // given.
    Opener()(url.toString().toStdString());
    return true;
  }
  return QDesktopServices::openUrl(url);
}

void SetUrlOpener(std::function<void(const std::string&)> opener) {
  Opener() = std::move(opener);
}

bool OpenLocalFile(std::string_view path) {
  const std::string text(path);
  // No check is made on the path, and the hook's own answer is returned.
  if (FileOpener()) return FileOpener()(text);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(text)));
}

void SetFileOpener(std::function<bool(const std::string&)> opener) {
  FileOpener() = std::move(opener);
}

std::string AccountNameFrom(const char* gecos, const char* login) {
  auto trimmed = [](std::string_view s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return std::string();
    return std::string(s.substr(b, s.find_last_not_of(" \t") - b + 1));
  };
  const std::string_view full = gecos ? std::string_view(gecos) : std::string_view();
  // Only the text before the first comma counts: " Full Name ,office" gives "Full Name"; a null
  // gecos gives an empty view.
  const std::string name = trimmed(full.substr(0, full.find(',')));
  // A field of only spaces and tabs counts as empty, so the login is used; with both null or blank
  // the result is empty.
  return name.empty() && login ? trimmed(login) : name;
}

std::string AccountName() {
  // With no database entry for the user, LOGNAME is used, else USER, as the login alone.
  const passwd* pw = getpwuid(getuid());
  if (pw) return AccountNameFrom(pw->pw_gecos, pw->pw_name);
  const char* login = std::getenv("LOGNAME");
  return AccountNameFrom(nullptr, login ? login : std::getenv("USER"));
}

}  // namespace platform
