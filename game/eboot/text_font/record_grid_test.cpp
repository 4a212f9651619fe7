// The record grid selector: life cycle and the operation switch (its per-frame update is the
// profile store screen's, tested with it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/text_font/record_grid.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Only an address to compare with: the code under test adds an offset to it or passes it on, and
// the fakes never read through it.
constexpr u32 GAME_STATE = 0x08C00000;
constexpr u32 RIGHT = 0x20;

class RecordGridTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // The word behind GAME_STATE_PTR, which the reset and operations 0 and 1 load.
    psp_store_u32(0x089CC438, GAME_STATE);
  }
  // Emptying the log after each read makes the next comparison see only the calls made since.
  std::vector<std::string> take() {
    const std::vector<std::string> names = logged_names();
    call_log.clear();
    return names;
  }
};

TEST_F(RecordGridTest, LifeCycle) {
  reg(R_A0) = LOBBY_LIST_WINDOW;
  call(eb::record_grid_construct::address);
  EXPECT_EQ(reg(R_V0), LOBBY_LIST_WINDOW);
  EXPECT_EQ(psp_load_u32(LOBBY_LIST_WINDOW_PTR), LOBBY_LIST_WINDOW);

  u32 cleared = 0;
  // The fake only records the size. The cleared area ends at 392 + 0xA5A0 = 0xA728, exactly where
  // one of the flag bytes lies, so that byte needs the separate store checked below.
  fake_fn(eb::memset::address, [&] {
    EXPECT_EQ(reg(R_A0), LOBBY_LIST_WINDOW + 392);
    EXPECT_EQ(reg(R_A1), 0u);
    cleared = reg(R_A2);
  });
  psp_store_u8(LOBBY_LIST_WINDOW, 9);
  psp_store_u8(LOBBY_LIST_WINDOW + 0xA728, 9);
  // A neighbour that must keep its 9, which catches a store wider than one byte at offset 0.
  psp_store_u8(LOBBY_LIST_WINDOW + 1, 9);
  reg(R_A0) = LOBBY_LIST_WINDOW;
  call(eb::record_grid_init::address);
  EXPECT_EQ(cleared, 0xA5A0u);
  EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW) | psp_load_u8(LOBBY_LIST_WINDOW + 0xA728), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + 1), 9u);

  fake_logged(eb::own_profile_refresh::address, "refresh", [&] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
  });
  psp_store_u32(0x09CFBBC8, 0x09D00000);
  fake_logged(game::game_sub::partner_summary_rebuild::address, "sub clear", [&] {
    EXPECT_EQ(reg(R_A0), 0x09D00000u);
  });
  // Offset 17 is dirtied too but is not among the bytes the reset clears; it must still hold 7
  // afterwards.
  for (u32 at : {13u, 16u, 0xA72Bu, 0xA72Cu, 0xA72Du, 17u}) psp_store_u8(LOBBY_LIST_WINDOW + at, 7);
  reg(R_A0) = LOBBY_LIST_WINDOW;
  // A nonzero v0 beforehand shows that the 0 is set by the reset itself.
  reg(R_V0) = 5;
  call(eb::record_grid_reset::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(take(), (std::vector<std::string>{"refresh", "sub clear"}));
  for (u32 at : {13u, 16u, 0xA72Bu, 0xA72Cu, 0xA72Du})
    EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + at), 0u) << at;
  EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + 17), 7u);

  u32 freed = 0;
  fake_fn(eb::operator_delete::address, [&] { freed = reg(R_A0); });
  // The release flag is the signed low half of a1: 0xFFFF is -1 and frees nothing, while 0x10001
  // is 1 and frees the object.
  for (const auto& [flag, frees] : {std::pair<u32, bool>{0, false}, {0xFFFF, false}, {0x10001, true}}) {
    // Each destroy clears the selector word, so it is set again for every case.
    psp_store_u32(LOBBY_LIST_WINDOW_PTR, LOBBY_LIST_WINDOW);
    freed = 0;
    reg(R_A0) = LOBBY_LIST_WINDOW;
    reg(R_A1) = flag;
    call(eb::record_grid_destroy::address);
    EXPECT_EQ(reg(R_V0), LOBBY_LIST_WINDOW);
    EXPECT_EQ(psp_load_u32(LOBBY_LIST_WINDOW_PTR), 0u);
    EXPECT_EQ(freed, frees ? LOBBY_LIST_WINDOW : 0u) << flag;
  }
  // With a null object the selector word must survive, even though the release flag is set.
  psp_store_u32(LOBBY_LIST_WINDOW_PTR, LOBBY_LIST_WINDOW);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(eb::record_grid_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY_LIST_WINDOW_PTR), LOBBY_LIST_WINDOW);

  reg(R_V0) = 0x1234;
  call(eb::record_grid_noop::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

TEST_F(RecordGridTest, OperationSwitch) {
  struct Case {
    u32 op, target, a2;
  };
  // Operations 0 and 1 have a2 replaced by the address of the own profile inside the GameState,
  // while the others pass their number on. 7 and 0xFFFFFFFF both fall through to the
  // received-profile box.
  const Case cases[] = {{0, eb::profile_viewer_input::address, GAME_STATE + 423768},
                        {1, eb::profile_title_edit_screen::address, GAME_STATE + 423768},
                        {2, eb::member_request_screen::address, 2},
                        {7, eb::received_profile_box::address, 7},
                        {0xFFFFFFFF, eb::received_profile_box::address, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    // The switch leaves through tail calls, so a0 and a1 must arrive untouched and the handler's
    // 0x55 must come back as the operation's own result.
    fake_fn(c.target, [this, c] {
      EXPECT_EQ(reg(R_A0), LOBBY_LIST_WINDOW);
      EXPECT_EQ(reg(R_A1), 0x77u);
      EXPECT_EQ(reg(R_A2), c.a2);
      reg(R_V0) = 0x55;
    });
    reg(R_A0) = LOBBY_LIST_WINDOW;
    reg(R_A1) = 0x77;
    reg(R_A2) = c.op;
    call(eb::record_grid_operation::address);
    EXPECT_EQ(reg(R_V0), 0x55u) << c.op;
    EXPECT_EQ(calls(c.target), 1u);
  }
  fake_logged(eb::record_grid_update::address, "update", [this] {
    EXPECT_EQ(reg(R_A0), LOBBY_LIST_WINDOW);
    EXPECT_EQ(reg(R_A1), 0x10000u | RIGHT);
    reg(R_V0) = 0x33;
  });
  reg(R_A0) = LOBBY_LIST_WINDOW;
  // A bit above the low 16 checks that the switch hands a1 over whole, as 0x10020, without masking
  // it to the buttons.
  reg(R_A1) = 0x10000 | RIGHT;
  reg(R_A2) = 3;
  call(eb::record_grid_operation::address);
  EXPECT_EQ(reg(R_V0), 0x33u) << "operation 3 is one frame of the update";
  EXPECT_EQ(take(), (std::vector<std::string>{"update"}));
}

}  // namespace
