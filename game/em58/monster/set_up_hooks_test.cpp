// Set-up hooks: start values of both variants and the area start position, the per-kind set-up
// with and without a linked world object, and the riding managed objects.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
namespace eb = game::eboot;
namespace gt = game::game_task;
namespace gs = game::game_sub;

constexpr u32 MONSTER = 0x08C00000;
// game_sub data: a start position per area number, 16 bytes each (not in a record table yet).
constexpr u32 GAME_STATE = 0x08D00000;
constexpr u32 AREA_MANAGER = 0x08C40000;
constexpr u32 PLAY = 0x08C50000;

// Runs the real hooks against fakes for the functions they call. Logged fakes record their
// address, so logged_fns() gives the call order, while plain fakes such as the one for the hit
// points leave no entry.
class SetUpHooksTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(em::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    // Area 3 at 16 bytes per entry gives the offset 48 used for the start position below.
    psp_store_u16(AREA_MANAGER + AREA_MANAGER_AREA_NUMBER, 3);
    for (u32 i = 0; i < 3; ++i) {
      // The three sources hold different numbers, 10 to 12 for the area, 70 to 72 for kind 72 and
      // -1 for the old position, so a result shows where it came from.
      psp_store_float(START_PLACEMENTS + 48 + 4 * i, 10.0f + static_cast<f32>(i));
      psp_store_float(EM58_KIND72_POSITION + 4 * i, 70.0f + static_cast<f32>(i));
      psp_store_float(MONSTER + GAME_ACTOR_POSITION + 4 * i, -1.0f);
    }
    // World-object calls take the play state in a0, the others take the monster, so one check
    // serves both sorts by comparing the address.
    auto log = [this](u32 a) {
      fake_logged(a, "", [a, this] {
        EXPECT_EQ(guest_regs.r[R_A0], a == eb::world_object_set_id::address ||
                                              a == eb::world_object_set_position::address
                                          ? PLAY
                                          : MONSTER);
      });
    };
    for (u32 a : std::initializer_list<u32>{em::em58_world_object_create::address,
                                            gt::actor_kind_setup_virtual_calls::address,
                                            eb::world_object_set_id::address})
      log(a);
    // The count has to be stored by the time of this call, because the real function makes no
    // object for a count of zero or less.
    fake_logged(em::em58_world_object_create::address, "", [this] {
      EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_LINKED_COUNT), 99u);
    });
    // The answer has a bit above 16, so the expected 0x123 proves that the hit points are cut to a
    // halfword.
    fake_fn(gt::kind_value_scaled::address, [] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      guest_regs.r[R_V0] = 0x10123;
    });
    // Besides the arguments this checks an order: the action end flag must already be 1 when the
    // motion is set.
    fake_logged(gt::actor_set_motion_from_kind_table::address, "", [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
    });
    fake_logged(gt::actor_change_action_seeded::address, "", [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 2u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
    });
  }
  void run(u32 address) {
    reg(R_A0) = MONSTER;
    call(address);
  }
  f32 pos(u32 i) { return psp_load_float(MONSTER + GAME_ACTOR_POSITION + 4 * i); }
  u8 byte(u32 off) { return psp_load_u8(MONSTER + off); }
};

// These values are the same for the ordinary kind and kind 72, so both init tests end with this
// check.
void expect_common_start() {
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 0x123u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX), 0x123u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_REACTION_STATE), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_STATE), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_COUNTDOWN), 15u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_FORM_INDEX), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_FORM_HOLD), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(MONSTER + EM58_MONSTER_FORM_SCALE + 4 * i), 1.0f);
  EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_SYNC_COUNTDOWN), 150u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
}

// 0x55 differs from each expected start value (0, 2 and 15), so a store that is left out cannot
// pass on memory that happened to be right.
void dirty_common() {
  for (u32 off : {EM58_MONSTER_REACTION_STATE, EM58_MONSTER_STATE, EM58_MONSTER_COUNTDOWN,
                  EM58_MONSTER_FORM_INDEX, EM58_MONSTER_FORM_HOLD, GAME_ACTOR_GROUND})
    psp_store_u8(MONSTER + off, 0x55);
}

TEST_F(SetUpHooksTest, InitOrdinaryKindAtAreaStart) {
  dirty_common();
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 58);
  // The 9 here and in the flag byte must both become 0, which shows that the ordinary kind writes
  // them and does not merely leave them alone.
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 9);
  psp_store_u8(MONSTER + EM58_MONSTER_FLAG_BYTE, 9);
  run(em::em58_init::address);
  EXPECT_EQ(pos(0), 10.0f);
  EXPECT_EQ(pos(1), 11.0f);
  EXPECT_EQ(pos(2), 12.0f);
  EXPECT_EQ(byte(GAME_ACTOR_STATUS), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_HELD_PLAYERS), 15u);
  EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(byte(EM58_MONSTER_FLAG_BYTE), 0u);
  EXPECT_EQ(byte(EM58_MONSTER_LINKED_COUNT), 99u);
  // The world object is made before the motion is set, and the action change comes last.
  EXPECT_EQ(logged_fns(), (std::vector<u32>{em::em58_world_object_create::address,
                                     gt::actor_set_motion_from_kind_table::address,
                                     gt::actor_change_action_seeded::address}));
  expect_common_start();
}

// The position must stay at the -1 from SetUp, which proves that the area table is not used at
// all.
TEST_F(SetUpHooksTest, InitKeepsPositionWhilePlayDataIsInPlace) {
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 1);
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 58);
  run(em::em58_init::address);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(pos(i), -1.0f);
}

TEST_F(SetUpHooksTest, InitKind72AtItsFixedPoint) {
  // With 0 the area start is written first and then replaced; with 1 it is skipped. The fixed
  // point has to win both times.
  for (u16 play_data : {0, 1}) {
    SCOPED_TRACE(play_data);
    dirty_common();
    // Without this the second round would compare against the calls of both rounds.
    call_log.clear();
    psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, play_data);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 72);
    // Kind 72 does not write this byte, so the 9 must survive, whereas the ordinary kind stores 15
    // there.
    psp_store_u8(MONSTER + GAME_ACTOR_HELD_PLAYERS, 9);
    run(em::em58_init::address);
    EXPECT_EQ(pos(0), 70.0f);
    EXPECT_EQ(pos(1), 71.0f);
    EXPECT_EQ(pos(2), 72.0f);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(byte(GAME_ACTOR_STATUS), 1u);
    EXPECT_EQ(byte(GAME_ACTOR_HELD_PLAYERS), 9u);
    EXPECT_EQ(byte(EM58_MONSTER_LINKED_COUNT), 0xFFu);
    EXPECT_EQ(byte(EM58_MONSTER_LINKED_SLOT), 0xFFu);
    EXPECT_EQ(byte(EM58_MONSTER_FLAG_BYTE), 1u);
    // The create call is absent from the list, in line with the 0xFF in count and slot.
    EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_set_motion_from_kind_table::address,
                                       gt::actor_change_action_seeded::address}));
    expect_common_start();
  }
}

TEST_F(SetUpHooksTest, KindSetupRefreshesLinkedObject) {
  fake_logged(eb::world_object_set_id::address, "", [this] {
    EXPECT_EQ(guest_regs.r[R_A0], PLAY);
    EXPECT_EQ(guest_regs.r[R_A1], 4u);
    // The area has its top bit set on purpose: a sign-extended load would arrive as 0xFFFF8123.
    EXPECT_EQ(guest_regs.r[R_A2], 0x8123u);
  });
  // Holds the stack address that the hook passes for the point, so the later fake can demand the
  // very same one.
  u32 point = 0;
  fake_logged(em::em58_joint2_offset_point::address, "", [&point, this] {
    EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
    point = guest_regs.r[R_A1];
    // The 33 marks the point. Finding it again in the position call shows that the hook passes on
    // what the joint function wrote, without clearing or replacing it.
    psp_store_float(point + 4, 33.0f);
  });
  fake_logged(eb::world_object_set_position::address, "", [&point, this] {
    EXPECT_EQ(guest_regs.r[R_A0], PLAY);
    EXPECT_EQ(guest_regs.r[R_A1], 4u);
    EXPECT_EQ(guest_regs.r[R_A2], point);
    EXPECT_EQ(psp_load_float(guest_regs.r[R_A2] + 4), 33.0f);
  });
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0x8123);
  psp_store_u8(MONSTER + EM58_MONSTER_LINKED_SLOT, 4);
  psp_store_u8(MONSTER + EM58_MONSTER_STATE, 3);
  run(em::em58_kind_setup::address);
  EXPECT_EQ(byte(EM58_MONSTER_STATE), 0u);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_kind_setup_virtual_calls::address,
                                     eb::world_object_set_id::address,
                                     em::em58_joint2_offset_point::address,
                                     eb::world_object_set_position::address}));
}

// A slot of 0xFF leaves only the shared set-up call, but the state must still drop from 3 to 0.
TEST_F(SetUpHooksTest, KindSetupWithoutLinkedObject) {
  psp_store_u8(MONSTER + EM58_MONSTER_LINKED_SLOT, 0xFF);
  psp_store_u8(MONSTER + EM58_MONSTER_STATE, 3);
  run(em::em58_kind_setup::address);
  EXPECT_EQ(byte(EM58_MONSTER_STATE), 0u);
  EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_kind_setup_virtual_calls::address});
}

TEST_F(SetUpHooksTest, AttachedObjects) {
  // Each entry packs the spawned class and its argument: 0x103 is class 01 with 3, and 0x705 is
  // class 07 with 5.
  std::vector<u32> spawned;
  fake_fn(gs::spawn_class01_on_entity::address, [&spawned] {
    EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
    spawned.push_back(0x100 | guest_regs.r[R_A1]);
  });
  fake_fn(gs::spawn_class07_on_actor::address, [&spawned] {
    EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
    spawned.push_back(0x700 | guest_regs.r[R_A1]);
  });
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 58);
  run(em::em58_spawn_attached_objects::address);
  EXPECT_EQ(spawned, std::vector<u32>{0x103});
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 72);
  run(em::em58_spawn_attached_objects::address);
  // The list is not cleared between the runs: the first 0x103 belongs to kind 58, the other two
  // entries to kind 72.
  EXPECT_EQ(spawned, (std::vector<u32>{0x103, 0x103, 0x705}));
}

}  // namespace
