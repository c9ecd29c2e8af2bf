// The window's side of the peer link: its socket, the "&NetworkPlay" commands, and what the
// link shows through the window (caption, menu items, the window's input).
#include <QApplication>
#include <QTimer>

#include "app/holder.h"
#include "platform/winsock.h"

namespace {

// How often the link's time-outs are looked at, in milliseconds.
constexpr int kLinkTickMs = 200;

}  // namespace

void Holder::SetUpNetworkPlay() {
  GameSocket = new platform::Winsock(this);
  Link = std::make_unique<net::PeerLink>(*GameSocket, *this);
  Link->Attach(game);
  MenuTree.Listen->Click = [this] { Listen_Click(); };
  MenuTree.challenge->Click = [this] { challenge_Click(); };
  MenuTree.Disconnect->Click = [this] { Disconnect_Click(); };
  LinkTimer = new platform::Timer(this);
  LinkTimer->OnTimer = [this] { Link->Tick(); };
  LinkTimer->SetInterval(kLinkTickMs);
  LinkTimer->SetEnabled(true);
  // The waiting room listens and challenges through the same link.
  RoomListen = [this] { return Link->DoListen(true); };
  RoomChallenge = [this](const std::string& address, const std::string& serial) {
    Link->DoChallenge(address, serial);
  };
  RoomToken = [this] { return Link->Token; };
  OpponentSerialForReport = [this] { return Link->OpponentSerial(); };
}

void Holder::Listen_Click() { Link->Listen_Click(); }
void Holder::challenge_Click() { Link->challenge_Click(); }
void Holder::Disconnect_Click() { Link->Disconnect_Click(); }

// ---- What the engine sends, through the link ----------------------------------------------

void Holder::Send(const PeerMessage& m) { Link->Send(m); }
void Holder::ShotRefereed(int16_t shooter, bool breakOff) { Link->ShotRefereed(shooter, breakOff); }
// The engine and the link both reach the window's one offer of the win report.
void Holder::OfferScoreReport() { ScoreReport(); }
bool Holder::ConfirmLeaveFrame() { return Link->ConfirmLeaveFrame(); }

// ---- What the link shows ------------------------------------------------------------------

void Holder::SetCaption(std::string_view caption) { Form::SetCaption(std::string(caption)); }

void Holder::EnableMenu(net::NetMenu item, bool enabled) {
  switch (item) {
    case net::NetMenu::Listen: MenuTree.Listen->SetEnabled(enabled); break;
    case net::NetMenu::Challenge: MenuTree.challenge->SetEnabled(enabled); break;
    case net::NetMenu::Disconnect: MenuTree.Disconnect->SetEnabled(enabled); break;
    case net::NetMenu::PlayersMenu: platform::SetMenuEnabled(MenuTree.playersmenu, enabled); break;
  }
}

void Holder::CloseWaitingRoom() { CloseWaitingWindow(); }

void Holder::SetWindowEnabled(bool enabled) { setEnabled(enabled); }

void Holder::ConcessionWaitOver() {
  if (!CloseOwed) return;
  CloseOwed = false;
  // Once the way out that waited (an Esc, "&Disconnect") has gone on.
  QTimer::singleShot(0, this, [this] {
    if (!game.Closing) close();
  });
}

void Holder::Beep() { QApplication::beep(); }

void Holder::Repaint() {
  Refresh();
  PresentDirtyTiles();
}

void Holder::ClearAiming() {
  // A grab in progress lets the pointer go with it.
  if (Aiming) ReleaseAim();
  Aiming = false;
  AimMoved = false;
}
