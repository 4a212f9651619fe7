// The fixture of the lobby's area prop tests: the area-record leaf fixture with the lobby task's
// module registered, a record filled with a recognisable pattern and scripted random draws.
#pragma once

#include <gtest/gtest.h>

#include <deque>

#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "kit_gen/lobby_task.h"
#include "game_records/lobby_task/globals.h"

// A derived test fills rolls before it runs guest code; the faked generator hands the draws out in
// order, so both their number and their order are checked.
class AreaPropTest : public AreaLeafTest {
 protected:
  static constexpr u32 RECORD = 0x08D00000;
  static constexpr u32 PLACE = 0x08D10000;
  static constexpr u32 WORK_AREA = 0x08D20000;
  static constexpr u32 MODEL = 0x08D60000;
  static constexpr u32 MODEL_SET = 0x08D70000;

  void SetUp() override {
    AreaLeafTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    // Each word holds 0x77770000 plus its own offset, so a word the code leaves alone can be
    // recognised: offset 0x40 reads 0x77770040. The pointers are set after the fill so that it
    // cannot overwrite them.
    for (u32 a = RECORD; a < RECORD + 0x600; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PLACE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      // ASSERT_FALSE returns from the lambda on failure, so front() is not reached on an empty
      // queue.
      ASSERT_FALSE(rolls.empty()) << "an unexpected random draw";
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
  }
  void TearDown() override {
    EXPECT_TRUE(rolls.empty()) << rolls.size() << " random draws not taken";
    AreaLeafTest::TearDown();
  }
  static f32 fl(u32 offset) { return psp_load_float(RECORD + offset); }
  static void set(u32 offset, f32 v) { psp_store_float(RECORD + offset, v); }
  static u32 byte(u32 offset) { return psp_load_u8(RECORD + offset); }
  static u32 half(u32 offset) { return psp_load_u16(RECORD + offset); }
  static u32 word(u32 offset) { return psp_load_u32(RECORD + offset); }
  // Takes full guest addresses, unlike the accessors above, which take offsets into RECORD.
  static void copy_handler(u32 to, u32 from) {
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
  }
  static bool same_handler(u32 a, u32 b) {
    for (u32 i = 0; i < 12; i += 4)
      if (psp_load_u32(a + i) != psp_load_u32(b + i)) return false;
    return true;
  }

  std::deque<u32> rolls;
};
