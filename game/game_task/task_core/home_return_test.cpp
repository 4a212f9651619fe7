// The home-area return mode: one step per call through its step table, the home area taken from
// the stage table or the stage parameter, the player placed by command 4 or 5, the 16-bit stage
// overlay id, the waits, and the next mode.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/call_trace_test_util.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Made-up guest addresses for the records the mode reaches through pointer words. They lie far
// enough apart that the field offsets used below don't run from one record into the next.
// READ_STATUS, STAGE_START and PLAYER_PLACE stand for code instead: they are put into class tables
// so that an indirect call lands on a fake.
constexpr u32 TASK = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 PLAY_STATUS = 0x08B10000;
constexpr u32 SOUND = 0x08B20000;
constexpr u32 MUSIC = 0x08B30000;
constexpr u32 FADE = 0x08B40000;
constexpr u32 FILE_SYSTEM = 0x08B50000;
constexpr u32 FS_VTABLE = 0x08B51000;
constexpr u32 READ_STATUS = 0x08B52000;
constexpr u32 WORK = 0x08E00000;
constexpr u32 AREAS = 0x08B60000;
constexpr u32 STAGE = 0x08B70000;
constexpr u32 STAGE_VT = 0x08B71000;
constexpr u32 STAGE_START = 0x08B72000;
constexpr u32 EVENT = 0x08B80000;
constexpr u32 PLAYERS = 0x08B90000;
constexpr u32 PLAYER = 0x08B98000;
constexpr u32 PLAYER_VT = 0x08B99000;
constexpr u32 PLAYER_PLACE = 0x08B9A000;
constexpr u32 FILE_STORE = 0x08BA0000;
constexpr u32 OBJECTS = 0x08BB0000;
constexpr u32 TASK_OBJECTS = 0x08BC0000;
constexpr u32 HOME_AREA = 0x08BD0000;
// The mode's step entries in step order, matching the inner labels of home_return_mode. Index 4 is
// the area switch at 0x09a612b4. A step that is added or moved in the mode has to be moved here
// too, since the mode jumps through the copy of this list that SetUp writes.
constexpr u32 STEPS[10] = {0x09a611bc, 0x09a61248, 0x09a61274, 0x09a61294, 0x09a612b4,
                           0x09a61498, 0x09a614f4, 0x09a61554, 0x09a61574, 0x09a615b4};

// Runs the real mode function against faked callees and compares the recorded call strings, so
// both the order of calls and their arguments are checked. The task record in guest memory carries
// the state from one call to the next, which lets a test walk through several steps in sequence.
class HomeReturnTest : public TaskTraceTest {
 protected:
  // Base setup comes first, then the guest memory, then the fakes. The fakes get the addresses of
  // the fixture's members as results, so a test can change a result between two calls without
  // registering the fake again.
  void SetUp() override {
    TaskTraceTest::SetUp();
    // Address and value pairs, some forming chains. The busy test, for instance, goes from
    // FILE_SYSTEM_PTR to FILE_SYSTEM, to its class table at FS_VTABLE, to the entry at 0x38, which
    // is READ_STATUS. The player's entry at 0x54 is the one step 4 calls to place the player.
    const u32 pointers[][2] = {{GAME_STATE_PTR, GAME_STATE}, {PLAY_STATE_PTR, PLAY_STATUS},
                               {SOUND_MANAGER_PTR, SOUND}, {SOUND_OBJECT_PTR, MUSIC},
                               {0x089CC01C, FADE}, {FILE_SYSTEM_PTR, FILE_SYSTEM}, {FILE_SYSTEM, FS_VTABLE},
                               {FS_VTABLE + 0x38, READ_STATUS}, {WORK_AREA_PTR, WORK},
                               {AREA_MANAGER_PTR, AREAS}, {AREAS, STAGE}, {STAGE, STAGE_VT},
                               {STAGE_VT + 36, STAGE_START}, {EVENT_OBJECT_PTR, EVENT},
                               {PLAYER_MANAGER_PTR, PLAYERS}, {PLAYER, PLAYER_VT}, {PLAYER_VT + 0x54, PLAYER_PLACE},
                               {0x09A4F0D0, FILE_STORE}, {OBJECT_MANAGER_PTR, OBJECTS},
                               {TASK_OBJECT_MANAGER_PTR, TASK_OBJECTS}};
    for (const auto& p : pointers) psp_store_u32(p[0], p[1]);
    // Fills the step table the mode indexes with 4 * step; without it the jump would have no valid
    // target.
    for (u32 i = 0; i < 10; ++i) psp_store_u32(0x09C0C010 + 4 * i, STEPS[i]);
    // The current area, 16, differs from the default stage_param of 84, so step 0 takes its
    // different-area branch unless a test makes the two equal.
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x10);
    psp_store_u16(0x09CE4C78, 0xFFFF);  // no variant tracks
    psp_store_u16(0x09CE4F10, 0xFFFF);  // no variant changes
    // The home-area table: stage 3's home is area 30, whose entry point is below.
    psp_store_u32(AREAS + 0x284, 3);
    // Table entries are 8 bytes and begin with a pointer, so the home area takes two reads: the
    // entry for index 3 gives HOME_AREA, and the halfword there gives area 30.
    psp_store_u32(0x09CE470C + 8 * 3, HOME_AREA);
    psp_store_u16(HOME_AREA, 30);
    // Entry points are 16-byte rows indexed by area id: three floats for the position, then the
    // yaw halfword at 12.
    const u32 point = START_PLACEMENTS + 16 * 30;
    psp_store_float(point, 1.5f);
    psp_store_float(point + 4, -2.0f);
    psp_store_float(point + 8, 300.0f);
    psp_store_u16(point + 12, 0x4000);
    // Each row gives the callee, its name in the trace, how many arguments are recorded and, where
    // present, the member that supplies the result.
    trace_calls({
        {eb::stage_param_by_area::address, "stage_param", 1, &stage_param},
        {eb::state_word_168712_set::address, "indicator_on", 3},
        {eb::sound_entry_set_pair_global::address, "music_fade", 3},
        {eb::voice_channels_op_a::address, "voices_a", 3},
        {gt::task_objects_destroy_all::address, "task_objects", 1},
        {eb::area_manager_clear::address, "area_clear", 1},
        {eb::voice_toggle::address, "voice_toggle", 2},
        {eb::area_voice_params_apply::address, "voice_params", 2},
        {eb::area_stage_release::address, "stage_release", 1},
        {eb::resource_record_release::address, "file_release", 2},
        {gs::managed_list_call_a::address, "objects_clear", 1},
        {eb::player_table_get::address, "player", 2, &player},
        {eb::position_add_rotated_offset::address, "rotate", 3},
        {PLAYER_PLACE, "place", 5},
        {READ_STATUS, "read_status", 1, &read_status},
        {eb::overlay_slot_load_start::address, "overlay_start", 3},
        {eb::overlay_slot_load_status::address, "overlay_status", 1, &overlay_status},
        {eb::overlay_slot_load::address, "overlay_load", 3},
        {eb::area_stage_create::address, "stage_create", 1},
        {eb::area_stage_word_444::address, "stage_word", 1, &stage_word},
        {eb::sound_file_voice_call::address, "sound_busy", 1, &sound_busy},
        {eb::state_word_168712_clear::address, "indicator_off", 1},
        {eb::screen_fade_start::address, "fade", 4},
        {eb::players_area_enter::address, "players_enter", 2},
        {eb::players_first_step::address, "players_first", 1},
        {eb::model_halfword348_set::address, "model_area", 2},
        {eb::voice_channels_op_b::address, "voices_b", 3},
        // The area music start (translated) on a request that differs from the playing track.
        {eb::sound_record_flags_clear_30::address, "music_flags", 1},
        {eb::sound_record_halfword8_get::address, "playing", 1},
        {eb::sound_record_halfword12_equals::address, "same_track", 2},
        {eb::sound_record_reset::address, "stream_stop", 2},
        {eb::sound_record_word36_get::address, "reload_mask", 1, &reload_mask},
    });
    // Callees reached on some paths but irrelevant to these tests: they return 0 and leave no
    // trace entry, so the expected traces don't mention them.
    for (const u32 a : std::initializer_list<u32>{eb::play_status_area_release::address, eb::area_call_pair_a::address,
                                                   eb::record_mode46_check::address, eb::sound_slot_track_get::address,
                                                   eb::play_status_area_reset::address, eb::camera_area_reset::address,
                                                   eb::stage_area_setup::address, eb::play_status_area_finish::address,
                                                   STAGE_START})
      fake_fn(a, [] { kit::reg(R_V0) = 0; });
    fake_vec3_bits_nonzero();
    psp_store_u32(MUSIC + 0x14, 1);  // the music choice takes the per-area table
  }
  // Forces the step number and then makes one call; the other task fields keep what earlier calls
  // left in them.
  void step(u32 s) {
    psp_store_u32(TASK + GAME_TASK_STEP, s);
    again();
  }
  // Calls the mode at whatever step the task record holds. The trace is cleared first, so an
  // expectation covers a single call.
  void again() {
    trace.clear();
    reg(R_A0) = TASK;
    run(gt::home_return_mode::address);
  }
  u32 current() { return psp_load_u32(TASK + GAME_TASK_STEP); }

  // Default results. Zero for the three status values means ready, so loading steps advance unless
  // a test sets one.
  u32 stage_param = 84, player = PLAYER, read_status = 0, overlay_status = 0, stage_word = 0x1203, sound_busy = 0,
      reload_mask = 8;
};

// Step 10 is the first value that fails the bound check, so the mode goes straight to its exit
// without reading the table and leaves the step as it was.
TEST_F(HomeReturnTest, StepsBeyondTheTableDoNothing) {
  step(10);
  EXPECT_EQ(trace, Trace{});
  EXPECT_EQ(current(), 10u);
}

TEST_F(HomeReturnTest, BeginWaitsNineCallsAndTheSoundSteps) {
  step(0);
  EXPECT_EQ(trace, (Trace{"stage_param " + n(GAME_STATE), "indicator_on " + n(FILE_SYSTEM) + " 1 0",
                          "task_objects " + n(TASK_OBJECTS), "area_clear " + n(AREAS), "music_fade " + n(SOUND) + " 0 8",
                          "voices_a " + n(SOUND) + " 8 0"}));
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_REQUESTS), 0u);
  EXPECT_EQ(current(), 1u);
  // The counter is compared before its increment counts: calls one to eight see 0 to 7, which are
  // below the wait length of 8, and stay. The ninth sees 8 and advances, having stored 9.
  for (int call = 1; call <= 8; ++call) {
    again();
    EXPECT_EQ(current(), 1u) << call;
  }
  again();
  EXPECT_EQ(current(), 2u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_WAIT_COUNTER), 9u);
  again();
  EXPECT_EQ(trace, Trace{"voice_toggle " + n(SOUND) + " 1"});
  again();
  EXPECT_EQ(trace, Trace{"voice_params " + n(SOUND) + " 0"});
  EXPECT_EQ(current(), 4u);
  // The home area is the current one: no indicator, and the teardown keeps the area's data.
  stage_param = 0x10;
  // A leftover count, to show that step 0 restarts the wait; otherwise a second return home would
  // cut the fade short.
  psp_store_u32(TASK + GAME_TASK_WAIT_COUNTER, 5);
  step(0);
  EXPECT_EQ(trace, (Trace{"stage_param " + n(GAME_STATE), "task_objects " + n(TASK_OBJECTS),
                          "music_fade " + n(SOUND) + " 0 8", "voices_a " + n(SOUND) + " 8 0"}));
  // Bit 8 is the same-area request, set because the stage parameter equals the current area, 16.
  // The area_clear entry is missing from the trace above for the same reason.
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_REQUESTS), 8u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_WAIT_COUNTER), 0u);
}

TEST_F(HomeReturnTest, SwitchToTheHomeAreaFromTheStageTable) {
  // A stale nonzero value, so that the later check for 0 proves the step clears it.
  psp_store_u32(TASK + GAME_TASK_ZONE, 0x08D00000);
  psp_store_u16(0x09CE4848 + 4 * 30, 0x1900);  // the home area's track, not in slot 18
  // Replaces the plain fake with one that changes the vector, as the real callee does through its
  // pointer. It records the player, the yaw and the vector's fourth word, which must be 0, and
  // adds 10 to x: 1.5 becomes 11.5 in the task only if the mode copies the vector back.
  fake_fn(eb::position_add_rotated_offset::address, [this] {
    trace.push_back("rotate " + n(reg(R_A0)) + " " + n(reg(R_A2)) + " " + n(psp_load_u32(reg(R_A1) + 12)));
    psp_store_float(reg(R_A1), psp_load_float(reg(R_A1)) + 10.0f);
  });
  step(4);
  // The yaw 0x4000 prints as 16384. Rotation has to come before placement, because the place call
  // receives a pointer to the task's target fields and not the coordinates themselves.
  EXPECT_EQ(trace, (Trace{"stage_release " + n(AREAS), "file_release " + n(FILE_STORE) + " 0",
                          "objects_clear " + n(OBJECTS), "player " + n(PLAYERS) + " 0",
                          "rotate " + n(PLAYER) + " 16384 0", "place " + n(PLAYER) + " 5 0 " + n(TASK + 0x1C) + " 0"}));
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_AREA_ID), 30u);
  EXPECT_EQ(psp_load_u16(AREAS + 0x288), 30u);
  EXPECT_EQ(psp_load_u16(TASK + GAME_TASK_TARGET_AREA), 30u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_ENTRY_POINT), START_PLACEMENTS + 16 * 30);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_ZONE), 0u);
  EXPECT_EQ(psp_load_float(TASK + GAME_TASK_TARGET_X), 11.5f);  // the offset written back
  EXPECT_EQ(psp_load_float(TASK + GAME_TASK_TARGET_Y), -2.0f);
  EXPECT_EQ(psp_load_float(TASK + GAME_TASK_TARGET_Z), 300.0f);
  EXPECT_EQ(psp_load_u16(TASK + GAME_TASK_TARGET_YAW), 0x4000u);
  EXPECT_EQ(psp_load_u32(MUSIC + 0x24) & 1, 1u);  // the slot check ran for the home area
  EXPECT_EQ(current(), 5u);
}

TEST_F(HomeReturnTest, SwitchByTheStageParameterPlacesWithCommandFour) {
  // Bit 4 selects the variant: the area comes from the stage parameter instead of the home table,
  // and the position is used as stored.
  psp_store_u32(TASK + GAME_TASK_REQUESTS, 4);
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
  stage_param = 127;
  const u32 point = START_PLACEMENTS + 16 * 127;
  psp_store_float(point + 8, 7.0f);
  psp_store_u16(point + 12, 0x1234);
  step(4);
  // No rotate entry, and command 4 instead of 5. The stage parameter is asked for after the
  // releases, while the game state still holds the old area.
  EXPECT_EQ(trace, (Trace{"stage_release " + n(AREAS), "file_release " + n(FILE_STORE) + " 0",
                          "objects_clear " + n(OBJECTS), "stage_param " + n(GAME_STATE), "player " + n(PLAYERS) + " 2",
                          "place " + n(PLAYER) + " 4 0 " + n(TASK + 0x1C) + " 0"}));
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_AREA_ID), 127u);
  EXPECT_EQ(psp_load_float(TASK + GAME_TASK_TARGET_Z), 7.0f);
  EXPECT_EQ(psp_load_u16(TASK + GAME_TASK_TARGET_YAW), 0x1234u);
  EXPECT_EQ(current(), 5u);
}

TEST_F(HomeReturnTest, LoadingStepsWaitAndTakeOneStepPerCall) {
  // 0xFFFF + 0x15A6 is 0x115A5, and its low 16 bits are 0x15A5, or 5541, the id expected in both
  // overlay calls.
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0xFFFF);  // the overlay id wraps in 16 bits
  read_status = 1;
  step(5);
  EXPECT_EQ(trace, Trace{"read_status " + n(FILE_SYSTEM)});
  EXPECT_EQ(current(), 5u);
  read_status = 0;
  again();
  EXPECT_EQ(trace, (Trace{"read_status " + n(FILE_SYSTEM), "overlay_start " + n(WORK) + " 5541 4"}));
  EXPECT_EQ(current(), 6u);
  overlay_status = 1;
  again();
  EXPECT_EQ(trace, Trace{"overlay_status " + n(WORK)});
  EXPECT_EQ(current(), 6u);
  overlay_status = 0;
  // Step 6 must reset this to 0 before step 7 uses it, or the area data load would resume in the
  // middle of its own sequence.
  psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 5);
  again();
  EXPECT_EQ(trace, (Trace{"overlay_status " + n(WORK), "overlay_load " + n(WORK) + " 5541 4",
                          "stage_create " + n(AREAS)}));
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_LOAD_STEP), 0u);
  EXPECT_EQ(current(), 7u);
  // The area data's first step waits for the file system.
  read_status = 1;
  // Entry for the first step of the area data load, which has its own step table. While it reports
  // that it isn't finished, the mode stays at step 7.
  psp_store_u32(0x09C0C088, 0x09a62c60);
  again();
  EXPECT_EQ(trace, Trace{"read_status " + n(FILE_SYSTEM)});
  EXPECT_EQ(current(), 7u);
}

TEST_F(HomeReturnTest, MusicStartThenTheFinishAndTheNextMode) {
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 30);
  step(8);
  EXPECT_EQ(trace, (Trace{"stage_word " + n(AREAS), "music_flags " + n(MUSIC), "playing " + n(MUSIC),
                          "same_track " + n(MUSIC) + " 0", "stream_stop " + n(SOUND) + " 0", "reload_mask " + n(MUSIC)}));
  // The stage word is 0x1203 and its low byte, 3, is stored as the music variant.
  EXPECT_EQ(psp_load_u8(MUSIC + 0x19), 3u);
  EXPECT_EQ(current(), 9u);
  // 0x100 is nonzero but its low byte is 0, so the mode treats the sound data as ready and
  // finishes.
  sound_busy = 0x100;  // only the low byte counts
  psp_store_u32(TASK + GAME_TASK_REQUESTS, 0xC);
  // A marker in the three mode words, to tell whether the mode change writes them.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + GAME_TASK_MODE + 4 * i, 0x55);
  again();
  EXPECT_EQ(trace, (Trace{"sound_busy " + n(SOUND), "indicator_off " + n(FILE_SYSTEM), "fade " + n(FADE) + " 1 0 1",
                          "players_enter " + n(PLAYERS) + " 1", "players_first " + n(PLAYERS), "model_area 0 30",
                          "voices_b " + n(SOUND) + " 1 1"}));
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_REQUESTS), 0u);
  EXPECT_EQ(current(), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_MODE + 4 * i), 0x55u);  // empty record
  // Gives the next-mode record a nonzero third word, so this time the change copies it over the
  // markers. The step went back to 0 with the previous change, which is why step 9 is set again
  // below.
  psp_store_u32(0x09BB7390 + 8, 0x09A616A8);
  sound_busy = 1;
  step(9);
  EXPECT_EQ(trace, Trace{"sound_busy " + n(SOUND)});
  EXPECT_EQ(current(), 9u);
  sound_busy = 0;
  again();
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_MODE + 8), 0x09A616A8u);
  // The marker 0x55 is gone from the first word as well, so the record was copied as a whole and
  // not just its third word.
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_MODE), 0u);
  EXPECT_EQ(current(), 0u);
}

}  // namespace
