// The entry condition evaluator: the unlock rules of 89 entry ids, each a numbered condition,
// optionally with a progress flag or a second condition. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"

namespace game::lobby_task {
namespace {

bool yes() { return (reg(R_V0) & 0xFF) == 1; }

// entry_conditions_unmet's answers.
constexpr u32 RULE_MET = 0, RULE_UNMET = 1, NO_RULE = 2;

}  // namespace

namespace {

// An unlock rule: condition first; then, when it holds, the flag (0: none); when it does not,
// the second condition (0: none). ALWAYS_UNMET rules test nothing.
struct EntryRule {
  u16 id, condition, flag, second;
};
constexpr u16 ALWAYS_UNMET = 0xFFFF;

constexpr EntryRule ENTRY_RULES[] = {
    // single rules
    {108, 30, 0, 0},     {109, 30, 0, 0},     {1009, 70, 0, 0},    {1106, 71, 0, 0},    {1112, 72, 0, 0},
    {1114, 73, 0, 0},    {1124, 74, 0, 0},    {1204, 75, 0, 0},    {1206, 76, 0, 0},    {1208, 77, 0, 0},
    {1210, 78, 0, 0},    {1218, 36, 0, 0},    {2124, 157, 0, 0},   {2214, 80, 0, 0},    {2215, 80, 0, 0},
    {2223, 82, 0, 0},    {2224, 83, 0, 0},    {2225, 42, 0, 0},    {2226, 43, 0, 0},    {2227, 158, 0, 0},
    {2228, 159, 0, 0},   {2229, 159, 0, 0},   {3127, 160, 0, 0},   {3230, 164, 0, 0},   {3231, 165, 0, 0},
    {3232, 166, 0, 0},   {4002, 10, 0, 0},    {4003, 10, 0, 0},    {4004, 12, 0, 0},    {4005, 12, 0, 0},
    {4006, 14, 0, 0},    {4007, 120, 0, 0},   {10206, 50, 0, 0},   {10207, 51, 0, 0},   {10209, 52, 0, 0},
    {10304, 55, 0, 0},   {10308, 53, 0, 0},   {10309, 54, 0, 0},   {10407, 58, 0, 0},   {10409, 59, 0, 0},
    {10509, 20, 0, 0},   {10510, 21, 0, 0},   {10511, 20, 0, 0},   {11119, 144, 0, 0},  {11211, 80, 0, 0},
    {11212, 80, 0, 0},   {11213, 145, 0, 0},  {11226, 108, 0, 0},
    // both rules
    {1211, 34, 79, 0},   {1213, 79, 59, 0},   {1214, 79, 68, 0},   {1215, 79, 69, 0},   {1216, 79, 66, 0},
    {1217, 79, 67, 0},   {2122, 38, 91, 0},   {2216, 40, 80, 0},   {2217, 81, 57, 0},   {2218, 81, 58, 0},
    {2219, 81, 55, 0},   {2220, 81, 56, 0},   {2221, 81, 53, 0},   {2222, 81, 54, 0},   {3214, 124, 439, 0},
    {3215, 124, 440, 0}, {3222, 161, 441, 0}, {3223, 161, 442, 0}, {3224, 161, 443, 0}, {3225, 161, 444, 0},
    {3226, 161, 445, 0}, {3227, 161, 446, 0}, {10318, 57, 77, 0},  {10402, 16, 78, 0},  {10414, 61, 75, 0},
    {10416, 63, 73, 0},  {10505, 65, 70, 0},  {11116, 141, 430, 0}, {11117, 141, 431, 0}, {11118, 141, 432, 0},
    {11215, 105, 434, 0}, {11220, 146, 435, 0}, {11221, 146, 436, 0}, {11222, 146, 437, 0}, {11223, 146, 438, 0},
    // either rules
    {10317, 57, 76, 56}, {10413, 61, 74, 60}, {10415, 63, 72, 62}, {10506, 65, 71, 64},
    // always unmet
    {3233, ALWAYS_UNMET, 0, 0}, {11225, ALWAYS_UNMET, 0, 0},
};

const EntryRule* entry_rule(u32 id) {
  for (const EntryRule& r : ENTRY_RULES) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

}  // namespace

// 0x09a8a778 entry_conditions_unmet: a0 EntryListMenu (not read), a1 id (its low 16 bits) -> v0
// 0 the id's unlock rule is met, 1 it is not, 2 the id has none. 16-byte frame, ra +12. The rule
// found stands for the place in the guest's chain of comparisons, which holds its constants.
constexpr kit::frame_layout ENTRY_CONDITIONS_UNMET_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(entry_conditions_unmet);
KIT_BODY(entry_conditions_unmet) {
  KIT_BEGIN(entry_conditions_unmet);
  KIT_FRAME_OPEN(ENTRY_CONDITIONS_UNMET_FRAME);
  {
    const EntryRule* rule = entry_rule(reg(R_A1) & 0xFFFF);
    if (rule == nullptr) {
      reg(R_V0) = NO_RULE;
    } else if (rule->condition == ALWAYS_UNMET) {
      reg(R_V0) = RULE_UNMET;
    } else {
      reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
      reg(R_A1) = rule->condition;
      KIT_CALL_NOADDR(1, game_sub::id_condition_checks);
      if (yes()) {
        if (rule->flag != 0) {
          reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
          reg(R_A1) = rule->flag;
          KIT_CALL_NOADDR(2, eboot::progress_flag_test);
        }
      } else if (rule->second != 0) {
        reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
        reg(R_A1) = rule->second;
        KIT_CALL_NOADDR(3, game_sub::id_condition_checks);
      }
      reg(R_V0) = yes() ? RULE_MET : RULE_UNMET;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
