// The fixture of the family-4 residents' tests: the resident actors' fixture (an actor whose
// change-action slot logs "change set number mode", actor_set_motion logging "motion a1 a2 a3")
// with a family-4 kind, its virtual slots +72, +84, +220 and +244 as logging fakes, and the area
// number's remap entry.
#pragma once
#include "game_records/eboot/globals.h"

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

class Family4Test : public ResidentTest {
 protected:
  static constexpr u32 AREA_MOVED = 0x08C7D100;     // virtual slot +72
  static constexpr u32 CONTROL_QUERY = 0x08C7D200;  // virtual slot +84
  static constexpr u32 STATE_TEST = 0x08C7D300;     // virtual slot +220
  static constexpr u32 OPERATION = 0x08C7D400;      // virtual slot +244
  static constexpr u32 MAP_INDEX = 7;  // the GameState's map index the tests use

  u32 control_answer = 0;
  u32 state_answer = 0;

  void SetUp() override {
    ResidentTest::SetUp();
    psp_store_u32(VT + 72, AREA_MOVED);
    psp_store_u32(VT + 84, CONTROL_QUERY);
    psp_store_u32(VT + 220, STATE_TEST);
    psp_store_u32(VT + 244, OPERATION);
    fake_fn(AREA_MOVED, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("area_moved");
    });
    fake_fn(CONTROL_QUERY, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("control_query");
      reg(R_V0) = control_answer;
    });
    fake_fn(STATE_TEST, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("state_test " + str(reg(R_A1)));
      reg(R_V0) = state_answer;
    });
    fake_fn(OPERATION, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("operation");
    });
    kind(51);
    area(1);
  }

 public:
  void kind(u32 k) { put8(488, k); }
  // The area number the family steers by: the map index's remap entry.
  void area(u32 a) {
    psp_store_u8(STATE + 0x6AF10, MAP_INDEX);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * MAP_INDEX, a);
  }
  void actor_call(u32 address, u32 a1 = 0, u32 a2 = 0) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    run(address);
  }
};
