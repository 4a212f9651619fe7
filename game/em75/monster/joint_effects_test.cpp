// The em75 joint-34 effect pair (area test, position, draws, effect sets by kind) and the point-11
// class-0x14 object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 ACTOR = 0x08C00000, WORK = 0x08C10000, MANAGER = 0x08C20000;
// A full turn in radians. A yaw of 16384 out of 65536 is a quarter turn, so the expected angle is
// TWO_PI / 4.
constexpr f32 TWO_PI = 6.2831855f;

// One spawn call as the class-0x21 fake saw it. The vectors are copied out because the routine
// passes pointers into its own stack frame, where the second effect overwrites the first one's
// rotation and tilt.
struct Spawn {
  u32 a0, a1, a2, a3, t0;
  f32 position[4], rotation[4], scale[4], tilt[4];
  u32 words[4];
};

// Runs the pair routine against fakes of the functions it calls. They check the incoming
// registers, supply a scripted area answer, joint position and random draws, and record each spawn
// for the tests to compare.
class Em75JointEffectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 16384);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = in_area;
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 34u);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 10.0f + k);
    });
    // Draws are handed out in order and wrap at the end of the list, so a two-entry list still
    // serves the four draws of a pair.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draws[draw++ % draws.size()];
    });
    fake_fn(gs::spawn_class21::address, [this] {
      Spawn s{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), {}, {}, {}, {}, {}};
      for (u32 k = 0; k < 4; ++k) {
        s.position[k] = psp_load_float(reg(R_T1) + 4 * k);
        s.rotation[k] = psp_load_float(reg(R_T2) + 4 * k);
        s.scale[k] = psp_load_float(reg(R_T3) + 4 * k);
        // The four stack arguments sit at the bottom of the routine's frame, so they can be read
        // at sp + 0 to sp + 12 only while the call is running.
        s.words[k] = psp_load_u32(reg(R_SP) + 4 * k);
      }
      // The second stack word is the address of the tilt vector, not a value.
      for (u32 k = 0; k < 4; ++k) s.tilt[k] = psp_load_float(s.words[1] + 4 * k);
      EXPECT_EQ(reg(R_T1) & 15, 0u);
      EXPECT_EQ(reg(R_T2) & 15, 0u);
      EXPECT_EQ(reg(R_T3) & 15, 0u);
      EXPECT_EQ(s.words[1] & 15, 0u);
      spawns.push_back(s);
      // The routine does not read this result, so a -1 from the first spawn must not stop the
      // second.
      reg(R_V0) = static_cast<u32>(-1);
    });
  }
  void pair() {
    spawns.clear();
    draw = 0;
    reg(R_A0) = ACTOR;
    call(em::em75_spawn_joint34_effect_pair::address);
  }
  std::vector<Spawn> spawns;
  // Consumed as roll, tilt, roll, tilt: 1000 and 19 for the first effect, 2000 and 29 for the
  // second.
  std::vector<u32> draws = {1000, 19, 2000, 29};
  size_t draw = 0;
  u32 in_area = 1;
};

TEST_F(Em75JointEffectsTest, PairByKind) {
  struct Case {
    u32 kind, effect, third[2];
  };
  const Case cases[] = {{76, 0x114D, {0x09d58bd0, 0x09d58c90}}, {88, 0x214D, {0x09d58bf0, 0x09d58cb0}},
                        {75, 0x214D, {0x09d58bf0, 0x09d58cb0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    pair();
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(draw, 4u);
    const u32 firsts[2][2] = {{0x09d58b50, 0x09d58b88}, {0x09d58c10, 0x09d58c48}};
    for (u32 i = 0; i < 2; ++i) {
      const Spawn& s = spawns[i];
      EXPECT_EQ(s.a0, c.effect);
      EXPECT_EQ(s.a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
      EXPECT_EQ(s.a2, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
      EXPECT_EQ(s.a3, 74u);
      EXPECT_EQ(s.t0, 20u);
      EXPECT_EQ(s.position[0], 10.0f);
      EXPECT_EQ(s.position[2], 12.0f);
      EXPECT_EQ(s.rotation[0], 0.0f);
      EXPECT_EQ(s.rotation[1], 16384.0f * 360.0f / 65536.0f / 360.0f * TWO_PI);
      EXPECT_EQ(s.rotation[2], i == 0 ? 1000.0f : 2000.0f);  // the roll is the draw itself
      // The tilt is the draw modulo 10, in tenths of a 1/65536 turn: 19 and 29 both leave 9, so
      // both effects expect 0.9 units in radians.
      EXPECT_EQ(s.tilt[2], static_cast<f32>(i == 0 ? 9 : 9) * 0.1f * 360.0f / 65536.0f / 360.0f * TWO_PI);
      EXPECT_EQ(s.scale[0], 1.5f);
      EXPECT_EQ(s.scale[3], 0.0f);
      EXPECT_EQ(s.words[0], firsts[i][0]);
      EXPECT_EQ(s.words[2], firsts[i][1]);
      EXPECT_EQ(s.words[3], c.third[i]);
    }
  }
  // A tilt draw that is a multiple of 10 gives 0; a negative yaw a negative angle.
  draws = {5, 30};
  // 0xFFFFC000 is -16384 as a signed word; read as unsigned it would not give minus a quarter
  // turn.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0xFFFFC000);
  pair();
  EXPECT_EQ(spawns[0].tilt[2], 0.0f);
  EXPECT_EQ(spawns[0].rotation[1], -16384.0f * 360.0f / 65536.0f / 360.0f * TWO_PI);
  // Not in the area: no draw, nothing made.
  in_area = 0x100;
  // The answer 0x100 is nonzero but its low byte is 0, and the routine tests only that byte.
  pair();
  EXPECT_TRUE(spawns.empty());
  EXPECT_EQ(draw, 0u);
}

TEST_F(Em75JointEffectsTest, Effect11) {
  u32 made = 0;
  fake_fn(gs::spawn_class14_at_entity_point::address, [&made] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 11u);
    EXPECT_EQ(kit::reg(R_A2), 0u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    ++made;
  });
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0);
  reg(R_A0) = ACTOR;
  call(em::em75_spawn_effect11_on_entity::address);
  EXPECT_EQ(made, 0u);
  // 0x100 has a zero low byte, so this passes only if the area is tested as a whole halfword,
  // unlike the pair's byte test.
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x100);
  reg(R_A0) = ACTOR;
  call(em::em75_spawn_effect11_on_entity::address);
  EXPECT_EQ(made, 1u);
}

}  // namespace
