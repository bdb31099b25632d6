#pragma once

// Where the now-playing state is read from.
class MediaRemoteSourceProtocol {
public:
    virtual ~MediaRemoteSourceProtocol() = default;

    // One reading of the player, off the main thread; its result arrives like
    // any streamed update. Without a reader nothing happens.
    virtual void requestSnapshot() = 0;
};
