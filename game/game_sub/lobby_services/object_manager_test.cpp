// The ObjectManager's construction, destruction and reset (the walk from the tail, the virtual
// destructors, the slots, heap and counters), and its elements' constructors and destructors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/managed_block.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Checks the manager's construct, destruct and reset by running each on guest memory at a fixed
// address and comparing what it leaves there. The fixture logs the array and heap calls as text
// lines, so one list comparison covers their offsets, sizes, counts and order, while constructor
// and destructor addresses are gathered separately. The tests first write nonzero values to the
// fields they watch, so a cleared field can be told from an untouched one. The last test runs the
// element constructors and destructors directly on one block and one slot.
constexpr u32 MANAGER = 0x09CFBC40;
constexpr u32 OBJECTS_VTABLE = 0x08E70000, OBJECT_DESTRUCTOR = 0x08E80000;

// Shared by the three tests: the handlers record the arguments of the runtime calls, with array
// addresses logged as offsets from MANAGER so the expected lines don't depend on where the manager
// sits.
class ObjectManagerTest : public CallLinesOf<RosterTest> {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    // For array_construct the element size is argument 3 and the count argument 4, which gives
    // lines such as "construct +102560 320x3". The two function addresses, in a1 and a2, go to
    // ctors instead.
    logged_line(eb::array_construct::address, "construct +", [](const guest_call& c) {
      return c.name + std::to_string(c.arg(0) - MANAGER) + " " + std::to_string(c.arg(3)) + "x" +
                    std::to_string(c.arg(4));
    }, [this] {
      ctors.push_back({reg(R_A1), reg(R_A2)});
    });
    // array_destroy takes no constructor, so each argument after the destructor sits one place
    // earlier than in array_construct: size is argument 2 and count argument 3.
    logged_line(eb::array_destroy::address, "destroy +", [](const guest_call& c) {
      return c.name + std::to_string(c.arg(0) - MANAGER) + " " + std::to_string(c.arg(2)) + "x" +
                    std::to_string(c.arg(3));
    }, [this] {
      ctors.push_back({reg(R_A1)});
    });
    // Runs for both construct and reset, which must pass the same range. The arena starts at +4
    // and is 0x19000 = 102400 bytes long, so it ends at +102404, below the first block array at
    // +102560.
    logged_line(eb::heap_init::address, "heap", {}, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER + OBJECT_MANAGER_HEAP);
      EXPECT_EQ(reg(R_A1), MANAGER + 4);
      EXPECT_EQ(reg(R_A2), 0x19000u);
    });
  }
  // One entry per array call, in call order: constructor and destructor for a construct, the
  // destructor alone for a destroy. Clear it between passes, or entries from an earlier pass stay
  // in front.
  std::vector<std::vector<u32>> ctors;
};

TEST_F(ObjectManagerTest, ConstructAndDestructInReverseOrder) {
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 9);
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 9);
  psp_store_u32(MANAGER + OBJECT_MANAGER_SET_STATES, 0xFFFFFFFF);
  // The constructor doesn't write the serial, so this 5 must survive; reset is what sets it to 0.
  psp_store_u32(MANAGER + OBJECT_MANAGER_SERIAL, 5);
  reg(R_A0) = MANAGER;
  call(gs::object_manager_construct::address);
  EXPECT_EQ(reg(R_V0), MANAGER);
  EXPECT_EQ(psp_load_u32(OBJECT_MANAGER_PTR), MANAGER);
  // The slot tables touch: 105408 + 82 * 48 = 109344, where the 256-slot table begins.
  EXPECT_EQ(lines(), (std::vector<std::string>{"construct +102560 320x3", "construct +103712 320x4", "construct +105408 48x82",
                                           "construct +109344 48x256", "heap"}));
  const std::vector<u32> block = {gs::managed_block_construct::address, gs::managed_block_destruct::address};
  const std::vector<u32> slot = {gs::managed_slot_construct::address, gs::managed_slot_destruct::address};
  EXPECT_EQ(ctors, (std::vector<std::vector<u32>>{block, block, slot, slot}));
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_SET_STATES), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_SERIAL), 5u);

  std::vector<u32> freed;
  fake_fn(eb::operator_delete::address, [&] { freed.push_back(reg(R_A0)); });
  // Only the low half of the flag counts, read signed: 0xFFFFFFFF gives -1 and 0x10000 gives 0, so
  // neither frees, while 1 does.
  for (const auto& [flag, frees] : std::vector<std::pair<u32, bool>>{{0xFFFFFFFF, false}, {1, true}, {0x10000, false}}) {
    clear_log();
    ctors.clear();
    freed.clear();
    // Each pass clears the live pointer, so it is set again here to make the next clearing
    // visible.
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    reg(R_A0) = MANAGER;
    reg(R_A1) = flag;
    call(gs::object_manager_destruct::address);
    EXPECT_EQ(reg(R_V0), MANAGER);
    EXPECT_EQ(lines(), (std::vector<std::string>{"destroy +109344 48x256", "destroy +105408 48x82", "destroy +103712 320x4",
                                             "destroy +102560 320x3"}));
    EXPECT_EQ(ctors, (std::vector<std::vector<u32>>{{slot[1]}, {slot[1]}, {block[1]}, {block[1]}}));
    EXPECT_EQ(psp_load_u32(OBJECT_MANAGER_PTR), 0u);
    EXPECT_EQ(freed, frees ? std::vector<u32>{MANAGER} : std::vector<u32>{});
  }
  // A null manager skips everything, even with the freeing flag set: no array is destroyed and the
  // live pointer keeps its value.
  clear_log();
  psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(gs::object_manager_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(psp_load_u32(OBJECT_MANAGER_PTR), MANAGER);
}

TEST_F(ObjectManagerTest, ResetDestroysFromTheTailAndStartsOver) {
  // Three listed objects A <- B <- C (C the tail) and one that is in no list.
  const u32 A = 0x08C10000, B = 0x08C20000, C = 0x08C30000;
  const auto link = [](u32 o, u32 prev, u32 next) {
    psp_store_u32(o + MANAGED_OBJECT_VTABLE, OBJECTS_VTABLE);
    psp_store_u32(o + MANAGED_OBJECT_PREV, prev);
    psp_store_u32(o + MANAGED_OBJECT_NEXT, next);
  };
  link(A, 0, B);
  link(B, A, C);
  link(C, B, 0);
  psp_store_u32(OBJECTS_VTABLE + MANAGED_OBJECT_VIRTUAL_DESTRUCT, OBJECT_DESTRUCTOR);
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, C);
  // Deliberately not the real length of 3: the steps down to 6, 5 and 4 show one decrement per
  // object, and the 4 left over shows that reset then stores 0 outright.
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 7);
  std::vector<std::vector<u32>> destroyed;
  // Captures the tail and count as the destructor sees them, which proves that the object is
  // unlinked before it is destroyed.
  fake_fn(OBJECT_DESTRUCTOR, [&] {
    destroyed.push_back({reg(R_A0), reg(R_A1), psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT)});
  });
  std::vector<u32> heap_freed, slots_reset;
  fake_fn(eb::heap_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER + OBJECT_MANAGER_HEAP);
    heap_freed.push_back(reg(R_A1));
  });
  logged_line(eb::memset::address, "clear +", [](const guest_call& c) {
    return c.name + std::to_string(c.arg(0) - MANAGER) + " " + std::to_string(c.arg(2));
  }, [&] {
    EXPECT_EQ(reg(R_A1), 0u);
  });
  fake_fn(gs::managed_slot_reset::address, [&] { slots_reset.push_back(reg(R_A0)); });
  psp_store_u32(MANAGER + OBJECT_MANAGER_SERIAL, 44);
  psp_store_u32(MANAGER + OBJECT_MANAGER_SET_STATES, 0x01010101);
  psp_store_u8(MANAGER + OBJECT_MANAGER_STATE_A, 1);
  psp_store_u8(MANAGER + OBJECT_MANAGER_STATE_B, 1);
  psp_store_u8(MANAGER + 2, 0x5A);
  reg(R_A0) = MANAGER;
  call(gs::object_manager_reset::address);
  // Taking C out makes B the tail and clears B's next link, so B is then unlinked the same way. A
  // has neither link left and matches the tail, so the tail becomes 0.
  EXPECT_EQ(destroyed, (std::vector<std::vector<u32>>{{C, 1, B, 6}, {B, 1, A, 5}, {A, 1, 0, 4}}));
  EXPECT_EQ(heap_freed, (std::vector<u32>{C, B, A}));
  EXPECT_EQ(psp_load_u32(B + MANAGED_OBJECT_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 0u);
  // The owner bytes are two adjoining runs, one byte per slot: 105056 + 82 = 105138.
  EXPECT_EQ(lines(), (std::vector<std::string>{"clear +105056 82", "clear +105138 256", "heap"}));
  // One loop covers both tables, 82 + 256 = 338. From index 82 on, 82 is subtracted, so index 337
  // is slot 255 of the second table.
  ASSERT_EQ(slots_reset.size(), 338u);
  EXPECT_EQ(slots_reset[0], MANAGER + OBJECT_MANAGER_SLOTS_A);
  EXPECT_EQ(slots_reset[81], MANAGER + OBJECT_MANAGER_SLOTS_A + 81 * 48);
  EXPECT_EQ(slots_reset[82], MANAGER + OBJECT_MANAGER_SLOTS_B);
  EXPECT_EQ(slots_reset[337], MANAGER + OBJECT_MANAGER_SLOTS_B + 255 * 48);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_SERIAL), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_SET_STATES), 0u);
  EXPECT_EQ(psp_load_u8(MANAGER + OBJECT_MANAGER_STATE_A), 0u);
  EXPECT_EQ(psp_load_u8(MANAGER + OBJECT_MANAGER_STATE_B), 0u);
  // Reset leaves this manager byte alone; it was set to 0x5A beforehand to show that.
  EXPECT_EQ(psp_load_u8(MANAGER + 2), 0x5Au);

  // A lone object that is not the tail is destroyed without touching the count.
  const u32 D = 0x08C40000;
  link(D, 0, 0);
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, D);
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 1);
  destroyed.clear();
  reg(R_A0) = MANAGER;
  call(gs::object_manager_reset::address);
  // D is stored as the tail and has no links, so its unlink clears the tail and lowers the count
  // from 1 to 0 before the destructor runs.
  EXPECT_EQ(destroyed, (std::vector<std::vector<u32>>{{D, 1, 0, 0}}));

  // A tail with a next-link (an object past it, which the walk never reaches): the previous
  // object takes over that next-link and the object past it the previous-link, which the
  // previous object's own unlink then clears; the tail word stays as it was.
  const u32 P = 0x08C50000, T = 0x08C60000, X = 0x08C70000;
  link(P, 0, T);
  link(T, P, X);
  // The previous link starts as an unrelated address, so the later 0 can only come from the
  // unlinking.
  link(X, 0x08C80000, 0);
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, T);
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 2);
  destroyed.clear();
  reg(R_A0) = MANAGER;
  call(gs::object_manager_reset::address);
  // Both entries still show T as the tail, because the tail word moves only when the removed
  // object has no next link. The count still falls for each, from 2 to 1 to 0.
  EXPECT_EQ(destroyed, (std::vector<std::vector<u32>>{{T, 1, T, 1}, {P, 1, T, 0}}));
  EXPECT_EQ(psp_load_u32(P + MANAGED_OBJECT_NEXT), X);
  EXPECT_EQ(psp_load_u32(X + MANAGED_OBJECT_PREV), 0u);
  // Unlinking rewrites the neighbours' links, not those of the removed object, so T still points
  // back to P.
  EXPECT_EQ(psp_load_u32(T + MANAGED_OBJECT_PREV), P);
}

TEST_F(ObjectManagerTest, ElementsConstructAndDestruct) {
  constexpr u32 BLOCK = 0x08C50000, SLOT = 0x08C60000;
  for (u32 o = 0; o < 320; ++o) psp_store_u8(BLOCK + o, 0x77);
  reg(R_A0) = BLOCK;
  call(gs::managed_block_construct::address);
  EXPECT_EQ(reg(R_V0), BLOCK);
  EXPECT_EQ(psp_load_u32(BLOCK), MANAGED_BLOCK_CLASS_VTABLE);
  // Starts at 4 because the first word holds the table. The constructor clears 16 + 4 + 4 + 8 + 8
  // = 40 bytes, matching the three ranges of 20, 4 and 16; the rest keeps the 0x77 fill.
  for (u32 o = 4; o < 320; ++o) {
    const bool cleared = (o >= 272 && o < 292) || (o >= 296 && o < 300) || o >= 304;
    ASSERT_EQ(psp_load_u8(BLOCK + o), cleared ? 0u : 0x77u) << o;
  }
  std::vector<u32> freed;
  fake_fn(eb::operator_delete::address, [&] { freed.push_back(reg(R_A0)); });
  psp_store_u32(BLOCK, 0);
  reg(R_A0) = BLOCK;
  reg(R_A1) = 1;
  call(gs::managed_block_destruct::address);
  EXPECT_EQ(psp_load_u32(BLOCK), MANAGED_BLOCK_CLASS_VTABLE);
  EXPECT_EQ(freed, std::vector<u32>{BLOCK});
  reg(R_A0) = BLOCK;
  // 0xFFFF reads as -1, so the block isn't freed and the list stays at one entry.
  reg(R_A1) = 0xFFFF;
  call(gs::managed_block_destruct::address);
  EXPECT_EQ(freed.size(), 1u);
  reg(R_A0) = 0;
  call(gs::managed_block_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);

  for (u32 o = 0; o < 48; ++o) psp_store_u8(SLOT + o, 0x66);
  reg(R_A0) = SLOT;
  call(gs::managed_slot_construct::address);
  EXPECT_EQ(reg(R_V0), SLOT);
  EXPECT_EQ(psp_load_u32(SLOT), MANAGED_SLOT_CLASS_VTABLE);
  EXPECT_EQ(psp_load_u32(SLOT + 36), 0u);
  EXPECT_EQ(psp_load_u32(SLOT + 4), 0x66666666u);
  reg(R_A0) = SLOT;
  // The slot destructor ignores the flag, so even 1 frees nothing and the count of frees stays at
  // the block's one.
  reg(R_A1) = 1;
  call(gs::managed_slot_destruct::address);
  // The slot's own table is stored first and the base's over it, so only the base's remains.
  EXPECT_EQ(psp_load_u32(SLOT), AREA_RECORD_NODE_VTABLE);
  EXPECT_EQ(freed.size(), 1u);
  psp_store_u32(SLOT, 0);
  reg(R_A0) = SLOT;
  call(gs::managed_slot_base_destruct::address);
  EXPECT_EQ(psp_load_u32(SLOT), AREA_RECORD_NODE_VTABLE);
  for (const u32 address : {u32{gs::managed_slot_destruct::address}, u32{gs::managed_slot_base_destruct::address}}) {
    reg(R_A0) = 0;
    call(address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

}  // namespace
