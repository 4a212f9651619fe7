/*
 * Runs the spawn actions of the family-4 residents one step at a time and compares the calls they
 * make, in order, as text. The fixture replaces each spawn, shake and query routine with a fake
 * that logs its name and chosen registers, or just answers. A test prepares actor bytes, the
 * reached frames and the query answers, calls an action at a given step, then checks the log and
 * the step byte. Actor memory carries over from call to call within a test, so latches and
 * counters left by one call shape the next.
 */
#include <string>
#include <vector>

#include "game/game_task/resident_family_4/family4_action_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

constexpr u32 MANAGER = 0x08D48000;
constexpr u32 CAMERA = 0x08D70000;

class Family4SpawnActionsTest : public Family4ActionTest {
 protected:
  u32 smoothed = 0;
  void SetUp() override {
    Family4ActionTest::SetUp();
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u32(0x089CBBE4, CAMERA);
    // The list names the registers printed in hex after the label, so "task26 f" means a2 held 15.
    // Registers outside the list do not reach the log.
    logged(gt::spawn_task_object_26::address, "task26", {R_A2});
    logged(gt::spawn_task_object_28::address, "task28", {R_A2, R_A3, R_T0, R_T1});
    logged(gt::spawn_task_object_08::address, "task08", {R_A2, R_A3, R_T0, R_T1, R_T2});
    logged(gt::spawn_task_object_09::address, "task09", {R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    // Here a2 is an address, so the fake reads the three floats behind it during the call. It logs
    // a3 first, then the floats: "task07 14 10 5 30" is a3 = 0x14 and the position (10, 5, 30).
    fake_fn(gt::spawn_task_object_07::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("task07 " + hex(reg(R_A3)) + " " + fstr(psp_load_float(reg(R_A2))) + " " + fstr(psp_load_float(reg(R_A2) + 4)) +
          " " + fstr(psp_load_float(reg(R_A2) + 8)));
    });
    logged(gt::spawn_task_object_23::address, "pair", {R_A0, R_A1});
    // The trailing {12} adds float register 12 to the line, as in "f12=1".
    logged(gs::spawn_class1c_on_entity_b::address, "class1c_b", {R_A1, R_A2}, 0, {12});
    logged(gs::psp_func_09C9BAF0::address, "class1c", {R_A1}, 0, {12});
    logged(gs::spawn_class1c_on_entity_angles::address, "class1c_c", {R_A0, R_A1, R_A2, R_A3}, 0, {12});
    logged(gs::spawn_class11_at_position::address, "class11", {R_A1, R_A2, R_A3}, 0, {12});
    logged(ge::camera_shake_from_actor::address, "shake", {R_A1});
    // While this answers 0 the turning action stays in step 1, even when its motion has ended.
    fake_fn(gt::actor_approach_step::address, [this] {
      log("smoothed");
      reg(R_V0) = smoothed;
    });
    // Works the answer out from actor memory instead of a fixed value, so a test picks the branch
    // by setting the kind and bit 0x20 of the word at 1592.
    fake_fn(gt::f4a_kind89_flag_test::address, [this] {
      reg(R_V0) = u8_at(488) == 89 && (u32_at(1592) & 0x20) ? 1 : 0;
    });
    // The height 99 should not turn up in a log: the motion 44 test expects 5, the value it stores
    // at offset 716, between the joint's 10 and 30.
    fake_fn(ge::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A2), 13u);
      psp_store_float(reg(R_A1), 10.0f);
      psp_store_float(reg(R_A1) + 4, 99.0f);
      psp_store_float(reg(R_A1) + 8, 30.0f);
    });
    fake_fn(ge::actor_id666_matches_record::address, [this] { reg(R_V0) = here; });
  }
  u32 here = 1;
};

// A served kind moves step 0 on to step 1. For other kinds the action logs a lone "finish" and
// leaves the step byte at 0.
TEST_F(Family4SpawnActionsTest, KindGates) {
  struct Case {
    u32 fn;
    std::vector<u32> served;
  };
  const std::vector<Case> cases = {
      {gt::family4_action_motion45::address, {52, 62, 85}},   {gt::family4_action_motion46_kind61::address, {61}},
      {gt::family4_action_motion46::address, {52, 62, 85}},   {gt::family4_action_motion47::address, {51, 84}},
      {gt::family4_action_motion40::address, {52, 85}},       {gt::family4_action_motion19_turn_48::address, {51, 53, 61, 84, 89}},
      {gt::family4_action_motion41_80::address, {52, 62, 85}}, {gt::family4_action_motion81_82::address, {52, 85}},
      {gt::family4_action_motion80_81::address, {51, 61, 84}}, {gt::family4_action_motion80_81_b::address, {53, 89}},
      {gt::family4_action_motion43_repeat_44::address, {53, 89}}, {gt::family4_action_motion80_twice_81::address, {53, 89}},
  };
  for (const Case& c : cases) {
    for (const u32 k : {51u, 52u, 53u, 61u, 62u, 84u, 85u, 89u}) {
      kind(k);
      const bool served = std::find(c.served.begin(), c.served.end(), k) != c.served.end();
      const Events e = at(c.fn, 0, false);
      EXPECT_EQ(step_byte(), served ? 1u : 0u) << std::hex << c.fn << std::dec << " " << k;
      if (!served) { EXPECT_EQ(e, Events{"finish"}); }
    }
  }
  // Kind 50 is outside the eight kinds tried above, yet this action still starts its motion for
  // it.
  kind(50);
  EXPECT_EQ(at(gt::family4_action_motion85_any_kind::address, 0, false), Events{"motion 85 0 0"});
  EXPECT_EQ(at(gt::family4_action_motion85_any_kind::address, 1, true), Events{"finish"});
  EXPECT_EQ(step_byte(), 2u);
}

// Each row goes through the whole life of an action: start, a silent frame, the spawn frame, then
// a call past the end that does nothing.
TEST_F(Family4SpawnActionsTest, SingleMotionsWithTimedSpawns) {
  struct Case {
    u32 fn, kind, variant;
    std::string motion;
    f32 frame;
    Events spawn;
  };
  const std::vector<Case> cases = {
      {gt::family4_action_motion45::address, 62, 0, "motion 45 0 0", 110.0f, {"task28 6 1 0 0"}},
      {gt::family4_action_motion45::address, 85, 0, "motion 45 0 0", 110.0f, {"task28 6 0 0 0"}},
      {gt::family4_action_motion46_kind61::address, 61, 0, "motion 46 0 0", 74.0f, {"task08 e 11 0 fc00 0"}},
      {gt::family4_action_motion46::address, 52, 0, "motion 46 0 0", 66.0f, {"task08 21 13 0 93f 0"}},
      {gt::family4_action_motion46::address, 52, 1, "motion 46 0 0", 66.0f, {"task08 21 13 0 2000 0"}},
  };
  for (const Case& c : cases) {
    kind(c.kind);
    // A non-zero value beforehand makes the 0 read after the call proof that step 0 cleared the
    // byte.
    put8(640, 2);
    EXPECT_EQ(at(c.fn, 0, false, c.variant), Events{c.motion});
    EXPECT_EQ(u8_at(640), 0u);
    crossed = {};
    EXPECT_EQ(at(c.fn, 1, false, c.variant), Events{});
    // The spawn frame and the end of the motion fall in the same call, which fixes the order:
    // spawn first, "finish" last.
    crossed = {c.frame};
    Events expected = c.spawn;
    expected.push_back("finish");
    EXPECT_EQ(at(c.fn, 1, true, c.variant), expected);
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(at(c.fn, 2, true, c.variant), Events{});
  }
}

TEST_F(Family4SpawnActionsTest, Motion47ValueEntries) {
  const u32 fn = gt::family4_action_motion47::address;
  kind(84);
  // Six address words, one for each variant 0 to 5. The second half mirrors the first, and so do
  // the expected angles: c300, c500, c900, c900, c500, c300.
  const u32 entries[] = {0x09b38e1c, 0x09b38e28, 0x09b38e34, 0x09b38e34, 0x09b38e28, 0x09b38e1c};
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0EC88 + 4 * i, entries[i]);
  const char* angles[] = {"c300", "c500", "c900", "c900", "c500", "c300"};
  put8(640, 2);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 47 0 0"});
  EXPECT_EQ(u8_at(640), 0u);
  // Variant 6 lies past the six words and is expected to give angle c300 like variant 0, but with
  // the flag 1 of variants 3 to 5.
  for (u32 v = 0; v < 7; ++v) {
    crossed = {98.0f, 102.0f};
    const std::string angle = v < 6 ? angles[v] : "c300";
    EXPECT_EQ(at(fn, 1, false, v), (Events{"task26 13", "task08 d f " + std::string(v < 3 ? "0 " : "1 ") + angle + " 0"}))
        << v;
  }
  crossed = {};
  EXPECT_EQ(at(fn, 1, true, 0), Events{"finish"});
  EXPECT_EQ(step_byte(), 2u);
}

TEST_F(Family4SpawnActionsTest, Motion40ByTheMarkAndVariant) {
  const u32 fn = gt::family4_action_motion40::address;
  kind(85);
  // Two adjacent halfwords, one per variant: variant 0 hands 0x30 to task28 and variant 1 hands it
  // 0x31.
  psp_store_u16(0x09BEC598, 0x30);
  psp_store_u16(0x09BEC59A, 0x31);
  crossed = {100.0f};
  // With the byte at 2026 zero, variant 0 spawns nothing while variant 1 still does. A non-zero
  // byte lets variant 0 spawn and is passed on, as the 3 in both lines shows.
  put8(2026, 0);
  EXPECT_EQ(at(fn, 1, false, 0), Events{});
  EXPECT_EQ(at(fn, 1, false, 1), (Events{"class1c_b 17 0 f12=1", "task28 31 0 0 0"}));
  put8(2026, 3);
  EXPECT_EQ(at(fn, 1, true, 0), (Events{"class1c_b 17 3 f12=1", "task28 30 3 0 0", "finish"}));
  // Past step 1 nothing runs.
  EXPECT_EQ(at(fn, 2, false, 1), Events{});
}

TEST_F(Family4SpawnActionsTest, Motion19Turn48) {
  const u32 fn = gt::family4_action_motion19_turn_48::address;
  kind(51);
  put8(470, 5);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 19 0 0"});
  EXPECT_EQ(u8_at(470), 0u);
  crossed = {6.0f};
  EXPECT_EQ(at(fn, 1, true), (Events{"task26 f", "smoothed"}));
  EXPECT_EQ(step_byte(), 1u);
  smoothed = 1;
  crossed = {};
  EXPECT_EQ(at(fn, 1, true), (Events{"smoothed", "motion 48 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u8_at(470), 1u);
  // With byte 470 already 1, step 1 neither turns nor starts motion 48 again, although the turn
  // answers 1 and the motion has ended.
  put8(470, 1);
  EXPECT_EQ(at(fn, 1, true), Events{});
  crossed = {10.0f, 20.0f, 22.0f};
  // The control query chooses the second object: 1a for answer 1, 5 for answer 0. Kind 89, tried
  // last with the same frames, makes no query and spawns only 25.
  control_answer = 1;
  EXPECT_EQ(at(fn, 2, false), (Events{"task26 11", "control_query", "task26 1a"}));
  control_answer = 0;
  EXPECT_EQ(at(fn, 2, true), (Events{"task26 11", "control_query", "task26 5", "finish"}));
  EXPECT_EQ(step_byte(), 3u);
  kind(89);
  EXPECT_EQ(at(fn, 2, false), (Events{"task26 25"}));
}

TEST_F(Family4SpawnActionsTest, Motion41And80) {
  const u32 fn = gt::family4_action_motion41_80::address;
  kind(62);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 41 0 0"});
  crossed = {26.0f, 200.0f};
  // The turn applies from frame 170 up to but not including 180: 170.0 and 179.9 give 3276, 169.0
  // and 180.0 give 0. The word at 500 is zeroed before each call so that one frame's turn is
  // measured alone.
  for (const auto& [frame, turn] : std::vector<std::pair<f32, u32>>{{169.0f, 0}, {170.0f, 3276}, {179.9f, 3276}, {180.0f, 0}}) {
    frame_now = frame;
    put32(500, 0);
    control_answer = 1;
    EXPECT_EQ(at(fn, 1, false), (Events{"task26 1f", "control_query"}));
    EXPECT_EQ(u32_at(500), turn);
  }
  control_answer = 0;
  frame_now = 0.0f;
  EXPECT_EQ(at(fn, 1, false), (Events{"task26 1f", "control_query", "task07 10 0 0 0", "shake 5"}));
  // The query is still made with no frame reached, but answer 0 then brings no task07 or shake.
  crossed = {};
  EXPECT_EQ(at(fn, 1, true, 0), (Events{"control_query", "motion 80 0 0"}));
  EXPECT_EQ(at(fn, 1, true, 1), (Events{"control_query", "motion 80 0 0", "task28 6 0 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(at(fn, 2, true), Events{"finish"});
  EXPECT_EQ(step_byte(), 3u);
}

TEST_F(Family4SpawnActionsTest, Motion81And82) {
  const u32 fn = gt::family4_action_motion81_82::address;
  kind(52);
  crossed = {40.0f};
  put8(1153, 0);
  EXPECT_EQ(at(fn, 1, false), Events{"task26 20"});
  EXPECT_EQ(u8_at(1153), 1u);
  // Frame 40 sets byte 1153 and the motion's end clears it within the same call, so it reads 0
  // once motion 82 has started.
  EXPECT_EQ(at(fn, 1, true), (Events{"task26 20", "motion 82 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u8_at(1153), 0u);
  crossed = {88.0f};
  EXPECT_EQ(at(fn, 2, true), (Events{"task26 29", "finish"}));
  EXPECT_EQ(step_byte(), 3u);
}

TEST_F(Family4SpawnActionsTest, Motion80And81SpawnsOnce) {
  const u32 fn = gt::family4_action_motion80_81::address;
  kind(61);
  putf(544, 2.0f);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 80 0 0"});
  crossed = {98.0f};
  EXPECT_EQ(at(fn, 1, false, 0), (Events{"class1c 8 f12=1.5", "task26 a"}));
  // Frame 98 still counts as reached, but the spawn has latched. Clearing byte 471 arms it again
  // for the variant 1 call.
  EXPECT_EQ(at(fn, 1, false, 0), Events{});
  put8(471, 0);
  EXPECT_EQ(at(fn, 1, true, 1), (Events{"class1c 2a f12=1.5", "task26 2d", "motion 81 0 0"}));
  EXPECT_EQ(at(fn, 2, true), Events{"finish"});
  EXPECT_EQ(step_byte(), 3u);
}

TEST_F(Family4SpawnActionsTest, Motion80And81B) {
  const u32 fn = gt::family4_action_motion80_81_b::address;
  kind(53);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 80 2 0"});
  // The end of motion 80 alone does not leave step 1; reaching frame 84 does, with the motion
  // still running.
  EXPECT_EQ(at(fn, 1, true), Events{});
  EXPECT_EQ(step_byte(), 1u);
  crossed = {84.0f};
  EXPECT_EQ(at(fn, 1, false, 0), (Events{"task28 2 0 71c 0", "class1c_c 8c00000 25 71c 0 f12=1", "motion 81 2 0"}));
  // Variant 1 reverses the angle's sign: 0x71c is 1820, and 0xf8e5 read as a signed halfword is
  // -1819.
  EXPECT_EQ(at(fn, 1, false, 1), (Events{"task28 2 0 f8e5 0", "class1c_c 8c00000 25 f8e5 0 f12=1", "motion 81 2 0"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(at(fn, 2, true), Events{"finish"});
}

TEST_F(Family4SpawnActionsTest, Motion43RepeatedThenMotion44) {
  const u32 fn = gt::family4_action_motion43_repeat_44::address;
  kind(89);
  put32(1592, 0x20);
  // Pairs of variant and the pass count that step 0 stores at 1044. With 3 passes, two motion ends
  // go by silently and the third starts motion 44.
  for (const auto& [variant, passes] : std::vector<std::pair<u32, u32>>{{0, 3}, {1, 1}}) {
    EXPECT_EQ(at(fn, 0, false, variant), Events{"motion 43 0 0"});
    EXPECT_EQ(u32_at(1044), passes);
    crossed = {16.0f};
    EXPECT_EQ(at(fn, 1, false, variant), Events{"task26 31"});
    EXPECT_EQ(at(fn, 1, false, variant), Events{});
    // Frame 16 stays reached throughout, so the silence also shows that the spawn comes once for
    // the whole step, not once per pass.
    for (u32 i = 1; i < passes; ++i) EXPECT_EQ(at(fn, 1, true, variant), Events{});
    EXPECT_EQ(at(fn, 1, true, variant), Events{"motion 44 0 0"});
    EXPECT_EQ(step_byte(), 2u);
    // Step 2 latches its own spawns on this same byte, so step 1 has to leave it at 0 or they
    // would be skipped.
    EXPECT_EQ(u8_at(470), 0u);
  }
  // Kind 53's flag test answers 0: the other task object.
  kind(53);
  crossed = {16.0f};
  EXPECT_EQ(at(fn, 1, false, 0), Events{"task26 24"});
  kind(89);
  put8(470, 0);
  putf(716, 5.0f);
  putf(544, 10.0f);
  // Wider than 16 bits on purpose: class11 receives only the low half, 2345.
  put32(500, 0x12345);
  crossed = {26.0f};
  EXPECT_EQ(at(fn, 2, false), (Events{"task07 14 10 5 30", "shake 5", "pair 8d48000 8c00000", "class11 2345 a 0 f12=4"}));
  EXPECT_EQ(at(fn, 2, false), Events{});
  kind(53);
  put8(470, 0);
  here = 0;
  EXPECT_EQ(at(fn, 2, true), (Events{"task07 f 10 5 30", "shake 5", "pair 8d48000 8c00000", "finish"}));
  EXPECT_EQ(step_byte(), 3u);
}

TEST_F(Family4SpawnActionsTest, Motion80TwiceThen81) {
  const u32 fn = gt::family4_action_motion80_twice_81::address;
  kind(53);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 80 0 0"});
  EXPECT_EQ(u32_at(1044), 2u);
  crossed = {80.0f};
  EXPECT_EQ(at(fn, 1, false, 1), (Events{"task09 1 15 1 38e 0 28"}));
  // Frame 80 spawns again here, with no latch between the calls, and the motion's end lowers the
  // counter from 2 to 1.
  EXPECT_EQ(at(fn, 1, true, 0), (Events{"task09 1 15 0 0 0 28"}));
  EXPECT_EQ(u32_at(1044), 1u);
  crossed = {};
  EXPECT_EQ(at(fn, 1, true, 0), (Events{"motion 81 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  // With the counter at 0, motion 81 starts even though motion 80 has not ended: the counter
  // decides the change, and the motion's end only lowers it.
  put32(1044, 0);
  EXPECT_EQ(at(fn, 1, false, 0), (Events{"motion 81 0 0"}));
  EXPECT_EQ(at(fn, 2, true), Events{"finish"});
  EXPECT_EQ(step_byte(), 3u);
}

}  // namespace
