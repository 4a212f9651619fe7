// The em33 class-0x41 object: its setup with and without a slot, and the update's player test,
// following, six releases with their random orientations, slot position, keyframe lookups,
// counters and the hide once the owner leaves motion 1039.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em33.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/em33_class41_object.h"
#include "game_records/em33/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em33;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 OBJECT = 0x08C10000, OWNER = 0x08C00000, MANAGER = 0x08C40000, SLOT = 0x08C60000,
              PLAYER = 0x08C70000, PLAYERS = 0x08C80000, WORK = 0x08C90000, STATE = 0x08CA0000;
// One full turn in radians, which a 16-bit random draw divides into 0x10000 steps.
constexpr f32 TURN = 6.2831855f;
using Log = std::vector<std::string>;

// Runs setup and update on guest memory with the engine calls faked. The fields slot, player,
// past90 and past134 are what the fakes return, so a test picks a branch by setting a field before
// the call.
class Em33Class41Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em33::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, OWNER);
    psp_store_u32(OBJECT + MANAGED_OBJECT_ID, 0x41000007);
    psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, 0x1111);
    psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, 0x2222);
    psp_store_u8(OWNER + GAME_ACTOR_TARGET_PLAYER, 3);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1039);
    // The four 16-byte vectors start with 10, 11, 12 and 13, so base() tells which one was last
    // copied into the object's state: 10 for setup without a slot, 11 for setup with one, 12 for
    // no player, 13 for hiding by motion or frame 134.
    for (u32 v = 0; v < 4; ++v) psp_store_float(EM33_CLASS41_VECTORS + 16 * v, 10.0f + v);
    // Reports each vector as set, so a copy that depends on this answer goes ahead.
    fake_fn(eb::member_pointer_is_set::address, [this] { reg(R_V0) = 1; });
    fake_fn(gs::managed_slots_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0x41u);
      EXPECT_EQ(reg(R_A3), 0u);
      reg(R_V0) = slot;
    });
    fake_fn(gs::managed_slot_set_owner::address, [this] {
      EXPECT_EQ(reg(R_A0), SLOT);
      EXPECT_EQ(reg(R_A1), OBJECT);
      note("owner");
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = player;
    });
    // The frame to test arrives as a float in f12. The field's value is returned as it stands, so
    // a test can try results other than 0 and 1.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      note("reached " + std::to_string(static_cast<int>(guest_regs.f[12])));
      reg(R_V0) = guest_regs.f[12] == 90.0f ? past90 : past134;
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      // Alternates 0x4000 (a quarter turn) and 0x8000 (a half) so that the two draws of one
      // release can be told apart. Two draws per release mean the next release starts on 0x4000
      // again.
      reg(R_V0) = draws++ % 2 == 0 ? 0x4000 : 0x8000;
    });
    fake_fn(gs::managed_object_spawn_effect_a::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x200Cu);
      EXPECT_EQ(reg(R_A1), 0x1111u);
      EXPECT_EQ(reg(R_A2), 0x2222u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 2u);
      EXPECT_EQ(reg(R_T1), OBJECT + MANAGED_OBJECT_POSITION);
      EXPECT_EQ(psp_load_float(reg(R_T2)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_T2) + 4), 0.5f * TURN);   // the second draw
      EXPECT_EQ(psp_load_float(reg(R_T2) + 8), 0.25f * TURN);  // the first draw
      EXPECT_EQ(psp_load_u32(reg(R_T2) + 12), 0u);              // whole vectors are copied
      for (u32 i = 0; i < 12; i += 4) EXPECT_EQ(psp_load_float(reg(R_T3) + i), 1.0f);
      EXPECT_EQ(psp_load_u32(reg(R_T3) + 12), 0u);
      // The eight argument registers are used up, so the three record addresses are read from the
      // guest stack, starting at sp.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), EM33_CLASS41_EFFECT_RECORDS);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 4), EM33_CLASS41_EFFECT_RECORDS + 0x28);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 8), EM33_CLASS41_EFFECT_RECORDS + 0x60);
      note("effect");
      // The release count is still expected to rise after this return value.
      reg(R_V0) = 0xFFFFFFFF;
    });
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), EM33_CLASS41_SCALE_KEYS);
      EXPECT_EQ(reg(R_A2), OBJECT + EM33_CLASS41_OBJECT_SCALE);
      note("scale " + std::to_string(static_cast<int>(guest_regs.f[12])));
    });
    fake_fn(eb::key_lerp_rgba::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), EM33_CLASS41_COLOUR_KEYS);
      EXPECT_EQ(reg(R_A3), OBJECT + EM33_CLASS41_OBJECT_COLOUR);
      note("colour " + std::to_string(reg(R_A2)));
    });
  }
  void note(const std::string& s) { log.push_back(s); }
  void setup() {
    log.clear();
    reg(R_A0) = OBJECT;
    call(em::em33_class41_setup::address);
  }
  void update() {
    log.clear();
    reg(R_A0) = OBJECT;
    call(em::em33_class41_update::address);
  }
  bool drawn() { return (psp_load_u32(OBJECT + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_FLAG_DRAWN) != 0; }
  f32 base() { return psp_load_float(OBJECT + MANAGED_OBJECT_STATE); }
  Log log;
  u32 slot = SLOT, player = PLAYER, past90 = 0, past134 = 0, draws = 0;
};

TEST_F(Em33Class41Test, SetupWithASlot) {
  // The nines show that setup itself clears the three counters.
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, 9);
  psp_store_u16(OBJECT + EM33_CLASS41_OBJECT_COLOUR_KEY, 9);
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_58, 9);
  setup();
  EXPECT_EQ(log, Log{"owner"});
  EXPECT_EQ(psp_load_u32(OBJECT + EM33_CLASS41_OBJECT_EFFECT_MODEL), 0x1111u);
  EXPECT_EQ(psp_load_u32(OBJECT + EM33_CLASS41_OBJECT_EFFECT_DRAW), 0x2222u);
  EXPECT_EQ(psp_load_u32(OBJECT + EM33_CLASS41_OBJECT_MODEL_RECORD), MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(psp_load_u32(OBJECT + EM33_CLASS41_OBJECT_TEXTURE_SET), MANAGER + OBJECT_MANAGER_SET1_DRAWS);
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM33_CLASS41_OBJECT_COLOUR_KEY), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_58), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_SLOTS), SLOT);
  EXPECT_EQ(psp_load_u8(OBJECT + MANAGED_OBJECT_SLOT_COUNT), 1u);
  EXPECT_TRUE(drawn());
  EXPECT_EQ(base(), 11.0f);
}

TEST_F(Em33Class41Test, SetupWithoutASlot) {
  slot = 0;
  // With the low byte full beforehand, the 0xEF expected below shows that bit 0x10 is cleared and
  // the other bits are kept.
  psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0xFF);
  setup();
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_SLOTS), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_FLAGS), 0xEFu);
  EXPECT_EQ(base(), 10.0f);
}

TEST_F(Em33Class41Test, NoPlayerOnlyHides) {
  setup();
  player = 0;
  // Tick 8 is the first release tick, so an update that carried on without a player would log an
  // effect. The counter must also stay at 8.
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, 8);
  update();
  EXPECT_EQ(log, Log{});
  EXPECT_FALSE(drawn());
  EXPECT_EQ(base(), 12.0f);
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), 8u);
}

TEST_F(Em33Class41Test, UpdateFollowsReleasesAndKeys) {
  setup();
  psp_store_float(PLAYER + GAME_ACTOR_POSITION, 5.0f);
  psp_store_float(PLAYER + GAME_ACTOR_GROUND_HEIGHT, 2.5f);
  u32 released = 0;
  for (u32 tick = 0; tick < 50; ++tick) {
    update();
    // True on ticks 8, 15, 22, 29, 36 and 43, which gives the six releases.
    const bool release = tick >= 8 && (tick - 8) % 7 == 0 && tick <= 43;
    Log expect{"reached 90"};
    if (release) expect.push_back("effect");
    released += release;
    expect.push_back("scale " + std::to_string(tick));
    // The colour key runs from 0 to 15 and then loops over 12 to 15: tick 16 gives 12, tick 19
    // gives 15 and tick 20 gives 12 again. The scale key follows the tick with no loop.
    expect.push_back("colour " + std::to_string(tick < 16 ? tick : 12 + (tick - 16) % 4));
    expect.push_back("reached 134");
    EXPECT_EQ(log, expect) << tick;
    EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_58), released);
  }
  EXPECT_EQ(released, 6u);
  EXPECT_TRUE(drawn());
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION), 5.0f);
  EXPECT_EQ(psp_load_float(SLOT + 16), 5.0f);
  // The slot's y is the player's ground height plus 10: 2.5 gives 12.5 here, and 3.0 gives 13.0
  // below.
  EXPECT_EQ(psp_load_float(SLOT + 20), 12.5f);
  // Past frame 90 the object keeps its place; the slot's y still follows the player.
  past90 = 1;
  psp_store_float(PLAYER + GAME_ACTOR_POSITION, 7.0f);
  psp_store_float(PLAYER + GAME_ACTOR_GROUND_HEIGHT, 3.0f);
  update();
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION), 5.0f);
  EXPECT_EQ(psp_load_float(SLOT + 20), 13.0f);
}

// The frame 134 result must be exactly 1 to hide the object, as 2 leaves it drawn. In motion 1040
// that frame is not tested at all, so the tail is empty.
TEST_F(Em33Class41Test, HidesOutOfMotion1039OrAtFrame134) {
  const struct {
    u32 motion, past;
    bool drawn;
    Log tail;
  } cases[] = {{1039, 0, true, {"reached 134"}}, {1039, 1, false, {"reached 134"}}, {1039, 2, true, {"reached 134"}},
               {1040, 0, false, {}}};
  for (const auto& c : cases) {
    // Setup runs again for each case because a hiding case leaves the drawn flag clear and the
    // state on 13. It also puts the tick back to 0, where no release is due.
    setup();
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, c.motion);
    past134 = c.past;
    update();
    EXPECT_EQ(drawn(), c.drawn) << c.motion << " " << c.past;
    EXPECT_EQ(base(), c.drawn ? 11.0f : 13.0f);
    // Skips the three entries shared by the cases at tick 0: reached 90, scale 0 and colour 0.
    EXPECT_EQ(Log(log.begin() + 3, log.end()), c.tail);
  }
}

// Without a slot the update still makes its four logged calls: the frame 90 test, the scale and
// colour lookups and the frame 134 test.
TEST_F(Em33Class41Test, NoSlotSkipsTheSlotWrites) {
  slot = 0;
  setup();
  update();
  EXPECT_EQ(log.size(), 4u);
}

}  // namespace
