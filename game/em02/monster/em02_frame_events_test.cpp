// The em02 monster's frame events: the dispatcher's fields and jump, every cue block's calls in
// order, the gates of the kind-2 and kind-36 events and the sustained cues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses, not host pointers. The monster record is read and written through its field
// offsets, while the sound manager's address serves only as a value to recognise when it arrives
// as an argument. They lie 0xC0000 apart, so the small field offsets used on the monster do not
// reach the other.
constexpr u32 MONSTER = 0x08C00000, SOUNDS = 0x08CC0000;

// Runs the real dispatcher and cue blocks against fake callees. Each fake sound call checks its
// monster argument and appends its remaining arguments as text to one shared list, so a single
// string comparison covers the values, the calling routine and the order across all three
// routines.
class Em02FrameEventsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em02::kit_register_module);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // Captures the fixture rather than a fixed answer, so a test can change the result between two
    // dispatcher calls.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = matches;
    });
    // The second argument is compared with the monster's area halfword as it stands at the time of
    // the call, so no test has to set that field. The result 0x5A5A is a marker that the
    // dispatcher test looks for in the sound word.
    fake_fn(eb::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), psp_load_u16(MONSTER + GAME_ACTOR_AREA));
      EXPECT_EQ(reg(R_A2), 2u);
      reg(R_V0) = 0x5A5A;
    });
    // Plain cues are written as a1:a2:a3 in decimal; registers 6, 91 and 52 give "6:91:52".
    fake_fn(gt::actor_motion_frame_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      cues.push_back(std::to_string(reg(R_A1)) + ":" + std::to_string(reg(R_A2)) + ":" + std::to_string(reg(R_A3)));
    });
    // The ranged form is written a1-a2:a3:t0/t1, for instance "100-154:10:34/-3". The dash and
    // slash keep it distinct from a plain cue. Its last argument, t2, is not in the text and so is
    // checked here to be 0.
    fake_fn(gt::actor_motion_frame_sound_c::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_T2), 0u);
      // t1 is printed as signed: 0xFFFFFFFD has to read as -3 to match the expected strings.
      cues.push_back(std::to_string(reg(R_A1)) + "-" + std::to_string(reg(R_A2)) + ":" + std::to_string(reg(R_A3)) +
                     ":" + std::to_string(reg(R_T0)) + "/" + std::to_string(static_cast<s32>(reg(R_T1))));
    });
    // The "d " prefix is what tells this routine's cues from plain ones, since both carry the same
    // three registers.
    fake_fn(gt::actor_motion_frame_sound_d::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      cues.push_back("d " + std::to_string(reg(R_A1)) + ":" + std::to_string(reg(R_A2)) + ":" + std::to_string(reg(R_A3)));
    });
  }
  // Reaches any block through the dispatcher itself. Motion ids start at 1001, so id 1020 selects
  // table slot 1020 - 1001 = 19, and the block's address is written into that 4-byte slot first.
  // Kind, action set, step and timer are left alone; a caller that depends on them must set them
  // before this.
  void run(u32 block) {
    cues.clear();
    psp_store_u32(EM02_EVENT_BLOCKS + 4 * 19, block);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1020);
    reg(R_A0) = MONSTER;
    call(em::em02_motion_frame_events::address);
  }
  // Puts a space between cues but none in front; a block that makes no cue gives an empty string.
  std::string joined() const {
    std::string s;
    for (const auto& c : cues) s += (s.empty() ? "" : " ") + c;
    return s;
  }
  std::vector<std::string> cues;
  // Starts at 1, the answer that lets the sound word be stored, so tests that do not care need not
  // set it.
  u32 matches = 1;
};

// A block's entry address in guest code and the joined cues expected from it.
struct Block {
  u32 entry;
  const char* cues;
};

// Cues stand in call order, which is not always ascending by their first number: the block at
// 0x09d278a4 makes 92:10:34 before 88:10:40. Do not sort them. The blocks with a kind gate are
// listed with the cues they make when that gate is closed.
const Block BLOCKS[] = {
    {0x09d26748, "6:91:52 280:84:52 48:9:34 52:9:40"},
    {0x09d267c0, "20:82:52 16:1:9 86:1:5 12:14:11 82:14:11"},
    {0x09d2682c, "6:70:52 6:22:0 96:42:52 28:1:5 94:1:9 60:26:17 108:25:17"},
    {0x09d268c0, "6:70:52 6:22:0 96:42:52 28:1:9 94:1:5 60:26:17 108:25:17"},
    {0x09d26954, "18:70:52 68:38:52 34:3:29 38:6:24 112:2:29 28:9:34 32:9:40 46:16:11 28:26:11"},
    {0x09d26a10, "46:70:52 6:22:0 58:26:11 128:1:9 46:1:5"},
    {0x09d26a7c, "24:35:52 4:17:17 36:4:9 68:4:5 98:4:9 134:4:5 30:2:24 62:2:29 92:2:24 126:2:29"},
    {0x09d26b4c, "50:70:52 4:15:17 4:22:0 102:4:5 134:4:9 80:13:34 84:13:40"},
    {0x09d26be0, "4:74:52 52:42:52 22:17:17 140:7:9 12:10:34 18:10:40 76:10:34 80:10:40 124:10:34 130:10:40 186:10:34 190:10:40 246:10:34 250:10:40 312:10:34 316:10:40 384:10:34 388:10:40"},
    {0x09d26d50, "30:10:34 34:10:40 100:10:34 104:10:40 46:24:17"},
    {0x09d26ebc, "4:89:52 28:10:34 32:10:40 90:12:34 94:12:40 140:12:34 144:12:40 46:26:17"},
    {0x09d26f64, "20:70:52 122:75:52 16:3:5 20:5:9 26:8:0 44:10:24 44:6:29 142:2:29 154:4:5 182:3:24 16:13:34 20:13:40 46:10:34 50:10:40 108:13:34 112:13:40"},
    {0x09d270ac, "20:71:52 86:72:52 94:27:52 176:33:52 4:23:0 96:26:17"},
    {0x09d2712c, "4:71:52 88:72:52 94:27:52 176:33:52 4:23:0 96:26:17"},
    {0x09d271ac, "82:75:52 4:15:11 180:15:11 30:28:52 238:42:52 86:25:51 44:1:9 94:1:5 250:1:5 300:1:5"},
    {0x09d2727c, "20:72:52 20:27:52 12:12:34 16:12:40 92:12:34 966:12:40"},
    {0x09d272fc, "32:74:52 148:33:52 18:4:5 144:4:5 44:26:29 22:15:11 80:15:11"},
    {0x09d27390, "108:70:52 4:28:52 50:29:52 56:26:51 14:1:5 172:4:5 4:17:17 62:17:17 142:17:17"},
    {0x09d2744c, "4:76:52 170:78:52 88:41:52 10:23:0 16:1:9 184:4:9 206:4:5 20:17:11 134:15:11 18:9:34 22:9:40 122:9:34 126:9:40"},
    {0x09d27558, "4:79:52 100:80:52 26:1:9 54:1:5 196:1:9 226:1:5 72:6:24 10:23:0 32:9:34 36:9:40 160:15:11"},
    {0x09d2763c, "4:79:52 194:78:52 120:41:52 22:20:9 30:3:5 56:3:24 60:6:24 32:9:34 36:9:40 74:16:11 20:15:11 70:24:17 168:1:9 156:24:17 262:0:5"},
    {0x09d27770, "4:79:52 194:78:52 120:41:52 30:6:9 34:20:5 162:1:5 64:3:24 66:6:24 26:9:34 30:9:40 4:16:11 70:15:11 26:26:17 64:24:11 248:0:5"},
    {0x09d278a4, "4:73:52 112:53:52 406:53:52 640:41:52 18:3:9 130:1:5 274:18:9 310:6:0 92:10:34 88:10:40 234:10:34 238:10:40 418:25:0 408:22:0 88:26:17 216:17:11 230:26:17 596:17:11"},
    {0x09d27a14, "4:76:52 4:14:34 8:14:40 4:24:17"},
    {0x09d27a6c, "14:83:52 14:8:0 52:6:51 120:2:24 134:2:29 280:4:5 220:4:9 166:21:0 138:33:52 204:2:24"},
    {0x09d27b3c, "4:73:52 296:86:52 82:47:52 172:48:52 36:3:29 36:7:24 56:6:51 134:22:0 4:17:11 24:26:17 96:24:17 142:26:17 312:24:17"},
    {0x09d27c48, "4:80:52 140:90:52 302:89:52 4:21:0 140:23:0 220:3:29 220:6:24"},
    {0x09d27d18, "4:80:52 120:53:52 354:50:52 354:43:52 430:53:52 4:21:0 80:24:17 318:15:11"},
    {0x09d27dc0, "8:91:52 186:33:52 22:9:34 26:9:40"},
    {0x09d27e18, "4:31:52 28:10:34 32:10:40 106:10:34 110:10:40"},
    {0x09d27e84, "4-200:85:52/10 4-200:45:52/10 62:12:34 66:12:40 4:15:17 120:17:17 4:24:11 52:24:11"},
    {0x09d27f44, "4:71:52 80:72:52 94:27:52 130:33:52 156:30:52 56:10:34 60:10:40 122:12:34 126:12:40 180:12:34 186:12:40 244:12:34 148:12:40 62:7:5 4:23:0 4:15:17 76:26:17"},
    {0x09d280a0, "4:90:52 150:80:52 320:51:52 420:52:52 4:23:0 248:6:29 266:8:51 234:25:51"},
    {0x09d28148, "18:14:34 22:14:40 70:12:34 74:12:40 22:5:9"},
    {0x09d281b4, "4:63:51 4:64:40 8:64:34 4:34:51 38:12:34 40:12:40 78:10:34 82:10:40 158:9:34 162:9:40 44:32:52 36:18:5 62:5:9 158:1:9 84:6:0"},
    {0x09d282e8, "16:73:52 24:14:34 28:14:40 4:63:51 4:64:40 8:64:34"},
    {0x09d28368, "4:63:51 4:64:40 8:64:34 34:65:51 34:64:40 38:64:34"},
    {0x09d283e8, "4:63:51 4:64:40 8:64:34 4:34:51"},
    {0x09d28440, "4:63:51 4:64:40 8:64:34 34:65:51 34:64:40 38:64:34"},
    {0x09d284c0, "32:74:52 148:33:52 18:4:9 144:4:9 44:26:24 22:15:11 80:15:11"},
};

TEST_F(Em02FrameEventsTest, EveryBlockMakesItsCuesInOrder) {
  // Kind 71 is neither 2 nor 36, so the gated blocks take their ordinary path.
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 71);
  for (const Block& b : BLOCKS) {
    SCOPED_TRACE(testing::Message() << std::hex << b.entry);
    run(b.entry);
    EXPECT_EQ(joined(), b.cues);
  }
}

TEST_F(Em02FrameEventsTest, DispatcherKeepsItsFieldsAndSkipsOtherCodes) {
  struct Case {
    u32 code, matches;
    bool runs;
    u32 sound_word;
  };
  // Ids 1001 and 1041 are the two ends of the 41 slots, 1000 and 1042 their nearest neighbours
  // outside. For the match result, 0x101 counts as a match while 0 and 2 do not, so the low byte
  // must be exactly 1. A failed match leaves the sound word alone but still runs the block.
  const Case cases[] = {{1001, 1, true, 0x5A5A}, {1041, 0x101, true, 0x5A5A}, {1000, 1, false, 0x5A5A},
                        {1042, 1, false, 0x5A5A}, {1020, 0, true, 0x1111}, {1020, 2, true, 0x1111}};
  // Every slot gets the same block, which makes four cues, so a count of 4 means a block ran
  // whichever id was used.
  for (u32 k = 0; k < 41; ++k) psp_store_u32(EM02_EVENT_BLOCKS + 4 * k, 0x09d27a14);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    cues.clear();
    matches = c.matches;
    // Presets that differ from every value the dispatcher could store here: 0x1111 surviving means
    // no store, and 7 surviving would mean the motion code was not copied. That copy is expected
    // even for ids outside the table.
    psp_store_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B, 0x1111);
    psp_store_u16(MONSTER + EM02_MONSTER_MOTION_CODE, 7);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.code);
    reg(R_A0) = MONSTER;
    call(em::em02_motion_frame_events::address);
    EXPECT_EQ(psp_load_u16(MONSTER + EM02_MONSTER_MOTION_CODE), c.code);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), c.sound_word);
    EXPECT_EQ(cues.size(), c.runs ? 4u : 0u);
  }
}

TEST_F(Em02FrameEventsTest, TheKind2EventSilencesItsFirstBlock) {
  struct Case {
    u32 kind, group;
    bool silent;
  };
  // Only kind 2 together with action set 6 silences the block; the other two rows each change one
  // of the pair and expect all four cues.
  const Case cases[] = {{2, 6, true}, {2, 5, false}, {36, 6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.group);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
    run(0x09d26748);
    EXPECT_EQ(cues.size(), c.silent ? 0u : 4u);
  }
}

TEST_F(Em02FrameEventsTest, TheKind2EventSustainsTwoCuesByItsTimer) {
  // The falloff table is indexed by kind, one byte each. 0xFD read as a signed byte is -3, the
  // value after the slash in the sustained cues.
  psp_store_u8(ACTOR_KIND_SOUND_FALLOFFS + 2, 0xFD);
  struct Case {
    u32 kind, group, step, timer;
    const char* cues;
  };
  // The timer rows pin both windows at their edges: the cue at 100 is sustained from 49 to 85, the
  // one at 104 from 51 to 85, so at 49 and 50 only the first is. Outside its window a cue is still
  // made, in its plain form and at the same place in the order. The last three rows keep the timer
  // inside both windows and break step, action set and kind in turn.
  const Case cases[] = {
      {2, 6, 4, 50, "30:10:34 34:10:40 100-154:10:34/-3 104:10:40 46:24:17"},
      {2, 6, 4, 51, "30:10:34 34:10:40 100-154:10:34/-3 104-154:10:40/-3 46:24:17"},
      {2, 6, 4, 49, "30:10:34 34:10:40 100-154:10:34/-3 104:10:40 46:24:17"},
      {2, 6, 4, 48, "30:10:34 34:10:40 100:10:34 104:10:40 46:24:17"},
      {2, 6, 4, 85, "30:10:34 34:10:40 100-154:10:34/-3 104-154:10:40/-3 46:24:17"},
      {2, 6, 4, 86, "30:10:34 34:10:40 100:10:34 104:10:40 46:24:17"},
      {2, 6, 4, 0xFFFFFFFF, "30:10:34 34:10:40 100:10:34 104:10:40 46:24:17"},
      {2, 6, 3, 60, "30:10:34 34:10:40 100:10:34 104:10:40 46:24:17"},
      {2, 5, 4, 60, "30:10:34 34:10:40 100:10:34 104:10:40 46:24:17"},
      {36, 6, 4, 60, "30:10:34 34:10:40 100:10:34 104:10:40 46:24:17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.group << " " << c.step << " " << c.timer);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, c.step);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, c.timer);
    run(0x09d26d50);
    EXPECT_EQ(joined(), c.cues);
  }
}

TEST_F(Em02FrameEventsTest, TheKind36EventSendsOneCueDirectly) {
  struct Case {
    u32 kind, group;
    const char* cues;
  };
  // With kind 36 and action set 6 the block makes a single cue through the d routine, with the
  // same numbers as its ordinary first cue, and the other six are not made. Changing either field
  // alone brings back all seven plain cues.
  const Case cases[] = {{36, 6, "d 4:80:52"},
                        {36, 5, "4:80:52 140:90:52 302:89:52 4:21:0 140:23:0 220:3:29 220:6:24"},
                        {2, 6, "4:80:52 140:90:52 302:89:52 4:21:0 140:23:0 220:3:29 220:6:24"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.group);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
    run(0x09d27c48);
    EXPECT_EQ(joined(), c.cues);
  }
}

}  // namespace
