#!/usr/bin/env python3
"""Turns the benchmark's JSON into the tables of bench/README.md: MB/s from the best CPU time of 20 runs, peak heap,
and our ratio to each peer."""
import json
import sys


def main(paths):
    benchmarks = [b for path in paths for b in json.load(open(path))["benchmarks"]]
    best = {}
    counters = {}
    sizes = {}
    for b in benchmarks:
        name = b["run_name"] if "run_name" in b else b["name"]
        name = name.split("/repeats")[0]
        if b.get("aggregate_name") == "best":
            best[name] = b["cpu_time"] / 1000.0  # ms -> s
        if b.get("aggregate_name") == "mean":
            counters[name] = b
            sizes[name] = b.get("bytes", 0.0)
    rows = {}
    for name, seconds in best.items():
        parts = name.split("/")
        if parts[0] != "parse":
            continue
        _, mode, doc, peer = parts
        mbps = sizes[name] / seconds / 1e6
        rows.setdefault((mode, doc), {})[peer] = (mbps, counters[name].get("peak_heap_MB", 0.0),
                                                  counters[name].get("peak_per_input", 0.0))
    peers = ["lx", "pugixml", "libxml2", "expat-no-tree"]
    print("| mode | input | " + " | ".join(f"{p} MB/s" for p in peers) +
          " | lx/pugixml | lx/libxml2 | lx/expat | lx peak heap (x input) | pugixml | libxml2 | expat |")
    print("|---" * (2 + len(peers) + 3 + 4) + "|")
    for (mode, doc), by_peer in sorted(rows.items()):
        speeds = [by_peer.get(p, (0, 0, 0))[0] for p in peers]
        lx = speeds[0]
        ratios = [lx / s if s else 0 for s in speeds[1:]]
        heaps = [by_peer.get(p, (0, 0, 0)) for p in peers]
        print(f"| {mode} | {doc} | " + " | ".join(f"{s:.0f}" for s in speeds) + " | " +
              " | ".join(f"{r:.2f}" for r in ratios) + " | " +
              " | ".join(f"{h[1]:.1f} MB ({h[2]:.1f})" for h in heaps) + " |")
    print()
    print("| writer (mime-utf8, compact UTF-8) | MB/s of output |")
    print("|---|---|")
    for name, seconds in sorted(best.items()):
        if name.startswith("write/"):
            print(f"| {name.split('/')[-1]} | {sizes[name] / seconds / 1e6:.0f} |")


main(sys.argv[1:])
