// The character request queue: its slots, queueing, cancelling and popping, and the per-frame
// run of adds and removals.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/lobby_player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/char_queue.h"
#include "game_records/lobby_task/char_request.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Guest addresses picked for the test. MANAGER and SESSION are just compared with a0 in the fakes,
// while FS and FS_VTABLE hold real words because char_queue_update calls through them.
constexpr u32 STATE = 0x08C00000, MANAGER = 0x08C10000, SESSION = 0x08C20000;
constexpr u32 FS = 0x08C30000, FS_VTABLE = 0x08C31000, BUSY_FN = 0x08F00020, CARD = 0x08C40000;
// Player i's fake object sits at CHARACTER + 0x2000 * i, so player 2 is at 0x08C54000.
constexpr u32 CHARACTER = 0x08C50000;

using Pairs = std::vector<std::pair<u32, u32>>;

// Sets up an empty queue over stale memory, with the global pointers the routines load and fakes
// for the player manager calls. The fakes share characters[]: the table lookup reads it and the
// destroy clears it, so a routine sees the effect of its own earlier calls. Tests then compare the
// logged lines with the expected call order.
class CharQueueTest : public CallLinesTest {
 protected:
  // A logging fake whose line is its name and the entry registers `args` (0 = a0 .. 7 = t3).
  void logged_args(u32 address, const char* name, std::initializer_list<int> args, std::function<void()> body = {}) {
    // The argument list is copied into a vector held by the lambda, because the array behind an
    // initializer_list is gone by the time the fake is called.
    logged_line(
        address, name,
        [kept = std::vector<int>(args)](const guest_call& c) {
          // Builds lines such as "get 1": the name, then the chosen registers in decimal.
          std::string line = c.name;
          for (int i : kept) line += " " + std::to_string(c.arg(i));
          return line;
        },
        std::move(body));
  }
  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(CHAR_QUEUE_PTR, CHAR_QUEUE_OBJECT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    // The busy test is a virtual call, so three words are chained: the pointer global gives FS,
    // the first word of FS gives the vtable, and the entry there gives BUSY_FN.
    psp_store_u32(FILE_SYSTEM_PTR, FS);
    psp_store_u32(FS, FS_VTABLE);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_IS_BUSY, BUSY_FN);
    // The fill must come before the slots are freed below. Words a routine should leave alone then
    // still read 0xA5A5A5A5, and a free slot still has old data behind its kind word.
    for (u32 i = 0; i < CHAR_QUEUE_SIZE; i += 4) psp_store_u32(CHAR_QUEUE_OBJECT + i, 0xA5A5A5A5);  // stale words
    for (u32 n = 0; n < 8; ++n) set(n, 0, 0);
    psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 0);
    logged_args(eb::player_table_get::address, "get", {1}, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      // The bound of 6 protects the host array from a player number out of range; such a player
      // counts as absent.
      reg(R_V0) = reg(R_A1) < 6 && characters[reg(R_A1)] ? CHARACTER + 0x2000 * reg(R_A1) : 0;
    });
    logged_args(eb::player_parts_release::address, "release", {1}, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
    });
    // Clearing the entry makes a later lookup in the same run return 0, as an add that replaces an
    // old character needs.
    logged_args(eb::player_object_destroy::address, "destroy", {1}, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      if (reg(R_A1) < 6) characters[reg(R_A1)] = false;
    });
  }
  // Kind 0 is what makes a slot free; the player word may hold anything then.
  void set(u32 n, u32 kind, u32 player) {
    psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_REQUEST_SIZE * n + CHAR_REQUEST_KIND, kind);
    psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_REQUEST_SIZE * n + CHAR_REQUEST_PLAYER, player);
  }
  // Slots past the end of the list keep their contents, so a test that already used the queue has
  // to free them itself.
  void fill(const Pairs& slots) {
    for (u32 n = 0; n < slots.size(); ++n) set(n, slots[n].first, slots[n].second);
  }
  // The occupied slots as {kind, player}, in order (kind 3..5 requests keep stale players).
  Pairs slots() {
    Pairs out;
    for (u32 n = 0; n < 8; ++n) {
      const u32 kind = psp_load_u32(CHAR_QUEUE_OBJECT + CHAR_REQUEST_SIZE * n);
      // Stops at the first free slot, since the queue keeps its requests without gaps. A request
      // left behind a gap would therefore show up as a shorter list.
      if (kind == 0) break;
      out.push_back({kind, psp_load_u32(CHAR_QUEUE_OBJECT + CHAR_REQUEST_SIZE * n + 4)});
    }
    return out;
  }
  // Loads a0 to a3 anew for each call, because the routines change these registers themselves.
  void run(u32 routine, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    reg(R_A0) = CHAR_QUEUE_OBJECT;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(routine);
  }
  // The record size is written out as 140 so that the test does not share the constant used by
  // player_record.
  u32 record(u32 i) { return STATE + GAME_STATE_PLAYER_RECORDS + 140 * i; }
  // Which players have an object now. Googletest builds a new fixture for each test, so this
  // starts out all false.
  bool characters[6] = {};
};

using Log = std::vector<std::string>;

TEST_F(CharQueueTest, ConstructAndDestroy) {
  // Cleared first, so that the address found afterwards must have been stored by the constructor.
  psp_store_u32(CHAR_QUEUE_PTR, 0);
  fill({{1, 0}, {3, 0}});
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 2);
  psp_store_u8(CHAR_QUEUE_OBJECT + CHAR_QUEUE_BYTE_1060, 9);
  run(lt::char_queue_ctor::address);
  EXPECT_EQ(reg(R_V0), CHAR_QUEUE_OBJECT);
  EXPECT_EQ(psp_load_u32(CHAR_QUEUE_PTR), CHAR_QUEUE_OBJECT);
  for (u32 n = 0; n < 8; ++n) EXPECT_EQ(psp_load_u32(CHAR_QUEUE_OBJECT + 132 * n), 0u) << n;
  EXPECT_EQ(psp_load_u32(CHAR_QUEUE_OBJECT + 4), 0u);  // the player word keeps its (stale) value
  EXPECT_EQ(psp_load_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP), 0u);
  EXPECT_EQ(psp_load_u8(CHAR_QUEUE_OBJECT + CHAR_QUEUE_BYTE_1060), 0u);

  fake_fn(eb::operator_delete::address, [this] { EXPECT_EQ(reg(R_A0), CHAR_QUEUE_OBJECT); });
  // The flag is judged as a signed halfword: 0x10000 has low half 0, 0xFFFF becomes -1, and 0x7FFF
  // is the largest value that frees.
  struct Case { u32 self, flag, ptr_after, deletes; } const CASES[] = {
      {0, 1, CHAR_QUEUE_OBJECT, 0},          // no object: nothing
      {CHAR_QUEUE_OBJECT, 0, 0, 0},          // cleared, not freed
      {CHAR_QUEUE_OBJECT, 0x10000, 0, 0},    // only the low halfword counts
      {CHAR_QUEUE_OBJECT, 0xFFFF, 0, 0},     // negative
      {CHAR_QUEUE_OBJECT, 1, 0, 1},
      {CHAR_QUEUE_OBJECT, 0x7FFF, 0, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flag);
    // Set again for each case, since a destructor run with a real object clears it; with a null
    // object it must stay.
    psp_store_u32(CHAR_QUEUE_PTR, CHAR_QUEUE_OBJECT);
    // The count runs on through the whole test, so each case compares the difference.
    const u32 before = calls(eb::operator_delete::address);
    reg(R_A0) = c.self;
    reg(R_A1) = c.flag;
    call(lt::char_queue_dtor::address);
    EXPECT_EQ(reg(R_V0), c.self);
    EXPECT_EQ(psp_load_u32(CHAR_QUEUE_PTR), c.ptr_after);
    EXPECT_EQ(calls(eb::operator_delete::address) - before, c.deletes);
  }
}

TEST_F(CharQueueTest, AddPlayerCopiesTheCardMemberByMember) {
  // The bytes run from 0x40 to 0xBB, so none equals the 0xEE already in the slot and a byte that
  // was not copied stands out.
  for (u32 k = 0; k < 124; ++k) psp_store_u8(CARD + k, 0x40 + k);
  for (u32 k = 0; k < 132; ++k) psp_store_u8(CHAR_QUEUE_OBJECT + 132 + k, 0xEE);
  set(0, 3, 0);
  set(1, 0, 0);
  run(lt::char_queue_add_player::address, 4, CARD);
  EXPECT_EQ(slots(), (Pairs{{3, 0}, {1, 4}}));
  const u32 request = CHAR_QUEUE_OBJECT + 132 + CHAR_REQUEST_CARD;
  for (u32 k = 0; k < 124; ++k) {
    // The copy covers 0..24 as bytes, 28..31 as a word, 32..103 as halfwords and 104..120 as
    // bytes, which leaves 25..27 and 121..123 as they were.
    const bool copied = !(k >= 25 && k <= 27) && k <= 120;
    EXPECT_EQ(psp_load_u8(request + k), copied ? 0x40 + k : 0xEE) << k;
  }
}

TEST_F(CharQueueTest, RequestsTakeTheFirstFreeSlotAndANinthIsDropped) {
  fake_fn(eb::part_from_slot_code::address, [this] {
    EXPECT_EQ(reg(R_A0), STATE);
    EXPECT_EQ(reg(R_A1), 3u);  // the code's byte
    reg(R_V0) = 0x104;         // part 4, the low byte counts
  });
  run(lt::char_queue_add_rebuild::address);
  // The arguments have bits above the stored width: 0x103 is looked up as 3, 0x12345 is kept as
  // 0x2345, and the flag 0x1FF is kept as 0xFF although its field is a halfword.
  run(lt::char_queue_add_part::address, 0x103, 0x12345, 0x1FF);
  run(lt::char_queue_add_item::address, 0x207, 0x10077);
  // The rebuild took slot 0, so the part change is in slot 1 at +132 and the item in slot 2 at
  // +264.
  const u32 part = CHAR_QUEUE_OBJECT + 132, item = CHAR_QUEUE_OBJECT + 264;
  EXPECT_EQ(psp_load_u8(part + CHAR_REQUEST_PART), 4u);
  EXPECT_EQ(psp_load_u16(part + CHAR_REQUEST_PART_ITEM), 0x2345u);
  EXPECT_EQ(psp_load_u16(part + CHAR_REQUEST_PART_VARIANT), 0xFFu);
  EXPECT_EQ(psp_load_u8(item + CHAR_REQUEST_ITEM_KIND), 7u);
  EXPECT_EQ(psp_load_u16(item + CHAR_REQUEST_ITEM_ID), 0x77u);
  EXPECT_EQ(psp_load_u8(item + 40), 0xA5u);  // not written
  // Three slots are taken already, so five adds fill slots 3 to 7 exactly.
  for (u32 n = 0; n < 5; ++n) run(lt::char_queue_add_player::address, n, CARD);
  const Pairs eight = {{3, 0}, {4, 0}, {5, 0},  // these kinds leave the player word as it was
                       {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}};
  EXPECT_EQ(slots(), eight);
  // Full: every kind is dropped without a trace, also behind the eighth slot.
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 0x5A5A5A5A);
  // A ninth slot would start at 8 * 132 = 1056 and put its player word at +1060, so a write past
  // the last slot would spoil this mark.
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_BYTE_1060, 0x6B6B6B6B);
  // A card that differs from the one queued before, so a dropped add that still overwrote slot 7
  // would leave 0x11 there.
  for (u32 k = 0; k < 132; ++k) psp_store_u8(CARD + k, 0x11);
  run(lt::char_queue_add_player::address, 5, CARD);
  run(lt::char_queue_add_rebuild::address);
  run(lt::char_queue_add_part::address, 1, 2, 3);
  run(lt::char_queue_add_item::address, 1, 2);
  EXPECT_EQ(slots(), eight);
  // The part lookup ran just for the request that found a slot; with the queue full the routine
  // returns before it.
  EXPECT_EQ(calls(eb::part_from_slot_code::address), 1u);
  EXPECT_EQ(psp_load_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP), 0x5A5A5A5Au);
  EXPECT_EQ(psp_load_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_BYTE_1060), 0x6B6B6B6Bu);
  EXPECT_EQ(psp_load_u8(CHAR_QUEUE_OBJECT + 7 * 132 + CHAR_REQUEST_CARD), 0u);  // the last add's card, not the dropped one's
}

TEST_F(CharQueueTest, BusyTestDropPopAndRebuildHidden) {
  reg(R_A0) = CHAR_QUEUE_OBJECT;
  // The queue begins with slot 0's kind word, so testing that single word tells whether a request
  // is running.
  call(lt::word_is_nonzero::address);
  EXPECT_EQ(reg(R_V0), 0u);
  fill({{3, 9}, {1, 1}, {2, 2}});
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 5);
  reg(R_A0) = CHAR_QUEUE_OBJECT;
  call(lt::word_is_nonzero::address);
  EXPECT_EQ(reg(R_V0), 1u);

  // The table is indexed by the step: a 0 byte means hidden, so step 5 answers 1 and step 6
  // answers 0.
  psp_store_u8(REBUILD_FADE_TABLE + 5, 0);
  psp_store_u8(REBUILD_FADE_TABLE + 6, 1);
  run(lt::char_queue_rebuild_hidden::address);
  EXPECT_EQ(reg(R_V0), 1u);
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 6);
  run(lt::char_queue_rebuild_hidden::address);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 5);
  set(0, 4, 9);  // only a rebuild
  run(lt::char_queue_rebuild_hidden::address);
  EXPECT_EQ(reg(R_V0), 0u);

  run(lt::char_queue_drop_pending::address);
  EXPECT_EQ(slots(), (Pairs{{4, 9}}));
  // The running request keeps its step, as it must go on from where it was.
  EXPECT_EQ(psp_load_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP), 5u);

  for (u32 n = 0; n < 8; ++n) {
    set(n, n + 1, 10 + n);
    // Each word names its slot and its place, for example 0x3005 for word 5 of slot 3, so a word
    // moved to the wrong place is noticed.
    for (u32 w = 2; w < 33; ++w) psp_store_u32(CHAR_QUEUE_OBJECT + 132 * n + 4 * w, 0x1000 * n + w);
  }
  run(lt::char_queue_pop::address);
  for (u32 n = 0; n < 7; ++n)
    for (u32 w = 0; w < 33; ++w) {
      // After the pop slot n holds what slot n + 1 had: slot 0 now has kind 2, player 11 and
      // 0x1002 in word 2.
      const u32 expected = w == 0 ? n + 2 : w == 1 ? 11 + n : 0x1000 * (n + 1) + w;
      EXPECT_EQ(psp_load_u32(CHAR_QUEUE_OBJECT + 132 * n + 4 * w), expected) << n << " " << w;
    }
  EXPECT_EQ(psp_load_u32(CHAR_QUEUE_OBJECT + 132 * 7), 0u);
  for (u32 w = 1; w < 33; ++w)  // the last slot is only freed: nothing past it moves in
    EXPECT_EQ(psp_load_u32(CHAR_QUEUE_OBJECT + 132 * 7 + 4 * w), w == 1 ? 17u : 0x7000 + w) << w;
  EXPECT_EQ(psp_load_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP), 0u);
  // Seven requests are left after the first pop, and a free slot moves up behind them each time,
  // so seven more pops empty the queue.
  for (u32 n = 0; n < 7; ++n) run(lt::char_queue_pop::address);
  reg(R_A0) = CHAR_QUEUE_OBJECT;
  call(lt::word_is_nonzero::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// The outcome depends on whether the player is present, whether its add is in slot 0, and what
// waits behind. Pending adds are searched from slot 7 down to 1, so closing a gap moves up just
// slots already checked. With adds for player 1 in slots 1, 3 and 5 and the player absent, all
// three go and the other requests keep their order.
TEST_F(CharQueueTest, RemovePlayer) {
  struct Case {
    const char* what;
    bool present;
    Pairs before, after;
    Log calls;
    // The in-use byte starts as 7: still 7 means it was not written, 0 means the player was
    // removed at once.
    u32 flag_after;
  } const CASES[] = {
      {"absent, nothing for it", false, {{3, 0}, {1, 2}}, {{3, 0}, {1, 2}}, {"get 1"}, 7},
      {"absent: every pending add goes", false, {{3, 0}, {1, 1}, {1, 2}, {1, 1}, {4, 1}, {1, 1}},
       {{3, 0}, {1, 2}, {4, 1}}, {"get 1"}, 7},
      {"being added: a removal behind it", false, {{1, 1}, {3, 0}}, {{1, 1}, {3, 0}, {2, 1}}, {"get 1"}, 7},
      {"being added, pending adds go too", false, {{1, 1}, {1, 1}}, {{1, 1}, {2, 1}}, {"get 1"}, 7},
      {"being added, removal queued already", false, {{1, 1}, {2, 1}}, {{1, 1}, {2, 1}}, {"get 1"}, 7},
      {"present, two adds pending: the later goes", true, {{3, 0}, {1, 1}, {4, 0}, {1, 1}, {5, 0}},
       {{3, 0}, {1, 1}, {4, 0}, {5, 0}}, {"get 1"}, 7},
      {"present, removal queued", true, {{3, 0}, {2, 1}}, {{3, 0}, {2, 1}}, {"get 1"}, 7},
      {"present and re-added", true, {{1, 1}}, {{1, 1}, {2, 1}}, {"get 1"}, 7},
      {"present, nothing queued: at once", true, {{3, 0}, {1, 2}, {2, 3}}, {{3, 0}, {1, 2}, {2, 3}},
       {"get 1", "release 1", "destroy 1"}, 0},
      {"present, the queue empty", true, {}, {}, {"get 1", "release 1", "destroy 1"}, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // The cases differ in length, so requests left by the previous case are freed before the new
    // ones are put in.
    for (u32 n = 0; n < 8; ++n) set(n, 0, 0);
    fill(c.before);
    clear_log();
    characters[1] = c.present;
    psp_store_u8(record(1) + PLAYER_RECORD_IN_USE, 7);
    run(lt::char_queue_remove_player::address, 1);
    EXPECT_EQ(slots(), c.after);
    EXPECT_EQ(lines(), c.calls);
    EXPECT_EQ(psp_load_u8(record(1) + PLAYER_RECORD_IN_USE), c.flag_after);
  }
}

TEST_F(CharQueueTest, RemovalOfABeingAddedPlayerIsLostWhenFull) {
  // With eight slots taken free_slot returns 8, so no removal is stored and the queue stays as it
  // was. The add in slot 0 is running, so the character is not released here either.
  fill({{1, 1}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}});
  run(lt::char_queue_remove_player::address, 1);
  EXPECT_EQ(slots().size(), 8u);
  EXPECT_EQ(psp_load_u32(CHAR_QUEUE_OBJECT + 7 * 132), 3u);
  // Called again it still queues nothing and releases nothing.
  run(lt::char_queue_remove_player::address, 1);
  EXPECT_EQ(lines(), (Log{"get 1", "get 1"}));
}

// Adds the per-frame side: fakes for the FileSystem query, the other request handlers and the
// build stages of an add. Tests set the answers through the members below and call update() once
// per frame.
class CharQueueRunTest : public CharQueueTest {
 protected:
  void SetUp() override {
    CharQueueTest::SetUp();
    logged_args(BUSY_FN, "busy?", {}, [this] {
      EXPECT_EQ(reg(R_A0), FS);
      reg(R_V0) = busy;
    });
    // The three faked handlers check the queue argument and do not pop, so the request stays in
    // slot 0 after they run.
    const auto handler = [this] { EXPECT_EQ(reg(R_A0), CHAR_QUEUE_OBJECT); };
    logged_line(lt::char_queue_do_rebuild::address, "rebuild", {}, handler);
    logged_line(lt::char_queue_do_part::address, "part", {}, handler);
    logged_line(lt::char_queue_do_item::address, "item", {}, handler);
    logged_args(eb::player_parts_load_step::address, "load", {1}, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = loaded;
    });
    logged_args(eb::player_build_finish_step::address, "finish", {1}, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = finished;
    });
    // The creation decides what the lookup right after it returns, so creates = false leads to a
    // null character.
    logged_args(eb::object_create_from_template::address, "create", {1}, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      if (reg(R_A1) < 6) characters[reg(R_A1)] = creates;
    });
    // Logs a2, the action, so the announcement of a new character reads "net 14".
    logged_args(eb::netlink_object_update::address, "net", {2}, [this] {
      EXPECT_EQ(reg(R_A0), SESSION);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
    });
  }
  void update() { run(lt::char_queue_update::address); }
  u32 step() { return psp_load_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP); }
  // The fakes read these when called, so a test can change them between frames. With these
  // defaults an add passes through all its steps in a single update.
  u32 busy = 0, loaded = 1, finished = 1;
  bool creates = true;
};

// Kind 0 and the unknown kind 6 still cause the busy query, because the update looks only for a
// removal before asking. The answer 0x100 has low byte 0 and counts as not busy.
TEST_F(CharQueueRunTest, UpdateDispatchesByKind) {
  struct Case { u32 kind; u32 busy; Log calls; } const CASES[] = {
      {0, 0, {"busy?"}},
      {3, 0, {"busy?", "rebuild"}},
      {4, 0, {"busy?", "part"}},
      {5, 0, {"busy?", "item"}},
      {6, 0, {"busy?"}},
      {3, 1, {"busy?"}},
      {4, 0x100, {"busy?", "part"}},  // only the answer's low byte counts
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    clear_log();
    set(0, c.kind, 0);
    busy = c.busy;
    update();
    EXPECT_EQ(lines(), c.calls);
  }
}

TEST_F(CharQueueRunTest, RemovalRunsEvenWhileAReadIsPending) {
  fill({{2, 1}, {3, 0}});
  busy = 1;
  characters[1] = true;
  psp_store_u8(record(1) + PLAYER_RECORD_IN_USE, 1);
  update();
  // No "busy?" line: the removal is handled before the FileSystem is asked. The rebuild that moves
  // into slot 0 waits for the next update.
  EXPECT_EQ(lines(), (Log{"release 1", "destroy 1"}));
  EXPECT_EQ(slots(), (Pairs{{3, 0}}));
  EXPECT_EQ(psp_load_u8(record(1) + PLAYER_RECORD_IN_USE), 0u);
  // Re-added behind the removal: the flag stays.
  fill({{2, 1}, {1, 1}});
  set(2, 0, 0);
  psp_store_u8(record(1) + PLAYER_RECORD_IN_USE, 1);
  // The handler pops the removal first and then searches for adds of the same player, which finds
  // this one in slot 0 and keeps the in-use byte.
  update();
  EXPECT_EQ(slots(), (Pairs{{1, 1}}));
  EXPECT_EQ(psp_load_u8(record(1) + PLAYER_RECORD_IN_USE), 1u);
}

TEST_F(CharQueueRunTest, RemovalHandlerCalledDirectly) {
  // The waiting add belongs to player 3, so it must not keep the in-use byte of player 4 set.
  fill({{2, 4}, {1, 3}});
  set(2, 0, 0);
  psp_store_u8(record(4) + PLAYER_RECORD_IN_USE, 1);
  run(lt::char_queue_do_remove_player::address);  // the fixture checks s0 and s1 come back
  EXPECT_EQ(lines(), (Log{"release 4", "destroy 4"}));
  EXPECT_EQ(slots(), (Pairs{{1, 3}}));
  EXPECT_EQ(psp_load_u8(record(4) + PLAYER_RECORD_IN_USE), 0u);
}

TEST_F(CharQueueRunTest, AddHandlerCalledDirectly) {
  characters[3] = true;
  set(0, 1, 3);
  run(lt::char_queue_do_add_player::address);  // the fixture checks s0 and s1 come back
  // No "busy?" line, since that query belongs to the update. The first "get 3" looks for an old
  // character, the second fetches the one just created.
  EXPECT_EQ(lines(), (Log{"get 3", "release 3", "destroy 3", "load 3", "finish 3", "create 3", "get 3", "net 14"}));
  EXPECT_EQ(slots(), Pairs{});
}

TEST_F(CharQueueRunTest, AddWaitsForReadsAndBuildStages) {
  for (u32 k = 0; k < 124; ++k) psp_store_u8(CHAR_QUEUE_OBJECT + CHAR_REQUEST_CARD + k, 0x30 + k);
  // Filled with a value the card does not contain, to show which record bytes the add writes and
  // that a busy frame writes none.
  for (u32 k = 0; k < 140; ++k) psp_store_u8(record(2) + k, 0xEE);
  fill({{1, 2}, {3, 0}});
  busy = 1;
  update();
  EXPECT_EQ(lines(), (Log{"busy?"}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u8(record(2)), 0xEEu);
  busy = 0;
  loaded = 0x100;  // the low byte: not yet
  clear_log();
  update();
  // Step 0 finishes and the step word becomes 1 before the load is tried, so the load that is not
  // ready leaves the add at step 1.
  EXPECT_EQ(lines(), (Log{"busy?", "get 2", "load 2"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(record(2) + PLAYER_RECORD_IN_USE), 1u);
  for (u32 k = 0; k < 124; ++k) {
    const bool copied = !(k >= 25 && k <= 27) && k <= 120;
    // The card goes to +16 of the record; its 124 bytes end exactly at the record's 140.
    EXPECT_EQ(psp_load_u8(record(2) + 16 + k), copied ? 0x30 + k : 0xEE) << k;
  }
  loaded = 1;
  finished = 0;
  clear_log();
  update();
  // No "get 2" here: the work of step 0 is not repeated, so the record is not written a second
  // time while the build goes on.
  EXPECT_EQ(lines(), (Log{"busy?", "load 2", "finish 2"}));
  EXPECT_EQ(step(), 2u);
  finished = 1;
  clear_log();
  // Other flag bits are set beforehand to show that the hidden bit is added to them: 0x11 | 4 =
  // 0x15.
  psp_store_u32(CHARACTER + 0x4000 + PLAYER_CHARACTER_OBJECT_FLAGS, 0x11);
  psp_store_u8(CHARACTER + 0x4000 + PLAYER_CHARACTER_DRAW_ALPHA, 0xFF);
  // Both counts are words: a narrower store would leave these high halves.
  psp_store_u32(CHARACTER + 0x4000 + LOBBY_PLAYER_CHARACTER_REVEAL_COUNTDOWN, 0x5A5A5A5A);
  psp_store_u32(CHARACTER + 0x4000 + LOBBY_PLAYER_CHARACTER_KEEPALIVE_COUNTDOWN, 0x5A5A5A5A);
  update();
  // The load is not asked again, since the add resumes at step 2 and then runs step 3 in the same
  // frame.
  EXPECT_EQ(lines(), (Log{"busy?", "finish 2", "create 2", "get 2", "net 14"}));
  const u32 p = CHARACTER + 0x4000;
  EXPECT_EQ(psp_load_u8(p + PLAYER_CHARACTER_DRAW_ALPHA), 0u);
  EXPECT_EQ(psp_load_u32(p + PLAYER_CHARACTER_OBJECT_FLAGS), 0x15u);
  EXPECT_EQ(psp_load_u32(p + LOBBY_PLAYER_CHARACTER_REVEAL_COUNTDOWN), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(p + LOBBY_PLAYER_CHARACTER_KEEPALIVE_COUNTDOWN), 300u);
  EXPECT_EQ(slots(), (Pairs{{3, 0}}));
  // The pop resets the step, so the rebuild that moved into slot 0 begins at its own step 0.
  EXPECT_EQ(step(), 0u);
}

TEST_F(CharQueueRunTest, AddReplacesAnOldCharacterAndMayFinishInOneFrame) {
  characters[3] = true;
  set(0, 1, 3);
  update();
  EXPECT_EQ(lines(),
            (Log{"busy?", "get 3", "release 3", "destroy 3", "load 3", "finish 3", "create 3", "get 3", "net 14"}));
  EXPECT_EQ(slots(), Pairs{});
}

TEST_F(CharQueueRunTest, AddWithoutACharacterAndUnknownSteps) {
  creates = false;  // the creation made nothing: nothing is written at address 0
  set(0, 1, 3);
  // Starting at step 3 skips the earlier stages, so the log begins with the creation. The
  // announcement and the pop follow even though no character came out.
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 3);
  update();
  EXPECT_EQ(lines(), (Log{"busy?", "create 3", "get 3", "net 14"}));
  // A flag store through the missing character would fail the test as a bad guest access.
  EXPECT_EQ(slots(), Pairs{});
  // Neither value matches a step the handler tests for, so it does nothing and leaves both the
  // step and the request in place.
  for (u32 s : {4u, 0xFFFFFFFFu}) {
    clear_log();
    set(0, 1, 3);
    psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, s);
    update();
    EXPECT_EQ(lines(), (Log{"busy?"}));
    EXPECT_EQ(step(), s);
    EXPECT_EQ(slots(), (Pairs{{1, 3}}));
  }
}

}  // namespace
