/*
 * Runs the guest routines of class 4 by address over hand-filled guest memory and checks
 * registers, memory and the calls they make. The callees are replaced by fakes that write one text
 * line per call, so comparing the log with an expected list checks arguments and order together. A
 * base fixture fills in one object in the current area; the spawn-point fixture adds point tables
 * and list helpers on top. Tests patch the kind tables themselves, because the routines take their
 * jump targets from guest memory. Picks with index 1 depend on the index 0 pick made just before
 * them.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

// Guest addresses planted in the table's words at +36 and +40, so a tail jump through either slot
// lands on a logging fake.
constexpr u32 VT_36 = 0x08CA0000, VT_40 = 0x08CA0100;
constexpr u32 CAMERA = 0x08CD0000, SOUNDS = 0x08CE0000, SLOT = 0x08CF0000;
// None of the areas the spawn code knows (11, 28, 30, 94, 100), so the spawn tests have to store
// their own area id.
constexpr u32 AREA = 0x21;

using Events = std::vector<std::string>;

class TaskClass4Test : public TaskClassTest {
 protected:
  void SetUp() override {
    TaskClassTest::SetUp();
    // The object's first word points to its method table; the dispatch and the forwards read their
    // target through it.
    psp_store_u32(OBJECT, TASK_CLASS_4_TABLE);
    psp_store_u32(TASK_CLASS_4_TABLE + 36, VT_36);
    psp_store_u32(TASK_CLASS_4_TABLE + 40, VT_40);
    logged(VT_36, "v36", {R_A0});
    logged(VT_40, "v40", {R_A0});
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // The same id in the game state and in the object at +24 makes the object count as being in
    // the current area. A test that wants it elsewhere changes only the object's side.
    psp_store_u16(STATE + 0x6AF0E, AREA);
    psp_store_u16(OBJECT + 24, AREA);
    psp_store_u8(OBJECT + 216, 0x0C);  // the serial
    // Serial 0x0C or'ed with 0xA0 gives the "ac" in the expected lines. The serial is read through
    // a0, so the tag is right only if the caller passed the object.
    fake_fn(gt::task_object_sound_tag::address, [this] { reg(R_V0) = psp_load_u8(reg(R_A0) + 216) | 0xA0; });
    // The last three values are read through sp at the moment of the call, which checks the stack
    // words at +0 to +8 as well as the registers.
    fake_fn(game::eboot::sound_effect_request_at::address, [this] {
      log("sound " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + hex(reg(R_T1)) + " " + hex(reg(R_T2)) + " " + hex(reg(R_T3)) + " " +
          hex(psp_load_u32(reg(R_SP))) + " " + hex(psp_load_u32(reg(R_SP) + 4)) + " " + hex(psp_load_u32(reg(R_SP) + 8)));
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      log("voice " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + hex(reg(R_T1)) + " " + hex(reg(R_T2)));
    });
    fake_fn(gt::task_object_integrate::address, [this] { log("integrate " + hex(reg(R_A0))); });
    logged(game::eboot::camera_shake_start::address, "shake", {R_A0, R_A1});
    fake_fn(game::game_sub::spawn_class0d_at_position::address, [this] {
      log("mark " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
    });
    fake_fn(game::game_sub::spawn_class02_at_position::address, [this] {
      log("burst " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          std::to_string(guest_regs.f[12]));
    });
    fake_fn(game::game_sub::spawn_class0d_at_position_if_matched::address, [this] {
      log("owner mark " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + str(reg(R_A2)) + " " +
          std::to_string(guest_regs.f[12]));
    });
    logged(gt::task_slot_free::address, "free", {R_A0, R_A1});
    logged(gt::task_object_clear_state::address, "reset", {R_A0});
    // Kind 0 sounds through the first case.
    psp_store_u32(TASK_CLASS_4_SOUND_KINDS, 0x09b8b2e4);
  }
  void run_on(u32 address) {
    reg(R_A0) = OBJECT;
    run(address);
  }
  static void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  // First word of the three-word state record at +120; it stands for the whole record in the
  // release test.
  static u32 handler() { return psp_load_u32(OBJECT + 120); }
  // Fills a slot only. The kind byte at +488 and the category byte at +489 are the caller's to
  // store, and the walk skips a monster whose category is 0.
  static void monster(u32 slot, u32 address, u32 flags) {
    psp_store_u32(SLOTS + 0x1220 + 4 * slot, address);
    psp_store_u32(address + 4, flags);
  }
  static std::string pos() { return hex(OBJECT + 64); }
  // Must keep the order of the sound fake: manager, bank 6, id, 0, tag ac, 0, position, mode 8,
  // then three zero stack words.
  static std::string bank_sound(u32 id) { return "sound " + hex(SOUNDS) + " 6 " + str(id) + " 0 ac 0 " + pos() + " 8 0 0 0"; }
};

// ---- methods ----

TEST_F(TaskClass4Test, ReleaseGivesTheSlotBack) {
  // One round with a slot to give back and one without. Both must end with +132 at zero and the
  // released state taken, but only the first may call the free routine.
  for (u32 slot : {SLOT, 0u}) {
    psp_store_u32(OBJECT + 132, slot);
    psp_store_u8(OBJECT + 20, 1);
    set_record(0x09C05158, 4, 5, 6);
    set_record(OBJECT + 120, 1, 2, 3);
    run_on(gt::task_class_4_release::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 132), 0u);
    EXPECT_EQ(handler(), 4u);
    EXPECT_EQ(take(), slot ? Events{"free " + hex(MANAGER) + " " + hex(SLOT)} : Events{});
  }
  // An all-zero released record must not be copied: the handler keeps the 1 stored just before.
  set_record(0x09C05158, 0, 0, 0);
  set_record(OBJECT + 120, 1, 2, 3);
  run_on(gt::task_class_4_release::address);
  EXPECT_EQ(handler(), 1u);
}

TEST_F(TaskClass4Test, DispatchByKindTakesTheKindsCase) {
  psp_store_u32(DISPATCH_KINDS + 0, 0x09b8b050);
  psp_store_u32(DISPATCH_KINDS + 4, 0x09b8b068);
  psp_store_u32(DISPATCH_KINDS + 8, 0x09b8b080);
  psp_store_u32(DISPATCH_KINDS + 32, 0x09b8b10c);
  psp_store_u16(OBJECT + 24, AREA + 1);  // the burst outside the area: no effects
  // Kinds 9 and 200 lie past the nine table entries and must fall through to the first case,
  // virtual +40. Kind 8, the last entry, takes the empty case and logs nothing.
  const struct {
    u32 kind;
    Events want;
  } cases[] = {{0, {"v40 8c00000"}}, {1, {"v36 8c00000"}}, {2, {"v40 8c00000"}}, {8, {}},
               {9, {"v40 8c00000"}}, {200, {"v40 8c00000"}}};
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, c.kind);
    // Set again for each kind, so a 0 afterwards can only come from the burst, which clears +29
    // even when the area check drops its effects.
    psp_store_u8(OBJECT + 29, 5);
    run_on(gt::task_class_4_dispatch_by_kind::address);
    EXPECT_EQ(take(), c.want) << c.kind;
    EXPECT_EQ(psp_load_u8(OBJECT + 29), c.kind == 2 ? 0u : 5u);
  }
}

TEST_F(TaskClass4Test, BurstInTheAreaShakesAndSpawns) {
  psp_store_u32(OBJECT + 16, OWNER);
  // Only x of the camera point is stored; y and z count on reading 0. The distance is then the
  // root of 300² + 400², exactly 500, which fails the strict test against 500 and passes the one
  // against 1000: level 4.
  psp_store_float(CAMERA + 3232, 0.0f);
  psp_store_float(OBJECT + 64, 300.0f);
  psp_store_float(OBJECT + 68, 400.0f);  // 500 away: level 4
  psp_store_u8(OBJECT + 29, 5);
  psp_store_u32(DISPATCH_KINDS + 8, 0x09b8b080);  // kind 2: the burst
  psp_store_u8(OBJECT + 13, 2);
  run_on(gt::task_class_4_dispatch_by_kind::address);
  // The order matters: shake, bursts 0 and 1, the owner's mark, and the jump to +40 last, with a0
  // again holding the object.
  EXPECT_EQ(take(), (Events{"shake " + hex(CAMERA) + " 4", "burst 0 11 0 " + pos() + " 2.000000",
                            "burst 0 11 1 " + pos() + " 2.000000",
                            "owner mark " + hex(OWNER) + " " + pos() + " 34 16.000000", "v40 8c00000"}));
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
}

TEST_F(TaskClass4Test, ForwardResetAndNoop) {
  for (u32 fn : std::vector<u32>{gt::task_class_4_forward_slot40::address, gt::psp_func_09B8B130::address, gt::psp_func_09B8B140::address}) {
    run_on(fn);
    EXPECT_EQ(take(), (Events{"v40 8c00000"}));
  }
  run_on(gt::task_class_4_reset_state::address);
  EXPECT_EQ(take(), (Events{"reset 8c00000"}));
  // A marker value: the empty method must leave v0 as it found it.
  reg(R_V0) = 0x77;
  run_on(gt::task_class_4_noop::address);
  EXPECT_EQ(reg(R_V0), 0x77u);
  EXPECT_TRUE(take().empty());
}

// The shake's level by the distance from the camera point (+3232).
TEST_F(TaskClass4Test, CameraShakeGradedByDistance) {
  // Each boundary is tried on its upper side, since the limits are strict. For 1e30 the squared
  // difference overflows to infinity, and NaN fails each comparison, so both keep the starting
  // value 6, meaning no shake.
  const struct {
    f32 d;
    int level;  // -1: none
  } cases[] = {{0.0f, 5},    {499.9f, 5},  {500.0f, 4},  {999.0f, 4},  {1000.0f, 3}, {1499.0f, 3}, {1500.0f, 2},
               {1999.0f, 2}, {2000.0f, 1}, {2499.0f, 1}, {2500.0f, 0}, {2999.9f, 0}, {3000.0f, -1}, {1e30f, -1},
               {__builtin_nanf(""), -1}};
  psp_store_float(CAMERA + 3232, 10.0f);
  psp_store_float(CAMERA + 3236, 20.0f);
  psp_store_float(CAMERA + 3240, 30.0f);
  for (const auto& c : cases) {
    psp_store_float(OBJECT + 64, 10.0f);
    // The distance lies along y alone, so d is the whole distance.
    psp_store_float(OBJECT + 68, 20.0f + c.d);
    psp_store_float(OBJECT + 72, 30.0f);
    run_on(gt::task_object_shake_camera_by_distance::address);
    EXPECT_EQ(take(), c.level < 0 ? Events{} : Events{"shake " + hex(CAMERA) + " " + str(c.level)}) << c.d;
  }
  // All three axes count.
  psp_store_float(OBJECT + 64, 10.0f + 300.0f);
  // With one axis left out the distance would be about 424.3, which gives level 5 instead of 4.
  psp_store_float(OBJECT + 68, 20.0f + 300.0f);
  psp_store_float(OBJECT + 72, 30.0f + 300.0f);  // 519.6 away
  run_on(gt::task_object_shake_camera_by_distance::address);
  EXPECT_EQ(take(), (Events{"shake " + hex(CAMERA) + " 4"}));
}

// ---- phase sounds ----

TEST_F(TaskClass4Test, PhaseSoundsByCase) {
  const struct {
    u32 entry;
    int ids[4];  // phases 0..3, -1 none
  } cases[] = {{0x09b8b2e4, {56, 48, -1, -1}},
               {0x09b8b38c, {-1, 50, -1, -1}},
               {0x09b8b3f0, {52, -1, -1, -1}},
               {0x09b8b5b0, {-1, 52, 54, -1}},
               {0x09b8b654, {-1, -1, -1, -1}}};
  // A live voiced monster: a case that ran on into the monster case would voice it.
  const u32 m7 = 0x08C32000;
  monster(3, m7, 0);
  psp_store_u8(m7 + 488, 7);
  psp_store_u8(m7 + 489, 1);
  psp_store_u8(OBJECT + 13, 4);
  for (const auto& c : cases) {
    // Offset 16 is the entry of kind 4, the object's kind here; rewriting it sends the same object
    // through each case in turn.
    psp_store_u32(TASK_CLASS_4_SOUND_KINDS + 16, c.entry);
    for (u32 phase = 0; phase < 4; ++phase) {
      reg(R_A0) = OBJECT;
      reg(R_A1) = phase;
      run(gt::task_class_4_phase_sound::address);
      EXPECT_EQ(take(), c.ids[phase] < 0 ? Events{} : Events{bank_sound(c.ids[phase])}) << std::hex << c.entry << " " << phase;
    }
    reg(R_A0) = OBJECT;
    // Sign-extended to 32 bits, this phase equals none of those the cases compare with.
    reg(R_A1) = 0xFFFF;  // -1
    run(gt::task_class_4_phase_sound::address);
    EXPECT_TRUE(take().empty());
  }
  // Another area, or a kind of 9 or more: nothing, whatever the case.
  psp_store_u32(TASK_CLASS_4_SOUND_KINDS + 16, 0x09b8b2e4);
  psp_store_u16(OBJECT + 24, AREA + 1);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0;
  run(gt::task_class_4_phase_sound::address);
  EXPECT_TRUE(take().empty());
  psp_store_u16(OBJECT + 24, AREA);
  // A sounding case is planted one entry past the table, so a kind 9 that got by the bound check
  // would be heard as sound 56.
  psp_store_u32(TASK_CLASS_4_SOUND_KINDS + 36, 0x09b8b2e4);
  psp_store_u8(OBJECT + 13, 9);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0;
  run(gt::task_class_4_phase_sound::address);
  EXPECT_TRUE(take().empty());
}

TEST_F(TaskClass4Test, MonsterVoicesThePhase) {
  // The walk must pass slot 0 (live, but kind 8) and slot 1 (kind 7, category 0) and stop at slot
  // 2. The kind 7 monster in slot 5 would also do, but comes later. Categories 1 and 2 both count
  // as live.
  const u32 dead7 = 0x08C30000, m50 = 0x08C31000, m7 = 0x08C32000, m8 = 0x08C33000;
  monster(0, m8, 0);
  psp_store_u8(m8 + 488, 8);
  psp_store_u8(m8 + 489, 1);
  monster(1, dead7, 0);
  psp_store_u8(dead7 + 488, 7);
  monster(2, m50, 0);
  psp_store_u8(m50 + 488, 50);
  psp_store_u8(m50 + 489, 2);
  monster(5, m7, 0);
  psp_store_u8(m7 + 488, 7);
  psp_store_u8(m7 + 489, 1);
  // The byte is looked up by the monster's kind and sign-extended, hence fffffffe in the expected
  // line.
  psp_store_u8(0x089AA1C8 + 50, 0xFE);  // -2
  psp_store_u8(0x089AA1C8 + 7, 3);
  psp_store_u8(OBJECT + 13, 1);
  psp_store_u32(TASK_CLASS_4_SOUND_KINDS + 4, 0x09b8b448);
  const int ids[] = {44, 45, 43, -1};
  for (u32 phase = 0; phase < 4; ++phase) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = phase;
    run(gt::task_class_4_phase_sound::address);
    EXPECT_EQ(take(), ids[phase] < 0 ? Events{} : Events{"voice " + hex(m50) + " " + str(ids[phase]) + " fffffffe ac 0 " + pos() + " 1"}) << phase;
  }
  // Without the kind-50 monster the live kind-7 one at 5 voices it; the dead one at 1 never.
  psp_store_u32(SLOTS + 0x1220 + 8, 0);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 1;
  run(gt::task_class_4_phase_sound::address);
  EXPECT_EQ(take(), (Events{"voice " + hex(m7) + " 45 3 ac 0 " + pos() + " 1"}));
  // Offset 20 is slot 5. Only the kind 8 monster and the one with category 0 remain, so the walk
  // runs to its end and makes no request.
  psp_store_u32(SLOTS + 0x1220 + 20, 0);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 1;
  run(gt::task_class_4_phase_sound::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(reg(R_T0), 20u);  // the walk stops at the slot count, left in t0
}

// ---- spawn points ----

TEST_F(TaskClass4Test, ZonePointByArea) {
  const u32 posn = 0x08C40000, out = 0x08C40100, facing = 0x08C40200;
  // Each word gets the table address plus its index, so word i of zone z reads as the address + 4z
  // + i: word 2 of area 11's zone 1 is 0x09C05176. The fill at 0x09C051A0 runs over into the table
  // at 0x09C051C0, so that one must be filled after it; area 28 has two zones and does not read
  // the overlap.
  for (u32 t : {0x09C05170u, 0x09C051A0u, 0x09C051C0u}) {
    for (u32 i = 0; i < 12; ++i) psp_store_u32(t + 4 * i, t + i);
  }
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u16(0x09C051F0 + 2 * i, 0x100 + i);
    psp_store_u16(0x09C051F8 + 2 * i, 0x200 + i);
    psp_store_u16(0x09C05200 + 2 * i, 0x300 + i);
  }
  // Points exactly on a bound (x 12000 or 16000, z 20500 or 23000) belong to no zone, and a NaN
  // coordinate fails the comparisons. Area 12 repeats a position that hits in area 11, to show
  // that the area id decides first.
  const struct {
    u32 area;
    f32 x, z;
    int zone;  // -1 none
    u32 points, facings;
  } cases[] = {
      {11, 14000, 22000, 0, 0x09C05170, 0x09C051F0}, {11, 14000, 27000, 1, 0x09C05170, 0x09C051F0},
      {11, 17000, 30000, 2, 0x09C05170, 0x09C051F0}, {11, 14000, 24000, -1, 0, 0},
      {11, 12000, 22000, -1, 0, 0},                  {11, 16000, 22000, -1, 0, 0},
      {11, 14000, 20500, -1, 0, 0},                  {11, 14000, 23000, -1, 0, 0},
      {28, 15000, 20000, 0, 0x09C051A0, 0x09C051F8}, {28, 17500, 24000, 1, 0x09C051A0, 0x09C051F8},
      {28, 18000, 30000, -1, 0, 0},                  {30, 9000, 22000, -1, 0, 0},
      {30, 9001, 22000, 0, 0x09C051C0, 0x09C05200},  {30, 15000, 25999, 1, 0x09C051C0, 0x09C05200},
      {30, 24999, 20001, 2, 0x09C051C0, 0x09C05200}, {12, 14000, 22000, -1, 0, 0},
      {11, __builtin_nanf(""), 22000, -1, 0, 0},     {11, 14000, __builtin_nanf(""), -1, 0, 0},
  };
  for (const auto& c : cases) {
    psp_store_u16(STATE + 0x6AF0E, c.area);
    psp_store_float(posn, c.x);
    psp_store_float(posn + 8, c.z);
    // Marker values that must survive a miss, in the point as in the facing.
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(out + i, 0xEE);
    psp_store_u16(facing, 0xEE);
    reg(R_A0) = posn;
    reg(R_A1) = out;
    reg(R_A2) = facing;
    run(gt::task_class_4_find_zone_point::address);
    SCOPED_TRACE(testing::Message() << c.area << " " << c.x << " " << c.z);
    EXPECT_EQ(reg(R_V0), c.zone < 0 ? 0u : 1u);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(psp_load_u32(out + 4 * i), c.zone < 0 ? 0xEEu : c.points + 4 * c.zone + i);
    }
    EXPECT_EQ(psp_load_u16(facing), c.zone < 0 ? 0xEEu : psp_load_u16(c.facings + 2 * c.zone));
  }
}

class SpawnPointTest : public TaskClass4Test {
 protected:
  static constexpr u32 OUT = 0x08C40100, LIST_A = 0x08C41000, LIST_B = 0x08C42000;
  void SetUp() override {
    TaskClass4Test::SetUp();
    // Entry i has x = 100i in the split table and 1000i in the paired one, so a copied x tells
    // both table and entry. The eighth paired point covers the words at 0x09C05288 and 0x09C0528C,
    // where the paired list pointers go: tests store those pointers after this set-up and cannot
    // use paired entry 7.
    for (u32 i = 0; i < 8; ++i) {
      for (u32 k = 0; k < 4; ++k) psp_store_float(0x09C05290 + 16 * i + 4 * k, 100.0f * i + k);
      for (u32 k = 0; k < 4; ++k) psp_store_float(0x09C05210 + 16 * i + 4 * k, 1000.0f * i + k);
    }
  }
  // List layout: a u16 count, then the u16 entries from +2.
  static void list(u32 at, std::vector<u32> entries) {
    psp_store_u16(at, static_cast<u32>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) psp_store_u16(at + 2 + 2 * static_cast<u32>(i), entries[i]);
  }
  // The entry of the point the call copied (the split table's x / 100), or -1.
  int pick(u32 index, f32 scale = 100.0f) {
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(OUT + i, 0xEE);
    reg(R_A0) = OWNER;
    reg(R_A1) = OUT;
    reg(R_A2) = index;
    run(gt::task_class_4_pick_spawn_point::address);
    if (reg(R_V0) == 0) {
      EXPECT_EQ(psp_load_u32(OUT), 0xEEu);
      return -1;
    }
    EXPECT_EQ(reg(R_V0), 1u);
    const f32 x = psp_load_float(OUT);
    // The fourth word is x + 3 in both tables, which shows that the copy reached the end of the
    // 16-byte point.
    EXPECT_EQ(psp_load_float(OUT + 12), x + 3.0f);
    return static_cast<int>(x / scale);
  }
};

// Area 100, a list of 5, seed 0: index 0 takes position 0, index 1 skips it and takes 1.
TEST_F(SpawnPointTest, SplitAreaNeverRepeatsThePick) {
  psp_store_u16(STATE + 0x6AF0E, 100);
  // The results below are entries, not positions: position 0 gives 5 and position 4 gives 6.
  list(LIST_A, {5, 3, 7, 1, 6});
  psp_store_u32(0x09C05310, LIST_A);
  psp_store_u32(0x09C05314, LIST_B);
  psp_store_float(OWNER + 520, 9000.0f);
  const struct {
    u32 seed;
    int first, second;
  } cases[] = {
      {0, 5, 3},  // 0 then 0 mod 4 = 0, moved past the taken 0: position 1
      {4, 6, 7},  // 4 mod 5 = 4; (4 >> 1) mod 4 = 2, below 4: position 2
      {2, 7, 3},  // 2; 1 mod 4 = 1: below the taken 2, position 1
      {6, 3, 6},  // 1; 3 mod 4 = 3, at or above 1: position 4
      {5, 5, 1},  // 0; 2 mod 4 = 2 -> 3: position 3
  };
  // Index 0 has to run first, as its stored pick is what index 1 avoids. Index 1 shifts the seed
  // right by one and divides by 4 instead of 5; seed 6 gives position 1, then 3 moved up to 4, so
  // entries 3 and 6.
  for (const auto& c : cases) {
    psp_store_u16(OWNER + 802, c.seed);
    EXPECT_EQ(pick(0), c.first) << c.seed;
    EXPECT_EQ(pick(1), c.second) << c.seed;
  }
}

TEST_F(SpawnPointTest, SplitAreaListByDepth) {
  psp_store_u16(STATE + 0x6AF0E, 100);
  // Each list repeats a single entry, so the result names the list whatever position the seed
  // gives.
  list(LIST_A, {1, 1});
  list(LIST_B, {2, 2});
  psp_store_u32(0x09C05310, LIST_A);
  psp_store_u32(0x09C05314, LIST_B);
  const struct {
    f32 z;
    int entry;
  } cases[] = {{9000.0f, 1}, {-1e9f, 1}, {9000.5f, 2}, {__builtin_nanf(""), 2}};
  for (const auto& c : cases) {
    psp_store_float(OWNER + 520, c.z);
    EXPECT_EQ(pick(0), c.entry) << c.z;
  }
}

// Area 94 (also after the mapping): a list per index and no exclusion.
TEST_F(SpawnPointTest, PairedAreaUsesAListPerIndex) {
  list(LIST_A, {4, 5, 6});
  list(LIST_B, {4, 2});
  psp_store_u32(0x09C05288, LIST_A);
  psp_store_u32(0x09C0528C, LIST_B);
  psp_store_u16(OWNER + 802, 0);
  for (u32 area : {94u, 40u}) {
    psp_store_u16(STATE + 0x6AF0E, area);
    // Area 40 becomes 94 through a nonzero flag and its mapped id. Area 94 itself relies on its
    // own flag reading 0.
    psp_store_u16(0x09CE5008 + 2 * 40, 1);
    psp_store_u16(0x09CE5220 + 2 * 40, 94);
    EXPECT_EQ(pick(0, 1000.0f), 4) << area;
    EXPECT_EQ(pick(1, 1000.0f), 4) << area;  // equal points: no exclusion
  }
  psp_store_u16(OWNER + 802, 3);
  EXPECT_EQ(pick(0, 1000.0f), 4);  // 3 mod 3 = 0
  EXPECT_EQ(pick(1, 1000.0f), 4);  // 1 mod 1 = 0
}

TEST_F(SpawnPointTest, OtherAreasPickNothing) {
  // The four list pointers all lead to a usable list, so an area matched by mistake would return a
  // point instead of failing quietly.
  list(LIST_A, {4, 5, 6});
  psp_store_u32(0x09C05288, LIST_A);
  psp_store_u32(0x09C0528C, LIST_A);
  psp_store_u32(0x09C05310, LIST_A);
  psp_store_u32(0x09C05314, LIST_A);
  const struct {
    u32 area, flag, mapped;
  } cases[] = {
      {95, 0, 0},         {0xFFFF, 1, 94},  // none stays none
      {94, 1, 95},        {100, 1, 12},     // mapped away
      {12, 1, 0xFFFF},                      // a mapping to none keeps the id
      {94, 0, 100},                          // flag 0: the id stays, so 94 picks
  };
  for (const auto& c : cases) {
    psp_store_u16(STATE + 0x6AF0E, c.area);
    psp_store_u16(0x09CE5008 + 2 * (c.area & 0xFFFF), c.flag);
    psp_store_u16(0x09CE5220 + 2 * (c.area & 0xFFFF), c.mapped);
    // Entry 4 is position 0 and needs the owner's seed to read 0. Had 94 been mapped to 100, the
    // split table's x of 400 would show as 0 at this scale.
    const int want = c.area == 94 && c.flag == 0 ? 4 : -1;
    EXPECT_EQ(pick(0, 1000.0f), want) << c.area;
    EXPECT_EQ(pick(1, 1000.0f) >= 0, want >= 0) << c.area;
  }
  // An index the pass has no place for picks nothing.
  psp_store_u16(STATE + 0x6AF0E, 94);
  // Area 94 would pick here, so the index alone causes the refusal. 0xFFFF sign-extends to a huge
  // unsigned value and fails the same bound as 2.
  psp_store_u16(0x09CE5008 + 2 * 94, 0);
  EXPECT_EQ(pick(2, 1000.0f), -1);
  EXPECT_EQ(pick(0xFFFF, 1000.0f), -1);
}

}  // namespace
