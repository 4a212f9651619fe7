// Animation layers: bindings reset and walks, direct and faded motion starts (capture once per
// game frame, the gate's sign, the step kept), the layer step's normal, end, loop, cross-fade
// and mix paths with the root vector, root motion and the frame tests' windows.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game_records/eboot/anim_curve.h"
#include "game_records/eboot/anim_key.h"
#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/anim_motion.h"
#include "game_records/eboot/anim_track.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_joint.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

// Guest addresses of routines. Those tested here are entered through call() with their arguments
// placed in guest registers by hand, so a wrong register gives a wrong result and not a compile
// error.
constexpr u32 RESET = 0x088642fc;
constexpr u32 JOINT_AT = 0x0886421c;
constexpr u32 TRANSFORM = 0x088640f8;
constexpr u32 WORLD_UPDATE = 0x088641c0;
constexpr u32 RECORD_SETUP = 0x0886423c;
constexpr u32 START_DIRECT = 0x08863d58;
constexpr u32 MOTION_SET = 0x08863df4;
constexpr u32 MOTION_START = 0x08863e70;
constexpr u32 LAYERS_STEP = 0x088637c4;
constexpr u32 ROOT_MOTION = 0x08863b70;
constexpr u32 WINDOW_TEST = 0x08864348;
constexpr u32 REACHED_TEST = 0x08864408;
// From here on come callees of the routines under test. The tests put fakes at these addresses, so
// they show which calls are made, in which order and with what values, and not what the real
// callees do.
constexpr u32 BIND = 0x0885f9a0;
constexpr u32 POSE = 0x0885fb54;
constexpr u32 HOLD = 0x0885fbb4;
constexpr u32 FIND = 0x0885f928;
constexpr u32 CLAMPED = 0x0885f8e8;

constexpr u32 A = 0x08B00000;  // animator
constexpr u32 ROOT = 0x08B10000;
// The top joint lies directly behind the root, as joint 1 of the same array. Some tests also enter
// it as a second root.
constexpr u32 TOP = ROOT + MODEL_JOINT_SIZE;
constexpr u32 MOTION = 0x08B20000;
constexpr u32 MOTION2 = 0x08B21000;
constexpr u32 MATRIX = 0x08B30000;
constexpr u32 OUT = 0x08B30100;
constexpr u32 VTABLE = 0x08B40000;
// An address with no routine of its own; a fake put here is reached through the table at VTABLE.
constexpr u32 ROOT_UPDATE = 0x08B40100;

// Layer records lie 64 bytes apart from the animator's own base, so layer 0 starts at A and layer
// 2 at A + 128. The ANIM_LAYER fields are offsets into one such record, while the MODEL_ANIMATOR
// fields count from A.
u32 B(u32 n) { return A + 64 * n; }
f32 lf(u32 n, u32 field) { return psp_load_float(B(n) + field); }
void set(u32 n, u32 field, f32 v) { psp_store_float(B(n) + field, v); }

// A motion whose one curve ends at `last`, looping or not, loop start `start`.
void make_motion(u32 m, s16 last, bool loops, f32 start) {
  psp_store_u32(m + ANIM_MOTION_TRACK_COUNT, 1);
  psp_store_u32(m + ANIM_MOTION_LOOPS, loops ? 1 : 0);
  psp_store_float(m + ANIM_MOTION_LOOP_START, start);
  const u32 t = m + ANIM_MOTION_FIRST_TRACK;
  psp_store_u32(t + ANIM_TRACK_CURVE_COUNT, 1);
  // The sizes nest: 12 bytes before the curve, 12 before its key and 8 for the key make 32. The
  // curve's own size below leaves out the first 12, which gives 20. A second key would have to
  // raise both sizes and the key count.
  psp_store_u32(t + ANIM_TRACK_SIZE, 12 + 12 + 8);
  psp_store_u32(t + 12 + ANIM_CURVE_KEY_COUNT, 1);
  psp_store_u32(t + 12 + ANIM_CURVE_SIZE, 20);
  // This key is the one place where `last` is stored, so the layer's end frame has to come from
  // it: 45 here becomes an end of 45.0 after a start.
  psp_store_u16(t + 12 + 12 + ANIM_KEY_FRAME, static_cast<u16>(last));
}

// One logged pose call. The defaulted equality compares the frame exactly, which works because the
// expected frames are whole numbers that a float holds without rounding. The root motion test
// reuses the type, with the slot number in `id` and the start frame in `frame`.
struct Pose {
  u32 root, id, slot;
  f32 frame;
  bool operator==(const Pose&) const = default;
};
// The two weights in force at a look-up made while blending. There is no equality here, as the
// weights of a fade are compared with a tolerance.
struct Blend {
  u32 id;
  f32 w0, w1;
};

// Gives each test an animator with one root, a top joint below it and two motions, and replaces
// the callees with fakes that log. A test sets layer fields, runs a routine through start,
// motion_set or step, then reads back both guest memory and the logs. The logs grow over a whole
// test, so they have to be cleared between phases that compare complete lists.
class AnimLayersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(A + MODEL_ANIMATOR_ROOTS, ROOT);
    psp_store_u16(A + MODEL_ANIMATOR_ROOT_COUNT, 1);
    psp_store_u32(ROOT + MODEL_JOINT_CHILD, TOP);
    // The two motions differ in end, looping and loop start, so a layer field shows which of them
    // it was filled from.
    make_motion(MOTION, 30, false, 0.0f);
    make_motion(MOTION2, 45, true, 5.0f);
    fake_logged(BIND);
    binds.bind(call_log, BIND);
    fake_fn(POSE, [this] {
      poses.push_back({reg(R_A0), reg(R_A1), reg(R_A2), guest_regs.f[12]});
      // The top joint's slot-0 translation shows the frame posed.
      if (reg(R_A2) == 0 && reg(R_A1) == 0) {
        // Offset 48 is float 12 of a 4 x 4 matrix, the first of its translation row. A pose at
        // frame 10 leaves (10, 1, 2) there, so a test can read from the root vector which pose it
        // was taken from. Other layers and slot 1 leave the joint alone.
        psp_store_float(TOP + MODEL_JOINT_SLOT0 + 48, guest_regs.f[12]);
        psp_store_float(TOP + MODEL_JOINT_SLOT0 + 52, 1.0f);
        psp_store_float(TOP + MODEL_JOINT_SLOT0 + 56, 2.0f);
      }
    });
    fake_logged(HOLD);
    holds.bind(call_log, HOLD, 1);
    fake_fn(FIND, [this] {
      // The weights are no arguments of this call. They are read from f20 and f21, where the
      // blending caller keeps them across calls, so the fake depends on that register choice.
      blends.push_back({reg(R_A2), guest_regs.f[20], guest_regs.f[21]});
      // Answering 0 gives the caller no binding to work on, so the blend shows up through its
      // logged weights alone.
      reg(R_V0) = 0;
    });
  }
  using Bind = call_args;  // root, motion, id, slot
  callee_calls binds;
  std::vector<Pose> poses;
  callee_arg_list holds;
  std::vector<Blend> blends;

  // The frame is a whole number in a2 here, with the fade in a3 and the layer in t0. motion_set
  // has another order: fade in a2, layer in a3 and the frame as a float in f12.
  void start(u32 motion, s32 frame, s32 fade, u32 n) {
    reg(R_A0) = A;
    reg(R_A1) = motion;
    reg(R_A2) = static_cast<u32>(frame);
    reg(R_A3) = static_cast<u32>(fade);
    reg(R_T0) = n;
    call(MOTION_START);
  }
  // The sign of `fade` matters as well as its size: 0 starts directly, and a negative value leaves
  // 0xFF in the gate where a positive one leaves 1.
  void motion_set(u32 motion, s32 fade, u32 n, f32 frame) {
    reg(R_A0) = A;
    reg(R_A1) = motion;
    reg(R_A2) = static_cast<u32>(fade);
    reg(R_A3) = n;
    guest_regs.f[12] = frame;
    call(MOTION_SET);
  }
  // Runs one layer step. The result is 0 without layers and during a cross-fade, and 1 after a
  // normal, loop or end step.
  u32 step() {
    reg(R_A0) = A;
    call(LAYERS_STEP);
    return reg(R_V0);
  }
};

TEST_F(AnimLayersTest, BindingsResetAndJointAt) {
  // All bits are set first, so a word that the reset leaves alone can be told from one it clears.
  for (u32 i = 272; i < 320; i += 4) psp_store_u32(A + i, 0xFFFFFFFF);
  set(0, ANIM_LAYER_FRAME, 3.0f);
  reg(R_A0) = A;
  call(RESET);
  for (u32 i = 272; i < 320; i += 4) {
    // Of the twelve words, those at 292 and 300 keep the fill and the other ten become 0.
    EXPECT_EQ(psp_load_u32(A + i), (i == 292 || i == 300) ? 0xFFFFFFFFu : 0u) << i;
  }
  // The layer records are not part of the reset.
  EXPECT_EQ(lf(0, ANIM_LAYER_FRAME), 3.0f);
  // The root is entered again after the reset, since the joint look-up counts from it: index 3
  // gives ROOT + 1776.
  psp_store_u32(A + MODEL_ANIMATOR_ROOTS, ROOT);
  for (u32 n : {0u, 3u}) {
    reg(R_A0) = A;
    reg(R_A1) = n;
    call(JOINT_AT);
    EXPECT_EQ(reg(R_V0), ROOT + 592 * n);
  }
}

TEST_F(AnimLayersTest, TransformPassesTheIdentityForNoMatrix) {
  psp_store_u16(A + MODEL_ANIMATOR_ROOT_COUNT, 2);
  psp_store_u32(A + MODEL_ANIMATOR_ROOTS + 4, TOP);
  psp_store_u32(ROOT, VTABLE);
  psp_store_u32(TOP, VTABLE);
  // The update routine is the fourth word of the table, and each joint holds the table's address
  // in its first word.
  psp_store_u32(VTABLE + 12, ROOT_UPDATE);
  struct Seen {
    u32 a0, a1, a2;
    f32 f12, f13, f14;
    bool identity;
  };
  std::vector<Seen> seen;
  fake_fn(ROOT_UPDATE, [&] {
    bool identity = true;
    // Elements 0, 5, 10 and 15 are the diagonal, so this accepts exactly the identity matrix.
    for (u32 i = 0; i < 16; ++i) identity = identity && psp_load_float(reg(R_A2) + 4 * i) == (i % 5 == 0 ? 1.0f : 0.0f);
    seen.push_back({reg(R_A0), reg(R_A1), reg(R_A2), guest_regs.f[12], guest_regs.f[13], guest_regs.f[14], identity});
    guest_regs.f[12] = 99.0f;  // a callee may change the argument registers
  });
  for (u32 matrix : {0u, MATRIX}) {
    seen.clear();
    reg(R_A0) = A;
    reg(R_A1) = matrix;
    guest_regs.f[12] = 1.0f;
    guest_regs.f[13] = 2.0f;
    guest_regs.f[14] = 3.0f;
    call(TRANSFORM);
    ASSERT_EQ(seen.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(seen[i].a0, i == 0 ? ROOT : TOP);
      // Without a matrix the same identity is passed twice, in a1 and a2. With one, a1 is the
      // caller's matrix and a2 still points at an identity.
      EXPECT_EQ(seen[i].a1, matrix == 0 ? seen[i].a2 : MATRIX);
      EXPECT_TRUE(seen[i].identity);
      // For the second root this holds only if the three floats are set again before each call,
      // because the fake has overwritten f12 during the first.
      EXPECT_EQ(seen[i].f12, 1.0f);
      EXPECT_EQ(seen[i].f13, 2.0f);
      EXPECT_EQ(seen[i].f14, 3.0f);
    }
  }
  // With no roots, neither walk may reach a joint.
  psp_store_u16(A + MODEL_ANIMATOR_ROOT_COUNT, 0);
  seen.clear();
  reg(R_A0) = A;
  call(TRANSFORM);
  reg(R_A0) = A;
  call(WORLD_UPDATE);
  EXPECT_TRUE(seen.empty());
}

TEST_F(AnimLayersTest, WorldUpdateWalksEveryBoundSkeleton) {
  psp_store_u16(A + MODEL_ANIMATOR_ROOT_COUNT, 2);
  psp_store_u32(A + MODEL_ANIMATOR_ROOTS + 4, TOP);
  // Unhooks the top joint from the root, so its skin matrix can come only from its own entry in
  // the root list.
  psp_store_u32(ROOT + MODEL_JOINT_CHILD, 0);
  for (u32 j : {ROOT, TOP}) {
    for (u32 i = 0; i < 16; ++i) {
      psp_store_float(j + MODEL_JOINT_INVERSE_BIND + 4 * i, i % 5 == 0 ? 2.0f : 0.0f);
      psp_store_float(j + MODEL_JOINT_MODEL + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    }
  }
  reg(R_A0) = A;
  call(WORLD_UPDATE);
  // Twice the identity times the identity has 2 on the diagonal. The first element is checked on
  // one skeleton and the last, at byte 60, on the other.
  EXPECT_EQ(psp_load_float(ROOT + MODEL_JOINT_SKIN), 2.0f);
  EXPECT_EQ(psp_load_float(TOP + MODEL_JOINT_SKIN + 60), 2.0f);
}

TEST_F(AnimLayersTest, DirectStartSetsTheRecordAndBindsEverySkeleton) {
  psp_store_u16(A + MODEL_ANIMATOR_ROOT_COUNT, 2);
  psp_store_u32(A + MODEL_ANIMATOR_ROOTS + 4, TOP);
  // Mix state is kept per layer, as one byte of flags and two bytes of percent, so layer 1 is at +
  // 1 and + 2.
  psp_store_u8(A + MODEL_ANIMATOR_MIX_FLAGS + 1, 1);
  psp_store_u16(A + MODEL_ANIMATOR_MIX_PERCENT + 2, 50);
  psp_store_u8(B(1) + ANIM_LAYER_GATE, 1);
  set(0, ANIM_LAYER_ROOT, 9.0f);
  motion_set(MOTION2, 0, 1, 7.9f);
  // A direct start keeps the fraction of the frame; a faded start cuts it off.
  EXPECT_EQ(lf(1, ANIM_LAYER_FRAME), 7.9f);
  EXPECT_EQ(lf(1, ANIM_LAYER_STEP), 2.0f);
  EXPECT_EQ(lf(1, ANIM_LAYER_LOOP_START), 5.0f);
  EXPECT_EQ(lf(1, ANIM_LAYER_END), 45.0f);
  EXPECT_EQ(psp_load_u32(B(1) + ANIM_LAYER_MOTION), MOTION2);
  // Value 2 marks a looping motion. Value 1 is set by a start and by a normal step, and an end
  // step clears it.
  EXPECT_EQ(psp_load_u16(B(1) + ANIM_LAYER_FLAGS), 3u);
  EXPECT_EQ(psp_load_u8(B(1) + ANIM_LAYER_GATE), 1u);  // a running fade is left
  EXPECT_EQ(psp_load_u8(A + MODEL_ANIMATOR_MIX_FLAGS + 1), 0u);
  EXPECT_EQ(psp_load_u16(A + MODEL_ANIMATOR_MIX_PERCENT + 2), 0u);
  EXPECT_EQ(lf(0, ANIM_LAYER_ROOT), 9.0f);  // only layer 0 zeroes the root vector
  EXPECT_EQ(binds, (std::vector<Bind>{{ROOT, MOTION2, 1, 0}, {TOP, MOTION2, 1, 0}}));
  // Layer 0, a non-looping motion: bit 2 cleared, the root vector zeroed.
  motion_set(MOTION, 0, 0, 0.0f);
  EXPECT_EQ(psp_load_u16(B(0) + ANIM_LAYER_FLAGS) & 2, 0u);
  EXPECT_EQ(lf(0, ANIM_LAYER_ROOT), 0.0f);
  // No motion: nothing.
  binds.clear();
  motion_set(0, 0, 2, 0.0f);
  EXPECT_TRUE(binds.empty());
  EXPECT_EQ(psp_load_u32(B(2) + ANIM_LAYER_MOTION), 0u);
}

TEST_F(AnimLayersTest, FadeStartsCaptureOncePerFrame) {
  // A fade on a layer without motion is a direct start.
  motion_set(MOTION, 4, 0, 3.5f);
  EXPECT_EQ(lf(0, ANIM_LAYER_STEP), 2.0f);
  EXPECT_EQ(psp_load_u8(B(0) + ANIM_LAYER_GATE), 0u);
  set(0, ANIM_LAYER_STEP, 1.0f);
  set(0, ANIM_LAYER_FRAME, 12.0f);
  binds.clear();
  // A fade of -4 gives a count of 4 + 1 = 5 and a fade step of 1 / 5. The progress begins at one
  // step, not at 0.
  motion_set(MOTION2, -4, 0, 7.9f);
  // The outgoing motion is bound to slot 1 before the new one takes slot 0. It is then posed there
  // at frame 12, where it had got to.
  EXPECT_EQ(binds, (std::vector<Bind>{{ROOT, MOTION, 0, 1}, {ROOT, MOTION2, 0, 0}}));
  EXPECT_EQ(poses, (std::vector<Pose>{{ROOT, 0, 1, 12.0f}}));
  EXPECT_EQ(lf(0, ANIM_LAYER_FRAME), 7.0f);  // truncated
  EXPECT_EQ(lf(0, ANIM_LAYER_STEP), 1.0f);   // kept
  EXPECT_EQ(lf(0, ANIM_LAYER_PREV_FRAME), 12.0f);
  EXPECT_EQ(lf(0, ANIM_LAYER_PREV_END), 30.0f);
  EXPECT_EQ(lf(0, ANIM_LAYER_END), 45.0f);
  EXPECT_EQ(psp_load_u8(B(0) + ANIM_LAYER_GATE), 0xFFu);
  EXPECT_EQ(psp_load_u32(B(0) + ANIM_LAYER_FADE_COUNT), 5u);
  EXPECT_EQ(lf(0, ANIM_LAYER_FADE_STEP), 0.2f);
  EXPECT_EQ(lf(0, ANIM_LAYER_FADE_PROGRESS), 0.2f);
  EXPECT_EQ(psp_load_u16(B(0) + ANIM_LAYER_FLAGS), 3u);  // bit 4: previous was not looping
  EXPECT_EQ(psp_load_u8(B(0) + ANIM_LAYER_CAPTURED), 1u);
  // A second start in the same frame keeps the capture; a running fade holds every layer.
  binds.clear();
  poses.clear();
  // The captured mark is still set, so slot 1 keeps the first outgoing motion and its frame 12,
  // while gate and count follow the new fade: 3 + 1 = 4.
  start(MOTION, 2, 3, 0);
  EXPECT_EQ(binds, (std::vector<Bind>{{ROOT, MOTION, 0, 0}}));
  EXPECT_TRUE(poses.empty());
  EXPECT_EQ(lf(0, ANIM_LAYER_PREV_FRAME), 12.0f);
  EXPECT_EQ(psp_load_u8(B(0) + ANIM_LAYER_GATE), 1u);
  EXPECT_EQ(psp_load_u32(B(0) + ANIM_LAYER_FADE_COUNT), 4u);
  // A layer step clears this mark; clearing it by hand stands for the next game frame, so the
  // following start captures again.
  psp_store_u8(B(0) + ANIM_LAYER_CAPTURED, 0);
  psp_store_u16(A + MODEL_ANIMATOR_LAYER_COUNT, 3);
  start(MOTION2, 0, 2, 0);
  // The layer count of 3 sets how many layers are held, although the start names layer 0 alone.
  EXPECT_EQ(holds, (std::vector<u32>{0, 1, 2}));
  EXPECT_EQ(psp_load_u16(B(0) + ANIM_LAYER_FLAGS) & 4, 0u);  // the outgoing motion did not loop
  psp_store_u8(B(0) + ANIM_LAYER_CAPTURED, 0);
  start(MOTION, 0, 2, 0);
  EXPECT_NE(psp_load_u16(B(0) + ANIM_LAYER_FLAGS) & 4, 0u);  // this time it did
  // Without fade: count and gate cleared.
  start(MOTION, 6, 0, 0);
  EXPECT_EQ(psp_load_u8(B(0) + ANIM_LAYER_GATE), 0u);
  EXPECT_EQ(psp_load_u32(B(0) + ANIM_LAYER_FADE_COUNT), 0u);
  EXPECT_EQ(lf(0, ANIM_LAYER_FRAME), 6.0f);
  // A fade to no motion clears the mix state only.
  psp_store_u8(A + MODEL_ANIMATOR_MIX_FLAGS + 0, 1);
  psp_store_u16(A + MODEL_ANIMATOR_MIX_PERCENT, 30);
  binds.clear();
  motion_set(0, 3, 0, 0.0f);
  EXPECT_EQ(psp_load_u8(A + MODEL_ANIMATOR_MIX_FLAGS), 0u);
  EXPECT_EQ(psp_load_u16(A + MODEL_ANIMATOR_MIX_PERCENT), 0u);
  EXPECT_TRUE(binds.empty());
}

TEST_F(AnimLayersTest, StepNormalEndAndLoop) {
  EXPECT_EQ(step(), 0u);  // no layers
  EXPECT_TRUE(poses.empty());
  psp_store_u16(A + MODEL_ANIMATOR_LAYER_COUNT, 2);
  set(0, ANIM_LAYER_FRAME, 10.0f);
  set(0, ANIM_LAYER_STEP, 2.0f);
  set(0, ANIM_LAYER_END, 12.0f);
  set(1, ANIM_LAYER_FRAME, 28.0f);
  set(1, ANIM_LAYER_STEP, 4.0f);
  set(1, ANIM_LAYER_END, 30.0f);
  set(1, ANIM_LAYER_LOOP_START, 0.0f);
  psp_store_u16(B(1) + ANIM_LAYER_FLAGS, 2);
  psp_store_u8(B(1) + ANIM_LAYER_CAPTURED, 1);
  // Layer 0 goes from 10 to 12, which is not past its end of 12, so this is a normal step: it
  // poses at the old frame and then advances. Layer 1 would reach 32, past 30, and loops back to
  // 0.
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(lf(0, ANIM_LAYER_FRAME), 12.0f);
  EXPECT_EQ(psp_load_u16(B(0) + ANIM_LAYER_FLAGS), 1u);
  EXPECT_EQ(lf(0, ANIM_LAYER_ROOT), 10.0f);  // the top joint's translation moved out
  EXPECT_EQ(lf(0, ANIM_LAYER_ROOT + 4), 1.0f);
  EXPECT_EQ(psp_load_float(TOP + MODEL_JOINT_SLOT0 + 48), 0.0f);
  EXPECT_EQ(lf(1, ANIM_LAYER_FRAME), 0.0f);  // looped: posed at 0 then at the end frame
  EXPECT_EQ(psp_load_u16(B(1) + ANIM_LAYER_FLAGS), 2u);
  EXPECT_EQ(psp_load_u8(B(1) + ANIM_LAYER_CAPTURED), 0u);
  EXPECT_EQ(poses, (std::vector<Pose>{{ROOT, 0, 0, 10.0f}, {ROOT, 1, 0, 0.0f}, {ROOT, 1, 0, 30.0f}}));
  poses.clear();
  // The frame stays on the end and is posed there again, and value 1 leaves the flags. The result
  // is still 1.
  EXPECT_EQ(step(), 1u);  // 14 > 12: the end step, every later call the same
  EXPECT_EQ(lf(0, ANIM_LAYER_FRAME), 12.0f);
  EXPECT_EQ(psp_load_u16(B(0) + ANIM_LAYER_FLAGS), 0u);
  EXPECT_EQ(lf(0, ANIM_LAYER_ROOT), 12.0f);
  EXPECT_EQ(psp_load_float(TOP + MODEL_JOINT_SLOT0 + 48), 0.0f);
  EXPECT_EQ(lf(1, ANIM_LAYER_FRAME), 4.0f);
  // Loop start 6: posed at 5 first.
  poses.clear();
  psp_store_u16(A + MODEL_ANIMATOR_LAYER_COUNT, 1);
  psp_store_u16(B(0) + ANIM_LAYER_FLAGS, 2);
  set(0, ANIM_LAYER_LOOP_START, 6.0f);
  step();
  // Frame 14 would pass the end of 12, so the layer loops. The first pose is one frame before the
  // loop start, 6 - 1 = 5; with a loop start of 0 it was 0 and not -1. The second is the end
  // frame.
  EXPECT_EQ(poses, (std::vector<Pose>{{ROOT, 0, 0, 5.0f}, {ROOT, 0, 0, 12.0f}}));
  EXPECT_EQ(lf(0, ANIM_LAYER_FRAME), 6.0f);
  // The root vector holds the translation from the first pose, 5, and not that of the end frame
  // posed after it.
  EXPECT_EQ(lf(0, ANIM_LAYER_ROOT), 5.0f);
}

TEST_F(AnimLayersTest, StepCrossFadeAndMix) {
  psp_store_u16(A + MODEL_ANIMATOR_LAYER_COUNT, 1);
  set(0, ANIM_LAYER_FRAME, 4.0f);
  set(0, ANIM_LAYER_STEP, 2.0f);
  set(0, ANIM_LAYER_END, 100.0f);
  psp_store_u8(B(0) + ANIM_LAYER_GATE, 1);
  psp_store_u32(B(0) + ANIM_LAYER_FADE_COUNT, 4);
  set(0, ANIM_LAYER_FADE_STEP, 0.25f);
  set(0, ANIM_LAYER_FADE_PROGRESS, 0.25f);
  set(0, ANIM_LAYER_ROOT, 7.0f);
  for (u32 k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(step(), 0u);
    const f32 s = 0.25f * (k + 1);
    ASSERT_EQ(blends.size(), k + 1);
    // The weight follows 3s² - 2s³ of the progress. The first step has s = 0.25, giving 0.1875 -
    // 0.03125 = 0.15625 for the first weight and 0.84375 for the second.
    EXPECT_NEAR(blends[k].w0, 3 * s * s - 2 * s * s * s, 1e-6f);
    EXPECT_NEAR(blends[k].w1, 1 - (3 * s * s - 2 * s * s * s), 1e-6f);
    // The frame stands still at 4 while the fade runs. The fourth step uses up the count, clears
    // the gate and advances by the step of 2 in the same call.
    EXPECT_EQ(lf(0, ANIM_LAYER_FRAME), k < 3 ? 4.0f : 6.0f);
    EXPECT_EQ(psp_load_u8(B(0) + ANIM_LAYER_GATE), k < 3 ? 1u : 0u);
    EXPECT_EQ(lf(0, ANIM_LAYER_ROOT), 7.0f);
    EXPECT_EQ(psp_load_float(TOP + MODEL_JOINT_SLOT0 + 48), 0.0f);
  }
  // Steps on the fade path do not set value 1, unlike a normal step.
  EXPECT_EQ(psp_load_u16(B(0) + ANIM_LAYER_FLAGS), 0u);
  // Mix: slot 1 posed at layer 1's frame field, weights 1 - p / 100 and p / 100.
  blends.clear();
  poses.clear();
  psp_store_u8(A + MODEL_ANIMATOR_MIX_FLAGS, 1);
  psp_store_u16(A + MODEL_ANIMATOR_MIX_PERCENT, 100);
  set(1, ANIM_LAYER_FRAME, 33.0f);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(poses, (std::vector<Pose>{{ROOT, 0, 0, 6.0f}, {ROOT, 0, 1, 33.0f}}));
  ASSERT_EQ(blends.size(), 1u);
  EXPECT_EQ(blends[0].w0, 0.0f);
  EXPECT_EQ(blends[0].w1, 1.0f);
  // End step with the mix: slot 1 at the layer's own frame, the translation kept in place.
  blends.clear();
  poses.clear();
  set(0, ANIM_LAYER_END, 6.0f);
  psp_store_u16(A + MODEL_ANIMATOR_MIX_PERCENT, 25);
  // The last step left the frame at 8, and 8 + 2 is past the new end of 6, so both slots are posed
  // at 6. A percent of 25 gives the weights 0.75 and 0.25.
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(poses, (std::vector<Pose>{{ROOT, 0, 0, 6.0f}, {ROOT, 0, 1, 6.0f}}));
  EXPECT_EQ(blends[0].w0, 0.75f);
  EXPECT_EQ(lf(0, ANIM_LAYER_ROOT), 6.0f);
  // The root vector receives the translation, yet the joint keeps it too; without the mix the
  // joint was left at 0.
  EXPECT_EQ(psp_load_float(TOP + MODEL_JOINT_SLOT0 + 48), 6.0f);
}

TEST_F(AnimLayersTest, RootMotion) {
  std::vector<Pose> asked;
  fake_fn(CLAMPED, [&] {
    EXPECT_EQ(reg(R_A0), TOP);
    asked.push_back({reg(R_A0), reg(R_A2), 0, guest_regs.f[12]});
    // The fake's movement is the length of the frame span in x and a z that depends on the slot, 1
    // or 3, so the blended result shows how much each slot gave.
    const f32 d[4] = {guest_regs.f[13] - guest_regs.f[12], 0.0f, reg(R_A2) == 0 ? 1.0f : 3.0f, 5.0f};
    for (u32 k = 0; k < 4; ++k) psp_store_float(reg(R_A1) + 4 * k, d[k]);
  });
  // World: a quarter turn about z scaled by 2 and moved; the move is dropped.
  const f32 W[16] = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 50, 60, 70, 1};
  for (u32 i = 0; i < 16; ++i) psp_store_float(MATRIX + 4 * i, W[i]);
  set(0, ANIM_LAYER_FRAME, 10.0f);
  set(0, ANIM_LAYER_STEP, 2.0f);
  reg(R_A0) = A;
  reg(R_A1) = OUT;
  reg(R_A2) = MATRIX;
  call(ROOT_MOTION);
  ASSERT_EQ(asked.size(), 1u);
  // Outside a fade the span ends at the current frame: from 10 - 2 = 8 to 10.
  EXPECT_EQ(asked[0].frame, 8.0f);
  // d = (2, 0, 1, 5): 2 x row 0 + 1 x row 2 = (0, 4, 2), the fourth float 5 x 1.
  EXPECT_EQ(psp_load_float(OUT), 0.0f);
  EXPECT_EQ(psp_load_float(OUT + 4), 4.0f);
  EXPECT_EQ(psp_load_float(OUT + 8), 2.0f);
  EXPECT_EQ(psp_load_float(OUT + 12), 0.0f);  // the zeroed translation row meets the fourth float
  // Cross-fading: w dn + (1 - w) dp with w the fade curve of the progress 0.5.
  asked.clear();
  psp_store_u8(B(0) + ANIM_LAYER_GATE, 1);
  set(0, ANIM_LAYER_FADE_PROGRESS, 0.5f);
  set(0, ANIM_LAYER_PREV_FRAME, 20.0f);
  reg(R_A0) = A;
  reg(R_A1) = OUT;
  reg(R_A2) = MATRIX;
  call(ROOT_MOTION);
  ASSERT_EQ(asked.size(), 2u);
  // During a fade the spans start at the stored frames, 10 for slot 0 and 20 for slot 1. Each is 2
  // long, so x comes out the same for both.
  EXPECT_EQ(asked[0].frame, 10.0f);
  EXPECT_EQ(asked[1].id, 1u);
  EXPECT_EQ(asked[1].frame, 20.0f);
  // dn = (2, 0, 1, 5), dp = (2, 0, 3, 5), w = 0.5: (2, 0, 2, 5) -> (0, 4, 4, 5).
  EXPECT_EQ(psp_load_float(OUT + 4), 4.0f);
  // The fade curve at 0.5 is 0.75 - 0.25 = 0.5, so z is 0.5 x 1 + 0.5 x 3 = 2, and the matrix
  // doubles it.
  EXPECT_EQ(psp_load_float(OUT + 8), 4.0f);
  psp_store_u8(B(0) + ANIM_LAYER_GATE, 0xFF);
  reg(R_A0) = A;
  reg(R_A1) = OUT;
  reg(R_A2) = MATRIX;
  call(ROOT_MOTION);
  const f32 NONE[4] = {0, 0, 0, 1};
  // A gate of 0xFF, as a negative fade leaves it, yields no movement at all: zeros with a fourth
  // float of 1.
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(OUT + 4 * k), NONE[k]);
}

TEST_F(AnimLayersTest, FrameTests) {
  struct Case {
    f32 frame, step, end, loop_start;
    bool loops;
    f32 t;
    u32 window, reached;
  } const CASES[] = {
      {10, 2, 30, 0, false, 10, 1, 1},    {10, 2, 30, 0, false, 11.5f, 1, 0}, {10, 2, 30, 0, false, 12, 0, 0},
      {10, 2, 30, 0, false, 9.99f, 0, 1}, {28, 4, 30, 0, true, 28, 1, 1},     {28, 4, 30, 0, true, 29.5f, 1, 0},
      {28, 4, 30, 0, true, 30, 1, 0},     {28, 4, 30, 0, true, 1, 0, 1},      {0, 4, 30, 0, true, 1, 1, 0},
      {10, 0, 30, 0, false, 10, 0, 1},    {11, 2, 12, 0, false, 11, 1, 1},    {11, 2, 12, 0, false, 12, 0, 0},
      {12, 2, 12, 0, false, 12, 0, 1},    {10, 2, 30, 0, false, NAN, 0, 0},   {10, 70, 30, 0, true, 10, 0, 1},    {10, 40, 30, 0, true, 10, 1, 1},
  };
  for (const Case& c : CASES) {
    // Packs frame and time into one number for the failure message: frame 10 and time 11.5 show as
    // 10011.5.
    SCOPED_TRACE(c.frame * 1000 + c.t);
    // Using layer 2 as well as 0 shows that the index in a1 picks the record.
    for (u32 n : {0u, 2u}) {
      set(n, ANIM_LAYER_FRAME, c.frame);
      set(n, ANIM_LAYER_STEP, c.step);
      set(n, ANIM_LAYER_END, c.end);
      set(n, ANIM_LAYER_LOOP_START, c.loop_start);
      psp_store_u16(B(n) + ANIM_LAYER_FLAGS, c.loops ? 2 : 0);
      reg(R_A0) = A;
      reg(R_A1) = n;
      guest_regs.f[12] = c.t;
      call(WINDOW_TEST);
      EXPECT_EQ(reg(R_V0), c.window) << n;
      // The arguments are not loaded again, so this call depends on the window test leaving a0, a1
      // and f12 unchanged.
      call(REACHED_TEST);
      EXPECT_EQ(reg(R_V0), c.reached) << n;
    }
  }
  // Layer 0 cross-fading: both answer 0 for every layer.
  psp_store_u8(B(0) + ANIM_LAYER_GATE, 1);
  set(2, ANIM_LAYER_FRAME, 10.0f);
  set(2, ANIM_LAYER_STEP, 2.0f);
  set(2, ANIM_LAYER_END, 30.0f);
  // The same frame, step, end and time gave 1 from both tests in the first case. Layer 2's own
  // gate is clear, so the 0 comes from the fade on layer 0.
  for (u32 f : {WINDOW_TEST, REACHED_TEST}) {
    reg(R_A0) = A;
    reg(R_A1) = 2;
    guest_regs.f[12] = 10.0f;
    call(f);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

}  // namespace
