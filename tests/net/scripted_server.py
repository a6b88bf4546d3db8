"""A game server that does as the test tells it. A payload that begins with "!" is a command; any other is answered as
the development server would. POST /log gives what it has seen so far, a line each, then the sizes of the messages got
on each connection."""

import asyncio
import json
import signal
import socket as sockets
import struct
import sys
from pathlib import Path

from aiohttp import WSMsgType, web

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "devserver"))
import game  # noqa: E402

seen = []
connections = []  # the sizes of the messages got on each
poured = [0]


async def obey(socket, transport, command, *words):
    if command == "send":
        for word in words:
            await socket.send_bytes(bytes.fromhex(word))
    elif command == "deaf":
        transport.pause_reading()
        await socket.send_bytes(bytes.fromhex(words[0]))
        await asyncio.Event().wait()
    elif command == "slow":
        # Reads a message every fiftieth of a second, and answers none.
        while (await socket.receive()).type == WSMsgType.BINARY:
            await asyncio.sleep(0.02)
    elif command == "text":
        await socket.send_str(words[0])
    elif command == "raw":
        transport.write(bytes.fromhex("".join(words)))
    elif command == "hang":
        # Writes the bytes, then neither reads nor closes.
        transport.pause_reading()
        transport.write(bytes.fromhex("".join(words)))
        await asyncio.Event().wait()
    elif command == "chatter":
        # Writes the bytes, then a message every tenth of a second, and never reads or closes.
        transport.pause_reading()
        transport.write(bytes.fromhex("".join(words)))
        while True:
            transport.write(bytes.fromhex("8202CAFE"))
            await asyncio.sleep(0.1)
    elif command == "zeros":
        # A message for the scripts, then that many bytes of zeros, each of which unpacks to eight.
        await socket.send_bytes(bytes.fromhex("150202CA") + bytes(int(words[0])))
    elif command == "pour":
        # Messages for the scripts of about 75 KB each, as fast as the client takes them.
        count = int(words[0])
        body = bytes.fromhex("150202CA") + (b"\xff\xff" + bytes(range(256)) * 8) * 37
        for sent in range(count):
            await socket.send_bytes(body[:6] + sent.to_bytes(4, "little") + body[10:])
            poured[0] = sent + 1
    elif command == "drop":
        # Writes the bytes, then resets the connection.
        transport.get_extra_info("socket").setsockopt(sockets.SOL_SOCKET, sockets.SO_LINGER, struct.pack("ii", 1, 0))
        transport.write(bytes.fromhex("".join(words)))
        transport.abort()
    elif command == "last":
        # Stops reading for that many seconds, so that the client's writes back up; then writes the bytes (its last
        # messages and a close) and resets the connection.
        transport.pause_reading()
        await asyncio.sleep(float(words[0]))
        transport.get_extra_info("socket").setsockopt(sockets.SOL_SOCKET, sockets.SO_LINGER, struct.pack("ii", 1, 0))
        transport.write(bytes.fromhex("".join(words[1:])))
        transport.abort()
    elif command == "hangup":
        # Writes the bytes, then ends the connection with no close frame.
        transport.write(bytes.fromhex("".join(words)))
        transport.close()
    elif command == "cut":
        transport.write(bytes.fromhex("820a0102"))
        transport.abort()
    elif command == "flood":
        await socket.send_bytes(bytes(int(words[0])))
    elif command == "close":
        await socket.close(code=int(words[0]), message=b"told to")


async def play(request):
    socket = web.WebSocketResponse(autoping=False)
    await socket.prepare(request)
    sizes = []
    connections.append(sizes)
    muted = False
    while True:
        message = await socket.receive()
        if message.type in (WSMsgType.PING, WSMsgType.PONG):
            seen.append(message.type.name.lower())
            continue
        if message.type != WSMsgType.BINARY:
            if message.type == WSMsgType.CLOSE:
                seen.append(f"close {message.data} {message.extra}")
            return socket
        payload = game.checked_payload(message)
        seen.append(f"got {len(message.data)}")
        sizes.append(len(message.data))
        if payload.startswith(b"!"):
            muted |= payload == b"!mute"
            await obey(socket, request.transport, *payload[1:].decode().split())
        elif not muted and (reply := game.answer(payload, 1_700_000_000)):
            await socket.send_bytes(reply)


async def log(_):
    got = [f"connection {number} got {' '.join(map(str, sizes))}" for number, sizes in enumerate(connections, 1)]
    return web.Response(text="\n".join(seen + got + [f"poured {poured[0]}"]))


async def echo(request):
    return web.Response(text=json.dumps([request.content_type, await request.text()], ensure_ascii=False))


async def serve():
    app = web.Application()
    app.add_routes([web.get("/", play), web.post("/log", log), web.post("/echo", echo)])
    runner = web.AppRunner(app)
    await runner.setup()
    await web.TCPSite(runner, "127.0.0.1", 0).start()
    print(f"http://127.0.0.1:{runner.addresses[0][1]}", flush=True)
    await asyncio.Event().wait()


signal.signal(signal.SIGINT, signal.SIG_DFL)
asyncio.run(serve())
