#!/usr/bin/env python3
"""Serves build/web/ on 127.0.0.1 for playing and testing the browser build.

Usage: web/serve.py DIR [--port N] [--log-bytes]   (port 8000 by default; 0 picks a free one)
Versioned files (holdline.<hash>.wasm) may be cached for a year, the rest is asked about on
every visit, so a rebuild shows on the next reload; a file's .br or .gz copy is sent, with its
Content-Encoding, to a browser that accepts it. Prints the address once it listens; with
--log-bytes also "sent BYTES PATH" for every answer, which is how the browser test counts what
a visit downloads.
"""
import argparse
import functools
import http.server
import os
import re
import sys
import threading

# tools/web-ship names the build's files by their content: holdline.0123456789.wasm
VERSIONED = re.compile(r"\.[0-9a-f]{10}\.[a-z]+$")
# what a browser may ask for, best first, and the suffix of the copy tools/web-ship wrote
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]
LOG_LOCK = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
        ".webmanifest": "application/manifest+json",
    }

    def accepted(self):
        """The encodings the request accepts (q=0 refuses one)."""
        out = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            name, _, params = part.strip().partition(";")
            if params.strip().replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
                continue
            out.add(name.strip().lower())
        return out

    def translate_path(self, path):
        # A compressed copy stands in for the file when the browser takes it; the type and the
        # caching are still the file's own.
        plain = super().translate_path(path)
        self.encoding = None
        self.plain_path = plain
        if os.path.isfile(plain):
            accepted = self.accepted()
            for name, suffix in ENCODINGS:
                if name in accepted and os.path.isfile(plain + suffix):
                    self.encoding = name
                    return plain + suffix
        return plain

    def guess_type(self, path):
        return super().guess_type(self.plain_path if self.encoding else path)

    def end_headers(self):
        # Versioned files never change: a year, without asking again. Everything else (the page,
        # the service worker, the manifest) is asked about every time; an unchanged one costs
        # a 304 of a few hundred bytes.
        path = getattr(self, "plain_path", "")
        if VERSIONED.search(path):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        if self.encoding:
            self.send_header("Content-Encoding", self.encoding)
        if os.path.isfile(path + ".gz") or os.path.isfile(path + ".br"):
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def setup(self):
        super().setup()
        self.wfile = CountingWriter(self.wfile)

    def handle_one_request(self):
        self.wfile.count = 0
        super().handle_one_request()
        if self.server.log_bytes and self.wfile.count:
            with LOG_LOCK:  # one whole line at a time from the server's many threads
                sys.stdout.write(f"sent {self.wfile.count} {getattr(self, 'path', '?')}\n")
                sys.stdout.flush()

    def log_message(self, fmt, *args):
        pass  # quiet: the page's console says what matters


class CountingWriter:
    """The connection's writer, counting the bytes that go out (status line, headers, body)."""

    def __init__(self, raw):
        self.raw = raw
        self.count = 0

    def write(self, data):
        self.count += len(data)
        return self.raw.write(data)

    def __getattr__(self, name):
        return getattr(self.raw, name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--log-bytes", action="store_true", help="print the bytes sent for every request")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.dir)
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        server.log_bytes = args.log_bytes
        print(f"Holdline is at http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
