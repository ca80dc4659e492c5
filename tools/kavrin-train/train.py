#!/usr/bin/python3
"""Trains the plate reader's character classifier and writes its weights as C++.

    train.py SAMPLES.bin OUTPUT.cpp [--epochs N] [--threads N] [--init-only]

SAMPLES.bin holds records of one byte family, one byte class (0-25 A-Z, 26-35 0-9, 36 no
character) and 24 x 24 cell bytes, written by kavrin-make-samples from the training families.
The network matches plugins/kavrin/CharacterNet.cpp. Seeds are fixed and torch runs on a fixed
number of threads (--threads, 2 by default), so the same samples give the same weights.
"""
import argparse
import sys

import numpy as np
import torch
from torch import nn

CELL = 24
CLASSES = 37


def network():
    return nn.Sequential(
        nn.Conv2d(1, 8, 3, padding=1), nn.ReLU(), nn.MaxPool2d(2),
        nn.Conv2d(8, 16, 3, padding=1), nn.ReLU(), nn.MaxPool2d(2),
        nn.Conv2d(16, 32, 3, padding=1), nn.ReLU(), nn.MaxPool2d(2),
        nn.Flatten(),
        nn.Linear(288, 64), nn.ReLU(),
        nn.Linear(64, CLASSES))


def load(path):
    raw = np.fromfile(path, dtype=np.uint8).reshape(-1, 2 + CELL * CELL)
    return raw[:, 0], raw[:, 1].astype(np.int64), raw[:, 2:].reshape(-1, 1, CELL, CELL)


def broken_characters(cells, labels, generator, share=0.08):
    """Cells of no character made from characters: a side cut away, part smeared over with ink,
    or the halves of two neighbours side by side, as a foreign blob or a bad parting leaves them."""
    chars = np.flatnonzero(labels < CLASSES - 1)
    picks = generator.choice(chars, int(share * len(labels)))
    broken = cells[picks].copy()
    others = cells[generator.choice(chars, len(picks))]
    y, x = np.mgrid[0:CELL, 0:CELL]
    for i, kind in enumerate(generator.integers(0, 3, len(picks))):
        cell = broken[i, 0]
        if kind == 0:  # the left or right half gone, what is left centred as the cell would show it
            left = generator.random() < 0.5
            cell[x < CELL // 2 if left else x >= CELL // 2] = 0
            broken[i, 0] = np.roll(cell, -CELL // 4 if left else CELL // 4, axis=1)
        elif kind == 1:
            cy, cx = generator.uniform(4, 20, 2)
            ry, rx = generator.uniform(5, 10, 2)
            cell[((y - cy) / ry) ** 2 + ((x - cx) / rx) ** 2 <= 1] = 255
        else:
            cell[:, CELL // 2:] = others[i, 0][:, :CELL // 2]
    return broken, np.full(len(picks), CLASSES - 1, dtype=np.int64)


SOFTEN = torch.tensor([[1.0, 2.0, 1.0], [2.0, 4.0, 2.0], [1.0, 2.0, 1.0]]).div(16).reshape(1, 1, 3, 3)


def shifted(cells, generator):
    """Each cell moved by up to one pixel either way, its ink thickened or thinned a little, and
    sometimes softened as a small or blurred character enlarged to the cell comes out."""
    dx, dy = generator.integers(-1, 2, size=2)
    cells = torch.roll(cells, shifts=(int(dy), int(dx)), dims=(2, 3))
    if generator.random() < 0.3:
        cells = nn.functional.max_pool2d(cells, 3, stride=1, padding=1)
    elif generator.random() < 0.3:
        cells = -nn.functional.max_pool2d(-cells, 3, stride=1, padding=1)
    if generator.random() < 0.25:
        cells = nn.functional.conv2d(cells, SOFTEN, padding=1)
    return cells


def train(model, cells, labels, epochs, generator):
    optimiser = torch.optim.Adam(model.parameters(), lr=2e-3)
    schedule = torch.optim.lr_scheduler.CosineAnnealingLR(optimiser, epochs)
    loss_of = nn.CrossEntropyLoss()
    for epoch in range(epochs):
        order = generator.permutation(len(labels))
        model.train()
        total = 0.0
        for start in range(0, len(order), 256):
            batch = torch.from_numpy(order[start:start + 256])
            x = shifted(cells[batch], generator)
            loss = loss_of(model(x), labels[batch])
            optimiser.zero_grad()
            loss.backward()
            optimiser.step()
            total += float(loss) * len(batch)
        schedule.step()
        print(f"epoch {epoch + 1}: loss {total / len(order):.4f}", file=sys.stderr)


def accuracy(model, cells, labels):
    model.eval()
    with torch.no_grad():
        return float((model(cells).argmax(1) == labels).float().mean())


def cpp_array(name, tensor):
    values = tensor.detach().numpy().ravel()
    body = ",\n".join(", ".join(f"{v:.7g}f" for v in values[i:i + 8]) for i in range(0, len(values), 8))
    return f"const float {name}[{len(values)}] = {{\n{body}}};\n"


def write_weights(model, path):
    layers = [m for m in model if isinstance(m, (nn.Conv2d, nn.Linear))]
    names = ["conv1", "conv2", "conv3", "dense1", "dense2"]
    with open(path, "w") as out:
        out.write("// Written by tools/kavrin-train/train.py: the character classifier's learned weights.\n")
        out.write('#include "CharacterWeights.h"\n\nnamespace kavrin::weights {\n\n')
        for name, layer in zip(names, layers):
            out.write(cpp_array(name, layer.weight))
            out.write(cpp_array(name + "Bias", layer.bias))
        out.write("\n} // namespace kavrin::weights\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("samples")
    parser.add_argument("output")
    parser.add_argument("--epochs", type=int, default=12)
    parser.add_argument("--threads", type=int, default=2)
    parser.add_argument("--init-only", action="store_true")
    args = parser.parse_args()
    torch.manual_seed(1)
    torch.set_num_threads(args.threads)
    generator = np.random.default_rng(1)
    model = network()
    if not args.init_only:
        _, labels, cells = load(args.samples)
        broken, none = broken_characters(cells, labels, generator)
        cells = np.concatenate([cells, broken])
        labels = np.concatenate([labels, none])
        cells = torch.from_numpy(cells.astype(np.float32) / 255.0)
        labels = torch.from_numpy(labels)
        print(f"{len(labels)} cells", file=sys.stderr)
        train(model, cells, labels, args.epochs, generator)
        print(f"accuracy on the training cells: {accuracy(model, cells, labels):.4f}", file=sys.stderr)
    write_weights(model, args.output)


if __name__ == "__main__":
    main()
