// The family-5 residents' actions 5 and 6, frame by frame: the knock-down sequences through their
// step tables (braking, landing, the lying count gated by the record check, the 60-frame fade,
// the hand-over), the resolution after the fade, the held-down sequence with its periodic effect
// and sounds, and the scripted entry walk (fixed points, distance test, turning and easing).
#include "game/game_task/resident_family_5/family5_test_fixture.h"

namespace {

using namespace family5_test;
namespace gt = game::game_task;

// Fixture for the step-driven sequences of actions 5 and 6. It puts the addresses of their step
// routines into emulated memory, so that the code under test can pick each step from its table.
class Family5DownTest : public Family5Test {
 protected:
  // The tables go in after the base SetUp, so nothing the base prepares can overwrite them. Entry
  // i sits at base + 4 * i, so the order of each array is the step numbering the tests rely on;
  // swapping two entries would change which routine a step number runs.
  void SetUp() override {
    Family5Test::SetUp();
    const u32 normal[] = {gt::knockdown_fade_step0::address, gt::knockdown_fade_step1::address,
                          gt::knockdown_fade_step2::address, gt::knockdown_fade_step3::address,
                          gt::knockdown_fade_step4::address, gt::knockdown_fade_step5::address,
                          gt::knockdown_fade_step6::address};
    const u32 direct[] = {gt::knockdown_fade_direct_step0::address, gt::knockdown_fade_direct_step1::address,
                          gt::knockdown_fade_direct_step2::address, gt::knockdown_fade_direct_step3::address,
                          gt::knockdown_fade_direct_step4::address, gt::knockdown_fade_direct_step5::address};
    const u32 entry[] = {gt::scripted_entry_step0::address, gt::scripted_entry_step1::address,
                         gt::scripted_entry_step2::address, gt::scripted_entry_step3::address,
                         gt::scripted_entry_step4::address, gt::scripted_entry_step5::address};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09C0FB28 + 4 * i, normal[i]);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0FB48 + 4 * i, direct[i]);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0FB60 + 4 * i, entry[i]);
  }
  // One frame of a knock-down: the per-frame part, then the step's lines.
  Log down(u32 routine) {
    // Runs one frame and checks what the knock-downs do on every frame whatever their step: 10 in
    // the halfwords at +862 and +698, and a leading "status 0 0". That entry is then removed, so
    // the expected logs below hold just the step's own lines.
    Log l = frame(routine);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), 10u);
    EXPECT_FALSE(l.empty());
    // EXPECT_FALSE lets the test go on after a failure, so this guard is what keeps front() and
    // erase() off an empty log.
    if (!l.empty()) {
      EXPECT_EQ(l.front(), "status 0 0");
      l.erase(l.begin());
    }
    return l;
  }
};

TEST_F(Family5DownTest, KnockdownAndFade) {
  saved_ra_check = true;
  const u32 seq = gt::knockdown_fade_sequence::address;
  // With 0x9000 here the fall uses motion 67; KnockdownDirect stores 0x1000 and gets motion 62.
  psp_store_u16(ACTOR + 864, 0x9000);
  psp_store_u8(ACTOR + 640, 3);
  EXPECT_EQ(down(seq), (Log{"motion 67 0 0", "rseq"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  // The launch waits for motion frame 10: 9.5 gives nothing, and exactly 10.0 is already enough.
  current = 9.5f;
  EXPECT_EQ(down(seq), (Log{}));
  current = 10.0f;
  EXPECT_EQ(down(seq), (Log{"launch"}));
  // Both axes are braked; a negative product leaves the acceleration.
  psp_store_float(ACTOR + 584, 1.0f);
  psp_store_float(ACTOR + 600, -2.0f);
  psp_store_float(ACTOR + 576, 0.0f);
  // On z, 1.0 * -2.0 = -2.0 is negative, so the acceleration stays. On x, 0.0 * -3.0 gives -0.0,
  // which does not compare below zero, so the acceleration is cleared.
  psp_store_float(ACTOR + 592, -3.0f);
  EXPECT_EQ(down(seq), (Log{"gravity"}));
  EXPECT_EQ(psp_load_float(ACTOR + 600), -2.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 592), 0.0f);
  // The landing is noticed after that frame's gravity, so both appear in one log. The next step
  // then idles until layer 0 has ended.
  landed = 1;
  EXPECT_EQ(down(seq), (Log{"gravity", "motion 63 6 0", "clearva"}));
  EXPECT_EQ(down(seq), (Log{}));
  end_layer0();
  // Of the two bits set here, lying down clears bit 0 and keeps bit 1, hence 3 becomes 2.
  psp_store_u32(ACTOR + 1040, 3);
  EXPECT_EQ(down(seq), (Log{"motion 64 0 0", "link+"}));
  EXPECT_EQ(counter(), 1800u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 2u);
  mode_check = 0x100;  // only the low byte counts
  EXPECT_EQ(down(seq), (Log{"link~"}));
  EXPECT_EQ(counter(), 1800u);
  mode_check = 1;
  // From 2, the first frame counts to 1 and stays; the second reaches 0, logs "link-", loads 60
  // for the fade and moves to step 5.
  set_counter(2);
  EXPECT_EQ(down(seq), (Log{"link~"}));
  EXPECT_EQ(down(seq), (Log{"link~", "link-"}));
  EXPECT_EQ(counter(), 60u);
  EXPECT_EQ(step(), 5u);
  // Bits 15 and 16 are both set so that the check after the fade shows bit 15 cleared and its
  // neighbour untouched.
  psp_store_u32(ACTOR + 1592, 0x18000);
  std::vector<u32> levels;
  // The checked levels fit 255 * counter / 60, cut to a whole number after the counter has gone
  // down: 59 gives 250.75, so 250; 58 gives 246.5, so 246; 1 gives 4; 0 gives 0.
  for (int i = 0; i < 60; ++i) {
    down(seq);
    levels.push_back(psp_load_u8(ACTOR + 560));
  }
  EXPECT_EQ(levels[0], 250u);
  EXPECT_EQ(levels[1], 246u);
  EXPECT_EQ(levels[58], 4u);
  EXPECT_EQ(levels[59], 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x10000u);
  EXPECT_EQ(step(), 6u);
  // Step 6 repeats without effect until the byte at +1755 is set. The request then goes out once,
  // because the step moves on to 7.
  EXPECT_EQ(down(seq), (Log{}));
  psp_store_u8(ACTOR + 1755, 1);
  EXPECT_EQ(down(seq), (Log{"req 5 2 4"}));
  EXPECT_EQ(step(), 7u);
  EXPECT_EQ(down(seq), (Log{}));
  // Steps 7 and 200 lie beyond the seven table entries, so they have to do nothing instead of
  // being used as an index.
  set_step(200);
  EXPECT_EQ(down(seq), (Log{}));
}

TEST_F(Family5DownTest, FadeEndsAtOnceOnARunOutCounter) {
  set_step(5);
  // Read as signed this is -16, so the fade counts as over at once: level 0, bit 15 cleared, next
  // step. The counter itself is not lowered any further. An unsigned reading would keep the fade
  // running for billions of frames.
  set_counter(0xFFFFFFF0u);
  psp_store_u8(ACTOR + 560, 77);
  psp_store_u32(ACTOR + 1592, 0x8001);
  psp_store_u8(ACTOR + 1755, 1);  // handed over already: the hand-over step waits for its own frame
  EXPECT_EQ(down(gt::knockdown_fade_sequence::address), (Log{}));
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 1u);
  EXPECT_EQ(counter(), 0xFFFFFFF0u);
  EXPECT_EQ(step(), 6u);
  // The same in the direct knock-down, whose fade is step 4.
  set_step(4);
  set_counter(0xFFFFFFF0u);
  psp_store_u8(ACTOR + 560, 77);
  EXPECT_EQ(down(gt::knockdown_fade_sequence_direct::address), (Log{}));
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 0u);
  EXPECT_EQ(step(), 5u);
}

TEST_F(Family5DownTest, KnockdownDirect) {
  const u32 seq = gt::knockdown_fade_sequence_direct::address;
  psp_store_u16(ACTOR + 864, 0x1000);
  psp_store_u8(ACTOR + 640, 3);
  // The direct form launches on its first frame, with 10 as the motion's last number, where the
  // other form waits for frame 10. That is why its table is one step shorter and its fade is step
  // 4. It also leaves the byte at +640 alone.
  EXPECT_EQ(down(seq), (Log{"motion 62 0 10", "rseq", "launch"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 3u);
  psp_store_float(ACTOR + 584, 1.0f);
  psp_store_float(ACTOR + 600, 2.0f);
  psp_store_float(ACTOR + 576, 1.0f);
  // Both products are 1.0 * 2.0 = 2.0, which would clear either axis under the two-axis rule, so
  // the surviving x value shows that this form brakes z alone.
  psp_store_float(ACTOR + 592, 2.0f);
  EXPECT_EQ(down(seq), (Log{"gravity"}));
  EXPECT_EQ(psp_load_float(ACTOR + 600), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 592), 2.0f);  // x is never braked here
  landed = 1;
  EXPECT_EQ(down(seq), (Log{"gravity", "motion 63 6 0", "clearva"}));
  end_layer0();
  EXPECT_EQ(down(seq), (Log{"motion 64 0 0", "link+"}));
  set_counter(1);
  EXPECT_EQ(down(seq), (Log{"link~", "link-"}));
  // A counter of 1 reaches 0 within the frame, which skips the other 59 frames of the fade.
  set_counter(1);
  down(seq);
  EXPECT_EQ(step(), 5u);
  psp_store_u8(ACTOR + 1755, 1);
  EXPECT_EQ(down(seq), (Log{"req 5 2 4"}));
  EXPECT_EQ(down(seq), (Log{}));
}

TEST_F(Family5DownTest, ResolveAfterTheFadeAndTheHandlers) {
  // Mode 0 writes 2 to the byte at +468 and requests nothing; mode 1 makes the request and leaves
  // the byte. The step is not set again between the two frames, so resolving must not advance it.
  mode_value = 0;
  psp_store_u8(ACTOR + 468, 0);
  EXPECT_EQ(frame(gt::faded_actor_resolve::address), (Log{}));
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 2u);
  mode_value = 1;
  psp_store_u8(ACTOR + 468, 0);
  EXPECT_EQ(frame(gt::faded_actor_resolve::address), (Log{"req 0 1 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 0u);
  set_step(1);
  EXPECT_EQ(frame(gt::faded_actor_resolve::address), (Log{}));
  // The handlers by sub-action.
  set_step(200);
  const struct { u32 handler, sub; Log want; } rows[] = {
      {gt::action5_dispatch::address, 0, {"status 0 0"}},
      {gt::action5_dispatch::address, 1, {"status 0 0"}},
      {gt::action5_dispatch::address, 2, {}},
      {gt::action5_dispatch::address, 3, {}},
      {gt::action6_dispatch::address, 0, {"init 1"}},
      {gt::action6_dispatch::address, 1, {}},
      {gt::action6_dispatch::address, 2, {}},
  };
  for (const auto& r : rows) {
    psp_store_u8(ACTOR + 665, r.sub);
    // Cleared for each row so that a value left by an earlier handler cannot pass for a new store.
    psp_store_u16(ACTOR + 862, 0);
    EXPECT_EQ(frame(r.handler), r.want) << r.sub;
  }
  // Sub-actions 1 and 2 of action 6 both log nothing, so the 5 at +862 is what proves that
  // sub-action 1 reaches the entry walk.
  psp_store_u8(ACTOR + 665, 1);
  frame(gt::action6_dispatch::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 5u);  // the entry walk's per-frame stores
}

TEST_F(Family5DownTest, HeldDown) {
  saved_ra_check = true;
  const u32 seq = gt::held_down_sequence::address;
  psp_store_u8(ACTOR + 640, 4);
  EXPECT_EQ(frame(seq), (Log{"init 1", "motion 71 30 36", "gauge1", "clr1108"}));
  EXPECT_EQ(counter(), 1800u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(frame(seq), (Log{"init 1"}));
  end_layer0();
  psp_store_float(ACTOR + 1200, 1.0f);
  EXPECT_EQ(frame(seq), (Log{"init 1", "rseqb"}));
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 0.0f);
  // The held wait: the effect every frame, the sound on multiples of 135, the count only while
  // the record check answers.
  const std::string phase = "phase 11 0 -20 0 0 1";
  // 270 is 2 * 135, so the sound is due. With the record check at 0 the effect and sound still
  // come, but the counter stays at 2.
  psp_store_u16(GAME_STATE + 28, 270);
  mode_check = 0;
  set_counter(2);
  EXPECT_EQ(frame(seq), (Log{"init 1", phase, "pick 1 4 2 4", "jsound 2 0 0"}));
  EXPECT_EQ(counter(), 2u);
  psp_store_u16(GAME_STATE + 28, 271);
  mode_check = 1;
  EXPECT_EQ(frame(seq), (Log{"init 1", phase}));
  EXPECT_EQ(counter(), 1u);
  // Zero is also a multiple of 135, so the sound plays again. The same frame takes the counter
  // from 1 to 0, loads 60 and starts the fade.
  psp_store_u16(GAME_STATE + 28, 0);
  EXPECT_EQ(frame(seq), (Log{"init 1", phase, "pick 1 4 2 4", "jsound 2 0 0"}));
  EXPECT_EQ(counter(), 60u);
  EXPECT_EQ(step(), 3u);
  frame(seq);
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 250u);
  set_counter(1);
  frame(seq);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(frame(seq), (Log{"init 1"}));
  psp_store_u8(ACTOR + 1755, 1);
  EXPECT_EQ(frame(seq), (Log{"init 1", "req 5 2 4"}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(frame(seq), (Log{"init 1"}));
}

TEST_F(Family5DownTest, ScriptedEntry) {
  saved_ra_check = true;
  const u32 seq = gt::scripted_entry_sequence::address;
  psp_store_u32(ACTOR + 1040, 0x7);
  psp_store_u8(ACTOR + 640, 3);
  // Only the low 16 bits of the facing are stored, so 0x12345 becomes 0x2345.
  toward = 0x12345;
  EXPECT_EQ(frame(seq), (Log{"size", "motion 3 0 0"}));
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0x4u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 512), 10475.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 520), 9026.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 1488), 11780.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 1496), 7053.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x2345u);
  EXPECT_EQ(counter(), 300u);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 5u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
  // Far from the target (the height does not count): the counter decides.
  psp_store_float(ACTOR + 516, 5000.0f);
  psp_store_float(ACTOR + 1492, -5000.0f);
  // 60 and 81 give the square root of 10161, about 100.8, which is still too far; 60 and 80 give
  // exactly 100, which counts as arrived. The heights, 10000 apart, would spoil both cases if they
  // were included.
  psp_store_float(ACTOR + 512, 11780.0f - 60.0f);
  psp_store_float(ACTOR + 520, 7053.0f + 81.0f);  // 100.8 away
  toward = 0x2F00F;  // faced again on every frame
  EXPECT_EQ(frame(seq), (Log{}));
  EXPECT_EQ(counter(), 299u);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0xF00Fu);
  psp_store_float(ACTOR + 520, 7053.0f + 80.0f);  // exactly 100
  EXPECT_EQ(frame(seq), (Log{"motion 1 10 0"}));
  EXPECT_EQ(counter(), 240u);
  set_counter(1);
  EXPECT_EQ(frame(seq), (Log{"motion 21 0 0"}));
  // The turn adds 618 per frame without wrapping to 16 bits: 0xFF00 + 618 = 0x1016A.
  psp_store_u32(ACTOR + 500, 0xFF00);
  EXPECT_EQ(frame(seq), (Log{}));
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0xFF00u + 618);
  end_layer0();
  EXPECT_EQ(frame(seq), (Log{"motion 14 6 0"}));
  EXPECT_EQ(psp_load_float(ACTOR + 1488), 9905.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 1496), 11048.0f);
  // Easing by a sixteenth of the raw difference, arithmetically shifted.
  play_layer0();
  toward = 0x1000;
  // The difference is 0x1000 - 0x10100 = -61696, a sixteenth is -3856, and the yaw becomes 0xF1F0.
  // The difference is not reduced to the shorter way round, and an unsigned shift would give a
  // huge positive step.
  psp_store_u32(ACTOR + 500, 0x10100);
  EXPECT_EQ(frame(seq), (Log{}));
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x10100u + static_cast<u32>((0x1000 - 0x10100) >> 4));
  end_layer0();
  EXPECT_EQ(frame(seq), (Log{"motion 15 10 0"}));
  EXPECT_EQ(counter(), 90u);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x1000u);
  // The counter reaches 0, but the step also needs the flag's low byte, which is 0 in 0x100. The
  // walk therefore waits at 0 until the flag is 1.
  set_counter(1);
  flag = 0x100;
  EXPECT_EQ(frame(seq), (Log{}));
  EXPECT_EQ(counter(), 0u);
  flag = 1;
  psp_store_u32(ACTOR + 1040, 0);
  EXPECT_EQ(frame(seq), (Log{"enter01"}));
  EXPECT_EQ(counter(), 0u);  // held at 0 while the flag was awaited, not counted below
  EXPECT_EQ(psp_load_u8(ACTOR + 1204), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 1u);
  set_step(6);
  EXPECT_EQ(frame(seq), (Log{}));
}

TEST_F(Family5DownTest, ScriptedEntryEndsOnTheCounterWithoutTheDistance) {
  set_step(1);
  set_counter(1);
  // A comparison with NaN is false, so the arrival test must be of the form "distance <= 100".
  // Written as "not greater than 100", it would end the walk at once in the second case, where the
  // counter still has frames left.
  psp_store_float(ACTOR + 512, std::numeric_limits<f32>::quiet_NaN());
  EXPECT_EQ(frame(gt::scripted_entry_sequence::address), (Log{"motion 1 10 0"}));
  set_step(1);
  set_counter(5);
  EXPECT_EQ(frame(gt::scripted_entry_sequence::address), (Log{}));  // a distance that is not a number
}

}  // namespace
