#!/usr/bin/python3
"""Trains the plate reader's character classifier and writes its weights as C++.

    train.py SAMPLES.bin OUTPUT.cpp [--epochs N] [--threads N] [--init-only]

SAMPLES.bin holds records of one byte family, one byte class (0-25 A-Z, 26-35 0-9, 36 no
character) and 24 x 24 cell bytes, written by kavrin-make-samples from the training families.
The network matches plugins/kavrin/CharacterNet.cpp, its shape CharacterWeights.h. Seeds are
fixed and torch runs on a fixed number of threads (--threads, 2 by default), so the same samples
give the same weights.
"""
import argparse
import sys

import numpy as np
import torch
from torch import nn

CELL = 24
CLASSES = 37
CHANNELS = (16, 32, 64)
HIDDEN = 128


def network():
    """Three 3 x 3 convolutions, each normalised over the batch while training (folded into the
    convolution's weights when written), then ReLU and a 2 x 2 maximum; a hidden layer, dropped
    out while training; the classes."""
    layers = []
    inputs = 1
    for channels in CHANNELS:
        layers += [nn.Conv2d(inputs, channels, 3, padding=1), nn.BatchNorm2d(channels), nn.ReLU(), nn.MaxPool2d(2)]
        inputs = channels
    side = CELL // 8
    return nn.Sequential(
        *layers,
        nn.Flatten(),
        nn.Linear(inputs * side * side, HIDDEN), nn.ReLU(), nn.Dropout(0.3),
        nn.Linear(HIDDEN, CLASSES))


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
    sometimes softened as a small or blurred character enlarged to the cell comes out; and, one
    in two, narrowed or widened, sheared and turned a little, as another face or a leaning plate
    draws the character."""
    dx, dy = generator.integers(-1, 2, size=2)
    cells = torch.roll(cells, shifts=(int(dy), int(dx)), dims=(2, 3))
    if generator.random() < 0.3:
        cells = nn.functional.max_pool2d(cells, 3, stride=1, padding=1)
    elif generator.random() < 0.3:
        cells = -nn.functional.max_pool2d(-cells, 3, stride=1, padding=1)
    if generator.random() < 0.25:
        cells = nn.functional.conv2d(cells, SOFTEN, padding=1)
    if generator.random() < 0.5:
        cells = distorted(cells, generator)
    return cells


def distorted(cells, generator):
    """Each cell through its own small affine map: width 0.8-1.2 times, shear and turn within 0.12."""
    n = cells.shape[0]
    width = torch.from_numpy(generator.uniform(0.8, 1.2, n)).float()
    shear = torch.from_numpy(generator.uniform(-0.12, 0.12, n)).float()
    turn = torch.from_numpy(generator.uniform(-0.12, 0.12, n)).float()
    theta = torch.zeros(n, 2, 3)
    theta[:, 0, 0] = 1 / width
    theta[:, 0, 1] = shear + turn
    theta[:, 1, 0] = -turn
    theta[:, 1, 1] = 1
    grid = nn.functional.affine_grid(theta, list(cells.shape), align_corners=False)
    return nn.functional.grid_sample(cells, grid, align_corners=False)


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
    right = 0
    with torch.no_grad():
        for start in range(0, len(labels), 4096):
            batch = slice(start, start + 4096)
            right += int((model(cells[batch]).argmax(1) == labels[batch]).sum())
    return right / len(labels)


def cpp_array(name, tensor, digits=7):
    values = tensor.detach().numpy().ravel()
    body = ",\n".join(", ".join(f"{v:.{digits}g}f" for v in values[i:i + 8]) for i in range(0, len(values), 8))
    return f"const float {name}[{len(values)}] = {{\n{body}}};\n"


def folded_layers(modules):
    """Each convolution of a network's `modules` (in order) with the batch normalisation after it
    folded in, then the dense layers: (weights, biases) as the plug-in applies them."""
    modules = list(modules)
    layers = []
    for i, m in enumerate(modules):
        if isinstance(m, nn.Conv2d):
            norm = modules[i + 1]
            scale = norm.weight / torch.sqrt(norm.running_var + norm.eps)
            layers.append((m.weight * scale.reshape(-1, 1, 1, 1), (m.bias - norm.running_mean) * scale + norm.bias))
        elif isinstance(m, nn.Linear):
            layers.append((m.weight, m.bias))
    return layers


def write_weights(path, layers, names, written_by, header, digits=7):
    """The layers' weights and biases as C++ arrays named `names` (and `names` + "Bias"), declared
    in `header`, with `digits` significant digits; `written_by` says which script wrote them and
    what they are."""
    with open(path, "w") as out:
        out.write(f"// Written by tools/kavrin-train/{written_by}.\n")
        out.write(f'#include "{header}"\n\nnamespace kavrin::weights {{\n\n')
        for name, (weight, bias) in zip(names, layers):
            out.write(cpp_array(name, weight, digits))
            out.write(cpp_array(name + "Bias", bias, digits))
        out.write("\n} // namespace kavrin::weights\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("samples")
    parser.add_argument("output")
    parser.add_argument("--epochs", type=int, default=14)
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
    model.eval()
    write_weights(args.output, folded_layers(model), ["conv1", "conv2", "conv3", "dense1", "dense2"],
                  "train.py: the character classifier's learned weights", "CharacterWeights.h")


if __name__ == "__main__":
    main()
