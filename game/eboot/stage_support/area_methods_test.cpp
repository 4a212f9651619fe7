// The AreaObject base methods: descriptor accessors, the callback call, the reset and set-up, the
// per-frame update with its flash steps and point effects, and the area phase, with the area
// object's virtual operations and every neighbour faked.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game/eboot/stage_support/area_object.h"
#include "game/eboot/stage_support/stage_support_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"

namespace {

namespace eb = game::eboot;

// Guest addresses for the object, its table and the records it reads. The blocks are spaced at
// least 0x1000 bytes apart, so the object's highest field used here, the phase word at +1092,
// stays clear of the table that follows it.
constexpr u32 OBJECT = 0x08B20000;
constexpr u32 VTABLE = 0x08B21000;
constexpr u32 DESCRIPTOR = 0x08B23000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 PLAY = 0x08B30000;
constexpr u32 POINTS = 0x08B31000;
constexpr u32 ACTORS = 0x08B32000;
// Fake virtual operations, one guest address per slot.
constexpr u32 VFN = 0x08B40000;
// The point effects are records of the scattered-part class: its creator takes the block from
// the manager's area heap and hands it, with the kind, id, position and extent, to the class's
// initialiser in the resident sub-overlay.
constexpr u32 SPAWNED_RECORD = 0x08B50000;
// The spawn tests check the registers that arrive at this address rather than faking
// area_effect_spawn, so the values are seen after they have passed through the spawn routine.
constexpr u32 SCATTERED_PART_INIT = 0x09CCB958;


// Fixture that builds one area object whose virtual table and called routines are fakes. The fakes
// read the fixture's fields when they are called, so a test steers a branch by assigning a field
// and need not install the fake again.
class AreaMethodsTest : public StageSupportTest {
 protected:
  // The scattered-part initialiser faked by `body`, behind the heap and the zero fill.
  void fake_spawned_record_init(std::function<void()> body) {
    // Every allocation yields the same block, so records from successive spawns share one address.
    // A body that needs values from each spawn has to copy them before it returns.
    fake_fn(eb::heap_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), STATIC_AREA_MANAGER + AREA_MANAGER_HEAP);
      reg(R_V0) = SPAWNED_RECORD;
    });
    fake_fn(eb::memset::address, [] {});
    // The body runs after the record address is checked, with the kind in a1, the id in a2, and
    // guest pointers to the position and extent in a3 and t0.
    fake_fn(SCATTERED_PART_INIT, [this, body] {
      EXPECT_EQ(reg(R_A0), SPAWNED_RECORD);
      body();
    });
  }

  // The code under test reads its globals through guest pointer words at each use, so all of these
  // must be filled before any call. The manager's area object is the same OBJECT that tests pass
  // in a0, because the update asks the descriptor through the manager, not through its own
  // argument.
  void SetUp() override {
    StageSupportTest::SetUp();
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(AREA_MANAGER_PTR, STATIC_AREA_MANAGER);
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_OBJECT, OBJECT);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, ACTORS);
    virtual_op(AREA_OBJECT_VT_DESCRIPTOR, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      reg(R_V0) = descriptor;
    });
    virtual_op(AREA_OBJECT_VT_PHASED, [this] { reg(R_V0) = phased; });
    virtual_op(AREA_OBJECT_VT_SETUP, [this] { stage_setups += 1; });
    virtual_op(AREA_OBJECT_VT_FRAME, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      frames += 1;
    });
    // Works on the raw bits: the three words are ORed, so a single set word is enough, and even
    // 0x80000000, which is -0.0 as a float, counts as set.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    fake_fn(eb::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = mode46;
    });
    fake_fn(game::game_task::task_kind_group_present::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTORS);
      EXPECT_EQ(reg(R_A1), 54u);
      // Packs both filter arguments into one number, a2 in the upper byte and a3 in the lower: 1
      // and 1 are recorded as 0x101, no filters as 0.
      kind_args.push_back(reg(R_A2) << 8 | reg(R_A3));
      reg(R_V0) = actor_present;
    });
    // Argument 1 selects the linked counter, any other value the own one. The phase code asks for
    // the own counter a second time before dividing, and this fake gives it the same value both
    // times.
    fake_fn(eb::obj_or_linked_word16::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      reg(R_V0) = reg(R_A1) == 1 ? linked_counter : own_counter;
    });
  }

  // The slot is a byte offset into the table. Multiplying it by 16 gives each slot its own
  // address: +28 goes to VFN + 448 and +40 to VFN + 640. Tests that count calls to a virtual
  // operation must use the same formula.
  void virtual_op(u32 slot, std::function<void()> body) {
    psp_store_u32(VTABLE + slot, VFN + slot * 16);
    fake_fn(VFN + slot * 16, std::move(body));
  }

  // Returns the word as it stands after the call. One path leaves it unwritten, so a caller that
  // wants to tell "kept" from "written" must seed it first.
  u32 phase_of() {
    reg(R_A0) = OBJECT;
    call(eb::area_phase_update::address);
    return psp_load_u32(OBJECT + AREA_OBJECT_WORD_1092);
  }

  // With these defaults the area has phases, no mode or actor intervenes, and the counter
  // difference is 0, below 900, so the phase comes out as 0.
  u32 descriptor = DESCRIPTOR;
  u32 phased = 1, mode46 = 0, actor_present = 0;
  u32 linked_counter = 0, own_counter = 0;
  u32 stage_setups = 0, frames = 0;
  std::vector<u32> kind_args;
};

TEST_F(AreaMethodsTest, DescriptorAccessorsReadTheirField) {
  // Each byte holds a different value, so a wrong offset or width shows up. Words are
  // little-endian: bytes 52 to 55 are D4 D5 D6 D7 and read back as 0xD7D6D5D4.
  for (u32 i = 0; i < 64; ++i) psp_store_u8(DESCRIPTOR + i, 0xA0 + i);
  struct Case {
    u32 address, value, without;
  };
  const Case cases[] = {
      {eb::stage_desc_byte63_get::address, 0xA0 + 63, 0},
      {eb::stage_desc_word52_get::address, 0xD7D6D5D4, 0},
      {eb::stage_desc_word48_get::address, 0xD3D2D1D0, 0},
      {eb::stage_desc_sbyte61_get::address, 0xFFFFFFDD, 0},  // 0xDD sign-extended
      {eb::stage_desc_word40_get::address, 0xCBCAC9C8, 0},
      {eb::stage_desc_word44_get::address, 0xCFCECDCC, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    descriptor = DESCRIPTOR;
    reg(R_A0) = OBJECT;
    call(c.address);
    EXPECT_EQ(reg(R_V0), c.value);
  }
  // The checked accessors answer 0 for an object without a descriptor.
  for (u32 address : std::initializer_list<u32>{eb::stage_desc_word48_get::address, eb::stage_desc_sbyte61_get::address,
                      eb::stage_desc_word40_get::address, eb::stage_desc_word44_get::address}) {
    SCOPED_TRACE(address);
    // Only the four checked accessors are run with a null descriptor. The byte 63 and word 52
    // accessors load from the returned pointer without testing it, so they need a real record.
    descriptor = 0;
    reg(R_A0) = OBJECT;
    call(address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  // A byte below 0x80 stays positive.
  psp_store_u8(DESCRIPTOR + 61, 0x7F);
  descriptor = DESCRIPTOR;
  reg(R_A0) = OBJECT;
  call(eb::stage_desc_sbyte61_get::address);
  EXPECT_EQ(reg(R_V0), 0x7Fu);
}

TEST_F(AreaMethodsTest, ZeroMethodsAndNoopsChangeNothingElse) {
  for (u32 address : std::initializer_list<u32>{eb::area_zero_method_1::address, eb::area_zero_method_2::address,
                      eb::area_zero_method_3::address, eb::area_zero_method_4::address,
                      eb::area_zero_method_5::address, eb::area_zero_method_6::address}) {
    SCOPED_TRACE(address);
    // A non-zero start value shows that the method writes v0 itself rather than leaving a 0 that
    // was already there.
    reg(R_V0) = 0xDEAD;
    reg(R_A0) = 0x1234;
    call(address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(reg(R_A0), 0x1234u);
  }
  for (u32 address : std::initializer_list<u32>{eb::area_object_delete_noop::address, eb::area_object_hook_noop::address}) {
    reg(R_V0) = 0xBEEF;
    call(address);
    EXPECT_EQ(reg(R_V0), 0xBEEFu);
  }
}

TEST_F(AreaMethodsTest, CallbackRunsOnlyWhenAnyWordIsSet) {
  u32 runs = 0;
  fake_fn(eb::member_function_pointer_call::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_T9), OBJECT + AREA_OBJECT_CALLBACK);
    runs += 1;
    reg(R_V0) = 0x77;
  });
  // No callback word has been set yet, so the call is skipped and v0 keeps the 0 left by the
  // three-word test.
  reg(R_A0) = OBJECT;
  call(eb::area_callback_invoke::address);
  EXPECT_EQ(runs, 0u);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u32(OBJECT + AREA_OBJECT_CALLBACK + 8, 0x08C00000);  // only the function word
  reg(R_A0) = OBJECT;
  call(eb::area_callback_invoke::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // ra back from its frame slot
  EXPECT_EQ(runs, 1u);
  EXPECT_EQ(reg(R_V0), 0x77u);
}

TEST_F(AreaMethodsTest, ResetClearsStateAndInstallsANonZeroDefault) {
  // This fake really writes, because the test checks the exact range cleared: 32 bytes of second
  // model and 320 of second animator, together +464 to +815.
  fake_fn(eb::memset::address, [this] {
    for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
  });
  // Leaves bit 1 set in the word at +4, so the later check also fixes the order. The reset must
  // clear the bit after this call; clearing it before would leave 3 instead of 1.
  fake_fn(eb::model_record_init::address, [this] {
    psp_store_u32(reg(R_A0) + 4, 3);
    psp_store_u32(reg(R_A0) + 8, 0);
  });
  // The fill starts below and ends above the cleared range, so the bytes at +463 and +817 show
  // whether a clear or a store runs too far.
  for (u32 i = 400; i < 1100; ++i) psp_store_u8(OBJECT + i, 0x5A);
  psp_store_u32(OBJECT + 4, 0xFF);
  psp_store_u32(OBJECT + AREA_OBJECT_CALLBACK, 0x11);
  phased = 0;
  reg(R_A0) = OBJECT;
  call(eb::area_object_reset::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), 1u);  // 3 without bit 1
  EXPECT_EQ(psp_load_u16(OBJECT + AREA_OBJECT_FRAME_COUNTER), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + AREA_OBJECT_ANGLE), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 463), 0x5Au);
  for (u32 i = 464; i < 816; ++i) ASSERT_EQ(psp_load_u8(OBJECT + i), 0u) << i;
  EXPECT_EQ(psp_load_u8(OBJECT + 816), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 817), 0x5Au);
  EXPECT_EQ(psp_load_u8(OBJECT + AREA_OBJECT_OVERLAY_REQUEST), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + AREA_OBJECT_WORD_1092), 0u);  // the phase ran
  // A zero default keeps the callback.
  EXPECT_EQ(psp_load_u32(OBJECT + AREA_OBJECT_CALLBACK), 0x11u);
  EXPECT_EQ(psp_load_u32(OBJECT + AREA_OBJECT_CALLBACK + 4), 0x5A5A5A5Au);
  // A default whose only non-zero word is the third is copied whole.
  psp_store_u32(AREA_RESET_CALLBACK + 8, 0x08C01234);
  reg(R_A0) = OBJECT;
  call(eb::area_object_reset::address);
  EXPECT_EQ(psp_load_u32(OBJECT + AREA_OBJECT_CALLBACK), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + AREA_OBJECT_CALLBACK + 4), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + AREA_OBJECT_CALLBACK + 8), 0x08C01234u);
}

TEST_F(AreaMethodsTest, SetupLaysOutTheBackdropAndRunsTheStage) {
  // Covers the four 12-byte backdrop vertices, +996 to +1043. Setup writes only x and z, so the
  // pattern must survive in the colour and y.
  for (u32 i = 996; i < 1044; ++i) psp_store_u8(OBJECT + i, 0x5A);
  psp_store_u32(OBJECT + 4, 0x10);
  psp_store_u32(AREA_SETUP_CALLBACK, 1);
  psp_store_u32(AREA_SETUP_CALLBACK + 4, 2);
  psp_store_u32(AREA_SETUP_CALLBACK + 8, 3);
  phased = 0;
  // A stale value that the phase update has to replace with 0, since the area is set to have no
  // phases.
  psp_store_u32(OBJECT + AREA_OBJECT_WORD_1092, 9);
  reg(R_A0) = OBJECT;
  call(eb::area_object_setup::address);
  // Odd vertices take the right edge, 480, the width of the PSP screen, and even ones the left
  // edge, 0.
  const u32 xs[4] = {0, 480, 0, 480};
  for (u32 v = 0; v < 4; ++v) {
    const u32 vertex = OBJECT + 996 + 12 * v;
    EXPECT_EQ(psp_load_u16(vertex + 4), xs[v]);
    EXPECT_EQ(psp_load_u16(vertex + 6), 0x5A5Au);  // y left alone
    EXPECT_EQ(psp_load_u16(vertex + 8), 0u);
    EXPECT_EQ(psp_load_u32(vertex), 0x5A5A5A5Au);  // colour left alone
  }
  EXPECT_EQ(psp_load_u32(OBJECT + 4), 0x12u);
  EXPECT_EQ(stage_setups, 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + AREA_OBJECT_WORD_1092), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + AREA_OBJECT_CALLBACK), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + AREA_OBJECT_CALLBACK + 4), 2u);
  EXPECT_EQ(psp_load_u32(OBJECT + AREA_OBJECT_CALLBACK + 8), 3u);
}

TEST_F(AreaMethodsTest, PhaseRules) {
  // The before value is seeded into the phase word. Most rows use 7, which the rules never
  // produce, so a result of 7 can only mean the word was left alone.
  struct Case {
    u32 phased, mode46, actor, linked, own, before, phase;
  };
  const Case cases[] = {
      {0x100, 0, 0, 5000, 0, 7, 0},       // low byte 0: no phases
      {1, 1, 1, 5000, 0, 7, 7},           // modes 3-7 keep the last value
      {1, 0xFFFFFFFF, 0, 5000, 0, 2, 2},  // -1 is non-zero too
      {1, 0, 1, 0, 0, 7, 2},              // a listed actor in the area
      {1, 0, 0x101, 0, 0, 7, 2},          // only the low byte counts
      {1, 0, 2, 899, 0, 7, 0},            // not 900 above yet
      {1, 0, 0, 900, 0, 7, 1},            // 0 / 7200 even
      {1, 0, 0, 8100, 0, 7, 1},           // the parity is the own counter's (8100 / 7200 is odd)
      {1, 0, 0, 9000, 7200, 7, 0},        // odd
      {1, 0, 0, 20000, 14400, 7, 1},      // even again
      {1, 0, 0, 0xFFFFFF00, 0, 7, 0},     // a negative difference is below 900
      {1, 0, 0, 0x7FFFFFFF, 0xFFFFFF00, 7, 0},  // the difference wraps to a negative number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linked);
    phased = c.phased;
    mode46 = c.mode46;
    actor_present = c.actor;
    linked_counter = c.linked;
    own_counter = c.own;
    psp_store_u32(OBJECT + AREA_OBJECT_WORD_1092, c.before);
    kind_args.clear();
    EXPECT_EQ(phase_of(), c.phase);
    // Rows without phases or with a mode answer return before the actor question, so only the
    // remaining rows must have asked it, and exactly once.
    if (c.phased == 1 && c.mode46 == 0) {
      ASSERT_EQ(kind_args.size(), 1u);
      EXPECT_EQ(kind_args[0], 0x101u);  // in the current area, byte +664 not 5
    }
  }
}

TEST_F(AreaMethodsTest, ListedActorPresentAsksWithoutFilters) {
  // Only the low byte of the answer is compared with 1: 0x201 gives 1, while 2 gives 0 although it
  // is non-zero.
  for (u32 answer : {0u, 1u, 0x201u, 2u}) {
    actor_present = answer;
    kind_args.clear();
    call(eb::area_listed_actor_present::address);
    EXPECT_EQ(reg(R_V0), (answer & 0xFF) == 1 ? 1u : 0u);
    ASSERT_EQ(kind_args.size(), 1u);
    EXPECT_EQ(kind_args[0], 0u);
  }
}

TEST_F(AreaMethodsTest, UpdateStepsTheFlash) {
  struct Case {
    u32 mode, timer, next_mode, next_timer;
  };
  // The timer is decremented first and then tested as a signed 16-bit number. From mode 1, timer 0
  // becomes -1 and moves on to mode 2 with timer 2, as timer 1 does. Mode 0xFFFF is non-zero, so
  // it counts down too, but on expiry it falls to 0 because only 1 and 2 have a successor.
  const Case cases[] = {
      {0, 5, 0, 5},          {1, 2, 1, 1},          {1, 1, 2, 2},      {1, 0, 2, 2},
      {1, 0xFFF0, 2, 2},     {2, 2, 2, 1},          {2, 1, 3, 90},     {3, 90, 3, 89},
      {3, 1, 0, 0},          {0xFFFF, 1, 0, 0},     {0xFFFF, 3, 0xFFFF, 2},
  };
  // Bit 0 of the game state flags skips the point block, so this test needs no fake for the point
  // lookup.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 1);  // no point list
  phased = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 1000 + c.timer);
    psp_store_u16(OBJECT + AREA_OBJECT_FLASH_MODE, c.mode);
    psp_store_u16(OBJECT + AREA_OBJECT_FLASH_TIMER, c.timer);
    reg(R_A0) = OBJECT;
    call(eb::area_object_update::address);
    EXPECT_EQ(psp_load_u16(OBJECT + AREA_OBJECT_FLASH_MODE), c.next_mode);
    EXPECT_EQ(psp_load_u16(OBJECT + AREA_OBJECT_FLASH_TIMER), c.next_timer);
  }
}

// Values of one spawn, copied out of guest memory. The update builds position and extent in its
// own stack frame and rewrites them for each point, so keeping the pointers would lose the earlier
// spawns.
struct Spawn {
  u32 kind, id;
  f32 pos[4], extent[4];
};

TEST_F(AreaMethodsTest, UpdateSpawnsPointEffectsAndAdvancesCounters) {
  std::vector<Spawn> spawns;
  fake_spawned_record_init([&] {
    Spawn s{reg(R_A1), reg(R_A2), {}, {}};
    for (u32 k = 0; k < 4; ++k) {
      s.pos[k] = psp_load_float(reg(R_A3) + 4 * k);
      s.extent[k] = psp_load_float(reg(R_T0) + 4 * k);
    }
    spawns.push_back(s);
  });
  u32 point_list = POINTS;
  fake_fn(eb::input_player_area_check::address, [&] {
    EXPECT_EQ(reg(R_A0), PLAY);
    EXPECT_EQ(reg(R_A1), 259u);
    reg(R_V0) = point_list;
  });
  // Writes one 24-byte point record: the position at +0, +4 and +8, a 16-bit word at +18 that must
  // be non-zero, and the 16-bit type at +20.
  auto point = [](u32 i, f32 x, u32 p18, u32 type) {
    const u32 r = POINTS + 24 * i;
    psp_store_float(r, x);
    psp_store_float(r + 4, 10.0f);
    psp_store_float(r + 8, 20.0f);
    psp_store_u16(r + 18, p18);
    psp_store_u16(r + 20, type);
  };
  point(0, 1.0f, 1, 4);
  point(1, 2.0f, 0, 4);  // +18 = 0: skipped
  point(2, 3.0f, 1, 3);  // type 3: skipped
  point(3, 4.0f, 7, 4);
  // Apart from its x of -1.0 this record would qualify, so walking past the end marker would add a
  // third spawn.
  point(4, -1.0f, 1, 4);  // the end
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 259);
  // The code compares the raw 16 bits with 0xFFFF to detect "no effect", then sign-extends the id,
  // so 0xFFF5 passes the test and arrives as 0xFFFFFFF5.
  psp_store_u16(DESCRIPTOR + STAGE_DESCRIPTOR_POINT_EFFECT, 0xFFF5);  // effect -11
  psp_store_u16(OBJECT + AREA_OBJECT_FRAME_COUNTER, 0x180);  // a multiple of 128
  psp_store_u16(OBJECT + AREA_OBJECT_ANGLE, 0xFFF0);
  phased = 0;
  reg(R_A0) = OBJECT;
  call(eb::area_object_update::address);
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(spawns[0].kind, 4u);  // area 259
  EXPECT_EQ(spawns[0].id, 0xFFFFFFF5u);
  EXPECT_EQ(spawns[0].pos[0], 1.0f);
  EXPECT_EQ(spawns[1].pos[0], 4.0f);
  EXPECT_EQ(spawns[1].pos[1], 75.0f);  // 10 + 65
  EXPECT_EQ(spawns[1].pos[2], 20.0f);
  EXPECT_EQ(spawns[1].pos[3], 0.0f);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(spawns[1].extent[k], 64.0f);
  EXPECT_EQ(spawns[1].extent[3], 0.0f);
  EXPECT_EQ(frames, 1u);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // ra back from its frame slot
  EXPECT_EQ(psp_load_u16(OBJECT + AREA_OBJECT_FRAME_COUNTER), 0x181u);
  EXPECT_EQ(psp_load_u16(OBJECT + AREA_OBJECT_ANGLE), 30u);  // 0xFFF0 + 46 wraps
  // Off the 128-frame beat nothing spawns; another area gives kind 5; a descriptor without an
  // effect spawns nothing.
  spawns.clear();
  // The first update left the counter at 0x181, whose low seven bits are 1, so the same points are
  // walked but none spawns.
  reg(R_A0) = OBJECT;
  call(eb::area_object_update::address);
  EXPECT_TRUE(spawns.empty());
  // Puts the counter back on the beat, so that the missing effect id alone is what stops the
  // spawn.
  psp_store_u16(OBJECT + AREA_OBJECT_FRAME_COUNTER, 0);
  psp_store_u16(DESCRIPTOR + STAGE_DESCRIPTOR_POINT_EFFECT, 0xFFFF);
  reg(R_A0) = OBJECT;
  call(eb::area_object_update::address);
  EXPECT_TRUE(spawns.empty());
  // In lobby mode there is no list, but the frame still runs.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 1);
  point_list = 0;
  reg(R_A0) = OBJECT;
  call(eb::area_object_update::address);
  EXPECT_EQ(frames, 4u);
  // Four updates have run but only three asked for the point list, because the last one had the
  // flag set.
  EXPECT_EQ(calls(eb::input_player_area_check::address), 3u);
  // Outside lobby mode an area without a point list spawns nothing.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0);
  psp_store_u16(DESCRIPTOR + STAGE_DESCRIPTOR_POINT_EFFECT, 3);
  psp_store_u16(OBJECT + AREA_OBJECT_FRAME_COUNTER, 0);
  point_list = 0;
  // The walk asks for the descriptor at each qualifying point, so an unchanged call count shows
  // that the loop was not entered for a null list.
  const u32 asks = calls(VFN + AREA_OBJECT_VT_DESCRIPTOR * 16);
  reg(R_A0) = OBJECT;
  call(eb::area_object_update::address);
  EXPECT_TRUE(spawns.empty());
  EXPECT_EQ(calls(VFN + AREA_OBJECT_VT_DESCRIPTOR * 16), asks);  // no walk over a missing list
  // A list that ends at once spawns nothing.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0);
  psp_store_u16(DESCRIPTOR + STAGE_DESCRIPTOR_POINT_EFFECT, 3);
  psp_store_u16(OBJECT + AREA_OBJECT_FRAME_COUNTER, 0);
  // Starts the list at the end marker: the pointer is valid, but the first x is already -1.0.
  point_list = POINTS + 24 * 4;
  reg(R_A0) = OBJECT;
  call(eb::area_object_update::address);
  EXPECT_TRUE(spawns.empty());
}

TEST_F(AreaMethodsTest, UpdateSpawnKindFiveOutsideTheTwoAreas) {
  u32 kind = 0;
  fake_spawned_record_init([&] { kind = reg(R_A1); });
  fake_fn(eb::input_player_area_check::address, [this] { reg(R_V0) = POINTS; });
  // An x of 0.0 is an ordinary position; only exactly -1.0 ends the list.
  psp_store_float(POINTS, 0.0f);
  psp_store_u16(POINTS + 18, 1);
  psp_store_u16(POINTS + 20, 4);
  psp_store_float(POINTS + 24, -1.0f);
  phased = 0;
  // 130 is one of the two areas that get kind 4. 131 and 258 lie right beside 130 and 259, so a
  // range comparison instead of equality would show.
  for (u32 area : {130u, 131u, 258u}) {
    psp_store_u16(STATE + GAME_STATE_AREA_ID, area);
    // Each update advances the counter, so it is set back to 0 for every area; otherwise the
    // second pass would be off the 128-frame beat.
    psp_store_u16(OBJECT + AREA_OBJECT_FRAME_COUNTER, 0);
    reg(R_A0) = OBJECT;
    call(eb::area_object_update::address);
    EXPECT_EQ(kind, area == 130 ? 4u : 5u);
  }
}

}  // namespace
