#include "host/io/utility.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/io/savedata.h"
#include "host/platform/scoped_temp_dir.h"

namespace {

constexpr u32 BLOCK = 0x08800000;
constexpr u32 FIELDS = 0x08801000;
constexpr u32 TEXTS = 0x08802000;  // guest UTF-16 texts, 0x100 apart
constexpr u32 OUTPUTS = 0x08803000;  // field outputs, 0x100 apart
constexpr u32 CANARY = 0xDEADBEEF;

u32 call(u32 nid, u32 a0 = 0) {
  guest_regs.r[R_A0] = a0;
  guest_regs.r[R_V0] = 0xDEAD00FF;  // a handler that forgets its answer shows
  psp_hle_call(nid);
  return guest_regs.r[R_V0];
}

// The terminator is followed by more text, which no reader may take.
void store_utf16(u32 address, const std::u16string& text) {
  const std::u16string stored = text + u'\0' + u"JUNK";
  for (std::size_t i = 0; i <= stored.size(); ++i) psp_store_u16(address + 2 * static_cast<u32>(i), i < stored.size() ? stored[i] : 0);
}

std::u16string load_utf16(u32 address) {
  std::u16string out;
  for (u32 i = 0; i < 200; ++i) {
    const u16 u = static_cast<u16>(psp_load_u16(address + 2 * i));
    if (u == 0) break;
    out.push_back(static_cast<char16_t>(u));
  }
  return out;
}

// The window's prompt as the keyboard sees it: what it was opened with and a scripted poll.
struct fake_prompt {
  int open_answer = 0;
  int opens = 0;
  std::string label;
  std::u16string text;
  int max_length = -1;
  std::vector<int> polls;  // answers in order; the last repeats
  std::u16string typed;
  std::size_t next = 0;
};
fake_prompt s_prompt;

int fake_open(const char* label, const u16* text, int max_length) {
  ++s_prompt.opens;
  s_prompt.label = label;
  s_prompt.text.clear();
  for (int i = 0; text[i]; ++i) s_prompt.text.push_back(static_cast<char16_t>(text[i]));
  s_prompt.max_length = max_length;
  return s_prompt.open_answer;
}

int fake_poll(u16* out, int capacity) {
  const int r = s_prompt.polls.empty() ? -2 : s_prompt.polls[std::min(s_prompt.next++, s_prompt.polls.size() - 1)];
  if (r < 0) return r;
  int n = 0;
  for (; n < capacity - 1 && n < static_cast<int>(s_prompt.typed.size()); ++n) out[n] = s_prompt.typed[n];
  out[n] = 0;
  return n;
}

struct Field {
  std::u16string description, initial;
  u32 capacity, limit;
};

class Utility : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    psp_regs_clear();
    psp_hle_reset();
    s_prompt = fake_prompt{};
    utility_reset();
    utility_set_hooks({nullptr, nullptr, fake_open, fake_poll});
    utility_register(folder_.path().c_str());
  }
  void TearDown() override { utility_set_hooks({}); }

  // A keyboard block over the given fields; every output is filled with the canary first.
  void keyboard_block(const std::vector<Field>& fields) {
    psp_store_u32(BLOCK, 0x58);
    psp_store_u32(BLOCK + 28, CANARY);
    psp_store_u32(BLOCK + 48, static_cast<u32>(fields.size()));
    psp_store_u32(BLOCK + 52, FIELDS);
    for (u32 i = 0; i < fields.size(); ++i) {
      const u32 f = FIELDS + 52 * i;
      store_utf16(TEXTS + 0x200 * i, fields[i].description);
      store_utf16(TEXTS + 0x200 * i + 0x100, fields[i].initial);
      psp_store_u32(f + 28, TEXTS + 0x200 * i);
      psp_store_u32(f + 32, TEXTS + 0x200 * i + 0x100);
      psp_store_u32(f + 36, fields[i].capacity);
      psp_store_u32(f + 40, OUTPUTS + 0x100 * i);
      psp_store_u32(f + 44, CANARY);
      psp_store_u32(f + 48, fields[i].limit);
      for (u32 k = 0; k < 0x100; k += 4) psp_store_u32(OUTPUTS + 0x100 * i + k, CANARY);
    }
  }

  u32 osk_status() { return call(firmware::sceUtilityOskGetStatus.nid); }

  platform::scoped_temp_dir folder_{"skql_utility"};
};

struct DialogNids {
  const char* name;
  u32 init, status, update, shutdown;
};
const DialogNids DIALOGS[] = {
    {"message", firmware::sceUtilityMsgDialogInitStart.nid, firmware::sceUtilityMsgDialogGetStatus.nid,
     firmware::sceUtilityMsgDialogUpdate.nid, firmware::sceUtilityMsgDialogShutdownStart.nid},
    {"keyboard", firmware::sceUtilityOskInitStart.nid, firmware::sceUtilityOskGetStatus.nid,
     firmware::sceUtilityOskUpdate.nid, firmware::sceUtilityOskShutdownStart.nid},
    {"savedata", firmware::sceUtilitySavedataInitStart.nid, firmware::sceUtilitySavedataGetStatus.nid,
     firmware::sceUtilitySavedataUpdate.nid, firmware::sceUtilitySavedataShutdownStart.nid},
};

// Every dialog runs the same status machine: 1, 2, 3 and 3 from then on; a second InitStart is
// refused; after ShutdownStart 4, then 0; Update finishes a visible dialog.
TEST_F(Utility, EveryDialogRunsTheStatusMachine) {
  player_name_set("Hunter");  // the keyboard answers at once
  for (const DialogNids& d : DIALOGS) {
    SCOPED_TRACE(d.name);
    keyboard_block({{u"Name", u"", 16, 0}});  // a block every dialog can read
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(call(d.status), 0u);
    EXPECT_EQ(call(d.shutdown), UTILITY_DIALOG_BUSY);  // nothing to shut down
    EXPECT_EQ(call(d.init, BLOCK), 0u);
    EXPECT_EQ(call(d.shutdown), UTILITY_DIALOG_BUSY);  // still initialising
    EXPECT_EQ(call(d.init, BLOCK), UTILITY_DIALOG_BUSY);
    for (u32 expected : {1u, 2u, 3u, 3u, 3u}) EXPECT_EQ(call(d.status), expected);
    EXPECT_EQ(call(d.init, BLOCK), UTILITY_DIALOG_BUSY);
    EXPECT_EQ(call(d.shutdown), 0u);
    EXPECT_EQ(call(d.shutdown), UTILITY_DIALOG_BUSY);  // shutting down already
    EXPECT_EQ(call(d.status), 4u);
    EXPECT_EQ(call(d.status), 0u);
    EXPECT_EQ(call(d.status), 0u);
    // Update moves a visible dialog on; ShutdownStart from visible is allowed.
    EXPECT_EQ(call(d.init, BLOCK), 0u);
    EXPECT_EQ(call(d.update), 0u);  // still initialising: no change
    EXPECT_EQ(call(d.status), 1u);
    EXPECT_EQ(call(d.update), 0u);
    EXPECT_EQ(call(d.status), 3u);
    EXPECT_EQ(call(d.shutdown), 0u);
    EXPECT_EQ(call(d.status), 4u);
    EXPECT_EQ(call(d.status), 0u);
    EXPECT_EQ(call(d.init, BLOCK), 0u);
    EXPECT_EQ(call(d.status), 1u);
    EXPECT_EQ(call(d.shutdown), 0u);  // from visible
    EXPECT_EQ(call(d.status), 4u);
    EXPECT_EQ(call(d.status), 0u);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
  }
  // The three are independent: one busy dialog does not refuse another.
  testing::internal::CaptureStdout();
  EXPECT_EQ(call(firmware::sceUtilityMsgDialogInitStart.nid, BLOCK), 0u);
  EXPECT_EQ(call(firmware::sceUtilityOskInitStart.nid, BLOCK), 0u);
  testing::internal::GetCapturedStdout();
  utility_register("ms");  // registration makes every dialog idle again
  EXPECT_EQ(call(firmware::sceUtilityMsgDialogGetStatus.nid), 0u);
  EXPECT_EQ(call(firmware::sceUtilityOskGetStatus.nid), 0u);
}

TEST_F(Utility, TheMessageDialogIsAnsweredYesAtOnce) {
  struct Case {
    const char* name;
    u32 size, mode, error, options;
    const char* text;
    const char* printed;
    u32 button;  // +576 afterwards
  };
  const Case CASES[] = {
      {"yes/no", 580, 1, 0, 0x10, "Save now?", "message dialog: \"Save now?\" [yes/no: answered yes]\n", 1},
      {"plain", 580, 1, 0, 0x01, "Saved.", "message dialog: \"Saved.\"\n", 1},
      // A block too small for the options: they are not read and no button is written.
      {"short block", 572, 1, 0, 0x10, "Saved.", "message dialog: \"Saved.\"\n", CANARY},
      {"error", 580, 0, 0x80110307, 0, "ignored", "message dialog: error 0x80110307\n", 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u32(BLOCK, c.size);
    psp_store_u32(BLOCK + 28, CANARY);
    psp_store_u32(BLOCK + 48, CANARY);
    psp_store_u32(BLOCK + 52, c.mode);
    psp_store_u32(BLOCK + 56, c.error);
    psp_mem_write(BLOCK + 60, c.text, std::strlen(c.text) + 1);
    psp_store_u32(BLOCK + 572, c.options);
    psp_store_u32(BLOCK + 576, CANARY);
    testing::internal::CaptureStdout();
    EXPECT_EQ(call(firmware::sceUtilityMsgDialogInitStart.nid, BLOCK), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    EXPECT_EQ(psp_load_u32(BLOCK + 28), 0u);
    EXPECT_EQ(psp_load_u32(BLOCK + 48), 0u);
    EXPECT_EQ(psp_load_u32(BLOCK + 576), c.button);
    call(firmware::sceUtilityMsgDialogGetStatus.nid);
    call(firmware::sceUtilityMsgDialogShutdownStart.nid);
    call(firmware::sceUtilityMsgDialogGetStatus.nid);
  }
  // A message of 512 bytes without a terminator is cut there.
  psp_store_u32(BLOCK, 580);
  psp_store_u32(BLOCK + 52, 1);
  for (u32 i = 0; i < 512; ++i) psp_store_u8(BLOCK + 60 + i, 'a');
  psp_store_u32(BLOCK + 572, 0x21212121);  // "!!!!" (no yes/no bit): must not join the text
  testing::internal::CaptureStdout();
  call(firmware::sceUtilityMsgDialogInitStart.nid, BLOCK);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "message dialog: \"" + std::string(512, 'a') + "\"\n");
}

// With a name given the keyboard writes it into every field at InitStart and never opens the
// prompt; each field keeps within its usable length and a field with no room is left untouched.
TEST_F(Utility, AGivenNameAnswersEveryFieldAtOnce) {
  player_name_set("Hunter");
  keyboard_block({
      {u"Name", u"old", 16, 0},  // room for all 6 units
      {u"Short", u"", 4, 0},     // capacity 4: 3 units and the terminator
      {u"Limited", u"", 8, 3},   // limit 3 + 1 < 8: 3 units and the terminator
      {u"Wide limit", u"", 5, 9},  // the limit is not smaller: capacity 5 holds 4
      {u"None", u"", 0, 0},      // capacity 0: nothing written
      {u"One", u"", 1, 0},       // capacity 1: only the terminator
  });
  testing::internal::CaptureStdout();
  EXPECT_EQ(call(firmware::sceUtilityOskInitStart.nid, BLOCK), 0u);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(s_prompt.opens, 0);
  const std::u16string expected[] = {u"Hunter", u"Hun", u"Hun", u"Hunt", u"", u""};
  const u32 units[] = {6, 3, 3, 4, 0, 0};
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u32(FIELDS + 52 * i + 44), 2u);  // changed
    if (i == 4) {
      EXPECT_EQ(psp_load_u32(OUTPUTS + 0x100 * i), CANARY);
      continue;
    }
    EXPECT_EQ(load_utf16(OUTPUTS + 0x100 * i), expected[i]);
    EXPECT_EQ(psp_load_u16(OUTPUTS + 0x100 * i + 2 * units[i]), 0u);
    // The unit after the terminator is the canary's.
    EXPECT_EQ(psp_load_u16(OUTPUTS + 0x100 * i + 2 * units[i] + 2), units[i] % 2 ? 0xBEEFu : 0xDEADu);
  }
  EXPECT_EQ(psp_load_u32(BLOCK + 28), 0u);
  EXPECT_NE(out.find("keyboard: \"Name\" -> \"Hunter\"\n"), std::string::npos) << out;
  EXPECT_NE(out.find("keyboard: \"Short\" -> \"Hunter\"\n"), std::string::npos) << out;
  // A name is cut to 63 characters; an empty one changes nothing.
  player_name_set(std::string(70, 'n').c_str());
  player_name_set("");
  keyboard_block({{u"Name", u"", 100, 0}});
  call(firmware::sceUtilityOskGetStatus.nid);
  call(firmware::sceUtilityOskShutdownStart.nid);
  call(firmware::sceUtilityOskGetStatus.nid);
  testing::internal::CaptureStdout();
  call(firmware::sceUtilityOskInitStart.nid, BLOCK);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(load_utf16(OUTPUTS), std::u16string(63, u'n'));
}

// Without a given name the first field opens the window's prompt: the keyboard stays visible (2)
// while the prompt is open, then stores the typed text.
TEST_F(Utility, TheKeyboardAnswersThroughThePrompt) {
  keyboard_block({{u"Hunter name \u00e9", u"Skarn", 8, 0}, {u"Second", u"two", 4, 0}});
  s_prompt.polls = {-1, -1, -1, 5};
  s_prompt.typed = u"Aline";
  EXPECT_EQ(call(firmware::sceUtilityOskInitStart.nid, BLOCK), 0u);
  EXPECT_EQ(s_prompt.opens, 1);
  EXPECT_EQ(s_prompt.label, "Hunter name ?");
  EXPECT_EQ(s_prompt.text, u"Skarn");
  EXPECT_EQ(s_prompt.max_length, 7);  // capacity 8 - 1
  EXPECT_EQ(psp_load_u32(OUTPUTS), CANARY);  // nothing answered yet
  EXPECT_EQ(osk_status(), 1u);
  EXPECT_EQ(osk_status(), 2u);  // poll 1: open
  EXPECT_EQ(call(firmware::sceUtilityOskUpdate.nid), 0u);  // poll 2: open, status kept
  EXPECT_EQ(osk_status(), 2u);  // poll 3: open
  EXPECT_EQ(psp_load_u32(FIELDS + 44), CANARY);
  testing::internal::CaptureStdout();
  EXPECT_EQ(osk_status(), 2u);  // poll 4: done, answered, then finished
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(osk_status(), 3u);
  EXPECT_EQ(load_utf16(OUTPUTS), u"Aline");
  EXPECT_EQ(load_utf16(OUTPUTS + 0x100), u"Ali");  // the same text, in the second field's room
  EXPECT_EQ(psp_load_u32(FIELDS + 44), 2u);
  EXPECT_EQ(psp_load_u32(FIELDS + 52 + 44), 2u);
  EXPECT_EQ(psp_load_u32(BLOCK + 28), 0u);
  EXPECT_EQ(out, "keyboard: \"Hunter name ?\" -> \"Aline\"\nkeyboard: \"Second\" -> \"Aline\"\n");
  EXPECT_EQ(s_prompt.next, 4u);  // no poll once it ended
}

// A cancelled prompt, or one whose window closed (both poll -2), keeps each field's initial text
// with result 1; a prompt that cannot open answers with the player's name at once.
TEST_F(Utility, CancelledClosedAndRefusedPrompts) {
  struct Case {
    const char* name;
    int open_answer;
    std::vector<int> polls;
    bool via_update;
    std::u16string output;
    u32 result, block_result;
  };
  const Case CASES[] = {
      {"cancelled", 0, {-1, -2}, false, u"old", 1, 1},
      {"window closed, seen by Update", 0, {-2}, true, u"old", 1, 1},
      {"typed, seen by Update", 0, {0}, true, u"", 2, 0},  // an empty answer is an answer
      {"refused", -1, {}, false, u"Skarn", 2, 0},  // the default name
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    utility_register("ms");
    s_prompt = fake_prompt{};
    s_prompt.open_answer = c.open_answer;
    s_prompt.polls = c.polls;
    keyboard_block({{u"Name", u"old", 16, 0}});
    testing::internal::CaptureStdout();
    call(firmware::sceUtilityOskInitStart.nid, BLOCK);
    EXPECT_EQ(osk_status(), 1u);
    if (c.via_update) {
      EXPECT_EQ(call(firmware::sceUtilityOskUpdate.nid), 0u);
      EXPECT_EQ(osk_status(), 3u);
    } else {
      for (int i = 0; i < 3 && osk_status() != 3u;) ++i;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(load_utf16(OUTPUTS), c.output);
    // After the terminator the canary: nothing past the initial text's end was copied.
    EXPECT_EQ(psp_load_u16(OUTPUTS + 2 * static_cast<u32>(c.output.size()) + 2), c.output.size() % 2 ? 0xBEEFu : 0xDEADu);
    EXPECT_EQ(psp_load_u32(FIELDS + 44), c.result);
    EXPECT_EQ(psp_load_u32(BLOCK + 28), c.block_result);
    EXPECT_EQ(out.find(" (cancelled)") != std::string::npos, c.block_result == 1) << out;
  }
}

// The prompt's maximum length: the usable length minus one, 0 below two units (the prompt then
// takes its own maximum).
TEST_F(Utility, ThePromptLengthFollowsCapacityAndLimit) {
  struct Case {
    u32 capacity, limit;
    int max_length;
  };
  const Case CASES[] = {{8, 3, 3}, {5, 3, 3}, {4, 3, 3}, {8, 0, 7}, {8, 7, 7}, {8, 10, 7}, {2, 0, 1}, {1, 0, 0}, {0, 0, 0}, {200, 0, 199}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.capacity << " / " << c.limit);
    utility_register("ms");
    s_prompt = fake_prompt{};
    keyboard_block({{u"Name", u"", c.capacity, c.limit}});
    testing::internal::CaptureStdout();
    call(firmware::sceUtilityOskInitStart.nid, BLOCK);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(s_prompt.max_length, c.max_length);
  }
  // No field, or no field records: answered at once without a prompt.
  for (u32 count : {0u, 1u}) {
    utility_register("ms");
    s_prompt = fake_prompt{};
    keyboard_block({{u"Name", u"", 8, 0}});
    psp_store_u32(BLOCK + 48, count);
    if (count == 1) psp_store_u32(BLOCK + 52, 0);
    testing::internal::CaptureStdout();
    call(firmware::sceUtilityOskInitStart.nid, BLOCK);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(s_prompt.opens, 0);
    EXPECT_EQ(psp_load_u32(BLOCK + 28), 0u);
  }
  // At most 8 fields are served.
  utility_register("ms");
  player_name_set("Hunter");
  std::vector<Field> many(9, Field{u"Name", u"", 16, 0});
  keyboard_block(many);
  testing::internal::CaptureStdout();
  call(firmware::sceUtilityOskInitStart.nid, BLOCK);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(load_utf16(OUTPUTS + 0x100 * 7), u"Hunter");
  EXPECT_EQ(psp_load_u32(OUTPUTS + 0x100 * 8), CANARY);
}

// The savedata dialog hands its block to the savedata operation and writes the result to +28.
TEST_F(Utility, SavedataWritesTheOperationsResult) {
  for (u32 i = 0; i < 0x600; i += 4) psp_store_u32(BLOCK + i, 0);
  psp_store_u32(BLOCK, 0x5C8);
  psp_store_u32(BLOCK + 28, CANARY);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(call(firmware::sceUtilitySavedataInitStart.nid, BLOCK), 0u);
  const u32 written = psp_load_u32(BLOCK + 28);
  EXPECT_NE(written, CANARY);
  EXPECT_EQ(written, savedata_run(folder_.path().c_str(), BLOCK));  // a load from an empty folder
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(call(firmware::sceUtilitySavedataGetStatus.nid), 1u);
}

TEST_F(Utility, ModuleLoadingAndSystemParameters) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(call(firmware::sceUtilityLoadModule.nid, 0x102), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "skql: sceUtilityLoadModule 0x0102 (HLE, nothing to load)\n");
  EXPECT_EQ(call(firmware::sceUtilityUnloadModule.nid, 0x102), 0u);
  // Language and button setting come through the hooks; without them they read 0.
  struct Case {
    u32 id;
    u32 result, value;
  };
  const Case CASES[] = {
      {1, KERR_SYSTEM_PARAM, CANARY}, {10, KERR_SYSTEM_PARAM, CANARY}, {0xFFFFFFFF, KERR_SYSTEM_PARAM, CANARY},
      {2, 0, 0}, {3, 0, 0}, {4, 0, 2}, {5, 0, 0}, {7, 0, 0}, {8, 0, 5}, {9, 0, 6},
  };
  utility_set_hooks({[] { return 5u; }, [] { return 6u; }, nullptr, nullptr});
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.id);
    psp_store_u32(BLOCK, CANARY);
    guest_regs.r[R_A1] = BLOCK;
    EXPECT_EQ(call(firmware::sceUtilityGetSystemParamInt.nid, c.id), c.result);
    EXPECT_EQ(psp_load_u32(BLOCK), c.value);
  }
  utility_set_hooks({});
  guest_regs.r[R_A1] = BLOCK;
  EXPECT_EQ(call(firmware::sceUtilityGetSystemParamInt.nid, 8), 0u);
  EXPECT_EQ(psp_load_u32(BLOCK), 0u);
  // A registration without a folder keeps the default one.
  utility_register(nullptr);
  utility_register("");
  EXPECT_EQ(call(firmware::sceUtilityOskGetStatus.nid), 0u);
}

}  // namespace
