#pragma once

/// Fetches the advert exception list. A stand-in so far, which asks for nothing.
class AD_NG {
public:
    /// Retries a request that failed while the app was suspended.
    void _fukki() {}
};
