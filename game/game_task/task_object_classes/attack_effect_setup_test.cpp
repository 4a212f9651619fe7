/*
 * Runs the piece set-up against guest memory written at raw offsets and reads the object and its
 * elements back. A test picks a kind, its element count and its variant address with kind(),
 * queues random numbers and slots, then calls setup(). Faked callees take from those queues or
 * write to an event log that the tests compare as text. Memory carries over from one run to the
 * next within a test, so fields that an earlier run changed are cleared or set again where a check
 * depends on them.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 SOUNDS = 0x08CE0000, WORK = 0x08CC0000;
constexpr u32 AREA = 0x21;
// Used as the variant address when a test wants only the defaults and the drawable.
constexpr u32 TAIL = 0x09b9390c;

using Events = std::vector<std::string>;

// Holds the queues behind the faked calls and the helpers that fill the kind tables. The helpers
// work on the one object and owner of the base fixture.
class AttackEffectSetupTest : public TaskClassTest {
 protected:
  // Handed out from the front, one for each random16 call, so the order in a test is the order of
  // draws across all elements.
  std::vector<u32> randoms;
  std::vector<u32> slots;

  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // The object and the game state start in the same area, so kinds 12 and 14 make their sound
    // unless a test moves the object.
    psp_store_u16(STATE + 0x6AF0E, AREA);
    psp_store_u16(OBJECT + 24, AREA);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u8(OWNER + 488, 40);
    // The byte for owner kind 40 has its top bit set to prove the sign extension: the sound call
    // must receive fffffffd.
    psp_store_u8(0x089AA1C8 + 40, 0xFD);
    psp_store_float(OWNER + 544, 2.0f);
    // A recognisable value that has to turn up as the fourth argument of each sound request.
    fake_fn(eb::model_draw_flags::address, [this] { reg(R_V0) = 0x484; });
    fake_fn(gt::actor_request_sound::address, [this] {
      log("sound " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + hex(reg(R_T1)) + " " + str(reg(R_T2)));
    });
    fake_fn(eb::vector_to_player_cosine::address, [this] {
      log("cosine " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
      guest_regs.f[0] = 0.25f;
    });
    fake_fn(eb::sound_level_byte_set::address, [this] { log("level " + hex(reg(R_A0)) + " " + std::to_string(guest_regs.f[12])); });
    fake_fn(eb::random16::address, [this] {
      // An empty queue yields 0, so tests that do not care about the random values need not supply
      // them.
      reg(R_V0) = 0;
      if (!randoms.empty()) {
        reg(R_V0) = randoms.front();
        randoms.erase(randoms.begin());
      }
    });
    fake_fn(gt::task_slot_alloc::address, [this] {
      reg(R_V0) = 0;
      // A slot is given only for the right manager address; a wrong argument shows up as a missing
      // drawable.
      if (!slots.empty() && reg(R_A0) == MANAGER) {
        reg(R_V0) = slots.front();
        slots.erase(slots.begin());
      }
    });
    logged(gt::attack_effect_next_sequence_element::address, "sequence", {R_A0, R_A1});
    // A non-zero draw record, so the set-up copies it into the slots unless a test clears it.
    set_record(0x09C0ABB0, 0x11, 0x22, 0x33);
  }
  static void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  // Spells out the element layout by hand, so a wrong offset constant in the set-up would not be
  // hidden by using the same constant here.
  static u32 e(u32 i) { return OBJECT + 240 + 96 * i; }
  // Fills only the row of this kind in both tables, so a test can point any kind number at the
  // variant it wants to try.
  static void kind(u32 k, u32 count, u32 variant_entry) {
    psp_store_u8(OBJECT + 13, k);
    psp_store_u16(RECORD_COUNTS + 2 * k, count);
    psp_store_u32(SETUP_VARIANTS + 4 * k, variant_entry);
  }
  void setup() {
    reg(R_A0) = OBJECT;
    run(gt::attack_effect_setup_pieces::address);
  }
  // The expected log text; the fixed parts are the sign-extended kind byte, the draw flags from
  // the fake and a zero fifth argument.
  static std::string sound(u32 id, u32 at, u32 last) {
    return "sound " + hex(OWNER) + " " + str(id) + " fffffffd 484 0 " + hex(OBJECT + at) + " " + str(last);
  }
  static u16 u16_at(u32 a) { return static_cast<u16>(psp_load_u16(a)); }
};

// Each case runs with an element count of 0, so only the part before the loop is seen. The yaws
// and the pitch are wider than 16 bits or wrap when combined, which pins the stored low halves.
TEST_F(AttackEffectSetupTest, StartSoundsAndFieldsByKind) {
  psp_store_u32(OWNER + 500, 0x1100);
  psp_store_u16(OWNER + 804, 1044);
  psp_store_float(OWNER + 716, 7.5f);
  psp_store_u32(OBJECT + 144, 0x12345);
  psp_store_u32(OBJECT + 148, 0x11200);
  const struct {
    u32 kind, variant, owner_kind, area;
    Events want;
  } cases[] = {
      {14, 0, 0, AREA, {sound(66, 64, 14)}},
      {12, 0, 0, AREA, {sound(66, 64, 14)}},
      {12, 0, 0, AREA + 1, {}},
      {7, 0, 0, AREA, {sound(37, 64, 3), sound(24, 64, 3)}},
      {6, 2, 0, AREA, {sound(22, 64, 3), sound(69, 64, 3)}},
      {6, 1, 0, AREA, {sound(37, 64, 3), sound(24, 64, 3)}},
      {6, 2, 62, AREA, {}},
      {10, 0, 0, AREA, {"cosine " + hex(OBJECT + 160) + " " + hex(OBJECT + 80), "level " + hex(SOUNDS) + " 0.250000",
                        sound(58, 80, 17)}},
      {0, 0, 0, AREA, {}},
      {5, 0, 0, AREA, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    kind(c.kind, 0, TAIL);
    psp_store_u8(OBJECT + 139, c.variant);
    psp_store_u16(OBJECT + 196, c.owner_kind);
    psp_store_u16(OBJECT + 24, c.area);
    // Clears the captured fields left by the case before, so that a kind which should not write
    // them is seen to leave 0.
    for (u32 a = OBJECT + 224; a < OBJECT + 240; a += 4) psp_store_u32(a, 0);
    psp_store_u8(OBJECT + 138, 0);
    psp_store_u16(OBJECT + 102, 0);
    setup();
    EXPECT_EQ(take(), c.want);
    // Of the kinds listed, only 10 and 0 capture yaw and motion: 0x11200 less 0x1100 keeps 0x0100.
    const bool captures = c.kind == 10 || c.kind == 0;
    EXPECT_EQ(u16_at(OBJECT + 228), captures ? 0x0100u : 0u);
    EXPECT_EQ(u16_at(OBJECT + 224), captures ? 1044u : 0u);
    EXPECT_EQ(u16_at(OBJECT + 226), c.kind == 10 ? 0x2345u : 0u);
    EXPECT_EQ(psp_load_float(OBJECT + 232), c.kind == 10 ? 7.5f : 0.0f);
    // 0x11200 plus the half turn of 0x8000 is 0x19200, of which 0x9200 is kept.
    EXPECT_EQ(u16_at(OBJECT + 102), c.kind == 6 ? 0x9200u : 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), c.kind == 6 && c.owner_kind == 62 ? 1u : 0u);
  }
}

// The common start of every element and its drawable; no free slot leaves the drawable 0.
TEST_F(AttackEffectSetupTest, ElementsGetTheirDrawables) {
  kind(9, 3, TAIL);
  // The middle allocation fails, which must not stop the third element from getting its slot.
  slots = {0x08C40000, 0, 0x08C40100};
  // Dirties the timer, the first spin and the flag so that the zeros expected below must come from
  // the set-up.
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u16(e(i) + 76, 0x55);
    psp_store_u16(e(i) + 84, 0x66);
    psp_store_u8(e(i) + 91, 9);
  }
  setup();
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u8(e(i)), i);
    EXPECT_EQ(psp_load_u8(e(i) + 1), 1u);
    EXPECT_EQ(psp_load_u8(e(i) + 90), 1u);
    EXPECT_EQ(psp_load_u8(e(i) + 91), 0u);
    EXPECT_EQ(u16_at(e(i) + 76), 0u);
    EXPECT_EQ(u16_at(e(i) + 84), 0u);
    EXPECT_EQ(psp_load_float(e(i) + 64), 2.0f);
  }
  EXPECT_EQ(psp_load_u32(e(0) + 68), 0x08C40000u);
  EXPECT_EQ(psp_load_u32(e(1) + 68), 0u);
  EXPECT_EQ(psp_load_u32(e(2) + 68), 0x08C40100u);
  EXPECT_EQ(psp_load_u32(0x08C40100 + 16), 2u);
  EXPECT_EQ(psp_load_u32(0x08C40100 + 48), OBJECT);
  EXPECT_EQ(psp_load_u32(0x08C40100 + 52), 0x11u);
  // A kind of 19 or more takes no variant; an empty draw handler is not copied.
  set_record(0x09C0ABB0, 0, 0, 0);
  kind(19, 1, 0);
  slots = {0x08C40200};
  setup();
  EXPECT_EQ(psp_load_u32(e(0) + 68), 0x08C40200u);
  EXPECT_EQ(psp_load_u32(0x08C40200 + 48), 0u);
  // A count of 0 or less makes nothing.
  for (u32 count : {0u, 0xFFFFu}) {
    kind(9, count, TAIL);
    slots = {0x08C40300};
    // The marker has to survive and the queued slot has to stay unused, which shows the loop body
    // never ran.
    psp_store_u8(e(0), 0x77);
    setup();
    EXPECT_EQ(psp_load_u8(e(0)), 0x77u);
    EXPECT_EQ(slots.size(), 1u);
  }
}

TEST_F(AttackEffectSetupTest, IndexedVariants) {
  // 0x09b930f0: delays of table A by state, then by index through the 8-entry table.
  const u32 split[] = {0x09b93138, 0x09b93144, 0x09b93150, 0x09b9315c};
  // The four sub-variants fill the eight entries twice over; elements 8 and 9 then show the return
  // to entry 0.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09C104C0 + 4 * i, split[i % 4]);
  for (u32 i = 0; i < 10; ++i) psp_store_u16(0x09C09248 + 2 * i, 10 + i);
  kind(1, 10, 0x09b930f0);
  setup();
  for (u32 i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const u32 pick = i < 8 ? i % 4 : 0;
    // Element 3 has a table value of 13, so its timer must be 0xFFF3.
    EXPECT_EQ(u16_at(e(i) + 76), static_cast<u16>(-(10 + static_cast<int>(i))));
    EXPECT_EQ(psp_load_u8(e(i)), pick);
    EXPECT_EQ(psp_load_u8(e(i) + 1), pick == 2 ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(e(i) + 90), pick == 3 ? 0u : 1u);
  }
  // 0x09b93170: delays of table B; the first element spins from a random turn.
  for (u32 i = 0; i < 3; ++i) psp_store_u16(0x09C09450 + 2 * i, 4 * i);
  kind(2, 3, 0x09b93170);
  // One draw is enough, as the later elements of this variant take none.
  randoms = {0x4321};
  setup();
  EXPECT_EQ(psp_load_u8(e(0)), 0u);
  EXPECT_EQ(psp_load_u8(e(0) + 1), 0u);
  EXPECT_EQ(psp_load_u8(e(1) + 1), 1u);
  EXPECT_EQ(u16_at(e(0) + 82), 0x4321u);
  EXPECT_EQ(u16_at(e(0) + 88), 1092u);
  EXPECT_EQ(psp_load_u8(e(1)), 1u);
  EXPECT_EQ(psp_load_u8(e(2)), 1u);  // every later element in state 1, not its index
  EXPECT_EQ(u16_at(e(2) + 76), static_cast<u16>(-8));
  // 0x09b93678: two frames apart.
  kind(3, 3, 0x09b93678);
  setup();
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_u8(e(i)), 0u);
    EXPECT_EQ(u16_at(e(i) + 76), static_cast<u16>(-2 * static_cast<int>(i)));
  }
  // 0x09b93460: delays of table C; states 0, 1 and a random 1..3.
  for (u32 i = 0; i < 7; ++i) psp_store_u16(0x09C09710 + 2 * i, i);
  psp_store_u32(OBJECT + 144, 0x10AB);
  kind(4, 7, 0x09b93460);
  // The first value is the turn of element 0; 5 and 7 go to elements 5 and 6, since elements 1 to
  // 4 draw nothing.
  randoms = {0x1111, 5, 7};
  setup();
  EXPECT_EQ(psp_load_u8(e(0)), 0u);
  EXPECT_EQ(psp_load_u8(e(0) + 1), 0u);
  EXPECT_EQ(u16_at(e(0) + 78), 0x10ABu);
  EXPECT_EQ(u16_at(e(0) + 82), 0x1111u);
  EXPECT_EQ(u16_at(e(0) + 88), 3641u);
  for (u32 i = 1; i <= 4; ++i) EXPECT_EQ(psp_load_u8(e(i)), 1u);
  EXPECT_EQ(psp_load_u8(e(5)), 1u + 5 % 3);
  EXPECT_EQ(psp_load_u8(e(6)), 1u + 7 % 3);
}

TEST_F(AttackEffectSetupTest, PlacedAndScatteredPieces) {
  // Area-placed: the table by the mapped area, entry by byte +138, 20 higher.
  const struct {
    // The rows expect the mapped area to count only when the flag is set: area 5 moves from the
    // table at 9860 to the one at 9910. Area 177 finds its own table unmapped, and 0xFFFF on
    // either side ends at 9860.
    u32 area, flag, mapped, table;
  } areas[] = {{5, 0, 179, 0x09C09860}, {5, 1, 179, 0x09C09910}, {6, 1, 178, 0x09C098D0},
               {177, 0, 0, 0x09C09890}, {8, 1, 0xFFFF, 0x09C09860}, {0xFFFF, 1, 177, 0x09C09860}};
  for (const auto& a : areas) {
    psp_store_u16(OBJECT + 24, a.area);
    psp_store_u16(0x09CE5008 + 2 * a.area, a.flag);
    psp_store_u16(0x09CE5220 + 2 * a.area, a.mapped);
    psp_store_u8(OBJECT + 138, 1);
    // The low byte of the table address goes into x and z, so reading a wrong table gives a wrong
    // number: 196 for 9860 but 116 for 9910. The offset of 16 is the entry for mode 1.
    psp_store_float(a.table + 16, 100.0f + (a.table & 0xFF));
    psp_store_float(a.table + 20, 5.0f);
    psp_store_float(a.table + 24, 7.0f + (a.table & 0xFF));
    kind(5, 4, 0x09b93244);
    // Three draws serve four elements, because the landing piece at index 3 takes none.
    randoms = {0x1234, 0xABCD, 0x5678};
    setup();
    SCOPED_TRACE(a.area);
    EXPECT_EQ(psp_load_float(e(3) + 16), 100.0f + (a.table & 0xFF));
    EXPECT_EQ(psp_load_float(e(3) + 20), 25.0f);
    EXPECT_EQ(psp_load_float(e(3) + 24), 7.0f + (a.table & 0xFF));
    EXPECT_EQ(psp_load_u8(e(3)), 2u);
    EXPECT_EQ(u16_at(e(3) + 78), 0x4000u);
  }
  // The others: i = 0 state 1 with its spins and the random quarter angles; i = 1 keeps state 1
  // at 0.9 of the size; i = 2 state 0 with a random turn.
  EXPECT_EQ(psp_load_float(e(0) + 64), 10.0f);
  EXPECT_EQ(u16_at(e(0) + 84), 4642u);
  EXPECT_EQ(u16_at(e(0) + 86), 564u);
  EXPECT_EQ(psp_load_u8(e(0) + 1), 0u);  // the quarter angles: three-component keys
  EXPECT_EQ(u16_at(e(0) + 78), 0x1000u);  // 0x1234: its top nibble
  EXPECT_EQ(u16_at(e(0) + 80), 0x2000u);
  EXPECT_EQ(u16_at(e(0) + 82), 0x3000u);
  EXPECT_EQ(psp_load_u8(e(0) + 91), 1u);
  // The owner's size of 2.0 times 5.0 and then 0.9.
  EXPECT_EQ(psp_load_float(e(1) + 64), 9.0f);
  EXPECT_EQ(u16_at(e(1) + 84), static_cast<u16>(-2766));
  EXPECT_EQ(u16_at(e(1) + 86), static_cast<u16>(-1037));
  EXPECT_EQ(psp_load_u8(e(1) + 1), 0u);
  EXPECT_EQ(u16_at(e(1) + 78), 0xA000u);
  EXPECT_EQ(u16_at(e(2) + 82), 0x5678u);
  // Scattered: the kind's offset plus two x draws and one y draw, a random turn, the spin's sign
  // and the flag from the last draw.
  psp_store_float(OBJECT + 64, 1000.0f);
  psp_store_float(OBJECT + 68, 2000.0f);
  psp_store_float(OBJECT + 72, 3000.0f);
  psp_store_float(0x09C0AAC8 + 12 * 6, 1.0f);
  psp_store_float(0x09C0AAC8 + 12 * 6 + 4, 2.0f);
  psp_store_float(0x09C0AAC8 + 12 * 6 + 8, 3.0f);
  kind(6, 2, 0x09b9351c);
  psp_store_u16(OBJECT + 196, 62);  // no start sounds
  // Five draws for each piece, in the order x, y, x, turn, and last the one for spin sign and
  // flag.
  randoms = {40, 20, 0, 0x9999, 3, 1, 2, 3, 0x7777, 2};
  setup();
  // The two x draws add 8 and -32 to the table's 1, so x ends at 977.
  EXPECT_EQ(psp_load_float(e(0) + 16), 1000.0f + 1.0f + (40 - 32) + (0 - 32));
  EXPECT_EQ(psp_load_float(e(0) + 20), 2000.0f + 2.0f + (20 - 16));
  EXPECT_EQ(psp_load_float(e(0) + 24), 3003.0f);
  EXPECT_EQ(u16_at(e(0) + 76), static_cast<u16>(-4));
  EXPECT_EQ(u16_at(e(0) + 82), 0x9999u);
  EXPECT_EQ(u16_at(e(0) + 88), static_cast<u16>(-91));  // 3: bit 0 set
  EXPECT_EQ(psp_load_u8(e(0) + 91), 1u);                  // bit 1
  EXPECT_EQ(u16_at(e(1) + 88), 91u);                       // 2: bit 0 clear
  EXPECT_EQ(psp_load_u8(e(1)), 0u);                        // state 0 for every piece
  EXPECT_EQ(psp_load_u8(e(1) + 91), 1u);
}

TEST_F(AttackEffectSetupTest, StateDrivenVariants) {
  // 0x09b936d8: size x 2 and 30 frames later (kind 12: x 1.5, and later only below variant 24),
  // then by state through the 7-entry table.
  const u32 split[] = {0x09b93764, 0x09b93784, 0x09b9379c, 0x09b937cc, 0x09b937e4, 0x09b93838, 0x09b937e4};
  for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09C104A0 + 4 * i, split[i]);
  psp_store_u8(OBJECT + 138, 2);
  // Mode 2 selects the third halfword of the angle table, at +4.
  psp_store_u16(0x09C09E50 + 4, 0x7A7A);
  psp_store_float(OBJECT + 68, 100.0f);
  kind(11, 8, 0x09b936d8);
  // Taken in turn by states 1, 2, 3 and 5; the others draw nothing.
  randoms = {0x101, 0x202, 0x303, 0x404};
  setup();
  EXPECT_EQ(psp_load_float(e(0) + 64), 4.0f);
  EXPECT_EQ(u16_at(e(0) + 76), static_cast<u16>(-30));
  EXPECT_EQ(u16_at(e(0) + 82), 0x7A7Au);
  EXPECT_EQ(u16_at(e(1) + 82), 0x101u);
  EXPECT_EQ(u16_at(e(2) + 80), 0x202u);
  // The size is 2.0 doubled, and five times that lifts the piece from 100 to 120.
  EXPECT_EQ(psp_load_float(e(2) + 20), 100.0f + 4.0f * 5.0f);
  EXPECT_EQ(psp_load_u8(e(2) + 1), 0u);
  EXPECT_EQ(u16_at(e(3) + 82), 0x303u);
  // This sub-variant puts back to 0 the timer that was at -30.
  EXPECT_EQ(u16_at(e(4) + 76), 0u);
  EXPECT_EQ(u16_at(e(4) + 78), 0x4000u);
  EXPECT_EQ(psp_load_float(e(4) + 20), 105.0f);
  EXPECT_EQ(u16_at(e(5) + 80), 0x404u);
  EXPECT_EQ(u16_at(e(7) + 76), static_cast<u16>(-30));  // state 7: no sub-variant
  // Kind 12 from variant 24: x 1.5, the scene's delays for state 4.
  psp_store_u16(0x09C09E68 + 8, 0xFFF6);
  kind(12, 5, 0x09b936d8);
  psp_store_u8(OBJECT + 139, 24);
  // Another area than the current one keeps the start sound of kind 12 out of the log.
  psp_store_u16(OBJECT + 24, AREA + 1);
  setup();
  EXPECT_EQ(psp_load_float(e(0) + 64), 3.0f);
  EXPECT_EQ(u16_at(e(4) + 76), 0xFFF6u);
  // One below the limit of 24: the 30-frame delay returns and state 4 goes back to a timer of 0.
  psp_store_u8(OBJECT + 139, 23);
  setup();
  EXPECT_EQ(u16_at(e(0) + 76), static_cast<u16>(-30));
  EXPECT_EQ(u16_at(e(4) + 76), 0u);
  // 0x09b93850: on the object at size 1.8, by state through the 6-entry table.
  const u32 six[] = {0x09b938a0, 0x09b938c0, 0x09b938e0, 0x09b93908, 0x09b93908, 0x09b938a0};
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C10488 + 4 * i, six[i]);
  kind(13, 7, 0x09b93850);
  // States 0, 1 and 2 take one each; state 5 finds the queue empty and gets 0.
  randoms = {1, 2, 3};
  setup();
  EXPECT_EQ(psp_load_float(e(0) + 64), 1.8f);
  EXPECT_EQ(u16_at(e(0) + 88), 4096u);
  EXPECT_EQ(u16_at(e(1) + 88), 1820u);
  EXPECT_EQ(u16_at(e(2) + 88), 1820u);
  EXPECT_EQ(u16_at(e(0) + 82), 1u);
  EXPECT_EQ(u16_at(e(1) + 82), 2u);
  EXPECT_EQ(u16_at(e(2) + 82), 3u);
  EXPECT_EQ(u16_at(e(2) + 76), static_cast<u16>(-15));
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(e(i) + 1), 0u) << i;
  EXPECT_EQ(psp_load_u8(e(6) + 1), 1u);  // state 6: nothing
}

TEST_F(AttackEffectSetupTest, SmallVariants) {
  // 0x09b93690 by the variant; 0x09b936b4 a random turn; 0x09b931c0 on the object; 0x09b93504
  // the sequence step at the owner's landing height.
  kind(8, 1, 0x09b93690);
  psp_store_u8(OBJECT + 139, 1);
  setup();
  EXPECT_EQ(psp_load_float(e(0) + 64), 0.056f);
  EXPECT_EQ(u16_at(e(0) + 88), 910u);
  EXPECT_EQ(psp_load_u8(e(0) + 1), 0u);
  psp_store_u8(OBJECT + 139, 0);
  psp_store_u16(e(0) + 88, 0);
  setup();
  EXPECT_EQ(psp_load_float(e(0) + 64), 1.0f);
  EXPECT_EQ(u16_at(e(0) + 88), 0u);
  kind(8, 1, 0x09b936b4);
  randoms = {0x3333};
  setup();
  EXPECT_EQ(u16_at(e(0) + 82), 0x3333u);
  EXPECT_EQ(u16_at(e(0) + 88), 2913u);
  EXPECT_EQ(psp_load_u8(e(0) + 1), 0u);
  // The upper halves are set so that a copy of more than the low 16 bits would show.
  psp_store_u32(OBJECT + 144, 0x20001);
  psp_store_u32(OBJECT + 148, 0x30002);
  psp_store_float(OBJECT + 64, 9.0f);
  kind(8, 3, 0x09b931c0);
  // States 0 and 1 each take a turn; element 2 draws nothing.
  randoms = {0x10, 0x20};
  setup();
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_float(e(i) + 16), 9.0f);
    EXPECT_EQ(u16_at(e(i) + 78), 1u);
    EXPECT_EQ(u16_at(e(i) + 80), 2u);
  }
  EXPECT_EQ(u16_at(e(0) + 88), 4096u);
  EXPECT_EQ(u16_at(e(0) + 82), 0x10u);
  EXPECT_EQ(u16_at(e(1) + 82), 0x20u);
  EXPECT_EQ(psp_load_u8(e(0) + 1), 0u);  // states 0 and 1: three-component keys
  EXPECT_EQ(psp_load_u8(e(1) + 1), 0u);
  EXPECT_EQ(psp_load_u8(e(2) + 1), 1u);
  psp_store_float(OWNER + 716, 3.5f);
  kind(8, 2, 0x09b93504);
  // Empties the log so that the comparison below sees the sequence calls alone.
  take();
  setup();
  EXPECT_EQ(take(), (Events{"sequence " + hex(OBJECT) + " " + hex(e(0)), "sequence " + hex(OBJECT) + " " + hex(e(1))}));
  // The fake sequence step writes no height, so this value comes from the owner's ground height.
  EXPECT_EQ(psp_load_float(e(1) + 20), 3.5f);
}

}  // namespace
