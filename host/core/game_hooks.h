// Runtime routines that translated game code calls directly (they are not guest functions):
// the frame-rate rule that the vblank pacing reads, the widescreen aspect of the projection, and
// the key streams' constants that start-up reads from the user's executable.
// The host sets what they answer; until it does they answer as the handheld would (30 frames per
// second, the aspect passed in).
#pragma once

#include "host/core/types.h"

// True when the effective frame rate is 60 (it is 30 or 60). Read at every vblank.
bool fps60_enabled();
// The host's side: the frame rate the run has settled on (a room runs at 60 only when every
// member does).
void psp_set_fps60_enabled(bool enabled);
// Flips the bit kept for slot (index & 7), one of eight that start at 0, and answers its new
// value: successive calls for one slot answer 1, 0, 1, ... (what paces a count at 60 frames per
// second to the game's 30).
u32 fps60_alternate(u32 slot);
// Tests: the eight bits back to 0.
void psp_fps60_alternate_reset();

// With widescreen on (SKQL_WIDESCREEN non-zero, read once) and a host window whose client area
// has a positive width and height: width / height. Otherwise the aspect given (as its bits).
f32 widescreen_aspect(u32 aspect_bits);
// The host's side of the switch: 0 or 1, reading SKQL_WIDESCREEN (a non-zero decimal number is
// on) at the first use; widescreen_set stores 1 for any non-zero flag, else 0. The first read and
// every set are passed to the listener (the renderer), which may be set before either.
int widescreen_enabled();
void widescreen_set(int flag);
void psp_set_widescreen_listener(void (*listener)(int flag));
// The host's side: how to ask the window for its client size; answers false when there is no
// window. nullptr removes the query.
using window_size_query = bool (*)(int* width, int* height);
void psp_set_window_size_query(window_size_query query);
// Tests: read SKQL_WIDESCREEN again at the next call.
void psp_widescreen_setting_reset();

// JPEG decoding for the game's decompressor entry points, over the host's decoder. A stream is
// kept by a key (the guest address of its decompression record) from its first bytes until
// jpeg_stream_release; the decoded samples stay on the host, and the game copies one row at a
// time into guest memory.
constexpr u32 JPEG_STREAM_OK = 0;
constexpr u32 JPEG_STREAM_TRUNCATED = 1;   // the bytes so far end before the image does
constexpr u32 JPEG_STREAM_BAD_HEADER = 2;  // the headers are unreadable
constexpr u32 JPEG_STREAM_BAD_DATA = 3;    // the headers were read, the image data is not
constexpr u32 JPEG_STREAM_NO_DATA = 4;     // the bytes are not in guest memory, or too many
// The most bytes one stream may collect.
constexpr u32 JPEG_STREAM_MAX_BYTES = 64u << 20;
// Adds `size` guest bytes from `data` to the key's stream: JPEG_STREAM_OK or _NO_DATA.
u32 jpeg_stream_append(u32 key, u32 data, u32 size);
// Decodes the key's stream as collected so far; a JPEG_STREAM_ status. A failure other than
// TRUNCATED is reported once with its reason (bounded). After OK or BAD_DATA the sizes of the
// image are known; after anything but TRUNCATED the collected bytes are released.
u32 jpeg_stream_decode(u32 key);
// What the last decode of the key found; 0 for an unknown key.
constexpr u32 JPEG_INFO_WIDTH = 0;
constexpr u32 JPEG_INFO_HEIGHT = 1;
constexpr u32 JPEG_INFO_COMPONENTS = 2;    // samples per pixel of the rows
constexpr u32 JPEG_INFO_SOURCE_SPACE = 3;  // colour space of the stream (libjpeg numbering)
constexpr u32 JPEG_INFO_OUTPUT_SPACE = 4;  // colour space of the rows
constexpr u32 JPEG_INFO_UNREAD = 5;        // bytes after the end-of-image marker
constexpr u32 JPEG_INFO_FAILED = 6;        // 1 when the image data could not all be decoded
u32 jpeg_stream_info(u32 key, u32 what);
// Copies decoded row `row` (width x components bytes) to guest memory at `dest`: 1, or 0 when
// the key has no such row or the destination is not guest memory.
u32 jpeg_stream_copy_row(u32 key, u32 row, u32 dest);
// Forgets the key's stream and image.
void jpeg_stream_release(u32 key);
// Tests: how many streams are kept, and forgetting them all.
u32 jpeg_stream_count();
void jpeg_stream_reset();

// zlib's inflater for the game's inflate entry points, over the host's library. A stream is kept
// by a key (the guest address of its stream record) from inflate_stream_open until
// inflate_stream_close; its input and output are guest memory. Results are the library's as a
// word: 0 ok, 1 stream end, (u32)-2 stream error, -3 data error, -4 memory error, -5 buffer error.
constexpr u32 INFLATE_STREAM_OK = 0;
constexpr u32 INFLATE_STREAM_END = 1;
constexpr u32 INFLATE_STREAM_ERROR = 0xFFFFFFFE;
constexpr u32 INFLATE_DATA_ERROR = 0xFFFFFFFD;
constexpr u32 INFLATE_MEM_ERROR = 0xFFFFFFFC;
constexpr u32 INFLATE_BUF_ERROR = 0xFFFFFFFB;
// Starts the key's stream (the zlib wrapper, 15 window bits), in place of any stream it had:
// INFLATE_STREAM_OK, or INFLATE_MEM_ERROR when the library cannot start one (reported once).
u32 inflate_stream_open(u32 key);
// Bytes one step read from its input and wrote to its output.
struct inflate_progress {
  u32 consumed;
  u32 produced;
};
// One inflate call on the key's stream: reads from the `in_size` guest bytes at `in`, writes at
// most `out_size` guest bytes at `out`, with the library's `flush` value. INFLATE_STREAM_ERROR
// for a key without a stream or buffers that are not guest memory (nothing is read or written).
u32 inflate_stream_step(u32 key, u32 in, u32 in_size, u32 out, u32 out_size, u32 flush, inflate_progress* progress);
// Starts the key's stream over; INFLATE_STREAM_ERROR for a key without a stream.
u32 inflate_stream_restart(u32 key);
// Ends the key's stream; a key without one is left alone.
void inflate_stream_close(u32 key);
// Tests: how many streams are kept, and ending them all.
u32 inflate_stream_count();
void inflate_stream_reset();

// The game's two scrambling key streams, each of two 16-bit multiplicative congruential
// generators (state' = state * multiplier mod modulus, an unsigned 32-bit product and
// remainder; a seed half of 0 starts its generator at zero_seed). Their constants belong to the
// user's executable: start-up reads them from the instructions of the game's own routines
// (host/core/key_routines.h) and sets them here before any guest code runs. Until then every
// constant is 0.
constexpr u32 KEY_STREAM_DISC_DATA = 0;   // the members of the disc's data file
constexpr u32 KEY_STREAM_SAVE_IMAGE = 1;  // the whole-image scrambler of the save data
constexpr u32 KEY_STREAM_KINDS = 2;
struct key_stream_constants {
  u32 multiplier[2];  // generator 1, generator 2
  u32 modulus[2];
  u32 zero_seed[2];
};
// The constants of stream `kind` (taken modulo KEY_STREAM_KINDS).
const key_stream_constants& key_stream_get(u32 kind);
// The host's side: start-up's constants, and tests' chosen ones.
void psp_set_key_stream(u32 kind, const key_stream_constants& constants);

// The 16-byte keys the game's savedata requests write into their parameter records a byte at a
// time from constants of their own code. They belong to the user's executable (or to an overlay
// the game has loaded), so the requests read them from that code in guest memory when they run
// (host/core/code_key.h). A site names the routine, the bounds of its code (its entry and the
// entry of the function after it), the register that holds the record at its entry and the key's
// offset in that record.
struct code_key_site {
  const char* name;
  u32 entry;
  u32 end;
  u32 record_register;
  u32 key_offset;
};
// The key the site's code stores. Code of any other shape stops the run (exit status 1) with one
// line naming the routine, its address and what was found.
void code_key_get(const code_key_site& site, u8 (&key)[16]);

// Jump tables of the game's data whose words are code addresses inside one routine that nothing
// but the table gives: the words belong to the user's files, so each is bound to the step of the
// routine it begins from the code at the word (host/core/code_jump.h). A step is known by the
// first routine its code calls; the site lists the steps in the order they follow one another.
struct code_jump_step {
  const char* name;
  u32 first_call;  // the routine the step's code calls first; 0 for the step that calls none of
                   // the other steps' routines before its first jump
};
struct code_jump_site {
  const char* name;  // the table, as the refusal names it
  u32 table;         // its guest address
  u32 words;
  u32 entry;  // the routine the words lead into: its entry and the entry of the function after it
  u32 end;
  const code_jump_step* steps;
  u32 step_count;
};
// The step (an index into `site.steps`) that word `index` of the table begins. The table is bound
// whole on its first use and again whenever a word, or the code the word asked for was bound by,
// changes. A table one of whose words fits no step stops the run (exit status 1) with one line
// naming the table and the word.
u32 code_jump_step_get(const code_jump_site& site, u32 index);

// The sound-cue lists of a timeline routine of an overlay whose lists are straight runs of calls
// with constant arguments: a cue is one call of a cue routine (a weighted pick's call before it
// for a drawn sound, one test of the actor's action byte choosing between two sounds), its
// frame, sound, joint and the rest set by immediates of the routine's own code
// (host/core/code_cues.h). The forms and fields are those of the timelines' own tables.
enum : u8 {
  CODE_CUE_FRAME,      // frame_sound(actor, frame, sound, joint)
  CODE_CUE_VALUE,      // value_sound(actor, frame, sound, joint, cls): a request value of its own
  CODE_CUE_SPAN,       // span_sound(actor, frame, end, sound, joint, cls, layer 0)
  CODE_CUE_DIRECT,     // direct_sound(actor, frame, sound, joint)
  CODE_CUE_POINT,      // a cue at a fixed point (no timeline read from code has one)
  CODE_CUE_NOT_GIVEN,  // in a table of known cues: `end` cues of the list that are not known (0:
                       // the rest of the list, however many; only as a list's last entry)
  CODE_CUE_SHORT,      // short_sounds[cls](actor, frame, sound), drawn too where the site says
  CODE_CUE_TEST,       // tests[cls] of the site called, its result setting flag `end` (0 A, 1 B)
};
// Which ways of the tests a cue is made on (`when`): the flags its list's test cues set.
enum : u8 {
  CODE_CUE_ALWAYS,
  CODE_CUE_IF_A,
  CODE_CUE_IF_NOT_A,
  CODE_CUE_IF_A_AND_B,
  CODE_CUE_IF_A_AND_NOT_B,
  CODE_CUE_UNLESS_A_AND_B,  // the other way of a test of two conditions: where A fails, or B does
};
constexpr s16 CODE_CUE_NO_ALT = 0x7FFF;
// A cue's sound, or either id of a draw, that is word k (0 to 2) of the cue table its timeline
// chose for the run (the site's `cue_table`): CODE_CUE_TABLE_WORD + k.
constexpr s16 CODE_CUE_TABLE_WORD = 0x7FF0;
constexpr u32 CODE_CUE_TABLE_WORDS = 3;
// One cue. With `pick`, the sound is drawn first between `sound` (weight w1) and `alt` (weight
// w2); else it is `sound`, or `alt` when there is one and the action byte is not the site's
// value. It is made only on the ways of its list's tests that `when` names.
struct code_cue {
  u8 form, pick, joint, cls;
  u16 frame, end;
  s16 sound, alt;
  u8 w1, w2;
  u8 when = CODE_CUE_ALWAYS;
  bool operator==(const code_cue&) const = default;
};
// Whether a cue made `when` is made where the list's tests have set `flags` (bit 0 A, bit 1 B).
constexpr bool code_cue_when_holds(u8 when, u32 flags) {
  const bool a = (flags & 1) != 0, b = (flags & 2) != 0;
  return when == CODE_CUE_IF_A ? a
         : when == CODE_CUE_IF_NOT_A ? !a
         : when == CODE_CUE_IF_A_AND_B ? a && b
         : when == CODE_CUE_IF_A_AND_NOT_B ? a && !b
         : when == CODE_CUE_UNLESS_A_AND_B ? !(a && b)
                                           : true;
}
// A test of the entity a list may make: a call of `routine` whose result, equal to `equals` or
// not, chooses the cues that follow. Its arguments: the actor in a0, or the GameState pointer
// (the site's `game_state_word`) in a0 and the actor's slot halfword (`slot_offset`) in a1.
// Or, with no routine, a byte the list reads and compares itself: the actor's byte `offset`, or
// the byte `offset` of the record whose address is the actor's word `record`. Read unsigned (lbu)
// and compared equal to `equals` (a branch on it against a register holding that value); or, with
// `below`, read signed (lb) and compared below `equals` (an slti, then a branch on its result
// against zero).
// Or, with no routine, the actor's halfword `offset` read unsigned (lhu) and compared with
// `equals`, then on the other way with `also`: either value takes the equal way.
// A call may also be handed the actor with the immediates `handed` in a1 and a2, and its result
// may be compared by its low byte (andi 0xFF). A test that `ends` its list: where it does not
// hold the list returns at once, making no cue.
enum : u8 {
  CODE_CUE_TEST_OF_ACTOR,
  CODE_CUE_TEST_OF_PLAYER,
  CODE_CUE_TEST_OF_BYTE,
  CODE_CUE_TEST_OF_RECORD_BYTE,
  CODE_CUE_TEST_OF_ACTOR_HANDED,
  CODE_CUE_TEST_OF_HALFWORD,
};
struct code_cue_test {
  u32 routine;  // 0: none
  u32 equals;
  u8 args;
  u32 offset = 0, record = 0;
  bool below = false;
  u32 also = 0;
  u32 handed[2] = {0, 0};
  bool low_byte = false;
  bool ends = false;
};
// The most tests a site may have (a list makes two at most).
constexpr u32 CODE_CUE_TESTS = 4;
// The most cues a site's lists may have together.
constexpr u32 CODE_CUE_MOST = 0x3FFF;
// A motion code's list: `count` cues from `first`. `when` is the timeline's own selector (0: always).
struct code_cue_list {
  s16 code;
  u8 when;
  u16 first, count;
};
struct code_cue_lists {
  const code_cue_list* lists;
  u32 list_count;
  const code_cue* cues;
  u32 cue_count;
};
constexpr u16 CODE_CUE_ANY = 0xFFFF;  // a count of code_cue_bounds that is not checked
// A draw a motion's list makes: a drawn cue of kind `kind` (0 a frame_sound cue, 1 on the
// short_sounds' cues) of `sound` by w1 or `alt` by w2, at `frame` (0: the game fixes none, so any
// of its lists' frames), on the ways of the list's tests that `when` names.
struct code_cue_pick {
  s16 code;
  u8 kind;
  s16 sound, alt;
  u8 w1, w2;
  u16 frame;
  u8 when = CODE_CUE_ALWAYS;
};
// The most routines of three arguments (actor, frame, sound) a site's lists may call.
constexpr u32 CODE_CUE_SHORTS = 11;
constexpr u32 CODE_CUE_KINDS = 1 + CODE_CUE_SHORTS;
// What the game bounds a timeline's lists by, checked of every list read (CODE_CUE_ANY or 0: not
// checked; a sound set holds what it names, and no sound where it names none). Kind 0 is the
// frame_sound cues that are not drawn, kinds 1 on the short_sounds' cues.
struct code_cue_bounds {
  u16 lists;          // lists told apart by where their code begins
  u16 drawn;          // drawn cues over those lists
  u16 most_per_list;  // cues of one list at most
  u16 first_frame, last_frame;
  bool even_frames;
  u16 counts[CODE_CUE_KINDS];  // cues of each kind over those lists
  // The sounds each kind may have: bit n for sound n (below 256); no bit, no sound
  // (CODE_CUE_ANY_SOUND where the game bounds them by no set).
  struct sound_set {
    u64 bits[4];
    bool operator==(const sound_set&) const = default;
  } sounds[CODE_CUE_KINDS];
  // The lists that make a test, and what a cue made only where a test holds may have: its sound,
  // and its frame (0: the others' frames). Such cues count once a list among its cues, apart from
  // the counts by kind above, which are of the cues made where no test holds.
  u16 tested_lists = CODE_CUE_ANY;
  u16 tested_frame = 0;
  sound_set tested_sounds = {};
  // The ids a drawn cue's draw may name, both of them.
  sound_set drawn_sounds = {};
  // The cue-table words a frame_sound cue's sound may be, and those a draw may name (bit k: word
  // k), and how many frame_sound cues hand a voice option other than 0 (on any way of the tests).
  u8 table_words = 0;
  u8 drawn_table_words = 0;
  u16 optioned = CODE_CUE_ANY;
  // The drawn cues of each kind (none set: not checked), besides their number over all kinds.
  u16 drawn_counts[CODE_CUE_KINDS] = {};
  // The draws the motions' lists make (no table: not checked): each one made by its motion's list,
  // and with `every_pick` no other drawn cue in any list.
  const code_cue_pick* picks = nullptr;
  u16 pick_count = 0;
  bool every_pick = false;
};
// The sound set of every sound a set can name.
constexpr code_cue_bounds::sound_set CODE_CUE_ANY_SOUND = {{~0ull, ~0ull, ~0ull, ~0ull}};
struct code_cue_site {
  const char* name;  // the routine, as the refusal names it
  u32 entry;         // its entry and the entry of the function after it
  u32 end;
  u32 key_offset;     // the actor's signed halfword the motion codes are told apart by
  u32 action_offset;  // the actor's byte the one two-sound test reads, and the value it tests for
  u32 action_value;
  u32 head_calls[2];  // what the routine calls before it tells the codes apart
  u32 frame_sound, pick, span_sound, direct_sound, value_sound;  // the cue routines; 0: none
  // What is known of the lists: every motion code with its whole list, NOT_GIVEN cues standing
  // for what is not known. The lists read must agree with it.
  code_cue_lists known;
  // A timeline entered by a jump from its driver: the actor in s0, the motion code read
  // unsigned, each list ended by a jump to `exit` (past the routine), and cue routines of three
  // arguments. Its lists are held to `bounds` besides.
  bool driven = false;
  u32 exit = 0;
  // A timeline entered with the actor in a0 that reads its motion code unsigned, as a driven one does.
  bool key_unsigned = false;
  u32 short_sounds[CODE_CUE_SHORTS] = {};
  // The short_sounds a pick may hand its result to, as it may to frame_sound (bit k: short_sounds[k]).
  u16 drawn_shorts = 0;
  const code_cue_bounds* bounds = nullptr;
  // The tests of the entity its lists may make (at most two a list, the second only on a way of
  // the first), and the words they are handed.
  code_cue_test tests[CODE_CUE_TESTS] = {};
  u32 game_state_word = 0;
  u32 slot_offset = 0;
  // A driven timeline entered with its motion code already in this register, read unsigned (0:
  // it reads the code itself).
  u32 key_register = 0;
  // The two three-word cue tables of which the routine's head chooses one for the run (0: none):
  // a register holding the one or the other where the codes are told apart holds the chosen
  // table, and a word of it read into a cue's argument is that word of the table.
  u32 cue_table = 0, cue_table_alternate = 0;
  // The motion codes whose lists the timeline plays from its own rows, left unread (0: none).
  s16 own_codes[2] = {0, 0};
};
// The lists the site's code makes, read when the code at the site changes (an overlay switched
// in). Code of another shape, or lists that disagree with what is known, give the known lists:
// the run says once, in one line naming the routine and the instruction, that it plays those.
const code_cue_lists& code_cue_lists_get(const code_cue_site& site);
// Tests: the calling thread forgets every site's reading.
void psp_code_cues_reset();

// Jump tables of the game's data whose words lead into cases of one routine that call nothing
// that tells them apart: each case is known by immediates its code holds (the low 16 bits of an
// immediate, of a displacement or of a lui), read from the code at the word up to its first jump
// (host/core/code_case.h). A case's code holds all of its marks; of the cases whose marks a word's
// code holds, the one with the most marks is its case.
struct code_case {
  const char* name;
  u16 marks[2];
  u32 mark_count;  // 1 or 2
};
struct code_case_site {
  const char* name;  // the table, as the refusal names it
  u32 table;         // its guest address
  u32 words;
  u32 entry;  // the routine the words lead into: its entry and the entry of the function after it
  u32 end;
  const code_case* cases;
  u32 case_count;
};
constexpr u32 CODE_CASE_NEXT = 0xFFFFFFFE;     // code that jumps at once: the plain step on
constexpr u32 CODE_CASE_UNKNOWN = 0xFFFFFFFF;  // code that holds no case's marks
// The case (an index into `site.cases`, or one of the two above) that word `index` leads to. The
// table is bound whole on its first use and again when its words or the code of its routine
// change. A word outside the routine, code whose marks fit two cases alike, or two words leading
// to one case at two addresses stop the run (exit status 1) with one line naming the table and
// the word.
u32 code_case_get(const code_case_site& site, u32 index);
