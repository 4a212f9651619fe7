// The lobby menu's wireless exchange: the start prompt, the session's start with the outgoing
// record and buffers, its run, the outcome with the received visitor's storage, the closing
// steps with their notices, the retry prompt, the restart wait, the switch-off panel, and the
// visitor record copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/lobby_services/lobby_menu_test_fixture.h"
#include "game_records/game_sub/adhoc_session.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/imports.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;
namespace im = game::imports;

constexpr u32 SESSION = 0x09B60000, PANEL = 0x09B70000;

// Runs the steps through the real dispatcher while the firmware, sound, session and table calls
// are fakes. Most fakes append a line to the log, so one comparison checks which calls were made,
// their order and their arguments. The answers the fakes give are members that a test changes
// between calls.
class WirelessTest : public LobbyMenuTest {
 protected:
  void SetUp() override {
    LobbyMenuTest::SetUp();
    // The order is the contract here: the dispatcher indexes this table by the sub-state, four
    // bytes an entry, and jumps to what it finds. Sub-state 6 must therefore find
    // wireless_step6_finish_failed at the table's start + 24.
    const u32 steps[10] = {gs::wireless_start_prompt::address,        gs::wireless_step1_start::address,
                           gs::wireless_step2_run::address,           gs::wireless_step3_receive::address,
                           gs::wireless_step4_finish_ok::address,     gs::wireless_step5_done::address,
                           gs::wireless_step6_finish_failed::address, gs::wireless_step7_retry_prompt::address,
                           gs::wireless_step8_wait_restart::address,  gs::wireless_step9_switch_off::address};
    for (u32 k = 0; k < 10; ++k) psp_store_u32(WIRELESS_EXCHANGE_STEP_ENTRIES + 4 * k, steps[k]);
    psp_store_u32(ADHOC_SESSION_PTR, SESSION);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    // The records pointer and the menu record under test are the same address, so the fakes can
    // expect PARTNER_MENU_STATE whether a step passes s0 or loads the pointer.
    psp_store_u32(GAME_SUB_RECORDS_PTR, PARTNER_MENU_STATE);
    psp_store_u32(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_SERVED_VISITOR, visitor(1));
    // Two different ids for the switch-off panel. The text fake answers 0x08E00000 plus the id, so
    // the panel's log line tells them apart: 08e00301 from the start and retry prompts, 08e00302
    // when a run or its restart wait is cut.
    psp_store_u16(0x09B052EE, 0x0301);
    psp_store_u16(0x09B052F0, 0x0302);
    // The steps take exactly 1 as switched on, so tests use 0, 2 and 3 alike as off.
    fake_hle(im::sceWlanGetSwitchState::nid, [this] {
      log.push_back("wlan");
      reg(R_V0) = switch_state;
    });
    // Steps 4 and 6 must clear the notice before this call and raise it after. The check inside
    // the fake catches a step that raises it too early or leaves an old one standing.
    fake_hle(im::import_a423a21b::nid, [this] {
      log.push_back("close");
      EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_RESUMED), 0u);
      reg(R_V0) = close_answer;
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x08E00000 + reg(R_A1);
    });
    fake_fn(gs::text_panel_init::address, [this] {
      EXPECT_EQ(reg(R_A0), PANEL);
      log.push_back("panel " + std::to_string(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
    fake_fn(gs::text_panel_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), PANEL);
      log.push_back("clear");
    });
    fake_fn(gs::text_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), PANEL);
      log.push_back("draw");
    });
    // Builds one fake per sound call, logging a1 and a2 in that order. The two starting calls take
    // their countdown in different registers, hence "voices_a 10 0" but "pair 0 10".
    const auto sound = [this](const char* name) {
      return [this, name] {
        EXPECT_EQ(reg(R_A0), SOUNDS);
        log.push_back(std::string(name) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      };
    };
    fake_fn(eb::voice_channels_op_a::address, sound("voices_a"));
    fake_fn(eb::voice_channels_op_b::address, sound("voices_b"));
    fake_fn(eb::music_fade_out::address, sound("pair"));
    fake_fn(eb::music_fade_in_full::address, sound("level"));
    // The answer is held by pointer, not by value, so a test can change start_answer, state_2 or
    // running after SetUp and the next call sees it. A null pointer leaves v0 as it was.
    const auto on_session = [this](const char* name, u32* answer) {
      return [this, name, answer] {
        EXPECT_EQ(reg(R_A0), SESSION);
        log.push_back(name);
        if (answer != nullptr) reg(R_V0) = *answer;
      };
    };
    fake_fn(lt::adhoc_start::address, on_session("start", &start_answer));
    fake_fn(lt::adhoc_worker::address, on_session("worker", nullptr));
    fake_fn(lt::adhoc_shutdown::address, on_session("shutdown", nullptr));
    fake_fn(lt::adhoc_state_is_2::address, on_session("state2", &state_2));
    fake_fn(lt::adhoc_worker_running::address, on_session("running", &running));
    fake_fn(lt::adhoc_flag_get::address, [this] {
      log.push_back("flag");
      reg(R_V0) = session_flag;
    });
    const u32 buffers[4] = {lt::adhoc_set_buffer1::address, lt::adhoc_set_buffer2::address,
                            lt::adhoc_set_buffer3::address, lt::adhoc_set_buffer4::address};
    // Logs each buffer as an offset into the menu record with its length, so swapped buffers or a
    // wrong size show up in the log comparison.
    for (u32 k = 0; k < 4; ++k)
      fake_fn(buffers[k], [this, k] {
        EXPECT_EQ(reg(R_A0), SESSION);
        log.push_back("buffer" + std::to_string(k + 1) + " +" + std::to_string(reg(R_A1) - PARTNER_MENU_STATE) + " " +
                      std::to_string(reg(R_A2)));
      });
    // This fake really copies, because the step-one test goes on to check the bytes that land
    // behind the outgoing record.
    fake_fn(eb::memcpy::address, [this] {
      log.push_back("memcpy +" + std::to_string(reg(R_A0) - PARTNER_MENU_STATE) + " " + hex(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, psp_load_u8(reg(R_A1) + k));
    });
    fake_fn(eb::roster_entry_count_advance::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), visitor(1));
      log.push_back("count");
    });
    fake_fn(gs::partner_log1_push::address, [this] {
      EXPECT_EQ(reg(R_A0), PARTNER_MENU_STATE);
      EXPECT_EQ(reg(R_A1), visitor(1));
      EXPECT_EQ(reg(R_A2), PARTNER_MENU_STATE + LOBBY_MENU_RECORD_INCOMING_NAME);
      log.push_back("own history");
    });
    fake_fn(gs::partner_log2_push::address, [this] {
      EXPECT_EQ(reg(R_A0), PARTNER_MENU_STATE);
      EXPECT_EQ(reg(R_A1), PARTNER_MENU_STATE + LOBBY_MENU_RECORD_INCOMING_EXCHANGE);
      EXPECT_EQ(reg(R_A2), PARTNER_MENU_STATE + LOBBY_MENU_RECORD_INCOMING_NAME);
      log.push_back("partner history");
    });
    fake_fn(gs::partner_ranking_enter::address, [this] {
      EXPECT_EQ(reg(R_A0), PARTNER_MENU_STATE);
      EXPECT_EQ(reg(R_A1), PARTNER_MENU_STATE + LOBBY_MENU_RECORD_INCOMING_EXCHANGE);
      log.push_back("names");
    });
    fake_fn(gs::partner_summary_rebuild::address, [this] {
      EXPECT_EQ(reg(R_A0), PARTNER_MENU_STATE);
      log.push_back("summary");
    });
    fake_fn(eb::stamp_local_time::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      log.push_back("stamp " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    // Answers without logging, so the storage question leaves no line in the log. Its effect is
    // seen in the help line instead.
    fake_fn(gs::visitor_storage_status::address, [this] {
      EXPECT_EQ(reg(R_A0), PARTNER_MENU_STATE);
      reg(R_V0) = storage;
    });
  }
  static std::string hex(u32 v) {
    char text[16];
    snprintf(text, sizeof text, "%08x", v);
    return text;
  }
  // Sets the sub-state and empties the log, then makes one dispatcher call, which stands for one
  // frame. The other record fields carry over, so consecutive calls can follow a countdown or a
  // message; the sub-state must be given anew each time.
  u32 step(u32 sub, u32 pressed = 0) {
    set(LOBBY_MENU_RECORD_SUB_STATE, sub);
    log.clear();
    return run_handler(gs::wireless_menu_step::address, pressed);
  }
  static u32 message() { return at(LOBBY_MENU_RECORD_WIRELESS_MESSAGE); }
  static u32 notice() { return psp_load_u8(GAME_STATE + GAME_STATE_RESUMED); }
  // Fills the visitor record at ADDRESS with a pattern of SEED.
  static void pattern(u32 address, u32 seed) {
    // Each byte holds seed + offset, so within one record no two bytes are equal and a member
    // copied to the wrong place is noticed.
    for (u32 o = 0; o < ROSTER_RECORD_SIZE; ++o) psp_store_u8(address + o, (seed + o) & 0xFF);
  }
  // Bytes 23 and 45 to 47 belong to no member. The member-by-member copy skips them, so the
  // destination keeps what it held there.
  static bool gap(u32 o) { return o == 23 || (o >= 45 && o <= 47); }

  // The defaults describe a run without trouble: switch on, start and closing calls answering 0,
  // worker still running, not yet linked, flag down. Storage 2 is neither of the two answers that
  // replace the help line.
  u32 switch_state = 1, close_answer = 0, start_answer = 0, state_2 = 0, running = 1, session_flag = 0, storage = 2;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// The dispatcher compares the sub-state with 10 before it uses the table. 10 is the first value
// past the end and 0xFF the largest a byte holds; both return 2 with the record's sub-state
// untouched.
TEST_F(WirelessTest, StepsPastNineOnlyStay) {
  for (const u32 sub : {10u, 0xFFu}) {
    EXPECT_EQ(step(sub, 0x4000), 2u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), sub);
  }
}

// LEFT is tried first and returns if it moves the cursor. With the cursor at 0 it cannot move, so
// LEFT and RIGHT together end at 1; from 1 the same buttons end at 0. A cursor of 2 matches
// neither Yes nor No, so CROSS does nothing.
TEST_F(WirelessTest, ThePromptMovesItsCursor) {
  const struct {
    u32 before, pressed, after, sounds;
  } cases[] = {{1, LEFT, 0, 1}, {0, LEFT, 0, 0}, {0, RIGHT, 1, 1}, {0, LEFT | RIGHT, 1, 1},
               {1, LEFT | RIGHT, 0, 1}, {1, RIGHT, 1, 0}, {2, CROSS, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " " << c.pressed);
    set(LOBBY_MENU_RECORD_YES_NO, c.before);
    EXPECT_EQ(step(0, c.pressed), 2u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), c.after);
    // Expects as many sounds of value 1 as the case gives, so a cursor that stays put must be
    // silent.
    EXPECT_EQ(sounds(), std::vector<u32>(c.sounds, 1));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 0u);
  }
}

TEST_F(WirelessTest, YesWithTheSwitchOnStartsTheRun) {
  set(LOBBY_MENU_RECORD_YES_NO, 0);
  set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0x0D);
  set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, 0);
  set(LOBBY_MENU_RECORD_WIRELESS_BITS, 20);
  psp_store_u8(GAME_STATE + GAME_STATE_RESUMED, 1);
  EXPECT_EQ(step(0, CROSS), 0u);
  // Both calls receive 10 because the countdown is stored before the voices read it back from the
  // record.
  EXPECT_EQ(log, (Log{"wlan", "voices_a 10 0", "pair 0 10"}));
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_COUNTDOWN), 10u);
  EXPECT_EQ(message(), 0xFFu);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_WIRELESS_BITS), 0u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 1u);
  EXPECT_EQ(notice(), 0u);
  EXPECT_TRUE(sounds().empty());
}

// Confirming with the switch off returns 2, not 0: the menu stays in this mode and step 9 takes
// over the panel on the next frame.
TEST_F(WirelessTest, YesWithTheSwitchOffAsksForIt) {
  switch_state = 0;
  set(LOBBY_MENU_RECORD_YES_NO, 0);
  EXPECT_EQ(step(0, CROSS), 2u);
  EXPECT_EQ(log, (Log{"wlan", "panel 130 08e00301 18"}));
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 9u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_WIRELESS_BITS), 16u);
  EXPECT_TRUE(sounds().empty());
}

// The back flags are added to those already set: 0x01 | 0x0C = 0x0D. The empty log shows that
// going back does not ask for the switch.
TEST_F(WirelessTest, NoOrCircleGoesBackToThePicker) {
  for (const auto& [cursor, pressed] : {std::pair{1u, CROSS}, std::pair{0u, CIRCLE}}) {
    set(LOBBY_MENU_RECORD_YES_NO, cursor);
    set(LOBBY_MENU_RECORD_STEP, 4);
    set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0x01);
    EXPECT_EQ(step(0, pressed), 3u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 3u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x0Du);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 32u);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(WirelessTest, StepOneWaitsItsCountdownThenSendsTheServedVisitor) {
  set(LOBBY_MENU_RECORD_COUNTDOWN, 10);
  // Step 1 returns even on the call that brings its countdown to 0, so 10 takes ten silent calls
  // and the session starts on the eleventh. Steps 3, 4 and 6 differ: they go on in the same call
  // that reaches 0.
  for (u32 k = 0; k < 10; ++k) {
    EXPECT_EQ(step(1), 2u);
    EXPECT_TRUE(log.empty()) << k;
  }
  EXPECT_EQ(at(LOBBY_MENU_RECORD_COUNTDOWN), 0u);
  pattern(visitor(1), 0x30);
  // The 0xEE background makes bytes that no copy writes recognisable, and the character bytes from
  // 0xA0 differ from the visitor's pattern.
  for (u32 o = 0; o < 132; ++o) psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_OUTGOING_EXCHANGE + o, 0xEE);
  for (u32 o = 0; o < 18; ++o) psp_store_u8(GAME_STATE + GAME_STATE_CHARACTER + o, 0xA0 + o);
  set(LOBBY_MENU_RECORD_NOTICE_MARK, 1);
  EXPECT_EQ(step(1), 2u);
  // Step 2 runs in the same call.
  EXPECT_EQ(log, (Log{"start", "memcpy +620 " + hex(GAME_STATE + GAME_STATE_CHARACTER) + " 18", "buffer1 +508 132",
                      "buffer2 +640 132", "buffer3 +772 1", "buffer4 +773 1", "flag", "worker", "state2", "running"}));
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_NOTICE_MARK), 0u);
  for (u32 o = 0; o < ROSTER_RECORD_SIZE; ++o)
    ASSERT_EQ(at(LOBBY_MENU_RECORD_OUTGOING_EXCHANGE + o), gap(o) ? 0xEEu : ((0x30 + o) & 0xFF)) << o;
  for (u32 o = 0; o < 18; ++o) EXPECT_EQ(at(LOBBY_MENU_RECORD_OUTGOING_EXCHANGE + 112 + o), 0xA0 + o);
  // The visitor record takes 112 bytes and the character bytes 18, which ends at 130. Neither copy
  // writes the last two bytes of the 132-byte exchange, so they keep the background.
  EXPECT_EQ(at(LOBBY_MENU_RECORD_OUTGOING_EXCHANGE + 130), 0xEEu);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_OUTGOING_EXCHANGE + 131), 0xEEu);
}

TEST_F(WirelessTest, ASessionThatCannotStartFailsTheRun) {
  // The start answer is tested as a signed number, and this one has its top bit set, so it is
  // negative. The log must stop at "start": no buffer is handed over and step 2 does not run.
  start_answer = 0x80410001;
  EXPECT_EQ(step(1), 2u);
  EXPECT_EQ(log, Log{"start"});
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 6u);
  EXPECT_EQ(message(), 7u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), 1u);
  // This countdown is what step 6 waits on before it makes the closing call.
  EXPECT_EQ(at(LOBBY_MENU_RECORD_COUNTDOWN), 90u);
}

TEST_F(WirelessTest, StepTwoRunsTheWorkerUntilItEnds) {
  // The notice shows once, while the session's flag is up.
  session_flag = 0x101;
  // The flag is tested by its low byte, so 0x101 counts as up. The message also needs the notice
  // byte at 1 and the mark still 0.
  psp_store_u8(GAME_STATE + GAME_STATE_RESUMED, 1);
  set(LOBBY_MENU_RECORD_COUNTDOWN, 3);
  EXPECT_EQ(step(2), 2u);
  EXPECT_EQ(message(), 1u);
  EXPECT_EQ(notice(), 0u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_NOTICE_MARK), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_COUNTDOWN), 2u);
  psp_store_u8(GAME_STATE + GAME_STATE_RESUMED, 1);
  set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, 0);
  // The mark from the first call blocks a second notice message, so the notice byte stays raised
  // and the message stays at 0.
  EXPECT_EQ(step(2), 2u);
  EXPECT_EQ(message(), 0u);
  EXPECT_EQ(notice(), 1u);
  // Linked: message 2 and a countdown of 90, once.
  state_2 = 1;
  // The old countdown is lowered first, then linking sets it to 90, so the full value is visible
  // after this call.
  EXPECT_EQ(step(2), 2u);
  EXPECT_EQ(message(), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_COUNTDOWN), 90u);
  // The message is already 2, so the countdown is not set again and drops to 89. It does not hold
  // step 2; what is left when the worker ends is waited out by step 3.
  EXPECT_EQ(step(2), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_COUNTDOWN), 89u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 2u);
  // Only the low byte counts, so 0x100 means the worker has ended. The session is shut down in
  // that same call, before step 3 takes over.
  running = 0x100;
  EXPECT_EQ(step(2, CROSS), 2u);
  EXPECT_EQ(log, (Log{"flag", "worker", "state2", "running", "shutdown"}));
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 3u);
}

TEST_F(WirelessTest, StepThreeStoresTheReceivedVisitorCleaned) {
  // Visitors 3 to 6 are taken, so the search must settle on 7. Its old bytes are patterned to show
  // what the copy leaves alone, and its state, byte 0, is cleared to mark it free.
  for (u32 i = 3; i < 7; ++i) psp_store_u8(visitor(i), 1);
  pattern(visitor(7), 0x90);
  psp_store_u8(visitor(7), 0);
  // Past the three setting bytes lie the level-up bits and owned-item copies: left alone.
  psp_store_u8(GAME_STATE + GAME_STATE_RECORD_MARKS + 7, 5);
  pattern(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_INCOMING_EXCHANGE, 0x10);
  set(LOBBY_MENU_RECORD_COUNTDOWN, 2);
  EXPECT_EQ(step(3), 2u);  // 2 - 1 still holds
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(3), 2u);
  // The 17 is the received record's byte 1, 0x10 + 1, which must survive the cleaning to reach the
  // stamp. The switch is not asked because the session reported no event.
  EXPECT_EQ(log, (Log{"count", "own history", "names", "summary", "stamp 3 17", "partner history"}));
  const u32 stored = visitor(7);
  for (u32 o = 1; o < ROSTER_RECORD_SIZE; ++o) {
    // Starts from a plain copy: a member byte comes from the received pattern and a gap keeps the
    // slot's own 0x90 pattern. The two conditions below then override the bytes the step cleans or
    // marks.
    u32 expected = gap(o) ? (0x90 + o) & 0xFF : (0x10 + o) & 0xFF;
    if (o == 16 || o == 17 || o == 18 || o == 19 || o == 20 || o == 21 || o == 34 || o == 35 || o == 36 || o == 37 ||
        o == 42 || o == 43 || o == 74)
      expected = 0;
    // Only the low byte of this 16-bit value is replaced; byte 33 keeps the partner's 0x31.
    if (o == 32) expected = 0x55;
    ASSERT_EQ(psp_load_u8(stored + o), expected) << o;
    // The screen shows the record as stored (its gaps are those of the incoming record).
    ASSERT_EQ(at(LOBBY_MENU_RECORD_INCOMING_EXCHANGE + o), gap(o) ? (0x10 + o) & 0xFF : expected) << o;
  }
  // Index 7 is past the first three visitors, so the state is 4 and not 8. The byte is written
  // after the copy, which had brought over the cleaned 0.
  EXPECT_EQ(psp_load_u8(stored), 4u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_RECORD_MARKS + 7), 5u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 4u);
  EXPECT_EQ(message(), 3u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_COUNTDOWN), 90u);
}

TEST_F(WirelessTest, AFullVisitorTableStoresNothing) {
  // With no free slot the search runs from 3 to 12 and falls out to the logging. The copy,
  // ranking, summary and stamp are skipped, yet the run ends as a finished one at step 4.
  for (u32 i = 0; i < 13; ++i) psp_store_u8(visitor(i), 4);
  set(LOBBY_MENU_RECORD_PARTNER_COUNTED, 1);
  pattern(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_INCOMING_EXCHANGE, 0x10);
  EXPECT_EQ(step(3), 2u);
  EXPECT_EQ(log, Log{"partner history"});
  // The cleaning comes before the search, so the incoming record is changed even when nothing is
  // stored. At 74 a single byte is cleared; 75 keeps 0x10 + 75 = 0x5B.
  EXPECT_EQ(at(LOBBY_MENU_RECORD_INCOMING_EXCHANGE), 0u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_INCOMING_EXCHANGE + 32), 0x55u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_INCOMING_EXCHANGE + 33), 0x31u);  // the partner's high byte
  EXPECT_EQ(at(LOBBY_MENU_RECORD_INCOMING_EXCHANGE + 74), 0u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_INCOMING_EXCHANGE + 75), 0x5Bu);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 4u);
  for (u32 i = 0; i < 13; ++i) EXPECT_EQ(psp_load_u8(visitor(i)), 4u);
}

// The count is settled before the status is looked at, so a refused exchange that the partner
// counted is counted here too. Nothing is stored or written to the partner history.
TEST_F(WirelessTest, APartnerStatusFailsTheRunAfterCounting) {
  set(LOBBY_MENU_RECORD_PARTNER_STATUS, 1);
  EXPECT_EQ(step(3), 2u);
  EXPECT_EQ(log, (Log{"count", "own history"}));
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 6u);
  EXPECT_EQ(message(), 5u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_COUNTDOWN), 90u);
}

TEST_F(WirelessTest, SessionEventsDecideTheNextStep) {
  // With the switch on, events 3, 2 and 1 lead to the retry prompt, the restart wait and the
  // failed ending. Event 4 matches none, so step 3 stays with its fields unchanged. With any
  // switch answer but 1 the event no longer matters and the panel comes up.
  const struct {
    u32 event, wlan, sub, message, yes_no, countdown, bits;
  } cases[] = {
      {3, 1, 7, 109, 1, 0, 0},  {2, 1, 8, 11, 0, 150, 2}, {1, 1, 6, 7, 1, 90, 0},
      {4, 1, 3, 0, 0, 0, 0},    {2, 0, 9, 0, 0, 0, 16},   {1, 3, 9, 0, 0, 0, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "event " << c.event << " switch " << c.wlan);
    // Cleared for each case, so a value an event does not write reads as 0 and not as the previous
    // case's result.
    for (const u32 f : {LOBBY_MENU_RECORD_WIRELESS_MESSAGE, LOBBY_MENU_RECORD_YES_NO, LOBBY_MENU_RECORD_COUNTDOWN,
                        LOBBY_MENU_RECORD_WIRELESS_BITS})
      set(f, 0);
    psp_store_u32(SESSION + ADHOC_SESSION_EVENT, c.event);
    switch_state = c.wlan;
    EXPECT_EQ(step(3), 2u);
    EXPECT_EQ(log, c.wlan == 1 ? Log{"wlan"} : (Log{"wlan", "panel 130 08e00302 18"}));
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), c.sub);
    // Event 3 gives 109, which is message 9 with the hiding 100 added. The retry prompt takes the
    // 100 off when its notice arrives.
    EXPECT_EQ(message(), c.message);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), c.yes_no);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_COUNTDOWN), c.countdown);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_WIRELESS_BITS), c.bits);
  }
}

TEST_F(WirelessTest, TheSuccessfulEndRaisesTheNotice) {
  set(LOBBY_MENU_RECORD_COUNTDOWN, 1);
  set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, 3);
  // Left raised on purpose: step 4 must clear it before the closing call, which the fake checks,
  // and raise it again afterwards.
  psp_store_u8(GAME_STATE + GAME_STATE_RESUMED, 1);
  EXPECT_EQ(step(4), 2u);
  EXPECT_EQ(log, Log{"close"});
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 5u);
  EXPECT_EQ(message(), 0xFFu);
  EXPECT_EQ(notice(), 1u);
  // Step 5 shows the finished exchange and opens the buttons, then CROSS or CIRCLE leaves.
  set(LOBBY_MENU_RECORD_MODE, 5);
  // CROSS on the frame that handles the notice is swallowed: the result is 2 and the menu stays.
  // The buttons count from the next call on, once bit 0x01 is set.
  EXPECT_EQ(step(5, CROSS), 2u);
  EXPECT_EQ(log, (Log{"voices_b 4 0", "level 0 4"}));
  EXPECT_EQ(notice(), 0u);
  EXPECT_EQ(message(), 4u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_WIRELESS_BITS), 1u);
  EXPECT_EQ(step(5, 0), 2u);
  // Leaving first puts the mode, 5, in the help line; storage 0 replaces it with 19 and storage 1
  // with 20. When both buttons are down CIRCLE decides the result, 3. The done bit stays set, so
  // each case can leave again.
  const struct {
    u32 pressed, storage, result, help;
  } leaves[] = {{CROSS, 2, 0, 5}, {CIRCLE, 0, 3, 19}, {CROSS | CIRCLE, 1, 3, 20}};
  for (const auto& c : leaves) {
    set(LOBBY_MENU_RECORD_STEP, 4);
    set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 1);
    storage = c.storage;
    EXPECT_EQ(step(5, c.pressed), c.result);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 1u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), c.help);
  }
}

// Bit 0x10 belongs to the panel and retry prompt, not to this step. Without 0x01 and with no
// notice, CROSS must be ignored.
TEST_F(WirelessTest, StepFiveWaitsForItsBit) {
  set(LOBBY_MENU_RECORD_WIRELESS_BITS, 0x10);
  set(LOBBY_MENU_RECORD_STEP, 4);
  EXPECT_EQ(step(5, CROSS), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 4u);
  EXPECT_TRUE(log.empty());
}

TEST_F(WirelessTest, TheFailedEndHidesOrShowsItsMessage) {
  // An answer of 0 hides the message, a negative one shows it. Hiding takes 7 to 107 and showing
  // takes 107 back to 7; a value already on the wanted side of 99 is left alone, so repeating
  // either does not add or subtract 100 twice.
  const struct {
    u32 answer, before, after, bits;
    Log log;
  } cases[] = {
      {0, 7, 107, 0, Log{"close"}},
      {0, 107, 107, 0, Log{"close"}},
      {0x80000001, 107, 7, 24, Log{"close", "voices_b 4 0", "level 0 4"}},
      {0x80000001, 5, 5, 24, Log{"close", "voices_b 4 0", "level 0 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    close_answer = c.answer;
    set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, c.before);
    set(LOBBY_MENU_RECORD_WIRELESS_BITS, 0);
    set(LOBBY_MENU_RECORD_COUNTDOWN, 0);
    EXPECT_EQ(step(6), 2u);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(message(), c.after);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_WIRELESS_BITS), c.bits);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 7u);
    // The notice is raised for both answers, so the retry prompt's first call shows even a message
    // that was hidden here.
    EXPECT_EQ(notice(), 1u);
  }
  set(LOBBY_MENU_RECORD_COUNTDOWN, 90);
  // While the countdown holds, the closing call must not be made: it drops from 90 to 89 and the
  // log stays empty.
  EXPECT_EQ(step(6), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_COUNTDOWN), 89u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 6u);
}

TEST_F(WirelessTest, TheRetryPromptShowsItsNoticeFirst) {
  psp_store_u8(GAME_STATE + GAME_STATE_RESUMED, 1);
  set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, 109);
  set(LOBBY_MENU_RECORD_YES_NO, 1);
  // LEFT would move the cursor from 1, but the notice is handled first and the button is dropped.
  // The message goes from 109 to 9 and the bits become 0x18, which is 24.
  EXPECT_EQ(step(7, LEFT), 2u);
  EXPECT_EQ(log, (Log{"voices_b 4 0", "level 0 4"}));
  EXPECT_EQ(notice(), 0u);
  EXPECT_EQ(message(), 9u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_WIRELESS_BITS), 24u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), 1u);
  set(LOBBY_MENU_RECORD_WIRELESS_BITS, 0x08);
  // The buttons need bit 0x10; with 0x08 alone the prompt ignores them.
  EXPECT_EQ(step(7, LEFT), 2u);  // no buttons yet
  EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), 1u);
}

TEST_F(WirelessTest, TheRetryPromptTakesTheButtons) {
  // Shows the order in which held buttons are tried. LEFT with CROSS at No moves to Yes and stops
  // there, while at Yes LEFT has nowhere to go and CROSS starts the run. At No, CROSS is tried
  // before CIRCLE, so both together give 0 and not 3, the reverse of step 5.
  const struct {
    u32 before, pressed, wlan, result, cursor, sub, step;
    std::vector<u32> sounds;
    Log log;
  } cases[] = {
      {1, LEFT | CROSS, 1, 2, 0, 7, 4, {1}, {}},
      {0, LEFT | RIGHT, 1, 2, 1, 7, 4, {1}, {}},
      {1, RIGHT, 1, 2, 1, 7, 4, {}, {}},
      {0, LEFT | CROSS, 1, 0, 0, 1, 4, {}, {"wlan", "voices_a 10 0", "pair 0 10"}},
      {0, CROSS, 0, 2, 0, 9, 4, {}, {"wlan", "panel 130 08e00301 18"}},
      {1, CROSS, 1, 0, 1, 7, 1, {}, {}},
      {0, CIRCLE, 1, 3, 0, 7, 1, {}, {}},
      {1, CIRCLE | CROSS, 1, 0, 1, 7, 1, {}, {}},
      {0, 0, 1, 2, 0, 7, 4, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " " << c.pressed << " " << c.wlan);
    switch_state = c.wlan;
    set(LOBBY_MENU_RECORD_WIRELESS_BITS, 24);
    set(LOBBY_MENU_RECORD_YES_NO, c.before);
    set(LOBBY_MENU_RECORD_STEP, 4);
    set(LOBBY_MENU_RECORD_MODE, 5);
    set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0x03);
    EXPECT_EQ(step(7, c.pressed), c.result);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), c.cursor);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), c.sub);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), c.step);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(log, c.log);
    // Leaving changes the menu step, not the sub-state, which is why these cases still expect
    // sub-state 7.
    if (c.step == 1) {
      EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0u);
      EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 5u);
    }
    if (c.sub == 1) {
      EXPECT_EQ(at(LOBBY_MENU_RECORD_COUNTDOWN), 10u);
      EXPECT_EQ(message(), 0xFFu);
      EXPECT_EQ(at(LOBBY_MENU_RECORD_WIRELESS_BITS), 0u);
      EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 1u);
    }
    if (c.sub == 9) { EXPECT_EQ(at(LOBBY_MENU_RECORD_WIRELESS_BITS), 16u); }
  }
}

TEST_F(WirelessTest, TheRestartWaitCountsDown) {
  set(LOBBY_MENU_RECORD_COUNTDOWN, 2);
  set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, 11);
  set(LOBBY_MENU_RECORD_WIRELESS_BITS, 2);
  psp_store_u8(GAME_STATE + GAME_STATE_RESUMED, 1);
  EXPECT_EQ(step(8), 2u);
  EXPECT_EQ(log, Log{"wlan"});
  EXPECT_EQ(at(LOBBY_MENU_RECORD_COUNTDOWN), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 8u);
  // The call that lowers the countdown from 1 to 0 also switches to step 1. The countdown stays 0,
  // so step 1 has no ten-frame wait here.
  EXPECT_EQ(step(8), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 1u);
  EXPECT_EQ(message(), 0xFFu);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_WIRELESS_BITS), 0u);
  EXPECT_EQ(notice(), 0u);
  // Step 1 then starts the session at once.
  EXPECT_EQ(step(1), 2u);
  EXPECT_EQ(log.front(), "start");
}

TEST_F(WirelessTest, TheRestartWaitWatchesTheSwitchAndCircle) {
  switch_state = 2;
  set(LOBBY_MENU_RECORD_COUNTDOWN, 1);
  EXPECT_EQ(step(8), 2u);
  EXPECT_EQ(log, (Log{"wlan", "panel 130 08e00302 18"}));
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 9u);
  // The switch is checked before the countdown is lowered, so the 1 is kept. In the other order
  // this call would have restarted the session with the switch off.
  EXPECT_EQ(at(LOBBY_MENU_RECORD_COUNTDOWN), 1u);
  set(LOBBY_MENU_RECORD_MODE, 5);
  set(LOBBY_MENU_RECORD_STEP, 4);
  EXPECT_EQ(step(8, CIRCLE), 3u);
  // No "wlan" line: CIRCLE is handled before the switch is asked, so the player can leave even
  // while it is off.
  EXPECT_EQ(log, (Log{"voices_b 0 0", "level 0 4"}));
  EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 5u);
}

TEST_F(WirelessTest, TheSwitchOffPanelIsDrawnUntilCross) {
  set(LOBBY_MENU_RECORD_MODE, 5);
  set(LOBBY_MENU_RECORD_STEP, 4);
  EXPECT_EQ(step(9, CIRCLE), 2u);
  EXPECT_EQ(log, Log{"draw"});
  EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 4u);
  set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 1);
  EXPECT_EQ(step(9, CROSS), 2u);
  // The panel is drawn once more after being cleared, since the draw call is shared by both paths.
  // Unlike the other ways out, this one returns 2.
  EXPECT_EQ(log, (Log{"clear", "voices_b 0 0", "level 0 4", "draw"}));
  EXPECT_EQ(sounds(), std::vector<u32>{6});
  EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 5u);
  // The sub-state is left at 9; the menu is out of this mode because its step is now 1.
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 9u);
}

TEST_F(WirelessTest, TheRecordCopyTakesEveryMember) {
  const u32 dst = 0x08B80000, src = 0x08B90000;
  pattern(src, 0x20);
  for (u32 o = 0; o < ROSTER_RECORD_SIZE; ++o) psp_store_u8(dst + o, 0xEE);
  reg(R_A0) = dst;
  reg(R_A1) = src;
  call(gs::visitor_record_copy::address);
  // The pair copies advance a0, so the routine has to save the destination in v0 before they
  // start.
  EXPECT_EQ(reg(R_V0), dst);
  for (u32 o = 0; o < ROSTER_RECORD_SIZE; ++o) ASSERT_EQ(psp_load_u8(dst + o), gap(o) ? 0xEEu : (0x20 + o) & 0xFF) << o;
}

}  // namespace
