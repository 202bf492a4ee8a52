#pragma once

#include <array>

namespace Kx::Qiv3::UI {

// The clock's settings, in the order of TavicorDevice::setSettings and of
// the three settings signals, under the keys that both the command and the
// clock's settings reply use.
struct TavicorSettingKey
{
    const char* key;
    bool isBoolean;
};

inline constexpr std::array<TavicorSettingKey, 19> TavicorSettingKeys{{
    {"Language", false},
    {"DateFormat", false},
    {"TimeFormat", false},
    {"VisualizationMode", false},
    {"IsHighContrast", true},
    {"IsTapHandlerEnabled", true},
    {"IsShowTimeOfDay", true},
    {"IsCheckFalseStart", true},
    {"IsGenerateStart", true},
    {"OffMode", false},
    {"IsSkipOutOfWindow", true},
    {"IsRestartWithNextMinute", true},
    {"DelayFalseStart", false},
    {"OutputSoundVolume", false},
    {"DisplayboardMode", false},
    {"PowerSaveTime", false},
    {"BrightnessMode", false},
    {"Brightness", false},
    {"DisplayboardTimeColor", false},
}};

} // namespace Kx::Qiv3::UI
