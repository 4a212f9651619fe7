// Test support for the attack code: the task-object list, the roster of actor slots and the
// player characters behind their guest words, task objects with hit-volume lists, and fakes of
// the game task's and the main executable's look-ups they use.
#pragma once

#include <array>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"

namespace attack_test {

class AttackWorld : public GuestTest {
 protected:
  static constexpr u32 TASK_MANAGER = 0x08D30000, SLOT_TABLE = 0x08D34000, PLAYER_MANAGER = 0x08D38000;
  static constexpr u32 OBJECTS = 0x08D40000, OBJECT_SIZE = 0x400;  // task objects, 1 KiB apart
  static constexpr u32 ACTORS = 0x08D80000, ACTOR_SIZE = 0x1000;    // targets, 4 KiB apart
  static constexpr u32 VOLUMES = 0x08DC0000;                         // hit-volume lists
  static constexpr u32 GAME_STATE = 0x08DE0000;
  static constexpr u32 AREA = 7;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    psp_store_u32(0x09C18FD0, TASK_MANAGER);
    psp_store_u32(0x09C121B0, SLOT_TABLE);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u16(GAME_STATE + 0x6AF0E, AREA);
    fake_fn(game::eboot::player_table_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER_MANAGER);
      kit::reg(R_V0) = kit::reg(R_A1) < 4 ? players[kit::reg(R_A1)] : 0;
    });
    fake_fn(game::game_task::task_object_test_flags192::address,
            [] { kit::reg(R_V0) = psp_load_u16(kit::reg(R_A0) + 192) & kit::reg(R_A1); });
  }

  // Task object i: in the test's area, state 0, no owner, no serial, empty volume lists.
  static u32 object(u32 i) { return OBJECTS + OBJECT_SIZE * i; }
  u32 make_object(u32 i) {
    const u32 o = object(i);
    psp_store_u8(o + 14, 255);
    psp_store_u16(o + 24, AREA);
    psp_store_u16(o + 26, 0xFFFF);
    return o;
  }
  // Links these objects, in order, as the task-object list.
  static void link(const std::vector<u32>& list) {
    psp_store_u32(TASK_MANAGER + 0x502C, list.empty() ? 0 : list[0]);
    for (size_t k = 0; k < list.size(); ++k) psp_store_u32(list[k] + 4, k + 1 < list.size() ? list[k + 1] : 0);
  }
  // Target i (an actor or a player character) in the test's area.
  static u32 target(u32 i) { return ACTORS + ACTOR_SIZE * i; }
  u32 make_target(u32 i, u32 category) {
    const u32 t = target(i);
    psp_store_u8(t + 489, category);
    psp_store_u16(t + 666, AREA);
    psp_store_u16(t + 740, 100);
    return t;
  }
  static void set_slot(u32 slot, u32 actor) { psp_store_u32(SLOT_TABLE + 0x1220 + 4 * slot, actor); }

  // A hit-volume record at `at`: type, shape (0 sphere, 1 capsule), radius, two points.
  static void volume(u32 at, u32 type, u32 shape = 0, f32 radius = 0, std::array<f32, 6> p = {}) {
    psp_store_u16(at, type);
    psp_store_u16(at + 2, shape);
    psp_store_float(at + 12, radius);
    for (u32 k = 0; k < 6; ++k) psp_store_float(at + 16 + 4 * k, p[k]);
  }
  static void end_volumes(u32 at) { psp_store_u16(at, 0xFFFF); }
  static void put_point(u32 at, f32 x, f32 y, f32 z, f32 w = 1.0f) {
    psp_store_float(at, x);
    psp_store_float(at + 4, y);
    psp_store_float(at + 8, z);
    psp_store_float(at + 12, w);
  }

  u32 players[4] = {};
};

}  // namespace attack_test
