// The slot items of a replaced box piece: the dry run on the item box and the return.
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

// Tests the dry run that tells whether a replaced piece's slot items fit back into the item box,
// and the return that really moves them. SetUp builds a box record that passes all the guards, and
// each test changes one condition or the answer of a fake. The fakes work on the same emulated
// record and item box as the routines, so a test can check both the logged order of calls and what
// is left in memory. A return empties the record, so slots() must refill it before items can be
// returned again.
constexpr u32 EQUIP_DATA = 0x08D60000, REGISTRY = 0x08DB0000, SCRATCH = 0x08DC0000;
constexpr u32 POSITION = 12;
constexpr u32 RECORD = WorkshopTest::STATE + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * POSITION;
constexpr u32 ITEM_BOX = WorkshopTest::STATE + GAME_STATE_ITEM_BOX;

class SlotItemsReturnTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(SCREEN + ITEM_SCREEN_BOX_INDEX, POSITION);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 1);
    psp_store_u8(RECORD + EQUIP_ENTRY_KIND, 6);
    psp_store_u16(RECORD + EQUIP_ENTRY_ID, 70);
    slots({0x31, 0x32, 0x33});
    // These 1000 words cover exactly the 4000 bytes that the dry run saves and restores. Each has
    // its own value, so a word put back wrongly is found by its index.
    for (u32 i = 0; i < 1000; ++i) psp_store_u32(ITEM_BOX + 4 * i, 0x10000 + i);
    fake_fn(lt::equip_class_takes_slots::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 70u);
      reg(R_V0) = takes_slots;
    });
    // Counts the filled slots afresh at each call, so it answers 0 once a return has emptied the
    // record.
    fake_fn(eb::slot_items_attached_count::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), RECORD);
      u32 n = 0;
      for (u32 k = 0; k < 3; ++k) n += psp_load_u16(RECORD + EQUIP_ENTRY_SLOTS + 2 * k) != 0 ? 1 : 0;
      reg(R_V0) = n;
    });
    // The item box takes an item by scribbling on its first slot; a refused item answers 1.
    logged_line(eb::item_box_add::address, "add", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(reg(R_A3), 0xFFFFu);
      // Overwrites the first word of the box, which gives the dry run real damage to undo.
      psp_store_u32(ITEM_BOX, reg(R_A1));
      reg(R_V0) = reg(R_A1) == refused ? 0x10001 : 0x10000;  // only the low halfword counts
    });
    logged_line(eb::res_registry_alloc::address, "alloc", {}, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 25u);
      EXPECT_EQ(reg(R_A2), 4000u);
      reg(R_V0) = scratch;
    });
    logged_line(eb::res_registry_free_id::address, "free", {}, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 25u);
    });
    // Really copies the bytes, since saving and restoring the item box depend on it. It is not
    // logged, so the expected logs show no copies.
    fake_fn(eb::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    // Closes the gap as the return loop needs: 0x31, 0x32, 0x33 becomes 0x32, 0x33, 0. The loop
    // reads the first slot at each pass and would otherwise add the same item again.
    fake_fn(eb::equip_record_slot_remove::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), RECORD);
      EXPECT_EQ(reg(R_A2), 0u);
      psp_store_u16(RECORD + 6, psp_load_u16(RECORD + 8));
      psp_store_u16(RECORD + 8, psp_load_u16(RECORD + 10));
      psp_store_u16(RECORD + 10, 0);
    });
    stub(lt::lobby_post_msg::address, "post", true);
  }
  static void slots(const std::vector<u32>& ids) {
    for (u32 k = 0; k < 3; ++k) psp_store_u16(RECORD + EQUIP_ENTRY_SLOTS + 2 * k, k < ids.size() ? ids[k] : 0);
  }
  u32 fits() {
    clear_log();
    reg(R_A0) = SCREEN;
    call(lt::slot_items_return_fits::address);
    return reg(R_V0);
  }
  void give_back() {
    clear_log();
    reg(R_A0) = SCREEN;
    call(lt::slot_items_return::address);
  }
  u32 takes_slots = 0, refused = 0, scratch = SCRATCH;
};

TEST_F(SlotItemsReturnTest, TheDryRunTriesEveryItemAndPutsTheItemBoxBack) {
  EXPECT_EQ(fits(), 1u);
  EXPECT_EQ(lines(), (Log{"alloc", "add 49", "add 50", "add 51", "free"}));
  // Refuses the middle item. The loop still tries the third one, and its success must not turn the
  // answer back to 1.
  refused = 0x32;
  EXPECT_EQ(fits(), 0u);
  EXPECT_EQ(lines(), (Log{"alloc", "add 49", "add 50", "add 51", "free"}));
  for (u32 i = 0; i < 1000; ++i) ASSERT_EQ(psp_load_u32(ITEM_BOX + 4 * i), 0x10000 + i) << i;
  EXPECT_EQ(psp_load_u16(RECORD + EQUIP_ENTRY_SLOTS), 0x31u);  // the record keeps its items
}

TEST_F(SlotItemsReturnTest, NothingToReturnFitsWithoutATry) {
  const struct {
    u32 mode, kind, takes, items;
  } cases[] = {{0, 6, 0, 3}, {2, 6, 0, 3}, {0xFF, 6, 0, 3}, {1, 3, 0, 3}, {1, 6, 1, 3}, {1, 6, 0x100, 3}, {1, 5, 0, 0}, {1, 5, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.kind << " " << c.takes << " " << c.items);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, c.mode);
    psp_store_u8(RECORD + EQUIP_ENTRY_KIND, c.kind);
    takes_slots = c.takes;
    // Refilled for each row, because give_back empties the record in the rows that return.
    slots(std::vector<u32>(c.items, 0x31));
    const bool asked = c.mode == 1 && c.kind >= 5;
    // Replaces the SetUp fake, which insists on kind 6 and would fail the rows of kind 5.
    fake_fn(lt::equip_class_takes_slots::address, [this] { reg(R_V0) = takes_slots; });
    const bool returns = asked && (c.takes & 0xFF) == 0 && c.items != 0;
    // Answers 1 in every row: either a guard stops the dry run early, or no item is refused.
    EXPECT_EQ(fits(), 1u);
    EXPECT_EQ(lines().empty(), !returns);
    give_back();
    EXPECT_EQ(lines().empty(), !returns);
  }
}

TEST_F(SlotItemsReturnTest, WithoutAScratchBlockNothingIsTriedAndTheAnswerIsNo) {
  scratch = 0;
  EXPECT_EQ(fits(), 0u);
  // No add and no free: without a saved copy the box could not be restored, and there is no block
  // to release.
  EXPECT_EQ(lines(), (Log{"alloc"}));
  for (u32 i = 0; i < 1000; ++i) ASSERT_EQ(psp_load_u32(ITEM_BOX + 4 * i), 0x10000 + i) << i;
}

TEST_F(SlotItemsReturnTest, TheReturnTakesTheFirstItemEachPassThenPostsOnce) {
  give_back();
  EXPECT_EQ(lines(), (Log{"add 49", "add 50", "add 51", "post a1=16"}));
  EXPECT_EQ(a0_of("post"), LOBBY_STATICS_OBJECT);
  slots({0x41, 0x42});
  give_back();
  EXPECT_EQ(lines(), (Log{"add 65", "add 66", "post a1=16"}));
  // The record is empty now, so the count of 0 ends the call before the loop and no second notice
  // is posted.
  give_back();  // none left
  EXPECT_TRUE(lines().empty());
}

}  // namespace
