/*
 * Builds the "About Me" dialog at fixed pixel positions and moves the player's details between its
 * boxes and the "AboutMe" settings section. Form_Load fills the boxes from the settings. An empty
 * stored name falls back first to the first line of "iam.txt" in the data folder, then to the name
 * the game already uses. SaveButton_Click copies the boxes into the main window's fields and the
 * game's name, writes each one to the settings, and closes. TypedText turns the comments' line
 * breaks into CR LF before they are kept.
 */
#include "app/my_details.h"

#include <QFile>
#include <QFrame>

#include "app/holder.h"
#include "table/ansi.h"

namespace {

// Control positions in pixels of the 489 x 356 window.
constexpr int kLabelLeft = 12, kBoxLeft = 170, kBoxWidth = 300, kRowHeight = 22;

QLabel* FieldLabel(QWidget* parent, const char* caption, int top) {
  auto* label = new QLabel(caption, parent);
  // The caption sits 3 pixels below its box's top so its text lines up with the box's text. Its
  // width, 170 - 12 - 6 = 152 pixels, stops 6 pixels short of the boxes.
  label->setGeometry(kLabelLeft, top + 3, kBoxLeft - kLabelLeft - 6, kRowHeight);
  return label;
}

void Divider(QWidget* parent, int top) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(kLabelLeft, top, 489 - 2 * kLabelLeft, 4);
}

// The first line of a text file, without its line end; empty when it cannot be read. A
// file that is not UTF-8 is read as code-page text.
std::string FirstLine(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Only this one read is taken, capped at 4096 bytes, so a longer first line is cut. Trailing CR
  // and LF are then stripped, so "Bob\r\n" gives "Bob".
  QByteArray line = file.readLine(4096);
  while (!line.isEmpty() && (line.endsWith('\n') || line.endsWith('\r'))) line.chop(1);
  const std::string bytes = line.toStdString();
  const QString utf8 = QString::fromUtf8(line);
  // The bytes count as UTF-8 only when decoding and re-encoding gives them back unchanged with no
  // replacement character. Any invalid sequence fails that test, and the raw bytes go through
  // FromAnsi instead.
  return utf8.toUtf8() == line && !utf8.contains(QChar::ReplacementCharacter) ? bytes : FromAnsi(bytes);
}

}  // namespace

std::string TypedText(const QPlainTextEdit& box) {
  std::string text;
  // Each "\n" from the box becomes "\r\n", so "a\nb" is returned as "a\r\nb". Every other byte,
  // including the UTF-8 of non-ASCII text, is copied as it is.
  for (char c : box.toPlainText().toStdString()) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return text;
}

MyDetails::MyDetails(Holder& main) : QDialog(&main), main_(main) {
  setWindowTitle("About Me");
  setFixedSize(489, 356);

  Heading = new QLabel("Fill in as much or as little as you like - this information IS shown to other players", this);
  Heading->setWordWrap(true);
  Heading->setGeometry(kLabelLeft, 8, 489 - 2 * kLabelLeft, 34);
  Divider(this, 46);

  FieldLabel(this, "My Name (or Nickname)", 56);
  MyName = new QLineEdit(this);
  MyName->setGeometry(kBoxLeft, 56, kBoxWidth, kRowHeight);
  // A label shows "&" as it is: the caption's doubled "&" is written once.
  FieldLabel(this, "My Town ( & country)", 86);
  MyTown = new QLineEdit(this);
  MyTown->setGeometry(kBoxLeft, 86, kBoxWidth, kRowHeight);
  FieldLabel(this, "My Comments", 116);
  MyComments = new platform::TextBox(this);
  MyComments->setGeometry(kBoxLeft, 116, kBoxWidth, 60);
  MyComments->SetTabMovesFocus();
  FieldLabel(this, "My preferred game", 186);
  MyPreferredGame = new QComboBox(this);
  // Editable, so a game not in the list can be typed and saved as it stands.
  MyPreferredGame->setEditable(true);
  // Enter saves the window; it adds nothing to the list.
  MyPreferredGame->setInsertPolicy(QComboBox::NoInsert);
  MyPreferredGame->setGeometry(kBoxLeft, 186, kBoxWidth, kRowHeight + 2);
  Divider(this, 220);

  FieldLabel(this, "My e-mail Address", 230);
  MyEmail = new QLineEdit(this);
  MyEmail->setGeometry(kBoxLeft, 230, kBoxWidth, kRowHeight);
  EmailNote = new QLabel("Your e-mail address is NOT shown to other players and is ONLY used by Kestrelune "
                         "to tell you about developments, offers and news. You do not have to fill this in.",
                         this);
  EmailNote->setWordWrap(true);
  EmailNote->setGeometry(kLabelLeft, 258, 489 - 2 * kLabelLeft, 48);

  SaveButton = new QPushButton("Save", this);
  SaveButton->setGeometry((489 - 90) / 2, 314, 90, 28);
  SaveButton->setDefault(true);
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton_Click(); });
}

void MyDetails::Form_Load() {
  // Clearing first keeps a second load from listing each game twice.
  MyPreferredGame->clear();
  MyPreferredGame->addItems({"Short Snooker", "Full snooker", "Pool", "9 Ball", "Special"});
  MyName->setText(QString::fromStdString(main_.GetSetting("AboutMe", "MyName", "")));
  // The file is read only when no name is stored. Its first line becomes the game's name through
  // SetIam, and the box then shows what the game holds.
  if (MyName->text().isEmpty() && QFile::exists(QString::fromStdString(main_.DataFolder + "iam.txt"))) {
    main_.game.SetIam(FirstLine(main_.DataFolder + "iam.txt"));
    MyName->setText(QString::fromStdString(main_.game.Iam));
  }
  // Else the name in use (the account's when none is stored).
  if (MyName->text().isEmpty()) MyName->setText(QString::fromStdString(main_.game.Iam));
  MyTown->setText(QString::fromStdString(main_.GetSetting("AboutMe", "MyTown", "")));
  MyComments->SetText(main_.GetSetting("AboutMe", "MyComments", ""));
  // Set after the items are added, so a stored game that is not in the list still shows as it was
  // typed.
  MyPreferredGame->setEditText(QString::fromStdString(main_.GetSetting("AboutMe", "MyPreferredGame", "")));
  MyEmail->setText(QString::fromStdString(main_.GetSetting("AboutMe", "MyEmail", "")));
}

void MyDetails::SaveButton_Click() {
  const std::string comments = TypedText(*MyComments);
  // The name goes to the game first, and the setting is then written from main_.game.Iam. So what
  // is stored is what the game holds, not the raw box text.
  main_.game.SetIam(MyName->text().toStdString());
  main_.Town = MyTown->text().toStdString();
  main_.Comments = comments;
  main_.PreferredGame = MyPreferredGame->currentText().toStdString();
  main_.email = MyEmail->text().toStdString();
  main_.SaveSetting("AboutMe", "MyName", main_.game.Iam);
  main_.SaveSetting("AboutMe", "MyTown", main_.Town);
  main_.SaveSetting("AboutMe", "MyComments", main_.Comments);
  main_.SaveSetting("AboutMe", "MyPreferredGame", main_.PreferredGame);
  main_.SaveSetting("AboutMe", "MyEmail", main_.email);
  close();
}
