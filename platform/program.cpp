#include "platform/program.h"

#include <QDesktopServices>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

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
  if (EndHandler()) return EndHandler()();
  std::fflush(nullptr);
  // No destructors: the windows, sockets and audio thread go with the process.
  std::_Exit(0);
}

void SetProgramEnd(std::function<void()> handler) { EndHandler() = std::move(handler); }

bool OpenUrl(std::string_view address) {
  const std::string text(address);
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty())
    return false;
  if (Opener()) {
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
  if (FileOpener()) return FileOpener()(text);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(text)));
}

void SetFileOpener(std::function<bool(const std::string&)> opener) {
  FileOpener() = std::move(opener);
}

}  // namespace platform
