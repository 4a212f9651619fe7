// The fixture of the class-0x19 tests: a group with its owner and joint, the per-kind tables
// for one kind, the random draws and the joint faked.
#pragma once

#include <deque>
#include <vector>

#include "game/eboot/call_rows_test_fixture.h"
#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

class Class19Test : public ManagedObjectsTest {
 protected:
  static constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, JOINT = 0x08D20000, SLOTS = 0x08D40000,
                       WORK_AREA = 0x08D30000, GAME_STATE = 0x08D50000, CAMERA = 0x08D51000;

  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBBE4, CAMERA);
    for (u32 r = 0x09CF33E8; r <= 0x09CF3438; r += 16) put_handler(r, r & 0xFFFF);
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ++draws;
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    joints.bind(call_log, game::eboot::actor_joint_plus208::address, 1);
    fake_logged(game::eboot::actor_joint_plus208::address, "actor_joint_plus208", [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = JOINT;
    });
    // The joint: axes x, y, z swapped to y, z, x at (100, 200, 300).
    const f32 m[16] = {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 100, 200, 300, 1};
    for (u32 k = 0; k < 16; ++k) psp_store_float(JOINT + 4 * k, m[k]);
    // The camera's axes: the world's.
    const f32 c[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    for (u32 k = 0; k < 12; ++k) psp_store_float(CAMERA + 3200 + 4 * k, c[k]);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_float(OBJECT + 60, 2.0f);
  }
  // Kind k's tables: count, lifetime, first curve, curves per element, active time, list.
  static void put_kind(u32 k, u16 count, u16 lifetime, u16 first = 0, u16 per = 0, u16 active = 100, u32 list = 0) {
    psp_store_u16(0x09CF3348 + 2 * k, count);
    psp_store_u16(0x09CF3360 + 2 * k, lifetime);
    psp_store_u16(0x09CF3378 + 2 * k, first);
    psp_store_u16(0x09CF3390 + 2 * k, per);
    psp_store_u16(0x09CF33A8 + 2 * k, active);
    psp_store_u32(0x09CF33C0 + 4 * k, list);
  }
  static u32 element(u32 i) { return OBJECT + 96 + 80 * i; }
  static u32 slot(u32 i) { return SLOTS + 48 * i; }
  static f32 f(u32 a) { return psp_load_float(a); }
  static s16 h(u32 a) { return static_cast<s16>(psp_load_u16(a)); }

  std::deque<u32> randoms;
  callee_arg_list joints;  // a1 of each joint asked for, in the one call log
  u32 draws = 0;
};
