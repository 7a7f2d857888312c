"""Asks scripts/serve-web's handler, on a loopback port of its own, for the files of a small
build folder, and checks what comes back. Prints one line per fault and exits 1 when there is one.

Usage: serve_web_check.py SERVE_WEB_SCRIPT FOLDER
FOLDER holds index.wasm with .br and .gz copies, page.html with only a .gz copy, and plain.png.
"""
import functools
import http.client
import http.server
import runpy
import sys
import threading
import types


def load(path):
    # The server is a script without a .py name: run it as a module of its own.
    return types.SimpleNamespace(**runpy.run_path(path))


def main():
    script, folder = sys.argv[1:]
    serve_web = load(script)
    handler = functools.partial(serve_web.Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    faults = []

    def get(path, headers):
        connection = http.client.HTTPConnection("127.0.0.1", server.server_address[1])
        connection.request("GET", path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response.status, {k.lower(): v for k, v in response.getheaders()}, body

    # path, Accept-Encoding, status, Content-Encoding, body, Content-Type
    cases = [
        ("/index.wasm", "gzip, deflate, br", 200, "br", b"wasm.br", "application/wasm"),
        ("/index.wasm", "gzip", 200, "gzip", b"wasm.gz", "application/wasm"),
        ("/index.wasm", "br;q=0, gzip;q=0.5", 200, "gzip", b"wasm.gz", "application/wasm"),
        ("/index.wasm", "", 200, None, b"wasm", "application/wasm"),
        ("/index.wasm", "identity", 200, None, b"wasm", "application/wasm"),
        ("/page.html", "br, gzip", 200, "gzip", b"page.gz", "text/html; charset=utf-8"),
        ("/plain.png", "br, gzip", 200, None, b"png", "image/png"),
        ("/", "br", 200, None, b"index page", "text/html; charset=utf-8"),
        ("/index.wasm.br", "br", 404, None, None, None),
        ("/missing.js", "br", 404, None, None, None),
        ("/../outside.txt", "", 404, None, None, None),
        ("/%2e%2e/outside.txt", "", 404, None, None, None),
    ]
    for path, accept, status, encoding, body, kind in cases:
        got_status, headers, got_body = get(path, {"Accept-Encoding": accept} if accept else {})
        what = "%s with Accept-Encoding %r" % (path, accept)
        if got_status != status:
            faults.append("%s: status %d, expected %d" % (what, got_status, status))
            continue
        if status != 200:
            continue
        if headers.get("content-encoding") != encoding:
            faults.append("%s: Content-Encoding %r, expected %r" % (what, headers.get("content-encoding"), encoding))
        if got_body != body:
            faults.append("%s: body %r, expected %r" % (what, got_body, body))
        if headers.get("content-type") != kind:
            faults.append("%s: Content-Type %r, expected %r" % (what, headers.get("content-type"), kind))
        if headers.get("vary") != "Accept-Encoding":
            faults.append("%s: Vary %r" % (what, headers.get("vary")))

    # A copy the browser holds is confirmed with a "not modified"; each coding has its own tag.
    _, first, _ = get("/index.wasm", {"Accept-Encoding": "br"})
    status, _, body = get("/index.wasm", {"Accept-Encoding": "br", "If-None-Match": first.get("etag", "")})
    if status != 304 or body:
        faults.append("a matching ETag gave %d with %d bytes, expected 304 and none" % (status, len(body)))
    _, plain, _ = get("/index.wasm", {})
    if plain.get("etag") == first.get("etag"):
        faults.append("the brotli and the plain copy share the ETag %r" % plain.get("etag"))
    server.shutdown()
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
