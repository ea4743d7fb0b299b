#!/usr/bin/python3
"""Stages the host build's assets for the browser, made smaller for the download.

Usage: pack_assets.py HOST_ASSETS STAGED_ASSETS

- The pictures (opaque PNGs under Pictures/) become JPEGs at quality 90 (cjpeg from Debian's
  libjpeg-turbo-progs, PNG read by netpbm's pngtopnm): the game finds pictures by name without
  extension and decodes either. Pictures with an alpha channel stay PNG.
- The fonts keep Latin, Greek, Cyrillic, punctuation and symbols (fontTools' subsetter).
- Left out: the UI art's SVG sources, build files, and the fallback font for the stand-in SDK's
  Chinese texts, which the browser build does not show.
Only what changed is made again; what the host no longer has is removed.
"""
import logging
import os
import shutil
import subprocess
import sys

from fontTools import subset

SKIPPED_DIRS = {"ui_src", "CMakeFiles"}
# The fallback font and the ad art serve only the stand-in ads, which the browser build leaves out.
SKIPPED_FILES = {"cmake_install.cmake", "DroidSansFallbackFull.ttf", "ad_banner.png",
                 "ad_interstitial.png", "ad_splash.png", "ad_video.png"}
FONT_UNICODES = ("U+0020-007E,U+00A0-024F,U+0300-036F,U+0370-03FF,U+0400-04FF,U+2000-206F,"
                 "U+20A0-20CF,U+2100-215F,U+2190-21FF,U+2200-22FF,U+2460-24FF,U+2500-27BF")
JPEG_QUALITY = "90"


def has_alpha(png_path):
    with open(png_path, "rb") as f:
        header = f.read(26)
    # IHDR colour type: 4 = grey with alpha, 6 = RGBA; 3 (palette) may carry tRNS: keep it.
    return len(header) < 26 or header[25] in (3, 4, 6)


def to_jpeg(src, dst):
    with open(dst + ".part", "wb") as out:
        pnm = subprocess.Popen(["pngtopnm", src], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        jpeg = subprocess.run(["cjpeg", "-quality", JPEG_QUALITY, "-optimize", "-progressive"],
                              stdin=pnm.stdout, stdout=out, check=False)
        pnm.stdout.close()
        if pnm.wait() != 0 or jpeg.returncode != 0:
            raise RuntimeError(f"cannot convert {src} to JPEG")
    os.replace(dst + ".part", dst)


def subset_font(src, dst):
    options = subset.Options()
    options.layout_features = ["*"]
    options.hinting = False  # stb_truetype does not hint
    font = subset.load_font(src, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(FONT_UNICODES))
    subsetter.subset(font)
    subset.save_font(font, dst + ".part", options)
    os.replace(dst + ".part", dst)


def stage(src_root, dst_root):
    wanted = set()
    for folder, dirs, files in os.walk(src_root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS)
        for name in sorted(files):
            if name in SKIPPED_FILES:
                continue
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, src_root)
            picture = rel.startswith("Pictures" + os.sep) and name.endswith(".png")
            copy = shutil.copyfile
            make = copy
            if picture and not has_alpha(src):
                rel = rel[: -len(".png")] + ".jpg"
                make = to_jpeg
            elif rel.startswith("fonts" + os.sep) and name.endswith(".ttf"):
                make = subset_font
            dst = os.path.join(dst_root, rel)
            wanted.add(dst)
            if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
                continue
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            make(src, dst)
            if make is copy:
                shutil.copystat(src, dst)
    for folder, _, files in os.walk(dst_root):
        for name in files:
            path = os.path.join(folder, name)
            if path not in wanted:
                os.remove(path)


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops on purpose
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    if not os.path.isdir(sys.argv[1]):
        sys.exit(f"pack_assets: no host assets at {sys.argv[1]} (build the host's assets target)")
    stage(sys.argv[1], sys.argv[2])


if __name__ == "__main__":
    main()
