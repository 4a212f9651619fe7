// The model-part effect's own routines: set-up, slot, start, the per-frame run by its motion
// flags, the destructor, the draw request and the draw's matrix, colour, blend, offsets and GE
// words.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the fake objects, spaced so that the offsets used below, such as joint 2's
// rows at JOINTS + 1424 or the camera rows at CAMERA + 3200, stay clear of the next block.
constexpr u32 OBJECT = 0x08D00000, SLOT = 0x08D20000, OWNER = 0x08E00000, JOINTS = 0x08E40000;
constexpr u32 MODEL = 0x08E80000, VTABLE = 0x08E90000, STATE = 0x08A80000, CAMERA = 0x08CA0000, GE = 0x08CB0000;
constexpr u32 RENDER = 0x08CC0000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// Writes three words only. The fourth word of the 16-byte vector keeps its old value, which the
// slot-copy check in RunByMotionFlags relies on.
void vec(u32 a, f32 x, f32 y, f32 z) {
  st(a, x);
  st(a + 4, y);
  st(a + 8, z);
}

// Builds one live effect in guest memory and replaces the curve and joint lookups with simple
// formulas, so a test can work out each expected value by hand from the age and the table address.
class Class21EffectTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // The routines reach their context through these global pointers. The one at 0x089CC000 is a
    // write cursor that drawing advances, so it has to be set back to GE before a fresh recording.
    psp_store_u32(0x089CC438, STATE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 32, 0x21000042);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, 0x0DDD0000);
    psp_store_u32(OBJECT + 68, SLOT);
    psp_store_u32(OBJECT + 72, 1);
    // Fills three handler records, 16 bytes apart, each with its own low address half. A later
    // state_word of 0x6998, 0x69A8 or 0x69B8 therefore tells which record the object took.
    for (u32 h = 0x09CF6998; h <= 0x09CF69B8; h += 16) put_handler(h, h & 0xFFFF);
    // Vector keys: (t + table byte, 2t, 3t); scalar keys t / 10 + table byte; colour keys the
    // table's low byte repeated with the frame as alpha.
    fake_fn(eb::key_lerp_vec3::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], STATE);
      const f32 t = guest_regs.f[12];
      // Only x carries the table byte. Table 0x09CF0030 at t = 4 gives (52, 8, 12), so a mixed-up
      // curve pointer shows in x.
      vec(guest_regs.r[R_A2], t + static_cast<f32>(guest_regs.r[R_A1] & 0xFF), 2.0f * t, 3.0f * t);
    });
    fake_fn(eb::key_lerp_scalar::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], STATE);
      st(guest_regs.r[R_A2], guest_regs.f[12] / 10.0f + static_cast<f32>(guest_regs.r[R_A1] & 0xFF));
    });
    // Unlike the other two fakes, this one takes a whole frame number in a2 and the output address
    // in a3. Table byte 0x44 at frame 7 gives 0x07444444.
    fake_fn(eb::key_lerp_rgba::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], STATE);
      const u32 b = guest_regs.r[R_A1] & 0xFF;
      psp_store_u32(guest_regs.r[R_A3], b | (b << 8) | (b << 16) | ((guest_regs.r[R_A2] & 0xFF) << 24));
    });
    // The output address is the effect's own base position at +160, so a run on a joint overwrites
    // the base position stored there. Tests that reuse the object must store it again.
    fake_fn(eb::model_joint_position_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], OWNER);
      EXPECT_EQ(guest_regs.r[R_A1], OBJECT + 160);
      EXPECT_EQ(guest_regs.r[R_A2], 2u);
      vec(guest_regs.r[R_A1], 100.0f, 200.0f, 300.0f);
    });
  }
  // One frame of the effect. The run adds one to the age before using it, so a test that wants t =
  // 4 stores age 3 first.
  void run_once() {
    reg(R_A0) = OBJECT;
    run(gs::class21_run::address);
  }
  // The age is a halfword that starts at 0xFFFF, so the first run wraps it to 0.
  static u32 age() { return psp_load_u16(OBJECT + 56); }
  // Returns the words between the start of the buffer and the current cursor. Called from inside a
  // fake, it gives only what was written up to that moment.
  static std::vector<u32> ge_words() {
    std::vector<u32> w;
    for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
};

// The three small parameters arrive in full registers with stray upper bits: 0x12345 must be
// stored as 0x2345 and 0x10007 as 7, while both record pointers keep all 32 bits.
TEST_F(Class21EffectTest, SetParamsKeepsLowHalfwords) {
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0x12345;
  reg(R_A2) = 0x08F00000;
  reg(R_A3) = 0x08F10000;
  reg(R_T0) = 0x10007;
  reg(R_T1) = 0x20030;
  run(gs::class21_set_params::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 144), 0x2345u);
  EXPECT_EQ(psp_load_u32(OBJECT + 44), 0x08F00000u);
  EXPECT_EQ(psp_load_u32(OBJECT + 48), 0x08F10000u);
  EXPECT_EQ(psp_load_u16(OBJECT + 146), 7u);
  EXPECT_EQ(psp_load_u16(OBJECT + 148), 0x30u);
}

TEST_F(Class21EffectTest, AttachSlot) {
  fake_fn(gs::managed_slot_set_owner::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], SLOT);
    EXPECT_EQ(guest_regs.r[R_A1], OBJECT);
  });
  // Clears the slot that SetUp stored, so the SLOT found afterwards can only come from the
  // routine.
  psp_store_u32(OBJECT + 68, 0);
  slot_result = SLOT;
  reg(R_A0) = OBJECT;
  run(gs::class21_attach_slot::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOT);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
  ASSERT_EQ(slot_requests().size(), 1u);
  EXPECT_EQ(slot_requests()[0].count, 1u);
  EXPECT_EQ(slot_requests()[0].tag, 0x21u);
  EXPECT_EQ(slot_requests()[0].table, 0u);
  // Clears the mark of the first, successful request. The failing request must leave it 0,
  // overwrite the old slot pointer with 0 and make no second owner call.
  psp_store_u8(OBJECT + 65, 0);
  slot_result = 0;
  reg(R_A0) = OBJECT;
  run(gs::class21_attach_slot::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 0u);
  EXPECT_EQ(calls(gs::managed_slot_set_owner::address), 1u);
}

TEST_F(Class21EffectTest, InitClearsFlagsMotionAndCurves) {
  fake_fn(gs::managed_object_init::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  // Fills the fields with a pattern first, so cleared words can be told from words that init
  // leaves alone.
  for (u32 a = OBJECT + 96; a < OBJECT + 272; a += 4) psp_store_u32(a, 0x77777777);
  reg(R_A0) = OBJECT;
  run(gs::class21_init::address);
  EXPECT_EQ(calls(gs::managed_object_init::address), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 96), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 144), 0u);
  for (u32 k = 240; k <= 256; k += 4) EXPECT_EQ(psp_load_u32(OBJECT + k), 0u) << k;
  // The U curve pointer is not cleared and keeps whatever was in memory. Nothing may set motion
  // bit 0x20 before a pointer is stored here.
  EXPECT_EQ(psp_load_u32(OBJECT + 260), 0x77777777u);
  EXPECT_EQ(psp_load_u16(OBJECT + 146), 0x7777u);
}

TEST_F(Class21EffectTest, StartShowsUnlessTheOwnerIsGone) {
  psp_store_u32(VTABLE + 32, 0x08EA0000);
  fake_fn(0x08EA0000, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  // An age other than 0xFFFF shows whether start resets it: the first start must, the second must
  // leave 40 in place.
  psp_store_u16(OBJECT + 56, 40);
  reg(R_A0) = OBJECT;
  run(gs::class21_start::address);
  EXPECT_EQ(age(), 0xFFFFu);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  EXPECT_EQ(calls(0x08EA0000), 1u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x69A8u);
  // With bit 2 set in the flags, start takes the 0x6998 record and returns without the virtual
  // call, the age reset or the show bit 0x10.
  psp_store_u32(OBJECT + 72, 3);
  psp_store_u16(OBJECT + 56, 40);
  reg(R_A0) = OBJECT;
  run(gs::class21_start::address);
  EXPECT_EQ(age(), 40u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 3u);
  EXPECT_EQ(calls(0x08EA0000), 1u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x6998u);
}

TEST_F(Class21EffectTest, RunEndsTheDisplay) {
  struct Case {
    u32 lifetime, age, flags;
    bool ends;
  };
  // The new age is compared with the lifetime and the display ends once it is greater: lifetime 5
  // survives age 5 and ends at 6. Flag bits 2 and 8 end it at once. Lifetime 40000 checks for an
  // unsigned read, since as a signed halfword it would be -25536 and end the display at age 32767.
  const Case cases[] = {
      {0, 0xFFFF, 0x11, false}, {0, 0, 0x11, true},       {5, 4, 0x11, false},      {5, 5, 0x11, true},
      {5, 1, 0x19, true},       {5, 1, 0x13, true},       {40000, 32766, 0x11, false}, {40000, 0x7FFF, 0x11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lifetime << " " << c.age << " " << c.flags);
    psp_store_u16(OBJECT + 148, c.lifetime);
    psp_store_u16(OBJECT + 56, c.age);
    psp_store_u32(OBJECT + 72, c.flags);
    // Puts a neutral record back before each case, so 0x100 afterwards means the run changed no
    // handler.
    put_handler(OBJECT + 76, 0x100);
    run_once();
    EXPECT_EQ(age(), (c.age + 1) & 0xFFFF);
    EXPECT_EQ((psp_load_u32(OBJECT + 72) & 0x10) != 0, !c.ends);
    EXPECT_EQ(state_word(OBJECT, 0), c.ends ? 0x69B8u : 0x100u);
  }
}

// Takes one object through several motion words in turn. Fields carry over between the steps, so
// each step stores again what the one before it changed: the age, the base position or the
// rotation.
TEST_F(Class21EffectTest, RunByMotionFlags) {
  psp_store_u16(OBJECT + 148, 100);
  psp_store_u16(OBJECT + 56, 3);  // t = 4
  psp_store_u16(OBJECT + 150, 2);
  psp_store_u32(OBJECT + 244, 0x09CF0010);
  psp_store_u32(OBJECT + 248, 0x09CF0020);
  psp_store_u32(OBJECT + 240, 0x09CF0030);
  vec(OBJECT + 160, 1.0f, 2.0f, 3.0f);
  vec(OBJECT + 176, 0.0f, 1.5707964f, 0.0f);
  vec(OBJECT + 192, 2.0f, 3.0f, 4.0f);
  vec(OBJECT + 208, 1.0f, 0.0f, 0.0f);
  vec(OBJECT + 224, 0.5f, 0.25f, 0.125f);
  // The run finds a joint's rows by itself from the owner's array at +400: 592 bytes per joint,
  // with the three rows starting at +208.
  psp_store_u32(OWNER + 400, JOINTS);
  // Joint 2's rows turn x into z.
  vec(JOINTS + 2 * 592 + 208, 0.0f, 0.0f, 1.0f);
  vec(JOINTS + 2 * 592 + 224, 0.0f, 1.0f, 0.0f);
  vec(JOINTS + 2 * 592 + 240, -1.0f, 0.0f, 0.0f);
  // Marks the position's fourth word, which the run must not change but must copy to the slot with
  // the other three.
  psp_store_u32(OBJECT + 28, 0x5A5A5A5A);

  // Rotation by the curve, scale by the curve times the base, offset by the curve without yaw.
  psp_store_u16(OBJECT + 96, 0x0005);
  vec(OBJECT + 112, 0.0f, 0.0f, 0.0f);
  run_once();
  // Curve x at t = 4 is 4 + 32 = 36, times the base scale 2 gives 72. The curve multiplies the
  // base scale and does not replace it.
  EXPECT_EQ(ld(OBJECT + 128), (4.0f + 0x20) * 2.0f);
  EXPECT_EQ(ld(OBJECT + 132), 8.0f * 3.0f);
  EXPECT_EQ(ld(OBJECT + 136), 12.0f * 4.0f);
  EXPECT_EQ(ld(OBJECT + 16), 1.0f + 4.0f + 0x30);
  EXPECT_EQ(ld(OBJECT + 20), 2.0f + 8.0f);
  EXPECT_EQ(ld(OBJECT + 24), 3.0f + 12.0f);
  for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(SLOT + 16 + k), psp_load_u32(OBJECT + 16 + k));
  EXPECT_EQ(psp_load_u32(SLOT + 28), 0x5A5A5A5Au);

  // The rotation spins; the yaw of the offset is the base rotation's: a quarter turn.
  psp_store_u16(OBJECT + 96, 0x0303);  // rotate, spin, offset by the velocity
  psp_store_u16(OBJECT + 56, 3);
  vec(OBJECT + 112, 1.0f, 1.0f, 1.0f);
  run_once();
  // Spin is added to the stored rotation once per run, 1 + 0.5 here, so the angle depends on the
  // number of runs and not on t.
  EXPECT_EQ(ld(OBJECT + 112), 1.5f);
  EXPECT_EQ(ld(OBJECT + 116), 1.25f);
  EXPECT_EQ(ld(OBJECT + 120), 1.125f);
  // o = (4, 0, 0) turned a quarter: (~0, 0, -4).
  EXPECT_NEAR(ld(OBJECT + 16), 1.0f, 1e-5f);
  EXPECT_NEAR(ld(OBJECT + 24), -1.0f, 1e-5f);

  // On the joint: the anchor from the joint, o = velocity t + velocity, turned by the joint's
  // rows, then scaled by the scale (draw flag 0x40), no yaw (rotation +116 zero).
  psp_store_u16(OBJECT + 96, 0x1100);
  psp_store_u16(OBJECT + 144, 0x40);
  psp_store_u16(OBJECT + 56, 3);
  vec(OBJECT + 112, 0.0f, 0.0f, 0.0f);
  vec(OBJECT + 128, 0.5f, 0.5f, 0.5f);
  run_once();
  // The joint's point has replaced the base position (1, 2, 3) set above.
  EXPECT_EQ(ld(OBJECT + 160), 100.0f);
  EXPECT_EQ(ld(OBJECT + 16), 100.0f);
  EXPECT_EQ(ld(OBJECT + 20), 200.0f);
  // The velocity counts twice on a joint: x = 1 * 4 + 1 = 5, the rows turn it into z = 5, and the
  // scale 0.5 makes it 2.5.
  EXPECT_EQ(ld(OBJECT + 24), 300.0f + 2.5f);

  // Offset by the velocity (before the curve), every axis: anchor + velocity x t, no yaw.
  psp_store_u16(OBJECT + 96, 0x0101);
  psp_store_u16(OBJECT + 144, 0);
  psp_store_u16(OBJECT + 56, 1);  // t = 2
  vec(OBJECT + 160, 1.0f, 2.0f, 3.0f);
  vec(OBJECT + 208, 1.0f, 2.0f, 3.0f);
  run_once();
  // The offset curve is still set, but bit 0x100 makes the velocity win: 1 + 1 * 2 = 3, where the
  // curve would have given 51.
  EXPECT_EQ(ld(OBJECT + 16), 3.0f);
  EXPECT_EQ(ld(OBJECT + 20), 6.0f);
  EXPECT_EQ(ld(OBJECT + 24), 9.0f);
  psp_store_u16(OBJECT + 96, 0x1100);
  vec(OBJECT + 208, 1.0f, 0.0f, 0.0f);

  // Neither offset nor joint: the position stays; it still reaches the slot.
  psp_store_u16(OBJECT + 96, 0x0100);
  vec(OBJECT + 16, 7.0f, 8.0f, 9.0f);
  run_once();
  EXPECT_EQ(ld(OBJECT + 16), 7.0f);
  EXPECT_EQ(ld(SLOT + 16), 7.0f);
  // Of the runs so far, only the one with bit 0x1000 asked for the joint's position.
  EXPECT_EQ(calls(eb::model_joint_position_get::address), 1u);

  // The joint alone: o starts from zero plus the velocity (1, 0, 0), turned by the joint's rows
  // to (0, 0, 1), about the joint's point.
  psp_store_u16(OBJECT + 96, 0x1000);
  vec(OBJECT + 112, 0.0f, 0.0f, 0.0f);
  run_once();
  EXPECT_EQ(ld(OBJECT + 16), 100.0f);
  EXPECT_EQ(ld(OBJECT + 20), 200.0f);
  // Without bit 0x100 the velocity is a fixed offset from the joint, so the age plays no part, and
  // with draw flag 0x40 clear the scale does not shrink it.
  EXPECT_EQ(ld(OBJECT + 24), 301.0f);
}

TEST_F(Class21EffectTest, MeshGroupSteps) {
  const u32 steps = 0x09CF1000;
  // Pairs of start age and group, closed by 0xFFFFFFFF, so the group 4 behind it is never taken.
  // The first pair also covers the ages before its own 5, and 0x10001 is stored as its low half,
  // 1.
  const u32 table[] = {5, 0x10001, 9, 2, 20, 3, 0xFFFFFFFF, 4};
  for (u32 k = 0; k < 8; ++k) psp_store_u32(steps + 4 * k, table[k]);
  psp_store_u32(OBJECT + 268, steps);
  psp_store_u16(OBJECT + 96, 0x0080);
  psp_store_u16(OBJECT + 148, 100);
  const u32 cases[][2] = {{0, 1}, {4, 1}, {5, 1}, {8, 1}, {9, 2}, {19, 2}, {20, 3}, {60, 3}};
  for (const auto& c : cases) {
    // Age 0 needs 0xFFFF stored, which the halfword store makes of 0 - 1.
    psp_store_u16(OBJECT + 56, c[0] - 1);
    run_once();
    EXPECT_EQ(psp_load_u16(OBJECT + 146), c[1]) << c[0];
  }
  psp_store_u32(OBJECT + 68, 0);  // no slot: nothing copied
  psp_store_u32(SLOT + 16, 0);
  run_once();
  EXPECT_EQ(psp_load_u32(SLOT + 16), 0u);
}

TEST_F(Class21EffectTest, Destroy) {
  fake_fn(gs::managed_object_destruct::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OBJECT);
    // The base destructor gets 0, so the decision to delete stays with the class's own routine and
    // the object is not freed twice.
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
  });
  fake_fn(gs::managed_object_delete::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  // Pairs of the argument and whether it deletes. The argument counts as a signed halfword that
  // must be above zero: 0xFFFF is -1 and 0x10000 has a zero low half, so neither deletes.
  const u32 flags[][2] = {{1, 1}, {0, 0}, {0xFFFF, 0}, {0x10000, 0}};
  u32 deletes = 0;
  for (const auto& f : flags) {
    psp_store_u32(OBJECT, 0);
    reg(R_A0) = OBJECT;
    reg(R_A1) = f[0];
    run(gs::class21_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE070u);
    deletes += f[1];
    EXPECT_EQ(calls(gs::managed_object_delete::address), deletes);
  }
  // A null object returns 0 before any work, so the destruct count stays at the four calls of the
  // loop.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gs::class21_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(gs::managed_object_destruct::address), 4u);
}

TEST_F(Class21EffectTest, QueueDraw) {
  u32 keep = 0;
  fake_fn(eb::draw_list_insert::address, [&keep] {
    EXPECT_EQ(guest_regs.r[R_A0], RENDER);
    EXPECT_EQ(guest_regs.r[R_A1], 7u);
    EXPECT_EQ(guest_regs.r[R_A2], SLOT);
    EXPECT_EQ(guest_regs.r[R_A3], SLOT + 16);
    keep = guest_regs.r[R_T0];
  });
  // All bits except 0x10, so a test of the wrong bit would pass 1 instead of 0 as the last
  // argument.
  psp_store_u16(OBJECT + 144, 0xFFEF);
  reg(R_A0) = OBJECT;
  run(gs::class21_queue_draw::address);
  EXPECT_EQ(keep, 0u);
  psp_store_u16(OBJECT + 144, 0x0010);
  reg(R_A0) = OBJECT;
  run(gs::class21_queue_draw::address);
  EXPECT_EQ(keep, 1u);
  // Without a slot there is nothing to queue, and the insert count stays at 2.
  psp_store_u32(OBJECT + 68, 0);
  reg(R_A0) = OBJECT;
  run(gs::class21_queue_draw::address);
  EXPECT_EQ(calls(eb::draw_list_insert::address), 2u);
}

// Records what a draw hands to the model library: the world matrix, the colour, alpha and blend
// calls in order, and the GE words already written when the model itself is drawn.
class Class21DrawTest : public Class21EffectTest {
 protected:
  struct Part {
    std::string what;
    u32 group, a, b, c;
  };
  void SetUp() override {
    Class21EffectTest::SetUp();
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      // Copies the matrix during the call, as the caller's buffer need not outlive the draw.
      for (u32 k = 0; k < 16; ++k) m[k] = ld(reg(R_A0) + 4 * k);
    });
    fake_fn(gs::table_word_by_state_id::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      // The tint word holds red 0x11, green 0x22, blue 0x33 and alpha 0x80, all different, so
      // swapped channels show.
      psp_store_u32(guest_regs.r[R_A1], 0x80332211);
    });
    const auto part = [this](const char* what) {
      return [this, what] {
        EXPECT_EQ(reg(R_A0), MODEL);
        parts.push_back({what, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
      };
    };
    fake_fn(eb::model_part_color_set::address, part("colour"));
    fake_fn(eb::model_part_color2_set::address, part("colour2"));
    fake_fn(eb::model_part_alpha_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      parts.push_back({"alpha", reg(R_A1), reg(R_A2), 0, 0});
    });
    fake_fn(eb::model_set_word4::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      parts.push_back({"blend", reg(R_A1), reg(R_A2), 0, 0});
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0x0DDD0000u);
      drawn_part = reg(R_A3);
      // A snapshot at this point separates the state set before the model from the words that put
      // it back afterwards.
      at_draw = ge_words();
    });
    psp_store_u16(OBJECT + 146, 0x0105);
    vec(OBJECT + 128, 2.0f, 3.0f, 4.0f);
    vec(OBJECT + 16, 10.0f, 20.0f, 30.0f);
    psp_store_u32(OBJECT + 252, 0x09CF0044);
    psp_store_u32(OBJECT + 256, 0x09CF0000);
    psp_store_u32(OBJECT + 260, 0x09CF0001);
    psp_store_u32(OBJECT + 264, 0x09CF0002);
  }
  // Rewinds the GE cursor and forgets earlier calls, so one test can draw many times and compare
  // each draw alone.
  void draw() {
    psp_store_u32(0x089CC000, GE);
    parts.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class21_draw::address);
  }
  f32 m[16] = {};
  std::vector<Part> parts;
  std::vector<u32> at_draw;
  u32 drawn_part = 0;
};

// A GE word has the command in its top byte and the upper 24 bits of the float below it. For 1.5f,
// 0x3FC00000 becomes 0x4A3FC000.
u32 U(f32 f) { return 0x4A000000 | (std::bit_cast<u32>(f) >> 8); }
u32 V(f32 f) { return 0x4B000000 | (std::bit_cast<u32>(f) >> 8); }

TEST_F(Class21DrawTest, PlainDrawGeWords) {
  psp_store_u16(OBJECT + 144, 0x2000);
  draw();
  // With no rotation the scale lies on the diagonal and the position fills the last row.
  const f32 expected[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 20, 30, 1};
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(m[k], expected[k]) << k;
  EXPECT_EQ(at_draw, (std::vector<u32>{0xDBFF0006}));
  // After the model come the restoring words: depth writes on, the usual alpha test, and both
  // texture offsets at zero, so the next draw does not inherit this effect's state.
  EXPECT_EQ(ge_words(), (std::vector<u32>{0xDBFF0006, 0xE7000000, 0xDBFF8007, 0x4A000000, 0x4B000000}));
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].what, "blend");
  EXPECT_EQ(parts[0].group, 0x105u);
  EXPECT_EQ(parts[0].a, 2u);
  // The colour and blend calls get the whole halfword 0x105, but the draw call gets only 5.
  EXPECT_EQ(drawn_part, 5u);
}

TEST_F(Class21DrawTest, ColourAlphaAndTint) {
  struct Case {
    u32 motion, flags;
    std::vector<std::string> calls;
    u32 rgb, alpha;
  };
  psp_store_u16(OBJECT + 56, 7);
  // The alpha curve beats the colour curve's alpha: at age 7 it gives 0.7 * 255 = 178. Draw flag
  // 0x20 replaces the colour by the tint, and its alpha 0x80 is used only if the motion word asks
  // for a colour. With no source for alpha, that call is left out.
  const Case cases[] = {
      {0x0008, 0, {"colour", "colour2", "alpha", "blend"}, 0x44, 7},
      {0x0018, 0, {"colour", "colour2", "alpha", "blend"}, 0x44, 255 * 7 / 10},
      {0x0010, 0, {"alpha", "blend"}, 0, 178},
      {0x0000, 0x20, {"colour", "colour2", "blend"}, 0x11, 0},
      {0x0008, 0x20, {"colour", "colour2", "alpha", "blend"}, 0x11, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.motion << " " << c.flags);
    psp_store_u16(OBJECT + 96, c.motion);
    psp_store_u16(OBJECT + 144, c.flags);
    draw();
    std::vector<std::string> names;
    for (const Part& p : parts) names.push_back(p.what);
    EXPECT_EQ(names, c.calls);
    for (const Part& p : parts) {
      EXPECT_EQ(p.group, 0x105u);
      if (p.what == "colour" || p.what == "colour2") {
        EXPECT_EQ(p.a, c.rgb);
        EXPECT_EQ(p.c, c.rgb == 0x11 ? 0x33u : c.rgb);
      }
      if (p.what == "alpha") { EXPECT_EQ(p.a, c.alpha); }
    }
  }
}

TEST_F(Class21DrawTest, TextureOffsets) {
  struct Case {
    u32 motion, flags, age;
    std::vector<u32> offsets;
  };
  // Draw flag 0x80 ignores the curves and steps through a 4 by 4 sheet: age 14 gives U = 14 % 4 /
  // 4 = 0.5 and V = 14 / 4 = 3 quarters. The age is signed here, so 0xFFFF gives U = -0.25.
  // Otherwise the curves count: at age 5, U is 0.5 + 1 and V is 0.5 + 2.
  const Case cases[] = {
      {0x0060, 0x80, 5, {U(0.25f), V(0.25f)}},
      {0x0000, 0x80, 0xFFFF, {U(-0.25f), V(0.0f)}},
      {0x0000, 0x80, 14, {U(0.5f), V(0.75f)}},
      {0x0020, 0, 5, {U(1.5f)}},
      {0x0040, 0, 5, {V(2.5f)}},
      {0x0060, 0x04, 5, {0xE7000001, U(1.5f), V(2.5f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.motion << " " << c.flags << " " << c.age);
    psp_store_u16(OBJECT + 96, c.motion);
    psp_store_u16(OBJECT + 144, c.flags);
    psp_store_u16(OBJECT + 56, c.age);
    draw();
    std::vector<u32> w = {0xDBFF0006};
    w.insert(w.end(), c.offsets.begin(), c.offsets.end());
    EXPECT_EQ(at_draw, w);
  }
}

TEST_F(Class21DrawTest, MatrixTurns) {
  const f32 q = 1.5707964f;
  // A quarter turn about y, then the camera's rows (swap x and z) at +3200.
  const f32 cam[3][4] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
  for (u32 r = 0; r < 3; ++r) {
    for (u32 k = 0; k < 4; ++k) st(CAMERA + 3200 + 16 * r + 4 * k, cam[r][k]);
  }
  vec(OBJECT + 128, 1.0f, 1.0f, 1.0f);
  vec(OBJECT + 112, 0.0f, q, 0.0f);
  psp_store_u16(OBJECT + 144, 0x0001);
  draw();
  // Ry rows (c, 0, -s), (0, 1, 0), (s, 0, c) = (0, 0, -1), (0, 1, 0), (1, 0, 0); times the camera.
  const f32 e1[12] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  for (u32 k = 0; k < 12; ++k) EXPECT_NEAR(m[k], e1[k], 1e-6f) << k;
  // The camera turns the three axes only; the position row stays as stored.
  EXPECT_EQ(m[12], 10.0f);
  // A quarter turn about z: X to (0, 1, 0), Y to (-1, 0, 0).
  psp_store_u16(OBJECT + 144, 0x0100);
  vec(OBJECT + 112, 0.0f, 0.0f, q);
  draw();
  const f32 ez[12] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0};
  for (u32 k = 0; k < 12; ++k) EXPECT_NEAR(m[k], ez[k], 1e-6f) << k;
  vec(OBJECT + 112, 0.0f, q, 0.0f);
  // Flag 0x100 drops the yaw: no turn at all.
  psp_store_u16(OBJECT + 144, 0x0100);
  draw();
  const f32 e2[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  for (u32 k = 0; k < 12; ++k) EXPECT_NEAR(m[k], e2[k], 1e-6f) << k;
  // An animated rotation adds the base rotation on the right; with the spin flag not its y.
  psp_store_u16(OBJECT + 144, 0x0100);
  psp_store_u16(OBJECT + 96, 0x0202);
  vec(OBJECT + 176, 0.0f, q, 0.0f);
  draw();
  for (u32 k = 0; k < 12; ++k) EXPECT_NEAR(m[k], e2[k], 1e-6f) << k;
  // Without the spin bit the base yaw is applied even though flag 0x100 is set, so that flag drops
  // only the yaw of the rotation at +112.
  psp_store_u16(OBJECT + 96, 0x0002);
  draw();
  const f32 e3[12] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0};
  for (u32 k = 0; k < 12; ++k) EXPECT_NEAR(m[k], e3[k], 1e-6f) << k;
  // The owner joint turns it with flag 0x200 and motion 0x1000.
  psp_store_u16(OBJECT + 96, 0x1000);
  psp_store_u16(OBJECT + 144, 0x0300);
  psp_store_u16(OBJECT + 150, 3);
  fake_fn(eb::actor_joint_plus208::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OWNER);
    EXPECT_EQ(guest_regs.r[R_A1], 3u);
    guest_regs.r[R_V0] = JOINTS;
  });
  // Rows that swap x and y. With the object's own yaw dropped by flag 0x100, the result must equal
  // these rows exactly.
  vec(JOINTS, 0.0f, 1.0f, 0.0f);
  vec(JOINTS + 16, 1.0f, 0.0f, 0.0f);
  vec(JOINTS + 32, 0.0f, 0.0f, 1.0f);
  draw();
  const f32 e4[12] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  for (u32 k = 0; k < 12; ++k) EXPECT_NEAR(m[k], e4[k], 1e-6f) << k;
  // The earlier draws, which lacked flag 0x200 and motion bit 0x1000, never asked for the joint.
  EXPECT_EQ(calls(eb::actor_joint_plus208::address), 1u);
}

}  // namespace
