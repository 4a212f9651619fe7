// The fixture of the sprite-pieces (class 0x10) tests: an object and its owner with one joint
// in guest memory, the random stream, the curves and the sounds faked and recorded.
#pragma once

#include <deque>
#include <vector>

#include "game/eboot/call_rows_test_fixture.h"
#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

class Class10Test : public ManagedObjectsTest {
 protected:
  static constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, JOINTS = 0x08D20000, SLOTS = 0x08D40000,
                       WORK_AREA = 0x08D30000, GAME_STATE = 0x08D50000, CAMERA = 0x08D70000, GE_LIST = 0x08D80000,
                       SOUND_MANAGER = 0x08D90000, RENDER_SYSTEM = 0x08D60000;
  // Elements are 80 bytes apart and start 96 bytes into the object.
  static u32 element(u32 k) { return OBJECT + 96 + 80 * k; }
  static u32 slot(u32 k) { return SLOTS + 48 * k; }
  // The address of a joint's matrix, 208 bytes into its 592-byte record.
  static u32 joint(u32 j) { return JOINTS + 592 * j + 208; }

  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    // Ones on the diagonal of the camera's three axes, 20 bytes apart: one 16-byte row plus one
    // float.
    for (u32 r = 0; r < 3; ++r) psp_store_float(CAMERA + 3200 + 16 * r + 4 * r, 1.0f);
    psp_store_u32(OWNER + 400, JOINTS);
    psp_store_u32(OBJECT + 32, 0x10000042);
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ++draws;
      // An empty queue yields 0 but the draw is still counted, so a test can detect unexpected
      // draws.
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(game::game_sub::managed_slot_set_owner::address, [] {
      psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]);
    });
    sounds.bind(call_log, game::eboot::sound_effect_request_at::address, [](const guest_call& c) {
      return Sound{c.arg(2), c.arg(6)};
    });
    // Checks the arguments that are the same for every sound. The id and position vary and are
    // left to the tests.
    fake_logged(game::eboot::sound_effect_request_at::address, "sound_effect_request_at", [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 96u);
      EXPECT_EQ(reg(R_T1), 0x10u);
      EXPECT_EQ(reg(R_T3), 1u);
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u32(reg(R_SP) + 4 * k), 0u);
    });
    fake_fn(game::game_sub::vec_scale_by_0_3::address, [] {
      // Scales the three floats at a1 in place.
      for (u32 k = 0; k < 3; ++k) psp_store_float(guest_regs.r[R_A1] + 4 * k, psp_load_float(guest_regs.r[R_A1] + 4 * k) * 0.3f);
    });
  }
  // Joint J of the owner: axes scaled by 2 (x), 1 (y), 4 (z), origin (100, 200, 300).
  static void put_joint(u32 j) {
    const u32 m = joint(j);
    // Clears all sixteen floats first, so the axes stay perpendicular and nothing remains from an
    // earlier joint.
    for (u32 k = 0; k < 16; ++k) psp_store_float(m + 4 * k, 0.0f);
    psp_store_float(m, 2.0f);
    psp_store_float(m + 20, 1.0f);
    psp_store_float(m + 40, 4.0f);
    psp_store_float(m + 48, 100.0f);
    psp_store_float(m + 52, 200.0f);
    psp_store_float(m + 56, 300.0f);
    psp_store_float(m + 60, 1.0f);
  }
  // Writes the entries as consecutive words from the start of the table.
  static void put_cases(u32 table, std::initializer_list<u32> cases) {
    u32 k = 0;
    for (u32 c : cases) psp_store_u32(table + 4 * k++, c);
  }

  struct Sound {
    u32 id, position;
  };
  std::deque<u32> randoms;
  callee_rows<Sound> sounds;  // a2 and t2 of each sound request, in the one call log
  u32 draws = 0;
};
