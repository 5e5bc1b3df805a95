#pragma once
// TGraphicsObject: the common part of fonts, pens and brushes. Each is a persistent set of drawing values that
// announces every change (OnChange) and carries the platform object made from those values (a font, pen or brush
// handle), which the platform code makes on first use and which every change drops.

#include <memory>

#include "rtl/Persistent.h"

namespace lx {

// A platform object made from a graphics object's values. The platform code derives from it; the portable code
// only keeps and drops it.
class TGraphicsResource {
public:
    virtual ~TGraphicsResource() = default;
};

class TGraphicsObject : public TPersistent {
    LX_CLASS(TGraphicsObject, TPersistent)
public:
    // Told after every change of a value (not when a setter keeps the value).
    TNotifyEvent OnChange;

    // The platform object made from the current values, or null when none is made or a change dropped it.
    // Shared, so that a device context that still has the old object selected keeps it alive until it lets go.
    const std::shared_ptr<TGraphicsResource>& Resource() const { return resource_; }
    void SetResource(std::shared_ptr<TGraphicsResource> resource) const { resource_ = std::move(resource); }

protected:
    // Drops the platform object, then tells OnChange.
    virtual void Changed();

private:
    mutable std::shared_ptr<TGraphicsResource> resource_;
};

}  // namespace lx
