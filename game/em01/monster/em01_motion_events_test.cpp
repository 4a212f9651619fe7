// The em01 motion-frame events: every motion code's rows at the frames, flags, counters, kinds
// and heights that fire them or hold them back, the copy of the motion code, the order of the
// conditions (the random number only on a tick that spawns dust) and the empty routine for codes
// without rows.
#include "game/em01/monster/em01_test_fixture.h"

#include <cmath>
#include <limits>
#include <map>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Three separate guest addresses. SetUp stores each one in its pointer global, so the routine
// reaches the frame counter, the random generator's argument and the manager through the same
// pointers as in the game, and the fakes can check which address arrived.
constexpr u32 GAME_STATE = 0x08C60000, WORK_AREA = 0x08C70000, MANAGER = 0x08C80000;
// The fake returns this same word on each draw, so the spawn that follows an "R" has fixed
// arguments and its string can be compared exactly.
constexpr u32 RANDOM = 0x00010003;  // r & 1 = 1 once the low halfword is taken
// Bit of the motion flags that the dust rows need. The tick writes 0x121 with it and 0x101 without
// it.
constexpr u32 GROUND = 0x20;

std::string fmt(f32 f) {
  std::ostringstream s;
  s << f;
  return s.str();
}

// Runs the motion-frame routine with its callees faked. The two frame tests answer from the member
// frame and note each question in tests; the fakes for spawns, camera, sound, the random number,
// the behaviour call and the empty routine write a letter and their arguments to effects. A test
// sets the guest state through tick, then compares the string for what was done and the list for
// what was asked.
class Em01MotionEventsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    // A neutral speed, at which scaled and unscaled frame numbers are the same. The tick
    // overwrites it with the speed of its state.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
    // The layer's window this tick is [frame, frame + 1); reached is frame >= F.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // The frame asked about is a float argument, so it arrives in f12 and not in an integer
      // register.
      const f32 f = guest_regs.f[12];
      tests.push_back("at " + fmt(f));
      // Lower bound included, upper bound excluded: a row at 2 passes on frame 2 but not on 1 or
      // 3. The window stays one frame wide whatever speed the state holds, so speed can only show
      // through the frame number the routine passes in.
      reg(R_V0) = frame <= f && f < frame + 1.0f ? 1 : 0;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      const f32 f = guest_regs.f[12];
      tests.push_back("reached " + fmt(f));
      // Inclusive, so a band from 2 to 78 made of two such tests holds at 77 and ends at 78
      // itself, which is what the 1005 cases check.
      reg(R_V0) = f <= frame ? 1 : 0;
    });
    fake_fn(gt::spawn_task_object_02::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      // The number is the third argument. The manager and the actor are checked above and left out
      // of the string.
      effect("T " + std::to_string(reg(R_A2)));
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Two integer arguments and the float from f12, in that order: "P 2,2,0.8" is A1 = 2, A2 = 2
      // and f12 = 0.8. The "D" and "M" entries are built the same way.
      effect("P " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + fmt(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      effect("D " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + fmt(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class0f_owned::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      effect("M " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + fmt(guest_regs.f[12]));
    });
    fake_fn(em::em01_motion_frame_camera_effect::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      effect("C " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    fake_fn(em::em01_motion_frame_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Three integer arguments and no float, unlike the spawns: "S 36,47,35" is A1, A2 and A3.
      effect("S " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    fake_fn(em::em01_spawn_class14_point11::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      effect("P11");
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      // The draw is recorded as an effect of its own, so a draw on a tick that spawns no dust
      // breaks the comparison. Motion 1014 expects "R|P 25,3,1" at counter 19 but an empty string
      // at 20.
      effect("R");
      reg(R_V0) = RANDOM;
    });
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // A2 points to three floats on the guest stack. The stack grows downwards, so an address
      // inside the routine's own frame lies below the top.
      EXPECT_LT(reg(R_A2), GuestTest::STACK_TOP);
      // The floats are read during the call, while the routine's frame is still live. Motion 1034
      // gives "B 34 0,10,140 1.6": A1, the vector, then f12.
      effect("B " + std::to_string(reg(R_A1)) + " " + fmt(psp_load_float(reg(R_A2))) + "," +
             fmt(psp_load_float(reg(R_A2) + 4)) + "," + fmt(psp_load_float(reg(R_A2) + 8)) + " " +
             fmt(guest_regs.f[12]));
    });
    fake_fn(em::em01_empty_routine::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), ACTOR + EM01_MONSTER_OWN_BLOCK);
      // A1 is recorded whole, so a high bit in the code is seen to survive: 0x8000 + 1003 gives "E
      // 33771".
      effect("E " + std::to_string(reg(R_A1)));
    });
  }

  // Joins the entries with "|" and puts none before the first. Order and number of calls are thus
  // part of each comparison, and a tick that does nothing yields the empty string.
  void effect(const std::string& what) { effects += (effects.empty() ? "" : "|") + what; }

  // The inputs of one tick. Tests fill it by position with braces, so the order of the fields
  // matters, and those left out keep defaults that hold the dust rows back.
  struct State {
    u32 motion;
    f32 frame;
    bool ground = false;
    u32 counter = 1;      // not a multiple of 4, 6, 10 or 19
    // Selects between effect numbers on some rows: motion 1045 at frame 22 makes T 20 and T 21 for
    // kind 1 but T 51 and T 52 for kind 2.
    u32 kind = 0;
    f32 above = 0.0f;     // height over the floor
    // Multiplies the frame number of some rows only. At 1.5 the 1003 row at 2 fires on frame 3,
    // while its row at 50 does not move to 75.
    f32 speed = 1.0f;
  };
  // One call with the monster in STATE; the effects it made, in order.
  std::string tick(const State& st) {
    // Must be set before the call, because both frame-test fakes compare against this member.
    frame = st.frame;
    layer_code(0, st.motion);
    // The other bits stay set in both cases, so a routine that only checked the flags for non-zero
    // would spawn dust with the ground bit clear and fail.
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, st.ground ? GROUND | 0x101 : 0x101);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, st.counter);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, st.kind);
    // The floor is not at zero, so the routine has to subtract it. A monster 1000 above it stands
    // at y = 1250, and the 1011 row at 52 must still fire there.
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 250.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 250.0f + st.above);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, st.speed);
    // Both records start empty for each call, so a test may call tick several times and compare
    // each result alone.
    effects.clear();
    tests.clear();
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_V0) = 1;  // a dirty v0: a frame test the body skipped would read as passed
    call(em::em01_motion_frame_events::address);
    return effects;
  }

  f32 frame = 0.0f;
  // What the last tick did, as one string such as "C 60,1|T 6".
  std::string effects;
  // The frame tests in the order they were asked, as "at F" for the window and "reached F" for the
  // lower bound. Kept apart from effects so that the case table need not list them.
  std::vector<std::string> tests;
};

// One row of the table: the fields of State in the same order, then the result. Nothing has a
// default here, so each row spells out its whole input.
struct Case {
  u32 motion;
  f32 frame;
  bool ground;
  u32 counter;
  u32 kind;
  f32 above;
  f32 speed;
  // The calls expected, in order. "C 60,1|T 5|P 26,1,1" means the camera effect first, then the
  // task object, then the dust; an empty string means that no faked effect may be called.
  const char* effects;
};

constexpr bool G = true, N = false;
// Just over the height limit: rows that test the height still fire at 1000.0 and are held back at
// 1000.5. Added to the floor at 250 it gives 1250.5, which a float holds exactly.
constexpr f32 HIGH = 1000.5f;

// Every motion code of the table at the frames of its rows, and ticks that fire nothing.
const Case CASES[] = {
    {1003, 2, N, 1, 0, 0, 1.0f, "C 52,1|C 116,1|T 2"},
    {1003, 50, N, 1, 0, 0, 1.0f, "C 52,1|C 116,1|T 3"},
    {1003, 120, N, 1, 0, 0, 1.0f, "C 52,1|C 116,1|T 4"},
    {1003, 3, N, 1, 0, 0, 1.5f, "C 52,1|C 116,1|T 2"},   // 2 x 1.5
    {1003, 2, N, 1, 0, 0, 1.5f, "C 52,1|C 116,1"},
    {1003, 1, N, 1, 0, 0, 0.5f, "C 52,1|C 116,1|T 2"},   // 2 x 0.5
    {1003, 75, N, 1, 0, 0, 1.5f, "C 52,1|C 116,1"},      // 50 x 1.5: 50 is never scaled
    {1004, 12, N, 1, 0, 0, 1.0f, "P 2,0,1"},
    {1004, 52, N, 1, 0, 0, 1.0f, "P 3,0,1"},
    {1004, 92, N, 1, 0, 0, 1.0f, "P 2,0,1"},
    {1005, 2, G, 4, 0, 0, 1.0f, "C 60,1|T 5|P 26,1,1"},
    {1005, 30, N, 4, 0, 0, 1.0f, "C 60,1|T 6"},
    {1005, 77, G, 8, 0, 0, 1.0f, "C 60,1|P 26,1,1"},
    {1005, 78, G, 8, 0, 0, 1.0f, "C 60,1"},
    {1005, 40, G, 9, 0, 0, 1.0f, "C 60,1"},
    {1006, 30, G, 8, 0, 0, 1.0f, "C 60,1|T 7|P 26,0,1"},
    {1006, 2, N, 8, 0, 0, 1.0f, "C 60,1|T 8"},
    {1007, 10, G, 8, 0, 0, 1.0f, "P 26,1,1"},
    {1007, 10, G, 9, 0, 0, 1.0f, ""},
    {1007, 18, G, 8, 0, 0, 1.0f, "T 9"},
    {1007, 19, G, 8, 0, 0, 1.0f, ""},
    {1007, 20, G, 12, 0, 0, 1.0f, "P 26,0,1"},
    {1007, 2, N, 12, 0, 0, 1.0f, "T 10"},
    {1008, 3, G, 4, 0, 0, 1.0f, "P 26,0,1"},
    {1008, 4, G, 5, 0, 0, 1.0f, ""},
    {1008, 2, G, 4, 0, 0, 1.0f, "T 11|P 26,0,1"},
    {1008, 18, N, 4, 0, 0, 1.0f, "T 12"},
    {1008, 69, G, 4, 0, 0, 1.0f, "P 26,1,1"},
    {1008, 70, G, 4, 0, 0, 1.0f, ""},
    {1010, 42, N, 1, 0, 0, 1.0f, "T 25"},
    {1010, 2, N, 1, 0, 0, 1.0f, "T 26"},
    {1010, 74, N, 1, 0, 0, 1.0f, "T 26"},
    {1011, 52, N, 1, 0, 1000.0f, 1.0f, "D 2,7,5"},
    {1011, 104, N, 1, 0, 0, 1.0f, "D 2,7,5"},
    {1011, 162, N, 1, 0, -5.0f, 1.0f, "D 2,7,5"},
    {1011, 52, N, 1, 0, HIGH, 1.0f, ""},
    {1013, 26, N, 1, 0, 0, 1.0f, "D 1,7,5"},
    {1013, 52, N, 1, 0, 0, 1.0f, "D 1,7,5"},
    {1013, 52, N, 1, 0, HIGH, 1.0f, ""},
    {1014, 0, G, 19, 0, 0, 1.0f, "R|P 25,3,1"},
    {1014, 0, G, 38, 0, 0, 1.0f, "R|P 25,3,1"},
    {1014, 0, G, 20, 0, 0, 1.0f, ""},
    {1014, 0, N, 38, 0, 0, 1.0f, ""},
    {1015, 8, N, 4, 0, 0, 1.0f, "P 1,0,1"},
    {1015, 86, N, 4, 0, 0, 1.0f, "P 1,0,1"},
    {1015, 160, G, 4, 0, 0, 1.0f, "P 1,0,1|R|P 26,1,1"},
    {1015, 160, N, 4, 0, HIGH, 1.0f, ""},
    {1015, 70, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1015, 84, G, 4, 0, 0, 1.0f, ""},
    {1015, 100, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1015, 100, G, 5, 0, 0, 1.0f, ""},
    // Past 84 the first range holds again, so the ticks passing 156 or 234 spawn as well.
    {1015, 156, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1015, 234, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1015, 240, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1015, 69, G, 4, 0, 0, 1.0f, ""},
    {1017, 2, G, 10, 0, 0, 1.0f, "T 24|R|P 25,3,1"},
    {1017, 2, N, 10, 0, 0, 1.0f, "T 24"},
    {1017, 12, N, 1, 0, 0, 1.0f, "P 2,0,1"},
    {1017, 78, N, 1, 0, 0, 1.0f, "P 2,0,1"},
    {1017, 42, G, 20, 0, 0, 1.0f, "R|P 25,3,1|P 3,0,1"},
    {1018, 42, N, 1, 0, 0, 1.0f, "P 1,0,1"},
    {1018, 102, N, 1, 0, 0, 1.0f, "P 1,0,1"},
    {1018, 156, N, 1, 0, 0, 1.0f, "P 1,0,1"},
    {1018, 156, N, 1, 0, HIGH, 1.0f, ""},
    {1018, 62, G, 1, 0, 0, 1.0f, "P 25,4,1|P 25,5,1"},
    {1018, 62, N, 1, 0, 0, 1.0f, ""},
    {1019, 2, G, 4, 0, 0, 1.0f, "T 13"},
    {1019, 16, N, 4, 0, 0, 1.0f, "P11"},
    {1019, 18, G, 4, 0, 0, 1.0f, "R|P 25,3,1"},
    {1019, 43, G, 8, 0, 0, 1.0f, "R|P 25,3,1"},
    {1019, 44, G, 8, 0, 0, 1.0f, ""},
    {1031, 36, N, 1, 0, 0, 1.0f, "S 36,47,35|B 34 0,10,140 1.6"},
    {1031, 200, G, 4, 0, 0, 1.0f, "S 36,47,35|B 34 0,10,140 1.6"},
    {1034, 36, N, 1, 0, 0, 1.0f, "B 34 0,10,140 1.6"},
    {1036, 50, N, 1, 0, 0, 1.0f, "T 1"},
    {1036, 46, N, 1, 0, 0, 1.0f, "T 41"},
    {1038, 148, N, 1, 0, 0, 1.0f, "T 15"},
    {1038, 156, N, 1, 0, 0, 1.0f, "P 0,0,1"},
    {1040, 60, N, 1, 0, 0, 1.0f, "T 34"},
    {1040, 142, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1040, 236, G, 4, 0, 0, 1.0f, ""},
    {1040, 300, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1040, 141, G, 4, 0, 0, 1.0f, ""},
    {1041, 2, N, 1, 0, 0, 1.0f, "T 35"},
    {1041, 20, N, 4, 0, 0, 1.0f, "P 2,0,1"},
    {1041, 22, N, 4, 0, 0, 1.0f, "P 2,0,1|P 3,0,1"},
    {1041, 22, G, 5, 0, 0, 1.0f, ""},
    {1041, 102, G, 4, 0, 0, 1.0f, "P 2,0,1|R|P 26,1,1"},
    {1041, 62, N, 4, 0, 0, 1.0f, "P 3,0,1"},
    {1041, 49, N, 8, 0, 0, 1.0f, "P 2,0,1"},
    {1041, 38, N, 8, 0, 0, 1.0f, "P 2,0,1"},
    {1041, 134, G, 8, 0, 0, 1.0f, ""},
    {1042, 30, G, 4, 0, 0, 1.0f, "C 44,1|C 73,1|T 17|P 26,0,1"},
    {1042, 38, G, 4, 0, 0, 1.0f, "C 44,1|C 73,1"},
    {1043, 30, G, 4, 0, 0, 1.0f, "C 44,1|C 73,1|T 17|P 26,1,1"},
    {1043, 6, N, 4, 0, 0, 1.0f, "C 44,1|C 73,1"},
    {1045, 22, N, 1, 37, 0, 1.0f, "T 20|T 21"},
    {1045, 22, N, 1, 1, 0, 1.0f, "T 20|T 21"},
    {1045, 22, N, 1, 42, 0, 1.0f, "T 20|T 21"},
    {1045, 22, N, 1, 11, 0, 1.0f, "T 20|T 21"},
    {1045, 22, N, 1, 2, 0, 1.0f, "T 51|T 52"},
    {1045, 20, N, 1, 0, 0, 1.0f, "P 9,0,1|P 14,0,1"},
    {1045, 68, N, 1, 0, 0, 1.0f, "P 9,0,1|P 14,0,1"},
    {1045, 114, N, 1, 0, 0, 1.0f, "P 9,0,1|P 14,0,1"},
    {1045, 114, N, 1, 0, HIGH, 1.0f, ""},
    {1045, 18, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1045, 110, G, 4, 0, 0, 1.0f, ""},
    {1049, 92, N, 1, 0, 0, 1.0f, "P 1,0,1"},
    {1049, 92, N, 1, 0, HIGH, 1.0f, ""},
    {1049, 60, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1049, 132, G, 4, 0, 0, 1.0f, ""},
    {1051, 2, N, 1, 0, 0, 1.0f, "T 27"},
    {1051, 168, G, 4, 0, 0, 1.0f, "T 27|R|P 26,1,1"},
    {1051, 56, N, 1, 0, 0, 1.0f, "T 28"},
    {1051, 54, N, 1, 0, 0, 1.0f, "P 2,2,0.8"},
    {1051, 250, G, 4, 0, 0, 1.0f, ""},
    {1051, 254, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1051, 329, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1051, 330, G, 4, 0, 0, 1.0f, ""},
    {1051, 153, G, 4, 0, 0, 1.0f, ""},
    {1052, 72, N, 1, 0, 0, 1.0f, "P 4,0,1"},
    {1052, 80, N, 1, 0, 0, 1.0f, "P 1,0,1"},
    {1052, 84, N, 1, 0, 0, 1.0f, "P 4,1,1"},
    {1053, 90, N, 1, 0, 0, 1.0f, "T 22"},
    {1053, 108, N, 1, 0, 0, 1.0f, "T 23"},
    {1054, 102, N, 1, 0, 0, 1.0f, "T 18"},
    {1054, 110, N, 1, 41, 0, 1.0f, "T 49|M 5,4,1"},
    {1054, 110, N, 1, 42, 0, 1.0f, "T 49|M 5,4,1"},
    {1054, 110, N, 1, 40, 0, 1.0f, "T 19|M 5,4,1"},
    {1054, 110, N, 1, 43, 0, 1.0f, "T 19|M 5,4,1"},
    {1054, 20, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1054, 35.5f, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1054, 100, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1054, 180, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1054, 200, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1054, 237, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1054, 19, G, 4, 0, 0, 1.0f, ""},
    {1054, 36, G, 4, 0, 0, 1.0f, ""},
    {1054, 45, G, 4, 0, 0, 1.0f, ""},
    {1054, 170, G, 4, 0, 0, 1.0f, ""},
    {1054, 194, G, 4, 0, 0, 1.0f, ""},
    {1054, 220, G, 4, 0, 0, 1.0f, ""},
    {1054, 238, G, 4, 0, 0, 1.0f, ""},
    {1054, 300, G, 4, 0, 0, 1.0f, ""},
    {1054, 100, G, 6, 0, 0, 1.0f, ""},
    {1057, 12, N, 1, 0, 0, 1.0f, "P 4,0,1"},
    {1057, 30, N, 1, 0, 0, 1.0f, "P 5,0,1"},
    {1057, 28, N, 1, 0, 0, 1.0f, "T 29"},
    {1057, 2, N, 1, 0, 0, 1.0f, "T 37"},
    {1057, 36, N, 1, 0, 0, 1.0f, "T 40"},
    {1060, 80, N, 1, 0, 0, 1.0f, "P 1,128,0.5"},
    {1060, 44, N, 1, 0, 0, 1.0f, "D 27,7,1"},
    {1060, 62, N, 1, 0, 0, 1.0f, "D 22,7,1"},
    {1061, 24, N, 1, 0, 0, 1.0f, "D 26,7,1"},
    {1065, 20, N, 1, 0, 0, 1.0f, "P 3,128,1"},
    {1065, 128, N, 1, 0, 0, 1.0f, "P 3,128,0.6"},
    {1065, 164, N, 1, 0, 0, 1.0f, "P 3,128,0.6"},
    {1065, 60, N, 1, 0, 0, 1.0f, "P 1,128,1"},
    {1068, 268, N, 1, 0, 0, 1.0f, "P 0,0,0.9"},
    {1069, 26, N, 1, 0, 0, 1.0f, "C 26,2|P 18,128,1"},
    {1069, 27, N, 1, 0, 0, 1.0f, "C 26,2"},
    {1073, 28, N, 4, 0, 0, 1.0f, "C 26,2|P 10,128,1"},
    {1073, 51, N, 8, 0, 0, 1.0f, "C 26,2|P 10,128,1"},
    {1073, 52, N, 8, 0, 0, 1.0f, "C 26,2"},
    {1073, 28, N, 5, 0, 0, 1.0f, "C 26,2"},
    {1074, 26, N, 1, 0, 0, 1.0f, "C 26,2|P 18,129,1"},
    {1076, 2, G, 0, 0, 0, 1.0f, ""},
    {1078, 8, N, 1, 0, 0, 1.0f, "P 11,0,1"},
    {1079, 48, N, 1, 0, 0, 1.0f, "T 16"},
    {1079, 106, N, 1, 0, 0, 1.0f, "T 16"},
    {1079, 174, N, 1, 0, 0, 1.0f, "T 16"},
    {1084, 38, N, 1, 0, 0, 1.0f, "D 2,7,5"},
    {1084, 60, N, 1, 0, 0, 1.0f, "D 2,7,5"},
    {1084, 78, N, 1, 0, 0, 1.0f, "D 2,7,5"},
    {1085, 0, G, 38, 0, 0, 1.0f, "R|P 25,3,1"},
    {1086, 0, G, 57, 0, 0, 1.0f, "R|P 25,3,1"},
    {1088, 0, G, 0, 0, 0, 1.0f, "R|P 25,3,1"},
    {1089, 0, G, 19, 0, 0, 1.0f, "R|P 25,3,1"},
    {1089, 0, G, 18, 0, 0, 1.0f, ""},
    {1090, 50, N, 1, 0, 0, 1.0f, "P 9,0,1|P 14,0,1"},
    {1090, 102, N, 1, 0, 0, 1.0f, "P 9,0,1|P 14,0,1"},
    {1090, 50, N, 1, 0, HIGH, 1.0f, ""},
    {1090, 102, N, 1, 0, HIGH, 1.0f, ""},
    {1091, 34, N, 1, 0, 0, 1.0f, "P 3,0,1"},
    {1091, 70, N, 1, 0, 0, 1.0f, "P 2,0,1"},
    {1091, 100, N, 36, 0, 0, 1.0f, "P 18,0,1"},
    {1091, 100, N, 40, 0, 0, 1.0f, ""},
    {1091, 0, G, 19, 0, 0, 1.0f, "R|P 25,3,1"},
    {1091, 100, G, 0, 0, 0, 1.0f, "P 18,0,1|R|P 25,3,1"},
    {1091, 120, N, 0, 0, 0, 1.0f, ""},
    {1092, 108, N, 1, 0, 0, 1.0f, "T 30"},
    {1092, 104, N, 1, 0, 0, 1.0f, "P 1,0,1"},
    {1092, 200, N, 1, 0, 0, 1.0f, "P 1,0,1"},
    {1094, 2, N, 1, 0, 0, 1.0f, "T 31"},
    {1095, 10, N, 1, 0, 0, 1.0f, "P 11,128,1"},
    {1095, 4, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1095, 60, G, 4, 0, 0, 1.0f, ""},
    {1096, 12, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1096, 30, G, 4, 0, 0, 1.0f, ""},
    {1096, 46, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1096, 89, G, 4, 0, 0, 1.0f, "R|P 26,1,1"},
    {1096, 90, G, 4, 0, 0, 1.0f, ""},
    {1096, 12, N, 4, 0, 0, 1.0f, ""},
    {1100, 16, N, 1, 0, 0, 1.0f, "P 4,0,1"},
    {1100, 34, N, 1, 0, 0, 1.0f, "P 5,0,1"},
    {1100, 4, N, 1, 0, 0, 2.0f, "T 29"},
    {1100, 2, N, 1, 0, 0, 2.0f, ""},
    {1100, 20, N, 1, 0, 0, 2.0f, "T 37"},
    // Codes without rows: the empty routine with the code.
    {1002, 2, G, 4, 0, 0, 1.0f, "E 1002"},
    {1009, 2, G, 4, 0, 0, 1.0f, "E 1009"},
    {1101, 2, G, 4, 0, 0, 1.0f, "E 1101"},
    {0, 2, G, 4, 0, 0, 1.0f, "E 0"},
    {0x8000 + 1003, 2, G, 4, 0, 0, 1.0f, "E 33771"},
};

TEST_F(Em01MotionEventsTest, EveryMotionsRowsFireAtTheirFrames) {
  for (const Case& c : CASES) {
    // A failed expectation does not end the loop, so this text names the failing row while the
    // remaining rows still run.
    SCOPED_TRACE("motion " + std::to_string(c.motion) + " frame " + fmt(c.frame) + " counter " +
                 std::to_string(c.counter));
    EXPECT_EQ(tick({c.motion, c.frame, c.ground, c.counter, c.kind, c.above, c.speed}), c.effects);
    // Checked for codes without rows too, so the copy has to be made on the way to the empty
    // routine as well. The largest code here, 33771, still fits the halfword.
    EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_CUE_MOTION), c.motion);
  }
}

// On a tick far past every frame of the table only the calls without a condition of their own
// are made (a dust row "from A, not passing B" holds there, but its ground flag is clear).
TEST_F(Em01MotionEventsTest, AFarFrameMakesOnlyTheUnconditionalCalls) {
  // Codes missing from this map are expected to do nothing at all on the far frame.
  const std::map<u32, std::string> unconditional = {
      {1003, "C 52,1|C 116,1"}, {1005, "C 60,1"}, {1006, "C 60,1"}, {1031, "S 36,47,35|B 34 0,10,140 1.6"},
      {1034, "B 34 0,10,140 1.6"}, {1042, "C 44,1|C 73,1"}, {1043, "C 44,1|C 73,1"}, {1069, "C 26,2"},
      {1073, "C 26,2"}, {1074, "C 26,2"}};
  // The codes that have a branch of their own. One sent to the empty routine would give "E" and
  // its number, so even 1076, for which no case expects an effect, is told apart from a code
  // without rows.
  const u32 codes[] = {1003, 1004, 1005, 1006, 1007, 1008, 1010, 1011, 1013, 1014, 1015, 1017, 1018,
                       1019, 1031, 1034, 1036, 1038, 1040, 1041, 1042, 1043, 1045, 1049, 1051, 1052,
                       1053, 1054, 1057, 1060, 1061, 1065, 1068, 1069, 1073, 1074, 1076, 1078, 1079,
                       1084, 1085, 1086, 1088, 1089, 1090, 1091, 1092, 1094, 1095, 1096, 1100};
  for (u32 code : codes) {
    SCOPED_TRACE(code);
    const auto it = unconditional.find(code);
    // Counter 0 is a multiple of every divisor, so the counter holds nothing back here. Only the
    // frame and the clear ground flag keep the conditional rows quiet.
    EXPECT_EQ(tick({code, 999.0f, N, 0}), it == unconditional.end() ? "" : it->second);
  }
}

TEST_F(Em01MotionEventsTest, TheCopyFollowsTheMotionCode) {
  // A different code is planted first, so the value read back can only come from the call.
  psp_store_u16(ACTOR + EM01_MONSTER_CUE_MOTION, 1003);
  EXPECT_EQ(tick({1005, 30}), "C 60,1|T 6");
  EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_CUE_MOTION), 1005u);
  // Unchanged when it already holds the code.
  EXPECT_EQ(tick({1005, 30}), "C 60,1|T 6");
  EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_CUE_MOTION), 1005u);
}

TEST_F(Em01MotionEventsTest, AClearGroundFlagSkipsTheFrameTestsOfItsRows) {
  // Frame 40 lies inside the 2 to 78 band and counter 4 suits the dust row, so the clear flag is
  // the only thing that can stop its range tests.
  tick({1005, 40, N, 4});
  EXPECT_EQ(tests, (std::vector<std::string>{"at 2", "at 30"}));
  tick({1005, 40, G, 4});
  // Reached 2 passes and reached 78 fails, which puts frame 40 inside the band. Both answers are
  // needed, so both tests are made.
  EXPECT_EQ(tests, (std::vector<std::string>{"at 2", "at 30", "reached 2", "reached 78"}));
  // A frame before the band: its end is not tested.
  tick({1005, 1, G, 4});
  EXPECT_EQ(tests, (std::vector<std::string>{"at 2", "at 30", "reached 2"}));
  // Both dust rows of 1007 on one read: a clear flag skips all four range tests.
  tick({1007, 40, N, 4});
  EXPECT_EQ(tests, (std::vector<std::string>{"at 18", "at 2"}));
}

TEST_F(Em01MotionEventsTest, AFrameListStopsAtTheFirstThatPasses) {
  tick({1011, 52});
  // The first frame of the list passes, so 104 and 162 are not asked about. On frame 7 none passes
  // and all three are.
  EXPECT_EQ(tests, (std::vector<std::string>{"at 52"}));
  tick({1011, 104});
  EXPECT_EQ(tests, (std::vector<std::string>{"at 52", "at 104"}));
  tick({1011, 7});
  EXPECT_EQ(tests, (std::vector<std::string>{"at 52", "at 104", "at 162"}));
  tick({1013, 7});
  EXPECT_EQ(tests, (std::vector<std::string>{"at 26", "at 52"}));
  // Range lists stop at the first range that holds.
  tick({1054, 25, G, 4});
  // The two single-frame rows are asked first. Then 25 is past 20 and short of 36, so the first
  // range holds and the later ones are not tried.
  EXPECT_EQ(tests, (std::vector<std::string>{"at 102", "at 110", "reached 20", "reached 36"}));
  tick({1015, 100, G, 4});
  // The end of this range is a window test and not a reached test. Frame 100 is past 70 and not at
  // 84, so the range holds, although frame 84 itself spawns nothing.
  EXPECT_EQ(tests, (std::vector<std::string>{"at 8", "at 86", "at 160", "reached 70", "at 84"}));
}

TEST_F(Em01MotionEventsTest, TheFloorTestIsOrdered) {
  // A height that is not a number is not near the floor.
  frame = 52;
  // The state is set by hand because tick would overwrite the position with the floor plus a
  // number.
  layer_code(0, 1011);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  // Each ordered comparison with NaN is false. A test written as "not above the limit" would let
  // it through, so the empty result pins down the direction of the comparison.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, std::numeric_limits<f32>::quiet_NaN());
  effects.clear();
  run(em::em01_motion_frame_events::address);
  EXPECT_EQ(effects, "");
  // Far below the floor still counts as near it: the limit is on the signed height, with no lower
  // bound and no absolute value.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -1.0e30f);
  run(em::em01_motion_frame_events::address);
  EXPECT_EQ(effects, "D 2,7,5");
}

TEST_F(Em01MotionEventsTest, ThePositionVectorLiesInTheRoutinesFrame) {
  u32 vector = 0;
  // Replaces the fake from SetUp with one that keeps the address of the vector. No "B" entry is
  // written, so the test reads the vector itself.
  fake_fn(gt::behaviour_call_by_state_phase::address, [&] {
    vector = reg(R_A2);
    EXPECT_EQ(reg(R_A1), 34u);
    // Compared as a float, which is stricter than the six digits in the effect string.
    EXPECT_EQ(guest_regs.f[12], 1.6f);
  });
  // Motion 1034 makes this call on any frame, so frame 0 will do.
  tick({1034, 0});
  // 32 bytes below the caller's sp, the vector at +16.
  EXPECT_EQ(vector, GuestTest::STACK_TOP - 32 + 16);
  // Read after the routine has returned. Giving up the frame only moves sp, so the three floats
  // are still in guest memory as long as nothing else has used that stack.
  EXPECT_EQ(psp_load_float(vector), 0.0f);
  EXPECT_EQ(psp_load_float(vector + 4), 10.0f);
  EXPECT_EQ(psp_load_float(vector + 8), 140.0f);
}

}  // namespace
