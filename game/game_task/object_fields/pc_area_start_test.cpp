// The area start by start mode: the start points, the vital value and its maximum, the first
// action, the mode-1 request paths, the kind-specific pouch rules and the common end.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses rather than host pointers. SetUp stores TASK, AREA_MANAGER and MENU into the
// globals that the code under test reads its blocks from.
constexpr u32 TASK = 0x08C3C000;
constexpr u32 AREA_MANAGER = 0x08C40000;  // also the holder of a null area object
// A slot is two halfwords: the tests write an item number at +0 and a count at +2.
constexpr u32 POUCH = 0x08C34000;         // pouch_slot_ptr's slots, 4 bytes each
constexpr u32 MENU = 0x08C32000;

// Runs pc_area_start against faked callees. The fakes append their name and chosen argument
// registers to the log, so a test can check both that a call happened and where it fell in the
// order. Results a test wants to vary come from the fields at the end of the class, which the
// fakes read at call time, so a change made between two starts takes effect.
class AreaStartTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x09A44C5C, TASK);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u16(AREA_MANAGER + 648, 2);
    psp_store_u32(AREA_MANAGER + 644, 3);
    // The three candidate start points carry different yaws, so the logged yaw alone tells which
    // one was used: 0x1111 for the task's point, 0x2222 for record 2 and 0x3333 for record 3. The
    // record numbers match the 2 and the 3 stored in the area manager just above.
    point(TASK + 32, 1.0f, 2.0f, 3.0f, 0x1111);
    point(START_PLACEMENTS + 16 * 2, 4.0f, 5.0f, 6.0f, 0x2222);
    point(0x09CE42B0 + 16 * 3, 7.0f, 8.0f, 9.0f, 0x3333);
    // Does the visible part of the placement: three position words go to +512 and the yaw to +500.
    // Later expectations on the height at +516 and on the yaw depend on these writes.
    fake_fn(eb::character_place_at_start_point::address, [this] {
      const u32 r = kit::reg(R_A1);
      for (u32 i = 0; i < 12; i += 4) psp_store_u32(PC + 512 + i, psp_load_u32(r + i));
      psp_store_u32(PC + 500, psp_load_u16(r + 12));
      log.push_back("place " + num(psp_load_u16(r + 12)));
    });
    logged(eb::player_base_reset::address, "base_reset", {});
    logged(gt::pc_start_ground_set::address, "ground_set", {});
    logged(eb::area_byte_41960_get::address, "area_byte", {}, [this] { return area_byte; });
    // Puts the ground at height 10.0 through the pointer in t0 and reports contact with 1. The
    // drop limit in the mode-1 test is measured from this height.
    fake_fn(gs::actor_ground_contact_update::address, [this] {
      log.push_back("ground_contact");
      psp_store_float(kit::reg(R_T0), 10.0f);
      kit::reg(R_V0) = 1;
    });
    logged(eb::player_start_orient::address, "orient", {R_A1, R_A2});
    fake_fn(eb::player_stat_from_equip::address, [] { psp_store_u16(PC + 1548, 250); });
    logged(eb::player_save_list_contains::address, "save_list", {R_A1}, [this] { return save_47; });
    logged(eb::skill9_max_bonus::address, "skill9", {}, [this] { return bonus; });
    logged(gt::object_clear_904_and_flag::address, "clear_904", {});
    logged(gt::pc_bytes_4354_clear::address, "clear_4354", {});
    // Wider than a byte on purpose of the check: +1522 is read back as 2, the low byte of 0x102.
    logged(eb::equip_value_compute::address, "equip_level", {R_A1}, [] { return 0x102; });
    fake_fn(eb::pouch_slot_ptr::address, [] { kit::reg(R_V0) = POUCH + 4 * kit::reg(R_A1); });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = skills.count(kit::reg(R_A1)) ? 1 : 0;
    });
    logged(eb::player_state_value_get::address, "state_value", {R_A1, R_A2}, [this] { return entry; });
    logged(eb::player_bound_copy_set::address, "selected_apply", {});
    // Leaves slot number 6 in +1526. The kind-10 case follows that number to pouch slot 6 and from
    // there to an item table row.
    fake_fn(eb::player_bound_slot_refresh::address, [this] {
      log.push_back("items_check");
      psp_store_u8(PC + 1526, 6);
    });
    logged(eb::player_item_slot_clear::address, "slot_clear", {});
    logged(gt::object_reset_1556::address, "reset_1556", {});
    logged(eb::actor_vector_to_point::address, "to_point", {});
    logged(gt::pc_area_special_step::address, "special", {});
    logged(gt::object_set_4372_and_flag::address, "set_4372", {});
    logged(eb::psp_func_088D5C2C::address, "layer", {R_A1, R_A2, R_A3, R_T0});
    psp_store_u16(PC + 1582, 300);
    answers(eb::object_half_table_test::address, "status_timer_test", 0);
  }
  void point(u32 at, f32 x, f32 y, f32 z, u16 yaw) {
    psp_store_float(at, x);
    psp_store_float(at + 4, y);
    psp_store_float(at + 8, z);
    psp_store_u16(at + 12, yaw);
  }
  // Only the log and the mode byte are set anew. Character memory carries over from one start to
  // the next within a test, so a second start sees what the first one left, and log[0] is the
  // first logged call of the latest start.
  void start(u32 mode) {
    log.clear();
    psp_store_u8(PC + 676, mode);
    reg(R_A0) = PC;
    run(gt::pc_area_start::address);
  }
  // The value 255 for entry stands for no pouch entry; another value is used as a slot number.
  u32 area_byte = 0, save_47 = 0, bonus = 0, entry = 255;
};

TEST_F(AreaStartTest, ModeOneReturnsToTheTaskPointAndRevivesTheLocalPlayer) {
  psp_store_u8(PC + 742, 7);
  // The placement fake overwrites this height, so 0.0 can only be seen by code that reads it
  // before the character is placed.
  psp_store_float(PC + 516, 0.0f);
  start(1);
  EXPECT_EQ(log[0], "base_reset");
  EXPECT_EQ(log[1], "place " + num(0x1111));
  EXPECT_EQ(log[2], "ground_set");
  EXPECT_EQ(psp_load_u8(PC + 676), 0u);
  EXPECT_EQ(psp_load_u8(PC + 742), 0u);
  // The local player comes back with a value of 1 here, while the 40 stored further down is kept
  // as it is.
  EXPECT_EQ(psp_load_u16(PC + 740), 1u);
  EXPECT_TRUE(actions().empty());
  EXPECT_TRUE(has("layer 1 0 0 0"));  // the neutral layers
  EXPECT_TRUE(has("layer 101 0 0 1"));

  // High above the ground after a drop: action number 118 (the pair is stored directly).
  area_byte = 1;
  psp_store_float(PC + 516, 0.0f);
  psp_store_u16(PC + 740, 40);
  point(TASK + 32, 1.0f, 310.0f, 3.0f, 0x1111);
  start(1);
  EXPECT_EQ(psp_load_u8(PC + 665), 118u);
  EXPECT_EQ(psp_load_u16(PC + 740), 40u);
  // The limit includes its end: 310.0 is 300.0 above the ground at 10.0 and gives 118, while 309.9
  // is just under it. The 0 expected next also shows that the 118 left by the previous start is
  // replaced.
  point(TASK + 32, 1.0f, 309.9f, 3.0f, 0x1111);
  start(1);
  EXPECT_EQ(psp_load_u8(PC + 665), 0u);
}

TEST_F(AreaStartTest, ModeOnePendingRequestAndPendingValue) {
  // A pending 3 turns into 5 and starts action 5, its companion value at +4410 is untouched, and
  // the neutral layers are not set.
  psp_store_u16(PC + 4408, 3);
  psp_store_u16(PC + 4410, 0x77);
  start(1);
  EXPECT_EQ(actions(), std::vector<std::string>{"action 5 0 0"});
  EXPECT_EQ(psp_load_u16(PC + 4408), 5u);
  EXPECT_EQ(psp_load_u16(PC + 4410), 0x77u);
  EXPECT_FALSE(has("layer 1 0 0 0"));

  // The first start left 5 in +4408, so it must be cleared before the value at +4422 can be tested
  // alone.
  psp_store_u16(PC + 4408, 0);
  psp_store_u16(PC + 4422, 2);
  start(1);
  EXPECT_EQ(actions(), std::vector<std::string>{"action 2 30 12"});
  // As a signed halfword this is -1, and it starts no action, unlike the 2 before it.
  psp_store_u16(PC + 4422, 0xFFFF);
  start(1);
  EXPECT_TRUE(actions().empty());

  // The pad bit 0x100 keeps bit 0x1 of +1556 through a mode-1 start.
  psp_store_u32(PC + 1556, 0x1);
  psp_store_u32(0x08A62C68, 0x100);
  start(1);
  EXPECT_EQ(psp_load_u32(PC + 1556) & 0x1, 0x1u);
  // Bit 0x1 is still set from the start before, so this start shows it being cleared once the pad
  // bit is gone.
  psp_store_u32(0x08A62C68, 0);
  start(1);
  EXPECT_EQ(psp_load_u32(PC + 1556) & 0x1, 0u);
}

TEST_F(AreaStartTest, ARemoteCharactersFirstAction) {
  make_remote();
  start(1);
  EXPECT_EQ(actions(), std::vector<std::string>{"action 4 5 2"});
  // Player records are 140 bytes apart. Setting this byte in the record after the local player's
  // suppresses the remote character's first action.
  psp_store_u8(GAME_STATE + 48 + 140 * (LOCAL_INDEX + 1), 1);
  start(1);
  EXPECT_TRUE(actions().empty());
  EXPECT_EQ(psp_load_u16(PC + 740), 0u);  // only the local player is revived
}

TEST_F(AreaStartTest, ModesTwoAndThreeSetANewMaximum) {
  // The steps are signed: 0xFFF6 is -10 as a halfword, giving 300 - 10 = 290, and 0xFB is -5 as a
  // byte, giving 100 - 5 + 20 = 115.
  psp_store_u16(GAME_STATE + 432440, 0xFFF6);  // -10 on the counter maximum
  psp_store_u8(GAME_STATE + 432442, 3);
  psp_store_u8(GAME_STATE + 432443, 4);
  psp_store_u8(GAME_STATE + 432444, 0xFB);  // -5
  for (u32 i = 0; i < 5; ++i) psp_store_u8(GAME_STATE + 432445 + i, 9);
  save_47 = 1;
  bonus = 20;
  start(2);
  EXPECT_EQ(log[1], "place " + num(0x3333));
  EXPECT_TRUE(has("orient " + num(PC + 512) + " " + num(0x3333)));
  EXPECT_EQ(psp_load_u16(PC + 1054), 115u);  // 100 - 5 + 20
  EXPECT_EQ(psp_load_u16(PC + 740), 115u);
  EXPECT_EQ(psp_load_u16(PC + 1052), 115u);
  EXPECT_EQ(psp_load_u16(PC + 4418), 115u);
  EXPECT_EQ(psp_load_u16(PC + 1582), 290u);
  EXPECT_EQ(psp_load_u16(PC + 1370), 290u);
  EXPECT_EQ(psp_load_u16(PC + 1586), 10800u);
  EXPECT_EQ(psp_load_u8(PC + 906), 3u);
  EXPECT_EQ(psp_load_u8(PC + 907), 4u);
  EXPECT_EQ(psp_load_u8(PC + 742), 20u);
  EXPECT_EQ(psp_load_float(PC + 716), 8.0f);
  EXPECT_EQ(psp_load_u16(PC + 800), 0x3333u);
  EXPECT_EQ(actions(), std::vector<std::string>{"action 4 0 12"});
  EXPECT_EQ(psp_load_u8(GAME_STATE + 432445), 9u);  // the save entry keeps them
  EXPECT_EQ(psp_load_u8(PC + 676), 0u);

  // The bonus alone would give 180, so 150 shows the upper limit. The counter maximum returns from
  // 290 to 300, which shows it is worked out from its base and not from the last result. Without
  // the save entry the five bytes from 432445 are also cleared.
  save_47 = 0;
  bonus = 80;
  start(3);
  EXPECT_EQ(log[1], "place " + num(0x1111));
  EXPECT_EQ(psp_load_u16(PC + 1054), 150u);  // 100 + 80, limited
  EXPECT_EQ(psp_load_u16(PC + 1582), 300u);  // no step without the save entry
  EXPECT_EQ(actions(), std::vector<std::string>{"action 0 0 12"});
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(GAME_STATE + 432445 + i), 0u);

  // A remote character gets the plain 100: the bonus of 80 is still set, but the routine that
  // supplies it is not called.
  make_remote();
  start(3);
  EXPECT_EQ(psp_load_u16(PC + 1054), 100u);
  EXPECT_FALSE(has("skill9"));
}

TEST_F(AreaStartTest, ModeZeroAndUnknownModesEnterAtTheAreaPoint) {
  psp_store_u16(GAME_STATE + 432440, 30);
  // Read as signed, the bonus lowers the maximum: 100 - 16 = 84. The counter step of 30 gives 300
  // + 30 = 330.
  bonus = 0xFFFFFFF0;  // -16
  psp_store_u32(PC + 4380, 0x11);
  psp_store_u32(PC + 1040, 0x8);
  psp_store_float(PC + 896, 0.5f);
  psp_store_float(PC + 900, 0.5f);
  // Mode 5 stands for the unknown modes. It takes the same start point as mode 0, and its mode
  // byte is not reset to 0 as it is after modes 1 and 2.
  start(5);
  EXPECT_EQ(psp_load_u16(PC + 740), 84u);
  EXPECT_EQ(psp_load_u16(PC + 4418), 84u);
  EXPECT_EQ(psp_load_u16(PC + 1370), 330u);
  EXPECT_EQ(psp_load_u16(PC + 1586), 10800u);
  EXPECT_EQ(psp_load_u32(PC + 1040) & 0x8, 0u);
  EXPECT_EQ(log[1], "place " + num(0x2222));
  EXPECT_EQ(psp_load_u8(PC + 676), 5u);  // stays
  EXPECT_EQ(psp_load_u16(PC + 1054), 84u);
  EXPECT_EQ(psp_load_u16(PC + 1582), 330u);
  EXPECT_EQ(psp_load_float(PC + 720), 4.0f);
  EXPECT_EQ(psp_load_u16(PC + 4338), 250u);
  EXPECT_EQ(psp_load_u8(PC + 1522), 2u);
  EXPECT_TRUE(has("equip_level 250"));
  // Only bit 0x10 is dropped from 0x11; bit 0x1 has to survive.
  EXPECT_EQ(psp_load_u32(PC + 4380), 0x1u);
  EXPECT_EQ(psp_load_u32(PC + 1040) & 0x1, 0x1u);
  EXPECT_EQ(psp_load_float(PC + 896), 1.0f);
  EXPECT_EQ(psp_load_float(PC + 900), 1.0f);
  EXPECT_TRUE(has("state_value 0 2"));
  EXPECT_EQ(psp_load_u16(PC + 1606), 0u);  // no entry
  EXPECT_TRUE(has("slot_clear"));
  EXPECT_EQ(psp_load_u8(PC + 742), 0u);
}

TEST_F(AreaStartTest, KindRulesOfTheAreaEntry) {
  psp_store_u8(PC + 488, 9);
  psp_store_u8(PC + 1525, 3);
  skills = {170};
  start(0);
  EXPECT_EQ(psp_load_u8(PC + 1661), 6u);
  EXPECT_EQ(psp_load_u16(PC + 1606), 0u);  // replaced by the pouch count of no entry

  skills = {};
  psp_store_u8(PC + 1525, 4);
  entry = 7;
  // Entry 7 selects slot 7, whose count of 13 must reach +1606 while the slot number itself goes
  // to +1670.
  psp_store_u16(POUCH + 4 * 7 + 2, 13);
  start(0);
  EXPECT_EQ(psp_load_u8(PC + 1661), 2u);
  EXPECT_EQ(psp_load_u16(PC + 1670), 7u);
  EXPECT_EQ(psp_load_u16(PC + 1606), 13u);

  // For kind 10 with skill 217, slot 24 is filled with item 128 and count 255, and the level
  // becomes 3, one above the 2 from the equipment fake. The byte at +1372 is found in steps: slot
  // 6 holds item 12, and row 12 of the 24-byte table holds 0x5A.
  psp_store_u8(PC + 488, 10);
  skills = {217};
  psp_store_u16(POUCH + 4 * 7, 300);
  psp_store_u16(POUCH + 4 * 6, 12);
  psp_store_u8(0x0899D1A0 + 24 * 12, 0x5A);
  start(0);
  EXPECT_EQ(psp_load_u16(POUCH + 4 * 24), 128u);
  EXPECT_EQ(psp_load_u16(POUCH + 4 * 24 + 2), 255u);
  EXPECT_EQ(psp_load_u8(PC + 1522), 3u);
  EXPECT_LT(index_of("selected_apply"), index_of("items_check"));
  EXPECT_EQ(psp_load_u8(PC + 1372), 0x5Au);
  EXPECT_FALSE(has("slot_clear"));

  // With item 128 in the selected slot instead of 300, the refresh is skipped and the slot is
  // cleared.
  psp_store_u16(POUCH + 4 * 7, 128);
  start(0);
  EXPECT_FALSE(has("items_check"));
  EXPECT_TRUE(has("slot_clear"));
}

TEST_F(AreaStartTest, TheCommonEndOfEveryMode) {
  for (u32 mode : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(mode);
    // The frame-rate setting is on for mode 2 alone, which halves the expected step from 2.0 to
    // 1.0. The last pass, mode 3, leaves it off.
    psp_set_fps60_enabled(mode == 2);
    // Sets all bits except 0x400, so the check proves both directions: the 0xA76 bits are cleared
    // and 0x400 is set. Bit 0x1 is outside the mask because mode 1 decides it from the pad.
    psp_store_u32(PC + 1556, ~0x400u);
    psp_store_u32(PC + 1040, 0x12);
    psp_store_float(PC + 1692, 0.5f);
    psp_store_u32(PC + 4528, 5);
    psp_store_u32(PC + 500, 0x12345);
    psp_store_u8(PC + 1675, 9);
    start(mode);
    EXPECT_EQ(psp_load_u8(PC + 1675), 0u);
    const f32 step = mode == 2 ? 1.0f : 2.0f;
    EXPECT_EQ(psp_load_float(PC + 148), step);
    EXPECT_EQ(psp_load_float(PC + 212), step);
    EXPECT_EQ(psp_load_u16(PC + 862), 30u);
    EXPECT_EQ(psp_load_u16(PC + 1686), 90u);
    EXPECT_EQ(psp_load_float(PC + 1692), 1.0f);
    EXPECT_EQ(psp_load_u8(PC + 976), 255u);
    EXPECT_EQ(psp_load_u8(PC + 712), 1u);
    EXPECT_EQ(psp_load_u32(PC + 1556) & (0xA76 | 0x400), 0x400u);
    EXPECT_EQ(psp_load_u32(PC + 1040) & 0x12, 0u);
    EXPECT_EQ(psp_load_u32(PC + 4528), 0u);
    EXPECT_EQ(psp_load_u16(PC + 800), psp_load_u16(PC + 500));
    // Takes the last five entries, so the log must hold at least five. Comparing them as a block
    // fixes the order and shows that no logged call follows set_4372.
    const std::vector<std::string> tail(log.end() - 5, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"reset_1556", "step_c", "to_point", "special", "set_4372"}));
  }
}

}  // namespace
