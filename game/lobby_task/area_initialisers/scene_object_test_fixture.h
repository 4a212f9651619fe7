// The fixture of the lobby scene-object tests: the managed-object fixture with the lobby task's
// module registered, an object filled with a recognisable pattern, a camera, a GE list, scripted
// random draws, and fakes of the factory, the base routines and the render queue: logging fakes, so
// what they were given is read from the one call log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "kit_gen/lobby_task.h"
#include "game_records/eboot/camera.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/lobby_task/globals.h"

class SceneObjectTest : public ManagedObjectsTest {
 protected:
  static constexpr u32 OBJECT = 0x08D00000;
  static constexpr u32 NODE = 0x08D01000;
  static constexpr u32 WORK_AREA = 0x08D20000;
  static constexpr u32 CAMERA = 0x08D30000;
  static constexpr u32 RENDER_SYSTEM = 0x08D40000;
  static constexpr u32 GE_LIST = 0x08D50000;
  static constexpr u32 LOBBY_SERVICE = 0x08D60000;
  static constexpr u32 GAME_STATE = 0x08D70000;
  static constexpr u32 HOOK = 0x08D80000;  // the classes' start hook (virtual +32)

  struct Queued {
    u32 pass, node, point, clamp;
    bool operator==(const Queued&) const = default;
  };

  void SetUp() override {
    ManagedObjectsTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    for (u32 a = OBJECT; a < OBJECT + 0x100; a += 4) psp_store_u32(a, 0x77770000 + a - OBJECT);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER_SYSTEM);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, LOBBY_SERVICE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty()) << "an unexpected random draw";
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
    fake_logged(game::eboot::draw_list_insert::address, "draw_list_insert", [this] {
      EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
      reg(R_V0) = 1;
    });
    fake_fn(game::game_sub::object_get_word108::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_SERVICE);
      ++mode_reads;
      reg(R_V0) = scene_mode;
    });
    fake_logged(game::game_sub::managed_slot_set_owner::address, "managed_slot_set_owner");
    fake_logged(HOOK, "start hook");
  }
  void TearDown() override {
    EXPECT_TRUE(rolls.empty()) << rolls.size() << " random draws not taken";
    ManagedObjectsTest::TearDown();
  }

  // The class's virtual table at VTABLE with the start hook at +32, installed in the object.
  static void install_vtable(u32 vtable) {
    psp_store_u32(vtable + MANAGED_OBJECT_VT_START_HOOK, HOOK);
    psp_store_u32(OBJECT + MANAGED_OBJECT_VTABLE, vtable);
  }
  // The factory at ADDRESS hands out RESULT (0: the heap is full) to the manager; the object's
  // managed_object_init is logged.
  void fake_factory(u32 address, u32 result) {
    fake_fn(address, [this, result] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      ++made;
      reg(R_V0) = result;
    });
    fake_logged(game::game_sub::managed_object_init::address, "managed_object_init");
  }
  // The camera's depth row gives a point (x, y, z) the view z -z (its distance z), the two turn matrices
  // are the identity.
  static void plain_camera() {
    for (u32 i = 0; i < 16; ++i) {
      psp_store_float(CAMERA + CAMERA_TO_WORLD + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
      psp_store_float(CAMERA + CAMERA_YAW_MATRIX + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
      psp_store_float(CAMERA + CAMERA_LOOK_AT + 4 * i, 0.0f);
    }
    psp_store_float(CAMERA + CAMERA_LOOK_AT + 40, -1.0f);
  }
  static std::vector<u32> ge() {
    std::vector<u32> w;
    for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  static f32 fl(u32 offset) { return psp_load_float(OBJECT + offset); }
  static void set(u32 offset, f32 v) { psp_store_float(OBJECT + offset, v); }
  static u32 byte(u32 offset) { return psp_load_u8(OBJECT + offset); }
  static u32 half(u32 offset) { return psp_load_u16(OBJECT + offset); }
  static u32 word(u32 offset) { return psp_load_u32(OBJECT + offset); }
  static bool handler_is(u32 record) {
    for (u32 i = 0; i < 12; i += 4)
      if (psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + i) != psp_load_u32(record + i)) return false;
    return true;
  }

  // What the render queue, the base init, the start hook and the owner setter were handed, in call
  // order, since SetUp or their forget_*().
  std::vector<Queued> queued() const {
    std::vector<Queued> out;
    for (const guest_call& c : calls_of(game::eboot::draw_list_insert::address))
      out.push_back({c.arg(1), c.arg(2), c.arg(3), c.arg(4)});
    return out;
  }
  std::vector<u32> inits() const { return a0s_of(game::game_sub::managed_object_init::address); }
  std::vector<u32> hooks() const { return a0s_of(HOOK); }
  std::vector<std::pair<u32, u32>> owners() const {
    std::vector<std::pair<u32, u32>> out;
    for (const guest_call& c : calls_of(game::game_sub::managed_slot_set_owner::address))
      out.emplace_back(c.arg(0), c.arg(1));
    return out;
  }
  void forget_queued() { forget(game::eboot::draw_list_insert::address); }
  void forget_inits() { forget(game::game_sub::managed_object_init::address); }
  void forget_hooks() { forget(HOOK); }
  void forget_owners() { forget(game::game_sub::managed_slot_set_owner::address); }

  std::deque<u32> rolls;
  u32 scene_mode = 2;
  u32 mode_reads = 0;
  u32 made = 0;

 private:
  std::vector<guest_call> calls_of(u32 fn) const {
    std::vector<guest_call> out;
    for (const guest_call& c : call_log)
      if (!c.firmware && c.fn == fn) out.push_back(c);
    return out;
  }
  std::vector<u32> a0s_of(u32 fn) const {
    std::vector<u32> out;
    for (const guest_call& c : calls_of(fn)) out.push_back(c.arg(0));
    return out;
  }
  // Drops the calls of one callee from the log, the others' left as they are.
  void forget(u32 fn) {
    std::erase_if(call_log, [fn](const guest_call& c) { return !c.firmware && c.fn == fn; });
  }
};
