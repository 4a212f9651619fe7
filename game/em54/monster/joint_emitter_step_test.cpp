// The joint emitter's step: the emissions at the owner's frames with their offsets, angles and
// arguments, the motion and end states, and the age.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_joint_emitter.h"
#include "game_records/em54/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace {

namespace em = game::em54;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the step on an emitter and owner laid out by hand in guest memory, with fakes in place of
// the routines it calls. The frame fake answers from the frames list, the position and addition
// fakes build the point the spawn fake reads, and the spawn fake logs each emission in xs and data
// for the tests to compare. SetUp leaves the owner in the emitter's own motion, so the motion
// state shows up only after a test changes the owner's motion.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, WORK = 0x08C20000;

class Em54JointEmitterStepTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, OWNER);
    psp_store_u16(OBJECT + EM54_JOINT_EMITTER_JOINT, 31);
    psp_store_u16(OBJECT + EM54_JOINT_EMITTER_MOTION, 1030);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1030);
    psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, 0x1111);
    psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, 0x2222);
    // The base tells which record was copied and the last digit which word, so 0x202 in the state
    // can only be word 2 of the end state.
    for (u32 k = 0; k < 3; ++k) {
      psp_store_u32(EM54_EMITTER_MOTION_STATE + 4 * k, 0x100 + k);
      psp_store_u32(EM54_EMITTER_END_STATE + 4 * k, 0x200 + k);
    }
    // Only x is set. With the joint at x = 1, offset i gives 10 * (i + 1) + 1, so 11 for the first
    // and 61 for the sixth, and one float identifies the offset used.
    for (u32 i = 0; i < 6; ++i) psp_store_float(EM54_EMITTER_OFFSET_QUADS + 16 * i, 10.0f * (i + 1));
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = 0;
      // The compare is exact, so a listed frame must equal the float passed in f12; an empty list
      // answers 0 to every query.
      for (f32 f : frames) if (f == guest_regs.f[12]) reg(R_V0) = 1;
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 31u);
      psp_store_float(reg(R_A1), 1.0f);
      psp_store_float(reg(R_A1) + 4, 2.0f);
      psp_store_float(reg(R_A1) + 8, 3.0f);
    });
    fake_fn(eb::vec4_add::address, [this] {
      for (u32 k = 0; k < 4; ++k)
        psp_store_float(reg(R_A0) + 4 * k, psp_load_float(reg(R_A1) + 4 * k) + psp_load_float(reg(R_A2) + 4 * k));
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      // A quarter of a 65536-unit turn, which is why the spawn fake expects 2 pi / 4 as the z
      // angle.
      reg(R_V0) = 16384;
    });
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    fake_fn(gs::spawn_class21_b::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x218Du);
      EXPECT_EQ(reg(R_A1), 0x1111u);
      EXPECT_EQ(reg(R_A2), 0x2222u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 10u);
      xs.push_back(psp_load_float(reg(R_T1)));
      EXPECT_EQ(psp_load_float(reg(R_T2) + 8), 6.2831855f / 4);
      for (u32 k : {0u, 4u, 12u}) EXPECT_EQ(psp_load_u32(reg(R_T2) + k), 0u) << k;
      for (u32 k : {0u, 4u, 8u}) EXPECT_EQ(psp_load_float(reg(R_T3) + k), 1.0f) << k;
      EXPECT_EQ(psp_load_float(reg(R_T3) + 12), 0.0f);
      data.push_back(psp_load_u32(reg(R_SP)));
      // The second stack argument: the same emission's second record, 40 bytes on.
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 4), psp_load_u32(reg(R_SP)) + 40);
      // The six-frame case needs all six spawns although each returns this value, so the step must
      // not stop on it.
      reg(R_V0) = 0xFFFFFFFF;
    });
  }
  void step() {
    reg(R_A0) = OBJECT;
    call(em::joint_emitter_step::address);
  }
  u32 state(u32 k) { return psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 4 * k); }
  std::vector<f32> frames, xs;
  std::vector<u32> data;
};

TEST_F(Em54JointEmitterStepTest, NoFrameEmitsNothingAndCountsTheAge) {
  // The largest positive signed halfword: the age must go on to 0x8000, neither held at 0x7FFF nor
  // reset.
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, 0x7FFF);
  step();
  EXPECT_TRUE(xs.empty());
  EXPECT_EQ(state(0), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), 0x8000u);
}

TEST_F(Em54JointEmitterStepTest, EachFrameEmitsOnceWithItsOffset) {
  struct Case { std::vector<f32> frames; std::vector<f32> xs; std::vector<u32> data; };
  // Frame 52 + 2 * i selects offset i and the data 80 * i bytes in. Frame 60 is i = 4, so x is 51
  // and the data offset 320.
  for (const Case& c : {Case{{52.0f}, {11.0f}, {EM54_EMITTER_EFFECT_DATA}}, Case{{52.0f, 54.0f}, {11.0f, 21.0f}, {EM54_EMITTER_EFFECT_DATA, EM54_EMITTER_EFFECT_DATA + 80}},
                        Case{{60.0f}, {51.0f}, {EM54_EMITTER_EFFECT_DATA + 320}},
                        Case{{52.0f, 54.0f, 56.0f, 58.0f, 60.0f, 62.0f},
                             {11.0f, 21.0f, 31.0f, 41.0f, 51.0f, 61.0f},
                             {EM54_EMITTER_EFFECT_DATA, EM54_EMITTER_EFFECT_DATA + 80, EM54_EMITTER_EFFECT_DATA + 160,
                              EM54_EMITTER_EFFECT_DATA + 240, EM54_EMITTER_EFFECT_DATA + 320,
                              EM54_EMITTER_EFFECT_DATA + 400}}}) {
    frames = c.frames;
    xs.clear();
    data.clear();
    step();
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(data, c.data);
    // The state carries over from case to case, so the one with frame 62 has to stay last; its
    // 0x200 would fail a later case that expects 0.
    EXPECT_EQ(state(0), c.frames.back() == 62.0f ? 0x200u : 0u);  // the last frame's end state
  }
}

TEST_F(Em54JointEmitterStepTest, LastFrameInstallsTheEndStateAfterAMotionChange) {
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1031);
  step();
  EXPECT_EQ(state(0), 0x100u);
  // The owner's motion still differs here, so the end state must prevail over the 0x100 of the
  // motion change, and the emission must still happen.
  frames = {62.0f};
  step();
  EXPECT_EQ(xs, (std::vector<f32>{61.0f}));
  EXPECT_EQ(state(0), 0x200u);
  EXPECT_EQ(state(2), 0x202u);
  // An empty end record installs nothing.
  for (u32 k = 0; k < 3; ++k) psp_store_u32(EM54_EMITTER_END_STATE + 4 * k, 0);
  // With the motions equal again, the motion state cannot overwrite the 0x200 that shows the empty
  // record was skipped. Frame 62 is still listed.
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1030);
  step();
  EXPECT_EQ(state(0), 0x200u);
}

}  // namespace
