// The fixture of the hold routines' and the choosers' tests: their callees faked by address and
// logged, the skill list, the kind answer and layer 0's frame set by the test.
#pragma once
#include "game_records/eboot/globals.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives routines that act on one character, with their callees replaced by fakes. Each fake
// checks that a0 is that character (PC + 128 for the frame test), and all but the skill lookup
// append a line to log. A test sets memory, the skill list and the answers, then goes through
// call_with, which empties log first, so log then holds the calls of that one run in order. SetUp
// has to come first, since it stores the GS pointer the pouch is reached through.
class PcRoutinesTest : public GuestTest {
 public:
  static constexpr u32 PC = 0x08A00000;
  static constexpr u32 GS = 0x08A80000;
  static constexpr u32 LOCAL_ID = 1;
  static constexpr u32 POUCH = GS + 0x6AEA6;

 protected:
  std::vector<std::string> log;
  std::vector<u32> skills;
  u32 kind_answer = 0;
  u32 pair_answer = 0;
  f32 frame = 0.0f;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gt::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u8(GS + 40, LOCAL_ID);
    // Matches the id at GS + 40, which makes this character the local player until remote() stores
    // 2 here.
    psp_store_u16(PC + 486, LOCAL_ID);
    fake_fn(0x09a67778, [this] {  // cx_object_handler_call
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("request " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(0x09a8b328, [this] {  // cx_object_step_b
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("pose " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(0x09a8b418, [this] {  // hold_timer_tick
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("tick");
    });
    fake_fn(0x09a6a270, [this] {  // cx_gauge_drain
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("drain " + std::to_string(kit::as_signed(reg(R_A1))));
    });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      reg(R_V0) = std::find(skills.begin(), skills.end(), reg(R_A1)) != skills.end() ? 1 : 0;
    });
    fake_fn(eb::player_aim_level_add::address, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      // Only the low byte of a1 counts, read as signed: 0xFF is logged as -1.
      log.push_back("aim level " + std::to_string(kit::as_signed(kit::sext8(reg(R_A1)))));
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), PC + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("frame test");
      // The upper bits are set in both answers, so a caller that tests the whole register would
      // take a frame not yet reached as reached.
      reg(R_V0) = 0xABC00000 | (guest_regs.f[12] <= frame ? 1 : 0);  // only the low byte answers
    });
    fake_fn(0x09aa5eb0, [this] {  // object_kind_dispatch
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("kind");
      reg(R_V0) = kind_answer;
    });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("pair " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      reg(R_V0) = pair_answer;
    });
    fake_fn(0x09a8b478, [this] {  // cx_object_set_800
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("heading");
    });
  }
  void remote() { psp_store_u16(PC + 486, LOCAL_ID + 1); }
  // Writes just the item half of the 4-byte stack; the count at +2 keeps its value.
  void pouch(u32 slot, u32 item) { psp_store_u16(POUCH + 4 * slot, item); }
  void call_with(u32 address, u32 a1) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = a1;
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "the caller's ra restored";
  }
};
