// Levels A and B: the difference test, the record stores (with the report countdown) and loads
// (with the GameState's copy of level B) at each of their entries, and the empty method.
#include "game/em58/monster/em58_handler_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em58;
using namespace em58_test;

constexpr u32 RECORD = 0x08C40000;
constexpr u32 GAME_STATE = 0x08C80000;

class LevelRecordsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
};

TEST_F(LevelRecordsTest, LevelADiffers) {
  psp_store_u8(MONSTER + EM58_MONSTER_STATE, 3);
  for (auto [a1, v0] : {std::pair<u32, u32>{3, 0}, {0x103, 0}, {4, 1}, {0, 1}}) {
    run(em::em58_level_a_differs::address, a1);
    EXPECT_EQ(reg(R_V0), v0) << a1;
  }
}

TEST_F(LevelRecordsTest, StoresAtEveryEntry) {
  for (u32 f : {u32{em::psp_func_09D21970::address}, u32{em::psp_func_09D21990::address},
                u32{em::em58_record_store::address}, u32{em::psp_func_09D219D0::address}}) {
    SCOPED_TRACE(f);
    psp_store_u8(MONSTER + EM58_MONSTER_STATE, 200);
    psp_store_u8(MONSTER + EM58_MONSTER_EVENT_TALLY, 0xFE);
    psp_store_u16(MONSTER + EM58_MONSTER_SYNC_COUNTDOWN, 3);
    psp_store_u32(RECORD + 28, 0);
    run(f, RECORD);
    EXPECT_EQ(psp_load_u8(RECORD + 31), 200u);
    EXPECT_EQ(psp_load_u8(RECORD + 30), 0xFEu);
    EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_SYNC_COUNTDOWN), 150u);
  }
}

TEST_F(LevelRecordsTest, LoadsAtEveryEntry) {
  for (u32 f : {u32{em::em58_record_load::address}, u32{em::psp_func_09D21A10::address},
                u32{em::psp_func_09D21A30::address}}) {
    SCOPED_TRACE(f);
    psp_store_u8(RECORD + 31, 9);
    psp_store_u8(RECORD + 30, 7);
    psp_store_u8(GAME_STATE + GAME_STATE_BYTE_911, 0);
    run(f, RECORD);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_STATE), 9u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_EVENT_TALLY), 7u);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_BYTE_911), 7u);
    psp_store_u8(MONSTER + EM58_MONSTER_STATE, 0);
  }
  reg(R_V0) = 5;
  run(em::em58_empty_method::address);
  EXPECT_EQ(reg(R_V0), 5u);
}

}  // namespace
