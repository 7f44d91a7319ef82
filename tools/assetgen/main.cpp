// hc_assetgen OUTDIR: draws every sprite and synthesises every sound clip of the game into
// OUTDIR/sprites and OUTDIR/sounds, with a README in each listing what is there. The output is
// deterministic, so the committed assets only change when the art code does.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "ad_art.h"
#include "catch_art.h"
#include "hud_art.h"
#include "idle_art.h"
#include "music_track.h"
#include "png_writer.h"
#include "sound_clips.h"
#include "sprite_job.h"
#include "wav_writer.h"

namespace {

bool WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    std::fprintf(stderr, "hc_assetgen: cannot create %s: %s\n", path.parent_path().string().c_str(),
                 error.message().c_str());
    return false;
  }
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "hc_assetgen: cannot open %s for writing\n", path.string().c_str());
    return false;
  }
  const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
  const bool closed = std::fclose(file) == 0;
  if (written != bytes.size() || !closed) {
    std::fprintf(stderr, "hc_assetgen: writing %s failed\n", path.string().c_str());
    return false;
  }
  return true;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  return WriteBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool MakeSprites(const std::filesystem::path& outDir) {
  std::vector<assetgen::SpriteJob> jobs;
  assetgen::AddFishSprites(jobs);
  assetgen::AddSceneSprites(jobs);
  assetgen::AddFishermanSprites(jobs);
  assetgen::AddIconSprites(jobs);
  assetgen::AddUiSprites(jobs);
  assetgen::AddScratchSprites(jobs);
  assetgen::AddBottleSprites(jobs);
  assetgen::AddAdSprites(jobs);
  assetgen::AddIdleSprites(jobs);
  assetgen::AddHudSprites(jobs);
  assetgen::AddCatchSprites(jobs);

  std::string readme =
      "# Sprites\n\n"
      "Drawn by `tools/assetgen` (`hc_assetgen OUTDIR`, or the `assets` build target); do not edit\n"
      "by hand. All are 8-bit RGBA PNGs with straight alpha on a transparent background, drawn at\n"
      "the size they take on the 1080 x 1920 canvas. Fish face left (head at the smaller x).\n\n"
      "| File | Size | Shows |\n|---|---|---|\n";
  for (const assetgen::SpriteJob& job : jobs) {
    const assetgen::Canvas canvas = job.draw();
    std::vector<std::uint8_t> png;
    std::string error;
    if (!assetgen::EncodePng(canvas.Width(), canvas.Height(), canvas.ToRgba8(), png, error)) {
      std::fprintf(stderr, "hc_assetgen: cannot encode sprites/%s: %s\n", job.file.c_str(), error.c_str());
      return false;
    }
    // Stop at the first failure: one unwritable folder would fail every file after it too.
    if (!WriteBytes(outDir / "sprites" / job.file, png)) {
      return false;
    }
    readme += "| " + job.file + " | " + std::to_string(canvas.Width()) + " x " + std::to_string(canvas.Height()) +
              " | " + job.description + " |\n";
  }
  return WriteText(outDir / "sprites" / "README.md", readme);
}

bool MakeSounds(const std::filesystem::path& outDir) {
  std::string readme =
      "# Sound clips\n\n"
      "Synthesised by `tools/assetgen` (`hc_assetgen OUTDIR`, or the `assets` build target); do\n"
      "not edit by hand. WAV, " +
      std::to_string(assetgen::kSampleRate) +
      " Hz, mono, 16-bit PCM. The index is the clip's place in the sound player's table.\n\n"
      "| File | Index | Length | Played when | Sound |\n|---|---|---|---|---|\n";
  for (int index = 0; index < assetgen::kClipCount; ++index) {
    const assetgen::ClipInfo info = assetgen::DescribeClip(index);
    const std::vector<float> samples = assetgen::SynthesiseClip(index);
    char name[32];
    std::snprintf(name, sizeof name, "clip%02d.wav", index);
    if (!WriteBytes(outDir / "sounds" / name, assetgen::EncodeWav(samples, assetgen::kSampleRate))) {
      return false;
    }
    char length[32];
    std::snprintf(length, sizeof length, "%.2f s", static_cast<double>(samples.size()) / assetgen::kSampleRate);
    readme += std::string("| ") + name + " | " + std::to_string(index) + " | " + length + " | " + info.use + " | " +
              info.sound + " |\n";
  }
  const std::vector<float> music = assetgen::SynthesiseMusic();
  if (!WriteBytes(outDir / "sounds" / assetgen::kMusicFile, assetgen::EncodeWav(music, assetgen::kSampleRate))) {
    return false;
  }
  char length[32];
  std::snprintf(length, sizeof length, "%.2f s", static_cast<double>(music.size()) / assetgen::kSampleRate);
  readme += std::string("\nThe music, `") + assetgen::kMusicFile + "` (" + length +
            "), is not in the table: the window loops it on a mixer channel of its own.\n";
  return WriteText(outDir / "sounds" / "README.md", readme);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Draws every sprite and synthesises every sound clip of the game into OUTDIR/sprites and OUTDIR/sounds"};
  cli.name("hc_assetgen");
  std::filesystem::path outDir;
  cli.add_option("OUTDIR", outDir, "folder to write sprites/ and sounds/ into (the repository's assets/)")->required();
  CLI11_PARSE(cli, argc, argv);

  if (!MakeSprites(outDir) || !MakeSounds(outDir)) {
    return 1;
  }
  std::printf("hc_assetgen: wrote sprites and sounds to %s\n", outDir.string().c_str());
  return 0;
}
