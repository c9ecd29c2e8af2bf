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

  Table = new platform::PictureBox(&Client());
  Table->Paint = [this] { Table_Paint(); };

  Tableback = new platform::PictureBox(&Client());
  Tableback->hide();

  // Wood takes the size of the picture loaded into it; until then it has none.
  Wood = new platform::PictureBox(&Client());
  Wood->AutoRedraw = true;
  Wood->AutoSize = true;
  Wood->SetSize(0, 0);
  Wood->hide();

  BallGen = new platform::PictureBox(&Client());
  BallGen->AutoRedraw = true;
  BallGen->BackColor = 0;
  BallGen->hide();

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
  MenuTree.ShortSnooker->SetChecked(true);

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
  game.SetStandardTableFields();
  Dixuinit();
  TableBackBuffer = std::make_unique<Backbuff>();
  NextBallBuffer = std::make_unique<Backbuff>();
  FoulSign = std::make_unique<StretchSprite>();
  game.Randomize();
  game.BestOf = 5;
  game.GameFamily = FamilySnooker;
  game.InitPlayers();
  game.SetSimulationSteps(200);
}

void Holder::Form_Terminate() {
  TableBackBuffer.reset();
  for (size_t i = BallSprites.size(); i-- > 0;) BallSprites[i].reset();
  DixuTerminate();
}
