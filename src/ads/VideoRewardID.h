#pragma once

/// Fetches the settings of the video networks. A stand-in so far, which asks for nothing.
class VideoRewardID {
public:
    /// Retries a request that failed while the app was suspended.
    void _fukki() {}
};
