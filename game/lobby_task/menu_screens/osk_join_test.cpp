/*
 * Drives the keyboard step and the join request step of a lobby screen in guest memory, one call
 * at a time, with the functions they call replaced by fakes. The fixture lays out the objects and
 * global pointers, and its fakes check arguments, log calls as text and supply answers. Each test
 * sets the step byte and the fields the step polls, calls it once, then compares the returned
 * code, the log and the step byte left behind. State stays in guest memory between calls inside a
 * test, so later checks build on earlier ones.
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

constexpr u32 SCREEN = 0x08C00000;
constexpr u32 OSK = 0x08C10000;
constexpr u32 SESSION = 0x08C20000;
constexpr u32 LOBBY = 0x08C30000;
constexpr u32 PANEL = 0x08C40000;
constexpr u32 TEXTS = 0x08C50000;
constexpr u32 SLOT = SCREEN + 32 + 28;

class OskJoinTest : public GuestTest {
 protected:
  Events events;
  // The defaults describe a host that is found and a join that starts; a test overwrites them to
  // reach the error paths.
  u32 found = SLOT, started = 1;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(OSK_SYSTEM_PTR, OSK);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    // The join fake expects this word as its second argument.
    psp_store_u32(SCREEN + 28, 0x08C01000);
    // Four neighbouring halfwords get the message ids 700 to 703, so the id in a logged panel
    // tells which of them the step read.
    const u32 ids[] = {0x09B052DE, 0x09B052E0, 0x09B052E2, 0x09B052E4};
    for (u32 i = 0; i < 4; ++i) psp_store_u16(ids[i], 700 + i);
    fake_fn(eb::osk_open::address, [this] {
      events.push_back("osk " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) +
                       " " + hex(reg(R_T0)) + " " + hex(reg(R_T1)) + " " + hex(reg(R_T2)));
    });
    fake_fn(lt::host_slot_find::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = found;
    });
    fake_fn(eb::net_host_join_with_text::address, [this] {
      EXPECT_EQ(reg(R_A0), SESSION);
      EXPECT_EQ(reg(R_A1), 0x08C01000u);
      events.push_back("join " + hex(reg(R_A2)));
      reg(R_V0) = started;
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      // The message id is carried in the returned pointer: id 702 gives TEXTS + 702, and the panel
      // fake subtracts TEXTS to log "panel 702".
      reg(R_V0) = TEXTS + reg(R_A1);
    });
    fake_fn(gs::text_panel_init::address, [this] {
      EXPECT_EQ(reg(R_A0), PANEL);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A3), 18u);
      events.push_back("panel " + std::to_string(reg(R_A2) - TEXTS));
    });
  }
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  // Puts the screen in step sub and makes one call. The log is cleared first, so it holds the
  // calls of this run alone.
  u32 run(u32 f, u32 sub, u32 a1 = 0) {
    psp_store_u8(SCREEN + 1, sub);
    events.clear();
    reg(R_A0) = SCREEN;
    reg(R_A1) = a1;
    call(f);
    return reg(R_V0);
  }
};

TEST_F(OskJoinTest, KeyboardStep) {
  EXPECT_EQ(run(lt::osk_entry_step::address, 0, SCREEN + 144), 2u);
  EXPECT_EQ(events, (Events{"osk 8c10000 2 0 0 8c00090 9 1"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 1), 1u);
  // While this byte is set the step keeps waiting with code 2; once it is 0 the step byte moves
  // from 1 to 2.
  psp_store_u8(OSK + 116, 1);
  EXPECT_EQ(run(lt::osk_entry_step::address, 1), 2u);
  EXPECT_EQ(psp_load_u8(SCREEN + 1), 1u);
  psp_store_u8(OSK + 116, 0);
  EXPECT_EQ(run(lt::osk_entry_step::address, 1), 2u);
  EXPECT_EQ(psp_load_u8(SCREEN + 1), 2u);
  // Only result 1 ends with code 3; 2 and 0 both end with 0. The step byte returns to 0 in all
  // three cases.
  for (auto [result, want] : {std::pair{1u, 3u}, {2u, 0u}, {0u, 0u}}) {
    psp_store_u32(OSK + 108, result);
    EXPECT_EQ(run(lt::osk_entry_step::address, 2), want) << result;
    EXPECT_EQ(psp_load_u8(SCREEN + 1), 0u);
  }
  // Step values past the last one call nothing, leave the byte alone and still answer 2.
  for (u32 sub : {3u, 0xFFu}) {
    EXPECT_EQ(run(lt::osk_entry_step::address, sub), 2u);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(psp_load_u8(SCREEN + 1), sub);
  }
}

TEST_F(OskJoinTest, JoinRequestStarts) {
  // With the text only when the host asks for one.
  for (auto [required, text] : {std::pair{1u, SCREEN + 144}, {0u, 0u}}) {
    psp_store_u8(SLOT + 5, required);
    EXPECT_EQ(run(lt::join_request_step::address, 0), 2u);
    EXPECT_EQ(events, (Events{"join " + hex(text)}));
    EXPECT_EQ(psp_load_u8(SCREEN + 1), 1u);
  }
  // Not started (the low byte of the answer), or the host gone: the not-started error.
  for (auto [slot, answer] : {std::pair{SLOT, 0x100u}, {0u, 1u}}) {
    // The answer 0x100 is nonzero as a word but has a zero low byte, so it counts as not started.
    found = slot;
    started = answer;
    psp_store_u8(SCREEN + 9, 0);
    EXPECT_EQ(run(lt::join_request_step::address, 0), 1u);
    // Only the last event is compared, because in the first case the join call is logged before
    // the panel.
    EXPECT_EQ(events.back(), "panel 702");
    EXPECT_EQ(psp_load_u8(SCREEN + 1), 0u);
    EXPECT_EQ(psp_load_u8(SCREEN + 9), 1u);
  }
}

TEST_F(OskJoinTest, JoinRequestAnswers) {
  // 0x100 has a zero low byte, so this passes only if more than that byte is tested; the step goes
  // on waiting.
  psp_store_u32(SESSION + 4800, 0x100);
  EXPECT_EQ(run(lt::join_request_step::address, 1), 2u);
  EXPECT_TRUE(events.empty());
  psp_store_u32(SESSION + 4800, 0);
  psp_store_u8(SESSION + 6900, 1);
  psp_store_u32(SESSION + 6904, 0x8011);  // success is tested first
  EXPECT_EQ(run(lt::join_request_step::address, 1), 0u);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(psp_load_u8(SCREEN + 1), 0u);
  psp_store_u8(SESSION + 6900, 0);
  struct Case {
    u32 status, message, flag;
  } const cases[] = {{0x8001, 700, 1}, {0x8011, 703, 1}, {0x8012, 701, 1}, {0x8014, 702, 1}, {0x8002, 700, 0}, {0, 700, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.status));
    psp_store_u32(SESSION + 6904, c.status);
    // The preset 7 is neither expected value, which proves that the flag is written in both
    // directions, to 0 as well as to 1.
    psp_store_u8(SCREEN + 9, 7);
    EXPECT_EQ(run(lt::join_request_step::address, 1), 1u);
    EXPECT_EQ(events, (Events{"panel " + std::to_string(c.message)}));
    EXPECT_EQ(psp_load_u8(SCREEN + 9), c.flag);
    EXPECT_EQ(psp_load_u8(SCREEN + 1), 0u);
  }
  EXPECT_EQ(run(lt::join_request_step::address, 2), 2u);
  EXPECT_TRUE(events.empty());
}

}  // namespace
