// Making a template from one reader image, beside its floor: libfprint's minutiae detection of
// the same image alone (a fresh image filled, detected on a private main context, minutiae read).
// The template may cost at most 1.1 times the floor. The work runs on libfprint's worker thread,
// so time is measured on the clock, not as this thread's processor time. Run it with
// --benchmark_repetitions=8 --benchmark_enable_random_interleaving=true and compare the medians:
// run one after the other, the second suffers from whatever else the machine is doing.
#include <benchmark/benchmark.h>
#include <fprint.h>

#include <cstring>

#include "hardware/fingerprint/fingerprint_template.hpp"
#include "support/ridge_image.hpp"

namespace {

/// A print-like image: ridges splitting at a grid of points, opening both ways.
const kelto_test::GreyImage& reader_image() {
    static const auto image = [] {
        std::vector<kelto_test::Fork> forks;
        for (int row = 60; row <= 340; row += 70)
            for (int x = 60; x <= 240; x += 60) forks.push_back({x + row % 20, row});
        return kelto_test::draw_ridges(300, 400, 35, forks);
    }();
    return image;
}

void on_detected(GObject* image, GAsyncResult* result, gpointer done) {
    GError* error = nullptr;
    if (!fp_image_detect_minutiae_finish(FP_IMAGE(image), result, &error)) g_error_free(error);
    *static_cast<bool*>(done) = true;
}

void libfprint_detection(benchmark::State& state) {
    const auto& source = reader_image();
    for (auto _ : state) {
        FpImage* image = fp_image_new(static_cast<int>(source.width), static_cast<int>(source.height));
        gsize length = 0;
        auto* pixels = const_cast<guchar*>(fp_image_get_data(image, &length));
        std::memcpy(pixels, source.pixels.data(), length);
        GMainContext* context = g_main_context_new();
        g_main_context_push_thread_default(context);
        bool done = false;
        fp_image_detect_minutiae(image, nullptr, on_detected, &done);
        while (!done) g_main_context_iteration(context, TRUE);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
        GPtrArray* minutiae = fp_image_get_minutiae(image);
        if (!minutiae || minutiae->len == 0) state.SkipWithError("the image gave no minutiae");
        for (guint index = 0; minutiae && index < minutiae->len; ++index) {
            int x = 0;
            int y = 0;
            fp_minutia_get_coords(static_cast<FpMinutia*>(g_ptr_array_index(minutiae, index)), &x, &y);
            benchmark::DoNotOptimize(x + y);
        }
        g_object_unref(image);
    }
}

void fingerprint_template(benchmark::State& state) {
    const auto& source = reader_image();
    const kelto_lib::hardware::fingerprint::CapturedImage image{source.pixels, source.width, source.height};
    for (auto _ : state) {
        auto text = kelto_lib::hardware::fingerprint::build_template({&image, 1});
        if (!text) state.SkipWithError("the image gave no template");
        benchmark::DoNotOptimize(text);
    }
}

}  // namespace

BENCHMARK(libfprint_detection)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(fingerprint_template)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
