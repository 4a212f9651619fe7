/*
 * Runs the class's methods by guest address on one object in emulated memory and checks the fields
 * they leave, read by raw byte offset. The fixture fakes the callees for player lookup, joint,
 * skills, row load and serial; most of them log their arguments, so a returned event list shows
 * which calls were made and in what order. Each test first writes the state words, shapes, value
 * bytes and player fields that its method reads, then runs it through one helper. The placing
 * method is reached through start and follow, and its points are compared with a tilt matrix
 * worked out separately in double precision.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

class JointSegmentTest : public TaskClassTest {
 protected:
  static constexpr u32 VT = 0x08CA0000;
  static constexpr u32 VT_36 = 0x08CA1000;
  static constexpr u32 PLAYERS = 0x08C90000;  // the PlayerManager
  static constexpr u32 JOINT = 0x08C40000;    // joint 14's matrix
  static constexpr u32 SHAPE = 0x08C50000;    // shape records, 0x40 apart
  // The faked row loader reads this and the shape index when it is called, so a test can change
  // them between two runs without installing the fake again.
  u32 row_delay = 0;
  u32 row_shape = 0;
  std::set<u32> skills;
  void SetUp() override {
    TaskClassTest::SetUp();
    // Virtual calls go through the object's first word, so the table address must be here before
    // prolong runs; its slot +36 then leads to the logging fake.
    psp_store_u32(OBJECT, VT);
    psp_store_u32(VT + 36, VT_36);
    fake_fn(VT_36, [this] { log("v36 " + hex(reg(R_A0))); });
    psp_store_u32(0x09A4F0C4, PLAYERS);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      log("player " + hex(reg(R_A1)));
      reg(R_V0) = OWNER;
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 14u);
      reg(R_V0) = JOINT;
    });
    // Skill queries are not logged, so the expected event lists stay the same whichever skills a
    // case holds.
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = skills.count(reg(R_A1)) ? 1 : 0;
    });
    // Writes just the phase (+20), delay (+28) and shape index (+38). The delay is written afresh
    // on each start, so one case's adjusted delay does not carry into the next.
    fake_fn(gt::task_object_load_record::address, [this] {
      log("load " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
      psp_store_u8(reg(R_A0) + 20, 1);
      psp_store_u8(reg(R_A0) + 28, row_delay);
      psp_store_u8(reg(R_A0) + 38, row_shape);
    });
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_construct::address, "construct", {R_A0});
    logged(gt::task_object_destruct::address, "destruct", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    // Joint 14: the identity axes at (100, 200, 300).
    for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    psp_store_float(JOINT + 48, 100.0f);
    psp_store_float(JOINT + 52, 200.0f);
    psp_store_float(JOINT + 56, 300.0f);
    // Entry n of the shape word table leads to the record at SHAPE + 0x40 * n, so index 2 must
    // give SHAPE + 0x80 and index 6 SHAPE + 0x180.
    for (u32 n = 0; n < 12; ++n) psp_store_u32(0x09c0b280 + 4 * n, SHAPE + 0x40 * n);
  }
  // Clears the log first, so the returned events belong to this run alone. The object always goes
  // in a0.
  Events go(u32 address, u32 a1 = 0xA1A1, u32 a2 = 0xA2A2) {
    events.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    run(address);
    return take();
  }
  // Fills a three-word state record: a tag, then two zeros. The tests recognise an installed state
  // by its tag, the first word, which they read back at object +120.
  void constant(u32 at, u32 tag) {
    psp_store_u32(at, tag);
    psp_store_u32(at + 4, 0);
    psp_store_u32(at + 8, 0);
  }
  // Offset a lies at +16 and comes out at the object's second position (+80); offset b lies at +28
  // and comes out at its position (+64).
  void shape(u32 n, u32 kind, const f32 (&a)[3], const f32 (&b)[3]) {
    const u32 s = SHAPE + 0x40 * n;
    psp_store_u16(s, kind);
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(s + 16 + 4 * i, a[i]);
      psp_store_float(s + 28 + 4 * i, b[i]);
    }
  }
  u32 state() { return psp_load_u32(OBJECT + 120); }
  u32 u8_at(u32 o) { return psp_load_u8(OBJECT + o); }
  u32 u16_at(u32 o) { return psp_load_u16(OBJECT + o); }
  f32 f_at(u32 o) { return psp_load_float(OBJECT + o); }
};

// The tilt R of the segment, in double precision, for the expected points.
void tilt(double (&r)[3][3]) {
  // Must stay equal to the TILT_X, TILT_Y and TILT_Z constants of the placing method. The sines
  // here take radians in double precision, while the method scales to quarter turns and works in
  // single precision, hence the 1e-3 tolerance on the points.
  const double x = 0.06283186, y = -0.5410521, z = -3.0473452;
  const double sx = std::sin(x), cx = std::cos(x), sy = std::sin(y), cy = std::cos(y), sz = std::sin(z),
               cz = std::cos(z);
  const double rows[3][3] = {{cz * cy, sz * cy, -sy},
                             {sx * sy * cz - cx * sz, cx * cz + sx * sy * sz, sx * cy},
                             {sx * sz + cx * sy * cz, cx * sy * sz - sx * cz, cx * cy}};
  for (u32 i = 0; i < 3; ++i)
    for (u32 k = 0; k < 3; ++k) r[i][k] = rows[i][k];
}

TEST_F(JointSegmentTest, FrameAndInit) {
  EXPECT_EQ(go(gt::joint_segment_construct::address), (Events{"construct 8c00000"}));
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089bd94cu);
  EXPECT_EQ(go(gt::joint_segment_destruct::address, 1), (Events{"destruct 8c00000 0", "delete 8c00000"}));
  // Chosen so that narrowing shows: the index is stored as a byte, so 0x0102 must arrive as 2,
  // just as variant 0x204 must arrive as 4.
  psp_store_u16(OWNER + 486, 0x0102);
  psp_store_u16(OWNER + 804, 1030);
  psp_store_u8(OWNER + 489, 1);
  psp_store_u16(OWNER + 802, 0x4321);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(OWNER + 496 + 4 * i, 0x60 + i);
    psp_store_float(OWNER + 512 + 4 * i, 10.0f + i);
  }
  // Replaces the second angle word set by the loop. The same word feeds two fields: its low half
  // 0x8001 goes to +102, while the angle copy keeps all of 0x18001.
  psp_store_u32(OWNER + 500, 0x18001);
  psp_store_u8(OWNER + 829, 9);
  psp_store_u8(OWNER + 1016, 9);
  psp_store_u8(OBJECT + 138, 9);
  psp_store_u8(OBJECT + 139, 9);
  psp_store_u32(OBJECT + 160, 0x5A5A);  // past the angle copies
  psp_store_u32(OBJECT + 80, 0x5B5B);   // past the position
  EXPECT_TRUE(go(gt::joint_segment_init::address, OWNER, 0x204).empty());
  EXPECT_EQ(psp_load_u32(OBJECT + 160), 0x5A5Au);
  EXPECT_EQ(psp_load_u32(OBJECT + 80), 0x5B5Bu);
  EXPECT_EQ(u8_at(12), 38u);
  EXPECT_EQ(u8_at(13), 4u);
  EXPECT_EQ(u8_at(21), 2u);
  EXPECT_EQ(u16_at(194), 1030u);
  EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
  EXPECT_EQ(u8_at(15), 1u);
  EXPECT_EQ(u16_at(102), 0x8001u);
  EXPECT_EQ(u16_at(208), 0x4321u);
  EXPECT_EQ(u8_at(138), 0u);
  EXPECT_EQ(u8_at(139), 0u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u32(OBJECT + 144 + 4 * i), i == 1 ? 0x18001u : 0x60 + i);
    EXPECT_EQ(f_at(64 + 4 * i), 10.0f + i);
  }
  EXPECT_EQ(psp_load_u8(OWNER + 829), 0u);
  EXPECT_EQ(psp_load_u8(OWNER + 1016), 0u);
  // After one link both manager pointers name this object and the word behind them is 1.
  EXPECT_EQ(psp_load_u32(MANAGER + 0x502c), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x5030), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x5034), 1u);
}

TEST_F(JointSegmentTest, StartPlacesAndFillsTheValues) {
  constant(0x09c0b350, 0x5501);
  const f32 a[3] = {10.0f, 0.0f, 0.0f}, b[3] = {0.0f, 0.0f, 20.0f};
  shape(2, 126, a, b);
  row_shape = 2;
  psp_store_u8(OBJECT + 21, 3);
  psp_store_u16(OWNER + 666, 0x0A0A);
  // Row 7 reads bytes 14 and 15 of the first table, 54 and 55. Variant 4 divides the row by 3, so
  // row 15 reads bytes 10 and 11 of the second, 210 and 211. The second fill ends at 0x09c0b34f,
  // right below the state record at 0x09c0b350; a longer one would overwrite the tag.
  for (u32 i = 0; i < 16; ++i) {
    psp_store_u8(0x09c0b320 + i, 40 + i);  // pairs by value row
    psp_store_u8(0x09c0b340 + i, 200 + i);
  }
  struct Case {
    u32 variant, row, gauge;
    std::set<u32> skills;
  } const cases[] = {
      {1, 7, 2, {}},          // pair 7
      {1, 7, 1, {}},          // +1522 below 2: both bytes x 0.75
      {1, 0, 2, {184}},       // x 1.1
      {1, 0, 2, {185}},       // x 1.2
      {1, 0, 2, {184, 185}},  // only 1.1
      {4, 7, 0, {}},          // pair 2 (7 / 3); no 0.75 for variant 4
      {4, 7, 0, {185}},
      {4, 15, 0, {184}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.variant) + " " + str(c.row) + " " + str(c.gauge));
    psp_store_u8(OBJECT + 13, c.variant);
    psp_store_u8(OWNER + 1525, c.row);
    psp_store_u8(OWNER + 1522, c.gauge);
    skills = c.skills;
    // Set to values start must change, so that the frame count's reset to 0 and the flags' 16
    // cannot pass by chance.
    psp_store_u16(OBJECT + 196, 9);
    psp_store_u16(OBJECT + 40, 0);
    EXPECT_EQ(go(gt::joint_segment_start::address),
              (Events{"player 3", "load 8c10000 " + hex(c.variant) + " 9c0b318", "serial 8c00000"}));
    // The skill factor touches byte +30 alone, never +42. Skill 184 is asked first and wins over
    // 185: with both, 40 becomes 44, not 48.
    const u32 expect30 = static_cast<u32>(std::trunc(static_cast<f32>(c.variant == 4 ? 200 + 2 * (c.row / 3) : 40 + 2 * c.row) *
                                                     (c.skills.count(184) ? 1.1f : c.skills.count(185) ? 1.2f : 1.0f)));
    u32 want30 = expect30 & 0xFF;
    u32 want42 = (c.variant == 4 ? 201 + 2 * (c.row / 3) : 41 + 2 * c.row);
    // The 0.75 comes after the skill factor has been truncated and cut to 8 bits, so the order of
    // the two steps matters. Row 7 at gauge 1 gives 54 -> 40 and 55 -> 41.
    if (c.variant != 4 && c.gauge < 2) {
      want30 = static_cast<u32>(std::trunc(static_cast<f32>(want30) * 0.75f)) & 0xFF;
      want42 = static_cast<u32>(std::trunc(static_cast<f32>(want42) * 0.75f)) & 0xFF;
    }
    EXPECT_EQ(u8_at(30), want30);
    EXPECT_EQ(u8_at(42), want42);
    EXPECT_EQ(u16_at(40), 16u);
    EXPECT_EQ(u16_at(196), 0u);
    EXPECT_EQ(u16_at(24), 0x0A0Au);
    EXPECT_EQ(psp_load_u32(OBJECT + 52), SHAPE + 0x80);
    EXPECT_EQ(state(), 0x5501u);
  }
  // S(250, 1.1) wraps to 19.
  psp_store_u8(0x09c0b320, 250);
  psp_store_u8(OBJECT + 13, 1);
  psp_store_u8(OWNER + 1525, 0);
  psp_store_u8(OWNER + 1522, 2);
  skills = {184};
  go(gt::joint_segment_start::address);
  EXPECT_EQ(u8_at(30), 19u);
  // The segment from the identity joint: the tilt alone turns the offsets.
  double r[3][3];
  // With identity axes the product is the tilt itself, so offset (10, 0, 0) picks out row 0 and
  // (0, 0, 20) row 2. For x at +80 that is 100 + 10 * -0.853, about 91.47.
  tilt(r);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_NEAR(f_at(80 + 4 * k), (k == 0 ? 100.0 : k == 1 ? 200.0 : 300.0) + 10.0 * r[0][k], 1e-3);
    EXPECT_NEAR(f_at(64 + 4 * k), (k == 0 ? 100.0 : k == 1 ? 200.0 : 300.0) + 20.0 * r[2][k], 1e-3);
  }
}

TEST_F(JointSegmentTest, StartDelayAndOtherShapes) {
  constant(0x09c0b350, 0x5501);
  const f32 a[3] = {1.0f, 2.0f, 3.0f}, b[3] = {4.0f, 5.0f, 6.0f};
  shape(1, 125, a, b);  // not a segment: nothing placed
  row_shape = 1;
  psp_store_u8(OBJECT + 13, 1);
  psp_store_float(OBJECT + 64, 7.0f);
  psp_store_float(OBJECT + 80, 0.0f);
  // The expected delay is delay + |blend mod 100| - parameter / 2 - 1. 0xFFFB is -5 and counts as
  // 5, and 21 / 2 drops to 10, so 10 + 5 - 10 - 1 = 4; 150 leaves 50, giving 59. 3 - 10 - 1 is
  // negative and becomes 0. A delay of 0 returns early, whatever the blend.
  struct Case {
    u32 delay, blend, parameter, after;
  } const cases[] = {{10, 5, 20, 4},  {10, 0xFFFB, 21, 4}, {10, 150, 0, 59}, {3, 0, 20, 0},
                     {0, 50, 0, 0},   {100, 29, 0, 0},     {100, 28, 0, 127}};  // 128 is below zero
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.delay) + " " + str(c.blend) + " " + str(c.parameter));
    row_delay = c.delay;
    psp_store_u16(OWNER + 820, c.blend);
    psp_store_u16(OWNER + 812, c.parameter);
    go(gt::joint_segment_start::address);
    EXPECT_EQ(u8_at(28), c.after);
  }
  // Both values were set before the loop and must survive all its starts, since shape kind 125
  // skips placing.
  EXPECT_EQ(f_at(64), 7.0f);
  EXPECT_EQ(f_at(80), 0.0f);
}

TEST_F(JointSegmentTest, FollowAdvancesOnceHoldsAndLeaves) {
  constant(0x09c0b360, 0x5601);
  const f32 a[3] = {0.0f, 10.0f, 0.0f}, b[3] = {0.0f, 0.0f, 0.0f};
  shape(6, 126, a, b);
  // The snapshot (not the joint now) places the advanced shape: axes a quarter turn about y, at
  // (1, 2, 3).
  const double axes[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
  // Start is not run in this test, so the snapshot at +224 is written by hand: three axis rows,
  // then the position at +272.
  for (u32 i = 0; i < 16; ++i) psp_store_float(OBJECT + 224 + 4 * i, i == 15 ? 1.0f : 0.0f);
  for (u32 i = 0; i < 3; ++i)
    for (u32 k = 0; k < 3; ++k) psp_store_float(OBJECT + 224 + 16 * i + 4 * k, static_cast<f32>(axes[i][k]));
  psp_store_float(OBJECT + 272, 1.0f);
  psp_store_float(OBJECT + 276, 2.0f);
  psp_store_float(OBJECT + 280, 3.0f);
  psp_store_u8(OBJECT + 21, 2);
  for (u32 variant : {1u, 4u}) {
    SCOPED_TRACE(variant);
    psp_store_u8(OBJECT + 13, variant);
    psp_store_u8(OBJECT + 38, 2);
    psp_store_u32(OBJECT + 52, SHAPE + 0x80);
    // The first pass leaves this once-only mark at 1 and the shape index at 6, so both are reset
    // before variant 4 runs.
    psp_store_u8(OBJECT + 138, 0);
    psp_store_u16(OBJECT + 196, 0);
    psp_store_u16(OBJECT + 194, 1030);
    psp_store_u16(OWNER + 804, 1030);
    psp_store_u8(OBJECT + 29, 5);
    psp_store_u32(OBJECT + 120, 0x7777);
    // The fourth call advances the shape; calls five and six show that it happens once, with the
    // index staying 6 while the counter at +196 runs on. The motion ids match, so the state word
    // must not change.
    for (u32 n = 1; n <= 6; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(go(gt::joint_segment_follow::address), (Events{"player 2"}));
      EXPECT_EQ(u16_at(196), variant == 4 ? 0u : n);
      const bool advanced = variant != 4 && n >= 4;
      EXPECT_EQ(u8_at(138), advanced ? 1u : 0u);
      EXPECT_EQ(u8_at(38), advanced ? 6u : 2u);
      EXPECT_EQ(psp_load_u32(OBJECT + 52), advanced ? SHAPE + 0x180 : SHAPE + 0x80);
      EXPECT_EQ(state(), 0x7777u);
    }
    if (variant != 4) {
      double r[3][3];
      tilt(r);
      for (u32 k = 0; k < 3; ++k) {
        // Offset (0, 10, 0) selects row 1 of the tilt, which then goes through the snapshot's
        // axes. For k = 0 this leaves r[1][2], about 0.054, so x is near 1.54.
        const double turned = r[1][0] * axes[0][k] + r[1][1] * axes[1][k] + r[1][2] * axes[2][k];
        EXPECT_NEAR(f_at(80 + 4 * k), (k + 1.0) + 10.0 * turned, 1e-3);
      }
    }
  }
  // The active time: one more while +828 or +1368 is set.
  for (auto [b828, b1368, plus] : {std::tuple{0u, 0u, 0u}, {1u, 0u, 1u}, {0u, 3u, 1u}, {2u, 2u, 1u}}) {
    // Either byte, or both together, adds exactly one, and 255 + 1 is stored as 0. The object is
    // still variant 4 here, so these calls do not advance the shape.
    psp_store_u8(OWNER + 828, b828);
    psp_store_u8(OWNER + 1368, b1368);
    psp_store_u8(OBJECT + 29, 255);
    go(gt::joint_segment_follow::address);
    EXPECT_EQ(u8_at(29), (255 + plus) & 0xFF);
  }
  // Another motion: the record ends and the leave state comes, whatever +20 and +468 hold.
  psp_store_u16(OWNER + 804, 1031);
  // Nonzero beforehand, so the cleared phase shows. The object still records motion 1030 while the
  // player now has 1031.
  psp_store_u8(OBJECT + 20, 2);
  go(gt::joint_segment_follow::address);
  EXPECT_EQ(u8_at(20), 0u);
  EXPECT_EQ(state(), 0x5601u);
}

// Prolong looks up no player, so the virtual +36 call with the object in a0 is its sole event.
TEST_F(JointSegmentTest, Prolong) {
  constant(0x09c0b370, 0x5701);
  psp_store_u8(OBJECT + 29, 255);
  EXPECT_EQ(go(gt::joint_segment_prolong::address), (Events{"v36 8c00000"}));
  EXPECT_EQ(state(), 0x5701u);
  EXPECT_EQ(u8_at(29), 1u);  // 255 + 2, low 8 bits
}

}  // namespace
