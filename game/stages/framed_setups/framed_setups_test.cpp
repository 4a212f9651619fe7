// The framed set-ups: each creator in order with its arguments, its stack words and the zero
// vectors made in the frame; the frame's size and ra's slot; AreaObject's init last; a set-up
// two stages share registered by both; a loop entered at its head runs on from there.
#include <string>
#include <utility>

#include "game/stages/framed_setups/framed_setup_test_fixture.h"
#include "game_records/eboot/area_object.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/stage001.h"
#include "kit_gen/stage004.h"
#include "kit_gen/stage009.h"
#include "kit_gen/stage029.h"
#include "kit_gen/stage034.h"
#include "kit_gen/stage036.h"
#include "kit_gen/stage039.h"
#include "kit_gen/stage041.h"
#include "kit_gen/stage048.h"
#include "kit_gen/stage050.h"
#include "kit_gen/stage056.h"
#include "kit_gen/stage058.h"
#include "kit_gen/stage075.h"
#include "kit_gen/stage157.h"
#include "kit_gen/stage085.h"
#include "kit_gen/stage091.h"
#include "kit_gen/stage097.h"
#include "kit_gen/stage099.h"
#include "kit_gen/stage105.h"
#include "kit_gen/stage106.h"
#include "kit_gen/stage108.h"
#include "kit_gen/stage109.h"
#include "kit_gen/stage110.h"
#include "kit_gen/stage113.h"
#include "kit_gen/stage114.h"
#include "kit_gen/stage116.h"
#include "kit_gen/stage130.h"
#include "kit_gen/stage138.h"
#include "kit_gen/stage144.h"
#include "kit_gen/stage148.h"
#include "kit_gen/stage150.h"
#include "kit_gen/stage165.h"
#include "kit_gen/stage166.h"
#include "kit_gen/stage194.h"
#include "kit_gen/stage201.h"
#include "kit_gen/stage209.h"
#include "kit_gen/stage214.h"
#include "kit_gen/stage219.h"
#include "kit_gen/stage235.h"
#include "kit_gen/stage236.h"
#include "kit_gen/stage241.h"
#include "kit_gen/stage248.h"
#include "kit_gen/stage250.h"
#include "kit_gen/stage251.h"
#include "kit_gen/stage252.h"
#include "kit_gen/stage253.h"
#include "kit_gen/stage258.h"
#include "kit_gen/stage259.h"
#include "kit_gen/stage260.h"
#include "kit_gen/stage261.h"
#include "kit_gen/stage262.h"
#include "kit_gen/stage263.h"
#include "kit_gen/stage264.h"
#include "kit_gen/stage265.h"

namespace {

namespace eb = game::eboot;

// Checks the set-ups by running each on faked creators and comparing the recorded calls with
// tables of expected ones. A table entry gives the stage's registration, the frame size, ra's
// slot, the register that holds the object and the calls in order; run_setup loads the stage and
// enters it, and expect_calls compares the record by position. Further tests enter one set-up in
// the middle of its loop, compare the entries of two stages that share a body, and follow a value
// fetched anew on each pass. The constants here are the creators' addresses under the record class
// numbers that creator() uses, so both spellings name the same routine.
constexpr u32 C0 = eb::area_create_transform_model::address, C1 = eb::area_create_linked_color_model::address,
              C7 = eb::area_create_color_cycle_model::address, C12 = eb::area_record_alloc::address,
              C13 = eb::area_create_fade_zone_model::address, C19 = eb::area_create_animated_part::address,
              C21 = eb::area_create_scatter_particle::address, C27 = eb::area_create_camera_scatter_part::address,
              C32 = eb::area_create_cycling_model::address, C33 = eb::area_create_scattered_part::address;

// Builds the list in the order the set-up runs: 3 class-19 calls, 12 pairs of class-21 calls and 5
// class-33 calls, 32 in all, so expect_calls wants 33 records with the init.
std::vector<SetupCall> stage259_calls() {
  std::vector<SetupCall> calls = {{C19, {0, 0x09D63EF0, 512, 0, 0, 17, 0}},
                                  {C19, {0, 0x09D63F00, 512, 0, 0, 19, 0}},
                                  {C19, {16, 0x09D63F10, 0, 0, 0, 7, 1}}};
  // The two tables alternate within a pass. Twelve calls of one followed by twelve of the other
  // would fail, because expect_calls matches by index.
  for (int i = 0; i < 12; ++i) {
    calls.push_back({C21, {0x09D63910}});
    calls.push_back({C21, {0x09D63940}});
  }
  // The vector addresses advance by 16 bytes, from 0x09D63970 for i = 0 to 0x09D639B0 for i = 4.
  // The last argument, 32, is an offset from sp rather than a value: frame_vector 3 marks
  // arguments[3], which travels in t0, so t0 must hold sp + 32 and the four words there must be
  // zero.
  for (u32 i = 0; i < 5; ++i) calls.push_back({C33, {2, 8, 0x09D63970 + 16 * i, 32}, {}, 3});
  return calls;
}


// The set-ups whose every call resumes at its own entry, and the stages that register another
// stage's set-up (stage009 stage029's, stage194 stage041's, stage056 stage150's).
std::vector<SetupCase> resumable_cases() {
  // After the registration come the frame size, ra's slot and the object's register: a 16-byte
  // frame keeps ra at 12, the 32- and 64-byte ones at 28. Arguments start at a1, since a0 is the
  // manager and is checked apart. A set-up with a loop must not be added here, because the test
  // over this table wants return addresses that rise from call to call.
  std::vector<SetupCase> cases = {
      {"stage041", game::stage041::kit_register_module, 16, 12, R_S0,
       {{creator(0), {0x09D63480}},
        {creator(18), {0x09D634D0}},
        {creator(18), {0x09D634D0}},
        {creator(26), {0x09D634F0}},
        {creator(26), {0x09D634F0}},
        {creator(35), {0x09D63540}},
        {creator(35), {0x09D63540}},
        {creator(35), {0x09D63540}}}},
      {"stage048", game::stage048::kit_register_module, 16, 12, R_S0,
       {{creator(1), {0, 0x09D63930}},
        {creator(14), {0x09D63990}},
        {creator(19), {0, 0x09D63EF0, 0, 0, 0, 5, 1}},
        {creator(19), {0, 0x09D63F00, 0, 2048, 0, 6, 1}},
        {creator(19), {16, 0x09D63F10, 0, 0, 0, 7, 1}}}},
      {"stage075", game::stage075::kit_register_module, 16, 12, R_S0,
       {{creator(13), {0x09D635E8}},
        {creator(19), {17, 0x09D63AF0, 0, 0, 0, 0, 1}},
        {creator(19), {1, 0x09D63B00, 0, 128, 0, 1, 1}}}},
      {"stage157", game::stage157::kit_register_module, 16, 12, R_S0,
       {{creator(13), {0x09D634B0}},
        {creator(19), {0, 0x09D639F0, 512, 0, 0, 0, 1}},
        {creator(19), {16, 0x09D63A00, 0, 0, 0, 1, 1}}}},
      {"stage085", game::stage085::kit_register_module, 16, 12, R_S0,
       {{creator(19), {389, 0x09D63600, 0, 128, 0, 5, 1}},
        {creator(19), {389, 0x09D63610, 0, 128, 0, 6, 1}},
        {creator(19), {389, 0x09D63620, 0, 128, 0, 7, 1}},
        {creator(24), {0x09D63630}},
        {creator(24), {0x09D63660}},
        {creator(24), {0x09D63690}},
        {creator(24), {0x09D636C0}},
        {creator(24), {0x09D636F0}},
        {creator(24), {0x09D63720}},
        {creator(24), {0x09D63750}},
        {creator(24), {0x09D63780}},
        {creator(24), {0x09D637B0}},
        {creator(24), {0x09D637E0}},
        {creator(24), {0x09D63810}},
        {creator(24), {0x09D63840}},
        {creator(24), {0x09D63870}},
        {creator(24), {0x09D638A0}}}},
      {"stage091", game::stage091::kit_register_module, 16, 12, R_S0,
       {{creator(1), {0, 0x09D63500}},
        {creator(4), {2, 0x09D63520, 16, 1, 0, 0}},
        {creator(19), {0, 0x09D63A70, 0, 0, 0, 17, 1}},
        {creator(19), {0, 0x09D63A80, 0, 0, 0, 18, 1}},
        {creator(19), {0, 0x09D63A90, 0, 0, 0, 19, 1}}}},
      {"stage097", game::stage097::kit_register_module, 32, 28, R_S0,
       {{creator(7), {1, 69, 0x09D63690, 6, 11, 512, 0}, {0, 0x09D636F0, 0}, -1},
        {creator(7), {1, 66, 0x09D636A0, 6, 6, 0, 0}, {36000, 0, 0}, -1},
        {creator(7), {1, 66, 0x09D636B0, 6, 7, 0, 0}, {18000, 0, 0}, -1},
        {creator(7), {1, 66, 0x09D636C0, 6, 8, 0, 0}, {12000, 0, 0}, -1},
        {creator(7), {1, 66, 0x09D636D0, 6, 9, 0, 0}, {9000, 0, 0}, -1},
        {creator(13), {0x09D636F8}}}},
      {"stage106", game::stage106::kit_register_module, 32, 28, R_S0,
       {{creator(7), {1, 65, 0x09D63690, 6, 10, 0, 0}, {0, 0x09D63700, 0}, -1},
        {creator(7), {1, 64, 0x09D636A0, 6, 11, 1024, 0}, {0, 0, 0}, -1},
        {creator(7), {1, 66, 0x09D636B0, 6, 6, 0, 0}, {36000, 0, 0}, -1},
        {creator(7), {1, 66, 0x09D636C0, 6, 7, 0, 0}, {18000, 0, 0}, -1},
        {creator(7), {1, 66, 0x09D636D0, 6, 8, 0, 0}, {12000, 0, 0}, -1},
        {creator(7), {1, 66, 0x09D636E0, 6, 9, 0, 0}, {9000, 0, 0}, -1},
        {creator(13), {0x09D63708}}}},
      {"stage113", game::stage113::kit_register_module, 64, 28, R_S0,
       {{creator(1), {0, 0x09D63870}},
        {creator(12), {3, 6, 72, 11, 32, 180, 128}, {0, 0x09D63890, 0}, 4},
        {creator(19), {0, 0x09D63DF0, 0, 0, 0, 4, 1}},
        {creator(19), {0, 0x09D63DF0, 0, 0, 0, 11, 1}},
        {creator(19), {0, 0x09D63DF0, 0, 0, 0, 12, 1}},
        {creator(19), {0, 0x09D63E00, 512, 0, 0, 5, 1}},
        {creator(19), {8, 0x09D63E10, 0, 0, 0, 6, 1}},
        {creator(19), {0, 0x09D63E20, 0, 256, 0, 7, 1}}}},
      {"stage116", game::stage116::kit_register_module, 16, 12, R_S0,
       {{creator(17), {0, 0x09D63758}},
        {creator(19), {0, 0x09D63780, 896, 896, 0, 3, 1}}}},
      {"stage138", game::stage138::kit_register_module, 16, 12, R_S0,
       {{creator(19), {1, 0x09D63900, 2048, 0, 0, 0, 1}},
        {creator(19), {1, 0x09D63910, 1200, 0, 0, 1, 1}},
        {creator(19), {1, 0x09D63920, 600, 0, 0, 2, 1}}}},
      {"stage148", game::stage148::kit_register_module, 16, 12, R_S0,
       {{creator(1), {0, 0x09D63458}},
        {creator(9), {0x09D63480}}}},
      {"stage165", game::stage165::kit_register_module, 16, 12, R_S0,
       {{creator(19), {1, 0x09D63A70, 512, 0, 0, 4, 1}}}},
      {"stage166", game::stage166::kit_register_module, 16, 12, R_S0,
       {{creator(19), {0, 0x09D63B70, 0, 0, 0, 5, 1}},
        {creator(28), {0x09D63660}}}},
      {"stage209", game::stage209::kit_register_module, 16, 12, R_S0,
       {{creator(1), {3, 0x09D63460}},
        {creator(19), {4, 0x09D63A00, 0, 64, 0, 6, 0}},
        {creator(45), {0x09D634C0}}}},
      {"stage214", game::stage214::kit_register_module, 16, 12, R_S0,
       {{creator(1), {3, 0x09D63588}},
        {creator(3), {0x09D635E0}},
        {creator(19), {512, 0x09D635F0, 60, 720, 128, 1, 1}},
        {creator(19), {0, 0x09D63600, 0, 0, 0, 2, 1}},
        {creator(19), {0, 0x09D63610, 0, 256, 0, 3, 1}},
        {creator(19), {0, 0x09D63620, 256, 0, 0, 4, 1}}}},
      {"stage219", game::stage219::kit_register_module, 16, 12, R_S0,
       {{creator(1), {0, 0x09D63448}},
        {creator(9), {0x09D63470}},
        {creator(14), {0x09D634F0}}}},
      {"stage235", game::stage235::kit_register_module, 16, 12, R_S0,
       {{creator(13), {0x09D63450}},
        {creator(19), {0, 0x09D63970, 256, 0, 0, 3, 0}}}},
      {"stage236", game::stage236::kit_register_module, 16, 12, R_S0,
       {{creator(13), {0x09D63550}},
        {creator(19), {0, 0x09D63AF0, 256, 0, 0, 3, 0}}}},
  };
  // Finds the host by the text of its name and returns a copy, so nothing refers into the vector
  // when push_back makes it grow. The host has to be in the table before this is called.
  const auto same_as = [&cases](const char* stage, void (*registration)(), const char* host) {
    for (const SetupCase& c : cases) {
      if (std::string(c.stage) == host) {
        SetupCase served = c;
        // The frame, registers and calls stay the host's, but the registration is the serving
        // stage's own, so the run shows that loading that stage brings in a body that makes the
        // host's calls.
        served.stage = stage;
        served.registration = registration;
        return served;
      }
    }
    // ADD_FAILURE does not stop the test: for an unknown host the empty case, with a null
    // registration and no calls, is still returned and appended.
    ADD_FAILURE() << host;
    return SetupCase{};
  };
  cases.push_back(same_as("stage194", game::stage194::kit_register_module, "stage041"));
  // The table has no entry for stage029, so same_as would find no host and the calls are written
  // out.
  cases.push_back({"stage009", game::stage009::kit_register_module, 16, 12, R_S0,
                   {{creator(13), {0x09D63420}},
                    {creator(19), {0, 0x09D63970, 512, 0, 0, 0, 1}},
                    {creator(19), {16, 0x09D63980, 0, 0, 0, 1, 1}},
                    {creator(19), {0, 0x09D63990, 0, 128, 0, 2, 1}}}});
  // Written out for the same reason: stage150 has no entry to copy.
  cases.push_back({"stage056", game::stage056::kit_register_module, 16, 12, R_S0,
                   {{creator(1), {2, 0x09D63428}}, {creator(3), {0x09D63490}}}});
  return cases;
}

// The order of this table matters: later tests take stage109 as cases()[5] and stage259 as
// cases()[7]. A new case belongs at the end, or those indices must move with it.
std::vector<SetupCase> cases() {
  // One array serves both stage050 and stage144, so the two stages are held to identical calls.
  const SetupCall stage050_calls[] = {{C0, {0x09D63580}}, {C0, {0x09D635D0}},
                                      {C19, {0, 0x09D63B70, 512, 0, 0, 3, 1}},
                                      {C19, {16, 0x09D63B80, 0, 0, 0, 4, 1}}, {C27, {0x09D63640}}};
  // In stage004's first call seven arguments fill a1 to t3 and three more words follow at sp+0,
  // sp+4 and sp+8. The trailing 4 marks arguments[4], the 32, as an offset from sp, so t1 must be
  // sp + 32. Calls that leave frame_vector out get -1, and their arguments are compared as plain
  // values. stage259 names s1 as the object's register because its s0 counts the loops.
  return {
      {"stage004", game::stage004::kit_register_module, 64, 28, R_S0,
       {{C12, {3, 6, 72, 11, 32, 180, 128}, {0, 0x09D63740, 0}, 4},
        {C13, {0x09D63770}},
        {C19, {0, 0x09D63CF0, 0, 0, 0, 4, 1}},
        {C19, {0, 0x09D63D00, 512, 0, 0, 5, 1}},
        {C19, {8, 0x09D63D10, 0, 0, 0, 6, 1}},
        {C19, {0, 0x09D63D20, 0, 256, 0, 7, 1}}}},
      {"stage034", game::stage034::kit_register_module, 16, 12, R_S0,
       {{C19, {0, 0x09D63630, 0, 256, 0, 7, 1}}, {C32, {0x09D63640}}}},
      {"stage039", game::stage039::kit_register_module, 16, 12, R_S0, {{C1, {0, 0x09D63660}}}},
      {"stage050", game::stage050::kit_register_module, 16, 12, R_S0, {std::begin(stage050_calls), std::end(stage050_calls)}},
      {"stage144", game::stage144::kit_register_module, 16, 12, R_S0, {std::begin(stage050_calls), std::end(stage050_calls)}},
      {"stage109", game::stage109::kit_register_module, 32, 28, R_S0,
       {{C7, {1, 65, 0x09D63A70, 6, 8, 0, 0}, {0, 0x09D63530, 0}},
        {C7, {1, 64, 0x09D63A80, 6, 9, 1024, 0}, {0, 0, 0}},
        {C7, {1, 68, 0x09D63A90, 6, 6, 128, 0}, {0, 0, 0}},
        {C13, {0x09D63538}}}},
      {"stage110", game::stage110::kit_register_module, 64, 28, R_S0,
       {{C1, {0, 0x09D63790}},
        {C19, {0, 0x09D63CF0, 0, 0, 0, 1, 1}},
        {C19, {0, 0x09D63D00, 512, 0, 0, 2, 1}},
        {C19, {0, 0x09D63D10, 0, 256, 0, 3, 1}},
        {C12, {3, 6, 72, 11, 32, 180, 128}, {0, 0x09D637B0, 0}, 4}}},
      {"stage259", game::stage259::kit_register_module, 64, 28, R_S1, stage259_calls()},
  };
}

TEST_F(FramedSetupTest, CreatorsRunInOrderWithTheirArgumentsStackWordsAndVectors) {
  for (const SetupCase& c : cases()) {
    SCOPED_TRACE(c.stage);
    // The set-ups share the entry address 0x09D63118, so run_setup has to load the stage first;
    // the lookup then finds that stage's body.
    run_setup(c);
    expect_calls(c);
  }
}

TEST_F(FramedSetupTest, ResumableSetUpsCallTheirCreatorsInOrder) {
  for (const SetupCase& c : resumable_cases()) {
    SCOPED_TRACE(c.stage);
    run_setup(c);
    expect_calls(c);
    // This check suits straight-line set-ups only. In stage259 the second pass of the pair loop
    // returns to 0x09d631cc after the first pass has returned to 0x09d631e0, so the address falls.
    expect_resumes_in_order();
  }
}

TEST_F(FramedSetupTest, StackWordsAreWrittenBeforeEveryCallThatTakesThem) {
  // stage109's second and third class-7 calls take zero stack words: the first call's word
  // 0x09d63530 must not be left at sp+4 for them.
  const SetupCase c = cases()[5];
  // Guards the index above: if the table is reordered the test stops here instead of checking
  // another stage's words.
  ASSERT_STREQ(c.stage, "stage109");
  run_setup(c);
  // Four creators and the init. Being an ASSERT, it also keeps the indexing below within the
  // vector.
  ASSERT_EQ(made.size(), 5u);
  // Shows that the first call did put its word at sp+4. The frame stays open across the calls, so
  // the zeros expected next must have been written over it.
  EXPECT_EQ(made[0].stack[1], 0x09D63530u);
  EXPECT_EQ(made[1].stack[1], 0u);
  EXPECT_EQ(made[2].stack[1], 0u);
}

TEST_F(FramedSetupTest, SharedSetUpIsTheHostsBody) {
  load_stage(game::stage050::kit_register_module);
  // The tail, 0x09D631C4, is where the init call returns to, the last resume entry of the set-up.
  // Comparing it as well as the start shows that the resume entries are shared too.
  const guest_fn host = psp_lookup(0x09D63118), tail = psp_lookup(0x09D631C4);
  load_stage(game::stage144::kit_register_module);
  EXPECT_EQ(psp_lookup(0x09D63118), host);
  EXPECT_EQ(psp_lookup(0x09D631C4), tail);
  // Without this third load the two equalities would also hold if load_stage left the earlier
  // entries in place. stage109 has its own body at the same address, so the lookup must change.
  load_stage(game::stage109::kit_register_module);
  EXPECT_NE(psp_lookup(0x09D63118), host);
}

TEST_F(FramedSetupTest, Stage259ResumedAtItsVectorLoopHeadRunsTheRestOfTheLoop) {
  // Entered at the class-33 loop head with s0 = 3 on the method's frame: records 3 and 4, then
  // the init on the object kept in s1; f20 (0.0 in the loop) and the frame's slots restored.
  const SetupCase c = cases()[7];
  ASSERT_STREQ(c.stage, "stage259");
  load_stage(c.registration);
  // Class 33 is the one creator that can be reached from this loop head; fake_creators adds the
  // init's fake itself. The 28 is ra's slot in the 64-byte frame.
  fake_creators({C33}, R_S1, 28);
  psp_store_u32(AREA_MANAGER_PTR, MANAGER);
  // The caller's values are kept here so that the end of the test can tell whether the set-up's
  // return put them back.
  const u32 s0 = reg(R_S0), s1 = reg(R_S1);
  const f32 f20 = guest_regs.f[20];
  reg(R_RA) = 0;  // returns natively to this test
  // Entering at the loop head skips the set-up's own frame opening, so the test builds the frame
  // by hand. ra is cleared before this because the save below must store the 0.
  kit::frame_open(64);
  // The return restores ra, s1, s0 and f20 from sp+28, sp+24, sp+20 and sp+12. These saves must
  // come before the registers get their loop values, or the set-up would restore OBJECT and 3 in
  // place of the caller's values.
  kit::save(R_RA, 28);
  kit::save(R_S1, 24);
  kit::save(R_S0, 20);
  psp_store_float(reg(R_SP) + 12, f20);
  reg(R_S1) = OBJECT;
  reg(R_S0) = 3;
  guest_regs.f[20] = 0.0f;
  // The loop head writes sp+52, sp+56 and sp+60 but not sp+48, which is stored before the loop and
  // again at the end of a pass that goes on. An entry at the head must therefore find the first
  // word already there.
  psp_store_float(reg(R_SP) + 48, 0.0f);
  psp_lookup(0x09D631FC)();
  // s0 = 3 and s0 = 4 make one record each, and at 5 the loop ends: two creators and the init.
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0].regs[3], 0x09D639A0u);  // 0x09d63970 + 16 x 3
  EXPECT_EQ(made[1].regs[3], 0x09D639B0u);
  // The second record's vector depends on the sp+48 store at the end of the pass before it.
  // Exactly four words also means that a single argument pointed into the frame.
  EXPECT_EQ(made[1].frame_words, std::vector<u32>(4, 0u));
  EXPECT_EQ(made[2].regs[0], OBJECT);
  EXPECT_EQ(reg(R_S0), s0);
  EXPECT_EQ(reg(R_S1), s1);
  EXPECT_EQ(guest_regs.f[20], f20);
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

TEST_F(FramedSetupTest, Stage130TagsItsTenVectorRecordsWithTheCurrentAreasDescriptor) {
  // The loop asks the manager's current area object for its descriptor on every pass (not this)
  // and hands its halfword +38 on sign-extended.
  static constexpr u32 AREA = 0x09E40000, VTABLE = 0x09E40800, GETTER = 0x09E41000, DESCRIPTOR = 0x09E42000;
  // Each faked creator moves the manager word on by 0x100, so the area pointer must be present at
  // every manager the loop reads. Five creators run first, so the ten passes read it at MANAGER +
  // 0x500 to MANAGER + 0xE00, within the 16 filled here.
  for (u32 i = 0; i < 16; ++i) psp_store_u32(MANAGER + MANAGER_STEP * i, AREA);
  psp_store_u32(AREA, VTABLE);
  psp_store_u32(VTABLE + AREA_OBJECT_VT_DESCRIPTOR, GETTER);
  // The top bit is set so that the extension shows: sign-extended it is 0xFFFFFFFE, as the calls
  // below expect, while a zero-extended load would give 0x0000FFFE.
  psp_store_u16(DESCRIPTOR + 38, 0xFFFE);
  int asked = 0;
  // The getter counts its calls apart and adds nothing to the creators' record, so the positions
  // that expect_calls compares are not shifted.
  fake_fn(GETTER, [&asked] {
    ++asked;
    EXPECT_EQ(guest_regs.r[R_A0], AREA);
    guest_regs.r[R_V0] = DESCRIPTOR;
  });
  // The object is expected in s1, as s0 is the loop index. These five calls come before the loop.
  SetupCase setup{"stage130", game::stage130::kit_register_module, 64, 28, R_S1,
              {{creator(0), {0x09D63660}},
               {creator(0), {0x09D636B0}},
               {creator(19), {0, 0x09D63CF0, 512, 0, 0, 0, 1}},
               {creator(19), {16, 0x09D63D00, 0, 0, 0, 1, 1}},
               {creator(27), {0x09D63720}}}};
  // The vector's address grows by 16 per pass, from 0x09D63730 to 0x09D637C0 for i = 9. The 32 is
  // again an offset from sp, marked by frame_vector 3.
  for (u32 i = 0; i < 10; ++i) setup.calls.push_back({creator(33), {2, 0xFFFFFFFE, 0x09D63730 + 16 * i, 32}, {}, 3});
  run_setup(setup);
  expect_calls(setup);
  // One fetch per pass; a descriptor fetched once and kept for the whole loop would pass the
  // argument checks but give 1 here.
  EXPECT_EQ(asked, 10);
}

}  // namespace
