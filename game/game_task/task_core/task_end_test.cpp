// The task end mode: frames of play until the fade allows, the area sound call, the release of
// play in its order with the remote-player and network variants, and the finish repeated.
#include <gtest/gtest.h>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/call_trace_test_util.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Drives task_end_mode one call at a time, choosing the branch through the step word stored in the
// task. The fixture points the global pointers at distinct guest addresses and swaps the callees
// for traced fakes, so each trace line gives a call name and its arguments in order. Tests compare
// that trace with the expected sequence, then read guest memory for the stores and the step the
// mode left behind. The task and the other objects keep their contents between calls within a
// test, so a case must write every field it depends on.
constexpr u32 TASK = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 FADE = 0x08B40000;
constexpr u32 FILE_SYSTEM = 0x08B50000;
constexpr u32 AREAS = 0x08B60000;
constexpr u32 FILE_STORE = 0x08B70000;
constexpr u32 OBJECTS = 0x08B80000;
constexpr u32 PLAYERS = 0x08B90000;
constexpr u32 MEMORY = 0x08BA0000;
constexpr u32 CONTEXT = 0x08BC0000;
constexpr u32 SOUND = 0x08BD0000;
constexpr u32 EVENT = 0x08BE0000;
constexpr u32 REGISTRY = 0x08BF0000;
constexpr u32 TEXTURES = 0x08C00000;
constexpr u32 WORK = 0x08E00000;

class TaskEndTest : public TaskTraceTest {
 protected:
  void SetUp() override {
    TaskTraceTest::SetUp();
    // Each object gets its own address, so a trace line also shows which global pointer the mode
    // loaded for that call.
    const u32 pointers[][2] = {{GAME_STATE_PTR, GAME_STATE}, {0x089CC01C, FADE}, {FILE_SYSTEM_PTR, FILE_SYSTEM},
                               {AREA_MANAGER_PTR, AREAS}, {0x09A4F0D0, FILE_STORE},
                               {OBJECT_MANAGER_PTR, OBJECTS}, {PLAYER_MANAGER_PTR, PLAYERS},
                               {MEMORY_OBJECT_PTR, MEMORY}, {TASK_ACTOR_SLOTS_PTR, CONTEXT},
                               {SOUND_MANAGER_PTR, SOUND}, {EVENT_OBJECT_PTR, EVENT},
                               {RESOURCE_REGISTRY_PTR, REGISTRY}, {TEXTURE_SLOT_TABLE_PTR, TEXTURES},
                               {WORK_AREA_PTR, WORK}};
    for (const auto& p : pointers) psp_store_u32(p[0], p[1]);
    quiet_world_frame();
    fake_fn(gs::actors_post_update::address, [] {});
    fake_fn(eb::menu_context_frame_update::address, [] {});
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 77);
    // The last number is how many argument registers go into the trace line: voice_params with 2
    // prints the sound manager and area 77. The message file release, the actor destruction and
    // the texture upload are not listed; they show up only through registry_free and texture_free.
    trace_calls({
        {eb::obj06c_frame_step::address, "event_step", 1},
        {eb::area_voice_params_apply::address, "voice_params", 2},
        {eb::res_registry_free_id::address, "registry_free", 2},
        {eb::area_call_pair_a::address, "area_pair_a", 1},
        {eb::area_manager_clear::address, "area_clear", 1},
        {eb::area_stage_release::address, "stage_release", 1},
        {eb::area_block1_release::address, "block1", 1},
        {eb::resource_record_release::address, "file", 2},
        {gs::object_manager_release_all::address, "objects", 1},
        {eb::resource_release_slot::address, "memory_slot", 1},
        {eb::model_kind2_release::address, "kind2", 1},
        {eb::model_list0_destroy::address, "list0", 1},
        {eb::player_release_slot::address, "player_slot", 2},
        {eb::players_release_all::address, "players_all", 1},
        {eb::memory_block2_release::address, "block2", 1},
        {eb::memory_models_release_kind1::address, "kind1", 1},
        {eb::players_file_entries_release::address, "player_files", 1},
        {eb::texture_slot_free::address, "texture_free", 2},
        {eb::file_store_release_9_to_12::address, "files_9_12", 1},
        {eb::players_object_list_insert::address, "players_insert", 1},
        {eb::memory_model_group_move::address, "group_move", 3},
        {eb::sound_record_reset::address, "sound_reset", 2},
        {eb::voice_toggle::address, "voice_toggle", 2},
        {eb::file_store_pool_reset::address, "pool_reset", 1},
        {eb::voice_layer_setting_call::address, "voice_layer", 3},
    });
  }
  // Forces the step before the call, so a test can enter at any branch without playing the earlier
  // ones.
  void step(u32 s) {
    psp_store_u32(TASK + GAME_TASK_STEP, s);
    again();
  }
  // Runs the mode from whatever step the last call left. The trace is cleared first, so it holds
  // this call only.
  void again() {
    trace.clear();
    reg(R_A0) = TASK;
    run(gt::task_end_mode::address);
  }
  u32 current() { return psp_load_u32(TASK + GAME_TASK_STEP); }
};

TEST_F(TaskEndTest, PlaysFramesUntilTheFadeIsIdleOrHeld) {
  // Only fade states 0 and 3 move the step on to 1; with 1, 2 or 4 it stays 0. The frame itself is
  // played in all five cases.
  struct Case {
    u32 fade, next;
  } cases[] = {{1, 0}, {2, 0}, {4, 0}, {0, 1}, {3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fade);
    psp_store_u32(FADE + 0x1C, c.fade);
    step(0);
    EXPECT_EQ(trace, (Trace{"world_update", "world_draw", "event_step " + n(EVENT)}));
    EXPECT_EQ(current(), c.next);
  }
  // Continues from the last case above, which left the step at 1, so a case that holds the step at
  // 0 must not be placed last. Step 1 passes the area id 77 and advances to 2.
  again();
  EXPECT_EQ(trace, Trace{"voice_params " + n(SOUND) + " 77"});
  EXPECT_EQ(current(), 2u);
}

// Values outside 0 to 3 fall through to the tail: no call is made and the step is not advanced,
// even for 0xFFFFFFFF.
TEST_F(TaskEndTest, OtherStepsDoNothing) {
  for (const u32 s : {4u, 5u, 0xFFFFFFFFu}) {
    step(s);
    EXPECT_EQ(trace, Trace{});
    EXPECT_EQ(current(), s);
  }
}

// Takes the branch with the keep byte at zero, where all players, block2 and kind1 go together and
// no player_slot line appears.
TEST_F(TaskEndTest, ReleaseOrder) {
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0x305);
  // The scene-running byte and, below, the event's request word start nonzero, so the zeros
  // checked at the end prove that the step stored them.
  psp_store_u8(GAME_STATE + 0x422, 9);
  psp_store_u32(EVENT + 0x88, 3);
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);  // no group move outside network play
  step(2);
  // The registry_free line comes from the message file release, between files 15 and 7. Textures
  // 37 to 40 come from destroying the actors, and 43 from the final texture upload call.
  EXPECT_EQ(trace, (Trace{
                       "area_pair_a " + n(AREAS), "area_clear " + n(AREAS), "stage_release " + n(AREAS),
                       "block1 " + n(AREAS), "file " + n(FILE_STORE) + " 0", "objects " + n(OBJECTS),
                       "file " + n(FILE_STORE) + " 13", "file " + n(FILE_STORE) + " 14",
                       "file " + n(FILE_STORE) + " 15", "registry_free " + n(REGISTRY) + " 4",
                       "file " + n(FILE_STORE) + " 7", "memory_slot " + n(MEMORY), "kind2 " + n(MEMORY),
                       "list0 " + n(MEMORY), "players_all " + n(PLAYERS), "block2 " + n(MEMORY),
                       "kind1 " + n(MEMORY), "player_files " + n(PLAYERS), "texture_free " + n(TEXTURES) + " 37",
                       "texture_free " + n(TEXTURES) + " 38", "texture_free " + n(TEXTURES) + " 39",
                       "texture_free " + n(TEXTURES) + " 40", "files_9_12 " + n(FILE_STORE),
                       "players_insert " + n(PLAYERS), "sound_reset " + n(SOUND) + " 0",
                       "voice_toggle " + n(SOUND) + " 0", "pool_reset " + n(FILE_STORE),
                       "texture_free " + n(TEXTURES) + " 43"}));
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x422), 0u);
  EXPECT_EQ(psp_load_u32(EVENT + 0x88), 0u);
  // Only the playing bit 0x200 is removed: 0x305 becomes 0x105 and the other bits survive.
  EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_FLAGS), 0x105u);
  EXPECT_EQ(current(), 3u);
}

// Covers the other release branch, which frees the slots one by one and skips the local player.
// The group move needs both bit 0 of the work flags and a nonzero local slot, so local slot 0 with
// the network bit set gives no move, nor does slot 3 without the bit.
TEST_F(TaskEndTest, RemotePlayersAndTheNetworkGroupMove) {
  struct Case {
    u32 network, local;
    Trace slots;
    bool move;
  } cases[] = {
      {1, 2, {"player_slot " + n(PLAYERS) + " 0", "player_slot " + n(PLAYERS) + " 1", "player_slot " + n(PLAYERS) + " 3"}, true},
      {1, 0, {"player_slot " + n(PLAYERS) + " 1", "player_slot " + n(PLAYERS) + " 2", "player_slot " + n(PLAYERS) + " 3"}, false},
      {0, 3, {"player_slot " + n(PLAYERS) + " 0", "player_slot " + n(PLAYERS) + " 1", "player_slot " + n(PLAYERS) + " 2"}, false},
  };
  // A nonzero keep byte selects the slot loop. It is set once, as the mode does not write it.
  psp_store_u8(MEMORY + 0x800A4, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local);
    psp_store_u32(WORK + WORK_AREA_FLAGS, c.network);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, c.local);
    step(2);
    Trace slots;
    // Any one of the three calls belonging to the zero-keep branch sets all, which must stay false
    // here.
    bool moved = false, all = false;
    for (const std::string& l : trace) {
      if (l.rfind("player_slot", 0) == 0) slots.push_back(l);
      if (l == "group_move " + n(MEMORY) + " 0 " + n(c.local)) moved = true;
      if (l.rfind("players_all", 0) == 0 || l.rfind("block2", 0) == 0 || l.rfind("kind1", 0) == 0) all = true;
    }
    EXPECT_EQ(slots, c.slots);
    EXPECT_EQ(moved, c.move);
    EXPECT_FALSE(all);
    // Entries 0 to 13 run from area_pair_a to list0, so index 14 is the first call after the
    // shared part.
    EXPECT_EQ(trace[14], slots.front());  // right after the model list
    EXPECT_EQ(current(), 3u);
  }
}

TEST_F(TaskEndTest, FinishRepeatsOnEveryCall) {
  for (int call = 0; call < 2; ++call) {
    // The three results are wiped before each round, so the second round passes only if the finish
    // step stores them again.
    psp_store_u8(FILE_SYSTEM + 0x2FBDC, 0);
    psp_store_u8(TASK + GAME_TASK_FINISHED, 0);
    psp_store_u32(TASK + GAME_TASK_NEXT_TASK, 0);
    step(3);
    EXPECT_EQ(trace, Trace{"voice_layer " + n(SOUND) + " 0 0"});
    EXPECT_EQ(psp_load_u8(FILE_SYSTEM + 0x2FBDC), 1u);
    EXPECT_EQ(psp_load_u8(TASK + GAME_TASK_FINISHED), 1u);
    EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_NEXT_TASK), 7u);
    // Finishing does not advance the step, which is why later calls come back to the same branch.
    EXPECT_EQ(current(), 3u);
  }
}

}  // namespace
