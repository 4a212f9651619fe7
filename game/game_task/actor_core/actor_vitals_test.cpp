// The vitals step: the frame's hit sums, the hit-point intake (with and without the damage-numbers
// mod's patch), the damage gauge models, the survival rules, the reaction codes and their end
// step, and the advancing wrapper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Fixed addresses in the emulated memory. Each block stands well clear of the others, so writes at
// the large offsets used below do not overlap.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VT = 0x08C10000;
constexpr u32 BODY_TEST = 0x08F00000;  // virtual method +224
constexpr u32 PENDING = 0x08F00100;    // virtual method +228
constexpr u32 GAME_STATE = 0x08D00000;
constexpr u32 STATUS_COPY = 0x08C20000;
constexpr u32 KIND = 20;
constexpr u32 PARAMS = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;
constexpr u32 REFILL = 100;  // what the faked gauge refill gives an active slot
// Address of a gauge slot. Slots are 8 bytes apart: the byte at +0 marks the slot active, the
// signed 16-bit value is at +4 and the break count at +6. Slot 8, the body gauge, therefore starts
// at +1468.
u32 gauge(u32 slot) { return ACTOR + 1404 + 8 * slot; }

// Fixture that runs the vitals step on one actor laid out by hand in emulated memory. The routines
// the step calls are replaced by fakes that check their arguments, answer from fields a test can
// set, and record themselves in calls_made or call_log, so a test can compare both results and
// call order.
class ActorVitalsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // The game state is reached through this pointer, so the area and map index that tests store
    // relative to GAME_STATE count only with this word in place.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(ACTOR, VT);
    psp_store_u32(VT + 224, BODY_TEST);
    psp_store_u32(VT + 228, PENDING);
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u8(PARAMS + 330, 0xFF);  // no special part
    psp_store_u8(PARAMS + 332, 0xFF);
    psp_store_u16(PARAMS + 328, 90);   // the timer given with status 1
    // A multiplier of 1 makes the raw hits equal to the damage, so tests that leave it alone can
    // state hit points directly.
    psp_store_float(ACTOR + 900, 1.0f);
    psp_store_u16(ACTOR + 1054, 1000);
    // Status 3 differs from the 1 a status refresh writes, so a test can tell a refreshed status
    // from one left alone.
    psp_store_u8(ACTOR + 1209, 3);
    // The shown area and the actor's own area at +666 start equal, which puts the actor in the
    // area shown. A test makes them differ to get the other case.
    psp_store_u16(GAME_STATE + 0x6AF0E, 4);
    psp_store_u16(ACTOR + 666, 4);
    fake_logged(gt::actor_hp_percent_bracket::address, "bracket", [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
    fake_logged(gt::actor_set_1408_from_kind::address, "refill", [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      // An inactive slot keeps its spent value after a refill. The model 1 case with an inactive
      // slot depends on this: its gauge stays at or below zero and every following part breaks
      // too.
      if (psp_load_u8(gauge(kit::reg(R_A1))) != 0) psp_store_u16(gauge(kit::reg(R_A1)) + 4, REFILL);
    });
    fake_fn(BODY_TEST, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      kit::reg(R_V0) = body_test;
    });
    fake_fn(PENDING, [this] { log("pending"); });
    fake_logged(gt::actor_part_break_effects::address, "break", [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
    // Checks the actor argument but records nothing, so this call does not appear in the expected
    // call lists.
    fake_fn(gt::actor_notify_part_hits::address, [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
    // The byte tests answer from the actor's and the kind's bytes, as the real ones do.
    fake_fn(gt::actor_test_bytes_1520_1522::address, [] {
      kit::reg(R_V0) = psp_load_u8(ACTOR + 1520) != 0 || psp_load_u8(ACTOR + 1522) != 0 ? 1 : 0;
    });
    // Reads the record of kind 20 whatever kind byte the actor holds, so tests that switch the
    // kind still get their answer from PARAMS.
    fake_fn(gt::actor_kind_byte332_test::address, [] { kit::reg(R_V0) = psp_load_u8(PARAMS + 332) != 0xFF ? 1 : 0; });
    fake_fn(gt::actor_hp_weak_test::address, [this] { kit::reg(R_V0) = weak; });
    // The subtraction is unsigned: 26 to 30 become 0 to 4 and pass, while a smaller value such as
    // 3 wraps to a huge number and fails.
    fake_fn(gs::value_in_26_to_30::address, [] { kit::reg(R_V0) = (kit::reg(R_A0) & 0xFF) - 26 < 5 ? 1 : 0; });
    fake_fn(gt::actor_begin_action::address, [this] { log("begin"); });
    fake_fn(eb::actor_flags_clear::address, [this] {
      // The end step must clear exactly this flag bit and no other.
      EXPECT_EQ(kit::reg(R_A1), 0x20000u);
      log("clear");
    });
    fake_fn(gt::actor_area_move_check::address, [this] { log("move"); });
  }
  // Records a call by name and checks that the actor was passed in a0. The order of entries is the
  // order of calls, which the reaction tests compare exactly.
  void log(const char* what) {
    EXPECT_EQ(kit::reg(R_A0), ACTOR) << what;
    calls_made.push_back(what);
  }
  // Writes the nine signed raw hits from +952 and fills those not given with 0, so nothing remains
  // from an earlier case. The ninth lands on +968, the word that also takes the special part's
  // hit; a marker there must be stored after this call.
  void hits(std::initializer_list<s32> raw) {
    u32 i = 0;
    for (s32 h : raw) psp_store_u16(ACTOR + 952 + 2 * i++, static_cast<u16>(h));
    for (; i < 9; ++i) psp_store_u16(ACTOR + 952 + 2 * i, 0);
  }
  s32 hp() { return static_cast<s16>(psp_load_u16(ACTOR + 740)); }
  // actor_sum_frame_hits into the sums at SUMS (damage) and SUMS + 2 (heal), both from 0.
  void sum() {
    psp_store_u16(SUMS, 0);
    psp_store_u16(SUMS + 2, 0);
    // Emptied before each run, so brackets() reports this run's calls alone.
    call_log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = SUMS;
    reg(R_A2) = SUMS + 2;
    run(gt::actor_sum_frame_hits::address);
  }
  static constexpr u32 SUMS = 0x08C30000;
  // Runs one vitals step and returns its reaction code. Both logs are emptied first, so
  // expectations about calls concern this step alone. The hit flag at +645 is left to the caller,
  // and the tests that need a hit set it before each call.
  u32 vitals() {
    calls_made.clear();
    call_log.clear();
    // A marker no test uses as a status: finding 3 here afterwards proves that the step wrote the
    // copy.
    psp_store_u8(STATUS_COPY, 0xEE);
    reg(R_A0) = ACTOR;
    reg(R_A1) = STATUS_COPY;
    run(gt::actor_update_vitals::address);
    return reg(R_V0);
  }
  // Answers of the faked body test and weak-spot test. By default the body gauge may run out and
  // there is no weak spot.
  u32 body_test = 1, weak = 0;
  std::vector<std::string> calls_made;
  // From call_log: the damage bracketed, the gauges refilled and the parts whose break effects
  // ran (a1 of each), in order.
  std::vector<u32> brackets() const { return args_of(gt::actor_hp_percent_bracket::address, 1); }
  std::vector<u32> refills() const { return args_of(gt::actor_set_1408_from_kind::address, 1); }
  std::vector<u32> break_effects() const { return args_of(gt::actor_part_break_effects::address, 1); }
};

// Each part's hit is scaled, cut to 16 bits and then added to the damage or the heal sum. A
// positive raw hit that comes out as 0 still counts as 1.
TEST_F(ActorVitalsTest, HitSumsLargestPartAndSpecialPart) {
  struct Case {
    const char* what;
    f32 multiplier;
    std::initializer_list<s32> raw;
    s32 damage, heal;
    u32 largest;
  };
  // In the first row 3 * 0.5 gives 1 and 1 * 0.5 gives 0, raised to 1, so the damage is 2; -4 *
  // 0.5 gives a heal of 2. In the wrapping row 30000 + 30000 = 60000, which reads as -5536 in 16
  // bits.
  const Case cases[] = {
      {"halves, positive hits kept", 0.5f, {3, 1, 0, -4}, 2, 2, 0},
      {"the first of equal largest", 1.0f, {5, 9, 9, 0}, 23, 0, 1},
      {"no positive hit", 1.0f, {0, -2, 0, -3}, 0, 5, 0},
      {"negative multiplier heals", -1.0f, {3, 5}, 0, 8, 0},
      {"65536 wraps to 0, raised to 1", 65536.0f, {1}, 1, 0, 0},
      {"sums wrap at 16 bits", 1.0f, {30000, 30000}, -5536, 0, 0},
      {"a later larger part", 2.0f, {1, 0, 0, 0, 0, 0, 0, 4}, 10, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_float(ACTOR + 900, c.multiplier);
    hits(c.raw);
    sum();
    EXPECT_EQ(static_cast<s16>(psp_load_u16(0x08C30000)), c.damage);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(0x08C30002)), c.heal);
    // The second row leaves part 1 here and the third expects 0, so the record has to be reset
    // even when no part has a positive hit.
    EXPECT_EQ(psp_load_u8(ACTOR + 646), c.largest);
    // The bracket is called once with the whole sum, and only for a sum above zero as a signed
    // number; the wrapped -5536 must not reach it.
    EXPECT_EQ(brackets(), c.damage > 0 ? std::vector<u32>{static_cast<u32>(c.damage)} : std::vector<u32>{});
  }
}

TEST_F(ActorVitalsTest, SpecialPartHitAndTheGaugeAmounts) {
  psp_store_u8(PARAMS + 330, 2);
  struct Case {
    u32 mask, states;
    s32 raw;
    u32 special;
  };
  // The hit is passed on when all bits of the mask are set in the part's state byte. Mask 0x03
  // accepts states 0x07 but not 0x01, mask 0 accepts any state, and the healing hit of -7 is
  // stored as 0.
  const Case cases[] = {{0x03, 0x07, 40, 40}, {0x03, 0x01, 40, 0}, {0x00, 0x00, 40, 40}, {0x01, 0x01, -7, 0}};
  for (const Case& c : cases) {
    psp_store_u8(PARAMS + 331, c.mask);
    psp_store_u8(ACTOR + 944 + 2, c.states);
    hits({0, 0, c.raw});
    // Stored after hits(), which zeroes +968. The marker makes an expected 0 prove a write rather
    // than an untouched word.
    psp_store_u16(ACTOR + 968, 0x5555);
    sum();
    EXPECT_EQ(psp_load_u16(ACTOR + 968), c.special) << c.mask << " " << c.raw;
  }
  // No special part: +968 keeps its value.
  psp_store_u8(PARAMS + 330, 0xFF);
  psp_store_u16(ACTOR + 968, 0x5555);
  sum();
  EXPECT_EQ(psp_load_u16(ACTOR + 968), 0x5555u);
  // The bracket is off with +1592 bit 0x20.
  psp_store_u32(ACTOR + 1592, 0x20);
  hits({5});
  sum();
  EXPECT_TRUE(brackets().empty());
  // The status amounts reach the gauges (gauge 1: threshold +1098, buildup +1100; gauge 3:
  // +1382, +1088) unless the lock-out +1216 is above 0.
  for (s32 lockout : {0, -1, 30}) {
    SCOPED_TRACE(lockout);
    psp_store_u8(ACTOR + 1216, static_cast<u8>(lockout));
    // Both thresholds lie far above the amounts 7 and 9, so the gauges take the buildup without
    // filling and the sums can be read back directly.
    psp_store_u16(ACTOR + 1098, 100);
    psp_store_u16(ACTOR + 1382, 100);
    psp_store_u16(ACTOR + 1100, 0);
    psp_store_u16(ACTOR + 1088, 0);
    psp_store_u16(ACTOR + 910, 7);
    psp_store_u16(ACTOR + 916, 9);
    sum();
    EXPECT_EQ(psp_load_u16(ACTOR + 1100), lockout > 0 ? 0u : 7u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1088), lockout > 0 ? 0u : 9u);
  }
}

TEST_F(ActorVitalsTest, HitPointIntakeAndDeath) {
  struct Case {
    const char* what;
    s32 hp, max;
    std::initializer_list<s32> raw;
    u32 flags;  // +1592
    u32 area;
    s32 hp_after;
    u32 code;
  };
  // Healing 200 from 500 gives 700, capped at 600. 30000 + 5000 = 35000 reads as -30536 in 16
  // bits, which counts as dead before the maximum can cap it. A shared actor outside the shown
  // area is kept at 1 hit point instead of dying.
  const Case cases[] = {
      {"healed up to the maximum", 500, 600, {-200}, 0, 4, 600, 14},
      {"killed", 500, 600, {700}, 0, 4, 0, 1},
      {"a sum past 32767 wraps and kills", 30000, 32000, {-5000}, 0, 4, 0, 1},
      {"shared actor dies only in the area shown", 500, 600, {700}, 0x2, 5, 1, 14},
      {"shared actor in the area shown dies", 500, 600, {700}, 0x2, 4, 0, 1},
      {"zero hit points take no sum but die", 0, 600, {-50}, 0, 4, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u16(ACTOR + 740, static_cast<u16>(c.hp));
    psp_store_u16(ACTOR + 1054, static_cast<u16>(c.max));
    psp_store_u8(ACTOR + 645, 2);
    // Nonzero values here and in the next two stores make the clearing visible.
    psp_store_u8(ACTOR + 1205, 9);
    psp_store_u8(ACTOR + 1210, 0xF);
    psp_store_u8(ACTOR + 1211, 0xFF);
    psp_store_u32(ACTOR + 1592, c.flags);
    psp_store_u16(ACTOR + 666, c.area);
    hits(c.raw);
    EXPECT_EQ(vitals(), c.code);
    EXPECT_EQ(hp(), c.hp_after);
    // The step keeps the bits in 0x8D and drops the rest, whether or not the actor dies.
    EXPECT_EQ(psp_load_u8(ACTOR + 1211), 0x8Du);
    EXPECT_EQ(psp_load_u8(STATUS_COPY), 3u);
    if (c.code == 1) {
      EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
      EXPECT_EQ(psp_load_u8(ACTOR + 1210), 0u);
      EXPECT_EQ(psp_load_u8(ACTOR + 1209), 3u);  // no status refresh
    } else {
      EXPECT_EQ(psp_load_u8(ACTOR + 1209), 1u);  // the status refresh
      EXPECT_EQ(psp_load_u16(ACTOR + 1214), 90u);
      // The refresh has changed the status to 1, so it is put back to 3 for the next row; death
      // rows leave it at 3 themselves.
      psp_store_u8(ACTOR + 1209, 3);
    }
    // The break effects run once even when no part broke, with an empty mask, and on death as
    // well.
    EXPECT_EQ(break_effects(), std::vector<u32>{0});
  }
}

TEST_F(ActorVitalsTest, TheModStoresTheHitPointsAndTheClampStillRuns) {
  // With this word in place the step leaves the hit-point store to the routine at 0x09E305E0,
  // which the test fakes.
  psp_store_u32(0x09AC79D4, 0x0A78C178);
  fake_fn(0x09E305E0, [] {
    // The register contract at the hand-over: the actor in s5, the maximum in v1 and the new hit
    // points, not yet clamped, in v0.
    EXPECT_EQ(kit::reg(R_S5), ACTOR);
    EXPECT_EQ(kit::reg(R_V1), 600u);
    psp_store_u16(ACTOR + 740, static_cast<u16>(kit::reg(R_V0)));
    psp_dispatch(0x09AC79D8);  // the mod goes on at the clamp, which ends the step
  }, {regs(R_V0)});
  // Healing 200 hands over 700, and the clamp that follows must bring it to 600. Healing 50 gives
  // 550, which the clamp must leave as it is.
  for (s32 heal : {200, 50}) {
    psp_store_u16(ACTOR + 740, 500);
    psp_store_u16(ACTOR + 1054, 600);
    psp_store_u8(ACTOR + 645, 2);
    hits({-heal});
    EXPECT_EQ(vitals(), 14u);
    EXPECT_EQ(hp(), heal == 200 ? 600 : 550);
  }
  EXPECT_EQ(calls(0x09E305E0), 2);
}

TEST_F(ActorVitalsTest, NothingToTakeOrSkipped) {
  // Action 5: only the status copy.
  psp_store_u8(ACTOR + 664, 5);
  psp_store_u8(ACTOR + 1399, 0x33);
  // Zero hit points would otherwise give code 2, so the expected 0 shows that action 5 is checked
  // before death.
  psp_store_u16(ACTOR + 740, 0);
  EXPECT_EQ(vitals(), 0u);
  EXPECT_EQ(psp_load_u8(STATUS_COPY), 3u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1399), 0x33u);
  // Dead and no hit: 2, every call.
  psp_store_u8(ACTOR + 664, 0);
  psp_store_u8(ACTOR + 1205, 4);
  psp_store_u8(ACTOR + 1210, 4);
  // Code 2 is not a one-time event: a dead actor reports it again on the next step, with the two
  // bytes already cleared.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(vitals(), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1210), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1399), 0u);
    EXPECT_TRUE(calls_made.empty());
  }
  // Alive and no hit: the second stage straight away, which ends at the hit flag.
  psp_store_u16(ACTOR + 740, 10);
  EXPECT_EQ(vitals(), 0u);
  EXPECT_TRUE(calls_made.empty());
  EXPECT_TRUE(break_effects().empty());
}

TEST_F(ActorVitalsTest, HoldRuleAndFloors) {
  struct Case {
    const char* what;
    u32 kind, area, lockout, hit_type, reaction;
    s32 hp, damage;
    u32 map_variant;  // the MapVariantTable entry of map 2
    s32 hp_after;
    u32 code, status;
  };
  // In the first row 100 - 150 would kill, but the lock-out of 30 holds the actor at 1 and ends
  // the step with code 0. The floor works upward too: kind 7 goes from 400 - 10 = 390 to 1000. For
  // kind 55 the floor needs map variant 1; the entry 0xFFFF falls back to map index 2, which is
  // not 1.
  const Case cases[] = {
      {"held at one hit point", 20, 4, 30, 3, 0, 100, 150, 0, 1, 0, 1},
      {"held, class 2 keeps the status", 20, 4, 30, 3, 2, 100, 150, 0, 1, 0, 3},
      {"held, kind 2 with hit type 12 goes on", 2, 4, 30, 12, 0, 100, 150, 0, 1, 3, 1},
      {"held, kind 71 with hit type 8", 71, 4, 30, 8, 0, 100, 150, 0, 1, 4, 1},
      {"kind 7 floor", 7, 5, 0, 3, 0, 400, 10, 0, 1000, 14, 1},
      {"kind 50 in area 12 has none", 50, 12, 0, 3, 0, 400, 500, 0, 0, 1, 3},
      {"kind 55 on map variant 1", 55, 5, 0, 3, 0, 400, 500, 1, 1000, 14, 1},
      {"kind 55 on map variant 0", 55, 5, 0, 3, 0, 400, 500, 0, 0, 1, 3},
      {"kind 55, no variant: the map index 2 itself", 55, 5, 0, 3, 0, 400, 500, 0xFFFF, 0, 1, 3},
  };
  psp_store_u8(GAME_STATE + 0x6AF10, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u16(GAME_STATE + 0x6AF0E, c.area);
    psp_store_u8(ACTOR + 488, c.kind);
    // The fixture fills the record of kind 20 alone, so the fields the step reads are set here for
    // each row's own kind.
    psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * c.kind + ACTOR_KIND_PARAMS_STATUS_TIMER, 90);
    psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * c.kind + ACTOR_KIND_PARAMS_SPECIAL_PART, 0xFF);
    psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * c.kind + ACTOR_KIND_PARAMS_TIMER_CLASS, 0xFF);
    // Set together with the shown area, so a row for area 5 or 12 does not turn into a case of an
    // actor elsewhere.
    psp_store_u16(ACTOR + 666, c.area);
    psp_store_u8(ACTOR + 1216, c.lockout);
    psp_store_u16(ACTOR + 970, c.hit_type);
    psp_store_u8(ACTOR + 975, c.reaction);
    psp_store_u8(ACTOR + 1209, 3);
    // Entries are 16 bits wide, so map 2, stored as the current map above, has its entry at +4.
    psp_store_u16(MAP_VARIANT_TABLE + 4, c.map_variant);
    psp_store_u16(ACTOR + 740, static_cast<u16>(c.hp));
    psp_store_u8(ACTOR + 645, 2);
    hits({c.damage});
    EXPECT_EQ(vitals(), c.code);
    EXPECT_EQ(hp(), c.hp_after);
    EXPECT_EQ(psp_load_u8(ACTOR + 1209), c.status);
  }
}

TEST_F(ActorVitalsTest, DamageGaugeModels) {
  struct Case {
    const char* what;
    u32 model;
    std::initializer_list<s32> raw;
    f32 multiplier;
    s32 values[9];
    u32 active;  // slots whose refill gives REFILL
    u32 breaks, lasting;
    s32 values_after[9];
    u32 counts_after[9];
    std::vector<u32> refills;
  };
  // In the first row part 0 takes the shared gauge from 5 to -5, it refills to 100, and part 3
  // then leaves 90. In the model 8 row part 2 breaks without being hit, because its gauge already
  // stands at 0; parts 0, 2 and 3 together give the mask 0x0D. The small hit 3 * 0.25 is raised to
  // 1, so 50 becomes 49.
  const Case cases[] = {
      {"model 1: a shared gauge, refilled between parts", 1, {10, 0, 0, 10}, 1.0f, {5}, 0x1, 0x01, 0x01,
       {90}, {1}, {0}},
      {"model 1: an inactive slot breaks every part", 1, {10}, 1.0f, {5}, 0x0, 0xFF, 0xFF, {-5}, {8},
       {0, 0, 0, 0, 0, 0, 0, 0}},
      {"model 1: a small hit wears at least one point", 1, {3}, 0.25f, {50}, 0x1, 0, 0, {49}, {0}, {}},
      {"model 1: healing is capped at 4000", 1, {-100}, 1.0f, {3950}, 0x1, 0, 0, {4000}, {0}, {}},
      {"model 8: each part its gauge", 8, {10, 20, 0, 5}, 1.0f, {5, 50, 0, 5, 1000, 1000, 1000, 1000, 1000}, 0xFF,
       0x0D, 0, {100, 30, 100, 100, 1000, 1000, 1000, 1000, 1000}, {1, 0, 1, 1}, {0, 2, 3}},
      {"model 7: no gauges", 7, {10}, 1.0f, {5}, 0x1, 0, 0, {5}, {0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u8(ACTOR + 1218, c.model);
    psp_store_float(ACTOR + 900, c.multiplier);
    psp_store_u8(ACTOR + 1757, 0);
    for (u32 s = 0; s < 9; ++s) {
      psp_store_u8(gauge(s), (c.active >> s) & 1);
      psp_store_u16(gauge(s) + 4, static_cast<u16>(c.values[s]));
      psp_store_u8(gauge(s) + 6, 0);
    }
    // Enough hit points that no row kills the actor, since death would end with code 1 and hide
    // the gauge codes.
    psp_store_u16(ACTOR + 740, 5000);
    psp_store_u16(ACTOR + 1054, 5000);
    psp_store_u8(ACTOR + 645, 2);
    hits(c.raw);
    const u32 code = vitals();
    // A broken part turns the plain-hit code 14 into 12.
    EXPECT_EQ(code, c.breaks != 0 ? 12u : 14u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1399), c.breaks);
    EXPECT_EQ(break_effects(), std::vector<u32>{c.breaks});
    EXPECT_EQ(psp_load_u8(ACTOR + 1757), c.lasting);
    EXPECT_EQ(refills(), c.refills);
    for (u32 s = 0; s < 9; ++s) {
      EXPECT_EQ(static_cast<s16>(psp_load_u16(gauge(s) + 4)), c.values_after[s]) << s;
      EXPECT_EQ(psp_load_u8(gauge(s) + 6), c.counts_after[s]) << s;
    }
  }
}

TEST_F(ActorVitalsTest, BreakCountsStopAt15) {
  psp_store_u8(ACTOR + 1218, 8);
  psp_store_u8(gauge(0), 1);
  // The count is raised as an 8-bit value before the limit is applied: 14 becomes 15, 15 stays,
  // and 0xFF wraps to 0, which is under the limit and is stored.
  for (u32 before : {14u, 15u, 0xFFu}) {
    psp_store_u8(gauge(0) + 6, before);
    psp_store_u16(gauge(0) + 4, 1);
    psp_store_u16(ACTOR + 740, 5000);
    psp_store_u8(ACTOR + 645, 2);
    hits({5});
    vitals();
    EXPECT_EQ(psp_load_u8(gauge(0) + 6), before == 0xFF ? 0u : 15u) << before;
  }
}

TEST_F(ActorVitalsTest, ModelNineRecordsThePartAndTheBodyGauge) {
  // The rows cover which part is recorded and whether the body gauge may run out. Of two breaks
  // the larger raw hit wins, 50 over 30. When the body gauge goes too, the part already recorded
  // stays, but the code is 11 instead of 12. If the body test refuses or the lock-out runs, the
  // gauge is held at 1 instead of 10 - 20 = -10.
  struct Case {
    const char* what;
    std::initializer_list<s32> raw;
    u32 body, lockout;
    u32 recorded, code, flags_after;
    s32 body_value;
  };
  // Gauges: parts 2 and 5 hold 20, the body gauge (slot 8, raw hit +968) 10; the rest 1000.
  const Case cases[] = {
      {"the larger of two breaks", {0, 0, 30, 0, 0, 50}, 1, 0, 5, 12, 0, 10},
      {"equal breaks keep the earlier", {0, 0, 50, 0, 0, 50}, 1, 0, 2, 12, 0, 10},
      {"the body gauge first", {0, 0, 0, 0, 0, 0, 0, 0, 20}, 1, 0, 8, 11, 0x2000, REFILL},
      {"the body gauge after a part", {0, 0, 30, 0, 0, 0, 0, 0, 20}, 1, 0, 2, 11, 0x2000, REFILL},
      {"the body test refuses", {0, 0, 0, 0, 0, 0, 0, 0, 20}, 0, 0, 0xEE, 14, 0, 1},
      {"the lock-out holds the body", {0, 0, 0, 0, 0, 0, 0, 0, 20}, 1, 30, 0xEE, 0, 0, 1},
  };
  psp_store_u8(ACTOR + 1218, 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 s = 0; s < 9; ++s) {
      psp_store_u8(gauge(s), 1);
      psp_store_u16(gauge(s) + 4, s == 2 || s == 5 ? 20 : (s == 8 ? 10 : 1000));
    }
    body_test = c.body;
    psp_store_u8(ACTOR + 1216, c.lockout);
    psp_store_u32(ACTOR + 1592, 0x2000);  // cleared first
    psp_store_u16(ACTOR + 740, 5000);
    psp_store_u16(ACTOR + 1054, 5000);
    psp_store_u8(ACTOR + 645, 2);
    hits(c.raw);
    // The hit summing records the largest raw hit; model 9 overwrites it only on a break.
    EXPECT_EQ(vitals(), c.code);
    // 0xEE in a row means that the recorded part is not checked, because no break overwrote what
    // the hit summing left.
    if (c.recorded != 0xEE) {
      EXPECT_EQ(psp_load_u8(ACTOR + 646), c.recorded);
    }
    EXPECT_EQ(psp_load_u32(ACTOR + 1592) & 0x2000, c.flags_after);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(gauge(8) + 4)), c.body_value);
  }
}

TEST_F(ActorVitalsTest, ReactionCodes) {
  struct Case {
    const char* what;
    u32 hit_type, tested1520, tested1522, kind332, full, code_byte, reaction, flags, action, status_copy;
    u32 weak;
    u32 code;
    std::vector<std::string> calls;
  };
  // The common tail of most reactions: begin the action, clear the flag, then check the area move.
  // A plain hit runs the move check without the first two.
  const std::vector<std::string> END = {"begin", "clear", "move"};
  // The rows also fix the order of precedence. Gauge 0 full beats a pending reaction when both are
  // set, giving 8 rather than 9. Both rows for gauge 1 have the weak answer at 1 and differ in
  // +1520: code 7 comes only with that byte set. The body-gauge row can set flag 0x2000 directly
  // because model 9, which clears it first, is not in use.
  const Case cases[] = {
      {"hit type 12", 12, 0, 1, 0xFF, 0, 0, 0, 0, 0, 0, 0, 3, END},
      {"hit type 12 with +1520 goes on: plain hit", 12, 1, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, {}},
      {"hit type 8", 8, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 4, END},
      {"hit type 9 for a kind with byte 332", 9, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 18, END},
      {"hit type 9 without it", 9, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 14, {"move"}},
      {"gauge 2 full", 3, 0, 0, 0xFF, 0x08, 0, 0, 0, 0, 0, 0, 6, END},
      {"gauge 1 full, weak", 3, 1, 0, 0xFF, 0x01, 0, 0, 0, 0, 0, 1, 7, END},
      {"gauge 1 full, not weak: plain", 3, 0, 0, 0xFF, 0x01, 0, 0, 0, 0, 0, 1, 14, {"move"}},
      {"gauge 0 full, pending cleared", 3, 0, 0, 0xFF, 0x02, 0, 0, 0x1000, 0, 0, 0, 8, END},
      {"gauge 3 full", 3, 0, 0, 0xFF, 0x10, 0, 0, 0, 0, 0, 0, 17, END},
      {"pending reaction", 3, 0, 0, 0xFF, 0, 0, 0, 0x1000, 0, 0, 0, 9, {"pending", "begin", "clear", "move"}},
      {"class 2", 3, 0, 0, 0xFF, 0, 0, 2, 0, 0, 0, 0, 10, END},
      {"body gauge out", 3, 0, 0, 0xFF, 0, 0, 0, 0x2000, 0, 0, 0, 11, END},
      {"action 4", 3, 0, 0, 0xFF, 0, 0, 0, 0, 4, 0, 0, 0, {}},
      {"hit type 27", 27, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 15, END},
      {"class 3 with +1522", 3, 0, 1, 0xFF, 0, 0, 3, 0, 0, 0, 0, 13, END},
      {"class 3 alone is cleared first: plain", 3, 0, 0, 0xFF, 0, 0, 3, 0, 0, 0, 0, 14, {"move"}},
      {"class 4 with +1522 returns 0", 3, 0, 1, 0xFF, 0, 0, 4, 0, 0, 0, 0, 0, {}},
      {"plain hit with status copy", 3, 0, 0, 0xFF, 0, 0, 0, 0, 0, 1, 0, 14, {"begin", "move"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u16(ACTOR + 740, 5000);
    psp_store_u16(ACTOR + 1054, 5000);
    psp_store_u8(ACTOR + 645, 2);
    psp_store_u16(ACTOR + 970, c.hit_type);
    psp_store_u8(ACTOR + 1520, c.tested1520);
    psp_store_u8(ACTOR + 1522, c.tested1522);
    psp_store_u8(PARAMS + 332, c.kind332);
    psp_store_u8(ACTOR + 1314, c.full);
    psp_store_u8(ACTOR + 1313, c.code_byte);
    psp_store_u8(ACTOR + 975, c.reaction);
    psp_store_u32(ACTOR + 1592, c.flags);
    psp_store_u8(ACTOR + 664, c.action);
    psp_store_u8(ACTOR + 1209, c.status_copy);
    // A marker: reactions must clear it, a plain hit with status 0 must keep it, and a plain hit
    // with a status sets it to 1.
    psp_store_u8(ACTOR + 1205, 7);
    weak = c.weak;
    // No damage at all: the hit flag by itself takes the step into the reaction stages, so the
    // code depends on the row's fields and not on lost hit points.
    hits({});
    EXPECT_EQ(vitals(), c.code);
    EXPECT_EQ(calls_made, c.calls);
    if (c.code == 14) {
      EXPECT_EQ(psp_load_u32(ACTOR + 1604), PARAMS + 96);  // the kind's zone row 0
      EXPECT_EQ(psp_load_u8(ACTOR + 1205), c.status_copy != 0 ? 1u : 7u);
      EXPECT_EQ(psp_load_u8(ACTOR + 1314) & 0x01, 0u);  // gauge 1's full bit goes without a weak spot
    } else if (c.code >= 3) {
      EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
    }
    // These three reactions use up the pending bit, so it cannot start a second reaction on a
    // later step.
    if (c.code == 8 || c.code == 9 || c.code == 17) {
      EXPECT_EQ(psp_load_u32(ACTOR + 1592) & 0x1000, 0u);
    }
  }
}

// A pending reaction (or the gauge effect's answer) puts the actor in status 1 with the kind's
// timer; without either the status stays. Seen where nothing set the status before: a kind 2
// actor in its hit lock-out, of reaction class 2, hit by type 12 with +1520 set, runs on into the
// reaction stages.
TEST_F(ActorVitalsTest, PendingReactionSetsStatusOne) {
  constexpr u32 KIND2_PARAMS = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 2;
  // Gives kind 2 the same parameters as kind 20, including the 90 timer and the 0xFF bytes, so
  // that just the kind number differs.
  for (u32 i = 0; i < ACTOR_KIND_PARAMS_SIZE; ++i) psp_store_u8(KIND2_PARAMS + i, psp_load_u8(PARAMS + i));
  struct Case {
    const char* what;
    u32 flags, status;
  };
  const Case cases[] = {{"plain hit", 0, 0}, {"pending reaction", 0x1000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u16(ACTOR + 740, 5000);
    psp_store_u16(ACTOR + 1054, 5000);
    psp_store_u8(ACTOR + 645, 2);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 2);
    psp_store_u8(ACTOR + GAME_ACTOR_HIT_LOCKOUT, 5);
    psp_store_u8(ACTOR + GAME_ACTOR_REACTION_CLASS, 2);
    psp_store_u16(ACTOR + 970, 12);
    psp_store_u8(ACTOR + 1520, 1);
    psp_store_u8(PARAMS + 332, 0xFF);
    psp_store_u8(ACTOR + 1314, 0);  // no gauge full
    psp_store_u32(ACTOR + 1592, c.flags);
    // Status and timer both start at 0, so a 1 and a 90 afterwards can come from this step alone.
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 0);
    psp_store_u16(ACTOR + GAME_ACTOR_STATUS_TIMER, 0);
    hits({});
    vitals();
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_STATUS), c.status);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_STATUS_TIMER), c.status != 0 ? 90u : 0u);  // the kind's timer
  }
}

TEST_F(ActorVitalsTest, EndStepSpareForKinds76And88OnCode15) {
  // Hit type 28 lies in the range 26 to 30 and gives code 15 for all three kinds. Kinds 76 and 88
  // skip the begin and clear calls but still run the move check; kind 20 is the ordinary case and
  // comes last, so it stays set for the part-break check below.
  for (u32 kind : {76u, 88u, 20u}) {
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_SPECIAL_PART, 0xFF);
    psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_TIMER_CLASS, 0xFF);
    psp_store_u16(ACTOR + 740, 5000);
    psp_store_u16(ACTOR + 1054, 5000);
    psp_store_u8(ACTOR + 645, 2);
    psp_store_u16(ACTOR + 970, 28);
    hits({});
    EXPECT_EQ(vitals(), 15u);
    const std::vector<std::string> want = kind == 20 ? std::vector<std::string>{"begin", "clear", "move"}
                                                     : std::vector<std::string>{"move"};
    EXPECT_EQ(calls_made, want) << kind;
  }
  // A part's gauge out with hit type 27: 16, not 12.
  psp_store_u8(ACTOR + 1218, 8);
  psp_store_u8(gauge(0), 1);
  psp_store_u16(gauge(0) + 4, 1);
  psp_store_u16(ACTOR + 740, 5000);
  psp_store_u8(ACTOR + 645, 2);
  psp_store_u16(ACTOR + 970, 27);
  hits({5});
  EXPECT_EQ(vitals(), 16u);
}

TEST_F(ActorVitalsTest, AdvanceOnDeathCodes) {
  struct Case {
    s32 hp;
    u32 hit, action, code;
    u32 mode_after;
  };
  // The mode byte at +468 goes from 7 to 8 on codes 1 and 2 and stays on the others. In the second
  // row 20 damage kills 10 hit points; in the fourth, 5 damage leaves 5 and gives code 14. The
  // last row has zero hit points, but action 5 returns 0, so nothing advances.
  const Case cases[] = {{0, 0, 0, 2, 8}, {10, 2, 0, 1, 8}, {10, 0, 0, 0, 7}, {10, 2, 1, 14, 7}, {0, 0, 5, 0, 7}};
  for (const Case& c : cases) {
    psp_store_u8(ACTOR + 468, 7);
    psp_store_u16(ACTOR + 740, static_cast<u16>(c.hp));
    psp_store_u8(ACTOR + 645, c.hit);
    psp_store_u8(ACTOR + 664, c.action);
    hits({c.action == 1 ? 5 : 20});
    psp_store_u16(ACTOR + 1054, 1000);
    // The wrapper is called with the actor alone, so vitals(), which also passes a status copy
    // address, is not used here.
    reg(R_A0) = ACTOR;
    run(gt::actor_update_vitals_advance::address);
    EXPECT_EQ(reg(R_V0), c.code) << c.hp << " " << c.hit << " " << c.action;
    EXPECT_EQ(psp_load_u8(ACTOR + 468), c.mode_after) << c.hp << " " << c.hit;
  }
  psp_store_u8(ACTOR + 468, 0xFF);
  psp_store_u16(ACTOR + 740, 0);
  psp_store_u8(ACTOR + 645, 0);
  psp_store_u8(ACTOR + 664, 0);
  reg(R_A0) = ACTOR;
  run(gt::actor_update_vitals_advance::address);
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 0u);  // 8-bit wrap
}

}  // namespace
