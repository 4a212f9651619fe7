// Class 0x1c's particle track step: which tracks each colour mode takes and in what order, the
// track times, the alpha word and the area tint, and the motion switch by kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000;
constexpr u32 PARTICLE = OBJECT + 96;
constexpr u32 GAME_STATE = 0x08C60000;
constexpr u32 FRAME_SP = 0x08F00000;
constexpr u32 MOTION = 0x08E00000;

struct Lookup {
  std::string kind;
  u32 track, destination, time_bits;
};

// Runs the real track step against faked lookups that log their arguments in call order. A run
// ends in the fake at MOTION or at LOOP_HEAD, since the step jumps onwards instead of returning to
// the test.
class Class1cTracksTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    // Each table entry carries its own index in its low bits, so a logged track shows both table
    // and slot: 0x0A000005 is entry 5 of the first table.
    for (u32 i = 0; i < 64; ++i) {
      psp_store_u32(CLASS1C_SIZE_CURVES + 4 * i, 0x0A000000 + i);
      psp_store_u32(CLASS1C_COLOUR_CURVES + 4 * i, 0x0C000000 + i);
    }
    for (u32 k = 0; k < 46; ++k) psp_store_u32(CLASS1C_FRAME_OTHER_KINDS_CLASS1C_MOTIONS + 4 * k, MOTION);
    // The scalar's result is taken from f0, not from the 9.0 written through a2; reading the frame
    // word instead would give 2295 & 0xFF, an alpha of 0xF7.
    auto float_lookup = [this](const char* name, u32 writes) {
      return [this, name, writes] {
        EXPECT_EQ(reg(R_A0), GAME_STATE);
        log.push_back({name, reg(R_A1), reg(R_A2), std::bit_cast<u32>(guest_regs.f[12])});
        for (u32 k = 0; k < writes; ++k) psp_store_float(reg(R_A2) + 4 * k, 9.0f);
        guest_regs.f[0] = alpha_value;
      };
    };
    fake_fn(eb::key_lerp_vec3::address, float_lookup("vec3", 3));
    fake_fn(eb::key_lerp_vec2::address, float_lookup("vec2", 3));
    fake_fn(eb::key_lerp_scalar::address, float_lookup("scalar", 1));
    fake_fn(eb::key_lerp_rgba::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      log.push_back({"rgba", reg(R_A1), reg(R_A3), reg(R_A2)});
      psp_store_u32(reg(R_A3), 0xDDCCBBAA);  // red 0xAA ... alpha 0xDD
    });
    fake_fn(gs::table_word_by_state_id::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      log.push_back({"area", 0, reg(R_A1), 0});
      // The top byte 0x44 must not reach the particle: over 0xDDCCBBAA only the low three bytes
      // are replaced, giving 0xDD332211.
      psp_store_u32(reg(R_A1), 0x44332211);
    });
    fake_fn(MOTION, [this] {
      motion_kind = reg(R_V1);
      ++motions;
      end_run();
    });
    fake_fn(LOOP_HEAD, [this] {
      ++loop_heads;
      end_run();
    });
  }
  // Needed before every run, because the step advances s7 and the frame pointer register in place.
  // Tests that want another timer or v1 set it afterwards, as this overwrites the timer with 7. It
  // leaves alpha_value alone.
  void prepare(u32 kind, u32 colour_mode, u32 scale_mode) {
    psp_store_u8(OBJECT + 36, kind);
    psp_store_u16(OBJECT + 56, 0x0106);  // level: & 3 gives 2
    psp_store_u16(PARTICLE + 2, 7);
    psp_store_u8(PARTICLE + 16, colour_mode);
    psp_store_u8(PARTICLE + 17, scale_mode);
    psp_store_u32(PARTICLE + 32, 0x12345678);
    psp_store_u32(PARTICLE + 80, 0);
    reg(R_SP) = FRAME_SP;
    reg(R_S0) = OBJECT;
    reg(R_S1) = PARTICLE;
    reg(R_S2) = 0;
    reg(R_S3) = 3;
    // The two indexes start apart, so a track taken through the wrong one shows in the log.
    reg(R_S7) = 5;   // key-track index
    reg(R_FP) = 11;  // colour-track index
    log.clear();
    motions = loop_heads = 0;
  }
  static u32 bits(f32 x) { return std::bit_cast<u32>(x); }
  std::vector<Lookup> log;
  f32 alpha_value = 0.0f;
  u32 motion_kind = 0, motions = 0, loop_heads = 0;
};

TEST_F(Class1cTracksTest, ColourModesTakeTheirTracksInOrder) {
  struct Case {
    u32 colour_mode, scale_mode;
    std::vector<Lookup> log;
    u32 key_after, colour_after, colour_word;
  };
  const u32 seven = bits(7.0f);
  // Mode 0 takes two key tracks, 5 for the scale and 6 for the alpha, so s7 ends at 7 and the
  // colour index stays 11. Mode 3 takes no colour track and keeps the word from prepare. Scale
  // mode 2 shows that any nonzero mode uses the vec2 lookup.
  const Case cases[] = {
      {1, 0, {{"vec3", 0x0A000005, PARTICLE + 64, seven}, {"rgba", 0x0C00000B, PARTICLE + 32, 7}}, 6, 12, 0xDDCCBBAA},
      {1, 1, {{"vec2", 0x0A000005, PARTICLE + 64, seven}, {"rgba", 0x0C00000B, PARTICLE + 32, 7}}, 6, 12, 0xDDCCBBAA},
      {2, 0,
       {{"vec3", 0x0A000005, PARTICLE + 64, seven}, {"rgba", 0x0C00000B, PARTICLE + 32, 7}, {"area", 0, FRAME_SP + 84, 0}},
       6, 12, 0xDD332211},
      {0, 0, {{"vec3", 0x0A000005, PARTICLE + 64, seven}, {"scalar", 0x0A000006, FRAME_SP + 88, seven}}, 7, 11, 0x80FFFFFF},
      {3, 2, {{"vec2", 0x0A000005, PARTICLE + 64, seven}}, 6, 11, 0x12345678},
  };
  alpha_value = 128.0f / 255.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour mode " << c.colour_mode << " scale mode " << c.scale_mode);
    prepare(5, c.colour_mode, c.scale_mode);
    call(gs::class1c_particle_tracks::address);
    ASSERT_EQ(log.size(), c.log.size());
    for (u32 i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].kind, c.log[i].kind) << i;
      EXPECT_EQ(log[i].track, c.log[i].track) << i;
      EXPECT_EQ(log[i].destination, c.log[i].destination) << i;
      EXPECT_EQ(log[i].time_bits, c.log[i].time_bits) << i;
    }
    EXPECT_EQ(reg(R_S7), c.key_after);
    EXPECT_EQ(reg(R_FP), c.colour_after);
    EXPECT_EQ(psp_load_u32(PARTICLE + 32), c.colour_word);
    EXPECT_EQ(motions, 1u);
    EXPECT_EQ(motion_kind, 5u);
  }
}

TEST_F(Class1cTracksTest, AlphaWordFromTheScalarTrack) {
  // The product with 255 is truncated, then cut to eight bits without clamping: 0.5 gives 127.5,
  // so 0x7F, and 1.2 gives 306, which wraps to 50, or 0x32.
  const struct {
    f32 value;
    u32 word;
  } cases[] = {{1.0f, 0xFFFFFFFF}, {0.0f, 0x00FFFFFF}, {1.2f, 0x32FFFFFF}, {0.5f, 0x7FFFFFFF}};  // 306 keeps 50
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    alpha_value = c.value;
    prepare(5, 0, 0);
    call(gs::class1c_particle_tracks::address);
    EXPECT_EQ(psp_load_u32(PARTICLE + 32), c.word);
  }
}

TEST_F(Class1cTracksTest, Kind25CyclesItsScaleTimeButNotItsColourTime) {
  prepare(25, 1, 0);
  psp_store_u16(PARTICLE + 2, 0xFFFD);  // a timer of -3
  call(gs::class1c_particle_tracks::address);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].time_bits, bits(3.0f));   // (0x0106 & 3) + 1
  EXPECT_EQ(log[1].time_bits, 0xFFFFFFFDu);  // the timer as an integer
  EXPECT_EQ(motion_kind, 25u);

  // Any other kind passes the sign-extended timer to the scale and alpha lookups alike, as a
  // float.
  prepare(6, 0, 0);
  psp_store_u16(PARTICLE + 2, 0xFFFD);
  call(gs::class1c_particle_tracks::address);
  EXPECT_EQ(log[0].time_bits, bits(-3.0f));
  EXPECT_EQ(log[1].time_bits, bits(-3.0f));
}

TEST_F(Class1cTracksTest, MotionSwitchByKind) {
  constexpr u32 OTHER = 0x08E10000;
  u32 other = 0;
  fake_fn(OTHER, [&] {
    EXPECT_EQ(kit::reg(R_V1), 45u);
    ++other;
    end_run();
  });
  psp_store_u32(CLASS1C_FRAME_OTHER_KINDS_CLASS1C_MOTIONS + 4 * 45, OTHER);
  prepare(45, 3, 0);
  call(gs::class1c_particle_tracks::address);
  EXPECT_EQ(other, 1u);

  // Kinds of 46 and more go straight to the tail and the loop step.
  psp_store_u32(CLASS1C_FRAME_OTHER_KINDS_CLASS1C_MOTIONS + 4 * 46, OTHER);
  // Entry 46 also leads to OTHER, so a count still at 1 proves that the bound check stops the
  // table read. The tail then adds the halfword at +10 to the one at +4.
  prepare(46, 3, 0);
  psp_store_u16(PARTICLE + 4, 0x0100);
  psp_store_u16(PARTICLE + 10, 0x0020);
  call(gs::class1c_particle_motion::address);
  EXPECT_EQ(other, 1u);
  EXPECT_EQ(loop_heads, 1u);
  EXPECT_EQ(psp_load_u16(PARTICLE + 4), 0x0120u);

  // The switch entry takes the kind from v1.
  prepare(3, 3, 0);
  // The object's own kind is 3, whose entry leads to MOTION, so OTHER is reached only if this
  // entry uses v1 without reloading the kind.
  reg(R_V1) = 45;
  call(0x09CA12DC);
  EXPECT_EQ(other, 2u);
}

}  // namespace
