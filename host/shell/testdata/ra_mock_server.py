#!/usr/bin/env python3
"""A stand-in for the achievements service, for the client's tests: loopback only, bounded life.

  ra_mock_server.py --port-file FILE --config FILE [--lifetime SECONDS]

Listens on 127.0.0.1 on a free port (written to the port file once it listens) and answers the
server API's form posts to /dorequest.php (login2, gameid, patch, startsession (with the
user's unlocks), ping, awardachievement) and badge GETs (/Badge/<name>.png, /Images/<name>.png) with a small PNG. The
config file (JSON) holds the account, the game id every hash resolves to and the game's
PatchData and unlocks. Control requests:

  GET /_counts                     every request counted by key (the r= value, or the GET path)
  GET /_last?r=KEY                 the form fields of the last request of KEY, as JSON, with its
                                   User-Agent and Content-Type headers as _user_agent, _content_type
  GET /_mode?r=KEY&action=A&times=N&seconds=S
      the next N requests of KEY (N = -1: all) get A: ok, error (Success false), http500, http503,
      close (the connection closed without a byte), stall (S seconds of silence, then closed),
      nostatus (an answer without a status line).
  GET /_quit                       ends the process

The process ends by itself after --lifetime seconds (default 60).
"""

import argparse
import json
import os
import struct
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def tiny_png():
    """A 2 x 2 opaque red PNG."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + b"\xff\x00\x00" * 2 for _ in range(2))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class State:
    def __init__(self, config):
        self.lock = threading.Lock()
        self.config = config
        self.counts = {}
        self.last = {}
        self.modes = {}  # key -> [action, times left, seconds]
        self.awarded = set(config.get("unlocks", []))

    def take_action(self, key):
        with self.lock:
            self.counts[key] = self.counts.get(key, 0) + 1
            mode = self.modes.get(key)
            if not mode:
                return "ok", 0
            action, left, seconds = mode
            if left > 0:
                mode[1] -= 1
                if mode[1] == 0:
                    del self.modes[key]
            return action, seconds


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    state = None

    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type="application/json"):
        if isinstance(body, str):
            body = body.encode()
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True

    def misbehave(self, action, seconds):
        """True when the action replaced the answer."""
        if action == "close":
            self.close_connection = True
            return True
        if action == "stall":
            time.sleep(min(max(seconds, 0), 30))
            self.close_connection = True
            return True
        if action == "nostatus":
            self.wfile.write(b"no status line here\r\n\r\n{}")
            self.close_connection = True
            return True
        if action == "http500":
            self.reply(500, "<html>Internal Server Error</html>", "text/html")
            return True
        if action == "http503":
            self.reply(503, "<html>Service Unavailable</html>", "text/html")
            return True
        return False

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query))
        st = self.state
        if url.path == "/_counts":
            with st.lock:
                return self.reply(200, json.dumps(st.counts))
        if url.path == "/_last":
            with st.lock:
                return self.reply(200, json.dumps(st.last.get(query.get("r", ""), {})))
        if url.path == "/_quit":
            self.reply(200, "{}")
            os._exit(0)
        if url.path == "/_mode":
            with st.lock:
                st.modes[query["r"]] = [query.get("action", "ok"), int(query.get("times", "1")),
                                        float(query.get("seconds", "5"))]
            return self.reply(200, "{}")
        action, seconds = st.take_action(url.path)
        if self.misbehave(action, seconds):
            return
        if url.path.startswith("/Badge/") or url.path.startswith("/Images/"):
            return self.reply(200, tiny_png(), "image/png")
        return self.reply(404, "not found", "text/plain")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        form = dict(urllib.parse.parse_qsl(self.rfile.read(length).decode()))
        st = self.state
        key = form.get("r", "")
        with st.lock:
            st.last[key] = dict(form, _user_agent=self.headers.get("User-Agent", ""),
                                _content_type=self.headers.get("Content-Type", ""))
        action, seconds = st.take_action(key)
        if self.misbehave(action, seconds):
            return
        c = st.config
        if action == "error":
            return self.reply(200, json.dumps({"Success": False, "Error": c.get("error", "Refused")}))
        if key == "login2":
            if form.get("u") != c["user"] or form.get("t") != c["token"]:
                return self.reply(401, json.dumps({"Success": False, "Error": "Invalid user/token combination.",
                                                   "Code": "invalid_credentials"}))
            return self.reply(200, json.dumps({"Success": True, "User": c["user"], "Token": c["token"], "Score": 0,
                                               "Messages": 0, "DisplayName": c.get("display", "")}))
        if key == "gameid":
            return self.reply(200, json.dumps({"Success": True, "GameID": c["game_id"]}))
        if key == "patch":
            return self.reply(200, json.dumps({"Success": True, "PatchData": c["patch"]}))
        if key == "startsession":
            unlocks = [{"ID": i, "When": 1700000000} for i in c.get("unlocks", [])]
            return self.reply(200, json.dumps({"Success": True, "Unlocks": unlocks, "HardcoreUnlocks": [],
                                               "ServerNow": 1700000000}))
        if key == "ping":
            return self.reply(200, json.dumps({"Success": True}))
        if key == "awardachievement":
            awarded = int(form.get("a", "0"))
            with st.lock:
                st.awarded.add(awarded)
                core = [a["ID"] for a in c["patch"]["Achievements"] if a.get("Flags") == 3]
                remaining = len([i for i in core if i not in st.awarded])
            return self.reply(200, json.dumps({"Success": True, "Score": 10, "SoftcoreScore": 10,
                                               "AchievementID": awarded, "AchievementsRemaining": remaining}))
        return self.reply(200, json.dumps({"Success": False, "Error": "Unknown request"}))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--config", required=True)
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()
    with open(args.config, encoding="utf-8") as f:
        Handler.state = State(json.load(f))
    timer = threading.Timer(min(args.lifetime, 600), lambda: os._exit(0))
    timer.daemon = True
    timer.start()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    temp = args.port_file + ".tmp"
    with open(temp, "w", encoding="utf-8") as f:
        f.write(str(server.server_address[1]))
    os.replace(temp, args.port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
