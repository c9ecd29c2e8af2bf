// The About window: the logo, the product's name and maker, the platform, the version, a
// link to the help page and the button that closes it. Shown without waiting, centred on the
// screen, without a title bar; closing it deletes it.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>

class SplashScreen : public QWidget {
  Q_OBJECT

 public:
  // The link label shows the address (the help page's path); clicking it runs openWebsite.
  SplashScreen(const std::string& websiteAddress, std::function<void()> openWebsite);

  // Shows the window modeless and brings it to the front.
  void Show();
  // The window's activation: the version text and the button.
  void Form_Activate();
  void PlayButton_Click();
  void Website_Click();
  // The name of the system the game runs on and its processor, for the platform label.
  static QString PlatformName();

  QLabel* imgLogo = nullptr;
  QLabel* lblProductName = nullptr;
  QLabel* lblCompanyProduct = nullptr;
  QLabel* lblPlatform = nullptr;
  QLabel* LblVersion = nullptr;
  QLabel* Website = nullptr;
  QPushButton* PlayButton = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  // Esc closes the window, as its button does.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  std::function<void()> openWebsite_;
};
