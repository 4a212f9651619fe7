// The area change mode: the dispatch through its step table, the same-area case, the nine-call
// wait, the switch to the target area, steps 5 to 9 running on in one call, and the next mode.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses of the records the tests lay out. SetUp stores them in the pointer globals, so
// the mode finds each record the way it does in play, by reading the global first.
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
constexpr u32 FILE_STORE = 0x08BA0000;
constexpr u32 OBJECTS = 0x08BB0000;
constexpr u32 TASK_OBJECTS = 0x08BC0000;
// The step labels of area_change_mode in step order. The mode jumps to whatever address the table
// holds, so an entry out of place would run another step's code.
constexpr u32 STEPS[10] = {0x09a60a10, 0x09a60a9c, 0x09a60ac8, 0x09a60ae8, 0x09a60b08,
                           0x09a60b84, 0x09a60bdc, 0x09a60c38, 0x09a60c54, 0x09a60c9c};

std::string n(u32 v) { return std::to_string(v); }

// Runs the real mode against guest memory with its outside calls faked. A logged fake appends its
// name and argument registers to log, so one comparison checks the calls, their order and their
// arguments. The task's own helpers, such as area_leave_teardown and area_data_load_step, are not
// replaced here, which is why calls made inside them show up in the log too.
class AreaChangeTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // Each pair is an address and the word stored there. Some form chains: the file system's first
    // word gives its vtable, and the word at +0x38 there gives READ_STATUS, the target step 5
    // calls. The stage's start routine is reached the same way, through slot 36.
    const u32 pointers[][2] = {{GAME_STATE_PTR, GAME_STATE}, {PLAY_STATE_PTR, PLAY_STATUS},
                               {SOUND_MANAGER_PTR, SOUND}, {SOUND_OBJECT_PTR, MUSIC},
                               {0x089CC01C, FADE}, {FILE_SYSTEM_PTR, FILE_SYSTEM}, {FILE_SYSTEM, FS_VTABLE},
                               {FS_VTABLE + 0x38, READ_STATUS}, {WORK_AREA_PTR, WORK},
                               {AREA_MANAGER_PTR, AREAS}, {AREAS, STAGE}, {STAGE, STAGE_VT},
                               {STAGE_VT + 36, STAGE_START}, {EVENT_OBJECT_PTR, EVENT},
                               {PLAYER_MANAGER_PTR, PLAYERS}, {0x09A4F0D0, FILE_STORE},
                               {OBJECT_MANAGER_PTR, OBJECTS}, {TASK_OBJECT_MANAGER_PTR, TASK_OBJECTS}};
    for (const auto& p : pointers) psp_store_u32(p[0], p[1]);
    // The mode reads its jump target at four times the step number from the table's start, so step
    // 5 is the word at +20.
    for (u32 i = 0; i < 10; ++i) psp_store_u32(0x09C0BFC8 + 4 * i, STEPS[i]);
    // Areas 0x10 and 100 differ, so step 0 takes the real area change unless a test makes them
    // equal.
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x10);
    psp_store_u16(TASK + GAME_TASK_TARGET_AREA, 100);
    psp_store_u16(0x09CE4C78, 0xFFFF);  // no variant tracks
    // One logged fake: args is how many registers from a0 on go into the log, at most the four
    // listed below, and answer is where v0 comes from.
    struct Logged {
      u32 address;
      const char* name;
      int args;
      u32* answer;
    } logged[] = {
        {eb::state_word_168712_set::address, "indicator_on", 3, nullptr},
        {eb::sound_entry_set_pair_global::address, "music_fade", 3, nullptr},
        {eb::voice_channels_op_a::address, "voices_a", 3, nullptr},
        {gt::task_objects_destroy_all::address, "task_objects", 1, nullptr},
        {eb::area_manager_clear::address, "area_clear", 1, nullptr},
        {eb::voice_toggle::address, "voice_toggle", 2, nullptr},
        {eb::area_voice_params_apply::address, "voice_params", 2, nullptr},
        {eb::area_stage_release::address, "stage_release", 1, nullptr},
        {eb::resource_record_release::address, "file_release", 2, nullptr},
        {gs::managed_list_call_a::address, "objects_clear", 1, nullptr},
        {READ_STATUS, "read_status", 1, &read_status},
        {eb::overlay_slot_load_start::address, "overlay_start", 3, nullptr},
        {eb::overlay_slot_load_status::address, "overlay_status", 1, &overlay_status},
        {eb::overlay_slot_load::address, "overlay_load", 3, nullptr},
        {eb::area_stage_create::address, "stage_create", 1, nullptr},
        {eb::obj06c_area_apply::address, "area_apply", 2, nullptr},
        {eb::area_stage_word_444::address, "stage_word", 1, &stage_word},
        {eb::music_flag18_set::address, "flag18", 2, nullptr},
        // The area music start (translated) on a request that differs from the playing track.
        {eb::sound_record_flags_clear_30::address, "music_flags", 1, nullptr},
        {eb::sound_record_halfword8_get::address, "playing", 1, nullptr},
        {eb::sound_record_halfword12_equals::address, "same_track", 2, &same_track},
        {eb::sound_record_reset::address, "stream_stop", 2, nullptr},
        {eb::sound_record_word36_get::address, "reload_mask", 1, &reload_mask},
        {eb::sound_file_voice_call::address, "sound_busy", 1, &sound_busy},
        {eb::state_word_168712_clear::address, "indicator_off", 1, nullptr},
        {eb::screen_fade_start::address, "fade", 4, nullptr},
        {eb::players_area_enter::address, "players_enter", 2, nullptr},
        {eb::players_first_step::address, "players_first", 1, nullptr},
        {eb::model_halfword348_set::address, "model_area", 2, nullptr},
        {eb::voice_channels_op_b::address, "voices_b", 3, nullptr},
    };
    for (const Logged& l : logged) {
      // The entry is captured by value because the array is local to SetUp, while the fakes run
      // later from the test bodies. Its answer pointer stays valid, as it points at a member of
      // the fixture.
      fake_fn(l.address, [this, l] {
        std::string s = l.name;
        const int r[] = {R_A0, R_A1, R_A2, R_A3};
        for (int i = 0; i < l.args; ++i) s += " " + n(reg(r[i]));
        log.push_back(s);
        // The answer is read at the time of the call, so a test can change a member such as
        // sound_busy between two runs. Without an answer, v0 keeps what it held before.
        if (l.answer != nullptr) reg(R_V0) = *l.answer;
      });
    }
    // These calls answer zero and leave no log entry, so the expected logs below do not list them.
    for (const u32 a : std::initializer_list<u32>{eb::play_status_area_release::address, eb::area_call_pair_a::address, eb::record_mode46_check::address,
                  eb::sound_slot_track_get::address, eb::play_status_area_reset::address,
                  eb::camera_area_reset::address, eb::stage_area_setup::address, STAGE_START,
                  eb::play_status_area_finish::address})
      fake_fn(a, [] { kit::reg(R_V0) = 0; });
    // Tests the raw bits of three words, not float values: a vector holding only -0.0 (0x80000000)
    // counts as nonzero, and only three clear words give 0.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    psp_store_u32(MUSIC + 0x14, 1);  // the music choice takes the per-area table
  }
  // Forces the step number and runs the mode once. The task's other fields keep what earlier calls
  // left in them.
  void step(u32 s) {
    psp_store_u32(TASK + GAME_TASK_STEP, s);
    again();
  }
  // Calls the mode from the step the last call stopped at. Clearing the log first makes each
  // expectation cover this call alone.
  void again() {
    log.clear();
    reg(R_A0) = TASK;
    run(gt::area_change_mode::address);
  }
  u32 current() { return psp_load_u32(TASK + GAME_TASK_STEP); }

  std::vector<std::string> log;
  // By default nothing is busy, so every wait on these answers ends at once. A zero same_track
  // makes the music start treat the request as a new track.
  u32 read_status = 0, overlay_status = 0, stage_word = 0x1203, sound_busy = 0, same_track = 0, reload_mask = 8;
};

using Log = std::vector<std::string>;

// Ten is the first number past the table. The mode compares it before reading an entry and leaves
// through its tail, with the step unchanged.
TEST_F(AreaChangeTest, StepsBeyondTheTableDoNothing) {
  step(10);
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(current(), 10u);
}

TEST_F(AreaChangeTest, BeginAndWait) {
  step(0);
  EXPECT_EQ(log, (Log{"indicator_on " + n(FILE_SYSTEM) + " 1 0", "music_fade " + n(SOUND) + " 0 8",
                      "voices_a " + n(SOUND) + " 8 0", "task_objects " + n(TASK_OBJECTS), "area_clear " + n(AREAS)}));
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_REQUESTS), 0u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_WAIT_LENGTH), 8u);
  EXPECT_EQ(current(), 1u);
  // The wait compares the old counter: calls one to eight see 0 to 7, all below 8, and stay. The
  // ninth sees 8 and advances, having already stored 9.
  for (int call = 1; call <= 8; ++call) {
    again();
    EXPECT_EQ(current(), 1u) << call;
  }
  again();
  EXPECT_EQ(current(), 2u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_WAIT_COUNTER), 9u);
  // The same area: no indicator, and the teardown keeps the area manager's data.
  psp_store_u16(TASK + GAME_TASK_TARGET_AREA, 0x10);
  // A leftover count shows that step 0 resets the counter; otherwise a second area change would
  // cut its wait short.
  psp_store_u32(TASK + GAME_TASK_WAIT_COUNTER, 5);
  step(0);
  EXPECT_EQ(log, (Log{"music_fade " + n(SOUND) + " 0 8", "voices_a " + n(SOUND) + " 8 0",
                      "task_objects " + n(TASK_OBJECTS)}));
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_REQUESTS), 8u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_WAIT_COUNTER), 0u);
}

TEST_F(AreaChangeTest, SoundStepsAndTheSwitch) {
  step(2);
  EXPECT_EQ(log, Log{"voice_toggle " + n(SOUND) + " 1"});
  EXPECT_EQ(current(), 3u);
  again();
  EXPECT_EQ(log, Log{"voice_params " + n(SOUND) + " 0"});
  EXPECT_EQ(current(), 4u);
  // A nonzero zone is needed for the check below to show that step 4 clears it.
  psp_store_u32(TASK + GAME_TASK_ZONE, 0x08D00000);
  psp_store_u16(0x09CE4848 + 4 * 100, 0x1900);  // the target's track, not in slot 18
  again();
  EXPECT_EQ(log, (Log{"stage_release " + n(AREAS), "file_release " + n(FILE_STORE) + " 0",
                      "objects_clear " + n(OBJECTS)}));
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_AREA_ID), 100u);
  EXPECT_EQ(psp_load_u16(AREAS + 0x288), 100u);
  // The entry point is an address inside the task, not a copy of the coordinates, so it follows
  // later writes to the target fields.
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_ENTRY_POINT), TASK + 0x20);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_ZONE), 0u);
  EXPECT_EQ(psp_load_u32(MUSIC + 0x24) & 1, 1u);  // the slot check ran for the target area
  EXPECT_EQ(current(), 5u);
}

TEST_F(AreaChangeTest, LoadingStepsRunOnInOneCall) {
  // Shows the wrap of the overlay id: 0xFFFF + 0x15A6 is 0x115A5, cut to 16 bits as 0x15A5, the
  // 5541 in the logs.
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0xFFFF);
  read_status = 1;
  step(5);
  EXPECT_EQ(log, Log{"read_status " + n(FILE_SYSTEM)});
  EXPECT_EQ(current(), 5u);
  read_status = 0;
  overlay_status = 1;
  // Step 5 completes and runs on into step 6, which stops on the overlay's status. The next call
  // starts at step 6, so the read is not started twice.
  again();
  EXPECT_EQ(log, (Log{"read_status " + n(FILE_SYSTEM), "overlay_start " + n(WORK) + " 5541 4",
                      "overlay_status " + n(WORK)}));
  EXPECT_EQ(current(), 6u);
  // The overlay is in; the area data's first step waits for the file system.
  overlay_status = 0;
  // This one answer serves both step 5 and the area data's step 0, which ask the file system
  // through the same vtable slot. Step 5 is already past, so only the area data waits on it.
  read_status = 1;
  // Left nonzero to show that step 6 restarts the area data sequence before step 7 enters it.
  psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 5);
  psp_store_u32(0x09C0C088, 0x09a62c60);  // the area data's step 0
  again();
  EXPECT_EQ(log, (Log{"overlay_status " + n(WORK), "overlay_load " + n(WORK) + " 5541 4", "stage_create " + n(AREAS),
                      "read_status " + n(FILE_SYSTEM)}));
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_LOAD_STEP), 0u);
  EXPECT_EQ(current(), 7u);
  // The area data done: the music, then the finish once the sound data is ready.
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 100);
  // Seven is the sequence's finished value, so area_data_load_step returns 1 without any calls and
  // the mode runs on through steps 7 and 8 to step 9.
  psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 7);
  sound_busy = 1;
  again();
  EXPECT_EQ(log, (Log{"area_apply " + n(EVENT) + " 100", "stage_word " + n(AREAS), "flag18 " + n(MUSIC) + " 0",
                      "music_flags " + n(MUSIC), "playing " + n(MUSIC), "same_track " + n(MUSIC) + " 0",
                      "stream_stop " + n(SOUND) + " 0", "reload_mask " + n(MUSIC), "sound_busy " + n(SOUND)}));
  // Only the low byte of the stage's word is kept: 0x1203 gives 3.
  EXPECT_EQ(psp_load_u8(MUSIC + 0x19), 3u);
  EXPECT_EQ(current(), 9u);
  sound_busy = 0;
  // Marks the three mode words, so that the checks can tell a copied record from an untouched one.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + GAME_TASK_MODE + 4 * i, 0x55);
  again();
  EXPECT_EQ(log, (Log{"sound_busy " + n(SOUND), "indicator_off " + n(FILE_SYSTEM), "fade " + n(FADE) + " 1 0 1",
                      "players_enter " + n(PLAYERS) + " 1", "players_first " + n(PLAYERS), "model_area 0 100",
                      "voices_b " + n(SOUND) + " 1 1"}));
  EXPECT_EQ(current(), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_MODE + 4 * i), 0x55u);  // empty record
  // With the record's third word set, the whole record is copied: the first mode word turns from
  // 0x55 to 0. Step 9 has to be forced again because the mode change put the step back to 0.
  psp_store_u32(0x09BB7380 + 8, 0x09A61180);
  step(9);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_MODE + 8), 0x09A61180u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_MODE), 0u);
}

}  // namespace
