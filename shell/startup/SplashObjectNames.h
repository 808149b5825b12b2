#pragma once

namespace ostrel::shell {

// The object names of the splash's controls, role by role: the names they are found by from
// outside the window, set here and nowhere else.
struct SplashObjectNames {
    static constexpr const char* Panel = "Panel3D1";
    static constexpr const char* Icon = "Image1";
    static constexpr const char* Notice = "Label1";
};

}  // namespace ostrel::shell
