#include "services/ErrorMessages.h"

#include "tessaro/support/Lookup.h"

namespace Tessaro {
namespace {

constexpr const char* kUnknownErrorKey = "$$$/ZEL/TranscoderEngine/ErrorUnknown=Unknown Error!";

constexpr std::pair<VRESULT, const char*> kMessageKeys[] = {
    // Memory
    {kErrMemoryNotAvailable, "$$$/ZEL/TranscoderEngine/MemoryNotAvailable=Memory not available!"},
    {kWarnBufferTooSmall, "$$$/ZEL/TranscoderEngine/BufferTooSmall=Buffer is too small!"},
    {kErrNullPointer, "$$$/ZEL/TranscoderEngine/NullPointer=Null pointer!"},
    {kErrAllocatorNotAvailable,
     "$$$/ZEL/TranscoderEngine/MemoryAllocDeallocNotAvail=Memory allocator/deallocator not available!"},
    {kErrUnknownMemory, "$$$/ZEL/TranscoderEngine/UnknownMemoryError=Unknown Memory Error!"},

    // Video
    {kWarnVideoNotSupported, "$$$/ZEL/TranscoderEngine/VideoNotSupported=Video Not Supported!"},
    {kErrVideoCodecNotAvailable, "$$$/ZEL/TranscoderEngine/VideoCodecNotAvail=Video Codec Not Available!"},
    {kWarnUnknownVideoFormat, "$$$/ZEL/TranscoderEngine/UnknownVideoFormat=Unknown Video Format!"},

    // Audio
    {kWarnAudioNotSupported, "$$$/ZEL/TranscoderEngine/AudioNotSupported=Audio Not Supported!"},
    {kErrAudioCodecNotAvailable, "$$$/ZEL/TranscoderEngine/AudioCodecNotAvail=Audio Codec Not Available!"},
    {kWarnUnknownAudioFormat, "$$$/ZEL/TranscoderEngine/UnknownAudio=Unknown Audio Format!"},

    // Codecs
    {kWarnCodecFunctionNotSupported,
     "$$$/ZEL/TranscoderEngine/CodecFunctionNotSupported=Codec Function Not Supported!"},
    {kWarnCodecAttributeNotSupported,
     "$$$/ZEL/TranscoderEngine/CodecAttributeNotSupported=Codec Attribute Not Supported!"},
    {kWarnCodecInitialization, "$$$/ZEL/TranscoderEngine/CodecInitializeError=Codec Initialization Problem!"},
    {kWarnInvalidStreamIndex, "$$$/ZEL/TranscoderEngine/CodecInvalidStreamIndex=Invalid Stream Index!"},
    {kWarnDataNotAccepted, "$$$/ZEL/TranscoderEngine/CodecDataNotAccepted=Data cannot be accepted!"},
    {kWarnNoOutputGenerated, "$$$/ZEL/TranscoderEngine/CodecNoOutputGenerated=No Output Generated!"},
    {kWarnLowDataRate,
     "$$$/ZEL/TranscoderEngine/CodecLowDatarate=Data rate too low for specified channel bandwidth options."},
    {kWarnInvalidInputChannels,
     "$$$/ZEL/TranscoderEngine/CodecInvalidInputChanels=Unsupported number of input channels."},
    {kWarnInvalidDataRate, "$$$/ZEL/TranscoderEngine/CodecInvalidDataRate=Unsupported bit stream data rate."},
    {kWarnInvalidSampleRate, "$$$/ZEL/TranscoderEngine/CodecInvalidSampleRate=Unsupported sample rate."},
    {kWarnInvalidAudioCodingMode, "$$$/ZEL/TranscoderEngine/CodecInvalidACM=Unsupported audio coding mode."},
    {kWarnAudioCodecNotSet,
     "$$$/ZEL/TranscoderEngine/CodecAudioCodecNotSet=The bitrate of the audio codec selected exceeds the Average Bitrate for the selected audience! Please select a different audio codec."},
    {kWarnVideoCodecNotSet,
     "$$$/ZEL/TranscoderEngine/CodecVideoCodecNotSet=Video Codec could not be set on the video stream."},

    // Writers
    {kErrWriterNotFound, "$$$/ZEL/TranscoderEngine/WriterNotFound=Writer Not Found!"},
    {kErrWriterInitialization, "$$$/ZEL/TranscoderEngine/WriterInitializeError=Writer Initialization Error!"},
    {kErrWriterNotConfigured, "$$$/ZEL/TranscoderEngine/WriterNotConfigured=Writer Not Configured!"},
    {kWarnWriterAttributeNotSupported,
     "$$$/ZEL/TranscoderEngine/WriterAttributeNotSupported=Writer Attribute Not Supported!"},
    {kWarnWriterFunctionNotSupported,
     "$$$/ZEL/TranscoderEngine/WriterFunctionNotSupported=Writer Function Not Supported!"},
    {kErrWriterMediaNotFound, "$$$/ZEL/TranscoderEngine/WriterMediaNotFound=Writer Media Not Found!"},
    {kErrWriterTargetNotFound, "$$$/ZEL/TranscoderEngine/WriterTargetNotFound=Writer Target Not Found!"},
    {kWarnWriterTargetExceedsMaximum,
     "$$$/ZEL/TranscoderEngine/WriterTargetExceedsMaximum=Writer Target Exceeded Maximum!"},
    {kWarnWriterMediaAlreadyAdded,
     "$$$/ZEL/TranscoderEngine/WriterMediaAlreadyAdded=Writer Media Already Added!"},
    {kWarnWriterCodecNotSet, "$$$/ZEL/TranscoderEngine/WriterCodecNotSet=Writer Codec Not Set!"},
    {kWarnWriterInputPropertiesNotFound,
     "$$$/ZEL/TranscoderEngine/WriterInputPropsNotFound=Writer Input Properties Not Found!"},
    {kWarnWriterTargetAlreadyAdded,
     "$$$/ZEL/TranscoderEngine/WriterTargetAlreadyAdded=Writer Target Already Added!"},
    {kWarnWriterTargetNotAdded, "$$$/ZEL/TranscoderEngine/WriterTargetNotAdded=Writer Target Not Added!"},
    {kWarnWriterTargetNotCreated, "$$$/ZEL/TranscoderEngine/WriterTargetNotCreated=Writer Target Not Created!"},
    {kWarnWriterMultiAudienceNotSupported,
     "$$$/ZEL/TranscoderEngine/WriterMultiAudienceSureStreamNotSupported=Multi Audience SureStream is not supported for VBR!"},
    {kWarnWriterAverageExceedsMaximum,
     "$$$/ZEL/TranscoderEngine/WriterAvgBitrateExceededMaxBitrate=Average Bitrate cannot exceed Maximum Bitrate!"},
    {kWarnWriterEncodingFailed, "$$$/ZEL/TranscoderEngine/WriterEncodingFailed=Encoding Failed."},
    {kWarnWriterRuntimeNotInstalled,
     "$$$/ZEL/TranscoderEngine/WriterWinMediaSDKNotInstalled=Please download and install the Windows Media redistributable components."},
    {kWarnWriterAverageExceedsPeak,
     "$$$/ZEL/TranscoderEngine/WriterAVGBitrateExceedePeak=Average Bitrate cannot exceed Peak Bitrate!"},

    // Presets
    {kErrProfileNotFound, "$$$/ZEL/TranscoderEngine/ProfileNotFound=Profile Not Found!"},
    {kErrProfileInvalid, "$$$/ZEL/TranscoderEngine/ProfileInvalid=Profile File Invalid!"},
    {kErrPresetVideoType, "$$$/ZEL/TranscoderEngine/PresetVideoTypeInvalid=Invalid Video type!"},
    {kErrPresetAudioType, "$$$/ZEL/TranscoderEngine/PresetAudioTypeInvalid=Invalid Audio Type!"},
    {kErrPresetCodecNotFound, "$$$/ZEL/TranscoderEngine/PresetCodecNotFound=Codec not found!"},
    {kErrPresetFrameRate, "$$$/ZEL/TranscoderEngine/PresetFramerateInvalid=Invalid Frame rate!"},
    {kErrPresetFrameSize, "$$$/ZEL/TranscoderEngine/PresetFrameSizeInvalid=Invalid Frame size!"},
    {kErrPresetBitrateType, "$$$/ZEL/TranscoderEngine/PresetBitrateTypeInvalid=Invalid Bitrate type!"},
    {kErrPresetBitrate, "$$$/ZEL/TranscoderEngine/PresetBitrateInvalid=Invalid bitrate!"},
    {kErrPresetProfile, "$$$/ZEL/TranscoderEngine/PresetProfileInvalid=Invalid profile!"},
    {kErrPresetLevel, "$$$/ZEL/TranscoderEngine/PresetLevelInvalid=Invalid level!"},
    {kErrPresetAspectRatio, "$$$/ZEL/TranscoderEngine/PresetInvalidAspectRatio=Invalid aspect ratio!"},
    {kErrPresetGOPSize, "$$$/ZEL/TranscoderEngine/PresetGOPSizeInvalid=Invalid GOP size!"},
    {kErrPresetMotionVectors, "$$$/ZEL/TranscoderEngine/PresetMotionVectorInvalid=Invalid motion vectors!"},
    {kErrPresetSequenceExtension,
     "$$$/ZEL/TranscoderEngine/PresetSequenceExtInvalid=Invalid sequence extension parameter(s)!"},
    {kErrPresetSequenceHeader,
     "$$$/ZEL/TranscoderEngine/PresetSequenceVectorInvalid=Invalid sequence header paramerer(s)!"},
    {kErrPresetDisplayExtension,
     "$$$/ZEL/TranscoderEngine/PresetInvalidSDEHeader=Invalid sequence display extention parameter(s)!"},
    {kErrPresetPictureCodingExtension,
     "$$$/ZEL/TranscoderEngine/PresetPicCodingExtnInvalid=Invalid picture coding extention parameter(s)!"},
    {kErrPresetRateControl,
     "$$$/ZEL/TranscoderEngine/PresetInvalidRateControl=Invalid rate control parameter(s)!"},
    {kErrPresetSampleRate, "$$$/ZEL/TranscoderEngine/PresetInvalidSampleRate=Invalid sample rate!"},
    {kErrPresetSampleSize, "$$$/ZEL/TranscoderEngine/PresetInvalidSampleSize=Invalid sample size!"},
    {kErrPresetAudioChannel, "$$$/ZEL/TranscoderEngine/PresetInvalidAudioChannel=Invalid audio channel!"},
    {kWarnPresetSettingsInvalid,
     "$$$/ZEL/TranscoderEngine/PresetSettingsInvalid=Incompatible settings detected in preset! These will be set to default values."},

    // Arguments
    {kErrNullArgument, "$$$/ZEL/TranscoderEngine/InvalidArgumentPointerNULL=Invalid Argument Pointer!"},
    {kErrInvalidIndex, "$$$/ZEL/TranscoderEngine/InvalidArgumentIndex=Invalid Argument Index!"},
    {kErrInvalidArgument, "$$$/ZEL/TranscoderEngine/InvalidArgument=Invalid Argument!"},

    // Services
    {kErrUnknownService, "$$$/ZEL/TranscoderEngine/UnknownService=Unknown Service!"},
    {kErrInvalidServiceVersion, "$$$/ZEL/TranscoderEngine/InvalidServiceVersion=Invalid Service Version!"},
    {kErrInvalidServicePointer, "$$$/ZEL/TranscoderEngine/InvalidServicePointer=Invalid Service Pointer!"},

    // The engine
    {kErrEngineNotInitialized, "$$$/ZEL/TranscoderEngine/EngineNotInitialized=Engine Not Initialized!"},
    {kErrPresetNotSupplied, "$$$/ZEL/TranscoderEngine/PresetNotSupplied=Preset Not Supplied!"},

    // The programming interface
    {kWarnOptionNotSupported, "$$$/ZEL/TranscoderEngine/APIDoesNotSupport=API does not support this option."},
    {kErrAPIFailure, "$$$/ZEL/TranscoderEngine/APIFailure=API Failure!"},

    // Files and libraries
    {kErrFileOpen, "$$$/ZEL/TranscoderEngine/FileIOOpenError=File I/O Open Error!"},
    {kErrFileRead, "$$$/ZEL/TranscoderEngine/FileIOReadError=File I/O Read Error!"},
    {kErrFileWrite, "$$$/ZEL/TranscoderEngine/FileIOWriteError=File I/O Write Error!"},
    {kErrFileGetSize, "$$$/ZEL/TranscoderEngine/FileIOGetSize=File I/O GetSize Error!"},
    {kErrFileSetSize, "$$$/ZEL/TranscoderEngine/FileIOSetSize=File I/O SetSize Error!"},
    {kErrFileMiscRead, "$$$/ZEL/TranscoderEngine/FileIOMiscRead=File I/O MiscRead Error!"},
    {kErrFileMiscWrite, "$$$/ZEL/TranscoderEngine/FileIOMiscWrite=File I/O MiscWrite Error!"},
    {kErrFileClose, "$$$/ZEL/TranscoderEngine/FileIOClose=File I/O Close Error!"},
    {kErrPathNotFound, "$$$/ZEL/TranscoderEngine/FileIOPathNotFound=File I/O Path Not Found!"},
    {kErrCannotLoadLibrary,
     "$$$/ZEL/TranscoderEngine/FileIOCannotLoadLibrary=Some of the required components could not be found. Try reinstalling the application."},
    {kErrCannotFindLibrary, "$$$/ZEL/TranscoderEngine/FileIOCannotFindLibrary=File I/O Cannot Find Library!"},
    {kErrAccessDenied, "$$$/ZEL/TranscoderEngine/FileIOAccessDenied=File I/O Access Denied!"},
    {kErrHandsetBayNotInstalled,
     "$$$/ZEL/TranscoderEngine/HandsetBayNotInstalledOrBusy=Torvik Handset Bay is not installed. Try reinstalling the application."},

    // Interfaces
    {kWarnNoInterface, "$$$/ZEL/TranscoderEngine/NoInterface=No Interface!"},
    {kErrInterfaceUnknown, "$$$/ZEL/TranscoderEngine/InterfaceUnknown=Unknown Interface!"},
    {kWarnInterfaceNotImplemented,
     "$$$/ZEL/TranscoderEngine/InterfaceNotImplemented=Interface Not Implemented!"},
    {kWarnFunctionNotImplemented,
     "$$$/ZEL/TranscoderEngine/InterfaceFunctionNotImplemented=Interface Function Not Implemented!"},
    {kErrInterfaceInvalid, "$$$/ZEL/TranscoderEngine/InterfaceInvalid=Invalid Interface!"},
    {kErrInterfaceArgument, "$$$/ZEL/TranscoderEngine/InvalidArgument=Invalid Argument!"},

    // Properties
    {kWarnPropertyInvalidDataType,
     "$$$/ZEL/TranscoderEngine/PropertyInvalidDataType=Property Invalid DataType!"},
    {kWarnPropertyInvalidDataSize,
     "$$$/ZEL/TranscoderEngine/PropertyInvalidDataSize=Property Invalid DataSize!"},
    {kWarnPropertyOperationNotAllowed,
     "$$$/ZEL/TranscoderEngine/PropertyOperationNotAllowed=Property Operation Not Allowed!"},
    {kWarnPropertyDataInvalid, "$$$/ZEL/TranscoderEngine/PropertyDataInvalid=Property Data Invalid!"},
    {kWarnPropertyNotFound, "$$$/ZEL/TranscoderEngine/PropertyNotFound=Property Not Found!"},
    {kWarnPropertyCannotSetData, "$$$/ZEL/TranscoderEngine/PropertyCannotSetData=Property Cannot Set Data!"},
    {kWarnPropertyIDMismatch, "$$$/ZEL/TranscoderEngine/PropertyIDNotMatch=Property ID Does Not Match!"},
    {kWarnPropertyChangeVeto, "$$$/ZEL/TranscoderEngine/PropertyChangeVeto=Property Change Veto!"},
    {kWarnPropertyAlreadyRegistered,
     "$$$/ZEL/TranscoderEngine/PropertyAlreadyRegistered=Property Already Registered!"},
    {kWarnPropertyNotRegistered, "$$$/ZEL/TranscoderEngine/PropertyNotRegistered=Property Not Registered!"},

    // Filters
    {kErrCropParameters,
     "$$$/ZEL/TranscoderEngine/CropFilterInvalidParameters=Invalid crop rectangle dimensions"},
    {kErrScaleParameters, "$$$/ZEL/TranscoderEngine/ScaleFilterInvalidParameters=Invalid scale parameters"},

    // Readers
    {kWarnEndOfStream, "$$$/ZEL/TranscoderEngine/ReaderEndOfStream=End of stream encountered."},

    // A source that does not suit the writer
    {kErrIncompatibleFrameSize,
     "$$$/ZEL/TranscoderEngine/TranscoderIncompatibleFramesizes=The source and output frame sizes are not compatible or a conversion does not exist."},
    {kErrIncompatibleColorSpace,
     "$$$/ZEL/TranscoderEngine/TranscoderIncompatibleColorSpace=The source and output color spaces are not compatible or a conversion does not exist."},
    {kErrIncompatibleInterlaceMode,
     "$$$/ZEL/TranscoderEngine/TranscoderIncompatibleInterlaceMode=The source and output interlace mode are not compatible or a conversion does not exist."},
    {kErrIncompatiblePixelAspect,
     "$$$/ZEL/TranscoderEngine/TranscoderIncompatiblePAR=The source and output pixel aspect ratios are not compatible or a conversion does not exist."},
    {kErrIncompatibleFrameRate,
     "$$$/ZEL/TranscoderEngine/TranscoderIncompatibleFrameRate=The source and output frame rates are not compatible or a conversion does not exist."},
    {kErrIncompatibleAudioChannels,
     "$$$/ZEL/TranscoderEngine/TranscoderIncompatibleAudioChannels=The source and output audio channels are not compatible or a conversion does not exist."},
    {kErrIncompatibleInterleave,
     "$$$/ZEL/TranscoderEngine/TranscoderIncompatibleInterleaveMode=The source and output audio interleave modes are not compatible or a conversion does not exist."},
    {kErrIncompatibleSampleSize,
     "$$$/ZEL/TranscoderEngine/TranscoderIncompatibleAudioSampleSize=The source and output audio sample sizes are not compatible or a conversion does not exist."},
    {kErrIncompatibleSampleRate,
     "$$$/ZEL/TranscoderEngine/TranscoderIncompatibleAudioFrequency=The source and output audio frequencies are not compatible or a conversion does not exist."},
    {kErrIncompatibleAudioEncoding,
     "$$$/ZEL/TranscoderEngine/TranscoderIncompatibleAudioEncoding=The source and output audio encodings are not compatible or a conversion does not exist."},
    {kErrNoDataAvailable,
     "$$$/ZEL/TranscoderEngine/TranscoderIncompatibleNoDataAvailable=No more data available."},
    {kErrEncoder, "$$$/ZEL/TranscoderEngine/TranscoderIncompatibleEncoderError=Encoder Error."},

    // Caching
    {kErrMissingCacheFile,
     "$$$/ZEL/ZELFoundation/Caching/MissingCacheFile=An ZEL cache file is missing. Please delete the contents of the ZEL cache folder and launch ZEL again."},
    {kErrMissingCacheFolder,
     "$$$/ZEL/ZELFoundation/Caching/MissingCacheFolder=The ZEL cache folder cannot be created. Please make sure you have sufficient priviledges and that the cache folder exists."},
    {kErrCannotCreateCacheFile,
     "$$$/ZEL/ZELFoundation/Caching/CantCreateCacheFile=Could not create ZEL cache files. Please make sure that the cache folder exists and that you have sufficient privileges for file creation within that folder."},

    // Markers
    {kErrMarkerNotFound, "$$$/ZEL/TranscoderEngine/MarkerNotFound=Marker Not Found!"},
    {kErrMarkerInvalid, "$$$/ZEL/TranscoderEngine/MarkerInvalid=Marker File Invalid!"},
    {kWarnTimelineEmpty, "$$$/ZEL/TranscoderEngine/MarkerTimeineEmpty=No markers on the timeline!"},
    {kWarnMarkersNotSupported, "$$$/ZEL/TranscoderEngine/MarkerNoSupport=Marker import/export not supported!"},
};

} // namespace

const char* MessageKeyOf(VRESULT code)
{
    return Lookup(kMessageKeys, code).value_or(kUnknownErrorKey);
}

} // namespace Tessaro
