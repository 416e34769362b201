"""Contact sheet for looking at the generated pictures (written to /tmp, never committed).

Usage: python3 tools/contact_sheet.py OUT.png SCALE FILE.png [FILE.png ...]
Reads the PNGs this project writes (indexed or RGBA, filter 0) and lays them out on a checker.
"""
import struct
import sys
import zlib

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from pixlib import png_rgba  # noqa: E402


def read_png(path):
    data = open(path, "rb").read()
    pos, idat, plte, trns = 8, b"", None, b""
    while pos < len(data):
        ln, = struct.unpack(">I", data[pos:pos + 4])
        tag = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + ln]
        if tag == b"IHDR":
            w, h, _, ctype = struct.unpack(">IIBB", body[:10])
        elif tag == b"PLTE":
            plte = body
        elif tag == b"tRNS":
            trns = body
        elif tag == b"IDAT":
            idat += body
        pos += 12 + ln
    raw = zlib.decompress(idat)
    bpp = 1 if ctype == 3 else 4
    out = []
    for y in range(h):
        row = raw[y * (w * bpp + 1) + 1:(y + 1) * (w * bpp + 1)]
        for x in range(w):
            if ctype == 3:
                i = row[x]
                a = trns[i] if i < len(trns) else 255
                out.append((plte[i * 3], plte[i * 3 + 1], plte[i * 3 + 2], a))
            else:
                out.append(tuple(row[x * 4:x * 4 + 4]))
    return w, h, out


def main():
    outp, k, files = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    imgs = []
    cache = {}
    for f in files:
        if "@" in f:
            import json, fnmatch
            jp, pat = f.split("@", 1)
            doc = json.load(open(jp))
            png = jp.rsplit("/", 1)[0] + "/" + (doc.get("image") or doc["meta"]["image"])
            if png not in cache:
                cache[png] = read_png(png)
            sw, sh, spx = cache[png]
            rects = doc["sprites"].items() if "sprites" in doc else [
                (str(i), fr["frame"]) for i, fr in enumerate(doc["frames"])]
            for name, r in rects:
                if fnmatch.fnmatch(name, pat):
                    imgs.append((r["w"], r["h"], [spx[(r["y"] + j) * sw + r["x"] + i]
                                                  for j in range(r["h"]) for i in range(r["w"])]))
        else:
            imgs.append(read_png(f))
    W = max(max(w for w, _, _ in imgs) * k + 8, 400)
    W = min(W, 2400)
    lay, x, y, rowh = [], 4, 4, 0
    for w, h, px in imgs:
        if x + w * k > W and x > 4:
            x, y, rowh = 4, y + rowh + 6, 0
        lay.append((x, y))
        x += w * k + 6
        rowh = max(rowh, h * k)
    H = y + rowh + 4
    buf = bytearray(W * H * 4)
    for yy in range(H):
        for xx in range(W):
            v = 90 if ((xx // 16) + (yy // 16)) % 2 else 110
            buf[(yy * W + xx) * 4:(yy * W + xx) * 4 + 4] = bytes((v, v, v + 10, 255))
    for (w, h, px), (ox, oy) in zip(imgs, lay):
        for j in range(h * k):
            ty = oy + j
            if ty >= H:
                break
            for i in range(w * k):
                tx = ox + i
                if tx >= W:
                    break
                r, g, b, a = px[(j // k) * w + i // k]
                if a:
                    o = (ty * W + tx) * 4
                    br, bg, bb = buf[o], buf[o + 1], buf[o + 2]
                    buf[o:o + 3] = bytes((int(r * a / 255 + br * (255 - a) / 255),
                                          int(g * a / 255 + bg * (255 - a) / 255),
                                          int(b * a / 255 + bb * (255 - a) / 255)))
    open(outp, "wb").write(png_rgba(W, H, buf))


if __name__ == "__main__":
    main()
