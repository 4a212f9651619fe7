// Action 149, the paired appearance, one frame at a time through its frame routine with the two
// roles' step tables in the lobby data naming the step routines.
#include "game/lobby_task/lobby_characters/char_test_fixture.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_char_list.h"

namespace {

namespace lt = game::lobby_task;

// Runs the frame routine of action 149 for one character at a time, as role A or role B, with the
// partner reduced to a record whose step byte shows whether the turn was handed over. SetUp fills
// both step tables and hooks the outside calls, which log their arguments and check those that
// stay the same. Two members steer the hooks: partner is what the list lookup returns, and
// frame_passed is the answer of the animation frame test. A test picks role, step and height,
// calls update() and compares the log, both steps and the floor height.
class Act149Test : public CharTest {
 protected:
  static constexpr u32 PARTNER = 0x08C10000;
  static constexpr u32 LIST = 0x08A30000;
  static constexpr u32 AREA = 0x08A40000;
  static constexpr u32 BURST_SCALE = 0x3FC00000;  // 1.5

  void SetUp() override {
    CharTest::SetUp();
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, LIST);
    psp_store_u32(AREA_MANAGER_PTR, AREA);
    psp_store_u32(ACT149_BURST_SCALE, BURST_SCALE);
    // Waiting steps point straight at the tail, so they do no work and cannot advance themselves;
    // only the other role's hand-over moves them on.
    const u32 tail = lt::lobby_act149_tail::address;
    // The two tables interlock. Role A at step 1 drops to 2 and moves B from 1 to 2; B appears,
    // drops from 3 to 4 and moves A from 2 to 3. The same exchange repeats from A's step 4 and B's
    // step 5, so adding or removing an entry in one table breaks the pairing with the other.
    table(ACT149_A_STEPS, {lt::lobby_act149_a_begin::address, lt::lobby_act149_a_vanish::address, tail,
                           lt::lobby_act149_a_appear::address, lt::lobby_act149_a_vanish::address, tail,
                           lt::lobby_act149_a_appear::address, lt::lobby_act149_a_vanish::address, tail});
    table(ACT149_B_STEPS, {lt::lobby_act149_b_begin::address, tail, lt::lobby_act149_b_appear::address,
                           lt::lobby_act149_b_vanish::address, tail, lt::lobby_act149_b_appear::address,
                           lt::lobby_act149_b_vanish::address, tail, lt::lobby_act149_b_appear::address,
                           lt::lobby_act149_b_cue_1090::address, lt::lobby_act149_b_wait_end::address, tail});
    logged_line(lt::lobby_char_at::address, "partner", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LIST);
      reg(R_V0) = partner;
    });
    logged_line(lt::lobby_char_area13_flags_clear::address, "area13", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(lt::lobby_set_layer_motion_always::address, "force", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(game::eboot::animation_frame_window_test::address, "frame", [](const guest_call& c) {
      return c.name + " " + n(static_cast<u32>(c.f[0]));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = frame_passed;
    });
    logged_line(game::eboot::model_joint_position_get::address, "joint", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_A2), 2u);
      // Kept so that the burst hook can check that it is given this same vector, filled with the
      // values stored below.
      joint_at = reg(R_A1);
      EXPECT_EQ(joint_at, entry_sp - 32);  // the vector at the bottom of the frame routine's frame
      psp_store_float(joint_at, 10.0f);
      psp_store_float(joint_at + 4, 20.0f);
      psp_store_float(joint_at + 8, 30.0f);
    });
    logged_line(game::game_sub::spawn_class0e_at_position::address, "burst", {}, [this] {
      EXPECT_EQ(reg(R_A0), joint_at);
      EXPECT_EQ(psp_load_float(reg(R_A0) + 4), 20.0f);
      EXPECT_EQ(reg(R_A1), 13u);
      EXPECT_EQ(guest_regs.f[12], 1.5f);
    });
    // Only the second and fourth arguments differ between the records, so they alone are logged;
    // "area 2 3" is argument 2 with record number 3. The hook checks the rest.
    logged_line(game::eboot::area_create_actor_linked_model::address, "area", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), AREA);
      EXPECT_EQ(reg(R_A2), CHAR);
      EXPECT_EQ(reg(R_T0), 8u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), 0u);
    });
    layer0_running(true);
  }
  Lines update() {
    // Taken before the routine opens its frame, because the joint hook expects the vector exactly
    // 32 bytes below this value.
    entry_sp = reg(R_SP);
    return frame(lt::lobby_act149_update::address);
  }
  // Any list index other than 0 selects role B; a test that does not call this runs as role A.
  void role_b() { psp_store_u8(CHAR + LOBBY_CHARACTER_LIST_INDEX, 1); }
  f32 y() const { return psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4); }
  void set_y(f32 v) { psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4, v); }
  f32 floor() const { return psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT); }
  u32 partner_step() const { return psp_load_u8(PARTNER + LOBBY_CHARACTER_ACTION_STEP); }

  u32 partner = PARTNER;
  u32 frame_passed = 0;
  u32 joint_at = 0;
  u32 entry_sp = 0;
};

TEST_F(Act149Test, RoleAStartsWithMotion1050) {
  set_y(5.0f);
  EXPECT_EQ(update(), (Lines{"partner 1", "area13", "motion 1050 1 0 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(floor(), 5.0f);
}

TEST_F(Act149Test, RoleAVanishesAtFrame196AndHandsTheTurnOver) {
  for (const u32 at : {1u, 4u, 7u}) {
    set_step(at);
    set_y(5.0f);
    // The hand-over adds one to whatever step the partner holds, without checking it, so any
    // starting value serves here.
    psp_store_u8(PARTNER + LOBBY_CHARACTER_ACTION_STEP, at);
    frame_passed = 0;
    EXPECT_EQ(update(), (Lines{"partner 1", "frame 196"})) << at;
    EXPECT_EQ(step(), at);
    EXPECT_EQ(floor(), 5.0f);
    frame_passed = 1;
    EXPECT_EQ(update(), (Lines{"partner 1", "frame 196"}));
    EXPECT_EQ(step(), at + 1);
    EXPECT_EQ(partner_step(), at + 1);
    EXPECT_EQ(y(), -495.0f);
    EXPECT_EQ(floor(), -495.0f);  // the drop's frame already has the new floor
  }
}

TEST_F(Act149Test, RoleAAppearsWithItsMotionRestartedFrom194) {
  for (const u32 at : {3u, 6u}) {
    set_step(at);
    set_y(-495.0f);
    EXPECT_EQ(update(), (Lines{"partner 1", "force 1050 0 194 0"}));
    EXPECT_EQ(y(), 5.0f);
    EXPECT_EQ(floor(), 5.0f);
    EXPECT_EQ(step(), at + 1);
  }
}

TEST_F(Act149Test, WaitingAndFinishedStepsOnlyFollowTheHeight) {
  // Steps 2, 5 and 8 lead to the tail, while 9 and 200 lie past the nine entries and must not be
  // looked up. The partner is still fetched each time, as that comes before the step is read.
  for (const u32 at : {2u, 5u, 8u, 9u, 200u}) {
    set_step(at);
    set_y(-3.0f);
    EXPECT_EQ(update(), Lines{"partner 1"}) << at;
    EXPECT_EQ(step(), at);
    EXPECT_EQ(floor(), -3.0f);
  }
  role_b();
  for (const u32 at : {1u, 4u, 7u, 11u, 12u, 255u}) {
    set_step(at);
    set_y(4.0f);
    EXPECT_EQ(update(), Lines{"partner 0"}) << at;
    EXPECT_EQ(step(), at);
    EXPECT_EQ(floor(), 4.0f);
  }
}

TEST_F(Act149Test, RoleBStartsOutOfSight) {
  role_b();
  set_y(1.0f);
  EXPECT_EQ(update(), (Lines{"partner 0", "area13"}));
  EXPECT_EQ(y(), -499.0f);
  EXPECT_EQ(floor(), -499.0f);
  EXPECT_EQ(step(), 1u);
}

TEST_F(Act149Test, RoleBAppearsWithItsBurst) {
  role_b();
  // The records depend on the step: 2 and 5 take number 9, and the last appearance, step 8, takes
  // 28 and 60 instead. The joint and the burst come before the rise, which the order of the log
  // pins down against the motion call.
  for (const auto& [at, records] : {std::pair{2u, Lines{"area 2 3", "area 0 9"}}, {5u, Lines{"area 2 3", "area 0 9"}},
                                    {8u, Lines{"area 2 3", "area 0 28", "area 1 60"}}}) {
    set_step(at);
    set_y(-499.0f);
    Lines expected{"partner 0", "joint", "burst"};
    expected.insert(expected.end(), records.begin(), records.end());
    expected.push_back("force 1035 0 10 0");
    EXPECT_EQ(update(), expected) << at;
    EXPECT_EQ(y(), 1.0f);
    EXPECT_EQ(floor(), 1.0f);
    EXPECT_EQ(step(), at + 1);
  }
}

TEST_F(Act149Test, RoleBVanishesAtFrame28) {
  role_b();
  for (const u32 at : {3u, 6u}) {
    set_step(at);
    set_y(1.0f);
    // Role A waits at step 2 for B's first drop, so the hand-over takes it to 3, its appear step.
    psp_store_u8(PARTNER + LOBBY_CHARACTER_ACTION_STEP, 2);
    frame_passed = 0;
    EXPECT_EQ(update(), (Lines{"partner 0", "frame 28"}));
    EXPECT_EQ(step(), at);
    frame_passed = 1;
    update();
    EXPECT_EQ(step(), at + 1);
    EXPECT_EQ(partner_step(), 3u);
    EXPECT_EQ(y(), -499.0f);
    EXPECT_EQ(floor(), -499.0f);
  }
}

TEST_F(Act149Test, RoleBClosesWithMotion1090AndWaitsForItsEnd) {
  role_b();
  set_step(9);
  // Role A ends its last turn at step 8. The release moves it to 9, past its table, where it only
  // follows its height.
  psp_store_u8(PARTNER + LOBBY_CHARACTER_ACTION_STEP, 8);
  EXPECT_EQ(update(), (Lines{"partner 0", "frame 72"}));
  frame_passed = 1;
  EXPECT_EQ(update(), (Lines{"partner 0", "frame 72", "motion 1090 4 12 0"}));
  EXPECT_EQ(partner_step(), 9u);
  EXPECT_EQ(step(), 10u);
  // Step 10 no longer asks for a frame; it waits for the layer to stop, then stores the step read
  // at dispatch plus one, 10 + 1 = 11, where role B rests.
  EXPECT_EQ(update(), Lines{"partner 0"});
  EXPECT_EQ(step(), 10u);
  layer0_running(false);
  EXPECT_EQ(update(), Lines{"partner 0"});
  EXPECT_EQ(step(), 11u);
  EXPECT_EQ(update(), Lines{"partner 0"});
  EXPECT_EQ(step(), 11u);
}

TEST_F(Act149Test, AnEmptyPartnerSlotLeavesTheOwnWorkGoingOn) {
  // An empty slot gives a null partner: the hand-over is skipped, but the character still drops
  // and advances.
  partner = 0;
  set_step(1);
  set_y(0.0f);
  frame_passed = 1;
  update();
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(y(), -500.0f);
  role_b();
  // Steps 3 and 9 reach role B's two hand-overs, the drop and the closing cue; frame_passed is
  // still 1 from above.
  for (const u32 at : {3u, 9u}) {
    set_step(at);
    update();
    EXPECT_EQ(step(), at + 1);
  }
}

}  // namespace
