#!/usr/bin/env python3
"""Serves the browser version's folder as a web server would: only the regular files inside it
(no folder listings, no links that lead out of it), compressed with gzip for browsers that accept
it, each response with a strong validator (ETag and Last-Modified) so that a browser asks again
and gets "304 Not Modified" for what it has. A build's own files sit in a folder named after
its content and never change, so browsers keep them; the rest is asked again at every load.

usage: web_serve.py FOLDER [PORT] [--host HOST] [--idle-timeout SECONDS]
  PORT 0 takes a free one (8080 by default); the address is printed.
  HOST is the address to listen on: 127.0.0.1 (this machine only) by default, 0.0.0.0 for
  every network this machine is on.
  A connection that sends nothing for SECONDS (10 by default) is closed."""
import argparse
import email.utils
import functools
import gzip
import hashlib
import http
import http.server
import os
import posixpath
import re
import socket
import sys
import urllib.parse

COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".css", ".svg"}
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".css": "text/css; charset=utf-8",
    ".svg": "image/svg+xml",
    ".png": "image/png",
}
# A build's own folder: its name is the build's content hash (see cmake/WebSite.cmake).
BUILD_FOLDER = re.compile(r"^/build-[0-9a-f]{16}/")
# How many connections may wait to be accepted.
ACCEPT_QUEUE = 128


class BadRequest(Exception):
    """A request path that names no file: answered with 400."""


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "ZarvelloServe"
    protocol_version = "HTTP/1.1"
    # A request line too broken to name its version still gets a status line.
    default_request_version = "HTTP/1.0"

    def __init__(self, *args, root, idle_timeout, **kwargs):
        self.root = root
        # Read by socketserver as the connection's timeout.
        self.timeout = idle_timeout
        super().__init__(*args, **kwargs)

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def answer(self, send_body):
        try:
            path, url_path = self.site_file()
        except BadRequest as error:
            self.send_error(http.HTTPStatus.BAD_REQUEST, str(error))
            return
        if path is None:
            self.send_error(http.HTTPStatus.NOT_FOUND)
            return
        gzipped = (os.path.splitext(path)[1] in COMPRESSED and
                   _accepts_gzip(self.headers.get("Accept-Encoding", "")))
        try:
            version = _version(path, gzipped)
        except OSError:
            self.send_error(http.HTTPStatus.NOT_FOUND)
            return
        headers = {
            "ETag": version.etag,
            "Last-Modified": email.utils.formatdate(version.modified, usegmt=True),
            "Cache-Control": ("public, max-age=31536000, immutable" if BUILD_FOLDER.match(url_path)
                              else "no-cache"),
            "Vary": "Accept-Encoding",
        }
        if _not_modified(self.headers, version):
            self.send_response(http.HTTPStatus.NOT_MODIFIED)
            self.send_headers(headers)
            return
        self.send_response(http.HTTPStatus.OK)
        headers["Content-Type"] = TYPES.get(os.path.splitext(path)[1], "application/octet-stream")
        headers["Content-Length"] = str(len(version.body))
        if gzipped:
            headers["Content-Encoding"] = "gzip"
        self.send_headers(headers)
        if send_body:
            self.wfile.write(version.body)

    def send_headers(self, headers):
        for name, value in headers.items():
            self.send_header(name, value)
        self.end_headers()

    def site_file(self):
        """The regular file inside the site folder that the request names (a folder names its
        index.html), with the request's path; None when there is none."""
        url_path = urllib.parse.urlsplit(self.path).path
        if not url_path.startswith("/"):
            raise BadRequest("the path must start with /")
        try:
            decoded = urllib.parse.unquote(url_path, errors="strict")
        except UnicodeDecodeError:
            raise BadRequest("the path is not UTF-8") from None
        if "\0" in decoded or "\\" in decoded:
            raise BadRequest("the path holds a NUL or a backslash")
        parts = decoded.split("/")
        if ".." in parts:
            raise BadRequest("the path climbs out with ..")
        relative = posixpath.normpath(decoded).lstrip("/")
        if decoded.endswith("/"):
            relative = posixpath.join(relative, "index.html")
        path = os.path.realpath(os.path.join(self.root, relative))
        if os.path.commonpath([path, self.root]) != self.root or not os.path.isfile(path):
            return None, url_path
        return path, url_path

    def log_message(self, format, *args):
        pass


def _accepts_gzip(accept_encoding):
    for coding in accept_encoding.split(","):
        name, _, parameters = coding.strip().partition(";")
        if name.strip().lower() == "gzip":
            quality = parameters.strip().lower()
            return not re.fullmatch(r"q\s*=\s*0(\.0*)?", quality)
    return False


def _not_modified(request_headers, version):
    """Whether the browser's copy is this version: If-None-Match decides when it is sent,
    If-Modified-Since otherwise."""
    tags = request_headers.get("If-None-Match")
    if tags is not None:
        return tags.strip() == "*" or version.etag in [tag.strip() for tag in tags.split(",")]
    since = request_headers.get("If-Modified-Since")
    if since is None:
        return False
    try:
        return int(version.modified) <= email.utils.parsedate_to_datetime(since).timestamp()
    except (TypeError, ValueError, OverflowError):
        return False


class Version:
    """What the server sends for one state of a file: its body (gzip-compressed or as stored),
    the strong ETag of those very bytes, and its modification time in seconds."""

    def __init__(self, body, modified):
        self.body = body
        self.etag = '"' + hashlib.sha256(body).hexdigest()[:32] + '"'
        self.modified = modified


@functools.lru_cache(maxsize=128)
def _version_at(path, gzipped, modified_ns, size):
    with open(path, "rb") as source:
        body = source.read()
    if gzipped:
        # No name and no time in the gzip header, so the same file gives the same bytes.
        body = gzip.compress(body, 9, mtime=0)
    return Version(body, modified_ns // 1_000_000_000)


def _version(path, gzipped):
    """The file as served now, read and compressed once per state of the file."""
    status = os.stat(path)
    return _version_at(path, gzipped, status.st_mtime_ns, status.st_size)


def _reachable_address(host):
    """An address of this machine that others on the network reach, for the host listened on."""
    if host not in ("0.0.0.0", ""):
        return host
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            # Picks the interface of the default route; a datagram socket sends nothing.
            probe.connect(("192.0.2.1", 9))
            return probe.getsockname()[0]
        except OSError:
            return "127.0.0.1"


class Server(http.server.ThreadingHTTPServer):
    request_queue_size = ACCEPT_QUEUE
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("folder")
    parser.add_argument("port", nargs="?", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--idle-timeout", type=float, default=10)
    options = parser.parse_args()
    if not os.path.isdir(options.folder):
        sys.exit(f"web_serve.py: {options.folder} is no folder")
    root = os.path.realpath(options.folder)
    handler = functools.partial(Handler, root=root, idle_timeout=options.idle_timeout)
    with Server((options.host, options.port), handler) as server:
        port = server.server_address[1]
        if options.host == "127.0.0.1":
            print(f"Serving Zarvello at http://127.0.0.1:{port}/", flush=True)
        else:
            print(f"Serving Zarvello at http://{_reachable_address(options.host)}:{port}/ to "
                  f"every device that can reach this machine on {options.host}: they can load "
                  f"the game's files in {root}, and nothing else of this machine.", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
