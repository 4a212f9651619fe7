// The em83 part groups before drawing (base alpha, hidden parts, the group-4 fade and its texture
// scroll command) and the pose of the four moving parts' joints.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em83.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"

namespace {

namespace em = game::em83;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000, BLOCK = 0x08C10000, PARTS = 0x08C20000, LIST = 0x08C30000;
constexpr u32 STATE = 0x08D00000, GE = 0x08D80000;
constexpr u32 BASE_ALPHA = 0x90;

// Builds a monster in guest memory and replaces the three functions that the draw body calls, so
// each test sets only the count, the fraction, the state bytes or the frame counter. draw() lays
// out fresh part records and runs the body. The tests then read back the alpha at +3 of each
// 16-byte record, the fade counter and the GE list cursor.
class Em83PartDrawTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em83::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    psp_store_u32(MONSTER + GAME_ACTOR_MODEL_DATA, BLOCK);
    psp_store_u32(MONSTER + GAME_ACTOR_DRAWN_ENTRIES, PARTS);
    psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, BASE_ALPHA);
    // With both bytes at 2, groups 0 and 5 hide nothing, so a test that wants a hidden part must
    // lower one of them itself.
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, 2);
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1458, 2);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 100);
    // The fade threshold T is the fraction times this maximum, truncated: 0.5 gives 100 and 0.25
    // gives 50. The fade goes up while T is below the current hit points and down otherwise,
    // equality included.
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 200);
    // The replaced lookups check their arguments as well as answer, so a body that passes the
    // wrong block or an unextended group fails inside the call.
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), BLOCK);
      EXPECT_EQ(reg(R_A1), group);
      reg(R_V0) = count;
    });
    fake_fn(eb::model_record_halfword18::address, [this] {
      EXPECT_EQ(reg(R_A0), BLOCK);
      EXPECT_EQ(reg(R_A1), group);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    fake_fn(gt::actor_kind_float_check::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      ++fraction_calls;
      guest_regs.f[0] = fraction;
    });
  }
  // The group's list: part indices 3, 5, 7, ... (every other part record, so strays show).
  void draw(u32 g, u32 n, u32 a1_high = 0) {
    // The lookups expect the group as a sign-extended 32-bit value, so it is worked out here the
    // way the body must do it.
    group = kit::sext16(g & 0xFFFF);
    count = n;
    // All 16 listed records go back to 0x11 before every call, so a part that still reads 0x11 was
    // not written by this draw.
    for (u32 k = 0; k < 16; ++k) {
      psp_store_u8(LIST + k, 3 + 2 * k);
      psp_store_u8(PARTS + 16 * (3 + 2 * k) + 3, 0x11);
    }
    reg(R_A0) = MONSTER;
    // The upper half may hold stray bits, which the body has to ignore.
    reg(R_A1) = a1_high | g;
    call(em::em83_part_group_draw::address);
  }
  // Takes a position in the list, not a part index: k = 4 is part 11, whose alpha byte is at PARTS
  // + 179.
  u32 alpha(u32 k) { return psp_load_u8(PARTS + 16 * (3 + 2 * k) + 3); }
  u32 fade() { return psp_load_u8(MONSTER + EM83_MONSTER_PART_FADE); }

  u32 group = 0, count = 0, fraction_calls = 0;
  f32 fraction = 0.5f;  // T = 100 against 100 hit points: the fade goes down
};

TEST_F(Em83PartDrawTest, EveryPartGetsTheBaseAlpha) {
  draw(3, 4);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(alpha(k), BASE_ALPHA) << k;
  EXPECT_EQ(alpha(4), 0x11u);  // past the count
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE);  // no command outside group 4
  EXPECT_EQ(fraction_calls, 0u);
}

TEST_F(Em83PartDrawTest, EmptyGroupTouchesNoPart) {
  // The second count is -1. It must be compared as signed, or the loop would run over parts that
  // do not exist.
  const u32 counts[] = {0, 0xFFFFFFFFu};
  for (u32 n : counts) {
    draw(4, n);
    EXPECT_EQ(alpha(0), 0x11u);
    EXPECT_EQ(fraction_calls, 0u);
  }
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE + 8);  // the command all the same, once a call
}

TEST_F(Em83PartDrawTest, HiddenPartsByHitPartState) {
  struct Case {
    u32 group, byte1410, byte1458;
    std::vector<u32> hidden;
  };
  // Group 0 hides entries 5 and 6 while the breaks byte is below 2; 0xFF hides nothing, so that
  // byte is unsigned. Group 5 hides entry 0 at 1 but not at 2 in byte 1458, and group 2 hides
  // entry 4 at 0 but not at 3. Groups 1 and 6 hide nothing even with both bytes 0.
  const Case cases[] = {
      {0, 1, 0, {5, 6}}, {0, 0, 0, {5, 6}}, {0, 2, 0, {}},  {0, 0xFF, 0, {}},
      {5, 0, 1, {0}},    {5, 0, 2, {}},     {2, 0, 0, {4}}, {2, 0, 3, {}},
      {1, 0, 0, {}},     {6, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " 1410=" << c.byte1410 << " 1458=" << c.byte1458);
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, c.byte1410);
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1458, c.byte1458);
    draw(c.group, 8);
    for (u32 k = 0; k < 8; ++k) {
      // The hidden numbers are list positions: entry 5 is part 13 here, so a body that compared
      // part indices would fail.
      const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), k) != c.hidden.end();
      EXPECT_EQ(alpha(k), hidden ? 0u : BASE_ALPHA) << k;
    }
  }
}

TEST_F(Em83PartDrawTest, GroupIsTheSignedLowHalf) {
  // At 0 group 5 hides its first entry, so an alpha of 0 below proves that the group was still
  // taken as 5 despite the upper half.
  psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1458, 0);
  draw(5, 1, 0x12340000);
  EXPECT_EQ(alpha(0), 0u);
  group = 0xFFFFFFFFu;  // -1 passed on as a signed group: no group's rule
  count = 1;
  reg(R_A0) = MONSTER;
  reg(R_A1) = 0xFFFF;
  call(em::em83_part_group_draw::address);
  EXPECT_EQ(alpha(0), BASE_ALPHA);
}

TEST_F(Em83PartDrawTest, FadeAlphaByCounter) {
  struct Case {
    u32 counter;  // before; the fade steps once (down, T >= h) or up (T < h)
    bool up;
    u32 after, alpha;
  };
  // The counter steps first, and the alpha then comes from the new value as trunc(counter / 30 *
  // 255): 16 goes down to 15, and 127.5 is stored as 127. The ends hold at 30 and 0. The last row
  // shows that the counter is a signed byte without a lower clamp on the way up: 0xF0 is -16 and
  // becomes -15.
  const Case cases[] = {{30, true, 30, 255}, {29, true, 30, 255}, {16, false, 15, 127},
                        {2, false, 1, 8},    {1, false, 0, 0},    {0, false, 0, 0},
                        {0, true, 1, 8},     {0xF0, true, 0xF1, 0x81}};  // -15: trunc(-127.5) stored as a byte
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    psp_store_u8(MONSTER + EM83_MONSTER_PART_FADE, c.counter);
    fraction = c.up ? 0.25f : 0.5f;  // T = 50 or 100 against 100 hit points
    draw(4, 1);
    EXPECT_EQ(fade(), c.after);
    EXPECT_EQ(alpha(0), c.alpha);
  }
}

TEST_F(Em83PartDrawTest, FadeStepsOncePerPart) {
  // The step belongs to each part and not to the draw, so the parts of one group get different
  // alphas: the counter runs 1, 0, 0 over the three parts.
  psp_store_u8(MONSTER + EM83_MONSTER_PART_FADE, 2);
  draw(4, 3);
  EXPECT_EQ(alpha(0), 8u);
  EXPECT_EQ(alpha(1), 0u);
  EXPECT_EQ(alpha(2), 0u);
  EXPECT_EQ(fade(), 0u);
  EXPECT_EQ(fraction_calls, 3u);
  // Upwards the counter runs 29, 30, 30, with the clamp reached at the second part.
  psp_store_u8(MONSTER + EM83_MONSTER_PART_FADE, 28);
  fraction = 0.49f;  // T = trunc(98.0) = 98 < 100
  draw(4, 3);
  EXPECT_EQ(alpha(0), 246u);  // 29 / 30 * 255 = 246.5
  EXPECT_EQ(alpha(1), 255u);
  EXPECT_EQ(alpha(2), 255u);
  EXPECT_EQ(fade(), 30u);
}

TEST_F(Em83PartDrawTest, FadeThresholdUsesHitPointsBeforeTheCall) {
  // The check lowers the hit points under the threshold: the value read before it still counts.
  fake_fn(gt::actor_kind_float_check::address, [] {
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 10);
    guest_regs.f[0] = 0.25f;  // T = 50 < 100 read before
  });
  psp_store_u8(MONSTER + EM83_MONSTER_PART_FADE, 10);
  draw(4, 1);
  EXPECT_EQ(fade(), 11u);
  // The replaced check left 10 in the hit points, so they must be written again before each draw.
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 50);  // T = 50 = h: down
  draw(4, 1);
  EXPECT_EQ(fade(), 10u);
  // Read as unsigned this would be 65520, above T = 50, and the counter would go up to 11 instead
  // of down to 9.
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 0xFFF0);  // -16: signed
  draw(4, 1);
  EXPECT_EQ(fade(), 9u);
}

TEST_F(Em83PartDrawTest, TextureScrollCommand) {
  struct Case {
    u32 counter;
    f32 v;
  };
  // The value is 1 - (counter mod 64) / 64: 32 gives 0.5, 63 gives 1/64, and 0x1001 leaves 1 and
  // gives 63/64. It starts again from 1.0 every 64 frames.
  const Case cases[] = {{64, 1.0f}, {32, 0.5f}, {63, 0.015625f}, {0x1001, 1.0f - 1.0f / 64.0f}};
  u32 at = GE;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    // A count of 0 leaves the command as the only output. The cursor is not rewound between cases,
    // so each command lands four bytes after the last.
    draw(4, 0);
    // The command keeps the upper 24 bits of the float below its top byte: 1.0 is 0x3F800000,
    // which gives 0x4B3F8000.
    EXPECT_EQ(psp_load_u32(at), 0x4B000000u | (std::bit_cast<u32>(c.v) >> 8));
    at += 4;
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), at);
  }
}

// ---- the pose of the moving parts ----

constexpr u32 JOINTS = 0x08C40000;
// Indexed by part, in the order in which the body must scale the joints.
constexpr u32 PART_JOINTS[4] = {37, 38, 39, 16};

// Sets up the joints as 592-byte records, each with a 4x4 matrix at +336 and its scale at +400,
// right after the matrix. The replaced scale function logs the joint and stores what it was given.
// Tests fill the matrices with set_rows, set the turns with angles, call pose and compare the
// rows.
class Em83PartPoseTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em83::kit_register_module);
    psp_store_u32(MONSTER + GAME_ACTOR_JOINTS, JOINTS);
    fake_fn(eb::joint_scale_set::address, [this] {
      order.push_back((reg(R_A0) - JOINTS) / 592);
      psp_store_float(reg(R_A0) + 400, guest_regs.f[12]);
      psp_store_float(reg(R_A0) + 404, guest_regs.f[13]);
      psp_store_float(reg(R_A0) + 408, guest_regs.f[14]);
      guest_regs.f[12] = guest_regs.f[13] = guest_regs.f[14] = -3.0f;  // a callee may change them
    });
    // Stale VFPU registers: the body must not rely on a clear bank.
    for (u32 r = 0; r < 128; ++r) psp_vfpu_write_reg(r, 0x3F000000 + r);
  }
  u32 matrix(u32 joint) { return JOINTS + 592 * joint + 336; }
  void set_rows(u32 joint, const f32 (&m)[16]) {
    for (u32 i = 0; i < 16; ++i) psp_store_float(matrix(joint) + 4 * i, m[i]);
  }
  // Each part has two halfwords, the X turn and then the Y turn, with 65536 to a full turn: 0x4000
  // is a quarter and 0x8000 a half.
  void angles(u32 part, u32 first, u32 second) {
    psp_store_u16(MONSTER + EM83_MONSTER_PART_ANGLES + 4 * part, first);
    psp_store_u16(MONSTER + EM83_MONSTER_PART_ANGLES + 4 * part + 2, second);
  }
  void pose() {
    reg(R_A0) = MONSTER;
    call(em::em83_part_joints_pose::address);
  }
  void expect_rows(u32 joint, const f32 (&want)[16]) {
    for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(psp_load_float(matrix(joint) + 4 * i), want[i], 2e-6) << "joint " << joint << " element " << i;
  }
  std::vector<u32> order;
};

// The 7, 8 and 9 in the fourth column must be cleared by the pose, while the last row with 10, 11
// and 12 must come through unchanged.
constexpr f32 IDENTITY_W[16] = {1, 0, 0, 7, 0, 1, 0, 8, 0, 0, 1, 9, 10, 11, 12, 1};

TEST_F(Em83PartPoseTest, ZeroAnglesKeepTheTurnAndClearTheFourthElements) {
  for (u32 j : PART_JOINTS) set_rows(j, IDENTITY_W);
  pose();
  EXPECT_EQ(order, (std::vector<u32>{37, 38, 39, 16}));
  for (u32 j : PART_JOINTS) {
    expect_rows(j, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 11, 12, 1});
    // The three scales must be 1.0 for every joint, which fails if the body relies on the argument
    // registers surviving the previous call.
    EXPECT_EQ(psp_load_float(JOINTS + 592 * j + 400), 1.0f);
    EXPECT_EQ(psp_load_float(JOINTS + 592 * j + 404), 1.0f);
    EXPECT_EQ(psp_load_float(JOINTS + 592 * j + 408), 1.0f);
  }
}

TEST_F(Em83PartPoseTest, QuarterTurnAboutX) {
  for (u32 j : PART_JOINTS) set_rows(j, IDENTITY_W);
  angles(1, 0x4000, 0);
  pose();
  // A quarter turn sends y to z and z to -y, so row (0, 1, 0) becomes (0, 0, 1) and row (0, 0, 1)
  // becomes (0, -1, 0).
  expect_rows(38, {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 10, 11, 12, 1});
  expect_rows(37, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 11, 12, 1});
}

TEST_F(Em83PartPoseTest, HalfTurnAboutY) {
  for (u32 j : PART_JOINTS) set_rows(j, IDENTITY_W);
  angles(3, 0, 0x8000);
  pose();
  expect_rows(16, {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 10, 11, 12, 1});
}

TEST_F(Em83PartPoseTest, GeneralRowsFirstXThenY) {
  // Rows (x, y, z): X turn (x, y c - z s, y s + z c), then Y turn (x c + z s, y, -x s + z c).
  const f32 m[16] = {1, 2, 3, 4, -2, 0.5f, 1, 5, 0.25f, -1, 2, 6, 13, 14, 15, 16};
  set_rows(16, m);
  // An eighth of a turn about X and close to 30 degrees about Y: with neither a quarter turn, a
  // wrong order or sign changes the result.
  const u32 ax = 0x2000, ay = 0x1555;
  angles(3, ax, ay);  // the last part: its X turn is the last one before the Y pass
  // Part 0 gets a different Y angle, so using it for joint 16 would show.
  angles(0, 0, 0x0800);
  pose();
  const auto theta = [](u32 a) { return static_cast<double>(a) / 65536.0 * 2.0 * M_PI; };
  const double cx = std::cos(theta(ax)), sx = std::sin(theta(ax));
  const double cy = std::cos(theta(ay)), sy = std::sin(theta(ay));
  f32 want[16];
  for (u32 r = 0; r < 3; ++r) {
    const double x = m[4 * r], y = m[4 * r + 1], z = m[4 * r + 2];
    const double y1 = y * cx - z * sx, z1 = y * sx + z * cx;
    want[4 * r] = static_cast<f32>(x * cy + z1 * sy);
    want[4 * r + 1] = static_cast<f32>(y1);
    want[4 * r + 2] = static_cast<f32>(-x * sy + z1 * cy);
    want[4 * r + 3] = 0;
  }
  // Only the first three rows turn; the last keeps all four elements, 16 included.
  for (u32 i = 12; i < 16; ++i) want[i] = m[i];
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(psp_load_float(matrix(16) + 4 * i), want[i], 1e-5) << i;
}

TEST_F(Em83PartPoseTest, EachPartUsesItsOwnAngles) {
  for (u32 j : PART_JOINTS) set_rows(j, IDENTITY_W);
  angles(0, 0x8000, 0);       // joint 37: half a turn about X
  angles(2, 0, 0x4000);       // joint 39: a quarter turn about Y
  pose();
  expect_rows(37, {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 10, 11, 12, 1});
  // For the quarter turn about Y, row (1, 0, 0) becomes (0, 0, -1) and row (0, 0, 1) becomes (1,
  // 0, 0).
  expect_rows(39, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 10, 11, 12, 1});
  expect_rows(16, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 11, 12, 1});
}

}  // namespace
