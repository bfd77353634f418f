#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace Quarn {

/// The OpenGL ES 3 context, and what it shows on. At most one is open; without one the game runs but draws nothing.
/// It may be opened and closed at any time, because everything on the GPU is made on first use.
class Display {
public:
    /// Both throw std::runtime_error when there is no OpenGL ES 3.
    static std::unique_ptr<Display> OpenWindow(const std::string& title, Vector2Int size);
    /// Needs no desktop. Frames are drawn into memory, to be read with Graphics::Capture.
    static std::unique_ptr<Display> OpenOffscreen(Vector2Int size);
    static Display* Current();

    virtual ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// In pixels.
    virtual Vector2Int Size() const = 0;
    virtual bool HasWindow() const = 0;
    /// Shows the frame just drawn. A window waits for the monitor; otherwise this waits for the drawing to end.
    virtual void Present() = 0;

    /// Of the monitor, in hertz; 0 when there is none or it does not tell.
    virtual int RefreshRate() const { return 0; }

    std::string_view GpuName() const;
    std::string_view GpuVendor() const;
    std::string_view GpuVersion() const;
    /// In pixels along one side.
    int MaxTextureSize() const;
    /// True when the processor does the drawing, so that anti-aliasing costs more than it is worth.
    bool IsSoftware() const;

protected:
    Display();
};

}  // namespace Quarn
