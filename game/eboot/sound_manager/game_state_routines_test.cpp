// The value scaling, the pouch restores, the notice list filling and the overlay pair loader.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_manager/sound_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Arbitrary guest addresses for the records. SetUp stores them in the globals through which the
// routines find their data, so an offset in an expectation is relative to one of these bases.
constexpr u32 GAME_STATE = 0x08C30000;
constexpr u32 STATUS = 0x08C80000;
// The notice list lies inside the status record, so the name slots checked at STATUS + 1704 are at
// LIST + 36.
constexpr u32 LIST = STATUS + 1668;
constexpr u32 PLAYER_MANAGER = 0x08C40000;
constexpr u32 SESSION = 0x08C90000;
constexpr u32 SCREEN = 0x08CA0000;

std::string str(u32 v) { return std::to_string(v); }

// Runs guest routines against hand-placed records, with their callees replaced by fakes. Arguments
// go into the registers before call(), and the result is read from R_V0 afterwards.
class GameStateRoutinesTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA_BASE);
    psp_store_u32(0x08A62C7C, STATUS);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    psp_store_u32(0x09A0B544, SESSION);
    // Mirrors the table layout that player() writes, one pointer per slot from +12. Slots 6 and up
    // yield 0, so a loop that runs too far sees an empty slot, not stray memory.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      reg(R_V0) = reg(R_A1) < 6 ? psp_load_u32(reg(R_A0) + 12 + 4 * reg(R_A1)) : 0;
    });
    // Logs both operands as offsets from GAME_STATE and then really copies the bytes, so a test
    // can check the order of the copies as well as the memory they leave.
    fake_fn(eb::memcpy::address, [this] {
      log.push_back("memcpy " + str(reg(R_A0) - GAME_STATE) + " " + str(reg(R_A1) - GAME_STATE) + " " + str(reg(R_A2)));
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
      reg(R_V0) = reg(R_A0);
    });
  }
  void player(u32 slot, u32 record) { psp_store_u32(PLAYER_MANAGER + 12 + 4 * slot, record); }
  std::vector<std::string> log;
};

// Unless skip is set, the value is divided by 10, and halved again when status is exactly 1,
// network is non-zero and mode is 2. An entry result of exactly 1 then adds half. So 200 becomes
// 20, 10 and finally 15, while 25 becomes 2 and then 3. The product wraps at 32 bits before its
// unsigned division: 0xFFFFFFFF * 150 wraps to 4294967146, and dividing by 100 gives 42949671.
TEST_F(GameStateRoutinesTest, ScaledValueByRecordFlags) {
  u32 status_bit = 0, has_entry = 0;
  fake_fn(eb::status_word_bit4_test::address, [this, &status_bit] { reg(R_V0) = status_bit; });
  fake_fn(eb::player_save_list5_contains::address, [this, &has_entry] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    EXPECT_EQ(reg(R_A1), 32u);
    reg(R_V0) = has_entry;
  });
  struct Case {
    u32 value, skip, status, network, mode, entry, want;
  };
  const Case cases[] = {{25, 0, 0, 0, 0, 0, 2},         {25, 0, 0, 0, 0, 1, 3},          {25, 1, 0, 0, 0, 0, 25},
                        {25, 1, 1, 1, 2, 1, 37},        {200, 0, 1, 1, 2, 0, 10},        {200, 0, 1, 1, 1, 0, 20},
                        {200, 0, 1, 0, 2, 0, 20},       {200, 0, 0, 1, 2, 0, 20},        {200, 0, 2, 1, 2, 0, 20},
                        {200, 0, 1, 3, 2, 1, 15},       {0xFFFFFFFF, 1, 0, 0, 0, 1, 42949671},
                        {0xFFFFFFF6, 0, 0, 0, 0, 0, 0x19999998}, {200, 0, 0, 0, 0, 2, 20}};
  for (const Case& c : cases) {
    status_bit = c.status;
    has_entry = c.entry;
    psp_store_u32(WORK_AREA_BASE + 0xF7A57C, c.network);
    psp_store_u8(SESSION + 3005, static_cast<u8>(c.mode));
    reg(R_A0) = 0x1234;
    reg(R_A1) = c.value;
    reg(R_A2) = c.skip;
    call(eb::scaled_value_by_record_flags::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.value << " " << c.skip << " " << c.status << " " << c.network << " " << c.mode;
  }
  // Three of the thirteen cases set skip, which leaves ten calls.
  EXPECT_EQ(calls(eb::status_word_bit4_test::address), 10u);  // only when the reductions apply
}

// Byte n of the backup holds n + 1, so a restored byte names its source. The 168 bytes split into
// blocks of 96, 12 and 60, whose last bytes are 96, 108 and 168.
TEST_F(GameStateRoutinesTest, PouchRestores) {
  player(3, 0x08CB0000);
  // The byte at +40 selects the local player's slot; the pouch load must receive the record from
  // that slot.
  psp_store_u8(GAME_STATE + 40, 3);
  for (u32 i = 0; i < 168; ++i) psp_store_u8(GAME_STATE + 0x6ADFC + i, static_cast<u8>(i + 1));
  u32 pouch_player = 0;
  fake_fn(eb::pouch_load_copy::address, [this, &pouch_player] {
    pouch_player = reg(R_A0);
    log.push_back("pouch");
  });
  call(eb::pouch_backup_restore::address);
  // The copy has to come before the pouch load, which would otherwise work from the contents of
  // before the restore.
  EXPECT_EQ(log, (std::vector<std::string>{"memcpy 17352 437756 96", "pouch"}));
  EXPECT_EQ(pouch_player, 0x08CB0000u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x43C8 + 95), 96u);
  // The short restore must leave the second block's destination alone; only the full restore below
  // fills it.
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x4C0), 0u);
  log.clear();
  call(eb::pouch_backup_restore_all::address);
  EXPECT_EQ(log, (std::vector<std::string>{"memcpy 17352 437756 96", "pouch", "memcpy 1216 437852 12", "memcpy 1228 437864 60"}));
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x4C0), 97u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x4CC + 59), 168u);
}

// Records each inserted notice as "id(first,second)" in insertion order, so the expectations fix
// the order as well as the contents. The defaults describe a single local player in slot 0 with
// index 0.
class NoticeTest : public GameStateRoutinesTest {
 protected:
  void SetUp() override {
    GameStateRoutinesTest::SetUp();
    psp_store_u32(LIST, 0x4C495354);
    fake_fn(eb::banded_slot_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), LIST);
      notices.push_back(str(reg(R_A2)) + "(" + str(reg(R_A3)) + "," + str(reg(R_T0)) + ")");
    });
    // Selector 0 gives the local counter and any other value the linked one, so a test steers the
    // timers through own and linked.
    fake_fn(eb::obj_or_linked_word16::address, [this] {
      EXPECT_EQ(reg(R_A0), STATUS);
      reg(R_V0) = reg(R_A1) == 0 ? own : linked;
    });
    // count() turns membership into 0 or 1. The set fake below writes to the same map, so a flag
    // raised by one run is seen by the next.
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = flags.count(reg(R_A1));
    });
    fake_fn(eb::progress_flag_set::address, [this] { flags[reg(R_A1)] = 1; });
    fake_fn(eb::flag_list_a_all_set::address, [this] { reg(R_V0) = lists_a.count(reg(R_A1)); });
    fake_fn(eb::flag_list_b_all_set::address, [this] { reg(R_V0) = lists_b.count(reg(R_A1)); });
    fake_fn(eb::indexed_table_ptr_or_overlay_call::address, [this] {
      EXPECT_EQ(reg(R_A0), STATUS);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = 0x08CC0000;
    });
    // The destination is LIST + 90, directly after the three 18-byte name slots that start at LIST
    // + 36. No text is produced; only the arguments and the order before the commit are checked.
    fake_fn(eb::sprintf::address, [this] {
      EXPECT_EQ(reg(R_A0), STATUS + 1758);
      EXPECT_EQ(reg(R_A1), 0x08CC0000u);
      log.push_back("sprintf");
    });
    fake_fn(eb::event_log_add::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), LIST);
      log.push_back("commit");
    });
    player(0, local);
    psp_store_u8(GAME_STATE + 40, 0);
    psp_store_u16(local + 486, 0);
    psp_store_u16(local + 1270, 1);  // no notice 4
  }
  void kind(u16 k) { psp_store_u16(LIST + 4, k); }
  // Clears the recorded output but keeps flags and guest memory, so consecutive runs in one test
  // build on each other.
  void run() {
    notices.clear();
    log.clear();
    reg(R_A0) = SCREEN;
    call(eb::notice_list_fill::address);
  }
  static constexpr u32 local = 0x08CB0000;
  std::vector<std::string> notices;
  std::map<u32, u32> flags;
  std::map<u32, u32> lists_a, lists_b;
  u32 own = 0x100000, linked = 0x100000;
};

// The local amount of 5 and the second player leave no notice and no change in the running total,
// which shows that kind 0 skips the per-player part.
TEST_F(NoticeTest, KindZeroAddsOnlyTheValueMilestoneAndTally) {
  kind(0);
  psp_store_u8(STATUS + 1661, 9);  // would give 11 in other kinds
  psp_store_u16(STATUS + 1666, 0x1234);
  psp_store_u8(GAME_STATE + 0x6ADD0, 2);
  // This value takes the milestone counter from 2 to 3, and notice 20 carries the new number. The
  // same value does not reach the next milestone in the second run.
  psp_store_u32(GAME_STATE + 0x4468, 300 * 60);
  // A tally of 0 counts as a multiple of 10, hence the expected 28(0,0); 25 gives nothing and 30
  // gives 28(30,0).
  psp_store_u8(GAME_STATE + 0x6A5EA, 0);
  psp_store_u8(local + 0x113E, 5);
  player(1, 0x08CB1000);
  run();
  EXPECT_EQ(notices, (std::vector<std::string>{"7(4660,0)", "20(3,0)", "28(0,0)"}));
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6ADD0), 3u);
  EXPECT_EQ(psp_load_u32(GAME_STATE + 0x6AD78), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"sprintf", "commit"}));
  // A tally that is not a multiple of 10, a milestone not reached, milestone 255.
  psp_store_u16(STATUS + 1666, 0);
  psp_store_u8(GAME_STATE + 0x6A5EA, 25);
  run();
  EXPECT_TRUE(notices.empty());
  psp_store_u8(GAME_STATE + 0x6A5EA, 30);
  psp_store_u8(GAME_STATE + 0x6ADD0, 255);
  // Even the largest value must not advance a counter of 255, because its byte would wrap to 0.
  psp_store_u32(GAME_STATE + 0x4468, 0xFFFFFFFF);
  run();
  EXPECT_EQ(notices, (std::vector<std::string>{"28(30,0)"}));
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6ADD0), 255u);
}

// At most one of notices 11 to 15 is given. They are tried in that order: byte 1661 from 4, 1664
// from 13, 1665 from 8, 1662 from 5 and 1663 from 10, so the test order differs from the memory
// order. The bytes are signed: read as unsigned, the -1 in the last case would be 255 and pass.
TEST_F(NoticeTest, FirstCountNoticeByPriority) {
  struct Case {
    s8 b1661, b1662, b1663, b1664, b1665;
    std::string want;
  };
  const Case cases[] = {{4, 9, 99, 99, 99, "11(0,0)"}, {3, 5, 10, 13, 8, "12(0,0)"}, {3, 5, 10, 12, 8, "13(0,0)"},
                        {3, 5, 10, 12, 7, "14(0,0)"}, {3, 4, 10, 12, 7, "15(0,0)"}, {3, 4, 9, 12, 7, ""},
                        {-1, -128, -5, -7, -8, ""}};
  kind(1);
  for (const Case& c : cases) {
    const s8 b[] = {c.b1661, c.b1662, c.b1663, c.b1664, c.b1665};
    for (u32 i = 0; i < 5; ++i) psp_store_u8(STATUS + 1661 + i, static_cast<u8>(b[i]));
    run();
    EXPECT_EQ(notices, c.want.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.want}) << c.want;
  }
}

// Lists of the first kind use flag 470 + list and those of the second kind 479 + list. Lists 4 and
// 8 therefore raise 474 and 478, and lists 0 and 10 raise 479 and 489. A complete list gives its
// notice only while its flag is still clear.
TEST_F(NoticeTest, KindFourTimersCountersFlagsAndTheTotal) {
  kind(4);
  // Timer: (linked - own) / 30 rounded up is 299 seconds: 299 / 60 = 4 < 5.
  own = 1000;
  // The difference is 8941 ticks, or 298 full seconds and one tick, which rounds up to 299.
  linked = 1000 + 30 * 298 + 1;
  // Own counter 1000: 1000 / 30 / 60 = 0.
  for (u32 i = 0; i < 7; ++i) psp_store_u16(GAME_STATE + 0x67778 + 2 * i, i == 6 ? 400 - 21 : static_cast<u16>(i + 1));
  // Zero here asks for notice 4, which the fixture's default of 1 suppresses. It is given again in
  // the second run because no flag guards it.
  psp_store_u16(local + 1270, 0);
  flags[471] = 1;                 // already set: no notice 26 for list 1
  lists_a = {{1, 1}, {4, 1}, {8, 1}};
  lists_b = {{0, 1}, {10, 1}};
  psp_store_u8(local + 0x113E, 2);
  // The amount of 2 brings the total from 98 to exactly 100, which yields 23(1,0) after the
  // amount's own notice.
  psp_store_u32(GAME_STATE + 0x6AD78, 98);
  run();
  // The seven halfwords are 1 to 6, with sum 21, and 379. Together they make 400, and notice 22
  // carries 400 / 100 = 4.
  EXPECT_EQ(notices, (std::vector<std::string>{"5(0,0)", "6(0,0)", "22(4,0)", "4(0,0)", "26(4,0)", "26(8,0)", "29(0,0)",
                                              "29(10,0)", "3(0,2)", "23(1,0)"}));
  // count() is used because indexing the map would insert the missing keys and hide a flag that
  // was never set.
  EXPECT_EQ(flags.count(474) + flags.count(478) + flags.count(479) + flags.count(489), 4u);
  EXPECT_EQ(psp_load_u32(GAME_STATE + 0x6AD78), 100u);
  // Flags once set give no second notice; the timer at five minutes gives none.
  own = 30 * 60 * 2;
  linked = own + 30 * 300;
  psp_store_u8(local + 0x113E, 0);
  run();
  EXPECT_EQ(notices, (std::vector<std::string>{"22(4,0)", "4(0,0)"}));
}

// An amount of 1 gives notice 1, 2 gives notice 3 and a larger one notice 18. Notice 23 is added
// when total / 100 grows, once even if several hundreds are passed: 50 + 255 = 305 gives a single
// 23(3,0). The total stops at 999999999, so 999999950 + 80 is clamped and stays within the same
// hundred.
TEST_F(NoticeTest, RunningTotalCapAndNoticeAtEveryHundred) {
  struct Case {
    u32 total, amount;
    std::vector<std::string> want;
    u32 after;
  };
  const Case cases[] = {{999999950, 80, {"18(0,80)"}, 999999999},
                        {150, 1, {"1(0,1)"}, 151},
                        {199, 1, {"1(0,1)", "23(2,0)"}, 200},
                        {50, 255, {"18(0,255)", "23(3,0)"}, 305},
                        {999999999, 3, {"18(0,3)"}, 999999999}};
  kind(1);
  for (const Case& c : cases) {
    psp_store_u32(GAME_STATE + 0x6AD78, c.total);
    psp_store_u8(local + 0x113E, static_cast<u8>(c.amount));
    run();
    EXPECT_EQ(notices, c.want) << c.total;
    EXPECT_EQ(psp_load_u32(GAME_STATE + 0x6AD78), c.after);
  }
}

// Slots 0 to 3 are scanned, leaving out the local player and any player whose byte at +488 is 12.
// Those that remain are numbered from 1 in slot order. That number selects the 18-byte name slot
// and is the notice's first value, where the local player's own notices carry 0.
TEST_F(NoticeTest, OtherPlayersGetNameSlotsAndNotices) {
  kind(2);
  const u32 p1 = 0x08CB1000, p2 = 0x08CB2000, p3 = 0x08CB3000, p4 = 0x08CB4000;
  psp_store_u8(GAME_STATE + 40, 2);  // the local player sits in slot 2 and has index 2
  player(0, p1);
  player(1, p4);
  player(2, local);
  player(3, p2);
  player(4, p3);  // slot 4 is never looked at
  psp_store_u16(local + 486, 2);
  psp_store_u16(p1 + 486, 0x105);
  psp_store_u8(p1 + 0x113E, 1);
  psp_store_u16(p4 + 486, 7);
  psp_store_u8(p4 + 488, 12);  // not counted
  psp_store_u8(p4 + 0x113E, 9);
  psp_store_u16(p2 + 486, 3);
  psp_store_u8(p2 + 0x113E, 0);
  psp_store_u8(local + 0x113E, 0);
  // Each member's name is filled with one letter, 'A' for member 0 up to 'H' for member 7, so a
  // copied byte identifies the member it came from.
  for (u32 m = 0; m < 8; ++m)
    for (u32 i = 0; i < 18; ++i) psp_store_u8(SESSION + 3016 + 200 * m + i, static_cast<u8>('A' + m));
  run();
  EXPECT_EQ(notices, (std::vector<std::string>{"1(1,1)"}));
  EXPECT_EQ(psp_load_u8(STATUS + 1704), 'F');            // member 5 (the index's low byte)
  EXPECT_EQ(psp_load_u8(STATUS + 1704 + 17), 'F');
  EXPECT_EQ(psp_load_u8(STATUS + 1704 + 18), 'D');       // member 3, no notice
  // With only two players counted, the third name slot stays empty.
  EXPECT_EQ(psp_load_u8(STATUS + 1704 + 36), 0u);
  // Three players: their notices carry 1, 2, 3.
  psp_store_u8(p2 + 0x113E, 2);
  psp_store_u8(p4 + 488, 0);
  run();
  EXPECT_EQ(notices, (std::vector<std::string>{"1(1,1)", "18(2,9)", "3(3,2)"}));
  // The player in slot 1 now counts and takes name slot 2, which moves member 3 from the second
  // name slot to the third.
  EXPECT_EQ(psp_load_u8(STATUS + 1704 + 18), 'H');
  EXPECT_EQ(psp_load_u8(STATUS + 1704 + 36), 'D');
}

// The signed difference is divided by 30 towards zero, and one is added for any non-zero
// remainder. That also holds for negative differences: -10 gives 0 + 1 = 1, -40 gives -1 + 1 = 0
// and -70 gives -2 + 1 = -1. The last case crosses the sign boundary, where the wrapped difference
// is still 1.
TEST_F(GameStateRoutinesTest, TimerDifferenceRoundsUp) {
  struct Case {
    u32 own, linked, want;
  };
  u32 own = 0, linked = 0;
  fake_fn(eb::obj_or_linked_word16::address, [this, &own, &linked] { reg(R_V0) = reg(R_A1) == 0 ? own : linked; });
  for (const Case& c : {Case{0, 0, 0}, Case{0, 30, 1}, Case{0, 31, 2}, Case{100, 159, 2}, Case{0, 1, 1},
                        Case{10, 0, 1}, Case{40, 0, 0}, Case{70, 0, 0xFFFFFFFF}, Case{0x7FFFFFFF, 0x80000000, 1}}) {
    own = c.own;
    linked = c.linked;
    call(eb::timer_difference_seconds::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.own << " " << c.linked;
  }
}

// Drives the loader one frame at a time, with the test deciding which overlays are in place and
// whether a read is pending.
class OverlayLoaderTest : public GameStateRoutinesTest {
 protected:
  void SetUp() override {
    GameStateRoutinesTest::SetUp();
    psp_store_u32(0x089CC01C, 0x08CD0000);
    // Fills three vectors of three words: the default one, final vector A and final vector B. Each
    // word differs, so a word found in the object shows both its vector and its position.
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(0x089A8A10 + 4 * i, 0x3F800000 + i);
      psp_store_u32(0x089A8A1C + 4 * i, 0x40000000 + i);
      psp_store_u32(0x089A8A28 + 4 * i, 0x40400000 + i);
    }
    fake_fn(eb::member_pointer_is_set::address, [this] {
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    fake_fn(eb::screen_fade_start::address, [this] {
      log.push_back("fade " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
      EXPECT_EQ(reg(R_A0), 0x08CD0000u);
    });
    // The key packs both arguments as first * 16 + second, which is unambiguous while the second
    // stays below 16. Tests must build the keys of held the same way.
    fake_fn(eb::overlay_slot_holds::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA_BASE);
      reg(R_V0) = held.count(reg(R_A1) * 16 + reg(R_A2));
    });
    fake_fn(eb::overlay_slot_load_start::address, [this] { log.push_back("start " + str(reg(R_A1)) + " " + str(reg(R_A2))); });
    fake_fn(eb::overlay_slot_load_status::address, [this] { reg(R_V0) = reading; });
    fake_fn(eb::overlay_slot_load::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA_BASE);
      log.push_back("load " + str(reg(R_A1)) + " " + str(reg(R_A2)));
    });
    psp_store_u32(FE_RESOURCE_STATE_PTR, 0x08CE0000);
    psp_store_u32(0x09A44C60, 0x08CF0000);
  }
  void step() {
    log.clear();
    reg(R_A0) = OBJ;
    call(eb::overlay_pair_loader_step::address);
  }
  // Read as signed because the loader uses -1 as a step.
  s32 step_word() { return static_cast<s32>(psp_load_u32(OBJ + 28)); }
  static constexpr u32 OBJ = 0x08CC1000;
  std::map<u32, u32> held;
  u32 reading = 0;
};

// Of the four flag values only 1 leads to the extra call. 0x10000 has a zero low half and 0x8001
// is negative as a signed halfword, so the test is on the low 16 bits being greater than zero. A
// null object returns 0.
TEST_F(OverlayLoaderTest, ConstructAndDestruct) {
  // A stale step, to show that construction resets it to 0.
  psp_store_u32(OBJ + 28, 9);
  reg(R_A0) = OBJ;
  call(eb::overlay_pair_loader_construct::address);
  EXPECT_EQ(reg(R_V0), OBJ);
  EXPECT_EQ(psp_load_u32(OBJ), 0x089BAB84u);
  EXPECT_EQ(psp_load_u32(OBJ + 4), 0x3F800000u);
  EXPECT_EQ(psp_load_u32(OBJ + 12), 0x3F800002u);
  EXPECT_EQ(psp_load_u32(OBJ + 28), 0u);
  // An all-zero default vector leaves the fields as they are.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(0x089A8A10 + 4 * i, 0);
  psp_store_u32(OBJ + 4, 0x1234);
  reg(R_A0) = OBJ;
  call(eb::overlay_pair_loader_construct::address);
  EXPECT_EQ(psp_load_u32(OBJ + 4), 0x1234u);

  fake_fn(eb::noop_call::address, [this] { log.push_back("noop " + str(reg(R_A0) == OBJ)); });
  for (u32 flags : {1u, 0u, 0x10000u, 0x8001u}) {
    log.clear();
    reg(R_A0) = OBJ;
    reg(R_A1) = flags;
    call(eb::overlay_pair_loader_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJ);
    EXPECT_EQ(psp_load_u32(OBJ), 0x089BAB98u);
    EXPECT_EQ(log, flags == 1 ? std::vector<std::string>{"noop 1"} : std::vector<std::string>{}) << flags;
  }
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(eb::overlay_pair_loader_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// With both overlays held, the step word goes 0, 2, -1, 0 without a start or load call. Ending
// through -1 selects final vector A, while the loading path ends with vector B.
TEST_F(OverlayLoaderTest, BothInPlaceTakeThreeFramesAndReadNothing) {
  held = {{63 * 16 + 1, 1}, {75 * 16 + 2, 1}};
  psp_store_u8(GAME_STATE + 1172, 1);
  psp_store_u8(0x08CF0000 + 2466, 5);
  psp_store_u8(0x08CE0000, 1);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"fade 1 0 1"}));
  EXPECT_EQ(step_word(), 2);
  step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step_word(), -1);
  step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step_word(), 0);
  // The result is 1 because the byte at 0x08CE0000 is non-zero. Storing it also clears the request
  // byte at +1172.
  EXPECT_EQ(psp_load_u32(GAME_STATE + 1176), 1u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 1172), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + 4), 0x40000000u);
  EXPECT_EQ(psp_load_u32(OBJ + 12), 0x40000002u);
}

// The step word goes 0, 1, 3, 0 and stays put while a read is pending. The first overlay is loaded
// before the second read starts, so the two reads never overlap.
TEST_F(OverlayLoaderTest, LoadsBothWaitingForEachRead) {
  psp_store_u8(GAME_STATE + 1172, 0);
  psp_store_u32(GAME_STATE + 1176, 0x77);
  psp_store_u8(0x08CE0000, 0);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"fade 1 0 1", "start 63 1"}));
  EXPECT_EQ(step_word(), 1);
  reading = 1;
  step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step_word(), 1);
  reading = 0;
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"load 63 1", "start 75 2"}));
  EXPECT_EQ(step_word(), 3);
  reading = 1;
  step();
  EXPECT_TRUE(log.empty());
  reading = 0;
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"load 75 2"}));
  EXPECT_EQ(step_word(), 0);
  EXPECT_EQ(psp_load_u32(GAME_STATE + 1176), 0x77u);  // written only when +1172 was set
  EXPECT_EQ(psp_load_u32(OBJ + 8), 0x40400001u);      // final vector B
  // A zero final vector leaves the fields alone; the savedata byte 0 gives result 0.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(0x089A8A28 + 4 * i, 0);
  psp_store_u8(GAME_STATE + 1172, 3);
  // A step value outside the normal sequence goes straight to the finish: the result is stored and
  // the step returns to 0.
  psp_store_u32(OBJ + 28, 7);
  step();
  EXPECT_EQ(psp_load_u32(OBJ + 8), 0x40400001u);
  EXPECT_EQ(psp_load_u32(GAME_STATE + 1176), 0u);
  EXPECT_EQ(step_word(), 0);
}

}  // namespace
