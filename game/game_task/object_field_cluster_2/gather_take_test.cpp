// Taking from a gathering source: the gates, the field and gather-point sources, the messages
// of an exhausted point and of nothing, the give and its special items, the pouch selection; and
// the gather point's window, radius, threshold by skills and the wearing down of its takes.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the take and the gather-point draw on a player character and a point list built in guest
// memory, with the engine calls they make replaced by fakes. The fakes log their arguments and
// answer from the fixture's fields, so a test sets the fields, calls take() or point_take(), and
// checks v0, the order of the log and the changed memory. take() in mode 0 runs the real
// gather_point_take, so both routines share the list and its counters. The helpers clear the log
// first, so it holds one run, but worn-down points stay worn until point() writes them again.
constexpr u32 PLAY = 0x08C30000;
constexpr u32 MENU = 0x08D20000;
constexpr u32 WORK = 0x08D00000;
constexpr u32 STORAGE = 0x08D30000;
constexpr u32 SOUND = 0x08D40000;
constexpr u32 LIST = 0x08C48000;
constexpr u32 SLOT = 0x08C49000;
constexpr u32 ITEM_DATA = 0x08C4A000;

using Log = std::vector<std::string>;

class GatherTakeTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x08A62C7C, PLAY);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x08A62C50, STORAGE);
    psp_store_u32(0x08A62D90, SOUND);
    psp_store_u16(0x089ACA8E, 77);
    logged(eb::byte46_kind_switch::address, "phase", {R_A1}, [this] { return phase; });
    logged(eb::area_point_take_at_actor::address, "field_take", {R_A0, R_A1}, [this] { return field_item; });
    logged(eb::ranked_id_promote::address, "promote", {R_A0, R_A1});
    logged(eb::sound_obj_start::address, "sound", {R_A0, R_A1});
    logged(eb::game_data_table0_record::address, "record", {R_A0, R_A1}, [] { return 0x08E00000u; });
    logged(eb::ui_request_push_word::address, "notice_word", {R_A0, R_A1, R_A2, R_A3});
    logged(eb::ui_request_push::address, "notice", {R_A1, R_A2, R_A3});
    logged(eb::ui_item_give_notify::address, "give", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1}, [this] { return give; });
    // The caller compares the answer with 0xFFFFFFFF and nothing else, so the item's own id serves
    // as the answer for a special item.
    logged(eb::item_id_in_fixed_set::address, "special", {R_A0, R_A1},
           [this] { return special ? kit::reg(R_A1) & 0xFFFF : 0xFFFFFFFF; });
    logged(eb::pouch_slot_ptr::address, "slot", {R_A0, R_A1}, [] { return SLOT; });
    logged(eb::pouch_slot_item_data::address, "item_data", {R_A0, R_A1}, [] { return ITEM_DATA; });
    // Bit 16 is set on purpose: the selection is stored as 16 bits, so 0x10009 must arrive as 9.
    logged(eb::pouch_next_flagged_slot::address, "next_slot", {R_A0, R_A1, R_A2}, [] { return 0x10009u; });
    logged(eb::play_area_record::address, "list", {R_A0, R_A1}, [this] { return list; });
    logged(eb::quest_weighted_table_draw::address, "draw", {R_A0, R_A1}, [this] { return drawn; });
    logged(eb::player_skill_value_get::address, "group", {R_A0, R_A1}, [this] { return group; });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      log.push_back("skill " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = skills.count(kit::reg(R_A1)) ? 1 : 0;
    });
    logged(eb::player_save_list_contains::address, "saved", {R_A1}, [this] { return saved; });
    logged(eb::random16::address, "random", {R_A0, R_A1}, [this] { return roll; });
    // This half-word is read as signed 16 bits and becomes the -1 in the expected give lines.
    psp_store_u16(PC + 1610, 0xFFFF);
    psp_store_u16(PC + 1608, 4);
    psp_store_u16(PC + 666, 6);
    psp_store_float(PC + 512, 10.0f);
    psp_store_float(PC + 516, 50.0f);
    psp_store_float(PC + 520, 20.0f);
    // The default point lies exactly on the character. With nine takes and no sure takes, a
    // successful draw from it goes on to the wear roll.
    point(0, 10.0f, 50.0f, 20.0f, 5.0f, 0x8123, 9, 0);
    end_list(1);
  }
  static void point(u32 i, f32 x, f32 y, f32 z, f32 radius, u32 table, u32 takes, u32 sure) {
    const u32 p = LIST + 24 * i;
    psp_store_float(p, x);
    psp_store_float(p + 4, y);
    psp_store_float(p + 8, z);
    psp_store_float(p + 12, radius);
    psp_store_u16(p + 16, table);
    psp_store_u16(p + 18, takes);
    psp_store_u16(p + 22, sure);
  }
  // The x value alone marks the end. A test that writes record 1 overwrites the mark left by SetUp
  // and must put a new one after its last point, or the walk runs on into memory it did not
  // prepare.
  static void end_list(u32 i) { psp_store_float(LIST + 24 * i, -1.0f); }
  u32 take(u32 mode) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = mode;
    run(gt::player_gather_take::address);
    return reg(R_V0);
  }
  u32 point_take() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::gather_point_take::address);
    return reg(R_V0);
  }
  static u32 takes(u32 i = 0) { return psp_load_u16(LIST + 24 * i + 18); }
  static u32 sure(u32 i = 0) { return psp_load_u16(LIST + 24 * i + 22); }

  // The defaults describe a plain success: phase 0 passes the gate, group 0 skips the skill
  // questions, and roll 31 lies above every threshold, so a take lowers the count by one, from 9
  // to 8.
  u32 phase = 0, field_item = 500, give = 0, list = LIST, drawn = 600, group = 0, saved = 0, roll = 31;
  bool special = false;
};

// The gates are checked in order: a remote character leaves before any call, then a phase whose
// low byte is 1 (0x101 here) leaves after the phase call, and an unknown mode leaves at the same
// place. Each gives -1.
TEST_F(GatherTakeTest, Gates) {
  make_remote();
  EXPECT_EQ(take(0), 0xFFFFFFFFu);
  EXPECT_TRUE(log.empty());
  psp_store_u16(PC + 486, LOCAL_INDEX);
  phase = 0x101;
  EXPECT_EQ(take(0), 0xFFFFFFFFu);
  EXPECT_EQ(log, (Log{"phase 1"}));
  phase = 0;
  for (u32 mode : {2u, 4u, 0xFFFFu}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(take(mode), 0xFFFFFFFFu);
    EXPECT_EQ(log, (Log{"phase 1"}));
  }
}

TEST_F(GatherTakeTest, SourcesAndTheGive) {
  const std::string give_line = "give " + num(MENU) + " " + num(PC) + " 500 -1 3 1";
  EXPECT_EQ(take(0x10001), 0u);  // the low half of the mode
  // The log ends at the pouch slot because its item half-word is 0 here, so no item data is asked
  // for.
  EXPECT_EQ(log, (Log{"phase 1", "field_take " + num(PLAY) + " " + num(PC), "promote " + num(GAME_STATE) + " 500",
                      give_line, "special " + num(STORAGE) + " 500", "slot " + num(GAME_STATE) + " 4"}));
  field_item = 0x10000 + 500;  // the low half of the item
  give = 1;
  EXPECT_EQ(take(3), 1u);
  EXPECT_TRUE(has(give_line));
  drawn = 600;
  EXPECT_EQ(take(0), 1u);
  EXPECT_TRUE(has("give " + num(MENU) + " " + num(PC) + " 600 -1 3 1"));
  EXPECT_TRUE(has("list " + num(PLAY) + " 6"));
}

// The field's answer goes to the promote call before it is examined, so even 0xFFFE appears there.
// An exhausted source then sounds and shows its message, gives nothing and returns -1.
TEST_F(GatherTakeTest, ExhaustedAndNothing) {
  field_item = 0xFFFE;
  EXPECT_EQ(take(1), 0xFFFFFFFFu);
  EXPECT_EQ(log, (Log{"phase 1", "field_take " + num(PLAY) + " " + num(PC), "promote " + num(GAME_STATE) + " 65534",
                      "sound " + num(SOUND) + " 6393", "record " + num(GAME_STATE) + " 77",
                      "notice_word " + num(MENU) + " 0x8e00000 0 0"}));
  struct Case {
    u32 mode, item;
    std::string notice;
  };
  // Mode 1 puts 14 in the request's second argument; mode 3, though it uses the same source, puts
  // 0 there.
  const std::vector<Case> CASES = {{1, 0, "notice 0 14 0"}, {1, 0xFFFF, "notice 0 14 0"}, {3, 0, "notice 0 0 0"},
                                   {3, 0xFFFF, "notice 0 0 0"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.item);
    field_item = c.item;
    EXPECT_EQ(take(c.mode), 0xFFFFFFFFu);
    EXPECT_EQ(log.back(), c.notice);
    EXPECT_FALSE(has("special " + num(STORAGE) + " 0"));
  }
  list = 0;  // no list: 0xFFFF, the nothing message of mode 0
  EXPECT_EQ(take(0), 0xFFFFFFFFu);
  EXPECT_EQ(log.back(), "notice 0 0 0");
}

// Result 5 ends the take, turned into 2 for a special item. Any other result above 2 ends it
// before the special question; the comparison is unsigned, so 0xFFFF, extended to 0xFFFFFFFF, ends
// it as well. Results 0 to 2 go on to the mark and the pouch. A returned 2 can therefore mean
// given or no room, and byte 471 tells the two apart for a special item.
TEST_F(GatherTakeTest, GiveResultsAndSpecialItems) {
  struct Case {
    u32 give;
    bool special;
    u32 item, expected;
    bool marks, selects;
  };
  const Case CASES[] = {
      {5, true, 874, 2, false, false},   {5, false, 500, 5, false, false}, {0, true, 1139, 0, true, true},
      {2, true, 881, 2, true, true},     {1, false, 500, 1, false, true},  {3, true, 874, 3, false, false},
      {0xFFFF, true, 874, 0xFFFFFFFF, false, false},  {0x10002, false, 500, 2, false, true},  // signed 16 bits
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.give << " " << c.special << " " << c.item);
    give = c.give;
    special = c.special;
    field_item = c.item;
    psp_store_u8(PC + 471, 0);
    // A filled slot whose item data has bit 0 of byte 1 clear lets the selection move on, so
    // whether it moves depends on the give result alone.
    psp_store_u16(SLOT, 33);
    EXPECT_EQ(take(1), c.expected);
    EXPECT_EQ(psp_load_u8(PC + 471), c.marks ? 1u : 0u);
    EXPECT_EQ(has("next_slot " + num(PC) + " 4 0"), c.selects);
    EXPECT_EQ(has("notice 1 19 881"), c.item == 881 && c.marks);
    EXPECT_EQ(psp_load_u16(PC + 1608), c.selects ? 9u : 4u);
    // Cases that move the selection leave 9 behind; the next case expects to start from 4 again.
    psp_store_u16(PC + 1608, 4);
  }
  field_item = 882;
  give = 0;
  special = false;
  take(1);
  EXPECT_LT(index_of("notice 1 18 882"), index_of("give " + num(MENU) + " " + num(PC) + " 882 -1 3 1"));
}

// The selection stays for an empty slot, where the item data is not even asked for, and for an
// item with bit 0 of byte 1 set. 0xFE, with the other seven bits set, shows that bit 0 alone
// decides.
TEST_F(GatherTakeTest, SelectionKeptForAnEmptySlotOrAFlaggedItem) {
  psp_store_u16(SLOT, 0);
  take(1);
  EXPECT_FALSE(has("item_data " + num(STORAGE) + " 4"));
  EXPECT_EQ(psp_load_u16(PC + 1608), 4u);
  psp_store_u16(SLOT, 12);
  psp_store_u8(ITEM_DATA + 1, 0xFF);
  take(1);
  EXPECT_TRUE(has("item_data " + num(STORAGE) + " 4"));
  EXPECT_EQ(psp_load_u16(PC + 1608), 4u);
  psp_store_u8(ITEM_DATA + 1, 0xFE);
  take(1);
  EXPECT_EQ(psp_load_u16(PC + 1608), 9u);
}

// The window is [point - 200, point + 100): dy 200 gives [50, 350), which holds height 50, and dy
// -100 gives [-250, 50), which does not. With offsets 3 and 4 the squared distance is 25, which
// radius 5 reaches and 4.99 does not.
TEST_F(GatherTakeTest, PointWindowAndRadius) {
  struct Case {
    f32 dy, dx, dz, radius;
    bool holds;
  };
  // the character at height 50; the point at 50 + dy
  const Case CASES[] = {{200.0f, 0.0f, 0.0f, 1.0f, true},  {200.01f, 0.0f, 0.0f, 1.0f, false}, {-100.0f, 0.0f, 0.0f, 1.0f, false},
                        {-99.99f, 0.0f, 0.0f, 1.0f, true}, {0.0f, 3.0f, 4.0f, 5.0f, true},     {0.0f, 3.0f, 4.0f, 4.99f, false},
                        {0.0f, -3.0f, -4.0f, -5.0f, true}};  // squares: the radius's sign does not matter
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.dy << " " << c.dx << " " << c.dz << " " << c.radius);
    point(0, 10.0f + c.dx, 50.0f + c.dy, 20.0f + c.dz, c.radius, 1, 9, 0);
    EXPECT_EQ(point_take(), c.holds ? 600u : 0u);
  }
}

// The search stops at the first point that holds the character, even an exhausted one; point 2, at
// the same place with takes left, is not tried.
TEST_F(GatherTakeTest, FirstHoldingPointAndItsAnswers) {
  point(0, 900.0f, 50.0f, 20.0f, 5.0f, 1, 9, 0);
  point(1, 10.0f, 50.0f, 20.0f, 5.0f, 0x8123, 0, 0);
  point(2, 10.0f, 50.0f, 20.0f, 5.0f, 2, 9, 0);
  end_list(3);
  EXPECT_EQ(point_take(), 0xFFFEu);  // the first that holds is exhausted
  point(1, 10.0f, 50.0f, 20.0f, 5.0f, 0x8123, 9, 0);
  drawn = 0x10000 + 601;
  EXPECT_EQ(point_take(), 601u);
  // The top bit of the table number is masked off before the draw, so 0x8123 is asked for as
  // 0x123.
  EXPECT_TRUE(has("draw " + num(PLAY) + " " + num(0x123)));
  // A draw of 0 or 0xFFFF returns before the wear step, so it costs the point nothing.
  drawn = 0;
  EXPECT_EQ(point_take(), 0u);
  EXPECT_EQ(takes(1), 8u);  // as it was after the take above
  drawn = 0xFFFF;
  EXPECT_EQ(point_take(), 0xFFFFu);
  list = 0;
  EXPECT_EQ(point_take(), 0xFFFFu);
}

// Skills are asked in the order 136, 135, 137, 138 and the first one held decides, giving 0, 2, 8
// or 12; without one, or with a group value whose low byte is 0, it stays 4. The save-list entry
// takes off 2, as in 12 to 10, but leaves 0 alone, since the unsigned value would wrap and every
// roll would then exhaust the point.
TEST_F(GatherTakeTest, Threshold) {
  struct Case {
    u32 group;
    std::set<u32> skills;
    u32 saved;
    u32 threshold;
  };
  const std::vector<Case> CASES = {
      {0, {136}, 0, 4},        {0x100, {136}, 0, 4},  {1, {}, 0, 4},       {1, {136, 135}, 0, 0},
      {1, {135, 137}, 0, 2},   {1, {137}, 0, 8},      {1, {138}, 0, 12},   {1, {135}, 1, 0},
      {0, {}, 1, 2},           {1, {136}, 1, 0},      {1, {138}, 0x20, 10},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.group << " " << c.skills.size() << " " << c.saved);
    group = c.group;
    skills = c.skills;
    saved = c.saved;
    // The threshold is the highest roll that exhausts the point.
    roll = 0x7FE0 + c.threshold;  // only the low 5 bits count
    point(0, 10.0f, 50.0f, 20.0f, 5.0f, 1, 9, 0);
    point_take();
    EXPECT_EQ(takes(), 0u);
    // The next higher roll must cost a single take. At 31 there would be none, because 32 masked
    // to 5 bits is 0.
    if (c.threshold < 31) {
      roll = c.threshold + 1;
      point(0, 10.0f, 50.0f, 20.0f, 5.0f, 1, 9, 0);
      point_take();
      EXPECT_EQ(takes(), 8u);
    }
  }
}

// Sure takes are lowered first, and the roll is skipped while some remain: 3 becomes 2 and the
// takes go from 9 to 8. A count of 255 is left untouched and does not roll.
TEST_F(GatherTakeTest, TakesWearDown) {
  roll = 31;
  point(0, 10.0f, 50.0f, 20.0f, 5.0f, 1, 255, 3);
  EXPECT_EQ(point_take(), 600u);
  EXPECT_EQ(takes(), 255u);
  EXPECT_EQ(sure(), 3u);  // an endless point keeps its sure takes
  EXPECT_FALSE(has("random " + num(WORK) + " 1"));
  point(0, 10.0f, 50.0f, 20.0f, 5.0f, 1, 9, 3);
  point_take();
  EXPECT_EQ(sure(), 2u);
  EXPECT_EQ(takes(), 8u);
  EXPECT_FALSE(has("random " + num(WORK) + " 1"));
  point(0, 10.0f, 50.0f, 20.0f, 5.0f, 1, 9, 1);  // the last sure take rolls in the same call
  point_take();
  EXPECT_EQ(sure(), 0u);
  EXPECT_EQ(takes(), 8u);
  EXPECT_TRUE(has("random " + num(WORK) + " 1"));
  // Roll 2 does not exceed the plain threshold of 4, so all nine takes go at once. Sure takes
  // already at 0 stay there instead of wrapping.
  roll = 2;
  point(0, 10.0f, 50.0f, 20.0f, 5.0f, 1, 9, 0);
  point_take();
  EXPECT_EQ(takes(), 0u);
  EXPECT_EQ(sure(), 0u);
}

}  // namespace
