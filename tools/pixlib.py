"""Small pixel-art toolkit: indexed canvases, shapes, auto shading, PNG writing and sheet packing.

Only the standard library. Everything is deterministic: the same calls give the same bytes.
"""
import json
import math
import os
import struct
import zlib

import palette as P

# ---------------------------------------------------------------------------------------------
# Canvas of palette indices (0 = transparent)


class Canvas:
    def __init__(self, w, h, fill=0):
        self.w, self.h = w, h
        self.px = [fill] * (w * h)

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = list(self.px)
        return c

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y * self.w + x]
        return 0

    def set(self, x, y, v):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = v

    def rect(self, x, y, w, h, v):
        for yy in range(max(0, int(y)), min(self.h, int(y + h))):
            row = yy * self.w
            for xx in range(max(0, int(x)), min(self.w, int(x + w))):
                self.px[row + xx] = v

    def hline(self, x0, x1, y, v):
        self.rect(min(x0, x1), y, abs(x1 - x0) + 1, 1, v)

    def vline(self, x, y0, y1, v):
        self.rect(x, min(y0, y1), 1, abs(y1 - y0) + 1, v)

    def line(self, x0, y0, x1, y1, v, thick=1):
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        r0 = -(thick // 2)
        while True:
            if thick == 1:
                self.set(x0, y0, v)
            else:
                self.rect(x0 + r0, y0 + r0, thick, thick, v)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def poly(self, pts, v):
        """Fill a polygon (even-odd) sampling pixel centres."""
        if not pts:
            return
        ys = [p[1] for p in pts]
        y0, y1 = max(0, int(math.floor(min(ys)))), min(self.h - 1, int(math.ceil(max(ys))))
        n = len(pts)
        for y in range(y0, y1 + 1):
            cy = y + 0.5
            xs = []
            for i in range(n):
                ax, ay = pts[i]
                bx, by = pts[(i + 1) % n]
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                xa = int(math.ceil(xs[i] - 0.5))
                xb = int(math.floor(xs[i + 1] - 0.5))
                for x in range(max(0, xa), min(self.w - 1, xb) + 1):
                    self.px[y * self.w + x] = v

    def ellipse(self, cx, cy, rx, ry, v):
        """Filled ellipse centred on (cx, cy) in pixel-centre coordinates."""
        if rx <= 0 or ry <= 0:
            return
        for y in range(max(0, int(cy - ry - 1)), min(self.h, int(cy + ry + 2))):
            dy = (y + 0.5 - cy) / ry
            if abs(dy) > 1:
                continue
            half = rx * math.sqrt(1 - dy * dy)
            xa = int(math.ceil(cx - half - 0.5))
            xb = int(math.floor(cx + half - 0.5))
            for x in range(max(0, xa), min(self.w - 1, xb) + 1):
                self.px[y * self.w + x] = v

    def circle(self, cx, cy, r, v):
        self.ellipse(cx, cy, r, r, v)

    def ring(self, cx, cy, r0, r1, v, a0=0.0, a1=360.0):
        """Annulus between radii r0 and r1, optionally only between angles a0..a1 (degrees, CCW, y up)."""
        for y in range(max(0, int(cy - r1 - 1)), min(self.h, int(cy + r1 + 2))):
            for x in range(max(0, int(cx - r1 - 1)), min(self.w, int(cx + r1 + 2))):
                dx, dy = x + 0.5 - cx, cy - (y + 0.5)
                d = math.hypot(dx, dy)
                if r0 <= d <= r1:
                    if a0 == 0.0 and a1 == 360.0:
                        self.px[y * self.w + x] = v
                    else:
                        a = math.degrees(math.atan2(dy, dx)) % 360
                        if _angle_in(a, a0, a1):
                            self.px[y * self.w + x] = v

    def blit(self, src, dx, dy, remap=None):
        for y in range(src.h):
            ty = y + dy
            if ty < 0 or ty >= self.h:
                continue
            for x in range(src.w):
                v = src.px[y * src.w + x]
                if v:
                    tx = x + dx
                    if 0 <= tx < self.w:
                        self.px[ty * self.w + tx] = remap.get(v, v) if remap else v

    def crop(self, x, y, w, h):
        c = Canvas(w, h)
        for yy in range(h):
            for xx in range(w):
                c.px[yy * w + xx] = self.get(x + xx, y + yy)
        return c

    def bbox(self):
        xs = [i % self.w for i, v in enumerate(self.px) if v]
        ys = [i // self.w for i, v in enumerate(self.px) if v]
        if not xs:
            return None
        return min(xs), min(ys), max(xs) + 1, max(ys) + 1

    def flip_h(self):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            c.px[y * self.w:(y + 1) * self.w] = self.px[y * self.w:(y + 1) * self.w][::-1]
        return c

    def reduced(self, k):
        """The picture at 1/k of its size; None unless it is made of whole k x k blocks."""
        if self.w % k or self.h % k:
            return None
        c = Canvas(self.w // k, self.h // k)
        for y in range(self.h):
            row = self.px[y * self.w:(y + 1) * self.w]
            for x in range(0, self.w, k):
                v = row[x]
                if row[x:x + k] != [v] * k or v != self.px[(y - y % k) * self.w + x]:
                    return None
            if y % k == 0:
                c.px[(y // k) * c.w:(y // k + 1) * c.w] = row[::k]
        return c

    def scaled(self, k):
        c = Canvas(self.w * k, self.h * k)
        for y in range(self.h):
            row = []
            for x in range(self.w):
                row.extend([self.px[y * self.w + x]] * k)
            for j in range(k):
                c.px[(y * k + j) * c.w:(y * k + j + 1) * c.w] = row
        return c

    def remapped(self, m):
        c = Canvas(self.w, self.h)
        c.px = [m.get(v, v) for v in self.px]
        return c

    def replace(self, a, b):
        self.px = [b if v == a else v for v in self.px]

    def rotated(self, deg, cx, cy, w=None, h=None):
        """Nearest-neighbour rotation about (cx, cy) (pixel coords), counter-clockwise on screen."""
        w, h = w or self.w, h or self.h
        out = Canvas(w, h)
        a = math.radians(deg)
        ca, sa = math.cos(a), math.sin(a)
        ox, oy = (w - self.w) / 2, (h - self.h) / 2
        for y in range(h):
            for x in range(w):
                dx, dy = x + 0.5 - (cx + ox), y + 0.5 - (cy + oy)
                sx = ca * dx - sa * dy + cx
                sy = sa * dx + ca * dy + cy
                v = self.get(int(math.floor(sx)), int(math.floor(sy)))
                if v:
                    out.px[y * w + x] = v
        return out


def _angle_in(a, a0, a1):
    a0 %= 360
    a1 %= 360
    if a0 <= a1:
        return a0 <= a <= a1
    return a >= a0 or a <= a1


class Mask(Canvas):
    """A canvas used as a set of pixels (1 = in)."""

    def __init__(self, w, h):
        super().__init__(w, h, 0)

    def add(self, fn, *args):
        getattr(self, fn)(*args, 1)
        return self


def shade(dst, mask, rmp, outline=True, style="edge", light=True, dx=0, dy=0):
    """Paint a mask onto dst with a material ramp [outline, shadow, fill, light].

    style "edge": light on top/left inner edges, shadow on bottom/right ones.
    style "cyl":  horizontal cylinder (top third light, bottom third shadow).
    style "flat": fill only.
    """
    w, h = mask.w, mask.h
    m = mask.px

    def inm(x, y):
        return 0 <= x < w and 0 <= y < h and m[y * w + x]

    edge = [False] * (w * h)
    if outline:
        for y in range(h):
            for x in range(w):
                if m[y * w + x] and not (inm(x - 1, y) and inm(x + 1, y) and inm(x, y - 1) and inm(x, y + 1)):
                    edge[y * w + x] = True

    def inner(x, y):
        return inm(x, y) and not edge[y * w + x]

    col_span = {}
    if style == "cyl":
        for x in range(w):
            ys = [y for y in range(h) if inner(x, y)]
            if ys:
                col_span[x] = (ys[0], ys[-1])
    for y in range(h):
        for x in range(w):
            i = y * w + x
            if not m[i]:
                continue
            if edge[i]:
                v = rmp[0]
            elif style == "flat":
                v = rmp[2]
            elif style == "cyl":
                t0, t1 = col_span.get(x, (y, y))
                span = max(1, t1 - t0 + 1)
                f = (y - t0) / span
                v = rmp[3] if (f < 0.28 and light) else (rmp[1] if f >= 0.72 else rmp[2])
            else:
                up_out = not inner(x, y - 1)
                left_out = not inner(x - 1, y)
                down_out = not inner(x, y + 1)
                right_out = not inner(x + 1, y)
                if light and (up_out or (left_out and not down_out)):
                    v = rmp[3]
                elif down_out or right_out:
                    v = rmp[1]
                else:
                    v = rmp[2]
            dst.set(x + dx, y + dy, v)


def outline_all(c, col=None, darker=True):
    """Add a one-pixel outline around every opaque region (outside the shape).

    With darker=True each outline pixel takes the outline step of the neighbouring fill's ramp."""
    dark = _darker_map()
    out = c.copy()
    for y in range(c.h):
        for x in range(c.w):
            if c.px[y * c.w + x]:
                continue
            for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                v = c.get(x + ox, y + oy)
                if v:
                    out.px[y * c.w + x] = col if col is not None else dark.get(v, P.c("black"))
                    break
    return out


_DARK = None


def _darker_map():
    """Palette index -> the index of the next darker step in some material ramp."""
    global _DARK
    if _DARK is None:
        d = {}
        for r in P.RAMPS_MAT.values():
            for i in range(1, 4):
                d.setdefault(r[i], r[i - 1])
        d[P.c("black")] = P.c("black")
        _DARK = d
    return _DARK


def darker(v):
    return _darker_map().get(v, P.c("black"))


def dither(c, x0, y0, w, h, a, b, t):
    """Fill a rectangle with colour a, letting colour b through a 4x4 ordered dither at density t."""
    bayer = [0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5]
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            c.set(x, y, b if (bayer[(y % 4) * 4 + x % 4] + 0.5) / 16 < t else a)


# ---------------------------------------------------------------------------------------------
# A tiny 3x5 pixel font (digits, a few capitals) for dials and signs

FONT = {
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "3": ["111", "001", "011", "001", "111"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"], "9": ["111", "101", "111", "001", "111"],
    "E": ["111", "100", "110", "100", "111"], "F": ["111", "100", "110", "100", "100"],
    "K": ["101", "101", "110", "101", "101"], "M": ["101", "111", "111", "101", "101"],
    "H": ["101", "101", "111", "101", "101"], "L": ["100", "100", "100", "100", "111"],
    "W": ["101", "101", "111", "111", "101"], "A": ["010", "101", "111", "101", "101"],
    "X": ["101", "101", "010", "101", "101"], "I": ["111", "010", "010", "010", "111"],
    "V": ["101", "101", "101", "101", "010"], "S": ["111", "100", "111", "001", "111"],
    "T": ["111", "010", "010", "010", "010"], "P": ["110", "101", "110", "100", "100"],
    "D": ["110", "101", "101", "101", "110"], "R": ["110", "101", "110", "101", "101"],
    "O": ["111", "101", "101", "101", "111"], "U": ["101", "101", "101", "101", "111"],
    "N": ["101", "111", "111", "111", "101"], "G": ["111", "100", "101", "101", "111"],
    "C": ["111", "100", "100", "100", "111"], "/": ["001", "001", "010", "100", "100"],
    " ": ["000", "000", "000", "000", "000"],
}


def text(c, s, x, y, v, scale=1):
    for ch in s:
        g = FONT[ch]
        for j, row in enumerate(g):
            for i, bit in enumerate(row):
                if bit == "1":
                    c.rect(x + i * scale, y + j * scale, scale, scale, v)
        x += 4 * scale


def text_width(s, scale=1):
    return len(s) * 4 * scale - scale


# ---------------------------------------------------------------------------------------------
# PNG writing


def _chunk(tag, data):
    return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)


def png_indexed(c):
    raw = bytearray()
    for y in range(c.h):
        raw.append(0)
        raw.extend(bytes(c.px[y * c.w:(y + 1) * c.w]))
    plte = b"".join(bytes(rgb) for rgb in P.RGB)
    return (b"\x89PNG\r\n\x1a\n"
            + _chunk(b"IHDR", struct.pack(">IIBBBBB", c.w, c.h, 8, 3, 0, 0, 0))
            + _chunk(b"PLTE", plte)
            + _chunk(b"tRNS", b"\x00")
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))


def png_rgba(w, h, rgba):
    """rgba: bytes/bytearray of w*h*4."""
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        raw.extend(rgba[y * w * 4:(y + 1) * w * 4])
    return (b"\x89PNG\r\n\x1a\n"
            + _chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))


class RGBA:
    """Float RGBA image for soft textures (particles, beams). Colours come from the palette."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [(0.0, 0.0, 0.0, 0.0)] * (w * h)

    def put(self, x, y, rgb_index, a):
        if 0 <= x < self.w and 0 <= y < self.h and a > 0:
            r, g, b = P.RGB[rgb_index]
            self.over(x, y, (r / 255, g / 255, b / 255), min(1.0, a))

    def over(self, x, y, rgb, a):
        i = y * self.w + x
        r0, g0, b0, a0 = self.px[i]
        ao = a + a0 * (1 - a)
        if ao <= 0:
            return
        mix = [(rgb[k] * a + (r0, g0, b0)[k] * a0 * (1 - a)) / ao for k in range(3)]
        self.px[i] = (mix[0], mix[1], mix[2], ao)

    def to_bytes(self):
        out = bytearray()
        for r, g, b, a in self.px:
            if a <= 0.002:
                out.extend(b"\x00\x00\x00\x00")
            else:
                out.extend(bytes((int(round(r * 255)), int(round(g * 255)), int(round(b * 255)),
                                  int(round(min(1.0, a) * 255)))))
        return out

    def scaled(self, k):
        o = RGBA(self.w * k, self.h * k)
        for y in range(o.h):
            for x in range(o.w):
                o.px[y * o.w + x] = self.px[(y // k) * self.w + x // k]
        return o

    @staticmethod
    def from_canvas(c):
        o = RGBA(c.w, c.h)
        for i, v in enumerate(c.px):
            if v:
                r, g, b = P.RGB[v]
                o.px[i] = (r / 255, g / 255, b / 255, 1.0)
        return o


# ---------------------------------------------------------------------------------------------
# Sprite sheets


def rnd(v):
    return round(v, 4)


class Sheet:
    """Named sprites packed into one PNG with a JSON description.

    JSON: {"image", "size": {"w","h"}, "ppu", "sprites": {name: {"x","y","w","h","pivot":[px,py],
    "ppu", optional "border":[l,b,r,t], optional "points": {...}}}, plus any extra top-level sections}.
    x, y count from the sheet's top-left; pivot is normalised from the sprite's bottom-left.

    A sheet with scale k > 1 holds pixel art drawn k times its size: the PNG keeps each picture at
    its own size (a k-th of the memory and decoding), the JSON says "scale": k and counts
    positions, sizes and borders in the drawn pixels, as without it.
    """

    def __init__(self, name, ppu=16, rgba=False, width=None, scale=1):
        assert scale == 1 or not rgba, "scaled sheets are indexed"
        self.name, self.ppu, self.rgba, self.width, self.scale = name, ppu, rgba, width, scale
        self.items = []  # (name, image, meta)
        self.extra = {}

    def add(self, name, img, pivot=(0.5, 0.5), ppu=None, border=None, points=None, trim=False):
        assert all(n != name for n, _, _ in self.items), name
        if trim and not self.rgba:
            bb = img.bbox()
            if bb:
                x0, y0, x1, y1 = bb
                px = pivot[0] * img.w
                py = (1 - pivot[1]) * img.h
                img = img.crop(x0, y0, x1 - x0, y1 - y0)
                pivot = ((px - x0) / img.w, 1 - (py - y0) / img.h)
        meta = {"pivot": [rnd(pivot[0]), rnd(pivot[1])], "ppu": ppu or self.ppu}
        if border:
            meta["border"] = list(border)
        if points:
            meta["points"] = {k: [rnd(v[0]), rnd(v[1])] for k, v in points.items()}
        self.items.append((name, img, meta))
        return img

    def stored(self):
        """The items as the PNG holds them: at a scale-th of their size."""
        if self.scale == 1:
            return self.items
        out = []
        for name, img, meta in self.items:
            small = img.reduced(self.scale)
            if small is None:
                raise ValueError("%s: sprite %r is not drawn in whole %dx%d blocks" % (self.name, name, self.scale,
                                                                                       self.scale))
            for b in meta.get("border", []):
                if b % self.scale:
                    raise ValueError("%s: sprite %r: border %s is no multiple of %d" % (self.name, name, b, self.scale))
            out.append((name, small, meta))
        return out

    def pack(self, items=None):
        items = self.items if items is None else items
        pad = 2
        total = sum((i.w + pad) * (i.h + pad) for _, i, _ in items)
        widest = max(i.w for _, i, _ in items) + pad
        W = self.width or 64
        while W < widest or W * W < total * 1.15:
            W *= 2
        order = sorted(range(len(items)), key=lambda k: (-items[k][1].h, items[k][0]))
        x = y = shelf = 0
        pos = {}
        for k in order:
            img = items[k][1]
            if x + img.w + pad > W:
                x, y, shelf = 0, y + shelf, 0
            pos[k] = (x + 1, y + 1)
            x += img.w + pad
            shelf = max(shelf, img.h + pad)
        H = y + shelf
        H = ((H + 3) // 4) * 4
        return W, H, pos

    def images(self):
        return {name: img for name, img, _ in self.items}

    def save(self, outdir):
        items = self.stored()
        W, H, pos = self.pack(items)
        sprites = {}
        if self.rgba:
            sheet = RGBA(W, H)
            for k, (name, img, meta) in enumerate(items):
                x0, y0 = pos[k]
                src = img if isinstance(img, RGBA) else RGBA.from_canvas(img)
                for y in range(src.h):
                    for x in range(src.w):
                        sheet.px[(y0 + y) * W + x0 + x] = src.px[y * src.w + x]
            data = png_rgba(W, H, sheet.to_bytes())
        else:
            sheet = Canvas(W, H)
            for k, (name, img, meta) in enumerate(items):
                sheet.blit(img, *pos[k])
            data = png_indexed(sheet)
        k_ = self.scale
        for k, (name, img, meta) in enumerate(items):
            x0, y0 = pos[k]
            e = {"x": x0 * k_, "y": y0 * k_, "w": img.w * k_, "h": img.h * k_}
            e.update(meta)
            sprites[name] = e
        doc = {"image": self.name + ".png", "size": {"w": W * k_, "h": H * k_}, "ppu": self.ppu}
        if k_ != 1:
            doc["scale"] = k_
        doc["sprites"] = dict(sorted(sprites.items()))
        doc.update(self.extra)
        write_bytes(os.path.join(outdir, self.name + ".png"), data)
        write_json(os.path.join(outdir, self.name + ".json"), doc)
        return doc


class FigureSheet:
    """An animated figure: equal frames in a grid and the frame-tag JSON the figure player reads."""

    def __init__(self, name, fw, fh, ppu=16, fps=10):
        self.name, self.fw, self.fh, self.ppu, self.fps = name, fw, fh, ppu, fps
        self.frames = []  # (canvas, duration ms)
        self.tags = []
        self.extra = {}

    def tag(self, name, frames, duration=None):
        start = len(self.frames)
        d = duration or int(round(1000 / self.fps))
        for f in frames:
            assert f.w == self.fw and f.h == self.fh
            self.frames.append((f, d))
        self.tags.append({"name": name, "from": start, "to": len(self.frames) - 1, "direction": "forward"})

    def save(self, outdir):
        n = len(self.frames)
        cols = min(n, 8)
        rows = (n + cols - 1) // cols
        W, H = cols * self.fw, rows * self.fh
        sheet = Canvas(W, H)
        frames = []
        for i, (f, d) in enumerate(self.frames):
            x, y = (i % cols) * self.fw, (i // cols) * self.fh
            sheet.blit(f, x, y)
            frames.append({"filename": "%s %d" % (self.name, i),
                           "frame": {"x": x, "y": y, "w": self.fw, "h": self.fh},
                           "duration": d})
        doc = {"frames": frames,
               "meta": {"image": self.name + ".png", "size": {"w": W, "h": H},
                        "frameTags": self.tags, "pixelsPerUnit": self.ppu, "fps": self.fps}}
        doc["meta"].update(self.extra)
        write_bytes(os.path.join(outdir, self.name + ".png"), png_indexed(sheet))
        write_json(os.path.join(outdir, self.name + ".json"), doc)
        return doc


# ---------------------------------------------------------------------------------------------
# Output


def write_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_json(path, doc):
    write_bytes(path, (json.dumps(doc, indent=1, sort_keys=False) + "\n").encode("utf-8"))


def mask_from(c):
    m = Mask(c.w, c.h)
    m.px = [1 if v else 0 for v in c.px]
    return m


def box(c, x, y, w, h, mat, style="edge"):
    """A shaded rectangle of material `mat` drawn into c; returns its mask."""
    m = Mask(c.w, c.h)
    m.rect(x, y, w, h, 1)
    shade(c, m, P.ramp(mat), style=style)
    return m


def polyp(c, pts, mat, style="edge"):
    """A shaded polygon of material `mat` drawn into c; returns its mask."""
    m = Mask(c.w, c.h)
    m.poly(pts, 1)
    shade(c, m, P.ramp(mat), style=style)
    return m
