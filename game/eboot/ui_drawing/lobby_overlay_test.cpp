// The lobby overlay pass: which panels each lobby mode draws on which layer, the party panel's
// fold toggle, and the notice lines that run in every mode.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/menu_context.h"

namespace {

constexpr u32 OVERLAY_DRAW = 0x088351f0;

constexpr u32 NAME_TAGS = 0x08835470;
constexpr u32 SPOT_PROMPT = 0x08835f7c;
constexpr u32 NOTICE_LINES = 0x0883d0ec;
constexpr u32 SOUND_EFFECT_REQUEST = 0x08883988;
constexpr u32 TEXT_LINE_DRAW = 0x0882fc50;  // the notice panel's box
constexpr u32 SET_LAYER = 0x08890e08;
constexpr u32 LOBBY_MSG_TEXT = 0x09a7b790;
constexpr u32 PLAYER_TABLE_GET = 0x088dcebc;
constexpr u32 MENU_IDLE = 0x0882a864;

// The panels run for real where they are linked; each starts its drawing by selecting its text
// layer, and the status banner's idle text marks it apart from the spot prompt.
constexpr u32 LAYER = 1;
constexpr u32 BANNER_TEXT = 2;
constexpr u32 BANNER_TEXT_ID = 0xB0;

constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 CHARACTER = 0x08A90000;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 LOBBY_OBJECT = 0x08AD0000;
constexpr u32 PAD_BLOCK = 0x08AE0000;
constexpr u32 SOUND_MANAGER = 0x08AA0000;
constexpr u32 NETLINK = 0x08B00000;

struct Call {
  u32 address, layer;
  bool operator==(const Call&) const = default;
};

class LobbyOverlayTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_OBJECT);
    psp_store_u32(OSK_SYSTEM_PTR, PAD_BLOCK);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    // Drawers not linked here stand in with what the real ones show: their text layer.
    for (const u32 a : {NAME_TAGS, SPOT_PROMPT}) {
      fake_fn(a, [this] {
        EXPECT_EQ(reg(R_A0), CONTEXT);
        drawn.push_back({LAYER, reg(R_A1)});
      });
    }
    fake_fn(SET_LAYER, [this] { drawn.push_back({LAYER, reg(R_A1)}); });
    fake_fn(LOBBY_MSG_TEXT, [this] {
      if (reg(R_A1) == BANNER_TEXT_ID) drawn.push_back({BANNER_TEXT, 0});
      reg(R_V0) = 0x08AF0000 + reg(R_A1);
    });
    // The own character stands in no spot; no network member is listed.
    fake_fn(PLAYER_TABLE_GET, [this] { reg(R_V0) = CHARACTER; });
    fake_fn(MENU_IDLE, [this] { reg(R_V0) = 1; });
    psp_store_u32(GAME_STATE_PTR, 0x09000000);
    psp_store_u32(LOBBY_SESSION_PTR, NETLINK);
    psp_store_u16(0x09B04DF6, BANNER_TEXT_ID);
    for (u32 i = 0; i < 6; ++i) {
      psp_store_u32(0x089310C0 + 4 * i, 0x08837660 + 12 * i);  // the banner's layer cases
      psp_store_u32(0x089310D8 + 4 * i, 0x08837910 + 12 * i);  // the party panel's
      psp_store_u32(0x08931000 + 4 * i, 0x088354e0 + 12 * i);  // the name tags'
      psp_store_u32(0x089310A8 + 4 * i, 0x08836060 + 12 * i);  // the spot prompt's
    }
    fake_fn(0x088597fc, [this] { reg(R_V0) = 0x08BA0000; });  // the GE list area of the title bars
    for (const u32 a : {0x08890e38u, 0x08890de8u, 0x08891474u, 0x08890e48u, 0x08825da8u,
                        0x088596c8u, 0x0885980cu, 0x0882c11cu, 0x0882a9dcu, 0x0882f580u}) {
      fake_fn(a, [] {});  // text attributes, printing, 2D state, title bars, sprites, windows
    }
    // The notice lines run for real: one frame of display is left and every line is empty, so
    // the panel's box is drawn in the modes that show notices and the counter ends at 0 in all.
    // The party panel draws its title with the same routine, on layer 2.
    fake_fn(TEXT_LINE_DRAW, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      if (reg(R_A2) == 0) drawn.push_back({NOTICE_LINES, 0});
    });
    for (u32 n = 0; n < 5; ++n) psp_store_u32(CONTEXT + 1548 + 24 * n + 20, 0xFFFFFFFF);
    fake_logged(SOUND_EFFECT_REQUEST, "", [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
    sounds.bind(call_log, SOUND_EFFECT_REQUEST, 2);
  }
  void draw(u32 mode, bool network, u32 pad, u32 flags) {
    drawn.clear();
    sounds.clear();
    psp_store_u32(LOBBY_OBJECT + LOBBY_CONTEXT_MODE, mode);
    psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, network ? 0x81u : 0x80u);
    psp_store_u32(PAD_PRESSED_WORD, pad);
    psp_store_u32(CONTEXT + MENU_CONTEXT_UI_FLAGS, flags);
    psp_store_u32(CONTEXT + 1536, 1);
    reg(R_A0) = CONTEXT;
    call(OVERLAY_DRAW);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    EXPECT_EQ(psp_load_u32(CONTEXT + 1536), 0u);  // the notice lines ran
  }
  std::vector<Call> drawn;
  callee_arg_list sounds;
};

TEST_F(LobbyOverlayTest, EachModeDrawsItsPanels) {
  const std::vector<Call> SPOT = {{LAYER, 0}, {LAYER, 1}, {LAYER, 2}, {NOTICE_LINES, 0}};
  const std::vector<Call> SPOT_ONLY = {{LAYER, 0}, {LAYER, 1}, {LAYER, 2}};
  const std::vector<Call> BANNER = {{LAYER, 0}, {LAYER, 1}, {BANNER_TEXT, 0}, {BANNER_TEXT, 0}, {LAYER, 2},
                                   {NOTICE_LINES, 0}};  // the idle text is fetched to print and to measure
  const std::vector<Call> TAGS = {{LAYER, 0}};
  const std::vector<Call> NOTICES = {};
  struct Case {
    u32 mode, block;
    std::vector<Call> drawn;
  };
  const Case CASES[] = {
      {20, 0, SPOT_ONLY}, {8, 0, BANNER},  {22, 0, SPOT},    {0, 0, SPOT},    {12, 0, TAGS},
      {12, 2, TAGS},    {12, 1, NOTICES}, {1, 0, NOTICES},  {21, 0, NOTICES}, {0x100, 0, NOTICES},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " block " << c.block);
    psp_store_u8(PAD_BLOCK + OSK_SYSTEM_ACTIVE, c.block);
    psp_store_u8(LOBBY_OBJECT + LOBBY_CONTEXT_BUSY, 0x77);
    draw(c.mode, true, 0, 0x10);
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(psp_load_u8(LOBBY_OBJECT + LOBBY_CONTEXT_BUSY), c.mode == 0 ? 0u : 0x77u);
    EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_UI_FLAGS), 0x10u);
    EXPECT_TRUE(sounds.empty());
  }
}

TEST_F(LobbyOverlayTest, LTriggerFoldsThePartyPanelInNetworkPlay) {
  struct Case {
    u32 mode;
    bool network;
    u32 pad, flags;
    u32 flags_after;
    std::vector<u32> sounds;
  };
  const Case CASES[] = {
      {8, true, 0x100, 0x0001, 0x2001, {SOUND_MENU_BACK}},
      {22, true, 0x4100, 0x2001, 0x0001, {SOUND_MENU_UNFOLD}},
      {0, true, 0x100, 0x0000, 0x2000, {SOUND_MENU_BACK}},
      {0, true, 0x0FF, 0x0000, 0x0000, {}},         // no L trigger
      {8, false, 0x100, 0x0000, 0x0000, {}},        // not in network play
      {20, true, 0x100, 0x0000, 0x0000, {}},        // mode 20 ignores it
      {12, true, 0x100, 0x0000, 0x0000, {}},
      {3, true, 0x100, 0x2000, 0x2000, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " network " << c.network << " pad " << c.pad);
    draw(c.mode, c.network, c.pad, c.flags);
    EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_UI_FLAGS), c.flags_after);
    EXPECT_EQ(sounds, c.sounds);
  }
}

}  // namespace
