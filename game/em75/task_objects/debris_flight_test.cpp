// The em75 debris flight: the closed-form path, the look-ahead impact, the landing, the fade and
// the slots.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em75/em75_task_object_e.h"
#include "game_records/em75/globals.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;
namespace em = game::em75;
namespace vec = game::game_task::vec;

// The object, its owner and the two slots are plain guest addresses that the tests fill by hand;
// SLOT_B lies 64 bytes after SLOT_A, so the flag word at +4 and the position at +32 to +47 of one
// slot do not touch the other.
constexpr u32 OBJECT = 0x08A80000, OWNER = 0x08C00000, SLOTS = 0x08B80000, MAP = 0x08D60000, CAMERA = 0x08D20000;
constexpr u32 SLOT_A = 0x08B50000, SLOT_B = 0x08B50040, OUT = 0x08A70000;

// Runs the position routine and the frame step on hand-filled guest memory with their callees
// faked. The fakes check the argument registers themselves, and the logged ones record the call
// order that the tests compare.
class DebrisTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The owner is reachable in two ways, through table entry 1 and through the object's own
    // pointer. The step uses the first to decide on the sound and the second to read the kind for
    // the effect, so a test can break one and keep the other.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 1, OWNER);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 1);
    psp_store_u32(OBJECT + TASK_OBJECT_OWNER, OWNER);
    psp_store_u8(OBJECT + TASK_OBJECT_CLASS_CODE, 52);
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 76);
    // 0xFD is negative as a signed byte; the step must sign-extend it, so the sound fake expects
    // 0xFFFFFFFD.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 76, 0xFD);
    psp_store_u8(ACTOR_KIND_SOUND_FALLOFFS + 76, 4);
    psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, SLOT_A);
    psp_store_u32(OBJECT + EM75_TASK_OBJECT_E_SHADOW_SLOT, SLOT_B);
    // 7 has the unqueued bit 4 set along with two other bits, so a step that clears just that bit
    // leaves 3.
    psp_store_u32(SLOT_A + 4, 7);
    psp_store_u32(SLOT_B + 4, 7);
    psp_store_float(OBJECT + EM75_TASK_OBJECT_E_FALL, 2.6f);
    psp_store_float(OBJECT + EM75_TASK_OBJECT_E_LAUNCH, 1.0f);
    psp_store_float(OBJECT + EM75_TASK_OBJECT_E_LAUNCH + 4, 30.0f);
    psp_store_float(OBJECT + EM75_TASK_OBJECT_E_LAUNCH + 8, 10.0f);
    psp_store_float(OBJECT + EM75_TASK_OBJECT_E_ORIGIN, 100.0f);
    psp_store_float(OBJECT + EM75_TASK_OBJECT_E_ORIGIN + 4, 200.0f);
    psp_store_float(OBJECT + EM75_TASK_OBJECT_E_ORIGIN + 8, 300.0f);
    psp_store_float(OBJECT + EM75_TASK_OBJECT_E_SPIN + 4, 0.5f);
    psp_store_u32(EM75_TASK_E_FADED_STATE + 4, 0xFFFFFFFF);
    // A nonzero word here lets the fade loop see the end: it waits for the object's state word at
    // +8 to stop being 0.
    psp_store_u32(EM75_TASK_E_FADED_STATE + 8, 0xEEEE);
    // The spin call passes the same address as output and first operand, so each component is read
    // before it is stored.
    fake_fn(eb::vec4_add::address, [this] {
      for (u32 i = 0; i < 16; i += 4)
        psp_store_float(reg(R_A0) + i, psp_load_float(reg(R_A1) + i) + psp_load_float(reg(R_A2) + i));
    });
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0;
    });
    // One height answers for every point, so in flight the probe under the piece and the one under
    // the look-ahead point agree. Tests move the ground by changing the member between steps.
    fake_logged(gs::collision_probe_a::address, "ground", [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A2), 0u);
      guest_regs.f[0] = ground;
    });
    // The point lies in the step's own stack frame, so its height is kept here while the call is
    // running.
    fake_logged(eb::camera_point_effect_request::address, "camera", [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 2u);
      impact_y = psp_load_float(reg(R_A2) + 4);
    });
    fake_logged(gs::spawn_class1c_at_point::address, "effect", [this] {
      EXPECT_EQ(reg(R_A1), 41u);
      EXPECT_EQ(reg(R_A2), 76u);
      EXPECT_EQ(guest_regs.f[12], std::bit_cast<f32>(0x3FA66666u));
    });
    fake_fn(eb::model_draw_flags::address, [this] { reg(R_V0) = 0x21; });
    fake_logged(gt::actor_request_sound::address, "sound", [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 59u);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFDu);
      EXPECT_EQ(reg(R_A3), 0x21u);
      EXPECT_EQ(reg(R_T0), 52u);
      EXPECT_EQ(reg(R_T2), 4u);
    });
  }
  // The third argument is the object + 240, from which the routine reaches launch, fall, heading
  // and origin by offset differences; it reads the pitch through the object itself.
  void position(u32 t) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = OUT;
    reg(R_A2) = OBJECT + 240;
    reg(R_A3) = t;
    call(em::em75_task_e_debris_position::address);
  }
  // The step reads the frame counter but does not advance it, so the caller supplies the frame.
  // Clearing the log first makes logged_names cover this step alone.
  void step(u32 c) {
    call_log.clear();
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, c);
    reg(R_A0) = OBJECT;
    call(em::em75_task_e_debris::address);
  }
  u32 phase() { return psp_load_u8(OBJECT + TASK_OBJECT_STATE_BYTE1); }
  f32 at(u32 a) { return psp_load_float(a); }
  // The default ground is far below the path, so nothing strikes until a test raises it.
  f32 ground = -10000.0f, impact_y = 0.0f;
};

TEST_F(DebrisTest, ThePath) {
  // At frame 0 the launch and fall terms are both 0, which leaves the origin exactly.
  position(0);
  EXPECT_EQ(at(OUT), 100.0f);
  EXPECT_EQ(at(OUT + 4), 200.0f);
  EXPECT_EQ(at(OUT + 8), 300.0f);
  position(3);  // no pitch or heading
  // The factors stand in the routine's order so that the exact comparison holds. Here the fall is
  // about 7.34, its square about 53.9, and the height 200 + 90 - 53.9, about 236.1.
  const f32 fall = 3.0f * 2.6f * std::bit_cast<f32>(0x3F70DED3u);
  EXPECT_EQ(at(OUT), 103.0f);
  EXPECT_EQ(at(OUT + 4), 200.0f + (90.0f - fall * fall));
  EXPECT_EQ(at(OUT + 8), 330.0f);
  // w: the launch's w times t, plus the origin's w.
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_LAUNCH + 12, 2.0f);
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_ORIGIN + 12, 1.0f);
  position(3);
  EXPECT_EQ(at(OUT + 12), 7.0f);
  // A quarter turn of pitch turns +z to -y; a heading turns about y.
  psp_store_u16(OBJECT + EM75_TASK_OBJECT_E_PITCH, 16384);
  // With the launch's x and y and the fall at 0, just z = 10 is left to turn. The pitch counts
  // 65536 to a full turn, so 16384 is a quarter.
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_LAUNCH, 0.0f);
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_LAUNCH + 4, 0.0f);
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_FALL, 0.0f);
  position(1);
  EXPECT_NEAR(at(OUT + 4), 200.0f - 10.0f, 1e-4f);
  EXPECT_NEAR(at(OUT + 8), 300.0f, 1e-4f);
  psp_store_u16(OBJECT + EM75_TASK_OBJECT_E_PITCH, 0);
  // Unlike the pitch, the heading is a float that goes to the sine and cosine unscaled.
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_HEADING, 0.5f);
  position(1);
  EXPECT_EQ(at(OUT), 100.0f + 10.0f * vec::vsin(0.5f));
  EXPECT_EQ(at(OUT + 8), 300.0f + 10.0f * vec::vcos(0.5f));
}

TEST_F(DebrisTest, FlightImpactLandingAndFade) {
  step(0);  // the first frame: no look-ahead
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"ground"}));
  EXPECT_EQ(at(OBJECT + TASK_OBJECT_POSITION), 100.0f);
  // One step adds the spin once, from 0 to 0.5.
  EXPECT_EQ(at(OBJECT + EM75_TASK_OBJECT_E_SPIN_ANGLES + 4), 0.5f);
  EXPECT_EQ(psp_load_u32(SLOT_A + 4), 3u);
  EXPECT_EQ(at(SLOT_A + 32), 100.0f);
  EXPECT_EQ(at(SLOT_B + 36), -10000.0f);  // the shadow on the ground
  EXPECT_EQ(at(SLOT_B + 32), 100.0f);
  step(1);
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"ground", "ground"}));
  // The second position takes the old position before the move, so after frame 1 it holds frame
  // 0's x of 100, not 101.
  EXPECT_EQ(at(OBJECT + TASK_OBJECT_SECOND_POSITION), 100.0f);
  // The point two frames ahead under the ground: the impact there, lifted onto the ground.
  ground = 1000.0f;
  // The look-ahead is frame 4, at a height of about 224 and so under the ground at 1000. The
  // impact changes the phase in this step; landing has to wait for the next one, since the phases
  // are exclusive branches.
  step(2);
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"ground", "ground", "camera", "effect", "sound"}));
  EXPECT_EQ(impact_y, 1000.0f);
  EXPECT_EQ(phase(), 1u);
  // After the impact: lands once its height drops below the ground.
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
  step(3);
  EXPECT_EQ(phase(), 2u);
  EXPECT_EQ(at(OBJECT + TASK_OBJECT_POSITION + 4), 1000.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  // Landed: 16 a frame off the opacity, the end at below 17.
  psp_store_u8(OBJECT + EM75_TASK_OBJECT_E_OPACITY, 255);
  u32 runs = 0;
  // 255 loses 16 in each of 15 steps and reaches 15; the 16th step finds it below 17 and ends
  // without subtracting, so 15 stays. The cap of 30 stops the loop if the end state never comes.
  while (psp_load_u32(OBJECT + TASK_OBJECT_STATE + 8) == 0 && runs < 30) {
    step(4 + runs);
    ++runs;
  }
  EXPECT_EQ(runs, 16u);
  EXPECT_EQ(psp_load_u8(OBJECT + EM75_TASK_OBJECT_E_OPACITY), 15u);
  EXPECT_EQ(psp_load_u32(SLOT_A + 4) & 4, 4u);
}

TEST_F(DebrisTest, ALookAheadAtTheGroundIsNoImpactAndAGoneOwnerNoSound) {
  step(1);
  // Frame 3 is the point that a step at frame 1 looks ahead to, so this is the exact height to
  // compare with.
  const f32 ahead_y = [&] {
    position(3);
    return at(OUT + 4);
  }();
  // The impact test is strictly greater, so a ground equal to the height leaves the piece in
  // flight.
  ground = ahead_y;
  step(1);
  EXPECT_EQ(phase(), 0u);
  ground = ahead_y + 1.0f;
  // Entry 25 was never filled, so the lookup finds no owner, while the object's direct pointer
  // still gives kind 76 to the effect.
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 25);
  step(1);
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"ground", "ground", "camera", "effect"}));
  EXPECT_EQ(phase(), 1u);
  // A phase of 3 or more only moves the slots.
  psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE1, 3);
  step(5);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(DebrisTest, TheCopyIsFourWordsAndLandedAndStruckFollowThePath) {
  // A marker just past the four copied words, which a longer copy would overwrite.
  psp_store_u32(OBJECT + TASK_OBJECT_SECOND_POSITION + 16, 0x5A5A5A5A);
  psp_store_float(OBJECT + TASK_OBJECT_POSITION, 7.0f);
  step(0);
  EXPECT_EQ(at(OBJECT + TASK_OBJECT_SECOND_POSITION), 7.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_SECOND_POSITION + 16), 0x5A5A5A5Au);
  position(3);
  const f32 y3 = at(OUT + 4), x3 = at(OUT);
  // Struck, the ground below the height: no landing, the point on its path.
  psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE1, 1);
  ground = 50.0f;
  // If the landing test used this stored height instead of the fresh probe's 50, the piece, at
  // about 236, would land here.
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_GROUND, 1.0e6f);  // the last frame's ground, high above
  step(3);
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(at(OBJECT + EM75_TASK_OBJECT_E_GROUND), 50.0f);
  EXPECT_EQ(at(OBJECT + TASK_OBJECT_POSITION), x3);
  EXPECT_EQ(at(OBJECT + TASK_OBJECT_POSITION + 4), y3);
  // Landed: still on its path.
  psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE1, 2);
  psp_store_u8(OBJECT + EM75_TASK_OBJECT_E_OPACITY, 200);
  // A wrong x shows that the landed step recomputes the position: it must come back as 103.
  psp_store_float(OBJECT + TASK_OBJECT_POSITION, 7.0f);
  step(3);
  EXPECT_EQ(at(OBJECT + TASK_OBJECT_POSITION), x3);
  EXPECT_EQ(psp_load_u8(OBJECT + EM75_TASK_OBJECT_E_OPACITY), 184u);
}

}  // namespace
