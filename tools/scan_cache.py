"""Per-file results of the game's source tools, kept from one run to the next.

Every build runs the source tools (the per-source symbol and record headers, the module-order and
record checks) over all game sources, because any source may have changed. Most runs follow an
edit of one or two files, so each tool keeps what it computed for a file, or for one line of its
sources list, together with the size and modification time of every file that result was read
from. A later run reuses an entry while those files are as they were and the run's inputs (the
tables, the tool's own code) are the ones the entry was made under; a change to an input drops the
whole cache. A file that did not exist (an include that did not resolve) is recorded as missing,
so its appearance counts as a change.
"""

import os
import pickle

VERSION = 1
TOOLS = os.path.dirname(os.path.abspath(__file__))


def tools(*names):
    """The tools' own files by name (the code a cached result came from: an input of its cache)."""
    return [os.path.join(TOOLS, n) for n in names]


def stat_key(path):
    """What tells one state of a file from another: modification time and size, None if missing."""
    try:
        st = os.stat(path)
    except OSError:
        return None
    return (st.st_mtime_ns, st.st_size)


class ScanCache:
    """A cache file of entries key -> (files and their stat keys, value). `inputs` are the files a
    result also depends on without being read for one key (tables, scripts)."""

    def __init__(self, path, inputs):
        self.path = path
        self.salt = (VERSION, tuple((p, stat_key(p)) for p in sorted(inputs)))
        self.entries = {}
        self.changed = False
        if not path:
            return
        try:
            with open(path, "rb") as f:
                salt, entries = pickle.load(f)
        except (OSError, EOFError, pickle.UnpicklingError, ValueError, TypeError, AttributeError):
            return  # no cache yet, or an unreadable one: everything is computed afresh
        if salt == self.salt and isinstance(entries, dict):
            self.entries = entries

    def get(self, key):
        """The entry's (files, value) while every file it was computed from is unchanged, else None."""
        entry = self.entries.get(key)
        if entry is None:
            return None
        files, _ = entry
        if any(stat_key(p) != s for p, s in files.items()):
            return None
        return entry

    def put(self, key, files, value):
        """`files`: path -> stat key taken before the file was read (so that an edit made while the
        run read it is seen by the next run)."""
        self.entries[key] = (dict(files), value)
        self.changed = True

    def save(self):
        if not self.path or not self.changed:
            return
        tmp = f"{self.path}.{os.getpid()}.tmp"
        with open(tmp, "wb") as f:
            pickle.dump((self.salt, self.entries), f, protocol=pickle.HIGHEST_PROTOCOL)
        os.replace(tmp, self.path)
        self.changed = False
