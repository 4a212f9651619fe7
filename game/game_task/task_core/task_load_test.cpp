// The loading mode: the dispatch through the step table, each step's requests, waits and next
// step, the network handshake and member wait, and the hand-over to the next mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the task's loading dispatcher on guest memory laid out by the fixture, one step number at a
// time, and compares the calls it makes with an expected list of text lines. Neighbouring routines
// are replaced by fakes that append their name and register arguments to a shared log and, where a
// step depends on the result, return a value the test has set. A test prepares memory and answers,
// calls step() or again(), then checks the log, the task's step word and any stored fields. The
// addresses below give each object its own region, so a logged pointer shows which object was
// passed.
constexpr u32 TASK = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 PLAY_STATUS = 0x08B10000;
constexpr u32 SOUND = 0x08B20000;
constexpr u32 FILE_SYSTEM = 0x08B30000;
constexpr u32 FILE_STORE = 0x08B40000;
constexpr u32 AREAS = 0x08B50000;
constexpr u32 AREA_OBJECT = 0x08B60000;
constexpr u32 MENU = 0x08B70000;
constexpr u32 OBJECTS = 0x08B80000;
constexpr u32 NET_LINK = 0x08B90000;
constexpr u32 SESSION = 0x08BA0000;
constexpr u32 MUSIC = 0x08BB0000;
constexpr u32 WORK = 0x08E00000;
constexpr u32 PLAYERS = 0x08BC0000;
constexpr u32 PLAYER = 0x08C00000;  // player i at + 0x2000 i
constexpr u32 PLAYER_VT = 0x08BD0000;
constexpr u32 PLAYER_PLACE = 0x08BE0000;
constexpr u32 FADE = 0x08BF0000;
constexpr u32 STAGE = 0x08C80000;
constexpr u32 STAGE_VT = 0x08C81000;
constexpr u32 STAGE_AREA_START = 0x08C82000;
// SetUp writes these to the step table, entry i at 4 * i. The last entry is step 17, so 18 is the
// first step number past the table.
constexpr u32 STEPS[18] = {0x09a5f7a8, 0x09a5f838, 0x09a5f89c, 0x09a5f948, 0x09a5f9f0, 0x09a5fad8,
                           0x09a5fb04, 0x09a5fb48, 0x09a5fb7c, 0x09a5fb9c, 0x09a5fd1c, 0x09a5fd70,
                           0x09a5fdd0, 0x09a5febc, 0x09a5ff54, 0x09a5ffb4, 0x09a60004, 0x09a600e8};

// Numbers reach the log in decimal, so an id stored as 0x321 has to be expected as 801.
std::string n(u32 v) { return std::to_string(v); }

// The fixture builds the whole world a step can see before each test: object pointers, step table,
// fakes and default answers. The log, the answers and the guest memory are shared state, and a
// test that calls several steps carries its memory changes from one to the next.
class TaskLoadTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // Each row is the address of a global pointer and the object it shall point to. Code under
    // test finds its objects through these globals, so they must be filled before any step runs.
    const u32 pointers[][2] = {{GAME_STATE_PTR, GAME_STATE}, {PLAY_STATE_PTR, PLAY_STATUS},
                               {SOUND_MANAGER_PTR, SOUND}, {FILE_SYSTEM_PTR, FILE_SYSTEM},
                               {0x09A4F0D0, FILE_STORE}, {AREA_MANAGER_PTR, AREAS},
                               {EVENT_OBJECT_PTR, AREA_OBJECT}, {MENU_CONTEXT_PTR, MENU},
                               {OBJECT_MANAGER_PTR, OBJECTS}, {0x09A1DAEC, NET_LINK}, {0x09A0B544, SESSION},
                               {SOUND_OBJECT_PTR, MUSIC}, {WORK_AREA_PTR, WORK},
                               {PLAYER_MANAGER_PTR, PLAYERS}, {0x089CC01C, FADE}};
    for (const auto& p : pointers) psp_store_u32(p[0], p[1]);
    for (u32 i = 0; i < 18; ++i) psp_store_u32(LOAD_STEP_TABLE + 4 * i, STEPS[i]);
    // The area id for the tests that set no other. It comes back in the log as the 100 of
    // area_apply and model_area, and inside the overlay number 5642.
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 100);
    // One row per simple fake: args says how many of a0 to a3 to log, and answer points to the
    // fixture field returned in v0. A null answer leaves v0 as it was.
    struct Logged {
      u32 address;
      const char* name;
      int args;
      u32* answer;
    } logged[] = {
        {eb::memset::address, "memset", 3, nullptr},
        {eb::voice_layer_setting_call::address, "voice_setting", 3, nullptr},
        {eb::state_word_168712_set::address, "post", 3, nullptr},
        {eb::game_data_table0_record::address, "record", 2, &answer_record},
        {eb::adhoc_link_enter_state4::address, "handshake", 1, nullptr},
        {eb::play_status_load_step::address, "play_status_step", 3, &answer_status_step},
        {eb::play_status_load_finish::address, "play_status_finish", 1, nullptr},
        {eb::file_entry_load::address, "file_load", 4, nullptr},
        {eb::party_code_present::address, "party_code", 2, &answer_party},
        {gs::chance_object_create::address, "chance_object", 0, nullptr},
        {eb::random16_play_status::address, "random", 1, &answer_random},
        {gs::map_data_part_setup::address, "map_part", 3, nullptr},
        {eb::menu_context_task_reset::address, "menu_reset", 1, nullptr},
        {eb::area_object_play_setup::address, "area_object_setup", 1, nullptr},
        {eb::sound_bank_table_set::address, "bank_table", 3, nullptr},
        {eb::music_controller_reset::address, "music_reset", 1, nullptr},
        {eb::obj06c_area_apply::address, "area_apply", 2, nullptr},
        {eb::sound_record_halfword12_equals::address, "track_is", 2, &answer_no_track},
        {eb::sound_record_halfword12_get::address, "track", 1, &answer_track},
        {eb::sound_slot_find_track::address, "find_slot", 2, &answer_slot},
        {eb::music_slots_release::address, "slots_release", 1, nullptr},
        {eb::music_record_variant_track::address, "variant", 2, &answer_variant},
        {eb::sound_file_voice_call::address, "sound_busy", 1, &answer_sound_busy},
        {eb::overlay_slot_load_start::address, "overlay_start", 3, nullptr},
        {eb::overlay_slot_load_status::address, "overlay_status", 1, &answer_overlay},
        {eb::overlay_slot_load::address, "overlay_load", 3, nullptr},
        {eb::area_stage_create::address, "stage_create", 1, nullptr},
        {eb::play_status_area_enter::address, "area_enter", 1, nullptr},
        {eb::object_virtual_call::address, "players_virtual", 1, nullptr},
        {eb::players_first_step::address, "players_first", 1, nullptr},
        {eb::adhoc_link_enter_state3::address, "handshake_end", 0, nullptr},
        {eb::state_word_168712_clear::address, "post_clear", 1, nullptr},
        {eb::screen_fade_start::address, "fade", 4, nullptr},
        {eb::players_virtual68_all::address, "players_68", 1, nullptr},
        {eb::game_state_list912_refresh::address, "list912", 1, nullptr},
    };
    for (const Logged& l : logged) {
      // The row is captured by value because the array is local to SetUp, while the fakes run
      // later. The answer stays a pointer into the fixture, so a test can change the field between
      // two calls and the next call sees the new value.
      fake_fn(l.address, [this, l] {
        std::string s = l.name;
        const int r[] = {R_A0, R_A1, R_A2, R_A3};
        for (int i = 0; i < l.args; ++i) s += " " + n(reg(r[i]));
        log.push_back(s);
        if (l.answer != nullptr) reg(R_V0) = *l.answer;
      });
    }
    // Logs a1 to a3, then t0 and t1. The fifth value lies beyond the four registers the
    // table-driven fakes can log, so this routine needs its own fake; a0 is left out of the log.
    fake_fn(eb::music_parts_play::address, [this] {
      log.push_back("parts " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                    n(reg(R_T1)));
    });
    // Answers 1 for the single entry named in loading_entry and 0 for others. The tests ask about
    // entries 7, 13 to 15 and 42, so a loading_entry of 0 means that nothing is loading.
    fake_fn(eb::resource_record_check::address, [this] {
      log.push_back("check " + n(reg(R_A1)));
      reg(R_V0) = reg(R_A1) == loading_entry ? 1 : 0;
    });
    // The task's own sequences and music routines run for real on these neighbours.
    fake_fn(eb::record_mode46_check::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(eb::music_flag18_set::address, [this] { log.push_back("flag18 " + n(reg(R_A0)) + " " + n(reg(R_A1))); });
    fake_fn(eb::play_status_area_reset::address, [] {});
    fake_fn(eb::camera_area_reset::address, [] {});
    fake_fn(eb::model_halfword348_set::address, [this] { log.push_back("model_area " + n(reg(R_A1))); });
    fake_fn(eb::stage_area_setup::address, [] {});
    fake_fn(STAGE_AREA_START, [] {});
    fake_fn(eb::play_status_area_finish::address, [] {});
    // The stage is reached through a chain: the area manager's first word gives the stage, the
    // stage's first word its table of functions, and offset 36 in that table the fake registered
    // above.
    psp_store_u32(AREAS, STAGE);
    psp_store_u32(STAGE, STAGE_VT);
    psp_store_u32(STAGE_VT + 36, STAGE_AREA_START);
    psp_store_u32(MUSIC + 0x14, 1);          // the choice takes the per-area table
    psp_store_u16(0x09CE4C78, 0xFFFF);       // no variant tracks
    psp_store_u16(0x09BB74B0, 0x1977);       // the actor pick's fallback track
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, 0x08C90000);  // no actors
    // Gives player i's address, or 0 for an index of 6 or more or for a slot a test has emptied.
    // The range test comes first, so present is not read out of bounds.
    fake_fn(eb::player_table_get::address, [this] {
      reg(R_V0) = reg(R_A1) < 6 && present[reg(R_A1)] ? PLAYER + 0x2000 * reg(R_A1) : 0;
    });
    fake_fn(PLAYER_PLACE, [this] {
      log.push_back("place " + n(reg(R_A0)) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " +
                    n(reg(R_T0)));
    });
    // Answers whether any bit is set in three consecutive words. This is the test that decides
    // whether a 12-byte mode record is installed, so the fake must really read memory instead of
    // returning a fixed answer; the last test depends on it.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    // The six players share one function table, so the placement fake tells them apart by the
    // address in a0.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(PLAYER + 0x2000 * i, PLAYER_VT);
    psp_store_u32(PLAYER_VT + 84, PLAYER_PLACE);
  }
  // Enters a given step directly, without running those before it. Whatever an earlier step would
  // have left in memory must be set by the test first.
  void step(u32 s) {
    psp_store_u32(TASK + GAME_TASK_STEP, s);
    again();
  }
  // Runs the dispatcher once on the step the task already holds. The log is cleared first, so it
  // describes the latest call alone, and a0 is loaded anew because the previous run may have
  // changed it.
  void again() {
    log.clear();
    reg(R_A0) = TASK;
    run(gt::task_load_step::address);
  }
  u32 current() { return psp_load_u32(TASK + GAME_TASK_STEP); }
  // Switches the byte that makes several steps leave out requests. It stays set in guest memory
  // until a test switches it back.
  void fixed(bool on) { psp_store_u8(GAME_STATE + 1152, on ? 1 : 0); }
  void network(bool on) { psp_store_u32(WORK + 0xF7A57C, on ? 1 : 0); }

  std::vector<std::string> log;
  // Default answers. Values such as 0x100 or 0x101 are assigned in the tests to show that a step
  // looks at the low byte of a result and not at the whole register.
  u32 answer_record = 0x08F00000, answer_status_step = 0, answer_party = 0, answer_random = 0;
  // The default slot answer, all bits set, stands for a track that is in no slot.
  u32 answer_no_track = 0, answer_track = 0x1900, answer_slot = 0xFFFFFFFF, answer_variant = 0;
  u32 answer_sound_busy = 0, answer_overlay = 0, loading_entry = 0;
  // Read by the player fake at call time, so emptying a slot takes effect at the next step.
  bool present[6] = {true, true, true, true, true, true};
};

using Log = std::vector<std::string>;

// 18 is the first number past the table, and 0xFFFFFFFF would pass as -1 if the bound were
// compared as signed. Both must leave the step word alone and call nothing.
TEST_F(TaskLoadTest, StepsBeyondTheTableDoNothing) {
  for (u32 s : {18u, 0xFFFFFFFFu}) {
    step(s);
    EXPECT_EQ(current(), s);
    EXPECT_EQ(log, Log{});
  }
}

TEST_F(TaskLoadTest, StartUpRequests) {
  // This halfword is the record number step 0 looks up; 77 reappears in the record line, and the
  // address returned for it is what gets posted.
  psp_store_u16(0x089ACBFA, 77);
  psp_store_u32(TASK + GAME_TASK_WAIT_LENGTH, 5);
  // Both wait words start nonzero so that the checks for 0 prove that step 0 clears them.
  psp_store_u32(TASK + GAME_TASK_WAIT_COUNTER, 6);
  step(0);
  EXPECT_EQ(log, (Log{"memset " + n(PLAY_STATUS + 1668) + " 0 136", "voice_setting " + n(SOUND) + " 1 0",
                      "record " + n(GAME_STATE) + " 77", "post " + n(FILE_SYSTEM) + " 2 " + n(answer_record)}));
  EXPECT_EQ(current(), 1u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_WAIT_LENGTH), 0u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_WAIT_COUNTER), 0u);
  // With the byte set the record lookup falls away and an address inside the game state is posted
  // instead, which leaves three calls instead of four.
  fixed(true);
  step(0);
  EXPECT_EQ(log.at(2), "post " + n(FILE_SYSTEM) + " 2 " + n(GAME_STATE + 1064));
  EXPECT_EQ(log.size(), 3u);
}

// Steps 1 and 2. In single play step 1 passes on at once; with the network on it holds until the
// link's byte at 7 is nonzero, then starts the handshake and notes that in byte 373, which step 15
// later tests.
TEST_F(TaskLoadTest, HandshakeAndPlayStatus) {
  psp_store_u8(NET_LINK + 7, 0);
  step(1);
  EXPECT_EQ(current(), 2u);  // single play
  EXPECT_EQ(log, Log{});
  network(true);
  step(1);
  EXPECT_EQ(current(), 1u);
  psp_store_u8(NET_LINK + 7, 1);
  again();
  EXPECT_EQ(log, Log{"handshake 60"});
  EXPECT_EQ(psp_load_u8(NET_LINK + 373), 1u);
  EXPECT_EQ(current(), 2u);

  // The halfword 0x321 is handed on as 801. The byte 0x9C has its top bit set, so the later check
  // for 0x9C in a full word also shows that it is not sign-extended.
  psp_store_u16(GAME_STATE + 0x6AF12, 0x321);
  psp_store_u8(GAME_STATE + 0x6AF10, 0x9C);
  // The low byte of 0x100 is 0, so the step counts as unfinished and is repeated. 0x201 below has
  // a low byte of 1 and ends it.
  answer_status_step = 0x100;
  again();
  EXPECT_EQ(log, Log{"play_status_step " + n(PLAY_STATUS) + " 801 0"});
  EXPECT_EQ(current(), 2u);
  answer_status_step = 0x201;
  again();
  EXPECT_EQ(log.at(1), "play_status_finish " + n(PLAY_STATUS));
  // On completion step 2 leaves two values in the area manager: the byte from the game state and
  // the current area id. The halfword at 648 is the index step 12 uses to find the entry point.
  EXPECT_EQ(psp_load_u32(AREAS + 644), 0x9Cu);
  EXPECT_EQ(psp_load_u16(AREAS + 648), 100u);
  EXPECT_EQ(current(), 3u);
}

// Step 3 requests the same three files in each case, then may create the chance object. A party
// code creates it without drawing a random number, and the fixed byte suppresses both the question
// and the object.
TEST_F(TaskLoadTest, MapFilesAndTheChanceObject) {
  const Log files = {"file_load " + n(FILE_STORE) + " 13 6094 0", "file_load " + n(FILE_STORE) + " 14 6092 0",
                     "file_load " + n(FILE_STORE) + " 15 6093 0"};
  struct Case {
    bool fixed;
    u32 party, random;
    Log tail;
  } cases[] = {
      {false, 1, 0, {"party_code " + n(GAME_STATE) + " 30", "chance_object"}},
      {false, 0, 0x10000 + 129, {"party_code " + n(GAME_STATE) + " 30", "random " + n(PLAY_STATUS), "chance_object"}},
      {false, 0, 130, {"party_code " + n(GAME_STATE) + " 30", "random " + n(PLAY_STATUS)}},
      {false, 0, 99, {"party_code " + n(GAME_STATE) + " 30", "random " + n(PLAY_STATUS)}},
      {true, 1, 0, {}},
  };
  for (const Case& c : cases) {
    fixed(c.fixed);
    answer_party = c.party;
    answer_random = c.random;
    step(3);
    // The file requests come first in each case; only what follows them varies.
    Log expected = files;
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(log, expected) << c.random;
    EXPECT_EQ(current(), 4u);
  }
}

// Step 4 asks about entries 13, 14 and 15 in order and stops at the first that is still loading,
// so with 13 busy the other two are not asked. Map parts are set up in the call that finds all
// three idle.
TEST_F(TaskLoadTest, MapPartsOnceNothingLoads) {
  loading_entry = 13;
  step(4);
  EXPECT_EQ(log, Log{"check 13"});
  EXPECT_EQ(current(), 4u);
  loading_entry = 15;
  again();
  EXPECT_EQ(log, (Log{"check 13", "check 14", "check 15"}));
  loading_entry = 0;
  // File store records are 12 bytes each, with flags in the first halfword and the data address at
  // 4. Bit 0x2 is what makes the address count: flags 0x2 and 0x3 hand it on, 0x1 gives 0.
  psp_store_u16(FILE_STORE + 12 * 13, 0x2);
  psp_store_u32(FILE_STORE + 12 * 13 + 4, 0x08D00000);
  psp_store_u16(FILE_STORE + 12 * 14, 0x1);  // still flagged loading, not loaded: 0
  psp_store_u32(FILE_STORE + 12 * 14 + 4, 0x08D10000);
  psp_store_u16(FILE_STORE + 12 * 15, 0x3);
  psp_store_u32(FILE_STORE + 12 * 15 + 4, 0x08D20000);
  // A leftover value, to prove that step 4 resets the inner step. Step 5 counts with the same word
  // and would otherwise begin in the middle of its sequence.
  psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 4);
  again();
  EXPECT_EQ(log, (Log{"check 13", "check 14", "check 15", "map_part " + n(OBJECTS) + " " + n(0x08D00000) + " 0",
                      "map_part " + n(OBJECTS) + " 0 1", "map_part " + n(OBJECTS) + " " + n(0x08D20000) + " 2"}));
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_LOAD_STEP), 0u);
  EXPECT_EQ(current(), 5u);
}

TEST_F(TaskLoadTest, SubSequencesWaitUntilDone) {
  // The play data: its step 1 waits for entry 7; past its last step it is done.
  loading_entry = 7;
  // Entry 1 of the inner sequence's own table, needed because the test enters that sequence at
  // step 1.
  psp_store_u32(PLAY_LOAD_STEPS + 4, 0x09a628d8);
  psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 1);
  step(5);
  EXPECT_EQ(current(), 5u);
  EXPECT_EQ(log, Log{"check 7"});
  // 13 lies past the inner sequence's end, so step 5 resets the menu and moves on in the same
  // call.
  psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 13);
  again();
  EXPECT_EQ(log, Log{"menu_reset " + n(MENU)});
  EXPECT_EQ(current(), 6u);
  // The fixed banks wait for the sound manager.
  psp_store_u32(TASK + GAME_TASK_BANK_STEP, 1);
  answer_sound_busy = 1;
  step(7);
  EXPECT_EQ(current(), 7u);
  EXPECT_EQ(log, Log{"sound_busy " + n(SOUND)});
  answer_sound_busy = 0;
  again();
  EXPECT_EQ(log, (Log{"sound_busy " + n(SOUND), "bank_table " + n(SOUND) + " 1 1"}));
  EXPECT_EQ(current(), 8u);
  // The sound list: a negative step waits; in the alternate mode it is not wanted.
  psp_store_u32(TASK + GAME_TASK_BANK_STEP, 0xFFFFFFFF);
  step(8);
  EXPECT_EQ(current(), 8u);
  fixed(true);  // the same byte: no sound list
  again();
  EXPECT_EQ(current(), 9u);
  EXPECT_EQ(log, Log{});
  fixed(false);
  // Step 6 posts the game state's own record only with the byte clear. With it set, step 0 has
  // already posted that address, and step 6 goes straight to the area object.
  step(6);
  EXPECT_EQ(log, (Log{"post " + n(FILE_SYSTEM) + " 2 " + n(GAME_STATE + 1064), "area_object_setup " + n(AREA_OBJECT)}));
  EXPECT_EQ(current(), 7u);
  fixed(true);
  step(6);
  EXPECT_EQ(log, Log{"area_object_setup " + n(AREA_OBJECT)});
}

// Step 9 always moves on to step 10 here; what varies is how far it gets towards starting music.
// It stops early if the track is the "none" value 65535 or if the track already has a slot, and
// otherwise releases the slots and starts the parts.
TEST_F(TaskLoadTest, MusicSetUp) {
  psp_store_u16(0x089ACBF8, 55);
  const Log head = {"record " + n(GAME_STATE) + " 55", "post " + n(FILE_SYSTEM) + " 2 " + n(answer_record),
                    "music_reset " + n(MUSIC), "area_apply " + n(AREA_OBJECT) + " 100", "flag18 " + n(MUSIC) + " 0",
                    "track_is " + n(MUSIC) + " 65535"};
  // The low byte is 1, so the track counts as none and the log ends after the common head. With
  // 0x100 the low byte is 0 and the step goes on.
  answer_no_track = 0x101;
  step(9);
  EXPECT_EQ(log, head);
  EXPECT_EQ(current(), 10u);
  answer_no_track = 0x100;
  // Slot 20 is a hit: the track, 0x1900 or 6400, is looked up but nothing is released or started.
  answer_slot = 20;
  step(9);
  Log expected = head;
  expected.insert(expected.end(), {"track " + n(MUSIC), "find_slot " + n(SOUND) + " 6400"});
  EXPECT_EQ(log, expected);
  answer_slot = 0xFFFFFFFF;
  // Only the low halfword of the answer may survive: 0x21901 becomes 0x1901, which is the 6401
  // passed twice to the parts call.
  answer_variant = 0x21901;
  step(9);
  expected.insert(expected.end(), {"slots_release " + n(SOUND), "track " + n(MUSIC), "variant " + n(MUSIC) + " 0",
                                   "variant " + n(MUSIC) + " 1", "parts 18 6400 6401 6401 0"});
  EXPECT_EQ(log, expected);
  EXPECT_EQ(current(), 10u);
  fixed(true);
  step(9);
  EXPECT_EQ(log.front(), "music_reset " + n(MUSIC));
  EXPECT_EQ(log.back(), "parts 18 6400 65535 65535 0");
  // The count runs over the whole test. Two calls came from the previous pass, so the fixed pass
  // added none and filled both variant tracks with 65535.
  EXPECT_EQ(calls(eb::music_record_variant_track::address), 2);
}

// Step 10 waits for the sound manager and starts the overlay; step 11 waits for the overlay, loads
// it and creates the stage.
TEST_F(TaskLoadTest, StageOverlay) {
  // Only the low byte tells busy from idle, so 0x101 waits and 0x100 does not.
  answer_sound_busy = 0x101;
  step(10);
  EXPECT_EQ(current(), 10u);
  EXPECT_EQ(log, Log{"sound_busy " + n(SOUND)});
  answer_sound_busy = 0x100;
  again();
  // The overlay number is 5542 plus the area id: 5542 + 100 = 5642.
  EXPECT_EQ(log.at(1), "overlay_start " + n(WORK) + " 5642 4");
  EXPECT_EQ(current(), 11u);
  // An area id of 0xFFFF acts as -1, which gives 5542 - 1 = 5541 in the load call below. Step 11
  // thus reads the id again and does not keep the number from step 10.
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0xFFFF);
  answer_overlay = 1;
  psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 9);
  again();
  EXPECT_EQ(log, Log{"overlay_status " + n(WORK)});
  EXPECT_EQ(current(), 11u);
  answer_overlay = 0;
  again();
  EXPECT_EQ(log, (Log{"overlay_status " + n(WORK), "overlay_load " + n(WORK) + " 5541 4", "stage_create " + n(AREAS)}));
  // The inner step starts again from 0, because step 12 uses the same word for loading the area
  // data.
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_LOAD_STEP), 0u);
  EXPECT_EQ(current(), 12u);
}

TEST_F(TaskLoadTest, EntryPointAndPlayerPlacement) {
  psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 7);  // the area data is loaded
  // Selects the entry point: records are 16 bytes, so number 7 starts at offset 112, with three
  // floats followed by the yaw halfword at 12. It differs from the area id 100, so the two cannot
  // be mixed up unnoticed.
  psp_store_u16(AREAS + 648, 7);
  const u32 entry = START_PLACEMENTS + 16 * 7;
  psp_store_float(entry, 1.5f);
  psp_store_float(entry + 4, -2.0f);
  psp_store_float(entry + 8, 300.25f);
  psp_store_u16(entry + 12, 0xC000);
  // The local player's number. Players lie 0x2000 apart, so player 2 is the one at PLAYER + 0x4000
  // in the place line.
  psp_store_u8(GAME_STATE + 40, 2);
  step(12);
  EXPECT_EQ(log, (Log{"area_enter " + n(PLAY_STATUS), "place " + n(PLAYER + 0x4000) + " 3 0 " + n(TASK + 0x1C) + " 0",
                      "players_virtual " + n(PLAYERS), "players_first " + n(PLAYERS), "model_area 100"}));
  EXPECT_EQ(psp_load_u16(TASK + GAME_TASK_TARGET_AREA), 100u);
  // Exact comparison is sound because 1.5, -2 and 300.25 have exact float forms and are merely
  // copied.
  EXPECT_EQ(psp_load_float(TASK + GAME_TASK_TARGET_X), 1.5f);
  EXPECT_EQ(psp_load_float(TASK + GAME_TASK_TARGET_Y), -2.0f);
  EXPECT_EQ(psp_load_float(TASK + GAME_TASK_TARGET_Z), 300.25f);
  EXPECT_EQ(psp_load_u16(TASK + GAME_TASK_TARGET_YAW), 0xC000u);
  EXPECT_EQ(current(), 13u);
}

// Step 13 continues into step 14 within one call, so a request and the first check of entry 42
// appear in the same log. Without a scene, or with the fixed byte set, both are passed without a
// call.
TEST_F(TaskLoadTest, SceneTrackFile) {
  // No scene: steps 13 and 14 in one call.
  step(13);
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(current(), 15u);
  psp_store_u32(AREA_OBJECT + 136, 1);
  fixed(true);
  step(13);
  EXPECT_EQ(current(), 15u);
  EXPECT_EQ(log, Log{});
  fixed(false);
  // Without a sub-record the actor pick chooses; entry 42 still loading: step 14 waits.
  loading_entry = 42;
  step(13);
  EXPECT_EQ(log, (Log{"file_load " + n(FILE_STORE) + " 42 6519 0", "check 42"}));
  // With no actors to choose from, the pick falls back to the track that SetUp stored, and leaves
  // it in the music object.
  EXPECT_EQ(psp_load_u16(MUSIC + 40), 0x1977u);
  EXPECT_EQ(current(), 14u);
  loading_entry = 0;
  again();
  EXPECT_EQ(log, Log{"check 42"});
  EXPECT_EQ(current(), 15u);
  psp_store_u32(AREA_OBJECT + 32, 0x08D30000);
  // The selector byte in the sub-record decides the file: 59 gives 6525, while its neighbour 58
  // gives 6519, the same file as without a sub-record.
  for (u32 selector : {59u, 58u}) {
    psp_store_u8(0x08D30000 + 4, selector);
    step(13);
    // Only the first line is compared, since the check of entry 42 follows it in the same call.
    EXPECT_EQ(log.front(), "file_load " + n(FILE_STORE) + " 42 " + (selector == 59 ? "6525" : "6519") + " 0");
  }
}

TEST_F(TaskLoadTest, HandOverAndMemberWait) {
  // In single play step 15 jumps over the member wait to 17, and the unchanged 44 shows that the
  // counter is reset only on the network path.
  psp_store_u32(TASK + GAME_TASK_MEMBER_WAIT, 44);
  step(15);
  EXPECT_EQ(current(), 17u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_MEMBER_WAIT), 44u);
  network(true);
  psp_store_u8(NET_LINK + 373, 1);
  step(15);
  EXPECT_EQ(log, Log{"handshake_end"});
  EXPECT_EQ(psp_load_u8(NET_LINK + 373), 0u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_MEMBER_WAIT), 0u);
  EXPECT_EQ(current(), 16u);

  // Member 1 is the local one. It needs neither a link bit nor a ready flag in the cases below.
  psp_store_u8(GAME_STATE + 40, 1);
  for (u32 i = 0; i < 6; ++i) psp_store_u16(PLAYER + 0x2000 * i + 486, 9);
  psp_store_u16(PLAYER + 0x2000 * 1 + 486, 1);     // the local member
  psp_store_u32(PLAYER + 0x2000 * 3 + 4380, 0x2);  // ready by its flag
  // Step 16 adds 1 to the counter on each call and moves on when all members are ready or the
  // limit is passed. A start of 1799 becomes 1800 and still waits; 1800 becomes 1801 and goes on
  // although member 2 is missing. 0xFFFFFFFF wraps to 0.
  struct Case {
    u32 count, mask, wait;
    bool present2;
    u32 next, wait_after;
  } cases[] = {
      {0, 0, 0, true, 17, 1},
      {4, 0x05, 0, true, 17, 1},      // 0 and 2 by the link, 1 local, 3 by its flag
      {5, 0x05, 0, true, 16, 1},      // member 4 is not ready
      {4, 0x01, 0, false, 16, 1},     // member 2's slot holds no player
      {4, 0x01, 1799, false, 16, 1800},
      {4, 0x01, 1800, false, 17, 1801},
      {4, 0x05, 1800, true, 17, 1801},
      {4, 0x05, 0xFFFFFFFF, true, 17, 0},
  };
  for (const Case& c : cases) {
    psp_store_u8(SESSION + 3005, c.count);
    // Bit i of the mask stands for member i, so 0x05 covers members 0 and 2 and leaves 1 and 3 to
    // their other signs of readiness.
    psp_store_u8(NET_LINK + 370, c.mask);
    psp_store_u32(TASK + GAME_TASK_MEMBER_WAIT, c.wait);
    present[2] = c.present2;
    step(16);
    EXPECT_EQ(current(), c.next) << c.count << " " << c.mask << " " << c.wait;
    EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_MEMBER_WAIT), c.wait_after);
  }
  // A negative counter is below the limit.
  psp_store_u8(SESSION + 3005, 5);
  // The counter is compared as signed: 0x80000000 read as unsigned would be far over the limit and
  // end the wait although member 4 is not ready.
  psp_store_u32(TASK + GAME_TASK_MEMBER_WAIT, 0x80000000);
  step(16);
  EXPECT_EQ(current(), 16u);
}

// Step 17 makes its closing calls, marks the task as loaded and installs the next mode's record.
// The step returns to 0 whether or not a record was installed, so the next mode starts at its
// beginning.
TEST_F(TaskLoadTest, EndOfLoading) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + GAME_TASK_MODE + 4 * i, 0x77);
  step(17);
  EXPECT_EQ(log, (Log{"post_clear " + n(FILE_SYSTEM), "fade " + n(FADE) + " 1 0 1", "players_68 " + n(PLAYERS),
                      "list912 " + n(GAME_STATE)}));
  EXPECT_EQ(psp_load_u8(TASK + GAME_TASK_LOADED), 1u);
  EXPECT_EQ(current(), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_MODE + 4 * i), 0x77u);  // empty record
  // One nonzero word is enough for the record to count. All three words are then copied, so the
  // two zeros replace the 0x77 markers as well.
  psp_store_u32(0x09BB7320 + 8, 0x09A60198);
  step(17);
  const u32 mode[] = {0, 0, 0x09A60198};
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_MODE + 4 * i), mode[i]);
}

}  // namespace
