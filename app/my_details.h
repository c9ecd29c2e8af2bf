// The window `MyDetails` ("About Me"): the player's name, town, comments, preferred game and
// e-mail address, kept in the settings section "AboutMe".
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "platform/text_box.h"

class Holder;

// What was typed into a multi-line box, its line breaks as CR LF like every text of the game.
std::string TypedText(const QPlainTextEdit& box);

// A dialog that is not modal: Enter saves (the default button), Esc cancels.
class MyDetails : public QDialog {
  Q_OBJECT

 public:
  explicit MyDetails(Holder& main);

  // Fills the window from the settings, the name from "iam.txt" when none is stored.
  void Form_Load();
  // Stores the details in the main window and the settings, and closes the window.
  void SaveButton_Click();

  QLabel* Heading = nullptr;
  QLineEdit* MyName = nullptr;
  QLineEdit* MyTown = nullptr;
  platform::TextBox* MyComments = nullptr;
  QComboBox* MyPreferredGame = nullptr;
  QLineEdit* MyEmail = nullptr;
  QLabel* EmailNote = nullptr;
  QPushButton* SaveButton = nullptr;

 private:
  Holder& main_;
};
