"""The sample's two-dimensional art: interface shapes, icons, portraits, the backdrop and the sprite monster."""

import math

from PIL import Image, ImageColor, ImageDraw

from palette import *


class Picture:
    """Drawn in units of a hundredth of the width, from the top left, and oversampled for smooth edges."""

    OVERSAMPLING = 4

    def __init__(self, width, height=None, ground=WHITE):
        self.size = (width, height or width)
        self.unit = width * self.OVERSAMPLING / 100
        clear = ImageColor.getrgb(ground) + (0,)
        self.image = Image.new("RGBA", [side * self.OVERSAMPLING for side in self.size], clear)
        self.draw = ImageDraw.Draw(self.image)

    def _scaled(self, numbers):
        return [number * self.unit for number in numbers]

    def box(self, color, left, top, right, bottom, radius=0):
        x0, y0, x1, y1 = self._scaled((left, top, right, bottom))
        self.draw.rounded_rectangle((x0, y0, x1 - 1, y1 - 1), radius * self.unit, color)
        return self

    def disc(self, color, x, y, radius, height=None):
        height = height or radius
        self.draw.ellipse(self._scaled((x - radius, y - height, x + radius, y + height)), color)
        return self

    def shape(self, color, *points):
        self.draw.polygon(self._scaled(points), color)
        return self

    def line(self, color, width, *points):
        self.draw.line(self._scaled(points), color, round(width * self.unit))
        for x, y in zip(points[::2], points[1::2]):
            self.disc(color, x, y, width / 2)
        return self

    def arc(self, color, width, x, y, radius, begin, end):
        angles = [math.radians(begin + (end - begin) * step / 32) for step in range(33)]
        points = (v for a in angles for v in (x + radius * math.cos(a), y + radius * math.sin(a)))
        return self.line(color, width, *points)

    def star(self, color, x, y, outer, inner, points=5):
        corners = [(i * math.pi / points, inner if i % 2 else outer) for i in range(2 * points)]
        return self.shape(color, *(v for a, r in corners for v in (x + r * math.sin(a), y - r * math.cos(a))))

    def finish(self):
        return self.image.reduce(self.OVERSAMPLING)


CLEAR = (255, 255, 255, 0)


def shapes():
    """White, so that a template gives them their colour."""
    return {
        "panel": Picture(64).box(WHITE, 0, 0, 100, 100, 40),
        "card": Picture(40).box(WHITE, 0, 0, 100, 100, 38),
        "block": Picture(8).box(WHITE, 0, 0, 100, 100),
        "bar": Picture(16).box(WHITE, 0, 0, 100, 100, 42),
        "button": Picture(64).box("#B4B4B4", 0, 0, 100, 100, 32).box(WHITE, 0, 0, 100, 88, 32),
        "disc": Picture(128).disc(WHITE, 50, 50, 49),
        "check": Picture(64).line(WHITE, 16, 20, 52, 42, 74, 80, 28),
        "cross": Picture(64).line(WHITE, 15, 26, 26, 74, 74).line(WHITE, 15, 26, 74, 74, 26),
        "arrow": Picture(64).line(WHITE, 15, 38, 22, 66, 50, 38, 78),
    }


def icons():
    def icon():
        return Picture(128)

    def potion(color):
        flask = icon().disc(CREAM, 50, 62, 30).box(CREAM, 39, 18, 61, 44).disc(color, 50, 62, 24)
        return flask.box(WOOD, 36, 9, 64, 23, 4).disc(WHITE, 41, 54, 5)

    gear = icon()
    for a in (i * math.pi / 4 for i in range(4)):
        x, y = 32 * math.cos(a), 32 * math.sin(a)
        gear.line(STEEL, 17, 50 - x, 50 - y, 50 + x, 50 + y)
    shop = icon().box(CREAM, 18, 40, 82, 88, 4).box(WOOD, 54, 58, 74, 88).box(SKY, 26, 58, 46, 74, 2)
    for i in range(5):
        color = CORAL if i % 2 == 0 else WHITE
        shop.box(color, 10 + 16 * i, 16, 26 + 16 * i, 40).disc(color, 18 + 16 * i, 40, 8)
    return {
        "coin": icon().disc(AMBER, 50, 50, 42).disc(GOLD, 50, 50, 35).star(AMBER, 50, 52, 23, 10),
        "star": icon().star(GOLD, 50, 54, 48, 22),
        "gear": gear.disc(STEEL, 50, 50, 30).disc(CLEAR, 50, 50, 13),
        "shop": shop,
        "bag": icon().arc(AMBER, 8, 50, 32, 18, 180, 360).box(WOOD, 16, 30, 84, 90, 14)
        .box(AMBER, 16, 30, 84, 60, 14).box(GOLD, 42, 50, 58, 70, 4),
        "helmet": icon().disc(CORAL, 50, 16, 9, 12).box(STEEL, 20, 20, 80, 90, 28).box(NIGHT, 29, 48, 71, 59, 5)
        .box(NIGHT, 45, 52, 55, 78, 4),
        "sword": icon().shape(STEEL, 88, 12, 84, 32, 42, 72, 28, 58, 68, 16).line(WOOD, 10, 32, 68, 17, 83)
        .line(GOLD, 9, 23, 53, 47, 77),
        "axe": icon().line(WOOD, 10, 22, 86, 68, 20).shape(STEEL, 52, 30, 62, 16, 92, 24, 88, 46, 70, 62),
        "bow": icon().line(CREAM, 3, 22, 14, 86, 78).arc(WOOD, 9, 22, 78, 64, 270, 360)
        .line(STEEL, 5, 24, 76, 82, 18).shape(CORAL, 92, 8, 86, 30, 70, 14),
        "staff": icon().line(WOOD, 9, 20, 86, 64, 34).disc(GOLD, 68, 29, 21).disc(VIOLET, 68, 29, 15),
        "shield": icon().shape(STEEL, 50, 8, 86, 20, 82, 64, 50, 94, 18, 64, 14, 20)
        .shape(TEAL, 50, 17, 77, 26, 74, 60, 50, 83, 26, 60, 23, 26).star(CREAM, 50, 48, 17, 7),
        "gem": icon().shape(TEAL, 28, 18, 72, 18, 92, 42, 50, 90, 8, 42)
                     .shape(SKY, 38, 18, 62, 18, 68, 42, 50, 90, 32, 42),
        "ring": icon().arc(GOLD, 10, 50, 62, 25, 0, 360).shape(CORAL, 38, 12, 62, 12, 70, 25, 50, 44, 30, 25),
        "key": icon().arc(GOLD, 10, 32, 32, 16, 0, 360).line(GOLD, 10, 44, 44, 84, 84).line(GOLD, 9, 80, 80, 69, 91)
        .line(GOLD, 9, 66, 66, 57, 75),
        "scroll": icon().box(SAND, 24, 16, 76, 84).box(CREAM, 16, 10, 84, 24, 7).box(CREAM, 16, 76, 84, 90, 7)
        .line(WOOD, 4, 35, 38, 65, 38).line(WOOD, 4, 35, 50, 65, 50).line(WOOD, 4, 35, 62, 55, 62),
        "potion_red": potion(CORAL),
        "potion_green": potion(GRASS),
        "potion_violet": potion(VIOLET),
    }


def portraits():
    def face(cloth):
        return Picture(192).box(cloth, 22, 72, 78, 100, 13).box(SKIN, 28, 32, 72, 76, 14)

    def eyes(picture):
        return picture.disc(NIGHT, 41, 58, 2.6, 4).disc(NIGHT, 59, 58, 2.6, 4)

    knight = face(TEAL).disc(CORAL, 50, 16, 6, 10).box(STEEL, 24, 22, 76, 50, 13)
    ranger = face(LEAF).shape(LEAF, 50, 12, 78, 36, 76, 66, 68, 46, 32, 46, 24, 66, 22, 36)
    return {
        "knight": eyes(knight.box(STEEL, 24, 38, 32, 70, 3).box(STEEL, 68, 38, 76, 70, 3)),
        "ranger": eyes(ranger.line(CORAL, 4, 64, 30, 78, 14)),
        "mage": eyes(face(VIOLET).shape(VIOLET, 54, 2, 72, 42, 28, 42).box(GOLD, 30, 34, 70, 42)
                     .box(VIOLET, 16, 41, 84, 48, 3.4)),
    }


def slime_frames():
    def frame(width, height):
        top = 96 - 2 * height
        body = Picture(128).disc(PINE, 50, 96 - height, width, height)
        body.disc(GRASS, 50, 94 - height, width - 3, height - 3)
        body.disc(CREAM, 50 - width / 2, top + height * 0.55, 5, 3)
        return body.disc(NIGHT, 39, top + height, 3.5, height / 6).disc(NIGHT, 61, top + height, 3.5, height / 6)

    return {"slime_rest": frame(38, 30), "slime_low": frame(44, 24), "slime_tall": frame(31, 39),
            "slime_flat": frame(48, 10)}


def crest():
    badge = Picture(320).shape(GOLD, 50, 2, 90, 16, 85, 66, 50, 98, 15, 66, 10, 16)
    badge.shape(NAVY, 50, 8, 84, 20, 80, 63, 50, 90, 20, 63, 16, 20)
    return badge.line(CREAM, 9, 33, 34, 50, 70, 67, 34).star(GOLD, 50, 31, 9, 4).finish()


def backdrop():
    """A dusk that may be stretched to any screen."""
    picture = Picture(375, 667)
    top, bottom = ImageColor.getrgb(NIGHT), ImageColor.getrgb(SLATE)
    width, height = picture.image.size
    for y in range(height):
        share = min(1, y / height * 1.3)
        picture.draw.line((0, y, width, y), tuple(round(a + (b - a) * share) for a, b in zip(top, bottom)))
    for i in range(1, 40):
        picture.disc(STONE if i % 3 else CREAM, i * i * 37 % 101, i * 53 % 89, 0.25)
    for color, level, swell, phase in (("#3B4878", 128, 7, 0.5), (NAVY, 142, 6, 3.2), (NIGHT, 158, 4, 5.5)):
        ridge = [v for x in range(0, 101, 2) for v in (x, level + swell * math.sin(x / 15 + phase))]
        picture.shape(color, *ridge, 100, 180, 0, 180)
    return picture.finish()


def spark():
    """A soft dot, for particles."""
    image = Image.new("RGBA", (32, 32), WHITE)
    image.putalpha(Image.radial_gradient("L").resize((32, 32)).point(lambda v: max(0, min(255, 480 - 3 * v))))
    return image
