// The em17 emitters: construction and destruction, the spawners' area test and list append, the
// starts' random values and handler records, and the emit steps' tables, spawns and ends.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em17.h"
#include "kit_gen/game_sub.h"

#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em17/em17_class39_emitter.h"
#include "game_records/em17/em17_class47_emitter.h"
#include "game_records/em17/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses 0x10000 apart, so the records the tests fill through field offsets do not run
// into each other.
constexpr u32 EMITTER = 0x08C00000, OWNER = 0x08C10000, MANAGER = 0x08C20000, VTABLE = 0x08C30000;
constexpr u32 HOOK = 0x08C40000, NEW_OBJECT = 0x08C50000, TAIL = 0x08C60000, WORK = 0x08C70000;
constexpr u32 STATE = 0x08C80000;

// The arguments of one spawn call, copied while the call is running because the vectors are passed
// by pointer and their memory may be reused afterwards.
struct Spawn {
  // For the other spawn function the fifth entry is the pointer to p, and a sixth entry holds t3.
  std::vector<u32> regs;   // a0 .. t0 (t0 only for class 0x21)
  // Four floats each, read through the pointer arguments; x stays empty unless the call was to
  // spawn_class21.
  std::vector<f32> p, q, v, x;
  // Four words for spawn_class21, three for the other. In the first case word 1 is the address x
  // was read from, so the tests compare x rather than the address.
  std::vector<u32> stack;
};

// Runs the emitters against hand-filled guest memory, with the functions they call replaced by
// fakes. The fakes append to log, args and spawns in call order and take their results from the
// fields at the end of the class. Nothing is cleared between calls, so a test that calls twice
// clears what it is about to compare.
class EmitterTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em17::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(EMITTER + MANAGED_OBJECT_OWNER, OWNER);
    psp_store_u32(EMITTER + MANAGED_OBJECT_VTABLE, VTABLE);
    psp_store_u32(VTABLE + MANAGED_OBJECT_VT_START_HOOK, HOOK);
    // Recognisable values that the emit steps must hand on in a1 and a2 of each spawn.
    psp_store_u32(EMITTER + MANAGED_OBJECT_MODEL, 0x1111);
    psp_store_u32(EMITTER + MANAGED_OBJECT_DRAW_RECORD, 0x2222);
    // Records the name and a1. The result 0x5151 matches no object here, so a constructor or
    // destructor that returns EMITTER must have set v0 itself after its last call.
    auto logged = [this](u32 fn, const char* what) {
      fake_fn(fn, [this, what] {
        log.push_back(what);
        args.push_back(guest_regs.r[R_A1]);
        guest_regs.r[R_V0] = 0x5151;
      });
    };
    logged(gs::managed_object_construct::address, "construct");
    logged(gs::managed_object_destruct::address, "destruct");
    logged(gs::managed_object_delete::address, "delete");
    logged(gs::managed_object_init::address, "init");
    fake_fn(HOOK, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], EMITTER);  // the object's own slot, with the object
      log.push_back("hook");
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      log.push_back("here");
      guest_regs.r[R_V0] = here;
    });
    // Both allocators share one fake. Setting made to 0 stands for a failed allocation.
    for (u32 fn : {u32{gs::new_managed_class39::address}, u32{gs::new_managed_class47::address}}) {
      fake_fn(fn, [this] {
        log.push_back("new");
        EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
        args.push_back(guest_regs.r[R_A1]);
        guest_regs.r[R_V0] = made;
      });
    }
    // Works on real memory instead of a preset answer: the result is 1 when at least one of the
    // three words at a0 is non-zero.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      guest_regs.r[R_V0] = psp_load_u32(guest_regs.r[R_A0]) | psp_load_u32(guest_regs.r[R_A0] + 4) |
                           psp_load_u32(guest_regs.r[R_A0] + 8) ? 1 : 0;
    });
    // Hands out draws in a cycle, or 0 when there are none. draw_index is not reset between calls,
    // so with three draws the fourth request gets the first one again.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], WORK);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      log.push_back("random");
      guest_regs.r[R_V0] = draws.empty() ? 0 : draws[(draw_index++) % draws.size()];
    });
    fake_fn(eb::random_unit_float::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], STATE);
      log.push_back("unit");
      guest_regs.f[0] = unit;
    });
    fake_fn(eb::random_signed_float::address, [this] {
      log.push_back("signed");
      guest_regs.f[0] = signed_value;
    });
    // The two spawn functions take the same vectors one register apart: p, q and v are in t1 to t3
    // for spawn_class21 and in t0 to t2 for the other, which leaves t3 for one more plain
    // argument.
    for (u32 fn : {u32{gs::spawn_class21::address}, u32{gs::model_effect_spawn_8d::address}}) {
      fake_fn(fn, [this, fn] {
        const bool first = fn == gs::spawn_class21::address;
        log.push_back(first ? "spawn21" : "spawn21d");
        Spawn s;
        s.regs = {guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3], guest_regs.r[R_T0]};
        const u32 p = first ? guest_regs.r[R_T1] : guest_regs.r[R_T0], q = first ? guest_regs.r[R_T2] : guest_regs.r[R_T1];
        const u32 v = first ? guest_regs.r[R_T3] : guest_regs.r[R_T2];
        for (u32 i = 0; i < 4; ++i) {
          s.p.push_back(psp_load_float(p + 4 * i));
          s.q.push_back(psp_load_float(q + 4 * i));
          s.v.push_back(psp_load_float(v + 4 * i));
        }
        // The eight argument registers are used up, so the remaining arguments start at sp + 0.
        const u32 sp = guest_regs.r[R_SP];
        for (u32 i = 0; i < (first ? 4u : 3u); ++i) s.stack.push_back(psp_load_u32(sp + 4 * i));
        if (first) {
          for (u32 i = 0; i < 4; ++i) s.x.push_back(psp_load_float(s.stack[1] + 4 * i));
        } else {
          s.regs.push_back(guest_regs.r[R_T3]);
        }
        spawns.push_back(s);
        // The spawn counts expected below hold with this result, so an emit step must carry on
        // with its table whatever the spawn returns.
        guest_regs.r[R_V0] = 0xFFFFFFFF;
      });
    }
    for (u32 record : {EM17_CLASS39_START_HANDLER, EM17_CLASS39_END_HANDLER, EM17_CLASS47_START_HANDLER,
                       EM17_CLASS47_END_HANDLER}) {
      psp_store_u32(record + 12, 0xBAD);  // the word after a record is not part of it
    }
    // The words differ between the four records, so a start record stored in place of an end
    // record, or one class's in place of the other's, fails handler_is.
    for (u32 w = 0; w < 3; ++w) {
      psp_store_u32(EM17_CLASS39_START_HANDLER + 4 * w, 0x391 + w);
      psp_store_u32(EM17_CLASS39_END_HANDLER + 4 * w, 0x39E + w);
      psp_store_u32(EM17_CLASS47_START_HANDLER + 4 * w, 0x471 + w);
      psp_store_u32(EM17_CLASS47_END_HANDLER + 4 * w, 0x47E + w);
    }
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 17);
  }
  // The three words of the record at +76, and the word after them untouched.
  void handler_is(u32 record) {
    // The fixture puts 0xBAD behind each record and never writes the fourth word here, so a copy
    // of four words instead of three shows up as a non-zero value.
    for (u32 w = 0; w < 3; ++w) EXPECT_EQ(psp_load_u32(EMITTER + MANAGED_OBJECT_STATE + 4 * w), psp_load_u32(record + 4 * w));
    EXPECT_EQ(psp_load_u32(EMITTER + MANAGED_OBJECT_STATE + 12), 0u);
  }
  void call_with(u32 fn, u32 a0, u32 a1 = 0) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    call(fn);
  }
  // Turns a 16-bit draw into radians: 16384 gives 90 degrees, then 0.25 of a turn, then about
  // 1.5708. The volatile makes each step round to f32 in this order; a folded expression could
  // differ in the last bit and break the exact comparisons.
  static f32 angle(u32 r) {
    volatile f32 f = static_cast<f32>(r);
    f = f * 360.0f;
    f = f / 65536.0f;
    f = f / 360.0f;
    return f * std::bit_cast<f32>(0x40C90FDBu);
  }
  // Writes 8-byte entries: a signed step, then a yaw offset. It adds no terminator, so the caller
  // must end the list with -1; entries of an earlier, longer table remain behind it.
  void emission39(std::initializer_list<std::pair<s32, f32>> entries) {
    u32 i = 0;
    for (const auto& e : entries) {
      psp_store_u32(EM17_CLASS39_EMISSIONS + 8 * i, static_cast<u32>(e.first));
      psp_store_float(EM17_CLASS39_EMISSIONS + 8 * i + 4, e.second);
      ++i;
    }
  }
  std::vector<std::string> log;
  std::vector<u32> args, draws;
  std::vector<Spawn> spawns;
  u32 here = 1, made = NEW_OBJECT, draw_index = 0;
  f32 unit = 0.5f, signed_value = -0.25f;
};

TEST_F(EmitterTest, ConstructAndDestruct) {
  const struct { u32 construct, destruct, vtable; } classes[] = {
      {em::em17_class39_construct::address, em::em17_class39_destruct::address, EM17_CLASS39_VTABLE},
      {em::em17_class47_construct::address, em::em17_class47_destruct::address, EM17_CLASS47_VTABLE}};
  for (const auto& c : classes) {
    SCOPED_TRACE(testing::Message() << std::hex << c.vtable);
    log.clear();
    call_with(c.construct, EMITTER);
    EXPECT_EQ(reg(R_V0), EMITTER);
    EXPECT_EQ(psp_load_u32(EMITTER + MANAGED_OBJECT_VTABLE), c.vtable);
    EXPECT_EQ(log, (std::vector<std::string>{"construct"}));
    // Only flag 1 may delete. 0x18000 is non-zero, but its low halfword 0x8000 is negative as a
    // signed 16-bit value, so a plain non-zero test of the flag would fail here.
    for (u32 flag : {1u, 0u, 0x18000u}) {
      log.clear();
      args.clear();
      // Wiped so that the destructor has to store its own class's table again.
      psp_store_u32(EMITTER + MANAGED_OBJECT_VTABLE, 0);
      call_with(c.destruct, EMITTER, flag);
      EXPECT_EQ(reg(R_V0), EMITTER);
      EXPECT_EQ(psp_load_u32(EMITTER + MANAGED_OBJECT_VTABLE), c.vtable);
      EXPECT_EQ(log, flag == 1 ? (std::vector<std::string>{"destruct", "delete"}) : std::vector<std::string>{"destruct"});
      // The base destructor gets 0 in a1, not the caller's flag; deletion is the separate call
      // that follows.
      EXPECT_EQ(args[0], 0u);
    }
    log.clear();
    // A null object is returned as it is, with no call made, even though the flag asks for
    // deletion.
    call_with(c.destruct, 0, 1);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(EmitterTest, SpawnersAppendToTheManagersList) {
  for (u32 fn : {u32{em::em17_spawn_class39_on_actor::address}, u32{em::em17_spawn_class47_on_actor::address}}) {
    SCOPED_TRACE(testing::Message() << std::hex << fn);
    const bool c47 = fn == em::em17_spawn_class47_on_actor::address;
    // An empty list first, then one with an old tail whose next link must be pointed at the new
    // object.
    for (u32 tail : {0u, TAIL}) {
      log.clear();
      args.clear();
      psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, tail);
      psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 6);
      // Stale links, so the append has to write both of them, including the zero ones.
      psp_store_u32(NEW_OBJECT + MANAGED_OBJECT_PREV, 0x99);
      psp_store_u32(NEW_OBJECT + MANAGED_OBJECT_NEXT, 0x99);
      call_with(fn, OWNER);
      EXPECT_EQ(log, (std::vector<std::string>{"here", "new", "init"}));
      if (c47) {
        EXPECT_EQ(args[0], 17u);  // the owner's kind
      }
      EXPECT_EQ(psp_load_u32(NEW_OBJECT + MANAGED_OBJECT_OWNER), OWNER);
      EXPECT_EQ(psp_load_u32(NEW_OBJECT + MANAGED_OBJECT_NEXT), 0u);
      EXPECT_EQ(psp_load_u32(NEW_OBJECT + MANAGED_OBJECT_PREV), tail);
      if (tail != 0) {
        EXPECT_EQ(psp_load_u32(TAIL + MANAGED_OBJECT_NEXT), NEW_OBJECT);
      }
      EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), NEW_OBJECT);
      EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 7u);
    }
    log.clear();
    // When the area test fails, nothing is allocated.
    here = 0;
    call_with(fn, OWNER);
    EXPECT_EQ(log, (std::vector<std::string>{"here"}));
    here = 1;
    // When the allocation fails, init and the append are skipped, and the count stays at the 7
    // left by the loop above.
    made = 0;
    log.clear();
    call_with(fn, OWNER);
    EXPECT_EQ(log, (std::vector<std::string>{"here", "new"}));
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 7u);
    made = NEW_OBJECT;
  }
}

TEST_F(EmitterTest, Class39StartAndTheNoops) {
  draws = {16384};
  psp_store_u16(EMITTER + MANAGED_OBJECT_HALF_56, 9);
  call_with(em::em17_class39_start::address, EMITTER);
  // The order matters as well as the calls: the size draw comes before the yaw draw, and the hook
  // runs last.
  EXPECT_EQ(log, (std::vector<std::string>{"unit", "random", "hook"}));
  EXPECT_EQ(psp_load_u16(EMITTER + MANAGED_OBJECT_HALF_56), 0u);
  // 0.25 + 1.1, so a unit draw of 0.5 gives a factor of about 1.35.
  EXPECT_EQ(psp_load_float(EMITTER + EM17_CLASS39_EMITTER_SIZE_FACTOR), 0.5f * 0.5f + 1.1f);
  EXPECT_EQ(psp_load_float(EMITTER + EM17_CLASS39_EMITTER_BASE_YAW), angle(16384));
  handler_is(EM17_CLASS39_START_HANDLER);
  log.clear();
  for (u32 fn : {u32{em::em17_class39_noop_a::address}, u32{em::em17_class39_noop_b::address},
                 u32{em::em17_class47_noop_a::address}, u32{em::em17_class47_noop_b::address}}) {
    // A value the no-ops must leave alone, since they return nothing.
    reg(R_V0) = 0x42;
    call_with(fn, EMITTER);
    EXPECT_EQ(reg(R_V0), 0x42u);
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(EmitterTest, Class39EmitStepWalksItsTable) {
  // Two entries share step 2 and none have steps 1, 3 or 4, which gives the counts 1, 0, 2, 0, 0,
  // 1 over six calls.
  emission39({{0, 0.5f}, {2, 0.25f}, {2, 0.75f}, {5, 1.0f}, {-1, 0.0f}});
  psp_store_float(EMITTER + EM17_CLASS39_EMITTER_SIZE_FACTOR, 1.3f);
  psp_store_float(EMITTER + EM17_CLASS39_EMITTER_BASE_YAW, 2.0f);
  for (u32 i = 0; i < 3; ++i) psp_store_float(OWNER + GAME_ACTOR_POSITION + 4 * i, 10.0f + i);
  psp_store_u32(OWNER + GAME_ACTOR_POSITION + 12, 0x3F800000);
  psp_store_float(OWNER + GAME_ACTOR_GROUND_HEIGHT, -4.0f);
  // Action set 3 keeps the emitter running; with another value it ends after its first step.
  psp_store_u8(OWNER + GAME_ACTOR_ACTION_SET, 3);
  draws = {100, 200, 300};
  const u32 F = em::em17_class39_emit_step::address;
  std::vector<size_t> counts;
  for (u32 step = 0; step < 6; ++step) {
    spawns.clear();
    call_with(F, EMITTER);
    counts.push_back(spawns.size());
    EXPECT_EQ(psp_load_u16(EMITTER + MANAGED_OBJECT_HALF_56), step + 1);
    if (step < 5) {
      EXPECT_EQ(psp_load_u32(EMITTER + MANAGED_OBJECT_STATE), 0u);  // still emitting
    }
  }
  EXPECT_EQ(counts, (std::vector<size_t>{1, 0, 2, 0, 0, 1}));
  // The spawn of the sixth call, made from the entry {5, 1.0}.
  const Spawn& s = spawns[0];
  EXPECT_EQ(s.regs, (std::vector<u32>{4365, 0x1111, 0x2222, 74, 25}));
  // x, z and w come from the owner's position, but y is its ground height: -4 rather than 11.
  EXPECT_EQ(s.p, (std::vector<f32>{10.0f, -4.0f, 12.0f, 1.0f}));
  EXPECT_EQ(s.q[0], 0.0f);
  // The emitter's base yaw plus the entry's own offset.
  EXPECT_EQ(s.q[1], 2.0f + 1.0f);
  EXPECT_EQ(s.q[2], angle(100));  // the fourth spawn's draw: 100, 200, 300, 100
  EXPECT_EQ(s.q[3], 0.0f);
  EXPECT_EQ(s.v, (std::vector<f32>{1.3f, 1.3f, 1.0f, 0.0f}));
  EXPECT_EQ(s.x, (std::vector<f32>{0.0f, 0.0f, -0.25f * std::bit_cast<f32>(0x3C0EFA36u), 0.0f}));
  EXPECT_EQ(s.stack[0], EM17_CLASS39_DATA_A);
  EXPECT_EQ(s.stack[2], EM17_CLASS39_DATA_B);
  EXPECT_EQ(s.stack[3], EM17_CLASS39_DATA_C);
  // The sixth step walked to the -1 entry: the end record.
  handler_is(EM17_CLASS39_END_HANDLER);
}

TEST_F(EmitterTest, Class39EndsOutsideGroup3OrAtOnceOnAnEmptyTable) {
  // The entry at step 4 is never reached: action set 2 ends the emitter in the same call that
  // spawns the entry at step 0.
  emission39({{0, 0.0f}, {4, 0.0f}, {-1, 0.0f}});
  psp_store_u8(OWNER + GAME_ACTOR_ACTION_SET, 2);
  call_with(em::em17_class39_emit_step::address, EMITTER);
  EXPECT_EQ(spawns.size(), 1u);  // the entries due spawn first
  handler_is(EM17_CLASS39_END_HANDLER);
  emission39({{-1, 0.0f}});
  psp_store_u8(OWNER + GAME_ACTOR_ACTION_SET, 3);
  psp_store_u16(EMITTER + MANAGED_OBJECT_HALF_56, 0);
  // Clears the end record left by the call before, which would otherwise satisfy the next check by
  // itself.
  for (u32 w = 0; w < 3; ++w) psp_store_u32(EMITTER + MANAGED_OBJECT_STATE + 4 * w, 0);
  spawns.clear();
  call_with(em::em17_class39_emit_step::address, EMITTER);
  EXPECT_TRUE(spawns.empty());
  handler_is(EM17_CLASS39_END_HANDLER);
  emission39({{-5, 0.0f}, {3, 0.0f}, {-1, 0.0f}});  // a negative step is passed by, not matched
  // 0xFFFB is -5 as a signed halfword. The entry at -5 is then due and spawns, and 3 lies ahead,
  // so the walk stops there. Read as unsigned, 65531 would be past both entries and the walk would
  // reach -1 and end. Only -1 closes the table, not just any negative step.
  psp_store_u16(EMITTER + MANAGED_OBJECT_HALF_56, 0xFFFB);
  for (u32 w = 0; w < 3; ++w) psp_store_u32(EMITTER + MANAGED_OBJECT_STATE + 4 * w, 0);
  call_with(em::em17_class39_emit_step::address, EMITTER);
  EXPECT_EQ(spawns.size(), 1u);
  EXPECT_EQ(psp_load_u32(EMITTER + MANAGED_OBJECT_STATE), 0u);  // stopped at step 3, still in group 3
}

TEST_F(EmitterTest, Class47StartTakesTheOwnersSizeAndPosition) {
  psp_store_float(OWNER + GAME_ACTOR_SIZE, 3.0f);
  // The parameter table is indexed by the owner's kind, 17 from the fixture.
  psp_store_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 17 + ACTOR_KIND_PARAMS_REFERENCE_SIZE, 2.0f);
  for (u32 i = 0; i < 4; ++i) psp_store_float(OWNER + GAME_ACTOR_POSITION + 4 * i, 5.0f + i);
  // Both counters start dirty: +56's step count and +58's count of entries already emitted must
  // each go back to 0.
  psp_store_u16(EMITTER + MANAGED_OBJECT_HALF_56, 3);
  psp_store_u16(EMITTER + MANAGED_OBJECT_HALF_58, 3);
  draws = {65362};
  unit = 1.0f;
  call_with(em::em17_class47_start::address, EMITTER);
  EXPECT_EQ(log, (std::vector<std::string>{"unit", "random", "hook"}));
  // 1.5 times 1.1, about 1.65: the owner's size relative to its kind's reference size, varied by
  // the unit draw. It fills x, y and z, while w stays 0.
  const f32 s = 3.0f / 2.0f * (0.8f + 0.3f * 1.0f);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(EMITTER + EM17_CLASS47_EMITTER_SCALE + 4 * i), s);
  EXPECT_EQ(psp_load_float(EMITTER + EM17_CLASS47_EMITTER_SCALE + 12), 0.0f);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(EMITTER + EM17_CLASS47_EMITTER_START_POSITION + 4 * i), 5.0f + i);
  EXPECT_EQ(psp_load_float(EMITTER + EM17_CLASS47_EMITTER_BASE_YAW), angle(65362));
  EXPECT_EQ(psp_load_u16(EMITTER + MANAGED_OBJECT_HALF_56), 0u);
  EXPECT_EQ(psp_load_u16(EMITTER + MANAGED_OBJECT_HALF_58), 0u);
  handler_is(EM17_CLASS47_START_HANDLER);
}

// This table has no end mark: the emitter stops once its entry count reaches 18. The owner's
// action set is never set here, and emission still runs through all seven calls.
TEST_F(EmitterTest, Class47EmitsItsEighteenThenEnds) {
  // Steps 0, 0, 1, 3 and fourteen at 6; variants alternate.
  for (u32 i = 0; i < 18; ++i) {
    // Entries 4 to 17 are the fourteen at step 6, so the last call has to emit them all at once.
    const u16 step = i < 2 ? 0 : i == 2 ? 1 : i == 3 ? 3 : 6;
    psp_store_u16(EM17_CLASS47_EMISSIONS + 8 * i, step);
    psp_store_u16(EM17_CLASS47_EMISSIONS + 8 * i + 2, i & 1);
    psp_store_float(EM17_CLASS47_EMISSIONS + 8 * i + 4, 0.125f * i);
  }
  psp_store_u32(EM17_CLASS47_VARIANT_WORDS, 0xA0);
  psp_store_u32(EM17_CLASS47_VARIANT_WORDS + 4, 0xA1);
  psp_store_float(EMITTER + EM17_CLASS47_EMITTER_BASE_YAW, 1.0f);
  draws = {1000};
  const u32 F = em::em17_class47_emit_step::address;
  std::vector<size_t> counts;
  for (u32 step = 0; step < 7; ++step) {
    spawns.clear();
    call_with(F, EMITTER);
    counts.push_back(spawns.size());
    if (step < 6) {
      EXPECT_EQ(psp_load_u32(EMITTER + MANAGED_OBJECT_STATE), 0u);
    }
  }
  EXPECT_EQ(counts, (std::vector<size_t>{2, 1, 0, 1, 0, 0, 14}));
  EXPECT_EQ(psp_load_u16(EMITTER + MANAGED_OBJECT_HALF_58), 18u);
  EXPECT_EQ(psp_load_u16(EMITTER + MANAGED_OBJECT_HALF_56), 7u);
  handler_is(EM17_CLASS47_END_HANDLER);
  // The last call begins at entry 4, so its second spawn is entry 5: offset 0.625 on a base yaw of
  // 1, and variant 5 & 1 = 1, which selects the word 0xA1.
  const Spawn& s = spawns[1];  // entry 5
  // The position argument points into the emitter, at the place its start saved, so these spawns
  // do not follow the owner.
  EXPECT_EQ(s.regs, (std::vector<u32>{8525, 0x1111, 0x2222, 17, EMITTER + EM17_CLASS47_EMITTER_START_POSITION,
                                      EM17_CLASS47_DATA_A}));
  EXPECT_EQ(s.q, (std::vector<f32>{0.0f, 1.0f + 0.125f * 5, angle(1000), 0.0f}));
  EXPECT_EQ(s.stack, (std::vector<u32>{EM17_CLASS47_DATA_B, EM17_CLASS47_DATA_C, 0xA1}));
}

}  // namespace
