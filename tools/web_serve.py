#!/usr/bin/env python3
"""Serves the web build (build-web/) on 127.0.0.1: FILE.gz written by tools/web.sh goes out with
Content-Encoding: gzip when the browser accepts gzip, with the right MIME types (application/wasm
for the module, which streaming compilation requires) and cross-origin isolation headers. Prints
the bytes sent for each page load.

usage: web_serve.py PORT FOLDER
"""
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    # Bytes sent since the last request for the page itself (a page load starts with it).
    load_bytes = 0

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        packed = path + ".gz"
        if not accepts or not os.path.isfile(packed):
            return super().send_head()
        try:
            f = open(packed, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        size = os.fstat(f.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def end_headers(self):
        # Every build replaces the files: the browser asks again instead of keeping an old module.
        self.send_header("Cache-Control", "no-cache")
        # Cross-origin isolation: the page loads nothing from elsewhere, and isolated it gets the
        # finer clock (performance.now to microseconds, not 0.1 ms) the browser test times with.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def copyfile(self, source, outputfile):
        start = source.tell()
        super().copyfile(source, outputfile)
        sent = source.tell() - start
        if self.path.split("?")[0] in ("/", "/index.html"):
            Handler.load_bytes = 0
        Handler.load_bytes += sent
        sys.stderr.write(f"sent {self.path} {sent} bytes; this page load {Handler.load_bytes} bytes"
                         f" ({Handler.load_bytes / 1048576:.2f} MiB)\n")

    def log_message(self, format, *args):
        pass


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    port, folder = int(sys.argv[1]), sys.argv[2]
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"serving http://localhost:{port}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
