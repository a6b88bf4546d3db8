"""The game server's part: a WebSocket at "/" that checks every tag and answers the heartbeat and the sample's login."""

import hashlib
import hmac
import struct
import time

from aiohttp import WSCloseCode, WSMsgType, web

import sproto

HEARTBEAT, LOGIN = 2001, 1001
RACE, TYPE, SESSION = range(3)
FOR_SCRIPTS, FOR_NATIVE = 0, 1
TIME_ZONE = 8


def tag_of(payload):
    """The same rule as the client's MD5Hash::MixingBytes."""
    n = len(payload)
    mixing = bytes(b & 0xFF for b in (n ^ 0x5A, (n >> 8) ^ 0xC3, n * 7 + 3, n * 31 + 17, (n >> 4) ^ 0x96, ~n))
    return hashlib.md5(mixing[:3] + payload + mixing[3:]).digest()


def checked_payload(message):
    if message.type != WSMsgType.BINARY or not hmac.compare_digest(message.data[:16], tag_of(message.data[16:])):
        raise ValueError("bad tag")
    return message.data[16:]


def framed(header, body):
    return sproto.pack(sproto.encode(header) + sproto.encode(body))


def answer(payload, now):
    """The reply to a request, or None for one that gets none."""
    header, rest = sproto.decode(sproto.unpack(payload))
    protocol, session = (sproto.integer(header.get(tag, 0)) for tag in (TYPE, SESSION))
    if protocol == HEARTBEAT and session:
        return framed({RACE: FOR_NATIVE, SESSION: session}, {0: now, 1: TIME_ZONE})
    if protocol == LOGIN:
        account = sproto.decode(rest)[0].get(0, b"")
        # The sample has no accounts: any name is welcome. The fields are code, name, level and gold.
        body = {0: 0, 1: account, 2: 12, 3: 2500} if account else {0: 1}
        return framed({RACE: FOR_SCRIPTS, TYPE: LOGIN, SESSION: session}, body)
    return None


async def play(request):
    socket = web.WebSocketResponse()
    await socket.prepare(request)
    async for message in socket:
        try:
            reply = answer(checked_payload(message), int(time.time()))
        except (ValueError, IndexError, struct.error) as error:
            await socket.close(code=WSCloseCode.POLICY_VIOLATION, message=str(error).encode()[:120])
            break
        if reply:
            await socket.send_bytes(reply)
    return socket


def add_routes(app):
    app.router.add_get("/", play)
