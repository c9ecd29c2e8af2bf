// The program as a whole: ending it at once, opening web addresses in the browser, and the
// account it runs as.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Ends the program at once, wherever the call stack is: nothing after the call runs.
// Every setting is already written, since each is written when it changes.
void EndProgram();
// Tests put a handler of their own in place of the real ending; EndProgram then returns
// after calling it (nullptr restores the real ending).
void SetProgramEnd(std::function<void()> handler);

// Opens the address in the default browser. Only http and https addresses are opened; any
// other (a file, a program, a script) is refused with false.
bool OpenUrl(std::string_view address);
// Tests see what would be opened (nullptr restores the browser).
void SetUrlOpener(std::function<void(const std::string&)> opener);

// Opens a file of the program's own (its help page) with the desktop's program for it, the
// browser for a web page; false when none could be started.
bool OpenLocalFile(std::string_view path);
// Tests answer in the desktop's place, true or false (nullptr restores the desktop).
void SetFileOpener(std::function<bool(const std::string&)> opener);

// The name of the computer account the program runs as: the full name from the system's
// user database (its first comma-separated field) when there is one, else the login name;
// empty when neither is known.
std::string AccountName();
// The same from the database's two fields (either may be null).
std::string AccountNameFrom(const char* gecos, const char* login);

}  // namespace platform
