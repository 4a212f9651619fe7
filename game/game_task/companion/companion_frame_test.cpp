// The companion's frame update order, face state, motion-state reset, colour settling and the
// material helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Fixed places in the test's memory, spaced so that the companion, its leader, its model and its
// material table do not overlap.
constexpr u32 C = 0x08C00000, LEADER = 0x08C10000, MODEL = 0x08C30000, MATERIALS = 0x08C34000;

class CompanionFrameTest : public PcLogTest {
 protected:
  // Plants the pointers the routines follow: +4628 is where the reset finds the leader whose yaw
  // it copies, while +80 and +88 give the alpha helper its model and its material table.
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(C + 4628, LEADER);
    psp_store_u32(C + 80, MODEL);
    psp_store_u32(C + 88, MATERIALS);
  }
  // Sets the three inputs of the face step (action set, motion, counter) and runs it. In the idle
  // case the step increments the counter first, so the resulting face belongs to counter + 1.
  void face(u32 set, u32 motion, u32 counter) {
    psp_store_u8(C + 664, set);
    psp_store_u16(C + 804, motion);
    psp_store_u16(C + 5632, counter);
    reg(R_A0) = C;
    run(gt::companion_update_face_state::address);
  }
  u32 face_state() const { return psp_load_u8(C + 5634); }
  u32 face_counter() const { return psp_load_u16(C + 5632); }
};

// Real code runs for the update itself, the face step and the action choice. Nearly everything
// else is replaced by a fake that logs its name and a0, so the log shows both the order and that
// the companion was reloaded into a0 before each call.
TEST_F(CompanionFrameTest, UpdateRunsItsStepsInOrder) {
  const std::pair<u32, const char*> steps[] = {
      {gt::partner_timers_tick::address, "timers"},
      {gt::companion_target_draw_update::address, "track"},
      {gt::ignore_rolls_refresh::address, "scan"},
      {gt::player_ground_status_update::address, "ground_status"},
      {gt::linked_item_effect_share::address, "react"},
      {gt::linked_code_event_take::address, "take_effect"},
      {gt::partner_status_flags_rebuild::address, "condition_mask"},
      {gt::partner_status_mask_rebuild::address, "effect_mask"},
      {gt::partner_linked_latch_update::address, "watch"},
      {gt::partner_update_joint_midpoints::address, "midpoints"},
      {gt::partner_poison_exposure_update::address, "status"},
      {gt::partner_update_damage_and_status::address, "ailment"},
      {gt::psp_func_09A7C6C8::address, "action"},
      {eb::actor_motion_integrate::address, "integrate"},
      {eb::model_object_animate::address, "layers"},
      {gt::partner_collision_push_step::address, "collision"},
      {gt::partner_ground_contact_step::address, "ground"},
      {eb::actor_map_position_update::address, "centre"},
      {gt::flagged_effect_tick::address, "condition_effect"},
      {gt::partner_immunity_flag_update::address, "request_33"},
      {gt::partner_linked_trail_update::address, "trail"},
      {gt::periodic_chance_state_roll::address, "periodic"},
      {gt::stack_bonus_motion_check::address, "motion_1100"},
      {gt::targeted_flag_update::address, "player_bits"}};
  for (const auto& [address, name] : steps) logged(address, name, {R_A0});
  // The action choice runs for real and takes its shortest way: no leader watch (cooldown 20),
  // no command (the follow-up), no drop, and for action 46 the exit that starts action 17
  // (motion 1001 already playing). The action update then runs action 17's case.
  psp_store_u16(C + 5048, 1);
  // Action 46 is only the starting value; the check for 17 at +665 further down can pass only if
  // the action choice rewrote it.
  psp_store_u8(C + 665, 46);
  psp_store_u16(C + 804, 1001);
  // Fills entry 17 of a table of 4-byte words with a case address, the cases lying 16 bytes apart:
  // 0x09C0C448 + 68 receives 0x09a77b04 + 272. Without it the action update would have no target
  // for action 17.
  psp_store_u32(0x09C0C448 + 4 * 17, 0x09a77b04 + 16 * 17);
  // These three fakes log nothing, so calls made inside the action choice do not disturb the
  // expected order.
  fake_fn(eb::actor_floor_probe_ahead::address, [] { kit::reg(R_V0) = 0; });
  fake_fn(eb::actor_flags_clear::address, [] {});
  fake_fn(eb::player_skill_slot_add::address, [] {});
  // Four different words, compared as raw bits, so a skipped or swapped word in the copy to the
  // previous position would show.
  const u32 position[4] = {0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00};
  for (u32 i = 0; i < 4; ++i) psp_store_u32(C + 512 + 4 * i, position[i]);
  psp_store_u16(C + 5632, 1);
  reg(R_A0) = C;
  run(gt::companion_update::address);
  std::vector<std::string> expected;
  for (const auto& [address, name] : steps) {
    expected.push_back(std::string(name) + " " + num(C));
    // The three virtual steps log no argument and belong right after the second mask rebuild. The
    // face step between them leaves no log entry, so its counter is checked instead: it goes from
    // 1 to 2.
    if (std::string(name) == "effect_mask") {
      expected.push_back("step_a");
      expected.push_back("step_b");
      expected.push_back("step_c");
    }
  }
  EXPECT_EQ(log, expected);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(C + 528 + 4 * i), position[i]);
  EXPECT_EQ(face_counter(), 2u) << "the face step ran between the masks and the slots";
  EXPECT_EQ(psp_load_u8(C + 665), 17u) << "the choice ran";

  log.clear();
  // With the suspend byte set, the update must return before its first store. The position is
  // changed beforehand, so an unwanted copy would overwrite the old first word at +528.
  psp_store_u8(C + 5583, 1);
  psp_store_u32(C + 512, 0);
  reg(R_A0) = C;
  run(gt::companion_update::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(C + 528), position[0]);
}

TEST_F(CompanionFrameTest, FaceState) {
  // Action set 3 takes precedence over motion 1073: the result is face 3 with counter 2, not face
  // 2 with counter 0.
  face(3, 1073, 17);
  EXPECT_EQ(face_state(), 3u);
  EXPECT_EQ(face_counter(), 2u);
  face(0, 1073, 17);
  EXPECT_EQ(face_state(), 2u);
  EXPECT_EQ(face_counter(), 0u);
  for (u32 m : {1122u, 1119u, 1116u, 1104u, 1067u, 1066u, 1065u, 1062u, 1061u, 1060u, 1032u}) {
    face(0, m, 40);
    EXPECT_EQ(face_state(), 3u) << m;
    EXPECT_EQ(face_counter(), 2u) << m;
  }
  // The idle cycle from counter 0.
  const u32 states[] = {0, 1, 1, 2, 2, 0, 0};
  psp_store_u16(C + 5632, 0);
  // Each call gets the counter left by the last one. Half the counter picks the face: 1 gives 0, 2
  // and 3 give 1, 4 and 5 give 2, and 6 and 7 give 3, which is face 0 again.
  for (u32 i = 0; i < 7; ++i) {
    face(0, 1001, face_counter());
    EXPECT_EQ(face_counter(), i + 1);
    EXPECT_EQ(face_state(), states[i]) << i + 1;
  }
  // Motion 1063 lies between listed motions but is not one itself, so it idles. Counter 41 gives
  // 20 mod 20 = 0, and 42 gives 21 mod 20 = 1, the start of the next cycle.
  face(0, 1063, 40);  // 41
  EXPECT_EQ(face_state(), 0u);
  face(0, 1063, 41);  // 42
  EXPECT_EQ(face_state(), 1u);
  face(0, 1001, 0xFFFF);  // wraps to 0
  EXPECT_EQ(face_counter(), 0u);
  EXPECT_EQ(face_state(), 0u);
}

TEST_F(CompanionFrameTest, ResetMotionState) {
  logged(eb::character_pose_finish::address, "pose", {R_A0});
  // The fakes capture these by reference, so the case table at the end can vary the ground answer
  // without installing new ones.
  u32 mode = 1, contact = 1;
  f32 ground = 0;
  logged(eb::area_manager_flag_byte::address, "ground_mode", {}, [&] { return mode; });
  fake_fn(gs::actor_ground_contact_update::address, [&] {
    EXPECT_EQ(kit::reg(R_A1), C);
    EXPECT_EQ(kit::reg(R_A2), C + 512);
    EXPECT_EQ(kit::reg(R_A3), C + 656);
    EXPECT_EQ(kit::reg(R_T1), C + 672);
    // The height goes back through the pointer in t0, a slot in the reset's own stack frame, and
    // v0 tells whether there was contact.
    psp_store_float(kit::reg(R_T0), ground);
    kit::reg(R_V0) = contact;
    log.push_back("ground");
  });
  logged(eb::actor_map_position_update::address, "centre", {R_A0});
  auto reset = [&] {
    log.clear();
    reg(R_A0) = C;
    run(gt::companion_reset_motion_state::address);
  };
  // Fields are filled with non-zero patterns first, so that a cleared field differs from one the
  // reset leaves alone. The word at 428 lies among the blend fields but must survive.
  for (u32 off = 424; off < 448; off += 4) psp_store_u32(C + off, 0xFFFFFFFF);
  psp_store_u32(C + 468, 7);
  psp_store_u16(C + 472, 7);
  psp_store_u32(C + 1556, 0xFFFF);
  for (u32 off = 576; off < 604; off += 4) psp_store_u32(C + off, 0x40000000);
  for (u32 off = 1616; off < 1652; off += 4) psp_store_u32(C + off, 0x40000000);
  psp_store_u16(C + 1648, 12);  // the glide's frames left
  psp_store_float(C + 716, 55.0f);
  psp_store_u8(C + 1662, 9);
  psp_store_u32(LEADER + 500, 0x12345678);
  // Eighty words cover both tables, 2 x 20 entries of 8 bytes = 320 bytes. The different word
  // right behind them reveals a loop that runs one entry too far.
  for (u32 k = 0; k < 80; ++k) psp_store_u32(C + 4644 + 4 * k, 0xAAAAAAAA);
  psp_store_u32(C + 4644 + 320, 0xBBBBBBBB);
  // The cooldowns are compared as signed halves, so -2 counts as below 30 and is raised; read as
  // unsigned 65534 it would stay. 29 is raised, while 30 and 45 are kept.
  const s16 cooldowns[6] = {5, 45, -2, 29, 30, 0};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(C + 5050 + 2 * i, static_cast<u16>(cooldowns[i]));
  psp_store_u16(C + 862, 30000);
  psp_store_u32(C + 4636, 1);
  psp_store_u32(C + 4640, 1);
  psp_store_u8(C + 5585, 1);
  psp_store_u16(C + 5044, 1);
  psp_store_u8(C + 5590, 1);
  psp_store_float(C + 5616, 3.0f);
  psp_store_float(C + 516, 299.0f);
  psp_store_float(C + 512, 8.0f);
  reset();
  EXPECT_EQ(log, (std::vector<std::string>{"pose " + num(C), "ground_mode", "ground", "step_c", "centre " + num(C)}));
  for (u32 off = 424; off < 448; off += 4) EXPECT_EQ(psp_load_u32(C + off), off == 428 ? 0xFFFFFFFFu : 0u) << off;
  EXPECT_EQ(psp_load_u32(C + 468), 0u);
  EXPECT_EQ(psp_load_u16(C + 472), 0u);
  EXPECT_EQ(psp_load_u32(C + 1556), 0xFE7Fu);
  for (u32 off : {544u, 548u, 552u}) EXPECT_EQ(psp_load_float(C + off), 1.2f);
  for (u32 off : {576u, 580u, 584u, 592u, 600u}) EXPECT_EQ(psp_load_u32(C + off), 0u) << off;
  EXPECT_EQ(psp_load_float(C + 596), -5.0f);
  // Only the low half of the word at 1648, the frame count, is cleared; its upper half keeps
  // 0x4000.
  for (u32 off = 1616; off < 1652; off += 4) EXPECT_EQ(psp_load_u32(C + off), off < 1648 ? 0u : 0x40000000u & 0xFFFF0000u) << off;
  EXPECT_EQ(psp_load_u8(C + 1662), 0u);
  EXPECT_EQ(psp_load_float(C + 516), 0.0f) << "299 above the ground: set onto it";
  EXPECT_EQ(psp_load_float(C + 716), 0.0f);
  EXPECT_EQ(psp_load_u32(C + 500), 0x12345678u);
  for (u32 k = 0; k < 20; ++k) {
    EXPECT_EQ(psp_load_u32(C + 4644 + 8 * k), 0u);
    // Read as a little-endian half, 0x100 means latch byte 0 at +4 and roll byte 1 at +5.
    EXPECT_EQ(psp_load_u16(C + 4644 + 8 * k + 4), 0x100u);
    EXPECT_EQ(psp_load_u32(C + 4804 + 8 * k), 0u);
    EXPECT_EQ(psp_load_u8(C + 4804 + 8 * k + 4), 0u);
    EXPECT_EQ(psp_load_u8(C + 4804 + 8 * k + 5), 0xAAu) << "byte +5 of the second table stays";
  }
  EXPECT_EQ(psp_load_u32(C + 4644 + 320), 0xBBBBBBBBu);
  const u32 held[6] = {30, 45, 30, 30, 30, 30};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u16(C + 5050 + 2 * i), held[i]) << i;
  EXPECT_EQ(psp_load_u16(C + 862), 30000u);
  EXPECT_EQ(psp_load_u32(C + 4636), 0u);
  EXPECT_EQ(psp_load_u32(C + 4640), 0u);
  EXPECT_EQ(psp_load_u8(C + 5585), 0u);
  EXPECT_EQ(psp_load_u16(C + 5044), 0u);
  EXPECT_EQ(psp_load_u8(C + 5590), 0u);
  EXPECT_EQ(psp_load_float(C + 5600), 8.0f);
  EXPECT_EQ(psp_load_u32(C + 5616), 0u);

  struct Case {
    f32 y, ground;
    u32 mode, contact;
    f32 after;
  };
  // In order: exactly 300 above is out of reach because the test is strict; 50 below is lifted to
  // the ground; mode 0x100 has low byte 0, so the ground is not even queried; without contact the
  // height is ignored.
  const Case cases[] = {{300, 0, 1, 1, 300}, {-50, 0, 1, 1, 0}, {10, 0, 0x100, 1, 10}, {10, 0, 1, 0, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    psp_store_float(C + 516, c.y);
    ground = c.ground;
    mode = c.mode;
    contact = c.contact;
    psp_store_u16(C + 862, 3);
    reset();
    EXPECT_EQ(psp_load_float(C + 516), c.after);
    EXPECT_EQ(has("ground"), (c.mode & 0xFF) == 1);
    EXPECT_EQ(psp_load_u16(C + 862), 30u);
  }
}

TEST_F(CompanionFrameTest, SettleColoursEasesSixteenTimesPerSlot) {
  std::vector<u32> slots;
  // This is the address from which the routine loads its light set pointer, expected in a1 on each
  // call.
  psp_store_u32(0x08A62C58, 0x08C5E000);
  fake_fn(eb::light_colour_smooth::address, [&] {
    EXPECT_EQ(kit::reg(R_A1), 0x08C5E000u);
    EXPECT_EQ(kit::reg(R_A2), C);
    slots.push_back(kit::reg(R_A3));
  });
  reg(R_A0) = C;
  run(gt::companion_settle_colours::address);
  ASSERT_EQ(slots.size(), 48u);
  // The slot loop is the inner one, so the 48 calls run 0, 1, 2, 0, 1, 2 and so on, rather than
  // sixteen times one slot.
  for (u32 i = 0; i < 48; ++i) EXPECT_EQ(slots[i], i % 3) << i;
}

TEST_F(CompanionFrameTest, ColourSlotAndPartAlpha) {
  struct Case {
    u32 bits, slot;
  };
  // Slot n is bit 9 + n. 0x8800 has bits 11 and 15, and the lower one wins with slot 2; 0x3FF ends
  // at bit 9 and 0x40000 is bit 18, both just outside the range.
  for (const Case c : {Case{0, 0}, Case{0x400, 1}, Case{0x8800, 2}, Case{0x20000, 8}, Case{0x10000, 7},
                       Case{0x3FF, 0}, Case{0x40000, 0}, Case{0xFFFFFC00, 1}}) {
    psp_store_u32(C + 4576, c.bits);
    reg(R_A0) = C;
    run(gt::companion_colour_slot::address);
    EXPECT_EQ(reg(R_V0), c.slot) << c.bits;
  }
  fake_fn(eb::model_part_slot_ptr::address, [] {
    EXPECT_EQ(kit::reg(R_A0), MODEL);
    EXPECT_EQ(kit::reg(R_A2), 0u);
    kit::reg(R_V0) = 0x08C38000 + 0x100 * kit::sext16(kit::reg(R_A1) & 0xFFFF);
  });
  psp_store_u8(0x08C38000 + 0x300 + 5, 9);  // group 3, position 5: material 9
  reg(R_A0) = C;
  // The upper halves of group and position are dropped, leaving 3 and 5, and the alpha is cut to
  // 0xFF. Byte 5 of the list names material 9, so the store lands at 16 * 9 + 3, and the byte
  // after it must stay 0.
  reg(R_A1) = 0x10003;
  reg(R_A2) = 0x20005;
  reg(R_A3) = 0x1FF;
  run(gt::companion_set_part_alpha::address);
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 9 + 3), 0xFFu);
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 9 + 4), 0u);
}

}  // namespace
