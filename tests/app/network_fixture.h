// A main window with a peer of the test's own over 127.0.0.1: a bare socket control that
// says what a peer would say and keeps everything the window sends it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "platform/events.h"
#include "platform/winsock.h"

namespace apptest {

// The test's end of the link: takes every byte the window sends, in order.
struct TestPeer : net::ISocketEvents {
  platform::Winsock socket;
  std::string received;
  bool closed = false;

  TestPeer() {
    socket.ListenAddress = "127.0.0.1";
    socket.SetEvents(this);
  }
  void DataArrival(size_t) override { received += socket.GetData(socket.BytesPending()); }
  void ConnectionRequest(int64_t id) override {
    socket.Close();
    socket.Accept(id);
  }
  void Close() override { closed = true; }

  void Send(const std::string& text) { EXPECT_TRUE(socket.SendData(text)) << text; }
  // Waits until what the window sent holds the text; then it is taken, with all before it.
  bool Expect(const std::string& text, double seconds = 5.0) {
    const bool came = platform::PumpUntil([&] { return received.find(text) != std::string::npos; }, seconds);
    if (came) received.erase(0, received.find(text) + text.size());
    return came;
  }
};

struct NetworkFixture : AppFixture {
  TestPeer peer;

  NetworkFixture() {
    h.GameSocket->ListenAddress = "127.0.0.1";
    h.game.Iam = "Ann";
  }

  // The window challenges the peer by address and the peer accepts: the window is player 1
  // and breaks. A frame of the family is in play before.
  void ChallengeAccepted(int32_t family) {
    NewFrame(family);
    // The game menu says which game is challenged for.
    h.game.SetChosenGame(Game::GameChoiceOf(family, 10));
    ASSERT_TRUE(peer.socket.Listen(0));
    h.Link->Port = peer.socket.LocalPort();
    script.InputAnswers = {"127.0.0.1"};
    h.challenge_Click();
    ASSERT_TRUE(peer.Expect("CHALLENGEFROM^Ann^")) << peer.received;
    ASSERT_TRUE(peer.Expect("]"));
    peer.Send("CHALLENGEACCEPTED^Bob^4712345611]");
    ASSERT_TRUE(platform::PumpUntil([&] { return h.game.IsChallenger; }, 5.0));
  }

  // The window listens and the peer challenges it with the game code, and is accepted: the
  // window is player 2, the peer breaks.
  void Challenged(const std::string& code) {
    NewFrame(FamilySnooker);
    h.Link->Port = 0;   // any free port
    script.AnswerByTitle["Incoming Challenge"] = platform::Answer::Yes;
    h.Listen_Click();
    ASSERT_EQ(h.GameSocket->State(), net::sckListening);
    peer.socket.Connect("127.0.0.1", h.GameSocket->LocalPort());
    ASSERT_TRUE(platform::PumpUntil([&] { return peer.socket.State() == net::sckConnected; }, 5.0));
    peer.Send("CHALLENGEFROM^Bob^" + code + "^6.1.10^4712345611^ 1^ 2^ 3^ 4^ 5]");
    ASSERT_TRUE(peer.Expect("CHALLENGEACCEPTED^Ann^"));
    ASSERT_TRUE(platform::PumpUntil([&] { return h.game.NetworkGame; }, 5.0));
  }
};

}  // namespace apptest
