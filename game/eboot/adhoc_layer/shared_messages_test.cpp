// Shared pick-ups and slots: the host's answers to requests, every member's application of the
// answers, the link watch's departures and switch notice, and the host re-election.
#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game/eboot/adhoc_layer/conn_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace gt = game::game_task;
namespace im = game::imports;

constexpr u32 MSG = 0x08B00000;
constexpr u32 WA = 0x08B10000;
// GS is far longer than the gap to LINK. Its field at +0x6AF0E lands at 0x08B8AF0E, beyond the
// bases of LINK, PLAYERS, PLAYER, OTHER and MENU and just below PS. These blocks therefore sit
// inside the GameState's range and stay apart only because the offsets used here differ, so check
// every used offset before moving a base.
constexpr u32 GS = 0x08B20000;
constexpr u32 LINK = 0x08B30000;
constexpr u32 PLAYERS = 0x08B50000;
constexpr u32 PLAYER = 0x08B60000;  // member 2's character, its virtual table at +0x800
constexpr u32 OTHER = 0x08B61000;   // member 0's
constexpr u32 MENU = 0x08B70000;
constexpr u32 PS = 0x08B90000;  // the PlayState
constexpr u32 X = 0xA5;         // a frame byte the sender does not set

// Drives the receive handlers on hand-laid guest memory. receive() writes a message and runs the
// function; the faked slot operations work on the six bytes at PS + 1884, and the faked game
// actions only log a line. A test then looks in three places: sent() for what went out, slots()
// for the table, and lines() for the actions with their arguments.
class SharedMessagesTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WA);
    psp_store_u32(WA + WORK_AREA_FLAGS, 1);
    psp_store_u32(GAME_STATE_PTR, GS);
    // The three raw addresses are the pointer cells the handlers load on each use: the player
    // manager, the menu context and the PlayState. The expected log lines and the player_table_get
    // fake check that the values set here arrive as first arguments.
    psp_store_u32(0x09a4f0c4, PLAYERS);
    psp_store_u32(0x089cbbec, MENU);
    psp_store_u32(0x08a62c7c, PS);
    psp_store_u32(NET_OBJECT_PTR, LINK);
    set32(NET_LAYER_CONTEXT_ACTIVE, 1);
    // Outgoing messages are read back from this buffer by sent(), so the queue needs a capacity
    // and a buffer address before a handler sends.
    psp_store_u32(NET_DATA_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY, 8192);
    psp_store_u32(NET_DATA_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER, NET_DATA_SEND_BUFFER);
    const u32 FORMS[] = {0x088ab728, 0x088ab728, 0x088ab728, 0x088ab778, 0x088ab778,
                         0x088ab778, 0x088ab778, 0x088ab778, 0x088ab778};
    for (u32 i = 0; i < 9; ++i) psp_store_u32(0x08932074 + 4 * i, FORMS[i]);
    // The index is the message type and each value is an inner entry of net_shared_msg_receive, so
    // the list must follow that function's labels. Entry 0 is the common exit, which is why a type
    // 0 message has no effect.
    const u32 HANDLERS[] = {0x088abe3c, 0x088ab9dc, 0x088aba80, 0x088abb4c, 0x088abbf0,
                            0x088abca0, 0x088abd0c, 0x088abd24, 0x088abddc};
    for (u32 i = 0; i < 9; ++i) psp_store_u32(0x089320d0 + 4 * i, HANDLERS[i]);
    // Own index and host index are equal, so host-only requests are answered by default; a test
    // stops being host by changing GS + 0x420 alone. Member 2 is also the one the player table
    // maps to PLAYER.
    psp_store_u8(GS + 0x28, 2);   // this member
    psp_store_u8(GS + 0x420, 2);  // is the host
    // 0x7F is a free slot: bit 7 clear and 127, the nobody value, in the low seven bits.
    for (u32 i = 0; i < 6; ++i) psp_store_u8(PS + 1884 + i, 0x7F);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      reg(R_V0) = reg(R_A1) == 2 ? PLAYER : reg(R_A1) == 0 ? OTHER : 0;
    });
    // The slot operations, with their effect on the six bytes.
    fake_fn(eb::member_byte_set::address, [] {
      // Bit 7 marks the slot taken and the low seven bits hold the owner. Member 0 gives 0x80,
      // member 2 gives 0x82, and a claim for nobody (127) gives 0xFF, which is taken yet has no
      // owner.
      psp_store_u8(guest_regs.r[R_A0] + 1884 + guest_regs.r[R_A1], 0x80 | (guest_regs.r[R_A2] & 0x7F));
    });
    fake_fn(eb::member_byte_flag::address, [] {
      guest_regs.r[R_V0] = psp_load_u8(guest_regs.r[R_A0] + 1884 + guest_regs.r[R_A1]) >> 7;
    });
    fake_fn(eb::member_byte_reset::address, [] { psp_store_u8(guest_regs.r[R_A0] + 1884 + guest_regs.r[R_A1], 0x7F); });
    fake_fn(eb::member_byte_get::address, [] {
      guest_regs.r[R_V0] = psp_load_u8(guest_regs.r[R_A0] + 1884 + guest_regs.r[R_A1]);
    });
    fake_fn(eb::copy_six_bytes_1884::address, [] {
      for (u32 i = 0; i < 6; ++i) psp_store_u8(guest_regs.r[R_A0] + 1884 + i, psp_load_u8(guest_regs.r[R_A1] + i));
    });
    // Finds the first slot whose low seven bits equal the member, or all ones when there is none,
    // the value net_link_watch tests before it sends a release. A free slot reads as 127 here, so
    // it cannot match members 0 to 3.
    fake_fn(eb::member_byte_find::address, [] {
      guest_regs.r[R_V0] = 0xFFFFFFFF;
      for (u32 i = 0; i < 6; ++i) {
        if ((psp_load_u8(guest_regs.r[R_A0] + 1884 + i) & 0x7F) == guest_regs.r[R_A1]) {
          guest_regs.r[R_V0] = i;
          break;
        }
      }
    });
    line_fn(eb::item_give_local::address, "give", {R_A0, R_A1, R_A2, R_A3});
    line_fn(eb::item_box_transfer_effect_start::address, "notice", {R_A0, R_A1, R_A2});
    line_fn(gt::player_zone_claim_granted::address, "enter", {R_A0, R_A1});
    line_fn(gt::player_zone_36_item_use::address, "slot0", {R_A0});
    // Compares the byte pair at +664 and +665. The type 4 handler asks for (0, 127) before it
    // takes a slot, and the link watch asks for (4, 5) before it starts the departure action.
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      reg(R_V0) = psp_load_u8(reg(R_A0) + 664) == reg(R_A1) && psp_load_u8(reg(R_A0) + 665) == reg(R_A2) ? 1 : 0;
    });
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = kind_switch;
    });
    // The pair (0, 127) lets this member accept a granted slot; a test changes either byte to make
    // it give the slot back.
    psp_store_u8(PLAYER + 664, 0);
    psp_store_u8(PLAYER + 665, 127);
  }
  // Builds a four-byte header and the payload, then runs the handler. Payload byte i lies at MSG +
  // 4 + i, so payload[1] is the index or result the handlers read at +5, payload[2] starts the
  // slot table at +6, and payload[4] starts the pick-up masks at +8.
  void receive(u32 sender, u32 type, std::vector<u32> payload) {
    // Fills the stack below its top so that answer bytes a handler leaves unwritten go out as
    // 0xA5, the X of the expected messages. Without it they would hold whatever an earlier run
    // left there.
    for (u32 a = GuestTest::STACK_TOP - 256; a < GuestTest::STACK_TOP; a += 4) psp_store_u32(a, 0xA5A5A5A5);
    // The length byte counts the header too: an eight-byte payload gives 12.
    psp_store_u8(MSG, 4 + payload.size());
    psp_store_u8(MSG + 1, 0);
    psp_store_u8(MSG + 2, type);
    psp_store_u8(MSG + 3, 7);
    for (u32 i = 0; i < payload.size(); ++i) psp_store_u8(MSG + 4 + i, payload[i]);
    reg(R_A0) = LINK;
    reg(R_A1) = sender;
    reg(R_A2) = MSG;
    run(eb::net_shared_msg_receive::address);
  }
  // Splits the send buffer into messages, each returned as its type followed by its payload, so
  // element 1 is payload byte 0 and element 2 the granted index or 0xFF. Reading also empties the
  // queue, so a second call returns only what was sent in between.
  static std::vector<std::vector<u32>> sent() {
    std::vector<std::vector<u32>> out;
    for (u32 at = 0; at < psp_load_u32(NET_DATA_SEND_QUEUE);) {
      const u32 n = psp_load_u8(NET_DATA_SEND_BUFFER + at);
      std::vector<u32> m;
      for (u32 i = 4; i < n; ++i) m.push_back(psp_load_u8(NET_DATA_SEND_BUFFER + at + i));
      m.insert(m.begin(), psp_load_u8(NET_DATA_SEND_BUFFER + at + 2));  // the type first
      out.push_back(m);
      // A zero length byte still advances by one, so the loop ends.
      at += n == 0 ? 1 : n;
    }
    psp_store_u32(NET_DATA_SEND_QUEUE, 0);
    return out;
  }
  static std::vector<u32> slots() {
    std::vector<u32> s;
    for (u32 i = 0; i < 6; ++i) s.push_back(psp_load_u8(PS + 1884 + i));
    return s;
  }
  // Splits a word low byte first, the order in which the masks lie in a message: 0x21 becomes
  // 0x21, 0, 0, 0.
  static std::vector<u32> le(u32 w) { return {w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF, w >> 24}; }
  // The result of the faked byte46_kind_switch; 0 lets a type 7 request claim slot 0.
  u32 kind_switch = 0;
};

TEST_F(SharedMessagesTest, HostGrantsEachPickUpOnce) {
  // Pick-ups 0 and 63 start out taken. An index splits into word k >> 5 and bit k & 31, so 5 adds
  // 0x20 to the low word (0x21), while 37 goes to word 1, bit 5, and 63 meets the bit already set
  // in word 1.
  psp_store_u32(GS + 0x410, 0x00000001);
  psp_store_u32(GS + 0x414, 0x80000000);
  // The sender 0x101 is stored as a byte, so the answer names member 1.
  receive(0x101, 1, {9, 5});  // the requester is the sender the layer reports, not byte 0
  receive(3, 1, {9, 5});
  receive(0, 1, {9, 37});
  receive(0, 1, {9, 63});
  const auto m = sent();
  ASSERT_EQ(m.size(), 4u);
  std::vector<u32> first = {2, 1, 5, X, X};
  for (u32 b : le(0x21)) first.push_back(b);
  for (u32 b : le(0x80000000)) first.push_back(b);
  EXPECT_EQ(m[0], first);
  EXPECT_EQ(m[1][1], 3u);
  EXPECT_EQ(m[1][2], 0xFFu);  // taken already: refused, the mask as it was
  EXPECT_EQ(std::vector<u32>(m[1].begin() + 5, m[1].begin() + 9), le(0x21));
  EXPECT_EQ(m[2][2], 37u);
  EXPECT_EQ(std::vector<u32>(m[2].begin() + 9, m[2].end()), le(0x80000020));  // the high word's bit 5
  EXPECT_EQ(m[3][2], 0xFFu);
  EXPECT_EQ(psp_load_u32(GS + 0x414), 0x80000020u);
  // Not the host: requests are ignored.
  psp_store_u8(GS + 0x420, 1);
  // Pick-up 1 and slots 0 and 1 are free here, so a host would grant types 1, 3 and 7; only the
  // host test keeps the state unchanged and the queue empty.
  for (u32 type : {1u, 3u, 5u, 7u}) receive(0, type, {9, 1});
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(psp_load_u32(GS + 0x410), 0x21u);
  EXPECT_EQ(slots(), std::vector<u32>(6, 0x7F));
}

TEST_F(SharedMessagesTest, PickUpAnswersFollowTheHost) {
  psp_store_u16(GS + 0x390 + 4 * 5, 300);
  // The count is sign-extended from 16 bits before the call, so 0xFFFE is logged as 4294967294.
  psp_store_u16(GS + 0x392 + 4 * 5, 0xFFFE);  // -2
  // Bit 0x10000 is the pending pick-up flag, which a win clears; 0x10 is there to show that the
  // other flags survive.
  psp_store_u32(PLAYER + 1556, 0x10010);
  std::vector<u32> answer = {2, 5, 0, 0};
  for (u32 b : le(0x20)) answer.push_back(b);
  for (u32 b : le(7)) answer.push_back(b);
  receive(1, 2, answer);  // this member won pick-up 5
  EXPECT_EQ(psp_load_u32(PLAYER + 1556), 0x10u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"give " + std::to_string(PLAYER) + " 300 4294967294 0",
                                            "notice " + std::to_string(MENU) + " 300 5"}));
  EXPECT_EQ(psp_load_u32(GS + 0x410), 0x20u);
  EXPECT_EQ(psp_load_u32(GS + 0x414), 7u);
  // Another member's win, or a refusal: the requester's counter 1, the masks still taken.
  call_log.clear();
  answer[0] = 0;
  // Payload byte 4 is the low byte of the first mask, so the taken word becomes 0x30. The masks
  // are copied whoever won, which keeps the members' copies equal to the host's.
  answer[4] = 0x30;
  psp_store_u16(OTHER + 1516, 1800);
  receive(1, 2, answer);
  EXPECT_EQ(psp_load_u16(OTHER + 1516), 1u);
  EXPECT_EQ(psp_load_u32(GS + 0x410), 0x30u);
  answer[0] = 2;
  answer[1] = 0xFF;
  psp_store_u16(PLAYER + 1516, 1800);
  receive(1, 2, answer);
  EXPECT_EQ(psp_load_u16(PLAYER + 1516), 1u);
  answer[0] = 3;  // no character: nothing written
  receive(1, 2, answer);
  EXPECT_TRUE(lines().empty());
}

TEST_F(SharedMessagesTest, SlotRequestsAndAnswers) {
  // The host claims the slot before it reads the table for the answer, so the message already
  // shows slot 3 as 0x80, taken by member 0.
  receive(0, 3, {9, 3});
  EXPECT_EQ(slots(), (std::vector<u32>{0x7F, 0x7F, 0x7F, 0x80, 0x7F, 0x7F}));
  receive(1, 3, {9, 3});  // taken: refused
  EXPECT_EQ(sent(), (std::vector<std::vector<u32>>{{4, 0, 3, 0x7F, 0x7F, 0x7F, 0x80, 0x7F, 0x7F},
                                                   {4, 1, 0xFF, 0x7F, 0x7F, 0x7F, 0x80, 0x7F, 0x7F}}));
  // This member granted a slot it can take: it enters; the table follows the host's.
  receive(1, 4, {2, 4, 0x7F, 0x7F, 0x7F, 0x80, 0x82, 0x7F});
  EXPECT_EQ(lines(), (std::vector<std::string>{"enter " + std::to_string(PLAYER) + " 4"}));
  EXPECT_EQ(slots(), (std::vector<u32>{0x7F, 0x7F, 0x7F, 0x80, 0x82, 0x7F}));
  // One it cannot take now: given back with a release request, its counter 0.
  call_log.clear();
  // The pair is now (0, 5), not (0, 127), so the grant is handed back instead of entered.
  psp_store_u8(PLAYER + 665, 5);
  psp_store_u16(PLAYER + 1516, 1800);
  receive(1, 4, {2, 4, 0x7F, 0x7F, 0x7F, 0x80, 0x82, 0x7F});
  EXPECT_TRUE(lines().empty());
  // Only the slot number is written into the release; the requester byte and the table bytes stay
  // as the stack fill, because the host's type 5 handler reads nothing but payload byte 1.
  EXPECT_EQ(sent(), (std::vector<std::vector<u32>>{{5, X, 4, X, X, X, X, X, X}}));
  EXPECT_EQ(psp_load_u16(PLAYER + 1516), 0u);
  // Refused, or another member's: the requester's counter 0.
  psp_store_u16(PLAYER + 1516, 1800);
  // A refusal still carries the table, and it is applied like any other answer.
  receive(1, 4, {2, 0xFF, 1, 2, 3, 4, 5, 6});
  EXPECT_EQ(psp_load_u16(PLAYER + 1516), 0u);
  EXPECT_EQ(slots(), (std::vector<u32>{1, 2, 3, 4, 5, 6}));
  psp_store_u16(OTHER + 1516, 1800);
  receive(1, 4, {0, 3, 1, 2, 3, 4, 5, 6});
  EXPECT_EQ(psp_load_u16(OTHER + 1516), 0u);
  EXPECT_TRUE(lines().empty());
  receive(1, 4, {3, 3, 1, 2, 3, 4, 5, 6});  // no character
  EXPECT_TRUE(sent().empty());
}

TEST_F(SharedMessagesTest, ReleaseAndTableMessages) {
  // Every slot starts taken, slot i by owner i + 1. The host frees by slot number alone and does
  // not compare the sender with the owner, which is what lets any member release the slot of one
  // that has left.
  for (u32 i = 0; i < 6; ++i) psp_store_u8(PS + 1884 + i, 0x81 + i);
  receive(0, 5, {9, 2});
  receive(0, 5, {9, 4});
  EXPECT_EQ(slots(), (std::vector<u32>{0x81, 0x82, 0x7F, 0x84, 0x7F, 0x86}));
  const auto m = sent();
  ASSERT_EQ(m.size(), 2u);
  // A release is answered with the table only, so the two bytes before it are not set.
  EXPECT_EQ(m[1], (std::vector<u32>{6, X, X, 0x81, 0x82, 0x7F, 0x84, 0x7F, 0x86}));
  receive(0, 5, {9, 4});  // a free slot: still answered
  EXPECT_EQ(sent().size(), 1u);
  // The table applies on every member, the host included.
  receive(0, 6, {X, X, 9, 8, 7, 6, 5, 4});
  EXPECT_EQ(slots(), (std::vector<u32>{9, 8, 7, 6, 5, 4}));
  psp_store_u8(GS + 0x420, 0);
  receive(0, 6, {X, X, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(slots(), std::vector<u32>(6, 1));
  // Types 0 and from 9 do nothing.
  receive(0, 0, {9, 1, 2, 2, 2, 2, 2, 2});
  receive(0, 9, {9, 1, 2, 2, 2, 2, 2, 2});
  receive(0, 0xFF, {9, 1, 2, 2, 2, 2, 2, 2});
  EXPECT_EQ(slots(), std::vector<u32>(6, 1));
  EXPECT_TRUE(sent().empty());
}

TEST_F(SharedMessagesTest, SlotZeroRequestAndAnswer) {
  // The payload's 9s play no part: type 7 concerns slot 0 and takes the requester from the sender
  // argument.
  receive(3, 7, {9, 9});
  EXPECT_EQ(slots()[0], 0xFFu);  // taken, owner nobody
  receive(1, 7, {9, 9});         // taken: refused
  kind_switch = 1;
  // Frees slot 0 so that the request passes the taken test and reaches the kind test.
  psp_store_u8(PS + 1884, 0x7F);
  receive(0, 7, {9, 9});  // the kind test says no: neither claimed nor answered a byte 1
  EXPECT_EQ(sent(), (std::vector<std::vector<u32>>{{8, 3, 0, 0xFF, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F},
                                                   {8, 1, 0xFF, 0xFF, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F},
                                                   {8, 0, X, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F}}));
  EXPECT_EQ(slots()[0], 0x7Fu);
  // A later slot request for a slot 0 taken through type 7 is refused.
  kind_switch = 0;
  receive(3, 7, {9, 9});
  // Empties the queue so that index 0 below is the answer to the next request.
  sent();
  receive(0, 3, {9, 0});
  EXPECT_EQ(sent()[0][2], 0xFFu);
  // The answer: this member's win uses the slot; every requester's counter 0; the table.
  psp_store_u16(PLAYER + 1516, 1800);
  // The first 0xFF is slot 0's table byte, not a refusal; the result is the 0 before it.
  receive(1, 8, {2, 0, 0xFF, 1, 2, 3, 4, 5});
  EXPECT_EQ(lines(), (std::vector<std::string>{"slot0 " + std::to_string(PLAYER)}));
  EXPECT_EQ(psp_load_u16(PLAYER + 1516), 0u);
  EXPECT_EQ(slots(), (std::vector<u32>{0xFF, 1, 2, 3, 4, 5}));
  call_log.clear();
  psp_store_u16(PLAYER + 1516, 1800);
  receive(1, 8, {2, 0xFF, 6, 6, 6, 6, 6, 6});
  psp_store_u16(OTHER + 1516, 1800);
  receive(1, 8, {0, 0, 6, 6, 6, 6, 6, 6});
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(psp_load_u16(PLAYER + 1516), 0u);
  EXPECT_EQ(psp_load_u16(OTHER + 1516), 0u);
  // With no character there is no counter to clear, but the table is still applied.
  receive(1, 8, {3, 0, 7, 7, 7, 7, 7, 7});
  EXPECT_EQ(slots(), std::vector<u32>(6, 7));
}

// Enters each of the three table loops at its label, with the frame and registers set by hand.
// From s4 = 4 only slots 4 and 5 are read again (0x94, 0x95); the first four keep the 0x11 placed
// at sp + 18, where the answer's table starts.
TEST_F(SharedMessagesTest, SlotLoopsResumeAtTheirHeads) {
  for (u32 i = 0; i < 6; ++i) psp_store_u8(PS + 1884 + i, 0x90 + i);
  // These offsets and the size 64 must equal NET_SHARED_MSG_RECEIVE_FRAME, since the exit reloads
  // the saved registers from them.
  const std::vector<std::pair<int, u32>> SAVES = {{R_RA, 56}, {R_S5, 52}, {R_S4, 48}, {R_S3, 44},
                                                  {R_S2, 40}, {R_S1, 36}, {R_S0, 32}};
  for (const auto& [entry, type] : std::vector<std::pair<u32, u32>>{{0x088abbb4, 4}, {0x088abcd0, 6}, {0x088abda0, 8}}) {
    enter_at(entry, 64, SAVES, [] {
      guest_regs.r[R_S0] = LINK;
      guest_regs.r[R_S4] = 4;
      for (u32 i = 0; i < 6; ++i) psp_store_u8(guest_regs.r[R_SP] + 18 + i, 0x11);
    });
    const auto m = sent();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0][0], type);
    EXPECT_EQ(std::vector<u32>(m[0].begin() + 3, m[0].end()), (std::vector<u32>{0x11, 0x11, 0x11, 0x11, 0x94, 0x95}));
  }
}

// Adds what net_link_watch calls. Each switch reading takes the next value of switch_reads, or 1
// (on) when the list is empty, so a test can change the switch between readings within one frame.
class LinkWatchTest : public SharedMessagesTest {
 protected:
  void SetUp() override {
    SharedMessagesTest::SetUp();
    fake_hle_line(im::sceWlanGetSwitchState::nid, "switch", 0, [this] {
      reg(R_V0) = switch_reads.empty() ? 1 : switch_reads.front();
      if (!switch_reads.empty()) switch_reads.erase(switch_reads.begin());
    });
    fake_line(eb::game_data_table0_record::address, "record", 2, [this] { reg(R_V0) = 0x08BB0000; });
    line_fn(eb::ui_request_push_word::address, "notice", {R_A0, R_A1});
    line_fn(eb::ui_request_push::address, "ui", {R_A0, R_A1, R_A2, R_A3});
    line_fn(eb::player_manager_remove::address, "release", {R_A0, R_A1});
    line_fn(eb::player_slot_file_release::address, "file", {R_A0, R_A1});
    line_fn(eb::model_object_hooks_clear::address, "reset", {R_A0});
    psp_store_u32(PLAYER, PLAYER + 0x800);
    // The virtual table entry at +108 is the action call the watch makes through the character's
    // first word.
    psp_store_u32(PLAYER + 0x800 + 108, 0x08C00000);
    line_fn(0x08C00000, "action", {R_A0, R_A1, R_A2, R_A3});
    psp_store_u16(0x089acf9c, 77);
    // The latch starts at 1, switch seen on, and all four members are present.
    psp_store_u8(LINK + 374, 1);
    for (u32 i = 0; i < 4; ++i) psp_store_u8(GS + 0x30 + 140 * i, 1);
  }
  void watch() {
    reg(R_A0) = LINK;
    run(eb::net_link_watch::address);
  }
  std::vector<u32> switch_reads;
};

TEST_F(LinkWatchTest, SwitchOffIsNoticedOnce) {
  watch();  // on, latch 1: a third reading keeps it
  EXPECT_EQ(lines(), (std::vector<std::string>{"switch", "switch"}));
  EXPECT_EQ(psp_load_u8(LINK + 374), 1u);
  call_log.clear();
  // The three readings have separate jobs: the first is compared with the latch, the second
  // decides on the notice, and the third refreshes the latch.
  switch_reads = {0, 0, 0};
  watch();
  EXPECT_EQ(lines(), (std::vector<std::string>{"switch", "switch", "record " + std::to_string(GS) + " 77",
                                            "notice " + std::to_string(MENU) + " " + std::to_string(0x08BB0000),
                                            "switch"}));
  EXPECT_EQ(psp_load_u8(LINK + 374), 0u);
  call_log.clear();
  // A reading of 0 equals the latch, and a latch of 0 is not refreshed, so one reading is enough.
  switch_reads = {0};
  watch();  // off, latch 0: nothing more
  EXPECT_EQ(lines(), (std::vector<std::string>{"switch"}));
  call_log.clear();
  // The first reading differs from the latch, but the second says on, so there is no notice. The
  // watch refreshes the latch only while it is nonzero, so it stays at 0.
  switch_reads = {1, 1};
  watch();  // back on with the latch at 0: only the second reading
  EXPECT_EQ(lines(), (std::vector<std::string>{"switch", "switch"}));
  EXPECT_EQ(psp_load_u8(LINK + 374), 0u);
  // The switch turned off between the readings: no notice, the latch follows the third.
  call_log.clear();
  psp_store_u8(LINK + 374, 1);
  switch_reads = {0, 1, 1};
  watch();
  EXPECT_EQ(lines().size(), 3u);
  EXPECT_EQ(psp_load_u8(LINK + 374), 1u);
}

TEST_F(LinkWatchTest, DepartedMembersAreSettledOnce) {
  // Equal values at PLAYER + 666 and GS + 0x6AF0E send member 2 down the action path; OTHER's 13
  // sends member 0 down the removal path.
  psp_store_u16(PLAYER + 666, 12);
  psp_store_u16(GS + 0x6AF0E, 12);
  psp_store_u16(OTHER + 666, 13);  // another kind: resources released
  // The index is read at two widths: as a byte for player_manager_remove (0) and as 16 bits for
  // player_slot_file_release (256).
  psp_store_u16(OTHER + 486, 0x0100);
  psp_store_u8(PS + 1884 + 3, 0x82);  // member 2 holds slot 3
  psp_store_u8(LINK + 369, 0x15);     // members 0 and 2 (bit 4 is nobody's)
  psp_store_u8(PLAYER + 664, 1);
  for (u32 a = STACK_TOP - 256; a < STACK_TOP; a += 4) psp_store_u32(a, 0xA5A5A5A5);  // the frame's stale bytes
  watch();
  const std::string menu = std::to_string(MENU), players = std::to_string(PLAYERS);
  EXPECT_EQ(lines(), (std::vector<std::string>{"switch", "switch", "ui " + menu + " 3 3 0", "release " + players + " 0",
                                            "file " + players + " 256", "reset " + std::to_string(OTHER),
                                            "ui " + menu + " 3 3 2",
                                            "action " + std::to_string(PLAYER) + " 4 5 2"}));
  // The loop tests and clears bits 0 to 3 only, so of 0x15 just 0x10 is left.
  EXPECT_EQ(psp_load_u8(LINK + 369), 0x10u);
  EXPECT_EQ(psp_load_u8(GS + 0x30), 0u);
  EXPECT_EQ(psp_load_u8(GS + 0x30 + 140), 1u);
  EXPECT_EQ(psp_load_u8(GS + 0x30 + 280), 0u);
  EXPECT_EQ(sent(), (std::vector<std::vector<u32>>{{5, X, 3, X, X, X, X, X, X}}));
  // Already in the action pair (4, 5): no virtual call; a member without a character.
  call_log.clear();
  psp_store_u8(PLAYER + 664, 4);
  psp_store_u8(PLAYER + 665, 5);
  // Bits 2 and 3: member 3 has no character, so it gets only the cleared presence byte and the UI
  // request.
  psp_store_u8(LINK + 369, 0x0C);
  watch();
  EXPECT_EQ(lines(), (std::vector<std::string>{"switch", "switch", "ui " + menu + " 3 3 2", "ui " + menu + " 3 3 3"}));
  EXPECT_EQ(psp_load_u8(GS + 0x30 + 420), 0u);
  // The watch sends the release but does not free the slot itself, so slot 3 is found and released
  // again.
  EXPECT_EQ(sent().size(), 1u);  // member 2 still owns slot 3 here
  call_log.clear();
  watch();  // nothing departed
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(LinkWatchTest, HostReelection) {
  const struct {
    u32 host;
    std::vector<u32> present;
    u32 want;
  } CASES[] = {{2, {0, 1, 0, 1}, 1}, {2, {1, 1, 1, 1}, 2}, {0, {0, 0, 0, 1}, 3},
               {3, {0, 0, 0, 0}, 3}, {1, {0, 0, 5, 0}, 2}, {4, {1, 0, 0, 0}, 0}};
  for (const auto& c : CASES) {
    psp_store_u8(GS + 0x420, c.host);
    // The fifth presence byte is cleared because the case with host 4 reads it to decide whether
    // the host is present.
    for (u32 i = 0; i < 5; ++i) psp_store_u8(GS + 0x30 + 140 * i, i < 4 ? c.present[i] : 0);
    reg(R_A0) = 0xDEAD;
    run(eb::net_host_reelect::address);
    EXPECT_EQ(psp_load_u8(GS + 0x420), c.want) << c.host;
  }
  // The loop resumed at member 3.
  psp_store_u8(GS + 0x420, 0);
  for (u32 i = 0; i < 4; ++i) psp_store_u8(GS + 0x30 + 140 * i, 1);
  reg(R_A1) = GS;
  // Entry at the loop head skips the check on the present host 0, and the search starts at member
  // 3, so 3 is chosen although lower members are present.
  reg(R_V1) = 3;
  run(0x088ac088);
  EXPECT_EQ(psp_load_u8(GS + 0x420), 3u);
}

}  // namespace
