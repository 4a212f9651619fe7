// The fixture of the class-0x17 tests: an object with its home, slot and variant records, a
// float (class 0x16) with its owner on the manager's list, and the random draws faked.
#pragma once
#include "game_records/game_sub/globals.h"

#include <deque>
#include <vector>

#include "game/eboot/call_rows_test_fixture.h"
#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

// Lays out guest memory for the state functions: an object, a float with its owner, variant
// records and weights, so a test changes just the fields it is about. Draws are served from
// `randoms` and list lookups from `list`, while `streams` collects the second argument of the
// draws. A test picks state and step with at(), passes the object in a0, runs one state function
// and reads the fields back.
class Class17Test : public ManagedObjectsTest {
 protected:
  static constexpr u32 OBJECT = 0x08D00000, FLOAT = 0x08D01000, FLOAT_OWNER = 0x08D10000, SLOT = 0x08D40000,
                       WORK_AREA = 0x08D30000, GAME_STATE = 0x08D50000, WEIGHTS = 0x08D52000;

  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CC438, GAME_STATE);
    // The handler value is the low half of the record's own address, so a copied record can be
    // recognised: 0x09CF2570 yields 0x2570.
    for (u32 r = 0x09CF2550; r <= 0x09CF2570; r += 16) put_handler(r, r & 0xFFFF);
    streams.bind(call_log, game::eboot::random16::address, 1);
    fake_logged(game::eboot::random16::address, "random16", [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      // An empty queue answers 0x4000, so a test needs to queue only the draws whose values matter
      // to it.
      reg(R_V0) = randoms.empty() ? 0x4000 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(game::game_sub::managed_objects_nth::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      const u32 i = reg(R_A1);
      reg(R_V0) = i < list.size() ? list[i] : 0;
    });
    psp_store_u32(OBJECT + 32, 0x17000004);
    psp_store_u32(OBJECT + 68, SLOT);
    put3(OBJECT + 112, 0.0f, 5.0f, 0.0f);
    psp_store_float(OBJECT + 144, 100.0f);
    psp_store_u32(OBJECT + 100, WEIGHTS);
    // A float of the local player floating ahead (+z) of the object, 20 away.
    psp_store_u32(FLOAT + 32, 0x16000077);
    psp_store_u32(FLOAT + 12, FLOAT_OWNER);
    psp_store_u8(FLOAT + 41, 2);
    // At distance 20 the float passes the close test's limit of 30, and a five-frame lunge gets
    // speed 20 / 5 = 4.
    put3(FLOAT + 16, 0.0f, 0.0f, 20.0f);
    psp_store_u16(FLOAT_OWNER + 486, 1);
    psp_store_u8(GAME_STATE + 40, 1);
    set_list({FLOAT});
    for (u32 v = 0; v < 4; ++v) {
      const u32 r = VARIANT_RECORDS + 12 * v;
      // Values differ by variant so a wrong index shows: variant 1 holds 0x101, 11, 51 and scale
      // 2.0.
      psp_store_u16(r, 0x100 + v);
      psp_store_u8(r + 2, 10 + v);
      psp_store_u8(r + 3, 3);
      psp_store_u16(r + 4, 50 + v);
      psp_store_u16(r + 6, v);
      psp_store_float(r + 8, 1.0f + v);
    }
    psp_store_u8(OBJECT + 192, 1);
  }
  void set_list(const std::vector<u32>& objects) {
    list = objects;
    // The guest count must match `list`; a zero entry still counts.
    psp_store_u32(MANAGER + 0x19034, static_cast<u32>(objects.size()));
  }
  static f32 f(u32 a) { return psp_load_float(a); }
  static void put3(u32 a, f32 x, f32 y, f32 z) {
    psp_store_float(a, x);
    psp_store_float(a + 4, y);
    psp_store_float(a + 8, z);
  }
  static void at(u32 state, u32 step) {
    psp_store_u8(OBJECT + 41, state);
    psp_store_u8(OBJECT + 42, step);
  }
  static u32 state() { return psp_load_u8(OBJECT + 41); }
  static u32 step() { return psp_load_u8(OBJECT + 42); }
  static s16 timer() { return static_cast<s16>(psp_load_u16(OBJECT + 56)); }

  std::deque<u32> randoms;
  callee_arg_list streams;  // a1 of each draw, in the one call log
  std::vector<u32> list;
};
