// The member menu mode: its outer states frame by frame, the source and closing page by the
// partner's talk id, the way back to free movement and the reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/member_list_menu.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// MENU_AT lies inside the lobby object, at 0x09A8D80C, so a lobby field and a menu field are both
// checked in one block of guest memory. The other addresses are spaced apart so that the records
// do not overlap.
constexpr u32 GAME_STATE = 0x08A00000, MANAGER = 0x09A60000, PLAYER = 0x09A61000, PARTNER = 0x09A62000;
constexpr u32 LOBBY = 0x09A80000, MENU_AT = LOBBY + 0xD80C, CAMERA = 0x09A90000, RECORD = 0x09CF0000;

// The fakes answer from the fixture's members, read at call time, so a test steers the next frame
// by assigning a member and calling frame() again.
class MemberMenuTest : public CallLinesTest {
 protected:
  // The defaults keep things going: 2 leaves both the talk and the step running. Flag 1 with
  // operation 0 leads a talk id of 5 to page 1.
  u32 talk_answer = 2, step_answer = 2, flag_answer = 1, operation_answer = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, RECORD);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    psp_store_u32(PLAYER + PLAYER_CHARACTER_TALK_TARGET, PARTNER);
    psp_store_u8(PARTNER + LOBBY_CHARACTER_TALK_ID, 5);
    // Faked without a log line, so the player lookup does not appear in the expected call lists.
    // The index 2 is the one stored in the game state above.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    logged_line(lt::talk_start::address, "talk start", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A1), PARTNER);
    });
    logged_line(lt::talk_update::address, "talk", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = talk_answer;
    });
    logged_line(lt::member_menu_step::address, "step", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU_AT);
      reg(R_V0) = step_answer;
    });
    // The page number in a1 becomes part of the line, as in "page 1", so the expected lists check
    // which page was chosen and not just that one was set.
    logged_line(lt::talk_set_page::address, "page", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    logged_line(eb::progress_flag_test::address, "flag", {}, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 7u);
      reg(R_V0) = flag_answer;
    });
    logged_line(gs::record_op_dispatch15::address, "operation", {}, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), 6u);
      reg(R_V0) = operation_answer;
    });
    logged_line(eb::camera_transition_request::address, "camera", {}, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 0u);
    });
  }

  u32 outer() { return psp_load_u8(MENU_AT + MEMBER_LIST_MENU_OUTER_STATE); }
  // The log is cleared first, so lines() holds the calls of this one frame. a0 is loaded again
  // each time because the previous call may have changed it.
  void frame() {
    clear_log();
    reg(R_A0) = MENU_AT;
    call(lt::member_menu_update::address);
  }
  // a0 is 0 on purpose: the page fake still expects the lobby in its own a0, so the function has
  // to find the lobby without help from its caller.
  void closing_page(u32 talk) {
    clear_log();
    psp_store_u8(PARTNER + LOBBY_CHARACTER_TALK_ID, talk);
    reg(R_A0) = 0;
    reg(R_A1) = PARTNER;
    call(lt::member_menu_closing_page::address);
  }
};

TEST_F(MemberMenuTest, OnePassThroughTheMode) {
  // Mode, busy, source and step all start at non-zero values, so that each later clearing shows as
  // a change.
  psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE, 9);
  psp_store_u8(LOBBY + LOBBY_CONTEXT_BUSY, 1);
  psp_store_u8(MENU_AT + MEMBER_LIST_MENU_SOURCE, 1);
  psp_store_u8(MENU_AT + MEMBER_LIST_MENU_STEP, 6);
  frame();
  EXPECT_EQ(lines(), (std::vector<std::string>{"talk start"}));
  EXPECT_EQ(outer(), 1u);
  EXPECT_EQ(psp_load_u8(MENU_AT + MEMBER_LIST_MENU_SOURCE), 0u);  // talk id 5: the offer list

  // Answers other than 0 keep the talk open. The step still holds its old 6, since it is cleared
  // when the talk ends and not when it starts.
  for (u32 answer : {2u, 3u}) {
    talk_answer = answer;
    frame();
    EXPECT_EQ(outer(), 1u);
    EXPECT_EQ(psp_load_u8(MENU_AT + MEMBER_LIST_MENU_STEP), 6u);
  }
  // Answer 0 ends the talk and clears the step, but the menu's first step waits for the next
  // frame: the log holds "talk" alone.
  talk_answer = 0;
  frame();
  EXPECT_EQ(lines(), (std::vector<std::string>{"talk"}));
  EXPECT_EQ(outer(), 2u);
  EXPECT_EQ(psp_load_u8(MENU_AT + MEMBER_LIST_MENU_STEP), 0u);

  for (u32 answer : {0u, 1u, 2u}) {
    step_answer = answer;
    frame();
    EXPECT_EQ(lines(), (std::vector<std::string>{"step"}));
    EXPECT_EQ(outer(), 2u);
  }
  // Only answer 3 of the four tried ends the menu. The closing page is chosen in that same frame:
  // talk id 5, flag 1 and operation 0 give page 1.
  step_answer = 3;
  frame();
  EXPECT_EQ(lines(), (std::vector<std::string>{"step", "flag", "operation", "page 1"}));
  EXPECT_EQ(outer(), 3u);

  // The closing page runs as a talk too, and again 0 is the answer that moves the state on.
  talk_answer = 3;
  frame();
  EXPECT_EQ(outer(), 3u);
  talk_answer = 0;
  frame();
  EXPECT_EQ(outer(), 4u);

  // State 4 takes a frame of its own. It requests the camera, frees the lobby and returns the
  // outer state to 0, ready for another pass.
  frame();
  EXPECT_EQ(lines(), (std::vector<std::string>{"camera"}));
  EXPECT_EQ(outer(), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u16(LOBBY + LOBBY_CONTEXT_END_DELAY), 20u);
}

// Entered on its own, the leave hands back the caller's s0 too.
TEST_F(MemberMenuTest, LeaveClearsTheModeAndTheOuterState) {
  psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE, 9);
  psp_store_u8(LOBBY + LOBBY_CONTEXT_BUSY, 1);
  // A delay already counting at 3 is replaced by 20, not kept or added to.
  psp_store_u16(LOBBY + LOBBY_CONTEXT_END_DELAY, 3);
  psp_store_u8(MENU_AT + MEMBER_LIST_MENU_OUTER_STATE, 4);
  reg(R_A0) = MENU_AT;
  call(lt::member_menu_leave::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"camera"}));
  EXPECT_EQ(outer(), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u16(LOBBY + LOBBY_CONTEXT_END_DELAY), 20u);
}

TEST_F(MemberMenuTest, UnknownStatesDoNothing) {
  // 5 is the first value past the last state. 0x80 and 0xFF are negative when read as signed
  // bytes, so a signed comparison must not take them for a low state.
  for (u32 s : {5u, 0x80u, 0xFFu}) {
    psp_store_u8(MENU_AT + MEMBER_LIST_MENU_OUTER_STATE, s);
    frame();
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(outer(), s);
  }
}

TEST_F(MemberMenuTest, SourceByTalkId) {
  struct Case {
    u32 talk, before, after;
  };
  // Talk id 7 writes 1 and 5 writes 0. Any other id tried leaves the source as it was, which is
  // why 9 and 4 come back unchanged.
  const Case cases[] = {{7, 0, 1}, {7, 9, 1}, {5, 9, 0}, {6, 9, 9}, {0, 4, 4}};
  for (const Case& c : cases) {
    psp_store_u8(PARTNER + LOBBY_CHARACTER_TALK_ID, c.talk);
    psp_store_u8(MENU_AT + MEMBER_LIST_MENU_SOURCE, c.before);
    reg(R_A0) = MENU_AT;
    reg(R_A1) = PARTNER;
    call(lt::member_menu_source_set::address);
    EXPECT_EQ(psp_load_u8(MENU_AT + MEMBER_LIST_MENU_SOURCE), c.after) << c.talk;
  }
}

TEST_F(MemberMenuTest, ClosingPageByPartnerFlagAndOperation) {
  struct Case {
    u32 talk, flag, operation;
    std::vector<std::string> calls;
  };
  // Id 7 goes to page 2 without asking for the flag. Id 5 needs the flag to be exactly 1, so 2
  // gives page 25 just as 0 does. Of the operation's answer the low byte counts: 0x301 ends in 1
  // and gives page 3, while 2 gives page 1. Other ids set no page.
  const Case cases[] = {
      {7, 0, 1, {"page 2"}},
      {5, 0, 1, {"flag", "page 25"}},
      {5, 2, 1, {"flag", "page 25"}},
      {5, 1, 1, {"flag", "operation", "page 3"}},
      {5, 1, 0x301, {"flag", "operation", "page 3"}},
      {5, 1, 0, {"flag", "operation", "page 1"}},
      {5, 1, 2, {"flag", "operation", "page 1"}},
      {6, 1, 1, {}},
      {0x0, 1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.talk);
    flag_answer = c.flag;
    operation_answer = c.operation;
    closing_page(c.talk);
    EXPECT_EQ(lines(), c.calls);
  }
}

TEST_F(MemberMenuTest, ResetClearsItsFourFieldsOnly) {
  // Bytes 0x60 to 0x73 are all non-zero and all different, so a stray clear or a shifted write
  // shows at its own offset.
  for (u32 k = 0; k < 20; ++k) psp_store_u8(MENU_AT + k, 0x60 + k);
  reg(R_A0) = MENU_AT;
  call(lt::member_menu_reset::address);
  for (u32 k = 0; k < 20; ++k) {
    // The flags are a halfword and take two bytes, so four fields make five cleared bytes.
    const bool cleared = k == MEMBER_LIST_MENU_OUTER_STATE || k == MEMBER_LIST_MENU_STEP ||
                         k == MEMBER_LIST_MENU_SOURCE || k == MEMBER_LIST_MENU_FLAGS ||
                         k == MEMBER_LIST_MENU_FLAGS + 1;
    EXPECT_EQ(psp_load_u8(MENU_AT + k), cleared ? 0u : 0x60u + k) << k;
  }
}

}  // namespace
