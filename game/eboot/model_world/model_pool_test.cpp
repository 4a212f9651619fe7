// The model pool: reset and list walks, the regions, the slot descriptors, the per-slot load
// state machine and its wrappers, and the exchange and move of slot groups.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/pool_region.h"
#include "game_records/eboot/scene_object.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Exercises the model pool functions on guest memory, with each function called by address and its
// results read back from registers and pool fields. The fixture places the pool, its objects and
// the file system at fixed guest addresses, and fakes stand in for the callees and log their
// arguments. The region takes are not faked, so slot tests also see the regions' counters move. A
// slot passes through its states over repeated request calls, and many checks therefore depend on
// the calls before them in the same test.
constexpr u32 POOL = 0x08B00000;
// Spacing of 0x1000 leaves room for the link and flag fields of each object, so writing one object
// cannot touch the next.
constexpr u32 OBJECTS = 0x08C00000;  // objects 0x1000 apart
constexpr u32 VTABLE = 0x08C80000;
constexpr u32 DESTROY_FN = 0x08C90000;
constexpr u32 OPERATION_FN = 0x08C90100;
constexpr u32 FILES = 0x08CA0000;
constexpr u32 FILES_VTABLE = 0x08CA1000;
constexpr u32 SIZE_FN = 0x08CB0000, READ_FN = 0x08CB0100, BUSY_FN = 0x08CB0200;
constexpr u32 REGISTRY = 0x08CC0000;
constexpr u32 TEXTURES = 0x08CD0000;
constexpr u32 RENDER = 0x08CE0000;
constexpr u32 TABLE = 0x08CF0000;  // a descriptor table

using Call = call_args;
using Calls = callee_calls;

// Holds the guest layout and the accessors the tests share. Slot fields live in parallel arrays
// indexed by slot with strides of 1, 2, 4 or 8 bytes, so each accessor must use the stride of its
// own field.
class ModelPoolTest : public GuestTest {
 protected:
  // Builds the pointer chain a virtual call follows: global word, file system object, vtable,
  // function. The vtable offsets 24, 52 and 56 lead to the size, read and busy fakes, which a test
  // must install before a request reaches them.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    psp_store_u32(FILES, FILES_VTABLE);
    psp_store_u32(FILES_VTABLE + 24, SIZE_FN);
    psp_store_u32(FILES_VTABLE + 52, READ_FN);
    psp_store_u32(FILES_VTABLE + 56, BUSY_FN);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(TEXTURE_SLOT_TABLE_PTR, TEXTURES);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    // File id 0 is an ordinary value to the pool, so a slot without a file has to be marked with
    // 0xFFFF.
    for (u32 s = 0; s < MODEL_MEMORY_SLOTS; ++s) psp_store_u16(POOL + MODEL_MEMORY_SLOT_FILE + 2 * s, 0xFFFF);
  }
  // A fake that logs its calls into call_log and answers v0; `calls` reads them back.
  void record_into(u32 address, Calls& calls, u32 v0 = 0) {
    // The answer is captured by value and stays fixed for the life of the fake. A test that needs
    // it to change between calls installs its own lambda over a local variable instead.
    fake_logged(address, "", [this, v0] { reg(R_V0) = v0; });
    calls.bind(call_log, address);
  }
  // Passes the pool as the first argument and writes zero to any of a1 to a3 the caller omits.
  // Other registers are left as they were, which the loader wake test relies on to plant a value
  // in t2.
  u32 run(u32 function, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    reg(R_A0) = POOL;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(function);
    return reg(R_V0);
  }
  static u32 object(u32 n) { return OBJECTS + 0x1000 * n; }
  // List i holds the objects `members` in order.
  void set_list(u32 i, std::vector<u32> members) {
    // An empty list needs zero in both its first and last words, since the walks start from the
    // first and a reset clears the two together.
    psp_store_u32(POOL + MODEL_MEMORY_LIST_FIRST + 4 * i, members.empty() ? 0 : object(members[0]));
    psp_store_u32(POOL + MODEL_MEMORY_LIST_LAST + 4 * i, members.empty() ? 0 : object(members.back()));
    for (u32 k = 0; k < members.size(); ++k) {
      psp_store_u32(object(members[k]), VTABLE);
      // The last member gets a zero link, which ends the walk. Links are rewritten on every call,
      // so an object can belong to only one list at a time.
      psp_store_u32(object(members[k]) + MODEL_OBJECT_WORLD_NEXT, k + 1 < members.size() ? object(members[k + 1]) : 0);
    }
  }
  u32 data(u32 s) { return psp_load_u32(POOL + MODEL_MEMORY_SLOT_DATA + 4 * s); }
  u32 size(u32 s) { return psp_load_u32(POOL + MODEL_MEMORY_SLOT_SIZE + 4 * s); }
  u32 state(u32 s) { return psp_load_u8(POOL + MODEL_MEMORY_SLOT_STATE + s); }
  u32 file(u32 s) { return psp_load_u16(POOL + MODEL_MEMORY_SLOT_FILE + 2 * s); }
  // Writes the slot alone and leaves the region counters as they are. A test that expects memory
  // to be given back has to set the taken count of the region itself.
  void set_slot(u32 s, u32 kind, u32 fixed, u32 at, u32 bytes, u32 st, u32 id) {
    psp_store_u8(POOL + MODEL_MEMORY_DESCRIPTORS + 8 * s, kind);
    psp_store_u32(POOL + MODEL_MEMORY_DESCRIPTORS + 8 * s + 4, fixed);
    psp_store_u32(POOL + MODEL_MEMORY_SLOT_DATA + 4 * s, at);
    psp_store_u32(POOL + MODEL_MEMORY_SLOT_SIZE + 4 * s, bytes);
    psp_store_u8(POOL + MODEL_MEMORY_SLOT_STATE + s, st);
    psp_store_u16(POOL + MODEL_MEMORY_SLOT_FILE + 2 * s, id);
  }
  // The argument is a region's offset within the pool, not a guest address.
  u32 taken(u32 region) { return psp_load_u32(POOL + region + POOL_REGION_MAIN_TAKEN); }
};

TEST_F(ModelPoolTest, ResetDestroysEveryObjectAndReinitialisesTheHeap) {
  psp_store_u32(VTABLE + 8, DESTROY_FN);
  Calls destroyed, freed, inits;
  // A destroy that unlinks its object: the walk read the next link before.
  fake_logged(DESTROY_FN, "destroy", [this] {
    // Without reading the link first, a walk would see zero here and stop after object 1, leaving
    // object 2 alive.
    psp_store_u32(reg(R_A0) + MODEL_OBJECT_WORLD_NEXT, 0);
  });
  destroyed.bind(call_log, DESTROY_FN);
  record_into(eb::heap_free::address, freed);
  record_into(eb::heap_init::address, inits);
  set_list(0, {1, 2});
  set_list(14, {3});
  psp_store_u32(POOL + MODEL_MEMORY_OBJECT_COUNT, 3);
  run(eb::model_pool_reset::address);
  // Lists are walked in index order and each from its first object, so list 14 comes last. Every
  // destroy gets 1 as its second argument; only two arguments are compared, because the others
  // hold leftovers.
  EXPECT_EQ(destroyed.first(2), (std::vector<Call>{{object(1), 1, 0, 0}, {object(2), 1, 0, 0}, {object(3), 1, 0, 0}}));
  // The destroy call does not return the memory: the pool frees each object to its own heap as a
  // separate step.
  ASSERT_EQ(freed.size(), 3u);
  EXPECT_EQ(freed[2].a0, POOL + MODEL_MEMORY_HEAP);
  EXPECT_EQ(freed[2].a1, object(3));
  for (u32 i = 0; i < 15; ++i) {
    EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_LIST_FIRST + 4 * i), 0u);
    EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_LIST_LAST + 4 * i), 0u);
  }
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_OBJECT_COUNT), 0u);
  // The heap record sits directly after the arena it manages, so the arena starts at the pool's
  // own address. The fourth value is compared with itself because it is not an argument and may
  // hold anything.
  EXPECT_EQ(inits, (std::vector<Call>{{POOL + MODEL_MEMORY_HEAP, POOL, 0x80000, inits[0].a3}}));
  // Empty lists still re-initialise the heap.
  run(eb::model_pool_reset::address);
  EXPECT_EQ(inits.size(), 2u);
  EXPECT_EQ(destroyed.size(), 3u);
}

TEST_F(ModelPoolTest, ListWalks) {
  psp_store_u32(VTABLE + 20, OPERATION_FN);
  Calls operated, submitted;
  record_into(OPERATION_FN, operated);
  record_into(eb::render_submit_object::address, submitted);
  set_list(2, {1, 2, 3, 4});
  // Objects 1 and 3 qualify for drawing: bit 0 must be set and bit 2 clear. Object 2 fails on bit
  // 2, object 4 on bit 0, and the extra bit 1 of object 3 makes no difference.
  const u32 FLAGS[] = {0b001, 0b101, 0b011, 0b000};
  for (u32 k = 0; k < 4; ++k) psp_store_u32(object(k + 1) + SCENE_OBJECT_FLAGS, FLAGS[k]);
  run(eb::model_pool_list_call_slot20::address, 2);
  // This walk ignores the flags, so the suppressed object and the undrawn one are called too.
  EXPECT_EQ(operated.size(), 4u);
  EXPECT_EQ(operated[3].a0, object(4));
  run(eb::model_pool_list_submit::address, 2);
  EXPECT_EQ(submitted, (std::vector<Call>{{RENDER, 5, object(1), 0}, {RENDER, 5, object(3), 0}}));
  run(eb::model_pool_list_submit::address, 3);  // empty
  EXPECT_EQ(submitted.size(), 2u);
}

TEST_F(ModelPoolTest, RegionsOpenTakeAndClose) {
  Calls allocs, frees, tex_allocs, tex_addresses, tex_releases;
  record_into(eb::res_registry_alloc::address, allocs, 0x09000000);
  record_into(eb::res_registry_free_id::address, frees);
  record_into(eb::texture_slot_alloc::address, tex_allocs);
  record_into(eb::texture_slot_address::address, tex_addresses, 0x04100000);
  record_into(eb::texture_slot_release::address, tex_releases);
  // Starts from non-zero garbage, so the zero counters checked after the open must have been
  // written by it.
  pattern_fill(POOL + MODEL_MEMORY_REGION_A, 48);  // both regions' six words
  run(eb::model_pool_region_a_open::address, 0xA6000, 0x6A000);
  // Region A owns registry id 2 and texture slot 7, region B id 3 and slot 8. The closes release
  // by these same ids, so an open and its close must agree on them.
  EXPECT_EQ(allocs, (std::vector<Call>{{REGISTRY, 2, 0xA6000, allocs[0].a3}}));
  EXPECT_EQ(tex_allocs, (std::vector<Call>{{TEXTURES, 7, 0x6A000, 0xFFFFFFFF}}));
  EXPECT_EQ(tex_addresses[0].a1, 7u);
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_A + POOL_REGION_MAIN_SIZE), 0xA6000u);
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_A + POOL_REGION_MAIN_BASE), 0x09000000u);
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_SIZE), 0x6A000u);
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_BASE), 0x04100000u);
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_USED), 0u);
  // A take returns the base plus the bytes already taken, then adds the request. The first 100
  // bytes sit at the base, the next 28 at base + 0x64, and the counter ends at 128.
  EXPECT_EQ(run(eb::model_pool_region_a_take::address, 100), 0x09000000u);
  EXPECT_EQ(run(eb::model_pool_region_a_take::address, 28), 0x09000064u);
  EXPECT_EQ(taken(MODEL_MEMORY_REGION_A), 128u);
  psp_store_u32(0x089A6060 + 8, 0x300);
  // One step is 0x1A800 bytes, a quarter of the 0x6A000 texture block. Two steps make 0x35000, and
  // the table word at index 2 adds 0x300, giving 0x04135300.
  EXPECT_EQ(run(eb::model_pool_region_a_vram_address::address, 2, 2), 0x04100000u + 2 * 0x1A800 + 0x300);

  // Region B with no main block keeps its main words.
  psp_store_u32(POOL + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_SIZE, 55);
  psp_store_u32(POOL + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_BASE, 0x09100000);
  psp_store_u32(POOL + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_TAKEN, 5);
  // A main size of zero skips the registry allocation and leaves size, base and taken alone, while
  // the texture slot is still allocated, with size 0.
  run(eb::model_pool_region_b_open::address, 0, 0);
  EXPECT_EQ(allocs.size(), 1u);
  EXPECT_EQ(tex_allocs[1], (Call{TEXTURES, 8, 0, 0xFFFFFFFF}));
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_BASE), 0x09100000u);
  // The kept counter of 5 is the offset of this take. No rounding is applied, so the sizes passed
  // in decide the alignment of what follows.
  EXPECT_EQ(run(eb::model_pool_region_b_take::address, 10), 0x09100005u);
  psp_store_u32(POOL + MODEL_MEMORY_REGION_B + POOL_REGION_TEX_USED, 9);
  run(eb::model_pool_region_b_open::address, 0x2000, 0x100);
  EXPECT_EQ(allocs[1], (Call{REGISTRY, 3, 0x2000, allocs[1].a3}));
  // A real open starts the counter again from zero; it stood at 15 after the take above.
  EXPECT_EQ(taken(MODEL_MEMORY_REGION_B), 0u);
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_SIZE), 0x2000u);
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_BASE), 0x09000000u);
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_B + POOL_REGION_TEX_SIZE), 0x100u);
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_B + POOL_REGION_TEX_BASE), 0x04100000u);
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_B + POOL_REGION_TEX_USED), 0u);

  // The closes clear every word, whatever the regions hold.
  for (u32 k = 0; k < 12; ++k) psp_store_u32(POOL + MODEL_MEMORY_REGION_A + 4 * k, 0x100 + k);

  run(eb::model_pool_region_a_close::address);
  run(eb::model_pool_region_b_close::address);
  EXPECT_EQ(frees[0].a1, 2u);
  EXPECT_EQ(frees[1].a1, 3u);
  EXPECT_EQ(tex_releases[0].a1, 7u);
  EXPECT_EQ(tex_releases[1].a1, 8u);
  for (u32 k = 0; k < 12; ++k) EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_A + 4 * k), 0u) << k;
}

TEST_F(ModelPoolTest, DescriptorsDefineAndClear) {
  std::vector<Call> takes_a, takes_b;
  // The takes are real bodies of this part: the regions bump from their bases.
  psp_store_u32(POOL + MODEL_MEMORY_REGION_A + POOL_REGION_MAIN_BASE, 0x09000000);
  psp_store_u32(POOL + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_BASE, 0x09200000);
  // Each row is slot, kind, size. The rows mix both regions, a size left until load, a kind of
  // zero with a size, and the last slot, 47.
  const u32 ENTRIES[][3] = {{0, 1, 0x100}, {1, 2, 0x200}, {2, 1, 0xFFFFFFFF}, {3, 1, 0x40}, {4, 0, 0x80}, {47, 2, 0x10}};
  for (const auto& e : ENTRIES) {
    psp_store_u8(TABLE + 8 * e[0], e[1]);
    psp_store_u32(TABLE + 8 * e[0] + 4, e[2]);
  }
  run(eb::model_pool_slots_define_a::address, TABLE);
  run(eb::model_pool_slots_define_b::address, TABLE);
  EXPECT_EQ(data(0), 0x09000000u);
  // Slot 0 took 0x100 bytes before it; slots 1 and 2 take nothing from region A in this pass, so
  // they leave no gap.
  EXPECT_EQ(data(3), 0x09000100u);  // slot order
  EXPECT_EQ(size(3), 0x40u);
  EXPECT_EQ(data(1), 0x09200000u);
  EXPECT_EQ(data(47), 0x09200200u);
  EXPECT_EQ(size(1), 0x200u);
  EXPECT_EQ(size(47), 0x10u);
  EXPECT_EQ(psp_load_u8(POOL + MODEL_MEMORY_DESCRIPTORS + 8 * 47), 2u);
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_DESCRIPTORS + 8 * 1 + 4), 0x200u);
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_DESCRIPTORS + 8 * 47 + 4), 0x10u);
  EXPECT_EQ(data(2), 0u);  // sized at load time: descriptor only
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_DESCRIPTORS + 8 * 2 + 4), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u8(POOL + MODEL_MEMORY_DESCRIPTORS + 8 * 4), 0u);
  // Region A gives 0x100 + 0x40 and region B 0x200 + 0x10. The slot sized at load and the slot of
  // kind zero add nothing.
  EXPECT_EQ(taken(MODEL_MEMORY_REGION_A), 0x140u);
  EXPECT_EQ(taken(MODEL_MEMORY_REGION_B), 0x210u);

  psp_store_u8(POOL + MODEL_MEMORY_SLOT_STATE + 0, 3);
  psp_store_u16(POOL + MODEL_MEMORY_SLOT_FILE + 0, 77);
  psp_store_u8(POOL + MODEL_MEMORY_SLOT_STATE + 3, 2);
  psp_store_u8(POOL + MODEL_MEMORY_SLOT_STATE + 2, 1);
  run(eb::model_pool_slots_clear_a::address);
  // Memory and state are cleared separately: slot 0 loses its pointer and size although it still
  // counts as loaded.
  EXPECT_EQ(data(0), 0u);
  EXPECT_EQ(size(0), 0u);
  EXPECT_EQ(state(0), 3u);  // a loaded slot keeps its state and file
  EXPECT_EQ(file(0), 77u);
  // Unlike the loaded slot, one in state 2 goes back to empty.
  EXPECT_EQ(state(3), 0u);
  EXPECT_EQ(psp_load_u8(POOL + MODEL_MEMORY_DESCRIPTORS + 8 * 3), 0u);
  EXPECT_EQ(state(2), 1u);  // sized at load time: untouched
  EXPECT_EQ(psp_load_u8(POOL + MODEL_MEMORY_DESCRIPTORS + 8 * 2), 1u);
  EXPECT_EQ(data(1), 0x09200000u);  // kind 2: untouched
  // Clearing slots does not hand memory back, so the counter keeps its total until the region is
  // opened again or closed.
  EXPECT_EQ(taken(MODEL_MEMORY_REGION_A), 0x140u);
  run(eb::model_pool_slots_clear_b::address);
  EXPECT_EQ(data(1), 0u);
  EXPECT_EQ(data(47), 0u);
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_DESCRIPTORS + 8 * 47 + 4), 0u);
}

// Walks one slot from empty to loaded. The caller repeats the request until it answers 1, and each
// answer of 0 means the slot is not ready yet.
TEST_F(ModelPoolTest, SlotRequestStateMachine) {
  Calls sizes;
  std::vector<Call> reads;
  u32 read_answer = 0, busy = 1;
  record_into(SIZE_FN, sizes, 0x500);
  fake_fn(READ_FN, [&] {
    // The fifth and sixth arguments are merged with OR, so a single expected zero proves both are
    // zero.
    reads.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0) | reg(R_T1)});
    reg(R_V0) = read_answer;
  });
  fake_fn(BUSY_FN, [&] { reg(R_V0) = busy; });
  psp_store_u32(POOL + MODEL_MEMORY_REGION_A + POOL_REGION_MAIN_BASE, 0x09000000);
  psp_store_u32(POOL + MODEL_MEMORY_REGION_A + POOL_REGION_MAIN_TAKEN, 0x40);
  set_slot(9, 1, 0xFFFFFFFF, 0, 0, 0, 0xFFFF);
  EXPECT_EQ(run(eb::model_pool_slot_request::address, 0xFFFF, 9), 1u);  // no file wanted
  EXPECT_TRUE(sizes.empty());
  // The slot number is cut to its low byte, so 0x10009 means slot 9, while the size query gets the
  // file id uncut. This call only takes memory; the read waits for the next one.
  EXPECT_EQ(run(eb::model_pool_slot_request::address, 0x10123, 0x10009), 0u);
  EXPECT_EQ(sizes, (std::vector<Call>{{FILES, 0x10123, sizes[0].a2, sizes[0].a3}}));
  // The region already had 0x40 bytes taken, so the slot starts there and the file's 0x500 bytes
  // follow.
  EXPECT_EQ(data(9), 0x09000040u);
  EXPECT_EQ(size(9), 0x500u);
  EXPECT_EQ(state(9), 1u);
  // A refused read leaves the slot in state 1, so the next request tries again with the memory it
  // already holds.
  EXPECT_EQ(run(eb::model_pool_slot_request::address, 0x123, 9), 0u);  // the read cannot start yet
  EXPECT_EQ(state(9), 1u);
  read_answer = 1;
  EXPECT_EQ(run(eb::model_pool_slot_request::address, 0x123, 9), 0u);  // started, still busy
  // Entry 0 is the refused attempt; this second one targets the slot's own memory. The total stays
  // at two later on, since a slot in state 2 is only polled.
  EXPECT_EQ(reads[1], (Call{0x123, 0x09000040, 0xFFFFFFFF, 0}));
  EXPECT_EQ(state(9), 2u);
  busy = 0x100;  // only the low byte counts
  EXPECT_EQ(run(eb::model_pool_slot_request::address, 0x123, 9), 1u);
  EXPECT_EQ(state(9), 3u);
  EXPECT_EQ(file(9), 0x123u);
  EXPECT_EQ(reads.size(), 2u);
  // A loaded slot is not checked against the requested id. To load another file the slot has to be
  // released first.
  EXPECT_EQ(run(eb::model_pool_slot_request::address, 0x456, 9), 1u);  // loaded: any file
  EXPECT_EQ(file(9), 0x123u);
  // A state beyond 3 matches no step, so the request answers 0 and asks for neither size nor
  // memory.
  psp_store_u8(POOL + MODEL_MEMORY_SLOT_STATE + 9, 4);
  EXPECT_EQ(run(eb::model_pool_slot_request::address, 0x456, 9), 0u);
  EXPECT_EQ(sizes.size(), 1u);

  // A fixed slot keeps its memory; kind 2 takes from region B; other kinds keep the pointer.
  set_slot(10, 1, 0x800, 0x09300000, 0x800, 0, 0xFFFF);
  run(eb::model_pool_slot_request::address, 7, 10);
  EXPECT_EQ(data(10), 0x09300000u);
  // The fixed size stays 0x800 although the file reports 0x500.
  EXPECT_EQ(size(10), 0x800u);
  psp_store_u32(POOL + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_BASE, 0x09400000);
  set_slot(11, 2, 0xFFFFFFFF, 0, 0, 0, 0xFFFF);
  run(eb::model_pool_slot_request::address, 7, 11);
  EXPECT_EQ(data(11), 0x09400000u);
  EXPECT_EQ(taken(MODEL_MEMORY_REGION_B), 0x500u);
  set_slot(12, 0, 0xFFFFFFFF, 0x09500000, 0, 0, 0xFFFF);
  run(eb::model_pool_slot_request::address, 7, 12);
  EXPECT_EQ(data(12), 0x09500000u);
  // With kind zero no region supplies memory, yet the size is still filled in from the file.
  EXPECT_EQ(size(12), 0x500u);
  // A slot that starts and finishes at its first poll answers 1 in the same call.
  busy = 0;
  EXPECT_EQ(run(eb::model_pool_slot_request::address, 7, 12), 1u);
}

// The read a slot starts wakes the loader thread whatever the wake register held before: a
// request queued without the flag sits in the ring while the thread sleeps, and a task whose
// only pending read is a slot's (the arcade's own character) never gets its model.
TEST_F(ModelPoolTest, SlotReadWakesTheLoader) {
  // The flag is read from the low byte of t2, so 0x100 and 0xFFFFFF00 would both count as no wake
  // if the request passed them through.
  const u32 before[] = {0, 0x100, 0xFFFFFF00};  // low byte 0 in each: no wake as left
  for (u32 t2 : before) {
    SCOPED_TRACE(t2);
    std::vector<u32> wakes;
    fake_fn(READ_FN, [&] {
      wakes.push_back(reg(R_T2) & 0xFF);
      reg(R_V0) = 1;
    });
    fake_fn(BUSY_FN, [&] { reg(R_V0) = 1; });
    set_slot(13, 0, 0x200, 0x09600000, 0x200, 1, 0xFFFF);  // memory in place: the next call starts the read
    // Has to be set right before the call, as the previous pass through the loop may have changed
    // the register.
    reg(R_T2) = t2;
    EXPECT_EQ(run(eb::model_pool_slot_request::address, 0x321, 13), 0u);
    EXPECT_EQ(wakes, (std::vector<u32>{1}));
    EXPECT_EQ(state(13), 2u);
  }
}

TEST_F(ModelPoolTest, SlotRelease) {
  psp_store_u32(POOL + MODEL_MEMORY_REGION_A + POOL_REGION_MAIN_TAKEN, 0x1000);
  psp_store_u32(POOL + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_TAKEN, 0x2000);
  // Expected results after release; the file id and state are the same for all rows except the one
  // that starts empty.
  struct Case {
    u32 kind, fixed, st, size_after, taken_a, taken_b;
  };
  // Memory goes back only for a slot sized at load: 0x1000 - 0x300 leaves 0xD00. A fixed slot
  // keeps its size and its share of the region, state 4 loses the size without giving bytes back,
  // and an empty slot is left untouched.
  const Case CASES[] = {
      {1, 0xFFFFFFFF, 3, 0, 0x1000 - 0x300, 0x2000}, {2, 0xFFFFFFFF, 2, 0, 0x1000, 0x2000 - 0x300},
      {1, 0x300, 3, 0x300, 0x1000, 0x2000},          {0, 0xFFFFFFFF, 1, 0, 0x1000, 0x2000},
      {1, 0xFFFFFFFF, 4, 0, 0x1000, 0x2000},         {1, 0xFFFFFFFF, 0, 0x300, 0x1000, 0x2000},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 100 + c.st);
    psp_store_u32(POOL + MODEL_MEMORY_REGION_A + POOL_REGION_MAIN_TAKEN, 0x1000);
    psp_store_u32(POOL + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_TAKEN, 0x2000);
    set_slot(5, c.kind, c.fixed, 0x09000000, 0x300, c.st, 0x42);
    run(eb::model_pool_slot_release::address, 0x10005);
    EXPECT_EQ(size(5), c.size_after);
    // The pointer survives a release. Since the give-back just lowers a counter, the bytes handed
    // out next come from the top of the region, whichever slot was released.
    EXPECT_EQ(data(5), 0x09000000u);
    EXPECT_EQ(state(5), 0u);
    EXPECT_EQ(file(5), c.st == 0 ? 0x42u : 0xFFFFu);
    EXPECT_EQ(taken(MODEL_MEMORY_REGION_A), c.taken_a);
    EXPECT_EQ(taken(MODEL_MEMORY_REGION_B), c.taken_b);
  }
}

TEST_F(ModelPoolTest, Wrappers) {
  Calls sizes;
  record_into(SIZE_FN, sizes, 0);
  // Refusing every read holds the slots in state 1, which shows that a wrapper reached the right
  // slot without loading anything.
  fake_fn(READ_FN, [this] { reg(R_V0) = 0; });
  fake_fn(BUSY_FN, [this] { reg(R_V0) = 0; });
  psp_store_u16(0x09A67EA0 + 2 * 3, 0x111);
  psp_store_u16(0x089B653C + 2 * 4, 0x220);
  run(eb::model_pool_request_slot0_by_table::address, 0x102, 0x103);  // group 2, index 3
  run(eb::model_pool_request_slot6::address, 1, 0x105);
  // The slot is group * 8 + 7, so 33 * 8 + 7 = 271 wraps to 15. The file is the table entry for 4
  // plus the low byte of the last argument: 0x220 + 2 = 0x222.
  run(eb::model_pool_request_slot7::address, 0x21, 4, 0x102);  // group 33: slot 271 mod 256
  EXPECT_EQ(state(16), 1u);
  EXPECT_EQ(state(14), 1u);
  EXPECT_EQ(state(15), 1u);
  EXPECT_EQ(sizes[0].a1, 0x111u);
  // Slot 6 files need no table: the id is the low byte of the argument plus a constant.
  EXPECT_EQ(sizes[1].a1, 5u + 3408);
  EXPECT_EQ(sizes[2].a1, 0x222u);
  // The request answers 1 for a loaded slot: so do the wrappers.
  psp_store_u8(POOL + MODEL_MEMORY_SLOT_STATE + 14, 3);
  EXPECT_EQ(run(eb::model_pool_request_slot6::address, 1, 0), 1u);
  // Slot 15 already has memory but its read is refused again, so the wrapper passes the 0 on.
  EXPECT_EQ(run(eb::model_pool_request_slot7::address, 1, 0, 0), 0u);

  for (const u32 s : {8u, 14u, 15u, 19u}) set_slot(s, 1, 0x10, 0x09000000, 0x10, 3, 9);
  run(eb::model_pool_release_slot0::address, 0x101);
  run(eb::model_pool_release_slot6::address, 1);
  run(eb::model_pool_release_slot7::address, 1);
  // Both arguments are cut to a byte before use: group 2, slot 3 within it, so 2 * 8 + 3 = 19.
  run(eb::model_pool_release_group_slot::address, 0x102, 0x103);  // slot 19
  for (const u32 s : {8u, 14u, 15u, 19u}) EXPECT_EQ(state(s), 0u) << s;
}

TEST_F(ModelPoolTest, GroupExchangeAndMove) {
  Calls allocs, frees, memcpys;
  record_into(eb::res_registry_alloc::address, allocs, 0x09F00000);
  record_into(eb::res_registry_free_id::address, frees);
  fake_logged(eb::memcpy::address, "memcpy", [this] {
    // Really moves the bytes, because the checks below read the exchanged contents as well as the
    // call log.
    for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, static_cast<u8>(psp_load_u8(reg(R_A1) + k)));
  });
  memcpys.bind(call_log, eb::memcpy::address);
  const auto copies = [&memcpys] { return memcpys.first(3); };  // memcpy takes three
  // Group 1 slots 8.. and group 3 slots 24..: slot k of each with 4 bytes.
  for (u32 k = 0; k < 8; ++k) {
    set_slot(8 + k, 1, 4, 0x09100000 + 16 * k, 4, 3, 100 + k);
    set_slot(24 + k, 1, 4, 0x09200000 + 16 * k, 4, 2, 200 + k);
    psp_store_u32(0x09100000 + 16 * k, 0xA0 + k);
    psp_store_u32(0x09200000 + 16 * k, 0xB0 + k);
  }
  // Slot 26 is the third of group 3, so pair 2 now has a file on one side only; that is enough for
  // the skip to leave the whole pair alone.
  psp_store_u16(POOL + MODEL_MEMORY_SLOT_FILE + 2 * 26, 0xFFFF);
  run(eb::model_pool_groups_swap::address, 0x21, 3, 0x101);  // group 33 is group 1; skip on
  // One temporary block serves the entire swap, and it is freed again under the same id 25.
  EXPECT_EQ(allocs, (std::vector<Call>{{REGISTRY, 25, 0x41000, allocs[0].a3}}));
  // Each pair needs three copies because the contents change places through the temporary block.
  EXPECT_EQ(copies().size(), 21u);  // seven pairs of three copies, pair 2 skipped
  EXPECT_EQ(psp_load_u32(0x09100000), 0xB0u);
  EXPECT_EQ(psp_load_u32(0x09200000), 0xA0u);
  EXPECT_EQ(psp_load_u32(0x09100020), 0xA2u);
  EXPECT_EQ(file(8), 200u);
  // State and file id travel with the bytes: slot 8 was loaded and now carries the unfinished
  // state of slot 24.
  EXPECT_EQ(state(8), 2u);
  EXPECT_EQ(file(24), 100u);
  EXPECT_EQ(state(24), 3u);
  EXPECT_EQ(file(10), 102u);
  EXPECT_EQ(frees, (std::vector<Call>{{REGISTRY, 25, frees[0].a2, frees[0].a3}}));
  EXPECT_EQ(data(8), 0x09100000u);  // pointers stay

  // Skip off: a slot of size 0 still exchanges its id and state.
  set_slot(10, 1, 0, 0x09100020, 0, 1, 0xFFFF);
  memcpys.clear();
  run(eb::model_pool_groups_swap::address, 1, 3, 0);
  // Pairs 0 and 1 account for copies 0 to 5, so index 6 is the first copy of pair 2, made with a
  // length of zero.
  EXPECT_EQ(copies().at(6).a2, 0u);
  EXPECT_EQ(file(10), 0xFFFFu);
  EXPECT_EQ(state(26), 1u);

  // Move group 3 into group 5: loaded source slots empty, destinations loaded.
  memcpys.clear();
  for (u32 k = 0; k < 8; ++k) set_slot(40 + k, 2, 4, 0x09300000 + 16 * k, 4, 0, 0xFFFF);
  run(eb::model_pool_group_move::address, 5, 0x23);  // source 35 * 8 mod 256 = slot 24
  // These logs were never cleared, so three is the running total of two swaps and this move, each
  // with one allocation and one free.
  EXPECT_EQ(allocs.size(), 3u);
  EXPECT_EQ(frees.size(), 3u);
  EXPECT_EQ(copies().size(), 7u);  // slot 26 had no file
  // Contents go straight from source to destination in one copy, and the destination keeps its own
  // memory.
  EXPECT_EQ(copies().at(0), (Call{0x09300000, 0x09200000, 4, 0}));
  EXPECT_EQ(file(40), 200u);
  // The destination's state is set to loaded, not copied: slot 24 was in state 2 before the move.
  EXPECT_EQ(state(40), 3u);
  EXPECT_EQ(file(24), 0xFFFFu);
  EXPECT_EQ(state(24), 0u);
  EXPECT_EQ(data(24), 0x09200000u);
  EXPECT_EQ(file(42), 0xFFFFu);
  // A source without a file is passed over, so its destination stays empty.
  EXPECT_EQ(state(42), 0u);
}

}  // namespace
