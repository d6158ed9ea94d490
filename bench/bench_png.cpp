// PNG files of map pictures: EncodePng (what vkncli render writes) beside libpng with its
// default settings on the same pixels, timed in the same run (counters libpng_default_us and
// x_libpng_default), with the sizes of both files (size_x_default: ours over libpng's default).
// BM_EncodePngFormer sets it beside the encoder used before libpng (former_us, x_former), with
// size_x_former, the sizes' ratio.
// Pictures of 1920 x 1088: picture:0 a map view of the built-in textures with 300 units,
// picture:1 the same units on the plain map colour, picture:2 smooth artwork (a gradient).
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/png_encoder.h"
#include "bench/bench_floor.h"
#include "bench/former_png_encoder.h"
#include "control/process_state.h"
#include "control/session.h"
#include "control/vknmap.h"
#include "model/unit.h"
#include "model/units.h"

namespace {

constexpr int kCols = 60, kRows = 34, kCell = 32;
constexpr int kWidth = kCols * kCell, kHeight = kRows * kCell;

// The map view as vkncli render paints it: textured cells (or none) and 300 units.
std::vector<std::uint32_t> MapPicture(bool textured) {
  std::vector<std::uint32_t> pixels;
  {
    vkn::Session session(vkn::SessionOptions{}, &std::cerr, "unexpected prompt: ");
    if (!session.Start()) return pixels;
    vkn::VKNMap& map = session.Map();
    map.SetupMap(kCols, kRows, kCell, kCell, vkn::kRunModeRealTime);
    std::mt19937 random(5);
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kCols; ++x) {
        const int texture = textured ? (1 + int(random() % 4)) * 256 + 1 + int(random() % 8) : 0;
        map.SetTileTexture(x, y, texture);
      }
    }
    map.SetBulkPlacement(true);
    for (int k = 0; k < 300; ++k) {
      map.Units().Add(int(random() % kCols), int(random() % kRows), 1, 1, 1 << (k % 3));
    }
    map.SetBulkPlacement(false);
    map.ResizeView(kWidth, kHeight);
    map.PaintView();
    pixels = map.ViewBitmap()->pixels;
  }
  vkn::ProcessState::Instance().Reset();
  return pixels;
}

std::vector<std::uint32_t> Gradient() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      pixels[static_cast<std::size_t>(y) * kWidth + x] =
          static_cast<std::uint32_t>(x * 255 / kWidth) << 16 |
          static_cast<std::uint32_t>(y * 255 / kHeight) << 8 |
          static_cast<std::uint32_t>((x + y) * 255 / (kWidth + kHeight));
    }
  }
  return pixels;
}

// libpng left at its defaults: the yardstick for both size and time.
std::size_t DefaultPngSize(const std::vector<std::uint32_t>& pixels) {
  struct Out {
    std::size_t size = 0;
  } out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return 0;
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep, png_size_t n) {
        static_cast<Out*>(png_get_io_ptr(p))->size += n;
      },
      [](png_structp) {});
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  std::vector<png_bytep> rows(kHeight);
  for (int y = 0; y < kHeight; ++y) {
    rows[static_cast<std::size_t>(y)] = reinterpret_cast<png_bytep>(
        const_cast<std::uint32_t*>(pixels.data() + static_cast<std::size_t>(y) * kWidth));
  }
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out.size;
}

void BM_EncodePng(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const std::vector<std::uint32_t> pixels = which == 2 ? Gradient() : MapPicture(which == 0);
  if (pixels.size() != static_cast<std::size_t>(kWidth) * kHeight) {
    state.SkipWithError("the picture could not be made");
    return;
  }
  std::size_t ours = 0, theirs = 0;
  vkn::bench::Floor floor;
  for (auto _ : state) {
    floor.Step(
        state, [&] { theirs = DefaultPngSize(pixels); },
        [&] {
          std::string error;
          ours = vkn::EncodePng(pixels.data(), kWidth, kHeight, kWidth, &error).size();
        });
  }
  floor.Report(state, "libpng_default");
  state.counters["bytes"] = static_cast<double>(ours);
  state.counters["size_x_default"] =
      theirs ? static_cast<double>(ours) / static_cast<double>(theirs) : 0;
}
BENCHMARK(BM_EncodePng)->ArgName("picture")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_EncodePngFormer(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const std::vector<std::uint32_t> pixels = which == 2 ? Gradient() : MapPicture(which == 0);
  if (pixels.size() != static_cast<std::size_t>(kWidth) * kHeight) {
    state.SkipWithError("the picture could not be made");
    return;
  }
  std::size_t ours = 0, former = 0;
  vkn::bench::Floor floor;
  for (auto _ : state) {
    floor.Step(
        state,
        [&] {
          former = vkn::bench::former::EncodePng(pixels.data(), kWidth, kHeight, kWidth).size();
        },
        [&] {
          std::string error;
          ours = vkn::EncodePng(pixels.data(), kWidth, kHeight, kWidth, &error).size();
        });
  }
  floor.Report(state, "former");
  state.counters["bytes"] = static_cast<double>(ours);
  state.counters["size_x_former"] =
      former ? static_cast<double>(ours) / static_cast<double>(former) : 0;
}
BENCHMARK(BM_EncodePngFormer)->ArgName("picture")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
