// The fixture of the managed-object tests: the main executable and game_sub registered, an
// ObjectManager in guest memory behind its word, the member-pointer test and the slot routines
// faked as they behave (each slot request in the one call log), and run(), a call that also
// checks ra came back; line fakes (LineLogTest) for tests that read a call sequence as lines.
#pragma once

#include "game/eboot/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"

class ManagedObjectsTest : public LineLogTest {
 protected:
  static constexpr u32 MANAGER = 0x08C00000;

  struct SlotRequest {
    u32 count, tag, table;
    bool operator==(const SlotRequest&) const = default;
  };

  void SetUp() override {
    LineLogTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    fake_fn(game::eboot::member_pointer_is_set::address, [] {
      const u32 p = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = (psp_load_u32(p) | psp_load_u32(p + 4) | psp_load_u32(p + 8)) != 0 ? 1 : 0;
    });
    slot_requests.bind(call_log, game::game_sub::managed_slots_alloc::address, [](const guest_call& c) {
      return SlotRequest{c.arg(1), c.arg(2), c.arg(3)};
    });
    fake_logged(game::game_sub::managed_slots_alloc::address, "managed_slots_alloc", [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      guest_regs.r[R_V0] = slot_result;
      if (slot_result != 0) slot_result += slot_stride;
    });
  }
  void run(u32 address) {
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored by 0x" << std::hex << address;
  }
  // A handler constant of the overlay's data: three distinguishable words, or all zero.
  static void put_handler(u32 address, u32 seed) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(address + 4 * i, seed == 0 ? 0 : seed + i);
  }
  static u32 state_word(u32 object, u32 i) { return psp_load_u32(object + MANAGED_OBJECT_STATE + 4 * i); }

  u32 slot_result = 0;
  u32 slot_stride = 0;  // added to slot_result after each run handed out
  // The slot requests logged (a1-a3 of each call), in order: a view of call_log. A test that
  // fakes the slot routine anew logs it with fake_logged to keep them.
  callee_rows<SlotRequest> slot_requests;
};
