/*
 * Runs the area load phase on guest memory and compares the calls it makes, in order and with
 * arguments, against expected lines of text. The fixture puts an object behind the globals the
 * phase reads, fakes the routines it calls and fills the step table with the phase's inner
 * addresses, so the table jump lands in the real step code. A test sets answers and memory, calls
 * run with a step number, then checks the log, the step word and the stored fields. Answers and
 * memory persist from one run to the next within a test, so the order of its statements matters.
 */
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/net_session.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 CTL = 0x08A10000, STATE = 0x08A20000, LOBBY = 0x08A30000, PENDING = 0x08A40000, AREAS = 0x08A50000,
              WORK = 0x08B00000, FADE = 0x08A70000, FS = 0x08A80000, FS_VTABLE = 0x08A81000, SOUNDS = 0x08A90000,
              CACHE = 0x08AA0000, MUSIC = 0x08AB0000, AREA_OBJ = 0x08AC0000, AREA_VTABLE = 0x08AC1000,
              LIGHTS = 0x08AD0000, ADHOC = 0x08AE0000, LINK = 0x08AF0000;
// Targets of the two virtual calls. SetUp writes them into the vtables and fakes them, so a wrong
// vtable slot would miss the logged call.
constexpr u32 FS_BUSY = 0x08A82000, AREA_SETUP = 0x08AC2000;
// Indexed by step number: entry k must be the label where step k starts, because the phase jumps
// straight to the address it reads from the table.
const u32 BLOCKS[12] = {0x09a6d0d8, 0x09a6d168, 0x09a6d274, 0x09a6d32c, 0x09a6d338, 0x09a6d344,
                        0x09a6d36c, 0x09a6d3dc, 0x09a6d3fc, 0x09a6d468, 0x09a6d480, 0x09a6d4b4};

// Formats as a signed decimal, so a word with its top bit set prints as a negative number.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

}  // namespace

class AreaLoadTest : public CallLinesTest {
 protected:
  // The defaults let the waits pass: 0 means not busy for the voice, overlay, check, sound and
  // file system queries, while 1 means finished for the file, bank and voice steps. Equal music
  // set to 1 means that nothing is stopped.
  u32 answer_voice = 0, answer_overlay = 0, answer_check = 0, answer_file_step = 1, answer_music_equal = 1,
      answer_banks = 1, answer_voices = 1, answer_busy = 0, answer_fs = 0;
  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args, const u32* v0 = nullptr) {
    // The answer is read through the pointer when the fake is called, so a test can change the
    // member between runs. Without a pointer the fake returns 0.
    logged_args(address, what, std::move(args), [this, v0] { reg(R_V0) = v0 ? *v0 : 0; });
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    const struct {
      u32 global, object;
    } globals[] = {{GAME_STATE_PTR, STATE}, {LOBBY_OBJECT_PTR, LOBBY}, {0x09B0FF88, PENDING}, {AREA_MANAGER_PTR, AREAS},
                   {WORK_AREA_PTR, WORK},   {SCREEN_FADE_PTR, FADE},  {FILE_SYSTEM_PTR, FS},   {SOUND_MANAGER_PTR, SOUNDS},
                   {FILE_CACHE_PTR, CACHE}, {SOUND_OBJECT_PTR, MUSIC}, {LIGHT_SET_PTR, LIGHTS}, {ADHOC_LAYER_PTR, ADHOC},
                   {LOBBY_SESSION_PTR, LINK}};
    for (const auto& g : globals) psp_store_u32(g.global, g.object);
    for (u32 k = 0; k < 12; ++k) psp_store_u32(STEPS_09B0E6F8 + 4 * k, BLOCKS[k]);
    // A pending area of 0xFFFF differs from area 20, which keeps the shortcut out of the way
    // unless a test asks for it.
    psp_store_u16(PENDING + 2, 0xFFFF);
    // Area 20 takes the ordinary path: it has neither the file choice of 46 nor the player voice
    // steps of 46 and 17.
    psp_store_u16(STATE + GAME_STATE_AREA_ID, 20);
    // All ones means no place entry, so the lookup is skipped and no "entry" line appears in the
    // log.
    psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE_ARGUMENT, 0xFFFFFFFF);
    psp_store_u32(FS, FS_VTABLE);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_IS_BUSY, FS_BUSY);
    psp_store_u32(AREAS + AREA_MANAGER_AREA_OBJECT, AREA_OBJ);
    psp_store_u32(AREA_OBJ, AREA_VTABLE);
    psp_store_u32(AREA_VTABLE + 36, AREA_SETUP);
    // Two three-word phase constants with distinct values: 0x500 to 0x502 is the phase after step
    // 11, 0x600 to 0x602 the shortcut's. The first handler word then tells which one was stored.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(0x09B033C0 + 4 * i, 0x500 + i);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(0x09B033B0 + 4 * i, 0x600 + i);
    logged(0x088c6b84, "flags_clear", {R_A0});
    // Computes a real answer, since the shortcut stores the handler only when the constant has a
    // nonzero bit. It is not logged, so expected lines leave it out.
    fake_fn(0x0890c3d8, [this] {
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    logged_line(0x09a7b7d0, "entry", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {  // lobby_table20_entry
      // The object is checked here because the logged line carries only the index.
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = LOBBY_TABLE20 + 20 * reg(R_A1);
    });
    logged(0x088b96d8, "fs_state", {R_A0, R_A1, R_A2});
    logged(0x08890144, "overlay_start", {R_A0, R_A1, R_A2});
    logged(0x088855c4, "voice_query", {R_A1, R_A2, R_A3}, &answer_voice);
    logged(0x088901e0, "overlay_status", {R_A0}, &answer_overlay);
    logged(0x088901f8, "overlay_load", {R_A0, R_A1, R_A2});
    logged(0x088c6a3c, "object_select", {R_A0});
    logged_line(0x088c6af8, "area46_file", {}, [this] {
      // Differs from 46 + 5808 = 5854, so the file_load line proves that area 46 takes its file id
      // from this call and not from the sum.
      reg(R_V0) = 7777;
    });
    logged(0x088ddbd8, "file_load", {R_A0, R_A1, R_A2, R_A3});
    logged(0x088ddf10, "check", {R_A0, R_A1}, &answer_check);
    logged(0x088c6df8, "build", {R_A0, R_A1, R_A2});
    logged(0x088cab98, "render", {R_A0});
    logged(0x088c349c, "pair_a", {R_A0});
    logged(AREA_SETUP, "area_setup", {R_A0});
    logged(0x08860a04, "lights", {R_A0, R_A1});
    logged(0x09a7b1d0, "area_file_step", {R_A0, R_A1}, &answer_file_step);
    logged(0x09a79200, "music_select", {R_A0});
    logged_line(0x0888606c, "playing", {}, [this] {  // sound_record_halfword8_get
      EXPECT_EQ(reg(R_A0), MUSIC);
      // The phase must pass this value on as the second argument of music_is, where the expected
      // line shows 321.
      reg(R_V0) = 321;
    });
    logged(0x0888607c, "music_is", {R_A0, R_A1}, &answer_music_equal);
    logged(0x08882f58, "music_stop", {R_A0, R_A1});
    logged(0x09a78b38, "banks", {R_A0}, &answer_banks);
    logged(0x09a78ce0, "voices", {R_A0}, &answer_voices);
    logged(0x09a79198, "extra_file", {R_A0, R_A1});
    logged(0x09a78e80, "player_voices", {R_A0});
    logged(0x08881970, "sound_busy", {R_A0}, &answer_busy);
    logged(FS_BUSY, "fs_busy", {R_A0}, &answer_fs);
  }
  // Writes the step word before the call, so a run starts at the given step wherever the last one
  // ended. The log is cleared too, and the returned lines belong to this run alone.
  std::vector<std::string> run(u32 step) {
    clear_log();
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    reg(R_A0) = CTL;
    call(lt::scene_phase_area_load::address);
    return lines();
  }
  u32 step() const { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  // Selects entry 2, whose 20-byte record starts at 40 and keeps its flags at +2. Later runs in
  // the same test then log "entry 2" first, even with flags of 0.
  void place_entry(u32 flags) {
    psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE_ARGUMENT, 2);
    psp_store_u8(LOBBY_TABLE20 + 40 + 2, flags);
  }
  using Lines = std::vector<std::string>;
};

TEST_F(AreaLoadTest, PendingAreaShortcutLoadsNothing) {
  // Pending area and current area are both 20, which triggers the shortcut before the step is
  // looked at.
  psp_store_u16(PENDING + 2, 20);
  EXPECT_EQ(run(5), (Lines{"flags_clear " + n(AREAS)}));
  EXPECT_EQ(psp_load_u16(PENDING + 2), 0xFFFFu);
  EXPECT_EQ(step(), 5u);  // left as it was
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER), 0x600u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER + 8), 0x602u);
}

TEST_F(AreaLoadTest, StepZeroStartsTheOverlayAndParksTheFadeForItsEntry) {
  psp_store_u8(SOUNDS + SOUND_MANAGER_ATTENUATION_MODE, 5);
  // The overlay file is 20 + 5542 = 5562, loaded into slot 4.
  EXPECT_EQ(run(0), (Lines{"overlay_start " + n(WORK) + " 5562 4"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(SOUNDS + SOUND_MANAGER_ATTENUATION_MODE), 0u);
  // With flag 0x02 the fade state at +28 moves to the parked word at +48 and becomes 0. The area
  // start phase puts it back when it finds the state still 0.
  psp_store_u32(FADE + 28, 2);
  place_entry(0x02);
  EXPECT_EQ(run(0), (Lines{"entry 2", "fs_state " + n(FS) + " 0 0", "overlay_start " + n(WORK) + " 5562 4"}));
  EXPECT_EQ(psp_load_u32(FADE + 48), 2u);
  EXPECT_EQ(psp_load_u32(FADE + 28), 0u);
}

TEST_F(AreaLoadTest, StepOneWaitsThenRequestsTheAreaFile) {
  // The two waits are ordered: while the voice query is positive, the overlay status is not even
  // asked.
  answer_voice = 1;
  EXPECT_EQ(run(1), (Lines{"voice_query 0 15 255"}));
  answer_voice = 0;
  answer_overlay = 1;
  EXPECT_EQ(run(1), (Lines{"voice_query 0 15 255", "overlay_status " + n(WORK)}));
  EXPECT_EQ(step(), 1u);
  answer_overlay = 0;
  const Lines head = {"voice_query 0 15 255", "overlay_status " + n(WORK), "overlay_load " + n(WORK) + " 5562 4",
                      "object_select " + n(AREAS)};
  Lines want = head;
  // Area 20 gives data file 20 + 5808 = 5828, requested into cache entry 0.
  want.push_back("file_load " + n(CACHE) + " 0 5828 0");
  EXPECT_EQ(run(1), want);
  EXPECT_EQ(step(), 2u);
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 46);
  EXPECT_EQ(run(1), (Lines{"voice_query 0 15 255", "overlay_status " + n(WORK), "overlay_load " + n(WORK) + " 5588 4",
                           "object_select " + n(AREAS), "area46_file", "file_load " + n(CACHE) + " 0 7777 0"}));
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 20);
  // Flag 0x08 drops only the file request. The overlay and the area object are still set up, and
  // the step still moves to 2.
  place_entry(0x08);
  want = {"entry 2"};
  want.insert(want.end(), head.begin(), head.end());
  EXPECT_EQ(run(1), want);  // no area file
  EXPECT_EQ(step(), 2u);
}

TEST_F(AreaLoadTest, StepTwoBuildsTheAreaAndFallsIntoStepFive) {
  answer_check = 1;
  EXPECT_EQ(run(2), (Lines{"check " + n(CACHE) + " 0"}));
  answer_check = 0;
  // Holds step 5, so the run ends there and the log shows how far one call gets: 2 goes up by one
  // three times, to 5.
  answer_file_step = 0;
  psp_store_u16(CACHE + FILE_CACHE_ENTRY_FLAGS, 0x0003);
  psp_store_u32(CACHE + FILE_CACHE_ENTRY_BUFFER, 0x08C00000);
  EXPECT_EQ(run(2), (Lines{"check " + n(CACHE) + " 0", "build " + n(AREAS) + " " + n(0x08C00000) + " 1",
                           "render " + n(AREA_OBJ), "pair_a " + n(AREAS), "area_setup " + n(AREA_OBJ),
                           "lights " + n(LIGHTS) + " 20", "area_file_step " + n(LOBBY) + " 20"}));
  EXPECT_EQ(step(), 5u);
  // With bit 0x02 clear the entry does not count as loaded, so the build gets a null buffer
  // although the buffer word is still set. Its last argument is 0 because of the entry's flag
  // 0x08.
  psp_store_u16(CACHE + FILE_CACHE_ENTRY_FLAGS, 0x0001);
  place_entry(0x08);
  const Lines got = run(2);
  // Stops the test before got[2] could read past the end of a short log.
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[2], "build " + n(AREAS) + " 0 0");
  // Steps 3 and 4 join step 5 with the step word brought to 5.
  for (const u32 s : {3u, 4u}) {
    run(s);
    EXPECT_EQ(step(), 5u);
  }
}

TEST_F(AreaLoadTest, MusicAndSoundSteps) {
  answer_file_step = 1;
  answer_music_equal = 0;
  psp_store_u16(MUSIC + MUSIC_CONTROLLER_PLAYING_TRACK, 321);
  // Step 5 falls through into step 6 within one call, and step 6 then leaves for the next frame
  // with the step at 7.
  EXPECT_EQ(run(5), (Lines{"area_file_step " + n(LOBBY) + " 20", "music_select " + n(MUSIC), "playing",
                           "music_is " + n(MUSIC) + " 321", "music_stop " + n(SOUNDS) + " 0"}));
  EXPECT_EQ(step(), 7u);
  psp_store_u16(MUSIC + MUSIC_CONTROLLER_PLAYING_TRACK, 0xFFFF);
  EXPECT_EQ(run(6).size(), 3u);  // nothing playing: nothing stopped
  answer_music_equal = 0x100;  // only the low byte counts
  psp_store_u16(MUSIC + MUSIC_CONTROLLER_PLAYING_TRACK, 321);
  EXPECT_EQ(run(6).back(), "music_stop " + n(SOUNDS) + " 0");
  answer_music_equal = 1;
  EXPECT_EQ(run(6).size(), 3u);
  answer_banks = 0;
  EXPECT_EQ(run(7), (Lines{"banks " + n(CTL)}));
  EXPECT_EQ(step(), 7u);
  answer_banks = 1;
  // Step 8 goes on only when the low byte is exactly 1, so 2 still waits, where a plain nonzero
  // test would pass.
  answer_voices = 2;
  EXPECT_EQ(run(7), (Lines{"banks " + n(CTL), "voices " + n(CTL)}));
  EXPECT_EQ(step(), 8u);
  answer_voices = 1;
  EXPECT_EQ(run(8), (Lines{"voices " + n(CTL), "extra_file " + n(CTL) + " 20"}));
  EXPECT_EQ(step(), 11u);
  // These two areas go through steps 9 and 10, and the extra file waits until the sound load is no
  // longer busy. Other areas request it in step 8 and jump to 11.
  for (const u32 area : {46u, 17u}) {
    psp_store_u16(STATE + GAME_STATE_AREA_ID, area);
    EXPECT_EQ(run(8), (Lines{"voices " + n(CTL)}));
    EXPECT_EQ(step(), 9u);
    EXPECT_EQ(run(9), (Lines{"player_voices " + n(CTL)}));
    EXPECT_EQ(step(), 10u);
    answer_busy = 1;
    EXPECT_EQ(run(10), (Lines{"sound_busy " + n(SOUNDS)}));
    // The low byte is 0, so this counts as not busy and the step goes on.
    answer_busy = 0x100;
    EXPECT_EQ(run(10), (Lines{"sound_busy " + n(SOUNDS), "extra_file " + n(CTL) + " " + n(area)}));
    EXPECT_EQ(step(), 11u);
  }
}

TEST_F(AreaLoadTest, StepElevenSwitchesWhenTheReadsAreDone) {
  answer_fs = 1;
  EXPECT_EQ(run(11), (Lines{"fs_busy " + n(FS)}));
  EXPECT_EQ(step(), 11u);
  answer_fs = 0;
  EXPECT_EQ(run(11), (Lines{"fs_busy " + n(FS)}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER), 0x500u);
  // The bound is an unsigned compare, so 0xFFFFFFFF is out of range as well. Such steps make no
  // logged call and keep their value.
  for (const u32 s : {12u, 13u, 0xFFFFFFFFu}) {
    EXPECT_TRUE(run(s).empty());
    EXPECT_EQ(step(), s);
  }
}

TEST_F(AreaLoadTest, AdhocNoticeRelayedBeforeTheStep) {
  psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
  psp_store_u8(ADHOC + 13, 1);
  // Step 12 has no code to run, so the error byte can only come from the relay ahead of the step
  // dispatch.
  run(12);
  EXPECT_EQ(psp_load_u8(LINK + NET_SESSION_ERROR), 1u);
}

TEST_F(AreaLoadTest, StepsTakeTheControllerWhateverTheEntryLookupLeft) {
  place_entry(0);  // the lookup's call leaves a0 changed
  // The lookup was given the lobby object in a0, so a step that did not reload a0 from the saved
  // controller would log LOBBY in place of CTL.
  answer_banks = 0;
  EXPECT_EQ(run(7), (Lines{"entry 2", "banks " + n(CTL)}));
  EXPECT_EQ(run(9), (Lines{"entry 2", "player_voices " + n(CTL)}));
  answer_voices = 1;
  EXPECT_EQ(run(8), (Lines{"entry 2", "voices " + n(CTL), "extra_file " + n(CTL) + " 20"}));
}

TEST_F(AreaLoadTest, TheStageSetupAttachesTheStageOfTheAreaManager) {
  reg(R_A0) = 0x0BAD0000;  // not read: the area manager is the one behind its global
  call(lt::lobby_area_stage_setup::address);
  // The stage attach reaches the same fake as step 1's object selection, hence the name
  // object_select in the line.
  EXPECT_EQ(lines(), (Lines{"object_select " + n(AREAS)}));
}
