/*
 * Builds a frameless About window on a dark blue background, with a painted logo, the product and
 * maker names, the platform, the version, a website link and a Play button, all centred in one
 * vertical layout. The version text and the enabled Play button appear only once Form_Activate
 * runs, which showEvent triggers. Play and Esc close the window, and closing deletes it. The link
 * hands its click to a function the caller supplies.
 */
#include "app/splash_screen.h"

#include <QKeyEvent>

#include <QGuiApplication>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>

#include "table/version.h"

namespace {

// The logo: three balls on the cloth.
QPixmap Logo() {
  // The pixmap is filled with the window's own dark blue, so its corners outside the rounded table
  // blend into the background.
  QPixmap pm(220, 90);
  pm.fill(QColor(0, 0, 64));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(QColor(20, 110, 50));
  p.setPen(QPen(QColor(120, 70, 30), 6));
  p.drawRoundedRect(QRectF(6, 6, 208, 78), 10, 10);
  const struct { double x, y; QColor c; } balls[] = {
      {70, 45, QColor(200, 20, 20)}, {110, 40, QColor(235, 200, 30)}, {150, 48, QColor(245, 245, 240)}};
  for (const auto& b : balls) {
    // Each gradient is centred 5 pixels left of and 6 pixels above its ball's centre, so every
    // ball looks lit from the upper left.
    QRadialGradient g(QPointF(b.x - 5, b.y - 6), 18);
    g.setColorAt(0, b.c.lighter(170));
    g.setColorAt(1, b.c.darker(140));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(b.x, b.y), 14, 14);
  }
  return pm;
}

}  // namespace

QString SplashScreen::PlatformName() {
  // The system the game runs on, as it names itself ("Debian GNU/Linux 12 (bookworm)").
  QString system = QSysInfo::prettyProductName();
  // When the system gives no pretty name, the kernel type is used instead, giving for example
  // "Linux (x86_64)".
  if (system.isEmpty() || system == "Unknown") system = QSysInfo::kernelType();
  return system + " (" + QSysInfo::currentCpuArchitecture() + ")";
}

SplashScreen::SplashScreen(const std::string& websiteAddress, std::function<void()> openWebsite)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), openWebsite_(std::move(openWebsite)) {
  // Closing deletes the window, so its label and button pointers must not be used after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0, 0, 64));
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 20);
  imgLogo = new QLabel(this);
  imgLogo->setPixmap(Logo());
  lblProductName = new QLabel("Plimberstone", this);
  QFont big = lblProductName->font();
  big.setPointSize(22);
  big.setBold(true);
  lblProductName->setFont(big);
  lblCompanyProduct = new QLabel("Kestrelune", this);
  lblPlatform = new QLabel(PlatformName(), this);
  LblVersion = new QLabel(this);
  Website = new QLabel(this);
  Website->setTextFormat(Qt::RichText);
  Website->setText("<a href=\"site\" style=\"color:#4080ff; text-decoration:underline\">" +
                   QString::fromStdString(websiteAddress).toHtmlEscaped() + "</a>");
  // With external links off, the label never opens the "site" href itself. The click only reaches
  // Website_Click through linkActivated.
  Website->setOpenExternalLinks(false);
  Website->setCursor(Qt::PointingHandCursor);
  PlayButton = new QPushButton(this);
  // Stays disabled and blank until Form_Activate gives it its text.
  PlayButton->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{imgLogo, lblProductName, lblCompanyProduct,
                                                    lblPlatform, LblVersion, Website, PlayButton})
    layout->addWidget(w, 0, Qt::AlignHCenter);

  connect(PlayButton, &QPushButton::clicked, this, [this] { PlayButton_Click(); });
  connect(Website, &QLabel::linkActivated, this, [this] { Website_Click(); });
}

void SplashScreen::Show() {
  // The layout fixes the size first, so the centring below uses the real width and height.
  adjustSize();
  if (const QScreen* s = QGuiApplication::primaryScreen())
    move(s->geometry().center() - QPoint(width() / 2, height() / 2));
  show();
  raise();
  activateWindow();
}

void SplashScreen::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Activation may never come without a window manager; showing counts as activation.
  Form_Activate();
}

void SplashScreen::Form_Activate() {
  LblVersion->setText(QString("Version:%1.%2.%3")
                          .arg(version::Major)
                          .arg(version::Minor)
                          .arg(version::Revision));
  PlayButton->setEnabled(true);
  PlayButton->setText("Play");
}

void SplashScreen::PlayButton_Click() { close(); }

void SplashScreen::keyPressEvent(QKeyEvent* e) {
  // Only a bare Esc closes the window. Esc with a modifier, and every other key, go to the base
  // class.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) close();
  else QWidget::keyPressEvent(e);
}

void SplashScreen::Website_Click() {
  if (openWebsite_) openWebsite_();
}
