// The fixture of the item-slot conversation's tests: the lobby, the GameState, the own player and
// its partner published, and every neighbour of the flow a logging fake whose calls read as events.
// Game thread only.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace talk_flow_test {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

using Events = std::vector<std::string>;

constexpr u32 LOBBY = 0x08C00000;
// The record lies inside the lobby object, so LOBBY offsets used by a test must stay clear of it.
constexpr u32 FLOW = LOBBY + 0x12BB0;
constexpr u32 STATE = 0x08C40000;    // GameState
constexpr u32 PLAYERS = 0x08C50000;  // PlayerManager
constexpr u32 PLAYER = 0x08C60000;
constexpr u32 PARTNER = 0x08C70000;
constexpr u32 STORAGE = 0x08C80000;
constexpr u32 SOUNDS = 0x08C90000;
constexpr u32 CAMERA = 0x08CA0000;
// Each level is a halfword; slot 1's is at SLOT_LEVELS + 40.
constexpr u32 SLOT_LEVELS = STATE + 0x6A2EA;  // + 40 x slot
// Indexed by state, 0 to 8. The order matters, since SetUp copies it word for word into the table
// the step jumps through.
inline const u32 CASE_ENTRIES[9] = {0x09a9158c, 0x09a91650, 0x09a91680, 0x09a916ec, 0x09a91924,
                             0x09a919a4, 0x09a919c8, 0x09a91a20, 0x09a91a74};

// Lower case without prefix or leading zeros: 0x08C00000 gives "8c00000", the form expected events
// must use.
inline std::string hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

// Holds the answers of the faked neighbours as plain members, which the fakes read when they are
// called, so a test can change them between steps. talk_flow_step and lobby_return_to_idle are not
// faked and run for real.
class TalkFlowTest : public CallLinesTest {
 protected:
  std::vector<u32> talk;  // talk_update's answers, in order
  u32 held_rows = 0;      // rows held_items_list writes
  // 2 is the "still choosing" answer, so a test that sets neither list nor choice stays in its
  // state.
  u32 busy = 0, met = 0, special = 0, list = 2, choice = 2;
  // Bit i stands for slot i. By default slot 0 alone is unlocked and both slots are free.
  u32 unlocked_mask = 1, occupied_mask = 0;
  u32 buttons = 0, cursor_to = 0;
  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The own player's index; the player_table_get fake below insists on the same 2.
    psp_store_u8(STATE + 40, 2);
    // The partner is found through the own player, which is how PARTNER comes to be the second
    // address in the "talk_start" event.
    psp_store_u32(PLAYER + 756, PARTNER);
    for (u32 i = 0; i < 9; ++i) psp_store_u32(TALK_FLOW_CASES + 4 * i, CASE_ENTRIES[i]);
    // Left out of the log, so expected events need not list the lookup, yet its arguments are
    // still checked.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    logged_line(lt::talk_start::address, "talk_start", hex_a0_a1);
    // Returns a count but writes no rows: the item ids at FLOW + 80 are whatever row() planted
    // there.
    logged_line(eb::held_items_list::address, "held", {}, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), TALK_FLOW_ITEM_KINDS);
      EXPECT_EQ(reg(R_A2), 15u);
      EXPECT_EQ(reg(R_A3), FLOW + 80);
      reg(R_V0) = held_rows;
    });
    answer(lt::item_slots_any_busy::address, "busy", busy);
    logged_line(eb::progress_flag_test::address, "flag?", with_a1, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = met;
    });
    logged_line(eb::progress_flag_set::address, "flag!", with_a1, [this] { EXPECT_EQ(reg(R_A0), STATE); });
    logged_line(lt::talk_set_page::address, "page", with_a1, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    // Answers are taken from the front. When none is left the call fails the test and then answers
    // 2, so the flow stays where it is instead of moving on a random value.
    fake_fn(lt::talk_update::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_FALSE(talk.empty());
      reg(R_V0) = talk.empty() ? 2 : talk.front();
      if (!talk.empty()) talk.erase(talk.begin());
    });
    for (auto [address, name] : {std::pair{u32{lt::talk_flow_snapshot::address}, "snapshot"},
                                 {u32{lt::talk_flow_place_item::address}, "place"},
                                 {u32{lt::talk_flow_apply_item::address}, "apply"},
                                 {u32{lt::talk_flow_undo::address}, "undo"}}) {
      logged_line(address, name, {}, [this] { EXPECT_EQ(reg(R_A0), FLOW); });
    }
    logged_line(lt::talk_flow_draw::address, "draw", {}, [this] { EXPECT_EQ(reg(R_A0), FLOW); });
    // Not logged, so a list step's events begin with "held" and not with the input call.
    fake_fn(lt::talk_flow_list_input::address, [this] {
      EXPECT_EQ(reg(R_A0), FLOW);
      reg(R_V0) = list;
    });
    // SetUp runs after construction, so a derived fixture's override is honoured here; a call from
    // the constructor would not reach it.
    if (fakes_slot_choice()) answer(lt::slot_choice_input::address, "", choice, false);
    logged_line(lt::item_is_special_kind::address, "special?", with_a1, [this] { reg(R_V0) = special; });
    // a1 is the slot number and picks its bit: with a mask of 2, slot 0 answers 0 and slot 1
    // answers 1.
    logged_line(lt::item_slot_unlocked::address, "unlocked?", with_a1,
                [this] { reg(R_V0) = (unlocked_mask >> reg(R_A1)) & 1; });
    logged_line(lt::item_slot_occupied::address, "occupied?", with_a1,
                [this] { reg(R_V0) = (occupied_mask >> reg(R_A1)) & 1; });
    logged_line(eb::camera_shake_request::address, "camera", hex_a0_a1);
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = buttons;
    });
    // The event shows a2 alone, so the body checks the other arguments: the manager in a0, and
    // zeros in a1, a3 to t3 and the word on the stack.
    logged_line(
        eb::sound_effect_request::address, "sound",
        [](const guest_call& c) { return c.name + " " + std::to_string(c.arg(2)); },
        [this] {
          EXPECT_EQ(reg(R_A0), SOUNDS);
          EXPECT_EQ(reg(R_A1), 0u);
          for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
          EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
        });
    // The event carries a1 in hexadecimal, and the new cursor position is whatever the test put in
    // cursor_to.
    logged_line(
        lt::cursor_step_wrap::address, "cursor", [](const guest_call& c) { return c.name + " " + hex(c.arg(1)); },
        [this] {
          EXPECT_EQ(reg(R_A0), LOBBY);
          EXPECT_EQ(reg(R_A2), 3u);
          reg(R_V0) = cursor_to;
        });
  }
  // The slot choice is faked for the flow and runs for real in its own tests.
  virtual bool fakes_slot_choice() const { return true; }
  // A fake that answers `value`; its calls are events when `logs`.
  void answer(u32 address, const char* name, u32& value, bool logs = true) {
    // The member is captured by reference, so a value set after SetUp still takes effect; a copy
    // would freeze the default.
    const auto body = [this, &value] { reg(R_V0) = value; };
    if (logs) {
      logged_line(address, name, {}, body);
    } else {
      fake_fn(address, body);
    }
  }
  // Lines written from the entry registers: "name N" of a1, "name a0 a1" in hexadecimal.
  static std::string with_a1(const guest_call& c) { return c.name + " " + std::to_string(c.arg(1)); }
  static std::string hex_a0_a1(const guest_call& c) { return c.name + " " + hex(c.arg(0)) + " " + hex(c.arg(1)); }
  Events step(u32 state) {
    // The state is planted and the log emptied before the call, so the returned events belong to
    // this step alone.
    psp_store_u8(FLOW, state);
    clear_log();
    reg(R_A0) = FLOW;
    call(lt::talk_flow_step::address);
    // A leftover answer means that the step did not ask talk_update when the test expected it to.
    EXPECT_TRUE(talk.empty());
    return lines();
  }
  // Reads unsigned, so a cursor of -1 compares as 0xFF. Offset 0 is the state, 1 the mode, 2 the
  // slot cursor and 3 the row cursor.
  u32 u8_at(u32 o) { return psp_load_u8(FLOW + o); }
  // Rows are 6 bytes apart with the item id in the first halfword: row(2, 93) writes 93 at FLOW +
  // 92 and leaves the row's other 4 bytes untouched.
  void row(u32 i, u32 item) { psp_store_u16(FLOW + 80 + 6 * i, item); }
};

}  // namespace talk_flow_test
