#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 GS = 0x08A00000;
constexpr u32 OBJECT = 0x08B30000;
constexpr u32 SOURCE = 0x08B40000;

u32 stored(u32 k) { return GS + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * k; }

class RosterStoreTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    fake_fn(game::game_sub::roster_ranking_update::address, [this] {
      log.push_back({1, reg(R_A0), reg(R_A1), reg(R_A2)});
    });
    fake_fn(game::game_sub::roster_storage_summary_rebuild::address, [this] {
      log.push_back({2, reg(R_A0)});
    });
  }
  std::vector<std::vector<u32>> log;
};

// Three marks, then the record bits and the pairs that a slot's byte past the marks reaches.
static_assert(GAME_STATE_RECORD_BITS == GAME_STATE_RECORD_MARKS + 3 && GAME_STATE_RECORD_PAIRS == GAME_STATE_RECORD_MARKS + 11);

bool no_member(u32 offset) { return offset == 23 || (offset >= 45 && offset <= 47); }

TEST_F(RosterStoreTest, CopiesEveryMemberAndFinishesTheSlot) {
  struct Case {
    u32 slot, status;
  };
  for (const Case c : {Case{0, 8}, Case{2, 8}, Case{3, 4}, Case{12, 4}, Case{0x105, 4}}) {
    SCOPED_TRACE(c.slot);
    log.clear();
    const u32 slot = c.slot & 0xFF;
    for (u32 b = 0; b < ROSTER_RECORD_SIZE; ++b) {
      psp_store_u8(SOURCE + b, 0x40 + b);
      psp_store_u8(stored(slot) + b, 0xEE);
    }
    psp_store_u8(stored(slot) + ROSTER_RECORD_SIZE, 0x5A);  // the next slot is untouched
    // The slot's byte counts from the three marks on, so from slot 3 on it lies on the record
    // bits and then on record pair 0; the byte after slot 12's stays.
    for (u32 k = 0; k <= 13; ++k) psp_store_u8(GS + GAME_STATE_RECORD_MARKS + k, 0x77);
    reg(R_A0) = OBJECT;
    reg(R_A1) = SOURCE;
    reg(R_A2) = c.slot;
    call(lt::roster_record_store_copy::address);
    EXPECT_EQ(reg(R_V0), 1u);
    for (u32 b = 0; b < ROSTER_RECORD_SIZE; ++b) {
      u32 expected = no_member(b) ? 0xEE : 0x40 + b;
      if (b == 0) expected = c.status;
      if (b == 16 || b == 17) expected = 0;
      EXPECT_EQ(psp_load_u8(stored(slot) + b), expected) << b;
      EXPECT_EQ(psp_load_u8(SOURCE + b), 0x40 + b) << b;  // the source is left as it was
    }
    EXPECT_EQ(psp_load_u8(stored(slot) + ROSTER_RECORD_SIZE), 0x5Au);
    for (u32 k = 0; k <= 13; ++k) EXPECT_EQ(psp_load_u8(GS + GAME_STATE_RECORD_MARKS + k), k == slot ? 0u : 0x77u) << k;
    EXPECT_EQ(psp_load_u16(GS + GAME_STATE_RECORD_BITS), slot == 3 ? 0x7700u : 0x7777u);
    EXPECT_EQ(psp_load_u8(GS + GAME_STATE_RECORD_PAIRS + 1), slot == 12 ? 0u : 0x77u);
    EXPECT_EQ(log, (std::vector<std::vector<u32>>{{1, OBJECT, SOURCE, slot}, {2, OBJECT}}));
  }
}

TEST_F(RosterStoreTest, ASlotOutsideTheStorageStoresNothing) {
  for (const u32 slot : {13u, 0xFFu}) {
    SCOPED_TRACE(slot);
    for (u32 b = 0; b < ROSTER_RECORD_SIZE; ++b) psp_store_u8(SOURCE + b, 0x40 + b);
    for (u32 b = 0; b < 14 * ROSTER_RECORD_SIZE; ++b) psp_store_u8(stored(0) + b, 0);
    reg(R_A1) = SOURCE;
    reg(R_A2) = slot;
    reg(R_V0) = 0x55;  // the answer is written, not left over
    call(lt::roster_record_store_copy::address);
    EXPECT_EQ(reg(R_V0), 0u);
    for (u32 b = 0; b < 14 * ROSTER_RECORD_SIZE; ++b) ASSERT_EQ(psp_load_u8(stored(0) + b), 0u) << b;
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
