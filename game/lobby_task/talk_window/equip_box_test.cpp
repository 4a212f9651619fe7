// The equipment box's sale list, the equipped set's apply, the own character's refresh and the
// box count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_screen.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

using Log = std::vector<std::string>;

constexpr u32 LOBBY = 0x08C00000;
// The screen lies inside the lobby object, so both addresses move together.
constexpr u32 SCREEN = LOBBY + 64;
constexpr u32 STATE = 0x08C40000;
constexpr u32 EQUIPMENT = 0x08C50000;
constexpr u32 QUEUE = 0x08C60000;
constexpr u32 PLAYERS = 0x08C70000;
constexpr u32 PLAYER = 0x08C80000;
constexpr u32 BOX = STATE + GAME_STATE_EQUIP_BOX;

// Gives the box functions a game state, a lobby screen and fakes whose answers encode their
// arguments, so that a wrong slot, kind or id shows up as a wrong number in the result. Tests set
// capacity and equipped before the call.
class EquipBoxTest : public CallLinesTest {
 protected:
  u32 capacity = 0;
  std::vector<u32> equipped;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIPMENT);
    psp_store_u32(CHAR_QUEUE_PTR, QUEUE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u8(STATE + 40, 1);
    psp_store_u16(BOX_LIST_TITLE_ID, 33);
    fake_fn(eb::equip_box_capacity::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = capacity;
    });
    // The returned address carries the text id: title id 33 has to appear as prompt 0x08D00021.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x08D00000 + reg(R_A1);
    });
    // This fake really clears, because the tests expect zeros in entries the build does not fill.
    // The 20176 bytes are 1261 entries of 16 bytes.
    logged_line(eb::memset::address, "clear", {}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN + 108);
      EXPECT_EQ(reg(R_A2), 20176u);
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    // The answer is in the low byte. Bit 0x100 is set either way, so a caller that tested the
    // whole register would take every slot for empty.
    fake_fn(eb::equip_box_slot_empty::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = psp_load_u8(BOX + 12 * reg(R_A1)) == 0 ? 0x101 : 0x100;
    });
    // Gives each kind and id used here its own address: kind 5 with id 70 yields 0x08E05000 + 70.
    fake_fn(eb::equip_text_record::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      reg(R_V0) = 0x08E00000 + 0x1000 * reg(R_A1) + reg(R_A2);
    });
    // Works the slot back out of the record address, so slot 3 is worth 1003 and a value tells
    // which record was priced.
    fake_fn(eb::equip_trade_value::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      reg(R_V0) = 1000 + (reg(R_A1) - BOX) / 12;
    });
    // As with the empty test, the low byte is the answer and 0x200 is set in both cases.
    fake_fn(eb::equip_slot_is_referenced::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = std::find(equipped.begin(), equipped.end(), reg(R_A1)) != equipped.end() ? 0x201 : 0x200;
    });
    fake_fn(eb::equip_box_page_count::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // The extra 0x10000 must fall away when the count is stored as a halfword: capacity 800
      // gives 0x10008, and 8 pages are expected.
      reg(R_V0) = 0x10000 + capacity / 100;
    });
  }
  // Fills the in-use byte, the kind and the id of a 12-byte box record; the rest of the record
  // keeps its contents.
  static void piece(u32 slot, u32 kind, u32 id) {
    psp_store_u8(BOX + 12 * slot, 1);
    psp_store_u8(BOX + 12 * slot + 1, kind);
    psp_store_u16(BOX + 12 * slot + 2, id);
  }
  // An entry is 16 bytes: trade value at +0, text record at +4, state at +8 (0 free, 1 equipped, 2
  // empty slot), kind at +10 and id at +12.
  static u32 entry(u32 i, u32 field) { return SCREEN + 108 + 16 * i + field; }
  // A keep of 0 resets the page, box page and row; with 1 they stay as they were.
  void build(u32 keep) {
    clear_log();
    reg(R_A0) = SCREEN;
    reg(R_A1) = keep;
    call(lt::box_list_build::address);
  }
};

TEST_F(EquipBoxTest, SaleListHasAnEntryPerSlot) {
  capacity = 800;
  piece(0, 5, 70);
  piece(3, 2, 11);
  piece(799, 6, 12);
  piece(800, 1, 1);  // beyond the usable slots
  equipped = {3};
  // Entry 900 is past the 800 slots but still within the cleared array, so this stale word must
  // vanish.
  psp_store_u32(entry(900, 0), 0xFFFFFFFF);
  psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, 4);
  psp_store_u16(SCREEN + ITEM_SCREEN_BOX_PAGE, 5);
  psp_store_u16(SCREEN + ITEM_SCREEN_ROW, 6);
  // A flag that is already set has to survive: the build adds 4, turning 0x10 into 0x14.
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x10);
  build(0);
  EXPECT_EQ(lines(), (Log{"clear"}));
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_PROMPT), 0x08D00000u + 33);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 0u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_BOX_PAGE), 0u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 0u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_COUNT), 800u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 8u);
  EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_DRAW_STATE), 4u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_FLAGS), 0x14u);
  // Slot 0: a free piece; slot 3: an equipped one; the others empty.
  EXPECT_EQ(psp_load_u32(entry(0, 0)), 1000u);
  EXPECT_EQ(psp_load_u32(entry(0, 4)), 0x08E05000u + 70);
  EXPECT_EQ(psp_load_u16(entry(0, 8)), 0u);
  EXPECT_EQ(psp_load_u16(entry(0, 10)), 5u);
  EXPECT_EQ(psp_load_u16(entry(0, 12)), 70u);
  EXPECT_EQ(psp_load_u16(entry(3, 8)), 1u);
  EXPECT_EQ(psp_load_u32(entry(3, 0)), 1003u);
  EXPECT_EQ(psp_load_u16(entry(1, 8)), 2u);
  EXPECT_EQ(psp_load_u32(entry(1, 0)), 0u);
  EXPECT_EQ(psp_load_u16(entry(799, 12)), 12u);
  EXPECT_EQ(psp_load_u32(entry(800, 0)), 0u);
  EXPECT_EQ(psp_load_u32(entry(900, 0)), 0u);  // cleared with the array
  // Kept: the page fields stay.
  psp_store_u16(SCREEN + ITEM_SCREEN_BOX_PAGE, 5);
  psp_store_u16(SCREEN + ITEM_SCREEN_ROW, 6);
  psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, 4);
  build(1);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_BOX_PAGE), 5u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 6u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 4u);
}

TEST_F(EquipBoxTest, NoUsableSlots) {
  for (u32 c : {0u, 0xFFFFu, 0x18000u}) {  // 0, -1, -32768 as s16
    capacity = c;
    // A stale count, so that a build which left the field alone would fail.
    psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 9);
    build(0);
    // The capacity is taken as a signed halfword and widened into the 32-bit count: 0x18000 keeps
    // 0x8000 and is stored as 0xFFFF8000.
    EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_COUNT), c == 0 ? 0u : c == 0xFFFF ? 0xFFFFFFFFu : 0xFFFF8000u);
  }
}

TEST_F(EquipBoxTest, ApplyCopiesTheEquippedSet) {
  // The rebuild writes the pattern 0x40 to 0x87 into the character's equipment. Finding it in the
  // player record afterwards shows that the copy is made after the rebuild and not before.
  logged_line(eb::equipped_copies_rebuild::address, "rebuild", {}, [this] {
    EXPECT_EQ(reg(R_A0), STATE);
    for (u32 i = 0; i < 72; ++i) psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + i, 0x40 + i);
  });
  logged_line(lt::char_queue_add_rebuild::address, "post 3", {}, [this] {
    EXPECT_EQ(reg(R_A0), QUEUE);
  });
  // Guards the byte just past the 72 copied ones; 0x99 does not occur in the pattern, so an
  // overrun would be seen.
  psp_store_u8(STATE + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_EQUIPMENT + 72, 0x99);
  clear_log();
  call(lt::equipment_apply::address);
  EXPECT_EQ(lines(), (Log{"rebuild", "post 3"}));
  for (u32 i = 0; i < 72; ++i) EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_EQUIPMENT + i), 0x40 + i) << i;
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_EQUIPMENT + 72), 0x99u);
}

TEST_F(EquipBoxTest, OwnCharacterRefresh) {
  fake_fn(eb::player_table_get::address, [this] {
    EXPECT_EQ(reg(R_A0), PLAYERS);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = PLAYER;
  });
  // Two of these four fakes leave a value in the player that a later call must pick up: "stats" at
  // 1548 and "1554" at 1554.
  for (auto [address, name] : {std::pair{u32{eb::character_equipment_from_save::address}, "load"},
                               {u32{eb::player_skill_slots_reset::address}, "skills"},
                               {u32{eb::player_stat_from_equip::address}, "stats"},
                               {u32{eb::actor_byte1554_update::address}, "1554"}}) {
    // The name is captured as a std::string so that the comparisons below compare text; with a
    // const char* they would compare pointers.
    logged_line(address, keep_name(name), {}, [this, name = std::string(name)] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      if (name == "stats") psp_store_u16(PLAYER + 1548, 0xFF38);  // -200
      if (name == "1554") psp_store_u8(PLAYER + 1554, 4);
    });
  }
  logged_line(eb::equip_threshold_level::address, "level", [](const guest_call& c) {
    // Logged as signed to check the widening: the halfword 0xFF38 must arrive as -200, not as
    // 65336.
    return c.name + " " + std::to_string(static_cast<s32>(c.arg(1)));
  }, [this] {
    EXPECT_EQ(reg(R_A0), PLAYER);
    // Only the low byte, 7, is expected in the player's byte 1522.
    reg(R_V0) = 0x1207;
  });
  logged_line(eb::object_record_list_update::address, "records", [](const guest_call& c) {
    return c.name + " " + std::to_string(c.arg(1));
  }, [this] {
    EXPECT_EQ(reg(R_A0), PLAYER);
  });
  clear_log();
  call(lt::own_character_refresh::address);
  // The order carries data: "level" needs the stat that "stats" has just written, and "records"
  // receives the 4 that "1554" left behind.
  EXPECT_EQ(lines(), (Log{"load", "skills", "stats", "level -200", "1554", "records 4"}));
  EXPECT_EQ(psp_load_u8(PLAYER + 1522), 7u);
}

TEST_F(EquipBoxTest, CountMatchingSlots) {
  capacity = 900;
  piece(0, 5, 70);
  piece(10, 5, 70);
  psp_store_u8(BOX + 12 * 11 + 1, 5);  // not in use, counted all the same
  psp_store_u16(BOX + 12 * 11 + 2, 70);
  piece(899, 5, 70);
  piece(900, 5, 70);  // beyond the usable slots
  piece(12, 5, 71);
  // The first search finds slots 0, 10, 11 and 899. The second has bits above the low halfword in
  // both arguments, which must not count: 0x10046 is still id 70. In the last, the untouched zero
  // records match kind 0 and id 0, so 900 slots less the five filled ones are counted.
  for (auto [kind, id, want] : {std::tuple{5u, 70u, 4u}, {0x10005u, 0x10046u, 4u}, {5u, 71u, 1u}, {6u, 70u, 0u},
                                {0u, 0u, 900u - 5u}}) {
    reg(R_A1) = kind;
    reg(R_A2) = id;
    call(lt::box_count_item::address);
    EXPECT_EQ(reg(R_V0), want) << kind << " " << id;
  }
  // Without usable slots even the search that just matched 895 records finds nothing.
  capacity = 0;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  call(lt::box_count_item::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
