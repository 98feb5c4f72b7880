// Network battles in the window: the "Сетевая игра" pages that take the main
// menu's place (create a battle, join one, its lobby), and each frame of a
// network battle, which steps the world only as the server's ticks come.
#include <algorithm>
#include <string>

#include "window1.h"
#include "battle/field.h"
#include "common/GameVersion.h"
#include "common/ReplayFile.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "net/NetServer.h"
#include "platform/i18n/Words.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MathUtil.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Utf8.h"
#include "shell/netPlay.h"
#include "text/DInformer.h"
#include "ui/DMenuMain.h"

namespace {

// Frames the result stays before the view returns to the star map.
constexpr int kEndFrames = 100;
// A frame's share of time for catching up with the battle.
constexpr long long kCatchUpMs = 35;

// The network pages' commands.
enum : int {
  // Numbering starts at 1 because rows that only show text are built with id 0, which matches no
  // case in NetworkMenuClick.
  kNetCreatePage = 1,
  kNetJoinPage,
  kNetBack,
  kNetCreate,
  kNetJoin,
  kNetStart,
  kNetLeave,
  kNetRejoin,
  kNetMapDown = 10,
  kNetMapUp,
  kNetPlanetsDown,
  kNetPlanetsUp,
  kNetSeatsDown,
  kNetSeatsUp,
  kNetModeDown,
  kNetModeUp,
  kNetAddress = 20,
  kNetPort,
  kNetName,
};

const char* StateWord(std::uint8_t state) {
  switch (state) {
    case TNetSeatInfo::kEmpty: return Tr("свободно");
    case TNetSeatInfo::kJoined: return Tr("входит");
    case TNetSeatInfo::kReady: return Tr("готов");
    case TNetSeatInfo::kPlaying: return Tr("в битве");
    case TNetSeatInfo::kComputer: return Tr("компьютер");
    case TNetSeatInfo::kAway: return Tr("отошёл, играет компьютер");
    default: return "?";
  }
}

// Three widths share one grid: a text row 190 wide ends at 200, its " - " button takes 205 to 230
// and its " + " button 235 to 260. A row 250 wide also ends at 260, so the right edges line up.
std::unique_ptr<TMenuItemButton> Row(int y, int id, const std::string& caption, const std::string& hint,
                                     int x = 10, int width = 180) {
  return std::make_unique<TMenuItemButton>(x, y, width, 15, id, caption, hint, "");
}

// A typed field: its caption, with a cursor while it has the focus.
std::string FieldCaption(const std::string& label, const std::string& value, bool focused) {
  return label + value + (focused ? "_" : "");
}

// Level 0 stands for a random map, and campaign levels count from 1. The planet count is passed
// twice: once to pick the plural form, once to fill {1}.
std::string MapText(int level, int planets) {
  return level > 0 ? Format(Tr("уровень {1}"), level)
                   : Format(TrN("случайная, {1} планет", "случайная, {1} планет", planets), planets);
}

}  // namespace

// The pages show only while the game is paused. Clearing paused hides them but ends nothing:
// netPlay stays, and NetworkFrame goes on servicing the connection.
bool TForm1::NetworkMenuOpen() const {
  return netPlay && paused && netPlay->page != TNetworkPlay::TPage::Battle;
}

bool TForm1::InNetworkBattle() const { return netPlay && netPlay->game && netPlay->game->Started() && InBattle(); }

// An existing netPlay is kept, so the address, port, name and map chosen earlier are still there
// when the pages open again.
void TForm1::OpenNetworkMenu() {
  if (!network) return;
  if (!netPlay) netPlay = std::make_unique<TNetworkPlay>();
  netPlay->page = TNetworkPlay::TPage::Choice;
  netPlay->focus = TNetworkPlay::TField::None;
  // The page is there at once, not only from the next frame on.
  BuildNetworkMenu();
}

// Ends the connection but keeps netPlay with its typed fields, so a caller may still use it and
// must choose the next page itself. The teardown runs against the order of construction: the game
// was built on the client and the client on the transport, so the transport goes last. Leave comes
// first, while there is still a connection to send it through.
void TForm1::CloseNetworkSession() {
  if (!netPlay) return;
  if (netPlay->client && netPlay->client->State() != TNetClient::TState::Finished) netPlay->client->Leave();
  if (netPlay->game) netPlay->game->StopRecording();
  netPlay->game.reset();
  netPlay->client.reset();
  netPlay->transport.reset();
  // The creator's server goes on until its battle ends, for the others.
  if (netPlay->server && !netPlay->server->Done()) hostedServer_ = std::move(netPlay->server);
  // Empty already if the server was moved to hostedServer_ above; otherwise this drops a server
  // whose battle is done. NetworkFrame releases the moved one once it reports Done.
  netPlay->server.reset();
  netPlay->creator = false;
  // -1 means that the countdown after a battle has not begun; NetworkFrame turns it into 0 before
  // counting.
  netPlay->endedFrames = -1;
}

// Needs both network and netPlay. A token of 0 means none: the creator passes an owner token, a
// returning player a rejoin token, and a plain join neither. Success here only opens the
// Connecting page; NetworkFrame moves on to the lobby when the client's state says so.
void TForm1::ConnectNetwork(const std::string& host, int port, std::uint64_t ownerToken, std::uint64_t rejoinToken) {
  // Kept apart from the typed address and port, so that kNetRejoin returns to the same server even
  // after the fields were edited.
  netPlay->battleHost = host;
  netPlay->battlePort = port;
  std::string error;
  netPlay->transport = network->Connect(host, port, error);
  if (!netPlay->transport) {
    netPlay->failure = Format(Tr("Не удалось соединиться: {1}"), error);
    netPlay->page = TNetworkPlay::TPage::Failed;
    return;
  }
  TNetClientConfig config;
  config.name = netPlay->name;
  config.gameVersion = kGameVersion;
  config.ownerToken = ownerToken;
  config.rejoinToken = rejoinToken;
  // Level numbers count from 1 here and LevelFileName counts from 0, so level 1 hashes the file of
  // index 0. The hash is of this machine's own copy.
  config.levelHash = [](int level) { return HashFileBytes(LevelFileName(level - 1)); };
  netPlay->client = std::make_unique<TNetClient>(*netPlay->transport, config, SteadyMs());
  netPlay->page = TNetworkPlay::TPage::Connecting;
}

void TForm1::CreateNetworkBattle() {
  TNetworkPlay& np = *netPlay;
  long long port = 0;
  // The order of the tests matters: std::stoll throws on an empty string, and five digits at most
  // keep the number small. FormTextInput lets only digits into the field. "0" and "65536" both
  // pass the length test and are refused by the range.
  if (np.port.empty() || np.port.size() > 5 || (port = std::stoll(np.port)) < 1 || port > 65535) {
    informer->AddWarning(Say("Порт: число от 1 до 65535"));
    return;
  }
  TNetServerConfig config;
  config.gameVersion = kGameVersion;
  config.setup.level = static_cast<std::uint8_t>(np.mapLevel);
  // The setup describes the map in one of two ways: a campaign level with its file's hash and 0
  // planets, or level 0 with a planet count.
  config.setup.planets = np.mapLevel > 0 ? 0 : static_cast<std::uint8_t>(np.planets);
  if (np.mapLevel > 0) config.setup.levelFileHash = HashFileBytes(LevelFileName(np.mapLevel - 1));
  // Seats take the sides from 1 up without gaps: three seats give sides 1, 2 and 3.
  for (int s = 1; s <= np.seats; ++s) config.setup.seatSides.push_back(static_cast<std::uint8_t>(s));
  config.setup.computerMode = static_cast<std::uint8_t>(np.computerMode);
  config.setup.tickMs = kWorldTickMs;
  config.setup.unlocked = NetDefaultUnlocked();
  config.seed = FreshSeed();
  config.clockMs = DateTimeToMs(Now());
  config.tokenSeed = FreshSeed();
  // The lowest bit is forced on because 0 means "no owner token"; a drawn 0 becomes 1.
  config.ownerToken = FreshSeed() | 1u;
  // A full lobby still waits: the battle starts on the leader's kNetStart, which calls
  // RequestStart.
  config.startWhenFull = false;
  std::string error;
  np.server = network->StartServer(config, static_cast<int>(port), error);
  if (!np.server) {
    np.failure = Format(Tr("Сервер не запущен: {1}"), error);
    np.page = TNetworkPlay::TPage::Failed;
    return;
  }
  np.creator = true;
  // The creator plays as an ordinary client of the server in the same process, over the loopback
  // address. The owner token is what sets this client apart from the others.
  ConnectNetwork("127.0.0.1", np.server->Port(), config.ownerToken, 0);
}

void TForm1::JoinNetworkBattle() {
  TNetworkPlay& np = *netPlay;
  long long port = 0;
  if (np.port.empty() || np.port.size() > 5 || (port = std::stoll(np.port)) < 1 || port > 65535) {
    informer->AddWarning(Say("Порт: число от 1 до 65535"));
    return;
  }
  if (np.address.empty()) {
    informer->AddWarning(Say("Адрес сервера не указан"));
    return;
  }
  np.creator = false;
  // Forgets the previous battle, so that a failed attempt to join this one does not offer a return
  // to the old one.
  np.rejoinToken = 0;
  ConnectNetwork(np.address, static_cast<int>(port), 0, 0);
}

// Makes the whole page anew from netPlay; the items hold no state of their own. It runs for each
// drawn frame and around each click, so anything that must survive belongs in TNetworkPlay, not in
// a menu item.
void TForm1::BuildNetworkMenu() {
  TNetworkPlay& np = *netPlay;
  TMenu& m = np.menu;
  m.ClearItems();
  m.hintsInside = Style().hintsInside;
  using P = TNetworkPlay::TPage;
  using F = TNetworkPlay::TField;
  switch (np.page) {
    case P::Choice:
      m.AddItem(Row(10, 0, Tr("Сетевая игра"), Tr("Битва двух-четырёх игроков по сети")));
      m.AddItem(Row(30, kNetCreatePage, Tr("Создать битву"), Tr("Ваша игра будет сервером битвы")));
      m.AddItem(Row(50, kNetJoinPage, Tr("Присоединиться"), Tr("К битве, созданной другим игроком")));
      m.AddItem(Row(80, kNetBack, Tr("Назад"), Tr("Вернуться в меню")));
      break;
    case P::Create:
      m.AddItem(Row(10, 0, Format(Tr("Карта: {1}"), MapText(np.mapLevel, np.planets)), Tr("Уровень кампании или случайная карта"),
                    10, 190));
      m.AddItem(Row(10, kNetMapDown, " - ", Tr("Предыдущая карта"), 205, 25));
      m.AddItem(Row(10, kNetMapUp, " + ", Tr("Следующая карта"), 235, 25));
      // Only a random map has a planet count to choose. The rows below have fixed heights, so they
      // do not jump when this one goes.
      if (np.mapLevel == 0) {
        m.AddItem(Row(30, 0, Format(Tr("Планет: {1}"), np.planets), Tr("Планет на случайной карте"), 10, 190));
        m.AddItem(Row(30, kNetPlanetsDown, " - ", Tr("Меньше планет"), 205, 25));
        m.AddItem(Row(30, kNetPlanetsUp, " + ", Tr("Больше планет"), 235, 25));
      }
      m.AddItem(Row(50, 0, Format(Tr("Мест игроков: {1}"), np.seats), Tr("От двух до четырёх игроков"), 10, 190));
      m.AddItem(Row(50, kNetSeatsDown, " - ", Tr("Меньше мест"), 205, 25));
      m.AddItem(Row(50, kNetSeatsUp, " + ", Tr("Больше мест"), 235, 25));
      m.AddItem(Row(70, 0, Format(Tr("Компьютер: режим {1}"), np.computerMode),
                    Tr("Режим компьютера на свободных местах\rи вместо ушедших игроков"), 10, 190));
      m.AddItem(Row(70, kNetModeDown, " - ", Tr("Другой режим"), 205, 25));
      m.AddItem(Row(70, kNetModeUp, " + ", Tr("Другой режим"), 235, 25));
      m.AddItem(Row(90, kNetPort, FieldCaption(Tr("Порт: "), np.port, np.focus == F::Port),
                    Tr("Порт UDP, который надо открыть для игроков из интернета"), 10, 250));
      m.AddItem(Row(110, kNetName, FieldCaption(Tr("Имя: "), np.name, np.focus == F::Name), Tr("Ваше имя в битве"), 10, 250));
      m.AddItem(Row(140, kNetCreate, Tr("Создать"), Tr("Открыть битву и ждать игроков")));
      m.AddItem(Row(160, kNetBack, Tr("Назад"), Tr("Вернуться")));
      break;
    case P::Join:
      m.AddItem(Row(10, kNetAddress, FieldCaption(Tr("Адрес: "), np.address, np.focus == F::Address),
                    Tr("Адрес сервера битвы"), 10, 250));
      m.AddItem(Row(30, kNetPort, FieldCaption(Tr("Порт: "), np.port, np.focus == F::Port), Tr("Порт сервера битвы"), 10, 250));
      m.AddItem(Row(50, kNetName, FieldCaption(Tr("Имя: "), np.name, np.focus == F::Name), Tr("Ваше имя в битве"), 10, 250));
      m.AddItem(Row(80, kNetJoin, Tr("Присоединиться"), Tr("Соединиться с сервером")));
      m.AddItem(Row(100, kNetBack, Tr("Назад"), Tr("Вернуться")));
      break;
    case P::Connecting:
      m.AddItem(Row(10, 0, Tr("Соединение ..."), np.creator ? std::string(Tr("Своя битва")) : np.address + ":" + np.port, 10, 250));
      m.AddItem(Row(40, kNetLeave, Tr("Отмена"), Tr("Не соединяться")));
      break;
    case P::Lobby: {
      // The client is used without a test: the Lobby page is entered only with a live one. Code
      // that calls CloseNetworkSession must therefore move the page off Lobby before the menu is
      // built again.
      const TNetClient& c = *np.client;
      const TNetSetup& s = c.Setup();
      m.AddItem(Row(10, 0, Format(Tr("Битва: {1}"), MapText(s.level, s.planets)), Tr("Карта битвы"), 10, 250));
      const std::string where = np.creator && np.server ? Format(Tr("порт {1}"), np.server->Port())
                                                        : np.address + ":" + np.port;
      m.AddItem(Row(28, 0, Format(Tr("Сервер: {1}"), where), Tr("Игроки присоединяются по этому адресу"), 10, 250));
      const TNetLobby& lobby = c.Lobby();
      for (std::size_t i = 0; i < lobby.seats.size(); ++i) {
        const TNetSeatInfo& seat = lobby.seats[i];
        std::string line = Format(Tr("{1}. {2}, сторона {3}, {4}"), i + 1, seat.name.empty() ? "-" : seat.name, seat.side,
                                  StateWord(seat.state));
        if (seat.state == TNetSeatInfo::kJoined || seat.state == TNetSeatInfo::kReady)
          line = Format(Tr("{1}, {2} мс"), line, seat.rttMs);
        // Seat() is an index from 0, while the line shows i + 1: the player in seat 0 reads as
        // number 1.
        if (static_cast<int>(i) == c.Seat()) line = Format(Tr("{1}  (вы)"), line);
        m.AddItem(Row(50 + 18 * static_cast<int>(i), 0, line, Tr("Место, игрок, сторона, задержка"), 10, 250));
      }
      const bool leader = lobby.leader == c.Seat();
      // Room is kept for at least two seats, so the button does not jump while the list is still
      // short. Two seats or fewer put it at 50 + 36 + 10 = 96, four at 50 + 72 + 10 = 132.
      const int y = 50 + 18 * std::max<int>(2, static_cast<int>(lobby.seats.size())) + 10;
      if (leader)
        m.AddItem(Row(y, kNetStart, Tr("Начать битву"), Tr("Свободные места займёт компьютер")));
      else
        m.AddItem(Row(y, 0, Tr("Ждём, пока создатель начнёт"), Tr("Битву начинает её создатель"), 10, 250));
      m.AddItem(Row(y + 20, kNetLeave, Tr("Выйти"), Tr("Покинуть лобби")));
      break;
    }
    case P::Failed:
      // The caption is cut to 44 characters to fit the row; the hint carries the full reason.
      m.AddItem(Row(10, 0, Utf8Left(np.failure, 44), np.failure, 10, 250));
      if (np.rejoinToken != 0) {
        m.AddItem(Row(40, kNetRejoin, Tr("Вернуться в битву"), Tr("Снова соединиться и занять своё место")));
        m.AddItem(Row(60, kNetBack, Tr("Назад"), Tr("Вернуться")));
      } else {
        m.AddItem(Row(40, kNetBack, Tr("Назад"), Tr("Вернуться")));
      }
      break;
    case P::Battle: break;
  }
  const TMenuPlace at = PlaceOf(TMenuSlot::Network);
  // The items are new, so they are told where the pointer is. pb1MouseMove does not pass its moves
  // to this menu, and without this call the row under the pointer would lose its hint.
  m.MouseMove(at.MenuX(mouseX), at.MenuY(mouseY));
}

// Building for each frame is what makes new players, states and delays appear in the lobby without
// any input.
void TForm1::DrawNetworkMenu() {
  if (!NetworkMenuOpen()) return;
  BuildNetworkMenu();
  ShowNetworkMenu();
}

void TForm1::NetworkMenuClick(int x, int y) {
  TNetworkPlay& np = *netPlay;
  // Built first, so that the click is tested against the rows of the present state and not those
  // of an earlier frame.
  BuildNetworkMenu();
  const TMenuPlace at = PlaceOf(TMenuSlot::Network);
  const int command = np.menu.Click(at.MenuX(x), at.MenuY(y));
  using P = TNetworkPlay::TPage;
  using F = TNetworkPlay::TField;
  // A click anywhere ends typing; the three field commands below set the focus again.
  np.focus = F::None;
  switch (command) {
    case kNetCreatePage: np.page = P::Create; break;
    case kNetJoinPage: np.page = P::Join; break;
    case kNetBack:
      if (np.page == P::Choice) {
        // This destroys the object np refers to, so nothing after it may use np; the build at the
        // end tests netPlay for this reason. The game stays paused, which brings the main menu
        // back.
        netPlay.reset();
      } else {
        np.page = P::Choice;
      }
      break;
    // The choices form a ring of kLevelSlots + 1 values, 0 being the random map. Adding
    // kLevelSlots is one step back without going negative: 1 becomes 0, and 0 becomes the last
    // level.
    case kNetMapDown: np.mapLevel = (np.mapLevel + kLevelSlots) % (kLevelSlots + 1); break;
    case kNetMapUp: np.mapLevel = (np.mapLevel + 1) % (kLevelSlots + 1); break;
    // Steps of two, held between 4 and 50: 5 goes down to 4, and 49 goes up to 50.
    case kNetPlanetsDown: np.planets = std::max(4, np.planets - 2); break;
    case kNetPlanetsUp: np.planets = std::min(50, np.planets + 2); break;
    case kNetSeatsDown: np.seats = std::max(kNetMinSeats, np.seats - 1); break;
    case kNetSeatsUp: np.seats = std::min(kNetMaxSeats, np.seats + 1); break;
    // Adding 7 modulo 8 is one step back: 3 becomes 2, and 0 becomes 7.
    case kNetModeDown: np.computerMode = (np.computerMode + 7) % 8; break;
    case kNetModeUp: np.computerMode = (np.computerMode + 1) % 8; break;
    case kNetAddress: np.focus = F::Address; break;
    case kNetPort: np.focus = F::Port; break;
    case kNetName: np.focus = F::Name; break;
    case kNetCreate: CreateNetworkBattle(); break;
    case kNetJoin: JoinNetworkBattle(); break;
    case kNetStart:
      if (np.client) np.client->RequestStart();
      break;
    case kNetLeave:
      CloseNetworkSession();
      np.page = P::Choice;
      break;
    case kNetRejoin:
      // The owner token is 0 here, since a return to a seat is claimed by the rejoin token alone.
      // The token stays in np, so a failed attempt can be repeated.
      if (np.rejoinToken != 0) ConnectNetwork(np.battleHost, np.battlePort, 0, np.rejoinToken);
      break;
    default: break;
  }
  // The page shows what the click changed at once.
  if (netPlay) BuildNetworkMenu();
}

void TForm1::FormTextInput(const std::string& text) {
  Guarded([&] {
    if (!NetworkMenuOpen() || netPlay->focus == TNetworkPlay::TField::None) return;
    TNetworkPlay& np = *netPlay;
    switch (np.focus) {
      // Other characters are skipped one by one, so pasting "80a80" into an empty field gives
      // "8080". Digits past the fifth are dropped.
      case TNetworkPlay::TField::Port:
        for (const char ch : text)
          if (ch >= '0' && ch <= '9' && np.port.size() < 5) np.port += ch;
        break;
      // Spaces and control characters are left out. The cast matters where char is signed: bytes
      // from 0x80 up would otherwise be negative and count as below the space.
      case TNetworkPlay::TField::Address:
        for (const char ch : text)
          if (static_cast<unsigned char>(ch) > ' ' && ch != 0x7F && np.address.size() < 64) np.address += ch;
        break;
      case TNetworkPlay::TField::Name: {
        // The old name and the new text are cleaned as one string and taken whole or not at all: a
        // paste that would make 17 characters leaves the name as it was.
        const std::string clean = NetTextClean(np.name + text, kNetMaxNameBytes);
        if (Utf8Length(clean) <= 16) np.name = clean;
        break;
      }
      case TNetworkPlay::TField::None: break;
    }
    BuildNetworkMenu();
  });
}

// Returns true when the key is used up, and FormKeyDown then stops. With no field in focus the
// keys keep their usual meaning. While one is being typed, the space bar has to be caught here:
// further on it would flip paused and hide the page.
bool TForm1::NetworkKey(int key) {
  if (!NetworkMenuOpen()) return false;
  TNetworkPlay& np = *netPlay;
  constexpr int kBackspace = 8, kEnter = 13, kEscape = 27;
  std::string* field = nullptr;
  if (np.focus == TNetworkPlay::TField::Address) field = &np.address;
  if (np.focus == TNetworkPlay::TField::Port) field = &np.port;
  if (np.focus == TNetworkPlay::TField::Name) field = &np.name;
  if (!field) return false;
  if (key == kBackspace) {
    const std::size_t n = Utf8Length(*field);
    // Removes a whole character, not a byte: a Cyrillic letter takes two bytes in UTF-8, and half
    // of one would spoil the text.
    if (n > 0) *field = Utf8Left(*field, n - 1);
    BuildNetworkMenu();
    return true;
  }
  // Both keys only end the typing; neither leaves the page nor takes back what was typed.
  if (key == kEnter || key == kEscape) {
    np.focus = TNetworkPlay::TField::None;
    BuildNetworkMenu();
    return true;
  }
  // Letters and digits come as typed text; their keys do nothing else here.
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == 32;
}

// There are three ways out. A lost connection with a token leads to the Failed page, which offers
// a return; a call with toNetworkPages leads to the Choice page; otherwise netPlay is destroyed
// and the star map runs unpaused.
void TForm1::LeaveNetworkBattle(bool toNetworkPages) {
  // A battle whose connection broke can be joined again while it lasts.
  const bool broken = netPlay && netPlay->client && netPlay->client->State() == TNetClient::TState::Lost &&
                      netPlay->client->Token() != 0 && netPlay->client->Reason() != Tr("вы покинули битву");
  // Reason and token are copied now, because CloseNetworkSession destroys the client that holds
  // them.
  std::string why = broken ? netPlay->client->Reason() : "";
  const std::uint64_t token = broken ? netPlay->client->Token() : 0;
  CloseNetworkSession();
  // Undoes the change NetworkFrame made at the start of the battle, when playerSide became the
  // side of this player's seat.
  playerSide = informer ? informer->playerSide : 1;
  levels->LeaveBattle();
  ForgetBattleSelection();
  informer->menuPage = kPageStarMap;
  if (broken) {
    netPlay->rejoinToken = token;
    netPlay->failure = why;
    netPlay->page = TNetworkPlay::TPage::Failed;
    // The network pages show only while the game is paused, so the reason would stay unseen
    // without this.
    paused = 1;
  } else if (toNetworkPages && netPlay) {
    // The choices made on the pages stay.
    netPlay->page = TNetworkPlay::TPage::Choice;
    netPlay->focus = TNetworkPlay::TField::None;
    // Lets the next battle open its own result card.
    netPlay->resultShown = false;
    paused = 1;
    BuildNetworkMenu();
  } else {
    netPlay.reset();
    paused = 0;
  }
}

// Must run before CentreOnPlayer moves the view, or the battle's view would be kept instead of the
// star map's.
void TForm1::KeepStarMapView() {
  starMapView_ = TKeptView{viewX, viewY, viewSpanX, viewSpanY, scale, zoomSteps};
}

// Works once for each kept view: the store is emptied, so a second call changes nothing.
void TForm1::ReturnToStarMapView() {
  if (!starMapView_) return;
  const TKeptView v = *starMapView_;
  starMapView_.reset();
  // The scale as it was, not made afresh: the window may have changed its
  // size since the scale was last made.
  viewSpanX = v.spanX;
  viewSpanY = v.spanY;
  zoomSteps = v.zoomSteps;
  scale = v.scale;
  // A glide back, as after a battle of the campaign.
  if (!informer) return;
  // Size and scale were set at once, but the position is only given as a target, rounded to whole
  // units, for the camera to move to.
  informer->cameraMoving = 1;
  informer->cameraTargetX = nint(v.x);
  informer->cameraTargetY = nint(v.y);
}

// Runs once a frame and drives the session: it services the connection, follows the client's state
// from page to page, makes the game when the battle comes, and advances it. Closing the session
// destroys both client and game, so those branches return at once.
void TForm1::NetworkFrame() {
  if (hostedServer_ && hostedServer_->Done()) hostedServer_.reset();
  if (!netPlay || !netPlay->client) return;
  TNetworkPlay& np = *netPlay;
  const long long now = SteadyMs();
  // Comes before the state is read, so that the decisions below rest on what has arrived by this
  // frame.
  np.client->Service(now);
  using S = TNetClient::TState;
  using P = TNetworkPlay::TPage;
  const S state = np.client->State();
  if (np.page == P::Connecting || np.page == P::Lobby) {
    if (state == S::Lobby) np.page = P::Lobby;
    if (state == S::Refused || state == S::Lost) {
      // The text is taken before the session is closed, since the client that gives the reason
      // goes with it.
      np.failure = state == S::Refused ? Format(Tr("Отказ: {1}"), np.client->Reason()) : np.client->Reason();
      CloseNetworkSession();
      np.page = P::Failed;
      return;
    }
  }
  // Made once, on the first frame in the Battle state. The token is copied to netPlay because it
  // must outlive the client for a later return.
  if (state == S::Battle && !np.game) {
    np.game = std::make_unique<TNetGame>(*levels, *np.client);
    np.rejoinToken = np.client->Token();
  }
  if (!np.game) return;
  const bool wasStarted = np.game->Started();
  // Normally a tick a frame, as the server gives them; more when some have
  // piled up, and as many as a frame's time allows when catching up.
  const long long backlog = np.game->Backlog();
  // A backlog of 0 to 2 asks for one tick, 3 asks for three, and 4 to 40 ask for four. Above 40 a
  // started battle runs batches of up to 50 until the backlog is gone or 35 ms have passed. The
  // clock is read between batches, so a slow batch can overrun that share.
  if (!wasStarted || backlog <= 40) {
    np.game->Advance(now, backlog > 2 ? static_cast<int>(std::min<long long>(backlog, 4)) : 1);
  } else {
    while (SteadyMs() - now < kCatchUpMs && np.game->Backlog() > 0) np.game->Advance(SteadyMs(), 50);
  }
  if (!wasStarted && np.game->Started()) {
    // The battle has begun: the view of this player's side, and the star
    // map's kept for its end.
    KeepStarMapView();
    np.page = P::Battle;
    paused = 0;
    playerSide = levels->LocalSide();
    // The hovered and selected planets are indices into the former field and mean nothing in the
    // new one.
    ForgetBattleSelection();
    CentreOnPlayer();
  }
  // Only a problem before the start leads back to the pages. Once the battle runs,
  // DrawNetworkBanner shows the problem and the player decides when to leave.
  if (!np.game->Started() && !np.game->Problem().empty()) {
    np.failure = np.game->Problem();
    CloseNetworkSession();
    np.page = P::Failed;
    return;
  }
  if (state == S::Finished && np.game->Ended()) {
    // The server has ended the battle: the player view's result card stays
    // until the player leaves; otherwise the view returns to the star map
    // after a while.
    if (Style().resultCard) {
      // This branch is reached on each frame after the end; the flag keeps a card the player has
      // closed from opening again.
      if (!np.resultShown) {
        np.resultShown = true;
        OpenResultCard();
      }
    } else {
      if (np.endedFrames < 0) np.endedFrames = 0;
      // The count goes from -1 to 0 to 1 on the first frame, so the 101st frame leaves.
      // LeaveNetworkBattle may destroy netPlay, and np with it, so nothing may use np after this
      // call.
      if (++np.endedFrames > kEndFrames) LeaveNetworkBattle();
    }
  }
}

void TForm1::DrawNetworkBanner() {
  // Also vouches for the pointers below: a started game exists only together with its client, as
  // CloseNetworkSession drops both.
  if (!InNetworkBattle()) return;
  const TNetworkPlay& np = *netPlay;
  TCanvas& c = backBuffer->Canvas();
  c.brush.style = TBrushStyle::Clear;
  c.font.color = RGB(0, 0, 160);
  c.transparentText = true;
  const TNetClient& client = *np.client;
  // The delay shown is the client's lead in ticks times the length of a tick, so it changes in
  // steps of kWorldTickMs.
  const std::string line = Format(Tr("Сетевая битва: сторона {1}, задержка приказа {2} мс"), levels->LocalSide(),
                                  client.LeadTicks() * kWorldTickMs);
  c.TextOut(10, screenHeight - 40, line);
  std::string big;
  if (resultOpen) {
    // The result card says it.
  } else if (levels->netEnd.ended) {
    // Winner 0 is a draw; other values are sides, compared with this player's own.
    const int winner = levels->netEnd.winner;
    big = winner == 0                    ? std::string(Tr("Ничья"))
          : winner == levels->LocalSide() ? std::string(Tr("Победа"))
                                          : Format(Tr("Поражение: победила сторона {1}"), winner);
  } else if (!np.game->Problem().empty()) {
    big = np.game->Problem();
  } else {
    // Waiting comes before defeat: a beaten player sees that the battle stands still, and the
    // notice of defeat returns when the wait is over.
    big = np.game->WaitText(SteadyMs());
    if (big.empty() && !levels->SideAlive(levels->LocalSide())) big = Tr("Поражение: ваша сторона разбита");
  }
  if (!big.empty()) {
    c.font.color = RGB(200, 0, 0);
    // Enlarged before TextWidth is asked, so that the centring uses the size drawn. On a screen
    // 800 wide, a text of 300 starts at 250; one of 900 would start at -50 and is held at 10.
    c.font.size += 4;
    c.TextOut(std::max(10, screenWidth / 2 - c.TextWidth(big) / 2), screenHeight / 3, big);
    c.font.size -= 4;
  }
  // The canvas is the shared back buffer, so the brush goes back to solid for whatever is drawn
  // next.
  c.brush.style = TBrushStyle::Solid;
}
