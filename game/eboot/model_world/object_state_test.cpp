// ModelObject routines: world matrix from angles (quarter turns, high halves ignored, scale after
// rotation), the rotation helpers in place, the state reset and hooks, the timer step, the
// animation step and motion assignment, the code table, flags, accessors, movement, map
// coordinates, joint lookups and the attachment matrix, sound requests, light zones and the
// manager.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_joint.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/globals.h"

namespace {

// Guest entry addresses of the routines under test. The tests enter them through call() or the
// run() helper, so arguments and results travel in the emulated registers and guest memory, not as
// C++ parameters.
constexpr u32 WORLD_UPDATE = 0x088652dc;
constexpr u32 ROT_Z = 0x088653d0;
constexpr u32 ROT_X = 0x08865480;
constexpr u32 ROT_Y = 0x08865530;
constexpr u32 IDENTITY = 0x088655e0;
constexpr u32 TO_RADIANS = 0x088655f8;
constexpr u32 STATE_INIT = 0x08864554;
constexpr u32 RUN_HOOKS = 0x08864634;
constexpr u32 TIMER_UPDATE = 0x08865934;
constexpr u32 ANIMATE = 0x08865648;
constexpr u32 MOTION_SET = 0x0886574c;
constexpr u32 MOTION_SET_FADE = 0x08865810;
constexpr u32 CODE_LOOKUP = 0x08865254;
constexpr u32 FLAGS_SET = 0x08865a64;
constexpr u32 FLAGS_CLEAR = 0x08865a9c;
constexpr u32 FLAG_TEST = 0x08865c88;
constexpr u32 MODE_UPDATE = 0x08865adc;
constexpr u32 HOLD_STEP = 0x08865a2c;
constexpr u32 TIMER_SET = 0x08865cec;
constexpr u32 BLOCK_CLEAR = 0x08865ec0;
constexpr u32 PAIR_EQUALS = 0x08865cb8;
constexpr u32 BYTE560 = 0x08865dbc;
constexpr u32 KIND_LOAD = 0x08865d54;
constexpr u32 PAIR_ONE = 0x08865dc4;
constexpr u32 HOOKS_CLEAR = 0x08865d84;
constexpr u32 ARC = 0x08865dd4;
constexpr u32 CLEAR_VA = 0x08865e40;
constexpr u32 CLEAR_A = 0x08865e64;
constexpr u32 MOVE = 0x08865e78;
constexpr u32 INTEGRATE = 0x08865e94;
constexpr u32 JOINT_POSITION = 0x08865f24;
constexpr u32 JOINT_MATRIX = 0x08865f68;
constexpr u32 ATTACH = 0x08865044;
constexpr u32 MAP_UPDATE = 0x08865bd0;
constexpr u32 TO_MAP = 0x08865c2c;
constexpr u32 IN_AREA = 0x08865bac;
constexpr u32 SOUND_FLAGS = 0x08866284;
constexpr u32 SOUND_REQUEST = 0x08865f8c;
constexpr u32 ZONE_LOOKUP = 0x08866050;
constexpr u32 MANAGER_CONSTRUCT = 0x088662b8;
constexpr u32 MANAGER_DESTRUCT = 0x088664a8;
constexpr u32 MANAGER_RESET = 0x088664f8;

// Addresses on the callee side of the tested routines. Where a test registers a fake at one of
// them, the fake reads its arguments from the guest registers and puts its result in R_V0.
constexpr u32 MEMSET = 0x0880c464;
constexpr u32 IS_SET = 0x0890c3d8;
constexpr u32 MFP_CALL = 0x0890c370;
constexpr u32 BIND = 0x0885f9a0;
constexpr u32 LAYERS_STEP = 0x088637c4;
constexpr u32 ROOT_MOTION = 0x08863b70;
constexpr u32 START_DIRECT = 0x08863d58;
constexpr u32 LAYER_MOTION_SET = 0x08863df4;
constexpr u32 SOUND_AT = 0x08883b54;
constexpr u32 COLOUR_TABLE = 0x088cc4a8;
constexpr u32 ZONE_ARRAY = 0x088cc478;
constexpr u32 HEAP_INIT = 0x08859ae4;
constexpr u32 OPERATOR_DELETE = 0x0890bfa4;

// Scratch blocks in guest memory, 0x10000 bytes apart. GAME_STATE reaches further than that: its
// fields at +0x6AF0E and +0x6AF14 land at 0x08BAAF0E and 0x08BAAF14, so a new block must keep
// clear of those addresses too.
constexpr u32 OBJ = 0x08B00000;
constexpr u32 VTABLE = 0x08B10000;
constexpr u32 FN = 0x08B20000;  // fake virtual operations at FN + 0x100 k
constexpr u32 JOINTS = 0x08B30000;
constexpr u32 GAME_STATE = 0x08B40000;
constexpr u32 BUF = 0x08B50000;
// A quarter turn in radians, for the routines that take float angles. The object's own angles are
// integers with 0x10000 to the full turn, so there the same turn is 0x4000.
constexpr f32 Q = 1.57079637f;

f32 f(u32 a) { return psp_load_float(a); }
// Writes three floats and leaves the fourth word at a + 12 alone. Several tests depend on that,
// because they set the fourth component separately and check that the routine does not touch it.
void put3(u32 a, f32 x, f32 y, f32 z) {
  psp_store_float(a, x);
  psp_store_float(a + 4, y);
  psp_store_float(a + 8, z);
}

// Builds a model object by hand at OBJ: word 0 points to a table whose 20 slots each hold a
// different fake address. A virtual call made by guest code therefore lands on an address that
// tells which slot was used.
class ObjectStateTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(OBJ, VTABLE);
    psp_store_u32(0x089CC438, GAME_STATE);
    for (u32 k = 0; k < 20; ++k) psp_store_u32(VTABLE + 4 * k, FN + 0x100 * k);
    // The fill value is stored through a byte write, so only the low byte of R_A1 counts, as with
    // the C library memset.
    fake_fn(MEMSET, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, guest_regs.r[R_A1]);
    });
    // A member pointer takes three words and counts as set when any of them is nonzero. The hook
    // test relies on this by setting the middle word alone.
    fake_fn(IS_SET, [] {
      const u32 a = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
  }
  // Takes the byte offset into the virtual table, not the slot number: offset 60 is slot 15 and
  // maps to FN + 0xF00. Offsets must stay below 80, the end of the table filled in SetUp.
  void vfake(u32 offset, std::function<void()> body) { fake_fn(FN + 0x100 * (offset / 4), std::move(body)); }
  u32 vcalls(u32 offset) { return calls(FN + 0x100 * (offset / 4)); }
  // Sets R_A0 to the object and overwrites R_A1 to R_A3, with 0 for arguments left out. Calls that
  // need another object, more integer arguments or a float argument load the registers by hand and
  // use call() directly.
  void run(u32 fn, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    reg(R_A0) = OBJ;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(fn);
  }
};

// The matrix lies at OBJ + 16 in four rows of 16 bytes, so row 2 starts at +48 and the translation
// row at +64. Angles are in units of 0x10000 per turn, which makes 0x4000 a quarter turn.
TEST_F(ObjectStateTest, WorldMatrixFromAnglesPositionAndScale) {
  struct Case {
    u32 x, y, z;
    f32 s[3];
    f32 row0[3], row2[3];
  } const CASES[] = {
      {0, 0, 0, {1, 1, 1}, {1, 0, 0}, {0, 0, 1}},
      {0, 0x4000, 0, {1, 1, 1}, {0, 0, -1}, {1, 0, 0}},
      {0, 0x7FFF4000, 0, {1, 1, 1}, {0, 0, -1}, {1, 0, 0}},  // the high half is not read
      {0, 0, 0, {2, 1, 1}, {2, 0, 0}, {0, 0, 1}},
      {0, 0x4000, 0, {2, 1, 1}, {0, 0, -1}, {2, 0, 0}},  // the scale acts along the parent axes
  };
  // In the last row the quarter turn gives row 2 = (1, 0, 0), and multiplying by the scale (2, 1,
  // 1) column by column gives (2, 0, 0). Scaling before the turn would have doubled row 0 instead.
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.y + c.s[0]);
    psp_store_u32(OBJ + MODEL_OBJECT_ANGLES, c.x);
    psp_store_u32(OBJ + MODEL_OBJECT_ANGLES + 4, c.y);
    psp_store_u32(OBJ + MODEL_OBJECT_ANGLES + 8, c.z);
    put3(OBJ + MODEL_OBJECT_SCALE, c.s[0], c.s[1], c.s[2]);
    put3(OBJ + MODEL_OBJECT_POSITION, 5, 6, 7);
    run(WORLD_UPDATE);
    for (u32 k = 0; k < 3; ++k) {
      EXPECT_NEAR(f(OBJ + 16 + 4 * k), c.row0[k], 1e-6f);
      EXPECT_NEAR(f(OBJ + 48 + 4 * k), c.row2[k], 1e-6f);
    }
    // The fourth column is written as well: 0 at the end of row 0 and 1 at the end of the
    // translation row.
    EXPECT_EQ(f(OBJ + 28), 0.0f);
    EXPECT_EQ(f(OBJ + 64), 5.0f);
    EXPECT_EQ(f(OBJ + 72), 7.0f);
    EXPECT_EQ(f(OBJ + 76), 1.0f);
  }
  // Order: z first, then x, then y. With x and z quarter turns the x axis goes to y (z turn),
  // which the x turn takes to z.
  psp_store_u32(OBJ + MODEL_OBJECT_ANGLES, 0x4000);
  psp_store_u32(OBJ + MODEL_OBJECT_ANGLES + 4, 0);
  psp_store_u32(OBJ + MODEL_OBJECT_ANGLES + 8, 0x4000);
  put3(OBJ + MODEL_OBJECT_SCALE, 1, 1, 1);
  run(WORLD_UPDATE);
  // The z component tells the orders apart. With x turned first, the x axis would stay put, then
  // go to y in the z turn, and this value would be 0.
  EXPECT_NEAR(f(OBJ + 16 + 8), 1.0f, 1e-6f);
}

// A rotation here mixes two of the first three rows of the source. For a quarter turn about x, row
// 1 becomes the old row 2 and row 2 becomes minus the old row 1.
TEST_F(ObjectStateTest, RotationsInPlaceAndAngles) {
  const f32 M[16] = {1, 2, 3, 9, 4, 5, 6, 9, 7, 8, 9, 9, 10, 11, 12, 13};
  struct Case {
    u32 fn;
    f32 rows[9];
  } const CASES[] = {
      {ROT_X, {1, 2, 3, 7, 8, 9, -4, -5, -6}},
      {ROT_Y, {-7, -8, -9, 4, 5, 6, 1, 2, 3}},
      {ROT_Z, {4, 5, 6, -1, -2, -3, 7, 8, 9}},
  };
  for (const Case& c : CASES) {
    // With source and destination the same, both old rows must be read before either is written.
    // Otherwise the x turn would store (7, 8, 9) in row 1 and then derive row 2 from that instead
    // of from (4, 5, 6).
    for (bool same : {false, true}) {
      SCOPED_TRACE(c.fn + same);
      for (u32 i = 0; i < 16; ++i) {
        psp_store_float(BUF + 4 * i, M[i]);
        psp_store_float(BUF + 64 + 4 * i, -1.0f);
      }
      reg(R_A0) = same ? BUF : BUF + 64;
      reg(R_A1) = BUF;
      guest_regs.f[12] = Q;
      call(c.fn);
      const u32 d = same ? BUF : BUF + 64;
      for (u32 i = 0; i < 3; ++i) {
        for (u32 k = 0; k < 3; ++k) EXPECT_NEAR(f(d + 16 * i + 4 * k), c.rows[3 * i + k], 1e-5f);
        // The fourth column and the fourth row are not written. A separate destination keeps its
        // -1 there, and an in-place call keeps the source values 9 and 10.
        EXPECT_EQ(f(d + 16 * i + 12), same ? 9.0f : -1.0f);
      }
      EXPECT_EQ(f(d + 48), same ? 10.0f : -1.0f);
    }
  }
  reg(R_A0) = BUF;
  call(IDENTITY);
  // Index i is on the diagonal of a 4 by 4 matrix exactly when it is a multiple of 5: 0, 5, 10 and
  // 15.
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(f(BUF + 4 * i), i % 5 == 0 ? 1.0f : 0.0f);
  // Only the low 16 bits count, and they are unsigned: 0xFFFF4000 reads as 0x4000, a quarter turn,
  // and 65535 gives just under a full turn rather than a small negative angle.
  psp_store_u32(BUF + 64, 0xFFFF4000);
  psp_store_u32(BUF + 68, 65535);
  psp_store_u32(BUF + 72, 0);
  psp_store_float(BUF + 8, 9.0f);  // the identity left 0 in both
  psp_store_float(BUF + 12, 9.0f);
  reg(R_A0) = BUF;
  reg(R_A1) = BUF + 64;
  call(TO_RADIANS);
  EXPECT_NEAR(f(BUF), Q, 1e-6f);
  EXPECT_NEAR(f(BUF + 4), 2 * 3.14159265f * 65535 / 65536, 1e-5f);
  EXPECT_EQ(f(BUF + 8), 0.0f);
  EXPECT_EQ(f(BUF + 12), 0.0f);
}

TEST_F(ObjectStateTest, StateResetAndHooks) {
  for (bool set : {false, true}) {
    SCOPED_TRACE(set);
    // The fill starts at +4 to keep the table pointer in word 0. The pattern makes it visible
    // which fields the reset writes and which it leaves.
    for (u32 i = 4; i < 1100; i += 4) psp_store_u32(OBJ + i, 0x5A5A5A5A);
    psp_store_u32(0x089A6054, set ? 7 : 0);
    run(STATE_INIT);
    // The word is assigned, not merged: setting bits 0 and 1 in the pattern would have left
    // 0x5A5A5A5B.
    EXPECT_EQ(psp_load_u32(OBJ + 4), 3u);
    EXPECT_EQ(f(OBJ + 16), 1.0f);
    for (u32 i = 496; i < 544; i += 4) EXPECT_EQ(psp_load_u32(OBJ + i), 0u) << i;
    for (u32 i = 544; i < 556; i += 4) EXPECT_EQ(f(OBJ + i), 1.0f);
    for (u32 i = 804; i < 812; i += 2) EXPECT_EQ(psp_load_u16(OBJ + i), 0u);
    for (u32 i = 684; i < 696; i += 4) EXPECT_EQ(psp_load_u32(OBJ + i), 0xFFFFFFFFu);
    // This load starts off a word boundary on purpose and covers bytes 698 to 701 in one check.
    EXPECT_EQ(psp_load_u32(OBJ + 698), 0u);
    EXPECT_EQ(psp_load_u8(OBJ + 560), 255u);
    // The field at +1020 is written only when the global holds a set value. With 0 there, the fill
    // pattern survives, so the reset does not clear an old callback by itself.
    EXPECT_EQ(psp_load_u32(OBJ + 1020), set ? 7u : 0x5A5A5A5Au);
  }
  // Hooks: the callback when set, the virtual pair when bit 0 of +4 is set.
  std::vector<u32> seen;
  // The member-pointer call receives the address of the callback field in R_T9 and the object in
  // R_A0. Pushing 1 lets the list below show its place relative to the virtual calls.
  fake_fn(MFP_CALL, [&] {
    EXPECT_EQ(reg(R_T9), OBJ + MODEL_OBJECT_CALLBACK);
    EXPECT_EQ(reg(R_A0), OBJ);
    seen.push_back(1);
  });
  vfake(24, [&] { seen.push_back(24); });
  vfake(28, [&] { seen.push_back(28); });
  psp_store_u32(OBJ + 1020, 0);
  psp_store_u32(OBJ + 1024, 0);
  psp_store_u32(OBJ + 1028, 0);
  // Bit 0 is clear and the callback words are all 0, so neither kind of hook may run. Bit 1 alone
  // must not trigger the virtual pair.
  psp_store_u32(OBJ + 4, 2);
  run(RUN_HOOKS);
  EXPECT_TRUE(seen.empty());
  psp_store_u32(OBJ + 1024, 0xFFFFFFFF);
  psp_store_u32(OBJ + 4, 3);
  run(RUN_HOOKS);
  // The order matters: the callback first, then the virtual operations at offsets 24 and 28.
  EXPECT_EQ(seen, (std::vector<u32>{1, 24, 28}));
}

// The clock advances by 2 per step and goes back to 10000 on reaching 100000, as 99998 does in the
// first row, while 99996 stops at 99998. The countdown drops by 1 and stays at 0.
TEST_F(ObjectStateTest, TimerStep) {
  vfake(60, [] {});
  // Flag 0x800 turns into 0x2000 for the next step, and a 0x2000 without a new 0x800 is dropped:
  // 0x801 becomes 0x2001, and 0x2000 becomes 0. A nonzero hold stops the clock, the countdown, the
  // half word and the hook, but the flags still move. The suspend word does the reverse: the flags
  // stay while the rest runs.
  struct Case {
    u32 hold, clock, countdown, flags, suspend;
    u32 clock_after, countdown_after, half_after, flags_after, hooks;
  } const CASES[] = {
      {0, 99998, 3, 0x000801, 0, 10000, 2, 12, 0x002001, 1},
      {0, 99996, 0, 0x400000, 0, 99998, 0, 12, 0x400000, 1},
      {0, 5, 1, 0x002000, 0, 7, 0, 0, 0x000000, 1},
      {4, 5, 1, 0x000801, 0, 5, 1, 10, 0x002001, 0},
      {0, 5, 1, 0x000801, 1, 7, 0, 12, 0x000801, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.clock + c.hold);
    psp_store_u8(OBJ + MODEL_OBJECT_HOLD, c.hold);
    psp_store_u32(OBJ + MODEL_OBJECT_CLOCK, c.clock);
    psp_store_u8(OBJ + MODEL_OBJECT_COUNTDOWN630, c.countdown);
    psp_store_u32(OBJ + MODEL_OBJECT_FLAGS0, c.flags);
    // The half word starts at 10 in each case. It goes to 12 in the running rows with flag 0x800
    // or 0x400000, and back to 0 in the row that has neither.
    psp_store_u16(OBJ + MODEL_OBJECT_HALF1116, 10);
    psp_store_u32(GAME_STATE + 0x6AF14, c.suspend);
    // The call count runs on through the loop, so only the difference shows whether this step
    // called the hook.
    const u32 before = vcalls(60);
    run(TIMER_UPDATE);
    EXPECT_EQ(psp_load_u32(OBJ + MODEL_OBJECT_CLOCK), c.clock_after);
    EXPECT_EQ(psp_load_u8(OBJ + MODEL_OBJECT_COUNTDOWN630), c.countdown_after);
    EXPECT_EQ(psp_load_u16(OBJ + MODEL_OBJECT_HALF1116), c.half_after);
    EXPECT_EQ(psp_load_u32(OBJ + MODEL_OBJECT_FLAGS0), c.flags_after);
    EXPECT_EQ(vcalls(60) - before, c.hooks);
  }
}

// The root motion and layer step below are the real ones; their joint services are fakes.
TEST_F(ObjectStateTest, AnimateMovesByTheRootAndBindsWaitingMixes) {
  constexpr u32 CLAMPED = 0x0885f8e8;
  constexpr u32 POSE = 0x0885fb54;
  // Supplies the root displacement (1, 2, 3) through the output pointer in R_A1. The position
  // checks below follow from these numbers.
  fake_fn(CLAMPED, [this] {
    put3(reg(R_A1), 1, 2, 3);
    psp_store_float(reg(R_A1) + 12, 0);
  });
  callee_arg_list posed;
  fake_logged(POSE);
  posed.bind(call_log, POSE, 1);
  fake_fn(0x0885f928, [] { guest_regs.r[R_V0] = 0; });
  std::vector<u32> looked;
  u32 found = 0x08B60000;
  // Stands in for the virtual lookup that turns a motion id into an address. Setting found to 0
  // later makes the same lookup fail without registering another fake.
  vfake(32, [&] {
    looked.push_back(reg(R_A1));
    reg(R_V0) = found;
  });
  callee_arg_list bound;
  fake_logged(BIND, "", [&] {
    EXPECT_EQ(reg(R_A0), JOINTS);
    EXPECT_EQ(reg(R_A1), found);
    EXPECT_EQ(reg(R_A3), 1u);
  });
  bound.bind(call_log, BIND, 2);
  psp_store_u32(OBJ + 400, JOINTS);
  // Joint records are 592 bytes long, so the child is the next record after the root.
  psp_store_u32(JOINTS + MODEL_JOINT_CHILD, JOINTS + 592);
  psp_store_u16(OBJ + 418, 3);
  // Layer records are 64 bytes each from OBJ + 128. An end of 100 keeps the layers from running
  // out during the two steps.
  for (u32 n = 0; n < 3; ++n) psp_store_float(OBJ + 128 + 64 * n + ANIM_LAYER_END, 100.0f);
  // The bytes from +424 mark, per layer, a mix waiting to be bound, and the half words from +440
  // hold its motion id. Layer 1 gets no id here, which is why 0 appears in the second list of
  // lookups.
  psp_store_u8(OBJ + 424 + 0, 1);
  psp_store_u8(OBJ + 424 + 1, 1);
  psp_store_u8(OBJ + 190 + 64, 1);  // layer 1 cross-fading
  psp_store_u8(OBJ + 424 + 2, 1);
  psp_store_u16(OBJ + 440 + 0, 11);
  psp_store_u16(OBJ + 440 + 4, 33);
  psp_store_u32(OBJ + MODEL_OBJECT_FLAGS0, 0x20000);
  // An identity matrix lets the root displacement reach the position unturned: 10 + 1 and 30 + 3.
  for (u32 i = 0; i < 16; ++i) psp_store_float(OBJ + 16 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  psp_store_float(OBJ + 64, 5.0f);
  put3(OBJ + MODEL_OBJECT_POSITION, 10, 20, 30);
  psp_store_float(OBJ + MODEL_OBJECT_POSITION + 12, 4.0f);
  run(ANIMATE);
  EXPECT_EQ(f(OBJ + 64), 5.0f);  // no rebuild under flag 0x20000
  EXPECT_EQ(f(OBJ + MODEL_OBJECT_POSITION), 11.0f);
  EXPECT_EQ(f(OBJ + MODEL_OBJECT_POSITION + 8), 33.0f);
  EXPECT_EQ(f(OBJ + MODEL_OBJECT_POSITION + 12), 4.0f);
  // A successful bind looks its id up twice, so 11 and 33 appear in pairs. Layer 1 is skipped
  // while its fade runs, although its waiting byte is set.
  EXPECT_EQ(looked, (std::vector<u32>{11, 11, 33, 33}));
  EXPECT_EQ(bound, (std::vector<u32>{0, 2}));
  EXPECT_FALSE(posed.empty());  // the layers were stepped after the binds
  looked.clear();
  found = 0;
  psp_store_u32(OBJ + MODEL_OBJECT_FLAGS0, 0);
  // Without flag 0x20000 the matrix is rebuilt, and a scale of 0 would give zero rows. Unit scale
  // keeps the displacement of 1 along x.
  put3(OBJ + MODEL_OBJECT_SCALE, 1, 1, 1);
  run(ANIMATE);
  // A failed lookup is not repeated; layer 1 ended its fade in the first step and looks too.
  EXPECT_EQ(looked, (std::vector<u32>{11, 0, 33}));
  EXPECT_EQ(f(OBJ + 64), 11.0f);                  // rebuilt from the position, then moved
  EXPECT_EQ(f(OBJ + MODEL_OBJECT_POSITION), 12.0f);
}

// The motion starts below are the real ones: the binds and the layer records show them.
TEST_F(ObjectStateTest, MotionAssignment) {
  std::vector<u32> ids;
  // Gives every id its own address, so the bind list shows which lookup result went to which
  // layer.
  vfake(32, [&] {
    ids.push_back(reg(R_A1));
    reg(R_V0) = 0x08B70000 + 16 * reg(R_A1);
  });
  struct Bind {
    u32 motion, layer;
    bool operator==(const Bind&) const = default;
  };
  std::vector<Bind> binds;
  // Only binds with 0 in R_A3 are kept; the waiting mixes in the animation step bind with 1 there.
  fake_fn(BIND, [&] {
    if (reg(R_A3) == 0) binds.push_back({reg(R_A1), reg(R_A2)});
  });
  fake_fn(0x0885fb54, [] {});
  fake_fn(0x0885fbb4, [] {});
  psp_store_u32(OBJ + 400, JOINTS);
  psp_store_u16(OBJ + 416, 1);
  psp_store_u16(OBJ + 418, 3);
  // Layer -1 means every layer up to the count at +418. Layer n looks up id + 200 n, here 5, 205
  // and 405, and the address passed in R_A2 is not used.
  run(MOTION_SET, 5, 0x1234, 0xFFFFFFFF);
  EXPECT_EQ(ids, (std::vector<u32>{5, 205, 405}));
  EXPECT_EQ(binds, (std::vector<Bind>{{0x08B70000 + 16 * 5, 0}, {0x08B70000 + 16 * 205, 1}, {0x08B70000 + 16 * 405, 2}}));
  // The stored id is the base 5 for each of the three layers, not 205 or 405. The fourth half word
  // at +810 stays 0 because there are only three layers.
  for (u32 n = 0; n < 3; ++n) EXPECT_EQ(psp_load_u16(OBJ + 804 + 2 * n), 5u);
  EXPECT_EQ(psp_load_u16(OBJ + 810), 0u);
  EXPECT_EQ(f(OBJ + 128 + ANIM_LAYER_FRAME), 0.0f);
  binds.clear();
  ids.clear();
  // Naming one layer binds the given address as it is, with no lookup, and leaves the stored id
  // alone: +808 keeps 5 although 9 was passed.
  run(MOTION_SET, 9, 0x08B7F000, 2);
  EXPECT_EQ(binds, (std::vector<Bind>{{0x08B7F000, 2}}));
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(psp_load_u16(OBJ + 808), 5u);
  // With a fade on a playing layer: the truncated length reaches the layer record.
  for (f32 fade : {12.9f, -3.5f}) {
    reg(R_A0) = OBJ;
    reg(R_A1) = 7;
    reg(R_A2) = 0x08B7E000;
    reg(R_A3) = 1;
    guest_regs.f[12] = fade;
    call(MOTION_SET_FADE);
    const s32 n = static_cast<s32>(fade);
    // The length is truncated toward zero, and the record holds its magnitude plus 1: 12.9 gives
    // 12 and then 13, while -3.5 gives -3 and then 4.
    EXPECT_EQ(psp_load_u32(OBJ + 128 + 64 + ANIM_LAYER_FADE_COUNT), static_cast<u32>((n < 0 ? -n : n) + 1)) << fade;
    EXPECT_EQ(psp_load_u32(OBJ + 128 + 64 + ANIM_LAYER_MOTION), 0x08B7E000u);
    // Resets the byte so that the next fade on this layer starts from the same state as this one.
    psp_store_u8(OBJ + 128 + 64 + ANIM_LAYER_CAPTURED, 0);
  }
  // Lengths of 2^31 and more convert as unsigned words, which the layer reads signed.
  struct Long {
    f32 fade;
    u32 count;  // |F| + 1
    u32 gate;   // 0xFF for a negative F
  };
  // For 3.0e9 the word 0xB2D05E00 is negative when read as signed; its magnitude is 0x4D2FA200,
  // and adding 1 gives the count. For 5.0e9 the word is 0xFFFFFFFF, or -1, so the count is 2. At
  // 2^31 the negation overflows back to 0x80000000, hence 0x80000001.
  const Long LONGS[] = {
      {2147483520.0f, 0x7FFFFF81u, 1},     // below 2^31: truncated as it is
      {2147483648.0f, 0x80000001u, 0xFF},  // F = 0x80000000
      {3.0e9f, 0x4D2FA201u, 0xFF},         // F = 0x80000000 + 852516352 = 0xB2D05E00
      {5.0e9f, 2u, 0xFF},                  // the excess itself past 2^31: F = 0xFFFFFFFF
      {std::numeric_limits<f32>::quiet_NaN(), 0x80000000u, 1},  // unordered: truncated, 0x7FFFFFFF
  };
  for (const Long& c : LONGS) {
    reg(R_A0) = OBJ;
    reg(R_A1) = 7;
    reg(R_A2) = 0x08B7E000;
    reg(R_A3) = 1;
    guest_regs.f[12] = c.fade;
    call(MOTION_SET_FADE);
    EXPECT_EQ(psp_load_u32(OBJ + 128 + 64 + ANIM_LAYER_FADE_COUNT), c.count) << c.fade;
    EXPECT_EQ(psp_load_u8(OBJ + 128 + 64 + ANIM_LAYER_GATE), c.gate) << c.fade;
    psp_store_u8(OBJ + 128 + 64 + ANIM_LAYER_CAPTURED, 0);
  }
  // 0.5 truncates to 0: a direct start (step 2.0).
  psp_store_float(OBJ + 128 + 64 + ANIM_LAYER_STEP, 1.0f);
  reg(R_A0) = OBJ;
  reg(R_A2) = 0x08B7D000;
  reg(R_A3) = 1;
  guest_regs.f[12] = 0.5f;
  call(MOTION_SET_FADE);
  EXPECT_EQ(f(OBJ + 128 + 64 + ANIM_LAYER_STEP), 2.0f);
  ids.clear();
  // R_A2 is not loaded because the all-layers form looks its addresses up by id.
  reg(R_A0) = OBJ;
  reg(R_A1) = 7;
  reg(R_A3) = 0xFFFFFFFF;
  guest_regs.f[12] = 4.0f;
  call(MOTION_SET_FADE);
  EXPECT_EQ(ids, (std::vector<u32>{7, 207, 407}));
  EXPECT_EQ(psp_load_u32(OBJ + 128 + 64 + ANIM_LAYER_FADE_COUNT), 5u);  // layer 1 plays: a fade of 4
  EXPECT_EQ(psp_load_u16(OBJ + 804), 5u);  // not written by the fade form
  // With a layer count of 0, the all-layers form binds nothing.
  psp_store_u16(OBJ + 418, 0);
  binds.clear();
  run(MOTION_SET, 1, 0, 0xFFFFFFFF);
  EXPECT_TRUE(binds.empty());
}

// The table starts with 8-byte group headers, each an entry count and an offset. Entries are
// offsets from the table start, with 0xFFFFFFFF for none. A code is reduced modulo 1000, then its
// hundreds choose the group and the remainder the entry.
TEST_F(ObjectStateTest, CodeTable) {
  constexpr u32 T = 0x08B80000;
  psp_store_u32(OBJ + 428, T);
  psp_store_u32(T + 0, 2);  // group 0: two entries
  psp_store_u32(T + 4, 0x100);
  psp_store_u32(T + 40, 68);  // group 5: 68 entries
  psp_store_u32(T + 44, 0x200);
  psp_store_u32(T + 0x100, 0x40);
  psp_store_u32(T + 0x104, 0xFFFFFFFF);
  // An entry of 0 is valid and yields the table address itself, so only 0xFFFFFFFF means no entry.
  psp_store_u32(T + 0x200 + 4 * 67, 0);
  // Code 1567 reduces to 567: group 5, entry 67, the last of 68. Code 568 is one past the end and
  // gives 0, and code 100 falls in group 1, whose count is 0.
  struct Case {
    u32 code, v0;
  } const CASES[] = {{0, T + 0x40}, {1, 0}, {2, 0}, {1567, T}, {567, T}, {568, 0}, {100, 0}, {3000, T + 0x40}};
  for (const Case& c : CASES) {
    run(CODE_LOOKUP, c.code);
    EXPECT_EQ(reg(R_V0), c.v0) << c.code;
  }
  // An object without a table gives 0 for a code that was found a moment ago.
  psp_store_u32(OBJ + 428, 0);
  run(CODE_LOOKUP, 0);
  EXPECT_EQ(reg(R_V0), 0u);
}

// Bit 31 of the mask is a selector, not a flag: set, it directs the operation to the word at +652,
// and clear, to the one at +648. It is removed before the mask is applied.
TEST_F(ObjectStateTest, FlagSet) {
  run(FLAGS_SET, 0x80000004);
  EXPECT_EQ(psp_load_u32(OBJ + 652), 4u);
  EXPECT_EQ(psp_load_u32(OBJ + 648), 0u);
  run(FLAG_TEST, 0x80000004);
  EXPECT_EQ(reg(R_V0), 4u);
  run(FLAG_TEST, 4);
  EXPECT_EQ(reg(R_V0), 0u);
  run(FLAGS_SET, 0x401);
  // The test returns the matching bits, not 0 or 1. Bit 0x400000 is asked for but not set, so
  // 0x401 comes back.
  run(FLAG_TEST, 0x400001 | 0x400);
  EXPECT_EQ(reg(R_V0), 0x401u);
  // A mask of the selector alone holds no flags, so setting and clearing with it change nothing.
  run(FLAGS_SET, 0x80000000);
  run(FLAGS_CLEAR, 0x80000000);
  EXPECT_EQ(psp_load_u32(OBJ + 652), 4u);
  run(FLAG_TEST, 0x80000000);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u32(OBJ + 652, 0x80000006);
  run(FLAGS_CLEAR, 0x80000002);
  EXPECT_EQ(psp_load_u32(OBJ + 652), 0x80000004u);  // bit 31 kept
  run(FLAGS_CLEAR, 0x400);
  EXPECT_EQ(psp_load_u32(OBJ + 648), 1u);
  struct Mode {
    u32 a1, a2, a3, mode, flags;
  } const MODES[] = {{0, 0, 0, 0, 0x8}, {0x8002, 1, 1, 2, 0x3}, {1, 1, 0, 1, 0x9}, {0x103, 0, 5, 0, 0xA}, {0x18000, 0, 0, 0, 0x0}};
  for (const Mode& m : MODES) {
    // Flags are merged into the word, so the start value 0xF0 must survive; the word is reset per
    // case so that earlier results do not carry over.
    psp_store_u32(OBJ + 648, 0xF0);
    psp_store_u8(OBJ + 640, 9);
    run(MODE_UPDATE, m.a1, m.a2, m.a3);
    EXPECT_EQ(psp_load_u8(OBJ + 640), m.mode) << m.a1;
    EXPECT_EQ(psp_load_u32(OBJ + 648), 0xF0 | m.flags) << m.a1;
  }
}

TEST_F(ObjectStateTest, AccessorsAndCounters) {
  // The byte at +918 is a pending amount. A step that finds one adds it and clears it without also
  // counting down, so 3 + 5 gives 8, and only the next step goes to 7.
  psp_store_u8(OBJ + 828, 3);
  psp_store_u8(OBJ + 918, 5);
  run(HOLD_STEP);
  EXPECT_EQ(psp_load_u8(OBJ + 828), 8u);
  EXPECT_EQ(psp_load_u8(OBJ + 918), 0u);
  run(HOLD_STEP);
  EXPECT_EQ(psp_load_u8(OBJ + 828), 7u);
  // The sum wraps at a byte: 250 + 10 = 260 is stored as 4.
  psp_store_u8(OBJ + 828, 250);
  psp_store_u8(OBJ + 918, 10);
  run(HOLD_STEP);
  EXPECT_EQ(psp_load_u8(OBJ + 828), 4u);
  psp_store_u8(OBJ + 828, 0);
  run(HOLD_STEP);
  EXPECT_EQ(psp_load_u8(OBJ + 828), 0u);
  struct Timer {
    s16 start, fade;
    u32 a1, clock, byte;
  } const TIMERS[] = {{10, -6, 1, 4, 100 + 251}, {10, 6, 0, 4, 100}, {0, 0, 1, 0, 100}, {10, -6, 0x10000, 4, 100}};
  for (const Timer& t : TIMERS) {
    psp_store_u16(OBJ + 812, static_cast<u16>(t.start));
    psp_store_u16(OBJ + 820, static_cast<u16>(t.fade));
    psp_store_u8(OBJ + 1062, 100);
    run(TIMER_SET, t.a1);
    EXPECT_EQ(psp_load_u32(OBJ + 1012), t.clock);
    EXPECT_EQ(psp_load_u8(OBJ + 1062), t.byte & 0xFF);
  }
  // Filling with 0xFF shows the edges of what is cleared. The first list holds the cleared bytes
  // at the ends of the ranges, and the second their neighbours, which must keep 0xFF.
  for (u32 i = 600; i < 1000; i += 4) psp_store_u32(OBJ + i, 0xFFFFFFFF);
  run(BLOCK_CLEAR);
  for (u32 i : {645u, 916u, 917u, 944u, 951u, 952u, 967u, 908u, 915u, 974u, 752u, 755u}) EXPECT_EQ(psp_load_u8(OBJ + i), 0u) << i;
  for (u32 i : {644u, 646u, 918u, 943u, 968u, 907u, 973u, 975u, 751u, 756u}) EXPECT_EQ(psp_load_u8(OBJ + i), 0xFFu) << i;
  psp_store_u8(OBJ + 664, 5);
  psp_store_u8(OBJ + 665, 7);
  struct Pair {
    u32 a1, a2, v0;
  } const PAIRS[] = {{5, 7, 1}, {0x105, 0x207, 1}, {5, 8, 0}, {4, 7, 0}};
  for (const Pair& p : PAIRS) {
    run(PAIR_EQUALS, p.a1, p.a2);
    EXPECT_EQ(reg(R_V0), p.v0);
  }
  // A value above 127 shows that the byte is returned unsigned, not as -56.
  psp_store_u8(OBJ + 560, 200);
  run(BYTE560);
  EXPECT_EQ(reg(R_V0), 200u);
  psp_store_u8(OBJ + 488, 3);
  // The byte at +488 selects a record of 464 bytes, and one half word of it is copied into the
  // object.
  psp_store_u16(0x09BB8A04 + 464 * 3, 0x4321);
  run(KIND_LOAD);
  EXPECT_EQ(psp_load_u16(OBJ + 636), 0x4321u);
  run(PAIR_ONE, BUF, BUF + 8);
  EXPECT_EQ(f(BUF), 1.0f);
  EXPECT_EQ(f(BUF + 8), 1.0f);
  psp_store_u32(OBJ + 4, 0xFFFFFFFF);
  // The source words get nonzero values, so a copy can be told apart from storing zeros.
  psp_store_u32(NULL_MEMBER_POINTER, 1);
  psp_store_u32(0x09A5F118, 2);
  psp_store_u32(0x09A5F11C, 3);
  run(HOOKS_CLEAR);
  EXPECT_EQ(psp_load_u32(OBJ + 4), 0xFFFFFFFEu);
  EXPECT_EQ(psp_load_u32(OBJ + 1028), 3u);
}

TEST_F(ObjectStateTest, Movement) {
  struct Arc {
    f32 vy;
    u32 a1;
    f32 ay;
    u32 v0;
  } const ARCS[] = {{8, 20, -0.8f, 1}, {8, 21, -0.8f, 1}, {8, 3, -8, 0}, {8, static_cast<u32>(-5), -8, 0}, {-3, 20, 3, 0},
                    {0, 10, -0.0f, 1}, {8, 0x10014, -0.8f, 1}};
  for (const Arc& a : ARCS) {
    psp_store_float(OBJ + 580, a.vy);
    run(ARC, a.a1);
    EXPECT_EQ(f(OBJ + 596), a.ay) << a.a1;
    // -0.0 and 0.0 compare equal, so the sign of the zero needs its own check.
    EXPECT_EQ(std::signbit(f(OBJ + 596)), std::signbit(a.ay));
    EXPECT_EQ(reg(R_V0), a.v0);
  }
  put3(OBJ + 512, 0, 0, 0);
  psp_store_float(OBJ + 524, 7);
  put3(OBJ + 576, 1, 2, 3);
  psp_store_float(OBJ + 588, 8);
  put3(OBJ + 592, 0, -1, 0);
  psp_store_float(OBJ + 604, 9);
  // Velocity takes the acceleration first, and the position then takes the new velocity: vy = 2 -
  // 1 = 1, so y moves by 1 and not by 2. The fourth components 7 and 8 take no part.
  run(INTEGRATE);
  EXPECT_EQ(f(OBJ + 580), 1.0f);
  EXPECT_EQ(f(OBJ + 516), 1.0f);
  EXPECT_EQ(f(OBJ + 520), 3.0f);
  EXPECT_EQ(f(OBJ + 524), 7.0f);
  EXPECT_EQ(f(OBJ + 588), 8.0f);
  // Adds the velocity without the acceleration: x goes from 1 to 2 and y from 1 to 2, since vy was
  // left at 1.
  run(MOVE);
  EXPECT_EQ(f(OBJ + 512), 2.0f);
  EXPECT_EQ(f(OBJ + 516), 2.0f);
  EXPECT_EQ(f(OBJ + 524), 7.0f);
  run(CLEAR_A);
  EXPECT_EQ(f(OBJ + 580), 1.0f);
  for (u32 i = 592; i < 608; i += 4) EXPECT_EQ(psp_load_u32(OBJ + i), 0u);
  for (u32 i = 576; i < 608; i += 4) psp_store_u32(OBJ + i, 0xFFFFFFFF);
  run(CLEAR_VA);
  for (u32 i = 576; i < 608; i += 4) EXPECT_EQ(psp_load_u32(OBJ + i), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + 608), 0u);
}

TEST_F(ObjectStateTest, JointsAndMapCoordinates) {
  psp_store_u32(OBJ + 128 + MODEL_ANIMATOR_ROOTS, JOINTS);
  // Joint n lies 592 n bytes into the array. Its world matrix is at +208, so the position read at
  // +256 is the translation row of that matrix. An index of 0x10002 is cut to 16 bits and means
  // joint 2.
  const u32 j2 = JOINTS + 592 * 2;
  put3(j2 + 256, 4, 5, 6);
  run(JOINT_POSITION, BUF, 0x10002);
  EXPECT_EQ(f(BUF), 4.0f);
  EXPECT_EQ(f(BUF + 8), 6.0f);
  run(JOINT_MATRIX, 0x10002);
  // The result points into the joint record itself, so a write through it would change the joint.
  EXPECT_EQ(reg(R_V0), j2 + 208);
  // The attachment: joint 3's world matrix a quarter turn about y (row 2 = (1, 0, 0)).
  const u32 j3 = JOINTS + 592 * 3 + 208;
  const f32 J[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 10, 20, 30, 1};
  for (u32 i = 0; i < 16; ++i) psp_store_float(j3 + 4 * i, J[i]);
  put3(BUF + 64, 0, 0, 1);  // offset
  put3(BUF + 80, 0, 0, 0);  // angles
  put3(BUF + 96, 1, 1, 1);  // scale
  reg(R_A0) = OBJ;
  reg(R_A1) = BUF + 128;
  reg(R_A2) = 0x10003;
  reg(R_A3) = BUF + 64;
  // The fifth and sixth arguments go in R_T0 and R_T1. The angles here are floats in radians,
  // unlike the integer angles of the object.
  reg(R_T0) = BUF + 80;
  reg(R_T1) = BUF + 96;
  call(ATTACH);
  // The offset is turned by the joint before it is added: (0, 0, 1) becomes row 2 = (1, 0, 0), and
  // 10 + 1 gives 11 in x.
  const f32 E[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 11, 20, 30, 1};
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(f(BUF + 128 + 4 * i), E[i], 1e-6f) << i;
  put3(BUF + 80, Q, 0, 0);
  put3(BUF + 96, 2, 1, 1);
  put3(BUF + 64, 0, 0, 0);
  for (u32 i = 0; i < 16; ++i) psp_store_float(j3 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  reg(R_A0) = OBJ;
  reg(R_A1) = BUF + 128;
  reg(R_A2) = 3;
  reg(R_A3) = BUF + 64;
  reg(R_T0) = BUF + 80;
  reg(R_T1) = BUF + 96;
  call(ATTACH);
  const f32 R[16] = {2, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(f(BUF + 128 + 4 * i), R[i], 1e-6f) << i;
  // Map coordinates: offsets (100, 200), heights 10 and 30.
  const u32 rec = 0x09CDEF40 + 32 * 3;
  psp_store_float(rec, 100);
  psp_store_float(rec + 4, 200);
  psp_store_float(rec + 24, 10);
  psp_store_float(rec + 28, 30);
  psp_store_u16(OBJ + 666, 3);
  put3(OBJ + 512, 1, 2, 3);
  // The half word at +666 selects a 32-byte record. Its two offsets go to x and z, and y takes the
  // mean of the two heights: 2 + (10 + 30) / 2 = 22.
  run(MAP_UPDATE);
  EXPECT_EQ(f(OBJ + 608), 101.0f);
  EXPECT_EQ(f(OBJ + 612), 22.0f);
  EXPECT_EQ(f(OBJ + 616), 203.0f);
  put3(BUF, 1, 2, 3);
  // Source and destination are the same buffer here, and the result must still match that of the
  // object form. The index 0x10003 is cut to 3.
  run(TO_MAP, BUF, 0x10003, BUF);
  EXPECT_EQ(f(BUF), 101.0f);
  EXPECT_EQ(f(BUF + 4), 22.0f);
  EXPECT_EQ(f(BUF + 8), 203.0f);
}

TEST_F(ObjectStateTest, SoundRequests) {
  struct Flags {
    u32 slot, life, v0;
  } const FLAGS[] = {{3, 0, 0x23}, {3, 1, 0x43}, {3, 2, 0x43}, {3, 3, 0xE3}, {0x25, 1, 0x65}};
  for (const Flags& c : FLAGS) {
    psp_store_u8(OBJ + 484, c.slot);
    psp_store_u8(OBJ + 489, c.life);
    run(SOUND_FLAGS);
    EXPECT_EQ(reg(R_V0), c.v0);
  }
  psp_store_u32(0x08A62D8C, 0x08B90000);
  std::vector<u32> got;
  // Captures eight register arguments and three stack words. R_T2 and R_T3 are the seventh and
  // eighth arguments, and the ninth starts at the stack pointer.
  fake_fn(SOUND_AT, [&] {
    got = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
           psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4), psp_load_u32(reg(R_SP) + 8)};
    reg(R_V0) = 77;
  });
  psp_store_u16(GAME_STATE + 0x6AF0E, 0x1003);
  // The two values differ only above the low 12 bits, so the whole half word must match the area
  // in the game state, not just its low part.
  for (u32 area : {0x0003u, 0x1003u}) {
    psp_store_u16(OBJ + 666, area);
    run(IN_AREA);
    EXPECT_EQ(reg(R_V0), area == 0x1003 ? 1u : 0u);
    got.clear();
    reg(R_A0) = OBJ;
    reg(R_A1) = 11;
    reg(R_A2) = 12;
    reg(R_A3) = 13;
    reg(R_T0) = 14;
    reg(R_T1) = 15;
    reg(R_T2) = 16;
    reg(R_T3) = 17;
    // The ninth argument goes on the guest stack, and the pointer is put back after the call so
    // that the loop leaves it balanced.
    reg(R_SP) -= 16;
    psp_store_u32(reg(R_SP), 18);
    call(SOUND_REQUEST);
    reg(R_SP) += 16;
    if (area == 0x1003) {
      EXPECT_EQ(reg(R_V0), 77u);
      // The sound object from the global and a constant 1 go in front, which pushes the caller's
      // arguments along: 17 moves from a register to the stack, and a 0 is added at the end.
      EXPECT_EQ(got, (std::vector<u32>{0x08B90000, 1, 11, 12, 13, 14, 15, 16, 17, 18, 0}));
    } else {
      EXPECT_EQ(reg(R_V0), 0u);
      EXPECT_TRUE(got.empty());
    }
  }
}

TEST_F(ObjectStateTest, LightZones) {
  constexpr u32 MANAGER = 0x08BA0000, AREA = 0x08BA0100, AREA_VT = 0x08BA0200, INFO = 0x08BA0300,
                SELECTORS = 0x08BA0400, ZONES = 0x08BA0500, SECOND = 0x08BA0600, COLOURS = 0x08BA0700;
  psp_store_u32(0x09A4F060, MANAGER);
  psp_store_u32(MANAGER, AREA);
  psp_store_u32(AREA, AREA_VT);
  // The area object is reached through the manager's first word. Its virtual operations at +40 and
  // +52 supply the info record and the second array.
  psp_store_u32(AREA_VT + 40, FN + 0x1000);
  psp_store_u32(AREA_VT + 52, FN + 0x1100);
  u32 colours = COLOURS, info = INFO, zones = ZONES, second = SECOND;
  fake_fn(COLOUR_TABLE, [&] { reg(R_V0) = colours; });
  fake_fn(ZONE_ARRAY, [&] { reg(R_V0) = zones; });
  fake_fn(FN + 0x1000, [&] { reg(R_V0) = info; });
  fake_fn(FN + 0x1100, [&] { reg(R_V0) = second; });
  psp_store_u32(INFO + 12, SELECTORS);
  // Selector bytes are 4 apart. The object's byte at +656 is an index into them, so index 2 yields
  // 0x05 and index 3 yields 0x04.
  const u32 SEL[4] = {0x00, 0x01, 0x05, 0x04};
  for (u32 k = 0; k < 4; ++k) psp_store_u8(SELECTORS + 4 * k, SEL[k]);
  // Zone 1 of the array and record 1 of the second array, radii 4 and 8, indexes 2 / 3 and 6 / 7.
  for (u32 z : {ZONES + 24, SECOND + 24}) {
    put3(z, 0, 0, 0);
    psp_store_float(z + 12, 4.0f);
    psp_store_float(z + 16, 8.0f);
    psp_store_u16(z + 20, z == ZONES + 24 ? 2 : 6);
    psp_store_u16(z + 22, z == ZONES + 24 ? 3 : 7);
  }
  struct Case {
    u32 selector;
    f32 distance;
    u32 entry;  // index or 99 for none
  } const CASES[] = {{1, 5, 3}, {1, 4, 2}, {1, 8, 3}, {1, 8.5f, 99}, {0, 1, 99}, {2, 9, 99}, {3, 1, 6}, {3, 5, 7}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.selector * 100 + c.distance);
    psp_store_u8(OBJ + 656, c.selector);
    put3(OBJ + 512, 0, c.distance, 0);
    // A nonzero start value proves that a miss writes 0 rather than leaving the old pointer.
    psp_store_u32(OBJ + 476, 0x1234);
    run(ZONE_LOOKUP);
    EXPECT_EQ(psp_load_u32(OBJ + 476), c.entry == 99 ? 0u : COLOURS + 32 * c.entry);
  }
  // Without a zone array, selector 5 tests the second array.
  zones = 0;
  psp_store_u8(OBJ + 656, 2);
  put3(OBJ + 512, 0, 1, 0);
  run(ZONE_LOOKUP);
  EXPECT_EQ(psp_load_u32(OBJ + 476), COLOURS + 32 * 6);
  // A missing colour table, info record or area each gives 0. Distance and selector still fit a
  // zone, so the missing pointer alone causes it. The area comes last because its word is not
  // restored.
  for (u32 variant = 0; variant < 3; ++variant) {
    colours = variant == 0 ? 0 : COLOURS;
    info = variant == 1 ? 0 : INFO;
    if (variant == 2) psp_store_u32(MANAGER, 0);
    psp_store_u32(OBJ + 476, 0x1234);
    run(ZONE_LOOKUP);
    EXPECT_EQ(psp_load_u32(OBJ + 476), 0u) << variant;
  }
}

TEST_F(ObjectStateTest, Manager) {
  constexpr u32 M = 0x08C00000;
  std::vector<u32> heaps;
  // The heap header sits right after the 0x80000 bytes it manages. Recording the list word at
  // +0x80028 during the call shows whether the lists were already cleared by then.
  fake_fn(HEAP_INIT, [&] {
    EXPECT_EQ(reg(R_A0), M + 0x80000);
    EXPECT_EQ(reg(R_A1), M);
    EXPECT_EQ(reg(R_A2), 0x80000u);
    heaps.push_back(psp_load_u32(M + 0x80028));
  });
  callee_arg_list freed;
  fake_logged(OPERATOR_DELETE);
  freed.bind(call_log, OPERATOR_DELETE, 0);
  for (u32 i = 0x80000; i < 0x80470; i += 4) psp_store_u32(M + i, 0x77777777);
  reg(R_A0) = M;
  call(MANAGER_CONSTRUCT);
  EXPECT_EQ(reg(R_V0), M);
  EXPECT_EQ(psp_load_u32(0x08A62C5C), M);
  for (u32 i = 0x80028; i < 0x80408; i += 4) {
    if (i != 0x800A4) { EXPECT_EQ(psp_load_u32(M + i), 0u) << std::hex << i; }
  }
  EXPECT_EQ(psp_load_u32(M + 0x800A4), 0x77777700u);  // the state byte alone
  // The last 24 words before +0x80468 are filled with -1, and the word after them keeps the
  // pattern, which marks the end of what is written.
  for (u32 i = 0x80408; i < 0x80468; i += 4) EXPECT_EQ(psp_load_u32(M + i), 0xFFFFFFFFu) << std::hex << i;
  EXPECT_EQ(psp_load_u32(M + 0x80468), 0x77777777u);
  // Dirties the lists again so that the reset has something to clear.
  for (u32 i = 0x80028; i < 0x800A8; i += 4) psp_store_u32(M + i, 5);
  psp_store_u32(M + 0x80408, 1);
  reg(R_A0) = M;
  call(MANAGER_RESET);
  for (u32 i = 0x80028; i < 0x800A4; i += 4) EXPECT_EQ(psp_load_u32(M + i), 0u);
  EXPECT_EQ(psp_load_u32(M + 0x800A4), 5u);  // the tables keep their contents
  EXPECT_EQ(psp_load_u32(M + 0x80408), 1u);
  EXPECT_EQ(heaps, (std::vector<u32>{0x77777777, 0}));  // the lists are cleared before the heap in a reset
  struct Case {
    u32 a0, a1;
    bool frees;
  } const CASES[] = {{0, 1, false}, {M, 0xFFFFFFFF, false}, {M, 0x10000, false}, {M, 1, true}};
  for (const Case& c : CASES) {
    freed.clear();
    psp_store_u32(0x08A62C5C, 0xABCD);
    reg(R_A0) = c.a0;
    reg(R_A1) = c.a1;
    call(MANAGER_DESTRUCT);
    EXPECT_EQ(reg(R_V0), c.a0);
    EXPECT_EQ(psp_load_u32(0x08A62C5C), c.a0 == 0 ? 0xABCDu : 0u);
    EXPECT_EQ(freed, c.frees ? std::vector<u32>{M} : std::vector<u32>{});
  }
}

}  // namespace
