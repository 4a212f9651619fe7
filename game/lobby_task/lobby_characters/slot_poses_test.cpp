// Action 151, the slot poses: the row, the speed-up with its effects, and each slot's pose.
#include <deque>

#include "game/lobby_task/lobby_characters/char_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace lt = game::lobby_task;
namespace gs = game::game_sub;

// Runs the slot pose action against faked callees, so each expected Lines value is the exact list
// and order of calls made in one frame. The fakes check the fixed arguments themselves and log the
// ones that vary, while their answers come from the fields at the end of the class. The tests then
// read position, heading, step and counters back from guest memory.
class SlotPosesTest : public CharTest {
 protected:
  static constexpr u32 ROSTER = 0x08A60000;
  static constexpr u32 SOUNDS = 0x08A50000;

  void SetUp() override {
    CharTest::SetUp();
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ROSTER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // The action asks for the mark only while the speed is exactly 1.0, so every test starts from
    // that value.
    psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, 1.0f);
    // Logged as a question because the absence of this line matters too: it shows that the roster
    // was not consulted at all.
    logged_line(gs::roster_slot_mark_get::address, "mark?", {}, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      EXPECT_EQ(reg(R_A1), slot);
      reg(R_V0) = mark;
    });
    logged_line(gs::managed_object_spawn_class_a_timed::address, "class13", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(gs::spawn_class0d_at_entity::address, "class0d", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(guest_regs.f[12], 0.4f);
    });
    // The count is appended at the moment of the spawn, which shows that the effect is tested
    // before the count is advanced in the same call.
    logged_line(gs::spawn_class0e_at_entity::address, "class0e", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_A2), CHAR + LOBBY_CHARACTER_POSITION);
      EXPECT_EQ(guest_regs.f[12], 3.0f);
      note(" " + n(reg(R_A1)) + " at " + n(countdown()));
    });
    logged_line(gs::roster_slot_shown_set::address, "shown", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
    });
    // Answers come off the queue in order. A test that reaches slot 4's choice of motion must
    // queue two draws for each choice, since front() on an empty deque is undefined.
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draws.front();
      draws.pop_front();
    });
    // The frame tested, 230, is fixed here, and the answer is whatever the test puts in reached.
    fake_fn(game::eboot::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 230.0f);
      reg(R_V0) = reached;
    });
    logged_line(lt::lobby_set_layer_motion_always::address, "force", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(game::eboot::sound_effect_request_at::address, "sound", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 10u);
      EXPECT_EQ(reg(R_T1), slot);
      EXPECT_EQ(reg(R_T2), CHAR + LOBBY_CHARACTER_POSITION);
      EXPECT_EQ(reg(R_T3), 2u);
      // Eight arguments travel in registers, so the remaining three are read as words at sp+0,
      // sp+4 and sp+8.
      for (u32 i = 0; i < 12; i += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + i), 0u);
    });
    logged_line(game::eboot::sound_effect_request_at_b::address, "sound loop", {}, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 10u);
      EXPECT_EQ(reg(R_T0), slot);
      EXPECT_EQ(reg(R_T1), CHAR + LOBBY_CHARACTER_POSITION);
      EXPECT_EQ(reg(R_T2), 2u);
      EXPECT_EQ(reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
    // The default scene is slot 0, raised, with its layer 0 motion still playing. Tests change
    // only what they need.
    layer0_running(true);
    raise(true);
  }
  // Also raises the new slot, so a test that wants the row must call raise(false) afterwards. The
  // previous slot's state is left as it was.
  void set_slot(u32 s) {
    slot = s;
    psp_store_u16(CHAR + LOBBY_CHARACTER_RECORD, s);
    raise(true);
  }
  void slot_state(u32 s, u32 state) {
    psp_store_u8(GAME_STATE + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * s + ROSTER_RECORD_STATE, state);
  }
  // State 3 is the only value used here for raised; 1 serves as an example of any other state.
  void raise(bool on) { slot_state(slot, on ? 3 : 1); }
  Lines act() { return frame(lt::lobby_slot_pose_action::address); }
  f32 speed() const { return psp_load_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED); }
  f32 pos(u32 i) const { return psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i); }
  // The byte's meaning depends on the slot: slot 2 keeps whether slot 1 was raised, slot 4 keeps
  // its second draw modulo 3.
  u32 marker() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2); }
  void set_code(u32 code) { psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, code); }

  u32 slot = 0;
  u32 mark = 0;
  u32 reached = 0;
  std::deque<u32> draws;
};

TEST_F(SlotPosesTest, AnUnraisedSlotStandsInTheRowAndNeverSpeedsUp) {
  for (const u32 s : {0u, 3u, 4u}) {
    set_slot(s);
    raise(false);
    // The mark is set on purpose: an unraised slot must neither ask for it nor change speed, even
    // when it would be granted.
    mark = 1;
    set_step(0);
    psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 7);
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4, 9.0f);
    EXPECT_EQ(act(), Lines{"motion 1093 1 0 0"}) << s;
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
    // The row is spaced 65 apart along x, so slot 3 stands at 4900 + 195 = 5095 and slot 4 at
    // 5160.
    EXPECT_EQ(pos(0), 4900.0f + 65.0f * s);
    EXPECT_EQ(pos(1), 0.0f);
    EXPECT_EQ(pos(2), 5025.0f);
    EXPECT_EQ(yaw(), 0x8000u);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(act(), Lines{});
    EXPECT_EQ(speed(), 1.0f);
  }
}

TEST_F(SlotPosesTest, TheMarkDoublesTheSpeedAndStartsTheEffects) {
  set_slot(0);
  set_step(1);
  // A leftover count that must survive an unmarked call but be reset when the effects start. The
  // later value of 1 is that reset to 0 plus one count.
  set_countdown(77);
  EXPECT_EQ(act(), Lines{"mark?"});
  EXPECT_EQ(speed(), 1.0f);
  mark = 1;
  EXPECT_EQ(act(), (Lines{"mark?", "class13 10 2", "class0d 2 35 0 0"}));
  EXPECT_EQ(speed(), 2.0f);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3), 1u);
  EXPECT_EQ(countdown(), 1);  // counted in the same call
  EXPECT_EQ(act(), Lines{});  // at 2.0 the mark is not asked again
  EXPECT_EQ(countdown(), 2);
}

TEST_F(SlotPosesTest, AMarkOtherThanOneOrASpeedNotOneStartsNothing) {
  set_slot(0);
  set_step(1);
  // Only a mark of exactly 1 counts, so 2 is asked about and then ignored.
  mark = 2;
  EXPECT_EQ(act(), Lines{"mark?"});
  mark = 1;
  psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, 2.0f);
  set_countdown(5);
  EXPECT_EQ(act(), Lines{});
  // With the effects flag still 0 the count stands still, even at double speed.
  EXPECT_EQ(countdown(), 5);
}

TEST_F(SlotPosesTest, AMarkWithEffectsRunningOnlySpeedsUp) {
  set_slot(0);
  set_step(1);
  mark = 1;
  // With the flag already set, the mark doubles the speed without spawning the starting effects
  // again or resetting the count, which simply goes from 7 to 8.
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 1);
  set_countdown(7);
  EXPECT_EQ(act(), Lines{"mark?"});
  EXPECT_EQ(speed(), 2.0f);
  EXPECT_EQ(countdown(), 8);
}

TEST_F(SlotPosesTest, PeriodicEffectsPastTheThreshold) {
  set_slot(0);
  set_step(1);
  psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, 2.0f);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 1);
  psp_store_u32(SLOT_EFFECT_THRESHOLD, 100);
  set_countdown(99);
  Lines all;
  // The 43 calls see counts 99 to 141. The effect comes at multiples of 20 strictly above the
  // threshold, so 100 itself gives nothing while 120 and 140 do.
  for (int i = 0; i < 43; ++i) {
    const Lines one = act();
    all.insert(all.end(), one.begin(), one.end());
  }
  EXPECT_EQ(all, (Lines{"class0e 15 at 120", "class0e 15 at 140"}));
  // a negative threshold lets the count's 0 through
  psp_store_u32(SLOT_EFFECT_THRESHOLD, static_cast<u32>(-1));
  set_countdown(0);
  EXPECT_EQ(act(), Lines{"class0e 15 at 0"});
  // -20 is a multiple of 20 but lies below -1, so silence here shows that the comparison is
  // signed. Read as unsigned, the count would still be lower, but 0 would have failed above.
  set_countdown(static_cast<u32>(-20));
  EXPECT_EQ(act(), Lines{});
}

TEST_F(SlotPosesTest, SlotZeroAndTwoPoses) {
  set_slot(0);
  // Non-zero values are planted first so that the zeros read afterwards prove that the pose wrote
  // them.
  psp_store_u16(CHAR + LOBBY_CHARACTER_RELEASE_VALUE, 9);
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 5);
  EXPECT_EQ(act(), (Lines{"mark?", "motion 1068 1 0 0"}));
  EXPECT_EQ(pos(0), 4875.0f);
  EXPECT_EQ(pos(1), 62.0f);
  EXPECT_EQ(pos(2), 4835.0f);
  EXPECT_EQ(yaw(), 0u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_VARIANT_SWITCH), 2u);
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_RELEASE_VALUE), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(act(), Lines{"mark?"});
  // Slot 2 looks at slot 1 when it is placed. If slot 1 is raised (3), the marker is 1 and the
  // step goes to 1; otherwise the marker is 0 and the step skips to 2.
  for (const auto& [partner_state, marked, next] : {std::tuple{3u, 1u, 1u}, {2u, 0u, 2u}}) {
    set_slot(2);
    raise(true);
    slot_state(1, partner_state);
    set_step(0);
    EXPECT_EQ(act(), (Lines{"mark?", "motion 1086 1 0 0"}));
    EXPECT_EQ(pos(0), 5053.0f);
    EXPECT_EQ(pos(1), 50.0f);
    EXPECT_EQ(marker(), marked);
    EXPECT_EQ(step(), next);
  }
}

TEST_F(SlotPosesTest, SlotTwoReforcesItsMotionAtFrame230) {
  set_slot(2);
  set_step(1);
  reached = 0;
  EXPECT_EQ(act(), Lines{"mark?"});
  reached = 1;
  EXPECT_EQ(act(), (Lines{"mark?", "force 1086 10 0"}));
  // Forcing the motion does not advance the step, so the frame test goes on in later calls.
  EXPECT_EQ(step(), 1u);
  // Step 2 is the state without a raised slot 1. The frame test would still answer yes, yet
  // nothing is forced.
  set_step(2);
  EXPECT_EQ(act(), Lines{"mark?"});
}

TEST_F(SlotPosesTest, SlotOneAlternatesItsMotionsWithItsSound) {
  set_slot(1);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 5);
  EXPECT_EQ(act(), (Lines{"mark?", "sound 46", "motion 1087 1 0 0"}));
  EXPECT_EQ(yaw(), 0u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_VARIANT_SWITCH), 2u);
  // Slot 1 sets the override to 2, where the other slots checked here clear it to 0.
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 2u);
  EXPECT_EQ(pos(0), 4960.0f);
  EXPECT_EQ(pos(2), 4863.0f);
  // The looped sound is requested again on every call after the first, whether or not the motion
  // has ended.
  EXPECT_EQ(act(), (Lines{"mark?", "sound loop"}));
  layer0_running(false);
  // The next motion is chosen from the code of the one that ended: 1087 leads to 1088, and 1088
  // back to 1087.
  set_code(1087);
  EXPECT_EQ(act(), (Lines{"mark?", "sound loop", "motion 1088 4 0 0"}));
  set_code(1088);
  EXPECT_EQ(act(), (Lines{"mark?", "sound loop", "motion 1087 4 0 0"}));
}

TEST_F(SlotPosesTest, SlotThreeFacesAlmostAQuarterAndClearsItsPlacedMark) {
  set_slot(3);
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 7);
  EXPECT_EQ(act(), (Lines{"mark?", "sound 36", "motion 1089 1 0 0", "shown 3 0"}));
  // A full turn is 0x10000, so 0xC001 is 0x3FFF short of it, one unit less than a quarter turn of
  // 0x4000.
  EXPECT_EQ(yaw(), 0xC001u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
  EXPECT_EQ(pos(0), 5246.0f);
  EXPECT_EQ(pos(1), 90.0f);
  EXPECT_EQ(pos(2), 4893.0f);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(act(), (Lines{"mark?", "sound loop"}));
}

TEST_F(SlotPosesTest, SlotFourNeverRepeatsTheIdleThatEnded) {
  set_slot(4);
  draws = {5, 7};  // 1018 + 5 mod 3, then the marker 7 mod 3
  EXPECT_EQ(act(), (Lines{"mark?", "motion 1020 1 0 0"}));
  EXPECT_EQ(marker(), 1u);
  EXPECT_EQ(pos(0), 5372.0f);
  EXPECT_EQ(pos(2), 5302.0f);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(act(), Lines{"mark?"});
  layer0_running(false);
  // The ended motion is left out and the draw's parity picks between the other two, even for the
  // lower. After 1019, a draw of 3 gives 1020; after 1020, a draw of 2 gives 1018. The last case
  // covers a code outside the three.
  for (const auto& [current, draw, next] :
       {std::tuple{1018u, 0u, 1019u}, {1018u, 1u, 1020u}, {1019u, 0u, 1018u}, {1019u, 3u, 1020u},
        {1020u, 2u, 1018u}, {1020u, 0xFFFFu, 1019u}, {1001u, 1u, 1019u}}) {
    set_code(current);
    draws = {draw, 0xFFFF};
    EXPECT_EQ(act(), (Lines{"mark?", "motion " + std::to_string(next) + " 1 0 0"})) << current << " " << draw;
    EXPECT_EQ(marker(), 0u);  // 65535 mod 3
  }
}

// Slot 4's routine on its own: its place, and both of its paths leave through its shared return.
TEST_F(SlotPosesTest, SlotFourOnItsOwnPlacesItselfAndReturnsThroughItsFrame) {
  set_slot(4);
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 5);
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4, 9.0f);
  draws = {5, 7};
  // No mark line appears because the query belongs to the action around this routine.
  EXPECT_EQ(frame(lt::lobby_slot_pose_4::address), (Lines{"motion 1020 1 0 0"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
  EXPECT_EQ(yaw(), 0u);
  EXPECT_EQ(pos(1), 0.0f);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_VARIANT_SWITCH), 2u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(frame(lt::lobby_slot_pose_4::address), Lines{});
  layer0_running(false);
  set_code(1018);
  draws = {0, 0xFFFF};
  EXPECT_EQ(frame(lt::lobby_slot_pose_4::address), (Lines{"motion 1019 1 0 0"}));
  EXPECT_EQ(marker(), 0u);
}

// The slot routines and the row are routines of their own, entered with the character in a0.
TEST_F(SlotPosesTest, TheSlotRoutinesAndTheRowRunOnTheirOwn) {
  // Slot 0 is raised throughout, yet the row routine still starts 1093: the choice between row and
  // pose is made by the action, not by these routines.
  for (const auto& [address, line] : {std::pair{static_cast<u32>(lt::lobby_slot_pose_0::address), "motion 1068 1 0 0"},
                                      {static_cast<u32>(lt::lobby_slot_pose_row::address), "motion 1093 1 0 0"}}) {
    set_step(0);
    EXPECT_EQ(frame(address), Lines{line});
    EXPECT_EQ(step(), 1u);
  }
}

}  // namespace
