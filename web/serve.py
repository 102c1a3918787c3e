#!/usr/bin/env python3
"""Serves build/web/ on 127.0.0.1 for playing and testing the browser build.

Usage: web/serve.py DIR [--port N] [--log-bytes]   (port 8000 by default; 0 picks a free one)
Prints the address once it listens; with --log-bytes also "sent BYTES PATH" for every answer,
which is how the browser test counts what a visit downloads. Nothing is cached, so a rebuild shows on the next reload.
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def setup(self):
        super().setup()
        self.wfile = CountingWriter(self.wfile)

    def handle_one_request(self):
        self.wfile.count = 0
        super().handle_one_request()
        if self.server.log_bytes and self.wfile.count:
            print(f"sent {self.wfile.count} {getattr(self, 'path', '?')}", flush=True)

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
