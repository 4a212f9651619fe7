// The area items (the area gate, each item's effect on the local character and its effect
// objects on both characters, the status C branch, the ids that do nothing) and the placed items
// (their kinds, the count, the pouch and the game mode that uses no items up).
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 PLAYERS = 0x08C60000;
constexpr u32 LOCAL = 0x08C20000;  // the local player's character when the user is remote
constexpr u32 MANAGER = 0x08C40000;

// Both entries run against logging fakes, and here the health fake changes nothing. What the
// entries store themselves, the buffs and the use counter, is read back from memory.
class ItemUseAreaPlaceTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u16(LOCAL + 486, LOCAL_INDEX);
    // Item 157 changes the hit points by a virtual call on the local character, so with a remote
    // user LOCAL needs its own table pointer.
    psp_store_u32(LOCAL, TABLE);
    psp_store_u32(TABLE + 104, VT_FN + 104 * 0x10);
    logged(game::eboot::player_table_get::address, "player", {R_A0, R_A1}, [this] { return local; });
    logged(gt::player_same_area_mask_update::address, "mask", {R_A0});
    logged(gt::player_condition_timer_11_clear::address, "status_c_end", {R_A0});
    logged(gt::ailment_clear::address, "cure", {R_A0});
    logged(VT_FN + 104 * 0x10, "health", {R_A0, R_A1});
    fake_fn(game::game_sub::spawn_class06_at_joint::address, [this] {
      log.push_back("effect " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " +
                    num(kit::reg(R_A3)) + " " + num(kit::reg(R_T0)) + " " +
                    std::to_string(static_cast<int>(guest_regs.f[12])));
    });
    logged(gt::spawn_item_task_object::address, "placed", {R_A0, R_A1, R_A2, R_A3, R_T0});
    logged(game::eboot::player_save_list_contains::address, "saved", {R_A0, R_A1}, [this] { return saved; });
    logged(game::eboot::byte46_kind_switch::address, "phase", {R_A0, R_A1}, [this] { return phase; });
    logged(game::eboot::item_give_local::address, "give", {R_A0, R_A1, R_A2, R_A3});
    // Equal areas let a remote user through the area gate. A local user passes it without the
    // comparison.
    psp_store_u16(PC + 666, 4);
    psp_store_u16(LOCAL + 666, 4);
  }
  void use(u32 address, u32 item) {
    log.clear();
    psp_store_u16(PC + 1684, item);
    reg(R_A0) = PC;
    run(address);
  }
  // A remote user with the local character at LOCAL.
  void remote_user() {
    make_remote();
    local = LOCAL;
  }
  static std::string effect(u32 pc, u32 variant) { return "effect " + num(pc) + " 0 " + num(variant) + " 10 0 4"; }
  // Each player has a record of 140 bytes in the game state, with the use counter as one byte at
  // 59. This reads the record of the local player.
  u32 counter() const { return psp_load_u8(GAME_STATE + 59 + 140 * LOCAL_INDEX); }

  u32 local = PC;
  u32 saved = 0;
  u32 phase = 0;
};

TEST_F(ItemUseAreaPlaceTest, AreaItemsOfTheLocalUser) {
  const std::string p = num(PC);
  use(gt::item_use_area_apply::address, 157);
  EXPECT_EQ(log, (std::vector<std::string>{"player " + num(PLAYERS) + " 2", "mask " + p, "health " + p + " 20",
                                           effect(PC, 0)}));
  // The variant is the item id minus 157, so 158 gives 1 and 160 gives 3.
  use(gt::item_use_area_apply::address, 158);
  EXPECT_EQ(log.back(), effect(PC, 1));
  EXPECT_TRUE(has("cure " + p));
  use(gt::item_use_area_apply::address, 159);
  EXPECT_EQ(log.back(), effect(PC, 2));
  EXPECT_EQ(psp_load_u8(PC + 980), 10u);
  EXPECT_EQ(psp_load_u16(PC + 982), 5400u);
  use(gt::item_use_area_apply::address, 160);
  EXPECT_EQ(log.back(), effect(PC, 3));
  EXPECT_EQ(psp_load_u8(PC + 984), 40u);
  EXPECT_EQ(psp_load_u16(PC + 986), 5400u);
  // Strength and timer are cleared so that the next use would show if it granted the buff although
  // status C runs.
  psp_store_u8(PC + 984, 0);
  psp_store_u16(PC + 986, 0);
  psp_store_u16(PC + 4366, 0x8000);  // status C runs (any non-zero value)
  use(gt::item_use_area_apply::address, 160);
  EXPECT_EQ(log, (std::vector<std::string>{"player " + num(PLAYERS) + " 2", "mask " + p, "status_c_end " + p,
                                           effect(PC, 3)}));
  EXPECT_EQ(psp_load_u8(PC + 984), 0u);
  // These ids pass the gate and the mask update and leave before the effect object. 0x109D has the
  // low byte of 157 (0x9D), so it shows that the whole halfword is compared.
  for (u32 item : {0u, 156u, 161u, 0x109Du}) {
    SCOPED_TRACE(item);
    use(gt::item_use_area_apply::address, item);
    EXPECT_EQ(log, (std::vector<std::string>{"player " + num(PLAYERS) + " 2", "mask " + p}));
  }
}

TEST_F(ItemUseAreaPlaceTest, AreaItemsOfARemoteUser) {
  remote_user();
  use(gt::item_use_area_apply::address, 157);
  // The local character gets the change and the first effect object, and the remote user gets just
  // an effect object of the same variant.
  EXPECT_EQ(log, (std::vector<std::string>{"player " + num(PLAYERS) + " 2", "mask " + num(PC),
                                           "health " + num(LOCAL) + " 20", effect(LOCAL, 0), effect(PC, 0)}));
  use(gt::item_use_area_apply::address, 159);
  EXPECT_EQ(psp_load_u8(LOCAL + 980), 10u);
  EXPECT_EQ(psp_load_u8(PC + 980), 0u);  // the user's copy is not buffed here
  psp_store_u16(PC + 666, 5);  // another area: nothing at all
  use(gt::item_use_area_apply::address, 157);
  // The player lookup still appears because the gate needs the local character's area. The mask
  // update comes after the gate and is missing.
  EXPECT_EQ(log, (std::vector<std::string>{"player " + num(PLAYERS) + " 2"}));
}

TEST_F(ItemUseAreaPlaceTest, PlacedItemKinds) {
  struct Case {
    u32 item, saved, kind;
  };
  // Item 86 alone asks the save list: 0 gives kind 0 and any other answer kind 1. 0x200 has an
  // empty low byte and still counts as yes.
  const Case CASES[] = {{92, 0, 7}, {91, 0, 6}, {90, 0, 5}, {872, 0, 1}, {87, 0, 1}, {86, 0, 0}, {86, 1, 1}, {86, 0x200, 1}};
  // An unusual area number makes it recognisable as the last argument of the placing.
  psp_store_u16(PC + 666, 0x77);
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.item << " " << c.saved);
    saved = c.saved;
    // The counter keeps growing over the rows, so each row compares with the value just before it.
    const u32 before = counter();
    use(gt::item_use_place_object::address, c.item);
    std::vector<std::string> expected;
    if (c.item == 86) expected.push_back("saved " + num(PC) + " 8");
    expected.insert(expected.end(), {"placed " + num(MANAGER) + " " + num(PC) + " " + num(PC + 512) + " " + num(c.kind) +
                                         " " + num(0x77),
                                     "phase " + num(GAME_STATE) + " 1", "give " + num(PC) + " " + num(c.item) + " -1 0"});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(counter(), before + 1);
  }
  for (u32 item : {0u, 85u, 88u, 89u, 93u, 871u, 873u}) {
    SCOPED_TRACE(item);
    use(gt::item_use_place_object::address, item);
    // Unknown ids leave before the object is placed, so the log holds no mode question and no give
    // either.
    EXPECT_TRUE(log.empty());
  }
  phase = 1;
  use(gt::item_use_place_object::address, 92);
  // The mode question is the last line, so nothing was taken from the pouch, although the object
  // was placed before it.
  EXPECT_EQ(log.back(), "phase " + num(GAME_STATE) + " 1");
  remote_user();  // the object and the count on this machine too
  phase = 0;
  // The remote user's use is counted in the record after the local player's, not in the local one.
  const u32 before = psp_load_u8(GAME_STATE + 59 + 140 * (LOCAL_INDEX + 1));
  use(gt::item_use_place_object::address, 92);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 59 + 140 * (LOCAL_INDEX + 1)), before + 1);
}

}  // namespace
