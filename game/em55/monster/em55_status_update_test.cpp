// The em55 per-update routine: area entry A, the counter byte, the periodic sync, each reaction
// block and part block through the overlay's tables, the part scan, the tail's flags, the two
// scripted-walk area checks, the action run and the counter byte for the next update.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/em55_monster.h"
#include "game_records/em55/globals.h"

namespace {

namespace em = game::em55;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Drives the em55 update routine in guest memory with its callees replaced by fakes. These check
// their arguments, set return values and, except for the vitals step, append a short string to a
// log. Each test writes actor bytes, table entries and the fakes' results, calls run(), then
// compares the log and the bytes left behind, so the order of the calls is tested along with their
// arguments. run() clears the log but not guest memory: a row of a case table starts from what the
// row before it left, and has to write again whatever the routine changes.
constexpr u32 MONSTER = 0x08C00000, OWNER = 0x08C10000, STATE = 0x08C20000, AREAS = 0x08C30000,
              CAMERA = 0x08C40000;
using Log = std::vector<std::string>;

// The values from SetUp make a quiet update: no area entry, no area and a vitals code without a
// reaction, so a plain run logs just tick, 1555 and dispatch. A test then switches on the path it
// is about.
class Em55StatusUpdateTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, OWNER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // 0xFF is the handle of no entry; with it the routine makes none of the body, place and count
    // calls.
    psp_store_u8(MONSTER + EM55_MONSTER_ENTRY_A_HANDLE, 0xFF);
    // Area 0xFFFF matches neither scripted-walk check, so the tests of the earlier blocks get no
    // request from the tail.
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0xFFFF);
    // Area 14 counts as itself by the map variant, area 12 by its own flag.
    psp_store_u16(AREA_SIDE_TABLE + 2 * 14, 1);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, 14);
    fake_fn(em::em55_body_point::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 16);  // the frame's body point
      // Kept so that the place call can be held to the same buffer the body call was given.
      body_point = reg(R_A1);
      note("body");
    });
    fake_fn(eb::area_point_set_position::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), body_point);
      note("place " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::area_manager_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      note("count " + std::to_string(reg(R_A1)));
      // Returned whole, although the routine uses the low byte alone: the 0x101 row of the entry A
      // test relies on that.
      reg(R_V0) = count;
    });
    fake_fn(eb::area_point_remove::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      note("remove " + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_network_sync_send::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("sync " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // A fake does not move sp, so it sees its caller's stack pointer, which has to be 48 below
      // the one run() noted before the call.
      EXPECT_EQ(reg(R_SP), entry_sp - 48);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 44);  // the 48-byte frame's out byte
      // Sampled inside this call because it comes after the count-down and before the routine
      // writes the byte for the next update; once the run is over the counted value is gone.
      counter_seen = psp_load_u8(MONSTER + GAME_ACTOR_LINK_FLAG);
      reg(R_V0) = code;
    });
    fake_fn(em::em55_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("request " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    fake_fn(gt::actor_gauge3_raise_threshold::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("gauge");
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 346u);
      note("flag");
      reg(R_V0) = flag;
    });
    fake_fn(gt::actor_byte1403_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("1403");
      reg(R_V0) = byte1403;
    });
    fake_fn(eb::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 0u);
      note("mode46");
      reg(R_V0) = mode46;
    });
    fake_fn(eb::camera_actor_request::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), MONSTER);
      note("camera");
    });
    fake_fn(gt::actor_countdown_1912_tick::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("tick");
    });
    fake_fn(gt::actor_clear_bytes_975_1555::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("1555");
    });
    fake_fn(em::em55_action_category_dispatch::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("dispatch");
      if (change_on_dispatch) {
        // One shot: if it stayed set, the repeated dispatch would raise the changed byte again and
        // the action would never settle.
        change_on_dispatch = false;
        psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 1);
      }
    });
  }
  void note(const std::string& s) { log.push_back(s); }
  // a0 and the stack pointer are set up anew for each call; entry_sp must be taken before the
  // call, as the vitals fake measures the frame from it.
  void run() {
    log.clear();
    reg(R_A0) = MONSTER;
    entry_sp = reg(R_SP);
    call(em::em55_status_update::address);
  }
  // The calls between the vitals step and the tail's area checks: the reaction's own.
  Log reaction() {
    // Filters by name, so a tail call such as 1403, camera or a walk's request would pass through.
    // The tests that use it leave the actor in area 0xFFFF, where the tail makes none of these.
    Log out;
    for (const auto& s : log) {
      if (s == "flag" || s == "tick" || s == "1555" || s == "dispatch" || s == "mode46") continue;
      out.push_back(s);
    }
    return out;
  }
  // Points the table word of vitals_code at the block under test and makes the faked vitals step
  // return that code. The words are 4 bytes each, so code 18 lies at offset 72.
  void reaction_case(u32 entry, u32 vitals_code = 3) {
    psp_store_u32(EM55_VITALS_CASES + 4 * vitals_code, entry);
    code = vitals_code;
  }
  void action(u32 set, u32 number) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, set);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, number);
  }
  void part_states(u32 a, u32 b, u32 c, u32 d) {
    const u32 s[4] = {a, b, c, d};
    for (u32 i = 0; i < 4; ++i) psp_store_u8(MONSTER + EM55_MONSTER_PART_STATES + i, s[i]);
  }

  Log log;
  // code starts at 19, which has no reaction block. The other results start at 0, so neither walk
  // can start until a test asks for it.
  u32 entry_sp = 0, body_point = 0, count = 0, code = 19, flag = 0, byte1403 = 0, mode46 = 0, counter_seen = 0;
  bool change_on_dispatch = false;
};

// The low byte of the count decides, read as signed: above 0 the entry stays, at 0 or below it is
// removed and the handle goes back to 0xFF. The byte is stored either way, so 0x101 stores 1 and
// keeps the entry, while 0x80 is -128, is stored as 0x80 and removes it.
TEST_F(Em55StatusUpdateTest, EntryAFollowsTheBodyPointUntilItsCountIsUsedUp) {
  run();
  EXPECT_EQ(reaction(), Log{});
  const struct {
    u32 count, handle, stored;
    bool removed;
  } cases[] = {{1, 3, 1, false}, {0x101, 3, 1, false}, {0, 0xFF, 0, true}, {0x80, 0xFF, 0x80, true}, {0xFF, 0xFF, 0xFF, true}};
  for (const auto& c : cases) {
    // Written again for each row, since a removal in the row before leaves 0xFF and the calls
    // would not be made.
    psp_store_u8(MONSTER + EM55_MONSTER_ENTRY_A_HANDLE, 3);
    count = c.count;
    run();
    EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_ENTRY_A_HANDLE), c.handle);
    EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_ENTRY_A_COUNT), c.stored);
    Log expect{"body", "place 3", "count 3"};
    if (c.removed) expect.push_back("remove 3");
    EXPECT_EQ(reaction(), expect) << c.count;
  }
  psp_store_u8(MONSTER + EM55_MONSTER_ENTRY_A_HANDLE, 0x80);  // handles are signed
  count = 1;
  run();
  // 4294967168 is 0xFFFFFF80, the byte 0x80 sign-extended to -128. A negative handle other than
  // 0xFF is therefore still an entry in use.
  EXPECT_EQ(reaction(), (Log{"body", "place 4294967168", "count 4294967168"}));
}

// Two separate steps on one byte. Before the vitals call it drops by one and stops at 0, with a
// negative byte such as 0x90 going straight to 0; at the end it is set anew from the running
// action.
TEST_F(Em55StatusUpdateTest, CounterByteRunsDownAndIsSetForTheNextUpdate) {
  const struct {
    u32 before, seen;
  } cases[] = {{0, 0}, {5, 4}, {1, 0}, {0x90, 0}, {0x81, 0}, {0x7F, 0x7E}};
  for (const auto& c : cases) {
    // The end of the previous run has overwritten the byte, so the starting value is stored for
    // each row.
    psp_store_u8(MONSTER + GAME_ACTOR_LINK_FLAG, c.before);
    run();
    EXPECT_EQ(counter_seen, c.seen) << c.before;
  }
  const struct {
    u32 set, number, after;
  } ends[] = {{5, 7, 0}, {3, 0, 0}, {3, 1, 0}, {3, 2, 5}, {0, 0, 5}, {4, 1, 5}};
  // The byte becomes 0 for action 5,7 and for numbers 0 and 1 of set 3, and 5 for the other rows;
  // 3,2 and 4,1 mark the border on both sides.
  for (const auto& e : ends) {
    action(e.set, e.number);
    run();
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LINK_FLAG), e.after) << e.set << "," << e.number;
  }
}

// The countdown moves only while the controlled byte is set and the action set is not 6. Going
// from 1 to 0 sends the sync and reloads 150; a countdown already at 0 stays there and sends
// nothing, so it has to be started elsewhere.
TEST_F(Em55StatusUpdateTest, PeriodicSyncEvery150CountedUpdates) {
  const struct {
    u32 countdown, set, networked, after;
    bool sent;
  } cases[] = {{1, 0, 1, 150, true},  {1, 6, 1, 1, false}, {1, 0, 0, 1, false},   {0, 0, 1, 0, false},
               {5, 0, 1, 4, false},   {2, 5, 1, 1, false}, {150, 7, 1, 149, false}};
  for (const auto& c : cases) {
    psp_store_u16(MONSTER + EM55_MONSTER_COUNTDOWN, c.countdown);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.networked);
    action(c.set, 9);
    run();
    EXPECT_EQ(psp_load_u16(MONSTER + EM55_MONSTER_COUNTDOWN), c.after) << c.countdown << " " << c.set;
    EXPECT_EQ(reaction(), c.sent ? Log{"sync 2,0,0"} : Log{});
  }
  // After area entry A's calls the monster goes to the sync in a0 again.
  psp_store_u8(MONSTER + EM55_MONSTER_ENTRY_A_HANDLE, 3);
  // A count above 0 keeps entry A, so its calls end with the count and the sync follows directly.
  count = 2;
  psp_store_u16(MONSTER + EM55_MONSTER_COUNTDOWN, 1);
  action(0, 0);
  run();
  EXPECT_EQ(reaction(), (Log{"body", "place 3", "count 3", "sync 2,0,0"}));
}

// In the 09D1DEA8 block selector 1 aims at action 4,7 and selectors 0 and 2 at 4,21, and the
// request is dropped when that very action is running. Set and number must both match: with
// selector 0, action 4,21 makes no call, but 3,21 still requests 4,21.
TEST_F(Em55StatusUpdateTest, ReactionBlocks) {
  const struct {
    u32 entry, selector, set, number;
    Log calls;
  } cases[] = {
      {em::psp_func_09D1DE84::address, 0, 0, 0, {"request 5,0,2"}},
      {em::psp_func_09D1DEA8::address, 1, 0, 0, {"request 4,7,2"}},
      {em::psp_func_09D1DEA8::address, 1, 4, 7, {}},
      {em::psp_func_09D1DEA8::address, 1, 4, 21, {"request 4,7,2"}},
      {em::psp_func_09D1DEA8::address, 0, 4, 21, {}},
      {em::psp_func_09D1DEA8::address, 2, 4, 7, {"request 4,21,2"}},
      {em::psp_func_09D1DEA8::address, 0, 3, 21, {"request 4,21,2"}},
      {em::psp_func_09D1DF3C::address, 0, 0, 0, {"gauge"}},
      {em::psp_func_09D1DF88::address, 0, 0, 0, {"request 4,7,2"}},
  };
  for (const auto& c : cases) {
    reaction_case(c.entry, 18);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.selector);
    action(c.set, c.number);
    run();
    EXPECT_EQ(reaction(), c.calls) << std::hex << c.entry << " " << c.selector;
    // Whatever the reaction did, the update goes on to the action run as its last call.
    EXPECT_EQ(log.back(), "dispatch");
  }
  // The third value is 0x213, whose low byte is 0x13, or 19 again. The whole log is compared here,
  // to show that an unhandled code skips the reaction and nothing else.
  for (u32 none : {19u, 200u, 0x113u + 0x100u}) {
    code = none;
    run();
    EXPECT_EQ(log, (Log{"tick", "1555", "dispatch"})) << none;
  }
  // Entry 0 has to be filled because code 0x100 is cut to 0 before the table is read.
  psp_store_u32(EM55_VITALS_CASES, em::psp_func_09D1DE84::address);
  code = 0x100;  // only the low byte is the code
  run();
  EXPECT_EQ(reaction(), Log{"request 5,0,2"});
}

// Selector 1 sends the 09D1DF4C block on to a second table, indexed by the recorded part. The
// blocks reached there choose the action number from the part and from bytes kept per part. In the
// 09D1E144 rows with a zero byte the number is the part less one: part 5 gives 4, and part 0 gives
// -1, seen as 65535 in 16 bits.
TEST_F(Em55StatusUpdateTest, PartBlocksByTheRecordedPart) {
  reaction_case(em::psp_func_09D1DF4C::address);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1);
  const struct {
    u32 entry, part, byte, slot;
    std::string call;
  } cases[] = {
      {em::psp_func_09D1DFAC::address, 2, 1, 0, "request 4,12,2"},
      {em::psp_func_09D1DFAC::address, 2, 0, 0, "request 4,8,2"},
      {em::psp_func_09D1DFAC::address, 7, 0x80, 0, "request 4,13,2"},
      {em::psp_func_09D1E008::address, 3, 0, 2, "request 4,7,2"},
      {em::psp_func_09D1E008::address, 3, 0, 1, "request 4,0,2"},
      {em::psp_func_09D1E008::address, 0, 0, 0xFF, "request 4,7,2"},
      {em::psp_func_09D1E144::address, 0, 0, 0, "request 4,65535,2"},
      {em::psp_func_09D1E144::address, 5, 0, 0, "request 4,4,2"},
      {em::psp_func_09D1E144::address, 5, 3, 0, "request 4,19,2"},
  };
  for (const auto& c : cases) {
    psp_store_u32(EM55_PART_CASES + 4 * c.part, c.entry);
    psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, c.part);
    // The other seven parts get zeros, so a block that read the wrong part's byte would request
    // another action in the rows with a nonzero value. The gauge records are 8 bytes apart, the
    // other bytes 1.
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u8(MONSTER + EM55_MONSTER_ENTRY_B_HANDLE + i, i == c.part ? c.byte : 0);
      psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * i, i == c.part ? c.slot : 0);
    }
    run();
    EXPECT_EQ(reaction(), Log{c.call}) << std::hex << c.entry << " " << c.part;
  }
  // Part 8 is the first past the eight entries and has to leave the table unread.
  psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, 8);
  run();
  EXPECT_EQ(reaction(), Log{});
}

// The four states are compared as signed bytes with 2. When none is below 2, action 3,1 leads to
// 4,8 and the other actions tried to 4,6. When one is below, the recorded part picks a block from
// the scan table: 0x80 counts as -128 and takes this path, while parts 8 and 9 are past the table
// and request nothing.
TEST_F(Em55StatusUpdateTest, PartScanWhileTheSelectorIsNotOne) {
  reaction_case(em::psp_func_09D1DF4C::address);
  psp_store_u32(EM55_SCAN_CASES + 4 * 2, em::psp_func_09D1E124::address);
  const struct {
    u32 a, b, c, d, set, number, part;
    Log calls;
  } cases[] = {
      {2, 2, 3, 2, 3, 1, 0, {"request 4,8,2"}},
      {2, 2, 2, 2, 3, 2, 0, {"request 4,6,2"}},
      {0x7F, 5, 2, 2, 0, 0, 0, {"request 4,6,2"}},
      {2, 1, 2, 2, 3, 1, 9, {}},
      {2, 1, 2, 2, 3, 1, 2, {"request 4,1,2"}},
      {2, 2, 2, 0x80, 0, 0, 2, {"request 4,1,2"}},
      {1, 2, 2, 2, 0, 0, 8, {}},
  };
  for (const auto& c : cases) {
    part_states(c.a, c.b, c.c, c.d);
    action(c.set, c.number);
    psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, c.part);
    run();
    EXPECT_EQ(reaction(), c.calls) << c.a << c.b << c.c << c.d << " part " << c.part;
  }
}

// A byte of 4 or more sets bits 0 and 3, 2 or 3 sets bit 3 alone, and less sets none. The bits are
// added to those already there: 0x40 with byte 4 becomes 0x40 | 9 = 0x49.
TEST_F(Em55StatusUpdateTest, TailSetsTheFlagBitsFromByte1426) {
  const struct {
    u32 byte, before, after;
  } cases[] = {{4, 0x40, 0x49}, {9, 0, 9}, {2, 0x40, 0x48}, {3, 0, 8}, {1, 0x40, 0x40}, {0, 2, 2}};
  for (const auto& c : cases) {
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1426, c.byte);
    psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, c.before);
    run();
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FINAL_MARKS), c.after) << c.byte;
  }
}

// The walk needs flag 346 clear, area 14 shown and a nonzero byte from the 1403 update, asked in
// that order, so with area 15 shown 1403 is not called. Both results count by their low byte:
// 0x100 is clear and 0x101 is set. The tick is missing from each row with the flag clear, even
// when no walk starts.
TEST_F(Em55StatusUpdateTest, Area14StartsTheFirstWalkBeforeFlag346) {
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 14);
  const struct {
    u32 flag, shown, byte1403;
    Log calls;
  } cases[] = {
      {0, 14, 1, {"flag", "1403", "request 6,0,0", "1555", "dispatch"}},
      {0x100, 14, 0x101, {"flag", "1403", "request 6,0,0", "1555", "dispatch"}},
      {0, 14, 0, {"flag", "1403", "1555", "dispatch"}},
      {0, 15, 1, {"flag", "1555", "dispatch"}},
      {1, 14, 1, {"flag", "tick", "1555", "dispatch"}},
  };
  for (const auto& c : cases) {
    flag = c.flag;
    byte1403 = c.byte1403;
    psp_store_u16(STATE + GAME_STATE_AREA_ID, c.shown);
    run();
    EXPECT_EQ(log, c.calls) << c.flag << " " << c.shown << " " << c.byte1403;
  }
}

// The walk starts when the mode check returns exactly 1 and the action set is below 5; sets 5 and
// 6 are left to finish. The shown area matters for the camera call alone: with 13 shown the
// request is still made.
TEST_F(Em55StatusUpdateTest, Area12StartsTheSecondWalk) {
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 12);
  const struct {
    u32 mode46, set, shown;
    Log calls;
  } cases[] = {
      {1, 0, 12, {"mode46", "camera", "request 6,1,0", "tick", "1555", "dispatch"}},
      {1, 4, 13, {"mode46", "request 6,1,0", "tick", "1555", "dispatch"}},
      {1, 5, 12, {"mode46", "tick", "1555", "dispatch"}},
      {1, 6, 12, {"mode46", "tick", "1555", "dispatch"}},
      {0, 0, 12, {"mode46", "tick", "1555", "dispatch"}},
      {2, 0, 12, {"mode46", "tick", "1555", "dispatch"}},
  };
  for (const auto& c : cases) {
    mode46 = c.mode46;
    action(c.set, 0);
    // A nonzero mark, so that clearing it on the start of the walk can be told from leaving it
    // alone.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 7);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, c.shown);
    run();
    EXPECT_EQ(log, c.calls) << c.mode46 << " " << c.set;
    // A started walk logs five or six calls and the other rows four, so the length of the expected
    // log tells which value the byte should have.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.calls.size() > 4 ? 0u : 7u);
  }
  // Area 12 by its flag's counterpart, and the area the map variant makes 12: only the first
  // starts the walk.
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 40);
  // With the side entry set, area 40 is looked up in the counterpart table and becomes 12. The
  // shown area is still 12 from the last row, yet no camera call is expected, so the mapped number
  // is not enough for that call.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 40, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 40, 12);
  mode46 = 1;
  action(0, 0);
  run();
  EXPECT_EQ(log, (Log{"mode46", "request 6,1,0", "tick", "1555", "dispatch"}));
}

// Used as an index, 0xFFFF would read these two words and turn into area 14, which is also the
// area shown. The first walk's check would then log flag, so its absence shows that the tables
// were not consulted.
TEST_F(Em55StatusUpdateTest, AreaNoneIsNeverRemapped) {
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 0xFFFF, 14);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 0xFFFF, 1);
  run();
  EXPECT_EQ(log, (Log{"tick", "1555", "dispatch"}));
}

// The repeat covers the dispatch alone: tick and 1555 appear once. The changed byte is cleared on
// the way, otherwise the next update would begin with a change already pending.
TEST_F(Em55StatusUpdateTest, ChangedActionRunsAgainInTheSameUpdate) {
  change_on_dispatch = true;
  run();
  EXPECT_EQ(log, (Log{"tick", "1555", "dispatch", "dispatch"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
  run();
  EXPECT_EQ(log, (Log{"tick", "1555", "dispatch"}));
}

}  // namespace
