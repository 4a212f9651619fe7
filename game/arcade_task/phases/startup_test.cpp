// The arcade task's start-up.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_record.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace at = game::arcade_task;

// Made-up guest addresses, one per object. SetUp stores them in the global pointers, so a logged
// a0 tells which pointer the start-up loaded for a call.
constexpr u32 TASK = 0x08E20000, STATE = 0x08D00000, SOUND = 0x08E90000, RENDER = 0x08EA0000;
constexpr u32 PLAYERS = 0x08EB0000, LIGHTS = 0x08EC0000, PANEL = 0x08E70000, MENU = 0x08ED0000;
constexpr u32 MEMORY = 0x08EE0000;
// Record index 5, the last of the six that the faked clearing wipes. It is the record the start-up
// fills for itself.
constexpr u32 OWN = STATE + GAME_STATE_PLAYER_RECORDS + 5 * PLAYER_RECORD_SIZE;

enum Id : u32 { VOICE = 1, LAYOUT, RENDER_RESET, PM_RESET, PM_RUN, LIGHT, RECORDS, PANEL_RESET, RING, MO_RESET, MO_AREA, MO_SLOTS, MEMCPY, MEMSET };
using Log = std::vector<std::vector<u32>>;

// Runs the real start-up against faked neighbours. Each fake logs its id and arguments, so the
// order of calls can be compared as one list; the fakes whose effect later steps depend on also do
// the work on guest memory.
class ArcadeStartupTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(LIGHT_SET_PTR, LIGHTS);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY);
    // The last number is how many argument registers go into the log, counted from a0. With 3, the
    // entry reads id, a0, a1, a2.
    fake(eb::sound_bank_activate::address, VOICE, 3);
    fake(eb::music_layout_set::address, LAYOUT, 3);
    fake(eb::render_state_reset::address, RENDER_RESET, 1);
    fake(eb::player_manager_reset::address, PM_RESET, 1);
    fake(eb::player_manager_run_handler::address, PM_RUN, 1);
    fake(eb::lighting_source_select::address, LIGHT, 2);
    // The state flags are logged as they stand during the call. This places a plain store, which
    // leaves no log entry of its own, before or after the clearing.
    fake_fn(eb::player_records_clear::address, [this] {
      log.push_back({RECORDS, reg(R_A0), psp_load_u32(STATE + GAME_STATE_FLAGS)});
      if (clears_records)
        for (u32 i = 0; i < 6 * PLAYER_RECORD_SIZE; ++i) psp_store_u8(STATE + GAME_STATE_PLAYER_RECORDS + i, 0);
    });
    fake(gs::text_panel_reset::address, PANEL_RESET, 1);
    fake(eb::ui_request_ring_init::address, RING, 1);
    // Logs the own record's in-use byte at this moment. A 1 here means that the record was filled
    // after the clearing and before this call.
    fake_fn(eb::model_object_manager_reset::address, [this] {
      log.push_back({MO_RESET, reg(R_A0), psp_load_u8(OWN + PLAYER_RECORD_IN_USE)});
    });
    fake(eb::model_pool_region_b_open::address, MO_AREA, 3);
    fake(eb::model_pool_slots_define_b::address, MO_SLOTS, 2);
    // Copies for real, since the saved ids are read back from the task afterwards.
    fake_fn(eb::memcpy::address, [this] {
      log.push_back({MEMCPY, reg(R_A0), reg(R_A1), reg(R_A2)});
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    fake_fn(eb::memset::address, [this] {
      log.push_back({MEMSET, reg(R_A0), reg(R_A1), reg(R_A2)});
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    // Stands in for the null check of a three-word phase pointer. It pins the copy to the bottom
    // of the frame and answers 1 when one of the words is non-zero: 0, 0, 0x09A5F6C0 gives 1,
    // three zeros give 0.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP));  // the copy's place in the frame
      EXPECT_EQ(reg(R_SP), entry_sp - 32);  // the start-up's 32-byte frame
      u32 any = 0;
      for (u32 i = 0; i < 3; ++i) any |= psp_load_u32(reg(R_A0) + 4 * i);
      reg(R_V0) = any != 0;
    });
  }
  // A neighbour logged with its first `args` argument registers.
  void fake(u32 address, u32 id, u32 args) {
    // id and args are captured by value because the fake runs long after this function has
    // returned. Adding r to R_A0 relies on the argument registers being numbered in sequence.
    fake_fn(address, [this, id, args] {
      std::vector<u32> e = {id};
      for (u32 r = 0; r < args; ++r) e.push_back(reg(R_A0 + static_cast<int>(r)));
      log.push_back(e);
    });
  }
  // The stack pointer must be noted before the call, as the null check's fake measures the frame
  // from it. The log is not emptied, so a second init in one test appends to the first one's
  // entries.
  void init() {
    entry_sp = reg(R_SP);
    reg(R_A0) = TASK;
    call(at::arcade_task_init::address);
  }
  Log log;
  bool clears_records = true;
  u32 entry_sp = 0;
};

// Enters at arcade_task_entry instead of arcade_task_init and expects both the entry's 0xFF mark
// in the task and the start-up's first call.
TEST_F(ArcadeStartupTest, EntryGoesOnIntoTheStartUpWithEveryRegister) {
  for (u32 r = R_A1; r <= R_T3; ++r) reg(static_cast<int>(r)) = 0x1000 + r;
  // Takes the place of SetUp's fake and logs the id alone, as the other argument registers hold
  // this test's filler. a0 was the task at the entry, so SOUND shows that the start-up has loaded
  // the pointer by now.
  fake_fn(eb::sound_bank_activate::address, [this] {
    EXPECT_EQ(reg(R_A0), SOUND);
    log.push_back({VOICE});
  });
  // Set by hand because this test does not go through init.
  entry_sp = reg(R_SP);
  reg(R_A0) = TASK;
  call(at::arcade_task_entry::address);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], (std::vector<u32>{VOICE}));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_START_MARK), 0xFFu);
}

TEST_F(ArcadeStartupTest, CallsInOrder) {
  // Two unrelated bits are already set. The start-up has to add 0x8 to them, giving 0x109, and not
  // overwrite the word.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x101);
  // Junk in a1 to a3 makes the zeros in the expected log count: the start-up has to set those
  // arguments itself and cannot inherit them.
  for (int r : {R_A1, R_A2, R_A3}) reg(r) = 0xBAD00000u + static_cast<u32>(r);
  init();
  // The whole log is compared, so a missing, extra or swapped call fails. The copy has to come
  // before the memset, which wipes the very bytes being saved.
  EXPECT_EQ(log, (Log{{VOICE, SOUND, 0, 0},
                      {LAYOUT, SOUND, 6, 1},
                      {RENDER_RESET, RENDER},
                      {PM_RESET, PLAYERS},
                      {PM_RUN, PLAYERS},
                      {LIGHT, LIGHTS, 0},
                      {RECORDS, STATE, 0x109},  // the mode bit is set before
                      {PANEL_RESET, PANEL},
                      {RING, MENU},
                      {MO_RESET, MEMORY, 1},  // the own record is filled before
                      {MO_AREA, MEMORY, 0xF9000, 0},
                      {MO_SLOTS, MEMORY, ARCADE_MEMORY_SLOTS},
                      {MEMCPY, TASK + ARCADE_TASK_SAVED_LOCAL_IDS, STATE + GAME_STATE_LOCAL_ID_LIST, 5},
                      {MEMSET, STATE + GAME_STATE_LOCAL_ID_LIST, 0, 5}}));
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_FLAGS), 0x109u);
}

// The record is prefilled with 0xEE, so a byte that the start-up leaves alone can be told from one
// it sets to zero.
TEST_F(ArcadeStartupTest, OwnRecordFromTheOverlaysData) {
  clears_records = false;  // so that the kept high nibbles show
  for (u32 i = 0; i < PLAYER_RECORD_SIZE; ++i) psp_store_u8(OWN + i, 0xEE);
  // Guard bytes on both sides of the record, checked at the end, catch a write that runs over
  // either edge.
  psp_store_u8(OWN - 1, 0x11);
  psp_store_u8(OWN + PLAYER_RECORD_SIZE, 0x22);
  psp_store_u8(ARCADE_OWN_LOOKS, 0x31);
  psp_store_u8(ARCADE_OWN_PROFILE, 0x32);
  psp_store_u32(ARCADE_OWN_COLOUR, 0xC0FFEE33);
  // Each equipment id differs, 0x700 to 0x704, so a swapped or repeated slot shows.
  for (u32 k = 0; k < 5; ++k) psp_store_u16(ARCADE_OWN_EQUIPMENT_IDS + 2 * k, 0x700 + k);
  init();
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_IN_USE), 1u);
  EXPECT_EQ(psp_load_u8(OWN + 1), 0xEEu);
  EXPECT_EQ(psp_load_u16(OWN + PLAYER_RECORD_WORD_2), 0u);
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_LOOKS), 0x31u);
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_LOOKS_2), 0xEEu);
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_PROFILE), 0u);
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_PROFILE + 1), 0x32u);
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_PROFILE + 2), 0xEEu);
  EXPECT_EQ(psp_load_u32(OWN + PLAYER_RECORD_PROFILE_COLOUR), 0xC0FFEE33u);
  for (u32 k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    // Colour groups lie four bytes apart. Only the low nibble of a group's first byte is cleared,
    // so 0xEE becomes 0xE0 and the byte after it stays 0xEE.
    const u32 colours = OWN + PLAYER_RECORD_COLOURS + 4 * k;
    EXPECT_EQ(psp_load_u8(colours), 0xE0u);  // the high nibble kept
    EXPECT_EQ(psp_load_u8(colours + 1), 0xEEu);
    // Overlay id k goes to equipment record k + 1. For k = 4 that is record 5, with 4 in byte 1
    // and 0x704 in the halfword at 2; bytes 0 and 4 keep the filler.
    const u32 e = OWN + PLAYER_RECORD_EQUIPMENT + PLAYER_RECORD_EQUIPMENT_SIZE * (k + 1);
    EXPECT_EQ(psp_load_u8(e), 0xEEu);
    EXPECT_EQ(psp_load_u8(e + 1), k);
    EXPECT_EQ(psp_load_u16(e + 2), 0x700 + k);
    EXPECT_EQ(psp_load_u8(e + 4), 0xEEu);
  }
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_COLOURS + 4 * 5), 0xEEu);  // only five colour groups
  const u32 last = OWN + PLAYER_RECORD_EQUIPMENT + PLAYER_RECORD_EQUIPMENT_SIZE * 6;
  EXPECT_EQ(psp_load_u32(last), 0xEEEEEEEEu);  // nor a sixth equipment record
  const u32 first = OWN + PLAYER_RECORD_EQUIPMENT;
  EXPECT_EQ(psp_load_u32(first), 0xEEEEEEEEu);  // equipment record 0 untouched
  EXPECT_EQ(psp_load_u8(OWN - 1), 0x11u);
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_SIZE), 0x22u);
}

// The start-up moves the player's values into the task: each is checked in its new place and as
// zero in the game state.
TEST_F(ArcadeStartupTest, PlayerDataSavedAndCleared) {
  const u8 ids[5] = {1, 2, 3, 4, 5};
  for (u32 i = 0; i < 5; ++i) psp_store_u8(STATE + GAME_STATE_LOCAL_ID_LIST + i, ids[i]);
  psp_store_u16(STATE + GAME_STATE_PENDING_EFFECT_4, 0xBEEF);
  for (u32 i = 0; i < 8; ++i) psp_store_u8(STATE + GAME_STATE_PENDING_EFFECTS + i, 0x40 + i);
  psp_store_u8(STATE + GAME_STATE_LOCAL_ID_LIST + 5, 0x99);  // beyond the saved bytes
  // The player index is reset to 0 but has no saved copy among these checks.
  psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 3);
  // Sits just past the eight saved effect bytes, to catch a copy that is too long.
  psp_store_u8(TASK + ARCADE_TASK_SAVED_EFFECTS + 8, 0x77);
  init();
  for (u32 i = 0; i < 5; ++i) {
    // The old ids must be here. Clearing the list before copying it would save five zeros instead.
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SAVED_LOCAL_IDS + i), ids[i]);
    EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_LOCAL_ID_LIST + i), 0u);
  }
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_LOCAL_ID_LIST + 5), 0x99u);
  EXPECT_EQ(psp_load_u16(TASK + ARCADE_TASK_SAVED_EFFECT_4), 0xBEEFu);
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_PENDING_EFFECT_4), 0u);
  for (u32 i = 0; i < 8; ++i) {
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SAVED_EFFECTS + i), 0x40 + i);
    EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_PENDING_EFFECTS + i), 0u);
  }
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SAVED_EFFECTS + 8), 0x77u);
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_PLAYER_INDEX), 0u);
}

// Covers both results of the null check. The first run leaves ARCADE_FIRST_PHASE unset and must
// keep the task's vector; the second gives it a value and must replace the vector.
TEST_F(ArcadeStartupTest, FirstPhaseOnlyWhenNotNull) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
  init();
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i), 0x100 + i);
  // Only the third word is set, which is enough for the pointer to count as not null.
  psp_store_u32(ARCADE_FIRST_PHASE + 8, 0x09A5F6C0);
  init();
  // The copy takes the three words together, so the zeros replace 0x100 and 0x101 as well.
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR), 0u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4), 0u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 8), 0x09A5F6C0u);
  EXPECT_EQ(psp_load_u32(TASK + 16), 0u);
}

}  // namespace
