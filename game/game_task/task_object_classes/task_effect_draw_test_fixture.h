// The fixture of TaskEffect's draw tests: an effect in the current area with one draw node, the
// model slots of game_sub's object manager, a camera, an open GE list, the kind-case table aimed
// at the case under test, and records of every model drawn (its matrix copied at the call).
#pragma once

#include <bit>
#include <map>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/game_task/globals.h"

class TaskEffectDrawTest : public TaskClassTest {
 protected:
  static constexpr u32 NODE = 0x08C20000, CACHE = 0x08C30000, CAMERA = 0x08C40000, LIST = 0x08C50000;
  static constexpr u32 OBJECTS = 0x08D00000;
  static constexpr u32 COMMON = OBJECTS + 0x19040, COMMON_ARG = OBJECTS + 0x19460;
  static constexpr u32 ALPHA = 0xDBFF0006, OFF = 0xE7000001, ON = 0xE7000000, U0 = 0x4A000000, V0 = 0x4B000000;
  // A key table answer for a time outside every key: the colour word is left as it was.
  static constexpr u32 OUTSIDE_KEYS = 0x0BADC0DE;
  static constexpr u32 KEYED = 0x11223344;  // what the colour keys give unless a test says otherwise

  struct Draw {
    u32 model, arg, colour, mode, group;
    f32 m[16];
    size_t words;  // GE words before the call
    bool glow;
  };
  std::vector<Draw> draws;
  std::vector<std::pair<u32, u32>> keys;  // (table, time) sampled
  std::map<u32, u32> key_colours;
  u32 slot = 1;
  u32 aims = 0;
  u32 aim_point = 0;  // the point the last aiming call was handed

  static u32 slot_model(u32 i) { return OBJECTS + 0x194A0 + 32 * i; }
  static u32 slot_arg(u32 i) { return OBJECTS + 0x19A20 + 16 * i; }
  static u32 element(u32 i) { return OBJECT + 304 + 48 * i; }
  static u32 v_word(f32 v) { return 0x4B000000 | std::bit_cast<u32>(v) >> 8; }
  static u32 u_word(f32 u) { return 0x4A000000 | std::bit_cast<u32>(u) >> 8; }

  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    psp_store_u16(STATE + 0x6AF0E, 5);
    psp_store_u16(OBJECT + 24, 5);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u8(OBJECT + 196, 0x21);
    psp_store_float(NODE + 32, 100.0f);
    psp_store_float(NODE + 36, 200.0f);
    psp_store_float(NODE + 40, 300.0f);
    for (u32 r = 0; r < 3; ++r) {
      for (u32 c = 0; c < 4; ++c) {
        psp_store_float(CAMERA + 3200 + 16 * r + 4 * c, r == c ? 1.0f : 0.0f);
        psp_store_float(CAMERA + 3264 + 16 * r + 4 * c, r == c ? 1.0f : 0.0f);
      }
    }
    for (u32 i = 0; i < 6; ++i) {
      for (u32 j = 0; j < 3; ++j) psp_store_float(element(i) + 4 * j, 1.0f + i + 0.25f * j);
    }
    for (u32 k = 0; k < 42; ++k) psp_store_u16(TASK_EFFECT_DRAW_KIND_PARTS + 2 * k, 30 + k);
    fake_fn(game::eboot::key_slot_index_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      EXPECT_EQ(reg(R_A1), 0x21u);
      reg(R_V0) = slot;
    });
    fake_fn(game::game_task::task_class_1_draw_colored_part::address, [this] {
      record(reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), false);
    });
    fake_fn(game::eboot::model_part_draw_tinted::address, [this] {
      record(reg(R_A0), reg(R_A1), reg(R_A2), reg(R_T1), reg(R_T0), reg(R_A3), true);
    });
    fake_fn(game::game_task::color_keys_interpolate::address, [this] {
      keys.emplace_back(reg(R_A1), reg(R_A2));
      EXPECT_EQ(reg(R_A0), OBJECT);
      const auto it = key_colours.find(reg(R_A1));
      if (it != key_colours.end() && it->second == OUTSIDE_KEYS) return;  // the word is left
      psp_store_u32(reg(R_A3), it == key_colours.end() ? KEYED : it->second);
    });
    fake_fn(game::game_task::task_class_1_face_camera_matrix::address, [this] {
      ++aims;
      aim_point = reg(R_A2);
      // turns row 0 so the aiming shows
      for (u32 c = 0; c < 3; ++c) psp_store_float(reg(R_A1) + 4 * c, c == 1 ? 1.0f : 0.0f);
    });
  }
  void record(u32 model, u32 arg, u32 m, u32 colour, u32 mode, u32 group, bool glow) {
    Draw d{model, arg, colour, mode & 0xFF, group, {}, ge().size(), glow};
    for (u32 i = 0; i < 16; ++i) d.m[i] = psp_load_float(m + 4 * i);
    draws.push_back(d);
  }
  std::vector<u32> ge() const {
    std::vector<u32> w;
    for (u32 a = LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  // Draws the effect of KIND with the node's pass through the case at CASE.
  void draw(u32 kind, u32 pass, u32 case_address) {
    psp_store_u8(OBJECT + 13, kind);
    if (kind < 42) psp_store_u32(TASK_EFFECT_DRAW_DRAW_CASES + 4 * kind, case_address);
    psp_store_u32(NODE + 16, pass);
    draws.clear();
    keys.clear();
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    reg(R_A0) = OBJECT;
    reg(R_A1) = NODE;
    run(game::game_task::task_effect_draw::address);
  }
  void set_age(u32 age) { psp_store_u16(OBJECT + 194, age); }
  static std::vector<u32> with_end(std::vector<u32> w) {
    w.push_back(ON);
    w.push_back(U0);
    w.push_back(V0);
    return w;
  }
};
