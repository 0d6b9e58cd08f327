// Agreeing on a video format with the writer, through the pipeline that holds it. None of these fails: without
// a usable answer they keep the sequence's value, or the default.
#pragma once

#include "platform/framework/FrameRate.h"
#include "tessaro/Pipeline.h"
#include "tessaro/Writer.h"

namespace ZELWrapper {

Tessaro::FrameSize NegotiateFrameSize(Tessaro::IVPipeline& pipeline, Tessaro::FrameSize sequenceSize);

/// A host field type; progressive by default.
u32 NegotiateFieldType(Tessaro::IVPipeline& pipeline);

/// An engine pixel format; `kPixelRGB32` by default.
u32 NegotiatePixelFormat(Tessaro::IVPipeline& pipeline);

bool QueryHighBitDepthSupport(Tessaro::IVWriter& writer);

mxomediatypes::FrameRate NegotiateFrameRate(Tessaro::IVWriter& writer, Tessaro::IVPipeline& pipeline,
                                            f64 hostRate);

/// 1:1 by default; neither term is ever 0.
Tessaro::Ratio NegotiatePixelAspectRatio(Tessaro::IVPipeline& pipeline);

/// The exact rate that 29.97, 59.94 or 23.976 stands for; any other rate as it is.
mxomediatypes::FrameRate MatchStandardFrameRate(f32 rate);

bool ApproxEqual(f32 a, f32 b, f32 relativeTolerance);

} // namespace ZELWrapper
