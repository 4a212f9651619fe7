// The store into the equipment box: making, upgrading by kind and class, the variant steps
// through their table and the refresh of an equipped position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

constexpr u32 EQUIP_DATA = 0x08D60000;
constexpr u32 POSITION = 21;
constexpr u32 RECORD = WorkshopTest::STATE + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * POSITION;
// The variant table as the game's data lays it out: level up, set/clear 0x10, 0x20, 0x40, 0x80,
// then the finish.
constexpr u32 VARIANT_BLOCKS[] = {0x09aa5e94, 0x09aa5eac, 0x09aa5ec8, 0x09aa5ee0, 0x09aa5efc, 0x09aa5f14,
                                  0x09aa5f30, 0x09aa5f48, 0x09aa5f64, 0x09aa5f74, 0x09aa5f74};

// Runs equip_box_store against one box record in guest memory with its callees faked. The fakes
// check their arguments, log a line or answer from the fields at the end of the class, so a test
// steers the store by setting those fields.
class EquipBoxStoreTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    // Options 0 to 10 index these 11 entries, and the last two share the finish block.
    for (u32 i = 0; i < 11; ++i) psp_store_u32(STORE_VARIANTS + 4 * i, VARIANT_BLOCKS[i]);
    psp_store_u32(SCREEN + ITEM_SCREEN_BOX_INDEX, POSITION);
    // Makes entry 1 the selected one, which is why store() writes its option one entry size into
    // the screen's entry array.
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 1);
    // The old piece: status 3, three slot items.
    const u16 old[] = {0x0200, 0x0090, 0x0003, 0x0031, 0x0032, 0x0033};
    // In memory the little-endian halfword 0x0200 is in-use byte 0 and kind 2, so an upgrade has
    // to write both bytes.
    for (u32 h = 0; h < 6; ++h) psp_store_u16(RECORD + 2 * h, old[h]);
    logged_line(eb::equip_box_add_record::address, "add", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2)) + " " + std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = free_position;
    });
    fake_fn(lt::equip_class_takes_slots::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_SP), entry_sp - 32);  // equip_box_store's frame
      reg(R_V0) = takes_slots;
    });
    fake_fn(eb::equip_box_index_equipped::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), stored_at);
      reg(R_V0) = equipped;
    });
    stub(lt::equipped_set_refresh::address, "refresh");
    const struct {
      u32 address;
      const char* name;
    } steps[] = {{eb::box_status_level_up::address, "level"},
                 {eb::box_status_flag10::address, "flag10"},
                 {eb::box_status_flag20::address, "flag20"},
                 {eb::box_status_flag40::address, "flag40"},
                 {eb::box_status_flag80::address, "flag80"}};
    for (const auto& s : steps) {
      // a2 goes into the line because two options share each flag function: option 1 logs "flag10
      // 0" and option 2 "flag10 1".
      const Line with_a2 = [](const guest_call& c) { return c.name + " " + std::to_string(c.arg(2)); };
      logged_line(s.address, s.name, with_a2, [this] {
        EXPECT_EQ(reg(R_A0), EQUIP_DATA);
        EXPECT_EQ(reg(R_A1), stored_at);
      });
    }
  }
  // Mode 1 upgrades the record at POSITION; the other modes tried here, 0, 2 and 0xFF, make a new
  // piece. The log is cleared first, so lines() shows the last store alone, while the record
  // carries over from one call to the next.
  u32 store(u32 mode, u32 kind, u32 id, u32 option = 0) {
    clear_log();
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, mode);
    psp_store_u16(SCREEN + ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE + ITEM_LIST_ENTRY_HALF_14, option);
    reg(R_A0) = SCREEN;
    reg(R_A1) = kind;
    reg(R_A2) = id;
    // Taken just before the call, so that the fake of equip_class_takes_slots can measure the
    // frame from it.
    entry_sp = reg(R_SP);
    call(lt::equip_box_store::address);
    return reg(R_V0);
  }
  // The whole 12-byte record as six halfwords: in-use with kind, id, status, then the three slot
  // items.
  static std::vector<u32> record() {
    std::vector<u32> r;
    for (u32 h = 0; h < 6; ++h) r.push_back(psp_load_u16(RECORD + 2 * h));
    return r;
  }
  u32 free_position = 77, takes_slots = 0, equipped = 0, stored_at = POSITION, entry_sp = 0;
};

TEST_F(EquipBoxStoreTest, MakingTakesTheFirstFreePositionWithoutARefresh) {
  // Set so that a refresh would show in the log if making a piece asked for one.
  equipped = 1;
  EXPECT_EQ(store(0, 0x105, 0x10123), 77u);
  EXPECT_EQ(lines(), (Log{"add 5 291 0"}));  // the kind's low byte, the id's low halfword
  free_position = 0xFFFF;
  EXPECT_EQ(store(2, 6, 9), 0xFFFFu);
  // The position comes back as 16 bits, so 0x10005 is returned as 5.
  free_position = 0x10005;
  EXPECT_EQ(store(0xFF, 6, 9), 5u);
}

TEST_F(EquipBoxStoreTest, UpgradingAPartPieceKeepsItsSlotItemsAndGainsALevel) {
  // takes_slots is still 0 here, so a piece of kind 3 keeps its slot items whatever the class
  // answer. The status goes from 3 to 4 in the store itself, without a call to the level step.
  EXPECT_EQ(store(1, 3, 400), POSITION);
  EXPECT_EQ(record(), (std::vector<u32>{0x0301, 400, 4, 0x31, 0x32, 0x33}));
  psp_store_u16(RECORD + 4, 0xFFFF);
  store(1, 3, 400);
  EXPECT_EQ(psp_load_u16(RECORD + 4), 0u);  // 16 bits
  EXPECT_EQ(lines(), (Log{}));
}

TEST_F(EquipBoxStoreTest, AMainPieceWhoseClassTakesNoSlotsStartsAfresh) {
  EXPECT_EQ(store(1, 6, 500), POSITION);
  // Status 3 and the slot items 0x31 to 0x33 are gone; just in-use, kind and id hold values.
  EXPECT_EQ(record(), (std::vector<u32>{0x0601, 500, 0, 0, 0, 0}));
}

TEST_F(EquipBoxStoreTest, AMainPieceWhoseClassTakesSlotsKeepsThemAndTakesItsVariantStep) {
  takes_slots = 1;
  const char* expected[] = {"level 1", "flag10 0", "flag10 1", "flag20 0", "flag20 1", "flag40 0",
                            "flag40 1", "flag80 0", "flag80 1"};
  for (u32 option = 0; option < 9; ++option) {
    SCOPED_TRACE(option);
    EXPECT_EQ(store(1, 6, 500, option), POSITION);
    EXPECT_EQ(lines(), (Log{expected[option]}));
    // The faked steps leave the record alone, so the status stays 3 even for "level 1": on this
    // path the store adds no level of its own.
    EXPECT_EQ(record(), (std::vector<u32>{0x0601, 500, 3, 0x31, 0x32, 0x33}));
  }
  // 9 and 10 reach the finish block, while 11 and 0xFFFF lie past the table; all four store the
  // piece without a step.
  for (u32 option : {9u, 10u, 11u, 0xFFFFu}) {
    EXPECT_EQ(store(1, 5, 501, option), POSITION);
    EXPECT_EQ(lines(), (Log{})) << option;
  }
}

TEST_F(EquipBoxStoreTest, AnEquippedPositionIsRefreshedAfterEveryUpgrade) {
  equipped = 0x101;  // only the low byte counts
  store(1, 2, 300);
  EXPECT_EQ(lines(), (Log{"refresh"}));
  store(1, 6, 500);
  EXPECT_EQ(lines(), (Log{"refresh"}));
  takes_slots = 1;
  store(1, 6, 500, 1);
  // The order matters: the variant step changes the record first, and the refresh follows it.
  EXPECT_EQ(lines(), (Log{"flag10 0", "refresh"}));
  // Option 12 is past the table, yet the refresh still takes place.
  store(1, 6, 500, 12);
  EXPECT_EQ(lines(), (Log{"refresh"}));
  EXPECT_EQ(a0_of("refresh"), SCREEN);
}

}  // namespace
