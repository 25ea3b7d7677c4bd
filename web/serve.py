#!/usr/bin/env python3
"""Serves the browser build's site: serve.py SITE_FOLDER [--host ADDR] [--port N] [--check].

Sends a file's .br or .gz copy with its Content-Encoding when the request accepts it, the game's MIME types,
Cache-Control immutable for the files named by their content and no-cache for the rest (the page and the
service worker must be asked for again). Port 0 lets the system pick; the address is printed once listening.
--check only tells whether the address can be taken (for web/build.sh, before it builds).
"""
import argparse
import email.utils
import http.server
import os
import re
import socket
import sys
import urllib.parse

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
         ".webmanifest": "application/manifest+json", ".json": "application/json"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings a request's Accept-Encoding allows (q=0 refuses one)."""
    codings = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = re.search(r"q=([0-9.]+)", params)
        if name and not (q and float(q.group(1)) == 0):
            codings.add(name.strip().lower())
    return codings


class SiteHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "wordgame-serve"
    root = "."

    def log_message(self, format, *args):  # pylint: disable=redefined-builtin
        pass  # quiet: the console is for the address and for errors

    def do_HEAD(self):
        self.send_file(head=True)

    def do_GET(self):
        self.send_file(head=False)

    def send_file(self, head):
        path = urllib.parse.unquote(self.path.split("?", 1)[0].split("#", 1)[0])
        name = os.path.normpath(path.lstrip("/")) if path != "/" else "index.html"
        full = os.path.join(self.root, name)
        if name.startswith("..") or os.path.isabs(name) or not os.path.isfile(full):
            self.send_error(404, "Not found")
            return
        ext = os.path.splitext(name)[1]
        sent, coding = full, None
        if ext not in (".br", ".gz"):
            allowed = accepted(self.headers.get("Accept-Encoding"))
            for candidate, suffix in ENCODINGS:
                if candidate in allowed and os.path.isfile(full + suffix):
                    sent, coding = full + suffix, candidate
                    break
        stat = os.stat(sent)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if HASHED.search(name) else "no-cache")
        if coding:
            self.send_header("Content-Encoding", coding)
        if any(os.path.isfile(full + suffix) for _, suffix in ENCODINGS):
            self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        if head:
            return
        with open(sent, "rb") as f:
            try:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass  # the browser went away


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, handler):
        self.address_family = socket.AF_INET6 if ":" in address[0] else socket.AF_INET
        super().__init__(address, handler)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    SiteHandler.root = os.path.abspath(args.site)
    try:
        server = Server((args.host, args.port), SiteHandler)
    except OSError as error:
        sys.exit(f"Cannot serve on {args.host}:{args.port}: {error.strerror or error} "
                 "(another server there? choose another with --port N)")
    if args.check:
        server.server_close()
        return
    host = f"[{args.host}]" if ":" in args.host else args.host
    print(f"Serving {args.site} on http://{host}:{server.server_address[1]}/ (Ctrl-C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
