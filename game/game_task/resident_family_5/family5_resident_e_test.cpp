// The family-5 resident that talks: the update and action switch, the idle cycle and the start of
// a talk, the greeting, the talk routines' ends, the turn toward the target yaw, the proximity
// test, the pouch scans, the dialogue window (typing, confirmation, the received-item list and
// the abort) and the frame-cued sounds at a joint.
#include "game/game_task/resident_family_5/family5_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

using namespace family5_test;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses used as plain memory blocks. TEXTS is only a base for arithmetic: the lookup
// fake returns TEXTS plus the text number, and the typing fake subtracts it again to log that
// number.
constexpr u32 PLAYER = 0x08C40000;
constexpr u32 PLAYER_MANAGER = 0x08C50000;
constexpr u32 MENU = 0x08C60000;
constexpr u32 TEXTS = 0x08D40000;
constexpr u32 JOINT = 0x08C70000;

// Replaces the game functions the resident calls with fakes that check their argument registers.
// Most fakes also append a short line to the log, so a test compares the calls and their order in
// one step. The fields at the end choose what the fakes return; a test changes them between frames
// because the fakes read them through this at call time.
class ResidentETest : public Family5Test {
 protected:
  void SetUp() override {
    Family5Test::SetUp();
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A0, 0x08C90000);
    // This byte is the index player_table_get must receive in a1; the 3 in the fake below comes
    // from here.
    psp_store_u8(GAME_STATE + 40, 3);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = player;
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      actor_arg();
      reg(R_V0) = in_area;
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08C90000u);
      EXPECT_EQ(reg(R_A1), 1u);
      // Draws are used front first, and an exhausted list gives 0. The call is logged either way,
      // so an unplanned draw still shows up in the log.
      reg(R_V0) = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
      add("rand");
    });
    fake_fn(gt::actor_change_action_seeded::address, [this] {
      actor_arg();
      add("pair " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      // One check for five zeros: the OR of t0 to t3 and the first stack word is 0 only when each
      // of them is.
      EXPECT_EQ(reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3) | psp_load_u32(reg(R_SP)), 0u);
      add("sound " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = kind_switch;
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), PLAYER + 512);
      // Wider than 16 bits on purpose: the greeting stores this yaw as a halfword, so 0xABCD must
      // remain.
      reg(R_V0) = 0x1ABCD;
    });
    fake_fn(gt::data_block_entry_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x0C0C0000u);
      reg(R_V0) = TEXTS + reg(R_A1);
    });
    psp_store_u32(0x09A44C5C, 0x0C0C0000);
    fake_fn(eb::ui_list_cursor_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // Logs the text number, the count of frames typed, a3 (the record's mode while a page types)
      // and t0. The last is 1 in the test that calls resident_e_open_message and 0 in those that
      // start from a later step.
      add("type " + n(reg(R_A1) - TEXTS) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)));
      // Nonzero means the text is still typing; 0 means the page is complete and a press may act
      // on it.
      reg(R_V0) = typing;
    });
    fake_fn(eb::menu_context_input_b::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 2044);
      add("pages " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    fake_fn(gt::received_items_count::address, [this] {
      actor_arg();
      reg(R_V0) = received;
    });
    simple(gt::received_items_page_reset::address, "reset");
    simple(gt::received_items_window_draw::address, "draw");
    fake_fn(eb::field_counter_add::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      EXPECT_EQ(reg(R_A1), PLAYER);
      // The amount is item value times count, printed as a signed number.
      add("credit " + n(reg(R_A2)));
    });
    fake_fn(eb::field_item_mark::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      add("mark " + n(reg(R_A1)));
    });
    fake_fn(eb::player_skill_refresh::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      // The number after "empty" is the pouch slot, not the item.
      add("empty " + n(reg(R_A1)));
    });
    // The answer picks the turn limit in resident_e_turn_to_target; only exactly 1 selects the
    // smaller one.
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      actor_arg();
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 1u);
      reg(R_V0) = greeting;
    });
  }
  // A pouch slot is four bytes in the game state: item id, then count, both 16 bits.
  void pouch(u32 slot, u32 item, u32 count) {
    psp_store_u16(GAME_STATE + 0x6AEA6 + 4 * slot, item);
    psp_store_u16(GAME_STATE + 0x6AEA8 + 4 * slot, count);
  }
  // Fills the three fields of a 24-byte item record that these tests depend on: the grade that
  // ranks the gift, the marks byte that flags an item as wanted, and its value.
  void item(u32 id, u32 grade, u32 marks, u32 value) {
    psp_store_u8(ITEM_DATA_TABLE + 24 * id + 2, grade);
    psp_store_u8(ITEM_DATA_TABLE + 24 * id + 4, marks);
    psp_store_u32(ITEM_DATA_TABLE + 24 * id + 12, value);
  }
  // A talk record is six bytes: action, next message, a byte not set here, mode, and a 16-bit text
  // number. The action decides what a press does once the text is complete.
  void talk_record(u32 message, u32 action, u32 next, u32 mode, u32 text) {
    psp_store_u8(TALK_RECORDS + 6 * message, action);
    psp_store_u8(TALK_RECORDS + 6 * message + 1, next);
    psp_store_u8(TALK_RECORDS + 6 * message + 3, mode);
    psp_store_u16(TALK_RECORDS + 6 * message + 4, text);
  }
  // Set to 0 by a test to stand for no player; the proximity test and the grade scan must then
  // return 0.
  u32 player = PLAYER;
  u32 in_area = 1;
  std::vector<u32> draws;
  u32 kind_switch = 0;
  u32 typing = 0;
  u32 received = 0;
  u32 greeting = 0;
};

TEST_F(ResidentETest, UpdateRunsTheSubActionThenTurns) {
  // Keeps the proximity test false, so the idle row cannot turn into a talk. Motion 1001 on the
  // next line likewise stops idle from requesting motion 1.
  in_area = 0;
  psp_store_u16(ACTOR + 804, 1001);
  // The first calls identify the routine reached: 0 is idle, 1 the talk, 2 the second talk
  // routine, and 3 has none.
  const struct { u32 sub; Log want; } rows[] = {
      {0, {"rand"}}, {1, {"motion 7 8 0"}}, {2, {"motion 8 4 0"}}, {3, {}}};
  for (const auto& r : rows) {
    psp_store_u8(ACTOR + 664, 5);
    psp_store_u8(ACTOR + 665, r.sub);
    set_step(0);
    psp_store_u16(ACTOR + 862, 1);
    psp_store_u16(ACTOR + 698, 1);
    // The dialogue step sets this byte when it has drawn the item list; the update clears it
    // again, which is what allows one draw in each frame.
    psp_store_u8(ACTOR + 2043, 1);
    psp_store_u32(ACTOR + 2048, 9);
    psp_store_u8(ACTOR + 1207, 1);  // an action change pending: the action runs again, then it is cleared
    Log l = frame(gt::resident_e_update::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 1207), 0u) << r.sub;
    // Only the leading calls are compared, because the pending action change makes the action run
    // a second time and log more.
    l.resize(std::min<size_t>(l.size(), r.want.size()));
    EXPECT_EQ(l, r.want) << r.sub;
    EXPECT_EQ(psp_load_u16(ACTOR + 862), 99u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), 99u);
    EXPECT_EQ(psp_load_u8(ACTOR + 2043), 0u);
    // The update leaves a copy of the action and sub-action bytes at 1120 and 1121.
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), 5u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1121), r.sub);
  }
}

TEST_F(ResidentETest, IdleCycle) {
  // Without a player no talk can start, so only the idle cycle itself is seen.
  player = 0;
  psp_store_u16(ACTOR + 804, 1005);
  psp_store_u8(ACTOR + 2038, 1);
  draws = {0x1FF};
  EXPECT_EQ(frame(gt::resident_e_idle::address), (Log{"rand", "motion 1 2 0"}));
  // The wait is the low seven bits of the draw plus 60 frames: 0x1FF gives 127 + 60 = 187.
  EXPECT_EQ(counter(), 0x7Fu + 60);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 2038), 0u);
  set_step(0);
  // 1001 means motion 1 is already playing, so step 0 sets the wait without requesting the motion
  // again.
  psp_store_u16(ACTOR + 804, 1001);
  draws = {0};
  EXPECT_EQ(frame(gt::resident_e_idle::address), (Log{"rand"}));
  EXPECT_EQ(counter(), 60u);
  // The counter drops to 1 in this frame and nothing is drawn; the next frame brings it to 0 and
  // makes the choice.
  set_counter(2);
  EXPECT_EQ(frame(gt::resident_e_idle::address), (Log{}));
  // One time in eight a new wait.
  draws = {8, 0x45};
  EXPECT_EQ(frame(gt::resident_e_idle::address), (Log{"rand", "rand"}));
  EXPECT_EQ(counter(), 0x45u + 60);
  EXPECT_EQ(step(), 1u);
  // Otherwise a motion of the table by the draw modulo 3.
  psp_store_u32(0x09BFB670, 40);
  psp_store_u32(0x09BFB674, 41);
  psp_store_u32(0x09BFB678, 42);
  // The draw is cut to 16 bits before the modulo: 0x10003 becomes 3 and selects entry 0, whereas
  // the full number would leave remainder 1 and select 41.
  for (const auto& [draw, motion] : std::vector<std::pair<u32, u32>>{{5, 42}, {0x10003, 40}, {4, 41}}) {
    set_step(1);
    set_counter(1);
    // The first draw, 1, is not a multiple of 8, so a motion is chosen instead of a new wait.
    draws = {1, draw};
    EXPECT_EQ(frame(gt::resident_e_idle::address), (Log{"rand", "rand", "motion " + n(motion) + " 2 0"}));
    EXPECT_EQ(step(), 2u);
  }
  // Step 2 waits while the motion on layer 0 plays; its end returns the cycle to step 0.
  EXPECT_EQ(frame(gt::resident_e_idle::address), (Log{}));
  end_layer0();
  frame(gt::resident_e_idle::address);
  EXPECT_EQ(step(), 0u);
}

TEST_F(ResidentETest, NearPlayerStartsATalk) {
  psp_store_u16(ACTOR + 666, 7);
  psp_store_u16(PLAYER + 666, 7);
  psp_store_float(ACTOR + 512, 0.0f);
  psp_store_float(PLAYER + 512, 300.0f);
  psp_store_float(PLAYER + 516, 400.0f);  // exactly 500 away
  psp_store_u8(PLAYER + 1362, 1);
  item(5, 6, 0x10, 3);
  pouch(2, 5, 4);
  psp_store_u8(ACTOR + 1936, 1);
  // Starting a talk takes the flagged items first and then changes to sub-action 1. The credit is
  // value 3 times count 4.
  EXPECT_EQ(frame(gt::resident_e_idle::address), (Log{"credit 12", "mark 5", "empty 2", "pair 0 1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1936), 0u);
  // Grade 6 in the pouch is remembered as 2, which the greeting later uses to choose its message.
  EXPECT_EQ(psp_load_u32(ACTOR + 2048), 2u);
  // Not asking, too far, another area, outside the current area: the idle cycle goes on.
  struct Row { u32 ask; f32 y; u32 area; u32 current; };
  // Each row breaks one condition. The limit includes 500 itself: at y 400.5 the distance is about
  // 500.4, which is already too far.
  const Row rows[] = {{0, 400.0f, 7, 1}, {1, 400.5f, 7, 1}, {1, 400.0f, 8, 1}, {1, 400.0f, 7, 0}};
  for (const Row& r : rows) {
    psp_store_u8(PLAYER + 1362, r.ask);
    psp_store_float(PLAYER + 516, r.y);
    psp_store_u16(PLAYER + 666, r.area);
    in_area = r.current;
    // Step 2 with a motion still playing logs nothing of its own, so an empty log shows that no
    // talk began.
    set_step(2);
    EXPECT_EQ(frame(gt::resident_e_idle::address), (Log{})) << r.ask << " " << r.y << " " << r.area;
  }
  player = 0;
  reg(R_A0) = ACTOR;
  run(gt::resident_e_player_near::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(ResidentETest, Greeting) {
  // Remembered grade 0 opens message 0, 1 opens 4 and 2 opens 5. Grade 3 opens none, so the
  // message number and the player's byte stay untouched.
  for (const auto& [grade, message] : std::vector<std::pair<u32, int>>{{0, 0}, {1, 4}, {2, 5}, {3, -1}}) {
    set_step(0);
    psp_store_u8(ACTOR + 640, 3);
    psp_store_u8(ACTOR + 1526, 9);
    // The table byte is read as signed: 0xFE reaches the sound request as -2.
    psp_store_u8(0x089AA1C8 + 74, 0xFE);
    psp_store_u32(ACTOR + 2048, grade);
    psp_store_u16(ACTOR + 1136, 77);
    // Reset so that the 10 checked below can only come from this frame opening a message.
    psp_store_u8(PLAYER + 1362, 0);
    EXPECT_EQ(frame(gt::resident_e_talk::address), (Log{"motion 7 8 0", "sound 9 30 -2"}));
    EXPECT_EQ(psp_load_u16(ACTOR + 800), 0xABCDu);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
    EXPECT_EQ(step(), 1u);
    if (message >= 0) {
      EXPECT_EQ(psp_load_u16(ACTOR + 1136), static_cast<u32>(message));
      EXPECT_EQ(psp_load_u8(PLAYER + 1362), 10u);
    } else {
      EXPECT_EQ(psp_load_u16(ACTOR + 1136), 77u);
    }
  }
}

TEST_F(ResidentETest, TalkEnds) {
  talk_record(0, 9, 0, 1, 40);
  typing = 1;
  // The dialogue goes on: the greeting motion's end hands over to the second talk routine.
  set_step(1);
  EXPECT_EQ(frame(gt::resident_e_talk::address), (Log{"type 40 1 1 0"}));
  end_layer0();
  EXPECT_EQ(frame(gt::resident_e_talk::address), (Log{"type 40 2 1 0", "pair 0 2"}));
  // An aborted dialogue ends the talk: at once while the game state keeps it open.
  kind_switch = 1;
  // With motion 1 already playing the end requests no motion; the 1007 case below does request it.
  psp_store_u16(ACTOR + 804, 1001);
  EXPECT_EQ(frame(gt::resident_e_talk::address), (Log{"sound 0 20 0", "pair 0 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1936), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1040) & 1, 1u);
  psp_store_u16(ACTOR + 804, 1007);
  EXPECT_EQ(frame(gt::resident_e_talk_more::address).back(), "motion 1 4 0");
  // With the second talk routine: motion 8, then the same end.
  set_step(0);
  kind_switch = 0;
  psp_store_u8(ACTOR + 470, 4);
  EXPECT_EQ(frame(gt::resident_e_talk_more::address), (Log{"motion 8 4 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 470), 0u);
  // A talk the dialogue ended with the page: the closing motion 28, then the end.
  talk_record(0, 0, 0, 1, 40);
  typing = 0;
  psp_store_u32(PLAYER + 1156, 0x2000);
  psp_store_u16(ACTOR + 1138, 0);
  EXPECT_EQ(frame(gt::resident_e_talk_more::address), (Log{"type 40 1 1 0", "sound 0 20 0", "motion 28 8 0"}));
  EXPECT_EQ(step(), 2u);
  // Step 2 holds until motion 28 has ended on layer 0; only then does the resident return to idle.
  play_layer0();
  EXPECT_EQ(frame(gt::resident_e_talk_more::address), (Log{}));
  end_layer0();
  psp_store_u16(ACTOR + 804, 1028);
  EXPECT_EQ(frame(gt::resident_e_talk_more::address), (Log{"pair 0 0", "motion 1 4 0"}));
  set_step(2);
  EXPECT_EQ(frame(gt::resident_e_talk::address), (Log{"pair 0 0", "motion 1 4 0"}));
}

TEST_F(ResidentETest, EndTalkKeepsMotion1) {
  psp_store_u16(ACTOR + 804, 1001);
  psp_store_u8(ACTOR + 2038, 1);
  // Both arguments are cut to 16 bits: 0x10004 is passed on as 4 and, further down, 0x20003 as 3.
  a1 = 0x10004;
  EXPECT_EQ(frame(gt::resident_e_end_talk::address), (Log{"pair 0 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 2038), 0u);
  psp_store_u16(ACTOR + 804, 1002);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0x10004;
  reg(R_A2) = 0x20003;
  log.clear();
  run(gt::resident_e_end_talk::address);
  EXPECT_EQ(log, (Log{"pair 0 0", "motion 1 4 3"}));
}

// Yaw is a 16-bit circle, and one call moves it by at most 1820 (about 10 degrees) while the
// greeting check returns 1, otherwise by 4004 (about 22 degrees). A smaller difference lands
// exactly on the target.
TEST_F(ResidentETest, TurnToTarget) {
  struct Row { u32 greeting, yaw, target, want; };
  // The difference counts as a signed 16-bit number, so an exact half turn goes downward: from
  // 0x10 to 0x8010 the yaw wraps below zero, while 0x8000, just under half a turn, goes up. The
  // 0x31000 row shows that the upper bits of the stored yaw are dropped.
  const Row rows[] = {
      {1, 0x1000, 0x1000 + 1819, 0x1000 + 1819}, {1, 0x1000, 0x1000 - 1820, 0x1000 - 1820},
      {1, 0x1000, 0x1000 + 1820, 0x1000 + 1820}, {1, 0x1000, 0x1000 - 1821, 0x1000 - 1820},
      {1, 0x1000, 0x1000 + 5000, 0x1000 + 1820}, {0, 0x1000, 0x1000 + 5000, 0x1000 + 4004},
      {0, 0x1000, 0x9000, 0x1000 - 4004 + 0x10000 - 0x10000}, {0, 0x10, 0x8000, 0x10 + 4004}, {0, 0x10, 0x8010, (0x10 - 4004) & 0xFFFF},
      {0, 0x31000, 0x1000, 0x1000}, {2, 0, 0x4000, 4004},
  };
  for (const Row& r : rows) {
    greeting = r.greeting;
    psp_store_u32(ACTOR + 500, r.yaw);
    psp_store_u16(ACTOR + 800, r.target);
    frame(gt::resident_e_turn_to_target::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), r.want & 0xFFFF) << std::hex << r.yaw << " " << r.target;
  }
}

TEST_F(ResidentETest, PouchScans) {
  // Marks 0x10 and 0x1F both count as flagged and 0x00 does not, however high the grade.
  item(1, 5, 0x10, 10);
  item(2, 6, 0x10, 7);
  item(3, 9, 0x00, 9);
  item(4, 1, 0x1F, 0x80000000);
  reg(R_A0) = ACTOR;
  run(gt::resident_e_pouch_grade_scan::address);
  EXPECT_EQ(reg(R_V0), 0u);
  pouch(0, 3, 5);   // unflagged
  pouch(1, 2, 0);   // no count
  // The count is signed: 0xFFFF is -1 and is treated like an empty slot.
  pouch(2, 2, 0xFFFF);
  run(gt::resident_e_pouch_grade_scan::address);
  EXPECT_EQ(reg(R_V0), 0u);
  pouch(3, 1, 2);
  run(gt::resident_e_pouch_grade_scan::address);
  EXPECT_EQ(reg(R_V0), 1u);
  // Slot 23 is the last one scanned. Its grade 6 item beats the grade 5 items found earlier, so
  // the scan returns the best result and not the first.
  pouch(23, 2, 1);
  pouch(5, 1, 1);
  run(gt::resident_e_pouch_grade_scan::address);
  EXPECT_EQ(reg(R_V0), 2u);
  pouch(24, 2, 1);  // slot 24 is not looked at
  pouch(23, 0, 0);
  run(gt::resident_e_pouch_grade_scan::address);
  EXPECT_EQ(reg(R_V0), 1u);
  player = 0;
  run(gt::resident_e_pouch_grade_scan::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // Taking them: the table cleared, filled in pouch order without gaps.
  player = PLAYER;
  // Covers 96 bytes, room for 24 pairs of id and count, one for each scanned slot. The filler
  // shows that unused pairs are really cleared.
  for (u32 o = 1942; o < 2038; o += 2) psp_store_u16(ACTOR + o, 0x5555);
  pouch(23, 4, 3);
  log.clear();
  reg(R_A0) = ACTOR;
  run(gt::resident_e_take_flagged_items::address);
  // The credit keeps the low 32 bits of the product: 0x80000000 times 3 leaves 0x80000000, printed
  // as -2147483648.
  EXPECT_EQ(log, (Log{"credit 20", "mark 1", "empty 3", "credit 10", "mark 1", "empty 5", "credit -2147483648",
                      "mark 4", "empty 23"}));
  // Id and count pairs in slot order 3, 5, 23. The two stacks of item 1 stay separate and are not
  // merged.
  const u32 want[] = {1, 2, 1, 1, 4, 3};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u16(ACTOR + 1942 + 2 * i), want[i]) << i;
  for (u32 o = 1954; o < 2038; o += 2) EXPECT_EQ(psp_load_u16(ACTOR + o), 0u) << o;
  EXPECT_EQ(psp_load_u16(GAME_STATE + 0x6AEA6 + 4 * 24), 2u);
}

TEST_F(ResidentETest, DialoguePage) {
  talk_record(3, 2, 8, 2, 50);
  talk_record(8, 3, 0, 1, 51);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 3;
  psp_store_u16(ACTOR + 2040, 9);
  run(gt::resident_e_open_message::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 2040), 0u);
  EXPECT_EQ(psp_load_u8(PLAYER + 1362), 10u);
  EXPECT_EQ(psp_load_u8(ACTOR + 2042), 1u);
  // The page clears bits 0x10000 and 0x40000 of this word and keeps the others: 0x7FFFF becomes
  // 0x2FFFF.
  psp_store_u32(PLAYER + 1556, 0x7FFFF);
  typing = 1;
  psp_store_u32(PLAYER + 1156, 0x4000);
  EXPECT_EQ(frame(gt::resident_e_dialogue_step::address), (Log{"type 50 1 2 1"}));
  EXPECT_EQ(psp_load_u8(PLAYER + 1362), 5u);
  EXPECT_EQ(psp_load_u32(PLAYER + 1556), 0x2FFFFu);
  EXPECT_EQ(reg(R_V0), 0u);
  // From the 11th frame on a press while typing jumps to the ceiling.
  psp_store_u16(ACTOR + 1138, 9);
  frame(gt::resident_e_dialogue_step::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 1138), 10u);
  frame(gt::resident_e_dialogue_step::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 1138), 1000u);
  EXPECT_EQ(frame(gt::resident_e_dialogue_step::address), (Log{"type 50 1000 2 1"}));
  EXPECT_EQ(psp_load_u16(ACTOR + 1138), 1000u);
  // Without circle or cross the typing runs on.
  psp_store_u32(PLAYER + 1156, 0x1000);
  psp_store_u16(ACTOR + 1138, 11);
  frame(gt::resident_e_dialogue_step::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 1138), 12u);
  psp_store_u32(PLAYER + 1156, 0x4000);
  // Complete: the page delay, then the press goes to the next message.
  typing = 0;
  // A page delay of 2 swallows the press for two frames; the third frame moves on to message 8.
  psp_store_u16(ACTOR + 2040, 2);
  frame(gt::resident_e_dialogue_step::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 1136), 3u);
  psp_store_u8(ACTOR + 2038, 1);
  frame(gt::resident_e_dialogue_step::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 1136), 3u);
  EXPECT_EQ(psp_load_u8(ACTOR + 2038), 0u);
  frame(gt::resident_e_dialogue_step::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 1136), 8u);
  // Action 3: the received-item list opens.
  EXPECT_EQ(frame(gt::resident_e_dialogue_step::address), (Log{"type 51 1 1 1", "reset", "sound 0 17 0"}));
  EXPECT_EQ(psp_load_u16(ACTOR + 1134), 1u);
  // Two separate delays now protect the list: 150 frames before cross may close it, 15 before
  // circle may.
  EXPECT_EQ(psp_load_u16(ACTOR + 2040), 150u);
  EXPECT_EQ(psp_load_u8(ACTOR + 2045), 15u);
  EXPECT_EQ(psp_load_u32(MENU + 1320), 0x400u);
  // Other actions: 0 and 2 with next 255 end the talk; others do nothing.
  for (const auto& [action, next, ends] : std::vector<std::tuple<u32, u32, bool>>{{0, 1, true}, {2, 255, true}, {5, 1, false}}) {
    talk_record(9, action, next, 1, 52);
    psp_store_u16(ACTOR + 1134, 0);
    psp_store_u16(ACTOR + 1136, 9);
    psp_store_u8(PLAYER + 1362, 10);
    psp_store_u16(ACTOR + 2040, 0);
    psp_store_u16(ACTOR + 1138, 0);
    const Log l = frame(gt::resident_e_dialogue_step::address);
    EXPECT_EQ(psp_load_u8(PLAYER + 1362), ends ? 0u : 5u) << action;
    EXPECT_EQ(l.back() == "sound 0 20 0", ends);
  }
  // No press: nothing.
  psp_store_u32(PLAYER + 1156, 0x1000);
  psp_store_u16(ACTOR + 1136, 9);
  talk_record(9, 0, 1, 1, 52);
  psp_store_u16(ACTOR + 1138, 0);
  EXPECT_EQ(frame(gt::resident_e_dialogue_step::address), (Log{"type 52 1 1 1"}));
  // A mode other than 0 and 1 does nothing after the start.
  psp_store_u16(ACTOR + 1134, 2);
  EXPECT_EQ(frame(gt::resident_e_dialogue_step::address), (Log{}));
}

TEST_F(ResidentETest, DialogueAbort) {
  psp_store_u8(MENU + 1520, 9);
  psp_store_u32(MENU + 1320, 0x400);
  // The abort comes before any typing, so the closing sound is the only call. The menu bit 0x400
  // stays as it was here, whereas closing the item list clears it.
  kind_switch = 1;
  psp_store_u8(ACTOR + 2038, 1);
  EXPECT_EQ(frame(gt::resident_e_dialogue_step::address), (Log{"sound 0 20 0"}));
  EXPECT_EQ(psp_load_u8(MENU + 1520), 0u);
  EXPECT_EQ(psp_load_u8(PLAYER + 1362), 0u);
  EXPECT_EQ(psp_load_u32(MENU + 1320), 0x400u);
  EXPECT_EQ(psp_load_u8(ACTOR + 2038), 0u);
}

TEST_F(ResidentETest, ReceivedItemList) {
  talk_record(4, 3, 0, 1, 60);
  psp_store_u16(ACTOR + 1136, 4);
  psp_store_u16(ACTOR + 1134, 1);
  psp_store_u16(ACTOR + 2040, 1);
  psp_store_u8(ACTOR + 2045, 1);
  // Circle, cross, left and right are all held. Both delays are still 1 when the buttons are
  // tested, so nothing closes in this frame.
  psp_store_u32(PLAYER + 1156, 0x60A0);
  // Ten items fit on one page, so the page input is not called.
  received = 10;
  EXPECT_EQ(frame(gt::resident_e_dialogue_step::address), (Log{"draw"}));
  EXPECT_EQ(psp_load_u32(PLAYER + 1556), 0x40000u);
  EXPECT_EQ(psp_load_u16(ACTOR + 2040), 0u);  // both delays count down
  EXPECT_EQ(psp_load_u8(ACTOR + 2045), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 2043), 1u);
  // Refreshed once a frame.
  EXPECT_EQ(frame(gt::resident_e_dialogue_step::address), (Log{"type 60 0 4 0", "sound 0 19 0"}));  // cross closes now
  // Pages by count.
  for (const auto& [count, pages] : std::vector<std::pair<u32, u32>>{{11, 2}, {20, 2}, {21, 3}, {24, 3}}) {
    psp_store_u16(ACTOR + 1134, 1);
    psp_store_u16(ACTOR + 2040, 5);
    psp_store_u8(ACTOR + 2045, 5);
    psp_store_u8(ACTOR + 2043, 0);
    received = count;
    EXPECT_EQ(frame(gt::resident_e_dialogue_step::address), (Log{"pages " + n(0x60A0) + " " + n(pages), "draw"}));
    EXPECT_EQ(psp_load_u16(ACTOR + 2040), 4u);
    EXPECT_EQ(psp_load_u8(ACTOR + 2045), 4u);
    EXPECT_EQ(psp_load_u8(ACTOR + 2043), 1u);
  }
  // Already drawn this frame and both delays still running, so neither paging, drawing nor closing
  // happens.
  psp_store_u8(ACTOR + 2043, 1);
  EXPECT_EQ(frame(gt::resident_e_dialogue_step::address), (Log{}));
  // Cross closes after its delay, circle after its own: into message 6.
  for (const auto& [press, cross_delay, circle_delay] : std::vector<std::tuple<u32, u32, u32>>{{0x4000, 0, 9}, {0x2000, 9, 0}}) {
    psp_store_u16(ACTOR + 1134, 1);
    psp_store_u16(ACTOR + 1136, 4);
    psp_store_u16(ACTOR + 2040, cross_delay);
    psp_store_u8(ACTOR + 2045, circle_delay);
    // Closing removes only bit 0x400 and leaves bit 0 alone.
    psp_store_u32(MENU + 1320, 0x401);
    psp_store_u32(PLAYER + 1156, press);
    EXPECT_EQ(frame(gt::resident_e_dialogue_step::address), (Log{"type 60 0 4 0", "sound 0 19 0"})) << press;
    EXPECT_EQ(psp_load_u16(ACTOR + 1134), 0u);
    // The number 6 does not come from the record, whose next message is 0.
    EXPECT_EQ(psp_load_u16(ACTOR + 1136), 6u);
    EXPECT_EQ(psp_load_u32(MENU + 1320), 1u);
  }
}

TEST_F(ResidentETest, FrameSoundsAtAJoint) {
  // Captured by reference, so setting it to false later changes what the window test returns.
  bool pass = true;
  fake_logged(eb::animation_frame_window_test::address, "window", [&] {
    EXPECT_EQ(reg(R_A0), ACTOR + 128);
    EXPECT_EQ(reg(R_A1), 0u);
    reg(R_V0) = pass;
  });
  fake_fn(eb::model_joint_at::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR + 128);
    EXPECT_EQ(reg(R_A1), 3u);
    reg(R_V0) = JOINT;
  });
  for (u32 i = 0; i < 3; ++i) psp_store_float(JOINT + 256 + 4 * i, 10.0f + i);
  fake_fn(eb::model_draw_flags::address, [this] {
    actor_arg();
    reg(R_V0) = 0x40;
  });
  auto request = [&](u32 v) {
    return [&, v] {
      actor_arg();
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(reg(R_T1) + 4 * i), 10.0f + i);
      reg(R_V0) = v;
    };
  };
  // Both request functions are logged under one name so that seen() handles either; the results
  // 0x111 and 0x222 tell which one was called.
  fake_logged(gt::actor_request_sound::address, "request", request(0x111));
  fake_logged(eb::actor_area_record_find::address, "request", [&, this] {
    request(0x222)();
    EXPECT_EQ(reg(R_T3), 0u);
    EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
  });
  // From call_log: the frames the window test was asked about (f12), and a1-a3, t0 and t2 of
  // the last sound request (either kind; empty without one).
  auto frames = [this] {
    std::vector<f32> out;
    for (const guest_call& c : call_log) {
      if (c.name == "window") out.push_back(c.f[0]);
    }
    return out;
  };
  auto seen = [this] {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.name == "request") out = {c.arg(1), c.arg(2), c.arg(3), c.arg(4), c.arg(6)};
    }
    return out;
  };
  // The byte at 488 indexes the same signed table as the greeting sound: entry 30 holds 0x90 and
  // arrives as 0xFFFFFF90. The second entry point passes 0 there instead.
  psp_store_u8(ACTOR + 488, 30);
  psp_store_u8(0x089AA1C8 + 30, 0x90);
  // The requested frame is rounded up to a multiple of this step: with 1.5, frame 2 is tested as
  // 3.0, while 3 and 126 are multiples already.
  psp_store_float(ACTOR + 1200, 1.5f);
  const struct { u32 entry; u32 frame; f32 tested; u32 result; std::vector<u32> want; } rows[] = {
      {0x09b621c8, 2, 3.0f, 0x111, {77, 0xFFFFFF90u, 0x40, 3, 6}},
      {0x09b621c8, 3, 3.0f, 0x111, {77, 0xFFFFFF90u, 0x40, 3, 6}},
      {0x09b620e8, 2, 3.0f, 0x222, {77, 0, 0x40, 3, 6}},
      {0x09b620e8, 126, 126.0f, 0x222, {77, 0, 0x40, 3, 6}},
  };
  for (const auto& r : rows) {
    call_log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = r.frame;
    reg(R_A2) = 77;
    reg(R_A3) = 3;
    run(r.entry);
    EXPECT_EQ(frames(), (std::vector<f32>{r.tested}));
    EXPECT_EQ(reg(R_V0), r.result);
    EXPECT_EQ(seen(), r.want);
  }
  psp_store_float(ACTOR + 1200, 1.0f);
  // When the frame is not in the window, the routine returns 0 and requests no sound.
  pass = false;
  call_log.clear();
  reg(R_A0) = ACTOR;
  reg(R_A1) = 2;
  reg(R_A3) = 3;
  run(0x09b621c8);
  EXPECT_EQ(frames(), (std::vector<f32>{2.0f}));
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(seen().empty());
}

}  // namespace
