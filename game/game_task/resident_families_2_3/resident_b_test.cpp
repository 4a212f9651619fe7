/*
 * Runs guest routines of resident B by address against an emulated actor and checks the registers,
 * actor bytes and neighbour calls they leave behind. Neighbour routines are replaced by fakes that
 * append a text line to a shared event list, so a test compares call order and arguments as
 * strings. The fixture class first fills the reaction and set-block tables, because the update
 * jumps through them. Individual tests then overwrite single table slots, variant records or actor
 * fields before stepping a routine. Fields are addressed by raw byte offset, so an offset that
 * moves in the actor must move here too.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

constexpr u32 TAIL = 0x09b1cd18;
// One block per action set, 16 bytes apart; the slot index in the set-block table is the set
// number.
constexpr u32 BLOCKS[8] = {0x09b1cd8c, 0x09b1cd9c, 0x09b1cdac, 0x09b1cdbc,
                           0x09b1cdcc, 0x09b1cddc, 0x09b1cdec, 0x09b1cdfc};

class ResidentBTest : public ResidentTest {
 protected:
  // SetUp fills reaction slots 0 to 18, so 19 is the first code past them and makes an update
  // without any reaction. The fake reads this field when it is called, so a test can change it
  // between updates.
  u32 vitals_code = 19;

  void SetUp() override {
    ResidentTest::SetUp();
    for (u32 c = 0; c < 19; ++c) psp_store_u32(RESIDENT_B_REACTIONS + 4 * c, TAIL);
    for (u32 s = 0; s < 8; ++s) psp_store_u32(RESIDENT_B_SET_BLOCKS + 4 * s, BLOCKS[s]);
  }
  // Writes one 12-byte record: flag at +0, hit points at +2, size at +4 and sound at +8. Record 2,
  // for example, starts 24 bytes into the table.
  void variant(u32 n, u32 flag, u32 hp, f32 size, u32 sound) {
    const u32 r = RESIDENT_B_VARIANTS + 12 * n;
    psp_store_u16(r, flag);
    psp_store_u16(r + 2, hp);
    psp_store_float(r + 4, size);
    psp_store_u32(r + 8, sound);
  }
  void fake_update_neighbours() {
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Pins the update's stack use: a 16-byte frame with the vitals' output byte at +4.
      EXPECT_EQ(reg(R_A1), STACK_TOP - 16 + 4);
      log("vitals");
      reg(R_V0) = vitals_code;
    });
    // Only a1 and a2 are logged here, so "seeded 5 0" reads as set 5, action 0.
    logged(gt::actor_change_action_seeded::address, "seeded", {R_A1, R_A2});
    logged(gt::actor_set_1408_from_kind::address, "1408", {R_A0, R_A1});
    track(gt::actor_gauge3_raise_threshold::address, "raise3");
    track(gt::actor_decision_countdown::address, "countdown");
    track(gt::actor_clear_bytes_975_1555::address, "clear");
  }
  Events update() {
    events.clear();
    step(gt::resident_b_update::address);
    return take();
  }
};

TEST_F(ResidentBTest, DestructorAndSmallMethods) {
  // Logs the word at actor offset 0 during the call, which proves that the destructor has stored
  // its own table address before the base destructor runs.
  fake_fn(gt::actor_base_destructor::address, [this] { log("base " + hex(reg(R_A0)) + " vt " + hex(u32_at(0))); });
  logged(ge::empty_leaf_0886454c::address, "delete", {R_A0});
  // The flag counts as a signed 16-bit value and must be positive for the delete call: 0xFFFF is
  // -1 and 0x20000 has a zero low half, so both destroy without deleting. A null object makes no
  // calls at all and is returned as it came.
  for (auto [object, flag, want] : {std::tuple<u32, u32, Events>{0, 1, {}},
                                    {ACTOR, 1, {"base 8c00000 vt 89bc950", "delete 8c00000"}},
                                    {ACTOR, 0xFFFF, {"base 8c00000 vt 89bc950"}},
                                    {ACTOR, 0x20000, {"base 8c00000 vt 89bc950"}}}) {
    SCOPED_TRACE(flag);
    events.clear();
    reg(R_A0) = object;
    reg(R_A1) = flag;
    run(gt::resident_b_destructor::address);
    EXPECT_EQ(take(), want);
    EXPECT_EQ(reg(R_V0), object);
  }
  // Only 0 is raised to 1; a state already at 2 must not be pulled back.
  for (auto [before, after] : {std::pair{0u, 1u}, std::pair{1u, 1u}, std::pair{2u, 2u}}) {
    put8(1936, before);
    step(gt::resident_b_mark_state_1936::address);
    EXPECT_EQ(u8_at(1936), after);
  }
  put8(1205, 0);
  step(gt::resident_b_request_action_choice::address);
  EXPECT_EQ(u8_at(1205), 1u);
  // The forwarding and empty methods.
  for (u32 empty : {0x09b1d178u, 0x09b1d1b0u, 0x09b1d1b8u, 0x09b1d1c0u, 0x09b1cf08u}) {
    put8(1936, 0);
    put8(1205, 0);
    step(empty);
    EXPECT_EQ(u8_at(1936), 0u);
    EXPECT_EQ(u8_at(1205), 0u);
  }
  // These entries end in the action-choice request, seen here by byte 1205 turning 1.
  for (u32 forward : {0x09b1ce50u, 0x09b1cf18u, 0x09b1cf78u}) {
    put8(1205, 0);
    step(forward);
    EXPECT_EQ(u8_at(1205), 1u) << std::hex << forward;
  }
  logged(gt::actor_change_action_seeded::address, "seeded", {R_A0, R_A1, R_A2});
  reg(R_A1) = 3;
  reg(R_A2) = 4;
  // This entry hands a0 to a2 on unchanged to the seeded action change.
  step(0x09b1cf10);
  EXPECT_EQ(take(), (Events{"seeded 8c00000 3 4"}));
}

TEST_F(ResidentBTest, SetupFromTheVariantRecord) {
  constexpr u32 OPERATION = 0x08C7D100;
  // The setup finds this routine through the actor's method table at +244, so a logged call proves
  // the indirect jump.
  psp_store_u32(VT + 244, OPERATION);
  track(gt::actor_set_flag_1755::address, "1755");
  logged(gt::actor_set_motion_from_kind_table::address, "kind_motion", {R_A1, R_A2, R_A3});
  logged(gt::actor_change_action_seeded::address, "seeded", {R_A0, R_A1, R_A2});
  fake_fn(gt::actor_apply_size_percent::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("size " + fstr(f_at(544)) + " " + fstr(f_at(548)) + " " + fstr(f_at(552)) + " " + fstr(f_at(624)));
  });
  track(OPERATION, "operation");
  struct Case {
    u32 index, flag, hp;
    u32 hp_after, default_hp, level;
  };
  // Hit points are read as signed: 0 and 0xFFFF (-1) both fall back to 4000 and set the default
  // mark at 1940, while 250 and 1 are kept and leave it 0.
  for (const Case c : {Case{7, 3, 0, 4000, 1, 1}, Case{2, 0, 0xFFFF, 4000, 1, 0}, Case{0xFFFF, 4, 250, 250, 0, 0},
                       Case{5, 1, 1, 1, 0, 0}}) {
    SCOPED_TRACE(c.index);
    events.clear();
    put16(1198, c.index);
    // Index 0xFFFF is sign-extended to -1, so its record sits 12 bytes before the table. Record 0
    // is blanked for that case; reading it by mistake would give 4000 hit points instead of 250.
    variant(kit::sext16(c.index) == 0xFFFFFFFF ? 0 : c.index, c.flag, c.hp, 1.5f, 77);
    if (c.index == 0xFFFF) variant(0, 0, 0, 0.0f, 0);  // record -1 lies before the table
    if (c.index == 0xFFFF) {
      const u32 r = RESIDENT_B_VARIANTS - 12;
      psp_store_u16(r, c.flag);
      psp_store_u16(r + 2, c.hp);
      psp_store_float(r + 4, 1.5f);
    }
    // The 9s show that the setup writes all five bytes: 1 at the position given by the record's
    // flag and 0 at the other four.
    for (u32 i = 0; i < 5; ++i) put8(767 + i, 9);
    put32(1040, 3);
    put8(640, 0);
    step(gt::resident_b_setup::address);
    // The order matters: the size is already in all four floats when the percent routine is
    // called, and the method-table call comes last.
    EXPECT_EQ(take(), (Events{"1755", "kind_motion 1 0 0", "seeded 8c00000 0 1", "size 1.5 1.5 1.5 1.5", "operation"}));
    EXPECT_EQ(u8_at(1206), 2u);
    EXPECT_EQ(u8_at(1204), 5u);
    // 3 becomes 2, so bit 0 is cleared and bit 1 survives.
    EXPECT_EQ(u32_at(1040), 2u);
    EXPECT_EQ(u8_at(640), 2u);
    EXPECT_EQ(u16_at(740), c.hp_after);
    EXPECT_EQ(u16_at(1054), c.hp_after);
    EXPECT_EQ(u16_at(1940), c.default_hp);
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(u8_at(767 + i), i == c.flag ? 1u : 0u) << i;
    EXPECT_EQ(u8_at(1153), c.level);
  }
}

TEST_F(ResidentBTest, UpdateReactionsAndDispatch) {
  fake_update_neighbours();
  // Set 8: nothing dispatched; the lockout only with the default hit points.
  pair(8, 0);
  put16(1940, 0);
  put8(1216, 0);
  put8(1206, 0);
  EXPECT_EQ(update(), (Events{"vitals", "countdown", "clear"}));
  EXPECT_EQ(u8_at(1206), 2u);
  EXPECT_EQ(u8_at(1216), 0u);
  put16(1940, 1);
  update();
  EXPECT_EQ(u8_at(1216), 10u);
  struct Case {
    u32 block;
    Events calls;
  };
  const Case cases[] = {
      {0x09b1ccd0, {"vitals", "seeded 5 0", "countdown", "clear"}},
      {0x09b1cce8, {"vitals", "seeded 4 0", "1408 8c00000 0", "countdown", "clear"}},
      {0x09b1cd0c, {"vitals", "raise3", "countdown", "clear"}},
      {0x09b1cd14, {"vitals", "countdown", "clear"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::hex);
    SCOPED_TRACE(c.block);
    pair(8, 0);
    // Only the low byte selects the reaction, so 0x105 must land in slot 5.
    vitals_code = 0x105;  // low byte 5
    psp_store_u32(RESIDENT_B_REACTIONS + 4 * 5, c.block);
    put8(1207, 0);
    EXPECT_EQ(update(), c.calls);
    EXPECT_EQ(u8_at(1207), 0u);
  }
  // A change in the vitals reaction: the new action runs in both dispatches (the wait arms, then
  // counts one frame).
  psp_store_u32(RESIDENT_B_SET_BLOCKS + 4 * 5, BLOCKS[4]);  // set 5: the wait set
  // Imitates what a real change leaves behind: the new set and action, step byte 469 back at 0 and
  // the changed mark at 1207, which is what triggers the second dispatch.
  fake_fn(gt::actor_change_action_seeded::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    pair(reg(R_A1), reg(R_A2));
    put8(469, 0);
    put8(1207, 1);
  });
  vitals_code = 5;
  psp_store_u32(RESIDENT_B_REACTIONS + 4 * 5, 0x09b1ccd0);
  put32(1044, 99);
  update();
  EXPECT_EQ(step_byte(), 1u);
  // The first dispatch arms the timer with 10, replacing the 99, and the second takes it to 9. The
  // next update has no change, so it dispatches once and leaves 8.
  EXPECT_EQ(u32_at(1044), 9u);
  EXPECT_EQ(u8_at(1207), 0u);
  vitals_code = 19;
  update();
  EXPECT_EQ(u32_at(1044), 8u);
}

TEST_F(ResidentBTest, SetHandlers) {
  fake_update_neighbours();
  vitals_code = 19;
  // Blocks by set: 0 and 2 idle, 1 and 3 yield, 4, 6 and 7 wait, 5 the burst.
  for (u32 set = 0; set < 8; ++set) {
    for (u32 action = 0; action < 3; ++action) {
      SCOPED_TRACE(testing::Message() << set << " " << action);
      // Set 5 calls sound and spawn routines that are not faked in this test; Burst covers it.
      if (set == 5) continue;
      pair(set, action);
      // 0xEE is a marker no set or action here uses, so an untouched byte can be told from a
      // stored 0.
      put8(1120, 0xEE);
      put8(1121, 0xEE);
      put8(1205, 0);
      set_step(0);
      put32(1044, 0);
      update();
      const bool idle = set == 0 || set == 2;
      const bool yield = set == 1 || set == 3;
      EXPECT_EQ(u8_at(1120), idle ? set : 0xEEu);
      EXPECT_EQ(u8_at(1121), idle ? action : 0xEEu);
      // Yield sets ask for a new action at once in action 0, and wait sets do so in action 1.
      // Action 2 does neither.
      EXPECT_EQ(u8_at(1205), (yield && action == 0) || (!idle && !yield && action == 1) ? 1u : 0u);
      EXPECT_EQ(u32_at(1044), !idle && !yield && action == 0 ? 10u : 0u);
    }
  }
}

TEST_F(ResidentBTest, WaitTenFrames) {
  put8(1205, 0);
  set_step(0);
  put32(1044, 0);
  step(gt::resident_b_wait_10::address);
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u32_at(1044), 10u);
  EXPECT_EQ(u8_at(1205), 0u);
  // The arming call does not count: nine more calls bring 10 down to 1, and the tenth reaches 0
  // and makes the request.
  for (u32 i = 1; i < 10; ++i) {
    step(gt::resident_b_wait_10::address);
    EXPECT_EQ(u8_at(1205), 0u) << i;
  }
  step(gt::resident_b_wait_10::address);
  EXPECT_EQ(u8_at(1205), 1u);
  put8(1205, 0);
  // One call further the timer is -1 and the request is made again, so the test is for zero or
  // below, not for equality.
  step(gt::resident_b_wait_10::address);
  EXPECT_EQ(u8_at(1205), 1u);
  EXPECT_EQ(u32_at(1044), 0xFFFFFFFFu);
  put8(1205, 0);
  set_step(2);
  step(gt::resident_b_wait_10::address);
  EXPECT_EQ(u8_at(1205), 0u);
}

TEST_F(ResidentBTest, Burst) {
  constexpr u32 TOM = 0x08D80000;
  psp_store_u32(0x09C18FD0, TOM);
  logged(ge::model_draw_flags::address, "flags", {R_A0}, 0x20);
  logged(gt::actor_request_sound::address, "sound", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
  logged(gs::spawn_class02_on_entity::address, "class02", {R_A0, R_A1, R_A2, R_A3, R_T0}, 0, {12});
  logged(gs::spawn_class0d_at_entity_matched::address, "class0d", {R_A0, R_A1, R_A2}, 0, {12});
  logged(gs::spawn_class0e_at_position::address, "class0e", {R_A0, R_A1}, 0, {12});
  logged(gt::spawn_task_object_11::address, "task11", {R_A0, R_A1, R_A2, R_A3, R_T0});
  put8(488, 6);
  // The byte 0xFE is fetched by the index in actor byte 488 and must arrive sign-extended, as
  // fffffffe in the sound call.
  psp_store_u8(0x089AA1C8 + 6, 0xFE);
  putf(544, 2.0f);
  put16(666, 0x33);
  struct Case {
    u32 variant_index, current_area;
    bool extra;
  };
  // The extra class0e spawn needs both variant 4 and the actor's area 0x33 equal to the current
  // area; each later case breaks one of the two.
  for (const Case c : {Case{4, 0x33, true}, Case{4, 0x34, false}, Case{3, 0x33, false}}) {
    SCOPED_TRACE(c.variant_index);
    events.clear();
    put16(1198, c.variant_index);
    variant(c.variant_index, 0, 100, 1.0f, 0x1234);
    psp_store_u16(STATE + 438030, c.current_area);
    set_step(0);
    put16(862, 0);
    put16(698, 0);
    step(gt::resident_b_burst::address);
    // The 20 is the value returned by the faked draw-flags call, passed on in a3; 1234 comes from
    // the variant record.
    Events want{"flags 8c00000", "sound 8c00000 1234 fffffffe 20 0 8c00200 1"};
    for (u32 g = 0; g < 2; ++g) {
      want.push_back("class02 8c00000 0 9 0 8c00200 f12=2");
      want.push_back("class02 8c00000 0 9 1 8c00200 f12=2");
      want.push_back("class0d 8c00000 8c00200 22 f12=10");
    }
    if (c.extra) want.push_back("class0e 8c00200 0 f12=3");
    want.push_back("task11 8d80000 8c00200 10 33 0");
    EXPECT_EQ(take(), want);
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u32_at(1044), 60u);
    EXPECT_EQ(u16_at(862), 10u);
    EXPECT_EQ(u16_at(698), 10u);
  }
  // Byte 468 goes up by one per call in step 1 and wraps from 255 to 0. The call also clears bit
  // 0x8000 of the word at 1592, and the timer still reads 60 after two calls.
  put8(468, 255);
  put32(1592, 0x18000);
  step(gt::resident_b_burst::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(u8_at(468), 0u);
  EXPECT_EQ(u32_at(1592), 0x10000u);
  step(gt::resident_b_burst::address);
  EXPECT_EQ(u8_at(468), 1u);
  EXPECT_EQ(u32_at(1044), 60u);
  // Step 2 still refreshes 862 to 10 but no longer advances byte 468.
  set_step(2);
  put16(862, 0);
  step(gt::resident_b_burst::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(u16_at(862), 10u);
  EXPECT_EQ(u8_at(468), 1u);
}

}  // namespace
