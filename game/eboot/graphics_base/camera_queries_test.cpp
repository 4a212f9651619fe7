// The camera's construction, requests, queries, sphere tests and default viewport.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/eboot/graphics_base/camera_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CAM = 0x09998D30;  // where the WorkArea keeps it
// Guest addresses chosen for the records the camera reaches. SetUp stores STATE, FIELD and MENU in
// the global pointers, while MONSTER has no pointer of its own: it is passed as an argument or
// stored in one of FIELD's slots.
constexpr u32 STATE = 0x08B00000;
constexpr u32 FIELD = 0x08C00000;
constexpr u32 MONSTER = 0x08C10000;
constexpr u32 MENU = 0x08C20000;

// Base fixture: it runs the guest routines against records laid out in guest memory, so a test
// sets fields by offset, calls an address and reads back the fields and v0.
class CameraTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAY_STATE_PTR, FIELD);
    psp_store_u32(0x089CBBEC, MENU);
  }
  // Calls a guest routine with CAM in a0 and returns v0. Arguments left out are written as zero,
  // so nothing from an earlier call stays in a1 to a3.
  u32 run(u32 address, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    reg(R_A0) = CAM;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(address);
    return reg(R_V0);
  }
  u32 u8at(u32 offset) const { return psp_load_u8(CAM + offset); }
};

TEST_F(CameraTest, ConstructionPublishesTheRecordAndBuildsTheViews) {
  std::vector<u32> args;
  // The fake records the arguments instead of building the array, which is why one view is
  // constructed by hand further down. The recorded values are the array's start, two guest
  // function addresses, the element size and the count: six views of 416 bytes from offset 176 end
  // at 2672.
  fake_fn(eb::array_construct::address, [&] { args = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}; });
  // A nonzero value beforehand, so that the zero checked below must have been written by the
  // constructor.
  psp_store_u32(CAM + CAMERA_ROLL, 0x12345678);
  reg(R_A0) = CAM;
  call(eb::camera_construct::address);
  EXPECT_EQ(reg(R_V0), CAM);
  EXPECT_EQ(psp_load_u32(CAMERA_PTR), CAM);
  EXPECT_EQ(args, (std::vector<u32>{CAM + 176, 0x088129F8, 0x088129B8, 416, 6}));
  EXPECT_EQ(u8at(CAMERA_REQUEST_DONE), 1u);
  // The origin is the centre 2048 less half of the PSP's 480 by 272 screen: 2048 - 240 = 1808 and
  // 2048 - 136 = 1912.
  EXPECT_EQ(psp_load_float(CAM + CAMERA_SCREEN_ORIGIN_X), 1808.0f);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_SCREEN_ORIGIN_Y), 1912.0f);
  // Compared as raw bits, so the float must match exactly.
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_FOV), 0x3F5F49F5u);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_FOV_BUILT), -999.0f);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_ROLL), 0u);

  // The second element of the view array: 176 + 416 = 592 bytes into the camera.
  constexpr u32 VIEW = CAM + 176 + 416;
  psp_store_u32(VIEW + 144, 0xFFFFFFFF);
  reg(R_A0) = VIEW;
  call(eb::camera_view_construct::address);
  EXPECT_EQ(reg(R_V0), VIEW);
  // In little-endian memory 0xFF00FF00 means that the bytes at 144 and 146 were cleared and those
  // at 145 and 147 were left alone.
  EXPECT_EQ(psp_load_u32(VIEW + 144), 0xFF00FF00u);

  fake_fn(eb::operator_delete::address, [] {});
  struct Case {
    u32 view, flags, result, frees;
  };
  // The view is freed when the low half of the flags, read as a signed 16-bit number, is above
  // zero. 0x7FFF frees; 0x18000 has the low half 0x8000, which is negative, and does not;
  // 0xFFFFFFFF counts as -1. A null view returns 0 and frees nothing.
  for (const Case& c : {Case{0, 1, 0, 0}, Case{VIEW, 0xFFFFFFFF, VIEW, 0}, Case{VIEW, 0, VIEW, 0},
                        Case{VIEW, 1, VIEW, 1}, Case{VIEW, 0x18000, VIEW, 0}, Case{VIEW, 0x7FFF, VIEW, 1}}) {
    // The call count grows over the whole test, so each case compares the difference.
    const u32 before = calls(eb::operator_delete::address);
    reg(R_A0) = c.view;
    reg(R_A1) = c.flags;
    call(eb::camera_view_destroy::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(calls(eb::operator_delete::address) - before, c.frees) << std::hex << c.flags;
  }
}

TEST_F(CameraTest, RequestsAndTheirGuards) {
  // Mode and option are stored as bytes: 0x107 becomes 7 and 0x101 becomes 1. The object keeps its
  // full word.
  run(eb::camera_request::address, 0x107, 0x08D00000, 0x101);
  EXPECT_EQ(u8at(CAMERA_REQUEST_DONE), 0u);
  EXPECT_EQ(u8at(CAMERA_REQUEST_MODE), 7u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_REQUEST_OBJECT), 0x08D00000u);
  EXPECT_EQ(u8at(CAMERA_REQUEST_OPTION), 1u);
  // Pending: the guarded request changes only the finished flag.
  psp_store_u8(CAM + CAMERA_REQUEST_DONE, 1);
  run(eb::camera_request_if_idle::address, 9, 0x08D10000);
  EXPECT_EQ(u8at(CAMERA_REQUEST_DONE), 0u);
  EXPECT_EQ(u8at(CAMERA_REQUEST_MODE), 7u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_REQUEST_OBJECT), 0x08D00000u);
  // Mode 0 means that no request is waiting, so the same guarded call now goes through and
  // replaces both mode and object.
  psp_store_u8(CAM + CAMERA_REQUEST_MODE, 0);
  run(eb::camera_request_if_idle::address, 9, 0x08D10000);
  EXPECT_EQ(u8at(CAMERA_REQUEST_MODE), 9u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_REQUEST_OBJECT), 0x08D10000u);
  // The option reads 1 although a3 was zero in this call, so it is not taken from a3.
  EXPECT_EQ(u8at(CAMERA_REQUEST_OPTION), 1u);

  run(eb::camera_request_mode10::address, 0x08D20000);
  EXPECT_EQ(u8at(CAMERA_REQUEST_MODE), 10u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_REQUEST_OBJECT), 0x08D20000u);
  EXPECT_EQ(u8at(CAMERA_REQUEST_OPTION), 0u);

  // With view index 2 the call leaves the earlier mode 10 in place; with index 0 it posts mode 2
  // and a null object.
  psp_store_u8(CAM + CAMERA_VIEW_INDEX, 2);
  run(eb::camera_request_mode2::address);
  EXPECT_EQ(u8at(CAMERA_REQUEST_MODE), 10u);
  psp_store_u8(CAM + CAMERA_VIEW_INDEX, 0);
  run(eb::camera_request_mode2::address);
  EXPECT_EQ(u8at(CAMERA_REQUEST_MODE), 2u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_REQUEST_OBJECT), 0u);

  // Area number 12 holds back mode 1, so mode 2 from the step before remains. With 13 the request
  // is posted.
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 12);
  run(eb::camera_request_mode1::address);
  EXPECT_EQ(u8at(CAMERA_REQUEST_MODE), 2u);
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 13);
  // Stale values in object and option show that the request writes zeros there and does not merely
  // leave them.
  psp_store_u32(CAM + CAMERA_REQUEST_OBJECT, 0xAAAA);
  psp_store_u8(CAM + CAMERA_REQUEST_OPTION, 9);
  run(eb::camera_request_mode1::address, 0x55, 0x1234, 7);  // the caller's a1..a3 are not passed on
  EXPECT_EQ(u8at(CAMERA_REQUEST_MODE), 1u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_REQUEST_OBJECT), 0u);
  EXPECT_EQ(u8at(CAMERA_REQUEST_OPTION), 0u);
  psp_store_u8(CAM + CAMERA_REQUEST_OPTION, 9);
  run(eb::camera_request_mode2::address, 0x55, 0x1234, 7);
  EXPECT_EQ(u8at(CAMERA_REQUEST_MODE), 2u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_REQUEST_OBJECT), 0u);
  EXPECT_EQ(u8at(CAMERA_REQUEST_OPTION), 0u);

  struct Area {
    u32 area, mode;
  };
  // Areas 176, 25 and 12 post modes 5, 4 and 3. Area 13 posts nothing and leaves the flag and the
  // object as they were. 0x100 + 12 has the low byte 12 but must not match, so the area id is
  // compared as a full halfword.
  for (const Area& a : {Area{176, 5}, Area{25, 4}, Area{12, 3}, Area{13, 0}, Area{0x100 + 12, 0}}) {
    psp_store_u8(CAM + CAMERA_REQUEST_MODE, 0);
    psp_store_u8(CAM + CAMERA_REQUEST_DONE, 1);
    psp_store_u32(CAM + CAMERA_REQUEST_OBJECT, 0xAAAA);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, a.area);
    run(eb::camera_request_for_area::address);
    EXPECT_EQ(u8at(CAMERA_REQUEST_MODE), a.mode) << a.area;
    EXPECT_EQ(u8at(CAMERA_REQUEST_DONE), a.mode ? 0u : 1u);
    EXPECT_EQ(psp_load_u32(CAM + CAMERA_REQUEST_OBJECT), a.mode ? 0u : 0xAAAAu);
  }
}

TEST_F(CameraTest, ActorRequestsChooseTheModeByKind) {
  struct Case {
    u32 kind, byte640, mode;
  };
  // The byte at 640 matters for kind 36: 2 gives mode 13 and 3 gives mode 12. Kinds 8 and 0 have
  // no mode, so nothing is posted for them, yet the running effect is still reset.
  const Case CASES[] = {{88, 0, 18}, {76, 0, 18}, {65, 0, 17}, {64, 0, 17}, {59, 0, 16}, {60, 0, 15}, {54, 0, 15},
                        {55, 0, 14}, {71, 2, 13}, {36, 2, 13}, {36, 3, 12}, {2, 0, 12},  {50, 0, 11}, {7, 0, 11},
                        {8, 0, 0},   {0, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(MONSTER + 488, c.kind);
    psp_store_u8(MONSTER + 640, c.byte640);
    psp_store_u8(CAM + CAMERA_REQUEST_MODE, 0);
    psp_store_u8(CAM + CAMERA_EFFECT_KIND, 4);  // an effect of kind 4 is reset first
    // Starts at 0 so that both outcomes show: a kind without a mode ends with 1, while a posted
    // request ends with 0.
    psp_store_u8(CAM + CAMERA_REQUEST_DONE, 0);
    psp_store_u32(CAM + CAMERA_REQUEST_OBJECT, 0);
    psp_store_u8(CAM + CAMERA_REQUEST_OPTION, 9);
    run(eb::camera_actor_request::address, MONSTER, 0x77, 0x66);
    EXPECT_EQ(u8at(CAMERA_EFFECT_KIND), 0u);
    EXPECT_EQ(u8at(CAMERA_REQUEST_MODE), c.mode);
    EXPECT_EQ(u8at(CAMERA_REQUEST_DONE), c.mode ? 0u : 1u);
    EXPECT_EQ(psp_load_u32(CAM + CAMERA_REQUEST_OBJECT), c.mode ? MONSTER : 0u);
    EXPECT_EQ(u8at(CAMERA_REQUEST_OPTION), c.mode ? 0u : 9u);
  }
  // An effect of kind 6 is left running.
  psp_store_u8(CAM + CAMERA_EFFECT_KIND, 6);
  run(eb::camera_actor_request::address, MONSTER);
  EXPECT_EQ(u8at(CAMERA_EFFECT_KIND), 6u);
  // Kinds 3, 4 and 5 need the reset, both ends included; the neighbours 2 and 6 do not.
  for (u32 kind = 0; kind < 8; ++kind) {
    psp_store_u8(CAM + CAMERA_EFFECT_KIND, kind);
    EXPECT_EQ(run(eb::camera_effect_needs_reset::address), kind >= 3 && kind <= 5 ? 1u : 0u) << kind;
  }
}

// camera_request_for_monster with the field state's monster.
class MonsterRequestTest : public CameraTest {
 protected:
  // Sets up a state in which the common gates pass: a monster in the first slot, flag word 1, and
  // area 30 for both the game state and the monster. A test then breaks one gate at a time. Fields
  // changed between two requests stay changed, so the order of steps in the tests below matters.
  void SetUp() override {
    CameraTest::SetUp();
    psp_store_u32(FIELD + 36, MONSTER);
    psp_store_u32(FIELD + 40, 1);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, 30);
    psp_store_u16(MONSTER + 666, 30);
    // Stands in for the pair routine: it compares the monster's bytes at 664 and 665 with the low
    // bytes of a1 and a2, and logs each pair asked for, so that a test can tell which kinds go
    // through it.
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      pair_calls.push_back({reg(R_A1), reg(R_A2)});
      reg(R_V0) = psp_load_u8(reg(R_A0) + 664) == (reg(R_A1) & 0xFF) &&
                          psp_load_u8(reg(R_A0) + 665) == (reg(R_A2) & 0xFF)
                      ? 1
                      : 0;
    });
    // The added 0x100 makes the result wider than a byte. The expected modes come out right only
    // if the caller keeps the low byte before using it as an index.
    fake_fn(eb::id_list_first_byte::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = reg(R_A1) + 0x100;  // the list byte: the kind, in the low byte
    });
    // Fills the mode table so that an index can be read off the result: kind 83 gives mode 183 and
    // kind 40 gives 140. Entry 99 holds 255, for which no request is posted.
    for (u32 b = 0; b < 256; ++b) psp_store_u8(0x089383E0 + b, b == 99 ? 255 : b + 100);
  }
  // Posts for the monster; returns the mode posted (0 = none).
  u32 request(u32 kind, s32 hp, u32 pair_a = 0, u32 pair_b = 0, u32 retarget = 0) {
    psp_store_u8(MONSTER + 488, kind);
    psp_store_u16(MONSTER + 740, static_cast<u32>(hp));
    psp_store_u8(MONSTER + 664, pair_a);
    psp_store_u8(MONSTER + 665, pair_b);
    // Mode, flag and menu word are set back before the call, so the checks after it see what this
    // call wrote. The running effect's kind is left alone, which lets a test choose it before
    // calling this helper.
    psp_store_u8(CAM + CAMERA_REQUEST_MODE, 0);
    psp_store_u8(CAM + CAMERA_EFFECT_FLAG, 0);
    // The top bit is set so that adding bit 0x20 can be told from overwriting the word.
    psp_store_u32(MENU + 1320, 0x80000000);
    run(eb::camera_request_for_monster::address, retarget);
    const u32 mode = u8at(CAMERA_REQUEST_MODE);
    // A posted mode comes with three side effects: the effect flag becomes 1, bit 0x20 is added to
    // the menu word, and the monster becomes the request's object. Without a mode the flag and the
    // menu word keep their values.
    EXPECT_EQ(u8at(CAMERA_EFFECT_FLAG), mode ? 1u : 0u);
    EXPECT_EQ(psp_load_u32(MENU + 1320), mode ? 0x80000020u : 0x80000000u);
    if (mode) {
      EXPECT_EQ(psp_load_u32(CAM + CAMERA_REQUEST_OBJECT), MONSTER);
    }
    return mode;
  }
  std::vector<std::vector<u32>> pair_calls;
};

TEST_F(MonsterRequestTest, ModesByKindHitPointsAndAction) {
  struct Case {
    u32 kind;
    s32 hp;
    u32 pair_a, pair_b, mode;
  };
  // Hit points are signed, so -5 counts as none left, like 0. Kind 88 needs that: pair (5, 2)
  // gives mode 23 but (5, 3) gives nothing. Kind 58 posts with 50 hit points, and its pair picks
  // the mode: (5, 0) gives 25 and (5, 1) gives 24. Kinds 83, 67 and 40 take theirs from the table.
  const Case CASES[] = {
      {88, 0, 0, 0, 23},  {88, 0, 5, 3, 0},   {88, 1, 0, 0, 0},   {88, -5, 5, 2, 23}, {76, 0, 0, 0, 22},
      {76, 1, 0, 0, 0},   {65, -1, 0, 0, 6},  {54, 0, 0, 0, 6},   {59, 100, 0, 0, 0}, {58, 50, 5, 0, 25},
      {58, 50, 5, 1, 24}, {71, 0, 0, 0, 20},  {2, 1, 0, 0, 0},    {83, 9, 5, 1, 183}, {83, 9, 5, 2, 0},
      {87, 0, 5, 2, 0},   {67, 0, 0, 0, 167}, {40, 5, 5, 2, 140}, {99, 0, 0, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " hp " << c.hp << " pair " << c.pair_a << "," << c.pair_b);
    EXPECT_EQ(request(c.kind, c.hp, c.pair_a, c.pair_b), c.mode);
  }
  // Kinds 87, 67 and 58 ask the pair routine; 88 and 83 read the bytes themselves.
  pair_calls.clear();
  request(87, 0, 0, 0);
  request(88, 0);
  request(83, 0);
  request(58, 0, 5, 1);
  // Kind 87 asks once, for (5, 2). Kind 58 asks for (5, 0) first, gets no match on a monster
  // holding (5, 1), and then asks for (5, 1). The requests for 88 and 83 add no entries.
  EXPECT_EQ(pair_calls, (std::vector<std::vector<u32>>{{5, 2}, {5, 0}, {5, 1}}));
}

TEST_F(MonsterRequestTest, AreaTestsOfKinds7_50And55) {
  // Area 30 maps to 12 through the sub-overlay's tables; area 31 has no remap; area 32's remap
  // is missing (0xFFFF) and it stays 32.
  psp_store_u16(AREA_SIDE_TABLE + 60, 1);
  // The tables hold a halfword per area id, so area 30 is at offset 60 and area 32 at offset 64.
  psp_store_u16(AREA_COUNTERPART_TABLE + 60, 12);
  psp_store_u16(AREA_SIDE_TABLE + 64, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 64, 0xFFFF);
  // Area 30 counts as 12 here, which is what kind 7 needs for mode 19. Kind 50 fails next because
  // it has a hit point left, and then because the area maps to 13.
  EXPECT_EQ(request(7, 0), 19u);
  EXPECT_EQ(request(50, 1), 0u);
  psp_store_u16(AREA_COUNTERPART_TABLE + 60, 13);
  EXPECT_EQ(request(50, 0), 0u);
  // The state and the monster change together, because a monster in another area is refused before
  // its kind matters.
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 12);
  psp_store_u16(MONSTER + 666, 12);
  EXPECT_EQ(request(50, 0), 19u);  // no remap: the area itself
  // Kind 55: m from the area byte; m = 1 needs the area test, any other m skips it.
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 32);
  psp_store_u16(MONSTER + 666, 32);
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 4);
  // Area number 4 reads the halfword at offset 8. The entry 1 makes m = 1, so the area test runs
  // and fails, since area 32 is not 12.
  psp_store_u16(MAP_VARIANT_TABLE + 8, 1);
  EXPECT_EQ(request(55, 0), 0u);   // m = 1, area 32
  // 0xFFFF marks a missing entry, and m falls back to the area number. Here that is 4, which skips
  // the area test; with area number 1 below, the same fallback gives m = 1 and brings the test
  // back.
  psp_store_u16(MAP_VARIANT_TABLE + 8, 0xFFFF);
  EXPECT_EQ(request(55, 0), 21u);  // m = 4
  EXPECT_EQ(request(55, 1), 0u);
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 1);
  psp_store_u16(MAP_VARIANT_TABLE + 2, 0xFFFF);
  EXPECT_EQ(request(55, 0), 0u);   // m = 1 by the missing entry
  // The state and the monster agree on 0xFFFF, so a mismatch between them is not what refuses this
  // request.
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 0xFFFF);
  psp_store_u16(MONSTER + 666, 0xFFFF);
  EXPECT_EQ(request(7, 0), 0u);
}

TEST_F(MonsterRequestTest, WhichMonsterAndTheFieldsGates) {
  // The second monster only for kinds 7, 50 and 55.
  psp_store_u32(FIELD + 36, 0);
  // The first slot is empty and the monster sits in the second. Kind 2 finds nothing there, while
  // kind 7 is accepted once the area is 12.
  psp_store_u32(FIELD + 1824, MONSTER);
  EXPECT_EQ(request(2, 0), 0u);
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 12);
  psp_store_u16(MONSTER + 666, 12);
  EXPECT_EQ(request(7, 0), 19u);
  psp_store_u32(FIELD + 1824, 0);
  EXPECT_EQ(request(7, 0), 0u);
  psp_store_u32(FIELD + 36, MONSTER);
  // The flag word gates every kind but 2, 36 and 71.
  psp_store_u32(FIELD + 40, 0xFFFFFFFA);
  // 0xFFFFFFFA has every bit set except 0 and 2. Kind 76 is refused here but passes with 1 or with
  // 4, so one of those two bits has to be set. Kind 36 passes without them.
  EXPECT_EQ(request(76, 0), 0u);
  EXPECT_EQ(request(36, 0), 20u);
  psp_store_u32(FIELD + 40, 4);
  EXPECT_EQ(request(76, 0), 22u);
  // Another area: nothing.
  psp_store_u16(MONSTER + 666, 13);
  // The state is still in area 12 while the monster is now in 13. Unlike the flag word, this gate
  // stops kind 36 as well.
  EXPECT_EQ(request(76, 0), 0u);
  EXPECT_EQ(request(36, 0), 0u);
}

TEST_F(MonsterRequestTest, RetargetAndResets) {
  // An effect of kind 4 running: reset before posting.
  psp_store_u8(CAM + CAMERA_EFFECT_KIND, 4);
  // With the answer at 0, whether something is active depends on the request mode and the effect
  // kind alone.
  psp_store_u8(CAM + CAMERA_EFFECT_ANSWER, 0);
  EXPECT_EQ(request(76, 0), 22u);
  EXPECT_EQ(u8at(CAMERA_EFFECT_KIND), 0u);
  // Retarget with nothing pending or running: no request.
  EXPECT_EQ(request(76, 0, 0, 0, 1), 0u);
  // Retarget while the event view runs the same mode: nothing written.
  psp_store_u8(CAM + CAMERA_EFFECT_KIND, 22);
  // Kind 76 without hit points wants mode 22, which is already running, so neither a reset nor a
  // request takes place.
  EXPECT_EQ(request(76, 0, 0, 0, 1), 0u);
  EXPECT_EQ(u8at(CAMERA_EFFECT_KIND), 22u);
  // Retarget while another mode runs: reset, then the request.
  psp_store_u8(CAM + CAMERA_EFFECT_KIND, 23);
  // A nonzero object makes the reset visible, because the new request does not fill this field.
  psp_store_u32(CAM + CAMERA_EFFECT_OBJECT, 0x1234);
  EXPECT_EQ(request(76, 0, 0, 0, 1), 22u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_EFFECT_OBJECT), 0u);
  // Retarget with mode 3..5 running: the reset of step 5 leaves nothing to retarget.
  psp_store_u8(CAM + CAMERA_EFFECT_KIND, 5);
  EXPECT_EQ(request(76, 0, 0, 0, 1), 0u);
  EXPECT_EQ(u8at(CAMERA_EFFECT_KIND), 0u);
  // The if-active entry passes retarget = 1.
  psp_store_u8(CAM + CAMERA_EFFECT_KIND, 0);
  // Kind and hit points are stored by hand because the next calls go to the if-active entry
  // directly and not through request().
  psp_store_u8(MONSTER + 488, 76);
  psp_store_u16(MONSTER + 740, 0);
  run(eb::camera_request_for_monster_if_active::address, 0);
  EXPECT_EQ(u8at(CAMERA_REQUEST_MODE), 0u);
  // Request mode and effect kind are still 0, so the nonzero answer alone makes the camera count
  // as active and lets mode 22 be posted.
  psp_store_u8(CAM + CAMERA_EFFECT_ANSWER, 1);
  run(eb::camera_request_for_monster_if_active::address, 0);
  EXPECT_EQ(u8at(CAMERA_REQUEST_MODE), 22u);
}

TEST_F(CameraTest, EffectQueries) {
  // A filler that the reset does not write shows which bytes it clears: 2409 and 2572 lie beside
  // cleared bytes and must still hold 0xEE afterwards.
  for (u32 i = 2400; i < 2700; ++i) psp_store_u8(CAM + i, 0xEE);
  run(eb::camera_effect_reset::address);
  // The value left in v1 is part of what is checked, besides the memory.
  EXPECT_EQ(reg(R_V1), 1u);
  for (u32 offset : {2408u, 2404u, 2405u, 2494u, 2495u, 2496u, 2499u, 2571u, 2688u, 2570u}) {
    EXPECT_EQ(u8at(offset), 0u) << offset;
  }
  // This byte lies beyond the filled range and is set to 1, where the others are cleared.
  EXPECT_EQ(u8at(2730), 1u);
  EXPECT_EQ(u8at(2409), 0xEEu);
  EXPECT_EQ(u8at(2572), 0xEEu);

  struct Check {
    u32 answer, request, kind, result;
  };
  // A nonzero answer comes first and is returned sign-extended, so 0xFF becomes -1 and 3 hides the
  // pending request. With answer 0 the result is 2 if a request is pending or an effect runs, and
  // 0 if neither is the case.
  for (const Check& c : {Check{0xFF, 0, 0, 0xFFFFFFFF}, Check{3, 1, 1, 3}, Check{0, 1, 0, 2}, Check{0, 0, 1, 2},
                         Check{0, 0, 0, 0}}) {
    psp_store_u8(CAM + CAMERA_EFFECT_ANSWER, c.answer);
    psp_store_u8(CAM + CAMERA_REQUEST_MODE, c.request);
    psp_store_u8(CAM + CAMERA_EFFECT_KIND, c.kind);
    EXPECT_EQ(run(eb::camera_mode_check::address), c.result);
  }
  // The high bit is set to show that the kind is returned zero-extended, unlike the answer above.
  psp_store_u8(CAM + CAMERA_EFFECT_KIND, 0x9A);
  psp_store_u8(CAM + CAMERA_EFFECT_FLAG, 0x7B);
  EXPECT_EQ(run(eb::camera_effect_kind_get::address), 0x9Au);
  EXPECT_EQ(run(eb::camera_effect_flag_get::address), 0x7Bu);

  // The halfword is signed: 0xFFFE reads as -2 when the state byte at 1058 is 2. When that byte is
  // 0 the stored value is ignored and -1 is returned.
  psp_store_u16(CAM + CAMERA_EFFECT_VALUE, 0xFFFE);
  psp_store_u8(STATE + 1058, 0);
  EXPECT_EQ(run(eb::camera_effect_value_get::address), 0xFFFFFFFFu);
  psp_store_u8(STATE + 1058, 2);
  EXPECT_EQ(run(eb::camera_effect_value_get::address), 0xFFFFFFFEu);

  const std::vector<u32> in_set = {26, 27, 28, 29, 31, 33, 35, 36, 39, 40, 42, 44, 45,
                                   46, 49, 51, 52, 56, 57, 58, 59, 60, 61, 62, 63};
  // Every byte value is tried, so the gaps inside the set, such as 30, 32 and 34, are checked as
  // well as its ends at 26 and 63.
  for (u32 kind = 0; kind < 256; ++kind) {
    psp_store_u8(CAM + CAMERA_EFFECT_KIND, kind);
    const bool member = std::find(in_set.begin(), in_set.end(), kind) != in_set.end();
    EXPECT_EQ(run(eb::camera_effect_kind_in_set::address), member ? 1u : 0u) << kind;
  }
}

TEST_F(CameraTest, EffectKindTablesLeadToTheirAnswers) {
  // The game's tables: even kinds lead to the answer 1, odd ones to 0.
  for (u32 i = 0; i < 26; ++i) psp_store_u32(0x089108C0 + 4 * i, (80 + i) % 2 == 0 ? 0x08813E5C : 0x08813E68);
  for (u32 i = 0; i < 16; ++i) psp_store_u32(0x08910928 + 4 * i, (3 + i) % 2 == 0 ? 0x08813EF0 : 0x08813EF8);
  psp_store_u8(CAM + CAMERA_EVENT_ACTIVE, 1);
  // The first and last kind of the table and the ones just outside it. Kinds below or above the
  // range must answer 0 without using an entry.
  for (u32 kind : {79u, 80u, 81u, 104u, 105u, 106u, 0u, 255u}) {
    psp_store_u8(CAM + CAMERA_EFFECT_KIND, kind);
    const u32 expected = kind >= 80 && kind <= 105 && kind % 2 == 0 ? 1 : 0;
    EXPECT_EQ(run(eb::camera_effect_kind_test_high::address), expected) << kind;
  }
  // Kind 80 answered 1 a moment ago; with no event active the answer is 0 whatever the kind.
  psp_store_u8(CAM + CAMERA_EVENT_ACTIVE, 0);
  psp_store_u8(CAM + CAMERA_EFFECT_KIND, 80);
  EXPECT_EQ(run(eb::camera_effect_kind_test_high::address), 0u);

  psp_store_u8(STATE + 1058, 0);
  for (u32 kind : {2u, 3u, 4u, 17u, 18u, 19u, 0u, 200u}) {
    psp_store_u8(CAM + CAMERA_EFFECT_KIND, kind);
    const u32 expected = kind >= 3 && kind <= 18 && kind % 2 == 0 ? 1 : 0;
    EXPECT_EQ(run(eb::camera_effect_kind_test_low::address), expected) << kind;
  }
  // Kind 3 is odd and would answer 0 through the table. State byte 1 gives 1 instead, and so does
  // state byte 2 with the effect flag set.
  psp_store_u8(CAM + CAMERA_EFFECT_KIND, 3);
  psp_store_u8(STATE + 1058, 1);
  EXPECT_EQ(run(eb::camera_effect_kind_test_low::address), 1u);
  psp_store_u8(STATE + 1058, 2);
  psp_store_u8(CAM + CAMERA_EFFECT_FLAG, 1);
  EXPECT_EQ(run(eb::camera_effect_kind_test_low::address), 1u);
}

TEST_F(CameraTest, SmallQueries) {
  constexpr u32 OBJECT = 0x08D00000;
  struct Flags {
    u32 event, object, view3, result;
  };
  // An active event forces 0 even when both other flags are set. Without it, either the object's
  // flag or the third view's flag is enough for 1.
  for (const Flags& f : {Flags{1, 1, 1, 0}, Flags{0, 1, 0, 1}, Flags{0, 0, 1, 1}, Flags{0, 0, 0, 0}}) {
    psp_store_u8(CAM + CAMERA_EVENT_ACTIVE, f.event);
    psp_store_u8(OBJECT + 1380, f.object);
    psp_store_u8(CAM + CAMERA_VIEW3_ACTIVE, f.view3);
    EXPECT_EQ(run(eb::camera_actor_flags_check::address, OBJECT), f.result);
  }

  constexpr u32 OUT = 0x08D10000;
  psp_store_u8(CAM + 1688, 7);
  psp_store_u8(CAM + 1689, 8);
  psp_store_u8(CAM + 1690, 0);
  psp_store_float(CAM + 1560, 5.0f);
  psp_store_float(CAM + 1664, 1.5f);
  psp_store_float(CAM + 1672, 2.0f);
  // A marker for the float output: it must survive while the byte at 1690 is 0. Once that byte is
  // 3, the output becomes 7.0, the sum of the 5.0 at 1560 and the 2.0 at 1672.
  psp_store_float(OUT + 8, -1.0f);
  EXPECT_EQ(run(eb::camera_view3_state_get::address, OUT, OUT + 1, OUT + 8), 7u);
  EXPECT_EQ(psp_load_u8(OUT), 8u);
  EXPECT_EQ(psp_load_u8(OUT + 1), 0u);
  EXPECT_EQ(psp_load_float(OUT + 8), -1.0f);
  psp_store_u8(CAM + 1690, 3);
  run(eb::camera_view3_state_get::address, OUT, OUT + 1, OUT + 8);
  EXPECT_EQ(psp_load_u8(OUT + 1), 3u);
  EXPECT_EQ(psp_load_float(OUT + 8), 7.0f);

  // Twelve distinct words make it plain which vector was copied: the eye starts at word 0, the
  // target at word 4 and the up vector at word 8. Position and target get a zero fourth word,
  // while up is copied with its own, 0x10B.
  for (u32 i = 0; i < 12; ++i) psp_store_u32(CAM + CAMERA_EYE + 4 * i, 0x100 + i);
  psp_store_u32(OUT + 12, 0x77);
  run(eb::camera_get_position::address, OUT);
  EXPECT_EQ(psp_load_u32(OUT), 0x100u);
  EXPECT_EQ(psp_load_u32(OUT + 8), 0x102u);
  EXPECT_EQ(psp_load_u32(OUT + 12), 0u);
  psp_store_u32(OUT + 12, 0x77);
  run(eb::camera_get_target::address, OUT);
  EXPECT_EQ(psp_load_u32(OUT), 0x104u);
  EXPECT_EQ(psp_load_u32(OUT + 8), 0x106u);
  EXPECT_EQ(psp_load_u32(OUT + 12), 0u);
  run(eb::camera_get_up::address, OUT);
  EXPECT_EQ(psp_load_u32(OUT), 0x108u);
  EXPECT_EQ(psp_load_u32(OUT + 12), 0x10Bu);
}

TEST_F(CameraTest, InputCopyTakesThePadOrZeros) {
  constexpr u32 PLAYER = 0x08D00000;
  psp_store_u32(CAM + CAMERA_FOCUS_ACTOR, PLAYER);
  // The low halves of these two words are what the copy takes: 0x5678 and 0xDEF0.
  psp_store_u32(0x08A62C68, 0x12345678);
  psp_store_u32(0x08A62C6C, 0x9ABCDEF0);
  psp_store_u16(0x08A62C78, 0x1111);
  psp_store_u16(0x08A62C7A, 0x2222);
  u32 answer = 0;
  fake_fn(eb::byte46_kind_switch::address, [&] {
    EXPECT_EQ(reg(R_A0), STATE);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = answer;
  });
  struct Case {
    u32 answer, block;
    bool zeros;
  };
  // Zeros are written when the low byte of the answer is 1 or the focus actor's byte at 1362 is
  // set. 0x101 therefore clears and 0x102 copies. The copy leaves the third halfword at 0x7777,
  // but clearing covers all five.
  for (const Case& c : {Case{0, 0, false}, Case{0x101, 0, true}, Case{0x102, 0, false}, Case{0, 1, true}}) {
    for (u32 i = 0; i < 5; ++i) psp_store_u16(CAM + 2672 + 2 * i, 0x7777);
    answer = c.answer;
    psp_store_u8(PLAYER + 1362, c.block);
    run(eb::camera_input_copy::address);
    const std::vector<u32> expected =
        c.zeros ? std::vector<u32>{0, 0, 0, 0, 0} : std::vector<u32>{0x5678, 0xDEF0, 0x7777, 0x1111, 0x2222};
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u16(CAM + 2672 + 2 * i), expected[i]) << i;
  }
}

// The sphere tests with an identity look-at, so view space is world space, and the planes of a
// 90-degree frustum.
class SphereTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    // The diagonal of a 4 by 4 float matrix: 16 bytes to the next row plus 4 to the next column
    // makes a step of 20.
    for (u32 k = 0; k < 4; ++k) psp_store_float(CAM + CAMERA_LOOK_AT + 20 * k, 1.0f);
    const f32 h = std::sqrt(0.5f);
    // The normals have length one and point out of the frustum, and the view looks along negative
    // z. The dot product with a centre is thus its distance outside a plane, and a sphere is
    // hidden once that exceeds its radius.
    const f32 planes[4][3] = {{-h, 0, h}, {h, 0, h}, {0, h, h}, {0, -h, h}};
    for (u32 p = 0; p < 4; ++p) {
      for (u32 i = 0; i < 3; ++i) psp_store_float(CAM + CAMERA_PLANES + 16 * p + 4 * i, planes[p][i]);
    }
    psp_store_float(CAM + CAMERA_MINUS_NEAR, -10.0f);
    psp_store_float(CAM + CAMERA_MINUS_FAR, -1000.0f);
    // Must be 1 for these tests, since at 0 the routines skip the geometry and answer 1.
    psp_store_u8(CAM + CAMERA_REQUEST_DONE, 1);
  }
  // Radius and far limit go in the float registers f12 and f13, the centre's address in a1. The
  // limit matters to the far variant; the other two routines use the camera's own.
  u32 test(u32 address, f32 x, f32 y, f32 z, f32 r, f32 far_limit = 0) {
    constexpr u32 CENTRE = 0x08D00000;
    psp_store_float(CENTRE, x);
    psp_store_float(CENTRE + 4, y);
    psp_store_float(CENTRE + 8, z);
    guest_regs.f[12] = r;
    guest_regs.f[13] = far_limit;
    reg(R_A0) = CAM;
    reg(R_A1) = CENTRE;
    call(address);
    return reg(R_V0);
  }
};

TEST_F(SphereTest, DepthAndSidePlanes) {
  struct Case {
    f32 x, y, z, r;
    u32 depth, visible;
  };
  const f32 nan = std::nanf("");
  // Near: z - r must not exceed -10, so -9 - 1 passes and -5 - 1 fails. Far: z + r must not fall
  // below -1000, so -1001 + 1 passes and -1002 + 1 fails. On the side, x = 100 at depth 100 lies
  // on the plane and x = 101 is outside. Comparisons with NaN are false, so they reject nothing
  // and the sphere counts as visible.
  const Case CASES[] = {
      {0, 0, -100, 1, 1, 1},     {0, 0, -5, 1, 0, 0},       {0, 0, -9, 1, 1, 1},     // near edge exactly on
      {0, 0, 20, 5, 0, 0},       {0, 0, -1001, 1, 1, 1},    {0, 0, -1002, 1, 0, 0},  // far edge
      {200, 0, -100, 1, 1, 0},   {-200, 0, -100, 1, 1, 0},  {0, 200, -100, 1, 1, 0}, {0, -200, -100, 1, 1, 0},
      {100, 0, -100, 0, 1, 1},   {101, 0, -100, 0, 1, 0},   {0, 0, -100, 0, 1, 1},
      {nan, 0, -100, 1, 1, 1},   {0, 0, nan, 1, 1, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z << " r " << c.r);
    EXPECT_EQ(test(eb::camera_sphere_depth_test::address, c.x, c.y, c.z, c.r), c.depth);
    EXPECT_EQ(test(eb::camera_sphere_visible::address, c.x, c.y, c.z, c.r), c.visible);
    // The helper passed 0 in f13, so the camera's own far limit was loaded into it during the
    // call.
    EXPECT_EQ(guest_regs.f[13], -1000.0f);
  }
  // The far variant with its own limit.
  EXPECT_EQ(test(eb::camera_sphere_visible_far::address, 0, 0, -100, 1, -50.0f), 0u);
  // The sphere's far side is at -100 + 1 = -99: beyond a limit of -50, but within -101.
  EXPECT_EQ(test(eb::camera_sphere_visible_far::address, 0, 0, -100, 1, -101.0f), 1u);
  // While a request is served everything is visible.
  psp_store_u8(CAM + CAMERA_REQUEST_DONE, 0);
  EXPECT_EQ(test(eb::camera_sphere_depth_test::address, 0, 0, 20, 1), 1u);
  // Both centres lie at z = 20, behind the viewer, and this one is also far to the side, so the
  // geometry would refuse them.
  EXPECT_EQ(test(eb::camera_sphere_visible::address, 500, 0, 20, 1), 1u);
}

TEST_F(SphereTest, APlaneValueEqualToTheRadiusIsVisible) {
  // Axis-aligned planes, so that the values are exact: x, -x, y and -y against r.
  const f32 planes[4][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  for (u32 p = 0; p < 4; ++p) {
    for (u32 i = 0; i < 3; ++i) psp_store_float(CAM + CAMERA_PLANES + 16 * p + 4 * i, planes[p][i]);
  }
  struct Case {
    f32 x, y;
    u32 visible;
  };
  // With radius 2, a plane value of exactly 2 still passes and 2.5 does not. A pair of cases per
  // plane catches a wrong comparison in any one of the four.
  for (const Case& c : {Case{2, 0, 1}, Case{-2, 0, 1}, Case{0, 2, 1}, Case{0, -2, 1}, Case{2.5f, 0, 0},
                        Case{-2.5f, 0, 0}, Case{0, 2.5f, 0}, Case{0, -2.5f, 0}}) {
    EXPECT_EQ(test(eb::camera_sphere_visible::address, c.x, c.y, -100, 2), c.visible) << c.x << "," << c.y;
  }
}

TEST_F(SphereTest, TheLookAtMatrixPlacesTheCentre) {
  // A translation by (0, 0, -100) in the matrix's fourth column.
  psp_store_float(CAM + CAMERA_LOOK_AT + 56, -100.0f);
  EXPECT_EQ(test(eb::camera_sphere_visible::address, 0, 0, 0, 1), 1u);
  // The centre moves to 95 - 100 = -5, so its near side at -6 is short of the near limit -10.
  EXPECT_EQ(test(eb::camera_sphere_visible::address, 0, 0, 95, 1), 0u);
  // Offsets 48 and 52 hold the x and y translation. At x = 150 and depth 100 the centre is about
  // 35 outside the side plane, so visibility fails while the depth test, which ignores the sides,
  // still passes. The same is then done for y alone.
  psp_store_float(CAM + CAMERA_LOOK_AT + 48, 150.0f);
  EXPECT_EQ(test(eb::camera_sphere_visible::address, 0, 0, 0, 1), 0u);
  EXPECT_EQ(test(eb::camera_sphere_depth_test::address, 0, 0, 0, 1), 1u);
  psp_store_float(CAM + CAMERA_LOOK_AT + 52, 150.0f);
  psp_store_float(CAM + CAMERA_LOOK_AT + 48, 0.0f);
  EXPECT_EQ(test(eb::camera_sphere_visible::address, 0, 0, 0, 1), 0u);
}

TEST_F(CameraTest, DefaultViewport) {
  psp_store_float(CAM + CAMERA_FAR, 65000.0f);
  run(eb::camera_viewport_default::address);
  // Scale, then centre: half the 480 by 272 screen with y turned downwards, and 2048 as the middle
  // in x and y. Both depth values are half the far distance: 65000 / 2 = 32500.
  const f32 expected[6] = {240.0f, -136.0f, 32500.0f, 2048.0f, 2048.0f, 32500.0f};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_float(CAM + CAMERA_VIEWPORT_SCALE + 4 * i), expected[i]) << i;
}

}  // namespace
