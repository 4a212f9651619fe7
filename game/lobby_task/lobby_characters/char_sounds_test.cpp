/*
 * Calls the lobby characters' sound routines one at a time through guest registers and checks the
 * calls they make, the arguments they pass and the bytes they leave in guest memory. The fixture
 * puts fakes in place of the engine functions; most add a line to a log, and the rest only check
 * their inputs and give back a value. A test sets the fixture's answers and the character's bytes,
 * calls an entry through sound() or remap(), then compares the whole log, so order and missing
 * calls count as much as arguments. Guest memory and answers carry over between calls within a
 * test, so later cases build on earlier ones unless they set a value again.
 */
#include "game/lobby_task/lobby_characters/char_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

// Three separate addresses, so that a routine loading the wrong global pointer fails the a0 check
// in the fake it reaches.
constexpr u32 SOUNDS = 0x08BC0000;
constexpr u32 MEMBER_STATE = 0x08BD0000;
constexpr u32 RECORDS_OBJECT = 0x08BE0000;
constexpr u32 OWNER = 0xCAFE0001;
// Logged in decimal, so this value shows up as 97 in the voice line of the ex cue.
constexpr u32 DRAW_FLAGS = 0x61;

}  // namespace

// The public-style answers at the end of the class steer the fakes, while the helpers write the
// character's bytes and run an entry. The defaults let a cue through: current area, frame passed,
// area 13, both low flag bits set.
class CharSoundTest : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, MEMBER_STATE);
    psp_store_u32(GAME_SUB_RECORDS_PTR, RECORDS_OBJECT);
    psp_store_u32(CHAR + LOBBY_CHARACTER_OWNER, OWNER);
    // Differs from the flag byte 3 set below, so a damping byte still at 0x55 proves that the
    // area-13 flags were not applied.
    psp_store_u8(SOUNDS + SOUND_MANAGER_ATTENUATION_MODE, 0x55);
    // The answer goes back as a full word, which lets a test put bits above the low byte and check
    // that the routine masks them off.
    logged_line(ge::actor_id666_matches_record::address, "area?", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      reg(R_V0) = in_area;
    });
    // Adds no log line; its call is proved instead by the request fakes, which expect this value
    // in t0 or a3.
    fake_fn(ge::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      reg(R_V0) = DRAW_FLAGS;
    });
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // The cue's frame arrives in f12 and the cue routines never load it themselves, so this
      // fails if something before the test overwrites it. 37.5 has an exact float form, so plain
      // equality is enough.
      EXPECT_EQ(guest_regs.f[12], 37.5f);
      reg(R_V0) = window;
    });
    // The line reads bank, id, voice word, t1, position, class, then the three outgoing stack
    // words. The damping byte is read during the call, so the line also proves that the flags were
    // applied before the request and not after it.
    logged_line(ge::sound_effect_request_at::address, "at", {}, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_T0), DRAW_FLAGS);
      note(" " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T1)) + " " +
                    pos(reg(R_T2)) + " " + n(reg(R_T3)) + " | " + owner(psp_load_u32(reg(R_SP))) + " " +
                    n(psp_load_u32(reg(R_SP) + 4)) + " " + n(psp_load_u32(reg(R_SP) + 8)) + " | damp " +
                    n(damping()));
    });
    // Here t2 carries the owner word where the positioned request has its position, and a single
    // outgoing stack value is logged, by its low byte.
    logged_line(ge::sound_effect_request::address, "plain", {}, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_T0), DRAW_FLAGS);
      note(" " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T1)) + " " +
                    owner(reg(R_T2)) + " " + n(reg(R_T3)) + " | " + n(psp_load_u8(reg(R_SP))));
    });
    // The argument order differs from the other positioned request: draw flags in a3, position in
    // t1, class in t2 and owner in t3, with one stack word.
    logged_line(ge::sound_effect_request_at_b::address, "at_b", {}, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A3), DRAW_FLAGS);
      note(" " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_T0)) + " " + pos(reg(R_T1)) + " " +
                    n(reg(R_T2)) + " " + owner(reg(R_T3)) + " | " + n(psp_load_u32(reg(R_SP))));
    });
    logged_line(ge::voice_op_by_t0::address, "voice", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
    });
    logged_line(ge::random16::address, "random", {}, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = random;
    });
    logged_line(ge::member_score_class::address, "score", {}, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      // Logs the record's distance from member 0, so member 2 appears as 2 * 112 = 224 whatever
      // the base address is.
      note(" " + n(reg(R_A1) - member(0)));
      reg(R_V0) = score_class;
    });
    logged_line(gs::gs_member_record_count::address, "members", {}, [this] {
      EXPECT_EQ(reg(R_A0), RECORDS_OBJECT);
      reg(R_V0) = members;
    });
    logged_line(gs::game_state_byte_431868_get::address, "records", {}, [this] {
      EXPECT_EQ(reg(R_A0), MEMBER_STATE);
      reg(R_V0) = records;
    });
    logged_line(gs::object_get_word108::address, "word108", {}, [this] {
      EXPECT_EQ(reg(R_A0), MEMBER_STATE);
      // Hands out one queued word per read and 0 once the queue is empty. The bank-7 remap reads
      // this word twice when the first answer is not 1, so a test can give the two reads different
      // answers.
      reg(R_V0) = words108.empty() ? 0 : words108.front();
      if (!words108.empty()) words108.erase(words108.begin());
    });
    area(13);
    // Bits 0 and 1 together: damping is on, hence "damp 3" in most expected lines, and the shared
    // bit the member remaps need is set.
    flags1157(3);
  }
  // Any other address prints as a number, so a wrong position shows up in the failed comparison.
  static std::string pos(u32 at) { return at == CHAR + LOBBY_CHARACTER_POSITION ? "pos" : n(at); }
  static std::string owner(u32 w) { return w == OWNER ? "owner" : n(w); }
  u32 damping() const { return psp_load_u8(SOUNDS + SOUND_MANAGER_ATTENUATION_MODE); }
  void area(u32 id) { psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, id); }
  void flags1157(u32 v) { psp_store_u8(CHAR + LOBBY_CHARACTER_SOUND_FLAGS, v); }
  u32 flags1157() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_SOUND_FLAGS); }
  static u32 member(u32 i) { return GAME_STATE + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * i; }
  // Clears the log first, so the returned lines belong to this call alone, and reloads a0 to t0
  // and f12 because the previous call may have changed them. Memory is not reset. The entry's v0
  // is still readable afterwards.
  Lines sound(u32 entry, u32 a1, u32 a2, u32 a3 = 0, u32 t0 = 0) {
    clear_log();
    reg(R_A0) = CHAR;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    reg(R_T0) = t0;
    guest_regs.f[12] = 37.5f;
    call(entry);
    return lines();
  }
  // The character in member motion CODE as a kind-3 character sharing its member's mark.
  void member_motion(u32 code) {
    psp_store_u8(CHAR + LOBBY_CHARACTER_KIND, 3);
    flags1157(3);
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, code);
  }
  // The log is kept after the call, so lines() can still show which reads the remap made.
  u32 remap(u32 entry, u32 id) {
    sound(entry, id, 0);
    return reg(R_V0);
  }

  // With members and records at 0 neither remap rule can apply, so ids come through unchanged
  // until a test raises them.
  u32 in_area = 1, window = 1, random = 0, score_class = 0, members = 0, records = 0;
  std::vector<u32> words108;
};

TEST_F(CharSoundTest, TheFixedBankRequestsPlayOnlyForTheCurrentArea) {
  const struct {
    u32 entry, bank;
  } family[] = {{lt::lobby_obj_sound_b7::address, 7},   {lt::lobby_obj_sound_b3::address, 3},
                {lt::lobby_obj_sound_b3_b::address, 3}, {lt::lobby_obj_sound_b3_c::address, 3},
                {lt::lobby_obj_sound_b1::address, 1}};
  for (const auto& f : family) {
    SCOPED_TRACE(f.entry);
    flags1157(3);
    // The previous bank's accepted request left 3 here, so the marker has to be restored before
    // the refused call.
    psp_store_u8(SOUNDS + SOUND_MANAGER_ATTENUATION_MODE, 0x55);
    in_area = 0x100;  // only the low byte counts
    EXPECT_EQ(sound(f.entry, 44, CHAR + LOBBY_CHARACTER_POSITION), (Lines{"area?"}));
    EXPECT_EQ(damping(), 0x55u);
    // The low byte is 1, so the request goes out despite the bit above it. The id of all ones is
    // logged as -1, showing that the full word is passed on.
    in_area = 0x201;
    EXPECT_EQ(sound(f.entry, 0xFFFFFFFF, CHAR + LOBBY_CHARACTER_POSITION),
              (Lines{"area?", "at " + std::to_string(f.bank) + " -1 0 0 pos 2 | owner 0 0 | damp 3"}));
  }
}

TEST_F(CharSoundTest, TheObjectSoundIsPositionedWithTheCallersClassOrPlainWithoutAPosition) {
  // Class 5 comes in through t0, which the draw flags then take over, so the routine must have
  // saved it first.
  EXPECT_EQ(sound(lt::lobby_obj_sound::address, 3, 12, CHAR + LOBBY_CHARACTER_POSITION, 5),
            (Lines{"area?", "at 3 12 0 0 pos 5 | owner 0 0 | damp 3"}));
  // Without a position the class is dropped: t3 is logged as 0 although the caller passed 5.
  EXPECT_EQ(sound(lt::lobby_obj_sound::address, 7, 13, 0, 5), (Lines{"area?", "plain 7 13 0 0 owner 0 | 0"}));
  in_area = 0;
  EXPECT_EQ(sound(lt::lobby_obj_sound::address, 7, 13, 0, 5), (Lines{"area?"}));
}

TEST_F(CharSoundTest, TheTalkIdPicksBankThreeOrSevenOrNothing) {
  for (u32 id = 0; id < 24; ++id) {
    SCOPED_TRACE(id);
    psp_store_u8(CHAR + LOBBY_CHARACTER_LABEL_KIND, id);
    // The id and position are loaded once for the dispatcher and must reach the chosen bank
    // routine unchanged through the tail call. Ids that pick no bank leave an empty log, without
    // even the area check.
    const Lines calls = sound(lt::lobby_obj_sound_by_talk_id::address, 9, CHAR + LOBBY_CHARACTER_POSITION);
    const bool b3 = id == 19 || id == 14;
    const bool b7 = id == 11 || id == 10 || id == 8 || id == 6 || id == 3 || id == 1;
    if (b3 || b7) {
      EXPECT_EQ(calls, (Lines{"area?", std::string("at ") + (b3 ? "3" : "7") + " 9 0 0 pos 2 | owner 0 0 | damp 3"}));
    } else {
      EXPECT_EQ(calls, (Lines{}));
    }
  }
}

TEST_F(CharSoundTest, SimpleCuesPlayTheirBankOnlyOnThePassedFrame) {
  const struct {
    u32 entry, bank;
    bool remaps;
  } cues[] = {{lt::frame_event_at::address, 7, true},
              {lt::frame_event_at_b3::address, 3, false},
              {lt::frame_event_at_b3_remap::address, 3, true},
              {lt::frame_event_at_b3_c::address, 3, false},
              {lt::frame_event_at_b1::address, 1, false}};
  for (const auto& c : cues) {
    SCOPED_TRACE(c.entry);
    window = 0;
    EXPECT_EQ(sound(c.entry, 70, 0), (Lines{}));  // nothing, not even the remap's count
    window = 1;
    // One member record is below the two the remap needs. Id 70 is a key in the bank-7 table,
    // mapping to 130, so it would come out changed if that limit were ignored.
    members = 1;
    Lines want;
    if (c.remaps) want.push_back("members");
    // The bank-7 remap goes on to a second rule that reads the records byte; at 0 that is below 2
    // and stops it before the word108 read.
    if (c.remaps && c.bank == 7) want.push_back("records");
    want.push_back("area?");
    want.push_back("at " + std::to_string(c.bank) + " 70 0 0 pos 2 | owner 0 0 | damp 3");
    EXPECT_EQ(sound(c.entry, 70, 0), want);
    // The remap runs before the area check.
    in_area = 0;
    want.pop_back();
    EXPECT_EQ(sound(c.entry, 70, 0), want);
    in_area = 1;
  }
}

TEST_F(CharSoundTest, TheRemappedCuesPlayTheMemberIds) {
  member_motion(1101);
  members = 2;
  EXPECT_EQ(sound(lt::frame_event_at::address, 76, 0),
            (Lines{"members", "records", "area?", "at 7 132 0 0 pos 2 | owner 0 0 | damp 3"}));
  // The two tables are separate: 37 becomes 76 in bank 3 and stays there, although 76 is itself a
  // key in bank 7.
  EXPECT_EQ(sound(lt::frame_event_at_b3_remap::address, 37, 0),
            (Lines{"members", "area?", "at 3 76 0 0 pos 2 | owner 0 0 | damp 3"}));
}

TEST_F(CharSoundTest, TheExCueHasAVoiceStepAndNoAreaCheck) {
  flags1157(1);
  in_area = 0;
  window = 0;
  EXPECT_EQ(sound(lt::frame_event_at_ex::address, 7, 88), (Lines{}));
  window = 1;
  // The voice step takes the draw flags (97) as its a2 and clears t0, so the flags must be fetched
  // again for the request that follows; the request fake checks this.
  EXPECT_EQ(sound(lt::frame_event_at_ex::address, 7, 88),
            (Lines{"voice 7 97 32 0", "at 7 88 0 32 pos 2 | owner 0 0 | damp 1"}));
}

TEST_F(CharSoundTest, ThePulseAddsASecondRequestOnEveryFourthCounterFrame) {
  for (const u32 counter : {0u, 4u, 1u, 2u, 3u}) {
    SCOPED_TRACE(counter);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, counter);
    const bool second = (counter & 3) == 0;
    window = 1;
    in_area = 1;
    Lines want{"records", "area?", "at 7 21 0 0 pos 2 | owner 0 0 | damp 3"};
    // The cue inside the pulse remaps its id first, so the member count comes before everything
    // else.
    want.insert(want.begin(), "members");
    if (second) want.push_back("at_b 7 0 0 pos 2 owner | 0");
    EXPECT_EQ(sound(lt::frame_event_at_pulse::address, 21, 0), want);
    // With the frame not passed and the area refused, the inner cue is silent, yet the second
    // request still goes out when the counter's low two bits are 0.
    window = 0;
    in_area = 0;
    EXPECT_EQ(sound(lt::frame_event_at_pulse::address, 21, 0), second ? Lines{"at_b 7 0 0 pos 2 owner | 0"} : Lines{});
  }
}

TEST_F(CharSoundTest, TheRandomCuePicksTwiceTheLookVariantPlusARandomBit) {
  const struct {
    u32 variant, random, id;
  } cases[] = {{0, 0x10, 0}, {0, 0x11, 1}, {2, 0xFFFE, 4}, {2, 3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    psp_store_u8(GAME_STATE + GAME_STATE_LOOK_VARIANT, c.variant);
    random = c.random;
    EXPECT_EQ(sound(lt::frame_event_at_b3_random::address, 0, 0),
              (Lines{"area?", "random", "at 3 " + std::to_string(c.id) + " 0 0 pos 2 | owner 0 0 | damp 3"}));
  }
  in_area = 0;  // no draw without the area
  EXPECT_EQ(sound(lt::frame_event_at_b3_random::address, 0, 0), (Lines{"area?"}));
  window = 0;
  EXPECT_EQ(sound(lt::frame_event_at_b3_random::address, 0, 0), (Lines{}));
}

TEST_F(CharSoundTest, TheMemberCueTakesItsVoiceWordByVariantRecordByteAndScoreClass) {
  // Numbers the eight words so that the logged voice word names the slot that was read: 0x100 +
  // slot.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(MEMBER_VOICE_WORDS + 4 * i, 0x100 + i);
  psp_store_u16(CHAR + LOBBY_CHARACTER_RECORD, 2);
  const struct {
    u32 variant, byte44, score;
    Lines want;
  } cases[] = {
      {2, 1, 0, {"area?", "members", "at 3 40 262 0 pos 2 | owner 0 0 | damp 3"}},        // 0x106
      {2, 0, 0, {"area?", "members", "at 3 40 263 0 pos 2 | owner 0 0 | damp 3"}},        // 0x107
      {0, 1, 2, {"area?", "score 224", "members", "at 3 40 258 0 pos 2 | owner 0 0 | damp 3"}},  // 0x102
      {1, 5, 1, {"area?", "score 224", "members", "at 3 40 260 0 pos 2 | owner 0 0 | damp 3"}},  // 0x104
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want.back());
    psp_store_u8(GAME_STATE + GAME_STATE_LOOK_VARIANT, c.variant);
    psp_store_u8(member(2) + ROSTER_RECORD_VALUE_44, c.byte44);
    score_class = c.score;
    EXPECT_EQ(sound(lt::frame_event_at_member::address, 40, 0), c.want);
  }
  // The member id remapped for bank 3.
  member_motion(1105);
  members = 3;
  psp_store_u8(GAME_STATE + GAME_STATE_LOOK_VARIANT, 2);
  // The record byte is still 5 from the last case, so variant 2 reads slot 7, which is 263, while
  // id 40 becomes 78.
  EXPECT_EQ(sound(lt::frame_event_at_member::address, 40, 0).back(), "at 3 78 263 0 pos 2 | owner 0 0 | damp 3");
  in_area = 0;
  // Unlike the simple cues, this one checks the area before it remaps, so no member count is
  // logged.
  EXPECT_EQ(sound(lt::frame_event_at_member::address, 40, 0), (Lines{"area?"}));
  window = 0;
  EXPECT_EQ(sound(lt::frame_event_at_member::address, 40, 0), (Lines{}));
}

TEST_F(CharSoundTest, TheBankThreeRemapNeedsTwoMembersAndAMemberMotion) {
  const u32 r = lt::lobby_sound_id_remap_b3::address;
  member_motion(1100);
  members = 0x101;  // the low byte: 1
  EXPECT_EQ(remap(r, 10), 10u);
  EXPECT_EQ(lines(), (Lines{"members"}));
  members = 2;
  // The last two ids, 12 and 0, are not in the table and must come back as they went in.
  const u32 from[] = {10, 11, 29, 30, 33, 34, 37, 38, 40, 41, 12, 0};
  const u32 to[] = {70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 12, 0};
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(remap(r, from[i]), to[i]) << from[i];
  for (const u32 code : {1101u, 1102u, 1103u, 1105u}) {
    member_motion(code);
    EXPECT_EQ(remap(r, 34), 75u) << code;
  }
  // 1104 is the gap inside the range of member motions, and 1099 lies just below it.
  member_motion(1104);
  EXPECT_EQ(remap(r, 34), 34u);
  member_motion(1099);
  EXPECT_EQ(remap(r, 34), 34u);
  member_motion(1100);
  flags1157(1);  // not shared
  EXPECT_EQ(remap(r, 34), 34u);
  // Sets the shared bit again, so that the kind written next is the one condition that fails.
  member_motion(1100);
  psp_store_u8(CHAR + LOBBY_CHARACTER_KIND, 2);
  EXPECT_EQ(remap(r, 34), 34u);
}

TEST_F(CharSoundTest, TheBankSevenRemapHasAMemberRuleAndAMotion1090Rule) {
  const u32 r = lt::lobby_sound_id_remap::address;
  member_motion(1102);
  members = 2;
  // Below 2, so the second rule stops after this read and no word108 line appears.
  records = 1;
  EXPECT_EQ(remap(r, 76), 132u);
  EXPECT_EQ(lines(), (Lines{"members", "records"}));
  EXPECT_EQ(remap(r, 71), 131u);
  EXPECT_EQ(remap(r, 70), 130u);
  EXPECT_EQ(remap(r, 75), 75u);
  member_motion(1104);
  EXPECT_EQ(remap(r, 70), 70u);
  // The second rule: two or more records and the word 1, or 3 on the second read.
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1090);
  records = 2;
  words108 = {1};
  EXPECT_EQ(remap(r, 75), 133u);
  // The first read is not 1 and the second is 3, which is enough: the routine reads the word again
  // instead of keeping the first answer.
  words108 = {2, 3};
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1091);
  EXPECT_EQ(remap(r, 67), 134u);
  EXPECT_EQ(lines(), (Lines{"members", "records", "word108", "word108"}));
  words108 = {2, 2};
  EXPECT_EQ(remap(r, 67), 67u);
  EXPECT_EQ(lines(), (Lines{"members", "records", "word108", "word108"}));
  words108 = {1};
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1092);
  EXPECT_EQ(remap(r, 75), 75u);
  records = 0xFFFFFFFF;  // below 2 read signed: no word read
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1090);
  EXPECT_EQ(remap(r, 75), 75u);
  EXPECT_EQ(lines(), (Lines{"members", "records"}));
  records = 5;
  words108 = {1};
  EXPECT_EQ(remap(r, 70), 70u);  // 70 is not the second rule's
}

TEST_F(CharSoundTest, TheDampingByteFollowsTheCharacterOnlyInArea13) {
  const struct {
    u32 flags, byte;
  } cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 3}, {0x81, 0x81}};
  for (const auto& c : cases) {
    flags1157(c.flags);
    sound(lt::lobby_sound_area13_flag_apply::address, 0, 0);
    EXPECT_EQ(damping(), c.byte) << c.flags;
  }
  area(12);
  flags1157(1);
  sound(lt::lobby_sound_area13_flag_apply::address, 0, 0);
  // Still the byte from the last area-13 case, because outside area 13 the routine does not write
  // it, not even with 0.
  EXPECT_EQ(damping(), 0x81u);
}

TEST_F(CharSoundTest, TheFlagUpdateSetsBitZeroForThreeRecordsOrTogglesIt) {
  const u32 u = lt::lobby_char_area13_flag_update::address;
  flags1157(0);
  // 1 plus the low byte of 0x101 makes 2, below 3, so bit 0 is toggled: on with the first call and
  // off again with the second.
  records = 1;
  members = 0x101;
  sound(u, 0, 0);
  EXPECT_EQ(flags1157(), 1u);
  EXPECT_EQ(lines(), (Lines{"records", "members"}));
  sound(u, 0, 0);
  EXPECT_EQ(flags1157(), 0u);
  records = 2;  // 2 + 1
  flags1157(0x12);
  sound(u, 0, 0);
  EXPECT_EQ(flags1157(), 0x13u);
  // At 3 the bit is set rather than toggled, so a repeated call leaves it on.
  sound(u, 0, 0);
  EXPECT_EQ(flags1157(), 0x13u);
  records = 0xFFFFFFFF;  // -1 + 1: toggled
  sound(u, 0, 0);
  EXPECT_EQ(flags1157(), 0x12u);
  area(14);
  sound(u, 0, 0);
  EXPECT_EQ(lines(), (Lines{}));
  EXPECT_EQ(flags1157(), 0x12u);
}

TEST_F(CharSoundTest, TheFlagClearTakesBitZeroThenBitOneInArea13) {
  const struct {
    u32 before, after;
  } cases[] = {{7, 4}, {1, 0}, {2, 0}, {0xF0, 0xF0}};
  // 7 becomes 4 and 0xF0 stays, so bits other than 0 and 1 survive the clear.
  for (const auto& c : cases) {
    flags1157(c.before);
    sound(lt::lobby_char_area13_flags_clear::address, 0, 0);
    EXPECT_EQ(flags1157(), c.after) << c.before;
  }
  area(1);
  flags1157(3);
  sound(lt::lobby_char_area13_flags_clear::address, 0, 0);
  EXPECT_EQ(flags1157(), 3u);
}

TEST_F(CharSoundTest, AMemberSharingItsMarkWithAnotherOccupiedMemberSetsBitOne) {
  area(2);  // no area test here
  const u32 marks = GAME_STATE + GAME_STATE_RECORD_MARKS;
  const struct {
    u32 j;
    std::vector<u32> states, marks;  // members 0..2, marks 0..3
    bool shared;
  } cases[] = {
      {0, {1, 1, 0}, {5, 5, 5, 9}, true},
      {0, {1, 0, 1}, {5, 5, 6, 9}, false},  // member 1 matches but is empty
      {1, {1, 1, 1}, {4, 5, 6, 5}, false},  // only itself
      {2, {0x80, 0, 1}, {7, 0, 7, 0}, true},  // a state read signed: -128 is occupied
      {3, {1, 0, 0}, {9, 0, 0, 9}, true},   // j = 3 reads the byte after the row and skips no one
      {3, {1, 1, 1}, {1, 2, 3, 4}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.j);
    for (u32 i = 0; i < 3; ++i) psp_store_u8(member(i) + ROSTER_RECORD_STATE, c.states[i]);
    for (u32 i = 0; i < 4; ++i) psp_store_u8(marks + i, c.marks[i]);
    // Bits 0 and 6 are set beforehand to show that marking adds bit 1 and keeps the rest: 0x41
    // becomes 0x43.
    flags1157(0x41);
    sound(lt::lobby_char_area13_flag_mark_shared::address, c.j, 0);
    EXPECT_EQ(flags1157(), c.shared ? 0x43u : 0x41u);
  }
}

TEST_F(CharSoundTest, TheScanGoesOnFromTheMemberItIsGiven) {
  const u32 marks = GAME_STATE + GAME_STATE_RECORD_MARKS;
  for (u32 i = 0; i < 3; ++i) psp_store_u8(member(i) + ROSTER_RECORD_STATE, 1);
  psp_store_u8(marks + 0, 8);
  psp_store_u8(marks + 1, 7);
  psp_store_u8(marks + 2, 8);
  flags1157(0);
  // Loads the registers by hand because sound() does not set t1 or t2. The scan needs t0, t1 and
  // t2 to agree on the same member: base + i, base + 112 * i and i.
  reg(R_A0) = CHAR;
  reg(R_A1) = 2;
  reg(R_A3) = marks + 2;
  reg(R_T0) = GAME_STATE + 1;  // from member 1: member 0's match is passed over
  reg(R_T1) = GAME_STATE + ROSTER_RECORD_SIZE;
  reg(R_T2) = 1;
  call(lt::lobby_char_area13_flag_mark_shared_scan::address);
  EXPECT_EQ(flags1157(), 0u);
  // The scan advances t0, t1 and t2 as it goes, so they are loaded again. Starting from member 0,
  // its mark 8 equals member 2's and bit 1 is set.
  reg(R_A0) = CHAR;
  reg(R_A1) = 2;
  reg(R_A3) = marks + 2;
  reg(R_T0) = GAME_STATE;
  reg(R_T1) = GAME_STATE;
  reg(R_T2) = 0;
  call(lt::lobby_char_area13_flag_mark_shared_scan::address);
  EXPECT_EQ(flags1157(), 2u);
}
