// The carry check (its hysteresis, the kind-55 carrier, the request), the offer check (network
// play and the message wait, each reason to skip an offer, the two messages, the take with its
// report and the receive mark) and the waiting action's frames.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 WORLD = 0x08C40000;
constexpr u32 ACTORS = 0x08C48000;  // actor i at ACTORS + 0x800 i
constexpr u32 WORK = 0x08D00000;
// Serves just as the table pointer; the stubbed lookup answers from the slots array, so nothing is
// laid out at this address.
constexpr u32 PLAYERS = 0x08C60000;
constexpr u32 OTHERS = 0x08C80000;  // player i at OTHERS + 0x2000 i
constexpr u32 MENU = 0x08D20000;

using Log = std::vector<std::string>;

// Builds the actors, players and item data in guest memory and stubs the pouch, message and
// request calls. Each helper clears the log and runs one routine, so a log holds a single call's
// trace.
class PlayerOfferChecksTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x09C121B0, WORLD);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(WORK + 0xF7A57C, 1);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u16(0x089ACA8C, 66);
    psp_store_u8(PC + 1008, 9);
    logged(eb::player_table_get::address, "player", {R_A1}, [this] { return kit::reg(R_A1) < 6 ? slots[kit::reg(R_A1)] : 0; });
    // Compares the real group and number bytes instead of giving a fixed answer, so changing an
    // offerer's action in memory is enough to make its offer fail.
    logged(eb::actor_byte_pair_equals::address, "pair", {R_A0, R_A1, R_A2}, [] {
      const u32 p = kit::reg(R_A0);
      return psp_load_u8(p + 664) == kit::reg(R_A1) && psp_load_u8(p + 665) == kit::reg(R_A2) ? 1u : 0u;
    });
    logged(eb::pouch_count_item::address, "count", {R_A1}, [this] { return in_pouch; });
    logged(eb::pouch_has_free_slot::address, "free", {R_A0}, [this] { return free_slot; });
    logged(eb::pouch_stack_room::address, "room", {R_A1}, [this] { return room; });
    // A fixed record address that must reappear as the second argument of the word message.
    logged(eb::game_data_table0_record::address, "record", {R_A1}, [] { return 0x08E00000u; });
    logged(eb::ui_request_push_word::address, "notice_word", {R_A0, R_A1, R_A2, R_A3});
    logged(eb::ui_request_push::address, "notice", {R_A1, R_A2, R_A3});
    logged(gt::cx_object_handler_call::address, "gated", {R_A0, R_A1, R_A2, R_A3});
    logged(eb::menu_action_claim::address, "ticket", {R_A0, R_A1});
    logged(gt::object_reset_1556::address, "reset", {R_A0});
    logged(gt::player_activity_and_flags_set::address, "anim", {R_A0, R_A1, R_A2, R_A3});
    logged(eb::actor_layer_motion_code_set::address, "motion", {R_A0, R_A1, R_A2, R_A3});
    // The host index, given a recognisable value so that its copy into the receiver's byte +1518
    // can be seen.
    psp_store_u8(GAME_STATE + 1056, 0x5A);
  }
  static u32 actor(u32 slot, u32 id, u32 kind) {
    const u32 a = ACTORS + 0x800 * slot;
    psp_store_u32(WORLD + 4640 + 4 * slot, a);
    psp_store_u8(a + 484, id);
    psp_store_u8(a + 488, kind);
    return a;
  }
  // Sets the three components of the carry vector and returns the routine's answer; the action
  // bytes stay as the test left them.
  u32 carry(f32 x, f32 y, f32 z) {
    log.clear();
    psp_store_float(PC + 992, x);
    psp_store_float(PC + 996, y);
    psp_store_float(PC + 1000, z);
    reg(R_A0) = PC;
    run(gt::player_speed_action_check::address);
    return reg(R_V0);
  }
  // Player i offers item 300 x count to the character, at distance `d` along x.
  u32 offerer(u32 i, f32 d, u32 count = 2) {
    const u32 p = OTHERS + 0x2000 * i;
    slots[i] = p;
    psp_store_u16(p + 486, i);
    psp_store_u16(p + 666, 5);
    psp_store_u8(p + 664, 0);
    psp_store_u8(p + 665, 103);
    psp_store_u8(p + 1481, LOCAL_INDEX);
    psp_store_u16(p + 1482, 300);
    psp_store_u16(p + 1484, count);
    // The receiver stands at x = 10 with the same y and z, so the distance between the two is
    // exactly d.
    psp_store_float(p + 512, 10.0f + d);
    psp_store_float(p + 516, 5.0f);
    psp_store_float(p + 520, -7.0f);
    return p;
  }
  u32 receive() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::player_item_receive_check::address);
    return reg(R_V0);
  }
  // Leaves the action step alone, so repeated calls act as successive frames of the same action.
  void wait_frame() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::player_ui_wait_action::address);
  }
  // Puts the receiver in the offerers' area and in its own table slot. The loop skips its own
  // index before the lookup, so that slot leaves no "player" line in the log.
  void receiver_setup() {
    slots[LOCAL_INDEX] = PC;
    psp_store_u16(PC + 666, 5);
    psp_store_float(PC + 512, 10.0f);
    psp_store_float(PC + 516, 5.0f);
    psp_store_float(PC + 520, -7.0f);
  }

  u32 slots[6] = {};
  // By default the item is new to the pouch and a slot is free, so an otherwise valid offer is
  // taken.
  u32 in_pouch = 0, free_slot = 1, room = 10;
};

TEST_F(PlayerOfferChecksTest, CarryHysteresis) {
  struct Case {
    u32 number;  // the action number of group 0
    f32 length;
    u32 expected;
    bool requests;
  };
  // Length 5.0 is enough to stay in action 22 but not to enter it from 21. While the character is
  // already in the action, the answer is 1 without a new request.
  const Case CASES[] = {{21, 7.0f, 1, true}, {21, 6.99f, 0, false}, {22, 5.0f, 1, false}, {22, 4.0f, 1, false},
                        {22, 3.9f, 0, false}, {23, 100.0f, 1, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.number << " " << c.length);
    psp_store_u8(PC + 665, c.number);
    EXPECT_EQ(carry(0.0f, c.length, 0.0f), c.expected);
    EXPECT_EQ(log, c.requests ? Log{"action 0 22 0"} : Log{});
  }
  psp_store_u8(PC + 664, 1);  // group 1, action 22: not the carried action
  psp_store_u8(PC + 665, 22);
  EXPECT_EQ(carry(3.0f, 4.0f, 0.0f), 0u);  // 5.0 is below 7.0
  EXPECT_EQ(carry(6.0f, 0.0f, 8.0f), 1u);  // 10.0
  EXPECT_EQ(log, (Log{"action 0 22 0"}));
  // A NaN length fails the "at least" comparison and so counts as too slow; a test for "below the
  // threshold" would have let it through.
  EXPECT_EQ(carry(std::bit_cast<f32>(0x7FC00000u), 0.0f, 0.0f), 0u);
}

TEST_F(PlayerOfferChecksTest, KindFiftyFiveCarrierStopsIt) {
  // Slot 19 is the last of the twenty scanned, so this also checks the end of the loop.
  actor(19, 9, 55);
  EXPECT_EQ(carry(100.0f, 0.0f, 0.0f), 0u);
  EXPECT_TRUE(log.empty());
  // Both the link byte and the kind must match on the same actor: here one has kind 55 with byte
  // 8, the other byte 9 with kind 54, and neither stops the action.
  actor(19, 8, 55);  // another actor's byte
  actor(3, 9, 54);
  EXPECT_EQ(carry(100.0f, 0.0f, 0.0f), 1u);
  psp_store_u32(WORLD + 4640, 0);
  actor(0, 9, 55);
  EXPECT_EQ(carry(100.0f, 0.0f, 0.0f), 0u);
}

TEST_F(PlayerOfferChecksTest, OfferTakenWithAFreeSlot) {
  receiver_setup();
  // Exactly 300 away is still within reach, because an offer is dropped when the distance exceeds
  // the limit.
  offerer(1, 300.0f, 3);
  EXPECT_EQ(receive(), 1u);
  // Slot 0 is empty, so it gets a lookup and no pair test. The report must come before the request
  // for the receiving action.
  EXPECT_EQ(log, (Log{"player 0", "player 1", "pair " + num(OTHERS + 0x2000) + " 0 103", "count 300",
                      "free " + num(PC), "report 7 1 0 0", "gated " + num(PC) + " 0 104 0"}));
  EXPECT_EQ(psp_load_u16(PC + 1482), 300u);
  EXPECT_EQ(psp_load_u16(PC + 1484), 3u);
  EXPECT_EQ(psp_load_u8(PC + 1518), 0u);  // not copied for a new item
}

TEST_F(PlayerOfferChecksTest, OffersSkipped) {
  receiver_setup();
  struct Case {
    const char* what;
    void (*change)(u32 p);
  };
  // Each change breaks one condition of a valid offer; 310.1 puts the offerer 300.1 away, just out
  // of reach.
  const Case CASES[] = {
      {"too far", [](u32 p) { psp_store_float(p + 512, 310.1f); }},
      {"another area", [](u32 p) { psp_store_u16(p + 666, 6); }},
      {"another action", [](u32 p) { psp_store_u8(p + 665, 102); }},
      {"another group", [](u32 p) { psp_store_u8(p + 664, 1); }},
      {"to another player", [](u32 p) { psp_store_u8(p + 1481, 0); }},
      {"kept item", [](u32) { psp_store_u8(ITEM_DATA_TABLE + 24 * 300 + 2, 3); }},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // Restores a tradable class before each case, while offerer rewrites the other fields, so no
    // change leaks into the next case.
    psp_store_u8(ITEM_DATA_TABLE + 24 * 300 + 2, 2);
    c.change(offerer(3, 0.0f));
    EXPECT_EQ(receive(), 0u);
    EXPECT_FALSE(has("gated " + num(PC) + " 0 104 0"));
    // These skips happen before the pouch is asked, so no message is shown and the wait stays at
    // 0.
    EXPECT_EQ(psp_load_u8(PC + 1580), 0u);
  }
  // With nothing changed the same offer is taken, which shows that the single changes caused the
  // skips.
  psp_store_u8(ITEM_DATA_TABLE + 24 * 300 + 2, 2);
  offerer(3, 0.0f);
  slots[4] = OTHERS;  // index 4 is never looked at
  EXPECT_EQ(receive(), 1u);
  EXPECT_FALSE(has("player 4"));
}

TEST_F(PlayerOfferChecksTest, GatesOfTheOfferCheck) {
  receiver_setup();
  offerer(0, 0.0f);
  psp_store_u32(WORK + 0xF7A57C, 0xFFFFFFFE);
  EXPECT_EQ(receive(), 0u);
  EXPECT_TRUE(log.empty());
  psp_store_u32(WORK + 0xF7A57C, 1);
  // Any nonzero wait ends the check before the first player lookup, so the log stays empty.
  psp_store_u8(PC + 1580, 1);
  EXPECT_EQ(receive(), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(PlayerOfferChecksTest, MessagesWhenTheItemDoesNotFit) {
  receiver_setup();
  offerer(0, 0.0f, 4);
  offerer(1, 0.0f, 4);
  free_slot = 0x100;  // the low byte answers
  // The wait byte is tested once on entry, so the 90 stored for the first offer does not stop the
  // second in the same call.
  EXPECT_EQ(receive(), 0u);  // both fail: two messages
  // Each offer logs player, pair, count, free, record and notice_word; 6 + 6 + 1 = 13. The
  // messages are therefore at 5 and 11.
  EXPECT_EQ(log.size(), 13u);  // six calls for each offer, and the empty slot 3
  EXPECT_EQ(log[5], "notice_word " + num(MENU) + " 0x8e00000 0 0");
  EXPECT_EQ(log[11], "notice_word " + num(MENU) + " 0x8e00000 0 0");
  EXPECT_TRUE(has("record 66"));
  EXPECT_EQ(psp_load_u8(PC + 1580), 90u);
  // Without this reset, the wait left by the messages would end the next call at the gate.
  psp_store_u8(PC + 1580, 0);
  // An item already held takes the other branch, where the stack's room is compared with the count
  // and no free slot is asked for: 3 is less than 4, so it does not fit.
  in_pouch = 2;
  room = 3;
  slots[1] = 0;
  EXPECT_EQ(receive(), 0u);
  EXPECT_TRUE(has("notice 1 15 300"));
  EXPECT_EQ(psp_load_u8(PC + 1580), 90u);
  psp_store_u8(PC + 1580, 0);
  room = 4;  // room for exactly the count
  EXPECT_EQ(receive(), 1u);
  // Copied because the item was already in the pouch; a new item leaves this byte alone.
  EXPECT_EQ(psp_load_u8(PC + 1518), 0x5Au);
  EXPECT_EQ(log[log.size() - 2], "report 7 0 0 0");
}

// Walks the action through its frames without resetting the character, so each step relies on the
// state the one before left.
TEST_F(PlayerOfferChecksTest, WaitingAction) {
  psp_store_u32(PC + 1156, 0x2000);
  psp_store_u8(PC + 1480, 1);
  wait_frame();  // the first frame only starts, whatever is pressed
  EXPECT_EQ(log, (Log{"ticket " + num(0x08D20000) + " " + num(PC + 1610), "reset " + num(PC), "anim " + num(PC) + " 0 0 0",
                      "motion " + num(PC) + " 60 4 0"}));
  EXPECT_EQ(psp_load_u8(PC + 469), 1u);
  EXPECT_EQ(psp_load_u8(PC + 1480), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1556) & 0x8, 0x8u);
  wait_frame();
  EXPECT_EQ(log.back(), "gated " + num(PC) + " 0 105 0");
  // Every one of the low 16 bits except circle; with the response byte cleared by the first frame,
  // just the ticket and the reset are logged.
  psp_store_u32(PC + 1156, 0xDFFF);
  wait_frame();
  EXPECT_EQ(log.size(), 2u);
  psp_store_u8(PC + 469, 2);  // any later step is the waiting one
  // The response byte alone, with circle still up, also ends the wait.
  psp_store_u8(PC + 1480, 3);
  wait_frame();
  EXPECT_EQ(log.back(), "gated " + num(PC) + " 0 105 0");
  // The response byte is still 3, but a remote character neither claims the ticket nor asks for
  // the end action.
  make_remote();
  // Cleared so that the last check proves the waiting bit is set for a remote character too.
  psp_store_u32(PC + 1556, 0);
  wait_frame();
  EXPECT_EQ(log, (Log{"reset " + num(PC)}));
  EXPECT_EQ(psp_load_u32(PC + 1556), 0x8u);
}

}  // namespace
