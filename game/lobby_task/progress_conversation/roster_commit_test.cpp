/*
 * Runs the two roster commit routines against fakes of the functions they call and checks the
 * order and arguments of those calls. The fakes append to one log, 0 for the applied edits and 4
 * or 5 for the mark, so a single comparison shows which marker ran and that the edits came before
 * it.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 MENU = 0x08B00000;
constexpr u32 SUB = 0x08B30000;

class RosterCommitTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, SUB);
    fake_fn(lt::roster_apply_changes::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // The flag is cleared only after the edits were applied.
      EXPECT_EQ(psp_load_u8(MENU + ROSTER_MENU_STATE_PENDING_APPLY), 1u);
      log.push_back(0);
    });
  }
  void fake_mark(u32 address, u32 mark) {
    fake_fn(address, [this, mark] {
      EXPECT_EQ(reg(R_A0), SUB);
      log.push_back(mark);
      cursor = reg(R_A1);
    });
  }
  std::vector<u32> log;
  u32 cursor = 0;
};

struct CommitCase {
  u32 address, mark;
  u32 pending;
  u8 list_cursor;
  u32 expected_cursor;
};

TEST_F(RosterCommitTest, PendingEditsAreAppliedBeforeTheMark) {
  // The last row's list cursor 0xFF has to arrive as 0xFFFFFFFF, since the commit sign-extends the
  // byte before it calls the marker.
  const CommitCase cases[] = {
      {lt::roster_commit_mark_4::address, 4, 1, 2, 2},
      {lt::roster_commit_mark_5::address, 5, 1, 0, 0},
      {lt::roster_commit_mark_4::address, 4, 0, 3, 3},
      {lt::roster_commit_mark_5::address, 5, 0, 0xFF, 0xFFFFFFFF},
  };
  for (const CommitCase& c : cases) {
    SCOPED_TRACE(c.mark * 10 + c.pending);
    log.clear();
    // Both markers are faked on each pass, so a commit that called the other one would leave the
    // wrong number in the log.
    fake_mark(game::game_sub::roster_record_state_set4::address, 4);
    fake_mark(game::game_sub::roster_record_state_set5::address, 5);
    psp_store_u8(MENU + ROSTER_MENU_STATE_PENDING_APPLY, c.pending);
    psp_store_u8(MENU + ROSTER_MENU_STATE_LIST_CURSOR, c.list_cursor);
    reg(R_A0) = MENU;
    call(c.address);
    EXPECT_EQ(log, (c.pending ? std::vector<u32>{0, c.mark} : std::vector<u32>{c.mark}));
    EXPECT_EQ(cursor, c.expected_cursor);  // the list cursor, signed
    EXPECT_EQ(psp_load_u8(MENU + ROSTER_MENU_STATE_PENDING_APPLY), 0u);
  }
}

}  // namespace
