// The fixture of the task's effect-object tests: an ObjectManager, an owner actor, random draws
// answered from a list, and game_sub's piece spawners recorded with their register arguments, the
// quads they were handed and their stack words.
#pragma once

#include <array>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/game_task/task_core/call_trace_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"

struct SpawnedPiece {
  std::string spawner;
  std::array<u32, 8> args;  // a0, a1, a2, a3, t0, t1, t2, t3
  std::array<u32, 6> stack;
  std::array<f32, 4> quad(u32 address) const {
    return {psp_load_float(address), psp_load_float(address + 4), psp_load_float(address + 8),
            psp_load_float(address + 12)};
  }
  // The quads behind t1, t2, t3 (those that are addresses), read when the spawner ran.
  std::array<std::array<f32, 4>, 3> quads;
};

class EffectTest : public TaskTraceTest {
 protected:
  static constexpr u32 MANAGER = 0x08C00000;
  static constexpr u32 OBJECT = 0x08C80000;
  static constexpr u32 OWNER = 0x08D00000;
  static constexpr u32 VTABLE = 0x08D80000;
  static constexpr u32 START_HOOK = 0x08D90000;
  static constexpr u32 WORK = 0x08E00000;
  static constexpr u32 GAME_STATE = 0x08A00000;

  void SetUp() override {
    TaskTraceTest::SetUp();
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(VTABLE + 32, START_HOOK);
    fake_vec3_bits_nonzero();
    fake_fn(START_HOOK, [this] { trace.push_back("start_hook " + n(reg(R_A0))); });
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draw(randoms);
    });
    for (const u32 a : std::initializer_list<u32>{game::eboot::random_fraction::address,
                                                   game::eboot::random_signed_fraction::address}) {
      fake_fn(a, [this, a] {
        EXPECT_EQ(reg(R_A0), GAME_STATE);
        guest_regs.f[0] = static_cast<f32>(draw(a == game::eboot::random_fraction::address ? fractions : signed_fractions)) / 1000.0f;
      });
    }
  }
  static u32 draw(std::deque<u32>& from) {
    if (from.empty()) return 0;
    const u32 v = from.front();
    from.pop_front();
    return v;
  }
  // Records every call of the spawner at `address`; the quads are read from t1, t2 and t3.
  void record_spawner(u32 address, const char* name) {
    fake_fn(address, [this, name] {
      SpawnedPiece p;
      p.spawner = name;
      const int regs[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
      for (int i = 0; i < 8; ++i) p.args[i] = reg(regs[i]);
      for (u32 i = 0; i < 6; ++i) p.stack[i] = psp_load_u32(reg(R_SP) + 4 * i);
      for (u32 i = 0; i < 3; ++i) p.quads[i] = p.args[5 + i] >= 0x08000000 ? p.quad(p.args[5 + i]) : std::array<f32, 4>{};
      pieces.push_back(p);
    });
  }
  void run_object(u32 address) {
    trace.clear();
    pieces.clear();
    reg(R_A0) = OBJECT;
    run(address);
  }
  // A handler record in the overlay's data, to see when a routine installs it.
  static void handler_record(u32 record, u32 tag) { psp_store_u32(record + 8, tag); }
  static u32 handler() { return psp_load_u32(OBJECT + 84); }
  static u16 s16_at(u32 address) { return psp_load_u16(address); }

  std::deque<u32> randoms, fractions, signed_fractions;
  std::vector<SpawnedPiece> pieces;
};

// Angles as the task computes them from a 16-bit turn count.
inline f32 turns_to_radians(u32 r) { return static_cast<f32>(r) * 360.0f / 65536.0f / 360.0f * 6.2831855f; }
