// The kind-79 class's small methods: destructor, mesh-group opacity, the periodic object,
// condition 10 with its action change, the queries, the class-0x01 object and the empty method.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Calls the small methods by address on an actor laid out by hand in guest memory, then checks v0,
// the bytes written and what the callees received. The callees are fakes that check their own
// arguments, so no real spawn or model code runs. A change of action is a virtual call, so the
// fixture plants a logged fake in slot +136 of a made-up vtable and reads the requests back from
// the call log. That log builds up across calls, so tests with several cases clear it before each
// one.
constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08D10000, MODEL = 0x08D20000, ENTRIES = 0x08D30000;
constexpr u32 LIST = 0x08D40000, GAME_STATE = 0x08CB0000, CHANGE = 0x08D50000;

class Kind79MethodsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_task::kit_register_module);
    // The periodic method reaches the frame counter through this global pointer, so it must be set
    // before that method runs.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 136, CHANGE);
    fake_logged(CHANGE, "change", [this] { EXPECT_EQ(reg(R_A0), ACTOR); });
  }
  // The changes of action in call_log, each as set << 16 | number << 8 | mode.
  std::vector<u32> changes() const {
    std::vector<u32> out;
    // The log also holds other logged fakes, such as the class-0x18 spawn, so calls are filtered
    // by address. Action 4, sub-action 2, mode 2 packs to 0x40202.
    for (const guest_call& c : call_log) {
      if (c.fn == CHANGE) out.push_back(c.arg(1) << 16 | c.arg(2) << 8 | c.arg(3));
    }
    return out;
  }
};

TEST_F(Kind79MethodsTest, DestroyTestsTheLow16BitsOfTheFlag) {
  struct Case {
    u32 object, flag, deletes;
  };
  // The low 16 bits are read as signed and must be positive to delete: 0x10001 gives 1 and
  // deletes, 0x18000 gives -32768 and does not. A null object runs neither destructor nor delete
  // and is returned as 0.
  const Case CASES[] = {{ACTOR, 1, 1}, {ACTOR, 0x10001, 1}, {ACTOR, 0, 0}, {ACTOR, 0x18000, 0}, {0, 1, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flag);
    // Clears the vtable word left by the previous case, so the check in the base fake sees only
    // this call's write.
    psp_store_u32(ACTOR, 0);
    u32 bases = 0, deletes = 0;
    fake_fn(gt::actor_base_destructor::address, [&] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The base gets flag 0 whatever the caller passed, so the delete is left to the kind-79
      // destructor and happens at most once.
      EXPECT_EQ(reg(R_A1), 0u);
      // The class's own vtable must already be in place when the base destructor is entered.
      EXPECT_EQ(psp_load_u32(ACTOR), 0x089BCE3Cu);
      ++bases;
    });
    fake_fn(eb::object_delete_noop::address, [&] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      ++deletes;
    });
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(gt::fam5_k79_destroy::address);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(bases, c.object != 0 ? 1u : 0u);
    EXPECT_EQ(deletes, c.deletes);
  }
}

TEST_F(Kind79MethodsTest, MeshGroupOpacityHidesThreeMaterialsLateInMotion1068) {
  psp_store_u32(ACTOR + 80, MODEL);
  psp_store_u32(ACTOR + 88, ENTRIES);
  psp_store_u8(ACTOR + 560, 0x80);
  // Maps positions to material numbers. Hiding goes by position, so positions 0, 2 and 3 mean
  // materials 6, 4 and 2 here.
  const u8 list[5] = {6, 1, 4, 2, 9};
  for (u32 k = 0; k < 5; ++k) psp_store_u8(LIST + k, list[k]);
  u32 count = 5;
  f32 frame = 0.0f;
  fake_fn(eb::model_record_byte16::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    // The extra 0x100 shows that only the low byte is the count: 0x105 still means 5 materials.
    reg(R_V0) = 0x100 | count;
  });
  fake_fn(eb::model_part_slot_ptr::address, [&] {
    EXPECT_EQ(reg(R_A2), 0u);
    reg(R_V0) = LIST;
  });
  fake_fn(eb::animation_frame_reached_test::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR + 128);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(guest_regs.f[12], 222.0f);
    reg(R_V0) = frame >= 222.0f ? 1 : 0;
  });
  struct Case {
    u32 group, motion;
    f32 frame;
    u32 count;
    u8 want[5];  // opacity of the materials 6, 1, 4, 2, 9
  };
  // The rows change one condition at a time: all met, one frame early, another motion, another
  // group. The last row has a count of 2, so materials 4, 2 and 9 keep their marker 0x11.
  const Case CASES[] = {
      {0, 1068, 222.0f, 5, {0, 0x80, 0, 0, 0x80}},
      {0, 1068, 221.0f, 5, {0x80, 0x80, 0x80, 0x80, 0x80}},
      {0, 1067, 300.0f, 5, {0x80, 0x80, 0x80, 0x80, 0x80}},
      {1, 1068, 300.0f, 5, {0x80, 0x80, 0x80, 0x80, 0x80}},
      {0xFFFF0000, 1068, 300.0f, 2, {0, 0x80, 0x11, 0x11, 0x11}},  // group 0 in the low 16 bits
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion * 10 + c.group);
    for (u32 k = 0; k < 5; ++k) psp_store_u8(ENTRIES + 16 * list[k] + 3, 0x11);
    psp_store_u16(ACTOR + 804, c.motion);
    frame = c.frame;
    count = c.count;
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.group;
    call(gt::fam5_k79_mesh_group_opacity::address);
    for (u32 k = 0; k < 5; ++k) EXPECT_EQ(psp_load_u8(ENTRIES + 16 * list[k] + 3), c.want[k]) << k;
  }
  // The loop tests its count only after a pass, so without the early exit material 6 would be
  // written once.
  count = 0;  // an empty group writes nothing
  psp_store_u8(ENTRIES + 16 * 6 + 3, 0x22);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0;
  call(gt::fam5_k79_mesh_group_opacity::address);
  EXPECT_EQ(psp_load_u8(ENTRIES + 16 * 6 + 3), 0x22u);
}

TEST_F(Kind79MethodsTest, PeriodicObjectEverySixtiethFrame) {
  std::vector<u32> spawned;
  fake_fn(gs::spawn_class06_at_position::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 10u);
    EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 20.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
    EXPECT_EQ(guest_regs.f[12], 1.2f);
    spawned.push_back(psp_load_u16(GAME_STATE + 28));
  });
  // Frame 0 counts as a multiple of 60, and 65520 = 1092 * 60 is the last multiple a 16-bit
  // counter can hold.
  for (const u32 frame : {0u, 1u, 59u, 60u, 61u, 120u, 65520u}) {
    psp_store_u16(GAME_STATE + 28, frame);
    reg(R_A0) = ACTOR;
    call(gt::fam5_k79_periodic_class06_spawn::address);
  }
  EXPECT_EQ(spawned, (std::vector<u32>{0, 60, 120, 65520}));
}

TEST_F(Kind79MethodsTest, ConditionTenAndItsActionChange) {
  u32 busy = 0;
  fake_fn(gt::actor_test_bytes_1520_1522::address, [&] { reg(R_V0) = busy; });
  fake_logged(gs::spawn_class18::address, "spawn18", [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 2u);
    EXPECT_EQ(reg(R_A2), 11u);
  });
  struct Case {
    u32 kind, controlled, busy, gauge, action, ground;
    u32 change;  // 0: none
  };
  // Ground 2 selects sub-action 4, anything else sub-action 2. Gauge bit 0x08 blocks the change
  // while 0xF7, all the other bits, does not. Actions 4 and 6 block it and 7 does not.
  const Case CASES[] = {
      {79, 1, 0, 0, 1, 2, 4 << 16 | 4 << 8 | 2}, {79, 1, 0, 0, 1, 0, 4 << 16 | 2 << 8 | 2},
      {12, 0, 0, 0, 1, 0, 0},                    {12, 1, 1, 0, 1, 0, 0},
      {12, 1, 0x100, 0, 1, 0, 4 << 16 | 2 << 8 | 2},  // only the low byte of the test counts
      {12, 1, 0, 0x08, 1, 0, 0},                 {12, 1, 0, 0xF7, 1, 0, 4 << 16 | 2 << 8 | 2},
      {12, 1, 0, 0, 4, 0, 0},                    {12, 1, 0, 0, 6, 0, 0},
      {12, 1, 0, 0, 7, 0, 4 << 16 | 2 << 8 | 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 1000 + c.action * 10 + c.controlled);
    psp_store_u8(ACTOR + 488, c.kind);
    // A hold time with its top bit set: the actor keeps the halfword 0xFFF0, but the spawn
    // receives it sign-extended as 0xFFFFFFF0.
    psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * c.kind + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFFF0);
    psp_store_u8(ACTOR + 1755, c.controlled);
    busy = c.busy;
    psp_store_u8(ACTOR + 1314, c.gauge);
    psp_store_u8(ACTOR + 664, c.action);
    psp_store_u8(ACTOR + 640, c.ground);
    // A marker: the action-end byte may be cleared only when a change is requested, so blocked
    // cases must still read 9.
    psp_store_u8(ACTOR + 1205, 9);
    call_log.clear();
    reg(R_A0) = ACTOR;
    call(gt::fam5_k79_enter_condition_10::address);
    EXPECT_EQ(psp_load_u16(ACTOR + 1220), 0xFFF0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), 10u);
    std::vector<guest_call> spawns;  // hold time a3, size f12, rate f13
    for (const guest_call& call : call_log) {
      if (call.fn == gs::spawn_class18::address) spawns.push_back(call);
    }
    // The class-0x18 object is spawned once in every case, even when the change of action is
    // blocked.
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].arg(3), 0xFFFFFFF0u);
    EXPECT_EQ(spawns[0].f[0], c.kind == 79 ? 70.0f : 30.0f);
    EXPECT_EQ(spawns[0].f[1], c.kind == 79 ? 1.5f : 1.0f);
    EXPECT_EQ(changes(), c.change == 0 ? std::vector<u32>{} : std::vector<u32>{c.change});
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), c.change == 0 ? 9u : 0u);
  }
}

TEST_F(Kind79MethodsTest, QueriesAndTheFlagTest) {
  u32 near = 0;
  fake_fn(gt::actor_near_listed_actor_test::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 59u);
    EXPECT_EQ(reg(R_A2), 1u);
    EXPECT_EQ(guest_regs.f[12], 2000.0f);
    reg(R_V0) = near;
  });
  struct Query {
    u32 q, near, byte2018, want;
  };
  // Both the query and the near test's answer count by their low byte, so 0x101 is query 1 and
  // 0x201 is a yes. An answer of 2 is a no, since only 1 is accepted. Query 2 ignores the near
  // test, and query 3 gives 0.
  const Query QUERIES[] = {{1, 1, 0, 1}, {1, 0x201, 0, 1}, {1, 2, 1, 0}, {0x101, 1, 0, 1},
                           {2, 0, 1, 1}, {0x102, 0, 1, 1}, {2, 1, 0, 0}, {3, 1, 1, 0}};
  for (const Query& c : QUERIES) {
    SCOPED_TRACE(c.q);
    near = c.near;
    psp_store_u8(ACTOR + 2018, c.byte2018);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.q;
    call(gt::fam5_k79_query::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
  struct Flags {
    u32 byte2019, flags, byte2018, want;
  };
  // 0xFFDF sets every bit of the low halfword except 0x20, so no other flag there may count. Any
  // nonzero byte +2019 overrides both the flag and byte +2018.
  const Flags FLAGS[] = {{0, 0x20, 0, 1}, {0, 0, 1, 1}, {0, 0xFFDF, 0, 0}, {1, 0x20, 1, 0}, {0x80, 0, 1, 0}};
  for (const Flags& c : FLAGS) {
    SCOPED_TRACE(c.flags);
    psp_store_u8(ACTOR + 2019, c.byte2019);
    psp_store_u32(ACTOR + 1592, c.flags);
    psp_store_u8(ACTOR + 2018, c.byte2018);
    reg(R_A0) = ACTOR;
    call(gt::fam5_k79_flag_test::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
}

TEST_F(Kind79MethodsTest, ClassOneObjectAndTheEmptyMethod) {
  u32 attached = 0, calls_of_4 = 0;
  fake_fn(gs::spawn_class01_on_entity::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0x1234u);
    ++attached;
  });
  fake_fn(gs::spawn_class07_for_actor::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 4u);
    ++calls_of_4;
  });
  for (const u32 kind : {79u, 80u}) {
    psp_store_u8(ACTOR + 488, kind);
    reg(R_A0) = ACTOR;
    // The method never touches a2, so the value must reach the class-0x01 spawn as it was given.
    reg(R_A2) = 0x1234;
    call(gt::fam5_k79_attach_class01::address);
  }
  EXPECT_EQ(attached, 2u);
  // Kind 80 gets the class-0x01 object but not the second call, which is for kind 79 only.
  EXPECT_EQ(calls_of_4, 1u);
  reg(R_A0) = 0x1111;
  reg(R_V0) = 0x2222;
  call(gt::psp_func_09B56FE8::address);
  EXPECT_EQ(reg(R_A0), 0x1111u);
  EXPECT_EQ(reg(R_V0), 0x2222u);
}

TEST_F(Kind79MethodsTest, ActionEntriesResetTheMotionStateThenJumpToTheChange) {
  struct Case {
    u32 address, mode, change;
  };
  const Case CASES[] = {{gt::fam5_enter_action_0_1::address, 0, 0 << 16 | 1 << 8 | 0},
                        {gt::fam5_enter_action_2_0::address, 2, 2 << 16 | 0 << 8 | 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode);
    // The fields start with values that differ from the expected ones, so a missing write shows.
    // In the collision flags only bit 1 may go: 0xF00F becomes 0xF00D.
    psp_store_float(ACTOR + 1200, 0.25f);
    psp_store_u8(ACTOR + 640, 7);
    psp_store_u32(ACTOR + 1040, 0xF00F);
    psp_store_u8(ACTOR + 1205, 9);
    psp_store_u8(ACTOR + 1206, 9);
    call_log.clear();
    // Replaces the fixture's fake for this case, because the state has to be checked at the moment
    // of the change, not after the return.
    fake_logged(CHANGE, "change", [this, c] {
      // Everything is in place before the change runs.
      EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
      EXPECT_EQ(psp_load_u8(ACTOR + 640), c.mode);
      EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xF00Du);
      EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
      EXPECT_EQ(psp_load_u8(ACTOR + 1206), 0u);
      EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // a jump: it returns to our caller
      reg(R_V0) = 0x77;
    });
    reg(R_A0) = ACTOR;
    call(c.address);
    EXPECT_EQ(changes(), std::vector<u32>{c.change});
    // The change's own v0 comes back unaltered, as nothing of the entry routine runs after the
    // jump.
    EXPECT_EQ(reg(R_V0), 0x77u);
  }
  reg(R_A0) = 0x1111;
  call(gt::fam5_empty_function::address);
  EXPECT_EQ(reg(R_A0), 0x1111u);
}

}  // namespace
