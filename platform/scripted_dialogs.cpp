/*
 * Each call records what the program asked for and answers at once from the script. Message boxes
 * and notices go into their own lists under the given title, or AppTitle when none is given. Input
 * and file dialogs take the next queued answer, else echo the text they were given. WhileOpen runs
 * inside message and input boxes, so a test can act while one is open.
 */
#include "platform/scripted_dialogs.h"

namespace platform {

Answer ScriptedDialogs::MsgBox(std::string_view text, std::string_view title, Box kind) {
  const std::string t = title.empty() ? std::string(AppTitle) : std::string(title);
  Boxes.push_back({t, std::string(text), kind});
  if (WhileOpen) WhileOpen();
  // Boxes other than Yes/No questions answer Ok; a question answers with its title's entry, else
  // DefaultYesNo.
  if (kind != Box::YesNoQuestion) return Answer::Ok;
  const auto it = AnswerByTitle.find(t);
  return it != AnswerByTitle.end() ? it->second : DefaultYesNo;
}

Answer ScriptedDialogs::MsgBoxClearOf(std::string_view text, std::string_view title, Box kind,
                                      const QRect& keepClear) {
  const size_t n = Boxes.size();
  const Answer a = MsgBox(text, title, kind);
  // Boxes[n] is this call's own entry even when WhileOpen added boxes after it; the size check
  // skips a list emptied meanwhile.
  if (Boxes.size() > n) Boxes[n].ClearOf = keepClear;
  return a;
}

void ScriptedDialogs::Notice(std::string_view text, std::string_view title) {
  // Notices run no WhileOpen and go to their own list, so CountTitled never counts them.
  Notices.push_back({title.empty() ? std::string(AppTitle) : std::string(title), std::string(text), Box::Ok});
}

std::string ScriptedDialogs::InputBox(std::string_view prompt, std::string_view,
                                      std::string_view defaultText) {
  Prompts.emplace_back(prompt);
  if (WhileOpen) WhileOpen();
  // With no queued answer the box returns its default text, as if accepted unchanged.
  if (InputAnswers.empty()) return std::string(defaultText);
  std::string a = std::move(InputAnswers.front());
  InputAnswers.pop_front();
  return a;
}

std::string ScriptedDialogs::OpenFile(std::string_view initial, std::string_view) {
  FileStarts.emplace_back(initial);
  if (FileAnswers.empty()) return std::string(initial);
  std::string a = std::move(FileAnswers.front());
  FileAnswers.pop_front();
  return a;
}

int ScriptedDialogs::CountTitled(std::string_view title) const {
  int n = 0;
  for (const auto& b : Boxes) n += (b.Title == title);
  return n;
}

}  // namespace platform
