// The fixture of the task-object tests: the task core's (both modules registered, run()), the
// manager published at its static address, vec3_bits_nonzero answering as the EBOOT's does, and
// helpers that build fake task objects (a virtual table whose destructor, update, draw and
// notification are fakes that log their calls in call_log), link them as the class initialisers
// do, and stand in for the manager's heap (a bump allocator over the arena with an optional limit;
// allocations and frees are logged there too).
#pragma once

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

class TaskObjectsTest : public TaskCoreTest {
 public:
  static constexpr u32 GAME_STATE = 0x08A80000;
  // The fake class: its table, and the fakes its slots name.
  static constexpr u32 FAKE_TABLE = 0x08B00000;
  static constexpr u32 FAKE_DESTRUCT = 0x08B10000;
  static constexpr u32 FAKE_UPDATE = 0x08B10100;
  static constexpr u32 FAKE_DRAW = 0x08B10200;
  static constexpr u32 FAKE_NOTIFY = 0x08B10300;

 protected:

  // A call of the fake class's methods or of heap_free, as the tests compare them: the callee,
  // the object it was handed (a0; a1, the block, for heap_free) and the argument it takes
  // (destruct's flags and draw's flag in a1; update and notify take none: 0).
  struct Event {
    u32 what;  // FAKE_DESTRUCT, FAKE_UPDATE, FAKE_DRAW, FAKE_NOTIFY or eboot::heap_free
    u32 object;
    u32 arg;
    bool operator==(const Event&) const = default;
  };
  // Those calls in call_log, in order (allocations and other logged calls left out).
  std::vector<Event> events() const {
    std::vector<Event> out;
    for (const guest_call& c : call_log) {
      if (c.fn == FAKE_DESTRUCT || c.fn == FAKE_DRAW) out.push_back({c.fn, c.arg(0), c.arg(1)});
      if (c.fn == FAKE_UPDATE || c.fn == FAKE_NOTIFY) out.push_back({c.fn, c.arg(0), 0});
      if (c.fn == game::eboot::heap_free::address) out.push_back({c.fn, c.arg(1), 0});
    }
    return out;
  }
  // The sizes heap_alloc was asked for (its a1) since the last clear of call_log, in order.
  std::vector<u32> allocations() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.fn == game::eboot::heap_alloc::address) out.push_back(c.arg(1));
    }
    return out;
  }
  u32 heap_next = TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_ARENA;
  u32 heap_limit = TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_ARENA_SIZE;

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_OBJECT_MANAGER_INSTANCE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_fn(game::eboot::vec3_bits_nonzero::address, [this] {
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    psp_store_u32(FAKE_TABLE + TASK_OBJECT_VIRTUAL_DESTRUCT, FAKE_DESTRUCT);
    psp_store_u32(FAKE_TABLE + TASK_OBJECT_VIRTUAL_UPDATE, FAKE_UPDATE);
    psp_store_u32(FAKE_TABLE + TASK_OBJECT_VIRTUAL_DRAW, FAKE_DRAW);
    psp_store_u32(FAKE_TABLE + TASK_OBJECT_VIRTUAL_NOTIFY, FAKE_NOTIFY);
    fake_logged(FAKE_DESTRUCT, "destruct");
    fake_logged(FAKE_UPDATE, "update", [this] {
      if (on_update) on_update(reg(R_A0));
    });
    fake_logged(FAKE_DRAW, "draw");
    fake_logged(FAKE_NOTIFY, "notify");
  }

  std::function<void(u32)> on_update;

  // A live object of the fake class at an address of the arena: a state that is set.
  u32 object_at(u32 offset) {
    const u32 object = TASK_OBJECT_MANAGER_INSTANCE + offset;
    psp_store_u32(object + TASK_OBJECT_VTABLE, FAKE_TABLE);
    psp_store_u32(object + TASK_OBJECT_STATE + 8, 0x09B00000);
    return object;
  }
  // Links as the initialisers do: at the head.
  void link(u32 object) {
    const u32 head = psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_HEAD);
    if (head != 0) {
      psp_store_u32(object + TASK_OBJECT_NEXT, head);
      psp_store_u32(object + TASK_OBJECT_PREV, 0);
      psp_store_u32(head + TASK_OBJECT_PREV, object);
    }
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_HEAD, object);
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_TAIL, object);
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_COUNT, psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_COUNT) + 1);
  }
  // Objects in list order, from the head.
  std::vector<u32> listed() {
    std::vector<u32> out;
    for (u32 o = psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_HEAD); o != 0 && out.size() < 200;
         o = psp_load_u32(o + TASK_OBJECT_NEXT)) {
      out.push_back(o);
    }
    return out;
  }
  u32 count() { return psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_COUNT); }

  void fake_heap() {
    fake_logged(game::eboot::heap_alloc::address, "heap_alloc", [this] {
      EXPECT_EQ(reg(R_A0), TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_HEAP);
      EXPECT_EQ(reg(R_A2), TASK_OBJECT_ALIGNMENT);
      const u32 size = (reg(R_A1) + 15) & ~15u;
      if (heap_next + size > heap_limit) {
        reg(R_V0) = 0;
        return;
      }
      // Dirty memory, so that a missing clear shows.
      for (u32 i = 0; i < size; i += 4) psp_store_u32(heap_next + i, 0xA5A5A5A5);
      reg(R_V0) = heap_next;
      heap_next += size;
      guest_regs.f[12] = guest_regs.f[13] = 99.0f;  // caller-saved: a value kept there is lost
    });
    fake_logged(game::eboot::heap_free::address, "heap_free", [this] {
      EXPECT_EQ(reg(R_A0), TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_HEAP);
    });
    fake_fn(game::eboot::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
  }
};
