// The em82 emitter's emission patterns, each run through the frame handler's table jump and its
// finish: their draws in order, the quads and stack words each spawner gets, the count and the
// hold of the pattern ahead.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "game/em82/monster/em82_emitter_frame.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_effect_emitter.h"
#include "game_records/em82/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gs = game::game_sub;
using namespace game::em82::emitter_frame;

// Guest addresses used as plain memory for the emitter, the random work area and the camera.
// END_HANDLER is the first word of the end handler record, and run() looks for it in the emitter's
// state to see that the finish swapped the handler.
constexpr u32 EMITTER = 0x08C00000, WORK = 0x08C80000, CAMERA = 0x08C90000, END_HANDLER = 0x09D1A398;
constexpr f32 PI2 = 6.2831855f;
using Log = std::vector<std::string>;

// Repeats the handler's conversion step by step, in the same order, so that rotations can be
// compared with EXPECT_EQ rather than a tolerance. 16384 units give 90 degrees, 0.25 of a turn,
// about 1.5708.
f32 rad(f32 u) { return u * 360.0f / 65536.0f / 360.0f * PI2; }

// What a spawner sees at the moment of its call. The quads are copied out because they live in the
// handler's frame, which the stacked pattern rewrites for each effect and the finish then closes.
struct Spawn {
  u32 callee, id, model, record, a3, t0;
  f32 position[4], rotation[4], scale[4];
  u32 words[4];
  // The quad at EMIT_QUAD, copied only when stack word 0 or 1 points to it; otherwise it stays
  // zero.
  f32 pointed[4];
  u32 frame;  // the handler's sp at the spawn
};

// Replaces the random routines and the spawners with fakes that write to one log, so a test can
// check the order of draws, spawns and the finish as a single sequence.
class Em82EmitPatternsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // Position (100, 200, 300, 400). The odd w of 400 shows whether a pattern carries it over
    // instead of writing 0 or 1.
    for (u32 k = 0; k < 4; ++k) psp_store_float(EMITTER + MANAGED_OBJECT_POSITION + 4 * k, 100.0f * (k + 1));
    psp_store_u32(EMITTER + MANAGED_OBJECT_MODEL, 0x1111);
    psp_store_u32(EMITTER + MANAGED_OBJECT_DRAW_RECORD, 0x2222);
    psp_store_float(EMITTER + EM82_EFFECT_EMITTER_SCALE, 2.0f);
    psp_store_u16(EMITTER + EM82_EFFECT_EMITTER_YAW, 16384);
    // Any variant below 8 would serve, since run() puts the tested pattern into this variant's
    // slot of the jump table.
    psp_store_u8(EMITTER + MANAGED_OBJECT_VARIANT, 6);
    fake_fn(eb::random_unit_float::address, [this] {
      draws.push_back("unit");
      guest_regs.f[0] = next_f();
    });
    fake_fn(eb::random_signed_float::address, [this] {
      draws.push_back("signed");
      guest_regs.f[0] = next_f();
    });
    // The handler must pass the work area's address and stream 1; the result goes back in v0,
    // where the patterns read their roll or direction.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      draws.push_back("r16");
      reg(R_V0) = next_r();
    });
    // Logs the range in a2, which tells the patterns apart (32, 100 or 20), and writes a fixed
    // offset. With the emitter at (100, 200, 300) each scattered position is therefore (101, 198,
    // 303) before any lift.
    fake_fn(gs::random_centered_vec3::address, [this] {
      draws.push_back("vec3 " + std::to_string(reg(R_A2)));
      const f32 off[3] = {1.0f, -2.0f, 3.0f};
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, off[k]);
      psp_store_u32(reg(R_A1) + 12, 0);
    });
    const u32 spawners[] = {gs::model_effect_spawn_20e::address, gs::spawn_class21::address,
                            gs::model_effect_spawn_0f::address, gs::managed_object_spawn_effect_a::address,
                            gs::model_effect_spawn_10d::address};
    for (u32 s : spawners) {
      // The spawner's address is captured by value because the fake runs long after this loop
      // variable is gone.
      fake_fn(s, [this, s] {
        Spawn sp{s, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), {}, {}, {}, {}, {}, reg(R_SP)};
        for (u32 k = 0; k < 4; ++k) {
          sp.position[k] = psp_load_float(reg(R_T1) + 4 * k);
          sp.rotation[k] = psp_load_float(reg(R_T2) + 4 * k);
          sp.scale[k] = psp_load_float(reg(R_T3) + 4 * k);
          // Stack words start at the handler's sp. A pattern that passes three words leaves the
          // fourth unwritten, so its test must not check words[3].
          sp.words[k] = psp_load_u32(reg(R_SP) + 4 * k);
        }
        // The 20e and 10d spawners get the quad's address in word 0, spawn_class21 gets it in word
        // 1.
        if (sp.words[0] == reg(R_SP) + EMIT_QUAD || sp.words[1] == reg(R_SP) + EMIT_QUAD)
          for (u32 k = 0; k < 4; ++k) sp.pointed[k] = psp_load_float(reg(R_SP) + EMIT_QUAD + 4 * k);
        spawns.push_back(sp);
        draws.push_back("spawn");
      });
    }
    // The finish swaps in the end handler record once the count reaches the variant's limit.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_A0)), END_HANDLER);
      draws.push_back("finish");
      // Answers that the record is set, without which the finish would leave the emitter's state
      // alone.
      reg(R_V0) = 1;
    });
    psp_store_u32(EM82_END_HANDLER, END_HANDLER);
  }
  // Unit and signed draws share this queue, so a test lists its values in call order. An exhausted
  // queue gives 0, which makes the scale factor 0.8.
  f32 next_f() {
    const f32 v = fs.empty() ? 0.0f : fs.front();
    if (!fs.empty()) fs.pop_front();
    return v;
  }
  u32 next_r() {
    const u32 v = rs.empty() ? 0 : rs.front();
    if (!rs.empty()) rs.pop_front();
    return v;
  }
  // Pattern F as the frame handler runs it for the emitter's variant, with a limit the count has
  // reached when the handler finishes once F has raised it by MADE.
  void run(u32 f, u32 made) {
    draws.clear();
    spawns.clear();
    const u32 variant = psp_load_u8(EMITTER + MANAGED_OBJECT_VARIANT);
    // The pattern is an inner address of the frame handler, so it is reached through the table
    // jump and not called by itself; it needs the frame and s1 that the handler sets up.
    psp_store_u32(EM82_EMIT_PATTERNS + 4 * variant, f);
    for (u32 v = 0; v < 8; ++v) psp_store_u32(EM82_EMIT_LIMITS + 4 * v, 0x7FFF);  // another's limit ends nothing
    // With a count of 5 and MADE 4 the limit is 9. A pattern that counts too few effects stays
    // below it and fails the state check; one that counts too many still passes here, so the tests
    // check count() as well.
    psp_store_u32(EM82_EMIT_LIMITS + 4 * variant, count() + made);
    // Cleared so that the end handler left by an earlier run in the same test cannot satisfy the
    // check below.
    psp_store_u32(EMITTER + MANAGED_OBJECT_STATE, 0);
    reg(R_A0) = EMITTER;
    call(em::em82_emitter_emit::address);
    EXPECT_EQ(psp_load_u32(EMITTER + MANAGED_OBJECT_STATE), END_HANDLER);
  }
  static u32 count() { return psp_load_u16(EMITTER + MANAGED_OBJECT_HALF_58); }
  Log draws;
  std::vector<Spawn> spawns;
  std::deque<f32> fs;
  std::deque<u32> rs;
};

TEST_F(Em82EmitPatternsTest, ScatteredNearTheEmitter) {
  // The unit draw of 0.5 sets the scale, 2 x (0.2 x 0.5 + 0.8) = 1.8; the signed draw of 0.25 sets
  // the spin, 0.25 x 256 = 64 angle units.
  fs = {0.5f, 0.25f};
  rs = {8192};
  run(em::em82_emit_scattered_09d1a488::address, 1);
  EXPECT_EQ(draws, (Log{"unit", "vec3 32", "r16", "signed", "spawn", "finish"}));
  ASSERT_EQ(spawns.size(), 1u);
  const Spawn& s = spawns[0];
  EXPECT_EQ(s.callee, gs::model_effect_spawn_20e::address);
  EXPECT_EQ(s.id, 4365u);
  EXPECT_EQ(s.model, 0x1111u);
  EXPECT_EQ(s.record, 0x2222u);
  EXPECT_EQ(s.a3, 0u);
  EXPECT_EQ(s.t0, 8u);
  EXPECT_EQ(s.position[0], 101.0f);
  EXPECT_EQ(s.position[1], 198.0f);
  EXPECT_EQ(s.position[2], 303.0f);
  EXPECT_EQ(s.position[3], 400.0f);  // the emitter's w kept
  EXPECT_EQ(s.rotation[2], rad(8192.0f));
  EXPECT_EQ(s.scale[0], 2.0f * (0.2f * 0.5f + 0.8f));
  EXPECT_EQ(s.scale[3], 0.0f);
  EXPECT_EQ(s.words[1], 0x09d30880u);
  EXPECT_EQ(s.words[2], 0x09d308b8u);
  EXPECT_EQ(s.pointed[2], rad(0.25f * 256.0f));
  EXPECT_EQ(count(), 1u);
}

TEST_F(Em82EmitPatternsTest, CameraStackedMakesFourAlongTheCameraAxis) {
  // The handler multiplies the camera's first two axes by 0. Non-zero values here would shift the
  // positions if either axis were given any weight.
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(CAMERA + CAMERA_TO_WORLD + 4 * k, 7.0f);
    psp_store_float(CAMERA + CAMERA_TO_WORLD + 16 + 4 * k, 9.0f);
  }
  // A z axis of (0, 1, 2) lifts effect i by 5i in y and 10i in z, so the last one, i = 3, lands at
  // y 213 and z 333.
  psp_store_float(CAMERA + CAMERA_TO_WORLD_Z_AXIS, 0.0f);
  psp_store_float(CAMERA + CAMERA_TO_WORLD_Z_AXIS + 4, 1.0f);
  psp_store_float(CAMERA + CAMERA_TO_WORLD_Z_AXIS + 8, 2.0f);
  // Starting from 5 shows that the loop counts its four effects in s0 and not by the emitter's own
  // count, which ends at 9.
  psp_store_u16(EMITTER + MANAGED_OBJECT_HALF_58, 5);
  fs = {0.0f, 0.25f, 0.0f, 0.5f, 0.0f, -0.25f, 0.0f, 1.0f};  // unit and signed draws in turn
  run(em::em82_emit_camera_stacked::address, 4);
  Log expected;
  for (u32 i = 0; i < 4; ++i) expected.insert(expected.end(), {"unit", "vec3 100", "r16", "signed", "spawn"});
  expected.push_back("finish");
  EXPECT_EQ(draws, expected);
  ASSERT_EQ(spawns.size(), 4u);
  const f32 SPINS[] = {0.25f, 0.5f, -0.25f, 1.0f};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(spawns[i].callee, gs::spawn_class21::address);
    EXPECT_EQ(spawns[i].t0, 25u);
    EXPECT_EQ(spawns[i].position[1], 198.0f + 5.0f * i);
    EXPECT_EQ(spawns[i].position[2], 303.0f + 10.0f * i);
    EXPECT_EQ(spawns[i].rotation[1], rad(16384.0f));
    EXPECT_EQ(spawns[i].words[0], 0x09d308f8u);
    // The pointer must lie in the handler's own frame, hence the comparison with the sp recorded
    // at the spawn.
    EXPECT_EQ(spawns[i].words[1], spawns[i].frame + EMIT_QUAD);
    EXPECT_EQ(spawns[i].pointed[2], rad(SPINS[i] * 256.0f));
    EXPECT_EQ(spawns[i].words[2], 0x09d308d0u);
    EXPECT_EQ(spawns[i].words[3], 0x09d30920u);
    EXPECT_EQ(spawns[i].scale[0], 2.0f * 0.8f);
  }
  EXPECT_EQ(count(), 9u);
}

TEST_F(Em82EmitPatternsTest, AlignedPatternsDrawNothing) {
  const struct {
    u32 f, id, a3, t0, w0, w3;
  } CASES[] = {{em::em82_emit_aligned_09d1a94c::address, 4365, 1, 25, 0x09d30978, 0x09d309d8},
               {em::em82_emit_aligned_09d1aa84::address, 4366, 3, 12, 0x09d30a30, 0x09d30a80},
               {em::em82_emit_aligned_09d1abbc::address, 4366, 2, 40, 0x09d30ad8, 0x09d30b38},
               {em::em82_emit_aligned_09d1acf4::address, 4366, 0, 40, 0x09d30b90, 0x09d30bf0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.t0);
    // Back to 0 for each case, so that the count of 1 checked below belongs to this pattern alone.
    psp_store_u16(EMITTER + MANAGED_OBJECT_HALF_58, 0);
    run(c.f, 1);
    EXPECT_EQ(draws, (Log{"spawn", "finish"}));
    ASSERT_EQ(spawns.size(), 1u);
    const Spawn& s = spawns[0];
    EXPECT_EQ(s.callee, gs::model_effect_spawn_0f::address);
    EXPECT_EQ(s.id, c.id);
    EXPECT_EQ(s.a3, c.a3);
    EXPECT_EQ(s.t0, c.t0);
    EXPECT_EQ(s.words[0], c.w0);
    EXPECT_EQ(s.words[3], c.w3);
    // These patterns add a zero offset, so all four components, w included, must match the
    // emitter's exactly.
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(s.position[k], 100.0f * (k + 1));
    EXPECT_EQ(s.rotation[1], rad(16384.0f));
    EXPECT_EQ(s.rotation[0], 0.0f);
    EXPECT_EQ(s.scale[1], 2.0f);
    EXPECT_EQ(count(), 1u);
  }
}

TEST_F(Em82EmitPatternsTest, ScatteredWithTheYaw) {
  // A unit draw of 1 gives the top of this pattern's scale range, 2 x (0.4 + 0.8) = 2.4. No signed
  // draw follows, because this spawner gets no spin quad.
  fs = {1.0f};
  rs = {100};
  run(em::em82_emit_scattered_09d1ae2c::address, 1);
  EXPECT_EQ(draws, (Log{"unit", "vec3 20", "r16", "spawn", "finish"}));
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0].callee, gs::managed_object_spawn_effect_a::address);
  EXPECT_EQ(spawns[0].t0, 48u);
  EXPECT_EQ(spawns[0].scale[0], 2.0f * (0.4f * 1.0f + 0.8f));
  EXPECT_EQ(spawns[0].rotation[1], rad(16384.0f));
  EXPECT_EQ(spawns[0].rotation[2], rad(100.0f));
  EXPECT_EQ(spawns[0].words[0], 0x09d30c48u);
  EXPECT_EQ(spawns[0].words[1], 0x09d30c10u);
  EXPECT_EQ(spawns[0].words[2], 0x09d30c70u);
}

TEST_F(Em82EmitPatternsTest, AheadAlongTheYawAndPitch) {
  // A non-zero hold sends the pattern straight to the finish. MADE is 0, so the limit equals the
  // unchanged count and the end handler is still installed.
  psp_store_u16(EMITTER + MANAGED_OBJECT_HALF_56, 1);
  run(em::em82_emit_ahead::address, 0);
  EXPECT_EQ(draws, Log{"finish"});
  EXPECT_EQ(count(), 0u);
  psp_store_u16(EMITTER + MANAGED_OBJECT_HALF_56, 0);
  psp_store_u16(EMITTER + EM82_EFFECT_EMITTER_YAW, 0);
  psp_store_u16(EMITTER + EM82_EFFECT_EMITTER_PITCH, 8192);
  // The first value sets the scale. The second is drawn after the direction is built and is still
  // in f0 when the spawner is called.
  fs = {0.0f, 0.5f};
  rs = {7, 16};  // 16 mod 15 = 1: d = 1 + 8/7
  run(em::em82_emit_ahead::address, 1);
  EXPECT_EQ(draws, (Log{"unit", "r16", "r16", "unit", "spawn", "finish"}));
  ASSERT_EQ(spawns.size(), 1u);
  const Spawn& s = spawns[0];
  EXPECT_EQ(s.callee, gs::model_effect_spawn_10d::address);
  EXPECT_EQ(s.t0, 35u);
  EXPECT_EQ(s.position[0], 100.0f);   // 50 ahead along yaw 0 is +z
  EXPECT_EQ(s.position[2], 350.0f);
  EXPECT_EQ(s.rotation[2], rad(7.0f));
  EXPECT_EQ(s.scale[0], 2.0f * 0.8f);
  const f32 d = 1.0f + 1.1428572f;
  // A pitch of 8192 is an eighth of a turn, and a positive pitch tilts the direction down: d =
  // 2.142857 gives y of about -1.5152 and z of about +1.5152. The tolerance allows for the
  // handler's VFPU sine and cosine differing slightly from the standard library's.
  EXPECT_NEAR(s.pointed[1], -d * std::sin(PI2 / 8), 1e-5f);
  EXPECT_NEAR(s.pointed[2], d * std::cos(PI2 / 8), 1e-5f);
  EXPECT_NEAR(s.pointed[0], 0.0f, 1e-5f);
  EXPECT_EQ(s.words[1], 0x09d30c90u);
  EXPECT_EQ(s.words[2], 0x09d30cc8u);
  EXPECT_EQ(count(), 1u);
  psp_store_u16(EMITTER + EM82_EFFECT_EMITTER_YAW, 16384);  // a quarter turn: ahead is +x
  // The float queue is already empty, so both unit draws of this run are 0. The count stands at 1
  // from the run before, and run() sets the limit to 2 from it.
  rs = {0, 0};
  run(em::em82_emit_ahead::address, 1);
  EXPECT_NEAR(spawns[0].position[0], 150.0f, 1e-4f);
  EXPECT_NEAR(spawns[0].position[2], 300.0f, 1e-4f);
}

}  // namespace
