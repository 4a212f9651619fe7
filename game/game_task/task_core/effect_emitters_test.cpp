// The joint trail and motion emitters' running states: the trail's timetable on the owner's
// clock (times due in a step, the rows' order, the spins, the final record), and the motion
// emitter's spark, motion table, idle cycle, windows and cues.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "game/game_task/task_core/effect_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Quad = std::array<f32, 4>;

// Copies a 32-bit pattern into a float unchanged, so expectations can name constants to the last
// bit where a decimal literal might round.
f32 bits(u32 b) {
  f32 f;
  std::memcpy(&f, &b, 4);
  return f;
}

class EffectEmittersTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    record_spawner(gs::spawn_class21::address, "class21");
    record_spawner(gs::spawn_class21_owned::address, "owned");
    record_spawner(gs::spawn_class21_owned_spin::address, "spin");
    record_spawner(gs::spawn_class21_owned_offset::address, "offset");
    record_spawner(gs::spawn_class21_at_point::address, "at_point");
    // Writes joint, joint + 1, joint + 2, joint + 3 to the output quad, so a recorded point tells
    // which joint it came from: joint 23 gives 23, 24, 25, 26.
    fake_fn(eb::model_joint_position_get::address, [this] {
      trace.push_back("joint " + n(reg(R_A2)));
      for (u32 i = 0; i < 4; ++i) psp_store_float(reg(R_A1) + 4 * i, static_cast<f32>(reg(R_A2) + i));
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    // Answers whether the layer's frame has reached the one in f12, equality included. Both
    // answers are non-zero and differ only in bit 0, so a caller that tested the whole word would
    // take every frame as reached.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = guest_regs.f[12] <= layer_frame ? 0x101 : 0x100;
    });
    // Logs every frame asked about, cut to an integer, and answers 1 only for the frame in
    // `passing`. The other answer is 2, not 0, so a plain non-zero test in the caller would fire
    // every cue.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      trace.push_back("window " + std::to_string(static_cast<int>(guest_regs.f[12])));
      reg(R_V0) = guest_regs.f[12] == passing ? 1 : 2;
    });
    psp_store_u32(OBJECT + 44, 0x4444);
    psp_store_u32(OBJECT + 48, 0x4848);
  }
  // The times the trail made pieces for this frame, by their ids and t0.
  std::vector<std::string> trail_frame(f32 clock, f32 step) {
    // The clock lives in the object and the step in its owner. Both are set for each call, so
    // calls do not depend on the clock left by the previous one, but the piece count at +58 does
    // carry over.
    psp_store_float(OBJECT + 96, clock);
    psp_store_float(OWNER + 148, step);
    run_object(gt::effect35_run::address);
    std::vector<std::string> made;
    for (const SpawnedPiece& p : pieces) made.push_back(n(p.args[0]) + "/" + n(p.args[3]) + "/" + n(p.args[4]));
    return made;
  }

  u32 in_area = 1;
  // With -1 no window asked about in these tests passes, so cues stay silent until a test chooses
  // a frame.
  f32 layer_frame = 0.0f, passing = -1.0f;
};

// A time is due when it is at or after the clock and strictly below clock plus step. Consecutive
// steps therefore neither skip a time nor make it twice. The strings give id, fourth argument and
// fifth argument in decimal.
TEST_F(EffectEmittersTest, TrailTimesDueInTheStep) {
  // Step 1.0 from 0: only time 0 of the second row.
  EXPECT_EQ(trail_frame(0.0f, 1.0f), (std::vector<std::string>{"8462/74/8"}));
  // The run itself moves the clock on by the step.
  EXPECT_EQ(psp_load_float(OBJECT + 96), 1.0f);
  // From 6 to 9: 8 of row 1, 8 of row 2, 6 of row 5 - in the rows' order, not in time order.
  EXPECT_EQ(trail_frame(6.0f, 3.0f), (std::vector<std::string>{"4366/74/12", "8462/74/8", "8462/85/12"}));
  // The single times 64, 72, 78.
  EXPECT_EQ(trail_frame(63.5f, 1.0f), (std::vector<std::string>{"4366/74/24"}));
  // The start of the step is inclusive: 72 is due when the clock stands exactly on it.
  EXPECT_EQ(trail_frame(72.0f, 0.5f), (std::vector<std::string>{"4366/74/24"}));
  EXPECT_EQ(trail_frame(77.0f, 1.0f), std::vector<std::string>{});  // 78 is not below 78
  EXPECT_EQ(trail_frame(77.5f, 1.0f), (std::vector<std::string>{"8462/85/20"}));
  // A zero step makes nothing due and keeps the clock; a negative one moves it back.
  EXPECT_EQ(trail_frame(8.0f, 0.0f), std::vector<std::string>{});
  EXPECT_EQ(psp_load_float(OBJECT + 96), 8.0f);
  EXPECT_EQ(trail_frame(8.0f, -2.0f), std::vector<std::string>{});
  EXPECT_EQ(psp_load_float(OBJECT + 96), 6.0f);
  // Comparisons with NaN are false, so no time counts as due.
  EXPECT_EQ(trail_frame(NAN, 1.0f), std::vector<std::string>{});
}

TEST_F(EffectEmittersTest, TrailPiecesAndTheFinalRecord) {
  psp_store_u32(OWNER + 500, 0xFFFFC000);  // yaw -0x4000
  // Queued fractions are in thousandths: 500 arrives as 0.5 and 250 as 0.25. The two queues are
  // separate, so the signed draw of the first piece does not use up the value meant for the last
  // one.
  signed_fractions = {500};
  fractions = {250};
  handler_record(0x09BB7E18, 0x35);
  EXPECT_EQ(trail_frame(2.0f, 0.5f).size(), 1u);
  const SpawnedPiece& p = pieces[0];
  EXPECT_EQ(trace, Trace{"joint 23"});
  EXPECT_EQ(p.args[1], 0x4444u);
  EXPECT_EQ(p.args[2], 0x4848u);
  EXPECT_EQ(p.quads[0], (Quad{23.0f, 24.0f, 25.0f, 26.0f}));
  // -16384 of 65536 units is -90 degrees, which becomes about -1.5708 radians around y.
  EXPECT_EQ(p.quads[1], (Quad{0, -16384.0f * 360.0f / 65536.0f / 360.0f * 6.2831855f, 0, 0}));
  EXPECT_EQ(p.quads[2], (Quad{1.0f, 1.0f, 1.0f, 0.0f}));
  EXPECT_EQ(p.stack[0], 0x09BB7B80u);
  // 0.5 x 45 / 12 is 1.875 degrees, in radians.
  EXPECT_EQ(psp_load_float(p.stack[1] + 8), 0.5f * 45.0f / 12.0f / 360.0f * 6.2831855f);
  EXPECT_EQ(p.stack[2], 0x09BB7BB8u);
  EXPECT_EQ(p.stack[3], 0x09BB7BF0u);
  EXPECT_EQ(handler(), 0u);
  EXPECT_EQ(trail_frame(64.0f, 0.5f).size(), 1u);
  // This piece's spin is a constant one degree in radians, so neither fraction queue is touched.
  EXPECT_EQ(psp_load_float(pieces[0].stack[1] + 8), 0.017453294f);
  EXPECT_EQ(pieces[0].stack[0], 0x09BB7C88u);
  EXPECT_EQ(trail_frame(78.0f, 0.5f).size(), 1u);
  EXPECT_EQ(psp_load_float(pieces[0].stack[1] + 8), 0.25f * 18.0f / 20.0f / 360.0f * 6.2831855f);
  // One huge step covers the whole timetable: the count reaches 27 and the final record follows.
  psp_store_u16(OBJECT + 58, 0);
  // The count was cleared just above because the three earlier pieces had already raised it. From
  // 0, one step of 100 passes the last time, 78, and the total is exactly 27.
  EXPECT_EQ(trail_frame(0.0f, 100.0f).size(), 27u);
  EXPECT_EQ(s16_at(OBJECT + 58), 27u);
  EXPECT_EQ(handler(), 0x35u);
}

// Three separate gates are tried. The value 3 at +72 installs the final record without any spawn
// or query being traced; a failed area test and a missing owner flag each end the run with nothing
// made and the frame counter unmoved.
TEST_F(EffectEmittersTest, MotionEmitterHoldAreaAndFlagGates) {
  handler_record(0x09BB82D0, 0xD0);
  psp_store_u32(OBJECT + 72, 3);
  run_object(gt::motion_emitter_run::address);
  EXPECT_EQ(handler(), 0xD0u);
  EXPECT_TRUE(trace.empty());
  psp_store_u32(OBJECT + 72, 1);
  psp_store_u32(OBJECT + 84, 0);
  psp_store_u32(OWNER + 1592, 0x20);
  // The low byte is zero although the word is not, so this must count as a refusal.
  in_area = 0x100;
  run_object(gt::motion_emitter_run::address);
  EXPECT_TRUE(pieces.empty());
  EXPECT_EQ(s16_at(OBJECT + 56), 0u);
  in_area = 1;
  // Every flag except 0x20 is set, which shows that this one bit decides.
  psp_store_u32(OWNER + 1592, ~0x20u);
  run_object(gt::motion_emitter_run::address);
  EXPECT_TRUE(pieces.empty());
  EXPECT_EQ(s16_at(OBJECT + 56), 0u);
  EXPECT_EQ(handler(), 0u);
}

TEST_F(EffectEmittersTest, MotionEmitterIdleCycle) {
  psp_store_u32(OBJECT + 72, 1);
  psp_store_u32(OWNER + 1592, 0x20);
  psp_store_u16(0x09BB8168, 0xFFFF);  // an empty motion table: every motion idles
  psp_store_u16(OWNER + 804, 0x100);
  // The rows fit sparks on multiples of 4, the 2/18 pieces at 0, 4, 8 and 12 of a 14-frame cycle,
  // and the 4/3 pieces at 2 and 8 of a 12-frame cycle. Frame 26, for example, is 12 in the first
  // cycle and 2 in the second, so it makes one of each.
  struct Case {
    u32 frame;
    std::vector<std::string> made;
  } cases[] = {
      {0, {"class21 32/6", "owned 11/2/18"}},
      {1, {}},
      {2, {"owned 13/4/3"}},
      {4, {"class21 32/6", "owned 12/2/18"}},
      {8, {"class21 32/6", "owned 11/2/18", "owned 14/4/3"}},
      {12, {"class21 32/6", "owned 12/2/18"}},
      {14, {"owned 11/2/18", "owned 13/4/3"}},
      {22, {"owned 11/2/18"}},
      {24, {"class21 32/6"}},
      {26, {"owned 12/2/18", "owned 13/4/3"}},
      {0xFFF8, {"class21 32/6"}},  // -8: -16 is no multiple of 14 or 12
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    // The counter must be read as signed. 0xFFF8 is -8; taken as 65528, minus 8 it would be 65520,
    // a multiple of both 14 and 12, and two extra pieces would appear.
    psp_store_u16(OBJECT + 56, c.frame);
    run_object(gt::motion_emitter_run::address);
    // The owned spawner takes the owner as its second argument, which moves the later arguments up
    // by one. The strings therefore read from index 4 for it and from index 3 for class21.
    std::vector<std::string> made;
    for (const SpawnedPiece& p : pieces)
      made.push_back(p.spawner + " " + n(p.args[p.spawner == "class21" ? 3 : 4]) + "/" +
                     (p.spawner == "class21" ? n(p.args[4]) : n(p.args[5]) + "/" + n(p.args[6])));
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(s16_at(OBJECT + 56), (c.frame + 1) & 0xFFFF);
  }
}

TEST_F(EffectEmittersTest, MotionEmitterSparkAndCycleArguments) {
  psp_store_u32(OBJECT + 72, 1);
  psp_store_u32(OWNER + 1592, 0x20);
  psp_store_u16(0x09BB8168, 0xFFFF);
  randoms = {0x4000};
  fractions = {500};
  // Frame 8 makes a spark and one piece from each idle cycle, so all three argument sets can be
  // checked in one run.
  psp_store_u16(OBJECT + 56, 8);
  run_object(gt::motion_emitter_run::address);
  ASSERT_EQ(pieces.size(), 3u);
  const SpawnedPiece& spark = pieces[0];
  EXPECT_EQ(trace[0], "joint 16");
  EXPECT_EQ(spark.args[0], 0x214Du);
  // The spark takes its two tables from the manager, whereas the idle pieces below take theirs
  // from the object.
  EXPECT_EQ(spark.args[1], MANAGER + 0x19040);
  EXPECT_EQ(spark.args[2], MANAGER + 0x19460);
  EXPECT_EQ(spark.quads[0], (Quad{16, 17, 18, 19}));
  EXPECT_EQ(spark.quads[1], (Quad{0, 0, turns_to_radians(0x4000), 0}));
  EXPECT_EQ(spark.args[7], OBJECT + 96);
  EXPECT_EQ(spark.stack[0], 0x09BB8038u);
  EXPECT_EQ(psp_load_float(spark.stack[1] + 8), (0.5f * bits(0x3C0EFA36) + bits(0x3B64C389)) / 6.0f);
  EXPECT_EQ(spark.stack[2], 0x09BB8060u);
  const SpawnedPiece& turned = pieces[1];
  EXPECT_EQ(turned.args[0], 0x224Cu);
  EXPECT_EQ(turned.args[1], OWNER);
  EXPECT_EQ(turned.args[2], 0x4444u);
  EXPECT_EQ(turned.args[3], 0x4848u);
  // The first idle piece is turned by half a circle around z, the second not at all.
  EXPECT_EQ(turned.quads[2][2], 3.1415927f);
  EXPECT_EQ(turned.stack[0], OBJECT + 96);
  EXPECT_EQ(turned.stack[1], 0x09BB7ED8u);
  EXPECT_EQ(pieces[2].stack[1], 0x09BB7FE0u);
  EXPECT_EQ(pieces[2].quads[2][2], 0.0f);
}

TEST_F(EffectEmittersTest, MotionEmitterWindowsOfTheLastMatchingRow) {
  psp_store_u32(OBJECT + 72, 1);
  psp_store_u32(OWNER + 1592, 0x20);
  psp_store_u16(OWNER + 804, 0x300);
  // A row is 20 bytes: a halfword code, then four floats at +4 holding the open and close frames
  // of two windows. Rows 0 and 2 both carry the owner's code, and the later one must win, giving
  // 100 to 200 and 300 to 400.
  const f32 rows[3][4] = {{1, 2, 3, 4}, {10, 20, 30, 40}, {100, 200, 300, 400}};
  const u32 codes[3] = {0x300, 0x301, 0x300};
  for (u32 r = 0; r < 3; ++r) {
    psp_store_u16(0x09BB8168 + 20 * r, codes[r]);
    for (u32 i = 0; i < 4; ++i) psp_store_float(0x09BB8168 + 20 * r + 4 + 4 * i, rows[r][i]);
  }
  // Ends the table. Like the 0xFFFF used elsewhere, it is negative as a signed halfword.
  psp_store_u16(0x09BB8168 + 60, 0x8000);
  struct Case {
    f32 layer;
    u32 frame;
    std::vector<std::string> made;
  } cases[] = {
      {150, 12, {"class21", "owned 8", "spin 8"}},  // the spark, then window 1 of row 2
      {150, 1, {}},
      {150, 3, {"owned 8"}},
      {350, 4, {"class21", "spin 13"}},
      {250, 12, {"class21"}},  // between the windows
      {50, 12, {"class21"}},
      {200, 12, {"class21"}},  // the closing frame reached
  };
  // A motion found in the table does not idle: frame 12 would otherwise add an "owned 18" piece.
  // Outside both windows only the spark remains, and the closing frame already counts as outside.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layer << " " << c.frame);
    layer_frame = c.layer;
    psp_store_u16(OBJECT + 56, c.frame);
    run_object(gt::motion_emitter_run::address);
    std::vector<std::string> made;
    for (const SpawnedPiece& p : pieces) made.push_back(p.spawner == "class21" ? p.spawner : p.spawner + " " + n(p.args[6]));
    EXPECT_EQ(made, c.made);
  }
  // The spark uses the first draw of each queue, so the spin piece gets 0x8000 for its roll and
  // 1000, that is 1.0, for its spin.
  randoms = {0, 0x8000};
  fractions = {0, 1000};
  layer_frame = 150;
  psp_store_u16(OBJECT + 56, 12);
  run_object(gt::motion_emitter_run::address);
  EXPECT_EQ(pieces[1].quads[2], (Quad{0, 3.1415927f, 0, 0}));
  EXPECT_EQ(pieces[1].stack[1], 0x09BB80A8u);
  EXPECT_EQ(pieces[2].args[0], 0x214Du);
  EXPECT_EQ(pieces[2].args[2], MANAGER + 0x19040);
  EXPECT_EQ(pieces[2].quads[2], (Quad{0, 0, turns_to_radians(0x8000), 0}));
  EXPECT_EQ(psp_load_float(pieces[2].stack[2] + 8), 1.0f * bits(0x3C8EFA36) + bits(0x3C8EFA36));
  EXPECT_EQ(pieces[2].stack[1], 0x09BB8108u);
  EXPECT_EQ(pieces[2].stack[4], 0x09BB8148u);
  layer_frame = 350;
  psp_store_u16(OBJECT + 56, 3);
  run_object(gt::motion_emitter_run::address);
  // The second window turns its piece by minus half a circle around y, where the first used plus.
  EXPECT_EQ(pieces[0].quads[2], (Quad{0, -3.1415927f, 0, 0}));
}

TEST_F(EffectEmittersTest, MotionEmitterCues) {
  psp_store_u32(OBJECT + 72, 1);
  psp_store_u32(OWNER + 1592, 0x20);
  psp_store_u16(0x09BB8168, 0xFFFF);
  psp_store_u16(OBJECT + 56, 1);  // no spark, no idle pieces
  for (u32 i = 0; i < 4; ++i) psp_store_float(0x09C10F00 + 4 * i, 100.0f);
  // Each row names the motion, the frame reported as passing, the frames that must be asked about
  // in order, and the pieces made. Motion 0x43E asks about 66 twice and makes a piece each time;
  // 0x415 has no cue and asks nothing.
  struct Case {
    u32 code;
    f32 passing;
    Trace windows;
    std::vector<std::string> made;
  } cases[] = {
      {0x440, 26, {"window 26", "window 36"}, {"offset 16 " + n(0x09BB8288)}},
      {0x440, 36, {"window 26", "window 36"}, {"offset 16 " + n(0x09BB8288)}},
      {0x43E, 66, {"window 66", "window 66"}, {"offset 3 " + n(0x09BB8260), "offset 3 " + n(0x09BB8260)}},
      {0x414, 28, {"window 28", "window 38"}, {"at_point 17"}},
      {0x414, 38, {"window 28", "window 38"}, {"at_point 18"}},
      {0x414, 30, {"window 28", "window 38"}, {}},
      {0x415, 28, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.passing);
    psp_store_u16(OWNER + 804, c.code);
    // Each run raises the counter, so it is reset for every row. Left at 2, it would bring in an
    // idle piece.
    psp_store_u16(OBJECT + 56, 1);
    passing = c.passing;
    run_object(gt::motion_emitter_run::address);
    Trace windows;
    // The trace also holds joint lookups; rfind at position 0 keeps only entries that begin with
    // "window".
    for (const std::string& l : trace)
      if (l.rfind("window", 0) == 0) windows.push_back(l);
    EXPECT_EQ(windows, c.windows);
    std::vector<std::string> made;
    for (const SpawnedPiece& p : pieces)
      made.push_back(p.spawner + " " + (p.spawner == "offset" ? n(p.args[6]) + " " + n(p.stack[2]) : n(p.args[3])));
    EXPECT_EQ(made, c.made);
  }
  fractions = {500};
  psp_store_u16(OWNER + 804, 0x414);
  psp_store_u16(OBJECT + 56, 1);
  passing = 28;
  run_object(gt::motion_emitter_run::address);
  const SpawnedPiece& p = pieces[0];
  EXPECT_EQ(p.args[0], 0x204Cu);
  EXPECT_EQ(p.args[1], 0x4444u);
  EXPECT_EQ(p.args[4], 12u);
  EXPECT_EQ(p.quads[0], (Quad{114, 115, 116, 117}));  // joint 14 plus the offset quad
  // The fraction 500 gives half of pi, a quarter turn around y.
  EXPECT_EQ(p.quads[1], (Quad{0, 0.5f * 3.1415927f, 0, 0}));
  EXPECT_EQ(p.args[7], OBJECT + 96);
  EXPECT_EQ((std::array<u32, 3>{p.stack[0], p.stack[1], p.stack[2]}), (std::array<u32, 3>{0x09BB8238, 0x09BB8208, 0x09BB81E0}));
  psp_store_u16(OWNER + 804, 0x440);
  psp_store_u16(OBJECT + 56, 1);
  passing = 26;
  run_object(gt::motion_emitter_run::address);
  const SpawnedPiece& o = pieces[0];
  EXPECT_EQ(o.args[1], OWNER);
  EXPECT_EQ(o.args[4], 17u);
  EXPECT_EQ(o.args[5], 12u);
  // This spawner is handed the address of the offset quad itself, whereas the at_point piece above
  // got a point with the offset already added.
  EXPECT_EQ(o.args[7], 0x09C10F00u);
  EXPECT_EQ(o.stack[1], OBJECT + 96);
  EXPECT_EQ(o.stack[3], 0x09BB8208u);
  EXPECT_EQ(o.stack[4], 0x09BB81E0u);
}

}  // namespace
