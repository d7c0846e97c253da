#!/usr/bin/env python3
"""Writes KVCURSOR1.cur: the 32 x 32 wait cursor (an hourglass), 32-bit colour with alpha,
one image, hot spot in the middle: 4,286 bytes in the icon/cursor file layout."""
import struct
import sys

W = H = 32


def pixel(x, y):
    """BGRA of the hourglass at (x, y), y downwards."""
    frame = (64, 44, 36, 255)
    glass = (250, 238, 226, 255)
    sand = (40, 170, 230, 255)
    clear = (0, 0, 0, 0)
    if y in (3, 4, 27, 28) and 7 <= x <= 24:
        return frame
    if 5 <= y <= 26:
        half = abs(y - 15.5)                     # 10.5 at the ends, 0.5 at the waist
        width = 1.5 + half * 0.75               # half-width of the glass at this row
        left, right = 15.5 - width, 15.5 + width
        if left - 1 <= x < left or right < x <= right + 1:
            return frame
        if left <= x <= right:
            if (y < 15 and y >= 10) or (y > 19):
                return sand
            return glass
    return clear


def main(path):
    xor = bytearray()
    for row in range(H - 1, -1, -1):             # bottom-up rows
        for x in range(W):
            xor += bytes(pixel(x, row))
    mask = bytes(4 * H)                          # alpha carries the shape
    header = struct.pack('<IiiHHIIiiII', 40, W, 2 * H, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + bytes(xor) + mask
    icondir = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', W, H, 0, 0, 16, 16, len(image), 6 + 16)
    data = icondir + entry + image
    assert len(data) == 4286, len(data)
    with open(path, 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'KVCURSOR1.cur')
