// The host's suites that reach an exporter's parameters.
#pragma once

#include "tessaro/host/HostTypes.h"
#include "tessaro/host/ParamTree.h"

#pragma pack(push, 4)

/// Which member counts follows from the parameter's type; a bool is 0 or 1 in `intValue`.
union ExportParamValue {
    u8 bytes[128];
    i32 intValue;
    i64 int64Value;
    f64 floatValue;
    struct {
        u32 numerator;
        u32 denominator;
    } ratio;
};

struct ExportParamRecord {
    u32 reserved;
    ExportParamValue minimum;
    ExportParamValue maximum;
    ExportParamValue value;
    char16_t text[256];
    u32 disabled;
    u32 hidden;
};
static_assert(offsetof(ExportParamRecord, maximum) == 132 && offsetof(ExportParamRecord, value) == 260);
static_assert(offsetof(ExportParamRecord, text) == 388 && offsetof(ExportParamRecord, hidden) == 904);

#pragma pack(pop)

struct ExportParamSuite {
    static constexpr const char* kName = "Kinetra Export Param Suite";
    static constexpr i32 kVersion = 3;

    static constexpr u32 kAllMultiGroups = 0xFFFFFFFF;

    void (*Reserved0)();
    void (*Reserved1)();
    void (*Reserved2)();
    void (*Reserved3)();
    void (*Reserved4)();
    HostResult (*SetParamRecord)(u32 exporterID, u32 groupIndex, const char* identifier,
                                 const ExportParamRecord* record);
    HostResult (*GetParamRecord)(u32 exporterID, u32 groupIndex, const char* identifier,
                                 ExportParamRecord* record);
    void (*Reserved7)();
    /// With `kAllMultiGroups` and no identifier, empties the exporter's container.
    HostResult (*RemoveParams)(u32 exporterID, u32 groupIndex, const char* identifier);
    void (*Reserved9)();
    /// `value` points to 8 bytes, read as the parameter's type.
    HostResult (*AddListValue)(u32 exporterID, u32 groupIndex, const char* identifier, const void* value,
                               const char16_t* text);
    HostResult (*ClearListValues)(u32 exporterID, u32 groupIndex, const char* identifier);
};

struct ExportPrivateParamSuite {
    static constexpr const char* kName = "Stagehand Export Private Param Suite";
    static constexpr i32 kVersion = 1;

    /// The container is borrowed: it carries no reference.
    HostResult (*GetParamContainer)(u32 exporterID, RX::IExporterParamContainer** container);
};
