// The rebuild of player 0's parts and the part and item requests of the character queue.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game_records/eboot/model_memory.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/char_queue.h"
#include "game_records/lobby_task/char_request.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Guest addresses the tests place their objects at. They all differ, so a fake that compares a0
// with one of them notices when the wrong object is passed.
constexpr u32 STATE = 0x08C00000, MANAGER = 0x08C80000, POOL = 0x08D00000;
constexpr u32 P0 = 0x08E00000, VTABLE = 0x08E10000;
// Targets of player 0's virtual calls, named by word index: slot 8 is at byte 32 of the table,
// slot 9 at 36 and slot 18 at 72.
constexpr u32 VSLOT8 = 0x08F00010, VSLOT9 = 0x08F00020, VSLOT18 = 0x08F00030;
// Entry addresses inside char_queue_do_rebuild. They must equal its KIT_LABEL values, because the
// function jumps to whatever address the step table holds.
constexpr u32 PART_CHECK = 0x09a7d974, PART_LOAD = 0x09a7de00, ITEM_CHECK = 0x09a7de90, ITEM_LOAD = 0x09a7dfc8;
constexpr u32 SKIP = 0x09a7e00c, FLAG4 = 0x09a7e018, APPLY = 0x09a7e034, UNFLAG4 = 0x09a7e168;
constexpr u32 SKIP_B = 0x09a7e188, FINISH = 0x09a7e194;
// The step layout the cases need: parts 0..5 in steps 0..11, then the item and the rest.
constexpr u32 LAYOUT[24] = {PART_CHECK, PART_LOAD, PART_CHECK, PART_LOAD, PART_CHECK, PART_LOAD,
                            PART_CHECK, PART_LOAD, PART_CHECK, PART_LOAD, PART_CHECK, PART_LOAD,
                            ITEM_CHECK, ITEM_LOAD,  FLAG4,      SKIP,      APPLY,      UNFLAG4,
                            SKIP_B,     SKIP,       SKIP,       SKIP,      SKIP,       FINISH};
// The row of both base tables that player 0's motion select byte picks. It is not 0, since with
// row 0 a lookup that ignored the row would still find the right entry.
constexpr u32 ROW = 1;

// Sets up a queue whose rebuild has nothing to do: player 0 and both model groups already hold
// what the fakes say the own character wants. A test then spoils one input, stores the step to
// start from, makes one call per step and reads the step, the fade byte and the call log. Part
// loads go to a vector of their own, not to the log, so an empty log alone does not prove that no
// part was loaded.
class CharRebuildTest : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(MEMORY_OBJECT_PTR, POOL);
    // The object's first word is its method table; the apply case calls through it three times.
    psp_store_u32(P0, VTABLE);
    psp_store_u32(VTABLE + 32, VSLOT8);
    psp_store_u32(VTABLE + 36, VSLOT9);
    psp_store_u32(VTABLE + 72, VSLOT18);
    psp_store_u8(P0 + PLAYER_CHARACTER_MOTION_SELECT, ROW);
    psp_store_u8(P0 + PLAYER_CHARACTER_PART_LOAD_BYTE, 0x33);
    for (u32 i = 0; i < 24; ++i) {
      psp_store_u32(REBUILD_STEP_TABLE + 4 * i, LAYOUT[i]);
      // The fade byte is 100 plus the step, so a value read back tells which step it was taken
      // for; steps 14 to 17 give 0.
      psp_store_u8(REBUILD_FADE_TABLE + i, i >= 14 && i <= 17 ? 0 : 100 + i);
    }
    // The common exit indexes the fade table with whatever step it finds, so a queue at step 24
    // reads this entry.
    psp_store_u8(REBUILD_FADE_TABLE + 24, 0xEE);
    for (u32 k = 0; k < 6; ++k) {
      // Table A entries are multiples of 0x100 and table B entries multiples of 0x1000, so a model
      // id shows which table it came from. With table A and offset k, part 3 wants 0x400 + 3 =
      // 0x403.
      psp_store_u16(PART_BASE_TABLE_A + 12 * ROW + 2 * k, 0x100 * (k + 1));
      psp_store_u16(PART_BASE_TABLE_B + 12 * ROW + 2 * k, 0x1000 * (k + 1));
      variant[k] = 1;  // table A
      value[k] = 10 + k;
      offset[k] = k;
    }
    // Every slot loaded with the model the own character wants.
    for (u32 k = 0; k < 6; ++k) load_slot(k, 0x100 * (k + 1) + k), load_slot(8 + k, 0x100 * (k + 1) + k);
    load_slot(6, 3408 + 77);
    load_slot(14, 3408 + 77);
    fake_fn(eb::player_table_get::address, [] {
      EXPECT_EQ(kit::reg(R_A0), MANAGER);
      // An index other than 0 gets a null player.
      kit::reg(R_V0) = kit::reg(R_A1) == 0 ? P0 : 0;
    });
    // This fake and several below set bits above the part that counts, to check the masking: 0x101
    // must choose a table as variant 1, and 0x1207 must act as code 7.
    fake_fn(eb::own_part_variant::address, [this] { reg(R_V0) = 0x100 | variant[reg(R_A1)]; });
    fake_fn(eb::own_model_code::address, [] { kit::reg(R_V0) = 0x1207; });
    fake_fn(eb::own_part_value::address, [this] { reg(R_V0) = 0x70000 | value[reg(R_A1)]; });
    fake_fn(eb::part_model_id::address, [this] {
      EXPECT_EQ(reg(R_A0), ROW);
      models_asked.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
      // The low half is added to the base entry; the 0x50000 has to vanish in the 16-bit mask.
      reg(R_V0) = 0x50000 | offset[reg(R_A1)];
    });
    fake_fn(eb::item_model_id::address, [] {
      EXPECT_EQ(kit::reg(R_A1), STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT);
      kit::reg(R_V0) = 0x30000 | 77;
    });
    logged_line(eb::player_group_slot_free::address, "free", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      // Group 1 is the staging group; freeing in group 0 would take away models player 0 still
      // uses.
      EXPECT_EQ(reg(R_A1), 1u);
    });
    logged_line(eb::player_group_item_free::address, "free item", {}, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
    });
    fake_fn(eb::player_part_load::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      loads.push_back({reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)});
      reg(R_V0) = loaded;
    });
    logged_line(eb::model_slot_load_item::address, "load item", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), POOL);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = loaded;
    });
    logged_line(lt::char_queue_pop::address, "pop", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR_QUEUE_OBJECT);
      // The step has to return to 0 here, because the finish case reads it again after the pop to
      // choose the fade byte.
      psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 0);
    });
  }
  // State 3 is the only one that counts as loaded; ids are 16 bits wide, hence the doubled slot
  // index.
  static void load_slot(u32 slot, u32 id) {
    psp_store_u8(POOL + MODEL_MEMORY_SLOT_STATE + slot, 3);
    psp_store_u16(POOL + MODEL_MEMORY_SLOT_FILE + 2 * slot, id);
  }
  static u32 step() { return psp_load_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP); }
  static u32 fade() { return psp_load_u8(P0 + PLAYER_CHARACTER_DRAW_ALPHA); }
  // Makes one call, which runs at most one case, and records the step it leaves behind.
  void rebuild() {
    reg(R_A0) = CHAR_QUEUE_OBJECT;
    call(lt::char_queue_do_rebuild::address);
    steps.push_back(step());
  }
  struct Asked {
    u32 part, value, code, t0;
  };
  struct Load {
    u32 a2, part, value, code, t2, variant;
  };
  // What the fakes answer for each part. They read these at call time, so a test can change them
  // between two calls.
  u32 variant[6] = {}, value[6] = {}, offset[6] = {};
  // The answer of both loaders; 1 means the load is finished and lets the step move on.
  u32 loaded = 1;
  std::vector<Asked> models_asked;
  std::vector<Load> loads;
  std::vector<u32> steps;
};

TEST_F(CharRebuildTest, NothingChangedChecksEveryPartAndLoadsNothing) {
  for (int i = 0; i < 7; ++i) rebuild();
  // Each check finds its model in group 0 and adds 2, passing over the load step; the item check
  // goes from 12 to 14.
  EXPECT_EQ(steps, (std::vector<u32>{2, 4, 6, 8, 10, 12, 14}));
  EXPECT_TRUE(loads.empty());
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(models_asked.size(), 12u);  // model(k) worked out twice per part
  // With two queries per part, entry 6 is the first one for part 3, whose value is 10 + 3.
  EXPECT_EQ(models_asked[6].part, 3u);
  EXPECT_EQ(models_asked[6].value, 13u);
  EXPECT_EQ(models_asked[6].code, 7u);
  EXPECT_EQ(models_asked[6].t0, 0x33u);
  EXPECT_EQ(fade(), 0u);  // step 14's fade byte
}

TEST_F(CharRebuildTest, OnlyTheChangedPartIsFreedAndLoaded) {
  // Part 3 now wants 0x409, while slots 3 and 11 both hold 0x403.
  offset[3] = 9;  // part 3 wants another model in both groups
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 6);
  rebuild();
  EXPECT_EQ(step(), 7u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"free 3"}));
  // The fade byte belongs to step 7, the step after the move, not to step 6 where the call began.
  EXPECT_EQ(fade(), 107u);
  loaded = 0;
  rebuild();
  rebuild();
  EXPECT_EQ(step(), 7u);  // the load holds the step
  loaded = 1;
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS, 0x45);
  rebuild();
  EXPECT_EQ(step(), 8u);
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[2].a2, 0x45u);
  // The load step finds its part as (7 - 1) / 2 = 3.
  EXPECT_EQ(loads[2].part, 3u);
  EXPECT_EQ(loads[2].value, 13u);
  EXPECT_EQ(loads[2].code, 7u);
  EXPECT_EQ(loads[2].t2, 0x33u);
  // The loader gets the variant as own_part_variant returned it, without the mask used when
  // choosing a table.
  EXPECT_EQ(loads[2].variant, 0x101u);
  // Group 1 already holding the wanted model is not freed, but group 0 still needs the load.
  clear_log();
  // Part 3 wants 0x403 again. Slot 11 still holds it from the setup, as the fake loader changes no
  // slot, but slot 3 now differs.
  load_slot(3, 0x400);
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 6);
  offset[3] = 3;
  rebuild();
  EXPECT_EQ(step(), 7u);
  EXPECT_TRUE(lines().empty());
  // A slot that is not loaded holds no model.
  psp_store_u8(POOL + MODEL_MEMORY_SLOT_STATE + 3, 2);
  // The id is the wanted one, yet state 2 makes the slot count as empty, so the load step is still
  // taken.
  psp_store_u16(POOL + MODEL_MEMORY_SLOT_FILE + 6, 0x403);
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 6);
  rebuild();
  EXPECT_EQ(step(), 7u);
}

TEST_F(CharRebuildTest, TheVariantChoosesTheBaseTable) {
  // Variant 1 takes table A whatever B holds, and variant 0 falls back to A only when B's entry is
  // 0xFFFF. Variant 2 stays with B even then, so its id is 0xFFFF + 1, cut to 0.
  const struct {
    u32 variant, b_entry;
    bool table_a;
  } cases[] = {{1, 0x2000, true}, {0, 0xFFFF, true}, {0, 0x2000, false}, {2, 0xFFFF, false}};
  for (const auto& c : cases) {
    variant[1] = c.variant;
    psp_store_u16(PART_BASE_TABLE_B + 12 * ROW + 2, c.b_entry);
    const u32 want = (c.table_a ? 0x200 : c.b_entry) + 1;
    load_slot(1, want & 0xFFFF);
    load_slot(9, want & 0xFFFF);
    psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 2);
    clear_log();
    rebuild();
    // Reaching step 4 proves the match in group 0, and the empty log proves the one in group 1.
    EXPECT_EQ(step(), 4u) << c.variant << " " << c.b_entry;
    EXPECT_TRUE(lines().empty()) << c.variant << " " << c.b_entry;
  }
  // The sum wraps at 16 bits.
  variant[1] = 1;
  // 0xFFFE + 5 = 0x10003, which leaves id 3.
  psp_store_u16(PART_BASE_TABLE_A + 12 * ROW + 2, 0xFFFE);
  offset[1] = 5;
  load_slot(1, 3);
  load_slot(9, 3);
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 2);
  rebuild();
  EXPECT_EQ(step(), 4u);
}

TEST_F(CharRebuildTest, ItemCheckAndLoad) {
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 12);
  rebuild();
  EXPECT_EQ(step(), 14u);
  load_slot(14, 1);
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 12);
  rebuild();
  EXPECT_EQ(step(), 14u);  // group 0 holds it: the staging slot is freed but nothing loads
  EXPECT_EQ(lines(), (std::vector<std::string>{"free item"}));
  // The reverse case: group 0 is out of date and staging is right, so nothing is freed but the
  // load step is entered.
  load_slot(6, 2);
  load_slot(14, 3408 + 77);
  clear_log();
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 12);
  rebuild();
  EXPECT_EQ(step(), 13u);
  EXPECT_TRUE(lines().empty());
  loaded = 0x100;  // only the low byte counts
  rebuild();
  EXPECT_EQ(step(), 13u);
  loaded = 0x101;
  rebuild();
  EXPECT_EQ(step(), 14u);
  // The loader takes the item model without the 3408 that is added for comparing with a slot's id.
  EXPECT_EQ(lines(), (std::vector<std::string>{"load item 77", "load item 77"}));
}

TEST_F(CharRebuildTest, FlagSkipAndFinishSteps) {
  // A bit unrelated to the hide flag, which must survive both setting and clearing it.
  psp_store_u32(P0 + PLAYER_CHARACTER_OBJECT_FLAGS, 0x10);
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 14);
  rebuild();
  EXPECT_EQ(psp_load_u32(P0 + PLAYER_CHARACTER_OBJECT_FLAGS), 0x14u);
  rebuild();  // skip
  EXPECT_EQ(step(), 16u);
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 17);
  rebuild();
  EXPECT_EQ(psp_load_u32(P0 + PLAYER_CHARACTER_OBJECT_FLAGS), 0x10u);
  rebuild();  // skip_b
  EXPECT_EQ(step(), 19u);
  EXPECT_EQ(fade(), 119u);
  std::vector<std::string> order;
  logged_line(eb::actor_record_to_packet::address, "packet", {}, [&] {
    EXPECT_EQ(reg(R_A0), STATE);
  });
  logged_line(eb::player_refresh_e::address, "refresh e", {}, [&] {
    EXPECT_EQ(reg(R_A0), P0);
  });
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 23);
  rebuild();
  EXPECT_EQ(lines(), (std::vector<std::string>{"packet", "refresh e", "pop"}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(fade(), 100u);  // the fade byte of step 0
  // A step of 24 or more runs no case.
  clear_log();
  // The range check sends this step straight to the exit, so the queue stays where it is and only
  // the fade byte is written.
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 24);
  rebuild();
  EXPECT_EQ(step(), 24u);
  EXPECT_EQ(fade(), 0xEEu);
  EXPECT_TRUE(lines().empty());
}

// Runs step 16 once and pins the order of its calls: player 0 gives up its models before the swap,
// and the new ones are built from group 0 after it.
TEST_F(CharRebuildTest, ApplySwapsTheStagedModelsIn) {
  auto logged = [this](u32 address, const char* name, std::function<void()> check) {
    logged_line(address, keep_name(name), {}, [this, name, check] {
      check();
    });
  };
  auto p0_only = [this] { EXPECT_EQ(reg(R_A0), P0); };
  auto pool_p0 = [this] {
    EXPECT_EQ(reg(R_A0), POOL);
    EXPECT_EQ(reg(R_A1), P0);
  };
  logged(eb::player_parts_free::address, "parts free", pool_p0);
  logged(eb::player_item_model_free::address, "item free", pool_p0);
  logged(eb::model_groups_swap::address, "swap", [this] {
    EXPECT_EQ(reg(R_A0), POOL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 1u);
    EXPECT_EQ(reg(R_A3), 1u);
  });
  logged(eb::player_parts_build::address, "parts build", [this] {
    EXPECT_EQ(reg(R_A1), P0);
    EXPECT_EQ(reg(R_A2), 0u);
  });
  logged(eb::player_item_model_build::address, "item build", [this] {
    EXPECT_EQ(reg(R_A1), P0);
    EXPECT_EQ(reg(R_A2), 0u);
  });
  logged(eb::player_parts_release::address, "release", [this] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A1), 1u);
  });
  logged(eb::player_equipment_copy::address, "equipment", p0_only);
  logged(eb::player_skill_slots_reset::address, "skills", p0_only);
  logged(VSLOT18, "slot 18", p0_only);
  logged(eb::player_refresh_b::address, "refresh b", p0_only);
  logged(eb::actor_word1040_update::address, "word 1040", p0_only);
  logged_line(eb::game_data_record_byte97::address, "item model", {}, [this] {
    EXPECT_EQ(reg(R_A0), STATE);
    EXPECT_EQ(reg(R_A1), 2u);
    // Only 0x456 is stored in player 0's 16-bit field, and refresh c gets the value read back from
    // there.
    reg(R_V0) = 0x10456;
  });
  logged(eb::player_refresh_c::address, "refresh c", [this] { EXPECT_EQ(reg(R_A1), 0x456u); });
  logged(eb::actor_byte1554_update::address, "byte 1554", p0_only);
  logged(eb::object_record_list_update::address, "records", [this] { EXPECT_EQ(reg(R_A1), 4u); });
  logged_line(VSLOT8, "slot 8", {}, [this] {
    EXPECT_EQ(reg(R_A0), P0);
    EXPECT_EQ(reg(R_A1), 1u);
    // The result of slot 8 must arrive as the third argument of slot 9.
    reg(R_V0) = 0xCAFE;
  });
  logged(VSLOT9, "slot 9", [this] {
    EXPECT_EQ(reg(R_A1), 1u);
    EXPECT_EQ(reg(R_A2), 0xCAFEu);
    EXPECT_EQ(reg(R_A3), 0xFFFFFFFFu);
  });
  logged(eb::player_refresh_d::address, "refresh d", [this] {
    // Checked inside the call, which proves the timer was cleared before refresh d ran and not
    // just by the end of the step.
    EXPECT_EQ(psp_load_u32(P0 + PLAYER_CHARACTER_LAYER_TIMER), 0u);
  });
  psp_store_u16(P0 + PLAYER_CHARACTER_PLAYER_INDEX, 2);
  psp_store_u8(P0 + PLAYER_CHARACTER_STATE_BYTE, 4);
  psp_store_u32(P0 + PLAYER_CHARACTER_LAYER_TIMER, 99);
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 16);
  rebuild();
  EXPECT_EQ(lines(), (std::vector<std::string>{"parts free", "item free", "swap", "parts build", "item build",
                                           "release", "equipment", "skills", "slot 18", "refresh b",
                                           "word 1040", "item model", "refresh c", "byte 1554", "records",
                                           "slot 8", "slot 9", "refresh d"}));
  EXPECT_EQ(psp_load_u16(P0 + PLAYER_CHARACTER_PART2_VALUE), 12u);  // own_part_value(2), low half
  EXPECT_EQ(psp_load_u16(P0 + PLAYER_CHARACTER_ITEM_MODEL), 0x456u);
  EXPECT_EQ(step(), 17u);
}

// Adds the request fields, which lie in the queue object itself, so the tests write them there
// directly.
class CharRequestTest : public CharRebuildTest {
 protected:
  void part(u32 k, u32 item, u32 variant_flag) {
    psp_store_u8(CHAR_QUEUE_OBJECT + CHAR_REQUEST_PART, k);
    psp_store_u16(CHAR_QUEUE_OBJECT + CHAR_REQUEST_PART_ITEM, item);
    psp_store_u16(CHAR_QUEUE_OBJECT + CHAR_REQUEST_PART_VARIANT, variant_flag);
  }
  void run_part() {
    reg(R_A0) = CHAR_QUEUE_OBJECT;
    call(lt::char_queue_do_part::address);
  }
  void run_item() {
    reg(R_A0) = CHAR_QUEUE_OBJECT;
    call(lt::char_queue_do_item::address);
  }
  u32 lookup = 0;
};

TEST_F(CharRequestTest, PartRequestComparesFreesLoadsAndPops) {
  fake_fn(eb::game_data_vcall_b::address, [this] {
    EXPECT_EQ(reg(R_A0), STATE);
    EXPECT_EQ(reg(R_A1), ROW);
    EXPECT_EQ(reg(R_A2), 4u);
    EXPECT_EQ(reg(R_A3), 0x1234u);
    reg(R_V0) = lookup;
  });
  psp_store_u8(P0 + PLAYER_CHARACTER_PART_DEFAULT_VALUE, 0x21);
  // Variant flag 0: table B (its entry is not 0xFFFF) and the looked-up value.
  part(4, 0x1234, 0);
  lookup = 0x20009;
  offset[4] = 0;
  // Slot 12 is part 4's staging slot, 8 + 4. Unlike the rebuild, a part request compares with
  // staging only and never looks at group 0.
  load_slot(12, 0x5000);  // B[1][4] + the offset 0
  run_part();
  EXPECT_EQ(step(), 2u);  // already staged: nothing freed or loaded
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(models_asked.back().value, 9u);
  run_part();
  EXPECT_EQ(lines(), (std::vector<std::string>{"pop"}));

  // Variant flag set and the lookup 0: the default value and the same table rule.
  clear_log();
  // The low 16 bits are 0, so this counts as no value although the register is not 0.
  lookup = 0x10000;
  part(4, 0x1234, 1);
  offset[4] = 4;
  // The wanted id is 0x5000 + 4, so 0x5005 is a mismatch.
  load_slot(12, 0x5000 + 5);
  loaded = 0;
  run_part();
  EXPECT_EQ(lines(), (std::vector<std::string>{"free 4"}));
  // One call both freed the slot and asked for the load; since the load was not finished, the next
  // call starts at the load and frees nothing.
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(models_asked.back().value, 0x21u);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].a2, ROW);
  EXPECT_EQ(loads[0].value, 0x21u);
  EXPECT_EQ(loads[0].code, 0u);
  EXPECT_EQ(loads[0].t2, 0x33u);
  EXPECT_EQ(loads[0].variant, 0u);
  loaded = 1;
  run_part();
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(loads.size(), 2u);

  // Variant flag set and a value: table A and use 1.
  lookup = 7;
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 0);
  // With the flag set and a value found, the base comes from table A: 0x500 + 4.
  load_slot(12, 0x500 + 4);
  clear_log();
  run_part();
  EXPECT_EQ(step(), 2u);
  EXPECT_TRUE(lines().empty());
  // Enters at the load step directly, as the comparison would pass over it and hide the variant
  // handed to the loader.
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 1);
  run_part();
  EXPECT_EQ(loads.back().variant, 1u);
  EXPECT_EQ(loads.back().value, 7u);
  // Another step does nothing.
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 3);
  clear_log();
  const size_t before = loads.size();
  run_part();
  EXPECT_EQ(step(), 3u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(loads.size(), before);
}

TEST_F(CharRequestTest, ItemRequestComparesWithTheStagingSlot) {
  fake_fn(eb::game_data_leaf_12101::address, [this] {
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A2), 0x222u);
    // Cut to 90, which makes the id to compare 3408 + 90 = 3498.
    reg(R_V0) = 0x10000 | 90;
  });
  psp_store_u8(CHAR_QUEUE_OBJECT + CHAR_REQUEST_ITEM_KIND, 5);
  psp_store_u16(CHAR_QUEUE_OBJECT + CHAR_REQUEST_ITEM_ID, 0x222);
  load_slot(14, 3408 + 90);
  run_item();
  EXPECT_EQ(step(), 2u);
  EXPECT_TRUE(lines().empty());
  run_item();
  EXPECT_EQ(lines(), (std::vector<std::string>{"pop"}));
  clear_log();
  load_slot(14, 1);
  loaded = 0;
  run_item();
  EXPECT_EQ(step(), 1u);
  // Freeing and the first load attempt share one call, as with parts.
  EXPECT_EQ(lines(), (std::vector<std::string>{"free item", "load item 90"}));
  loaded = 1;
  run_item();
  EXPECT_EQ(step(), 2u);
  // A step other than 0, 1 or 2 leaves the request untouched.
  psp_store_u32(CHAR_QUEUE_OBJECT + CHAR_QUEUE_STEP, 7);
  clear_log();
  run_item();
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(step(), 7u);
}

}  // namespace
