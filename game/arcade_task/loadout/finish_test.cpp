// The preset characters' slots, the scene release and the task's end routine.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/notice_panel_state.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Runs the arcade task's slot clearing, scene release and end routine on guest memory at fixed
// addresses, with the routines they call replaced by fakes. The fakes append to one shared log,
// apart from the player table lookup, so a test compares call order and arguments together. The
// global pointers get distinct made-up addresses, which lets a log entry show which object a call
// was given. Fields that choose the path, such as the leave byte and the fade words, must be
// stored before the routine is called.
constexpr u32 TASK = 0x08E20000, STATE = 0x08B00000, MANAGER = 0x08E80000, CACHE = 0x08E90000;
constexpr u32 MEMORY = 0x08EA0000, FADE = 0x08EB0000, FILES = 0x08EC0000, PANEL = 0x08ED0000;
constexpr u32 REGISTRY = 0x08EE0000, SOUNDS = 0x08EF0000;

using Log = std::vector<std::vector<u32>>;

class ArcadeFinishTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    psp_store_u32(NOTICE_PANEL_STATE_PTR, PANEL);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    const std::pair<u32, u32> logged[] = {
        {eb::player_manager_remove::address, 1}, {eb::player_character_remove::address, 2},
        {eb::player_manager_remove_all::address, 3}, {eb::player_characters_remove_all::address, 4},
        {eb::resource_record_release::address, 5}, {eb::model_pool_region_b_close::address, 6},
        {eb::model_pool_slots_clear_b::address, 7}, {eb::model_pool_reset::address, 8},
        {eb::player_records_clear::address, 9}, {eb::music_stop::address, 10},
        {eb::state_word_168712_clear::address, 11}, {eb::res_registry_free_id::address, 12},
        {at::arcade_loadout_restore::address, 13}, {at::arcade_loadout_apply::address, 14},
        {eb::memcpy::address, 15},
    };
    for (const auto& [fn, id] : logged) {
      // A plain copy for the lambda to capture, since a structured binding cannot be captured
      // before C++20.
      const u32 tag = id;
      fake_fn(fn, [this, tag] {
        // An entry is the tag, a0 to a2, and the task's result word as it stood at the moment of
        // the call, which lets a test prove that a store came before a call.
        log.push_back({tag, reg(R_A0), reg(R_A1), reg(R_A2), psp_load_u32(RESOURCE_REGISTRY_PTR) ? psp_load_u32(TASK + ARCADE_TASK_RESULT) : 0});
        // The copy is really carried out, so the tests can check the bytes that arrive as well as
        // the logged arguments.
        if (tag == 15) {
          for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
        }
      });
    }
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      // An occupied slot yields a nonzero made-up pointer and an empty or out-of-range one yields
      // 0; the lookup itself is not logged.
      reg(R_V0) = reg(R_A1) < 6 && present[reg(R_A1)] ? 0x09000000 + reg(R_A1) : 0;
    });
  }
  void finish() {
    reg(R_A0) = TASK;
    call(at::arcade_task_finish::address);
  }
  // The seven calls of a scene release in their required order, shared with the end routine's
  // tests, which expect them right after the music stop.
  static Log scene_release() {
    return {{3, MANAGER}, {4, MANAGER}, {5, CACHE, 7}, {6, MEMORY}, {7, MEMORY}, {8, MEMORY}, {9, STATE}};
  }
  // The log with each entry cut to its expected entry's length: the arguments a routine takes.
  Log cut(const Log& expected) const {
    Log out;
    for (size_t i = 0; i < log.size(); ++i) {
      // Registers past a routine's real arguments hold leftovers and must not be compared. A
      // surplus call keeps its full entry, so the sizes differ and the comparison still fails.
      const size_t n = i < expected.size() ? expected[i].size() : log[i].size();
      out.push_back(std::vector<u32>(log[i].begin(), log[i].begin() + std::min(n, log[i].size())));
    }
    return out;
  }
  // Slots 1 and 4 are empty. Slot 5 is occupied but lies past the five that are cleared, so a loop
  // running one too far would show up in the log.
  bool present[6] = {true, false, true, true, false, true};
  Log log;
};

TEST_F(ArcadeFinishTest, SlotsClearReleasesAllFiveAndDestroysTheOccupied) {
  call(at::arcade_player_slots_clear::address);
  // Tag 1 appears for slots 0 to 4, while tag 2 follows it only for the occupied slots 0, 2 and 3.
  const Log expected = {{1, MANAGER, 0}, {2, MANAGER, 0}, {1, MANAGER, 1}, {1, MANAGER, 2}, {2, MANAGER, 2},
                        {1, MANAGER, 3}, {2, MANAGER, 3}, {1, MANAGER, 4}};
  EXPECT_EQ(cut(expected), expected);
}

TEST_F(ArcadeFinishTest, SceneReleaseClearsOnlyItsFlag) {
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0xFFFFFFFF);
  call(at::arcade_scene_release::address);
  EXPECT_EQ(cut(scene_release()), scene_release());
  // Starting from all ones shows that bit 0x8 is cleared and the other 31 bits survive.
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_FLAGS), 0xFFFFFFF7u);
}

TEST_F(ArcadeFinishTest, BackingOutRestoresTheOwnStateAndTheFade) {
  psp_store_u8(TASK + ARCADE_TASK_LEAVE, 0);
  psp_store_u32(FADE + 28, 0);
  // With +28 at 0, the end routine is expected to copy this 3 from +48 into +28.
  psp_store_u32(FADE + 48, 3);
  for (u32 i = 0; i < 5; ++i) psp_store_u8(TASK + ARCADE_TASK_SAVED_LOCAL_IDS + i, 0x20 + i);
  psp_store_u16(TASK + ARCADE_TASK_SAVED_EFFECT_4, 0xBEEF);
  for (u32 i = 0; i < 8; ++i) psp_store_u8(TASK + ARCADE_TASK_SAVED_EFFECTS + i, 0x40 + i);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x10);
  finish();
  Log expected = {{10, SOUNDS, 0}};
  for (const auto& e : scene_release()) expected.push_back(e);
  expected.push_back({13, TASK});
  expected.push_back({11, FILES});
  expected.push_back({15, STATE + GAME_STATE_LOCAL_ID_LIST, TASK + ARCADE_TASK_SAVED_LOCAL_IDS});
  expected.push_back({12, REGISTRY, 4});
  expected.push_back({12, REGISTRY, 16});
  expected.push_back({12, REGISTRY, 15});
  EXPECT_EQ(cut(expected), expected);
  // Entry 10 is the memcpy, after the music stop, seven release calls, the restore and tag 11; its
  // a2 is the length, five ids.
  EXPECT_EQ(log[10][3], 5u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(log[11 + i][4], 10u);  // freed after the result is written
  EXPECT_EQ(psp_load_u32(FADE + 28), 3u);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_LOCAL_ID_LIST + i), 0x20 + i);
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_PENDING_EFFECT_4), 0xBEEFu);
  // The effects arrive without a logged memcpy, since the exact log above holds just the one for
  // the id list.
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_PENDING_EFFECTS + i), 0x40 + i);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_DONE), 1u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_RESULT), 10u);
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_FLAGS), 0x10u);
}

// A nonzero +28 must not be overwritten by the 3 at +48.
TEST_F(ArcadeFinishTest, ABusyFadeIsLeftAsItIs) {
  psp_store_u32(FADE + 28, 2);
  psp_store_u32(FADE + 48, 3);
  finish();
  EXPECT_EQ(psp_load_u32(FADE + 28), 2u);
}

TEST_F(ArcadeFinishTest, AChosenEntryGoesToPlay) {
  psp_store_u8(TASK + ARCADE_TASK_LEAVE, 1);
  psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, 20011);
  psp_store_u8(TASK + ARCADE_TASK_CHAR_SLOT, 0xFF);  // taken signed
  psp_store_u32(FADE + 28, 0);
  psp_store_u32(FADE + 48, 3);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x10);
  finish();
  Log expected = {{10, SOUNDS, 0}};
  for (const auto& e : scene_release()) expected.push_back(e);
  expected.push_back({14, TASK, 20011});
  expected.push_back({12, REGISTRY, 4});
  expected.push_back({12, REGISTRY, 16});
  expected.push_back({12, REGISTRY, 15});
  EXPECT_EQ(cut(expected), expected);
  // Entry 8 is the loadout apply. Its slot is checked here because the expected entry stops at a1;
  // the byte 0xFF arrives as -1.
  EXPECT_EQ(log[8][3], 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(PANEL + NOTICE_PANEL_STATE_PLAYER_SLOT), 0xFFFFFFFFu);
  // Going to play adds bit 0x4 to the 0x10 already set, whereas backing out leaves the flags
  // alone.
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_FLAGS), 0x14u);
  // The fade stays at 0 on this path, though the same values make backing out store 3.
  EXPECT_EQ(psp_load_u32(FADE + 28), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_DONE), 1u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_RESULT), 11u);
  EXPECT_EQ(log[9][4], 11u);
}

}  // namespace
