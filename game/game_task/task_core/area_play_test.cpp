// The area play mode: step 0's music, area sound and area records, the link state and step 1 run
// in the same call, and step 1's checks in their order with the five mode records they install.
#include <gtest/gtest.h>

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

// Runs area_play_mode against emulated memory in which its neighbours are replaced by fakes, and
// checks the calls, their arguments and the words left behind. SetUp lays out the global pointers,
// the vtables and the fakes; mode_step then stores a step, runs the routine and leaves one log
// line per traced call. The logged fakes read their answers from fixture members at call time, so
// a test sets those members before it calls mode_step. Memory written by one mode_step stays for
// the next one in the same test, which is why several tests put the mode word back to 0 between
// runs.
constexpr u32 TASK = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 PLAY_STATUS = 0x08B10000;
constexpr u32 SOUND = 0x08B20000;
constexpr u32 MUSIC = 0x08B30000;
constexpr u32 FADE = 0x08B40000;
constexpr u32 NET_LINK = 0x08B50000;
constexpr u32 WORK = 0x08E00000;
constexpr u32 AREAS = 0x08B60000;
constexpr u32 STAGE = 0x08B70000;
constexpr u32 STAGE_VT = 0x08B71000;
constexpr u32 STAGE_VALUE = 0x08B72000;
constexpr u32 STAGE_COUNT = 0x08B72100;
constexpr u32 STAGE_RECORDS = 0x08B72200;
constexpr u32 EVENT = 0x08B80000;
constexpr u32 PLAYERS = 0x08B90000;
constexpr u32 PLAYER = 0x08C00000;
constexpr u32 PLAYER_VT = 0x08C10000;
constexpr u32 PLAYER_PLACE = 0x08C20000;
constexpr u32 PANEL = 0x08BA0000;
constexpr u32 MENU = 0x08BB0000;
constexpr u32 RENDER = 0x08BC0000;
constexpr u32 REGISTRY = 0x08BD0000;
constexpr u32 AREA_RECORD = 0x08BE0000;
constexpr u32 RECORDS = 0x08D00000;

std::string n(u32 v) { return std::to_string(v); }

class AreaPlayTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // Each pair is an address and the word stored there. Some pairs build chains: the area
    // manager's first word leads to STAGE, whose first word leads to STAGE_VT, whose slots 0x3C,
    // 0x40 and 0x44 hold the addresses where fakes are attached below. The player's slot 0x54 is
    // reached the same way. A missing link would send a virtual call to a wrong address.
    const u32 pointers[][2] = {{GAME_STATE_PTR, GAME_STATE}, {PLAY_STATE_PTR, PLAY_STATUS},
                               {SOUND_MANAGER_PTR, SOUND}, {SOUND_OBJECT_PTR, MUSIC},
                               {0x089CC01C, FADE}, {0x09A1DAEC, NET_LINK}, {WORK_AREA_PTR, WORK},
                               {AREA_MANAGER_PTR, AREAS}, {AREAS, STAGE}, {STAGE, STAGE_VT},
                               {STAGE_VT + 0x3C, STAGE_VALUE}, {STAGE_VT + 0x40, STAGE_COUNT},
                               {STAGE_VT + 0x44, STAGE_RECORDS}, {EVENT_OBJECT_PTR, EVENT},
                               {PLAYER_MANAGER_PTR, PLAYERS}, {PLAYER, PLAYER_VT}, {PLAYER_VT + 0x54, PLAYER_PLACE},
                               {0x09CFBC28, PANEL}, {MENU_CONTEXT_PTR, MENU},
                               {RENDER_SYSTEM_PTR, RENDER}, {RESOURCE_REGISTRY_PTR, REGISTRY},
                               {PLAY_STATUS + 0x4C, AREA_RECORD}};
    for (const auto& p : pointers) psp_store_u32(p[0], p[1]);
    // 0x5D is the 93 that the stage_value lines show as their second argument.
    psp_store_u8(AREA_RECORD + 0x44, 0x5D);
    // The task's frame (translated, with its own tests) is held off; one test lets it run.
    psp_store_u8(GAME_STATE + 0x6AF1B, 1);
    // Area id 0x33 comes back as the 51 in the area_sound lines.
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x33);
    // args is how many of a0 to a3 go into the log line. answer points at a fixture member; with
    // nullptr the fake leaves v0 as it was, so it suits calls whose result plays no part in the
    // test.
    struct Logged {
      u32 address;
      const char* name;
      int args;
      u32* answer;
    } logged[] = {
        {eb::screen_fade_start_black::address, "fade_black", 3, nullptr},
        {eb::sound_record_halfword12_equals::address, "track_is", 2, &no_track},
        {eb::sound_record_halfword12_get::address, "track", 1, &track},
        {eb::sound_record_halfword8_get::address, "playing", 1, &playing},
        {eb::sound_record_word16_get::address, "volume", 1, &volume},
        {eb::sound_record_halfword8_set::address, "set_playing", 2, nullptr},
        {eb::sound_slot_flag60_set::address, "stream_flag", 3, nullptr},
        {eb::sound_request_object_d94::address, "fade_in", 4, nullptr},
        {eb::sound_request_queue::address, "start", 4, nullptr},
        {eb::track_starts_direct::address, "direct", 2, &direct},
        {eb::area_sound_effect_apply::address, "area_sound", 2, nullptr},
        {eb::status_word_bit23_test::address, "bit23", 1, &bit23},
        {eb::adhoc_link_enter_state3::address, "link3", 0, nullptr},
        {eb::adhoc_link_enter_state4::address, "link4", 1, nullptr},
        {eb::game_data_table0_record::address, "record", 2, &text},
        {gs::text_panel_init::address, "panel_init", 4, nullptr},
        {gs::record_byte5_set::address, "panel_byte5", 2, nullptr},
        {gs::text_panel_draw::address, "panel_draw", 1, nullptr},
        {eb::adhoc_wlan_switch_check::address, "wlan", 1, nullptr},
        {eb::adhoc_members_check::address, "members", 1, nullptr},
        {eb::obj06c_frame_step::address, "event_step", 1, nullptr},
        {eb::save_flag_6af1a_test::address, "paused", 1, &paused},
        {eb::local_player_step::address, "local_step", 1, nullptr},
        {eb::res_registry_alloc::address, "alloc", 3, &buffer},
        {eb::render_buffer_request::address, "render_buffer", 3, nullptr},
        {eb::byte46_kind_switch::address, "kind", 2, &kind},
        {eb::player_table_get::address, "player", 2, &player},
        {eb::voice_channels_op_a::address, "voices", 3, nullptr},
        {eb::sound_entry_set_pair_twice::address, "fade_both", 2, nullptr},
        {eb::music_flag18_get::address, "flag18", 1, &flag18},
        {STAGE_VALUE, "stage_value", 2, &stage_value},
    };
    for (const Logged& l : logged) {
      // The entry is captured by value because the table is local to SetUp and gone when the fake
      // runs. The answer pointers stay good, since they point into the fixture.
      fake_fn(l.address, [this, l] {
        std::string s = l.name;
        const int r[] = {R_A0, R_A1, R_A2, R_A3};
        for (int i = 0; i < l.args; ++i) s += " " + n(reg(r[i]));
        log.push_back(s);
        if (l.answer != nullptr) reg(R_V0) = *l.answer;
      });
    }
    // Has a fake of its own because it takes a fifth argument, in t0, which the table's loop over
    // a0 to a3 can't log. a0 is left out of the line.
    fake_fn(eb::sound_request_object_b::address, [this] {
      log.push_back("start_fading " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)));
    });
    // Lets the count change while the records are walked. With record_count 1 and grow_after 1 the
    // first call answers 1 and later calls answer 2, so a walk that asks again after each record
    // reaches a second one. grow_after 0 turns the growth off.
    fake_fn(STAGE_COUNT, [this] {
      ++count_calls;
      reg(R_V0) = grow_after != 0 && count_calls > grow_after ? record_count + 1 : record_count;
    });
    fake_fn(STAGE_RECORDS, [this] { reg(R_V0) = RECORDS; });
    fake_fn(gs::managed_object_forward_a::address, [this] {
      log.push_back("forward " + n(reg(R_A0)) + " " + n(reg(R_A1)));
    });
    fake_fn(PLAYER_PLACE, [this] {
      log.push_back("place " + n(reg(R_A0)) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " +
                    n(reg(R_T0)));
    });
    // Does the real test on the three words, since its answer decides whether the record is
    // installed. The offset from sp tells the five install sites apart: each copies its record to
    // its own frame slot, from 0x54 down to 0x24 in steps of 12 bytes.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      record_slot = reg(R_A0) - reg(R_SP);  // where in the mode's frame the record was copied
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    // The address is the third word of the first record, and records lie 16 bytes apart. Record 3
    // thus gets 0x103 at 0x09BB7368, and mode() reads that value back once the record is
    // installed.
    for (u32 m = 0; m < 5; ++m) psp_store_u32(0x09BB7338 + 16 * m, 0x100 + m);  // each record names its own
  }
  // Clears the log and the count calls but no emulated memory, so requests, player fields and the
  // current mode carry over from the run before.
  void mode_step(u32 step) {
    psp_store_u32(TASK + GAME_TASK_STEP, step);
    log.clear();
    count_calls = 0;
    reg(R_A0) = TASK;
    run(gt::area_play_mode::address);
  }
  // The record that became current (its third word), 0 when the mode was left installed.
  u32 mode() { return psp_load_u32(TASK + GAME_TASK_MODE + 8); }
  void network(bool on) { psp_store_u32(WORK + 0xF7A57C, on ? 1 : 0); }
  // The log from index from to its end; from must not be larger than the log's size.
  std::vector<std::string> tail(size_t from) { return {log.begin() + static_cast<long>(from), log.end()}; }

  std::vector<std::string> log;
  // Defaults give step 0 a track to start: the wanted one is 0x1900 (6400) and the playing one
  // 0x1800, so they differ.
  u32 no_track = 0, track = 0x1900, playing = 0x1800, volume = 90, direct = 0, bit23 = 0, text = 0x08F00000;
  u32 paused = 0, buffer = 0x09000000, kind = 0, player = PLAYER, flag18 = 0, stage_value = 0x777;
  u32 record_count = 0, grow_after = 0, count_calls = 0, record_slot = 0;
};

using Log = std::vector<std::string>;

TEST_F(AreaPlayTest, OtherStepsDoNothing) {
  // 2 lies just past the handled steps and 0xFFFFFFFF is -1 when read as signed, so both sides of
  // the range are tried.
  for (u32 s : {2u, 0xFFFFFFFFu}) {
    mode_step(s);
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_STEP), s);
  }
}

// Each case gives the exact music calls between the black fade and the area sound. Answers with
// extra high bits check how much of v0 counts: 0x201 and 0x101 are true by their low byte, and
// 0x31900 equals track 6400 in its low halfword, so that case fades the playing track in instead
// of starting it.
TEST_F(AreaPlayTest, StepZeroMusic) {
  const std::string m = n(MUSIC), s = n(SOUND);
  struct Case {
    u32 event, no_track, playing, direct;
    Log music;
  } cases[] = {
      {0, 0, 0x1800, 0,
       {"track_is " + m + " 65535", "track " + m, "playing " + m, "direct " + m + " 6400", "volume " + m,
        "start_fading 0 6400 4 90", "track " + m, "set_playing " + m + " 6400"}},
      {0, 0, 0x1800, 0x201,
       {"track_is " + m + " 65535", "track " + m, "playing " + m, "direct " + m + " 6400", "volume " + m,
        "start " + s + " 0 6400 90", "track " + m, "set_playing " + m + " 6400"}},
      {0, 0, 0x31900, 0,
       {"track_is " + m + " 65535", "track " + m, "playing " + m, "stream_flag " + s + " 0 0", "volume " + m,
        "fade_in " + s + " 0 15 90", "track " + m, "set_playing " + m + " 6400"}},
      {0, 0x101, 0x1800, 0, {"track_is " + m + " 65535", "track " + m, "set_playing " + m + " 6400"}},
      {1, 0, 0x1800, 0, {"flag18 " + m, "set_playing " + m + " 65535"}},  // not ready to start
  };
  // Asked for in the case with event 1 alone; there a non-zero answer leads to 65535 being stored
  // as the playing track.
  flag18 = 1;
  for (const Case& c : cases) {
    psp_store_u32(EVENT + 0x88, c.event);
    no_track = c.no_track;
    playing = c.playing;
    direct = c.direct;
    mode_step(0);
    // Must stop the test here, because the lines below index the log by the expected length: one
    // fade line, the music lines and one area sound line.
    ASSERT_GE(log.size(), c.music.size() + 2);
    EXPECT_EQ(log.front(), "fade_black " + n(FADE) + " 16 0");
    EXPECT_EQ(Log(log.begin() + 1, log.begin() + 1 + static_cast<long>(c.music.size())), c.music) << c.playing;
    EXPECT_EQ(log.at(1 + c.music.size()), "area_sound " + s + " 51");
  }
}

// The log of one call holds step 0's lines followed by step 1's, which shows that the routine goes
// on to step 1 without waiting for another call. The request word and the fade flag start non-zero
// so that their clearing can be seen.
TEST_F(AreaPlayTest, StepZeroRecordsThenStepOne) {
  psp_store_u32(TASK + GAME_TASK_REQUESTS, 0x8);
  psp_store_u8(TASK + GAME_TASK_FADE_ON, 1);
  record_count = 2;
  mode_step(0);
  // One fade line, eight music lines for the default answers and one area sound line make 10.
  const size_t at = 10;  // after the fade, the music and the area sound
  EXPECT_EQ(log.at(at - 1), "area_sound " + n(SOUND) + " 51");
  // With bit23 at 0, every record asks the stage for its value afresh: 0x777 is the 1911 handed to
  // forward. The second record is 32 bytes after the first.
  EXPECT_EQ(tail(at), (Log{"bit23 " + n(PLAY_STATUS), "stage_value " + n(STAGE) + " 93",
                           "forward " + n(RECORDS) + " 1911", "bit23 " + n(PLAY_STATUS),
                           "stage_value " + n(STAGE) + " 93", "forward " + n(RECORDS + 32) + " 1911",
                           "event_step " + n(EVENT), "paused " + n(GAME_STATE),
                           "local_step " + n(PLAY_STATUS), "kind " + n(GAME_STATE) + " 2"}));
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_REQUESTS), 0u);
  EXPECT_EQ(psp_load_u8(TASK + GAME_TASK_FADE_ON), 0u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_STEP), 1u);
  // The fixed argument, no records, and a count that grows during the walk.
  bit23 = 0x101;
  record_count = 1;
  grow_after = 1;
  mode_step(0);
  // bit23 answers 0x101, whose low byte is non-zero, so stage_value isn't called and both records
  // get the fixed address instead.
  EXPECT_EQ(Log(log.begin() + at, log.begin() + at + 4),
            (Log{"bit23 " + n(PLAY_STATUS), "forward " + n(RECORDS) + " " + n(0x09CE5438), "bit23 " + n(PLAY_STATUS),
                 "forward " + n(RECORDS + 32) + " " + n(0x09CE5438)}));
  EXPECT_EQ(count_calls, 3u);  // the first count, then one after each record
  grow_after = 0;
  record_count = 0x80000000;  // a negative count: no records
  mode_step(0);
  EXPECT_EQ(log.at(at), "event_step " + n(EVENT));
  // In network play the link leaves state 4.
  network(true);
  // Starts at 1 so that the clearing by step 0, together with the link3 call, is visible. Step 1
  // then opens with the wlan and members checks, which don't appear outside network play.
  psp_store_u8(NET_LINK + 0x175, 1);
  record_count = 0;
  mode_step(0);
  EXPECT_EQ(Log(log.begin() + at, log.begin() + at + 4),
            (Log{"link3", "wlan " + n(NET_LINK), "members " + n(NET_LINK), "event_step " + n(EVENT)}));
  EXPECT_EQ(psp_load_u8(NET_LINK + 0x175), 0u);
}

// The link check comes before the rest of step 1: the log has no wlan, members or event_step line.
// Halfword 0x44 is the text index logged as 68, and the text address that record answers is passed
// on to panel_init.
TEST_F(AreaPlayTest, LinkDownEndsPlay) {
  network(true);
  psp_store_u8(NET_LINK + 0x170, 1);
  psp_store_u16(0x089ACFE8, 0x44);
  mode_step(1);
  EXPECT_EQ(log, (Log{"record " + n(GAME_STATE) + " 68", "panel_init " + n(PANEL) + " 130 " + n(text) + " 18",
                      "panel_byte5 " + n(PANEL) + " 0", "panel_draw " + n(PANEL)}));
  EXPECT_EQ(mode(), 0x100u);
  EXPECT_EQ(record_slot, 0x54u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_STEP), 0u);
}

TEST_F(AreaPlayTest, PausedFramesCheckNothingElse) {
  // The low byte of 0x201 is 1, so the frame counts as paused. kind and both request bits are set
  // as well, and each would change the mode if its check were reached.
  paused = 0x201;
  kind = 1;
  psp_store_u32(TASK + GAME_TASK_REQUESTS, 3);
  mode_step(1);
  EXPECT_EQ(log, (Log{"event_step " + n(EVENT), "paused " + n(GAME_STATE)}));
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_STEP), 1u);
  EXPECT_EQ(mode(), 0u);
}

// Bit 0 of the byte at 0xC asks for the render buffer and is cleared once served, 0x81 becoming
// 0x80. The kind answer 0x301 counts as 1 by its low byte, which installs the second record and
// resets the player looked up with index 3.
TEST_F(AreaPlayTest, RenderBufferAndKindTest) {
  psp_store_u8(GAME_STATE + 0xC, 0x81);
  psp_store_u8(GAME_STATE + 0x28, 3);
  kind = 0x301;
  // Filled with 7 so that a field the routine fails to clear shows up.
  for (u32 off : {0x564u, 0x285u, 0x33Cu, 0x396u, 0x10FEu, 0x565u}) psp_store_u8(PLAYER + off, 7);
  psp_store_u16(PLAYER + 0x3B8, 7);
  psp_store_u32(PLAYER + 0x614, 0xFFFF);
  mode_step(1);
  EXPECT_EQ(tail(2), (Log{"local_step " + n(PLAY_STATUS), "alloc " + n(REGISTRY) + " 9 " + n(0x44000),
                          "render_buffer " + n(RENDER) + " " + n(buffer) + " 8", "kind " + n(GAME_STATE) + " 2",
                          "player " + n(PLAYERS) + " 3"}));
  EXPECT_EQ(psp_load_u32(MENU + 0x538), buffer);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0xC), 0x80u);
  EXPECT_EQ(mode(), 0x101u);
  EXPECT_EQ(record_slot, 0x48u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_STEP), 0u);
  for (u32 off : {0x564u, 0x285u, 0x33Cu, 0x396u, 0x10FEu, 0x565u}) EXPECT_EQ(psp_load_u8(PLAYER + off), 0u) << off;
  EXPECT_EQ(psp_load_u16(PLAYER + 0x3B8), 0u);
  // 0xFFFF becomes 0xEFBF: bits 0x1000 and 0x40 are cleared and the others kept.
  EXPECT_EQ(psp_load_u32(PLAYER + 0x614), 0xEFBFu);
  // No local player: nothing cleared, the mode still changes.
  player = 0;
  // Without this the 0x101 from the first run would satisfy the check below even if no mode were
  // installed.
  psp_store_u32(TASK + GAME_TASK_MODE + 8, 0);
  mode_step(1);
  EXPECT_EQ(mode(), 0x101u);
}

// A countdown above zero drops by one first, and play ends when the result is below 17: 18 gives
// 17 and goes on, 17 gives 16 and ends. Zero and the negative 0xFFFFFFF0 stay as they are and end
// play. A quiet byte of 0 or button bit 0x2000 ends it at once, even at 30.
TEST_F(AreaPlayTest, EndCountdown) {
  struct Case {
    u32 quiet, countdown, buttons;
    bool ends;
    u32 after;
  } cases[] = {
      {1, 30, 0, false, 29}, {1, 18, 0, false, 17}, {1, 17, 0, true, 16}, {1, 16, 0, true, 15},  {0, 30, 0, true, 29},  {1, 30, 0x2000, true, 29},
      {1, 0, 0, true, 0},    {1, 0xFFFFFFF0, 0, true, 0xFFFFFFF0},
  };
  psp_store_u8(GAME_STATE + 0x480, 1);
  for (const Case& c : cases) {
    psp_store_u8(GAME_STATE + 0x422, c.quiet);
    psp_store_u32(GAME_STATE + 0x488, c.countdown);
    psp_store_u32(0x08A62C6C, c.buttons);
    // Clears the mode left by an earlier ending case, which would otherwise look like this case's
    // result.
    psp_store_u32(TASK + GAME_TASK_MODE + 8, 0);
    mode_step(1);
    EXPECT_EQ(psp_load_u32(GAME_STATE + 0x488), c.after) << c.countdown;
    EXPECT_EQ(mode(), c.ends ? 0x102u : 0u) << c.countdown;
    if (c.ends) {
      EXPECT_EQ(record_slot, 0x3Cu);
      EXPECT_EQ(tail(log.size() - 3), (Log{"fade_black " + n(FADE) + " 16 1", "voices " + n(SOUND) + " 16 0",
                                           "fade_both " + n(SOUND) + " 16"}));
    }
  }
}

// Request bit 1 installs record 4 after copying the zone's target, and bit 2 installs record 3. In
// network play both also call link4 with 60 and set the byte at 0x175, the one that step 0 clears
// when it calls link3.
TEST_F(AreaPlayTest, ChangeRequests) {
  const u32 zone = 0x08D80000;
  psp_store_u32(TASK + GAME_TASK_ZONE, zone);
  psp_store_u16(zone, 0x45);
  psp_store_float(zone + 0x24, 1.0f);
  psp_store_float(zone + 0x28, 2.0f);
  psp_store_float(zone + 0x2C, 3.0f);
  psp_store_u16(zone + 0x30, 0x4000);
  psp_store_u16(zone + 0x32, 0x7777);  // not part of the target
  psp_store_u8(GAME_STATE + 0x28, 0);
  psp_store_u32(TASK + GAME_TASK_REQUESTS, 3);
  mode_step(1);
  EXPECT_EQ(mode(), 0x103u);  // the second request wins
  EXPECT_EQ(record_slot, 0x30u);
  EXPECT_EQ(log.back(), "kind " + n(GAME_STATE) + " 2");
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_REQUESTS), 3u);  // left as they are
  psp_store_u32(TASK + GAME_TASK_REQUESTS, 1);
  psp_store_u32(TASK + 0x10, 0x5A5A5A5A);
  network(true);
  mode_step(1);
  EXPECT_EQ(mode(), 0x104u);
  EXPECT_EQ(record_slot, 0x24u);
  EXPECT_EQ(tail(log.size() - 3), (Log{"player " + n(PLAYERS) + " 0",
                                       "place " + n(PLAYER) + " 5 0 " + n(TASK + 0x1C) + " 0", "link4 60"}));
  EXPECT_EQ(psp_load_u16(TASK + GAME_TASK_TARGET_AREA), 0x45u);
  EXPECT_EQ(psp_load_float(TASK + GAME_TASK_TARGET_X), 1.0f);
  EXPECT_EQ(psp_load_float(TASK + GAME_TASK_TARGET_Y), 2.0f);
  EXPECT_EQ(psp_load_float(TASK + GAME_TASK_TARGET_Z), 3.0f);
  EXPECT_EQ(psp_load_u16(TASK + GAME_TASK_TARGET_YAW), 0x4000u);
  // Stays 0 although the zone holds 0x7777 in the next halfword, so the yaw is copied as a
  // halfword and not as a word.
  EXPECT_EQ(psp_load_u16(TASK + GAME_TASK_TARGET_YAW + 2), 0u);
  EXPECT_EQ(psp_load_u32(TASK + 0x10), 0x5A5A5A5Au);  // the mode record is three words
  EXPECT_EQ(psp_load_u8(NET_LINK + 0x175), 1u);
  psp_store_u32(TASK + GAME_TASK_REQUESTS, 2);
  // Put back to 0 so that the 1 checked below must come from this run.
  psp_store_u8(NET_LINK + 0x175, 0);
  mode_step(1);
  EXPECT_EQ(log.back(), "link4 60");
  EXPECT_EQ(psp_load_u8(NET_LINK + 0x175), 1u);
  // No request: the mode stays.
  psp_store_u32(TASK + GAME_TASK_REQUESTS, 0x4);
  psp_store_u32(TASK + GAME_TASK_MODE + 8, 0);
  mode_step(1);
  EXPECT_EQ(mode(), 0u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_STEP), 1u);
  // An all-zero record only restarts the mode.
  psp_store_u32(0x09BB7368, 0);
  psp_store_u32(TASK + GAME_TASK_REQUESTS, 2);
  // A marker for the current mode. The zeroed record isn't installed over it, yet the step still
  // returns to 0.
  psp_store_u32(TASK + GAME_TASK_MODE + 8, 0x55);
  mode_step(1);
  EXPECT_EQ(mode(), 0x55u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_STEP), 0u);
}

}  // namespace
