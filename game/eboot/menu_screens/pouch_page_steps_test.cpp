// The item pouch page: the entry step's refusals and set-up, the per-frame step's frame and
// handler registers, the first pick with the rearrangement confirmation, and the shared tails
// (relocation of the pick, cancel sound, confirmation clear), each ending through the frame exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/records/game_state.h"
#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CTX = 0x08B00000;
constexpr u32 CHARACTER = 0x08B10000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 POUCH = STATE + 0x6AEA6;
constexpr u32 SOUNDS = 0x08B30000;
constexpr u32 PROBE_STEP = 0x08B70000;  // a fake handler that checks the frame registers

class PouchPageTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(CTX + MENU_CONTEXT_PLAYER, CHARACTER);
    fake_fn(eb::sound_effect_request::address, [this] { log("sound", {reg(R_A2)}); });
    fake_fn(eb::pouch_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = POUCH + 4 * reg(R_A1);
    });
    // The frame's exit: v0 = s1, s0..s4 and ra back from +24..+44, the frame released.
    fake_fn(eb::combine_exit_buttons::address, [this] { exit_frame(); });
    fake_fn(eb::menu_button_latch::address, [this] {
      log("latch", {reg(R_A2)});
      if (reg(R_A1) & reg(R_A2) & 0x20) psp_store_u8(CTX + 1335, 1);
      if (reg(R_A1) & reg(R_A2) & 0x80) psp_store_u8(CTX + 1335, 0);
    });
    fake_fn(eb::menu_paged_cursor_input::address, [this] {
      log("paged", {reg(R_A1) - CTX, reg(R_A3)});
      if (reg(R_A2) & PAD_DOWN) psp_store_u8(reg(R_A1), psp_load_u8(reg(R_A1)) + 1);
    });
    fake_fn(eb::player_equipment_apply::address, [this] { log("apply", {reg(R_A1)}); });
    fake_fn(eb::pouch_pick_test::address, [this] {
      log("test", {reg(R_A1), reg(R_A2)});
      reg(R_V0) = pick_ok;
    });
    fake_fn(PROBE_STEP, [this] {
      EXPECT_EQ(reg(R_S4), CTX);
      EXPECT_EQ(reg(R_S2), CHARACTER);
      EXPECT_EQ(reg(R_S0), POUCH);
      probe = {reg(R_S3), reg(R_S1)};
      exit_frame();  // as the handlers end
    });
    for (u32 i = 0; i < 7; ++i) psp_store_u32(POUCH_STEP_TABLE + 4 * i, PROBE_STEP);
    psp_store_u32(POUCH_STEP_TABLE + 0, eb::pouch_pick_step_update::address);
    psp_store_u32(POUCH_STEP_TABLE + 8, eb::pouch_picked_slot_relocate::address);
    psp_store_u32(POUCH_STEP_TABLE + 12, eb::pouch_step_cancel_sound::address);
    psp_store_u32(POUCH_STEP_TABLE + 16, eb::pouch_step_confirm_clear::address);
    for (u32 n = 0; n < 24; ++n) psp_store_u16(POUCH + 4 * n, 500 + n);
  }
  void exit_frame() {
    exits += 1;
    const u32 sp = reg(R_SP);
    reg(R_V0) = reg(R_S1);
    reg(R_S0) = psp_load_u32(sp + 24);
    reg(R_S1) = psp_load_u32(sp + 28);
    reg(R_S2) = psp_load_u32(sp + 32);
    reg(R_S3) = psp_load_u32(sp + 36);
    reg(R_S4) = psp_load_u32(sp + 40);
    reg(R_RA) = psp_load_u32(sp + 44);
    reg(R_SP) = sp + 48;
  }
  void log(const char* what, std::vector<u32> args) {
    std::string l = what;
    for (u32 a : args) l += " " + std::to_string(a);
    seen.push_back(l);
  }
  u32 frame(u32 step, u32 buttons) {
    psp_store_u8(CTX + 1464, step);
    seen.clear();
    exits = 0;
    reg(R_A0) = CTX;
    reg(R_A1) = buttons;
    call(eb::menu_pouch_page_update::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  static u32 flags() { return psp_load_u32(CTX + 1320); }
  std::vector<std::string> seen;
  std::vector<u32> probe;
  u32 pick_ok = 1, exits = 0;
};

TEST_F(PouchPageTest, EntryStepRefusesOrOpens) {
  u32 owner = 1, lock = 1, locked = 0;
  fake_fn(eb::menu_owner_flag4_test::address, [&] { reg(R_V0) = owner; });
  fake_fn(eb::menu_lock_claim::address, [&] {
    EXPECT_EQ(psp_load_u16(reg(R_A1)), 0xFFFFu);
    reg(R_V0) = lock;
  });
  fake_fn(game::game_task::player_action_locked::address, [&] {
    EXPECT_EQ(reg(R_A0), CHARACTER);
    reg(R_V0) = locked;
  });
  fake_fn(eb::menu_list_state_reset::address, [&] { log("reset", {}); });
  struct Case {
    u32 owner, lock, locked, lobby, result;
  };
  const Case cases[] = {{0, 1, 0, 0, 0xFFFFFFFF}, {2, 1, 0, 0, 0xFFFFFFFF}, {1, 0, 0, 0, 0xFFFFFFFF},
                        {1, 1, 1, 0, 0xFFFFFFFF}, {1, 1, 1, 1, 0},           {1, 1, 2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner * 1000 + c.lock * 100 + c.locked * 10 + c.lobby);
    owner = c.owner;
    lock = c.lock;
    locked = c.locked;
    psp_store_u32(STATE + GAME_STATE_FLAGS, c.lobby);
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

TEST_F(PouchPageTest, FrameRegistersAndGuards) {
  psp_store_u8(CTX + MENU_CONTEXT_POUCH_CURSOR, 24);
  EXPECT_EQ(frame(5, 0x12345678), 0x5678u);
  EXPECT_EQ(probe, (std::vector<u32>{0x12345678, 0x5678}));
  EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_POUCH_CURSOR), 0u);  // out of range: back to 0
  EXPECT_EQ(exits, 1u);
  probe.clear();
  for (u32 step : {7u, 200u}) {
    EXPECT_EQ(frame(step, 0x14001), 0x4001u);
    EXPECT_TRUE(probe.empty());
    EXPECT_EQ(exits, 1u);
  }
}

TEST_F(PouchPageTest, FirstPick) {
  psp_store_u8(CTX + MENU_CONTEXT_POUCH_CURSOR, 3);
  psp_store_u32(CTX + 1512, 0x4);
  EXPECT_EQ(frame(0, PAD_CIRCLE | PAD_DOWN), PAD_CIRCLE | PAD_DOWN);  // CIRCLE left to the caller
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0u);
  EXPECT_EQ(frame(0, PAD_DOWN | PAD_CROSS), PAD_DOWN | PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"paged 1414 24", "test 4 504", "sound 19"}));
  EXPECT_EQ(psp_load_u8(CTX + 1456), 4u);
  EXPECT_EQ(psp_load_u16(CTX + 1452), 504u);
  EXPECT_EQ(psp_load_u16(CTX + 1454), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(CTX + 1464), 1u);
  pick_ok = 0;
  psp_store_u8(CTX + 1456, 255);
  frame(0, PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"paged 1414 24", "test 4 504", "sound 21"}));
  EXPECT_EQ(psp_load_u8(CTX + 1456), 255u);
  EXPECT_EQ(psp_load_u8(CTX + 1464), 0u);
  frame(0, PAD_DOWN);
  EXPECT_EQ(seen, (std::vector<std::string>{"paged 1414 24"}));
}

TEST_F(PouchPageTest, RearrangementConfirmation) {
  psp_store_u8(CTX + MENU_CONTEXT_POUCH_CURSOR, 9);
  psp_store_u8(CTX + 1335, 1);  // the selector starts on "carry out"
  EXPECT_EQ(frame(0, PAD_SELECT), PAD_SELECT);
  EXPECT_EQ(psp_load_u8(CTX + 1335), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 15"}));
  EXPECT_EQ(flags(), 0x10u);
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0x4u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 6u);
  // Waiting: the description stays shown.
  psp_store_u16(CTX + 1532, 0);
  EXPECT_EQ(frame(0, PAD_RIGHT), PAD_RIGHT);
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 160"}));
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0x4u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 6u);
  // CROSS on the second option, then CIRCLE: closed with sound 20, CIRCLE consumed.
  EXPECT_EQ(frame(0, PAD_CROSS), PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 160", "sound 20"}));
  EXPECT_EQ(flags(), 0u);
  psp_store_u32(CTX + 1320, 0x10);
  EXPECT_EQ(frame(0, PAD_CIRCLE | PAD_CROSS), PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 160", "sound 20"}));
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0u);
  // CROSS on the first option rearranges and puts the cursor on slot 0.
  psp_store_u32(CTX + 1320, 0x10);
  psp_store_u8(CTX + 1335, 0);
  frame(0, PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 160", "apply 0", "sound 19"}));
  EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_POUCH_CURSOR), 0u);
  EXPECT_EQ(flags(), 0u);
}

TEST_F(PouchPageTest, SharedTails) {
  // The pick follows its item to the lowest slot that holds it.
  psp_store_u16(POUCH + 4 * 6, 777);
  psp_store_u16(POUCH + 4 * 9, 777);
  psp_store_u16(CTX + 1452, 777);
  psp_store_u8(CTX + 1456, 20);
  psp_store_u32(CTX + 1320, 0x30);
  EXPECT_EQ(frame(2, PAD_CROSS), PAD_CROSS);
  EXPECT_EQ(psp_load_u8(CTX + 1456), 6u);
  EXPECT_EQ(psp_load_u8(CTX + 1464), 2u);
  EXPECT_EQ(flags(), 0x20u);
  EXPECT_EQ(exits, 1u);
  // Gone: the pick is dropped and the page goes back to step 0.
  psp_store_u16(CTX + 1452, 999);
  psp_store_u32(CTX + 1320, 0x10);
  frame(2, 0);
  EXPECT_EQ(psp_load_u8(CTX + 1456), 255u);
  EXPECT_EQ(psp_load_u16(CTX + 1452), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(CTX + 1464), 0u);
  EXPECT_EQ(flags(), 0u);
  // The cancel sound and the plain clear.
  psp_store_u32(CTX + 1320, 0x11);
  EXPECT_EQ(frame(3, PAD_CIRCLE), PAD_CIRCLE);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 20"}));
  EXPECT_EQ(flags(), 0x1u);
  psp_store_u32(CTX + 1320, 0x18);
  frame(4, 0);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(flags(), 0x8u);
  EXPECT_EQ(exits, 1u);
}

}  // namespace
