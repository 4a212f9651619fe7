/*
 * Runs the guest handler scene_phase_area_start one step at a time with fakes in place of the
 * guest functions it calls. Most fakes add a text line to a log, so a test can compare which calls
 * were made, with which registers and in what order. The fixture first points the guest globals at
 * made-up objects. Each test then sets the area, the flags and the fakes' answers, runs a step,
 * and checks the log and the words left in guest memory. Memory and answers last from one run to
 * the next within a test, so later runs build on earlier ones.
 */
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"

namespace lt = game::lobby_task;

namespace {

// Every guest object has an address of its own, so a fake that logs a0 also shows which object the
// handler passed.
constexpr u32 CTL = 0x08A10000, STATE = 0x08A20000, LOBBY = 0x08A30000, AREAS = 0x08A40000, SOUNDS = 0x08A50000,
              PLAYERS = 0x08A60000, FADE = 0x08A70000, CACHE = 0x08A80000, MUSIC = 0x08A90000, PLAYER0 = 0x08AA0000,
              CHARS = 0x08AB0000, CAMERA = 0x08AC0000, MENU = 0x08AD0000, FS = 0x08AE0000, SUBSTATE = 0x08AF0000,
              PROGRESS = 0x08B10000, CONDITIONS = 0x08B20000;

// Gives the signed decimal form that the expected log lines are built from. 0xFFFFFFFF would read
// -1, while the addresses used here lie below 0x80000000 and stay positive.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

}  // namespace

// Holds the fakes, the answers they give and the expected call lists shared by the tests.
class AreaStartTest : public CallLinesTest {
 protected:
  // Answers of the fakes, read when the fake is called and not when it is registered. A test can
  // therefore change one between two runs.
  u32 music_equal = 0, wanted_none = 0, checks_flags = 0, condition = 0, idle = 0;
  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args, const u32* v0 = nullptr) {
    // Keeps the pointer and reads it on each call, so v0 follows the test's field. With no pointer
    // the fake answers 0.
    logged_args(address, what, std::move(args), [this, v0] { reg(R_V0) = v0 ? *v0 : 0; });
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    // The handler finds its objects through these globals, so each must be filled before the first
    // run.
    const struct {
      u32 global, object;
    } globals[] = {{GAME_STATE_PTR, STATE},      {LOBBY_OBJECT_PTR, LOBBY},  {AREA_MANAGER_PTR, AREAS},
                   {SOUND_MANAGER_PTR, SOUNDS},  {PLAYER_MANAGER_PTR, PLAYERS}, {SCREEN_FADE_PTR, FADE},
                   {FILE_CACHE_PTR, CACHE},      {SOUND_OBJECT_PTR, MUSIC},  {LOBBY_CHARACTER_LIST_PTR, CHARS},
                   {CAMERA_PTR, CAMERA},         {MENU_CONTEXT_PTR, MENU},   {FILE_SYSTEM_PTR, FS},
                   {RANK_SKIP_OBJECT_PTR, SUBSTATE}, {GAME_SUB_PROGRESS_PTR, PROGRESS},
                   {ID_CONDITION_OBJECT_PTR, CONDITIONS}};
    for (const auto& g : globals) psp_store_u32(g.global, g.object);
    psp_store_u32(PLAYERS + PLAYER_MANAGER_SLOTS, PLAYER0);
    // Area 20 is the plain case: areas 13, 46, 66 and 139 take paths of their own in the tests
    // below.
    psp_store_u16(STATE + GAME_STATE_AREA_ID, 20);
    // Four constants of three words each. Every word differs, and the first equals the constant's
    // own address, so handler() tells which one was installed: 0x09B033F0 holds 0x09B033F0,
    // 0x09B033F1 and 0x09B033F2.
    for (const u32 c : {0x09B033E0u, 0x09B033F0u, 0x09B03400u, 0x09B03410u}) {
      for (u32 i = 0; i < 3; ++i) psp_store_u32(c + 4 * i, c + i);
    }
    logged(0x0888078c, "ambience", {R_A0, R_A1});
    logged(0x09c1aec0, "area13", {R_A0});
    logged(0x088db990, "players_create", {R_A0});
    logged(0x088db0b0, "players_enter", {R_A0, R_A1});
    logged(0x088db338, "players_step", {R_A0});
    logged(0x09adbb50, "chars", {R_A0, R_A1});
    logged(0x08812b1c, "camera", {R_A0});
    logged(0x08816be4, "menu_player", {R_A0});
    logged(0x08834548, "menu_cursor", {R_A0});
    logged(0x088b97a0, "fs_clear", {R_A0});
    logged(0x09c2a9e8, "checks", {R_A0}, &checks_flags);
    logged(0x09c19580, "condition", {R_A0, R_A1}, &condition);
    // a0 is left out here, so the expected line starts with the value of a1.
    logged(0x088812b4, "sound_record", {R_A1, R_A2, R_A3, R_T0});
    fake_fn(0x0888606c, [this] { reg(R_V0) = 11; });  // the playing id
    // One guest function answers two questions, told apart by a1: compared with 0xFFFF it says
    // whether no music is wanted, with another id whether the two are equal.
    fake_fn(0x0888607c, [this] {                      // sound_record_halfword12_equals
      EXPECT_EQ(reg(R_A0), MUSIC);
      reg(R_V0) = reg(R_A1) == 0xFFFF ? wanted_none : music_equal;
    });
    fake_fn(0x08886064, [this] { reg(R_V0) = 77; });  // the music parameter
    fake_fn(0x08886048, [this] { reg(R_V0) = 12; });  // the wanted id
    logged(0x08882c24, "music_fade", {R_A0, R_A1, R_A2, R_A3});
    logged(0x08882e24, "music_queue", {R_A0, R_A1, R_A2, R_A3});
    logged(0x08886074, "music_playing_set", {R_A0, R_A1});
    logged(0x0884d790, "fade_start", {R_A0, R_A1, R_A2});
    // The result carries the index asked for, so the address 0x08C00000 in the attach line shows
    // that index 0 was looked up.
    fake_fn(0x088dcebc, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      reg(R_V0) = 0x08C00000 + reg(R_A1);
    });
    logged(0x09c9a010, "attach", {R_A0});
    logged(0x09a794c8, "idle", {R_A0}, &idle);
    logged(0x09a79520, "event1", {R_A0});
    logged(0x09a795c8, "event2", {R_A0});
    logged(0x09a796b0, "event3", {R_A0});
    logged(0x09a6ddd0, "lobby_run", {R_A0});
    // Does the real test instead of giving a fixed answer: 1 when at least one of the three words
    // at a0 is non-zero. The constants stored above therefore count as set.
    fake_fn(0x0890c3d8, [this] {
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
  }
  // Sets the step and calls the handler once. The step is written on every run, so a step() of 0
  // after run(0) means the handler did not count on.
  std::vector<std::string> run(u32 step) {
    clear_log();
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    reg(R_A0) = CTL;
    call(lt::scene_phase_area_start::address);
    return lines();
  }
  u32 step() const { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  // Reads just the first word of the installed constant, which is enough to tell the four apart.
  u32 handler() const { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER); }
  // The calls expected at step 0 whatever the area, in order. Area 13 adds one line directly after
  // the ambience.
  std::vector<std::string> setup(u32 area, bool area13) const {
    std::vector<std::string> l = {"ambience " + n(SOUNDS) + " " + n(area)};
    if (area13) l.push_back("area13 " + n(SUBSTATE));
    const std::vector<std::string> rest = {
        "players_create " + n(PLAYERS), "players_enter " + n(PLAYERS) + " 0", "players_step " + n(PLAYERS),
        "chars " + n(CHARS) + " " + n(area), "camera " + n(CAMERA), "menu_player " + n(MENU), "menu_cursor " + n(MENU),
        "fs_clear " + n(FS)};
    l.insert(l.end(), rest.begin(), rest.end());
    return l;
  }
  static std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  // The two calls that close step 0 when it does not hand over. They are last in the log unless an
  // area's idle check or event follows.
  const std::vector<std::string> tail = {"fade_start " + n(FADE) + " 16 0", "attach " + n(0x08C00000)};
};

TEST_F(AreaStartTest, StepZeroBringsTheAreaUpAndCountsOn) {
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_REQUESTS, 0xFFFF);
  psp_store_u32(FADE + 28, 0);
  psp_store_u32(FADE + 48, 2);
  // The entry used is the second in the cache, one entry size in. Its flags of 2 and its non-null
  // buffer together let the buffer reach the player's file field.
  psp_store_u16(CACHE + FILE_CACHE_ENTRY_SIZE + FILE_CACHE_ENTRY_FLAGS, 2);
  psp_store_u32(CACHE + FILE_CACHE_ENTRY_SIZE + FILE_CACHE_ENTRY_BUFFER, 0x08D00000);
  psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE, 5);
  psp_store_u8(LOBBY + LOBBY_CONTEXT_BUSY, 1);
  wanted_none = 0;
  // With a wanted id that differs from the playing one, the music is queued and then noted as
  // playing, between the set-up and the tail.
  EXPECT_EQ(run(0), join(join(setup(20, false), {"music_queue " + n(SOUNDS) + " 0 12 77",
                                                 "music_playing_set " + n(MUSIC) + " 12"}),
                         tail));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u16(AREAS + AREA_MANAGER_AREA_NUMBER), 20u);
  EXPECT_EQ(psp_load_u32(PLAYER0 + PLAYER_CHARACTER_FILE), 0x08D00000u);
  EXPECT_EQ(psp_load_u16(LOBBY + LOBBY_CONTEXT_END_DELAY), 20u);
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u32(FADE + 28), 2u);  // the parked fade resumes
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_REQUESTS), 0u);
}

TEST_F(AreaStartTest, MusicByThePlayingAndWantedIds) {
  music_equal = 1;
  std::vector<std::string> got = run(0);
  // The tail takes the last two lines, so the music call is third from the end. Equal ids give a
  // fade in place of the queue.
  EXPECT_EQ(got[got.size() - 3], "music_fade " + n(SOUNDS) + " 0 16 77");
  wanted_none = 1;
  music_equal = 0;
  got = run(0);
  EXPECT_EQ(got[got.size() - 3], "music_playing_set " + n(MUSIC) + " 12");
  // fs_clear directly before music_playing_set proves that nothing was queued or faded when no
  // music is wanted.
  EXPECT_EQ(got[got.size() - 4], "fs_clear " + n(FS));
}

TEST_F(AreaStartTest, NoExtraFileOrARunningFadeAreLeftAlone) {
  // 5 is a marker that matches no buffer address, so a write to the field would show.
  psp_store_u32(PLAYER0 + PLAYER_CHARACTER_FILE, 5);
  psp_store_u16(CACHE + FILE_CACHE_ENTRY_SIZE + FILE_CACHE_ENTRY_FLAGS, 1);
  psp_store_u32(CACHE + FILE_CACHE_ENTRY_SIZE + FILE_CACHE_ENTRY_BUFFER, 0x08D00000);
  // With 1 in this word the parked value 2 is not taken over, unlike the case where it starts at
  // 0.
  psp_store_u32(FADE + 28, 1);
  psp_store_u32(FADE + 48, 2);
  run(0);
  EXPECT_EQ(psp_load_u32(PLAYER0 + PLAYER_CHARACTER_FILE), 5u);
  EXPECT_EQ(psp_load_u32(FADE + 28), 1u);
  // Now the flags are right but the buffer is null, and the file must still stay 5.
  psp_store_u16(CACHE + FILE_CACHE_ENTRY_SIZE + FILE_CACHE_ENTRY_FLAGS, 2);
  psp_store_u32(CACHE + FILE_CACHE_ENTRY_SIZE + FILE_CACHE_ENTRY_BUFFER, 0);
  run(0);
  EXPECT_EQ(psp_load_u32(PLAYER0 + PLAYER_CHARACTER_FILE), 5u);
}

TEST_F(AreaStartTest, Area13HandsOverByTheRosterMode) {
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 13);
  const struct {
    u32 mode, phase;
  } cases[] = {{3, 0x09B033E0}, {2, 0x09B033F0}};
  for (const auto& c : cases) {
    psp_store_u32(STATE + GAME_STATE_ROSTER_MODE, c.mode);
    // The log ends with the set-up: on a handover neither the music nor the tail is run.
    EXPECT_EQ(run(0), setup(13, true));
    EXPECT_EQ(handler(), c.phase);
    EXPECT_EQ(step(), 0u);
  }
  psp_store_u32(STATE + GAME_STATE_ROSTER_MODE, 1);
  // Clears the constant left by the loop, so a 0 afterwards means mode 1 installed nothing.
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER, 0);
  run(0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(handler(), 0u);
}

TEST_F(AreaStartTest, Area46HandsOverByItsCheckFlags) {
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 46);
  checks_flags = 0x10000;  // low 16 bits 0: on as usual
  std::vector<std::string> got = run(0);
  EXPECT_EQ(step(), 1u);
  checks_flags = 1;
  // Bit 0x02 set: the handover comes straight after the checks, without the condition being asked.
  psp_store_u16(STATE + GAME_STATE_CHECK_MENU_CLOSED, 2);
  EXPECT_EQ(run(0), join(setup(46, false), {"checks " + n(PROGRESS)}));
  EXPECT_EQ(handler(), 0x09B03400u);
  psp_store_u16(STATE + GAME_STATE_CHECK_MENU_CLOSED, 0);
  condition = 1;
  EXPECT_EQ(run(0), join(setup(46, false), {"checks " + n(PROGRESS), "condition " + n(CONDITIONS) + " 95",
                                             "sound_record 9 6457 0 0"}));
  // 0x101 still counts as a yes, so the answer is not compared as a whole word with 1. The 2 below
  // is a no. The sizes tell them apart: three added lines with the sound record, two without.
  condition = 0x101;
  EXPECT_EQ(run(0).size(), setup(46, false).size() + 3);
  condition = 2;
  EXPECT_EQ(run(0).size(), setup(46, false).size() + 2);
  psp_store_u16(STATE + GAME_STATE_CHECK_MENU_CLOSED, 0xFFFD);  // every bit but 0x02: the condition is asked
  condition = 1;
  EXPECT_EQ(run(0).size(), setup(46, false).size() + 3);
  EXPECT_EQ(step(), 0u);
}

TEST_F(AreaStartTest, EventsOfAreas139And66) {
  // The event depends on area, idle answer and mode together. An idle answer of 2 does not count
  // as 1, and area 20 starts nothing even with idle 1 and mode 1.
  const struct {
    u32 area, idle, mode;
    std::string event;
  } cases[] = {{139, 1, 2, "event2"}, {139, 1, 3, ""}, {139, 0, 2, ""}, {66, 1, 3, "event3"},
               {66, 1, 1, "event1"},  {66, 1, 2, ""},  {66, 2, 1, ""},  {20, 1, 1, ""}};
  for (const auto& c : cases) {
    // Packs the case into one number for the failure message: area 139, idle 1, mode 2 gives
    // 13912.
    SCOPED_TRACE(c.area * 100 + c.idle * 10 + c.mode);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, c.area);
    idle = c.idle;
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_PHASE, c.mode);
    const std::vector<std::string> got = run(0);
    if (c.event.empty()) {
      EXPECT_EQ(step(), 1u);
    } else {
      EXPECT_EQ(got.back(), c.event + " " + n(CTL));
      EXPECT_EQ(step(), 0u);  // the starter sets the step (a fake here)
    }
    // The idle check follows the tail, so it is the last line, or the one before the event when an
    // event starts.
    if (c.area == 139 || c.area == 66) { EXPECT_EQ(got[got.size() - (c.event.empty() ? 1 : 2)], "idle " + n(CTL)); }
  }
}

TEST_F(AreaStartTest, StepOneRunsTheLobbyUntilTheFadeEnds) {
  psp_store_u8(LOBBY + LOBBY_CONTEXT_BUSY, 1);
  // None of these fade values ends the step: the lobby runs, and both the step and the busy byte
  // stay.
  for (const u32 f : {1u, 2u, 4u}) {
    psp_store_u32(FADE + 28, f);
    EXPECT_EQ(run(1), std::vector<std::string>{"lobby_run " + n(CTL)});
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY), 1u);
  }
  // 0 and 3 are the values that end it. The lobby still runs once in that call, then the next
  // constant is installed and the busy byte cleared.
  for (const u32 f : {0u, 3u}) {
    psp_store_u32(FADE + 28, f);
    psp_store_u8(LOBBY + LOBBY_CONTEXT_BUSY, 1);
    EXPECT_EQ(run(1), std::vector<std::string>{"lobby_run " + n(CTL)});
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(handler(), 0x09B03410u);
    EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY), 0u);
  }
  // Steps above 1 make no logged call and leave the step as it was, also for 0xFFFFFFFF.
  for (const u32 s : {2u, 5u, 0xFFFFFFFFu}) {
    EXPECT_TRUE(run(s).empty());
    EXPECT_EQ(step(), s);
  }
}
