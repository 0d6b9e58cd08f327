/*
 * Computes every frame and sample from its time alone, so frames and blocks can be asked for in
 * any order. `DrawFrame` sets up a `Picture` for the moment and asks it for the colour at each
 * pixel's centre, while `FillAudio` evaluates a sine per channel.
 */
#include "Landscape.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace Sample {
namespace {

struct Pixel {
    // The field order is the byte order in the canvas, because `DrawFrame` copies the struct as it
    // lies in memory.
    u8 blue, green, red, alpha = 255;
};

constexpr Pixel kSky{235, 170, 90};
constexpr Pixel kSun{60, 220, 255};
constexpr Pixel kLand{60, 150, 50};
constexpr Pixel kLampOn{255, 255, 255};
constexpr Pixel kLampOff{30, 30, 30};

// Lengths are fractions of the picture's height.
constexpr f64 kHorizon = 0.7;
constexpr f64 kTopOfLamps = 0.92;
constexpr f64 kSunRadius = 0.1;
constexpr f64 kSunOrbit = 0.5;

constexpr u32 kLampCount = 16;
constexpr f64 kSecondsPerDay = 3;
constexpr f64 kLowestPitch = 440;
constexpr f64 kLoudness = 0.25;

class Picture {
public:
    Picture(HostTicks time, f64 width) : mMilliseconds(time / (kHostTicksPerSecond / 1000)), mWidth(width)
    {
        // Half a turn per day, from left to right. At 1.5 of 3 seconds the angle is a quarter
        // turn, which puts the sun in the middle at its highest, 0.7 - 0.5 = 0.2 from the top.
        const f64 angle =
            std::numbers::pi * std::fmod(static_cast<f64>(mMilliseconds) / 1000 / kSecondsPerDay, 1);
        mSunX = width / 2 - kSunOrbit * std::cos(angle);
        mSunY = kHorizon - kSunOrbit * std::sin(angle);
    }

    Pixel At(f64 x, f64 y) const
    {
        if (y > kTopOfLamps) {
            // The leftmost lamp is bit 15 and the rightmost bit 0. At 1000 ms, lamps 6 to 10 and
            // 12 are lit.
            const auto lamp = static_cast<u32>(x / mWidth * kLampCount);
            return (mMilliseconds >> (kLampCount - 1 - lamp)) % 2 ? kLampOn : kLampOff;
        }
        if (y > kHorizon)
            return kLand;
        const f64 dx = x - mSunX;
        const f64 dy = y - mSunY;
        return dx * dx + dy * dy < kSunRadius * kSunRadius ? kSun : kSky;
    }

private:
    i64 mMilliseconds;
    f64 mWidth;
    f64 mSunX;
    f64 mSunY;
};

} // namespace

Landscape::Landscape(f64 seconds) : mDuration(std::llround(seconds * kHostTicksPerSecond)) {}

HostResult Landscape::DrawFrame(HostTicks time, const Host::Canvas& canvas)
{
    const f64 pixelSize = 1.0 / canvas.height;
    const Picture picture(time, canvas.width * pixelSize);
    for (u32 y = 0; y < canvas.height; ++y) {
        u8* const row = canvas.Row(y);
        for (u32 x = 0; x < canvas.width; ++x) {
            // Sampling at centres keeps x below the width, so the lamp index stays below 16 and
            // the shift never goes negative.
            const Pixel pixel = picture.At((x + 0.5) * pixelSize, (y + 0.5) * pixelSize);
            std::memcpy(row + x * sizeof pixel, &pixel, sizeof pixel);
        }
    }
    return kHostOK;
}

HostResult Landscape::FillAudio(const Host::AudioBlock& block)
{
    f64 pitch = kLowestPitch;
    for (f32* const channel : block.channels) {
        for (u32 i = 0; i < block.count; ++i) {
            // Counted from the sequence's start and not the block's, so the tone runs on without a
            // jump between blocks.
            const f64 seconds = static_cast<f64>(block.firstSample + i) / block.sampleRate;
            channel[i] = static_cast<f32>(kLoudness * std::sin(2 * std::numbers::pi * pitch * seconds));
        }
        // Successive channels get 440, 660, 880 Hz and so on.
        pitch += kLowestPitch / 2;
    }
    return kHostOK;
}

} // namespace Sample
