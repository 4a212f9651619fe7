#!/usr/bin/env python3
"""A scripted web server on 127.0.0.1 for the launcher's web tests.

Serves canned answers from a folder: a request for /some/path?query is answered from the file
<root>/some/path (query ignored) with the status written in <root>/some/path.status (200 when
absent). Special paths:
  /status/N      status N, body "page N"
  /echo          the request's method, Content-Type, Content-Length, User-Agent, Accept and
                 body, one per line
  /redirect?to=U a 302 to U
  /stall         reads the request and never answers (until the server ends)
  /close         closes the connection without an answer
  /big?n=N       N bytes of "x"
  /count         how many requests each path had, as "path count" lines (itself not counted)
Every other request's target (and a POST's body after a space) is appended to
<log-dir>/requests.log. With --slow-user NAME, a
request whose query or form has u=NAME is answered a second late; so is /slow/<path>, which is
then answered as /<path>.
Prints the port on its first line of output; ends after --lifetime seconds.
"""
import argparse
import http.server
import os
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse

counts = {}
counts_lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def answer(self, status, body, content_type="application/octet-stream"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def handle_any(self, method):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        path = url.path
        length = int(self.headers.get("Content-Length") or 0)
        data = self.rfile.read(length) if length else b""
        if path == "/count":
            with counts_lock:
                text = "".join("%s %d\n" % (k, v) for k, v in sorted(counts.items()))
            self.answer(200, text.encode(), "text/plain")
            return
        slowed = path.startswith("/slow/")
        if slowed:
            path = path[len("/slow"):]
        with counts_lock:
            counts[path] = counts.get(path, 0) + 1
            with open(os.path.join(self.server.log_dir, "requests.log"), "a") as log:
                log.write(self.path + (" " + data.decode("latin-1") if method == "POST" else "") + "\n")
        slow = self.server.slow_user
        form = urllib.parse.parse_qs(data.decode("latin-1"))
        if slowed or (slow and (query.get("u") == [slow] or form.get("u") == [slow])):
            time.sleep(1.0)

        if path.startswith("/status/"):
            code = int(path[len("/status/"):])
            self.answer(code, ("page %d" % code).encode())
        elif path == "/echo":
            lines = [method, self.headers.get("Content-Type", ""), self.headers.get("Content-Length", ""),
                     self.headers.get("User-Agent", ""), self.headers.get("Accept", "")]
            self.answer(200, ("\n".join(lines) + "\n").encode() + data, "text/plain")
        elif path == "/redirect":
            self.send_response(302)
            self.send_header("Location", query["to"][0])
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif path == "/stall":
            time.sleep(self.server.lifetime)
        elif path == "/close":
            self.close_connection = True
            self.connection.shutdown(2)
        elif path == "/big":
            self.answer(200, b"x" * int(query["n"][0]))
        else:
            file = os.path.normpath(os.path.join(self.server.root, path.lstrip("/")))
            if not file.startswith(self.server.root + os.sep) or not os.path.isfile(file):
                self.answer(404, b"not here")
                return
            status = 200
            if os.path.isfile(file + ".status"):
                with open(file + ".status") as f:
                    status = int(f.read().strip())
            with open(file, "rb") as f:
                self.answer(status, f.read())

    def do_GET(self):
        self.handle_any("GET")

    def do_POST(self):
        self.handle_any("POST")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=".")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--lifetime", type=float, default=60)
    parser.add_argument("--log-dir", default=".")
    parser.add_argument("--slow-user", default="")
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    server.root = os.path.abspath(args.root)
    server.lifetime = args.lifetime
    server.log_dir = args.log_dir
    server.slow_user = args.slow_user
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    time.sleep(args.lifetime)
    sys.exit(0)


if __name__ == "__main__":
    main()
