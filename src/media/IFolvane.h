#pragma once

#include "media/IFolvaneBase.h"

/// A folding sheet with a pose of rest.
class IFolvane : public virtual IFolvaneBase {
public:
    /// Lays the sheet flat and allows flipping.
    virtual void reset() = 0;
    /// Whether a pointer may pick the sheet.
    virtual bool allowFlip() const = 0;
    virtual void setAllowFlip(bool allow) = 0;
};
