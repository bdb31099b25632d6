#pragma once

#include "Platform/Published.h"

#include <QLabel>

class AudioMediaServiceProtocol;

// The notch module's one-line status in the hub's module rows: idle, or
// playing or paused in a named player. Plain text in the font and colour of
// wherever it is placed; it follows the service live. The service must
// outlive it. Main thread only.
class ZodizStatusLine final : public QLabel {
    Q_OBJECT

public:
    explicit ZodizStatusLine(AudioMediaServiceProtocol& audio, QWidget* parent = nullptr);
    ~ZodizStatusLine() override;

private:
    void refresh();

    AudioMediaServiceProtocol& audio_;
    platform::SubscriptionSet subscriptions_;
};
