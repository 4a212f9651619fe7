/*
 * Runs the guest routine one frame at a time against fake guest memory and checks what it calls
 * and what it writes back. SetUp fills the step table and global pointers the routine reads, then
 * replaces its engine calls with fakes; some append a text line to a log, others only return a
 * chosen value. A test sets the step, position, frame counter and variant, calls run(), and
 * compares the returned lines in order before reading the character's fields. Animation frames and
 * random draws come from fixture members, so a test must queue draws in the order the routine asks
 * for them.
 */
#include "game/lobby_task/lobby_characters/char_test_fixture.h"

#include <bit>
#include <cmath>
#include <cstdio>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_variant_object.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 SCENE = 0x08B80000;
constexpr u32 VARIANT_OBJECT = 0x08B90000;
constexpr u32 SOUNDS = 0x08BC0000;
constexpr u32 OBJECTS = 0x08BD0000;
constexpr u32 MATERIALS = 0x08BE0000;

// The index is the step number. Steps 18 and 19 both lead straight to the tail, so a test can use
// step 18 to see the walking trail alone; step 20 is the finale, which walk 2 enters by setting
// the step directly.
const u32 STEP_ENTRIES[21] = {0x09ac5160, 0x09ac51d0, 0x09ac5224, 0x09ac5274, 0x09ac52b8, 0x09ac55d0, 0x09ac5644,
                              0x09ac5730, 0x09ac5784, 0x09ac57cc, 0x09ac5aa0, 0x09ac5ad0, 0x09ac5f7c, 0x09ac5fac,
                              0x09ac6264, 0x09ac6290, 0x09ac65e8, 0x09ac6624, 0x09ac6df4, 0x09ac6df4, 0x09ac6634};

// The %g format drops trailing zeros and keeps six significant digits, so 3.0f prints as 3 and
// 0.99f as 0.99. The expected lines are written in this form.
std::string fmt(f32 v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

}  // namespace

class Action130Test : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    // The routine loads its jump target from this guest table, so it must be filled before the
    // first call that has a step below 21.
    for (u32 i = 0; i < 21; ++i) psp_store_u32(ACTION130_STEPS + 4 * i, STEP_ENTRIES[i]);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, SCENE);
    psp_store_u32(MODE58_SCREEN_PTR, VARIANT_OBJECT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    // The tail draws nothing below alpha 129, so full alpha is the starting state for every test.
    psp_store_u8(CHAR + LOBBY_CHARACTER_ALPHA, 255);
    // Every question about a crossed frame is logged as X and the frame, even when the answer is
    // no. Expected lines therefore also show which questions the routine skipped.
    logged_line(ge::animation_frame_window_test::address, "X", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      const f32 f = guest_regs.f[12];
      note(" " + fmt(f));
      reg(R_V0) = crossed(f) ? 1 : 0;
    });
    // Left out of the log, so these queries never appear among the expected lines. The answer
    // stays 1 for every frame at or below anim_frame, unlike the crossing test, which matches
    // listed frames only.
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      reg(R_V0) = anim_frame >= guest_regs.f[12] && !gated ? 1 : 0;
    });
    // The point is read during the call because the routine reuses one scratch point; reading it
    // after the frame would give the last spawn's position for all of them.
    logged_line(gs::spawn_class08_at_position::address, "spawn", {}, [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      note(" " + n(reg(R_A1)) + " " + fmt(guest_regs.f[12]) + " at " + point(reg(R_A0)));
    });
    logged_line(gs::spawn_class08_scaled_at_position::address, "scaled", {}, [this] {
      note(" " + n(reg(R_A1)) + " at " + point(reg(R_A0)) + " by " + point(reg(R_A3)));
    });
    logged_line(gs::spawn_class13_on_owner::address, "class13", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0) == CHAR) + " " + n(c.arg(1)) + " " + n(c.arg(2));
    });
    // The flags 0x44 show up as 68 in the two sound lines of the variant 2 event, which proves
    // that the result is passed on to both sounds.
    fake_fn(ge::model_draw_flags::address, [this] { reg(R_V0) = 0x44; });
    logged_line(ge::sound_effect_request::address, "plain", {}, [this] {
      note(" " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                    n(reg(R_T1)) + " " + n(reg(R_T2)) + " " + n(reg(R_T3)) + " | " + n(psp_load_u32(reg(R_SP))));
    });
    logged_line(ge::sound_effect_request_at::address, "sound", {}, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_T2), CHAR + LOBBY_CHARACTER_POSITION);
      note(" " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                    n(reg(R_T1)) + " " + n(reg(R_T3)) + " | " + n(psp_load_u32(reg(R_SP))) + " " +
                    n(psp_load_u32(reg(R_SP) + 4)) + " " + n(psp_load_u32(reg(R_SP) + 8)));
    });
    // Draws are taken from the front, and an empty queue gives 0. One draw too many or too few in
    // the routine shifts all later values.
    fake_fn(ge::random16::address, [this] {
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
    // Leaves a vertical step of 9 so that the test can see the routine clear it to 0, and five
    // move frames so that the following call enters the falling branch.
    logged_line(lt::lobby_char_displacement_start::address, "move", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      psp_store_float(CHAR + LOBBY_CHARACTER_MOVE_STEP + 4, 9.0f);
      psp_store_u16(CHAR + LOBBY_CHARACTER_MOVE_FRAMES, 5);
    });
    // The finale's key lookup is observed here: the line holds the key table and the time, which
    // is the action countdown as a float. The output address is kept so that the class21 fake can
    // check it receives the same vector.
    logged_line(ge::key_lerp_vec3::address, "keys", [this](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + fmt(c.f[0]);
    }, [this] {
      keys_out = reg(R_A2);
      // 0x3F800000 is the bit pattern of 1.0f, written to all four components.
      for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_A2) + i, 0x3F800000);  // the S of effect A
    });
    logged_line(gs::spawn_class21_b::address, "class21", {}, [this] {
      EXPECT_EQ(reg(R_A1), OBJECTS + 102464);
      EXPECT_EQ(reg(R_A2), OBJECTS + 103520);
      note(" " + n(reg(R_A0)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " at " + point(reg(R_T1)) +
                    " rot " + point(reg(R_T2)) + " " + n(psp_load_u32(reg(R_T2) + 12)) + " keys " +
                    n(reg(R_T3) == keys_out) + " " + n(psp_load_u32(reg(R_SP))) + " " + n(psp_load_u32(reg(R_SP) + 4)));
    });
    logged_line(gs::managed_object_spawn_effect_a::address, "effect", {}, [this] {
      note(" " + n(reg(R_A0)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " at " + point(reg(R_T1)) +
                    " rot " + point(reg(R_T2)) + " scale " + point(reg(R_T3)) + " " + n(psp_load_u32(reg(R_SP))) +
                    " " + n(psp_load_u32(reg(R_SP) + 4)) + " " + n(psp_load_u32(reg(R_SP) + 8)));
    });
    // The height of 8 must not survive: the routine overwrites it with -25, so the expected point
    // is (7 -25 9).
    fake_fn(ge::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A2), 6u);
      psp_store_float(reg(R_A1), 7.0f);
      psp_store_float(reg(R_A1) + 4, 8.0f);
      psp_store_float(reg(R_A1) + 8, 9.0f);
    });
  }
  // A point to a thousandth (the sines of the dust's turn are not exact).
  static std::string point(u32 at) {
    // Adding 0.0f turns a negative zero into a positive one, so a tiny negative sine prints as 0
    // and not as -0.
    auto r = [](f32 v) { return fmt(std::round(v * 1000.0f) / 1000.0f + 0.0f); };
    return "(" + r(psp_load_float(at)) + " " + r(psp_load_float(at + 4)) + " " + r(psp_load_float(at + 8)) + ")";
  }
  // Exact comparison works because both sides are whole frame numbers held exactly in a float.
  bool crossed(f32 f) const {
    for (const f32 c : crossing) {
      if (c == f) return true;
    }
    return false;
  }
  Lines run() { return frame(lt::lobby_char_action130::address); }
  // Only the calls whose line starts with `prefix`.
  Lines run_only(const std::string& prefix) {
    // Filtering by prefix keeps a test independent of unrelated calls in the same frame. The
    // prefix can be as short as one letter: "s" keeps spawn, sound and scaled lines alike.
    Lines all = run(), some;
    for (const auto& l : all) {
      if (l.rfind(prefix, 0) == 0) some.push_back(l);
    }
    return some;
  }
  void put(f32 x, f32 y, f32 z) {
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION, x);
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4, y);
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 8, z);
  }
  f32 pos(u32 i) const { return psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i); }
  void variant(u32 byte) { psp_store_u8(VARIANT_OBJECT + LOBBY_VARIANT_OBJECT_VARIANT, byte); }
  void counter(u32 c) { psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c); }
  u32 sub() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3); }
  void motion(u32 code) { psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, code); }

  // The frames reported as crossed. This list is independent of anim_frame, so a test can report
  // frame 544 as crossed while the animation stands at 500.
  std::vector<f32> crossing;
  std::vector<u32> randoms;
  f32 anim_frame = 0.0f;
  // Forces every reached-frame test to 0, even the one for frame 0.0, which no anim_frame of zero
  // or more could do.
  bool gated = false;
  u32 keys_out = 0;
};

// Step 21 is the first value outside the table, so the jump is skipped. The puff angle is yaw
// minus 0x4000, here 270 degrees, whose sine of -1 times -50 gives +50 on x. Alpha 128 and 129 are
// the two sides of the drawing limit.
TEST_F(Action130Test, EveryCallMarksTheReactionAndAStepPast20OnlyRunsTheTail) {
  motion(1027);
  counter(10);
  set_step(21);
  clear_mark();
  EXPECT_EQ(run(), (Lines{"spawn 4 3 at (50 -25 0)"}));  // yaw 0: 50 along +x
  EXPECT_EQ(mark(), 1u);
  EXPECT_EQ(step(), 21u);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ALPHA, 128);
  EXPECT_EQ(run(), (Lines{}));
  psp_store_u8(CHAR + LOBBY_CHARACTER_ALPHA, 129);
  EXPECT_EQ(run(), (Lines{"spawn 4 3 at (50 -25 0)"}));
  motion(1026);
  EXPECT_EQ(run(), (Lines{}));
}

TEST_F(Action130Test, TheDustPuffIsFiftyBehindTheCharacterOnEveryTenthCounter) {
  motion(1027);
  set_step(18);
  const struct {
    u32 yaw;
    std::string at;
  } cases[] = {{0x4000, "(0 -25 -50)"}, {0x8000, "(-50 -25 0)"}, {0x10000 + 0xC000, "(0 -25 50)"}};
  // Yaw 0x4000 gives angle 0, so the offset is -50 on z; 0x8000 gives 90 degrees and -50 on x. The
  // third yaw exceeds 16 bits and checks the masking: 0x1C000 - 0x4000 leaves 0x8000, which is 180
  // degrees and +50 on z.
  for (const auto& c : cases) {
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, c.yaw);
    counter(20);
    EXPECT_EQ(run(), (Lines{"spawn 4 3 at " + c.at})) << c.yaw;
    counter(21);
    EXPECT_EQ(run(), (Lines{}));
  }
}

TEST_F(Action130Test, VariantTwoSparklesOnEvenCountersAndSoundsOnTheTwentyEighthBeat) {
  motion(1027);
  variant(5);  // 5 mod 3 = 2
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 5);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x4000);
  put(100.0f, 7.0f, 200.0f);
  set_step(17);  // outside 11..16: plain dust
  counter(32);
  EXPECT_EQ(run(), (Lines{}));
  set_step(16);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ACTION_COUNTDOWN, 99);  // fade frames left
  const struct {
    u32 counter, random;
    Lines want;
  } cases[] = {
      {32, 0x14, {"spawn 2 4 at (100 -25 200)", "sound 3 31 0 96 0 2 | 0 0 0", "spawn 4 3 at (100 -25 150)"}},
      {30, 0x04, {"spawn 2 2.4 at (100 -25 200)", "spawn 4 3 at (100 -25 150)"}},
      {33, 0x10, {}},
      {60, 0x10, {"spawn 2 3.6 at (100 -25 200)", "sound 3 31 0 96 0 2 | 0 0 0", "spawn 4 3 at (100 -25 150)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    counter(c.counter);
    randoms = {c.random};
    // Step 16 takes 16 off the alpha before the tail runs, so it is restored for each case; 200
    // becomes 184, still above the limit of 128.
    psp_store_u8(CHAR + LOBBY_CHARACTER_ALPHA, 200);
    EXPECT_EQ(run_only("s"), c.want);
  }
  variant(0xFF);  // -1: no variant, the dust on multiples of ten
  counter(40);
  EXPECT_EQ(run_only("s"), (Lines{"spawn 4 3 at (100 -25 150)"}));
}

TEST_F(Action130Test, TheStartShowsTheCharacterAndTheTurnHandsOnPhaseTwo) {
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_NUMBER, 130);
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 1);
  EXPECT_EQ(run(), (Lines{"motion 1025 4 0 0"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_START_ACTION), 130u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
  EXPECT_EQ(pos(0), 10792.0f);
  EXPECT_EQ(pos(1), -8.0f);
  EXPECT_EQ(pos(2), 10266.0f);
  EXPECT_EQ(yaw(), 0x9556u);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), -8.0f);
  EXPECT_EQ(psp_load_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING), 1u);
  EXPECT_EQ(step(), 1u);
  layer0_running(true);
  EXPECT_EQ(run(), (Lines{}));
  layer0_running(false);
  EXPECT_EQ(run(), (Lines{"motion 1085 4 0 0"}));
  EXPECT_EQ(psp_load_u32(SCENE + GAME_SUB_PROGRESS_EVENT_PHASE), 2u);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 1820);
  EXPECT_EQ(step(), 2u);
  layer0_running(true);
  // Starting from zero makes the sum easy to read: nine frames give 16380, and the tenth sets
  // 56435 outright. From the real start yaw, 0x9556 or 38230, ten turns of 1820 would reach 56430,
  // so the final set moves it by only 5.
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0);
  for (int i = 0; i < 9; ++i) run();
  EXPECT_EQ(yaw(), 9u * 1820);
  run();
  EXPECT_EQ(yaw(), 56435u);
  run();
  EXPECT_EQ(yaw(), 56435u);  // held while the count goes below 0
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), -1);
  EXPECT_EQ(step(), 2u);
  layer0_running(false);
  run();
  EXPECT_EQ(step(), 3u);
}

TEST_F(Action130Test, TheRisingWalkStopsAt24AndSnapsOntoThePointWithin10) {
  // Step 3 falls through into step 4, so one run both starts the motion and moves the character.
  // The target lies straight along +x, a wanted yaw of 0x4000; the excess of 50 gives a turn of
  // -5, a tenth of the rest.
  put(10655.0f - 100.0f, 23.8f, 10431.0f);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x14000 + 50);
  set_step(3);
  EXPECT_EQ(run(), (Lines{"motion 1011 0 0 0"}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(pos(1), 24.0f);  // 23.8 + 0.45 held at 24.0
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), 24.0f);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), -5);
  EXPECT_EQ(yaw(), 0x4000u + 45);  // kept to 16 bits
  // The rise must come before the distance check: at height 20.0 the distance would be about
  // 10.05, just outside the limit.
  put(10655.0f - 6.0f, 20.0f, 10431.0f + 7.0f);  // risen to 20.45: 9.9 away with the height
  // The fourth component must not count in the distance, since 5.0 would raise it to about 11.1
  // and prevent arrival. The snap copies all four components, which clears it.
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION_W, 5.0f);
  run();
  EXPECT_EQ(pos(1), 24.0f);  // the snap puts it on the point
  EXPECT_EQ(pos(0), 10655.0f);
  EXPECT_EQ(pos(2), 10431.0f);
  EXPECT_EQ(pos(3), 0.0f);
  EXPECT_EQ(yaw(), 0xDC73u);
  EXPECT_EQ(step(), 5u);
}

TEST_F(Action130Test, TheHopIsPinnedForSixFramesThenMovesDownToTheLandingPoint) {
  // Step 5 takes the current position as the hold point, so any start works. It sets seven turn
  // frames and falls into step 6, which uses one at once and leaves 6.
  put(10.0f, 24.0f, 20.0f);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x1000);
  set_step(5);
  EXPECT_EQ(run_only("m"), (Lines{"motion 1026 4 0 0"}));
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_TARGET), 10578.0f);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 6);
  EXPECT_EQ(yaw(), 0x1000u - 1300);
  // The position is spoiled before each run to prove that it is rewritten from the hold point on
  // every pinned frame.
  for (int i = 0; i < 5; ++i) {
    put(99.0f, 99.0f, 99.0f);
    run();
    EXPECT_EQ(pos(0), 10.0f);
    EXPECT_EQ(pos(1), 24.0f);
  }
  // 4096 - 7800 is below zero, so the expected value is the wrapped 32-bit number; the hop does
  // not cut the yaw to 16 bits as the rising walk does.
  EXPECT_EQ(yaw(), 0x1000u - 6 * 1300);
  EXPECT_EQ(run_only("m"), (Lines{"move 5"}));  // the seventh call
  EXPECT_EQ(yaw(), 0xB8E5u);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_STEP + 4), 0.0f);
  // The turn count is now below zero, so the falling branch runs while move frames remain and
  // takes 2 from the vertical step. With fewer than three left, the ground height drops to 0 as
  // well.
  run();
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_STEP + 4), -2.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT, 3.0f);
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOVE_FRAMES, 2);
  run();
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_STEP + 4), -4.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), 0.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT, 3.0f);
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOVE_FRAMES, 3);
  run();
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_STEP + 4), -6.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), 3.0f);  // three frames left: not yet
  // With no move frames left, the vertical step stays as it is.
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOVE_FRAMES, 0);
  run();
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_STEP + 4), -6.0f);
  // Crossing frame 21 ends the hop even with three move frames left: the character is put on the
  // landing point and the remaining count is not touched.
  crossing = {21.0f};
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOVE_FRAMES, 3);
  run();
  EXPECT_EQ(pos(0), 10578.0f);
  EXPECT_EQ(pos(1), 3.0f);
  EXPECT_EQ(pos(2), 10394.0f);
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_MOVE_FRAMES), 3u);
  EXPECT_EQ(step(), 7u);
}

TEST_F(Action130Test, TheFrame77MarkLightsMaterialSevenAndTheEndOfTheMotionGoesOn) {
  set_step(7);
  layer0_running(true);
  crossing = {77.0f};
  run();  // no material array: nothing written
  psp_store_u32(CHAR + LOBBY_CHARACTER_MODEL + MODEL_INSTANCE_MATERIALS, MATERIALS);
  run();
  // The literal 115 fixes the layout, so changing the material size or the alpha offset in the
  // records makes this check fail.
  EXPECT_EQ(psp_load_u8(MATERIALS + 115), 255u);
  EXPECT_EQ(step(), 7u);
  layer0_running(false);
  run();
  EXPECT_EQ(step(), 8u);
}

TEST_F(Action130Test, TheWalksAimShortOfTheirTargetsAndArriveAtTheirDistances) {
  const struct {
    u32 start;
    f32 x, z, arrival;
  } walks[] = {{8, 10314.0f, 10851.0f, 130.0f}, {10, 9941.0f, 11547.0f, 130.0f}, {12, 9809.0f, 12343.0f, 130.0f},
               {14, 10880.0f, 15090.0f, 50.0f}};
  layer0_running(true);
  for (const auto& w : walks) {
    SCOPED_TRACE(w.start);
    // With yaw and wanted direction equal, the turn is -14564 / 10, truncated towards zero to
    // -1456. At a distance of 500 the start step falls into its walk without arriving, so the step
    // rises by one.
    put(w.x - 500.0f, 3.0f, w.z);  // straight along +x: want 0x4000
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x4000);
    set_step(w.start);
    run();
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET), w.x);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 4), 3.0f);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 8), w.z);
    EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), -1456);
    EXPECT_EQ(yaw(), 0x4000u - 1456);
    EXPECT_EQ(step(), w.start + 1);
    // Standing exactly at the limit must count as arrival, because the comparison includes
    // equality.
    put(w.x - w.arrival, 3.0f, w.z);  // exactly the arrival distance
    run();
    EXPECT_EQ(step(), w.start + 2);
  }
  EXPECT_EQ(countdown(), 16);  // 15 on arrival at the last point, 16 after the frame
}

TEST_F(Action130Test, TheFirstWalkStartsTheWalkingMotionAndCountsEndedFrames) {
  put(0.0f, 3.0f, 0.0f);
  // A stale count of 9 must be cleared by the start step, since walk 2 relies on this count
  // reaching 5. The position is far from the target, so only the count changes afterwards.
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 9);
  set_step(8);
  layer0_running(true);
  EXPECT_EQ(run_only("m"), (Lines{"motion 1027 0 0 0"}));
  EXPECT_EQ(sub(), 0u);
  layer0_running(false);
  run();
  run();
  EXPECT_EQ(sub(), 2u);
  EXPECT_EQ(step(), 9u);
}

TEST_F(Action130Test, TheFifthEndedFrameOfWalkTwoGivesTheVariantsEvent) {
  put(0.0f, 3.0f, 0.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION_W, 0.0f);
  set_step(11);
  psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET, 9941.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 8, 11547.0f);
  // Variant 2: effects, the sounds, speed 4.0.
  variant(2);
  motion(1027);
  // One below the limit, so a single ended frame brings the count to 5 and triggers the event.
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 4);
  psp_store_u16(CHAR + LOBBY_CHARACTER_RELEASE_VALUE, 9);
  set_countdown(77);
  layer0_running(false);
  // Counter 1 is odd and does not leave 4 modulo 28, which keeps the tail silent. Once the count
  // is 5, variant 2 would otherwise add its sparkles and sound in this same frame.
  counter(1);
  EXPECT_EQ(run(), (Lines{"spawn 2 6 at (0 -25 0)", "spawn 4 7 at (0 -25 0)", "class13 1 10 2",
                          "plain 7 116 0 68 1 0 0 | 0", "sound 7 40 0 68 0 2 | 0 0 0"}));
  EXPECT_EQ(sub(), 5u);
  EXPECT_EQ(countdown(), 0);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED), 4.0f);
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_RELEASE_VALUE), 0u);
  EXPECT_EQ(step(), 11u);
  EXPECT_EQ(run_only("spawn 2 6"), (Lines{}));  // at 5 no second event
  // Variant 1: motion 1028 and the finale.
  variant(4);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 4);
  EXPECT_EQ(run_only("m"), (Lines{"motion 1028 4 0 0"}));
  EXPECT_EQ(step(), 20u);
  // No variant: only the count.
  set_step(11);
  variant(3);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 4);
  // A motion other than 1027 silences the trail, so the empty list shows that no event took place.
  motion(0);
  EXPECT_EQ(run(), (Lines{}));
  EXPECT_EQ(sub(), 5u);
  EXPECT_EQ(step(), 11u);
}

TEST_F(Action130Test, VariantTwoSoundsAtFrame106WhileTheFourthMotionPlays) {
  put(0.0f, 3.0f, 0.0f);
  set_step(11);
  psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET, 9941.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 8, 11547.0f);
  variant(2);
  layer0_running(true);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 4);
  // The crossing is asked about only in variant 2 with a count of 4. At a count of 3, or in
  // variant 1, even the X line is absent.
  EXPECT_EQ(run(), (Lines{"X 106"}));
  crossing = {106.0f};
  EXPECT_EQ(run(), (Lines{"X 106", "sound 3 24 0 96 0 2 | 0 0 0"}));
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 3);
  EXPECT_EQ(run(), (Lines{}));
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 4);
  variant(1);
  EXPECT_EQ(run(), (Lines{}));
}

TEST_F(Action130Test, TheLastWalkSparklesAtTwoAndFourThenTheFadeHidesTheCharacter) {
  put(0.0f, 3.0f, 0.0f);
  set_step(15);
  psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET, 10880.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 8, 15090.0f);
  variant(2);
  // The countdown is tested before it is raised, so the four runs see 1, 2, 3 and 4, and the
  // second and fourth spawn.
  set_countdown(1);
  EXPECT_EQ(run(), (Lines{}));
  EXPECT_EQ(run(), (Lines{"spawn 2 6 at (0 -25 0)", "spawn 4 7 at (0 -25 0)"}));
  EXPECT_EQ(run(), (Lines{}));
  EXPECT_EQ(run(), (Lines{"spawn 2 6 at (0 -25 0)", "spawn 4 7 at (0 -25 0)"}));
  EXPECT_EQ(countdown(), 5);
  set_step(16);
  set_countdown(16);
  psp_store_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  // Fifteen frames take 240 from 255 and leave 15. The sixteenth subtraction would wrap the byte
  // to 255, so the routine writes 0 itself when the count is done.
  for (int i = 0; i < 15; ++i) run();
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ALPHA), 15u);
  EXPECT_EQ(psp_load_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING), 1u);  // the fade does not release
  EXPECT_EQ(step(), 16u);
  run();
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ALPHA), 0u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_FLAGS) & LOBBY_CHARACTER_HIDDEN, LOBBY_CHARACTER_HIDDEN);
  EXPECT_EQ(step(), 17u);
  // Set again to show that the hold step clears the flag on every frame it runs and stays at step
  // 17.
  psp_store_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  run();
  EXPECT_EQ(psp_load_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING), 0u);
  EXPECT_EQ(step(), 17u);
}

TEST_F(Action130Test, TheFinaleEndsHiddenAtStep17WhenItsMotionEnds) {
  set_step(20);
  layer0_running(false);
  // Past frame 512, so the sinking applies. The ended motion jumps over all effects, which is why
  // not even an X line is expected.
  anim_frame = 600.0f;
  set_countdown(40);
  put(0.0f, 5.0f, 0.0f);
  EXPECT_EQ(run(), (Lines{}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ALPHA), 0u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_FLAGS) & LOBBY_CHARACTER_HIDDEN, LOBBY_CHARACTER_HIDDEN);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_STEP_COUNTDOWN), 2u);
  EXPECT_EQ(step(), 17u);
  EXPECT_EQ(pos(1), 4.0f);  // the sinking still runs
  EXPECT_EQ(countdown(), 41);
}

TEST_F(Action130Test, TheFinaleEarlyFramesSpawnEffectsAAndCAndTheScatter) {
  set_step(20);
  layer0_running(true);
  put(100.0f, 10.0f, 200.0f);
  anim_frame = 12.0f;
  counter(12);  // a multiple of 4 and of 6
  set_countdown(3);
  // Draws: effect A's kind, effect C's height and spin, the scatter's size and two offsets, its
  // spawn choice.
  randoms = {2, 25, 777, 0x0A, 50, 95, 1};
  // Draw 2 selects kind 89 + 2 = 91, placed 30 above the character at 10 - 30 = -20. Draw 25 gives
  // a height of 10 + 80 + 5 = 95, and 777 is used directly as the spin. The size draw 0x0A gives 2
  // + 10 x 0.1 = 3.0.
  EXPECT_EQ(run(), (Lines{"keys " + n(FINALE_EFFECT_A_KEYS) + " 3",
                          "class21 4109 91 16 at (100 -20 200) rot (0 0 0) 0 keys 1 " + n(FINALE_EFFECT_A_CURVE_1) + " " +
                              n(FINALE_EFFECT_A_CURVE_2),
                          "effect 4109 36 20 at (100 95 200) rot (0 0 777) scale (2 2 2) " + n(FINALE_EFFECT_C_CURVE_1) + " " +
                              n(FINALE_EFFECT_C_CURVE_2) + " " + n(FINALE_EFFECT_C_CURVE_3),
                          "X 392", "X 394", "X 396", "X 544",
                          "spawn 4 4.5 at (147 -25 202)",      // 1.5 x 3.0; x + (95 % 96 - 48), z + (50 - 48)
                          "spawn 8 0.99 at (147 -25 202)"}));  // 0.33 x 3.0 for an odd draw
  EXPECT_EQ(countdown(), 4);
  EXPECT_EQ(pos(1), 10.0f);
}

TEST_F(Action130Test, EffectCWaitsForFrame10EvenAfterEffectA) {
  set_step(20);
  layer0_running(true);
  // Frame 5 lies past the start of effect A at 4 but before that of effect C at 10, while counter
  // 12 would allow both.
  anim_frame = 5.0f;
  counter(12);
  randoms = {2, 0, 0, 0, 0};
  EXPECT_EQ(run_only("effect"), (Lines{}));
}

TEST_F(Action130Test, TheFinaleBurstsOncePerFrameAndFiresTheJointEffect) {
  set_step(20);
  layer0_running(true);
  anim_frame = 500.0f;
  put(1.0f, 2.0f, 3.0f);
  // An odd counter closes effects A and C and the later scatter, leaving just the effects cued by
  // a crossed frame.
  counter(1);
  randoms = {0, 48, 48};
  // Both 394 and 396 count as crossed, yet the routine stops asking at the first hit. X 396 is
  // missing from the log and a single burst follows.
  crossing = {394.0f, 396.0f, 544.0f};
  EXPECT_EQ(run(), (Lines{"X 392", "X 394", "spawn 8 4 at (1 -25 3)", "spawn 4 2.25 at (1 -25 3)", "X 544",
                          "scaled 2 at (7 -25 9) by (0.4 1 0.4)", "spawn 4 1 at (7 -25 9)"}));
  // From frame 512 the character sinks.
  anim_frame = 520.0f;
  crossing = {};
  run();
  EXPECT_EQ(pos(1), 1.0f);
}

TEST_F(Action130Test, TheFinaleScatterShrinksLateAndFallsBackWhenGated) {
  set_step(20);
  layer0_running(true);
  put(0.0f, 0.0f, 0.0f);
  counter(4);
  anim_frame = 350.0f;
  // The size is 2.8 x 0.65 = 1.82 from frame 340, and kind 4 uses 1.5 times that, 2.73. Draws of
  // 48 give 48 - 48 = 0, so the points stay centred.
  randoms = {0, 0x08, 48, 48, 2};  // effect A's draw, then size 2.8; an even draw: kind 0 lower down
  EXPECT_EQ(run_only("spawn"), (Lines{"spawn 4 2.73 at (0 -25 0)", "spawn 0 1.82 at (0 -40 0)"}));
  anim_frame = 400.0f;
  // At frame 400 effect A is over and takes no draw, so the queue starts with the size. From frame
  // 360 the factor is 0.3: 2.0 becomes 0.6, then 0.9 for kind 4 and 0.198 for kind 8.
  randoms = {0x00, 48, 48, 1};
  EXPECT_EQ(run_only("spawn"), (Lines{"spawn 4 0.9 at (0 -25 0)", "spawn 8 0.198 at (0 -25 0)"}));
  gated = true;  // every frame test 0: the first-frames spawns, nothing else
  // The mask 0x0A keeps the 2, giving a size of 2.2, and kind 4 gets 3.3. The last draw stays
  // unused because the later scatter is closed as well.
  randoms = {0x02, 48, 48, 1};
  EXPECT_EQ(run_only("spawn"), (Lines{"spawn 2 2.2 at (0 -25 0)", "spawn 4 3.3 at (0 -25 0)"}));
}
