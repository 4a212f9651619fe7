// Emitting an area point (content id by kind, the gate, the request and the sound), the tick that
// follows its count and lifetime, and its release.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses standing in for the actor, the records the emit routines reach through global
// pointers, and the point position handed to each emit.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 GAME_STATE = 0x08C70000;
constexpr u32 PLAY_STATE = 0x08C72000;
constexpr u32 CONTENT = 0x08C73000;
constexpr u32 AREA_MANAGER = 0x08C74000;
constexpr u32 WORK_AREA = 0x08C76000;
constexpr u32 SOUND_MANAGER = 0x08C77000;
constexpr u32 PLAYER_MANAGER = 0x08D00000;
constexpr u32 LOCAL_PLAYER = 0x08D10000;
constexpr u32 POSITION = 0x08C50000;

class AreaPointsTest : public TaskCoreTest {
 protected:
  // Builds a state in which an emit succeeds: actor and game state share area 7, no point is held
  // (0xFF) and the count is 3. The base set-up runs first, then the global pointer cells are
  // filled and the called routines are faked. A test then spoils one condition at a time.
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62C7C, PLAY_STATE);
    psp_store_u32(PLAY_STATE + 76, CONTENT);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    psp_store_u16(GAME_STATE + 0x6AF0E, 7);
    psp_store_u8(GAME_STATE + 40, 2);
    psp_store_u16(ACTOR + 666, 7);
    psp_store_u8(ACTOR + 1584, 0xFF);
    psp_store_u8(ACTOR + 1585, 3);
    // Checks the whole request on each emit. It has to be read here, during the call, because the
    // request lies in the caller's stack frame, which is closed afterwards. The value returned in
    // v0 is what the tracked emit stores as its handle.
    fake_fn(eb::area_manager_query_b::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAY_STATE);
      EXPECT_EQ(kit::reg(R_A2), POSITION);
      const u32 r = kit::reg(R_A1);
      content.push_back(psp_load_u16(r + 16));
      EXPECT_EQ(psp_load_float(r + 12), 150.0f);
      EXPECT_EQ(psp_load_u16(r + 18), 1u);
      EXPECT_EQ(psp_load_u16(r + 20), 0u);
      EXPECT_EQ(psp_load_u16(r + 24), 7u);
      EXPECT_EQ(psp_load_u8(r + 26), 0u);
      EXPECT_EQ(psp_load_u16(r + 28), 3600u);
      kit::reg(R_V0) = entry;
    });
    fake_fn(eb::sound_effect_request::address, [] {
      EXPECT_EQ(kit::reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(kit::reg(R_A1), 1u);
      EXPECT_EQ(kit::reg(R_A2), 140u);
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(kit::reg(r), 0u);
      // Eight arguments travel in registers; the ninth is read from the stack at +0, so it must be
      // zeroed there as well.
      EXPECT_EQ(psp_load_u32(kit::reg(R_SP)), 0u);
    });
    fake_fn(eb::player_table_get::address, [] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(kit::reg(R_A1), 2u);
      kit::reg(R_V0) = LOCAL_PLAYER;
    });
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), LOCAL_PLAYER);
      EXPECT_EQ(kit::reg(R_A1), 46u);
      kit::reg(R_V0) = saved46;
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), WORK_AREA);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      kit::reg(R_V0) = draw;
    });
  }
  void kind(u32 k) { psp_store_u8(ACTOR + 488, k); }
  // Writes one cell of the per-kind table: rows of 52 bytes counted from kind 1, with 16-bit ids
  // from +28 on, one per variant. Kind 51 with variant 4 lands at 52 x 50 + 28 + 8 = 2636 bytes
  // from the start.
  void content_id(u32 k, u32 variant, u32 id) { psp_store_u16(0x09CD8FB0 + 52 * (k - 1) + 28 + 2 * variant, id); }
  void emit(u32 column = 0) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = POSITION;
    reg(R_A2) = column;
    run(gt::actor_emit_object_and_sound::address);
  }
  void emit_untracked() {
    reg(R_A0) = ACTOR;
    reg(R_A1) = POSITION;
    run(gt::actor_emit_object_and_sound_untracked::address);
  }
  // What the fakes answer: the handle of the new point, whether the save list holds 46, and the
  // random draw. The fakes read them at call time, so a test can change them between emits.
  u32 entry = 5, saved46 = 0, draw = 0;
  std::vector<u32> content;
};

TEST_F(AreaPointsTest, ContentIdByKindAndVariant) {
  psp_store_u8(CONTENT + 68, 4);
  // The high half is filled on purpose: the routine loads a word and keeps the low 16 bits, so
  // 0xABCD0123 must come out as 0x0123.
  psp_store_u32(0x09BCFBE0 + 8, 0xABCD0123);         // kind 85, variant 4, column 2
  psp_store_u32(0x09BCFBC8 + 8, 0x777);              // variant 5
  psp_store_u32(0x09BCFBD4 + 8, 0x666);              // other variants
  // Rows of 12 bytes by variant, then 4 bytes by column: row 4, column 1 is at +52. 0x10042 is cut
  // to 0x42 in the same way.
  psp_store_u32(0x09BCFB70 + 12 * 4 + 4, 0x10042);   // kind 52: row 4, column 1
  content_id(51, 4, 1234);
  content_id(84, 6, 4321);
  content_id(30, 4, 999);
  const struct { u32 kind, variant, column, id; } cases[] = {
      {85, 4, 2, 0x0123}, {85, 5, 2, 0x777}, {85, 6, 2, 0x666}, {52, 4, 1, 0x42},
      {58, 5, 0, 1075},   {58, 4, 0, 1076},  {51, 4, 0, 1234},  {84, 6, 0, 4321}, {30, 4, 0, 999},
  };
  for (const auto& c : cases) {
    kind(c.kind);
    // Variant 6 comes from a flag bit that overrides the mode byte, so the other cases must clear
    // that flag before their mode byte counts.
    if (c.variant == 6) {
      psp_store_u32(PLAY_STATE + 40, 0x400000);
    } else {
      psp_store_u32(PLAY_STATE + 40, 0);
      psp_store_u8(CONTENT + 68, c.variant);
    }
    // The previous case left handle 5 behind, and an emit returns at once while a handle is held.
    psp_store_u8(ACTOR + 1584, 0xFF);
    content.clear();
    emit(c.column);
    ASSERT_EQ(content.size(), 1u);
    EXPECT_EQ(content[0], c.id) << c.kind << " " << c.variant;
    EXPECT_EQ(psp_load_u8(ACTOR + 1584), 5u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1586), 3600u);
  }
  EXPECT_EQ(calls(eb::sound_effect_request::address), 9u);
  EXPECT_EQ(calls(eb::random16::address), 1u);  // only kind 30 passed the gate
}

TEST_F(AreaPointsTest, EmitRefusalsAndTheGate) {
  kind(30);
  content_id(30, 0, 77);
  // A live point: nothing, not even the sound.
  psp_store_u8(ACTOR + 1584, 2);
  emit();
  EXPECT_EQ(psp_load_u8(ACTOR + 1584), 2u);
  // No count left (signed), or another area: no point, the handle stays -1.
  psp_store_u8(ACTOR + 1584, 0xFF);
  for (u32 count : {0u, 0x80u}) {
    psp_store_u8(ACTOR + 1585, count);
    emit();
    EXPECT_EQ(psp_load_u8(ACTOR + 1584), 0xFFu);
  }
  // A count of 1 is the lowest that passes, which leaves the differing area as the sole reason for
  // the next refusal.
  psp_store_u8(ACTOR + 1585, 1);
  psp_store_u16(ACTOR + 666, 8);
  emit();
  EXPECT_EQ(psp_load_u8(ACTOR + 1584), 0xFFu);
  EXPECT_TRUE(content.empty());
  EXPECT_EQ(calls(eb::sound_effect_request::address), 0u);
  psp_store_u16(ACTOR + 666, 7);
  // The gate: 17 in 32 of the draws pass without the saved value 46.
  const struct { u32 saved, draw; bool emits; } gates[] = {
      {0, 16, true}, {0, 17, false}, {0, 0x20 + 16, true}, {0, 31, false}, {1, 31, true},
  };
  // Only the low five bits of the draw matter: 0x20 + 16 is 48, and 48 & 31 = 16 passes. With the
  // saved value present, a draw of 31 does not block the emit.
  for (const auto& g : gates) {
    saved46 = g.saved;
    draw = g.draw;
    psp_store_u8(ACTOR + 1584, 0xFF);
    // A marker value: a refused emit must leave the lifetime at 9, while a successful one sets
    // 3600.
    psp_store_u16(ACTOR + 1586, 9);
    content.clear();
    emit();
    EXPECT_EQ(content.size(), g.emits ? 1u : 0u) << g.draw;
    EXPECT_EQ(psp_load_u8(ACTOR + 1584), g.emits ? 5u : 0xFFu) << g.draw;
    EXPECT_EQ(psp_load_u16(ACTOR + 1586), g.emits ? 3600u : 9u) << g.draw;
  }
  // A full table: -1 kept, the lifetime and the sound still set.
  entry = 0xFFFFFFFF;
  // Keeps the gate open, since the draw is still 31 from the last case.
  saved46 = 1;
  psp_store_u8(ACTOR + 1584, 0xFF);
  psp_store_u16(ACTOR + 1586, 9);
  emit();
  EXPECT_EQ(psp_load_u8(ACTOR + 1584), 0xFFu);
  EXPECT_EQ(psp_load_u16(ACTOR + 1586), 3600u);
  // Three of the five gate cases emitted, and the full table adds the fourth sound.
  EXPECT_EQ(calls(eb::sound_effect_request::address), 4u);
}

// The four listed kinds skip the gate and kind 30 has to pass it. Unlike the tracked emit, this
// one reads the content of kinds 52 and 85 from the per-kind table too.
TEST_F(AreaPointsTest, UntrackedEmitKeepsNoHandle) {
  psp_store_u8(CONTENT + 68, 1);
  for (u32 k : {51u, 84u, 52u, 85u, 30u}) content_id(k, 1, 100 + k);
  draw = 31;  // the gate refuses
  for (u32 k : {51u, 84u, 52u, 85u, 30u}) {
    kind(k);
    emit_untracked();
  }
  // Kind 30 would have added 130 but was refused at draw 31; the ids are 100 + kind.
  EXPECT_EQ(content, (std::vector<u32>{151, 184, 152, 185}));
  EXPECT_EQ(calls(eb::random16::address), 1u);
  draw = 0;
  emit_untracked();
  EXPECT_EQ(content.back(), 130u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1584), 0xFFu);
  EXPECT_EQ(psp_load_u8(ACTOR + 1585), 3u);
  // Four ungated emits plus the one for kind 30 after the draw became 0.
  EXPECT_EQ(calls(eb::sound_effect_request::address), 5u);
  psp_store_u16(ACTOR + 666, 8);
  emit_untracked();
  EXPECT_EQ(content.size(), 5u);
}

// The real release routine runs inside the tick here; only the area manager call beneath it is
// faked and logged, so the handle passed on can be checked.
TEST_F(AreaPointsTest, TickFollowsCountAndLifetime) {
  // The points start at +4 in the manager and take 32 bytes each, so this is the entry for handle
  // 3.
  constexpr u32 ENTRY = AREA_MANAGER + 4 + 32 * 3;
  auto released = [this] { return args_of(eb::area_manager_call_a::address, 1); };
  fake_logged(eb::area_manager_call_a::address, "release", [&] {
    EXPECT_EQ(kit::reg(R_A0), PLAY_STATE);
  });
  std::vector<f32> scales;
  fake_fn(gs::spawn_class0d_at_position::address, [&] {
    EXPECT_EQ(kit::reg(R_A1), 21u);
    const u32 p = kit::reg(R_A0);
    EXPECT_EQ(psp_load_float(p), 10.0f);
    // The cue appears 20 above the point, whose own height is set to 5 below.
    EXPECT_EQ(psp_load_float(p + 4), 25.0f);
    EXPECT_EQ(psp_load_float(p + 8), 30.0f);
    scales.push_back(guest_regs.f[12]);
  });
  psp_store_float(ENTRY, 10.0f);
  psp_store_float(ENTRY + 4, 5.0f);
  psp_store_float(ENTRY + 8, 30.0f);
  // Equal to the actor's count of 3, so in the first run only the lifetime can end the point.
  psp_store_u16(ENTRY + 18, 3);
  const auto tick = [this] {
    reg(R_A0) = ACTOR;
    run(gt::actor_emitted_object_tick::address);
  };
  tick();  // no point: nothing
  EXPECT_TRUE(scales.empty());
  psp_store_u8(ACTOR + 1584, 3);
  psp_store_u16(ACTOR + 1586, 3600);
  // The lifetime reaches 0 on tick 3600. The bound keeps the loop finite should the release never
  // come.
  for (u32 n = 0; n < 3600 && psp_load_u8(ACTOR + 1584) != 0xFF; ++n) tick();
  // Cues at 3584 ... 64: scale 0.5 down to 960, then lifetime / 900 x 0.3 + 0.2.
  ASSERT_EQ(scales.size(), 56u);
  EXPECT_EQ(scales.front(), 0.5f);
  EXPECT_EQ(scales[41], 0.5f);  // 3584 - 41 x 64 = 960
  // The first value below 900, where the fading formula takes over from the constant 0.5.
  EXPECT_EQ(scales[42], 896.0f / 900.0f * 0.3f + 0.2f);
  EXPECT_EQ(scales.back(), 64.0f / 900.0f * 0.3f + 0.2f);
  EXPECT_EQ(released(), (std::vector<u32>{3}));
  EXPECT_EQ(psp_load_u16(ACTOR + 1586), 0u);
  // The entry's count falls: followed down; at 0 the point is released at once.
  psp_store_u8(ACTOR + 1584, 3);
  psp_store_u16(ACTOR + 1586, 100);
  psp_store_u16(ENTRY + 18, 2);
  tick();
  EXPECT_EQ(psp_load_u8(ACTOR + 1585), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1586), 99u);
  psp_store_u16(ENTRY + 18, 5);  // a larger count is not followed
  tick();
  EXPECT_EQ(psp_load_u8(ACTOR + 1585), 2u);
  psp_store_u16(ENTRY + 18, 0);
  tick();
  EXPECT_EQ(psp_load_u8(ACTOR + 1585), 0u);
  // Still 98: a release caused by the count happens before the lifetime is counted down in that
  // tick.
  EXPECT_EQ(psp_load_u16(ACTOR + 1586), 98u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1584), 0xFFu);
  EXPECT_EQ(released(), (std::vector<u32>{3, 3}));
  // Refused afterwards while the count stays 0.
  emit();
  EXPECT_TRUE(content.empty());
  // A lifetime already at 0 goes below it (signed) and releases.
  psp_store_u8(ACTOR + 1584, 3);
  psp_store_u8(ACTOR + 1585, 5);
  psp_store_u16(ENTRY + 18, 5);
  psp_store_u16(ACTOR + 1586, 0);
  tick();
  // 0 - 1 is stored as 0xFFFF and compared as -1, which is below 1. An unsigned comparison would
  // keep the point alive.
  EXPECT_EQ(psp_load_u16(ACTOR + 1586), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(ACTOR + 1584), 0xFFu);
  EXPECT_EQ(released().size(), 3u);
}

// The release routine does not check for a held point; its caller must. The second call shows
// this: the empty handle 0xFF is sign-extended and passed on as 0xFFFFFFFF.
TEST_F(AreaPointsTest, ReleasePassesTheSignedHandle) {
  u32 handle = 0;
  fake_fn(eb::area_manager_call_a::address, [&] { handle = kit::reg(R_A1); });
  psp_store_u8(ACTOR + 1584, 19);
  reg(R_A0) = ACTOR;
  run(gt::actor_emitted_object_release::address);
  EXPECT_EQ(handle, 19u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1584), 0xFFu);
  reg(R_A0) = ACTOR;
  run(gt::actor_emitted_object_release::address);
  EXPECT_EQ(handle, 0xFFFFFFFFu);
}

}  // namespace
