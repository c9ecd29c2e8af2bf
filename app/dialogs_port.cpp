/*
 * Passes the engine's dialog requests to the platform's dialog service, mapping box kinds and
 * answers between the two sets of enum values; input and file dialogs pass straight through.
 */
#include "app/dialogs_port.h"

namespace {

// Box::Ok, and any value outside the listed cases, falls through to the platform's plain Ok box.
platform::Box ToPlatform(Box kind) {
  switch (kind) {
    case Box::OkExclamation: return platform::Box::OkExclamation;
    case Box::YesNoQuestion: return platform::Box::YesNoQuestion;
    case Box::Ok: break;
  }
  return platform::Box::Ok;
}

Answer FromPlatform(platform::Answer answer) {
  switch (answer) {
    case platform::Answer::Yes: return Answer::Yes;
    case platform::Answer::No: return Answer::No;
    case platform::Answer::Ok: break;
  }
  return Answer::Ok;
}

}  // namespace

Answer DialogsPort::MsgBox(std::string_view text, std::string_view title, Box kind) {
  return FromPlatform(service_.MsgBox(text, title, ToPlatform(kind)));
}

Answer DialogsPort::AskAboutTable(std::string_view text, std::string_view title) {
  // Without a TableArea supplier, an empty rectangle is passed as the area to keep clear of.
  const QRect area = TableArea ? TableArea() : QRect();
  return FromPlatform(service_.MsgBoxClearOf(text, title, platform::Box::YesNoQuestion, area));
}

std::string DialogsPort::InputBox(std::string_view prompt, std::string_view title,
                                  std::string_view defaultText) {
  return service_.InputBox(prompt, title, defaultText);
}

std::string DialogsPort::OpenFile(std::string_view initial, std::string_view filter) {
  return service_.OpenFile(initial, filter);
}
