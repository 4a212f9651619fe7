/*
 * Runs attack_effect_update on one guest object whose fields, owner and tables are written
 * straight into guest memory, and checks which calls it makes and which fields it changes.
 * Functions reached by the update are replaced with fakes that append a line to an event log, so
 * take() shows order and arguments together. SetUp fills the per-kind tables with quiet handlers;
 * a test picks a kind, swaps in the handler under test, sets the age and calls update(). The age
 * counts up before the handlers see it, so a stored 9 tests frame 10. State persists between cases
 * unless a case rewrites it.
 */
#include <string>
#include <tuple>
#include <vector>

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

// Guest addresses that SetUp writes into the global pointer words. Several come back as logged
// arguments: SOUNDS in the level call, MAP in the ground probe and FILES in the record match,
// which proves that the update read the right pointer.
constexpr u32 WORK = 0x08CC0000, SOUNDS = 0x08CE0000, MAP = 0x08CE4000, OM = 0x08A00000, FILES = 0x08CB0000;
// Shared array of halfwords, one duration per element state. A test hooks it up by storing this
// address in the kind's slot of ATTACK_EFFECT_UPDATE_DURATIONS; a slot left at 0 means the states
// never expire.
constexpr u32 DURATION_TABLE = 0x08CE5000;
// Stored both as the current area and as the object's own, so effects and sounds are allowed by
// default. Tests use AREA + 1 on the object to silence them.
constexpr u32 AREA = 0x21;
constexpr u32 KIND = 7;
// Entries of the update.
constexpr u32 DRIFT = 0x09b95dfc, HOVER = 0x09b973a8, SPIN = 0x09b96b5c;

using Events = std::vector<std::string>;

// Guest address of element i. Elements are 96 bytes apart and the first sits 240 bytes in, so e(1)
// is 0x08C00150.
u32 e(u32 i) { return 0x08C00000 + 240 + 96 * i; }
// Turns angle units, 65536 to a turn, into radians: 0x4000 gives 90 degrees, then 0.25 of a turn,
// then about 1.5708. The steps are not folded together because results are compared with
// EXPECT_EQ, and another order could round differently.
f32 rad(s32 units) { return static_cast<f32>(units) * 360.0f / 65536.0f / 360.0f * 6.2831855f; }

class AttackEffectUpdateTest : public TaskClassTest {
 protected:
  // Queues that the random fakes take from the front; an empty queue yields 0. Since values go out
  // in call order, the expected numbers also pin down the order of the draws.
  std::vector<u32> randoms;
  std::vector<f32> fractions;
  // Results handed back by the frame, record-match and chain fakes. The defaults let a held object
  // stay held and let the trail sound through.
  u32 frame_reached = 0, matches = 1, chain_result = 0;
  f32 ground = 0.0f;

  // The base fixture is set up first, then the globals, then an owner that still holds the object,
  // then the tables, then the fakes. Tests override single values on top of this.
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u32(OBJECT_MANAGER_PTR, OM);
    psp_store_u32(FILE_CACHE_PTR, FILES);
    psp_store_u16(STATE + 0x6AF0E, AREA);
    psp_store_u16(OBJECT + 24, AREA);
    psp_store_u32(OBJECT + 16, OWNER);
    // The owner's byte 40 indexes the table at 0x089AA1C8. The 0xFD found there is passed on
    // sign-extended, which is why sound() expects fffffffd.
    psp_store_u8(OWNER + 488, 40);
    psp_store_u8(0x089AA1C8 + 40, 0xFD);
    // The owner as the hold checks want it: flag word 1, mode 1, and a motion id of 1044 equal to
    // the copy kept on the object at +224. Changing one of the three makes the object lose its
    // owner in the handlers that test it.
    psp_store_u32(OWNER + 4, 1);
    psp_store_u8(OWNER + 468, 1);
    psp_store_u16(OWNER + 804, 1044);
    psp_store_u16(OBJECT + 224, 1044);
    // One slot for each of the 19 kinds that go through the jump tables. DRIFT only integrates,
    // HOVER moves nothing while the hit byte is 0, and SPIN just turns the elements, so a test
    // that replaces one slot sees little else in the log.
    for (u32 k = 0; k < 19; ++k) {
      psp_store_u16(ATTACK_EFFECT_UPDATE_TIME_LIMITS + 2 * k, 1000);
      psp_store_u32(PRE_LOOP + 4 * k, DRIFT);
      psp_store_u32(POST_LOOP + 4 * k, HOVER);
      psp_store_u32(ATTACK_EFFECT_UPDATE_MOTIONS + 4 * k, SPIN);
    }
    kind(KIND);
    fake_fn(gt::attack_effect_chain_update::address, [this] {
      log("chain " + hex(reg(R_A0)));
      reg(R_V0) = chain_result;
    });
    // Logs the object but moves nothing, so position checks after an attach see only what the
    // update itself wrote.
    fake_fn(gt::attack_effect_attach_to_joint::address, [this] { log("attach " + hex(reg(R_A0))); });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      log("frame " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
      reg(R_V0) = frame_reached;
    });
    // Integration is faked away, so velocity and position stay as the test stored them unless a
    // handler changes them.
    fake_fn(gt::task_object_integrate::address, [this] { log("integrate " + hex(reg(R_A0))); });
    // The fixed -0.5 must turn up again in the sound level call; level_set() expects exactly that
    // value, which ties the two calls together.
    fake_fn(eb::vector_to_player_cosine::address, [this] {
      log("cosine " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
      guest_regs.f[0] = -0.5f;
    });
    fake_fn(eb::sound_level_byte_set::address, [this] { log("level " + hex(reg(R_A0)) + " " + std::to_string(guest_regs.f[12])); });
    // Only the owner gets 0x484. The 484 in the expected sound line therefore shows that the flags
    // were asked for the owner and not for the object.
    fake_fn(eb::model_draw_flags::address, [this] { reg(R_V0) = reg(R_A0) == OWNER ? 0x484 : 0; });
    fake_fn(gt::actor_request_sound::address, [this] {
      log("sound " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + hex(reg(R_T1)) + " " + str(reg(R_T2)));
    });
    fake_fn(gs::spawn_class1c_at_point_oriented::address, [this] {
      log("oriented " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + str(reg(R_A3)) + " " +
          str(reg(R_T0)) + " " + std::to_string(guest_regs.f[12]));
    });
    // The point's height is logged beside its address because LineHandlers has to check where a
    // computed crossing lies.
    fake_fn(gs::spawn_class1c_at_point::address, [this] {
      log("effect " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + std::to_string(guest_regs.f[12]) +
          " y " + std::to_string(psp_load_float(reg(R_A0) + 4)));
    });
    // Logs the z part of the direction vector rather than its address, which the test could not
    // predict.
    fake_fn(gs::spawn_class1c_at_point_directed::address, [this] {
      log("directed " + hex(reg(R_A0)) + " " + std::to_string(psp_load_float(reg(R_A1) + 8)) + " " + str(reg(R_A2)) + " " +
          str(reg(R_A3)) + " " + std::to_string(guest_regs.f[12]));
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      log("matches " + hex(reg(R_A0)));
      reg(R_V0) = matches;
    });
    // Checks the generator arguments on each draw, then hands out the next queued value.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = 0;
      if (!randoms.empty()) {
        reg(R_V0) = randoms.front();
        randoms.erase(randoms.begin());
      }
    });
    // Both fraction functions share this one lambda and one queue, so a test lists signed and
    // unsigned draws together in the order they are made.
    auto fraction = [this] {
      guest_regs.f[0] = 0.0f;
      if (!fractions.empty()) {
        guest_regs.f[0] = fractions.front();
        fractions.erase(fractions.begin());
      }
    };
    fake_fn(eb::random_fraction::address, fraction);
    fake_fn(eb::random_signed_fraction::address, fraction);
    // Always writes the joint position (1000, 2000, 3000) through a1. Offsets in the emitter test
    // are easy to read off from these round numbers.
    fake_fn(eb::model_joint_position_get::address, [this] {
      log("joint " + hex(reg(R_A0)) + " " + str(reg(R_A2)));
      psp_store_float(reg(R_A1), 1000.0f);
      psp_store_float(reg(R_A1) + 4, 2000.0f);
      psp_store_float(reg(R_A1) + 8, 3000.0f);
    });
    fake_fn(gs::model_effect_spawn_20e::address, [this] { log(spawn21("sparks")); });
    fake_fn(gs::spawn_class21_m0226::address, [this] { log(spawn21("flare")); });
    // The fixed 2 selects the flare's data. The emitter test expects pointers 64 and 32 bytes past
    // their bases, which fits steps of 32 and 16 bytes.
    fake_fn(eb::record_halfword2_match::address, [this] {
      log("match " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = 2;
    });
    // Writes next_state into the first byte of the element, its state, as the update reads that
    // byte again right after the call.
    fake_fn(gt::attack_effect_next_sequence_element::address, [this] {
      log("sequence " + hex(reg(R_A1)));
      psp_store_u8(reg(R_A1), next_state);
    });
    for (const auto& [address, name] : {std::pair<u32, const char*>{gt::attack_effect_element_start_0::address, "start0"},
                                        std::pair<u32, const char*>{gt::attack_effect_element_start_1::address, "start1"},
                                        std::pair<u32, const char*>{gt::attack_effect_element_start_6::address, "start6"},
                                        std::pair<u32, const char*>{gt::attack_effect_element_start_9::address, "start9"}}) {
      // The name is copied into a plain string because a lambda cannot capture a structured
      // binding before C++20. The copy is then held by value, so it outlives the loop.
      const std::string n = name;
      fake_fn(address, [this, n] { log(n + " " + hex(reg(R_A1))); });
    }
    fake_fn(gt::attack_effect_element_start_4::address, [this] { log("start4 " + hex(reg(R_A1)) + " " + str(reg(R_A2))); });
    // Echoes the track time back as the scale, so the log shows both the track chosen and the time
    // asked for.
    fake_fn(eb::game_data_lookup_entry_a::address, [this] {
      log("scale3 " + hex(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
      psp_store_float(reg(R_A2), guest_regs.f[12]);
    });
    fake_fn(eb::game_data_lookup_entry_c::address, [this] {
      log("scale2 " + hex(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
      psp_store_float(reg(R_A2), guest_regs.f[12]);
    });
    // Returns the colour time with the top two bits set. MotionHandlers uses this to see that a
    // motion handler leaves the element's colour alone: timer 0 must give 0xC0000001.
    fake_fn(eb::game_data_lookup_entry_b::address, [this] {
      log("colour " + hex(reg(R_A1)) + " " + str(reg(R_A2)));
      psp_store_u32(reg(R_A3), 0xC0000000 | reg(R_A2));
    });
    // Returns the test's ground height whatever the point; the logged a1 shows which position was
    // probed.
    fake_fn(gs::collision_probe_a::address, [this] {
      log("ground " + hex(reg(R_A0)) + " " + hex(reg(R_A1)));
      guest_regs.f[0] = ground;
    });
    // Logs the point's three coordinates by value, since the handler may pass either the object's
    // position or a point it has put together.
    fake_fn(gt::attack_effect_impact_at::address, [this] {
      log("impact " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + std::to_string(psp_load_float(reg(R_A2))) + " " +
          std::to_string(psp_load_float(reg(R_A2) + 4)) + " " + std::to_string(psp_load_float(reg(R_A2) + 8)));
    });
  }
  // State that the sequence fake gives an element. The default 255 marks the element as finished.
  u32 next_state = 255;
  // Formats the arguments shared by the two class 21 spawners: five in a0 to t0, three pointers in
  // t1 to t3 and three words on the stack. Vectors are read at call time and logged by one
  // component each: z for t1, t2 and the first stack word, the first float for t3.
  std::string spawn21(const char* name) {
    const u32 sp = reg(R_SP);
    return std::string(name) + " " + str(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + str(reg(R_A3)) +
           " " + str(reg(R_T0)) + " " + std::to_string(psp_load_float(reg(R_T1) + 8)) + " " +
           std::to_string(psp_load_float(reg(R_T2) + 8)) + " " + std::to_string(psp_load_float(reg(R_T3))) + " " +
           std::to_string(psp_load_float(psp_load_u32(sp) + 8)) + " " + hex(psp_load_u32(sp + 4)) + " " +
           hex(psp_load_u32(sp + 8));
  }
  static void kind(u32 k) { psp_store_u8(OBJECT + 13, k); }
  static void count(u32 k, u32 n) { psp_store_u16(RECORD_COUNTS + 2 * k, n); }
  static void age(u32 a) { psp_store_u16(OBJECT + 194, a); }
  // Replaces the handler in the slot of the object's current kind, as post() and motion() do. Call
  // kind() first, or the handler lands in the previous kind's slot.
  static void pre(u32 entry) { psp_store_u32(PRE_LOOP + 4 * psp_load_u8(OBJECT + 13), entry); }
  static void post(u32 entry) { psp_store_u32(POST_LOOP + 4 * psp_load_u8(OBJECT + 13), entry); }
  static void motion(u32 entry) { psp_store_u32(ATTACK_EFFECT_UPDATE_MOTIONS + 4 * psp_load_u8(OBJECT + 13), entry); }
  // Writes three words, used in two ways: at OBJECT + 120 as the handler the object has now, and
  // at a table address as the record an ending installs. Tests give the two different first words,
  // so handler() tells which one is in place.
  static void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  // Reads only the first word of the installed record, which is enough to tell a changed handler
  // from the untouched 1.
  static u32 handler() { return psp_load_u32(OBJECT + 120); }
  // The object at (100, 200, 300, 4), its anchor at (-1, -2, -3, -4).
  static void store_positions() {
    for (u32 k = 0; k < 3; ++k) {
      psp_store_float(OBJECT + 64 + 4 * k, 100.0f * static_cast<f32>(k + 1));
      psp_store_float(OBJECT + 80 + 4 * k, -static_cast<f32>(k + 1));
    }
    // The fourth words differ as well (4 and -4), so a test can tell a four-word copy of the
    // anchor from a three-word one.
    psp_store_float(OBJECT + 76, 4.0f);
    psp_store_float(OBJECT + 92, -4.0f);
  }
  // One frame of the object. It advances the age, so two calls in a row test two successive
  // frames.
  void update() {
    reg(R_A0) = OBJECT;
    run(gt::attack_effect_update::address);
  }
  // Element timers are signed halfwords in which a negative value is a delay still counting up to
  // 0: 0xFFF0 reads as -16.
  static s32 s16_at(u32 a) { return static_cast<s16>(psp_load_u16(a)); }
  // The expected sound line: owner, id, the sign-extended table byte, the owner's draw flags, 0,
  // the address of the position and a final argument that differs between handlers.
  static std::string sound(u32 id, u32 at, u32 last) {
    return "sound " + hex(OWNER) + " " + str(id) + " fffffffd 484 0 " + hex(at) + " " + str(last);
  }
  // The cosine call gets the object's velocity at +160 and the point the sound comes from. It has
  // to appear before level_set(), whose value it supplies.
  static std::string level(u32 point) {
    return "cosine " + hex(OBJECT + 160) + " " + hex(point);
  }
  static std::string level_set() { return "level " + hex(SOUNDS) + " -0.500000"; }
  static std::string integrate() { return "integrate " + hex(OBJECT); }
  static std::string attach() { return "attach " + hex(OBJECT); }
};

// The entry: the age counts, a passed time limit ends the object at once (hits cleared, its
// record installed, nothing else runs); otherwise the hit byte is 99 and the pre-loop runs.
TEST_F(AttackEffectUpdateTest, AgeAndTimeLimit) {
  set_record(0x09C0ABE0, 0x51, 0, 0);
  // An object ends on the single frame after its age met the limit. With limit 10, a stored 9
  // becomes 10 and lives, while a stored 10 becomes 11 and ends. The test is not a greater-than:
  // 5000 against a limit of 1000 runs on, and so does 0xFFFE against 0.
  const struct {
    u32 limit, before;
    bool ends;
  } cases[] = {{10, 9, false}, {10, 10, true}, {1000, 5000, false}, {0, 0xFFFE, false}, {0, 0, true}, {0xFFFF, 0xFFFE, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(str(c.limit) + " " + str(c.before));
    psp_store_u16(ATTACK_EFFECT_UPDATE_TIME_LIMITS + 2 * KIND, c.limit);
    age(c.before);
    // Both bytes start at values the update has to change: +20 must drop to 0 on an end, and +29
    // must become 0 on an end or 99 otherwise, never the 5 stored here.
    psp_store_u8(OBJECT + 20, 1);
    psp_store_u8(OBJECT + 29, 5);
    set_record(OBJECT + 120, 1, 2, 3);
    update();
    // The age advances on the ending frame too, before the limit is looked at.
    EXPECT_EQ(psp_load_u16(OBJECT + 194), (c.before + 1) & 0xFFFF);
    if (c.ends) {
      EXPECT_EQ(take(), Events{});
      EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
      EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
      EXPECT_EQ(handler(), 0x51u);
    } else {
      EXPECT_EQ(take(), Events{integrate()});
      EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);
      EXPECT_EQ(handler(), 1u);
    }
  }
  // An all-zero record keeps the handler.
  set_record(0x09C0ABE0, 0, 0, 0);
  psp_store_u16(ATTACK_EFFECT_UPDATE_TIME_LIMITS + 2 * KIND, 3);
  age(3);
  update();
  // The 1 is still there from the last case of the loop, so the end cleared the hits but installed
  // nothing.
  EXPECT_EQ(handler(), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
}

// The chain kinds run their chain update instead of the stages and end when it reports 1; kind 8
// stays idle before frame 141.
TEST_F(AttackEffectUpdateTest, ChainKindsAndTheLandingDelay) {
  set_record(0x09C0ABF0, 0x61, 0x62, 0x63);
  // Only the low byte of the chain result counts, and it must be exactly 1: 0x101 ends the object,
  // while 2 does not.
  for (const auto& [k, result, ends] : {std::tuple{15u, 0u, false}, std::tuple{16u, 1u, true}, std::tuple{15u, 0x101u, true},
                                        std::tuple{16u, 2u, false}}) {
    SCOPED_TRACE(str(k) + " " + str(result));
    kind(k);
    chain_result = result;
    set_record(OBJECT + 120, 1, 2, 3);
    psp_store_u8(OBJECT + 20, 1);
    update();
    // No integrate line follows, which shows that the pre-loop was skipped although its table slot
    // holds DRIFT.
    EXPECT_EQ(take(), Events{"chain " + hex(OBJECT)});
    EXPECT_EQ(handler(), ends ? 0x61u : 1u);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), ends ? 0u : 1u);
    EXPECT_EQ(psp_load_u8(OBJECT + 29), ends ? 0u : 99u);
  }
  // A stored 139 gives frame 140, which is idle. The second call carries on from there to frame
  // 141 and integrates.
  kind(8);
  age(139);
  update();
  EXPECT_EQ(take(), Events{});
  update();
  EXPECT_EQ(take(), Events{integrate()});
}

// The previous position follows the position except for the owner-bound kinds; a kind of 19 or
// more integrates and runs the loop without the jump tables.
TEST_F(AttackEffectUpdateTest, PreviousPositionAndLateKinds) {
  // Kinds 15 and 16 are left out because they run the chain update instead, and kind 8 because it
  // would still be waiting for frame 141.
  for (u32 k : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 9u, 10u, 11u, 12u, 13u, 14u, 17u, 18u, 19u, 40u}) {
    SCOPED_TRACE(k);
    kind(k);
    // Kinds 19 and 40 lie outside the slots filled by SetUp. Without a limit of their own they
    // could end early on whatever the memory holds.
    psp_store_u16(ATTACK_EFFECT_UPDATE_TIME_LIMITS + 2 * k, 1000);
    psp_store_float(OBJECT + 64, 5.0f);
    psp_store_float(OBJECT + 76, 6.0f);
    psp_store_float(OBJECT + 80, -1.0f);
    psp_store_float(OBJECT + 92, -1.0f);
    update();
    // For these kinds +80 holds the anchor on the owner, and the placement handlers work from it,
    // so copying the position over it would break them. For the others it takes the position of
    // the frame, x and w both checked.
    const bool bound = k == 0 || k == 1 || k == 4 || k == 10 || k == 11 || k == 17 || k == 18;
    EXPECT_EQ(psp_load_float(OBJECT + 80), bound ? -1.0f : 5.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 92), bound ? -1.0f : 6.0f);
    EXPECT_EQ(take(), Events{integrate()});
  }
}

// The five owner-bound pre-loop handlers.
TEST_F(AttackEffectUpdateTest, OwnerBoundHandlers) {
  // Three different first words, so a case tells by its result which of the three endings was
  // taken.
  set_record(0x09C0AC00, 0xA1, 0, 0);
  set_record(0x09C0AC10, 0xA2, 0, 0);
  set_record(0x09C0AC20, 0xA3, 0, 0);
  // The motion frame at which the second handler lets go, asked of the owner's animation at +128.
  const std::string frame = "frame " + hex(OWNER + 128) + " 0 235.000000";
  // Ages are stored one below the frame tested: 36 is frame 37 and holds, 37 is frame 38 and
  // closes. Likewise the hit byte is cleared at frame 36 for variant 1, at 20 for variant 2 and at
  // 42 in the last handler. The cases with motion 7 show that the handler at 0x09b94f64 does not
  // compare motions, and the last two that the handler at 0x09b95100 does not look at the owner.
  const struct {
    const char* name;
    u32 entry, flags, mode, motion, action, state, age, variant, reached;
    Events want;
    // A record of 1 means the handler was left alone. A state of 255 is closing: the object stays
    // while its elements wind down, whereas a changed record ends it at once.
    u32 record, state_after, hit_after;
    // True where the object takes over the low half of its yaw word, turning to face that way.
    bool faces;
  } cases[] = {
      {"hold", 0x09b94b88, 1, 1, 1044, 0, 0, 1, 0, 0, {attach()}, 1, 0, 1, true},
      {"hold lost: inactive", 0x09b94b88, 0, 1, 1044, 0, 0, 1, 0, 0, {}, 0xA1, 0, 0, false},
      {"hold lost: retired", 0x09b94b88, 1, 3, 1044, 0, 0, 1, 0, 0, {}, 0xA1, 0, 0, false},
      {"hold lost: motion", 0x09b94b88, 1, 1, 1045, 0, 0, 1, 0, 0, {}, 0xA1, 0, 0, false},
      {"frame held", 0x09b94c34, 1, 1, 1044, 0, 0, 1, 0, 0, {frame, attach()}, 1, 0, 1, true},
      {"frame reached", 0x09b94c34, 1, 1, 1044, 0, 0, 1, 0, 1, {frame}, 1, 255, 0, false},
      {"frame owner gone", 0x09b94c34, 0, 1, 1044, 0, 0, 1, 0, 0, {}, 1, 255, 0, false},
      {"frame closing", 0x09b94c34, 0, 1, 1044, 0, 255, 1, 0, 0, {}, 1, 255, 1, false},
      {"frame other", 0x09b94c34, 0, 1, 1044, 0, 3, 1, 0, 0, {}, 1, 3, 1, false},
      {"action 4", 0x09b94f64, 1, 1, 1044, 4, 255, 1, 0, 0, {}, 0xA2, 255, 0, false},
      {"held 37 frames", 0x09b94f64, 1, 1, 7, 0, 0, 36, 0, 0, {attach()}, 1, 0, 1, false},
      {"closes at 38", 0x09b94f64, 1, 1, 7, 0, 0, 37, 0, 0, {}, 1, 255, 0, false},
      {"closes without owner", 0x09b94f64, 0, 1, 7, 0, 3, 1, 0, 0, {}, 1, 255, 0, false},
      {"closes retired", 0x09b94f64, 1, 3, 7, 0, 0, 1, 0, 0, {}, 1, 255, 0, false},
      {"closing stays", 0x09b94f64, 0, 3, 7, 0, 255, 1, 0, 0, {}, 1, 255, 1, false},
      {"hits 36", 0x09b95040, 1, 1, 7, 0, 0, 34, 1, 0, {}, 1, 0, 1, false},
      {"hits over", 0x09b95040, 1, 1, 7, 0, 0, 35, 1, 0, {}, 1, 0, 0, false},
      {"hits 20", 0x09b95040, 1, 1, 7, 0, 0, 18, 2, 0, {}, 1, 0, 1, false},
      {"hits 20 over", 0x09b95040, 1, 1, 7, 0, 0, 19, 2, 0, {}, 1, 0, 0, false},
      {"hits owner gone", 0x09b95040, 1, 3, 7, 0, 0, 1, 2, 0, {}, 0xA3, 0, 0, false},
      {"hits 42", 0x09b95100, 0, 3, 7, 0, 0, 40, 0, 0, {}, 1, 0, 1, false},
      {"hits 42 over", 0x09b95100, 0, 3, 7, 0, 0, 41, 0, 0, {}, 1, 0, 0, false},
  };
  kind(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pre(c.entry);
    psp_store_u32(OWNER + 4, c.flags);
    psp_store_u8(OWNER + 468, c.mode);
    psp_store_u16(OWNER + 804, c.motion);
    psp_store_u8(OWNER + 664, c.action);
    psp_store_u8(OBJECT + 138, c.state);
    psp_store_u8(OBJECT + 139, c.variant);
    age(c.age);
    frame_reached = c.reached;
    set_record(OBJECT + 120, 1, 2, 3);
    psp_store_u8(OBJECT + 20, 1);
    // The yaw word is wider than the field it goes to: 0x12345 is stored at +102 as 0x2345, which
    // drops one full turn of 0x10000 and keeps the direction.
    psp_store_u32(OBJECT + 148, 0x12345);
    psp_store_u16(OBJECT + 102, 0);
    update();
    EXPECT_EQ(take(), c.want);
    EXPECT_EQ(handler(), c.record);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), c.state_after);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), c.hit_after);
    EXPECT_EQ(psp_load_u16(OBJECT + 102), c.faces ? 0x2345u : 0u);
  }
}

// The finished count: the handlers that meet or enter closing reset it, so an object whose
// elements all wound down ends through its post-loop handler.
TEST_F(AttackEffectUpdateTest, ClosingCountsWoundDownElements) {
  kind(1);
  count(1, 2);
  pre(0x09b94c34);
  post(0x09b96da0);
  set_record(0x09C0AC30, 0xB1, 0, 0);
  // Slot 1 of the table, 4 bytes in, for kind 1.
  psp_store_u32(ATTACK_EFFECT_UPDATE_DURATIONS + 4, DURATION_TABLE);
  psp_store_u16(DURATION_TABLE, 5);
  // Closing state and a cleared hit byte together are what the post-loop handler needs before it
  // compares the finished count with the element count.
  psp_store_u8(OBJECT + 138, 255);
  psp_store_u8(OBJECT + 20, 0);
  set_record(OBJECT + 120, 1, 2, 3);
  // Element 0 in state 0 finishes at once while closing; element 1 in state 1 winds down.
  psp_store_u8(e(0), 0);
  psp_store_u8(e(1), 1);
  psp_store_u16(DURATION_TABLE + 2, 4);
  // A closing element whose timer is 0 does not start again: it jumps to its duration of 4 and
  // counts as finished. With element 0 that makes two of two, and the record goes in.
  psp_store_u16(e(1) + 76, 0);
  update();
  EXPECT_EQ(handler(), 0xB1u);
  EXPECT_EQ(s16_at(e(1) + 76), 4);  // the wind-down holds it at the duration
  // With one still running (its second frame of the state) the record waits.
  set_record(OBJECT + 120, 1, 2, 3);
  // With timer 1 the element is in the middle of its state, so it steps to 2 and is not counted.
  // One of two finished is not enough.
  psp_store_u16(e(1) + 76, 1);
  update();
  EXPECT_EQ(handler(), 1u);
  EXPECT_EQ(s16_at(e(1) + 76), 2);
}

// The free-flight handlers: integration, the trail cadence below the time limit less 5, the
// sounds every fifth frame, only in the current area.
TEST_F(AttackEffectUpdateTest, FreeFlightHandlers) {
  // The 2345 and 6789 are the low halves of the angle words stored below, 0x12345 and 0x56789.
  const std::string oriented = "oriented " + hex(OBJECT + 64) + " 2345 6789 27 40 1.000000";
  const std::string effect = "effect " + hex(OBJECT + 64) + " 31 40 1.000000 y 0.000000";
  const std::string matches_owner = "matches " + hex(OWNER);
  const std::string pos = hex(OBJECT + 64);
  // The trail ages that fire, 5, 14 and 992, leave 2 when divided by 3. So do 2, 17 and 995, which
  // the range refuses: too early, past 20 - 5, and at 1000 - 5. A stored 0xFFFF wraps to age 0,
  // where the hum sounds but the even-frame effect does not.
  const struct {
    const char* name;
    u32 entry, age, limit, area, match;
    Events want;
  } cases[] = {
      {"sound 14", 0x09b94ce4, 9, 1000, AREA, 1, {integrate(), level(OBJECT + 64), level_set(), sound(14, OBJECT + 64, 17)}},
      {"sound 14 off cadence", 0x09b94ce4, 10, 1000, AREA, 1, {integrate()}},
      {"sound 14 elsewhere", 0x09b94ce4, 9, 1000, AREA + 1, 1, {integrate()}},
      {"first frame", 0x09b94d8c, 0, 1000, AREA, 1, {}},
      {"second frame", 0x09b94d8c, 1, 1000, AREA, 1, {integrate()}},
      {"trail", 0x09b94d9c, 4, 1000, AREA, 1, {integrate(), oriented, matches_owner, level(OBJECT + 64), level_set(),
                                               sound(56, OBJECT + 64, 17)}},
      {"trail no match", 0x09b94d9c, 4, 1000, AREA, 0, {integrate(), oriented, matches_owner}},
      {"trail at 992", 0x09b94d9c, 991, 1000, AREA, 1, {integrate(), oriented}},
      {"trail stops at 995", 0x09b94d9c, 994, 1000, AREA, 1, {integrate(), matches_owner, level(OBJECT + 64), level_set(),
                                                                sound(56, OBJECT + 64, 17)}},
      {"trail limit 20", 0x09b94d9c, 13, 20, AREA, 1, {integrate(), oriented}},
      {"trail limit 20 over", 0x09b94d9c, 16, 20, AREA, 1, {integrate()}},
      {"trail from 5", 0x09b94d9c, 1, 1000, AREA, 1, {integrate()}},
      {"trail elsewhere", 0x09b94d9c, 4, 1000, AREA + 1, 1, {integrate()}},
      {"trail b", 0x09b95118, 7, 1000, AREA, 1, {integrate(), oriented}},
      {"trail b off", 0x09b95118, 8, 1000, AREA, 1, {integrate()}},
      {"trail b below 4", 0x09b95118, 1, 1000, AREA, 1, {integrate()}},
      {"trail b elsewhere", 0x09b95118, 7, 1000, AREA + 1, 1, {integrate()}},
      {"even effect", 0x09b951e8, 1, 1000, AREA, 1, {integrate(), effect}},
      {"odd", 0x09b951e8, 2, 1000, AREA, 1, {integrate()}},
      {"age 0", 0x09b951e8, 0xFFFF, 1000, AREA, 1, {integrate()}},
      {"even elsewhere", 0x09b951e8, 1, 1000, AREA + 1, 1, {integrate()}},
      {"hum", 0x09b95d54, 14, 1000, AREA, 1, {integrate(), level(OBJECT + 64), level_set(), sound(56, OBJECT + 64, 17)}},
      {"hum at 0", 0x09b95d54, 0xFFFF, 1000, AREA, 1, {integrate(), level(OBJECT + 64), level_set(), sound(56, OBJECT + 64, 17)}},
      {"hum off", 0x09b95d54, 15, 1000, AREA, 1, {integrate()}},
      {"hum elsewhere", 0x09b95d54, 14, 1000, AREA + 1, 1, {integrate()}},
      {"drift", 0x09b95dfc, 14, 1000, AREA, 1, {integrate()}},
  };
  kind(3);
  psp_store_u32(OBJECT + 144, 0x12345);
  psp_store_u32(OBJECT + 148, 0x56789);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pre(c.entry);
    // Slot 3, 6 bytes in, because the trail stops 5 frames before the kind's own limit and the
    // cases vary that limit.
    psp_store_u16(ATTACK_EFFECT_UPDATE_TIME_LIMITS + 6, c.limit);
    age(c.age);
    psp_store_u16(OBJECT + 24, c.area);
    // With no match the trail effect still appears but its sound does not; the match is asked only
    // on frames that would sound.
    matches = c.match;
    update();
    EXPECT_EQ(take(), c.want);
  }
}

// The falling flight damps its horizontal speed only while it falls.
TEST_F(AttackEffectUpdateTest, FallDampsHorizontalSpeed) {
  kind(3);
  pre(0x09b94d9c);
  // Zero vertical speed counts as not falling, so the damping test is a strict less-than.
  for (const auto& [vy, damped] : {std::pair{-1.0f, true}, std::pair{0.0f, false}, std::pair{2.0f, false}}) {
    SCOPED_TRACE(vy);
    psp_store_float(OBJECT + 160, 10.0f);
    psp_store_float(OBJECT + 164, vy);
    psp_store_float(OBJECT + 168, -20.0f);
    // Frame 1 has neither trail nor sound, which leaves the damping as the only effect of the
    // handler.
    age(0);
    update();
    EXPECT_EQ(psp_load_float(OBJECT + 160), damped ? 10.0f * 0.985f : 10.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 164), vy);
    EXPECT_EQ(psp_load_float(OBJECT + 168), damped ? -20.0f * 0.985f : -20.0f);
  }
}

// The owner watch: closing when the owner lets go or the lifetime runs out, else on the joint.
TEST_F(AttackEffectUpdateTest, OwnerWatch) {
  // The lifetime is lowered first and then tested as a signed number. From 2 it reaches 1 and
  // holds, from 1 it reaches 0 and closes, and 0xFFFF becomes -2 and closes too. If the owner is
  // already lost the lifetime is not touched and stays 5.
  const struct {
    const char* name;
    u32 state, flags, mode, motion, lifetime;
    bool attached;
    u32 state_after, lifetime_after;
  } cases[] = {
      {"held", 0, 1, 1, 1044, 5, true, 0, 4},          {"last frame", 0, 1, 1, 1044, 1, false, 255, 0},
      {"one left", 0, 1, 1, 1044, 2, true, 0, 1},
      {"untimed", 0, 1, 1, 1044, 0xFFFF, false, 255, 0xFFFE}, {"inactive", 0, 0, 1, 1044, 5, false, 255, 5},
      {"retired", 0, 1, 3, 1044, 5, false, 255, 5},    {"motion", 0, 1, 1, 1043, 5, false, 255, 5},
      {"closing", 255, 0, 3, 1, 5, false, 255, 5},     {"idle", 3, 0, 3, 1, 5, false, 3, 5},
  };
  kind(2);
  pre(0x09b95ca4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    psp_store_u8(OBJECT + 138, c.state);
    psp_store_u32(OWNER + 4, c.flags);
    psp_store_u8(OWNER + 468, c.mode);
    psp_store_u16(OWNER + 804, c.motion);
    psp_store_u16(OBJECT + 230, c.lifetime);
    psp_store_u8(OBJECT + 20, 1);
    psp_store_u8(OBJECT + 29, 1);
    update();
    EXPECT_EQ(take(), c.attached ? Events{attach()} : Events{});
    EXPECT_EQ(psp_load_u8(OBJECT + 138), c.state_after);
    EXPECT_EQ(psp_load_u16(OBJECT + 230), c.lifetime_after);
    // Only the change from held to closing clears the hits. An object already closing, or in
    // another state, keeps its hit byte and the 99 set at entry.
    const bool closed = c.state == 0 && !c.attached;
    EXPECT_EQ(psp_load_u8(OBJECT + 20), closed ? 0u : 1u);
    EXPECT_EQ(psp_load_u8(OBJECT + 29), closed ? 0u : 99u);
  }
  // A motion id of 0x8000 or more never matches the signed copy.
  psp_store_u8(OBJECT + 138, 0);
  psp_store_u16(OWNER + 804, 0x8001);
  psp_store_u16(OBJECT + 224, 0x8001);
  psp_store_u16(OBJECT + 230, 5);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 255u);
}

// The emitter, variant 1: the aim on frames 11 to 64, the emission on frames 6 to 54 (sparks up
// to 49) on every fourth game frame, the sound on every seventh.
TEST_F(AttackEffectUpdateTest, EmitterAimsAndEmits) {
  kind(5);
  pre(0x09b95258);
  psp_store_u8(START_JOINTS + 5, 12);
  psp_store_u8(OBJECT + 139, 1);
  psp_store_u32(OBJECT + 144, 0);
  psp_store_u32(OBJECT + 148, 0x4000);
  // A lifetime of 0xFFFF selects the animation frame test instead of the countdown, so each case
  // here ends with a frame line and an attach line, and the lifetime never runs out between cases.
  psp_store_u16(OBJECT + 230, 0xFFFF);
  const std::string joint = "joint " + hex(OWNER) + " 12";
  // Replaces the common sound fake. The position here is a computed point, so its coordinates are
  // logged instead of its address.
  fake_fn(gt::actor_request_sound::address, [this] {
    log("sound " + str(reg(R_A1)) + " " + std::to_string(psp_load_float(reg(R_T1))) + " " +
        std::to_string(psp_load_float(reg(R_T1) + 4)) + " " + std::to_string(psp_load_float(reg(R_T1) + 8)) + " " +
        str(reg(R_T2)));
  });
  const std::string sparks = "sparks 8461 " + hex(OM + 0x19040) + " " + hex(OM + 0x19460) + " 77 26 ";
  const std::string flare = "flare 8461 " + hex(OM + 0x194A0 + 64) + " " + hex(OM + 0x19A20 + 32) + " 7 26 ";
  const std::string frame = "frame " + hex(OWNER + 128) + " 0 334.000000";
  // Age gates the ranges and the game counter gates the cadence. Counter 28 divides by both 4 and
  // 7, so everything fires. Counter 12 divides by 4 only, and on frame 50 the sparks are already
  // over, leaving the flare alone. Counter 7 brings only the sound, and counter 1 nothing but the
  // joint lookup.
  const struct {
    u32 age, counter;
    bool aims, emits, spark, flares, sounds;
  } cases[] = {
      {4, 0, false, false, false, false, false}, {5, 0, false, true, true, true, true},
      {10, 28, true, true, true, true, true},   {49, 1, true, true, false, false, false},
      {49, 12, true, true, false, true, false}, {53, 7, true, true, false, false, true},
      {54, 0, true, false, false, false, false}, {64, 0, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age);
    age(c.age);
    psp_store_u16(STATE + 28, c.counter);
    // Drawn in order: two values for the offset, then size, rotation and tilt for the sparks, then
    // rotation and tilt for the flare. The queues are refilled for each case because a case need
    // not use them up.
    randoms = {1234, 5678, 250, 0x4000, 17, 0x8000, 3};
    // The first two fractions set the aim's y and x offsets, 20 x 0.5 and 20 x -0.25. The third
    // sets the roll rate, 55 + 5 x 1 = 60 degrees per frame.
    fractions = {0.5f, -0.25f, 1.0f};
    update();
    Events want;
    if (c.aims) want.push_back(joint);
    if (c.emits) {
      want.push_back(joint);
      if (c.spark) {
        // From the draws 250, 0x4000 and 17: size (80 + 10) x 0.01 = 0.9, a quarter turn, and a
        // tilt of 2 x 7 - 10 = 4 degrees.
        want.push_back(sparks + "5050.000000 " + std::to_string(rad(0x4000)) + " " + std::to_string((80 + 250 % 40) * 0.01f) + " " +
                       std::to_string((2.0f * 7 - 10) / 360.0f * 6.2831855f) + " 9c09ab0 9c09ae8");
      }
      if (c.flares) {
        // Without sparks the three values they would have drawn are still in the queue, so the
        // flare gets 250 and 0x4000 instead of 0x8000 and 3. Its tilt is then 2 x 4 - 10 = -2
        // degrees rather than -4.
        const u32 rot = c.spark ? 0x8000 : 250, tilt = c.spark ? 3 : 0x4000;
        want.push_back("match " + hex(FILES) + " 40");
        want.push_back(flare + "5050.000000 " + std::to_string(rad(static_cast<s32>(rot))) + " 1.000000 " +
                       std::to_string((2.0f * static_cast<f32>(tilt % 10) - 10) / 360.0f * 6.2831855f) + " 9c09b10 9c09b48");
      }
      // (5678 mod 100) - 50 and (1234 mod 100) - 50 from the joint
      if (c.sounds) want.push_back("sound 48 1028.000000 1984.000000 5050.000000 3");
    }
    want.push_back(frame);
    want.push_back(attach());
    EXPECT_EQ(take(), want);
    if (c.aims) {
      // (20 x -0.25, 20 x 0.5, 1980) turned a quarter turn about Y, from the joint.
      const f32 c4 = gt::vec::vcos(rad(0x4000)), s4 = gt::vec::vsin(rad(0x4000));
      const f32 x = 20.0f * -0.25f, y = 20.0f * 0.5f, z = 1980.0f;
      // Pitch about X comes first and yaw about Y second. The pitch is 0, but its terms are
      // written out so that the arithmetic follows the same steps as the exact comparison needs.
      const f32 y1 = y * gt::vec::vcos(0.0f) - z * gt::vec::vsin(0.0f), z1 = y * gt::vec::vsin(0.0f) + z * gt::vec::vcos(0.0f);
      EXPECT_EQ(psp_load_float(OBJECT + 352), 1000.0f + (x * c4 + z1 * s4));
      EXPECT_EQ(psp_load_float(OBJECT + 356), 2000.0f + y1);
      EXPECT_EQ(psp_load_float(OBJECT + 360), 3000.0f + (z1 * c4 - x * s4));
      EXPECT_EQ(psp_load_float(OBJECT + 384), 0.0f);
      EXPECT_EQ(psp_load_float(OBJECT + 388), rad(0x4000));
      // The roll grows with the age: at frame 11 it is 11 x 60 = 660 degrees, and it is not
      // brought back below a full turn.
      EXPECT_EQ(psp_load_float(OBJECT + 392), static_cast<f32>(c.age + 1) * (55.0f + 5.0f * 1.0f) / 360.0f * 6.2831855f);
    }
    // Clears the aim's output, so that the next aiming case must write its own values.
    for (u32 a = OBJECT + 352; a < OBJECT + 400; a += 4) psp_store_u32(a, 0);
  }
}

// The emitter's keep-or-close rules, for every variant.
TEST_F(AttackEffectUpdateTest, EmitterHoldAndClose) {
  kind(5);
  pre(0x09b95258);
  // A lifetime other than 0xFFFF counts down and never asks for the animation frame. It closes
  // once the signed result is 0 or less, so a stored 0 becomes -1 and closes as well. With 0xFFFF
  // the animation decides, at frame 334, or at 168 when the owner's byte +665 is 22.
  const struct {
    const char* name;
    u32 state, flags, motion, lifetime, action, reached;
    Events want;
    u32 state_after, lifetime_after;
  } cases[] = {
      {"countdown", 0, 1, 1044, 5, 0, 0, {"attach"}, 0, 4},
      {"countdown 2", 0, 1, 1044, 2, 0, 0, {"attach"}, 0, 1},
      {"countdown ends", 0, 1, 1044, 1, 0, 0, {}, 255, 0},
      {"countdown 0", 0, 1, 1044, 0, 0, 0, {}, 255, 0xFFFF},
      {"motion frame 334", 0, 1, 1044, 0xFFFF, 0, 1, {"frame 334.000000"}, 255, 0xFFFF},
      {"motion frame 168", 0, 1, 1044, 0xFFFF, 22, 0, {"frame 168.000000", "attach"}, 0, 0xFFFF},
      {"owner gone", 0, 0, 1044, 5, 0, 0, {}, 255, 5},
      {"motion changed", 0, 1, 9, 5, 0, 0, {}, 255, 5},
      {"closing", 255, 0, 9, 5, 0, 0, {}, 255, 5},
      {"other", 7, 0, 9, 5, 0, 0, {}, 7, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    psp_store_u8(OBJECT + 138, c.state);
    psp_store_u32(OWNER + 4, c.flags);
    psp_store_u16(OWNER + 804, c.motion);
    psp_store_u16(OBJECT + 230, c.lifetime);
    psp_store_u8(OWNER + 665, c.action);
    frame_reached = c.reached;
    psp_store_u32(OBJECT + 148, 0x11234);
    psp_store_u16(OBJECT + 102, 0);
    update();
    Events want;
    for (const auto& w : c.want) {
      // The table holds short forms because the addresses are only known here; substr(6) drops the
      // leading "frame " and keeps the number.
      want.push_back(w == "attach" ? attach() : "frame " + hex(OWNER + 128) + " 0 " + w.substr(6));
    }
    EXPECT_EQ(take(), want);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), c.state_after);
    EXPECT_EQ(psp_load_u16(OBJECT + 230), c.lifetime_after);
    EXPECT_EQ(psp_load_u16(OBJECT + 102), c.state_after == 0 ? 0x1234u : 0u);
  }
}

// The element step by kind: state timers and their expiry, the first-frame starts, the track
// indices and times, and the wound-down count (seen through the end test of the post-loop).
TEST_F(AttackEffectUpdateTest, ElementStepsByKind) {
  // Each table word names its own index, so a logged 100b is scale track 11 and 2015 is colour
  // track 21.
  for (u32 i = 0; i < 64; ++i) {
    psp_store_u32(ATTACK_EFFECT_UPDATE_SCALE_TRACKS + 4 * i, 0x1000 + i);
    psp_store_u32(ATTACK_EFFECT_UPDATE_COLOUR_TRACKS + 4 * i, 0x2000 + i);
  }
  set_record(0x09C0AC30, 0xB1, 0, 0);
  // Two lookups for the scale: elements of form 0 use the three-part one and the "0 running" case,
  // with form 1, uses the two-part one.
  auto sc = [](u32 i, f32 t) { return "scale3 " + hex(0x1000 + i) + " " + std::to_string(t); };
  auto sc2 = [](u32 i, f32 t) { return "scale2 " + hex(0x1000 + i) + " " + std::to_string(t); };
  auto co = [](u32 i, s32 n) { return "colour " + hex(0x2000 + i) + " " + str(static_cast<u32>(n)); };
  const std::string el = hex(e(0));
  // With base indices 10 and 20, most kinds add the state to both: "0 running" in state 1 reads
  // tracks 11 and 21 at time 4 after the timer steps from 3. Kinds 1 and 18 read colours 4 tracks
  // further on, 24 in state 0, with the variant at 2.
  const struct {
    const char* name;
    // The timer, wind count and age are the values before the step. A timer equal to the duration
    // means the state expires now, and 0xFFF0 is a delay of -16 that steps to -15 with no track
    // lookup.
    u32 kind, state, dur, timer, closing, wind, age, form;
    Events want;
    // A negative result is a fresh delay: the element waits that many frames, out of sight, before
    // it starts again, as with -30 for kind 0 in state 2.
    s32 timer_after;
    // The wind count runs while closing. Kind 11 adds it to 10 for the track time, so the first
    // step gives 11, and it is done at 20. Kind 10 is done at 10, and kind 4 in state 0 adds it to
    // 4.
    u32 wind_after;
    // Not read directly: with a single element, one finished element fills the count and the
    // post-loop handler installs 0xB1.
    bool finished;
  } cases[] = {
      {"0 restarts", 0, 0, 10, 10, 0, 0, 4, 0, {"start0 " + el, sc(10, 1.0f), co(20, 1)}, 1, 0, false},
      {"0 state 2 waits", 0, 2, 10, 10, 0, 0, 4, 0, {}, -30, 0, false},
      {"0 running", 0, 1, 10, 3, 0, 0, 4, 1, {sc2(11, 4.0f), co(21, 4)}, 4, 0, false},
      {"0 delayed", 0, 1, 10, 0xFFF0, 0, 0, 4, 0, {}, -15, 0, false},
      {"13 restarts", 13, 3, 5, 5, 0, 0, 4, 0, {sc(13, 1.0f), co(23, 1)}, 1, 0, false},
      {"9 starts", 9, 1, 5, 0, 0, 0, 4, 0, {"start9 " + el, sc(11, 1.0f), co(22, 1)}, 1, 0, false},
      {"9 restarts", 9, 1, 5, 5, 0, 0, 4, 0, {"start9 " + el, sc(11, 1.0f), co(22, 1)}, 1, 0, false},
      {"11 holds", 11, 1, 5, 5, 0, 0, 4, 0, {sc(11, 5.0f), co(21, 5)}, 5, 0, false},
      {"11 winds", 11, 1, 5, 2, 1, 0, 4, 0, {sc(11, 11.0f), co(21, 11)}, 3, 1, false},
      {"11 wound", 11, 1, 5, 2, 1, 19, 4, 0, {}, 3, 20, true},
      {"10 winds", 10, 1, 5, 2, 1, 3, 4, 0, {sc(12, 14.0f), co(21, 4)}, 3, 4, false},
      {"10 wound", 10, 1, 5, 2, 1, 9, 4, 0, {}, 3, 10, true},
      {"10 running", 10, 1, 5, 2, 0, 6, 4, 0, {sc(12, 3.0f), co(21, 6)}, 3, 6, false},
      {"4 closing expiry", 4, 2, 5, 5, 1, 0, 4, 0, {}, 5, 0, true},
      {"4 state 2 delay", 4, 2, 5, 5, 0, 0, 4, 0, {}, -3, 0, false},
      {"4 state 1 delay", 4, 1, 5, 5, 0, 0, 4, 0, {}, -5, 0, false},
      {"4 state 5 stays", 4, 5, 5, 5, 0, 0, 4, 0, {}, 6, 0, false},
      {"4 starts", 4, 1, 5, 0, 0, 0, 4, 0, {"start4 " + el + " 0", sc(11, 1.0f), co(21, 1)}, 1, 0, false},
      {"17 starts", 17, 1, 5, 0, 0, 0, 4, 0, {"start4 " + el + " 1", sc(11, 1.0f), co(21, 1)}, 1, 0, false},
      {"4 state 0 early", 4, 0, 9, 3, 0, 2, 4, 0, {sc(10, 4.0f), co(20, 2)}, 4, 2, false},
      {"4 state 0 late", 4, 0, 9, 5, 0, 2, 4, 0, {sc(10, 4.0f), co(20, 2)}, 6, 2, false},
      {"4 state 0 winds", 4, 0, 9, 5, 1, 2, 4, 0, {sc(10, 7.0f), co(20, 3)}, 6, 3, false},
      {"4 state 0 wound", 4, 0, 9, 5, 1, 9, 4, 0, {}, 6, 10, true},
      {"4 idle closing", 4, 1, 9, 0xFFF0, 1, 0, 4, 0, {}, 9, 0, true},
      {"2 restarts", 2, 1, 5, 5, 0, 0, 4, 0, {sc(11, 1.0f), co(21, 1)}, 1, 0, false},
      {"1 closing state 0", 1, 0, 5, 2, 1, 0, 4, 0, {}, 2, 0, true},
      {"1 closing expiry", 1, 2, 5, 5, 1, 0, 4, 0, {}, 5, 0, true},
      {"1 closing start", 1, 2, 5, 0, 1, 0, 4, 0, {}, 5, 0, true},
      {"1 state 1 delay", 1, 1, 5, 5, 0, 0, 4, 0, {}, -5, 0, false},
      {"1 state 2 holds", 1, 2, 5, 5, 0, 0, 4, 0, {sc(12, 5.0f), co(26, 5)}, 5, 0, false},
      {"1 blink odd", 1, 0, 5, 2, 0, 0, 4, 0, {sc(10, 2.0f), co(24, 3)}, 3, 0, false},
      {"18 blink even", 18, 0, 5, 2, 0, 0, 5, 0, {sc(10, 1.0f), co(24, 3)}, 3, 0, false},
      {"3 blink", 3, 0, 5, 2, 0, 0, 5, 0, {sc(10, 1.0f), co(20, 3)}, 3, 0, false},
      {"5 capped", 5, 1, 20, 9, 0, 0, 4, 0, {sc(11, 8.0f), co(21, 4)}, 10, 0, false},  // (1 + 10) mod 7
      {"8 early", 8, 1, 20, 3, 0, 0, 200, 0, {sc(11, 4.0f), co(21, 5)}, 4, 0, false},
      {"5 state 2", 5, 2, 20, 9, 0, 0, 4, 0, {sc(12, 10.0f), co(22, 10)}, 10, 0, false},
      {"6 idle closing", 6, 1, 5, 0xFFF0, 1, 0, 4, 0, {}, 5, 0, true},
      {"18 idle closing", 18, 1, 5, 0xFFF0, 1, 0, 4, 0, {}, 5, 0, true},
      {"12 idle closing", 12, 1, 5, 0xFFF0, 1, 0, 4, 0, {}, -15, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kind(c.kind);
    count(c.kind, 1);
    // Sets the base track numbers that the expected indices in the table are counted from.
    psp_store_u16(SCALE_TRACK_INDEX + 2 * c.kind, 10);
    psp_store_u16(COLOUR_TRACK_INDEX + 2 * c.kind, 20);
    psp_store_u32(ATTACK_EFFECT_UPDATE_DURATIONS + 4 * c.kind, DURATION_TABLE);
    psp_store_u16(DURATION_TABLE + 2 * c.state, c.dur);
    psp_store_u8(OBJECT + 139, 2);
    psp_store_u8(e(0), c.state);
    psp_store_u8(e(0) + 1, c.form);
    psp_store_u16(e(0) + 76, c.timer);
    psp_store_u8(e(0) + 91, c.wind);
    psp_store_u8(OBJECT + 138, c.closing ? 255 : 0);
    age(c.age);
    post(0x09b96da0);
    // The post-loop handler looks at the finished count only once the object has let go.
    psp_store_u8(OBJECT + 20, 0);
    set_record(OBJECT + 120, 1, 2, 3);
    // Four fractions are offered so that a fourth draw would be noticed; kind 13 should take
    // three.
    fractions = {0.5f, -0.25f, 1.0f, 0.75f};
    randoms = {0x777};
    psp_store_float(e(0) + 28, -9.0f);
    update();
    Events want{integrate()};
    for (const auto& w : c.want) want.push_back(w);
    EXPECT_EQ(take(), want);
    EXPECT_EQ(s16_at(e(0) + 76), c.timer_after);
    EXPECT_EQ(psp_load_u8(e(0) + 91), c.wind_after);
    EXPECT_EQ(handler(), c.finished ? 0xB1u : 1u);
    // Kind 13 scatters its element on a restart by 40 times each fraction: 0.5, -0.25 and 1.0 give
    // 20, -10 and 40. The fourth word keeps its -9.
    if (c.kind == 13) {
      EXPECT_EQ(psp_load_float(e(0) + 16), 20.0f);
      EXPECT_EQ(psp_load_float(e(0) + 20), -10.0f);
      EXPECT_EQ(psp_load_float(e(0) + 24), 40.0f);
      EXPECT_EQ(psp_load_float(e(0) + 28), -9.0f);  // three draws only
      EXPECT_EQ(psp_load_u16(e(0) + 82), 0x777u);
    }
    if (std::string(c.name) == "2 restarts") { EXPECT_EQ(psp_load_u16(e(0) + 82), 0x777u); }
    psp_store_u16(e(0) + 82, 0);
    // The cases share one element and one duration table, so what this case set is taken back
    // before the next one picks another state.
    psp_store_u16(DURATION_TABLE + 2 * c.state, 0);
  }
}

// Kind 6 takes its next state at expiry (a finished one is skipped from then on); a kind
// without a duration table never expires a state.
TEST_F(AttackEffectUpdateTest, SequenceAndMissingDurations) {
  kind(6);
  count(6, 2);
  // Slot 6 of the table. State 1 lasts 3 frames and state 4 lasts 7, stored at 2 bytes per state.
  psp_store_u32(ATTACK_EFFECT_UPDATE_DURATIONS + 24, DURATION_TABLE);
  psp_store_u16(DURATION_TABLE + 2, 3);
  psp_store_u16(DURATION_TABLE + 8, 7);
  psp_store_u8(e(0), 1);
  psp_store_u16(e(0) + 76, 3);
  // State 255 is finished. The element is passed over entirely, which the timer staying at 40
  // shows.
  psp_store_u8(e(1), 255);
  psp_store_u16(e(1) + 76, 40);
  next_state = 4;
  update();
  Events got = take();
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[1], "sequence " + hex(e(0)));
  EXPECT_EQ(got[2], "scale3 0 4.000000");  // the new state's duration 7 keeps timer 4 running
  EXPECT_EQ(psp_load_u16(e(1) + 76), 40u);
  // Now the sequence answers 255, so the element finishes in the middle of its own step: the
  // sequence call is logged but no track is looked up after it.
  next_state = 255;
  psp_store_u8(e(0), 1);
  psp_store_u16(e(0) + 76, 3);
  update();
  EXPECT_EQ(take(), (Events{integrate(), "sequence " + hex(e(0))}));
  // Kind 2 has no duration table here. Timer 500 just goes on to 501 and the tracks are read at
  // that time.
  kind(2);
  count(2, 1);
  psp_store_u8(e(0), 0);
  psp_store_u16(e(0) + 76, 500);
  update();
  EXPECT_EQ(take(), (Events{integrate(), "scale3 0 501.000000", "colour 0 501"}));
}

// Spin, then the drawable: the element's position, or the object's plus the element's (kind 9,
// kind 13 in state 3), or the object's (kind 13); the queued mark cleared. No drawable: none.
TEST_F(AttackEffectUpdateTest, SpinAndDrawable) {
  const u32 slot = 0x08C40000;
  // The x column tells the three sources apart: 3 is the element alone, 13 the object's 10 plus 3,
  // and 10 the object alone. The w column shows whose fourth word was copied; the sum takes the
  // object's 0x11.
  const struct {
    u32 kind, state;
    f32 x;
    u32 w;
  } cases[] = {{2, 0, 3.0f, 0x33}, {9, 0, 13.0f, 0x11}, {13, 3, 13.0f, 0x11}, {13, 1, 10.0f, 0x11}, {20, 0, 3.0f, 0x33}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.state);
    kind(c.kind);
    count(c.kind, 1);
    // Kind 20 has no slot from SetUp, so the limit is stored for each case.
    psp_store_u16(ATTACK_EFFECT_UPDATE_TIME_LIMITS + 2 * c.kind, 1000);
    psp_store_u32(ATTACK_EFFECT_UPDATE_DURATIONS + 4 * c.kind, 0);
    psp_store_u8(e(0), c.state);
    psp_store_u16(e(0) + 76, 1);
    psp_store_u32(e(0) + 68, slot);
    // From 7 the drawable's word must drop to 3: the bit of value 4 is the queued mark, and the
    // other two bits have to survive.
    psp_store_u32(slot + 4, 7);
    psp_store_float(OBJECT + 64, 10.0f);
    psp_store_u32(OBJECT + 76, 0x11);
    psp_store_float(e(0) + 16, 3.0f);
    psp_store_u32(e(0) + 28, 0x33);
    // The angles are halfwords that wrap: 0xFFFF + 2 gives 1, and 10 + 0xFFFB gives 5, since
    // 0xFFFB acts as -5.
    psp_store_u16(e(0) + 78, 0xFFFF);
    psp_store_u16(e(0) + 84, 2);
    psp_store_u16(e(0) + 80, 10);
    psp_store_u16(e(0) + 86, 0xFFFB);
    psp_store_u16(e(0) + 82, 0);
    psp_store_u16(e(0) + 88, 7);
    update();
    EXPECT_EQ(psp_load_u16(e(0) + 78), 1u);
    EXPECT_EQ(psp_load_u16(e(0) + 80), 5u);
    EXPECT_EQ(psp_load_u16(e(0) + 82), 7u);
    EXPECT_EQ(psp_load_float(slot + 32), c.x);
    EXPECT_EQ(psp_load_u32(slot + 44), c.w);
    EXPECT_EQ(psp_load_u32(slot + 4), 3u);
  }
  // With no drawable the spin must go on, so the first angle moves from 1 to 3, while the old slot
  // keeps its marker of -1.
  psp_store_u32(e(0) + 68, 0);
  psp_store_float(slot + 32, -1.0f);
  update();
  EXPECT_EQ(psp_load_float(slot + 32), -1.0f);
  // Nothing is written through the empty drawable word (a bad guest access would fail the test).
  EXPECT_EQ(psp_load_u16(e(0) + 78), 3u);
}

// The motion handlers of the elements.
TEST_F(AttackEffectUpdateTest, MotionHandlers) {
  // The gather moves the element toward the object by timer / (duration + 1): with duration 4, the
  // step to timer 1 covers 0.2 of the way and the step to 4 covers 0.8. In "fall 1" the speed is
  // halved from 1 to 0.5 before it is added, so y is 0.5 and not 1.
  const struct {
    const char* name;
    u32 entry, state, timer, dur;
    f32 x, y, z, speed;
    // True where the element also takes the low halves of the object's angles, 0x11 and 0x22 from
    // 0x10011 and 0x20022.
    bool angles;
  } cases[] = {
      {"gather first", 0x09b9685c, 2, 0, 4, 0.0f + 0.2f * 100.0f, 0.0f + 0.2f * 200.0f, 0.0f + 0.2f * 300.0f, 1.0f, false},
      {"gather last", 0x09b9685c, 4, 3, 4, 0.0f + 0.8f * 100.0f, 0.0f + 0.8f * 200.0f, 0.0f + 0.8f * 300.0f, 1.0f, false},
      {"gather sits", 0x09b9685c, 1, 0, 4, 100.0f, 200.0f, 300.0f, 1.0f, true},
      {"gather other", 0x09b9685c, 5, 0, 4, 0.0f, 0.0f, 0.0f, 1.0f, false},
      {"rise", 0x09b96928, 1, 0, 4, 0.0f, 2.0f, 0.0f, 1.0f, false},
      {"rise sits", 0x09b96928, 0, 0, 4, 100.0f, 200.0f, 300.0f, 1.0f, true},
      {"follow", 0x09b9696c, 3, 0, 4, 100.0f, 200.0f, 300.0f, 1.0f, false},
      {"follow unless 2", 0x09b96980, 2, 0, 4, 0.0f, 0.0f, 0.0f, 1.0f, false},
      {"follow not 2", 0x09b96980, 3, 0, 4, 100.0f, 200.0f, 300.0f, 1.0f, true},
      {"fall anchor", 0x09b969b4, 0, 0, 4, -1.0f, -2.0f, -3.0f, 1.0f, false},
      {"fall 1", 0x09b969b4, 1, 0, 4, 0.0f, 0.5f, 0.0f, 0.5f, false},
      {"fall 3", 0x09b969b4, 3, 0, 4, 0.0f, 1.0f, 0.0f, 1.0f, false},
      {"fall 5", 0x09b969b4, 5, 0, 4, 0.0f, 0.0f, 0.0f, 1.0f, false},
      {"drift still", 0x09b96a3c, 0, 0, 4, 0.0f, 0.0f, 0.0f, 1.0f, false},
      {"lift", 0x09b96b20, 4, 0, 4, 0.0f, 5.0f * 2.0f, 0.0f, 1.0f, false},
      {"anchor", 0x09b96b3c, 4, 0, 4, -1.0f, -2.0f, -3.0f, 1.0f, true},
  };
  kind(11);  // owner-bound: its anchor is not the position
  count(11, 1);
  psp_store_u32(ATTACK_EFFECT_UPDATE_DURATIONS + 44, DURATION_TABLE);
  // The same duration for every state, longer than any timer used, so no element expires in the
  // middle of a motion check.
  for (u32 k = 0; k < 8; ++k) psp_store_u16(DURATION_TABLE + 2 * k, 4);
  psp_store_u32(OBJECT + 144, 0x10011);
  psp_store_u32(OBJECT + 148, 0x20022);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    motion(c.entry);
    psp_store_u16(DURATION_TABLE + 2 * c.state, c.dur);
    psp_store_u8(e(0), c.state);
    psp_store_u16(e(0) + 76, c.timer);
    for (u32 k = 0; k < 4; ++k) psp_store_float(e(0) + 16 + 4 * k, 0.0f);
    psp_store_float(e(0) + 64, 2.0f);
    psp_store_float(e(0) + 72, 1.0f);
    psp_store_u16(e(0) + 78, 0);
    psp_store_u16(e(0) + 80, 0);
    store_positions();
    update();
    EXPECT_EQ(psp_load_float(e(0) + 16), c.x);
    EXPECT_EQ(psp_load_float(e(0) + 20), c.y);
    EXPECT_EQ(psp_load_float(e(0) + 24), c.z);
    EXPECT_EQ(psp_load_float(e(0) + 72), c.speed);
    EXPECT_EQ(psp_load_u16(e(0) + 78), c.angles ? 0x0011u : 0u);
    EXPECT_EQ(psp_load_u16(e(0) + 80), c.angles ? 0x0022u : 0u);
    EXPECT_EQ(psp_load_u32(e(0) + 32), 0xC0000000u | (c.timer + 1));  // the colour stays the track's
  }
  // Drift: the speed damped first, then the step along the heading, and 3 x the size up.
  motion(0x09b96a3c);
  // Heading 16384 is a quarter turn and sends the step along +x; heading 0 sends it along +z. The
  // step is 0.95 and not 1 because the damped speed is used, and y rises by 3 x 2.0 = 6.
  for (const u32 heading : {16384u, 0u}) {
    SCOPED_TRACE(heading);
    psp_store_u8(e(0), 1);
    psp_store_u16(e(0) + 76, 0);
    for (u32 k = 0; k < 3; ++k) psp_store_float(e(0) + 16 + 4 * k, 0.0f);
    psp_store_float(e(0) + 72, 1.0f);
    psp_store_u16(e(0) + 80, heading);
    update();
    const f32 a = static_cast<f32>(heading) * 360.0f / 65536.0f / 360.0f * 6.2831855f;
    const f32 c = gt::vec::vcos(a), s = gt::vec::vsin(a);
    EXPECT_EQ(psp_load_float(e(0) + 72), 0.95f);
    EXPECT_EQ(psp_load_float(e(0) + 16), 0.0f * c + 0.95f * s);
    EXPECT_EQ(psp_load_float(e(0) + 20), 6.0f);
    EXPECT_EQ(psp_load_float(e(0) + 24), 0.95f * c - 0.0f * s);
  }
}

// The placement handlers: from the anchor along pitch and yaw while held (the far orbit always),
// behind and above it, or above it.
TEST_F(AttackEffectUpdateTest, PlacementHandlers) {
  // The yaw word 0x14000 is 450 degrees, more than a turn, and it is converted whole. Cutting it
  // to its low half first could give a slightly different sine and fail the exact comparison.
  const f32 p = rad(0x2000), w = rad(0x14000);
  const f32 cp = gt::vec::vcos(p), sp = gt::vec::vsin(p), cw = gt::vec::vcos(w), sw = gt::vec::vsin(w);
  // Turns (0, 0, r) by pitch about X and then by yaw about Y. The zero terms are kept so that the
  // rounding matches.
  auto along = [&](f32 r, f32 out[3]) {
    const f32 y1 = 0.0f * cp - r * sp, z1 = 0.0f * sp + r * cp;
    out[0] = 0.0f * cw + z1 * sw;
    out[1] = y1;
    out[2] = z1 * cw - 0.0f * sw;
  };
  // Radii come from the owner's scale of 1.5 or the object's 0.25: far 1900 x 1.5 = 2850, orbit
  // 600 for kind 18 and 300 for kind 1, 0 for the other kind tried, and 75 for the hum. All the
  // kinds here are owner-bound, so the anchor is not overwritten first.
  const struct {
    const char* name;
    u32 entry, kind, hit;
    f32 r;
  } cases[] = {
      {"far", 0x09b96c94, 10, 0, 1900.0f * 1.5f}, {"far held", 0x09b96c94, 10, 1, 1900.0f * 1.5f},
      {"orbit 18", 0x09b96da0, 18, 1, 1.5f * 400.0f}, {"orbit 1", 0x09b96da0, 1, 1, 1.5f * 200.0f},
      {"orbit other", 0x09b96da0, 4, 1, 0.0f}, {"hum", 0x09b970f8, 11, 1, 300.0f * 0.25f},
  };
  psp_store_float(OWNER + 552, 1.5f);
  psp_store_float(OBJECT + 296, 0.25f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kind(c.kind);
    post(c.entry);
    // This pre-loop handler neither integrates nor logs, so what moves the object is the post-loop
    // handler.
    pre(0x09b95100);
    psp_store_u32(OBJECT + 144, 0x2000);
    psp_store_u32(OBJECT + 148, 0x14000);
    store_positions();
    psp_store_u8(OBJECT + 20, c.hit);
    age(3);
    psp_store_u16(OBJECT + 24, AREA + 1);
    update();
    f32 d[3];
    along(c.r, d);
    EXPECT_EQ(psp_load_float(OBJECT + 64), -1.0f + d[0]);
    EXPECT_EQ(psp_load_float(OBJECT + 68), -2.0f + d[1]);
    EXPECT_EQ(psp_load_float(OBJECT + 72), -3.0f + d[2]);
    EXPECT_EQ(psp_load_float(OBJECT + 76), -4.0f);
    EXPECT_EQ(take(), Events{});
  }
  // The first handler puts the object at the anchor plus (0, 2, -5) turned by the yaw, fourth word
  // included. The second changes only the height, to the anchor's -2 + 5 = 3. Neither moves an
  // object whose hit byte is 0.
  for (const auto& [entry, hit, x, y, z] :
       {std::tuple{0x09b972f4u, 1u, -5.0f * sw, 2.0f, -5.0f * cw}, std::tuple{0x09b972f4u, 0u, 100.0f, 200.0f, 300.0f},
        std::tuple{0x09b973a8u, 1u, 100.0f, -2.0f + 5.0f, 300.0f}, std::tuple{0x09b973a8u, 0u, 100.0f, 200.0f, 300.0f}}) {
    SCOPED_TRACE(hex(entry) + " " + str(hit));
    kind(17);
    post(entry);
    pre(0x09b95100);
    store_positions();
    psp_store_u8(OBJECT + 20, hit);
    age(3);
    update();
    const bool trail = entry == 0x09b972f4u && hit != 0;
    // The trail: (0, 2, -5) turned about Y: (0 c + -5 s, 2, -5 c - 0 s).
    EXPECT_EQ(psp_load_float(OBJECT + 64), trail ? -1.0f + (0.0f * cw + -5.0f * sw) : x);
    EXPECT_EQ(psp_load_float(OBJECT + 68), trail ? -2.0f + y : y);
    EXPECT_EQ(psp_load_float(OBJECT + 72), trail ? -3.0f + (-5.0f * cw - 0.0f * sw) : z);
    EXPECT_EQ(psp_load_float(OBJECT + 76), trail ? -4.0f : 4.0f);
  }
}

// The end tests: once the object has let go, its record when every element has finished; the
// hum every tenth frame in the current area while held.
TEST_F(AttackEffectUpdateTest, EndTestsAndHum) {
  for (const auto& [entry, record] : {std::pair{0x09b96da0u, 0x09C0AC30u}, std::pair{0x09b970f8u, 0x09C0AC60u},
                                      std::pair{0x09b97500u, 0x09C0AC70u}, std::pair{0x09b97808u, 0x09C0AC80u}}) {
    SCOPED_TRACE(hex(entry));
    kind(1);
    count(1, 1);
    post(entry);
    pre(0x09b94c34);  // closing: the count starts at 0
    psp_store_u8(OBJECT + 138, 255);
    psp_store_u8(OBJECT + 20, 0);
    // Only the top bit is set, so a test for a positive first word would refuse this record. It
    // must be installed, because any nonzero word counts.
    set_record(record, 0x80000000, 0, 0);
    set_record(OBJECT + 120, 1, 2, 3);
    psp_store_u8(e(0), 1);  // still running
    psp_store_u16(e(0) + 76, 1);
    psp_store_u32(ATTACK_EFFECT_UPDATE_DURATIONS + 4, DURATION_TABLE);
    psp_store_u16(DURATION_TABLE + 2, 9);
    update();
    EXPECT_EQ(handler(), 1u);
    // Kind 1 in state 0 finishes at once while closing, which makes the count one of one.
    psp_store_u8(e(0), 0);  // finished at once while closing
    update();
    EXPECT_EQ(handler(), 0x80000000u);
    set_record(record, 0, 0, 0);
    set_record(OBJECT + 120, 1, 2, 3);
    update();
    EXPECT_EQ(handler(), 1u);
    count(1, 0);
    update();
    EXPECT_EQ(handler(), 1u);
    // Throws away the events of this round, since only the handler matters here and the next check
    // needs an empty log.
    take();
  }
  kind(2);
  post(0x09b970f8);
  pre(0x09b95100);
  // The ages become 10, 11, 0 and 20: the hum sounds at 10 and, after the wrap, at 0. At 20 it
  // would be due, but the object is in another area.
  for (const auto& [a, area, sounds] : {std::tuple{9u, AREA, true}, std::tuple{10u, AREA, false}, std::tuple{0xFFFFu, AREA, true},
                                        std::tuple{19u, AREA + 1, false}}) {
    SCOPED_TRACE(a);
    age(a);
    psp_store_u16(OBJECT + 24, area);
    psp_store_u8(OBJECT + 20, 1);
    update();
    EXPECT_EQ(take(), sounds ? Events{sound(68, OBJECT + 64, 3)} : Events{});
    EXPECT_EQ(psp_load_float(OBJECT + 68), psp_load_float(OBJECT + 84));  // radius 0: on the anchor, nothing after
  }
}

// The ground impacts: at or below the ground, the ground point with mode 0 down to the depth
// limit, the object's position with the deep mode below it; hits cleared and the record set.
TEST_F(AttackEffectUpdateTest, GroundImpacts) {
  // Touching the ground counts as an impact. The first handler still treats 100 below as a ground
  // hit but 150 as deep; the second accepts 150 and calls 200.5 deep. The deep mode number is 2
  // for the first and 1 for the second.
  const struct {
    u32 entry;
    f32 y, g;
    // An empty string stands for no impact; the record column is not used then, and the handler
    // must stay 1.
    std::string mode;
    bool ground_point;
    u32 record;
  } cases[] = {
      {0x09b96f48, 10.0f, 0.0f, "", false, 0}, {0x09b96f48, 0.0f, 0.0f, "0", true, 0xC1},
      {0x09b96f48, -50.0f, 0.0f, "0", true, 0xC1}, {0x09b96f48, -100.0f, 0.0f, "0", true, 0xC1},
      {0x09b96f48, -150.0f, 0.0f, "2", false, 0xC1}, {0x09b97020, -150.0f, 0.0f, "0", true, 0xC2},
      {0x09b97020, -200.5f, 0.0f, "1", false, 0xC2},
  };
  set_record(0x09C0AC40, 0xC1, 0, 0);
  set_record(0x09C0AC50, 0xC2, 0, 0);
  kind(2);
  pre(0x09b95100);
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.entry) + " " + std::to_string(c.y));
    post(c.entry);
    psp_store_float(OBJECT + 64, 7.0f);
    psp_store_float(OBJECT + 68, c.y);
    psp_store_float(OBJECT + 72, 9.0f);
    ground = c.g;
    psp_store_u8(OBJECT + 20, 1);
    set_record(OBJECT + 120, 1, 2, 3);
    update();
    Events want{"ground " + hex(MAP) + " " + hex(OBJECT + 64)};
    if (!c.mode.empty()) {
      // The height tells the two points apart: the ground's height for a normal impact, the
      // object's own for a deep one. The x and z stay at 7 and 9 either way.
      want.push_back("impact " + hex(OBJECT) + " " + c.mode + " 7.000000 " + std::to_string(c.ground_point ? c.g : c.y) +
                     " 9.000000");
    }
    EXPECT_EQ(take(), want);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), c.mode.empty() ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 29), c.mode.empty() ? 99u : 0u);
    EXPECT_EQ(handler(), c.mode.empty() ? 1u : c.record);
  }
}

// The timed impact: on the frame the age meets the time limit, at the area's point by +138.
TEST_F(AttackEffectUpdateTest, TimedImpact) {
  kind(2);
  post(0x09b973cc);
  pre(0x09b95100);
  // Slot 2 of the limits. The impact comes on frame 30, one frame before the entry check would end
  // the object.
  psp_store_u16(ATTACK_EFFECT_UPDATE_TIME_LIMITS + 4, 30);
  psp_store_u16(OBJECT + 24, 40);
  // Two halfword tables indexed by the area: 40 x 2 = 80 bytes in. Together they lead to the point
  // list at 0x09C098D0.
  psp_store_u16(0x09CE5008 + 80, 1);
  psp_store_u16(0x09CE5220 + 80, 178);
  // Picks the third point of the list: 2 x 16 = 32 bytes in, where the coordinates are stored
  // below.
  psp_store_u8(OBJECT + 138, 2);
  psp_store_float(0x09C098D0 + 32, 11.0f);
  psp_store_float(0x09C098D0 + 36, 12.0f);
  psp_store_float(0x09C098D0 + 40, 13.0f);
  age(28);
  update();
  EXPECT_EQ(take(), Events{});
  update();
  EXPECT_EQ(take(), (Events{"impact " + hex(OBJECT) + " 0 11.000000 12.000000 13.000000"}));
  // An area of 0xFFFF takes its point from another list, at 0x09C09860, still indexed by +138.
  psp_store_u16(OBJECT + 24, 0xFFFF);
  psp_store_float(0x09C09860 + 32, 21.0f);
  age(29);
  update();
  const Events got = take();
  ASSERT_EQ(got.size(), 1u);
  // Only x is compared, because y and z of this point were not set by the test. The search from
  // position 20 starts inside the x value and stops at the space after it.
  EXPECT_EQ(got[0].substr(0, got[0].find(' ', 20)), "impact " + hex(OBJECT) + " 0 21.000000");
}

// The line handlers: the object at the end of its line; the crossing's sound and effect where
// the line meets the level, every fourth frame; the beam's sound and directed effect.
TEST_F(AttackEffectUpdateTest, LineHandlers) {
  kind(10);
  pre(0x09b95100);
  post(0x09b97500);
  psp_store_u32(OBJECT + 144, 0xFFFFC000);  // a quarter turn up: the line points along +y
  psp_store_u32(OBJECT + 148, 0);
  // The length is 20 times this field, so 30 gives 600 and the line runs from height 100 up to
  // 700.
  psp_store_float(OBJECT + 296, 30.0f);  // 600 units long
  const f32 p = rad(-0x4000);
  const f32 cp = gt::vec::vcos(p), sp = gt::vec::vsin(p);
  const f32 dy = 0.0f * cp - 600.0f * sp, dz = 0.0f * sp + 600.0f * cp;
  const f32 dx = 0.0f * gt::vec::vcos(0.0f) + dz * gt::vec::vsin(0.0f), dz2 = dz * gt::vec::vcos(0.0f) - 0.0f * gt::vec::vsin(0.0f);
  // The crossing is at t = (level - 100) / 600. Level 400 gives 0.5 and fires, 800 gives 1.17 and
  // does not, and 100 gives exactly 0 and does not. Level 50 gives -0.08, whose size is still
  // within the line, so it fires; -600 gives -1.17.
  const struct {
    u32 age;
    f32 level;
    bool fires;
  } cases[] = {{3, 400.0f, true}, {4, 400.0f, false}, {3, 100.0f, false}, {3, 800.0f, false}, {3, 50.0f, true}, {3, -600.0f, false}};  // |t| as given: -50 crosses behind
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + str(c.age));
    store_positions();
    // Lifts only the anchor's height, to 100, after store_positions() has put it at -2.
    psp_store_float(OBJECT + 84, 100.0f);
    psp_store_float(OBJECT + 232, c.level);
    psp_store_u8(OBJECT + 20, 1);
    age(c.age);
    update();
    EXPECT_EQ(psp_load_float(OBJECT + 64), -1.0f + dx);
    EXPECT_EQ(psp_load_float(OBJECT + 68), 100.0f + dy);
    EXPECT_EQ(psp_load_float(OBJECT + 72), -3.0f + dz2);
    EXPECT_EQ(psp_load_float(OBJECT + 76), -4.0f);
    const Events got = take();
    if (c.fires) {
      ASSERT_EQ(got.size(), 4u);
      EXPECT_EQ(got[1], level_set());
      EXPECT_EQ(got[3].substr(0, 7), "effect ");
      // The effect must sit exactly at the level's height. Its address is a computed point's and
      // cannot be foretold, so the log line is matched in parts.
      EXPECT_NE(got[3].find(" 35 40 1.000000 y " + std::to_string(c.level)), std::string::npos);
      EXPECT_EQ(got[0].substr(0, 7), "cosine ");
    } else {
      EXPECT_EQ(got, Events{});
    }
  }
  // Only a line spanning more than 500 units of height crosses: 25 x 20 = 500 does not.
  psp_store_float(OBJECT + 296, 25.0f);
  psp_store_float(OBJECT + 232, 400.0f);
  age(3);
  update();
  EXPECT_EQ(take(), Events{});
  // Outside the area the object still moves but nothing is made.
  psp_store_float(OBJECT + 296, 30.0f);
  psp_store_u16(OBJECT + 24, AREA + 1);
  // Moves the object off its line, so that the update has something to put back even when it makes
  // no sound or effect.
  psp_store_float(OBJECT + 64, 0.0f);
  update();
  EXPECT_EQ(take(), Events{});
  EXPECT_EQ(psp_load_float(OBJECT + 68), 100.0f + dy);

  // The beam: 900 units along the unit direction; sound 60 every tenth frame, the directed
  // effect every sixth.
  psp_store_u16(OBJECT + 24, AREA);
  post(0x09b97808);
  // The ages become 30, 10, 6 and 7, so both cadences meet at 30, each occurs alone once, and 7
  // has neither.
  for (const auto& [a, snd, eff] : {std::tuple{29u, true, true}, std::tuple{9u, true, false}, std::tuple{5u, false, true},
                                    std::tuple{6u, false, false}}) {
    SCOPED_TRACE(a);
    store_positions();
    age(a);
    update();
    EXPECT_EQ(psp_load_float(OBJECT + 68), 900.0f * (0.0f * cp - 1.0f * sp) + -2.0f);
    // A tolerance is used because the cosine of a quarter turn may come out as a tiny value
    // instead of 0, and here it is multiplied by 900.
    EXPECT_NEAR(psp_load_float(OBJECT + 64), -1.0f, 1e-3f);  // yaw 0: no sideways part
    EXPECT_NEAR(psp_load_float(OBJECT + 72), 900.0f * (0.0f * sp + 1.0f * cp) + -3.0f, 1e-3f);
    // The beam leaves the object's own fourth word in place, while the line handler above copies
    // the anchor's -4.
    EXPECT_EQ(psp_load_float(OBJECT + 76), 4.0f);
    Events want;
    if (snd) want.push_back(sound(60, OBJECT + 64, 3));
    // The directed effect gets the unit direction, not the 900-unit offset; its z part is the
    // pitch cosine, close to 0 here.
    if (eff) want.push_back("directed " + hex(OBJECT + 64) + " " + std::to_string(0.0f * sp + 1.0f * cp) + " 4 40 1.000000");
    EXPECT_EQ(take(), want);
  }
}

}  // namespace
