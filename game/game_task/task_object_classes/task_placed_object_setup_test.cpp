#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 TABLE = 0x089BD4B0;
constexpr u32 VT_8 = 0x08CA0000, VT_68 = 0x08CA0100, VT_76 = 0x08CA0200;
constexpr u32 POS = 0x08C20000;
constexpr u32 SOUND_MANAGER = 0x08CB0000;
constexpr u32 AREA = 0x0123;

using Events = std::vector<std::string>;

class PlacedObjectSetupTest : public TaskClassTest {
 protected:
  u32 found = 0;             // what find_target_near_point answers
  std::vector<u32> skills;  // the owner's skills
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(OBJECT, TABLE);
    psp_store_u32(TABLE + 8, VT_8);
    psp_store_u32(TABLE + 68, VT_68);
    psp_store_u32(TABLE + 76, VT_76);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, AREA);
    logged(VT_8, "v8", {R_A0, R_A1});
    logged(VT_68, "v68", {R_A0, R_A1});
    logged(VT_76, "v76", {R_A0, R_A1});
    logged(gt::task_object_construct::address, "construct", {R_A0, R_A1});
    logged(gt::task_object_destruct::address, "destruct", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    logged(gt::task_slot_free::address, "free", {R_A0, R_A1});
    logged(gt::task_object_sound_tag::address, "tag", {R_A0}, 0xA3);
    logged(eb::heap_free::address, "heap_free", {R_A0, R_A1});
    fake_fn(eb::sound_effect_request_at::address, [this] {
      const u32 sp = reg(R_SP);
      log("sound " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + hex(reg(R_T1)) + " " + hex(reg(R_T2)) + " " + hex(reg(R_T3)) + " " +
          hex(psp_load_u32(sp)) + hex(psp_load_u32(sp + 4)) + hex(psp_load_u32(sp + 8)));
    });
    fake_fn(gt::find_target_near_point::address, [this] {
      log("find " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)));
      reg(R_V0) = found;
    });
    fake_fn(gs::spawn_class0e_at_position::address, [this] {
      log("class0e " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
    });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      log("skill " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = 0;
      for (u32 s : skills) {
        if (s == reg(R_A1)) reg(R_V0) = 1;
      }
    });
    const u32 setups[8] = {gt::task_placed_object_setup_default::address, gt::task_placed_object_setup_raise75::address,
                           gt::task_placed_object_setup_ahead80::address, gt::task_placed_object_setup_target::address,
                           gt::task_placed_object_setup_raise35::address, gt::task_placed_object_setup_default::address,
                           gt::task_placed_object_setup_raise75::address, gt::task_placed_object_setup_target::address};
    const u32 calls[8] = {gt::task_placed_object_init_call68::address, gt::task_placed_object_init_call76::address,
                          gt::task_placed_object_init_skip::address,   gt::task_placed_object_init_call68::address,
                          gt::task_placed_object_init_skip::address,   gt::task_placed_object_init_call76::address,
                          gt::task_placed_object_init_skip::address,   gt::task_placed_object_init_call68::address};
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u32(TASK_PLACED_OBJECT_SETUP_SETUP_CASES + 4 * i, setups[i]);
      psp_store_u32(CALL_CASES + 4 * i, calls[i]);
    }
    for (u32 i = 0; i < 4; ++i) psp_store_float(POS + 4 * i, 10.0f * (i + 1));
    psp_store_u16(OWNER + 486, 0x1206);
    psp_store_u32(OWNER + 500, 0x14321);
  }
  void fresh_object() {
    for (u32 a = OBJECT + 4; a < OBJECT + 336; a += 4) psp_store_u32(a, 0);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, 0);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 0);
  }
  void init(u32 owner, u32 sub_kind, u32 area) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = owner;
    reg(R_A2) = POS;
    reg(R_A3) = sub_kind;
    reg(R_T0) = area;
    run(gt::task_placed_object_init::address);
  }
  std::string sound(u32 id) {
    return "sound " + hex(SOUND_MANAGER) + " 1 " + str(id) + " 0 a3 0 " + hex(OBJECT + 64) + " 1 000";
  }
  f32 y() { return psp_load_float(OBJECT + 68); }
};

// The init's fields: class code 10, sub-kind, owner, its slot, the position, area id, +117 = 1,
// the owner's yaw word; then the set-up, the virtual call, the skill flag and the list link.
TEST_F(PlacedObjectSetupTest, InitTakesTheOwnersFields) {
  fresh_object();
  psp_store_u8(OBJECT + 15, 9);
  psp_store_u8(OBJECT + 138, 7);
  psp_store_u32(POS + 16, 0x5EED);
  skills = {69};
  init(OWNER, 0x102, 0x10077);  // sub-kind 2: ahead 80, no sound; then no virtual call
  EXPECT_EQ(psp_load_u8(OBJECT + 12), 10u);
  EXPECT_EQ(psp_load_u8(OBJECT + 13), 2u);
  EXPECT_EQ(psp_load_u8(OBJECT + 15), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
  EXPECT_EQ(psp_load_u8(OBJECT + 21), 6u);
  EXPECT_EQ(psp_load_u16(OBJECT + 24), 0x77u);
  EXPECT_EQ(psp_load_u8(OBJECT + 117), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x14321u);
  EXPECT_EQ(psp_load_float(OBJECT + 76), 40.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 80), 0u);  // four floats only (POS + 16 holds 0x5EED)
  EXPECT_EQ(take(), (Events{"skill " + hex(OWNER) + " 69"}));
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 1u);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), 0u);
}

// The raising set-ups by sub-kind (8 and more take the default), the placement sound only in the
// current area, the virtual call of the sub-kind's table entry and the skill flag.
TEST_F(PlacedObjectSetupTest, RaisingSetUpsAndVirtualCalls) {
  const struct {
    u32 sub_kind;
    f32 raise;
    const char* call;
  } cases[] = {{0, 50, "v68"}, {1, 75, "v76"}, {4, 35, nullptr}, {5, 50, "v76"}, {6, 75, nullptr},
               {8, 50, nullptr}, {9, 50, nullptr}, {255, 50, nullptr}};
  for (const auto& c : cases) {
    for (u32 area : {AREA, 0x99u}) {
      fresh_object();
      init(OWNER, c.sub_kind, area);
      EXPECT_EQ(y(), 20.0f + c.raise) << c.sub_kind;
      Events expected;
      if (area == AREA) {
        expected.push_back("tag " + hex(OBJECT));
        expected.push_back(sound(60));
      }
      if (c.call != nullptr) expected.push_back(std::string(c.call) + " " + hex(OBJECT) + " " + hex(OWNER));
      expected.push_back("skill " + hex(OWNER) + " 69");
      EXPECT_EQ(take(), expected) << c.sub_kind << " " << area;
      EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
      EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
    }
  }
}

// Without an owner the second step goes straight to the link: no virtual call, no skill flag.
TEST_F(PlacedObjectSetupTest, NoOwnerSkipsTheSecondStep) {
  fresh_object();
  psp_store_u8(OBJECT + 138, 1);
  init(0, 0, 0x99);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u8(OBJECT + 21), 0u);  // the missing owner's fields read as 0
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
}

// Ahead 80 along the owner's yaw: a quarter turn moves x by 80, yaw 0 moves z by 80; y and w stay.
TEST_F(PlacedObjectSetupTest, AheadOfTheOwner) {
  const struct {
    u32 yaw;
    f32 dx, dz;
  } cases[] = {{0, 0, 80}, {16384, 80, 0}, {32768, 0, -80}, {0x10000 + 16384, 80, 0}, {0xFFFFC000, -80, 0}};
  for (const auto& c : cases) {
    fresh_object();
    psp_store_u32(OWNER + 500, c.yaw);
    init(OWNER, 2, AREA);
    take();
    EXPECT_NEAR(psp_load_float(OBJECT + 64), 10.0f + c.dx, 1e-3) << c.yaw;
    EXPECT_EQ(psp_load_float(OBJECT + 68), 20.0f) << c.yaw;
    EXPECT_NEAR(psp_load_float(OBJECT + 72), 30.0f + c.dz, 1e-3) << c.yaw;
    EXPECT_EQ(psp_load_float(OBJECT + 76), 40.0f) << c.yaw;
  }
  // The offset's y of 0 is added too: a height of -0.0 becomes +0.0.
  fresh_object();
  psp_store_float(POS + 4, -0.0f);
  init(OWNER, 2, AREA);
  take();
  EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
}

// A target found: +119 = 250, the placement sounds 60 and 148 in the current area, the strength
// byte boosted with skill 69 (and the skill flag set).
TEST_F(PlacedObjectSetupTest, TargetFound) {
  found = 0x201;  // only the low byte counts: 1
  const struct {
    bool skill;
    u32 before, after;
  } cases[] = {{true, 200, 255}, {true, 170, 255}, {true, 101, 151}, {true, 0, 0}, {false, 101, 101}};
  for (const auto& c : cases) {
    fresh_object();
    skills = c.skill ? std::vector<u32>{69} : std::vector<u32>{};
    psp_store_u8(OBJECT + 30, c.before);
    init(OWNER, 3, AREA);
    EXPECT_EQ(take(), (Events{"find " + hex(OWNER) + " " + hex(POS) + " " + hex(OBJECT + 228) + " " + hex(OBJECT + 256) +
                                  " " + hex(OBJECT + 240),
                              "tag " + hex(OBJECT), sound(60), "tag " + hex(OBJECT), sound(148),
                              "skill " + hex(OWNER) + " 69", "v68 " + hex(OBJECT) + " " + hex(OWNER),
                              "skill " + hex(OWNER) + " 69"}));
    EXPECT_EQ(psp_load_u8(OBJECT + 119), 250u);
    EXPECT_EQ(psp_load_u8(OBJECT + 30), c.after) << c.before;
    EXPECT_EQ(psp_load_u8(OBJECT + 138), c.skill ? 1u : 0u);
    EXPECT_EQ(y(), 20.0f);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
  }
  // Outside the current area: no sounds, the rest as before.
  fresh_object();
  init(OWNER, 7, 0x99);
  EXPECT_EQ(take().size(), 4u);  // find, skill, v68, skill
}

// No target: a puff in the current area only, then the object unlinks itself (when listed), is
// destroyed through its virtual +8 with 1 and freed to the manager's heap; it is not linked again.
TEST_F(PlacedObjectSetupTest, NoTargetRemovesTheObject) {
  found = 0x100;  // only the low byte counts: 0
  constexpr u32 OLDER = 0x08C30000, NEWER = 0x08C34000;
  const struct {
    u32 older, newer, head, count;
    u32 head_after, tail_after, count_after, older_prev, newer_next;
  } cases[] = {
      {0, 0, 0x08C38000, 4, 0x08C38000, 0x5555, 4, OBJECT, OBJECT},  // not listed: the count stays
      {0, 0, OBJECT, 1, 0, 0x5555, 0, OBJECT, OBJECT},                // the only object
      {OLDER, 0, OBJECT, 2, OLDER, 0x5555, 1, 0, OBJECT},             // the newest
      {0, NEWER, NEWER, 2, NEWER, NEWER, 1, OBJECT, 0},               // the oldest
      {OLDER, NEWER, NEWER, 3, NEWER, 0x5555, 2, NEWER, OLDER},       // in the middle
  };
  for (u32 area : {AREA, 0x99u}) {
    for (const auto& c : cases) {
      for (u32 a = OBJECT + 4; a < OBJECT + 336; a += 4) psp_store_u32(a, 0);
      psp_store_u32(OBJECT + 4, c.older);
      psp_store_u32(OBJECT + 8, c.newer);
      psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, c.head);
      psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL, 0x5555);
      psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, c.count);
      psp_store_u32(OLDER + 8, OBJECT);
      psp_store_u32(NEWER + 4, OBJECT);
      init(OWNER, 3, area);
      Events expected{"find " + hex(OWNER) + " " + hex(POS) + " " + hex(OBJECT + 228) + " " + hex(OBJECT + 256) + " " +
                      hex(OBJECT + 240)};
      if (area == AREA) expected.push_back("class0e " + hex(POS) + " 16 0.500000");
      expected.push_back("v8 " + hex(OBJECT) + " 1");
      expected.push_back("heap_free " + hex(MANAGER + 0x5000) + " " + hex(OBJECT));
      EXPECT_EQ(take(), expected) << c.older << " " << c.newer;
      EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), c.head_after) << c.older << " " << c.newer;
      EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), c.tail_after) << c.older << " " << c.newer;
      EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), c.count_after) << c.older << " " << c.newer;
      EXPECT_EQ(psp_load_u32(OLDER + 8), c.older_prev) << c.older << " " << c.newer;
      EXPECT_EQ(psp_load_u32(NEWER + 4), c.newer_next) << c.older << " " << c.newer;
    }
  }
}

// The constructor: the base (a1 passed on), the class's table, the marker nodes cleared.
TEST_F(PlacedObjectSetupTest, Construct) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 264 + 16 * i, 0x08C50000 + i);
  psp_store_u32(OBJECT, 0x1234);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0x77;
  run(gt::task_placed_object_construct::address);
  EXPECT_EQ(take(), (Events{"construct " + hex(OBJECT) + " 77"}));
  EXPECT_EQ(psp_load_u32(OBJECT), TABLE);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 264 + 16 * i), 0u);
  EXPECT_EQ(reg(R_V0), OBJECT);
}

// The destructor frees the base node (keeping +132) and the marker nodes (clearing them), then
// the base destructor with 0 and the delete for a positive s16 flag; a null object returns 0.
TEST_F(PlacedObjectSetupTest, Destruct) {
  const struct {
    u32 object, flag, base;
    bool markers;
    Events tail;
  } cases[] = {{OBJECT, 1, 0x08C50100, true, {"destruct " + hex(OBJECT) + " 0", "delete " + hex(OBJECT)}},
               {OBJECT, 0x8000, 0, false, {"destruct " + hex(OBJECT) + " 0"}},
               {OBJECT, 0, 0x08C50100, false, {"destruct " + hex(OBJECT) + " 0"}},
               {0, 1, 0, false, {}}};
  for (const auto& c : cases) {
    psp_store_u32(OBJECT, 0x1234);
    psp_store_u32(OBJECT + 132, c.base);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 264 + 16 * i, c.markers && i != 1 ? 0x08C50000 + i : 0);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    run(gt::task_placed_object_destruct::address);
    Events expected;
    if (c.base != 0) expected.push_back("free " + hex(MANAGER) + " " + hex(c.base));
    if (c.markers) {
      expected.push_back("free " + hex(MANAGER) + " " + hex(0x08C50000));
      expected.push_back("free " + hex(MANAGER) + " " + hex(0x08C50002));
    }
    for (const auto& e : c.tail) expected.push_back(e);
    EXPECT_EQ(take(), expected) << c.object << " " << c.flag;
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(psp_load_u32(OBJECT), c.object ? TABLE : 0x1234u);
    EXPECT_EQ(psp_load_u32(OBJECT + 132), c.base);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 264 + 16 * i), 0u);
  }
}

}  // namespace
