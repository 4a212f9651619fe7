// The fixture of the action set 0..20's handler tests: every callee faked by address, each
// logging its call as a line; layer 0's frame, the frame and layer the window test reports as
// crossed and the answers of the level, kind, matrix, skill and camera queries are set by the test.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs one action handler for one call against guest memory laid out here and records what it asks
// of the rest of the program. The fakes check the arguments they get and mostly log one text line
// per call, while the frame, window and skill queries answer without a line. A test sets the
// answers and the character's fields, calls run(), then compares log and memory. Because the lines
// keep the call order, a handler that swaps two calls fails even if its final state is right.
// pcs_num prints floats with %g, so 8.0f in a line reads 8.
inline std::string pcs_num(f32 v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// Guest memory and the answers last for the whole test, while log lasts for one run. A test that
// runs a handler twice therefore has to put the step and any changed field back itself.
class PcActionSetTest : public GuestTest {
 public:
  static constexpr u32 PC = 0x08A00000;
  static constexpr u32 GS = 0x08A80000;
  static constexpr u32 TOM = 0x08A40000;
  static constexpr u32 CAMERA = 0x08A50000;
  static constexpr u32 LOCAL_ID = 2;
  static constexpr u32 POUCH = GS + 0x6AEA6;

  static constexpr u32 SHOT = 0x09bb4f80;
  static constexpr u32 READY = 0x09bb5340;
  static constexpr u32 M1413 = 0x09bb5730;
  static constexpr u32 M1414 = 0x09bb5aa8;
  static constexpr u32 AIM = 0x09bb5bc8;
  static constexpr u32 HOLD = 0x09bb5dd8;
  static constexpr u32 MOVE = 0x09bb5f40;
  static constexpr u32 M1411 = 0x09bb62c8;
  static constexpr u32 TOGGLE = 0x09bb6358;

 protected:
  std::vector<std::string> log;
  f32 frame = 0.0f;        // layer 0's current frame
  // No handler frame is negative, so with this default the window test reports nothing as crossed.
  f32 crossing = -1.0f;    // the frame the window test reports as crossed
  u32 crossing_layer = 0;  // on this layer
  u32 level = 0;           // pc_hold_level_compute's answer
  u32 kind_answer = 1;     // object_kind_dispatch's
  u32 interrupted = 0;     // cx_object_matrix_step's
  u32 switch_answer = 0;   // byte46_kind_switch's
  // 255 is also the value that stands for no selected slot in +1526; a test that follows the
  // search sets a real slot instead.
  u32 search_answer = 255;  // player_state_value_get's
  u32 camera_heading = 0;
  std::vector<u32> skills;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gt::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u8(GS + 40, LOCAL_ID);
    // Equal to the id at GS + 40, so the character is the local player by default; remote() breaks
    // the match.
    psp_store_u16(PC + PLAYER_CHARACTER_PLAYER_INDEX, LOCAL_ID);
    // Handlers load this pointer and the camera's from their globals, and the fakes compare a0
    // with TOM and CAMERA, so a handler that passes the global's own address fails.
    psp_store_u32(0x09C18FD0, TOM);
    psp_store_u32(0x089CBBE4, CAMERA);
    fake4(eb::actor_layer_motion_code_set::address, "motion");
    fake_fn(eb::actor_layer_motion_timer_update::address, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("timer");
    });
    fake4(0x09a6f4c0, "mode");  // cx_object_anim_step
    fake_fn(0x09a8b328, [this] {  // cx_object_step_b
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("pose " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(0x09a677f8, [this] {  // cx_object_update
      EXPECT_EQ(reg(R_A0), PC);
      // Both a1 and a3 must be 0, so the line carries a2 alone.
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back("end " + std::to_string(reg(R_A2)));
    });
    fake4(0x09a67778, "request");  // cx_object_handler_call
    fake_fn(0x09a8b4d0, [this] {  // cx_object_matrix_step
      EXPECT_EQ(reg(R_A0), PC);
      EXPECT_EQ(reg(R_A1), 16u);
      log.push_back("matrix");
      reg(R_V0) = interrupted;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), PC + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      // Holds from the asked frame onwards: with frame at 40, a test for 22 passes too. No line is
      // logged, so expected logs leave this query out.
      reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), PC + 128);
      // Needs the exact frame and the exact layer. With crossing 8 and crossing_layer 1, a query
      // for frame 8 on layer 0 still answers 0.
      reg(R_V0) = guest_regs.f[12] == crossing && reg(R_A1) == crossing_layer ? 1 : 0;
    });
    // The upper half is filled so that a handler has to cut the answer down to its low byte: level
    // 2 comes back as 0xABCD0002.
    fake1(0x09bb6a68, "level", [this] { reg(R_V0) = 0xABCD0000 | level; });  // pc_hold_level_compute
    fake1(0x09bb6c10, "tick");                                                 // pc_hold_timer_step
    fake1(0x09bb6c40, "refresh");                                              // pc_item_slot_param_refresh
    fake2(0x09bb6c98, "adjust");                                               // pc_dpad_value_adjust
    fake2(0x09bb67c8, "choose");                                               // pc_next_action_select
    fake_fn(0x09b651f8, [this] {  // task_shot_spawn
      EXPECT_EQ(reg(R_A0), TOM);
      EXPECT_EQ(reg(R_A1), PC);
      log.push_back("shots");
    });
    fake_fn(0x09b62e48, [this] {  // spawn_task_object_01
      EXPECT_EQ(reg(R_A0), TOM);
      EXPECT_EQ(reg(R_A1), PC);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back("task object " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), LOCAL_ID);
      log.push_back("switch");
      reg(R_V0) = switch_answer;
    });
    fake_fn(eb::item_give_local::address, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      EXPECT_EQ(reg(R_A3), 0u);
      // The amount is logged as signed, so using up one of item 0x0123 reads "give 291 -1". The
      // pouch is not changed; a test writes the count it wants the handler to find.
      log.push_back("give " + std::to_string(reg(R_A1)) + " " + std::to_string(kit::as_signed(reg(R_A2))));
    });
    fake_fn(eb::player_state_value_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("search " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      reg(R_V0) = search_answer;
    });
    fake1(eb::player_cursor_slot_refresh::address, "cursor");
    fake_fn(eb::camera_view_heading::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      log.push_back("camera");
      reg(R_V0) = camera_heading;
    });
    fake_fn(0x09cb1c58, [this] {  // spawn_class08_pair_on_floor
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("floor " + std::to_string(reg(R_A1)) + " " + pcs_num(guest_regs.f[12]));
    });
    fake2(0x09c6b460, "attach");  // managed_object_attach_joint
    fake_fn(eb::actor_flags_set::address, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      char b[32];
      // The # puts 0x before the digits, and the longest line, "flags 0xffffffff", fits the
      // buffer.
      std::snprintf(b, sizeof b, "flags %#x", reg(R_A1));
      log.push_back(b);
    });
    fake1(0x09aa5eb0, "kind", [this] { reg(R_V0) = kind_answer; });  // object_kind_dispatch
    fake2(0x09a8b618, "862");                                          // cx_object_set_862
    fake1(0x09aa9128, "reset");                                        // object_reset_1556
    fake_fn(0x09a6a498, [this] {                                       // cx_gauge_spend_scaled
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("spend " + std::to_string(kit::as_signed(reg(R_A1))));
    });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      reg(R_V0) = std::find(skills.begin(), skills.end(), reg(R_A1)) != skills.end() ? 1 : 0;
    });
    // This fake and the next change +1526 as well as logging, so a handler that reads the slot
    // after the call sees 255 or the cursor's slot.
    fake1(eb::player_item_slot_clear::address, "slot clear", [] { psp_store_u8(PC + 1526, 255); });
    // Takes the low byte of the 16-bit cursor, because +1526 is a single byte.
    fake1(eb::player_item_slot_select::address, "slot select",
          [] { psp_store_u8(PC + 1526, psp_load_u16(PC + 1670) & 0xFF); });
  }

  // A callee of (character) logged by name, with an optional answer.
  template <typename F = void (*)()>
  void fake1(u32 address, std::string name, F answer = [] {}) {
    // name and answer are captured by value, since both parameters are gone by the time a handler
    // calls the fake. The line is logged before the answer runs, and the default answer leaves v0
    // as it was.
    fake_fn(address, [this, name, answer] {
      EXPECT_EQ(reg(R_A0), PC) << name;
      log.push_back(name);
      answer();
    });
  }
  // (character, a1) and (character, a1, a2, a3), logged with their arguments.
  void fake2(u32 address, std::string name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), PC) << name;
      // a2 and a3 are neither checked nor logged, so a wrong value there goes unnoticed.
      log.push_back(name + " " + std::to_string(reg(R_A1)));
    });
  }
  void fake4(u32 address, std::string name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), PC) << name;
      log.push_back(name + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
  }

  // Only bit 0 differs. The set upper byte catches a handler that tests the whole halfword, as it
  // would see a running motion both times.
  void running(bool on) { psp_store_u16(PC + PLAYER_CHARACTER_LAYER0_FLAGS, on ? 0xFF01 : 0xFF00); }
  void remote() { psp_store_u16(PC + PLAYER_CHARACTER_PLAYER_INDEX, LOCAL_ID + 1); }
  void set_step(u32 s) { psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, s); }
  u32 step() { return psp_load_u8(PC + PLAYER_CHARACTER_ACTION_STEP); }
  void run(u32 handler, u32 variant) {
    // Emptying log here ties it to this run. Callers set up memory beforehand, and the variant
    // goes in a1 even for handlers that ignore it.
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = variant;
    call(handler);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "the caller's ra restored";
  }
  void pouch(u32 slot, u32 item, u32 count) {
    psp_store_u16(POUCH + 4 * slot, item);
    // The count sits 2 bytes into the 4-byte stack and is stored as 16 bits, so 0xFFFF is what a
    // signed reader sees as -1.
    psp_store_u16(POUCH + 4 * slot + 2, count);
  }
};
