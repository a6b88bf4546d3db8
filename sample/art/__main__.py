"""Makes the sample's whole source tree: its hand-written folders, with the pictures, models and sounds added.

    /usr/bin/python3 sample/art OUT

OUT/update is the tree of the sample's update.
"""

import shutil
import sys
from pathlib import Path

import models
import pictures
import sounds

SAMPLE = Path(__file__).resolve().parents[1]


def generated_files():
    """Each file's path in the tree, with its bytes or its image."""
    shapes = {name: picture.finish() for name, picture in pictures.shapes().items()}
    atlases = {
        "UI/UIAtlas.bundle/Common": pictures.icons() | pictures.portraits(),
        "Models/Sprites.bundle/Frames": pictures.slime_frames(),
    }
    for folder, members in atlases.items():
        for name, picture in members.items():
            yield f"bundles/{folder}.atlas/{name}.png", picture.finish()
    for name, image in shapes.items():
        yield f"bundles/UI/UIAtlas.bundle/Common.atlas/{name}.png", image

    # The launch panel is up before any bundle can be opened.
    launch = {name: shapes[name] for name in ("panel", "bar", "button")}
    for name, image in (launch | {"backdrop": pictures.backdrop(), "crest": pictures.crest()}).items():
        yield f"builtin/Internal/Launch/Art/{name}.png", image

    yield "bundles/Effects.bundle/spark.png", pictures.spark()
    for bundle, figures in models.by_bundle().items():
        for name, figure in figures.items():
            yield f"bundles/{bundle}.bundle/{name}.glb", figure.to_glb()
    for name, data in sounds.effects().items():
        yield f"bundles/Sounds.bundle/{name}.wav", data
    yield "update/bundles/Music.bundle/theme.wav", sounds.music()


def main(out):
    for folder in ("builtin", "bundles", "data", "update"):
        shutil.rmtree(out / folder, ignore_errors=True)
        shutil.copytree(SAMPLE / folder, out / folder)
    for name, content in generated_files():
        path = out / name
        path.parent.mkdir(parents=True, exist_ok=True)
        if isinstance(content, bytes):
            path.write_bytes(content)
        else:
            content.save(path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: sample/art OUT")
    main(Path(sys.argv[1]))
