/*
 * Turns a text script into checked ScriptLine records and plays them one at a time.
 * ReadStrikeScript reads bounded lines with ReadLine, splits them with Words and parses each field
 * through Number, so a malformed line throws ScriptError, naming its line, before anything is
 * played. PlayScriptLine then checks each record against the live game before it places the cue
 * ball or strikes.
 */
#include "strike_script.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "strike.h"

namespace {

// A script's size, bounded.
constexpr size_t kMaxLineLength = 1000;
constexpr size_t kMaxLines = 100000;

[[noreturn]] void Fail(int line, const std::string& message) {
  throw ScriptError("line " + std::to_string(line) + ": " + message);
}

int64_t Number(int line, std::string_view text, std::string_view what, int64_t lo, int64_t hi) {
  int64_t v = 0;
  // from_chars must use the whole word, so "12x" fails. It takes no leading '+', so "+5" fails
  // too.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size())
    Fail(line, std::string(what) + " is not an integer: \"" + std::string(text) + "\"");
  if (v < lo || v > hi)
    Fail(line, std::string(what) + " must be from " + std::to_string(lo) + " to " + std::to_string(hi));
  return v;
}

// Space, tab and carriage return all separate words, so lines ending in "\r\n" split as those
// ending in "\n" do.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t k = 0;
  while (k < text.size()) {
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t' || text[k] == '\r')) ++k;
    const size_t start = k;
    while (k < text.size() && text[k] != ' ' && text[k] != '\t' && text[k] != '\r') ++k;
    if (k > start) words.push_back(text.substr(start, k - start));
  }
  return words;
}

// One line of at most kMaxLineLength characters; false at the end of the input.
bool ReadLine(std::istream& in, int line, std::string& text) {
  text.clear();
  char c;
  bool any = false;
  // A last line without a newline still returns true; the result is false only when nothing was
  // left. The length check before each push refuses the 1001st character.
  while (in.get(c)) {
    any = true;
    if (c == '\n') return true;
    if (text.size() == kMaxLineLength) Fail(line, "longer than " + std::to_string(kMaxLineLength) + " characters");
    text.push_back(c);
  }
  return any;
}

}  // namespace

std::vector<ScriptLine> ReadStrikeScript(std::istream& in) {
  std::vector<ScriptLine> script;
  std::string text;
  for (int line = 1; ReadLine(in, line, text); ++line) {
    // Checked as each line is read, so a script of exactly kMaxLines lines passes, blank lines
    // counted.
    if (static_cast<size_t>(line) > kMaxLines) Fail(line, "more than " + std::to_string(kMaxLines) + " lines");
    const auto w = Words(text);
    // Only a first word starting with "#" marks a comment. "5 5 # x" is four words and fails on
    // SIDE "#".
    if (w.empty() || w[0][0] == '#') continue;
    ScriptLine s;
    s.line = line;
    if (w[0] == "place") {
      if (w.size() != 3) Fail(line, "a placement is \"place X Y\"");
      s.place = true;
      s.x = static_cast<int32_t>(Number(line, w[1], "X", -kMaxCoordinate, kMaxCoordinate));
      s.y = static_cast<int32_t>(Number(line, w[2], "Y", -kMaxCoordinate, kMaxCoordinate));
    } else {
      if (w.size() != 2 && w.size() != 4 && w.size() != 5)
        Fail(line, "a strike is \"VX VY [SIDE FOLLOW [BALL]]\"");
      s.vx = static_cast<int32_t>(Number(line, w[0], "VX", -kMaxStrikeSpeed, kMaxStrikeSpeed));
      s.vy = static_cast<int32_t>(Number(line, w[1], "VY", -kMaxStrikeSpeed, kMaxStrikeSpeed));
      if (w.size() >= 4) {
        s.side = static_cast<int16_t>(Number(line, w[2], "SIDE", -kMaxStrikeSpin, kMaxStrikeSpin));
        s.follow = static_cast<int16_t>(Number(line, w[3], "FOLLOW", -kMaxStrikeSpin, kMaxStrikeSpin));
      }
      // BALL is only range-checked here; PlayScriptLine checks it against the game's balls.
      if (w.size() == 5) s.ball = static_cast<int16_t>(Number(line, w[4], "BALL", 1, INT16_MAX));
    }
    script.push_back(s);
  }
  return script;
}

void PlayScriptLine(Game& g, const ScriptLine& s) {
  if (g.GameHalted) Fail(s.line, "the frame is over");
  const Ball& cue = g.table.Balls[1];
  const bool inHand = cue.NeedsRespot;
  if (s.place) {
    if (!inHand) Fail(s.line, "the cue ball is not in hand");
    // Fail never returns, so no case falls through to the next.
    switch (g.JudgeCueBallPlacement(s.x, s.y)) {
      case Game::Placement::Legal: break;
      case Game::Placement::OutsideD: Fail(s.line, "the cue ball must lie inside the D");
      case Game::Placement::BeforeBaulkLine: Fail(s.line, "the cue ball must lie beyond the baulk line");
      case Game::Placement::OffTheCloth: Fail(s.line, "the cue ball must lie on the cloth, clear of the cushions and pockets");
      case Game::Placement::Occupied: Fail(s.line, "another ball lies there");
    }
    g.SettleCueBallAt(s.x, s.y);
    return;
  }
  if (inHand) Fail(s.line, "the cue ball is in hand: place it first");
  if (s.ball > g.table.BallCount)
    Fail(s.line, "ball " + std::to_string(s.ball) + ": this game has balls 1 to " + std::to_string(g.table.BallCount));
  if (!g.table.Balls[s.ball].OnTable) Fail(s.line, "ball " + std::to_string(s.ball) + " is not on the table");
  // The struck ball need not be the cue ball; GiveStrike passes it to RecordWrongBallFoul before
  // PlayShot runs.
  StrikeAndPlay(g, s.ball, s.vx, s.vy, s.side, s.follow);
}
