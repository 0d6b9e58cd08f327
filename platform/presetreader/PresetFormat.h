// The preset file: UTF-16 little-endian XML. A `Properties` element is there only where the preset has a vault.
//
//     <Preset>
//       <Header Name="…" WriterFormatName="…" FourCC="…" Version="1.05" Comments="…">
//         <CustomData Name="…" Data="…"/>
//       </Header>
//       <Writer>
//         <Properties>
//           <Property Id="1" Group="0" Flags="1" Type="14" SubType="3" Value="1920"/>
//         </Properties>
//         <Stream Kind="1"/>
//         <Medium Kind="1"> <Properties/> <Codec Id="…"> <Properties/> </Codec> </Medium>
//         <Muxer> <Properties/> </Muxer>
//         <Item Id="7" Name="…"> <Properties/> <Codec Id="…" Kind="1"> <Properties/> </Codec> </Item>
//       </Writer>
//       <Pipeline FlagA="0" FlagB="0">
//         <SettingRecord A="0" B="0" Value0="0" Value1="0" Value2="0" Value3="0"/>
//         <Filters Enabled="1"> <Component Id="5" Enabled="1"> <Properties/> </Component> </Filters>
//         <Commands Enabled="0"/>
//       </Pipeline>
//     </Preset>
//
// Of the elements only the header must be there; unknown ones are passed over.
#pragma once

#include "PresetContents.h"

#include <string_view>

namespace Tessaro {

/// Throws the failure of a vault or a property.
std::u16string FormatPreset(const PresetContents& preset);

/// Throws `kErrProfileInvalid` unless `text` is a whole preset.
PresetContents ParsePresetText(std::u16string_view text, IVServicesManager* services);

} // namespace Tessaro
