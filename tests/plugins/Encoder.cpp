// Stands for both encoder libraries.
#include "Plugin.h"
#include "tests/plugins/script/CodecScript.h"

namespace Tessaro::Testing {

const ThisLibrary<EncoderScript> kLibrary;

} // namespace Tessaro::Testing

#define ENCODER_FUNCTION(name)                                                                                 \
    extern "C" TESSARO_API const char* name()                                                                  \
    {                                                                                                          \
        return #name;                                                                                          \
    }

ENCODER_FUNCTION(h264OutVideoNew)
ENCODER_FUNCTION(h264OutVideoDone)
ENCODER_FUNCTION(h264OutVideoFree)
ENCODER_FUNCTION(h264OutVideoInit)
ENCODER_FUNCTION(h264OutVideoDefaults)
ENCODER_FUNCTION(h264OutVideoChkSettings)
ENCODER_FUNCTION(h264OutVideoPutFrame)
ENCODER_FUNCTION(h264OutVideoPerformance)

ENCODER_FUNCTION(mpegOutVideoNew)
ENCODER_FUNCTION(mpegOutVideoDone)
ENCODER_FUNCTION(mpegOutVideoFree)
ENCODER_FUNCTION(mpegOutVideoInit)
ENCODER_FUNCTION(mpegOutVideoDefaults)
ENCODER_FUNCTION(mpegOutVideoChkSettings)
ENCODER_FUNCTION(mpegOutVideoPutFrame)
ENCODER_FUNCTION(mpegOutVideoPerformance)
