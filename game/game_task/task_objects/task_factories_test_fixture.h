// The shared part of the factory tests: the arguments every member is called with, a row per
// member (its arguments, area test, size, construction and initialiser), and a fixture that
// fakes the member's constructor and initialiser and runs the checks every member must pass.
#pragma once

#include <span>
#include <vector>

#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

inline constexpr u32 OWNER = 0x08A40000;
inline constexpr u32 ARGS[] = {OWNER, 0x0000A2A2, 0x000002C6, 0x7000000C, 0x7000000D, 0x7000000E, 0x7000000F};
inline constexpr int ARG_REGS[] = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
inline constexpr u32 BASE = 0;  // the construction column: the base constructor and a table

struct Member {
  const char* name;
  u32 address;
  int args;       // a1.. passed on
  bool area;      // the owner's area test
  u32 size;
  u32 construct;  // the class's constructor, or BASE
  u32 table;      // stored by the factory after the base constructor
  u32 init;
  int byte_arg = -1;  // the argument passed on as its low byte (0 = a1)
  int floats = 0;     // f12 (and f13) passed on
  bool returns = false;  // v0 = the object
};

class TaskFactoriesTest : public TaskObjectsTest {
 protected:
  static constexpr f32 F12 = 1.25f, F13 = -2.5f;
  f32 init_floats[2] = {};
  static constexpr u32 CLASS_TABLE = 0x089BD000;  // what the fake constructors store
  u32 area_answer = 1;
  bool constructor_fails = false;
  u32 inits = 0, constructs = 0;
  u32 init_regs[8] = {};
  u32 init_table = 0;

  void SetUp() override {
    TaskObjectsTest::SetUp();
    fake_heap();
    fake_fn(game::eboot::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = area_answer;
    });
  }
  void fake_member(const Member& m) {
    inits = constructs = 0;
    if (m.construct != BASE) {
      fake_fn(m.construct, [this] {
        ++constructs;
        for (u32 i = 0; i < 224; ++i) {
          if (psp_load_u8(reg(R_A0) + i) != 0) {
            ADD_FAILURE() << "byte +" << i << " not cleared";
            break;
          }
        }
        psp_store_u32(reg(R_A0), CLASS_TABLE);
        reg(R_V0) = constructor_fails ? 0 : reg(R_A0);
      });
    }
    fake_fn(m.init, [this] {
      ++inits;
      init_regs[0] = reg(R_A0);
      for (int i = 0; i < 7; ++i) init_regs[i + 1] = reg(ARG_REGS[i]);
      init_table = psp_load_u32(reg(R_A0));
      init_floats[0] = guest_regs.f[12];
      init_floats[1] = guest_regs.f[13];
    });
  }
  void spawn(const Member& m) {
    reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
    for (int i = 0; i < 7; ++i) reg(ARG_REGS[i]) = ARGS[i];
    guest_regs.f[12] = F12;
    guest_regs.f[13] = F13;
    run(m.address);
  }

  // Each member: its block from the heap, constructed, and handed with its arguments to its
  // initialiser.
  void check_every_member_makes(const Member* members, size_t n) {
    for (const Member& m : std::span(members, n)) {
      SCOPED_TRACE(m.name);
      fake_member(m);
      call_log.clear();
      const u32 block = heap_next;
      reg(R_V0) = 0x1234;
      spawn(m);
      ASSERT_EQ(allocations(), std::vector<u32>{m.size});
      ASSERT_EQ(inits, 1u);
      EXPECT_EQ(init_regs[0], block);
      for (int i = 0; i < m.args; ++i) {
        const u32 expected = i == m.byte_arg ? ARGS[i] & 0xFF : ARGS[i];
        EXPECT_EQ(init_regs[i + 1], expected) << "argument " << i + 1;
      }
      if (m.floats > 0) {
        EXPECT_EQ(init_floats[0], F12);
      }
      if (m.floats > 1) {
        EXPECT_EQ(init_floats[1], F13);
      }
      if (m.returns) {
        EXPECT_EQ(reg(R_V0), block);
      }
      if (m.construct == BASE) {
        EXPECT_EQ(init_table, m.table);
        EXPECT_EQ(psp_load_u8(block + TASK_OBJECT_HIT_TARGET_KIND), 3u);  // the base constructor ran
        EXPECT_EQ(psp_load_u8(block + TASK_OBJECT_HIT_TARGET_INDEX), 255u);
        EXPECT_EQ(psp_load_u8(block + m.size - 1), 0u);
      } else {
        EXPECT_EQ(constructs, 1u);
        EXPECT_EQ(init_table, CLASS_TABLE);
      }
    }
  }
  // Members with the owner's area test make nothing for an owner outside the current area.
  void check_area_test(const Member* members, size_t n) {
    for (const u32 answer : {0u, 2u, 0x100u}) {
      area_answer = answer;
      for (const Member& m : std::span(members, n)) {
        if (!m.area) continue;
        SCOPED_TRACE(m.name);
        fake_member(m);
        call_log.clear();
        reg(R_V0) = 0x1234;
        spawn(m);
        EXPECT_TRUE(allocations().empty());
        EXPECT_EQ(inits, 0u);
        if (m.returns) {
          EXPECT_EQ(reg(R_V0), 0u);
        }
      }
    }
    area_answer = 0x301;  // only the low byte counts
    for (const Member& m : std::span(members, n)) {
      SCOPED_TRACE(m.name);
      fake_member(m);
      spawn(m);
      EXPECT_EQ(inits, 1u);
    }
    area_answer = 1;
  }
  // With the heap full, no member constructs or initialises anything.
  void check_full_heap(const Member* members, size_t n) {
    heap_limit = heap_next + 100;
    for (const Member& m : std::span(members, n)) {
      SCOPED_TRACE(m.name);
      fake_member(m);
      reg(R_V0) = 0x1234;
      spawn(m);
      EXPECT_EQ(constructs, 0u);
      EXPECT_EQ(inits, 0u);
      if (m.returns) {
        EXPECT_EQ(reg(R_V0), 0u);
      }
    }
    EXPECT_TRUE(events().empty());
  }
  // A constructor that answers 0 skips the initialiser.
  void check_constructor_zero(const Member* members, size_t n) {
    constructor_fails = true;
    for (const Member& m : std::span(members, n)) {
      if (m.construct == BASE) continue;
      SCOPED_TRACE(m.name);
      fake_member(m);
      spawn(m);
      EXPECT_EQ(constructs, 1u);
      EXPECT_EQ(inits, 0u);
    }
    constructor_fails = false;
  }
};
