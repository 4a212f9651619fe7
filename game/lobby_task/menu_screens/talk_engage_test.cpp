// The engagement of a talk partner, the talk-mark probe and the starter dispatch.
#include "game/lobby_task/menu_screens/talk_screen_test_fixture.h"

namespace {

using namespace talk_screen_test;

constexpr u32 CONDITIONS = 0x08CD0000;
constexpr u32 CHARACTER = PARTNER;
// In order: camera plus area flags, camera unless the condition holds, the scripted talk, and the
// common end that does nothing more.
constexpr u32 ENGAGE_CASES[4] = {0x09a95850, 0x09a95874, 0x09a958ac, 0x09a95924};

// Replaces the routines around talk_engage, talk_mark_probe and talk_starter_dispatch with logging
// fakes, so a test compares the order of calls as text and then reads the lobby and character
// records. The two jump tables are filled here as well, because the code under test takes its case
// addresses from them.
class TalkEngageTest : public TalkScreenTest {
 protected:
  void SetUp() override {
    TalkScreenTest::SetUp();
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    // The fake has to do the clearing itself, since later checks expect zeros in this range. The
    // 20 bytes from +44 to +63 hold the script, typing, choice, talk id, page and page count.
    logged_line(eb::memset::address, "clear talk", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY + 44);
      EXPECT_EQ(reg(R_A2), 20u);
      for (u32 i = 0; i < 20; ++i) psp_store_u8(LOBBY + 44 + i, 0);
    });
    logged_line(lt::lobby_obj_set_motion::address, "motion", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
    });
    logged_line(eb::camera_focus_set::address, "look", {}, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), CHARACTER);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    on(lt::lobby_char_area13_flags_clear::address, CHARACTER, "area13");
    logged_line(game::game_sub::id_condition_checks::address, "cond", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      respond();
    });
    logged_line(lt::talk_find_script::address, "script", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      respond();
    });
    on(lt::talk_page_count::address, LOBBY, "count");
    // Only the probe reaches this call, with a2 = 1. It sets the talk mark, which must survive the
    // probe, and page 9, which the probe must put back to 0.
    logged_line(lt::talk_start_switch::address, "opening", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A1), CHARACTER);
      EXPECT_EQ(reg(R_A2), 1u);
      psp_store_u8(CHARACTER + 1156, 1);
      psp_store_u16(LOBBY + 60, 9);
    });
    // Every starter the dispatch can reach, by its case.
    const u32 starters[25] = {
        lt::pretalk_topics1_21::address,     lt::pretalk_mode3_k1::address,          lt::pretalk_mode10::address,
        lt::pretalk_topics34_48::address,    lt::pretalk_mode3_or_topic31_33::address, lt::pretalk_mode9::address,
        lt::pretalk_mode35_or_topic30::address, lt::pretalk_mode9_or_topic0::address, lt::pretalk_topic22_23::address,
        lt::pretalk_topic24::address,        lt::pretalk_topics49_77::address,       lt::pretalk_menu2_or_topic26::address,
        lt::pretalk_menu3_or_topic27::address, lt::pretalk_menu5_or_topic29::address, lt::pretalk_mode3::address,
        lt::pretalk_mode46::address,         lt::pretalk_mode43::address,            lt::pretalk_mode44::address,
        lt::pretalk_mode45::address,         lt::pretalk_topic25::address,           lt::pretalk_mode57::address,
        lt::lottery_screen_starter::address, lt::mode2_or_event28_starter::address,  lt::mode2_or_event86_starter::address,
        lt::starter_none::address};
    // The array follows the order of the dispatch's case entries, so index k belongs to address
    // 0x09a959dc + 16 * k and the log names the starter by that index.
    for (u32 k = 0; k < 25; ++k) {
      logged_line(starters[k], "starter", [k](const guest_call& c) {
        return c.name + " " + std::to_string(k) + " probe " + std::to_string(c.arg(2));
      }, [this, k] {
        EXPECT_EQ(reg(R_A0), LOBBY);
        EXPECT_EQ(reg(R_A1), CHARACTER);
        // The dispatch does not clear the mark itself; talk_mark_probe does so before calling it.
        // A test that calls the dispatch directly with a2 = 1 therefore needs the mark at 0
        // beforehand.
        if (reg(R_A2) == 1) { EXPECT_EQ(psp_load_u8(CHARACTER + 1156), 0u) << "the probe clears the mark first"; }
        // These writes give the probe something to restore: without its saved copies, mode 36 and
        // event 28 would remain in the lobby.
        if (k == 7) {  // a starter that writes mode 36 with an event
          psp_store_u32(LOBBY, 36);
          psp_store_u32(LOBBY + 4, 28);
        }
        // Runs after the context was cleared, so the zeros checked later at +52 and +56 can only
        // come from the scripted case's own resets.
        if (k == 5 && reg(R_A2) == 0) {  // a starter that left a page typing with a choice
          psp_store_u32(LOBBY + 52, 7);
          psp_store_u8(LOBBY + 56, 3);
        }
      });
    }
    // Ids 25 to 32 wrap round to starters 0 to 7, so id 29, for example, runs starter 4.
    for (u32 id = 0; id < 33; ++id) psp_store_u32(TALK_STARTER_CASES + 4 * id, 0x09a959dc + 16 * (id % 25));
    // By default an engagement ends after its starter; a test that wants a camera or scripted case
    // overwrites the entry of its id.
    for (u32 id = 0; id < 33; ++id) psp_store_u32(TALK_ENGAGE_CASES + 4 * id, ENGAGE_CASES[3]);
  }
  // Sets the talk id and the current motion, runs one engagement and returns only the calls made
  // by it.
  Log engage(u32 id, u32 motion = 0) {
    psp_store_u8(CHARACTER + 1152, id);
    psp_store_u8(CHARACTER + 665, motion);
    clear_log();
    reg(R_A0) = LOBBY;
    reg(R_A1) = CHARACTER;
    call(lt::talk_engage::address);
    return lines();
  }
};

TEST_F(TalkEngageTest, EngageRunsTheStarter) {
  // Motions 112 and 113 select mode 6; 114 lies just past them and gives mode 5 like any other
  // motion.
  for (auto [motion, mode] : {std::pair{0u, 5u}, {112u, 6u}, {113u, 6u}, {114u, 5u}}) {
    psp_store_u8(CHARACTER + 1156, 1);
    // A leftover value inside the talk context, which must be gone after the engagement.
    psp_store_u32(LOBBY + 48, 0x1234);
    EXPECT_EQ(engage(2, motion), (Log{"clear talk", "motion 0 100", "starter 2 probe 0"}));
    EXPECT_EQ(psp_load_u32(LOBBY), mode) << motion;
    EXPECT_EQ(psp_load_u8(LOBBY + 8), 1u);
    EXPECT_EQ(psp_load_u8(CHARACTER + 1156), 0u);
    EXPECT_EQ(psp_load_u32(LOBBY + 48), 0u);
  }
  // Talk id 33 and above: no starter, no case.
  EXPECT_EQ(engage(33), (Log{"clear talk", "motion 0 100"}));
  // A starter table slot naming the common tail runs no starter.
  psp_store_u32(TALK_STARTER_CASES + 4 * 4, 0x09a95b64);
  // Both the dispatch and the engagement jump through a table, so the entry must be a valid label
  // even when no starter is wanted; the tail address serves as that.
  EXPECT_EQ(engage(4), (Log{"clear talk", "motion 0 100"}));
}

TEST_F(TalkEngageTest, HeldTalkId29) {
  // With byte +28 nonzero, id 29 leaves right after the context is cleared. Mode, busy byte and
  // talk mark keep their earlier values, which the checks below confirm.
  psp_store_u8(LOBBY + 28, 1);
  psp_store_u32(LOBBY, 0);
  psp_store_u8(CHARACTER + 1156, 1);
  EXPECT_EQ(engage(29), (Log{"clear talk"}));
  EXPECT_EQ(psp_load_u32(LOBBY), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
  EXPECT_EQ(psp_load_u8(CHARACTER + 1156), 1u);
  psp_store_u8(LOBBY + 28, 0);
  // With the byte back at 0 the same id goes through fully: clear, motion and starter.
  EXPECT_EQ(engage(29).size(), 3u);
}

TEST_F(TalkEngageTest, EngageCases) {
  psp_store_u32(TALK_ENGAGE_CASES + 4 * 1, ENGAGE_CASES[0]);
  EXPECT_EQ(engage(1), (Log{"clear talk", "motion 0 100", "starter 1 probe 0", "look", "area13"}));
  psp_store_u32(TALK_ENGAGE_CASES + 4 * 3, ENGAGE_CASES[1]);
  // Only the low byte of the answer counts: 0x100 & 0xFF is 0, so the condition does not hold and
  // the camera turns to the partner.
  answers["cond 95"] = {0x100};
  EXPECT_EQ(engage(3), (Log{"clear talk", "motion 0 100", "starter 3 probe 0", "cond 95", "look"}));
  answers["cond 95"] = {1};
  EXPECT_EQ(engage(3), (Log{"clear talk", "motion 0 100", "starter 3 probe 0", "cond 95"}));
  // The scripted talk.
  psp_store_u32(TALK_ENGAGE_CASES + 4 * 5, ENGAGE_CASES[2]);
  // With the flag set, no script is looked up and the script word stays cleared, yet mode 14 and
  // the camera still follow.
  answers["flag? 29"] = {1};
  EXPECT_EQ(engage(5), (Log{"clear talk", "motion 0 100", "starter 5 probe 0", "flag? 29", "look"}));
  EXPECT_EQ(psp_load_u32(LOBBY), 14u);
  EXPECT_EQ(psp_load_u32(LOBBY + 44), 0u);
  answers["flag? 29"] = {0};
  answers["script 5"] = {0x08DD0000};
  // The page count is stored as a halfword, so 0x10006 becomes 6.
  answers["count"] = {0x10006};
  EXPECT_EQ(engage(5), (Log{"clear talk", "motion 0 100", "starter 5 probe 0", "flag? 29", "script 5", "count",
                            "look"}));
  EXPECT_EQ(psp_load_u32(LOBBY), 14u);
  EXPECT_EQ(psp_load_u32(LOBBY + 44), 0x08DD0000u);
  EXPECT_EQ(psp_load_u16(LOBBY + 60), 4u);
  EXPECT_EQ(psp_load_u8(LOBBY + 59), 5u);
  EXPECT_EQ(psp_load_u16(LOBBY + 62), 6u);
  // Starter 5 left 7 here and 3 in the choice byte; both must be reset before the script opens.
  EXPECT_EQ(psp_load_u32(LOBBY + 52), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + 56), 0u);
  // Byte +28 set: the case does nothing, the camera stays.
  psp_store_u8(LOBBY + 28, 1);
  psp_store_u32(LOBBY, 0);
  EXPECT_EQ(engage(5), (Log{"clear talk", "motion 0 100", "starter 5 probe 0"}));
  // Mode 5 is what the engagement wrote before its case; the stage byte is tested ahead of the
  // flag, so not even the flag question is logged.
  EXPECT_EQ(psp_load_u32(LOBBY), 5u);
}

TEST_F(TalkEngageTest, ProbeKeepsTheModeAndEvent) {
  // Id 7 picks the starter that overwrites both the mode and event words.
  psp_store_u8(CHARACTER + 1152, 7);
  psp_store_u8(CHARACTER + 1156, 1);
  psp_store_u32(LOBBY, 0);
  psp_store_u32(LOBBY + 4, 99);
  clear_log();
  reg(R_A0) = LOBBY;
  reg(R_A1) = CHARACTER;
  call(lt::talk_mark_probe::address);
  EXPECT_EQ(lines(), (Log{"starter 7 probe 1", "opening"}));
  EXPECT_EQ(psp_load_u32(LOBBY), 0u);
  // The starter wrote 28 here, so 99 shows that the word was saved before the dispatch and written
  // back after the opening.
  EXPECT_EQ(psp_load_u32(LOBBY + 4), 99u);
  EXPECT_EQ(psp_load_u16(LOBBY + 60), 0u);
  EXPECT_EQ(psp_load_u8(CHARACTER + 1156), 1u);  // the mark the opening set stays
}

TEST_F(TalkEngageTest, DispatchPassesTheArguments) {
  for (u32 k = 0; k < 25; ++k) {
    psp_store_u8(CHARACTER + 1152, k);
    clear_log();
    reg(R_A0) = LOBBY;
    reg(R_A1) = CHARACTER;
    reg(R_A2) = 1;
    call(lt::talk_starter_dispatch::address);
    EXPECT_EQ(lines(), (Log{"starter " + std::to_string(k) + " probe 1"}));
  }
  // Id 200 is outside the 33 table entries, so the dispatch must go to its tail without reading
  // the table.
  psp_store_u8(CHARACTER + 1152, 200);
  clear_log();
  reg(R_A0) = LOBBY;
  reg(R_A1) = CHARACTER;
  call(lt::talk_starter_dispatch::address);
  EXPECT_EQ(lines(), Log{});
}

}  // namespace
