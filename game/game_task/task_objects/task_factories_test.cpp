/*
 * Checks the first set of task object factories, then those whose number of objects or choice of
 * effects depends on an argument. The table rows go through the fixture's shared checks. Two
 * derived fixtures cover the rest: they replace the guest constructors, initialisers and effect
 * spawners with fakes, run one factory, and turn call_log back into a list of what was made, in
 * order. The log keeps growing within a test, so it is cleared before a run whose calls are to be
 * counted alone.
 */
#include <array>

#include "game/game_task/task_objects/task_factories_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

// Row order matters: MonsterAttackFactoryReturnsItsObject picks row "05" by its index 4, so a row
// inserted above it would shift the wrong factory into that test. Several factories differ only in
// their initialiser; 11, 12, 12b and 13, for instance, share size, base constructor and table
// 0x089BD46C.
const Member MEMBERS[] = {
    {"01", gt::spawn_task_object_01::address, 3, false, 224, gt::player_attack_object_construct::address, 0,
     gt::player_attack_object_init::address},
    {"02", gt::spawn_task_object_02::address, 2, true, 224, gt::actor_attack_object_construct::address, 0,
     gt::actor_attack_object_init::address},
    {"03", gt::spawn_task_object_03::address, 2, false, 224, gt::actor_attack_object_construct::address, 0,
     gt::actor_attack_object_init_from_managed::address},
    {"04", gt::spawn_task_object_04::address, 3, false, 224, gt::actor_attack_object_construct::address, 0,
     gt::actor_attack_object_init_at::address},
    {"05", gt::spawn_task_object_05::address, 2, true, 224, gt::monster_attack_object_construct::address, 0,
     gt::monster_attack_object_init::address, -1, 0, true},
    {"em02_a", gt::spawn_task_object_em02_a::address, 2, true, 224, 0x09D28560, 0, 0x09D285F8},
    {"em02_b", gt::spawn_task_object_em02_b::address, 2, false, 224, 0x09D28560, 0, 0x09D28688},
    {"em07_a", gt::spawn_task_object_em07_a::address, 2, true, 240, 0x09D24218, 0, 0x09D242B0},
    {"em07_b", gt::spawn_task_object_em07_b::address, 3, true, 240, 0x09D24218, 0, 0x09D24348},
    {"em07_c", gt::spawn_task_object_em07_c::address, 3, true, 240, 0x09D24218, 0, 0x09D243E0},
    {"em07_d", gt::spawn_task_object_em07_d::address, 2, false, 240, 0x09D24218, 0, 0x09D24480},
    {"07", gt::spawn_task_object_07::address, 3, true, 224, gt::task_record_object_construct::address, 0,
     gt::task_record_object_init::address, 2},
    {"08", gt::spawn_task_object_08::address, 6, true, 592, BASE, 0x089BD428, gt::task_effect_init_at_joint::address},
    {"09", gt::spawn_task_object_09::address, 7, true, 592, BASE, 0x089BD428,
     gt::task_effect_init_at_joint_ex::address},
    {"10", gt::spawn_task_object_10::address, 6, true, 592, BASE, 0x089BD428, gt::task_effect_init_at_point::address},
    {"11", gt::spawn_task_object_11::address, 4, false, 224, BASE, 0x089BD46C,
     gt::task_class_2_init_a::address},
    {"12", gt::spawn_task_object_12::address, 3, false, 224, BASE, 0x089BD46C,
     gt::task_class_2_init_b::address},
    {"12b", gt::spawn_task_object_12b::address, 4, false, 224, BASE, 0x089BD46C,
     gt::task_class_2_init_c::address},
    {"13", gt::spawn_task_object_13::address, 5, false, 224, BASE, 0x089BD46C,
     gt::task_class_2_init_d::address},
    {"13b", gt::spawn_item_task_object::address, 4, false, 336, gt::task_placed_object_construct::address, 0,
     gt::task_placed_object_init::address},
    {"14", gt::spawn_task_object_14::address, 2, false, 224, BASE, 0x089BD504,
     gt::task_motion_record_object_init::address},
    {"15", gt::spawn_task_object_15::address, 2, false, 224, gt::task_placed_trap_construct::address, 0,
     gt::task_placed_trap_init::address},
    {"16", gt::spawn_task_object_16::address, 2, true, 224, gt::task_motion_watch_object_construct::address, 0,
     gt::task_motion_watch_object_init::address},
    {"17", gt::spawn_task_object_17::address, 2, true, 224, gt::task_hand_bomb_construct::address, 0,
     gt::task_hand_bomb_init::address},
    {"18", gt::spawn_task_object_18::address, 2, true, 224, gt::task_motion_link_object_construct::address, 0,
     gt::task_motion_link_object_init::address},
    {"em15", gt::spawn_task_object_em15::address, 2, true, 224, 0x09D29D48, 0, 0x09D29DE0},
    {"em20", gt::spawn_task_object_em20::address, 2, true, 256, BASE, 0x089BEA4C, 0x09D2FE88},
    {"em14", gt::spawn_task_object_em14::address, 2, true, 224, 0x09D295E8, 0, 0x09D29680},
    {"em17", gt::spawn_task_object_em17::address, 2, true, 224, 0x09D2B108, 0, 0x09D2B1A0},
    {"em21", gt::spawn_task_object_em21::address, 2, true, 224, 0x09D2A548, 0, 0x09D2A5E0},
    {"19", gt::spawn_task_object_19::address, 2, true, 224, gt::task_motion_bound_object_construct::address, 0,
     gt::task_motion_bound_object_init::address},
};

}  // namespace

TEST_F(TaskFactoriesTest, EveryMemberMakesItsObjectFromTheManagersHeap) {
  check_every_member_makes(MEMBERS, std::size(MEMBERS));
}

// Only rows whose boolean is true are expected to care about the owner; "01", for example, is
// marked false and takes its block without that test.
TEST_F(TaskFactoriesTest, AnOwnerOutsideTheAreaGetsNothing) { check_area_test(MEMBERS, std::size(MEMBERS)); }

TEST_F(TaskFactoriesTest, AFullHeapMakesNothing) { check_full_heap(MEMBERS, std::size(MEMBERS)); }

TEST_F(TaskFactoriesTest, AConstructorResultOfZeroSkipsTheInitialiser) {
  check_constructor_zero(MEMBERS, std::size(MEMBERS));
}

TEST_F(TaskFactoriesTest, MonsterAttackFactoryReturnsItsObject) {
  // Index 4 is row "05".
  const Member& m = MEMBERS[4];
  fake_member(m);
  const u32 first = heap_next;
  spawn(m);
  // The next free heap address, read before the call, is where the object must lie, so the return
  // value is compared with the block itself and not just with nonzero.
  EXPECT_EQ(reg(R_V0), first);
  spawn(m);
  EXPECT_EQ(reg(R_V0), first + 224);  // two calls, two objects
  heap_limit = heap_next;
  spawn(m);
  // The call before left an object address in v0, so this zero has to come from the failed spawn.
  EXPECT_EQ(reg(R_V0), 0u);
}

// The function builds a temporary, calls spawn_task_object_38 with it as the first argument in
// place of the manager it was given, and destroys it afterwards. The constructor fake records the
// address, and the other two fakes compare against it.
TEST_F(TaskFactoriesTest, TemporaryContextSpawnsTheDeployedObject) {
  u32 temp = 0;
  fake_logged(gt::deployed_object_construct::address, "construct", [&] {
    temp = reg(R_A0);
    reg(R_V0) = reg(R_A0);
  });
  fake_logged(gt::spawn_task_object_38::address, "spawn", [&] {
    EXPECT_EQ(reg(R_A0), temp);
    EXPECT_EQ(reg(R_A1), OWNER);
    EXPECT_EQ(reg(R_A2), 22u);
    // 0x1FF does not fit in a byte, so this also shows that the argument is passed on whole.
    EXPECT_EQ(reg(R_A3), 0x1FFu);
  });
  fake_logged(gt::deployed_object_destruct::address, "destruct", [&] {
    EXPECT_EQ(reg(R_A0), temp);
    EXPECT_EQ(reg(R_A1), 0xFFFFFFFFu);
  });
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  reg(R_A1) = OWNER;
  reg(R_A2) = 22;
  reg(R_A3) = 0x1FF;
  run(gt::spawn_task_object_38_static::address);
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"construct", "spawn", "destruct"}));
  // The temporary lies in the frame: 272 bytes below the caller's sp, 16 above the new sp.
  EXPECT_EQ(temp, STACK_TOP - 272 + 16);
  EXPECT_TRUE(allocations().empty());
}

// Fixture for factories that make several objects in one call. The allocation stays with the base
// fixture, the constructor is faked, and both initialisers are logged, so a test can count the
// objects and read the index each one was given.
class CountedFactoriesTest : public TaskFactoriesTest {
 protected:
  // The initialisers' calls in call_log: object, a1, a2, a3, t0, t1 (or the index in a3).
  std::vector<guest_call> made() const {
    std::vector<guest_call> out;
    for (const guest_call& c : call_log) {
      // Accepts either initialiser, so made() counts objects without telling which of the two ran.
      // The log's order is kept, which lets tests compare made()[i] with index i.
      if (c.fn == gt::task_class_4_init_a::address || c.fn == gt::task_class_4_init_b::address) out.push_back(c);
    }
    return out;
  }
  // The base set-up comes first; the fakes added here build on the guest state it prepares.
  void SetUp() override {
    TaskFactoriesTest::SetUp();
    fake_fn(gt::task_class_4_construct::address, [this] {
      ++constructs;
      psp_store_u32(reg(R_A0), 0x089BD6A4);
      reg(R_V0) = reg(R_A0);
    });
    for (u32 init : std::initializer_list<u32>{gt::task_class_4_init_a::address, gt::task_class_4_init_b::address}) {
      // The fake links the object as a real initialiser would, because the order in the manager's
      // list is checked afterwards.
      fake_logged(init, "init", [this] { link(reg(R_A0)); });
    }
  }
};

// Only the low byte of a2 decides the number: 0x100 has a zero low byte and gives two objects, as
// 0 does, while 5 gives one. The argument still reaches the initialiser unmasked, with the
// object's index in a3.
TEST_F(CountedFactoriesTest, Object20MakesTwoForAZeroLowByte) {
  struct Case {
    u32 a2, objects;
  };
  for (const Case& c : {Case{0x100, 2}, Case{5, 1}, Case{0, 2}}) {
    // Clearing per case also means that after the loop the log holds just the last case, whose two
    // objects are the ones compared with the front of the list.
    call_log.clear();
    reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
    reg(R_A1) = OWNER;
    reg(R_A2) = c.a2;
    run(gt::spawn_task_object_20::address);
    ASSERT_EQ(made().size(), c.objects);
    for (u32 i = 0; i < c.objects; ++i) {
      EXPECT_EQ(made()[i].arg(1), OWNER);
      EXPECT_EQ(made()[i].arg(2), c.a2);
      EXPECT_EQ(made()[i].arg(3), i);
    }
    // The parentheses matter: they build c.objects copies of 240, where braces would build a list
    // of two numbers.
    EXPECT_EQ(allocations(), std::vector<u32>(c.objects, 240));
  }
  // The last made is the head, followed by the one before it.
  EXPECT_EQ(listed()[0], made()[1].arg(0));
  EXPECT_EQ(listed()[1], made()[0].arg(0));
}

// The low byte of a2 picks the count: 2 gives four objects, 8 gives two, and the other values
// tried give one. 0x302 has the low byte 2 and so gives four as well, yet is passed on whole. Here
// a3 and t0 belong to the caller, so the index travels in t1, read as arg(5).
TEST_F(CountedFactoriesTest, Object21CountsByTheKindByte) {
  struct Case {
    u32 a2, objects;
  };
  for (const Case& c : {Case{2, 4}, Case{8, 2}, Case{0, 1}, Case{1, 1}, Case{3, 1}, Case{9, 1}, Case{0x302, 4}}) {
    SCOPED_TRACE(c.a2);
    call_log.clear();
    reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
    reg(R_A1) = OWNER;
    reg(R_A2) = c.a2;
    reg(R_A3) = 0x33;
    reg(R_T0) = 0x44;
    run(gt::spawn_task_object_21::address);
    ASSERT_EQ(made().size(), c.objects);
    for (u32 i = 0; i < c.objects; ++i) {
      EXPECT_EQ(made()[i].arg(1), OWNER);
      EXPECT_EQ(made()[i].arg(2), c.a2);
      EXPECT_EQ(made()[i].arg(3), 0x33u);
      EXPECT_EQ(made()[i].arg(4), 0x44u);
      EXPECT_EQ(made()[i].arg(5), i);
    }
  }
}

TEST_F(CountedFactoriesTest, AFailedBlockSkipsOnlyItsIndex) {
  // Leaves room for exactly one 240-byte block.
  heap_limit = heap_next + 240;
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  reg(R_A1) = OWNER;
  reg(R_A2) = 2;
  run(gt::spawn_task_object_21::address);
  ASSERT_EQ(made().size(), 1u);
  EXPECT_EQ(made()[0].arg(5), 0u);
  // Kind 2 asks for four blocks. Failed requests are logged too, so four entries show that the
  // loop goes on after the first failure instead of giving up.
  EXPECT_EQ(allocations().size(), 4u);
  // A later block can still succeed and gets its own index.
  call_log.clear();
  u32 asked = 0;
  fake_logged(eb::heap_alloc::address, "heap_alloc", [&] {
    // The first request fails and later ones succeed. With a2 = 0 the factory asks twice, so the
    // single object made must carry index 1: the index counts attempts, not successes.
    reg(R_V0) = asked++ == 0 ? 0 : TASK_OBJECT_MANAGER_INSTANCE + 0x1000;
  });
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  reg(R_A1) = OWNER;
  reg(R_A2) = 0;
  run(gt::spawn_task_object_20::address);
  ASSERT_EQ(made().size(), 1u);
  EXPECT_EQ(made()[0].arg(3), 1u);
}

// Fixture for spawn_objects_by_kind, which starts effects chosen by a kind and then makes a shot
// object. The effect spawners are logging fakes, and requests() turns their calls into comparable
// values in call order. The kind reaches its code through a table of code addresses in guest
// memory, which each test fills to route a kind to the block it wants to see.
class SpawnByKindTest : public TaskFactoriesTest {
 protected:
  // Holds the registers that matter for one effect call. The defaulted comparison lets whole
  // sequences be checked with one EXPECT_EQ, so every field needs a definite value even where a
  // spawner does not use it.
  struct Request {
    u32 what;  // the spawner's address
    u32 a0, a1, a2, a3, t0;
    f32 f12;
    bool operator==(const Request&) const = default;
  };
  // The spawners' and the muzzle point's calls in call_log: the spawner with a0-a3, t0 (an
  // argument of the class-0x0f spawner only) and f12; the muzzle point with none.
  std::vector<Request> requests() const {
    std::vector<Request> out;
    for (const guest_call& c : call_log) {
      // Its arguments are checked inside its own fake, so the entry carries zeros and only records
      // where in the sequence the call came.
      if (c.fn == gt::shot_muzzle_point::address) out.push_back({c.fn, 0, 0, 0, 0, 0, 0});
      if (c.fn != gs::spawn_class12_on_entity::address && c.fn != gs::spawn_class12_on_entity_b::address &&
          c.fn != gs::spawn_class0f_at_position_for::address && c.fn != gs::spawn_class29_on_entity::address) {
        continue;
      }
      // For the other spawners t0 holds whatever was left there, which would make otherwise equal
      // requests differ, so it is set to 0.
      const u32 t0 = c.fn == gs::spawn_class0f_at_position_for::address ? c.arg(4) : 0;
      out.push_back({c.fn, c.arg(0), c.arg(1), c.arg(2), c.arg(3), t0, c.f[0]});
    }
    return out;
  }
  u32 kind_check = 0;
  u32 shot_init_count = 0;
  u32 shot_regs[5] = {};
  f32 shot_scale = 0;
  // Code addresses that a table entry can hold, one per case block. Their order is tied to
  // EXPECTED in EveryCaseBlockMakesItsPair, which is indexed in step with them.
  static constexpr u32 CASES[] = {0x09b6385c, 0x09b63898, 0x09b638d4, 0x09b6390c, 0x09b63948, 0x09b63984,
                                  0x09b639c0, 0x09b639fc, 0x09b63a50, 0x09b63aa4, 0x09b63afc, 0x09b63b38};
  static constexpr u32 DEFAULT_CODE = 0x09b637e4;

  void SetUp() override {
    TaskFactoriesTest::SetUp();
    fake_fn(eb::actor_halfword1260_kind_check::address, [this] { reg(R_V0) = kind_check; });
    for (u32 spawner : std::initializer_list<u32>{gs::spawn_class12_on_entity::address, gs::spawn_class12_on_entity_b::address,
                        gs::spawn_class0f_at_position_for::address, gs::spawn_class29_on_entity::address}) {
      fake_logged(spawner, "spawner");
    }
    fake_logged(gt::shot_muzzle_point::address, "muzzle_point", [this] {
      EXPECT_EQ(reg(R_A1), OWNER);
      // The callee gets two pointers into the same local area, the second 16 bytes after the
      // first.
      EXPECT_EQ(reg(R_A2), reg(R_A0) + 16);
      EXPECT_EQ(reg(R_A3), 14u);
      psp_store_float(reg(R_A0), 7.0f);
    });
    fake_fn(gt::shot_construct::address, [this] {
      // The factory has to clear all 320 bytes before it calls the constructor. The loop stops at
      // the first nonzero byte, so an uncleared block gives one message and not hundreds.
      for (u32 i = 0; i < 320; ++i) {
        if (psp_load_u8(reg(R_A0) + i) != 0) {
          ADD_FAILURE() << "shot byte +" << i << " not cleared";
          break;
        }
      }
      reg(R_V0) = reg(R_A0);
    });
    fake_fn(gt::shot_init::address, [this] {
      // The arguments are only recorded here; spawn_kind compares them after the run, when it
      // knows which values it passed.
      ++shot_init_count;
      shot_regs[0] = reg(R_A0);
      shot_regs[1] = reg(R_A1);
      shot_regs[2] = reg(R_A2);
      shot_regs[3] = reg(R_A3);
      shot_regs[4] = reg(R_T0);
      shot_scale = guest_regs.f[12];
    });
    // Seventeen entries cover kinds 15 to 31. All start at the default block, so a test overwrites
    // only the entry it is about.
    for (u32 i = 0; i < 17; ++i) psp_store_u32(TASK_FACTORIES_KIND_TABLE + 4 * i, DEFAULT_CODE);
    // This halfword of the owner is expected again as a3 of the class-0x0f requests.
    psp_store_u16(OWNER + 500, 0x8123);
  }
  // Runs the function once and checks the shot, which must be initialised exactly once whatever
  // the effects were. A test whose heap is full therefore cannot use this helper.
  void spawn_kind(u32 a2, u32 mode) {
    call_log.clear();
    shot_init_count = 0;
    reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
    reg(R_A1) = OWNER;
    reg(R_A2) = a2;
    reg(R_A3) = 14;
    reg(R_T0) = mode;
    guest_regs.f[12] = 3.5f;
    run(gt::spawn_objects_by_kind::address);
    EXPECT_EQ(shot_init_count, 1u);
    EXPECT_EQ(shot_regs[1], OWNER);
    EXPECT_EQ(shot_regs[2], a2);
    EXPECT_EQ(shot_regs[3], 14u);
    // The shot gets the mode reduced to 0 or 1, so mode 2 arrives as 1, although the effects do
    // tell 1 and 2 apart.
    EXPECT_EQ(shot_regs[4], mode != 0 ? 1u : 0u);
    EXPECT_EQ(shot_scale, 3.5f);
  }
  // Builds the expected class-12 request for the owner and the value 14 that spawn_kind passes in
  // a3; only selector, variant and size vary between cases.
  Request class12(u32 selector, u32 variant, f32 size) {
    return {gs::spawn_class12_on_entity::address, OWNER, 14, selector, variant, 0, size};
  }
};

TEST_F(SpawnByKindTest, DefaultCodeScalesByModeAndKindCheck) {
  struct Case {
    u32 mode, check;
    f32 first;
    u32 variant;
  };
  // Mode 2 or a nonzero kind check shrinks the first effect to 0.5 and selects variant 1 for the
  // second; modes 0 and 1 with a zero check leave 1.0 and variant 0. The second effect keeps size
  // 1.0 throughout.
  const Case CASES_[] = {{0, 0, 1.0f, 0}, {1, 0, 1.0f, 0}, {2, 0, 0.5f, 1}, {0, 1, 0.5f, 1}, {0, 0x201, 0.5f, 1}};
  for (const Case& c : CASES_) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.check);
    kind_check = c.check;
    psp_store_u8(OWNER + 1372, 40);
    spawn_kind(0x13, c.mode);  // no bit 7: the owner's kind 40
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[0].what, gs::spawn_class12_on_entity_b::address);
    EXPECT_EQ(requests()[0].a0, OWNER);
    EXPECT_EQ(requests()[0].a1, 14u);
    EXPECT_EQ(requests()[0].a2, 0u);
    EXPECT_EQ(requests()[0].f12, c.first);
    EXPECT_EQ(requests()[1], class12(1, c.variant, 1.0f));
  }
}

// With bit 7 of a2 set, the low seven bits are the kind, and the table index is the kind minus 15:
// 0x8F is kind 15 at index 0, and 0x9F is kind 31 at index 16.
TEST_F(SpawnByKindTest, KindsFifteenToThirtyOneGoThroughTheTable) {
  psp_store_u32(TASK_FACTORIES_KIND_TABLE + 4 * 0, CASES[0]);    // kind 15
  psp_store_u32(TASK_FACTORIES_KIND_TABLE + 4 * 16, CASES[4]);   // kind 31
  spawn_kind(0x80 | 15, 0);
  EXPECT_EQ(requests(), (std::vector<Request>{class12(5, 0, 1.0f), class12(6, 0, 1.0f)}));
  spawn_kind(0x80 | 31, 0);
  EXPECT_EQ(requests(), (std::vector<Request>{class12(5, 8, 1.0f), class12(6, 8, 1.0f)}));
  // 14 and 32 are the direct neighbours of the table's range, and 0 and 127 the ends of what seven
  // bits hold. All must take the default block, recognised by its first call to
  // spawn_class12_on_entity_b.
  for (u32 kind : {14u, 32u, 0u, 127u}) {
    SCOPED_TRACE(kind);
    spawn_kind(0x80 | kind, 0);
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[0].what, gs::spawn_class12_on_entity_b::address);
  }
}

TEST_F(SpawnByKindTest, EveryCaseBlockMakesItsPair) {
  const Request point{gt::shot_muzzle_point::address, 0, 0, 0, 0, 0, 0};
  // The point lies in the callee's 80-byte frame, 48 bytes above the new sp; the class-0x0f and
  // class-0x29 spawners receive its address instead of the owner as a0.
  const u32 P = STACK_TOP - 80 + 48;
  const Request class0f_8{gs::spawn_class0f_at_position_for::address, P, 8, 1, 0x8123, OWNER, 0.25f};
  const Request class0f_9{gs::spawn_class0f_at_position_for::address, P, 9, 1, 0x8123, OWNER, 0.25f};
  const Request class0f_2{gs::spawn_class0f_at_position_for::address, P, 2, 1, 0x8123, OWNER, 0.4f};
  // Here the owner goes in a3, where the class-0x0f spawner has the angle, and t0 is not used.
  Request class29{gs::spawn_class29_on_entity::address, P, 12, 1, OWNER, 0, 0.4f};
  // One sequence per entry of CASES, for mode 2: the first effect is therefore 0.5, where the
  // table test above, in mode 0, sees 1.0. Blocks that need a position call the muzzle point
  // between their two effects.
  const std::vector<Request> EXPECTED[] = {
      {class12(5, 0, 0.5f), class12(6, 0, 1.0f)},
      {class12(5, 3, 0.5f), class12(6, 3, 1.0f)},
      {class12(5, 1, 0.5f), class12(6, 1, 1.0f)},  // a3 = 1 from before the jump
      {class12(5, 2, 0.5f), class12(6, 2, 1.0f)},
      {class12(5, 8, 0.5f), class12(6, 8, 1.0f)},
      {class12(5, 6, 0.5f), class12(6, 6, 1.0f)},
      {class12(5, 7, 0.5f), class12(6, 7, 1.0f)},
      {class12(5, 9, 0.5f), point, class0f_8},
      {class12(5, 10, 0.5f), point, class0f_9},
      {class12(5, 11, 0.5f), point, class0f_2},
      {class12(5, 12, 0.5f), class12(6, 12, 1.0f)},
      {class12(5, 13, 0.5f), point, class29},
  };
  for (u32 i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    // Kind 19 has index 19 - 15 = 4, and 0x93 is that kind with bit 7 set. The same entry is
    // rewritten on each pass.
    psp_store_u32(TASK_FACTORIES_KIND_TABLE + 4 * 4, CASES[i]);  // kind 19
    spawn_kind(0x93, 2);
    EXPECT_EQ(requests(), EXPECTED[i]);
  }
  psp_store_u8(OWNER + 1372, 19);
  spawn_kind(0x13, 2);  // the owner's kind
  // The entry for kind 19 still holds the block from the loop's last pass, so the last sequence is
  // expected again.
  EXPECT_EQ(requests(), EXPECTED[11]);
}

// The owner test guards the effects alone: the shot's 320-byte block is still taken, and
// spawn_kind still sees it initialised once.
TEST_F(SpawnByKindTest, AnOwnerOutsideTheAreaGetsOnlyTheShot) {
  area_answer = 0;
  spawn_kind(0x93, 0);
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(allocations(), std::vector<u32>{320});
}

TEST_F(SpawnByKindTest, AFullHeapKeepsTheEffectsButMakesNoShot) {
  // The call is written out here because spawn_kind insists on one initialised shot, and with no
  // heap left there must be none. The two effects do not depend on the block and still appear.
  heap_limit = heap_next;
  call_log.clear();
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  reg(R_A1) = OWNER;
  reg(R_A2) = 0x93;
  reg(R_A3) = 14;
  reg(R_T0) = 0;
  run(gt::spawn_objects_by_kind::address);
  EXPECT_EQ(requests().size(), 2u);
  EXPECT_EQ(shot_init_count, 0u);
}
