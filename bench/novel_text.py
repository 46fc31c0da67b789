"""Chinese text in GBK that packs like a real novel's, with a chapter heading every 200 KB or so."""
import random


def gbk_novel(size, seed=7):
    rng = random.Random(seed)
    characters = [bytes([high, low]).decode("gbk") for high in range(0xB0, 0xD7) for low in range(0xA1, 0xFF)]
    pieces, written, chapter = [], 0, 0
    while written < size:
        if written // (200 * 1024) >= chapter:
            chapter += 1
            pieces.append(f"第{chapter}章\n".encode("gbk"))
        line = ("".join(rng.choices(characters, k=rng.randint(20, 120))) + "。\n").encode("gbk")
        pieces.append(line)
        written += len(line)
    return b"".join(pieces)
