// The roster menu's list snapshot and status page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Guest addresses for the objects the page works on. They differ from each other, so a fake that
// compares a0 with one of them notices when the wrong object is passed.
constexpr u32 MENU = 0x08C00000, GS = 0x08A00000, LOBBY = 0x08B10000, SUB = 0x08B20000;

u32 record(u32 i) { return GS + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * i; }

// Fixture that runs the list snapshot, the two steps and the whole page against fakes. A test sets
// pad, lock and wrap_to, calls run, then compares the log and the menu bytes; the log keeps call
// order, so a sound played before the lock query would fail.
class RosterStatusPageTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, SUB);
    // Returns the whole pad word, including bits above the low 16, so a case such as 0x10040 can
    // show that a high bit decides nothing.
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = pad;
    });
    // Logging the query lets the cases show when it happens: a cross logs "lock" before its sound,
    // while a circle logs its sound alone.
    fake_fn(game::game_sub::roster_suppress_get::address, [this] {
      log.push_back(reg(R_A0) == SUB ? "lock" : "lock:bad");
      reg(R_V0) = lock;
    });
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      log.push_back("sound:" + std::to_string(reg(R_A1)));
    });
    // The cursor is logged as a signed number, so a stored 0xFF must arrive as -1. The second
    // number is the entry count to wrap over.
    fake_fn(lt::cursor_step_wrap::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      log.push_back("wrap:" + std::to_string(kit::as_signed(reg(R_A1))) + "," + std::to_string(reg(R_A2)));
      reg(R_V0) = wrap_to;
    });
  }
  // Clears the log first, so each comparison covers one call. The menu bytes, pad, lock and
  // wrap_to carry over from one run to the next.
  u32 run(u32 address) {
    log.clear();
    reg(R_A0) = MENU;
    call(address);
    return reg(R_V0);
  }
  static u32 field(u32 f) { return psp_load_u8(MENU + f); }
  static void set(u32 f, u32 v) { psp_store_u8(MENU + f, v); }

  Log log;
  u32 pad = 0, lock = 0, wrap_to = 0;
};

TEST_F(RosterStatusPageTest, SnapshotKeepsEmptySlotsInPlace) {
  // 0 marks an empty slot; 0xFF is an occupied one with an extreme status, so a test for
  // "negative" instead of "zero" would be caught.
  const u8 statuses[] = {1, 0, 4, 0xFF, 0};
  for (u32 i = 0; i < 5; ++i) psp_store_u8(record(i) + ROSTER_RECORD_STATE, statuses[i]);
  psp_store_u8(record(5) + ROSTER_RECORD_STATE, 7);  // the stored records are not looked at
  psp_store_u8(GS + GAME_STATE_ROSTER_SETTING, 0x42);
  set(ROSTER_MENU_STATE_ORDER_FLAG, 0x33);  // the byte after the snapshot
  reg(R_T1) = 9;  // the loop's index registers start at 0 whatever they held
  reg(R_T2) = 3;
  run(lt::roster_list_snapshot::address);
  // An empty slot gives 0xFF in both lists. Position 3 also has 0xFF in the snapshot, but its
  // order entry 3 tells it apart from the empty position 4.
  const u8 order[] = {0, 0xFF, 2, 3, 0xFF};
  const u8 snapshot[] = {1, 0xFF, 4, 0xFF, 0xFF};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(field(ROSTER_MENU_STATE_ORDER_LIST + i), order[i]) << i;
    EXPECT_EQ(field(ROSTER_MENU_STATE_STATUS_SNAPSHOT + i), snapshot[i]) << i;
  }
  EXPECT_EQ(field(ROSTER_MENU_STATE_SETTING), 0x42u);
  // The guard byte survives, so the snapshot stops after five entries.
  EXPECT_EQ(field(ROSTER_MENU_STATE_ORDER_FLAG), 0x33u);
}

TEST_F(RosterStatusPageTest, RecordListStep) {
  set(ROSTER_MENU_STATE_RECORD_COUNT, 3);
  set(ROSTER_MENU_STATE_LIST_CURSOR, 0xFF);
  // Expected results are 0 for a cross, 3 for a circle and 2 when neither is pressed. A cross
  // replaces the refusal bits instead of adding to them: with lock 1, 0x5C becomes 3, not 0x5F.
  const struct {
    u32 pad, lock, result;
    Log log;
    u8 refusals;
  } cases[] = {
      {0x4000, 0, 0, {"lock", "sound:0"}, 0},
      {0x4000, 1, 0, {"lock", "sound:0"}, 3},
      {0x4000, 0x201, 0, {"lock", "sound:0"}, 3},  // the lock's low byte
      {0x4000, 2, 0, {"lock", "sound:0"}, 0},
      {0x6000, 0, 0, {"lock", "sound:0"}, 0},  // cross before circle
      {0x2000, 1, 3, {"sound:3"}, 0x5C},
      {0x10040, 0, 2, {"wrap:-1,3"}, 0x5C},
      {0xFFFF ^ 0x6000, 0, 2, {"wrap:-1,3"}, 0x5C},  // no other bit decides
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pad + c.lock);
    set(ROSTER_MENU_STATE_REFUSAL_BITS, 0x5C);
    pad = c.pad;
    lock = c.lock;
    // Wider than a byte on purpose: 0x302 must be stored in the cursor as 2.
    wrap_to = 0x302;
    EXPECT_EQ(run(lt::roster_status_list_step::address), c.result);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(field(ROSTER_MENU_STATE_REFUSAL_BITS), c.refusals);
    // The cursor moves just in the undecided cases; cross and circle leave it at 0xFF.
    EXPECT_EQ(field(ROSTER_MENU_STATE_LIST_CURSOR), c.result == 2 ? 2u : 0xFFu);
    set(ROSTER_MENU_STATE_LIST_CURSOR, 0xFF);
  }
}

TEST_F(RosterStatusPageTest, ChoiceStepWritesTheStatusAtOnce) {
  // List position 1 holds active record 3.
  set(ROSTER_MENU_STATE_LIST_CURSOR, 1);
  set(ROSTER_MENU_STATE_ORDER_LIST + 1, 3);
  struct Case {
    u32 pad;
    u8 choice, refusals;
    u32 result;
    Log log;
    u8 status;  // of record 3, from 9
    u8 page_state;  // from 2
  };
  // Choice 0 writes status 3 and choice 1 writes status 2. Refusal bit 0 blocks choice 0 and bit 1
  // blocks choice 1, so choice 1 with refusals 1 still goes through, but with refusals 2 it plays
  // sound 7 and writes nothing. Choices 2 and 0xFF are ignored without a sound.
  const Case cases[] = {
      {0x4000, 0, 0, 3, {"sound:0"}, 3, 1},
      {0x4000, 1, 0, 3, {"sound:0"}, 2, 1},
      {0x4000, 0, 1, 2, {"sound:7"}, 9, 2},
      {0x4000, 0, 2, 3, {"sound:0"}, 3, 1},
      {0x4000, 1, 2, 2, {"sound:7"}, 9, 2},
      {0x4000, 1, 1, 3, {"sound:0"}, 2, 1},
      {0x4000, 1, 3, 2, {"sound:7"}, 9, 2},
      {0x4000, 2, 0, 2, {}, 9, 2},
      {0x4000, 0xFF, 0, 2, {}, 9, 2},
      {0x6000, 0, 0, 3, {"sound:0"}, 3, 1},
      {0x2000, 0, 0, 3, {"sound:3"}, 9, 2},
      {0x40, 1, 0, 2, {"wrap:1,2"}, 9, 2},
      {0xFFFF ^ 0x6000, 1, 0, 2, {"wrap:1,2"}, 9, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad + c.choice * 10 + c.refusals);
    // Neither choice writes 9, so a 9 left afterwards proves that the record was not touched.
    psp_store_u8(record(3) + ROSTER_RECORD_STATE, 9);
    set(ROSTER_MENU_STATE_CHOICE, c.choice);
    set(ROSTER_MENU_STATE_REFUSAL_BITS, c.refusals);
    set(ROSTER_MENU_STATE_PAGE_STATE, 2);
    pad = c.pad;
    wrap_to = 0;
    EXPECT_EQ(run(lt::roster_status_choice_step::address), c.result);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u8(record(3) + ROSTER_RECORD_STATE), c.status);
    // A write and a circle both return 3; the page state separates them, 1 after a write and 2
    // after a circle.
    EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), c.page_state);
    // Record 1 must stay empty: cursor 1 is a list position that the order list maps to record 3,
    // not a record index.
    EXPECT_EQ(psp_load_u8(record(1) + ROSTER_RECORD_STATE), 0u);
  }
  // The cursor moves over the two choices.
  pad = 0x10;
  wrap_to = 0x101;
  set(ROSTER_MENU_STATE_CHOICE, 0);
  run(lt::roster_status_choice_step::address);
  EXPECT_EQ(field(ROSTER_MENU_STATE_CHOICE), 1u);
}

// The blocks below build on each other: menu bytes and pad stay as the previous run left them
// unless they are set again.
TEST_F(RosterStatusPageTest, PageStates) {
  set(ROSTER_MENU_STATE_LIST_CURSOR, 0);
  set(ROSTER_MENU_STATE_ORDER_LIST, 0);
  // State 0 runs the list at once; cross takes the record.
  set(ROSTER_MENU_STATE_PAGE_FLAG, 1);
  set(ROSTER_MENU_STATE_PAGE_STATE, 0);
  set(ROSTER_MENU_STATE_CHOICE, 1);
  pad = 0x4000;
  // One call goes from state 0 to state 2, with the list step's lock query and sound in between.
  // Lock 0 also leaves no refusal bits, which the next run needs for choice 0 to be accepted.
  run(lt::roster_page_status::address);
  EXPECT_EQ(log, (Log{"lock", "sound:0"}));
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), 2u);
  EXPECT_EQ(field(ROSTER_MENU_STATE_CHOICE), 0u);
  // The choice written: back to state 0, the page stays.
  run(lt::roster_page_status::address);
  EXPECT_EQ(psp_load_u8(record(0) + ROSTER_RECORD_STATE), 3u);
  // The choice step alone ends at 1 after a write; through the page the same press ends one lower,
  // at 0.
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), 0u);
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_FLAG), 1u);
  // Circle in the choices: back to the list.
  set(ROSTER_MENU_STATE_PAGE_STATE, 2);
  pad = 0x2000;
  run(lt::roster_page_status::address);
  EXPECT_EQ(log, (Log{"sound:3"}));
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), 1u);
  // Circle in the list leaves the page.
  run(lt::roster_page_status::address);
  // Circle is still held from the run before, but the page state is now 1, so this press acts on
  // the list and clears the page flag too.
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), 0u);
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_FLAG), 0u);
  // Nothing decided: nothing changes; other page states do nothing.
  set(ROSTER_MENU_STATE_PAGE_FLAG, 1);
  pad = 0;
  for (u8 p : {1, 2}) {
    set(ROSTER_MENU_STATE_PAGE_STATE, p);
    run(lt::roster_page_status::address);
    EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), p);
    // With no button pressed the single entry is the cursor step, so exactly one of the two steps
    // ran.
    EXPECT_EQ(log.size(), 1u);
  }
  // 0x80 and 0xFF are negative as signed bytes, so they cover a state check that tests just an
  // upper limit.
  for (u8 p : {3, 0x80, 0xFF}) {
    set(ROSTER_MENU_STATE_PAGE_STATE, p);
    run(lt::roster_page_status::address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), p);
  }
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_FLAG), 1u);
}

}  // namespace
