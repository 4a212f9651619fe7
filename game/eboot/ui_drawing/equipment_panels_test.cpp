// The equipment panels: who may use a piece, the restriction label and its placement, the
// preview window (greyed or enabled) and the trial with its skill-change attributes.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

// Guest entry addresses of the four routines under test. A test loads the argument registers
// itself and passes one of these to call().
constexpr u32 USABLE = 0x08837ca4;
constexpr u32 LABEL = 0x08838458;
constexpr u32 PREVIEW = 0x08838640;
constexpr u32 TRY_ON = 0x08838894;

// Guest addresses of the routines that the panels call. A fake is bound to the address, so an
// entry here has to match the one the panel code calls or its fake won't be reached.
constexpr u32 KIND_DISPATCH_C = 0x0885ca50;
constexpr u32 VCALL_C = 0x0885dc30;
constexpr u32 SET_ATTR_302 = 0x08890e38;
constexpr u32 LOBBY_MSG_TEXT = 0x09a7b790;
constexpr u32 STRING_WIDTH = 0x08890e48;
constexpr u32 TEXT_PRINTF = 0x08891474;
constexpr u32 TABLE0 = 0x0885151c;
constexpr u32 SPRINTF = 0x0880e8f0;
constexpr u32 LAYOUT_COPY = 0x0882fa24;
constexpr u32 WINDOW_DRAW = 0x0882f580;
constexpr u32 NUMBER_TEXT = 0x0882fb38;
constexpr u32 CAPTION_MARKER = 0x0881b9a0;
constexpr u32 TEXT_LINE = 0x0882fc50;
constexpr u32 SET_BACKUP = 0x08821890;
constexpr u32 SNAPSHOT = 0x09ae9780;
constexpr u32 WEAPON_TRY_ON = 0x08821a10;
constexpr u32 USABLE_FOR = 0x08826ef4;
constexpr u32 ARMOUR_TRY_ON = 0x08821adc;
constexpr u32 SKILL_TOTAL = 0x088d8df4;
constexpr u32 MAP6_LOOKUP = 0x09ae99e8;
constexpr u32 APPLY3 = 0x09ae9818;
constexpr u32 SKILL_LINES = 0x0881b5f8;
constexpr u32 RESTORE_BACKUP = 0x08821924;

constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 CHARACTER = 0x08A90000;
constexpr u32 GAME_STATE = 0x09000000;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 TEXT_SYSTEM = 0x08AC0000;
constexpr u32 LOBBY_OBJECT = 0x08AD0000;
constexpr u32 EQUIP_DATA = 0x08B70000;
constexpr u32 DATA_RECORD = 0x08B78000;
constexpr u32 RECORD = 0x08B80000;
// The preview state sits inside the lobby object, so this offset has to agree with
// LOBBY_CONTEXT_EQUIP_PREVIEW. The tests compare it with the pointer passed to the snapshot and
// lookup calls.
constexpr u32 PREVIEW_STATE = LOBBY_OBJECT + 0xA888;

// Shared ground for the panel tests: it fills the global pointers that the routines load afresh
// before their calls, and fakes the two text lookups so that a returned pointer reveals which text
// id was asked for.
class EquipmentPanelsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_OBJECT);
    // The slot read as EQUIPMENT_DATA_PTR. The fakes of both equipment data calls expect this
    // value in a0.
    psp_store_u32(0x08A62C54, EQUIP_DATA);
    fake_fn(LOBBY_MSG_TEXT, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_OBJECT);
      // The id is encoded in the pointer: message 0x105 comes back as 0x08AF0105. The table lookup
      // below does the same from another base, so the two kinds of text can't be confused.
      reg(R_V0) = 0x08AF0000 + reg(R_A1);
    });
    fake_fn(TABLE0, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = 0x08AE0000 + reg(R_A1);
    });
  }
  std::vector<u32> seen;
};

TEST_F(EquipmentPanelsTest, UsableByTheRestrictionPairs) {
  fake_fn(KIND_DISPATCH_C, [this] {
    EXPECT_EQ(reg(R_A0), EQUIP_DATA);
    EXPECT_EQ(reg(R_A1), RECORD);
    // Kinds from 7 up get no data record. The routine must then take the fit bits as 0 and refuse,
    // instead of reading through a null pointer.
    reg(R_V0) = psp_load_u8(RECORD + 1) >= 7 ? 0 : DATA_RECORD;
  });
  // Equipped slot 2 makes the routine read the weapon kind 12 * 2 bytes further into the equipment
  // box, which is where the loop stores c.weapon.
  psp_store_u16(GAME_STATE + 17600, 2);
  // Two tests must both pass: select 0 needs bit 0 and any other value bit 1, then weapon kind 5
  // needs bit 2 and any other kind bit 3. With bits 9, select 0 and weapon 6 pass; select 1 fails
  // on 9 & 2, and weapon 5 fails on 9 & 4.
  struct Case {
    u32 kind, bits, select, weapon, want;
  } cases[] = {
      {5, 0, 0, 0, 1},    {6, 0, 1, 5, 1},                      // weapons: always
      {0, 15, 0, 0, 1},   {3, 15, 1, 5, 1},
      {1, 1 | 8, 0, 6, 1}, {1, 1 | 8, 1, 6, 0}, {1, 1 | 8, 0, 5, 0},
      {2, 2 | 4, 1, 5, 1}, {2, 2 | 4, 0, 5, 0}, {2, 2 | 4, 1, 6, 0},
      {4, 0xF0 | 2 | 8, 0, 6, 0},                              // bit 0 clear
      {7, 15, 0, 0, 0},   {200, 15, 0, 0, 0},                   // no data record
  };
  for (const Case& c : cases) {
    psp_store_u8(RECORD + 1, c.kind);
    psp_store_u8(DATA_RECORD + 4, c.bits);
    psp_store_u8(GAME_STATE + 1203, c.select);
    psp_store_u8(GAME_STATE + 1352 + 12 * 2 + 1, c.weapon);
    reg(R_A0) = CONTEXT;
    reg(R_A1) = RECORD;
    call(USABLE);
    EXPECT_EQ(reg(R_V0), c.want) << c.kind << " " << c.bits << " " << c.select << " " << c.weapon;
  }
  // Thirteen rows less the two weapon rows. The rows without a data record still count, because
  // the call is made before its result is known to be null.
  EXPECT_EQ(calls(KIND_DISPATCH_C), 11u);  // never for weapons
}

class RestrictionLabelTest : public EquipmentPanelsTest {
 protected:
  void SetUp() override {
    EquipmentPanelsTest::SetUp();
    // Gives the eight labels consecutive message ids, so the last digit of the printed text
    // pointer is the label index.
    for (u32 s = 0; s < 8; ++s) psp_store_u16(0x09B04E48 + 2 * s, 0x100 + s);
    fake_fn(VCALL_C, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      // The record is built in the routine's own stack frame. These checks show that the kind is
      // cut to a byte and the id to 16 bits, since draw() passes 0x99994321 as the id.
      EXPECT_EQ(psp_load_u8(reg(R_A1) + 1), 3u);
      EXPECT_EQ(psp_load_u16(reg(R_A1) + 2), 0x4321u);
      reg(R_V0) = bits;
    });
    fake_fn(SET_ATTR_302, [this] { attrs.push_back(reg(R_A1)); });
    fake_fn(STRING_WIDTH, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      reg(R_V0) = (reg(R_A1) & 0xFF) + 10;
    });
    fake_fn(TEXT_PRINTF, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      EXPECT_EQ(reg(R_A3), 0x0893B220u);
      printed.push_back({reg(R_A1), reg(R_A2), reg(R_T0)});
    });
  }
  // Empties the recorded output but not the call counts, so a later calls() check covers every
  // draw made in the test.
  void draw(u32 kind, u32 language) {
    printed.clear();
    attrs.clear();
    psp_store_u32(WORK_AREA + 0xF7A574, language);
    reg(R_A1) = kind;
    reg(R_A2) = 0x99994321;
    reg(R_A3) = 300;
    reg(R_T0) = 0x0001FFF0;  // y -16 in the low half
    call(LABEL);
  }
  u32 bits = 0;
  std::vector<u32> attrs;
  std::vector<std::vector<u32>> printed;
};

TEST_F(RestrictionLabelTest, LabelByNibbleRightAligned) {
  // An empty first pair shares its row with a first pair of 2, and a full second pair shares its
  // column with an empty one unless the first is full too. Bits above the low nibble must not
  // matter: 0x103 gives the same label as 3.
  struct Case {
    u32 bits, label;  // 0xFF none
  } cases[] = {{15, 0xFF}, {3 | 4, 1}, {3, 0}, {3 | 8, 0}, {1 | 8, 5}, {1 | 4, 7}, {1, 3}, {1 | 12, 3},
               {0 | 8, 4}, {2 | 8, 4}, {2 | 4, 6}, {0 | 4, 6}, {0, 2}, {2 | 12, 2}, {0xF0 | 15, 0xFF}, {0x100 | 3, 0}};
  for (const Case& c : cases) {
    bits = c.bits;
    draw(0x10003, 0);
    if (c.label == 0xFF) {
      EXPECT_TRUE(printed.empty()) << c.bits;
      // The text attribute must stay untouched when there is no label, so the routine has to
      // decide that before it calls the text system.
      EXPECT_TRUE(attrs.empty()) << c.bits;
      continue;
    }
    // The width of message 0x100 + s is s + 10 glyphs of 7 pixels.
    const u32 x = 300 - 7 * (c.label + 10);
    // Label 5 is 15 glyphs wide, so it starts at 300 - 105 = 195. The y argument 0x1FFF0 is cut to
    // 16 bits and sign-extended to -16.
    EXPECT_EQ(printed, (std::vector<std::vector<u32>>{{x, 0xFFFFFFF0, 0x08AF0100 + c.label}})) << c.bits;
    EXPECT_EQ(attrs, (std::vector<u32>{5}));
  }
}

TEST_F(RestrictionLabelTest, WeaponsHaveNoLabelAndLanguagesShiftTwo) {
  bits = 1 | 4;  // label 7
  draw(5, 2);
  EXPECT_TRUE(printed.empty());
  // Only the low 16 bits of the kind are compared, so 0x10006 still counts as weapon kind 6.
  draw(0x10006, 2);
  EXPECT_TRUE(printed.empty());
  EXPECT_EQ(calls(VCALL_C), 0u);
  draw(3, 2);
  // The shifts belong to a language and label pair: language 2 moves label 7 by 14, here 300 - 119
  // + 14 = 195, and language 4 moves label 5 by 7. The crossed pairs below must stay at the plain
  // position.
  EXPECT_EQ(printed[0][0], 300 - 7 * 17 + 14);
  draw(3, 4);
  EXPECT_EQ(printed[0][0], 300 - 7 * 17);
  bits = 1 | 8;  // label 5
  draw(3, 4);
  EXPECT_EQ(printed[0][0], 300 - 7 * 15 + 7);
  draw(3, 2);
  EXPECT_EQ(printed[0][0], 300 - 7 * 15);
  // A label wider than the right edge wraps to a negative x.
  psp_store_u32(WORK_AREA + 0xF7A574, 0);
  // Set by hand because draw() fixes the right edge at 300.
  reg(R_A1) = 3;
  reg(R_A2) = 0x4321;
  reg(R_A3) = 20;
  reg(R_T0) = 0;
  printed.clear();
  call(LABEL);
  // bits still selects label 5, so x is 20 - 105 = -85. It is held as 0xFFAB after the 16-bit
  // mask, and sign extension makes it negative again for the print call.
  EXPECT_EQ(printed[0][0], 20 - 7 * 15);
}

struct Call {
  u32 fn, a0, a1, a2, a3, t0, t1, t2;
  bool operator==(const Call&) const = default;
};

// Replaces the drawing and trial routines with logging fakes, so a test can check both the order
// of the calls and their arguments.
class PreviewTest : public EquipmentPanelsTest {
 protected:
  void SetUp() override {
    EquipmentPanelsTest::SetUp();
    psp_store_u16(0x089AC8CE, 0x31);
    psp_store_u16(0x089AC8C6, 0x32);
    // Gives each word of the 20-byte caption layout its own value, so a field copied to the wrong
    // place shows up. The stores below then replace the last two words with the x, first line and
    // line pitch.
    for (u32 w = 0; w < 20; w += 4) psp_store_u32(0x0893B32C + w, 0x0A0B0C0D + w);
    psp_store_u16(0x0893B338, 0xFFF8);      // x -8
    psp_store_u16(0x0893B33A, 0x7FF0);
    psp_store_u32(0x0893B33C, 0x00010020);  // y 0x7FF0 + 0x10020: 0x8010 as 16 bits
    for (const u32 fn : {WINDOW_DRAW, NUMBER_TEXT, CAPTION_MARKER, TEXT_LINE, SET_BACKUP, SNAPSHOT, WEAPON_TRY_ON,
                         ARMOUR_TRY_ON, SKILL_LINES, RESTORE_BACKUP}) {
      fake_logged(fn, "", [this, fn] { note(fn); });
    }
    fake_fn(SET_ATTR_302, [this] { EXPECT_EQ(reg(R_A0), TEXT_SYSTEM); });
    fake_fn(SPRINTF, [this] {
      EXPECT_EQ(reg(R_A1), 0x0893B218u);
      EXPECT_EQ(reg(R_A2), 0x08AE0031u);
      // Keeps the address of the title buffer in the panel's frame, which the later checks need
      // and can't know beforehand.
      title = reg(R_A0);
    });
    fake_fn(LAYOUT_COPY, [this] {
      EXPECT_EQ(reg(R_A1), 0x0893B318u);
      EXPECT_EQ(reg(R_A2), title);
      offsets = {reg(R_A3), reg(R_T0)};
      box = reg(R_A0);
      // A negative x shows whether the 16-bit field is sign-extended, and the 3 at +10 can be told
      // apart from the 10 that the greyed path writes there.
      psp_store_u16(box + 12, 0xFFFE);
      psp_store_u16(box + 14, 44);
      psp_store_u8(box + 10, 3);
    });
    fake_logged(USABLE_FOR, "", [this] { reg(R_V0) = usable; });
  }
  // What a drawer's arguments point at, kept as it was when it ran.
  void note(u32 fn) {
    if (fn == WINDOW_DRAW) box_rows = psp_load_u8(reg(R_A1) + 10);
    if (fn == TEXT_LINE) caption_rows = psp_load_u8(reg(R_A1) + 10);
    if (fn == SKILL_LINES)
      for (u32 i = 0; i < 6; ++i) skill_attrs.push_back(psp_load_u8(reg(R_T0) + i));
  }
  std::vector<u32> fns() const { return logged_fns(); }
  // The logged calls with a0-a3 and t0-t2.
  std::vector<Call> calls_seen() const {
    // Holds just the calls logged since panel() or try_on() last cleared the log. Routines faked
    // with fake_fn, such as the text lookups, don't appear in it.
    std::vector<Call> out;
    for (const guest_call& c : call_log) {
      out.push_back({c.fn, c.arg(0), c.arg(1), c.arg(2), c.arg(3), c.arg(4), c.arg(5), c.arg(6)});
    }
    return out;
  }
  void panel(u32 page) {
    call_log.clear();
    skill_attrs.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = CHARACTER;
    reg(R_A2) = 0xFFFFFFF0;
    reg(R_A3) = 12;
    reg(R_T0) = page;
    call(PREVIEW);
  }
  u32 title = 0, box = 0, usable = 1, box_rows = 0, caption_rows = 0;
  std::vector<u32> offsets, skill_attrs;
};

TEST_F(PreviewTest, GreyedPanelShowsWindowAndCaptionOnly) {
  psp_store_u8(PREVIEW_STATE + 30, 0);
  // Three pages would normally bring a page number; the greyed path must return before that.
  psp_store_u8(PREVIEW_STATE + 32, 3);
  panel(0x12);
  EXPECT_EQ(offsets, (std::vector<u32>{0xFFFFFFF0, 12}));
  EXPECT_EQ(fns(), (std::vector<u32>{WINDOW_DRAW, TEXT_LINE}));
  // The routine doesn't set t2 for this call, so the expected value is taken from the call itself.
  EXPECT_EQ(calls_seen()[0], (Call{WINDOW_DRAW, CONTEXT, box, title, 0xFFFFFFFF, 255, 0, calls_seen()[0].t2}));
  EXPECT_EQ(box_rows, 10u);
  EXPECT_EQ(caption_rows, 10u);
  EXPECT_NE(calls_seen()[1].a1, 0x0893B32Cu);  // a copy of the caption layout
  for (u32 w = 0; w < 20; w += 4) {
    if (w != 8) {
      EXPECT_EQ(psp_load_u32(calls_seen()[1].a1 + w), psp_load_u32(0x0893B32C + w)) << w;
    }
  }
  // The word began as 0x0A0B0C15. Byte +10 is its third byte in little-endian order, so writing 10
  // there turns 0B into 0A.
  EXPECT_EQ(psp_load_u32(calls_seen()[1].a1 + 8), 0x0A0A0C15u);  // its row byte +10 is 10
  EXPECT_EQ(calls_seen()[1].a2, 0x08AE0032u);
  EXPECT_EQ(calls_seen()[1].a3, 255u);
}

TEST_F(PreviewTest, EnabledPanelWithPagesMarkerAndSkills) {
  psp_store_u8(PREVIEW_STATE + 30, 1);
  psp_store_u8(PREVIEW_STATE + 31, 0x66);
  psp_store_u8(PREVIEW_STATE + 32, 3);
  // Kind 5 takes the weapon branch, which is why no usability call appears in the expected order.
  psp_store_u8(PREVIEW_STATE + 18 + 1, 5);  // a weapon
  panel(0x12);
  EXPECT_EQ(fns(), (std::vector<u32>{WINDOW_DRAW, NUMBER_TEXT, CAPTION_MARKER, TEXT_LINE, SET_BACKUP, SNAPSHOT,
                                     WEAPON_TRY_ON, SKILL_LINES, RESTORE_BACKUP}));
  EXPECT_EQ(box_rows, 3u);
  EXPECT_EQ(calls_seen()[1], (Call{NUMBER_TEXT, CONTEXT, box, 2, 3, 0, 0, calls_seen()[1].t2}));
  // Page 0x12 is cut to its low four bits, giving 2, and the box's x of 0xFFFE arrives as -2.
  EXPECT_EQ(calls_seen()[2], (Call{CAPTION_MARKER, CONTEXT, 0xFFFFFFFE, 44, 2, 0x66, 9, 5}));
  EXPECT_EQ(calls_seen()[3].a1, 0x0893B32Cu);
  EXPECT_EQ(calls_seen()[3].a2, 0x08AE0032u);  // the caption text
  EXPECT_EQ(calls_seen()[3].a3, 255u);
  EXPECT_EQ(calls_seen()[5].a0, PREVIEW_STATE);
  EXPECT_EQ(calls_seen()[6].a2, PREVIEW_STATE + 18);
  EXPECT_EQ(calls_seen()[7].a2, 0xFFFFFFF8u);
  // 0x7FF0 + 0x10020 is 0x18010; cut to 16 bits it has its top bit set, so it is passed on as a
  // negative y.
  EXPECT_EQ(calls_seen()[7].a3, 0xFFFF8010u);

  psp_store_u8(PREVIEW_STATE + 32, 1);  // one page: no number
  panel(0);
  EXPECT_EQ(fns()[1], CAPTION_MARKER);
}

class TryOnTest : public PreviewTest {
 protected:
  void try_on(u32 record) {
    call_log.clear();
    skill_attrs.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = CHARACTER;
    reg(R_A2) = record;
    reg(R_A3) = 40;
    reg(R_T0) = 60;
    call(TRY_ON);
  }
};

TEST_F(TryOnTest, NoRecordDrawsTheCurrentLines) {
  try_on(0);
  // Without a record the backup, snapshot and trial are skipped, but the closing restore call is
  // still made.
  EXPECT_EQ(fns(), (std::vector<u32>{SKILL_LINES, RESTORE_BACKUP}));
  EXPECT_EQ(calls_seen()[0].a1, CHARACTER);
  EXPECT_EQ(calls_seen()[0].a2, 40u);
  EXPECT_EQ(calls_seen()[0].a3, 60u);
  EXPECT_EQ(skill_attrs, (std::vector<u32>(6, 0)));
  EXPECT_EQ(calls_seen()[1].a0, CONTEXT);
  EXPECT_EQ(calls_seen()[1].a1, CHARACTER);
}

TEST_F(TryOnTest, ArmourTheCharacterMayNotUseIsNotTried) {
  psp_store_u8(RECORD + 1, 2);
  usable = 0x100;  // only the low byte counts
  try_on(RECORD);
  // The refusal comes after the backup and snapshot and leaves through the epilogue, so neither
  // the skill lines nor the restore call follows.
  EXPECT_EQ(fns(), (std::vector<u32>{SET_BACKUP, SNAPSHOT, USABLE_FOR}));
  EXPECT_EQ(calls_seen()[2].a2, RECORD);
}

TEST_F(TryOnTest, SkillChangesMarkTheirLines) {
  // Slots: skill ids 11..15 then 0; after the trial the values are in +1654.
  const u8 ids[6] = {11, 12, 13, 14, 15, 0};
  for (u32 i = 0; i < 6; ++i) psp_store_u8(CHARACTER + 1588 + i, ids[i]);
  // These are compared with the snapshot values to see whether a slot changed. The 9 in the last
  // slot is not looked at, because its id of 0 ends the comparison.
  const u8 values[6] = {3, 3, 3, 7, 3, 9};
  for (u32 i = 0; i < 6; ++i) psp_store_u8(CHARACTER + 1654 + i, values[i]);
  // skill: total after, snapshot value, total before
  struct Skill {
    u32 after, before_value, before;
  };
  // Indexed by skill id, hence the eleven blank entries before 11. For skill 14 the totals 1 and 9
  // would give a loss if compared, so its 0 proves that an unchanged value skips the comparison.
  const Skill skills[16] = {
      {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
      {5, 0, 0},       // 11: new and positive -> 14
      {0xC8, 0, 0},    // 12: new, total 200 = -56 -> 2
      {2, 4, 0x101},   // 13: value changed, 2 > 1 -> 4
      {1, 7, 9},       // 14: value unchanged -> 0
      {0x80, 3 + 1, 0x7F},  // 15: changed, -128 < 127 -> 15
  };
  fake_fn(SKILL_TOTAL, [&] {
    EXPECT_EQ(reg(R_A0), CHARACTER);
    reg(R_V0) = skills[reg(R_A1)].after;
  });
  fake_fn(MAP6_LOOKUP, [&] {
    EXPECT_EQ(reg(R_A0), PREVIEW_STATE);
    // The high byte is noise that must be masked off; otherwise skills 11 and 12 would not be
    // taken as absent from the snapshot.
    reg(R_V0) = 0xFF00 | skills[reg(R_A1)].before_value;
  });
  fake_fn(APPLY3, [&] {
    EXPECT_EQ(reg(R_A0), PREVIEW_STATE);
    // The two backup pointers lie 12 bytes apart, one equipment record, and the later one is
    // passed first.
    EXPECT_EQ(reg(R_A2), CONTEXT + 4554);
    EXPECT_EQ(reg(R_A3), CONTEXT + 4542);
    reg(R_V0) = skills[reg(R_A1)].before;
  });
  psp_store_u8(RECORD + 1, 1);
  try_on(RECORD);
  EXPECT_EQ(fns(), (std::vector<u32>{SET_BACKUP, SNAPSHOT, USABLE_FOR, ARMOUR_TRY_ON, SKILL_LINES, RESTORE_BACKUP}));
  EXPECT_EQ(skill_attrs, (std::vector<u32>{14, 2, 4, 0, 15, 0}));
  EXPECT_EQ(calls(APPLY3), 2u);  // only for changed values

  // An equal total keeps the line unmarked; a first slot of 0 stops at once.
  psp_store_u8(CHARACTER + 1588, 0);
  try_on(RECORD);
  EXPECT_EQ(skill_attrs, (std::vector<u32>(6, 0)));
  // The count spans both trials: five from the first, one for each of skills 11 to 15, and none
  // from the second.
  EXPECT_EQ(calls(SKILL_TOTAL), 5u);
}

}  // namespace
