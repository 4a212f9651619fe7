// The fixture of the sprite-cluster (class 0x0f) tests: an object with its elements and slots
// in guest memory, the random stream, the curve lookups and the draws faked and recorded.
#pragma once

#include <deque>
#include <vector>

#include "game/eboot/call_rows_test_fixture.h"
#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

class Class0FTest : public ManagedObjectsTest {
 protected:
  static constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, SLOTS = 0x08D40000, WORK_AREA = 0x08D30000,
                       GAME_STATE = 0x08D50000, CAMERA = 0x08D70000, GE_LIST = 0x08D80000, SOUND_MANAGER = 0x08D90000,
                       RENDER_SYSTEM = 0x08D60000;
  static u32 element(u32 i) { return OBJECT + 96 + 64 * i; }
  static u32 slot(u32 i) { return SLOTS + 48 * i; }

  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    // The camera's axes: x, y and z unit rows.
    for (u32 r = 0; r < 3; ++r) psp_store_float(CAMERA + 3200 + 16 * r + 4 * r, 1.0f);
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ++draws;
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(game::game_sub::managed_slot_set_owner::address, [] {
      psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]);
    });
    sounds.bind(call_log, game::eboot::sound_effect_request_at::address, [](const guest_call& c) {
      return Sound{c.arg(2), c.arg(7)};
    });
    fake_logged(game::eboot::sound_effect_request_at::address, "sound_effect_request_at", [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 96u);
      EXPECT_EQ(reg(R_T1), 0x0Fu);
      EXPECT_EQ(reg(R_T2), OBJECT + 16);
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u32(reg(R_SP) + 4 * k), 0u);
    });
    psp_store_u32(OBJECT + 32, 0x0F000123);
  }
  // A case table of COUNT words: kind k names case CASES[k] (the case's rank).
  static void put_cases(u32 table, std::initializer_list<u32> cases) {
    u32 k = 0;
    for (u32 c : cases) psp_store_u32(table + 4 * k++, 0x09C70000 + 0x40 * c);
  }
  static void put_table16(u32 table, u32 k, u32 value) { psp_store_u16(table + 2 * k, value); }

  struct Sound {
    u32 id, t3;
  };
  std::deque<u32> randoms;
  callee_rows<Sound> sounds;  // a2 and t3 of each sound request, in the one call log
  u32 draws = 0;
};
