"""The resource server's two jobs: files by path, and "/upfile" for logs."""

from pathlib import PurePath

from aiohttp import web


def inside(root, relative):
    """The path of `relative` under `root`; a refusal, which says why, when it leads anywhere else."""
    try:
        path = (root / relative).resolve()
    except ValueError as error:
        raise web.HTTPBadRequest(text=str(error))
    if root not in path.parents:
        raise web.HTTPForbidden(text=f"{relative} leads outside {root}{through_link(root, relative)}")
    return path


def through_link(root, relative):
    """How a symbolic link on the way takes a path out of the served folder, which is refused all the same."""
    path = root
    for part in () if PurePath(relative).is_absolute() else PurePath(relative).parts:
        path = path / part
        if path.is_symlink():
            return f", since {path.relative_to(root)} is a symbolic link to {path.readlink()}"
    return ""


async def send_start_of(path, count, request):
    response = web.StreamResponse(headers={"Content-Length": str(path.stat().st_size)})
    await response.prepare(request)
    with path.open("rb") as file:
        await response.write(file.read(count))
    request.transport.close()
    return response


def add_routes(app, root, drop_after):
    async def download(request):
        path = inside(root, request.match_info["path"])
        if not path.is_file():
            raise web.HTTPNotFound(text=f"{path.relative_to(root)} is not a file under {root}")
        if drop_after is not None and path.stat().st_size > drop_after:
            return await send_start_of(path, drop_after, request)
        return web.FileResponse(path)

    async def upload(request):
        if request.content_type != "multipart/form-data":
            raise web.HTTPBadRequest(text="expected a multipart form")
        parts = {part.name: await part.read() async for part in await request.multipart()}
        if list(parts) != ["logPath", "files"]:
            raise web.HTTPBadRequest(text='expected the parts "logPath" and "files"')
        path = inside(root, parts["logPath"].decode(errors="replace"))
        # An upload must not be able to replace an update list or an archive.
        if path.suffix != ".xlog":
            raise web.HTTPForbidden(text=f"{path.name} is not a log file, whose name ends in .xlog")
        try:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(parts["files"])
        except OSError as error:
            raise web.HTTPInternalServerError(text=error.strerror)
        return web.Response(text="ok")

    app.router.add_post("/upfile", upload)
    app.router.add_get("/{path:.*}", download)
