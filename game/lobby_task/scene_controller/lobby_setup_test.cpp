/*
 * Drives the lobby set-up phase call by call and checks which functions it calls, in what order,
 * and what it leaves in guest memory. The fixture points the global object pointers at fixed
 * addresses and fakes the called functions, with members such as check and load_a as their
 * answers. run() writes a step into the controller, calls the phase once and returns the log of
 * that call; step() then tells where the phase stopped. Guest memory carries over between the runs
 * of a test, so later expectations build on earlier ones.
 */
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game/eboot/sound_driver/lobby_session.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/eboot/net_session.h"

namespace lt = game::lobby_task;

namespace {

// Each object has its own address, so a logged pointer tells which one was passed. FS_BUSY is the
// address of a faked function, reached through FS_VTABLE.
constexpr u32 CTL = 0x08A10000, STATE = 0x08A20000, MEM = 0x08B00000, OBJECTS = 0x08A40000, AREAS = 0x08A50000,
              PLAYERS = 0x08A60000, CONDITIONS = 0x08A70000, SUBSTATE = 0x08A80000, QUEUE = 0x08A90000,
              FADE = 0x08AA0000, FS = 0x08AB0000, FS_VTABLE = 0x08AB1000, FS_BUSY = 0x08AB2000, LINK = 0x08AC0000,
              WORK = 0x08C00000, CACHE = 0x08AE0000, CHARS = 0x08AF0000, STORE = 0x08B10000, LOBBY = 0x08B20000,
              SOUNDS = 0x08B30000, PLAY = 0x08B40000;

std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

}  // namespace

class LobbySetupTest : public CallLinesTest {
 protected:
  // The defaults let the loading steps go on: 0 from the checks and busy tests, 1 from the load
  // steps.
  u32 idle = 1, flag50 = 0, flag205 = 0, check = 0, load_a = 1, load_b = 1, fs_busy = 0, store_step = 1,
      file80 = 1, msg_file = 1, sound_busy = 0;
  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args, const u32* v0 = nullptr) {
    // The answer is read through the pointer at the time of the call, so a test can change the
    // member between runs. Without a pointer v0 becomes 0.
    logged_args(address, what, std::move(args), [this, v0] { reg(R_V0) = v0 ? *v0 : 0; });
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    const struct {
      u32 g, o;
    } globals[] = {{GAME_STATE_PTR, STATE},   {MEMORY_OBJECT_PTR, MEM},     {OBJECT_MANAGER_PTR, OBJECTS},
                   {AREA_MANAGER_PTR, AREAS}, {PLAYER_MANAGER_PTR, PLAYERS}, {ID_CONDITION_OBJECT_PTR, CONDITIONS},
                   {RANK_SKIP_OBJECT_PTR, SUBSTATE}, {CHAR_QUEUE_PTR, QUEUE}, {SCREEN_FADE_PTR, FADE},
                   {FILE_SYSTEM_PTR, FS},     {LOBBY_SESSION_PTR, LINK},    {WORK_AREA_PTR, WORK},
                   {FILE_CACHE_PTR, CACHE},   {LOBBY_CHARACTER_LIST_PTR, CHARS}, {LOBBY_LIST_WINDOW_PTR, STORE},
                   {LOBBY_OBJECT_PTR, LOBBY}, {SOUND_MANAGER_PTR, SOUNDS},  {PLAY_STATE_PTR, PLAY}};
    for (const auto& g : globals) psp_store_u32(g.g, g.o);
    // The phase finds the busy function through the object's first word, so both the table pointer
    // and the slot have to be filled.
    psp_store_u32(FS, FS_VTABLE);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_IS_BUSY, FS_BUSY);
    // 0xFF is the byte for no pending code; the test of the other branch overwrites it.
    psp_store_u8(STATE + GAME_STATE_PENDING_EVENT, 0xFF);
    // These are the words of the next phase constant. The first, 0x700, is later expected as the
    // controller's handler.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(0x09B033A0 + 4 * i, 0x700 + i);
    logged(0x0885100c, "scene_reset", {});
    logged(0x088664f8, "slots_reset", {});
    logged(0x09c2bf00, "objects_release", {});
    logged(0x08866aac, "area_a", {R_A1, R_A2});
    logged(0x0886678c, "layout_a", {R_A1});
    logged(0x08866c04, "area_b", {R_A1, R_A2});
    logged(0x0886691c, "layout_b", {R_A1});
    logged(0x088c7064, "areas_reset", {});
    logged(0x088dafc8, "players_reset", {});
    logged(0x09c19340, "id_1208", {R_A0});
    logged_line(0x0884fb38, "flag", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {  // progress_flag_test
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = reg(R_A1) == 50 ? flag50 : flag205;
    });
    logged(0x0884fafc, "flag_clear", {R_A1});
    logged(0x09c1e820, "refresh_one", {R_A0});
    logged(0x09c1e7a0, "refresh_five", {R_A0});
    logged(0x09a794c8, "idle", {R_A0}, &idle);
    logged(0x09a7c898, "queue_clear", {R_A0});
    logged(0x088b96d8, "fs_state", {R_A1, R_A2});
    logged(0x08899954, "member_setup", {R_A1, R_A2, R_A3});
    logged(0x0889942c, "state_copy", {R_A1});
    logged(0x08899bb0, "async", {R_A0});
    logged(0x088ddbd8, "file_load", {R_A1, R_A2, R_A3});
    logged(0x088ddf10, "check", {R_A1}, &check);
    logged(0x088dbee0, "load_a", {}, &load_a);
    logged(0x088dc16c, "load_b", {}, &load_b);
    logged(0x09adb4b0, "char_files", {R_A0, R_A1});
    logged(0x09c34018, "models", {R_A1, R_A2});
    logged(FS_BUSY, "fs_busy", {}, &fs_busy);
    logged(0x088effd8, "store_clear", {});
    logged(0x088fc4f4, "store_load", {}, &store_step);
    logged(0x09a7b5a0, "file80", {}, &file80);
    logged(0x09a7b3e0, "msg_file", {}, &msg_file);
    logged(0x088854c4, "bank_op", {R_A1, R_A2});
    logged(0x088808dc, "layer", {R_A1, R_A2, R_A3, R_T0});
    logged(0x08881970, "sound_busy", {}, &sound_busy);
    logged(0x088698b8, "world_reset", {R_A0});
    // Answers 1 when at least one of the three words at a0 is nonzero. It writes no log line, so
    // it does not appear in the expected lists.
    fake_fn(0x0890c3d8, [this] {
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
  }
  // Clears the log first, so the result covers this one call, even if the phase goes through
  // several steps in it.
  std::vector<std::string> run(u32 step) {
    clear_log();
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    reg(R_A0) = CTL;
    call(lt::scene_phase_lobby_setup::address);
    return lines();
  }
  u32 step() const { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  using Lines = std::vector<std::string>;
  // Builds the calls that open step 10 in both branches, in order. With region a kept, its
  // allocation and layout drop out, while region b is set up either way.
  Lines resets(bool keep_a) const {
    Lines l = {"scene_reset", "slots_reset", "objects_release"};
    if (!keep_a) {
      l.push_back("area_a " + n(0xA6000) + " " + n(0x6A000));
      l.push_back("layout_a " + n(0x09B031E0));
    }
    const Lines rest = {"area_b 0 0", "layout_b " + n(0x09B031E0), "areas_reset", "players_reset"};
    l.insert(l.end(), rest.begin(), rest.end());
    return l;
  }
  static Lines join(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

// With no pending code, the idle answer picks the area and the record with its arrival data. Both
// flags are set in the first run, so each refresh and its clearing appear; in the second run they
// are 0 and only the flag tests remain.
TEST_F(LobbySetupTest, NoPendingCodeOpensInTheDefaultArea) {
  psp_store_u32(0x09CE14C0, 0x11);
  psp_store_u32(0x09CE14C4, 0x22);
  psp_store_u32(0x09CE14C8, 0x33);
  psp_store_u16(0x09CE14CC, 0x44);
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_DEST_EXTRA, 0xAAAA5555);
  flag50 = 1;
  flag205 = 1;
  // The fade's state is at +28; the 3 has to turn up in the parked state at +48 and leave 0
  // behind.
  psp_store_u32(FADE + 28, 3);
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 5);  // the area and zone set left from before
  psp_store_u32(AREAS + AREA_MANAGER_ZONE_SET, 0x7777);
  EXPECT_EQ(run(0), join(resets(false), {"id_1208 " + n(CONDITIONS), "flag 50", "refresh_one " + n(SUBSTATE),
                                          "flag_clear 50", "flag 205", "refresh_five " + n(SUBSTATE),
                                          "flag_clear 205", "idle " + n(CTL), "fs_state 0 0"}));
  EXPECT_EQ(step(), 13u);
  EXPECT_EQ(psp_load_u16(CTL + SCENE_REQUEST_CONTROLLER_DEST_AREA), 66u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_DEST_POSITION + 8), 0x33u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_DEST_EXTRA), 0xAAAA0044u);  // only the halfword
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_AREA_ID), 66u);
  EXPECT_EQ(psp_load_u16(AREAS + AREA_MANAGER_AREA_NUMBER), 66u);
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_AREA_NUMBER), 0u);
  EXPECT_EQ(psp_load_u32(AREAS + AREA_MANAGER_ZONE_SET), 0u);
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_FLAGS) & 1, 1u);
  EXPECT_EQ(psp_load_u32(FADE + 48), 3u);
  EXPECT_EQ(psp_load_u32(FADE + 28), 0u);
  idle = 0x100;  // only the low byte counts
  flag50 = 0;
  flag205 = 0;
  psp_store_u8(MEM + MODEL_MEMORY_KEEP_REGION_A, 1);
  EXPECT_EQ(run(0), join(resets(true), {"id_1208 " + n(CONDITIONS), "flag 50", "flag 205", "idle " + n(CTL),
                                         "fs_state 0 0"}));
  EXPECT_EQ(psp_load_u16(CTL + SCENE_REQUEST_CONTROLLER_DEST_AREA), 139u);
  // The event area's arrival from its own record.
  psp_store_u32(0x09CE1950, 0x55);
  psp_store_u32(0x09CE1958, 0x66);
  psp_store_u16(0x09CE195C, 0x77);
  run(0);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_DEST_POSITION), 0x55u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_DEST_POSITION + 8), 0x66u);
  EXPECT_EQ(psp_load_u16(CTL + SCENE_REQUEST_CONTROLLER_DEST_EXTRA), 0x77u);
}

TEST_F(LobbySetupTest, PendingCodeTakesItsTableEntry) {
  psp_store_u8(STATE + GAME_STATE_PENDING_EVENT, 4);
  const u32 entry = 0x09B040A8 + 20 * 4;
  psp_store_u16(entry, 77);
  // The words at +4, +8 and +12 are the position and the one at +16 is the extra, so the
  // controller should end up with 0x900 first and 0x903 last.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(entry + 4 + 4 * i, 0x900 + i);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x1FF);
  psp_store_u8(STATE + GAME_STATE_CONTROLLER_MODE_NET, 1);
  for (u32 k = 1; k <= 5; ++k) psp_store_u8(STATE + GAME_STATE_PLAYER_RECORDS + 140 * k, 9);
  EXPECT_EQ(run(10), join(resets(false), {"queue_clear " + n(QUEUE), "fs_state 0 0"}));
  EXPECT_EQ(psp_load_u16(CTL + SCENE_REQUEST_CONTROLLER_DEST_AREA), 77u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_DEST_POSITION), 0x900u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_DEST_EXTRA), 0x903u);
  // 0x1FF without bits 0x4 and 0x100 is 0x0FB.
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_FLAGS), 0x0FBu);
  for (u32 k = 1; k <= 5; ++k) EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_PLAYER_RECORDS + 140 * k), 0u);
  // In network play the records stay, and the member goes to the network layer.
  psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
  psp_store_u8(STATE + GAME_STATE_PENDING_EVENT, 0x80);  // -128 is a code too
  for (u32 k = 1; k <= 5; ++k) psp_store_u8(STATE + GAME_STATE_PLAYER_RECORDS + 140 * k, 9);
  // No queue_clear is expected, as that clearing is limited to play without the network. The phase
  // stops at 11 to wait for the link.
  EXPECT_EQ(run(0), join(resets(false), {"fs_state 0 0", "member_setup " + n(STATE + 1184) + " " + n(STATE + 64) + " 124",
                                          "state_copy " + n(CTL + 80)}));
  EXPECT_EQ(step(), 11u);
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_PLAYER_RECORDS + 140), 9u);
}

// Step 11 waits on bit 0x08 and step 12 on bit 0x20 of the same word, so 0x21 lets step 11 start
// the async call and then holds step 12.
TEST_F(LobbySetupTest, NetworkStepsWaitForTheLink) {
  psp_store_u32(LINK + NET_SESSION_REQUESTS, 0x08);
  EXPECT_TRUE(run(11).empty());
  psp_store_u32(LINK + NET_SESSION_REQUESTS, 0x21);  // only bit 0x08 holds step 11
  EXPECT_EQ(run(11), (Lines{"async " + n(LINK)}));
  EXPECT_EQ(step(), 12u);
  EXPECT_TRUE(run(12).empty());
  EXPECT_EQ(step(), 12u);
}

// One call from step 13 goes through the loads as long as nothing has to wait, and stops at 21
// because step 20 ends the call even when it succeeds. The later runs make single answers hold
// their step and check that the log ends with the function being waited for.
TEST_F(LobbySetupTest, LoadsFallThroughAsFarAsTheyAllow) {
  // Cache entries are 12 bytes. Flag value 2 marks entry 7 as loaded, so its buffer reaches the
  // player manager.
  psp_store_u16(CACHE + 12 * 7 + FILE_CACHE_ENTRY_FLAGS, 2);
  psp_store_u32(CACHE + 12 * 7 + FILE_CACHE_ENTRY_BUFFER, 0x08D00000);
  psp_store_u16(CACHE + 12 * 13 + FILE_CACHE_ENTRY_FLAGS, 1);  // not loaded: the models get 0
  psp_store_u32(CACHE + 12 * 13 + FILE_CACHE_ENTRY_BUFFER, 0x08D10000);
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 66);
  psp_store_u32(STORE + LOBBY_LIST_WINDOW_PACK_LOAD_STATE, 5);
  EXPECT_EQ(run(13), (Lines{"file_load 7 5402 0", "check 7", "load_a", "load_b", "char_files " + n(CHARS) + " 66",
                            "file_load 13 6091 0", "check 13", "check 14", "check 15", "models 0 0", "fs_busy",
                            "store_clear", "store_load"}));
  EXPECT_EQ(step(), 21u);
  EXPECT_EQ(psp_load_u32(PLAYERS + PLAYER_MANAGER_COMMON_FILE), 0x08D00000u);
  EXPECT_EQ(psp_load_u32(STORE + LOBBY_LIST_WINDOW_PACK_LOAD_STATE), 0u);
  // Waits.
  check = 1;
  EXPECT_EQ(run(14), (Lines{"check 7"}));
  EXPECT_EQ(run(18), (Lines{"check 13"}));
  check = 0;
  // The low byte of 0x100 is 0, so this counts as not finished.
  load_a = 0x100;
  EXPECT_EQ(run(15), (Lines{"load_a"}));
  EXPECT_EQ(step(), 15u);
  psp_store_u8(MEM + MODEL_MEMORY_KEEP_REGION_A, 1);
  // Step 15 goes on to 16 without calling load_a, and the 0 from load_b then holds the phase
  // there.
  load_b = 0;
  EXPECT_EQ(run(15), (Lines{"load_b"}));  // no wait for the models of region a
  EXPECT_EQ(step(), 16u);
  fs_busy = 1;
  EXPECT_EQ(run(19), (Lines{"fs_busy"}));
  store_step = 0;
  EXPECT_EQ(run(20), (Lines{"store_load"}));
  EXPECT_EQ(step(), 20u);
  file80 = 0;
  EXPECT_EQ(run(21), (Lines{"file80"}));
  EXPECT_EQ(step(), 21u);
  file80 = 1;
  EXPECT_EQ(run(21), (Lines{"file80"}));
  EXPECT_EQ(step(), 22u);
  msg_file = 0;
  EXPECT_EQ(run(22), (Lines{"msg_file"}));
  msg_file = 1;
  // The leftover 9 shows that step 22 resets the bank index before step 23 uses it.
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 9);
  EXPECT_EQ(run(22), (Lines{"msg_file"}));
  EXPECT_EQ(step(), 23u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 0u);
}

// The phase goes through steps 23 and 24 once per bank: index 0 loads bank 5, index 1 loads bank
// 6, and index 2 holds 0xFFFF, which ends the list.
TEST_F(LobbySetupTest, SoundBanksThenTheNextPhase) {
  const u16 banks[3][4] = {{5, 1, 2, 3}, {6, 4, 5, 6}, {0xFFFF, 0, 0, 0}};
  for (u32 e = 0; e < 3; ++e) {
    for (u32 i = 0; i < 4; ++i) psp_store_u16(0x09B03380 + 8 * e + 2 * i, banks[e][i]);
  }
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 0);
  EXPECT_EQ(run(23), (Lines{"bank_op 5 0", "layer 5 1 2 3"}));
  EXPECT_EQ(step(), 24u);
  sound_busy = 1;
  EXPECT_EQ(run(24), (Lines{"sound_busy"}));
  // The low byte is 1, so the phase still waits and the index must not move.
  sound_busy = 0x101;
  EXPECT_EQ(run(24), (Lines{"sound_busy"}));
  sound_busy = 0;
  EXPECT_EQ(run(24), (Lines{"sound_busy"}));
  EXPECT_EQ(step(), 23u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 1u);
  EXPECT_EQ(run(23), (Lines{"bank_op 6 0", "layer 6 4 5 6"}));
  psp_store_u8(STATE + GAME_STATE_MENU_OPEN, 1);
  // Index 2 holds the end mark, so the same call falls through to step 25 and hands over, leaving
  // both step and index at 0.
  EXPECT_EQ(run(24), (Lines{"sound_busy", "world_reset " + n(PLAY)}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 0u);
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_MENU_OPEN), 0u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER), 0x700u);
}

// Steps 1 and 9 lie below the range, 26 and 0xFFFFFFFF above it. Step 0 is not in the list because
// the phase turns it into 10.
TEST_F(LobbySetupTest, StepsOutsideTheMachineDoNothing) {
  for (const u32 s : {1u, 9u, 26u, 0xFFFFFFFFu}) {
    EXPECT_TRUE(run(s).empty());
    EXPECT_EQ(step(), s);
  }
}
