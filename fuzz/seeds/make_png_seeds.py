#!/usr/bin/env python3
"""Writes small PNG seeds for fuzz_png: each colour type and depth the format has, a palette with
transparency, an Adam7-interlaced picture, text and gamma chunks, and cut-off files. Run from the
repository root; writes into fuzz/corpus/fuzz_png/."""
import os
import struct
import zlib

OUT = os.path.join("fuzz", "corpus", "fuzz_png")


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, depth, ctype, rows, interlace=0, extra=b"", palette=None, trns=None):
    head = struct.pack(">IIBBBBB", width, height, depth, ctype, 0, 0, interlace)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + extra
    if palette is not None:
        out += chunk(b"PLTE", palette)
    if trns is not None:
        out += chunk(b"tRNS", trns)
    out += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    return out


def packed_rows(width, height, bits_per_pixel, value, filt=0):
    # One filter byte, then the row's samples (values from value(x, y), masked to the depth).
    row_bytes = (width * bits_per_pixel + 7) // 8
    data = b""
    for y in range(height):
        bits = 0
        n = 0
        row = bytearray()
        for x in range(width):
            v = value(x, y)
            if bits_per_pixel >= 8:
                row += v.to_bytes(bits_per_pixel // 8, "big")
            else:
                bits = (bits << bits_per_pixel) | (v & ((1 << bits_per_pixel) - 1))
                n += bits_per_pixel
                if n == 8:
                    row.append(bits)
                    bits = n = 0
        if n:
            row.append(bits << (8 - n))
        assert len(row) == row_bytes
        data += bytes([(filt + y) % 5 if filt else 0]) + bytes(row)
    return data


def adam7_rows(width, height, bpp_bytes, value):
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    data = b""
    for x0, y0, dx, dy in passes:
        xs = range(x0, width, dx)
        ys = range(y0, height, dy)
        if not xs or not ys:
            continue
        for y in ys:
            data += b"\x00" + b"".join(value(x, y).to_bytes(bpp_bytes, "big") for x in xs)
    return data


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {}
    rgba = lambda x, y: ((x * 40) << 24) | ((y * 40) << 16) | (((x + y) * 20) << 8) | (255 if (x + y) % 3 else 0)
    seeds["rgba8_filters.png"] = png(6, 5, 8, 6, packed_rows(6, 5, 32, lambda x, y: rgba(x, y) & 0xFFFFFFFF, filt=1))
    seeds["rgb16.png"] = png(4, 3, 16, 2, packed_rows(4, 3, 48, lambda x, y: (x * 9000) << 32 | (y * 7000) << 16 | 1234))
    seeds["gray1.png"] = png(13, 3, 1, 0, packed_rows(13, 3, 1, lambda x, y: (x + y) & 1))
    seeds["gray4_gamma.png"] = png(7, 2, 4, 0, packed_rows(7, 2, 4, lambda x, y: x * 2 + y),
                                   extra=chunk(b"gAMA", struct.pack(">I", 45455)))
    seeds["gray_alpha8.png"] = png(3, 3, 8, 4, packed_rows(3, 3, 16, lambda x, y: (x * 80) << 8 | y * 100))
    palette = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 250, 250, 250])
    seeds["palette2_trns.png"] = png(9, 4, 2, 3, packed_rows(9, 4, 2, lambda x, y: (x + y) % 4),
                                     palette=palette, trns=bytes([0, 128]))
    seeds["palette8_text.png"] = png(5, 5, 8, 3, packed_rows(5, 5, 8, lambda x, y: (x * y) % 4), palette=palette,
                                     extra=chunk(b"tEXt", b"Comment\x00paletted seed"))
    seeds["interlaced_rgb8.png"] = png(11, 9, 8, 2, adam7_rows(11, 9, 3, lambda x, y: (x * 20) << 16 | (y * 25) << 8 | 77),
                                       interlace=1)
    seeds["interlaced_rgba8.png"] = png(3, 2, 8, 6, adam7_rows(3, 2, 4, lambda x, y: 0x10203040 + x + y), interlace=1)
    whole = seeds["rgba8_filters.png"]
    seeds["truncated_in_idat.png"] = whole[: len(whole) - 20]
    seeds["truncated_after_header.png"] = whole[:33]
    bad = bytearray(seeds["palette8_text.png"])
    bad[-5] ^= 0xFF  # the last chunk's CRC
    seeds["bad_crc.png"] = bytes(bad)
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
