// The entry steps of three further menu screens: what each resets and which preparations it runs.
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

// Calls three screen entry steps by address and checks the state bytes they reset and the
// neighbours they call. The fixture seeds non-zero markers and logs each faked call with its
// arguments; run() makes the call and checks what the three steps have in common, so a test that
// calls it again must first put back the description bit.
constexpr u32 CTX = 0x08B00000;
constexpr u32 CHARACTER = 0x08B10000;
constexpr u32 STATE = 0x08A80000;

class MenuEntryStepsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(CTX + MENU_CONTEXT_PLAYER, CHARACTER);
    fake_fn(eb::menu_context_pick_mode::address, [this] { log("pick", {reg(R_A0)}); });
    fake_fn(eb::menu_flag40_refresh::address, [this] { log("refresh", {reg(R_A0)}); });
    fake_fn(eb::menu_equip_snapshot::address, [this] { log("snapshot", {reg(R_A0), reg(R_A1), reg(R_A2)}); });
    psp_store_u8(CTX + 1407, 9);
    psp_store_u8(CTX + 1410, 9);
    // Bits 0 to 2 are set; hiding the description clears only 0x4, which leaves 0x3.
    psp_store_u32(CTX + 1512, 0x7);
    psp_store_u16(CTX + 1532, 0x55);
  }
  void log(const char* what, std::vector<u32> args) {
    std::string l = what;
    for (u32 a : args) l += " " + std::to_string(a);
    seen.push_back(l);
  }
  void run(u32 address) {
    reg(R_A0) = CTX;
    // A stale a2 shows that the snapshot's third argument of 0 is set by the routine itself.
    reg(R_A2) = 0x77;
    call(address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    EXPECT_EQ(psp_load_u8(CTX + 1407), 0u);
    EXPECT_EQ(psp_load_u32(CTX + 1512), 0x3u);
    EXPECT_EQ(psp_load_u16(CTX + 1532), 0x55u);
  }
  std::vector<std::string> seen;
};

TEST_F(MenuEntryStepsTest, PageWithModeByte) {
  run(eb::menu_page_update_e::address);
  const std::string c = std::to_string(CTX);
  EXPECT_EQ(seen, (std::vector<std::string>{"pick " + c, "refresh " + c}));
  // The count is 4 outside lobby mode and 3 in it, where the mode pick is also skipped.
  EXPECT_EQ(psp_load_u8(CTX + 1409), 4u);
  EXPECT_EQ(psp_load_u8(CTX + 1410), 9u);
  seen.clear();
  psp_store_u32(STATE + GAME_STATE_FLAGS, 1);
  psp_store_u32(CTX + 1512, 0x7);
  run(eb::menu_page_update_e::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"refresh " + c}));
  EXPECT_EQ(psp_load_u8(CTX + 1409), 3u);
}

TEST_F(MenuEntryStepsTest, SnapshotAndPlainClose) {
  run(eb::menu_context_close_sub::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"snapshot " + std::to_string(CTX) + " " + std::to_string(CHARACTER) + " 0"}));
  // This step leaves +1410 at its marker; the plain close below clears it.
  EXPECT_EQ(psp_load_u8(CTX + 1410), 9u);
  seen.clear();
  psp_store_u32(CTX + 1512, 0x7);
  // The first run left this byte at 0, so it is marked again to make the second check depend on a
  // store.
  psp_store_u8(CTX + 1407, 9);
  run(eb::menu_context_close::address);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(psp_load_u8(CTX + 1410), 0u);
}

}  // namespace
