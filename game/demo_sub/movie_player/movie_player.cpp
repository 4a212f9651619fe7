// The movie player: the four calls of the tasks (load the MPEG module, open a movie, update,
// unload), the state step with its handlers, the set-up and teardown of one movie,
// and the reader thread with its ring-buffer callback. The calls and state handlers run on the
// caller's thread; the reader on a guest thread of its own, meeting the caller only through the
// player's event flag.
#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

#include "game/demo_sub/front_end/static_destroy.h"
#include "game/eboot/graphics_base/graphics_system.h"
#include "game/kit/split_frame_close.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/demo_sub/movie_player_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"

namespace game::demo_sub {

using kit::reg;

namespace {

constexpr u32 MPEG_MODULE = 0x303;
constexpr u32 BLOCK_ID = 19;
// The five sizes are fixed here and not taken from what the MPEG library asks for. RING_BLOCK_SIZE
// is 3443200 bytes, which is 1600 * 2152: 2048 bytes of data and 104 more for each packet. A
// change to RING_PACKETS therefore needs a matching change here. The ATRAC and PCM sizes leave
// room for align64, which can move a start up by as much as 63 bytes: 0x4040 still leaves 0x4000
// usable.
constexpr u32 RING_BLOCK_SIZE = 0x348A00, WORK_BLOCK_SIZE = 0x10000, PICTURE_BLOCK_SIZE = 0x112000,
              ATRAC_BLOCK_SIZE = 0x880, PCM_BLOCK_SIZE = 0x4040;
constexpr u32 RING_PACKETS = 1600, FRAME_WIDTH = 512;
constexpr u32 SAMPLES_PER_BLOCK = 2048;
// A packet is 1 << 11 = 2048 bytes; the shift turns bytes into packets in the query state and
// packets into bytes in the read callback.
constexpr u32 HEADER_SIZE = 2048, PACKET_SHIFT = 11;
constexpr u32 THREAD_STACK = 0x800;
constexpr u32 FLAG_ATTRIBUTES = 0x200;
constexpr u32 FADE_FRAMES = 16;
// Three bits, 0x80 + 0x20 + 0x10. They are polled in AND mode, so play ends only when the three
// threads have each reported; two out of three keep the movie in STATE_PLAY.
constexpr u32 ALL_ENDED = 0xB0;  // reader, audio and video ended
constexpr u32 TICK_CLEAR = 0xFFFFFEFF;
// The cap for one put, 32 * 2048 = 65536 bytes, so the reader gets back to its stop poll after a
// bounded read.
constexpr u32 MAX_PUT = 32;
// In microseconds, the unit of sceKernelDelayThread: the reader sleeps 10 ms between passes.
constexpr u32 PAUSE = 10000;
constexpr u32 STATE_IDLE = 0, STATE_SETUP = 1, STATE_OPEN_FILE = 2, STATE_QUERY = 3, STATE_SEEK = 4,
              STATE_START = 5, STATE_PLAY = 6, STATE_FINISH = 7;
constexpr u32 STATES = 8;  // the handler table's length

// The callers' 16-byte frame: s0 at +0, s1 at +4, ra at +12.
constexpr u32 CALL_FRAME = 16, CALL_S0 = 0, CALL_S1 = 4, CALL_RA = 12;
// movie_state_step's 16-byte frame, in which its handlers run: s0 at +8, ra at +12.
constexpr u32 STEP_FRAME = 16, STEP_S0 = 8, STEP_RA = 12;
// movie_setup's 32-byte frame.
constexpr u32 SETUP_FRAME = 32, SETUP_S1 = 20, SETUP_S0 = 24, SETUP_RA = 28;

u32 fs() { return psp_load_u32(FILE_SYSTEM_PTR); }
// Reads through s0, so it is only valid once the running function has put the player there.
u32 field(u32 offset) { return psp_load_u32(reg(R_S0) + offset); }
void set_state(u32 player, u32 state) { psp_store_u8(player + MOVIE_PLAYER_STATE_STATE, state); }

// Rounds up to a 64-byte boundary: 0x1010 gives 0x1040, while 0x1040 stays as it is. The unaligned
// start is not kept by the callers, so such a block can't be released by the stored pointer;
// movie_teardown releases by BLOCK_ID.
u32 align64(u32 address) { return (address & 63) != 0 ? kit::add(address, 64 - (address & 63)) : address; }
// a0..a3 of an event-flag poll of `bits` on the player's flag, AND mode, no pattern pointer.
void poll_args(u32 player, u32 bits) {
  reg(R_A0) = psp_load_u32(player + MOVIE_PLAYER_STATE_EVENT_FLAG);
  reg(R_A1) = bits;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
// ... of a wait, without a time-out.
void wait_args(u32 player, u32 bits) {
  poll_args(player, bits);
  reg(R_T0) = 0;
}
void set_args(u32 player, u32 bits) {
  reg(R_A0) = psp_load_u32(player + MOVIE_PLAYER_STATE_EVENT_FLAG);
  reg(R_A1) = bits;
}
// The movie's blocks share one id, which is what lets movie_teardown give them back without
// holding their addresses.
void alloc_args(u32 size) {
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = BLOCK_ID;
  reg(R_A2) = size;
}
void thread_args(u32 name, u32 entry, u32 priority) {
  reg(R_A0) = name;
  reg(R_A1) = entry;
  reg(R_A2) = priority;
  reg(R_A3) = THREAD_STACK;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
}
// Every movie thread starts with the four bytes of MOVIE_PLAYER, the player's address.
void start_args(u32 thread) {
  // The new thread gets the length in a0 and a pointer to the argument bytes in a1, not the player
  // itself; movie_thread_entry has to load once through a1.
  reg(R_A0) = thread;
  reg(R_A1) = 4;
  reg(R_A2) = MOVIE_PLAYER;
}

}  // namespace

// 0x09c1a248 movie_load_modules
constexpr kit::frame_layout MOVIE_LOAD_MODULES_FRAME{CALL_FRAME, {{R_RA, CALL_RA}, {R_S1, CALL_S1}, {R_S0, CALL_S0}}};
// Takes the player in a0 and the volume level in a1. Voice output is paused before the module is
// loaded, and movie_unload_modules undoes the two in reverse order. The player is left in
// STATE_IDLE, the one state in which movie_open accepts a movie.
KIT_ENTRIES(movie_load_modules);
KIT_BODY(movie_load_modules) {
  KIT_BEGIN(movie_load_modules);
  KIT_FRAME_OPEN(MOVIE_LOAD_MODULES_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);  // the volume level
  reg(R_A0) = psp_load_u32(VOICE_LAYER_PTR);
  KIT_CALL_NOADDR(1, eboot::voice_layer_pause_output);
  reg(R_A0) = MPEG_MODULE;
  KIT_IMPORT_NOADDR(2, sceUtilityLoadModule);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_MODULE_RESULT, reg(R_V0));
  set_state(reg(R_S0), STATE_IDLE);
  reg(R_A0) = 0;
  reg(R_A1) = SAMPLES_PER_BLOCK;
  KIT_CALL_NOADDR(3, eboot::audio_slot_set_length);
  // Scales the level so that 7 becomes 0x8000, the full volume of the PSP's audio output: 3 gives
  // 98304 / 7 = 14043, and 0 gives 0. The quotient is left in lo and goes both to the full volume
  // and to the current one.
  kit::divu(kit::sll(reg(R_S1), 15), 7);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_FULL_VOLUME, guest_regs.lo);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_VOLUME, guest_regs.lo);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_FADE_COUNTER, FADE_FRAMES);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1a2d0 movie_update
constexpr kit::frame_layout MOVIE_UPDATE_FRAME{CALL_FRAME, {{R_RA, CALL_RA}, {R_S0, CALL_S0}}};
// Runs one state per call, so a movie takes a series of calls: after movie_open the first five do
// the set-up, the file open, the query, the seek and the start, and the sixth is the first in
// STATE_PLAY. The idle test comes before the frame is opened, which is why it can return without
// closing one.
KIT_ENTRIES(movie_update);
KIT_BODY(movie_update) {
  KIT_BEGIN(movie_update);
  if (psp_load_u8(reg(R_A0) + MOVIE_PLAYER_STATE_STATE) == STATE_IDLE) KIT_RETURN();
  KIT_FRAME_OPEN(MOVIE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = 0;
  // Resets the system's idle timers, so that the console does not dim or go to sleep during a
  // movie in which no button is pressed.
  KIT_IMPORT_NOADDR(1, sceKernelPowerTick);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, movie_state_step);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1a308 movie_open
constexpr kit::frame_layout MOVIE_OPEN_FRAME{CALL_FRAME, {{R_RA, CALL_RA}, {R_S0, CALL_S0}}};
// Only records the request; the memory, the decoder and the threads come with the next
// movie_update. The event flag has to be made here, ahead of movie_setup, because the threads
// started there use it at once.
KIT_ENTRIES(movie_open);
KIT_BODY(movie_open) {
  KIT_BEGIN(movie_open);
  // A player that is not idle ignores the call and leaves v0 as it was.
  if (psp_load_u8(reg(R_A0) + MOVIE_PLAYER_STATE_STATE) != STATE_IDLE) KIT_RETURN();
  KIT_FRAME_OPEN(MOVIE_OPEN_FRAME);
  reg(R_S0) = reg(R_A0);
  set_state(reg(R_S0), STATE_SETUP);
  psp_store_u16(reg(R_S0) + MOVIE_PLAYER_STATE_MOVIE_NUMBER, reg(R_A1) & 0xFFFF);
  reg(R_A0) = MOVIE_FLAG_NAME;
  reg(R_A1) = FLAG_ATTRIBUTES;
  // The initial pattern is 0. As each accepted open makes a new flag and movie_teardown deletes
  // it, no start, stop or ended bit carries over from the movie before.
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelCreateEventFlag);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_EVENT_FLAG, reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1a358 movie_unload_modules
constexpr kit::frame_layout MOVIE_UNLOAD_MODULES_FRAME{CALL_FRAME, {{R_RA, CALL_RA}}};
// Does not look at the player's state. The caller must let a movie run to STATE_IDLE first, since
// movie_teardown still calls into the MPEG library that is unloaded here.
KIT_ENTRIES(movie_unload_modules);
KIT_BODY(movie_unload_modules) {
  KIT_BEGIN(movie_unload_modules);
  KIT_FRAME_OPEN(MOVIE_UNLOAD_MODULES_FRAME);
  reg(R_A0) = MPEG_MODULE;
  KIT_IMPORT_NOADDR(1, sceUtilityUnloadModule);
  reg(R_A0) = psp_load_u32(VOICE_LAYER_PTR);
  KIT_CALL_NOADDR(2, eboot::voice_layer_resume_output);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1a380 movie_state_step: a0 = the player. Opens its 16-byte frame, keeps the player in s0
// and jumps by the state byte through the overlay's table to the state's handler; each handler
// moves the state on and leaves through the shared return, which releases the frame. A state of
// 8 or more runs no handler.
constexpr kit::frame_layout MOVIE_STATE_STEP_FRAME{STEP_FRAME, {{R_RA, STEP_RA}, {R_S0, STEP_S0}}};
KIT_ENTRIES(movie_state_step, inner(0x09c1a3b8), inner(0x09c1a3cc), inner(0x09c1a3f0), inner(0x09c1a444),
            inner(0x09c1a468), inner(0x09c1a480), inner(0x09c1a4c4), inner(0x09c1a4fc), inner(0x09c1a500));
KIT_BODY(movie_state_step) {
  KIT_BEGIN(movie_state_step);
  KIT_FRAME_OPEN(MOVIE_STATE_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  // Keeps the table read in bounds: the table has eight words, and a larger state byte would jump
  // to whatever follows them.
  if (psp_load_u8(reg(R_S0) + MOVIE_PLAYER_STATE_STATE) >= STATES) goto state_return;
  reg(R_A1) = MOVIE_STATE_TABLE;
  // The table holds guest code addresses, and the jump lands on the KIT_LABEL with that address;
  // state 6 reads the word at table + 24. A new state needs a table word, an inner entry and a
  // larger STATES together.
  KIT_JUMP(psp_load_u32(MOVIE_STATE_TABLE + 4 * psp_load_u8(reg(R_S0) + MOVIE_PLAYER_STATE_STATE)));

  KIT_LABEL(0x09c1a3b8);  // movie_state_setup
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, movie_setup);
  set_state(reg(R_S0), STATE_OPEN_FILE);
  goto state_return;

  // A virtual call: the first word of the file system object is its method table, and the method's
  // address is loaded from it. The object goes in a0, and the movie number selects the file. The
  // read, seek and close states call the same way.
  KIT_LABEL(0x09c1a3cc);  // movie_state_open_file
  reg(R_A0) = fs();
  reg(R_A1) = psp_load_u16(reg(R_S0) + MOVIE_PLAYER_STATE_MOVIE_NUMBER);
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_STREAM_OPEN));
  set_state(reg(R_S0), STATE_QUERY);
  goto state_return;

  // Reads the first 2048 bytes of the file into the player and lets the library find in them where
  // the stream starts and how long it is.
  KIT_LABEL(0x09c1a3f0);  // movie_query_stream
  reg(R_A0) = fs();
  reg(R_A1) = reg(R_S0) + MOVIE_PLAYER_STATE_HEADER;
  reg(R_A2) = HEADER_SIZE;
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_STREAM_READ));
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  reg(R_A1) = reg(R_S0) + MOVIE_PLAYER_STATE_HEADER;
  reg(R_A2) = reg(R_S0) + MOVIE_PLAYER_STATE_STREAM_OFFSET;
  KIT_IMPORT_NOADDR(4, sceMpegQueryStreamOffset);
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_HEADER;
  reg(R_A1) = reg(R_S0) + MOVIE_PLAYER_STATE_STREAM_SIZE;
  KIT_IMPORT_NOADDR(5, sceMpegQueryStreamSize);
  // The library gives the size in bytes; it is replaced in place by whole packets, so 5242880
  // becomes 2560 and a tail shorter than 2048 bytes is not counted. The reader is still waiting
  // for the start event at this point, so it only meets the packet count.
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_STREAM_SIZE, kit::srl(field(MOVIE_PLAYER_STATE_STREAM_SIZE), PACKET_SHIFT));
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_PACKETS_PUT, 0);
  set_state(reg(R_S0), STATE_SEEK);
  goto state_return;

  // The header read has moved the file position on. The ring callback reads from wherever the
  // position is and passes no offset, so the position must be on the first packet before the
  // reader is released.
  KIT_LABEL(0x09c1a444);  // movie_state_seek
  reg(R_A0) = fs();
  reg(R_A1) = field(MOVIE_PLAYER_STATE_STREAM_OFFSET);
  KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_STREAM_SEEK));
  set_state(reg(R_S0), STATE_START);
  goto state_return;

  // Lets the reader out of its wait in movie_thread_entry. This must follow the seek, as the
  // reader begins to read the file straight away.
  KIT_LABEL(0x09c1a468);  // movie_state_start
  set_args(reg(R_S0), MOVIE_PLAYER_STATE_EVENT_START);
  KIT_IMPORT_NOADDR(7, sceKernelSetEventFlag);
  set_state(reg(R_S0), STATE_PLAY);
  goto state_return;

  KIT_LABEL(0x09c1a480);  // movie_state_play
  set_args(reg(R_S0), MOVIE_PLAYER_STATE_EVENT_FRAME_TICK);
  KIT_IMPORT_NOADDR(8, sceKernelSetEventFlag);
  psp_store_u32(GFX_VBLANK_IDLE_TICK, 0);
  // The poll returns an error code while the bits are missing, so the test is against that code
  // and not for a true result. The teardown is left to the next call, through STATE_FINISH.
  poll_args(reg(R_S0), ALL_ENDED);
  KIT_IMPORT_NOADDR(9, sceKernelPollEventFlag);
  if (reg(R_V0) != MOVIE_PLAYER_STATE_EVENT_NOT_MET) set_state(reg(R_S0), STATE_FINISH);
  goto state_return;

  // Closing the stream ahead of movie_teardown works because this state is reached after the
  // reader has raised its ended bit, and it raises that bit after its last read.
  KIT_LABEL(0x09c1a4c4);  // movie_state_finish
  psp_store_u8(psp_load_u32(GRAPHICS_SYSTEM_PTR) + GRAPHICS_SYSTEM_SWAP_SUPPRESSED, 0);
  reg(R_A0) = fs();
  KIT_CALL_TO_NOADDR(10, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_STREAM_CLOSE));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11, movie_teardown);
  set_state(reg(R_S0), STATE_IDLE);
state_return:;
  KIT_LABEL(0x09c1a4fc);  // movie_state_return: the handlers' way back out
  // ra is reloaded apart from the rest of the epilogue because the label after it is an entry of
  // its own, which expects ra to be loaded already.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c1a500);  // movie_state_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09c1a510 movie_ring_read_callback
constexpr kit::frame_layout MOVIE_RING_READ_CALLBACK_FRAME{CALL_FRAME, {{R_RA, CALL_RA}, {R_S0, CALL_S0}}};
// Called by sceMpegRingbufferPut on the reader's thread, with the destination in a0 and the packet
// count in a1. It must save s0, because movie_feed_ring holds the player there across the put.
KIT_ENTRIES(movie_ring_read_callback);
KIT_BODY(movie_ring_read_callback) {
  KIT_BEGIN(movie_ring_read_callback);
  KIT_FRAME_OPEN(MOVIE_RING_READ_CALLBACK_FRAME);
  reg(R_S0) = reg(R_A1);  // the packet count, the answer whatever the read does
  // The order of these moves matters: the count must leave a1 before the destination goes in, and
  // the destination must leave a0 before the file system does. For 32 packets a2 becomes 65536
  // bytes.
  reg(R_A2) = kit::sll(reg(R_A1), PACKET_SHIFT);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = fs();
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_STREAM_READ));
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1a550 movie_thread_entry: the frame is handed on to movie_feed_ring; the thread ends without closing it.
constexpr kit::frame_layout MOVIE_THREAD_ENTRY_FRAME{
    CALL_FRAME, {{R_RA, CALL_RA}, {R_S1, CALL_S1}, {R_S0, CALL_S0}}};
// Runs as soon as movie_setup starts the thread, then sleeps until STATE_START. It leaves the
// player in s0 and the data-ready marker in s1, the two registers movie_feed_ring relies on
// without setting them.
KIT_ENTRIES(movie_thread_entry);
KIT_BODY(movie_thread_entry) {
  KIT_BEGIN(movie_thread_entry);
  KIT_FRAME_OPEN(MOVIE_THREAD_ENTRY_FRAME);
  reg(R_S0) = psp_load_u32(reg(R_A1));  // the player, from the start argument
  reg(R_S1) = 0;                        // data ready not yet told
  wait_args(reg(R_S0), MOVIE_PLAYER_STATE_EVENT_START);
  KIT_IMPORT_NOADDR(1, sceKernelWaitEventFlag);
  KIT_TAIL(movie_feed_ring);
  KIT_END();
}

// 0x09c1a588 movie_feed_ring
KIT_ENTRIES(movie_feed_ring);
// Expects the player in s0 and 0 in s1. Each pass checks for a stop, for the end of the stream and
// for the all-in event, then moves up to 32 packets or finds the ring full, and sleeps.
KIT_BODY(movie_feed_ring) {
  KIT_BEGIN(movie_feed_ring);
  for (;;) {
    poll_args(reg(R_S0), MOVIE_PLAYER_STATE_EVENT_STOP);
    KIT_IMPORT_NOADDR(1, sceKernelPollEventFlag);
    // A stop still raises data ready, so that a thread waiting for the first data is released, and
    // then reader ended, which STATE_PLAY needs to move on. Raising a bit that is already up
    // changes nothing, so s1 need not be checked here. All-in is not raised on this path.
    if (reg(R_V0) != MOVIE_PLAYER_STATE_EVENT_NOT_MET) {
      set_args(reg(R_S0), MOVIE_PLAYER_STATE_EVENT_DATA_READY);
      KIT_IMPORT_NOADDR(2, sceKernelSetEventFlag);
      set_args(reg(R_S0), MOVIE_PLAYER_STATE_EVENT_READER_ENDED);
      KIT_IMPORT_NOADDR(3, sceKernelSetEventFlag);
      reg(R_A0) = 0;
      KIT_IMPORT_NOADDR(4, sceKernelExitThread);
      KIT_RETURN();
    }
    // The packets still to come, as a signed number; an empty stream gives 0 and leaves the loop
    // on the first pass.
    if (kit::as_signed(kit::sub(field(MOVIE_PLAYER_STATE_STREAM_SIZE), field(MOVIE_PLAYER_STATE_PACKETS_PUT))) < 1) break;
    poll_args(reg(R_S0), MOVIE_PLAYER_STATE_EVENT_ALL_IN);
    KIT_IMPORT_NOADDR(5, sceKernelPollEventFlag);
    if (reg(R_V0) != MOVIE_PLAYER_STATE_EVENT_NOT_MET) break;
    reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_RINGBUFFER;
    KIT_IMPORT_NOADDR(6, sceMpegRingbufferAvailableSize);
    if (kit::as_signed(reg(R_V0)) < 1) {
      // Data ready is held back until the ring is full for the first time, so playback starts with
      // 1600 packets buffered, about 3.2 million bytes. s1 keeps it to one signal, though the ring
      // may fill up again many times.
      if (reg(R_S1) == 0) {
        set_args(reg(R_S0), MOVIE_PLAYER_STATE_EVENT_DATA_READY);
        KIT_IMPORT_NOADDR(7, sceKernelSetEventFlag);
        reg(R_S1) = 1;
      }
    } else {
      {
        const u32 free = reg(R_V0);
        const u32 remaining = kit::sub(field(MOVIE_PLAYER_STATE_STREAM_SIZE), field(MOVIE_PLAYER_STATE_PACKETS_PUT));
        // The smallest of 32, the free packets and the packets left: 1600 free with 20 left gives
        // 20, and 10 free with 500 left gives 10. Both amounts were tested to be at least 1, so a
        // put is never asked for zero packets.
        u32 n = kit::slt(MAX_PUT, free) != 0 ? MAX_PUT : free;
        if (kit::slt(remaining, n) != 0) n = remaining;
        reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_RINGBUFFER;
        reg(R_A1) = n;
        reg(R_A2) = free;
      }
      KIT_IMPORT_NOADDR(8, sceMpegRingbufferPut);
      // Counts what the put reports, not what was asked for, so a shorter put leaves the remainder
      // for later passes.
      psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_PACKETS_PUT, kit::add(field(MOVIE_PLAYER_STATE_PACKETS_PUT), reg(R_V0)));
    }
    // Taken after a put as well as on a full ring. The reader outranks the calling thread, so
    // without the sleep it would keep that thread from running. At 32 packets a pass, an empty
    // ring takes at least 50 passes to fill, about half a second.
    reg(R_A0) = PAUSE;
    KIT_IMPORT_NOADDR(9, sceKernelDelayThread);
  }
  // The stream is in (or the reader was told so): release the decoders and end.
  if (reg(R_S1) == 0) {
    set_args(reg(R_S0), MOVIE_PLAYER_STATE_EVENT_DATA_READY);
    KIT_IMPORT_NOADDR(10, sceKernelSetEventFlag);
    reg(R_S1) = 1;
  }
  set_args(reg(R_S0), MOVIE_PLAYER_STATE_EVENT_ALL_IN);
  KIT_IMPORT_NOADDR(11, sceKernelSetEventFlag);
  // Reader ended comes last because it may complete ALL_ENDED, after which STATE_FINISH terminates
  // this thread; a bit raised later might not be raised at all.
  set_args(reg(R_S0), MOVIE_PLAYER_STATE_EVENT_READER_ENDED);
  KIT_IMPORT_NOADDR(12, sceKernelSetEventFlag);
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(13, sceKernelExitThread);
  KIT_RETURN();
  KIT_END();
}

// 0x09c1aab0 movie_setup
constexpr kit::frame_layout MOVIE_SETUP_FRAME{SETUP_FRAME, {{R_RA, SETUP_RA}, {R_S0, SETUP_S0}, {R_S1, SETUP_S1}}};
// Builds one movie from the bottom up: memory, library, ring buffer, decoder, the two streams, and
// last the threads, which need the rest in place. s1 is used twice, first for the ring's memory
// and then for the caller's priority. movie_open must have made the event flag before this runs.
KIT_ENTRIES(movie_setup);
KIT_BODY(movie_setup) {
  KIT_BEGIN(movie_setup);
  KIT_FRAME_OPEN(MOVIE_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  alloc_args(RING_BLOCK_SIZE);
  KIT_CALL_NOADDR(1, eboot::res_registry_alloc);
  reg(R_S1) = reg(R_V0);  // block 1, the ring buffer's memory
  alloc_args(WORK_BLOCK_SIZE);
  KIT_CALL_NOADDR(2, eboot::res_registry_alloc);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_WORK_BLOCK, reg(R_V0));
  alloc_args(PICTURE_BLOCK_SIZE);
  KIT_CALL_NOADDR(3, eboot::res_registry_alloc);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_FRAME_BUFFERS, reg(R_V0));
  alloc_args(ATRAC_BLOCK_SIZE);
  KIT_CALL_NOADDR(4, eboot::res_registry_alloc);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_ATRAC_BUFFER, align64(reg(R_V0)));
  alloc_args(PCM_BLOCK_SIZE);
  KIT_CALL_NOADDR(5, eboot::res_registry_alloc);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_PCM_BUFFER, align64(reg(R_V0)));
  KIT_IMPORT_NOADDR(6, sceMpegInit);
  reg(R_A0) = RING_PACKETS;
  KIT_IMPORT_NOADDR(7, sceMpegRingbufferQueryMemSize);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_RING_MEMORY_SIZE, reg(R_V0));
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_RING_MEMORY, reg(R_S1));
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_RINGBUFFER;
  reg(R_A1) = RING_PACKETS;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = field(MOVIE_PLAYER_STATE_RING_MEMORY_SIZE);
  // The guest address of the callback, as the library calls it from guest code; the 0 after it is
  // the callback's own argument, which the callback does not use.
  reg(R_T0) = movie_ring_read_callback::address;
  reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(8, sceMpegRingbufferConstruct);
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(9, sceMpegQueryMemSize);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_WORK_SIZE, reg(R_V0));
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_WORK_AREA, field(MOVIE_PLAYER_STATE_WORK_BLOCK));
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  reg(R_A1) = field(MOVIE_PLAYER_STATE_WORK_BLOCK);
  reg(R_A2) = field(MOVIE_PLAYER_STATE_WORK_SIZE);
  // The ring buffer is tied to the decoder here, so it has to be constructed before sceMpegCreate.
  reg(R_A3) = reg(R_S0) + MOVIE_PLAYER_STATE_RINGBUFFER;
  reg(R_T0) = FRAME_WIDTH;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  KIT_IMPORT_NOADDR(10, sceMpegCreate);
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  reg(R_A1) = 0;  // video
  reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(11, sceMpegRegistStream);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_VIDEO_STREAM, reg(R_V0));
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  KIT_IMPORT_NOADDR(12, sceMpegMallocAvcEsBuf);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_AVC_BUFFER, reg(R_V0));
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  // v0 still holds the video buffer just allocated, as the store in between does not change it.
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = reg(R_S0) + MOVIE_PLAYER_STATE_VIDEO_AU;
  KIT_IMPORT_NOADDR(13, sceMpegInitAu);
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  reg(R_A1) = 1;  // Atrac audio
  reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(14, sceMpegRegistStream);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_AUDIO_STREAM, reg(R_V0));
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  reg(R_A1) = reg(R_S0) + MOVIE_PLAYER_STATE_ATRAC_ES_SIZE;
  reg(R_A2) = reg(R_S0) + MOVIE_PLAYER_STATE_ATRAC_OUT_SIZE;
  KIT_IMPORT_NOADDR(15, sceMpegQueryAtracEsSize);
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  reg(R_A1) = field(MOVIE_PLAYER_STATE_ATRAC_BUFFER);
  reg(R_A2) = reg(R_S0) + MOVIE_PLAYER_STATE_AUDIO_AU;
  KIT_IMPORT_NOADDR(16, sceMpegInitAu);
  KIT_IMPORT_NOADDR(17, sceKernelGetThreadCurrentPriority);
  reg(R_S1) = reg(R_V0);  // p: the threads' priorities are relative to the caller's
  // A lower number is a higher priority on the PSP. For a caller at 32 the reader and the audio
  // thread get 29 and the video thread 31, so the three go ahead of the caller and video gives way
  // to the other two.
  thread_args(MOVIE_READER_NAME, movie_thread_entry::address, kit::sub(reg(R_S1), 3));
  KIT_IMPORT_NOADDR(18, sceKernelCreateThread);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_READER_THREAD, reg(R_V0));
  thread_args(MOVIE_VIDEO_NAME, movie_video_thread::address, kit::sub(reg(R_S1), 1));
  KIT_IMPORT_NOADDR(19, sceKernelCreateThread);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_VIDEO_THREAD, reg(R_V0));
  thread_args(MOVIE_AUDIO_NAME, movie_audio_thread::address, kit::sub(reg(R_S1), 3));
  KIT_IMPORT_NOADDR(20, sceKernelCreateThread);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_AUDIO_THREAD, reg(R_V0));
  start_args(field(MOVIE_PLAYER_STATE_READER_THREAD));
  KIT_IMPORT_NOADDR(21, sceKernelStartThread);
  start_args(field(MOVIE_PLAYER_STATE_AUDIO_THREAD));
  KIT_IMPORT_NOADDR(22, sceKernelStartThread);
  start_args(field(MOVIE_PLAYER_STATE_VIDEO_THREAD));
  KIT_IMPORT_NOADDR(23, sceKernelStartThread);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_VIDEO_CLOCK, 0);
  psp_store_u32(reg(R_S0) + MOVIE_PLAYER_STATE_AUDIO_CLOCK, 0);
  psp_store_u8(reg(R_S0) + MOVIE_PLAYER_STATE_SHOWN_BUFFER, 255);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1ad28 movie_teardown
constexpr kit::frame_layout MOVIE_TEARDOWN_FRAME{CALL_FRAME, {{R_RA, CALL_RA}, {R_S0, CALL_S0}}};
// Undoes movie_setup, and the event flag of movie_open with it. The threads go first, since they
// use the flag, the decoder and the ring that are taken down after them.
KIT_ENTRIES(movie_teardown);
KIT_BODY(movie_teardown) {
  KIT_BEGIN(movie_teardown);
  KIT_FRAME_OPEN(MOVIE_TEARDOWN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = field(MOVIE_PLAYER_STATE_READER_THREAD);
  // This both ends and deletes the thread. A thread that has already exited still has to be
  // deleted, so the call is needed after a normal end too.
  KIT_IMPORT_NOADDR(1, sceKernelTerminateDeleteThread);
  reg(R_A0) = field(MOVIE_PLAYER_STATE_VIDEO_THREAD);
  KIT_IMPORT_NOADDR(2, sceKernelTerminateDeleteThread);
  reg(R_A0) = field(MOVIE_PLAYER_STATE_AUDIO_THREAD);
  KIT_IMPORT_NOADDR(3, sceKernelTerminateDeleteThread);
  reg(R_A0) = field(MOVIE_PLAYER_STATE_EVENT_FLAG);
  KIT_IMPORT_NOADDR(4, sceKernelDeleteEventFlag);
  // The decoder is emptied, loses its buffer and its streams, and is deleted before the ring it
  // was created with; the library is finished after both.
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  KIT_IMPORT_NOADDR(5, sceMpegFlushAllStream);
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  reg(R_A1) = field(MOVIE_PLAYER_STATE_AVC_BUFFER);
  KIT_IMPORT_NOADDR(6, sceMpegFreeAvcEsBuf);
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  reg(R_A1) = field(MOVIE_PLAYER_STATE_VIDEO_STREAM);
  KIT_IMPORT_NOADDR(7, sceMpegUnRegistStream);
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  reg(R_A1) = field(MOVIE_PLAYER_STATE_AUDIO_STREAM);
  KIT_IMPORT_NOADDR(8, sceMpegUnRegistStream);
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  KIT_IMPORT_NOADDR(9, sceMpegDelete);
  reg(R_A0) = reg(R_S0) + MOVIE_PLAYER_STATE_RINGBUFFER;
  KIT_IMPORT_NOADDR(10, sceMpegRingbufferDestruct);
  KIT_IMPORT_NOADDR(11, sceMpegFinish);
  // The memory goes last, because the decoder and the ring live in it until they are deleted. One
  // call by id stands for the five allocations of movie_setup.
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = BLOCK_ID;
  KIT_CALL_NOADDR(12, eboot::res_registry_free_id);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1adc0 movie_player_destroy
DEMO_SUB_STATIC_DESTROY(movie_player_destroy, MOVIE_PLAYER)

}  // namespace game::demo_sub
