#pragma once
// The window's network battles: the "Сетевая игра" pages of the main menu
// (create a battle or join one, then its lobby), and the session of the
// battle: the server the creator's game runs beside itself, the connection,
// the client and the game that drives the battle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/NetClient.h"
#include "net/NetGame.h"
#include "net/NetTransport.h"
#include "platform/i18n/Translate.h"
#include "ui/DMenu.h"

class TNetworkPlay {
 public:
  enum class TPage { Choice, Create, Join, Connecting, Lobby, Battle, Failed };
  // The typed fields.
  enum class TField { None, Address, Port, Name };

  TNetworkPlay() : menu(270, 300) {}

  TPage page = TPage::Choice;
  TField focus = TField::None;
  // What the player chose on the create and join pages.
  std::string address = "127.0.0.1";
  std::string port = "5130";
  std::string name = Tr("Игрок");
  int mapLevel = 0;  // 0: a generated map
  int planets = 20;
  int seats = 2;
  int computerMode = 3;
  // Why connecting or the battle failed, for the Failed page.
  std::string failure;
  // Where the last battle was and the seat's token: a game whose connection
  // broke comes back to its seat with them.
  std::string battleHost;
  int battlePort = 0;
  std::uint64_t rejoinToken = 0;
  // The session.
  std::unique_ptr<INetServerRunner> server;
  std::unique_ptr<INetTransport> transport;
  std::unique_ptr<TNetClient> client;
  std::unique_ptr<TNetGame> game;
  bool creator = false;
  // Frames since the server ended the battle (the view returns to the star
  // map after a while).
  int endedFrames = -1;
  // The result card of the ended battle has been opened (player view).
  bool resultShown = false;
  TMenu menu;
};
