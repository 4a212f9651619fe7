// The em82 action table A: every entry routine calls its handler with its fixed arguments; action
// numbers past the table run nothing; em82_kind_setup goes on into the actor core.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;
namespace gt = game::game_task;

// A scratch monster record in the console's user memory, well below the overlay's code addresses.
// The tests fill in only its action number.
constexpr u32 MONSTER = 0x08C00000;

class Em82ActionTableATest : public GuestTest {
 protected:
  // The base setup must come first; registering the module then makes the em82 functions callable
  // by their guest addresses.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
  }
};

// The arguments a handler sees: a1 .. t0, "-" for a register the entry leaves alone.
std::string args_seen(const u32 before[4]) {
  // This order fixes the places in the string: a1, a2, a3, t0, matching the order of the values in
  // before.
  const int regs[] = {R_A1, R_A2, R_A3, R_T0};
  std::string s;
  for (int i = 0; i < 4; ++i) {
    // A register counts as left alone when it still equals its marker, so an entry that loads only
    // a1 = 0 gives "0,-,-,-". This works as long as no marker is a value that an entry loads.
    s += (i ? "," : "") + (kit::reg(regs[i]) == before[i] ? std::string("-") : std::to_string(kit::reg(regs[i])));
  }
  return s;
}

TEST_F(Em82ActionTableATest, EveryEntryCallsItsHandler) {
  // The rows follow the order of the entries in the table body, so cases[i] is entry i + 1; a new
  // entry needs its row at the same place.
  const struct {
    u32 entry, handler;
    const char* args;
  } cases[] = {
      {0x09D22864, em::em82_leap_action::address, "-,-,-,-"},
      {0x09D22874, em::em82_variant_action_a::address, "-,-,-,-"},
      {0x09D22884, em::em82_variant_action_b::address, "-,-,-,-"},
      {0x09D22894, em::em82_spin_action::address, "-,-,-,-"},
      {0x09D228A4, em::em82_charge_action::address, "0,0,0,-"},
      {0x09D228BC, em::em82_charge_action::address, "0,0,0,-"},
      {0x09D228D4, em::em82_charge_action::address, "0,0,0,-"},
      {0x09D228EC, em::em82_charge_action::address, "0,0,0,-"},
      {0x09D22904, em::em82_charge_action::address, "1,0,0,-"},
      {0x09D2291C, em::em82_charge_action::address, "1,0,0,-"},
      {0x09D22934, em::em82_charge_action::address, "1,0,0,-"},
      {0x09D2294C, em::em82_charge_action::address, "0,1,0,-"},
      {0x09D22964, em::em82_charge_action::address, "0,1,0,-"},
      {0x09D2297C, em::em82_charge_action::address, "0,1,0,-"},
      {0x09D22994, em::em82_charge_action::address, "1,1,0,-"},
      {0x09D229AC, em::em82_charge_action::address, "1,1,0,-"},
      {0x09D229C4, em::em82_charge_action::address, "1,1,0,-"},
      {0x09D229DC, em::em82_charge_action::address, "0,0,1,-"},
      {0x09D229F4, em::em82_charge_action::address, "0,0,1,-"},
      {0x09D22A0C, em::em82_charge_action::address, "0,0,1,-"},
      {0x09D22A24, em::em82_charge_action::address, "1,0,1,-"},
      {0x09D22A3C, em::em82_charge_action::address, "1,0,1,-"},
      {0x09D22A54, em::em82_charge_action::address, "1,0,1,-"},
      {0x09D22A6C, em::em82_charge_action::address, "0,1,1,-"},
      {0x09D22A84, em::em82_charge_action::address, "0,1,1,-"},
      {0x09D22A9C, em::em82_charge_action::address, "0,1,1,-"},
      {0x09D22AB4, em::em82_charge_action::address, "1,1,1,-"},
      {0x09D22ACC, em::em82_charge_action::address, "1,1,1,-"},
      {0x09D22AE4, em::em82_charge_action::address, "1,1,1,-"},
      {0x09D22AFC, em::em82_face_target_motion_102::address, "-,-,-,-"},
      {0x09D22B0C, em::em82_face_target_motion_106::address, "-,-,-,-"},
      {0x09D22B1C, em::em82_aimed_emit_action::address, "1,0,0,0"},
      {0x09D22B38, em::em82_aimed_emit_action::address, "2,0,0,0"},
      {0x09D22B54, em::em82_aimed_emit_action::address, "3,0,0,0"},
      {0x09D22B70, em::em82_aimed_emit_action::address, "0,0,0,0"},
      {0x09D22B8C, em::em82_face_target_motion_105::address, "0,-,-,-"},
      {0x09D22B9C, em::em82_emit_action::address, "-,-,-,-"},
      {0x09D22BAC, em::em82_motion_105_action::address, "-,-,-,-"},
      {0x09D22BBC, em::em82_face_target_motion_105::address, "0,-,-,-"},
      {0x09D22BCC, em::em82_aimed_emit_action::address, "1,1,0,0"},
      {0x09D22BE8, em::em82_aimed_emit_action::address, "2,1,0,0"},
      {0x09D22C04, em::em82_aimed_emit_action::address, "3,1,0,0"},
      {0x09D22C20, em::em82_aimed_emit_action::address, "0,1,0,0"},
      {0x09D22C3C, em::em82_aimed_emit_action::address, "1,0,1,0"},
      {0x09D22C58, em::em82_aimed_emit_action::address, "2,0,1,0"},
      {0x09D22C74, em::em82_aimed_emit_action::address, "3,0,1,0"},
      {0x09D22C90, em::em82_aimed_emit_action::address, "0,0,1,0"},
      {0x09D22CAC, em::em82_aimed_emit_action::address, "1,1,1,0"},
      {0x09D22CC8, em::em82_aimed_emit_action::address, "2,1,1,0"},
      {0x09D22CE4, em::em82_aimed_emit_action::address, "3,1,1,0"},
      {0x09D22D00, em::em82_aimed_emit_action::address, "0,1,1,0"},
      {0x09D22D1C, em::em82_aimed_emit_action::address, "1,0,0,1"},
      {0x09D22D38, em::em82_aimed_emit_action::address, "2,0,0,1"},
      {0x09D22D54, em::em82_aimed_emit_action::address, "3,0,0,1"},
      {0x09D22D70, em::em82_aimed_emit_action::address, "0,0,0,1"},
      {0x09D22D8C, em::em82_face_target_motion_105::address, "1,-,-,-"},
      {0x09D22D9C, em::em82_face_target_motion_105::address, "1,-,-,-"},
  };
  // The markers differ from one another and lie far above the 0 to 3 that the entries load, so a
  // loaded zero cannot pass for an untouched register.
  const u32 before[4] = {0x11110001, 0x11110002, 0x11110003, 0x11110004};
  u32 ran = 0;
  std::string seen;
  // Several rows share a handler, em82_charge_action alone filling 25 of them, so its fake is
  // installed repeatedly with the same behaviour. The address is captured by value because c
  // changes with each pass; the other captures are locals that outlive the calls.
  for (const auto& c : cases) {
    fake_fn(c.handler, [&ran, &seen, &before, h = c.handler] {
      EXPECT_EQ(kit::reg(R_A0), MONSTER);
      ran = h;
      seen = args_seen(before);
    });
  }
  for (u32 i = 0; i < 57; ++i) {
    const auto& c = cases[i];
    // The entries are laid out backwards from the last valid number: i = 0 uses number 68 for
    // entry 1, and i = 56 uses number 12 for entry 57. No number equals its entry's position, so
    // the test passes only if the jump goes through the table word.
    psp_store_u32(EM82_ACTION_TABLE_A + 4 * (68 - i), c.entry);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 68 - i);
    // Clearing ran makes a call that reaches no handler fail, instead of matching the address left
    // by the pass before.
    ran = 0;
    reg(R_A0) = MONSTER;
    // The markers are put back on each pass because the previous entry may have overwritten them.
    reg(R_A1) = before[0];
    reg(R_A2) = before[1];
    reg(R_A3) = before[2];
    reg(R_T0) = before[3];
    call(em::em82_action_table_a::address);
    // The handler alone does not identify an entry: 0x09D22B1C and 0x09D22B38 both reach
    // em82_aimed_emit_action and differ only in a1, 1 against 2. The argument string tells such
    // rows apart.
    EXPECT_EQ(ran, c.handler) << std::hex << c.entry;
    EXPECT_EQ(seen, c.args) << std::hex << c.entry;
  }
}

TEST_F(Em82ActionTableATest, NumbersPastTheTableRunNothing) {
  // 69 is the first number past the table, 70 the one after, and 255 the largest the byte can
  // hold.
  for (u32 n : {69u, 70u, 255u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    reg(R_A0) = MONSTER;
    // The dispatch itself uses v1, so the marker in v0 should come back unchanged when no handler
    // runs. No table words are set up, as this path must not read them.
    reg(R_V0) = 0x5555;
    call(em::em82_action_table_a::address);
    EXPECT_EQ(reg(R_V0), 0x5555u);
  }
}

TEST_F(Em82ActionTableATest, KindSetupGoesOnIntoTheActorCore) {
  fake_fn(gt::actor_kind_setup_virtual_calls::address, [] { EXPECT_EQ(kit::reg(R_A0), MONSTER); });
  reg(R_A0) = MONSTER;
  call(em::em82_kind_setup::address);
  // The fake's check of a0 would pass unnoticed if it were never called, so the count proves that
  // the tail jump happened, and happened once.
  EXPECT_EQ(calls(gt::actor_kind_setup_virtual_calls::address), 1u);
}

}  // namespace
