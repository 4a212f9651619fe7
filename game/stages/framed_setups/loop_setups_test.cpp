// The set-ups with loops, VFPU-written vectors, class-12 stack words, overlay halfwords and
// game_sub objects: each creation in order with its arguments, the descriptor fetched anew for
// each tagged creation, the loop heads registered and resumable on the set-up's frame.
#include <bit>
#include <tuple>
#include <utility>

#include "game/stages/framed_setups/framed_setup_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"
#include "kit_gen/stage001.h"
#include "kit_gen/stage021.h"
#include "kit_gen/stage036.h"
#include "kit_gen/stage058.h"
#include "kit_gen/stage066.h"
#include "kit_gen/stage099.h"
#include "kit_gen/stage105.h"
#include "kit_gen/stage108.h"
#include "kit_gen/stage114.h"
#include "kit_gen/stage184.h"
#include "kit_gen/stage201.h"
#include "kit_gen/stage203.h"
#include "kit_gen/stage205.h"
#include "kit_gen/stage241.h"
#include "kit_gen/stage247.h"
#include "kit_gen/stage248.h"
#include "kit_gen/stage249.h"
#include "kit_gen/stage250.h"
#include "kit_gen/stage251.h"
#include "kit_gen/stage252.h"
#include "kit_gen/stage253.h"
#include "kit_gen/stage257.h"
#include "kit_gen/stage258.h"
#include "kit_gen/stage260.h"
#include "kit_gen/stage261.h"
#include "kit_gen/stage262.h"
#include "kit_gen/stage263.h"
#include "kit_gen/stage264.h"
#include "kit_gen/stage265.h"

namespace {

namespace eb = game::eboot;

// Builds the expected list of a pair loop: each pass appends one A and one B creation after
// whatever CALLS already holds. With one kind-18 creation in front and twelve passes, as for
// stage248, the list has 25 entries, and the order within a pass is part of what is compared. The
// list is taken by value, so calls to the helpers can be nested.
std::vector<SetupCall> pairs(std::vector<SetupCall> calls, int passes, u32 a, u32 b) {
  for (int i = 0; i < passes; ++i) {
    calls.push_back({creator(21), {a}});
    calls.push_back({creator(21), {b}});
  }
  return calls;
}
// Creations tagged with the descriptor's halfword +38 (the fixture's 0xFFFE, sign-extended).
std::vector<SetupCall> tagged(std::vector<SetupCall> calls, u32 passes, u32 positions) {
  // The position moves on by 16 bytes, one four-float vector, each pass: stage258's six passes run
  // from 0x09D63C60 to 0x09D63CB0. The 32 is the frame offset of the zero vector, and the trailing
  // 3 is the index of the argument that holds such an offset, to be compared relative to the
  // set-up's stack pointer.
  for (u32 i = 0; i < passes; ++i) calls.push_back({creator(33), {2, 0xFFFFFFFE, positions + 16 * i, 32}, {}, 3});
  return calls;
}
// Joins two expected lists in call order, for set-ups that make further creations after a loop.
// Both lists are copies, so a list kept for several cases, such as stage066's, stays as it was.
std::vector<SetupCall> then(std::vector<SetupCall> calls, std::vector<SetupCall> more) {
  calls.insert(calls.end(), more.begin(), more.end());
  return calls;
}

// stage205's creations with the given passes left in its two loops.
std::vector<SetupCall> stage205_calls(int class21_passes, int class25_passes) {
  std::vector<SetupCall> calls;
  // A full count of 24 stands for a run from the first instruction, which makes the class-1 record
  // before the loop. With another count the run is entered part way, past that record, so it is
  // left out.
  if (class21_passes == 24) calls.push_back({creator(1), {0, 0x09D63570}});
  calls.insert(calls.end(), class21_passes, SetupCall{creator(21), {0x09D63590}});
  calls.insert(calls.end(), class25_passes, SetupCall{creator(25), {0x09D63660}});
  // The tail follows the loops whatever passes were left: two class-26 records from the same
  // address, then a class-44 one that takes no argument beyond the manager.
  return then(calls, {{creator(26), {0x09D63670}}, {creator(26), {0x09D63670}}, {creator(44), {}}});
}

// One row for each set-up: its name, registration, frame size, offset of the saved ra, the
// register that keeps the object across calls, and the creations in order. The argument lists
// begin at a1, since a0 holds the area manager. The closing view reset or init call is not listed,
// nor are stage257's two game_sub spawns, which the test's own fake checks.
std::vector<SetupCase> cases() {
  // Kind 49 is compared through the routine's own address, while the other kinds are looked up by
  // number with creator().
  const u32 k18 = creator(18), k19 = creator(19), k49 = eb::area_create_scatter_model::address;
  // With the manager in a0, the seven values fill a1 to t3, the last of the eight argument
  // registers, so the three words in the second list are those passed on the stack. The 4 marks
  // the value 32 as a frame offset.
  const SetupCall class12_636f0{creator(12), {3, 6, 72, 11, 32, 180, 128}, {0, 0x09D636F0, 0}, 4};
  return {
      {"stage248", game::stage248::kit_register_module, 16, 12, R_S1, pairs({{k18, {0x09D63AE0}}}, 12, 0x09D63B00, 0x09D63B30)},
      {"stage250", game::stage250::kit_register_module, 16, 12, R_S1, pairs({{k18, {0x09D63A20}}}, 12, 0x09D63A40, 0x09D63A70)},
      {"stage252", game::stage252::kit_register_module, 16, 12, R_S1, pairs({}, 24, 0x09D636F0, 0x09D63720)},
      {"stage253", game::stage253::kit_register_module, 16, 12, R_S1, pairs({{k18, {0x09D63560}}}, 12, 0x09D63580, 0x09D635B0)},
      {"stage260", game::stage260::kit_register_module, 16, 12, R_S1, pairs({{k18, {0x09D639F0}}}, 12, 0x09D63A10, 0x09D63A40)},
      {"stage262", game::stage262::kit_register_module, 16, 12, R_S1, pairs({}, 24, 0x09D63700, 0x09D63730)},
      {"stage263", game::stage263::kit_register_module, 16, 12, R_S0,
       then(pairs({{k18, {0x09D635E0}}}, 12, 0x09D63600, 0x09D63630), {{k49, {0x09D63660}}})},
      {"stage258", game::stage258::kit_register_module, 64, 28, R_S1,
       tagged(pairs({{k18, {0x09D63BE0}}}, 12, 0x09D63C00, 0x09D63C30), 6, 0x09D63C60)},
      {"stage264", game::stage264::kit_register_module, 64, 28, R_S1,
       then(tagged({{k18, {0x09D639D0}}, {k18, {0x09D639F0}}, {k18, {0x09D63A10}}, {k19, {0, 0x09D63FF0, 0, 0, 0, 22, 0}},
                    {k19, {0, 0x09D63FF0, 256, 0, 0, 4, 1}}, {creator(1), {3, 0x09D639B0}}},
                   5, 0x09D63A30),
            {{k49, {0x09D63A80}}, {k49, {0x09D63AB0}}})},
      {"stage265", game::stage265::kit_register_module, 80, 28, R_S1,
       then(tagged({{k18, {0x09D63560}}, {k18, {0x09D63580}}, {k18, {0x09D635A0}}, {k19, {129, 48, 1024, 0, 0, 3, 1}, {}, 1}},
                   3, 0x09D635C0),
            {{k49, {0x09D635F0}}})},
      {"stage001", game::stage001::kit_register_module, 64, 28, R_S0,
       {{creator(13), {0x09D636D8}}, {k19, {0, 0x09D63C70, 0, 0, 0, 0, 1}}, {k19, {0, 0x09D63C80, 512, 0, 0, 1, 1}},
        {k19, {0, 0x09D63C90, 0, 256, 0, 2, 1}}, class12_636f0}},
      {"stage058", game::stage058::kit_register_module, 64, 28, R_S0,
       {{creator(12), {3, 6, 72, 11, 32, 180, 128}, {0, 0x09D635E0, 0}, 4}, {k19, {0, 0x09D63B70, 0, 0, 0, 0, 1}},
        {k19, {0, 0x09D63B80, 512, 0, 0, 1, 1}}, {k19, {0, 0x09D63B90, 0, 256, 0, 2, 1}}}},
      {"stage114", game::stage114::kit_register_module, 64, 28, R_S0,
       {{creator(1), {0, 0x09D63660}}, {creator(12), {3, 6, 72, 11, 32, 180, 128}, {0, 0x09D63680, 0}, 4},
        {k19, {0, 0x09D63BF0, 0, 0, 0, 1, 1}}, {k19, {0, 0x09D63C00, 512, 0, 0, 2, 1}},
        {k19, {8, 0x09D63C10, 0, 0, 0, 3, 1}}, {k19, {0, 0x09D63C20, 0, 256, 0, 4, 1}}}},
      {"stage105", game::stage105::kit_register_module, 32, 28, R_S0,
       {{creator(7), {1, 65, 0x09D63A70, 6, 6, 0, 0}, {0, 0x09D634F8, 0}},
        {creator(7), {1, 64, 0x09D63A80, 6, 7, 1024, 0}, {0, 0, 0}},
        {creator(7), {1, 64, 0x09D63A90, 6, 8, 64, 0}, {0, 0, 0}},
        {creator(7), {1, 64, 0x09D63AA0, 6, 9, 64, 0}, {0, 0, 0}},
        {creator(13), {0x09D63500}},
        {k19, {0, 0x09D63AB0, 256, 0, 0, 8, 1}}}},
      {"stage201", game::stage201::kit_register_module, 32, 12, R_S0,
       {{k19, {2, 16, 90, 0, 0, 3, 1}, {}, 1}, {k19, {8, 16, 0, 0, 0, 4, 1}, {}, 1}, {creator(17), {0, 0x09D63530}}}},
      {"stage203", game::stage203::kit_register_module, 32, 12, R_S0,
       {{k19, {2, 16, 128, 0, 0, 3, 1}, {}, 1}, {k19, {8, 16, 0, 0, 0, 4, 1}, {}, 1}, {creator(17), {0, 0x09D635B8}}}},
      {"stage205", game::stage205::kit_register_module, 16, 12, R_S0, stage205_calls(24, 5)},
      {"stage251", game::stage251::kit_register_module, 32, 12, R_S0,
       {{k19, {1, 16, 512, 0, 0, 17, 0}, {}, 1}, {k19, {17, 16, 0, 0, 0, 3, 1}, {}, 1}}},
      {"stage261", game::stage261::kit_register_module, 32, 12, R_S0,
       {{k19, {1, 16, 512, 0, 0, 17, 0}, {}, 1}, {k19, {17, 16, 0, 0, 0, 3, 1}, {}, 1}}},
      {"stage249", game::stage249::kit_register_module, 16, 12, R_S1,
       pairs({{k19, {0, 0x09D63E70, 512, 0, 0, 17, 0}}, {k19, {0, 0x09D63E80, 512, 0, 0, 19, 0}},
              {k19, {16, 0x09D63E90, 0, 0, 0, 7, 1}}},
             12, 0x09D63890, 0x09D638C0)},
      {"stage247", game::stage247::kit_register_module, 16, 12, R_S1,
       then(std::vector<SetupCall>(24, SetupCall{creator(21), {0x09D63800}}),
            {{creator(26), {0x09D63830}}, {creator(26), {0x09D63880}}})},
      {"stage257", game::stage257::kit_register_module, 64, 28, R_S1,
       tagged(std::vector<SetupCall>(24, SetupCall{creator(21), {0x09D63900}}), 4, 0x09D63930)},
  };
}

// Runs each row of cases() from its start and compares the calls made with the list. The spawn
// fake and the descriptor count cover what the list doesn't hold.
TEST_F(FramedSetupTest, LoopAndVectorSetUpsCallTheirCreatorsInOrder) {
  fake_current_descriptor();
  int placed = 0;
  // The count runs on over the whole case list and is not reset between rows, so it suits a single
  // stage that spawns twice: kind 2 first, then kind 3. A second spawning stage in cases() would
  // need its own count and position here.
  fake_fn(game::game_sub::spawn_class0e_with_kind::address, [this, &placed] {
    ++placed;
    EXPECT_EQ(reg(R_A0), 0x09D63970u) << "stage257's position";
    EXPECT_EQ(reg(R_A1), placed == 1 ? 2u : 3u);
  });
  for (const SetupCase& c : cases()) {
    SCOPED_TRACE(c.stage);
    run_setup(c);
    expect_calls(c);
    int tagged_calls = 0;
    // Adds one for each kind-33 creation in the row, so stage258 expects six fetches, stage264
    // five and stage252 none. A set-up that fetched the descriptor once before its loop would give
    // 1 and fail. The comparison also needs descriptor_asked to start from zero for each row.
    for (const SetupCall& call : c.calls) tagged_calls += call.routine == eb::area_create_scattered_part::address;
    EXPECT_EQ(descriptor_asked, tagged_calls) << "the descriptor fetched anew for each tagged creation";
  }
}

// Checks the two vectors while the set-up's frame is still open, from inside the faked creation
// routine. Stage036 has a test of its own because its position also lies in the frame, so the
// contents have to be checked as well as the address.
TEST_F(FramedSetupTest, Stage036HandsItsTwoFrameVectorsInElementOrderTwice) {
  fake_current_descriptor();
  load_stage(game::stage036::kit_register_module);
  std::vector<std::vector<u32>> vectors;
  fake_fn(eb::area_create_scattered_part::address, [this, &vectors] {
    // This fake leaves the manager pointer as it is, so both creations see the same manager,
    // unlike the fakes that step it after each call.
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A1), 7u);
    // The descriptor's halfword 0xFFFE arrives sign-extended; a zero-extending load would give
    // 0x0000FFFE.
    EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);
    // Vector A at +32 is the position in a3 and vector B at +16 is the one in t0. Swapping the two
    // offsets in the set-up would still give valid addresses, so each is checked by itself.
    EXPECT_EQ(reg(R_A3), reg(R_SP) + 32);
    EXPECT_EQ(reg(R_T0), reg(R_SP) + 16);
    EXPECT_EQ(reg(R_SP), STACK_TOP - 80);
    // The return address must still be in its slot at +12: B starts at +16, so a vector stored one
    // slot too low would overwrite it.
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
    EXPECT_EQ(reg(R_S0), OBJECT);
    std::vector<u32> v;
    // Copies eight words from +16, B's four and then A's four, during the call, because the frame
    // is closed by the time the test compares them.
    for (u32 k = 0; k < 8; ++k) v.push_back(psp_load_u32(reg(R_SP) + 16 + 4 * k));
    vectors.push_back(v);
  });
  int resets = 0;
  fake_fn(eb::area_view_reset::address, [this, &resets] {
    ++resets;
    EXPECT_EQ(reg(R_A0), OBJECT);
  });
  psp_store_u32(AREA_MANAGER_PTR, MANAGER);
  reg(R_A0) = OBJECT;
  call(0x09D63118);
  // The words are compared as bit patterns, so the match is exact and a negative zero in a last
  // element would fail against 0.
  const auto bits = [](f32 f) { return std::bit_cast<u32>(f); };
  // B (100, 10, 100, 0) at +16, A (11750, 200, 9500, 0) at +32: the words written last come first.
  const std::vector<u32> want = {bits(100.0f), bits(10.0f), bits(100.0f), 0, bits(11750.0f), bits(200.0f), bits(9500.0f), 0};
  // Stops the test here if the number of creations is wrong, since the next lines index both
  // entries.
  ASSERT_EQ(vectors.size(), 2u);
  EXPECT_EQ(vectors[0], want);
  EXPECT_EQ(vectors[1], want);
  EXPECT_EQ(descriptor_asked, 2);
  EXPECT_EQ(resets, 1);
}

// The fake creator changes the overlay while the set-up runs, which tells a load made just before
// each call from loads gathered at the start.
TEST_F(FramedSetupTest, HalfwordSetUpsReadTheOverlayJustBeforeEachCall) {
  // stage099's and stage108's a3 is the overlay's unsigned halfword (0xFFFF stays 65535), read
  // just before its call: a creator that changes the next halfword is seen.
  struct Stage {
    const char* name;
    void (*registration)();
    // Address of the first of four consecutive halfwords, one for each creation.
    u32 halves;
  };
  for (const Stage& s : {Stage{"stage099", game::stage099::kit_register_module, 0x09D636C0},
                         Stage{"stage108", game::stage108::kit_register_module, 0x09D636A0}}) {
    SCOPED_TRACE(s.name);
    // Seeds 0xFFFF, 0x101, 0x102 and 0x103. The last three are overwritten before they should be
    // read, so a set-up that loaded all four early would pass 0x101 where 0x7001 is expected. The
    // first one tests the unsigned load: sign-extended it would be 0xFFFFFFFF.
    for (u32 i = 0; i < 4; ++i) psp_store_u16(s.halves + 2 * i, i == 0 ? 0xFFFF : 0x100 + i);
    const SetupCase setup{s.name, s.registration, 16, 12, R_S0,
                          {{creator(19), {0, 0x09D63BF0, 0xFFFF, 0, 0, 3, 1}},
                           {creator(19), {0, 0x09D63C00, 0x7001, 0, 0, 4, 1}},
                           {creator(19), {0, 0x09D63C10, 0x7002, 0, 0, 5, 1}},
                           {creator(19), {16, 0x09D63C20, 0x7003, 0, 0, 6, 1}}}};
    load_stage(setup.registration);
    // No kinds are named because kind 19 gets the fake below, which has to record the call and
    // also change the overlay.
    fake_creators({}, R_S0, 12);
    int n = 0;
    fake_fn(creator(19), [this, &n, &s] {
      // Records the eight argument registers, the stack pointer, the saved return address, the
      // object's register and ra, the same details expect_calls compares for the other set-ups.
      made.push_back({creator(19), {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)},
                      {}, reg(R_SP), psp_load_u32(reg(R_SP) + 12), reg(R_S0), {}, reg(R_RA)});
      ++n;
      // With n already counted up, the first call writes 0x7001 to the second halfword, the second
      // call 0x7002 to the third, and so on. The bound keeps the fourth call from writing past the
      // four halfwords.
      if (n < 4) psp_store_u16(s.halves + 2 * n, 0x7000 + n);  // changed after the set-up began
      // Moves the manager on after each creation, so a set-up that kept the pointer in a register
      // and did not load it again would hand over a stale a0.
      psp_store_u32(AREA_MANAGER_PTR, psp_load_u32(AREA_MANAGER_PTR) + MANAGER_STEP);
    });
    made.clear();
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    reg(R_A0) = OBJECT;
    call(0x09D63118);
    expect_calls(setup);
  }
}

// The two spawns are collected apart from the creations, as they take a position and a kind and no
// manager. Both use the same position, so the kinds 2 and 3 show their order.
TEST_F(FramedSetupTest, Stage241PlacesTwoClass0eObjectsAtItsPosition) {
  std::vector<std::pair<u32, u32>> placed;
  fake_fn(game::game_sub::spawn_class0e_with_kind::address, [this, &placed] {
    placed.push_back({reg(R_A0), reg(R_A1)});
    // The object must still be in s0 at each spawn, since the set-up needs it for its closing
    // call.
    EXPECT_EQ(reg(R_S0), OBJECT);
  });
  const SetupCase setup{"stage241", game::stage241::kit_register_module, 16, 12, R_S0,
                        {{creator(1), {0, 0x09D63590}}, {creator(19), {0, 0x09D635B0, 256, 0, 0, 1, 1}}}};
  run_setup(setup);
  expect_calls(setup);
  EXPECT_EQ(placed, (std::vector<std::pair<u32, u32>>{{0x09D63580, 2}, {0x09D63580, 3}}));
}

TEST_F(FramedSetupTest, LoopHeadsAreEntriesAndStage261RegistersStage251sSetUp) {
  load_stage(game::stage251::kit_register_module);
  // Both stages register at the same guest address, so the first function is looked up before the
  // second registration takes its place. Equal pointers mean that the two stages share one host
  // function.
  const guest_fn host = psp_lookup(0x09D63118);
  load_stage(game::stage261::kit_register_module);
  EXPECT_EQ(psp_lookup(0x09D63118), host);
  struct Head {
    void (*registration)();
    u32 head;
  };
  // Stage252's head is at 0x09D63130, earlier than stage248's 0x09D63144, because it makes no
  // creation before its loop. Stage258 appears twice, once for its pair loop and once for its
  // tagged loop. This loop checks that the heads are registered; the tests below enter some heads
  // and resume points and run on from them.
  for (const Head& h : {Head{game::stage248::kit_register_module, 0x09D63144}, Head{game::stage252::kit_register_module, 0x09D63130},
                        Head{game::stage258::kit_register_module, 0x09D63148}, Head{game::stage258::kit_register_module, 0x09D6318C},
                        Head{game::stage264::kit_register_module, 0x09D631E8}, Head{game::stage265::kit_register_module, 0x09D631A8}}) {
    load_stage(h.registration);
    EXPECT_NE(psp_lookup(h.head), nullptr) << std::hex << h.head;
  }
}

TEST_F(FramedSetupTest, Stage252ResumedAtItsLoopHeadFinishesThePasses) {
  // Entered at the head with s0 = 22 on the set-up's frame: two passes, then the view reset on s1.
  load_stage(game::stage252::kit_register_module);
  fake_creators({creator(21)}, R_S1, 12);
  psp_store_u32(AREA_MANAGER_PTR, MANAGER);
  const u32 s0 = reg(R_S0), s1 = reg(R_S1);
  reg(R_RA) = 0;  // returns natively to this test
  // Opens the frame by hand as the set-up's own entry code would: 16 bytes with ra at +12, s1 at
  // +8 and s0 at +4. The saves have to come before s1 and s0 get their loop values, or the set-up
  // would restore those values on return in place of the caller's.
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_S1) = OBJECT;
  reg(R_S0) = 22;
  psp_lookup(0x09D63130)();
  // Passes 22 and 23 make two creations each, and the view reset is the fifth call. One pass too
  // many would give seven.
  ASSERT_EQ(made.size(), 5u);
  // Index 3 is the second creation of the last pass, so it carries record B; regs[1] is a1, the
  // first argument after the manager.
  EXPECT_EQ(made[3].regs[1], 0x09D63720u);
  EXPECT_EQ(made[4].regs[0], OBJECT);
  // The last three checks show that the set-up closed the hand-made frame: both saved registers
  // and the stack pointer are back at their values from before it.
  EXPECT_EQ(reg(R_S0), s0);
  EXPECT_EQ(reg(R_S1), s1);
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

TEST_F(FramedSetupTest, Stage021AndStage184PlaceTwoClass0eObjectsBetweenTheirRecordsAndTheInit) {
  // These two set-ups start at their own addresses, so the entry is handed to run_setup
  // explicitly.
  for (const auto& [name, registration, entry] :
       {std::tuple{"stage021", &game::stage021::kit_register_module, 0x09D632A0u},
        std::tuple{"stage184", &game::stage184::kit_register_module, 0x09D63298u}}) {
    SCOPED_TRACE(name);
    std::vector<std::pair<u32, u32>> placed;
    fake_fn(game::game_sub::spawn_class0e_with_kind::address, [this, &placed] {
      placed.push_back({reg(R_A0), reg(R_A1)});
      // Spawns are not recorded in the list of creations, so their place in the sequence is
      // checked by its length at the time of the call.
      EXPECT_EQ(made.size(), 3u) << "after the three records";
    });
    const SetupCase setup{name, registration, 16, 12, R_S0,
                          {{creator(6), {0x09D63760}}, {creator(19), {0, 0x09D63780, 0, 0, 0, 2, 1}},
                           {creator(19), {0, 0x09D63790, 0, 256, 0, 3, 1}}}};
    run_setup(setup, entry);
    expect_calls(setup);
    EXPECT_EQ(placed, (std::vector<std::pair<u32, u32>>{{0x09D637A0, 2}, {0x09D637A0, 3}}));
  }
}

// Runs the set-up with several idle results and control bytes. The extra record, the tables and
// the spawn are expected together or not at all, while the five records in the always list are
// made in each case.
TEST_F(FramedSetupTest, Stage066MakesItsExtraRecordsUnlessTheLobbyIsIdleAndControlled) {
  static constexpr u32 PEERS = 0x09E60000;
  // The set-up reaches the peer table through this pointer; the idle fake checks that the table's
  // address arrives in a0.
  psp_store_u32(NETLINK_PEER_TABLE_PTR, PEERS);
  u32 idle = 0;
  int idles = 0, tables = 0, spawns = 0;
  fake_fn(game::lobby_task::lobby_event_idle::address, [this, &idle, &idles] {
    ++idles;
    EXPECT_EQ(reg(R_A0), PEERS);
    reg(R_V0) = idle;
  });
  fake_fn(game::game_sub::class2a_tables_set::address, [this, &tables] {
    ++tables;
    EXPECT_EQ((std::vector<u32>{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}),
              (std::vector<u32>{5, 0x09D636F0, 0x09D636E0, 0x09D63740}));
  });
  fake_fn(game::game_sub::class2a_spawn::address, [&tables, &spawns] {
    ++spawns;
    // The count is set back to 0 before each case, so 1 here means that this run has set its
    // tables already.
    EXPECT_EQ(tables, 1) << "the tables before the spawn";
  });
  const std::vector<SetupCall> always = {{creator(24), {0x09D63620}}, {creator(24), {0x09D63650}},
                                         {creator(24), {0x09D63680}}, {creator(24), {0x09D636B0}},
                                         {creator(19), {133, 0x09D63C80, 0, 128, 0, 16, 1}}};
  struct Case {
    u32 idle;
    u8 control;
    bool extra;
  };
  // The extras are skipped when the low byte of the idle result is 1 and the control byte is 1.
  // The last two cases pin the width of the test: 0x101 counts as idle because its low byte is 1,
  // and 0x100 does not because its low byte is 0, though the whole word is nonzero.
  for (const Case& c : {Case{0, 1, true}, Case{1, 2, true}, Case{1, 1, false}, Case{0x101, 1, false}, Case{0x100, 1, true}}) {
    // The control byte is converted to int because a u8 would be printed as a character.
    SCOPED_TRACE(testing::Message() << c.idle << " " << int(c.control));
    idle = c.idle;
    psp_store_u8(PEERS + 116, c.control);
    idles = tables = spawns = 0;
    SetupCase setup{"stage066", game::stage066::kit_register_module, 16, 12, R_S0, always};
    // The extra record goes in front of the others, so its place is checked as well as its
    // presence.
    if (c.extra) setup.calls.insert(setup.calls.begin(), SetupCall{creator(0), {0x09D635D0}});
    run_setup(setup);
    expect_calls(setup);
    EXPECT_EQ(idles, 1);
    EXPECT_EQ(tables, c.extra ? 1 : 0);
    EXPECT_EQ(spawns, c.extra ? 1 : 0);
  }
}

// Enters the middle of a set-up with just the state that is live there. This shows that each entry
// depends on the frame and registers alone and not on host variables set up by code before it.
TEST_F(FramedSetupTest, SetUpsEnteredAtTheirResumeEntriesMakeTheRestOfTheirCalls) {
  // Each set-up entered at one of its resume entries or joins, on the frame it has open there and
  // with the registers it keeps live: it makes the calls after that point, on the object it
  // keeps, and closes the frame.
  fake_current_descriptor();
  std::vector<u32> spawned;
  // Checks the position here and keeps the kinds, so that each case can state which spawns are
  // left: both, the second alone, or none.
  fake_fn(game::game_sub::spawn_class0e_with_kind::address, [this, &spawned] {
    EXPECT_EQ(reg(R_A0), 0x09D63970u);
    spawned.push_back(reg(R_A1));
  });
  int tables = 0, class2a = 0;
  fake_fn(game::game_sub::class2a_tables_set::address, [this, &tables] {
    ++tables;
    EXPECT_EQ((std::vector<u32>{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}),
              (std::vector<u32>{5, 0x09D636F0, 0x09D636E0, 0x09D63740}));
  });
  fake_fn(game::game_sub::class2a_spawn::address, [&class2a] { ++class2a; });
  const std::vector<SetupCall> stage066_always = {{creator(24), {0x09D63620}}, {creator(24), {0x09D63650}},
                                                  {creator(24), {0x09D63680}}, {creator(24), {0x09D636B0}},
                                                  {creator(19), {133, 0x09D63C80, 0, 128, 0, 16, 1}}};
  struct Resume {
    SetupCase setup;  // the calls left
    u32 entry;
    // The layout of the frame that the set-up would have open at this entry; it has to match the
    // size and ra offset given in setup.
    const kit::frame_layout* frame;
    // Register values the code still reads after the entry, and some it must ignore. At stage257's
    // 0x09D631B4 the descriptor is in v0, as if the getter had just returned, and s0 = 2 selects
    // the position 0x09D63930 + 2 * 16 = 0x09D63950. Stage249's 0x55 in s0 must be overwritten by
    // the loop's own start at 0.
    std::vector<std::pair<int, u32>> live;
    std::vector<u32> spawned;
    int tables = 0, class2a = 0;
    // The resumed pass does not make this vector again, so the test has to put it in the frame
    // first. An offset of 0 means that none is needed.
    u32 zero_vector = 0;  // a frame offset holding the zero vector made before the entry
  };
  const Resume cases[] = {
      // The spawn's return, where a cleared flag joins: the four class-24 records and the class-19 one.
      {{"stage066", game::stage066::kit_register_module, 16, 12, R_S0, stage066_always},
       0x09D631B0, &SETUP_LOOP_FRAME16, {{R_S0, OBJECT}, {R_S1, 1}}, {}},
      // The flag cleared at 0x09d63164: no extra records whatever s1 held.
      {{"stage066", game::stage066::kit_register_module, 16, 12, R_S0, stage066_always},
       0x09D63164, &SETUP_LOOP_FRAME16, {{R_S0, OBJECT}, {R_S1, 1}}, {}},
      // The join before the flag's test: its low byte 1 makes the extra record and object.
      {{"stage066", game::stage066::kit_register_module, 16, 12, R_S0,
        then({{creator(0), {0x09D635D0}}}, stage066_always)},
       0x09D63168, &SETUP_LOOP_FRAME16, {{R_S0, OBJECT}, {R_S1, 0x301}}, {}, 1, 1},
      // After the tables, the spawn and the rest.
      {{"stage066", game::stage066::kit_register_module, 16, 12, R_S0, stage066_always},
       0x09D631A8, &SETUP_LOOP_FRAME16, {{R_S0, OBJECT}, {R_S1, 1}}, {}, 0, 1},
      // After the last class-19 record: the loop from a counter it sets itself.
      {{"stage249", game::stage249::kit_register_module, 16, 12, R_S1, pairs({}, 12, 0x09D63890, 0x09D638C0)},
       0x09D631B0, &SETUP_LOOP_FRAME16, {{R_S1, OBJECT}, {R_S0, 0x55}}, {}},
      // After the first class-21 record of pass 10: the pass's second one, then passes 11 and 12.
      {{"stage249", game::stage249::kit_register_module, 16, 12, R_S1,
        then({{creator(21), {0x09D638C0}}}, pairs({}, 2, 0x09D63890, 0x09D638C0))},
       0x09D631C8, &SETUP_LOOP_FRAME16, {{R_S1, OBJECT}, {R_S0, 9}}, {}},
      // After the descriptor of the third tagged pass: its record, the fourth pass, both spawns.
      {{"stage257", game::stage257::kit_register_module, 64, 28, R_S1,
        {{creator(33), {2, 0xFFFFFFFE, 0x09D63950, 32}, {}, 3}, {creator(33), {2, 0xFFFFFFFE, 0x09D63960, 32}, {}, 3}}},
       0x09D631B4, &SETUP_LOOP_FRAME64_F20, {{R_S1, OBJECT}, {R_S0, 2}, {R_V0, DESCRIPTOR}}, {2, 3}, 0, 0, 32},
      // After the first spawn: the second and the init.
      {{"stage257", game::stage257::kit_register_module, 64, 28, R_S1, {}},
       0x09D631FC, &SETUP_LOOP_FRAME64_F20, {{R_S1, OBJECT}, {R_S0, 4}}, {3}},
  };
  for (const Resume& r : cases) {
    SCOPED_TRACE(testing::Message() << r.setup.stage << " at 0x" << std::hex << r.entry);
    spawned.clear();
    // Cleared for each case, as the fakes are installed once and their counts would otherwise
    // carry over.
    tables = class2a = 0;
    resume_setup(r.setup, r.entry, *r.frame, r.live, r.zero_vector);
    expect_calls(r.setup, 0);
    EXPECT_EQ(spawned, r.spawned);
    EXPECT_EQ(tables, r.tables);
    EXPECT_EQ(class2a, r.class2a);
  }
}

// Stage205 keeps the object in s0 and the counter in s1, the other way round from stage252, so the
// live values below are swapped while the save slots stay the same.
TEST_F(FramedSetupTest, Stage205ResumedAtItsSecondLoopHeadRunsTheRestOfTheLoopAndTheTail) {
  // Entered at the class-25 loop head with s1 = 3 on the method's frame: passes 3 and 4, the
  // class-26, class-44 and init calls on the object kept in s0; the frame's slots restored.
  const SetupCase c{"stage205", game::stage205::kit_register_module, 16, 12, R_S0, stage205_calls(0, 2)};
  load_stage(c.registration);
  std::vector<u32> routines;
  for (const SetupCall& call : c.calls) routines.push_back(call.routine);
  fake_creators(routines, R_S0, 12);
  psp_store_u32(AREA_MANAGER_PTR, MANAGER);
  const u32 s0 = reg(R_S0), s1 = reg(R_S1);
  reg(R_RA) = 0;  // returns natively to this test
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_S0) = OBJECT;
  reg(R_S1) = 3;
  psp_lookup(0x09D63170)();
  // The five creations and the closing init call.
  ASSERT_EQ(made.size(), 6u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(made[i].routine, c.calls[i].routine) << i;
    // The manager moves on by one step after each creation, so the fifth must see MANAGER + 4 *
    // MANAGER_STEP. This holds only if the set-up loads the pointer again before each call, on
    // both sides of the loop's end.
    EXPECT_EQ(made[i].regs[0], MANAGER + MANAGER_STEP * i) << i;
  }
  EXPECT_EQ(made[0].regs[1], 0x09D63660u);
  // Index 2 is the first call after the loop, so this also shows that the loop stopped once s1
  // reached 5.
  EXPECT_EQ(made[2].regs[1], 0x09D63670u);
  EXPECT_EQ(made[5].routine, eb::area_object_init_base::address);
  // The init call takes the object in a0 in place of the manager, which is why it is left out of
  // the loop above.
  EXPECT_EQ(made[5].regs[0], OBJECT);
  EXPECT_EQ(reg(R_S0), s0);
  EXPECT_EQ(reg(R_S1), s1);
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

}  // namespace
