// A hit applied to a monster: the attack's state or budget, the bookkeeping in the attack and
// its attacker, for a player character's attack the hit multiplier, hit level, gauge and
// level points with their sounds and the typed damage, the serial ring, and the damage with
// the part marks, secondary amount and reaction fields put into the monster. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/attack_records.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/shape_list_entry.h"

namespace game::game_sub {
namespace {

using namespace attack;

// Turns one contact between an attack and a monster into state changes on the attack, its attacker
// and the monster. The attack's budget or state is settled first, then a player character's attack
// gets its multipliers from either the table path or the fixed path, which meet again at the typed
// total. Hits without an attacker, or from one of another category, jump past that and keep the
// neutral multipliers. The paths then share the marker timer and the serial ring, after which a
// hit ends on the special path, ends because the attack was stopped, or goes on to damage the
// monster.
constexpr u32 ZONE_HARD = 0x80;
constexpr u32 HIT_ZONE_VALUES_SIZE = 10;
constexpr u32 FLAG_STOP_ON_PART0 = 1, FLAG_FIXED_ZONE = 8, FLAG_STOP_ON_PART1 = 16, FLAG_TABLE = 64;
// While the guest word at this site equals the patch word, the special-path test compares with 8
// instead of 1. The site is read on each hit, so a patch applied later still takes effect.
constexpr u32 MOD_PATCH_SITE = 0x09C447DC, MOD_PATCH_WORD = 0x24030008;
// Tables of game_sub data.
constexpr u32 KIND_LEVEL_SWAP = 29;  // the monster kind with its own sound and damage rules

// The typed values: the attack's selector bit, the zone percent byte and the part mark.
constexpr u32 TYPED_SELECTOR[5] = {0x10, 0x20, 0x80, 0x40, 0x100};
// Index i ties together the selector bit, this mark, the float at MH_TYPED + 4 * i and zone byte 4
// + i. Selector 0x100 is index 4, so it uses zone byte 8 and mark 32. Reordering one table alone
// would mix up the types.
constexpr u32 TYPED_MARK[5] = {4, 16, 128, 64, 32};

// The frame: stack arguments at +0; the working values from +16; s0 attack, s1 attacker, s2
// monster, s3 the attack volume record, s4 the hit-zone record, s5 the contact, s6 the zone
// values, s7 the entry serial, saved from +80, ra +112.
constexpr u32 MH_FRAME = 128;
// Offsets into the guest frame. The five typed floats fill +28 to +47, right below the total at
// +48, and the last word at +72 ends before the saved registers at +80. MH_DAMAGE and MH_DELTA are
// reused: the first holds a sound level before the damage, the second in turn gauge points, a
// sound row address, a sound ID and the secondary amount.
constexpr u32 MH_HIT = 16, MH_ATTACKER = 20, MH_TYPED_MUL = 24, MH_TYPED = 28, MH_TYPED_TOTAL = 48,
              MH_LOW = 52, MH_FIRST = 56, MH_SECOND = 57, MH_STOPPED = 58, MH_HARD = 59, MH_CANCELLED = 60,
              MH_FOLLOWUP = 61, MH_DAMAGE = 64, MH_DELTA = 68, MH_DELTA_FLAG = 72;

u32 sp() { return kit::reg(R_SP); }
f32 wf(u32 o) { return psp_load_float(sp() + o); }
void set_wf(u32 o, f32 v) { psp_store_float(sp() + o, v); }
u32 wb(u32 o) { return psp_load_u8(sp() + o); }
void set_wb(u32 o, u32 v) { psp_store_u8(sp() + o, v); }
u32 ab(u32 o) { return psp_load_u8(kit::reg(R_S0) + o); }
u32 mb(u32 o) { return psp_load_u8(kit::reg(R_S2) + o); }
// Reads through the attacker, which may be 0, so callers must have passed a null check first. The
// jump to timer_step guards the multiplier code, and later uses test s1 themselves.
u32 wk(u32 o) { return psp_load_u8(kit::reg(R_S1) + o); }
f32 percent(u32 byte) { return static_cast<f32>(byte) / 100.0f; }
f32 zone_percent(u32 k) { return percent(psp_load_u8(kit::reg(R_S6) + k)); }
// The sum is stored as 16 bits, so a sign-extended negative amount subtracts: adding 0xFFFFFFF6,
// that is -10, to 100 leaves 90.
void add16(u32 at, u32 amount) { psp_store_u16(at, kit::add(psp_load_u16(at), amount)); }
// Both bytes are needed, since kind numbers are also compared for attackers of category 0 and do
// not identify a monster by themselves.
bool kind29_monster() { return mb(GAME_ACTOR_CATEGORY) == 1 && mb(GAME_ACTOR_KIND_BYTE) == KIND_LEVEL_SWAP; }
// Keeps the low 16 bits as a signed value: 0xFFD8 becomes -40.
u32 s16_of(u32 v) { return kit::sext16(v & 0xFFFF); }

}  // namespace

// A common-bank sound ID at the contact, the monster's draw flags as mode. N numbers the calls.
#define MONSTER_SOUND(N, ID)                               \
  kit::reg(R_A0) = kit::reg(R_S2);                         \
  KIT_CALL_NOADDR(N##1, eboot::object_sound_flags);        \
  kit::reg(R_A3) = kit::reg(R_V0);                         \
  kit::reg(R_A0) = kit::reg(R_S2);                         \
  kit::reg(R_A1) = (ID);                                   \
  kit::reg(R_A2) = 0;                                      \
  kit::reg(R_T0) = 0;                                      \
  kit::reg(R_T1) = kit::reg(R_S5);                         \
  kit::reg(R_T2) = 1;                                      \
  kit::reg(R_T3) = 0;                                      \
  psp_store_u32(kit::reg(R_SP), 0);                        \
  KIT_CALL_NOADDR(N##2, eboot::object_sound_request_at)

// 0x09c43458 monster_hit_apply: a0 attack, a1 attacker or 0, a2 the monster, a3 the attack
// volume record, t0 the hit-zone record, t1 the contact point.
constexpr kit::frame_layout MONSTER_HIT_APPLY_FRAME{
    MH_FRAME, {{R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_S3, 92}, {R_S4, 96}, {R_S5, 100}, {R_S6, 104}, {R_S7, 108},
         {R_RA, 112}}};
KIT_ENTRIES(monster_hit_apply);
// The attacker may be 0; the attack, the monster and the hit-zone record are dereferenced without
// a test. Arguments move to s registers at once because the calls below reuse the argument
// registers.
KIT_BODY(monster_hit_apply) {
  KIT_BEGIN(monster_hit_apply);
  KIT_FRAME_OPEN(MONSTER_HIT_APPLY_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S4) = kit::reg(R_T0);
  kit::reg(R_S5) = kit::reg(R_T1);
  // Step 1: the working values, the zone values and the serial.
  set_wf(MH_HIT, 1.0f);
  set_wf(MH_ATTACKER, 1.0f);
  set_wf(MH_TYPED_MUL, 1.0f);
  for (u32 i = 0; i < 5; ++i) set_wf(MH_TYPED + 4 * i, 0.0f);
  set_wf(MH_TYPED_TOTAL, 0.0f);
  // Upper bound of the weakest hit level, 0.29 or 0.25 by the quest flag. The gauge and sound
  // rules compare with the same stored value, so they agree with the level chosen.
  set_wf(MH_LOW, (psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_HIGH_THRESHOLD) != 0 ? 0.29f
                                                                                                                  : 0.25f);
  // First starts set and second clear. Paths that skip the table comparison therefore still allow
  // mark 2 and do not give mark 1.
  set_wb(MH_FIRST, 1);
  set_wb(MH_SECOND, 0);
  set_wb(MH_STOPPED, 0);
  set_wb(MH_HARD, 0);
  set_wb(MH_CANCELLED, 0);
  set_wb(MH_FOLLOWUP, 0);
  // The table path alone writes a level here later, so other hits leave 0.
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_BYTE_116, 0);
  {
    const u32 params = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * mb(GAME_ACTOR_KIND_BYTE);
    const u32 table = psp_load_u32(params + ACTOR_KIND_PARAMS_ZONE_VALUES);
    const u32 row = psp_load_u32(kit::add(table, 4 * kit::sext8(mb(GAME_ACTOR_PART_LEVEL_FLAG))));
    // Ten bytes per zone: entry count 3 starts 30 bytes into the row picked by monster kind and
    // part level. Bytes 1 and 2 scale the table path, 3 the fixed path, 4 to 8 the typed values
    // and 9 the secondary amount.
    kit::reg(R_S6) = kit::add(row, kit::mul(HIT_ZONE_VALUES_SIZE, kit::sext16(psp_load_u16(kit::reg(R_S4) + SHAPE_LIST_ENTRY_COUNT))));
  }
  kit::reg(R_S7) = psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_OBJECT_ID);
  // Step 2: the attack's budget, or its state.
  if ((ab(TASK_OBJECT_HIT_BUDGET) & 0x0F) != 0) {
    // With a nonzero low nibble in the budget the hit goes to the count step alone: no state code
    // is set here, and MH_STOPPED stays 0.
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(1, attack_hit_count_step);
  } else {
    // Flag 16 pairs with part bit 1 and is tried before flag 1 with part bit 2. A set flag whose
    // part bit is clear falls through to the next test, and finally to state 3.
    KIT_CALL_NOADDR_WITH(2, game_task::task_object_test_flags192, kit::reg(R_S0), FLAG_STOP_ON_PART1);
    if (kit::reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(3, hit_zone_part_bits, kit::reg(R_S2), kit::reg(R_S4));
      if ((kit::reg(R_V0) & 1) != 0) {
        if (mb(GAME_ACTOR_KIND_BYTE) == 85 || mb(GAME_ACTOR_KIND_BYTE) == 52) {
          kit::reg(R_A0) = kit::reg(R_S2);
          KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + GAME_ACTOR_VT_METHOD_248));
        }
        // Of the stopping cases, kinds 64 and 65 give state 9 and the others state 5.
        if (mb(GAME_ACTOR_KIND_BYTE) == 65 || mb(GAME_ACTOR_KIND_BYTE) == 64) {
          KIT_CALL_NOADDR_WITH(5, game_task::task_object_set_state_code, kit::reg(R_S0), 9, 0, 255, 255);
        } else {
          KIT_CALL_NOADDR_WITH(6, game_task::task_object_set_state_code, kit::reg(R_S0), 5, 0, 255, 255);
        }
        // Stopping suppresses the marker timer and the damage further down. The jump is needed
        // too, because falling through would replace the state just set with 3.
        set_wb(MH_STOPPED, 1);
        goto state_set;
      }
    }
    KIT_CALL_NOADDR_WITH(7, game_task::task_object_test_flags192, kit::reg(R_S0), FLAG_STOP_ON_PART0);
    if (kit::reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(8, hit_zone_part_bits, kit::reg(R_S2), kit::reg(R_S4));
      if ((kit::reg(R_V0) & 2) != 0) {
        KIT_CALL_NOADDR_WITH(9, game_task::task_object_set_state_code, kit::reg(R_S0), 5, 0, 255, 255);
        set_wb(MH_STOPPED, 1);
        goto state_set;
      }
    }
    KIT_CALL_NOADDR_WITH(10, game_task::task_object_set_state_code, kit::reg(R_S0), 3, 0, 255, 255);
  state_set:
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_BYTE22, 1);
  }
  // Step 3: the bookkeeping.
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_HIT_TARGET, kit::reg(R_S2));
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_HIT_TARGET_KIND, mb(GAME_ACTOR_CATEGORY));
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_HIT_TARGET_INDEX, mb(GAME_ACTOR_SLOT_INDEX));
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_HIT_JOINT, kit::reg(R_S4));
  // Without an owner or an attacker the hit multipliers stay 1.0 and the typed total 0, so the
  // damage comes from the attack's power and the monster's reaction class.
  if (ab(TASK_OBJECT_ROW_OWNER_INDEX) == NO_OWNER || kit::reg(R_S1) == 0) goto timer_step;
  // Stores the address of the row inside the attack, not a copy, so the pointer is good for as
  // long as the attack object exists.
  psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_ATTACK_ROW, kit::reg(R_S0) + TASK_OBJECT_ROW_DELAY);
  // One is added, so zone entry 0 is stored as 1. Part bit 2 later sets the top bit of the same
  // byte.
  psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_FOLLOWUP_ASKED, kit::add(psp_load_u16(kit::reg(R_S4) + SHAPE_LIST_ENTRY_COUNT), 1));
  KIT_CALL_NOADDR_WITH(11, game_task::task_object_test_flags192, kit::reg(R_S0), FLAG_OWNER_VALUE);
  if (kit::reg(R_V0) != 0) {
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_FOLLOWUP_918, ab(TASK_OBJECT_OWNER_VALUE));
    psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_PEER_OBJECT, kit::reg(R_S2));
    psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_PEER_RECORD, kit::reg(R_S0));
  }
  KIT_CALL_NOADDR_WITH(12, game_task::task_object_test_flags192, kit::reg(R_S0), FLAG_OWNER_MARK);
  if (kit::reg(R_V0) != 0) {
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_FOLLOWUP_918, ab(TASK_OBJECT_OWNER_VALUE));
    psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_PEER_OBJECT, kit::reg(R_S2));
    psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_PEER_RECORD, kit::reg(R_S0));
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_BYTE_1016, 1);
  }
  KIT_CALL_NOADDR_WITH(13, hit_zone_part_bits, kit::reg(R_S2), kit::reg(R_S4));
  if ((kit::reg(R_V0) & 2) != 0) {
    // Apart from the top bit and the sound, MH_HARD caps the multiplier at 0.1 and multiplies the
    // gauge points by 5 on the table path.
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_FOLLOWUP_ASKED, wk(PLAYER_CHARACTER_FOLLOWUP_ASKED) | ZONE_HARD);
    set_wb(MH_HARD, 1);
    // The zone sound, in the monster's own bank.
    kit::reg(R_A0) = kit::reg(R_S2);
    KIT_CALL_NOADDR(14, eboot::object_sound_flags);
    kit::reg(R_A3) = kit::reg(R_V0);
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = 45;
    kit::reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + mb(GAME_ACTOR_KIND_BYTE)));
    kit::reg(R_T0) = 0;
    kit::reg(R_T1) = kit::reg(R_S5);
    kit::reg(R_T2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_FALLOFFS + mb(GAME_ACTOR_KIND_BYTE)));
    KIT_CALL_NOADDR(15, game_task::actor_request_sound);
  }
  // An attacker of another category gets one fixed sound and skips the typed values as well, so
  // its element value adds no damage.
  if (wk(GAME_ACTOR_CATEGORY) != 0) {
    MONSTER_SOUND(16, 96);
    goto timer_step;
  }
  // Step 4: the multiplier path of a player character's attack. The typed values first.
  for (u32 i = 0; i < 5; ++i) {
    if ((psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS) & TYPED_SELECTOR[i]) != 0)
      set_wf(MH_TYPED + 4 * i, static_cast<f32>(ab(TASK_OBJECT_ELEMENT_VALUE)));
  }
  KIT_CALL_NOADDR_WITH(17, game_task::task_object_test_flags192, kit::reg(R_S0), FLAG_TABLE);
  if (kit::reg(R_V0) == 0) goto fixed_path;
  if ((ab(TASK_OBJECT_ELEMENT) & 1) != 0) set_wb(MH_SECOND, 1);
  set_wf(MH_ATTACKER, psp_load_float(kit::reg(R_S1) + PLAYER_CHARACTER_POWER_FACTOR));
  if (wk(GAME_ACTOR_KIND_BYTE) != 10) {
    // Picks one of four columns: count A of 255 gives 0 and any other nonzero A gives 1. With A
    // zero, a nonzero B gives 3 if the volume's halfword at +4 is 1, else 2. Both zero gives
    // column 0 again.
    u32 c = 0;
    if (ab(TASK_OBJECT_ROW_COUNT_A) == 255) {
      c = 0;
    } else if (ab(TASK_OBJECT_ROW_COUNT_A) != 0) {
      c = 1;
    } else if (ab(TASK_OBJECT_ROW_COUNT_B) != 0) {
      c = kit::sext16(psp_load_u16(kit::reg(R_S3) + 4)) == 1 ? 3 : 2;
    }
    const u32 l = wk(PLAYER_CHARACTER_GAUGE_LEVEL);
    // Four floats per gauge level, hence 16 * l; the chosen column is then scaled by a second
    // table indexed by level alone.
    set_wf(MH_HIT, psp_load_float(LEVEL_COLUMNS + 16 * l + 4 * c) * psp_load_float(LEVEL_SCALES + 4 * l));
    set_wf(MH_TYPED_MUL, psp_load_float(TYPED_MULTIPLIERS + 4 * l));
  } else {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_TO_NOADDR(18, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + TASK_OBJECT_VIRTUAL_CODE));
    set_wf(MH_HIT, kit::reg(R_V0) == 5 ? 1.3f : 1.0f);
    set_wf(MH_TYPED_MUL, 1.0f);
  }
  {
    const f32 a = percent(wk(PLAYER_CHARACTER_PROFILE_PAIR)) * zone_percent(1);
    const f32 b = percent(wk(PLAYER_CHARACTER_SECOND_PERCENT)) * zone_percent(2);
    // The better of the two attacker and zone pairs wins. With 100% on zone 45 and 70% on zone 50,
    // a is 0.45 and b 0.35, so the multiplier is scaled by 0.45.
    set_wf(MH_HIT, wf(MH_HIT) * (a < b ? b : a));
    if ((ab(TASK_OBJECT_ELEMENT) & 1) != 0) {
      // For an attack with element bit 1 the losing side gives up its part mark: second if a wins
      // or ties, first if b is larger.
      if (a < b) {
        set_wb(MH_FIRST, 0);
      } else {
        set_wb(MH_SECOND, 0);
      }
    }
  }
  // Must come before the factor below, which can lift a capped hit above 0.1 again.
  if (wb(MH_HARD) == 1 && wf(MH_HIT) > 0.1f) set_wf(MH_HIT, 0.1f);
  KIT_CALL_NOADDR_WITH(19, eboot::player_save_list_contains, kit::reg(R_S1), 45);
  if (kit::reg(R_V0) == 1 && (psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_MIRROR_BITS) & 0x2000) != 0) {
    // The factor is stored back, so it compounds over qualifying hits: from 1.0 it goes to 1.05,
    // then 1.1025.
    const f32 t = psp_load_float(kit::reg(R_S1) + PLAYER_CHARACTER_FACTOR_4372) * 1.05f;
    set_wf(MH_HIT, wf(MH_HIT) * t);
    psp_store_float(kit::reg(R_S1) + PLAYER_CHARACTER_FACTOR_4372, t);
  }
  {
    // Level numbers do not follow strength: from strongest to weakest they are 3, 2, 0, 1. A
    // multiplier of exactly MH_LOW falls into level 1, as that test is strict. Level 3 doubles the
    // owner value within a byte, and the other levels write 0 over the value stored during the
    // bookkeeping.
    const f32 m = wf(MH_HIT);
    u32 level, value = 0;
    if (m >= 1.0f) {
      level = 3;
      value = (2 * ab(TASK_OBJECT_OWNER_VALUE)) & 0xFF;
    } else if (m >= 0.45f) {
      level = 2;
      psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_HOLD_BYTE, ab(TASK_OBJECT_OWNER_VALUE));
    } else if (m > wf(MH_LOW)) {
      level = 0;
    } else {
      level = 1;
    }
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_FOLLOWUP_KIND, level);
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_FOLLOWUP_918, value);
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_BYTE_116, level);
  }
  if (wk(PLAYER_CHARACTER_FOLLOWUP_KIND) == 1) {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = 1;
    KIT_CALL_NOADDR(20, eboot::object_flag_word_test);
    // Two independent ways to cancel level 1: the flag test with a status byte of at least 2, or
    // skill 31 while the gauge byte is not 1.
    if (kit::reg(R_V0) == 1 && wk(PLAYER_CHARACTER_STATUS_BYTES_A) >= 2) set_wb(MH_CANCELLED, 1);
    if (wk(PLAYER_CHARACTER_GAUGE_FROZEN) != 1) {
      KIT_CALL_NOADDR_WITH(21, eboot::player_skill_list_contains, kit::reg(R_S1), 31);
      if (kit::reg(R_V0) != 0) set_wb(MH_CANCELLED, 1);
    }
    // Changes the attacker's level alone. The attack keeps 1 in its own byte, and MH_CANCELLED
    // remembers the case for the points and sounds.
    if (wb(MH_CANCELLED) == 1) psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_FOLLOWUP_KIND, 0);
  }
  if (ab(TASK_OBJECT_ALT_AMOUNT) != 0) {
    kit::reg(R_A0) = kit::reg(R_S1);
    // Uses the level after cancellation, so a cancelled hit takes the factor of row 0, and the
    // fraction is dropped.
    kit::reg(R_A1) = kit::trunc_w(psp_load_float(GAUGE_FACTORS + 4 * wk(PLAYER_CHARACTER_FOLLOWUP_KIND)) *
                                  static_cast<f32>(ab(TASK_OBJECT_ALT_AMOUNT)));
    KIT_CALL_NOADDR(22, game_task::player_kind7_gauge_add);
  }
  if (wk(GAME_ACTOR_KIND_BYTE) != 10 && wk(GAME_ACTOR_KIND_BYTE) != 12) {
    psp_store_u32(kit::reg(R_SP) + MH_DELTA_FLAG, 0);
    // A cancelled follow-up scores as level 1.
    const u32 points_row = wb(MH_CANCELLED) == 1 ? 1 : wk(PLAYER_CHARACTER_FOLLOWUP_KIND);
    psp_store_u32(kit::reg(R_SP) + MH_DELTA, kit::sext16(psp_load_u16(LEVEL_POINTS + 2 * points_row)));
    if (wb(MH_HARD) == 1) psp_store_u32(kit::reg(R_SP) + MH_DELTA, s16_of(kit::mul(psp_load_u32(kit::reg(R_SP) + MH_DELTA), 5)));
    KIT_CALL_NOADDR_WITH(23, eboot::player_save_list_contains, kit::reg(R_S1), 23);
    if (kit::reg(R_V0) != 0 && (wk(PLAYER_CHARACTER_FOLLOWUP_KIND) == 1 || wb(MH_CANCELLED) == 1)) {
      // Replaces the table points and the factor of 5 with -1, and the flag tells the gauge
      // routine of this case. The skill 27 rule below cannot undo it, because level 1 and
      // cancelled hits have a multiplier at or below MH_LOW.
      psp_store_u32(kit::reg(R_SP) + MH_DELTA, 0xFFFFFFFF);
      psp_store_u32(kit::reg(R_SP) + MH_DELTA_FLAG, 1);
    }
    KIT_CALL_NOADDR_WITH(24, eboot::player_skill_list_contains, kit::reg(R_S1), 27);
    if (kit::reg(R_V0) == 1 && wf(MH_HIT) > wf(MH_LOW)) {
      kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      kit::reg(R_A1) = 1;
      KIT_CALL_NOADDR(25, eboot::random16);
      if ((kit::reg(R_V0) & 1) != 0) psp_store_u32(kit::reg(R_SP) + MH_DELTA, 0);
    }
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_SP) + MH_DELTA);
    kit::reg(R_A2) = psp_load_u32(kit::reg(R_SP) + MH_DELTA_FLAG);
    KIT_CALL_NOADDR(26, game_task::pc_gauge_adjust);
  }
  // The table path's sounds.
  if (ab(TASK_OBJECT_HIT_SOUND) == 1) {
    MONSTER_SOUND(27, 32);
  } else if (ab(TASK_OBJECT_HIT_SOUND) == 10) {
    // A cancelled hit has level 0 by now, so it still plays this sound; an uncancelled level 1 hit
    // does not.
    if (wk(PLAYER_CHARACTER_FOLLOWUP_KIND) != 1) {
      MONSTER_SOUND(28, 130);
    }
  } else if (ab(TASK_OBJECT_HIT_SOUND) != 255) {
    {
      u32 lv = wk(PLAYER_CHARACTER_FOLLOWUP_KIND);
      const f32 growth = psp_load_float(kit::reg(R_S1) + PLAYER_CHARACTER_FACTOR_4372);
      if (wb(MH_CANCELLED) == 1) {
        // Sounds follow the weak level even where the stored level says otherwise. On a kind-29
        // monster the growth factor is divided out first: 0.26 at growth 1.05 is about 0.248,
        // which is weak against 0.25.
        lv = 1;
      } else if (kind29_monster() && growth > 1.01f && kit::div_s(wf(MH_HIT), growth) <= wf(MH_LOW)) {
        lv = 1;
      }
      // Scratch use of the slot, to carry the level across the call below; the real damage is
      // written there in the damage path.
      psp_store_u32(kit::reg(R_SP) + MH_DAMAGE, lv);
    }
    if (wk(GAME_ACTOR_KIND_BYTE) == 12) {
      kit::reg(R_A0) = kit::reg(R_S1);
      KIT_CALL_NOADDR(29, game_task::character_level_row);
      psp_store_u32(kit::reg(R_SP) + MH_DELTA,
                    kit::add(ROW_SOUNDS, kit::add(kit::mul(16, kit::sext16(kit::reg(R_V0))), 4 * psp_load_u32(kit::reg(R_SP) + MH_DAMAGE))));
    } else {
      psp_store_u32(kit::reg(R_SP) + MH_DELTA, PLAYER_SOUNDS + 16 * wk(GAME_ACTOR_KIND_BYTE) + 4 * psp_load_u32(kit::reg(R_SP) + MH_DAMAGE));
    }
    // A table entry is two halfwords: the first sound is requested unconditionally and the second
    // if it is nonzero.
    MONSTER_SOUND(30, kit::sext16(psp_load_u16(psp_load_u32(kit::reg(R_SP) + MH_DELTA))));
    if (psp_load_u16(psp_load_u32(kit::reg(R_SP) + MH_DELTA) + 2) != 0) {
      MONSTER_SOUND(31, kit::sext16(psp_load_u16(psp_load_u32(kit::reg(R_SP) + MH_DELTA) + 2)));
    }
  }
  // Makes the hit eligible for the tenfold damage rule on kind-29 monsters.
  set_wb(MH_FOLLOWUP, 1);
  goto typed_total;
fixed_path:
  set_wf(MH_HIT, 1.0f);
  if (wb(MH_STOPPED) == 1) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_CODE, 9);
    // Selector 5 matches no branch below, so a stopped attack requests no sound from this path.
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_HIT_SOUND, 5);
  }
  KIT_CALL_NOADDR_WITH(32, game_task::task_object_test_flags192, kit::reg(R_S0), FLAG_FIXED_ZONE);
  if (kit::reg(R_V0) != 0) {
    // Zone byte 3 becomes the whole hit multiplier, and the attacker's power factor is not read;
    // kinds 1 and 5 get a flat 1.15 instead.
    set_wf(MH_HIT, zone_percent(3));
    if (wk(GAME_ACTOR_KIND_BYTE) == 1 || wk(GAME_ACTOR_KIND_BYTE) == 5) set_wf(MH_ATTACKER, 1.15f);
    set_wb(MH_FOLLOWUP, 1);
  }
  // The fixed path's sounds by selector; some are left out on a kind-29 monster.
  {
    const u32 select = ab(TASK_OBJECT_HIT_SOUND);
    u32 id = 0xFFFFFFFF;
    bool quiet_on_29 = false;
    if (select == 12) {
      id = 132;
      quiet_on_29 = true;
    } else if (select == 11) {
      id = 131;
      quiet_on_29 = true;
    } else if (select == 10) {
      id = 130;
    } else if (select == 9 || select == 8) {
      id = select == 9 ? 129 : 128;
      quiet_on_29 = true;
      // Selectors 8 and 9 qualify for the tenfold rule even when their sound is then left out on a
      // kind-29 monster.
      set_wb(MH_FOLLOWUP, 1);
    } else if (select == 7) {
      id = kit::sext16(psp_load_u16(SELECTOR_7_SOUND));
      quiet_on_29 = true;
    } else if (select == 6) {
      id = 77;
    } else if (select == 4) {
      id = 92;
    } else if (select == 3 || select == 2) {
      id = 93;
    } else if (select == 1) {
      id = 32;
    }
    if (quiet_on_29 && kind29_monster()) id = 0xFFFFFFFF;
    psp_store_u32(kit::reg(R_SP) + MH_DELTA, id);
  }
  if (psp_load_u32(kit::reg(R_SP) + MH_DELTA) != 0xFFFFFFFF) {
    MONSTER_SOUND(33, psp_load_u32(kit::reg(R_SP) + MH_DELTA));
  }
typed_total:
  {
    f32 v[5];
    for (u32 i = 0; i < 5; ++i) v[i] = wf(MH_TYPED + 4 * i);
    for (u32 i = 0; i < 4; ++i) v[i] = v[i] * zone_percent(4 + i);
    // The fifth value is scaled inside the sum by zone byte 8. The grouping of the additions is
    // part of the result, since float sums round differently in another order. A value of 20 on a
    // zone byte of 25 contributes 5 before the multiplier.
    set_wf(MH_TYPED_TOTAL, ((((v[1] + v[0]) + v[3]) + zone_percent(8) * v[4]) + v[2]) * wf(MH_TYPED_MUL));
  }
timer_step:
  // Step 5: the timer of class-10 hits.
  if (ab(TASK_OBJECT_ATTACK_CLASS) == 10) goto timer_test;
  // Hits of class 10 have already jumped ahead. Others need an attacker of kind 10 whose attack
  // reports code 6, and the null test must come first.
  if (kit::reg(R_S1) == 0 || wk(GAME_ACTOR_KIND_BYTE) != 10) goto serial_ring;
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(34, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + TASK_OBJECT_VIRTUAL_CODE));
  if (kit::reg(R_V0) != 6) goto serial_ring;
timer_test:
  // A marker of 255 is left alone. Otherwise the marker and its countdown are set together, and a
  // further qualifying hit starts the countdown at 18000 again.
  if (mb(GAME_ACTOR_MARKER) != 255) {
    kit::reg(R_A0) = kit::reg(R_S2);
    KIT_CALL_NOADDR(35, actor_monster_without_1755);
    if (kit::reg(R_V0) == 0 && wb(MH_STOPPED) == 0) {
      psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_MARKER, 1);
      psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_MARKER_COUNTDOWN, 18000);
    }
  }
// The serial goes in before the special and stopped exits, so those hits are recorded as well. The
// index returns to 0 at TARGET_SERIAL_COUNT, overwriting the oldest entry.
serial_ring:
  {
    const u32 next = mb(GAME_ACTOR_SERIAL_RING_NEXT);
    psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_PART_HALVES + 2 * next, kit::reg(R_S7));
    psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_SERIAL_RING_NEXT, next + 1 >= TARGET_SERIAL_COUNT ? 0 : next + 1);
  }
  // Step 7: the special path, whose comparison constant a mod may patch in the guest code.
  kit::reg(R_A0) = kit::reg(R_S2);
  KIT_CALL_NOADDR(36, actor_monster_without_1755);
  if ((kit::reg(R_V0) & 0xFF) == (psp_load_u32(MOD_PATCH_SITE) == MOD_PATCH_WORD ? 8u : 1u)) {
    psp_store_u32(kit::reg(R_S2) + GAME_ACTOR_LAST_ATTACK, kit::reg(R_S0));
    // Hits on this path change neither the part counters nor the gauge. All that remains is to
    // update bit 0x2000 on the attack when the secondary amount would be at least 1.
    if (ab(TASK_OBJECT_OWNER_STATE) != 0) goto done;
    if (kit::as_signed(kit::sext16(kit::trunc_w(zone_percent(9) * static_cast<f32>(ab(TASK_OBJECT_GAUGE))))) >= 1) {
      const u32 at = kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS;
      const bool set = (psp_load_u8(kit::reg(R_S4) + SHAPE_LIST_ENTRY_ZONE_NEVER) & 0x8) != 0;
      psp_store_u16(at, set ? (psp_load_u16(at) | 0x2000) : (psp_load_u16(at) & ~0x2000u));
    }
    goto done;
  }
  // Step 9: the damage path.
  {
    u32 damage;
    if (ab(TASK_OBJECT_ATTACK_CLASS) == 11) {
      // Class 11 yields negative damage and ignores percent, reaction class and multipliers: power
      // 40 gives -40, which later lowers the counters it is added to.
      damage = s16_of(kit::trunc_w(-1.0f * static_cast<f32>(ab(TASK_OBJECT_POWER))));
    } else {
      f32 base = static_cast<f32>(ab(TASK_OBJECT_POWER));
      // A percent of 0 means no scaling, not zero damage.
      if (ab(TASK_OBJECT_PERCENT) != 0) base = base * percent(ab(TASK_OBJECT_PERCENT));
      const u32 mode = mb(GAME_ACTOR_REACTION_CLASS);
      if (mode == 2) {
        if (kit::as_signed(kit::sext8(mb(GAME_ACTOR_HIT_LOCKOUT))) <= 0) base = base * 3.0f;
      } else if (mode == 3 || mode == 4) {
        base = base * 1.1f;
      }
      // Truncated once, after all factors. Power 50 at 80% is 40, class 3 makes it 44, and a hit
      // of 0.5 with attacker 1.15 gives 25.3, stored as 25.
      damage = s16_of(kit::trunc_w((base * wf(MH_HIT)) * wf(MH_ATTACKER)));
    }
    if (ab(TASK_OBJECT_OWNER_STATE) != 0 && mb(GAME_ACTOR_KIND_BYTE) != KIND_LEVEL_SWAP)
      damage = static_cast<u32>(kit::as_signed(damage) / 4);
    // Applies after the division by four and before the typed part: 3 / 4 is 0, raised to 1, and a
    // typed total of 5.9 then makes 6. The typed part is therefore never quartered.
    if (damage == 0 && ab(TASK_OBJECT_POWER) != 0) damage = 1;
    damage = s16_of(kit::add(kit::trunc_w(wf(MH_TYPED_TOTAL)), damage));
    psp_store_u32(kit::reg(R_SP) + MH_DAMAGE, damage);
  }
  // A stopped attack has already updated the attacker and the serial ring, but leaves the part
  // marks, counters and reaction fields untouched.
  if (wb(MH_STOPPED) == 1) goto done;
  if (wb(MH_FOLLOWUP) == 1 && kit::reg(R_S1) != 0) {
    KIT_CALL_NOADDR_WITH(37, eboot::player_save_list_contains, kit::reg(R_S1), 43);
    if (kit::reg(R_V0) == 1 && kind29_monster())
      psp_store_u32(kit::reg(R_SP) + MH_DAMAGE, s16_of(kit::mul(psp_load_u32(kit::reg(R_SP) + MH_DAMAGE), 10)));
  }
  {
    // Three bits select one of eight parts, for both the mark byte and the 16-bit damage counter.
    const u32 part = psp_load_u16(kit::reg(R_S4) + SHAPE_LIST_ENTRY_ZONE_PART) & 7;
    u32 marks = 0;
    if (wb(MH_SECOND) != 0) marks |= 1;
    // Mark 2 also needs the first side to have won the table comparison or never to have been
    // compared.
    if ((ab(TASK_OBJECT_ELEMENT) & 0x2) != 0 && wb(MH_FIRST) != 0) marks |= 2;
    if ((ab(TASK_OBJECT_ELEMENT) & 0x8) != 0) marks |= 8;
    for (u32 i = 0; i < 5; ++i) {
      if ((psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS) & TYPED_SELECTOR[i]) != 0) marks |= TYPED_MARK[i];
    }
    // Marks are merged with those of earlier hits, not replaced.
    psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_PART_STATES + part, mb(GAME_ACTOR_PART_STATES + part) | marks);
    add16(kit::reg(R_S2) + GAME_ACTOR_SLOT_COUNTERS + 2 * part, psp_load_u32(kit::reg(R_SP) + MH_DAMAGE));
  }
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = kit::reg(R_S0);
  KIT_CALL_NOADDR(38, attack_effects_apply);
  if (ab(TASK_OBJECT_OWNER_STATE) == 0) {
    // Zone byte 9 scales the attack's amount: 50% of 15 is 7.5, cut to 7. Results below 1 leave
    // both the gauge and bit 0x2000 as they were.
    psp_store_u32(kit::reg(R_SP) + MH_DELTA, s16_of(kit::trunc_w(zone_percent(9) * static_cast<f32>(ab(TASK_OBJECT_GAUGE)))));
    if (kit::as_signed(psp_load_u32(kit::reg(R_SP) + MH_DELTA)) >= 1) {
      if (kit::reg(R_S1) != 0) {
        KIT_CALL_NOADDR_WITH(39, eboot::player_save_list_contains, kit::reg(R_S1), 48);
        if (kit::reg(R_V0) == 1) {
          // Truncates a second time, so 10 becomes 11 but 7 stays 7.
          psp_store_u32(kit::reg(R_SP) + MH_DELTA,
                        kit::trunc_w(static_cast<f32>(kit::as_signed(psp_load_u32(kit::reg(R_SP) + MH_DELTA))) * 1.1f));
        }
      }
      add16(kit::reg(R_S2) + GAME_ACTOR_GAUGE, psp_load_u32(kit::reg(R_SP) + MH_DELTA));
      const u32 at = kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS;
      const bool set = (psp_load_u8(kit::reg(R_S4) + SHAPE_LIST_ENTRY_ZONE_NEVER) & 0x8) != 0;
      // Bit 0x2000 is copied from zone bit 8 in both directions, so a hit on another zone can
      // clear it again.
      psp_store_u16(at, set ? (psp_load_u16(at) | 0x2000) : (psp_load_u16(at) & ~0x2000u));
    }
  }
  if (ab(TASK_OBJECT_ROW_OWNER_INDEX) != NO_OWNER && kit::reg(R_S1) != 0 && wk(GAME_ACTOR_CATEGORY) == 0) {
    // One counter per player, chosen by the low two bits of the index, fed with the same damage as
    // the part counter.
    add16(kit::reg(R_S2) + GAME_ACTOR_PLAYER_COUNTERS + 2 * (psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_PLAYER_INDEX) & 3),
          psp_load_u32(kit::reg(R_SP) + MH_DAMAGE));
  }
  psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_HIT_VALUE, ab(TASK_OBJECT_OWNER_VALUE));
  psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_HIT_FLAG, 2);
  psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_RECORDED_PART, psp_load_u8(kit::reg(R_S4) + SHAPE_LIST_ENTRY_ZONE_PART));
  KIT_CALL_NOADDR_WITH(40, game_task::task_object_test_flags192, kit::reg(R_S0), FLAG_OWNER_VALUE);
  // Loading the arguments here leaves v0 intact, so the branch below still sees the flag test's
  // result. The same mask is cleared if the flag is set and set if it is not.
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = 0x80000001;
  if (kit::reg(R_V0) != 0) {
    KIT_CALL_NOADDR(41, eboot::actor_flags_clear);
  } else {
    KIT_CALL_NOADDR(42, eboot::actor_flags_set);
  }
  psp_store_u32(kit::reg(R_S2) + GAME_ACTOR_LAST_ATTACK, kit::reg(R_S0));
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_LAST_HIT_TYPE, ab(TASK_OBJECT_ATTACK_CLASS));
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_REACTION, ab(TASK_OBJECT_REACTION));
  // Reaction bits accumulate over hits, while the class and reaction written just above hold the
  // latest hit.
  psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_REACTION_BITS, mb(GAME_ACTOR_REACTION_BITS) | ab(TASK_OBJECT_REACTION_BITS));
  if (ab(TASK_OBJECT_ATTACK_CLASS) == 17) {
    kit::reg(R_A0) = kit::reg(R_S2);
    KIT_CALL_NOADDR(43, game_task::actor_reset_motion_speed);
  }
// The early exits meet here so that the saved registers and the stack pointer are restored on each
// path.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
