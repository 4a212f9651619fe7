// The departure: the network check, each step's work (never the scene frame), the wait on the
// file system, the player release, and the destination applied with or without an area change.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_player_character.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Drives the departure handler one step at a time against faked callees and checks both what it
// calls and what it writes to guest memory. The fixture points the global pointers at made-up
// object addresses and replaces the callees with fakes that append a code and chosen arguments to
// one shared log. A test prepares memory, calls run() with a step number, then compares the log,
// in order, with the expected list and reads back the controller, game state and context. Guest
// memory carries over between runs within a test, so the looped cases restore whatever an earlier
// case changed.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000, CONTEXT = 0x08C00000, WORK = 0x08C10000, LINK = 0x08C20000;
constexpr u32 SESSION = 0x08C30000, PLAYERS = 0x08C40000, PLAYER = 0x08C50000, SOUND = 0x08C60000;
constexpr u32 MEMORY = 0x08C70000, RECORDS = 0x08C80000, FADE = 0x08C90000, NOTICES = 0x08CA0000;
constexpr u32 FILES = 0x08CB0000, FILES_VTABLE = 0x08CB8000, FILES_BUSY_FN = 0x08D00000, CHARS = 0x08CC0000;
constexpr u32 OBJECTS = 0x08CD0000, MEMO = 0x08CE0000, AREA = 0x08CF0000, MUSIC = 0x08D10000;
constexpr u32 DEST = 0x08D20000;

using Args = std::vector<u32>;
// Each code stands first in a log entry and is distinct, so comparing logs checks the order of
// calls as well as their arguments. FRAME appears in no expected list, so a call to the scene
// frame would fail the comparison.
enum : u32 {
  GET = 0x9E7, VOICES = 0x7C5, AREA_VOICE = 0xA7C, FADE_OUT = 0xF0D, BYTE640 = 0x640, PAIR = 0x9A1,
  W428 = 0x428, RELEASE = 0x4E5, BLACK = 0xFADE, SLOTS6 = 0x56, CANCEL = 0xCA4, IS_BUSY = 0x1B, SLOT = 0x5A1,
  SLOTS7 = 0x57, DESTROY = 0xDE5, OBJECTS_ALL = 0x0B1, LIST_CALL = 0x11C, TABLE20 = 0x720, MEMO_STORE = 0x3E30,
  AREA_DESTROY = 0xA1, AREA_HEAP = 0xA2, AREA_STAGE = 0xA3, BLOCK5 = 0xB5, MUSIC_SELECT = 0x35E, INSTALL = 0x3E7,
  FRAME = 0xF0,
};

class DepartTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(ADHOC_LAYER_PTR, LINK);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY);
    psp_store_u32(FILE_CACHE_PTR, RECORDS);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(CHAR_QUEUE_PTR, NOTICES);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    // Step 2 makes its busy query through a table: it loads the table address from the object's
    // first word, then the function address from the table. Both words must be in place, or the
    // handler would call through whatever memory holds there.
    psp_store_u32(FILES, FILES_VTABLE);
    psp_store_u32(FILES_VTABLE + 56, FILES_BUSY_FN);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(LOBBY_BYTE_TEST_PTR, MEMO);
    psp_store_u32(AREA_MANAGER_PTR, AREA);
    psp_store_u32(SOUND_OBJECT_PTR, MUSIC);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 0);
    // The area the player is leaving. Step 0 must pass it on as the argument of the area voice
    // request, and step 4 compares it, by way of the memo, with the destination.
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 30);
    // The handler fetches the own player before it looks at the step, so each expected log begins
    // with GET, even for a step it does not handle. The address returned here is what step 0 then
    // works on.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back({GET});
      reg(R_V0) = PLAYER;
    });
    on(eb::voice_range_switch::address, VOICES, SOUND, 3);
    on(eb::area_voice_request::address, AREA_VOICE, SOUND, 1);
    on(eb::sound_slot_fade_out::address, FADE_OUT, SOUND, 2);
    on(eb::actor_byte640_flags_update::address, BYTE640, PLAYER, 3);
    on(lt::lobby_actor_set_motion_pair::address, PAIR, PLAYER, 2);
    on(eb::object_word428_clear::address, W428, MEMORY, 1);
    on(eb::resource_record_release::address, RELEASE, RECORDS, 1);
    on(eb::screen_fade_start_black::address, BLACK, FADE, 2);
    on(lt::slots6_clear::address, SLOTS6, NOTICES, 0);
    on(eb::file_requests_cancel::address, CANCEL, FILES, 0);
    // The answer comes from files_busy, so a test can hold the handler in step 2 or let it go on.
    fake_fn(FILES_BUSY_FN, [this] {
      EXPECT_EQ(reg(R_A0), FILES);
      log.push_back({IS_BUSY});
      reg(R_V0) = files_busy;
    });
    on(eb::player_slot_data_release::address, SLOT, PLAYERS, 1);
    on(lt::slots7_clear::address, SLOTS7, NOTICES, 0);
    on(lt::lobby_chars_destroy_all::address, DESTROY, CHARS, 0);
    on(eb::player_objects_destroy_all::address, OBJECTS_ALL, PLAYERS, 0);
    on(gs::managed_list_call_a::address, LIST_CALL, OBJECTS, 0);
    fake_fn(lt::lobby_table20_entry::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back({TABLE20, reg(R_A1)});
      reg(R_V0) = DEST;
    });
    // Copies the current area to the halfword at +2, which the handler compares with the
    // destination straight after this call. The handler changes the game state's area only later,
    // so the memo receives the area being left: 30, not 31.
    fake_fn(lt::area_memo_store::address, [this] {
      EXPECT_EQ(reg(R_A0), MEMO);
      log.push_back({MEMO_STORE});
      psp_store_u16(MEMO + 2, psp_load_u16(GAME_STATE + GAME_STATE_AREA_ID));
    });
    on(eb::area_objects_destroy_all::address, AREA_DESTROY, AREA, 0);
    on(eb::area_heap_reset::address, AREA_HEAP, AREA, 0);
    on(eb::area_stage_release::address, AREA_STAGE, AREA, 0);
    on(lt::lobby_block5_release::address, BLOCK5, CONTEXT, 0);
    on(lt::area_music_select::address, MUSIC_SELECT, MUSIC, 0);
    // Logs the word that a0 points at rather than the address, which shows which of the two
    // hand-over constants was used.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    on(lt::lobby_scene_frame_common::address, FRAME, CTL, 0);
    // Different marks for the two hand-over constants: 0xD0 is expected after a destination was
    // applied, 0xE0 when there was none.
    psp_store_u32(0x09B036D0, 0xD0);
    psp_store_u32(0x09B036E0, 0xE0);
  }
  // Installs a fake that checks a0 against the expected object and logs the code with the first
  // operands of a1 to a3. operands must not exceed 3, the length of the order table. The lambda
  // copies its parameters because it runs after on() has returned. It leaves v0 alone, so callees
  // whose result the handler uses have their own fakes.
  void on(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  // Sets the step itself, so a test can enter at any step without running the ones before it.
  // Clearing the log first means it holds the calls of a single run.
  void run(u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_depart::address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  // Fills the destination record: area at +0, flags byte at +2, three position words from +4 and
  // the extra halfword at +16. The position words differ, so a swapped or repeated copy would
  // show.
  static void destination(u32 area, u32 flags) {
    psp_store_u16(DEST, area);
    psp_store_u8(DEST + 2, flags);
    psp_store_u32(DEST + 4, 0x11111111);
    psp_store_u32(DEST + 8, 0x22222222);
    psp_store_u32(DEST + 12, 0x33333333);
    psp_store_u16(DEST + 16, 0x4444);
    psp_store_u16(DEST + 18, 0x5555);  // not part of the record's copy
  }
  u32 files_busy = 0;
  std::vector<Args> log;
};

TEST_F(DepartTest, NetworkCheckOnlyFlagsTheSession) {
  struct Case {
    u32 flags, lost, error;
  };
  // Only bit 0 of the flags counts as network play. 0x80000001 with a lost link raises the error;
  // 0x80000000 and 0x2 have bit 0 clear, so the link byte is ignored, even at 0xFF.
  const Case CASES[] = {{0x80000001, 1, 1}, {0x80000001, 0, 0}, {0x80000000, 1, 0}, {0x2, 0xFF, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags + c.lost);
    psp_store_u32(WORK + WORK_AREA_FLAGS, c.flags);
    psp_store_u8(LINK + 13, c.lost);
    // The handler sets this byte but does not clear it, so without the reset the first case's 1
    // would remain for the cases that expect 0.
    psp_store_u8(SESSION + 6908, 0);
    run(7);  // a step outside the handler's: nothing else
    EXPECT_EQ(psp_load_u8(SESSION + 6908), c.error);
    EXPECT_EQ(log, (std::vector<Args>{{GET}}));
    EXPECT_EQ(step(), 7u);
  }
}

TEST_F(DepartTest, SilenceResetCoverThenDropTheRequests) {
  // Bit 0 is the one step 0 clears. The other set bits show that the rest of the word is kept:
  // 0x80000003 becomes 0x80000002.
  psp_store_u32(PLAYER + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS, 0x80000003);
  run(0);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {VOICES, 1, 10, 0}, {AREA_VOICE, 30}, {FADE_OUT, 0, 4}, {BYTE640, 0, 0, 0},
                                    {PAIR, 0, 0}, {W428, PLAYER}, {RELEASE, 1}, {BLACK, 1, 1}}));
  EXPECT_EQ(psp_load_u32(PLAYER + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS), 0x80000002u);
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 1u);
  EXPECT_EQ(step(), 1u);
  run(1);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {SLOTS6}, {CANCEL}}));
  EXPECT_EQ(step(), 2u);
  // A busy file system leaves the step at 2, so the next call asks again; only an answer of 0
  // moves on to step 3.
  files_busy = 1;
  run(2);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {IS_BUSY}}));
  EXPECT_EQ(step(), 2u);
  files_busy = 0;
  run(2);
  EXPECT_EQ(step(), 3u);
}

TEST_F(DepartTest, OtherPlayersAndCharactersAreReleased) {
  // Marks six records, 140 bytes apart, so that each cleared byte can be seen. The handler's loop
  // begins at slot 1, offset 140, and ends after slot 5, offset 700, which leaves record 0 at 1.
  for (u32 k = 0; k < 6; ++k) psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_RECORDS + 140 * k, 1);
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {SLOT, 1}, {SLOT, 2}, {SLOT, 3}, {SLOT, 4}, {SLOT, 5}, {SLOTS7}, {DESTROY},
                                    {OBJECTS_ALL}, {LIST_CALL}}));
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_PLAYER_RECORDS), 1u);
  for (u32 k = 1; k < 6; ++k) EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_PLAYER_RECORDS + 140 * k), 0u);
  EXPECT_EQ(step(), 4u);
}

TEST_F(DepartTest, DestinationSwitchesTheArea) {
  struct Case {
    u32 area, flags;
    std::vector<Args> release;
  };
  // Releases depend on two tests: the area must differ from the memo's 30, and bit 0x8 of the
  // flags must be clear for the last two calls. 0xF7 has every bit but 0x8 set, so it behaves like
  // 0x0.
  const Case CASES[] = {
      {31, 0x0, {{AREA_DESTROY}, {AREA_HEAP}, {AREA_STAGE}, {BLOCK5}, {RELEASE, 0}}},
      {31, 0xF7, {{AREA_DESTROY}, {AREA_HEAP}, {AREA_STAGE}, {BLOCK5}, {RELEASE, 0}}},
      {31, 0x8, {{AREA_DESTROY}, {AREA_HEAP}, {AREA_STAGE}}},  // the lobby's resources stay
      {30, 0x0, {}},                                           // the same area: nothing released
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.area * 256 + c.flags);
    // The previous case left its destination here. Without the reset the second case would compare
    // 31 with 31 and release nothing.
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 30);
    psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE_ARGUMENT, 5);
    destination(c.area, c.flags);
    run(4);
    // The memo is stored before the comparison, so it stands ahead of the releases. The music
    // selection follows them, once the new area number has been written.
    std::vector<Args> expected = {{GET}, {TABLE20, 5}, {MEMO_STORE}};
    expected.insert(expected.end(), c.release.begin(), c.release.end());
    expected.insert(expected.end(), {{MUSIC_SELECT}, {INSTALL, 0xD0}});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u16(CTL + SCENE_REQUEST_CONTROLLER_DEST_AREA), c.area);
    EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_DEST_POSITION), 0x11111111u);
    EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_DEST_POSITION + 4), 0x22222222u);
    EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_DEST_POSITION + 8), 0x33333333u);
    EXPECT_EQ(psp_load_u16(CTL + SCENE_REQUEST_CONTROLLER_DEST_EXTRA), 0x4444u);
    // The source record holds 0x5555 just after the extra halfword. A zero here proves that two
    // bytes were copied, not four.
    EXPECT_EQ(psp_load_u16(CTL + SCENE_REQUEST_CONTROLLER_DEST_EXTRA + 2), 0u);
    EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_AREA_ID), c.area);
    EXPECT_EQ(psp_load_u16(AREA + AREA_MANAGER_AREA_NUMBER), c.area);
    EXPECT_EQ(step(), 0u);
  }
}

TEST_F(DepartTest, NoDestinationHandsOverAtOnce) {
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE_ARGUMENT, 0xFFFFFFFF);
  // A value unlike both the current area 30 and zero, so any write to the area number on this path
  // would be noticed.
  psp_store_u16(AREA + AREA_MANAGER_AREA_NUMBER, 77);
  run(4);
  // With 0xFFFFFFFF as the argument the handler skips the table lookup, memo, releases and music,
  // and goes directly to the other hand-over.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {INSTALL, 0xE0}}));
  EXPECT_EQ(psp_load_u16(CTL + SCENE_REQUEST_CONTROLLER_DEST_AREA), 0u);
  EXPECT_EQ(psp_load_u16(AREA + AREA_MANAGER_AREA_NUMBER), 77u);
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_AREA_ID), 30u);
  EXPECT_EQ(step(), 0u);
}

}  // namespace
