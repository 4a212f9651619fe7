// The message header: written by net_message_post on its way to the layer, read back by
// net_message_header_get.
#include "game/eboot/adhoc_layer/adhoc_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 MSG = 0x08B00000;
constexpr u32 OUT = 0x08B00100;
constexpr u32 WA = 0x08B10000;
constexpr u32 GS = 0x08B20000;
constexpr u32 LINK = 0x08B30000;
constexpr u32 DATA = 0x08B40000;
constexpr u32 PLAYERS = 0x08B50000;  // the PlayerManager
constexpr u32 PLAYER = 0x08B60000;   // a player object, its virtual table at +0x100
constexpr u32 MENU = 0x08B70000;
constexpr u32 FLAGS_OBJECT = 0x08B80000;

class MessagesTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WA);
    psp_store_u32(WA + WORK_AREA_FLAGS, 0x81);  // network play
    psp_store_u32(GAME_STATE_PTR, GS);
    set32(NET_LAYER_CONTEXT_ACTIVE, 1);
    psp_store_u32(NET_DATA_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY, 8192);
    psp_store_u32(NET_DATA_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER, NET_DATA_SEND_BUFFER);
  }
  // The messages the senders queued, each as its bytes.
  static std::vector<std::vector<u32>> sent() {
    std::vector<std::vector<u32>> out;
    for (u32 at = 0; at < psp_load_u32(NET_DATA_SEND_QUEUE);) {
      const u32 n = psp_load_u8(NET_DATA_SEND_BUFFER + at);
      std::vector<u32> m;
      for (u32 i = 0; i < n; ++i) m.push_back(psp_load_u8(NET_DATA_SEND_BUFFER + at + i));
      out.push_back(m);
      at += n == 0 ? 1 : n;
    }
    psp_store_u32(NET_DATA_SEND_QUEUE, 0);
    return out;
  }
  // Stale frame bytes read 0xA5: a payload byte a form does not write shows.
  static void stale_stack() {
    for (u32 a = GuestTest::STACK_TOP - 256; a < GuestTest::STACK_TOP; a += 4) psp_store_u32(a, 0xA5A5A5A5);
  }
  void notify(u32 code, u32 data = DATA, u32 v0 = 0x77) {
    stale_stack();
    reg(R_A0) = LINK;
    reg(R_A1) = code;
    reg(R_A2) = data;
    reg(R_V0) = v0;
    run(eb::net_event_notify::address);
  }
  void share(u32 type, u32 data = DATA, u32 v0 = 0x77) {
    stale_stack();
    reg(R_A0) = 0xDEAD;  // not used
    reg(R_A1) = type;
    reg(R_A2) = data;
    reg(R_V0) = v0;
    run(eb::net_shared_msg_send::address);
  }
  static void bytes(u32 at, std::vector<u32> b) {
    for (u32 i = 0; i < b.size(); ++i) psp_store_u8(at + i, b[i]);
  }
};

TEST_F(MessagesTest, PostWritesTheHeaderAndQueuesTheMessage) {
  set32(NET_LAYER_CONTEXT_ACTIVE, 1);
  psp_store_u32(NET_DATA_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY, 8192);
  psp_store_u32(NET_DATA_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER, NET_DATA_SEND_BUFFER);
  psp_store_u8(MSG + 4, 0x99);
  reg(R_A0) = 0x10A;  // kind, low byte used
  reg(R_A1) = 0x205;
  reg(R_A2) = 1;
  reg(R_A3) = 0x300;
  reg(R_T0) = MSG;
  run(eb::net_message_post::address);
  EXPECT_EQ(reg(R_V0), 5u);  // the length the data queue took
  const u32 want[] = {5, 0, 5, 10, 0x99};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(NET_DATA_SEND_BUFFER + i), want[i]) << i;
  EXPECT_EQ(psp_load_u32(NET_DATA_SEND_QUEUE), 5u);
  // A payload of 252 bytes wraps the length byte to 0.
  reg(R_A0) = 7;
  reg(R_A1) = 1;
  reg(R_A2) = 252;
  reg(R_A3) = 1;
  reg(R_T0) = MSG;
  set32(NET_LAYER_CONTEXT_ACTIVE, 0);
  run(eb::net_message_post::address);
  EXPECT_EQ(reg(R_A1), 0u);  // the entry point is reached with a1 = 0 (inactive: left so)
  EXPECT_EQ(reg(R_A0), MSG);
  EXPECT_EQ(psp_load_u8(MSG), 0u);
  EXPECT_EQ(psp_load_u8(MSG + 1), 1u);
  EXPECT_EQ(psp_load_u8(MSG + 3), 7u);
}

TEST_F(MessagesTest, HeaderGetReadsCodeAndKind) {
  const u32 m[] = {8, 1, 0x21, 0x0A};
  for (u32 i = 0; i < 4; ++i) psp_store_u8(MSG + i, m[i]);
  psp_store_u8(OUT + 2, 0xEE);
  reg(R_A0) = OUT;
  reg(R_A1) = OUT + 1;
  reg(R_A2) = MSG;
  reg(R_V0) = 0x1234;
  run(eb::net_message_header_get::address);
  EXPECT_EQ(psp_load_u8(OUT), 0x0Au);
  EXPECT_EQ(psp_load_u8(OUT + 1), 0x21u);
  EXPECT_EQ(psp_load_u8(OUT + 2), 0xEEu);
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

TEST_F(MessagesTest, EventFormsBuildTheirPayloads) {
  const u32 FORMS[] = {0x088ab56c, 0x088ab57c, 0x088ab610, 0x088ab644, 0x088ab654, 0x088ab65c, 0x088ab694,
                       0x088ab69c, 0x088ab6a4, 0x088ab6ac, 0x088ab56c, 0x088ab56c, 0x088ab56c, 0x088ab56c};
  for (u32 i = 0; i < 14; ++i) psp_store_u32(0x0893203c + 4 * i, FORMS[i]);
  psp_store_u8(GS + 40, 2);  // the own member
  psp_store_u8(GS + 888, 0x40);
  const u32 r = GS + 280;  // member 2's record
  bytes(r + 57, {0x57, 0x58});
  psp_store_u8(r + 64, 0x64);
  psp_store_u8(r + 97, 0x97);
  psp_store_u16(r + 98, 0x9998);
  psp_store_u16(r + 100, 0x1234);
  for (u32 i = 0; i < 4; ++i) psp_store_u16(LINK + 10 + 2 * i, 0xA0A0 + i);
  bytes(LINK + 18, {0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8});
  psp_store_u16(LINK + 8, 0x5555);
  bytes(DATA, {0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB});
  constexpr u32 X = 0xA5;  // a frame byte the form does not write
  const struct {
    u32 code, v0;
    std::vector<u32> message;
  } CASES[] = {
      {0x100, 0, {5, 0, 0, 10, 4}},
      {1, 0, {12, 0, 1, 10, 0x41, 0x97, 0x34, X, 0x98, 0x99, 0xA2, 0xA0}},  // the own member's record
      {2, 3, {12, 0, 2, 10, 0x41, X, X, X, X, X, 0xA3, 0xA0}},             // the member in v0
      {3, 0, {5, 0, 3, 10, 0xD0}},
      {4, 0, {12, 0, 4, 10, X, X, X, X, X, X, X, X}},
      {5, 0, {16, 0, 5, 10, 0xD0, X, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB}},
      {6, 0, {5, 0, 6, 10, X}},
      {9, 0, {5, 0, 9, 10, X}},
      {14, 2, {6, 0, 14, 10, X, X}},  // no form: v0 as the caller left it
      {0xFF, 0, {4, 0, 0xFF, 10}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.code);
    psp_store_u16(LINK + 8, 0x5555);
    notify(c.code, DATA, c.v0);
    EXPECT_EQ(sent(), std::vector<std::vector<u32>>{c.message});
    EXPECT_EQ(psp_load_u16(LINK + 8), (c.code & 0xFF) == 1 || (c.code & 0xFF) == 2 ? 0u : 0x5555u);
  }
  // The member-record form leaves its further bytes in the frame, outside the message.
  notify(1);
  EXPECT_EQ(psp_load_u8(reg(R_SP) - 48 + 28), 0x64u);
  EXPECT_EQ(psp_load_u8(reg(R_SP) - 48 + 29), 0x58u);
  EXPECT_EQ(psp_load_u8(reg(R_SP) - 48 + 38), 0xE0u);  // NetLink +18 to +25
  EXPECT_EQ(psp_load_u8(reg(R_SP) - 48 + 45), 0xE7u);
  EXPECT_EQ(psp_load_u8(reg(R_SP) - 48 + 46), 0xA5u);  // eight bytes only
  sent();
  // Outside network play nothing is built or sent.
  psp_store_u32(WA + WORK_AREA_FLAGS, 0x80);
  psp_store_u16(LINK + 8, 0x5555);
  notify(1);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(psp_load_u8(GuestTest::STACK_TOP - 48 + 20), 0xA5u);
  EXPECT_EQ(psp_load_u16(LINK + 8), 0x5555u);
}

TEST_F(MessagesTest, SharedFormsCopyTheirFields) {
  const u32 FORMS[] = {0x088ab728, 0x088ab728, 0x088ab750, 0x088ab778, 0x088ab778, 0x088ab778,
                       0x088ab778, 0x088ab778, 0x088ab778};
  for (u32 i = 0; i < 9; ++i) psp_store_u32(0x08932074 + 4 * i, FORMS[i]);
  bytes(DATA, {0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB});
  constexpr u32 X = 0xA5;
  share(1);
  EXPECT_EQ(sent(), (std::vector<std::vector<u32>>{{16, 0, 1, 7, 0xD0, 0xD1, X, X, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8,
                                                     0xD9, 0xDA, 0xDB}}));
  share(2);  // the second, identical form
  EXPECT_EQ(sent(), (std::vector<std::vector<u32>>{{16, 0, 2, 7, 0xD0, 0xD1, X, X, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8,
                                                     0xD9, 0xDA, 0xDB}}));
  share(0x105);
  EXPECT_EQ(sent(), (std::vector<std::vector<u32>>{{12, 0, 5, 7, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7}}));
  share(9, DATA, 1);  // no form: v0's length
  EXPECT_EQ(sent(), (std::vector<std::vector<u32>>{{5, 0, 9, 7, X}}));
  // The pair loop resumed at its second pair (v1 = 1).
  fake_fn(0x08D00000, [] {
    kit::frame_open(32);
    kit::save(R_RA, 12);
    guest_regs.r[R_V1] = 1;
    guest_regs.r[R_A1] = 6;
    guest_regs.r[R_A2] = DATA;
    psp_dispatch(0x088ab798);
  });
  run(0x08D00000);
  const auto m = sent();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0][2], 6u);
  EXPECT_EQ(m[0][8], 0xD4u);
  EXPECT_EQ(m[0][11], 0xD7u);
  psp_store_u32(WA + WORK_AREA_FLAGS, 0);
  share(1);
  EXPECT_TRUE(sent().empty());
}

class ReceiveDispatchTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    psp_store_u32(0x09a4f0c4, PLAYERS);
    psp_store_u32(0x089cbbec, MENU);
    psp_store_u32(0x09a4f06c, FLAGS_OBJECT);
    psp_store_u32(0x08a62c7c, 0x08B90000);
    psp_store_u32(0x09c121b0, 0x08BA0000);
    psp_store_u8(GS + 40, 1);
    const u32 KINDS[] = {0x088ab474, 0x088ab414, 0x088ab448, 0x088ab464, 0x088ab474, 0x088ab474,
                         0x088ab474, 0x088ab474, 0x088ab474, 0x088ab474, 0x088ab464};
    for (u32 i = 0; i < 11; ++i) psp_store_u32(0x08932010 + 4 * i, KINDS[i]);
    const u32 EVENTS[] = {0x088ab830, 0x088ab838, 0x088ab8e8, 0x088ab90c, 0x088ab928, 0x088ab944, 0x088ab968,
                          0x088ab830, 0x088ab830, 0x088ab830, 0x088ab830, 0x088ab8e8, 0x088ab830, 0x088ab830};
    for (u32 i = 0; i < 14; ++i) psp_store_u32(0x08932098 + 4 * i, EVENTS[i]);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      reg(R_V0) = players.count(reg(R_A1)) != 0 ? players[reg(R_A1)] : 0;
    });
    psp_store_u32(PLAYER, PLAYER + 0x100);
    psp_store_u32(PLAYER + 0x100 + 88, 0x08C00000);
    const auto log = [this](const std::string& name) {
      return [this, name] {
        seen.push_back(name + " " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                       std::to_string(reg(R_A2)));
      };
    };
    fake_fn(0x08C00000, log("player"));
    fake_fn(gt::task_route_net_message::address, log("task"));
    fake_fn(eb::net_message_dispatch::address, log("world"));
    // Shared messages reach the real receive; type 0 here leads to its pick-up request handler,
    // whose answer (on the host) carries the sender.
    psp_store_u32(0x089320d0, 0x088ab9dc);
    psp_store_u32(0x08932074 + 8, 0x088ab728);
    psp_store_u8(GS + 0x420, 1);
    players = {{1, PLAYER}, {2, PLAYER}};
  }
  void receive(u32 sender, u32 kind, u32 code) {
    bytes(MSG, {16, 0, code, kind, 0x44, 0x55, 0x66, 0x77, 0x98, 0x99, 0, 0, 0x12, 0x13});
    reg(R_A0) = sender;
    reg(R_A1) = MSG;
    reg(R_A2) = LINK;
    run(eb::net_message_receive::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  std::map<u32, u32> players;
};

TEST_F(ReceiveDispatchTest, KindsRouteByTheTable) {
  const struct {
    u32 sender, kind;
    std::vector<std::string> calls;
  } CASES[] = {
      {0x102, 7, {}},
      {1, 7, {}},  // the own one too
      {0x102, 1, {"player " + std::to_string(PLAYER) + " " + std::to_string(MSG) + " 258"}},
      {3, 1, {}},  // the sender has no player object
      {0x102, 2, {"task " + std::to_string(0x08BA0000) + " 258 " + std::to_string(MSG)}},
      {1, 2, {}},   // the own member's message
      {0x101, 2, {}},
      {2, 0, {}},
      {2, 11, {}},
      {2, 0xFF, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.kind * 1000 + c.sender);
    seen.clear();
    receive(c.sender, c.kind, 0);
    EXPECT_EQ(seen, c.calls);
    const auto answers = sent();
    EXPECT_EQ(answers.size(), c.kind == 7 ? 1u : 0u);
    if (c.kind == 7 && !answers.empty()) {
      EXPECT_EQ(answers[0][4], c.sender & 0xFF);  // the pick-up answer names the sender
    }
  }
  // Without the own player object nothing is handled.
  players.erase(1);
  seen.clear();
  receive(2, 7, 0);
  receive(2, 2, 0);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(sent().empty());
}

TEST_F(ReceiveDispatchTest, EventsChangeTheGameState) {
  const u32 r = GS + 2 * 140;
  receive(2, 3, 1);  // kind 3 leads to the event handler; code 1 fills the sender's record
  EXPECT_EQ(psp_load_u8(r + 64), 0x12u);
  EXPECT_EQ(psp_load_u8(r + 58), 0x13u);
  EXPECT_EQ(psp_load_u8(r + 57), 0x44u);
  EXPECT_EQ(psp_load_u8(r + 97), 0x55u);
  EXPECT_EQ(psp_load_u16(r + 98), 0x9998u);
  EXPECT_EQ(psp_load_u16(r + 100), 0x66u);
  // Code 11 answers with an event 5 of its payload; code 2 reaches that handler and does not.
  const u32 NOTIFY[] = {0x088ab644, 0x088ab644, 0x088ab644, 0x088ab644, 0x088ab644, 0x088ab644, 0x088ab644,
                        0x088ab644, 0x088ab644, 0x088ab644, 0x088ab644, 0x088ab644, 0x088ab644, 0x088ab644};
  for (u32 i = 0; i < 14; ++i) psp_store_u32(0x0893203c + 4 * i, NOTIFY[i]);
  sent();
  receive(2, 3, 11);
  EXPECT_EQ(sent(), (std::vector<std::vector<u32>>{{5, 0, 5, 10, 0x44}}));
  receive(2, 3, 2);
  EXPECT_TRUE(sent().empty());
  receive(2, 3, 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"world " + std::to_string(0x08B90000) + " 2 " + std::to_string(MSG + 4)}));
  psp_store_u16(MENU + 1388 + 4, 0x1111);
  psp_store_u16(MENU + 1388 + 2, 0x2222);
  receive(2, 3, 4);
  EXPECT_EQ(psp_load_u16(MENU + 1388 + 4), 0u);
  EXPECT_EQ(psp_load_u16(MENU + 1388 + 2), 0x2222u);
  psp_store_u8(FLAGS_OBJECT + 152, 0x01);
  receive(2, 3, 5);
  EXPECT_EQ(psp_load_u8(FLAGS_OBJECT + 152), 0x05u);
  for (u32 sender : {8u, 31u, 0x108u}) {
    players[sender & 0xFF] = PLAYER;
    receive(sender, 3, 5);
  }
  EXPECT_EQ(psp_load_u8(FLAGS_OBJECT + 152), 0x05u);  // bits beyond the byte change nothing
  seen.clear();
  for (u32 code : {0u, 6u, 7u, 13u, 14u, 0xFFu}) receive(2, 3, code);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(sent().empty());
}

// Entered on its own (its one caller restores s0-s2 itself), the event receiver hands back the
// caller's s0-s2 and ra on its return.
TEST_F(ReceiveDispatchTest, EventReceiveKeepsTheCallersRegisters) {
  for (const u32 code : {1u, 3u, 0xFFu}) {
    SCOPED_TRACE(code);
    bytes(MSG, {16, 0, code, 3, 0x44, 0x55, 0x66, 0x77, 0x98, 0x99, 0, 0, 0x12, 0x13});
    reg(R_A0) = LINK;
    reg(R_A1) = 2;
    reg(R_A2) = MSG;
    run(eb::net_event_receive::address);
  }
  EXPECT_EQ(psp_load_u8(GS + 2 * 140 + 57), 0x44u);
}

}  // namespace
