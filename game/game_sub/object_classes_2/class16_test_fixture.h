// The fixture of the class-0x16 float's tests: an object with its owner, slot, model and the
// game's globals in guest memory, and the random draws, joint and owner tests faked.
#pragma once

#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

// Builds a float object in guest memory and replaces the engine calls it depends on, so its
// routines run against known data. SetUp writes the global pointers and state records first, then
// the fakes, then the object's links to owner, model and slot. The random, joint and owner fakes
// check their arguments and answer from the fixture's fields, so a test steers a run by changing
// those fields and the owner's motion.
class Class16Test : public ManagedObjectsTest {
 protected:
  static constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, SLOT = 0x08D40000, WORK_AREA = 0x08D30000,
                       GAME_STATE = 0x08D50000, MODEL = 0x08D51000, JOINTS = 0x08D60000, RENDER = 0x08D52000,
                       SOUND_MANAGER = 0x08D53000;

  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    // Each record holds the low 16 bits of its own address, 0x2490 for the first, so the value
    // tells which record was picked.
    for (u32 r = 0x09CF2490; r <= 0x09CF2520; r += 16) put_handler(r, r & 0xFFFF);
    namespace eb = game::eboot;
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ++draws;
      // An empty queue yields 8, whose low three bits are zero, so a darting float with no flash
      // running starts one.
      reg(R_V0) = randoms.empty() ? 8 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 14u);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, joint[k]);
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = in_area ? 1 : 0;
    });
    fake_fn(eb::actor_flag_mask_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 0x80000u);
      reg(R_V0) = fishing ? 0x80000 : 0;
    });
    fake_fn(game::game_sub::managed_slot_set_owner::address,
            [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    psp_store_u32(OBJECT + 12, OWNER);
    // The top byte, 0x16, is the part class16_play_sound passes on.
    psp_store_u32(OBJECT + 32, 0x16000009);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, 0x08D54000);
    psp_store_u32(OBJECT + 68, SLOT);
    psp_store_u32(OWNER + 400, JOINTS);
  }
  void motion(u16 m) { psp_store_u16(OWNER + 804, m); }
  static f32 f(u32 a) { return psp_load_float(a); }
  static void put3(u32 a, f32 x, f32 y, f32 z) {
    psp_store_float(a, x);
    psp_store_float(a + 4, y);
    psp_store_float(a + 8, z);
  }

  std::deque<u32> randoms;
  u32 draws = 0;
  f32 joint[3] = {10.0f, 20.0f, 30.0f};
  bool in_area = true, fishing = true, heap_full = false;
};
