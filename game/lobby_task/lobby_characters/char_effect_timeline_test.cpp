/*
 * Drives the motion tick and the kind-3 effect timeline on one character, with the animation
 * tests, random draws and spawn functions replaced by fakes. A case chooses which frames count as
 * crossed or reached, sets the motion code, frame count and step byte, and makes one call. The
 * fakes check the fixed arguments and write the varying ones as text, so a case compares a short
 * list of strings in call order. Module vectors appear by index and frame vectors by value.
 */
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 CHAR = 0x08C00000;
constexpr u32 SERVICE = 0x08C10000;
constexpr u32 AREAS = 0x08C20000;
constexpr u32 STATE = 0x08C30000;

// Takes doubles so that register integers and floats can share the %g format; arguments beyond
// those the format uses are ignored. Text longer than 159 characters would be cut.
std::string fmt(const char* f, double a = 0, double b = 0, double c = 0, double d = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, f, a, b, c, d);
  return buf;
}

class EffectTimeline : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, SERVICE);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // Numbers the 36 floats of the nine vectors from 100 up, so vector n starts at 100 + 4n:
    // vector 2 is (108, 109, 110, 111).
    for (u32 k = 0; k < 36; ++k) psp_store_float(KIND3_EFFECT_VECTORS + 4 * k, 100.0f + k);
    // Only the tick looks at the kind; a direct call of the timeline runs whatever this byte
    // holds.
    psp_store_u8(CHAR + LOBBY_CHARACTER_KIND, 3);
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // Records the frame before answering, so a test can tell that the timeline ran even when
      // nothing was crossed.
      tested.push_back(guest_regs.f[12]);
      // Matches the exact float asked for. The frames are small whole numbers, which floats hold
      // exactly.
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // Answers yes for the reached frame and for earlier ones, unlike the crossed set. The
      // default of -1 is below frame 98, so nothing is reached unless a case says so.
      reg(R_V0) = guest_regs.f[12] <= reached ? 1 : 0;
    });
    fake_fn(gs::object_get_word108::address, [this] {
      EXPECT_EQ(reg(R_A0), SERVICE);
      reg(R_V0) = scene_state;
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      log.push_back(fmt("scaled %g %g %g", reg(R_A1), reg(R_A2), guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class0d_at_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      // The vector is read during the call, while the timeline's guest frame still holds it; a
      // saved address would be stale later.
      log.push_back(fmt("entity %g %g %g %g", reg(R_A1), reg(R_A2), reg(R_A3), guest_regs.f[12]) + vec(reg(R_T0)));
    });
    fake_fn(gs::spawn_class14_at_entity_point_b::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      log.push_back(fmt("point %g %g %g %g", reg(R_A1), reg(R_A2), reg(R_A3), guest_regs.f[12]) + vec(reg(R_T0)));
    });
    fake_fn(gs::spawn_class0e_at_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      log.push_back(fmt("class0e %g %g", reg(R_A1), guest_regs.f[12]) + module(reg(R_A2)));
    });
    fake_fn(lt::scene_rec_init_a::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("scene" + module(reg(R_A0)));
    });
    fake_fn(ge::area_record_create_37::address, [this] {
      EXPECT_EQ(reg(R_A0), AREAS);
      EXPECT_EQ(reg(R_A2), CHAR);
      EXPECT_EQ(reg(R_T1), 0u);
      log.push_back(fmt("area %g %g", reg(R_A1), reg(R_A3)) + module(reg(R_T0)));
    });
    fake_fn(ge::random_table_pick_b::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // Alternates between two different values, so a swap of the x and z draws would change the
      // logged position.
      guest_regs.f[0] = randoms[draws++ % 2];
    });
    fake_fn(gs::spawn_class08_at_position::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 3u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back(fmt("class08 %g", guest_regs.f[12]) + vec(reg(R_A0)));
    });
    fake_fn(ge::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_A2), 9u);
      // The y value 2 is a marker: a logged position that still has it did not get the ground
      // height.
      psp_store_float(reg(R_A1), 1.0f);
      psp_store_float(reg(R_A1) + 4, 2.0f);
      psp_store_float(reg(R_A1) + 8, 3.0f);
      psp_store_float(reg(R_A1) + 12, 4.0f);
    });
    fake_fn(ge::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      reg(R_V0) = in_area;
    });
    fake_fn(gs::spawn_class0d_at_position::address, [this] {
      log.push_back(fmt("position %g %g", reg(R_A1), guest_regs.f[12]) + vec(reg(R_A0)));
    });
  }
  static std::string vec(u32 at) {
    // A zero pointer is logged as a dash, which keeps a missing offset distinct from a vector of
    // zeros.
    if (at == 0) return " -";
    EXPECT_EQ(at & 15, 0u) << "vectors are 16-byte aligned";
    return fmt(" (%g %g %g %g)", psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8), psp_load_float(at + 12));
  }
  static std::string module(u32 at) {
    // Fails on a pointer that is not at the start of a vector, since the division below would
    // round it down to a plausible index.
    EXPECT_EQ((at - KIND3_EFFECT_VECTORS) % 16, 0u);
    return fmt(" v%g", (at - KIND3_EFFECT_VECTORS) / 16);
  }
  // Calls the timeline directly, without the tick, so the frame count stored here is the one the
  // rows see. Both logs are emptied first, while crossed, reached and the other controls carry
  // over from the previous call.
  void timeline(u32 code, u32 frames, u32 variant = 0) {
    log.clear();
    tested.clear();
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, code);
    psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1276, frames);
    psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, variant);
    reg(R_A0) = CHAR;
    call(lt::lobby_kind3_effect_timeline::address);
  }
  using Log = std::vector<std::string>;
  Log log;
  std::set<f32> crossed;
  std::vector<f32> tested;
  f32 reached = -1.0f;
  u32 scene_state = 0;
  u32 in_area = 1;
  f32 randoms[2] = {0.5f, -1.0f};
  u32 draws = 0;
};

TEST_F(EffectTimeline, TheTickCountsFramesOfTheCurrentMotion) {
  struct Case {
    u32 kind, count, seen, code, count_after;
    // Tells whether the timeline is expected to run. Kind 0x13 has 3 in its low four bits and must
    // still be refused, which shows that the whole byte is compared.
    bool timeline;
  } const CASES[] = {{3, 5, 1100, 1100, 6, true},  {3, 5, 1100, 1101, 0, true}, {3, 0xFFFF, 1100, 1100, 0, true}, {2, 5, 1100, 1101, 0, false},
                     {0, 0xFFFF, 7, 7, 0, false}, {4, 1, 7, 7, 2, false},      {0x13, 1, 7, 7, 2, false}};
  // the timeline runs for real: its first frame test shows it ran
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 100000 + c.count);
    tested.clear();
    psp_store_u8(CHAR + LOBBY_CHARACTER_KIND, c.kind);
    psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1276, c.count);
    psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1278, c.seen);
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, c.code);
    reg(R_A0) = CHAR;
    call(lt::lobby_char_motion_tick::address);
    EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_HALF_1276), c.count_after);
    EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_HALF_1278), c.code);
    // Code 1100 tests the single frame 930 and code 1101 tests 256 and 424. In the second case the
    // code has just changed to 1101, so the timeline must already follow the new motion in that
    // tick.
    EXPECT_EQ(tested, c.timeline ? (c.code == 1100 ? std::vector<f32>{930.0f} : std::vector<f32>{256.0f, 424.0f}) : std::vector<f32>{});
  }
}

// Frames 617 and 619 lie next to a row and must not fire it. Code 1100 is given frames of other
// motions, and 1099, which has no branch, is given every row's frame; both stay silent.
TEST_F(EffectTimeline, FrameRowsFireWhenTheirFrameIsCrossed) {
  struct Case {
    u32 code;
    std::set<f32> frames;
    Log want;
  } const CASES[] = {
      {1105, {618}, {"scaled 3 7 0.5"}},
      {1105, {617, 619}, {}},
      {1103, {150}, {"entity 13 0 0 0.5 (10 0 0 0)"}},
      {1103, {346}, {"entity 9 4 0 0.8 (7 0 58 0)"}},
      {1103, {496}, {"point 1 30 9 0.1 (2 0 55 0)"}},
      {1103, {150, 346, 496}, {"entity 13 0 0 0.5 (10 0 0 0)", "entity 9 4 0 0.8 (7 0 58 0)", "point 1 30 9 0.1 (2 0 55 0)"}},
      {1102, {890}, {"entity 6 4 0 0.8 -", "entity 9 4 0 0.8 -"}},
      {1101, {256}, {"entity 13 0 0 0.5 (0 0 -8 0)"}},
      {1101, {424}, {"scaled 3 7 0.5"}},
      {1100, {930}, {"scaled 10 7 0.5"}},
      {1100, {618, 150, 890}, {}},
      {1099, {618, 150, 346, 496, 890, 256, 424, 930, 88, 86, 32}, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    crossed = c.frames;
    timeline(c.code, 0);
    EXPECT_EQ(log, c.want);
  }
}

// Counts beyond one period check the modulo: 28 is phase 8, 34 is phase 14 and 56 is phase 16.
// State 6 silences 1089 but not 1087, which does not depend on the state.
TEST_F(EffectTimeline, PeriodRowsFollowTheFrameCount) {
  struct Case {
    u32 code, frames, state;
    Log want;
  } const CASES[] = {
      {1089, 0, 0, {"class0e 14 1 v7", "scene v8"}},
      {1089, 40, 2, {"class0e 14 1 v7", "scene v8"}},
      {1089, 22, 0, {"scene v8"}},
      {1089, 24, 0, {"scene v8"}},
      {1089, 6, 0, {}},
      {1089, 1, 0, {}},
      {1089, 0, 1, {}},
      {1089, 0, 6, {}},
      {1088, 6, 0, {"scene v6"}},
      {1087, 28, 0, {"scene v6"}},
      {1087, 30, 6, {"scene v6"}},
      {1088, 12, 0, {}},
      {1088, 0, 0, {}},
      {1068, 12, 0, {"scene v0"}},
      {1068, 34, 0, {"scene v0"}},
      {1068, 56, 0, {"scene v0"}},
      {1068, 10, 0, {}},
      {1068, 18, 0, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code * 1000 + c.frames);
    scene_state = c.state;
    timeline(c.code, c.frames);
    EXPECT_EQ(log, c.want);
  }
}

TEST_F(EffectTimeline, Motion1086DependsOnTheVariant) {
  // Frames of both branches are crossed at once, so the log shows which branch ran: 88 belongs to
  // step 1, while 86 and 256 belong to the others.
  crossed = {88, 86, 256};
  timeline(1086, 0, 0);
  EXPECT_EQ(log, (Log{"area 6 6 v3", "area 4 5 v4", "area 5 5 v5"}));
  timeline(1086, 0, 2);
  EXPECT_EQ(log, (Log{"area 6 6 v3", "area 4 5 v4", "area 5 5 v5"}));
  timeline(1086, 0, 1);
  EXPECT_EQ(log, (Log{"area 0 39 v1"}));
  crossed = {};
  timeline(1086, 0, 1);
  EXPECT_EQ(log, Log{});
}

// With draws of 0.5 and -1 the expected drop is x = 108 + 6.5 = 114.5 and z = 110 - 13 = 97.
// Counts 45 and 1 also drop, because 45 - 49 = -4 and 1 - 49 = -48 are multiples of 4; 48 gives -1
// and does not.
TEST_F(EffectTimeline, Motion1086DropsPiecesEveryFourthFrameOnceFrame98IsReached) {
  // the drop position: vector 2 of the module with x and z moved by 13 times two draws
  const std::string drop = "class08 1.5 (" + fmt("%g", 108.0f + 13.0f * 0.5f) + " 109 " + fmt("%g", 110.0f + 13.0f * -1.0f) + " 111)";
  struct Case {
    f32 reached;
    u32 frames;
    bool drops;
  } const CASES[] = {{98, 49, true}, {150, 53, true}, {98, 97, true}, {98, 50, false}, {98, 51, false},
                     {97, 49, false}, {98, 45, true}, {98, 48, false}, {98, 1, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frames);
    reached = c.reached;
    // Restarts the sequence at 0.5 for each case, so a case does not depend on how many draws came
    // before it.
    draws = 0;
    timeline(1086, c.frames, 1);
    EXPECT_EQ(log, c.drops ? Log{drop} : Log{});
    EXPECT_EQ(psp_load_float(KIND3_EFFECT_VECTORS + 32), 108.0f);  // the module's vector is not changed
  }
}

// Two frames from the same group give one effect, while 32 and 208 come from different groups and
// give two. State 5 still shows the effect and state 6 hides it; a character outside the current
// area gets none, even though its frames are crossed.
TEST_F(EffectTimeline, Motion1078SpawnsAtJointNineOnTheGround) {
  psp_store_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT, -7.5f);
  struct Case {
    std::set<f32> frames;
    u32 state, in_area;
    Log want;
  } const CASES[] = {
      {{32}, 0, 1, {"position 20 1.5 (1 -7.5 3 4)"}},
      {{92}, 0, 1, {"position 20 1.5 (1 -7.5 3 4)"}},
      {{32, 92}, 0, 1, {"position 20 1.5 (1 -7.5 3 4)"}},
      {{146}, 0, 1, {"position 4 1 (1 -7.5 3 4)"}},
      {{174}, 5, 1, {"position 4 1 (1 -7.5 3 4)"}},
      {{208}, 0, 1, {"position 4 1 (1 -7.5 3 4)"}},
      {{146, 174}, 0, 1, {"position 4 1 (1 -7.5 3 4)"}},
      {{32, 208}, 0, 1, {"position 20 1.5 (1 -7.5 3 4)", "position 4 1 (1 -7.5 3 4)"}},
      {{32, 146}, 6, 1, {}},
      {{32, 146}, 0, 0, {}},
      {{31, 145}, 0, 1, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.want.size() * 10 + c.state);
    crossed = c.frames;
    scene_state = c.state;
    in_area = c.in_area;
    timeline(1078, 0);
    EXPECT_EQ(log, c.want);
  }
}

}  // namespace
