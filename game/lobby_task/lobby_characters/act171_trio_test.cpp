/*
 * Runs lobby_act171_update against faked callees and compares the lines those fakes log with the
 * calls expected, in order. The character under test is CHAR throughout; its list index byte picks
 * which of the three parts it plays, and the lobby_char_at fake supplies its neighbours. Step
 * routines are reached through the real dispatch, with run_step planting the wanted address in the
 * guest table first. Flags, position, floor height and countdown carry over between calls within a
 * test, so the order of calls matters.
 */
#include "game/lobby_task/lobby_characters/route_test_fixture.h"

#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 CHARACTERS = 0x08B80000;
constexpr u32 SECOND = 0x08B90000;  // the character at list index 1
constexpr u32 THIRD = 0x08BA0000;   // the character at list index 2
constexpr u32 ROSTER = 0x08BB0000;
constexpr u32 AREA_MANAGER = 0x08BC0000;

}  // namespace

class Act171Test : public RouteActionTest {
 protected:
  void SetUp() override {
    RouteActionTest::SetUp();
    // Each global gets a different address, so a fake that checks its first argument also proves
    // which pointer the routine loaded.
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARACTERS);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ROSTER);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    // Any index other than 1 or 2 gives 0, as an empty place does. The members are read at call
    // time, so a test can empty a place midway by setting second or third to 0.
    fake_fn(lt::lobby_char_at::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTERS);
      reg(R_V0) = reg(R_A1) == 1 ? second : reg(R_A1) == 2 ? third : 0;
    });
    // The frame number is logged whether or not it counts as crossed. A number left in frames
    // reads as crossed on every call until the set is replaced, so tests reassign it between
    // steps.
    logged_line(ge::animation_frame_window_test::address, "frame", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      const int f = static_cast<int>(guest_regs.f[12]);
      note(" " + std::to_string(f));
      reg(R_V0) = frames.count(f) ? 1 : 0;
    });
    logged_line(gs::gs_lobby_done_count_inc::address, "done", {}, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
    });
    logged_line(lt::lobby_set_layer_motion_force::address, "force", {}, [this] {
      note(" " + who(reg(R_A0)) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    // Only the two arguments that differ between records are logged; the constant ones are checked
    // in the body below.
    logged_line(ge::area_rec_create_g::address, "area", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), AREA_MANAGER);
      EXPECT_EQ(reg(R_A2), CHAR);
      EXPECT_EQ(reg(R_T0), 8u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), 0u);
    });
    fake_fn(ge::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_A2), 2u);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 16);  // the frame's vector: the caller's frame, above this call
      // Distinct components and the saved address let the object fake check that the same vector
      // arrives with its contents intact: offset 4 must read 2.0.
      put(reg(R_A1), 1, 2, 3);
      vector = reg(R_A1);
    });
    logged_line(gs::spawn_class0e_at_position::address, "object", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), vector);
      EXPECT_EQ(psp_load_float(reg(R_A0) + 4), 2.0f);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
    });
    logged_line(gs::spawn_class0d_at_position::address, "landing", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_POSITION);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
    });
  }
  // The character at index 2 would print as "?", since no expected line has a motion forced on it.
  std::string who(u32 c) const { return c == CHAR ? "me" : c == SECOND ? "second" : "?"; }
  void index(u32 i) { psp_store_u8(CHAR + LOBBY_CHARACTER_LIST_INDEX, i); }
  u32 flags_word(u32 c) const { return psp_load_u32(c + LOBBY_CHARACTER_FLAGS); }
  u32 countdown8() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2); }
  // Step routine `entry` of list index `list` at step `s`, through the frame routine and its table.
  Lines run_step(u32 list, u32 s, u32 entry) {
    // Index, step and table slot are rewritten on every call, so a test may run steps in any order
    // or repeat one after it has advanced. Nothing else is reset.
    index(list);
    set_step(s);
    // Slots are 4-byte addresses: list 1 at step 4 writes the word 16 bytes into
    // ACT171_LIST1_STEPS.
    table((list == 1 ? ACT171_LIST1_STEPS : ACT171_LIST2_STEPS) + 4 * s, {entry});
    return this->entry(lt::lobby_act171_update::address);
  }
  f32 y() const { return psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4); }

  u32 second = SECOND, third = THIRD, vector = 0;
  std::set<int> frames;
};

TEST_F(Act171Test, ListIndex0PlaysTheOpeningAndCountsItselfDone) {
  psp_store_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT, 50.0f);
  EXPECT_EQ(entry(lt::lobby_act171_update::address), (Lines{"motion 1013 0 0 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), -50.0f);
  // While layer 0 still runs, step 1 must neither start motion 1090 nor advance.
  layer0_running(true);
  EXPECT_EQ(entry(lt::lobby_act171_update::address), Lines{});
  layer0_running(false);
  EXPECT_EQ(entry(lt::lobby_act171_update::address), (Lines{"motion 1090 2 0 0"}));
  EXPECT_EQ(y(), 74.0f);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(entry(lt::lobby_act171_update::address), (Lines{"frame 94", "frame 109"}));
  // Frame 94 moves only the character at index 2; this one stays at step 2 until frame 109.
  frames = {94};
  entry(lt::lobby_act171_update::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(THIRD + LOBBY_CHARACTER_ACTION_STEP), 1u);
  frames = {94, 109};  // one call passes both
  third = 0;           // an empty place 2 is skipped
  EXPECT_EQ(entry(lt::lobby_act171_update::address), (Lines{"frame 94", "frame 109", "done"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(flags_word(CHAR) & LOBBY_CHARACTER_HIDDEN, LOBBY_CHARACTER_HIDDEN);
  // Step 3 has no branch for index 0, so the done count is not raised a second time.
  EXPECT_EQ(entry(lt::lobby_act171_update::address), Lines{});
}

TEST_F(Act171Test, OtherListIndicesAndStepsBeyondTheTablesDoNothing) {
  // 13 and 16 are the first steps past each table; 3 and 255 match neither list, so no table is
  // read for them.
  for (const auto& [list, s] : {std::pair{1u, 13u}, std::pair{2u, 16u}, std::pair{3u, 0u}, std::pair{255u, 1u}}) {
    index(list);
    set_step(s);
    EXPECT_EQ(entry(lt::lobby_act171_update::address), Lines{});
    EXPECT_EQ(step(), s);
  }
}

TEST_F(Act171Test, TheFirstStepRoutinesPlaceAndLowerTheCharacter) {
  psp_store_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT, 0.0f);
  EXPECT_EQ(run_step(1, 4, 0x09ad4090), Lines{});
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(flags_word(CHAR), LOBBY_CHARACTER_HIDDEN);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION), 5028.0f);
  EXPECT_EQ(y(), 74.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 8), 5379.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), -100.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, 1.0f);  // stopped by the step
  EXPECT_EQ(run_step(2, 0, 0x09ad4338), (Lines{"motion 1050 0 0 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(y(), 263.0f);
  EXPECT_EQ(speed(), 0.0f);
  // The floor continues from the -100.0 left by the index-1 step above, then drops another 100.0.
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), -200.0f);
  EXPECT_EQ(run_step(2, 6, 0x09ad4388), Lines{});
  EXPECT_EQ(step(), 7u);
  EXPECT_EQ(run_step(2, 7, 0x09ad4394), Lines{});
  EXPECT_EQ(step(), 8u);
  EXPECT_EQ(flags_word(CHAR), 0u);
}

TEST_F(Act171Test, TheSpawnStepMakesTheObjectAndTheAreaRecords) {
  // The record choice uses the step after advancing: 1 becomes 2 and 4 becomes 5, which give
  // record 9, while 2 becomes 3 and gives 28 and 60.
  EXPECT_EQ(run_step(1, 1, lt::lobby_act171_spawn_objects::address), (Lines{"object 13", "area 2 3", "area 0 9"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_step(1, 4, lt::lobby_act171_spawn_objects::address), (Lines{"object 13", "area 2 3", "area 0 9"}));
  EXPECT_EQ(run_step(1, 2, lt::lobby_act171_spawn_objects::address),
            (Lines{"object 13", "area 2 3", "area 0 28", "area 1 60"}));
  EXPECT_EQ(step(), 3u);
}

TEST_F(Act171Test, TheList1StepsWaitForTheirFrames) {
  EXPECT_EQ(run_step(1, 5, lt::lobby_act171_advance_list2::address), (Lines{"frame 30"}));
  frames = {30};
  EXPECT_EQ(run_step(1, 5, lt::lobby_act171_advance_list2::address), (Lines{"frame 30"}));
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(psp_load_u8(THIRD + LOBBY_CHARACTER_ACTION_STEP), 1u);
  EXPECT_EQ(flags_word(CHAR), LOBBY_CHARACTER_HIDDEN);
  frames = {84};
  EXPECT_EQ(run_step(1, 7, 0x09ad4210), (Lines{"frame 84", "motion 1090 4 0 0"}));
  EXPECT_EQ(step(), 8u);
  frames = {50, 120};
  EXPECT_EQ(run_step(1, 8, 0x09ad4258), (Lines{"frame 50", "area 11 0", "frame 120"}));
  EXPECT_EQ(step(), 9u);
  EXPECT_EQ(countdown8(), 30u);
  // Frame 120 alone still ends the step, but without the area record, because the two tests are
  // independent.
  frames = {120};
  EXPECT_EQ(run_step(1, 8, 0x09ad4258), (Lines{"frame 50", "frame 120"}));
  // run_step restores the step but not the countdown: the first call takes 2 to 1, the second
  // reaches 0 and counts done.
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 2);
  EXPECT_EQ(run_step(1, 9, 0x09ad42cc), Lines{});
  EXPECT_EQ(run_step(1, 9, 0x09ad42cc), (Lines{"done"}));
  EXPECT_EQ(step(), 10u);
  EXPECT_EQ(run_step(1, 10, 0x09ad42cc), Lines{});  // 0 wraps to 255
  EXPECT_EQ(countdown8(), 255u);
}

TEST_F(Act171Test, TheList2FallLandsAt74) {
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4, 110.0f);  // 83.73 after the first frame
  EXPECT_EQ(run_step(2, 3, 0x09ad43b4), Lines{});
  EXPECT_EQ(step(), 3u);
  // The second frame would reach about 57.47, which is below 74.0, so the height is clamped.
  EXPECT_EQ(run_step(2, 3, 0x09ad43b4), (Lines{"landing 7"}));
  EXPECT_EQ(y(), 74.0f);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(countdown8(), 16u);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 1);
  EXPECT_EQ(run_step(2, 4, 0x09ad4414), (Lines{"force me 1050 0 0"}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(speed(), 1.0f);
}

TEST_F(Act171Test, TheList2StepsMoveTheSecondCharacterWithThem) {
  frames = {180};
  EXPECT_EQ(run_step(2, 9, 0x09ad4460), (Lines{"frame 180", "force me 1050 0 196", "force second 1035 0 10"}));
  EXPECT_EQ(step(), 10u);
  frames = {198};
  // The extra bit shows that revealing the character clears the hidden flag alone.
  psp_store_u32(SECOND + LOBBY_CHARACTER_FLAGS, LOBBY_CHARACTER_HIDDEN | 1);
  EXPECT_EQ(run_step(2, 10, 0x09ad44d0), (Lines{"frame 198"}));
  EXPECT_EQ(step(), 11u);
  EXPECT_EQ(psp_load_u8(SECOND + LOBBY_CHARACTER_ACTION_STEP), 1u);
  EXPECT_EQ(flags_word(SECOND), 1u);
  EXPECT_EQ(flags_word(CHAR), LOBBY_CHARACTER_HIDDEN);
  // The previous step left this character hidden, so the cleared flags below come from this one.
  EXPECT_EQ(run_step(2, 11, 0x09ad4534), (Lines{"force me 1050 0 196", "force second 1035 0 10"}));
  EXPECT_EQ(step(), 12u);
  EXPECT_EQ(flags_word(CHAR), 0u);
  EXPECT_EQ(run_step(2, 12, 0x09ad4590), (Lines{"done"}));
  EXPECT_EQ(step(), 13u);
  // Without a character at index 1 those steps leave it out.
  second = 0;
  EXPECT_EQ(run_step(2, 11, 0x09ad4534), (Lines{"force me 1050 0 196"}));
  // 198 is still in frames, so the crossed branch runs with the lookup giving 0.
  EXPECT_EQ(run_step(2, 10, 0x09ad44d0), (Lines{"frame 198"}));
  frames = {180};
  EXPECT_EQ(run_step(2, 9, 0x09ad4460), (Lines{"frame 180", "force me 1050 0 196"}));
}
