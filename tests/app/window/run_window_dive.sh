#!/usr/bin/env bash
# Plays window_dive.scn in the real window under a virtual X server, on a fresh profile, with the
# software renderer and no sound device, then checks the screenshots it took.
#   run_window_dive.sh HOOKCASTER PNG_CHECK SCRIPT ASSETS OUTDIR
set -euo pipefail
hookcaster="$1"
png_check="$2"
script="$3"
assets="$4"
out="$5"

rm -rf "$out"
mkdir -p "$out"
cd "$out"
export SDL_AUDIODRIVER=dummy
export SDL_RENDER_DRIVER=software
xvfb-run -a "$hookcaster" --assets "$assets" --store "$out/profile.db" --renderer software --fast --script "$script"
"$png_check" 540 960 main_screen.png ascent.png settlement.png video_card.png
