// The main window's life: its controls, loading, the placement kept in "Window", new games,
// the exit command and the end of the program.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

#include "app/debug_form.h"
#include "app/holder.h"
#include "app/splash_screen.h"
#include "platform/cursor.h"
#include "platform/program.h"
#include "table/lenient_number.h"
#include "table/numeric.h"

using numeric::RoundI32;

namespace {

// How long a resize waits for the next one of its burst before the view is laid out again,
// and how long a burst may put the layout off at most.
constexpr int kResizeSettleMs = 15;
constexpr int kResizeBurstMaxMs = 120;

// The smallest window a stored placement may give, in pixels.
constexpr int kMinimumWidthPx = 320, kMinimumHeightPx = 240;

}  // namespace

void Holder::SetUpMainWindow() {
  // The panel and the panes exist already, with their colours and controls.
  view.Table->MouseDown = [this](int b, int s, float x, float y) { Table_MouseDown(b, s, x, y); };
  view.Table->MouseUp = [this](int b, int s, float x, float y) { Table_MouseUp(b, s, x, y); };
  OwnDialogPort.TableArea = [this] {
    return view.Table->isVisible() ? QRect(view.Table->mapToGlobal(QPoint(0, 0)), view.Table->size()) : QRect();
  };

  panes.WhiteBall->MouseDown = [this](int b, int s, float x, float y) { WhiteBall_MouseDown(b, s, x, y); };
  panes.WhiteBall->MouseMove = [this](int b, int s, float x, float y) { WhiteBall_MouseMove(b, s, x, y); };

  BuildMenus();
  SetUpChatBoxes();
  SetUpNetworkPlay();
}

std::string Holder::DataFolderFor(std::string_view commandLine, std::string_view programFolder) {
  std::string folder(commandLine.empty() ? programFolder : commandLine);
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

Holder::DataSearch Holder::FindDataFolder(std::string_view commandLine, std::string_view programFolder) {
  DataSearch s;
  // A folder holds the data when the picture of the first game's table is there.
  auto holds = [&s](std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (std::find(s.Tried.begin(), s.Tried.end(), folder) != s.Tried.end()) return false;
    s.Tried.push_back(folder);
    if (!QFileInfo(QString::fromStdString(folder + "snookertable.jpg")).isFile()) return false;
    s.Folder = folder;
    return s.Found = true;
  };
  if (!commandLine.empty()) {
    if (!holds(DataFolderFor(commandLine, programFolder))) s.Folder = s.Tried.back();
    return s;
  }
  const QString program = QString::fromUtf8(programFolder.data(), qsizetype(programFolder.size()));
  if (holds(std::string(programFolder))) return s;
  if (holds(QDir::cleanPath(program + "/" PLIMBERSTONE_INSTALLED_DATA).toStdString())) return s;
  for (const QString& xdg : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    if (holds(QDir::cleanPath(xdg + "/plimberstone").toStdString())) return s;
  s.Folder = DataFolderFor("", programFolder);
  return s;
}

void Holder::Form_Load() {
  // The panes took their colours, and the thinking meter its 25 points, as they were made.
  game.Randomize();
  if (Sounds) Sounds->SoundQueue.assign(1, WavQueueEntry{});
  Volserial = net::InstallationSerial(*this);
  Link->Token = net::InstallationToken(Volserial);
  const DataSearch data = FindDataFolder(CommandLine, QCoreApplication::applicationDirPath().toStdString());
  DataFolder = data.Folder;
  if (!data.Found) {
    std::string tried;
    for (const std::string& folder : data.Tried) tried += "    " + folder + "\r\n";
    MsgBox("The game's pictures and sounds were not found. These folders were tried:\r\n" + tried +
               "Start the game with the folder that holds them as its argument:\r\n"
               "    plimberstone /path/to/the/data/",
           "Data not found", Box::OkExclamation);
  }

  const QString panel = QString::fromStdString(DataFolder + "Panel.jpg");
  if (QFileInfo(panel).isFile()) {
    const QImage picture(panel);
    if (!picture.isNull()) scorePanel.ScoreBack->SetPicture(picture);
  }

  Town = GetSetting("AboutMe", "MyTown", "");
  Comments = GetSetting("AboutMe", "MyComments", "");
  PreferredGame = GetSetting("AboutMe", "MyPreferredGame", "");
  game.SetIam(GetSetting("AboutMe", "MyName", ""));
  // Until the player names themselves, they go by their computer account's name.
  if (game.Iam.empty()) game.SetIam(platform::AccountName());
  email = GetSetting("AboutMe", "MyEmail", "");

  for (QAction* a : menuBar()->findChildren<QAction*>()) a->setEnabled(true);
  MenuTree.Disconnect->SetEnabled(false);
  MenuTree.CueBallImpact->SetEnabled(MenuTree.TargetCloseup->Checked());
  // A stored value other than "1" to "4" leaves no game chosen, and the family as it is.
  const std::string type = GetSetting("Menus", "GameType", "1");
  using Choice = Game::GameChoice;
  Choice choice = Choice::None;
  for (Choice g : {Choice::ShortSnooker, Choice::FullSnooker, Choice::Pool, Choice::NineBall})
    if (type == std::to_string(static_cast<int>(g))) choice = g;
  game.SetChosenGame(choice);
  if (choice != Choice::None) game.SetGameFamily(Game::FamilyOf(choice));

  // A refused legs answer at start-up still needs a first frame: it is played with the
  // match length as it stands.
  FirstFrameSetUp = true;
  if (!game.RequestNewGame(true)) game.StartNewFrame(false, true);
  FirstFrameSetUp = false;
  if (ViewRebuildOwed) RebuildTableView();
}

void Holder::ShowMainWindow() {
  if (isVisible()) return;
  // The first showing restores the stored placement while the window is still hidden.
  if (!PlacementRestored) Form_Resize();
  else show();
}

void Holder::Form_Resize() {
  const bool first = !PlacementRestored;
  if (first) {
    PlacementRestored = true;
    const float sw = static_cast<float>(ScreenWidth()), sh = static_cast<float>(ScreenHeight());
    auto read = [this](const char* key, float fallback) {
      const std::string text = GetSetting("Window", key, "");
      return text.empty() ? RoundI32(fallback) : RoundI32(LeadingNumber(text));
    };
    int32_t left = read("Left", sw / 8.0f), top = read("Top", sh / 8.0f);
    int32_t width = read("Width", sw * 3.0f / 4.0f), height = read("Height", sh * 3.0f / 4.0f);
    const std::string stateText = GetSetting("Window", "State", "");
    const int16_t state = stateText.empty() ? 0 : numeric::RoundI16(LeadingNumber(stateText));

    // Whatever was stored, the window lands on the screen's free area.
    const QRect area = AvailableTwips();
    if (!area.isEmpty()) {
      const int32_t minW = std::min(area.width(), RoundI32(kMinimumWidthPx * TwipsPerPixelX()));
      const int32_t minH = std::min(area.height(), RoundI32(kMinimumHeightPx * TwipsPerPixelY()));
      width = std::clamp(width, minW, area.width());
      height = std::clamp(height, minH, area.height());
      left = std::clamp(left, area.left(), area.left() + area.width() - width);
      top = std::clamp(top, area.top(), area.top() + area.height() - height);
    }

    SetWindowState(platform::WindowNormal);
    Move(left, top, width, height);
    const bool known = state == platform::WindowMaximised || state == platform::WindowMinimised;
    SetWindowState(known ? int(state) : int(platform::WindowNormal));
    show();
  }

  // The first resize comes from the frame set-up, which goes on drawing on the laid-out
  // table; later ones (a window edge dragged gives dozens) are coalesced into one.
  if (first) LayOutAfterResize();
  else ScheduleLayoutAfterResize();
}

void Holder::ScheduleLayoutAfterResize() {
  if (!ResizeSettle) {
    ResizeSettle = new QTimer(this);
    ResizeSettle->setSingleShot(true);
    connect(ResizeSettle, &QTimer::timeout, this, [this] {
      if (ResizeLayoutPending) LayOutAfterResize();
    });
  }
  // Each resize of a burst puts the layout off a little more, but a long drag of the window's
  // edge still sees the view follow every so often.
  if (!ResizeLayoutPending) ResizeBurstClock.start();
  ResizeLayoutPending = true;
  if (!ResizeSettle->isActive() || ResizeBurstClock.elapsed() < kResizeBurstMaxMs)
    ResizeSettle->start(kResizeSettleMs);
}

void Holder::LayOutAfterResize() {
  ResizeLayoutPending = false;
  // No frame yet, nothing to lay out.
  if (game.table.BallCount > 0) {
    LayoutTable();
    panes.LayoutThinkingPane(view.Table->x(), *scorePanel.Panel);
    panes.LayoutCloseUpPane(IncomingMessage->x(), *scorePanel.Panel);
  }
  SavePlacement();
}

void Holder::SavePlacement() {
  switch (WindowState()) {
    case platform::WindowMinimised: break;
    case platform::WindowMaximised: SaveSetting("Window", "State", "2"); break;
    default:
      SettingsStore.SaveSettings("Window", {{"State", "0"},
                                            {"Left", std::to_string(Left())},
                                            {"Top", std::to_string(Top())},
                                            {"Width", std::to_string(Width())},
                                            {"Height", std::to_string(Height())}});
      break;
  }
}

void Holder::NewGame_Click() { game.RequestNewGame(true); }

void Holder::exit_Click() {
  if (Form_QueryUnload()) Form_Unload();
}

bool Holder::Form_QueryUnload() {
  if (game.Closing) return true;
  // The close box while our concession waits for its answer: the player leaves now, as if
  // the link were lost, or the window closes once the answer has come.
  if (Link->ConcessionWaits()) {
    const bool now = game.Dialogs.MsgBox(
        "Your opponent has not answered your concession yet.\r\n\r\nClose the game now, without the answer? (No: it closes once the answer has come.)",
        "Close now ?", Box::YesNoQuestion) == Answer::Yes;
    if (Unloaded) return false;
    if (!now && Link->ConcessionWaits()) {
      CloseOwed = true;
      return false;
    }
    // Answered while the question was open: the close goes on as any other.
    if (!now) return Form_QueryUnload();
  } else if (!ConfirmLeaveFrame()) {
    return false;
  }
  // A close answered while this one waited has unloaded the window already.
  if (Unloaded) return false;
  game.Halt(Game::HaltReason::Closing);
  game.StartClosing();
  return true;
}

void Holder::Form_Unload() {
  if (Unloaded) return;
  Unloaded = true;
  if (WavQueTimer) WavQueTimer->SetEnabled(false);
  // A resize still waiting for its layout has its placement written all the same.
  if (ResizeLayoutPending) {
    ResizeLayoutPending = false;
    SavePlacement();
  }
  game.StartClosing();
  Link->Shutdown();
  platform::ReleaseCursor();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    for (platform::Timer* t : w->findChildren<platform::Timer*>()) t->SetEnabled(false);
    if (w != this && w->isVisible()) w->close();
  }
  platform::EndProgram();
}
