/*
 * Drives the set 4 and 5 routines one call at a time against fakes and checks the order of the
 * calls they make, the actor's fields and the step byte. at_step forces a step, runs the routine
 * once and returns the logged events, so a test can enter at whichever step it needs while timer,
 * position and speeds carry over. The fakes read the guest registers and do just enough arithmetic
 * for a hop to rise, fall and land. The vanishing-hop fixture adds the play state and the
 * linked-object calls, and its tests fill the jump table before the first step.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

// The tests address actor fields by byte offset: 500 is the yaw, 512 the start of the position,
// 576 of the velocity, 592 of the acceleration, 640 the ground byte, 716 the ground height, 1044
// the step timer and 1755 the controlled byte.
class ResidentASets45Test : public ResidentTest {
 protected:
  // Answer of the faked frame test; 0 means the frame asked for has not been reached.
  u32 reached = 0;
  // Answer of the faked record calls. Step 4 of a vanishing hop looks at its low byte alone.
  u32 mode_check = 1;

  void SetUp() override {
    ResidentTest::SetUp();
    track(gt::resident_a_enter_action_0_1::address, "enter");
    track(gt::actor_begin_action::address, "begin");
    // Logs the frame asked for, which tells the take-off's 10, the landing's 26 and the flagged
    // hold's 40 apart.
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("reached " + fstr(guest_regs.f[12]));
      reg(R_V0) = reached;
    });
    fake_fn(ge::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Wipes eight words, among them the up speed at 580, the forward speed at 584 and the
      // vertical acceleration at 596. A launch written before the clear would be lost and the
      // speed checks would fail.
      for (u32 o = 576; o <= 604; o += 4) put32(o, 0);
      log("clear");
    });
    // The move along the hop direction: forward speed along the direction (z rotated by the yaw is
    // left out), up speed on y; then the acceleration.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 1968);
      // The position takes the old speed before the speed takes the acceleration. The expected 25
      // moves rest on that order; the reverse gives a height of 23.35n - n(n+1) and a landing on
      // the 23rd move.
      for (u32 i = 0; i < 12; i += 4) {
        putf(512 + i, f_at(512 + i) + f_at(576 + i));
        putf(576 + i, f_at(576 + i) + f_at(592 + i));
      }
      log("move " + hex(u32_at(1968)) + " " + hex(u32_at(1972)) + " " + hex(u32_at(1976)));
    });
    fake_fn(CHANGE, [this] { log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3))); });
  }
  Events at_step(u32 address, u32 s) {
    events.clear();
    // Overwrites the step left by the previous call, so a loop has to read step_byte() after
    // at_step to see whether the routine moved on.
    set_step(s);
    step(address);
    return take();
  }
};

TEST_F(ResidentASets45Test, Set4SingleMotions) {
  for (auto [address, record] : {std::pair<u32, u32>{gt::resident_a_set4_play_30::address, 30u},
                                 std::pair<u32, u32>{gt::resident_a_set4_play_42::address, 42u}}) {
    SCOPED_TRACE(record);
    // Starts at 2 so that the 0 written by step 0 shows.
    put8(640, 2);
    EXPECT_EQ(at_step(address, 0), (Events{"motion " + str(record) + " 0 0", "begin"}));
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(step_byte(), 1u);
    playing(true);
    EXPECT_TRUE(at_step(address, 1).empty());
    playing(false);
    EXPECT_EQ(at_step(address, 1), (Events{"enter"}));
    EXPECT_TRUE(at_step(address, 2).empty());
  }
}

TEST_F(ResidentASets45Test, Set4Hops) {
  struct Hop {
    u32 address, take_off, landing, yaw, direction, turn;
  };
  // The first yaw is above 0xFFFF to show that the plain yaw is copied without a cut. The two 180
  // rows lie on either side of the wrap: 0x7000 gives 0xF000, and 0x9000 gives 0x1000.
  const Hop hops[] = {
      {gt::resident_a_set4_hop_back::address, 31, 32, 0x12345, 0x12345, 0},
      {gt::resident_a_set4_hop_turn_180::address, 33, 34, 0x7000, 0xF000, kit::neg(1365)},
      {gt::resident_a_set4_hop_turn_180::address, 33, 34, 0x9000, 0x1000, kit::neg(1365)},
      {gt::resident_a_set4_hop_turn_minus_90::address, 37, 38, 0x1000, 0xD000, kit::neg(682)},
      {gt::resident_a_set4_hop_turn_plus_90::address, 35, 36, 0xF000, 0x3000, 682},
  };
  for (const Hop& h : hops) {
    SCOPED_TRACE(h.take_off);
    SCOPED_TRACE(h.yaw);
    put32(500, h.yaw);
    put8(640, 0);
    // Leftover speeds from before the hop. Offset 576 must read 0 afterwards while the launch
    // values stand, which proves that the clear ran, and ran before the launch.
    for (u32 o = 576; o <= 604; o += 4) putf(o, 9.0f);
    EXPECT_EQ(at_step(h.address, 0), (Events{"motion " + str(h.take_off) + " 0 0", "clear", "begin"}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u32_at(1968), 0u);
    EXPECT_EQ(u32_at(1972), h.direction);
    EXPECT_EQ(u32_at(1976), 0u);
    EXPECT_EQ(f_at(580), 23.35f);
    EXPECT_EQ(f_at(584), -27.0f);
    EXPECT_EQ(f_at(596), -2.0f);
    EXPECT_EQ(f_at(576), 0.0f);
    // Until frame 10 nothing moves.
    reached = 0;
    putf(516, 0.0f);
    putf(520, 0.0f);
    putf(716, 0.0f);
    EXPECT_EQ(at_step(h.address, 1), (Events{"reached 10"}));
    EXPECT_EQ(u8_at(640), 0u);
    reached = 1;
    const std::string move = "move 0 " + hex(h.direction) + " 0";
    u32 moves = 0;
    // The cap of 40 ends the loop if the hop fails to land, and the count check then reports it.
    while (step_byte() == 1 && moves < 40) {
      at_step(h.address, 1);
      ++moves;
      if (step_byte() == 1) { EXPECT_EQ(u8_at(640), 2u) << moves; }  // in the air
    }
    EXPECT_EQ(moves, 25u);  // 8.4 above the ground after 24 moves, 16.25 below after 25
    EXPECT_EQ(f_at(520), -675.0f);
    EXPECT_NEAR(f_at(516), -16.25f, 1e-3);  // not set to the ground
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(step_byte(), 2u);
    // The landing: a turn a call until frame 26, then (0, 6) once the motion has ended.
    playing(true);
    reached = 0;
    Events want;
    // The hop back has no turn, so its landing does not ask about frame 26.
    if (h.turn) want.push_back("reached 26");
    EXPECT_EQ(at_step(h.address, 2), want);
    EXPECT_EQ(u32_at(500), kit::add(h.yaw, h.turn));
    reached = 1;
    // With the frame reached the yaw must keep the value from the one turning call above.
    at_step(h.address, 2);
    EXPECT_EQ(u32_at(500), kit::add(h.yaw, h.turn));
    playing(false);
    want.push_back("change 0 6 0");
    EXPECT_EQ(at_step(h.address, 2), want);
    EXPECT_EQ(step_byte(), 3u);
    EXPECT_TRUE(at_step(h.address, 3).empty());
  }
  // The turn is not wrapped.
  put32(500, 0x100);
  reached = 0;
  playing(true);
  at_step(gt::resident_a_set4_hop_turn_180::address, 2);
  // 256 - 1365 wraps to 0xFFFFFBAB; a cut to 16 bits would have stored 0xFBAB.
  EXPECT_EQ(u32_at(500), kit::sub(0x100, 1365));
  // The landing test is less-or-equal, after the move.
  set_step(1);
  reached = 1;
  putf(516, 0.0f);
  // Without speed or gravity the actor stays at height 0, equal to the ground, so a strict
  // less-than test would not land it.
  putf(580, 0.0f);
  putf(596, 0.0f);
  putf(716, 0.0f);
  at_step(gt::resident_a_set4_hop_back::address, 1);
  EXPECT_EQ(step_byte(), 2u);
}

TEST_F(ResidentASets45Test, TimedHoldsCountDownThenAskForTheirAction) {
  struct Member {
    u32 address;
    // The step in which the timer counts. The flagged hold waits for a frame first, so its
    // countdown sits in step 2.
    u32 count_step;
    const char* change;
  };
  logged(gt::kind_scaled_behaviour_call::address, "behaviour", {R_A0, R_A1});
  logged(gt::actor_set_byte_1522_to_5::address, "1522", {R_A0});
  const Member members[] = {
      {gt::resident_a_set4_rest_47::address, 1, "change 0 10 4"},
      {gt::resident_a_set4_flagged_30_then_47::address, 2, "change 0 15 4"},
      {gt::resident_a_set4_play_42_spawn::address, 1, "change 0 16 4"},
  };
  struct Count {
    u32 before, after;
    bool ran_out;
  };
  // The last two rows lie on either side of the bound: less 2, they are 0x7FFFFFFE, which goes on,
  // and 0x7FFFFFFF, which runs out.
  const Count counts[] = {{1, 0, true}, {0, 0xFFFFFFFF, true}, {0xFFFFFFFF, 0xFFFFFFFE, true},
                          {2, 1, false}, {0x80000000, 0x7FFFFFFF, false}, {0x80000001, 0x80000000, true}};
  for (const Member& m : members) {
    SCOPED_TRACE(m.change);
    for (const Count& c : counts) {
      SCOPED_TRACE(c.before);
      put32(1044, c.before);
      const Events got = at_step(m.address, m.count_step);
      EXPECT_EQ(u32_at(1044), c.after);
      EXPECT_EQ(step_byte(), c.ran_out ? m.count_step + 1 : m.count_step);
      bool changed = false;
      // The change is searched for among the events because two of the three holds log a further
      // call here.
      for (const auto& e : got) changed = changed || e == m.change;
      EXPECT_EQ(changed, c.ran_out);
    }
    // The final step asks again on every call while the actor core's flag is set.
    for (u32 flag : {0u, 1u}) {
      put8(1755, flag);
      const Events got = at_step(m.address, m.count_step + 1);
      bool changed = false;
      for (const auto& e : got) changed = changed || e == m.change;
      EXPECT_EQ(changed, flag == 1);
      EXPECT_EQ(step_byte(), m.count_step + 1);
    }
  }
  // A countdown of 2 runs out on its second call.
  put32(1044, 2);
  EXPECT_EQ(at_step(gt::resident_a_set4_play_42_spawn::address, 1), Events{});
  EXPECT_EQ(at_step(gt::resident_a_set4_play_42_spawn::address, 1), (Events{"change 0 16 4"}));
}

TEST_F(ResidentASets45Test, TimedHoldsStartAndSideWork) {
  logged(gt::kind_scaled_behaviour_call::address, "behaviour", {R_A0, R_A1});
  logged(gt::actor_set_byte_1522_to_5::address, "1522", {R_A0});
  logged(ge::actor_flags_set::address, "flags_set", {R_A0, R_A1});
  logged(ge::actor_flags_clear::address, "flags_clear", {R_A0, R_A1});
  logged(gs::spawn_class18::address, "class18", {R_A0, R_A1, R_A2, R_A3}, 0, {12, 13});
  put8(640, 2);
  EXPECT_EQ(at_step(gt::resident_a_set4_rest_47::address, 0),
            (Events{"motion 47 0 0", "begin", "behaviour 8c00000 2"}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u8_at(640), 0u);
  put32(1044, 5);
  EXPECT_EQ(at_step(gt::resident_a_set4_rest_47::address, 1), (Events{"behaviour 8c00000 2"}));
  // Step 7 matches none of the routine's tests, yet the behaviour call still runs.
  EXPECT_EQ(at_step(gt::resident_a_set4_rest_47::address, 7), (Events{"behaviour 8c00000 2"}));
  put8(640, 2);
  const u32 flagged = gt::resident_a_set4_flagged_30_then_47::address;
  EXPECT_EQ(at_step(flagged, 0), (Events{"1522 8c00000", "motion 30 0 0", "flags_set 8c00000 20000", "begin"}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u8_at(640), 0u);
  reached = 0;
  EXPECT_EQ(at_step(flagged, 1), (Events{"1522 8c00000", "reached 40"}));
  EXPECT_EQ(step_byte(), 1u);
  reached = 1;
  EXPECT_EQ(at_step(flagged, 1), (Events{"1522 8c00000", "reached 40", "motion 47 4 0", "flags_clear 8c00000 20000"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(at_step(flagged, 9), (Events{"1522 8c00000"}));
  put8(640, 2);
  // 0x00010005 shows that the high half is dropped, 0x0000FFFF that bit 15 is taken as the sign.
  for (auto [count, a3] : {std::pair{0x00010005u, "5"}, std::pair{0x0000FFFFu, "ffffffff"}}) {
    put32(1044, count);
    EXPECT_EQ(at_step(gt::resident_a_set4_play_42_spawn::address, 0),
              (Events{"motion 42 0 0", "begin", std::string("class18 8c00000 1 e ") + a3 + " f12=50 f13=1"}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), 0u);
  }
  EXPECT_TRUE(at_step(gt::resident_a_set4_play_42_spawn::address, 3).empty());
}

class ResidentAVanishTest : public ResidentASets45Test {
 protected:
  static constexpr u32 PLAY = 0x08D70000;
  void SetUp() override {
    ResidentASets45Test::SetUp();
    // The routines load the play state through this address; the record fakes check that the same
    // value arrives in a0.
    psp_store_u32(0x08A62C7C, PLAY);
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      // s0 must already point at the actor's own block, 1936 bytes in, when the first call is
      // made.
      EXPECT_EQ(reg(R_S0), ACTOR + 1936);
      log("status");
    });
    for (auto [address, name] : {std::pair<u32, const char*>{ge::record_sequence_step::address, "sequence"},
                                 std::pair<u32, const char*>{ge::record_kind_mode_check::address, "mode_check"}}) {
      const std::string n = name;
      fake_fn(address, [this, n] {
        EXPECT_EQ(reg(R_A0), PLAY);
        EXPECT_EQ(reg(R_A1), ACTOR);
        log(n);
        // Both record fakes return it, though step 0 makes no use of the sequence call's result.
        reg(R_V0) = mode_check;
      });
    }
    track(gt::actor_create_linked_object::address, "create");
    track(gt::actor_update_linked_object::address, "update");
    track(gt::actor_release_linked_object::address, "release");
  }
  // The routines jump through this guest table, so it has to be filled before a step below 7 is
  // run.
  void tables(u32 table, const u32 (&blocks)[7]) {
    for (u32 i = 0; i < 7; ++i) psp_store_u32(table + 4 * i, blocks[i]);
  }
};

struct Vanish {
  u32 address, table;
  u32 blocks[7];
  u32 take_off, landing, yaw, direction;
};
// The blocks repeat the B0 to B6 addresses given to the macro, in step order; a wrong one would
// send the jump to another step.
const Vanish VANISHES[] = {
    {gt::resident_a_set5_vanish_hop_back::address, 0x09C0E380,
     {0x09b1a4a0, 0x09b1a514, 0x09b1a564, 0x09b1a5a8, 0x09b1a5f0, 0x09b1a640, 0x09b1a718}, 31, 32, 0x11000, 0x11000},
    {gt::resident_a_set5_vanish_hop_180::address, 0x09C0E3A0,
     {0x09b1a7b0, 0x09b1a830, 0x09b1a880, 0x09b1a8c4, 0x09b1a90c, 0x09b1a95c, 0x09b1aa34}, 33, 34, 0x9000, 0x1000},
    {gt::resident_a_set5_vanish_hop_minus_90::address, 0x09C0E3C0,
     {0x09b1aac8, 0x09b1ab44, 0x09b1ab94, 0x09b1abd8, 0x09b1ac20, 0x09b1ac70, 0x09b1ad48}, 37, 38, 0x1000, 0xD000},
    {gt::resident_a_set5_vanish_hop_plus_90::address, 0x09C0E3E0,
     {0x09b1ade0, 0x09b1ae5c, 0x09b1aeac, 0x09b1aef0, 0x09b1af38, 0x09b1af88, 0x09b1b060}, 35, 36, 0xF000, 0x13000 & 0xFFFF},
};

TEST_F(ResidentAVanishTest, VanishingHopsRunTheirSevenSteps) {
  for (const Vanish& v : VANISHES) {
    SCOPED_TRACE(v.take_off);
    tables(v.table, v.blocks);
    put32(500, v.yaw);
    put8(2038, 0);
    // There is no begin event: unlike set 4's hops, this take-off does not call
    // actor_begin_action.
    EXPECT_EQ(at_step(v.address, 0),
              (Events{"status", "sequence", "motion " + str(v.take_off) + " 0 0", "clear"}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(2038), 1u);
    EXPECT_EQ(u8_at(640), 2u);
    EXPECT_EQ(u32_at(1972), v.direction);
    EXPECT_EQ(f_at(580), 23.35f);
    // In the air from the next call: lands on the 25th move on flat ground.
    putf(516, 0.0f);
    putf(520, 0.0f);
    putf(716, 0.0f);
    u32 moves = 0;
    while (step_byte() == 1 && moves < 40) {
      at_step(v.address, 1);
      ++moves;
    }
    EXPECT_EQ(moves, 25u);
    EXPECT_EQ(f_at(520), -675.0f);
    EXPECT_EQ(u8_at(640), 0u);
    // Landed: motion 46 once the landing has played, bit 0 of +1040 cleared.
    playing(true);
    EXPECT_EQ(at_step(v.address, 2), (Events{"status"}));
    playing(false);
    put32(1040, 0xF);
    EXPECT_EQ(at_step(v.address, 2), (Events{"status", "motion 46 0 0"}));
    EXPECT_EQ(u32_at(1040), 0xEu);
    EXPECT_EQ(step_byte(), 3u);
    EXPECT_EQ(at_step(v.address, 3), (Events{"status", "motion 41 0 0", "create"}));
    EXPECT_EQ(u32_at(1044), 1800u);
    EXPECT_EQ(step_byte(), 4u);
    // The countdown pauses while the record says no.
    mode_check = 0x100;
    EXPECT_EQ(at_step(v.address, 4), (Events{"status", "update", "mode_check"}));
    EXPECT_EQ(u32_at(1044), 1800u);
    mode_check = 1;
    put32(1044, 2);
    EXPECT_EQ(at_step(v.address, 4), (Events{"status", "update", "mode_check"}));
    EXPECT_EQ(at_step(v.address, 4), (Events{"status", "update", "mode_check", "release"}));
    EXPECT_EQ(u32_at(1044), 0u);
    EXPECT_EQ(step_byte(), 5u);
    // The fade: 255, 250, ... 0 on the 51st call.
    put8(560, 255);
    // Bit 0x8000 together with a neighbour, so that clearing more than the one bit would show.
    put32(1592, 0x18000);
    u32 fades = 0;
    while (step_byte() == 5 && fades < 60) {
      at_step(v.address, 5);
      ++fades;
    }
    EXPECT_EQ(fades, 51u);
    EXPECT_EQ(u8_at(560), 0u);
    EXPECT_EQ(u32_at(1592), 0x10000u);
    put8(1755, 0);
    EXPECT_EQ(at_step(v.address, 6), (Events{"status"}));
    EXPECT_EQ(step_byte(), 6u);
    put8(1755, 1);
    EXPECT_EQ(at_step(v.address, 6), (Events{"status", "change 5 4 4"}));
    EXPECT_EQ(step_byte(), 7u);
    EXPECT_EQ(at_step(v.address, 7), (Events{"status"}));
    // Like step 7, 0xFF lies past the table, so the status call is all that happens.
    EXPECT_EQ(at_step(v.address, 0xFF), (Events{"status"}));
  }
}

TEST_F(ResidentAVanishTest, FadeSteps) {
  const Vanish& v = VANISHES[0];
  tables(v.table, v.blocks);
  struct Case {
    u32 from, to, step_after;
  };
  // Level less 4.25, truncated toward zero and stored as a byte: 4 gives -0.25 and so 0; 3 gives
  // -1.25, then -1, stored as 255; 0 gives -4, stored as 252. A stored 0 is what ends the step, so
  // the 3 and 0 cases stay in step 5.
  for (const Case c : {Case{4, 0, 6}, Case{3, 255, 5}, Case{0, 252, 5}, Case{250, 245, 5}, Case{5, 0, 6}}) {
    SCOPED_TRACE(c.from);
    put8(560, c.from);
    at_step(v.address, 5);
    EXPECT_EQ(u8_at(560), c.to);
    EXPECT_EQ(step_byte(), c.step_after);
  }
  // A hop that starts far below the ground lands on its first step-1 call.
  putf(516, -30.0f);
  putf(716, 0.0f);
  putf(580, 23.35f);
  putf(596, -2.0f);
  at_step(v.address, 1);
  EXPECT_EQ(step_byte(), 2u);
}

}  // namespace
