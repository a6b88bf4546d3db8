"""The development server: serves updates, takes uploaded logs and plays the game server, on loopback only.

    /usr/bin/python3 tools/devserver --root DIR [--port N]

Its first line of output is its address, written once it accepts connections. Each request is then logged on
standard error with its status, and with the reason when it is refused.
"""

import argparse
import asyncio
import signal
import ssl
import sys
from pathlib import Path

from aiohttp import web

import game
import resources

HOST = "127.0.0.1"


def parse_options():
    parser = argparse.ArgumentParser(prog="devserver", description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, required=True, help="the folder that is served and that logs go into")
    parser.add_argument("--port", type=int, default=0, help="a free one when not given")
    parser.add_argument("--certificate", type=Path, help="speak https, with this PEM file's certificate and key")
    parser.add_argument("--drop-after", type=int, metavar="BYTES", help="cut off each download that is longer")
    return parser.parse_args()


@web.middleware
async def log_request(request, handler):
    try:
        response = await handler(request)
    except web.HTTPException as refusal:
        reason = f": {refusal.text}" if refusal.status >= 400 else ""
        print(f"{request.method} {request.path_qs} {refusal.status}{reason}", file=sys.stderr, flush=True)
        raise
    print(f"{request.method} {request.path_qs} {response.status}", file=sys.stderr, flush=True)
    return response


def make_app(options):
    app = web.Application(middlewares=[log_request])
    game.add_routes(app)
    # Last, because its download route matches every path.
    resources.add_routes(app, options.root.resolve(), options.drop_after)
    return app


def make_tls(certificate):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate)
    return context


async def serve(options):
    stop = asyncio.Event()
    for number in (signal.SIGINT, signal.SIGTERM):
        asyncio.get_running_loop().add_signal_handler(number, stop.set)

    tls = make_tls(options.certificate) if options.certificate else None
    runner = web.AppRunner(make_app(options))
    await runner.setup()
    try:
        await web.TCPSite(runner, HOST, options.port, ssl_context=tls, shutdown_timeout=1).start()
        print(f"{'https' if tls else 'http'}://{HOST}:{runner.addresses[0][1]}", flush=True)
        await stop.wait()
    finally:
        await runner.cleanup()


if __name__ == "__main__":
    try:
        asyncio.run(serve(parse_options()))
    except OSError as error:
        sys.exit(f"devserver: {error}")
