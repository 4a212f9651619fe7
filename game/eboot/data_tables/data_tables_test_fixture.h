// The data-table tests' fixture: the main executable's module registered, every neighbour a
// fake, and small helpers for the calls.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/data_tables/data_tables.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace data_tables_test {

namespace eb = game::eboot;

constexpr u32 GS = 0x08A00000;  // a GameState

// One call by its a0-a3; Calls: one callee's calls in call_log.
using Args = call_args;
using Calls = callee_calls;

class DataTablesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The message texts' getter copies table entries through the run-time library's memcpy.
    fake_logged(eb::memcpy::address, "memcpy", [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    copies.bind(call_log, eb::memcpy::address, false, 3);
  }
  // Message table id at block offset `offset`; entry i holds offsets[i], stored byte by byte.
  static u32 text_table(u32 id, u32 offset, std::initializer_list<u32> offsets) {
    psp_store_u32(GAME_DATA_TABLE_OFFSETS + 4 * id, offset);
    u32 at = GAME_DATA_TABLES + offset;
    for (const u32 o : offsets) {
      for (u32 b = 0; b < 4; ++b) psp_store_u8(at + b, (o >> (8 * b)) & 0xFF);
      at += 4;
    }
    return GAME_DATA_TABLES + offset;
  }
  // Runs routine with a0..a3 and returns v0.
  // Stale words below the caller's stack, so a frame slot read before it is written shows.
  static void dirty_stack() {
    for (u32 at = STACK_TOP - 0x400; at < STACK_TOP; at += 4) psp_store_u32(at, 0xA5A5A5A5);
  }
  u32 run(u32 routine, u32 a0 = 0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    dirty_stack();
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    reg(R_V0) = 0xDEADBEEF;  // a result left unset shows
    call(routine);
    return reg(R_V0);
  }
  // A fake that logs its calls into call_log (`into` reads them back) and answers
  // v0 = answer(a0..a3).
  void record(u32 address, Calls& into, std::function<u32(const Args&)> answer = nullptr) {
    fake_logged(address, "", [this, answer] {
      if (answer) reg(R_V0) = answer(Args{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    into.bind(call_log, address);
  }
  // Fills a case table of n words with the entries of a dispatcher.
  Calls copies;  // memcpy's a0..a2
  static void case_table(u32 at, std::initializer_list<u32> cases) {
    for (const u32 c : cases) {
      psp_store_u32(at, c);
      at += 4;
    }
  }
};

}  // namespace data_tables_test
