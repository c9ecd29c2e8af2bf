#include "app/holder.h"

#include <QCoreApplication>

#include "graphics/direct_draw.h"
#include "table/numeric.h"

using numeric::RGB;

Holder::Holder(QWidget* parent)
    : platform::Form(parent), game(AsOutward()) {
  // The window and its controls, as laid out before anything is drawn.
  SetCaption("Plimberstone");
  Client().BackColor = RGB(0, 0, 64);
  Client().Cls();

  view.Table = new platform::PictureBox(&Client());
  view.Table->Paint = [this] { view.Table_Paint(); };

  view.Tableback = new platform::PictureBox(&Client());
  view.Tableback->hide();

  // Wood takes the size of the picture loaded into it; until then it has none.
  view.Wood = new platform::PictureBox(&Client());
  view.Wood->AutoRedraw = true;
  view.Wood->AutoSize = true;
  view.Wood->SetSize(0, 0);
  view.Wood->hide();

  view.BallGen = new platform::PictureBox(&Client());
  view.BallGen->AutoRedraw = true;
  view.BallGen->BackColor = 0;
  view.BallGen->hide();

  IncomingMessage = new platform::TextBox(&Client());
  IncomingMessage->hide();
  OutgoingMessage = new platform::TextBox(&Client());
  OutgoingMessage->hide();
  CreatePanelAndPanes();
  // The smallest client area whose score panel lays out: below that height its rows of text
  // meet, whatever its width (the texts follow a narrow width).
  Client().setMinimumSize(kMinimumClientWidth, kMinimumClientHeight);

  DataFolder = QCoreApplication::applicationDirPath().toStdString() + "/";

  SetUpMainWindow();
  // Until loading reads "Menus"/"GameType", the game menu shows short snooker.
  game.SetChosenGame(Game::GameChoice::ShortSnooker);

  Form_Initialize();
  StartSound();
}

Holder::~Holder() {
  if (WavQueTimer) WavQueTimer->SetEnabled(false);
  // The link goes before the window it shows through.
  Link.reset();
  Form_Terminate();
}

void Holder::Form_Initialize() {
  game.table.SetStandardTableFields();
  Dixuinit();
  view.TableBackBuffer = std::make_unique<Backbuff>();
  scorePanel.NextBallBuffer = std::make_unique<Backbuff>();
  view.FoulSign = std::make_unique<StretchSprite>();
  game.Randomize();
  game.SetBestOf(5);
  game.SetGameFamily(FamilySnooker);
  game.InitPlayers();
  game.table.SetSimulationSteps(200);
}

void Holder::Form_Terminate() {
  view.TableBackBuffer.reset();
  for (size_t i = view.BallSprites.size(); i-- > 0;) view.BallSprites[i].reset();
  view.PanelBallSprites.clear();
  DixuTerminate();
}
