// The lobby menu's request and stages: the stage installs (an all-zero constant keeps the old
// stage), the awards of the opening, the frames of the menu, the rebuild's steps and fades, and
// the visitor refresh by area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/eboot/menu_context.h"
#include "kit_gen/lobby_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;

// REQUEST goes into LOBBY_OBJECT_PTR, so the request's mode is the word at REQUEST and its busy
// flag the byte at REQUEST + 8. The addresses differ so that a check of a0 tells which object a
// routine was handed.
constexpr u32 REQUEST = 0x09B40000, MENU = 0x08D00000, FADE = 0x08D40000;

// Base of the stage tests. It fills the pointer globals the stages read and gives each stage
// constant its own words, so that stage() shows which constant was installed and whether its three
// words kept their order.
class LobbyMenuStagesTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(LOBBY_OBJECT_PTR, REQUEST);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    // Answers 1 when any bit of the three words is set. The install macro passes its stack copy
    // here, while lobby_menu_run_stage passes the record's own stage field, so the test must go by
    // the pointer in a0.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      const u32 p = reg(R_A0);
      reg(R_V0) = (psp_load_u32(p) | psp_load_u32(p + 4) | psp_load_u32(p + 8)) != 0 ? 1 : 0;
    });
    for (u32 w = 0; w < 3; ++w) {
      psp_store_u32(START_STAGE + 4 * w, 0x100 + w);
      psp_store_u32(MENU_STAGE_CONSTANT + 4 * w, 0x200 + w);
      psp_store_u32(REBUILD_STAGE + 4 * w, 0x300 + w);
    }
  }
  // The stage member pointer is twelve bytes at record offset 776. The literal offsets check the
  // layout independently of LOBBY_MENU_RECORD_STAGE.
  static std::vector<u32> stage() {
    return {psp_load_u32(PARTNER_MENU_STATE + 776), psp_load_u32(PARTNER_MENU_STATE + 780), psp_load_u32(PARTNER_MENU_STATE + 784)};
  }
  static void set_stage(u32 a, u32 b, u32 c) {
    psp_store_u32(PARTNER_MENU_STATE + 776, a);
    psp_store_u32(PARTNER_MENU_STATE + 780, b);
    psp_store_u32(PARTNER_MENU_STATE + 784, c);
  }
  // One call is one frame of the stage: state passes from call to call only through guest memory,
  // with the record in a0 each time.
  void enter(u32 address) {
    reg(R_A0) = PARTNER_MENU_STATE;
    call(address);
  }
  // Records the named calls in order.
  void log_fn(u32 address, const std::string& name) {
    // The logging fake sets no v0, so it fits calls whose result the caller ignores.
    fake_fn(address, [this, name] { log.push_back(name); });
  }
  std::vector<std::string> log;
};

TEST_F(LobbyMenuStagesTest, RequestPlacesCode63AndInstallsTheStartStage) {
  set_stage(7, 7, 7);
  enter(gs::lobby_request_mode63::address);
  EXPECT_EQ(psp_load_u32(REQUEST), 63u);
  EXPECT_EQ(psp_load_u8(REQUEST + 8), 1u);
  EXPECT_EQ(stage(), (std::vector<u32>{0x100, 0x101, 0x102}));
  // An all-zero constant keeps the stage; the request is still placed.
  for (u32 w = 0; w < 3; ++w) psp_store_u32(START_STAGE + 4 * w, 0);
  // Clearing the mode first proves that the 63 below comes from the second call and is not left
  // over from the first.
  psp_store_u32(REQUEST, 0);
  set_stage(7, 8, 9);
  enter(gs::lobby_request_mode63::address);
  EXPECT_EQ(psp_load_u32(REQUEST), 63u);
  EXPECT_EQ(stage(), (std::vector<u32>{7, 8, 9}));
  // One set bit in the last word is enough to install, and then all three words are copied, so the
  // old 7 and 8 become 0 as well.
  psp_store_u32(START_STAGE + 8, 0x80000000);  // -0.0's bits are set bits
  enter(gs::lobby_request_mode63::address);
  EXPECT_EQ(stage(), (std::vector<u32>{0, 0, 0x80000000}));
}

TEST_F(LobbyMenuStagesTest, RunStageCallsTheInstalledMemberPointer) {
  std::vector<u32> called;
  fake_fn(eb::member_function_pointer_call::address, [&] { called = {reg(R_A0), reg(R_A1)}; });
  // With no stage installed the call must be skipped, which makes running the record harmless
  // between requests.
  set_stage(0, 0, 0);
  enter(gs::lobby_menu_run_stage::address);
  EXPECT_TRUE(called.empty());
  // The member pointer call gets the record in a0 and the address of the stored pointer in a1, not
  // the pointer's words.
  set_stage(0, 0xFFFFFFFF, 0x09C1F8A0);
  enter(gs::lobby_menu_run_stage::address);
  EXPECT_EQ(called, (std::vector<u32>{PARTNER_MENU_STATE, PARTNER_MENU_STATE + 776}));
}

TEST_F(LobbyMenuStagesTest, StartResetsThePhaseAndInstallsTheMenuStage) {
  // The phase (336) and display flags (343) begin nonzero so that the clearing shows. A phase left
  // at 2 would make the menu stage skip its opening and go on to the rebuild.
  psp_store_u8(PARTNER_MENU_STATE + 336, 2);
  psp_store_u8(PARTNER_MENU_STATE + 343, 0xFF);
  enter(gs::lobby_menu_stage_start::address);
  EXPECT_EQ(psp_load_u8(PARTNER_MENU_STATE + 336), 0u);
  EXPECT_EQ(psp_load_u8(PARTNER_MENU_STATE + 343), 0u);
  EXPECT_EQ(stage(), (std::vector<u32>{0x200, 0x201, 0x202}));
}

// Keeps the award mask in a 64-bit word that lasts over several openings within a test, so a bit
// set by one opening is seen by the next.
class MenuOpeningTest : public LobbyMenuStagesTest {
 protected:
  void SetUp() override {
    LobbyMenuStagesTest::SetUp();
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), REQUEST);
      sounds.push_back(reg(R_A1));
    });
    fake_fn(eb::save_mask64_test_bit::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = (awards >> reg(R_A1)) & 1;
    });
    fake_fn(eb::save_mask64_set_bit::address, [this] { awards |= 1ull << reg(R_A1); });
    // Compares byte by byte and stops at the first difference. The menu stage tests the result for
    // zero and nothing else, so the sign does not matter.
    fake_fn(eb::memcmp::address, [this] {
      EXPECT_EQ(reg(R_A1), GAME_STATE + GAME_STATE_OWN_PROFILE);
      EXPECT_EQ(reg(R_A2), 18u);
      int d = 0;
      for (u32 i = 0; i < 18 && d == 0; ++i) d = int(psp_load_u8(reg(R_A0) + i)) - int(psp_load_u8(reg(R_A1) + i));
      reg(R_V0) = static_cast<u32>(d);
    });
    fake_fn(eb::ui_request_push::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      requests.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    for (u32 i = 0; i < 18; ++i) psp_store_u8(GAME_STATE + GAME_STATE_OWN_PROFILE + i, 'a' + i);
  }
  // Fills the fields both award scans read. A differing name changes just its last byte, 'r' to
  // 's', so a comparison shorter than 18 bytes would wrongly match.
  static void visitor_with(u32 t, u32 state, u32 low, u32 high, bool same_name, u32 growth) {
    psp_store_u8(visitor(t) + ROSTER_RECORD_STATE, state);
    psp_store_u32(visitor(t) + ROSTER_RECORD_UNLOCKED, low);
    psp_store_u32(visitor(t) + ROSTER_RECORD_UNLOCKED + 4, high);
    for (u32 i = 0; i < 18; ++i) psp_store_u8(visitor(t) + ROSTER_RECORD_NAME + i, 'a' + i + (same_name || i != 17 ? 0 : 1));
    psp_store_u16(visitor(t) + ROSTER_RECORD_GROWTH_VALUE, growth);
  }
  // Runs phase 0 once. The step starts at 9 to show its reset, and the phase must reach 1
  // whichever way the award checks leave the routine.
  void open() {
    psp_store_u8(PARTNER_MENU_STATE + 336, 0);
    psp_store_u8(PARTNER_MENU_STATE + 337, 9);
    enter(gs::lobby_menu_stage_menu::address);
    EXPECT_EQ(psp_load_u8(PARTNER_MENU_STATE + 336), 1u);
    EXPECT_EQ(psp_load_u8(PARTNER_MENU_STATE + 337), 0u);
  }
  std::vector<u32> sounds;
  std::vector<std::vector<u32>> requests;
  u64 awards = 0;
};

TEST_F(MenuOpeningTest, Award43NeedsAllUnlocksAndThePlayersName) {
  // Each of these visitors fails one condition. The high unlock word must equal 0xF: 32 low bits
  // and 4 high ones make 36, and 0x1F adds a bit beyond them.
  visitor_with(0, 1, 0xFFFFFFFF, 0x1F, true, 0);   // a bit above the 36
  visitor_with(1, 0, 0xFFFFFFFF, 0xF, true, 0);    // free
  visitor_with(2, 1, 0xFFFFFFFF, 0xF, false, 0);   // another name
  visitor_with(3, 1, 0xFFFFFFFE, 0xF, true, 0);
  open();
  EXPECT_EQ(sounds, std::vector<u32>{9});
  EXPECT_EQ(awards, 0u);
  EXPECT_TRUE(requests.empty());
  // Two visitors qualify now, but the scan stops at the first match, so a single request is
  // pushed. State 0x20 counts because any nonzero state does.
  visitor_with(12, 1, 0xFFFFFFFF, 0xF, true, 0);
  visitor_with(5, 0x20, 0xFFFFFFFF, 0xF, true, 0);
  open();
  EXPECT_EQ(awards, 1ull << 43);
  EXPECT_EQ(requests, (std::vector<std::vector<u32>>{{7, 43, 0}}));
  open();  // set already: not granted again
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(MenuOpeningTest, Award44NeedsFiveVisitorsAtExactly7000) {
  // Four visitors count here; the free one and the one at 7001 do not, so the total of 4 stays
  // below 5. Their unlock words are 0, which keeps award 43 out of the way.
  for (u32 t = 0; t < 4; ++t) visitor_with(t, 1, 0, 0, true, 7000);
  visitor_with(4, 0, 0, 0, true, 7000);  // free
  visitor_with(5, 1, 0, 0, true, 7001);
  open();
  EXPECT_EQ(awards, 0u);
  // The fifth match, with state 2 instead of 1, brings the count to 5 and grants the award.
  visitor_with(12, 2, 0, 0, true, 7000);
  open();
  EXPECT_EQ(awards, 1ull << 44);
  EXPECT_EQ(requests, (std::vector<std::vector<u32>>{{7, 44, 0}}));
}

TEST_F(MenuOpeningTest, RunningPhaseTakesTheMirrorOnceTheMenuCloses) {
  // An answer of 2 means the menu is still open and leaves the phase at 1; any other answer closes
  // it.
  u32 answer = 2;
  fake_fn(gs::lobby_menu_frame::address, [&] {
    EXPECT_EQ(reg(R_A0), PARTNER_MENU_STATE);
    reg(R_V0) = answer;
  });
  log_fn(gs::game_state_record_clear::address, "summary");
  psp_store_u8(PARTNER_MENU_STATE + 336, 1);
  for (u32 t = 0; t < 3; ++t) psp_store_u8(PARTNER_MENU_STATE + 484 + t, 3 + t);
  // The byte after the three mirrored settings is set so that copying one too many would show in
  // the fourth mark.
  psp_store_u8(PARTNER_MENU_STATE + 487, 9);
  enter(gs::lobby_menu_stage_menu::address);
  EXPECT_EQ(psp_load_u8(PARTNER_MENU_STATE + 336), 1u);
  EXPECT_TRUE(log.empty());
  answer = 0;
  enter(gs::lobby_menu_stage_menu::address);
  EXPECT_EQ(psp_load_u8(PARTNER_MENU_STATE + 336), 2u);
  EXPECT_EQ(log, std::vector<std::string>{"summary"});
  for (u32 t = 0; t < 3; ++t) EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_RECORD_MARKS + t), 3 + t);
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_RECORD_MARKS + 3), 0u);
  // Phase 2: rebuild step 0 and the rebuild stage.
  psp_store_u8(PARTNER_MENU_STATE + 337, 3);
  // The step must go back to 0 here, since the rebuild stage starts from whatever step it finds; a
  // leftover 3 would skip the fade and the removals.
  enter(gs::lobby_menu_stage_menu::address);
  EXPECT_EQ(psp_load_u8(PARTNER_MENU_STATE + 337), 0u);
  EXPECT_EQ(stage(), (std::vector<u32>{0x300, 0x301, 0x302}));
  // Other phases do nothing.
  psp_store_u8(PARTNER_MENU_STATE + 336, 3);
  set_stage(1, 2, 3);
  enter(gs::lobby_menu_stage_menu::address);
  EXPECT_EQ(stage(), (std::vector<u32>{1, 2, 3}));
  EXPECT_EQ(psp_load_u8(PARTNER_MENU_STATE + 337), 0u);
}

// Drives the rebuild stage one step at a time. Its fakes check the object each call receives and
// log the call, so the tests can compare the order within a frame.
class RebuildTest : public LobbyMenuStagesTest {
 protected:
  void SetUp() override {
    LobbyMenuStagesTest::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, 0x08E00000);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    // The player is looked up on every call, before the step is examined, because s1 does not
    // carry over between frames.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08E00000u);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    fake_fn(gs::lobby_menu_changed::address, [this] { reg(R_V0) = changed; });
    fake_fn(eb::screen_fade_start_black::address, [this] {
      EXPECT_EQ(reg(R_A0), FADE);
      EXPECT_EQ(reg(R_A1), 8u);
      log.push_back("fade " + std::to_string(reg(R_A2)));
    });
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(AREA_MANAGER_PTR, AREA);
    // Builds the chain the virtual call follows: manager to area object, object to its table, and
    // the entry at byte 36, which is slot 9 of 4-byte entries.
    psp_store_u32(AREA, AREA_OBJECT);
    psp_store_u32(AREA_OBJECT, 0x08E40000);
    psp_store_u32(0x08E40000 + 36, 0x08F00000);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ROSTER);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x1234);
    // Makes a fake that checks a0 against the expected object and then logs its name; the name
    // also labels a failed check.
    const auto with = [this](const std::string& name, u32 a0) {
      return [this, name, a0] {
        EXPECT_EQ(reg(R_A0), a0) << name;
        log.push_back(name);
      };
    };
    fake_fn(lt::lobby_chars_set_flag4::address, with("flag4", CHARS));
    fake_fn(gs::managed_objects_clear::address, with("objects", OBJECTS));
    fake_fn(eb::area_records_destroy_all::address, with("area", AREA));
    fake_fn(lt::lobby_chars_destroy_all::address, with("destroy", CHARS));
    fake_fn(gs::spawn_class1a_on_entity::address, with("attach", PLAYER));
    fake_fn(gs::spawn_class01_on_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("spawn");
    });
    // The virtual target is faked by its plain address. It must receive the area object, not the
    // manager that points to it.
    fake_fn(0x08F00000, with("area rebuild", AREA_OBJECT));
    fake_fn(gs::roster_placement_build::address, with("placement", ROSTER));
    fake_fn(lt::lobby_chars_create::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARS);
      EXPECT_EQ(reg(R_A1), 0x1234u);
      log.push_back("create");
    });
  }
  // Sets the fade's state word, at offset 28, before the call and clears the log, so each
  // expectation covers a single frame.
  void step(u32 fade_state) {
    psp_store_u32(FADE + 28, fade_state);
    log.clear();
    enter(gs::lobby_menu_stage_rebuild::address);
  }
  u32 at() { return psp_load_u8(PARTNER_MENU_STATE + 337); }
  static constexpr u32 PLAYER = 0x08E10000, CHARS = 0x08E20000, OBJECTS = 0x08E30000, AREA = 0x08E50000,
                       AREA_OBJECT = 0x08E60000;
  u32 changed = 1;
};

TEST_F(RebuildTest, ChangedMenuFadesRebuildsTheSceneAndEndsTheRequest) {
  psp_store_u32(REQUEST, 63);
  psp_store_u8(REQUEST + 8, 1);
  for (u32 w = 0; w < 3; ++w) psp_store_u32(NULL_MEMBER_POINTER + 4 * w, 0);
  set_stage(5, 6, 7);
  psp_store_u8(MENU + MENU_CONTEXT_RANK_SOURCE, 1);
  psp_store_u8(PARTNER_MENU_STATE + 337, 0);
  // Step 0 does not look at the fade state, so it starts the fade to black even with state 2 set.
  step(2);
  EXPECT_EQ(log, std::vector<std::string>{"fade 1"});
  EXPECT_EQ(at(), 1u);
  step(2);  // still fading
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(at(), 1u);
  // State 3 counts as idle just as 0 does, which lets the marking of the characters go ahead.
  step(3);
  EXPECT_EQ(log, std::vector<std::string>{"flag4"});
  EXPECT_EQ(at(), 2u);
  // Steps 2 and 3 do not wait for the fade, so state 2 does not hold them back. Removal and
  // creation take separate frames.
  step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"objects", "area", "destroy"}));
  EXPECT_EQ(at(), 3u);
  step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"attach", "spawn", "area rebuild", "placement", "create", "fade 0"}));
  EXPECT_EQ(at(), 4u);
  step(1);  // fading in: the request stays, the menu byte goes
  EXPECT_EQ(psp_load_u32(REQUEST), 63u);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_RANK_SOURCE), 0u);
  EXPECT_EQ(stage(), (std::vector<u32>{5, 6, 7}));
  // Once the fade is idle, the mode, the busy flag and the stage are cleared together. The step
  // stays at 4 until the menu stage's phase 2 resets it.
  step(0);
  EXPECT_EQ(psp_load_u32(REQUEST), 0u);
  EXPECT_EQ(psp_load_u8(REQUEST + 8), 0u);
  EXPECT_EQ(stage(), (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ(at(), 4u);
}

// Without a change, step 0 moves to 4 and leaves the scene alone; the request itself ends on a
// later call. Step 5 matches no branch and stays as it is.
TEST_F(RebuildTest, UnchangedMenuGoesStraightToTheEnd) {
  changed = 0;
  psp_store_u8(PARTNER_MENU_STATE + 337, 0);
  step(0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(at(), 4u);
  psp_store_u8(PARTNER_MENU_STATE + 337, 5);
  step(0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(at(), 5u);
}

// Growth and the order countdown depend on the area, while the other four calls run in both cases
// and in the same order.
TEST_F(LobbyMenuStagesTest, VisitorRefreshSkipsGrowthInTheKeptAreas) {
  log_fn(gs::partner_growth_apply::address, "growth");
  log_fn(gs::partner_ability_countdown::address, "orders");
  log_fn(gs::partner_level_up::address, "levels");
  log_fn(gs::partner_abilities_unlock_all::address, "unlocks");
  log_fn(gs::partner_talk_pages_clear::address, "counters");
  log_fn(gs::game_state_record_clear::address, "summary");
  const std::vector<std::string> all = {"growth", "orders", "levels", "unlocks", "counters", "summary"};
  const std::vector<std::string> kept = {"levels", "unlocks", "counters", "summary"};
  // 1004 and 10302 lie just past kept areas, which shows that the list is matched by exact value
  // and not by range.
  const std::pair<u32, bool> cases[] = {{3004, true}, {1001, true}, {10301, true}, {0, false}, {1004, false}, {10302, false}};
  for (const auto& [area, is_kept] : cases) {
    psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, area);
    log.clear();
    enter(gs::visitor_task_start_refresh::address);
    EXPECT_EQ(log, is_kept ? kept : all) << area;
  }
}

}  // namespace
