// The class-0x14 set-up: the heading, sound and companions from the owner, the parts' slots and
// common start, every part case, and the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "kit_gen/game_task.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Guest addresses, spaced at least 0x1000 bytes apart so the records the tests build do not run
// into one another. OBJECT is the class-0x14 object and OWNER the actor it hangs on. SLOTS is
// where the slot requests are answered from, and TIMES is a sample array of per-part start times.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, VTABLE = 0x08D20000, START = 0x08D28000,
              WORK_AREA = 0x08D30000, TOM = 0x08D31000, SLOTS = 0x08D40000, TIMES = 0x08D50000;
constexpr u32 PHASE_CASE = 0x09c8dc30;  // class14_part_init_indexed_phase

f32 fl(u32 at) { return psp_load_float(at); }
// Part k's record starts 96 bytes into the object and is 64 bytes long, so part(1) is OBJECT +
// 160. The offsets the tests use inside it: +16 position, +32 sub-kind, +33 the no-alpha byte, +36
// alpha, +40 time, +42 angle, +44 step, +48 size, +52 slot.
u32 part(u32 k) { return OBJECT + 96 + 64 * k; }

// Builds one object in guest memory and replaces the routines around class14_setup with fakes that
// check their arguments and record what was asked. A test fills the tables with setup_variant,
// sets the owner and the bytes it cares about, then calls run_setup and reads guest memory back.
// The object's owner word at +12 is left to the tests, and the owner step depends on it.
class Class14SetupTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // The set-up reads its random work area and the task manager argument through these two
    // globals. The fakes below compare the received pointers with WORK_AREA and TOM.
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x09C18FD0, TOM);
    psp_store_u32(OBJECT, VTABLE);
    // The start routine is reached through the object's table, at word offset 32. Putting a fake
    // address there lets calls(START) show whether the finish called it.
    psp_store_u32(VTABLE + 32, START);
    // The top byte is 0x14, the same value the tests expect as the tag of a slot request and as
    // the fifth argument of the sound request.
    psp_store_u32(OBJECT + 32, 0x14000123);
    // The object's size. The common start copies it into every part's size, and several part cases
    // then scale it, so 2.0 keeps a missing factor visible.
    psp_store_float(OBJECT + 60, 2.0f);
    // Kind 5 gets no companion in the variants tested with it, so tests that do not set a kind
    // stay free of spawns.
    psp_store_u8(OWNER + 488, 5);
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      // Values are handed out in order and wrap round at the end of the list. The position is the
      // draw count itself, so a test that assigns a new list must also reset draws to 0 to begin
      // at its first value. With no list every draw gives 1.
      reg(R_V0) = randoms.empty() ? 1 : randoms[draws % randoms.size()];
      ++draws;
    });
    fake_fn(START, [this] { EXPECT_EQ(reg(R_A0), OBJECT); });
    fake_fn(gs::kind_in_set_a::address, [] {
      const u32 kind = guest_regs.r[R_A0];
      u32 in = 0;
      for (u32 x : {82u, 78u, 40u, 45u, 15u, 22u, 39u, 20u, 8u, 38u, 6u}) in |= kind == x ? 1 : 0;
      guest_regs.r[R_V0] = in;
    });
    // Both spawn routines share one fake body. The address is captured by value, so each record
    // tells which routine was called along with its third argument.
    for (u32 f : {u32{gt::spawn_task_object_03::address}, u32{gt::spawn_task_object_em02_b::address}}) {
      fake_fn(f, [this, f] {
        EXPECT_EQ(reg(R_A0), TOM);
        EXPECT_EQ(reg(R_A1), OBJECT);
        companions.push_back({f, reg(R_A2)});
      });
    }
    // The handler the finish is expected to copy into the object's state words at OBJECT + 76,
    // unless it is empty.
    put_handler(RUN_HANDLER, 0x09C8E398);
    slot_result = SLOTS;
    slot_stride = 48;
  }
  // Writes the variant byte and that variant's entry in each per-variant table: a signed 16-bit
  // part count, a pointer to the start times (0 for none) and the address of the part case. The
  // tables keep entries from earlier calls, but a run looks up its own variant.
  void setup_variant(u32 variant, s16 count, u32 part_case, u32 times = 0) {
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u16(PART_COUNTS + 2 * variant, static_cast<u16>(count));
    psp_store_u32(COLOUR_TIMES + 4 * variant, times);
    // The case table is written for variants 0 to 33. Variant 34 has no entry, so nothing may be
    // stored for it.
    if (variant < 34) psp_store_u32(CLASS14_SETUP_PART_CASES + 4 * variant, part_case);
  }
  void run_setup() {
    reg(R_A0) = OBJECT;
    run(gs::class14_setup::address);
  }
  std::vector<u32> randoms;
  u32 draws = 0;
  std::vector<std::pair<u32, u32>> companions;
};

// Three parts with an indexed-phase case, which draws one random number per part. Fields are given
// wrong values first, so a passing check means the set-up wrote them.
TEST_F(Class14SetupTest, PartsGetSlotsAndTheCommonStart) {
  setup_variant(4, 3, PHASE_CASE, TIMES);
  psp_store_u16(TIMES, 0);
  // Times are signed 16-bit values stored as they are: -3 must arrive in part 1 as 0xFFFD, not
  // clamped to zero.
  psp_store_u16(TIMES + 2, 0xFFFD);  // -3
  psp_store_u16(TIMES + 4, 5);
  psp_store_u16(OBJECT + 56, 77);
  psp_store_u8(part(1) + 33, 1);
  randoms = {0x1111, 0x2222, 0x3333};
  run_setup();
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  ASSERT_EQ(slot_requests().size(), 3u);
  for (u32 k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(slot_requests()[k].count, 1u);
    EXPECT_EQ(slot_requests()[k].tag, 0x14u);
    EXPECT_EQ(slot_requests()[k].table, 0u);
    const u32 slot = SLOTS + 48 * k;
    // Successive requests are answered 48 bytes apart, so part 2 must hold SLOTS + 96. The slot
    // points back with the object at +36 and the part's index at +32.
    EXPECT_EQ(psp_load_u32(part(k) + 52), slot);
    EXPECT_EQ(psp_load_u32(slot + 36), OBJECT);
    EXPECT_EQ(psp_load_u8(slot + 32), k);
    EXPECT_EQ(fl(part(k) + 48), 2.0f);
    EXPECT_EQ(psp_load_u8(part(k) + 33), 0u);
    EXPECT_EQ(psp_load_u8(part(k) + 32), k);
    // One draw per part in part order: part 0 gets 0x1111, part 1 0x2222 and part 2 0x3333. An
    // extra draw anywhere would shift the later angles.
    EXPECT_EQ(psp_load_u16(part(k) + 42), 0x1111u * (k + 1));
  }
  EXPECT_EQ(psp_load_u16(part(1) + 40), 0xFFFDu);
  EXPECT_EQ(psp_load_u16(part(2) + 40), 5u);
  // Part 3 lies past the count of 3 and must not receive a slot.
  EXPECT_EQ(psp_load_u32(part(3) + 52), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(state_word(OBJECT, i), 0x09C8E398u + i);
  EXPECT_EQ(calls(START), 0u);
}

TEST_F(Class14SetupTest, PartsWithoutSlotOrCaseAndAnEmptyVariant) {
  // No free slot: the part keeps 0 and still gets its case.
  slot_result = 0;
  setup_variant(5, 2, PHASE_CASE);
  // A leftover 9 shows that a variant without a times array writes 0 instead of leaving the field
  // alone.
  psp_store_u16(part(0) + 40, 9);
  run_setup();
  EXPECT_EQ(psp_load_u32(part(0) + 52), 0u);
  EXPECT_EQ(psp_load_u32(part(1) + 52), 0u);
  EXPECT_EQ(psp_load_u8(part(1) + 32), 1u);
  EXPECT_EQ(psp_load_u16(part(0) + 40), 0u);  // no colour times: 0
  EXPECT_EQ(calls(gs::managed_slot_set_owner::address), 0u);

  // Variant 34: the common start only, every part.
  slot_result = SLOTS;
  setup_variant(34, 2, 0);
  // The sub-kind is written by the part case, not by the common start. With no case for variant 34
  // the 0x77 must survive, while the slot below is still assigned.
  psp_store_u8(part(1) + 32, 0x77);
  run_setup();
  // Two requests from the first run, which were refused, and two from this one.
  EXPECT_EQ(slot_requests().size(), 4u);
  EXPECT_EQ(psp_load_u8(part(1) + 32), 0x77u);
  EXPECT_EQ(psp_load_u32(part(1) + 52), SLOTS + 48);
  // Both draws belong to the variant 5 run, one for each part. The common start itself draws
  // nothing.
  EXPECT_EQ(draws, 2u);

  // No parts: no slot; the finish still runs (variant 22 and 25 call their start).
  for (u32 v : {22u, 25u, 21u}) {
    SCOPED_TRACE(v);
    // Clears the state words left by the previous run, so the handler check below proves that this
    // run installed it.
    put_handler(OBJECT + 76, 0);
    setup_variant(v, 0, PHASE_CASE);
    // The call count runs on through the whole test, so the difference is what belongs to this
    // variant.
    const u32 before = calls(START);
    run_setup();
    EXPECT_EQ(calls(START) - before, v == 21 ? 0u : 1u);
    EXPECT_EQ(state_word(OBJECT, 0), 0x09C8E398u);
  }
  EXPECT_EQ(slot_requests().size(), 4u);
}

// With an empty run handler the object keeps the one it has: word 2 stays 0x5002. The count of -1
// also shows that a negative count means no parts, where an unsigned reading would give 65535.
TEST_F(Class14SetupTest, AnEmptyRunHandlerIsNotInstalled) {
  put_handler(RUN_HANDLER, 0);
  put_handler(OBJECT + 76, 0x5000);
  setup_variant(4, -1, PHASE_CASE);
  run_setup();
  EXPECT_EQ(state_word(OBJECT, 2), 0x5002u);
  EXPECT_TRUE(slot_requests().empty());
}

// Each row is one run with no parts, so only the owner step and the finish act. The heading is the
// owner's yaw, turned by 0x8000 (half a turn) where the variant calls for it: 0x1000 becomes
// 0x9000.
TEST_F(Class14SetupTest, HeadingSoundAndCompanionsFromTheOwner) {
  struct Case {
    const char* what;
    u32 variant, kind, flags, source, word;
    u16 heading;
    u32 flags_after;
    std::vector<std::pair<u32, u32>> companions;
  };
  const u32 T3 = u32{gt::spawn_task_object_03::address}, EM = u32{gt::spawn_task_object_em02_b::address};
  // Bit 7 of the flags suppresses companions and is cleared afterwards, while the low seven bits
  // still choose the heading: 0x8B ends as 11, turned and without a spawn. A non-zero source byte
  // means the object was placed at a joint side, and then neither the reversal nor the companions
  // apply.
  const Case cases[] = {
      {"variant 30 reversed", 30, 5, 0, 0, 1, 0x9000, 0, {}},
      {"variant 30 not reversed", 30, 5, 0, 0, 2, 0x1000, 0, {}},
      {"variant 1, kind 82", 1, 82, 0, 0, 0, 0x1000, 0, {{T3, 54}}},
      {"variant 1, kind 6", 1, 6, 0, 0, 0, 0x1000, 0, {{T3, 44}}},
      {"variant 1, kind 34", 1, 34, 0, 0, 0, 0x1000, 0, {{T3, 33}}},
      {"variant 1, kind 71", 1, 71, 0, 0, 0, 0x1000, 0, {{EM, 21}}},
      {"variant 1, kind 5", 1, 5, 0, 0, 0, 0x1000, 0, {}},
      {"variant 1, no companions", 1, 82, 0x85, 0, 0, 0x1000, 0x05, {}},
      {"variant 11, kind 82", 11, 82, 0, 0, 0, 0x1000, 0, {{T3, 53}}},
      {"variant 11, kind 8", 11, 8, 0, 0, 0, 0x1000, 0, {{T3, 45}}},
      {"variant 11, kind 1", 11, 1, 0, 0, 0, 0x1000, 0, {{T3, 38}}},
      {"variant 9, kind 15", 9, 15, 0, 0, 0, 0x1000, 0, {{T3, 46}}},
      {"variant 9, kind 17", 9, 17, 0, 0, 0, 0x1000, 0, {{T3, 39}}},
      {"variant 9, kind 36", 9, 36, 0, 0, 0, 0x1000, 0, {}},
      {"variant 18, kind 82", 18, 82, 0, 0, 0, 0x1000, 0, {}},
      {"variant 10, kind 40", 10, 40, 0, 0, 0, 0x1000, 0, {{T3, 48}}},
      {"variant 10, kind 41", 10, 41, 0, 0, 0, 0x1000, 0, {{T3, 32}}},
      {"variant 10, kind 43", 10, 43, 0, 0, 0, 0x1000, 0, {{T3, 32}}},
      {"variant 10, kind 2, flags 48", 10, 2, 48, 0, 0, 0x9000, 48, {{EM, 21}}},
      {"variant 10, kind 2, no companions, flags 11", 10, 2, 0x8B, 0, 0, 0x9000, 11, {}},
      {"variant 10, kind 36, flags 12", 10, 36, 12, 0, 0, 0x1000, 12, {{EM, 21}}},
      {"variant 10, kind 5", 10, 5, 48, 0, 0, 0x1000, 48, {}},
      {"variant 2, flags 47", 2, 5, 47, 0, 0, 0x9000, 47, {}},
      {"variant 3, flags 27", 3, 5, 27, 0, 0, 0x9000, 27, {}},
      {"variant 2, flags 30", 2, 5, 30, 0, 0, 0x9000, 30, {}},
      {"variant 2, flags 31", 2, 5, 31, 0, 0, 0x1000, 31, {}},
      {"variant 3, flags 29", 3, 5, 29, 0, 0, 0x1000, 29, {}},
      {"placed at a joint side", 30, 5, 0, 1, 1, 0x1000, 0, {}},
      {"joint side, variant 1", 1, 82, 0, 1, 0, 0x1000, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    companions.clear();
    setup_variant(c.variant, 0, 0);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OWNER + 500, 0x7FFF1000);  // the low 16 bits are the yaw
    psp_store_u8(OWNER + 488, c.kind);
    psp_store_u8(OBJECT + 43, c.flags);
    // Source and flags are stored again for every row because the set-up itself can change them.
    psp_store_u8(OBJECT + 42, c.source);
    // The word that decides variant 30's reversal: 1 turns the heading and 2 does not. It sits at
    // 96 + 64 x 10, just past the record of part 9.
    psp_store_u32(OBJECT + 736, c.word);
    run_setup();
    // The heading is not reset between rows, so a run that leaves it alone shows the value from
    // the row before. The two joint side rows therefore have to follow a row that ends on 0x1000.
    EXPECT_EQ(psp_load_u16(OBJECT + 58), c.heading);
    // A zero flags_after stands for the plain rule, the flags without bit 7. Rows that spell the
    // result out give the same value by hand.
    EXPECT_EQ(psp_load_u8(OBJECT + 43), c.flags_after == 0 ? c.flags & 0x7F : c.flags_after);
    EXPECT_EQ(companions, c.companions);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), c.source);
  }
}

// Variant 10 for every owner kind: group A makes a task object 03, group B an em02_b one.
TEST_F(Class14SetupTest, Variant10CompanionsOfEveryKind) {
  const std::vector<u32> a = {82, 78, 40, 34, 44, 26, 22, 46, 21, 39, 20, 47, 17, 45,
                              15, 43, 14, 49, 41, 11, 8,  38, 6,  37, 42, 1};
  for (u32 kind = 0; kind < 100; ++kind) {
    SCOPED_TRACE(kind);
    companions.clear();
    setup_variant(10, 0, 0);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u8(OWNER + 488, kind);
    psp_store_u8(OBJECT + 42, 0);
    psp_store_u8(OBJECT + 43, 0);
    run_setup();
    const bool in_a = std::find(a.begin(), a.end(), kind) != a.end();
    const bool in_b = kind == 71 || kind == 36 || kind == 2;
    // An assertion that stops the test, because the check below reads companions[0] and needs it
    // to exist.
    ASSERT_EQ(companions.size(), in_a || in_b ? 1u : 0u);
    if (in_a || in_b) {
      EXPECT_EQ(companions[0].first,
                in_a ? u32{gt::spawn_task_object_03::address} : u32{gt::spawn_task_object_em02_b::address});
    }
  }
}

// Variants 2 and 3 turn back for their nine flag values and no other.
TEST_F(Class14SetupTest, Variants2And3TurnBackForTheirFlags) {
  const std::vector<u32> back = {47, 43, 30, 36, 35, 34, 33, 28, 27};
  for (u32 v : {2u, 3u}) {
    // Runs through all values of the low seven bits. Bit 7 stays out because it is the
    // no-companions mark and not part of the value compared.
    for (u32 flags = 0; flags < 0x80; ++flags) {
      SCOPED_TRACE(testing::Message() << "variant " << v << " flags " << flags);
      setup_variant(v, 0, 0);
      psp_store_u32(OBJECT + 12, OWNER);
      psp_store_u32(OWNER + 500, 0x1000);
      psp_store_u8(OBJECT + 42, 0);
      psp_store_u8(OBJECT + 43, flags);
      run_setup();
      const bool turned = std::find(back.begin(), back.end(), flags) != back.end();
      EXPECT_EQ(psp_load_u16(OBJECT + 58), turned ? 0x9000u : 0x1000u);
    }
  }
}

// Each request must name the owner, the object's position address at OBJECT + 16 and the sound
// number. The number is 28 or 37 depending on the flags.
TEST_F(Class14SetupTest, Variant29RequestsItsSoundByFlags) {
  std::vector<u32> sounds;
  fake_fn(gt::actor_request_sound::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);  // the kind's byte, signed
    EXPECT_EQ(reg(R_A3), 96u);
    EXPECT_EQ(reg(R_T0), 0x14u);
    EXPECT_EQ(reg(R_T1), OBJECT + 16);
    EXPECT_EQ(reg(R_T2), 1u);
    sounds.push_back(reg(R_A1));
  });
  // The byte table is indexed by the owner's kind, which is 5 from SetUp. 0xFE has its top bit
  // set, so sign extension to 0xFFFFFFFE can be told from a plain 0xFE.
  psp_store_u8(ACTOR_KIND_SOUND_BYTES + 5, 0xFE);
  for (u32 flags : {0u, 1u, 2u, 3u, 0x82u}) {
    setup_variant(29, 0, 0);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u8(OBJECT + 42, 0);
    psp_store_u8(OBJECT + 43, flags);
    run_setup();
  }
  // Five runs give four requests, so one run must stay silent, and the rest must come in this
  // order.
  EXPECT_EQ(sounds, (std::vector<u32>{28, 28, 37, 37}));
}

// These variants take the heading from a joint of the owner instead of its yaw. The owner's kind
// picks the joint, 36 or 51, and is also written over the source byte at OBJECT + 42.
TEST_F(Class14SetupTest, JointVariantsTakeKindAndJointHeading) {
  struct Case {
    u32 variant, kind, joint, cell;
  };
  const Case cases[] = {{31, 71, 51, 0}, {31, 5, 36, 0}, {26, 22, 36, 1}, {26, 36, 51, 0},
                        {25, 22, 36, 1}, {25, 2, 51, 0}};
  const u32 M = 0x08D60000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 100 + c.kind);
    draws = 0;
    // Variant 25 with kind 22 takes its cell from a random bit: 3 & 1 is 1. The other rows get 2,
    // whose low bit is 0, so the cell of 1 for variant 26 cannot have come from a draw.
    randoms = {c.variant == 25 && c.kind == 22 ? 0x0003u : 0x0002u};  // texture cell r & 1 for variant 25
    setup_variant(c.variant, 0, 0);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u8(OWNER + 488, c.kind);
    // Must be cleared for every row: the previous run left the owner's kind here, and a non-zero
    // value would skip the owner step.
    psp_store_u8(OBJECT + 42, 0);
    psp_store_u8(OBJECT + 41, 0);
    // The joint's z axis along +x: its heading is a quarter turn.
    for (u32 i = 0; i < 16; ++i) psp_store_float(M + 4 * i, 0.0f);
    psp_store_float(M + 32, 1.0f);
    // A translation in the matrix, which must not affect the heading.
    psp_store_float(M + 48, 100.0f);
    u32 joint = 0;
    // Installed again for each row because the fake refers to that row's own joint variable.
    fake_fn(eb::actor_joint_plus208::address, [&] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joint = reg(R_A1);
      reg(R_V0) = M;
    });
    run_setup();
    EXPECT_EQ(joint, c.joint);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), c.kind);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.cell);
    // A quarter of the 65536 angle units in a full turn.
    EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x4000u);
    EXPECT_EQ(draws, c.variant == 25 ? 1u : 0u);
  }
}

TEST_F(Class14SetupTest, Variant7RandomisesTheSize) {
  // The low ten bits give 1023, so the factor is 0.7 + 0.2046 = 0.9046, and the size of 2.0
  // becomes 1.8092.
  randoms = {0xFFFF};  // 0x3FF: 0.7 + 1023 x 0.0002
  setup_variant(7, 0, 0);
  psp_store_u32(OBJECT + 12, OWNER);
  run_setup();
  // Compared exactly, so the constant is given by its bits and the operations keep this order. The
  // looser check below confirms the size by a plain decimal.
  EXPECT_EQ(fl(OBJECT + 60), 2.0f * (0.7f + 1023.0f * std::bit_cast<f32>(0x3951B717u)));
  EXPECT_NEAR(fl(OBJECT + 60), 1.80920f, 1e-4);
  // Without an owner there is no owner step at all.
  psp_store_u32(OBJECT + 12, 0);
  run_setup();
  // Still the single draw of the first run: without an owner the size is not randomised again.
  EXPECT_EQ(draws, 1u);
}

// The spin step from its description: ((r & 0x3FF) - 512) x 0.001 x c x 65536 / 360 + 0.5,
// truncated.
u32 spin(f32 c, u32 r, bool with_c = true) {
  f32 x = static_cast<f32>(static_cast<s32>(r & 0x3FF) - 512) * 0.001f;
  if (with_c) x = x * c;
  // Converts to a signed integer first, which truncates toward zero and handles negative steps.
  // The mask then gives the 16-bit form stored in the part.
  return static_cast<u32>(static_cast<s32>(x * 65536.0f / 360.0f + 0.5f)) & 0xFFFF;
}

// Checks the helper itself against hand-worked numbers, so an error in it cannot pass unseen
// through the table below. For the last one, 511 x 0.001 x 65536 / 360 is about 93.02, and adding
// 0.5 then truncating gives 93.
TEST(Class14Spin, AnchorsOfTheSpinStep) {
  EXPECT_EQ(spin(0.1f, 0), 0xFFF8u);     // trunc(-8.82)
  EXPECT_EQ(spin(0.1f, 0x200), 0u);
  EXPECT_EQ(spin(1.0f, 0x3FF, false), 93u);
}

// Runs each part case over six parts and compares the fields with a rule written as a formula. A
// rule starts from the common start's values, so a field the case leaves alone is expected at its
// starting value.
TEST_F(Class14SetupTest, EveryPartCaseWritesItsRow) {
  // The digit gives the step in ten-thousandths, so J2 is about 0.0002. They are written as bits
  // because sizes are compared exactly. J2 is one unit in the last place above the constant used
  // for variant 7.
  constexpr f32 J2 = std::bit_cast<f32>(0x3951B718u), J3 = std::bit_cast<f32>(0x399D4952u),
                J4 = std::bit_cast<f32>(0x39D1B718u), J5 = std::bit_cast<f32>(0x3A03126Fu),
                J7 = std::bit_cast<f32>(0x3A378035u), J8 = std::bit_cast<f32>(0x3A51B718u);
  struct Want {
    u32 sub, no_alpha;
    f32 alpha;
    u32 time, angle, step;
    f32 size;
  };
  // Per part k the case draws from R = {r1, r2, r3, r4}; the part starts with sub-kind 0x77,
  // alpha 0.25, time 0 (no array), angle 0x5555, step 0x6666 and size 2.0.
  using Rule = std::function<Want(u32 k, const u32* r)>;
  const u32 OWN = 0x77, ANGLE = 0x5555, STEP = 0x6666;
  const f32 SIZE = 2.0f, ALPHA = 0.25f;
  // draws is the number of random values one part uses. It gives both the expected total and where
  // each part's values start in R.
  struct Case {
    u32 address, draws, variant;
    u8 source;
    Rule rule;
  };
  auto low = [](u32 r) { return static_cast<f32>(r & 0x3FF); };
  // An address appears twice where the case also looks at the variant or the source byte. For
  // 0x09c8dcdc, variant 18 keeps sub-kind 0 and staggers the times by -3 per part, so part 2
  // starts at 0xFFFA. A size without the SIZE factor replaces the object's size instead of scaling
  // it.
  const Case cases[] = {
      {0x09c8d8ac, 2, 4, 0, [&](u32 k, const u32* r) { return Want{k, 0, ALPHA, 0, r[0], ((r[1] & 0x1F) - 10) & 0xFFFF, SIZE}; }},
      {0x09c8d8e8, 2, 4, 0, [&](u32 k, const u32* r) { return Want{k, 0, ALPHA, 0, r[0], spin(0.15f, r[1]), SIZE * 10.0f}; }},
      {0x09c8d958, 2, 4, 0, [&](u32 k, const u32* r) { return Want{k < 2 ? 0u : 1u, 0, ALPHA, 0, r[0], spin(k < 2 ? 0.4f : 0.1f, r[1]), SIZE}; }},
      {0x09c8d958, 2, 4, 1, [&](u32 k, const u32* r) { return Want{k < 2 ? 0u : 1u, 0, ALPHA, 0, r[0], spin(k < 2 ? 0.4f : 0.1f, r[1]), k < 2 ? SIZE : SIZE * 0.4f}; }},
      {0x09c8da34, 2, 4, 0, [&](u32 k, const u32* r) { return Want{k < 1 ? 0u : 1u, 0, ALPHA, 0, r[0], spin(k < 1 ? 0.3f : 0.1f, r[1]), SIZE}; }},
      {0x09c8da34, 2, 4, 1, [&](u32 k, const u32* r) { return Want{k < 1 ? 0u : 1u, 0, ALPHA, 0, r[0], spin(k < 1 ? 0.3f : 0.1f, r[1]), SIZE}; }},
      {0x09c8daf4, 2, 4, 0, [&](u32 k, const u32* r) { return Want{k < 5 ? 0u : 1u, 0, ALPHA, 0, r[0], spin(k < 5 ? 0.4f : 0.1f, r[1]), SIZE}; }},
      {0x09c8dbb4, 3, 4, 0, [&](u32, const u32* r) { return Want{r[0] & 1, 0, ALPHA, 0, r[2], STEP, low(r[1]) * J2 + 0.8f}; }},
      {0x09c8dc14, 1, 4, 0, [&](u32, const u32* r) { return Want{0, 0, ALPHA, 0, r[0], STEP, SIZE}; }},
      {0x09c8dc30, 1, 4, 0, [&](u32 k, const u32* r) { return Want{k, 0, ALPHA, 0, r[0], STEP, SIZE}; }},
      {0x09c8dee4, 1, 4, 0, [&](u32 k, const u32* r) { return Want{k, 0, ALPHA, 0, r[0], STEP, SIZE}; }},
      {0x09c8dc4c, 3, 4, 0, [&](u32 k, const u32* r) { return Want{k, 0, ALPHA, 0, r[0], spin(0.1f, r[1]), low(r[2]) * J2 + 0.8f}; }},
      {0x09c8dcdc, 3, 18, 0, [&](u32 k, const u32* r) { return Want{0, 0, ALPHA, (0u - 3 * k) & 0xFFFF, r[0], spin(k == 0 ? 0.1f : 0.03f, r[1]), (J4 * low(r[2]) + 0.8f) * SIZE}; }},
      {0x09c8dcdc, 3, 17, 0, [&](u32 k, const u32* r) { return Want{k, 0, ALPHA, 0, r[0], spin(k == 0 ? 0.1f : 0.03f, r[1]), (J4 * low(r[2]) + 0.8f) * SIZE}; }},
      {0x09c8ddf4, 2, 4, 0, [&](u32 k, const u32* r) { return Want{k, 0, ALPHA, 0, r[0], spin(0.15f, r[1]), SIZE}; }},
      {0x09c8de58, 0, 4, 0, [&](u32, const u32*) { return Want{OWN, 0, ALPHA, 0, 0, 0, SIZE}; }},
      {0x09c8de64, 1, 4, 0, [&](u32, const u32* r) { return Want{OWN, 0, ALPHA, 0, r[0], 0, SIZE}; }},
      {0x09c8de80, 2, 4, 0, [&](u32 k, const u32* r) { return Want{k, 0, ALPHA, 0, r[0], spin(0.1f, r[1]), SIZE}; }},
      {0x09c8df00, 2, 4, 0, [&](u32 k, const u32* r) { return Want{r[0] & 1, 0, ALPHA, (0u - 2 * k) & 0xFFFF, 0, STEP, J3 * low(r[1]) + 0.8f}; }},
      {0x09c8df64, 2, 4, 0, [&](u32 k, const u32* r) {
         // The first two parts spin over -256 to 255 and the rest over -128 to 127. The unsigned
         // subtraction wraps, and the mask below brings it to 16 bits.
         const u32 step = k < 2 ? (r[1] & 0x1FF) - 256 : (r[1] & 0xFF) - 128;
         return Want{k, 0, ALPHA, 0, r[0], step & 0xFFFF, psp_load_float(PART_SCALES + 4 * k) * 0.8f * SIZE};
       }},
      {0x09c8dff4, 3, 4, 0, [&](u32 k, const u32* r) { return Want{k, 1, ALPHA, (0u - k) & 0xFFFF, r[0], ((r[1] & 0xFF) - 128) & 0xFFFF, (low(r[2]) * J5 + 1.0f) * SIZE}; }},
      {0x09c8e070, 3, 4, 0, [&](u32 k, const u32* r) { return Want{k, 1, 1.0f, (0u - k) & 0xFFFF, r[0], spin(0.2f, r[1]), (J7 * low(r[2]) + 0.8f) * SIZE}; }},
      {0x09c8e138, 4, 4, 0, [&](u32, const u32* r) { return Want{r[0] & 1, 1, 1.0f, 0, r[1], ((r[2] & 0x3FF) - 512) & 0xFFFF, (J8 * low(r[3]) + 1.0f) * SIZE}; }},
      {0x09c8e1cc, 2, 4, 0, [&](u32, const u32* r) { return Want{OWN, 0, ALPHA, 0, r[0], spin(1.0f, r[1], false), 1.2f}; }},
      {0x09c8e230, 3, 4, 0, [&](u32 k, const u32* r) { return Want{k, 1, ALPHA, (0u - 4 * k) & 0xFFFF, r[0], ((r[1] & 0x3FF) - 512) & 0xFFFF, (1.5f + J5 * low(r[2])) * SIZE}; }},
  };
  // A different scale for each part, so a wrong index shows. Part 2 has 2.0, which gives 2.0 x 0.8
  // x 2.0 = 3.2.
  for (u32 i = 0; i < 6; ++i) psp_store_float(PART_SCALES + 4 * i, 1.0f + 0.5f * static_cast<f32>(i));
  // 24 values are six parts times four draws, the most a case uses, so the list does not wrap
  // within a run.
  const u32 R[] = {0x8205, 0x1003, 0x03FF, 0x0001, 0x7C13, 0x2D40, 0xFFFF, 0x0200, 0x4321, 0x5A5A, 0x0000, 0x1234,
                   0x2468, 0x8001, 0x0FF0, 0x3CC3, 0xF00D, 0x00FF, 0x1357, 0x0101, 0x9999, 0x6060, 0x0ACE, 0xBEEF};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << " variant " << std::dec << c.variant << " source "
                                    << static_cast<u32>(c.source));
    randoms.assign(std::begin(R), std::end(R));
    draws = 0;
    setup_variant(c.variant, 6, c.address);
    psp_store_u8(OBJECT + 42, c.source);
    // Fills seven parts although the count is six. The seventh shows whether the loop stops in
    // time.
    for (u32 k = 0; k < 7; ++k) {
      psp_store_u8(part(k) + 32, OWN);
      // The common start must clear this 5 to 0, and a case that turns the alpha off must then set
      // exactly 1.
      psp_store_u8(part(k) + 33, 0x5);
      psp_store_float(part(k) + 36, ALPHA);
      psp_store_u16(part(k) + 42, ANGLE);
      psp_store_u16(part(k) + 44, STEP);
    }
    run_setup();
    EXPECT_EQ(draws, 6 * c.draws);
    for (u32 k = 0; k < 6; ++k) {
      SCOPED_TRACE(k);
      // Part k's values begin after those of the parts before it: with three draws, part 2 starts
      // at R[6].
      const Want w = c.rule(k, R + c.draws * k);
      EXPECT_EQ(psp_load_u8(part(k) + 32), w.sub);
      EXPECT_EQ(psp_load_u8(part(k) + 33), w.no_alpha);
      EXPECT_EQ(fl(part(k) + 36), w.alpha);
      EXPECT_EQ(psp_load_u16(part(k) + 40), w.time);
      EXPECT_EQ(psp_load_u16(part(k) + 42), w.angle & 0xFFFF);
      EXPECT_EQ(psp_load_u16(part(k) + 44), w.step);
      EXPECT_EQ(fl(part(k) + 48), w.size);
    }
    EXPECT_EQ(psp_load_u8(part(6) + 32), OWN);  // past the count
  }
}

TEST_F(Class14SetupTest, AtOwnerStartsAtTheOwnersPosition) {
  setup_variant(4, 2, 0x09c8e070);
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u8(OBJECT + 42, 1);  // placed at a joint side: no owner step
  // Four different values, 10 to 13, so a swapped or missing component of the position is noticed.
  for (u32 i = 0; i < 4; ++i) psp_store_float(OWNER + 512 + 4 * i, 10.0f + static_cast<f32>(i));
  run_setup();
  for (u32 k = 0; k < 2; ++k) {
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(fl(part(k) + 16 + 4 * i), 10.0f + static_cast<f32>(i));
  }
  // Without an owner the part keeps its position.
  psp_store_u32(OBJECT + 12, 0);
  // A marker that the second run must leave in place. The first run had put the owner's 10.0 here.
  psp_store_float(part(0) + 16, -1.0f);
  run_setup();
  EXPECT_EQ(fl(part(0) + 16), -1.0f);
}

}  // namespace
