#!/usr/bin/env python3
"""Turns the imaging benchmarks' JSON output into the Markdown tables of bench/README.md."""
import json
import sys


def load(path):
    with open(path) as f:
        return [b for b in json.load(f)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]


def blend_tables(path):
    rates = {}
    for b in load(path):
        if "error_occurred" in b and b["error_occurred"]:
            continue
        form, shape, pattern = b["name"].split("/")[:3]
        # The best of the repetitions: the run least disturbed by other work on the machine.
        key = (shape, pattern, form)
        rates[key] = max(rates.get(key, 0), b["items_per_second"] / 1e6)
    forms = ["scalar", "sse2", "avx2", "sdl2", "libyuv", "pixman", "premultiply", "memcpy"]
    print("Mpix/s of processor time, best of the repetitions (higher is better); the last two columns are our vector forms over libyuv's ARGBBlend.\n")
    print("| size | alpha | " + " | ".join(forms) + " | SSE2 / libyuv | AVX2 / libyuv |")
    print("|---|---|" + "---:|" * (len(forms) + 2))
    for shape in ["row8", "row64", "row1920", "frame1080p"]:
        for pattern in ["random", "opaque", "clear", "runs"]:
            cells = [rates.get((shape, pattern, f)) for f in forms]
            yuv = rates.get((shape, pattern, "libyuv"))
            ratios = [rates.get((shape, pattern, f)) / yuv if yuv and rates.get((shape, pattern, f)) else None
                      for f in ("sse2", "avx2")]
            print(f"| {shape} | {pattern} | " + " | ".join(f"{c:.0f}" if c else "-" for c in cells) + " | " +
                  " | ".join(f"{r:.2f}" if r else "-" for r in ratios) + " |")


def quantize_tables(path):
    rows = {}
    for b in load(path):
        tool, picture = b["name"].split("/")[:2]
        # Processor time of the one thread, best of the repetitions.
        ms = b["cpu_time"] if b["time_unit"] == "ms" else b["cpu_time"] / 1e6
        entry = (ms / b["Mpix"], b["PSNR"], b["SSIM"], b["PSNR_blur"])
        previous = rows.setdefault(picture, {}).get(tool)
        rows[picture][tool] = entry if previous is None or entry[0] < previous[0] else previous
    tools = ["ours", "imagemagick", "imagemagick-depth8", "libimagequant"]
    print("ms per megapixel (lower is better), PSNR and PSNR after a 3x3 blur in dB, SSIM of the luma; 255 colours,"
          " dithered. The time ratios are ours over the tool's (below 1: ours is faster).\n")
    print("| picture | tool | ms/Mpix | PSNR | SSIM | PSNR blurred | ours / tool (time) | ours - tool (PSNR dB) |")
    print("|---|---|---:|---:|---:|---:|---:|---:|")
    for picture, by_tool in rows.items():
        ours = by_tool.get("ours")
        for tool in tools:
            if tool not in by_tool:
                continue
            ms, psnr, ssim, blur = by_tool[tool]
            ratio = f"{ours[0] / ms:.2f}" if ours and tool != "ours" else "-"
            gap = f"{ours[1] - psnr:+.2f}" if ours and tool != "ours" else "-"
            print(f"| {picture} | {tool} | {ms:.1f} | {psnr:.2f} | {ssim:.4f} | {blur:.2f} | {ratio} | {gap} |")


if __name__ == "__main__":
    blend_tables(sys.argv[1])
    print()
    quantize_tables(sys.argv[2])
