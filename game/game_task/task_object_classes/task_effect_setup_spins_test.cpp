#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 WORK = 0x08C96000, SLOT = 0x08C5E000;
constexpr u32 KIND = 20;

using Events = std::vector<std::string>;

class SetupSpinsTest : public TaskClassTest {
 protected:
  std::vector<u32> randoms;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u8(OBJECT + 21, 1);
    psp_store_u32(SLOTS + 0x1220 + 4, OWNER);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u8(OWNER + 488, 9);
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 9, 0xFE);
    psp_store_float(OWNER + 716, 333.0f);
    logged(gt::task_object_set_flags192::address, "flags", {R_A1});
    fake_fn(gt::task_slot_alloc::address, [this] {
      log("alloc");
      reg(R_V0) = SLOT;
    });
    logged(gt::task_effect_load_kind_record::address, "load", {R_A0});
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(game::eboot::model_draw_flags::address, "flags", {R_A0}, 0x60);
    logged(gt::actor_request_sound::address, "sound", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    fake_fn(game::eboot::random16::address, [this] {
      log("random");
      reg(R_V0) = randoms.empty() ? 0x4321 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
  }
  Events setup_with(u32 entry, u32 count, u32 kind = KIND) {
    psp_store_u8(OBJECT + 13, kind);
    psp_store_u32(TASK_EFFECT_SETUP_SETUP_CASES + 4 * kind, entry);
    psp_store_u16(TASK_EFFECT_UPDATE_ELEMENT_COUNTS + 2 * kind, count);
    psp_store_u8(OBJECT + 137, 1);
    reg(R_A0) = OBJECT;
    run(gt::task_effect_setup::address);
    Events e = take();
    EXPECT_GE(e.size(), 4u);
    return Events(e.begin() + 2, e.end() - 2);  // without the head's flags and slot and the finish
  }
  u32 el(u32 i, u32 offset) { return OBJECT + 304 + 48 * i + offset; }
  std::string sound(u32 id, u32 t0) {
    return "sound " + hex(OWNER) + " " + hex(id) + " fffffffe 60 " + hex(t0) + " " + hex(OBJECT + 64) + " 1";
  }
};

// The jittered angles: element 0 a random angle, elements 1 and 2 their base steps plus the
// jitter of two draws (-290 for low bits 0, +273 for 31), the others at 0xC000; after the
// variant's offset turned by the yaw for its case.
TEST_F(SetupSpinsTest, JitteredAngles) {
  psp_store_u16(0x09C00698, 100);
  psp_store_u16(0x09C0069A, 200);
  psp_store_u16(0x09C006A0, 300);
  psp_store_u16(0x09C006A2, 400);
  randoms = {0x1111, 0x20, 0x3F, 0x1F, 0x00};
  EXPECT_EQ(setup_with(gt::effect_setup_jitter_angles::address, 5),
            (Events{"alloc", "random", "random", "random", "random", "random"}));
  EXPECT_EQ(psp_load_u32(SLOT + 16), 1u);
  EXPECT_EQ(psp_load_u16(el(0, 24)), 0x1111u);
  EXPECT_EQ(psp_load_u16(el(1, 26)), (100u - 290) & 0xFFFF);  // 0x20: low bits 0
  EXPECT_EQ(psp_load_u16(el(1, 28)), 300u + 273);               // 0x3F: low bits 31
  EXPECT_EQ(psp_load_u16(el(2, 26)), 200u + 273);
  EXPECT_EQ(psp_load_u16(el(2, 28)), (400u - 290) & 0xFFFF);
  EXPECT_EQ(psp_load_u16(el(3, 20)), 0xC000u);
  EXPECT_EQ(psp_load_u16(el(4, 20)), 0xC000u);
  EXPECT_EQ(psp_load_u16(el(3, 26)), 0u);
  EXPECT_EQ(setup_with(gt::effect_setup_jitter_angles::address, 0), (Events{"alloc"}));
  // the variant's offset (1, 2, 3) turned a quarter turn: (3, 2, -1)
  psp_store_u8(OBJECT + 139, 2);
  for (u32 i = 0; i < 3; ++i) psp_store_float(0x09C014C8 + 24 + 4 * i, 1.0f + i);
  psp_store_u32(OBJECT + 148, 0x4000);
  for (u32 i = 0; i < 3; ++i) psp_store_float(OBJECT + 64 + 4 * i, 10.0f * (i + 1));  // added to, not set
  psp_store_u32(OBJECT + 76, 0x7777);
  setup_with(gt::effect_setup_offset_by_variant::address, 0);
  EXPECT_NEAR(psp_load_float(OBJECT + 64), 13.0f, 1e-5f);
  EXPECT_EQ(psp_load_float(OBJECT + 68), 22.0f);
  EXPECT_NEAR(psp_load_float(OBJECT + 72), 29.0f, 1e-5f);
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(OBJECT + 80 + i), psp_load_u32(OBJECT + 64 + i));
}

// The spins by speed: the velocity doubled or scaled by the level factor by kind and variant,
// elements four frames apart with random angles and the spin (half for kind 30).
TEST_F(SetupSpinsTest, SpeedByVariant) {
  psp_store_float(0x09C00CD0 + 8, 1.5f);
  const struct {
    u32 kind, variant, level;
    f32 factor;
    u32 step;
  } cases[] = {{9, 2, 0, 2.0f, 6554},  {9, 1, 2, 1.0f, 6554},  {23, 1, 0, 2.0f, 6554}, {40, 0, 2, 1.0f, 6554},
               {3, 0, 2, 1.5f, 6554},  {3, 0, 0, 1.0f, 6554},  {27, 5, 2, 1.5f, 6554}, {30, 1, 2, 1.0f, 3277},
               {28, 3, 2, 2.0f, 6554}};
  for (const auto& c : cases) {
    psp_store_float(SPEEDS + 4 * c.kind, 4.0f);
    psp_store_u8(OBJECT + 139, c.variant);
    psp_store_u8(OBJECT + 138, c.level);
    psp_store_u32(OBJECT + 144, 0);
    psp_store_u32(OBJECT + 148, 0);
    randoms = {0x10, 0x20, 0x30};
    EXPECT_EQ(setup_with(gt::effect_setup_speed_by_variant::address, 3, c.kind),
              (Events{"alloc", "random", "random", "random"}));
    EXPECT_EQ(psp_load_float(OBJECT + 168), 4.0f * c.factor) << c.kind << " " << c.variant;
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(psp_load_u8(el(i, 16)), 0u);
      EXPECT_EQ(psp_load_u16(el(i, 18)), (0u - 4 * i) & 0xFFFF);
      EXPECT_EQ(psp_load_u16(el(i, 24)), 0x10u * (i + 1));
      EXPECT_EQ(psp_load_u16(el(i, 30)), c.step) << c.kind;
    }
  }
  psp_store_u8(OBJECT + 139, 1);
  EXPECT_EQ(setup_with(gt::effect_setup_sound_28::address, 0, 9), (Events{"flags " + hex(OWNER), sound(28, 0), "alloc"}));
  psp_store_u32(0x09C015E8 + 4, 0x3FC00000);
  EXPECT_EQ(setup_with(gt::effect_setup_sound_by_variant::address, 0, 9),
            (Events{"flags " + hex(OWNER), sound(39, 0), "alloc"}));
  EXPECT_EQ(psp_load_u32(OBJECT + 212), 0x3FC00000u);
  psp_store_u8(OBJECT + 139, 0);
  EXPECT_EQ(setup_with(gt::effect_setup_sound_by_variant::address, 0, 9),
            (Events{"flags " + hex(OWNER), sound(24, 0), "alloc"}));
}

// The forward spin moves 10.0 along the yaw whatever the count; the slow spin steps 4369; the
// owner-height case lifts to the owner's height, sounds 55 with the variant and numbers the
// elements (element 5: mode 4, counter -5; no random angle for element 0).
TEST_F(SetupSpinsTest, ForwardSlowAndHeight) {
  for (u32 count : {0u, 2u}) {
    for (u32 i = 0; i < 3; ++i) psp_store_float(OBJECT + 64 + 4 * i, 0.0f);
    psp_store_u32(OBJECT + 148, 0x4000);
    setup_with(gt::effect_setup_spin_forward::address, count);
    EXPECT_NEAR(psp_load_float(OBJECT + 64), 10.0f, 1e-5f) << count;
    EXPECT_NEAR(psp_load_float(OBJECT + 72), 0.0f, 1e-5f);
    EXPECT_EQ(psp_load_float(OBJECT + 80), 0.0f);  // the second position stays
    if (count) { EXPECT_EQ(psp_load_u16(el(1, 30)), 6554u); }
  }
  EXPECT_EQ(setup_with(gt::effect_setup_spin_slow::address, 2), (Events{"alloc", "random", "random"}));
  EXPECT_EQ(psp_load_u16(el(1, 30)), 4369u);
  EXPECT_EQ(psp_load_u16(el(1, 18)), 0xFFFCu);
  psp_store_u8(OBJECT + 139, 6);
  EXPECT_EQ(setup_with(gt::effect_setup_owner_height::address, 6),
            (Events{"flags " + hex(OWNER), sound(55, 6), "alloc", "random", "random", "random", "random", "random"}));
  EXPECT_EQ(psp_load_float(OBJECT + 68), 333.0f);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(el(i, 16)), i == 5 ? 4u : i);
  EXPECT_EQ(psp_load_u16(el(5, 18)), 0xFFFBu);
  EXPECT_EQ(psp_load_u16(el(4, 18)), 0u);
  EXPECT_EQ(psp_load_u16(el(0, 24)), 0u);
  EXPECT_EQ(psp_load_u16(el(1, 24)), 0x4321u);
}

}  // namespace
