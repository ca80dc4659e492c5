#!/usr/bin/python3
"""Trains the plate reader's row network and writes its weights as C++.

    train_rows.py ROWS.bin OUTPUT.cpp [--epochs N] [--others SHARE] [--no-carried] [--threads N]
                  [--check TUNING_ROWS.bin] [--save MODEL.pt]

ROWS.bin holds the records kavrin-make-rows writes: one byte family, one byte condition, seven
bytes of classes (0-25 A-Z, 26-35 0-9, 36 no character), one byte form, one byte of flags (1: run
together, 2: carried from the search), then the row as the network sees it, 32 x 128 bytes. The
network matches plugins/kavrin/RowNet.cpp, its shape RowWeights.h. Seeds are fixed and torch runs
on a fixed number of threads, so the same rows give the same weights. With --check, the network's readings
of the tuning families' rows are printed after each epoch (to compare networks, never to train).
"""
import argparse
import sys

import numpy as np
import torch
from torch import nn

from train import folded_layers, write_weights

HEIGHT, WIDTH = 32, 128
PLACES = 7
CLASSES = 37
NONE = CLASSES - 1
CHANNELS = (24, 48, 64, 96, 96)
POOLED = (True, True, False, True, True)  # a 2 x 2 maximum after the convolution
HIDDEN = 256
RECORD = 11 + HEIGHT * WIDTH


class RowNet(nn.Module):
    """Five 3 x 3 convolutions, each normalised over the batch while training (folded into the
    convolution's weights when written) and followed by ReLU, all but the third by a 2 x 2
    maximum; a hidden layer, dropped out while training; seven places of 37 classes."""

    def __init__(self):
        super().__init__()
        layers = []
        inputs = 1
        for channels, pooled in zip(CHANNELS, POOLED):
            layers += [nn.Conv2d(inputs, channels, 3, padding=1), nn.BatchNorm2d(channels), nn.ReLU()]
            if pooled:
                layers.append(nn.MaxPool2d(2))
            inputs = channels
        self.features = nn.Sequential(*layers)
        shrink = 2 ** sum(POOLED)
        flat = inputs * (HEIGHT // shrink) * (WIDTH // shrink)
        self.hidden = nn.Sequential(nn.Flatten(), nn.Linear(flat, HIDDEN), nn.ReLU(), nn.Dropout(0.3))
        self.places = nn.Linear(HIDDEN, PLACES * CLASSES)

    def forward(self, x):
        return self.places(self.hidden(self.features(x))).reshape(-1, PLACES, CLASSES)


def load(path):
    raw = np.fromfile(path, dtype=np.uint8).reshape(-1, RECORD)
    return {"family": raw[:, 0], "condition": raw[:, 1], "classes": raw[:, 2:9].astype(np.int64),
            "form": raw[:, 9], "flags": raw[:, 10], "rows": raw[:, 11:].reshape(-1, 1, HEIGHT, WIDTH)}


def standardised(rows):
    """Each row to mean 0 and deviation 1 over its pixels, as the plug-in does (RowNet.cpp)."""
    mean = rows.mean(dim=(1, 2, 3), keepdim=True)
    deviation = rows.std(dim=(1, 2, 3), keepdim=True, unbiased=False).clamp_min(4.0 / 255)
    return (rows - mean) / deviation


BLUR = torch.tensor([1.0, 2.0, 1.0]).div(4)


def varied(rows, generator):
    """Rows as other searches and cameras give them: the band found a little off (moved, longer
    or shorter, taller or lower, sheared), contrast and brightness changed, softened now and then,
    and noise added."""
    n = rows.shape[0]
    u = lambda low, high: torch.from_numpy(generator.uniform(low, high, n)).float()
    theta = torch.zeros(n, 2, 3)
    theta[:, 0, 0] = u(0.9, 1.1)
    theta[:, 0, 1] = u(-0.06, 0.06)
    theta[:, 0, 2] = u(-0.05, 0.05)
    theta[:, 1, 1] = u(0.9, 1.1)
    theta[:, 1, 2] = u(-0.08, 0.08)
    grid = nn.functional.affine_grid(theta, list(rows.shape), align_corners=False)
    rows = nn.functional.grid_sample(rows, grid, padding_mode="border", align_corners=False)
    soft = torch.from_numpy(generator.random(n) < 0.2)
    if soft.any():
        kernel = (BLUR[:, None] * BLUR[None, :]).reshape(1, 1, 3, 3)
        rows[soft] = nn.functional.conv2d(nn.functional.pad(rows[soft], (1, 1, 1, 1), mode="replicate"), kernel)
    gamma = u(0.7, 1.4).reshape(-1, 1, 1, 1)
    rows = rows.clamp(0, 1) ** gamma
    rows = rows * u(0.6, 1.2).reshape(-1, 1, 1, 1) + u(-0.1, 0.2).reshape(-1, 1, 1, 1)
    noise = u(0, 0.05).reshape(-1, 1, 1, 1)
    return rows + noise * torch.from_numpy(generator.standard_normal(rows.shape)).float()


def epoch_rows(plates, others, share, generator):
    """An epoch's rows in random order: every plate's, and a share of the others (most rows found
    show no plate), drawn anew each epoch."""
    drawn = generator.choice(others, int(share * len(others)), replace=False)
    return generator.permutation(np.concatenate([plates, drawn]))


def train(model, rows, classes, epochs, share, generator, check):
    optimiser = torch.optim.Adam(model.parameters(), lr=2e-3)
    plate = (classes < NONE).any(1).numpy()
    plates, others = np.flatnonzero(plate), np.flatnonzero(~plate)
    batches = (len(plates) + int(share * len(others)) + 255) // 256
    schedule = torch.optim.lr_scheduler.OneCycleLR(optimiser, max_lr=3e-3, total_steps=epochs * batches)
    loss_of = nn.CrossEntropyLoss()
    for epoch in range(epochs):
        order = epoch_rows(plates, others, share, generator)
        model.train()
        total = 0.0
        for start in range(0, len(order), 256):
            batch = torch.from_numpy(order[start:start + 256])
            x = standardised(varied(rows[batch].float() / 255, generator))
            loss = loss_of(model(x).reshape(-1, CLASSES), classes[batch].reshape(-1))
            optimiser.zero_grad()
            loss.backward()
            optimiser.step()
            schedule.step()
            total += float(loss) * len(batch)
        print(f"epoch {epoch + 1}: loss {total / len(order):.4f}", file=sys.stderr)
        if check is not None:
            report(model, check)


def probabilities(model, rows):
    model.eval()
    out = []
    with torch.no_grad():
        for start in range(0, len(rows), 2048):
            x = standardised(torch.from_numpy(rows[start:start + 2048]).float() / 255)
            out.append(torch.softmax(model(x), dim=2))
    return torch.cat(out).numpy()


LETTERS, DIGITS = slice(0, 26), slice(26, 36)


def read(p):
    """Each row's plate (letters where a plate has letters, digits where it has digits, either at
    the fifth place) and its score, the least of its places' probabilities."""
    chosen = np.zeros(p.shape[:2], dtype=np.int64)
    score = np.ones(len(p))
    for k in range(PLACES):
        allowed = np.zeros(CLASSES, dtype=bool)
        if k < 3 or k == 4:
            allowed[LETTERS] = True
        if k >= 3:
            allowed[DIGITS] = True
        q = np.where(allowed, p[:, k], 0)
        chosen[:, k] = q.argmax(1)
        score = np.minimum(score, q.max(1))
    return chosen, score


def report(model, check):
    p = probabilities(model, check["rows"])
    chosen, score = read(p)
    plate = (check["classes"] < NONE).all(1)
    right = (chosen == check["classes"]).all(1)
    for threshold in (0.5, 0.7, 0.8, 0.9):
        sure = score >= threshold
        print(f"  at {threshold}: plate rows read right {100 * (right & sure & plate).sum() / plate.sum():.1f} %, "
              f"wrong {100 * (~right & sure & plate).sum() / plate.sum():.2f} %, "
              f"rows without a plate read {100 * (sure & ~plate).sum() / max(1, (~plate).sum()):.2f} %", file=sys.stderr)
    for condition in np.unique(check["condition"]):
        of = plate & (check["condition"] == condition)
        if of.any():
            print(f"  condition {condition}: {100 * (right & of).sum() / of.sum():.1f} % of {of.sum()} right at best", file=sys.stderr)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("rows")
    parser.add_argument("output")
    parser.add_argument("--epochs", type=int, default=14)
    parser.add_argument("--others", type=float, default=0.4, help="share of the rows without a plate in each epoch")
    parser.add_argument("--no-carried", action="store_true", help="leave out the rows whose close-up lost them")
    parser.add_argument("--threads", type=int, default=2)
    parser.add_argument("--check")
    parser.add_argument("--save")
    args = parser.parse_args()
    torch.manual_seed(1)
    torch.set_num_threads(args.threads)
    generator = np.random.default_rng(1)
    model = RowNet()
    data = load(args.rows)
    if args.no_carried:
        kept = (data["flags"] & 2) == 0
        data = {key: values[kept] for key, values in data.items()}
    check = load(args.check) if args.check else None
    rows = torch.from_numpy(data["rows"])
    classes = torch.from_numpy(data["classes"])
    print(f"{len(classes)} rows, {int((data['classes'] < NONE).all(1).sum())} of them a plate's", file=sys.stderr)
    if args.epochs > 0:
        train(model, rows, classes, args.epochs, args.others, generator, check)
    model.eval()
    if args.save:
        torch.save(model.state_dict(), args.save)
    layers = folded_layers(list(model.features) + list(model.hidden) + [model.places])
    names = ["rowConv1", "rowConv2", "rowConv3", "rowConv4", "rowConv5", "rowDense1", "rowDense2"]
    # Six digits keep its 640,000 weights to 8 MB of source.
    write_weights(args.output, layers, names, "train_rows.py: the row network's learned weights", "RowWeights.h", 6)


if __name__ == "__main__":
    main()
