/*
 * Runs the talk step and the draw step on records laid out in guest memory, with the functions
 * they call replaced by fakes. Each fake appends one line holding its arguments to a shared event
 * list. A test sets the state byte, calls one step and compares the list, so both the choice of
 * calls and their order are checked. Bytes the steps store in the lobby and menu records are read
 * back separately.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 SCREEN = 0x08C00000;
constexpr u32 LOBBY = 0x08C10000;
constexpr u32 MENU = 0x08C20000;
constexpr u32 TEXT = 0x08C30000;

class HostJoinStepsTest : public GuestTest {
 protected:
  Events events;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    // The page number is 7, the word at +52 reaches the window call unchanged, and the byte 0xFF
    // at +56 reaches it sign-extended, as ffffffff.
    psp_store_u16(LOBBY + 60, 7);
    psp_store_u32(LOBBY + 52, 0xFFFFFFFF);
    psp_store_u8(LOBBY + 56, 0xFF);
    fake_fn(lt::talk_page_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      events.push_back("text " + std::to_string(reg(R_A1)));
      // The returned address carries the page number, so page 7 gives 0x08D00007, which the test
      // can follow into the lobby record and the window call.
      reg(R_V0) = 0x08D00000 + reg(R_A1);
    });
    fake_fn(lt::talk_page_kind::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      events.push_back("kind " + std::to_string(reg(R_A1)));
      reg(R_V0) = 2;
    });
    fake_fn(eb::menu_message_window_step::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("window " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + hex(reg(R_T0)));
      // Bits above the low byte are set so that a one-byte store shows: 0x301 must leave 1 at
      // LOBBY + 58.
      reg(R_V0) = 0x301;
    });
    fake_fn(eb::text_set_layer::address, [this] { events.push_back("layer " + hex(reg(R_A0)) + " " + hex(reg(R_A1))); });
    fake_fn(eb::ui_emit_2d_state::address, [this] { events.push_back("2d " + hex(reg(R_A0))); });
    fake_fn(eb::text_set_attr_302::address, [this] { events.push_back("attr " + hex(reg(R_A0)) + " " + hex(reg(R_A1))); });
    fake_fn(lt::host_list_draw::address, [this] { events.push_back("host list " + hex(reg(R_A0))); });
    fake_fn(lt::entry_details_draw::address, [this] { events.push_back("details " + hex(reg(R_A0))); });
  }
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  // The state is written as one byte and the old events are dropped before the call, so each
  // returned list belongs to a single step.
  Events run(u32 f, u32 state) {
    psp_store_u8(SCREEN, state);
    events.clear();
    reg(R_A0) = SCREEN;
    call(f);
    return std::move(events);
  }
};

TEST_F(HostJoinStepsTest, TalkStepByState) {
  for (u32 s : {2u, 8u, 10u, 16u}) {
    SCOPED_TRACE(s);
    psp_store_u8(LOBBY + 58, 0x55);
    EXPECT_EQ(run(lt::host_join_talk_step::address, s),
              (Events{"text 7", "kind 7", "window 8d00007 ffffffff 2 ffffffff"}));
    EXPECT_EQ(psp_load_u32(LOBBY + 48), 0x08D00007u);
    EXPECT_EQ(psp_load_u8(LOBBY + 58), 1u);  // the low byte of the answer
  }
  // In state 9 the window's answer is not stored, so the 0x55 put here must survive the call.
  psp_store_u8(LOBBY + 58, 0x55);
  EXPECT_EQ(run(lt::host_join_talk_step::address, 9), (Events{"text 7", "kind 7", "window 0 0 4 0"}));
  EXPECT_EQ(psp_load_u8(LOBBY + 58), 0x55u);
  // Text and kind are still fetched in these states, but no window call follows. 0xFF is
  // sign-extended and matches no state.
  for (u32 s : {0u, 3u, 4u, 7u, 11u, 22u, 0xFFu}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(run(lt::host_join_talk_step::address, s), (Events{"text 7", "kind 7"}));
  }
}

TEST_F(HostJoinStepsTest, DrawByState) {
  const Events layers = {"layer 8c30000 1", "2d 8c20000", "attr 8c30000 0"};
  Events list = layers, details = layers;
  list.push_back("host list 8c00000");
  details.push_back("details 8c00000");
  // Zeroed before each run so that the 10 found afterwards can only come from that draw.
  psp_store_u8(MENU + 1332, 0);
  EXPECT_EQ(run(lt::host_join_draw::address, 4), list);
  EXPECT_EQ(psp_load_u8(MENU + 1332), 10u);
  psp_store_u8(MENU + 1332, 0);
  EXPECT_EQ(run(lt::host_join_draw::address, 7), details);
  EXPECT_EQ(psp_load_u8(MENU + 1332), 10u);
  // 0x84 has 4 in its low bits, but the whole sign-extended byte is compared, so nothing is drawn.
  for (u32 s : {0u, 2u, 5u, 9u, 0x84u}) {
    psp_store_u8(MENU + 1332, 0);
    EXPECT_TRUE(run(lt::host_join_draw::address, s).empty()) << s;
    EXPECT_EQ(psp_load_u8(MENU + 1332), 0u);
  }
}

}  // namespace
