// The edit task's reset of a new character.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/save_op_state.h"
#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace et = game::edit_task;

// CARRY comes last because the money test writes 0x69250 bytes into it, far past the 0x10000
// spacing of the other blocks.
constexpr u32 TASK = 0x08E00000, STATE = 0x08800000, WORK = 0x08E10000, JOB = 0x08E20000, ITEMS = 0x08E30000;
constexpr u32 IMPORT = 0x08E40000, CARRY = 0x08E50000;
// Offsets added to SAVE are counted from the start of the character part, those added to STATE
// from the start of the whole game state.
constexpr u32 SAVE = STATE + GAME_STATE_CHARACTER;

// Tags that open each log entry; the logged arguments follow in register order.
enum Id : u32 { ADD = 1, EQUIP, REFRESH, INIT, CLEAR, RANDOM, FLAG, SEED, BIT_TEST, BIT_SET, CARRY_LIST, SELL };
using Log = std::vector<std::vector<u32>>;

// Runs the real reset routine against fakes of the functions it calls. Most fakes only log their
// arguments, so a test can compare the exact order of calls; those whose effect the routine or a
// check depends on also write memory or return a value.
class EditCharacterResetTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::edit_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, JOB);
    psp_store_u32(JOB + SAVE_OP_STATE_IMPORT_BLOCK, IMPORT);
    psp_store_u32(JOB + SAVE_OP_STATE_CARRY_BLOCK, CARRY);
    psp_store_u32(ITEM_STORAGE_PTR, ITEMS);
    psp_store_u32(EDIT_COLOUR_PRESETS, 0x44332211);
    // Really fills memory, since the tests read the cleared bytes back. Its calls go to their own
    // list to keep the main log to the game functions.
    fake_fn(eb::memset::address, [this] {
      memsets.push_back({reg(R_A0), reg(R_A1), reg(R_A2)});
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_fn(eb::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    // Returns 0, 1, 2 and so on as the slot; the routine hands the first result to
    // equip_slot_assign, which is why the fresh log expects EQUIP with 0.
    fake_fn(eb::equip_box_add::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back({ADD, reg(R_A1), reg(R_A2)});
      reg(R_V0) = next_slot++;
    });
    act(eb::equip_slot_assign::address, EQUIP, 2);
    act(eb::equipped_copies_rebuild::address, REFRESH, 1);
    act(eb::save_records_699b8_init::address, INIT, 1);
    act(eb::save_random_tables_init::address, CLEAR, 1);
    // Numbers the draws from 0x1000 so that a test can tell which draw ended up in which field.
    fake_fn(eb::random16::address, [this] {
      log.push_back({RANDOM, reg(R_A0), reg(R_A1)});
      reg(R_V0) = 0x1000 + random_calls++;
    });
    act(eb::progress_flag_set::address, FLAG, 2);
    act(eb::random_state_restore::address, SEED, 1);
    // Bit 0x33D always reads as clear, so the path that skips the set call is covered along with
    // the one that makes it.
    fake_fn(eb::item_flag_bit_test::address, [this] {
      log.push_back({BIT_TEST, reg(R_A0), reg(R_A1)});
      reg(R_V0) = reg(R_A1) == 0x33E ? bit_b : 0;
    });
    act(eb::item_flag_set::address, BIT_SET, 2);
    act(et::edit_carry_item_list::address, CARRY_LIST, 3);
    // Adds the proceeds to the balance, as the routine reads the balance only after this call and
    // divides the sum.
    fake_fn(et::edit_carry_equipment_sell::address, [this] {
      log.push_back({SELL, reg(R_A0), reg(R_A1), reg(R_A2)});
      psp_store_u32(STATE + GAME_STATE_BALANCE, psp_load_u32(STATE + GAME_STATE_BALANCE) + sold);
    });
  }
  // Logs the id and the first args argument registers, at most four, and leaves the return
  // register alone. The captures are by value because the fake runs after act has returned.
  void act(u32 address, u32 id, u32 args) {
    fake_fn(address, [this, id, args] {
      static constexpr int ARGS[] = {R_A0, R_A1, R_A2, R_A3};
      std::vector<u32> e = {id};
      for (u32 r = 0; r < args; ++r) e.push_back(reg(ARGS[r]));
      log.push_back(e);
    });
  }
  // Mode 0 gives a fresh character whatever the variant; mode 1 takes the import block with a
  // nonzero variant and the carried block with variant 0. Only the log is cleared here, so memsets
  // and the counters run on across calls.
  void reset(u32 mode, u32 variant) {
    psp_store_u8(TASK + EDIT_TASK_IMPORT_MODE, mode);
    psp_store_u8(TASK + EDIT_TASK_IMPORT_VARIANT, variant);
    log.clear();
    reg(R_A0) = TASK;
    call(et::edit_character_reset::address);
  }
  Log log, memsets;
  u32 next_slot = 0, random_calls = 0, bit_b = 0, sold = 0;
};

// Written out again rather than shared with the routine, so a change to its table fails here.
const u32 KINDS[12] = {5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 1};
const u32 IDS[12] = {178, 28, 48, 512, 522, 246, 99, 581, 1, 70, 116, 252};

TEST_F(EditCharacterResetTest, FreshCharacterDefaults) {
  for (u32 i = 0; i < 18; ++i) {
    psp_store_u8(TASK + EDIT_TASK_NAME_INPUT + i, 0x41);
    psp_store_u8(TASK + EDIT_TASK_NAME + i, 0x42);
  }
  // A nonzero fill, so that a zero found later must have been written by the reset.
  for (u32 i = 0; i < 0x6A938; i += 4) psp_store_u32(SAVE + i, 0xA5A5A5A5);
  // Guard bytes on both sides of the five that must be cleared, to catch a loop running one too
  // far.
  psp_store_u8(STATE + 0xA8, 0x77);
  for (u32 i = 0xA9; i <= 0xAD; ++i) psp_store_u8(STATE + i, 0x66);
  psp_store_u8(STATE + 0xAE, 0x55);
  // The nonzero variant shows that it has no effect while the mode is 0.
  reset(0, 1);
  for (u32 i = 0; i < 18; ++i) {
    EXPECT_EQ(psp_load_u8(TASK + EDIT_TASK_NAME_INPUT + i), 0u);
    EXPECT_EQ(psp_load_u8(TASK + EDIT_TASK_NAME + i), 0u);
  }
  EXPECT_EQ(psp_load_u32(SAVE + 0x1C), 0x44332211u);
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ(psp_load_u8(SAVE + 0x6A79E + 4 * k), 0u);
    for (u32 b = 1; b < 4; ++b) EXPECT_EQ(psp_load_u8(SAVE + 0x6A79E + 4 * k + b), 0xFFu);
  }
  EXPECT_EQ(psp_load_u8(SAVE + 0x6948F), 0xFFu);
  // Each 32-byte set holds six halfwords (bytes 0 to 11), then five 4-byte cells (bytes 12 to 31).
  for (u32 j = 0; j < 20; ++j) {
    const u32 rec = SAVE + 0x4334 + 32 * j;
    for (u32 e = 0; e < 6; ++e) EXPECT_EQ(psp_load_u16(rec + 2 * e), 0xFFFFu) << j;
    for (u32 e = 0; e < 5; ++e) {
      EXPECT_EQ(psp_load_u8(rec + 12 + 4 * e), 0u);
      for (u32 b = 1; b < 4; ++b) EXPECT_EQ(psp_load_u8(rec + 12 + 4 * e + b), 0xFFu);
    }
  }
  EXPECT_EQ(psp_load_u16(SAVE + 0x4334 + 32 * 20), 0u);  // twenty records only
  // The marker loop starts at slot 1; slot 0 keeps the zero of the memset, since the faked
  // assignment writes nothing.
  EXPECT_EQ(psp_load_u16(SAVE + 0x4020), 0u);
  for (u32 i = 1; i < 6; ++i) EXPECT_EQ(psp_load_u16(SAVE + 0x4020 + 2 * i), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(STATE + 0xA8), 0x77u);
  for (u32 i = 0xA9; i <= 0xAD; ++i) EXPECT_EQ(psp_load_u8(STATE + i), 0u);
  EXPECT_EQ(psp_load_u8(STATE + 0xAE), 0x55u);
  for (u32 i = 0x69936; i <= 0x69946; ++i) EXPECT_EQ(psp_load_u8(STATE + i), 0u) << i;
  ASSERT_EQ(memsets.size(), 8u);  // the names, the part, the five 112-byte records
  // Entries 0 to 2 are the two names and the whole part, so the records start at entry 3.
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(memsets[3 + k], (std::vector<u32>{SAVE + 0x6925C + 112 * k, 0, 112}));
  EXPECT_EQ(psp_load_u16(SAVE + 0x69EE0), 0x1000u);  // the first draw
  EXPECT_EQ(psp_load_u16(SAVE + 0x401E), 0x1001u);
  EXPECT_EQ(psp_load_u8(SAVE + 0x69232), 0xFFu);
  Log expected = {{ADD, KINDS[0], IDS[0]}, {EQUIP, STATE, 0}, {REFRESH, STATE}, {INIT, STATE}, {CLEAR, STATE}, {RANDOM, WORK, 1}};
  for (u32 k = 1; k < 12; ++k) expected.push_back({ADD, KINDS[k], IDS[k]});
  expected.push_back({FLAG, STATE, 235});
  expected.push_back({RANDOM, WORK, 1});
  expected.push_back({SEED, WORK});
  EXPECT_EQ(log, expected);
}

TEST_F(EditCharacterResetTest, ImportedCharacterTakesNameAndLookWithoutStartingEquipment) {
  for (u32 i = 0; i < 18; ++i) psp_store_u8(IMPORT + 0x54 + i, 0x30 + i);
  // Bytes 1 to 5 get 0x11 to 0x15 and must arrive in the same order at 0x13 to 0x17 of the part.
  for (u32 i = 1; i <= 5; ++i) psp_store_u8(IMPORT + i, 0x10 + i);
  psp_store_u32(IMPORT + 0x08, 0x00ABCDEF);
  reset(1, 1);
  for (u32 i = 0; i < 18; ++i) {
    EXPECT_EQ(psp_load_u8(TASK + EDIT_TASK_NAME_INPUT + i), 0x30 + i);
    EXPECT_EQ(psp_load_u8(TASK + EDIT_TASK_NAME + i), 0x30 + i);
  }
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(SAVE + 0x13 + i), 0x11 + i);
  EXPECT_EQ(psp_load_u32(SAVE + 0x1C), 0x00ABCDEFu);
  EXPECT_EQ(log, (Log{{INIT, STATE}, {CLEAR, STATE}, {RANDOM, WORK, 1}, {FLAG, STATE, 235}, {RANDOM, WORK, 1}, {SEED, WORK}}));
}

TEST_F(EditCharacterResetTest, CarriedCharacterTakesItsItemsAndMoney) {
  for (u32 i = 0; i < 18; ++i) psp_store_u8(CARRY + i, 0x61 + i);
  for (u32 i = 0; i < 5; ++i) psp_store_u8(CARRY + 0x13 + i, 0x21 + i);
  psp_store_u32(CARRY + 0x1C, 0x00102030);
  struct Case {
    u32 carried, sold, money;
  };
  // Sum over 100, signed and cut toward zero, then capped: 9999999 gives exactly 99999, 199 gives
  // 1, 0xFFFFFF00 is -256 and gives -2, and 10000000 gives 100000, stored as 99999.
  for (const Case& c : {Case{9999000, 999, 99999}, Case{100, 99, 1}, Case{0xFFFFFF00, 0, 0xFFFFFFFE}, Case{5000, 0, 50}, Case{10000000, 0, 99999}}) {
    SCOPED_TRACE(c.carried);
    next_slot = 0;
    psp_store_u32(STATE + GAME_STATE_BALANCE, 0);
    psp_store_u32(CARRY + 0x69250, c.carried);
    sold = c.sold;
    bit_b = 1;
    reset(1, 0);
    for (u32 i = 0; i < 18; ++i) EXPECT_EQ(psp_load_u8(TASK + EDIT_TASK_NAME + i), 0x61 + i);
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(SAVE + 0x13 + i), 0x21 + i);
    EXPECT_EQ(psp_load_u32(SAVE + 0x1C), 0x00102030u);
    EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_BALANCE), c.money);
    // The last six calls are the carry steps; what precedes them is the reset shared with a fresh
    // character.
    Log tail(log.end() - 6, log.end());
    // The bits are tested in the carried block but set in the current item storage, before any
    // list is carried over.
    EXPECT_EQ(tail, (Log{{BIT_TEST, CARRY, 0x33D}, {BIT_TEST, CARRY, 0x33E}, {BIT_SET, ITEMS, 0x33E},
                         {CARRY_LIST, TASK, CARRY + 0x2F88, 1000}, {CARRY_LIST, TASK, CARRY + 0x3F28, 24},
                         {SELL, TASK, CARRY + 0xA8, 1000}}));
    EXPECT_EQ(log[0], (std::vector<u32>{ADD, 5, 178}));  // the starting equipment first
  }
}

}  // namespace
