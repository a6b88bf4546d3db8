"""An HTTP server that answers every request with a reply of 60 bytes, one byte a second."""

import argparse
import signal
import socket
import threading
import time

REPLY_BYTES = 60


def answer(connection):
    with connection:
        connection.settimeout(90)
        request = b""
        try:
            while b"\r\n\r\n" not in request:
                piece = connection.recv(4096)
                if not piece:
                    return
                request += piece
            connection.sendall(f"HTTP/1.1 200 OK\r\nContent-Length: {REPLY_BYTES}\r\n\r\n".encode())
            for _ in range(REPLY_BYTES):
                connection.sendall(b".")
                time.sleep(1)
        except OSError:
            pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root")
    parser.parse_args()
    listener = socket.create_server(("127.0.0.1", 0))
    print(f"http://127.0.0.1:{listener.getsockname()[1]}", flush=True)
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=answer, args=(connection,), daemon=True).start()


signal.signal(signal.SIGINT, signal.SIG_DFL)
main()
