// A dialog service for tests: records every box and answers from a script, at once.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace platform {

class ScriptedDialogs : public DialogService {
 public:
  struct Shown {
    std::string Title, Text;
    Box Kind;
    QRect ClearOf = {};   // the screen area the box was to keep clear of, if any
  };
  std::vector<Shown> Boxes;                                 // every message box, in order
  std::vector<Shown> Notices;                               // every box that waited for nobody
  std::vector<std::string> Prompts;                         // every input box prompt
  std::map<std::string, Answer, std::less<>> AnswerByTitle; // Yes/No answers by title
  Answer DefaultYesNo = Answer::No;
  std::deque<std::string> InputAnswers;                     // empty: the default text
  std::deque<std::string> FileAnswers;                      // empty: the initial name
  std::vector<std::string> FileStarts;                      // every file dialog's initial name
  std::function<void()> WhileOpen;                          // runs inside each box, as events would
  bool FileDialog = true;                                   // whether the file dialog can be shown

  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override;
  void Notice(std::string_view text, std::string_view title) override;
  Answer MsgBoxClearOf(std::string_view text, std::string_view title, Box kind, const QRect& keepClear) override;
  std::string InputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultText) override;
  std::string OpenFile(std::string_view initial, std::string_view filter) override;
  bool HaveFileDialog() override { return FileDialog; }

  int CountTitled(std::string_view title) const;
};

// Installs a scripted service for the life of the object.
struct ScopedDialogs {
  ScriptedDialogs Script;
  ScopedDialogs() { SetDialogs(&Script); }
  ~ScopedDialogs() { SetDialogs(nullptr); }
  ScopedDialogs(const ScopedDialogs&) = delete;
  ScopedDialogs& operator=(const ScopedDialogs&) = delete;
};

}  // namespace platform
