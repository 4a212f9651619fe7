/*
 * Runs the host-open step on guest memory, with the nine routines it calls replaced by fakes. The
 * fakes check the argument registers, write what the step reads back, and most append a line to a
 * shared event list, so one comparison covers both which calls were made and their order. Each run
 * sets the sub-state byte, empties that list, calls the step by its guest address and hands back
 * v0. The tests then compare the answer, the events and the guest memory left behind.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

// Guest addresses 64 KB apart, so the offsets used below, up to 4800 in the session, cannot
// overlap.
constexpr u32 MENU = 0x08C00000;
constexpr u32 STATE = 0x08C10000;
constexpr u32 SESSION = 0x08C20000;
constexpr u32 WORK = 0x08C30000;

class EntryHostOpenTest : public GuestTest {
 protected:
  Events events;
  u32 pad = 0;
  u32 draw = 0;
  // Copy of the detail block taken during the host-open call, since the block lies in the step's
  // stack frame and is released on return.
  std::vector<u8> details;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SOUND_MANAGER_PTR, 0x08C40000);
    psp_store_u32(TEXT_PANEL_PTR, 0x08C50000);
    psp_store_u32(LOBBY_OBJECT_PTR, 0x08C60000);
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      events.push_back("pad");
      reg(R_V0) = pad;
    });
    // The host's values are written only here, so the entry word and detail bytes 6 and 7 come out
    // right only if the step reads them after this call.
    fake_fn(lt::entry_slot_value_load::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("slot value");
      psp_store_u16(STATE + 904, 0xBEEF);
      psp_store_u8(STATE + 906, 0x66);
      psp_store_u8(STATE + 907, 0x77);
    });
    fake_fn(lt::current_entry_block_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), 0x1234u);
      reg(R_V0) = CURRENT_ENTRY_INFO;
    });
    // The kind is wider than a byte on purpose: 0x105 must reach detail byte 1 as 0x05.
    fake_fn(lt::entry_kind_get::address, [this] {
      EXPECT_EQ(reg(R_A1), CURRENT_ENTRY_INFO);
      reg(R_V0) = 0x105;
    });
    // Successive draws are 0x111, 0x222, 0x333 and 0x444; stored as bytes they become 0x11, 0x22,
    // 0x33 and 0x44.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 0u);
      events.push_back("rnd");
      draw = draw + 0x111;
      reg(R_V0) = draw;
    });
    fake_fn(eb::net_host_open::address, [this] {
      EXPECT_EQ(reg(R_A0), SESSION);
      EXPECT_EQ(reg(R_T2), 8u);
      EXPECT_EQ(reg(R_T1), reg(R_SP) + 40);  // the detail block in the step's 48-byte frame
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 48);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), GuestTest::RETURN_POINT);  // ra at +28
      events.push_back("open " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + hex(reg(R_T0)));
      details.clear();
      for (u32 i = 0; i < 8; ++i) details.push_back(psp_load_u8(reg(R_T1) + i));
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), 0x08C40000u);
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u) << r;
      events.push_back("sound " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(gs::text_panel_clear::address, [this] { events.push_back("panel"); });
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08C60000u);
      events.push_back("menu sound " + std::to_string(reg(R_A1)));
    });
  }
  // Hex without prefix or leading zeros, so a null text pointer shows as "0" in the event.
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  // Forces the sub-state before the call, so a test can enter at any step without running the
  // earlier ones.
  u32 step(u32 sub) {
    psp_store_u8(MENU + 103, sub);
    events.clear();
    reg(R_A0) = MENU;
    call(lt::entry_host_open_step::address);
    return reg(R_V0);
  }
};

TEST_F(EntryHostOpenTest, SubmitsTheEntry) {
  psp_store_u16(MENU + 88, 0x1234);
  psp_store_u8(CURRENT_ENTRY_INFO + 26, 0xFE);
  // Non-zero filler makes the clearing of bytes 4 to 14 visible.
  for (u32 k = 0; k < 15; ++k) psp_store_u8(SHARED_SEEDS + k, 0xAA);
  EXPECT_EQ(step(0), 2u);
  EXPECT_EQ(events, (Events{"pad"}));
  EXPECT_EQ(psp_load_u8(MENU + 103), 1u);
  struct Case {
    u32 selector, text, info;
    std::string want;
  } const cases[] = {
      {0, 0, 0, "open 0 0 beef1234 1"},
      {0xFF, 1, 0, "open 8c00004 0 beef1234 0"},      // -1 + 1
      {0x7F, 0, 0x80, "open 0 8c00016 beef1234 80"},  // 127 + 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    psp_store_u8(MENU + 0, c.selector);
    psp_store_u8(MENU + 1, c.text);
    psp_store_u8(MENU + 2, c.info);
    // Restarts the draws so that every case expects the same four seed bytes.
    draw = 0;
    EXPECT_EQ(step(1), 2u);
    EXPECT_EQ(events, (Events{"pad", "slot value", "rnd", "rnd", "rnd", "rnd", c.want}));
    EXPECT_EQ(psp_load_u8(MENU + 103), 2u);
    EXPECT_EQ(psp_load_u32(MENU + 92), 0xBEEF1234u);
    EXPECT_EQ(details, (std::vector<u8>{0xFE, 0x05, 0x11, 0x22, 0x33, 0x44, 0x66, 0x77}));
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_u8(SHARED_SEEDS + k), 0x11u * (k + 1));
    for (u32 k = 4; k < 15; ++k) EXPECT_EQ(psp_load_u8(SHARED_SEEDS + k), 0u);
    EXPECT_EQ(psp_load_u8(SHARED_SEEDS + 15), 0u);
  }
}

TEST_F(EntryHostOpenTest, WaitsAndDismisses) {
  psp_store_u32(SESSION + 4800, 0x100);  // any request bit keeps it waiting
  EXPECT_EQ(step(2), 2u);
  EXPECT_EQ(events, (Events{"pad"}));
  psp_store_u32(SESSION + 4800, 0);
  for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) reg(r) = 0xD1D1;  // left over from the caller
  for (int i = 0; i < 2; ++i) {  // and it stays at 2: each call answers 0 again
    EXPECT_EQ(step(2), 0u);
    EXPECT_EQ(events, (Events{"pad", "sound 3 28"}));
    EXPECT_EQ(psp_load_u8(MENU + 103), 2u);
  }
  // A button other than cross (0x4000) leaves the panel up and the answer at 2.
  pad = 0x2000;
  EXPECT_EQ(step(3), 2u);
  EXPECT_EQ(events, (Events{"pad"}));
  pad = 0x14000;  // the high half does not count, cross does
  EXPECT_EQ(step(3), 1u);
  EXPECT_EQ(events, (Events{"pad", "panel", "menu sound 6"}));
  EXPECT_EQ(psp_load_u8(MENU + 103), 3u);
  // Masked to 16 bits this pad is 0, so nothing is dismissed.
  pad = 0x10000;
  EXPECT_EQ(step(3), 2u);
  // Values outside 0 to 3, including those negative as signed bytes, only read the pad and keep
  // the sub-state.
  for (u32 sub : {4u, 0x80u, 0xFFu}) {
    EXPECT_EQ(step(sub), 2u);
    EXPECT_EQ(events, (Events{"pad"}));
    EXPECT_EQ(psp_load_u8(MENU + 103), sub);
  }
}

}  // namespace
