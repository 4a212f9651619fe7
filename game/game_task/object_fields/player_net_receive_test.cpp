// The received player messages: each kind built by the local character, then applied to the
// character that stands for the sender, with the receivers' own conditions and calls.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/game_task/object_fields/player_net_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// The player_table_get fake hands this address back whatever index it is asked for, so fields
// stored here are what a receiver reads when it looks up the player on this machine.
constexpr u32 LOCAL_CHARACTER = 0x08C30000;

// Puts logging fakes under the receivers' callees, so a test can check which calls a message
// caused, with which arguments and in what order, besides the fields it wrote to REMOTE.
class PlayerNetReceiveTest : public PlayerNetTest {
 protected:
  void SetUp() override {
    PlayerNetTest::SetUp();
    fake_skills();
    // Stands in for the countdown that the ground message sends. The countdown test installs its
    // own version for each case.
    fake_fn(eb::obj_or_linked_word16::address, [] { kit::reg(R_V0) = 0x1234; });
    fill(PC);
    // The entries are 4-byte pointers, so byte offset 64 is entry 16, which gives the log label
    // its name. The fake registered next must sit at exactly the address stored here.
    psp_store_u32(TABLE + 64, VT_FN + 64 * 0x10);
    logged(VT_FN + 64 * 0x10, "slot16", {R_A0});
    logged(eb::actor_glide_to_target_start::address, "glide", {R_A0, R_A1});
    logged(gt::object_set_4372_and_flag::address, "4372", {R_A0});
    logged(gt::player_countdown_notice::address, "notice", {R_A0});
    // The five labels share the prefix "effect_" because FullStateActionEffects filters the log by
    // it. A label without the prefix would drop out of that check unnoticed.
    logged(gt::item_use_apply::address, "effect_e", {R_A0});
    logged(gt::item_use_place_object::address, "effect_d", {R_A0});
    logged(gt::item_use_area_apply::address, "effect_c", {R_A0});
    logged(gt::item_use_spawn_task_object::address, "effect_b", {R_A0});
    logged(gt::item_use_spawn_kind_object::address, "effect_a", {R_A0});
    // The character is the second argument of this call, so A1 is logged where the neighbouring
    // fakes log A0.
    logged(gs::spawn_class1b_on_entity::address, "marker", {R_A1});
    logged(gt::task_objects_notify_all::address, "notify_all", {R_A0});
    logged(eb::player_offset_rotate_add::address, "snap", {R_A0});
    answers(eb::area_manager_flag_byte::address, "ground_mode", 0);
    logged(gt::pc_condition_fields_reset::address, "status_reset", {R_A0});
    // The index in A1 goes into the log because the returned address is the same for each index.
    // Only the log line can show that the right player was asked for.
    logged(eb::player_table_get::address, "player", {R_A0, R_A1}, [] { return LOCAL_CHARACTER; });
  }
  // Builds kind `kind` with `builder` from PC and applies it to REMOTE through `receiver`.
  void relay(u32 kind, u32 builder, u32 receiver, u32 opts = 0, u32 record = 0, u32 slot = 1) {
    send(kind, builder, opts, record);
    // A fatal assertion leaves only this helper, not the test that called it. After a wrong size
    // nothing is received, and the caller's later checks then fail on old contents of REMOTE.
    ASSERT_EQ(sent.size(), 48u);
    // Drops the calls made while building, so the log holds the receiver's calls alone. The tests'
    // checks on log.front(), log.empty() and the whole log depend on this.
    log.clear();
    receive(kind, receiver, sent, slot);
  }
};

// Outside sync mode the position goes straight into 512 to 520 and the facing into 500 and 800.
// The sync mode test below shows the other path, where a glide target is written instead.
TEST_F(PlayerNetReceiveTest, FullStateAppliedAtOnce) {
  // The three nines are leftovers that the receiver has to zero. Without them the later checks for
  // 0 could pass on memory that was never written.
  psp_store_u16(REMOTE + 820, 9);
  psp_store_u16(REMOTE + 822, 9);
  psp_store_u16(REMOTE + 1648, 9);
  relay(1, gt::player_net_build_full_state::address, gt::player_net_apply_full_state::address);
  const u32 r = REMOTE;
  EXPECT_EQ(psp_load_u32(r + 4380), 0x2u);
  EXPECT_EQ(psp_load_u16(r + 1060), 0xF00Du);
  // 0xF00D has bit 0x2000 set, so the call that resets 4372 must not happen. The second pass sends
  // 0x0F00, where that bit is clear, and expects the call.
  EXPECT_FALSE(has("4372 " + num(r))) << "bit 0x2000 set: the ailment value stays";
  EXPECT_EQ(psp_load_u32(r + 1740), 0x2BCDEu);
  EXPECT_EQ(psp_load_u32(r + 1040), 0x8u);
  EXPECT_EQ(psp_load_float(r + 512), 1.5f);
  EXPECT_EQ(psp_load_float(r + 516), -2.25f);
  EXPECT_EQ(psp_load_float(r + 520), 1000.0f);
  EXPECT_EQ(psp_load_u16(r + 1648), 0u);
  EXPECT_EQ(psp_load_u32(r + 500), 0x1234u);
  EXPECT_EQ(psp_load_u16(r + 800), 0x1234u);
  EXPECT_EQ(actions(), (std::vector<std::string>{"action 2 85 0"}));
  EXPECT_EQ(psp_load_u16(r + 1684), 0x187u);
  EXPECT_EQ(psp_load_u8(r + 1372), 0x15u);
  EXPECT_EQ(psp_load_u16(r + 802), 0x9ABCu);
  EXPECT_EQ(psp_load_u8(r + 1550), 5u);
  EXPECT_EQ(psp_load_u16(r + 4410), 0x755u);
  EXPECT_EQ(psp_load_u16(r + 4408), 6u);
  EXPECT_EQ(psp_load_u16(r + 740), 44u) << "300 arrives as its low 8 bits";
  EXPECT_EQ(psp_load_u16(r + 1370), 0x1ABu);
  EXPECT_EQ(psp_load_u16(r + 1582), 0xCDu);
  EXPECT_EQ(psp_load_u16(r + 1054), 0xC8u);
  EXPECT_EQ(psp_load_u8(r + 1522), 6u);
  EXPECT_EQ(psp_load_u8(r + 1662), 0x9Cu);
  EXPECT_EQ(psp_load_u16(r + 666), AREA_BASE + 11);
  EXPECT_EQ(psp_load_u16(r + 1056), 0x4321u);
  EXPECT_EQ(psp_load_float(r + 716), 7.75f);
  EXPECT_EQ(psp_load_u8(r + 656), 5u);
  EXPECT_EQ(psp_load_u8(r + 657), 9u);
  EXPECT_EQ(psp_load_u8(r + 660), 10u);
  EXPECT_EQ(psp_load_u16(r + 658), 0xBEEFu);
  EXPECT_EQ(psp_load_u8(r + 4425), 0xA7u);
  EXPECT_EQ(psp_load_u8(r + 1660), 1u);
  EXPECT_EQ(psp_load_u16(r + 820), 0u);
  EXPECT_EQ(psp_load_u16(r + 822), 0u);
  EXPECT_EQ(psp_load_u32(r + 1556), 0x80000u);
  // The bytes from NET + 2 on are marks, one per slot, that a state has been received. Slot 1 is
  // marked and its neighbour 0 stays clear, so an index that is off by one would show.
  EXPECT_EQ(psp_load_u8(NET + 2 + 1), 1u);
  EXPECT_EQ(psp_load_u8(NET + 2 + 0), 0u);

  // The opposite flags clear what they stand for.
  psp_store_u16(PC + 1060, 0x0F00);
  // REMOTE is not reset between the two passes. The 0x8 in 1040 and the 0x80000 in 1556 left by
  // the first pass are what this second message has to remove.
  psp_store_u32(PC + 1040, 0);
  psp_store_u8(PC + 1542, 0);
  psp_store_u8(PC + 1662, 0);
  // Put back to 9 because this pass must leave it alone, while the first pass zeroed it.
  psp_store_u16(r + 820, 9);
  // Slot 0x102 has low byte 2, so the mark belongs at NET + 2 + 2. Using the whole value as the
  // index would write 256 bytes further on.
  relay(1, gt::player_net_build_full_state::address, gt::player_net_apply_full_state::address, 0, 0, 0x102);
  EXPECT_TRUE(has("4372 " + num(r)));
  EXPECT_EQ(psp_load_u32(r + 1040), 0u);
  EXPECT_EQ(psp_load_u32(r + 1556), 0u);
  EXPECT_EQ(psp_load_u16(r + 820), 9u);
  EXPECT_EQ(psp_load_u8(NET + 2 + 2), 1u) << "the slot's low byte";
}

TEST_F(PlayerNetReceiveTest, FullStateInSyncMode) {
  // A nonzero byte at NET turns sync mode on: the position becomes a glide target at 1616 to 1624,
  // and 500 and 512 keep their values.
  psp_store_u8(NET, 1);
  // This value and the 3.0 below differ from what the message carries, so finding them again
  // proves that the current facing and position were not touched.
  psp_store_u32(REMOTE + 500, 0x7777);
  psp_store_float(REMOTE + 512, 3.0f);
  relay(1, gt::player_net_build_full_state::address, gt::player_net_apply_full_state::address);
  EXPECT_EQ(psp_load_u32(REMOTE + 500), 0x7777u);
  EXPECT_EQ(psp_load_u16(REMOTE + 800), 0x5678u);  // sync mode sends yaw_target
  EXPECT_EQ(psp_load_float(REMOTE + 512), 3.0f);
  EXPECT_EQ(psp_load_float(REMOTE + 1616), 1.5f);
  EXPECT_EQ(psp_load_float(REMOTE + 1624), 1000.0f);
  // The full state glides over 10 frames in mode 1, while the presence messages use 5 frames in
  // the same mode.
  EXPECT_TRUE(has("glide " + num(REMOTE) + " 10"));

  // Both snap options: the position and the facing at once.
  relay(1, gt::player_net_build_full_state::address, gt::player_net_apply_full_state::address, 0x4 | 0x8);
  EXPECT_FALSE(has("glide " + num(REMOTE) + " 10"));
  EXPECT_EQ(psp_load_float(REMOTE + 512), 1.5f);
  // Snapping changes when the facing is applied, not which facing is sent: sync mode still carries
  // the target 0x5678, not the 0x1234 seen outside it.
  EXPECT_EQ(psp_load_u32(REMOTE + 500), 0x5678u);
}

TEST_F(PlayerNetReceiveTest, FullStateActionEffects) {
  psp_store_u8(PC + 664, 3);
  // In set 3 the byte at 4414 counts up by one and stops at 99. 98 becomes 99, 99 stays, and a
  // value already past the limit, such as 200, is pulled back to 99.
  for (const auto& [before, after] : {std::pair{0u, 1u}, std::pair{98u, 99u}, std::pair{99u, 99u}, std::pair{200u, 99u}}) {
    psp_store_u8(REMOTE + 4414, before);
    relay(1, gt::player_net_build_full_state::address, gt::player_net_apply_full_state::address);
    EXPECT_EQ(psp_load_u8(REMOTE + 4414), after);
    EXPECT_EQ(log.front(), "notice " + num(REMOTE));
  }
  struct Case {
    u32 set, number;
    const char* effect;
  };
  // In set 0 the action number picks which effect function runs. Number 5 picks none, and 117
  // under set 1 picks none either, so the number alone does not decide it.
  const Case cases[] = {{0, 117, "effect_e"}, {0, 113, "effect_e"}, {0, 112, "effect_d"}, {0, 99, "effect_c"},
                        {0, 47, "effect_b"},  {0, 2, "effect_a"},   {0, 24, "effect_a"},  {0, 20, "effect_a"},
                        {0, 86, ""},          {0, 5, ""},           {1, 117, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.set) + " " + std::to_string(c.number));
    psp_store_u8(PC + 664, c.set);
    psp_store_u8(PC + 665, c.number);
    // Cleared for each case, because number 86 calls no effect function and shows itself only by
    // setting this byte to 1. A leftover 1 would fail the cases after it.
    psp_store_u8(0x08C70000 + 1048, 0);
    relay(1, gt::player_net_build_full_state::address, gt::player_net_apply_full_state::address);
    std::vector<std::string> effects;
    for (const std::string& l : log) {
      if (l.rfind("effect_", 0) == 0) effects.push_back(l);
    }
    // Compares the whole filtered list, so a second effect call fails the case just as a missing
    // one does.
    EXPECT_EQ(effects, std::string(c.effect).empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{std::string(c.effect) + " " + num(REMOTE)});
    EXPECT_EQ(psp_load_u8(0x08C70000 + 1048), c.number == 86 ? 1u : 0u);
  }
}

// All these messages go to slot 1 with no reset in between. That works only because none of these
// four kinds of message sets the slot's received mark; if one did, those after it would be
// ignored.
TEST_F(PlayerNetReceiveTest, PresenceFamily) {
  // Condition.
  relay(2, gt::player_net_build_condition_message::address, gt::player_net_apply_condition_message::address);
  EXPECT_EQ(psp_load_u16(REMOTE + 1060), 0xF00Du);
  EXPECT_EQ(psp_load_u8(REMOTE + 4425), 0xA7u);
  EXPECT_EQ(psp_load_u16(REMOTE + 1582), 0xCDu);
  EXPECT_EQ(psp_load_u16(REMOTE + 666), AREA_BASE + 11);
  EXPECT_EQ(psp_load_float(REMOTE + 716), 7.75f);
  EXPECT_EQ(psp_load_u8(REMOTE + 1662), 0x9Cu);
  EXPECT_EQ(psp_load_u32(REMOTE + 500), 0x1234u);
  EXPECT_EQ(psp_load_u16(REMOTE + 800), 0x1234u);
  EXPECT_EQ(psp_load_float(REMOTE + 520), 1000.0f);
  // Effect, with a marker of -1 arriving as 0x3FF.
  relay(2, gt::player_net_build_effect_message::address, gt::player_net_apply_effect_message::address);
  EXPECT_EQ(psp_load_u32(REMOTE + 1740), 0x2BCDEu);
  // The marker field is ten bits wide and is not sign-extended on arrival: -1 keeps its low ten
  // bits and is stored as 1023.
  EXPECT_EQ(psp_load_u16(REMOTE + 4422), 0x3FFu);
  EXPECT_EQ(psp_load_u8(REMOTE + 1660), 1u);
  EXPECT_EQ(psp_load_u32(REMOTE + 1040), 0x8u);
  EXPECT_EQ(psp_load_u32(REMOTE + 1556), 0x80000u);
  // Ground reference.
  relay(2, gt::player_net_build_ground_ref_message::address, gt::player_net_apply_ground_ref_message::address);
  EXPECT_EQ(psp_load_u8(REMOTE + 656), 5u);
  EXPECT_EQ(psp_load_u8(REMOTE + 657), 9u);
  EXPECT_EQ(psp_load_u8(REMOTE + 660), 10u);
  EXPECT_EQ(psp_load_u16(REMOTE + 658), 0xBEEFu);
  EXPECT_EQ(psp_load_u16(REMOTE + 4412), 0x1F3u);
  // Vitals.
  relay(2, gt::player_net_build_vitals_message::address, gt::player_net_apply_vitals_message::address);
  EXPECT_EQ(psp_load_u8(REMOTE + 1550), 5u);
  EXPECT_EQ(psp_load_u32(REMOTE + 1044), 0x1234u);
  EXPECT_EQ(psp_load_u16(REMOTE + 740), 44u);
  EXPECT_EQ(psp_load_u16(REMOTE + 1054), 0xC8u);
  psp_store_u32(PC + 1044, 0xFFFFFFFF);  // not carried: the step timer stays
  // Changed together with the timer so that the 12 arriving in 740 proves the message was applied.
  // The old timer value alone could also mean that it was ignored.
  psp_store_u16(PC + 740, 12);
  relay(2, gt::player_net_build_vitals_message::address, gt::player_net_apply_vitals_message::address);
  EXPECT_EQ(psp_load_u32(REMOTE + 1044), 0x1234u);
  EXPECT_EQ(psp_load_u16(REMOTE + 740), 12u);
  EXPECT_FALSE(has("glide " + num(REMOTE) + " 20"));
}

// Each of the four presence messages is tried twice over: first with the slot already marked, when
// nothing may happen, then unmarked in three sync modes.
TEST_F(PlayerNetReceiveTest, PresenceIgnoredOnceReceivedAndMovedInSyncMode) {
  const u32 builders[] = {gt::player_net_build_condition_message::address, gt::player_net_build_effect_message::address,
                          gt::player_net_build_ground_ref_message::address, gt::player_net_build_vitals_message::address};
  const u32 receivers[] = {gt::player_net_apply_condition_message::address, gt::player_net_apply_effect_message::address,
                           gt::player_net_apply_ground_ref_message::address, gt::player_net_apply_vitals_message::address};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    psp_store_u8(NET, 0);
    psp_store_u8(NET + 2 + 3, 1);
    // An area value no message here carries. It stays 7 while the slot is marked and becomes
    // AREA_BASE + 11 once the message is let through.
    psp_store_u16(REMOTE + 666, 7);
    relay(2, builders[i], receivers[i], 0, 0, 3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u16(REMOTE + 666), 7u);
    psp_store_u8(NET + 2 + 3, 0);
    // The mode sets the glide length: 5 frames for mode 1, 10 for mode 2, and 20 for mode 7, which
    // is tried as a value beyond those two. One cleared mark serves all three rounds, since these
    // messages do not set it again.
    for (const auto& [mode, frames] : {std::pair{1u, 5u}, std::pair{2u, 10u}, std::pair{7u, 20u}}) {
      psp_store_u8(NET, mode);
      psp_store_u32(REMOTE + 500, 0x4444);
      psp_store_float(REMOTE + 512, 0.0f);
      relay(2, builders[i], receivers[i], 0, 0, 3);
      EXPECT_EQ(log.front(), "glide " + num(REMOTE) + " " + num(frames));
      EXPECT_EQ(psp_load_u32(REMOTE + 500), 0x4444u);
      EXPECT_EQ(psp_load_float(REMOTE + 512), 0.0f);
      EXPECT_EQ(psp_load_float(REMOTE + 1616), 1.5f);
      EXPECT_EQ(psp_load_u16(REMOTE + 800), 0x5678u);
      EXPECT_EQ(psp_load_u16(REMOTE + 666), AREA_BASE + 11);
    }
  }
}

TEST_F(PlayerNetReceiveTest, EffectMarkerFieldZeroFlushes) {
  psp_store_u16(PC + 4422, 0);
  psp_store_u32(PC + 1040, 0);
  psp_store_u8(PC + 1542, 0);
  psp_store_u8(PC + 1660, 0);
  psp_store_u16(REMOTE + 4422, 5);
  // The extra bits, 0x100 here and 1 in the next line, belong to nobody in this message. They must
  // survive, so the receiver has to clear 0x8 and 0x80000 alone instead of storing whole words.
  psp_store_u32(REMOTE + 1040, 0x8 | 0x100);
  psp_store_u32(REMOTE + 1556, 0x80000 | 1);
  relay(2, gt::player_net_build_effect_message::address, gt::player_net_apply_effect_message::address);
  EXPECT_TRUE(has("marker " + num(REMOTE)));
  EXPECT_EQ(psp_load_u16(REMOTE + 4422), 0u);
  EXPECT_EQ(psp_load_u32(REMOTE + 1040), 0x100u);
  EXPECT_EQ(psp_load_u32(REMOTE + 1556), 1u);
  EXPECT_EQ(psp_load_u8(REMOTE + 1660), 0u);
}

TEST_F(PlayerNetReceiveTest, GroundMessageMovesAndLowersTheCountdown) {
  struct Case {
    u32 shared, sent, after;
  };
  // The shared countdown is only ever lowered. 0x2000 drops to a sent 0x1234, equal values stay,
  // and 5 drops to 0. 0xFFFFFFFF is left alone even when 0 is sent, and a sent 0x1FFFF must not
  // pull 0x10 down, so its low half is not read as negative.
  const Case cases[] = {{0x2000, 0x1234, 0x1234}, {0x1234, 0x1234, 0x1234}, {5, 0, 0},
                        {0xFFFFFFFF, 0, 0xFFFFFFFF}, {0x10, 0x1FFFF, 0x10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shared);
    fake_fn(eb::obj_or_linked_word16::address, [c] { kit::reg(R_V0) = c.sent; });
    psp_store_u32(QUEST + 16, c.shared);
    // The ground message marks the slot as received, and a marked slot no longer moves the
    // countdown. The mark has to be cleared before each case or only the first would be tested.
    psp_store_u8(NET + 2 + 1, 0);
    relay(2, gt::player_net_build_ground_message::address, gt::player_net_apply_ground_message::address);
    EXPECT_EQ(psp_load_u32(QUEST + 16), c.after);
  }
  // This message starts a 20-frame glide although the test never turns sync mode on. The vitals
  // message in the presence test makes no such call under the same conditions.
  EXPECT_EQ(log.front(), "glide " + num(REMOTE) + " 20");
  EXPECT_EQ(psp_load_u32(REMOTE + 4380), 0x2u);
  EXPECT_EQ(psp_load_u16(REMOTE + 800), 0x5678u);
  EXPECT_EQ(psp_load_float(REMOTE + 1620), -2.25f);
  EXPECT_EQ(psp_load_u16(REMOTE + 666), AREA_BASE + 11);
  EXPECT_EQ(psp_load_float(REMOTE + 716), 7.75f);
  EXPECT_EQ(psp_load_u8(REMOTE + 656), 5u);
  EXPECT_EQ(psp_load_u8(REMOTE + 657), 9u);
  EXPECT_EQ(psp_load_u8(REMOTE + 660), 10u);
  EXPECT_EQ(psp_load_u16(REMOTE + 658), 0xBEEFu);
  EXPECT_EQ(psp_load_u8(REMOTE + 1662), 0x9Cu);
  EXPECT_EQ(psp_load_u8(NET + 2 + 1), 1u);

  // Once received: the ailment bit only, the countdown kept.
  psp_store_u32(REMOTE + 4380, 0);
  psp_store_u32(QUEST + 16, 0x5000);
  // Differs from the area in the message, so a 7 found afterwards shows that the placement part
  // was skipped.
  psp_store_u16(REMOTE + 666, 7);
  relay(2, gt::player_net_build_ground_message::address, gt::player_net_apply_ground_message::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(REMOTE + 4380), 0x2u);
  EXPECT_EQ(psp_load_u32(QUEST + 16), 0x5000u);
  EXPECT_EQ(psp_load_u16(REMOTE + 666), 7u);
}

TEST_F(PlayerNetReceiveTest, PlacementKinds) {
  // The record holds the area as a 16-bit value at 0, three floats for the position from 4 and the
  // facing as a 16-bit value at 16.
  const u32 record = 0x08C8F000;
  psp_store_u16(record, AREA_BASE + 6);
  psp_store_float(record + 4, 11.0f);
  psp_store_float(record + 8, 12.0f);
  psp_store_float(record + 12, 13.0f);
  psp_store_u16(record + 16, 0x2468);
  struct Case {
    u32 kind, receiver, entry_state;
    bool notified, snapped;
  };
  // The kind decides the entry state and the snap: 3 gives state 0, 4 and 5 give state 1, and only
  // 5 snaps. The notify receiver changes none of that; it adds one call to all task objects.
  const Case cases[] = {{3, gt::player_net_apply_placement_message::address, 0, false, false},
                        {4, gt::player_net_apply_placement_message::address, 1, false, false},
                        {5, gt::player_net_apply_placement_message::address, 1, false, true},
                        {5, gt::player_net_apply_placement_message_notify::address, 1, true, true},
                        {3, gt::player_net_apply_placement_message_notify::address, 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.notified ? " notify" : ""));
    psp_store_u32(REMOTE + 4380, 0);
    // 9 is a state that no case expects, so both 0 and 1 must have been written by the receiver.
    psp_store_u8(REMOTE + 676, 9);
    relay(c.kind, gt::player_net_build_placement_message::address, c.receiver, 0, record);
    EXPECT_EQ(psp_load_u32(REMOTE + 4380), 0x2u);
    EXPECT_EQ(psp_load_u8(REMOTE + 676), c.entry_state);
    EXPECT_EQ(has("notify_all " + num(TASK_OBJECTS)), c.notified);
    if (c.notified) {
      // The task objects have to be told before any other logged call, so the order matters here
      // and not just the presence of the call.
      EXPECT_EQ(log.front(), "notify_all " + num(TASK_OBJECTS));
    }
    EXPECT_EQ(has("snap " + num(REMOTE)), c.snapped);
    EXPECT_TRUE(has("slot16 " + num(REMOTE)));
    // The position is stored twice, from 720 and from 512, and the facing three times, in 738, 500
    // and 800. The checks sample both copies of the position and all three of the facing.
    EXPECT_EQ(psp_load_float(REMOTE + 720), 11.0f);
    EXPECT_EQ(psp_load_float(REMOTE + 516), 12.0f);
    EXPECT_EQ(psp_load_u16(REMOTE + 738), 0x2468u);
    EXPECT_EQ(psp_load_u32(REMOTE + 500), 0x2468u);
    EXPECT_EQ(psp_load_u16(REMOTE + 800), 0x2468u);
    EXPECT_EQ(psp_load_u16(REMOTE + 666), AREA_BASE + 6);
    EXPECT_EQ(psp_load_u16(REMOTE + 4410), 0x755u);
    EXPECT_EQ(psp_load_u16(REMOTE + 4408), 6u);
    EXPECT_EQ(psp_load_u16(REMOTE + 4422), 0x3FFu);
    EXPECT_EQ(psp_load_u32(REMOTE + 1040), 0x8u);
  }
  // A zero marker field flushes the marker.
  psp_store_u16(PC + 4422, 0);
  psp_store_u32(PC + 1040, 0);
  psp_store_u16(REMOTE + 4422, 3);
  relay(4, gt::player_net_build_placement_message::address, gt::player_net_apply_placement_message::address, 0, record);
  EXPECT_TRUE(has("marker " + num(REMOTE)));
  EXPECT_EQ(psp_load_u16(REMOTE + 4422), 0u);
  EXPECT_EQ(psp_load_u32(REMOTE + 1040), 0u);
}

TEST_F(PlayerNetReceiveTest, SpecialPlacementOnlyInAreas84And127) {
  // The message identifies the area by its index, and the receiver turns that back into an id
  // through this call. A record with AREA_BASE + 1 therefore arrives as area 84, and one with
  // AREA_BASE + 2 as 127.
  fake_fn(eb::area_id_at_current::address, [] {
    const u32 i = kit::reg(R_A1);
    kit::reg(R_V0) = i == 1 ? 84 : i == 2 ? 127 : AREA_BASE + i;
  });
  const u32 record = 0x08C8F000;
  psp_store_float(record + 4, 11.0f);
  psp_store_u16(record + 16, 0x2468);
  for (u32 index : {1u, 2u}) {
    SCOPED_TRACE(index);
    psp_store_u16(record, AREA_BASE + index);
    psp_store_u16(REMOTE + 4422, 4);
    psp_store_u16(REMOTE + 4410, 0);
    psp_store_u16(REMOTE + 4408, 0);
    relay(6, gt::player_net_build_placement_message::address,
          gt::player_net_apply_placement_message_special::address, 0, record);
    EXPECT_EQ(psp_load_u16(REMOTE + 4410), 0x755u);  // the listed item and the request travel too
    EXPECT_EQ(psp_load_u16(REMOTE + 4408), 6u);
    EXPECT_EQ(psp_load_u16(REMOTE + 666), index == 1 ? 84u : 127u);
    EXPECT_EQ(psp_load_u8(REMOTE + 676), 3u);
    EXPECT_TRUE(has("marker " + num(REMOTE))) << "the marker is flushed whatever the field holds";
    EXPECT_TRUE(has("snap " + num(REMOTE)));
    EXPECT_EQ(psp_load_float(REMOTE + 512), 11.0f);
    EXPECT_EQ(psp_load_u32(REMOTE + 500), 0x2468u);
    // The ordinary placements set 0x2 here. The special one leaves the word at 0.
    EXPECT_EQ(psp_load_u32(REMOTE + 4380), 0u);
    EXPECT_EQ(psp_load_u32(REMOTE + 1040), 0x8u);
  }
  // Index 5 maps to neither 84 nor 127, so the placement is refused. The status reset is then the
  // only logged call, and the area and entry state keep the values stored below.
  psp_store_u16(record, AREA_BASE + 5);
  psp_store_u16(REMOTE + 666, 7);
  psp_store_u8(REMOTE + 676, 0);
  relay(6, gt::player_net_build_placement_message::address, gt::player_net_apply_placement_message_special::address,
        0, record);
  EXPECT_EQ(log, (std::vector<std::string>{"status_reset " + num(REMOTE)}));
  EXPECT_EQ(psp_load_u16(REMOTE + 666), 7u);
  EXPECT_EQ(psp_load_u8(REMOTE + 676), 0u);
}

TEST_F(PlayerNetReceiveTest, ActionMessage) {
  // Kind 4 is also relayed with the placement builder and receiver above. The number alone does
  // not fix the layout, so builder and receiver have to be passed as a matching pair.
  relay(4, gt::player_net_build_action_message::address, gt::player_net_apply_action_message::address);
  EXPECT_EQ(log.front(), "glide " + num(REMOTE) + " 10");
  EXPECT_EQ(psp_load_float(REMOTE + 1616), 1.5f);
  EXPECT_EQ(psp_load_u32(REMOTE + 500), 0u);
  EXPECT_EQ(psp_load_u16(REMOTE + 800), 0x5678u);
  EXPECT_EQ(actions(), (std::vector<std::string>{"action 2 85 0"}));
  EXPECT_EQ(psp_load_u16(REMOTE + 1060), 0xF00Du);
  EXPECT_EQ(psp_load_u32(REMOTE + 1040), 0x8u);
  EXPECT_EQ(psp_load_u16(REMOTE + 1684), 0x187u);
  EXPECT_EQ(psp_load_u8(REMOTE + 1372), 0x15u);
  EXPECT_EQ(psp_load_u16(REMOTE + 802), 0x9ABCu);
  // These three fields are the exchange partner, item and count that ItemExchange later matches
  // requests against: 3, 700 and 101.
  EXPECT_EQ(psp_load_u8(REMOTE + 1481), 3u);
  EXPECT_EQ(psp_load_u16(REMOTE + 1482), 0x2BCu);
  EXPECT_EQ(psp_load_u16(REMOTE + 1484), 0x65u);

  psp_store_u16(PC + 1060, 0);
  psp_store_u32(PC + 1040, 0);
  // Writing the position directly must zero this field, as the full state does when applied at
  // once, so it needs a nonzero value first.
  psp_store_u16(REMOTE + 1648, 9);
  relay(4, gt::player_net_build_action_message::address, gt::player_net_apply_action_message::address, 0x4 | 0x8);
  EXPECT_FALSE(has("glide " + num(REMOTE) + " 10"));
  EXPECT_TRUE(has("4372 " + num(REMOTE)));
  EXPECT_EQ(psp_load_float(REMOTE + 512), 1.5f);
  EXPECT_EQ(psp_load_u16(REMOTE + 1648), 0u);
  EXPECT_EQ(psp_load_u32(REMOTE + 500), 0x5678u);
  EXPECT_EQ(psp_load_u32(REMOTE + 1040), 0u);
}

TEST_F(PlayerNetReceiveTest, StatusGivesTheCodeByKindAndArea) {
  std::vector<std::string> applied;
  fake_fn(gt::cx3_object_dispatch::address, [&] {
    // REMOTE is logged as CH and any other character as L, which in this test is the local one.
    applied.push_back((kit::reg(R_A0) == REMOTE ? "CH " : "L ") + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)));
  });
  fake_fn(gt::player_joint_effect_spawn::address, [&] {
    applied.push_back((kit::reg(R_A0) == REMOTE ? "visual CH " : "visual L ") + num(kit::reg(R_A1)));
  });
  struct Case {
    u32 kind;
    bool same_area;
    std::vector<std::string> expected;
  };
  // The code 0x27 with the modifier bits: 0x80 from skill 186, 0x40 from options 1.
  const u32 code = 0x27 | 0x80 | 0x40;
  const std::string c = num(code);
  // The kind is looked up by the bare code 0x27, without the modifier bits. In a shared area it
  // decides whether the sender, the local player or both are affected. In different areas only
  // kind 0 still applies the code, to the sender and without its visual.
  const Case cases[] = {
      {41, true, {"CH " + c + " 1"}},
      {13, true, {"visual CH 13"}},
      {0, true, {"CH " + c + " 1", "visual CH 0"}},
      {3, true, {"visual CH 3", "L " + c + " 1"}},
      {4, true, {"visual CH 4", "L " + c + " 1"}},
      {7, true, {"L " + c + " 1"}},
      {0, false, {"CH " + c + " 1"}},
      {41, false, {}},
      {3, false, {}},
  };
  skills = {186};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + (k.same_area ? " same area" : ""));
    applied.clear();
    psp_store_u8(EFFECT_CODE_KINDS + 0x27, k.kind);
    psp_store_u16(LOCAL_CHARACTER + 666, k.same_area ? AREA_BASE + 11 : AREA_BASE + 12);
    psp_store_u8(LOCAL_CHARACTER + 1521, 0);
    relay(10, gt::player_net_build_status_message::address, gt::player_net_apply_status_message::address, 1);
    EXPECT_EQ(applied, k.expected);
    // The local player's entry, where there is one, comes last in the expected list, so a last
    // entry starting with L means the code was stored on that character. A new case has to keep
    // this order.
    EXPECT_EQ(psp_load_u8(LOCAL_CHARACTER + 1521), k.expected.empty() || k.expected.back()[0] != 'L' ? 0u : code);
    // The sender's code is stored in each case, even where nothing is applied from it.
    EXPECT_EQ(psp_load_u8(REMOTE + 1521), code);
    EXPECT_EQ(psp_load_u32(REMOTE + 1740), 0x2BCDEu);
    EXPECT_EQ(psp_load_u16(REMOTE + 1060), 0xF00Du);
    EXPECT_EQ(psp_load_u16(REMOTE + 666), AREA_BASE + 11);
    EXPECT_EQ(psp_load_u32(REMOTE + 1556), 0x80000u);
  }
  // The local player in set 3 or 4, or entering, gets and applies nothing.
  psp_store_u8(EFFECT_CODE_KINDS + 0x27, 0);
  // Kind 0 would otherwise apply the code to the sender in any area, so an empty list comes from
  // the local player's state alone. The third pair puts the set back to 0 to test the entry state
  // by itself.
  for (const auto& [set, entry] : {std::pair{3u, 0u}, std::pair{4u, 0u}, std::pair{0u, 1u}}) {
    applied.clear();
    psp_store_u8(LOCAL_CHARACTER + 664, set);
    psp_store_u8(LOCAL_CHARACTER + 676, entry);
    relay(10, gt::player_net_build_status_message::address, gt::player_net_apply_status_message::address);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(psp_load_u8(REMOTE + 1521), 0x27u | 0x80u);
  }
}

TEST_F(PlayerNetReceiveTest, ItemExchange) {
  std::map<u32, u32> pouch = {{0x2BC, 0x65}};
  fake_fn(eb::pouch_count_item::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
    kit::reg(R_V0) = pouch[kit::reg(R_A1)];
  });
  u32 waiting = 1;
  // Captures by reference, so the refusal cases can switch the answer by assigning to waiting
  // without installing the fake again.
  logged(eb::actor_byte_pair_equals::address, "pair", {R_A0, R_A1, R_A2}, [&] { return waiting; });
  logged(eb::carried_item_take::address, "take", {R_A0, R_A1, R_A2});
  logged(eb::item_give_local::address, "give", {R_A0, R_A1, R_A2, R_A3});
  logged(eb::ui_request_push::address, "request", {R_A0, R_A1, R_A2, R_A3});
  psp_store_u32(LOCAL_CHARACTER, TABLE);
  // The request as another machine's player 1 sends it to the local player 2.
  auto request = [&](u32 to, u32 from, u32 item, u32 count) {
    // The item takes bits 0 to 10, the count 11 to 17, the requester 18 and 19, and the addressee
    // starts at 20. Item 700, count 101, from 1 to 2 gives 0x272ABC, sent low byte first as BC 2A
    // 27. Byte 3 of the message is the requester's index plus one.
    const u32 w = item | count << 11 | from << 18 | to << 20;
    log.clear();
    receive(5, gt::player_net_apply_item_request::address,
            {8, 0, 5, static_cast<u8>(from + 1), static_cast<u8>(w), static_cast<u8>(w >> 8), static_cast<u8>(w >> 16), 0});
  };
  auto expect_state = [&](u32 partner, u32 item, u32 count) {
    // Despite its name this checks nothing. It stores the partner, item and count that the local
    // character is waiting to exchange.
    psp_store_u8(LOCAL_CHARACTER + 1481, partner);
    psp_store_u16(LOCAL_CHARACTER + 1482, item);
    psp_store_u16(LOCAL_CHARACTER + 1484, count);
  };
  expect_state(1, 0x2BC, 0x65);
  // A marker value: a request for someone else must leave it, while a served one writes 255 and a
  // refused one the requester's index.
  psp_store_u8(LOCAL_CHARACTER + 1480, 7);
  request(3, 1, 0x2BC, 0x65);  // addressed to another player
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(LOCAL_CHARACTER + 1480), 7u);

  request(LOCAL_INDEX, 1, 0x2BC, 0x65);  // exactly the pouch count: served
  const std::string l = num(LOCAL_CHARACTER);
  // Handing over is done with negative counts: 101 pieces of item 700 are taken and given as -101.
  // The report comes last and carries answer 1, where a refusal carries 2.
  EXPECT_EQ(log, (std::vector<std::string>{"player " + num(PLAYERS) + " 2", "pair " + l + " 0 103",
                                           "take " + l + " 700 -101", "give " + l + " 700 -101 0",
                                           "report 8 1 0 0"}));
  EXPECT_EQ(psp_load_u8(LOCAL_CHARACTER + 1480), 255u);

  struct Refusal {
    const char* why;
    u32 waiting, from, item, count, pouch;
  };
  // Each row departs from the served request in one value only, so each condition is shown to be
  // enough for a refusal. In the last one the pouch holds 100 and 101 are asked for.
  const Refusal refusals[] = {{"not waiting", 0, 1, 0x2BC, 0x65, 0x65}, {"another requester", 1, 0, 0x2BC, 0x65, 0x65},
                              {"another item", 1, 1, 0x2BD, 0x65, 0x65}, {"another count", 1, 1, 0x2BC, 0x64, 0x65},
                              {"too few", 1, 1, 0x2BC, 0x65, 0x64}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.why);
    waiting = r.waiting;
    pouch[0x2BC] = r.pouch;
    request(LOCAL_INDEX, r.from, r.item, r.count);
    EXPECT_EQ(log.back(), "report 8 2 0 0");
    EXPECT_FALSE(has("take " + l + " 700 -101"));
    EXPECT_EQ(psp_load_u8(LOCAL_CHARACTER + 1480), r.from);
  }

  // The reply to the requester: refused, then given.
  auto reply = [&](u32 to, u32 answer) {
    // The requester stays at bit 18 and the giver at bit 20, as in the request, so the addressee
    // now sits in the lower field. The answer starts at bit 22. Answer 1 to player 2 gives
    // 0x5B2ABC, sent as BC 2A 5B.
    const u32 w = 0x2BC | 0x65 << 11 | to << 18 | 1 << 20 | answer << 22;
    log.clear();
    receive(6, gt::player_net_apply_item_reply::address,
            {8, 0, 6, 2, static_cast<u8>(w), static_cast<u8>(w >> 8), static_cast<u8>(w >> 16), 0});
  };
  reply(3, 1);
  EXPECT_TRUE(log.empty());
  reply(LOCAL_INDEX, 2);
  // The answer itself is kept in 1480: 2 for refused, 1 for given. Only 1 leads to the item being
  // added, this time with a positive count, and to the menu request.
  EXPECT_EQ(psp_load_u8(LOCAL_CHARACTER + 1480), 2u);
  EXPECT_FALSE(has("give " + l + " 700 101 0"));
  reply(LOCAL_INDEX, 1);
  EXPECT_EQ(psp_load_u8(LOCAL_CHARACTER + 1480), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"player " + num(PLAYERS) + " 2", "give " + l + " 700 101 0",
                                           "request " + num(MENU) + " 1 13 700"}));
}

TEST_F(PlayerNetReceiveTest, TaskObjectRemovedOrReleased) {
  const u32 object = 0x08C8F100;
  // Only the low bits of this byte and the next are sent: 0x1D arrives as 13 and 0xF5 as 5. The
  // high bits are set so that a missing mask would show in the log.
  psp_store_u8(object + 12, 0x1D);
  psp_store_u8(object + 13, 0xF5);
  psp_store_u16(object + 24, AREA_BASE + 3);
  psp_store_float(object + 64, 21.0f);
  psp_store_float(object + 68, 22.0f);
  psp_store_float(object + 72, 23.0f);
  const std::pair<u32, std::string> claims[] = {{gt::task_objects_claim_nearest::address, "remove"},
                                                {gt::task_objects_claim_nearest_set_state::address, "release"}};
  for (const auto& [address, label] : claims) {
    // The label is copied under a new name because C++17 does not allow a lambda to capture a
    // structured binding directly.
    fake_fn(address, [this, name = label] {
      // The position comes as a pointer in T0, the fifth argument register. It must be aligned to
      // 16 bytes, as the PSP's four-float vector loads require, and its fourth float must be 1.0.
      const u32 v = kit::reg(R_T0);
      EXPECT_EQ(v % 16, 0u);
      log.push_back(name + " " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " +
                    num(kit::reg(R_A3)));
      EXPECT_EQ(psp_load_float(v), 21.0f);
      EXPECT_EQ(psp_load_float(v + 4), 22.0f);
      EXPECT_EQ(psp_load_float(v + 8), 23.0f);
      EXPECT_EQ(psp_load_float(v + 12), 1.0f);
    });
  }
  relay(9, gt::player_net_build_task_object_message::address, gt::player_net_apply_task_object_message::address, 0,
        object);
  EXPECT_EQ(log, (std::vector<std::string>{"remove " + num(TASK_OBJECTS) + " 13 5 103"}));
  // Same builder, receiver and object as before. The kind alone, 15 instead of 9, turns the
  // removal into a release.
  relay(15, gt::player_net_build_task_object_message::address, gt::player_net_apply_task_object_message::address, 0,
        object);
  EXPECT_EQ(log, (std::vector<std::string>{"release " + num(TASK_OBJECTS) + " 13 5 103"}));
}

TEST_F(PlayerNetReceiveTest, UnknownKindChangesNothing) {
  // Gives the table's first entry a real receiver. If kind 16 were wrongly sent there, the full
  // state would set 4380 and mark slot 1, and the checks at the end would catch it.
  psp_store_u32(NET_RECEIVER_TABLE, gt::player_net_apply_full_state::address);
  psp_store_u8(MSG + 2, 16);
  reg(R_A0) = REMOTE;
  reg(R_A1) = MSG;
  reg(R_A2) = 1;
  run(gt::player_net_receive::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(REMOTE + 4380), 0u);
  EXPECT_EQ(psp_load_u8(NET + 2 + 1), 0u);
}

}  // namespace
