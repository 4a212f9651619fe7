// The camera's shakes, focus, per-frame update with its zone modes, and the zone data.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/eboot/graphics_base/camera_record.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/camera_zone_data.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CAM = 0x09998D30;
constexpr u32 STATE = 0x08B00000;
constexpr u32 ACTOR = 0x08C00000;

class CameraMotionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
  }
  void run(u32 address, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    reg(R_A0) = CAM;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(address);
  }
  f32 fat(u32 offset) const { return psp_load_float(CAM + offset); }
  u32 u8at(u32 offset) const { return psp_load_u8(CAM + offset); }
};

// ---- Shakes.

class ShakeTest : public CameraMotionTest {
 protected:
  static constexpr u32 SLOT = CAM + CAMERA_SHAKES;
  void SetUp() override {
    CameraMotionTest::SetUp();
    psp_store_u16(SHAKE_PERIODS + 2 * 0, 6);
    psp_store_u16(SHAKE_PERIODS + 2 * 3, 8);
    psp_store_u16(SHAKE_PERIODS + 2 * 0x81, 12);
    psp_store_float(SHAKE_RANGES + 4, 400.0f);
  }
  // Applies slot 0 with t frames left; returns the offset added to the eye and the target.
  f32 offset(u32 type, u32 t, f32 distance, u32 range = 1) {
    psp_store_u8(SLOT + CAMERA_SHAKE_SLOT_ACTIVE, 1);
    psp_store_u8(SLOT + CAMERA_SHAKE_SLOT_TYPE, type);
    psp_store_u16(SLOT + CAMERA_SHAKE_SLOT_FRAMES, t);
    psp_store_u8(SLOT + CAMERA_SHAKE_SLOT_RANGE, range);
    psp_store_float(SLOT + 0, 10.0f + distance * 0.6f);
    psp_store_float(SLOT + 4, 20.0f);
    psp_store_float(SLOT + 8, 30.0f + distance * 0.8f);
    psp_store_float(CAM + CAMERA_EYE, 10.0f);
    psp_store_float(CAM + CAMERA_EYE + 4, 20.0f);
    psp_store_float(CAM + CAMERA_EYE + 8, 30.0f);
    psp_store_float(CAM + CAMERA_TARGET + 4, 100.0f);
    run(eb::camera_shake_offset::address, SLOT);
    const f32 v = fat(CAMERA_EYE + 4) - 20.0f;
    EXPECT_NEAR(fat(CAMERA_TARGET + 4) - 100.0f, v, 1e-4f);
    return v;
  }
};

TEST_F(ShakeTest, TheOffsetDecaysAlternatesAndFades) {
  constexpr f32 PI = 3.14159265f;
  struct Case {
    u32 type, t;
    f32 distance, expected;
  };
  const Case CASES[] = {
      {0x80, 5, 0, 10.0f * std::sin(5.0f / 6.0f * PI / 2)},
      {0x80, 4, 0, 10.0f * std::sin(4.0f / 6.0f * PI / 2)},
      {0x80, 3, 0, -10.0f * std::sin(3.0f / 6.0f * PI / 2)},
      {0x80, 2, 0, -10.0f * std::sin(2.0f / 6.0f * PI / 2)},
      {0x80, 1, 0, 10.0f * std::sin(1.0f / 6.0f * PI / 2)},
      {0x80, 0, 0, 0.0f},
      {0x83, 5, 500, 12.0f * std::sin(5.0f / 8.0f * PI / 2)},   // type 3: 12 units; no falloff
      {0x00, 5, 0, 10.0f * std::sin(5.0f / 6.0f * PI / 2)},     // at the origin: full
      {0x00, 5, 100, 0.75f * 10.0f * std::sin(5.0f / 6.0f * PI / 2)},
      {0x00, 5, 400, 0.0f},                                   // at the range: nothing
      {0x00, 5, 500, 0.0f},
      {0x03, 6, 200, -0.5f * 12.0f * std::sin(6.0f / 8.0f * PI / 2)},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.type << " t " << c.t << " d " << c.distance);
    EXPECT_NEAR(offset(c.type, c.t, c.distance), c.expected, 2e-3f);
  }
  // The offset takes the type without bit 7: 0x81 uses the period and amplitude of type 1.
  psp_store_u16(SHAKE_PERIODS + 2 * 1, 12);
  EXPECT_NEAR(offset(0x81, 4, 0), 10.0f * std::sin(4.0f / 12.0f * PI / 2), 2e-3f);
  // An inactive slot moves nothing.
  psp_store_u8(SLOT + CAMERA_SHAKE_SLOT_ACTIVE, 0);
  psp_store_float(CAM + CAMERA_EYE + 4, 20.0f);
  run(eb::camera_shake_offset::address, SLOT);
  EXPECT_EQ(fat(CAMERA_EYE + 4), 20.0f);
}

TEST_F(ShakeTest, StartersFillTheirSlot) {
  const u32 origin = 0x08C10000;
  for (u32 i = 0; i < 4; ++i) psp_store_u32(origin + 4 * i, 0x41000000 + i);
  psp_store_u8(SLOT + CAMERA_SHAKE_SLOT_RANGE, 9);
  run(eb::camera_shake_start_at::address, 3, origin);
  EXPECT_EQ(psp_load_u8(SLOT + CAMERA_SHAKE_SLOT_ACTIVE), 1u);
  EXPECT_EQ(psp_load_u8(SLOT + CAMERA_SHAKE_SLOT_TYPE), 3u);
  EXPECT_EQ(psp_load_u16(SLOT + CAMERA_SHAKE_SLOT_FRAMES), 8u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(SLOT + 4 * i), 0x41000000 + i);
  EXPECT_EQ(psp_load_u8(SLOT + CAMERA_SHAKE_SLOT_RANGE), 0u);

  psp_store_u8(SLOT + CAMERA_SHAKE_SLOT_RANGE, 2);
  psp_store_u8(SLOT + CAMERA_SHAKE_SLOT_ACTIVE, 0);
  run(eb::camera_shake_start::address, 0x81);
  EXPECT_EQ(psp_load_u8(SLOT + CAMERA_SHAKE_SLOT_ACTIVE), 1u);
  EXPECT_EQ(psp_load_u8(SLOT + CAMERA_SHAKE_SLOT_TYPE), 0x81u);
  EXPECT_EQ(psp_load_u16(SLOT + CAMERA_SHAKE_SLOT_FRAMES), 12u);
  EXPECT_EQ(psp_load_u8(SLOT + CAMERA_SHAKE_SLOT_RANGE), 2u);
  EXPECT_EQ(psp_load_u32(SLOT), 0x41000000u);
  run(eb::camera_shake_start::address, 3);
  EXPECT_EQ(psp_load_u8(SLOT + CAMERA_SHAKE_SLOT_TYPE), 0x83u);

  // The actor starters: only for an actor in the area being played.
  bool in_area = false;
  fake_fn(eb::actor_id666_matches_record::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    reg(R_V0) = in_area ? 1 : 0;
  });
  for (u32 i = 0; i < 4; ++i) psp_store_u32(ACTOR + 512 + 4 * i, 0x42000000 + i);
  for (u32 slot : {0u, 1u}) psp_store_u8(CAM + CAMERA_SHAKES + 32 * slot + CAMERA_SHAKE_SLOT_ACTIVE, 0);
  run(eb::camera_shake_from_actor::address, 3, ACTOR);
  run(eb::camera_shake_from_actor_ranged::address, 3, ACTOR, 1);
  run(eb::camera_shake_slot1_from_actor::address, 3, ACTOR);
  EXPECT_EQ(psp_load_u8(SLOT + CAMERA_SHAKE_SLOT_ACTIVE), 0u);
  EXPECT_EQ(psp_load_u8(SLOT + 32 + CAMERA_SHAKE_SLOT_ACTIVE), 0u);
  in_area = true;
  run(eb::camera_shake_from_actor_ranged::address, 0, ACTOR, 1);
  EXPECT_EQ(psp_load_u8(SLOT + CAMERA_SHAKE_SLOT_ACTIVE), 1u);
  EXPECT_EQ(psp_load_u8(SLOT + CAMERA_SHAKE_SLOT_TYPE), 0u);
  EXPECT_EQ(psp_load_u16(SLOT + CAMERA_SHAKE_SLOT_FRAMES), 6u);
  EXPECT_EQ(psp_load_u32(SLOT + 12), 0x42000003u);
  EXPECT_EQ(psp_load_u8(SLOT + CAMERA_SHAKE_SLOT_RANGE), 1u);
  run(eb::camera_shake_from_actor::address, 3, ACTOR);
  EXPECT_EQ(psp_load_u8(SLOT + CAMERA_SHAKE_SLOT_TYPE), 3u);
  EXPECT_EQ(psp_load_u8(SLOT + CAMERA_SHAKE_SLOT_RANGE), 0u);
  run(eb::camera_shake_slot1_from_actor::address, 0x81, ACTOR);
  EXPECT_EQ(psp_load_u8(SLOT + 32 + CAMERA_SHAKE_SLOT_ACTIVE), 1u);
  EXPECT_EQ(psp_load_u8(SLOT + 32 + CAMERA_SHAKE_SLOT_TYPE), 0x81u);
  EXPECT_EQ(psp_load_u16(SLOT + 32 + CAMERA_SHAKE_SLOT_FRAMES), 12u);
  EXPECT_EQ(psp_load_u32(SLOT + 32), 0x42000000u);
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 6u);
}

// ---- Focus.

class FocusTest : public CameraMotionTest {
 protected:
  static constexpr u32 F = CAM + 2016;
  u32 state() const { return psp_load_u8(F + 48); }
  u32 level() const { return psp_load_u32(F + 84); }
  void set_level(u32 n) { psp_store_u32(F + 84, n); }
  u32 active() {
    run(eb::camera_focus_active::address);
    return reg(R_V0);
  }
  u32 moving() {
    run(eb::camera_focus_moving::address);
    return reg(R_V0);
  }
};

TEST_F(FocusTest, SettersFillTheRecord) {
  for (u32 i = 0; i < 4; ++i) psp_store_u32(ACTOR + 512 + 4 * i, 0x43000000 + i);
  // An object, not at once, while in place: flag cleared, moving in at level 0.
  psp_store_u8(F + 48, 2);
  psp_store_u8(F, 1);
  psp_store_u8(F + 49, 5);
  set_level(2);
  run(eb::camera_focus_set::address, ACTOR, 0);
  EXPECT_EQ(psp_load_u8(F), 0u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(level(), 0u);
  EXPECT_EQ(psp_load_u32(F + 4), ACTOR);
  EXPECT_EQ(psp_load_u32(F + 80), 0x3F060A92u);
  EXPECT_EQ(psp_load_u16(F + 52), 15u);
  EXPECT_EQ(psp_load_u8(F + 49), 0u);
  EXPECT_EQ(psp_load_u32(F + 16 + 12), 0x43000003u);
  // At once: in place with the second counter at 15.
  psp_store_u16(F + 54, 0);
  run(eb::camera_focus_set::address, ACTOR, 0x101);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(psp_load_u16(F + 54), 15u);
  // At once without an object: the flag cleared as well.
  psp_store_u8(F, 1);
  psp_store_u16(F + 54, 0);
  run(eb::camera_focus_set::address, 0, 1);
  EXPECT_EQ(psp_load_u8(F), 0u);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(psp_load_u16(F + 54), 15u);
  // Not at once, without an object, while in place: the flag cleared, moving in.
  psp_store_u8(F, 1);
  run(eb::camera_focus_set::address, 0, 0);
  EXPECT_EQ(psp_load_u8(F), 0u);
  EXPECT_EQ(state(), 1u);
  // Not at once while moving in already: the object alone clears the flag.
  psp_store_u8(F, 1);
  run(eb::camera_focus_set::address, ACTOR, 0);
  EXPECT_EQ(psp_load_u8(F), 0u);
  // No object at level 1: the level's distances by its kind, the kind kept.
  set_level(1);
  psp_store_u32(F + 8, ACTOR);
  psp_store_u8(F + 50, 4);
  run(eb::camera_focus_set::address, 0, 0);
  EXPECT_EQ(psp_load_u32(F + 8), 0u);
  EXPECT_EQ(psp_load_float(F + 60), 160.0f);
  EXPECT_EQ(psp_load_float(F + 72), 120.0f);
  EXPECT_EQ(psp_load_u8(F + 50), 4u);
  psp_store_u8(F + 50, 0);
  run(eb::camera_focus_set::address, 0, 0);
  EXPECT_EQ(psp_load_float(F + 60), 120.0f);
  EXPECT_EQ(psp_load_float(F + 72), 300.0f);
  EXPECT_EQ(level(), 1u);

  // Two points at level 1.
  constexpr u32 EYE = 0x08C10000, TARGET = 0x08C10010, ANGLE = 0x08C10020;
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(EYE + 4 * i, 0x44000000 + i);
    psp_store_u32(TARGET + 4 * i, 0x45000000 + i);
  }
  psp_store_float(ANGLE, 0.25f);
  psp_store_u8(F + 48, 0);
  psp_store_u32(F + 8, ACTOR);
  reg(R_T0) = 0;
  run(eb::camera_focus_set_points::address, EYE + 4, TARGET, ANGLE);  // quads ignore the low bits
  EXPECT_EQ(psp_load_u32(F + 8), 0u);  // the level's object
  EXPECT_EQ(psp_load_u32(F + 16), 0x44000000u);
  EXPECT_EQ(psp_load_u32(F + 32 + 12), 0x45000003u);
  EXPECT_EQ(psp_load_float(F + 80), 0.25f);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(psp_load_u8(F + 50), 2u);
  psp_store_u8(F, 1);
  psp_store_u16(F + 54, 0);
  reg(R_T0) = 1;
  run(eb::camera_focus_set_points::address, EYE, TARGET, ANGLE);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(psp_load_u16(F + 54), 15u);
  EXPECT_EQ(psp_load_u8(F), 0u);

  // Two distances.
  psp_store_u8(F, 1);
  psp_store_u32(F + 8, ACTOR);
  guest_regs.f[12] = 50.0f;
  guest_regs.f[13] = 70.0f;
  psp_store_u16(F + 52, 3);
  run(eb::camera_focus_set_distances::address);
  EXPECT_EQ(psp_load_u16(F + 52), 15u);
  EXPECT_EQ(psp_load_u8(F), 0u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(psp_load_u32(F + 8), 0u);
  EXPECT_EQ(psp_load_u8(F + 50), 3u);
  EXPECT_EQ(psp_load_float(F + 60), 50.0f);
  EXPECT_EQ(psp_load_float(F + 72), 70.0f);
  EXPECT_EQ(psp_load_u32(F + 80), 0x3F060A92u);
}

TEST_F(FocusTest, ReleaseAndStateQueries) {
  struct States {
    u32 state, active, moving;
  };
  for (const States& s : {States{0, 0, 0}, States{1, 1, 1}, States{2, 1, 0}, States{3, 0, 1}, States{4, 0, 0}}) {
    psp_store_u8(F + 48, s.state);
    EXPECT_EQ(active(), s.active) << s.state;
    EXPECT_EQ(moving(), s.moving) << s.state;
  }
  // Pop at level 1 ends the focus; at level 2 it returns to level 1 in place.
  set_level(1);
  psp_store_u16(F + 54, 9);
  psp_store_u8(F, 1);
  run(eb::camera_focus_release::address, 1);
  EXPECT_EQ(psp_load_u8(F), 0u);
  EXPECT_EQ(level(), 0u);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u16(F + 54), 0u);
  EXPECT_EQ(psp_load_u16(F + 52), 15u);
  set_level(2);
  run(eb::camera_focus_release_b::address, 1);
  EXPECT_EQ(level(), 1u);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(psp_load_u8(F), 1u);
  EXPECT_EQ(psp_load_u16(F + 54), 15u);
  // No pop, the level below not of kind 5: leaving with 15 frames.
  psp_store_u16(F + 52, 3);
  psp_store_u8(F + 49, 4);
  run(eb::camera_focus_release::address, 0);
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u16(F + 52), 15u);
  EXPECT_EQ(psp_load_u16(F + 54), 15u);
  // Kind 5 below: the way back timed by the distances of view 4's eye and target from the
  // saved ones, K frames per unit.
  psp_store_float(0x08933A90, 0.5f);
  psp_store_u8(F + 49, 5);
  const f32 eye[3] = {10, 20, 30}, saved_eye[3] = {13, 24, 30};       // 5 apart
  const f32 target[3] = {0, 0, 0}, saved_target[3] = {0, 0, 12.9f};   // 12.9 apart
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(CAM + 1840 + 4 * i, eye[i]);
    psp_store_float(F + 112 + 4 * i, saved_eye[i]);
    psp_store_float(CAM + 1856 + 4 * i, target[i]);
    psp_store_float(F + 160 + 4 * i, saved_target[i]);
  }
  run(eb::camera_focus_release::address, 0);
  EXPECT_EQ(psp_load_u16(F + 54), 9u);  // (int)(17.9 x 0.5) + 1
  EXPECT_EQ(psp_load_u16(F + 52), 9u);
  psp_store_u16(F + 54, 0);
  run(eb::camera_focus_release::address, 0);
  EXPECT_EQ(psp_load_u16(F + 54), 0u);
  EXPECT_EQ(psp_load_u16(F + 52), 15u);
  // At level 0 the byte tested is the state byte itself (3 by then).
  set_level(0);
  psp_store_u16(F + 54, 4);
  run(eb::camera_focus_release::address, 0);
  EXPECT_EQ(psp_load_u16(F + 54), 4u);
}

// ---- Zone data.

class ZoneTest : public CameraMotionTest {
 protected:
  static constexpr u32 R = 0x08D00000;
  static constexpr u32 PLAYER = 0x08C20000;
  // A record of two entries (the first with two volumes and the extra block), a 2 x 1 grid
  // whose second cell lists both entries, and an entry-pointer array of ten words.
  void build_record() {
    for (u32 i = 0; i < 0x2000; i += 4) psp_store_u32(R + i, 0);
    psp_store_u16(R + 2, 2);
    psp_store_u16(R + 4, 2);
    psp_store_u16(R + 6, 1);
    const u32 e0 = 48, e1 = 48 + 768 + 2 * 64 + 32, cells = e1 + 768, array = cells + 16;
    psp_store_u32(R + 28, cells);
    psp_store_u32(R + 32, array);
    psp_store_u8(R + e0 + 5, 2);
    psp_store_u32(R + e0 + 24, 768);
    psp_store_u32(R + e0 + 28, 768 + 128);
    psp_store_u8(R + e1 + 5, 0);
    psp_store_u32(R + e1 + 24, 0);
    psp_store_u32(R + cells + 8, 2);
    psp_store_u32(R + cells + 12, array + 4 * 8);
    for (u32 i = 0; i < 10; ++i) psp_store_u32(R + array + 4 * i, i == 8 ? e0 : (i == 9 ? e1 : 0x100 * i));
    entry0 = R + e0;
    entry1 = R + e1;
    array_at = R + array;
  }
  void attach(u32 record) { run(eb::camera_zone_data_attach::address, record); }
  u32 entry0 = 0, entry1 = 0, array_at = 0;
};

TEST_F(ZoneTest, AttachTurnsOffsetsIntoAddresses) {
  build_record();
  // Only the second cell has candidates: two of them.
  psp_store_u32(R + 28, psp_load_u32(R + 28));
  attach(R);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_ZONE_DATA), R);
  EXPECT_EQ(psp_load_u32(R + 40), R + 48);
  EXPECT_EQ(psp_load_u32(entry0 + 24), entry0 + 768);
  EXPECT_EQ(psp_load_u32(entry0 + 28), entry0 + 768 + 128);
  EXPECT_EQ(psp_load_u32(entry1 + 24), entry1);  // a zero offset becomes the entry itself
  EXPECT_EQ(psp_load_u32(entry1 + 28), 0u);
  const u32 cells = psp_load_u32(R + 28);
  EXPECT_EQ(cells, entry1 + 768);
  EXPECT_EQ(psp_load_u32(cells + 4), 0u);  // an empty cell keeps its offset
  EXPECT_EQ(psp_load_u32(cells + 12), array_at + 32);
  EXPECT_EQ(psp_load_u32(R + 32), array_at);
  // T = 2: only the first two words of the array are relocated.
  EXPECT_EQ(psp_load_u32(array_at), R);
  EXPECT_EQ(psp_load_u32(array_at + 4), R + 0x100);
  EXPECT_EQ(psp_load_u32(array_at + 8), 0x200u);

  // Ten candidates: eight at a time, then two.
  build_record();
  psp_store_u32(R + psp_load_u32(R + 28) + 0, 7);
  psp_store_u32(R + psp_load_u32(R + 28) + 8, 3);
  attach(R);
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(psp_load_u32(array_at + 4 * i) - R, i == 8 ? 48 : (i == 9 ? 48 + 768 + 160 : 0x100 * i)) << i;
  // No array: the word is stored as 0.
  build_record();
  psp_store_u32(R + 32, 0);
  attach(R);
  EXPECT_EQ(psp_load_u32(R + 32), 0u);
  // No entries, no cells: the first-entry word is still set.
  for (u32 i = 0; i < 48; i += 4) psp_store_u32(R + i, 0);
  attach(R);
  EXPECT_EQ(psp_load_u32(R + 40), R + 48);
  // None: the pointer cleared.
  attach(0);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_ZONE_DATA), 0u);
}

TEST_F(ZoneTest, AttachLoopsRunFromTheirEntries) {
  build_record();
  // The array part entered with a0 = its offset and v0 = three candidates.
  reg(R_A0) = psp_load_u32(R + 32);
  reg(R_A1) = R;
  reg(R_V0) = 3;
  call(0x08814afc);
  EXPECT_EQ(psp_load_u32(R + 32), array_at);
  EXPECT_EQ(psp_load_u32(array_at + 8), R + 0x200);
  EXPECT_EQ(psp_load_u32(array_at + 12), 0x300u);
  // Word by word with two left.
  reg(R_A0) = array_at + 12;
  reg(R_A1) = R;
  reg(R_V1) = 2;
  call(0x08814bc0);
  EXPECT_EQ(psp_load_u32(array_at + 16), R + 0x400);
  EXPECT_EQ(psp_load_u32(array_at + 20), 0x500u);
}

TEST_F(ZoneTest, DefaultRecordAndHeaderCopy) {
  // No record: the default writes nothing and the header copy stores zeros.
  for (u32 i = 0; i < 24; i += 2) psp_store_u16(CAM + 2844 + i, 0x7777);
  psp_store_u32(CAM + CAMERA_ZONE_DATA, 0);
  run(eb::camera_zone_header_copy::address);
  for (u32 i = 0; i < 24; i += 2) EXPECT_EQ(psp_load_u16(CAM + CAMERA_ZONE_HEADER + i), 0u) << i;
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_ZONE_DATA), 0u);
  // A record designated: the default fills it.
  for (u32 i = 0; i < 1024; i += 4) psp_store_u32(R + i, 0xEEEEEEEE);
  for (u32 i = 0; i < 300; i += 4) psp_store_u32(0x08933A90 + i, 0x40000000 + i);
  psp_store_u32(CAM + CAMERA_ZONE_DATA, R);
  run(eb::camera_zone_data_default::address);
  const u32 halves[6] = {258, 0, 1, 1, 20000, 20000};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u16(R + 2 * i), halves[i]) << i;
  const u32 words[8] = {0, 0, 20000, 20000, 0, 0, 0, R + 48};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u32(R + CAMERA_ZONE_DATA_BOUNDS + 4 * i), words[i]) << i;
  const u32 e = R + 48;
  EXPECT_EQ(psp_load_u32(e), 0x02000000u);
  EXPECT_EQ(psp_load_u16(e + 4), 0u);
  EXPECT_EQ(psp_load_float(e + 8), 400.0f);
  EXPECT_EQ(psp_load_float(e + 12), 2400.0f);
  EXPECT_EQ(psp_load_float(e + 16), 1.0f);
  EXPECT_EQ(psp_load_float(e + 20), 0.75f);
  EXPECT_EQ(psp_load_u32(e + 24), 0u);
  EXPECT_EQ(psp_load_u32(e + 28), 0u);
  EXPECT_EQ(psp_load_u32(e + 32), 0x3F5F66F3u);
  EXPECT_EQ(psp_load_u32(e + 36), 0u);
  EXPECT_EQ(psp_load_u32(e + 40), 0u);
  EXPECT_EQ(psp_load_u32(e + 44), 0u);
  EXPECT_EQ(psp_load_u32(e + 68), 0x40000000u + 116);
  EXPECT_EQ(psp_load_u32(e + 88 + 128), 0x40000000u + 264);
  EXPECT_EQ(psp_load_u32(e + 76), 0xEEEEEEEEu);  // between the groups: untouched
  // The header copy from an attached record.
  for (u32 i = 0; i < 4; ++i) psp_store_u16(R + CAMERA_ZONE_DATA_GRID_WIDTH + 2 * i, 0x10 + i);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(R + CAMERA_ZONE_DATA_BOUNDS + 4 * i, 0x20000 + i);
  run(eb::camera_zone_header_copy::address);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u16(CAM + CAMERA_ZONE_HEADER + 2 * i), 0x10 + i);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(CAM + CAMERA_ZONE_BOUNDS + 4 * i), 0x20000 + i);
}

TEST_F(ZoneTest, QuadTestTakesEdgesAsInside) {
  constexpr u32 V = 0x08C30000, P = 0x08C30100;
  // The square 0..10 x 0..10 with corners a (0,0), b (10,0), c (0,10), d (10,10).
  const f32 corners[8] = {0, 10, 0, 10, 10, 0, 0, 10};
  for (u32 i = 0; i < 8; ++i) psp_store_float(V + 4 * i, corners[i]);
  struct Case {
    f32 x, z;
    u32 result;
  };
  for (const Case& c : {Case{5, 5, 0}, Case{0, 0, 0}, Case{10, 5, 0}, Case{5, 10, 0}, Case{-0.1f, 5, 2},
                        Case{10.1f, 5, 2}, Case{5, -0.1f, 2}, Case{5, 10.1f, 2}}) {
    psp_store_float(P, c.x);
    psp_store_float(P + 8, c.z);
    reg(R_A1) = V;
    reg(R_A2) = P;
    call(eb::camera_zone_quad_test::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.x << "," << c.z;
  }
}

// One entry with volumes around the player: the square of the quad test, reference point at the
// origin, normal +y and a depth of 50.
class ZoneVolumeTest : public ZoneTest {
 protected:
  static constexpr u32 ENTRY = 0x08C40000;
  void SetUp() override {
    ZoneTest::SetUp();
    psp_store_u32(CAM + CAMERA_FOCUS_ACTOR, PLAYER);
    psp_store_u32(ENTRY + 24, ENTRY + 768);
    psp_store_u8(ENTRY + 5, 2);
    for (u32 v = 0; v < 2; ++v) {
      const u32 vol = ENTRY + 768 + 64 * v;
      const f32 x0 = v == 0 ? 0.0f : 100.0f;
      const f32 corners[8] = {x0, x0 + 10, 0, 10, x0 + 10, x0, 0, 10};
      for (u32 i = 0; i < 8; ++i) psp_store_float(vol + 4 * i, corners[i]);
      psp_store_float(vol + 52, 1.0f);
      psp_store_float(vol + 60, 50.0f);
      psp_store_u8(vol + 44, v == 0 ? 0 : 4);
    }
    fake_fn(eb::player_area_kind_test::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      EXPECT_EQ(reg(R_A1), PLAYER);
      reg(R_V0) = area_kind;
    });
  }
  u32 test(f32 x, f32 y, f32 z, u32 mask) {
    psp_store_float(PLAYER + 512, x);
    psp_store_float(PLAYER + 516, y);
    psp_store_float(PLAYER + 520, z);
    run(eb::camera_zone_test::address, ENTRY, mask);
    return reg(R_V0);
  }
  u32 area_kind = 1;
};

TEST_F(ZoneVolumeTest, ThePlayerInsideAVolume) {
  struct Case {
    f32 x, y, z;
    u32 mask, result;
  };
  const Case CASES[] = {
      {5, 10, 5, 1, 0},    {5, 0, 5, 1, 0},     {5, 50, 5, 1, 0},   {5, -0.5f, 5, 1, 2}, {5, 50.5f, 5, 1, 2},
      {15, 10, 5, 1, 2},   {105, 10, 5, 1, 0},  {105, 10, 5, 4, 2}, {5, 10, 5, 0xFFFFFF00, 0},
  };
  for (const Case& c : CASES) {
    EXPECT_EQ(test(c.x, c.y, c.z, c.mask), c.result) << c.x << "," << c.y << "," << c.z << " mask " << c.mask;
  }
  // Bit 7 of the flags asks the player's area kind first.
  psp_store_u8(ENTRY + 6, 0x80);
  area_kind = 0x100;
  EXPECT_EQ(test(5, 10, 5, 1), 2u);
  area_kind = 1;
  EXPECT_EQ(test(5, 10, 5, 1), 0u);
  EXPECT_EQ(calls(eb::player_area_kind_test::address), 2u);
  // No volumes.
  psp_store_u8(ENTRY + 5, 0);
  EXPECT_EQ(test(5, 10, 5, 1), 2u);
}

TEST_F(ZoneVolumeTest, ChooseLooksAtTheCurrentCell) {
  build_record();
  attach(R);
  // No record: -1 and no entry.
  psp_store_u32(CAM + CAMERA_ZONE_DATA, 0);
  psp_store_u32(CAM + CAMERA_ZONE_ENTRY, 0x1234);
  run(eb::camera_zone_choose::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_ZONE_ENTRY), 0u);
  psp_store_u32(CAM + CAMERA_ZONE_DATA, R);
  psp_store_u16(CAM + CAMERA_ZONE_HEADER, 2);  // grid width
  // Cell 0 is empty: the first entry, 0.
  run(eb::camera_zone_choose::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_ZONE_ENTRY), R + 48);
  // Cell 1 lists entries 0 and 1; entry 1 is our volume entry.
  psp_store_u32(array_at + 36, ENTRY);
  psp_store_u32(array_at + 32, entry1);
  psp_store_u16(CAM + CAMERA_ZONE_COLUMN, 1);
  psp_store_float(PLAYER + 512, 5);
  psp_store_float(PLAYER + 516, 10);
  psp_store_float(PLAYER + 520, 5);
  run(eb::camera_zone_choose::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_ZONE_ENTRY), ENTRY);
  // Outside every volume: 0 and the first entry.
  psp_store_float(PLAYER + 512, 50);
  run(eb::camera_zone_choose::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_ZONE_ENTRY), R + 48);
  // Selection off.
  psp_store_float(PLAYER + 512, 5);
  psp_store_u8(CAM + CAMERA_ZONE_OFF, 1);
  run(eb::camera_zone_choose::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_ZONE_ENTRY), R + 48);
  // The second row by the row coordinate (cell 2 lies past the grid: the array's words).
  psp_store_u8(CAM + CAMERA_ZONE_OFF, 0);
  psp_store_u16(CAM + CAMERA_ZONE_COLUMN, 0);
  psp_store_u16(CAM + CAMERA_ZONE_ROW, 0);
  psp_store_u32(R + 28, 0);
  run(eb::camera_zone_choose::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// ---- The per-frame update.

class CameraFrameTest : public ZoneVolumeTest {
 protected:
  void SetUp() override {
    ZoneVolumeTest::SetUp();
    psp_store_u32(CAM + CAMERA_ZONE_DATA, R);
    for (u32 i = 0; i < 64; i += 4) psp_store_u32(R + i, 0);
    psp_store_u32(R + 40, ENTRY);  // no cells: the first entry is the entry
    psp_store_u8(ENTRY + 1, 7);
    psp_store_u8(ENTRY + 2, 1);
    fake_logged(eb::camera_view_init::address, "init");
    fake_logged(eb::camera_view_update::address, "update");
    // The frame's output and rebuild run for real; their neighbours outside the camera:
    fake_fn(eb::vec3_vfpu_scale_op::address, [] {});
    fake_fn(eb::matrix4_build_const::address, [] {
      for (u32 i = 0; i < 16; ++i) psp_store_float(guest_regs.r[R_A0] + 4 * i, i == 5 ? 1.0f : 0.0f);
    });
    fake_fn(eb::memset::address, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, 0);
    });
    psp_store_u32(0x08A62C40, 0x08A8C500);
    psp_store_float(0x08A8C500, 1.0f);
    fake_logged(eb::byte46_kind_switch::address, "input");
    fake_logged(eb::player_table_get::address, "player", [this] { reg(R_V0) = PLAYER; });
  }
  void frame() {
    call_log.clear();
    run(eb::camera_frame::address);
  }
};

TEST_F(CameraFrameTest, TheFirstUpdateInitialisesTheViews) {
  for (u32 offset : {2696u, 2836u, 2699u, 2689u}) psp_store_u8(CAM + offset, 1);
  psp_store_u16(CAM + 2838, 5);
  psp_store_u16(CAM + 2840, 6);
  for (u32 i = 0; i < 5; ++i) psp_store_u16(CAM + 2672 + 2 * i, 0x7777);
  psp_store_float(PLAYER + 512, 500);  // outside the entry's volumes
  frame();
  std::vector<std::string> expected;
  for (int i = 0; i < 6; ++i) expected.push_back("init");
  for (int i = 0; i < 6; ++i) expected.push_back("update");
  EXPECT_EQ(logged_names(), expected);
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(call_log[i].arg(0), CAM + 176 + 416 * i);
    EXPECT_EQ(call_log[i].arg(1), i);
    EXPECT_EQ(call_log[6 + i].arg(0), CAM + 176 + 416 * i);
  }
  // The output and the rebuild ran: no view took over, and the matrices were built.
  EXPECT_EQ(psp_load_u8(CAM + CAMERA_TAKE_OVER), 0xFFu);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_LOOK_AT + 60), 1.0f);
  EXPECT_EQ(u8at(CAMERA_INITIALISED), 1u);
  EXPECT_EQ(u8at(CAMERA_ZONE_MODE_BEFORE), 7u);  // the zone test left the entry: 7 moved on
  EXPECT_EQ(u8at(CAMERA_ZONE_CHANGED), 1u);
  EXPECT_EQ(u8at(CAMERA_ZONE_MODE), 7u);
  EXPECT_EQ(u8at(CAMERA_VIEW_INDEX), 2u);
  EXPECT_EQ(u8at(CAMERA_VIEW_BEFORE), 2u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_ZONE_ENTRY), ENTRY);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u16(CAM + 2672 + 2 * i), 0u);
  for (u32 offset : {2696u, 2836u, 2689u}) EXPECT_EQ(u8at(offset), 0u) << offset;
  EXPECT_EQ(psp_load_u16(CAM + 2838), 0u);
  EXPECT_EQ(psp_load_u16(CAM + 2840), 0u);
}

TEST_F(CameraFrameTest, LaterUpdatesStepTheZoneMode) {
  psp_store_u8(CAM + CAMERA_INITIALISED, 1);
  psp_store_u32(CAM + CAMERA_ZONE_ENTRY, ENTRY);
  psp_store_u8(CAM + CAMERA_ZONE_MODE, 7);
  psp_store_u8(CAM + CAMERA_ZONE_MODE_BEFORE, 3);
  psp_store_u8(CAM + CAMERA_VIEW_INDEX, 0);
  // Inside: nothing changes but the view index from the entry's kind.
  psp_store_float(PLAYER + 512, 5);
  psp_store_float(PLAYER + 516, 10);
  psp_store_float(PLAYER + 520, 5);
  frame();
  EXPECT_EQ(logged_names().front(), "input");
  EXPECT_EQ(call_log.size(), 1u + 6);
  EXPECT_EQ(u8at(CAMERA_ZONE_CHANGED), 0u);
  EXPECT_EQ(u8at(CAMERA_ZONE_MODE_BEFORE), 3u);
  EXPECT_EQ(u8at(CAMERA_VIEW_BEFORE), 0u);
  EXPECT_EQ(u8at(CAMERA_VIEW_INDEX), 2u);
  // Kind 7 leaves the index; kind 0 selects view 0.
  psp_store_u8(ENTRY + 2, 7);
  frame();
  EXPECT_EQ(u8at(CAMERA_VIEW_INDEX), 2u);
  psp_store_u8(ENTRY + 2, 0);
  frame();
  EXPECT_EQ(u8at(CAMERA_VIEW_INDEX), 0u);
  EXPECT_EQ(u8at(CAMERA_VIEW_BEFORE), 2u);
  // Leaving the zone: the old mode moves on and the entry is chosen again.
  psp_store_float(PLAYER + 512, 500);
  psp_store_u8(ENTRY + 1, 9);
  frame();
  EXPECT_EQ(u8at(CAMERA_ZONE_CHANGED), 1u);
  EXPECT_EQ(u8at(CAMERA_ZONE_MODE_BEFORE), 7u);
  EXPECT_EQ(u8at(CAMERA_ZONE_MODE), 9u);
  // No mode: a choice that finds nothing (no cells) changes nothing.
  psp_store_u8(CAM + CAMERA_ZONE_MODE, 0);
  frame();
  EXPECT_EQ(u8at(CAMERA_ZONE_CHANGED), 0u);
  EXPECT_EQ(u8at(CAMERA_ZONE_MODE), 0u);
  EXPECT_EQ(u8at(CAMERA_ZONE_MODE_BEFORE), 7u);
  // No mode, and cell 0 names the entry the player stands in: its mode comes in, the old one
  // (0) moves on.
  constexpr u32 CELLS = 0x08C50000, LIST = 0x08C50100;
  psp_store_u32(R + 28, CELLS);
  psp_store_u32(CELLS, 1);
  psp_store_u32(CELLS + 4, LIST);
  psp_store_u32(LIST, ENTRY);
  psp_store_float(PLAYER + 512, 5);
  frame();
  EXPECT_EQ(u8at(CAMERA_ZONE_CHANGED), 1u);
  EXPECT_EQ(u8at(CAMERA_ZONE_MODE_BEFORE), 0u);
  EXPECT_EQ(u8at(CAMERA_ZONE_MODE), 9u);
}

// The first update with the player inside the first entry: no change of zone, so the mode
// before stays the first update's 255.
TEST_F(CameraFrameTest, TheFirstUpdateInsideTheEntryKeepsNoModeBefore) {
  psp_store_u8(CAM + CAMERA_ZONE_MODE_BEFORE, 3);
  psp_store_u8(CAM + CAMERA_VIEW_BEFORE, 9);
  psp_store_float(PLAYER + 512, 5);
  psp_store_float(PLAYER + 516, 10);
  psp_store_float(PLAYER + 520, 5);
  std::vector<u32> before;
  fake_fn(eb::camera_view_init::address, [&] { before.push_back(u8at(CAMERA_VIEW_BEFORE)); });
  frame();
  EXPECT_EQ(u8at(CAMERA_ZONE_MODE_BEFORE), 255u);
  EXPECT_EQ(u8at(CAMERA_ZONE_CHANGED), 0u);
  EXPECT_EQ(u8at(CAMERA_ZONE_MODE), 7u);
  EXPECT_EQ(before, std::vector<u32>(6, 2));  // the views start with the index's copy
}

TEST_F(CameraFrameTest, ResetPreparesANewScene) {
  psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 3);
  psp_store_u32(0x09A4F0C4, 0x08E00000);
  for (u32 k = 0; k < 3; ++k) {
    psp_store_u8(CAM + 2736 + 32 * k + 16, 1);
    psp_store_u16(CAM + CAMERA_SHAKES + CAMERA_SHAKE_SLOT_SIZE * k + CAMERA_SHAKE_SLOT_FRAMES, 10);  // still running
  }
  psp_store_u32(CAM + CAMERA_FOCUS_ACTOR, 0x08F00000);
  psp_store_u8(CAM + CAMERA_HEADING_REQUEST, 1);
  std::vector<u32> requests;  // as the views see it in the first update
  fake_fn(eb::camera_view_update::address, [&] { requests.push_back(u8at(CAMERA_HEADING_REQUEST)); });
  psp_store_u32(CAM + CAMERA_INITIALISED, 0xFFFFFFFF);
  psp_store_u8(CAM + CAMERA_REQUEST_MODE, 4);
  psp_store_u32(CAM + CAMERA_REQUEST_OBJECT, 5);
  psp_store_u8(CAM + 2698, 1);
  psp_store_u16(R + 4, 0x55);
  run(eb::camera_reset::address);
  EXPECT_EQ(logged_names().at(0), "player");
  EXPECT_EQ(call_log.at(0).arg(0), 0x08E00000u);
  EXPECT_EQ(call_log.at(0).arg(1), 3u);
  EXPECT_EQ(logged_names().at(1), "init");  // the first update ran
  EXPECT_EQ(psp_load_float(CAM + CAMERA_NEAR), 30.0f);  // the default projection
  EXPECT_EQ(psp_load_float(CAM + CAMERA_FOV_BUILT), psp_load_float(CAM + CAMERA_FOV));
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_FOCUS_ACTOR), PLAYER);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u8(CAM + 2736 + 32 * k + 16), 0u);
  EXPECT_EQ(u8at(CAMERA_REQUEST_MODE), 0u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_REQUEST_OBJECT), 0u);
  EXPECT_EQ(u8at(2698), 0u);
  EXPECT_EQ(u8at(CAMERA_RESET_FLAG), 1u);
  EXPECT_EQ(psp_load_u16(CAM + 2844), 0x55u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_INITIALISED), 1u);  // cleared, then set by the update
  EXPECT_EQ(requests, std::vector<u32>(6, 0));
}

TEST_F(CameraMotionTest, ViewZeroAndLocalPlayer) {
  struct Flag {
    u32 take_over, view, byte478, result;
  };
  for (const Flag& f : {Flag{0xFF, 0, 1, 1}, Flag{0x80, 0, 0x10, 1}, Flag{0, 0, 1, 0}, Flag{3, 0, 1, 0},
                        Flag{0xFF, 2, 1, 0}, Flag{0xFF, 0, 0, 0}}) {
    psp_store_u8(CAM + CAMERA_TAKE_OVER, f.take_over);
    psp_store_u8(CAM + CAMERA_VIEW_INDEX, f.view);
    psp_store_u8(CAM + 478, f.byte478);
    run(eb::camera_view0_flag_test::address);
    EXPECT_EQ(reg(R_V0), f.result);
  }
  psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
  psp_store_u16(ACTOR + 486, 1);
  psp_store_u32(ACTOR + 500, 0xFFFFF000);
  psp_store_u8(CAM + 473, 9);
  run(eb::camera_player_flag_set::address, ACTOR);
  run(eb::camera_player_heading_set::address, ACTOR);
  EXPECT_EQ(u8at(CAMERA_HEADING_REQUEST), 0u);
  EXPECT_EQ(u8at(473), 9u);
  psp_store_u16(ACTOR + 486, 2);
  run(eb::camera_player_flag_set::address, ACTOR);
  run(eb::camera_player_heading_set::address, ACTOR);
  EXPECT_EQ(u8at(CAMERA_HEADING_REQUEST), 1u);
  EXPECT_EQ(u8at(473), 0u);
  EXPECT_EQ(psp_load_u16(CAM + 464), 0x1000u);
  EXPECT_EQ(u8at(CAMERA_DISTANCE_LEVEL), 2u);
}

}  // namespace
