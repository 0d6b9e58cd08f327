// Plug-ins and hosts that were built without these headers call by position and ask by identifier. A failure
// here means that a change has broken them.

#include "tests/support/Positions.h"

#include "tessaro/Codec.h"
#include "tessaro/CodecServices.h"
#include "tessaro/Engine.h"
#include "tessaro/ErrorManager.h"
#include "tessaro/Filter.h"
#include "tessaro/HintServices.h"
#include "tessaro/HostServices.h"
#include "tessaro/LogFileWriter.h"
#include "tessaro/PostEncodeCommand.h"
#include "tessaro/PresetService.h"
#include "tessaro/TypedProperties.h"
#include "tessaro/VerbixService.h"
#include "tessaro/Writer.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/host/ExportSuites.h"
#include "tessaro/host/MarkerSuites.h"
#include "tessaro/host/ParamSuites.h"
#include "tessaro/host/ParamTree.h"
#include "tessaro/host/Records.h"
#include "tessaro/host/RenderSuites.h"

#include <gtest/gtest.h>

#include <source_location>

namespace Tessaro::Testing {
namespace {

/// Operations, or entries of a function table, that follow one another from `first` on.
struct Row {
    // Lets a bare number at the head of a row carry its source line along. The constructor is not
    // explicit, so the 3 in {3, ...} becomes a First on the spot, and that conversion records the
    // line. A default argument in Row's own constructor would not work beside its pack of members.
    struct First {
        // A default argument is evaluated where the constructor is called, here the row in the
        // test. Called in the constructor's body, current() would give the same line for all rows.
        First(size_t number, std::source_location where = std::source_location::current())
            : position(number), line(where.line())
        {
        }

        // Counted from zero, inherited operations included. IVUnknown fills 0 to 2, so an
        // interface that extends it directly has its own first operation at 3.
        size_t position;
        // Goes into the failure message, since gtest itself reports the place of the assertion,
        // which is the same for all rows.
        u32 line;
    };

    // Each member has a type parameter of its own because the pointers in a row differ in
    // signature. An overloaded name has no single type to deduce and must be cast in the row. The
    // braces matter for a row of one member: {5, &IVFilter::GetID} has to give a vector that holds
    // one position, where parentheses would take that position for a size and fill the vector with
    // zeros.
    template <class... Members>
    Row(First start, Members... members) : first(start), positions{PositionOf(members)...}
    {
    }

    First first;
    // What the headers really give, in the order in which the row lists the members. Nothing is
    // sorted, so the order within a row is part of the check.
    std::vector<size_t> positions;
};

// Compares the headers with a count that starts anew in each row, so rows may leave gaps, overlap
// or belong to different types. EXPECT_EQ does not stop the run, which shows how far a shift
// reaches: an operation inserted at 12 in IVWriter would be reported for CreateStream and for what
// is listed after it in that table, while the row that starts at 3 still passes.
void ExpectPositions(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        // The count outlives one member but not the row. It rises by one whether or not the
        // comparison holds, so one wrong member does not drag the next ones along. For IVWriter's
        // row {12, CreateStream, GetExtraSettings, GetParameters} it gives 12, 13 and 14. The
        // increment may stand inside the macro because gtest evaluates the argument once.
        for (size_t expected = row.first.position; const size_t position : row.positions)
            EXPECT_EQ(position, expected++) << "in the row on line " << row.first.line;
    }
}

// The engine's rows join without a gap: ten operations from 3 reach 12, eight from 13 reach 20,
// seven from 21 reach 27, and two more end at 29. The reserved ones are listed too, since dropping
// the three of them would pull PushTranscode from 24 to 21.
TEST(Positions, OfTheEngine)
{
    using Engine = IVTranscoderEngine6;
    using CreateWithServices = VRESULT (Engine::*)(u32, IVUnknown**, IVServicesManager*);
    using CreateFromPresetWithServices =
        VRESULT (Engine::*)(IVPresetStream*, IVUnknown**, IVServicesManager*, _VHeaderAttributes**);
    // CreatePushWriter is checked at 6 and again at 28, where the cast selects the one that takes
    // a services manager. Seek is 4 in IVVideoSource but 5 in IVAudioSource, so the two sources
    // are not interchangeable. IVTranscodeProgress starts at 0, without the operations of
    // IVUnknown in front.
    ExpectPositions({
        {0, &IVUnknown::QueryInterface, &IVUnknown::AddRef, &IVUnknown::Release},
        {3, &IVTranscoderEngine::GetFileTypeCount, &IVTranscoderEngine::GetFileTypeList,
         &IVTranscoderEngine::GetFileTypeRecords, &IVTranscoderEngine::CreatePushWriter,
         &IVTranscoderEngine::CreatePullWriter, &IVTranscoderEngine::CreatePushWriterFromPreset,
         &IVTranscoderEngine::CreatePullWriterFromPreset, &IVTranscoderEngine::IsPresetForWriter,
         &IVTranscoderEngine::SavePreset, &IVTranscoderEngine::GetServicesManager},
        {13, &Engine::GetFilterCount, &Engine::GetFilter, &Engine::CreateFilter, &Engine::GetPostEncodeCmdCount,
         &Engine::GetPostEncodeCmd, &Engine::CreatePostEncodeCmd, &Engine::CreatePushPipeline,
         &Engine::CreatePullPipeline},
        {21, &Engine::Reserved21, &Engine::Reserved22, &Engine::Reserved23, &Engine::PushTranscode,
         &Engine::CreatePresetFileParser, &Engine::SetSideFileText, &Engine::CreateServicesManager},
        {28, static_cast<CreateWithServices>(&Engine::CreatePushWriter),
         static_cast<CreateFromPresetWithServices>(&Engine::CreatePushWriterFromPreset)},
        {3, &IVVideoSource::GetVideoInfo, &IVVideoSource::Seek, &IVVideoSource::ReadFrame},
        {3, &IVAudioSource::GetAudioInfo},
        {5, &IVAudioSource::Seek, &IVAudioSource::ReadAudio},
        {0, &IVTranscodeProgress::OnProgress},
    });
}

// Push and Pull both go on where IVPipeline's listed operations end, at 19. So 20 is BeginPass in
// one and PullOperationA in the other, and a caller by position that holds the wrong kind reaches
// an unrelated operation.
TEST(Positions, OfPipelines)
{
    using Push = IVPushPipeline5;
    using Pull = IVPullPipeline;
    using Input = IVInputProperties2;
    // In Input the setter comes before its getter, and GetExtraValue1 at 3 makes the pairs start
    // at 4: SetFrameSize 4, GetFrameSize 5. GetExtraValue2 at 32 moves the last pairs to odd
    // numbers, from SetPixelAspectRatio at 33. Swapping the two halves of a pair in the header
    // still compiles, but turns a read into a write for a program that calls by position.
    ExpectPositions({
        {3, &IVPipeline::AddComponent, &IVPipeline::EnableComponentKind, &IVPipeline::IsComponentKindEnabled,
         &IVPipeline::EnableComponent, &IVPipeline::IsComponentEnabled, &IVPipeline::GetComponentCount,
         &IVPipeline::GetComponent, &IVPipeline::RemoveComponent, &IVPipeline::RemoveComponentObject},
        {12, &IVPipeline::SetOutputPath, &IVPipeline::GetOutputPath, &IVPipeline::LoadPreset,
         &IVPipeline::SavePreset, &IVPipeline::GetInputProperties, &IVPipeline::GetPassCount,
         &IVPipeline::Reserved, &IVPipeline::GetHint},
        {20, &Push::BeginPass, &Push::EndPass, &Push::PushData},
        {23, &Push::SetUseHintService, &Push::GetUseHintService, &Push::SetSettingRecord,
         &Push::GetSettingRecord, &Push::SetGroupIndex, &Push::GetGroupIndex, &Push::GetOutputFrameSize,
         &Push::SetBlob, &Push::GetBlob},
        {32, &Push::SetFlagB, &Push::GetFlagB, &Push::EndPassWithStatus, &Push::GetTimeline},
        {20, &Pull::PullOperationA, &Pull::PullOperationB, &Pull::PullOperationC, &Pull::PullOperationD,
         &Pull::Encode, &Pull::PullOperationE, &Pull::PullOperationF, &Pull::PullOperationG},
        {3, &Input::GetExtraValue1, &Input::SetFrameSize, &Input::GetFrameSize, &Input::SetPixelFormat,
         &Input::GetPixelFormat, &Input::SetFrameRate, &Input::GetFrameRate, &Input::SetVideoValue,
         &Input::GetVideoValue, &Input::SetVideoDuration, &Input::GetVideoDuration, &Input::SetVideoFlag,
         &Input::GetVideoFlag},
        {16, &Input::SetAudioChannelMask, &Input::GetAudioChannelMask, &Input::SetAudioChannelCount,
         &Input::GetAudioChannelCount, &Input::SetBitsPerSample, &Input::GetBitsPerSample,
         &Input::SetSampleRate, &Input::GetSampleRate, &Input::SetAudioFeature, &Input::GetAudioFeature,
         &Input::SetInterleave, &Input::GetInterleave, &Input::SetAudioDuration, &Input::GetAudioDuration,
         &Input::SetAudioChunkSize, &Input::GetAudioChunkSize},
        {32, &Input::GetExtraValue2, &Input::SetPixelAspectRatio, &Input::GetPixelAspectRatio,
         &Input::SetAudioSampleSize, &Input::GetAudioSampleSize},
        {3, &IVTimeline::AddItem, &IVTimeline::GetItemCount, &IVTimeline::RemoveItem, &IVTimeline::GetItem,
         &IVTimeline::IsKindSupported},
    });
}

// These types do not share one start. The services manager, the error manager and the log writer
// begin at 3, behind IVUnknown; the memory, codec and preset services begin at 0. ZELVerbixService
// has its own AddRef and Release at 3 and 4, so it cannot be used through an IVUnknown pointer,
// which expects them at 1 and 2.
TEST(Positions, OfServices)
{
    using Manager = IVServicesManager01;
    using Host = VHostServices02;
    using Hints = VHintServices01;
    using Codecs = VCodecInfoServices00;
    // The two rows of Hints are counted apart: SetContext and GetContext take 0 and 1, and the
    // next row starts at 1 again. There mContext counts like its neighbours, at 11, so removing it
    // would move GetIdentifierText from 12. The numbers in HostFlag20, HintField6 and
    // GetTimeField10 equal their positions.
    ExpectPositions({
        {3, &Manager::AcquireService, &Manager::ReleaseService, &Manager::SetAcquireHook,
         &Manager::GetAcquireHook, &Manager::GetHostData, &Manager::SetHostData},
        {1, &Host::GetHostModuleName},
        {3, &Host::GetApplicationFolder, &Host::GetWriterPluginFolder, &Host::GetCodecPluginFolder,
         &Host::GetSystemPresetFolder, &Host::SetPreferenceData, &Host::GetPreferenceData, &Host::GetUILanguage,
         &Host::GetCurrentTime, &Host::GetRegistryRoot},
        {14, &Host::GetMediaCacheFolder, &Host::GetFilterPluginFolder, &Host::GetPostEncodePluginFolder,
         &Host::SetKeyedPreferenceData, &Host::GetKeyedPreferenceData, &Host::GetReaderPluginFolder,
         &Host::HostFlag20, &Host::HostFlag21},
        {23, &Host::GetFolder, &Host::GetHostOption},
        {0, &VMemoryServices00::Alloc, &VMemoryServices00::Free, &VMemoryServices00::FreeArray},
        {0, &Hints::SetContext, &Hints::GetContext},
        {1, &Hints::GetFrameSize, &Hints::GetFrameRate, &Hints::GetFieldType, &Hints::GetTimeField4,
         &Hints::GetChannelMask, &Hints::HintField6, &Hints::HintField7, &Hints::GetSampleRate,
         &Hints::HintField9, &Hints::GetTimeField10, &Hints::mContext, &Hints::GetIdentifierText},
        {0, &Codecs::GetCodecCount, &Codecs::GetCodecKind, &Codecs::GetCodecCapabilities,
         &Codecs::GetCodecFormatCount, &Codecs::GetCodecFormatName, &Codecs::GetCodecReserved,
         &Codecs::GetCodecEntryPointName, &Codecs::GetCodecFilePath, &Codecs::CallCodecEntryPoint,
         &Codecs::AddCodecCleanupCallback},
        {0, &VMCCodecInfoServices01::GetH264EncoderFunctions,
         &VMCCodecInfoServices01::GetMPEG2EncoderFunctions},
        {3, &IVErrorManager::Synchronize, &IVErrorManager::SetLastError, &IVErrorManager::GetLastError,
         &IVErrorManager::GetErrorString, &IVErrorManager::GetErrorSeverity},
        {0, &ZELVerbixService::LoadDictionary, &ZELVerbixService::GetString, &ZELVerbixService::GetWString,
         &ZELVerbixService::AddRef, &ZELVerbixService::Release},
        {0, &ZEL::ZELPresetService00::EnumeratePresets, &ZEL::ZELPresetService00::Destroy},
        {3, &IVLogFileWriter::Write, &IVLogFileWriter::WriteNewLines, &IVLogFileWriter::WriteTabs,
         &IVLogFileWriter::SetIndent, &IVLogFileWriter::GetIndent, &IVLogFileWriter::SetCategoryMask,
         &IVLogFileWriter::GetCategoryMask},
    });
}

// Positions between two rows are not compared but still count. IVWriter has rows at 3, 12 and 16,
// which leaves 10, 11 and 15 unnamed; if the header dropped what stands at 10 and 11, CreateStream
// would slide from 12 to 10 and fail.
TEST(Positions, OfWriters)
{
    using Parameters = IVWriterParameters;
    using Sink = IVNotificationSink2;
    // Both kinds of writer go on from 24, after IVWriter's last listed operation at 23. The pull
    // operations stand in another order than in IVPullPipeline: C, D, B, A here, A, B, C, D there.
    // PullOperationA is therefore 27 here and 20 there, and neither row can be copied from the
    // other.
    ExpectPositions({
        {3, &IVWriter::GetFileTypeCount, &IVWriter::GetFileTypeName, &IVWriter::GetFourCC,
         &IVWriter::GetDefaultExtension, &IVWriter::SelectFileType, &IVWriter::GetSelectedFileType,
         &IVWriter::SetPropertyChangeCallback},
        {12, &IVWriter::CreateStream, &IVWriter::GetExtraSettings, &IVWriter::GetParameters},
        {16, &IVWriter::SetOutputPath, &IVWriter::GetNativeProfileConverter, &IVWriter::GetTimeline,
         &IVWriter::GetPreviewObject, &IVWriter::ApplyPreset, &IVWriter::GetPassCount, &IVWriter::GetInfo,
         &IVWriter::GetWriterProperties},
        {24, &IVPushWriter::BeginPass, &IVPushWriter::PushData, &IVPushWriter::EndPass,
         &IVPushWriter::GetStreamInputProperties},
        {24, &IVPullWriter::PullOperationC, &IVPullWriter::PullOperationD, &IVPullWriter::PullOperationB,
         &IVPullWriter::PullOperationA, &IVPullWriter::Encode, &IVPullWriter::PullOperationE,
         &IVPullWriter::PullOperationF, &IVPullWriter::PullOperationG},
        {3, &Parameters::GetItemCount, &Parameters::GetItem},
        {8, &Parameters::GetGroupCount, &Parameters::GetGroup},
        {11, &Parameters::AddStream, &Parameters::GetStreamCount, &Parameters::GetStream,
         &Parameters::GetStreamAt, &Parameters::RemoveStream, &Parameters::GetMuxerProperties,
         &Parameters::GetParameterValue},
        {3, &IVWriterStream::GetCodecCount},
        {5, &IVWriterStream::GetCodec, &IVWriterStream::SelectCodec, &IVWriterStream::GetCurrentCodec,
         &IVWriterStream::GetKind, &IVWriterStream::GetInfo, &IVWriterStream::GetMediaProperties},
        {6, &IVWriterCodec::GetName},
        {8, &IVWriterCodec::GetId, &IVWriterCodec::OpenSettings},
        {12, &IVWriterCodec::GetProperties},
        {26, &IVWriterCodec::GetInfo},
        {3, &IVWriterGroup::GetName, &IVWriterGroup::GetId},
        {6, &IVWriterGroup::GetValue},
        {9, &IVWriterGroup::GetCodec, &IVWriterGroup::GetInfo, &IVWriterGroup::GetTargetProperties},
        {10, &IVWriterEndPass::EndPass},
        {7, &IVWriterOutputFiles::GetFileCount, &IVWriterOutputFiles::GetFileName,
         &IVWriterOutputFiles::GetOutputName},
        {3, &IVWriterEx::SetNotificationSink},
        {10, &IVWriterEx::GetDataRate},
        {3, &IVWriterSummary::Prepare, &IVWriterSummary::GetSummary},
        {3, &IVWriterValidation::Validate},
        {3, &IVWriterExportOption::SetExportOption},
        {6, &IVWriterAudioDescription::GetAudioDescription},
        {12, &IVExtraSettings::GetFirstObject, &IVExtraSettings::GetSecondObject},
        {6, &IVNativeProfileConverter::GetExtensionCount, &IVNativeProfileConverter::GetExtension,
         &IVNativeProfileConverter::ConvertToPreset},
        {11, &IVSideFileWriter::WriteSideFile},
        {3, &IVCodecSessionFile::CreateSessionFile},
        {3, &IVCodecAutoValue::GetAutoValue},
        {3, &Sink::Notify, &Sink::OnPropertiesChanged, &Sink::OnSettingsChanged, &Sink::OnNotify6,
         &Sink::OnNotify7, &Sink::OnNotify8},
    });
}

// Equal names do not mean equal positions. GetID is 5 in IVFilter and 7 in IVPostEncodeCmd,
// LoadFromPreset is 21 and 15, yet GetProperties is 11 in both. Numbers have to be taken type by
// type.
TEST(Positions, OfOtherPlugins)
{
    // The order of a table is not the order of use: EndPass stands at 15, directly after BeginPass
    // and ahead of PushFrame, and IVPostEncodeCmd has End at 4 before Execute at 5. Sorting them
    // in the header to look more natural would break callers.
    ExpectPositions({
        {3, &IVCodecIterator::GetMediaTypeCount, &IVCodecIterator::GetMediaTypeName},
        {7, &IVCodecIterator::GetCodecCount, &IVCodecIterator::GetCodec},
        {3, &IVCodecInfo::GetFormatCount, &IVCodecInfo::GetFormatName},
        {3, &IVFilterIterator::GetFilterCount, &IVFilterIterator::CreateFilter},
        {5, &IVFilter::GetID},
        {8, &IVFilter::GetMediaType, &IVFilter::GetInputProperties, &IVFilter::GetOutputProperties,
         &IVFilter::GetProperties},
        {14, &IVFilter::BeginPass, &IVFilter::EndPass, &IVFilter::PushFrame, &IVFilter::GetFrame},
        {21, &IVFilter::LoadFromPreset, &IVFilter::GetInfo},
        {3, &IVPostEncodeCmdIterator::GetCommandCount, &IVPostEncodeCmdIterator::CreateCommand},
        {3, &IVPostEncodeCmd::Begin, &IVPostEncodeCmd::End, &IVPostEncodeCmd::Execute},
        {7, &IVPostEncodeCmd::GetID},
        {11, &IVPostEncodeCmd::GetProperties},
        {13, &IVPostEncodeCmd::Query, &IVPostEncodeCmd::AddInput, &IVPostEncodeCmd::LoadFromPreset},
    });
}

// Up to SetMuxerProperties at 29 the getter comes first and on an even number, as in GetName 4 and
// SetName 5. In the row from 60 it is the other way round: SetPipelineFlagA 60, GetPipelineFlagA
// 61. An operation added to the parser has to go behind 65, the last one listed, or it moves
// others.
TEST(Positions, OfPresets)
{
    using Preset = IVPresetFileParser4;
    ExpectPositions({
        {4, &IVPresetStream::Seek},
        {11, &IVPresetStream::GetSize, &IVPresetStream::Read},
        {3, &Preset::Clear, &Preset::GetName, &Preset::SetName, &Preset::GetComments, &Preset::SetComments,
         &Preset::GetFormatName, &Preset::SetFormatName, &Preset::GetFourCC, &Preset::SetFourCC,
         &Preset::GetFormatVersion, &Preset::SetFormatVersion, &Preset::GetCustomData, &Preset::SetCustomData},
        {16, &Preset::GetWriterProperties, &Preset::SetWriterProperties, &Preset::GetStreamCount,
         &Preset::SetStreamCount, &Preset::GetStreamKind, &Preset::SetStreamKind, &Preset::GetMediaProperties,
         &Preset::SetMediaProperties, &Preset::GetCodecName, &Preset::SetCodecName, &Preset::GetCodecProperties,
         &Preset::SetCodecProperties, &Preset::GetMuxerProperties, &Preset::SetMuxerProperties},
        {30, &Preset::GetItemCount, &Preset::GetItem, &Preset::AddItem, &Preset::GetItemProperties,
         &Preset::SetItemProperties},
        {36, &Preset::SetExtraSettings, &Preset::ParseText},
        {39, &Preset::Save},
        {41, &Preset::GetFiltersEnabled, &Preset::GetFilterCount, &Preset::GetFilterID,
         &Preset::GetFilterEnabled},
        {47, &Preset::SetFiltersEnabled, &Preset::AddFilter, &Preset::SetFilterProperties},
        {51, &Preset::SetItemCodecProperties, &Preset::GetPostEncodeCmdsEnabled, &Preset::GetPostEncodeCmdCount,
         &Preset::GetPostEncodeCmdID, &Preset::GetPostEncodeCmdProperties},
        {57, &Preset::SetPostEncodeCmdsEnabled, &Preset::AddPostEncodeCmd, &Preset::SetPostEncodeCmdProperties},
        {60, &Preset::SetPipelineFlagA, &Preset::GetPipelineFlagA, &Preset::SetPipelineSettingRecord,
         &Preset::GetPipelineSettingRecord, &Preset::SetPipelineFlagB, &Preset::GetPipelineFlagB},
    });
}

// IVProperty's fourteen operations fill 3 to 16, so the typed properties start at 17, and one more
// operation in IVProperty would move them all. From 17 on they part: it is GetCurValue in
// IVBoolProperty but GetMinRange in IVLongProperty, where GetCurValue is 19. IVRatioProperty
// starts at 25 because the eight operations of IVEnumProperty come first and end at 24.
TEST(Positions, OfProperties)
{
    using Serializer = IVPropertySerializer;
    using EnumLong = IVEnumLongProperty;
    using ExEnum = IVExEnumProperty;
    // IVOptionalProperty starts at 3, so it stands beside IVProperty, not behind it. The three
    // enumerations look alike but are laid out separately: GetEnumCount is 17 in IVEnumProperty
    // and EnumLong and 20 in ExEnum.
    ExpectPositions({
        {3, &IVPropertyVault::GetItemCount, &IVPropertyVault::GetItem, &IVPropertyVault::GetPropertyByID},
        {9, &IVPropertyVault::AddProperty},
        {3, &IVProperty::GetPropertyName, &IVProperty::GetPropertyDescription, &IVProperty::GetPropertyID,
         &IVProperty::GetPropertyGroupID, &IVProperty::GetPropertyDataType, &IVProperty::GetPropertyDefaultData,
         &IVProperty::GetPropertyData, &IVProperty::SetPropertyData, &IVProperty::GetPropertyFlags,
         &IVProperty::GetCapabilities, &IVProperty::Clone, &IVProperty::SetProperyMediator,
         &IVProperty::GetObjectId, &IVProperty::Reset},
        {3, &Serializer::GetPropertyName, &Serializer::GetPropertyID, &Serializer::GetPropertyGroupID,
         &Serializer::GetPropertyFlags, &Serializer::GetPropertyDataType},
        {9, &Serializer::GetPropertyDataToSave},
        {11, &Serializer::SetPropertyID, &Serializer::SetPropertyDataType},
        {14, &Serializer::SetPropertyFlags, &Serializer::LoadDirectDataFromPreset},
        {4, &IVPropertyDisplayFlags::GetDisplayFlags},
        {3, &IVOptionalProperty::GetString, &IVOptionalProperty::SetString,
         &IVOptionalProperty::GetWrappedDataType, &IVOptionalProperty::GetEnabled,
         &IVOptionalProperty::SetEnabled},
        {17, &IVBoolProperty::GetCurValue, &IVBoolProperty::SetCurValue},
        {17, &IVLongProperty::GetMinRange, &IVLongProperty::GetMaxRange, &IVLongProperty::GetCurValue,
         &IVLongProperty::SetCurValue},
        {17, &IVFloatProperty::GetMinRange, &IVFloatProperty::GetMaxRange, &IVFloatProperty::GetCurValue,
         &IVFloatProperty::SetCurValue, &IVFloatProperty::GetSignificantDigitAfterPoint},
        {17, &IVWStringProperty::GetCurString, &IVWStringProperty::SetCurString,
         &IVWStringProperty::GetMaxStringLength},
        {17, &IVEnumProperty::GetEnumCount, &IVEnumProperty::GetEnumString, &IVEnumProperty::GetCurSel,
         &IVEnumProperty::GetCurSelString, &IVEnumProperty::SetCurSel, &IVEnumProperty::SetCurSelString,
         &IVEnumProperty::GetCurSelId, &IVEnumProperty::SetCurSelById},
        {25, &IVRatioProperty::GetCustomRatio, &IVRatioProperty::SetCustomRatio,
         &IVRatioProperty::GetCustomEuumId},
        {17, &EnumLong::GetEnumCount, &EnumLong::GetEnumLongValue, &EnumLong::GetCurSelIndex,
         &EnumLong::GetCurSelLongValue, &EnumLong::SetCurSelIndex, &EnumLong::SetCurSelLongValue},
        {17, &ExEnum::GetEnumSubDataDataType, &ExEnum::GetCustomEnumID, &ExEnum::GetNoSubDataEnumID,
         &ExEnum::GetEnumCount, &ExEnum::GetEnumStringAndSubData, &ExEnum::GetCurSel, &ExEnum::GetCurSelString,
         &ExEnum::GetCurSelSubData, &ExEnum::GetCustomData, &ExEnum::GetCurSelId, &ExEnum::SetCurSel,
         &ExEnum::SetCurSelString, &ExEnum::SetCustomData, &ExEnum::SetCurSelById},
    });
}

// Suites have no IVUnknown part, so their entries count from 0, and they are identified by name
// and version instead of by a kIID. The positions here go with the versions asserted at the end;
// when one of those numbers changes, the rows must be compared with the new layout too.
TEST(Positions, OfTheHostsSuites)
{
    // Many suites name just the entries of interest. TilebufSuite lists 0, 1, 3 and 5, and
    // TilebufCreatorSuite starts at 1. The struct must still declare what lies between, because an
    // entry is found by its distance from the start of the table.
    ExpectPositions({
        {0, &BasicSuite::AcquireSuite},
        {0, &TimeSuite::GetTicksPerSecond},
        {4, &ExportFileSuite::GetFilePath},
        {0, &ExportInfoSuite::GetExportSourceInfo},
        {0, &ExportProgressSuite::SetProgressText, &ExportProgressSuite::UpdateProgressFraction},
        {3, &ExportProgressSuite::WaitWhilePaused},
        {0, &ErrorSuite::ReportEvent},
        {0, &SequenceRenderSuite::MakeVideoRenderer},
        {3, &SequenceRenderSuite::QueueAsyncVideoFrameRender,
         &SequenceRenderSuite::SetAsyncRenderCompletionProc, &SequenceRenderSuite::GetFrameRepeatCount},
        {0, &SequenceAudioSuite::MakeAudioRenderer, &SequenceAudioSuite::ReleaseAudioRenderer,
         &SequenceAudioSuite::GetAudio},
        {0, &TilebufSuite::DisposePixelBuffer, &TilebufSuite::GetPixels},
        {3, &TilebufSuite::GetRowBytes},
        {5, &TilebufSuite::GetPixelFormat},
        {1, &TilebufCreatorSuite::CreatePixelBuffer},
        {0, &MarkerSuite::GetMarkerCount, &MarkerSuite::GetMarkerNameLength, &MarkerSuite::GetMarkerName,
         &MarkerSuite::GetMarkerTime, &MarkerSuite::GetMarkerDuration, &MarkerSuite::GetMarkerCueData,
         &MarkerSuite::DisposeMarkerCueData, &MarkerSuite::GetFirstMarker, &MarkerSuite::GetNextMarker,
         &MarkerSuite::GetMarkerProperty},
        {0, &CueMarkerDataSuite::GetCueType, &CueMarkerDataSuite::GetCueParamCount,
         &CueMarkerDataSuite::GetCueParamSizes, &CueMarkerDataSuite::GetCueParam},
        {5, &ExportParamSuite::SetParamRecord, &ExportParamSuite::GetParamRecord},
        {8, &ExportParamSuite::RemoveParams},
        {10, &ExportParamSuite::AddListValue, &ExportParamSuite::ClearListValues},
        {0, &ExportPrivateParamSuite::GetParamContainer},
    });
}

// KSB::IInterface orders its base differently from IVUnknown: AddRef 0, Release 1, QueryInterface
// 3, with 2 unnamed. Types built on it start at 4 instead of 3, and a pointer from one family must
// not be used as the other, since a call to 0 would query in one and count in the other.
TEST(Positions, OfTheHostsParameterTree)
{
    using Item = RX::IExporterParamItem;
    using Param = RX::IExporterParam;
    using Container = RX::IExporterParamContainer;
    using Helper = RX::IExporterParamHelper;
    // The numbers in the names agree with the positions in Param, where SetAttribute10 is 10,
    // SetAttribute15 is 15 and SetAttribute25 is 25, but not in Item, where GetAttribute10 is 11,
    // GetAttribute15 is 16 and GetAttribute25 is 33. So a getter's position cannot be derived from
    // its setter's.
    ExpectPositions({
        {0, &KSB::IInterface::AddRef, &KSB::IInterface::Release},
        {3, &KSB::IInterface::QueryInterface},
        {4, &Item::GetType},
        {6, &Item::GetName, &Item::GetIdentifier, &Item::GetValue, &Item::GetRange, &Item::IsFloatingPoint,
         &Item::GetAttribute10, &Item::GetAttribute11},
        {14, &Item::IsOptional, &Item::IsOptionalEnabled, &Item::GetAttribute15, &Item::GetDescription,
         &Item::GetAttribute17, &Item::IsMasked, &Item::IsDisabled, &Item::IsHidden, &Item::GetChildren,
         &Item::GetMultiGroupIndex},
        {25, &Item::GetParent},
        {33, &Item::GetAttribute25, &Item::GetTag, &Item::GetTypeTag, &Item::GetGroupID, &Item::GetGroupValue},
        {4, &Param::SetValue, &Param::SetMultiGroupIndex, &Param::SetName, &Param::SetIdentifier,
         &Param::SetRange, &Param::SetFloatingPoint, &Param::SetAttribute10, &Param::SetAttribute11},
        {13, &Param::SetOptional, &Param::SetOptionalEnabled, &Param::SetAttribute15, &Param::SetDescription,
         &Param::SetAttribute17, &Param::SetMasked, &Param::SetDisabled, &Param::SetHidden,
         &Param::AllowUnlistedValues, &Param::ClearListValues, &Param::AddListValue},
        {25, &Param::SetAttribute25, &Param::SetTag, &Param::SetTypeTag, &Param::SetGroupID,
         &Param::SetGroupValue},
        {4, &Container::Clear},
        {6, &Container::GetItems, &Container::FindItem},
        {9, &Container::RemoveItem},
        {11, &Container::SetVersion, &Container::GetVersion, &Container::GetMultiGroup},
        {4, &Helper::CreateParam, &Helper::CreateGroup, &Helper::CreateMultiGroup},
        {4, &RX::ISystemPresetLoader::LoadSystemPreset},
    });
}

// Checked by the compiler, so a wrong identifier stops the build, while a wrong position shows
// only when the tests run. The value is spelled out again here instead of being taken from the
// header, so that a digit changed there cannot pass unnoticed.
static_assert(IVUnknown::kIID == ParseGUID("32849172-11D6-4014-9F64-DAD7749C181D"));
static_assert(IVServicesManager::kIID == ParseGUID("178A70EE-0BB9-489E-84BF-8F612D4CBE23"));
static_assert(IVLogFileWriter::kIID == ParseGUID("B5E5F31C-06C3-4851-A62E-F5EEE7EAAC56"));
// Each engine version listed has an identifier of its own. A program asks with the value it was
// compiled with and then calls by the positions that belong to it, so an extended interface needs
// a new identifier while the old ones stay.
static_assert(IVTranscoderEngine::kIID == ParseGUID("44E0A8C9-2358-4704-8C91-89651A0AF490"));
static_assert(IVTranscoderEngine2::kIID == ParseGUID("34B1DF62-BF9F-4595-BDA8-45F7730D5B08"));
static_assert(IVTranscoderEngine3::kIID == ParseGUID("35C30D21-72D0-4F20-BF1D-42B7FD30B9CC"));
static_assert(IVTranscoderEngine4::kIID == ParseGUID("513277F5-1C48-41D7-BC39-851E14C1E3C4"));
static_assert(IVTranscoderEngine6::kIID == ParseGUID("22843795-5904-4CDF-8CBC-BB41B1A91ED7"));
static_assert(IVPipeline::kIID == ParseGUID("77B44274-DA19-496F-A226-4FB70016F8F2"));
static_assert(IVPushPipeline::kIID == ParseGUID("FF28C75B-5327-4EF3-B24E-B96E652FAD61"));
static_assert(IVPushPipeline2::kIID == ParseGUID("83C666B4-51F9-4DD6-8607-EE88DE3246B3"));
static_assert(IVPushPipeline3::kIID == ParseGUID("000A4E84-C353-461F-A1C1-C3974BC7C135"));
static_assert(IVPushPipeline4::kIID == ParseGUID("33A16AF5-92C7-4FD4-A81A-D6526EF77D66"));
static_assert(IVPushPipeline5::kIID == ParseGUID("39E9D1E2-B1CF-415E-B9FD-E622668194B1"));
static_assert(IVPullPipeline::kIID == ParseGUID("D60BAEA9-B9F9-4AD8-B6FB-12A4805DD5D5"));
static_assert(IVInputProperties::kIID == ParseGUID("5981E09E-0B23-40FD-B757-F192BBC93195"));
static_assert(IVInputProperties2::kIID == ParseGUID("ECFEEFB0-D473-47C2-8E90-D92D5E571B65"));
static_assert(IVTimeline::kIID == ParseGUID("8EF13C3D-7386-4B80-ABCB-BB48F7F1C9AF"));
static_assert(IVWriter::kIID == ParseGUID("6DCDD2CA-746C-4AF7-B8B7-F38F230EBD95"));
static_assert(IVPushWriter::kIID == ParseGUID("2119EE57-0EEA-470F-AE16-BF0590B403E2"));
static_assert(IVPullWriter::kIID == ParseGUID("C861AFCC-F07C-4366-9B66-BA0399FF783A"));
static_assert(IVWriterEndPass::kIID == ParseGUID("061B0DD6-D1A9-4B0C-8BF1-F2CBF73DA039"));
static_assert(IVWriterOutputFiles::kIID == ParseGUID("17118C11-1CAD-45D4-8518-C5055ECF46E5"));
static_assert(IVWriterEx::kIID == ParseGUID("EF63E410-4AC3-4FB1-8DCB-C9197139B86E"));
static_assert(IVWriterSummary::kIID == ParseGUID("E5DD5443-C516-4289-A7F5-F85573125FC2"));
// IVWriterValidation, IVWriterExportOption, IVCodecSessionFile and IVCodecAutoValue each have a
// single checked operation, at 3. Nothing in the position tells them apart, so the identifier has
// to.
static_assert(IVWriterValidation::kIID == ParseGUID("F2099D21-CE27-4BFF-A02E-177B1B7AA9C5"));
static_assert(IVWriterExportOption::kIID == ParseGUID("3DC6FC25-4A29-47E8-AD01-DDB9C6993F90"));
static_assert(IVWriterAudioDescription::kIID == ParseGUID("9BAF9363-6F7E-4E2E-B462-DCD3A9A7CA2C"));
static_assert(IVSideFileWriter::kIID == ParseGUID("5E54B373-7C81-41D2-9706-0F0D87D0594F"));
static_assert(IVCodecSessionFile::kIID == ParseGUID("B6221CA4-FAFD-427D-9638-B17A232460C2"));
static_assert(IVCodecAutoValue::kIID == ParseGUID("84914314-84EE-4A04-9E13-C64222BED4F5"));
static_assert(IVNotificationSink2::kIID == ParseGUID("B15B48D2-3CED-4AE2-B64E-92AF90209864"));
static_assert(IVFilter::kIID == ParseGUID("7834EBCD-524B-4303-9746-E9E5C0957191"));
static_assert(IVPostEncodeCmd::kIID == ParseGUID("496460DF-DF97-4B23-886E-31D8B085BD79"));
static_assert(IVPresetFileParser::kIID == ParseGUID("3760D976-5521-4FB1-9E7B-BD3EF0D266CD"));
static_assert(IVPresetFileParser2::kIID == ParseGUID("DADC775F-50C8-49D5-B4ED-8B0B9B796DAF"));
static_assert(IVPresetFileParser3::kIID == ParseGUID("5BFC715B-230F-4BAE-BC31-750E9724B7B6"));
static_assert(IVPresetFileParser4::kIID == ParseGUID("86AF7AE3-DD34-47B8-9938-AFC641C01CF3"));
// Stands for what the typed properties have in common, 3 to 16. A caller must ask for the typed
// interface before it calls 17, because what stands there depends on the type.
static_assert(IVProperty::kIID == ParseGUID("FE48C752-7D1D-4ED0-84EE-AA18B9DB826E"));
static_assert(IVBoolProperty::kIID == ParseGUID("BA504199-1DC4-457F-BBF2-FD07A8A57316"));
static_assert(IVLongProperty::kIID == ParseGUID("94CE1625-3240-4863-847A-22ED9058AEAB"));
static_assert(IVFloatProperty::kIID == ParseGUID("890A8A6C-FCC1-4313-92CC-0C5E50A02B3B"));
static_assert(IVWStringProperty::kIID == ParseGUID("2CE5B5BF-D8F5-4E77-9F88-7BAF024FB7A3"));
static_assert(IVEnumProperty::kIID == ParseGUID("0569B9CC-8547-4795-8699-1ABC5F13547B"));
static_assert(IVRatioProperty::kIID == ParseGUID("3587E005-6B1E-4DA5-BFBF-CC66F21DFB14"));
static_assert(IVEnumLongProperty::kIID == ParseGUID("E0EA88D5-4327-44B7-A960-9A05CF1E44A1"));
static_assert(IVExEnumProperty::kIID == ParseGUID("45DEDCEB-8C7E-4777-B3CC-658E580279FF"));
static_assert(IVOptionalProperty::kIID == ParseGUID("AE25BF7A-FACB-45A2-AD7F-03EB5F37FE5A"));
static_assert(IVPropertyDisplayFlags::kIID == ParseGUID("D9110577-9720-4298-8FEC-89CDE3FDC469"));
static_assert(RX::IExporterParam::kIID == ParseGUID("96DAE3BF-1373-42CD-9F4E-43C87942E745"));
static_assert(RX::IExporterParamHelper::kIID == ParseGUID("E6062784-3822-4733-AA30-F716AF5547D1"));
static_assert(RX::ISystemPresetLoader::kIID == ParseGUID("F239813C-DDE5-44C9-B426-CAA3D48FDD67"));
// A class identifier says which object to create, an interface identifier how to talk to it. They
// are separate values, as the helper's kIID above shows, and one cannot replace the other.
static_assert(RX::kExporterParamHelperClassID == ParseGUID("1842EB54-2ACB-40A0-BC7F-0EF772697391"));
static_assert(RX::kSystemPresetLoaderClassID == ParseGUID("35F03197-11FD-4397-8C65-90B7B6F87704"));

// Name and version are joined in one result, so a failed assertion shows the suite but not which
// half is wrong. kName and kVersion must be usable in constant expressions, or the assertions do
// not compile.
template <class Suite>
constexpr bool IsSuite(std::string_view name, i32 version)
{
    // Since name is a string_view, this compares characters and not addresses, even where kName is
    // a plain character pointer. Case and spaces count.
    return Suite::kName == name && Suite::kVersion == version;
}

static_assert(IsSuite<TimeSuite>("Stagehand Time Suite", 1));
static_assert(IsSuite<ExportFileSuite>("Kinetra Export File Suite", 1));
static_assert(IsSuite<ExportInfoSuite>("Kinetra Export Info Suite", 1));
static_assert(IsSuite<ExportProgressSuite>("Kinetra Export Progress Suite", 2));
static_assert(IsSuite<ErrorSuite>("Stagehand Error Suite", 3));
// Versions are numbered suite by suite: 4 here, 1 for the audio suite, 2 for export progress. They
// cannot be raised together.
static_assert(IsSuite<SequenceRenderSuite>("Kinetra Sequence Render Suite", 4));
static_assert(IsSuite<SequenceAudioSuite>("Kinetra Sequence Audio Suite", 1));
static_assert(IsSuite<TilebufSuite>("Stagehand Tilebuf Suite", 1));
// The 2 belongs to the name, while the version is 3.
static_assert(IsSuite<TilebufCreatorSuite>("Stagehand Tilebuf Creator 2 Suite", 3));
// This name has no word in front, and the next one runs its words together. Making them uniform
// would ask for suites of other names.
static_assert(IsSuite<MarkerSuite>("Marker Suite", 3));
static_assert(IsSuite<CueMarkerDataSuite>("GlintCueMarkerData Suite", 1));
static_assert(IsSuite<ExportParamSuite>("Kinetra Export Param Suite", 3));
static_assert(IsSuite<ExportPrivateParamSuite>("Stagehand Export Private Param Suite", 1));

} // namespace
} // namespace Tessaro::Testing
