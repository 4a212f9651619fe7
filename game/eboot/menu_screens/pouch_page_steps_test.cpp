// The item pouch page's entry step: its refusals and its set-up of an opened page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

// The three blocks are spaced so that no write to one lands in another: the flags word at STATE +
// 0x6AF14 is 0x08AEAF14, still below CTX.
constexpr u32 CTX = 0x08B00000;
constexpr u32 CHARACTER = 0x08B10000;
constexpr u32 STATE = 0x08A80000;

class PouchPageTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(CTX + MENU_CONTEXT_PLAYER, CHARACTER);
  }
  void log(const char* what, std::vector<u32> args) {
    std::string l = what;
    for (u32 a : args) l += " " + std::to_string(a);
    seen.push_back(l);
  }
  // The offset is written as a number here and in the test below, so a change to the record's
  // constants shows up as a failure.
  static u32 flags() { return psp_load_u32(CTX + 1320); }
  std::vector<std::string> seen;
};

TEST_F(PouchPageTest, EntryStepRefusesOrOpens) {
  u32 owner = 1, lock = 1, locked = 0;
  // The fakes hold the three answers by reference, so each row of the table changes what they
  // return without installing them again.
  fake_fn(eb::menu_owner_flag4_test::address, [&] {
    EXPECT_EQ(reg(R_A0), CTX);
    reg(R_V0) = owner;
  });
  fake_fn(eb::menu_lock_claim::address, [&] {
    EXPECT_EQ(reg(R_A0), CTX);
    // The ticket halfword has to hold 0xFFFF before the claim is made, so it is checked inside the
    // call.
    EXPECT_EQ(psp_load_u16(reg(R_A1)), 0xFFFFu);
    reg(R_V0) = lock;
  });
  fake_fn(game::game_task::player_action_locked::address, [&] {
    EXPECT_EQ(reg(R_A0), CHARACTER);
    reg(R_V0) = locked;
  });
  fake_fn(eb::menu_list_state_reset::address, [&] {
    EXPECT_EQ(reg(R_A0), CTX);
    log("reset", {});
  });
  struct Case {
    u32 owner, lock, locked, lobby, result;
  };
  // An owner answer of 2 is refused because the step accepts exactly 1, while a locked answer of 2
  // opens the page because just 1 blocks it. The fifth row has locked at 1 and still opens, since
  // lobby bit 0 skips that check.
  const Case cases[] = {{0, 1, 0, 0, 0xFFFFFFFF}, {2, 1, 0, 0, 0xFFFFFFFF}, {1, 0, 0, 0, 0xFFFFFFFF},
                        {1, 1, 1, 0, 0xFFFFFFFF}, {1, 1, 1, 1, 0},           {1, 1, 2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner * 1000 + c.lock * 100 + c.locked * 10 + c.lobby);
    owner = c.owner;
    lock = c.lock;
    locked = c.locked;
    psp_store_u32(STATE + GAME_STATE_FLAGS, c.lobby);
    // Both bits to be cleared start out set and the entry code is non-zero, so an opened page must
    // turn 0x10 into 0x200, and a refused one must leave 0x10 and 0x77 behind.
    psp_store_u32(CTX + 1320, 0x10);
    psp_store_u32(CTX + 1512, 0x4);
    psp_store_u16(CTX + 1532, 0x77);
    seen.clear();
    reg(R_A0) = CTX;
    call(eb::menu_selection_confirm::address);
    EXPECT_EQ(reg(R_V0), c.result);
    if (c.result == 0) {
      EXPECT_EQ(seen, (std::vector<std::string>{"reset"}));
      EXPECT_EQ(flags(), 0x200u);
      EXPECT_EQ(psp_load_u32(CTX + 1512), 0u);
      EXPECT_EQ(psp_load_u8(CTX + 1534), 1u);
      EXPECT_EQ(psp_load_u16(CTX + 1532), 0u);
      EXPECT_EQ(psp_load_u8(CTX + 1535), 255u);
    } else {
      EXPECT_TRUE(seen.empty());
      EXPECT_EQ(flags(), 0x10u);
      EXPECT_EQ(psp_load_u16(CTX + 1532), 0x77u);
    }
  }
}

}  // namespace
