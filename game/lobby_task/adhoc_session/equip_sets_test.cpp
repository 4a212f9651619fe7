// The stored equipment sets: the class check with and without a copy, putting a set on, the set
// cursor's steps both ways, and whether a piece fits a set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/eboot/data_tables/equip_records.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_set.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// These tests run the four equipment-set routines on guest memory, with the routines they call
// replaced by logged fakes. SetUp points the globals at a made-up state. A test then builds table
// pieces and a set, loads a1 and a2 (a0 too where it matters), calls by address and checks v0,
// memory and the call log. The log holds text lines in call order, so a comparison with it pins
// both the order of the calls and their arguments.
constexpr u32 STATE = 0x08A20000, DATA = 0x08AB0000, RECORDS = 0x08AC0000;
// FIRST_ARG is no address, only a marker: equip_set_apply has to hand a0 on unchanged to the slot
// clear, and the fake there compares it.
constexpr u32 SET = 0x08A10000, OUT = 0x08A10100, CURSOR = 0x08A10200, FIRST_ARG = 0x0BAD0001;

using Log = std::vector<std::string>;

class EquipSetsTest : public CallLinesTest {
 protected:

  // Address of table entry n. The fakes run the same sum backwards to turn an address into an
  // index for the log.
  static u32 entry(u32 n) { return STATE + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * n; }
  // The fake data records lie 64 bytes apart, and only their fit byte is ever written.
  static u32 data_of(u32 n) { return RECORDS + 64 * n; }
  // Entry n of kind `kind` whose data record has the usage bits `fit`.
  void piece(u32 n, u32 kind, u32 fit) {
    psp_store_u8(entry(n) + EQUIP_ENTRY_IN_USE, 1);
    psp_store_u8(entry(n) + EQUIP_ENTRY_KIND, kind);
    // Id, value and slot words all depend on n and differ from one another, so a field that is
    // missed or swapped in a copy shows up. Entry 12 has id 0x10C, value 0x20C and slot words
    // 0x80C0 to 0x80C2.
    psp_store_u16(entry(n) + EQUIP_ENTRY_ID, 0x100 + n);
    psp_store_u16(entry(n) + EQUIP_ENTRY_VALUE, 0x200 + n);
    for (u32 k = 0; k < 3; ++k) psp_store_u16(entry(n) + EQUIP_ENTRY_SLOTS + 2 * k, 0x8000 + 16 * n + k);
    psp_store_u8(data_of(n) + EQUIP_PIECE_RECORD_FIT, fit);
  }
  // Writes a set of 32 bytes: the main index at +0, five slot indices, then the 20 extra bytes
  // 0x40 to 0x53. An index of 0xFFFF leaves that place empty.
  void set_of(u32 at, u32 main, const u32 (&slots)[5]) {
    psp_store_u16(at, main);
    for (u32 i = 0; i < 5; ++i) psp_store_u16(at + EQUIP_SET_ARMOUR + 2 * i, slots[i]);
    for (u32 b = 0; b < 20; ++b) psp_store_u8(at + EQUIP_SET_COLOURS + b, 0x40 + b);
  }

  // Both modules are registered before the fakes are put in place for the routines that the code
  // under test calls.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(EQUIPMENT_DATA_PTR, DATA);
    logged_line(eb::equip_entry_record::address, "data", [](const guest_call& c) {
      return c.name + " " + std::to_string((c.arg(1) - entry(0)) / EQUIP_ENTRY_SIZE);
    }, [this] {
      EXPECT_EQ(reg(R_A0), DATA);
      const u32 n = (reg(R_A1) - entry(0)) / EQUIP_ENTRY_SIZE;
      // Kinds from 7 up stand for entries without a data record. That is this fake's own
      // convention, which lets a test reach the null-record case through the kind alone.
      reg(R_V0) = psp_load_u8(entry(n) + EQUIP_ENTRY_KIND) >= 7 ? 0 : data_of(n);
    });
    logged_line(eb::equip_slot_assign::address, "wear", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
    // Slots 0 to 4 are logged by number, and the main piece's place appears as 5.
    logged_line(lt::armour_in_use_clear::address, "clear", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), FIRST_ARG);
    });
    // The log gives the target as a decimal offset from the state, so worn copies can be told
    // apart. The bytes are really zeroed because the tests read them back.
    logged_line(eb::memset::address, "zero +", [](const guest_call& c) {
      return c.name + std::to_string(c.arg(0) - STATE) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, 0);
    });
  }
  u32 validate(u32 out) {
    // Several tests validate more than once, so the log is emptied to leave only the calls of this
    // run.
    clear_log();
    reg(R_A0) = FIRST_ARG;
    reg(R_A1) = out;
    reg(R_A2) = SET;
    call(lt::equip_set_validate::address);
    return reg(R_V0);
  }
};

TEST_F(EquipSetsTest, ASetWithoutSlotPiecesValidatesAndCopiesWhole) {
  piece(1, 5, 0);
  set_of(SET, 1, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
  EXPECT_EQ(validate(OUT), 1u);
  // Empty slots are skipped before the lookup, and the main piece is judged by its kind alone, so
  // no data record is asked for.
  EXPECT_TRUE(lines().empty());
  for (u32 b = 0; b < 32; ++b) EXPECT_EQ(psp_load_u8(OUT + b), psp_load_u8(SET + b)) << b;
}

TEST_F(EquipSetsTest, MisfittingSlotsAreRemovedFromTheCopy) {
  piece(1, 5, 0);     // a kind-5 main piece: slots need bit 0x04
  piece(10, 0, 0x04);
  piece(11, 1, 0x08);  // misfits
  // Has both bits, so it survives under either class below.
  piece(12, 2, 0x0C);
  piece(13, 3, 0x01);  // misfits
  set_of(SET, 1, {10, 11, 12, 13, 0xFFFF});
  EXPECT_EQ(validate(OUT), 0u);
  // A misfit does not end the loop: slots 2 and 3 are still looked up after slot 1 fails. The
  // empty fifth slot adds no line.
  EXPECT_EQ(lines(), (Log{"data 10", "data 11", "data 12", "data 13"}));
  const u32 expected[6] = {1, 10, 0xFFFF, 12, 0xFFFF, 0xFFFF};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(psp_load_u16(OUT + 2 * k), expected[k]) << k;
  for (u32 b = 0; b < 20; ++b) EXPECT_EQ(psp_load_u8(OUT + EQUIP_SET_COLOURS + b), 0x40 + b);  // extras stay
  EXPECT_EQ(psp_load_u16(SET + EQUIP_SET_ARMOUR + 2), 11u);  // the input is not changed

  piece(1, 6, 0);  // another main kind: slots need bit 0x08
  EXPECT_EQ(validate(OUT), 0u);
  // With mask 0x08, piece 10 (0x04) and piece 13 (0x01) drop out, while 11 (0x08) and 12 (0x0C)
  // stay. SET can be used again as it is because the first run left it alone.
  const u32 other[6] = {1, 0xFFFF, 11, 12, 0xFFFF, 0xFFFF};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(psp_load_u16(OUT + 2 * k), other[k]) << k;
}

TEST_F(EquipSetsTest, WithoutACopyOnlyTheAnswerIsGiven) {
  piece(1, 5, 0);
  piece(10, 0, 0x08);
  set_of(SET, 1, {10, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
  // A fill that no set here contains, so a stray write to OUT would be seen.
  for (u32 b = 0; b < 32; ++b) psp_store_u8(OUT + b, 0xEE);
  EXPECT_EQ(validate(0), 0u);
  // The misfit is struck out in the routine's stack copy, not in the set passed in.
  EXPECT_EQ(psp_load_u16(SET + EQUIP_SET_ARMOUR), 10u);
  for (u32 b = 0; b < 32; ++b) EXPECT_EQ(psp_load_u8(OUT + b), 0xEEu);
}

TEST_F(EquipSetsTest, APieceWithoutADataRecordDoesNotFit) {
  piece(1, 5, 0);
  // All fit bits are set, so only the null record can make this piece fail.
  piece(10, 7, 0xFF);
  set_of(SET, 1, {10, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
  EXPECT_EQ(validate(OUT), 0u);
  EXPECT_EQ(psp_load_u16(OUT + EQUIP_SET_ARMOUR), 0xFFFFu);
}

TEST_F(EquipSetsTest, ASetWithoutAMainPieceTakesTheOtherMainKindsMask) {
  piece(10, 0, 0x08);
  piece(11, 0, 0x04);
  // No main piece means mask 0x08, so piece 10 stays and piece 11, with 0x04, is removed.
  set_of(SET, 0xFFFF, {10, 11, 0xFFFF, 0xFFFF, 0xFFFF});
  EXPECT_EQ(validate(OUT), 0u);
  EXPECT_EQ(psp_load_u16(OUT + EQUIP_SET_ARMOUR), 10u);
  EXPECT_EQ(psp_load_u16(OUT + EQUIP_SET_ARMOUR + 2), 0xFFFFu);
}

TEST_F(EquipSetsTest, PuttingASetOn) {
  // Fit bits of 0 do no harm here: putting a set on does not check the class. Main piece 3 needs
  // no table entry either, as only its index is passed on.
  piece(12, 1, 0);
  set_of(SET, 3, {0xFFFF, 12, 0xFFFF, 0xFFFF, 0xFFFF});
  // Dirties all five worn copies, 5 * 12 = 60 bytes, so that both zeroing and copying leave a
  // visible change.
  for (u32 b = 0; b < 60; ++b) psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE + b, 0x99);
  reg(R_A0) = FIRST_ARG;
  reg(R_A1) = SET;
  call(lt::equip_set_apply::address);
  // Slot i's worn copy is at 1228 + 12 * i. Slot 1 has no zero line because its copy at 1240 is
  // overwritten from the table entry instead.
  EXPECT_EQ(lines(), (Log{"wear 3", "clear 0", "zero +1228 12", "wear 12", "clear 2", "zero +1252 12", "clear 3",
                      "zero +1264 12", "clear 4", "zero +1276 12"}));
  const u32 worn = STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE + 12;
  for (u32 b = 0; b < 12; ++b) EXPECT_EQ(psp_load_u8(worn + b), psp_load_u8(entry(12) + b)) << b;
  for (u32 b = 0; b < 12; ++b) EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE + b), 0u);
  for (u32 b = 0; b < 20; ++b) EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_LOCAL_COLOURS + b), 0x40 + b);  // every slot

  clear_log();
  // Without a main piece, place 5 is cleared. The same index in all five slots is assigned five
  // times, as nothing filters duplicates.
  set_of(SET, 0xFFFF, {12, 12, 12, 12, 12});
  reg(R_A0) = FIRST_ARG;
  reg(R_A1) = SET;
  call(lt::equip_set_apply::address);
  EXPECT_EQ(lines(), (Log{"clear 5", "wear 12", "wear 12", "wear 12", "wear 12", "wear 12"}));
}

TEST_F(EquipSetsTest, TheCursorStepsToTheNextStoredSet) {
  // A main index of 0xFFFF marks a stored set as empty. Only sets 0, 7 and 19 are filled below.
  for (u32 k = 0; k < 20; ++k) psp_store_u16(STATE + GAME_STATE_EQUIP_SETS + 32 * k, 0xFFFF);
  psp_store_u16(STATE + GAME_STATE_EQUIP_SETS + 32 * 0, 5);
  psp_store_u16(STATE + GAME_STATE_EQUIP_SETS + 32 * 7, 5);
  psp_store_u16(STATE + GAME_STATE_EQUIP_SETS + 32 * 19, 5);
  // Only the sign of the direction counts: 5 still moves to the nearest stored set, and 0 goes
  // backward like a negative value. From 19 forward the cursor wraps to 0, and from 0 backward it
  // wraps to 19.
  struct Case {
    u32 from;
    s32 direction;
    u32 to;
  } const cases[] = {{0, 1, 7}, {7, 5, 19}, {19, 1, 0}, {0, -1, 19}, {0, 0, 19}, {19, -3, 7}, {8, 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 100 + c.direction);
    psp_store_u8(CURSOR, c.from);
    reg(R_A1) = CURSOR;
    reg(R_A2) = static_cast<u32>(c.direction);
    call(lt::equip_set_cursor_step::address);
    EXPECT_EQ(reg(R_V0), 1u);
    EXPECT_EQ(psp_load_u8(CURSOR), c.to);
  }
}

TEST_F(EquipSetsTest, WithoutStoredSetsTheCursorStays) {
  for (u32 k = 0; k < 20; ++k) psp_store_u16(STATE + GAME_STATE_EQUIP_SETS + 32 * k, 0xFFFF);
  for (s32 direction : {1, 0, -1}) {
    // The cursor byte is rewritten on each of the 20 steps, and a full round of 20 sets brings it
    // back to 6.
    psp_store_u8(CURSOR, 6);
    reg(R_A1) = CURSOR;
    reg(R_A2) = static_cast<u32>(direction);
    call(lt::equip_set_cursor_step::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u8(CURSOR), 6u);
  }
  psp_store_u16(STATE + GAME_STATE_EQUIP_SETS + 32 * 6, 1);  // only the start set: found after 20 steps
  psp_store_u8(CURSOR, 6);
  reg(R_A1) = CURSOR;
  reg(R_A2) = 1;
  call(lt::equip_set_cursor_step::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u8(CURSOR), 6u);
}

TEST_F(EquipSetsTest, APieceFitsASetByKindAndClass) {
  piece(1, 5, 0);
  piece(2, 6, 0);
  piece(10, 0, 0x04);
  piece(11, 0, 0x08);
  piece(12, 8, 0xFF);  // no data record
  set_of(SET, 1, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
  // Piece 1 is refused as the set's own main piece. Piece 2 is accepted just for being a different
  // main piece. Pieces 10 and 11 are decided by mask 0x04, and the last case shows that only the
  // low 16 bits of the index are used.
  const u32 cases[][2] = {{1, 0}, {2, 1}, {10, 1}, {11, 0}, {0x10000 | 10, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    reg(R_A1) = SET;
    reg(R_A2) = c[0];
    call(lt::equip_piece_fits_set::address);
    EXPECT_EQ(reg(R_V0), c[1]);
  }
  piece(12, 3, 0xFF);
  // Kind 4 is the highest that still takes the data record path, since kinds from 5 up count as
  // main pieces.
  psp_store_u8(entry(12) + EQUIP_ENTRY_KIND, 4);
  // Replaces the logged lookup with one that finds nothing, so fit bits of 0xFF cannot help.
  fake_fn(eb::equip_entry_record::address, [] { guest_regs.r[R_V0] = 0; });
  reg(R_A1) = SET;
  reg(R_A2) = 12;
  call(lt::equip_piece_fits_set::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
