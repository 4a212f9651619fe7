/*
 * Runs the equipment preview routines at their guest addresses against a small hand-laid memory
 * image. SetUp puts fakes in place of the functions they call; a fake logs its call in `events`,
 * returns an answer the test can choose, or does both. A test sets the selected entry, the mode
 * and step bytes and those answers, calls one routine through `run`, and compares the logged
 * calls, their order and arguments, and the bytes left in memory. `run` empties the log first, so
 * an expected list covers just that one call.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

// The blocks must not overlap. The highest screen offset used here is 0x9E1A, which ends well
// below OWNER, and MEMORY + 0x80000 comes to 0x08CD0000, between MENU and MODEL.
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 OWNER = 0x08C30000;
constexpr u32 LIST = 0x08C40000;
constexpr u32 MEMORY = 0x08C50000;
constexpr u32 REQUESTS = 0x08C60000;
constexpr u32 STATE = 0x08C70000;
constexpr u32 EQUIPMENT = 0x08C80000;
constexpr u32 PLAYERS = 0x08C90000;
constexpr u32 MENU = 0x08CA0000;
// The model takes 4368 (0x1110) bytes from here, so clearing it stops at 0x08D01110, short of the
// fake entry points at 0x08D10000.
constexpr u32 MODEL = 0x08D00000;
// Call targets that exist only as fakes; SetUp writes them into the model's table, so a call
// through the table ends up in the log.
constexpr u32 DESTROY = 0x08D10000, START = 0x08D10100, FRAME = 0x08D10200;
constexpr u32 MODEL_FIELD = 0x9E0C;

// Prints the value as signed, so an argument of 0xFFFFFFFE appears in the log as -2.
std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }
// Upper case without a prefix, so MODEL is logged as 8D00000. Eight digits and the terminator fit
// the 16 bytes.
std::string hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%X", v);
  return b;
}

class EquipPreviewTest : public GuestTest {
 protected:
  Events events;
  // Answers the fakes read through `this` at the moment of the call, so a test can change one
  // between two runs without installing the fake again. The defaults give a successful allocation
  // and an entry that nothing hides.
  u32 allocated = MODEL, over_1500 = 0, blocked = 0, queue_busy = 0, variant = 0, colour_mode = 0, attr = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY);
    psp_store_u32(CHAR_QUEUE_PTR, REQUESTS);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIPMENT);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    // The three table offsets are in bytes. A model reaches them through its first word, which
    // `preview` or the create routine sets to this table.
    psp_store_u32(DISPLAY_MODEL_VTABLE + 8, DESTROY);
    psp_store_u32(DISPLAY_MODEL_VTABLE + 16, START);
    psp_store_u32(DISPLAY_MODEL_VTABLE + 20, FRAME);
    psp_store_u32(SCREEN + 0, OWNER);
    psp_store_u32(SCREEN + 16, LIST);
    psp_store_u32(SCREEN + 64, 1);
    psp_store_u8(OWNER + 1248, 3);
    psp_store_u32(OWNER + 1252, 0x11223380);
    // 777 and the 0x11223380 above are expected back in the log for a kind 1 piece, which shows
    // that they were taken from the owner.
    psp_store_u16(OWNER + 1338, 777);
    // The same value is expected as `colour FF0000FF` in colour modes 2 and 3, while mode 1
    // expects the fixed FF808080.
    psp_store_u32(0x089B7E54, 0xFF0000FF);
    entry(2, 40);
    // Setting `allocated` to 0 plays an exhausted heap. The heap itself is expected at +0x80000
    // inside the memory object.
    fake_fn(eb::heap_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MEMORY + 0x80000);
      events.push_back("alloc " + num(reg(R_A1)) + " " + num(reg(R_A2)));
      reg(R_V0) = allocated;
    });
    // This fake really writes the bytes, because the create test seeds a word in the model and
    // expects it to be zero afterwards.
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
      events.push_back("clear " + num(reg(R_A2)));
    });
    // Takes the size first and the address second and hands the address back, so the object is
    // built in the block just allocated.
    fake_fn(eb::object_place_at::address, [this] {
      EXPECT_EQ(reg(R_A0), 4368u);
      reg(R_V0) = reg(R_A1);
    });
    fake_fn(eb::object_state_block_init::address, [this] { events.push_back("init " + hex(reg(R_A0))); });
    for (auto [address, name] : {std::pair<u32, const char*>{START, "start"}, {FRAME, "frame"}}) {
      // The name is copied and captured by value, so each fake keeps its own text after the loop
      // has moved on.
      const std::string n = name;
      fake_fn(address, [this, n] { events.push_back(n + " " + hex(reg(R_A0))); });
    }
    fake_fn(DESTROY, [this] { events.push_back("destroy " + hex(reg(R_A0)) + " " + num(reg(R_A1))); });
    fake_fn(eb::heap_free::address, [this] {
      EXPECT_EQ(reg(R_A0), MEMORY + 0x80000);
      events.push_back("free " + hex(reg(R_A1)));
    });
    fake_fn(eb::player_data_slots_release::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      events.push_back("player data " + num(reg(R_A1)));
    });
    fake_fn(eb::model_data_release::address, [this] {
      EXPECT_EQ(reg(R_A0), MEMORY);
      events.push_back("release " + hex(reg(R_A1)));
    });
    fake_fn(lt::equip_id_over_1500::address, [this] { reg(R_V0) = over_1500; });
    fake_fn(lt::preview_slot_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A1), psp_load_u8(LIST + 16 + 10));  // the entry's kind
      EXPECT_EQ(reg(R_A2), psp_load_u16(LIST + 16 + 12));  // and id
      reg(R_V0) = blocked;
    });
    fake_fn(lt::model_request_by_slot::address, [this] {
      EXPECT_EQ(reg(R_A0), REQUESTS);
      events.push_back("request slot " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)));
    });
    fake_fn(lt::model_request_by_kind::address, [this] {
      EXPECT_EQ(reg(R_A0), REQUESTS);
      events.push_back("request kind " + num(reg(R_A1)) + " " + num(reg(R_A2)));
    });
    fake_fn(lt::word_is_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), REQUESTS);
      reg(R_V0) = queue_busy;
    });
    fake_fn(lt::model_transform_reset::address, [this] { events.push_back("reset " + hex(reg(R_A0))); });
    fake_fn(eb::equip_kind_data_slot::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // Adding 10 keeps the slot apart from the kind in the log: kind 2 gives slot 12, so a
      // swapped argument would show.
      reg(R_V0) = reg(R_A1) + 10;
    });
    fake_fn(eb::model_data_bind_slot::address, [this] {
      EXPECT_EQ(reg(R_A0), MEMORY);
      events.push_back("bind slot " + num(reg(R_A2)));
    });
    // The guest calling convention passes arguments five to eight in t0 to t3, so the log goes on
    // from a3 to t0.
    fake_fn(eb::game_data_vcall_b::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      events.push_back("number? " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)));
      reg(R_V0) = variant;
    });
    fake_fn(lt::model_params_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      events.push_back("params " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)) +
                       " " + num(reg(R_T1)) + " " + num(reg(R_T2)) + " " + num(reg(R_T3)));
    });
    fake_fn(lt::model_apply_alpha::address, [this] { events.push_back("alpha " + hex(reg(R_A1))); });
    fake_fn(eb::equip_colour_mode::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = colour_mode;
    });
    fake_fn(lt::model_colour_switch_set::address, [this] { events.push_back("colour switch " + num(reg(R_A1))); });
    fake_fn(lt::model_colour_set::address, [this] { events.push_back("colour " + hex(reg(R_A1))); });
    fake_fn(eb::model_data_bind_kind56::address, [this] {
      EXPECT_EQ(reg(R_A0), MEMORY);
      events.push_back("bind weapon");
    });
    fake_fn(eb::equip_model_number::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // The high half is set on purpose: id 44 gives 0x10220, and the weapon test expects 544, its
      // low half.
      reg(R_V0) = 0x10000 + 500 + reg(R_A2);
    });
    fake_fn(eb::equip_byte_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      events.push_back("type of " + num(reg(R_A1)));
      // The fixed 9 is expected as the second number of the `params` event of a weapon.
      reg(R_V0) = 9;
    });
    fake_fn(lt::entry_kind_attr_check::address, [this] {
      events.push_back("attr check");
      reg(R_V0) = attr;
    });
    fake_fn(lt::model_build_matrix::address, [this] { events.push_back("matrix"); });
    fake_fn(eb::menu_message_count::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = messages;
    });
  }
  u32 messages = 0;
  void entry(u32 kind, u32 id) {
    // The kind is stored as a halfword but compared as a byte in the preview_slot_blocked fake.
    // The guest is little endian, so the low byte lies at +10 and kinds below 256 match.
    psp_store_u16(LIST + 16 + 10, kind);
    psp_store_u16(LIST + 16 + 12, id);
  }
  // Sets up a finished model without running the create routine. The flags at SCREEN + 76 and the
  // fakes' answers are left as they are, so a loop has to set those for itself.
  void preview(u32 mode, u32 step) {
    psp_store_u32(SCREEN + MODEL_FIELD, MODEL);
    psp_store_u32(MODEL, DISPLAY_MODEL_VTABLE);
    psp_store_u8(SCREEN + 43, mode);
    psp_store_u8(SCREEN + 44, step);
  }
  Events run(u32 address) {
    events.clear();
    reg(R_A0) = SCREEN;
    call(address);
    return events;
  }
  u32 mode() const { return psp_load_u8(SCREEN + 43); }
  u32 step() const { return psp_load_u8(SCREEN + 44); }
};

TEST_F(EquipPreviewTest, CreateMakesAndStartsTheModelAndWantsALoad) {
  // A nonzero word inside the 4368 bytes, to prove that the block is cleared before it is used.
  psp_store_u32(MODEL + 100, 0x55555555);
  psp_store_u8(SCREEN + 44, 2);
  EXPECT_EQ(run(lt::equip_preview_create::address),
            (Events{"alloc 4368 16", "clear 4368", "init 8D00000", "start 8D00000"}));
  EXPECT_EQ(psp_load_u32(SCREEN + MODEL_FIELD), MODEL);
  EXPECT_EQ(psp_load_u32(MODEL), DISPLAY_MODEL_VTABLE);
  EXPECT_EQ(psp_load_u32(MODEL + 100), 0u);
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(step(), 0u);
}

TEST_F(EquipPreviewTest, WithoutHeapThePreviewStaysOff) {
  allocated = 0;
  // A leftover pointer, which a failed allocation has to replace with 0.
  psp_store_u32(SCREEN + MODEL_FIELD, 0x1234);
  EXPECT_EQ(run(lt::equip_preview_create::address), Events{"alloc 4368 16"});
  EXPECT_EQ(psp_load_u32(SCREEN + MODEL_FIELD), 0u);
  EXPECT_EQ(mode(), 0u);
  psp_store_u8(SCREEN + 44, 0);
  EXPECT_EQ(run(lt::equip_preview_step::address), Events{});  // nothing to show
  // The request is queued even without a model. The queue fake reports idle, so the same call goes
  // on into step 2, finds no model and ends with mode and step both 0.
  psp_store_u8(SCREEN + 43, 1);
  psp_store_u8(SCREEN + 44, 1);
  EXPECT_EQ(run(lt::equip_preview_step::address), Events{"request slot 2 40 1"});
  EXPECT_EQ(mode(), 0u);
  EXPECT_EQ(step(), 0u);
  // With no model there is nothing to release, destroy or free, but the player data is still given
  // back.
  EXPECT_EQ(run(lt::equip_preview_destroy::address), Events{"player data 1"});
  EXPECT_EQ(run(lt::ctx_release_resource::address), Events{"player data 1"});
}

TEST_F(EquipPreviewTest, StepZeroShowsTheModelOfTheSelectedEntry) {
  preview(0, 0);
  EXPECT_EQ(run(lt::equip_preview_step::address), Events{"frame 8D00000"});
  struct Hidden {
    u32 mode, flags, over, block;
  };
  // Each case has one single cause for hiding the model: the mode, flag 0x10, the id check or the
  // blocked slot.
  for (const Hidden& h : {Hidden{1, 0, 0, 0}, Hidden{0, 0x10, 0, 0}, Hidden{0, 0, 1, 0}, Hidden{0, 0, 0, 1}}) {
    // The labels come out as 1000, 1600 (flag 0x10 is 16), 10 and 1, so a failure names its case.
    SCOPED_TRACE(h.mode * 1000 + h.flags * 100 + h.over * 10 + h.block);
    preview(h.mode, 0);
    psp_store_u32(SCREEN + 76, h.flags);
    over_1500 = h.over;
    blocked = h.block;
    EXPECT_EQ(run(lt::equip_preview_step::address), Events{});
  }
  over_1500 = 2;  // only 1 hides
  // Every bit except 0x10 is set, which shows that no other flag hides the model.
  psp_store_u32(SCREEN + 76, 0xFFFFFFEF);
  blocked = 0;
  preview(0, 0);
  EXPECT_EQ(run(lt::equip_preview_step::address), Events{"frame 8D00000"});
}

TEST_F(EquipPreviewTest, OtherStepsLeaveEverythingAlone) {
  // 0x80 and 0xFF are negative as signed bytes, so the step must be left alone whichever way it is
  // read.
  for (u32 s : {3u, 0x80u, 0xFFu}) {
    preview(1, s);
    EXPECT_EQ(run(lt::equip_preview_step::address), Events{});
    EXPECT_EQ(step(), s);
    EXPECT_EQ(mode(), 1u);
  }
}

TEST_F(EquipPreviewTest, RequestQueuesByKindAndWaitsForTheList) {
  struct Case {
    u32 kind, over, block;
    const char* request;
  };
  // Kinds 0 and 4 are requested by slot with a trailing 1, kinds 5 and 6 by kind. An id over the
  // limit or a blocked slot queues nothing, yet the step still moves to 2.
  for (const Case& c : {Case{0, 0, 0, "request slot 0 40 1"}, Case{4, 0, 0, "request slot 4 40 1"},
                        Case{5, 0, 0, "request kind 5 40"}, Case{6, 0, 0, "request kind 6 40"},
                        Case{2, 1, 0, nullptr}, Case{2, 0, 1, nullptr}}) {
    SCOPED_TRACE(c.kind * 100 + c.over * 10 + c.block);
    entry(c.kind, 40);
    over_1500 = c.over;
    blocked = c.block;
    // A busy queue holds the routine at step 2, where the test can look at it; an idle one would
    // let the same call run on.
    queue_busy = 1;
    psp_store_u32(SCREEN + 76, 0x10);  // the steps after 0 still run
    preview(1, 1);
    EXPECT_EQ(run(lt::equip_preview_step::address), c.request ? Events{c.request} : Events{});
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(mode(), 1u);
  }
}

TEST_F(EquipPreviewTest, NoOwnModelTurnsThePreviewOff) {
  // Either answer alone is enough to end the preview, before the old model data is even released.
  for (auto [over, block] : {std::pair{1u, 0u}, std::pair{0u, 1u}}) {
    over_1500 = over;
    blocked = block;
    preview(1, 2);
    EXPECT_EQ(run(lt::equip_preview_step::address), Events{});
    EXPECT_EQ(mode(), 0u);
    EXPECT_EQ(step(), 0u);
  }
}

TEST_F(EquipPreviewTest, BuildOfABodyPieceByColourMode) {
  struct Case {
    u32 kind, number, colour;
    Events tail;
  };
  // Modes 0 and 4 leave the colour switch off. Mode 1 turns it on with a fixed grey, modes 2 and 3
  // with the word stored in SetUp.
  const Case cases[] = {
      {2, 61, 0, {"colour switch 0"}},
      {3, 61, 1, {"colour switch 1", "colour FF808080"}},
      {0, 61, 2, {"colour switch 1", "colour FF0000FF"}},
      {4, 61, 3, {"colour switch 1", "colour FF0000FF"}},
      {2, 61, 4, {"colour switch 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.colour);
    entry(c.kind, 40);
    variant = c.number;
    colour_mode = c.colour;
    preview(1, 2);
    // For kind 2 this gives `bind slot 12`, `number? 3 12 40 1` and `params 2 12 61 3 0 1 0`. The
    // old data is released before the new is bound, and the model is drawn in the same call.
    Events want = {"release 8D00000", "reset 8D00000", "bind slot " + num(c.kind + 10),
                   "number? 3 " + num(c.kind + 10) + " 40 1",
                   "params " + num(c.kind) + " " + num(c.kind + 10) + " 61 3 0 1 0"};
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    want.insert(want.end(), {"matrix", "frame 8D00000"});
    EXPECT_EQ(run(lt::equip_preview_step::address), want);
    EXPECT_EQ(mode(), 0u);
    EXPECT_EQ(step(), 0u);
  }
}

TEST_F(EquipPreviewTest, AKindOnePieceWithoutModelTakesTheOwnersAndItsAlpha) {
  entry(1, 40);
  // A model number of 0 makes a kind 1 piece take the owner's 777, and the sixth `params` number
  // drops from 1 to 0.
  variant = 0;
  preview(1, 2);
  EXPECT_EQ(run(lt::equip_preview_step::address),
            (Events{"release 8D00000", "reset 8D00000", "bind slot 11", "number? 3 11 40 1", "params 1 11 777 3 0 0 0",
                    "alpha 11223380", "colour switch 0", "matrix", "frame 8D00000"}));
  variant = 0x20005;  // a number is taken as its low half
  preview(1, 2);
  const Events got = run(lt::equip_preview_step::address);
  // Entries 4 and 5 come after the release, reset, bind and number events. The owner's alpha is
  // applied here too, though the piece has its own number.
  EXPECT_EQ(got[4], "params 1 11 5 3 0 1 0");
  EXPECT_EQ(got[5], "alpha 11223380");
}

TEST_F(EquipPreviewTest, BuildOfAWeaponIsOwnerStyledOnlyOnTheMaterialList) {
  struct Case {
    u32 kind, level1, level2, attr;
    bool asks, styled;
  };
  // The attribute is asked for only with screen bytes 2, 0 and 1 at +35 to +37, and the owner's
  // style is used only if the answer is then 1.
  const Case cases[] = {{2, 0, 1, 1, true, true},   {2, 0, 1, 0, true, false}, {2, 1, 1, 1, false, false},
                        {2, 0, 0, 1, false, false}, {1, 0, 1, 1, false, false}, {3, 0, 1, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.level1 * 10 + c.level2);
    entry(6, 44);
    psp_store_u8(SCREEN + 35, c.kind);
    psp_store_u8(SCREEN + 36, c.level1);
    psp_store_u8(SCREEN + 37, c.level2);
    // Read as a signed halfword this is -2, the last `params` number of a styled weapon; an
    // unstyled one gets 0.
    psp_store_u16(SCREEN + 0x9E18, 0xFFFE);
    attr = c.attr;
    preview(1, 2);
    Events want = {"release 8D00000", "reset 8D00000", "bind weapon", "type of 544"};
    if (c.asks) want.push_back("attr check");
    want.push_back(c.styled ? "params 6 9 544 3 0 1 -2" : "params 6 9 544 0 0 1 0");
    want.insert(want.end(), {"matrix", "frame 8D00000"});
    EXPECT_EQ(run(lt::equip_preview_step::address), want);
  }
}

TEST_F(EquipPreviewTest, DestroyAndReleaseGiveTheDataBack) {
  preview(0, 0);
  // The order matters: the data is released while the model still exists, and its memory is freed
  // after the destructor has run.
  EXPECT_EQ(run(lt::equip_preview_destroy::address),
            (Events{"release 8D00000", "destroy 8D00000 1", "free 8D00000", "player data 1"}));
  EXPECT_EQ(psp_load_u32(SCREEN + MODEL_FIELD), 0u);

  preview(0, 2);
  psp_store_u8(SCREEN + 0x9E1A, 1);
  // Releasing the resource keeps the model object and its pointer, but goes back to mode 1 and
  // step 0 and clears the byte at +0x9E1A.
  EXPECT_EQ(run(lt::ctx_release_resource::address), (Events{"release 8D00000", "player data 1"}));
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + 0x9E1A), 0u);
  EXPECT_EQ(psp_load_u32(SCREEN + MODEL_FIELD), MODEL);
}

TEST_F(EquipPreviewTest, ModeBusyAndMessagesIdle) {
  psp_store_u8(SCREEN + 44, 2);
  reg(R_A0) = SCREEN;
  // Only the low byte counts, so 0x101 must be stored as mode 1.
  reg(R_A1) = 0x101;
  call(lt::equip_preview_set_mode::address);
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(step(), 0u);
  // Any nonzero step counts as busy, 0xFF included.
  for (auto [s, busy] : {std::pair{0u, 0u}, std::pair{1u, 1u}, std::pair{2u, 1u}, std::pair{0xFFu, 1u}}) {
    psp_store_u8(SCREEN + 44, s);
    reg(R_A0) = SCREEN;
    call(lt::equip_preview_busy::address);
    EXPECT_EQ(reg(R_V0), busy);
  }
  // Only a count of exactly 0 is idle; 0xFFFFFFFF must not pass for an empty list.
  for (auto [count, idle] : {std::pair{0u, 1u}, std::pair{1u, 0u}, std::pair{0xFFFFFFFFu, 0u}}) {
    messages = count;
    call(lt::menu_messages_idle::address);
    EXPECT_EQ(reg(R_V0), idle);
  }
}

}  // namespace
