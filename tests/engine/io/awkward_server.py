"""A server for the HTTP tests that redirects, stalls, floods and echoes. It starts as the development server does."""

import argparse
import ssl
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    def reply(self, status, headers, body=b""):
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        route, _, argument = self.path.partition("?")
        if route == "/redirect":
            self.reply(302, {"Location": argument, "Content-Length": 0})
        elif route == "/half":
            self.reply(200, {"Content-Length": 2}, b"x")
            time.sleep(300)
        elif route == "/unannounced":
            self.reply(200, {}, b"x" * 100_000)
        else:
            self.reply(int(route[1:]), {"Content-Length": 2}, b"hi")

    def do_POST(self):
        route, _, argument = self.path.partition("?")
        body = self.rfile.read(int(self.headers["Content-Length"]))
        if route == "/redirect":
            # Keeps the method and the body, which the client must send again.
            self.reply(307, {"Location": argument, "Content-Length": 0})
            return
        echo = f"{self.headers['Content-Type']}\n".encode() + body
        self.reply(200, {"Content-Length": len(echo)}, echo)

    def log_message(self, *_):
        pass


parser = argparse.ArgumentParser()
parser.add_argument("--certificate")
certificate = parser.parse_known_args()[0].certificate
server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
if certificate:
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(certificate)
    server.socket = tls.wrap_socket(server.socket, server_side=True)
print(f"{'https' if certificate else 'http'}://127.0.0.1:{server.server_port}", flush=True)
server.serve_forever()
