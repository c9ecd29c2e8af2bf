// The About window: the logo, the product's name and maker, the version, a link to the
// maker's web site and the button that closes it. Shown without waiting, centred on the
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
  // The link label shows the address; clicking it runs openWebsite.
  SplashScreen(const std::string& websiteAddress, std::function<void()> openWebsite);

  // Shows the window modeless and brings it to the front.
  void Show();
  // The window's activation: the version text and the button.
  void Form_Activate();
  void PlayButton_Click();
  void Website_Click();

  QLabel* imgLogo = nullptr;
  QLabel* lblProductName = nullptr;
  QLabel* lblCompanyProduct = nullptr;
  QLabel* lblPlatform = nullptr;
  QLabel* LblVersion = nullptr;
  QLabel* Website = nullptr;
  QPushButton* PlayButton = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::function<void()> openWebsite_;
};
