#!/usr/bin/env python3
"""Builds wave_1.wav, the reminder's built-in chime.

Two soft bell strikes, a fifth apart, synthesised from decaying partials. The
image has a fixed layout that the program relies on: RIFF WAVE, PCM, mono,
22050 Hz, 8-bit, a data chunk of 15680 bytes, then a LIST chunk of 66 bytes:
15798 bytes in all. Run it to rebuild the file; the output is deterministic.
"""
import math
import struct
import sys
from pathlib import Path

RATE = 22050
SAMPLE_COUNT = 15680
LIST_CONTENT_SIZE = 66
TOTAL_SIZE = 15798

# (start seconds, fundamental Hz, loudness): a high strike, then a lower one.
STRIKES = [(0.0, 1318.5, 0.55), (0.16, 880.0, 0.6)]
# Bell-like partials (ratio to the fundamental, relative amplitude, decay per second).
PARTIALS = [(1.0, 1.0, 5.0), (2.0, 0.35, 9.0), (3.0, 0.12, 14.0), (4.2, 0.06, 20.0)]


def chime_sample(t):
    value = 0.0
    for start, freq, loudness in STRIKES:
        local = t - start
        if local < 0:
            continue
        attack = min(1.0, local / 0.004)  # 4 ms rise: no click
        for ratio, amp, decay in PARTIALS:
            value += (loudness * amp * attack * math.exp(-decay * local)
                      * math.sin(2 * math.pi * freq * ratio * local))
    return value


def samples():
    fade = int(0.03 * RATE)  # the last 30 ms taper to silence
    out = bytearray()
    for i in range(SAMPLE_COUNT):
        v = chime_sample(i / RATE)
        if i >= SAMPLE_COUNT - fade:
            v *= (SAMPLE_COUNT - i) / fade
        v = max(-1.0, min(1.0, v))
        out.append(128 + round(127 * v))  # 8-bit PCM is unsigned, silence at 128
    return bytes(out)


def info_entry(chunk_id, text):
    data = text.encode("ascii") + b"\0"
    pad = b"\0" if len(data) % 2 else b""
    return chunk_id + struct.pack("<I", len(data)) + data + pad


def build():
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 1, 1, 8)
    data = samples()
    info = b"INFO" + info_entry(b"INAM", "Pinwell reminder chime") \
        + info_entry(b"ISFT", "Pinwell: make_wave_1")
    assert len(info) == LIST_CONTENT_SIZE, len(info)
    body = (b"WAVE"
            + b"fmt " + struct.pack("<I", len(fmt)) + fmt
            + b"data" + struct.pack("<I", len(data)) + data
            + b"LIST" + struct.pack("<I", len(info)) + info)
    image = b"RIFF" + struct.pack("<I", len(body)) + body
    assert len(image) == TOTAL_SIZE, len(image)
    return image


if __name__ == "__main__":
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("wave_1.wav")
    target.write_bytes(build())
    print(f"wrote {target} ({TOTAL_SIZE} bytes)")
