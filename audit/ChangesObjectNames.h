#pragma once

namespace ostrel::audit {

// The object names of the Changes window's controls.
struct ChangesObjectNames {
    static constexpr const char* Window = "frmChanges";
    static constexpr const char* Heading = "lblChanges";
    static constexpr const char* ChangesGrid = "grdChanges";
    static constexpr const char* CloseButton = "cmdClose";
};

}  // namespace ostrel::audit
