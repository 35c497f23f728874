"""The local web server (tools/web_serve.py) run as a process over a small site folder: what it
serves, what it refuses, its validators, and that it stays up for the next request."""
import gzip
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVER = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "web_serve.py")
BUILD = "build-0123456789abcdef"
INDEX = b"<!doctype html><title>site</title>" + b" " * 400
WASM = bytes(range(256)) * 8
IDLE_TIMEOUT = 1


class WebServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        top = cls.folder.name
        site = os.path.join(top, "site")
        os.makedirs(os.path.join(site, BUILD))
        os.makedirs(os.path.join(site, "empty"))
        os.makedirs(os.path.join(site, "PrivacyPolicy"))
        for name, body in [("index.html", INDEX), (f"{BUILD}/zarvello.wasm", WASM),
                           ("PrivacyPolicy/policy.html", b"<p>policy</p>"),
                           ("icon.png", b"\x89PNG")]:
            with open(os.path.join(site, name), "wb") as file:
                file.write(body)
        with open(os.path.join(top, "secret.txt"), "wb") as file:
            file.write(b"not for the network")
        os.symlink(os.path.join(top, "secret.txt"), os.path.join(site, "out.txt"))
        os.symlink("/etc", os.path.join(site, "etc"))
        os.symlink("index.html", os.path.join(site, "start.html"))
        cls.server = subprocess.Popen(
            [sys.executable, SERVER, site, "0", "--idle-timeout", str(IDLE_TIMEOUT)],
            stdout=subprocess.PIPE, text=True)
        line = cls.server.stdout.readline()
        cls.port = int(line.rsplit(":", 1)[1].strip("/\n"))

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.server.stdout.close()
        cls.folder.cleanup()

    def get(self, path, headers=None, method="GET"):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
        try:
            connection.request(method, path, headers=headers or {})
            response = connection.getresponse()
            return response, response.read()
        finally:
            connection.close()

    def assert_still_serving(self):
        response, body = self.get("/index.html")
        self.assertEqual((response.status, body), (200, INDEX))

    def test_what_each_path_gets(self):
        cases = [
            # path, status, body (None: not checked)
            ("/", 200, INDEX),
            ("/index.html?from=home", 200, INDEX),
            (f"/{BUILD}/zarvello.wasm", 200, WASM),
            ("/PrivacyPolicy/policy.html", 200, b"<p>policy</p>"),
            # A link that stays inside the folder is its target.
            ("/start.html", 200, INDEX),
            # No listings: a folder without an index is no page.
            ("/empty/", 404, None),
            ("/empty", 404, None),
            (f"/{BUILD}/", 404, None),
            # Links that lead out of the folder are not followed.
            ("/out.txt", 404, None),
            ("/etc/passwd", 404, None),
            ("/missing.js", 404, None),
            # Paths that can name no file are bad requests.
            ("/%00", 400, None),
            ("/index.html%00.png", 400, None),
            ("/../secret.txt", 400, None),
            ("/%2e%2e/secret.txt", 400, None),
            ("/empty/..%2f..%2fsecret.txt", 400, None),
            ("/%ff", 400, None),
            ("/a%5c..%5csecret.txt", 400, None),
            ("index.html", 400, None),
        ]
        for path, status, body in cases:
            with self.subTest(path=path):
                response, got = self.get(path)
                self.assertEqual(response.status, status)
                if body is not None:
                    self.assertEqual(got, body)
                self.assertNotIn(b"not for the network", got)
                self.assertNotIn(b"root:", got)
                self.assert_still_serving()

    def test_a_broken_request_line_gets_400_and_the_server_goes_on(self):
        for raw in [b"GET\r\n\r\n", b"GET / HTTP/9.9\r\n\r\n", b"\x00\xff garbage\r\n\r\n",
                    b"GET /" + b"a" * 70000 + b" HTTP/1.1\r\n\r\n"]:
            with self.subTest(raw=raw[:20]):
                with socket.create_connection(("127.0.0.1", self.port), timeout=5) as raw_socket:
                    raw_socket.sendall(raw)
                    answer = raw_socket.recv(100)
                self.assertRegex(answer, rb"^HTTP/1\.[01] (400|414|505) ")
                self.assert_still_serving()

    def test_validators_and_revalidation(self):
        compressed = {"Accept-Encoding": "gzip, deflate"}
        plain = {"Accept-Encoding": "identity"}
        for path, headers, encoding, cache in [
            ("/index.html", compressed, "gzip", "no-cache"),
            ("/index.html", plain, None, "no-cache"),
            (f"/{BUILD}/zarvello.wasm", compressed, "gzip", "public, max-age=31536000, immutable"),
            ("/icon.png", compressed, None, "no-cache"),
            ("/index.html", {"Accept-Encoding": "gzip;q=0"}, None, "no-cache"),
        ]:
            with self.subTest(path=path, headers=headers):
                response, body = self.get(path, headers)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding"), encoding)
                self.assertEqual(response.getheader("Cache-Control"), cache)
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                etag = response.getheader("ETag")
                modified = response.getheader("Last-Modified")
                self.assertRegex(etag, r'^"[0-9a-f]{32}"$')
                self.assertIsNotNone(modified)
                # The same request gives the same validator: compressing is repeatable.
                self.assertEqual(self.get(path, headers)[0].getheader("ETag"), etag)
                for asked, status in [({"If-None-Match": etag}, 304),
                                      ({"If-None-Match": f'"other", {etag}'}, 304),
                                      ({"If-None-Match": '"other"'}, 200),
                                      ({"If-Modified-Since": modified}, 304),
                                      ({"If-Modified-Since": "Thu, 01 Jan 1970 00:00:00 GMT"}, 200),
                                      ({"If-Modified-Since": "not a date"}, 200),
                                      # The tag decides when both come.
                                      ({"If-None-Match": '"other"', "If-Modified-Since": modified},
                                       200)]:
                    again, again_body = self.get(path, {**headers, **asked})
                    self.assertEqual((asked, again.status), (asked, status))
                    self.assertEqual(again.getheader("ETag"), etag)
                    if status == 304:
                        self.assertEqual(again_body, b"")
        # The compressed and the plain bytes are two versions with tags of their own.
        gzipped, gzipped_body = self.get("/index.html", compressed)
        as_stored = self.get("/index.html", plain)[0]
        self.assertEqual(gzip.decompress(gzipped_body), INDEX)
        self.assertNotEqual(gzipped.getheader("ETag"), as_stored.getheader("ETag"))
        self.assertEqual(gzipped.getheader("Vary"), "Accept-Encoding")

    def test_head_sends_the_headers_alone(self):
        response, body = self.get("/index.html", method="HEAD")
        self.assertEqual((response.status, body), (200, b""))
        self.assertEqual(int(response.getheader("Content-Length")), len(INDEX))

    def test_a_changed_file_gets_a_new_tag(self):
        path = os.path.join(self.folder.name, "site", "changing.html")
        tags = []
        for body in [b"first", b"second"]:
            with open(path, "wb") as file:
                file.write(body)
            response, got = self.get("/changing.html")
            self.assertEqual(got, body)
            tags.append(response.getheader("ETag"))
        self.assertNotEqual(tags[0], tags[1])

    def test_idle_connections_are_closed_and_do_not_block_others(self):
        idle = [socket.create_connection(("127.0.0.1", self.port), timeout=5) for _ in range(150)]
        try:
            # With every idle connection open, a new request is answered.
            self.assert_still_serving()
            deadline = time.monotonic() + IDLE_TIMEOUT + 4
            for connection in idle:
                connection.settimeout(max(0.1, deadline - time.monotonic()))
                self.assertEqual(connection.recv(1), b"", "the server kept an idle connection")
        finally:
            for connection in idle:
                connection.close()


if __name__ == "__main__":
    unittest.main()
