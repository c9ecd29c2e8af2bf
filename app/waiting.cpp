/*
 * Builds the internet waiting room window; its Room object runs the lobby and calls back into the
 * window to show players, notices and the posting controls. The constructor creates the controls,
 * wires the grid and button events and runs Form_Load. Form_Resize places everything in twips
 * relative to the client size, then sizes the grid's columns in pixels. RefreshPlayerGrid rebuilds
 * the grid from a list of players, keeping the selected row where it can. ChallengeButton_Click
 * hands the chosen player's address and token to the main window after the room closes.
 */
#include "app/waiting.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include "app/holder.h"
#include "app/my_details.h"
#include "table/numeric.h"
#include "table/version.h"

namespace {

constexpr double kButtonWidth = 1215, kButtonHeight = 375;   // twips
constexpr double kLabelHeight = 255, kMyMessageHeight = 1000;

// Only a label given a back colour fills its background. Without setAutoFillBackground its Window
// colour would not be painted.
QLabel* Label(QWidget* parent, const char* caption, const QColor& fore, const QColor* back = nullptr) {
  auto* label = new QLabel(caption, parent);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, fore);
  if (back) {
    label->setAutoFillBackground(true);
    p.setColor(QPalette::Window, *back);
  }
  label->setPalette(p);
  return label;
}

}  // namespace

Waiting::Waiting(Holder& main)
    : platform::Form(&main),
      RoomDialogs(this, [&main] { main.EndAim(); }),
      Room(ServerSocket, *this, RoomDialogPort, main, main),
      main_(main) {
  SetCaption("Internet Play Waiting Room");
  Client().BackColor = numeric::RGB(0, 0, 128);
  Client().Cls();

  QWidget* client = &Client();
  ChallengeLabel = Label(client, "Challenge any player listed below:-", QColor(224, 224, 224));
  Grid = new platform::FlexGrid(client);
  Grid->SetCols(8);
  Grid->Click = [this] { Grid_Click(); };
  Grid->DblClick = [this] { Grid_DblClick(); };
  ChallengeButton = new QPushButton("Challenge", client);
  ChallengeButton->setEnabled(false);
  connect(ChallengeButton, &QPushButton::clicked, this, [this] { ChallengeButton_Click(); });
  NoticeBoard = new platform::TextBox(client);
  NoticeBoard->setReadOnly(true);
  NoticeBoard->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  NoticeBoard->SetText("Notices\r\n");
  TypeMessageLabel = Label(client, "Type your message below", Qt::white);
  MyMessage = new platform::TextBox(client);
  MyMessage->SetText("Your Message Here\r\n");
  MyMessage->SetTabMovesFocus();
  PostMessage = new QPushButton("Post", client);
  connect(PostMessage, &QPushButton::clicked, this, [this] { PostMessage_Click(); });
  const QColor darkRed(192, 0, 0);
  NoOneLabel = Label(client, "Sorry, there's no one here.", Qt::white, &darkRed);
  NoOneLabel->setAlignment(Qt::AlignCenter);
  for (QWidget* w : {static_cast<QWidget*>(TypeMessageLabel), static_cast<QWidget*>(MyMessage),
                     static_cast<QWidget*>(PostMessage), static_cast<QWidget*>(NoOneLabel)})
    w->hide();
  Connecttimer = new platform::Timer(this);
  Connecttimer->SetInterval(1000);

  // Measured on the program's own clock, so that tests can drive the waits.
  Room.Elapsed = [this] { return main_.GetClock().Elapsed(); };
  Room.Port = main_.RoomServerPort;
  resize(760, 573);
  Form_Load();
}

Waiting::~Waiting() { ServerSocket.SetEvents(nullptr); }

void Waiting::Form_Load() {
  Room.Form_Load();
  RefreshPlayerGrid({});
  loaded_ = true;
}

bool Waiting::Connect() {
  net::PlayerDetails me;
  me.Name = main_.game.Iam;
  me.Town = main_.Town;
  me.Comments = main_.Comments;
  me.PreferredGame = main_.PreferredGame;
  me.Email = main_.email;
  // With no token source, the token is sent empty.
  me.Token = main_.RoomToken ? main_.RoomToken() : std::string();
  me.Version = std::to_string(version::Major) + "." + std::to_string(version::Minor) + "." +
               std::to_string(version::Revision);
  return Room.Connect(me);
}

void Waiting::Form_Resize() {
  const double W = Width(), H = Height();
  const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
  // Places a control given in twips.
  auto place = [tx, ty](QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(static_cast<int>(std::lround(left / tx)), static_cast<int>(std::lround(top / ty)),
                   std::max(0, static_cast<int>(std::lround(width / tx))),
                   std::max(0, static_cast<int>(std::lround(height / ty))));
  };
  const double gridLeft = 0.025 * W, gridWidth = 0.65 * W, gridTop = 400;
  // Worked example for a client H = 8000 twips high: the grid is 6600 high from 400, and the
  // notice board takes max(500, 6600 - 1000 - 300) = 5300. The message box then runs from 400 +
  // 5300 + 300 = 6000 to 7000, level with the grid's bottom. A client under 1400 twips high gets a
  // fixed 2000-twip grid instead.
  const double gridHeight = H - 1400 < 0 ? 2000 : H - 1400;
  place(Grid, gridLeft, gridTop, gridWidth, gridHeight);
  SizeGridColumns(gridWidth / tx);

  const double boardLeft = 0.7 * W, boardWidth = 0.265 * W;
  const double boardHeight = std::max(500.0, gridHeight - kMyMessageHeight - 300);
  place(NoticeBoard, boardLeft, gridTop, boardWidth, boardHeight);
  const double messageTop = gridTop + boardHeight + 300;
  place(MyMessage, boardLeft, messageTop, boardWidth, kMyMessageHeight);
  place(TypeMessageLabel, boardLeft, messageTop - 250, boardWidth, kLabelHeight);
  place(ChallengeLabel, gridLeft, 100, gridWidth, kLabelHeight);
  place(PostMessage, boardLeft + boardWidth / 2 - kButtonWidth / 2, messageTop + kMyMessageHeight + 75,
        kButtonWidth, kButtonHeight);
  place(ChallengeButton, gridLeft + gridWidth / 2 - kButtonWidth / 2, gridTop + gridHeight + 100,
        kButtonWidth, kButtonHeight);
  place(NoOneLabel, gridLeft + gridWidth / 4, gridTop + 1000, gridWidth / 2, 2 * kLabelHeight);
}

void Waiting::SizeGridColumns(double gridWidthPx) {
  // Each column takes its share of the grid, but never less than its heading needs; the
  // numbers' columns take just that, and the name, town and comments share the rest. A name
  // or a town is never cut short: its column is as wide as its longest entry, taken from the
  // comments' share.
  gridWidthPx_ = gridWidthPx;
  const double fractions[] = {0.2, 0.15, 0.05, 0.05, 0.05, 0.05, 0.05, 0.3};
  QHeaderView* header = Grid->horizontalHeader();
  double width[8], numbers = 0, textShare = 0;
  for (int c = 0; c < 8; ++c) {
    width[c] = std::max(fractions[c] * gridWidthPx, double(header->sectionSizeHint(c)));
    const bool text = c == 0 || c == 1 || c == 7;
    if (text) textShare += fractions[c];
    else numbers += width[c];
  }
  // Worked example for a 500-pixel grid with small headings: the five numeric columns take 25
  // each, 125 in all. The text columns share 0.9 × 500 - 125 = 325 in the ratio 0.2 : 0.15 : 0.3,
  // giving 100, 75 and 150. All the columns together fill 450 pixels.
  const double forText = 0.9 * gridWidthPx - numbers;
  for (int c : {0, 1, 7})
    width[c] = std::max(forText * fractions[c] / textShare, double(header->sectionSizeHint(c)));
  // A cell's text has the style's focus margin and a pixel on each side, and a grid line.
  const int padding = 2 * (Grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Grid) + 1) + 2;
  for (int c : {0, 1}) {
    double entries = 0;
    // Row 0 is the heading row, so only player rows count toward the longest entry.
    for (int row = 1; row < Grid->Rows(); ++row)
      entries = std::max(entries, double(Grid->fontMetrics().horizontalAdvance(
                                      QString::fromStdString(Grid->TextMatrix(row, c))) + padding));
    if (entries <= width[c]) continue;
    // The comments column gives up exactly the extra width, but never shrinks below its heading's
    // size hint. So the total can pass the share once the comments can shrink no further.
    width[7] = std::max(double(header->sectionSizeHint(7)), width[7] - (entries - width[c]));
    width[c] = entries;
  }
  for (int c = 0; c < 8; ++c) Grid->SetColWidth(c, width[c]);
}

void Waiting::Form_Unload() {
  // A second unload, or one before Form_Load has run, does nothing.
  if (!loaded_) return;
  loaded_ = false;
  Room.Form_Unload();
  Connecttimer->SetEnabled(false);
  hide();
}

void Waiting::Grid_Click() {
  if (Grid->Row() < 1) return;   // the heading row holds no player
  Grid->SetCol(0);
  Grid->SetColSel(Grid->Cols() - 1);
}

void Waiting::ChallengeButton_Click() {
  const std::optional<net::LobbyPlayer> player = Room.PlayerAtRow(Grid->Row());
  // A row with no player, such as the heading row, leaves the room open and challenges no one.
  if (!player) return;
  close();
  if (main_.RoomChallenge) main_.RoomChallenge(player->Address, player->Token);
}

void Waiting::PostMessage_Click() {
  // The box is cleared only when the room reports the post went through. A failed post keeps the
  // typed text.
  if (Room.PostMessage(TypedText(*MyMessage), main_.game.Iam)) MyMessage->SetText("");
}

void Waiting::ShowPostingControls() {
  PostMessage->show();
  TypeMessageLabel->show();
  MyMessage->show();
}

void Waiting::SetNoOneLabelVisible(bool visible) { NoOneLabel->setVisible(visible); }

void Waiting::ShowNoticeBoard(const std::string& text) {
  NoticeBoard->SetText(text);
  NoticeBoard->moveCursor(QTextCursor::End);
  // Both the cursor and the scroll bar go to the end, so the newest notice is in view.
  NoticeBoard->verticalScrollBar()->setValue(NoticeBoard->verticalScrollBar()->maximum());
}

void Waiting::RefreshPlayerGrid(const std::vector<net::LobbyPlayer>& players) {
  // The selected row is remembered before Clear and restored below if it still exists.
  const int current = Grid->Row();
  Grid->setUpdatesEnabled(false);
  Grid->Clear();
  Grid->SetRows(1);
  for (int c = 0; c < 8; ++c) Grid->SetTextMatrix(0, c, net::GridHeadings[static_cast<size_t>(c)]);
  Grid->SetRows(static_cast<int>(players.size()) + 1);
  for (size_t i = 0; i < players.size(); ++i) {
    const std::array<std::string, 8> cells = net::GridRow(players[i]);
    for (int c = 0; c < 8; ++c) Grid->SetTextMatrix(static_cast<int>(i) + 1, c, cells[static_cast<size_t>(c)]);
  }
  // Only SizeGridColumns records a width, and Form_Resize is what calls it. Before the first
  // resize, rebuilding the rows leaves the column widths alone.
  if (gridWidthPx_ > 0) SizeGridColumns(gridWidthPx_);
  Grid->setUpdatesEnabled(true);
  if (Grid->Rows() >= 2) {
    // A row that no longer exists falls back to the first player. With row 5 selected and 3
    // players left, the grid has 4 rows, so row 1 is chosen.
    Grid->SetRow(current >= 1 && current < Grid->Rows() ? current : 1);
    Grid->SetCol(0);
    Grid->SetColSel(Grid->Cols() - 1);
    ChallengeButton->setEnabled(true);
  } else {
    ChallengeButton->setEnabled(false);
  }
}
