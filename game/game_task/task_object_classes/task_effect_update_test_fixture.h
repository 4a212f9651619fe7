// The fixture of TaskEffect's update tests: an effect of a kind whose tables (lifetime, element
// count, tracks, limits, the first switch, the kind step, the element step and the finish) the
// test sets, a main and a second draw node, the keyframe tracks answered by index, and records of
// the samples, random draws and neighbours. update() runs one frame through the real head.
#pragma once

#include <bit>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/game_task/globals.h"

class TaskEffectUpdateTest : public TaskClassTest {
 protected:
  static constexpr u32 MAIN = 0x08C20000, SECOND = 0x08C20040, WORK = 0x08C30000, MAP = 0x08C31000;
  static constexpr u32 CAMERA = 0x08C40000;
  static constexpr u32 COUNT_FRAME = 0x09b79530, TAIL = 0x09b7b2b0, PLACE = 0x09b7e16c, NEXT = 0x09b7be9c;
  static constexpr u32 TRACK_BASE = 0x09D20000;  // track i at TRACK_BASE + 16 x i

  struct Sample {
    u32 track;  // the index
    f32 time;
    u32 element;
  };
  std::vector<Sample> samples;
  std::vector<u32> randoms;
  u32 kind = 5;

  static u32 element(u32 i) { return OBJECT + 304 + 48 * i; }
  f32 value(u32 i, u32 j) const { return psp_load_float(element(i) + 4 * j); }
  s32 counter(u32 i) const { return static_cast<s16>(psp_load_u16(element(i) + 18)); }

  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u16(STATE + 0x6AF0E, 5);
    psp_store_u16(OBJECT + 24, 5);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u32(OBJECT + 132, MAIN);
    psp_store_u32(OBJECT + 276, SECOND);
    for (u32 i = 0; i < 20; ++i) psp_store_u32(TASK_EFFECT_UPDATE_TRACKS + 4 * i, TRACK_BASE + 16 * i);  // up to the count table
    for (u32 k = 0; k < 42; ++k) {
      psp_store_u16(BURST_LIFE + 2 * k, 100);
      psp_store_u16(TASK_EFFECT_UPDATE_TIME_LIMITS + 2 * k, 20);
      psp_store_u16(TRACK_STEPS + 2 * k, 2);
      psp_store_u32(TASK_EFFECT_UPDATE_FIRST_CASES + 4 * k, COUNT_FRAME);
      psp_store_u32(KIND_STEPS + 4 * k, TAIL);
      psp_store_u32(ELEMENT_STEPS + 4 * k, NEXT);
      psp_store_u32(FINISHES + 4 * k, PLACE);
    }
    fake_fn(game::eboot::key_lerp_vec3::address, [this] {
      const u32 index = (reg(R_A1) - TRACK_BASE) / 16;
      samples.push_back({index, guest_regs.f[12], reg(R_A2)});
      EXPECT_EQ(reg(R_A0), STATE);
      for (u32 j = 0; j < 3; ++j) psp_store_float(reg(R_A2) + 4 * j, 10.0f * static_cast<f32>(index) + static_cast<f32>(j));
    });
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
  }
  void tables(u32 count, u32 start = 0) {
    psp_store_u16(TASK_EFFECT_UPDATE_ELEMENT_COUNTS + 2 * kind, count);
    psp_store_u16(TRACK_STARTS + 2 * kind, start);
  }
  void update() {
    psp_store_u8(OBJECT + 13, kind);
    samples.clear();
    reg(R_A0) = OBJECT;
    run(game::game_task::task_effect_update::address);
  }
  void set_handler(u32 a, u32 b, u32 c) {
    psp_store_u32(OBJECT + 120, a);
    psp_store_u32(OBJECT + 124, b);
    psp_store_u32(OBJECT + 128, c);
  }
  u32 handler(u32 i) const { return psp_load_u32(OBJECT + 120 + 4 * i); }
};
