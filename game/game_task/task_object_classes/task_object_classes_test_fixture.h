// The fixture of the task-object classes' tests: both modules registered, the manager and the
// actor slot list published, vec3_bits_nonzero answering as the EBOOT's does, and an event log
// of the neighbours the classes call. Game thread only.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/task_object_manager.h"
#include "kit_gen/game_sub.h"

class TaskClassTest : public TaskCoreTest {
 protected:
  static constexpr u32 MANAGER = 0x08C80000;
  static constexpr u32 SLOTS = 0x08C70000;  // the actor slot list
  static constexpr u32 STATE = 0x08C60000;  // the GameState record
  static constexpr u32 OBJECT = 0x08C00000;
  static constexpr u32 OWNER = 0x08C10000;

  std::vector<std::string> events;

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(game::eboot::vec3_bits_nonzero::address, [this] {
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
  }
  static std::string str(u32 v) { return std::to_string(v); }
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  void log(const std::string& e) { events.push_back(e); }
  // A neighbour that logs its name and the registers given (in hex).
  void logged(u32 address, const std::string& name, std::vector<int> shown = {}, u32 result = 0) {
    fake_fn(address, [this, name, shown, result] {
      std::string e = name;
      for (int r : shown) e += " " + hex(reg(r));
      log(e);
      reg(R_V0) = result;
    });
  }
  std::vector<std::string> take() {
    std::vector<std::string> e;
    e.swap(events);
    return e;
  }
};
