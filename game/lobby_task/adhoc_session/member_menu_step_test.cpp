// The member menu's step machine: the view choice, the pauses, the member list, the three
// confirmations with the place reference, and the drawing after every handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/member_list_entry.h"
#include "game_records/lobby_task/member_list_menu.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs member_menu_step one step at a time against a menu record, a game state and a lobby placed
// in guest memory. The input, drawing, commit and text functions are fakes that log their calls,
// so each test sets a step and an answer, runs once, and compares the log, the next step, the
// prompt and the flags. The step table and prompt ids are filled in by SetUp, because the machine
// reads both from guest memory.
constexpr u32 MENU = 0x08A10000, STATE = 0x08A20000, LOBBY = 0x08A40000;
// The handler addresses in step order, equal to the first eight inner entries of member_menu_step;
// the machine jumps to whatever address the table holds.
constexpr u32 STEPS[8] = {0x09aef7d4, 0x09aef7f0, 0x09aef83c, 0x09aef860,
                          0x09aef880, 0x09aef96c, 0x09aef9f0, 0x09aefbdc};

using Log = std::vector<std::string>;

// Fixture whose fakes stand for everything the step machine calls. Its helpers compute the same
// record addresses as the machine, so a test can prepare a list entry or a roster place and read
// the results back.
class MemberMenuStepTest : public CallLinesTest {
 protected:
  // The answer is shared by the view choice, list and yes/no fakes: 0 accepts, 3 cancels and the
  // initial 2 decides nothing. The tick value is the pause's done answer, and the roster flag
  // fills the low byte of the progress flag's answer.
  u32 answer = 2, tick = 0, roster_flag = 0;

  u32 byte_of(u32 offset) { return psp_load_u8(MENU + offset); }
  // List entries lie one after another in the menu record, and the machine picks one by its list
  // cursor.
  static u32 entry(u32 i) { return MENU + MEMBER_LIST_MENU_ENTRIES + MEMBER_LIST_ENTRY_SIZE * i; }
  // Roster places lie in the game state and are picked by the own member index.
  static u32 place(u32 p) { return STATE + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * p; }
  // Writes the 16 bytes that the machine compares, counting up from the seed. Two records given
  // the same seed match; seeds 0x30 and 0x31 already differ in the first byte.
  void identity(u32 member, u32 seed) {
    for (u32 i = 0; i < 16; ++i) psp_store_u8(member + ROSTER_RECORD_IDENTITY + i, seed + i);
  }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    for (u32 s = 0; s < 8; ++s) psp_store_u32(MEMBER_MENU_STEPS + 4 * s, STEPS[s]);
    // Prompt n gets message id 500 + n, so the log and prompt() can subtract 500 and show the
    // table index itself.
    for (u32 n = 0; n < 8; ++n) psp_store_u16(MEMBER_MENU_PROMPT_IDS + 2 * n, 500 + n);
    // 0xFF means no place, so the reference check stops before the compare unless a test sets an
    // index.
    psp_store_u8(STATE + GAME_STATE_OWN_MEMBER_INDEX, 0xFF);
    // Bit 0x80 has no part in the question. It shows that opening and closing a question change
    // bit 0x1 alone: 0x80 becomes 0x81 and returns to 0x80.
    psp_store_u16(MENU + MEMBER_LIST_MENU_FLAGS, 0x80);
    const std::pair<u32, const char*> answers[] = {
        {lt::view_choice_input_step::address, "view choice"},
        {lt::member_list_input_step::address, "list input"},
        {lt::yes_no_input_step::address, "yes/no"},
    };
    for (const auto& a : answers) {
      const std::string name = a.second;
      logged_line(a.first, keep_name(name), {}, [this, name] {
        // The three input steps must receive the menu in a0; the same check is made for the four
        // calls below.
        EXPECT_EQ(reg(R_A0), MENU);
        reg(R_V0) = answer;
      });
    }
    const std::pair<u32, const char*> calls[] = {
        {lt::member_menu_limit_update::address, "limit"},
        {lt::member_list_refresh::address, "refresh"},
        {lt::member_list_commit::address, "commit"},
        {lt::exchange_screen_step::address, "draw"},
    };
    for (const auto& c : calls) {
      const std::string name = c.second;
      logged_line(c.first, keep_name(name), {}, [this, name] {
        EXPECT_EQ(reg(R_A0), MENU);
      });
    }
    logged_line(lt::menu_countdown_tick::address, "tick", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = tick;
    });
    logged_line(lt::lobby_msg_text::address, "prompt", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1) - 500);
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      // A made-up text address that carries the message id, so the stored prompt field tells which
      // text was asked for.
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    logged_line(lt::lobby_menu_sound::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
    });
    logged_line(eb::progress_flag_test::address, "roster flag", {}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 93u);
      // The extra 0x100 proves that the machine masks the answer to its low byte before comparing
      // it with 1.
      reg(R_V0) = 0x100 | roster_flag;  // the low byte counts
    });
    // A working byte compare, not a fixed answer, so the result depends on the identities a test
    // wrote and on both addresses the machine computed.
    logged_line(eb::memcmp::address, "compare", {}, [this] {
      s32 d = 0;
      for (u32 i = 0; i < reg(R_A2) && d == 0; ++i)
        d = static_cast<s32>(psp_load_u8(reg(R_A0) + i)) - static_cast<s32>(psp_load_u8(reg(R_A1) + i));
      reg(R_V0) = static_cast<u32>(d);
    });
    logged_line(eb::entry_select_drop_on_key::address, "release", [](const guest_call& c) {
      // Turns the member's address back into its entry number, which shows that the entry under
      // the cursor was passed.
      return c.name + " " + std::to_string((c.arg(1) - MENU - MEMBER_LIST_MENU_ENTRIES - MEMBER_LIST_ENTRY_MEMBER) /
                                                MEMBER_LIST_ENTRY_SIZE);
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
    logged_line(eb::entry_select_state_reset::address, "kind clear", {}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
  }

  u32 run(u32 step) {
    // The step is stored directly, so a test can enter any handler without walking through the
    // ones before it. Other fields keep what earlier runs left.
    psp_store_u8(MENU + MEMBER_LIST_MENU_STEP, step);
    clear_log();
    reg(R_A0) = MENU;
    call(lt::member_menu_step::address);
    return reg(R_V0);
  }
  // Undoes both offsets, the address base and 500, and yields the prompt's table index.
  u32 prompt() { return psp_load_u32(MENU + MEMBER_LIST_MENU_PROMPT) - 0x09000000 - 500; }
  u32 flags() { return psp_load_u16(MENU + MEMBER_LIST_MENU_FLAGS); }
};

TEST_F(MemberMenuStepTest, TheViewChoiceIsSetUpAndChosen) {
  // Starting from view 1 shows that step 0 really sets the view to 0.
  psp_store_u8(MENU + MEMBER_LIST_MENU_VIEW, 1);
  EXPECT_EQ(run(0), 2u);
  EXPECT_EQ(lines(), (Log{"draw"}));
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_VIEW_LINES), 2u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_VIEW), 0u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 1u);

  EXPECT_EQ(run(1), 2u);  // nothing decided
  EXPECT_EQ(lines(), (Log{"view choice", "draw"}));
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 1u);

  answer = 0;
  // Nonzero cursor and page values prove that accepting a view starts the list at its top.
  psp_store_u8(MENU + MEMBER_LIST_MENU_LIST_CURSOR, 3);
  psp_store_u8(MENU + MEMBER_LIST_MENU_ROSTER_PAGE, 2);
  EXPECT_EQ(run(1), 2u);
  EXPECT_EQ(lines(), (Log{"view choice", "limit", "refresh", "draw"}));
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_LIST_CURSOR), 0u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_ROSTER_PAGE), 0u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 2u);

  answer = 3;  // leaving the menu draws nothing
  EXPECT_EQ(run(1), 3u);
  // The handler returns past the draw call, and the step stays 1; the caller takes the answer 3 as
  // the end of the menu.
  EXPECT_EQ(lines(), (Log{"view choice"}));
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 1u);
}

TEST_F(MemberMenuStepTest, ThePausesLeadToTheListOrTheViewChoice) {
  EXPECT_EQ(run(2), 2u);
  EXPECT_EQ(lines(), (Log{"tick", "draw"}));
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 2u);
  tick = 1;
  EXPECT_EQ(run(2), 2u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 4u);
  // The tick still answers 1, so step 3 ends at once and goes back to the view choice, where step
  // 2 went on to the list.
  EXPECT_EQ(run(3), 2u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 1u);
  tick = 0;
  EXPECT_EQ(run(3), 2u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 3u);
}

TEST_F(MemberMenuStepTest, TheListOpensTheQuestionOfItsView) {
  psp_store_u8(MENU + MEMBER_LIST_MENU_LIST_CURSOR, 2);
  psp_store_u32(entry(2) + MEMBER_LIST_ENTRY_PRICE, 1500);
  struct Case {
    // Taking in asks prompt 2 for a price of 1500 and prompt 3 for a price of 0, both starting on
    // yes. The placed view ignores the price, asks prompt 4 and starts on no.
    u32 view, price, prompt, answer, step;
  } const cases[] = {{0, 1500, 2, 0, 5}, {0, 0, 3, 0, 5}, {1, 1500, 4, 1, 6}};
  answer = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view * 10 + c.prompt);
    psp_store_u8(MENU + MEMBER_LIST_MENU_VIEW, c.view);
    psp_store_u32(entry(2) + MEMBER_LIST_ENTRY_PRICE, c.price);
    // 7 is neither yes nor no, so the later check proves that the handler wrote the starting
    // answer.
    psp_store_u8(MENU + MEMBER_LIST_MENU_ANSWER, 7);
    psp_store_u16(MENU + MEMBER_LIST_MENU_FLAGS, 0x80);
    EXPECT_EQ(run(4), 2u);
    EXPECT_EQ(lines(), (Log{"list input", "prompt " + std::to_string(c.prompt), "draw"}));
    EXPECT_EQ(prompt(), c.prompt);
    EXPECT_EQ(byte_of(MEMBER_LIST_MENU_ANSWER), c.answer);
    EXPECT_EQ(flags(), 0x81u);
    EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), c.step);
  }
}

TEST_F(MemberMenuStepTest, TheListIgnoresOtherAnswersAndCancelsWithAPause) {
  // Neither 1 nor 2 accepts or cancels, so the list stays at step 4 and opens no question.
  for (u32 a : {1u, 2u}) {
    answer = a;
    EXPECT_EQ(run(4), 2u);
    EXPECT_EQ(lines(), (Log{"list input", "draw"}));
    EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 4u);
  }
  answer = 0;
  // An accepted entry opens a question only in views 0 and 1; with view 2 the step just draws.
  psp_store_u8(MENU + MEMBER_LIST_MENU_VIEW, 2);  // no such view
  EXPECT_EQ(run(4), 2u);
  EXPECT_EQ(lines(), (Log{"list input", "draw"}));
  answer = 3;
  EXPECT_EQ(run(4), 2u);
  // Cancelling loads the pause that step 3 counts down before the view choice returns.
  EXPECT_EQ(psp_load_u16(MENU + MEMBER_LIST_MENU_PAUSE), 6u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 3u);
}

TEST_F(MemberMenuStepTest, TheTakeInQuestion) {
  psp_store_u16(MENU + MEMBER_LIST_MENU_FLAGS, 0x81);
  // An undecided question keeps its open bit, so it is still there on the next call.
  EXPECT_EQ(run(5), 2u);
  EXPECT_EQ(lines(), (Log{"yes/no", "draw"}));
  EXPECT_EQ(flags(), 0x81u);
  answer = 3;
  EXPECT_EQ(run(5), 2u);
  // A refusal replaces the prompt with text 0 and returns to the list without a commit.
  EXPECT_EQ(lines(), (Log{"yes/no", "prompt 0", "draw"}));
  EXPECT_EQ(flags(), 0x80u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 4u);
  answer = 0;
  psp_store_u16(MENU + MEMBER_LIST_MENU_FLAGS, 0x81);
  EXPECT_EQ(run(5), 2u);
  // The commit comes first, so the limit and the list are read again after the change it makes.
  EXPECT_EQ(lines(), (Log{"yes/no", "commit", "limit", "refresh", "draw"}));
  EXPECT_EQ(flags(), 0x80u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 4u);
}

TEST_F(MemberMenuStepTest, ThePlacedQuestionCommitsInRosterModeWithoutARefresh) {
  answer = 0;
  roster_flag = 1;
  psp_store_u8(MENU + MEMBER_LIST_MENU_VIEW, 1);
  psp_store_u16(MENU + MEMBER_LIST_MENU_FLAGS, 0x81);
  EXPECT_EQ(run(6), 2u);
  // Source 0, the flag at 1 and view 1 together take the short path: neither the release nor the
  // limit and list updates run.
  EXPECT_EQ(lines(), (Log{"yes/no", "roster flag", "commit", "draw"}));
  EXPECT_EQ(flags(), 0x80u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 4u);

  // With source 1 the progress flag is not even asked for, although it would still answer 1.
  psp_store_u8(MENU + MEMBER_LIST_MENU_SOURCE, 1);  // the held member: no roster mode
  EXPECT_EQ(run(6), 2u);
  EXPECT_EQ(lines(), (Log{"yes/no", "release 0", "commit", "limit", "refresh", "draw"}));

  psp_store_u8(MENU + MEMBER_LIST_MENU_SOURCE, 0);
  // The fake then answers 0x102, whose low byte 2 is not 1, so the ordinary path with release and
  // refresh runs.
  roster_flag = 2;  // only 1 is set
  EXPECT_EQ(run(6), 2u);
  EXPECT_EQ(lines(), (Log{"yes/no", "roster flag", "release 0", "commit", "limit", "refresh", "draw"}));

  answer = 3;
  psp_store_u16(MENU + MEMBER_LIST_MENU_FLAGS, 0x81);
  EXPECT_EQ(run(6), 2u);
  EXPECT_EQ(lines(), (Log{"yes/no", "prompt 1", "draw"}));
  EXPECT_EQ(flags(), 0x80u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 4u);
}

TEST_F(MemberMenuStepTest, TheReferencedMemberAsksASecondQuestion) {
  answer = 0;
  psp_store_u8(MENU + MEMBER_LIST_MENU_VIEW, 1);
  psp_store_u8(MENU + MEMBER_LIST_MENU_LIST_CURSOR, 3);
  const u32 member = entry(3) + MEMBER_LIST_ENTRY_MEMBER;
  // The entry's state only has to be nonzero for the reference check to go on; 0x85 is no special
  // value.
  psp_store_u8(member + ROSTER_RECORD_STATE, 0x85);
  identity(member, 0x30);
  // Place 4 and entry 3 hold equal identities, and the own member index below points at place 4.
  identity(place(4), 0x30);
  psp_store_u8(STATE + GAME_STATE_OWN_MEMBER_FLAG, 1);
  psp_store_u8(STATE + GAME_STATE_OWN_MEMBER_INDEX, 4);
  psp_store_u16(MENU + MEMBER_LIST_MENU_FLAGS, 0x80);
  EXPECT_EQ(run(6), 2u);
  // Accepting the first question commits nothing here. The match plays the accept sound, moves the
  // answer back to no and leads to step 7.
  EXPECT_EQ(lines(), (Log{"yes/no", "roster flag", "compare", "sound 0", "prompt 7", "draw"}));
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_ANSWER), 1u);
  EXPECT_EQ(flags(), 0x81u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 7u);

  EXPECT_EQ(run(7), 2u);
  // The second yes clears the selection state before the commit, where the ordinary path releases
  // the entry by its member.
  EXPECT_EQ(lines(), (Log{"yes/no", "kind clear", "commit", "limit", "refresh", "draw"}));
  EXPECT_EQ(flags(), 0x80u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 4u);

  answer = 3;
  psp_store_u16(MENU + MEMBER_LIST_MENU_FLAGS, 0x81);
  EXPECT_EQ(run(7), 2u);
  // A refusal at the second question shows the same prompt 1 as a refusal at the first.
  EXPECT_EQ(lines(), (Log{"yes/no", "prompt 1", "draw"}));
  EXPECT_EQ(flags(), 0x80u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 4u);
  answer = 2;
  EXPECT_EQ(run(7), 2u);
  EXPECT_EQ(lines(), (Log{"yes/no", "draw"}));
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 7u);
}

TEST_F(MemberMenuStepTest, OnlyAMatchingReferenceCounts) {
  answer = 0;
  psp_store_u8(MENU + MEMBER_LIST_MENU_VIEW, 1);
  const u32 member = entry(0) + MEMBER_LIST_ENTRY_MEMBER;
  identity(member, 0x30);
  identity(place(1), 0x30);
  struct Case {
    u32 kind, status, index, seed;
    // Each of the first three rows breaks one condition, so the compare never runs: an own member
    // flag of 2, an entry state of 0, and index 0xFF. The last row meets all three, and the
    // compare finds seed 0x31 against 0x30.
    bool compared;
  } const cases[] = {{2, 1, 1, 0x30, false}, {1, 0, 1, 0x30, false}, {1, 1, 0xFF, 0x30, false}, {1, 1, 1, 0x31, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.status * 100 + c.index);
    psp_store_u8(STATE + GAME_STATE_OWN_MEMBER_FLAG, c.kind);
    psp_store_u8(member + ROSTER_RECORD_STATE, c.status);
    psp_store_u8(STATE + GAME_STATE_OWN_MEMBER_INDEX, c.index);
    identity(place(1), c.seed);
    EXPECT_EQ(run(6), 2u);
    Log expected{"yes/no", "roster flag"};
    if (c.compared) expected.push_back("compare");
    // All four rows end alike, with the release and a full refresh and without a second question.
    for (const char* s : {"release 0", "commit", "limit", "refresh", "draw"}) expected.push_back(s);
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 4u);
  }
}

TEST_F(MemberMenuStepTest, AStepOutsideTheTableOnlyDraws) {
  // 8 is the first step past the table. The machine checks the range before it reads a handler
  // address, so it goes straight to the draw and leaves the step as it was.
  EXPECT_EQ(run(8), 2u);
  EXPECT_EQ(lines(), (Log{"draw"}));
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_STEP), 8u);
}

}  // namespace
